// The cash flow of a year over 100,000 settled instalments (80,000 receivable, 20,000 payable; sales,
// purchases, service orders, receptions and stand-alone ones, partial and integrated payments among them)
// and 20,000 manual entries (12,000 cash, 8,000 bank), against the cluster of scripts/test-db. Measured: the
// sections, sums and balances opened, and the printout laid out over them; the counter "consultas" is the
// number of statements one opening runs. Beside each, its floor in alternating blocks of the same run: the
// section lists the program ran (their texts and values taken from its queries: every row it shows) and the
// same sums in one statement, through bare libpq on a kept connection.
#include "alternado.h"
#include "bench_mode.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "psql_peer.h"
#include "reports/finance/fluxo_periodo.h"
#include "reports/finance/rel_mov_per.h"
#include "test_db.h"
#include "tests/registers/dm_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

// Points at the database that lives on main's stack. It is set only after the database proved
// valid and cleared before main returns, and the benchmarks dereference it without a check, so
// they can run only between those two points.
talvex::test::TestDatabase* g_db = nullptr;

// A PostgreSQL array literal built a value at a time, bound as one text parameter.
class Coluna {
public:
    // The text goes into the literal as it stands, with no quoting or escaping. A value that array
    // syntax would misread (a comma, a brace, a quote) must arrive already inside double quotes,
    // as momento and the name columns supply them.
    void add(const QString& v) { m_valores << v; }
    void add(long long v) { m_valores << QString::number(v); }
    // Unquoted NULL is the array syntax for a null element; inside double quotes it would be the
    // four-letter text. It also holds the row's place, so the column stays level with its
    // neighbours.
    void nulo() { m_valores << QStringLiteral("NULL"); }
    // Values 1, 2 and a null give {1,2,NULL}; a column with no values gives {}, a valid empty
    // array.
    QString texto() const { return QLatin1Char('{') + m_valores.join(QLatin1Char(',')) + QLatin1Char('}'); }
    void limpar() { m_valores.clear(); }

private:
    QStringList m_valores;
};

// Inserts `total` rows in bound batches: `linha` fills the columns of row i, `sql` takes them as arrays
// named after the columns.
void inserir(TDBConnection& c, const QString& sql, const QStringList& nomes, int total,
             const std::function<void(int, std::vector<Coluna>&)>& linha) {
    // Rows per statement, which bounds the size of the bound texts: 12,000 rows go as 5,000, 5,000
    // and 2,000. A total of 0 sends no statement and only commits.
    constexpr int kLote = 5000;
    std::vector<Coluna> colunas(size_t(nomes.size()));
    for (int inicio = 0; inicio < total; inicio += kLote) {
        // The columns are reused from batch to batch; without the clearing, each batch would send
        // the earlier rows again.
        for (Coluna& col : colunas)
            col.limpar();
        // The callback receives the row number within the whole total, not within the batch, so
        // codes made as i + 1 go on across batches without repeating.
        for (int i = inicio; i < std::min(total, inicio + kLote); ++i)
            linha(i, colunas);
        QVariantMap params;
        // Names and columns pair by position. The callback must add exactly one value to each
        // column per row: unnest pads a shorter array with nulls at its end, so a skipped value
        // would move later rows' values up without any error.
        for (int k = 0; k < nomes.size(); ++k)
            params.insert(nomes[k], colunas[size_t(k)].texto());
        c.ExecSQL(sql, params);
    }
    c.Commit();
}

