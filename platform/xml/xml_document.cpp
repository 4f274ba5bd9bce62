/*
 * Wraps a libxml2 document in owning C++ objects and adds helpers for XML handled as plain text.
 * Loaded bytes pass the size, DOCTYPE and optional prefix checks of parseMemory, and only a tree
 * that survives them reaches adopt, which replaces the previous one. Wrappers for children,
 * attributes and namespaces are made on first request, and a node's _private field points back to
 * its wrapper so that it can be found again. Destroying a wrapper also removes its node from the
 * tree, so release() must cut that link first wherever libxml2 frees a whole tree or the nodes
 * have to outlive their wrappers. The helpers at the end work on strings and never touch the tree.
 */
#include "platform/xml/xml_document.h"

#include "platform/xml/liberar_xml.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <atomic>
#include <mutex>

namespace {

// Outside XML never substitutes entities, loads DTDs or reaches the network; the options go with each parse
// so that a process-wide default set elsewhere cannot change them.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Ties libxml2's process-wide set-up and clean-up to the lifetime of one object.
struct LibXmlGuard {
    LibXmlGuard() { xmlInitParser(); }
    ~LibXmlGuard() { xmlCleanupParser(); }
};

// The first caller creates the guard and concurrent callers wait for it. Being static, it is
// destroyed at program exit, which is when xmlCleanupParser runs. Whatever can be the first use of
// libxml2, such as building a document or loading one, has to call this beforehand.
void ensureLibXml() {
    static std::once_flag once;
    static std::unique_ptr<LibXmlGuard> guard;
    std::call_once(once, [] { guard = std::make_unique<LibXmlGuard>(); });
}

// Borrows the array's bytes without copying. In a call such as X(utf8(name)) the temporary lives
// until the full expression ends, so the pointer may be passed on there but not stored for later.
const xmlChar* X(const QByteArray& b) {
    return reinterpret_cast<const xmlChar*>(b.constData());
}

QByteArray utf8(const QString& s) {
    return s.toUtf8();
}

// A short ASCII text (an element's name) handed to f as NUL-terminated bytes on the stack; anything else
// through a buffer of its own.
template <class F> auto comUtf8(const QString& s, F&& f) {
    char curto[64];
    const qsizetype n = s.size();
    // The comparison is strict to leave room for the terminator: up to 63 characters fit, and 64
    // or more take the heap buffer.
    if (n < qsizetype(sizeof curto)) {
        const QChar* c = s.constData();
        qsizetype i = 0;
        for (; i < n && c[i].unicode() < 0x80; ++i)
            curto[i] = char(c[i].unicode());
        // The loop stopped early if a character was not ASCII; the partial copy is then ignored
        // and the whole text is converted below.
        if (i == n) {
            curto[n] = '\0';
            // The pointer is valid only while f runs, so f must copy what it keeps, as
            // xmlNewDocNode does with a name.
            return f(reinterpret_cast<const xmlChar*>(curto));
        }
    }
    const QByteArray b = s.toUtf8();
    return f(X(b));
}

// Copies a text that libxml2 still owns; a null pointer gives a null string. Use takeXml for a
// text the caller has to free.
QString fromXml(const xmlChar* s) {
    if (!s)
        return QString();
    // Names and most contents are plain ASCII: no decoder is needed for them.
    const char* c = reinterpret_cast<const char*>(s);
    qsizetype n = 0;
    bool ascii = true;
    // One pass finds both the length and whether a byte of 0x80 or above occurs.
    for (; c[n]; ++n)
        ascii = ascii && static_cast<unsigned char>(c[n]) < 0x80;
    if (ascii)
        return QString::fromLatin1(c, n);
    // The byte array is a view over libxml2's memory, not a copy, so it must not outlive this
    // call.
    return talvex::dfe::decodeUtf8OrAnsi(QByteArray::fromRawData(c, n));
}

// Takes ownership of a text libxml2 allocated for the caller: it is copied first, then freed.
// Passing a name or content that still belongs to a node would leave the tree with a freed
// pointer.
QString takeXml(xmlChar* s) {
    QString r = fromXml(s);
    if (s)
        talvex::dfe::liberarXml(s);
    return r;
}

// Looks for a message in the parser context, then in libxml2's own last error, and ends with a
// fixed text, so the result is not left empty for want of a message. The save functions pass null
// because they have no parser context.
QString lastErrorMessage(xmlParserCtxtPtr ctxt) {
    const xmlError* e = ctxt ? &ctxt->lastError : nullptr;
    if (e && e->message)
        return QString::fromUtf8(e->message);
    const xmlError* g = xmlGetLastError();
    if (g && g->message)
        return QString::fromUtf8(g->message);
    return QStringLiteral("Erro desconhecido na biblioteca LibXml2");
}

// With prefix "ds" and name "Signature" the result is "ds:Signature". A default namespace has a
// null prefix and leaves the name bare.
QString qualifiedName(const xmlChar* name, const xmlNs* ns) {
    QString n = fromXml(name);
    if (ns && ns->prefix)
        n = fromXml(ns->prefix) + QLatin1Char(':') + n;
    return n;
}

// Points every use of one declaration inside a subtree at another (or at none).
void retargetNs(xmlNodePtr node, xmlNsPtr from, xmlNsPtr to) {
    // Declarations are compared by address, so another one with the same prefix and URI is left
    // alone. Text and comments use no namespace and end the recursion.
    if (!node || node->type != XML_ELEMENT_NODE)
        return;
    if (node->ns == from)
        node->ns = to;
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
        if (a->ns == from)
            a->ns = to;
    }
    for (xmlNodePtr c = node->children; c; c = c->next)
        retargetNs(c, from, to);
}

// A new context inherits the process-wide entity and DTD defaults in its options, and the per-call options
// are only added to them: start from none.
xmlParserCtxtPtr newSafeContext() {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw ERUVeXmlException(QStringLiteral("Não foi possível carregar a biblioteca LibXml2."));
    // A new context also copies the global defaults into the three separate fields below, which
    // the parser consults itself, so clearing the options alone would not be enough.
    ctxt->options = 0;
    ctxt->replaceEntities = 0;
    ctxt->loadsubset = 0;
    ctxt->validate = 0;
    return ctxt;
}

// The limit is shared by every load in the process; being atomic, it can be changed while another
// thread is loading.
std::atomic<qint64> tamanhoMaximo{talvex::dfe::TamanhoMaximoXmlPadrao};

// Checked before any parsing, so that an oversized file costs neither time nor memory.
bool dentroDoLimite(qint64 tamanho, QString& error) {
    // Read once, so that the comparison and the message use the same value even if the limit
    // changes meanwhile. A size equal to the limit is accepted.
    const qint64 limite = tamanhoMaximo.load();
    if (tamanho <= limite)
        return true;
    error = QStringLiteral("Documento XML com %1 bytes excede o limite de %2 bytes aceito para leitura. "
                           "Verifique o arquivo ou aumente o limite nas configurações.")
                .arg(tamanho)
                .arg(limite);
    return false;
}

