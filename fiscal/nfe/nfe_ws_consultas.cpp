/*
 * Asks the state authority whether its service is running and looks up a taxpayer's registration,
 * each as a set of hooks over a shared service base. Each hook fills one part of the call:
 * address, service and action names, message body, then the reading of the answer. The register
 * query keeps the state in UF, which selects the address, the message and the Mato Grosso variant,
 * so these steps must see the same value. Its answer is also compared with the state and the
 * identifiers asked for.
 */
#include "fiscal/nfe/nfe_ws_consultas.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/nfe/nfe_component.h"
#include "platform/xml/xml_util.h"

#include <QRegularExpression>

using namespace RUVeNFeConversao;

namespace {

QString atributoNamespaceNFe(TRUVeNFe* nfe) {
    return QStringLiteral("xmlns=\"") + nfe->GetNameSpaceURI() + QLatin1Char('"');
}

// The receipt time as the authority wrote it, with its offset, to compare instants with the clock here.
QDateTime instanteRecebimento(const QString& retorno) {
    // The element may carry any namespace prefix, and only the first match is read. With no match
    // or an unreadable date the result is an invalid QDateTime, which the caller has to test
    // before using it.
    static const QRegularExpression re(QStringLiteral("<(?:[\\w.-]+:)?dhRecbto>\\s*([^<\\s]+)\\s*<"));
    return QDateTime::fromString(re.match(retorno).captured(1), Qt::ISODate);
}

} // namespace

// --- service status ---

TNFeStatusServico::TNFeStatusServico(TRUVeNFe* AOwner)
    : ServicoDeStatus(
          AOwner, {"TNFeStatusServico", TStatusRUVeNFe::stNFeStatusServico, TLayOut::LayNfeStatusServico}) {}

// From layout 4.00 on, a Servico or SoapAction already filled is kept; the older layouts overwrite
// both. SoapAction is built from Servico, so Servico has to be settled first.
void TNFeStatusServico::DefinirServicoEAction() {
    const QString ns = ObterNameSpaceWsdl();
    const TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    if (VersaoDF() >= TDFeVersaoDF::ve400) {
        if (Servico.isEmpty())
            Servico = ns + QStringLiteral("NFeStatusServico4");
        // The older service without the 2 in its name is chosen only when all four conditions
        // hold: state code 29, NF-e model, layout 3.10 and normal emission. A contingency emission
        // there falls to the last branch.
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeStatusServicoNF");
    } else if (c.WebServices().UFCodigo() == 29 && c.Geral().ModeloDF() == TDFeModeloDF::moNFe &&
               VersaoDF() == TDFeVersaoDF::ve310 && c.Geral().FormaEmissao == TRUVeTipoEmissao::teNormal) {
        Servico = ns + QStringLiteral("NfeStatusServico");
        SoapAction = Servico + QStringLiteral("/NfeStatusServicoNF");
    } else {
        Servico = ns + QStringLiteral("NfeStatusServico2");
        SoapAction = Servico;
    }
}

void TNFeStatusServico::DefinirDadosMsg() {
    TConsStatServ cons(VersaoServico, atributoNamespaceNFe(Dono()), QString(), true);
    cons.tpAmb = ConfiguracoesDaFamilia().WebServices().Ambiente;
    cons.cUF = ConfiguracoesDaFamilia().WebServices().UFCodigo();
    DadosMsg = cons.GerarXML();
}

void TNFeStatusServico::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeStatusServico2Soap12"));
}

bool TNFeStatusServico::TratarResposta() {
    LerRetWS({QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("NfeStatusServicoNFResult"),
              QStringLiteral("nfeResultMsg")});
    TRetConsStatServ ret{QString()};
    lerRespostaStatus(*this, ret);

    // The virtual authority of Rio Grande do Sul has answered an hour ahead outside summer time.
    const QDateTime instante = instanteRecebimento(RetWS);
    // The hour is taken off only when the address is the virtual authority's, the receipt instant
    // is over 3000 seconds from the local clock and the date is outside summer time. A receipt of
    // 15:00-03:00 read at 14:00-03:00 is 3600 seconds away, so 14:00 is stored; one of 14:10 is
    // 600 seconds away and stays. The offset in the raw text makes the comparison independent of
    // this machine's time zone.
    if (instante.isValid() && EnderecoSVRS(URL) &&
        qAbs(instante.secsTo(QDateTime::currentDateTime())) > 50 * 60 &&
        !talvex::nfe::horarioDeVerao(RUVeDFeConversao::CodigoParaUF(FcUF), ret.dhRecbto.date()))
        FdhRecbto = ret.dhRecbto.addSecs(-3600);
    // Any status other than 107 makes the call count as unsuccessful, even when the answer was
    // read well.
    return FcStat == 107;
}

