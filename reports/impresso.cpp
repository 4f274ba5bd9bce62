/*
 * Carries what the printouts share: creating and owning reports, queries and data sources,
 * preparing a report and sending it to preview, printer or PDF, and filling letterhead and
 * watermark while it is prepared. Each Impresso also opens a run, linked to the one before it on
 * the same thread, in which a warning text is shown once. Free functions build PDF names, turn
 * exceptions into messages and tint alternate lines. The viewer and the usage recorder are
 * process-wide hooks that the application can set.
 */
#include "reports/impresso.h"

#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/ui/report_print.h"
#include "reports/reports_exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QtGlobal>

namespace talvex::reports {

using talvex::report::BandType;
using talvex::report::Report;
using talvex::report::ReportBand;
using talvex::report::ReportImage;
using talvex::report::ReportLabel;
using talvex::report::ReportSystemInfo;
using talvex::report::SystemInfo;

// The warnings one printout run has shown; runs nest (a printout that opens another).
struct Impresso::Execucao {
    QSet<QString> mostrados;
    Execucao* anterior = nullptr;
};

namespace {

// Innermost run of this thread, or null outside any printout. It is a plain pointer into the
// Impresso that owns the run.
thread_local Impresso::Execucao* execucaoAtual = nullptr;

// A local static is created on first call, so the hook can be set or read during start-up in any
// order.
RegistroUso& registroUso() {
    static RegistroUso registro;
    return registro;
}

Visualizador& visualizador() {
    static Visualizador v;
    return v;
}

void visualizarNaJanela(Report& r, const QString& titulo, const QString& pdf) {
    talvex::ui::PreviewReport(r, titulo, pdf);
}

} // namespace

void Avisar(const QString& texto) {
    // Only the innermost run is consulted: a nested printout shows a text again even if the outer
    // one has shown it. Outside a run nothing is remembered and each call opens the dialog.
    if (execucaoAtual) {
        if (execucaoAtual->mostrados.contains(texto))
            return;
        // Recorded before the dialog opens, so the same warning raised while it is up is already
        // known.
        execucaoAtual->mostrados.insert(texto);
    }
    MessageDlg(texto, mtWarning, {mbOK});
}

void SetRegistroUso(RegistroUso registro) {
    registroUso() = std::move(registro);
}

void RegistrarUsoRelatorio(const QString& rotulo) {
    if (!registroUso())
        return;
    // Statistics only: whatever happens to them, the report goes on.
    try {
        registroUso()(QStringLiteral("Relatório"), QStringLiteral("Imprimir"), rotulo);
    } catch (const std::exception& e) {
        qWarning("Usage event of report %s not recorded: %s", qUtf8Printable(rotulo), e.what());
    } catch (...) {
        qWarning("Usage event of report %s not recorded", qUtf8Printable(rotulo));
    }
}

// An empty function brings back the built-in preview window.
void SetVisualizador(Visualizador v) {
    visualizador() = std::move(v);
}

// The run is linked in the body, after the members are built, so an exception while reading the
// company leaves the thread's current run untouched.
Impresso::Impresso(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : m_conexao(conexao), m_ini(ini), m_empresa(EmpresaTimbre::De(empresa)),
      m_execucao(std::make_unique<Execucao>()) {
    m_execucao->anterior = execucaoAtual;
    execucaoAtual = m_execucao.get();
}

// Tears down in the order of dependence: reports, sources, then queries.
Impresso::~Impresso() {
    // Reports first: they point at the data sources, which point at the queries.
    for (auto& r : m_relatorios)
        r->NextReport = nullptr;
    m_relatorios.clear();
    m_fontes.clear();
    for (auto& q : m_consultas)
        q->Close();
    m_consultas.clear();
    // Unlinks only if this run is the innermost one. Printouts on a thread must therefore be
    // destroyed in the reverse order of their creation.
    if (execucaoAtual == m_execucao.get())
        execucaoAtual = m_execucao->anterior;
}

// The returned reference stays valid as more reports are added, because the list owns pointers and
// the report itself does not move. Margins of 5 leave 200 of the 210 mm width of portrait A4, the
// figure column layouts are drawn to.
Report& Impresso::NovoRelatorio(const QString& nome, bool paisagem, Filtro filtro) {
    auto r = std::make_unique<Report>();
    r->Name = nome;
    r->Title = nome;
    r->Page.Paper = talvex::report::PaperSize::A4;
    r->Page.Landscape = paisagem;
    r->Page.MarginLeft = r->Page.MarginTop = r->Page.MarginRight = r->Page.MarginBottom = 5;
    if (filtro == Filtro::Rascunho)
        r->DefaultFilter = talvex::report::MainDraftFilter();
    m_relatorios.push_back(std::move(r));
    return *m_relatorios.back();
}

TDBQuery& Impresso::NovaConsulta(const QString& sql) {
    auto q = std::make_unique<TDBQuery>(&m_conexao);
    q->SQL.SetText(sql);
    m_consultas.push_back(std::move(q));
    return *m_consultas.back();
}

talvex::report::DataSetReportSource& Impresso::NovaFonte(TDataSet& dados, const QStringList& camposMoeda) {
    auto f = std::make_unique<talvex::report::DataSetReportSource>(dados);
    f->CurrencyFields = camposMoeda;
    m_fontes.push_back(std::move(f));
    return *m_fontes.back();
}

void Impresso::Preparar(Report& relatorio) {
    relatorio.Prepare();
}

// Preparation comes first, so an error in it reaches the caller before any window opens. An empty
// titulo falls back to the report's own title.
void Impresso::Visualizar(Report& relatorio, const QString& titulo) {
    relatorio.Prepare();
    const QString t = titulo.isEmpty() ? relatorio.Title : titulo;
    if (visualizador())
        visualizador()(relatorio, t, ArquivoPdf);
    else
        visualizarNaJanela(relatorio, t, ArquivoPdf);
}

void Impresso::Imprimir(Report& relatorio) {
    relatorio.Prepare();
    // The filter is held weakly: lock() yields nothing when none was set or it no longer exists,
    // and the report then takes the graphic route. A draft report needs a queue name, so an empty
    // PrinterName becomes the default printer.
    if (relatorio.DefaultFilter.lock()) {
        const QString fila =
            relatorio.PrinterName.isEmpty() ? talvex::ui::DefaultPrinterName() : relatorio.PrinterName;
        talvex::ui::PrintDraft(relatorio, fila);
    } else {
        talvex::ui::PrintReport(relatorio);
    }
}

// A given function replaces both print routes, the draft one included; an empty one means the
// normal choice.
void Impresso::Imprimir(Report& relatorio, const std::function<void(Report&)>& impressora) {
    if (!impressora) {
        Imprimir(relatorio);
        return;
    }
    Preparar(relatorio);
    impressora(relatorio);
}

void Impresso::RodapePaginas(Report& relatorio) {
    ReportBand* rodape = relatorio.AddBand(BandType::btFooter, 6);
    const double largura = relatorio.Page.PrintableWidth();
    CampoPagina(rodape, largura - 30, 1);
    CampoUltimaPagina(rodape, largura - 14, 1);
}

void Impresso::SalvarPdf(Report& relatorio, const QString& caminho) {
    // Stays set afterwards, so a later Visualizar passes the same path to the viewer.
    ArquivoPdf = caminho;
    relatorio.Prepare();
    relatorio.SaveToFile(caminho);
}

// Places the logo and four empty lines now and fills them when the band prints. The line step is a
// quarter of the free height, at most 5: a band 16 high gives steps of 4, one of 44 gives 5. The
// free height counts as at least 4, so the step does not fall below 1.
BandaTimbre Impresso::AdicionarTimbre(ReportBand* banda, GrupoLogo grupo, LinhaRegistro registro,
                                      LinhaContato contato, double topo, double larguraLogo) {
    BandaTimbre t;
    const Report* dono = banda->Section() ? banda->Section()->Owner() : nullptr;
    // A band not yet tied to a report has no page to ask, so 200 is assumed.
    const double largura = dono ? dono->Page.PrintableWidth() : 200;
    const double altura = std::max(4.0, banda->Height - topo);
    t.Logo = banda->Add<ReportImage>(0, topo, larguraLogo, altura);
    t.Logo->Scaling = ReportImage::Mode::Proportional;
    const double esquerda = larguraLogo + 2, linhas = largura - esquerda;
    const double passo = std::min(5.0, altura / 4);
    auto linha = [&](int i, double tamanho, bool negrito) {
        ReportLabel* l = banda->AddLabel(esquerda, topo + i * passo, linhas, passo, QString());
        l->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        l->Font = talvex::report::ReportFont(QStringLiteral("Arial"), tamanho, negrito);
        return l;
    };
    t.Nome = linha(0, 11, true);
    t.Registro = linha(1, 8, false);
    t.Endereco = linha(2, 8, false);
    t.Contato = linha(3, 8, false);
    // The earlier handler is kept and called last, so it can still alter the captions or cancel
    // the band. Code that assigns OnBeforePrint after this call must chain in the same way, or the
    // letterhead stays blank.
    auto anterior = banda->OnBeforePrint;
    banda->OnBeforePrint = [this, t, grupo, registro, contato, anterior](ReportBand& b, bool& imprimir) {
        const TextosTimbre textos = MontarTimbre(m_empresa, registro, contato);
        t.Nome->Caption = textos.Nome;
        t.Registro->Caption = textos.Registro;
        t.Endereco->Caption = textos.Endereco;
        t.Contato->Caption = textos.Contato;
        // An unreadable file stops the preparation with its message: no preview, file or print job.
        t.Logo->Picture = CarregarImagem(ProcurarLogo(m_ini, grupo, m_empresa.CPF));
        if (anterior)
            anterior(b, imprimir);
    };
    return t;
}

void Impresso::UsarMarcaDagua(Report& relatorio) {
    auto anterior = relatorio.OnBeforePrint;
    relatorio.OnBeforePrint = [this, anterior](Report& r) {
        // Loaded at each preparation, ahead of the earlier handler, which may therefore replace
        // the picture.
        r.BackgroundPicture = CarregarImagem(ProcurarMarcaDagua(m_ini, m_empresa.CPF));
        if (anterior)
            anterior(r);
    };
}

namespace {

ReportSystemInfo* campo(ReportBand* banda, double esquerda, double topo, SystemInfo info,
                        const QString& legenda) {
    auto* s = banda->Add<ReportSystemInfo>(esquerda, topo, 40, 4.5);
    s->Info = info;
    s->Caption = legenda;
    s->AutoSize = true;
    return s;
}

} // namespace

ReportSystemInfo* Impresso::CampoPagina(ReportBand* banda, double esquerda, double topo,
                                        const QString& legenda) {
    return campo(banda, esquerda, topo, SystemInfo::PageNumber, legenda);
}

ReportSystemInfo* Impresso::CampoUltimaPagina(ReportBand* banda, double esquerda, double topo,
                                              const QString& legenda) {
    return campo(banda, esquerda, topo, SystemInfo::LastPageNumber, legenda);
}

ReportSystemInfo* Impresso::CampoData(ReportBand* banda, double esquerda, double topo,
                                      const QString& legenda) {
    return campo(banda, esquerda, topo, SystemInfo::Date, legenda);
}

ReportSystemInfo* Impresso::CampoHora(ReportBand* banda, double esquerda, double topo,
                                      const QString& legenda) {
    return campo(banda, esquerda, topo, SystemInfo::Time, legenda);
}

namespace NomePdf {

namespace {

// Only the name's own part: separators and the characters no file system takes become "_", so that "A/../B"
// stays one file inside the folder.
QString seguro(const QString& nome) {
    QString out;
    for (const QChar c : nome) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += u'_';
        else
            out += c;
    }
    // Trimmed before the tests, so that " .x" is seen to start with a dot and becomes "_.x". An
    // empty name becomes "_".
    out = out.trimmed();
    if (out.isEmpty() || out.startsWith(u'.'))
        out.prepend(u'_');
    return out;
}

// Day, month and year as eight digits; an invalid date adds nothing to the name.
QString dataSemSeparadores(const QDate& data) {
    return data.isValid() ? talvex::text::onlyDigits(data.toString(QStringLiteral("dd/MM/yyyy"))) : QString();
}

} // namespace

// An empty folder stays empty: adding the slash would turn a relative name into one at the root.
QString Pasta(const QString& campoPasta) {
    if (campoPasta.isEmpty() || campoPasta.endsWith(u'/') || campoPasta.endsWith(QDir::separator()))
        return campoPasta;
    return campoPasta + u'/';
}

QString OrdemServico(int numero) {
    return QStringLiteral("OS%1.pdf").arg(numero);
}

QString PedidoCompra(int numero) {
    return QStringLiteral("PC%1.pdf").arg(numero);
}

// Cleaned as a whole because the client's name is free text. Client ABC, number 12 and an invalid
// date give "ABC_12_.pdf".
QString Venda(const QString& cliente, int numero, const QDate& data) {
    return seguro(cliente + u'_' + QString::number(numero) + u'_' + dataSemSeparadores(data) +
                  QStringLiteral(".pdf"));
}

QString Orcamento(int numero, const QString& cliente, const QDate& data) {
    return seguro(QStringLiteral("ORC_") + QString::number(numero) + u'_' + cliente + u'_' +
                  dataSemSeparadores(data) + QStringLiteral(".pdf"));
}

QString FichaEmpresa() {
    return QStringLiteral("EMP.pdf");
}

// Cleaning a name that was already cleaned changes nothing, so the names built above can be passed
// in directly.
QString Caminho(const QString& campoPasta, const QString& nomeArquivo) {
    return Pasta(campoPasta) + seguro(nomeArquivo);
}

} // namespace NomePdf

// Runs the steps and reports failure by returning false, with the message in erro if it is not
// null. On success erro is left as it was, so callers must go by the result. Exceptions of other
// types pass through.
bool ExecutarImpresso(QString* erro, const std::function<void()>& passos) {
    try {
        passos();
        return true;
    } catch (const ERUVeException& e) {
        if (erro)
            *erro = e.Message();
    } catch (const std::exception& e) {
        if (erro)
            *erro = QString::fromUtf8(e.what());
    }
    return false;
}

// Odd lines are grey and even ones white, so record 1 is tinted; 0 counts as even.
QColor TintaDaLinha(int numeroLinha) {
    return numeroLinha % 2 == 1 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
}

// Assigns the band's handler outright, so an earlier one is lost: call it before anything that
// chains. The report is held by reference and needs a DataSource by the time the line prints.
void TingirLinhas(talvex::report::ReportBand* linha, const talvex::report::Report& relatorio) {
    linha->OnBeforePrint = [&relatorio](talvex::report::ReportBand& b, bool&) {
        b.Background = TintaDaLinha(relatorio.DataSource->RecNo());
    };
}

} // namespace talvex::reports