// Fiscal documents carry no DOCTYPE. A declared entity would still be expanded when a node's text is read
// (nested ones without limit) and an undeclared one would vanish from the text, so any document type
// declaration refuses the document as a whole.
xmlDocPtr refuseEntityDeclarations(xmlDocPtr doc, QString& error) {
    // Works on the parsed tree, so it also catches a declaration that temDoctype cannot see by
    // comparing bytes, for instance in a UTF-16 document. A null document passes through with the
    // error already set by the parser.
    if (!doc || (!doc->intSubset && !doc->extSubset))
        return doc;
    // The search for entities only chooses the message; the document is refused either way. It is
    // freed here, so callers must go on with the returned pointer and not with the one they passed
    // in.
    bool entidades = false;
    for (xmlNodePtr n = doc->intSubset ? doc->intSubset->children : nullptr; n; n = n->next)
        entidades = entidades || n->type == XML_ENTITY_DECL;
    xmlFreeDoc(doc);
    error = entidades ? QStringLiteral("Documento XML com declaração de entidades não é aceito.")
                      : QStringLiteral("Documento XML com declaração DOCTYPE não é aceito.");
    return nullptr;
}

// A document type declaration in the prolog, found before parsing so that the refusal names it rather than
// whatever the parser would stumble on first (an undefined entity, an unreachable external subset).
bool temDoctype(const QByteArray& bytes) {
    // Skips a UTF-8 byte order mark, then steps over white space, processing instructions (the XML
    // declaration counts as one) and comments. With a declaration of 21 bytes and a comment of 10,
    // i goes 0, 21, 31, and the markup at 31 decides.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const char c = bytes.at(i);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (bytes.mid(i, 2) == "<?") {
            const qsizetype fim = bytes.indexOf("?>", i + 2);
            // An unterminated construct is no evidence of a DOCTYPE; the parser gets the text and
            // reports the error.
            if (fim < 0)
                return false;
            i = fim + 2;
        } else if (bytes.mid(i, 4) == "<!--") {
            // Starting four bytes on keeps the dashes that open the comment from being taken for
            // those that close it.
            const qsizetype fim = bytes.indexOf("-->", i + 4);
            if (fim < 0)
                return false;
            i = fim + 3;
        } else {
            // The first other content settles it, since a DOCTYPE has to come before the root
            // element. The rest of the document is not scanned.
            return bytes.mid(i, 9) == "<!DOCTYPE";
        }
    }
    return false;
}

// libxml2 keeps an element or attribute whose prefix is declared nowhere under its whole name and without a
// namespace: the first one found, so that the refusal can name it.
QString primeiroPrefixoSolto(xmlNodePtr no) {
    // Walks the siblings in document order: the element's own name, then its attributes, then its
    // descendants. An empty result means that nothing was found.
    for (; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE)
            continue;
        const QString nome = fromXml(no->name);
        if (!no->ns && nome.contains(QLatin1Char(':')))
            return nome;
        for (xmlAttrPtr a = no->properties; a; a = a->next) {
            const QString atributo = fromXml(a->name);
            if (!a->ns && atributo.contains(QLatin1Char(':')))
                return atributo;
        }
        const QString abaixo = primeiroPrefixoSolto(no->children);
        if (!abaixo.isEmpty())
            return abaixo;
    }
    return QString();
}

// A prefix without its declaration would leave the element outside its namespace, where no reader finds it:
// the document is refused instead of being read as one without those elements.
xmlDocPtr refuseUnboundPrefixes(xmlDocPtr doc, bool nsWellFormed, QString& error) {
    // The caller decides whether the check applies at all by passing nsWellFormed as true, as
    // parseMemory does when it was given no flag to set.
    if (!doc || nsWellFormed)
        return doc;
    const QString nome = primeiroPrefixoSolto(doc->children);
    xmlFreeDoc(doc);
    // The parser can reject namespaces for other reasons than a missing declaration; no name is
    // found then and the general message is used.
    if (nome.isEmpty()) {
        error = QStringLiteral(
            "Documento XML com namespace inválido; verifique as declarações xmlns do documento.");
    } else {
        error = QStringLiteral("Documento XML com o prefixo \"%1\" (em %2) sem declaração de namespace; o "
                               "documento está incompleto ou foi recortado sem suas declarações xmlns.")
                    .arg(nome.section(QLatin1Char(':'), 0, 0), nome);
    }
    return nullptr;
}

// Runs the checks from cheapest to dearest: size, DOCTYPE in the prolog, parse, DOCTYPE in the
// tree, prefixes. It returns a document the caller owns, or null with error filled in. Passing
// namespaceRecusado turns the prefix check on, and it becomes true only when that check is the
// reason for the refusal.
xmlDocPtr parseMemory(const QByteArray& bytes, QString& error, const char* url = nullptr, int extra = 0,
                      bool* namespaceRecusado = nullptr) {
    if (!dentroDoLimite(bytes.size(), error))
        return nullptr;
    if (temDoctype(bytes)) {
        error = QStringLiteral("Documento XML com declaração DOCTYPE não é aceito.");
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = newSafeContext();
    xmlDocPtr doc =
        xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), url, nullptr, kParseOptions | extra);
    // The message belongs to the context, as does the namespace flag read next, so both are taken
    // before the context is freed.
    if (!doc)
        error = lastErrorMessage(ctxt);
    const bool nsWellFormed = !namespaceRecusado || ctxt->nsWellFormed;
    xmlFreeParserCtxt(ctxt);
    doc = refuseEntityDeclarations(doc, error);
    // A document already refused for its DOCTYPE is null here and leaves the flag false, so the
    // caller raises the general exception. The pointer cannot be null at this point, because
    // nsWellFormed is false only when one was given.
    if (doc && !nsWellFormed)
        *namespaceRecusado = true;
    return refuseUnboundPrefixes(doc, nsWellFormed, error);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Lists

TRUVeXmlNode* TRUVeXMLNodeList::Find(const QString& name) const {
    // Compares the name with its prefix and looks at this list alone, not at deeper levels. The
    // first match in list order wins; null means none.
    for (const auto& n : FItems) {
        if (n->Name() == name)
            return n.get();
    }
    return nullptr;
}

// The pointers are borrowed from the list and dangle once the list removes the node.
TRUVeXmlNodeArray TRUVeXMLNodeList::FindAll(const QString& name) const {
    TRUVeXmlNodeArray r;
    for (const auto& n : FItems) {
        if (n->Name() == name)
            r.push_back(n.get());
    }
    return r;
}

// Ignores the prefix: "Signature" finds an element whose Name() is "ds:Signature".
TRUVeXmlNode* TRUVeXMLNodeList::FindAnyNs(const QString& name) const {
    for (const auto& n : FItems) {
        if (n->LocalName() == name)
            return n.get();
    }
    return nullptr;
}

TRUVeXmlNodeArray TRUVeXMLNodeList::FindAllAnyNs(const QString& name) const {
    TRUVeXmlNodeArray r;
    for (const auto& n : FItems) {
        if (n->LocalName() == name)
            r.push_back(n.get());
    }
    return r;
}

