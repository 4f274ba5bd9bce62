/*
 * Reads, deletes and adds up purchase instalments, leaving the rows of each read open in a shared
 * query for the caller. Every such read goes through abrirPagamentos and replaces what that query
 * held, so a result must be used before the next call on it. Deletions first reverse the movements
 * through EstornarMovimentos and then remove the rows. The sums by sale and the SMS mark are
 * handed to TModeloDAORecebimentos on the same connection and queries. Nothing here commits
 * itself; that is left to the caller.
 */
#include "finance/dao_pagamentos.h"

#include "finance/dao_recebimentos.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

using namespace talvex::finance;

namespace {

void abrirPagamentos(TDBQuery& q, const QString& sql, const QVariantMap& parametros = {}) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// Blanks around the number are accepted, so " 12 " gives 12. Empty or non-numeric text throws
// instead of searching for code 0.
int codigoPagamento(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EFinanceiro(QStringLiteral("Código inválido: '%1'").arg(texto));
    return v;
}

} // namespace

TModeloDAOPagamentos::TModeloDAOPagamentos(const ConsultasPagamentos& consultas) : m_q(consultas) {}

TDBConnection& TModeloDAOPagamentos::conexao() const {
    return *m_q.ZConnectionDB;
}

ConsultasRecebimentos TModeloDAOPagamentos::recebimentos() const {
    // The members are matched by position, so this order has to follow the declaration of
    // ConsultasRecebimentos.
    return {m_q.Ini, m_q.ZConnectionDB, m_q.ZQRecebimentos, m_q.ZQuery};
}

// The instalment's own code wins over the purchase's when both are given; with both blank,
// codigoPagamento throws. Both statements name their parameter :id, so one binding serves either.
void TModeloDAOPagamentos::ConsultarPorID(const QString& aID, const QString& aIDEntrada) {
    const bool porId = !aID.trimmed().isEmpty();
    abrirPagamentos(
        *m_q.ZQPagamentos,
        porId ? QStringLiteral(R"(select * from "VCTOCOMPRA" where "ID_VCTOCOMPRA" = :id)")
              : QStringLiteral(R"(select * from "VCTOCOMPRA" where "CODCOMPRA" = :id order by "PARCELA")"),
        {{QStringLiteral("id"), codigoPagamento(porId ? aID : aIDEntrada)}});
}

void TModeloDAOPagamentos::Deletar(int aID) {
    TDBQuery& q = *m_q.ZQPagamentos;
    abrirPagamentos(q, QStringLiteral(R"(select * from "VCTOCOMPRA" where "ID_VCTOCOMPRA" = :id)"),
                    {{QStringLiteral("id"), aID}});
    // A code that no longer exists is not an error: there is nothing to reverse or delete.
    if (q.IsEmpty())
        return;
    const int parcela = q.FieldByName(QStringLiteral("PARCELA")).AsInteger();
    const TField& compra = q.FieldByName(QStringLiteral("CODCOMPRA"));
    const TField& avulso = q.FieldByName(QStringLiteral("CODPAG_AVULSO"));
    // The row must still be open here, since compra and avulso refer to its fields. The purchase
    // is tried first, then the separate payment; a row with neither code above zero is deleted
    // without a reversal.
    if (!compra.IsNull() && compra.AsInteger() > 0)
        EstornarMovimentos(conexao(), TOrigemMovimento::omCompra, compra.AsInteger(), parcela);
    else if (!avulso.IsNull() && avulso.AsInteger() > 0)
        EstornarMovimentos(conexao(), TOrigemMovimento::omPagAvulso, avulso.AsInteger(), parcela);
    conexao().ExecSQL(QStringLiteral(R"(delete from "VCTOCOMPRA" where "ID_VCTOCOMPRA" = :ID)"),
                      {{QStringLiteral("ID"), aID}});
}

