#include "fiscal/nfe/nfe_fidelidade.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/nos_libxml.h"
#include "fiscal/dfe/xml_writer.h"

#include <QDateTime>
#include <QLocale>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <string_view>
#include <vector>

namespace talvex::nfe {

namespace {

using talvex::dfe::libxml::elementos;
using talvex::dfe::libxml::hrefDe;
using talvex::dfe::libxml::nomeDe;

const xmlNs* padraoDeclarado(const xmlNode* n) {
    for (const xmlNs* d = n->nsDef; d; d = d->next)
        if (!d->prefix && d->href)
            return d;
    return nullptr;
}

// The default namespace in scope below an element, as libxml2's search finds it for a child.
const xmlNs* escopoPadrao(const xmlNode* n) {
    for (; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        if (const xmlNs* d = padraoDeclarado(n))
            return d;
        if (n->ns && !n->ns->prefix && n->ns->href)
            return n->ns;
    }
    return nullptr;
}

// An element the writer made without a namespace stands in the default namespace in scope once written out;
// `escopo` is that of its parent.
const char* hrefEfetivo(const xmlNode* n, const xmlNs* escopo) {
    if (n->ns && n->ns->href)
        return reinterpret_cast<const char*>(n->ns->href);
    const xmlNs* padrao = padraoDeclarado(n);
    if (!padrao)
        padrao = escopo;
    return padrao && padrao->href ? reinterpret_cast<const char*>(padrao->href) : "";
}

QString textoDe(const xmlNode* n) {
    return talvex::dfe::libxml::conteudo(n).trimmed();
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

// A plain decimal text, its digits without the zeros that do not count.
struct Decimal {
    bool negativo = false;
    std::string_view inteira; // without leading zeros
    std::string_view fracao;  // without trailing zeros
};

// Only the forms every number reader takes alike: an optional minus, digits, and a point with digits.
bool decimalSimples(std::string_view t, Decimal& d) {
    if (t.empty() || t.size() > 40)
        return false;
    std::size_t i = 0;
    if (t[0] == '-') {
        d.negativo = true;
        ++i;
    }
    const std::size_t inicio = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    std::string_view inteira = t.substr(inicio, i - inicio), fracao;
    if (inteira.empty())
        return false;
    if (i < t.size() && t[i] == '.') {
        const std::size_t f = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        fracao = t.substr(f, i - f);
        if (fracao.empty())
            return false;
    }
    if (i != t.size())
        return false;
    while (!inteira.empty() && inteira.front() == '0')
        inteira.remove_prefix(1);
    while (!fracao.empty() && fracao.back() == '0')
        fracao.remove_suffix(1);
    d.inteira = inteira;
    d.fracao = fracao;
    // Up to 15 significant digits two texts are the same double exactly when they are the same decimal.
    std::size_t significativos = inteira.size() + fracao.size();
    if (inteira.empty())
        for (char c : fracao) {
            if (c != '0')
                break;
            --significativos;
        }
    return significativos <= 15;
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

// The same on the bytes of two plain decimals; undecided (-1) for anything else.
int mesmoDecimal(std::string_view a, std::string_view b) {
    Decimal x, y;
    if (!decimalSimples(a, x) || !decimalSimples(b, y))
        return -1;
    const bool zeroX = x.inteira.empty() && x.fracao.empty(), zeroY = y.inteira.empty() && y.fracao.empty();
    if (zeroX || zeroY)
        return zeroX == zeroY ? 1 : 0;
    return x.negativo == y.negativo && x.inteira == y.inteira && x.fracao == y.fracao ? 1 : 0;
}

bool soDigitos(std::string_view t) {
    if (t.empty())
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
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

// What the writer gives a document of its own when the model leaves it blank (the country of a Brazilian
// address, the taxable unit's barcode): never added to a document read without it.
bool padraoDoGerador(const xmlNode* n) {
    const QString nome = nomeDe(n);
    const QString t = folha(n) ? textoDe(n) : QString();
    return (nome == QLatin1String("cPais") && t == QLatin1String("1058")) ||
           (nome == QLatin1String("xPais") && t.compare(QLatin1String("BRASIL"), Qt::CaseInsensitive) == 0) ||
           nome == QLatin1String("cEANTrib");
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
        talvex::dfe::liberarXml(v);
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

// Where an element stands, made into text only for an alert.
struct Caminho {
    const Caminho* pai;
    const xmlNode* no;
    QString raiz;

    QString texto() const { return pai ? pai->texto() + QLatin1Char('/') + nomeDe(no) : raiz; }
};

// The written children of a group with their namespaces resolved once.
struct Escrito {
    xmlNode* no;
    const char* ns;
    bool usado;
};

bool mesmoNome(const xmlNode* a, const xmlNode* b) {
    return a->name == b->name || xmlStrEqual(a->name, b->name);
}

// The signature (the caller's choice: kept, or left out for a new one) and the supplement made beside it.
bool feitoAoAssinar(const xmlNode* n) {
    // A written element may not carry its namespace yet: beside infNFe, the name tells.
    return qstrcmp(hrefDe(n), talvex::dfe::xmldsig::Namespace) == 0 ||
           xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>("Signature")) ||
           xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>("infNFeSupl"));
}

struct Alinhamento {
    xmlDoc* escrito;
    QStringList& alertas;

    void alinharFolha(xmlNode* lido, xmlNode* escritoNo, const Caminho& caminho) {
        std::string_view x, y;
        if (talvex::dfe::bytesDe(lido, x) && talvex::dfe::bytesDe(escritoNo, y)) {
            if (x == y)
                return;
            const int mesmo = mesmoDecimal(x, y);
            if (mesmo == 1) {
                // A code kept as a number ("0230" read, 230 held) goes out with the digits it came with.
                if (soDigitos(x) && soDigitos(y))
                    xmlNodeSetContentLen(escritoNo, reinterpret_cast<const xmlChar*>(x.data()),
                                         int(x.size()));
                return;
            }
            if (mesmo == 0) {
                alertas.append(QStringLiteral("%1: lido '%2', gerado '%3'.")
                                   .arg(caminho.texto(), QString::fromLatin1(x.data(), qsizetype(x.size())),
                                        QString::fromLatin1(y.data(), qsizetype(y.size()))));
                return;
            }
        }
        const QString a = textoDe(lido), b = textoDe(escritoNo);
        // A code with its digits, or an instant at the same offset ("-00:00" read, "+00:00" made), goes out
        // as it came.
        if (a != b && mesmoValor(a, b)) {
            xmlNodeSetContent(escritoNo, reinterpret_cast<const xmlChar*>(a.toUtf8().constData()));
            return;
        }
        if (!mesmoValor(a, b))
            alertas.append(QStringLiteral("%1: lido '%2', gerado '%3'.").arg(caminho.texto(), a, b));
    }

    void alinhar(xmlNode* lido, xmlNode* escritoNo, const Caminho& caminho) {
        for (xmlAttr* a = lido->properties; a; a = a->next) {
            if (xmlHasProp(escritoNo, a->name))
                continue;
            xmlChar* v = xmlNodeListGetString(lido->doc, a->children, 1);
            xmlSetProp(escritoNo, a->name, v);
            talvex::dfe::liberarXml(v);
        }
        if (folha(lido) && folha(escritoNo)) {
            alinharFolha(lido, escritoNo, caminho);
            return;
        }
        const xmlNs* escopoLido = escopoPadrao(lido);
        const xmlNs* escopoEscrito = escopoPadrao(escritoNo);
        std::vector<Escrito> escritos;
        for (xmlNode* c = escritoNo->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                escritos.push_back({c, hrefEfetivo(c, escopoEscrito), false});
        // Per name met so far among the read children: where its last namesake was found among the written
        // ones, so that det 3 of the file is det 3 of the writer without counting from the start each time.
        struct Vez {
            const xmlChar* nome;
            const char* ns;
            std::size_t depois; // the next written child to look at
        };
        std::vector<Vez> vezes;
        xmlNode* anterior = nullptr;
        for (xmlNode* r = lido->children; r; r = r->next) {
            if (r->type != XML_ELEMENT_NODE)
                continue;
            const char* nsR = hrefEfetivo(r, escopoLido);
            Vez* vez = nullptr;
            for (Vez& v : vezes)
                if ((v.nome == r->name || xmlStrEqual(v.nome, r->name)) && qstrcmp(v.ns, nsR) == 0) {
                    vez = &v;
                    break;
                }
            if (!vez) {
                vezes.push_back({r->name, nsR, 0});
                vez = &vezes.back();
            }
            Escrito* par = nullptr;
            std::size_t j = vez->depois;
            for (; j < escritos.size(); ++j)
                if (mesmoNome(escritos[j].no, r) && qstrcmp(escritos[j].ns, nsR) == 0) {
                    par = &escritos[j];
                    break;
                }
            vez->depois = par ? j + 1 : escritos.size();
            // The signature and the QR-code supplement are made when signing, never taken from the file
            // nor compared with it: a document read and signed again is no different from the one read.
            if (feitoAoAssinar(r)) {
                if (par)
                    par->usado = true;
                continue;
            }
            if (par && folhaIgual(r, par->no)) {
                par->usado = true;
                anterior = par->no;
                continue;
            }
            const Caminho aqui{&caminho, r, QString()};
            if (par) {
                par->usado = true;
                alinhar(r, par->no, aqui);
                anterior = par->no;
                continue;
            }
            // Only what the writer's zero rules leave out is put back; a value it does not reproduce (a field
            // of another layout version, a group the model does not hold) is reported, not forced in.
            if (!semValor(r)) {
                alertas.append(QStringLiteral("%1: não reproduzido pelo gerador.").arg(aqui.texto()));
                continue;
            }
            xmlNode* novo = copiar(escrito, escritoNo, r);
            if (anterior) {
                xmlAddNextSibling(anterior, novo);
            } else if (!escritos.empty()) {
                xmlAddPrevSibling(escritos.front().no, novo);
            } else {
                xmlAddChild(escritoNo, novo);
            }
            copiarFilhos(escrito, novo, r);
            anterior = novo;
        }
        for (const Escrito& w : escritos) {
            if (w.usado || feitoAoAssinar(w.no))
                continue;
            if (semValor(w.no) || padraoDoGerador(w.no)) {
                xmlUnlinkNode(w.no);
                xmlFreeNode(w.no);
            } else {
                const Caminho aqui{&caminho, w.no, QString()};
                alertas.append(
                    QStringLiteral("%1: ausente do documento lido; gerado pelas regras do gerador.")
                        .arg(aqui.texto()));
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

// The written elements take the namespace they stand in, as a parse of the written text gives them; the
// default in scope is carried down instead of searched for again at every element.
void herdarNamespace(xmlNode* n, const xmlNs* escopo) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const xmlNs* padrao = padraoDeclarado(n);
        if (!padrao)
            padrao = escopo;
        if (!n->ns && padrao)
            xmlSetNs(n, const_cast<xmlNs*>(padrao));
        const xmlNs* abaixo = padraoDeclarado(n);
        if (!abaixo)
            abaixo = n->ns && !n->ns->prefix && n->ns->href ? n->ns : escopo;
        herdarNamespace(n->children, abaixo);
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
        a.alinhar(nfeLida, nfeEscrita, Caminho{nullptr, nfeLida, QStringLiteral("NFe")});
    xmlNode* protLido = raizLida != nfeLida ? filhoChamado(raizLida, "protNFe") : nullptr;
    xmlNode* protEscrito = raizEscrita != nfeEscrita ? filhoChamado(raizEscrita, "protNFe") : nullptr;
    if (protLido && protEscrito)
        a.alinhar(protLido, protEscrito, Caminho{nullptr, protLido, QStringLiteral("protNFe")});
    herdarNamespace(raizEscrita, nullptr);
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
    talvex::dfe::liberarXml(saida);
    return r;
}

} // namespace talvex::nfe