// A moment of 2025 spread over the year by the row number.
QString momento(int i) {
    // Depends on the row number alone, so every run seeds the same dates. Days stop at 28 to be
    // valid in any month, and hours run from 8 to 17. Row 13 gives "2025-02-02 11:13:00". The
    // double quotes are part of the result, ready for an array literal.
    return QStringLiteral("\"2025-%1-%2 %3:%4:00\"")
        .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
        .arg(1 + (i / 12) % 28, 2, 10, QLatin1Char('0'))
        .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

// The spelling matters to semearParcelas: a text starting with CARTAO sets the card flag, and
// INTEGRADO splits the value in two. Its modulus of 6 is the length of this list.
const char* const kTipos[] = {"DINHEIRO", "CHEQUE", "CARTAO DEBITO", "CARTAO CREDITO", "BOLETO", "INTEGRADO"};

// Codes run from 1 without gaps. The totals, 1,000 customers and 200 suppliers, are the same
// limits that the document and instalment seeders draw person codes from, so they have to change
// together.
void semearPessoas(TDBConnection& c) {
    // Customers and suppliers: code, name, street.
    const auto pessoas = [&c](const QString& insercao, const QString& prefixo, int total) {
        // The caller's text ends at its select list and this adds the shared source, so that list
        // can use only u.c, u.n and u.r.
        inserir(c,
                insercao + QStringLiteral(R"( from unnest(cast(:c as integer[]), cast(:n as text[]), )"
                                          R"(cast(:r as text[])) as u(c, n, r))"),
                {QStringLiteral("c"), QStringLiteral("n"), QStringLiteral("r")}, total,
                [&prefixo](int i, std::vector<Coluna>& v) {
                    v[0].add(i + 1);
                    v[1].add(QStringLiteral("\"%1 %2\"").arg(prefixo).arg(i + 1, 4, 10, QLatin1Char('0')));
                    v[2].add(QStringLiteral("\"RUA %1\"").arg(i + 1));
                });
    };
    pessoas(QStringLiteral(
                R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "RUA") select u.c, u.n, u.n, u.r)"),
            QStringLiteral("CLIENTE"), 1000);
    pessoas(QStringLiteral(R"(insert into "CADFORN" ("CODFORN", "NOMEFANT", "RUA") select u.c, u.n, u.r)"),
            QStringLiteral("FORNECEDOR"), 200);
}

// Each kind of document is numbered without gaps, because semearParcelas computes the codes it
// links to instead of reading them back.
void semearDocumentos(TDBConnection& c) {
    // The documents: 40,000 sales, 8,000 purchases, 3,000 service orders and 1,000 receptions (the
    // receptions' numbers 2,001 to 3,000 collide with service orders of other customers).
    const QStringList doc{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("t"),
                          QStringLiteral("p"), QStringLiteral("f"), QStringLiteral("a")};
    const auto documento = [](int pessoas) {
        // The limit is captured by value: the returned function is called by inserir after this
        // outer call has ended.
        return [pessoas](int i, std::vector<Coluna>& v) {
            v[0].add(i + 1);
            v[1].add(momento(i));
            v[2].add(QString::number(50 + i % 400));
            v[3].add(1 + i % pessoas);
            // Payment form and AP both follow the row's parity, so form 1 comes with AP 0 and form
            // 2 with AP 1.
            v[4].add(1 + i % 2);
            v[5].add(i % 2);
        };
    };
    // AP is bound as an integer array and turned into text for this table; the purchases below
    // take the same column as an integer.
    inserir(c,
            QStringLiteral(
                R"(insert into "VENDAS" ("CODVENDA", "DATA", "TOTAL", "CODCLI", "CODFORMAPAGTO", "AP") )"
                R"(select u.c, u.d, u.t, u.p, u.f, u.a::text from unnest(cast(:c as integer[]), )"
                R"(cast(:d as timestamp[]), cast(:t as numeric[]), cast(:p as integer[]), )"
                R"(cast(:f as integer[]), cast(:a as integer[])) as u(c, d, t, p, f, a))"),
            doc, 40000, documento(1000));
    inserir(
        c,
        QStringLiteral(R"(insert into "COMPRAS" ("CODCOMPRA", "DATA", "TOTAL", "CODFORN", "CODFORMAPAGTO", )"
                       R"("AP") select u.c, u.d, u.t, u.p, u.f, u.a from unnest(cast(:c as integer[]), )"
                       R"(cast(:d as timestamp[]), cast(:t as numeric[]), cast(:p as integer[]), )"
                       R"(cast(:f as integer[]), cast(:a as integer[])) as u(c, d, t, p, f, a))"),
        doc, 8000, documento(200));
    inserir(c,
            QStringLiteral(
                R"(insert into "SERVICOS" ("CODSERV", "CODCLI", "CODFORMAPAGTO", "AP") select u.c, u.p, )"
                R"(u.f, u.a from unnest(cast(:c as integer[]), cast(:p as integer[]), )"
                R"(cast(:f as integer[]), cast(:a as integer[])) as u(c, p, f, a))"),
            {QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("f"), QStringLiteral("a")}, 3000,
            [](int i, std::vector<Coluna>& v) {
                v[0].add(i + 1);
                v[1].add(1 + i % 1000);
                v[2].add(1 + i % 2);
                v[3].add(i % 2);
            });
    // Every reception below is inserted with CODAP 1, which is this row.
    c.ExecSQL(QStringLiteral(R"(insert into "CADAP" ("CODAP", "DESCRICAO") values (1, 'MESA 1'))"));
    inserir(c,
            QStringLiteral(
                R"(insert into "RECEPCAO" ("CODRECEPCAO", "CODCLI", "CODAP", "N_COMANDA") select u.c, )"
                R"(u.p, 1, u.c::text from unnest(cast(:c as integer[]), cast(:p as integer[])) as u(c, p))"),
            {QStringLiteral("c"), QStringLiteral("p")}, 1000, [](int i, std::vector<Coluna>& v) {
                v[0].add(2001 + i);
                // The shift by 500 keeps the customers apart where the numbers collide: service
                // order 2001 belongs to customer 1, reception 2001 to customer 501.
                v[1].add(1 + (i + 500) % 1000);
            });
}