template <class T> static void removeItem(std::vector<std::unique_ptr<T>>& items, T* item) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->get() == item) {
            // The item leaves the vector before it is destroyed, so the list is already consistent
            // when the destructor changes the libxml2 tree.
            std::unique_ptr<T> doomed = std::move(*it);
            items.erase(it);
            return; // doomed removes its node from the document here
        }
    }
    throw ERUVeXmlException(QStringLiteral("Item não se encontra na lista."));
}

// Destroys the wrapper and with it the node and its whole subtree; pointers to any of them are
// invalid afterwards. An item from another list raises an exception and changes nothing.
void TRUVeXMLNodeList::Remove(TRUVeXmlNode* item) {
    removeItem(FItems, item);
}
// Each pop destroys a wrapper and removes its node from the document, the last one first.
void TRUVeXMLNodeList::clear() {
    while (!FItems.empty())
        FItems.pop_back();
}

TRUVeXmlAttribute* TRUVeXMLAttributeList::Items(const QString& name) const {
    for (const auto& a : FItems) {
        if (a->Name() == name)
            return a.get();
    }
    return nullptr;
}
void TRUVeXMLAttributeList::Remove(TRUVeXmlAttribute* item) {
    removeItem(FItems, item);
}
void TRUVeXMLAttributeList::clear() {
    while (!FItems.empty())
        FItems.pop_back();
}

TRUVeXmlNamespace* TRUVeXMLNamespaceList::Add(const QString& ANamespace, const QString& APrefix) {
    // SetNamespace only declares the namespace and appends its wrapper, which is why back() is the
    // new one. The xmlSetNs call then puts the element itself in that namespace.
    FParent->SetNamespace(ANamespace, APrefix);
    TRUVeXmlNamespace* ns = FItems.back().get();
    xmlSetNs(FParent->FXmlNode, ns->xmlNsInternal());
    return ns;
}
void TRUVeXMLNamespaceList::Remove(TRUVeXmlNamespace* item) {
    removeItem(FItems, item);
}
void TRUVeXMLNamespaceList::clear() {
    while (!FItems.empty())
        FItems.pop_back();
}

// ---------------------------------------------------------------------------------------------------------------
// Attribute and namespace wrappers

TRUVeXmlAttribute::TRUVeXmlAttribute(TRUVeXmlNode* parent, _xmlAttr* att) : FParentNode(parent), FAtt(att) {}

TRUVeXmlAttribute::~TRUVeXmlAttribute() {
    // FAtt is null once the owning node has released its wrappers; the attribute is then freed
    // with the tree and must not be removed a second time.
    if (FAtt)
        xmlRemoveProp(FAtt);
}

QString TRUVeXmlAttribute::Name() const {
    return FAtt ? qualifiedName(FAtt->name, FAtt->ns) : QString();
}

void TRUVeXmlAttribute::SetName(const QString& name) {
    if (name.isEmpty())
        throw ERUVeXmlException(QStringLiteral("O nome do atributo não pode ser vazio."));
    // The attribute is removed and created anew, so its value has to be read before the removal
    // frees it. FAtt then points to a different libxml2 structure.
    const QByteArray value = utf8(Content());
    xmlNodePtr node = FParentNode->xmlNode();
    xmlRemoveProp(FAtt);
    FAtt = xmlSetProp(node, X(utf8(name)), X(value));
    if (!FAtt)
        throw ERUVeXmlException(QStringLiteral("Erro ao adicionar atributo"));
}

QString TRUVeXmlAttribute::Content() const {
    return FAtt ? takeXml(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(FAtt))) : QString();
}

void TRUVeXmlAttribute::SetContent(const QString& content) {
    // Passing the attribute's own namespace and name makes libxml2 replace the value in place, so
    // FAtt stays valid.
    if (!xmlSetNsProp(FParentNode->xmlNode(), FAtt->ns, FAtt->name, X(utf8(content))))
        throw ERUVeXmlException(QStringLiteral("Erro ao adicionar atributo"));
}

TRUVeXmlNamespace::TRUVeXmlNamespace(TRUVeXmlNode* parent, _xmlNs* ns) : FParentNode(parent), FNs(ns) {}

TRUVeXmlNamespace::~TRUVeXmlNamespace() {
    if (!FNs)
        return;
    xmlNodePtr node = FParentNode->xmlNode();
    if (node) {
        // The walk goes over the links rather than the entries, so removing the first declaration
        // needs no case of its own.
        xmlNsPtr* link = &node->nsDef;
        while (*link && *link != FNs)
            link = &(*link)->next;
        if (*link)
            *link = FNs->next;
        // Elements and attributes that used the declaration end up without a namespace; otherwise
        // they would point at memory freed below.
        retargetNs(node, FNs, nullptr);
    }
    FNs->next = nullptr;
    xmlFreeNs(FNs);
}

QString TRUVeXmlNamespace::Prefixo() const {
    return FNs ? fromXml(FNs->prefix) : QString();
}
QString TRUVeXmlNamespace::Content() const {
    return FNs ? fromXml(FNs->href) : QString();
}
void TRUVeXmlNamespace::SetPrefixo(const QString& prefix) {
    replace(Content(), prefix);
}
void TRUVeXmlNamespace::SetContent(const QString& href) {
    replace(href, Prefixo());
}

// Builds a new declaration and swaps it in for the old one, because both setters change one half
// and keep the other. The wrapper stays the same while FNs changes.
void TRUVeXmlNamespace::replace(const QString& href, const QString& prefix) {
    xmlNodePtr node = FParentNode->xmlNode();
    const QByteArray p = utf8(prefix);
    // An element may declare a prefix only once, so a clash with another declaration is refused
    // before anything changes. An empty prefix is compared as null, which is how libxml2 stores
    // the default namespace.
    for (xmlNsPtr d = node->nsDef; d; d = d->next) {
        if (d != FNs && xmlStrEqual(d->prefix, prefix.isEmpty() ? nullptr : X(p)))
            throw ERUVeXmlException(QStringLiteral("Erro ao adicionar namespace"));
    }
    // Created without a node, so that it can take the old declaration's place in the list instead
    // of being added at the end.
    xmlNsPtr fresh = xmlNewNs(nullptr, X(utf8(href)), prefix.isEmpty() ? nullptr : X(p));
    if (!fresh)
        throw ERUVeXmlException(QStringLiteral("Erro ao adicionar namespace"));
    xmlNsPtr* link = &node->nsDef;
    while (*link && *link != FNs)
        link = &(*link)->next;
    fresh->next = FNs->next;
    *link = fresh;
    // Every use within the subtree moves to the new declaration before the old one is freed.
    retargetNs(node, FNs, fresh);
    FNs->next = nullptr;
    xmlFreeNs(FNs);
    FNs = fresh;
}

// ---------------------------------------------------------------------------------------------------------------
// Node

TRUVeXmlNode::TRUVeXmlNode(TRUVeXmlDocument* xmlDoc, _xmlNode* xmlNode)
    : FXmlNode(xmlNode), FXmlDoc(xmlDoc), FNamespaceList(this), FNodeList(this), FAttributeList(this),
      FNamespaceEnumerator(&FNamespaceList.FItems), FChildEnumerator(&FNodeList.FItems),
      FAttributeEnumerator(&FAttributeList.FItems) {
    if (!xmlDoc)
        throw ERUVeXmlException(QStringLiteral("XmlDocument não pode ser nulo."));
    if (!xmlNode)
        throw ERUVeXmlException(QStringLiteral("XmlNode não pode ser nulo."));
    // This back pointer is how filhosProntos, Envoltorio and AppendChild recognise a node that
    // already has a wrapper; release() clears it.
    xmlNode->_private = this;
}

