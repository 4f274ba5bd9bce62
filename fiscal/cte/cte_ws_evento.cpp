/*
 * Sends the one event chosen by Indice and writes the authority's answer back into the caller's
 * request. The steps feed each other: DefinirURL checks Indice and fixes the environment and
 * layout, DefinirServicoEAction sets the service name that the envelope uses as its namespace, and
 * DefinirDadosMsg signs the event into DadosMsg. TratarResposta reuses that same signed text to
 * build procEventoCTe, so DadosMsg must stay unchanged between sending and reading the answer.
 */
#include "fiscal/cte/cte_ws_evento.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/ret_evento_cte.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/resposta_soap.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QRegularExpression>

using namespace RUVeCTeConversao;
using talvex::dfe::onlyDigits;

namespace {

// Chooses between the two event layouts in DefinirURL. A type not listed here goes out under
// LayCTeEventoAN, so a new type meant for LayCTeEvento has to be added to this switch.
bool eventoDaAutorizadora(TRUVeTipoEvento t) {
    using E = TRUVeTipoEvento;
    switch (t) {
    case E::teCCe:
    case E::teCancelamento:
    case E::teMultiModal:
    case E::tePrestDesacordo:
    case E::teGTV:
    case E::teComprEntrega:
    case E::teCancComprEntrega:
    case E::teCancPrestDesacordo:
    case E::teInsucessoEntregaCTe:
    case E::teCancInsucessoEntregaCTe:
        return true;
    default:
        return false;
    }
}

// Applied twice to one answer: first to the status of the answer as a whole, then to the status of
// the event inside it.
bool registrado(int cStat) {
    return cStat == 134 || cStat == 135 || cStat == 136;
}

} // namespace

// The request is held by reference and changed in place (idLote, tpAmb, Id and the answer data),
// so it must outlive this object.
TCTeEnvEvento::TCTeEnvEvento(TRUVeCTe* AOwner, RUVeEventoCTe::TEventoCTe& AEvento)
    : ServicoDeEvento(AOwner, Identidade{"TCTeEnvEvento", TStatusRUVeCTe::stCTeEvento,
                                         TLayOutCTe::LayCTeEvento, "ped-eve", "eve"}),
      FEvento(AEvento) {}

TCTeEnvEvento::~TCTeEnvEvento() = default;

void TCTeEnvEvento::DefinirURL() {
    AplicarRegraCabecalho();
    // Cleared before the checks, so a call that throws below doesn't leave the previous call's
    // address and version behind.
    VersaoServico.clear();
    URL.clear();
    // The range of Indice is checked only here. DefinirDadosMsg and TratarResposta index the list
    // with it directly, so they depend on this step having run.
    if (Indice < 0 || Indice >= FEvento.Evento.Count())
        throw ERUVeCTeException(talvex::dfe::evento::semEventosNoLote());
    const RUVeEventoCTe::TInfEvento& ev = FEvento.Evento[Indice]->InfEvento;
    // The environment comes from the event, not from the configuration.
    FTpAmb = ev.tpAmb;
    const QString chave = onlyDigits(ev.chCTe);
    bool ok = false;
    // The model sits after the state (2 digits), year and month (4) and CNPJ (14), hence offset
    // 20. A key with "57" there gives the CT-e model; an unrecognised pair falls back to the
    // configured model.
    TModeloCTe modelo = StrToModeloCTe(ok, chave.mid(20, 2));
    if (!ok)
        modelo = ConfiguracoesDaFamilia().Geral().ModeloDF();
    // The state comes from the key as well, not from the configuration: a key starting with 35
    // gives SP. The two contingency forms below replace it with their own section.
    QString secao = RUVeDFeConversao::CodigoParaUF(chave.left(2).toInt());
    if (ConfiguracoesDaFamilia().Geral().FormaEmissao == TRUVeTipoEmissao::teSVCRS)
        secao = QStringLiteral("SVC-RS");
    else if (ConfiguracoesDaFamilia().Geral().FormaEmissao == TRUVeTipoEmissao::teSVCSP)
        secao = QStringLiteral("SVC-SP");
    FPLayout = eventoDaAutorizadora(ev.tpEvento) ? TLayOutCTe::LayCTeEvento : TLayOutCTe::LayCTeEventoAN;
    LerEndereco(modelo, secao, VersaoCTeToDbl(VersaoDF()));
}