void semearParcelas(TDBConnection& c) {
    // The instalments: every kind of link, a partial one in ten, integrated ones with their parts.
    const QStringList parc{QStringLiteral("vinc"),  QStringLiteral("cod"),    QStringLiteral("pessoa"),
                           QStringLiteral("valor"), QStringLiteral("np"),     QStringLiteral("parcial"),
                           QStringLiteral("tipo"),  QStringLiteral("cartao"), QStringLiteral("pagto"),
                           QStringLiteral("din")};
    const auto parcela = [](int documentos, int segundos, int terceiros, int pessoas) {
        // The four limits are copied into the returned function, which runs after the outer call
        // has ended.
        return [=](int i, std::vector<Coluna>& v) {
            // 0: the main document, 1: a service order, 2: a reception, 3: stand-alone.
            const int vinculo = i % 10 < 6 ? 0 : i % 10 < 8 ? 1 : i % 10 < 9 ? 2 : 3;
            // The last digit of the row number picks the link: 0 to 5 the main document, 6 and 7 a
            // service order, 8 a reception, 9 none. Of the 80,000 receivable rows that makes
            // 48,000, 16,000, 8,000 and 8,000.
            v[0].add(vinculo);
            if (vinculo == 0)
                v[1].add(1 + i % documentos);
            else if (vinculo == 1)
                v[1].add(1 + i % segundos);
            else if (vinculo == 2)
                v[1].add(2001 + i % terceiros);
            else
                v[1].nulo();
            // For a sale this is the sale's own customer: the sales' customers repeat every 1,000
            // rows and 1,000 divides 40,000. Instalment row 41,234 points at sale 1,235, and both
            // have customer 235.
            v[2].add(1 + i % pessoas);
            const int valor = 10 + i % 490;
            v[3].add(valor);
            const bool parcial = i % 10 == 3;
            // A partial row has NP 0 and the flag S, any other NP 1 and N, so each row meets the
            // condition "NP = 1 or VALORPARCIAL = 'S'" of the floor's sums. Partial rows end in 3,
            // so they are linked to a main document.
            v[4].add(parcial ? 0 : 1);
            v[5].add(QString::fromLatin1(parcial ? "S" : "N"));
            // Dividing by 7 first keeps the means of payment from moving in step with the link.
            // With i % 6 alone, the reception rows, which are all even, would only get DINHEIRO,
            // CARTAO DEBITO and BOLETO.
            const char* tipo = kTipos[(i / 7) % 6];
            v[6].add(QStringLiteral("\"%1\"").arg(QString::fromLatin1(tipo)));
            v[7].add(QString::fromLatin1(QByteArray(tipo).startsWith("CARTAO") ? "S" : "N"));
            // The multiplier spreads payments differently from the document dates. They still fall
            // in 2025, inside the period the benchmarks open.
            v[8].add(momento(i * 7 + 3));
            // Integer halves: a value of 25 puts 12 in cash, and the insert takes the remaining 13
            // as card, so the parts add up to the value. The value is at least 10, so the half is
            // never 0 and the SQL can tell an integrated row by din > 0.
            v[9].add(QByteArray(tipo) == "INTEGRADO" ? valor / 2 : 0);
        };
    };
    // Link kinds 1 and 2 both land in CODSERV, so the column alone does not tell a service order
    // from a reception. The paid columns repeat the value: each row is settled in full. The limits
    // passed at the end match the rows semearDocumentos makes.
    inserir(
        c,
        QStringLiteral(
            R"(insert into "VCTOVENDA" ("CODVENDA", "CODSERV", "CODCLI", "VALOR", "VALORPAGO", "VALORPAGOATUAL", )"
            R"("NP", "VALORPARCIAL", "PAGTOEFETIVADO", "TIPOPAGTO", "CARTAO", "DATAPAGTO", "VL_DINHEIRO", )"
            R"("VL_CARTAO_CREDITO") select case when u.vinc = 0 then u.cod end, )"
            R"(case when u.vinc in (1, 2) then u.cod end, u.pessoa, u.valor, u.valor, u.valor, u.np, u.parcial, )"
            R"('S', u.tipo, u.cartao, u.pagto, u.din, case when u.din > 0 then u.valor - u.din else 0 end )"
            R"(from unnest(cast(:vinc as integer[]), cast(:cod as integer[]), cast(:pessoa as integer[]), )"
            R"(cast(:valor as numeric[]), cast(:np as integer[]), cast(:parcial as text[]), )"
            R"(cast(:tipo as text[]), cast(:cartao as text[]), cast(:pagto as timestamp[]), )"
            R"(cast(:din as numeric[])) as u(vinc, cod, pessoa, valor, np, parcial, tipo, cartao, pagto, din))"),
        parc, 80000, parcela(40000, 3000, 1000, 1000));
    // The payable side uses the same row generator. Kind 3 leaves CODCOMPRA null, and the cash and
    // card parts are split as for the receivable rows.
    inserir(
        c,
        QStringLiteral(
            R"(insert into "VCTOCOMPRA" ("CODCOMPRA", "CODFORN", "VALOR", "VALORPAGO", "VALORPAGOATUAL", "NP", )"
            R"("VALORPARCIAL", "PAGTOEFETIVADO", "TIPOPAGTO", "CARTAO", "DATAPAGTO", "VL_DINHEIRO", )"
            R"("VL_CARTAO_CREDITO") select case when u.vinc <> 3 then u.cod end, u.pessoa, u.valor, u.valor, )"
            R"(u.valor, u.np, u.parcial, 'S', u.tipo, u.cartao, u.pagto, u.din, )"
            R"(case when u.din > 0 then u.valor - u.din else 0 end )"
            R"(from unnest(cast(:vinc as integer[]), cast(:cod as integer[]), cast(:pessoa as integer[]), )"
            R"(cast(:valor as numeric[]), cast(:np as integer[]), cast(:parcial as text[]), )"
            R"(cast(:tipo as text[]), cast(:cartao as text[]), cast(:pagto as timestamp[]), )"
            R"(cast(:din as numeric[])) as u(vinc, cod, pessoa, valor, np, parcial, tipo, cartao, pagto, din))"),
        parc, 20000, parcela(8000, 8000, 8000, 200));
}

