#include "fiscal/dfe/c14n.h"

#include "platform/xml/xml_document.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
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

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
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

// Text and attribute values as the canonical form writes them: the bytes the table names, escaped.
void escaparEm(std::string& out, const xmlChar* s, const xmlChar* fim, const bool (&especial)[256]) {
    const xmlChar* inicio = s;
    for (const xmlChar* p = s;; ++p) {
        if (p != fim && !especial[*p])
            continue;
        out.append(reinterpret_cast<const char*>(inicio), size_t(p - inicio));
        if (p == fim)
            return;
        inicio = p + 1;
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#x9;";
            break;
        case '\n':
            out += "&#xA;";
            break;
        default:
            out += "&#xD;";
            break;
        }
    }
}

// A processing instruction in canonical form.
void instrucao(std::string& out, const xmlChar* alvo, const xmlChar* dados) {
    out += "<?";
    out += S(alvo);
    if (!vazio(dados)) {
        out += ' ';
        for (const xmlChar* p = dados; *p; ++p) {
            if (*p == '\r')
                out += "&#xD;";
            else
                out += char(*p);
        }
    }
    out += "?>";
}

// Attributes in canonical order: those without a namespace first, by name; then by namespace name and name.
// `ns` is null for an attribute without a namespace.
bool atributoAntes(const xmlChar* nsA, const xmlChar* nomeA, const xmlChar* nsB, const xmlChar* nomeB) {
    if (!nsA || !nsB) {
        if (nsA || nsB)
            return !nsA;
        return std::strcmp(S(nomeA), S(nomeB)) < 0;
    }
    const int r = std::strcmp(S(nsA), S(nsB));
    return r != 0 ? r < 0 : std::strcmp(S(nomeA), S(nomeB)) < 0;
}

// A declaration every walk leaves to libxml2.
bool declaracaoAceita(const xmlChar* prefix, const xmlChar* href) {
    return nomeSimples(href) && !(prefix && vazio(href));
}

// The namespaces of the output: what each element renders and what its children see.
class Escopo {
protected:
    Escopo(bool exclusive, std::string& out) : m_exclusive(exclusive), m_out(out) {}

    // Inclusive form below the apex: the element's own declaration is rendered when it changes what the
    // output parent has in scope.
    void propria(const xmlChar* prefix, const xmlChar* href) {
        if (prefixoXml(prefix))
            return;
        const Vinculo* atual = vinculo(prefix, 0);
        const xmlChar* antes = atual ? atual->href : nullptr;
        m_escopo.push_back({prefix, href});
        if (vazio(href) ? !vazio(antes) : !atual || !igual(antes, href))
            m_ns.push_back({prefix, vazio(href) ? nullptr : href});
    }

    // Inclusive form at the apex: every binding in scope is rendered once, the nearest of each prefix.
    void emEscopo(const xmlChar* prefix, const xmlChar* href, size_t marca) {
        if (vinculo(prefix, marca))
            return;
        m_escopo.push_back({prefix, href});
        if (!prefixoXml(prefix) && !vazio(href))
            m_ns.push_back({prefix, href});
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

    // "<name" and the rendered declarations, sorted.
    void abrir(const xmlChar* prefix, const xmlChar* local) {
        std::sort(m_ns.begin(), m_ns.end(), [](const Vinculo& a, const Vinculo& b) {
            return std::strcmp(S(a.prefix), S(b.prefix)) < 0;
        });
        m_out += '<';
        nome(prefix, local);
        for (const Vinculo& v : m_ns) {
            m_out += v.prefix ? " xmlns:" : " xmlns";
            if (v.prefix)
                m_out += S(v.prefix);
            m_out += "=\"";
            m_out += S(v.href);
            m_out += '"';
        }
    }

    void fechar(const xmlChar* prefix, const xmlChar* local) {
        m_out += "</";
        nome(prefix, local);
        m_out += '>';
    }

    void nome(const xmlChar* prefix, const xmlChar* local) {
        if (!vazio(prefix)) {
            m_out += S(prefix);
            m_out += ':';
        }
        m_out += S(local);
    }

    void escapar(const xmlChar* s, const bool (&especial)[256]) {
        if (s)
            escaparEm(m_out, s, s + std::strlen(S(s)), especial);
    }

    bool m_exclusive;
    std::string& m_out;
    std::vector<Vinculo> m_escopo;
    std::vector<Vinculo> m_ns;
};

const xmlChar* prefixoDe(const xmlNs* ns) {
    return ns ? ns->prefix : nullptr;
}

// The walk of a parsed tree.
class Canonico : Escopo {
public:
    Canonico(bool exclusive, std::string& out) : Escopo(exclusive, out) {}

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

