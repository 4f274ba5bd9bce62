/*
 * Runs the receivables' SQL over "VCTOVENDA": finding, inserting, deleting and totalling
 * instalments, building the rows of payment slips and generating a sale's instalments. Most
 * lookups go through abrir, which refills one of the shared queries, so a result lasts only until
 * the next call that uses the same query. The slip methods that return lists use a query of their
 * own and leave the shared ones alone. Deleting with reversal goes through deletarSelecao, which
 * undoes the cash and bank movements before the rows that identify them are gone. No method here
 * starts, commits or rolls back a transaction itself, so that stays with the caller.
 */
#include "finance/dao_recebimentos.h"

#include "data/colunas_cliente.h"
#include "finance/finance_exceptions.h"
#include "finance/ordem_parcelas.h"
#include "finance/vcto_venda.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <limits>
#include <type_traits>

using namespace talvex::finance;

namespace talvex::finance {

// Goes through the movement origin, so the column name of an origin is decided in one place, for
// instalments and movements alike.
QString ColunaOrigem(TOrigemRecebimento origem) {
    return ColunaOrigem(OrigemMovimento(origem));
}

TOrigemMovimento OrigemMovimento(TOrigemRecebimento origem) {
    switch (origem) {
    case TOrigemRecebimento::orVenda:
        return TOrigemMovimento::omVenda;
    case TOrigemRecebimento::orAvulso:
        return TOrigemMovimento::omRecAvulso;
    case TOrigemRecebimento::orServico:
        return TOrigemMovimento::omServico;
    }
    // Reached only by a value outside the enumerators, which is then treated as a sale.
    return TOrigemMovimento::omVenda;
}

// These texts are compared with "TIPOPAGTO" in SQL, and CalcularParcelas repeats three of them as
// literals, so a change here has to be made there and in the stored rows too. tpTodos gives an
// empty text, which SomarRecebimento avoids binding by skipping the filter in that case.
QString TextoTipoPagto(TTipoPagto tipo) {
    switch (tipo) {
    case TTipoPagto::tpDinheiro:
        return QStringLiteral("DINHEIRO");
    case TTipoPagto::tpCheque:
        return QStringLiteral("CHEQUE");
    case TTipoPagto::tpBanco:
        return QStringLiteral("BANCO");
    case TTipoPagto::tpCredito:
        return QStringLiteral("CARTAO CREDITO");
    case TTipoPagto::tpDebito:
        return QStringLiteral("CARTAO DEBITO");
    case TTipoPagto::tpTodos:
        break;
    }
    return QString();
}

// Without a fixed day, the due date is the issue date plus qtdeDias. With one, qtdeDias only tells
// whether to move on by meses or stay in the month of issue, and the day is then cut to fit the
// month: issued on 10 March with day 31 and one month, the base is 10 April and the due date 30
// April.
QDate VencimentoParcela(const QDate& emissao, int diaFixo, int qtdeDias, int meses) {
    if (diaFixo <= 0)
        return emissao.addDays(qtdeDias);
    const QDate base = qtdeDias != 0 ? emissao.addMonths(meses) : emissao;
    int dia = diaFixo;
    // February takes 28 for the days 29 to 31 in leap years too, where the limit on the next line
    // alone would give 29.
    if (base.month() == 2 && dia >= 29)
        dia = 28;
    dia = std::min(dia, base.daysInMonth());
    return QDate(base.year(), base.month(), dia);
}

} // namespace talvex::finance

namespace {

// Replaces whatever the query held. The text is set before the values because they are bound by
// parameter name, so each key of the map has to appear in the SQL as a marker.
void abrir(TDBQuery& q, const QString& sql, const QVariantMap& parametros = {}) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// An origin code typed as text: a whole number, or the operation is refused.
int codigoDoTexto(const QString& texto) {
    bool ok = false;
    // Blank text and numbers beyond the range of int fail here as well; zero and negative numbers
    // pass.
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EFinanceiro(QStringLiteral("Código inválido: '%1'").arg(texto));
    return v;
}

// The origin a row belongs to: the first of its origin columns that is filled.
bool origemDaLinha(const TDataSet& ds, TOrigemRecebimento& origem, int& codigo) {
    // The order matters when more than one column is filled: sale, then service order, then loose
    // receipt. A column that is absent, null or not above zero is passed over, and origem and
    // codigo are written only when the result is true.
    for (TOrigemRecebimento o :
         {TOrigemRecebimento::orVenda, TOrigemRecebimento::orServico, TOrigemRecebimento::orAvulso}) {
        const TField* f = ds.FindField(ColunaOrigem(o));
        if (f && !f->IsNull() && f->AsInteger() > 0) {
            origem = o;
            codigo = f->AsInteger();
            return true;
        }
    }
    return false;
}

} // namespace

// Hundredths, ties to even, computed on the exact quotient.
Currency talvex::finance::DivididoArredondado(Currency total, int partes) {
    // Raw units are ten-thousandths, so dividing by partes * 100 leaves whole hundredths in q.
    // 100.00 in 3 is 1000000 / 300 = 3333 with remainder 100, giving 33.33. partes must not be
    // zero.
    const qint64 den = qint64(partes) * 100;
    qint64 q = total.raw() / den;
    const qint64 r = total.raw() % den;
    // Twice the remainder is compared with the divisor to detect a tie without fractions. 0.25 in
    // 2 is 2500 / 200 = 12, remainder 100: a tie with an even quotient, so 0.12 stays. 0.35 in 2
    // gives 17 with the same tie, and the odd quotient goes up to 0.18.
    const qint64 dobro = 2 * (r < 0 ? -r : r);
    // Integer division truncates towards zero, so the correction moves away from zero, in the
    // direction of the total's sign.
    if (dobro > den || (dobro == den && (q % 2) != 0))
        q += total.raw() < 0 ? -1 : 1;
    return Currency::fromRaw(q * 100);
}

