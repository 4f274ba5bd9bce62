/*
 * Builds the document of one production order from four queries that share the order number.
 * Montar opens them all first, then lays out the heading, supplies, routing steps, machines and
 * footer. The order's row drives the main detail band, while each of the other queries feeds a
 * sub-detail of its own. The conditional texts read the order query from handlers at print time,
 * so that query, owned by the printout, has to stay open until the pages are built.
 */
#include "reports/production/rel_ord_prod.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_rows.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

QFont negrito(double tamanho = 10) {
    return ReportFont(QStringLiteral("Arial"), tamanho, true);
}

} // namespace

TfrmRelOrdProd::TfrmRelOrdProd(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Must run before RLOrdProd, which dereferences the pointer set here. A further call opens new
// queries and moves that pointer to the newer report.
Report& TfrmRelOrdProd::Montar(int codOrdProd) {
    // Each statement passed in names the parameter :ordem, which gets its value before the query
    // opens. The returned reference stays good after this call because the printout owns the
    // query.
    const auto consulta = [&](const char* sql) -> TDBQuery& {
        TDBQuery& q = NovaConsulta(QString::fromUtf8(sql));
        q.ParamByName(QStringLiteral("ordem")).SetValue(codOrdProd);
        q.Open();
        return q;
    };
    // Both joins are inner, so the order's row comes back only when its product and its customer
    // exist.
    TDBQuery& ordem = consulta(
        R"(select o.*, p."DESCRICAO", p."UNIDADE", c."RAZAOSOC" from "ORDPROD" o )"
        R"(join "CADPROD" p on p."CODPROD" = o."CODPROD" join "CADCLI" c on c."CODCLI" = o."CODCLI" )"
        R"(where o."CODORDPROD" = :ordem)");
    // The need is the order's quantity times the quantity per unit: 10 pieces at 2.5 each give 25.
    // The quoted aliases are the field names the supply columns use, so both must change together.
    // The item code settles the order of equal descriptions.
    TDBQuery& itens =
        consulta(R"(select io."CODPROD_SUPR", p."DESCRICAO" as "DescProduto", p."UNIDADE" as "DescUN", )"
                 R"(o."QTDE" * io."QTDE_UNIT_ITEM" as "Qtde_UN" from "ITEMORDPROD" io )"
                 R"(join "ORDPROD" o on o."CODORDPROD" = io."CODORDPROD" )"
                 R"(join "CADPROD" p on p."CODPROD" = io."CODPROD_SUPR" )"
                 R"(where io."CODORDPROD" = :ordem order by p."DESCRICAO", io."CODITEMORDPROD")");
    // USA_SEQ is itself the condition, so steps where it is false or null are left out.
    TDBQuery& roteiro =
        consulta(R"(select "COMPLEMENTO", "DESC_SERV" from "ROTEIRO_ORDPROD" where "CODORDPROD" = :ordem )"
                 R"(and "USA_SEQ" order by "CODROTEIRO_ORDPROD")");
    TDBQuery& maquinas = consulta(
        R"(select "DESCRICAO" from "MAQUINAS_ORDPROD" where "CODORDPROD" = :ordem order by "DESCRICAO")");

    Report& r = NovoRelatorio(QStringLiteral("Ordem de Produção"));
    m_relatorio = &r;
    // Gives the bottom margin's height to the page; the printable width is not affected.
    r.Page.MarginBottom = 0;
    r.DataSource = &NovaFonte(ordem);
    const double largura = r.Page.PrintableWidth();

    montarCabecalho(r, ordem);
    montarComposicao(r, ordem, itens);

    // No field links this sub-detail to the order: its query is already limited to the order
    // number, as are those of the supplies and machines.
    ReportSubDetail* fases = r.AddSubDetail();
    fases->DataSource = &NovaFonte(roteiro);
    ReportBand* fase = fases->AddBand(BandType::btDetail, 13);
    auto* nome = fase->AddDBText(0, 2, largura, 5, QStringLiteral("DESC_SERV"));
    nome->Font = negrito(10);
    nome->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    // Starts at 8 with height 5, which fills the band's 13 exactly.
    auto* complemento = fase->Add<ReportDBMemo>(0, 8, largura, 5);
    complemento->DataField = QStringLiteral("COMPLEMENTO");

    ReportSubDetail* maq = r.AddSubDetail();
    maq->DataSource = &NovaFonte(maquinas);
    maq->AddBand(BandType::btColumnHeader, 8)->AddLabel(0, 1, largura, 6, QStringLiteral("Máquinas"))->Font =
        negrito(11);
    auto* maquina =
        maq->AddBand(BandType::btDetail, 5)->AddDBText(0, 0, largura, 5, QStringLiteral("DESCRICAO"));
    maquina->Alignment = Qt::AlignHCenter | Qt::AlignTop;

    // The footer stacks the signature line at 3, its caption at 8 and the page numbers at 15,
    // within a height of 22.
    ReportBand* rodape = r.AddBand(BandType::btFooter, 22);
    auto* linha =
        rodape->AddLabel(0, 3, largura, 5, QStringLiteral("____________________________________________"));
    linha->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    auto* resp = rodape->AddLabel(0, 8, largura, 5, QStringLiteral("Responsável"));
    resp->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoPagina(rodape, largura - 40, 15);
    CampoUltimaPagina(rodape, largura - 18, 15);
    return r;
}

// The order's heading: its number, status, lot, customer, product and quantity.
void TfrmRelOrdProd::montarCabecalho(Report& r, TDBQuery& ordem) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* cab = r.AddBand(BandType::btDetail, 38);
    // The labels come back in this array's order and are picked by index below: 0 is the title, 6
    // the CODCOMPRA cell. A cell inserted before either one shifts its index.
    const ReportCell celulas[] = {
        {.Field = "TIPO_ORDEM",
         .Caption = "ORDEM DE PRODUÇÃO - ",
         .Alignment = Qt::AlignHCenter | Qt::AlignTop,
         .Height = 7},
        {.Left = 0, .Top = 10, .Width = 45, .Field = "CODORDPROD", .Caption = "O.P. - N°: "},
        {.Left = 47, .Top = 10, .Width = 60, .Field = "STATUS", .Caption = "Status: "},
        {.Left = 109, .Top = 10, .Width = 45, .Field = "LOTE", .Caption = "Lote: "},
        {.Left = 150, .Top = 10, .Field = "DATA_EMISSAO", .Caption = "Emissão: "},
        {.Left = 0, .Top = 16, .Width = 140, .Field = "RAZAOSOC", .Caption = "Razão Social do Cliente: "},
        {.Left = 142, .Top = 16, .Field = "CODCOMPRA", .Caption = "Cód. Entrada: "},
        {.Left = 0, .Top = 22, .Field = "DESCRICAO", .Caption = "Descrição Produto: "},
        {.Left = 0,
         .Top = 28,
         .Width = 90,
         .Field = "QTDE",
         .Caption = "Qtde á Produzir: ",
         .Mask = "0.0000"},
        {.Left = 92, .Top = 28, .Width = 60, .Field = "UNIDADE", .Caption = "Unidade: "}};
    const std::vector<ReportLabel*> e = AddCells(*cab, celulas, largura);
    e[0]->Font = negrito(14);
    e[0]->Font.setUnderline(true);
    // Hides the whole cell, caption included, when the order has no purchase code. The test is for
    // null, so a stored zero would still print.
    e[6]->OnBeforePrint = [&ordem](QString&, bool& imprime) {
        imprime = !ordem.FieldByName(QStringLiteral("CODCOMPRA")).IsNull();
    };
}

