/*
 * Prints a quote as a commercial proposal, with its services and its products in two separate
 * lists between the customer heading and the totals. Montar opens the quote, item and vehicle
 * queries first, because the presence and sum of the services decide what the layout shows. The
 * other methods then add their bands in printing order. Fields hold callbacks that read the
 * current row while the report prints, so the queries must outlive the layout code. Hiding prices
 * has two degrees, worked out in Montar and passed down. TextoComposicao stands apart and runs two
 * queries of its own for the lines under a composed product.
 */
#include "reports/quotes/rel_orc_antigo.h"

#include "data/opcoes_empresa.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/quotes/orcamento_impresso.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// Items of the quote: its products (group above 0 or none) or its services (group 0).
TDBQuery& abrirItensAntigo(Impresso& impresso, int codVenda, bool servicos) {
    // The inner join is there because the product's group decides which list an item belongs to.
    // The explicit null test matters: a comparison with a null group is not true, so without it
    // products with no group would drop out. The line total is rounded to four decimals in SQL, so
    // 3 x 1.23456 = 3.70368 becomes 3.7037. N_ITEM gives the order and the key breaks ties.
    TDBQuery& q = impresso.NovaConsulta(
        QStringLiteral(
            R"(select i.*, p."UNIDADE", round(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO", 4) as "total_item" )"
            R"(from "ITEMORC" i join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" = )"
            R"(:codvenda and %1 order by i."N_ITEM", i."ID_ITEMORC")")
            .arg(servicos ? QLatin1String(R"(p."CODGRUPO" = 0)")
                          : QLatin1String(R"((p."CODGRUPO" > 0 or p."CODGRUPO" is null))")));
    // The quote's code is bound as a parameter, while the group condition is pasted into the text,
    // which works because it is one of two literals chosen above.
    q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
    q.Open();
    return q;
}

// A field of an item list as the layout prints it: two decimals, or the text.
std::function<QString()> numeroOrcAntigo(TDBQuery& q, const char* campo) {
    // The query is captured by reference and read when the line prints, so the same callback
    // yields each row's value in turn. The field name is kept as a bare pointer and must therefore
    // be a string literal or something that lives as long.
    return [&q, campo] { return DuasCasas(ValorOrc(q, campo).toDouble()); };
}
std::function<QString()> textoOrcAntigo(TDBQuery& q, const char* campo) {
    return [&q, campo] { return TextoOrc(q, campo); };
}

} // namespace

QString TextoComposicao(TDBConnection& conexao, int codProdComp) {
    // Zero or a negative code means no composition, and returning here spares both queries. The
    // report's line callback relies on this, since it calls in with 0 for plain products.
    if (codProdComp <= 0)
        return QString();
    const auto& fs = TFormatSettings::Brazil();
    // Quantity and description of the rows of one bound code.
    const auto abrir = [codProdComp](TDBQuery& q, const QString& sql) {
        // Both statements must name their parameter :codigo, as this helper binds that name
        // whichever text it receives.
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("codigo")).SetAsInteger(codProdComp);
        q.Open();
    };
    TDBQuery comp(&conexao);
    abrir(comp, QStringLiteral(R"(select pc."QTDE_UNIT", p."DESCRICAO" from "CADPROD_COMP" pc left join )"
                               R"("CADPROD" p on p."CODPROD" = pc."CODPROD_SUPR" where pc."CODPROD_COMP" = )"
                               R"(:codigo order by pc."N_ITEM", pc."CODPROD_COMP")"));
    QString texto;
    double qtdeComposicao = 0;
    // One composition row is used, the first by N_ITEM; further rows are not read. Its quantity is
    // kept because the sub-items below are multiplied by it. The left join keeps the row even when
    // the component has no product, so the quantity still prints.
    if (!comp.IsEmpty()) {
        qtdeComposicao = comp.FieldByName(QStringLiteral("QTDE_UNIT")).AsFloat();
        // Each piece starts with its own line break, so the text can be appended straight after a
        // description. A caller that prints it alone has to drop the first character.
        texto += QStringLiteral("\nComposição: ") + FloatToStr(qtdeComposicao, fs) + QStringLiteral(" - ") +
                 TextoOrc(comp, "DESCRICAO");
    }
    TDBQuery sub(&conexao);
    abrir(sub, QStringLiteral(R"(select s."QTDE_UNIT", p."DESCRICAO" from "CADPROD_COMP_SUB" s left join )"
                              R"("CADPROD" p on p."CODPROD" = s."CODPROD_ACAB_SUB" where s."CODPROD_SUPR" = )"
                              R"(:codigo order by s."N_ITEM", s."CODPROD_COMP_SUB")"));
    if (!sub.IsEmpty()) {
        texto += QStringLiteral("\nItens da composição:");
        // Sub-item quantities are per unit of the composition, so they are scaled here: a
        // composition of 3 with a sub-item of 1.5 prints 4,5, with the Brazilian decimal comma.
        for (sub.First(); !sub.Eof(); sub.Next())
            texto += u'\n' +
                     FloatToStr(sub.FieldByName(QStringLiteral("QTDE_UNIT")).AsFloat() * qtdeComposicao, fs) +
                     QStringLiteral(" - ") + TextoOrc(sub, "DESCRICAO");
        texto += u'\n';
    }
    return texto;
}

