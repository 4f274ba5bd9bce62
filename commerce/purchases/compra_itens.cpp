// The items and totals of the purchase document.
#include "commerce/purchases/compra_calculos.h"
#include "commerce/purchases/compra_dados.h"

#include "commerce/dados_comuns.h"

#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/etiquetas_produto.h"

#include <cmath>

namespace talvex::commerce {

using comum::digitado;
using comum::editandoLinha;
using comum::numero;

namespace {

// Copies the current row's inputs for the calculation functions. The grid's calculated columns,
// the totals and the unit costs all start here, so they work from the same figures.
ValoresItemCompra valoresDe(const TDataSet& i) {
    const auto n = [&](const char* c) { return numero(i.FieldByName(QString::fromLatin1(c))); };
    ValoresItemCompra v;
    v.Qtde = n("ITEMCOM_QTDE");
    v.Preco = n("ITEMCOM_PRECO");
    v.PercentIPI = n("PERCENTIPI");
    v.PercentICMS = n("PERCENTICMS");
    v.PercentRedICMS = n("PERCENTREDICMS");
    v.PercentST = n("PERCENT_ICMS_ST_CONVERSAO");
    return v;
}

} // namespace

// Sets up formats and calculated columns. The AfterOpen handlers act on openings that come later,
// so this has to run before the datasets are opened.
void CompraDados::montarCamposItens() {
    // The item's own amounts, for the grid; the rules read the stored columns.
    for (const char* nome : {"somatotal", "ValorIPI", "ValorICMS"})
        m_itens->AddCalculatedField(QString::fromLatin1(nome), TFieldType::ftFloat).DisplayFormat =
            QStringLiteral("#,##0.00");
    // Money in the grids with two decimals, as the totals show it.
    m_itens->AfterOpen = comum::duasCasas(
        {QStringLiteral("ITEMCOM_PRECO"), QStringLiteral("VALOR_VENDA"), QStringLiteral("CUSTO_MEDIO")});
    m_vcto->AfterOpen =
        [moeda = comum::duasCasas({QStringLiteral("VALOR"), QStringLiteral("VALORPAGO")})](TDataSet& d) {
            // The assignment replaces any handler set earlier, so the money formatting is called
            // from inside this one to keep both.
            moeda(d);
            // Due and payment days without a time.
            for (const char* c : {"VCTO", "DATAPAGTO"})
                if (TField* f = d.FindField(QString::fromLatin1(c)))
                    f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
        };
    // Works on the dataset it is given and captures nothing, so it stays valid whichever row is
    // being calculated.
    m_itens->OnCalcFields = [](TDataSet& d) {
        const CalculoItemCompra c = CalcularItemCompra(valoresDe(d));
        d.FieldByName(QStringLiteral("somatotal")).SetAsFloat(c.SomaTotal);
        d.FieldByName(QStringLiteral("ValorIPI")).SetAsFloat(c.ValorIPI);
        d.FieldByName(QStringLiteral("ValorICMS")).SetAsFloat(c.ValorICMS);
    };
}

// Flips one of the two flags of the current item and returns false when nothing could be flipped.
// A row the user already has open stays open with its other changes. Otherwise the row is opened,
// flipped and posted at once, which also renews totals and costs.
bool CompraDados::AlternarMarca(const QString& coluna) {
    if (!m_editando || !m_itens->Active() ||
        (coluna != QLatin1String("ATUALIZA_CUSTO") && coluna != QLatin1String("ESTOQUE_BALANCO")))
        return false;
    const bool pendente = editandoLinha(*m_itens);
    if (!pendente) {
        if (m_itens->IsEmpty())
            return false;
        m_itens->Edit();
    }
    TField& f = m_itens->FieldByName(coluna);
    f.SetAsBoolean(!f.AsBoolean());
    if (!pendente)
        PostarItem();
    return true;
}

double CompraDados::valorCabecalho(const char* coluna) const {
    return numero(m_compras->FieldByName(QString::fromLatin1(coluna)));
}

// Lists active products whose description contains the text. Outside an edit, or with blank text,
// the list is just left closed, though the filter text is still remembered.
void CompraDados::PesquisarDescricao(const QString& texto) {
    descricao_filtro = texto;
    m_produtos->Close();
    if (!m_editando || texto.trimmed().isEmpty())
        return;
    // Both sides of the comparison go through the same functions, so they must be changed
    // together. A null PROD_INATIVO counts as active.
    m_produtos->SQL.SetText(
        QStringLiteral(R"(select * from "CADPROD" where upper(sem_acentos("DESCRICAO")) like )"
                       R"(upper(sem_acentos(:texto)) and not coalesce("PROD_INATIVO", false) )"
                       R"(order by "DESCRICAO", "CODPROD")"));
    m_produtos->ParamByName(QStringLiteral("texto")).SetAsString(QLatin1Char('%') + texto + QLatin1Char('%'));
    m_produtos->Open();
}

// Reads the current purchase's items again. An item still being typed is discarded, not saved.
void CompraDados::RecarregarItens() {
    CancelarItem();
    m_itens->Close();
    m_itens->ParamByName(QStringLiteral("c")).SetValue(CodCompra());
    m_itens->Open();
}

// Opens a new item row with its number and flags and leaves it unposted, to be completed by
// AdicionaProduto and saved by PostarItem.
bool CompraDados::IncluirItem() {
    if (!m_editando)
        return false;
    // Has to come before the scan for the highest number, which moves the cursor and must also see
    // this row's number.
    if (editandoLinha(*m_itens))
        PostarItem();
    // The purchase's own highest number: a new purchase starts at 1, a deleted middle item leaves no gap to
    // fill, and an item imported from an order keeps the number its order gave it.
    int maior = 0;
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
        maior = std::max(maior, m_itens->FieldByName(QStringLiteral("N_ITEM")).AsInteger());
    // Items 1, 2 and 5 give 6; an empty purchase gives 1.
    n_item = maior + 1;
    m_itens->Append();
    const auto campo = [&](const char* n) -> TField& { return m_itens->FieldByName(QString::fromLatin1(n)); };
    campo("CODCOMPRA").SetAsInteger(CodCompra());
    campo("N_ITEM").SetAsInteger(n_item);
    campo("ATUALIZA_CUSTO").SetAsBoolean(true);
    // Starts set unless the purchase's CFOP is 5.901. The code is compared with its dot.
    campo("ESTOQUE_BALANCO")
        .SetAsBoolean(m_compras->FieldByName(QStringLiteral("NUMCFOP")).AsString().trimmed() !=
                      QLatin1String("5.901"));
    return true;
}

// Finds a product by what was typed or scanned and copies its data into the item row. On success
// the row is left open so that quantity, price and rates can be adjusted. False means no edit,
// blank text or no match.
bool CompraDados::AdicionaProduto(const QString& produto, const QString& filtro) {
    if (!m_editando || produto.trimmed().isEmpty())
        return false;
    const QString d = talvex::text::onlyDigits(produto);
    // Nine digits fit a 32-bit product code; a 13-digit barcode would overflow it. Text with no
    // digits searches for code -1.
    const qint64 cod = d.isEmpty() ? -1 : d.left(9).toLongLong();
    QString sql;
    QVariantMap p{{QStringLiteral("cod"), cod}, {QStringLiteral("texto"), produto.trimmed()}};
    // Three searches: exact code, supplier reference or barcode, and code or barcode. The first
    // row found is used. In the last search the <> test is false for a barcode match, and false
    // sorts first, so a barcode wins over a product whose code happens to equal the typed digits.
    if (filtro == QLatin1String("codigoID"))
        sql = QStringLiteral(R"(select * from "CADPROD" where "CODPROD" = :cod)");
    else if (m_opcoes.Ligada(QStringLiteral("OPCAO_CODIGO_REFERENCIA_FORNECEDOR")))
        sql =
            QStringLiteral(R"(select * from "CADPROD" where "REF_CODFORN" = :texto or "COD_BARRA" = :texto )"
                           R"(order by "CODPROD")");
    else
        sql = QStringLiteral(R"(select * from "CADPROD" where "CODPROD" = :cod or "COD_BARRA" = :texto )"
                             R"(order by coalesce("COD_BARRA", '') <> :texto, "CODPROD")");
    TDBQuery q(m_conexao.get());
    q.SQL.SetText(sql);
    // The first two searches use one parameter each, so a value is bound when its name occurs in
    // the text.
    for (auto it = p.begin(); it != p.end(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key()))
            q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Produto não encontrado!"), mtWarning, {mbOK}, 0);
        return false;
    }
    // An item already open is reused: choosing another product before posting replaces the product
    // instead of adding a row.
    if (!editandoLinha(*m_itens))
        IncluirItem();
    const auto prod = [&](const char* n) -> TField& { return q.FieldByName(QString::fromLatin1(n)); };
    const auto item = [&](const char* n) -> TField& { return m_itens->FieldByName(QString::fromLatin1(n)); };
    item("CODPROD").SetAsInteger(prod("CODPROD").AsInteger());
    item("ITEMCOM_PRECO").SetAsFloat(ArredondaCompra(numero(prod("VALOR"))));
    item("DESC_ITEM").SetAsString(prod("DESCRICAO").AsString().left(500));
    item("UNIDADE").SetAsString(prod("UNIDADE").AsString().left(6));
    item("NCM").SetAsString(prod("NCM").AsString());
    item("REF_CODFORN").SetAsString(prod("REF_CODFORN").AsString());
    item("ITEMCOM_QTDE").SetAsFloat(1);
    // The CFOP comes from the first source that has one: the item itself, then the product, then
    // the purchase header further down. A CFOP already on the item therefore survives a change of
    // product.
    if (item("NUMCFOP").AsString().trimmed().isEmpty() && !prod("NUMCFOP").AsString().trimmed().isEmpty())
        item("NUMCFOP").SetAsString(prod("NUMCFOP").AsString().trimmed().left(5));
    if (item("SIT_TRIB").AsString().trimmed().isEmpty())
        item("SIT_TRIB").SetAsString(prod("ST").AsString().trimmed().left(3));
    item("PERCENTIPI").SetAsFloat(numero(prod("ALIQIPI")));
    item("PERCENTICMS").SetAsFloat(numero(prod("ALIQICMS")));
    if (item("NUMCFOP").AsString().trimmed().isEmpty())
        item("NUMCFOP").SetAsString(m_compras->FieldByName(QStringLiteral("NUMCFOP")).AsString().left(5));
    item("PERCENT_ICMS_ST_CONVERSAO").SetAsFloat(numero(prod("ICMS_ST_CONVERSAO")));
    return true;
}

