/*
 * Finds elements and attributes in a parsed XML tree and turns their text into strings, numbers,
 * money, dates and times. A lookup by name alone stays in the namespace of the parent element and
 * raises on a namesake from another one; the lookups that take a namespace or accept any of them
 * do not raise. Integers, decimals and money asked for by a char name are tried first on libxml2's
 * bytes, and whatever that route declines goes to the text conversions, which decide whether to
 * accept it or to refuse it naming the field. A missing or empty element reads as zero or empty
 * text here, so a caller that must tell the two apart has to check the element itself. Nothing is
 * kept between calls except the wrappers attached to the tree.
 */
#include "fiscal/dfe/leitura_xml.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/base/convert_error.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/campo.h"
#include "platform/xml/xml_document.h"

#include <QLocale>
#include <charconv>
#include <libxml/tree.h>
#include <limits>
#include <string_view>

namespace talvex::dfe {

namespace {

// Returns the exception instead of throwing it, so each caller writes its own throw and the
// compiler sees that the path ends there.
EConvertError naoNumero(const QString& texto, const QString& campo) {
    return EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é um número").arg(campo, texto));
}

// Accepts ASCII 0 to 9 and nothing else: digits of other scripts, signs and inner spaces fail, and
// so does an empty text.
bool todosDigitos(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// Sign, integer digits and decimal digits of a plain decimal text; false when it is not one.
bool partesDecimal(const QString& t, bool& negativo, QStringView& inteira, QStringView& fracao) {
    // The parts handed back are views into t, so the caller's string must outlive them and stay
    // unchanged while they are in use.
    QStringView s(t);
    negativo = s.startsWith(QLatin1Char('-'));
    if (negativo || s.startsWith(QLatin1Char('+')))
        s = s.mid(1);
    // The point is looked for first, so "1.234,5" splits into "1" and "234,5" and is refused by
    // the digit check below. A thousands separator is therefore not read as a decimal one.
    qsizetype sep = s.indexOf(QLatin1Char('.'));
    // Files typed by hand sometimes carry a decimal comma; one separator of either kind, never both.
    if (sep < 0)
        sep = s.indexOf(QLatin1Char(','));
    inteira = sep < 0 ? s : s.left(sep);
    fracao = sep < 0 ? QStringView() : s.mid(sep + 1);
    if (inteira.isEmpty() && fracao.isEmpty())
        return false;
    // One side may be empty: ".5" and "5." pass, while a lone separator or a lone sign has already
    // been refused above.
    return (inteira.isEmpty() || todosDigitos(inteira)) && (fracao.isEmpty() || todosDigitos(fracao)) &&
           !(sep >= 0 && inteira.isEmpty() && fracao.isEmpty());
}

} // namespace

bool lerMensagem(const QString& xml, QString& erro,
                 const std::function<bool(const TRUVeXmlNode* raiz)>& ler) {
    // Cleared on entry, so a message left from an earlier reading does not survive. When ler
    // itself returns false without raising, erro stays empty unless ler filled it.
    erro.clear();
    if (xml.trimmed().isEmpty()) {
        erro = QStringLiteral("Nenhum XML informado: o texto está vazio.");
        return false;
    }
    try {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(semDeclaracao(xml).toUtf8());
        if (!doc.Root()) {
            erro = QStringLiteral("O XML informado não tem elemento raiz.");
            return false;
        }
        // The document is local to this call: ler must copy what it needs, because the nodes it
        // receives are gone once this function returns. A std::exception it raises ends up in erro
        // like a parsing failure.
        return ler(doc.Root());
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
        return false;
    }
}

QString namespaceDe(const TRUVeXmlNode* no) {
    if (!no || !no->xmlNode() || !no->xmlNode()->ns || !no->xmlNode()->ns->href)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(no->xmlNode()->ns->href));
}

std::shared_ptr<const TRUVeXmlDocument> abrirDocumento(TRUVeXmlReader& r, bool comDestino, const char* classe,
                                                       const QString& semArquivo,
                                                       const std::shared_ptr<const TRUVeXmlDocument>& lido) {
    // The destination is checked before anything else, so a reader without one fails even when a
    // document has already been parsed.
    if (!comDestino)
        throw ERUVeException(QStringLiteral("Destino não informado, informe a classe [%1] de destino.")
                                 .arg(QLatin1String(classe)));
    // A document parsed earlier is reused as it is; Arquivo is then neither consulted nor loaded
    // again.
    if (lido)
        return lido;
    if (r.Arquivo.isEmpty())
        throw ERUVeException(semArquivo);
    r.NovoDocumento();
    r.Document().LoadFromXml(r.Arquivo);
    // The caller receives shared ownership, and must hold it for as long as it uses nodes of this
    // document.
    return r.DocumentoCompartilhado();
}

const TRUVeXmlNode* documentoDoEnvelope(const TRUVeXmlNode* raiz, const char* nome, QStringView ns) {
    // The exact namespace is tried first. The second lookup follows the root's namespace instead:
    // under a root that has one, a namesake from another namespace raises, and under a root
    // without one it is skipped and gives null.
    const TRUVeXmlNode* documento = filho(raiz, nome, ns);
    return documento ? documento : filho(raiz, nome);
}

GrupoInfLido lerGrupoInf(const TRUVeXmlNode* documento, const char* inf, const QString& ns,
                         std::initializer_list<const char*> nomes, const MensagensDoDocumento& m) {
    // An empty list of names means the namespace of whatever document was given is checked. With
    // names, it is checked when the document's own name is one of them; any other name goes on to
    // the search for the group.
    bool conferido = documento && nomes.size() == 0;
    for (const char* n : nomes)
        conferido = conferido || (documento && documento->LocalName() == QLatin1String(n));
    if (conferido && namespaceDe(documento) != ns)
        throw ERUVeException(QStringLiteral("%1: o elemento %2 deve estar no namespace %3.")
                                 .arg(m.incorreto, documento->LocalName(), ns));
    const TRUVeXmlNode* no = filho(documento, inf);
    if (!no)
        throw ERUVeException(m.incorreto + QLatin1Char('.'));
    // The attribute has to exist, but an empty value is accepted and handed back as it is,
    // untrimmed.
    const auto exigido = [no](const char* nome, const QString& mensagem) {
        const TRUVeXmlAttribute* a = no->Attributes().Items(QLatin1String(nome));
        if (!a)
            throw ERUVeException(mensagem);
        return a->Content();
    };
    // The initialisers in braces run from left to right, so when both attributes are missing it is
    // the Id message that is raised.
    return {no, exigido("Id", m.semId), exigido("versao", m.semVersao)};
}

namespace {

// Names and namespaces are compared on libxml2's own bytes: the readers look up every field this way, so no
// text is built for a comparison.
const char* hrefDe(const xmlNode* n) {
    // No namespace becomes an empty string rather than null, so two elements without one compare
    // as equal in mesmoHref.
    return n && n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
}

bool elementoChamado(const xmlNode* n, const char* local) {
    const char* nome = reinterpret_cast<const char*>(n->name);
    // Comparing the first byte rejects most siblings before the full comparison. The type test
    // matters because text and comment nodes carry names of their own in libxml2.
    return n->type == XML_ELEMENT_NODE && nome && nome[0] == local[0] && qstrcmp(nome, local) == 0;
}

bool elementoChamado(const TRUVeXmlNode* f, const QByteArray& local) {
    const xmlNode* n = f->xmlNode();
    return n && elementoChamado(n, local.constData());
}

// The model's wrapper of a libxml2 node of its tree, made with its siblings' the first time one is asked for.
const TRUVeXmlNode* wrapper(const TRUVeXmlNode* pai, const xmlNode* n) {
    // libxml2 leaves _private to the application; here it holds the wrapper. When it is unset,
    // asking the parent for its children is what creates the wrappers, so pai must be the real
    // parent of n.
    if (n->_private)
        return static_cast<const TRUVeXmlNode*>(n->_private);
    for (const auto& f : pai->Childrens())
        if (f->xmlNode() == n)
            return f.get();
    return nullptr;
}

bool mesmoHref(const xmlNode* n, const char* href) {
    return qstrcmp(hrefDe(n), href) == 0;
}

// An element of the document's family must be in the namespace of the element it is read from; one of the
// same name in another namespace (or in none) is refused by name, never taken for it nor silently skipped.
// Below an element without a namespace (an envelope of older archives) only elements without one are taken.
[[noreturn]] void foraDoNamespace(const xmlNode* n, const char* esperado) {
    const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    const QString atual = QString::fromUtf8(hrefDe(n));
    throw ERUVeException(
        QStringLiteral("Elemento %1 fora do namespace do documento: esperado '%2', encontrado '%3'.")
            .arg(nome, QString::fromUtf8(esperado), atual.isEmpty() ? QStringLiteral("(nenhum)") : atual));
}

// The first child element of that name, refused when it stands in another namespace.
const xmlNode* primeiroElemento(const TRUVeXmlNode* no, const QByteArray& local) {
    const xmlNode* pai = no ? no->xmlNode() : nullptr;
    if (!pai)
        return nullptr;
    const char* ns = hrefDe(pai);
    const xmlNode* achado = nullptr;
    // Straight over the names: cheaper than looking the name up in the document's dictionary first.
    for (const xmlNode* c = pai->children; c; c = c->next) {
        if (!elementoChamado(c, local.constData()))
            continue;
        if (mesmoHref(c, ns)) {
            // The first match is kept but the loop runs on to the last sibling, so a later
            // namesake from another namespace is still refused. Stopping at the first match would
            // let it pass unnoticed.
            achado = achado ? achado : c;
        } else if (*ns) {
            foraDoNamespace(c, ns);
        }
    }
    return achado;
}

const TRUVeXmlNode* primeiroFilho(const TRUVeXmlNode* no, const QByteArray& local) {
    const xmlNode* achado = primeiroElemento(no, local);
    return achado ? wrapper(no, achado) : nullptr;
}

// Follows the same namespace rule as primeiroElemento and keeps document order. A namesake from
// another namespace raises wherever it stands in the list, so the caller gets the whole list or
// none of it.
std::vector<const TRUVeXmlNode*> todosFilhos(const TRUVeXmlNode* no, const QByteArray& local) {
    std::vector<const TRUVeXmlNode*> r;
    const xmlNode* pai = no ? no->xmlNode() : nullptr;
    if (!pai)
        return r;
    const char* ns = hrefDe(pai);
    for (const xmlNode* c = pai->children; c; c = c->next) {
        if (!elementoChamado(c, local.constData()))
            continue;
        if (mesmoHref(c, ns)) {
            if (const TRUVeXmlNode* w = wrapper(no, c))
                r.push_back(w);
        } else if (*ns) {
            foraDoNamespace(c, ns);
        }
    }
    return r;
}

QByteArray nomeDe(const char* nome) {
    // Wraps the name without copying it, so the array must not outlive the caller's string.
    return QByteArray::fromRawData(nome, qsizetype(qstrlen(nome)));
}

bool digitos(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Digits with an optional minus and an optional point followed by digits: the form every document writes.
// Other texts (and faults) are left to the text readings, which also word the refusal.
bool decimalSimples(std::string_view t) {
    if (t.size() > 64)
        return false;
    if (!t.empty() && t.front() == '-')
        t.remove_prefix(1);
    const std::size_t ponto = t.find('.');
    // Both sides of the point need digits, so ".5" and "5." are declined here and left to
    // partesDecimal, which takes them.
    if (ponto == std::string_view::npos)
        return digitos(t);
    return digitos(t.substr(0, ponto)) && digitos(t.substr(ponto + 1));
}

bool decimalDeBytes(std::string_view t, double& v) {
    if (t.empty()) {
        v = 0;
        return true;
    }
    if (!decimalSimples(t))
        return false;
    // from_chars does not depend on the locale. The end pointer is compared too, because it stops
    // quietly at the first character it cannot use.
    const std::from_chars_result r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool inteiroDeBytes(std::string_view t, qint64& v) {
    if (t.empty()) {
        v = 0;
        return true;
    }
    const bool negativo = t.front() == '-';
    const std::string_view d = negativo ? t.substr(1) : t;
    // Eighteen digits always fit in a qint64, so the loop below needs no overflow check. Longer
    // numbers, and those with a plus sign, go to inteiroDe, which detects overflow.
    if (d.size() > 18 || !digitos(d))
        return false;
    qint64 n = 0;
    for (char c : d)
        n = n * 10 + (c - '0');
    v = negativo ? -n : n;
    return true;
}

// Money from its digits: the four places of the type, the rest rounded half to even, as valorDe does.
bool valorDeBytes(std::string_view t, Currency& v) {
    if (t.empty()) {
        v = Currency();
        return true;
    }
    if (!decimalSimples(t))
        return false;
    const bool negativo = t.front() == '-';
    if (negativo)
        t.remove_prefix(1);
    const std::size_t ponto = t.find('.');
    const std::string_view inteira = t.substr(0, ponto);
    const std::string_view fracao =
        ponto == std::string_view::npos ? std::string_view() : t.substr(ponto + 1);
    // Fourteen integer digits followed by four decimal places make eighteen digits, which a qint64
    // holds. A longer integer part is declined here and then refused by valorDe.
    if (inteira.size() > 14)
        return false;
    qint64 raw = 0;
    for (char c : inteira)
        raw = raw * 10 + (c - '0');
    raw *= Currency::Scale;
    qint64 quatro = 0;
    // Short fractions are padded with zeros: "12.5" gives 5000 for the places, and 125000 as the
    // raw value.
    for (std::size_t i = 0; i < 4; ++i)
        quatro = quatro * 10 + (i < fracao.size() ? fracao[i] - '0' : 0);
    raw += quatro;
    if (fracao.size() > 4) {
        const int primeiro = fracao[4] - '0';
        bool depois = false;
        for (char c : fracao.substr(5))
            depois = depois || c != '0';
        // Half goes to the even neighbour: "2.34565" has raw 23456 and a lone 5 left over, so it
        // stays at 2.3456, while "2.34575" has 23457 and becomes 2.3458. Any nonzero digit after
        // the 5, as in "2.345651", rounds up. The sign is applied afterwards, so negative amounts
        // round by magnitude.
        if (primeiro > 5 || (primeiro == 5 && (depois || raw % 2 != 0)))
            ++raw;
    }
    v = Currency::fromRaw(negativo ? -raw : raw);
    return true;
}

} // namespace

// Gives the trimmed text of an element without copying it, and false when the content is not one
// plain ASCII text node. CDATA, entity references and comments among the text are left to
// conteudoDoNo. The view points into the tree, so it is valid while the node's content stays
// unchanged; on false, t is not written.
bool bytesDe(const _xmlNode* n, std::string_view& t) {
    const char* p = "";
    if (n->children) {
        if (n->children != n->last || n->children->type != XML_TEXT_NODE)
            return false;
        if (n->children->content)
            p = reinterpret_cast<const char*>(n->children->content);
    }
    std::size_t tamanho = 0;
    // Bytes beyond ASCII are declined because trimming a QString also removes Unicode spaces,
    // which this byte loop does not recognise.
    for (; p[tamanho]; ++tamanho)
        if (static_cast<unsigned char>(p[tamanho]) >= 0x80)
            return false;
    std::string_view v(p, tamanho);
    const auto espaco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!v.empty() && espaco(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && espaco(v.back()))
        v.remove_suffix(1);
    t = v;
    return true;
}

namespace {

// A prefix of the subtree that is declared above it.
bool prefixoDeFora(const xmlNode* raiz, const xmlNode* n, const xmlNs* ns) {
    if (!ns || !ns->prefix)
        return false;
    // Climbs from the element to the root of the subtree and stops there. Declarations are
    // compared by pointer, so the same prefix declared again elsewhere does not count as this one.
    for (const xmlNode* p = n; p; p = p == raiz ? nullptr : p->parent)
        for (const xmlNs* d = p->nsDef; d; d = d->next)
            if (d == ns)
                return false;
    return true;
}

bool usaPrefixoDeFora(const xmlNode* raiz, const xmlNode* n) {
    if (n->type != XML_ELEMENT_NODE)
        return false;
    if (prefixoDeFora(raiz, n, n->ns))
        return true;
    // Attributes are checked as well as elements, since a prefix may appear on an attribute alone.
    for (const xmlAttr* a = n->properties; a; a = a->next)
        if (prefixoDeFora(raiz, n, a->ns))
            return true;
    for (const xmlNode* c = n->children; c; c = c->next)
        if (usaPrefixoDeFora(raiz, c))
            return true;
    return false;
}

} // namespace

QByteArray textoProprio(const TRUVeXmlNode* no) {
    if (!no || !no->xmlNode())
        return QByteArray();
    // A piece cut from a larger document may use a prefix declared on an ancestor, and its own
    // text would then lack the declaration. That case takes the form with scope; the others take
    // the plain text.
    return usaPrefixoDeFora(no->xmlNode(), no->xmlNode()) ? no->OuterXmlComEscopo() : no->OuterXml();
}

namespace {

void tirarPrefixo(xmlNode* n, const xmlChar* href, xmlNs* padrao) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        // Matching is by namespace address, not by prefix, so two prefixes bound to the root's
        // address are both replaced. Elements of other namespaces keep theirs, and attributes are
        // not touched.
        if (n->ns && n->ns->prefix && xmlStrEqual(n->ns->href, href))
            n->ns = padrao;
        tirarPrefixo(n->children, href, padrao);
    }
}

} // namespace

QString semPrefixoDaRaiz(const QString& xml) {
    TRUVeXmlDocument doc;
    try {
        doc.LoadFromXml(semDeclaracao(xml).toUtf8());
    } catch (const std::exception&) {
        // A text that cannot be parsed goes back unchanged, leaving the error to whoever reads it
        // next.
        return xml;
    }
    xmlNode* raiz = doc.Root() ? doc.Root()->xmlNode() : nullptr;
    if (!raiz || !raiz->ns || !raiz->ns->prefix)
        return xml;
    // xmlNewNs gives null when the root already declares a default namespace, since one element
    // cannot declare two. The original text is then returned.
    xmlNs* padrao = xmlNewNs(raiz, raiz->ns->href, nullptr);
    if (!padrao)
        return xml;
    tirarPrefixo(raiz, padrao->href, padrao);
    return QString::fromUtf8(doc.Root()->OuterXml());
}

bool ehElemento(const TRUVeXmlNode* no, QStringView local, QStringView ns) {
    return no && no->LocalName() == local && namespaceDe(no) == ns;
}

const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const QString& nome) {
    return primeiroFilho(no, nome.toUtf8());
}

