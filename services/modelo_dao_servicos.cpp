/*
 * Builds and runs the SQL for service orders: reads them by number or list, sums their item rows,
 * stores the totals and merges several orders into a new one. Results stay in the shared queries
 * of ConsultasServicos, so one call can replace rows another left there. Agrupar ties the pieces
 * together: it parses the list, copies the header and item rows inside a savepoint, then runs
 * Somar and AtualizarTotalizadores, in that order, on the new order. The column lists decide what
 * is copied; the two item classes only load rows, both into servItemVenda.
 */
#include "services/modelo_dao_servicos.h"

#include "data/colunas_cliente.h"
#include "data/tdm.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "services/services_exceptions.h"
#include "services/servicos_comuns.h"

#include <limits>

namespace talvex::services {

namespace {
// Double-quotes each name, since PostgreSQL folds unquoted names to lower case. A prefix goes
// before the opening quote, so CODPROD with prefix i. becomes i."CODPROD".
QString listaColunas(const QStringList& colunas, const QString& prefixo = QString()) {
    QStringList l;
    for (const QString& c : colunas)
        l << prefixo + u'"' + c + u'"';
    return l.join(QStringLiteral(", "));
}
} // namespace

// The result keeps the order of the text and is never empty, which lets Agrupar take first() as
// the header's source without a check.
QList<int> NumerosDeOS(const QString& lista) {
    if (lista.trimmed().isEmpty())
        throw EServicos(QStringLiteral("Informe os números das ordens de serviço."));
    QList<int> r;
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        bool ok = false;
        // Parsed as 64 bits first, so that 3000000000 is seen to exceed 2147483647 and refused
        // instead of being cut by the cast to int. An empty part, as in "12,,15", fails the parse
        // and is refused too; 0 is accepted.
        const qlonglong v = parte.trimmed().toLongLong(&ok);
        if (!ok || v < 0 || v > std::numeric_limits<int>::max())
            throw EServicos(QStringLiteral("Número de O.S. inválido: \"%1\".").arg(parte.trimmed()));
        r << int(v);
    }
    return r;
}

// Writes a PostgreSQL array literal: 12 and 15 give {12,15}. An empty list gives {}, which matches
// no row under any().
QString ArrayDeOS(const QList<int>& numeros) {
    QStringList l;
    for (int n : numeros)
        l << QString::number(n);
    return u'{' + l.join(u',') + u'}';
}

// The expression is pasted in several places, each time in parentheses, so a sum such as a + b - c
// is cast and rounded as a whole. With 2.345, round gives 2.35; the scaled value 234.5 has an
// exact half over the even 234, so 0.01 is taken off, giving 2.34. With 2.355 the 235 is odd and
// 2.36 stays. sign() makes negatives mirror this: -2.345 gives -2.34.
QString ArredondaParSql(const QString& e) {
    // round() of numeric sends halves away from zero; an exact half on an even cent goes back one cent.
    return QStringLiteral(
               "(round((%1)::numeric, 2) - case when abs((%1)::numeric * 100 - trunc((%1)::numeric * "
               "100)) = 0.5 and trunc((%1)::numeric * 100) % 2 = 0 then sign((%1)::numeric) * 0.01 "
               "else 0 end)")
        .arg(e);
}

