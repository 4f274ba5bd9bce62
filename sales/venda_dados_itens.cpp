// Item entry of the sale: finding the product, the item's prices and fiscal codes, numbering, posting and
// deleting items.
#include "sales/venda_dados.h"

#include "data/utils.h"
#include "fiscaltables/dao_ncm.h"
#include "platform/base/convert_error.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "sales/sales_exceptions.h"
#include "sales/venda_numeros.h"

#include <QDateTime>

namespace talvex::sales {

namespace {
// Reduces a typed or stored code to its digits, so "5.102" becomes "5102" and a text without
// digits becomes an empty string, which callers test for.
QString digitosDe(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// Closes the query before its text is replaced, so one query object can serve one read after
// another. The parameters are bound after the text that names them is set. The result stays open,
// and closing it is the caller's part.
void abrirCom(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// True while an item row is being inserted or edited. The methods that write to or cancel the
// current item test this first, because its fields may only be set in those two states.
bool itemAberto(const TDBQuery& itens) {
    return itens.State() == TDataSetState::dsInsert || itens.State() == TDataSetState::dsEdit;
}
} // namespace

// With items 1, 2 and 4 on the sale the result is 5; with no items it is 1. Gaps left by deleted
// items stay open.
int VendaDados::proximoItem() const {
    // The highest number on the sale plus one, so that deleting an item in the middle never repeats one.
    int maior = 0;
    for (int r = 0; r < m_itens->RecordCount(); ++r)
        maior = std::max(maior, m_itens->ValueAt(r, QStringLiteral("N_ITEM")).toInt());
    // A row still being inserted counts through its field value, so the number already given to it
    // is not handed out a second time.
    if (m_itens->State() == TDataSetState::dsInsert)
        maior = std::max(maior, m_itens->FieldByName(QStringLiteral("N_ITEM")).AsInteger());
    return maior + 1;
}

// Opens a row that belongs to the current sale, carries the next number and is marked to count in
// the sale's sum. Outside an edit nothing is appended, so a caller must have checked m_editando
// before it writes item fields.
void VendaDados::prepararNovoItem() {
    if (!m_editando)
        return;
    n_item = proximoItem();
    m_itens->Append();
    m_itens->FieldByName(QStringLiteral("CODVENDA")).SetAsInteger(CodVenda());
    m_itens->FieldByName(QStringLiteral("N_ITEM")).SetAsInteger(n_item);
    m_itens->FieldByName(QStringLiteral("SOMA_VALOR_ITEM")).SetAsBoolean(true);
}

bool VendaDados::IncluirItemPeloSeletor() {
    if (!m_editando || !OnEscolherProduto)
        return false;
    // The open item is posted before the picker is shown. AdicionaProduto fills an open row
    // instead of appending one, so without this the chosen product would overwrite the item in
    // progress.
    PostarItem();
    int comp = 0;
    // The picker returns the product's code and hands back the composition code through the
    // reference. Zero in comp means that the product's own price applies.
    const int prod = OnEscolherProduto(comp);
    if (prod <= 0)
        return false; // closed without a product: no row
    // The "codigoID" filter matches the product code alone, so a picked code such as 123 cannot
    // hit another product through its barcode or supplier reference.
    return AdicionaProduto(QString::number(prod), QStringLiteral("codigoID"), comp);
}

// Leaves ZQNCM open with the values for this NCM and state, or closed when there are none, so
// callers test Active and IsEmpty before reading it and close it afterwards. It also reuses
// m_consulta, so a caller must have finished with its own result there before calling.
void VendaDados::lerNCM(const QString& ncm) {
    // The state of the rates: the customer's for a Brazilian customer, the company's otherwise.
    const int codCli = m_vendas->FieldByName(QStringLiteral("CODCLI")).AsInteger();
    abrirCom(*m_consulta,
             QStringLiteral(R"(select c."PAISES_BACEN", cid."UF" from "CADCLI" c left join "CADCIDADE" cid )"
                            R"(on cid."CODCIDADE" = c."CODCIDADE" where c."CODCLI" = :c)"),
             {{QStringLiteral("c"), codCli}});
    QString uf = Config.UF;
    // The joins are left joins, so a customer without a city still gives a row, with a null state.
    // That blank state falls back to the company's, as does a customer not found.
    if (!m_consulta->IsEmpty() && m_consulta->Fields(0).AsInteger() == 1058 &&
        !m_consulta->Fields(1).AsString().trimmed().isEmpty())
        uf = m_consulta->Fields(1).AsString().trimmed();
    m_consulta->Close();
    // Closed ahead of the early return below, so an empty NCM or an unknown state cannot leave the
    // values of the previous NCM readable.
    m_fonte.ZQNCM->Close();
    if (ncm.trimmed().isEmpty() || uf.isEmpty())
        return;
    try {
        TModeloDAONCM(*m_fonte.ZQNCM)
            .ObterValoresPorUF(ncm.trimmed(), uf, m_itens->FieldByName(QStringLiteral("SIT_TRIB")).AsString(),
                               m_vendas->FieldByName(QStringLiteral("NOME_EMPRESA")).AsString());
    } catch (const ERUVeException&) {
        m_fonte.ZQNCM->Close(); // a state the NCM table has no columns for: no NCM values
    }
}

namespace {
// The item keeps the NCM's 8 digits; a product registered before the register held it to that (an older
// installation's "8471.30.12") is named, for the operator to correct it there, instead of failing the save.
QString recusaNcmDoItem(const QString& ncm, const QString& produto) {
    // "8471.30.12" has 10 characters and is refused, "84713012" has 8 and passes. An empty NCM
    // passes too, and an empty return value means that there is no objection.
    if (ncm.trimmed().size() <= 8)
        return {};
    return QStringLiteral("O NCM \"%1\" do produto %2 tem mais de 8 dígitos. Corrija-o no cadastro de "
                          "produtos (8 dígitos, sem pontos) e inclua o item de novo.")
        .arg(ncm.trimmed(), produto.trimmed());
}
// A number typed in the item's boxes, refused as a whole naming the box ("12a0,00" is no 120,00).
Decimal numeroDoCampo(const QString& texto, const char* rotulo) {
    // The conversion error is replaced by one that names the box. It is raised before the caller
    // sets the field, so the item keeps its former value.
    try {
        return NumeroDigitado(texto);
    } catch (const EConvertError&) {
        throw EConvertError(
            QStringLiteral("O campo %1 aceita apenas números.").arg(QString::fromUtf8(rotulo)));
    }
}
} // namespace

// Every refusal, from the missing customer to the stock question, comes before a row is opened, so
// a false result never leaves a blank item behind. On success the item is filled but still open:
// PostarItem stores it or CancelarItem drops it.
bool VendaDados::AdicionaProduto(const QString& Produto, const QString& filtro, int aCodProdComp) {
    if (!m_editando)
        return false;
    TDBQuery& v = *m_vendas;
    // The customer has to be known first, because the customer's state decides which NCM rates are
    // read and which CFOP the item gets.
    if (v.FieldByName(QStringLiteral("CODCLI")).IsNull()) {
        ApplicationMessageBox(QStringLiteral("Selecione o cliente antes de adicionar os itens!"),
                              QStringLiteral("Saídas"), MB_OK | MB_ICONWARNING);
        return false;
    }
    const QString produto = Produto.trimmed();
    if (produto.isEmpty())
        return false;

    if (!localizarProduto(produto, filtro))
        return false;
    TDBQuery& prod = *m_produtos;
    const auto pf = [&](const char* nome) -> TField& { return prod.FieldByName(QString::fromLatin1(nome)); };
    if (const QString ncm = recusaNcmDoItem(pf("NCM").AsString(), pf("DESCRICAO").AsString());
        !ncm.isEmpty()) {
        MessageDlg(ncm, mtWarning, {mbOK}, 0);
        return false;
    }
    // Asked only when the company wants the warning, the product controls its stock and that stock
    // is zero or below.
    if (Config.AvisoEstoque && pf("CONTROLA_ESTOQUE").AsBoolean() &&
        !Decimal::fromVariant(pf("ESTOQUE").Value()).positivo()) {
        const QString estoque = Decimal::fromVariant(pf("ESTOQUE").Value()).toString();
        // The question is whether to cancel, so "Yes" drops the product and any other answer adds
        // it in spite of the stock.
        if (MessageDlg(QStringLiteral("Estoque = ") + estoque + QStringLiteral(". CANCELAR INCLUSÃO?"),
                       mtConfirmation, mbYesNo, 0) == mrYes) {
            if (OnFoco)
                OnFoco(QStringLiteral("descricao-ou-codigo"));
            return false;
        }
    }

    // An item already open is filled again and keeps its number; only otherwise is a new row
    // appended.
    if (!itemAberto(*m_itens))
        prepararNovoItem();
    TDBQuery& it = *m_itens;
    const auto campo = [&](const char* nome) -> TField& { return it.FieldByName(QString::fromLatin1(nome)); };
    campo("CODPROD").SetAsInteger(pf("CODPROD").AsInteger());
    campo("CODPROD_COMP").SetAsInteger(aCodProdComp);
    campo("DESC_ITEM").SetAsString(pf("DESCRICAO").AsString());
    campo("UNIDADE").SetAsString(pf("UNIDADE").AsString());

    // The product's price on the sale's basis (negated for an incoming return).
    const bool prazo = v.FieldByName(QStringLiteral("VALOR_VISTA_PRAZO")).AsString().trimmed() ==
                       QLatin1String("Valor Prazo");
    Decimal preco = PrecoPorBase(
        Decimal::fromVariant(pf("VALORF").Value()), Decimal::fromVariant(pf("VALORFV").Value()),
        prazo ? BasePreco::ValorPrazo : BasePreco::ValorVista, DevolucaoEntrada(v), std::nullopt);
    campo("ITEMVEN_QTDE").SetAsString(QStringLiteral("1"));
    // A composition has a price of its own, which replaces the product's price and is rounded to 2
    // places. If the composition code finds no row, the product's price stays.
    if (aCodProdComp > 0) {
        abrirCom(*m_consulta,
                 QStringLiteral(
                     R"(select p."DESCRICAO", pc.* from public."CADPROD_COMP" pc left join "CADPROD" p )"
                     R"(on p."CODPROD" = pc."CODPROD_SUPR" where "CODPROD_COMP" = :CODPROD_COMP )"
                     R"(order by "CODPROD_COMP")"),
                 {{QStringLiteral("CODPROD_COMP"), aCodProdComp}});
        if (!m_consulta->IsEmpty())
            preco = Decimal::fromVariant(m_consulta->FieldByName(QStringLiteral("VALOR_VENDA")).Value())
                        .arredondado(2);
        m_consulta->Close();
    }
    // Prices are stored with 5 decimal places here, in DefinirPreco and in antesDePostarItem. The
    // last of these also settles the sign from TIPO_VENDA, whatever sign is stored here.
    campo("ITEMVEN_PRECO").SetAsString(ComCasas(preco, 5));

    // The CFOP, tax situation and NCM of the product are defaults that go only into blank fields.
    // The NCM table may still replace the first two further down.
    if (campo("NUMCFOP").AsString().trimmed().isEmpty())
        campo("NUMCFOP").SetAsString(pf("NUMCFOP").AsString().trimmed());
    if (campo("SIT_TRIB").AsString().trimmed().isEmpty())
        campo("SIT_TRIB").SetAsString(pf("ST").AsString().trimmed());
    if (campo("NCM_ITEM").AsString().trimmed().isEmpty())
        campo("NCM_ITEM").SetAsString(pf("NCM").AsString().trimmed());

    // The customer's city and state.
    const int codCli = v.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    abrirCom(*m_consulta,
             QStringLiteral(R"(select c."CODCIDADE", cid."UF" from "CADCLI" c left join "CADCIDADE" cid )"
                            R"(on cid."CODCIDADE" = c."CODCIDADE" where c."CODCLI" = :c)"),
             {{QStringLiteral("c"), codCli}});
    QString ufCliente;
    if (!m_consulta->IsEmpty()) {
        // The header takes the customer's city because AliquotaInterEstadual finds the state
        // through it. A customer without a city leaves the header's value alone.
        if (!m_consulta->Fields(0).IsNull())
            v.FieldByName(QStringLiteral("CODCIDADE")).SetValue(m_consulta->Fields(0).Value());
        ufCliente = m_consulta->Fields(1).AsString().trimmed();
    }
    // The state has been copied out by now, and lerNCM needs this same query for its own read.
    m_consulta->Close();
    // An unknown customer state does not count as the same state. The CFOP then gets neither the
    // fixed codes below nor a new first digit.
    const bool mesmoEstado = !ufCliente.isEmpty() && ufCliente == Config.UF;

    lerNCM(campo("NCM_ITEM").AsString());
    TDBQuery& ncm = *m_fonte.ZQNCM;
    const bool temNcm = ncm.Active() && !ncm.IsEmpty();
    // A CST in the NCM table is what switches its values on. Without one, the product's tax
    // situation and CFOP stay, and the IPI and ICMS percentages are not touched.
    if (temNcm && !ncm.FieldByName(QStringLiteral("CST")).AsString().trimmed().isEmpty()) {
        campo("SIT_TRIB").SetAsString(ncm.FieldByName(QStringLiteral("CST")).AsString().trimmed());
        // Within the state, situation 102 gives CFOP 5.102 and 500 gives 5.405. For a customer in
        // another state the product's CFOP stays, and its first digit is changed further down.
        if (campo("SIT_TRIB").AsString() == QLatin1String("102") && mesmoEstado)
            campo("NUMCFOP").SetAsString(QStringLiteral("5.102"));
        if (campo("SIT_TRIB").AsString() == QLatin1String("500") && mesmoEstado)
            campo("NUMCFOP").SetAsString(QStringLiteral("5.405"));
        campo("CST_IPI").SetAsString(ncm.FieldByName(QStringLiteral("CST_IPI")).AsString());
        campo("PERCENTIPI").SetValue(ncm.FieldByName(QStringLiteral("ALIQIPI")).Value());
        campo("PERCENTICMS").SetValue(ncm.FieldByName(QStringLiteral("icms")).Value());
        campo("PERCENTREDICMS").SetValue(ncm.FieldByName(QStringLiteral("icmsRed")).Value());
    }

    // Has to run after SIT_TRIB is settled and while ZQNCM is still open, because it decides by
    // the first and may take its codes from the second.
    aplicarPisCofinsDoItem();

    const QString numcfop = campo("NUMCFOP").AsString();
    // For an outgoing sale the first digit of the CFOP follows the destination: 5 inside the
    // company's state, 6 outside, so "5.102" becomes "6.102" for a customer elsewhere. If either
    // state is unknown the code stays as it is.
    if (v.FieldByName(QStringLiteral("ENTRADA_SAIDA")).AsString().trimmed() == QStringLiteral("Saída") &&
        !numcfop.trimmed().isEmpty() && !ufCliente.isEmpty() && !Config.UF.isEmpty())
        campo("NUMCFOP").SetAsString(TUtils().SubstituirPosicao(numcfop, mesmoEstado ? u'5' : u'6', 1));
    if (OnFoco)
        OnFoco(QStringLiteral("qtde"));
    // ZQNCM is a shared query, so it is closed as soon as the item has taken its values.
    ncm.Close();
    return true;
}

// The product typed or read, by code, barcode, supplier reference or description, opened in the product
// query; false, with the operator told, when there is none.
bool VendaDados::localizarProduto(const QString& produto, const QString& filtro) {
    // Every typed or read value is a bound parameter.
    const QString digitos = digitosDe(produto).left(9);
    QString sql = QStringLiteral(R"(select * from "CADPROD" where )");
    QVariantMap p;
    // "codigo" filters other than "codigoID" take what was typed or scanned, which may be a code,
    // a barcode or a supplier reference. Any filter that does not start with "codigo" ends in the
    // search by description.
    if (filtro.startsWith(QLatin1String("codigo")) && !filtro.endsWith(QLatin1String("ID"))) {
        p.insert(QStringLiteral("produto"), produto);
        // With this switch on, the text is compared with the supplier reference and the barcode,
        // and the product code is not tried.
        if (Config.BuscaPorRefFornecedor) {
            sql +=
                QStringLiteral(R"(("CADPROD"."REF_CODFORN" = :produto or "CADPROD"."COD_BARRA" = :produto))");
        } else if (!digitos.isEmpty()) {
            sql += QStringLiteral(R"(("CADPROD"."CODPROD" = :codigo or "CADPROD"."COD_BARRA" = :produto))");
            // The digits were cut to nine, so the largest value is 999999999, which fits an int. A
            // scanned "7891234567895" is compared in full with the barcode, while only 789123456
            // is compared with the product code.
            p.insert(QStringLiteral("codigo"), digitos.toInt());
        } else {
            sql += QStringLiteral(R"("CADPROD"."COD_BARRA" = :produto)");
        }
        // Several matches: the barcode read as a whole first.
        sql += QStringLiteral(R"( order by ("CADPROD"."COD_BARRA" = :produto) desc, "CADPROD"."CODPROD")");
    } else if (filtro == QLatin1String("codigoID")) {
        if (digitos.isEmpty())
            return false;
        sql += QStringLiteral(R"("CADPROD"."CODPROD" = :codigo)");
        p.insert(QStringLiteral("codigo"), digitos.toInt());
    } else {
        // The description has to match exactly here; searching by a part of it is done by
        // PesquisarDescricao.
        sql += QStringLiteral(R"("CADPROD"."DESCRICAO" = :produto order by "CADPROD"."CODPROD")");
        p.insert(QStringLiteral("produto"), produto);
    }
    TDBQuery& prod = *m_produtos;
    // At most one product is read. On a hit m_produtos stays open on it, and AdicionaProduto
    // copies the item's data from there.
    abrirCom(prod, sql + QStringLiteral(" limit 1"), p);
    if (prod.IsEmpty()) {
        MessageDlg(QStringLiteral("Produto não encontrado!"), mtWarning, {mbOK}, 0);
        if (OnFoco)
            OnFoco(QStringLiteral("produto-nao-encontrado"));
        return false;
    }
    return true;
}

// PIS and COFINS: the CFOP's codes, else the NCM's, else the Simples Nacional or the generic code.
void VendaDados::aplicarPisCofinsDoItem() {
    TDBQuery& it = *m_itens;
    const auto campo = [&](const char* nome) -> TField& { return it.FieldByName(QString::fromLatin1(nome)); };
    TDBQuery& ncm = *m_fonte.ZQNCM;
    // Both rates start at zero, so an item that held rates from an earlier fill loses them unless
    // a code "01" below sets them again.
    campo("PERCENTPIS").SetAsFloat(0);
    campo("PERCENTCOFINS").SetAsFloat(0);
    // The item holds the CFOP with its dot, and the lookup gets digits only: "5.102" is looked up
    // as "5102".
    TModeloDAOCFOP(*m_fonte.ZQCFOP).Consultar(0, digitosDe(campo("NUMCFOP").AsString()));
    TDBQuery& cfop = *m_fonte.ZQCFOP;
    const QString sit = campo("SIT_TRIB").AsString().trimmed();
    // A source is used only when it has both codes, so PIS and COFINS always come from the same
    // table. FindField comes first because it allows for a result without the column, before
    // FieldByName reads it.
    const auto ambos = [](TDBQuery& q) {
        return q.Active() && !q.IsEmpty() && q.FindField(QStringLiteral("CST_PIS")) &&
               !q.FieldByName(QStringLiteral("CST_PIS")).AsString().trimmed().isEmpty() &&
               !q.FieldByName(QStringLiteral("CST_COFINS")).AsString().trimmed().isEmpty();
    };
    // The rate is copied only along with code "01"; with any other code it stays at the zero set
    // above. PIS and COFINS are judged separately, so one may carry a rate and the other none.
    const auto aplicar = [&](TDBQuery& q) {
        const QString pis = q.FieldByName(QStringLiteral("CST_PIS")).AsString().trimmed();
        const QString cofins = q.FieldByName(QStringLiteral("CST_COFINS")).AsString().trimmed();
        campo("CST_PIS").SetAsString(pis);
        if (pis == QLatin1String("01"))
            campo("PERCENTPIS").SetValue(q.FieldByName(QStringLiteral("ALIQ_PIS")).Value());
        campo("CST_COFINS").SetAsString(cofins);
        if (cofins == QLatin1String("01"))
            campo("PERCENTCOFINS").SetValue(q.FieldByName(QStringLiteral("ALIQ_COFINS")).Value());
    };
    // Situation 102 passes over both tables: it gives 49 when the company is in the Simples
    // Nacional and 99 otherwise. An item with situation 500 whose CFOP lacks the codes takes the
    // NCM's, and gets 99 if those are missing too.
    if (ambos(cfop) && sit != QLatin1String("102")) {
        aplicar(cfop);
    } else if (ambos(ncm) && sit != QLatin1String("102")) {
        aplicar(ncm);
    } else if (sit == QLatin1String("102") && Config.SimplesNacional) {
        campo("CST_PIS").SetAsString(QStringLiteral("49"));
        campo("CST_COFINS").SetAsString(QStringLiteral("49"));
    } else {
        campo("CST_PIS").SetAsString(QStringLiteral("99"));
        campo("CST_COFINS").SetAsString(QStringLiteral("99"));
    }
    cfop.Close();
}

// An emptied box means a quantity of 1. Other text is stored with 4 decimal places, and text that
// is no number raises EConvertError with the quantity unchanged.
void VendaDados::DefinirQuantidade(const QString& texto) {
    if (!itemAberto(*m_itens))
        return;
    if (texto.trimmed().isEmpty()) {
        m_itens->FieldByName(QStringLiteral("ITEMVEN_QTDE")).SetAsString(QStringLiteral("1"));
        return;
    }
    m_itens->FieldByName(QStringLiteral("ITEMVEN_QTDE"))
        .SetAsString(ComCasas(numeroDoCampo(texto, "Qtde"), 4));
}

// False means that no item was open or that the price was missing, and only the second case shows
// a message. Text that is no number raises EConvertError instead. The price may be typed positive
// for a return too, since antesDePostarItem sets the sign.
bool VendaDados::DefinirPreco(const QString& texto) {
    if (!itemAberto(*m_itens))
        return false;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        MessageDlg(QStringLiteral("Informe o Valor Unitário!"), mtWarning, {mbOK}, 0);
        return false;
    }
    m_itens->FieldByName(QStringLiteral("ITEMVEN_PRECO"))
        .SetAsString(ComCasas(numeroDoCampo(t, "Valor Unitário"), 5));
    return true;
}

// Brings the item into its final form: price and sign first, then the defaults, then the totals,
// which are formed from those values, and last the tax class, which needs the final NCM.
void VendaDados::antesDePostarItem() {
    TDBQuery& it = *m_itens;
    const auto campo = [&](const char* nome) -> TField& { return it.FieldByName(QString::fromLatin1(nome)); };
    Decimal preco = Decimal::fromVariant(campo("ITEMVEN_PRECO").Value());
    const bool devolucao = campo("TIPO_VENDA").AsString().trimmed() == QStringLiteral("DEVOLUÇÃO");
    // An item that never got a price takes the product's VALORF, before the sign rule below is
    // applied to it.
    if (campo("ITEMVEN_PRECO").IsNull()) {
        preco = Decimal::fromVariant(
            m_conexao->ExecSQLScalar(QStringLiteral(R"(select "VALORF" from "CADPROD" where "CODPROD" = :c)"),
                                     {{QStringLiteral("c"), campo("CODPROD").AsInteger()}}));
    }
    // A return is stored negative, any other kind positive.
    if (devolucao && preco.positivo())
        preco = -preco;
    else if (!devolucao && preco < Decimal())
        preco = -preco;
    // A price of 10 is stored as -10.00000 on a "DEVOLUÇÃO", and -10 becomes 10.00000 on any other
    // kind. Running the rule again changes nothing, so an item can be edited and posted
    // repeatedly.
    campo("ITEMVEN_PRECO").SetAsString(ComCasas(preco, 5));
    if (campo("ITEMVEN_QTDE").IsNull())
        campo("ITEMVEN_QTDE").SetAsString(QStringLiteral("1"));
    if (campo("V_ACRESCIMO").IsNull())
        campo("V_ACRESCIMO").SetAsFloat(0);
    abrirCom(*m_consulta,
             QStringLiteral(
                 R"(select "NCM", "DESCRICAO", "VALOR_CUSTO_MEDIO" from "CADPROD" where "CODPROD" = :c)"),
             {{QStringLiteral("c"), campo("CODPROD").AsInteger()}});
    // Read only after price, quantity and surcharge have their defaults, so the calculation does
    // not meet a null in them.
    ItemTributavel item = ItemTributavel::Ler(it);
    if (!m_consulta->IsEmpty()) {
        if (campo("NCM_ITEM").AsString().trimmed().isEmpty())
            campo("NCM_ITEM").SetAsString(m_consulta->Fields(0).AsString());
        // The length is tested again on the item's own NCM, because that value may not come from
        // the product just read.
        if (const QString ncm =
                recusaNcmDoItem(campo("NCM_ITEM").AsString(), m_consulta->Fields(1).AsString());
            !ncm.isEmpty()) {
            // Closed by hand before the throw, which skips the Close further down.
            m_consulta->Close();
            throw ECampoInvalido(ncm);
        }
        if (campo("DESC_ITEM").AsString().trimmed().isEmpty())
            campo("DESC_ITEM").SetAsString(m_consulta->Fields(1).AsString());
        // The cost comes from the product's average cost at the time of posting, so posting an
        // item again later can change its TOTAL_CUSTO.
        item.VALOR_CUSTO_MEDIO = Decimal::fromVariant(m_consulta->Fields(2).Value());
    }
    m_consulta->Close();
    // The item total: quantity x price (plus its surcharge) formed exactly and rounded once.
    const ValoresItem valores = CalcularItem(item, Decimal(), RateioDespesas());
    campo("V_PROD").SetAsCurrency(valores.somatotal);
    campo("TOTAL_CUSTO").SetAsCurrency(valores.soma_cm);

    // The tax-reform class: the item's own, else its NCM's, else none; the values follow it. NCM values of
    // an earlier read of another NCM are never used.
    lerNCM(campo("NCM_ITEM").AsString());
    TDBQuery& ncm = *m_fonte.ZQNCM;
    // A class already on the item wins. The NCM's class is looked at only when the item has none,
    // that is, zero or below.
    int classe = campo("ID_CLASSTRIB").AsInteger();
    if (classe <= 0 && ncm.Active() && !ncm.IsEmpty())
        classe = ncm.FieldByName(QStringLiteral("ID_CLASSTRIB")).AsInteger();
    ncm.Close();
    // Called even without a class, so the item's tax-reform fields are handled in that case as
    // well.
    AplicarClassificacao(it, classe > 0 ? ClassificacaoTributaria::Ler(*m_conexao, classe) : std::nullopt);
}

void VendaDados::PostarItem() {
    if (!itemAberto(*m_itens))
        return;
    // A row for which no product was chosen is dropped instead of stored, so leaving a blank new
    // line does no harm.
    if (m_itens->FieldByName(QStringLiteral("CODPROD")).AsInteger() <= 0) {
        CancelarItem();
        return;
    }
    m_itens->Post(); // the item's rules and the totals run from the data set's own post handling
}

void VendaDados::CancelarItem() {
    if (!itemAberto(*m_itens))
        return;
    // The state is noted before Cancel, because Cancel ends the insert and the state could not be
    // told afterwards.
    const bool inserindo = m_itens->State() == TDataSetState::dsInsert;
    m_itens->Cancel();
    // Only a cancelled insert gives its number back. With items 1 and 2 on the sale and 3
    // cancelled, proximoItem returns 3 and n_item becomes 2. A cancelled edit leaves n_item as it
    // is.
    if (inserindo)
        n_item = proximoItem() - 1;
}

void VendaDados::ExcluirItem() {
    if (!m_editando)
        return;
    // While an item is open, deleting means cancelling: a new row disappears, and an edited one
    // returns to its stored values and stays on the sale. A second call is needed to delete that
    // one.
    if (itemAberto(*m_itens)) {
        CancelarItem();
        return;
    }
    if (m_itens->IsEmpty())
        return;
    // Only an item of an existing sale is entered in the product's stock history. This happens
    // before Delete, because product, quantity and kind are read from the current row.
    if (!m_incluindo) {
        const int prod = m_itens->FieldByName(QStringLiteral("CODPROD")).AsInteger();
        const QString qtde =
            ComCasas(Decimal::fromVariant(m_itens->FieldByName(QStringLiteral("ITEMVEN_QTDE")).Value()), 3);
        m_produto->AtualizaHistoricoEstoque(
            prod,
            historico(QStringLiteral(" EXCLUSÃO - SAIDA: "), qtde,
                      m_itens->FieldByName(QStringLiteral("TIPO_VENDA")).AsString().trimmed()),
            false, m_idEstoqueLocalidade);
    }
    m_itens->Delete();
    n_item = proximoItem() - 1;
    // Comes after the deletion, because the sums are taken from the items that remain on the sale.
    AtualizaTotalizadores();
}

void VendaDados::PesquisarDescricao(const QString& texto) {
    // An emptied search box closes the list, so the results of the previous search do not stay on
    // the grid.
    if (!m_editando || texto.trimmed().isEmpty()) {
        m_produtosDescricao->Close();
        return;
    }
    descricao_filtro = texto;
    // The pattern loses its accents like the column, so "ACUCAR" finds "AÇÚCAR" and the other way round.
    QString padrao = texto.toUpper();
    // The backslash is doubled first; done last, it would also double the ones added before % and
    // _. A typed "50%" becomes "50\%" and finds the percent sign itself, not any text after 50.
    padrao.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    // The surrounding % signs find the text anywhere in the description. Products marked inactive
    // are left out.
    abrirCom(*m_produtosDescricao,
             QStringLiteral(R"(select * From public."CADPROD" Where sem_acentos(Upper("DESCRICAO")) like )"
                            R"(sem_acentos(:P1) and "PROD_INATIVO" = false order by "DESCRICAO")"),
             {{QStringLiteral("P1"), QLatin1Char('%') + padrao + QLatin1Char('%')}});
}

// The state is reached through the city in the sale's header, which AdicionaProduto refreshes from
// the customer. If no state is found, toInt gives 0 and the rate is looked up for that.
Decimal VendaDados::AliquotaInterEstadual() {
    const QVariant uf = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select cid."CODUF" from "CADCIDADE" cid where cid."CODCIDADE" = :c)"),
        {{QStringLiteral("c"), m_vendas->FieldByName(QStringLiteral("CODCIDADE")).AsInteger()}});
    return Decimal(ObterAliquotaInterEstadual(uf.toInt()));
}

void VendaDados::AtualizaTotalizadores() {
    if (!m_editando)
        return;
    // The header is always the sum the totals query gives for the items, recomputed from scratch.
    TDBQuery& v = *m_vendas;
    // The sum runs on the edit's own connection, so it includes items written in the open
    // transaction and not yet committed.
    const SomaItens itens = SomarItensVenda(*m_conexao, CodVenda(), AliquotaInterEstadual(), true,
                                            v.FieldByName(QStringLiteral("DESPESASACES")).AsCurrency());
    // The header supplies the other inputs and receives the results. OrigemDesconto tells which
    // discount box was filled last, so that the calculation knows which of the two the operator
    // meant.
    CalcularTotais(itens, EntradaTotais::Ler(v, OrigemDesconto)).Gravar(v);
}

} // namespace talvex::sales
