/*
 * Builds the accounts payable report in two forms: a flat list of instalments and a summary by
 * supplier with optional instalment detail. RelContPagar prints datasets the caller supplies,
 * while RelContPagarAgrup opens its own queries with statements from SQLAgrupado. Both share
 * cabecalho for the heading and resumo for the closing totals. The builders only lay out bands and
 * attach callbacks; captions and the detail query are filled in while the report prints, so the
 * datasets must still exist then.
 */
#include "reports/finance/rel_cont_pagar.h"

#include "finance/detalhe_parcela.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/elementos.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;
using talvex::finance::FiltrosPagamentos;
using talvex::finance::SQLPagamentos;

// Type 1 is paid and 2 is paid plus payable; 0 and every other value get the payable title.
QString TituloContasPagar(int tipoConta) {
    switch (tipoConta) {
    case 1:
        return QStringLiteral("* * * RELATÓRIO DE CONTAS PAGAS * * *");
    case 2:
        return QStringLiteral("* * * RELATÓRIO DE CONTAS PAGAS + A PAGAR * * *");
    default:
        return QStringLiteral("* * * RELATÓRIO DE CONTAS A PAGAR * * *");
    }
}

TfrmRelContPagar::TfrmRelContPagar(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Builds the text and the parameters side by side, adding each parameter together with the
// condition that names it, so neither is left without the other. The type picks the column list
// first and the ending last; an unknown type raises EFinanceiro. codForn matters for "parcelas"
// alone.
SQLPagamentos TfrmRelContPagar::SQLAgrupado(const FiltrosPagamentos& f, const QString& tipo, int codForn) {
    SQLPagamentos s;
    QString& t = s.Texto;
    QVariantMap& p = s.Parametros;
    // In "soma", an instalment of 100 with 30 in VALORPAGOPARCIAL, nothing in VALORPAGO, a
    // discount of 5 and a surcharge of 2 adds 100 - 30 = 70 to total and 100 - 0 - 5 - 30 + 2 = 67
    // to total_pagar. The outer coalesce turns the sum of no rows into 0.
    if (tipo == QLatin1String("fornecedores"))
        t = QStringLiteral(
            R"(select "CADFORN"."CODFORN", "CADFORN"."RAZAOSOC", "CADFORN"."NOMEFANT", "CADFORN"."RUA", )"
            R"("CADFORN"."BAIRRO", "CADFORN"."TEL", "CADFORN"."TEL2", "CADFORN"."TEL3", )"
            R"(sum(coalesce("VCTOCOMPRA"."VALOR", 0)) as total_valor, )"
            R"(sum(coalesce("VCTOCOMPRA"."VALORPAGO", 0)) as total_pago, )"
            R"(sum(coalesce("VCTOCOMPRA"."VALOR", 0) - coalesce("VCTOCOMPRA"."DESC_VALOR", 0) - )"
            R"(coalesce("VCTOCOMPRA"."VALORPAGO", 0) + coalesce("VCTOCOMPRA"."VALOR_ACRES", 0)) as total_receber )");
    else if (tipo == QLatin1String("soma"))
        t = QStringLiteral(
            R"(select coalesce(sum(coalesce("VCTOCOMPRA"."VALOR", 0) - )"
            R"(coalesce("VCTOCOMPRA"."VALORPAGOPARCIAL", 0)), 0) as total, )"
            R"(coalesce(sum(coalesce("VCTOCOMPRA"."VALORPAGO", 0)), 0) as total_pago, )"
            R"(coalesce(sum(coalesce("VCTOCOMPRA"."VALOR", 0) - coalesce("VCTOCOMPRA"."VALORPAGO", 0) - )"
            R"(coalesce("VCTOCOMPRA"."DESC_VALOR", 0) - coalesce("VCTOCOMPRA"."VALORPAGOPARCIAL", 0) + )"
            R"(coalesce("VCTOCOMPRA"."VALOR_ACRES", 0)), 0) as total_pagar, )"
            R"(coalesce(sum(coalesce("VCTOCOMPRA"."VALOR_ACRES", 0)), 0) as total_juros, )"
            R"(coalesce(sum(coalesce("VCTOCOMPRA"."DESC_VALOR", 0)), 0) as total_desconto )");
    else if (tipo == QLatin1String("parcelas"))
        // The remainder of an instalment paid in part; empty for the others.
        t = QStringLiteral(R"(select "VCTOCOMPRA".*, case when "VCTOCOMPRA"."VALORPARCIAL" = 'S' and )"
                           R"("VCTOCOMPRA"."PAGTOEFETIVADO" = 'N' then coalesce("VCTOCOMPRA"."VALOR", 0) - )"
                           R"(coalesce("VCTOCOMPRA"."VALORPAGO", 0) end as "ValorPagar" )");
    else
        throw talvex::finance::EFinanceiro(QStringLiteral("Tipo de consulta desconhecido: ") + tipo);
    // The three types share this source and the filters below, so the totals cover the same
    // instalments as the supplier lines. "where true" lets each filter start with "and", whichever
    // of them apply. The inner join drops instalments without a supplier.
    t += QStringLiteral(R"(from "VCTOCOMPRA" join "CADFORN" on "CADFORN"."CODFORN" = "VCTOCOMPRA"."CODFORN" )"
                        R"(where true)");
    // 0 keeps purchases and 1 stand-alone payables; any other value leaves both in.
    if (f.Origem == 0)
        t += QStringLiteral(R"( and "VCTOCOMPRA"."CODCOMPRA" is not null)");
    else if (f.Origem == 1)
        t += QStringLiteral(R"( and "VCTOCOMPRA"."CODPAG_AVULSO" is not null)");
    // The account type doubles as the value of NP, 0 for open and 1 for paid. Type 2 adds no
    // condition and so lists both.
    if (f.TipoConta == 0 || f.TipoConta == 1) {
        t += QStringLiteral(R"( and "VCTOCOMPRA"."NP" = :np)");
        p.insert(QStringLiteral("np"), f.TipoConta);
    }
    if (!f.Pesquisa.isEmpty()) {
        t +=
            QStringLiteral(R"( and sem_acentos(Upper("CADFORN"."RAZAOSOC")) like sem_acentos(Upper(:nome)))");
        // The wildcards on both sides find the text anywhere in the name. They are part of the
        // parameter's value, so the typed text never enters the statement itself.
        p.insert(QStringLiteral("nome"), QLatin1Char('%') + f.Pesquisa + QLatin1Char('%'));
    }
    // Paid accounts are dated by payment, the others by due date. The same column also sorts the
    // instalments at the end. A row whose date is null fails either bound, so it disappears as
    // soon as a period is given.
    const QString coluna = f.TipoConta == 1 ? QStringLiteral("DATAPAGTO") : QStringLiteral("VCTO");
    // Each bound is optional and stands alone: with just a start date the period is open at its
    // end.
    if (!DataVazia(f.DataInicial)) {
        t += QStringLiteral(R"( and "VCTOCOMPRA"."%1" >= :inicio)").arg(coluna);
        p.insert(QStringLiteral("inicio"), talvex::finance::DataDoTexto(f.DataInicial, false));
    }
    if (!DataVazia(f.DataFinal)) {
        t += QStringLiteral(R"( and "VCTOCOMPRA"."%1" <= :fim)").arg(coluna);
        p.insert(QStringLiteral("fim"), talvex::finance::DataDoTexto(f.DataFinal, true));
    }
    // Grouping has to follow the last filter. The other CADFORN columns can be selected without
    // being grouped because PostgreSQL derives them from the table's primary key. "soma" takes no
    // ending and returns a single row.
    if (tipo == QLatin1String("fornecedores"))
        t += QStringLiteral(
            R"( group by "CADFORN"."CODFORN" order by "CADFORN"."RAZAOSOC", "CADFORN"."CODFORN")");
    else if (tipo == QLatin1String("parcelas")) {
        // The supplier condition still belongs to the where clause, so it comes before the order
        // by. The row id settles ties between instalments of the same date, which keeps their
        // order stable from one print to the next.
        t += QStringLiteral(R"( and "VCTOCOMPRA"."CODFORN" = :codforn order by "VCTOCOMPRA"."%1", )"
                            R"("VCTOCOMPRA"."ID_VCTOCOMPRA")")
                 .arg(coluna);
        p.insert(QStringLiteral("codforn"), codForn);
    }
    return s;
}

namespace {

// Gives a query its statement and parameters at the moment of opening, which is why the queries of
// the grouped report can be created with an empty text. The detail query passes through here again
// for each supplier.
void abrir(TDBQuery& q, const SQLPagamentos& s) {
    talvex::finance::AbrirComParametros(q, s.Texto, s.Parametros);
}

// Title, period, date, time and page of both reports.
void cabecalho(Impresso& rel, ReportBand* b, double largura, const FiltrosPagamentos& f) {
    // The fields at the right are placed back from the band's width, so the same heading fits both
    // reports although their pages differ in width.
    LinhaCentrada(b, largura, 0, TituloContasPagar(f.TipoConta),
                  ReportFont(QStringLiteral("Arial"), 12, true));
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    b->AddLabel(0, 8, 110, 5, LinhaPeriodo(f.DataInicial, f.DataFinal))->Font = normal;
    rel.CampoData(b, largura - 110, 8)->Font = normal;
    rel.CampoHora(b, largura - 70, 8)->Font = normal;
    rel.CampoPagina(b, largura - 35, 8)->Font = normal;
    auto* ultima = rel.CampoUltimaPagina(b, largura - 14, 8, QStringLiteral("-"));
    ultima->Font = normal;
}

// The five totals: interest and discounts at the left, the others on the first line at the right.
void resumo(ReportBand* b, double largura, TDataSet& soma, bool ocultarJuros) {
    // soma must supply total, total_pagar, total_pago, total_juros and total_desconto, whether it
    // comes from the caller or from the "soma" statement.
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const auto rotulo = [&](double x, double topo, double w, const QString& texto, const char* campo) {
        auto* l = b->AddLabel(x, topo, w, 5, QString());
        l->Font = negrito;
        // The amount is read when the label prints, not when it is created. By then resumo has
        // returned, so the text is held by copy, while soma is held by reference and must stay
        // open until printing ends.
        l->OnBeforePrint = [&soma, texto, campo](QString& s, bool&) {
            s = texto + Moeda(ValorDoCampo(soma, campo));
        };
        return l;
    };
    auto* juros = rotulo(0, 2, 70, QStringLiteral("Total Juros: "), "total_juros");
    if (ocultarJuros)
        juros->Visible = false;
    rotulo(0, 8, 70, QStringLiteral("Total Descontos: "), "total_desconto");
    // The three totals share what is left after the first 72: with a width of 198 each gets 42,
    // and they start at 72, 114 and 156.
    const double w = (largura - 72) / 3;
    rotulo(72, 2, w, QStringLiteral("Total Geral: "), "total");
    rotulo(72 + w, 2, w, QStringLiteral("Total a Pagar: "), "total_pagar");
    rotulo(72 + 2 * w, 2, w, QStringLiteral("Total Pago: "), "total_pago");
}

} // namespace

// Both datasets belong to the caller, and f is used here for the heading alone. The filter must
// therefore be the one the list was opened with, or title and period will not describe the rows.
Report& TfrmRelContPagar::RelContPagar(TDataSet& lista, TDataSet& soma, const FiltrosPagamentos& f) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Contas a Pagar"), true, Filtro::Nenhum);
    r.DataSource = &NovaFonte(lista, {QStringLiteral("VALOR"), QStringLiteral("VALORPAGOATUAL")});
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    cabecalho(*this, r.AddBand(BandType::btHeader, 15), largura, f);

    using C = ColunaLista;
    ReportBand* titulos = r.AddBand(BandType::btColumnHeader, 11);
    ReportBand* linha = r.AddBand(BandType::btDetail, 10);
    // Each instalment takes two lines, the columns and below them the description; this keeps a
    // page break from separating them.
    linha->KeepTogether = true;
    ColunasDaLista(titulos, 0, linha, 0,
                   {{0, 100, "Nome do Fornecedor", "RAZAOSOC"},
                    {102, 30, "N° DOC/NF", "NF"},
                    {134, 26, "Vencimento", "VCTO", C::Data},
                    {162, 34, "Valor", "VALOR", C::Valor},
                    {198, 26, "Data Pagto", "DATAPAGTO", C::Data},
                    {226, largura - 226, "Valor Pg", "VALORPAGOATUAL", C::Valor}},
                   lista, negrito, normal);
    titulos->AddLabel(0, 5, largura, 5, QStringLiteral("Descrição do Pagamento"))->Font = negrito;
    linha->AddDBText(0, 5, largura, 5, QStringLiteral("DESCRICAO"))->Font = normal;

    // A negative interest total hides its label; zero still prints. This is decided now, unlike
    // the amounts, so soma should already be open when the report is built. If it is closed, the
    // test is skipped and the label stays visible.
    const bool jurosNegativos = soma.Active() && ValorDoCampo(soma, "total_juros") < Currency();
    resumo(r.AddBand(BandType::btSummary, 14), largura, soma, jurosNegativos);
    return r;
}

