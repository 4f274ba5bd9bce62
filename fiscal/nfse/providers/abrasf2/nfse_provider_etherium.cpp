/*
 * Adapts the family to a SOAP 1.1 service in two layers. The web-service class supplies a static
 * table of operations and renames one answer element so that it fits the table's path, while the
 * provider sets formats, signatures and the namespace taken from the city table. A separate writer
 * extends the family's service and declaration groups with the NBS code and the IBS/CBS group.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_etherium.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;

namespace talvex::nfse {

namespace {

using L = TLimpeza;
// The part names have no prefix because the table declares the city's namespace as the default
// one. Header and message both travel as escaped text.
constexpr TParteCorpo kCabecMsg{"nfseCabecMsg", TEmbutir::emEscapado};
constexpr TParteCorpo kDadosMsg{"nfseDadosMsg", TEmbutir::emEscapado};

const TTabelaCliente& clienteEtherium203() {
    // Each entry gives the method, its action and element names, and the path to the answer: first
    // the "Result" element, then the document inside it. The synchronous batch expects a document
    // named after the operation, which TratarXmlRetornado provides for.
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcNameSpace,
        .cabecalho = kCabecMsg,
        .mensagem = kDadosMsg,
        .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}, {L::lpRemoverDeclaracao}},
        .operacoes = {
            {TMetodo::tmRecepcionar,
             "RecepcionarLoteRps",
             "RecepcionarLoteRps",
             {"RecepcionarLoteRpsResult", "EnviarLoteRpsResposta"}},
            {TMetodo::tmRecepcionarSincrono,
             "RecepcionarLoteRpsSincrono",
             "RecepcionarLoteRpsSincrono",
             {"RecepcionarLoteRpsSincronoResult", "RecepcionarLoteRpsSincrono"}},
            {TMetodo::tmGerar, "GerarNfse", "GerarNfse", {"GerarNfseResult", "GerarNfseResposta"}},
            {TMetodo::tmConsultarLote,
             "ConsultarLoteRps",
             "ConsultarLoteRps",
             {"ConsultarLoteRpsResult", "ConsultarLoteRpsResposta"}},
            {TMetodo::tmConsultarNFSePorFaixa,
             "ConsultarNfsePorFaixa",
             "ConsultarNfsePorFaixa",
             {"ConsultarNfsePorFaixaResult", "ConsultarNfsePorFaixa"}},
            {TMetodo::tmConsultarNFSePorRps,
             "ConsultarNfsePorRps",
             "ConsultarNfsePorRps",
             {"ConsultarNfsePorRpsResult", "ConsultarNfseRpsResposta"}},
            {TMetodo::tmCancelarNFSe,
             "CancelarNfse",
             "CancelarNfse",
             {"CancelarNfseResult", "CancelarNfseResposta"}},
            {TMetodo::tmSubstituirNFSe,
             "SubstituirNfse",
             "SubstituirNfse",
             {"SubstituirNfseResult", "SubstituirNfseResposta"}},
        }};
    return t;
}

using T = TRUVeTipoCampo;
// Written always, empty when the note has no NBS code.
constexpr Campo kCNBSEtherium{"#32", "cNBS", T::tcStr, 1, 9, 1, 1, ""};

} // namespace

TNFSeW_ABRASFv2::No TNFSeW_Etherium204::GerarServico() {
    // The NBS code is appended after the fields the family wrote.
    No s = TNFSeW_ABRASFv2::GerarServico();
    if (auto c = talvex::dfe::escreverCampo(*this, kCNBSEtherium, NFSe->Servico.CodigoNBS, 1))
        s->AppendChild(std::move(c));
    return s;
}

TNFSeW_ABRASFv2::No TNFSeW_Etherium204::GerarInfDeclaracaoPrestacaoServico() {
    No inf = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    // Whatever the note holds.
    if (auto g = GerarIBSCBSNFSe())
        inf->AppendChild(std::move(g));
    return inf;
}

const TTabelaCliente* TRUVeNFSeXWebserviceEtherium203::Tabela() const {
    return &clienteEtherium203();
}

// The synchronous batch may be answered with an "EnviarLoteRpsResposta" document, the name the
// asynchronous one uses. Renaming it to "RecepcionarLoteRpsSincrono" lets the table's path find
// it.
QString TRUVeNFSeXWebserviceEtherium203::TratarXmlRetornado(const QString& aXML) {
    QString r = TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
    // The test keeps the rename away from the asynchronous answer, whose path in the table does
    // end in "EnviarLoteRpsResposta" and would no longer be found.
    if (r.contains(QLatin1String("RecepcionarLoteRpsSincronoResult")))
        r.replace(QStringLiteral("EnviarLoteRpsResposta"), QStringLiteral("RecepcionarLoteRpsSincrono"));
    return r;
}

namespace providers {

void TRUVeNFSeProviderEtherium203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    // Receipt, issue and general date-time fields share one format, so changing it here affects
    // all three.
    FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = TRUVeTipoCampo::tcDatUSA;
    TRUVeNFSeXServicosDispobilizados& s = ConfigGeral.ServicosDisponibilizados();
    // Matches the operation table, which has no entry for these two queries.
    s.ConsultarServicoPrestado = s.ConsultarServicoTomado = false;
    TConfigAssinar& a = ConfigAssinar;
    // Covers the substitution's RPS as well as the batch, the single note and the cancellation.
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.03");
    // The 2.03 cities' service namespace is the city table's (NameSpace); the header declares it too.
    ConfigGeral.RequerNameSpace = true;
    // The namespace comes from the city's data, not from a constant, so the header follows the
    // configured city.
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(NameSpaceDaCidade());
}

} // namespace providers

} // namespace talvex::nfse