// Nothing is opened here. The connection and the queries are used through pointers and are not
// deleted by this class, so they must outlive it.
TModeloDAORecebimentos::TModeloDAORecebimentos(const talvex::finance::ConsultasRecebimentos& consultas)
    : m_q(consultas) {}

TDBConnection& TModeloDAORecebimentos::conexao() const {
    return *m_q.ZConnectionDB;
}

// The name set on the object wins; the connection's user stands in when it is empty.
// CalcularParcelas signs both the instalments and their movements with it.
QString TModeloDAORecebimentos::usuario() const {
    return Usuario.isEmpty() ? m_q.ZConnectionDB->User : Usuario;
}

// aID takes precedence, and aIDSaida is read only when aID is blank. With both blank,
// codigoDoTexto throws before the query is touched, so the previous result remains open.
void TModeloDAORecebimentos::ConsultarPorID(const QString& aID, const QString& aIDSaida) {
    if (!aID.trimmed().isEmpty())
        abrir(*m_q.ZQRecebimentos,
              QStringLiteral(R"(select * from "VCTOVENDA" where "ID_VCTOVENDA" = :id order by "PARCELA")"),
              {{QStringLiteral("id"), codigoDoTexto(aID)}});
    else
        abrir(*m_q.ZQRecebimentos,
              QStringLiteral(R"(select * from "VCTOVENDA" where "CODVENDA" = :id order by "PARCELA")"),
              {{QStringLiteral("id"), codigoDoTexto(aIDSaida)}});
}

// A column name can't be a bound parameter, so it is put into the text; it comes from the
// enumeration, while the typed code is bound.
void TModeloDAORecebimentos::ConsultarParcelas(const QString& aID, TOrigemRecebimento aOrigem) {
    abrir(*m_q.ZQRecebimentos,
          QStringLiteral(R"(select * from "VCTOVENDA" where "%1" = :id order by "PARCELA")")
              .arg(ColunaOrigem(aOrigem)),
          {{QStringLiteral("id"), codigoDoTexto(aID)}});
}

// The same condition and parameters serve the select and the delete, so the rows reversed are the
// rows chosen for removal. condicao goes into the SQL as it is: pass fixed text, with the values
// in parametros.
void TModeloDAORecebimentos::deletarSelecao(const QString& condicao, const QVariantMap& parametros) {
    TDBQuery& q = *m_q.ZQRecebimentos;
    abrir(q,
          QStringLiteral(R"(select * from "VCTOVENDA" where )") + condicao +
              QStringLiteral(R"( order by "PARCELA")"),
          parametros);
    // With no row there is nothing to reverse, and the delete is not sent.
    if (q.IsEmpty())
        return;
    // Each row is reversed by its own origin: a service-order instalment has no sale code.
    for (q.First(); !q.Eof(); q.Next()) {
        TOrigemRecebimento origem;
        int codigo = 0;
        // A row without a filled origin has no movement that could be located, so it is deleted
        // without a reversal.
        if (origemDaLinha(q, origem, codigo))
            Estorno(origem, codigo, q.FieldByName(QStringLiteral("PARCELA")).AsInteger());
    }
    // Has to come after the loop: the reversal takes its origin and instalment number from these
    // rows.
    conexao().ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where )") + condicao, parametros);
}

void TModeloDAORecebimentos::Deletar(int aID, const QString& aNSU) {
    QString condicao = QStringLiteral(R"("ID_VCTOVENDA" = :id)");
    QVariantMap p{{QStringLiteral("id"), aID}};
    // An NSU widens the deletion to the other instalments that carry it. A blank one must not be
    // added, because it would match rows whose trimmed "TEF_NSU" is empty.
    if (!aNSU.trimmed().isEmpty()) {
        condicao = QStringLiteral(R"(("ID_VCTOVENDA" = :id or trim("TEF_NSU") = :nsu))");
        p.insert(QStringLiteral("nsu"), aNSU.trimmed());
    }
    deletarSelecao(condicao, p);
}

// Deletes the row alone. Unlike Deletar, it does not reverse the movements of the instalment.
void TModeloDAORecebimentos::DeletarParcela(const QString& aID) {
    conexao().ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "ID_VCTOVENDA" = :id)"),
                      {{QStringLiteral("id"), codigoDoTexto(aID)}});
}

void TModeloDAORecebimentos::DeletarPorIDSaida(int aIDSaida) {
    deletarSelecao(QStringLiteral(R"("CODVENDA" = :venda)"), {{QStringLiteral("venda"), aIDSaida}});
}

void TModeloDAORecebimentos::SQLAtualizarEnvioSMS(int aID) {
    conexao().ExecSQL(
        QStringLiteral(R"(update "VCTOVENDA" set "SMS_DATA_ENVIO" = :data where "ID_VCTOVENDA" = :ID)"),
        {{QStringLiteral("data"), QDateTime::currentDateTime()}, {QStringLiteral("ID"), aID}});
}

// One NSU may be on several instalments, and all of them receive the confirmation. Both sides are
// trimmed, so padding in the stored column does not prevent the match.
void TModeloDAORecebimentos::AtualizarTEF_CNF(const QString& aNSU, const QString& aCNF) {
    conexao().ExecSQL(
        QStringLiteral(R"(update "VCTOVENDA" set "TEF_CNF" = :cnf where trim("TEF_NSU") = :nsu)"),
        {{QStringLiteral("cnf"), aCNF.trimmed()}, {QStringLiteral("nsu"), aNSU.trimmed()}});
}

