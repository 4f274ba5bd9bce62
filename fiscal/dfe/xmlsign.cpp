#include "fiscal/dfe/xmlsign.h"

#include "fiscal/dfe/c14n.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/mensagem_schema.h"
#include "fiscal/dfe/schema_cache.h"
#include "fiscal/dfe/xml_namespaces.h"
#include "platform/crypto/certificate.h"
#include "platform/xml/liberar_xml.h"
#include "platform/xml/xml_document.h"

#include <QFileInfo>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const char* const kDSigNS = TALVEX_XMLNS_DSIG;
const char* const kExcC14N = TALVEX_XML_EXC_C14N;
const char* const kEnveloped = TALVEX_XMLNS_DSIG "enveloped-signature";

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

QString localName(const QString& name) {
    const qsizetype p = name.indexOf(QLatin1Char(':'));
    return p >= 0 ? name.mid(p + 1) : name;
}

bool nameIs(xmlNodePtr n, const QByteArray& name) {
    return n && n->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(n->name);
}

struct DocFree {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

struct Erro {
    bool has = false;
    int code = 0;
    QString message;
    QString campo; // the element the validator refused, as "group/field"
    void take(const xmlError* e) {
        if (!e || e->code == 0)
            return;
        has = true;
        code = e->code;
        message = e->message ? QString::fromUtf8(e->message) : QString();
        campo.clear();
        const auto* no = static_cast<const xmlNode*>(e->node);
        if (e->domain == XML_FROM_SCHEMASV && no && no->type == XML_ELEMENT_NODE && no->name) {
            campo = QString::fromUtf8(reinterpret_cast<const char*>(no->name));
            if (no->parent && no->parent->type == XML_ELEMENT_NODE && no->parent->name)
                campo = QString::fromUtf8(reinterpret_cast<const char*>(no->parent->name)) +
                        QLatin1Char('/') + campo;
        }
    }
};

// The error detail as the messages show it: text --> code - libxml2's message.
QString detalhe(const QString& texto, const Erro& e) {
    if (!e.has)
        return texto;
    QString s = texto + QStringLiteral(" --> ") + QString::number(e.code);
    if (!e.message.isEmpty())
        s += QStringLiteral(" - ") + e.message;
    return s;
}

const QString kMsgParse = QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");

// Every document goes through the model's one parse entry (no entities, DTD or network, whatever the
// process-wide defaults); the reason of a refusal follows the message.
DocPtr parse(const QByteArray& bytes, QString& erro, bool compacto = false) {
    return DocPtr(talvex::dfe::parseXmlDocument(bytes, erro, compacto));
}

QString falhaParse(const QString& erro) {
    return erro.isEmpty() ? kMsgParse : kMsgParse + QStringLiteral(" --> ") + erro;
}

xmlNodePtr findElement(xmlNodePtr from, const QByteArray& name) {
    for (xmlNodePtr n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (name == reinterpret_cast<const char*>(n->name))
            return n;
        if (xmlNodePtr f = findElement(n->children, name))
            return f;
    }
    return nullptr;
}

// First element of the name in document order from the root (the root itself first).
xmlNodePtr findFromRoot(xmlDocPtr doc, const QString& name) {
    xmlNodePtr root = xmlDocGetRootElement(doc);
    return root ? findElement(root, localName(name).toUtf8()) : nullptr;
}

bool isSignature(xmlNodePtr n, const QByteArray& sigName, const QByteArray& ns) {
    if (!nameIs(n, sigName))
        return false;
    if (ns.isEmpty())
        return true;
    return n->ns && n->ns->href && ns == reinterpret_cast<const char*>(n->ns->href);
}

xmlNodePtr findSignature(xmlDocPtr doc, const QString& sigNode, const QString& infElement,
                         const QString& ns) {
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root)
        return nullptr;
    const QByteArray sig = sigNode.toUtf8(), nsb = ns.toUtf8();
    xmlNodePtr signedEl = nullptr;
    if (!infElement.isEmpty()) {
        signedEl = findElement(root, localName(infElement).toUtf8());
        if (signedEl && signedEl->parent && signedEl->parent->name) {
            for (xmlNodePtr n = signedEl->parent->last; n; n = n->prev) {
                if (isSignature(n, sig, nsb))
                    return n;
                if (n == signedEl)
                    break;
            }
        }
        if (signedEl)
            for (xmlNodePtr n = signedEl->next; n; n = n->next)
                if (isSignature(n, sig, nsb))
                    return n;
    }
    if (isSignature(root->last, sig, nsb))
        return root->last;
    for (xmlNodePtr n = root->next; n; n = n->next)
        if (isSignature(n, sig, nsb))
            return n;
    return nullptr;
}

bool inside(xmlNodePtr n, xmlNodePtr ancestor) {
    for (; n; n = n->parent)
        if (n == ancestor)
            return true;
    return false;
}

// The node set of a same-document reference: the subtree of `apex` (or the whole document), less the
// enveloped signature.
struct Subset {
    xmlNodePtr apex = nullptr;
    xmlNodePtr excluded = nullptr;
};

int visible(void* data, xmlNodePtr node, xmlNodePtr parent) {
    const Subset* s = static_cast<const Subset*>(data);
    xmlNodePtr n = (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
    if (s->excluded && inside(n, s->excluded))
        return 0;
    if (s->apex && !inside(n, s->apex))
        return 0;
    return 1;
}

// libxml2 writes into a buffer of its own, copied out once at the end: appending its many small writes to a
// QByteArray costs more than the canonicalisation itself.
struct BufferFree {
    void operator()(xmlBufferPtr b) const { xmlBufferFree(b); }
};
using BufferPtr = std::unique_ptr<xmlBuffer, BufferFree>;

QByteArray bytesOf(const BufferPtr& b) {
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(b.get())), xmlBufferLength(b.get()));
}

struct LastError {
    Erro erro;
    static void handler(void* data, xmlError* e) { static_cast<LastError*>(data)->erro.take(e); }
};

