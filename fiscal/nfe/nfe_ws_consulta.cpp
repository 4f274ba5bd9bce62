/*
 * Asks the authority for the situation of a document by its key and applies the answer to the
 * document held in memory. The request takes its address from the state digits and model of the
 * key. TratarResposta reads the answer into a temporary TRetConsSitNFe, checks that it belongs to
 * the environment and key asked for, and then copies protocol, cancellation and events into the
 * operation. If the status counts as processed or cancelled, the matching document is updated and,
 * as the settings allow, saved with its events. The checks must stay ahead of the copying, because
 * their messages promise that nothing was recorded. The talvex::nfe helpers in the middle hold the
 * rules for comparing, assembling and saving.
 */
#include "fiscal/nfe/nfe_ws_consulta.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/nfe/campos_cons_sit.h"
#include "fiscal/nfe/campos_prot.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/ret_evento_nfe.h"
#include "platform/base/private_file.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <libxml/tree.h>

using namespace RUVeNFeConversao;

namespace {

// QChar::isDigit also accepts digits of other scripts, so the limit of 128 keeps just 0 to 9:
// "35-24 a" gives "3524". Text without digits gives an empty string, which conferirChaveDaResposta
// treats as a missing key.
QString consultaDigitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

// An absent or unknown code reads as production. An answer without tpAmb therefore passes the
// environment check of a production query and is refused in a homologation one.
TRUVeTipoAmbiente consultaAmbiente(const QString& s) {
    bool ok = false;
    const TRUVeTipoAmbiente a = RUVeDFeConversao::StrToTpAmb(ok, s);
    return ok ? a : TRUVeTipoAmbiente::taProducao;
}

} // namespace

// --- request ---

QString TConsSitNFe::GerarXML() const {
    namespace c = talvex::nfe::campos::consSitNFe;
    // The key is cut down to its digits here, so a key typed with spaces or dots still gives a
    // valid chNFe element.
    return QStringLiteral("<consSitNFe xmlns=\"") + QLatin1String(kNamespaceNFe) +
           QStringLiteral("\" versao=\"") + Versao + QStringLiteral("\">") +
           talvex::dfe::elementoXml(c::tpAmb.tagTexto(), RUVeDFeConversao::TpAmbToStr(tpAmb)) +
           talvex::dfe::elementoXml(c::xServ.tagTexto(), QStringLiteral("CONSULTAR")) +
           talvex::dfe::elementoXml(c::chNFe.tagTexto(), consultaDigitos(chNFe)) +
           QStringLiteral("</consSitNFe>");
}

// Uses the same digits as the request, so the name holds no separator or path character whatever
// chNFe contains.
QString TConsSitNFe::ObterNomeArquivo() const {
    return consultaDigitos(chNFe) + QStringLiteral("-ped-sit.xml");
}

// --- events of an answer ---

TRetEventoNFeCollectionItem::TRetEventoNFeCollectionItem()
    : FRetEventoNFe(std::make_unique<RUVeEventoNFe::TRetEventoNFe>()) {}
// Defaulted here, where TRetEventoNFe is a complete type, as unique_ptr needs in order to delete
// it.
TRetEventoNFeCollectionItem::~TRetEventoNFeCollectionItem() = default;

// The collection keeps ownership. Each item is allocated on its own, so the returned pointer stays
// valid while further items are added and dies with the collection.
TRetEventoNFeCollectionItem* TRetEventoNFeCollection::New() {
    FItems.push_back(std::make_unique<TRetEventoNFeCollectionItem>());
    return FItems.back().get();
}

// --- situation answer ---

TRetConsSitNFe::TRetConsSitNFe(const QString& AVersao)
    : FprotNFe(AVersao, QStringLiteral("xmlns=\"%1\"").arg(QLatin1String(kNamespaceNFe)),
               QStringLiteral("NFe"), QStringLiteral("nfeProc")),
      FprocEventoNFe(std::make_unique<TRetEventoNFeCollection>()) {}

