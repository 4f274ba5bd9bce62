/*
 * Reads and moves product stock, keeps its text history and movement log, and maintains
 * composition lines. Quantities change through relative updates computed by the server, on the
 * work connection and without a commit, so the caller's transaction decides their fate. History
 * and log read the stock back from the database, so they must be called after the move they
 * describe. Where aCommit is offered, it chooses between the caller's transaction and a separate
 * one that commits at once; the composition edits and the label clean-up use the separate one.
 */
#include "registers/dao_produto.h"

#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/etiquetas_produto.h"
#include "registers/own_transaction.h"
#include "registers/registers_exceptions.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using talvex::registers::OwnTransaction;

namespace {

// The location part of a history line: the location's name and its quantity, for a move on a location.
const char* const kLocalidadeHistoricoSql = R"SQL(
  || case when CAST(:localidade AS integer) > 0 then
       '  ' || COALESCE((select l."DESCRICAO_LOCALIDADE" from "ESTOQUE_PRODUTO" ep
                          join "ESTOQUE_LOCALIDADE" l on l."ID_ESTOQUE_LOCALIDADE" = ep."ID_ESTOQUE_LOCALIDADE"
                         where ep."ID_PRODUTO" = p."CODPROD"
                           and ep."ID_ESTOQUE_LOCALIDADE" = CAST(:localidade AS integer)), '')
       || ': ' || COALESCE((select trim_scale(ep."QTDE")::text from "ESTOQUE_PRODUTO" ep
                             where ep."ID_PRODUTO" = p."CODPROD"
                               and ep."ID_ESTOQUE_LOCALIDADE" = CAST(:localidade AS integer)), '')
     else '' end
  || E'\r\n')SQL";

// The line a move adds to the stock history, read on the work connection so that it shows the caller's own
// pending move; quantities without trailing zeros ("10", "-1", "2.5").
const QString& linhaHistoricoSql() {
    // For text "VENDA 15", main stock 10.00 and 2.50 at location LOJA, the line reads "VENDA 15
    // ESTOQUE PRINCIPAL: 10  LOJA: 2.5" and ends with a line break; location 0 drops the LOJA
    // part. The shared fragment refers to the product as p and to :localidade, so a statement that
    // embeds it has to supply both.
    static const QString sql = QStringLiteral(R"SQL(
select CAST(:historico AS text)
  || '  ESTOQUE PRINCIPAL: ' || COALESCE(trim_scale(p."ESTOQUE")::text, ''))SQL") +
                               QString::fromUtf8(kLocalidadeHistoricoSql) + QStringLiteral(R"SQL( as linha
 from "CADPROD" p where p."CODPROD" = :codprod
)SQL");
    return sql;
}

