// The quote document: items, prices under the company options, totals.
#include "commerce/quotes/orcamento_dados.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/orcamento_itens_comuns.h"
#include "data/utils.h"
#include "platform/base/dialogs.h"
#include "platform/base/rounding.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"

#include <cmath>

namespace talvex::commerce {

using comum::campo;
using comum::editandoLinha;
using comum::numero;

namespace {
// Null, empty and blanks alone all count as empty, so a padded column is still filled by
// regraFiscal.
bool vazioOrc(const TField& f) {
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}
// Compared whole with REV_CONS, ampersand included: a plain "REVENDA" would not match.
const QString kRevendaOrc = QStringLiteral("&REVENDA");
} // namespace

// What the item rules read of the found product.
struct OrcamentoDados::Produto {
    int Cod = 0;
    QString Unidade, Referencia, NumCFOP, ST;
    // ValorF2a6 holds VALORF2 to VALORF6 shifted by two: list 2 is at index 0 and list 6 at index
    // 4.
    double ValorF = 0, ValorFV = 0, ValorF2a6[5] = {}, AliqICMS = 0, DescQtdeMin = 0, DescPercent = 0,
           QtdeVol = 0;
    bool PorCaixa = false;
};

// The numbering, the checks and the stock moves hang on the events of the item query, so they run
// the same way for a row changed by these methods and for one changed through the grid's data
// source.
void OrcamentoDados::montarItens() {
    TDBQuery& i = *m_itens;
    i.AfterOpen = comum::duasCasas(
        {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("VALOR_PED"), QStringLiteral("VALOR_FINAL_ITEM")});
    for (const char* nome : {"somatotal", "ValorICMS"})
        i.AddCalculatedField(QString::fromLatin1(nome), TFieldType::ftFloat).DisplayFormat =
            QStringLiteral("#,##0.00");
    i.OnCalcFields = [this](TDataSet& d) {
        campo(d, "somatotal")
            .SetAsFloat(SomaTotal(numero(campo(d, "ITEMVEN_QTDE")), numero(campo(d, "ITEMVEN_PRECO"))));
        campo(d, "ValorICMS").SetAsFloat(ValorICMS(d));
    };
    // Before a new item: the next number; a new item has moved nothing yet.
    i.BeforeInsert = [this](TDataSet&) {
        // The number is raised before the insert because OnNewRecord then writes n_item into the
        // new row.
        ++n_item;
        m_qtdeAntes = 0;
    };
    i.OnNewRecord = [this](TDataSet& d) {
        campo(d, "CODVENDA").SetAsInteger(CodVenda());
        campo(d, "N_ITEM").SetAsInteger(n_item);
    };
    // Keeps the stored quantity, because antesDePostar moves just the difference between it and
    // the new one.
    i.BeforeEdit = [this](TDataSet& d) { m_qtdeAntes = numero(campo(d, "ITEMVEN_QTDE")); };
    // Notes the product and the reference as the row enters insert or edit, so that
    // ConferirLinhaDigitada can tell whether the operator changed them.
    const auto lembrar = [this](TDataSet& d) {
        m_auxCodProd = campo(d, "CODPROD").AsInteger();
        m_auxReferencia = campo(d, "REFERENCIA_ITEM").AsString();
    };
    i.AfterInsert = lembrar;
    i.AfterEdit = lembrar;
    // A cancelled new item gives its number back.
    i.BeforeCancel = [this](TDataSet& d) {
        if (d.State() == TDataSetState::dsInsert)
            --n_item;
    };
    i.BeforePost = [this](TDataSet&) { antesDePostar(); };
    i.BeforeDelete = [this](TDataSet& d) {
        m_qtdeAntes = 0;
        // Only a stored quote has moved its items' stock; a quote being created moves it on "Salvar".
        if (!m_incluindo)
            moverConsignado(campo(d, "CODPROD").AsInteger(), numero(campo(d, "ITEMVEN_QTDE")), false, "3");
    };
    i.AfterDelete = [this](TDataSet&) { --n_item; };
}

double OrcamentoDados::SomaTotal(double qtde, double preco) {
    // Both taken with four decimals, as fixed-point currency, so that 2 x 1.0025 is exactly 2.005.
    const __int128 q = std::llround(qtde * 10000), p = std::llround(preco * 10000);
    // Two factors with four decimals give a product with eight, so one cent is 1000000 here. The
    // 128-bit type leaves room for large quantities and prices.
    const __int128 produto = q * p; // ten-thousandths squared
    // Half a cent with the sign of the product, because integer division cuts towards zero: halves
    // thus round away from zero on both sides. For 2 x 1.0025, 20000 * 10025 = 200500000; adding
    // 500000 and dividing by 1000000 gives 201, that is 2.01. With -2 the result is -2.01.
    const __int128 meio = produto < 0 ? -500000 : 500000;
    return static_cast<double>(static_cast<long long>((produto + meio) / 1000000)) / 100;
}

const OrcamentoDados::Destino& OrcamentoDados::destino() {
    const int cli = campo(*m_vendas, "CODCLI").IsNull() ? -1 : campo(*m_vendas, "CODCLI").AsInteger();
    const QString empresa = campo(*m_vendas, "NOME_EMPRESA").AsString();
    // The calculated ICMS column comes here for the rows it computes, so the look-up is repeated
    // just when the customer or the issuing company has changed. A quote without customer is kept
    // under -1.
    if (cli == m_destino.CodCli && empresa == m_destino.Empresa)
        return m_destino;
    m_destino = Destino{cli, empresa, {}, {}, 0};
    // The customer's state through its city; the issuing company's own state, or its city's.
    comum::abrir(
        *m_consulta,
        QStringLiteral(
            R"(select (select ci."UF" from "CADCLI" c join "CADCIDADE" ci on ci."CODCIDADE" = c."CODCIDADE" )"
            R"(where c."CODCLI" = :cli) as uf_cliente, (select c."CODCIDADE" from "CADCLI" c where c."CODCLI" = )"
            R"(:cli) as cidade_cliente, (select COALESCE(NULLIF(trim(e."UF"), ''), ci."UF") from "CADEMP" e left )"
            R"(join "CADCIDADE" ci on ci."CODCIDADE" = e."CODCIDADE" where regexp_replace(e."CPF", '\D', '', )"
            R"('g') = regexp_replace(CAST(:emp AS text), '\D', '', 'g') order by e."CODEMP" limit 1) as uf_emp, )"
            R"((select COALESCE(NULLIF(trim(e."UF"), ''), ci."UF") from "CADEMP" e left join "CADCIDADE" ci on )"
            R"(ci."CODCIDADE" = e."CODCIDADE" order by (e."CODEMP" = :codemp) desc, e."CODEMP" limit 1) as uf_login)"),
        {{QStringLiteral("cli"), cli},
         {QStringLiteral("emp"), empresa},
         {QStringLiteral("codemp"), m_sessao.CodEmpresa}});
    m_destino.UFCliente = campo(*m_consulta, "uf_cliente").AsString().trimmed();
    m_destino.CidadeCliente = campo(*m_consulta, "cidade_cliente").AsInteger();
    m_destino.UFEmitente = campo(*m_consulta, "uf_emp").AsString().trimmed();
    // uf_emp finds the issuing company by the digits of its CNPJ, whatever the punctuation. When
    // that gives no state, the state of the logged-in company stands in; without it, every
    // customer with a known state would look interstate.
    if (m_destino.UFEmitente.isEmpty())
        m_destino.UFEmitente = campo(*m_consulta, "uf_login").AsString().trimmed();
    m_consulta->Close();
    return m_destino;
}

// The options of the company named on the quote, which may differ from the logged-in one. They are
// read anew on each call; a quote without CNPJ uses the options loaded at the start.
talvex::data::OpcoesDaEmpresa OrcamentoDados::opcoesEmitente() {
    const QString cnpj = campo(*m_vendas, "NOME_EMPRESA").AsString();
    return cnpj.trimmed().isEmpty() ? m_opcoes : talvex::data::OpcoesDaEmpresa::LerPorCNPJ(*m_conexao, cnpj);
}

double OrcamentoDados::ValorICMS(const TDataSet& item) {
    const double aliquota = numero(campo(item, "PERCENTICMS"));
    // Decided before destino() is called, so an item without tax costs no look-up.
    if (campo(item, "SIT_TRIB").AsString().trimmed() == QLatin1String("051") || aliquota <= 0)
        return 0;
    const double total = SomaTotal(numero(campo(item, "ITEMVEN_QTDE")), numero(campo(item, "ITEMVEN_PRECO")));
    const Destino& d = destino();
    // Another state than the issuing company's pays the interstate rate of the customer's state.
    if (d.UFCliente != d.UFEmitente)
        return total * TUtils().ObterAliquotaInterestadual(d.CidadeCliente / 100000) / 100;
    // The item's own rate applies inside the state: 18 on a total of 200.00 gives 36.00.
    return aliquota / 100 * total;
}

// Finds one product and copies what the item rules need into p. It uses m_consulta, so a caller
// must not be in the middle of reading that query. On false p is left untouched.
bool OrcamentoDados::acharProduto(const QString& texto, const QString& filtro, Produto& p) {
    QString condicao;
    // Nine digits stay within a 32-bit integer. A text that does not start with a number leaves ok
    // false and is bound as -1, which stands for no code.
    const QString digitos = texto.left(9);
    bool ok = false;
    const qint64 codigo = digitos.trimmed().toLongLong(&ok);
    // Filter names other than these two, "codigo" included, take the branches below, where the
    // fiscal option decides: with it the text is a sale barcode or a reference, without it a
    // product code or a barcode.
    if (filtro == QLatin1String("codigoID"))
        condicao = QStringLiteral(R"("CODPROD" = :codigo)");
    else if (filtro == QLatin1String("descricao"))
        condicao = QStringLiteral(R"("DESCRICAO" = :texto)");
    else if (m_opcoes.Ligada(QStringLiteral("OPCAO_ORCAMENTO_FISCAL")))
        condicao = QStringLiteral(R"("COD_BARRA_VENDA" = :texto or "REFERENCIA" = :texto)");
    else
        condicao = QStringLiteral(R"("CODPROD" = :codigo or "COD_BARRA" = :texto)");
    // A match on the product code wins over one on the barcode: for "123", product 123 comes
    // before a product whose barcode is 123. Other ties go to the lowest code. texto is bound just
    // when the chosen condition names it.
    comum::abrir(
        *m_consulta,
        QStringLiteral(R"(select * from "CADPROD" where %1 order by ("CODPROD" = :codigo) desc, "CODPROD" )"
                       R"(limit 1)")
            .arg(condicao),
        condicao.contains(QLatin1String(":texto"))
            ? QVariantMap{{QStringLiteral("texto"), texto}, {QStringLiteral("codigo"), ok ? codigo : -1}}
            : QVariantMap{{QStringLiteral("codigo"), ok ? codigo : -1}});
    if (m_consulta->IsEmpty()) {
        m_consulta->Close();
        return false;
    }
    const TDBQuery& q = *m_consulta;
    // The values are copied and the query closed because callers go on using p while destino() and
    // the price rules open m_consulta again.
    p.Cod = campo(q, "CODPROD").AsInteger();
    p.Unidade = campo(q, "UNIDADE").AsString().trimmed();
    p.Referencia = campo(q, "REFERENCIA").AsString().trimmed();
    p.NumCFOP = campo(q, "NUMCFOP").AsString().trimmed();
    p.ST = campo(q, "ST").AsString().trimmed();
    p.ValorF = numero(campo(q, "VALORF"));
    p.ValorFV = numero(campo(q, "VALORFV"));
    for (int n = 2; n <= 6; ++n)
        p.ValorF2a6[n - 2] = numero(q.FieldByName(QStringLiteral("VALORF%1").arg(n)));
    p.AliqICMS = numero(campo(q, "ALIQICMS"));
    p.DescQtdeMin = numero(campo(q, "DESC_QTDE_MIN"));
    p.DescPercent = numero(campo(q, "DESC_PERCENT"));
    p.QtdeVol = numero(campo(q, "QTDE_VOL"));
    p.PorCaixa = campo(q, "IMPORTA_VALOR_2_3").AsBoolean();
    m_consulta->Close();
    return true;
}

// The price depends on the unit passed as well as on the customer's state, which is why
// AlternarItemPorCX changes UN before it asks for a price.
double OrcamentoDados::precoPorUF(int codProd, const QString& unidade) {
    return m_produtoDAO->ObterValorPorUF(QString::number(codProd), destino().UFCliente, unidade,
                                         TTipoValor::vVista);
}

// Scanned codes, typed references and the stock import meet here. After the checks and the search,
// the product fills the row in entry, or a new one, by one of three routes: stock import, fiscal
// or common. The import posts its row; the other two leave it open for the operator to finish.
bool OrcamentoDados::AdicionaProduto(const QString& Produto, const QString& filtro, TAddProduto aAddProduto) {
    if (Produto.trimmed().isEmpty() || !m_editando)
        return false;
    // Customer and seller are needed first because the price rules read the customer's state or
    // price list. A row already in entry is cancelled as well.
    if (campo(*m_vendas, "CODCLI").IsNull() || campo(*m_vendas, "CODVEND").IsNull()) {
        CancelarItem();
        ShowMessage(QStringLiteral("Selecione o cliente e vendedor antes de continuar!"));
        return false;
    }
    // Written with the class name because the parameter Produto hides the nested type.
    OrcamentoDados::Produto p;
    if (!acharProduto(Produto, filtro, p)) {
        ShowMessage(QStringLiteral("Produto não encontrado!"));
        if (OnLimparProduto)
            OnLimparProduto();
        return false;
    }
    // A row already in entry is refilled with the new product; IncluirItem runs just when there is
    // none, and its refusal ends the call.
    if (!editandoLinha(*m_itens) && !IncluirItem())
        return false;
    TDBQuery& i = *m_itens;
    if (aAddProduto == TAddProduto::adProdutoEstoque) {
        campo(i, "CODPROD").SetAsInteger(p.Cod);
        campo(i, "ITEMVEN_PRECO")
            .SetAsFloat(m_opcoes.Ligada(QStringLiteral("OPCAO_REVENDA_CONSUMO"))
                            ? precoPorUF(p.Cod, QString())
                            : p.ValorF);
        campo(i, "ITEMVEN_QTDE").SetAsFloat(m_qtdeMinimaFaltante);
        campo(i, "UN").SetAsString(p.Unidade.left(2));
        PostarItem();
        return true;
    }
    if (m_opcoes.Ligada(QStringLiteral("OPCAO_ORCAMENTO_FISCAL"))) {
        regraFiscal(p);
        return true;
    }
    campo(i, "CODPROD").SetAsInteger(p.Cod);
    // A starting price, which the state's price or regraFormaPagto may replace below. The quantity
    // has to be set before regraFormaPagto, which compares it with the minimum for the discount.
    campo(i, "ITEMVEN_PRECO").SetAsFloat(p.ValorF);
    campo(i, "ITEMVEN_QTDE").SetAsFloat(1);
    if (m_opcoes.Ligada(QStringLiteral("OPCAO_REVENDA_CONSUMO")))
        campo(i, "ITEMVEN_PRECO").SetAsFloat(precoPorUF(p.Cod, campo(i, "UN").AsString()));
    else
        regraFormaPagto(p);
    campo(i, "UN").SetAsString(p.Unidade.left(2));
    // A VALOR_PED above zero is also what makes antesDePostar work out the price without tax
    // substitution when the row is posted.
    if (campo(*m_vendas, "REV_CONS").AsString() == kRevendaOrc && campo(*m_vendas, "NF_C_S").AsBoolean())
        campo(i, "VALOR_PED").SetAsFloat(numero(campo(i, "ITEMVEN_PRECO")));
    return true;
}

bool OrcamentoDados::LerCB(const QString& texto) {
    if (!m_editando)
        return false;
    // "78-90 A" is searched as "7890". A text without digits becomes empty, and AdicionaProduto
    // refuses it.
    return AdicionaProduto(talvex::text::onlyDigits(texto), QStringLiteral("codigo"), TAddProduto::adProduto);
}

void OrcamentoDados::regraFiscal(const Produto& p) {
    TDBQuery& i = *m_itens;
    campo(i, "CODPROD").SetAsInteger(p.Cod);
    // The customer's price list: none, 0 or 1 is the cash price.
    comum::abrir(*m_consulta, QStringLiteral(R"(select "SET_VALOR" from "CADCLI" where "CODCLI" = :c)"),
                 {{QStringLiteral("c"), campo(*m_vendas, "CODCLI").AsInteger()}});
    const int lista = m_consulta->IsEmpty() ? 0 : m_consulta->Fields(0).AsInteger();
    m_consulta->Close();
    // List 3 reads index 1, which is VALORF3. The range test also keeps the index inside the
    // array, and other list numbers get the cash price.
    campo(i, "ITEMVEN_PRECO").SetAsFloat(lista >= 2 && lista <= 6 ? p.ValorF2a6[lista - 2] : p.ValorF);
    campo(i, "VALOR_FINAL_ITEM").SetAsFloat(p.ValorFV);
    campo(i, "REFERENCIA_ITEM").SetAsString(p.Referencia.left(10));
    // Filled just when blank, so a code the row already has is kept; the same goes for SIT_TRIB
    // below.
    if (vazioOrc(campo(i, "NUMCFOP")))
        campo(i, "NUMCFOP").SetAsString(p.NumCFOP.left(5));
    if (vazioOrc(campo(i, "SIT_TRIB")))
        campo(i, "SIT_TRIB").SetAsString(p.ST.left(3));
    // A quote without an operation code of its own keeps the product's.
    const QString cfopOrc = campo(*m_vendas, "NUMCFOP").AsString().trimmed();
    // 5.102 and 5.405 on the header count as no code of its own. With 5.910 on the header, a
    // product with 5.102 gets 5.910; with 5.102 on the header, a product with 5.405 keeps it.
    if (!cfopOrc.isEmpty() && cfopOrc != QLatin1String("5.102") && cfopOrc != QLatin1String("5.405"))
        campo(i, "NUMCFOP").SetAsString(cfopOrc);
    // The two options read below are those of the company that issues the quote, while the choice
    // of this fiscal route came from the logged-in company.
    const talvex::data::OpcoesDaEmpresa emitente = opcoesEmitente();
    // Taken after the header's code has been applied and before the interstate change at the end,
    // since the comparisons below are written for codes that start with 5.
    const QString cfop = campo(i, "NUMCFOP").AsString().trimmed();
    if (emitente.Ligada(QStringLiteral("OPCAO_CST_POR_CFOP"))) {
        if (cfop == QLatin1String("5.102"))
            campo(i, "SIT_TRIB").SetAsString(QStringLiteral("000"));
        else if (cfop == QLatin1String("5.405"))
            campo(i, "SIT_TRIB").SetAsString(QStringLiteral("060"));
    }
    // Comes after the option's block and does not depend on that option.
    if (cfop == QLatin1String("5.910"))
        campo(i, "SIT_TRIB").SetAsString(QStringLiteral("400"));
    campo(i, "PERCENTICMS")
        .SetAsFloat(emitente.Ligada(QStringLiteral("OPCAO_ICMS_NO_ORCAMENTO")) ? p.AliqICMS : 0);
    // A customer in another state than the logged-in company's: the interstate operation code.
    const int cidade = destino().CidadeCliente;
    // Dividing a seven-digit city code by 100000 leaves its first two digits, the state: 3550308
    // gives 35 and 3304557 gives 33. Between those two, 5.102 becomes 6.102. If either city is
    // unknown, the code stays as it is.
    if (!cfop.isEmpty() && cidade > 0 && m_cidadeEmpresa > 0 && cidade / 100000 != m_cidadeEmpresa / 100000)
        campo(i, "NUMCFOP").SetAsString(QLatin1Char('6') + cfop.mid(1));
}

void OrcamentoDados::regraFormaPagto(const Produto& p) {
    if (!m_opcoes.Ligada(QStringLiteral("OPCAO_PRECO_POR_FORMA_PAGTO")))
        return;
    // A reference to the row's own field: the row must already be in insert or edit, and the
    // discount at the end works on the price written just above it.
    TField& preco = campo(*m_itens, "ITEMVEN_PRECO");
    const TField& forma = campo(*m_vendas, "CODFORMAPAGTO");
    comum::abrir(*m_consulta,
                 QStringLiteral(R"(select "CODFORMAPAGTO", COALESCE("CONSIDERAR_A_VISTA", false) from )"
                                R"("CADFORMAPAGTO" where "CODFORMAPAGTO" = :f)"),
                 {{QStringLiteral("f"), forma.IsNull() ? -1 : forma.AsInteger()}});
    // No payment form on the header, or one that is not registered, means the cash price.
    if (m_consulta->IsEmpty()) {
        preco.SetAsFloat(RoundTo(p.ValorF, -2));
    } else {
        const int codigo = m_consulta->Fields(0).AsInteger();
        const bool aVista = m_consulta->Fields(1).AsBoolean();
        if (codigo == 1 || aVista)
            preco.SetAsFloat(RoundTo(p.ValorF, -2));
        else if (codigo > 1 && p.ValorFV > 0)
            preco.SetAsFloat(RoundTo(p.ValorFV, -2));
    }
    m_consulta->Close();
    const double qtde = numero(campo(*m_itens, "ITEMVEN_QTDE"));
    // The discount applies from the minimum quantity on: with a minimum of 10 and 5 percent, 12
    // units at 20.00 are priced at 19.00, while 9 units keep 20.00.
    if (p.DescQtdeMin > 0 && qtde >= p.DescQtdeMin && p.DescPercent > 0)
        preco.SetAsFloat(RoundTo((1 - p.DescPercent / 100) * numero(preco), -2));
}

void OrcamentoDados::PesquisarDescricao(const QString& texto) {
    descricao_filtro = texto;
    itens_orcamento::PesquisarProdutos(*m_produtos, texto, m_editando);
}

void OrcamentoDados::ConferirLinhaDigitada() {
    TDBQuery& i = *m_itens;
    if (!m_editando || !editandoLinha(i))
        return;
    if (m_opcoes.Ligada(QStringLiteral("OPCAO_ORCAMENTO_FISCAL"))) {
        const QString referencia = campo(i, "REFERENCIA_ITEM").AsString();
        if (referencia != m_auxReferencia && !referencia.trimmed().isEmpty()) {
            // Remembered before the search, so the same reference is not looked up again on the
            // next check, even if it was not found.
            m_auxReferencia = referencia;
            AdicionaProduto(referencia, QStringLiteral("codigo"), TAddProduto::adProduto);
        }
        return;
    }
    const int codProd = campo(i, "CODPROD").AsInteger();
    if (codProd == m_auxCodProd)
        return;
    OrcamentoDados::Produto p;
    // Taken before the remembered code is overwritten. On a row that had no product, the price is
    // left for antesDePostar, which fills it in when it is null.
    const bool tinha = m_auxCodProd > 0;
    m_auxCodProd = codProd;
    if (acharProduto(QString::number(codProd), QStringLiteral("codigoID"), p) && tinha)
        campo(i, "ITEMVEN_PRECO").SetAsFloat(RoundTo(p.ValorF, -2));
}

bool OrcamentoDados::IncluirItem() {
    if (!m_editando || !m_itens->Active())
        return false;
    // The row in entry is posted first, with its checks and its stock move, before the cursor
    // leaves it for the new row.
    if (editandoLinha(*m_itens))
        PostarItem();
    if (m_opcoes.Ligada(QStringLiteral("OPCAO_REVENDA_CONSUMO")) &&
        campo(*m_vendas, "REV_CONS").AsString() != kRevendaOrc &&
        campo(*m_vendas, "REV_CONS").AsString() != QLatin1String("&CONSUMO")) {
        ApplicationMessageBox(QStringLiteral("Selecione a opção REVENDA ou CONSUMO!"),
                              QStringLiteral("Atenção"), MB_ICONWARNING);
        return false;
    }
    m_itens->Last();
    m_itens->Append();
    return true;
}

bool OrcamentoDados::AlterarItem() {
    return itens_orcamento::AlterarLinha(*m_itens, m_editando);
}

// Runs before an item is written, whichever method posts it. It completes the row and moves the
// consigned stock last, when product and quantity are final.
void OrcamentoDados::antesDePostar() {
    TDBQuery& i = *m_itens;
    const int prod = campo(i, "CODPROD").AsInteger();
    if (campo(i, "CODPROD").IsNull() || prod <= 0) {
        ShowMessage(QStringLiteral("Nenhum item foi selecionado, operação cancelada!"));
        // Raising inside BeforePost keeps the row from being written; the operator has already
        // seen the reason.
        throw EAbort();
    }
    const double aVista = m_produtoDAO->ObterValor(prod, TTipoValor::vVista).toDouble();
    // Just a null price is filled in, so a price typed or set by the rules is kept, zero included.
    // VALOR_VISTA below is refreshed at each post.
    if (campo(i, "ITEMVEN_PRECO").IsNull())
        campo(i, "ITEMVEN_PRECO").SetAsFloat(aVista);
    campo(i, "DESCRICAO").SetAsString(m_produtoDAO->ObterDescricao(QString::number(prod)).left(100));
    campo(i, "STPEDIDO").SetAsString(QStringLiteral("PENDENTE"));
    campo(i, "VALOR_VISTA").SetAsFloat(aVista);
    // Items sold by box go in whole boxes, so 2.7 becomes 3. This comes before the stock move,
    // which then uses the rounded quantity.
    if (campo(i, "CALC_VOL").AsBoolean())
        campo(i, "ITEMVEN_QTDE").SetAsFloat(RoundTo(numero(campo(i, "ITEMVEN_QTDE")), 0));
    // The unit price without tax substitution.
    comum::abrir(
        *m_consulta,
        QStringLiteral(R"(select COALESCE("CALC_IVA", 0), COALESCE("IVA_ST", 0) from "CADPROD" where )"
                       R"("CODPROD" = :c)"),
        {{QStringLiteral("c"), prod}});
    const double calcIva = m_consulta->IsEmpty() ? 0 : m_consulta->Fields(0).AsFloat();
    const double ivaSt = m_consulta->IsEmpty() ? 0 : m_consulta->Fields(1).AsFloat();
    m_consulta->Close();
    // Both rates are percentages, hence the division by 10000: a price of 100 with CALC_IVA 50 and
    // IVA_ST 20 gives 100 * (1 - 0.10) = 90. A VALOR_PED of zero is left alone.
    if (numero(campo(i, "VALOR_PED")) > 0 && calcIva > 0)
        campo(i, "VALOR_PED")
            .SetAsFloat(RoundTo(numero(campo(i, "ITEMVEN_PRECO")) * (1 - calcIva * ivaSt / 10000), -4));
    // Moves the change, not the whole quantity: from 5 to 8 moves 3, from 5 to 3 moves -2, and a
    // new row moves all of it because m_qtdeAntes is 0. For a quote being created Salvar makes the
    // moves.
    if (!m_incluindo)
        moverConsignado(prod, numero(campo(i, "ITEMVEN_QTDE")) - m_qtdeAntes, true, "2");
}

// The totals are summed from the stored items, so they are refreshed after the row is written and
// just when PostarLinha reports success.
void OrcamentoDados::PostarItem() {
    if (itens_orcamento::PostarLinha(*m_conexao, *m_itens))
        AtualizaTotais();
}

void OrcamentoDados::CancelarItem() {
    itens_orcamento::CancelarLinha(*m_itens);
}

void OrcamentoDados::ExcluirItem() {
    if (itens_orcamento::ExcluirLinha(*m_conexao, *m_itens, m_editando))
        AtualizaTotais();
}

void OrcamentoDados::DefinirQuantidade(const QString& texto) {
    if (!editandoLinha(*m_itens))
        return;
    // A text that is no number raises out of this method, whereas DefinirPreco turns it into a
    // zero price.
    campo(*m_itens, "ITEMVEN_QTDE").SetAsFloat(texto.trimmed().isEmpty() ? 1 : comum::digitado(texto));
    OrcamentoDados::Produto p;
    // The new quantity may cross the product's minimum for the discount, so the price is worked
    // out again, but just for a row that was already stored.
    if (m_itens->State() == TDataSetState::dsEdit &&
        acharProduto(campo(*m_itens, "CODPROD").AsString(), QStringLiteral("codigoID"), p))
        regraFormaPagto(p);
}

bool OrcamentoDados::DefinirPreco(const QString& texto) {
    // With no row in entry there is nothing to price, and true lets the operator leave the field.
    if (!editandoLinha(*m_itens))
        return true;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        ShowMessage(QStringLiteral("Informe o Valor Unitário!"));
        return false;
    }
    double v = 0;
    try {
        v = comum::digitado(t);
    } catch (const ERUVeException&) { // a text that is no number is a zero price
    }
    campo(*m_itens, "ITEMVEN_PRECO").SetAsFloat(v);
    PostarItem();
    return true;
}