Tfrmrelorc::Tfrmrelorc(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Tfrmrelorc::Opcoes Tfrmrelorc::OpcoesDaEmpresa(bool ocultarValores) {
    // The company's options are looked up by the number in its CPF field. OcultarSoPrecos has no
    // effect by itself: it narrows OcultarValores, and both are combined in Montar.
    const auto o = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF);
    Opcoes r;
    r.OcultarValores = ocultarValores;
    r.OcultarSoPrecos = o.Ligada(QStringLiteral("OPCAO_OCULTAR_SO_PRECOS_PRODUTOS"));
    r.SemDescPercent = o.Ligada(QStringLiteral("OPCAO_ORCAMENTO_SEM_DESC_PERCENT"));
    return r;
}

Report& Tfrmrelorc::Montar(int codVenda, const Opcoes& o) {
    // The references obtained here end up inside the print callbacks, long after this method has
    // returned, which is why the queries come from the printout object and are not locals.
    TDBQuery& venda = AbrirOrcamento(*this, codVenda);
    TDBQuery& itens = abrirItensAntigo(*this, codVenda, false);
    TDBQuery& servicos = abrirItensAntigo(*this, codVenda, true);
    TDBQuery& veiculo = NovaConsulta(QStringLiteral(
        R"(select "MODELO", "COR", "PLACA", "ANOMODELO" from "CADVEICULO" where "CODCLI" = :codcli and )"
        R"("CODVEICULO" = :codveiculo)"));
    // Customer and vehicle code must both match, so a vehicle code is looked up among this
    // customer's own vehicles.
    veiculo.ParamByName(QStringLiteral("codcli"))
        .SetAsInteger(venda.FieldByName(QStringLiteral("CODCLI")).AsInteger());
    veiculo.ParamByName(QStringLiteral("codveiculo"))
        .SetAsInteger(venda.FieldByName(QStringLiteral("CODVEICULO")).AsInteger());
    veiculo.Open();
    const bool temServicos = !servicos.IsEmpty();
    // The services are summed before the layout exists, because the summary prints the sum after
    // the list has been left behind. The loop runs the cursor to the end, hence the First() after
    // it, which puts the list back on its first row.
    Currency totalServ;
    for (servicos.First(); !servicos.Eof(); servicos.Next())
        totalServ += ValorOrc(servicos, "total_item");
    servicos.First();
    // With OcultarValores alone, services, products and the totals band lose their amounts. With
    // OcultarSoPrecos as well this is false, and the products alone lose their price columns,
    // since montarProdutos tests OcultarValores directly.
    const bool ocultaTudo = o.OcultarValores && !o.OcultarSoPrecos;

    Report& r = NovoRelatorio(QStringLiteral("Proposta Comercial"));
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(venda);
    montarCabecalho(r, venda, veiculo);
    montarServicos(r, servicos, temServicos, ocultaTudo);
    montarProdutos(r, itens, o);
    montarResumo(r, venda, totalServ, temServicos, ocultaTudo, o);
    return r;
}

