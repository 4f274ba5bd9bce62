#include "platform/xml/escrita_no.h"

#include "platform/xml/xml_exceptions.h"

#include <QString>
#include <cstring>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <string>
#include <vector>

namespace talvex::dfe {

namespace {

[[noreturn]] void semMemoria() {
    throw ERUVeXmlException(QStringLiteral("Memória insuficiente para escrever o nó XML."));
}

// The declarations of the element's ancestors whose prefix neither the element nor a nearer ancestor
// declares, nearest first.
std::vector<const xmlNs*> declaracoesDeFora(const xmlNode* no) {
    std::vector<const xmlNs*> fora;
    const auto declarado = [&](const xmlNs* ns) {
        for (const xmlNs* d = no->nsDef; d; d = d->next)
            if (xmlStrEqual(d->prefix, ns->prefix))
                return true;
        for (const xmlNs* d : fora)
            if (xmlStrEqual(d->prefix, ns->prefix))
                return true;
        return false;
    };
    for (const xmlNode* p = no->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent)
        for (const xmlNs* ns = p->nsDef; ns; ns = ns->next)
            if (!declarado(ns))
                fora.push_back(ns);
    return fora;
}

// The writing of one subtree; false as soon as it meets what only libxml2 writes the same way.
class Escrita {
public:
    explicit Escrita(std::string& s) : FS(s) {}

    bool elemento(const xmlNode* n, const std::vector<const xmlNs*>& fora) {
        FS += '<';
        nome(n);
        for (const xmlNs* ns = n->nsDef; ns; ns = ns->next)
            if (!declaracao(ns))
                return false;
        for (const xmlNs* ns : fora)
            if (!declaracao(ns))
                return false;
        for (const xmlAttr* a = n->properties; a; a = a->next)
            if (!atributo(a))
                return false;
        if (!n->children) {
            FS += "/>";
            return true;
        }
        FS += '>';
        static const std::vector<const xmlNs*> nenhuma;
        for (const xmlNode* c = n->children; c; c = c->next) {
            switch (c->type) {
            case XML_ELEMENT_NODE:
                if (!elemento(c, nenhuma))
                    return false;
                break;
            case XML_TEXT_NODE:
                // A text libxml2 keeps unescaped is not one the parser makes.
                if (c->name == xmlStringTextNoenc)
                    return false;
                if (c->content)
                    textoEscapado(c->content);
                break;
            case XML_CDATA_SECTION_NODE:
                cdata(c->content);
                break;
            default:
                return false;
            }
        }
        FS += "</";
        nome(n);
        FS += '>';
        return true;
    }

private:
    void bytes(const xmlChar* s) { FS += reinterpret_cast<const char*>(s); }

    void nome(const xmlNode* n) {
        if (n->ns && n->ns->prefix) {
            bytes(n->ns->prefix);
            FS += ':';
        }
        bytes(n->name);
    }

    // Namespace names go out quoted as they are: one holding a quote, an ampersand or a "<" is left to
    // libxml2, which chooses the quotes, as is the "xml" prefix, which it leaves out.
    bool declaracao(const xmlNs* ns) {
        if (!ns->href)
            return true;
        if (ns->prefix && xmlStrEqual(ns->prefix, BAD_CAST "xml"))
            return false;
        for (const xmlChar* c = ns->href; *c; ++c)
            if (*c == '"' || *c == '\'' || *c == '&' || *c == '<' || *c >= 0x80)
                return false;
        FS += " xmlns";
        if (ns->prefix) {
            FS += ':';
            bytes(ns->prefix);
        }
        FS += "=\"";
        bytes(ns->href);
        FS += '"';
        return true;
    }

