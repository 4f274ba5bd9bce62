/*
 * Fills the balance figures with four queries run one after the other: sales instalments, purchase
 * instalments, stock with bank balances, and the latest cash session. The first two share one SQL
 * template, built by a lambda from the table and column names, and differ in how they tell loose
 * entries from those of a document. The period bounds and IgnorarPeriodo must be set before
 * Calcular; the derived totals in the class just combine the members it leaves behind.
 */
#include "reports/finance/balanco.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"

namespace talvex::reports {

namespace {

// Reads an amount from the current row. An SQL sum over no matching rows is null and not zero, so
// the figure then rests on how AsCurrency reads a null.
Currency soma(const TDBQuery& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsCurrency();
}

} // namespace

void BalancoFinanceiro::Calcular() {
    // The period as one bound condition; ticked "ignore" makes it true for every row.
    const auto periodo = [](const char* coluna) {
        return QStringLiteral(R"((:todos or (v."%1" >= :ini and v."%1" <= :fim)))")
            .arg(QString::fromLatin1(coluna));
    };
    const QString pago = QStringLiteral(R"((v."PAGTOEFETIVADO" = 'S' or v."VALORPARCIAL" = 'S'))");
    // A partly settled instalment can meet both conditions, counting what was paid and what
    // remains: with VALOR 100 and VALORPAGO 30, the open sums take 70.
    const QString aberto = QStringLiteral(R"(v."PAGTOEFETIVADO" = 'N')");
    // Without a documento column, a row belongs to a document when its avulso code is null, so
    // each row falls on exactly one side. With one, the two codes are tested separately. The
    // prefix goes in front of the result names, which must match those read below: "r" gives
    // rpagoav.
    const auto somas = [&](const char* tabela, const char* avulso, const char* documento,
                           const char* prefixo) {
        const QString p = QString::fromLatin1(prefixo);
        const QString av = QStringLiteral(R"(v."%1" is not null)").arg(QString::fromLatin1(avulso));
        const QString doc = documento
                                ? QStringLiteral(R"(v."%1" is not null)").arg(QString::fromLatin1(documento))
                                : QStringLiteral(R"(v."%1" is null)").arg(QString::fromLatin1(avulso));
        return QStringLiteral(
                   R"(select sum(v."VALORPAGOATUAL") filter (where %1 and %2 and %3) as %7pagoav, )"
                   R"(sum(v."VALORPAGOATUAL") filter (where %1 and %4 and %3) as %7pagodoc, )"
                   R"(sum(v."VALOR") filter (where %4 and %5) as %7doc, )"
                   R"(sum(v."VALOR") filter (where %2 and %5) as %7av, )"
                   R"(sum(v."VALOR" - v."VALORPAGO") filter (where %6 and %2) as %7prevav, )"
                   R"(sum(v."VALOR" - v."VALORPAGO") filter (where %6 and %4) as %7prevdoc from "%8" v)")
            .arg(pago, av, periodo("DATAPAGTO"), doc, periodo("DATA"), aberto, p,
                 QString::fromLatin1(tabela));
    };
    // The bounds are bound even when the period is ignored, because the SQL text still names them.
    const auto abrir = [this](TDBQuery& q) {
        q.ParamByName(QStringLiteral("todos")).SetAsBoolean(IgnorarPeriodo);
        q.ParamByName(QStringLiteral("ini")).SetAsDateTime(Inicio);
        q.ParamByName(QStringLiteral("fim")).SetAsDateTime(Fim);
        q.Open();
    };

    TDBQuery rec(&m_conexao);
    rec.SQL.SetText(somas("VCTOVENDA", "CODREC_AVULSO", nullptr, "r"));
    abrir(rec);
    RecAvulso = soma(rec, "rpagoav");
    RecVenda = soma(rec, "rpagodoc");
    Venda = soma(rec, "rdoc");
    RecAvPer = soma(rec, "rav");
    RecAvulsoPrev = soma(rec, "rprevav");
    RecVendaPrev = soma(rec, "rprevdoc");
    TDBQuery desp(&m_conexao);
    desp.SQL.SetText(somas("VCTOCOMPRA", "CODPAG_AVULSO", "CODCOMPRA", "d"));
    abrir(desp);
    DespAvulso = soma(desp, "dpagoav");
    DespCompra = soma(desp, "dpagodoc");
    Compra = soma(desp, "ddoc");
    DespAvPer = soma(desp, "dav");
    DespAvulsoPrev = soma(desp, "dprevav");
    DespCompraPrev = soma(desp, "dprevdoc");

    TDBQuery resto(&m_conexao);
    // Aggregates without grouping return one row even from an empty table, so this result is read
    // without an end-of-data check.
    resto.SQL.SetText(QStringLiteral(
        R"(select (select sum(p."VALOR" * p."ESTOQUE") from "CADPROD" p where p."ESTOQUE" > 0) as estoque, )"
        R"(c.disp, c.prov, c.total from (select sum("SALDODISP") as disp, sum("VALORPROV") as prov, )"
        R"(sum("SALDOTOTAL") as total from "CADCC") c)"));
    resto.Open();
    EstoqueCusto = soma(resto, "estoque");
    Disponivel = soma(resto, "disp");
    Provisionado = soma(resto, "prov");
    TotalBancos = soma(resto, "total");

    TDBQuery caixa(&m_conexao);
    // The latest session is the one with the highest CODMOV. Its entries are summed by direction,
    // D or C, and by cash or cheque; other payment types enter none of the four sums.
    caixa.SQL.SetText(QStringLiteral(
        R"(select m."DATAAB", m."DATAFE", m."STATUS", m."TROCOINI", )"
        R"((select sum(d."VALOR") filter (where d."DC" = 'D' and d."TIPOPAGTO" = 'DINHEIRO') from "DESPCAIXA" d )"
        R"(where d."CODMOV" = m."CODMOV") as desp, )"
        R"((select sum(d."VALOR") filter (where d."DC" = 'C' and d."TIPOPAGTO" = 'DINHEIRO') from "DESPCAIXA" d )"
        R"(where d."CODMOV" = m."CODMOV") as cred, )"
        R"((select sum(d."VALOR") filter (where d."DC" = 'D' and d."TIPOPAGTO" = 'CHEQUE') from "DESPCAIXA" d )"
        R"(where d."CODMOV" = m."CODMOV") as despcheque, )"
        R"((select sum(d."VALOR") filter (where d."DC" = 'C' and d."TIPOPAGTO" = 'CHEQUE') from "DESPCAIXA" d )"
        R"(where d."CODMOV" = m."CODMOV") as credcheque )"
        R"(from "MOVCAIXA" m order by m."CODMOV" desc limit 1)"));
    caixa.Open();
    // With no session each member is set back to empty or zero, so a second Calcular on the same
    // object keeps nothing from the first and no field is read from an empty result.
    TemCaixa = !caixa.Eof();
    CaixaAbertura = TemCaixa ? caixa.FieldByName(QStringLiteral("DATAAB")).AsDateTime() : QDateTime();
    CaixaFechamento = TemCaixa ? caixa.FieldByName(QStringLiteral("DATAFE")).AsDateTime() : QDateTime();
    CaixaEstado = TemCaixa ? caixa.FieldByName(QStringLiteral("STATUS")).AsString() : QString();
    TrocoInicial = TemCaixa ? soma(caixa, "TROCOINI") : Currency();
    DespCaixa = TemCaixa ? soma(caixa, "desp") : Currency();
    CredCaixa = TemCaixa ? soma(caixa, "cred") : Currency();
    DespCaixaCheque = TemCaixa ? soma(caixa, "despcheque") : Currency();
    CredCaixaCheque = TemCaixa ? soma(caixa, "credcheque") : Currency();
}

} // namespace talvex::reports
