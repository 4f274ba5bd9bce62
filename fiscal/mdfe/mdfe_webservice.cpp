#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component_ssl.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/mdfe/ret_cons_mdfe.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

using namespace RUVeMDFeConversao;

namespace RUVeMDFeWebServices {

namespace {
QString atributoVersao(const QString& AVersao) {
    return QStringLiteral(" versao=\"") + AVersao.toHtmlEscaped() + QLatin1Char('"');
}
const QString kXmlnsMDFe =
    QStringLiteral(" xmlns=\"") + QLatin1String(RUVeMDFe::kNamespaceMDFe) + QLatin1Char('"');
} // namespace

// --- request messages: every value escaped, so a key or document typed with markup stays text ---

QString TConsSitMDFe::GerarXML() const {
    return QStringLiteral("<consSitMDFe") + kXmlnsMDFe + atributoVersao(Versao) + QLatin1Char('>') +
           talvex::dfe::elementoXml(QStringLiteral("tpAmb"), RUVeDFeConversao::TpAmbToStr(tpAmb)) +
           talvex::dfe::elementoXml(QStringLiteral("xServ"), QStringLiteral("CONSULTAR")) +
           talvex::dfe::elementoXml(QStringLiteral("chMDFe"), chMDFe) + QStringLiteral("</consSitMDFe>");
}

QString TConsSitMDFe::ObterNomeArquivo() const {
    return talvex::dfe::onlyDigits(chMDFe) + QStringLiteral("-ped-sit.xml");
}

QString TConsMDFeNaoEnc::GerarXML() const {
    const QString doc = talvex::dfe::onlyDigits(CNPJCPF);
    return QStringLiteral("<consMDFeNaoEnc") + kXmlnsMDFe + atributoVersao(Versao) + QLatin1Char('>') +
           talvex::dfe::elementoXml(QStringLiteral("tpAmb"), RUVeDFeConversao::TpAmbToStr(tpAmb)) +
           talvex::dfe::elementoXml(QStringLiteral("xServ"), QStringLiteral("CONSULTAR NÃO ENCERRADOS")) +
           talvex::dfe::elementoXml(doc.size() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), doc) +
           QStringLiteral("</consMDFeNaoEnc>");
}

// --- the frame of every MDF-e call ---

TMDFeWebService::TMDFeWebService(TRUVeMDFe* AOwner, const Identidade& AIdentidade)
    : WebServiceDaFamilia(AOwner, AIdentidade, "mdfe") {}

void TMDFeWebService::LerEndereco(const QString& AUF, TRUVeTipoAmbiente AAmbiente, double AVersao) {
    VersaoServico.clear();
    URL.clear();
    const double versao = LerDaTabela(Dono()->GetNomeModeloDFe(), AUF, AAmbiente,
                                      LayOutMDFeToServico(FPLayout), AVersao, false);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TMDFeWebService::DefinirURL() {
    const TConfiguracoesMDFe& c = ConfiguracoesDaFamilia();
    LerEndereco(c.WebServices().UF(), c.WebServices().Ambiente, VersaoMDFeToDbl(c.Geral().VersaoDF));
}

void TMDFeWebService::DefinirServico(const char* ANome, const char* AAcao) {
    Servico = ObterNameSpaceWsdl() + QLatin1String(ANome);
    SoapAction = Servico + QLatin1String(AAcao);
}

// --- the operations of the component ---

TWebServices::TWebServices(TRUVeMDFe* AOwner)
    : OperacoesDaFamilia(AOwner, AOwner->Manifestos(), AOwner->EventoMDFe()), FRUVeMDFe(AOwner),
      FConsMDFeNaoEnc(std::make_unique<TMDFeConsultaMDFeNaoEnc>(AOwner)) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(qint64 ALote, bool ASincrono) {
    return Envia(QString::number(ALote), ASincrono);
}

bool TWebServices::Envia(const QString& ALote, bool ASincrono) {
    FEnviar->Clear();
    FRetorno->Clear();
    FEnviar->SetLote(ALote);
    FEnviar->Sincrono = ASincrono;
    if (!FEnviar->Executar()) {
        FRetorno->CopiarResultado(*FEnviar);
        FRUVeMDFe->GerarException(FEnviar->Msg);
        return false;
    }
    // Only a manifest the authority took for later processing has a receipt to poll; an answered
    // synchronous send is settled (polling an empty receipt would only earn a refusal).
    if (FEnviar->cStat() == 103 && !FEnviar->Recibo().isEmpty()) {
        FRetorno->SetRecibo(FEnviar->Recibo());
        return executar(*FRUVeMDFe, *FRetorno);
    }
    FRetorno->CopiarResultado(*FEnviar);
    return true;
}

bool TWebServices::ConsultaMDFeNaoEnc(const QString& ACNPJCPF) {
    FConsMDFeNaoEnc->CNPJCPF = ACNPJCPF;
    return executar(*FRUVeMDFe, *FConsMDFeNaoEnc);
}

} // namespace RUVeMDFeWebServices