const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const char* nome) {
    return primeiroFilho(no, QByteArray::fromRawData(nome, qsizetype(qstrlen(nome))));
}

// The namespace comes from the caller, not from the parent, so a namesake from another one is
// skipped without raising.
const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const char* nome, QStringView ns) {
    if (!no)
        return nullptr;
    const QByteArray local = QByteArray::fromRawData(nome, qsizetype(qstrlen(nome)));
    const QByteArray href = ns.toUtf8();
    for (const auto& f : no->Childrens())
        if (elementoChamado(f.get(), local) && mesmoHref(f->xmlNode(), href.constData()))
            return f.get();
    return nullptr;
}

// Matches the local name alone and returns the first hit, whatever its namespace.
const TRUVeXmlNode* filhoQualquerNs(const TRUVeXmlNode* no, const QString& nome) {
    if (!no)
        return nullptr;
    const QByteArray local = nome.toUtf8();
    for (const auto& f : no->Childrens())
        if (elementoChamado(f.get(), local))
            return f.get();
    return nullptr;
}

std::vector<const TRUVeXmlNode*> filhosQualquerNs(const TRUVeXmlNode* no, const QString& nome) {
    std::vector<const TRUVeXmlNode*> r;
    if (!no)
        return r;
    const QByteArray local = nome.toUtf8();
    for (const auto& f : no->Childrens())
        if (elementoChamado(f.get(), local))
            r.push_back(f.get());
    return r;
}