void semearLancamentos(TDBConnection& c) {
    // The manual entries: cash credits and debits, bank entries both ways, one in five of the cash ones
    // linked to a sale (counted with its instalment, not again here).
    inserir(
        c,
        QStringLiteral(R"(insert into "DESPCAIXA" ("DESCRICAO", "VALOR", "DC", "DATA", "CODVENDA") select )"
                       R"('LANCAMENTO ' || u.v, u.v, u.dc, u.d, u.venda from unnest(cast(:v as numeric[]), )"
                       R"(cast(:dc as text[]), cast(:d as timestamp[]), cast(:venda as integer[])) )"
                       R"(as u(v, dc, d, venda))"),
        {QStringLiteral("v"), QStringLiteral("dc"), QStringLiteral("d"), QStringLiteral("venda")}, 12000,
        [](int i, std::vector<Coluna>& v) {
            v[0].add(5 + i % 300);
            // One entry in three is a debit: 4,000 debits and 8,000 credits.
            v[1].add(QString::fromLatin1(i % 3 == 0 ? "D" : "C"));
            v[2].add(momento(i * 5 + 1));
            // Rows 0, 5, 10 and so on carry a sale code, 2,400 in all. The floor's cash sum takes
            // only entries without a link, so the null on the other 9,600 is what makes them
            // count.
            if (i % 5 == 0)
                v[3].add(1 + i % 40000);
            else
                v[3].nulo();
        });
    inserir(
        c,
        QStringLiteral(
            R"(insert into "ITEMCC" ("CODCC", "DESCRICAO", "VALOR", "COMPENSACAO", "DATAEMISSAO", )"
            R"("DATAVCTO") select u.cc, 'TARIFA', u.v, 'S', u.d, u.d from unnest(cast(:cc as integer[]), )"
            R"(cast(:v as numeric[]), cast(:d as timestamp[])) as u(cc, v, d))"),
        {QStringLiteral("cc"), QStringLiteral("v"), QStringLiteral("d")}, 8000,
        [](int i, std::vector<Coluna>& v) {
            // Accounts 1 to 3 are the ones semear inserts.
            v[0].add(1 + i % 3);
            // The sign gives the direction, as there is no separate debit or credit column here:
            // row 0 is -3, row 1 is 11.
            v[1].add(i % 2 == 0 ? -(3 + i % 200) : 10 + i % 900);
            v[2].add(momento(i * 3 + 2));
        });
}