void Tfrmrelorc::montarCabecalho(Report& r, TDBQuery& venda, TDBQuery& veiculo) {
    const double largura = r.Page.PrintableWidth();
    // The callbacks below take this lambda by value. Captured by reference it would dangle, as
    // they run after this method has ended; the query it refers to lives on.
    const auto v = [&venda](const char* campo) { return TextoOrc(venda, campo); };
    ReportBand* timbre = r.AddBand(BandType::btTitle, 24);
    AdicionarTimbre(timbre, GrupoLogo::CnpjComoGravado);

    ReportBand* titulo = r.AddBand(BandType::btTitle, 9);
    titulo->Borders.Top = titulo->Borders.Bottom = true;
    // The number is padded with zeros to six digits, so 123 prints as 000123, and a longer number
    // prints in full.
    TextoCalculado(
        titulo, 0, 2, 40,
        [&venda] {
            return QStringLiteral("N°: ") +
                   QStringLiteral("%1").arg(venda.FieldByName(QStringLiteral("CODVENDA")).AsInteger(), 6, 10,
                                            QLatin1Char('0'));
        },
        Qt::AlignLeft, true);
    TextoCalculado(titulo, 42, 2, 50,
                   [&venda] { return QStringLiteral("Emissão: ") + DataOrc(venda, "DATA"); });
    Rotulo(titulo, 94, 1.5, largura - 94, QStringLiteral("Proposta Comercial"), true, Qt::AlignRight)->Font =
        FonteArial(12, true);

    ReportBand* cliente = r.AddBand(BandType::btTitle, 17);
    // A name typed on the quote wins over the registered customer, and the asterisk marks it as
    // such. Blanks alone count as no name. Phone, city and state likewise offer the quote's own
    // field before the registered one.
    TextoCalculado(cliente, 0, 1, 120, [v] {
        return v("NOME_ORC").trimmed().isEmpty() ? QStringLiteral("Cliente: ") + v("RAZAOSOC")
                                                 : QStringLiteral("*Cliente: ") + v("NOME_ORC");
    });
    TextoCalculado(cliente, 122, 1, 45,
                   [v] { return QStringLiteral("Fone: ") + primeiroPreenchido(v("TEL_ORC"), v("TEL")); });
    TextoCalculado(cliente, 169, 1, largura - 169,
                   [v] { return primeiroPreenchido(v("TEL_ORC_2"), v("TEL2")); });
    TextoCalculado(cliente, 0, 6, 120, [v] {
        return QStringLiteral("Logradouro: ") + v("RUA") + QStringLiteral(", ") + v("NUMERO") +
               QStringLiteral("  ") + v("COMPLEMENTO");
    });
    TextoCalculado(cliente, 122, 6, 60, [v] {
        return QStringLiteral("Cidade: ") + primeiroPreenchido(v("CIDADE_ORC"), v("CIDADE_NOME"));
    });
    TextoCalculado(cliente, 184, 6, largura - 184,
                   [v] { return QStringLiteral("UF: ") + primeiroPreenchido(v("UF_ORC"), v("UF_CLIENTE")); });
    TextoCalculado(cliente, 0, 11, 120, [v] { return QStringLiteral("Bairro: ") + v("BAIRRO"); });
    TextoCalculado(cliente, 122, 11, largura - 122, [v] { return QStringLiteral("CPF/CNPJ: ") + v("CPF"); });

    TextosDentroDaCaixa(cliente);

    ReportBand* solicitante = r.AddBand(BandType::btTitle, 6);
    TextoCalculado(solicitante, 0, 1, 120,
                   [v] { return QStringLiteral("Solicitante: ") + v("SOLICITANTE"); });
    TextoCalculado(solicitante, 122, 1, largura - 122,
                   [v] { return QStringLiteral("Prazo de Validade: ") + v("DESC_PRAZO_VALIDADE"); });
    TextosDentroDaCaixa(solicitante);
    // The band is dropped when both texts are empty, so the heading leaves no blank strip. One of
    // the two is enough to print it.
    solicitante->OnBeforePrint = [v](ReportBand&, bool& imprime) {
        imprime = !v("SOLICITANTE").isEmpty() || !v("DESC_PRAZO_VALIDADE").isEmpty();
    };

    ReportBand* carro = r.AddBand(BandType::btTitle, 6);
    const auto c = [&veiculo](const char* campo) { return TextoOrc(veiculo, campo); };
    TextoCalculado(carro, 0, 1, 60, [c] { return QStringLiteral("Modelo: ") + c("MODELO"); });
    TextoCalculado(carro, 62, 1, 40, [c] { return QStringLiteral("Cor: ") + c("COR"); });
    TextoCalculado(carro, 104, 1, 30, [c] { return QStringLiteral("Placa: ") + c("PLACA"); });
    TextoCalculado(carro, 136, 1, 35, [c] { return QStringLiteral("Ano/Modelo: ") + c("ANOMODELO"); });
    // The mileage comes from the quote's row, unlike the other fields of this band, which come
    // from the vehicle's.
    TextoCalculado(carro, 173, 1, largura - 173, [v] { return QStringLiteral("KM: ") + v("KM"); });
    carro->OnBeforePrint = [c](ReportBand&, bool& imprime) { imprime = !c("MODELO").trimmed().isEmpty(); };

    ReportBand* placa = r.AddBand(BandType::btTitle, 6);
    TextoCalculado(placa, 0, 1, 60, [v] { return QStringLiteral("*Placa: ") + v("PLACA_ORC"); });
    TextoCalculado(placa, 62, 1, 60, [v] { return QStringLiteral("*Ano/Modelo: ") + v("ANO_MODELO_ORC"); });
    TextoCalculado(placa, 124, 1, largura - 124, [v] { return QStringLiteral("KM: ") + v("KM"); });
    TextosDentroDaCaixa(carro);
    TextosDentroDaCaixa(placa);
    // The name on the quote decides here, not the plate: a quote for a named customer prints this
    // band even when its plate is blank. It is independent of the registered vehicle's band above.
    placa->OnBeforePrint = [v](ReportBand&, bool& imprime) { imprime = !v("NOME_ORC").trimmed().isEmpty(); };
}

