/*
 * Computes and prints receipts and expenses by department, cost centre and account, with an
 * opening balance and a running one. MovDepCCPC does the reading: its Abrir fills the receipts,
 * the tree of expenses, the balance before the period and, outside the forecast, the manual
 * entries. TfrmRelMovdep_cc_pc::Montar opens that data first, turns it into an ordered list of
 * lines and adds title, bands and footer. Creditos and Debitos start at zero and grow as lines are
 * placed, so the footer of each page gives the position reached there.
 */
#include "reports/finance/movdep_cc_pc.h"

#include "data/opcoes_empresa.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_logo.h"
#include "reports/finance/linhas_impressas.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

MovDepCCPC::MovDepCCPC(TDBConnection& conexao) : Manuais(conexao), m_conexao(conexao) {}

MovDepCCPC::~MovDepCCPC() = default;

// A single query object serves all the statements, so each result has to be copied out before the
// next one is opened. The lists are cleared first, which allows the same object to be opened again
// with another filter.
void MovDepCCPC::Abrir(const FiltroMovDep& filtro) {
    Filtro = filtro;
    Receitas.clear();
    Despesas.clear();
    TDBQuery q(&m_conexao);
    const auto abrir = [&](const QString& sql, int depto, int centro) {
        q.Close();
        q.SQL.SetText(sql);
        VincularDias(q, filtro.Inicial, filtro.Final);
        VincularCodigo(q, QStringLiteral("depto"), depto);
        // A negative centre means that the statement has no :centro parameter to bind, as with the
        // receipts; 0 binds null and takes every centre.
        if (centro >= 0)
            VincularCodigo(q, QStringLiteral("centro"), centro);
        q.Open();
    };
    const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    const auto valor = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    // This condition follows "where" in each instalment statement and brings in :ini and :fim,
    // which the statements themselves do not name. It and the filters below are written for the
    // alias v, so any table they are applied to must carry that alias.
    const QString modo = ModoRecebimento(filtro.Situacao);
    // The cast gives the parameter a type even when it is null, which PostgreSQL could not
    // otherwise infer from "is null".
    const QString depto =
        QStringLiteral(R"( and (cast(:depto as integer) is null or v."CODDEPTO" = :depto))");
    const QString centro =
        QStringLiteral(R"( and (cast(:centro as integer) is null or v."CODCENTROCUSTO" = :centro))");

    // Receipts: an instalment without payment form counts as cash.
    abrir(
        QStringLiteral(R"(select d."CODDEPTO", d."DESCRICAO", %1 as avista, %2 as aprazo from "VCTOVENDA" v )"
                       R"(join "CADDEPTO" d on d."CODDEPTO" = v."CODDEPTO" where %3%4 )"
                       R"(group by d."CODDEPTO", d."DESCRICAO" order by d."DESCRICAO", d."CODDEPTO")")
            .arg(ValorRecebimento(filtro.Situacao, QStringLiteral(R"(coalesce(v."CODFORMAPAGTO", 1) = 1)")),
                 ValorRecebimento(filtro.Situacao, QStringLiteral(R"(v."CODFORMAPAGTO" > 1)")), modo, depto),
        filtro.Depto, -1);
    for (q.First(); !q.Eof(); q.Next())
        Receitas.push_back({q.FieldByName(QStringLiteral("CODDEPTO")).AsInteger(), texto("DESCRICAO"),
                            valor("avista"), valor("aprazo")});

    // Expenses, department by department and cost centre by cost centre; an instalment without its
    // chart-of-accounts item is in no item, so in no total.
    abrir(QStringLiteral(R"(select d."CODDEPTO", d."DESCRICAO" from "VCTOCOMPRA" v )"
                         R"(join "CADDEPTO" d on d."CODDEPTO" = v."CODDEPTO" where %1%2%3 )"
                         R"(group by d."CODDEPTO", d."DESCRICAO" order by d."DESCRICAO", d."CODDEPTO")")
              .arg(modo, depto, centro),
          filtro.Depto, filtro.CentroCusto);
    // The whole department list is stored before the loop below, because that loop reuses the
    // query and would lose its place in these rows.
    for (q.First(); !q.Eof(); q.Next())
        Despesas.push_back(
            {q.FieldByName(QStringLiteral("CODDEPTO")).AsInteger(), texto("DESCRICAO"), {}, {}});
    // From here on the department bound is the one being walked, not the filter's. A department
    // whose instalments all lack a cost centre keeps its entry but gets no centres.
    for (Despesa& d : Despesas) {
        abrir(QStringLiteral(
                  R"(select c."CODCENTROCUSTO", c."DESCRICAO" from "VCTOCOMPRA" v )"
                  R"(join "CADCENTROCUSTO" c on c."CODCENTROCUSTO" = v."CODCENTROCUSTO" where %1%2%3 )"
                  R"(group by c."CODCENTROCUSTO", c."DESCRICAO" order by c."DESCRICAO", c."CODCENTROCUSTO")")
                  .arg(modo, depto, centro),
              d.Codigo, filtro.CentroCusto);
        // The codes are kept aside for the same reason, one for each centre and in the same order,
        // so index i means the same centre in both lists.
        std::vector<int> codigos;
        for (q.First(); !q.Eof(); q.Next()) {
            codigos.push_back(q.FieldByName(QStringLiteral("CODCENTROCUSTO")).AsInteger());
            d.Centros.push_back({texto("DESCRICAO"), {}, {}});
        }
        for (size_t i = 0; i < codigos.size(); ++i) {
            Centro& c = d.Centros[i];
            abrir(
                QStringLiteral(
                    R"(select p."DESCRICAO", %1 as valor from "VCTOCOMPRA" v )"
                    R"(join "CADPLANOCONTA" p on p."CODPLANOCONTA" = v."CODPLANOCONTA" where %2%3%4 )"
                    R"(group by p."CODPLANOCONTA", p."DESCRICAO" order by p."DESCRICAO", p."CODPLANOCONTA")")
                    .arg(ValorRecebimento(filtro.Situacao), modo, depto, centro),
                d.Codigo, codigos[i]);
            for (q.First(); !q.Eof(); q.Next()) {
                c.Itens.push_back({texto("DESCRICAO"), valor("valor")});
                // Totals are built from the items upwards rather than asked of the database. Items
                // of 100 and 50 in one centre and 30 in another give centre totals of 150 and 30,
                // and 180 for the department.
                c.Total += c.Itens.back().Valor;
            }
            d.Total += c.Total;
        }
    }

    // The balance at the end of the day before the period.
    q.Close();
    q.SQL.SetText(QStringLiteral(
        R"(select "DATA_INICIAL", "SALDO_INICIAL" from "PARAM_NF" order by "CODPARAM" limit 1)"));
    q.Open();
    // Without a parameter row, or with a null date in it, the count starts at day zero of Delphi's
    // TDateTime, early enough to take in all real payments. The balance is reset too, so a value
    // from an earlier Abrir cannot remain.
    InicioEscrituracao = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    SaldoEscrituracao = Currency();
    if (!q.Eof()) {
        if (!q.FieldByName(QStringLiteral("DATA_INICIAL")).IsNull())
            InicioEscrituracao = q.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime();
        SaldoEscrituracao = valor("SALDO_INICIAL");
    }
    const QDateTime inicio(filtro.Inicial, QTime(0, 0));
    q.Close();
    // Sums what was paid from the start of the bookkeeping up to, but not including, the first day
    // of the period. The "is not null" tests match the inner joins above: an instalment that the
    // listing drops for lack of a department, centre or account is left out of the balance as
    // well.
    q.SQL.SetText(QStringLiteral(
        R"(select (select coalesce(sum(v."VALORPAGOATUAL"), 0) from "VCTOVENDA" v where v."DATAPAGTO" >= :desde )"
        R"(and v."DATAPAGTO" < :ate and (v."PAGTOEFETIVADO" = 'S' or v."VALORPARCIAL" = 'S') )"
        R"(and v."CODDEPTO" is not null) as rec, )"
        R"((select coalesce(sum(v."VALORPAGOATUAL"), 0) from "VCTOCOMPRA" v where v."DATAPAGTO" >= :desde )"
        R"(and v."DATAPAGTO" < :ate and (v."PAGTOEFETIVADO" = 'S' or v."VALORPARCIAL" = 'S') )"
        R"(and v."CODDEPTO" is not null and v."CODCENTROCUSTO" is not null and v."CODPLANOCONTA" is not null) as pag)"));
    q.ParamByName(QStringLiteral("desde")).SetAsDateTime(InicioEscrituracao);
    q.ParamByName(QStringLiteral("ate")).SetAsDateTime(inicio);
    q.Open();
    ReceitasAntes = valor("rec");
    DespesasAntes = valor("pag");
    // A starting balance of 1000 with 500 received and 300 paid before the period opens it at
    // 1200.
    SaldoAnterior = SaldoEscrituracao + ReceitasAntes - DespesasAntes;
    // In the forecast the manual queries are never opened by this call, so whoever uses
    // Manuais.Caixa() or Conta() must test Previsto() first, as montarRodape does.
    if (!filtro.Previsto()) {
        PeriodoRelatorio periodo;
        periodo.Inicio = filtro.Inicial;
        periodo.Fim = filtro.Final;
        Manuais.Abrir(periodo);
        Manuais.AbrirAnteriores(InicioEscrituracao, inicio);
        // Cash debits are subtracted, but bank debits already carry their minus sign and are
        // added. Earlier credits of 100 and 200, cash debits of 40 and bank debits of -60 raise
        // the balance by 200.
        SaldoAnterior += Manuais.CreditosCaixaAntes + Manuais.CreditosContaAntes - Manuais.DebitosCaixaAntes +
                         Manuais.DebitosContaAntes;
    }
}