// People come before the documents that name them, and documents before the instalments that link
// to them.
void semear(TDBConnection& c) {
    // The opening date here is repeated as "desde" in the floor's parameters; changing one means
    // changing the other.
    c.ExecSQL(QStringLiteral(
        R"(insert into "PARAM_NF" ("CODPARAM", "DATA_INICIAL", "SALDO_INICIAL") values (1, '2024-01-01', 5000))"));
    c.ExecSQL(QStringLiteral(
        R"(insert into "CADCC" ("CODCC", "NUMBANCO", "NUMCC") values (1, '001', '1111'), (2, '341', '2222'), )"
        R"((3, '237', '3333'))"));
    c.Commit();
    semearPessoas(c);
    semearDocumentos(c);
    semearParcelas(c);
    semearLancamentos(c);
    // Runs after the last insert so that the planner's statistics describe the full tables, for
    // the program's statements and the floor's alike.
    c.ExecSQL(QStringLiteral("analyze"));
    c.Commit();
}

// Day/month/year text, as handed to Abrir and Montar. The floor has its own bounds in Somas, which
// must be kept on the same year.
const QString kInicio = QStringLiteral("01/01/2025"), kFim = QStringLiteral("31/12/2025");

// The same sums (receipts and payments by document kind, means and partial state, the manual cash and bank
// sums, and the opening balance's sums) as one statement.
struct Somas {
    // p is a single row of bounds, so joining it multiplies nothing. A service order or reception
    // is joined only where no sale matched; a number held by both joins both, still as one row
    // because the codes are unique. The branches fill the same eleven columns, with nulls where a
    // column has no meaning, and the first letter tells them apart.
    const QString sql = QStringLiteral(
        R"(with p as (select cast(:ini as timestamp) as ini, cast(:fim as timestamp) as fim, )"
        R"(cast(:desde as timestamp) as desde) )"
        R"(select 'R', ve."CODFORMAPAGTO", se."CODFORMAPAGTO", re."CODRECEPCAO" is null, v."NP", v."TIPOPAGTO", )"
        R"(v."CARTAO", count(*), sum(v."VALORPAGO"), sum(v."VL_DINHEIRO"), sum(v."VL_CARTAO_CREDITO") )"
        R"(from p, "VCTOVENDA" v left join "VENDAS" ve on ve."CODVENDA" = v."CODVENDA" )"
        R"(left join "SERVICOS" se on ve."CODVENDA" is null and se."CODSERV" = v."CODSERV" )"
        R"(left join "RECEPCAO" re on ve."CODVENDA" is null and re."CODRECEPCAO" = v."CODSERV" )"
        R"(where (v."NP" = 1 or v."VALORPARCIAL" = 'S') and v."DATAPAGTO" >= p.ini and v."DATAPAGTO" < p.fim )"
        R"(group by 2, 3, 4, 5, 6, 7 )"
        R"(union all select 'P', co."CODFORMAPAGTO", null, null, v."NP", v."TIPOPAGTO", v."CARTAO", count(*), )"
        R"(sum(v."VALORPAGO"), sum(v."VL_DINHEIRO"), sum(v."VL_CARTAO_CREDITO") )"
        R"(from p, "VCTOCOMPRA" v left join "COMPRAS" co on co."CODCOMPRA" = v."CODCOMPRA" )"
        R"(where (v."NP" = 1 or v."VALORPARCIAL" = 'S') and v."DATAPAGTO" >= p.ini and v."DATAPAGTO" < p.fim )"
        R"(group by 2, 5, 6, 7 )"
        R"(union all select 'C', null, null, null, null, d."DC", null, count(*), sum(d."VALOR"), null, null )"
        R"(from p, "DESPCAIXA" d where d."CODVENDA" is null and d."CODCOMPRA" is null and d."CODSERV" is null )"
        R"(and d."CODREC_AVULSO" is null and d."CODPAG_AVULSO" is null and d."DATA" >= p.ini and d."DATA" < p.fim )"
        R"(group by d."DC" )"
        R"(union all select 'B', i."CODCC", null, null, null, null, null, count(*), sum(i."VALOR"), null, null )"
        R"(from p, "ITEMCC" i where i."COMPENSACAO" = 'S' and i."CODVENDA" is null and i."CODCOMPRA" is null )"
        R"(and i."CODSERV" is null and i."CODREC_AVULSO" is null and i."CODPAG_AVULSO" is null )"
        R"(and i."DATAVCTO" >= p.ini and i."DATAVCTO" < p.fim group by i."CODCC" )"
        R"(union all select 'S', null, null, null, null, null, null, count(*), sum(v."VALORPAGO"), null, null )"
        R"(from p, "VCTOVENDA" v where (v."NP" = 1 or v."VALORPARCIAL" = 'S') and v."DATAPAGTO" >= p.desde )"
        R"(and v."DATAPAGTO" < p.ini)");
    // Bound as text and cast once in p. The end is exclusive, so the first day of 2026 keeps every
    // hour of 31 December in.
    const QVariantMap params{{QStringLiteral("ini"), QStringLiteral("2025-01-01")},
                             {QStringLiteral("fim"), QStringLiteral("2026-01-01")},
                             {QStringLiteral("desde"), QStringLiteral("2024-01-01")}};
};

