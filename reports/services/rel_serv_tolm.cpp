/*
 * Builds the service order in one report, for rentals billed by the hour as well as for ordinary
 * orders. Montar opens the queries first, because the order type and the presence of services
 * decide at build time which columns and sections exist; the section methods then add their parts
 * in paper order. They share a Consultas, which lives only as long as Montar, so they take the
 * query references and flags out of it before handing lambdas to the fields. Those lambdas read
 * the queries' current records later, while the report runs. Compositions are the exception to the
 * early opening: their two queries are reopened for each product that has one.
 */
#include "reports/services/rel_serv_tolm.h"

#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "reports/finance/recibo_layout.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"

#include <cmath>
#include <memory>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// Compared whole with TIPO_OS, accents and capitals included; an order with any other text, or
// none, is laid out as an ordinary one.
const QString kTipoLocacaoTolm = QStringLiteral("LOCAÇÃO");

// A quantity in the general number format: "3", "1,5".
QString numeroGeral(double v) {
    // Fifteen significant digits hide binary noise: 0.1 * 3 prints as "0,3". Trailing zeros are
    // dropped, and there is no thousands separator.
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

// The composition lines of a product item: its composition's first component and that component's own items
// multiplied by its quantity.
QString textoComposicao(TDBQuery& comp, TDBQuery& sub, int codComp) {
    // The same two queries serve all products, so each is closed, given its new parameter and
    // opened again; otherwise the rows of the previous product would remain.
    comp.Close();
    comp.ParamByName(QStringLiteral("CODPROD_COMP")).SetAsInteger(codComp);
    comp.Open();
    if (comp.IsEmpty())
        return QString();
    // Only the first row is read, so the query's order by N_ITEM decides which component is shown.
    const double qtde = comp.FieldByName(QStringLiteral("QTDE_UNIT")).AsFloat();
    // The empty first string puts a blank line between the product and its composition. With a
    // component quantity of 2 and one item of 1.5 per unit, the lines are a blank, "Composição: 2
    // - ...", a blank, "Itens da composição:", "3 - ..." and a closing blank. Without items only
    // the first two remain.
    QStringList l{QString(), QStringLiteral("Composição: ") + numeroGeral(qtde) + QStringLiteral(" - ") +
                                 Txt(comp, "DESCRICAO")};
    sub.Close();
    sub.ParamByName(QStringLiteral("CODPROD_SUPR"))
        .SetAsInteger(comp.FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger());
    sub.Open();
    if (!sub.IsEmpty()) {
        l << QString() << QStringLiteral("Itens da composição:");
        for (sub.First(); !sub.Eof(); sub.Next())
            l << numeroGeral(sub.FieldByName(QStringLiteral("QTDE_UNIT")).AsFloat() * qtde) +
                     QStringLiteral(" - ") + Txt(sub, "DESCRICAO");
        l << QString();
    }
    return l.join(u'\n');
}

// One column of an item list. The braces fill the members in this order, so a left-aligned column
// has to spell out visivel before its alignment.
struct ColunaTolm {
    double x, w;
    const char* titulo;
    std::function<QString()> valor;
    bool visivel = true;
    Qt::Alignment a = Qt::AlignRight;
};

void colunasTolm(ReportBand* cab, double topo, ReportBand* linha, const std::vector<ColunaTolm>& cs) {
    for (const ColunaTolm& c : cs) {
        // A hidden column gets neither caption nor value, and the others do not move up: every
        // column keeps its fixed x and a gap stays where the hidden one would be.
        if (!c.visivel)
            continue;
        Rotulo(cab, c.x, topo, c.w, QString::fromUtf8(c.titulo), true, c.a);
        if (c.a == Qt::AlignLeft)
            MemoCalc(linha, c.x, 0, c.w, c.valor);
        else
            Calc(linha, c.x, 0, c.w, c.valor, false, c.a);
    }
}

} // namespace