// Returns false with the reason in FErro for an empty text, a missing root, an unreadable event or
// any standard exception from the parsing. Fields read before the failure keep their new values,
// so the result is usable only after true. The error and the events are reset at the start, the
// protocol is not; TratarResposta reads each answer into a new object.
bool TRetConsSitNFe::LerXml() {
    using namespace talvex::dfe;
    FErro.clear();
    FprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
    if (XmlRetorno.trimmed().isEmpty()) {
        FErro = QStringLiteral("Resposta vazia");
        return false;
    }
    try {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(XmlRetorno);
        const TRUVeXmlNode* r = doc.Root();
        if (!r) {
            FErro = QStringLiteral("Resposta sem elemento raiz");
            return false;
        }
        namespace rc = talvex::nfe::campos::retConsSitNFe;
        versao = atributo(r, "versao");
        verAplic = texto(r, rc::verAplic);
        tpAmb = consultaAmbiente(texto(r, rc::tpAmb));
        cUF = inteiro(r, rc::cUF);
        nRec = texto(r, rc::nRec);
        cStat = inteiro(r, rc::cStat);
        xMotivo = texto(r, rc::xMotivo);
        dhRecbto = instante(r, rc::dhRecbto);
        chNfe = texto(r, rc::chNFe);

        // A document cancelled by event (135) still carries its authorisation protocol.
        static const QList<int> comProtocolo = {100, 101, 104, 110, 135, 150, 151, 155, 205, 301, 302, 303};
        // For a status outside the list, such as 217, a protNFe in the answer is not looked at:
        // XMLprotNFe and chDFe stay as they were, and TratarResposta skips the checks of the
        // protocol when chDFe is empty.
        if (comProtocolo.contains(cStat)) {
            if (const TRUVeXmlNode* prot = filhoQualquerNs(r, QStringLiteral("protNFe"))) {
                // The element is kept as text besides being read into fields: atualizarDocumento
                // takes a non-empty text as the sign that there is a protocol to apply, and joins
                // that text to the document.
                XMLprotNFe = talvex::nfe::serializarElemento(prot);
                if (const TRUVeXmlNode* inf = filhoQualquerNs(prot, QStringLiteral("infProt"))) {
                    FprotNFe.Id = atributo(inf, "Id");
                    namespace c = talvex::nfe::campos::infProt;
                    FprotNFe.tpAmb = consultaAmbiente(texto(inf, c::tpAmb));
                    FprotNFe.verAplic = texto(inf, c::verAplic);
                    FprotNFe.chDFe = texto(inf, c::chNFe);
                    FprotNFe.dhRecbto = instante(inf, c::dhRecbto);
                    FprotNFe.nProt = texto(inf, c::nProt);
                    FprotNFe.digVal = texto(inf, c::digVal);
                    FprotNFe.cStat = inteiro(inf, c::cStat);
                    FprotNFe.xMotivo = texto(inf, c::xMotivo);
                    FprotNFe.cMsg = inteiro(inf, c::cMsg);
                    FprotNFe.xMsg = texto(inf, c::xMsg);
                }
            }
        }

        // Zero stands for no cancellation read. It changes only when one of the three statuses
        // below comes with a retCancNFe that has an infCanc; a 135 carries its cancellation among
        // the events instead.
        FretCancNFe.cStat = 0;
        if (cStat == 101 || cStat == 151 || cStat == 155) {
            const TRUVeXmlNode* canc = filhoQualquerNs(r, QStringLiteral("retCancNFe"));
            if (const TRUVeXmlNode* inf = canc ? filhoQualquerNs(canc, QStringLiteral("infCanc")) : nullptr) {
                namespace ic = talvex::nfe::campos::infCanc;
                FretCancNFe.versao = atributo(canc, "versao");
                FretCancNFe.tpAmb = consultaAmbiente(texto(inf, ic::tpAmb));
                FretCancNFe.verAplic = texto(inf, ic::verAplic);
                FretCancNFe.cStat = inteiro(inf, ic::cStat);
                FretCancNFe.xMotivo = texto(inf, ic::xMotivo);
                FretCancNFe.cUF = inteiro(inf, ic::cUF);
                FretCancNFe.chNFE = texto(inf, ic::chNFe);
                FretCancNFe.dhRecbto = instante(inf, ic::dhRecbto);
                FretCancNFe.nProt = texto(inf, ic::nProt);
            }
        }

        // One unreadable event fails the whole answer instead of being dropped, since it could be
        // the very event that cancels the document.
        for (const TRUVeXmlNode* ev : filhosQualquerNs(r, QStringLiteral("procEventoNFe"))) {
            RUVeEventoNFe::TRetEventoNFe& e = FprocEventoNFe->New()->RetEventoNFe();
            e.XmlRetorno = talvex::nfe::serializarElemento(ev);
            e.XML = e.XmlRetorno;
            if (!e.LerXml()) {
                FErro = QStringLiteral("Evento da resposta ilegível: ") + e.Erro();
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        FErro = QString::fromUtf8(e.what());
        return false;
    }
}

// --- shared by the authorisation, the polling and the query ---

namespace talvex::nfe {

// The node written alone: a copy in a document of its own, the namespaces it uses declared on it.
QString serializarElemento(const TRUVeXmlNode* no) {
    // The copy becomes the root before the namespaces are reconciled, so that missing declarations
    // have an element to go on. A protNFe that inherits its xmlns from the answer's root would
    // otherwise lose it when read alone. The dump uses no formatting, which adds no white space to
    // the content.
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr copia = xmlDocCopyNode(no->xmlNode(), doc, 1);
    xmlDocSetRootElement(doc, copia);
    xmlReconciliateNs(doc, copia);
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, copia, 0, 0);
    const QString r =
        QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    // The text has already been copied into r, so the buffer can go. The document owns the copied
    // node and frees it too; the node passed in belongs to its own document and is untouched.
    xmlBufferFree(buf);
    xmlFreeDoc(doc);
    return r;
}

// Compares only when validation is on and both digests are present; an unsigned document or a
// protocol without digVal passes. A difference throws, so it has to be called before the document
// is changed.
void conferirDigest(TRUVeNFe& ANFe, NotaFiscal& ANota, const QString& ADigVal) {
    if (!ANFe.Configuracoes().Geral().ValidarDigest || ADigVal.isEmpty())
        return;
    const QString doc = ANota.NFe().signature().DigestValue;
    if (!doc.isEmpty() && doc != ADigVal)
        throw ERUVeNFeException(QStringLiteral("DigestValue do documento ") + ANota.NumID() +
                                QStringLiteral(" não confere."));
}

// Throws when the two differ. Callers must run it before storing anything of the answer, as the
// message tells the user that nothing was recorded.
void conferirAmbienteDaResposta(TRUVeTipoAmbiente APedido, TRUVeTipoAmbiente AResposta) {
    if (APedido == AResposta)
        return;
    const auto nome = [](TRUVeTipoAmbiente a) {
        return a == TRUVeTipoAmbiente::taProducao ? QStringLiteral("Produção")
                                                  : QStringLiteral("Homologação");
    };
    throw ERUVeNFeException(
        QStringLiteral("A resposta da SEFAZ é do ambiente de %1, mas o pedido foi feito em "
                       "%2. Nada foi gravado: confira o endereço do serviço e o ambiente nas "
                       "configurações e consulte a nota pela chave.")
            .arg(nome(AResposta), nome(APedido)));
}

// Both keys are compared by their digits, so punctuation does not matter. An empty answer key
// passes when AObrigatoria is false and throws the first message when it is true; a key that is
// present but different throws the second in either case.
void conferirChaveDaResposta(const QString& APedida, const QString& AResposta, bool AObrigatoria) {
    const QString resposta = consultaDigitos(AResposta);
    if ((resposta.isEmpty() && !AObrigatoria) ||
        (!resposta.isEmpty() && resposta == consultaDigitos(APedida)))
        return;
    if (resposta.isEmpty())
        throw ERUVeNFeException(
            QStringLiteral("A resposta da SEFAZ traz um protocolo sem a chave da NF-e %1. Nada "
                           "foi gravado: consulte a nota pela chave antes de emitir de novo.")
                .arg(consultaDigitos(APedida)));
    throw ERUVeNFeException(
        QStringLiteral("A resposta da SEFAZ é da chave %1, e não da chave pedida %2. Nada foi "
                       "gravado: consulte a nota pela chave antes de emitir de novo.")
            .arg(resposta, consultaDigitos(APedida)));
}

// Writes XMLOriginal, so the processed XML must already be in the document when this is called.
// With SalvarApenasNFeProcessadas on, a document that is neither processed nor denied is left
// unsaved.
void salvarProcessado(TRUVeNFe& ANFe, NotaFiscal& ANota) {
    TConfiguracoesNFe& c = ANFe.Configuracoes();
    // A denied document is kept as the authority answered it, like an authorised one.
    const bool comProtocolo = ANota.Processada() || TRUVeNFe::CstatDenegada(ANota.cStat());
    if (!c.Arquivos().Salvar || (c.Arquivos().SalvarApenasNFeProcessadas && !comProtocolo))
        return;
    QString escrito;
    // A document that came from a file still on disk has that file rewritten in place, wherever it
    // lies, so the user's own copy gets the protocol as well.
    if (!ANota.NomeArq().isEmpty() && QFileInfo::exists(ANota.NomeArq())) {
        if (!WritePrivateFile(ANota.NomeArq(), ANota.XMLOriginal().toUtf8()))
            throw ERUVeNFeException(QStringLiteral("Erro ao salvar. ") + ANota.NomeArq());
        escrito = QFileInfo(ANota.NomeArq()).absoluteFilePath();
    }
    // The standard path is written too unless it is the file just rewritten. Absolute paths are
    // compared, so "nfe/a.xml" and its full path count as one file. When nothing was rewritten,
    // escrito is empty and GravarXML runs.
    const QString padrao = ANota.CalcularNomeArquivoCompleto();
    if (escrito.isEmpty() || QFileInfo(padrao).absoluteFilePath() != escrito)
        ANota.GravarXML();
}

// Joins the signed XML and the protocol first and saves afterwards, because salvarProcessado
// writes whatever XML the document holds at that moment.
void processarDocumento(TRUVeNFe& ANFe, const TDFeWebService& AServico, NotaFiscal& ANota,
                        const QString& AXMLProt, const QString& AVersao) {
    // The declaration before the NFe element is dropped by the builder.
    talvex::dfe::montarProcessado<TProcNFe, ERUVeNFeException>(
        &TProcNFe::XML_NFe, AServico, ANota, ANota.XMLAssinado(), AXMLProt, AVersao,
        QStringLiteral("Não foi possível montar o documento processado da NF-e "));
    salvarProcessado(ANFe, ANota);
}

} // namespace talvex::nfe

// --- query by key ---

TNFeConsulta::TNFeConsulta(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : ServicoDeConsulta(AOwner, {"TNFeConsulta", TStatusRUVeNFe::stNFeConsulta, TLayOut::LayNfeConsulta}),
      FNotasFiscais(ANotasFiscais) {
    // Creates the protocol and event objects, which other methods dereference without a test.
    // Called from a constructor, it runs this class's Clear even if a derived class overrides it.
    Clear();
}

TNFeConsulta::~TNFeConsulta() = default;

// The protocol and the events are replaced by new objects, not emptied, so references taken from
// an earlier answer are invalid after this call.
void TNFeConsulta::Clear() {
    ServicoDeConsulta::Clear();
    FprotNFe = std::make_unique<TProcNFe>();
    FretCancNFe = TRetCancNFe();
    FprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
}

void TNFeConsulta::SetNFeChave(const QString& AValue) {
    definirChave<ERUVeNFeException>(AValue, consultaDigitos, RUVeDFeUtil::ValidarChave);
}

// The names are emptied first so that nothing of an earlier query survives: DefinirServicoEAction
// fills the 4.00 service and action only where they are still empty.
void TNFeConsulta::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    // The first two digits of the key are the code of the issuing state: a key starting with 35 is
    // looked up under state 35, whatever state is configured.
    FcUF = FChave.left(2).toInt();
    // The first loaded document decides the environment, and the configuration does when none is
    // loaded. TratarResposta later compares the answer with this same value.
    FTpAmb = FNotasFiscais.Count() == 0 ? ConfiguracoesDaFamilia().WebServices().Ambiente
                                        : FNotasFiscais[0]->NFe().Ide.tpAmb;
    // The model of the key decides the table section (NF-e or NFC-e) for the duration of the lookup.
    TGeralConfNFe& g = ConfiguracoesDaFamilia().Geral();
    // The model lives in the shared configuration, so the old value is put back on both ways out.
    // If an exception from the lookup skipped that, later operations would run with the model of
    // this key.
    const TDFeModeloDF antes = g.ModeloDF();
    g.SetModeloDF(ModeloDaChave(FChave));
    try {
        LerEndereco(RUVeDFeConversao::CodigoParaUF(FcUF), true);
    } catch (...) {
        g.SetModeloDF(antes);
        throw;
    }
    g.SetModeloDF(antes);
}

void TNFeConsulta::DefinirServicoEAction() {
    const QString ns = ObterNameSpaceWsdl();
    const TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    if (VersaoDF() >= TDFeVersaoDF::ve400) {
        // Names already set by this point are kept; otherwise the action is the service name
        // followed by "/nfeConsultaNF".
        if (Servico.isEmpty())
            Servico = ns + QStringLiteral("NFeConsultaProtocolo4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeConsultaNF");
    } else if (c.WebServices().UFCodigo() == 29 && c.Geral().ModeloDF() == TDFeModeloDF::moNFe &&
               VersaoDF() == TDFeVersaoDF::ve310 && c.Geral().FormaEmissao == TRUVeTipoEmissao::teNormal) {
        // State code 29 answers at the name without the 2 only when model NF-e, version 3.10 and
        // normal emission all hold; any other case below 4.00 takes NfeConsulta2. In both branches
        // the action equals the service, and values set earlier are overwritten.
        Servico = ns + QStringLiteral("NfeConsulta");
        SoapAction = Servico;
    } else {
        Servico = ns + QStringLiteral("NfeConsulta2");
        SoapAction = Servico;
    }
}

// The method name does not follow the version: a 4.00 query is passed to the integrator under this
// name too.
void TNFeConsulta::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeConsulta2Soap12"));
}