// The moves and history lines of many products in one statement. The products are locked in code order
// first, so two workstations moving the same products never wait on each other in a circle. Each line shows
// the stock after all the moves of the batch, as the same moves made one by one would.
const QString& loteSql() {
    // Moves are summed per product and history texts gathered in the order given; the full join
    // keeps products that have only one of the two. Moves of 2 and -0.5 on a stock of 10 leave
    // 11.5, and each history line of that product shows 11.5. A net move of 0 leaves a null stock
    // null, and codes not in CADPROD are skipped. The join with alvo is what makes the update take
    // the locks in code order, so it must stay although none of its columns are stored.
    static const QString sql = QStringLiteral(R"SQL(
with m as (
  select (e->>'p')::integer as codprod, sum((e->>'q')::numeric) as fisico
    from jsonb_array_elements(CAST(:movimentos AS jsonb)) e group by 1),
h as (
  select (e->>'p')::integer as codprod, array_agg(e->>'h' order by n) as textos
    from jsonb_array_elements(CAST(:historicos AS jsonb)) with ordinality as x(e, n) group by 1),
a as (
  select coalesce(m.codprod, h.codprod) as codprod, coalesce(m.fisico, 0) as fisico, h.textos
    from m full join h on h.codprod = m.codprod),
alvo as materialized (
  select p."CODPROD" from "CADPROD" p where p."CODPROD" in (select codprod from a)
   order by p."CODPROD" for update of p)
update "CADPROD" p set
  "ESTOQUE" = case when a.fisico = 0 then p."ESTOQUE" else COALESCE(p."ESTOQUE", 0) + a.fisico end,
  "HIST_ESTOQUE" = case when a.textos is null then p."HIST_ESTOQUE" else COALESCE(p."HIST_ESTOQUE", '.') ||
    (select string_agg(t || '  ESTOQUE PRINCIPAL: ' || COALESCE(trim_scale(case when a.fisico = 0
        then p."ESTOQUE" else COALESCE(p."ESTOQUE", 0) + a.fisico end)::text, ''))SQL") +
                               QString::fromUtf8(kLocalidadeHistoricoSql) +
                               QStringLiteral(R"SQL(, '' order by o)
       from unnest(a.textos) with ordinality as u(t, o)) end
 from a join alvo on alvo."CODPROD" = a.codprod
 where p."CODPROD" = a.codprod
)SQL");
    return sql;
}

// The location's stock of many products, in code order, before the batch's history reads it.
const char* const kLoteLocalidadeSql = R"SQL(
insert into "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE", "HISTORICO", "QTDE_MINIMA")
select CAST(:localidade AS integer), m.codprod, m.fisico, '.', 0
  from (select (e->>'p')::integer as codprod, sum((e->>'q')::numeric) as fisico
          from jsonb_array_elements(CAST(:movimentos AS jsonb)) e group by 1) m
 where m.fisico <> 0 and exists (select 1 from "CADPROD" p where p."CODPROD" = m.codprod)
 order by m.codprod
on conflict ("ID_PRODUTO", "ID_ESTOQUE_LOCALIDADE") do update set "QTDE" =
  COALESCE("ESTOQUE_PRODUTO"."QTDE", 0) + excluded."QTDE"
)SQL";

// Appended by the server, so lines of several workstations all stay.
const char* const kHistoricoSql =
    R"(update "CADPROD" set "HIST_ESTOQUE" = COALESCE("HIST_ESTOQUE", '.') || CAST(:linha AS text) )"
    R"(where "CODPROD" = :codprod)";

// The quantities after the move, as the work connection sees them.
const char* const kAtuaisSql =
    R"(select COALESCE((select "QTDE" from "ESTOQUE_PRODUTO" where "ID_PRODUTO" = :codprod and )"
    R"("ID_ESTOQUE_LOCALIDADE" = :localidade), 0) as localidade, (select "ESTOQUE" from "CADPROD" where )"
    R"("CODPROD" = :codprod) as principal)";

// The values named atual come from the database after the move, those named anterior from the
// caller.
const char* const kLogSql = R"SQL(
INSERT INTO public.log_produto (data, operador, tipo_crud, origem, id_origem, id_estoque_localidade, qtde,
  qtde_estoque_localidade, qtde_estoque_principal, qtde_estoque_anterior_localidade,
  qtde_estoque_anterior_principal, id_produto)
VALUES (:data, :operador, :tipo_crud, :origem, :id_origem, :localidade, :qtde, :atual_localidade,
  :atual_principal, :anterior_localidade, :anterior_principal, :codprod)
)SQL";

// The operator's date and time text ("dd/mm/yyyy hh:nn:ss", with or without seconds or time) or ISO text.
QDateTime produtoDataDoOperador(const QString& texto) {
    // The text must fit one pattern entirely, so trying them in turn cannot cut off a time: a text
    // with hours and minutes fails the first and is taken by the second. A text with only a date
    // gives midnight.
    const QString t = texto.trimmed();
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss",
                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    throw talvex::registers::EValorNaoPermitido(QStringLiteral("'%1' não é uma data válida").arg(texto));
}

// Numbers of the operator's texts carry a decimal comma.
double produtoNumeroDoOperador(const QString& texto) {
    // "2,5" gives 2.5, and an empty text counts as 0 rather than as an error.
    const QString t = texto.trimmed();
    return t.isEmpty() ? 0.0 : StrToFloat(t, TFormatSettings::Brazil());
}

int produtoInteiroDoOperador(const QString& texto) {
    // Unlike the decimal numbers, an empty text is refused here, so a caller with nothing to
    // report has to pass "0".
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw talvex::registers::EValorNaoPermitido(
            QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return n;
}

} // namespace