// Completes a row just before it is posted. Values already present are kept and gaps are filled
// from the product.
void CompraDados::antesDePostarItem() {
    TDBQuery& i = *m_itens;
    const int prod = i.FieldByName(QStringLiteral("CODPROD")).AsInteger();
    TDBQuery q(m_conexao.get());
    q.SQL.SetText(
        QStringLiteral(R"(select "DESCRICAO", "UNIDADE", "VALOR" from "CADPROD" where "CODPROD" = :c)"));
    q.ParamByName(QStringLiteral("c")).SetValue(prod);
    q.Open();
    if (!q.IsEmpty()) {
        if (i.FieldByName(QStringLiteral("DESC_ITEM")).AsString().trimmed().isEmpty())
            i.FieldByName(QStringLiteral("DESC_ITEM")).SetAsString(q.Fields(0).AsString().left(500));
        if (i.FieldByName(QStringLiteral("UNIDADE")).AsString().trimmed().isEmpty())
            i.FieldByName(QStringLiteral("UNIDADE")).SetAsString(q.Fields(1).AsString().left(6));
        // Tests for null, not for zero, so a price of 0 that was stored on purpose is not
        // replaced.
        if (i.FieldByName(QStringLiteral("ITEMCOM_PRECO")).IsNull())
            i.FieldByName(QStringLiteral("ITEMCOM_PRECO")).SetAsFloat(numero(q.Fields(2)));
    }
    if (i.FieldByName(QStringLiteral("ITEMCOM_QTDE")).IsNull())
        i.FieldByName(QStringLiteral("ITEMCOM_QTDE")).SetAsFloat(1);
}

