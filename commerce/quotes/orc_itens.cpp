// The older quote screen's items, prices, price lists and totals.
#include "commerce/quotes/orc_dados.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/orcamento_itens_comuns.h"
#include "commerce/quotes/orcamento_listas.h"
#include "platform/base/dialogs.h"
#include "platform/base/rounding.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QHash>
#include <cmath>
#include <memory>

namespace talvex::commerce {

using comum::campo;
using comum::editandoLinha;
using comum::numero;

namespace {
// Two decimals with halves away from zero, as the fixed two-decimal text of the price gives them: a price
// typed as 12.345 is 12.35 although its binary value lies just below.
double duasCasasTexto(double v) {
    // The margin is added after scaling, so only a value within 1e-7 of half a cent is moved:
    // 12.345 * 100 comes out just under 1234.5, the margin lifts it over, and std::round gives
    // 1235. It takes the sign of the value because std::round sends halves away from zero, so
    // -12.345 becomes -12.35 in the same way.
    const double margem = v < 0 ? -1e-7 : 1e-7;
    return std::round(v * 100 + margem) / 100;
}
} // namespace

// Puts the rules of an item row into the dataset's own events, so they hold whichever method
// inserts, edits, cancels or posts the row. The handlers share n_item, the last number given out,
// and m_auxCodProd, the product the row had when it was entered. They capture this, so the dataset
// must not fire events after the object is gone.
void OrcDados::montarItens() {
    TDBQuery& i = *m_itens;
    i.UpdateTable = QStringLiteral("ITEMORC");
    i.KeyFields = QStringLiteral("ID_ITEMORC");
    i.AfterOpen = comum::duasCasas({QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("ITEMVEN_QTDE")});
    i.AddCalculatedField(QStringLiteral("somatotal"), TFieldType::ftFloat).DisplayFormat =
        QStringLiteral("#,##0.00");
    i.AddCalculatedField(QStringLiteral("COMPOSICAO"), TFieldType::ftString, 100);
    // The component's description of each composition, read once per composition.
    auto composicoes = std::make_shared<QHash<int, QString>>();
    // This runs for each row being calculated, so the composition text is cached rather than
    // queried each time. The handler owns the cache through the shared pointer: a description
    // changed in the register while the dataset lives is not picked up here.
    i.OnCalcFields = [this, composicoes](TDataSet& d) {
        campo(d, "somatotal")
            .SetAsFloat(SomaTotal(numero(campo(d, "ITEMVEN_QTDE")), numero(campo(d, "ITEMVEN_PRECO"))));
        // AdicionaProduto stores 0 for a product without composition, and a null reads the same
        // way; neither costs a query.
        const int comp = campo(d, "CODPROD_COMP").AsInteger();
        if (comp <= 0) {
            campo(d, "COMPOSICAO").SetAsString(QString());
            return;
        }
        auto it = composicoes->find(comp);
        if (it == composicoes->end()) {
            const QVariant v = m_conexao->ExecSQLScalar(
                QStringLiteral(R"(select p."DESCRICAO" from "CADPROD_COMP" c join "CADPROD" p on )"
                               R"(p."CODPROD" = c."CODPROD_SUPR" where c."CODPROD_COMP" = :c)"),
                {{QStringLiteral("c"), comp}});
            // A composition that is not found is cached too, as an empty text, so it is asked for
            // once and not at every recalculation.
            it = composicoes->insert(comp, v.toString());
        }
        campo(d, "COMPOSICAO").SetAsString(*it);
    };
    // BeforeInsert fires before OnNewRecord, so the counter is already raised when the row takes
    // its number: with n_item at 3, the new row gets N_ITEM 4.
    i.BeforeInsert = [this](TDataSet&) { ++n_item; };
    i.OnNewRecord = [this](TDataSet& d) {
        campo(d, "CODVENDA").SetAsInteger(CodVenda());
        campo(d, "N_ITEM").SetAsInteger(n_item);
        campo(d, "TIPO_VENDA").SetAsString(QStringLiteral("Venda"));
    };
    // A new row has no product yet and leaves 0 here; an edited one leaves its present code.
    // ConferirCodigoDigitado compares against this to tell a changed code from an untouched one.
    const auto lembrar = [this](TDataSet& d) { m_auxCodProd = campo(d, "CODPROD").AsInteger(); };
    i.AfterInsert = lembrar;
    i.AfterEdit = lembrar;
    // A cancelled new item and a deleted one give their numbers back, so numbers can repeat.
    i.BeforeCancel = [this](TDataSet& d) {
        // The state must be tested before the cancel, while it still tells an insert from an edit.
        // Cancelling the edit of a stored item must not lower the counter, since that row keeps
        // its number.
        if (d.State() == TDataSetState::dsInsert)
            --n_item;
    };
    i.AfterDelete = [this](TDataSet&) { --n_item; };
    i.BeforePost = [this](TDataSet& d) {
        const int prod = campo(d, "CODPROD").AsInteger();
        // A row without product is never stored. EAbort is the silent exception, so the post stops
        // without an error message of its own.
        if (prod <= 0)
            throw EAbort();
        // Only a null price is filled in; a price of 0 counts as entered and stays. A product that
        // is missing or has no VALORF gives 0, so the row is not stored with a null price.
        if (campo(d, "ITEMVEN_PRECO").IsNull()) {
            const QVariant v = m_conexao->ExecSQLScalar(
                QStringLiteral(R"(select "VALORF" from "CADPROD" where "CODPROD" = :c)"),
                {{QStringLiteral("c"), prod}});
            campo(d, "ITEMVEN_PRECO").SetAsFloat(v.isNull() ? 0 : v.toDouble());
        }
        campo(d, "STPEDIDO").SetAsString(QStringLiteral("PENDENTE"));
    };
}

// The product is formed in long double and rounded once, so a quantity and a price of two decimals
// each lose nothing: 2.25 x 10.01 stays 22.5225. CalcularTotais rounds each row to four decimals
// as well before summing.
double OrcDados::SomaTotal(double qtde, double preco) {
    // Money in four decimals, as fixed-point currency.
    return RoundTo(static_cast<long double>(qtde) * preco, -4);
}

// Looks the product up before touching the items, so an unknown code leaves the grid as it was.
// The row is filled but not posted: it stays in edit until PostarItem, DefinirPreco or the next
// IncluirItem stores it.
bool OrcDados::AdicionaProduto(const QString& produto, const QString& filtro, int aCodProdComp) {
    if (produto.trimmed().isEmpty() || !m_editando)
        return false;
    QString condicao;
    QVariantMap p;
    if (filtro == QLatin1String("descricao")) {
        condicao = QStringLiteral(R"("DESCRICAO" = :texto)");
        p.insert(QStringLiteral("texto"), produto);
    } else {
        // The first nine characters as a product code, or the whole text as a barcode.
        bool ok = false;
        // Nine digits are at most 999999999, which fits a 32-bit code, while a longer barcode
        // could not. The text "1234" is tried both as code 1234 and as barcode "1234"; if two
        // products match, the order by with limit 1 takes the lower code.
        const qint64 codigo = produto.left(9).trimmed().toLongLong(&ok);
        condicao = QStringLiteral(R"("CODPROD" = :codigo or "COD_BARRA" = :texto)");
        // A text that is not a number searches with -1, leaving the match to the barcode;
        // BeforePost does not accept product codes of 0 or less either.
        p.insert(QStringLiteral("codigo"), ok ? codigo : -1);
        p.insert(QStringLiteral("texto"), produto);
    }
    comum::abrir(
        *m_consulta,
        QStringLiteral(R"(select "CODPROD", "DESCRICAO", "VALORF", "VALORFV" from "CADPROD" where %1 )"
                       R"(order by "CODPROD" limit 1)")
            .arg(condicao),
        p);
    if (m_consulta->IsEmpty()) {
        m_consulta->Close();
        ShowMessage(QStringLiteral("Produto não encontrado!"));
        if (OnLimparProduto)
            OnLimparProduto();
        return false;
    }
    // The values are copied out before the query is closed, because m_consulta is shared with
    // other methods and its fields cannot be read after Close.
    const int codProd = campo(*m_consulta, "CODPROD").AsInteger();
    const QString descricao = campo(*m_consulta, "DESCRICAO").AsString();
    const bool prazo =
        campo(*m_vendas, "VALOR_VISTA_PRAZO").AsString().trimmed() == QLatin1String(kValorPrazo);
    double preco = numero(campo(*m_consulta, prazo ? "VALORFV" : "VALORF"));
    m_consulta->Close();
    // A row already being typed is reused and its product replaced; otherwise a new one is
    // appended. IncluirItem refuses when the item dataset is closed, and then nothing is written.
    if (!editandoLinha(*m_itens) && !IncluirItem())
        return false;
    TDBQuery& i = *m_itens;
    campo(i, "CODPROD").SetAsInteger(codProd);
    campo(i, "CODPROD_COMP").SetAsInteger(aCodProdComp > 0 ? aCodProdComp : 0);
    // Recording the code as already known keeps ConferirCodigoDigitado from taking it for a change
    // made by hand and putting the plain cash price over the one set below.
    m_auxCodProd = codProd;
    preco = RoundTo(preco, -2);
    if (aCodProdComp > 0) {
        const QVariant v = m_conexao->ExecSQLScalar(
            QStringLiteral(R"(select "VALOR_VENDA" from "CADPROD_COMP" where "CODPROD_COMP" = :c)"),
            {{QStringLiteral("c"), aCodProdComp}});
        // The composition's own price wins over both product prices. Without a row or with a null
        // VALOR_VENDA, the price chosen above stays.
        if (v.isValid() && !v.isNull())
            preco = RoundTo(v.toDouble(), -2);
    }
    campo(i, "ITEMVEN_PRECO").SetAsFloat(preco);
    campo(i, "DESC_ITEM").SetAsString(descricao);
    campo(i, "ITEMVEN_QTDE").SetAsFloat(1);
    return true;
}

bool OrcDados::LerCB(const QString& texto) {
    if (!m_editando)
        return false;
    // Separators are dropped, so "12-34" searches for 1234. A text with no digits becomes empty,
    // and AdicionaProduto then returns false without a message.
    return AdicionaProduto(talvex::text::onlyDigits(texto), QStringLiteral("codigo"), 0);
}

void OrcDados::PesquisarDescricao(const QString& texto) {
    descricao_filtro = texto;
    itens_orcamento::PesquisarProdutos(*m_produtos, texto, m_editando);
}

bool OrcDados::IncluirItem() {
    if (!m_editando || !m_itens->Active())
        return false;
    if (editandoLinha(*m_itens))
        PostarItem();
    // Still being in edit here means the post did not go through. Appending now would touch the
    // row the operator has yet to complete, so the insert is refused.
    if (editandoLinha(*m_itens))
        return false;
    m_itens->Last();
    m_itens->Append();
    return true;
}

bool OrcDados::AlterarItem() {
    return itens_orcamento::AlterarLinha(*m_itens, m_editando);
}

void OrcDados::PostarItem() {
    // The totals are summed from the stored rows, so they can only be worked out after the post,
    // and only when PostarLinha reports that there is something to recalculate.
    if (itens_orcamento::PostarLinha(*m_conexao, *m_itens))
        CalcularTotais();
}

void OrcDados::CancelarItem() {
    itens_orcamento::CancelarLinha(*m_itens);
}

void OrcDados::ExcluirItem() {
    if (itens_orcamento::ExcluirLinha(*m_conexao, *m_itens, m_editando))
        CalcularTotais();
}

// Reacts only to a real change of code. A row entered with product 10 and retyped as 25 takes the
// price and description of 25; leaving the field again does nothing, because 25 is by then the
// remembered code.
void OrcDados::ConferirCodigoDigitado() {
    TDBQuery& i = *m_itens;
    if (!m_editando || !editandoLinha(i))
        return;
    const int codProd = campo(i, "CODPROD").AsInteger();
    if (codProd == m_auxCodProd)
        return;
    // The first code typed into an empty row is only remembered. If its price is still null at the
    // post, BeforePost fills it from VALORF.
    const bool tinha = m_auxCodProd > 0;
    m_auxCodProd = codProd;
    if (!tinha)
        return;
    comum::abrir(*m_consulta,
                 QStringLiteral(R"(select "VALORF", "DESCRICAO" from "CADPROD" where "CODPROD" = :c)"),
                 {{QStringLiteral("c"), codProd}});
    // An unknown code leaves the previous price and description in the row.
    if (!m_consulta->IsEmpty()) {
        campo(i, "ITEMVEN_PRECO").SetAsFloat(RoundTo(numero(m_consulta->Fields(0)), -2));
        campo(i, "DESC_ITEM").SetAsString(m_consulta->Fields(1).AsString());
    }
    m_consulta->Close();
}

void OrcDados::DefinirQuantidade(const QString& texto) {
    if (!editandoLinha(*m_itens))
        return;
    campo(*m_itens, "ITEMVEN_QTDE").SetAsFloat(texto.trimmed().isEmpty() ? 1 : comum::digitado(texto));
}

bool OrcDados::DefinirPreco(const QString& texto) {
    // With no row in edit there is nothing to check, and true lets the caller carry on.
    if (!editandoLinha(*m_itens))
        return true;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        ShowMessage(QStringLiteral("Informe o Valor Unitário!"));
        return false;
    }
    campo(*m_itens, "ITEMVEN_PRECO").SetAsFloat(comum::digitado(t));
    PostarItem();
    return true;
}