void TModeloDAORecebimentos::AtualizarIDCliente(int aIDServico, int aIDCliente) {
    conexao().ExecSQL(
        QStringLiteral(R"(update "VCTOVENDA" set "CODCLI" = :idCliente where "CODSERV" = :idServico)"),
        {{QStringLiteral("idCliente"), aIDCliente}, {QStringLiteral("idServico"), aIDServico}});
}

void TModeloDAORecebimentos::Estorno(int aCodVenda, int aParcela) {
    Estorno(TOrigemRecebimento::orVenda, aCodVenda, aParcela);
}

// The reversal runs on the same connection that deletarSelecao deletes with, so both can belong to
// one transaction.
void TModeloDAORecebimentos::Estorno(TOrigemRecebimento aOrigem, int aCodigo, int aParcela) {
    EstornarMovimentos(conexao(), OrigemMovimento(aOrigem), aCodigo, aParcela);
}

// Leaves its result in ZQuery, in one of two shapes. For open instalments it is a single row whose
// vTotal sums "VALOR" and is null when nothing matches. Otherwise there is one row per "TIPOPAGTO"
// with the sums of what was paid, and no row when nothing matches.
void TModeloDAORecebimentos::SomarRecebimento(const QString& aDataInicial, const QString& aDataFinal,
                                              TTipoPagto aTipoPagto, TFormaPagto aFormaPagto,
                                              TSituacaoParcela aSituacaoParcela,
                                              TClassificaData aClassficaData, const QString& aCodVend) {
    QString sql;
    QVariantMap p;
    if (aSituacaoParcela == TSituacaoParcela::stEmAberto)
        sql = QStringLiteral(R"(select sum(vv."VALOR") as vTotal from "VCTOVENDA" vv)");
    else
        sql = QStringLiteral(
            R"(select vv."TIPOPAGTO", sum(vv."VALORPAGO") as vTotal, sum(vv."VL_DINHEIRO") as vDinheiro, )"
            R"(sum(vv."VL_CHEQUE") as vCheque, sum(vv."VL_CARTAO_DEBITO") as vCartaoDebito, )"
            R"(sum(vv."VL_CARTAO_CREDITO") as vCartaoCredito from "VCTOVENDA" vv)");
    // The inner join drops instalments without a sale, so with sellers given, those of service
    // orders and loose receipts are left out of the totals.
    if (!aCodVend.trimmed().isEmpty())
        sql += QStringLiteral(R"( join "VENDAS" v using ("CODVENDA"))");
    // Gives the statement a first condition, so that each filter below can simply begin with
    // "and".
    sql += QStringLiteral(R"( where vv."ID_VCTOVENDA" > 0)");
    if (!aCodVend.trimmed().isEmpty())
        sql += QStringLiteral(R"( and v."CODVEND" in ()") +
               MarcadoresDaLista(ListaDeCodigos(aCodVend), QStringLiteral("vend"), p) + QLatin1Char(')');
    if (aTipoPagto != TTipoPagto::tpTodos) {
        sql += QStringLiteral(R"( and vv."TIPOPAGTO" = :tipo)");
        p.insert(QStringLiteral("tipo"), TextoTipoPagto(aTipoPagto));
    }
    if (aFormaPagto == TFormaPagto::fpVista)
        sql += QStringLiteral(R"( and vv."CODFORMAPAGTO" = 1)");
    else if (aFormaPagto == TFormaPagto::fpPrazo)
        sql += QStringLiteral(R"( and vv."CODFORMAPAGTO" > 1)");
    // "NP" is 0 while an instalment is open and 1 once it is settled. Another value of
    // aSituacaoParcela adds no condition and keeps both.
    if (aSituacaoParcela == TSituacaoParcela::stEmAberto)
        sql += QStringLiteral(R"( and vv."NP" = 0)");
    else if (aSituacaoParcela == TSituacaoParcela::stQuitado)
        sql += QStringLiteral(R"( and vv."NP" = 1)");
    QString coluna = QStringLiteral(R"(vv."DATA")");
    if (aClassficaData == TClassificaData::cdPagamento) {
        coluna = QStringLiteral(R"(vv."DATAPAGTO")");
        // By payment date, cheques count only when they were paid on the very date of the
        // instalment's "DATA".
        if (aTipoPagto == TTipoPagto::tpCheque)
            sql += QStringLiteral(R"( and vv."DATAPAGTO" = vv."DATA")");
    } else if (aClassficaData == TClassificaData::cdVencimento) {
        coluna = QStringLiteral(R"(vv."VCTO")");
    }
    // Each limit is optional by itself: a blank one leaves that side of the period open.
    if (!aDataInicial.trimmed().isEmpty()) {
        sql += QStringLiteral(" and %1 >= :dataInicial").arg(coluna);
        p.insert(QStringLiteral("dataInicial"), DataDoTexto(aDataInicial, false));
    }
    if (!aDataFinal.trimmed().isEmpty()) {
        sql += QStringLiteral(" and %1 <= :dataFinal").arg(coluna);
        p.insert(QStringLiteral("dataFinal"), DataDoTexto(aDataFinal, true));
    }
    // The open total selects no "TIPOPAGTO" and stays ungrouped; the paid one selects it beside
    // the sums, so it has to group by it.
    if (aSituacaoParcela != TSituacaoParcela::stEmAberto)
        sql += QStringLiteral(R"( group by vv."TIPOPAGTO")");
    abrir(*m_q.ZQuery, sql, p);
}