// --- taxpayer register ---

TNFeConsultaCadastro::TNFeConsultaCadastro(TRUVeNFe* AOwner)
    : ServicoDeCadastro(AOwner,
                        {"TNFeConsultaCadastro", TStatusRUVeNFe::stNFeCadastro, TLayOut::LayNfeCadastro}) {}

TNFeConsultaCadastro::~TNFeConsultaCadastro() = default;

// Strictly later than 3.10, so an older layout uses the common form for this state too. The letter
// case of UF does not matter.
bool TNFeConsultaCadastro::consultaMT() const {
    return VersaoDF() > TDFeVersaoDF::ve310 && UF.toUpper() == QLatin1String("MT");
}

void TNFeConsultaCadastro::PrepararServico() {
    TNFeWebService::PrepararServico();
    // Saved after the base has prepared the call, so the value restored in FinalizarServico is the
    // one the base works with and the Mato Grosso name does not leak into the next query.
    FOldBodyElement = BodyElement;
    // Mato Grosso names the body element after the operation.
    if (consultaMT())
        BodyElement = QStringLiteral("consultaCadastro");
}

void TNFeConsultaCadastro::FinalizarServico() {
    TNFeWebService::FinalizarServico();
    BodyElement = FOldBodyElement;
}

void TNFeConsultaCadastro::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    // An empty UF is filled with the configured state and keeps it, so the message and the check
    // of the answer use the same state as the address.
    if (UF.isEmpty())
        UF = ConfiguracoesDaFamilia().WebServices().UF();
    LerEndereco(UF, false);
}

void TNFeConsultaCadastro::DefinirServicoEAction() {
    definirServicoDoCadastro(VersaoDF() < TDFeVersaoDF::ve400);
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
    DadosMsg = pedidoDoCadastro(UF, consultaMT());
}

void TNFeConsultaCadastro::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("CadConsultaCadastro2Soap12"));
}

bool TNFeConsultaCadastro::TratarResposta() {
    LerRetWS({QStringLiteral("consultaCadastroResult"), QStringLiteral("consultaCadastro2Result"),
              QStringLiteral("nfeResultMsg"), QStringLiteral("consultaCadastro4Result")});
    return lerRespostaCadastro(*this);
}

// The registry answers for the state and the party it was asked about; an answer about another (a cache or
// a proxy mixing replies) is refused before anything is taken from it.
void TNFeConsultaCadastro::conferirCadastroDaResposta() const {
    TRetConsCad& r = *FRetConsCad;
    // This always throws, so the checks below need no return after calling it.
    const auto recusar = [](const QString& campo, const QString& recebido, const QString& pedido) {
        throw ERUVeNFeException(
            QStringLiteral("A resposta da SEFAZ é do cadastro de %1 %2, mas a consulta foi "
                           "de %1 %3. Nada foi aproveitado: consulte de novo.")
                .arg(campo, recebido, pedido));
    };
    if (!r.UF.trimmed().isEmpty() && !UF.trimmed().isEmpty() &&
        r.UF.trimmed().compare(UF.trimmed(), Qt::CaseInsensitive) != 0)
        recusar(QStringLiteral("UF"), r.UF.trimmed(), UF.trimmed());
    // Only digits are compared, so 123.456 and 123456 agree. A side left empty passes: in a query
    // by IE alone, FCNPJ and FCPF are empty and the answer's CNPJ is not compared with anything.
    const auto conferir = [&](const QString& campo, const QString& recebido, const QString& pedido) {
        const QString a = talvex::dfe::onlyDigits(recebido), b = talvex::dfe::onlyDigits(pedido);
        if (!a.isEmpty() && !b.isEmpty() && a != b)
            recusar(campo, a, b);
    };
    conferir(QStringLiteral("CNPJ"), r.CNPJ, FCNPJ);
    conferir(QStringLiteral("CPF"), r.CPF, FCPF);
    conferir(QStringLiteral("IE"), r.IE, FIE);
    // Each registration listed is checked as well as the head of the answer, so a single foreign
    // entry refuses the whole reply.
    for (int i = 0; i < r.InfCad().Count(); ++i) {
        const TInfCadCollectionItem& c = r.InfCad()[i];
        conferir(QStringLiteral("CNPJ"), c.CNPJ, FCNPJ);
        conferir(QStringLiteral("CPF"), c.CPF, FCPF);
        conferir(QStringLiteral("IE"), c.IE, FIE);
    }
}