// Saves the open item. A row with no product is dropped quietly, which lets callers post without
// first checking that the user chose one.
void CompraDados::PostarItem() {
    TDBQuery& i = *m_itens;
    if (!editandoLinha(i))
        return;
    if (i.FieldByName(QStringLiteral("CODPROD")).AsInteger() <= 0) {
        i.Cancel();
        return;
    }
    antesDePostarItem();
    // A refused row raises with the item still open and leaves the purchase's edit usable.
    m_conexao->RunInSavepoint([&] { i.Post(); });
    // After the post, because the totals are summed from the rows by moving through them.
    AtualizaTotalizadores();
    auxtransp = 0;
}

void CompraDados::CancelarItem() {
    if (editandoLinha(*m_itens))
        m_itens->Cancel();
}

// A row still being inserted is merely cancelled; it was not posted, so the totals do not include
// it. For a stored row, pending changes are dropped before the delete.
void CompraDados::ExcluirItem() {
    if (!m_editando || !m_itens->Active())
        return;
    if (m_itens->State() == TDataSetState::dsInsert) {
        m_itens->Cancel();
        return;
    }
    if (m_itens->IsEmpty())
        return;
    CancelarItem();
    m_itens->Delete();
    AtualizaTotalizadores();
}

// Blank counts as 1, the same quantity AdicionaProduto starts with. The row stays open.
void CompraDados::DefinirQuantidade(const QString& texto) {
    if (!editandoLinha(*m_itens))
        return;
    m_itens->FieldByName(QStringLiteral("ITEMCOM_QTDE"))
        .SetAsFloat(texto.trimmed().isEmpty() ? 1 : digitado(texto));
}