// The codes are service orders, matched on "CODSERV", and only settled instalments with a payment
// date count. coalesce makes the total 0 instead of null when none matches.
Currency TModeloDAORecebimentos::SomarComandas(const QString& aIDs) {
    QVariantMap p;
    const QString lista = MarcadoresDaLista(ListaDeCodigos(aIDs), QStringLiteral("id"), p);
    abrir(*m_q.ZQuery,
          QStringLiteral(
              R"(select coalesce(sum("VALORPAGO"), 0) as vTotal from "VCTOVENDA" where "DATAPAGTO" is )"
              R"(not null and "NP" = 1 and "CODSERV" in (%1))")
              .arg(lista),
          p);
    return m_q.ZQuery->FieldByName(QStringLiteral("vTotal")).AsCurrency();
}

namespace {

// A column of a slip lookup's row: a lookup that lost one is a fault, never an empty value.
TField& colunaDaParcela(const TDataSet& q, const char* nome) {
    TField* f = q.FindField(QString::fromLatin1(nome));
    if (!f)
        throw EFinanceiro(QStringLiteral("A consulta das parcelas do boleto não trouxe a coluna %1.")
                              .arg(QString::fromLatin1(nome)));
    return *f;
}

// A number of the row, strictly: null is empty, anything that is not a number of the type is refused.
template <typename N> std::optional<N> numeroDaParcela(const TDataSet& q, const char* nome) {
    const TField& f = colunaDaParcela(q, nome);
    if (f.IsNull())
        return std::nullopt;
    bool ok = false;
    N v{};
    if constexpr (std::is_integral_v<N>) {
        const qint64 lido = f.Value().toLongLong(&ok);
        // Read as 64 bits first and then checked against the type: 3000000000 in an int column is
        // refused, where a direct conversion would change its value.
        ok = ok && lido >= std::numeric_limits<N>::min() && lido <= std::numeric_limits<N>::max();
        v = N(lido);
    } else {
        v = N(f.Value().toDouble(&ok));
    }
    if (!ok)
        throw EFinanceiro(QStringLiteral("Valor inválido na coluna %1 da parcela: \"%2\".")
                              .arg(QString::fromLatin1(nome), f.AsString()));
    return v;
}

// Null and empty text both come back empty; a column that is absent from the result still throws.
QString textoDaParcela(const TDataSet& q, const char* nome) {
    const TField& f = colunaDaParcela(q, nome);
    return f.IsNull() ? QString() : f.AsString();
}

// Turns one row of ConsultarBoletos into a record. It throws on a missing column, a missing key or
// an invalid number, so a faulty row never yields a half-filled slip.
TParcelaBoleto parcelaDaLinha(const TDataSet& q) {
    TParcelaBoleto r;
    const std::optional<int> id = numeroDaParcela<int>(q, "ID_VCTOVENDA");
    if (!id)
        throw EFinanceiro(QStringLiteral("A consulta das parcelas do boleto trouxe uma parcela sem chave."));
    r.ID_VCTOVENDA = *id;
    r.CODCLI = numeroDaParcela<int>(q, "CODCLI").value_or(0);
    // The origin codes and the instalment number stay optional, which keeps an empty column
    // distinct from a zero. The customer code and the amounts fall back to 0 instead.
    r.CODVENDA = numeroDaParcela<int>(q, "CODVENDA");
    r.CODSERV = numeroDaParcela<int>(q, "CODSERV");
    r.CODREC_AVULSO = numeroDaParcela<int>(q, "CODREC_AVULSO");
    r.PARCELA = numeroDaParcela<int>(q, "PARCELA");
    r.VCTO = colunaDaParcela(q, "VCTO").AsDate();
    r.VALOR = numeroDaParcela<double>(q, "VALOR").value_or(0);
    r.VALOR_ABATIMENTO = Currency(numeroDaParcela<double>(q, "VALOR_ABATIMENTO").value_or(0));
    r.MORA_DIA = numeroDaParcela<double>(q, "MORA_DIA").value_or(0);
    r.MULTA_VCTO = numeroDaParcela<double>(q, "MULTA_VCTO").value_or(0);
    r.BOLETO_VALOR_DESCONTO = numeroDaParcela<double>(q, "BOLETO_VALOR_DESCONTO").value_or(0);
    r.BOLETO_BANCO = colunaDaParcela(q, "BOLETO_BANCO").AsBoolean();
    r.BOLETO_AGRUPADO = colunaDaParcela(q, "BOLETO_AGRUPADO").AsBoolean();
    using T = TParcelaBoleto;
    // Pairs each text member with its column. A new entry also needs its column in the select of
    // ConsultarBoletos, or colunaDaParcela refuses every row. The last two columns are aliases
    // given there to the city's name and state, so that they don't clash with the customer's own
    // "UF".
    static const std::pair<QString T::*, const char*> textos[] = {
        {&T::NOSSO_NUMERO, "NOSSO_NUMERO"},
        {&T::NOSSO_NUMERO_CORRESPONDENTE, "NOSSO_NUMERO_CORRESPONDENTE"},
        {&T::SEU_NUMERO, "SEU_NUMERO"},
        {&T::NUMERO_DOC, "NUMERO_DOC"},
        {&T::NF, "NF"},
        {&T::TIPOPAGTO, "TIPOPAGTO"},
        {&T::TIPO_OCORRENCIA, "TIPO_OCORRENCIA"},
        {&T::MOTIVO_OCORRENCIA, "MOTIVO_OCORRENCIA"},
        {&T::NUM_BANCO, "NUM_BANCO"},
        {&T::NUM_CONTA, "NUM_CONTA"},
        {&T::PIX_TXID, "PIX_TXID"},
        {&T::PIX_URL, "PIX_URL"},
        {&T::PIX_EMV, "PIX_EMV"},
        {&T::NOME, "NOME"},
        {&T::RAZAOSOC, "RAZAOSOC"},
        {&T::CPF, "CPF"},
        {&T::RUA, "RUA"},
        {&T::NUMERO, "NUMERO"},
        {&T::BAIRRO, "BAIRRO"},
        {&T::CEP, "CEP"},
        {&T::COMPLEMENTO, "COMPLEMENTO"},
        {&T::UF, "UF"},
        {&T::TEL, "TEL"},
        {&T::TEL2, "TEL2"},
        {&T::TEL3, "TEL3"},
        {&T::EMAIL, "EMAIL"},
        {&T::BOLETO_TIPO_DESCONTO, "BOLETO_TIPO_DESCONTO"},
        {&T::CIDADE, "CIDADE_CADASTRO"},
        {&T::UF_CIDADE, "UF_CIDADE"}};
    for (const auto& [membro, coluna] : textos)
        r.*membro = textoDaParcela(q, coluna);
    // Up to 20 digits: kept as text, every digit checked.
    r.NOSSO_NUMERO = r.NOSSO_NUMERO.trimmed();
    // A 20-digit number doesn't fit in 64 signed bits and a double would lose its last digits,
    // hence the check by character. An empty number passes.
    for (QChar c : r.NOSSO_NUMERO)
        if (!c.isDigit())
            throw EFinanceiro(QStringLiteral("Nosso número inválido na parcela %1: \"%2\".")
                                  .arg(r.ID_VCTOVENDA)
                                  .arg(r.NOSSO_NUMERO));
    return r;
}

} // namespace

