/*
 * Builds the quote layout that splits the items into sale, bonus and exchange blocks. Montar opens
 * the quote and one item query per block, then adds the header bands, the blocks and the totals.
 * The texts are functions that read those queries while printing, so the queries must live as long
 * as the report. One shared SomasOrc is refilled from the item datasets before each preparation
 * and read by the stock footer and the totals. A quote with status CONSIGNADO also gets the
 * vehicle stock block and prints without payment, signature and closing sentence.
 */
#include "reports/quotes/rel_orc.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "registers/dao_estoque.h"
#include "reports/finance/recibo_layout.h"
#include "reports/quotes/orcamento_impresso.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;
using talvex::commerce::OpcoesImpressaoOrcamento;

namespace {

// "Ordenação dos itens", in the order the entry screen lists them.
const char* const kOrdemItens[] = {R"(p."CODPROD" desc)", R"(p."CODPROD")", R"(p."DESCRICAO")"};

// An index outside 0 to 2, such as -1 or 3, falls back to the first entry, product code
// descending. The result is placed in the SQL text itself, not in a parameter, so it has to come
// from this fixed list.
const char* ordemItens(int indice) {
    return indice >= 0 && indice < int(std::size(kOrdemItens)) ? kOrdemItens[indice] : kOrdemItens[0];
}

// Left edges of the columns, shared by the titles, the item lines and the vehicle stock lines, so
// a change here moves all of them together. The widths are given where the elements are created
// and must fit between the edges: the description starts at 18 with width 92 and ends at 110, just
// before the unit price at 112.
struct ColunasOrc {
    double qtde = 0, descricao = 18, unitario = 112, total = 134, codigo = 158, un = 176, st = 186;
};

// Sums of a block's printed lines.
struct SomaBlocoOrc {
    double qtde = 0;
    Currency total;
};

// Reads the whole dataset and goes back to the first row, so that printing afterwards starts at
// the top; the position held before the call is lost. The optional filter decides which rows
// count, and without it each row does. An empty dataset gives zero sums.
SomaBlocoOrc somarBlocoOrc(TDataSet& itens, const char* qtde,
                           const std::function<Currency(const TDataSet&)>& total,
                           const std::function<bool(const TDataSet&)>& conta = {}) {
    SomaBlocoOrc s;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (conta && !conta(itens))
            continue;
        s.qtde += itens.FieldByName(QString::fromLatin1(qtde)).AsFloat();
        s.total += total(itens);
    }
    itens.First();
    return s;
}

} // namespace

// Sums of the blocks, read again at every preparation.
struct TFrmOrcamentoRelOrc::SomasOrc {
    SomaBlocoOrc venda, bonificacao, troca, veiculo;
};

