/*
 * Lays out a list of people in one of three forms over the rows of a dataset the caller owns.
 * Montar picks the form from two flags, adds the bands to a report held by the Impresso base and
 * returns it without preparing it. Composed texts and the bands of extra phones are worked out by
 * handlers while the pages are built, reading the dataset's current row. The handlers hold the
 * dataset by reference, so it must stay alive through preparing and previewing.
 */
#include "reports/people/rel_pessoa.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// A column the dataset lacks reads as empty text instead of stopping the report, so a list without
// TEL3 simply gets no third phone line.
QString rpTexto(const TDataSet& d, const char* campo) {
    const TField* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

// A birthday box counts as filled when it holds a whole date.
bool rpPreenchida(const QString& caixa) {
    // Only the digits are counted: "05/03/2025" leaves 05032025, eight digits, and counts;
    // "05/03/25" leaves six and an untouched box none, so neither does.
    return DigitosTelefone(caixa).size() == 8;
}

// Position and width are in the page's units. The title may hold accents and is decoded as UTF-8;
// the field name is plain ASCII.
struct ColunaPessoa {
    double x, w;
    const char *titulo, *campo;
};

} // namespace

// Keeps the digits in their order and drops the rest; text without digits gives an empty string,
// which callers here use as the test for "no phone".
QString DigitosTelefone(const QString& telefone) {
    QString d;
    for (QChar c : telefone)
        if (c.isDigit())
            d += c;
    return d;
}

TfrmReportPessoa::TfrmReportPessoa(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The options only choose the layout and a caption; no row is filtered or sorted here.
Report& TfrmReportPessoa::Montar(const OpcoesRelatorioPessoa& opcoes, TDataSet& pessoas) {
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);

    // The phone list needs both flags. WhatsApp without Resumido falls through to the full list.
    if (opcoes.Resumido && opcoes.WhatsApp) {
        Report& r = NovoRelatorio(QStringLiteral("Relatório de Clientes"), false, Filtro::Nenhum);
        r.DataSource = &NovaFonte(pessoas);
        const double largura = r.Page.PrintableWidth();
        ReportBand* linha = r.AddBand(BandType::btDetail, 5);
        // Adds the name and one phone column to a band. The phone's handler outlives this call, so
        // it copies the field pointer, which is fine because string literals live as long as the
        // program.
        const auto adicionar = [&](ReportBand* b, const char* campo) {
            b->AddDBText(0, 0, 120, 5, QStringLiteral("RAZAOSOC"))->Font = normal;
            auto* tel = b->AddLabel(122, 0, largura - 122, 5, QString());
            tel->Font = normal;
            tel->OnBeforePrint = [&pessoas, campo](QString& texto, bool&) {
                texto = DigitosTelefone(rpTexto(pessoas, campo));
            };
        };
        // The first phone's band has no emptiness test, so a person without a phone still gets a
        // line with the name.
        adicionar(linha, "TEL");
        TingirLinhas(linha, r);
        // TEL2 and TEL3 go on child bands of the detail: a person with TEL and TEL3 filled takes
        // two lines, each repeating the name.
        for (const char* campo : {"TEL2", "TEL3"}) {
            ReportBand* outra = linha->AddChild(5);
            adicionar(outra, campo);
            // One handler does both jobs, hiding the band and tinting it, because the tint is
            // itself a before-print handler. The record number is the person's, so all their lines
            // share one colour.
            outra->OnBeforePrint = [&r, &pessoas, campo](ReportBand& b, bool& imprime) {
                imprime = !DigitosTelefone(rpTexto(pessoas, campo)).isEmpty();
                b.Background = TintaDaLinha(r.DataSource->RecNo());
            };
        }
        return r;
    }

    const bool resumido = opcoes.Resumido;
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Clientes"), !resumido);
    r.DataSource = &NovaFonte(pessoas);
    const double largura = r.Page.PrintableWidth();

    ReportBand* titulo = r.AddBand(BandType::btTitle, 16);
    auto* t = titulo->AddLabel(0, 0, largura, 7,
                               resumido ? QStringLiteral("RELATÓRIO DE CLIENTES")
                                        : QStringLiteral("* * * RELATÓRIO DE CLIENTES * * *"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(titulo, 0, 9);
    CampoHora(titulo, 45, 9, QString());
    // The range is only a caption, printed on the full list when both boxes hold a whole date.
    if (!resumido && rpPreenchida(opcoes.AniversarioInicial) && rpPreenchida(opcoes.AniversarioFinal))
        titulo->AddLabel(90, 9, largura - 90, 5,
                         QStringLiteral("Aniversariantes de ") + opcoes.AniversarioInicial.trimmed() +
                             QStringLiteral(" até ") + opcoes.AniversarioFinal.trimmed());

    // Each column starts 1 after the previous one ends (15 + 50 = 65, next at 66), so widening one
    // means moving all those to its right.
    const std::vector<ColunaPessoa> completo = {{0, 14, "Código", "CODCLI"},
                                                {15, 50, "Nome", "NOME"},
                                                {66, 50, "Endereço", "endereco"},
                                                {117, 26, "Bairro", "BAIRRO"},
                                                {144, 17, "Cep", "CEP"},
                                                {162, 26, "Município", "CIDADE"},
                                                {189, 32, "Telefones", "telefones"},
                                                {222, 25, "CNPJ/CPF", "CPF"},
                                                {248, 20, "I.E./RG", "RG"},
                                                {269, 16, "Data Nascimento", "DATA_NASCIMENTO"},
                                                {286, largura - 286, "E-mail", "EMAIL"}};
    // The last column takes what is left: on portrait A4 with 5 mm margins, 200 - 186 = 14.
    const std::vector<ColunaPessoa> curto = {{0, 14, "Código", "CODCLI"},
                                             {15, 62, "Nome", "RAZAOSOC"},
                                             {78, 40, "Telefones", "telefones"},
                                             {119, 27, "CNPJ/CPF", "CPF"},
                                             {147, 30, "Município", "DESCRICAO"},
                                             {178, 7, "UF", "UF"},
                                             {186, largura - 186, "Nascimento", "DATA_NASCIMENTO"}};
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 5);
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    for (const ColunaPessoa& c : resumido ? curto : completo) {
        auto* l = cabecalho->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo));
        l->Font = negrito;
        l->ShrinkToFitMinSize = 5;
        const QLatin1String campo(c.campo);
        ReportLabel* d = nullptr;
        // The lower-case names "endereco" and "telefones" are markers for composed columns, not
        // dataset fields. The comparison is case-sensitive, so they must match the tables above
        // exactly.
        if (campo == QLatin1String("endereco")) {
            d = linha->AddLabel(c.x, 0, c.w, 5, QString());
            d->OnBeforePrint = [&pessoas](QString& texto, bool&) {
                texto = rpTexto(pessoas, "RUA") + QStringLiteral(", ") + rpTexto(pessoas, "NUMERO");
            };
        } else if (campo == QLatin1String("telefones")) {
            d = linha->AddLabel(c.x, 0, c.w, 5, QString());
            d->OnBeforePrint = [&pessoas](QString& texto, bool&) {
                texto = rpTexto(pessoas, "TEL") + u' ' + rpTexto(pessoas, "TEL2") + u' ' +
                        rpTexto(pessoas, "TEL3");
            };
        } else {
            d = linha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
        }
        d->Font = normal;
        // The text may shrink from size 8 down to 5 before it is cut.
        d->ShrinkToFitMinSize = 5;
        d->Elide = true; // what is still too wide ends within its column
    }
    if (resumido)
        TingirLinhas(linha, r);
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