std::vector<const TRUVeXmlNode*> filhos(const TRUVeXmlNode* no, const QString& nome) {
    return todosFilhos(no, nome.toUtf8());
}

std::vector<const TRUVeXmlNode*> filhos(const TRUVeXmlNode* no, const char* nome) {
    return todosFilhos(no, QByteArray::fromRawData(nome, qsizetype(qstrlen(nome))));
}

QString textoDe(const TRUVeXmlNode* no) {
    return no ? no->Content().trimmed() : QString();
}

qint64 inteiroDe(const QString& texto, const QString& campo) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    QStringView digitos(t);
    if (digitos.startsWith(QLatin1Char('-')) || digitos.startsWith(QLatin1Char('+')))
        digitos = digitos.mid(1);
    // The digits are checked before the conversion, which then has overflow left to report: a
    // number beyond the qint64 range clears ok and is refused like any other bad text.
    bool ok = todosDigitos(digitos);
    const qint64 v = ok ? t.toLongLong(&ok) : 0;
    if (!ok)
        throw naoNumero(texto, campo);
    return v;
}

double decimalDe(const QString& texto, const QString& campo) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool negativo = false;
    QStringView inteira, fracao;
    if (!partesDecimal(t, negativo, inteira, fracao))
        throw naoNumero(texto, campo);
    // The conversion below uses the C locale and expects a point. partesDecimal has already made
    // sure there is at most one separator, so "12,5" becomes "12.5" and nothing else changes.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw naoNumero(texto, campo);
    return v;
}