// Recomputes the header from the items. Rows of 2 x 10.00 and 1 x 5.50 give SUBTOTAL 25.50; with
// DESCONTO 10, DESCVALOR becomes 2.55 and TOTAL 22.95. With DESCONTO 0, a discount entered as an
// amount is kept and just subtracted. Summing in the database leaves the item cursor where it is,
// but a row still being typed is not counted.
void OrcDados::CalcularTotais() {
    if (!m_editando)
        return;
    // The stored items of this edit, pending ones included (the session sees its own rows).
    const QVariant soma = m_conexao->ExecSQLScalar(
        QStringLiteral(
            R"(select COALESCE(sum(round(CAST(COALESCE("ITEMVEN_QTDE", 0) * )"
            R"(COALESCE("ITEMVEN_PRECO", 0) AS numeric), 4)), 0) from "ITEMORC" where "CODVENDA" = :c)"),
        {{QStringLiteral("c"), CodVenda()}});
    const double subtotal = RoundTo(soma.toDouble(), -4);
    const double percentual = numero(campo(*m_vendas, "DESCONTO"));
    // The percent discount follows the items.
    if (percentual > 0)
        campo(*m_vendas, "DESCVALOR")
            .SetAsFloat(RoundTo(static_cast<long double>(subtotal) * percentual / 100, -4));
    campo(*m_vendas, "SUBTOTAL").SetAsFloat(subtotal);
    campo(*m_vendas, "TOTAL").SetAsFloat(RoundTo(subtotal - numero(campo(*m_vendas, "DESCVALOR")), -4));
}

