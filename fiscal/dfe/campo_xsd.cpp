/*
 * Compares the field tables of document layouts with the XSD schemas and returns the differences
 * as lines of text. An EsquemaXsd loads a schema file and those it includes, keeping the parsed
 * trees together with name indexes that point into them. For a group name it flattens the complex
 * type into a list of leaf elements, and derives the kind and size of each from its type's facets
 * or by measuring its pattern. conferirGrupo runs this over one or more schema packages, matches
 * table fields to leaves by name, and reports fields found in none of them. An unreadable schema
 * file raises while loading; differences never raise.
 */
#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "platform/base/eruve_exception.h"
#include "platform/xml/campo.h"
#include "platform/xml/liberar_xml.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>

namespace talvex::dfe {

namespace {

constexpr const char* xsdNs = TALVEX_XMLNS_XSD;

// Compares the namespace address and not the prefix, so a schema may bind it to xs, xsd or
// anything else. A null node gives false.
bool ehXsd(const xmlNode* n, const char* local) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
           qstrcmp(reinterpret_cast<const char*>(n->ns->href), xsdNs) == 0 &&
           qstrcmp(reinterpret_cast<const char*>(n->name), local) == 0;
}

// xmlGetProp returns a copy that must be freed here. A missing attribute gives a null QString,
// which the callers' isEmpty tests treat like an empty one.
QString atributoXsd(const xmlNode* n, const char* nome) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    talvex::dfe::liberarXml(v);
    return r;
}

// Without a colon indexOf gives -1, so mid starts at 0 and the name comes back whole.
QString semPrefixo(const QString& nome) {
    return nome.mid(nome.indexOf(QLatin1Char(':')) + 1);
}

// Goes by the prefix alone: names under xs: or xsd: end the chain of derivation, others are looked
// up among the loaded types.
bool tipoEmbutido(const QString& nome) {
    return nome.startsWith(QLatin1String("xs:")) || nome.startsWith(QLatin1String("xsd:"));
}

// Length range of a schema pattern: min and max characters a match takes (max -1 when unbounded).
struct Faixa {
    // Zero to zero is the range of an empty sequence, and the starting point for the sums in
    // sequencia.
    int min = 0;
    int max = 0;
};

// Recursive descent over the pattern: alternativas calls sequencia, which calls atomo, which
// returns to alternativas for a parenthesised group. They share the cursor i, which is not
// rewound, so an object measures its pattern once. It measures lengths and does not check what the
// characters are.
class Padrao {
public:
    explicit Padrao(const QString& p) : s(p) {}
    // The range that covers every alternative: the smallest minimum and the largest maximum, with
    // -1 winning over any number. "0|[1-9]{1}[0-9]{0,12}" joins 1..1 and 1..13 into 1..13.
    Faixa alternativas() {
        Faixa r = sequencia();
        while (i < s.size() && s[i] == QLatin1Char('|')) {
            ++i;
            const Faixa o = sequencia();
            r.min = std::min(r.min, o.min);
            r.max = r.max < 0 || o.max < 0 ? -1 : std::max(r.max, o.max);
        }
        return r;
    }

private:
    // Adds up atoms multiplied by their quantifiers, and stops at a bar or closing parenthesis
    // without consuming it, since the caller needs to see it. "[0-9]{2}(ab)?" gives 2 + 0 and 2 +
    // 2, that is 2..4.
    Faixa sequencia() {
        Faixa t;
        while (i < s.size() && s[i] != QLatin1Char('|') && s[i] != QLatin1Char(')')) {
            const Faixa a = atomo();
            const Faixa q = quantificador();
            t.min += a.min * q.min;
            // An unbounded part makes the whole sequence unbounded, and it stays so. An atom that
            // can match nothing but empty text adds 0 even when repeated without limit, hence the
            // test of a.max > 0.
            t.max = t.max < 0 || (q.max < 0 && a.max > 0) || a.max < 0 ? -1 : t.max + a.max * q.max;
        }
        return t;
    }
    // Measures one unit: a group has the range of its contents, while a class, an escape or a
    // plain character matches one character however long it is in the pattern.
    Faixa atomo() {
        const QChar c = s[i];
        if (c == QLatin1Char('(')) {
            ++i;
            const Faixa r = alternativas();
            if (i < s.size())
                ++i; // ')'
            return r;
        }
        if (c == QLatin1Char('[')) {
            ++i;
            // An escape inside the class takes two positions, so an escaped closing bracket does
            // not end it.
            while (i < s.size() && s[i] != QLatin1Char(']'))
                i += s[i] == QLatin1Char('\\') ? 2 : 1;
            ++i;
            return {1, 1};
        }
        i += c == QLatin1Char('\\') ? 2 : 1;
        return {1, 1};
    }
    // With no quantifier the atom counts once, and the cursor stays where it is. "{2}" gives 2..2,
    // "{0,12}" gives 0..12 and "{1,}" gives 1 with no upper limit.
    Faixa quantificador() {
        if (i >= s.size())
            return {1, 1};
        const QChar c = s[i];
        if (c == QLatin1Char('?') || c == QLatin1Char('*') || c == QLatin1Char('+')) {
            ++i;
            return c == QLatin1Char('?') ? Faixa{0, 1} : c == QLatin1Char('*') ? Faixa{0, -1} : Faixa{1, -1};
        }
        if (c != QLatin1Char('{'))
            return {1, 1};
        const qsizetype fim = s.indexOf(QLatin1Char('}'), i);
        const QString dentro = s.mid(i + 1, fim - i - 1);
        i = fim + 1;
        const qsizetype virgula = dentro.indexOf(QLatin1Char(','));
        if (virgula < 0)
            return {dentro.toInt(), dentro.toInt()};
        const QString depois = dentro.mid(virgula + 1);
        return {dentro.left(virgula).toInt(), depois.isEmpty() ? -1 : depois.toInt()};
    }
    QString s;
    qsizetype i = 0;
};