        const auto ns = [](const xmlAttr* a) { return a->ns ? X(S(a->ns->href)) : nullptr; };
        std::sort(m_atributos.begin(), m_atributos.end(), [&](const xmlAttr* a, const xmlAttr* b) {
            return atributoAntes(ns(a), a->name, ns(b), b->name);
        });

        abrir(prefixoDe(e->ns), e->name);
        for (const xmlAttr* a : m_atributos) {
            m_out += ' ';
            nome(prefixoDe(a->ns), a->name);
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
                instrucao(m_out, c->name, c->content);
                break;
            default:
                return false;
            }
        }
        fechar(prefixoDe(e->ns), e->name);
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
                if (!declaracaoAceita(d->prefix, d->href))
                    return false;
        if (m_exclusive) {
            if (!utilizar(prefixoDe(e->ns), e->ns ? e->ns->href : nullptr))
                return false;
            for (const xmlAttr* a = e->properties; a; a = a->next)
                if (a->ns && !utilizar(a->ns->prefix, a->ns->href))
                    return false;
            return true;
        }
        if (apex) {
            for (const xmlNode* n = e; n && n->type == XML_ELEMENT_NODE; n = n->parent)
                for (const xmlNs* d = n->nsDef; d; d = d->next)
                    emEscopo(d->prefix, d->href, marca);
            return true;
        }
        for (const xmlNs* d = e->nsDef; d; d = d->next)
            propria(d->prefix, d->href);
        return true;
    }

    std::vector<const xmlAttr*> m_atributos;
};

// An attribute value as the parser hands it to the SAX2 callbacks: with entity substitution off, a '&'
// written as a reference comes as "&#38;" (every other reference is resolved). Null when it holds anything
// else, which the tree path then decides.
bool valorLegivel(const xmlChar* v, const xmlChar* fim) {
    for (const xmlChar* p = v; p != fim; ++p)
        if (*p == '&' && (fim - p < 5 || std::memcmp(p, "&#38;", 5) != 0))
            return false;
    return true;
}

// The value with "&#38;" read as '&', escaped as the canonical form writes it.
void escaparValor(std::string& out, const xmlChar* v, const xmlChar* fim, const bool (&especial)[256]) {
    for (const xmlChar* p = v;; p += 5) {
        const xmlChar* e = std::find(p, fim, '&');
        escaparEm(out, p, e, especial);
        if (e == fim)
            return;
        escaparEm(out, X("&"), X("&") + 1, especial);
        p = e;
    }
}

// The walk of a parse that builds no tree, fed by libxml2's SAX2 callbacks: the whole document is read and
// the apex, the first element of its name, written as it goes by.
class Fluxo : Escopo {
public:
    Fluxo(xmlParserCtxtPtr ctxt, const talvex::dfe::PedidoLeitura& pedido, std::string& out)
        : Escopo(pedido.exclusive, out), m_ctxt(ctxt), m_pedido(pedido) {}

    bool falhou() const { return m_falhou; }
    // The old signature inside the apex (the root's last child, the root signed) is the tree's to take out.
    bool completo() const {
        return m_apexFechado && m_ordemAlvo >= 0 && !(ordemAntiga() >= 0 && m_apexPai < 0);
    }
    int ordemAlvo() const { return m_ordemAlvo; }
    // The old signature the tree path would replace: the last one among the apex's following siblings or,
    // failing that, the root's last child.
    int ordemAntiga() const { return m_antigaIrma >= 0 ? m_antigaIrma : m_ultimaDaRaiz; }
    const std::string& contextoAlvo() const { return m_contexto; }