// With agrupado false the report shows one block per supplier and no instalments; the third query
// is then created but never opened. The supplier and totals queries run straight away, before any
// band exists.
Report& TfrmRelContPagar::RelContPagarAgrup(const FiltrosPagamentos& f, bool agrupado) {
    ZQAgupCliente = &NovaConsulta(QString());
    ZQSomaAgrupCliente = &NovaConsulta(QString());
    ZQDetRec = &NovaConsulta(QString());
    abrir(*ZQAgupCliente, SQLAgrupado(f, QStringLiteral("fornecedores")));
    abrir(*ZQSomaAgrupCliente, SQLAgrupado(f, QStringLiteral("soma")));

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Contas a Pagar"), false, Filtro::Nenhum);
    TDBQuery& forn = *ZQAgupCliente;
    r.DataSource = &NovaFonte(
        forn, {QStringLiteral("total_valor"), QStringLiteral("total_pago"), QStringLiteral("total_receber")});
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    cabecalho(*this, r.AddBand(BandType::btHeader, 15), largura, f);

    ReportBand* titulos = r.AddBand(BandType::btColumnHeader, 6);
    ReportBand* linha = r.AddBand(BandType::btDetail, 10);
    linha->KeepTogether = true;
    // The grey background sets the supplier's row apart from the instalments printed beneath it.
    linha->Background = QColor(0xEE, 0xEE, 0xEE);
    using C = ColunaLista;
    ColunasDaLista(titulos, 0, linha, 0,
                   {{0, 20, "Cód. Forne.", "CODFORN"},
                    {22, 80, "Nome do Fornecedor", "RAZAOSOC"},
                    {104, 30, "Valor Total", "total_valor", C::Valor},
                    {136, 30, "Valor Pago", "total_pago", C::Valor},
                    {168, largura - 168, "Valor a Pagar", "total_receber", C::Valor}},
                   forn, negrito, negrito);
    auto* endereco = linha->AddLabel(0, 5, 100, 5, QString());
    auto* fones = linha->AddLabel(102, 5, largura - 102, 5, QString());
    endereco->Font = fones->Font = normal;
    // Address and phones each join several fields, so they are plain labels whose captions are
    // rebuilt for every supplier row from the current record of forn.
    linha->OnBeforePrint = [&forn, endereco, fones](ReportBand&, bool&) {
        const auto v = [&](const char* c) { return forn.FieldByName(QString::fromLatin1(c)).AsString(); };
        endereco->Caption = v("RUA") + QStringLiteral(", ") + v("BAIRRO");
        fones->Caption = v("TEL") + QStringLiteral(", ") + v("TEL2") + QStringLiteral(", ") + v("TEL3");
    };

    if (agrupado) {
        TDBQuery& det = *ZQDetRec;
        ReportSubDetail* sub = r.AddSubDetail();
        sub->DataSource = &NovaFonte(
            det, {QStringLiteral("VALOR"), QStringLiteral("VALORPAGO"), QStringLiteral("ValorPagar")});
        // Runs before each supplier's detail and reopens the query for the supplier now current,
        // which costs one query per supplier. The filter is captured by copy because the callback
        // fires after this method has returned, when the caller's f may be gone.
        sub->OnBeforePrint = [&det, &forn, f](ReportSubDetail&, bool&) {
            abrir(det, SQLAgrupado(f, QStringLiteral("parcelas"),
                                   forn.FieldByName(QStringLiteral("CODFORN")).AsInteger()));
        };
        ReportBand* cab = sub->AddBand(BandType::btColumnHeader, 11);
        LinhaCentrada(cab, largura, 0, QStringLiteral("PARCELAS"), negrito);
        ReportBand* parc = sub->AddBand(BandType::btDetail, 5);
        // The titles start at 6 to leave room for the centred heading above them. The three
        // amounts have no title of their own and stand roughly under the supplier's amounts, at
        // 106, 136 and 166 against 104, 136 and 168.
        ColunasDaLista(cab, 6, parc, 0,
                       {{0, 22, "Cód. Avulso", "CODPAG_AVULSO"},
                        {24, 28, "N° DOC/NF", "NF"},
                        {54, 24, "Vencimento", "VCTO", C::Data},
                        {80, 24, "Data Pagto", "DATAPAGTO", C::Data},
                        {106, 28, "", "VALOR", C::Valor},
                        {136, 28, "", "VALORPAGO", C::Valor},
                        {166, largura - 166, "", "ValorPagar", C::Valor}},
                       det, negrito, normal);
    }

    // The interest total is always shown in this report, even when negative, unlike in the flat
    // list.
    resumo(r.AddBand(BandType::btSummary, 14), largura, *ZQSomaAgrupCliente, false);
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
