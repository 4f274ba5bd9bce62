/*
 * Writes the SOAP requests for Santander's ticket and collection services and reads both kinds of
 * reply. DefinirServicoEAction picks server, path, namespace and action from the operation;
 * GerarDados then writes a body for registration only, and DefinirEnvelopeSoap wraps it. The two
 * calls depend on each other: LerRetorno leaves the ticket in ControleNegocial.Retorno, while
 * registration takes it from the title's Mensagem lines, so it has to be there before tpInclui
 * runs.
 */
#include "bankslip/webservices/boleto_w_santander.h"
#include "platform/base/xml_namespaces.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_soap_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"

using talvex::bankslip::ws::ServicosSOAP;

namespace {

const QString kSecaoSantander = QStringLiteral("TBoletoW_Santander");
// Settings are looked up under production whatever environment is configured; the environment
// itself shows only in tpAmbiente and in the address the URL holder gives.
constexpr TTipoAmbienteWS kProducaoSantander = TTipoAmbienteWS::tawsProducao;

} // namespace

QString TBoletoW_Santander::atributos(const QString& chaveNamespace) const {
    const QString ns =
        ServicosSOAP::Exigir(kSecaoSantander, chaveNamespace, kProducaoSantander,
                             QStringLiteral("O namespace do serviço do Santander não está configurado."));
    // The SOAP 1.1 namespace is joined in by literal concatenation, so the macro has to remain a
    // string literal. The trailing blank lets another attribute follow.
    return QStringLiteral("xmlns:impl=\"%1\" xmlns:soapenv=\"" TALVEX_XMLNS_SOAP11 "\" ").arg(ns);
}

void TBoletoW_Santander::DefinirSoapEnvelopeAtributtes(QString& AAtributos) {
    AAtributos = atributos(QStringLiteral("NamespaceCobranca"));
}

void TBoletoW_Santander::DefinirURL() {
    DefinirServicoEAction();
    FPVersaoServico = FBoleto->Configuracoes().WebService.VersaoDF;
}

void TBoletoW_Santander::DefinirServicoEAction() {
    const TOperacao op = Operacao();
    // Anything else would reach the collection service with an empty action and body.
    if (op != TOperacao::tpInclui && op != TOperacao::tpTicket)
        operacaoNaoImplementada();
    const bool ticket = op == TOperacao::tpTicket;
    // Production only: the other environments have no address and the URL holder refuses them.
    const QString servidor = ServicosSOAP::Valor(
        kSecaoSantander, ticket ? QStringLiteral("ServidorTicket") : QStringLiteral("ServidorCobranca"),
        kProducaoSantander);
    // A missing server must leave the whole address empty. Adding the path anyway would give
    // "/ymbsrv/CobrancaV3EndpointService", which is no longer empty and would hide the missing
    // setting.
    FPURL->URLProducao =
        servidor.isEmpty() ? QString()
                           : servidor + (ticket ? QStringLiteral("/dl-ticket-services/TicketEndpointService")
                                                : QStringLiteral("/ymbsrv/CobrancaV3EndpointService"));
    FPSoapEnvelopeAtributtes =
        atributos(ticket ? QStringLiteral("NamespaceTicket") : QStringLiteral("NamespaceCobranca"));
    FPSoapAction = RUVeBoletoConversao::OperacaoToStr(op);
    // Comes last because GetURL has to see the URLProducao assigned above.
    FPServico = FPURL->GetURL();
}

// No wrapper element: impl:registraTitulo, written by GerarDados, is itself the root of the body.
void TBoletoW_Santander::RootElement() {
    FPRootElement.clear();
    FPCloseRootElement.clear();
}