// TOTAL is set to SUBTOTAL rather than raised by the discount, so passing through both boxes, or
// through one of them twice, cannot add the discount back twice.
void OrcDados::EntrarDesconto() {
    if (!m_editando)
        return;
    if (numero(campo(*m_vendas, "DESCONTO")) != 0 || numero(campo(*m_vendas, "DESCVALOR")) != 0)
        campo(*m_vendas, "TOTAL").SetAsFloat(numero(campo(*m_vendas, "SUBTOTAL")));
}

void OrcDados::SairDescontoPercentual() {
    if (!m_editando)
        return;
    const double subtotal = numero(campo(*m_vendas, "SUBTOTAL"));
    const double p = numero(campo(*m_vendas, "DESCONTO"));
    // A percentage of 0 does not touch DESCVALOR, so an amount typed in the other box still comes
    // off TOTAL below.
    if (p > 0)
        campo(*m_vendas, "DESCVALOR").SetAsFloat(RoundTo(static_cast<long double>(subtotal) * p / 100, -4));
    campo(*m_vendas, "TOTAL").SetAsFloat(RoundTo(subtotal - numero(campo(*m_vendas, "DESCVALOR")), -4));
}

void OrcDados::SairDescontoValor() {
    if (!m_editando)
        return;
    const double subtotal = numero(campo(*m_vendas, "SUBTOTAL"));
    const double v = numero(campo(*m_vendas, "DESCVALOR"));
    campo(*m_vendas, "TOTAL").SetAsFloat(RoundTo(subtotal - v, -4));
    // The percentage keeps four decimals so that CalcularTotais can find the amount again: 10 off
    // 30 gives 33.3333, and 30 * 33.3333 / 100 rounds back to 10.0000. A subtotal of 0 is skipped,
    // as it would divide by zero.
    if (v > 0 && subtotal != 0)
        campo(*m_vendas, "DESCONTO").SetAsFloat(RoundTo(static_cast<long double>(v) / subtotal * 100, -4));
}

