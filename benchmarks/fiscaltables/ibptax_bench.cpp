// The import of a published IBPT table of 20,000 lines into IBPTAX on the cluster of scripts/test-db: the
// file read, the old table replaced and the new rows written in one transaction; beside its floor in
// alternating blocks of the same run: the same file split into its fields by a plain loop and the same rows
// copied into the same table through bare libpq (delete and COPY in one transaction).
#include "alternado.h"
#include "bench_mode.h"
#include "fiscal_fixture.h"
#include "fiscaltables/tabela_ibptax.h"
#include "test_db.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>

namespace {

// Both are set by main before the benchmarks run; the pointer does not own the database, which is
// a local of main.
talvex::test::TestDatabase* g_db = nullptr;
QString g_arquivo;

void gerar(const QString& caminho, int linhas) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
            "vigenciafim;chave;versao;fonte\r\n");
    for (int i = 0; i < linhas; ++i) {
        // The description holds a ";" inside its quotes, so neither side can split the line on ";"
        // alone.
        const QString l = QStringLiteral("%1;%2;0;\"Mercadoria nº %3; descrição de teste\";%4;%5;18.00;0.00;"
                                         "01/07/2025;31/12/2025;W7X9Y1;25.2.B;IBPT/empresometro.com.br\r\n")
                              .arg(10000000 + i * 3)
                              .arg(i % 7 == 0 ? QStringLiteral("01") : QString())
                              .arg(i)
                              .arg(4.2 + (i % 50) / 10.0, 0, 'f', 2)
                              .arg(6.5 + (i % 30) / 10.0, 0, 'f', 2);
        f.write(l.toUtf8());
    }
}

// One field of a line of the table (";" between fields, a field in double quotes may hold ";"), from `i`.
QByteArray campo(const QByteArray& linha, qsizetype& i) {
    // `i` is left at the start of the next field, so successive calls walk the line. From 0 in
    // "a;b";4.20 the closing quote is at 4: the result is a;b and `i` becomes 6, past the quote
    // and the separator.
    QByteArray r;
    if (i < linha.size() && linha[i] == '"') {
        const qsizetype fim = linha.indexOf('"', i + 1);
        r = linha.mid(i + 1, fim - i - 1);
        i = fim + 2;
        return r;
    }
    // With no ";" left the field runs to the end and `i` stops at the line's size, so further
    // calls give empty fields.
    const qsizetype fim = linha.indexOf(';', i);
    r = linha.mid(i, fim < 0 ? -1 : fim - i);
    i = fim < 0 ? linha.size() : fim + 1;
    return r;
}

// "dd/MM/yyyy" as "yyyy-MM-dd".
QByteArray dataIso(const QByteArray& d) {
    // "01/07/2025" becomes "2025-07-01"; a text of any other length becomes \N, which COPY reads
    // as null.
    return d.size() == 10 ? d.mid(6, 4) + '-' + d.mid(3, 2) + '-' + d.left(2) : QByteArray("\\N");
}