namespace talvex::registers {

// Points all five query roles at one query. A result left open by one method is then lost at the
// next call, so methods that read and then write must copy the values out first, as
// AtualizaHistoricoEstoque does. The connection and the query remain the caller's and must outlive
// the data access object.
ConsultasProduto ConsultasProduto::sobre(TDBConnection& conexao, TDBQuery& consulta) {
    return {&conexao, &consulta, &consulta, &consulta, &consulta, &consulta};
}

} // namespace talvex::registers

TModeloDAOProduto::TModeloDAOProduto(const talvex::registers::ConsultasProduto& consultas) : m_q(consultas) {}

// Runs a statement that returns no rows, on the connection of the given query. It does not commit,
// so the change belongs to whatever transaction that connection has open.
void TModeloDAOProduto::executar(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.ExecSQL();
}

// Counterpart of executar for selects: the rows stay open in the query until someone closes or
// reuses it.
void TModeloDAOProduto::abrir(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

bool TModeloDAOProduto::ControlarEstoque(int codProd) {
    TDBQuery& q = *m_q.query;
    abrir(q, QStringLiteral(R"(select "CONTROLA_ESTOQUE" from "CADPROD" where "CODPROD" = :codprod)"),
          {{QStringLiteral("codprod"), codProd}});
    // A product that does not exist counts as one without stock control. The value is copied
    // before the query closes.
    const bool controla = !q.IsEmpty() && q.Fields(0).AsBoolean();
    q.Close();
    return controla;
}

// Returns the physical or the accounting stock, 0 when the product is missing. Both columns are
// read and the row stays open in the estoque query, so a caller can still take the other one.
double TModeloDAOProduto::RecuperaEstoque(int codProd, bool AContabil) {
    TDBQuery& q = *m_q.estoque;
    abrir(q, QStringLiteral(R"(select "ESTOQUE", "ESTOQUE_CONT" from "CADPROD" where "CODPROD" = :codprod)"),
          {{QStringLiteral("codprod"), codProd}});
    if (q.IsEmpty())
        return 0;
    return q.FieldByName(AContabil ? QStringLiteral("ESTOQUE_CONT") : QStringLiteral("ESTOQUE")).AsFloat();
}

// The join also brings the location's name, which stays readable in the open query. Without a
// stock row for this pair the result is 0.
double TModeloDAOProduto::RecuperaEstoqueLocalidade(int codProd, int idEstoqueLocalidade) {
    TDBQuery& q = *m_q.estoqueLocalidade;
    abrir(q,
          QStringLiteral(
              R"(select ep."QTDE", l."DESCRICAO_LOCALIDADE" from "ESTOQUE_PRODUTO" ep )"
              R"(join "ESTOQUE_LOCALIDADE" l on l."ID_ESTOQUE_LOCALIDADE" = ep."ID_ESTOQUE_LOCALIDADE" )"
              R"(where ep."ID_PRODUTO" = :codprod and ep."ID_ESTOQUE_LOCALIDADE" = :localidade)"),
          {{QStringLiteral("codprod"), codProd}, {QStringLiteral("localidade"), idEstoqueLocalidade}});
    return q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("QTDE")).AsFloat();
}