// Completes the child list on the first call and returns it as it is afterwards. The methods that
// add children look at FFilhosProntos to decide whether a new child needs its wrapper at once.
TRUVeXMLNodeList& TRUVeXmlNode::filhosProntos() const {
    auto* self = const_cast<TRUVeXmlNode*>(this);
    if (!FFilhosProntos) {
        FFilhosProntos = true;
        // Until now the list held only the wrappers of children appended as wrappers, in their order; the
        // other children get theirs here. The children of an entity reference belong to its declaration.
        auto& itens = self->FNodeList.FItems;
        std::vector<std::unique_ptr<TRUVeXmlNode>> anexados = std::move(itens);
        itens.clear();
        if (FXmlNode && FXmlNode->type == XML_ELEMENT_NODE) {
            std::size_t n = 0;
            for (xmlNodePtr c = FXmlNode->children; c; c = c->next)
                ++n;
            itens.reserve(n);
            // Appended wrappers come in their children's order, those made alone (Envoltorio) in any.
            std::size_t proximo = 0;
            for (xmlNodePtr c = FXmlNode->children; c; c = c->next) {
                std::unique_ptr<TRUVeXmlNode> w;
                // Each search resumes after the last match, so wrappers already in order are found
                // at the first try. With children A, B, C, D and wrappers for B and D, A and C
                // have no back pointer and skip the loop, B matches index 0 and D index 1.
                for (std::size_t k = 0; c->_private && !w && k < anexados.size(); ++k) {
                    const std::size_t i = (proximo + k) % anexados.size();
                    // Slots already moved out are null and are passed over.
                    if (anexados[i] && anexados[i].get() == c->_private) {
                        w = std::move(anexados[i]);
                        proximo = i + 1;
                    }
                }
                itens.push_back(w ? std::move(w) : std::make_unique<TRUVeXmlNode>(FXmlDoc, c));
            }
        }
        // A wrapper whose node left this element (or never was a child of it) lets go of it.
        for (auto& a : anexados)
            if (a)
                a->release();
    }
    return self->FNodeList;
}

// Gives one child its wrapper without building the whole list, which saves work when a single
// child is wanted. Null is returned for anything that is not a direct child of this element.
TRUVeXmlNode* TRUVeXmlNode::Envoltorio(_xmlNode* filho) const {
    if (!filho || !FXmlNode || filho->parent != FXmlNode || FXmlNode->type != XML_ELEMENT_NODE)
        return nullptr;
    if (filho->_private)
        return static_cast<TRUVeXmlNode*>(filho->_private);
    // Once the list is made every child linked through the model has its wrapper in it.
    if (FFilhosProntos)
        return nullptr;
    // The list owns the new wrapper, whatever its position; filhosProntos puts it in document
    // order later.
    auto& itens = const_cast<TRUVeXmlNode*>(this)->FNodeList.FItems;
    itens.push_back(std::make_unique<TRUVeXmlNode>(FXmlDoc, filho));
    return itens.back().get();
}

// Wraps the attributes on first request. Until then SetAttribute changes only the libxml2 tree,
// and this pass picks up the result.
TRUVeXMLAttributeList& TRUVeXmlNode::atributosProntos() const {
    auto* self = const_cast<TRUVeXmlNode*>(this);
    if (!FAtributosProntos) {
        FAtributosProntos = true;
        if (FXmlNode && FXmlNode->type == XML_ELEMENT_NODE)
            for (xmlAttrPtr a = FXmlNode->properties; a; a = a->next)
                self->FAttributeList.FItems.push_back(std::make_unique<TRUVeXmlAttribute>(self, a));
    }
    return self->FAttributeList;
}

// The same for the namespaces declared on this element itself; those inherited from its ancestors
// are not listed.
TRUVeXMLNamespaceList& TRUVeXmlNode::namespacesProntos() const {
    auto* self = const_cast<TRUVeXmlNode*>(this);
    if (!FNamespacesProntos) {
        FNamespacesProntos = true;
        if (FXmlNode && FXmlNode->type == XML_ELEMENT_NODE)
            for (xmlNsPtr ns = FXmlNode->nsDef; ns; ns = ns->next)
                self->FNamespaceList.FItems.push_back(std::make_unique<TRUVeXmlNamespace>(self, ns));
    }
    return self->FNamespaceList;
}