// Writes the hour total with two decimals and carries a fraction of exactly 60 to the next hour:
// 2.60 becomes 260 hundredths, then 300, and prints as three hours. Other fractions stay as they
// are, 2.59 and 2.61 among them. Rounding to whole hundredths first makes the comparison exact,
// which it would not be on a double.
QString TextoTotalHoras(double horas) {
    qint64 centesimos = qRound64(horas * 100);
    if (centesimos % 100 == 60)
        centesimos += 40;
    return ReportFormat::FormatFloat(QStringLiteral("0.00"), double(centesimos) / 100);
}

TfrmRelServTolm::TfrmRelServTolm(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The statements of one order.
struct TfrmRelServTolm::Consultas {
    // Plain pointers that own nothing; the queries outlive this struct, which is a local of
    // Montar.
    TDBQuery *os, *extra, *produtos, *servicos, *parcelas, *composicao, *subComposicao, *vinculadas,
        *renovacoes;
    bool locacao = false;    // a rental order: items by hours, the signature lines
    bool semValores = false; // "Oc&ultar Valores"
};

Report& TfrmRelServTolm::Montar(const ImpressaoOSTolm& e) {
    const auto opcoes = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF);
    const QString cabecalho = opcoes.Texto(QStringLiteral("OPCAO_CABECALHO_OS_TOLM"));
    // At most sixteen chosen instalments are used: of twenty, the first sixteen in selection
    // order; a shorter or empty list stays as it is. The instalment query and the renewal band
    // both get this cut list, so they agree.
    const QList<int> parcelasEscolhidas = e.ParcelasSelecionadas.mid(0, 16);
    Consultas c;
    // Has to precede the sections, which read the order's fields, the rental flag and whether
    // there are services while they are being laid out.
    abrirConsultas(c, e, parcelasEscolhidas);

    Report& r = NovoRelatorio(QStringLiteral("Ordem de Serviço"));
    r.DefaultFont = FonteArial(8);
    montarCabecalho(r, c, cabecalho, parcelasEscolhidas);
    montarProdutos(r, c);
    montarServicos(r, c);
    montarTotais(r, c);
    montarBancoHoras(r, e);
    montarAssinatura(r, c, e, opcoes);

    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, 0, 1);
    CampoUltimaPagina(rodape, 18, 1);
    return r;
}

