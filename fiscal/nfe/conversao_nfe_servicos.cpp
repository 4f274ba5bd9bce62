#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/tabelas_nfe.h"

namespace RUVeNFeConversao {

using namespace tabelas;

namespace {

const ListaCodigos& listaLayOut() {
    using E = TLayOut;
    static const ListaCodigos l = lista<E>({{"NfeRecepcao", E::LayNfeRecepcao},
                                            {"NfeRetRecepcao", E::LayNfeRetRecepcao},
                                            {"NfeCancelamento", E::LayNfeCancelamento},
                                            {"NfeInutilizacao", E::LayNfeInutilizacao},
                                            {"NfeConsultaProtocolo", E::LayNfeConsulta},
                                            {"NfeStatusServico", E::LayNfeStatusServico},
                                            {"NfeConsultaCadastro", E::LayNfeCadastro},
                                            {"RecepcaoEvento", E::LayNFeCCe},
                                            {"RecepcaoEvento", E::LayNFeEvento},
                                            {"RecepcaoEvento", E::LayNFeEventoAN},
                                            {"NfeConsultaDest", E::LayNFeConsNFeDest},
                                            {"NfeDownloadNF", E::LayNFeDownloadNFe},
                                            {"NfeAutorizacao", E::LayNfeAutorizacao},
                                            {"NfeRetAutorizacao", E::LayNfeRetAutorizacao},
                                            {"AdministrarCSCNFCe", E::LayAdministrarCSCNFCe},
                                            {"NFeDistribuicaoDFe", E::LayDistDFeInt},
                                            {"EventoEPEC", E::LayNFCeEPEC},
                                            {"", E::LayNFeURLQRCode},
                                            {"", E::LayURLConsultaNFe},
                                            {"", E::LayURLConsultaNFCe}});
    return l;
}

const TSchemaNFe schemaDoLayOut[] = {
    TSchemaNFe::schNfe,        TSchemaNFe::schconsReciNFe, TSchemaNFe::schcancNFe,
    TSchemaNFe::schInutNFe,    TSchemaNFe::schconsSitNFe,  TSchemaNFe::schconsStatServ,
    TSchemaNFe::schconsCad,    TSchemaNFe::schenvEvento,   TSchemaNFe::schenvEvento,
    TSchemaNFe::schenvEvento,  TSchemaNFe::schconsNFeDest, TSchemaNFe::schdownloadNFe,
    TSchemaNFe::schNfe,        TSchemaNFe::schretEnviNFe,  TSchemaNFe::schadmCscNFCe,
    TSchemaNFe::schdistDFeInt, TSchemaNFe::scheventoEPEC,  TSchemaNFe::schErro,
    TSchemaNFe::schErro,       TSchemaNFe::schErro};
static_assert(std::size(schemaDoLayOut) == std::size_t(TLayOut::LayURLConsultaNFCe) + 1);

// The members' own names, as the schema file names are derived from them.
const char* const nomesSchemaNFe[] = {"schErro",
                                      "schNfe",
                                      "schcancNFe",
                                      "schInutNFe",
                                      "schEnvCCe",
                                      "schEnvEventoCancNFe",
                                      "schEnvConfRecebto",
                                      "schEnvEPEC",
                                      "schconsReciNFe",
                                      "schconsSitNFe",
                                      "schconsStatServ",
                                      "schconsCad",
                                      "schenvEvento",
                                      "schconsNFeDest",
                                      "schdownloadNFe",
                                      "schretEnviNFe",
                                      "schadmCscNFCe",
                                      "schdistDFeInt",
                                      "scheventoEPEC",
                                      "schCancSubst",
                                      "schPedProrrog1",
                                      "schPedProrrog2",
                                      "schCanPedProrrog1",
                                      "schCanPedProrrog2",
                                      "schManifDestConfirmacao",
                                      "schManifDestCiencia",
                                      "schManifDestDesconhecimento",
                                      "schManifDestOperNaoRealizada",
                                      "schCompEntrega",
                                      "schCancCompEntrega",
                                      "schAtorInteressadoNFe",
                                      "schInsucessoEntregaNFe",
                                      "schCancInsucessoEntregaNFe",
                                      "schConcFinanceira",
                                      "schCancConcFinanceira",
                                      "schCancGenerico",
                                      "schPagIntegLibCredPresAdq",
                                      "schImporALCZFM",
                                      "schPerecPerdaRouboFurtoTranspContratFornec",
                                      "schFornecNaoRealizPagAntec",
                                      "schSolicApropCredPres",
                                      "schDestItemConsPessoal",
                                      "schPerecPerdaRouboFurtoTranspContratAqu",
                                      "schAceiteDebitoApuracaoNotaCredito",
                                      "schImobilizacaoItem",
                                      "schSolicApropCredCombustivel",
                                      "schSolicApropCredBensServicos",
                                      "schManifPedTransfCredIBSSucessao",
                                      "schManifPedTransfCredCBSSucessao",
                                      "schAtualizacaoDataPrevisaoEntrega"};
static_assert(std::size(nomesSchemaNFe) == std::size_t(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega) + 1);

const ListaCodigos& listaIndOperacao() {
    using E = TDFeIndOperacao;
    static const ListaCodigos l =
        lista<E>({{"1", E::ioConsultaCSC}, {"2", E::ioNovoCSC}, {"3", E::ioRevogaCSC}});
    return l;
}

const ListaCodigos& listaTipoAutor() {
    using E = TDFeTipoAutor;
    static const ListaCodigos l = lista<E>({{"1", E::taEmpresaEmitente},
                                            {"2", E::taEmpresaDestinataria},
                                            {"3", E::taEmpresa},
                                            {"5", E::taFisco},
                                            {"6", E::taRFB},
                                            {"9", E::taOutros},
                                            {"8", E::taEmpresaSucessora}});
    return l;
}

const ListaCodigos& listaAutorizacao() {
    using E = TAutorizacao;
    static const ListaCodigos l =
        lista<E>({{"0", E::taNaoPermite}, {"1", E::taPermite}, {"", E::taNaoInformar}});
    return l;
}

const ListaCodigos& listaTpMotivo() {
    using E = TtpMotivo;
    static const ListaCodigos l =
        lista<E>({{"1", E::tmNaoEncontrado}, {"2", E::tmRecusa}, {"3", E::tmInexistente}, {"4", E::tmOutro}});
    return l;
}

} // namespace

QString LayOutToServico(TLayOut t) {
    return escrever(t, listaLayOut());
}
TLayOut ServicoToLayOut(bool& ok, const QString& s) {
    return ler<TLayOut>(ok, s, listaLayOut());
}
TSchemaNFe LayOutToSchema(TLayOut t) {
    const auto i = std::size_t(t);
    return i < std::size(schemaDoLayOut) ? schemaDoLayOut[i] : TSchemaNFe::schErro;
}

QString SchemaNFeToStr(TSchemaNFe t) {
    const auto i = std::size_t(t);
    return i < std::size(nomesSchemaNFe) ? QString::fromLatin1(nomesSchemaNFe[i] + 3) : QString();
}

QString SchemaEventoToStr(TSchemaNFe t) {
    switch (t) {
    case TSchemaNFe::schCancGenerico:
        return QStringLiteral("e110001");
    case TSchemaNFe::schEnvCCe:
        return QStringLiteral("e110110");
    case TSchemaNFe::schcancNFe:
        return QStringLiteral("e110111");
    case TSchemaNFe::schCancSubst:
        return QStringLiteral("e110112");
    case TSchemaNFe::schEnvEPEC:
        return QStringLiteral("e110140");
    case TSchemaNFe::schPedProrrog1:
        return QStringLiteral("e111500");
    case TSchemaNFe::schPedProrrog2:
        return QStringLiteral("e111501");
    case TSchemaNFe::schCanPedProrrog1:
        return QStringLiteral("e111502");
    case TSchemaNFe::schCanPedProrrog2:
        return QStringLiteral("e111503");
    case TSchemaNFe::schManifDestConfirmacao:
        return QStringLiteral("e210200");
    case TSchemaNFe::schManifDestCiencia:
        return QStringLiteral("e210210");
    case TSchemaNFe::schManifDestDesconhecimento:
        return QStringLiteral("e210220");
    case TSchemaNFe::schManifDestOperNaoRealizada:
        return QStringLiteral("e210240");
    case TSchemaNFe::schCompEntrega:
        return QStringLiteral("e110130");
    case TSchemaNFe::schCancCompEntrega:
        return QStringLiteral("e110131");
    case TSchemaNFe::schAtorInteressadoNFe:
        return QStringLiteral("e110150");
    case TSchemaNFe::schInsucessoEntregaNFe:
        return QStringLiteral("e110192");
    case TSchemaNFe::schCancInsucessoEntregaNFe:
        return QStringLiteral("e110193");
    case TSchemaNFe::schConcFinanceira:
        return QStringLiteral("e110750");
    case TSchemaNFe::schCancConcFinanceira:
        return QStringLiteral("e110751");
    case TSchemaNFe::schPagIntegLibCredPresAdq:
        return QStringLiteral("e112110");
    case TSchemaNFe::schImporALCZFM:
        return QStringLiteral("e112120");
    case TSchemaNFe::schPerecPerdaRouboFurtoTranspContratFornec:
        return QStringLiteral("e112130");
    case TSchemaNFe::schFornecNaoRealizPagAntec:
        return QStringLiteral("e112140");
    case TSchemaNFe::schSolicApropCredPres:
        return QStringLiteral("e211110");
    case TSchemaNFe::schDestItemConsPessoal:
        return QStringLiteral("e211120");
    case TSchemaNFe::schPerecPerdaRouboFurtoTranspContratAqu:
        return QStringLiteral("e211124");
    case TSchemaNFe::schAceiteDebitoApuracaoNotaCredito:
        return QStringLiteral("e211128");
    case TSchemaNFe::schImobilizacaoItem:
        return QStringLiteral("e211130");
    case TSchemaNFe::schSolicApropCredCombustivel:
        return QStringLiteral("e211140");
    case TSchemaNFe::schSolicApropCredBensServicos:
        return QStringLiteral("e211150");
    case TSchemaNFe::schManifPedTransfCredIBSSucessao:
        return QStringLiteral("e212110");
    case TSchemaNFe::schManifPedTransfCredCBSSucessao:
        return QStringLiteral("e212120");
    case TSchemaNFe::schAtualizacaoDataPrevisaoEntrega:
        return QStringLiteral("e112150");
    default:
        return {};
    }
}

QString VersaoQrCodeToStr(TDFeVersaoQrCode t) {
    switch (t) {
    case TDFeVersaoQrCode::veqr000:
        return QStringLiteral("0");
    case TDFeVersaoQrCode::veqr100:
        return QStringLiteral("1");
    case TDFeVersaoQrCode::veqr200:
        return QStringLiteral("2");
    case TDFeVersaoQrCode::veqr300:
        return QStringLiteral("3");
    }
    return {};
}

double VersaoQrCodeToDbl(TDFeVersaoQrCode t) {
    switch (t) {
    case TDFeVersaoQrCode::veqr000:
        return 0;
    case TDFeVersaoQrCode::veqr100:
        return 1;
    case TDFeVersaoQrCode::veqr200:
        return 2;
    case TDFeVersaoQrCode::veqr300:
        return 3;
    }
    return 0;
}

TALVEX_NFE_PAR(IndOperacao, TDFeIndOperacao, listaIndOperacao())
TALVEX_NFE_PAR(TipoAutor, TDFeTipoAutor, listaTipoAutor())
TALVEX_NFE_PAR(Autorizacao, TAutorizacao, listaAutorizacao())
TALVEX_NFE_PAR(tpMotivo, TtpMotivo, listaTpMotivo())

} // namespace RUVeNFeConversao
