#include "fiscal/nfe/nfe_fidelidade.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <vector>

namespace talvex::nfe {

namespace {

const char* href(const xmlNode* n) {
    return n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
}

QString nome(const xmlNode* n) {
    return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

// An element the writer made without a namespace stands in the default namespace in scope once written out.
const char* hrefEfetivo(const xmlNode* n) {
    if (n->ns && n->ns->href)
        return reinterpret_cast<const char*>(n->ns->href);
    const xmlNs* padrao = xmlSearchNs(n->doc, const_cast<xmlNode*>(n), nullptr);
    return padrao && padrao->href ? reinterpret_cast<const char*>(padrao->href) : "";
}

bool mesmoElemento(const xmlNode* a, const xmlNode* b) {
    return xmlStrEqual(a->name, b->name) && qstrcmp(hrefEfetivo(a), hrefEfetivo(b)) == 0;
}

std::vector<xmlNode*> elementos(xmlNode* n) {
    std::vector<xmlNode*> r;
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            r.push_back(c);
    return r;
}

QString textoDe(const xmlNode* n) {
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed() : QString();
    if (t)
        xmlFree(t);
    return r;
}

bool folha(const xmlNode* n) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return false;
    return true;
}

// The text of a leaf as libxml2 holds it, when it is one text node (or none): no copy is made.
const xmlChar* textoDireto(const xmlNode* n) {
    static const xmlChar vazio[] = "";
    if (!n->children)
        return vazio;
    if (n->children == n->last && n->children->type == XML_TEXT_NODE)
        return n->children->content ? n->children->content : vazio;
    return nullptr;
}

// A read leaf the writer gave back byte for byte, with no attribute to carry over: nothing to mend or report.
bool folhaIgual(const xmlNode* lido, const xmlNode* escrito) {
    if (lido->properties || !folha(lido) || !folha(escrito))
        return false;
    const xmlChar* a = textoDireto(lido);
    const xmlChar* b = textoDireto(escrito);
    return a && b && xmlStrEqual(a, b);
}

// Numbers compare as numbers ("50" and "50.0000000000"), date-times as instants at the same offset.
bool mesmoValor(const QString& a, const QString& b) {
    if (a == b)
        return true;
    bool okA = false, okB = false;
    const double x = QLocale::c().toDouble(a, &okA), y = QLocale::c().toDouble(b, &okB);
    if (okA && okB)
        return x == y;
    const QDateTime da = QDateTime::fromString(a, Qt::ISODate), db = QDateTime::fromString(b, Qt::ISODate);
    return da.isValid() && db.isValid() && da == db && da.offsetFromUtc() == db.offsetFromUtc();
}

bool soDigitos(const QString& t) {
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool zero(const QString& t) {
    if (t.isEmpty())
        return true;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && v == 0;
}

// A group or field without any value: every leaf empty or zero, and no attributes.
bool semValor(xmlNode* n) {
    if (n->properties)
        return false;
    if (folha(n))
        return zero(textoDe(n));
    for (xmlNode* c : elementos(n))
        if (!semValor(c))
            return false;
    return true;
}

// A deep copy of a read element into the written document, in the namespaces declared there (so that no
// declaration is repeated on the copy).
xmlNode* copiar(xmlDoc* destino, xmlNode* pai, xmlNode* origem) {
    xmlNs* ns = origem->ns && origem->ns->href ? xmlSearchNsByHref(destino, pai, origem->ns->href) : nullptr;
    xmlNode* novo = xmlNewDocNode(destino, ns, origem->name, nullptr);
    if (origem->ns && origem->ns->href && !ns)
        xmlSetNs(novo, xmlNewNs(novo, origem->ns->href, nullptr));
    for (xmlAttr* a = origem->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(origem->doc, a->children, 1);
        xmlSetProp(novo, a->name, v);
        xmlFree(v);
    }
    return novo;
}

void copiarFilhos(xmlDoc* destino, xmlNode* novo, xmlNode* origem) {
    for (xmlNode* c = origem->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            xmlNode* f = copiar(destino, novo, c);
            xmlAddChild(novo, f);
            copiarFilhos(destino, f, c);
        } else if (c->type == XML_TEXT_NODE) {
            xmlAddChild(novo, xmlNewDocText(destino, c->content));
        } else if (c->type == XML_CDATA_SECTION_NODE) {
            xmlAddChild(novo, xmlNewCDataBlock(destino, c->content, xmlStrlen(c->content)));
        }
    }
}

struct Alinhamento {
    xmlDoc* escrito;
    QStringList& alertas;