// The list returned is ordered by customer name and key, not by ids, and can be shorter than ids:
// a repeated key gives one row, and an instalment without a customer record is dropped by the
// inner join. One invalid row makes the whole call throw.
QList<TParcelaBoleto> TModeloDAORecebimentos::ConsultarBoletos(const QList<int>& ids) {
    QList<TParcelaBoleto> r;
    // Returns before any SQL is built, as an empty "in" list has nothing to select.
    if (ids.isEmpty())
        return r;
    QVariantMap p;
    QList<qint64> chaves;
    for (int id : ids)
        chaves << id;
    const QString lista = MarcadoresDaLista(chaves, QStringLiteral("id"), p);
    // The columns by name: an instalment and its customer share names ("CODCLI", "DESCRICAO", "UF"), and each
    // is read from the table it belongs to.
    TDBQuery q(&conexao());
    abrir(
        q,
        QStringLiteral(
            R"(select v."ID_VCTOVENDA", v."CODCLI", v."CODVENDA", v."CODSERV", v."CODREC_AVULSO", )"
            R"(v."PARCELA", v."VCTO", v."VALOR", v."VALOR_ABATIMENTO", v."MORA_DIA", v."MULTA_VCTO", )"
            R"(v."BOLETO_BANCO", v."BOLETO_AGRUPADO", v."NOSSO_NUMERO", v."NOSSO_NUMERO_CORRESPONDENTE", )"
            R"(v."SEU_NUMERO", v."NUMERO_DOC", v."NF", v."TIPOPAGTO", v."TIPO_OCORRENCIA", )"
            R"(v."MOTIVO_OCORRENCIA", v."NUM_BANCO", v."NUM_CONTA", v."PIX_TXID", v."PIX_URL", v."PIX_EMV", )"
            R"(c."NOME", c."RAZAOSOC", c."CPF", c."RUA", c."NUMERO", c."BAIRRO", c."CEP", c."COMPLEMENTO", )"
            R"(c."UF", c."TEL", c."TEL2", c."TEL3", c."EMAIL", c."BOLETO_TIPO_DESCONTO", )"
            R"(c."BOLETO_VALOR_DESCONTO", cid."DESCRICAO" as "CIDADE_CADASTRO", cid."UF" as "UF_CIDADE" )"
            R"(from "VCTOVENDA" v join "CADCLI" c on c."CODCLI" = v."CODCLI" left join "CADCIDADE" cid on )"
            R"(cid."CODCIDADE" = c."CODCIDADE" where v."ID_VCTOVENDA" in (%1) order by c."RAZAOSOC", )"
            R"(v."ID_VCTOVENDA")")
            .arg(lista),
        p);
    for (q.First(); !q.Eof(); q.Next())
        r << parcelaDaLinha(q);
    return r;
}