void TfrmRelServTolm::abrirConsultas(Consultas& c, const ImpressaoOSTolm& e,
                                     const QList<int>& parcelasEscolhidas) {
    TDBQuery& os = ConsultaOrdem(*this);
    // TOTALSERV is already net of the service discount, so the subtotal adds it back: 900 with a
    // discount of 100 gives 1000. Without the coalesce a null discount would turn the whole sum
    // null.
    TDBQuery& extra = NovaConsulta(
        QStringLiteral(R"(select coalesce("V_DESC_SERV", 0) as "V_DESC_SERV", )"
                       R"(coalesce("TOTALSERV", 0) + coalesce("V_DESC_SERV", 0) as "SubTotalServicos" )"
                       R"(from "SERVICOS" where "CODSERV" = :codserv)"));
    // An item's own description wins; when it is null or empty the catalogue's is used, and the
    // left join keeps items whose product is no longer in the catalogue. somaLocacao multiplies by
    // QTDE_DIA rounded to two decimals, or leaves that factor out when it is not above zero: 2
    // units at 10 give 50 for 2.5 and 20 for 0.
    TDBQuery& produtos = NovaConsulta(QStringLiteral(
        R"(select i."CODPROD", coalesce(nullif(i."DESCRICAO_ITEM_OS", ''), p."DESCRICAO", '') as "DESCRICAO_ITEM_OS", )"
        R"(coalesce(i."CODPROD_COMP", 0) as "CODPROD_COMP", coalesce(i."ITEMVEN_QTDE", 0) as "ITEMVEN_QTDE", )"
        R"(coalesce(i."ITEMVEN_PRECO", 0) as "ITEMVEN_PRECO", round(coalesce(i."QTDE_DIA", 0), 2) as "QTDE_DIA", )"
        R"(coalesce(i."VLR_LOCACAO", 0) as "VLR_LOCACAO", )"
        R"(round(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0), 4) as "total", )"
        R"(round(case when round(coalesce(i."QTDE_DIA", 0), 2) > 0 then round(coalesce(i."QTDE_DIA", 0), 2) * )"
        R"(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."VLR_LOCACAO", 0) else coalesce(i."ITEMVEN_QTDE", 0) * )"
        R"(coalesce(i."VLR_LOCACAO", 0) end, 4) as "somaLocacao" )"
        R"(from "SERVITEMVENDA" i left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
        R"(where i."CODSERV" = :codserv order by i."ID_SERVITEMVENDA")"));
    // A service billed by whole days (rounded), or once when that comes to none.
    TDBQuery& servicos = NovaConsulta(QStringLiteral(
        R"(select i."CODITEM", coalesce(p."DESCRICAO", '') as "DESCRICAO", coalesce(i."ITEMVEN_QTDE", 0) as "ITEMVEN_QTDE", )"
        R"(coalesce(i."ITEMVEN_PRECO", 0) as "ITEMVEN_PRECO", coalesce(i."QTDE_DIA", 0) as "QTDE_DIA", )"
        R"(round(case when round(coalesce(i."QTDE_DIA", 0)) > 0 then round(coalesce(i."QTDE_DIA", 0)) else 1 end )"
        R"(* coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0), 4) as "total" )"
        R"(from "SERVITEM" i left join "CADPROD" p on p."CODPROD" = i."CODITEM" )"
        R"(where i."CODSERV" = :codserv order by i."ID_SERVITEM")"));
    TDBQuery& parcelas = ConsultaParcelas(*this);
    // The two composition queries have a parameter of their own instead of the order number, and
    // textoComposicao opens them while the products print.
    TDBQuery& composicao = NovaConsulta(QStringLiteral(
        R"(select c."CODPROD_COMP", c."QTDE_UNIT", coalesce(p."DESCRICAO", '') as "DESCRICAO" from "CADPROD_COMP" c )"
        R"(left join "CADPROD" p on p."CODPROD" = c."CODPROD_SUPR" where c."CODPROD_COMP" = :CODPROD_COMP )"
        R"(order by c."N_ITEM")"));
    TDBQuery& subComposicao = NovaConsulta(QStringLiteral(
        R"(select s."QTDE_UNIT", coalesce(p."DESCRICAO", '') as "DESCRICAO" from "CADPROD_COMP_SUB" s )"
        R"(left join "CADPROD" p on p."CODPROD" = s."CODPROD_ACAB_SUB" where s."CODPROD_SUPR" = :CODPROD_SUPR )"
        R"(order by s."N_ITEM")"));
    TDBQuery& vinculadas = NovaConsulta(QStringLiteral(
        R"(select "CODSERV_VINCULADO", "DATAEMISSAO_VINCULADO", "TIPO_VINCULO" from "SERVICOS_VINCULADO" )"
        R"(where "CODSERV" = :codserv order by "ID_SERVICOS_VINCULADO")"));
    TDBQuery& renovacoes = NovaConsulta(QStringLiteral(
        R"(select "N_RENOVACAO", "DATA_INICIO", "DATA_FIM" from "SERVICOS_RENOVACAO" where "CODSERV" = :codserv )"
        R"(order by "N_RENOVACAO")"));
    // Leaves out the two composition queries, whose parameters are known only once a product is at
    // hand.
    AbrirNaOrdem({&os, &extra, &produtos, &servicos, &parcelas, &vinculadas, &renovacoes}, e.Ordem,
                 parcelasEscolhidas);
    ExigirOrdem(os, e.Ordem);
    // The pointers are matched by position, so this list must follow the declaration order in
    // Consultas. The assignment also resets both flags to false, which is why they are set after
    // it.
    c = {&os, &extra, &produtos, &servicos, &parcelas, &composicao, &subComposicao, &vinculadas, &renovacoes};
    c.locacao = Txt(os, "TIPO_OS") == kTipoLocacaoTolm;
    c.semValores = e.OcultarValores;
}