Faixa faixaDe(const QString& padrao) {
    return Padrao(padrao).alternativas();
}

// Top-level alternatives of a pattern.
QStringList alternativasDe(const QString& p) {
    // Bars inside parentheses or classes belong to a nested part and do not split. A pattern
    // without a bar at the top comes back whole as a single entry.
    QStringList r;
    int nivel = 0;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        // The escaped character is skipped so that an escaped bar or bracket neither splits nor
        // changes the nesting.
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++nivel;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            --nivel;
        } else if (c == QLatin1Char('|') && nivel == 0) {
            r << p.mid(inicio, i - inicio);
            inicio = i + 1;
        }
    }
    r << p.mid(inicio);
    return r;
}

// Only digit classes and digits: a code or a number written as text.
bool soDigitos(const QString& p) {
    // "[0-9]{44}" passes and "[A-Z]{2}" does not. Grouping, bars and quantifiers are let through
    // because they do not change which characters match.
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('[')) {
            const qsizetype fim = p.indexOf(QLatin1Char(']'), i);
            // "[1,2,3,5,6,7]" lists its digits with commas.
            for (QChar d : p.mid(i + 1, fim - i - 1))
                if (!d.isDigit() && d != QLatin1Char('-') && d != QLatin1Char(','))
                    return false;
            i = fim;
        } else if (c == QLatin1Char('{')) {
            // The count is skipped whole, since its comma would otherwise be refused as a literal.
            i = p.indexOf(QLatin1Char('}'), i);
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 >= p.size() || p[i + 1] != QLatin1Char('d'))
                return false;
            ++i;
        } else if (!c.isDigit() && c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char('|') &&
                   c != QLatin1Char('?') && c != QLatin1Char('*') && c != QLatin1Char('+')) {
            return false;
        }
    }
    return true;
}

