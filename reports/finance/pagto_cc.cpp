/*
 * Reads the payable instalments of a period from VCTOCOMPRA and prints them as a tree of
 * departments, cost centres and lines. PagamentosCC::Abrir fills the tree from the top down, with
 * a query for each list and each total, all built by consulta on the same conditions.
 * TfrmRelPagtoCC::Montar runs Abrir, flattens the tree into a sequence of typed lines and lays out
 * a band for each type, so text and layout meet through the type and the position of each text.
 * The totals come from queries of their own, not from adding up the lines.
 */
#include "reports/finance/pagto_cc.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/finance/linhas_impressas.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// The period condition of each mode, on the bare columns so the date indexes serve; the end bound is the
// day after the last date, so the last day counts whole.
QString modoPagto(FiltroPagtoCC::Modo m) {
    switch (m) {
    // Goes by due date: an instalment due in January but settled in February is absent here, even
    // from a January report.
    case FiltroPagtoCC::Modo::APagar:
        return QStringLiteral(R"(v."VCTO" >= :ini and v."VCTO" < :fim and v."PAGTOEFETIVADO" = 'N')");
    // Goes by payment date, so that same instalment belongs to February; one without a payment
    // date drops out, since a comparison with null is not true.
    case FiltroPagtoCC::Modo::Pago:
        return QStringLiteral(
            R"(v."DATAPAGTO" >= :ini and v."DATAPAGTO" < :fim and v."PAGTOEFETIVADO" = 'S')");
    // Leaves the switch for the due-date condition below, which takes settled and open instalments
    // alike.
    case FiltroPagtoCC::Modo::Todos:
        break;
    }
    return QStringLiteral(R"(v."VCTO" >= :ini and v."VCTO" < :fim)");
}

// Each filter is a bound value; a null one lets every instalment through.
const QString kFiltros =
    QStringLiteral(R"( and (cast(:depto as integer) is null or v."CODDEPTO" = :depto))"
                   R"( and (cast(:centro as integer) is null or v."CODCENTROCUSTO" = :centro))"
                   R"( and (cast(:forn as integer) is null or v."CODFORN" = :forn))"
                   R"( and (cast(:plano as integer) is null or v."CODPLANOCONTA" = :plano))"
                   R"( and (cast(:empresa as text) is null or v."NOME_EMPRESA" = :empresa))");

// Builds the five amount columns, summed when agregado has text and row by row when it is empty;
// the text itself does not enter the SQL. With VALOR 1000, VALORPAGOPARCIAL 200, VALORPAGO 500,
// DESC_VALOR 50 and VALOR_ACRES 30, s_total is 800, s_pago 500 and s_apagar 1000 - 500 - 50 - 200
// + 30 = 280.
QString somasDe(const QString& agregado) {
    const auto z = [](const char* c) {
        return QStringLiteral(R"(coalesce(v."%1", 0))").arg(QLatin1String(c));
    };
    // The sum over no rows is null in SQL, so the outer coalesce turns an empty set into zero.
    const auto s = [&agregado](const QString& e) {
        return agregado.isEmpty() ? e : QStringLiteral("coalesce(sum(%1), 0)").arg(e);
    };
    return QStringLiteral("%1 as s_total, %2 as s_pago, %3 as s_apagar, %4 as s_juros, %5 as s_desc")
        .arg(s(z("VALOR") + " - " + z("VALORPAGOPARCIAL")), s(z("VALORPAGO")),
             s(z("VALOR") + " - " + z("VALORPAGO") + " - " + z("DESC_VALOR") + " - " + z("VALORPAGOPARCIAL") +
               " + " + z("VALOR_ACRES")),
             s(z("VALOR_ACRES")), s(z("DESC_VALOR")));
}

// Both forms use the same aliases, so lerSomas reads a summed group and a single instalment alike.
const QString kSomas = somasDe(QStringLiteral("sum"));
const QString kValores = somasDe(QString());

// Reads the current row. The values reach SomasPagto by position, so their order must follow its
// declaration: a swap would still compile and put one amount under another's name.
SomasPagto lerSomas(const TDBQuery& q) {
    const auto v = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    return {v("s_total"), v("s_pago"), v("s_apagar"), v("s_juros"), v("s_desc")};
}