void TfrmRelServTolm::montarCabecalho(Report& r, const Consultas& c, const QString& cabecalho,
                                      const QList<int>& parcelasEscolhidas) {
    TDBQuery& os = *c.os;
    TDBQuery& parcelas = *c.parcelas;
    TDBQuery& vinculadas = *c.vinculadas;
    TDBQuery& renovacoes = *c.renovacoes;
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    const double largura = r.Page.PrintableWidth();
    // Letterhead: the caption, the five lines of the option and the logo.
    ReportBand* timbre = r.AddBand(BandType::btTitle, 28);
    CabecalhoLocadora(timbre, AdicionarTimbre(timbre, GrupoLogo::CnpjComoGravado),
                      QStringLiteral("ORDEM DE SERVIÇO"), cabecalho);

    ReportBand* linhaOs = r.AddBand(BandType::btDetail, 6);
    linhaOs->Borders.Top = linhaOs->Borders.Bottom = true;
    Calc(
        linhaOs, 0, 0.8, 36, [s] { return QStringLiteral("OS - N°: ") + s("CODSERV"); }, true);
    Calc(linhaOs, 38, 0.8, 40, [s] { return QStringLiteral("Status: ") + s("STATUS"); });
    Calc(linhaOs, 80, 0.8, 36, [&os] { return QStringLiteral("Emissão: ") + Dia(os, "DATAEMISSAO"); });
    Calc(linhaOs, 118, 0.8, 46,
         [&os] { return QStringLiteral("Prev. Entrega: ") + Dia(os, "DATAPREVENTREGA"); });
    CampoHora(linhaOs, 166, 0.8);

    ReportBand* cli = r.AddBand(BandType::btDetail, 19);
    Rotulo(cli, 0, 0.5, largura, QStringLiteral("Dados do Cliente"), true);
    LinhasDoCliente(cli, os, QStringLiteral("Cliente: "), 5, largura);
    // Makes a field lambda from a caption and a field name. Keeping the bare char pointers is
    // enough because the callers pass string literals, which last for the whole program.
    const auto t = [s](const char* legenda, const char* campo) {
        return [s, legenda, campo] { return QString::fromUtf8(legenda) + s(campo); };
    };

    BandaRenovacao(r, renovacoes, parcelas, parcelasEscolhidas);

    ReportBand* obra = r.AddBand(BandType::btDetail, 15);
    obra->Borders.Top = true;
    // Decided once, while the report is built, from the order already open. A blank street hides
    // the whole band, the Obs. line included.
    obra->Visible = !s("RUA").trimmed().isEmpty();
    Rotulo(obra, 0, 0.5, 40, QStringLiteral("Local da Obra"), true);
    Calc(obra, 0, 5, 100, [s] {
        return QStringLiteral("Logradouro: ") + s("RUA") + QStringLiteral(", ") + s("NUMERO") +
               QStringLiteral(" - ") + s("BAIRRO");
    });
    Calc(obra, 102, 5, 50, t("Cidade: ", "CidadeOS"));
    Calc(obra, 154, 5, 16, t("UF: ", "UF_OS"));
    Calc(obra, 172, 5, largura - 172, t("CEP: ", "CEP"));
    // The caption goes with the text: without a remark the field stays empty instead of showing a
    // bare "Obs.: ".
    Calc(obra, 0, 9.5, largura,
         [s] { return s("OBS_OS").isEmpty() ? QString() : QStringLiteral("Obs.: ") + s("OBS_OS"); });

    ReportBand* pedido = r.AddBand(BandType::btDetail, 6);
    pedido->Borders.Top = true;
    Calc(pedido, 0, 0.8, 70, t("Solicitante: ", "SOLICITANTE"));
    // Day and time come from the same field, formatted separately.
    Calc(pedido, 72, 0.8, 60, [&os] {
        return QStringLiteral("Data/Hora: ") + Dia(os, "DATA_SOLICITACAO") + u' ' +
               Hora(os, "DATA_SOLICITACAO");
    });
    Calc(pedido, 134, 0.8, largura - 134, t("Resp. Serviço: ", "NOME_1"));
    ReportBand* solicitacao = r.AddBand(BandType::btDetail, 5);
    solicitacao->Borders.Top = true;
    // Returns nothing at all for a blank checklist, caption included, since the same lambda
    // supplies the memo's text and the band's test for having any. Using one lambda for both keeps
    // them from disagreeing.
    const auto checklist = [s] {
        return s("CHECKLIST").trimmed().isEmpty() ? QString()
                                                  : QStringLiteral("Solicitação:\n") + s("CHECKLIST");
    };
    MemoCalc(solicitacao, 0, 0.5, largura, checklist);
    SoComTexto(solicitacao, checklist);

    OrdensVinculadas(*this, r, vinculadas);
}

