#include "fiscal/dfe/fidelidade_xml.h"
#include "fiscal/dfe/nos_libxml.h"
#include "fiscal/dfe/xml_writer.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <deque>
#include <functional>
#include <libxml/tree.h>
#include <vector>

namespace talvex::dfe {

namespace fidelidade {

using libxml::conteudo;
using libxml::elementos;
using libxml::hrefDe;
using libxml::nomeDe;

bool folha(const xmlNode* n) {
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return false;
    return true;
}

// A plain decimal ("-12.50"): its sign, integer digits without leading zeros and decimals without trailing
// ones, so that two texts of the same number compare equal.
bool decimal(const QString& t, QString& forma) {
    QString s = t.trimmed();
    if (s.isEmpty() || s.size() > 40)
        return false;
    const bool negativo = s.startsWith(QLatin1Char('-'));
    if (negativo)
        s.remove(0, 1);
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    QString inteira = ponto < 0 ? s : s.left(ponto), fracao = ponto < 0 ? QString() : s.mid(ponto + 1);
    if (inteira.isEmpty() || (ponto >= 0 && fracao.isEmpty()))
        return false;
    for (const QString* p : {&inteira, &fracao})
        for (QChar c : *p)
            if (!c.isDigit() || c.unicode() > '9')
                return false;
    while (inteira.size() > 1 && inteira.startsWith(QLatin1Char('0')))
        inteira.remove(0, 1);
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    const bool zero = inteira == QLatin1String("0") && fracao.isEmpty();
    forma = (negativo && !zero ? QStringLiteral("-") : QString()) + inteira + QLatin1Char('.') + fracao;
    return true;
}

// Numbers as numbers, instants at their offset, the rest as trimmed text.
bool mesmoValor(const QString& a, const QString& b) {
    if (a.trimmed() == b.trimmed())
        return true;
    QString x, y;
    if (decimal(a, x) && decimal(b, y))
        return x == y;
    const QDateTime da = QDateTime::fromString(a.trimmed(), Qt::ISODate);
    const QDateTime db = QDateTime::fromString(b.trimmed(), Qt::ISODate);
    return da.isValid() && db.isValid() && da == db && da.offsetFromUtc() == db.offsetFromUtc();
}

// The element of that name that stands in that place (0 the first) among the children of another.
xmlNode* chamadoNaOrdem(xmlNode* pai, const xmlChar* nome, int ordem) {
    if (!pai)
        return nullptr;
    for (xmlNode* x = pai->children; x; x = x->next)
        if (x->type == XML_ELEMENT_NODE && xmlStrEqual(x->name, nome) && ordem-- == 0)
            return x;
    return nullptr;
}

// The n-th element named like the n-th of that name among the children of another element.
xmlNode* parceiro(xmlNode* pai, const xmlNode* c) {
    if (!pai)
        return nullptr;
    int ordem = 0;
    for (const xmlNode* x = c->prev; x; x = x->prev)
        if (x->type == XML_ELEMENT_NODE && xmlStrEqual(x->name, c->name))
            ++ordem;
    return chamadoNaOrdem(pai, c->name, ordem);
}

struct Alinhamento;

// Where an element stands, made into text only for an alert.
struct Caminho {
    const Caminho* pai;
    const xmlNode* no;
    QString raiz;