// These are inner joins: an instalment whose code is null or has no row in the joined table falls
// out of the query, so the joins a caller picks also decide which instalments count.
const QString kDepto = QStringLiteral(R"( join "CADDEPTO" d on d."CODDEPTO" = v."CODDEPTO")");
const QString kCentro =
    QStringLiteral(R"( join "CADCENTROCUSTO" c on c."CODCENTROCUSTO" = v."CODCENTROCUSTO")");
const QString kForn = QStringLiteral(R"( join "CADFORN" f on f."CODFORN" = v."CODFORN")");
const QString kPlano = QStringLiteral(R"( join "CADPLANOCONTA" p on p."CODPLANOCONTA" = v."CODPLANOCONTA")");

} // namespace

PagamentosCC::PagamentosCC(TDBConnection& conexao) : m_conexao(conexao) {}

// Defaulted here, where TDBQuery is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PagamentosCC::~PagamentosCC() = default;

// Runs one statement over the instalments and returns it open. The query lives in m_q and is
// replaced on each call, so a reference from an earlier call dangles after the next one.
// Department and cost centre come from chaves, which lets Abrir narrow them level by level; the
// other conditions come from Filtro, which must be set before.
TDBQuery& PagamentosCC::consulta(const QString& juncoes, const QString& colunas, const QString& resto,
                                 Chaves chaves) {
    m_q = std::make_unique<TDBQuery>(&m_conexao);
    // The multi-argument arg fills the five places in one pass, so a percent sign inside an
    // inserted part is not taken for another place.
    m_q->SQL.SetText(QStringLiteral(R"(select %1 from "VCTOCOMPRA" v%2 where %3%4 %5)")
                         .arg(colunas, juncoes, modoPagto(Filtro.Situacao), kFiltros, resto));
    VincularDias(*m_q, Filtro.Inicial, Filtro.Final);
    VincularCodigo(*m_q, QStringLiteral("depto"), chaves.Depto);
    VincularCodigo(*m_q, QStringLiteral("centro"), chaves.CentroCusto);
    VincularCodigo(*m_q, QStringLiteral("forn"), Filtro.Fornecedor);
    VincularCodigo(*m_q, QStringLiteral("plano"), Filtro.PlanoConta);
    // An empty company is bound as null, which switches its condition off; bound as an empty text
    // it would ask for instalments whose NOME_EMPRESA is empty.
    TParam& empresa = m_q->ParamByName(QStringLiteral("empresa"));
    if (Filtro.Empresa.isEmpty())
        empresa.Clear();
    else
        empresa.SetAsString(Filtro.Empresa);
    m_q->Open();
    return *m_q;
}

// Without a group by the statement yields exactly one row, even when nothing matches, so lerSomas
// needs no loop or end test.
SomasPagto PagamentosCC::somas(const QString& juncoes, Chaves chaves) {
    return lerSomas(consulta(juncoes, kSomas, QString(), chaves));
}