// The floor: the file read and split by hand, the old rows deleted and the new ones copied, one transaction.
double copiar(PGconn* pg, const QString& arquivo, int& linhas) {
    return talvex::bench::segundos([&] {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            // -1 tells the caller that the copy failed; otherwise `linhas` ends as the number of
            // rows sent.
            linhas = -1;
            return;
        }
        const QByteArray texto = f.readAll();
        QByteArray copia;
        copia.reserve(texto.size());
        linhas = 0;
        // Without a line break indexOf gives -1 and `pos` is 0, so the loop does not run.
        qsizetype pos = texto.indexOf('\n') + 1; // after the header
        while (pos > 0 && pos < texto.size()) {
            qsizetype fim = texto.indexOf('\n', pos);
            if (fim < 0)
                fim = texto.size();
            QByteArray linha = texto.mid(pos, fim - pos);
            pos = fim + 1;
            // The "\r" of the line ending would otherwise stay in the last field, the source.
            if (linha.endsWith('\r'))
                linha.chop(1);
            if (linha.isEmpty())
                continue;
            qsizetype i = 0;
            QByteArray c[13];
            for (QByteArray& x : c)
                x = campo(linha, i);
            // An empty "ex" is stored as "0", as in six of every seven generated lines.
            const QByteArray ex = c[1].isEmpty() ? QByteArray("0") : c[1];
            // The order is that of the column list of the COPY below, not of the file: the
            // description (c[3]) comes second and the version (c[11]) last, closed by a line break
            // instead of a tab. Values go in unescaped, so they must hold no tab, line break or
            // backslash.
            for (const QByteArray& x :
                 {c[0], c[3], ex, c[2], c[4], c[5], c[6], c[7], dataIso(c[8]), dataIso(c[9]), c[10], c[12]})
                copia += x + '\t';
            copia += c[11] + '\n';
            ++linhas;
        }
        auto exec = [&](const char* sql) {
            PGresult* r = PQexec(pg, sql);
            const ExecStatusType st = PQresultStatus(r);
            PQclear(r);
            // A COPY that has started answers PGRES_COPY_IN rather than PGRES_COMMAND_OK, so both
            // count as success.
            return st == PGRES_COMMAND_OK || st == PGRES_COPY_IN;
        };
        // The chain stops at the first failure, so no data is sent unless the COPY was opened.
        const bool ok =
            exec("begin") && exec(R"(delete from "IBPTAX")") &&
            exec(
                R"(copy "IBPTAX" ("CODIGO", "DESCRICAO", "EX", "TABELA", "ALIQ_NAC", "ALIQ_IMP", "ALIQ_ESTADUAL", )"
                R"("ALIQ_MUNICIPAL", "VIGENCIA_INICIO", "VIGENCIA_FIM", "CHAVE", "FONTE", "NUMERO_VERSAO") )"
                R"(from stdin)") &&
            PQputCopyData(pg, copia.constData(), int(copia.size())) == 1 && PQputCopyEnd(pg, nullptr) == 1;
        bool copiado = false;
        // The server's verdict on the rows arrives only after the end of the data, and libpq takes
        // no new command until PQgetResult has returned null.
        while (PGresult* r = PQgetResult(pg)) {
            copiado = copiado || PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (!ok || !copiado || !exec("commit")) {
            // Printed before the rollback, whose own PQexec would replace the connection's error
            // message.
            std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(pg));
            exec("rollback");
            linhas = -1;
        }
    });
}

void BM_ImportarTabela(benchmark::State& state) {
    talvex::test::FiscalDm fx(*g_db);
    talvex::fiscal::TabelaIBPTAX tabela(fx.consultasFiscais());
    const auto& sv = g_db->server();
    // Named variables, because `valores` keeps only pointers into these buffers.
    const QByteArray host = sv.host.toUtf8(), porta = QByteArray::number(sv.port), usuario = sv.user.toUtf8(),
                     senha = sv.password.toUtf8(), nome = g_db->name().toUtf8();
    const char* chaves[] = {"host", "port", "user", "password", "dbname", "connect_timeout", nullptr};
    const char* valores[] = {
        host.constData(), porta.constData(), usuario.constData(), senha.constData(), nome.constData(), "10",
        nullptr};
    // libpq returns an object to be released even when the connection fails; PQfinish as the
    // deleter covers the early return too.
    std::unique_ptr<PGconn, decltype(&PQfinish)> pg(PQconnectdbParams(chaves, valores, 0), PQfinish);
    if (PQstatus(pg.get()) != CONNECTION_OK) {
        state.SkipWithError("libpq could not connect");
        return;
    }
    int linhas = 0, linhasPiso = 0;
    talvex::bench::Alternar(
        state, [&] { return talvex::bench::segundos([&] { linhas = tabela.Importar(g_arquivo); }); },
        [&] {
            const double t = copiar(pg.get(), g_arquivo, linhasPiso);
            // The two times compare only if both sides handled the same number of rows; otherwise
            // -1 goes back in place of the time.
            return linhasPiso == linhas ? t : -1;
        });
    state.counters["linhas"] = linhas;
    state.counters["linhas_por_s"] =
        benchmark::Counter(double(linhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportarTabela)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(talvex::bench::iterations(5))
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-ibptax"));
    g_db = &db;
    QTemporaryDir pasta;
    g_arquivo = pasta.filePath(QStringLiteral("tabela_ibpt.csv"));
    // Written once, before any measurement; the folder and the file go when `pasta` leaves scope
    // at the end of main.
    gerar(g_arquivo, 20000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
