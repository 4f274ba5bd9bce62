// The systems' namespaces and SOAP actions the providers write, held to the shipped source tables they are
// taken from (resources/servicos/fontes/nfse/), and the providers' sources held to writing them by name.
#include "fiscal/nfse/nfse_namespaces.h"

#include "test_paths.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Bit flags, so an entry can ask for more than one check: Ns wants the exact value among its
// system's namespaces, NsBase and AcaoBase want it as the start of a longer one. SemFonte stands
// alone, because the test leaves the entry before looking at the other bits.
enum Colunas { Ns = 1, NsBase = 2, AcaoBase = 4, SemFonte = 8 };

struct Nome {
    const char* nome;
    const char* valor;
    int colunas;
    // The key into PorSistema, spelled as in the tables' system column. Empty exactly for the
    // SemFonte entries, which the first test enforces in both directions.
    const char* sistema;
};

// Expands once per entry of the shared list: #N gives the name as text for the failure trace and N
// the constant's own value. A name added to the header's list is therefore tested with no edit
// here.
#define TALVEX_NOME(N, C, S) {#N, N, C, S},
const Nome kNomes[] = {TALVEX_NFSE_NAMESPACES(TALVEX_NOME)};
#undef TALVEX_NOME

// A CSV file's records, each its fields ("" doubled inside quotes; a quoted field may hold line breaks).
QList<QStringList> registrosCsv(const QString& texto) {
    QList<QStringList> out;
    QStringList registro;
    QString atual;
    // True while inside a quoted field, where commas and line breaks are plain content and only a
    // quote has meaning.
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            // The doubled quote is looked for before the closing one, or the first of the pair
            // would end the field. The text "a ""b""" between its outer quotes reads as: a "b".
            if (c == QLatin1Char('"') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                atual += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                aspas = false;
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            registro << atual;
            atual.clear();
        } else if (c == QLatin1Char('\n')) {
            // The pending field is added even when empty, so a line ending in a comma keeps its
            // last column and the row its full width.
            out << (registro << atual);
            registro.clear();
            // A carriage return outside quotes is dropped, so files with either line ending give
            // the same fields.
            atual.clear();
        } else if (c != QLatin1Char('\r')) {
            atual += c;
        }
    }
    // Keeps a last record that has no line break after it. After a final line break both are empty
    // and no extra record appears.
    if (!registro.isEmpty() || !atual.isEmpty())
        out << (registro << atual);
    return out;
}

// system -> the values of the given columns, over every row of a shipped table.
using PorSistema = QMap<QString, QSet<QString>>;

// Adds to out without clearing it, so several tables can gather in one map. It returns void
// because the ASSERT macros need that; a failed one leaves this function alone, and the caller
// carries on with the next table.
void lerTabela(const QString& arquivo, const QString& colunaSistema, const QStringList& colunas,
               PorSistema& out) {
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/fontes/nfse/") + arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(arquivo);
    const QList<QStringList> registros = registrosCsv(QString::fromUtf8(f.readAll()));
    ASSERT_FALSE(registros.isEmpty()) << qPrintable(arquivo);
    const QStringList& cabecalho = registros.first();
    const qsizetype s = cabecalho.indexOf(colunaSistema);
    ASSERT_GE(s, 0) << qPrintable(arquivo);
    QList<qsizetype> cols;
    // Columns are found by their header name, so a table may reorder or gain columns, but a
    // renamed one fails here.
    for (const QString& c : colunas) {
        cols << cabecalho.indexOf(c);
        ASSERT_GE(cols.last(), 0) << qPrintable(arquivo + QLatin1Char(' ') + c);
    }
    for (qsizetype i = 1; i < registros.size(); ++i) {
        const QStringList& r = registros[i];
        // Equal width is what keeps r[s] and r[c] within bounds below, and it shows up a badly
        // quoted row with its text.
        ASSERT_EQ(r.size(), cabecalho.size())
            << qPrintable(arquivo + QLatin1String(": ") + r.join(QLatin1Char(',')));
        // Blank cells are left out, so an empty string never counts as a known value.
        for (qsizetype c : cols)
            if (!r[c].isEmpty())
                out[r[s]].insert(r[c]);
    }
}

// Loads the tables on construction. The two city tables are read twice, since their namespace
// columns and their action columns go to different maps.
struct Fontes {
    PorSistema namespaces, acoes;
    Fontes() {
        lerTabela(QStringLiteral("provedores-namespaces.csv"), QStringLiteral("sistema"),
                  {"target_namespace"}, namespaces);
        lerTabela(QStringLiteral("cidades-wsdl.csv"), QStringLiteral("sistema"),
                  {"target_namespace", "body_namespace", "elemento_namespace"}, namespaces);
        lerTabela(QStringLiteral("cidades-pares.csv"), QStringLiteral("sistema"),
                  {"namespace_operacao", "namespace_mensagem"}, namespaces);
        lerTabela(QStringLiteral("cidades-wsdl.csv"), QStringLiteral("sistema"),
                  {"soap_action", "soap_action_12"}, acoes);
        lerTabela(QStringLiteral("cidades-pares.csv"), QStringLiteral("sistema"), {"soap_action"}, acoes);
        const QDir pasta(talvex::test::sourcePath(QStringLiteral("resources/servicos/fontes/nfse")));
        // Not each provider table need have an action column, so the header line is looked at
        // first; lerTabela would report its absence as a failure. The handle here is separate from
        // the one lerTabela opens, which starts again at the header.
        for (const QString& a : pasta.entryList({QStringLiteral("provedor-*.csv")})) {
            QFile f(pasta.filePath(a));
            if (f.open(QIODevice::ReadOnly) && f.readLine().contains("soapaction"))
                lerTabela(a, QStringLiteral("provedor"), {"soapaction"}, acoes);
        }
    }
};