// Agrupar uses this list both as the insert's columns and to build the select's values, so a
// column added here is copied as it stands unless Agrupar or ColunasVaziasNoAgrupamento treats it
// otherwise. CODSERV is absent because the new order gets its own number, read back by the insert.
const QStringList& ColunasCopiadasServicos() {
    static const QStringList c{"CODCLI",
                               "SALDO",
                               "QTDEKM",
                               "CODVEND",
                               "DATAEMISSAO",
                               "STATUS",
                               "PAGO",
                               "DATAPREVENTREGA",
                               "COMBUSTIVEL",
                               "CHECKLIST",
                               "TOTALVENDA",
                               "TOTALSERV",
                               "DATAFECHA",
                               "CODVEICULO",
                               "OPERADOR",
                               "CODFORMAPAGTO",
                               "AV",
                               "AP",
                               "DESCONTO",
                               "DESCVALOR",
                               "NF",
                               "DATANF",
                               "NUM_CF",
                               "STATUS_NF",
                               "DESC_SERVICOS",
                               "TIPO_OS",
                               "DIAVCTO",
                               "SOLICITANTE",
                               "DATA_SOLICITACAO",
                               "TOTAL_VALOR_HORA",
                               "TOTAL_HORAS",
                               "TOTAL_MINUTOS",
                               "CODDEPTO",
                               "CODEXP",
                               "CODCLI_EXP",
                               "DATA_ENTRADA_EXP",
                               "FINANCEIRO_EFETIVADO",
                               "RUA",
                               "BAIRRO",
                               "COMPLEMENTO",
                               "CODCIDADE",
                               "CEP",
                               "NUMERO",
                               "OBS_OS",
                               "VCTO_DUPLICATA",
                               "HISTORICO",
                               "DATA_OPERADOR",
                               "DATA_EMAIL_NFSE",
                               "LINK_NFSE",
                               "CTR_PREF_NFSE",
                               "DATA_EMISSAO_NFSE",
                               "DATA_CANCELAMENTO_NFSE",
                               "CTR_NFSE",
                               "NFSE",
                               "RETORNO_NFSE",
                               "MOTIVO_CANCELA_NFSE",
                               "LOTE_NFSE",
                               "CODIGO_ATIVIDADE",
                               "N_FATURA",
                               "P_DESC_SERV",
                               "V_DESC_SERV",
                               "SERVICO_MUNICIPIO_TOMADOR_NFSE",
                               "CODCIDADE_TOMADOR",
                               "VALOR_VISTA_PRAZO",
                               "DESC_SERV",
                               "ACRESCIMO",
                               "ACRESCIMO_P",
                               "SERV_REAL",
                               "TROCA_OLEO",
                               "CODMECAN",
                               "TOTAL_CM",
                               "PERCENT_VENDA",
                               "NOME_EMPRESA",
                               "GARANTIA",
                               "CODEQUIP",
                               "DATA_FATURA"};
    return c;
}

// A name here takes effect only if it is also in ColunasCopiadasServicos, since Agrupar looks it
// up while walking that list. The null CTR_NFSE and LOTE_NFSE are what later make
// NFSeDados::carregar draw fresh RPS and batch numbers for the grouped order.
const QStringList& ColunasVaziasNoAgrupamento() {
    static const QStringList c{"DATA_EMAIL_NFSE",        "LINK_NFSE", "CTR_PREF_NFSE", "DATA_EMISSAO_NFSE",
                               "DATA_CANCELAMENTO_NFSE", "CTR_NFSE",  "NFSE",          "RETORNO_NFSE",
                               "MOTIVO_CANCELA_NFSE",    "LOTE_NFSE", "N_FATURA",      "DATA_FATURA"};
    return c;
}

// CODSERV and the row key ID_SERVITEMVENDA are left out: Agrupar writes the new order's number
// itself, and copying the key would repeat one already in the table.
const QStringList& ColunasCopiadasServItemVenda() {
    static const QStringList c{"CODPROD",         "ITEMVEN_PRECO",  "ITEMVEN_QTDE", "COMISSAO",
                               "QTDE_DIA",        "QTDE_DEVOLVIDA", "VLR_LOCACAO",  "DESCRICAO_ITEM_OS",
                               "ESTOQUE_SERVICO", "CODFORN",        "TOTAL_CUSTO",  "LARG_CM",
                               "ALT_CM",          "COMPLEMENTO",    "DESC_ITEM"};
    return c;
}

// As with the product rows, CODSERV and the key ID_SERVITEM must stay out of this list.
const QStringList& ColunasCopiadasServItem() {
    static const QStringList c{"CODITEM",  "TMO",      "ITEMVEN_QTDE", "ITEMVEN_PRECO",
                               "COMISSAO", "QTDE_DIA", "DESC_COMPL",   "CODVEND"};
    return c;
}

} // namespace talvex::services

using talvex::services::ArrayDeOS;
using talvex::services::ArredondaParSql;
using talvex::services::EServicos;
using talvex::services::NumerosDeOS;