// Servico is more than part of the action: DefinirEnvelopeSoap writes it as the namespace of
// cteDadosMsg. Only the service name changes with version 4.00; the action suffix is the same for
// both.
void TCTeEnvEvento::DefinirServicoEAction() {
    Servico = ObterNameSpaceWsdl() + (VersaoDF() == TVersaoCTe::ve400 ? QStringLiteral("CTeRecepcaoEventoV4")
                                                                      : QStringLiteral("CteRecepcaoEvento"));
    SoapAction = Servico + QStringLiteral("/cteRecepcaoEvento");
}

void TCTeEnvEvento::DefinirDadosMsg() {
    RUVeEventoCTe::TInfEventoCollectionItem& item = *FEvento.Evento[Indice];
    // Puts the environment chosen in DefinirURL into the event before signing, so the signed text
    // and the address agree. A change after the signature would invalidate it.
    item.InfEvento.tpAmb = FTpAmb;
    // Written, signed over infEvento and held to the event schema by the component.
    try {
        DadosMsg = Dono()->AssinarEvento(item);
    } catch (const ERUVeCTeException&) {
        // Handlers are tried in order, so this one must stay first: the CT-e exception passes
        // unchanged, while other library errors are reworded below as signing failures.
        throw;
    } catch (const ERUVeException& e) {
        GerarException(QStringLiteral("Falha ao assinar o Envio de Evento \r\n") + e.Message());
    }
    // XML allows a declaration only at the very start of a document. DadosMsg is later placed
    // inside the envelope and inside procEventoCTe, which both open with their own.
    DadosMsg.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    static const QRegularExpression id(QStringLiteral("<infEvento[^>]*\\bId=\"([^\"]*)\""));
    // The Id is read back from the signed text, so the event carries exactly what was signed.
    // TratarResposta names the file after its digits; if nothing matches, the Id becomes empty.
    item.InfEvento.Id = id.match(DadosMsg).captured(1);
}

// Builds the envelope as text so that the signed event goes in as it stands, without being parsed
// and written again. State code 51 gets the prefix "soap" instead of "soap12"; both prefixes are
// bound to the same SOAP 1.2 namespace.
void TCTeEnvEvento::DefinirEnvelopeSoap() {
    const QString p = ConfiguracoesDaFamilia().WebServices().UFCodigo() == 51 ? QStringLiteral("soap")
                                                                              : QStringLiteral("soap12");
    EnvelopeSoap = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + p +
                   QStringLiteral(":Envelope xmlns:xsi=\"" TALVEX_XMLNS_XSI "\" "
                                  "xmlns:xsd=\"" TALVEX_XMLNS_XSD "\" xmlns:") +
                   p + QStringLiteral("=\"" TALVEX_XMLNS_SOAP12 "\"><") + p +
                   QStringLiteral(":Body><cteDadosMsg xmlns=\"") + Servico + QStringLiteral("\">") +
                   DadosMsg + QStringLiteral("</cteDadosMsg></") + p + QStringLiteral(":Body></") + p +
                   QStringLiteral(":Envelope>");
}