TFrmOrcamentoRelOrc::TFrmOrcamentoRelOrc(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TFrmOrcamentoRelOrc::Montar(int codVenda, const OpcoesImpressaoOrcamento& o) {
    TDBQuery& venda = AbrirOrcamento(*this, codVenda);
    // An exact comparison: any other status, null included, prints as an ordinary quote.
    const bool consignado = TextoOrc(venda, "STATUS") == QStringLiteral("CONSIGNADO");

    // Items of one kind, products of group 0 left out.
    const auto itensDoTipo = [&](const QString& tipo) -> TDBQuery& {
        // The null test on CODGRUPO keeps products without a group, which "> 0" alone would drop
        // because a comparison with null is not true in SQL. The inner join leaves out items whose
        // product is not registered. Each line total is rounded to four decimals before the lines
        // are summed: 1.5 x 0.33333 = 0.499995 becomes 0.5000. ID_ITEMORC comes last in the order,
        // so that two lines of the same product keep a fixed sequence.
        TDBQuery& q = NovaConsulta(
            QStringLiteral(
                R"(select i.*, p."DESCRICAO" as "DESCRICAO_1", p."QTDE_VOL", )"
                R"(round(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO", 4) as "total_item" from "ITEMORC" i )"
                R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" = :codvenda and )"
                R"(i."TIPO_VENDA" = :tipo and (p."CODGRUPO" > 0 or p."CODGRUPO" is null) )"
                R"(order by i."TIPO_VENDA" desc, %1, i."ID_ITEMORC")")
                .arg(QLatin1String(ordemItens(o.Ordenacao))));
        q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
        q.ParamByName(QStringLiteral("tipo")).SetAsString(tipo);
        q.Open();
        return q;
    };
    // The kinds are matched by their stored text. An item with another TIPO_VENDA appears in no
    // block and in no quantity or sum computed here.
    TDBQuery& vendaItens = itensDoTipo(QStringLiteral("Venda"));
    TDBQuery& bonificacao = itensDoTipo(QStringLiteral("Bonificação"));
    TDBQuery& troca = itensDoTipo(QStringLiteral("Troca"));

    // Stays null unless the quote is consigned; the steps below test this pointer to decide
    // whether to sum and print the vehicle stock.
    TDataSet* estoque = nullptr;
    if (consignado) {
        TDBQuery& q = NovaConsulta(QString());
        TModeloDAOEstoqueProduto(q).ConsultarEstAtual(TextoOrc(venda, "ID_ESTOQUE_LOCALIDADE"),
                                                      QString::number(codVenda));
        estoque = &q;
    }

    Report& r = NovoRelatorio(QStringLiteral("Orçamento"), false, Filtro::Nenhum);
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(venda);
    // Sums of the blocks, read again at every preparation.
    auto somas = std::make_shared<SomasOrc>();
    const auto totalItem = [](const TDataSet& q) { return ValorOrc(q, "total_item"); };
    // The sums are taken before the first band prints, since they move the cursors of the datasets
    // that the blocks then print from. The handler runs after Montar has returned: the queries are
    // captured by reference, while the shared pointer is copied and keeps the sums alive.
    r.OnBeforePrint = [=, &vendaItens, &bonificacao, &troca](Report&) {
        somas->venda = somarBlocoOrc(vendaItens, "ITEMVEN_QTDE", totalItem);
        somas->bonificacao = somarBlocoOrc(bonificacao, "ITEMVEN_QTDE", totalItem);
        somas->troca = somarBlocoOrc(troca, "ITEMVEN_QTDE", totalItem);
        // The filter repeats the "greater than zero" test of the printed stock lines, so the
        // footer covers just the lines shown: vehicle quantities of 4, 0 and -1 give 4. Change
        // both tests together.
        if (estoque)
            somas->veiculo = somarBlocoOrc(
                *estoque, "qtdeVeiculo",
                [](const TDataSet& q) {
                    return Currency(ValorOrc(q, "VALORF").toDouble() *
                                    q.FieldByName(QStringLiteral("qtdeVeiculo")).AsFloat());
                },
                [](const TDataSet& q) { return q.FieldByName(QStringLiteral("qtdeVeiculo")).AsFloat() > 0; });
    };
    UsarMarcaDagua(r);

    montarCabecalho(r, venda, consignado);
    // The stock left in the seller's vehicle (consigned quotes).
    if (estoque)
        montarEstoque(r, *estoque, somas, o);
    // Each title call is paired with a line call that takes the same ST and hide-values options;
    // if they differed, a heading would stand over an empty column or values would print without a
    // heading. Only the sale block can have the ST column.
    titulosDoBloco(r, consignado ? QStringLiteral("Separação") : QStringLiteral("Itens de venda"),
                   o.ImprimirST, o.OcultarValores);
    linhasDoBloco(r, vendaItens, o.ImprimirST, 20 * MmPorUnidade, o.OcultarValores);
    titulosDoBloco(r, QStringLiteral("Itens de bonificação"), false, o.OcultarValores);
    linhasDoBloco(r, bonificacao, false, 5, o.OcultarValores);
    titulosDoBloco(r, QStringLiteral("Itens de troca"), false, o.OcultarValores);
    linhasDoBloco(r, troca, false, 5, o.OcultarValores);

    montarTotais(r, venda, somas, o, consignado);
    return r;
}

