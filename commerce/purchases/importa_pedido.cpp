/*
 * Lists the purchase orders still to be received and copies the one under the list's cursor into
 * the purchase being edited. Two queries on the purchase's own connection hold the order list and
 * the items of its current row; both searches reopen the list first and the items after it, so the
 * pair stays in step. Importar reads the order again in full, fills the purchase's header fields,
 * inserts the items by SQL and then has the purchase reload and total them. It neither commits nor
 * rolls back.
 */
#include "commerce/purchases/importa_pedido.h"

#include "commerce/dados_comuns.h"
#include "commerce/purchases/compra_calculos.h"
#include "commerce/purchases/compra_dados.h"

#include "platform/base/dialogs.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::commerce {

using comum::abrir;
using comum::numero;

namespace {

// Orders with something still to come; the items' remaining quantity is what was ordered while nothing
// was received.
const QString kPedidosAReceber =
    QStringLiteral(R"(select p."CODPEDIDO", p."DATA", p."STATUS", f."RAZAOSOC" from "PEDIDO_COMPRA" p )"
                   R"(join "CADFORN" f on f."CODFORN" = p."CODFORN" )"
                   R"(where p."CODPEDIDO" > 0 and p."STATUS" in ('EM ABERTO', 'PARCIAL') )");

} // namespace

