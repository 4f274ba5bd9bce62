/*
 * Prints the cheques of a period grouped by holder, in sections for the company's accounts,
 * customers and third parties. Montar validates the filter and adds one block per section through
 * secao, which opens the query of holders at once and leaves each holder's cheques and sum to be
 * queried during preparation. Statement writes the SQL for these three queries from one set of
 * conditions, so groups, rows and totals select alike. Each printed holder total is added to
 * TotalGeral, which the closing summary shows.
 */
#include "reports/finance/rel_ch_periodo.h"

#include "finance/detalhe_parcela.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/elementos.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelChPeriodo::TfrmRelChPeriodo(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini,
                                   bool pagamentos)
    : Impresso(conexao, empresa, ini), m_pagamentos(pagamentos) {}

// The text in tipo picks the query: "grupos" lists the holders, "soma" adds up one holder's
// cheques, and any other value lists them. The key is used by the last two and ignored for
// "grupos".
TfrmRelChPeriodo::SQL TfrmRelChPeriodo::Statement(Secao secao, const QString& tipo,
                                                  const FiltroChequesPeriodo& f, int chave) const {
    SQL s;
    const QString tabela = m_pagamentos ? QStringLiteral(R"("CHCONTPAGARCLIENTE")")
                                        : QStringLiteral(R"("CHCONTRECEBERCLIENTE")");
    const bool conta = secao == Secao::Empresa;
    // The section's key is the company account for Empresa and the customer for the other two; it
    // must match the chave column that the holders' query returns.
    const QString campoChave =
        conta ? QStringLiteral(R"(ch."CODEMPRESA")") : QStringLiteral(R"(ch."CODCLI")");
    QStringList onde;
    // Which of the instalment cheques belong to the section.
    if (m_pagamentos)
        onde << (conta ? QStringLiteral(R"(coalesce(ch."CODEMPRESA", 0) > 0)")
                       : QStringLiteral(R"(coalesce(ch."CODEMPRESA", 0) = 0)"));
    // Within the customer cheques, a null or blank NOMECEDENTE means Clientes and a filled one
    // Terceiros, so a cheque falls in exactly one of them. Empresa adds no such test.
    if (secao == Secao::Clientes)
        onde << QStringLiteral(R"(coalesce(trim(ch."NOMECEDENTE"), '') = '')");
    else if (secao == Secao::Terceiros)
        onde << QStringLiteral(R"(coalesce(trim(ch."NOMECEDENTE"), '') <> '')");
    // Any TipoData other than 1 selects the issue date; Montar has already refused negative
    // values. The same column later serves as the sort order.
    const QString data =
        f.TipoData == 1 ? QStringLiteral(R"(ch."DATACOMPENSACAO")") : QStringLiteral(R"(ch."DATAEMISSAO")");
    // Both limits are included. A cheque whose chosen date is null never satisfies the condition,
    // so one not yet given a clearing date is left out when filtering by clearing.
    onde << data + QStringLiteral(" between :inicial and :final");
    s.Parametros.insert(QStringLiteral("inicial"), f.Inicial);
    s.Parametros.insert(QStringLiteral("final"), f.Final);
    // Situacao 0 keeps paid cheques, 1 unpaid ones, and any other value both. "is not true" also
    // takes a null CH_PAGO, which a comparison with false would lose.
    if (f.Situacao == 0)
        onde << QStringLiteral(R"(ch."CH_PAGO" is true)");
    else if (f.Situacao == 1)
        onde << QStringLiteral(R"(ch."CH_PAGO" is not true)");

    // The account or customer is joined strictly, so a cheque without a matching one yields no
    // group and is not printed. Bank and city are left joins: when they are missing the holder
    // still appears, with those texts blank. An account brings its own bank number, while the
    // other sections take the cheque's.
    QString juncao;
    if (conta)
        juncao = QStringLiteral(R"( join "CADCC" cc on cc."CODCC" = ch."CODEMPRESA")"
                                R"( left join "CADBANCO" b on b."CODBACEN" = cc."NUMBANCO")");
    else
        juncao = QStringLiteral(R"( join "CADCLI" cli on cli."CODCLI" = ch."CODCLI")"
                                R"( left join "CADCIDADE" cid on cid."CODCIDADE" = cli."CODCIDADE")"
                                R"( left join "CADBANCO" b on b."CODBACEN" = ch."NUMBANCO")");
    if (tipo == QLatin1String("grupos")) {
        // The holder's columns come with the key: the account, the customer or the third party.
        QString colunas;
        // All three lists return the same column names, so one header layout serves them. For
        // customers and third parties min() reduces the cheque's columns to a single value per
        // customer, each column on its own. Third-party cheques are also grouped by customer,
        // whose name goes into cliente while titular shows the third party.
        if (conta)
            colunas = QStringLiteral(
                R"(cc."CODCC" as chave, cc."TITULAR" as titular, b."NOMEBANCO" as banco, cc."NUMAG" as ag, )"
                R"(cc."NUMCC" as conta, cc."ENDERECO" as endereco, cc."CIDADEAG" as cidade, cc."TEL1" as fone, )"
                R"(null::text as cliente)");
        else if (secao == Secao::Clientes)
            colunas = QStringLiteral(
                R"(cli."CODCLI" as chave, cli."RAZAOSOC" as titular, min(b."NOMEBANCO") as banco, )"
                R"(min(ch."NUMAG") as ag, min(ch."NUMCC") as conta, cli."RUA" as endereco, )"
                R"(cid."DESCRICAO" as cidade, cli."TEL" as fone, null::text as cliente)");
        else
            colunas = QStringLiteral(
                R"(cli."CODCLI" as chave, min(ch."NOMECEDENTE") as titular, min(b."NOMEBANCO") as banco, )"
                R"(min(ch."NUMAG") as ag, min(ch."NUMCC") as conta, min(ch."LOGRADOURO") as endereco, )"
                R"(min(ch."CIDADE") as cidade, min(ch."TEL1") as fone, cli."RAZAOSOC" as cliente)");
        // The remaining cc and cli columns are selected without being grouped, which PostgreSQL
        // accepts when the grouped code is the table's primary key. Ordering by that code fixes
        // the sequence of holders.
        s.Texto =
            QStringLiteral("select ") + colunas + QStringLiteral(" from ") + tabela + QStringLiteral(" ch") +
            juncao + QStringLiteral(" where ") + onde.join(QStringLiteral(" and ")) +
            (conta ? QStringLiteral(R"( group by cc."CODCC", b."NOMEBANCO" order by cc."CODCC")")
                   : QStringLiteral(R"( group by cli."CODCLI", cid."DESCRICAO" order by cli."CODCLI")"));
        return s;
    }
    // From here on the query concerns one holder, so the key joins the section, date and status
    // conditions already collected.
    onde << campoChave + QStringLiteral(" = :chave");
    s.Parametros.insert(QStringLiteral("chave"), chave);
    // The sum uses the same conditions as the list, so it matches the rows printed above it;
    // coalesce turns a sum over no rows into 0 instead of null.
    if (tipo == QLatin1String("soma")) {
        s.Texto = QStringLiteral(R"(select coalesce(sum(ch."VALOR"), 0) as total from )") + tabela +
                  QStringLiteral(" ch where ") + onde.join(QStringLiteral(" and "));
        return s;
    }
    // With the date as order, the trailing NUMCH sorts cheques of the same day; with the number as
    // order it merely repeats the key.
    const QString ordem = f.OrdemNumero ? QStringLiteral(R"(ch."NUMCH")") : data;
    // A null CH_PAGO falls to the else branch and shows "N", in agreement with the "is not true"
    // filter.
    s.Texto = QStringLiteral(
                  R"(select ch."NUMCH", ch."DATAEMISSAO", ch."DATACOMPENSACAO", ch."CHPRE", ch."VALOR", )"
                  R"(case when ch."CH_PAGO" then 'S' else 'N' end as pago from )") +
              tabela + QStringLiteral(" ch where ") + onde.join(QStringLiteral(" and ")) +
              QStringLiteral(" order by ") + ordem + QStringLiteral(R"(, ch."NUMCH")");
    return s;
}

