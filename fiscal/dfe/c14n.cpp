#include "fiscal/dfe/c14n.h"

#include <libxml/tree.h>
#include <libxml/uri.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* S(const xmlChar* s) {
    return s ? reinterpret_cast<const char*>(s) : "";
}

bool vazio(const xmlChar* s) {
    return !s || !*s;
}

// Null and the empty text are one value here (no prefix, no namespace).
bool igual(const xmlChar* a, const xmlChar* b) {
    return std::strcmp(S(a), S(b)) == 0;
}

bool prefixoXml(const xmlChar* prefix) {
    return prefix && std::strcmp(S(prefix), "xml") == 0;
}

// A namespace name written as libxml2 writes it: an absolute URI with nothing to escape. A relative or
// unreadable one is refused by libxml2's canonicaliser, whose message the caller then gives.
bool nomeSimples(const xmlChar* href) {
    if (vazio(href))
        return true;
    for (const xmlChar* p = href; *p; ++p)
        if (*p == '&' || *p == '<' || *p == '>' || *p == '"' || *p == '\'' || *p < 0x20 || *p >= 0x7F)
            return false;
    xmlURIPtr uri = xmlParseURI(S(href));
    const bool absoluto = uri && !vazio(reinterpret_cast<const xmlChar*>(uri->scheme));
    xmlFreeURI(uri);
    return absoluto;
}

struct Vinculo {
    const xmlChar* prefix; // null: the default namespace
    const xmlChar* href;   // empty: none
};

// Which bytes the escapes below look at.
struct Tabela {
    bool texto[256] = {};
    bool atributo[256] = {};
    Tabela() {
        for (unsigned char c : {'&', '<', '>', '\r'})
            texto[c] = true;
        for (unsigned char c : {'&', '<', '"', '\t', '\n', '\r'})
            atributo[c] = true;
    }
};
const Tabela kTabela;

class Canonico {
public:
    Canonico(bool exclusive, std::string& out) : m_exclusive(exclusive), m_out(out) {}

    bool elemento(const xmlNode* e, bool apex) {
        const size_t marca = m_escopo.size();
        m_ns.clear();
        if (!declaracoes(e, apex))
            return false;
        m_atributos.clear();
        for (const xmlAttr* a = e->properties; a; a = a->next)
            m_atributos.push_back(a);
        // Inclusive form: the apex carries the xml: attributes of its ancestors, the nearest one of each
        // name.
        if (apex && !m_exclusive)
            for (const xmlNode* n = e->parent; n && n->type == XML_ELEMENT_NODE; n = n->parent)
                for (const xmlAttr* a = n->properties; a; a = a->next)
                    if (a->ns && prefixoXml(a->ns->prefix) &&
                        std::none_of(m_atributos.begin(), m_atributos.end(), [a](const xmlAttr* b) {
                            return b->ns && prefixoXml(b->ns->prefix) && igual(a->name, b->name);
                        }))
                        m_atributos.push_back(a);

        std::sort(m_ns.begin(), m_ns.end(), [](const Vinculo& a, const Vinculo& b) {
            return std::strcmp(S(a.prefix), S(b.prefix)) < 0;
        });
        std::sort(m_atributos.begin(), m_atributos.end(), [](const xmlAttr* a, const xmlAttr* b) {
            if (!a->ns || !b->ns) {
                if (a->ns || b->ns)
                    return !a->ns;
                return std::strcmp(S(a->name), S(b->name)) < 0;
            }
            const int r = std::strcmp(S(a->ns->href), S(b->ns->href));
            return r != 0 ? r < 0 : std::strcmp(S(a->name), S(b->name)) < 0;
        });

        m_out += '<';
        nome(e->ns, e->name);
        for (const Vinculo& v : m_ns) {
            m_out += v.prefix ? " xmlns:" : " xmlns";
            if (v.prefix)
                m_out += S(v.prefix);
            m_out += "=\"";
            m_out += S(v.href);
            m_out += '"';
        }
        for (const xmlAttr* a : m_atributos) {
            m_out += ' ';
            nome(a->ns, a->name);
            m_out += "=\"";
            for (const xmlNode* t = a->children; t; t = t->next) {
                if (t->type != XML_TEXT_NODE)
                    return false;
                escapar(t->content, kTabela.atributo);
            }
            m_out += '"';
        }
        m_out += '>';

        for (const xmlNode* c = e->children; c; c = c->next) {
            switch (c->type) {
            case XML_ELEMENT_NODE:
                if (!elemento(c, false))
                    return false;
                break;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                escapar(c->content, kTabela.texto);
                break;
            case XML_COMMENT_NODE:
                break;
            case XML_PI_NODE:
                m_out += "<?";
                m_out += S(c->name);
                if (!vazio(c->content)) {
                    m_out += ' ';
                    for (const xmlChar* p = c->content; *p; ++p) {
                        if (*p == '\r')
                            m_out += "&#xD;";
                        else
                            m_out += char(*p);
                    }
                }
                m_out += "?>";
                break;
            default:
                return false;
            }
        }
        m_out += "</";
        nome(e->ns, e->name);
        m_out += '>';
        m_escopo.resize(marca);
        return true;
    }

private:
    // The namespace declarations the element renders, into m_ns; m_escopo gains what its children see (in the
    // inclusive form every binding in scope at the output parent, in the exclusive form the rendered ones).
    bool declaracoes(const xmlNode* e, bool apex) {
        const size_t marca = m_escopo.size();
        // Every declaration on the way is checked, as libxml2 checks each element's own ones (and the copy of
        // a subtree apart carries its ancestors' ones).
        for (const xmlNode* n = e; n && n->type == XML_ELEMENT_NODE; n = apex ? n->parent : nullptr)
            for (const xmlNs* d = n->nsDef; d; d = d->next)
                if (!nomeSimples(d->href) || (d->prefix && vazio(d->href)))
                    return false;
        if (m_exclusive) {
            if (!utilizar(e->ns ? e->ns->prefix : nullptr, e->ns ? e->ns->href : nullptr))
                return false;
            for (const xmlAttr* a = e->properties; a; a = a->next)
                if (a->ns && !utilizar(a->ns->prefix, a->ns->href))
                    return false;
            return true;
        }
        if (apex) {
            // Every binding in scope: the nearest declaration of each prefix.
            for (const xmlNode* n = e; n && n->type == XML_ELEMENT_NODE; n = n->parent)
                for (const xmlNs* d = n->nsDef; d; d = d->next) {
                    if (vinculo(d->prefix, marca))
                        continue;
                    m_escopo.push_back({d->prefix, d->href});
                    if (!prefixoXml(d->prefix) && !vazio(d->href))
                        m_ns.push_back({d->prefix, d->href});
                }
            return true;
        }
        for (const xmlNs* d = e->nsDef; d; d = d->next) {
            if (prefixoXml(d->prefix))
                continue;
            const Vinculo* atual = vinculo(d->prefix, 0);
            const xmlChar* antes = atual ? atual->href : nullptr;
            m_escopo.push_back({d->prefix, d->href});
            if (vazio(d->href) ? !vazio(antes) : !atual || !igual(antes, d->href))
                m_ns.push_back({d->prefix, vazio(d->href) ? nullptr : d->href});
        }
        return true;
    }