namespace {

// The events of an answer as text: from the first procEventoNFe up to the end of the answer's own
// content, and the version written on the first of them.
void consultaTextoEventos(const QString& ret, QString& eventos, QString& versao) {
    // The prefix is optional, so "<ns2:procEventoNFe" is found as well. The space or ">" required
    // after the name keeps a longer element name from matching.
    static const QRegularExpression abre(QStringLiteral("<(?:[\\w.-]+:)?procEventoNFe[\\s>]"));
    static const QRegularExpression fecha(QStringLiteral("</(?:[\\w.-]+:)?retConsSitNFe\\s*>"));
    const auto a = abre.match(ret);
    eventos.clear();
    versao.clear();
    if (!a.hasMatch())
        return;
    // The closing tag is searched from the first event onwards. Without one, the text runs to the
    // end of the answer. When there is no event at all, both results stay empty, which the callers
    // take as nothing to save.
    const auto f = fecha.match(ret, a.capturedStart());
    eventos = ret.mid(a.capturedStart(), (f.hasMatch() ? f.capturedStart() : ret.size()) - a.capturedStart());
    static const QRegularExpression v(QStringLiteral("versao\\s*=\\s*[\"']([^\"']*)[\"']"));
    versao = v.match(eventos).captured(1);
}

} // namespace