// Routes libxml2's errors of this thread into `first` while alive, instead of standard error. The first one
// is the cause; later ones only report the unwinding.
struct CaptureErrors {
    static void handler(void* data, xmlError* e) {
        Erro& erro = static_cast<LastError*>(data)->erro;
        if (!erro.has)
            erro.take(e);
    }
    explicit CaptureErrors(LastError& first) { xmlSetStructuredErrorFunc(&first, handler); }
    ~CaptureErrors() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    CaptureErrors(const CaptureErrors&) = delete;
    CaptureErrors& operator=(const CaptureErrors&) = delete;
};

// A subtree apart: the apex copied as the root of a document of its own, carrying what the subtree inherits
// in canonical form (every namespace in scope and, for the inclusive form, the xml: attributes of its
// ancestors). Its whole-document canonical form is the subtree's, without walking the rest of the document.
DocPtr subtreeApart(xmlNodePtr apex, bool exclusive) {
    DocPtr d(xmlNewDoc(X("1.0")));
    xmlNodePtr copy = d ? xmlDocCopyNode(apex, d.get(), 1) : nullptr;
    if (!copy)
        return nullptr;
    xmlDocSetRootElement(d.get(), copy);
    if (xmlNsPtr* inScope = xmlGetNsList(apex->doc, apex)) {
        for (xmlNsPtr* ns = inScope; *ns; ++ns) {
            const bool vazio = !(*ns)->href || !*(*ns)->href;
            bool declarado = false;
            for (xmlNsPtr def = copy->nsDef; def && !declarado; def = def->next)
                declarado = xmlStrEqual(def->prefix, (*ns)->prefix);
            if (!declarado && !vazio)
                xmlNewNs(copy, (*ns)->href, (*ns)->prefix);
        }
        talvex::dfe::liberarXml(inScope);
    }
    if (!exclusive)
        for (xmlNodePtr a = apex->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent)
            for (xmlAttrPtr at = a->properties; at; at = at->next)
                if (at->ns && xmlStrEqual(at->ns->href, XML_XML_NAMESPACE) &&
                    !xmlHasNsProp(copy, at->name, XML_XML_NAMESPACE)) {
                    xmlChar* v = xmlNodeListGetString(a->doc, at->children, 1);
                    xmlSetNsProp(copy, xmlSearchNsByHref(d.get(), copy, XML_XML_NAMESPACE), at->name, v);
                    talvex::dfe::liberarXml(v);
                }
    return d;
}

// The subtree of `apex`, less `excluded`, in canonical form. A subtree that excludes nothing of its own is
// copied apart and canonicalised whole: the node-set filter would be asked about every node of the document
// (namespace and attribute nodes included), each time walking up to the root.
// The signer's own documents take the one-walk canonical form of the parsed tree (`emArvore`); documents
// being checked keep libxml2's, so that the check does not lean on the writer it checks.
QByteArray canonical(xmlDocPtr doc, xmlNodePtr apex, xmlNodePtr excluded, bool exclusive,
                     bool emArvore = false) {
    if (apex && excluded && !inside(excluded, apex))
        excluded = nullptr;
    if (emArvore && apex && !excluded) {
        QByteArray out;
        if (talvex::dfe::canonicalSubtree(apex, exclusive, out))
            return out;
    }
    DocPtr apart;
    if (apex && !excluded) {
        apart = subtreeApart(apex, exclusive);
        if (apart) {
            doc = apart.get();
            apex = nullptr;
        }
    }
    Subset subset{apex, excluded};
    QByteArray out;
    LastError last;
    int r = -1;
    {
        CaptureErrors capture(last);
        BufferPtr memoria(xmlBufferCreate());
        xmlOutputBufferPtr buf = memoria ? xmlOutputBufferCreateBuffer(memoria.get(), nullptr) : nullptr;
        r = !buf ? -1
                 : xmlC14NExecute(doc, apart ? nullptr : visible, apart ? nullptr : &subset,
                                  exclusive ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0, nullptr, 0, buf);
        if (xmlOutputBufferClose(buf) < 0)
            r = -1;
        if (r >= 0)
            out = bytesOf(memoria);
    }
    if (r < 0 || out.isEmpty())
        throw ERUVeDFeException(detalhe(QStringLiteral("Erro ao aplicar transformação C14N"), last.erro));
    return out;
}

const EVP_MD* digestOf(TSSLDgst d) {
    switch (d) {
    case TSSLDgst::dgstSHA256:
        return EVP_sha256();
    case TSSLDgst::dgstSHA512:
        return EVP_sha512();
    case TSSLDgst::dgstMD5:
        return EVP_md5();
    default:
        return EVP_sha1();
    }
}

// Digest named by a DigestMethod or SignatureMethod algorithm; null for one we do not accept.
const EVP_MD* digestOfAlgorithm(const QByteArray& uri) {
    if (uri.endsWith("#sha1") || uri.endsWith("#rsa-sha1"))
        return EVP_sha1();
    if (uri.endsWith("#sha256") || uri.endsWith("#rsa-sha256"))
        return EVP_sha256();
    if (uri.endsWith("#sha512") || uri.endsWith("#rsa-sha512"))
        return EVP_sha512();
    return nullptr;
}

QByteArray digest(const QByteArray& data, const EVP_MD* md) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!EVP_Digest(data.constData(), size_t(data.size()), out, &len, md, nullptr))
        throw ERUVeDFeException(QStringLiteral("Erro ao calcular o Hash"));
    return QByteArray(reinterpret_cast<const char*>(out), int(len));
}

QByteArray rsaSign(const QByteArray& data, const EVP_MD* md, EVP_PKEY* key) {
    // The signature names an RSA algorithm: another kind of key would give a value no verifier accepts.
    if (key && EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA)
        throw ERUVeDFeException(QStringLiteral("Erro ao assinar: a chave privada do certificado não é RSA"));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t len = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(data.constData()),
                       size_t(data.size())) != 1)
        throw ERUVeDFeExceptionNoPrivateKey(QStringLiteral("Erro ao assinar: chave privada inválida"));
    QByteArray sig(int(len), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) != 1)
        throw ERUVeDFeExceptionNoPrivateKey(QStringLiteral("Erro ao assinar: chave privada inválida"));
    sig.resize(int(len));
    return sig;
}