// The floor of an opening: the rows of every section, as `fluxo` has just listed them (each listing once,
// however many sections it holds), then the sums.
double piso(talvex::bench::LibpqPeer& peer, const talvex::reports::FluxoCaixaPeriodo& fluxo) {
    // Built on the first call and reused, so later calls do not construct the text again.
    static const Somas somas;
    std::vector<TDBQuery*> listas;
    for (int s = 1; s <= talvex::reports::FluxoCaixaPeriodo::Secoes; ++s)
        if (TDBQuery* q = fluxo.Lista(s).Dados; std::find(listas.begin(), listas.end(), q) == listas.end())
            listas.push_back(q);
    double total = 0;
    for (TDBQuery* q : listas) {
        // Text and values are read from the query at this moment, so the flow must have been
        // opened before the floor runs.
        const double t = peer.seconds({q->SQL.Text()}, talvex::bench::paramValues(q->Params()));
        // A negative time is passed straight back; added to the others it would only make the
        // total look smaller.
        if (t < 0)
            return t;
        total += t;
    }
    const double t = peer.seconds({somas.sql}, somas.params);
    return t < 0 ? t : total + t;
}

// The sections, sums and balances of the year opened.
void BM_FluxoCaixaAno(benchmark::State& state) {
    // Declared before the flow that uses its connection, so it is destroyed after it.
    talvex::test::ModuloNoBanco modulo(*g_db);
    TDBConnection& c = modulo.trabalho();
    talvex::reports::FluxoCaixaPeriodo fluxo(c, QStringLiteral("Talvex"));
    int linhas = 0;
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            fluxo.Abrir(kInicio, kFim);
            // Reset on each opening, so the counter shows the rows of the last one and not a
            // running sum.
            linhas = 0;
            // The row counts are taken with the clock running, so whatever counting costs belongs
            // to the opening.
            for (int s = 1; s <= talvex::reports::FluxoCaixaPeriodo::Secoes; ++s)
                linhas += fluxo.Lista(s).RecordCount();
            benchmark::DoNotOptimize(fluxo.SaldoFinal);
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return piso(peer, fluxo); });
    state.counters["consultas"] = fluxo.Consultas;
    state.counters["linhas"] = linhas;
}
// The time comes from what the run hands over, not from the library's clock, which would also take
// in the floor's blocks.
BENCHMARK(BM_FluxoCaixaAno)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

