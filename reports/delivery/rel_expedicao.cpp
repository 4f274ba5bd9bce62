/*
 * Lays out two banded printouts over the route data and leaves the reading of their inner rows to
 * callbacks that run while the report prints. Montar reads the logo option, creates a fresh
 * ExpedicaoDados, loads the routes and the grand total, then builds one of the two layouts. In
 * both, the report runs over the routes, and a nested section loads the rows and total of the
 * current route just before it prints. The callbacks hold that shared object by reference, so it
 * has to stay alive as long as the report built on it is printed.
 */
#include "reports/delivery/rel_expedicao.h"

#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_logo.h"

namespace talvex::reports {

using namespace talvex::report;
using talvex::commerce::ExpedicaoDados;
using talvex::commerce::FiltroExpedicao;

namespace {

const QColor kTintaRotaExpedicao(QStringLiteral("#D9E2F3"));

QFont fonteExpedicao(double tamanho = 9, bool negrito = false) {
    return ReportFont(QStringLiteral("Arial"), tamanho, negrito);
}

// One column of a layout table, from which a loop makes the heading and the value at the same x
// and width. A null mascara marks a text column, which gets neither a display mask nor right
// alignment; campo may be null only in a table used for headings alone.
struct ColunaExpedicao {
    double x, w;
    const char *titulo, *campo, *mascara;
    bool valor; // hidden with "Ocultar Valores Embarque"
};

int inteiroExpedicao(const TDBQuery& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsInteger();
}

// The list's look: odd rows light grey, the others white.
void tingirExpedicao(ReportBand* linha, const ReportSection& secao) {
    // The row number is read when the band prints, not when it is built, so the tint follows the
    // current row. The section is captured by reference and must outlive the band's callback.
    linha->OnBeforePrint = [&secao](ReportBand& b, bool&) { b.Background = TintaDaLinha(secao.RecNo()); };
}

} // namespace

TfrmExpedicaoRelatorio::TfrmExpedicaoRelatorio(TDBConnection& conexao, const TDataSet& empresa,
                                               TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

TfrmExpedicaoRelatorio::~TfrmExpedicaoRelatorio() = default;

// Each call replaces m_dados, so a reference taken earlier from Dados() is no longer valid
// afterwards, and Dados() has nothing to return before the first call. The option and the data
// come before the layout because cabecalho reads both m_logo and the delivery date text.
Report& TfrmExpedicaoRelatorio::Montar(const FiltroExpedicao& filtro) {
    m_logo = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF)
                 .Ligada(QStringLiteral("OPCAO_LOGO_EXPEDICAO"));
    m_dados = std::make_unique<ExpedicaoDados>(Conexao(), filtro);
    // Only the routes and the grand total are loaded up front; items, sales and route totals
    // depend on the route being printed and are loaded by the section callbacks.
    m_dados->CarregarRotas();
    m_dados->CarregarTotalGeral();
    return filtro.Embarque ? montarEmbarque() : montarExpedicao();
}

// Builds the page header shared by both printouts. The caller chooses altura because the loading
// report also puts its column headings here: they start at 21 and are 5 high, so they end at 26
// and need its 27, while the expedition report manages with 20.
ReportBand* TfrmExpedicaoRelatorio::cabecalho(Report& r, const QString& titulo, double altura) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* cab = r.AddBand(BandType::btHeader, altura);
    auto* logo = cab->Add<ReportImage>(0, 0, 35, 18);
    logo->Name = QStringLiteral("imgLogo");
    if (m_logo) {
        // Read at each preparation, so a logo set after the printout was built still prints; one that cannot
        // be read stops the printout with its key and file.
        logo->OnBeforePrint = [this, logo](QString&, bool&) {
            logo->Picture = LerImagemIndicada(ProcurarLogo(Ini(), GrupoLogo::SoDigitos, Empresa().CPF));
        };
    } else {
        // With the option off the image is hidden and gets no callback, so the logo file is not
        // even looked for.
        logo->Visible = false;
    }
    CampoData(cab, largura - 60, 0);
    CampoHora(cab, largura - 22, 0, QString());
    auto* t = cab->AddLabel(38, 4, largura - 96, 7, titulo);
    t->Font = fonteExpedicao(13, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    auto* d = cab->AddLabel(38, 12, largura - 96, 5,
                            QStringLiteral("Data de Entrega: ") + m_dados->DataEntregaTexto());
    d->Font = fonteExpedicao(10, true);
    d->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    return cab;
}

void TfrmExpedicaoRelatorio::rodape(Report& r) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* pe = r.AddBand(BandType::btFooter, 6);
    CampoPagina(pe, largura - 40, 1);
    CampoUltimaPagina(pe, largura - 18, 1);
}

