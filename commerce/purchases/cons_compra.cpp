/*
 * Builds the SQL for the purchase desk and runs it on two queries, one for purchases and one for
 * items. The builder functions are pure: they turn filters into a text plus a map of bound values,
 * and abrir hands both to a query. Data flows two ways. Pesquisar fills the list and lets its
 * current purchase choose the items, while PesquisarProduto fills the items and lets the current
 * item choose the purchase. The second query of each pair reads the first one's current row, so
 * the order of the two calls matters.
 */
#include "commerce/purchases/cons_compra.h"

#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QStringList>

namespace talvex::commerce {

namespace {

// Qualquer yields an empty string, which the callers test to leave the condition out of the where
// clause.
QString tripla(Tripla e, const QString& marcada, const QString& desmarcada) {
    switch (e) {
    case Tripla::Marcada:
        return marcada;
    case Tripla::Desmarcada:
        return desmarcada;
    case Tripla::Qualquer:
        break;
    }
    return {};
}

// The number kept as text by the NF-e road, compared as the whole number it holds.
const char* const kNFNumero =
    R"((CASE WHEN btrim(c."NF") ~ '^[0-9]{1,18}$' THEN CAST(btrim(c."NF") AS bigint) END))";

// Conditions 2 to 4 of the search, on the purchase "c" and its supplier "f".
QStringList condicoes(const FiltrosConsCompra& f, QVariantMap& p) {
    // Each condition is added together with the values it names, so the text and the map p stay in
    // step for abrir.
    QStringList w;
    const QString fin = tripla(f.FinanceiroEfetivado, QStringLiteral(R"(c."FINANCEIRO_EFETIVADO" = true)"),
                               QStringLiteral(R"(coalesce(c."FINANCEIRO_EFETIVADO", false) = false)"));
    if (!fin.isEmpty())
        w << fin;
    const QString nfe =
        tripla(f.NFeEmitida, QStringLiteral(R"(c."NF" is not null)"), QStringLiteral(R"(c."NF" is null)"));
    if (!nfe.isEmpty())
        w << nfe;
    // Dates only: a bound day runs from its midnight to the next.
    const QString data = f.Ordem == OrdemConsCompra::DataEmissaoNFe ? QStringLiteral(R"(c."DATANF")")
                                                                    : QStringLiteral(R"(c."DATA")");
    if (f.DataInicial.isValid()) {
        w << data + QStringLiteral(" >= :dataInicial");
        p.insert(QStringLiteral("dataInicial"), QDateTime(f.DataInicial, QTime(0, 0)));
    }
    if (f.DataFinal.isValid()) {
        w << data + QStringLiteral(" < :dataFinal");
        // The upper bound is the midnight after the chosen day: with 10 March as DataFinal the
        // test is < 11 March 00:00, and a purchase stamped 10 March 18:40 is kept.
        p.insert(QStringLiteral("dataFinal"), QDateTime(f.DataFinal.addDays(1), QTime(0, 0)));
    }
    const QString nome = f.Nome.trimmed();
    if (!nome.isEmpty()) {
        const QString coluna =
            f.RazaoSocial ? QStringLiteral(R"(f."RAZAOSOC")") : QStringLiteral(R"(f."NOMEFANT")");
        QString grupo = QStringLiteral("upper(%1) like :nome").arg(coluna);
        p.insert(QStringLiteral("nome"), QLatin1Char('%') + nome.toUpper() + QLatin1Char('%'));
        bool inteiro = false;
        const qint64 numero = nome.toLongLong(&inteiro);
        // A positive whole number is also looked up as a document number. Typing 00123 compares
        // N_PED_FORN with the text 00123 but NF with the number 123, so an NF stored as 000123 is
        // found too.
        if (inteiro && numero > 0) {
            grupo +=
                QStringLiteral(R"( or c."N_PED_FORN" = :nPedForn or %1 = :nf)").arg(QLatin1String(kNFNumero));
            p.insert(QStringLiteral("nPedForn"), nome);
            p.insert(QStringLiteral("nf"), numero);
        }
        // The parentheses keep the "or" terms together once onde joins the conditions with "and";
        // without them a number match would bypass the other filters.
        w << QLatin1Char('(') + grupo + QLatin1Char(')');
    }
    return w;
}

// Ordering by a name applies when it is the same name column the search uses; otherwise the text
// is empty and the list has no order by. The second sort key follows the NF-e date when only
// purchases with an NF are asked for.
QString ordem(const FiltrosConsCompra& f) {
    const QString nome =
        f.RazaoSocial ? QStringLiteral(R"(f."RAZAOSOC")") : QStringLiteral(R"(f."NOMEFANT")");
    const QString depois = f.NFeEmitida == Tripla::Marcada ? QStringLiteral(R"(c."DATANF" desc)")
                                                           : QStringLiteral(R"(c."DATA" desc)");
    switch (f.Ordem) {
    case OrdemConsCompra::Nenhuma:
    case OrdemConsCompra::DataEntrada:
        return QStringLiteral(R"( order by c."DATA" desc, )") + nome;
    case OrdemConsCompra::DataEmissaoNFe:
        return QStringLiteral(R"( order by c."DATANF" desc, )") + nome;
    case OrdemConsCompra::RazaoSocial:
        return f.RazaoSocial ? QStringLiteral(R"( order by f."RAZAOSOC", )") + depois : QString();
    case OrdemConsCompra::NomeFantasia:
        return f.RazaoSocial ? QString() : QStringLiteral(R"( order by f."NOMEFANT", )") + depois;
    }
    return {};
}

QString onde(const QStringList& w) {
    return w.isEmpty() ? QString() : QStringLiteral(" where ") + w.join(QStringLiteral(" and "));
}

} // namespace

ComandoConsCompra SqlListaConsCompra(const FiltrosConsCompra& f) {
    ComandoConsCompra r;
    QStringList w;
    // A chosen purchase overrides the other filters and needs no ordering.
    if (f.CodCompra > 0) {
        w << QStringLiteral(R"(c."CODCOMPRA" = :codCompra)");
        r.Params.insert(QStringLiteral("codCompra"), f.CodCompra);
    } else {
        w = condicoes(f, r.Params);
    }
    r.SQL =
        QStringLiteral(R"(select c.*, f.* from "COMPRAS" c join "CADFORN" f on f."CODFORN" = c."CODFORN")") +
        onde(w) + (f.CodCompra > 0 ? QString() : ordem(f));
    return r;
}

// The product join is an inner one, so an item without a CADPROD row is not listed. The total is
// rounded to four places: 3 x 1.23456 = 3.70368 shows as 3.7037.
ComandoConsCompra SqlItensConsCompra(int codCompra) {
    return {QStringLiteral(
                R"(select i."CODCOMPRA", i."CODPROD", p."DESCRICAO", i."ITEMCOM_QTDE", i."ITEMCOM_PRECO", )"
                R"(round(CAST(i."ITEMCOM_QTDE" * i."ITEMCOM_PRECO" AS numeric), 4) as "VALOR_TOTAL" )"
                R"(from "ITEMCOMPRA" i join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                R"(where i."CODCOMPRA" = :codCompra order by p."DESCRICAO")"),
            {{QStringLiteral("codCompra"), codCompra}}};
}

// CodCompra plays no part here, and Ordem only decides which date column the date bounds test.
ComandoConsCompra SqlProdutoConsCompra(const FiltrosConsCompra& f) {
    ComandoConsCompra r;
    QStringList w = condicoes(f, r.Params);
    if (f.Codigo) {
        const QString d = talvex::text::onlyDigits(f.Produto);
        bool ok = false;
        // Eighteen digits fit a qint64, so the conversion fails just when no digit was typed.
        const qint64 cod = d.left(18).toLongLong(&ok);
        if (!ok) {
            w << QStringLiteral("false");
        } else {
            w << QStringLiteral(R"(i."CODPROD" = :codProd)");
            r.Params.insert(QStringLiteral("codProd"), cod);
        }
    } else {
        w << QStringLiteral(R"(upper(p."DESCRICAO") like :produto)");
        r.Params.insert(QStringLiteral("produto"), QLatin1Char('%') + f.Produto.toUpper() + QLatin1Char('%'));
    }
    r.SQL = QStringLiteral(
                R"(select i."CODCOMPRA", i."CODPROD", p."DESCRICAO", i."ITEMCOM_QTDE", i."ITEMCOM_PRECO", )"
                R"(round(CAST(i."ITEMCOM_QTDE" * i."ITEMCOM_PRECO" AS numeric), 4) as "VALOR_TOTAL" )"
                R"(from "ITEMCOMPRA" i join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                R"(join "COMPRAS" c on c."CODCOMPRA" = i."CODCOMPRA" )"
                R"(join "CADFORN" f on f."CODFORN" = c."CODFORN")") +
            onde(w) + QStringLiteral(R"( order by p."DESCRICAO")");
    return r;
}

ConsCompraDados::ConsCompraDados(TDBConnection& conexao) : m_conexao(conexao) {
    // The data sources point at the queries, so the queries are created first; being declared
    // first, they are also destroyed last.
    m_lista = std::make_unique<TDBQuery>(&m_conexao);
    m_itens = std::make_unique<TDBQuery>(&m_conexao);
    // Rows become records as the grid reads them: a keystroke does not wait for every purchase.
    m_lista->PageSize = 200;
    m_itens->PageSize = 200;
    m_fonteLista = std::make_unique<TDataSource>(m_lista.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
}

ConsCompraDados::~ConsCompraDados() = default;

// The parameters are set after the text that names them and before the query opens.
void ConsCompraDados::abrir(TDBQuery& q, const ComandoConsCompra& c) {
    q.Close();
    q.SQL.SetText(c.SQL);
    for (auto it = c.Params.begin(); it != c.Params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

int ConsCompraDados::CodCompraAtual() const {
    return m_lista->Active() && !m_lista->IsEmpty()
               ? m_lista->FieldByName(QStringLiteral("CODCOMPRA")).AsInteger()
               : 0;
}

void ConsCompraDados::Pesquisar() {
    Filtros.Produto.clear();
    abrir(*m_lista, SqlListaConsCompra(Filtros));
    CarregarItens();
}

void ConsCompraDados::CarregarItens() {
    // An empty list gives code 0, so the query is still reopened and the previous purchase's items
    // do not linger.
    abrir(*m_itens, SqlItensConsCompra(CodCompraAtual()));
}

void ConsCompraDados::PesquisarProduto() {
    abrir(*m_itens, SqlProdutoConsCompra(Filtros));
    MostrarCompraDoItem();
}

void ConsCompraDados::MostrarCompraDoItem() {
    // A fresh filter set is used, so the operator's own filters neither limit this lookup nor get
    // changed by it.
    FiltrosConsCompra f;
    f.CodCompra = m_itens->Active() && !m_itens->IsEmpty()
                      ? m_itens->FieldByName(QStringLiteral("CODCOMPRA")).AsInteger()
                      : -1;
    if (f.CodCompra < 0) {
        // No item: no purchase either.
        abrir(*m_lista, {QStringLiteral(R"(select c.*, f.* from "COMPRAS" c join "CADFORN" f on )"
                                        R"(f."CODFORN" = c."CODFORN" where false)"),
                         {}});
        return;
    }
    abrir(*m_lista, SqlListaConsCompra(f));
}

} // namespace talvex::commerce