// Returns true only for a status that counts as processed or cancelled. After false the fields
// still hold what the authority said, but no document or file has been touched.
bool TNFeConsulta::TratarResposta() {
    LerRetWS({QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"),
              QStringLiteral("nfeResultMsg")});
    TRetConsSitNFe ret(VersaoServico);
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        RespostaIlegivel();
    talvex::nfe::conferirAmbienteDaResposta(FTpAmb, ret.tpAmb);
    talvex::nfe::conferirChaveDaResposta(FChave, ret.chNfe);
    // Without a key in the protocol there is nothing to compare, and its environment would be a
    // mere initial value, so both checks are skipped.
    if (!ret.protNFe().chDFe.isEmpty()) {
        talvex::nfe::conferirAmbienteDaResposta(FTpAmb, ret.protNFe().tpAmb);
        talvex::nfe::conferirChaveDaResposta(FChave, ret.protNFe().chDFe);
    }

    lerCabecalhoDaConsulta(ret);
    Msg = FXMotivo;
    // The flag gathers evidence of cancellation from two places, retCancNFe here and the events
    // below, and must be complete before lerProtocoloDaConsulta receives it.
    bool pelaCancelamento = lerCancelamentoDaConsulta(ret.retCancNFe());
    if (pelaCancelamento)
        FretCancNFe = ret.retCancNFe();

    // ret is local and ends with this method, so its protocol is copied field by field into the
    // operation's own object, which the later steps and the log read.
    const TProcDFe& p = ret.protNFe();
    TProcNFe& prot = *FprotNFe;
    prot.PathNFe = p.PathDFe;
    prot.PathRetConsReciNFe = p.PathRetConsReciDFe;
    prot.PathRetConsSitNFe = p.PathRetConsSitDFe;
    talvex::dfe::copiarProtocolo(prot, &TProcNFe::chNFe, p, p.tpAmb, p.verAplic);
    prot.cMsg = p.cMsg;
    prot.xMsg = p.xMsg;
    prot.Versao = Fversao;

    // After the swap ret holds the previous collection and destroys it on return, so from here on
    // the events must be read from FprocEventoNFe.
    if (ret.procEventoNFe().Count() > 0) {
        // The answer's readers become this operation's.
        std::swap(FprocEventoNFe, ret.procEventoNFeOwner());
        // An answer may hold several events, each with several results. One cancellation among
        // them is enough, and a later event of another type does not undo it.
        for (int i = 0; i < FprocEventoNFe->Count(); ++i) {
            const RUVeEventoNFe::TRetEventoNFe& e = FprocEventoNFe->Items(i)->RetEventoNFe();
            for (int j = 0; j < e.retEvento.Count(); ++j) {
                const RUVeEventoNFe::TRetInfEvento& r = e.retEvento.Items(j)->RetInfEvento;
                if (lerEventoDaConsulta(r, {TRUVeTipoEvento::teCancelamento, TRUVeTipoEvento::teCancSubst},
                                        Msg))
                    pelaCancelamento = true;
            }
        }
    }

    // A rejection may name a protocol (of an earlier or another document): it is not this one's.
    if (!TRUVeNFe::CstatComProtocolo(prot.cStat))
        prot.nProt.clear();
    // Comes after the number has been cleared, so that a number quoted by a rejection is not
    // handed on as this document's protocol.
    lerProtocoloDaConsulta(pelaCancelamento, prot, Msg);

    const bool resultado = TRUVeNFe::CstatProcessado(FcStat) || TRUVeNFe::CstatCancelada(FcStat);
    if (!resultado)
        return false;

    QString eventos, versaoEventos;
    consultaTextoEventos(RetWS, eventos, versaoEventos);
    // With documents loaded, only the first whose key matches is updated, and if none matches
    // nothing is saved, events included. The events are saved by themselves only when no document
    // is loaded.
    if (FNotasFiscais.Count() > 0) {
        for (int i = 0; i < FNotasFiscais.Count(); ++i) {
            NotaFiscal& nota = *FNotasFiscais[i];
            if (nota.NumID() != FChave)
                continue;
            atualizarDocumento(nota, ret, TRUVeNFe::CstatCancelada(FcStat));
            break;
        }
    } else if (ExtrairEventos && ConfiguracoesDaFamilia().Arquivos().SalvarEvento && !eventos.isEmpty()) {
        salvarEventos(eventos, versaoEventos);
    }
    return resultado;
}