    void inicio(const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int nNs, const xmlChar** ns,
                int nAtributos, const xmlChar** atributos) {
        if (m_falhou)
            return;
        ++m_ordem;
        const int pai = m_marcasDoc.empty() ? -1 : m_marcasDoc.back().ordem;
        const bool assinatura = ehAssinatura(local, uri);
        m_marcasDoc.push_back({m_doc.size(), m_xml.size(), m_escopo.size(), m_ordem, assinatura});
        const int profundidade = int(m_marcasDoc.size()) - 1;
        if (profundidade == 1)
            m_ultimaDaRaiz = -1;
        for (int i = 0; i < nNs; ++i)
            m_doc.push_back({ns[2 * i], ns[2 * i + 1]});
        for (int i = 0; i < nAtributos; ++i) {
            const xmlChar** a = atributos + 5 * i;
            if (!valorLegivel(a[3], a[4]))
                return falhar();
            if (prefixoXml(a[1]))
                m_xml.push_back(
                    {a[0], std::string(reinterpret_cast<const char*>(a[3]), size_t(a[4] - a[3]))});
        }
        // The tree path looks for the apex and the element taking the signature once the old signature is
        // out: one of those names inside a signature is its to decide.
        if (m_profundidadeAssinatura >= 0 &&
            (m_pedido.apex == S(local) || (!m_pedido.alvo.isEmpty() && m_pedido.alvo == S(local))))
            return falhar();
        if (assinatura) {
            if (m_profundidadeAssinatura < 0)
                m_profundidadeAssinatura = profundidade;
            if (m_apexOrdem >= 0 && m_apexPai >= 0 && pai == m_apexPai)
                m_antigaIrma = m_ordem;
        }
        if (m_ordemAlvo < 0 && (m_pedido.alvo.isEmpty() ? m_ordem == 0 : m_pedido.alvo == S(local)) &&
            !contexto())
            return falhar();
        if (m_profundidadeApex < 0 && !m_apexFechado && m_pedido.apex == S(local)) {
            m_profundidadeApex = profundidade;
            m_apexOrdem = m_ordem;
            m_apexPai = pai;
        }
        if (m_profundidadeApex >= 0 && !elemento(local, prefix, uri, nNs, ns, nAtributos, atributos,
                                                 m_profundidadeApex == int(m_marcasDoc.size()) - 1))
            return falhar();
    }

    void fim(const xmlChar* local, const xmlChar* prefix) {
        if (m_falhou || m_marcasDoc.empty())
            return;
        const Marca marca = m_marcasDoc.back();
        if (m_profundidadeApex >= 0) {
            fechar(prefix, local);
            m_escopo.resize(marca.saida);
            if (m_profundidadeApex == int(m_marcasDoc.size()) - 1) {
                m_profundidadeApex = -1;
                m_apexFechado = true;
            }
        }
        const int profundidade = int(m_marcasDoc.size()) - 1;
        if (m_profundidadeAssinatura == profundidade)
            m_profundidadeAssinatura = -1;
        if (profundidade == 1)
            m_ultimaDaRaiz = marca.assinatura ? marca.ordem : -1;
        m_doc.resize(marca.doc);
        m_xml.resize(marca.xml);
        m_marcasDoc.pop_back();
    }

    void texto(const xmlChar* s, int n) {
        outroNo();
        if (!m_falhou && m_profundidadeApex >= 0)
            escaparEm(m_out, s, s + n, kTabela.texto);
    }

    void instrucao(const xmlChar* alvo, const xmlChar* dados) {
        outroNo();
        if (!m_falhou && m_profundidadeApex >= 0)
            ::instrucao(m_out, alvo, dados);
    }

    // A node other than an element: as the root's child, the root's last child is no signature.
    void outroNo() {
        if (m_marcasDoc.size() == 1)
            m_ultimaDaRaiz = -1;
    }

    void falhar() {
        m_falhou = true;
        xmlStopParser(m_ctxt);
    }

private:
    struct Marca {
        size_t doc, xml, saida;
        int ordem;
        bool assinatura;
    };
    struct AtributoXml {
        const xmlChar* nome;
        std::string valor; // as the parser gave it ("&#38;" for '&')
    };
    struct Atributo {
        const xmlChar *prefix, *uri, *nome, *valor, *fim;
    };