namespace {

// The condition that finds a slip's instalments among "VCTOVENDA" joined to "CADCLI": by its typeable line,
// its bank number or its document number, within the bank and account given. Empty with nothing to look for.
QString condicaoDoBoleto(const QString& linhaDigitavel, const QString& numDoc, const QString& nossoNumero,
                         const QString& numeroConta, const QString& numeroBanco, bool utilizaNossoNumero,
                         QVariantMap& p) {
    if (nossoNumero.trimmed().isEmpty() && numDoc.trimmed().isEmpty())
        return QString();
    QString sql;
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const QString nosso = nossoNumero.trimmed();
    // Only one key is used, in this order: the typeable line, the bank number if the caller asks
    // for it, then the document number. The bank and account below only narrow that match.
    if (!linhaDigitavel.trimmed().isEmpty()) {
        sql += QStringLiteral(R"("VCTOVENDA"."LINHA_DIGITAVEL" = :chave)");
        p.insert(QStringLiteral("chave"), linhaDigitavel.trimmed());
    } else if (!nosso.isEmpty() && utilizaNossoNumero) {
        // Every digit the bank sends counts: the number is compared exactly, leading zeros aside.
        QString numero = nosso;
        // "00012345" is bound as "12345" and compared as numeric, which keeps the comparison exact
        // for long numbers. "12345-X" is not all digits, and "000" has nothing left after the
        // zeros, so both are looked up unchanged in "NOSSO_NUMERO_CORRESPONDENTE".
        numero.remove(QRegularExpression(QStringLiteral("^0+")));
        if (digitos.match(nosso).hasMatch() && !numero.isEmpty()) {
            sql += QStringLiteral(R"("VCTOVENDA"."NOSSO_NUMERO" = CAST(:chave AS numeric))");
            p.insert(QStringLiteral("chave"), numero);
        } else {
            sql += QStringLiteral(R"("VCTOVENDA"."NOSSO_NUMERO_CORRESPONDENTE" = :chave)");
            p.insert(QStringLiteral("chave"), nosso);
        }
    } else {
        sql += QStringLiteral(R"("VCTOVENDA"."NUMERO_DOC" = :chave)");
        p.insert(QStringLiteral("chave"), numDoc.trimmed());
    }
    if (!numeroBanco.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "VCTOVENDA"."NUM_BANCO" = :banco)");
        p.insert(QStringLiteral("banco"), numeroBanco.trimmed());
    }
    if (!numeroConta.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "VCTOVENDA"."NUM_CONTA" = :conta)");
        p.insert(QStringLiteral("conta"), numeroConta.trimmed());
    }
    // Begins without "where" or "and", and names its columns with the table, because both callers
    // append it to a join.
    return sql;
}

} // namespace

void TModeloDAORecebimentos::ConsultarBoletoNumDoc(const QString& ALinhaDigitavel, const QString& ANumDoc,
                                                   const QString& ANossoNumero, const QString& ANumeroConta,
                                                   const QString& ANumeroBanco, bool AUtilizaNossoNumero) {
    QVariantMap p;
    const QString condicao = condicaoDoBoleto(ALinhaDigitavel, ANumDoc, ANossoNumero, ANumeroConta,
                                              ANumeroBanco, AUtilizaNossoNumero, p);
    // The shared query is left as it was, so it may still show the result of an earlier search.
    if (condicao.isEmpty())
        return;
    // A customer without a city is still found: the city is joined on the side.
    const QString sql =
        QStringLiteral(
            R"(select %1, "VCTOVENDA".*, "CADCIDADE"."DESCRICAO", "SERVICOS"."SOLICITANTE", )"
            R"("SERVICOS"."DESC_SERVICOS", "ORC"."SOLICITANTE" from "VCTOVENDA" join "CADCLI" on )"
            R"("VCTOVENDA"."CODCLI" = "CADCLI"."CODCLI" left join "CADCIDADE" on "CADCIDADE"."CODCIDADE" = )"
            R"("CADCLI"."CODCIDADE" left outer join "SERVICOS" on "SERVICOS"."CODSERV" = "VCTOVENDA"."CODSERV" )"
            R"(left outer join "ORC" on "ORC"."CODVENDA" = "VCTOVENDA"."CODORC" where )")
            .arg(talvex::data::ColunasCliente(conexao())) +
        condicao;
    abrir(*m_q.ZQRecebimentos, sql, p);
}

// Uses the condition and the customer join of ConsultarBoletoNumDoc, so both find the same
// instalments, but returns only the keys and does not disturb ZQRecebimentos. With nothing to look
// for, the list is empty.
QList<int> TModeloDAORecebimentos::ParcelasDoBoleto(const QString& ALinhaDigitavel, const QString& ANumDoc,
                                                    const QString& ANossoNumero, const QString& ANumeroConta,
                                                    const QString& ANumeroBanco, bool AUtilizaNossoNumero) {
    QVariantMap p;
    const QString condicao = condicaoDoBoleto(ALinhaDigitavel, ANumDoc, ANossoNumero, ANumeroConta,
                                              ANumeroBanco, AUtilizaNossoNumero, p);
    QList<int> ids;
    if (condicao.isEmpty())
        return ids;
    TDBQuery q(&conexao());
    abrir(q,
          QStringLiteral(R"(select "VCTOVENDA"."ID_VCTOVENDA" from "VCTOVENDA" join "CADCLI" on )"
                         R"("VCTOVENDA"."CODCLI" = "CADCLI"."CODCLI" where )") +
              condicao + QStringLiteral(R"( order by "VCTOVENDA"."ID_VCTOVENDA")"),
          p);
    for (q.First(); !q.Eof(); q.Next())
        ids << q.Fields(0).AsInteger();
    return ids;
}

// Adds the face value of open and settled instalments alike, 0 when the sale has none. It reuses
// ZQRecebimentos, so a list of instalments open there is replaced by this single total.
Currency TModeloDAORecebimentos::Somar(int aCodVenda) {
    abrir(*m_q.ZQRecebimentos,
          QStringLiteral(
              R"(select coalesce(sum("VALOR"), 0) as total from "VCTOVENDA" where "CODVENDA" = :codVenda)"),
          {{QStringLiteral("codVenda"), aCodVenda}});
    return m_q.ZQRecebimentos->FieldByName(QStringLiteral("total")).AsCurrency();
}