DecimalExato decimalExatoDe(const QString& texto, const QString& campo) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return DecimalExato();
    bool negativo = false;
    QStringView inteira, fracao;
    std::optional<DecimalExato> d;
    // There are two ways to end without a value, a text that is not a decimal and parts that
    // dePartes declines, and both raise the same refusal.
    if (partesDecimal(t, negativo, inteira, fracao))
        d = DecimalExato::dePartes(negativo, inteira, fracao);
    if (!d)
        throw naoNumero(texto, campo);
    return *d;
}

Currency valorDe(const QString& texto, const QString& campo) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    bool negativo = false;
    QStringView inteira, fracao;
    // The length limit keeps the scaled value within a qint64. Leading zeros count towards the
    // fourteen digits.
    if (!partesDecimal(t, negativo, inteira, fracao) || inteira.size() > 14)
        throw naoNumero(texto, campo);
    // Straight from the digits: the four places of the type, the rest rounded half to even.
    qint64 raw = (inteira.isEmpty() ? 0 : inteira.toLongLong()) * Currency::Scale;
    QString quatro = fracao.left(4).toString();
    while (quatro.size() < 4)
        quatro.append(QLatin1Char('0'));
    raw += quatro.toLongLong();
    const QStringView resto = fracao.size() > 4 ? fracao.mid(4) : QStringView();
    if (!resto.isEmpty()) {
        const int primeiro = resto.at(0).digitValue();
        bool depois = false;
        for (QChar ch : resto.mid(1))
            depois = depois || ch != QLatin1Char('0');
        // Must stay in step with valorDeBytes: the same amount takes one route or the other
        // depending on how it is written, and "2,34575" has to give 2.3458 just as "2.34575" does.
        if (primeiro > 5 || (primeiro == 5 && (depois || raw % 2 != 0)))
            ++raw;
    }
    return Currency::fromRaw(negativo ? -raw : raw);
}