bool rsaVerify(const QByteArray& data, const EVP_MD* md, EVP_PKEY* key, const QByteArray& sig) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, key) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.constData()),
                            size_t(sig.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                            size_t(data.size())) == 1;
}

QByteArray content(xmlNodePtr n) {
    if (!n)
        return QByteArray();
    xmlChar* c = xmlNodeGetContent(n);
    QByteArray r(reinterpret_cast<const char*>(c));
    talvex::dfe::liberarXml(c);
    return r;
}

QByteArray attr(xmlNodePtr n, const char* name) {
    if (!n)
        return QByteArray();
    xmlChar* v = xmlGetProp(n, X(name));
    if (!v)
        return QByteArray();
    QByteArray r(reinterpret_cast<const char*>(v));
    talvex::dfe::liberarXml(v);
    return r;
}

bool hasAttr(xmlNodePtr n, const char* name) {
    return n && xmlHasProp(n, X(name));
}

// One pass, and none when the text has no break: a replace per break moves the rest of the document each
// time.
QByteArray stripBreaks(QByteArray s) {
    const char* inicio = s.constData();
    const qsizetype n = s.size();
    const char* fimTexto = inicio + n;
    const char* lf = static_cast<const char*>(std::memchr(inicio, '\n', size_t(n)));
    const char* cr = static_cast<const char*>(std::memchr(inicio, '\r', size_t(n)));
    if (!lf && !cr)
        return s;
    // Copied a run at a time between breaks; the next break of each kind is searched again only once passed.
    const auto proxima = [&](const char* de, char c) {
        return static_cast<const char*>(std::memchr(de, c, size_t(fimTexto - de)));
    };
    QByteArray saida(n, Qt::Uninitialized);
    char* d = saida.data();
    const char* p = inicio;
    while (lf || cr) {
        const char* quebra = !lf ? cr : !cr ? lf : std::min(lf, cr);
        std::memcpy(d, p, size_t(quebra - p));
        d += quebra - p;
        p = quebra + 1;
        if (quebra == lf)
            lf = p < fimTexto ? proxima(p, '\n') : nullptr;
        else
            cr = p < fimTexto ? proxima(p, '\r') : nullptr;
    }
    std::memcpy(d, p, size_t(fimTexto - p));
    d += fimTexto - p;
    saida.truncate(d - saida.constData());
    return saida;
}

// Elements whose Id attribute has the value, in document order.
void collectById(xmlNodePtr from, const QByteArray& idAttr, const QByteArray& id, QList<xmlNodePtr>& out) {
    for (xmlNodePtr n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (hasAttr(n, idAttr.constData()) && attr(n, idAttr.constData()) == id)
            out << n;
        collectById(n->children, idAttr, id, out);
    }
}