TRUVeXmlNode::~TRUVeXmlNode() {
    if (!FXmlNode)
        return;
    // libxml2 frees the subtree in one pass; the wrappers below only let go of their nodes.
    xmlNodePtr node = FXmlNode;
    // release() empties FXmlNode, hence the local copy. Without it the child wrappers, destroyed
    // after this body, would free nodes that xmlFreeNode has already freed.
    release();
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

// Cuts the links between this subtree's wrappers and their nodes and leaves the libxml2 tree as it
// is. Wrappers released this way no longer free anything when destroyed.
void TRUVeXmlNode::release() {
    if (FXmlNode)
        FXmlNode->_private = nullptr;
    FXmlNode = nullptr;
    for (auto& c : FNodeList.FItems)
        c->release();
    for (auto& a : FAttributeList.FItems)
        a->FAtt = nullptr;
    for (auto& n : FNamespaceList.FItems)
        n->FNs = nullptr;
}

QString TRUVeXmlNode::Name() const {
    // Only elements get a prefix; other kinds give the name libxml2 assigns them, such as "text".
    if (FXmlNode->type == XML_ELEMENT_NODE)
        return qualifiedName(FXmlNode->name, FXmlNode->ns);
    return fromXml(FXmlNode->name);
}

void TRUVeXmlNode::SetName(const QString& name) {
    if (name.isEmpty())
        throw ERUVeXmlException(QStringLiteral("O nome do nó não pode ser vazio."));
    QString stored = name;
    // The prefix is already held by the node's namespace. With prefix "ds", storing "ds:Reference"
    // whole would make Name() return "ds:ds:Reference", so only "Reference" is stored. The
    // namespace itself does not change.
    if (FXmlNode->ns && FXmlNode->ns->prefix) {
        const QString prefix = fromXml(FXmlNode->ns->prefix) + QLatin1Char(':');
        if (stored.startsWith(prefix))
            stored = stored.mid(prefix.size());
    }
    xmlNodeSetName(FXmlNode, X(utf8(stored)));
}

// Cuts after the first colon, which also covers an element whose undeclared prefix libxml2 left
// inside the name.
QString TRUVeXmlNode::LocalName() const {
    const QString n = Name();
    const qsizetype colon = n.indexOf(QLatin1Char(':'));
    return colon >= 0 ? n.mid(colon + 1) : n;
}

QString TRUVeXmlNode::Content() const {
    return talvex::dfe::conteudoDoNo(FXmlNode);
}

QString talvex::dfe::conteudoDoNo(const _xmlNode* no) {
    if (!no)
        return QString();
    // An element of one text node (every field) is read in place; anything else as libxml2 gathers it.
    if (no->type == XML_ELEMENT_NODE) {
        if (!no->children)
            return QString();
        // Being both first and last child means there is no other. A CDATA section or mixed
        // content goes to xmlNodeGetContent, which joins the text of the descendants.
        if (no->children == no->last && no->children->type == XML_TEXT_NODE)
            return fromXml(no->children->content);
    }
    return takeXml(xmlNodeGetContent(no));
}

// Adds to what the element already holds: after "a" and then "b" the content is "ab". A text with
// a CDATA start mark becomes a CDATA child instead, made from what lies between that mark and the
// next end mark, or up to the end of the text if there is none.
void TRUVeXmlNode::SetContent(const QString& content) {
    const qsizetype start = content.indexOf(QLatin1String("<![CDATA["));
    if (start >= 0) {
        // Nine is the length of the start mark. With "x" between the marks, start is 0, from is 9
        // and end is 10, so one character is taken.
        const qsizetype from = start + 9;
        const qsizetype end = content.indexOf(QLatin1String("]]>"), from);
        AppendChild(FXmlDoc->CreateCDATA(content.mid(from, end < 0 ? -1 : end - from)));
        return;
    }
    const QByteArray text = utf8(content);
    // The text is given raw; markup characters in it are escaped by libxml2 when the tree is
    // written.
    xmlNodeAddContentLen(FXmlNode, X(text), int(text.size()));
    // Once the children have wrappers, each child keeps one: a new text node gets one, a merged one already
    // has it. Before that the text waits, like every other child, for the list to be asked for.
    xmlNodePtr last = FXmlNode->last;
    if (FFilhosProntos && last && last->type == XML_TEXT_NODE && !last->_private)
        FNodeList.FItems.push_back(std::make_unique<TRUVeXmlNode>(FXmlDoc, last));
}

// Writes the node without indentation. A namespace declared on an ancestor is not repeated here;
// OuterXmlComEscopo is for a fragment that has to stand alone.
QByteArray TRUVeXmlNode::OuterXml() const {
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, FXmlNode->doc, FXmlNode, 0, 0);
    QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

QByteArray TRUVeXmlNode::OuterXmlComEscopo() const {
    // Without a parent element there is no outer scope to bring in, so the plain form already has
    // everything.
    if (FXmlNode->type != XML_ELEMENT_NODE || !FXmlNode->parent || FXmlNode->parent->type != XML_ELEMENT_NODE)
        return OuterXml();
    // A copy in a document of its own declares at its top what it uses from outside; the rest of what is in
    // scope (a prefix only named in an attribute's text, say) is added after it.
    xmlDocPtr copia = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!copia)
        throw ERUVeXmlException(QStringLiteral("Memória insuficiente para copiar o nó XML."));
    xmlNodePtr no = xmlDocCopyNode(FXmlNode, copia, 1);
    if (!no) {
        xmlFreeDoc(copia);
        throw ERUVeXmlException(QStringLiteral("Memória insuficiente para copiar o nó XML."));
    }
    // From here the copy belongs to the temporary document, and freeing that document frees both.
    // The original tree is not changed.
    xmlDocSetRootElement(copia, no);
    if (xmlNsPtr* escopo = xmlGetNsList(FXmlNode->doc, FXmlNode)) {
        for (xmlNsPtr* ns = escopo; *ns; ++ns) {
            bool declarado = false;
            // A prefix the copy already declares is kept, since the inner declaration overrides
            // the outer one.
            for (xmlNsPtr d = no->nsDef; d && !declarado; d = d->next)
                declarado = xmlStrEqual(d->prefix, (*ns)->prefix);
            if (!declarado)
                xmlNewNs(no, (*ns)->href, (*ns)->prefix);
        }
        // Only the array was allocated for the caller; the declarations it lists still belong to
        // the original tree.
        talvex::dfe::liberarXml(escopo);
    }
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, copia, no, 0, 0);
    QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    xmlFreeDoc(copia);
    return r;
}

// Joins the children in document order, without the element's own tags. It gives every child a
// wrapper on the way.
QByteArray TRUVeXmlNode::InnerXml() const {
    QByteArray r;
    for (const auto& c : filhosProntos())
        r += c->OuterXml();
    return r;
}

TRUVeXmlNodeType TRUVeXmlNode::NodeType() const {
    const int t = int(FXmlNode->type);
    // The cast relies on the enumeration using libxml2's own numbers; a value outside 1 to 21
    // becomes ntUnknown.
    return t >= 1 && t <= 21 ? static_cast<TRUVeXmlNodeType>(t) : TRUVeXmlNodeType::ntUnknown;
}

TRUVeXmlNode* TRUVeXmlNode::AddChild(const QString& AName, const QString& ANamespace,
                                     const QString& APrefix) {
    return AppendChild(FXmlDoc->CreateElement(AName, ANamespace, APrefix));
}

// Takes ownership and returns the wrapper to use from then on, which may differ from the one
// passed in. Null means that nothing was added, and a node still held by ANode is then freed with
// it.
TRUVeXmlNode* TRUVeXmlNode::AppendChild(std::unique_ptr<TRUVeXmlNode> ANode) {
    if (!ANode || !ANode->FXmlNode)
        return nullptr;
    xmlNodePtr given = ANode->FXmlNode;
    xmlNodePtr added = xmlAddChild(FXmlNode, given);
    if (!added)
        return nullptr;
    if (added != given) {
        // libxml2 merged adjacent text and freed the node it was given.
        ANode->FXmlNode = nullptr;
        // The text joined a node that has a wrapper already, so that one is returned and the
        // emptied ANode goes away without freeing anything.
        if (added->_private)
            return static_cast<TRUVeXmlNode*>(added->_private);
        ANode->FXmlNode = added;
        added->_private = ANode.get();
    }
    // A subtree made by another document still has wrappers pointing there, so they are moved to
    // this one.
    if (ANode->FXmlDoc != FXmlDoc)
        ANode->setDocument(FXmlDoc);
    // Before the list is asked for it keeps only the appended wrappers; the children linked without one are
    // wrapped when it is.
    FNodeList.FItems.push_back(std::move(ANode));
    return FNodeList.FItems.back().get();
}

// Hands the node to the caller, who must free it or attach it. The wrappers let go, but the node
// is not unlinked from wherever it stands.
_xmlNode* TRUVeXmlNode::soltar() {
    xmlNodePtr n = FXmlNode;
    release();
    return n;
}

void TRUVeXmlNode::AnexarXml(_xmlNode* no) {
    if (!no)
        return;
    // If libxml2 merges adjacent texts it frees the node it was given, so only the returned
    // pointer may be used after this.
    xmlNodePtr added = xmlAddChild(FXmlNode, no);
    if (FFilhosProntos && added && !added->_private)
        FNodeList.FItems.push_back(std::make_unique<TRUVeXmlNode>(FXmlDoc, added));
}