    QString texto() const { return pai ? pai->texto() + QLatin1Char('/') + nomeDe(no) : raiz; }
};

// The text of an attribute as libxml2 holds it, when it is one text node (or none): no copy is made.
const xmlChar* textoDireto(const xmlAttr* a) {
    static const xmlChar vazio[] = "";
    if (!a->children)
        return vazio;
    if (a->children == a->last && a->children->type == XML_TEXT_NODE)
        return a->children->content ? a->children->content : vazio;
    return nullptr;
}

// The partner of a read element in the tree the writer gives for the model as read, found only when a
// difference between the read and the written element asks for it: a document written back unchanged never
// has that tree made.
struct Base {
    Alinhamento& a;
    const Base* pai = nullptr; // none at the document element and at the protocol
    const xmlNode* lido = nullptr;
    bool protocolo = false;
    mutable bool procurado = false;
    mutable xmlNode* no = nullptr;
    xmlNode* operator()() const;
};

xmlNode* filhoChamado(xmlNode* n, const QString& local);
xmlNode* documentoDe(xmlNode* raiz, const DocumentoFiel& forma);

struct Alinhamento {
    xmlDoc* escrito;
    QStringList& alertas;
    const DocumentoFiel& forma;
    // The tree the writer gives for the model as it was read, made when first asked for. With it, a written
    // value that differs from it was changed by the user after reading and is written; only the writer's own
    // rules give way to the read text.
    const std::function<const xmlDoc*()>& fonteBase;
    const xmlChar* nomeDocumentoLido = nullptr;
    bool basePronta = false;
    bool tresVias = false;
    xmlNode* docBase = nullptr;
    xmlNode* protBase = nullptr;

    void prepararBase() {
        if (basePronta)
            return;
        basePronta = true;
        const xmlDoc* comoLido = fonteBase ? fonteBase() : nullptr;
        xmlNode* raizBase = comoLido ? xmlDocGetRootElement(const_cast<xmlDoc*>(comoLido)) : nullptr;
        xmlNode* doc = documentoDe(raizBase, forma);
        tresVias = doc != nullptr;
        docBase = doc && nomeDocumentoLido && xmlStrEqual(doc->name, nomeDocumentoLido) ? doc : nullptr;
        protBase = raizBase && raizBase != doc ? filhoChamado(raizBase, forma.protocolo) : nullptr;
    }

    bool comBase() {
        prepararBase();
        return tresVias;
    }

    // The namespace of a read element in the written tree, under the read prefix: declared on the written
    // document element when it is not in scope there yet.
    xmlNs* namespaceLido(xmlNode* destino, const xmlNode* lido) {
        if (!lido->ns || !lido->ns->href)
            return nullptr;
        xmlNs* ns = xmlSearchNs(escrito, destino, lido->ns->prefix);
        if (ns && xmlStrEqual(ns->href, lido->ns->href))
            return ns;
        xmlNode* raiz = xmlDocGetRootElement(escrito);
        for (xmlNs* d = raiz->nsDef; d; d = d->next)
            if (xmlStrEqual(d->prefix, lido->ns->prefix) && xmlStrEqual(d->href, lido->ns->href))
                return d;
        // A prefix taken on the root for another namespace is declared where it is used.
        xmlNode* onde = xmlSearchNs(escrito, raiz, lido->ns->prefix) ? destino : raiz;
        return xmlNewNs(onde, lido->ns->href, lido->ns->prefix);
    }

    void copiarFilhos(xmlNode* novo, const xmlNode* origem) {
        for (const xmlNode* c = origem->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) {
                xmlNode* f = xmlNewDocNode(escrito, nullptr, c->name, nullptr);
                xmlAddChild(novo, f);
                xmlSetNs(f, namespaceLido(f, c));
                for (const xmlAttr* a = c->properties; a; a = a->next) {
                    xmlChar* v = xmlNodeListGetString(c->doc, a->children, 1);
                    xmlSetProp(f, a->name, v);
                    talvex::dfe::liberarXml(v);
                }
                copiarFilhos(f, c);
            } else if (c->type == XML_TEXT_NODE) {
                xmlAddChild(novo, xmlNewDocText(escrito, c->content));
            } else if (c->type == XML_CDATA_SECTION_NODE) {
                xmlAddChild(novo, xmlNewCDataBlock(escrito, c->content, xmlStrlen(c->content)));
            }
        }
    }