void TfrmRelServTolm::montarProdutos(Report& r, const Consultas& q) {
    TDBQuery& os = *q.os;
    TDBQuery& produtos = *q.produtos;
    TDBQuery& servicos = *q.servicos;
    TDBQuery& composicao = *q.composicao;
    TDBQuery& subComposicao = *q.subComposicao;
    const bool locacao = q.locacao;
    const bool semValores = q.semValores;
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    const double largura = r.Page.PrintableWidth();
    // Products: rented by hours, with their compositions.
    ReportSubDetail* prod = r.AddSubDetail();
    // A rental that has services prints those instead of its products. A rental without services,
    // and any order that is not a rental, keeps the product list.
    prod->Visible = !(locacao && !servicos.IsEmpty());
    prod->DataSource = &NovaFonte(produtos);
    ReportBand* cabProd = prod->AddBand(BandType::btHeader, 6);
    cabProd->Borders.Top = true;
    ReportBand* linhaProd = prod->AddBand(BandType::btDetail, 4.5);
    TDBQuery* p = &produtos;
    // The line that closes an item belongs under its last band. A product with a composition
    // leaves it to the composition band below, which draws it in its own handler.
    linhaProd->OnBeforePrint = [p](ReportBand& b, bool&) {
        b.Borders.Bottom = p->FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger() <= 0;
    };
    // Ordinary orders show unit price and total; rentals show hours, hourly rate and rental total
    // in the columns further right. Hiding the values removes the money columns but keeps
    // quantities and hours.
    colunasTolm(
        cabProd, 1, linhaProd,
        {{0, 18, locacao ? "Qtde Locada" : "Qtde", [p] { return Qtde(*p, "ITEMVEN_QTDE"); }},
         {20, 74, "Produtos", [p] { return Txt(*p, "DESCRICAO_ITEM_OS"); }, true, Qt::AlignLeft},
         {96, 22, "Valor Unit.", [p] { return Moeda(Val(*p, "ITEMVEN_PRECO")); }, !locacao && !semValores},
         {120, 22, "Valor Total", [p] { return Moeda(Val(*p, "total")); }, !locacao && !semValores},
         {144, 16, "Qtde Horas", [p] { return Qtde(*p, "QTDE_DIA"); }, locacao},
         {162, 18, "Valor Hora", [p] { return Moeda(Val(*p, "VLR_LOCACAO")); }, locacao && !semValores},
         {182, largura - 182, "Total Locação", [p] { return Moeda(Val(*p, "somaLocacao")); },
          locacao && !semValores}});
    // The label is found by its text, so a change to the "Qtde Locada" caption in the list above
    // has to be repeated here, or the size is no longer applied.
    if (locacao)
        for (const auto& el : cabProd->Elements())
            if (auto* l = dynamic_cast<ReportLabel*>(el.get());
                l && l->Text() == QStringLiteral("Qtde Locada"))
                l->Font.setPointSizeF(9);
    ReportBand* comp = prod->AddBand(BandType::btDetail, 0);
    // Shared between the band's handler, which writes the text, and the memo's lambda, which reads
    // it. Both outlive this method, so a local string would not do.
    auto texto = std::make_shared<QString>();
    TDBQuery* c = &composicao;
    TDBQuery* sc = &subComposicao;
    // Runs for each product, with the product query standing on it. The text is set for products
    // without a composition too, so that the previous product's does not linger.
    comp->OnBeforePrint = [p, c, sc, texto](ReportBand& b, bool& imprime) {
        const int codComp = p->FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger();
        *texto = codComp > 0 ? textoComposicao(*c, *sc, codComp) : QString();
        // The code decides, not the text: a composition that yields no rows still gets its band,
        // because the product line above has already given up its closing line.
        imprime = codComp > 0;
        // Starts at 4 for a product with a composition and collapses to 0 for one without, so
        // plain products leave no gap.
        b.Height = imprime ? 4 : 0;
        b.Borders.Bottom = imprime;
    };
    MemoCalc(comp, 20, 0, largura - 20, [texto] { return *texto; });
    ReportBand* descServ = prod->AddBand(BandType::btFooter, 5);
    const auto desc = [s] {
        return s("DESC_SERV").trimmed().isEmpty()
                   ? QString()
                   : QStringLiteral("Descrição dos Serviços: ") + s("DESC_SERV");
    };
    MemoCalc(descServ, 0, 0.5, largura, desc);
    SoComTexto(descServ, desc);
}