void TRUVeXmlNode::ImportXml(const QByteArray& AXmlString) {
    if (AXmlString.isEmpty())
        return;
    QString error;
    // The temporary root lets a fragment with several top-level elements parse as one document.
    // The fragment has to be well formed and meets the same checks as a loaded file.
    xmlDocPtr scratch = parseMemory("<a>" + AXmlString + "</a>", error);
    if (!scratch)
        throw ERUVeXmlException(error);
    xmlNodePtr root = xmlDocGetRootElement(scratch);
    for (xmlNodePtr c = root ? root->children : nullptr; c; c = c->next) {
        // Only elements are imported; text and comments between them are dropped.
        if (c->type != XML_ELEMENT_NODE)
            continue;
        // Copied into this document because the temporary one is freed at the end.
        xmlNodePtr copy = xmlDocCopyNode(c, FXmlNode->doc, 1);
        if (copy)
            AppendChild(std::make_unique<TRUVeXmlNode>(FXmlDoc, copy));
    }
    xmlFreeDoc(scratch);
}

void TRUVeXmlNode::SetAttribute(const QString& AName, const QString& AContent) {
    xmlAttrPtr att = xmlSetProp(FXmlNode, X(utf8(AName)), X(utf8(AContent)));
    if (!att)
        throw ERUVeXmlException(QStringLiteral("Erro ao adicionar atributo"));
    if (!FAtributosProntos)
        return; // wrapped with the others when they are asked for
    // Setting an existing attribute returns the same structure, which already has a wrapper here.
    // A second one would remove the attribute twice on destruction.
    for (const auto& a : FAttributeList.FItems) {
        if (a->xmlAttInternal() == att)
            return;
    }
    FAttributeList.FItems.push_back(std::make_unique<TRUVeXmlAttribute>(this, att));
}

void TRUVeXmlNode::SetNamespace(const QString& AHref, const QString& APrefix) {
    if (AHref.trimmed().isEmpty())
        throw ERUVeXmlException(QStringLiteral("Erro Namespace não pode ser vazio ou nulo"));
    const QByteArray prefix = utf8(APrefix);
    // The list must be complete before the declaration is created. Otherwise a later first request
    // would wrap the new declaration too, and two wrappers would free it.
    namespacesProntos();
    xmlNsPtr ns = xmlNewNs(FXmlNode, X(utf8(AHref)), APrefix.trimmed().isEmpty() ? nullptr : X(prefix));
    // libxml2 returns null when this element already declares the prefix, so a duplicate ends
    // here.
    if (!ns)
        throw ERUVeXmlException(QStringLiteral("Erro ao adicionar namespace"));
    FNamespaceList.FItems.push_back(std::make_unique<TRUVeXmlNamespace>(this, ns));
}

// The position is kept in the node itself, so two loops over the same node's children would
// advance each other. ANode is null when the result is false.
bool TRUVeXmlNode::GetNextChild(TRUVeXmlNode*& ANode) {
    filhosProntos();
    const bool more = FChildEnumerator.MoveNext();
    ANode = more ? FChildEnumerator.GetCurrent() : nullptr;
    return more;
}

bool TRUVeXmlNode::GetNextAttribute(TRUVeXmlAttribute*& AAttribute) {
    atributosProntos();
    const bool more = FAttributeEnumerator.MoveNext();
    AAttribute = more ? FAttributeEnumerator.GetCurrent() : nullptr;
    return more;
}

bool TRUVeXmlNode::GetNextNamespace(TRUVeXmlNamespace*& ANamespace) {
    namespacesProntos();
    const bool more = FNamespaceEnumerator.MoveNext();
    ANamespace = more ? FNamespaceEnumerator.GetCurrent() : nullptr;
    return more;
}

// Surrounding blanks are ignored. Empty text, other characters and numbers beyond the range of int
// raise an exception that quotes the content as it was.
int TRUVeXmlNode::AsInteger() const {
    const QString c = Content();
    bool ok = false;
    const int v = c.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(c));
    return v;
}

double TRUVeXmlNode::AsDouble() const {
    const QString c = Content();
    bool ok = false;
    // The C locale reads "1.5" the same way whatever the system's decimal separator is.
    const double v = QLocale::c().toDouble(c.trimmed(), &ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(c));
    return v;
}

// The trimmed content has to match the whole format; a mismatch or an impossible date raises an
// exception instead of returning an invalid value.
QDateTime TRUVeXmlNode::AsDateTime(const QString& format) const {
    const QString c = Content().trimmed();
    const QDateTime v = QDateTime::fromString(c, format);
    if (!v.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(c));
    return v;
}

QDate TRUVeXmlNode::AsDate(const QString& format) const {
    const QString c = Content().trimmed();
    const QDate v = QDate::fromString(c, format);
    if (!v.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(c));
    return v;
}

QTime TRUVeXmlNode::AsTime(const QString& format) const {
    const QString c = Content().trimmed();
    const QTime v = QTime::fromString(c, format);
    if (!v.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(c));
    return v;
}

// Only wrappers that exist need changing; those made later take the document from their parent.
void TRUVeXmlNode::setDocument(TRUVeXmlDocument* doc) {
    FXmlDoc = doc;
    for (auto& c : FNodeList.FItems)
        c->setDocument(doc);
}

// ---------------------------------------------------------------------------------------------------------------
// Document

TRUVeXmlDocument::TRUVeXmlDocument(const QString& AName, const QString& ANamespace, const QString& APrefix)
    : FSaveOptions{TSaveOption::XML_SAVE_FORMAT, TSaveOption::XML_SAVE_AS_XML} {
    ensureLibXml();
    FDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    // With an empty name the document starts without a root, ready for SetRoot or a load.
    if (!AName.isEmpty())
        SetRoot(CreateElement(AName, ANamespace, APrefix));
}

TRUVeXmlDocument::~TRUVeXmlDocument() {
    // The whole tree goes with the document: the wrappers only let go of their nodes.
    if (FRoot)
        FRoot->release();
    FRoot.reset();
    if (FDoc)
        xmlFreeDoc(FDoc);
}

// A document read from a file gives the file name passed to the parser as its URL; one read from
// memory has none and gives an empty text.
QString TRUVeXmlDocument::Name() const {
    if (!FDoc)
        return QString();
    if (FDoc->name)
        return QString::fromUtf8(FDoc->name);
    return fromXml(FDoc->URL);
}