    // A value beyond ASCII is written as character references or as it stands by the document's encoding,
    // and a value of entity references by their names: both are left to libxml2.
    bool atributo(const xmlAttr* a) {
        FS += ' ';
        if (a->ns && a->ns->prefix) {
            bytes(a->ns->prefix);
            FS += ':';
        }
        bytes(a->name);
        FS += "=\"";
        for (const xmlNode* c = a->children; c; c = c->next) {
            if (c->type != XML_TEXT_NODE)
                return false;
            for (const xmlChar* p = c->content; p && *p; ++p) {
                switch (*p) {
                case '<':
                    FS += "&lt;";
                    break;
                case '>':
                    FS += "&gt;";
                    break;
                case '&':
                    FS += "&amp;";
                    break;
                case '"':
                    FS += "&quot;";
                    break;
                case '\n':
                    FS += "&#10;";
                    break;
                case '\r':
                    FS += "&#13;";
                    break;
                case '\t':
                    FS += "&#9;";
                    break;
                default:
                    if (*p >= 0x80)
                        return false;
                    FS += char(*p);
                }
            }
        }
        FS += '"';
        return true;
    }

    void textoEscapado(const xmlChar* s) {
        const char* p = reinterpret_cast<const char*>(s);
        const char* inicio = p;
        for (;; ++p) {
            const char c = *p;
            if (c != '<' && c != '>' && c != '&' && c != '\r' && c != '\0')
                continue;
            FS.append(inicio, std::size_t(p - inicio));
            if (c == '\0')
                return;
            FS += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : "&#13;";
            inicio = p + 1;
        }
    }

    // A "]]>" inside ends one section after its "]]" and starts the next with its ">".
    void cdata(const xmlChar* s) {
        const char* p = reinterpret_cast<const char*>(s ? s : BAD_CAST "");
        if (!*p) {
            FS += "<![CDATA[]]>";
            return;
        }
        const char* inicio = p;
        for (const char* fim = p; *fim; ++fim) {
            if (fim[0] == ']' && fim[1] == ']' && fim[2] == '>') {
                fim += 2;
                FS += "<![CDATA[";
                FS.append(inicio, std::size_t(fim - inicio));
                FS += "]]>";
                inicio = fim;
            }
        }
        if (*inicio) {
            FS += "<![CDATA[";
            FS += inicio;
            FS += "]]>";
        }
    }

    std::string& FS;
};

// libxml2's writing, the declarations from outside lent at the end of the element's own and taken back
// before anything can raise.
QByteArray pelaLibxml(const xmlNode* constante, const std::vector<const xmlNs*>& fora) {
    xmlNode* no = const_cast<xmlNode*>(constante);
    xmlNsPtr emprestadas = nullptr;
    xmlNsPtr* ultima = &emprestadas;
    for (const xmlNs* ns : fora) {
        xmlNsPtr c = static_cast<xmlNsPtr>(xmlMalloc(sizeof(xmlNs)));
        if (!c) {
            while (emprestadas) {
                xmlNsPtr proxima = emprestadas->next;
                xmlFree(emprestadas);
                emprestadas = proxima;
            }
            semMemoria();
        }
        std::memset(c, 0, sizeof(xmlNs));
        c->type = XML_NAMESPACE_DECL;
        c->href = ns->href;
        c->prefix = ns->prefix;
        *ultima = c;
        ultima = &c->next;
    }
    xmlNsPtr* fim = &no->nsDef;
    while (*fim)
        fim = &(*fim)->next;
    *fim = emprestadas;
    xmlBufferPtr buf = xmlBufferCreate();
    if (buf)
        xmlNodeDump(buf, no->doc, no, 0, 0);
    *fim = nullptr;
    while (emprestadas) {
        xmlNsPtr proxima = emprestadas->next;
        xmlFree(emprestadas);
        emprestadas = proxima;
    }
    if (!buf)
        semMemoria();
    const QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

} // namespace

QByteArray textoComEscopo(const _xmlNode* no) {
    if (!no)
        return QByteArray();
    const bool comEscopo = no->type == XML_ELEMENT_NODE && no->parent && no->parent->type == XML_ELEMENT_NODE;
    const std::vector<const xmlNs*> fora = comEscopo ? declaracoesDeFora(no) : std::vector<const xmlNs*>();
    if (no->type == XML_ELEMENT_NODE && (!no->doc || no->doc->type == XML_DOCUMENT_NODE)) {
        // One buffer per thread, grown to the largest note written: no allocation but the result's.
        thread_local std::string texto;
        texto.clear();
        if (Escrita(texto).elemento(no, fora))
            return QByteArray(texto.data(), qsizetype(texto.size()));
    }
    return pelaLibxml(no, fora);
}

} // namespace talvex::dfe
