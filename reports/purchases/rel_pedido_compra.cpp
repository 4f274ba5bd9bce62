/*
 * Builds the printed purchase order for one order code. A single joined query returns a row per
 * item, with the order, supplier, carrier, payment and buyer columns repeated on every row, and
 * the same query is the report's data source. Montar opens it, refuses an order without rows, then
 * adds the title, item and foot bands. The calculated cells hold no text at that point: they keep
 * closures over the query and read whatever row is current when they are called. The query
 * therefore has to stay alive and open until the report has been output.
 */
#include "reports/purchases/rel_pedido_compra.h"

#include "platform/base/currency.h"
#include "platform/base/format_settings.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/quotes/orcamento_impresso.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// The order's items with everything the layout prints of the order, its supplier, carrier, payment form and
// buyer; left joins so that a removed buyer, product or supplier leaves its cells empty.
constexpr const char* kItensDoPedido =
    R"(select pc.*, i."N_ITEM", i."CODPROD", i."DESC_ITEM", i."ITEMPED_QTDE", i."ITEMPED_PRECO", )"
    R"(i."PERCENTIPI", pr."UNIDADE", pr."ALIQICMS", coalesce(pr."CONTROLA_ESTOQUE", false) as )"
    R"("CONTROLA_ESTOQUE", v."NOME" as "NOME_COMPRADOR", f."RAZAOSOC", f."RUA", f."BAIRRO", f."CIDADE", )"
    R"(f."UF", f."CEP", f."TEL", f."TEL2", f."CPF", f."RG", t."RAZAOSOC" as "TRANSP_RAZAOSOC", )"
    R"(t."TEL" as "TRANSP_TEL", fp."DESCFORMAPAGTO" from "PEDIDO_COMPRA" pc )"
    R"(join "ITEMPEDIDO_COMPRA" i on i."CODPEDIDO" = pc."CODPEDIDO" )"
    R"(left join "CADPROD" pr on pr."CODPROD" = i."CODPROD" )"
    R"(left join "CADVEND" v on v."CODVEND" = pc."CODCOMP" )"
    R"(left join "CADFORN" f on f."CODFORN" = pc."CODFORN" )"
    R"(left join "CADFORN" t on t."CODFORN" = pc."CODTRANSP" )"
    R"(left join "CADFORMAPAGTO" fp on fp."CODFORMAPAGTO" = pc."CODFORMAPAGTO" )"
    R"(where pc."CODPEDIDO" = :codpedido order by i."N_ITEM")";

// Money of four decimals, rounded.
Currency totalDoItem(const TDataSet& q) {
    // The product is worked out in double and becomes Currency once, at the end: 3 x 12.50 gives
    // 37.50. The IPI and ICMS amounts start from this rounded total, not from the raw product.
    return Currency(q.FieldByName(QStringLiteral("ITEMPED_QTDE")).AsFloat() *
                    ValorOrc(q, "ITEMPED_PRECO").toDouble());
}

// The rate is a percentage, not a fraction: a base of 37.50 at 10 gives 3.75.
Currency percentual(Currency base, double aliquota) {
    return Currency(base.toDouble() * aliquota / 100.0);
}

// A null rate gives a blank cell while a stored zero prints as 0, so a missing rate can be told
// from a zero one. A rate of 7.5 prints as 7,5.
QString aliquota(const TDataSet& q, const char* campo) {
    const TField& f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : FloatToStr(f.AsFloat(), TFormatSettings::Brazil());
}

// A field of the order as the layout prints it: as it stands, after a caption, or as money after a caption.
std::function<QString()> campoPedido(TDBQuery& venda, const char* campo) {
    // The closure keeps the query by reference and campo as a bare pointer, so callers pass string
    // literals; a pointer into a temporary string would dangle by the time the cell is printed.
    return [&venda, campo] { return TextoOrc(venda, campo); };
}
std::function<QString()> legendaPedido(TDBQuery& venda, const QString& rotulo, const char* campo) {
    // The caption is captured by value, because the QString passed in is a temporary that is gone
    // once the band has been built.
    return [&venda, rotulo, campo] { return rotulo + TextoOrc(venda, campo); };
}
std::function<QString()> moedaPedido(TDBQuery& venda, const QString& rotulo, const char* campo) {
    return [&venda, rotulo, campo] { return rotulo + Moeda(ValorOrc(venda, campo)); };
}

} // namespace