TModeloDAOServicos::TModeloDAOServicos(const talvex::services::ConsultasServicos& consultas)
    : m_q(consultas) {}

// Holds the text-taking methods to one order: "12" passes, "12,15" raises, and so does whatever
// NumerosDeOS refuses.
int TModeloDAOServicos::numeroDoTexto(const QString& aID) {
    const QList<int> n = NumerosDeOS(aID);
    if (n.size() != 1)
        throw EServicos(QStringLiteral("Informe um único número de O.S.: \"%1\".").arg(aID));
    return n.first();
}

// An unknown number raises nothing here and leaves an empty result; the caller has to test for it,
// as NFSeDados::lerRegistro does with IsEmpty.
void TModeloDAOServicos::ConsultarPorID(int aID) {
    talvex::services::comum::abrir(*m_q.servicos,
                                   QStringLiteral(R"(select * from "SERVICOS" where "CODSERV" = :c)"),
                                   {{QStringLiteral("c"), aID}});
}

// The left join keeps an order whose customer row is missing, with null customer columns. Rows
// come sorted by CODSERV and not in the order of the text: "15,12" gives 12 and then 15. A number
// that does not exist simply has no row.
void TModeloDAOServicos::ConsultarPorIDs(const QString& aIDs) {
    talvex::services::comum::abrir(
        *m_q.query,
        QStringLiteral(R"(select "SERVICOS".*, %1 from "SERVICOS" left outer join "CADCLI" on )"
                       R"("CADCLI"."CODCLI" = "SERVICOS"."CODCLI" where "SERVICOS"."CODSERV" = )"
                       R"(any(CAST(:ids AS integer[])) order by "SERVICOS"."CODSERV")")
            .arg(talvex::data::ColunasCliente(*m_q.conexao)),
        {{QStringLiteral("ids"), ArrayDeOS(NumerosDeOS(aIDs))}});
}

// Borrows the servicos query, so an order loaded by ConsultarPorID is gone afterwards. The number
// is read before Close, while the row is still there.
int TModeloDAOServicos::GetSequence() {
    talvex::services::comum::abrir(*m_q.servicos, QStringLiteral("select talvex_proximo_codserv() as numero"),
                                   {});
    const int n = m_q.servicos->Fields(0).AsInteger();
    m_q.servicos->Close();
    return n;
}

// Leaves two results open at once, product sums in query and service sums in update, and
// AtualizarTotalizadores reads both. The factor put in for %1 is the number of days, where null or
// 0 counts as 1. Two units at 50 with a discount of 10 add 90 to vTotal; two units rented for 3
// days at 10 add 60 to vTotalLocacao, and one of them returned adds 30 to vTotalDevolvida. The
// outer coalesce turns the null sum of an order without rows into 0. Only rows whose product is in
// CADPROD are counted.
void TModeloDAOServicos::Somar(const QString& aID) {
    const QVariantMap p{{QStringLiteral("c"), numeroDoTexto(aID)}};
    talvex::services::comum::abrir(
        *m_q.query,
        QStringLiteral(
            R"(select coalesce(sum(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" - coalesce(i."DESC_ITEM", 0)), 0) )"
            R"(as "vTotal", coalesce(sum(i."ITEMVEN_QTDE" * %1 * )"
            R"(coalesce(i."VLR_LOCACAO", 0)), 0) as "vTotalLocacao", )"
            R"(coalesce(sum(coalesce(i."QTDE_DEVOLVIDA", 0) * %1 * )"
            R"(coalesce(i."VLR_LOCACAO", 0)), 0) as "vTotalDevolvida", )"
            R"(coalesce(sum(i."ITEMVEN_QTDE" * coalesce(p."VALOR_CUSTO_MEDIO", 0)::numeric), 0) )"
            R"(as "vTotalCustoMedio" from "SERVITEMVENDA" i join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
            R"(where i."CODSERV" = :c)")
            .arg(QStringLiteral(R"((case when coalesce(i."QTDE_DIA", 0) > 0 then i."QTDE_DIA" else 1 end))")),
        p);
    // Service rows have no discount or rental part here, just quantity times price.
    talvex::services::comum::abrir(
        *m_q.update,
        QStringLiteral(R"(select coalesce(sum("ITEMVEN_QTDE" * "ITEMVEN_PRECO"), 0) as "vTotalServ" )"
                       R"(from "SERVITEM" where "CODSERV" = :c)"),
        p);
}