// Filtro is stored first because consulta reads it, and the old list is cleared so that a second
// call does not append to it.
void PagamentosCC::Abrir(const FiltroPagtoCC& filtro) {
    Filtro = filtro;
    Departamentos.clear();
    // Looks at m_q when called, so it reads whichever query ran last.
    const auto campo = [this](const char* c) { return m_q->FieldByName(QString::fromLatin1(c)); };

    TDBQuery& deptos = consulta(kDepto + kForn, QStringLiteral(R"(d."CODDEPTO", d."DESCRICAO")"),
                                QStringLiteral(R"(group by d."CODDEPTO", d."DESCRICAO" )"
                                               R"(order by d."DESCRICAO", d."CODDEPTO")"),
                                {Filtro.Depto, Filtro.CentroCusto});
    // The whole list is copied before the next consulta destroys the query it comes from.
    for (deptos.First(); !deptos.Eof(); deptos.Next())
        Departamentos.push_back({campo("CODDEPTO").AsInteger(), campo("DESCRICAO").AsString(), {}, {}});

    // The nested steps change the content of a department but not the vector that holds it, so the
    // references stay valid.
    for (Departamento& d : Departamentos) {
        // The loop's department replaces the one in the filter, while the cost centre filter still
        // applies: a filter on centre 7 leaves only that centre here.
        TDBQuery& centros =
            consulta(kDepto + kCentro + kForn, QStringLiteral(R"(c."CODCENTROCUSTO", c."DESCRICAO")"),
                     QStringLiteral(R"(group by c."CODCENTROCUSTO", c."DESCRICAO" )"
                                    R"(order by c."DESCRICAO", c."CODCENTROCUSTO")"),
                     {d.Codigo, Filtro.CentroCusto});
        for (centros.First(); !centros.Eof(); centros.Next())
            d.Centros.push_back({campo("CODCENTROCUSTO").AsInteger(), campo("DESCRICAO").AsString(), {}, {}});

        for (Centro& c : d.Centros) {
            const Chaves chaves{d.Codigo, c.Codigo};
            TDBQuery* linhas = nullptr;
            // Grouping by account wins over Detalhado: with both set, the lines are sums per
            // account. Otherwise they are sums per supplier or single instalments, the latter by
            // supplier, then by payment date in the Pago mode or due date in the others, with
            // ID_VCTOCOMPRA settling ties. The three selects share the aliases cod and nome, so
            // one loop reads them.
            if (Filtro.AgruparPlano)
                linhas = &consulta(
                    kPlano, QStringLiteral(R"(p."CODPLANOCONTA" as cod, p."DESCRICAO" as nome, )") + kSomas,
                    QStringLiteral(R"(group by p."CODPLANOCONTA", p."DESCRICAO" )"
                                   R"(order by p."DESCRICAO", p."CODPLANOCONTA")"),
                    chaves);
            else if (!Filtro.Detalhado)
                linhas =
                    &consulta(kForn, QStringLiteral(R"(f."CODFORN" as cod, f."RAZAOSOC" as nome, )") + kSomas,
                              QStringLiteral(R"(group by f."CODFORN", f."RAZAOSOC" )"
                                             R"(order by f."RAZAOSOC", f."CODFORN")"),
                              chaves);
            else
                linhas = &consulta(
                    kForn,
                    QStringLiteral(R"(f."CODFORN" as cod, f."RAZAOSOC" as nome, v."DESCRICAO", v."NF", )"
                                   R"(v."TIPOPAGTO", v."VCTO", v."DATAPAGTO", )") +
                        kValores,
                    QStringLiteral(R"(order by f."RAZAOSOC", f."CODFORN", v."%1", v."ID_VCTOCOMPRA")")
                        .arg(Filtro.Situacao == FiltroPagtoCC::Modo::Pago ? QStringLiteral("DATAPAGTO")
                                                                          : QStringLiteral("VCTO")),
                    chaves);
            for (linhas->First(); !linhas->Eof(); linhas->Next()) {
                Linha l;
                l.Codigo = campo("cod").AsInteger();
                l.Nome = campo("nome").AsString();
                // These columns exist in the detailed select alone, so this test must match the
                // branch taken above.
                if (Filtro.Detalhado && !Filtro.AgruparPlano) {
                    l.Descricao = campo("DESCRICAO").AsString();
                    l.NF = campo("NF").AsString();
                    l.TipoPagto = campo("TIPOPAGTO").AsString();
                    // A null date leaves the QDate invalid, which the printout shows as a blank.
                    if (!campo("VCTO").IsNull())
                        l.Vcto = campo("VCTO").AsDateTime().date();
                    if (!campo("DATAPAGTO").IsNull())
                        l.DataPagto = campo("DATAPAGTO").AsDateTime().date();
                }
                l.Somas = lerSomas(*linhas);
                c.Linhas.push_back(std::move(l));
            }
            // Runs after the rows are read, as it replaces their query. It joins neither suppliers
            // nor accounts, so the total can include an instalment that has no line above it.
            c.Somas = somas(kDepto + kCentro, chaves);
        }
        // Joins no cost centre, so it also counts instalments without one and can differ from the
        // sum of the centres.
        d.Somas = somas(kDepto, {d.Codigo, Filtro.CentroCusto});
    }
    // Goes back to the filter's own codes after the narrowing above; with no join, a missing
    // related row excludes nothing.
    Geral = somas(QString(), {Filtro.Depto, Filtro.CentroCusto});
}

// ---- the printout