// The position of an element in document order (the root is 0), or -1 when it is not in the tree.
int ordemNoDocumento(xmlNodePtr raiz, xmlNodePtr alvo) {
    int ordem = 0;
    for (xmlNodePtr n = raiz; n;) {
        if (n == alvo)
            return ordem;
        ++ordem;
        xmlNodePtr proximo = nullptr;
        for (xmlNodePtr c = n->children; c && !proximo; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                proximo = c;
        for (xmlNodePtr subir = n; !proximo && subir && subir != raiz; subir = subir->parent)
            for (xmlNodePtr irmao = subir->next; irmao && !proximo; irmao = irmao->next)
                if (irmao->type == XML_ELEMENT_NODE)
                    proximo = irmao;
        n = proximo;
    }
    return -1;
}

int elementosDaSubarvore(xmlNodePtr n) {
    int total = 1;
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            total += elementosDaSubarvore(c);
    return total;
}

// Where an element stands in the text: the '<' of its start tag, the '<' of its end tag (-1 for an
// empty-element tag) and the byte after its last one.
struct Trecho {
    qsizetype inicio = -1, fechamento = -1, fim = -1;
};

// The text of the elements numbered (in document order) in `quais`, read from the markup of a document the
// parser accepted, which has no DOCTYPE: comments, CDATA sections and processing instructions are passed
// over, and a quoted attribute value may hold '>'; text cannot hold a bare '<'. False when the text does not
// read that way.
bool trechosDosElementos(const QByteArray& xml, qsizetype de,
                         std::initializer_list<std::pair<int, Trecho*>> quais) {
    const char* t = xml.constData();
    const qsizetype n = xml.size();
    // Several entries may name one element (the root may also be the target).
    const auto marcar = [&](int ordem, qsizetype Trecho::*campo, qsizetype valor) {
        for (const auto& [numero, destino] : quais)
            if (numero == ordem)
                destino->*campo = valor;
    };
    const auto pular = [&](qsizetype p, const char* fim) {
        const qsizetype f = xml.indexOf(fim, p);
        return f < 0 ? n : f + qsizetype(std::strlen(fim));
    };
    const auto comeca = [&](qsizetype p, const char* marca) {
        const qsizetype k = qsizetype(std::strlen(marca));
        return p + k <= n && std::memcmp(t + p, marca, size_t(k)) == 0;
    };
    std::vector<int> abertos;
    int ordem = -1;
    for (qsizetype p = xml.indexOf('<', de); p >= 0 && p < n; p = xml.indexOf('<', p)) {
        if (p + 1 >= n)
            return false;
        if (comeca(p, "<!--")) {
            p = pular(p + 4, "-->");
        } else if (comeca(p, "<![CDATA[")) {
            p = pular(p + 9, "]]>");
        } else if (t[p + 1] == '?') {
            p = pular(p + 2, "?>");
        } else if (t[p + 1] == '!') {
            return false;
        } else if (t[p + 1] == '/') {
            const qsizetype f = xml.indexOf('>', p);
            if (f < 0 || abertos.empty())
                return false;
            marcar(abertos.back(), &Trecho::fechamento, p);
            marcar(abertos.back(), &Trecho::fim, f + 1);
            abertos.pop_back();
            p = f + 1;
        } else {
            qsizetype f = p + 1;
            for (char aspas = 0; f < n; ++f) {
                const char c = t[f];
                if (aspas)
                    aspas = c == aspas ? 0 : aspas;
                else if (c == '"' || c == '\'')
                    aspas = c;
                else if (c == '>')
                    break;
            }
            if (f >= n)
                return false;
            marcar(++ordem, &Trecho::inicio, p);
            if (t[f - 1] == '/') {
                marcar(ordem, &Trecho::fim, f + 1);
            } else {
                abertos.push_back(ordem);
            }
            p = f + 1;
        }
    }
    return abertos.empty();
}

bool soEspacos(const char* inicio, const char* fim) {
    for (const char* c = inicio; c < fim; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
            return false;
    return true;
}

// The declaration the serialiser writes for a document saved as UTF-8.
QByteArray declaracaoUtf8(const xmlChar* versao, int standalone) {
    QByteArray d = "<?xml version=\"" + QByteArray(versao ? reinterpret_cast<const char*>(versao) : "1.0") +
                   "\" encoding=\"UTF-8\"";
    if (standalone == 0)
        d += " standalone=\"no\"";
    else if (standalone == 1)
        d += " standalone=\"yes\"";
    return d + "?>";
}

// A node (the whole document when null) as the serialiser writes it: empty elements with an end tag.
QByteArray serializar(xmlDocPtr doc, xmlNodePtr no, bool declaracao) {
    BufferPtr salvo(xmlBufferCreate());
    xmlSaveCtxtPtr save =
        salvo ? xmlSaveToBuffer(salvo.get(), "UTF-8", XML_SAVE_NO_EMPTY | (declaracao ? 0 : XML_SAVE_NO_DECL))
              : nullptr;
    if (!save || (no ? xmlSaveTree(save, no) : xmlSaveDoc(save, doc)) < 0) {
        if (save)
            xmlSaveClose(save);
        throw ERUVeDFeException(QStringLiteral("Erro ao salvar o XML assinado"));
    }
    if (xmlSaveClose(save) < 0)
        throw ERUVeDFeException(QStringLiteral("Erro ao salvar o XML assinado"));
    return bytesOf(salvo);
}

QString oneLineSubject(X509* cert) {
    char buf[512];
    X509_NAME_oneline(X509_get_subject_name(cert), buf, sizeof buf);
    return QString::fromUtf8(buf);
}

void collectByName(xmlNodePtr from, const QByteArray& name, QList<xmlNodePtr>& out) {
    for (xmlNodePtr n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (name == reinterpret_cast<const char*>(n->name))
            out << n;
        collectByName(n->children, name, out);
    }
}

int childrenNamed(xmlNodePtr parent, const xmlChar* name) {
    int count = 0;
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
        count += (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, name)) ? 1 : 0;
    return count;
}

// Local names from the root down to the element.
QStringList pathOf(xmlNodePtr n) {
    QStringList steps;
    for (; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        steps.prepend(QString::fromUtf8(reinterpret_cast<const char*>(n->name)));
    return steps;
}

// The signed element as the reader of its family takes it. `caminhos` holds the reader's paths from the
// root ("NFe/infNFe|nfeProc/NFe/infNFe"); a bare name accepts the element wherever it is. Either way the
// element must be the only one of its name in the document, and each step of its path the only child of
// that name: no second copy can be what a reader takes instead.
xmlNodePtr signedElement(xmlDocPtr doc, const QString& caminhos, QString& msg) {
    const QStringList alternativas = caminhos.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const QString nome = localName(alternativas.first().section(QLatin1Char('/'), -1));
    QList<xmlNodePtr> found;
    collectByName(xmlDocGetRootElement(doc), nome.toUtf8(), found);
    if (found.isEmpty()) {
        msg = QStringLiteral("Erro: Falha ao localizar o elemento assinado \"%1\"").arg(nome);
        return nullptr;
    }
    if (found.size() > 1) {
        msg = QStringLiteral("Assinatura inválida: o documento tem %1 elementos \"%2\" e só um pode ser "
                             "o assinado")
                  .arg(found.size())
                  .arg(nome);
        return nullptr;
    }
    xmlNodePtr el = found.first();
    const QStringList caminho = pathOf(el);
    bool noCaminho = false;
    for (const QString& alt : alternativas) {
        QStringList steps = alt.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (QString& step : steps)
            step = localName(step);
        if (steps.size() == 1 || steps == caminho)
            noCaminho = true;
    }
    for (xmlNodePtr n = el; noCaminho && n->parent && n->parent->type == XML_ELEMENT_NODE; n = n->parent)
        noCaminho = childrenNamed(n->parent, n->name) == 1;
    if (!noCaminho) {
        msg = QStringLiteral("Assinatura inválida: o elemento \"%1\" está em %2, fora do lugar em que o "
                             "documento é lido (%3)")
                  .arg(nome, caminho.join(QLatin1Char('/')), alternativas.join(QStringLiteral(" ou ")));
        return nullptr;
    }
    return el;
}

// The enveloped signature of the signed element: its one sibling of that name (or, failing that, its one
// child). One placed anywhere else is not the signature of what is read.
xmlNodePtr signatureOf(xmlNodePtr el, const QByteArray& sigName, const QByteArray& ns, QString& msg) {
    for (xmlNodePtr parent : {el->parent, el}) {
        QList<xmlNodePtr> sigs;
        for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
            if (isSignature(c, sigName, ns))
                sigs << c;
        if (sigs.size() == 1)
            return sigs.first();
        if (sigs.size() > 1) {
            msg = QStringLiteral("Assinatura inválida: há mais de uma assinatura junto ao elemento assinado");
            return nullptr;
        }
    }
    msg = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
    return nullptr;
}

// Whether the certificate chains to the authorities of `ca` (a PEM file or a folder of hashed PEM files).
bool signerTrusted(X509* cert, const QString& ca, QString& motivo) {
    const QFileInfo info(ca);
    if (!info.exists() || !info.isReadable()) {
        motivo = QStringLiteral("arquivo de autoridades certificadoras não encontrado ou sem permissão de "
                                "leitura: %1")
                     .arg(ca);
        return false;
    }
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    const QByteArray path = QFile::encodeName(ca);
    const bool dir = info.isDir();
    if (!store || X509_STORE_load_locations(store.get(), dir ? nullptr : path.constData(),
                                            dir ? path.constData() : nullptr) != 1) {
        motivo = QStringLiteral("arquivo de autoridades certificadoras ilegível: %1").arg(ca);
        return false;
    }
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(),
                                                                        X509_STORE_CTX_free);
    if (ctx && X509_STORE_CTX_init(ctx.get(), store.get(), cert, nullptr) == 1) {
        // Documents are kept for years: a signer whose certificate expired after it signed still signed it
        // (the authority's protocol dates the document). The chain and its signatures are checked, not
        // today's date.
        X509_STORE_CTX_set_flags(ctx.get(), X509_V_FLAG_NO_CHECK_TIME);
        if (X509_verify_cert(ctx.get()) == 1)
            return true;
    }
    motivo = QString::fromUtf8(X509_verify_cert_error_string(ctx ? X509_STORE_CTX_get_error(ctx.get()) : 0));
    return false;
}

// The signature's values filled in its template, which stands where it is signed: the digest of the signed
// content, the signature of SignedInfo's canonical form there and the certificate.
void preencherAssinatura(xmlDocPtr doc, xmlNodePtr signature, const QByteArray& digestInput, const EVP_MD* md,
                         bool exclusivo, EVP_PKEY* key, X509* cert) {
    xmlNodePtr digestValue = findElement(signature, "DigestValue");
    if (!digestValue)
        throw ERUVeDFeException(QStringLiteral("Node DigestValue não encontrado"));
    xmlNodeSetContent(digestValue, X(digest(digestInput, md).toBase64().constData()));

    xmlNodePtr signedInfo = findElement(signature, "SignedInfo");
    if (!signedInfo)
        throw ERUVeDFeException(QStringLiteral("Node SignedInfo não encontrado"));
    const QByteArray siC14n = canonical(doc, signedInfo, nullptr, exclusivo, true);
    xmlNodePtr signatureValue = findElement(signature, "SignatureValue");
    if (!signatureValue)
        throw ERUVeDFeException(QStringLiteral("Node SignatureValue não encontrado"));
    xmlNodeSetContent(signatureValue, X(rsaSign(siC14n, md, key).toBase64().constData()));

    xmlNodePtr x509 = findElement(signature, "X509Certificate");
    if (!x509)
        throw ERUVeDFeException(QStringLiteral("Node X509Certificate não encontrado"));
    unsigned char* der = nullptr;
    const int derLen = i2d_X509(cert, &der);
    if (derLen <= 0)
        throw ERUVeDFeException(QStringLiteral("Erro ao ler o certificado"));
    const QByteArray der64 = QByteArray(reinterpret_cast<const char*>(der), derLen).toBase64();
    OPENSSL_free(der);
    xmlNodeSetContent(x509, X(der64.constData()));
}

// Where the body starts: after the declaration, when there is one.
qsizetype inicioDoCorpo(const QByteArray& xml) {
    const qsizetype d = xml.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArrayView resto = QByteArrayView(xml).sliced(d);
    if (!resto.startsWith("<?xml ") && !resto.startsWith("<?xml\t"))
        return 0;
    const qsizetype f = xml.indexOf("?>", d);
    return f < 0 ? 0 : f + 2;
}

// The output is the input's own text with the signature in place (at the end of the element numbered
// `ordemAlvo`, the old one numbered `ordemAntiga` left out): the signature is over the canonical form, which
// both texts share, and writing the whole document again would cost more than signing it. False when the
// text does not take it that way (the element is written as an empty-element tag).
bool assinaturaNoTexto(const QByteArray& xml, int ordemAlvo, int ordemAntiga, const QByteArray& assinatura,
                       const QByteArray& declaracao, QByteArray& out) {
    const qsizetype inicioCorpo = inicioDoCorpo(xml);
    Trecho raiz, alvo, antigo;
    if (!trechosDosElementos(xml, inicioCorpo, {{0, &raiz}, {ordemAlvo, &alvo}, {ordemAntiga, &antigo}}) ||
        raiz.fim <= 0 || alvo.fechamento <= 0 || (ordemAntiga >= 0 && antigo.fim <= antigo.inicio))
        return false;
    out.clear();
    out.reserve(xml.size() + assinatura.size() + 64);
    out += declaracao;
    // Blanks outside the root are not part of the document; comments and instructions are kept.
    const char* t = xml.constData();
    qsizetype de = soEspacos(t + inicioCorpo, t + raiz.inicio) ? raiz.inicio : inicioCorpo;
    const qsizetype ate = soEspacos(t + raiz.fim, t + xml.size()) ? raiz.fim : xml.size();
    const auto copiar = [&](qsizetype a, qsizetype b) {
        if (b > a)
            out.append(t + a, b - a);
    };
    if (ordemAntiga >= 0 && antigo.fim <= alvo.fechamento) {
        copiar(de, antigo.inicio);
        de = antigo.fim;
    }
    copiar(de, alvo.fechamento);
    out += assinatura;
    de = alvo.fechamento;
    if (ordemAntiga >= 0 && antigo.inicio >= alvo.fechamento) {
        copiar(de, antigo.inicio);
        de = antigo.fim;
    }
    copiar(de, ate);
    return true;
}

// The signature template parsed apart, under an element standing for the one that takes it
// (`contexto`: what that one has in scope); null when it does not parse.
DocPtr modeloAparte(const QByteArray& templ, const QByteArray& contexto, QString& erro) {
    return parse("<a" + contexto + ">" + templ + "</a>", erro);
}

} // namespace

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDFeSSL* ADFeSSL) : TDFeSSLXmlSignClass(ADFeSSL) {}
TDFeSSLXmlSignLibXml2::~TDFeSSLXmlSignLibXml2() = default;