// ---- the printout

namespace {
// The kinds of printed line. A kind fixes which texts its lines carry and in what order, and the
// Texto calls in montarLinhas pick them by index, so the two sides have to change together.
enum TipoLinhaMov { tmDepto, tmVista, tmPrazo, tmReceita, tmCentro, tmItem, tmTotalCentro, tmTotalDepto };
}

TfrmRelMovdep_cc_pc::TfrmRelMovdep_cc_pc(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

TfrmRelMovdep_cc_pc::~TfrmRelMovdep_cc_pc() = default;

// Gives the date with its month spelled out and capitalised: 5 March 2024 becomes "05/Março/2024".
// The names are counted from 0, hence month() - 1, and the test for an empty name protects the
// access to its first letter.
QString TfrmRelMovdep_cc_pc::DataPorExtenso(const QDate& data) {
    QString mes = TFormatSettings::Brazil().LongMonthNames.value(data.month() - 1);
    if (!mes.isEmpty())
        mes[0] = mes[0].toUpper();
    return QStringLiteral("%1/%2/%3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(mes)
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

// Reads m_dados, so it needs a previous Montar. During printing it gives the balance up to the
// last line placed, and the closing balance only once everything has been placed.
Currency TfrmRelMovdep_cc_pc::Saldo() const {
    return m_dados->SaldoAnterior + Creditos - Debitos;
}

Report& TfrmRelMovdep_cc_pc::Montar(const FiltroMovDep& filtro) {
    m_dados = std::make_unique<MovDepCCPC>(Conexao());
    // The data must be loaded before the montar functions run, since they read the sums and lists
    // straight away and not at print time.
    m_dados->Abrir(filtro);

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Despesas e Receitas"));
    m_relatorio = &r;
    r.Page.Paper = PaperSize::A4;
    // Each run starts again from zero. Otherwise a report with 500 of receipts, previewed and then
    // printed, would show 1000 the second time.
    r.OnBeforePrint = [this](Report&) { Creditos = Debitos = Currency(); };
    montarTitulo(r, filtro);
    montarLinhas(r);
    montarRodape(r, filtro);
    return r;
}

void TfrmRelMovdep_cc_pc::montarTitulo(Report& r, const FiltroMovDep& filtro) {
    const MovDepCCPC& m = *m_dados;
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    // Both amount columns are 34 wide, the debit one ending at the printable edge. The same
    // figures are repeated in montarLinhas and montarRodape and have to agree, or headings,
    // amounts and page totals would not line up.
    const double credito = 130, debito = largura - 34, coluna = 34;
    const QString d = QStringLiteral("dd/MM/yyyy");
    ReportBand* titulo = r.AddBand(BandType::btTitle, 34);
    auto* logo = titulo->Add<ReportImage>(0, 0, 30, 20);
    logo->Scaling = ReportImage::Mode::Proportional;
    logo->OnBeforePrint = [this, logo](QString&, bool&) {
        logo->Picture = LerImagemIndicada(ProcurarLogo(Ini(), GrupoLogo::SoGeral, Empresa().CPF));
    };
    const QString loja = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF)
                             .Texto(QStringLiteral("OPCAO_NOME_LOJA_RELATORIO"));
    auto* nome = titulo->AddLabel(32, 0, largura - 32, 6, loja);
    nome->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    titulo
        ->AddLabel(32, 8, largura - 32, 5,
                   QStringLiteral("Relatório de Despesas e Receitas - Exercício Ano ") +
                       QStringLiteral("%1").arg(filtro.Inicial.year(), 4, 10, QLatin1Char('0')))
        ->Font = negrito;
    titulo->AddLabel(32, 14, 100, 5,
                     QStringLiteral("Referente ao Período: ") + filtro.Inicial.toString(d) +
                         QStringLiteral(" a ") + filtro.Final.toString(d));
    CampoData(titulo, 134, 14, QString());
    CampoHora(titulo, 160, 14, QString());
    // The opening balance is dated the day before the period: one that starts on 1 March 2024
    // shows 29 February.
    titulo
        ->AddLabel(0, 26, 100, 5,
                   QStringLiteral("Saldo Anterior: ") + DataPorExtenso(filtro.Inicial.addDays(-1)))
        ->Font = negrito;
    titulo->AddLabel(credito, 26, coluna, 5, Moeda(m.SaldoAnterior))->Alignment =
        Qt::AlignRight | Qt::AlignTop;

    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 11);
    cabecalho->AddLabel(0, 0, 60, 5, QStringLiteral("Departamento"))->Font = negrito;
    cabecalho->AddLabel(62, 0, 60, 5, QStringLiteral("Centro de Custo"))->Font = negrito;
    cabecalho->AddLabel(62, 5, 60, 5, QStringLiteral("Plano de Conta"))->Font = negrito;
    for (const auto& [x, texto] : {std::pair{credito, "Valor Crédito"}, std::pair{debito, "Valor Débito"}}) {
        auto* l = cabecalho->AddLabel(x, 5, coluna, 5, QString::fromUtf8(texto));
        l->Font = negrito;
        l->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
}

// The departments' lines: receipts in cash and on term, expenses by cost centre and account.
void TfrmRelMovdep_cc_pc::montarLinhas(Report& r) {
    const MovDepCCPC& m = *m_dados;
    const double largura = r.Page.PrintableWidth();
    const double credito = 130, debito = largura - 34, coluna = 34;
    m_linhas = std::make_unique<LinhasImpressas>(r);
    LinhasImpressas& L = *m_linhas;
    for (const MovDepCCPC::Receita& rec : m.Receitas) {
        L.Adicionar(tmDepto, {rec.Descricao});
        L.Adicionar(tmVista, {QStringLiteral("À Vista"), Valor2(rec.AVista)});
        L.Adicionar(tmPrazo, {QStringLiteral("À Prazo"), Valor2(rec.APrazo)});
        const Currency total = rec.Total();
        // Only this last line of the department adds to the credits; the cash and term lines above
        // it are its parts. The total is captured by value because the local is gone by the time
        // the line prints.
        L.Adicionar(tmReceita, {Moeda(total)}, [this, total] { Creditos += total; });
    }
    for (const MovDepCCPC::Despesa& des : m.Despesas) {
        L.Adicionar(tmDepto, {des.Descricao});
        for (const MovDepCCPC::Centro& c : des.Centros) {
            L.Adicionar(tmCentro, {c.Descricao});
            for (const MovDepCCPC::Item& i : c.Itens)
                L.Adicionar(tmItem, {i.Descricao, Valor2(i.Valor)});
            const Currency total = c.Total;
            // Debits grow centre by centre, so a department split over two pages leaves on the
            // first page's footer only the centres already placed there.
            L.Adicionar(tmTotalCentro, {Moeda(total)}, [this, total] { Debitos += total; });
        }
        // No action here: with centres of 150 and 30 the debits have already grown by 180, and
        // adding the department's total would count them twice.
        L.Adicionar(tmTotalDepto, {Moeda(des.Total)});
    }
    L.Texto(L.Banda(tmDepto, 6), 0, 1, 120, 0, true);
    // A band answers to one kind only, so two kinds with the same layout still need a band each.
    for (const int tipo : {int(tmVista), int(tmPrazo)}) {
        ReportBand* b = L.Banda(tipo, 4.5);
        L.Texto(b, 62, 0, 60, 0);
        L.Texto(b, credito, 0, coluna, 1, false, true);
    }
    L.Texto(L.Banda(tmReceita, 6), credito, 1, coluna, 0, true, true);
    L.Texto(L.Banda(tmCentro, 5), 62, 0, 120, 0, true);
    ReportBand* item = L.Banda(tmItem, 4.5);
    L.Texto(item, 66, 0, 60, 0);
    L.Texto(item, debito, 0, coluna, 1, false, true);
    L.Texto(L.Banda(tmTotalCentro, 6), debito, 1, coluna, 0, true, true);
    L.Texto(L.Banda(tmTotalDepto, 6), debito, 1, coluna, 0, true, true);
}

void TfrmRelMovdep_cc_pc::montarRodape(Report& r, const FiltroMovDep& filtro) {
    const MovDepCCPC& m = *m_dados;
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const double credito = 130, debito = largura - 34, coluna = 34;
    // The manual entries after the departments; not in the forecast, where they count as zero.
    if (!filtro.Previsto()) {
        const SecaoManual caixa =
            AdicionarSecaoCaixa(*this, r, m.Manuais, ReportSection::Positioning::Summary, true);
        // The manual entries join the running amounts once their totals line has printed, not row
        // by row. The handler keeps a reference to the data, which must therefore live as long as
        // the report can print.
        caixa.Totais->OnAfterPrint = [this, &m](ReportBand&) {
            Creditos += m.Manuais.CreditosCaixa;
            Debitos += m.Manuais.DebitosCaixa;
        };
        const SecaoManual conta =
            AdicionarSecaoConta(*this, r, m.Manuais, ReportSection::Positioning::Summary);
        conta.Totais->OnAfterPrint = [this, &m](ReportBand&) {
            Creditos += m.Manuais.CreditosConta;
            // The bank debits are negative, so subtracting them makes the debits grow: -60 adds 60
            // to the column.
            Debitos -= m.Manuais.DebitosConta;
        };
    }

    ReportBand* rodape = r.AddBand(BandType::btFooter, 12);
    // Adds a footer text that is worked out anew each time the band prints, since the amounts are
    // still zero while the report is being built. The function is copied into the handler because
    // the parameter ends with this call.
    const auto pe = [&](double x, double w, std::function<QString()> texto, bool direita) {
        auto* l = rodape->AddLabel(x, 0, w, 5, QString());
        l->Font = negrito;
        if (direita)
            l->Alignment = Qt::AlignRight | Qt::AlignTop;
        l->OnBeforePrint = [texto](QString& t, bool&) { t = texto(); };
    };
    // An opening balance of 1200 with 500 of credits and 180 of debits placed so far prints 1520
    // here.
    pe(
        0, 100, [this] { return QStringLiteral("Saldo: ") + Moeda(Saldo()); }, false);
    pe(
        credito, coluna, [this] { return Moeda(Creditos); }, true);
    pe(
        debito, coluna, [this] { return Moeda(Debitos); }, true);
    CampoPagina(rodape, largura - 40, 6);
    CampoUltimaPagina(rodape, largura - 18, 6);
}

} // namespace talvex::reports