namespace {

// Ties each line to its layout: adicionarLinhas tags the texts with a type and montarBandas builds
// the band for that type.
enum TipoLinha { tlDepto, tlCentro, tlPlano, tlLegenda, tlLinha, tlDetalhe, tlTotal };

// montarBandas refers to these texts by position, 0 to 5. Discounts come before interest here, the
// reverse of their order in SomasPagto.
QStringList textosSomas(const QString& rotulo, const SomasPagto& s) {
    return {rotulo,
            QStringLiteral("Total: ") + Valor2(s.Total),
            QStringLiteral("Pago: ") + Valor2(s.Pago),
            QStringLiteral("Descontos: ") + Valor2(s.Descontos),
            QStringLiteral("Juros: ") + Valor2(s.Juros),
            QStringLiteral("A Pagar: ") + Valor2(s.APagar)};
}

QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TfrmRelPagtoCC::TfrmRelPagtoCC(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Defaulted here because the header only declares LinhasImpressas, which m_linhas must be able to
// delete.
TfrmRelPagtoCC::~TfrmRelPagtoCC() = default;

// The order of the steps matters: adicionarLinhas reads the loaded m_dados and creates the
// m_linhas that montarBandas then uses. RelPagtoCC and Dados dereference pointers set here, so
// they need a call to this first.
Report& TfrmRelPagtoCC::Montar(const FiltroPagtoCC& filtro) {
    m_dados = std::make_unique<PagamentosCC>(Conexao());
    m_dados->Abrir(filtro);

    Report& r =
        NovoRelatorio(QStringLiteral("Relatório de Movimento de Caixa por Depto / C. Custo / P. Conta"));
    m_relatorio = &r;
    r.Page.Paper = PaperSize::A4;
    montarTitulo(r, filtro);
    adicionarLinhas(r, filtro);
    montarBandas(r);
    const double largura = r.Page.PrintableWidth();
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

void TfrmRelPagtoCC::montarTitulo(Report& r, const FiltroPagtoCC& filtro) {
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    ReportBand* titulo = r.AddBand(BandType::btTitle, 20);
    auto* t = titulo->AddLabel(0, 0, largura, 7, QStringLiteral("* * * RELATÓRIO DE PAGAMENTOS * * *"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    titulo->AddLabel(0, 9, 80, 5,
                     QStringLiteral("Período: ") + data(filtro.Inicial) + QStringLiteral(" a ") +
                         data(filtro.Final));
    // Indexed by the value of the enum, so the texts must keep its order, and a new mode needs a
    // text here.
    static const char* const kModos[] = {"A Pagar", "Pago", "Todos"};
    titulo->AddLabel(82, 9, 30, 5, QString::fromUtf8(kModos[int(filtro.Situacao)]));
    titulo->AddLabel(114, 9, 30, 5,
                     filtro.Detalhado && !filtro.AgruparPlano ? QStringLiteral("Detalhado")
                                                              : QStringLiteral("Resumido"));
    CampoData(titulo, 146, 9, QString());
    CampoHora(titulo, 172, 9, QString());

    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    // The left edges 0, 62 and 124 are those of the department, centre and account lines in
    // montarBandas.
    cabecalho->AddLabel(0, 0, 60, 5, QStringLiteral("DEPARTAMENTO"))->Font = negrito;
    cabecalho->AddLabel(62, 0, 60, 5, QStringLiteral("CENTRO DE CUSTO"))->Font = negrito;
    cabecalho->AddLabel(124, 0, 60, 5, QStringLiteral("PLANO DE CONTA"))->Font = negrito;
}

// The lines the list prints, in order: departments, cost centres, their payments and totals.
void TfrmRelPagtoCC::adicionarLinhas(Report& r, const FiltroPagtoCC& filtro) {
    const PagamentosCC& p = *m_dados;
    m_linhas = std::make_unique<LinhasImpressas>(r);
    LinhasImpressas& L = *m_linhas;
    // The same test as in Abrir, since the detail fields of a line are filled only under it.
    const bool detalhado = filtro.Detalhado && !filtro.AgruparPlano;
    const QString nomeColuna =
        filtro.AgruparPlano ? QStringLiteral("Plano de Conta") : QStringLiteral("Fornecedor");
    for (const PagamentosCC::Departamento& d : p.Departamentos) {
        L.Adicionar(tlDepto, {d.Descricao});
        for (const PagamentosCC::Centro& c : d.Centros) {
            L.Adicionar(tlCentro, {c.Descricao});
            if (filtro.PlanoConta > 0)
                L.Adicionar(tlPlano, {filtro.NomePlano});
            L.Adicionar(tlLegenda, {nomeColuna});
            for (const PagamentosCC::Linha& l : c.Linhas) {
                if (detalhado) {
                    // Eight texts, at positions 0 to 7 of the tlDetalhe band; inserting one shifts
                    // the later positions there.
                    L.Adicionar(tlDetalhe, {l.Nome, data(l.Vcto), l.NF, Valor2(l.Somas.Total), l.TipoPagto,
                                            data(l.DataPagto), Valor2(l.Somas.Pago),
                                            QStringLiteral("Descrição do Pagamento: ") + l.Descricao});
                } else {
                    L.Adicionar(tlLinha, {l.Nome, Valor2(l.Somas.Total), Valor2(l.Somas.Pago)});
                }
            }
            L.Adicionar(tlTotal, textosSomas(QStringLiteral("Total Centro de Custo"), c.Somas));
        }
        L.Adicionar(tlTotal, textosSomas(QStringLiteral("Total Departamento"), d.Somas));
    }
    L.Adicionar(tlTotal, textosSomas(QStringLiteral("Total Geral"), p.Geral));
}

// The band of each kind of line and where its texts go.
void TfrmRelPagtoCC::montarBandas(Report& r) {
    const double largura = r.Page.PrintableWidth();
    LinhasImpressas& L = *m_linhas;
    // The argument after the width is the position of the text in the list given to Adicionar.
    L.Texto(L.Banda(tlDepto, 6), 0, 1, 120, 0, true);
    L.Texto(L.Banda(tlCentro, 5), 62, 0, 120, 0, true);
    L.Texto(L.Banda(tlPlano, 5), 124, 0, largura - 124, 0, true);
    ReportBand* legenda = L.Banda(tlLegenda, 5);
    // This caption is a text of the line because it switches between supplier and account; the
    // captions below are fixed labels.
    L.Texto(legenda, 0, 0, 60, 0, true);
    const struct {
        double x, w;
        const char* texto;
    } colunas[] = {{62, 20, "Data Vcto"},   {84, 24, "Nº DOC/NF"},   {110, 22, "Valor"},
                   {134, 24, "Tipo Pagto"}, {160, 18, "Data Pagto"}, {180, 20, "Valor Pago"}};
    for (const auto& c : colunas) {
        auto* l = legenda->AddLabel(c.x, 0, c.w, 4.5, QString::fromUtf8(c.texto));
        l->Font = ReportFont(QStringLiteral("Arial"), 8, true);
        // The amount captions stand over their right-aligned amounts.
        if (QByteArray(c.texto).startsWith("Valor"))
            l->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    // The name may be 108 wide because a summary line leaves the due date and document columns
    // empty; the amounts stay under their captions at 110 and 180.
    ReportBand* linha = L.Banda(tlLinha, 4.5);
    L.Texto(linha, 0, 0, 108, 0);
    L.Texto(linha, 110, 0, 22, 1, false, true);
    L.Texto(linha, 180, 0, largura - 180, 2, false, true);
    // Two rows in one band: the columns on top and, at 4.5, the payment's description indented by
    // 4.
    ReportBand* detalhe = L.Banda(tlDetalhe, 9);
    L.Texto(detalhe, 0, 0, 60, 0);
    L.Texto(detalhe, 62, 0, 20, 1);
    L.Texto(detalhe, 84, 0, 24, 2);
    L.Texto(detalhe, 110, 0, 22, 3, false, true);
    L.Texto(detalhe, 134, 0, 24, 4);
    L.Texto(detalhe, 160, 0, 18, 5);
    L.Texto(detalhe, 180, 0, largura - 180, 6, false, true);
    L.Texto(detalhe, 4, 4.5, largura - 4, 7);
    ReportBand* total = L.Banda(tlTotal, 11);
    // Keeps a page break from separating the rows at 1 and 6.
    total->KeepTogether = true;
    L.Texto(total, 0, 1, 60, 0, true);
    // Ends at 84 + 48 = 132, the right edge of the Valor column (110 + 22), so the total stands
    // under the amounts it covers.
    L.Texto(total, 84, 1, 48, 1, true, true);
    L.Texto(total, 140, 1, largura - 140, 2, true, true);
    L.Texto(total, 62, 6, 48, 3, true);
    L.Texto(total, 112, 6, 40, 4, true);
    L.Texto(total, 154, 6, largura - 154, 5, true, true);
}

} // namespace talvex::reports