void Tfrmrelorc::montarServicos(Report& r, TDBQuery& servicos, bool temServicos, bool ocultaTudo) {
    const double largura = r.Page.PrintableWidth();

    // Services.
    ReportSubDetail* serv = r.AddSubDetail();
    serv->DataSource = &NovaFonte(servicos);
    // Hides the heading together with the list, so a quote without services does not show an empty
    // titled block.
    serv->Visible = temServicos;
    ReportBand* servCab = serv->AddBand(BandType::btHeader, 12);
    Rotulo(servCab, 0, 1, largura, QStringLiteral("Serviços"), true)->Font = FonteArial(10, true);
    ReportBand* servLinha = serv->AddBand(BandType::btDetail, 5);
    servLinha->Borders.Bottom = true;
    // One table places title and value alike, with gaps of 2 between columns: 38 + 110 = 148, and
    // the next starts at 150. The last column takes whatever width remains.
    const struct {
        double x, w;
        const char* titulo;
        std::function<QString()> valor;
        Qt::Alignment alinhamento;
        bool preco;
    } colServ[] = {
        {0, 18, "Código", textoOrcAntigo(servicos, "CODPROD"), Qt::AlignLeft, false},
        {20, 16, "Qtde", numeroOrcAntigo(servicos, "ITEMVEN_QTDE"), Qt::AlignRight, false},
        {38, 110, "Descrição do Serviço", textoOrcAntigo(servicos, "DESC_ITEM"), Qt::AlignLeft, false},
        {150, 24, "Valor Unit.", numeroOrcAntigo(servicos, "ITEMVEN_PRECO"), Qt::AlignRight, true},
        {176, largura - 176, "Valor Total", numeroOrcAntigo(servicos, "total_item"), Qt::AlignRight, true}};
    for (const auto& col : colServ) {
        auto* t = Rotulo(servCab, col.x, 7, col.w, QString::fromUtf8(col.titulo), true, col.alinhamento);
        auto* f = TextoCalculado(servLinha, col.x, 0.5, col.w, col.valor, col.alinhamento);
        // Title and value are switched together, and a hidden price column leaves its space free
        // instead of moving the others.
        t->Visible = f->Visible = !(col.preco && ocultaTudo);
    }
}

