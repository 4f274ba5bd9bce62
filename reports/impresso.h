#pragma once

#include "reports/timbre.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TCustomIniFile;
class TDataSet;
class TDBConnection;
class TDBQuery;

namespace talvex::report {
class Report;
class ReportBand;
class ReportSystemInfo;
class DataSetReportSource;
} // namespace talvex::report

namespace talvex::reports {

// Shows a printout's warning. While a printout exists the same text shows once, however many times its
// preparations (the caller's and the preview's) meet it; outside a printout it shows every time.
void Avisar(const QString& texto);

// A usage event of a report button (category "Relatório", action "Imprimir", the report's name). The
// communication services install the recorder; a failing one never stops the report.
using RegistroUso = std::function<void(const QString& categoria, const QString& acao, const QString& rotulo)>;
void SetRegistroUso(RegistroUso registro);
void RegistrarUsoRelatorio(const QString& rotulo);

// How previews open: the preview window in the program, a double in tests.
using Visualizador =
    std::function<void(talvex::report::Report& relatorio, const QString& titulo, const QString& arquivoPdf)>;
void SetVisualizador(Visualizador visualizador);

// The printout frame: one object per printout run, from creation to freeing (steps the calling screen
// drives: point the queries at the record, set options, prepare, preview or save, free). It owns its report
// components, queries and data sources, reads the company's letterhead and logo and knows the page fields.
class Impresso {
public:
    // The printout's queries run on the connection; the letterhead reads the company row and the ini file.
    Impresso(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    virtual ~Impresso();
    Impresso(const Impresso&) = delete;
    Impresso& operator=(const Impresso&) = delete;

    // A report component: A4, portrait for documents and landscape for lists, margins of 5 mm, and the main
    // window's dot-matrix filter as its default filter unless the printout prints graphically only.
    enum class Filtro { Rascunho, Nenhum };
    talvex::report::Report& NovoRelatorio(const QString& nome, bool paisagem = false,
                                          Filtro filtro = Filtro::Rascunho);
    // A query of the printout on its connection.
    TDBQuery& NovaConsulta(const QString& sql);
    // A data source over one of the printout's queries (or a dataset the caller hands over).
    talvex::report::DataSetReportSource& NovaFonte(TDataSet& dados, const QStringList& camposMoeda = {});

    // The PDF filter's file name: set before preparing when the pages go to a file.
    QString ArquivoPdf;

    // Builds every page (before-print handlers run, the letterhead and its logo are read). A logo that cannot
    // be read stops here with its message.
    void Preparar(talvex::report::Report& relatorio);
    // The preview prepares again as it opens (handlers run once more), then shows the pages.
    void Visualizar(talvex::report::Report& relatorio, const QString& titulo = QString());
    // Straight to the report's printer without a preview: through the draft filter while there is one.
    void Imprimir(talvex::report::Report& relatorio);
    // The same through a caller's printer (prepared first) when one is given: a file printer in tests.
    void Imprimir(talvex::report::Report& relatorio,
                  const std::function<void(talvex::report::Report&)>& impressora);
    // Prepares and saves the pages as PDF to the path (ArquivoPdf takes it too).
    void SalvarPdf(talvex::report::Report& relatorio, const QString& caminho);

    // Letterhead on a band: the logo box (left, top, 30 x the band's height less the top) and the four lines
    // centred to its right over the printable width; filled, and the logo read, when the band prints.
    BandaTimbre AdicionarTimbre(talvex::report::ReportBand* banda, GrupoLogo grupo,
                                LinhaRegistro registro = LinhaRegistro::Padrao,
                                LinhaContato contato = LinhaContato::Padrao, double topo = 0,
                                double larguraLogo = 30);
    // The page's background from "MARCADAGUA_" + the CNPJ digits, read at each preparation; none without key.
    void UsarMarcaDagua(talvex::report::Report& relatorio);

    // Page fields with their captions: "Pag.: " 1, "- " 3, "Emissão: " 05/03/2025, "Hora: " 14:30:00.
    talvex::report::ReportSystemInfo* CampoPagina(talvex::report::ReportBand* banda, double esquerda,
                                                  double topo,
                                                  const QString& legenda = QStringLiteral("Pag.: "));
    talvex::report::ReportSystemInfo* CampoUltimaPagina(talvex::report::ReportBand* banda, double esquerda,
                                                        double topo,
                                                        const QString& legenda = QStringLiteral("- "));
    talvex::report::ReportSystemInfo* CampoData(talvex::report::ReportBand* banda, double esquerda,
                                                double topo,
                                                const QString& legenda = QStringLiteral("Emissão: "));
    // The list printouts' page footer: "Pag.: " 1 "- " 3 at the right.
    void RodapePaginas(talvex::report::Report& relatorio);
    talvex::report::ReportSystemInfo* CampoHora(talvex::report::ReportBand* banda, double esquerda,
                                                double topo,
                                                const QString& legenda = QStringLiteral("Hora: "));

    const EmpresaTimbre& Empresa() const { return m_empresa; }
    TCustomIniFile& Ini() const { return m_ini; }
    TDBConnection& Conexao() const { return m_conexao; }
    const std::vector<std::unique_ptr<talvex::report::Report>>& Relatorios() const { return m_relatorios; }

    // What one run has shown (Avisar), kept while the printout exists.
    struct Execucao;

private:
    TDBConnection& m_conexao;
    TCustomIniFile& m_ini;
    EmpresaTimbre m_empresa;
    std::vector<std::unique_ptr<TDBQuery>> m_consultas;
    std::vector<std::unique_ptr<talvex::report::DataSetReportSource>> m_fontes;
    std::vector<std::unique_ptr<talvex::report::Report>> m_relatorios;
    std::unique_ptr<Execucao> m_execucao;
};

// What a printout reads besides its own queries: the connection they run on, the logged-in company's row and
// the ini file.
struct EntradasImpresso {
    TDBConnection& Conexao;
    const TDataSet& Empresa;
    TCustomIniFile& Ini;
};
// The printout services take their inputs at each call: given ones, or the program's (open only after the
// login).
using FonteEntradas = std::function<EntradasImpresso()>;

// Runs a printout's steps for a screen's call: true when they ran; otherwise false with the error's message
// in `erro`.
bool ExecutarImpresso(QString* erro, const std::function<void()>& passos);

// The list reports' look: lines of an odd row number lightly tinted, the others white.
QColor TintaDaLinha(int numeroLinha);
// The detail band tinted by its row number (its before-print handler).
void TingirLinhas(talvex::report::ReportBand* linha, const talvex::report::Report& relatorio);

// File names of the PDFs the e-mail sender attaches, in the folder of its PDF field (a delimiter added when
// missing). Names made of operator data keep only a safe base name, so the file stays inside the folder.
namespace NomePdf {
QString Pasta(const QString& campoPasta);
QString OrdemServico(int numero);                                         // "OS123.pdf"
QString PedidoCompra(int numero);                                         // "PC45.pdf"
QString Venda(const QString& cliente, int numero, const QDate& data);     // "ACME_9_05032025.pdf"
QString Orcamento(int numero, const QString& cliente, const QDate& data); // "ORC_7_ACME_05032025.pdf"
QString FichaEmpresa();                                                   // "EMP.pdf"
// The folder plus a file name, the name reduced to a safe base name.
QString Caminho(const QString& campoPasta, const QString& nomeArquivo);
} // namespace NomePdf

} // namespace talvex::reports
