/*
 * Reads the manual cash and bank entries of a period and lays them out as two sections for a
 * report. Abrir fills the two listings, the period's sums and the flags that tell whether there
 * was anything to sum; AbrirAnteriores fills the sums of an earlier range with the same statement.
 * The section functions then bind the listings to sub-details and write the sums into their
 * footers. Because those texts are fixed while the report is being built, Abrir has to run before
 * a section is added.
 */
#include "reports/finance/lanc_manuais.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report_dataset.h"
#include "reports/impresso.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

Currency somaDe(const TDBQuery& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsCurrency();
}

// One printed column: its place and width, its heading, the field it shows and an optional display
// mask. Headings hold accents and are read as UTF-8, field names as Latin-1. A null mask leaves
// the field's own format.
struct ColunaManual {
    double x, w;
    const char* titulo;
    const char* campo;
    const char* mascara = nullptr;
};

// A section's heading (printed with its first row only, so an empty section prints nothing), its rows and
// its totals band.
SecaoManual secao(Impresso& impresso, Report& r, TDBQuery& lista, ReportSection::Positioning onde,
                  const QString& titulo, std::initializer_list<ColunaManual> colunas) {
    SecaoManual s;
    s.Secao = r.AddSubDetail(onde);
    s.Secao->DataSource = &impresso.NovaFonte(lista, {QStringLiteral("VALOR")});
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const double largura = r.Page.PrintableWidth();
    // One band carries both headings: the centred section title at 1 and the column captions at 7,
    // within a height of 13.
    ReportBand* cab = s.Secao->AddBand(BandType::btColumnHeader, 13);
    auto* t = cab->AddLabel(0, 1, largura, 5, titulo);
    t->Font = negrito;
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    ReportBand* linha = s.Secao->AddBand(BandType::btDetail, 5);
    for (const ColunaManual& c : colunas) {
        cab->AddLabel(c.x, 7, c.w, 5, QString::fromUtf8(c.titulo))->Font = negrito;
        auto* campo = linha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
        if (c.mascara)
            campo->DisplayMask = QString::fromLatin1(c.mascara);
    }
    // The footer is handed back without labels, since each section writes its own totals and
    // decides when they print.
    s.Totais = s.Secao->AddBand(BandType::btFooter, 7);
    return s;
}

void total(ReportBand* fecho, double x, double w, const QString& legenda, Currency v) {
    fecho->AddLabel(x, 1, w, 5, legenda + Moeda(v))->Font = ReportFont(QStringLiteral("Arial"), 9, true);
}

} // namespace

LancamentosManuais::LancamentosManuais(TDBConnection& conexao) : m_conexao(conexao) {}

LancamentosManuais::~LancamentosManuais() = default;

// The single argument replaces each %1, so the same test serves both tables as long as they have
// these five link columns. One filled link is enough to leave the entry out.
QString LancamentosManuais::SemVinculo(const QString& a) {
    return QStringLiteral(
               R"(%1."CODVENDA" is null and %1."CODCOMPRA" is null and %1."CODREC_AVULSO" is null )"
               R"(and %1."CODPAG_AVULSO" is null and %1."CODSERV" is null)")
        .arg(a);
}

// Each call replaces the query objects, so references taken earlier from Caixa() or Conta(),
// including those bound to a report's sections, are no longer valid afterwards.
void LancamentosManuais::Abrir(const PeriodoRelatorio& periodo) {
    const auto abrir = [&](std::unique_ptr<TDBQuery>& q, const QString& sql) {
        q = std::make_unique<TDBQuery>(&m_conexao);
        q->SQL.SetText(sql);
        // The parameters exist only once the SQL is set and must have values before Open, hence
        // this order.
        periodo.Vincular(*q);
        q->Open();
        ++Consultas;
    };
    const QString d = SemVinculo(QStringLiteral("d")), i = SemVinculo(QStringLiteral("i"));
    abrir(m_caixa,
          QStringLiteral(R"(select d.* from "DESPCAIXA" d where %1 )"
                         R"(and d."DATA" >= :ini and d."DATA" < :fim order by d."DATA", d."CODDESPCAIXA")")
              .arg(d));
    // The left join keeps an entry whose account has no CADCC row; its account number then comes
    // out null. Rows follow the bank number first and the date only within it, so the listing as a
    // whole is not in date order.
    abrir(
        m_conta,
        QStringLiteral(
            R"(select i.*, cc."NUMCC", cc."NUMBANCO" from "ITEMCC" i left join "CADCC" cc on cc."CODCC" = i."CODCC" )"
            R"(where i."COMPENSACAO" = 'S' and %1 and i."DATAVCTO" >= :ini and i."DATAVCTO" < :fim )"
            R"(order by cc."NUMBANCO", i."DATAVCTO", i."CODITEMCC")")
            .arg(i));
    m_somas = std::make_unique<TDBQuery>(&m_conexao);
    abrirSomas(*m_somas, periodo.Desde(), periodo.Ate());
    const TDBQuery& s = *m_somas;
    const auto nulo = [&s](const char* c) { return s.FieldByName(QString::fromLatin1(c)).IsNull(); };
    DebitosCaixa = somaDe(s, "debcaixa");
    CreditosCaixa = somaDe(s, "credcaixa");
    CreditosConta = somaDe(s, "credcc");
    DebitosConta = somaDe(s, "debcc");
    LiquidoConta = somaDe(s, "cc");
    // A filtered sum over no rows is null, not zero, which is how an empty period is told from one
    // that adds up to nothing. A lone debit of 50 gives debcaixa 50 and credcaixa null, and the
    // cash totals still print. Bank entries of 100 and -100 give cc 0, which is not null, so
    // TemConta is true.
    TemCaixa = !nulo("debcaixa") || !nulo("credcaixa");
    TemConta = !nulo("cc");
}

