/*
 * Prints one row per listed sale in one of two shapes, chosen by a single flag that decides paper,
 * columns and shading. A table of columns holds position, heading and a function that reads the
 * cell's text; the heading band and the detail cells are both built from it. At print time the
 * detail's handler runs those functions on the query's current row. The query and the report are
 * held there by reference, so they must live until printing ends.
 */
#include "reports/sales/rel_cons_venda.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

// With only the first and third phones filled, four blanks stand between them.
QString TelefonesConsVenda(const QString& tel, const QString& tel2, const QString& tel3) {
    return tel + QStringLiteral("  ") + tel2 + QStringLiteral("  ") + tel3;
}

TfrmRelConsVenda::TfrmRelConsVenda(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// A customer with several listed sales appears once for each. A code given twice still yields one
// row, placed at its first position: 7, 3, 7 lists 7 and then 3. Codes with no sale behind them
// simply give no row.
Report& TfrmRelConsVenda::Montar(const QList<int>& saidas, bool listagemNomeCPF) {
    // One row per listed sale, in the desk's order; sales without customer or city stay listed.
    TDBQuery& lista = NovaConsulta(QStringLiteral(
        R"(select v."CODVENDA", c."CODCLI", c."CODIGO_INTERNO", c."RAZAOSOC", c."CPF", c."TEL", c."TEL2", c."TEL3", )"
        R"(c."RUA", c."NUMERO", c."BAIRRO", coalesce(cid."DESCRICAO", c."CIDADE") as "DESCRICAO", )"
        R"(coalesce(cid."UF", c."UF") as "UF" from "VENDAS" v left join "CADCLI" c on c."CODCLI" = v."CODCLI" )"
        R"(left join "CADCIDADE" cid on cid."CODCIDADE" = c."CODCIDADE" )"
        R"(where v."CODVENDA" = any(:saidas::int[]) order by array_position(:saidas::int[], v."CODVENDA"))"));
    // One value feeds both uses of :saidas, the filter and the ordering, so the two can't drift
    // apart.
    lista.ParamByName(QStringLiteral("saidas")).SetAsString(ListaCodigos(saidas));
    lista.Open();

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Consulta de Contratos"), false, Filtro::Nenhum);
    m_relatorio = &r;
    r.DefaultFont = FonteArial(8);
    // The paper must be set before the printable width is read below, because the last column is
    // sized from it. The full list needs the wide form: its last column starts at 249, past the
    // 210 mm of an A4 sheet.
    if (!listagemNomeCPF) {
        r.Page.Paper = PaperSize::Custom;
        r.Page.PaperWidth = 297;
        r.Page.PaperHeight = 297;
        r.Page.UnlimitedHeight = true;
        r.Page.MinimumHeight = 297; // a square sheet of the continuous form at least, however few rows
    }
    r.DataSource = &NovaFonte(lista);
    const double largura = r.Page.PrintableWidth();

    ReportBand* titulo = r.AddBand(BandType::btTitle, 12);
    Rotulo(titulo, 0, 1, largura, QStringLiteral("RELATÓRIO DE CONTRATOS"), true, Qt::AlignHCenter)->Font =
        FonteArial(12, true);
    CampoData(titulo, 0, 7);
    CampoHora(titulo, 40, 7, QString());

    struct Coluna {
        double x, w;
        const char* titulo;
        std::function<QString(const TDataSet&)> valor;
    };
    // The inner lambda keeps the pointer, not a copy of the name, so pass string literals only,
    // which live as long as the program.
    auto campo = [](const char* nome) { return [nome](const TDataSet& q) { return TextoCampo(q, nome); }; };
    // Both branches name the vector type because the conditional needs one common type. DESCRICAO
    // and UF are the query's aliases: the city record's values, or the customer's own where that
    // has none.
    const std::vector<Coluna> colunas =
        listagemNomeCPF
            ? std::vector<Coluna>{{0, 15, "Código", campo("CODCLI")},
                                  {16, 62, "Nome", campo("RAZAOSOC")},
                                  {79, 32, "CNPJ/CPF", campo("CPF")},
                                  {112, 35, "Município", campo("DESCRICAO")},
                                  {148, 8, "UF", campo("UF")},
                                  {157, largura - 157, "Telefones",
                                   [](const TDataSet& q) {
                                       return TextoCampo(q, "TEL") + u' ' + TextoCampo(q, "TEL2") + u' ' +
                                              TextoCampo(q, "TEL3");
                                   }}}
            : std::vector<Coluna>{{0, 22, "Cód. Interno", campo("CODIGO_INTERNO")},
                                  {23, 70, "Cliente", campo("RAZAOSOC")},
                                  {94, 32, "CNPJ/CPF", campo("CPF")},
                                  {127, 58, "Telefones",
                                   [](const TDataSet& q) {
                                       return TelefonesConsVenda(TextoCampo(q, "TEL"), TextoCampo(q, "TEL2"),
                                                                 TextoCampo(q, "TEL3"));
                                   }},
                                  {186, 62, "Endereço",
                                   [](const TDataSet& q) {
                                       // The separators are fixed text, so they print even when a
                                       // part is empty.
                                       return TextoCampo(q, "RUA") + QStringLiteral(", ") +
                                              TextoCampo(q, "NUMERO") + QStringLiteral(" - ") +
                                              TextoCampo(q, "BAIRRO");
                                   }},
                                  {249, largura - 249, "Município", [](const TDataSet& q) {
                                       return TextoCampo(q, "DESCRICAO") + u'/' + TextoCampo(q, "UF");
                                   }}};
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    cabecalho->Borders.Top = cabecalho->Borders.Bottom = true;
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    // Runs parallel to colunas: cell i shows the value of column i, which holds because the loop
    // below adds them in the same order.
    std::vector<ReportLabel*> celulas;
    for (const Coluna& c : colunas) {
        Rotulo(cabecalho, c.x, 1, c.w, QString::fromUtf8(c.titulo), true);
        celulas.push_back(Rotulo(linha, c.x, 0.5, c.w, QString()));
        celulas.back()->Elide = true; // a long name ends within its column, before the CNPJ/CPF
    }
    // The columns and cells are copied into the handler, since these locals are gone once Montar
    // returns and the handler runs later.
    linha->OnBeforePrint = [&lista, &r, colunas, celulas, listagemNomeCPF](ReportBand& b, bool&) {
        // The colour is set on every row, white included, because the same band prints them all
        // and would otherwise keep the shade of the row before.
        for (size_t i = 0; i < colunas.size(); ++i)
            celulas[i]->Caption = colunas[i].valor(lista);
        // The full list shades the desk's odd rows.
        b.Background = !listagemNomeCPF && r.RecNo() % 2 == 1 ? QColor(0xD7, 0xE4, 0xF2) : QColor(Qt::white);
    };

    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, largura - 30, 1);
    CampoUltimaPagina(rodape, largura - 14, 1);
    return r;
}

} // namespace talvex::reports
