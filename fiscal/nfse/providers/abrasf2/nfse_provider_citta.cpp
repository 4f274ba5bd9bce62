#include "fiscal/nfse/providers/abrasf2/nfse_provider_citta.h"
#include "fiscal/nfse/providers/abrasf2/pedido_evento_api.h"

#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf/retorno_nota_nacional.h"
#include "fiscal/nfse/providers/nacional/campos_retorno_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QJsonArray>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

struct Renomeacao {
    TMetodo metodo;
    const char* de;
    const char* para;
    bool rps; // the two replacements of the batch's RPS element too
};
const Renomeacao kRenomeacoes[] = {
    {TMetodo::tmRecepcionar, "EnviarLoteRpsEnvio", "nfse:RecepcionarLoteRpsEnvio", true},
    {TMetodo::tmRecepcionarSincrono, "EnviarLoteRpsSincronoEnvio", "nfse:RecepcionarLoteRpsSincronoEnvio",
     true},
    {TMetodo::tmConsultarLote, "ConsultarLoteRpsEnvio", "nfse:ConsultarLoteRpsEnvio", false},
    {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio", "nfse:ConsultarNfseRpsEnvio", false},
    {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfseFaixaEnvio", "nfse:ConsultarNfsePorFaixaEnvio", false},
    {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio",
     "nfse:ConsultarNfseServicoPrestadoEnvio", false},
    {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoEnvio",
     "nfse:ConsultarNfseServicoTomadoEnvio", false},
    {TMetodo::tmCancelarNFSe, "CancelarNfseEnvio", "nfse:CancelarNfseEnvio", false},
    {TMetodo::tmGerar, "GerarNfseEnvio", "nfse:GerarNfseEnvio", false},
    {TMetodo::tmSubstituirNFSe, "SubstituirNfseEnvio", "nfse:SubstituirNfseEnvio", false},
};

const QString kNameSpaceMensagem = QStringLiteral(TALVEX_XMLNS_ABRASF);

} // namespace

void TNFSeR_Citta203::AtribuirIssRetido(const QString& ACodigo) {
    if (tpXML != TtpXML::txmlNFSe || ACodigo.isEmpty()) {
        TNFSeR_ABRASFv2::AtribuirIssRetido(ACodigo);
        return;
    }
    bool ok = false;
    const TnfseSituacaoTributaria s =
        providers::TRUVeNFSeProviderCitta203::StrToSituacaoTributariaCidade(ok, ACodigo);
    if (ok)
        NFSe->Servico.Valores.IssRetido = s;
    else
        anotar(campos::abrasf2::Servico::IssRetido.campo.tagTexto(),
               QStringLiteral("código desconhecido '%1'").arg(ACodigo));
}

void TNFSeW_CittaAPIPropria::DefinirConfiguracao() {
    TNFSeWClass::DefinirConfiguracao();
    NrOcorrtpAmb = -1;
    GerarNSRps = false;
}

bool TNFSeW_CittaAPIPropria::GerarXml() {
    DefinirConfiguracao();
    CarregarIniParamsTab(true);
    ListaDeAlertas().clear();
    Document().Clear();
    Document().SetRoot(GerarXmlNFSe());
    return true;
}

namespace providers {

using namespace nacional;

QString TRUVeNFSeProviderCitta203::Renomear(QString m, TMetodo metodo) {
    m.remove(QStringLiteral(" xmlns=\"") + kNameSpaceMensagem + QLatin1Char('"'));
    for (const Renomeacao& r : kRenomeacoes) {
        if (r.metodo != metodo)
            continue;
        m.replace(QLatin1String(r.de), QLatin1String(r.para));
        if (r.rps) {
            m.replace(QLatin1String("<Rps><InfDecla"), QLatin1String("<rps><InfDecla"));
            m.replace(QLatin1String("Servico></Rps>"), QLatin1String("Servico></rps>"));
        }
    }
    return m;
}

void TRUVeNFSeProviderCitta203::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo metodo) {
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, metodo);
    R.ArquivoEnvio = Renomear(R.ArquivoEnvio, metodo);
}

TnfseSituacaoTributaria TRUVeNFSeProviderCitta203::StrToSituacaoTributariaCidade(bool& ok, const QString& s) {
    ok = true;
    const QString t = s.toLower();
    if (t == QLatin1String("1"))
        return TnfseSituacaoTributaria::stRetencao;
    if (t == QLatin1String("0"))
        return TnfseSituacaoTributaria::stNormal;
    if (t == QLatin1String("2"))
        return TnfseSituacaoTributaria::stSubstituicao;
    if (t.isEmpty())
        return TnfseSituacaoTributaria::stNenhum;
    ok = false;
    return TnfseSituacaoTributaria::stRetencao;
}

// --- own API -------------------------------------------------------------------------------------------