void TBoletoW_Santander::GerarDados() {
    const TOperacao op = Operacao();
    if (op != TOperacao::tpInclui && op != TOperacao::tpTicket)
        operacaoNaoImplementada();
    // A ticket request, or a registration without a title, leaves the generator untouched and the
    // body empty.
    if (op != TOperacao::tpInclui || !FTitulo)
        return;
    TRUVeTitulo& t = *FTitulo;
    using TC = TRUVeTipoCampo;
    // A name with a leading slash closes the group, so the closing calls at the end must mirror
    // these two in reverse order.
    FGerador.wGrupo(QStringLiteral("impl:registraTitulo"));
    FGerador.wGrupo(QStringLiteral("dto"));
    // Day first and without separators, exactly 8 characters: 5 March 2024 goes as "05032024".
    FGerador.wCampo(TC::tcStr, QStringLiteral("#01"), QStringLiteral("dtNsu"), 8, 8, 1,
                    t.DataDocumento.toString(QStringLiteral("ddMMyyyy")));
    FGerador.wCampo(TC::tcStr, QStringLiteral("#02"), QStringLiteral("estacao"), 1, 256, 1,
                    FBoleto->Cedente()->CedenteWS().ClientID());
    // Document number and instalment are joined with no separator: "123" with instalment 2 gives
    // "1232".
    FGerador.wCampo(TC::tcStr, QStringLiteral("#03"), QStringLiteral("nsu"), 1, 256, 1,
                    t.NumeroDocumento + QString::number(t.Parcela()));
    QString ticket;
    // Every line gets a line break, the last one included, and the breaks count towards the
    // field's limit of 256.
    for (const QString& l : t.Mensagem)
        ticket += l + QStringLiteral("\r\n");
    FGerador.wCampo(TC::tcStr, QStringLiteral("#04"), QStringLiteral("ticket"), 1, 256, 1, ticket,
                    QStringLiteral("Dados Ticket"));
    FGerador.wCampo(TC::tcStr, QStringLiteral("#05"), QStringLiteral("tpAmbiente"), 1, 1, 1,
                    QString::fromLatin1(Ambiente() == kProducaoSantander ? "P" : "T"));
    FGerador.wGrupo(QStringLiteral("/dto"));
    FGerador.wGrupo(QStringLiteral("/impl:registraTitulo"));
}

void TBoletoW_Santander::DefinirEnvelopeSoap() {
    // The header element is present but empty, and takes its prefix from FPSoapVersion. The
    // text/xml type below is the one SOAP 1.1 uses, matching the envelope namespace in atributos.
    FPEnvelopeSoap = envelopar(QLatin1Char('<') + FPSoapVersion + QStringLiteral(":Header/>"));
    FPMimeType = QStringLiteral("text/xml; charset=utf-8");
}

// Only a registration has a number to compare; for a ticket the result is empty. On tpInclui the
// title must exist, since it is read without a test.
QString TRetornoEnvio_Santander::NossoNumeroEsperado() const {
    return FRUVeBoleto->Configuracoes().WebService.Operacao == TOperacao::tpInclui
               ? FRUVeTitulo->NossoNumero()
               : QString();
}

bool TRetornoEnvio_Santander::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS& r = *ARetornoWS;
    r.HTTPResultCode = FHTTPResultCode;
    r.JSONEnvio = FEnvWS;
    r.Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    // Prefixes go before any search, because the tags below are looked up by their bare names.
    FLeitor.Arquivo = talvex::bankslip::ws::SemPrefixos(FLeitor.Arquivo);
    FLeitor.Grupo = FLeitor.Arquivo;
    const auto s = [this](const char* tag) {
        return FLeitor.rCampo(TRUVeTipoCampo::tcStr, QLatin1String(tag)).toString();
    };
    // The reply's content, not the operation, decides how it is read. True means the reply was
    // recognised, not that the slip was accepted: a refusal by the bank also returns true, with
    // its text in Excecao.
    if (!FLeitor.rExtrai(1, QStringLiteral("registraTituloResponse")).isEmpty()) {
        r.DadosRet.ControleNegocial.NSU = s("NSU");
        r.DadosRet.IDBoleto.NossoNum = s("nossoNumero");
        r.DadosRet.IDBoleto.LinhaDig = s("linDig");
        r.DadosRet.IDBoleto.CodBarras = s("cdBarra");
        r.DadosRet.Excecao = s("descricaoErro");
        return true;
    }
    if (!FLeitor.rExtrai(1, QStringLiteral("TicketResponse")).isEmpty()) {
        r.CodRetorno = s("retCode");
        r.DadosRet.ControleNegocial.Retorno = s("ticket");
        return true;
    }
    // Reached when neither element is found, as with a SOAP fault or an empty reply.
    return recusar(
        ARetornoWS,
        QStringLiteral("A resposta do banco não traz \"registraTituloResponse\" nem \"TicketResponse\"."));
}