// Adds the title bands from top to bottom: letterhead, quote line, customer and requester. The
// texts keep a reference to the quote's query and read it when the band prints.
void TFrmOrcamentoRelOrc::montarCabecalho(Report& r, TDBQuery& venda, bool consignado) {
    const double largura = r.Page.PrintableWidth();
    // Letterhead.
    ReportBand* timbre = r.AddBand(BandType::btTitle, 30);
    AdicionarTimbre(timbre, GrupoLogo::SoDigitos, LinhaRegistro::Padrao, LinhaContato::Padrao, 0, 30);
    // Removes the ampersand from the stored kind, so "&REVENDA" prints "PEDIDO DE REVENDA". Unlike
    // TipoRevendaConsumo, it lets any other value through as it is.
    auto* pedido = TextoCalculado(
        timbre, 32, 24, largura - 32,
        [&venda] { return QStringLiteral("PEDIDO DE ") + TextoOrc(venda, "REV_CONS").remove(u'&'); },
        Qt::AlignHCenter, true);
    pedido->Font.setPointSizeF(10);

    ReportBand* cabecalho = r.AddBand(BandType::btTitle, 8);
    cabecalho->Borders.Top = cabecalho->Borders.Bottom = true;
    TextoCalculado(
        cabecalho, 0, 2, 30, [&venda] { return QStringLiteral("N°: ") + TextoOrc(venda, "CODVENDA"); },
        Qt::AlignLeft, true);
    TextoCalculado(cabecalho, 32, 2, 40,
                   [&venda] { return QStringLiteral("Emissão: ") + DataOrc(venda, "DATA"); });
    TextoCalculado(cabecalho, 74, 2, 70,
                   [&venda] { return QStringLiteral("Vendedor: ") + TextoOrc(venda, "NOME_1"); });
    // A consigned quote shows that word in the place where the others show their kind of sale.
    TextoCalculado(
        cabecalho, 146, 2, 30,
        [&venda, consignado] {
            return consignado ? QStringLiteral("CONSIGNADO")
                              : TipoRevendaConsumo(TextoOrc(venda, "REV_CONS"));
        },
        Qt::AlignLeft, true);
    TextoCalculado(
        cabecalho, 178, 2, largura - 178, [&venda] { return MarcaNfCs(venda); }, Qt::AlignRight, true);
    TextosDentroDaCaixa(cabecalho);

    ReportBand* cliente = r.AddBand(BandType::btTitle, 27);
    TextoCalculado(cliente, 0, 1, largura, [&venda] {
        return TextoOrc(venda, "CODCLI") + QStringLiteral(" - Cliente: ") + TextoOrc(venda, "RAZAOSOC") +
               QStringLiteral("  Fantasia: ") + TextoOrc(venda, "NOME");
    });
    TextoCalculado(cliente, 0, 6, 100, [&venda] {
        // The RG column prints under the caption "IE", and the caption is left out with it when
        // the column is empty. The tax id's caption prints even when the id is blank.
        const QString doc = TextoOrc(venda, "CPF"), rg = TextoOrc(venda, "RG");
        return LegendaDocumento(doc) + doc + (rg.isEmpty() ? QString() : QStringLiteral(" IE: ") + rg);
    });
    TextoCalculado(cliente, 102, 6, 60, [&venda] { return QStringLiteral("CEP ") + TextoOrc(venda, "CEP"); });
    TextoCalculado(cliente, 0, 11, largura, [&venda] {
        return QStringLiteral("Logradouro: ") + TextoOrc(venda, "RUA") + QStringLiteral(", ") +
               TextoOrc(venda, "NUMERO") + QStringLiteral("  ") + TextoOrc(venda, "COMPLEMENTO");
    });
    TextoCalculado(cliente, 0, 16, 100,
                   [&venda] { return QStringLiteral("Bairro: ") + TextoOrc(venda, "BAIRRO"); });
    TextoCalculado(cliente, 102, 16, largura - 102, [&venda] {
        return QStringLiteral("Cidade: ") + TextoOrc(venda, "CIDADE_NOME") + u'/' + TextoOrc(venda, "UF");
    });
    TextoCalculado(cliente, 0, 21, 100, [&venda] {
        return QStringLiteral("Fone: ") + TextoOrc(venda, "TEL") + u' ' + TextoOrc(venda, "TEL2") + u' ' +
               TextoOrc(venda, "TEL3");
    });
    TextoCalculado(cliente, 102, 21, largura - 102, [&venda] {
        return QStringLiteral("Ramo de Atividade: ") + TextoOrc(venda, "RAMO_ATIVIDADE");
    });

    TextosDentroDaCaixa(cliente);

    ReportBand* solicitante = r.AddBand(BandType::btTitle, 6);
    TextoCalculado(solicitante, 0, 1, 100,
                   [&venda] { return QStringLiteral("Solicitante: ") + TextoOrc(venda, "SOLICITANTE"); });
    TextoCalculado(solicitante, 102, 1, largura - 102, [&venda] {
        return QStringLiteral("Prazo de Validade: ") + TextoOrc(venda, "DESC_PRAZO_VALIDADE");
    });
    TextosDentroDaCaixa(solicitante);
    // The band is dropped only when both fields are empty, so one filled field also prints the
    // other's bare caption.
    solicitante->OnBeforePrint = [&venda](ReportBand&, bool& imprime) {
        imprime =
            !TextoOrc(venda, "SOLICITANTE").isEmpty() || !TextoOrc(venda, "DESC_PRAZO_VALIDADE").isEmpty();
    };
}