bool OrcamentoDados::AlternarItemPorCX() {
    TDBQuery& i = *m_itens;
    if (!m_editando || !i.Active() || (i.IsEmpty() && !editandoLinha(i)))
        return false;
    OrcamentoDados::Produto p;
    if (campo(i, "CODPROD").IsNull() ||
        !acharProduto(campo(i, "CODPROD").AsString(), QStringLiteral("codigoID"), p) ||
        p.Cod != campo(i, "CODPROD").AsInteger())
        return false;
    // A row the operator already has in entry stays open after the switch; otherwise this method
    // opens the edit itself and posts it at the end, which also refreshes the totals.
    const bool pendente = editandoLinha(i);
    // Goes to boxes when the item is sold by unit and the product has a volume quantity. In the
    // other cases the item goes back to the product's unit, which for an item already sold by unit
    // sets the unit and price again.
    if (!campo(i, "CALC_VOL").AsBoolean() && p.QtdeVol > 0) {
        // Asked before the row is put into edit, so a refusal leaves it untouched.
        if (!p.PorCaixa &&
            MessageDlg(QStringLiteral("Item não liberado para venda por CX? Continuar mesmo assim"),
                       mtConfirmation, mbYesNo, 0) != mrYes)
            return false;
        if (!pendente)
            i.Edit();
        campo(i, "UN").SetAsString(QStringLiteral("CX"));
        campo(i, "CALC_VOL").SetAsBoolean(true);
        // The quantity is rounded, not converted: 2.7 units become 3 boxes.
        campo(i, "ITEMVEN_QTDE").SetAsFloat(RoundTo(numero(campo(i, "ITEMVEN_QTDE")), 0));
    } else {
        if (!pendente)
            i.Edit();
        campo(i, "UN").SetAsString(p.Unidade.left(2));
        campo(i, "CALC_VOL").SetAsBoolean(false);
    }
    // Has to follow the change of UN, since the price is looked up for that unit.
    campo(i, "ITEMVEN_PRECO").SetAsFloat(precoPorUF(p.Cod, campo(i, "UN").AsString()));
    if (campo(*m_vendas, "REV_CONS").AsString() == kRevendaOrc && campo(*m_vendas, "NF_C_S").AsBoolean())
        campo(i, "VALOR_PED").SetAsFloat(numero(campo(i, "ITEMVEN_PRECO")));
    if (!pendente)
        PostarItem();
    return true;
}