bool TCTeEnvEvento::TratarResposta() {
    FEvento.idLote = idLote;
    RetWS = talvex::dfe::conteudoDoElemento(RetornoWS, {QStringLiteral("cteRecepcaoEventoResult")});
    VerificarRetornoVazio();
    // Each answer gets a fresh object, so events of an earlier answer can't be matched by the loop
    // below.
    FEventoRetorno = std::make_unique<RUVeEventoCTe::TRetEventoCTe>();
    FEventoRetorno->XmlRetorno = RetWS;
    if (!FEventoRetorno->LerXml())
        throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta do webservice:\r\n") + RetWS);
    lerCabecalho();
    Msg = FxMotivo;
    // A refusal of the whole answer ends here, with Msg holding the reason and the event's
    // RetInfEvento untouched.
    if (!registrado(FcStat))
        return false;

    RUVeEventoCTe::TInfEventoCollectionItem& item = *FEvento.Evento[Indice];
    const RUVeEventoCTe::TInfEvento& enviado = item.InfEvento;
    // The answer of this event: its key, type and sequence (an answer of another event changes nothing).
    for (int j = 0; j < FEventoRetorno->retEvento.Count(); ++j) {
        RUVeEventoCTe::TRetInfEvento& r = FEventoRetorno->retEvento[j]->RetInfEvento;
        // All three must agree. If sequence 2 was sent and the answer brings sequence 1 of the
        // same key and type, that entry is skipped.
        if (r.chCTe != enviado.chCTe || r.tpEvento != enviado.tpEvento || r.nSeqEvento != enviado.nSeqEvento)
            continue;
        RUVeEventoCTe::TRetInfEvento& destino = item.RetInfEvento;
        // The answer is copied into the event whatever its own status, so a refusal reaches the
        // caller too. The processed XML is built only for a registered one.
        destino.registrar(r);
        destino.chCTe = r.chCTe;
        if (registrado(r.cStat)) {
            // Both parts as they were signed, the answer's with the namespaces it had in scope.
            const QStringList retorno =
                talvex::dfe::elementosSerializados(RetWS, QStringLiteral("retEventoCTe"));
            const QString versao = Dono()->LerVersaoDeParams(TLayOutCTe::LayCTeEvento);
            const QString proc =
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoCTe versao=\"") +
                versao + QStringLiteral("\" xmlns=\"") + Dono()->GetNameSpaceURI() + QStringLiteral("\">") +
                DadosMsg + retorno.value(0) + QStringLiteral("</procEventoCTe>");
            TArquivosConfCTe& a = ConfiguracoesDaFamilia().Arquivos();
            // SalvarEvento governs only the file. The processed XML is kept in memory on both the
            // answer and the event either way, but NomeArquivo is set only when a file was
            // written.
            if (a.SalvarEvento) {
                const QString pasta =
                    QDir(a.GetPathEvento(item.InfEvento.tpEvento, onlyDigits(item.InfEvento.CNPJ),
                                         item.InfEvento.detEvento.IE, QDateTime::currentDateTime()))
                        .absolutePath();
                const QString nome = onlyDigits(item.InfEvento.Id) + QStringLiteral("-procEventoCTe.xml");
                Dono()->Gravar(nome, proc.toUtf8(), pasta);
                r.NomeArquivo = destino.NomeArquivo = pasta + QLatin1Char('/') + nome;
            }
            r.XML = destino.XML = proc;
        }
        // True means that the answer to this event was found; whether the event was accepted is
        // told by the cStat in its RetInfEvento.
        return true;
    }
    // A registration that names another event is none of this one: the operator is told, not shown success.
    Msg = QStringLiteral("A resposta da SEFAZ não traz o evento enviado (%1 sequência %2 do CT-e %3): %4")
              .arg(RUVeDFeConversao::TpEventoToStr(enviado.tpEvento))
              .arg(enviado.nSeqEvento)
              .arg(enviado.chCTe, FxMotivo);
    return false;
}

// Needs the answer object that TratarResposta creates. The registration date comes from the first
// returned event, and a null pointer stands for an answer without events.
QString TCTeEnvEvento::GerarMsgLog() {
    const RUVeEventoCTe::TRetEventoCTe& r = *FEventoRetorno;
    return talvex::dfe::evento::msgLogEnvioEvento(
        r.versao, FTpAmb, r.verAplic, FcStat, FxMotivo,
        r.retEvento.Count() > 0 ? &r.retEvento[0]->RetInfEvento.dhRegEvento : nullptr);
}