    void alinhar(xmlNode* lido, xmlNode* escritoNo, const QString& caminho) {
        for (xmlAttr* a = lido->properties; a; a = a->next) {
            xmlChar* v = xmlNodeListGetString(lido->doc, a->children, 1);
            if (!xmlHasProp(escritoNo, a->name))
                xmlSetProp(escritoNo, a->name, v);
            xmlFree(v);
        }
        if (folha(lido) && folha(escritoNo)) {
            const QString a = textoDe(lido), b = textoDe(escritoNo);
            // A code kept as a number ("0230" read, 230 held) goes out with the digits it came with.
            if (a != b && soDigitos(a) && soDigitos(b) && mesmoValor(a, b)) {
                xmlNodeSetContent(escritoNo, reinterpret_cast<const xmlChar*>(a.toUtf8().constData()));
                return;
            }
            if (!mesmoValor(a, b))
                alertas.append(QStringLiteral("%1: lido '%2', gerado '%3'.").arg(caminho, a, b));
            return;
        }
        const std::vector<xmlNode*> lidos = elementos(lido);
        std::vector<xmlNode*> escritos = elementos(escritoNo);
        QSet<xmlNode*> usados;
        xmlNode* anterior = nullptr;
        for (xmlNode* r : lidos) {
            // The same position among the namesakes: det 3 of the file is det 3 of the writer.
            int ordem = 0;
            for (xmlNode* x : lidos) {
                if (x == r)
                    break;
                ordem += mesmoElemento(x, r) ? 1 : 0;
            }
            xmlNode* par = nullptr;
            for (xmlNode* w : escritos)
                if (mesmoElemento(w, r) && ordem-- == 0) {
                    par = w;
                    break;
                }
            if (par && folhaIgual(r, par)) {
                usados.insert(par);
                anterior = par;
                continue;
            }
            const QString aqui = caminho + QLatin1Char('/') + nome(r);
            // The signature is the caller's choice (kept, left out for a new one): never put back.
            if (!par && qstrcmp(href(r), "http://www.w3.org/2000/09/xmldsig#") == 0)
                continue;
            if (par) {
                usados.insert(par);
                alinhar(r, par, aqui);
                anterior = par;
                continue;
            }
            // Only what the writer's zero rules leave out is put back; a value it does not reproduce (a field
            // of another layout version, a group the model does not hold) is reported, not forced in.
            if (!semValor(r)) {
                alertas.append(QStringLiteral("%1: não reproduzido pelo gerador.").arg(aqui));
                continue;
            }
            xmlNode* novo = copiar(escrito, escritoNo, r);
            if (anterior) {
                xmlAddNextSibling(anterior, novo);
            } else if (!escritos.empty()) {
                xmlAddPrevSibling(escritos.front(), novo);
            } else {
                xmlAddChild(escritoNo, novo);
            }
            copiarFilhos(escrito, novo, r);
            usados.insert(novo);
            anterior = novo;
        }
        for (xmlNode* w : escritos) {
            if (usados.contains(w))
                continue;
            const QString aqui = caminho + QLatin1Char('/') + nome(w);
            if (semValor(w)) {
                xmlUnlinkNode(w);
                xmlFreeNode(w);
            } else {
                alertas.append(
                    QStringLiteral("%1: ausente do documento lido; gerado pelas regras do gerador.")
                        .arg(aqui));
            }
        }
    }
};

xmlNode* filhoChamado(xmlNode* n, const char* local) {
    for (xmlNode* c : elementos(n))
        if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(local)))
            return c;
    return nullptr;
}

// The NFe element and the protocol of a document, whether it stands alone or inside nfeProc.
xmlNode* nfeDe(xmlNode* raiz) {
    return raiz && xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("NFe"))
               ? raiz
               : filhoChamado(raiz, "NFe");
}

// The written elements take the namespace they stand in, as a parse of the written text gives them.
void herdarNamespace(xmlNode* n) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (!n->ns)
            if (xmlNs* padrao = xmlSearchNs(n->doc, n, nullptr))
                xmlSetNs(n, padrao);
        herdarNamespace(n->children);
    }
}

} // namespace

void manterComoLido(_xmlDoc* w, const QByteArray& lido, QStringList& alertas) {
    // The read text already passed the model's parse entry (its limits and refusals) when it was read; it is
    // taken here with the same safe options.
    constexpr int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> docLido(
        xmlReadMemory(lido.constData(), int(lido.size()), nullptr, nullptr, opcoes), xmlFreeDoc);
    manterComoLido(w, docLido.get(), alertas);
}

void manterComoLido(_xmlDoc* w, const _xmlDoc* lido, QStringList& alertas) {
    if (!lido || !w)
        return;
    // Only read from: the alignment copies out of the read tree, never into it.
    xmlNode* raizLida = xmlDocGetRootElement(const_cast<xmlDoc*>(lido));
    xmlNode* raizEscrita = xmlDocGetRootElement(w);
    Alinhamento a{w, alertas};
    xmlNode* nfeLida = nfeDe(raizLida);
    xmlNode* nfeEscrita = nfeDe(raizEscrita);
    if (nfeLida && nfeEscrita)
        a.alinhar(nfeLida, nfeEscrita, QStringLiteral("NFe"));
    xmlNode* protLido = raizLida != nfeLida ? filhoChamado(raizLida, "protNFe") : nullptr;
    xmlNode* protEscrito = raizEscrita != nfeEscrita ? filhoChamado(raizEscrita, "protNFe") : nullptr;
    if (protLido && protEscrito)
        a.alinhar(protLido, protEscrito, QStringLiteral("protNFe"));
    herdarNamespace(raizEscrita);
}

QByteArray manterComoLido(const QByteArray& escrito, const QByteArray& lido, QStringList& alertas) {
    constexpr int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> docEscrito(
        xmlReadMemory(escrito.constData(), int(escrito.size()), nullptr, nullptr, opcoes), xmlFreeDoc);
    if (!docEscrito)
        return escrito;
    manterComoLido(docEscrito.get(), lido, alertas);
    xmlChar* saida = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(docEscrito.get(), &saida, &tamanho, "UTF-8");
    QByteArray r(reinterpret_cast<const char*>(saida), tamanho);
    xmlFree(saida);
    return r;
}

} // namespace talvex::nfe