// False means the price was refused and the user has been told. With no row open there is nothing
// to check, so the answer is true. Blank is taken as zero and refused too.
bool CompraDados::DefinirPreco(const QString& texto) {
    if (!editandoLinha(*m_itens))
        return true;
    const double v = texto.trimmed().isEmpty() ? 0 : digitado(texto);
    if (v == 0) {
        MessageDlg(QStringLiteral("Informe o Valor Unitário!"), mtWarning, {mbOK}, 0);
        return false;
    }
    m_itens->FieldByName(QStringLiteral("ITEMCOM_PRECO")).SetAsFloat(v);
    return true;
}

// Blank keeps the rate copied from the product; zero has to be typed.
void CompraDados::DefinirIPI(const QString& texto) {
    if (editandoLinha(*m_itens) && !texto.trimmed().isEmpty())
        m_itens->FieldByName(QStringLiteral("PERCENTIPI")).SetAsFloat(digitado(texto));
}

// Closes the typing of an item: even with blank text, which keeps the rate, the row is posted.
void CompraDados::DefinirST(const QString& texto) {
    if (!editandoLinha(*m_itens))
        return;
    if (!texto.trimmed().isEmpty())
        m_itens->FieldByName(QStringLiteral("PERCENT_ICMS_ST_CONVERSAO")).SetAsFloat(digitado(texto));
    PostarItem();
}