// Integer digits and decimals of a decimal pattern ("0|0\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\.[0-9]{2})?").
bool partesDecimais(const QString& p, int& inteiros, int& casas) {
    // The escaped dot is what marks a pattern as decimal. The pattern quoted above splits into
    // three alternatives with 1, 1 and 13 integer digits and 0, 2 and 2 decimals, so the result is
    // 13 and 2. When the result is false, the two outputs may hold partial numbers and mean
    // nothing.
    if (!p.contains(QLatin1String("\\.")))
        return false;
    inteiros = casas = 0;
    for (const QString& alt : alternativasDe(p)) {
        const qsizetype ponto = alt.indexOf(QLatin1String("\\."));
        QString antes = ponto < 0 ? alt : alt.left(ponto);
        // The parenthesis opens an optional fraction such as "(\.[0-9]{2})?" that the cut at the
        // dot has split. Its closing half is removed from the other side further down.
        if (antes.endsWith(QLatin1Char('(')))
            antes.chop(1);
        // The sign of a negative amount is no digit of it.
        if (antes.startsWith(QLatin1Char('-')))
            antes.remove(0, 1);
        const Faixa fi = faixaDe(antes);
        // Without an upper limit there is no size to state, so the type is left to the other rules
        // in folha.
        if (fi.max < 0)
            return false;
        inteiros = std::max(inteiros, fi.max);
        // An alternative without a dot still counts for the integer digits, but has no decimals to
        // measure.
        if (ponto < 0)
            continue;
        QString depois = alt.mid(ponto + 2);
        if (depois.endsWith(QLatin1String(")?")))
            depois.chop(2);
        else if (depois.endsWith(QLatin1Char(')')))
            depois.chop(1);
        const Faixa fd = faixaDe(depois);
        if (fd.max < 0)
            return false;
        casas = std::max(casas, fd.max);
    }
    return true;
}

} // namespace

// The documents own the nodes that the three maps point to, so the pointers are valid as long as
// this object lives. For types the first definition of a name is kept, while elements may repeat a
// name with different contents and are all kept.
struct EsquemaXsd::Dados {
    std::vector<xmlDoc*> docs;
    QSet<QString> lidos;
    std::map<QString, const xmlNode*> simples;
    std::map<QString, const xmlNode*> complexos;
    std::multimap<QString, const xmlNode*> elementos;

    ~Dados() {
        for (xmlDoc* d : docs)
            xmlFreeDoc(d);
    }

    void carregar(const QString& arquivo) {
        const QString caminho = QFileInfo(arquivo).absoluteFilePath();
        if (lidos.contains(caminho))
            return;
        // Marked as read before it is parsed, so files that include each other do not recurse
        // without end.
        lidos.insert(caminho);
        const QByteArray nome = QFile::encodeName(caminho);
        // XML_PARSE_NONET keeps the parser off the network. Its messages are silenced because a
        // failure shows as a null document, raised below.
        xmlDoc* doc =
            xmlReadFile(nome.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc)
            throw ERUVeException(QStringLiteral("Não foi possível ler o schema %1.").arg(caminho));
        // Stored before the walk, so that the destructor frees the document even when a nested
        // include raises.
        docs.push_back(doc);
        const QDir pasta = QFileInfo(caminho).dir();
        percorrer(xmlDocGetRootElement(doc), pasta, true);
    }