// Builds the insert from the record's JSON: keys become upper-case column names, values are bound,
// and the new key is returned. Empty texts, nulls, arrays and objects are left out of the
// statement, so those columns take the database's default.
int TModeloDAORecebimentos::Inserir(const QString& aID, TOrigemRecebimento aOrigem,
                                    const TVctoVenda& aVctoVenda) {
    const QJsonObject j = aVctoVenda.ToJSON();
    QStringList colunas, marcadores;
    QVariantMap p;
    static const QStringList origens{QStringLiteral("CODSERV"), QStringLiteral("CODREC_AVULSO"),
                                     QStringLiteral("CODVENDA")};
    int n = 0;
    for (auto it = j.constBegin(); it != j.constEnd(); ++it) {
        const QString coluna = it.key().toUpper();
        // The origin columns of the record are ignored; the one chosen by aOrigem is added after
        // the loop. This keeps the row to a single origin and avoids naming a column twice.
        if (origens.contains(coluna))
            continue;
        QVariant valor;
        const QJsonValue v = it.value();
        if (v.isString()) {
            if (v.toString().isEmpty())
                continue;
            // JSON has no date type, so a text that parses as an ISO date is bound as a date and
            // time, and any other text as it is.
            const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
            valor = d.isValid() ? QVariant(d) : QVariant(v.toString());
        } else if (v.isBool()) {
            valor = v.toBool();
        } else if (v.isDouble()) {
            const double d = v.toDouble();
            // JSON numbers arrive as doubles. A whole one is bound as an integer, so 3.0 goes as
            // 3, while 12.5 stays a double.
            valor = d == double(qint64(d)) ? QVariant(qint64(d)) : QVariant(d);
        } else {
            continue;
        }
        // The markers are tied to their values by name, not position: the map sorts its keys, so
        // "c10" comes before "c2".
        const QString nome = QStringLiteral("c%1").arg(n++);
        colunas << QLatin1Char('"') + coluna + QLatin1Char('"');
        marcadores << QLatin1Char(':') + nome;
        p.insert(nome, valor);
    }
    colunas << QLatin1Char('"') + ColunaOrigem(aOrigem) + QLatin1Char('"');
    marcadores << QStringLiteral(":origem");
    p.insert(QStringLiteral("origem"), codigoDoTexto(aID));
    return conexao()
        .ExecSQLScalar(QStringLiteral(R"(insert into "VCTOVENDA" (%1) values (%2) returning "ID_VCTOVENDA")")
                           .arg(colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", "))),
                       p)
        .toInt();
}

// Gives 0 when the origin has no instalment yet, so the result plus one is the next free number.
// It replaces the content of ZQuery.
int TModeloDAORecebimentos::ObterUltimaParcela(const QString& aID, TOrigemRecebimento aOrigem) {
    abrir(
        *m_q.ZQuery,
        QStringLiteral(R"(select coalesce(max("PARCELA"), 0) as uParcela from "VCTOVENDA" where "%1" = :id)")
            .arg(ColunaOrigem(aOrigem)),
        {{QStringLiteral("id"), codigoDoTexto(aID)}});
    return m_q.ZQuery->FieldByName(QStringLiteral("uParcela")).AsInteger();
}

// Lists the open instalments due today. The period runs from midnight today up to, but not
// including, midnight tomorrow, so a due date stored with a time of day is still found.
void TModeloDAORecebimentos::GetContasDoDia() {
    abrir(
        *m_q.ZQRecebimentos,
        QStringLiteral(R"(select vv."VCTO", vv."VALOR", c."NOME" from "VCTOVENDA" vv join "CADCLI" c on )"
                       R"(c."CODCLI" = vv."CODCLI" where vv."NP" = 0 and vv."VCTO" >= :hoje and vv."VCTO" < )"
                       R"(:amanha order by c."NOME")"),
        {{QStringLiteral("hoje"), QDateTime(QDate::currentDate(), QTime(0, 0))},
         {QStringLiteral("amanha"), QDateTime(QDate::currentDate().addDays(1), QTime(0, 0))}});
}