void RegistrarXmlSignLibXml2() {
    TDFeSSL::RegistrarXmlSignLibXml2(
        [](TDFeSSL* ssl) { return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl); });
}

namespace {
// Registered whenever this back-end is part of the program.
const bool kRegistrado = (RegistrarXmlSignLibXml2(), true);
} // namespace

// Signing through the facade uses its certificate and its digest and canonicalisation settings.
void TDFeSSLXmlSignLibXml2::doFacade() {
    if (!FpDFeSSL)
        return;
    SSLDgst = FpDFeSSL->SSLDgst;
    SSLC14NMode = FpDFeSSL->SSLC14NMode;
}

QString TDFeSSLXmlSignLibXml2::Assinar(const QString& ConteudoXML, const QString& docElement,
                                       const QString& infElement, const QString& SignatureNode,
                                       const QString& SelectionNamespaces, const QString& IdSignature,
                                       const QString& IdAttr, const QString& IdSignatureValue) {
    doFacade();
    if (FpDFeSSL) {
        FpDFeSSL->CarregarCertificadoSeNecessario();
        const TCertContext cert = FpDFeSSL->CertContextWinApi();
        if (!cert || !cert->privateKey())
            throw ERUVeDFeExceptionNoPrivateKey(
                QStringLiteral("Certificado não informado ou sem chave privada"));
        SetCertificado(cert->x509(), cert->privateKey());
    }
    return QString::fromUtf8(Assinar(ConteudoXML.toUtf8(), docElement, infElement, SignatureNode,
                                     SelectionNamespaces, IdSignature, IdAttr, IdSignatureValue));
}