// A field's text straight from libxml2's tree: reading a field makes no wrapper.
QString texto(const TRUVeXmlNode* no, const QString& nome) {
    const xmlNode* n = primeiroElemento(no, nome.toUtf8());
    return n ? conteudoDoNo(n).trimmed() : QString();
}
QString texto(const TRUVeXmlNode* no, const char* nome) {
    const xmlNode* n = primeiroElemento(no, QByteArray::fromRawData(nome, qsizetype(qstrlen(nome))));
    return n ? conteudoDoNo(n).trimmed() : QString();
}

int inteiro(const TRUVeXmlNode* no, const QString& nome) {
    const qint64 v = inteiroDe(texto(no, nome), nome);
    // The value is read as 64 bits first, so one that does not fit an int is refused instead of
    // being cut down.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw naoNumero(texto(no, nome), nome);
    return int(v);
}
int inteiro(const TRUVeXmlNode* no, const char* nome) {
    const xmlNode* n = primeiroElemento(no, nomeDe(nome));
    std::string_view b;
    qint64 v = 0;
    if (!n)
        return 0;
    // A value outside the int range is not returned here: it falls through to the QString reading,
    // which repeats the check and raises the refusal.
    if (bytesDe(n, b) && inteiroDeBytes(b, v) && v <= std::numeric_limits<int>::max() &&
        v >= std::numeric_limits<int>::min())
        return int(v);
    return inteiro(no, QString::fromLatin1(nome));
}