// A block: its title and column titles (printed also when it has no lines), then its lines.
ReportSubDetail* TFrmOrcamentoRelOrc::titulosDoBloco(Report& r, const QString& titulo, bool comST,
                                                     bool ocultarValores) {
    const double largura = r.Page.PrintableWidth();
    const ColunasOrc c;
    // The titles get a sub-detail of their own without a data source, apart from the one that
    // repeats per item; this is why they do not depend on the block having rows.
    ReportSubDetail* s = r.AddSubDetail();
    ReportBand* b = s->AddBand(BandType::btDetail, 12);
    Rotulo(b, 0, 1, largura, titulo, true, Qt::AlignHCenter)->Font = FonteArial(10, true);
    ReportBand* t = b;
    Rotulo(t, c.qtde, 7, 16, QStringLiteral("Qtde"), true, Qt::AlignRight);
    Rotulo(t, c.descricao, 7, 92, QStringLiteral("Descrição do Produto"), true);
    auto* unit = Rotulo(t, c.unitario, 7, 20, QStringLiteral("Unit."), true, Qt::AlignRight);
    auto* total = Rotulo(t, c.total, 7, 22, QStringLiteral("Total"), true, Qt::AlignRight);
    Rotulo(t, c.codigo, 7, 16, QStringLiteral("Código"), true, Qt::AlignRight);
    Rotulo(t, c.un, 7, 8, QStringLiteral("Un."), true);
    if (comST)
        Rotulo(t, c.st, 7, largura - c.st, QStringLiteral("Vlr s/ ST"), true, Qt::AlignRight);
    // Hiding the prices leaves the other columns where they are; linhasDoBloco applies the same
    // rule to the values below these titles.
    unit->Visible = total->Visible = !ocultarValores;
    b->Borders.Bottom = true;
    return s;
}

// Prints one band per row of the query, which must already be open. The height is only the
// starting one, since the description memo can grow and the band with it.
ReportSubDetail* TFrmOrcamentoRelOrc::linhasDoBloco(Report& r, TDBQuery& itens, bool comST, double altura,
                                                    bool ocultarValores) {
    const double largura = r.Page.PrintableWidth();
    const ColunasOrc c;
    ReportSubDetail* s = r.AddSubDetail();
    s->DataSource = &NovaFonte(itens);
    ReportBand* l = s->AddBand(BandType::btDetail, altura);
    // Makes the text function for one numeric field. It keeps the name as a bare pointer, so pass
    // string literals, which stay valid until printing. A null field prints as "0,00".
    const auto num = [&itens](const char* nome) {
        return [&itens, nome] { return DuasCasas(ValorOrc(itens, nome).toDouble()); };
    };
    TextoCalculado(l, c.qtde, 0.5, 16, num("ITEMVEN_QTDE"), Qt::AlignRight);
    // Up to three parts, each starting on its own line: the description, the quantity per box when
    // CALC_VOL is set, and the item's note when it is not blank. With CALC_VOL set and QTDE_VOL
    // 12, the second line reads "Qtde p/ CX: 12".
    MemoCalculado(l, c.descricao, 0.5, 92, [&itens] {
        QString memo = TextoOrc(itens, "DESCRICAO_1");
        if (itens.FieldByName(QStringLiteral("CALC_VOL")).AsBoolean())
            memo += QStringLiteral("\nQtde p/ CX: ") +
                    Inteiro(itens.FieldByName(QStringLiteral("QTDE_VOL")).AsFloat());
        const QString obs = TextoOrc(itens, "OBS");
        if (!obs.trimmed().isEmpty())
            memo += u'\n' + obs;
        return memo;
    });
    auto* unit = TextoCalculado(l, c.unitario, 0.5, 20, num("ITEMVEN_PRECO"), Qt::AlignRight);
    auto* total = TextoCalculado(l, c.total, 0.5, 22, num("total_item"), Qt::AlignRight);
    TextoCalculado(
        l, c.codigo, 0.5, 16, [&itens] { return TextoOrc(itens, "CODPROD"); }, Qt::AlignRight);
    TextoCalculado(l, c.un, 0.5, 8, [&itens] { return TextoOrc(itens, "UN"); });
    if (comST)
        TextoCalculado(l, c.st, 0.5, largura - c.st, num("VALOR_PED"), Qt::AlignRight);
    unit->Visible = total->Visible = !ocultarValores;
    // The tint comes from the line's record number, so it has to be set again before each line
    // prints.
    l->OnBeforePrint = [s](ReportBand& b, bool&) { b.Background = TintaDaLinha(s->RecNo()); };
    return s;
}