bool TDFeSSLXmlSignLibXml2::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) {
    return Validar(ConteudoXML.toUtf8(), ArqSchema, MsgErro);
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro,
                                                const QString& infElement, const QString& SignatureNode,
                                                const QString& SelectionNamespaces,
                                                const QString& IdSignature, const QString& IdAttr) {
    return VerificarAssinatura(ConteudoXML.toUtf8(), MsgErro, infElement, SignatureNode, SelectionNamespaces,
                               IdSignature, IdAttr);
}

void TDFeSSLXmlSignLibXml2::SetCertificado(X509* certificado, EVP_PKEY* chavePrivada) {
    m_cert = certificado;
    m_key = chavePrivada;
}

void TDFeSSLXmlSignLibXml2::inicializar() {
    if (FLibXml2Inicializada)
        return;
    // Only the parser itself is initialised, once per process. Entity substitution and DTD loading stay off:
    // every parse here passes its own safe options.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    FLibXml2Inicializada = true;
}

void TDFeSSLXmlSignLibXml2::AjustarValoresPadraoAssinatura(QString& SignatureNode,
                                                           QString& SelectionNamespaces) const {
    SignatureNode = QStringLiteral("Signature");
    SelectionNamespaces = QString::fromLatin1(kDSigNS);
}

QByteArray TDFeSSLXmlSignLibXml2::Assinar(const QByteArray& ConteudoXML, const QString& docElement,
                                          const QString& infElement, QString SignatureNode,
                                          QString SelectionNamespaces, const QString& IdSignature,
                                          const QString& IdAttr, const QString& IdSignatureValue) {
    inicializar();
    AjustarValoresPadraoAssinatura(SignatureNode, SelectionNamespaces);
    if (!m_cert || !m_key)
        throw ERUVeDFeExceptionNoPrivateKey(QStringLiteral("Certificado não informado ou sem chave privada"));

    // What is signed is what is sent: the breaks go before the digest, not after.
    QByteArray xml = stripBreaks(ConteudoXML);
    const bool declaraUtf8 = [&] {
        const QByteArray head = xml.left(50).toLower();
        const qsizetype e = head.indexOf("encoding");
        return e >= 0 && head.indexOf("utf-8", e) > e;
    }();
    if (!declaraUtf8) {
        const qsizetype d1 = xml.indexOf("<?");
        if (d1 >= 0) {
            const qsizetype d2 = xml.indexOf("?>", d1);
            if (d2 >= 0)
                xml.remove(d1, d2 + 2 - d1);
        }
        xml.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    }

    const QString uri = QString::fromUtf8(RUVeDFeUtil::ExtrairURIUtf8(xml, docElement, IdAttr));
    const bool exclusivo = SSLC14NMode == TSSLC14NMode::cmC14N_EXCLUSIVE;
    const EVP_MD* md = digestOf(SSLDgst);
    const QByteArray templ =
        RUVeDFeUtil::GerarElementoAssinatura(uri, true, IdSignature, SSLDgst, IdSignatureValue, exclusivo)
            .toUtf8();

    // The document is read in one parse that builds no tree: the signed element's canonical form, where the
    // signature goes and what that place has in scope, and the old signature to leave out, are all signing
    // needs of it. Whatever that reading leaves (a parse error, an old signature inside the signed element,
    // an empty-element tag) goes through the tree below.
    talvex::dfe::LeituraAssinatura leitura;
    if (!uri.isEmpty() &&
        talvex::dfe::lerParaAssinar(xml,
                                    {localName(infElement).toUtf8(), localName(docElement).toUtf8(),
                                     SignatureNode.toUtf8(), SelectionNamespaces.toUtf8(), exclusivo},
                                    leitura)) {
        QString erroModelo;
        DocPtr aparte = modeloAparte(templ, leitura.contextoAlvo, erroModelo);
        xmlNodePtr signature = aparte ? xmlDocGetRootElement(aparte.get())->children : nullptr;
        if (signature) {
            preencherAssinatura(aparte.get(), signature, leitura.canonico, md, exclusivo, m_key, m_cert);
            QByteArray out;
            if (assinaturaNoTexto(
                    xml, leitura.ordemAlvo, leitura.ordemAntiga, serializar(aparte.get(), signature, false),
                    declaraUtf8 ? declaracaoUtf8(X(leitura.versao.constData()), leitura.standalone)
                                : QByteArray(),
                    out))
                return out;
        }
    }

    // The signer only reads the tree, adds the signature as a whole and removes an old one as a whole, so
    // short texts may stay inside their nodes.
    QString erro;
    DocPtr doc = parse(xml, erro, true);
    if (!doc)
        throw ERUVeDFeException(falhaParse(erro));
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    if (!root)
        throw ERUVeDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));

    // A signature already there is replaced. Its place in the text is remembered by its order among the
    // elements, so that the output can leave it out.
    int ordemAntiga = -1, elementosAntigos = 0;
    if (xmlNodePtr old = findSignature(doc.get(), SignatureNode, infElement, SelectionNamespaces)) {
        ordemAntiga = ordemNoDocumento(root, old);
        elementosAntigos = elementosDaSubarvore(old);
        xmlUnlinkNode(old);
        xmlFreeNode(old);
    }

    xmlNodePtr signedEl = nullptr;
    if (!uri.isEmpty()) {
        signedEl = findFromRoot(doc.get(), infElement);
        if (!signedEl)
            throw ERUVeDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
    }
    const QByteArray digestInput = canonical(doc.get(), signedEl, nullptr, exclusivo, true);

    // The template goes in as the last child of docElement.
    xmlNodePtr target = docElement.isEmpty() ? root : findFromRoot(doc.get(), docElement);
    if (!target)
        throw ERUVeDFeException(QStringLiteral("Nenhum elemento encontrado"));
    int ordemAlvo = ordemNoDocumento(root, target);
    if (ordemAntiga >= 0 && ordemAlvo >= ordemAntiga)
        ordemAlvo += elementosAntigos; // its order in the text, where the old signature still stands
    QString erroTemplate;
    DocPtr scratch = parse("<a>" + templ + "</a>", erroTemplate);
    if (!scratch)
        throw ERUVeDFeException(falhaParse(erroTemplate));
    xmlNodePtr signature = nullptr;
    for (xmlNodePtr c = xmlDocGetRootElement(scratch.get())->children; c; c = c->next) {
        xmlNodePtr copy = xmlDocCopyNode(c, doc.get(), 1);
        if (!copy)
            throw ERUVeDFeException(QStringLiteral("Erro ao selecionar os elementos do XML."));
        xmlAddChild(target, copy);
        if (!signature)
            signature = copy;
    }
    preencherAssinatura(doc.get(), signature, digestInput, md, exclusivo, m_key, m_cert);

    QByteArray out;
    if (assinaturaNoTexto(xml, ordemAlvo, ordemAntiga, serializar(doc.get(), signature, false),
                          declaraUtf8 ? declaracaoUtf8(doc->version, doc->standalone) : QByteArray(), out))
        return out;

    // An element written as an empty-element tag cannot take the signature in place: the document is written
    // again.
    out = serializar(doc.get(), nullptr, declaraUtf8);
    // The serialiser breaks the line after the declaration and at the end, outside the signed content.
    if (out.startsWith("<?")) {
        const qsizetype d = out.indexOf("?>");
        qsizetype e = d + 2;
        while (e < out.size() && (out.at(e) == '\n' || out.at(e) == '\r'))
            ++e;
        out.remove(d + 2, e - d - 2);
    }
    while (out.endsWith('\n') || out.endsWith('\r'))
        out.chop(1);
    return out;
}

