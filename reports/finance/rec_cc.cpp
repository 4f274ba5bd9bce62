/*
 * Selects the receivable instalments of a period from VCTOVENDA, groups them by department and
 * customer, and prints them with totals. ModoRecebimento and ValorRecebimento supply the SQL
 * condition and amount for a mode, and RecebimentosCC::Abrir puts them into one query for the
 * departments and one per department for its customers. TfrmRelRecCC::Montar loads that data and
 * queues the printed lines; the grand total in the page foot is built up again while the report is
 * being prepared, through callbacks on the total lines.
 */
#include "reports/finance/rec_cc.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/finance/linhas_impressas.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

QString ModoRecebimento(FiltroRecCC::Modo modo) {
    switch (modo) {
    // The parentheses around the or matter: callers append further conditions with and, and
    // without them a partly paid instalment would pass whatever its due date.
    case FiltroRecCC::Modo::AReceber:
        return QStringLiteral(R"(v."VCTO" >= :ini and v."VCTO" < :fim )"
                              R"(and (v."PAGTOEFETIVADO" = 'N' or v."VALORPARCIAL" = 'S'))");
    // Goes by payment date instead of due date, so an instalment due in March and paid in April
    // counts in April.
    case FiltroRecCC::Modo::Recebido:
        return QStringLiteral(R"(v."DATAPAGTO" >= :ini and v."DATAPAGTO" < :fim )"
                              R"(and (v."PAGTOEFETIVADO" = 'S' or v."VALORPARCIAL" = 'S'))");
    case FiltroRecCC::Modo::Todos:
        break;
    }
    return QStringLiteral(R"(v."VCTO" >= :ini and v."VCTO" < :fim)");
}

// Builds the summed amount column for alias v. With VALOR 500 and VALORPAGO 200, an instalment
// adds 300 in the AReceber mode, where each column has its own coalesce because one null would
// void the subtraction. `filtro` is SQL text and becomes a filter clause on the sum, so it narrows
// this amount without removing rows from the query.
QString ValorRecebimento(FiltroRecCC::Modo modo, const QString& filtro) {
    QString valor = QStringLiteral(R"(v."VALOR")");
    if (modo == FiltroRecCC::Modo::AReceber)
        valor = QStringLiteral(R"(coalesce(v."VALOR", 0) - coalesce(v."VALORPAGO", 0))");
    else if (modo == FiltroRecCC::Modo::Recebido)
        valor = QStringLiteral(R"(v."VALORPAGOATUAL")");
    return QStringLiteral("coalesce(sum(%1)%2, 0)")
        .arg(valor, filtro.isEmpty() ? QString() : QStringLiteral(" filter (where %1)").arg(filtro));
}

// Resets the results first, so the object can be opened again with another filter.
void RecebimentosCC::Abrir(const FiltroRecCC& filtro) {
    Filtro = filtro;
    Departamentos.clear();
    Geral = Currency();
    TDBQuery q(&m_conexao);
    // One query object serves all the statements, so the rows of one must be read before the next
    // call closes it. With semDepto false the last condition lets every row through; with true it
    // keeps the rows whose department is null or not in CADDEPTO.
    const auto abrir = [&](const QString& sql, int depto, bool semDepto) {
        q.Close();
        q.SQL.SetText(sql);
        VincularDias(q, filtro.Inicial, filtro.Final);
        VincularCodigo(q, QStringLiteral("depto"), depto);
        q.ParamByName(QStringLiteral("semdepto")).SetAsBoolean(semDepto);
        q.Open();
    };
    // Instalments without a department (a sale made without one, or a department since removed) are listed
    // under a heading of their own, after the departments, when no department is chosen.
    const QString onde =
        ModoRecebimento(filtro.Situacao) +
        QStringLiteral(R"( and (cast(:depto as integer) is null or v."CODDEPTO" = :depto) and )"
                       R"((not cast(:semdepto as boolean) or not exists (select 1 from "CADDEPTO" x where )"
                       R"(x."CODDEPTO" = v."CODDEPTO")))");
    // The left join gathers the instalments without a department row into one group with a null
    // key; false sorts before true, so "is null" puts that group last.
    abrir(QStringLiteral(R"(select d."CODDEPTO", d."DESCRICAO" from "VCTOVENDA" v )"
                         R"(left join "CADDEPTO" d on d."CODDEPTO" = v."CODDEPTO" where %1 )"
                         R"(group by d."CODDEPTO", d."DESCRICAO" )"
                         R"(order by d."CODDEPTO" is null, d."DESCRICAO", d."CODDEPTO")")
              .arg(onde),
          filtro.Depto, false);
    for (q.First(); !q.Eof(); q.Next()) {
        const bool sem = q.FieldByName(QStringLiteral("CODDEPTO")).IsNull();
        Departamentos.push_back(
            {q.FieldByName(QStringLiteral("CODDEPTO")).AsInteger(),
             sem ? QStringLiteral("SEM DEPARTAMENTO") : q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
             {},
             {},
             sem});
    }
    // The department list is complete by now, so reusing the query is harmless to it.
    for (Departamento& d : Departamentos) {
        // For the group without a department the code is 0, which lifts the department condition,
        // and semdepto does the selecting instead.
        abrir(QStringLiteral(R"(select c."CODCLI", c."RAZAOSOC", %1 as valor from "VCTOVENDA" v )"
                             R"(join "CADCLI" c on c."CODCLI" = v."CODCLI" where %2 )"
                             R"(group by c."CODCLI", c."RAZAOSOC" order by c."RAZAOSOC", c."CODCLI")")
                  .arg(ValorRecebimento(filtro.Situacao), onde),
              d.SemDepartamento ? 0 : d.Codigo, d.SemDepartamento);
        for (q.First(); !q.Eof(); q.Next()) {
            Cliente c{q.FieldByName(QStringLiteral("CODCLI")).AsInteger(),
                      q.FieldByName(QStringLiteral("RAZAOSOC")).AsString(),
                      q.FieldByName(QStringLiteral("valor")).AsCurrency()};
            // The total adds up the customers listed, so it matches the printed lines: 100.00 and
            // 50.00 give 150.00.
            d.Total += c.Valor;
            d.Clientes.push_back(std::move(c));
        }
        Geral += d.Total;
    }
}