// Nests the bands as route line, item section with headings, lines and route total, and one grand
// total after the last route. Widths that depend on the page are taken from largura, so the last
// column fills what is left of the line.
Report& TfrmExpedicaoRelatorio::montarExpedicao() {
    ExpedicaoDados& d = *m_dados;
    Report& r = NovoRelatorio(QStringLiteral("rlExpedicao"), false, Filtro::Nenhum);
    r.Title = QStringLiteral("Relatório de Expedição");
    const double largura = r.Page.PrintableWidth();
    cabecalho(r, QStringLiteral("RELATÓRIO DE EXPEDIÇÃO / ENTREGA"), 20);
    rodape(r);
    r.DataSource = &NovaFonte(d.Rotas());

    ReportBand* rota = r.AddBand(BandType::btDetail, 7);
    rota->Background = kTintaRotaExpedicao;
    rota->AddDBText(1, 1, 80, 5, QStringLiteral("descricao"))->Font = fonteExpedicao(10, true);
    rota->AddDBText(83, 1, 50, 5, QStringLiteral("MODELO"))->Font = fonteExpedicao(10, true);
    rota->AddDBText(135, 1, largura - 136, 5, QStringLiteral("RAZAOSOC"))->Font = fonteExpedicao(10, true);

    const ColunaExpedicao colunas[] = {{0, 20, "Código", "CODPROD", nullptr, false},
                                       {22, 110, "Descrição do Produto", "DESCRICAO", nullptr, false},
                                       {134, 12, "Un", "UNIDADE", nullptr, false},
                                       {148, 25, "Quantidade", "qtdeTotal", "0.000", false},
                                       {175, largura - 175, "Peso", "PESO_LIQUIDO", "0.0000", false}};
    ReportSubDetail* itens = r.AddSubDetail();
    itens->DataSource = &NovaFonte(d.Itens());
    // The route total needs a source of its own because its field names, qtdeTotal and
    // PESO_LIQUIDO, also exist in the items. The footer fields name this source explicitly to show
    // the sum and not the figures of a single item.
    auto& totalRota = NovaFonte(d.TotalRota());
    // Runs once the report stands on a route and before the section reads its rows. Both loads
    // must happen here: without them the lines and the footer would still hold the data of the
    // route printed before.
    itens->OnBeforePrint = [&d](ReportSubDetail&, bool&) {
        const int idRota = inteiroExpedicao(d.Rotas(), "id_rota");
        d.CarregarItens(idRota);
        d.CarregarTotalRota(idRota);
    };
    ReportBand* titulos = itens->AddBand(BandType::btColumnHeader, 6);
    ReportBand* linha = itens->AddBand(BandType::btDetail, 5);
    tingirExpedicao(linha, *itens);
    for (const ColunaExpedicao& c : colunas) {
        auto* t = titulos->AddLabel(c.x, 1, c.w, 5, QString::fromUtf8(c.titulo));
        t->Font = fonteExpedicao(9, true);
        auto* v = linha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
        // A mask marks a numeric column, and its heading is right-aligned together with the value
        // so that both end at the same edge.
        if (c.mascara) {
            v->DisplayMask = QString::fromLatin1(c.mascara);
            t->Alignment = v->Alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }
    // The box count under the description, only for products with a whole number of units per box.
    ReportBand* separacao = linha->AddChild(6);
    auto* textoSeparacao = separacao->AddLabel(22, 0, 150, 6, QString());
    textoSeparacao->Font = fonteExpedicao(12, true);
    // The caption is worked out from the current item, and an empty one clears imprime, so the
    // band takes no space for that product. The child is a band of its own and must be tinted
    // again, with the item's own row number, to match the line above it.
    separacao->OnBeforePrint = [&d, itens, textoSeparacao](ReportBand& b, bool& imprime) {
        const TDBQuery& q = d.Itens();
        textoSeparacao->Caption =
            talvex::commerce::LinhaSeparacao(q.FieldByName(QStringLiteral("qtdeTotal")).AsFloat(),
                                             q.FieldByName(QStringLiteral("QTDE_VOL")).AsFloat());
        imprime = !textoSeparacao->Caption.isEmpty();
        b.Background = TintaDaLinha(itens->RecNo());
    };

    ReportBand* total = itens->AddBand(BandType::btFooter, 8);
    total->AddLabel(22, 1, 100, 5, QStringLiteral("Total Rota"))->Font = fonteExpedicao(10, true);
    auto* qtdeRota = total->AddDBText(148, 1, 25, 5, QStringLiteral("qtdeTotal"));
    qtdeRota->DataSource = &totalRota;
    qtdeRota->DisplayMask = QStringLiteral("0.000");
    auto* pesoRota = total->AddDBText(175, 1, largura - 175, 5, QStringLiteral("PESO_LIQUIDO"));
    pesoRota->DataSource = &totalRota;
    pesoRota->DisplayMask = QStringLiteral("0.0000");
    // The unit is added to the printed text only; the field stays numeric and keeps its mask, so a
    // weight of 2 shows four decimals followed by kg.
    pesoRota->OnBeforePrint = [](QString& texto, bool&) { texto += QStringLiteral(" kg"); };
    for (auto* e : {qtdeRota, pesoRota}) {
        e->Font = fonteExpedicao(10, true);
        e->Alignment = Qt::AlignRight | Qt::AlignTop;
    }

    auto& totalGeral = NovaFonte(d.TotalGeral());
    ReportBand* geral = r.AddBand(BandType::btSummary, 9);
    geral->AddLabel(22, 2, 100, 5, QStringLiteral("Total Geral"))->Font = fonteExpedicao(11, true);
    // Wider than the route figure but ending at the same edge: 140 + 33 and 148 + 25 both give
    // 173, so the right-aligned quantities line up while larger sums still fit.
    auto* qtdeGeral = geral->AddDBText(140, 2, 33, 5, QStringLiteral("qtdeTotal"));
    qtdeGeral->DataSource = &totalGeral;
    qtdeGeral->DisplayMask = QStringLiteral("0.000");
    auto* pesoGeral = geral->AddDBText(175, 2, largura - 175, 5, QStringLiteral("PESO_LIQUIDO"));
    pesoGeral->DataSource = &totalGeral;
    pesoGeral->DisplayMask = QStringLiteral("0.0000");
    pesoGeral->OnBeforePrint = [](QString& texto, bool&) { texto += QStringLiteral(" kg"); };
    for (auto* e : {qtdeGeral, pesoGeral}) {
        e->Font = fonteExpedicao(11, true);
        e->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    return r;
}

// Nests one level deeper than the expedition report: route, then its sales, then the items of each
// sale. The callbacks depend on that order, since a sale's items are looked up by the current
// route and the current sale together.
Report& TfrmExpedicaoRelatorio::montarEmbarque() {
    ExpedicaoDados& d = *m_dados;
    const bool ocultar = d.Filtro().OcultarValores;
    Report& r = NovoRelatorio(QStringLiteral("rlEmbarque"), false, Filtro::Nenhum);
    r.Title = QStringLiteral("Relatório de Embarque");
    const double largura = r.Page.PrintableWidth();
    ReportBand* cab = cabecalho(r, QStringLiteral("RELATÓRIO DE EMBARQUE"), 27);
    // These headings carry no field because the sale band places its values by hand; the x
    // positions here and there have to be changed together. A hidden value column leaves its gap,
    // as the other columns do not move.
    const ColunaExpedicao cabecalhos[] = {{0, 24, "Dt. Embarque", nullptr, nullptr, false},
                                          {26, 100, "Cliente", nullptr, nullptr, false},
                                          {128, 28, "Valor Total", nullptr, nullptr, true},
                                          {158, 12, "Saída", nullptr, nullptr, false},
                                          {171, 19, "Nota Fiscal", nullptr, nullptr, false},
                                          {191, largura - 191, "Tipo", nullptr, nullptr, false}};
    for (const ColunaExpedicao& c : cabecalhos)
        if (!(c.valor && ocultar))
            cab->AddLabel(c.x, 21, c.w, 5, QString::fromUtf8(c.titulo))->Font = fonteExpedicao(9, true);
    rodape(r);
    r.DataSource = &NovaFonte(d.Rotas());

    ReportBand* rota = r.AddBand(BandType::btDetail, 7);
    rota->Background = kTintaRotaExpedicao;
    rota->AddDBText(1, 1, largura - 2, 5, QStringLiteral("descricao"))->Font = fonteExpedicao(10, true);

    ReportSubDetail* saidas = r.AddSubDetail();
    saidas->DataSource = &NovaFonte(d.Saidas(), {QStringLiteral("TOTAL")});
    auto& totalRota = NovaFonte(d.TotalRota(), {QStringLiteral("valorTotal")});
    // Loads the sales before the section walks them. The route total is loaded even when values
    // are hidden, although no band shows it then.
    saidas->OnBeforePrint = [&d](ReportSubDetail&, bool&) {
        const int idRota = inteiroExpedicao(d.Rotas(), "id_rota");
        d.CarregarSaidas(idRota);
        d.CarregarTotalRota(idRota);
    };
    ReportBand* venda = saidas->AddBand(BandType::btDetail, 11);
    venda->AddLabel(0, 1, 24, 5, d.DataEntregaTexto());
    venda->AddDBText(26, 1, 100, 5, QStringLiteral("RAZAOSOC"), QStringLiteral("Razão Social: "));
    venda->AddDBText(26, 6, 100, 5, QStringLiteral("NOME"), QStringLiteral("Nome Fantasia: "));
    if (!ocultar)
        venda->AddDBText(128, 1, 28, 5, QStringLiteral("TOTAL"));
    venda->AddDBText(158, 1, 12, 5, QStringLiteral("CODVENDA"));
    venda->AddDBText(171, 1, 19, 5, QStringLiteral("NF"));
    auto* tipo = venda->AddLabel(191, 1, largura - 191, 5, QString());
    // The sale's items are read as its line prints: its type is the first item's, and they list under it.
    venda->OnBeforePrint = [&d, tipo](ReportBand&, bool&) {
        d.CarregarItens(inteiroExpedicao(d.Rotas(), "id_rota"), inteiroExpedicao(d.Saidas(), "CODVENDA"));
        tipo->Caption =
            d.Itens().IsEmpty() ? QString() : d.Itens().FieldByName(QStringLiteral("TIPO_VENDA")).AsString();
    };

    ReportSubDetail* itens = saidas->AddSubDetail();
    itens->Visible = !d.Filtro().EmbarqueResumido;
    itens->DataSource = &NovaFonte(d.Itens());
    const ColunaExpedicao colunas[] = {{8, 20, "Código", "CODPROD", nullptr, false},
                                       {30, 90, "Descrição do Produto", "DESCRICAO", nullptr, false},
                                       {122, 12, "Un", "UNIDADE", nullptr, false},
                                       {136, 20, "Quantidade", "qtdeTotal", "0.00", false},
                                       {158, 20, "Vl. Unitário", "valorUnitario", "0.00", true},
                                       {180, largura - 180, "Vl. Total", "valorTotal", "0.00", true}};
    ReportBand* titulos = itens->AddBand(BandType::btColumnHeader, 5);
    ReportBand* linha = itens->AddBand(BandType::btDetail, 5);
    tingirExpedicao(linha, *itens);
    for (const ColunaExpedicao& c : colunas) {
        // Skips the heading and the value alike, so hidden amounts are never put on the page at
        // all.
        if (c.valor && ocultar)
            continue;
        auto* t = titulos->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo));
        t->Font = fonteExpedicao(8, true);
        auto* v = linha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
        v->Font = fonteExpedicao(8);
        if (c.mascara) {
            v->DisplayMask = QString::fromLatin1(c.mascara);
            t->Alignment = v->Alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }

    // Both totals of this report are amounts, so hiding the values drops the two whole bands and
    // not just their fields.
    if (!ocultar) {
        ReportBand* total = saidas->AddBand(BandType::btFooter, 8);
        total->AddLabel(26, 1, 100, 5, QStringLiteral("Total Rota"))->Font = fonteExpedicao(10, true);
        auto* valorRota = total->AddDBText(128, 1, 28, 5, QStringLiteral("valorTotal"));
        valorRota->DataSource = &totalRota;
        valorRota->Font = fonteExpedicao(10, true);
        ReportBand* geral = r.AddBand(BandType::btSummary, 9);
        geral->AddLabel(26, 2, 100, 5, QStringLiteral("Total Geral"))->Font = fonteExpedicao(11, true);
        auto* valorGeral = geral->AddDBText(128, 2, 40, 5, QStringLiteral("valorTotal"));
        valorGeral->DataSource = &NovaFonte(d.TotalGeral(), {QStringLiteral("valorTotal")});
        valorGeral->Font = fonteExpedicao(11, true);
    }
    return r;
}

} // namespace talvex::reports
