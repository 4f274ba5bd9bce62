/*
 * Builds the printable company record as a report that the caller receives and owns. The header
 * texts are read from the current company row and fixed in labels while the report is being built,
 * whereas the optional bank account and reference blocks only get field names, resolved through a
 * dataset source. Those sources live in the report object itself, so they last as long as the
 * bands that point to them. Positions are in millimetres and worked out by hand, so the band
 * heights have to follow the rows placed in them.
 */
#include "registers/empresa_dados.h"

#include "data/tdm.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_logo.h"

#include <QLocale>

namespace talvex::registers {

using namespace talvex::report;

namespace {

// The record printout owns the sources its sub-reports walk.
class FichaEmpresa : public Report {
public:
    // Each stays null when its block was not asked for. The sub-details hold plain pointers to
    // these, so they must not be reset while the report is in use.
    std::unique_ptr<DataSetReportSource> FonteContas, FonteReferencias;
};

// Rows advance by this height plus a 0.5 gap, 6 mm in all, which is why the field tables in Ficha
// place their rows at y 0, 6, 12 and 18.
constexpr double kLinhaFicha = 5.5;
// The Fortes band height without the notes memo: 331 screen units of 1/96 inch.
constexpr double kCabecalhoSemObs = 331 * 25.4 / 96;

// Wrapping is off because the box is one line high; a long text must not run into the row below.
void linhaFicha(ReportBand* b, double x, double y, double w, const QString& texto) {
    ReportLabel* l = b->AddLabel(x, y, w, kLinhaFicha, texto);
    l->WordWrap = false;
}

// Position and width within the detail band. The label is UTF-8 because it may carry accents, and
// the field name is plain ASCII; subFicha decodes them accordingly.
struct CampoFicha {
    double x, y, w;
    const char *rotulo, *campo;
};

// One block per record of a detail, under its title, when the operator ticked it.
void subFicha(FichaEmpresa& r, std::unique_ptr<DataSetReportSource>& fonte, TDataSet& dados,
              const QString& titulo, int linhas, std::initializer_list<CampoFicha> campos) {
    // The source is stored in the report before its raw pointer is handed to the sub-detail; a
    // local one would be gone by printing time.
    fonte = std::make_unique<DataSetReportSource>(dados);
    ReportSubDetail* s = r.AddSubDetail();
    s->DataSource = fonte.get();
    ReportBand* t = s->AddBand(BandType::btColumnHeader, 8);
    t->AddLabel(0, 1, 100, 6, titulo)->Font = ReportFont(QStringLiteral("Arial"), 11, true);
    // linhas must cover the lowest row in campos: 2 rows give 2 * 6 + 2 = 14 mm, 4 rows give 26
    // mm, enough for a last row that starts at 18 and ends at 23.5.
    ReportBand* d = s->AddBand(BandType::btDetail, linhas * (kLinhaFicha + 0.5) + 2);
    for (const CampoFicha& c : campos)
        d->AddDBText(c.x, c.y, c.w, kLinhaFicha, QString::fromLatin1(c.campo), QString::fromUtf8(c.rotulo));
}

} // namespace

std::unique_ptr<Report> EmpresaDados::Ficha(bool contas, bool referencias) {
    auto r = std::make_unique<FichaEmpresa>();
    r->Title = QStringLiteral("Ficha Cadastral");
    r->DefaultFont = ReportFont(QStringLiteral("Arial"), 9);
    TDBQuery& e = Empresa();
    const auto v = [&](const char* campo) { return e.FieldByName(QString::fromLatin1(campo)).AsString(); };
    // Notes holding only blanks count as none. The same flag sizes the band and adds the memo, so
    // the two cannot disagree.
    const bool temObs = !v("OBS").trimmed().isEmpty();

    // About 87.6 mm without notes. The nine rows below start at 28 and leave y at 82, so the 35 mm
    // memo ends at 117, within the 127.6 mm of the taller band.
    ReportBand* h = r->AddBand(BandType::btDetail, temObs ? kCabecalhoSemObs + 40 : kCabecalhoSemObs);
    ReportLabel* titulo = h->AddLabel(0, 0, 120, 9, QStringLiteral("Ficha Cadastral"));
    titulo->Font = ReportFont(QStringLiteral("Arial"), 16, true);
    linhaFicha(
        h, 0, 10, 120,
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate::currentDate(), QLocale::LongFormat));
    // A configured logo that cannot be read stops the printout before any page, naming key and file.
    const ArquivoImagem logo = LogoFicha();
    if (!logo.Vazio())
        h->Add<ReportImage>(140, 0, 50, 25)->Picture = LerImagemIndicada(logo);
    double y = 28;
    // Captures y by reference: each call prints at the current height and moves it down, so the
    // order of the calls is the order on paper and the memo lands right after the last row.
    const auto linha = [&](const QString& texto) {
        linhaFicha(h, 0, y, 190, texto);
        y += kLinhaFicha + 0.5;
    };
    linha(QStringLiteral("Razão Social: ") + v("RAZAOSOC"));
    linha(QStringLiteral("Nome Fantasia: ") + v("NOMEFANT"));
    linha(QStringLiteral("CNPJ: ") + v("CPF") + QStringLiteral("    IE: ") + v("RG"));
    linha(QStringLiteral("Logradouro: ") + v("TIPO_LOGRADOURO") + QLatin1Char(' ') + v("LOGRADOURO") +
          QStringLiteral(", Nº: ") + v("NUMERO") + QLatin1Char(' ') + v("BAIRRO") + QLatin1Char(' ') +
          v("COMPLEMENTO"));
    linha(QStringLiteral("Cidade: ") + v("CIDADE") + QStringLiteral("    UF: ") + v("UF") +
          QStringLiteral("    CEP: ") + v("CEP"));
    linha(QStringLiteral("Tel. 1: ") + v("TEL") + QStringLiteral("    Tel. 2: ") + v("TEL2") +
          QStringLiteral("    Tel. 3: ") + v("TEL3"));
    linha(QStringLiteral("E-mail: ") + v("EMAIL"));
    linha(QStringLiteral("Site: ") + v("SITE"));
    linha(QStringLiteral("Contato: ") + v("CONTATO"));
    if (temObs) {
        auto* memo = h->Add<ReportMemo>(0, y, 190, 35);
        memo->Lines = v("OBS").split(QLatin1Char('\n'));
        memo->WordWrap = true;
    }

