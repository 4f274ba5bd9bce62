/*
 * Builds request XML as a libxml2 tree and serialises it once at the end. Attribute texts from the
 * configuration are first split into name and value rows, and a malformed one stops the work with
 * an exception before a request exists. The rows then go to TPedidoXml, which creates elements and
 * hangs them into its document; the node pointers it returns belong to that document and are valid
 * only while the TPedidoXml lives. MontarEnvelopeSoap ties this together: root with declarations,
 * header, body, then text.
 */
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "platform/base/xml_namespaces.h"
#include "platform/xml/xml_document.h"

#include <libxml/parserInternals.h>
#include <libxml/tree.h>

namespace talvex::nfse {

namespace {

const char* const kEnvelopeSoap11 = TALVEX_XMLNS_SOAP11;
const char* const kEnvelopeSoap12 = TALVEX_XMLNS_SOAP12;

// Being noreturn, it lets the callers go on after a failed test without an else, as the condition
// is then known to hold.
[[noreturn]] void declaracaoRecusada(const QString& texto) {
    throw ERUVeDFeException(
        QStringLiteral("O texto \"") + texto +
        QStringLiteral("\" não é uma lista de atributos XML (nome=\"valor\") para o pedido: "
                       "corrija a configuração do provedor. Nada foi enviado."));
}

// An attribute name: a letter or "_" first, then letters, digits, ".", "-", "_" and ":".
bool nomeDeAtributo(const QString& n) {
    // The empty test comes first because n[0] may only be read when there is a character.
    if (n.isEmpty() || !(n[0].isLetter() || n[0] == QLatin1Char('_')))
        return false;
    // A blank inside the name fails here: from a b="1" the caller cuts the name "a b", which is
    // refused.
    for (const QChar c : n)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('_') && c != QLatin1Char(':'))
            return false;
    return true;
}

// The value of an attribute as the XML parser reads it (its references replaced; a stray "&" or "<"
// refused), from its text between the quotes.
QString valorDesescapado(const QString& entre, QChar aspa, const QString& texto) {
    TRUVeXmlDocument doc;
    try {
        // The value is put in a one-element document with its own quote character, so the other
        // quote may occur in it. A value written a&amp;b comes back as a&b.
        doc.LoadFromXml(QStringLiteral("<v a=") + aspa + entre + aspa + QStringLiteral("/>"));
    } catch (const std::exception&) {
        // The parser's error would speak of the helper element; the refusal names the configured
        // text instead.
        declaracaoRecusada(texto);
    }
    const TRUVeXmlAttribute* a = doc.Root() ? doc.Root()->Attributes().Items(QStringLiteral("a")) : nullptr;
    if (!a)
        declaracaoRecusada(texto);
    return a->Content();
}

} // namespace

std::vector<TDeclaracaoXml> DeclaracoesDeAtributos(const QStringList& AAtributos) {
    std::vector<TDeclaracaoXml> r;
    for (const QString& texto : AAtributos) {
        qsizetype i = 0;
        // Captures i by reference: it moves the cursor that the parsing below shares.
        const auto branco = [&texto, &i] {
            while (i < texto.size() && texto[i].isSpace())
                ++i;
        };
        branco();
        if (i == texto.size())
            declaracaoRecusada(texto);
        // At the top of a round i stands on a character that is not blank, the start of a name.
        // xmlns:a="1" xmlns:b='2' takes two rounds and gives two rows in that order.
        while (i < texto.size()) {
            const qsizetype igual = texto.indexOf(QLatin1Char('='), i);
            if (igual < 0)
                declaracaoRecusada(texto);
            const QString nome = texto.mid(i, igual - i).trimmed();
            i = igual + 1;
            branco();
            // The end test must precede the reading of texto[i]: after a text such as a= the
            // cursor is already past the last character.
            if (!nomeDeAtributo(nome) || i == texto.size() ||
                (texto[i] != QLatin1Char('"') && texto[i] != QLatin1Char('\'')))
                declaracaoRecusada(texto);
            const QChar aspa = texto[i];
            const qsizetype fecha = texto.indexOf(aspa, i + 1);
            if (fecha < 0)
                declaracaoRecusada(texto);
            // i is on the opening quote, hence the + 1 and - 1: in a="xy" i is 2 and fecha 5,
            // which gives two characters.
            r.push_back({nome, valorDesescapado(texto.mid(i + 1, fecha - i - 1), aspa, texto)});
            i = fecha + 1;
            const qsizetype antes = i;
            branco();
            // Two attributes need a blank between them: a="1"b="2" is refused because the cursor
            // did not move.
            if (i < texto.size() && i == antes)
                declaracaoRecusada(texto);
        }
    }
    return r;
}

TPedidoXml::TPedidoXml() : FDoc(std::make_unique<TRUVeXmlDocument>()) {
    // Written as UTF-8: the attributes' letters stay letters rather than character references.
    FDoc->xmlDocInternal()->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
}