    void percorrer(const xmlNode* n, const QDir& pasta, bool topo) {
        for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            if (ehXsd(c, "include") || ehXsd(c, "import")) {
                // The location is resolved against the folder of the including file. One that is
                // empty or not found on disk is skipped without an error.
                const QString local = atributoXsd(c, "schemaLocation");
                if (!local.isEmpty() && QFileInfo::exists(pasta.filePath(local)))
                    carregar(pasta.filePath(local));
                continue;
            }
            const QString nome = atributoXsd(c, "name");
            // Named types are indexed from the top level alone, but elements from any depth, so a
            // group declared deep inside another can be looked up by its name.
            if (topo && ehXsd(c, "simpleType") && !nome.isEmpty())
                simples.emplace(nome, c);
            else if (topo && ehXsd(c, "complexType") && !nome.isEmpty())
                complexos.emplace(nome, c);
            else if (ehXsd(c, "element") && !nome.isEmpty())
                elementos.emplace(nome, c);
            percorrer(c, pasta, false);
        }
    }

    // The complex type of an element, inline or named; null for a leaf.
    const xmlNode* complexoDe(const xmlNode* elemento) const {
        for (const xmlNode* c = elemento->children; c; c = c->next)
            if (ehXsd(c, "complexType"))
                return c;
        const QString tipo = atributoXsd(elemento, "type");
        if (tipo.isEmpty() || tipoEmbutido(tipo))
            return nullptr;
        // A name that is not among the complex types, such as that of a simple type, gives null,
        // and the element is then treated as a leaf.
        const auto it = complexos.find(semPrefixo(tipo));
        return it == complexos.end() ? nullptr : it->second;
    }

    // Filled from the most derived type down to its base. A facet already set is not overwritten,
    // so the most derived restriction wins.
    struct Facetas {
        QStringList nomes; // of the type and the ones it derives from
        QString base;      // the built-in type at the bottom
        QString padrao;    // the most derived pattern
        QStringList valores;
        // -1 means no type in the chain has stated the facet yet.
        int tamanho = -1, minimo = -1, maximo = -1, digitos = -1, fracao = -1;
    };

    // The name is recorded even when no such type is loaded, since folha recognises dates and
    // times by name.
    void facetas(const QString& nomeTipo, Facetas& f, int profundidade = 0) const {
        if (tipoEmbutido(nomeTipo)) {
            f.base = semPrefixo(nomeTipo);
            return;
        }
        f.nomes << semPrefixo(nomeTipo);
        const auto it = simples.find(semPrefixo(nomeTipo));
        // The limit ends a type that derives from itself. A derivation step through a named type
        // adds two to the depth, so starting from a name at most eight types are read.
        if (it != simples.end() && profundidade < 16)
            facetas(it->second, f, profundidade + 1);
    }

    // Only restrictions are followed; a list or union contributes no facets.
    void facetas(const xmlNode* simpleType, Facetas& f, int profundidade = 0) const {
        for (const xmlNode* r = simpleType->children; r; r = r->next) {
            if (!ehXsd(r, "restriction"))
                continue;
            for (const xmlNode* x = r->children; x; x = x->next) {
                const QString v = atributoXsd(x, "value");
                if (ehXsd(x, "pattern") && f.padrao.isEmpty())
                    f.padrao = v;
                else if (ehXsd(x, "enumeration") && f.valores.isEmpty()) {
                    // The first enumeration met collects all of its siblings at once. After that
                    // the list is not empty, so the remaining ones and those of base types are
                    // passed over.
                    for (const xmlNode* e = r->children; e; e = e->next)
                        if (ehXsd(e, "enumeration"))
                            f.valores << atributoXsd(e, "value");
                } else if (ehXsd(x, "length") && f.tamanho < 0)
                    f.tamanho = v.toInt();
                else if (ehXsd(x, "minLength") && f.minimo < 0)
                    f.minimo = v.toInt();
                else if (ehXsd(x, "maxLength") && f.maximo < 0)
                    f.maximo = v.toInt();
                else if (ehXsd(x, "totalDigits") && f.digitos < 0)
                    f.digitos = v.toInt();
                else if (ehXsd(x, "fractionDigits") && f.fracao < 0)
                    f.fracao = v.toInt();
            }
            // The base comes after the type's own facets; the other way round, the base's values
            // would take precedence.
            const QString base = atributoXsd(r, "base");
            if (!base.isEmpty())
                facetas(base, f, profundidade + 1);
        }
    }

    ElementoXsd folha(const xmlNode* e, bool escolha, bool direto) const {
        ElementoXsd r;
        r.nome = atributoXsd(e, "name");
        const QString min = atributoXsd(e, "minOccurs"), max = atributoXsd(e, "maxOccurs");
        // A missing minOccurs or maxOccurs means 1 in XSD, and -1 stands for unbounded.
        r.ocorrenciasMin = min.isEmpty() ? 1 : min.toInt();
        r.ocorrenciasMax = max.isEmpty() ? 1 : max == QLatin1String("unbounded") ? -1 : max.toInt();
        r.emEscolha = escolha;
        r.direto = direto;
        Facetas f;
        const QString tipo = atributoXsd(e, "type");
        if (!tipo.isEmpty()) {
            facetas(tipo, f);
        } else {
            for (const xmlNode* c = e->children; c; c = c->next)
                if (ehXsd(c, "simpleType"))
                    facetas(c, f);
        }
        const auto chamado = [&](const char* nome) { return f.nomes.contains(QLatin1String(nome)); };
        // The order of these tests matters. Dates and times are settled by type name or built-in
        // base first, because their patterns would otherwise class them as text. Decimals come
        // next, and the lists and patterns measured in characters last.
        if (chamado("TData") || f.base == QLatin1String("date")) {
            r.tipo = TipoXsd::Data;
        } else if (chamado("TDateTimeUTC") || f.base == QLatin1String("dateTime")) {
            r.tipo = TipoXsd::DataHora;
        } else if (chamado("THora") || f.base == QLatin1String("time")) {
            r.tipo = TipoXsd::Hora;
        } else if (!f.padrao.isEmpty() && partesDecimais(f.padrao, r.inteiros, r.casas)) {
            r.tipo = TipoXsd::Decimal;
        } else if (f.digitos > 0) {
            r.tipo = TipoXsd::Decimal;
            // totalDigits counts both sides of the point: 15 with fractionDigits 2 gives 13
            // integer digits and 2 decimals. Without fractionDigits there are no decimals.
            r.casas = std::max(f.fracao, 0);
            r.inteiros = f.digitos - r.casas;
        } else if (!f.valores.isEmpty() && f.valores.front().contains(QLatin1Char('.'))) {
            // A list of rates ("4.00", "7.00", "12.00").
            r.tipo = TipoXsd::Decimal;
            // Cleared because a failed partesDecimais may have left numbers behind. "4.00" and
            // "12.00" then give 2 integer digits and 2 decimals.
            r.inteiros = r.casas = 0;
            for (const QString& v : f.valores) {
                const qsizetype ponto = v.indexOf(QLatin1Char('.'));
                r.inteiros = std::max(r.inteiros, int(ponto));
                r.casas = std::max(r.casas, int(v.size() - ponto - 1));
            }
        } else if (!f.valores.isEmpty()) {
            // The size range spans the shortest and longest listed values: "1", "2" and "10" give
            // 1..2. One character that is not a digit makes the whole list text.
            bool digitos = true;
            r.tamanhoMin = r.tamanhoMax = int(f.valores.front().size());
            for (const QString& v : f.valores) {
                for (QChar c : v)
                    digitos = digitos && c.isDigit();
                r.tamanhoMin = std::min(r.tamanhoMin, int(v.size()));
                r.tamanhoMax = std::max(r.tamanhoMax, int(v.size()));
            }
            r.tipo = digitos ? TipoXsd::Digitos : TipoXsd::Texto;
        } else if (!f.padrao.isEmpty()) {
            const Faixa fx = faixaDe(f.padrao);
            r.tamanhoMin = fx.min;
            r.tamanhoMax = fx.max;
            r.tipo = soDigitos(f.padrao) ? TipoXsd::Digitos : TipoXsd::Texto;
        }
        // Length facets override what was measured from a list or pattern, so a pattern without an
        // upper limit combined with maxLength 60 ends at 60.
        if (f.tamanho >= 0)
            r.tamanhoMin = r.tamanhoMax = f.tamanho;
        if (f.minimo >= 0)
            r.tamanhoMin = f.minimo;
        if (f.maximo >= 0)
            r.tamanhoMax = f.maximo;
        return r;
    }

    // Lists the leaves in schema order. Sequences, choices and "all" are entered without a trace,
    // except that what lies under a choice is marked as such, at any depth below it. An element
    // with a complex type is not listed itself; its leaves take its place, marked as not direct.
    void achatar(const xmlNode* n, std::vector<ElementoXsd>& r, bool escolha, bool direto, int nivel) const {
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (ehXsd(c, "sequence") || ehXsd(c, "all")) {
                achatar(c, r, escolha, direto, nivel);
            } else if (ehXsd(c, "choice")) {
                achatar(c, r, true, direto, nivel);
            } else if (ehXsd(c, "element") && !atributoXsd(c, "name").isEmpty()) {
                if (const xmlNode* ct = complexoDe(c)) {
                    // Bounds the expansion of types that contain themselves.
                    if (nivel < 12)
                        achatar(ct, r, escolha, false, nivel + 1);
                } else {
                    r.push_back(folha(c, escolha, direto));
                }
            }
        }
    }
};

