/*
 * Compares the money received and paid in a year with a typed plan, by month and for the whole
 * year. Actuals are summed from the instalment tables, the plan is one row per year, and Comparar
 * subtracts two sets already in memory without touching the database. In each set January to
 * December sit at indexes 0 to 11 and the year total at 12. Completed reads end with a rollback
 * and a completed save with a commit.
 */
#include "finance/fluxo_caixa.h"

#include "finance/finance_exceptions.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::finance {

namespace {

// The name comes back already in double quotes, for SQL text only: prefix D_MES and month 3 give
// "D_MES03". CarregarPlano looks fields up by the same name without the quotes.
QString mes(const char* prefixo, int m) {
    return QStringLiteral("\"%1%2\"").arg(QString::fromLatin1(prefixo)).arg(m, 2, 10, QLatin1Char('0'));
}

// A null sum or plan cell counts as zero, so the totals can add it unchecked.
Currency dinheiro(const TField& f) {
    return f.IsNull() ? Currency() : talvex::db::variantToCurrency(f.Value(), f.FieldName());
}

} // namespace

FluxoCaixaPRC::FluxoCaixaPRC(TDBConnection& conexao) : m_conexao(conexao) {}

int FluxoCaixaPRC::Ano(const QString& texto) {
    bool ok = false;
    const int ano = texto.trimmed().toInt(&ok);
    if (!ok || ano < 1 || ano > 9999)
        throw EFinanceiro(QStringLiteral("'%1' não é um ano válido! Informe o ano com quatro dígitos.").arg(texto));
    return ano;
}

Currency FluxoCaixaPRC::ExtrairValor(const QString& celula, int m, const QString& linha) {
    QString t;
    // Only ASCII digits and commas survive: "R$ 1.234,56" becomes "1234,56" and then 1234.56. Two
    // commas, a lone comma or no digit at all end in the exception below.
    for (const QChar c : celula)
        if ((c.isDigit() && c.unicode() < 0x80) || c == u',')
            t += c;
    const qsizetype virgula = t.indexOf(u',');
    bool ok = virgula == t.lastIndexOf(u',');
    t.replace(u',', u'.');
    const double v = ok ? t.toDouble(&ok) : 0;
    if (!ok || t.isEmpty() || t == QLatin1String("."))
        throw EFinanceiro(QStringLiteral("O valor \"%1\" do Mês %2 (%3) não é um número!")
                              .arg(celula)
                              .arg(m, 2, 10, QLatin1Char('0'))
                              .arg(linha));
    return Currency(v);
}

FluxoCaixaPRC::Realizado FluxoCaixaPRC::CalcularRealizado(int ano) const {
    Realizado r;
    for (int lado = 0; lado < 2; ++lado) {
        ValoresAno& alvo = lado == 0 ? r.Receitas : r.Despesas;
        TDBQuery q(&m_conexao);
        q.SQL.SetText(QStringLiteral(
            R"(select extract(month from "DATAPAGTO")::integer as mes, sum("VALORPAGOATUAL") as total from %1 )"
            R"(where ("PAGTOEFETIVADO" = 'S' or "VALORPARCIAL" = 'S') and "DATAPAGTO" >= :inicio and )"
            R"("DATAPAGTO" < :fim group by 1)")
                          .arg(lado == 0 ? QStringLiteral("\"VCTOVENDA\"") : QStringLiteral("\"VCTOCOMPRA\"")));
        q.ParamByName(QStringLiteral("inicio")).SetAsDateTime(QDateTime(QDate(ano, 1, 1), QTime(0, 0)));
        // The end is the first instant of the next year and is excluded, so a payment on 31
        // December with a time of day still counts.
        q.ParamByName(QStringLiteral("fim")).SetAsDateTime(QDateTime(QDate(ano + 1, 1, 1), QTime(0, 0)));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const int m = q.FieldByName(QStringLiteral("mes")).AsInteger();
            if (m >= 1 && m <= 12) {
                const Currency v = dinheiro(q.FieldByName(QStringLiteral("total")));
                // A month without payments returns no row and keeps its initial zero; the year
                // total grows along with the months.
                alvo[m - 1] += v;
                alvo[12] += v;
            }
        }
    }
    m_conexao.Rollback();
    return r;
}