namespace {

// A signer's certificate decoded, with its subject and public key: the documents of one issuer carry the
// same certificate, which is decoded once.
struct CertificadoLido {
    QByteArray der;
    std::unique_ptr<X509, decltype(&X509_free)> x509{nullptr, X509_free};
    QString assunto;
    EVP_PKEY* chave = nullptr; // owned by x509
};

// The last few certificates this thread decoded, newest first; nullptr for one that does not decode.
const CertificadoLido* certificadoLido(const QByteArray& der) {
    thread_local std::vector<std::unique_ptr<CertificadoLido>> lidos;
    constexpr size_t kGuardados = 8;
    for (size_t i = 0; i < lidos.size(); ++i)
        if (lidos[i]->der == der) {
            std::rotate(lidos.begin(), lidos.begin() + qsizetype(i), lidos.begin() + qsizetype(i) + 1);
            return lidos.front().get();
        }
    auto lido = std::make_unique<CertificadoLido>();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    lido->x509.reset(d2i_X509(nullptr, &p, der.size()));
    if (!lido->x509)
        return nullptr;
    lido->der = der;
    lido->assunto = oneLineSubject(lido->x509.get());
    lido->chave = X509_get0_pubkey(lido->x509.get());
    lidos.insert(lidos.begin(), std::move(lido));
    if (lidos.size() > kGuardados)
        lidos.pop_back();
    return lidos.front().get();
}

} // namespace

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QByteArray& ConteudoXML, QString& MsgErro,
                                                const QString& infElement, QString SignatureNode,
                                                QString SelectionNamespaces, const QString& IdSignature,
                                                const QString& IdAttr) {
    inicializar();
    AjustarValoresPadraoAssinatura(SignatureNode, SelectionNamespaces);
    MsgErro.clear();
    m_signerDer.clear();
    FAssinanteSubject.clear();
    FAssinanteConfiavel = false;

    QString erro;
    DocPtr doc = parse(ConteudoXML, erro);
    if (!doc) {
        MsgErro = falhaParse(erro);
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    if (!root) {
        MsgErro = QStringLiteral("Erro: Falha ao localizar o nó Raiz");
        return false;
    }
    // The signed element by the reader's path, and the signature beside it.
    xmlNodePtr signedEl = nullptr;
    xmlNodePtr signature = nullptr;
    if (infElement.isEmpty()) {
        signature = findSignature(doc.get(), SignatureNode, infElement, SelectionNamespaces);
        if (!signature) {
            MsgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
            return false;
        }
    } else {
        signedEl = signedElement(doc.get(), infElement, MsgErro);
        if (!signedEl)
            return false;
        signature = signatureOf(signedEl, SignatureNode.toUtf8(), SelectionNamespaces.toUtf8(), MsgErro);
        if (!signature)
            return false;
    }
    const QString nomeAssinado =
        localName(infElement.section(QLatin1Char('|'), 0, 0).section(QLatin1Char('/'), -1));
    const QString naoConfere =
        QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado").arg(nomeAssinado);

    xmlNodePtr signedInfo = findElement(signature->children, "SignedInfo");
    xmlNodePtr reference = signedInfo ? findElement(signedInfo->children, "Reference") : nullptr;
    if (!reference) {
        MsgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
        return false;
    }
    // Exactly one reference: a second one could cover content other than what the reader takes.
    int references = 0;
    for (xmlNodePtr n = signedInfo->children; n; n = n->next)
        references += nameIs(n, "Reference") ? 1 : 0;
    const QByteArray uri = attr(reference, "URI");
    xmlNodePtr transforms = findElement(reference->children, "Transforms");
    bool exclusivoRef = false;
    bool transformsOk = true;
    for (xmlNodePtr t = transforms ? transforms->children : nullptr; t; t = t->next) {
        if (!nameIs(t, "Transform"))
            continue;
        const QByteArray alg = attr(t, "Algorithm");
        if (alg == kExcC14N)
            exclusivoRef = true;
        else if (alg != kEnveloped && alg != TALVEX_XML_C14N)
            transformsOk = false;
    }
    const EVP_MD* refMd =
        digestOfAlgorithm(attr(findElement(reference->children, "DigestMethod"), "Algorithm"));
    const EVP_MD* sigMd =
        digestOfAlgorithm(attr(findElement(signedInfo->children, "SignatureMethod"), "Algorithm"));
    const QByteArray c14nAlg = attr(findElement(signedInfo->children, "CanonicalizationMethod"), "Algorithm");
    if (references != 1 || !transformsOk || !refMd || !sigMd ||
        (c14nAlg != kExcC14N && c14nAlg != TALVEX_XML_C14N)) {
        MsgErro = QStringLiteral("Assinatura com referência ou algoritmo não suportado");
        return false;
    }

    // The reference must name the element a reader of the document takes, and only that one; an empty one
    // covers the whole document.
    xmlNodePtr apex = nullptr;
    if (!uri.isEmpty()) {
        QList<xmlNodePtr> found;
        if (uri.startsWith('#'))
            collectById(root, (IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr).toUtf8(), uri.mid(1), found);
        if (found.size() != 1 || (signedEl && found.first() != signedEl)) {
            MsgErro = found.size() > 1
                          ? QStringLiteral("Assinatura inválida: mais de um elemento com o Id \"%1\"")
                                .arg(QString::fromUtf8(uri.mid(1)))
                          : QStringLiteral("Assinatura inválida: a referência \"%1\" não é o elemento \"%2\" "
                                           "lido do documento")
                                .arg(QString::fromUtf8(uri), nomeAssinado);
            return false;
        }
        apex = found.first();
    }

    try {
        const QByteArray digestInput = canonical(doc.get(), apex, signature, exclusivoRef);
        const QByteArray esperado =
            QByteArray::fromBase64(content(findElement(reference->children, "DigestValue")));
        if (digest(digestInput, refMd) != esperado) {
            MsgErro = naoConfere;
            return false;
        }

        const QByteArray der =
            QByteArray::fromBase64(content(findElement(signature->children, "X509Certificate")));
        const CertificadoLido* cert = certificadoLido(der);
        if (!cert) {
            MsgErro = QStringLiteral("Certificado da assinatura inválido");
            return false;
        }
        m_signerDer = der;
        FAssinanteSubject = cert->assunto;
        EVP_PKEY* pub = cert->chave;
        const QByteArray siC14n = canonical(doc.get(), signedInfo, nullptr, c14nAlg == kExcC14N);
        const QByteArray valor =
            QByteArray::fromBase64(content(findElement(signature->children, "SignatureValue")));
        if (!pub || !rsaVerify(siC14n, sigMd, pub, valor))
            return false;

        const QString ca = !ArquivoCA.isEmpty() ? ArquivoCA : FpDFeSSL ? FpDFeSSL->ArquivoCA : QString();
        if (!ca.isEmpty()) {
            QString motivo;
            if (!signerTrusted(cert->x509.get(), ca, motivo)) {
                MsgErro = QStringLiteral("Certificado da assinatura não confiável: %1 (%2)")
                              .arg(FAssinanteSubject, motivo);
                return false;
            }
            FAssinanteConfiavel = true;
        }
        return true;
    } catch (const ERUVeDFeException& e) {
        MsgErro = e.Message();
        return false;
    }
}

bool TDFeSSLXmlSignLibXml2::Validar(const QByteArray& ConteudoXML, const QString& ArqSchema,
                                    QString& MsgErro) {
    inicializar();
    MsgErro.clear();
    QString erro;
    DocPtr doc = parse(ConteudoXML, erro);
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        MsgErro = falhaParse(erro);
        return false;
    }

    // Compiled once per file and shared: compiling the schema costs far more than validating with it.
    QString erroSchema;
    int codigoSchema = 0;
    const std::shared_ptr<const talvex::dfe::SchemaCompilado> compilado =
        talvex::dfe::schemaCompilado(ArqSchema, erroSchema, codigoSchema);
    if (!compilado) {
        Erro e;
        e.has = codigoSchema != 0;
        e.code = codigoSchema;
        e.message = erroSchema;
        MsgErro = codigoSchema == 0 && !erroSchema.isEmpty()
                      ? erroSchema
                      : detalhe(QStringLiteral("Erro: Schema inválido"), e);
        return false;
    }
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(compilado->schema());
    if (!vctxt) {
        MsgErro = QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema");
        return false;
    }
    LastError validacao;
    xmlSchemaSetValidStructuredErrors(vctxt, LastError::handler, &validacao);
    const int r = xmlSchemaValidateDoc(vctxt, doc.get());
    xmlSchemaFreeValidCtxt(vctxt);
    if (r == 0)
        return true;
    // The validator's English is said in Portuguese, naming the field; its code stays for support.
    if (validacao.erro.has)
        validacao.erro.message =
            talvex::dfe::MensagemSchemaEmPortugues(validacao.erro.campo, validacao.erro.message);
    MsgErro = validacao.erro.has ? detalhe(QString(), validacao.erro)
                                 : QStringLiteral("Erro indefinido, ao validar o Documento com o Schema");
    return false;
}