void OrcamentoDados::AlterarFormaPagto(int codFormaPagto) {
    if (!m_editando)
        return;
    // The form is kept on the header even when the operator then declines the new prices.
    campo(*m_vendas, "CODFORMAPAGTO").SetAsInteger(codFormaPagto);
    if (!m_opcoes.Ligada(QStringLiteral("OPCAO_PRECO_POR_FORMA_PAGTO")) || !m_itens->Active())
        return;
    // Posts a row still in entry, so that the loop below covers it too.
    PostarItem();
    if (m_itens->IsEmpty() ||
        MessageDlg(
            QStringLiteral("Atenção: Atualizar valores de acordo com a forma de pagamento selecionada?"),
            mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        OrcamentoDados::Produto p;
        // An item whose product is no longer found keeps its price, and the loop goes on.
        if (!acharProduto(campo(*m_itens, "CODPROD").AsString(), QStringLiteral("codigoID"), p))
            continue;
        m_itens->Edit();
        regraFormaPagto(p);
        // The savepoint confines a failed write to this item; without it, an error in PostgreSQL
        // would leave the whole edit's transaction unusable. Posting directly instead of through
        // PostarItem leaves the totals to be computed once, after the loop.
        m_conexao->RunInSavepoint([&] { m_itens->Post(); });
    }
    AtualizaTotais();
}

void OrcamentoDados::AtualizaTotais() {
    if (!m_editando)
        return;
    // Reads through the edit's own session, so items posted but not yet committed are counted,
    // while a row still being typed is not. Null quantities and prices count as zero, and a quote
    // without items gives 0.
    const QVariant soma = m_conexao->ExecSQLScalar(
        QStringLiteral(
            R"(select COALESCE(sum(COALESCE("ITEMVEN_QTDE", 0) * COALESCE("ITEMVEN_PRECO", 0)), 0) )"
            R"(from "ITEMORC" where "CODVENDA" = :c and "TIPO_VENDA" = 'Venda')"),
        {{QStringLiteral("c"), CodVenda()}});
    TDBQuery& v = *m_vendas;
    const double subtotal = RoundTo(soma.toDouble(), -2);
    campo(v, "SUBTOTAL").SetAsFloat(subtotal);
    // A percentage above zero rules the amount: 10 on a subtotal of 250.00 sets DESCVALOR to 25.00
    // and TOTAL to 225.00. Without one, the amount already in DESCVALOR is kept and subtracted.
    // The results stay in the header's open record until Salvar posts it.
    if (numero(campo(v, "DESCONTO")) > 0)
        campo(v, "DESCVALOR").SetAsFloat(RoundTo(numero(campo(v, "DESCONTO")) / 100 * subtotal, -2));
    campo(v, "TOTAL").SetAsFloat(subtotal - numero(campo(v, "DESCVALOR")));
}

} // namespace talvex::commerce