// Must follow Somar for the same order, with query and update still open and unused in between:
// aID only picks the row to update, and nothing ties the sums to it.
void TModeloDAOServicos::AtualizarTotalizadores(const QString& aID) {
    // The sums go back as the exact decimals the server computed.
    const QString venda = m_q.query->FieldByName(QStringLiteral("vTotal")).AsString();
    const QString locacao = m_q.query->FieldByName(QStringLiteral("vTotalLocacao")).AsString();
    const QString devolvida = m_q.query->FieldByName(QStringLiteral("vTotalDevolvida")).AsString();
    const QString serv = m_q.update->FieldByName(QStringLiteral("vTotalServ")).AsString();
    // Rental net of returns is stored with the services, not with the sales: services 100, rental
    // 60 and returns 30 make TOTALSERV 130. Rounding is applied once, to the finished sum, so
    // cents are not lost row by row. An empty text becomes "0" because an empty string cannot be
    // cast to numeric.
    m_q.conexao->ExecSQL(
        QStringLiteral(R"(update "SERVICOS" set "TOTALVENDA" = %1, "TOTALSERV" = %2 where "CODSERV" = :c)")
            .arg(ArredondaParSql(QStringLiteral("CAST(:v AS numeric)")),
                 ArredondaParSql(QStringLiteral("CAST(:s AS numeric) + CAST(:l AS numeric) - "
                                                "CAST(:d AS numeric)"))),
        {{QStringLiteral("v"), venda.isEmpty() ? QStringLiteral("0") : venda},
         {QStringLiteral("s"), serv.isEmpty() ? QStringLiteral("0") : serv},
         {QStringLiteral("l"), locacao.isEmpty() ? QStringLiteral("0") : locacao},
         {QStringLiteral("d"), devolvida.isEmpty() ? QStringLiteral("0") : devolvida},
         {QStringLiteral("c"), numeroDoTexto(aID)}});
}

