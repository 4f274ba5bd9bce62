#include "bankslip/banks/ruve_bancos.h"

#include "bankslip/banks/ruve_banco_brasil.h"
#include "bankslip/banks/ruve_banco_pense_bank.h"
#include "bankslip/banks/ruve_bancos_identidade.h"

#include <array>
#include <utility>

namespace talvex::bankslip {
namespace {

template <class T> std::unique_ptr<TRUVeBancoClass> makeBanco(TRUVeBanco* owner) {
    return std::make_unique<T>(owner);
}

// One entry per collection type, in ordinal order.
std::array<BancoFactory, TipoCobrancaCount> bancoFactories = {
    &makeBanco<TRUVeBancoClass>,             // cobNenhum
    &makeBanco<TRUVeBancoBrasil>,            // cobBancoDoBrasil
    &makeBanco<TRUVeBancoSantander>,         // cobSantander
    &makeBanco<TRUVeCaixaEconomica>,         // cobCaixaEconomica
    &makeBanco<TRUVeCaixaEconomicaSICOB>,    // cobCaixaSicob
    &makeBanco<TRUVeBancoBradesco>,          // cobBradesco
    &makeBanco<TRUVeBancoItau>,              // cobItau
    &makeBanco<TRUVeBancoMercantil>,         // cobBancoMercantil
    &makeBanco<TRUVeBancoSicredi>,           // cobSicred
    &makeBanco<TRUVeBancoSicoob>,            // cobBancoob
    &makeBanco<TRUVeBanrisul>,               // cobBanrisul
    &makeBanco<TRUVeBancoBanestes>,          // cobBanestes
    &makeBanco<TRUVeBancoHSBC>,              // cobHSBC
    &makeBanco<TRUVeBancoNordeste>,          // cobBancoDoNordeste
    &makeBanco<TRUVeBancoBRB>,               // cobBRB
    &makeBanco<TRUVeBancoBic>,               // cobBicBanco
    &makeBanco<TRUVeBancoBradescoSICOOB>,    // cobBradescoSICOOB
    &makeBanco<TRUVeBancoSafra>,             // cobBancoSafra
    &makeBanco<TRUVeBancoSafraBradesco>,     // cobSafraBradesco
    &makeBanco<TRUVeBancoAilos>,             // cobBancoCECRED
    &makeBanco<TRUVeBancoAmazonia>,          // cobBancoDaAmazonia
    &makeBanco<TRUVeBancoBrasilSICOOB>,      // cobBancoDoBrasilSICOOB
    &makeBanco<TRUVeBancoUniprime>,          // cobUniprime
    &makeBanco<TRUVeBancoUnicredRS>,         // cobUnicredRS
    &makeBanco<TRUVeBancoBanese>,            // cobBanese
    &makeBanco<TRUVeBancoCredisis>,          // cobCrediSIS
    &makeBanco<TRUVeBancoUnicredES>,         // cobUnicredES
    &makeBanco<TRUVeBancoCresolSCRS>,        // cobBancoCresolSCRS
    &makeBanco<TRUVeBancoCitiBank>,          // cobCitiBank
    &makeBanco<TRUVeBancoABCBrasil>,         // cobBancoABCBrasil
    &makeBanco<TRUVeBancoDaycoval>,          // cobDaycoval
    &makeBanco<TRUVeBancoSisprime>,          // cobUniprimeNortePR
    &makeBanco<TRUVeBancoPine>,              // cobBancoPine
    &makeBanco<TRUVeBancoPineBradesco>,      // cobBancoPineBradesco
    &makeBanco<TRUVeBancoUnicredSC>,         // cobUnicredSC
    &makeBanco<TRUVeBancoAlfa>,              // cobBancoAlfa
    &makeBanco<TRUVeBancoBrasil>,            // cobBancoDoBrasilAPI
    &makeBanco<TRUVeBancoBrasil>,            // cobBancoDoBrasilWS
    &makeBanco<TRUVeBancoCresol>,            // cobBancoCresol
    &makeBanco<TRUVeBancoBradescoMoneyPlus>, // cobMoneyPlus
    &makeBanco<TRUVeBancoC6>,                // cobBancoC6
    &makeBanco<TRUVeBancoRendimento>,        // cobBancoRendimento
    &makeBanco<TRUVeBancoInter>,             // cobBancoInter
    &makeBanco<TRUVeBancoSofisaSantander>,   // cobBancoSofisaSantander
    &makeBanco<TRUVeBancoBS2>,               // cobBS2
    &makeBanco<TRUVeBancoPenseBank>,         // cobPenseBankAPI
    &makeBanco<TRUVeBancoBTGPactual>,        // cobBTGPactual
    &makeBanco<TRUVeBancoOriginal>,          // cobBancoOriginal
    &makeBanco<TRUVeBancoVotorantim>,        // cobBancoVotorantim
    &makeBanco<TRUVeBancoPefisa>,            // cobBancoPefisa
    &makeBanco<TRUVeBancoFibra>,             // cobBancoFibra
    &makeBanco<TRUVeBancoSofisaItau>,        // cobBancoSofisaItau
    &makeBanco<TRUVeBancoIndustrialBrasil>,  // cobBancoIndustrialBrasil
    &makeBanco<TRUVeBancoAthenaBradesco>,    // cobBancoAthenaBradesco
    &makeBanco<TRUVeBancoQITechSCD>,         // cobBancoQITechSCD
    &makeBanco<TRUVeBancoUY3>,               // cobBancoUY3
    &makeBanco<TRUVeBancoBocomBBM>,          // cobBancoBocomBBM
    &makeBanco<TRUVeBancoSicoob>,            // cobBancoSicoob
    &makeBanco<TRUVeBancoSisprime>,          // cobBancoSisprime
    &makeBanco<TRUVeBancoAilos>,             // cobBancoAilos
    &makeBanco<TRUVeBancoCora>,              // cobBancoCora
    &makeBanco<TRUVeBancoSulcredi>,          // cobBancoSulcredi
    &makeBanco<TRUVeBancoCredisan>,          // cobBancoCredisan
    &makeBanco<TRUVeBancoSofisa>,            // cobBancoSofisa
    &makeBanco<TRUVeBancoVortx>,             // cobBancoVortx
    &makeBanco<TRUVeBancoAsaas>,             // cobBancoAsaas
};

} // namespace

std::unique_ptr<TRUVeBancoClass> createBancoClass(TRUVeTipoCobranca tipo, TRUVeBanco* owner) {
    const int i = static_cast<int>(tipo);
    if (i < 0 || i >= TipoCobrancaCount)
        return std::make_unique<TRUVeBancoClass>(owner);
    return bancoFactories[std::size_t(i)](owner);
}

BancoFactory replaceBancoFactory(TRUVeTipoCobranca tipo, BancoFactory factory) {
    const int i = static_cast<int>(tipo);
    if (i < 0 || i >= TipoCobrancaCount || !factory)
        return nullptr;
    return std::exchange(bancoFactories[std::size_t(i)], factory);
}

} // namespace talvex::bankslip