void TRUVeXmlDocument::SetRoot(std::unique_ptr<TRUVeXmlNode> root) {
    // The old root goes first: destroying its wrapper unlinks and frees the node, so the document
    // is empty when the new root is set. A null root leaves it that way.
    FRoot.reset();
    FRoot = std::move(root);
    if (FRoot) {
        xmlDocSetRootElement(FDoc, FRoot->xmlNode());
        FRoot->setDocument(this);
    }
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlDocument::CreateElement(const QString& AName, const QString& ANamespace,
                                                              const QString& APrefix) {
    xmlNodePtr node =
        comUtf8(AName, [this](const xmlChar* n) { return xmlNewDocNode(FDoc, nullptr, n, nullptr); });
    // The wrapper owns the node until it is appended, so a discarded element is freed with it.
    auto wrapper = std::make_unique<TRUVeXmlNode>(this, node);
    // The namespace is declared on the element, but the element's own namespace field stays unset,
    // so Name() returns AName as given.
    if (!ANamespace.isEmpty())
        wrapper->SetNamespace(ANamespace, APrefix);
    return wrapper;
}

// Takes a NUL-terminated UTF-8 name and skips the conversion the other overload makes.
std::unique_ptr<TRUVeXmlNode> TRUVeXmlDocument::CreateElement(const char* nomeUtf8) {
    return std::make_unique<TRUVeXmlNode>(
        this, xmlNewDocNode(FDoc, nullptr, reinterpret_cast<const xmlChar*>(nomeUtf8), nullptr));
}

std::unique_ptr<TRUVeXmlNode> TRUVeXmlDocument::CreateCDATA(const QString& AContent) {
    const QByteArray text = utf8(AContent);
    return std::make_unique<TRUVeXmlNode>(this, xmlNewCDataBlock(FDoc, X(text), int(text.size())));
}

// Removes the root and its subtree; the empty document stays usable.
void TRUVeXmlDocument::Clear() {
    FRoot.reset();
}

// Lets trabalho work directly on the libxml2 tree. The wrappers are dropped first, without their
// nodes, because trabalho may move or free any of them. Node pointers obtained before the call are
// invalid afterwards, and a root gets a new wrapper.
void TRUVeXmlDocument::AlterarArvore(const std::function<void(_xmlDoc*)>& trabalho) {
    if (FRoot) {
        FRoot->release();
        FRoot.reset();
    }
    trabalho(FDoc);
    if (xmlNodePtr root = xmlDocGetRootElement(FDoc))
        FRoot = std::make_unique<TRUVeXmlNode>(this, root);
}

int TRUVeXmlDocument::saveMask() const {
    int mask = 0;
    // The enumerators hold libxml2's own option bits, so they can be combined as they are.
    for (TSaveOption o : FSaveOptions)
        mask |= int(o);
    return mask;
}

QByteArray TRUVeXmlDocument::Xml() const {
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buf, "UTF-8", saveMask());
    const long rc = ctxt ? xmlSaveDoc(ctxt, FDoc) : -1;
    // Closing flushes what libxml2 still holds, so the buffer is complete only after this.
    if (ctxt)
        xmlSaveClose(ctxt);
    if (rc == -1) {
        xmlBufferFree(buf);
        throw ERUVeXmlException(lastErrorMessage(nullptr));
    }
    QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

void TRUVeXmlDocument::SaveToFile(const QString& AFilename) const {
    xmlSaveCtxtPtr ctxt = xmlSaveToFilename(QFile::encodeName(AFilename).constData(), "UTF-8", saveMask());
    const long rc = ctxt ? xmlSaveDoc(ctxt, FDoc) : -1;
    // Closing writes the remaining data, so a failure such as a full disk may show up only here;
    // both results are checked.
    const int closed = ctxt ? xmlSaveClose(ctxt) : -1;
    if (rc == -1 || closed < 0)
        throw ERUVeXmlException(lastErrorMessage(nullptr));
}

void TRUVeXmlDocument::SaveToStream(QIODevice& AStream) const {
    // The whole text is produced first, so a serialisation error leaves the stream untouched.
    AStream.write(Xml());
}

void TRUVeXmlDocument::adopt(_xmlDoc* doc) {
    // The previous tree goes only once a new document exists, with its document.
    if (FRoot)
        FRoot->release();
    FRoot.reset();
    if (FDoc)
        xmlFreeDoc(FDoc);
    // Ownership passes here, before the root is checked, so a document refused for having no root
    // is still freed by the destructor.
    FDoc = doc;
    xmlNodePtr root = xmlDocGetRootElement(FDoc);
    if (!root)
        throw ERUVeXmlException(lastErrorMessage(nullptr));
    FRoot = std::make_unique<TRUVeXmlNode>(this, root);
}

// A failed parse leaves the current tree as it was, because adopt runs last. The prefix check
// applies only when FRecusarPrefixoSolto is set, and it has its own exception type so that callers
// can tell it apart.
void TRUVeXmlDocument::LoadFromXml(const QByteArray& AXmlDocument) {
    ensureLibXml();
    QString error;
    bool namespaceRecusado = false;
    xmlDocPtr doc =
        parseMemory(AXmlDocument, error, nullptr, 0, FRecusarPrefixoSolto ? &namespaceRecusado : nullptr);
    if (namespaceRecusado)
        throw ERUVeXmlNamespaceException(error);
    if (!doc)
        throw ERUVeXmlException(error);
    adopt(doc);
}

// Returns a bare libxml2 document that the caller must free, or null with the error set.
// Undeclared prefixes are not refused here. With compacto, short texts are stored inside their
// nodes, and such a tree must not be modified.
_xmlDoc* talvex::dfe::parseXmlDocument(const QByteArray& bytes, QString& error, bool compacto) {
    ensureLibXml();
    return parseMemory(bytes, error, nullptr, compacto ? XML_PARSE_COMPACT : 0);
}

void TRUVeXmlDocument::LoadFromFile(const QString& AFilename) {
    QFile f(AFilename);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeXmlException(
            QStringLiteral("Não foi possível abrir o arquivo XML %1: %2").arg(AFilename, f.errorString()));
    // The size is known before anything is read: an oversized file is refused at once.
    QString excesso;
    // parseMemory checks again the bytes actually read, since the file may have grown in between.
    if (!dentroDoLimite(f.size(), excesso))
        throw ERUVeXmlException(excesso);
    ensureLibXml();
    QString error;
    // The file's name stays the document's name; the bytes take the same checks as any other text.
    bool namespaceRecusado = false;
    xmlDocPtr doc = parseMemory(f.readAll(), error, QFile::encodeName(AFilename).constData(), 0,
                                FRecusarPrefixoSolto ? &namespaceRecusado : nullptr);
    if (namespaceRecusado)
        throw ERUVeXmlNamespaceException(error);
    if (!doc)
        throw ERUVeXmlException(error);
    adopt(doc);
}

void TRUVeXmlDocument::LoadFromStream(QIODevice& AStream) {
    // A sequential device has no size to check first: it is read no further than one byte past the limit.
    LoadFromXml(AStream.read(tamanhoMaximo.load() + 1));
}

qint64 talvex::dfe::TamanhoMaximoXml() {
    return tamanhoMaximo.load();
}

void talvex::dfe::SetTamanhoMaximoXml(qint64 bytes) {
    // Zero or a negative value restores the default, so a load always has a positive limit.
    tamanhoMaximo.store(bytes > 0 ? bytes : TamanhoMaximoXmlPadrao);
}

// ---------------------------------------------------------------------------------------------------------------
// Text helpers

QString RemoverEspacosEntreTags(const QString& XML) {
    if (XML.trimmed().isEmpty())
        return XML;
    QString r = XML;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Line breaks are deleted, not turned into spaces, so a text split as "a", break, "b" becomes
    // "ab".
    r.remove(QLatin1Char('\n'));
    QString before;
    // One pass takes at most one space off each side of a tag, so it repeats until nothing
    // changes. Three spaces between two tags become one after the first pass and none after the
    // second. Spaces at the edges of a field's text go too.
    do {
        before = r;
        r.replace(QLatin1String(" <"), QLatin1String("<"));
        r.replace(QLatin1String("> "), QLatin1String(">"));
    } while (r != before);
    return r;
}

QString EscaparMenorMaior(const QString& Texto) {
    // Escaped as XML text: the ampersand first, so that a text holding "&amp;" reaches the city as it was.
    QString r = Texto;
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return r;
}

// The ampersand reference is left alone, so this is not the full reverse of EscaparMenorMaior:
// "&amp;lt;" stays as it is.
QString DesescaparMenorMaiorAspas(const QString& Texto) {
    QString r = Texto;
    r.replace(QLatin1String("&lt;"), QLatin1String("<"));
    r.replace(QLatin1String("&gt;"), QLatin1String(">"));
    r.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return r;
}

QString IncluirCDATA(const QString& Texto) {
    // A "]]>" inside the text would end the section early and let the rest be read as markup: it is split
    // across two sections, so the text read back is the text given.
    QString t = Texto;
    // For "a]]>b" the first section holds "a]]" and the second ">b".
    t.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QLatin1String("<![CDATA[") + t + QLatin1String("]]>");
}

// Drops every mark and keeps the contents, which also joins a text that IncluirCDATA split in two.
QString RemoverCDATA(const QString& Texto) {
    QString r = Texto;
    r.remove(QLatin1String("<![CDATA["));
    r.remove(QLatin1String("]]>"));
    return r;
}

// The prefixes must include their colon. Only opening and closing tag names change; prefixed
// attributes and xmlns declarations stay.
QString RemoverPrefixos(const QString& XML, const QStringList& Prefixos) {
    if (XML.isEmpty())
        return XML;
    QString r = XML;
    for (const QString& p : Prefixos) {
        r.replace(QLatin1Char('<') + p, QLatin1String("<"));
        r.replace(QLatin1String("</") + p, QLatin1String("</"));
    }
    return r;
}

QString RemoverPrefixosNamespace(const QString& XML) {
    static const QStringList prefixes{
        "ns1:", "ns2:", "ns3:", "ns4:", "ns5:", "tc:", "ii:", "p1:", "nfse:", "m:", "s01:"};
    return RemoverPrefixos(XML, prefixes);
}

// Turns the listed br tags into semicolons, so "a", br, "b" becomes "a;b", and deletes real and
// escaped line breaks, tabs and twice-escaped angle brackets.
QString RemoverQuebrasLinhaXml(const QString& XML) {
    QString r = XML;
    r.remove(QLatin1Char('\n'));
    r.replace(QLatin1String("<br >"), QLatin1String(";"));
    r.replace(QLatin1String("<br>"), QLatin1String(";"));
    r.replace(QLatin1String("</br>"), QLatin1String(";"));
    for (const char* s : {"&#xD;", "&#xd;", "&amp;lt;", "&amp;gt;", "&#13;", "\t", "\n", "\r"})
        r.remove(QLatin1String(s));
    return r;
}

// Replaces one character by one, so the length does not change: "São" becomes "Sao". Characters
// outside 0xC0 to 0xFF are kept, as are accents stored as separate combining characters.
QString RetirarAcentosTexto(const QString& Texto) {
    QString r = Texto;
    for (QChar& c : r) {
        const ushort u = c.unicode();
        char b = 0;
        if (u >= 0xC0 && u <= 0xC6)
            b = 'A';
        else if (u == 0xC7)
            b = 'C';
        else if (u >= 0xC8 && u <= 0xCB)
            b = 'E';
        else if (u >= 0xCC && u <= 0xCF)
            b = 'I';
        else if (u == 0xD0)
            b = 'D';
        else if (u == 0xD1)
            b = 'N';
        else if (u >= 0xD2 && u <= 0xD6)
            b = 'O';
        else if (u == 0xD7)
            b = 'x';
        else if (u == 0xD8 || u == 0xF8)
            b = '0';
        else if (u >= 0xD9 && u <= 0xDC)
            b = 'U';
        else if (u == 0xDD)
            b = 'Y';
        else if (u == 0xDE || u == 0xFE)
            b = 'b';
        else if (u == 0xDF)
            b = 'B';
        else if (u >= 0xE0 && u <= 0xE6)
            b = 'a';
        else if (u == 0xE7)
            b = 'c';
        else if (u >= 0xE8 && u <= 0xEB)
            b = 'e';
        else if (u >= 0xEC && u <= 0xEF)
            b = 'i';
        else if (u == 0xF0 || (u >= 0xF2 && u <= 0xF6))
            b = 'o';
        else if (u == 0xF1)
            b = 'n';
        else if (u == 0xF7)
            b = '/';
        else if (u >= 0xF9 && u <= 0xFC)
            b = 'u';
        else if (u == 0xFD || u == 0xFF)
            b = 'y';
        // Zero means that no range matched.
        if (b)
            c = QLatin1Char(b);
    }
    return r;
}

namespace {
// Printable ASCII with single inner spaces and none at the ends: every rule below leaves such a text as it
// is, and nearly every field's content is one.
bool jaTratado(const QString& t) {
    const qsizetype n = t.size();
    if (n == 0)
        return true;
    const QChar* d = t.constData();
    if (d[0] == QLatin1Char(' ') || d[n - 1] == QLatin1Char(' '))
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u == u' ') {
            // Reading one position ahead stays within the text because its last character is known
            // not to be a space.
            if (d[i + 1] == QLatin1Char(' '))
                return false;
        } else if (u < 33 || u > 126) {
            return false;
        }
    }
    return true;
}
} // namespace