qint64 inteiro64(const TRUVeXmlNode* no, const char* nome) {
    const xmlNode* n = primeiroElemento(no, nomeDe(nome));
    std::string_view b;
    qint64 v = 0;
    if (!n)
        return 0;
    if (bytesDe(n, b) && inteiroDeBytes(b, v))
        return v;
    // Reads the text of the node already found, so the siblings are not searched a second time.
    return inteiroDe(conteudoDoNo(n).trimmed(), QString::fromLatin1(nome));
}

double decimal(const TRUVeXmlNode* no, const QString& nome) {
    return decimalDe(texto(no, nome), nome);
}
double decimal(const TRUVeXmlNode* no, const char* nome) {
    const xmlNode* n = primeiroElemento(no, nomeDe(nome));
    std::string_view b;
    double v = 0;
    if (!n)
        return 0;
    // "1.50" is answered from the bytes, while "1,50" fails there and is accepted by decimalDe, so
    // a comma is no error at this level. A reader that must refuse it uses decimalEstrito.
    if (bytesDe(n, b) && decimalDeBytes(b, v))
        return v;
    return decimalDe(conteudoDoNo(n).trimmed(), QString::fromLatin1(nome));
}

Currency valor(const TRUVeXmlNode* no, const char* nome) {
    const xmlNode* n = primeiroElemento(no, nomeDe(nome));
    std::string_view b;
    Currency v;
    if (!n)
        return v;
    if (bytesDe(n, b) && valorDeBytes(b, v))
        return v;
    return valorDe(conteudoDoNo(n).trimmed(), QString::fromLatin1(nome));
}