    // Exclusive form: a prefix the element or one of its attributes uses is rendered unless the nearest
    // output ancestor that rendered it gave it the same namespace.
    bool utilizar(const xmlChar* prefix, const xmlChar* href) {
        if (prefixoXml(prefix))
            return true;
        if (prefix && vazio(href))
            return false;
        const Vinculo* atual = vinculo(prefix, 0);
        if (vazio(href) ? (!atual || vazio(atual->href)) : (atual && igual(atual->href, href)))
            return true;
        m_escopo.push_back({prefix, href});
        m_ns.push_back({prefix, vazio(href) ? nullptr : href});
        return true;
    }

    const Vinculo* vinculo(const xmlChar* prefix, size_t desde) const {
        for (size_t i = m_escopo.size(); i > desde; --i)
            if (igual(m_escopo[i - 1].prefix, prefix))
                return &m_escopo[i - 1];
        return nullptr;
    }

    void nome(const xmlNs* ns, const xmlChar* local) {
        if (ns && !vazio(ns->prefix)) {
            m_out += S(ns->prefix);
            m_out += ':';
        }
        m_out += S(local);
    }

    void escapar(const xmlChar* s, const bool (&especial)[256]) {
        if (!s)
            return;
        const xmlChar* inicio = s;
        for (const xmlChar* p = s;; ++p) {
            const xmlChar c = *p;
            if (c && !especial[c])
                continue;
            m_out.append(reinterpret_cast<const char*>(inicio), size_t(p - inicio));
            inicio = p + 1;
            switch (c) {
            case 0:
                return;
            case '&':
                m_out += "&amp;";
                break;
            case '<':
                m_out += "&lt;";
                break;
            case '>':
                m_out += "&gt;";
                break;
            case '"':
                m_out += "&quot;";
                break;
            case '\t':
                m_out += "&#x9;";
                break;
            case '\n':
                m_out += "&#xA;";
                break;
            default:
                m_out += "&#xD;";
                break;
            }
        }
    }

    bool m_exclusive;
    std::string& m_out;
    std::vector<Vinculo> m_escopo;
    std::vector<Vinculo> m_ns;
    std::vector<const xmlAttr*> m_atributos;
};

} // namespace

bool talvex::dfe::canonicalSubtree(const _xmlNode* apex, bool exclusive, QByteArray& out) {
    if (!apex || apex->type != XML_ELEMENT_NODE)
        return false;
    // One buffer per thread, kept between calls: a fresh one of this size costs an allocation and, freed, a
    // consolidation of the allocator's free lists each time.
    thread_local std::string texto;
    texto.clear();
    Canonico c(exclusive, texto);
    if (!c.elemento(apex, true))
        return false;
    out = QByteArray(texto.data(), qsizetype(texto.size()));
    return true;
}