void Tfrmrelorc::montarProdutos(Report& r, TDBQuery& itens, const Opcoes& o) {
    const double largura = r.Page.PrintableWidth();

    // Products, each followed by its composition.
    ReportSubDetail* prod = r.AddSubDetail();
    prod->DataSource = &NovaFonte(itens);
    ReportBand* prodCab = prod->AddBand(BandType::btHeader, 12);
    Rotulo(prodCab, 0, 1, largura, QStringLiteral("Peças/Produtos"), true)->Font = FonteArial(10, true);
    ReportBand* prodLinha = prod->AddBand(BandType::btDetail, 5);
    const struct {
        double x, w;
        const char* titulo;
        Qt::Alignment alinhamento;
        bool preco;
    } colProd[] = {
        {0, 18, "Código", Qt::AlignLeft, false},  {20, 16, "Qtde", Qt::AlignRight, false},
        {38, 10, "Un.", Qt::AlignLeft, false},    {50, 100, "Descrição do Produto", Qt::AlignLeft, false},
        {152, 22, "Unit.", Qt::AlignRight, true}, {176, largura - 176, "Total", Qt::AlignRight, true}};
    // The fields are collected in the order of colProd because the loop below pairs the two by
    // index. A column added to one must be added to the other at the same position.
    std::vector<ReportElement*> camposProd;
    camposProd.push_back(TextoCalculado(prodLinha, 0, 0.5, 18, textoOrcAntigo(itens, "CODPROD")));
    camposProd.push_back(
        TextoCalculado(prodLinha, 20, 0.5, 16, numeroOrcAntigo(itens, "ITEMVEN_QTDE"), Qt::AlignRight));
    camposProd.push_back(TextoCalculado(prodLinha, 38, 0.5, 10, textoOrcAntigo(itens, "UNIDADE")));
    // The description is a memo so that a long text can wrap inside its 100 of width.
    camposProd.push_back(MemoCalculado(prodLinha, 50, 0.5, 100, textoOrcAntigo(itens, "DESC_ITEM")));
    camposProd.push_back(
        TextoCalculado(prodLinha, 152, 0.5, 22, numeroOrcAntigo(itens, "ITEMVEN_PRECO"), Qt::AlignRight));
    camposProd.push_back(TextoCalculado(prodLinha, 176, 0.5, largura - 176,
                                        numeroOrcAntigo(itens, "total_item"), Qt::AlignRight));
    for (size_t i = 0; i < std::size(colProd); ++i) {
        auto* t = Rotulo(prodCab, colProd[i].x, 7, colProd[i].w, QString::fromUtf8(colProd[i].titulo), true,
                         colProd[i].alinhamento);
        t->Visible = camposProd[i]->Visible = !(colProd[i].preco && o.OcultarValores);
    }
    const auto codComp = [&itens] {
        // FindField tolerates a row set without this column. A missing column and a null both
        // become 0, which the callers read as no composition.
        const TField* f = itens.FindField(QStringLiteral("CODPROD_COMP"));
        return f && !f->IsNull() ? f->AsInteger() : 0;
    };
    // The line's bottom border only for an item without composition; the composition band closes the others.
    prodLinha->OnBeforePrint = [codComp](ReportBand& b, bool&) { b.Borders.Bottom = codComp() <= 0; };
    // A child band prints right under its product line, which keeps the composition with the item
    // it belongs to.
    ReportBand* composicao = prodLinha->AddChild(5);
    composicao->Borders.Bottom = true;
    // Shared between the band's callback, which fills it, and the memo's, which prints it. Both
    // outlive this method, so a local string would not do.
    auto texto = std::make_shared<QString>();
    // Drops the line break that TextoComposicao puts in front; an empty text stays empty.
    MemoCalculado(composicao, 50, 0, 100, [texto] { return texto->mid(1); });
    // Builds the text anew for each product before the band prints, so the memo never shows the
    // previous item's composition. The queries thus run during printing, once per composed
    // product.
    composicao->OnBeforePrint = [this, codComp, texto](ReportBand&, bool& imprime) {
        *texto = TextoComposicao(Conexao(), codComp());
        imprime = codComp() > 0;
    };
}