namespace {

// A date or date-time the field cannot be read as is refused naming the field, as a number is.
QDateTime dataHoraDe(const QString& texto, const QString& campo, const char* oQue) {
    try {
        // The original failure is replaced by one that carries the field's name and the whole
        // text, which the date parser is not given.
        return talvex::dfe::lerDataHora(texto, 'Y');
    } catch (const EConvertError&) {
        throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é %3")
                                .arg(campo, texto, QString::fromUtf8(oQue)));
    }
}

} // namespace

QDate data(const TRUVeXmlNode* no, const QString& nome) {
    return dataHoraDe(texto(no, nome), nome, "uma data").date();
}
QDate data(const TRUVeXmlNode* no, const char* nome) {
    return data(no, QString::fromLatin1(nome));
}

QDateTime dataHora(const TRUVeXmlNode* no, const QString& nome) {
    return dataHoraDe(texto(no, nome), nome, "uma data e hora");
}
QDateTime dataHora(const TRUVeXmlNode* no, const char* nome) {
    return dataHora(no, QString::fromLatin1(nome));
}

QDateTime instanteDe(const QString& texto, const QString& campo) {
    const QString t = texto.trimmed();
    QDateTime relogio;
    try {
        relogio = talvex::dfe::lerDataHora(t, 'Y');
    } catch (const EConvertError&) {
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data e hora").arg(campo, texto));
    }
    // An invalid result that did not raise is passed on as it is, so callers should test isValid
    // before using it.
    if (!relogio.isValid())
        return relogio;
    // The clock reading is kept and marked as UTC; no hours are added or taken away.
    if (t.endsWith(QLatin1Char('Z')) || t.endsWith(QLatin1Char('z')))
        return QDateTime(relogio.date(), relogio.time(), Qt::UTC);
    const qsizetype n = t.size();
    // For "2024-05-10T14:30:00-03:00" the length is 25, the sign is at 19 and the colon at 22. The
    // length test keeps a bare date with an offset, such as "2024-05-10-03:00" with its 16
    // characters, out of this branch.
    if (n > 16 && (t.at(n - 6) == QLatin1Char('+') || t.at(n - 6) == QLatin1Char('-')) &&
        t.at(n - 3) == QLatin1Char(':')) {
        bool okH = false, okM = false;
        const int h = t.mid(n - 5, 2).toInt(&okH), m = t.mid(n - 2, 2).toInt(&okM);
        if (!okH || !okM || h > 14 || m > 59)
            throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não tem um fuso horário válido")
                                    .arg(campo, texto));
        // "-03:00" gives (3 * 3600 + 0) * -1 = -10800 seconds. The sign applies to hours and
        // minutes together, so "-03:30" is -12600.
        const int segundos = (h * 3600 + m * 60) * (t.at(n - 6) == QLatin1Char('-') ? -1 : 1);
        return QDateTime(relogio.date(), relogio.time(), Qt::OffsetFromUTC, segundos);
    }
    return relogio;
}

QDateTime instanteDe(const QString& texto, const QString& campo, const QTimeZone& zona) {
    const QDateTime r = instanteDe(texto, campo);
    // A zone or offset written in the text wins: zona applies to a result still in local time, and
    // an invalid zona leaves that result alone.
    if (!r.isValid() || r.timeSpec() != Qt::LocalTime || !zona.isValid())
        return r;
    // The same clock reading is placed in zona, not converted to it: 14:30 stays 14:30.
    return QDateTime(r.date(), r.time(), zona);
}