// The purchase is kept by reference and its connection is used by both queries, so it must outlive
// this object.
ImportaPedidoDados::ImportaPedidoDados(CompraDados& compra) : m_compra(compra) {
    m_pedidos = std::make_unique<TDBQuery>(&compra.Conexao());
    m_itens = std::make_unique<TDBQuery>(&compra.Conexao());
    m_itens->AfterOpen = comum::duasCasas({QStringLiteral("ITEMPED_PRECO")});
    m_fontePedidos = std::make_unique<TDataSource>(m_pedidos.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
    m_itens->AddCalculatedField(QStringLiteral("somaTotal"), TFieldType::ftFloat).DisplayFormat =
        QStringLiteral("#,##0.00");
    // Line total of the preview, from the quantity ordered: 3 at 2.50 shows 7.50. Importar works
    // from what is left instead, so a partly received order can bring in less than this column
    // shows.
    m_itens->OnCalcFields = [](TDataSet& d) {
        d.FieldByName(QStringLiteral("somaTotal"))
            .SetAsFloat(ArredondaCompra(numero(d.FieldByName(QStringLiteral("ITEMPED_QTDE"))) *
                                        numero(d.FieldByName(QStringLiteral("ITEMPED_PRECO")))));
    };
}

// Defined here because the header only forward-declares the query and data source types, and
// unique_ptr needs them complete to delete them.
ImportaPedidoDados::~ImportaPedidoDados() = default;

void ImportaPedidoDados::Abrir() {
    abrir(*m_pedidos, kPedidosAReceber + QStringLiteral(R"(order by p."DATA", p."CODPEDIDO")"));
    AbrirItens();
}

void ImportaPedidoDados::AbrirItens() {
    // A closed or empty list gives code 0, which the list's own condition excludes. The query
    // still runs with it, so the items of an earlier order do not stay on screen.
    const int cod = m_pedidos->Active() && !m_pedidos->IsEmpty()
                        ? m_pedidos->FieldByName(QStringLiteral("CODPEDIDO")).AsInteger()
                        : 0;
    // The left join keeps an item whose product is no longer registered; its description and unit
    // then come back null.
    abrir(*m_itens,
          QStringLiteral(R"(select i.*, p."DESCRICAO", p."UNIDADE" from "ITEMPEDIDO_COMPRA" i )"
                         R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODPEDIDO" = :c )"
                         R"(order by i."N_ITEM")"),
          {{QStringLiteral("c"), cod}});
}

// The list's SQL ends inside its where clause, so a further condition can simply be appended. The
// text is trimmed and wrapped, " silva " becoming "%silva%", and both sides are uppercased to
// ignore case. An empty text gives "%%", which lists the orders of every supplier with a name.
bool ImportaPedidoDados::PesquisarFornecedor(const QString& texto) {
    abrir(*m_pedidos,
          kPedidosAReceber + QStringLiteral(R"(and upper(f."RAZAOSOC") like upper(:t) )"
                                            R"(order by p."DATA", p."CODPEDIDO")"),
          {{QStringLiteral("t"), QLatin1Char('%') + texto.trimmed() + QLatin1Char('%')}});
    // Reopened before the empty check, so a search that finds nothing clears the items as well.
    AbrirItens();
    if (m_pedidos->IsEmpty()) {
        MessageDlg(QStringLiteral("Pedido não encontrado!"), mtWarning, {mbOK}, 0);
        return false;
    }
    return true;
}

bool ImportaPedidoDados::PesquisarNumero(const QString& texto) {
    // Nine digits at most, since 999999999 still fits an int and a longer number might not.
    // "12.345" searches for 12345.
    const QString d = talvex::text::onlyDigits(texto).left(9);
    abrir(*m_pedidos, kPedidosAReceber + QStringLiteral(R"(and p."CODPEDIDO" = :c order by f."RAZAOSOC")"),
          {{QStringLiteral("c"), d.isEmpty() ? 0 : d.toInt()}});
    AbrirItens();
    // A blank text ends here without a message, while a text without digits, such as "abc", also
    // searched for 0 but goes on to the warning.
    if (texto.trimmed().isEmpty())
        return false;
    if (m_pedidos->IsEmpty()) {
        MessageDlg(QStringLiteral("Pedido não encontrado!"), mtWarning, {mbOK}, 0);
        return false;
    }
    return true;
}

// Returns false without a message when the purchase is not being edited or the list has no row.
// The purchase's header is not touched until the order has passed the duplicate check and been
// read again.
bool ImportaPedidoDados::Importar() {
    if (!m_compra.Editando() || !m_pedidos->Active() || m_pedidos->IsEmpty())
        return false;
    const int pedido = m_pedidos->FieldByName(QStringLiteral("CODPEDIDO")).AsInteger();
    // Called before the loop below moves the cursor of the purchase's item dataset.
    m_compra.PostarItem();
    TDBQuery& itensCompra = m_compra.ZTItemCompra();
    // An earlier import is recognised by CODORCIMP, which the insert further down fills with the
    // order's number. Once no item carries that number, the order can be imported again.
    for (itensCompra.First(); !itensCompra.Eof(); itensCompra.Next())
        if (itensCompra.FieldByName(QStringLiteral("CODORCIMP")).AsInteger() == pedido) {
            MessageDlg(QStringLiteral("Pedido já importado nesta entrada!"), mtWarning, {mbOK}, 0);
            return false;
        }
    TDBConnection& c = m_compra.Conexao();
    // The list holds four columns of the order, so the whole row is read here for the header
    // fields.
    TDBQuery cab(&c);
    cab.SQL.SetText(QStringLiteral(R"(select * from "PEDIDO_COMPRA" where "CODPEDIDO" = :c)"));
    cab.ParamByName(QStringLiteral("c")).SetValue(pedido);
    cab.Open();
    if (cab.IsEmpty())
        return false;
    TDBQuery& compra = m_compra.ZTCompras();
    // With soAcimaDeZero a null, zero or negative code is skipped and the purchase keeps the value
    // it already has; without it the order's value replaces the purchase's, even when null.
    const auto copiar = [&](const char* coluna, bool soAcimaDeZero) {
        const TField& f = cab.FieldByName(QString::fromLatin1(coluna));
        if (soAcimaDeZero && (f.IsNull() || f.AsInteger() <= 0))
            return;
        compra.FieldByName(QString::fromLatin1(coluna)).SetValue(f.Value());
    };
    copiar("CODFORN", false);
    copiar("CODCOMP", false);
    for (const char* coluna : {"CODTRANSP", "CODFORMAPAGTO", "CODDEPTO", "CODCENTROCUSTO", "CODPLANOCONTA"})
        copiar(coluna, true);
    compra.FieldByName(QStringLiteral("PEDIDO_SERVICO"))
        .SetAsBoolean(cab.FieldByName(QStringLiteral("PEDIDO_SERVICO")).AsBoolean());

    // Both are read once, before the first insert, so each item's cost is worked out from the same
    // freight and subtotal, as they stood before this import.
    const double frete = numero(compra.FieldByName(QStringLiteral("VALORFRETE")));
    const double subtotal = numero(compra.FieldByName(QStringLiteral("SUBTOTAL")));
    TDBQuery itens(&c);
    itens.SQL.SetText(QStringLiteral(
        R"(select i.*, p."UNIDADE" from "ITEMPEDIDO_COMPRA" i left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
        R"(where i."CODPEDIDO" = :c order by i."N_ITEM")"));
    itens.ParamByName(QStringLiteral("c")).SetValue(pedido);
    itens.Open();
    for (; !itens.Eof(); itens.Next()) {
        const auto campo = [&](const char* n) -> TField& {
            return itens.FieldByName(QString::fromLatin1(n));
        };
        const double pedida = numero(campo("ITEMPED_QTDE"));
        // What is still to come (an order never received has all of it).
        const double resta = campo("ESTOQUEPARCIAL").IsNull() ? pedida : campo("ESTOQUEPARCIAL").AsFloat();
        // Lines with nothing left are skipped. The tolerance treats a tiny floating point
        // remainder, such as 0.0000000001, as nothing.
        if (resta <= 1e-9)
            continue;
        const double preco = numero(campo("ITEMPED_PRECO"));
        // With 10 ordered, 4 left and a price of 12.50, soma is 50.00; a PERCENTIPI of 10 then
        // gives an ipi of 5.00. Both serve the cost calculation, while the item row stores the
        // percentage.
        const double soma = ArredondaCompra(resta * preco);
        const double ipi = ArredondaCompra(numero(campo("PERCENTIPI")) * soma / 100);
        c.ExecSQL(
            QStringLiteral(
                R"(insert into "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "N_ITEM", "CODORCIMP", "ITEMCOM_QTDE", )"
                R"("ITEMCOM_PRECO", "DESC_ITEM", "UNIDADE", "PERCENTIPI", "CUSTO_MEDIO", "ATUALIZA_CUSTO", )"
                R"("ESTOQUE_BALANCO") values (:compra, :prod, :item, :pedido, :qtde, :preco, :desc, :un, :ipi, )"
                R"(:custo, true, true))"),
            {{QStringLiteral("compra"), m_compra.CodCompra()},
             {QStringLiteral("prod"), campo("CODPROD").AsInteger()},
             {QStringLiteral("item"), campo("N_ITEM").AsInteger()},
             {QStringLiteral("pedido"), pedido},
             {QStringLiteral("qtde"), resta},
             {QStringLiteral("preco"), preco},
             {QStringLiteral("desc"), campo("DESC_ITEM").AsString()},
             {QStringLiteral("un"), campo("UNIDADE").AsString()},
             {QStringLiteral("ipi"), numero(campo("PERCENTIPI"))},
             {QStringLiteral("custo"), CalculaCustoMedio(frete, resta, preco, soma, subtotal, ipi, 0)}});
    }
    // The inserts went past the item dataset, so it has to be reloaded before the totals are
    // updated.
    m_compra.RecarregarItens();
    m_compra.AtualizaTotalizadores();
    m_compra.auxtransp = 1;
    return true;
}

} // namespace talvex::commerce