Report& TfrmRelChPeriodo::Montar(const FiltroChequesPeriodo& filtro) {
    // A negative TipoData means no choice was made. It is refused before the report is created or
    // any query opened, as Statement would otherwise quietly filter by issue date.
    if (filtro.TipoData < 0)
        throw ERelatorio(
            QStringLiteral("Escolha o tipo de data (EMISSÃO ou COMPENSAÇÃO) antes de gerar o relatório."));
    const QString titulo = m_pagamentos ? QStringLiteral("* * * RELATÓRIO DE CHEQUES - PAGAMENTOS * * *")
                                        : QStringLiteral("* * * RELATÓRIO DE CHEQUES - RECEBIMENTOS * * *");
    Report& r = NovoRelatorio(titulo, false, Filtro::Nenhum);
    // TotalGeral is a member that grows with each holder's footer, so each preparation has to
    // begin at zero.
    r.OnBeforePrint = [this](Report&) { TotalGeral = Currency(); };
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);

    ReportBand* topo = r.AddBand(BandType::btTitle, 14);
    LinhaCentrada(topo, largura, 0, titulo, ReportFont(QStringLiteral("Arial"), 12, true));
    const auto dataTexto = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    topo->AddLabel(0, 7, 50, 5, QStringLiteral("Data Inicial: ") + dataTexto(filtro.Inicial))->Font = normal;
    topo->AddLabel(52, 7, 50, 5, QStringLiteral("Data Final: ") + dataTexto(filtro.Final))->Font = normal;
    CampoData(topo, largura - 80, 7)->Font = normal;
    CampoHora(topo, largura - 40, 7)->Font = normal;

    // Receipts have no Empresa section, and Statement tests CODEMPRESA only for payments. The
    // order of this list is the order in which the sections are added to the report.
    const std::vector<Secao> secoes =
        m_pagamentos ? std::vector<Secao>{Secao::Empresa, Secao::Clientes, Secao::Terceiros}
                     : std::vector<Secao>{Secao::Clientes, Secao::Terceiros};
    for (Secao s : secoes)
        secao(r, s, filtro);

    ReportBand* resumo = r.AddBand(BandType::btSummary, 9);
    auto* geral = resumo->AddLabel(0, 2, largura, 5, QString());
    geral->Font = negrito;
    geral->Alignment = Qt::AlignRight | Qt::AlignTop;
    // The text is made at print time because TotalGeral is complete only after the last section's
    // footers.
    geral->OnBeforePrint = [this](QString& s, bool&) {
        s = QStringLiteral("Total Geral: ") + Moeda(TotalGeral);
    };

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