// The product's composition and supplies, and the order's notes under them.
void TfrmRelOrdProd::montarComposicao(Report& r, TDBQuery& ordem, TDBQuery& itens) {
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* sup = r.AddSubDetail();
    sup->DataSource = &NovaFonte(itens);
    ReportBand* supCab = sup->AddBand(BandType::btColumnHeader, 13);
    supCab->AddLabel(0, 0, largura, 6, QStringLiteral("Composição do Produto/Suprimento"))->Font =
        negrito(11);
    // One table places both the captions and the values, which keeps them aligned. The columns are
    // 2 apart and the last ends at 166 + 34 = 200, the printable width of portrait A4 with 5 mm
    // margins.
    const struct {
        double x, w;
        const char *titulo, *campo;
    } colunas[] = {{0, 25, "Cód. Produto", "CODPROD_SUPR"},
                   {27, 115, "Descrição do Produto / Suprimento", "DescProduto"},
                   {144, 20, "Unidade", "DescUN"},
                   {166, 34, "Qtde", "Qtde_UN"}};
    ReportBand* supLinha = sup->AddBand(BandType::btDetail, 5);
    for (const auto& c : colunas) {
        supCab->AddLabel(c.x, 7, c.w, 5, QString::fromUtf8(c.titulo))->Font = negrito(9);
        supLinha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
    }
    // The footer belongs to the supplies' sub-detail, which puts the notes right below the
    // supplies and before the routing steps.
    ReportBand* obs = sup->AddBand(BandType::btFooter, 7);
    auto* textoObs = obs->Add<ReportMemo>(0, 1, largura, 5);
    textoObs->OnBeforePrint = [&ordem](QString& texto, bool&) {
        texto = QStringLiteral("Observações: ") + ordem.FieldByName(QStringLiteral("OBS")).AsString();
    };
    // Without this test an order with no notes would print the bare caption. Trimming makes notes
    // of only spaces count as empty.
    obs->OnBeforePrint = [&ordem](ReportBand&, bool& imprime) {
        imprime = !ordem.FieldByName(QStringLiteral("OBS")).AsString().trimmed().isEmpty();
    };
}

} // namespace talvex::reports