Tfrmrelpedidocompra::Tfrmrelpedidocompra(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& Tfrmrelpedidocompra::Montar(int codPedido) {
    // The closures and the data source go on using this query after Montar returns, so it comes
    // from NovaConsulta; a TDBQuery local to this method would be destroyed too early.
    TDBQuery& venda = NovaConsulta(QLatin1String(kItensDoPedido));
    venda.ParamByName(QStringLiteral("codpedido")).SetAsInteger(codPedido);
    venda.Open();
    // The items are inner joined, so an empty result means either that the order does not exist or
    // that it has no items. The second query looks for the bare order row to choose between the
    // two messages. Both cases throw before a report has been created.
    if (venda.IsEmpty()) {
        TDBQuery& existe =
            NovaConsulta(QStringLiteral(R"(select 1 from "PEDIDO_COMPRA" where "CODPEDIDO" = :codpedido)"));
        existe.ParamByName(QStringLiteral("codpedido")).SetAsInteger(codPedido);
        existe.Open();
        throw ERelatorio(existe.IsEmpty()
                             ? QStringLiteral("Pedido de compra %1 não encontrado!").arg(codPedido)
                             : QStringLiteral("O pedido de compra %1 não tem itens. Inclua os itens e "
                                              "imprima de novo.")
                                   .arg(codPedido));
    }

    Report& r = NovoRelatorio(QStringLiteral("Pedido de Compra"), true);
    r.DefaultFont = FonteArial(8);
    // The detail band prints one line per row of this source, in the N_ITEM order set by the
    // query.
    r.DataSource = &NovaFonte(venda);

    montarCabecalho(r, venda);
    montarItens(r, venda);
    montarRodape(r, venda);
    return r;
}

void Tfrmrelpedidocompra::montarCabecalho(Report& r, TDBQuery& venda) {
    const double largura = r.Page.PrintableWidth();
    // First page only: letterhead, order line, supplier, carrier.
    ReportBand* timbre = r.AddBand(BandType::btTitle, 24);
    AdicionarTimbre(timbre, GrupoLogo::SoDigitos);

    ReportBand* pedido = r.AddBand(BandType::btTitle, 9);
    pedido->Borders.Top = pedido->Borders.Bottom = true;
    TextoCalculado(
        pedido, 0, 2, 60,
        [&venda] {
            // The code is padded with zeros to six digits: 42 prints as 000042. A longer code is
            // printed whole, as the width is a minimum.
            return QStringLiteral("N°  ") +
                   QStringLiteral("%1").arg(venda.FieldByName(QStringLiteral("CODPEDIDO")).AsInteger(), 6, 10,
                                            QLatin1Char('0'));
        },
        Qt::AlignLeft, true);
    Rotulo(pedido, 60, 1.5, largura - 120, QStringLiteral("PEDIDO DE COMPRA"), true, Qt::AlignHCenter)->Font =
        FonteArial(12, true);
    TextoCalculado(
        pedido, largura - 60, 2, 60,
        [&venda] { return QStringLiteral("Emissão: ") + DataOrc(venda, "DATA"); }, Qt::AlignRight);

    ReportBand* fornecedor = r.AddBand(BandType::btTitle, 22);
    // When the supplier's row is gone the captions of this band still print, with nothing after
    // them.
    TextoCalculado(fornecedor, 0, 1, largura,
                   legendaPedido(venda, QStringLiteral("Fornecedor: "), "RAZAOSOC"), Qt::AlignLeft, true);
    TextoCalculado(fornecedor, 0, 6, 130, legendaPedido(venda, QStringLiteral("Endereço: "), "RUA"));
    TextoCalculado(fornecedor, 132, 6, 80, legendaPedido(venda, QStringLiteral("Bairro: "), "BAIRRO"));
    // The rightmost cell takes what remains of the line, so its fixed start has to stay below the
    // printable width.
    TextoCalculado(fornecedor, 214, 6, largura - 214,
                   legendaPedido(venda, QStringLiteral("Telefone: "), "TEL"));
    TextoCalculado(fornecedor, 0, 11, 130, legendaPedido(venda, QStringLiteral("Cidade: "), "CIDADE"));
    TextoCalculado(fornecedor, 132, 11, 30, legendaPedido(venda, QStringLiteral("U.F.: "), "UF"));
    TextoCalculado(fornecedor, 164, 11, 48, legendaPedido(venda, QStringLiteral("CEP: "), "CEP"));
    TextoCalculado(fornecedor, 214, 11, largura - 214, legendaPedido(venda, QStringLiteral("Fax: "), "TEL2"));
    // The supplier's CNPJ is read from the CPF column and its state registration (IE) from RG.
    TextoCalculado(fornecedor, 0, 16, 130, legendaPedido(venda, QStringLiteral("CNPJ: "), "CPF"));
    TextoCalculado(fornecedor, 132, 16, largura - 132, legendaPedido(venda, QStringLiteral("IE: "), "RG"));

    ReportBand* transportadora = r.AddBand(BandType::btTitle, 8);
    transportadora->Borders.Bottom = true;
    // The carrier comes from CADFORN as well, through a second join. Its columns carry the TRANSP_
    // prefix because RAZAOSOC and TEL already name the supplier's.
    TextoCalculado(transportadora, 0, 1, 210,
                   legendaPedido(venda, QStringLiteral("Transportadora: "), "TRANSP_RAZAOSOC"));
    TextoCalculado(transportadora, 214, 1, largura - 214,
                   legendaPedido(venda, QStringLiteral("Telefone: "), "TRANSP_TEL"));
}

void Tfrmrelpedidocompra::montarItens(Report& r, TDBQuery& venda) {
    const double largura = r.Page.PrintableWidth();
    // The items; a product that does not control stock shows only its number and description.
    const auto controla = [&venda] {
        // The query turns a null into false, so an item whose product is no longer registered
        // counts as one that does not control stock.
        return venda.FieldByName(QStringLiteral("CONTROLA_ESTOQUE")).AsBoolean();
    };
    // Wraps a cell so that it is blank for such items; texto is not even called then. Both
    // closures are held by value, which lets the result outlive this method, and venda is the one
    // thing referred to.
    const auto seControla = [controla](std::function<QString()> texto) {
        return [controla, texto = std::move(texto)] { return controla() ? texto() : QString(); };
    };
    // Position, width, caption, value and alignment of each column but the description. A column
    // starts 1 after the previous one ends: 146 + 18 = 164, so the next begins at 165. The gap
    // from 31 to 133 is left for the description. Changing a width means shifting the columns to
    // its right.
    const struct {
        double x, w;
        const char* titulo;
        std::function<QString()> valor;
        Qt::Alignment alinhamento;
    } colunas[] = {
        {0, 10, "Item", campoPedido(venda, "N_ITEM"), Qt::AlignLeft},
        {11, 20, "Cód. Produto", seControla(campoPedido(venda, "CODPROD")), Qt::AlignLeft},
        {133, 12, "Unid.", seControla(campoPedido(venda, "UNIDADE")), Qt::AlignLeft},
        {146, 18, "Qtde", seControla([&venda] {
             return DuasCasas(venda.FieldByName(QStringLiteral("ITEMPED_QTDE")).AsFloat());
         }),
         Qt::AlignRight},
        {165, 22, "Valor Unitário",
         seControla([&venda] { return DuasCasas(ValorOrc(venda, "ITEMPED_PRECO").toDouble()); }),
         Qt::AlignRight},
        {188, 22, "Valor Total", seControla([&venda] { return DuasCasas(totalDoItem(venda).toDouble()); }),
         Qt::AlignRight},
        {211, 15, "ICMS(%)", seControla([&venda] { return aliquota(venda, "ALIQICMS"); }), Qt::AlignRight},
        {227, 15, "IPI(%)", seControla([&venda] { return aliquota(venda, "PERCENTIPI"); }), Qt::AlignRight},
        {243, 20, "Valor IPI", seControla([&venda] {
             // Computed for each line from its own total: 37.50 at 10% prints 3,75.
             return DuasCasas(
                 percentual(totalDoItem(venda), venda.FieldByName(QStringLiteral("PERCENTIPI")).AsFloat())
                     .toDouble());
         }),
         Qt::AlignRight},
        {264, largura - 264, "Valor ICMS", seControla([&venda] {
             // The IPI rate is stored on the order item, but this one is read from the product's
             // record, so changing the product's ICMS rate also changes a later printout of an old
             // order.
             return DuasCasas(
                 percentual(totalDoItem(venda), venda.FieldByName(QStringLiteral("ALIQICMS")).AsFloat())
                     .toDouble());
         }),
         Qt::AlignRight},
    };
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    cabecalho->Borders.Bottom = true;
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    // The description stays out of the table because its cell is a memo, added by another call. It
    // is not wrapped in seControla, so it prints for every item.
    Rotulo(cabecalho, 32, 1, 100, QStringLiteral("Descrição Item"), true);
    MemoCalculado(linha, 32, 0.5, 100, campoPedido(venda, "DESC_ITEM"));
    for (const auto& c : colunas) {
        // The captions are UTF-8 literals with accents, hence fromUtf8 and not a Latin-1
        // conversion. Caption and value share x, width and alignment, which keeps them in line.
        Rotulo(cabecalho, c.x, 1, c.w, QString::fromUtf8(c.titulo), true, c.alinhamento);
        TextoCalculado(linha, c.x, 0.5, c.w, c.valor, c.alinhamento);
    }
}

void Tfrmrelpedidocompra::montarRodape(Report& r, TDBQuery& venda) {
    const double largura = r.Page.PrintableWidth();
    // At each page's foot: totals, terms, the note and the signature line.
    ReportBand* rodape = r.AddBand(BandType::btFooter, 44);
    rodape->Borders.Top = true;
    // These amounts are the ones stored on the order, not sums of the printed lines. They repeat
    // on every row of the query, so it does not matter which row is current when the foot is
    // printed.
    TextoCalculado(rodape, 0, 1, 55, moedaPedido(venda, QStringLiteral("Sub Total: "), "SUBTOTAL"));
    TextoCalculado(rodape, 57, 1, 55, moedaPedido(venda, QStringLiteral("Desc. (R$): "), "DESCVALOR"));
    TextoCalculado(rodape, 114, 1, 50, [&venda] {
        return QStringLiteral("Desc. (%): ") +
               DuasCasas(venda.FieldByName(QStringLiteral("DESCONTO")).AsFloat());
    });
    TextoCalculado(rodape, 166, 1, 60, moedaPedido(venda, QStringLiteral("Valor Total IPI: "), "IPI"));
    TextoCalculado(rodape, 228, 1, largura - 228,
                   moedaPedido(venda, QStringLiteral("Valor Frete: "), "VALORFRETE"));
    TextoCalculado(rodape, 0, 6, 160,
                   legendaPedido(venda, QStringLiteral("Prazo de Entrega: "), "DESC_PRAZO_ENTREGA"));
    TextoCalculado(rodape, 166, 6, largura - 166,
                   moedaPedido(venda, QStringLiteral("Valor Total do Pedido de Compra: "), "TOTAL"),
                   Qt::AlignLeft, true);
    TextoCalculado(rodape, 0, 11, 160,
                   legendaPedido(venda, QStringLiteral("Condições de Pagamento: "), "DESCFORMAPAGTO"));
    TextoCalculado(rodape, 166, 11, largura - 166,
                   legendaPedido(venda, QStringLiteral("Frete: "), "TIPO_FRETE"));
    TextoCalculado(rodape, 0, 16, largura, legendaPedido(venda, QStringLiteral("Observações: "), "OBS"));
    // Unlike the calculated cells, the e-mail is read now and becomes fixed text in the label.
    const QString email = Empresa().EMAIL;
    Rotulo(
        rodape, 0, 22, largura,
        QStringLiteral("IMPORTANTE: A NFe deve indicar obrigatoriamente o Nº do Pedido de Compra e enviada "
                       "para o sequinte e-mail: ") +
            email,
        true);
    Rotulo(rodape, 60, 31, 150, QStringLiteral("Depto de Compras: _______________________________________"));
    // Centred under the signature line; it stays blank when the buyer is no longer registered, and
    // the line can still be signed.
    TextoCalculado(rodape, 88, 36, 120, campoPedido(venda, "NOME_COMPRADOR"), Qt::AlignHCenter);
    CampoPagina(rodape, largura - 30, 38);
    CampoUltimaPagina(rodape, largura - 14, 38, QStringLiteral("-"));
}

} // namespace talvex::reports