// Sums the rows into the purchase header and then spreads the result into unit costs. Any text in
// operacao turns the call into a no-op. The cursor is put back where it was, but a pending row
// must be posted beforehand.
void CompraDados::AtualizaTotalizadores(const QString& operacao) {
    if (!m_editando || !operacao.isEmpty())
        return;
    QList<ValoresItemCompra> itens;
    const int atual = m_itens->RecNo();
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
        itens << valoresDe(*m_itens);
    const TotaisCompra t =
        CalcularTotaisCompra(itens, valorCabecalho("DESCVALOR"), valorCabecalho("VALORFRETE"),
                             valorCabecalho("VALORSEGURO"), valorCabecalho("DESPESASACES"));
    const auto campo = [&](const char* n) -> TField& {
        return m_compras->FieldByName(QString::fromLatin1(n));
    };
    campo("SUBTOTAL").SetAsFloat(t.Subtotal);
    campo("IPI").SetAsFloat(t.IPI);
    campo("VALORICMS_SUBST").SetAsFloat(t.ValorST);
    campo("BASEICMS_SUBST").SetAsFloat(t.BaseST);
    campo("VALORICMS").SetAsFloat(t.ValorICMS);
    campo("BASEICMS").SetAsFloat(t.BaseICMS);
    campo("TOTAL").SetAsFloat(t.Total);
    // Zero or less means there was no current row to return to.
    if (atual > 0)
        m_itens->SetRecNo(atual);
    // Must follow the header writes, as it reads SUBTOTAL back from there.
    recalcularCustos();
}

// Works out each item's CUSTO_MEDIO from its own amounts, the freight and the subtotal. The flag
// stops a nested call from starting a second pass over the rows, and it is cleared on failure as
// well; left set, it would disable all later recalculation.
void CompraDados::recalcularCustos() {
    if (m_recalculando)
        return;
    m_recalculando = true;
    const double subtotal = valorCabecalho("SUBTOTAL");
    const double frete = valorCabecalho("VALORFRETE");
    const int atual = m_itens->RecNo();
    try {
        for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
            // An item that does not update the cost is stored with zero.
            double custo = 0;
            if (m_itens->FieldByName(QStringLiteral("ATUALIZA_CUSTO")).AsBoolean()) {
                const ValoresItemCompra v = valoresDe(*m_itens);
                const CalculoItemCompra c = CalcularItemCompra(v);
                custo =
                    CalculaCustoMedio(frete, v.Qtde, v.Preco, c.SomaTotal, subtotal, c.ValorIPI, c.ValorST);
            }
            TField& f = m_itens->FieldByName(QStringLiteral("CUSTO_MEDIO"));
            // Rows whose cost is unchanged are not posted again: 12.340001 against a stored 12.34
            // is left alone. A null is replaced even when the cost is 0.
            if (f.IsNull() || qAbs(f.AsFloat() - custo) > 0.00001) {
                m_itens->Edit();
                f.SetAsFloat(custo);
                // Posted directly, because PostarItem would call AtualizaTotalizadores and come
                // back here.
                m_itens->Post();
            }
        }
    } catch (...) {
        m_recalculando = false;
        throw;
    }
    m_recalculando = false;
    if (atual > 0)
        m_itens->SetRecNo(atual);
}