// Needs a value strictly longer than the start: a base that equals a whole value is no base of it.
bool algumComeca(const QSet<QString>& valores, const QString& inicio) {
    for (const QString& v : valores)
        if (v.size() > inicio.size() && v.startsWith(inicio))
            return true;
    return false;
}

// Looks across all systems, for names that claim no source and so have no system to look under.
bool emAlgum(const PorSistema& tabela, const QString& valor) {
    for (const QSet<QString>& v : tabela)
        if (v.contains(valor))
            return true;
    return false;
}

} // namespace

TEST(NamespacesDosSistemas, CadaNomeEstaNaTabelaQueOTraz) {
    const Fontes fontes;
    for (const Nome& n : kNomes) {
        const QString valor = QString::fromLatin1(n.valor);
        const QString sistema = QString::fromLatin1(n.sistema);
        SCOPED_TRACE(n.nome);
        if (n.colunas & SemFonte) {
            // Found in no table: when a source row is added, the name is marked with it.
            EXPECT_TRUE(sistema.isEmpty());
            EXPECT_FALSE(emAlgum(fontes.namespaces, valor) || emAlgum(fontes.acoes, valor))
                << qPrintable(valor);
            continue;
        }
        ASSERT_FALSE(sistema.isEmpty());
        // value() gives an empty set for an unknown system, so a misspelt one fails the check and
        // adds no key to the table.
        if (n.colunas & Ns)
            EXPECT_TRUE(fontes.namespaces.value(sistema).contains(valor))
                << qPrintable(valor + QLatin1Char(' ') + sistema);
        if (n.colunas & NsBase) {
            // The slash makes the match end at a path boundary: a base ending in "ws" accepts
            // "ws/nfse" but not "wsnfse".
            const QString inicio = valor.endsWith(QLatin1Char('/')) ? valor : valor + QLatin1Char('/');
            EXPECT_TRUE(algumComeca(fontes.namespaces.value(sistema), inicio))
                << qPrintable(valor + QLatin1Char(' ') + sistema);
        }
        // An action base: the start of the system's actions or of its action template ("urn:{operacao}").
        if (n.colunas & AcaoBase)
            EXPECT_TRUE(algumComeca(fontes.acoes.value(sistema), valor))
                << qPrintable(valor + QLatin1Char(' ') + sistema);
    }
}

TEST(NamespacesDosSistemas, NenhumProvedorEscreveUmPorExtenso) {
    // The standard names (W3C, SOAP, WS-Security) and the other fiscal families' are no system's.
    static const QRegularExpression padrao(
        QStringLiteral("^(https?://(www\\.w3\\.org|schemas\\.xmlsoap\\.org|docs\\.oasis-open\\.org|"
                       "www\\.portalfiscal\\.inf\\.br)/)"));
    // A namespace or action inside a literal: a scheme and more than it.
    static const QRegularExpression literal(QStringLiteral("\"[^\"]*?((https?://|urn:)[^\"\\\\\\s]+)"));
    // The sources are read as text from the source tree, so files the test does not link are
    // covered too.
    const QString raiz = talvex::test::sourcePath(QStringLiteral("fiscal/nfse"));
    QStringList achados;
    QDirIterator it(raiz, {"*.cpp", "*.h", "*.provedor", "*.campos"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        // The header that defines the names has to spell them out.
        if (arquivo.endsWith(QLatin1String("/nfse_namespaces.h")))
            continue;
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(arquivo);
        // Counts lines before any is skipped, so that the number reported is the one an editor
        // shows.
        int n = 0;
        while (!f.atEnd()) {
            const QString linha = QString::fromUtf8(f.readLine()).trimmed();
            ++n;
            // Comments, and an element's prefixed name ("urn:gravaNotaXML": the prefix, not a namespace).
            if (linha.startsWith(QLatin1String("//")) || linha.startsWith(QLatin1Char('#')) ||
                linha.contains(QLatin1String("elemento")))
                continue;
            // One line may hold several literals. The captured value runs from the scheme up to a
            // quote, backslash or blank, and a bare "urn:" is no match because at least one more
            // character is required.
            auto m = literal.globalMatch(linha);
            while (m.hasNext()) {
                const QString v = m.next().captured(1);
                if (!padrao.match(v).hasMatch())
                    achados << QDir(raiz).relativeFilePath(arquivo) + QLatin1Char(':') + QString::number(n) +
                                   QLatin1String(": ") + v;
            }
        }
    }
    // Findings are gathered over all files and judged once, so a single run lists each as
    // path:line: value.
    EXPECT_TRUE(achados.isEmpty()) << qPrintable(achados.join(QLatin1Char('\n')));
}
