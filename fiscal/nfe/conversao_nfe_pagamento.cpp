#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/tabelas_nfe.h"

namespace RUVeNFeConversao {

using namespace tabelas;

namespace {

const ListaCodigos& listaModalidadeFrete() {
    using E = TDFeModalidadeFrete;
    static const ListaCodigos l = lista<E>({{"0", E::mfContaEmitente},
                                            {"1", E::mfContaDestinatario},
                                            {"2", E::mfContaTerceiros},
                                            {"3", E::mfProprioRemetente},
                                            {"4", E::mfProprioDestinatario},
                                            {"9", E::mfSemFrete}});
    return l;
}

const ListaCodigos& listaFormaPagamento() {
    using E = TDFeFormaPagamento;
    static const ListaCodigos l = lista<E>({{"01", E::fpDinheiro},
                                            {"02", E::fpCheque},
                                            {"03", E::fpCartaoCredito},
                                            {"04", E::fpCartaoDebito},
                                            {"05", E::fpCreditoLoja},
                                            {"10", E::fpValeAlimentacao},
                                            {"11", E::fpValeRefeicao},
                                            {"12", E::fpValePresente},
                                            {"13", E::fpValeCombustivel},
                                            {"14", E::fpDuplicataMercantil},
                                            {"15", E::fpBoletoBancario},
                                            {"16", E::fpDepositoBancario},
                                            {"17", E::fpPagamentoInstantaneo},
                                            {"18", E::fpTransfBancario},
                                            {"19", E::fpProgramaFidelidade},
                                            {"90", E::fpSemPagamento},
                                            {"98", E::fpRegimeEspecial},
                                            {"99", E::fpOutro},
                                            {"20", E::fpPagamentoInstantaneoEstatico},
                                            {"21", E::fpCreditoEmLojaPorDevolucao},
                                            {"22", E::fpFalhaHardware},
                                            {"91", E::fpPagamentoPosterior}});
    return l;
}

// An empty tBand reads as the no-brand marker 255.
const ListaCodigos& listaBandeiraCartao() {
    using E = TDFeBandeiraCartao;
    static const ListaCodigos l = lista<E>({{"01", E::bcVisa},
                                            {"02", E::bcMasterCard},
                                            {"03", E::bcAmericanExpress},
                                            {"04", E::bcSorocred},
                                            {"05", E::bcDinersClub},
                                            {"06", E::bcElo},
                                            {"07", E::bcHipercard},
                                            {"08", E::bcAura},
                                            {"09", E::bcCabal},
                                            {"10", E::bcAlelo},
                                            {"11", E::bcBanesCard},
                                            {"12", E::bcCalCard},
                                            {"13", E::bcCredz},
                                            {"14", E::bcDiscover},
                                            {"15", E::bcGoodCard},
                                            {"16", E::bcGreenCard},
                                            {"17", E::bcHiper},
                                            {"18", E::bcJcB},
                                            {"19", E::bcMais},
                                            {"20", E::bcMaxVan},
                                            {"21", E::bcPolicard},
                                            {"22", E::bcRedeCompras},
                                            {"23", E::bcSodexo},
                                            {"24", E::bcValeCard},
                                            {"25", E::bcVerocheque},
                                            {"26", E::bcVR},
                                            {"27", E::bcTicket},
                                            {"99", E::bcOutros},
                                            {"", valorNaoInformado<E>()}});
    return l;
}

const ListaCodigos& listaIndicadorProcesso() {
    using E = TDFeIndicadorProcesso;
    static const ListaCodigos l = lista<E>({{"0", E::ipSEFAZ},
                                            {"1", E::ipJusticaFederal},
                                            {"2", E::ipJusticaEstadual},
                                            {"3", E::ipSecexRFB},
                                            {"4", E::ipCONFAZ},
                                            {"9", E::ipOutros}});
    return l;
}

const ListaCodigos& listaTpAto() {
    using E = TtpAto;
    static const ListaCodigos l = lista<E>({{"", E::taNenhum},
                                            {"08", E::taTermoAcordo},
                                            {"10", E::taRegimeEspecial},
                                            {"12", E::taAutorizacaoEspecifica},
                                            {"14", E::taAjusteSNIEF},
                                            {"15", E::taConvenioICMS}});
    return l;
}

const char* const tabelaTpGuia[] = {"", "1", "2", "3", "4", "5", "6", "7"};
static_assert(std::size(tabelaTpGuia) == std::size_t(TtpGuia::tpgGuiaFlorestal) + 1);

const char* const descricaoFormaPagamento[] = {"Dinheiro",
                                               "Cheque",
                                               "Cartão de Crédito",
                                               "Cartão de Débito",
                                               "Cartão da Loja (Private Label)",
                                               "Vale Alimentação",
                                               "Vale Refeição",
                                               "Vale Presente",
                                               "Vale Combustível",
                                               "Duplicata Mercantil",
                                               "Boleto Bancário",
                                               "Deposito Bancário",
                                               "PIX - Dinâmico",
                                               "Transferência Bancária",
                                               "Programa Fidelidade",
                                               "Sem Pagamento",
                                               "Regime Especial NFF",
                                               "Outro",
                                               "PIX - Estático",
                                               "Crédito em Loja",
                                               "Falha de hardware do sistema emissor",
                                               "Pagamento Posterior"};
static_assert(std::size(descricaoFormaPagamento) ==
              std::size_t(TDFeFormaPagamento::fpPagamentoPosterior) + 1);

const char* const descricaoBandeira[] = {
    "Visa",        "MasterCard", "AmericanExpress", "Sorocred",   "Diners Club", "Elo",    "Hipercard",
    "Aura",        "Cabal",      "Alelo",           "BanesCard",  "CalCard",     "Credz",  "Discover",
    "GoodCard",    "GreenCard",  "Hiper",           "JcB",        "Mais",        "MaxVan", "Policard",
    "RedeCompras", "Sodexo",     "ValeCard",        "Verocheque", "VR",          "Ticket", "Outros"};
static_assert(std::size(descricaoBandeira) == std::size_t(TDFeBandeiraCartao::bcOutros) + 1);

const char* const descricaoIndicadorProcesso[] = {"SEFAZ",       "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL",
                                                  "SECEX / RFB", "CONFAZ",          "OUTROS"};
static_assert(std::size(descricaoIndicadorProcesso) == std::size_t(TDFeIndicadorProcesso::ipOutros) + 1);

template <class E, std::size_t N> QString descricao(E v, Tabela<N> t) {
    const auto i = std::size_t(v);
    return i < N ? QString::fromUtf8(t[i]) : QString();
}

} // namespace

TALVEX_NFE_PAR(ModalidadeFrete, TDFeModalidadeFrete, listaModalidadeFrete())

QString ModalidadeFreteToDesStr(TDFeModalidadeFrete t, TDFeVersaoDF versao) {
    const bool v400 = versao == TDFeVersaoDF::ve400;
    switch (t) {
    case TDFeModalidadeFrete::mfContaEmitente:
        return v400 ? QStringLiteral("0 - REMETENTE") : QStringLiteral("0 - EMITENTE");
    case TDFeModalidadeFrete::mfContaDestinatario:
        return v400 ? QStringLiteral("1 - DESTINATARIO") : QStringLiteral("1 - DEST/REM");
    case TDFeModalidadeFrete::mfContaTerceiros:
        return QStringLiteral("2 - TERCEIROS");
    case TDFeModalidadeFrete::mfProprioRemetente:
        return QStringLiteral("3 - PROP/REMT");
    case TDFeModalidadeFrete::mfProprioDestinatario:
        return QStringLiteral("4 - PROP/DEST");
    case TDFeModalidadeFrete::mfSemFrete:
        return QStringLiteral("9 - SEM FRETE");
    }
    return {};
}

TALVEX_NFE_PAR(FormaPagamento, TDFeFormaPagamento, listaFormaPagamento())

QString FormaPagamentoToDescricao(TDFeFormaPagamento t, const QString& xPag) {
    if (t == TDFeFormaPagamento::fpOutro && !xPag.isEmpty())
        return xPag;
    return descricao(t, descricaoFormaPagamento);
}

TALVEX_NFE_PAR(BandeiraCartao, TDFeBandeiraCartao, listaBandeiraCartao())

QString BandeiraCartaoToDescStr(TDFeBandeiraCartao t) {
    return descricao(t, descricaoBandeira);
}

TALVEX_NFE_PAR(IndicadorProcesso, TDFeIndicadorProcesso, listaIndicadorProcesso())

QString IndicadorProcessoToDescrStr(TDFeIndicadorProcesso t) {
    return descricao(t, descricaoIndicadorProcesso);
}

TALVEX_NFE_PAR(tpAto, TtpAto, listaTpAto())
TALVEX_NFE_PAR_ESTRITO(tpGuia, TtpGuia, tabelaTpGuia)

} // namespace RUVeNFeConversao