// The statement has aggregates without grouping, so it returns exactly one row even for an empty
// range, and the callers read it without testing Eof. Cash entries are split by their D/C letter,
// bank entries by the sign of the value: 100, -30 and 0 give credcc 100, debcc -30 and cc 70. The
// range includes `desde` and excludes `ate`, so adjoining ranges never count an entry twice.
void LancamentosManuais::abrirSomas(TDBQuery& q, const QDateTime& desde, const QDateTime& ate) {
    q.SQL.SetText(
        QStringLiteral(
            R"(select (select sum(d."VALOR") filter (where d."DC" = 'D') from "DESPCAIXA" d where %1 )"
            R"(and d."DATA" >= :ini and d."DATA" < :fim) as debcaixa, )"
            R"((select sum(d."VALOR") filter (where d."DC" = 'C') from "DESPCAIXA" d where %1 )"
            R"(and d."DATA" >= :ini and d."DATA" < :fim) as credcaixa, )"
            R"(c.credcc, c.debcc, c.cc from (select sum(i."VALOR") filter (where i."VALOR" >= 0) as credcc, )"
            R"(sum(i."VALOR") filter (where i."VALOR" < 0) as debcc, sum(i."VALOR") as cc from "ITEMCC" i )"
            R"(where i."COMPENSACAO" = 'S' and %2 and i."DATAVCTO" >= :ini and i."DATAVCTO" < :fim) c)")
            .arg(SemVinculo(QStringLiteral("d")), SemVinculo(QStringLiteral("i"))));
    q.ParamByName(QStringLiteral("ini")).SetAsDateTime(desde);
    q.ParamByName(QStringLiteral("fim")).SetAsDateTime(ate);
    q.Open();
    ++Consultas;
}

// Only sums are read here, with no listing and no flags; the period's own figures are left as they
// were.
void LancamentosManuais::AbrirAnteriores(const QDateTime& desde, const QDateTime& ate) {
    m_antes = std::make_unique<TDBQuery>(&m_conexao);
    abrirSomas(*m_antes, desde, ate);
    CreditosCaixaAntes = somaDe(*m_antes, "credcaixa");
    DebitosCaixaAntes = somaDe(*m_antes, "debcaixa");
    CreditosContaAntes = somaDe(*m_antes, "credcc");
    DebitosContaAntes = somaDe(*m_antes, "debcc");
}

// The sums go into the labels now, while TemCaixa is looked up at print time through a reference,
// so `m` has to outlive the report. The flag moves both the caption and its amount, keeping each
// pair together.
SecaoManual AdicionarSecaoCaixa(Impresso& impresso, Report& r, const LancamentosManuais& m,
                                ReportSection::Positioning onde, bool creditosAEsquerda) {
    SecaoManual s = secao(impresso, r, m.Caixa(), onde, QStringLiteral("Créditos / Débitos de Caixa"),
                          {{0, 100, "Descrição", "DESCRICAO"},
                           {102, 30, "Valor", "VALOR"},
                           {134, 30, "Data", "DATA", "dd/mm/yyyy"},
                           {166, 20, "D/C", "DC"}});
    const double largura = r.Page.PrintableWidth();
    const QString debitos = QStringLiteral("Total Débitos de Caixa: ");
    const QString creditos = QStringLiteral("Total Créditos de Caixa: ");
    total(s.Totais, 0, 100, creditosAEsquerda ? creditos : debitos,
          creditosAEsquerda ? m.CreditosCaixa : m.DebitosCaixa);
    // The right label ends at the page's printable edge: with a width of 190 it starts at 100,
    // just where the left one stops.
    total(s.Totais, largura - 90, 90, creditosAEsquerda ? debitos : creditos,
          creditosAEsquerda ? m.DebitosCaixa : m.CreditosCaixa);
    s.Totais->OnBeforePrint = [&m](ReportBand&, bool& imprimir) { imprimir = m.TemCaixa; };
    return s;
}

// Works as the cash section does, with the same demands on `m`, but its rows show the due date
// DATAVCTO and its footer has a third figure, the net.
SecaoManual AdicionarSecaoConta(Impresso& impresso, Report& r, const LancamentosManuais& m,
                                ReportSection::Positioning onde) {
    SecaoManual s =
        secao(impresso, r, m.Conta(), onde, QStringLiteral("Créditos / Débitos de Conta Corrente"),
              {{0, 40, "Nº Conta Corrente", "NUMCC"},
               {42, 90, "Descrição", "DESCRICAO"},
               {134, 30, "Valor", "VALOR"},
               {166, 30, "Data", "DATAVCTO", "dd/mm/yyyy"}});
    const double largura = r.Page.PrintableWidth();
    total(s.Totais, 0, 60, QStringLiteral("Total Créditos: "), m.CreditosConta);
    // The debits are the sum of negative entries and print with their minus sign; the net label
    // needs no subtraction, as its sum already includes them.
    total(s.Totais, 62, 60, QStringLiteral("Total Débitos: "), m.DebitosConta);
    total(s.Totais, 124, largura - 124, QStringLiteral("Total Créditos - Débitos: "), m.LiquidoConta);
    s.Totais->OnBeforePrint = [&m](ReportBand&, bool& imprimir) { imprimir = m.TemConta; };
    return s;
}

} // namespace talvex::reports