// Moves one product's stock. The main stock changes only for orEntradaOuSaida, the location's only
// with aLocalidade; the two choices are independent, so a call may change both, one or neither.
// Quantities are passed unsigned, since the operation type supplies the sign.
void TModeloDAOProduto::AtualizarEstoque(int codProd, double qtdeFisico, double qtdeContabil,
                                         TTipoOperacao aTipoOperacao, TOrigemOperacao aOrigemOperacao,
                                         bool aLocalidade, int idEstoqueLocalidade) {
    // Subtracting 3 sends -3 to the server; on a stock of 10 that leaves 7, and on a null stock
    // -3. A quantity of 0 leaves the column as it was, so null does not turn into 0.
    const double sinal = aTipoOperacao == TTipoOperacao::opSubtrai ? -1.0 : 1.0;
    const double fisico = sinal * qtdeFisico;
    // Each move is relative and evaluated by the server, so moves of several workstations add up.
    if (aOrigemOperacao == TOrigemOperacao::orEntradaOuSaida)
        executar(
            *m_q.update,
            QStringLiteral(R"(update "CADPROD" set )"
                           R"("ESTOQUE" = case when CAST(:fisico AS numeric) = 0 then "ESTOQUE" )"
                           R"(else COALESCE("ESTOQUE", 0) + CAST(:fisico AS numeric) end, )"
                           R"("ESTOQUE_CONT" = case when CAST(:contabil AS numeric) = 0 then "ESTOQUE_CONT" )"
                           R"(else COALESCE("ESTOQUE_CONT", 0) + CAST(:contabil AS numeric) end )"
                           R"(where "CODPROD" = :codprod)"),
            {{QStringLiteral("fisico"), fisico},
             {QStringLiteral("contabil"), sinal * qtdeContabil},
             {QStringLiteral("codprod"), codProd}});
    // The location holds only the physical quantity; qtdeContabil has no part here. A first move
    // creates the row with that quantity, even a negative one, and later moves add to it. The
    // conflict clause depends on a unique key over product and location.
    if (aLocalidade)
        // One row per product and location: a first move made by two workstations at once meets on the key.
        executar(
            *m_q.update,
            QStringLiteral(
                R"(insert into "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE", )"
                R"("HISTORICO", "QTDE_MINIMA") values (:localidade, :codprod, CAST(:fisico AS numeric), )"
                R"('.', 0) on conflict ("ID_PRODUTO", "ID_ESTOQUE_LOCALIDADE") do update set "QTDE" = )"
                R"(COALESCE("ESTOQUE_PRODUTO"."QTDE", 0) + excluded."QTDE")"),
            {{QStringLiteral("localidade"), idEstoqueLocalidade},
             {QStringLiteral("codprod"), codProd},
             {QStringLiteral("fisico"), fisico}});
}

// Batch form of the stock move and its history. Each quantity carries its own sign, as there is no
// operation type, and the accounting stock is not touched. The quantities travel as text inside
// JSON and become numeric on the server, so 0.1 stays exactly 0.1 instead of passing through a
// double.
void TModeloDAOProduto::AtualizarEstoqueLote(const QList<talvex::registers::MovimentoEstoque>& movimentos,
                                             const QList<talvex::registers::HistoricoEstoque>& historicos,
                                             bool aLocalidade, int idEstoqueLocalidade) {
    QJsonArray movs, hists;
    for (const auto& m : movimentos) {
        // "10", "-0.5" and "2.50" pass; "2,5", "+3", "1e3" and an empty text do not. The whole
        // list is checked before the first statement runs, so one bad quantity means nothing was
        // written.
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,20}(\\.[0-9]{1,20})?$"));
        if (!decimal.match(m.qtdeFisico).hasMatch())
            throw talvex::registers::EValorNaoPermitido(
                QStringLiteral("Quantidade de estoque inválida: \"%1\".").arg(m.qtdeFisico));
        movs.append(QJsonObject{{QStringLiteral("p"), m.codProd}, {QStringLiteral("q"), m.qtdeFisico}});
    }
    for (const auto& h : historicos)
        hists.append(QJsonObject{{QStringLiteral("p"), h.codProd}, {QStringLiteral("h"), h.historico}});
    // Returns only when both lists are empty. A single empty list travels as "[]", which the batch
    // statement takes as no moves or no history.
    if (movs.isEmpty() && hists.isEmpty())
        return;
    const QString textoMovs = QString::fromUtf8(QJsonDocument(movs).toJson(QJsonDocument::Compact));
    // Must run before the main statement, whose history lines read the location's quantity; in the
    // opposite order they would show the stock before the move. Products whose moves add up to 0
    // get no location row.
    if (aLocalidade && !movs.isEmpty())
        executar(
            *m_q.update, QString::fromUtf8(kLoteLocalidadeSql),
            {{QStringLiteral("localidade"), idEstoqueLocalidade}, {QStringLiteral("movimentos"), textoMovs}});
    executar(*m_q.update, loteSql(),
             {{QStringLiteral("localidade"), idEstoqueLocalidade},
              {QStringLiteral("movimentos"), textoMovs},
              {QStringLiteral("historicos"),
               QString::fromUtf8(QJsonDocument(hists).toJson(QJsonDocument::Compact))}});
}