namespace {
// The members of the API's answers beside the shared ones, as Citta spells them: the batch's time and its
// list, each item's identifier and key, the query's link and situation.
namespace retCitta {
namespace mun = campos::municipal;
using campos::retorno::CampoRetorno;
inline constexpr CampoRetorno DataHoraProcessamento{
    campos::retorno::notaNacional::infNFSe::dhProc.comTag("DataHoraProcessamento")};
inline constexpr char Lote[] = "Lote";
inline constexpr CampoRetorno id{
    {"#1", "id", TRUVeTipoCampo::tcStr, 1, 60, 0, 1, "Identificador do documento"}};
inline constexpr CampoRetorno ChaveAcesso{mun::chaveAcesso.comTag("ChaveAcesso")};
inline constexpr CampoRetorno url{{"#2", "url", TRUVeTipoCampo::tcStr, 1, 2000, 0, 1, "Endereço da NFS-e"}};
using mun::status;
} // namespace retCitta
namespace json = campos::municipal::json;
} // namespace

void TRUVeNFSeProviderCittaAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    // The national defaults give one note per request, JSON files, the national namespace everywhere, the
    // DPS and event schemas (not checked here) and signed notes and events; what Citta changes:
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("|");
    TConfigMsgDados& m = ConfigMsgDados;
    m.XmlRps.DocElemento = QString::fromLatin1(campos::retorno::notaNacional::NFSe);
    m.XmlRps.InfElemento = QString::fromLatin1(campos::retorno::notaNacional::infNFSe::nome);
    m.EnviarEvento.DocElemento = QStringLiteral("evento");
    m.EnviarEvento.InfElemento = QStringLiteral("infEvento");
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderCittaAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    if (M != TMetodo::tmGerar && M != TMetodo::tmEnviarEvento)
        return AMensagem;
    const bool evento = M == TMetodo::tmEnviarEvento;
    FPath = evento ? QStringLiteral("/eventos") : QString();
    FMethod = QStringLiteral("POST");
    return LoteCompactadoJson(QStringLiteral("LoteXmlGZipB64"), AMensagem, evento);
}

void TRUVeNFSeProviderCittaAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    // The national checks and signed documents (here the NFS-e the writer makes), each then compressed.
    PrepararLoteCompactado(R, kMaximoDps);
}

void TRUVeNFSeProviderCittaAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerLoteJson(R, retCitta::DataHoraProcessamento.tagTexto(), QString::fromLatin1(retCitta::Lote),
                [&](const QJsonObject& o) {
                    TNFSeResumoCollectionItem* S = R.Resumos().Add();
                    S->idNota = nacional::texto(o, retCitta::id.tagTexto());
                    S->Link = nacional::texto(o, retCitta::ChaveAcesso.tagTexto());
                    const QString b64 = nacional::texto(o, json::xmlGZipB64.tagTexto());
                    if (b64.isEmpty())
                        return;
                    Guardar(R, [&] {
                        const QString X = Descompactar(b64);
                        S->XmlRetorno = X;
                        LerNFSeRetornada(R, X, true);
                    });
                });
}

void TRUVeNFSeProviderCittaAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // The national checks of the key's form (it becomes the path), then the city's path.
    TRUVeNFSeProviderPadraoNacional::PrepararConsultaNFSeporRps(R);
    if (R.Erros().Count() == 0)
        PrepararGet(R, QStringLiteral("/") + R.NumeroRps);
}

void TRUVeNFSeProviderCittaAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    QJsonObject J;
    if (!LerJson(R, J))
        return;
    Guardar(R, [&] {
        LerMensagensJson(J, R, json::Erros.tagTexto());
        R.Sucesso = R.Erros().Count() == 0;
        R.Link = nacional::texto(J, retCitta::url.tagTexto());
        R.Situacao = nacional::texto(J, retCitta::status.tagTexto());
    });
}

void TRUVeNFSeProviderCittaAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& R) {
    TpedRegEvento& P = R.InfEvento().pedRegEvento;
    if (!EventoComChave(R))
        return;
    TOpcoesPedidoEvento o;
    o.rejeicao = TMotivoRejeicao::mrNenhum;
    o.motivoAnalise = false;
    o.envolverEvento = true;
    TDadosPedidoEvento d;
    d.nameSpace = ConfigMsgDados.EnviarEvento.xmlns;
    d.versao = ConfigWebServices.VersaoAtrib;
    const TPedidoEvento pedido = PedidoEventoApi(P, o, d, Owner().Configuracoes());
    P.ID = pedido.idPedido;
    R.ArquivoEnvio = pedido.xml;
    FChave = P.chNFSe;
    R.PathNome = GravarArquivoEvento(P.ID + QStringLiteral("-pedRegEvento"), R.ArquivoEnvio.toUtf8());
}

void TRUVeNFSeProviderCittaAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& R) {
    LerLoteJson(R, retCitta::DataHoraProcessamento.tagTexto(), QString::fromLatin1(retCitta::Lote), {});
}

} // namespace providers

} // namespace talvex::nfse