void TNFeConsulta::atualizarDocumento(NotaFiscal& nota, TRetConsSitNFe& ret, bool cancelada) {
    TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    const bool atualizarCancelado = c.Geral().AtualizarXMLCancelado;
    // The protocol text asks for an update, and a cancelled answer withdraws it when
    // AtualizarXMLCancelado is off. The test after that restores it if the protocol's own status
    // is a processed one: for an answer 101 carrying protocol 100, the value goes true, false,
    // true, and the XML is rebuilt with the authorisation protocol.
    bool atualizar = !ret.XMLprotNFe.isEmpty();
    if (cancelada && !atualizarCancelado)
        atualizar = false;
    if (!atualizar && TRUVeNFe::CstatProcessado(FprotNFe->cStat))
        atualizar = true;

    // Placed before the first write to the document, so a digest that differs leaves it as it was.
    talvex::nfe::conferirDigest(*Dono(), nota, FprotNFe->digVal);

    TProcNFe& proc = nota.NFe().procNFe();
    // Set even when nothing else is updated, so a cancelled document shows its new status in
    // memory although its XML and files stay unchanged.
    proc.cStat = FcStat;
    if (atualizar) {
        // Here the document takes the answer's own status, date and protocol number in place of
        // those of the authorisation, keeps the digest of the protocol, and has its XML generated
        // again from the model.
        if (cancelada && atualizarCancelado) {
            proc.tpAmb = FTpAmb;
            proc.verAplic = FverAplic;
            proc.chNFe = ret.chNfe;
            proc.dhRecbto = FDhRecbto;
            proc.nProt = FProtocolo;
            proc.digVal = FprotNFe->digVal;
            proc.cStat = FcStat;
            proc.xMotivo = FXMotivo;
            proc.Versao = Fversao;
            nota.GerarXML();
        } else {
            // Here the authorisation protocol goes into the document and its text is joined to the
            // XML. The version falls back to the one of the service when the answer gave none.
            proc.tpAmb = FprotNFe->tpAmb;
            proc.verAplic = FprotNFe->verAplic;
            proc.chNFe = FprotNFe->chNFe;
            proc.dhRecbto = FprotNFe->dhRecbto;
            proc.nProt = FprotNFe->nProt;
            proc.digVal = FprotNFe->digVal;
            proc.cStat = FprotNFe->cStat;
            proc.xMotivo = FprotNFe->xMotivo;
            proc.cMsg = FprotNFe->cMsg;
            proc.xMsg = FprotNFe->xMsg;
            proc.Versao = Fversao;
            // A cancelled document reads as cancelled, whatever protocol rebuilt its XML.
            if (cancelada)
                proc.cStat = FcStat;
            // The protocol element as the XML model wrote it again: double quotes, the authority's text kept.
            talvex::dfe::montarProcessado<TProcNFe, ERUVeNFeException>(
                &TProcNFe::XML_NFe, *this, nota, nota.XMLOriginal(), ret.XMLprotNFe,
                Fversao.isEmpty() ? VersaoServico : Fversao,
                QStringLiteral("Não foi possível montar o documento processado da NF-e "));
        }
    }

    // FRetDFe is emptied first, so an answer without events leaves no text of an earlier query
    // behind and no NFeDFe file is written.
    QString eventos, versaoEventos;
    consultaTextoEventos(RetWS, eventos, versaoEventos);
    FRetDFe.clear();
    if (!eventos.isEmpty()) {
        // Takes what lies inside nfeProc, without the wrapper, to place it under procNFe. It has
        // to follow the rebuilding above, which is what puts the protocol into XMLOriginal. The
        // dot also matches line breaks, as the XML may span several lines.
        static const QRegularExpression proc(
            QStringLiteral("<(?:[\\w.-]+:)?nfeProc[^>]*>(.*)</(?:[\\w.-]+:)?nfeProc\\s*>"),
            QRegularExpression::DotMatchesEverythingOption);
        FRetDFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"") +
                  Fversao + QStringLiteral("\">") + proc.match(nota.XMLOriginal()).captured(1) +
                  QStringLiteral("</procNFe>") + eventos + QStringLiteral("</NFeDFe>");
    }

    if (c.Arquivos().Salvar && atualizar) {
        const TNFe& d = nota.NFe();
        // This folder serves the NFeDFe file; salvarProcessado works out its own path. A document
        // issued on 31 March and queried on 2 April is filed by the first date with EmissaoPathNFe
        // on, and by the second with it off.
        const QString pasta =
            QDir(c.Arquivos().GetPathNFe(c.Arquivos().EmissaoPathNFe ? d.Ide.dEmi
                                                                     : QDateTime::currentDateTime(),
                                         d.Emit.CNPJCPF, d.Emit.IE, d.Ide.modelo))
                .absolutePath();
        if (!FRetDFe.isEmpty())
            Dono()->Gravar(FChave + QStringLiteral("-NFeDFe.xml"), FRetDFe.toUtf8(), pasta);
        talvex::nfe::salvarProcessado(*Dono(), nota);
        if (ExtrairEventos)
            salvarEventos(eventos, versaoEventos);
    }
}