void TfrmRelServTolm::montarServicos(Report& r, const Consultas& c) {
    TDBQuery& servicos = *c.servicos;
    const bool semValores = c.semValores;
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* serv = r.AddSubDetail();
    serv->DataSource = &NovaFonte(servicos);
    ReportBand* cabServ = serv->AddBand(BandType::btHeader, 10);
    cabServ->Borders.Top = true;
    Rotulo(cabServ, 0, 0.5, 40, QStringLiteral("Serviços"), true);
    ReportBand* linhaServ = serv->AddBand(BandType::btDetail, 4.5);
    TDBQuery* sv = &servicos;
    // The days print as stored, while the query computes the total from whole days: 2.4 days of 3
    // units at 10 give 60.
    colunasTolm(
        cabServ, 5, linhaServ,
        {{0, 18, "Qtde", [sv] { return Qtde(*sv, "ITEMVEN_QTDE"); }},
         {20, 110, "Descrição do Serviço", [sv] { return Txt(*sv, "DESCRICAO"); }, true, Qt::AlignLeft},
         {132, 16, "Qtde Dias", [sv] { return Qtde(*sv, "QTDE_DIA"); }},
         {150, 24, "Valor Unit./DIA", [sv] { return Moeda(Val(*sv, "ITEMVEN_PRECO")); }, !semValores},
         {176, largura - 176, "Valor Total", [sv] { return Moeda(Val(*sv, "total")); }, !semValores}});
}