std::optional<FluxoCaixaPRC::Plano> FluxoCaixaPRC::CarregarPlano(int ano) const {
    TDBQuery q(&m_conexao);
    q.SQL.SetText(QStringLiteral(R"(select * from "FC_PREVISTO" where "ANO" = :ano)"));
    q.ParamByName(QStringLiteral("ano")).SetAsInteger(ano);
    q.Open();
    if (q.IsEmpty()) {
        m_conexao.Rollback();
        return std::nullopt;
    }
    Plano p;
    for (int m = 1; m <= 12; ++m) {
        p.Receitas[m - 1] = dinheiro(q.FieldByName(QStringLiteral("MES%1").arg(m, 2, 10, QLatin1Char('0'))));
        p.Despesas[m - 1] = dinheiro(q.FieldByName(QStringLiteral("D_MES%1").arg(m, 2, 10, QLatin1Char('0'))));
        p.Receitas[12] += p.Receitas[m - 1];
        p.Despesas[12] += p.Despesas[m - 1];
    }
    m_conexao.Rollback();
    return p;
}

void FluxoCaixaPRC::SalvarPlano(int ano, const QStringList& receitas, const QStringList& despesas) {
    QVariantMap p{{QStringLiteral("ano"), ano}};
    QStringList colunas{QStringLiteral("\"ANO\"")}, valores{QStringLiteral(":ano")}, trocas;
    for (int m = 1; m <= 12; ++m) {
        // value() yields an empty string for a missing cell, which ExtrairValor refuses, so a
        // short list stops here before the insert runs.
        const Currency r = ExtrairValor(receitas.value(m - 1), m, QStringLiteral("RECEITAS"));
        const Currency d = ExtrairValor(despesas.value(m - 1), m, QStringLiteral("DESPESAS"));
        for (const auto& [prefixo, v] : {std::pair{"MES", r}, std::pair{"D_MES", d}}) {
            const QString col = mes(prefixo, m);
            const QString nome = QStringLiteral("%1%2").arg(QString::fromLatin1(prefixo).toLower()).arg(m);
            // Column, parameter and update clause are built together: the payments of March use
            // column "D_MES03" and parameter :d_mes3. On a year already stored, the update clause
            // overwrites all its months in the same statement.
            colunas << col;
            valores << QLatin1Char(':') + nome;
            trocas << QStringLiteral("%1 = excluded.%1").arg(col);
            p.insert(nome, v.toString());
        }
    }
    try {
        m_conexao.ExecSQL(QStringLiteral(R"(insert into "FC_PREVISTO" (%1) values (%2) on conflict ("ANO") do )"
                                         R"(update set %3)")
                              .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                                   trocas.join(QStringLiteral(", "))),
                          p);
        m_conexao.Commit();
    } catch (...) {
        m_conexao.Rollback();
        throw;
    }
}

FluxoCaixaPRC::Comparativo FluxoCaixaPRC::Comparar(const Realizado& r, const Plano& p) {
    Comparativo c;
    for (int m = 0; m < 12; ++m) {
        // Actual minus plan, so a positive figure is above plan. Receipts of 1000 against 800 give
        // 200, payments of 700 against 600 give 100, and the net is 100. The year is summed from
        // these differences; index 12 of the inputs is not read.
        c.Receitas[m] = r.Receitas[m] - p.Receitas[m];
        c.Despesas[m] = r.Despesas[m] - p.Despesas[m];
        c.Liquido[m] = c.Receitas[m] - c.Despesas[m];
        c.Receitas[12] += c.Receitas[m];
        c.Despesas[12] += c.Despesas[m];
        c.Liquido[12] += c.Liquido[m];
    }
    return c;
}

} // namespace talvex::finance