    void textoComoLido(xmlNode* w, const xmlNode* r) {
        while (w->children) {
            xmlNode* c = w->children;
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        copiarFilhos(w, r);
    }

    static bool mesmosBytes(const xmlNode* a, const xmlNode* b) {
        const xmlNode* x = a->children;
        const xmlNode* y = b->children;
        for (; x && y; x = x->next, y = y->next)
            if (x->type != y->type || !xmlStrEqual(x->content, y->content))
                return false;
        return !x && !y;
    }

    // Changed after reading: the base (the model as read, written) lacks the element or gives another value.
    bool alterado(const xmlNode* b, const QString& gerado, const QString& naBase) {
        return comBase() && (!b || !mesmoValor(gerado, naBase));
    }

    // The changes to the written tree wait until the whole walk is done, then run in the order they were
    // decided: until then every reading of the written tree sees it as the writer gave it, so that it can
    // stand as the base itself when the model is the one read.
    std::vector<std::function<void()>> edicoes{};
    // The elements put back, each in its cell once its change has run (a deque keeps the cells in place).
    std::deque<xmlNode*> postos{};

    void aplicar() {
        for (const std::function<void()>& e : edicoes)
            e();
        edicoes.clear();
    }

    void alinhar(xmlNode* r, xmlNode* w, const Base& base, const Caminho& caminho) {
        if (r->ns && w->ns && !xmlStrEqual(r->ns->prefix, w->ns->prefix))
            edicoes.push_back([this, w, r] { xmlSetNs(w, namespaceLido(w, r)); });
        // The values this call sets on w, newest last: w reads with them as if already set (a set names an
        // attribute without namespace, the first of that name is the one read).
        QVarLengthArray<std::pair<const xmlChar*, QByteArray>, 4> definidos;
        const auto definido = [&](const xmlChar* nome) -> const QByteArray* {
            for (qsizetype i = definidos.size(); i-- > 0;)
                if (xmlStrEqual(definidos[i].first, nome))
                    return &definidos[i].second;
            return nullptr;
        };
        const auto comoXml = [](const QByteArray& v) {
            return reinterpret_cast<const xmlChar*>(v.constData());
        };
        for (const xmlAttr* a = r->properties; a; a = a->next) {
            const QByteArray* jaDefinido = definido(a->name);
            // The same bytes stay whoever gave them.
            if (const xmlAttr* escrito = xmlHasProp(w, a->name);
                (escrito && !escrito->ns && !a->ns) || (!escrito && jaDefinido && !a->ns)) {
                const xmlChar* x = textoDireto(a);
                const xmlChar* y = jaDefinido ? comoXml(*jaDefinido) : textoDireto(escrito);
                if (x && y && xmlStrEqual(x, y))
                    continue;
            }
            xmlChar* v = xmlNodeListGetString(r->doc, a->children, 1);
            xmlChar* atual = nullptr;
            if (const xmlAttr* escrito = xmlHasProp(w, a->name); jaDefinido && (!escrito || !escrito->ns))
                atual = xmlStrdup(comoXml(*jaDefinido));
            else
                atual = xmlGetProp(w, a->name);
            // The same bytes stay whoever gave them.
            if (atual && xmlStrEqual(atual, v)) {
                talvex::dfe::liberarXml(atual);
                talvex::dfe::liberarXml(v);
                continue;
            }
            const auto texto = [](const xmlChar* t) {
                return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
            };
            bool mudou = false;
            if (atual) {
                xmlNode* b = base();
                xmlChar* naBase = b ? xmlGetProp(b, a->name) : nullptr;
                mudou = alterado(naBase ? b : nullptr, texto(atual), texto(naBase));
                talvex::dfe::liberarXml(naBase);
            }
            if (mudou) {
                talvex::dfe::liberarXml(atual);
                talvex::dfe::liberarXml(v);
                continue;
            }
            if (atual && !xmlStrEqual(atual, v))
                alertas.append(QStringLiteral("%1@%2: lido '%3', gerado '%4'; mantido o valor lido.")
                                   .arg(caminho.texto(),
                                        QString::fromUtf8(reinterpret_cast<const char*>(a->name)),
                                        QString::fromUtf8(reinterpret_cast<const char*>(v)),
                                        QString::fromUtf8(reinterpret_cast<const char*>(atual))));
            definidos.append({a->name, QByteArray(reinterpret_cast<const char*>(v))});
            edicoes.push_back([w, nome = a->name, valor = definidos.back().second] {
                xmlSetProp(w, nome, reinterpret_cast<const xmlChar*>(valor.constData()));
            });
            talvex::dfe::liberarXml(atual);
            talvex::dfe::liberarXml(v);
        }
        // An attribute the writer's rules give and the document did not hold is taken out, unless the
        // user gave it after reading (the model as read does not give it).
        for (xmlAttr* a = w->properties; a; a = a->next) {
            if (!a->ns && !xmlHasProp(r, a->name)) {
                xmlNode* b = comBase() ? base() : nullptr;
                if (!comBase() || (b && xmlHasProp(b, a->name))) {
                    alertas.append(
                        QStringLiteral("%1@%2: gerado pelas regras do gerador e ausente do documento lido; "
                                       "retirado.")
                            .arg(caminho.texto(), QString::fromUtf8(reinterpret_cast<const char*>(a->name))));
                    edicoes.push_back([a] { xmlRemoveProp(a); });
                }
            }
        }
        if (folha(r) && folha(w)) {
            if (mesmosBytes(r, w))
                return;
            const QString lido = conteudo(r), gerado = conteudo(w);
            xmlNode* b = base();
            if (alterado(b && folha(b) ? b : nullptr, gerado, b ? conteudo(b) : QString()))
                return;
            if (!mesmoValor(lido, gerado))
                alertas.append(QStringLiteral("%1: lido '%2', gerado '%3'; mantido o valor lido.")
                                   .arg(caminho.texto(), lido.trimmed(), gerado.trimmed()));
            edicoes.push_back([this, w, r] { textoComoLido(w, r); });
            return;
        }
        // Most groups have few children: kept on the stack.
        QVarLengthArray<xmlNode*, 32> escritos;
        for (xmlNode* c = w->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                escritos.append(c);
        QVarLengthArray<bool, 32> usados(escritos.size(), false);
        // The elements put back, each with the written one it follows (-1: before them all): they count
        // among the written ones of their name from there on.
        QVarLengthArray<std::pair<const xmlChar*, qsizetype>, 8> repostos;
        std::size_t proximo = 0;
        // Where the next element put back goes: after the last written one paired, or after the one put
        // back last (its cell, filled as the changes run); neither: first.
        xmlNode* depoisDoEscrito = nullptr;
        xmlNode** depoisDoPosto = nullptr;
        qsizetype ultimoPar = -1;
        for (xmlNode* c = r->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            const Caminho aqui{&caminho, c, QString()};
            // The partner is the next written element of that name: the n-th of a repeated group pairs
            // with the n-th written.
            std::size_t j = proximo;
            while (j < std::size_t(escritos.size()) &&
                   !(xmlStrEqual(escritos[j]->name, c->name) && !usados[j] &&
                     qstrcmp(hrefDe(escritos[j]), hrefDe(c)) == 0))
                ++j;
            if (j < std::size_t(escritos.size())) {
                // Written elements skipped on the way stay for the final pass.
                usados[j] = true;
                proximo = j + 1;
                alinhar(c, escritos[j], Base{*this, &base, c}, aqui);
                depoisDoEscrito = escritos[j];
                depoisDoPosto = nullptr;
                ultimoPar = qsizetype(j);
                continue;
            }
            // A signature is the caller's choice (kept or left out for a new one): never put back.
            if (qstrcmp(hrefDe(c), talvex::dfe::xmldsig::Namespace) == 0)
                continue;
            // One the user took out after reading (the model as read gives it) stays out.
            if (comBase() && base() && parceiro(base(), c))
                continue;
            alertas.append(
                QStringLiteral("%1: não reproduzido pelo gerador; mantido como lido.").arg(aqui.texto()));
            repostos.append({c->name, ultimoPar});
            xmlNode** posto = &postos.emplace_back(nullptr);
            edicoes.push_back([this, w, c, depoisDoEscrito, depoisDoPosto, posto] {
                xmlNode* novo = xmlNewDocNode(escrito, nullptr, c->name, nullptr);
                if (xmlNode* depois = depoisDoPosto ? *depoisDoPosto : depoisDoEscrito)
                    xmlAddNextSibling(depois, novo);
                else if (w->children)
                    xmlAddPrevSibling(w->children, novo);
                else
                    xmlAddChild(w, novo);
                xmlSetNs(novo, namespaceLido(novo, c));
                for (const xmlAttr* a = c->properties; a; a = a->next) {
                    xmlChar* v = xmlNodeListGetString(c->doc, a->children, 1);
                    xmlSetProp(novo, a->name, v);
                    talvex::dfe::liberarXml(v);
                }
                copiarFilhos(novo, c);
                *posto = novo;
            });
            depoisDoPosto = posto;
        }
        QVarLengthArray<bool, 32> retirados(escritos.size(), false);
        for (qsizetype j = 0; j < escritos.size(); ++j) {
            if (usados[j])
                continue;
            // One the user put in after reading (the model as read does not give it) stays in.
            if (comBase()) {
                // Its place among the elements of its name as the tree stands at this point of the
                // changes: those put back before it count, those already taken out do not.
                int ordem = 0;
                for (qsizetype i = 0; i < j; ++i)
                    if (!retirados[i] && xmlStrEqual(escritos[i]->name, escritos[j]->name))
                        ++ordem;
                for (const auto& [nome, depoisDe] : repostos)
                    if (depoisDe < j && xmlStrEqual(nome, escritos[j]->name))
                        ++ordem;
                if (!chamadoNaOrdem(base(), escritos[j]->name, ordem))
                    continue;
            }
            alertas.append(
                QStringLiteral("%1: gerado pelas regras do gerador e ausente do documento lido; retirado.")
                    .arg(Caminho{&caminho, escritos[j], QString()}.texto()));
            retirados[j] = true;
            edicoes.push_back([n = escritos[j]] {
                xmlUnlinkNode(n);
                xmlFreeNode(n);
            });
        }
    }
};

xmlNode* Base::operator()() const {
    if (!procurado) {
        procurado = true;
        if (pai) {
            no = parceiro((*pai)(), lido);
        } else {
            a.prepararBase();
            no = protocolo ? a.protBase : a.docBase;
        }
    }
    return no;
}

xmlNode* filhoChamado(xmlNode* n, const QString& local) {
    for (xmlNode* c : elementos(n))
        if (nomeDe(c) == local)
            return c;
    return nullptr;
}

xmlNode* documentoDe(xmlNode* raiz, const DocumentoFiel& forma) {
    if (!raiz)
        return nullptr;
    if (forma.documentos.contains(nomeDe(raiz)))
        return raiz;
    for (xmlNode* c : elementos(raiz))
        if (forma.documentos.contains(nomeDe(c)))
            return c;
    return nullptr;
}

// The elements the writer made without a namespace take the one they stand in once written out, as a parse
// of the text would give them.
void herdarNamespace(xmlNode* n, xmlNs* escopo) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        xmlNs* padrao = escopo;
        for (xmlNs* d = n->nsDef; d; d = d->next)
            if (!d->prefix)
                padrao = d;
        if (!n->ns && padrao)
            xmlSetNs(n, padrao);
        herdarNamespace(n->children, n->ns && !n->ns->prefix ? n->ns : padrao);
    }
}

// Whether an element from n on (its following siblings too), an attribute of one or one below them is in the
// namespace of that declaration; the search stops at the first use.
bool emUso(const xmlNode* n, const xmlNs* d) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (n->ns == d)
            return true;
        for (const xmlAttr* a = n->properties; a; a = a->next)
            if (a->ns == d)
                return true;
        if (emUso(n->children, d))
            return true;
    }
    return false;
}