    bool ehAssinatura(const xmlChar* local, const xmlChar* uri) const {
        return !m_pedido.assinatura.isEmpty() && m_pedido.assinatura == S(local) &&
               (m_pedido.nsAssinatura.isEmpty() || (uri && m_pedido.nsAssinatura == S(uri)));
    }

    // What the element taking the signature has in scope, as attributes of an element standing for it and
    // its ancestors: the nearest declaration of each prefix and, in the inclusive form, the nearest xml:
    // attribute of each name.
    bool contexto() {
        m_ordemAlvo = m_ordem;
        m_contexto.clear();
        for (const Vinculo& d : m_doc)
            if (!declaracaoAceita(d.prefix, d.href))
                return false;
        for (size_t i = m_doc.size(); i > 0; --i) {
            const Vinculo& d = m_doc[i - 1];
            if (prefixoXml(d.prefix) ||
                std::any_of(m_doc.begin() + qsizetype(i), m_doc.end(),
                            [&](const Vinculo& o) { return igual(o.prefix, d.prefix); }))
                continue;
            m_contexto += d.prefix ? " xmlns:" : " xmlns";
            m_contexto += S(d.prefix);
            m_contexto += "=\"";
            m_contexto += S(d.href);
            m_contexto += '"';
        }
        if (m_exclusive)
            return true;
        for (size_t i = m_xml.size(); i > 0; --i) {
            const AtributoXml& a = m_xml[i - 1];
            if (std::any_of(m_xml.begin() + qsizetype(i), m_xml.end(),
                            [&](const AtributoXml& o) { return igual(o.nome, a.nome); }))
                continue;
            m_contexto += " xml:";
            m_contexto += S(a.nome);
            m_contexto += "=\"";
            const xmlChar* v = X(a.valor.c_str());
            escaparValor(m_contexto, v, v + a.valor.size(), kTabela.atributo);
            m_contexto += '"';
        }
        return true;
    }

    bool elemento(const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int nNs,
                  const xmlChar** ns, int nAtributos, const xmlChar** atributos, bool apex) {
        const size_t marca = m_escopo.size();
        m_ns.clear();
        // The declarations checked as the tree walk checks them: at the apex every one in scope.
        const Vinculo* desde = apex ? m_doc.data() : m_doc.data() + (m_doc.size() - size_t(nNs));
        for (const Vinculo* d = desde; d != m_doc.data() + m_doc.size(); ++d)
            if (!declaracaoAceita(d->prefix, d->href))
                return false;
        if (m_exclusive) {
            if (!utilizar(prefix, uri))
                return false;
            for (int i = 0; i < nAtributos; ++i)
                if (atributos[5 * i + 2] && !utilizar(atributos[5 * i + 1], atributos[5 * i + 2]))
                    return false;
        } else if (apex) {
            for (size_t i = m_doc.size(); i > 0; --i)
                emEscopo(m_doc[i - 1].prefix, m_doc[i - 1].href, marca);
        } else {
            for (int i = 0; i < nNs; ++i)
                propria(ns[2 * i], ns[2 * i + 1]);
        }

        m_atributos.clear();
        for (int i = 0; i < nAtributos; ++i) {
            const xmlChar** a = atributos + 5 * i;
            m_atributos.push_back({a[1], a[2], a[0], a[3], a[4]});
        }
        if (apex && !m_exclusive) {
            // The ancestors' xml: attributes, the nearest of each name the apex does not carry itself.
            const size_t proprios = m_marcasDoc.back().xml;
            for (size_t i = proprios; i > 0; --i) {
                const AtributoXml& x = m_xml[i - 1];
                if (std::none_of(m_atributos.begin(), m_atributos.end(), [&](const Atributo& b) {
                        return prefixoXml(b.prefix) && igual(x.nome, b.nome);
                    }))
                    m_atributos.push_back({X("xml"), XML_XML_NAMESPACE, x.nome, X(x.valor.c_str()),
                                           X(x.valor.c_str()) + x.valor.size()});
            }
        }
        std::sort(m_atributos.begin(), m_atributos.end(), [](const Atributo& a, const Atributo& b) {
            return atributoAntes(a.uri ? X(S(a.uri)) : nullptr, a.nome, b.uri ? X(S(b.uri)) : nullptr,
                                 b.nome);
        });

        abrir(prefix, local);
        for (const Atributo& a : m_atributos) {
            m_out += ' ';
            nome(a.prefix, a.nome);
            m_out += "=\"";
            escaparValor(m_out, a.valor, a.fim, kTabela.atributo);
            m_out += '"';
        }
        m_out += '>';
        m_marcasDoc.back().saida = marca;
        return true;
    }

