/*
 * Builds the request that lists, creates or revokes security codes, sends it through the common
 * service steps and reads the codes returned. The operation copies its input fields into a request
 * object, and the answer object keeps the full text and the parsed codes for the caller. Wherever
 * text goes to a saved file or an error message, the overrides here swap the members for copies
 * with the codes blanked, call the base, and put the real values back.
 */
#include "fiscal/nfe/nfe_ws_csc.h"

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/nfe/campos_csc.h"
#include "fiscal/nfe/nfe_component.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace RUVeNFeConversao;

namespace talvex::nfe {

// The opening and closing tags are captured and written back without the text between them. The
// closing name must equal the opening one, prefix included, and attributes are kept. The input is
// not changed, so callers can keep the original for restoring.
QString semCodigosCsc(const QString& AXml) {
    static const QRegularExpression re(
        QStringLiteral("(<((?:[\\w.-]+:)?codigoCsc)(?:\\s[^>]*)?>)[^<]*(</\\2\\s*>)"));
    QString r = AXml;
    r.replace(re, QStringLiteral("\\1\\3"));
    return r;
}

} // namespace talvex::nfe

// --- request and answer ---

QString TAdmCSCNFCe::GerarXML() const {
    // The element order is fixed by the order of the appends. Free text is escaped here before it
    // is wrapped, because a raw ampersand or angle bracket would break the message.
    QString r = QStringLiteral("<admCscNFCe xmlns=\"") + QLatin1String(kNamespaceNFe) +
                QStringLiteral("\" versao=\"") + DFeEscaparTexto(Versao) + QStringLiteral("\">");
    namespace c = talvex::nfe::campos::admCscNFCe;
    namespace d = talvex::nfe::campos::dadosCsc;
    r += talvex::dfe::elementoXml(c::tpAmb.tagTexto(), tpAmb == TRUVeTipoAmbiente::taProducao
                                                           ? QStringLiteral("1")
                                                           : QStringLiteral("2"));
    r += talvex::dfe::elementoXml(c::indOp.tagTexto(), IndOperacaoToStr(indOP));
    r += talvex::dfe::elementoXml(c::raizCNPJ.tagTexto(), DFeEscaparTexto(raizCNPJ));
    // Only a revocation has to name a code; for the other operations idCsc and codigoCsc are
    // ignored even when filled. The identifier is padded with zeros to the field's maximum width:
    // with a width of 6, 1 is written as 000001.
    if (indOP == TDFeIndOperacao::ioRevogaCSC)
        r += QStringLiteral("<dadosCsc>") +
             talvex::dfe::elementoXml(d::idCsc.tagTexto(),
                                      QStringLiteral("%1").arg(idCsc, d::idCsc.max, 10, QLatin1Char('0'))) +
             talvex::dfe::elementoXml(d::codigoCsc.tagTexto(), DFeEscaparTexto(codigoCsc)) +
             QStringLiteral("</dadosCsc>");
    return r + QStringLiteral("</admCscNFCe>");
}

// The name has a resolution of one second, so two requests within the same second get the same
// name.
QString TAdmCSCNFCe::ObterNomeArquivo() const {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
           QStringLiteral("-ped-csc.xml");
}

bool TRetAdmCSCNFCe::LerXml() {
    QString erro;
    return talvex::dfe::lerMensagem(XmlRetorno, erro, [this](const TRUVeXmlNode* r) {
        namespace c = talvex::nfe::campos::retAdmCscNFCe;
        namespace dc = talvex::nfe::campos::dadosCsc;
        versao = talvex::dfe::atributo(r, "versao");
        // The environment and the operation change only when their text is recognised; otherwise
        // the fields keep the values they had before the reading.
        TRUVeTipoAmbiente amb = TRUVeTipoAmbiente::taProducao;
        if (TryStrToTipoAmbiente(talvex::dfe::texto(r, c::tpAmb), amb))
            tpAmb = amb;
        bool ok = false;
        const TDFeIndOperacao op = StrToIndOperacao(ok, talvex::dfe::texto(r, c::indOp));
        if (ok)
            indOP = op;
        cStat = talvex::dfe::inteiro(r, c::cStat);
        xMotivo = talvex::dfe::texto(r, c::xMotivo);
        // Starting from an empty list keeps a second reading from adding its codes to those of the
        // first.
        FdadosCsc = TRetdadosCscCollection();
        for (const TRUVeXmlNode* d : talvex::dfe::filhos(r, "dadosCsc")) {
            TRetdadosCscCollectionItem* item = FdadosCsc.New();
            item->idCsc = talvex::dfe::inteiro(d, dc::idCsc);
            item->codigoCsc = talvex::dfe::texto(d, dc::codigoCsc);
        }
        return true;
    });
}