// Uses the column positions of the item blocks, without the ST column. The footer only reads the
// sums, so they must have been filled by the handler that Montar sets before printing.
void TFrmOrcamentoRelOrc::montarEstoque(Report& r, TDataSet& estoqueVeiculo,
                                        const std::shared_ptr<SomasOrc>& somas,
                                        const OpcoesImpressaoOrcamento& o) {
    const ColunasOrc c;
    // The text functions copy this pointer, so they remain valid after the method returns for as
    // long as the dataset lives.
    TDataSet* estoque = &estoqueVeiculo;
    titulosDoBloco(r, QStringLiteral("Estoque atual no veículo"), false, o.OcultarValores);
    ReportSubDetail* s = r.AddSubDetail();
    s->DataSource = &NovaFonte(*estoque);
    ReportBand* l = s->AddBand(BandType::btDetail, 5);
    const auto qtde = [estoque] { return estoque->FieldByName(QStringLiteral("qtdeVeiculo")).AsFloat(); };
    TextoCalculado(
        l, c.qtde, 0.5, 16, [qtde] { return DuasCasas(qtde()); }, Qt::AlignRight);
    TextoCalculado(l, c.descricao, 0.5, 92, [estoque] { return TextoOrc(*estoque, "DESCRICAO"); });
    auto* unit = TextoCalculado(
        l, c.unitario, 0.5, 20, [estoque] { return DuasCasas(ValorOrc(*estoque, "VALORF").toDouble()); },
        Qt::AlignRight);
    // The line total is worked out here from price and quantity, with the same formula as the
    // block's sum in Montar: 12.50 x 4 gives 50.00. Keep the two alike, or the footer will not
    // match its lines.
    auto* total = TextoCalculado(
        l, c.total, 0.5, 22,
        [estoque, qtde] { return Moeda(Currency(ValorOrc(*estoque, "VALORF").toDouble() * qtde())); },
        Qt::AlignRight);
    TextoCalculado(
        l, c.codigo, 0.5, 16, [estoque] { return TextoOrc(*estoque, "CODPROD"); }, Qt::AlignRight);
    TextoCalculado(l, c.un, 0.5, 8, [estoque] { return TextoOrc(*estoque, "UNIDADE"); });
    unit->Visible = total->Visible = !o.OcultarValores;
    // Rows with no stock left, or with a negative quantity, are skipped at print time rather than
    // in the query. The sum's filter in Montar follows the same rule.
    l->OnBeforePrint = [qtde, s](ReportBand& b, bool& imprime) {
        imprime = qtde() > 0;
        b.Background = TintaDaLinha(s->RecNo());
    };
    ReportBand* soma = s->AddBand(BandType::btFooter, 7);
    soma->Borders.Top = true;
    TextoCalculado(soma, 0, 1, 60,
                   [somas] { return QStringLiteral("Qtde itens: ") + Inteiro(somas->veiculo.qtde); });
    auto* valor = TextoCalculado(
        soma, 62, 1, 80, [somas] { return QStringLiteral("  VALOR TOTAL: ") + Moeda(somas->veiculo.total); });
    valor->Visible = !o.OcultarValores;
}