void TNFeConsulta::salvarEventos(const QString& eventos, const QString& versaoEventos) {
    // The body match is lazy, so two events in a row give two matches instead of one long one. The
    // closing tag must repeat the prefix captured at the opening, and an empty text gives no match
    // and no file.
    static const QRegularExpression elemento(
        QStringLiteral("<((?:[\\w.-]+:)?)procEventoNFe(?:\\s[^>]*)?>(.*?)</\\1procEventoNFe\\s*>"),
        QRegularExpression::DotMatchesEverythingOption);
    // The 52 digits are the event type (6), the document key (44) and the sequence (2), as in
    // ID110111 followed by the key and 01. An Id of another length does not match.
    static const QRegularExpression id(QStringLiteral("Id\\s*=\\s*[\"']ID([0-9]{52})[\"']"));
    TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    for (auto it = elemento.globalMatch(eventos); it.hasNext();) {
        const auto m = it.next();
        // The outer tag is written anew without a prefix and with the default namespace, so the
        // event can stand as a document of its own. Each one gets the version found on the first
        // event of the answer.
        const QString texto = QStringLiteral("<procEventoNFe versao=\"") + versaoEventos +
                              QStringLiteral("\" xmlns=\"") + Dono()->GetNameSpaceURI() +
                              QStringLiteral("\">") + m.captured(2) + QStringLiteral("</procEventoNFe>");
        // Only the 52 digits of an event Id make a name; anything else gets the time stamp.
        const auto mi = id.match(texto);
        const QString nome = mi.hasMatch()
                                 ? mi.captured(1)
                                 : QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
        // The reader serves only to find the type, author and date that choose the folder; what is
        // written to disk is the text built above.
        RUVeEventoNFe::TRetEventoNFe leitor;
        leitor.XmlRetorno = texto;
        leitor.LerXml();
        const TRUVeTipoEvento tipo = leitor.InfEvento.tpEvento;
        // Only the digits of the author reach the folder name.
        const QString autor = consultaDigitos(leitor.InfEvento.CNPJ);
        const QString pasta =
            QDir(c.Arquivos().GetPathEvento(tipo, autor, QString(), leitor.InfEvento.dhEvento))
                .absolutePath();
        // The setting is tested here, which is why atualizarDocumento calls this method on
        // ExtrairEventos alone.
        if (c.Arquivos().SalvarEvento)
            Dono()->Gravar(nome + QStringLiteral("-procEventoNFe.xml"), texto.toUtf8(), pasta);
    }
}

// Works before any answer too, since the constructor has already created the protocol object.
QString TNFeConsulta::GerarMsgLog() {
    return msgLogConsulta(FChave, FprotNFe->digVal);
}
