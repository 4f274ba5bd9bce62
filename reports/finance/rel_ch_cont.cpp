/*
 * Lists cheques in two rows each, from a dataset supplied by the caller, for either receipts or
 * payments. The flag given to the constructor selects the title, the columns of the first row and
 * the fields CodigoOrigem searches. Montar only lays out the bands; the first row's texts are read
 * from the dataset's current row during preparation, so the dataset and this object must still
 * exist then.
 */
#include "reports/finance/rel_ch_cont.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/elementos.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelCHCont::TfrmRelCHCont(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini,
                             bool pagamentos)
    : Impresso(conexao, empresa, ini), m_pagamentos(pagamentos) {}

QString TfrmRelCHCont::CodigoOrigem(const TDataSet& cheques) const {
    // The order matters: a later field with a number replaces an earlier one.
    static const char* const recebidos[] = {"CODVENDA", "CODREC_AVULSO", "CODSERV"};
    static const char* const pagos[] = {"CODCOMPRA", "CODPAG_AVULSO"};
    QString codigo;
    // Looks at one candidate field and keeps its number if it is above zero. Null, zero and
    // negative values leave the earlier result alone. With CODVENDA 120, CODREC_AVULSO 0, CODSERV
    // 45 and PARCELA 2, the code becomes "45/2".
    const auto olhar = [&](const char* nome) {
        const QString campo = QString::fromLatin1(nome);
        // The cheque query may lack some of these columns, so presence is tested before the field
        // is read.
        if (!cheques.FindField(campo))
            return;
        const TField& f = cheques.FieldByName(campo);
        if (!f.IsNull() && f.AsInteger() > 0)
            codigo = f.AsString();
    };
    if (m_pagamentos)
        for (const char* c : pagos)
            olhar(c);
    else
        for (const char* c : recebidos)
            olhar(c);
    // Without an origin the cell stays blank instead of showing a lone slash and instalment.
    if (codigo.isEmpty())
        return codigo;
    return codigo + QLatin1Char('/') + cheques.FieldByName(QStringLiteral("PARCELA")).AsString();
}

Report& TfrmRelCHCont::Montar(TDataSet& cheques, const Currency& total, const QString& inicial,
                              const QString& final) {
    // The same text names the report and serves as its printed heading.
    const QString nome =
        m_pagamentos ? QStringLiteral("Cheques - Pagamentos") : QStringLiteral("Cheques - Recebimentos");
    Report& r = NovoRelatorio(nome, true, Filtro::Nenhum);
    r.DataSource = &NovaFonte(cheques, {QStringLiteral("VALOR")});
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);

    ReportBand* titulo = r.AddBand(BandType::btTitle, 16);
    LinhaCentrada(titulo, largura, 0, nome, ReportFont(QStringLiteral("Arial"), 12, true));
    // The period shows only with a start date, whatever the end box holds.
    if (!DataVazia(inicial))
        titulo
            ->AddLabel(0, 9, 120, 5, QStringLiteral("Período: ") + inicial + QStringLiteral(" até ") + final)
            ->Font = normal;
    CampoData(titulo, largura - 80, 9)->Font = normal;
    CampoHora(titulo, largura - 40, 9)->Font = normal;

    // A null campo marks the column whose text is computed by CodigoOrigem; the others name the
    // dataset field they print.
    struct Coluna {
        double x, w;
        const char *titulo, *campo;
    };
    // First row: origin code and names; the paid list adds the supplier and the paying company.
    const std::vector<Coluna> primeira =
        m_pagamentos ? std::vector<Coluna>{{0, 24, "Cód./Parc.", nullptr},
                                           {26, 70, "Fornecedor", "NOMEFORNECEDOR"},
                                           {98, 70, "Cliente", "RAZAOSOC"},
                                           {170, 60, "Cedente", "NOMECEDENTE"},
                                           {232, largura - 232, "Empresa", "NomeEmpresa"}}
                     : std::vector<Coluna>{{0, 24, "Cód./Parc.", nullptr},
                                           {26, 130, "Cliente", "RAZAOSOC"},
                                           {158, largura - 158, "Cedente", "NOMECEDENTE"}};
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 11);
    ReportBand* linha = r.AddBand(BandType::btDetail, 11);
    // A cheque takes two rows of this band, which should not be split between pages.
    linha->KeepTogether = true;
    // One pass fills both bands at the same x and width, so each title stands over its value.
    for (const Coluna& c : primeira) {
        cabecalho->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo))->Font = negrito;
        if (!c.campo) {
            auto* codigo = linha->AddLabel(c.x, 0, c.w, 5, QString());
            codigo->Font = negrito;
            // The code is worked out for each row as it prints, since at layout time the dataset
            // is not yet on the row in question.
            codigo->OnBeforePrint = [this, &cheques](QString& texto, bool&) {
                texto = CodigoOrigem(cheques);
            };
            continue;
        }
        // The handler outlives the loop and the local column list, so it is given its own copy of
        // the field name.
        const QString campo = QString::fromLatin1(c.campo);
        auto* t = linha->AddLabel(c.x, 0, c.w, 5, QString());
        t->Font = normal;
        // A column the query does not return prints as blank, so both cheque screens can use this
        // layout with differing queries.
        t->OnBeforePrint = [&cheques, campo](QString& texto, bool&) {
            texto = cheques.FindField(campo) ? cheques.FieldByName(campo).AsString() : QString();
        };
    }
    using C = ColunaLista;
    // The second row sits 5 mm below the first in the header and in the detail band, which is why
    // both are 11 mm high. The last column takes whatever width remains after 230 mm.
    ColunasDaLista(cabecalho, 5, linha, 5,
                   {{0, 70, "Nome Banco", "NOMEBANCO"},
                    {72, 28, "Nº Agência", "NUMAG"},
                    {102, 36, "Nº Conta", "NUMCC"},
                    {140, 26, "Emissão", "DATAEMISSAO", C::Data},
                    {168, 28, "Compensação", "DATACOMPENSACAO", C::Data},
                    {198, 30, "N° CH", "NUMCH"},
                    {230, largura - 230, "Valor", "VALOR", C::Valor}},
                   cheques, negrito, normal);

    ReportBand* resumo = r.AddBand(BandType::btSummary, 8);
    // The total is the caller's figure, formatted at layout; it is not added up from the printed
    // rows, so the caller must compute it over the same cheques.
    auto* soma = resumo->AddLabel(largura - 100, 2, 100, 5, QStringLiteral("Valor Total: ") + Moeda(total));
    soma->Font = negrito;
    soma->Alignment = Qt::AlignRight | Qt::AlignTop;

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