EsquemaXsd::EsquemaXsd(const QString& arquivo) : FArquivo(arquivo), F(std::make_unique<Dados>()) {
    F->carregar(arquivo);
}

// Defined here, where Dados is a complete type and can be deleted.
EsquemaXsd::~EsquemaXsd() = default;

// One list of leaves per definition of the name with a complex type, or an empty result when there
// is none.
std::vector<std::vector<ElementoXsd>> EsquemaXsd::grupo(const QString& nome) const {
    std::vector<std::vector<ElementoXsd>> r;
    const auto [de, ate] = F->elementos.equal_range(nome);
    for (auto it = de; it != ate; ++it)
        if (const xmlNode* ct = F->complexoDe(it->second)) {
            std::vector<ElementoXsd> folhas;
            F->achatar(ct, folhas, false, true, 0);
            r.push_back(std::move(folhas));
        }
    return r;
}

namespace {

QString nomeTipo(TipoXsd t) {
    switch (t) {
    case TipoXsd::Texto:
        return QStringLiteral("texto");
    case TipoXsd::Digitos:
        return QStringLiteral("dígitos");
    case TipoXsd::Decimal:
        return QStringLiteral("decimal");
    case TipoXsd::Data:
        return QStringLiteral("data");
    case TipoXsd::DataHora:
        return QStringLiteral("data e hora");
    case TipoXsd::Hora:
        return QStringLiteral("hora");
    }
    return QString();
}

// The schema kinds a field type of the tables writes validly.
bool tipoAceito(TRUVeTipoCampo tipo, TipoXsd xsd) {
    using T = TRUVeTipoCampo;
    // A field type with a number of decimals, zero included, is a decimal one and fits no other
    // kind.
    if (casasDecimais(tipo) >= 0)
        return xsd == TipoXsd::Decimal;
    switch (tipo) {
    case T::tcDat:
        return xsd == TipoXsd::Data;
    case T::tcDatHor:
        return xsd == TipoXsd::DataHora;
    case T::tcHor:
        return xsd == TipoXsd::Hora;
    case T::tcStr:
        // A date or time the writer formats itself (with its offset) goes as text.
        return xsd != TipoXsd::Decimal;
    case T::tcInt:
    case T::tcInt64:
    case T::tcEsp:
        return xsd == TipoXsd::Digitos;
    default:
        return xsd == TipoXsd::Texto || xsd == TipoXsd::Digitos;
    }
}

const ElementoXsd* procurar(const std::vector<ElementoXsd>& folhas, const char* tag, int& posicao) {
    const QString nome = QString::fromUtf8(tag);
    // The first pass looks at the group's own fields, the second at those of its sub-groups too,
    // so a nested field of the same name does not hide the direct one. posicao is set only when
    // something is found.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < folhas.size(); ++i)
            if (folhas[i].nome == nome && (pass == 1 || folhas[i].direto)) {
                posicao = int(i);
                return &folhas[i];
            }
    return nullptr;
}

// Also used for character lengths; a maximum of -1 is shown as "n".
QString ocorrencias(int min, int max) {
    return QStringLiteral("%1..%2").arg(min).arg(max < 0 ? QStringLiteral("n") : QString::number(max));
}

// One package: the fields found (by index) and the differences of those found.
QStringList conferirEm(const EsquemaXsd& esquema, const GrupoDescrito& g, std::vector<bool>& achados,
                       bool& grupoExiste) {
    QStringList r;
    const auto definicoes = esquema.grupo(QString::fromUtf8(g.nome));
    grupoExiste = !definicoes.empty();
    if (!grupoExiste)
        return r;
    // Of several definitions of the name, the one that holds most of the table's fields.
    const std::vector<ElementoXsd>* melhor = nullptr;
    // A direct field scores 3 and a nested one 2, so two direct finds weigh as much as three
    // nested ones. A tie keeps the earlier definition. Starting at -1 lets a definition with no
    // match be chosen, so melhor is not null afterwards.
    int maisAchados = -1;
    for (const auto& d : definicoes) {
        int n = 0, pos = 0;
        for (int i = 0; i < g.quantidade; ++i)
            if (const ElementoXsd* e = procurar(d, g.campos[i]->tag, pos))
                n += e->direto ? 3 : 2;
        if (n > maisAchados) {
            maisAchados = n;
            melhor = &d;
        }
    }
    int ultimaPosicao = -1;
    const char* ultimaTag = nullptr;
    for (int i = 0; i < g.quantidade; ++i) {
        const Campo& c = *g.campos[i];
        int pos = -1;
        const ElementoXsd* e = procurar(*melhor, c.tag, pos);
        if (!e)
            continue;
        // Marked before the comparisons, so that a field that differs is not reported as absent
        // too.
        achados[std::size_t(i)] = true;
        const QString onde = QStringLiteral("%1/%2").arg(QString::fromUtf8(g.nome), c.tagTexto());
        const auto diferenca = [&](const QString& o, const QString& esquemaDiz, const QString& tabelaDiz) {
            r << QStringLiteral("%1: %2 difere (schema %3, tabela %4)").arg(onde, o, esquemaDiz, tabelaDiz);
        };
        if (e->direto) {
            // Only direct fields take part, as nested ones have positions inside their sub-group.
            // With a, b, c in the schema and a, c, b in the table, the positions run 0, 2, 1, and
            // b is reported against c.
            if (pos < ultimaPosicao)
                r << QStringLiteral("%1: fora da ordem do schema (vem antes de %2)")
                         .arg(onde, QString::fromUtf8(ultimaTag));
            ultimaPosicao = pos;
            ultimaTag = c.tag;
        }
        // An unbounded schema element accepts any table maximum above 1, while a bounded one must
        // match exactly.
        const bool maxOk =
            e->ocorrenciasMax < 0 ? c.ocorrenciasMax > 1 : c.ocorrenciasMax == e->ocorrenciasMax;
        // A field of a choice, or of a sub-group, may be left out where the schema requires it.
        const bool minOk =
            c.ocorrenciasMin == e->ocorrenciasMin || ((e->emEscolha || !e->direto) && c.ocorrenciasMin == 0);
        if (!maxOk || !minOk)
            diferenca(QStringLiteral("ocorrência"), ocorrencias(e->ocorrenciasMin, e->ocorrenciasMax),
                      ocorrencias(c.ocorrenciasMin, c.ocorrenciasMax));
        if (!tipoAceito(c.tipo, e->tipo)) {
            diferenca(QStringLiteral("tipo"), nomeTipo(e->tipo), QString::number(int(c.tipo)));
            // Sizes of different kinds cannot be compared, so the type difference stands alone.
            continue;
        }
        if (e->tipo == TipoXsd::Decimal) {
            if (casasDecimais(c.tipo) != e->casas)
                diferenca(QStringLiteral("casas decimais"), QString::number(e->casas),
                          QString::number(casasDecimais(c.tipo)));
            // The table's maximum counts digits on both sides without the separator: 13 integer
            // digits and 2 decimals require 15.
            if (c.max != e->inteiros + e->casas)
                diferenca(QStringLiteral("tamanho"), QString::number(e->inteiros + e->casas),
                          QString::number(c.max));
        } else if (e->tipo == TipoXsd::Texto || e->tipo == TipoXsd::Digitos) {
            // A bound of -1 in the schema is not checked.
            if ((e->tamanhoMax >= 0 && c.max != e->tamanhoMax) ||
                (e->tamanhoMin >= 0 && c.min != e->tamanhoMin))
                diferenca(QStringLiteral("tamanho"), ocorrencias(e->tamanhoMin, e->tamanhoMax),
                          ocorrencias(c.min, c.max));
        }
    }
    return r;
}

} // namespace