// Appends AQtdeParcela instalments to AQuery, offering each one on the screen when MostrarParcela
// is set. Money and card instalments are settled at once and posted to the cash session or the
// card's account; the others stay open. The result is 0 on every path, so it doesn't tell a
// cancelled run from a complete one. Cancelling drops only the current instalment: those already
// posted, and their movements, remain.
int TModeloDAORecebimentos::CalcularParcelas(const QString& ANomeCliente, int AQtdeParcela,
                                             int ACodFormaPagto, int ACodDepto, int ADiaVcto, int ANumeroCTE,
                                             Currency AValorTotal, const QDateTime& ADataEmissao,
                                             TDataSet& AQuery, TDataSource* ADataSource) {
    // The movements are written through the dataset's own connection when it has one, so that they
    // share a transaction with the instalments.
    TDBConnection& c = AQuery.Connection() ? *AQuery.Connection() : conexao();
    const QDate emissao = ADataEmissao.date();
    Currency restante = AValorTotal;
    int meses = 1;
    const auto campo = [&](const char* nome) -> TField& {
        return AQuery.FieldByName(QString::fromLatin1(nome));
    };
    QList<QPair<int, QDate>> feitas; // the instalments already made, for their order
    for (int i = 1; i <= AQtdeParcela; ++i) {
        AQuery.Append();
        campo("NP").SetAsInteger(0);
        campo("PARCELA").SetAsInteger(i);
        const int dias =
            c.ExecSQLScalar(QStringLiteral(R"(select "QTDEDIAS" from "CADPARCFORMAPAGTO" where )"
                                           R"("CODFORMAPAGTO" = :forma and "NPARC" = :parcela )"
                                           R"(order by "CODPARCFORMAPAGTO" limit 1)"),
                            {{QStringLiteral("forma"), ACodFormaPagto}, {QStringLiteral("parcela"), i}})
                .toInt();
        // With a fixed due day, the month advances only for instalments that have a term: terms of
        // 0, 30 and 60 days give 0, 1 and 2 months after the issue.
        const int mesesDaParcela = ADiaVcto > 0 && dias != 0 ? meses++ : 0;
        campo("VCTO").SetAsDateTime(
            QDateTime(VencimentoParcela(emissao, ADiaVcto, dias, mesesDaParcela), QTime(0, 0)));
        // Each instalment is a share of what is left, not of the total, so the rounding evens out:
        // 100.00 in 3 offers 33.33, then 66.67 / 2 = 33.34, then the remaining 33.33.
        campo("VALOR").SetAsCurrency(DivididoArredondado(restante, AQtdeParcela - i + 1));
        campo("VALORPAGO").SetAsCurrency(Currency());
        campo("VALORPAGOATUAL").SetAsCurrency(Currency());
        if (MostrarParcela && !MostrarParcela(ADataSource)) {
            AQuery.Cancel();
            return 0;
        }
        // An instalment due before an earlier one is shown again with what was typed.
        for (QString recusa;
             MostrarParcela &&
             !(recusa = VencimentoForaDeOrdem(i, campo("VCTO").AsDateTime().date(), feitas)).isEmpty();) {
            MessageDlg(recusa, mtWarning, {mbOK}, 0);
            if (!MostrarParcela(ADataSource)) {
                AQuery.Cancel();
                return 0;
            }
        }
        feitas.append({i, campo("VCTO").AsDateTime().date()});
        // Read only now, after the screen, because the user may have changed the means of payment,
        // the amount or the description.
        const QString tipo = campo("TIPOPAGTO").AsString().trimmed();
        const Currency valor = campo("VALOR").AsCurrency();
        const QString descricao = campo("DESCRICAO").AsString();
        const bool dinheiro = tipo == QLatin1String("DINHEIRO");
        if (dinheiro || tipo == QLatin1String("CARTAO DEBITO") || tipo == QLatin1String("CARTAO CREDITO")) {
            campo("DATAPAGTO").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
            campo("VALORPAGO").SetAsCurrency(valor);
            campo("VALORPAGOATUAL").SetAsCurrency(valor);
            campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("S"));
            campo("NP").SetAsInteger(1);
            TOrigemRecebimento origem = TOrigemRecebimento::orVenda;
            int codigo = 0;
            origemDaLinha(AQuery, origem, codigo);
            const TOrigemMovimento om = OrigemMovimento(origem);
            if (dinheiro) {
                const int nCaixa = NumeroCaixa(*m_q.Ini);
                // The session is looked up before anything is written for this instalment; 0 means
                // that none is open, and the run stops with the message of ECaixaFechado, which is
                // shown and not thrown.
                const int sessao = SessaoAberta(c, nCaixa);
                if (sessao == 0) {
                    ApplicationMessageBox(ECaixaFechado().Message(), QStringLiteral("Atenção"),
                                          MB_ICONINFORMATION);
                    AQuery.Cancel();
                    return 0;
                }
                LancamentoCaixa l;
                l.Origem = om;
                l.Codigo = codigo;
                l.Parcela = i;
                l.DC = QStringLiteral("C");
                l.Descricao = RotuloOrigem(om) + QString::number(codigo) + QStringLiteral(" - ") +
                              ANomeCliente + QStringLiteral(" - ") + QStringLiteral(" Descrição: ") +
                              descricao;
                l.Valor = valor;
                l.TipoPagto = tipo;
                l.Operador = usuario();
                LancarCaixaNaSessao(c, sessao, nCaixa, l);
            } else {
                int conta = 0;
                try {
                    // Only the choice of the account is guarded: its refusal becomes a message and
                    // ends the run. An error raised while posting the movement below goes on to
                    // the caller.
                    conta = ContaDoCartao(c, EscolherConta);
                } catch (const EFinanceiro& e) {
                    ApplicationMessageBox(e.Message(), QStringLiteral("Atenção"), MB_ICONINFORMATION);
                    AQuery.Cancel();
                    return 0;
                }
                LancamentoConta l;
                l.CodCC = conta;
                l.Origem = om;
                l.Codigo = codigo;
                l.Parcela = i;
                l.Descricao = RotuloOrigem(om) + QString::number(codigo) + QStringLiteral(" N° Parc: ") +
                              QString::number(i) + QStringLiteral(" - ") + ANomeCliente +
                              QStringLiteral(" - ") + tipo + QStringLiteral(" Descrição: ") + descricao;
                l.Valor = valor;
                l.Compensado = true;
                l.DataEmissao = QDateTime(QDate::currentDate(), QTime(0, 0));
                l.DataVcto = QDateTime::currentDateTime();
                l.Operador = usuario();
                LancarConta(c, l);
            }
        } else {
            campo("PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
            campo("VALORPAGOATUAL").SetAsCurrency(Currency());
        }
        campo("DESC_VALOR").SetAsCurrency(Currency());
        campo("VALOR_ACRES").SetAsCurrency(Currency());
        campo("VALORPAGOPARCIAL").SetAsCurrency(Currency());
        campo("DATA").SetAsDateTime(ADataEmissao);
        campo("NF").SetAsString(QString::number(ANumeroCTE));
        // Subtracts the amount accepted, not the one offered: if 50.00 is typed for the first of
        // three instalments of 100.00, the other two are offered at 25.00.
        restante -= valor;
        // The instalment keeps at most 40 characters of the name, while the movements above
        // receive it whole.
        campo("OPERADOR").SetAsString(usuario().left(40));
        campo("DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
        campo("CODDEPTO").SetAsInteger(ACodDepto);
        AQuery.Post();
    }
    return 0;
}