    xmlParserCtxtPtr m_ctxt;
    const talvex::dfe::PedidoLeitura& m_pedido;
    bool m_falhou = false;
    int m_ordem = -1;
    int m_ordemAlvo = -1;
    int m_profundidadeApex = -1;
    int m_apexOrdem = -1;
    int m_apexPai = -1; // the apex's parent by its order; -1 for the root
    bool m_apexFechado = false;
    int m_profundidadeAssinatura = -1; // the outermost open signature
    int m_antigaIrma = -1;             // the last signature among the apex's following siblings
    int m_ultimaDaRaiz = -1;           // the root's last child, while it is a signature
    std::vector<Vinculo> m_doc;        // every declaration of the open elements, outermost first
    std::vector<AtributoXml> m_xml;    // the xml: attributes of the open elements, outermost first
    std::vector<Marca> m_marcasDoc;
    std::vector<Atributo> m_atributos;
    std::string m_contexto;
};

Fluxo& fluxo(void* ctx) {
    return *static_cast<Fluxo*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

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

bool talvex::dfe::lerParaAssinar(const QByteArray& xml, const PedidoLeitura& pedido, LeituraAssinatura& out) {
    if (xml.isEmpty() || xml.size() > TamanhoMaximoXml() || pedido.apex.isEmpty())
        return false;
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    // Errors are the tree path's to report; a document type declaration is its to refuse.
    sax.serror = [](void*, xmlErrorPtr) {};
    sax.internalSubset = [](void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        fluxo(ctx).falhar();
    };
    sax.reference = [](void* ctx, const xmlChar*) { fluxo(ctx).falhar(); };
    sax.startElementNs = [](void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri,
                            int nNs, const xmlChar** ns, int nAtributos, int, const xmlChar** atributos) {
        fluxo(ctx).inicio(local, prefix, uri, nNs, ns, nAtributos, atributos);
    };
    sax.endElementNs = [](void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar*) {
        fluxo(ctx).fim(local, prefix);
    };
    sax.characters = [](void* ctx, const xmlChar* s, int n) { fluxo(ctx).texto(s, n); };
    sax.ignorableWhitespace = sax.characters;
    sax.cdataBlock = sax.characters;
    sax.processingInstruction = [](void* ctx, const xmlChar* alvo, const xmlChar* dados) {
        fluxo(ctx).instrucao(alvo, dados);
    };
    sax.comment = [](void* ctx, const xmlChar*) { fluxo(ctx).outroNo(); };

    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(xml.constData(), int(xml.size()));
    if (!ctxt)
        return false;
    xmlSAXHandlerPtr proprio = ctxt->sax;
    ctxt->sax = &sax;
    // No entity is substituted, no DTD loaded, nothing fetched, whatever the process-wide defaults.
    ctxt->userData = ctxt;
    ctxt->replaceEntities = 0;
    ctxt->loadsubset = 0;
    ctxt->validate = 0;
    ctxt->keepBlanks = 1;
    ctxt->options = XML_PARSE_NONET;
    thread_local std::string texto;
    texto.clear();
    Fluxo f(ctxt, pedido, texto);
    ctxt->_private = &f;
    xmlParseDocument(ctxt);
    const bool ok = ctxt->wellFormed && !f.falhou() && f.completo();
    if (ok) {
        out.canonico = QByteArray(texto.data(), qsizetype(texto.size()));
        out.ordemAlvo = f.ordemAlvo();
        out.ordemAntiga = f.ordemAntiga();
        out.contextoAlvo = QByteArray::fromStdString(f.contextoAlvo());
        out.versao = ctxt->version ? QByteArray(reinterpret_cast<const char*>(ctxt->version)) : "1.0";
        out.standalone = ctxt->standalone;
    }
    ctxt->sax = proprio;
    xmlFreeParserCtxt(ctxt);
    return ok;
}
