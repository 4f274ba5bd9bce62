#include "fiscal/cte/cte_webservice.h"

#include "fiscal/cte/cte_component.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/resposta_soap.h"
#include "platform/net/ssl.h"

using namespace RUVeCTeConversao;

namespace talvex::cte {} // namespace talvex::cte

namespace {

QString versaoComPonto(double v) {
    return QString::number(v, 'f', 2);
}

} // namespace

TCTeWebService::TCTeWebService(TRUVeCTe* AOwner, const Identidade& AIdentidade)
    : WebServiceDaFamilia(AOwner, AIdentidade, "cte") {}

TVersaoCTe TCTeWebService::VersaoDF() const {
    return ConfiguracoesDaFamilia().Geral().VersaoDF;
}

void TCTeWebService::AplicarRegraCabecalho() {
    if (VersaoDF() == TVersaoCTe::ve400)
        HeaderElement.clear();
    else
        HeaderElement = QStringLiteral("cteCabecMsg");
}

void TCTeWebService::LerEndereco(TModeloCTe AModelo, const QString& ASecao, double AVersao) {
    VersaoServico = versaoComPonto(LerDaTabela(ModeloCTeToPrefixo(AModelo), ASecao,
                                               ConfiguracoesDaFamilia().WebServices().Ambiente,
                                               LayOutCTeToServico(FPLayout), AVersao, false));
}

void TCTeWebService::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    QString url;
    try {
        Dono()->LerServicoDeParams(FPLayout, versao, url);
    } catch (const ERUVeException& e) {
        GerarException(e.Message());
    }
    URL = url;
    VersaoServico = versaoComPonto(versao);
}

// --- service status ---

TCTeStatusServico::TCTeStatusServico(TRUVeCTe* AOwner)
    : ServicoDeStatus(AOwner, {"TCTeStatusServico", TStatusRUVeCTe::stCTeStatusServico,
                               TLayOutCTe::LayCTeStatusServico}) {}

void TCTeStatusServico::DefinirURL() {
    TCTeWebService::DefinirURL();
    AplicarRegraCabecalho();
}

void TCTeStatusServico::DefinirServicoEAction() {
    Servico = ObterNameSpaceWsdl() + (VersaoDF() == TVersaoCTe::ve400 ? QStringLiteral("CTeStatusServicoV4")
                                                                      : QStringLiteral("CteStatusServico"));
    SoapAction = Servico + QStringLiteral("/cteStatusServicoCT");
}

void TCTeStatusServico::DefinirDadosMsg() {
    const bool v4 = VersaoDF() == TVersaoCTe::ve400;
    TConsStatServ cons(VersaoServico,
                       QStringLiteral("xmlns=\"") + Dono()->GetNameSpaceURI() + QLatin1Char('"'),
                       v4 ? QStringLiteral("CTe") : QStringLiteral("Cte"), v4);
    cons.tpAmb = ConfiguracoesDaFamilia().WebServices().Ambiente;
    cons.cUF = ConfiguracoesDaFamilia().WebServices().UFCodigo();
    DadosMsg = cons.GerarXML();
}

bool TCTeStatusServico::TratarResposta() {
    LerRetWS({QStringLiteral("cteStatusServicoCTResult")});
    // The 3.00 services name the answer with a lower-case "e".
    RetWS.replace(QStringLiteral("retConsStatServCte"), QStringLiteral("retConsStatServCTe"));
    TRetConsStatServ ret(QStringLiteral("CTe"));
    lerRespostaStatus(*this, ret);
    return FcStat == 107 || FcStat == 113;
}

// --- taxpayer register ---

TCTeConsultaCadastro::TCTeConsultaCadastro(TRUVeCTe* AOwner)
    : ServicoDeCadastro(AOwner,
                        {"TCTeConsultaCadastro", TStatusRUVeCTe::stCTeCadastro, TLayOutCTe::LayCTeCadastro}) {
}

void TCTeConsultaCadastro::DefinirURL() {
    AplicarRegraCabecalho();
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    if (UF.isEmpty())
        UF = ConfiguracoesDaFamilia().WebServices().UF();
    VersaoServico = versaoComPonto(
        LerDaTabela(Dono()->GetNomeModeloDFe(), UF, ConfiguracoesDaFamilia().WebServices().Ambiente,
                    LayOutCTeToServico(FPLayout), VersaoCTeToDbl(VersaoDF()), true));
}

void TCTeConsultaCadastro::DefinirServicoEAction() {
    definirServicoDoCadastro(VersaoDF() == TVersaoCTe::ve200);
}

void TCTeConsultaCadastro::DefinirDadosMsg() {
    // The request's schema takes the abbreviation in capitals, however it was typed; Mato Grosso takes the
    // request wrapped once more (the envelope wraps it too).
    DadosMsg = pedidoDoCadastro(UF.toUpper(),
                                VersaoDF() != TVersaoCTe::ve200 && UF.toUpper() == QLatin1String("MT"));
}

void TCTeConsultaCadastro::DefinirEnvelopeSoap() {
    EnvelopeSoap = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                   QStringLiteral("<soap12:Envelope ") + SoapEnvelopeAtributtes +
                   QStringLiteral("><soap12:Body><nfeDadosMsg xmlns=\"") + Servico + QStringLiteral("\">") +
                   DadosMsg + QStringLiteral("</nfeDadosMsg></soap12:Body></soap12:Envelope>");
}

bool TCTeConsultaCadastro::TratarResposta() {
    LerRetWS({QStringLiteral("consultaCadastro2Result"), QStringLiteral("nfeResultMsg"),
              QStringLiteral("consultaCadastro4Result")});
    return lerRespostaCadastro(*this);
}