// Adds one section as two nested levels: the outer one walks the holders, the inner one the
// cheques of the current holder. Its handlers run after it returns, so they refer to queries
// obtained from the printout and never to local ones.
void TfrmRelChPeriodo::secao(Report& r, Secao s, const FiltroChequesPeriodo& f) {
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    TDBQuery& grupos = NovaConsulta(QString());
    TDBQuery& cheques = NovaConsulta(QString());
    TDBQuery& soma = NovaConsulta(QString());
    // The holders are queried here, during layout, with the filter of this moment; preparing the
    // report again does not requery them in this code.
    const SQL g = Statement(s, QStringLiteral("grupos"), f);
    talvex::finance::AbrirComParametros(grupos, g.Texto, g.Parametros);

    ReportSubDetail* sec = r.AddSubDetail();
    sec->DataSource = &NovaFonte(grupos);
    ReportBand* cab = sec->AddBand(BandType::btDetail, 24);
    cab->KeepTogether = true;
    const QString caption = s == Secao::Empresa    ? QStringLiteral("Cheques - Empresa")
                            : s == Secao::Clientes ? QStringLiteral("Cheques - Clientes")
                                                   : QStringLiteral("Cheques - Terceiros");
    auto* titulo = cab->AddLabel(0, 1, largura, 5, caption);
    titulo->Font = ReportFont(QStringLiteral("Arial"), 9, true);
    titulo->Borders.Bottom = true;
    const bool conta = s == Secao::Empresa;
    // Each entry pairs a label with a column of the holders' query. The customer's name is wanted
    // only where titular is a third party, so the other sections give it an empty label.
    const struct {
        double x, y, w;
        const char *rotulo, *campo;
    } campos[] = {{0, 7, 100, "Titular: ", "titular"},
                  {102, 7, largura - 102, s == Secao::Terceiros ? "Nome do Cliente: " : "", "cliente"},
                  {0, 12, 70, "Banco: ", "banco"},
                  {72, 12, 40, "N° Ag.: ", "ag"},
                  {114, 12, largura - 114, "N° CC: ", "conta"},
                  {0, 17, 90, conta ? "Endereço Ag.: " : "Endereço: ", "endereco"},
                  {92, 17, 60, conta ? "Cidade Ag.: " : "Cidade: ", "cidade"},
                  {154, 17, largura - 154, "Telefone: ", "fone"}};
    for (const auto& c : campos) {
        // An empty label means the field has no place in this section, and nothing is created for
        // it.
        if (!*c.rotulo)
            continue;
        auto* l = cab->AddLabel(c.x, c.y, c.w, 5, QString());
        l->Font = normal;
        // Copies made for the handler, because the array is local to this function.
        const QString rotulo = QString::fromUtf8(c.rotulo), campo = QString::fromLatin1(c.campo);
        l->OnBeforePrint = [&grupos, rotulo, campo](QString& t, bool&) {
            t = rotulo + grupos.FieldByName(campo).AsString();
        };
    }

    // The holder's cheques, their query and sum rebuilt for each holder.
    ReportSubDetail* det = sec->AddSubDetail();
    det->DataSource = &NovaFonte(cheques, {QStringLiteral("VALOR")});
    // Runs before the inner level reads its rows, when grupos already stands on the holder. With
    // chave 17 in a customer section, both queries are reopened with CODCLI = 17. The section and
    // the filter are captured by value, since f refers to the caller's object, which may be gone
    // by then.
    det->OnBeforePrint = [this, s, f, &grupos, &cheques, &soma](ReportSubDetail&, bool&) {
        const int chave = grupos.FieldByName(QStringLiteral("chave")).AsInteger();
        const SQL c = Statement(s, QStringLiteral("cheques"), f, chave);
        talvex::finance::AbrirComParametros(cheques, c.Texto, c.Parametros);
        // The sum is opened together with the list so that the footer finds the total of this same
        // holder.
        const SQL t = Statement(s, QStringLiteral("soma"), f, chave);
        talvex::finance::AbrirComParametros(soma, t.Texto, t.Parametros);
    };
    using C = ColunaLista;
    ReportBand* titulos = det->AddBand(BandType::btColumnHeader, 6);
    ReportBand* linha = det->AddBand(BandType::btDetail, 5);
    ColunasDaLista(titulos, 0, linha, 0,
                   {{0, 30, "N° Cheque", "NUMCH"},
                    {32, 30, "Data Emissão", "DATAEMISSAO", C::Data},
                    {64, 32, "Data Compensação", "DATACOMPENSACAO", C::Data},
                    {98, 24, "Cheque Pré", "CHPRE"},
                    {124, 34, "Valor", "VALOR", C::Valor},
                    {162, largura - 162, "Cheque Pago", "pago"}},
                   cheques, negrito, normal);
    // Closes each holder's list, after its cheques and before the next holder replaces the
    // contents of soma.
    ReportBand* total = det->AddBand(BandType::btFooter, 8);
    // The width of 158 is the right edge of the Valor column, 124 + 34, so the right-aligned total
    // ends under the amounts.
    auto* t = total->AddLabel(0, 1, 158, 5, QString());
    t->Font = negrito;
    t->Alignment = Qt::AlignRight | Qt::AlignTop;
    // Added up as each group's total prints, so the grand total is what the page shows.
    total->OnBeforePrint = [this, &soma, t](ReportBand&, bool&) {
        const Currency v = ValorDoCampo(soma, "total");
        // Holder totals of 100.00 and 250.00 leave 350.00 for the summary. The addition happens
        // once per footer prepared, so a holder whose footer does not print is not counted.
        TotalGeral += v;
        t->Caption = QStringLiteral("Total: ") + Moeda(v);
    };
}

} // namespace talvex::reports