double OrcDados::percentualLista(const QString& lista) {
    return PercentualListaVenda(*m_conexao, lista);
}

void OrcDados::EscolherLista(const QString& lista) {
    if (!m_editando)
        return;
    const QString aplicada = campo(*m_vendas, "PERCENT_VENDA").AsString().trimmed();
    // PERCENT_VENDA names the list whose surcharge is already in the prices. Choosing the same one
    // again must do nothing, or the surcharge would be applied twice.
    if (aplicada == lista)
        return;
    // The row being typed is posted first, so that it is repriced with the others.
    if (editandoLinha(*m_itens))
        PostarItem();
    // Both percentages are passed, the one already in the prices and the one to put in its place.
    // The savepoint groups the changes to the rows within the edit's own transaction, and the
    // list's name is written only after them.
    m_conexao->RunInSavepoint(
        [&] { AplicarListaVenda(*m_itens, percentualLista(aplicada), percentualLista(lista)); });
    campo(*m_vendas, "PERCENT_VENDA").SetAsString(lista);
    CalcularTotais();
}

void OrcDados::EscolherVistaPrazo(const QString& escolha) {
    if (!m_editando)
        return;
    TField& vistaPrazo = campo(*m_vendas, "VALOR_VISTA_PRAZO");
    const QString antes = vistaPrazo.AsString().trimmed();
    if (antes == escolha)
        return;
    vistaPrazo.SetAsString(escolha);
    // A first choice, with nothing chosen before, does not reprice the items, and without items
    // there is nothing to reprice. The choice itself is already stored by then.
    if (antes.isEmpty() || m_itens->IsEmpty())
        return;
    if (editandoLinha(*m_itens))
        PostarItem();
    // A column name cannot be a bound parameter, so it goes into the SQL text; it is one of these
    // two literals and never the text received.
    const char* coluna = escolha == QLatin1String(kValorPrazo) ? "VALORFV" : "VALORF";
    const QString lista = campo(*m_vendas, "PERCENT_VENDA").AsString().trimmed();
    // Each item is reset to its product's price, which also replaces a price typed by hand. As the
    // fresh prices carry no surcharge, the list is then applied with 0 as the percentage already
    // in them.
    m_conexao->RunInSavepoint([&] {
        for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
            const QVariant v =
                m_conexao->ExecSQLScalar(QStringLiteral(R"(select "%1" from "CADPROD" where "CODPROD" = :c)")
                                             .arg(QLatin1String(coluna)),
                                         {{QStringLiteral("c"), campo(*m_itens, "CODPROD").AsInteger()}});
            m_itens->Edit();
            campo(*m_itens, "ITEMVEN_PRECO").SetAsFloat(duasCasasTexto(v.isNull() ? 0 : v.toDouble()));
            m_itens->Post();
        }
        // The list chosen still raises the new prices, once.
        AplicarListaVenda(*m_itens, 0, percentualLista(lista));
    });
    // The rows are posted directly and not through PostarItem, so the totals are worked out once
    // here instead of after each row.
    CalcularTotais();
}

} // namespace talvex::commerce