// The canonical form of a signed element renders every declaration in scope: the written element takes the
// declarations of the read one, and none the read one did not make is left there unused.
void acertarDeclaracoes(xmlNode* w, const xmlNode* r) {
    if (!w || !r)
        return;
    const auto lidoDeclara = [&](const xmlNs* d) {
        for (const xmlNs* x = r->nsDef; x; x = x->next)
            if (xmlStrEqual(x->prefix, d->prefix) && xmlStrEqual(x->href, d->href))
                return true;
        return false;
    };
    xmlNs** elo = &w->nsDef;
    while (*elo) {
        xmlNs* d = *elo;
        if (!lidoDeclara(d) && !emUso(w, d)) {
            *elo = d->next;
            d->next = nullptr;
            xmlFreeNs(d);
        } else {
            elo = &d->next;
        }
    }
    for (const xmlNs* x = r->nsDef; x; x = x->next) {
        bool tem = false;
        for (const xmlNs* d = w->nsDef; d; d = d->next)
            tem = tem || (xmlStrEqual(x->prefix, d->prefix) && xmlStrEqual(x->href, d->href));
        if (!tem)
            xmlNewNs(w, x->href, x->prefix);
    }
}

} // namespace fidelidade

void manterComoLido(_xmlDoc* escrito, const _xmlDoc* lido, const DocumentoFiel& forma, QStringList& alertas) {
    manterComoLido(escrito, lido, std::function<const _xmlDoc*()>(), forma, alertas);
}