void Tfrmrelorc::montarResumo(Report& r, TDBQuery& venda, Currency totalServ, bool temServicos,
                              bool ocultaTudo, const Opcoes& o) {
    const double largura = r.Page.PrintableWidth();
    const auto v = [&venda](const char* campo) { return TextoOrc(venda, campo); };
    const auto moeda = [&venda](const char* campo) { return Moeda(ValorOrc(venda, campo)); };
    // Summaries.
    ReportBand* servProd = r.AddBand(BandType::btSummary, 6);
    servProd->Visible = temServicos;
    // The quote's subtotal covers both lists, so the products' share is found by subtraction: a
    // subtotal of 500 with services of 120 gives products of 380. The services' sum is captured by
    // value, as the parameter is gone by printing time.
    TextoCalculado(servProd, 0, 1, largura, [&venda, totalServ] {
        return QStringLiteral("Serviços: ") + Moeda(totalServ) + QStringLiteral("    Produtos: ") +
               Moeda(ValorOrc(venda, "SUBTOTAL") - totalServ);
    });
    ReportBand* totais = r.AddBand(BandType::btSummary, 7);
    totais->Borders.Top = true;
    totais->Visible = !ocultaTudo;
    // SemDescPercent removes just the percentage; the discount in money stays. All amounts are
    // those stored on the quote, not sums made while printing.
    TextoCalculado(
        totais, 0, 1.5, largura,
        [&venda, moeda, o] {
            QString t = QStringLiteral("Sub-Total: ") + moeda("SUBTOTAL");
            if (!o.SemDescPercent)
                t += QStringLiteral("    Desc. %: ") + DuasCasas(ValorOrc(venda, "DESCONTO").toDouble());
            return t + QStringLiteral("    Desc. R$: ") + moeda("DESCVALOR") + QStringLiteral("    TOTAL: ") +
                   moeda("TOTAL");
        },
        Qt::AlignLeft, true);
    ReportBand* pagamento = r.AddBand(BandType::btSummary, 12);
    TextoCalculado(pagamento, 0, 1, 120,
                   [v] { return QStringLiteral("Forma de Pagamento: ") + v("DescFormaPagto"); });
    TextoCalculado(pagamento, 122, 1, largura - 122,
                   [v] { return QStringLiteral("Frete: ") + v("TIPO_FRETE"); });
    MemoCalculado(pagamento, 0, 6, largura, [v] { return v("OBS"); });
    ReportBand* assinatura = r.AddBand(BandType::btSummary, 20);
    Rotulo(assinatura, 0, 8, largura, QStringLiteral("____________________________________________"), false,
           Qt::AlignHCenter);
    Rotulo(assinatura, 0, 12, largura, Empresa().RAZAOSOC, false, Qt::AlignHCenter);
    CampoPagina(assinatura, largura - 30, 16);
    CampoUltimaPagina(assinatura, largura - 12, 16, QStringLiteral("-"));
}

} // namespace talvex::reports