void TfrmRelServTolm::montarTotais(Report& r, const Consultas& c) {
    TDBQuery& os = *c.os;
    TDBQuery& extra = *c.extra;
    TDBQuery& parcelas = *c.parcelas;
    const bool locacao = c.locacao;
    // Totals, instalments, hour bank and signature follow the items in this order.
    ReportBand* totais = r.AddSubDetail()->AddBand(BandType::btDetail, 10);
    totais->Borders.Top = true;
    struct Total {
        double x, y;
        const char* legenda;
        std::function<Currency()> valor;
        bool visivel;
    };
    // The coordinates form a grid of three columns, at 0, 66 and 132, and up to three rows. A
    // rental keeps only the three service figures, at their usual places.
    const Total ts[] = {
        {0, 1, "Total de Produtos:  ", [&os] { return Val(os, "TOTALVENDA"); }, !locacao},
        {66, 1, "Total de Serviços:  ", [&os] { return Val(os, "TOTALSERV"); }, true},
        {132, 1, "Desconto Serv.:  ", [&extra] { return Val(extra, "V_DESC_SERV"); }, true},
        {0, 5.5, "Sub-Total Serv.:  ", [&extra] { return Val(extra, "SubTotalServicos"); }, true},
        {66, 5.5, "Desconto Geral:  ", [&os] { return Val(os, "DESCVALOR"); }, !locacao},
        {132, 5.5, "Produtos + Serviços: ", [&os] { return Val(os, "SubTotal"); }, !locacao},
        {132, 10, "Total Geral:  ", [&os] { return Val(os, "TotalGeral"); }, !locacao}};
    // Rentals use the rows at 1 and 5.5, which fit in 10. The overall total of other orders sits
    // at 10 and needs the extra 5.
    totais->Height = locacao ? 10 : 15;
    for (const Total& x : ts)
        if (x.visivel)
            Calc(totais, x.x, x.y, 64, [x] { return QString::fromUtf8(x.legenda) + Moeda(x.valor()); });

    // x is copied into each field's lambda above because the array ends with this method; parcelas
    // refers to a query and may be captured by reference.
    ParcelasEmDuasColunas(
        *this, r, parcelas,
        {{0, 24, "Vencimento", [&parcelas] { return Dia(parcelas, "VCTO"); }},
         {26, 26, "Valor", [&parcelas] { return Moeda(Val(parcelas, "VALOR")); }, Qt::AlignRight},
         {54, 20, "", [&parcelas] { return Txt(parcelas, "TIPOPAGTO"); }},
         {76, 20, "Parcela", [&parcelas] { return Txt(parcelas, "PARCELA"); }}});
}

void TfrmRelServTolm::montarBancoHoras(Report& r, const ImpressaoOSTolm& e) {
    const double largura = r.Page.PrintableWidth();
    // The hour bank: the screen's worked periods two to a row and their total.
    const auto horas = std::make_shared<QList<PeriodoBancoHoras>>(e.BancoHoras);
    // The periods come from the screen and not from a query, so this section has no data source.
    // The list was copied into shared storage because the caller's input may be gone when the
    // report runs.
    ReportSubDetail* banco = r.AddSubDetail();
    banco->Visible = e.BancoDeHoras;
    // Record numbers start at 1: three periods answer yes to 1, 2 and 3 and no to 4, and an empty
    // list prints no rows.
    banco->OnNeedData = [horas](int recNo) { return recNo <= horas->size(); };
    ReportBand* cabBanco = banco->AddBand(BandType::btHeader, 10);
    cabBanco->Borders.Top = true;
    Rotulo(cabBanco, 0, 0.5, largura, QStringLiteral("Pagarei conforme especificado das horas abaixo"), true);
    ReportBand* linhaBanco = banco->AddBand(BandType::btDetail, 4.5);
    // The detail fields are placed once and repeated by the band's two columns. The header has no
    // columns of its own, so the loop below writes its captions twice, the second set at half the
    // width: 95 of 190.
    linhaBanco->Columns = 2;
    // Turns the record number into a list index from 0. value() returns an empty period when the
    // index is out of range, where at() would fail.
    const auto atual = [horas, banco]() -> PeriodoBancoHoras { return horas->value(banco->RecNo() - 1); };
    const auto dh = [](const QDateTime& d) {
        return d.isNull() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    };
    for (int k = 0; k < 2; ++k) {
        const double x = k * largura / 2;
        Rotulo(cabBanco, x, 5, 34, QStringLiteral("Data/Hora Início"), true);
        Rotulo(cabBanco, x + 36, 5, 34, QStringLiteral("Data/Hora Término"), true);
        Rotulo(cabBanco, x + 72, 5, 20, QStringLiteral("Qtde Horas"), true, Qt::AlignRight);
    }
    Calc(linhaBanco, 0, 0, 34, [atual, dh] { return dh(atual().DATA_INICIO); });
    Calc(linhaBanco, 36, 0, 34, [atual, dh] { return dh(atual().DATA_FINAL); });
    Calc(
        linhaBanco, 72, 0, 20,
        [atual] { return ReportFormat::FormatFloat(QStringLiteral("0.00"), atual().Total_Hora); }, false,
        Qt::AlignRight);
    ReportBand* peBanco = banco->AddBand(BandType::btFooter, 6);
    // The total is taken as the screen gives it, not added up from the rows, and is fixed as text
    // while the report is built.
    const double total = e.Total_Geral_Horas;
    Rotulo(peBanco, 0, 1, largura, QStringLiteral("Total Qtde de Horas: ") + TextoTotalHoras(total), true);
}