// --- the operation ---

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TRUVeNFe* AOwner)
    : TNFeWebService(AOwner, {"TAdministrarCSCNFCe", TStatusRUVeNFe::stAdmCSCNFCe,
                              TLayOut::LayAdministrarCSCNFCe, "ped-csc", "csc"}) {
    // Creates the answer object, which retAdmCSCNFCe dereferences without a test. Within the
    // constructor the call resolves to this class's Clear.
    Clear();
}

// Replaces the answer object, so references obtained earlier through retAdmCSCNFCe become
// dangling. The input fields RaizCNPJ, indOP, idCsc and codigoCsc are not reset here.
void TAdministrarCSCNFCe::Clear() {
    TNFeWebService::Clear();
    FretAdmCSCNFCe = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::PrepararServico() {
    // The base runs first so that the header name set below is the one that remains.
    TNFeWebService::PrepararServico();
    // This request carries the SOAP header in every layout.
    HeaderElement = QStringLiteral("nfeCabecMsg");
}

void TAdministrarCSCNFCe::DefinirServicoEAction() {
    Servico = ObterNameSpaceWsdl() + QStringLiteral("CscNFCe");
    SoapAction = Servico + QStringLiteral("/admCscNFCe");
}

void TAdministrarCSCNFCe::DefinirDadosMsg() {
    TAdmCSCNFCe adm;
    adm.tpAmb = ConfiguracoesDaFamilia().WebServices().Ambiente;
    adm.raizCNPJ = RaizCNPJ;
    adm.indOP = indOP;
    adm.idCsc = idCsc;
    adm.codigoCsc = codigoCsc;
    adm.Versao = VersaoServico;
    DadosMsg = adm.GerarXML();
}

bool TAdministrarCSCNFCe::TratarResposta() {
    RetWS = talvex::dfe::conteudoDoElemento(RetornoWS, {QStringLiteral("admCscNFCeResult")});
    VerificarRetornoVazio();
    FretAdmCSCNFCe->XmlRetorno = RetWS;
    // The exception text may be shown or logged, so it quotes the answer with the codes blanked,
    // while XmlRetorno keeps them for the reader.
    if (!FretAdmCSCNFCe->LerXml())
        throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta do webservice:\r\n") +
                                talvex::nfe::semCodigosCsc(RetWS));
    Msg = FretAdmCSCNFCe->xMotivo;
    // Both ends count as success: 150 and 153 are accepted, 149 and 154 are not.
    return FretAdmCSCNFCe->cStat >= 150 && FretAdmCSCNFCe->cStat <= 153;
}

void TAdministrarCSCNFCe::VerificarRetornoVazio() {
    if (!RetWS.isEmpty())
        return;
    // The base names the whole answer in its message; the codes stay out of it.
    const QString retorno = RetornoWS;
    RetornoWS = talvex::nfe::semCodigosCsc(retorno);
    // The base may throw with RetornoWS in its message, so the real text is put back on both ways
    // out and the exception passes on unchanged.
    try {
        TNFeWebService::VerificarRetornoVazio();
    } catch (...) {
        RetornoWS = retorno;
        throw;
    }
    RetornoWS = retorno;
}

// The base saves whatever DadosMsg and EnvelopeSoap hold, so both are swapped for the duration of
// the call. They must be restored even when saving fails, or a later use of these members would
// carry an empty code.
void TAdministrarCSCNFCe::SalvarEnvio() {
    const QString dados = DadosMsg, envelope = EnvelopeSoap;
    DadosMsg = talvex::nfe::semCodigosCsc(dados);
    EnvelopeSoap = talvex::nfe::semCodigosCsc(envelope);
    try {
        TNFeWebService::SalvarEnvio();
    } catch (...) {
        DadosMsg = dados;
        EnvelopeSoap = envelope;
        throw;
    }
    DadosMsg = dados;
    EnvelopeSoap = envelope;
}

// Works like SalvarEnvio, on the extracted result and on the whole answer, since the codes can
// stand in either.
void TAdministrarCSCNFCe::SalvarResposta() {
    const QString ret = RetWS, retorno = RetornoWS;
    RetWS = talvex::nfe::semCodigosCsc(ret);
    RetornoWS = talvex::nfe::semCodigosCsc(retorno);
    try {
        TNFeWebService::SalvarResposta();
    } catch (...) {
        RetWS = ret;
        RetornoWS = retorno;
        throw;
    }
    RetWS = ret;
    RetornoWS = retorno;
}

// Only version, environment, status and reason are logged; the list of codes must stay out of this
// text.
QString TAdministrarCSCNFCe::GerarMsgLog() {
    const TRetAdmCSCNFCe& r = *FretAdmCSCNFCe;
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nStatus Código: %3 \r\nStatus Descrição: %4 \r\n")
        .arg(r.versao, r.tpAmb == TRUVeTipoAmbiente::taProducao ? QStringLiteral("1") : QStringLiteral("2"),
             QString::number(r.cStat), r.xMotivo);
}

QString TAdministrarCSCNFCe::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.");
}