int TModeloDAOServicos::Agrupar(const QString& aIDs) {
    // Parsed before the savepoint opens, so a malformed list raises before the database is
    // touched.
    const QList<int> ids = NumerosDeOS(aIDs);
    TDBConnection& c = *m_q.conexao;
    int novo = 0;
    c.RunInSavepoint([&] {
        // Every listed order is there, or nothing is made.
        for (int id : ids)
            if (c.ExecSQLScalar(QStringLiteral(R"(select 1 from "SERVICOS" where "CODSERV" = :c)"),
                                {{QStringLiteral("c"), id}})
                    .isNull())
                throw EServicos(QStringLiteral("O.S. %1 não encontrada!").arg(id));
        // One SQL value for each copied column, in the same order, because the insert pairs
        // columns and values by position. A plain column is selected from the source order; the
        // others get a constant or NULL. TOTALVENDA and TOTALSERV come over with the first order's
        // amounts and are replaced by AtualizarTotalizadores below.
        QStringList valores;
        for (const QString& col : talvex::services::ColunasCopiadasServicos()) {
            if (col == QLatin1String("DATAEMISSAO"))
                valores << QStringLiteral("CURRENT_DATE");
            else if (col == QLatin1String("TIPO_OS"))
                valores << QStringLiteral("'EMISSÃO NFSE'");
            else if (col == QLatin1String("FINANCEIRO_EFETIVADO"))
                valores << QStringLiteral("false");
            else if (talvex::services::ColunasVaziasNoAgrupamento().contains(col))
                valores << QStringLiteral("NULL");
            else
                valores << u'"' + col + u'"';
        }
        const QStringList& cols = talvex::services::ColunasCopiadasServicos();
        // Only the first listed order gives the header: for "15,12" customer, address and notes
        // come from 15. The returning clause brings back the number the copies below are attached
        // to.
        novo = c.ExecSQLScalar(
                    QStringLiteral(R"(insert into "SERVICOS" (%1) select %2 from "SERVICOS" )"
                                   R"(where "CODSERV" = :c returning "CODSERV")")
                        .arg(talvex::services::listaColunas(cols), valores.join(QStringLiteral(", "))),
                    {{QStringLiteral("c"), ids.first()}})
                   .toInt();
        // Copies one order's rows of a table under the new number, with :n selected as a constant
        // in the place of CODSERV. Sorting by the old key inserts them in their old sequence, the
        // key ConsultarPorCodServ also sorts by. It captures novo by reference and so must run
        // after the header insert.
        const auto copiar = [&](const char* tabela, const QStringList& colunas, const char* chave, int id) {
            const QString l = talvex::services::listaColunas(colunas);
            c.ExecSQL(QStringLiteral(R"(insert into "%1" ("CODSERV", %2) select :n, %2 from "%1" )"
                                     R"(where "CODSERV" = :c order by "%3")")
                          .arg(QString::fromLatin1(tabela), l, QString::fromLatin1(chave)),
                      {{QStringLiteral("n"), novo}, {QStringLiteral("c"), id}});
        };
        for (int id : ids) {
            copiar("SERVITEMVENDA", talvex::services::ColunasCopiadasServItemVenda(), "ID_SERVITEMVENDA", id);
            copiar("SERVITEM", talvex::services::ColunasCopiadasServItem(), "ID_SERVITEM", id);
            copiar("SERVICOS_VINCULADO", {"CODSERV_VINCULADO", "DATAEMISSAO_VINCULADO", "TIPO_VINCULO"},
                   "ID_SERVICOS_VINCULADO", id);
        }
        // Has to come after all copies, since it sums the new order's rows, and stays inside the
        // savepoint so that a failure in the totals undoes the header and rows as well.
        Somar(QString::number(novo));
        AtualizarTotalizadores(QString::number(novo));
    });
    // Reached only when the whole block succeeded. It commits the connection's transaction, so
    // work the caller already had pending on that connection is committed along with the new
    // order.
    c.Commit();
    // Closes the results Somar left open; after a grouping the caller gets the number alone and
    // must query for the rows.
    m_q.query->Close();
    m_q.update->Close();
    return novo;
}

TModeloDAOServItemVenda::TModeloDAOServItemVenda(const talvex::services::ConsultasServicos& consultas)
    : m_q(consultas) {}

void TModeloDAOServItemVenda::ConsultarPorCodServ(int aID) {
    talvex::services::comum::abrir(
        *m_q.servItemVenda,
        QStringLiteral(R"(select * from "SERVITEMVENDA" where "CODSERV" = :c order by "ID_SERVITEMVENDA")"),
        {{QStringLiteral("c"), aID}});
}

// The id is a product code and not the row's key: this finds that product's rows across all
// orders, possibly many.
void TModeloDAOServItemVenda::ConsultarPorID(int aID) {
    talvex::services::comum::abrir(
        *m_q.servItemVenda,
        QStringLiteral(R"(select * from "SERVITEMVENDA" where "CODPROD" = :c order by "ID_SERVITEMVENDA")"),
        {{QStringLiteral("c"), aID}});
}

TModeloDAOServItem::TModeloDAOServItem(const talvex::services::ConsultasServicos& consultas)
    : m_q(consultas) {}

// Opens in servItemVenda, replacing product rows loaded there through the same ConsultasServicos.
void TModeloDAOServItem::ConsultarPorCodServ(int aID) {
    talvex::services::comum::abrir(
        *m_q.servItemVenda,
        QStringLiteral(R"(select * from "SERVITEM" where "CODSERV" = :c order by "ID_SERVITEM")"),
        {{QStringLiteral("c"), aID}});
}

// Filters on CODITEM, so it returns the rows of one service item over all orders, not a single row
// by its key.
void TModeloDAOServItem::ConsultarPorID(int aID) {
    talvex::services::comum::abrir(
        *m_q.servItemVenda,
        QStringLiteral(R"(select * from "SERVITEM" where "CODITEM" = :c order by "ID_SERVITEM")"),
        {{QStringLiteral("c"), aID}});
}