void manterComoLido(_xmlDoc* escrito, const _xmlDoc* lido, const _xmlDoc* comoLido,
                    const DocumentoFiel& forma, QStringList& alertas) {
    manterComoLido(escrito, lido,
                   comoLido ? std::function<const _xmlDoc*()>([comoLido] { return comoLido; }) : nullptr,
                   forma, alertas);
}

void manterComoLido(_xmlDoc* escrito, const _xmlDoc* lido, const std::function<const _xmlDoc*()>& comoLido,
                    const DocumentoFiel& forma, QStringList& alertas) {
    using namespace fidelidade;
    if (!escrito || !lido)
        return;
    xmlNode* raizEscrita = xmlDocGetRootElement(escrito);
    herdarNamespace(raizEscrita, nullptr);
    // Only read from: the alignment copies out of the read tree, never into it.
    xmlNode* raizLida = xmlDocGetRootElement(const_cast<xmlDoc*>(lido));
    xmlNode* docLido = documentoDe(raizLida, forma);
    xmlNode* docEscrito = documentoDe(raizEscrita, forma);
    Alinhamento a{escrito, alertas, forma, comoLido};
    if (docLido && docEscrito && xmlStrEqual(docLido->name, docEscrito->name)) {
        a.nomeDocumentoLido = docLido->name;
        a.alinhar(docLido, docEscrito, Base{a}, Caminho{nullptr, docLido, nomeDe(docLido)});
    }
    xmlNode* protLido = raizLida != docLido ? filhoChamado(raizLida, forma.protocolo) : nullptr;
    xmlNode* protEscrito = raizEscrita != docEscrito ? filhoChamado(raizEscrita, forma.protocolo) : nullptr;
    if (protLido && protEscrito) {
        Base base{a};
        base.protocolo = true;
        a.alinhar(protLido, protEscrito, base, Caminho{nullptr, protLido, forma.protocolo});
    }
    a.aplicar();
    if (docLido && docEscrito) {
        acertarDeclaracoes(docEscrito, docLido);
        if (raizEscrita != docEscrito && raizLida != docLido)
            acertarDeclaracoes(raizEscrita, raizLida);
    }
}

} // namespace talvex::dfe
