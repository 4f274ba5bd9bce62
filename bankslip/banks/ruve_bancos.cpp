#include "bankslip/banks/ruve_bancos.h"
#include "bankslip/banks/ruve_banco_alfa.h"
#include "bankslip/banks/ruve_banco_money_plus.h"

#include "bankslip/banks/ruve_banco_brasil.h"
#include "bankslip/banks/ruve_banco_fibra.h"
#include "bankslip/banks/ruve_banco_original.h"
#include "bankslip/banks/ruve_banco_pense_bank.h"
#include "bankslip/banks/ruve_bancos_identidade.h"

#include <array>
#include <utility>

namespace talvex::bankslip {
namespace {

template <class T> std::unique_ptr<TRUVeBancoClass> makeBanco(TRUVeBanco* owner) {
    return std::make_unique<T>(owner);
}

// The registration table: one row per collection type, in ordinal order, with the class that serves it and
// the bank numbers whose return files select it when no bank is chosen. A new bank is its class's file, its
// value of TRUVeTipoCobranca and its row here.
struct BancoRegistro {
    TRUVeTipoCobranca tipo;
    BancoFactory criar;
    std::array<int, 3> numeros;
};

using Cob = TRUVeTipoCobranca;

std::array<BancoRegistro, TipoCobrancaCount> bancoRegistros = {{
    {Cob::cobNenhum, &makeBanco<TRUVeBancoClass>, {}},
    {Cob::cobBancoDoBrasil, &makeBanco<TRUVeBancoBrasil>, {1}},
    {Cob::cobSantander, &makeBanco<TRUVeBancoSantander>, {8, 33, 353}},
    {Cob::cobCaixaEconomica, &makeBanco<TRUVeCaixaEconomica>, {104}},
    {Cob::cobCaixaSicob, &makeBanco<TRUVeCaixaEconomicaSICOB>, {}},
    {Cob::cobBradesco, &makeBanco<TRUVeBancoBradesco>, {237}},
    {Cob::cobItau, &makeBanco<TRUVeBancoItau>, {341}},
    {Cob::cobBancoMercantil, &makeBanco<TRUVeBancoMercantil>, {389}},
    {Cob::cobSicred, &makeBanco<TRUVeBancoSicredi>, {748}},
    {Cob::cobBancoob, &makeBanco<TRUVeBancoSicoob>, {756}},
    {Cob::cobBanrisul, &makeBanco<TRUVeBanrisul>, {41}},
    {Cob::cobBanestes, &makeBanco<TRUVeBancoBanestes>, {21}},
    {Cob::cobHSBC, &makeBanco<TRUVeBancoHSBC>, {399}},
    {Cob::cobBancoDoNordeste, &makeBanco<TRUVeBancoNordeste>, {4}},
    {Cob::cobBRB, &makeBanco<TRUVeBancoBRB>, {70}},
    {Cob::cobBicBanco, &makeBanco<TRUVeBancoBic>, {}},
    {Cob::cobBradescoSICOOB, &makeBanco<TRUVeBancoBradescoSICOOB>, {}},
    {Cob::cobBancoSafra, &makeBanco<TRUVeBancoSafra>, {422}},
    {Cob::cobSafraBradesco, &makeBanco<TRUVeBancoSafraBradesco>, {}},
    {Cob::cobBancoCECRED, &makeBanco<TRUVeBancoAilos>, {85}},
    {Cob::cobBancoDaAmazonia, &makeBanco<TRUVeBancoAmazonia>, {3}},
    {Cob::cobBancoDoBrasilSICOOB, &makeBanco<TRUVeBancoBrasilSICOOB>, {}},
    {Cob::cobUniprime, &makeBanco<TRUVeBancoUniprime>, {99}},
    {Cob::cobUnicredRS, &makeBanco<TRUVeBancoUnicredRS>, {91}},
    {Cob::cobBanese, &makeBanco<TRUVeBancoBanese>, {47}},
    {Cob::cobCrediSIS, &makeBanco<TRUVeBancoCredisis>, {97}},
    {Cob::cobUnicredES, &makeBanco<TRUVeBancoUnicredES>, {136}},
    {Cob::cobBancoCresolSCRS, &makeBanco<TRUVeBancoCresolSCRS>, {}},
    {Cob::cobCitiBank, &makeBanco<TRUVeBancoCitiBank>, {745}},
    {Cob::cobBancoABCBrasil, &makeBanco<TRUVeBancoABCBrasil>, {246}},
    {Cob::cobDaycoval, &makeBanco<TRUVeBancoDaycoval>, {707}},
    {Cob::cobUniprimeNortePR, &makeBanco<TRUVeBancoSisprime>, {84}},
    {Cob::cobBancoPine, &makeBanco<TRUVeBancoPine>, {}},
    {Cob::cobBancoPineBradesco, &makeBanco<TRUVeBancoPineBradesco>, {}},
    {Cob::cobUnicredSC, &makeBanco<TRUVeBancoUnicredSC>, {}},
    {Cob::cobBancoAlfa, &makeBanco<TRUVeBancoAlfa>, {25}},
    {Cob::cobBancoDoBrasilAPI, &makeBanco<TRUVeBancoBrasil>, {}},
    {Cob::cobBancoDoBrasilWS, &makeBanco<TRUVeBancoBrasil>, {}},
    {Cob::cobBancoCresol, &makeBanco<TRUVeBancoCresol>, {133}},
    {Cob::cobMoneyPlus, &makeBanco<TRUVeBancoBradescoMoneyPlus>, {274}},
    {Cob::cobBancoC6, &makeBanco<TRUVeBancoC6>, {336}},
    {Cob::cobBancoRendimento, &makeBanco<TRUVeBancoRendimento>, {633}},
    {Cob::cobBancoInter, &makeBanco<TRUVeBancoInter>, {77}},
    {Cob::cobBancoSofisaSantander, &makeBanco<TRUVeBancoSofisaSantander>, {}},
    {Cob::cobBS2, &makeBanco<TRUVeBancoBS2>, {218}},
    {Cob::cobPenseBankAPI, &makeBanco<TRUVeBancoPenseBank>, {}},
    {Cob::cobBTGPactual, &makeBanco<TRUVeBancoBTGPactual>, {208}},
    {Cob::cobBancoOriginal, &makeBanco<TRUVeBancoOriginal>, {212}},
    {Cob::cobBancoVotorantim, &makeBanco<TRUVeBancoVotorantim>, {655}},
    {Cob::cobBancoPefisa, &makeBanco<TRUVeBancoPefisa>, {174}},
    {Cob::cobBancoFibra, &makeBanco<TRUVeBancoFibra>, {224}},
    {Cob::cobBancoSofisaItau, &makeBanco<TRUVeBancoSofisaItau>, {}},
    {Cob::cobBancoIndustrialBrasil, &makeBanco<TRUVeBancoIndustrialBrasil>, {604}},
    {Cob::cobBancoAthenaBradesco, &makeBanco<TRUVeBancoAthenaBradesco>, {}},
    {Cob::cobBancoQITechSCD, &makeBanco<TRUVeBancoQITechSCD>, {329}},
    {Cob::cobBancoUY3, &makeBanco<TRUVeBancoUY3>, {457}},
    {Cob::cobBancoBocomBBM, &makeBanco<TRUVeBancoBocomBBM>, {107}},
    {Cob::cobBancoSicoob, &makeBanco<TRUVeBancoSicoob>, {}},
    {Cob::cobBancoSisprime, &makeBanco<TRUVeBancoSisprime>, {}},
    {Cob::cobBancoAilos, &makeBanco<TRUVeBancoAilos>, {}},
    {Cob::cobBancoCora, &makeBanco<TRUVeBancoCora>, {403}},
    {Cob::cobBancoSulcredi, &makeBanco<TRUVeBancoSulcredi>, {322}},
    {Cob::cobBancoCredisan, &makeBanco<TRUVeBancoCredisan>, {89}},
    {Cob::cobBancoSofisa, &makeBanco<TRUVeBancoSofisa>, {}},
    {Cob::cobBancoVortx, &makeBanco<TRUVeBancoVortx>, {310}},
    {Cob::cobBancoAsaas, &makeBanco<TRUVeBancoAsaas>, {461}},
}};

} // namespace

std::unique_ptr<TRUVeBancoClass> createBancoClass(TRUVeTipoCobranca tipo, TRUVeBanco* owner) {
    const int i = static_cast<int>(tipo);
    if (i < 0 || i >= TipoCobrancaCount)
        return std::make_unique<TRUVeBancoClass>(owner);
    return bancoRegistros[std::size_t(i)].criar(owner);
}

BancoFactory replaceBancoFactory(TRUVeTipoCobranca tipo, BancoFactory factory) {
    const int i = static_cast<int>(tipo);
    if (i < 0 || i >= TipoCobrancaCount || !factory)
        return nullptr;
    return std::exchange(bancoRegistros[std::size_t(i)].criar, factory);
}

bool tipoCobrancaDoNumero(int numero, TRUVeTipoCobranca& tipo) {
    if (numero <= 0)
        return false;
    for (const BancoRegistro& r : bancoRegistros)
        for (const int n : r.numeros)
            if (n == numero) {
                tipo = r.tipo;
                return true;
            }
    return false;
}

} // namespace talvex::bankslip