QDateTime instante(const TRUVeXmlNode* no, const char* nome) {
    return instanteDe(texto(no, nome), QString::fromLatin1(nome));
}

QDateTime instante(const TRUVeXmlNode* no, const Campo& c) {
    return instante(no, c.tag);
}

QTime hora(const TRUVeXmlNode* no, const char* nome) {
    const QString t = texto(no, nome);
    if (t.isEmpty())
        return QTime();
    // Whatever follows the first eight characters is ignored, so "14:30:00-03:00" reads as
    // 14:30:00. Seconds are required: "14:30" is refused.
    const QTime h = QTime::fromString(t.left(8), QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é uma hora").arg(QString::fromLatin1(nome), t));
    return h;
}

QString atributo(const TRUVeXmlNode* no, const QString& nome) {
    if (!no)
        return QString();
    const TRUVeXmlAttribute* a = no->Attributes().Items(nome);
    return a ? a->Content().trimmed() : QString();
}
QString atributo(const TRUVeXmlNode* no, const char* nome) {
    return atributo(no, QString::fromLatin1(nome));
}

QString cnpjCpf(const TRUVeXmlNode* no) {
    const QString cnpj = texto(no, "CNPJ");
    // An empty CNPJ element counts as absent, so the CPF is still tried. When both hold text, the
    // CNPJ wins.
    return cnpj.isEmpty() ? texto(no, "CPF") : cnpj;
}

QString cnpjCpf(const TRUVeXmlNode* no, const Campo& cnpj, const Campo& cpf) {
    const QString v = texto(no, cnpj.tag);
    return v.isEmpty() ? texto(no, cpf.tag) : v;
}

QString texto(const TRUVeXmlNode* no, const Campo& c) {
    return texto(no, c.tag);
}

QString textoSemCData(const TRUVeXmlNode* no, const Campo& c) {
    QString t = texto(no, c);
    // The marks are found here when they are part of the text itself, for instance because they
    // were escaped in the XML; a real CDATA section has none left after parsing. The first opening
    // mark, of 9 characters, and the first closing one, of 3, are removed.
    const qsizetype inicio = t.indexOf(QLatin1String("<![CDATA["));
    if (inicio >= 0)
        t.remove(inicio, 9);
    const qsizetype fim = t.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        t.remove(fim, 3);
    return t;
}
int inteiro(const TRUVeXmlNode* no, const Campo& c) {
    return inteiro(no, c.tag);
}
qint64 inteiro64(const TRUVeXmlNode* no, const Campo& c) {
    return inteiro64(no, c.tag);
}
double decimal(const TRUVeXmlNode* no, const Campo& c) {
    return decimal(no, c.tag);
}
DecimalExato decimalExato(const TRUVeXmlNode* no, const Campo& c) {
    // Goes through the text alone, with no attempt on the bytes, because DecimalExato is built
    // from the written digits.
    return decimalExatoDe(texto(no, c.tag), c.tagTexto());
}
Currency valor(const TRUVeXmlNode* no, const Campo& c) {
    return valor(no, c.tag);
}
QDate data(const TRUVeXmlNode* no, const Campo& c) {
    return data(no, c.tag);
}
QDateTime dataHora(const TRUVeXmlNode* no, const Campo& c) {
    return dataHora(no, c.tag);
}

QTime hora(const TRUVeXmlNode* no, const Campo& c) {
    return hora(no, c.tag);
}

QVariant ler(const TRUVeXmlNode* no, const Campo& c) {
    using T = TRUVeTipoCampo;
    // Decimal types are recognised by their number of places before the switch, so they need no
    // case of their own.
    if (talvex::dfe::casasDecimais(c.tipo) >= 0)
        return decimal(no, c);
    switch (c.tipo) {
    case T::tcInt:
    case T::tcInt64:
        // Both integer types are read as 64 bits, so a tcInt beyond the int range is not refused
        // here. A missing number gives a QVariant holding 0, not an invalid one.
        return inteiro64(no, c);
    case T::tcDat:
        return data(no, c);
    case T::tcDatHor:
        return dataHora(no, c);
    case T::tcHor:
        return hora(no, c.tag);
    default:
        // Types without a case above come back as their trimmed text, so a newly added type reads
        // as text until it gets a case.
        return texto(no, c);
    }
}

} // namespace talvex::dfe