// Builds the line on the work connection, then appends it. With aCommit the append is committed
// separately and survives a rollback by the caller; without it, the line lives or dies with the
// caller's move.
void TModeloDAOProduto::AtualizaHistoricoEstoque(int codProd, const QString& historico, bool aCommit,
                                                 int idEstoqueLocalidade) {
    TDBQuery& q = *m_q.query;
    abrir(q, linhaHistoricoSql(),
          {{QStringLiteral("historico"), historico},
           {QStringLiteral("localidade"), idEstoqueLocalidade},
           {QStringLiteral("codprod"), codProd}});
    if (q.IsEmpty())
        return; // no such product: nothing to append to
    // The line is copied out before the query closes, because the update may run in the same query
    // object.
    const QVariantMap params{{QStringLiteral("linha"), q.Fields(0).AsString()},
                             {QStringLiteral("codprod"), codProd}};
    q.Close();
    if (aCommit)
        OwnTransaction::Run(*m_q.conexao,
                            [&](OwnTransaction& t) { t.ExecSQL(QString::fromUtf8(kHistoricoSql), params); });
    else
        executar(*m_q.update, QString::fromUtf8(kHistoricoSql), params);
}

// Takes the values by position: date, operator, operation type, origin, origin id, location,
// quantity, then the previous location and main quantities. Further entries are ignored.
void TModeloDAOProduto::AtualizarLogProduto(const QStringList& aParams, int codProd, bool aCommit) {
    if (aParams.size() < 9)
        throw talvex::registers::EValorNaoPermitido(
            QStringLiteral("O registro de movimentação do produto pede 9 valores."));
    // The conversions come before any query, so a bad date or number stops the call with nothing
    // read or written.
    QVariantMap params{{QStringLiteral("data"), produtoDataDoOperador(aParams[0])},
                       {QStringLiteral("operador"), aParams[1]},
                       {QStringLiteral("tipo_crud"), produtoInteiroDoOperador(aParams[2])},
                       {QStringLiteral("origem"), aParams[3]},
                       {QStringLiteral("id_origem"), produtoInteiroDoOperador(aParams[4])},
                       {QStringLiteral("localidade"), produtoInteiroDoOperador(aParams[5])},
                       {QStringLiteral("qtde"), produtoNumeroDoOperador(aParams[6])},
                       {QStringLiteral("anterior_localidade"), produtoNumeroDoOperador(aParams[7])},
                       {QStringLiteral("anterior_principal"), produtoNumeroDoOperador(aParams[8])},
                       {QStringLiteral("codprod"), codProd}};
    // Reads the stock as it stands now on the work connection, so the move must already have been
    // made there, though it need not be committed.
    TDBQuery& q = *m_q.query;
    abrir(q, QString::fromUtf8(kAtuaisSql),
          {{QStringLiteral("codprod"), codProd},
           {QStringLiteral("localidade"), params.value(QStringLiteral("localidade"))}});
    // The values are passed on as they come instead of as numbers, so a null main stock is logged
    // as null. The location's quantity is never null, since the query turns a missing one into 0.
    params.insert(QStringLiteral("atual_localidade"), q.FieldByName(QStringLiteral("localidade")).Value());
    params.insert(QStringLiteral("atual_principal"), q.FieldByName(QStringLiteral("principal")).Value());
    q.Close();
    if (aCommit)
        OwnTransaction::Run(*m_q.conexao,
                            [&](OwnTransaction& t) { t.ExecSQL(QString::fromUtf8(kLogSql), params); });
    else
        executar(*m_q.update, QString::fromUtf8(kLogSql), params);
}