    if (contas)
        subFicha(*r, r->FonteContas, *Contas, QStringLiteral("Dados Bancários"), 2,
                 {{0, 0, 70, "Banco: ", "nome_banco"},
                  {72, 0, 38, "N° Ag.: ", "NUMAG"},
                  {112, 0, 48, "N° Conta: ", "NUMCC"},
                  {162, 0, 28, "N° Banco: ", "NUMBANCO"},
                  {0, 6, 60, "Tel. 1: ", "TEL1"},
                  {62, 6, 60, "Tel. 2: ", "TEL2"},
                  {124, 6, 60, "Tel. 3: ", "TEL3"}});
    if (referencias)
        subFicha(*r, r->FonteReferencias, *Referencias, QStringLiteral("Referências Comerciais"), 4,
                 {{0, 0, 95, "Nome/Empresa: ", "NOMEREF"},
                  {97, 0, 93, "Contato: ", "CONTATO"},
                  {0, 6, 190, "Endereço: ", "ENDERECO"},
                  {0, 12, 190, "Obs.: ", "OBSERVACOES"},
                  {0, 18, 60, "Tel. 1: ", "TEL1"},
                  {62, 18, 60, "Tel. 2: ", "TEL2"},
                  {124, 18, 60, "Tel. 3: ", "TEL3"}});

    ReportBand* rodape = r->AddBand(BandType::btFooter, 7);
    auto* pag = rodape->Add<ReportSystemInfo>(150, 1, 40, 5);
    pag->Info = SystemInfo::PageOfPages;
    pag->PageOfPagesFormat = QStringLiteral("Pag.: %1-%2");
    pag->Alignment = Qt::AlignRight | Qt::AlignTop;
    return r;
}

} // namespace talvex::registers