// The printout of the year laid out (every section's rows, the summary and both balances).
void BM_RelMovPerAno(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    TDBConnection& c = modulo.trabalho();
    QTemporaryDir dir;
    TDBQuery empresa(&c);
    // The file sits in the temporary directory declared above it, so the ini object is gone before
    // the directory is removed.
    TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
    int paginas = 0, consultas = 0;
    talvex::bench::LibpqPeer peer(*g_db);
    // Kept outside the timed step because the floor reads the queries of the last report built; it
    // dereferences this pointer, so the step must have run first. Being declared last, it is
    // destroyed before the connection, query and ini it was built from.
    std::unique_ptr<talvex::reports::TfrmRelMovPer> rel;
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            // Construction is timed too. From the second run on, so is the destruction of the
            // previous report, which happens once the new one exists.
            rel = std::make_unique<talvex::reports::TfrmRelMovPer>(c, empresa, ini);
            talvex::report::Report& r = rel->Montar({kInicio, kFim, QStringLiteral("Talvex")});
            rel->Preparar(r);
            // Read after Preparar, which lays the report out.
            paginas = r.PageCount();
            consultas = rel->Fluxo().Consultas;
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return piso(peer, rel->Fluxo()); });
    state.counters["paginas"] = paginas;
    state.counters["consultas"] = consultas;
}
BENCHMARK(BM_RelMovPerAno)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(2));

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-fluxo-periodo"));
    // Leaves before anything is seeded or measured, with a failing exit code.
    if (!db.isValid())
        return 1;
    g_db = &db;
    {
        // The scope ends the seeding module before the first benchmark, and each benchmark then
        // creates its own.
        talvex::test::ModuloNoBanco modulo(db);
        semear(modulo.trabalho());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