// Adds qtde times the unit quantity to the stock of each component of the finished product; a
// negative qtde takes it out. A component on two lines, 2 and 0.5, with qtde -4 changes by 2.5 x
// -4 = -10. The grouping is necessary: UPDATE with FROM applies only one joined row per product,
// so ungrouped lines would not add up.
void TModeloDAOProduto::AtualizaEstoqueComposicao(int codProd, double qtde) {
    executar(
        *m_q.update,
        QStringLiteral(
            R"(update "CADPROD" p set "ESTOQUE" = COALESCE(p."ESTOQUE", 0) + c.total * CAST(:qtde AS numeric) )"
            R"(from (select "CODPROD_SUPR", sum(COALESCE("QTDE_UNIT", 0))::numeric as total )"
            R"(from "CADPROD_COMP" where "CODPROD_ACAB" = :codprod group by "CODPROD_SUPR") c )"
            R"(where p."CODPROD" = c."CODPROD_SUPR")"),
        {{QStringLiteral("codprod"), codProd}, {QStringLiteral("qtde"), qtde}});
}

// Only the exact lower-case "subtrai" subtracts; other text, including an empty one or "Subtrai",
// adds.
TTipoOperacao TModeloDAOProduto::StrToTipoOperacao(const QString& aOperacao) {
    return aOperacao == QLatin1String("subtrai") ? TTipoOperacao::opSubtrai : TTipoOperacao::opSoma;
}

// Saves one composition line, found by its own key and not by product. The change is committed at
// once and remains if the caller later rolls back.
void TModeloDAOProduto::AtualizarQuantidadeValorVendaComposicao(int aCodComposicao, double aQtde,
                                                                double aValorVenda) {
    OwnTransaction::Run(*m_q.conexao, [&](OwnTransaction& t) {
        t.ExecSQL(QStringLiteral(R"(update "CADPROD_COMP" set "QTDE_UNIT" = :qtde, "VALOR_VENDA" = :valor )"
                                 R"(where "CODPROD_COMP" = :codigo)"),
                  {{QStringLiteral("qtde"), aQtde},
                   {QStringLiteral("valor"), aValorVenda},
                   {QStringLiteral("codigo"), aCodComposicao}});
    });
}

// As for the composition line, but a sub-composition line has only its quantity updated here.
void TModeloDAOProduto::AtualizarQuantidadeSubComposicao(int aCodSubComposicao, double aQtde) {
    OwnTransaction::Run(*m_q.conexao, [&](OwnTransaction& t) {
        t.ExecSQL(
            QStringLiteral(
                R"(update "CADPROD_COMP_SUB" set "QTDE_UNIT" = :qtde where "CODPROD_COMP_SUB" = :codigo)"),
            {{QStringLiteral("qtde"), aQtde}, {QStringLiteral("codigo"), aCodSubComposicao}});
    });
}

int TModeloDAOProduto::RecuperarUltimoNumeroItemComposicao(int aCodProd) {
    return maiorNumeroItem(
        QStringLiteral(
            R"(select COALESCE(max("N_ITEM"), 0) from "CADPROD_COMP" where "CODPROD_ACAB" = :codprod)"),
        aCodProd);
}

// Here the numbering runs per component, CODPROD_SUPR, not per finished product.
int TModeloDAOProduto::RecuperarUltimoNumeroItemSubComposicao(int aCodProd) {
    return maiorNumeroItem(
        QStringLiteral(
            R"(select COALESCE(max("N_ITEM"), 0) from "CADPROD_COMP_SUB" where "CODPROD_SUPR" = :codprod)"),
        aCodProd);
}

// Reads field 0 without checking for rows: an aggregate without GROUP BY returns one row even when
// nothing matches. The SQL handed in must keep that form and contain the :codprod marker.
int TModeloDAOProduto::maiorNumeroItem(const QString& sql, int codProd) {
    TDBQuery& q = *m_q.query;
    abrir(q, sql, {{QStringLiteral("codprod"), codProd}});
    const int n = q.Fields(0).AsInteger();
    q.Close();
    return n;
}

// Clears the label rows in a separate transaction, so the deletion takes effect without waiting
// for the caller to commit.
void TModeloDAOProduto::DeletarEtiquetas() {
    // Only this workstation's batch: another one may be printing its own at the same time.
    OwnTransaction::Run(*m_q.conexao, [](OwnTransaction& t) {
        t.ExecSQL(QStringLiteral(R"(delete from "AUX_ETIQUETA" where "ESTACAO" = :estacao)"),
                  {{QStringLiteral("estacao"), talvex::registers::EstacaoEtiquetas()}});
    });
}