void TfrmRelServTolm::montarAssinatura(Report& r, const Consultas& c, const ImpressaoOSTolm& e,
                                       const talvex::data::OpcoesDaEmpresa& opcoes) {
    TDBQuery& os = *c.os;
    const bool locacao = c.locacao;
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    const double largura = r.Page.PrintableWidth();
    // Signature, for rentals: the blank hour lines unless the hour bank prints.
    ReportSubDetail* assinatura = r.AddSubDetail();
    assinatura->Visible = locacao;
    // The blank lines for writing in hours by hand are the alternative to the hour bank, which
    // already lists the periods.
    const bool linhasHora = !e.BancoDeHoras;
    ReportBand* ass = assinatura->AddBand(BandType::btDetail, linhasHora ? 36 : 16);
    ass->KeepTogether = true;
    // y carries the position on from the optional lines. With them it goes from 1 to 16 and then
    // 22, so the signature line is at 26 and its caption at 30.5, within 36; without them they are
    // at 5 and 9.5, within 16. Another hour line would need 5 more in the band's height.
    double y = 1;
    if (linhasHora) {
        Rotulo(ass, 0, y, largura, QStringLiteral("Pagarei conforme especificado das horas abaixo"), true);
        for (int i = 0; i < 3; ++i) {
            y += 5;
            Rotulo(ass, 0, y, 60, QStringLiteral("Hora Início: ____:____"));
            Rotulo(ass, 64, y, 60, QStringLiteral("Hora Término: ____:____"));
        }
        y += 6;
    }
    Rotulo(ass, 0, y + 4, 100, QString(50, u'_'));
    Calc(ass, 0, y + 8.5, 100, [s] { return QStringLiteral("Cliente: ") + s("RAZAOSOC"); });
    Rotulo(ass, 104, y + 8.5, 60, QStringLiteral("Data: ____/____/_______"));

    NotaPromissoria nota = NotaDaOrdem(os);
    // Replaces the amount that came with the order's note: a rental owes its service total, the
    // figure its totals band shows, and other orders the overall total.
    nota.Valor = [&os, locacao] { return locacao ? Val(os, "TOTALSERV") : Val(os, "TotalGeral"); };
    const QString localEmissao = opcoes.Texto(QStringLiteral("OPCAO_LOCAL_EMISSAO_PROMISSORIA"));
    // The note expects a function here, so the text is copied into one; opcoes itself belongs to
    // Montar and must not be captured.
    nota.LocalEmissao = [localEmissao] { return localEmissao; };
    // RUA_1, BAIRRO_1 and CEP_1 are not the RUA, BAIRRO and CEP that the heading prints as the
    // work site. Mixing them up would put the site's address on the note.
    nota.Endereco = [s] {
        return QStringLiteral("Endereço: ") + s("RUA_1") + QStringLiteral("   ") + s("BAIRRO_1");
    };
    nota.CepCidade = [s] {
        return QStringLiteral("CEP: ") + s("CEP_1") + QStringLiteral("    Cidade: ") + s("CIDADE_CLI") +
               QStringLiteral(" - ") + s("UF_CLI");
    };
    nota.Credor = Empresa().RAZAOSOC;
    nota.CnpjCredor = Empresa().CPF;
    nota.LinhaCredor = opcoes.Texto(QStringLiteral("OPCAO_CREDOR_PROMISSORIA"));
    nota.PagavelEm = opcoes.Texto(QStringLiteral("OPCAO_PAGAVEL_EM_PROMISSORIA"));
    // Stands outside the signature section, so the note depends on its own flag and can also
    // follow an order that is not a rental.
    AdicionarNotaPromissoria(r, nota, e.Promissoria);
}

} // namespace talvex::reports