QString TratarConteudoTexto(bool RetirarEspacos, const QString& Texto, bool RetirarAcentos,
                            bool SubstituirQuebrasLinha, const QString& QuebraLinha) {
    // Returning the argument itself shares its data, so the common case copies nothing.
    if (jaTratado(Texto))
        return Texto;
    QString r = Texto;
    if (RetirarAcentos) {
        r = RetirarAcentosTexto(r);
        for (QChar& c : r) {
            const ushort u = c.unicode();
            // What is still outside printable ASCII becomes a space, a tab included; line breaks
            // are kept for the step below. This comes before the spaces are squeezed, so those it
            // creates are squeezed as well.
            if (!(u == 8 || u == 10 || u == 13 || (u >= 32 && u <= 126)))
                c = QLatin1Char(' ');
        }
    }
    if (RetirarEspacos) {
        // Each pass halves a run: four spaces become two, then one. It is done before the line
        // breaks are replaced, so spaces inside QuebraLinha are not squeezed.
        while (r.contains(QLatin1String("  ")))
            r.replace(QLatin1String("  "), QLatin1String(" "));
    }
    // A text of nothing but blanks and breaks is left for the final trim to empty; otherwise each
    // break in it would become a QuebraLinha.
    if (SubstituirQuebrasLinha && !r.trimmed().isEmpty()) {
        // The pair is unified first so that it counts as one break: with ";" as QuebraLinha,
        // "a\r\nb" gives "a;b".
        r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (QuebraLinha != QLatin1String("\n"))
            r.replace(QLatin1Char('\n'), QuebraLinha);
    }
    // A trailing break that was replaced is no longer white space and survives: "a\n" with ";"
    // gives "a;".
    return r.trimmed();
}