// A field has to turn up in just one of the packages, since a group may be spread over them, while
// differences are reported for each package where the field is found.
QStringList conferirGrupo(std::span<const EsquemaXsd* const> pacotes, const GrupoDescrito& g) {
    QStringList r;
    std::vector<bool> achados(std::size_t(g.quantidade), false);
    bool algumPacote = false;
    for (const EsquemaXsd* p : pacotes) {
        std::vector<bool> aqui(std::size_t(g.quantidade), false);
        bool existe = false;
        const QStringList d = conferirEm(*p, g, aqui, existe);
        algumPacote = algumPacote || existe;
        // The name of the schema's folder labels the lines, so equal differences from two packages
        // can be told apart.
        const QString pacote = QFileInfo(p->arquivo()).dir().dirName();
        for (const QString& linha : d)
            r << QStringLiteral("%1 [%2]").arg(linha, pacote);
        for (std::size_t i = 0; i < aqui.size(); ++i)
            achados[i] = achados[i] || aqui[i];
    }
    // A group that no package defines gives a single line instead of one for each of its fields.
    if (!algumPacote)
        return {QStringLiteral("%1: grupo ausente do schema").arg(QString::fromUtf8(g.nome))};
    for (int i = 0; i < g.quantidade; ++i)
        if (!achados[std::size_t(i)])
            r << QStringLiteral("%1/%2: campo ausente do grupo no schema")
                     .arg(QString::fromUtf8(g.nome), g.campos[i]->tagTexto());
    return r;
}

QStringList conferirGrupo(const EsquemaXsd& esquema, const GrupoDescrito& grupo) {
    const EsquemaXsd* um[] = {&esquema};
    return conferirGrupo(um, grupo);
}

} // namespace talvex::dfe