// Defined here because the header only forward-declares TRUVeXmlDocument, and unique_ptr needs the
// complete type to delete it.
TPedidoXml::~TPedidoXml() = default;

namespace {
std::unique_ptr<TRUVeXmlNode> elementoDoPedido(TRUVeXmlDocument& doc, const QString& nome,
                                               const std::vector<TDeclaracaoXml>& atributos) {
    std::unique_ptr<TRUVeXmlNode> e = doc.CreateElement(nome.toUtf8().constData());
    for (const TDeclaracaoXml& a : atributos)
        e->SetAttribute(a.atributo, a.valor);
    return e;
}

// A text node of the document; `escrito`: one the serialiser leaves unescaped.
xmlNodePtr textoDoPedido(TRUVeXmlDocument& doc, const QString& t, bool escrito) {
    const QByteArray u = t.toUtf8();
    // The length is in UTF-8 bytes, not characters; libxml2 copies them, so u may go afterwards.
    xmlNodePtr n = xmlNewDocTextLen(doc.xmlDocInternal(), reinterpret_cast<const xmlChar*>(u.constData()),
                                    int(u.size()));
    if (!n)
        throw ERUVeDFeException(QStringLiteral("Memória insuficiente para montar o pedido."));
    // The serialiser compares this pointer, not the letters, so it has to be libxml2's own
    // constant.
    if (escrito)
        n->name = xmlStringTextNoenc;
    return n;
}
} // namespace

TRUVeXmlNode* TPedidoXml::Raiz(const QString& ANome, const std::vector<TDeclaracaoXml>& AAtributos) {
    FDoc->SetRoot(elementoDoPedido(*FDoc, ANome, AAtributos));
    return FDoc->Root();
}

TRUVeXmlNode* TPedidoXml::Elemento(TRUVeXmlNode* APai, const QString& ANome,
                                   const std::vector<TDeclaracaoXml>& AAtributos) {
    return APai->AppendChild(elementoDoPedido(*FDoc, ANome, AAtributos));
}

TRUVeXmlNode* TPedidoXml::Valor(TRUVeXmlNode* APai, const QString& ANome, const QString& AValor,
                                const std::vector<TDeclaracaoXml>& AAtributos) {
    TRUVeXmlNode* e = Elemento(APai, ANome, AAtributos);
    // The text node is added even when AValor is empty; with a child present the element is
    // written with two tags.
    e->AnexarXml(textoDoPedido(*FDoc, AValor, false));
    return e;
}

void TPedidoXml::Escrito(TRUVeXmlNode* APai, const QString& AXml) {
    // The markup stays one text node and is not parsed, so signed content keeps its exact
    // characters. It has to be well formed, with its prefixes declared in it or above it.
    APai->AnexarXml(textoDoPedido(*FDoc, AXml, true));
}

void TPedidoXml::Cdata(TRUVeXmlNode* APai, const QString& ATexto) {
    // "a]]>b" splits into "a" and "b" and becomes the sections "a]]" and ">b", so the end mark
    // occurs in neither. An empty text gives one empty section.
    const QStringList partes = ATexto.split(QStringLiteral("]]>"));
    for (qsizetype i = 0; i < partes.size(); ++i)
        APai->AppendChild(FDoc->CreateCDATA((i > 0 ? QStringLiteral(">") : QString()) + partes[i] +
                                            (i + 1 < partes.size() ? QStringLiteral("]]") : QString())));
}

QString TPedidoXml::Xml() const {
    return FDoc->Root() ? QString::fromUtf8(FDoc->Root()->OuterXml()) : QString();
}

QString TPedidoXml::Interior() const {
    return FDoc->Root() ? QString::fromUtf8(FDoc->Root()->InnerXml()) : QString();
}

QString MontarEnvelopeSoap(TVersaoSoap AVersao, const std::vector<TDeclaracaoXml>& ADeclaracoes,
                           const QString& ACabecalho, const QString& ACorpo) {
    std::vector<TDeclaracaoXml> atributos{
        {QStringLiteral("xmlns:soapenv"),
         QString::fromLatin1(AVersao == TVersaoSoap::Soap12 ? kEnvelopeSoap12 : kEnvelopeSoap11)}};
    atributos.insert(atributos.end(), ADeclaracoes.begin(), ADeclaracoes.end());
    TPedidoXml pedido;
    TRUVeXmlNode* envelope = pedido.Raiz(QStringLiteral("soapenv:Envelope"), atributos);
    TRUVeXmlNode* cabecalho = pedido.Elemento(envelope, QStringLiteral("soapenv:Header"));
    if (!ACabecalho.isEmpty())
        pedido.Escrito(cabecalho, ACabecalho);
    // Header was appended before Body, the order SOAP requires.
    pedido.Escrito(pedido.Elemento(envelope, QStringLiteral("soapenv:Body")), ACorpo);
    return pedido.Xml();
}

} // namespace talvex::nfse