namespace {
// Links each queued line to the band that prints it.
enum TipoLinhaRec { trDepto, trCliente, trTotal };
}

TfrmRelRecCC::TfrmRelRecCC(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Defaulted here because the header only declares LinhasImpressas, which m_linhas must be able to
// delete.
TfrmRelRecCC::~TfrmRelRecCC() = default;

// Fills m_dados, m_relatorio and m_linhas; Dados and RelRecCC dereference the first two, so they
// need a call to this first.
Report& TfrmRelRecCC::Montar(const FiltroRecCC& filtro) {
    m_dados = std::make_unique<RecebimentosCC>(Conexao());
    m_dados->Abrir(filtro);

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Recebimentos"));
    m_relatorio = &r;
    r.Page.Paper = PaperSize::A4;
    // Starts each preparation from zero; otherwise preparing the report twice would turn a total
    // of 150.00 into 300.00.
    r.OnBeforePrint = [this](Report&) { TotalGeral = Currency(); };
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const QString d = QStringLiteral("dd/MM/yyyy");

    ReportBand* titulo = r.AddBand(BandType::btTitle, 16);
    auto* t = titulo->AddLabel(0, 0, largura, 7, QStringLiteral("* * * RELATÓRIO DE RECEBIMENTOS * * *"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    titulo->AddLabel(0, 9, 90, 5,
                     QStringLiteral("Período: ") + filtro.Inicial.toString(d) + QStringLiteral(" a ") +
                         filtro.Final.toString(d));
    CampoData(titulo, 120, 9, QString());
    CampoHora(titulo, 160, 9, QString());

    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    cabecalho->AddLabel(0, 0, 60, 5, QStringLiteral("Departamento"))->Font = negrito;
    cabecalho->AddLabel(62, 0, 90, 5, QStringLiteral("Cliente"))->Font = negrito;
    auto* valor = cabecalho->AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Valor Crédito"));
    valor->Font = negrito;
    valor->Alignment = Qt::AlignRight | Qt::AlignTop;

    m_linhas = std::make_unique<LinhasImpressas>(r);
    LinhasImpressas& L = *m_linhas;
    for (const RecebimentosCC::Departamento& dep : m_dados->Departamentos) {
        L.Adicionar(trDepto, {dep.Descricao});
        for (const RecebimentosCC::Cliente& c : dep.Clientes)
            L.Adicionar(trCliente, {c.Nome, Valor2(c.Valor)});
        // The grand total grows once the department's total has its place.
        const Currency total = dep.Total;
        // The callback holds its own copy of the total but reaches TotalGeral through this, so the
        // form must outlive the preparation of the report.
        L.Adicionar(trTotal, {Moeda(total)}, [this, total] { TotalGeral += total; });
    }
    L.Texto(L.Banda(trDepto, 6), 0, 1, 120, 0, true);
    ReportBand* cliente = L.Banda(trCliente, 4.5);
    // Ends at 62 + largura - 110 = largura - 48, which leaves a gap of 8 before the amount.
    L.Texto(cliente, 62, 0, largura - 110, 0);
    L.Texto(cliente, largura - 40, 0, 40, 1, false, true);
    ReportBand* total = L.Banda(trTotal, 12);
    // Keeps the two summary rows, at 1 and 6, on the same page.
    total->KeepTogether = true;
    // The department's amount on both summary lines.
    L.Texto(total, largura - 60, 1, 60, 0, true, true);
    L.Texto(total, largura - 60, 6, 60, 0, true, true);

    ReportBand* rodape = r.AddBand(BandType::btFooter, 12);
    auto* geral = rodape->AddLabel(largura - 60, 0, 60, 5, QString());
    geral->Font = negrito;
    geral->Alignment = Qt::AlignRight | Qt::AlignTop;
    // The text is made when the foot prints, not when the layout is built, since TotalGeral is
    // still growing: after departments of 100.00 and 50.00 on separate pages, the feet show 100.00
    // and then 150.00.
    geral->OnBeforePrint = [this](QString& texto, bool&) { texto = Moeda(TotalGeral); };
    CampoPagina(rodape, largura - 40, 6);
    CampoUltimaPagina(rodape, largura - 18, 6);
    return r;
}

} // namespace talvex::reports