void TModeloDAOPagamentos::DeletarPorIDEntrada(int aIDEntrada) {
    TDBQuery& q = *m_q.ZQPagamentos;
    abrirPagamentos(
        q, QStringLiteral(R"(select * from "VCTOCOMPRA" where "CODCOMPRA" = :id order by "PARCELA")"),
        {{QStringLiteral("id"), aIDEntrada}});
    // Each parcel's movements are reversed while its row can still be read; one delete then
    // removes them all. A purchase with three parcels means three reversals and one delete.
    for (q.First(); !q.Eof(); q.Next())
        Estorno(aIDEntrada, q.FieldByName(QStringLiteral("PARCELA")).AsInteger());
    conexao().ExecSQL(QStringLiteral(R"(delete from "VCTOCOMPRA" where "CODCOMPRA" = :ID)"),
                      {{QStringLiteral("ID"), aIDEntrada}});
}

void TModeloDAOPagamentos::SQLAtualizarEnvioSMS(int aID) {
    TModeloDAORecebimentos(recebimentos()).SQLAtualizarEnvioSMS(aID);
}

void TModeloDAOPagamentos::Estorno(int aCodCompra, int aParcela) {
    EstornarMovimentos(conexao(), TOrigemMovimento::omCompra, aCodCompra, aParcela);
}

// Reads the sales instalments in "VCTOVENDA", not the purchases, and leaves one row per payment
// kind in ZQuery. A blank date leaves that side of the period open.
void TModeloDAOPagamentos::SomarRecebido(const QString& aDataInicial, const QString& aDataFinal) {
    QString sql = QStringLiteral(
        R"(select "TIPOPAGTO", sum("VALORPAGO") as vTotal, sum("VL_DINHEIRO") as vDinheiro, sum("VL_CHEQUE") as )"
        R"(vCheque, sum("VL_CARTAO_DEBITO") as vCartaoDebito, sum("VL_CARTAO_CREDITO") as vCartaoCredito from )"
        R"("VCTOVENDA" where "DATAPAGTO" is not null and "NP" = 1)");
    QVariantMap p;
    if (!aDataInicial.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "DATAPAGTO" >= :dataInicial)");
        p.insert(QStringLiteral("dataInicial"), DataDoTexto(aDataInicial, false));
    }
    if (!aDataFinal.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "DATAPAGTO" <= :dataFinal)");
        p.insert(QStringLiteral("dataFinal"), DataDoTexto(aDataFinal, true));
    }
    abrirPagamentos(*m_q.ZQuery, sql + QStringLiteral(R"( group by "TIPOPAGTO")"), p);
}

Currency TModeloDAOPagamentos::Somar(int aCodVenda) {
    return TModeloDAORecebimentos(recebimentos()).Somar(aCodVenda);
}

// Leaves a single row with the count, even when it is 0, so ZQPagamentos no longer holds
// instalments afterwards and IsEmpty would not tell whether any exist.
void TModeloDAOPagamentos::ConsultarPorIDForn(const QString& aIDEntrada, const QString& aIDForn) {
    abrirPagamentos(*m_q.ZQPagamentos,
                    QStringLiteral(R"(select count(*) as nRec from "VCTOCOMPRA" where "CODFORN" = :forn and )"
                                   R"("CODCOMPRA" = :compra)"),
                    {{QStringLiteral("forn"), codigoPagamento(aIDForn)},
                     {QStringLiteral("compra"), codigoPagamento(aIDEntrada)}});
}

// The day runs from midnight today up to, but not including, midnight tomorrow, so due dates with
// a time of day are included. The inner join leaves out instalments whose supplier is not
// registered.
void TModeloDAOPagamentos::GetContasDoDia() {
    abrirPagamentos(
        *m_q.ZQPagamentos,
        QStringLiteral(R"(select vc."VCTO", vc."VALOR", f."NOMEFANT" from "VCTOCOMPRA" vc join "CADFORN" )"
                       R"(f on f."CODFORN" = vc."CODFORN" where vc."NP" = 0 and vc."VCTO" >= :hoje and )"
                       R"(vc."VCTO" < :amanha order by f."NOMEFANT")"),
        {{QStringLiteral("hoje"), QDateTime(QDate::currentDate(), QTime(0, 0))},
         {QStringLiteral("amanha"), QDateTime(QDate::currentDate().addDays(1), QTime(0, 0))}});
}