// Adds the totals, payment and signature bands, then the page footer. The quote's own amounts come
// from its stored columns, while the quantities and the bonus and exchange totals come from the
// sums of the item rows.
void TFrmOrcamentoRelOrc::montarTotais(Report& r, TDBQuery& venda, const std::shared_ptr<SomasOrc>& somas,
                                       const OpcoesImpressaoOrcamento& o, bool consignado) {
    const double largura = r.Page.PrintableWidth();
    const auto campo = [&venda](const char* nome) {
        return [&venda, nome] { return TextoOrc(venda, nome); };
    };
    // Totals.
    ReportBand* totais = r.AddBand(BandType::btSummary, 9);
    totais->Borders.Top = true;
    // Adds the quantities of the three item blocks, so 10 sold, 2 bonus and 1 exchanged print 13.
    // The vehicle stock is not part of it.
    TextoCalculado(totais, 0, 1, 40, [somas] {
        return QStringLiteral("Qtde itens: ") +
               Inteiro(somas->venda.qtde + somas->bonificacao.qtde + somas->troca.qtde);
    });
    auto* subtotal = TextoCalculado(totais, 42, 1, 90, [&venda] {
        return QStringLiteral("Sub-Total: ") + Moeda(ValorOrc(venda, "SUBTOTAL")) +
               QStringLiteral("    Desconto: ") + Moeda(ValorOrc(venda, "DESCVALOR"));
    });
    // The sale total is the quote's stored TOTAL, not the sum of the lines above. The bonus and
    // exchange lines are added only when their sum is above zero, so the memo has one to three
    // lines.
    auto* memoTotais = MemoCalculado(totais, 134, 1, largura - 134, [&venda, somas] {
        QString t = QStringLiteral("Total venda: ") + Moeda(ValorOrc(venda, "TOTAL"));
        if (somas->bonificacao.total > Currency())
            t += QStringLiteral("\nTotal bonificação: ") + Moeda(somas->bonificacao.total);
        if (somas->troca.total > Currency())
            t += QStringLiteral("\nTotal troca: ") + Moeda(somas->troca.total);
        return t;
    });
    memoTotais->Font.setBold(true);
    // Hiding the values removes the amounts, but the item quantity still prints.
    subtotal->Visible = memoTotais->Visible = !o.OcultarValores;

    ReportBand* pagamento = r.AddBand(BandType::btSummary, 12);
    TextoCalculado(pagamento, 0, 1, 90,
                   [&venda] { return QStringLiteral("Forma Pagto: ") + TextoOrc(venda, "DescFormaPagto"); });
    TextoCalculado(pagamento, 92, 1, 50, campo("TIPOPAGTO"));
    TextoCalculado(pagamento, 144, 1, largura - 144,
                   [&venda] { return QStringLiteral("Comprador: ") + TextoOrc(venda, "COMPRADOR"); });
    MemoCalculado(pagamento, 0, 6, largura, campo("OBS"));
    // Visibility is fixed while the layout is built, because the status is already known from the
    // opened quote.
    pagamento->Visible = !consignado;

    ReportBand* assinatura = r.AddBand(BandType::btSummary, 18);
    Rotulo(assinatura, 0, 8, largura, QStringLiteral("____________________________________________"), false,
           Qt::AlignHCenter);
    // The company name is read now and printed as a fixed caption, unlike the texts taken from the
    // quote at print time.
    Rotulo(assinatura, 0, 12, largura, Empresa().RAZAOSOC, false, Qt::AlignHCenter);
    assinatura->Visible = !consignado;

    ReportBand* rodape = r.AddBand(BandType::btFooter, 11);
    rodape->Borders.Top = true;
    // The width stops at largura - 32, short of the page number at largura - 30. Only the sentence
    // is hidden on a consigned quote; the page numbers remain.
    auto* frase = Rotulo(rodape, 0, 1, largura - 32, FraseOrdemVenda());
    frase->Visible = !consignado;
    CampoPagina(rodape, largura - 30, 1);
    CampoUltimaPagina(rodape, largura - 12, 1, QStringLiteral("-"));
}

} // namespace talvex::reports