// Prepares labels for the purchase's items and returns the layout to print, 2 or 1 according to
// the option.
int CompraDados::GerarEtiquetas(const QString& saltos) {
    const int nSaltos = talvex::registers::InteiroDoOperador(saltos, 0);
    QList<talvex::registers::LoteEtiqueta> lote;
    TDBQuery q(m_conexao.get());
    q.SQL.SetText(QStringLiteral(
        R"(select "DESCRICAO", "COD_BARRA", "VALORF", "VALORFV" from "CADPROD" where "CODPROD" = :c)"));
    const int atual = m_itens->RecNo();
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        const int prod = m_itens->FieldByName(QStringLiteral("CODPROD")).AsInteger();
        q.Close();
        q.ParamByName(QStringLiteral("c")).SetValue(prod);
        q.Open();
        // An item whose product is not found gets no label, and the batch goes on.
        if (q.IsEmpty())
            continue;
        talvex::registers::LoteEtiqueta l;
        l.Produto.CodProd = prod;
        l.Produto.Descricao = q.Fields(0).AsString().left(50);
        l.Produto.CodBarra = q.Fields(1).AsString().left(13);
        const double venda = numero(m_itens->FieldByName(QStringLiteral("VALOR_VENDA")));
        // The sale price on the item wins over the product's own, so labels can show the new price
        // before the purchase is saved.
        l.Produto.ValorF = venda > 0 ? venda : numero(q.Fields(2));
        l.Produto.ValorFV = numero(q.Fields(3));
        // One label per whole unit: 0.5 gives none, 2.7 gives two.
        l.Quantidade = int(std::floor(numero(m_itens->FieldByName(QStringLiteral("ITEMCOM_QTDE"))) + 1e-9));
        // The 1e-9 added above keeps a whole quantity whole: 2.9999999999 counts as 3, not 2.
        lote << l;
    }
    if (atual > 0)
        m_itens->SetRecNo(atual);
    // Ends the transaction opened by the reads. During an edit it must not run, since it would
    // throw away the items already posted.
    if (!m_editando)
        m_conexao->Rollback();
    talvex::registers::GerarLoteEtiquetas(m_base, lote, nSaltos);
    return m_opcoes.Ligada(QStringLiteral("OPCAO_ETIQUETA_LAYOUT_2")) ? 2 : 1;
}

// Accepts three header amounts. The discount is not among them because its percentage, value and
// total have to change together, as the two methods below do.
void CompraDados::DefinirValorCabecalho(const QString& coluna, const QString& texto) {
    static const QStringList aceitas{QStringLiteral("VALORFRETE"), QStringLiteral("VALORSEGURO"),
                                     QStringLiteral("DESPESASACES")};
    if (!m_editando || !aceitas.contains(coluna))
        return;
    m_compras->FieldByName(coluna).SetAsFloat(texto.trimmed().isEmpty() ? 0 : digitado(texto));
    // The total and every unit cost follow the new amount, whatever order it was typed in.
    AtualizaTotalizadores();
}

// The base is the total with the present discount added back, so typing again does not discount
// twice: total 90 with discount 10 gives a base of 100, and a new 5 percent is taken from 100, not
// 90.
void CompraDados::DefinirDescontoPercentual(const QString& texto) {
    if (!m_editando)
        return;
    const double semDesconto = valorCabecalho("TOTAL") + valorCabecalho("DESCVALOR");
    const Desconto d = DescontoPercentual(texto.trimmed().isEmpty() ? 0 : digitado(texto), semDesconto);
    m_compras->FieldByName(QStringLiteral("DESCONTO")).SetAsFloat(d.Percentual);
    m_compras->FieldByName(QStringLiteral("DESCVALOR")).SetAsFloat(d.Valor);
    m_compras->FieldByName(QStringLiteral("TOTAL")).SetAsFloat(d.Total);
}

// Same base as the percentage version, starting from an amount. Percentage, value and total are
// written from one result so that they agree.
void CompraDados::DefinirDescontoValor(const QString& texto) {
    if (!m_editando)
        return;
    const double semDesconto = valorCabecalho("TOTAL") + valorCabecalho("DESCVALOR");
    const Desconto d = DescontoValor(texto.trimmed().isEmpty() ? 0 : digitado(texto), semDesconto,
                                     valorCabecalho("SUBTOTAL"));
    m_compras->FieldByName(QStringLiteral("DESCONTO")).SetAsFloat(d.Percentual);
    m_compras->FieldByName(QStringLiteral("DESCVALOR")).SetAsFloat(d.Valor);
    m_compras->FieldByName(QStringLiteral("TOTAL")).SetAsFloat(d.Total);
}

} // namespace talvex::commerce
