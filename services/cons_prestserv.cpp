/*
 * Searches service orders and hands them to printing. Filters become a statement plus bound
 * values, the list is opened with them, and two further queries load the product and service rows
 * of one order. The two layouts share one set of conditions but build different list statements,
 * and the layout given at construction decides which is used. The filters stay in the object
 * between calls, so later row loading and listing depend on what they hold at that moment.
 * Printing goes through an output object installed from elsewhere, which receives open queries.
 */
#include "services/cons_prestserv.h"

#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "sales/saidas_sql.h"
#include "services/impressos_servicos.h"
#include "services/prestserv_dados.h"
#include "services/servicos_comuns.h"

#include <QStringList>

namespace talvex::services {

// One holder for the whole program, created on the first call and empty until something is
// assigned through the returned reference. Code that wants to print goes through
// ImpressosInstalados, which checks for the empty case.
std::shared_ptr<IImpressosServicos>& ImpressosServicos() {
    static std::shared_ptr<IImpressosServicos> impressos;
    return impressos;
}

namespace {

using talvex::sales::abrirConsulta;

// " Silva " becomes "%SILVA%", so the column side of the comparison must be wrapped in upper(). A
// blank text becomes "%%", which matches every non-null value; most callers therefore test for
// blank first. A "%" or "_" inside the text acts as a wildcard.
QString contido(const QString& texto) {
    return QLatin1Char('%') + texto.trimmed().toUpper() + QLatin1Char('%');
}

// No period falls back to the issue date, because the sort by date still needs a column when dates
// are given without a period. The result is one of three fixed texts, which is why it can be
// joined into a statement.
QString colunaPeriodo(PeriodoConsServ p) {
    switch (p) {
    case PeriodoConsServ::PrevisaoEntrega:
        return QStringLiteral(R"(s."DATAPREVENTREGA")");
    case PeriodoConsServ::Fechamento:
        return QStringLiteral(R"(s."DATAFECHA")");
    case PeriodoConsServ::Emissao:
    case PeriodoConsServ::Nenhum:
        break;
    }
    return QStringLiteral(R"(s."DATAEMISSAO")");
}

// The conditions both layouts share: name or requester, status, financial state, the single order and the
// period. Dates bound as dates, the end day whole.
void condicoesComuns(const FiltrosConsServ& f, QStringList& w, QVariantMap& p) {
    const QString nome = f.RazaoSocial ? QStringLiteral(R"(c."RAZAOSOC")") : QStringLiteral(R"(c."NOME")");
    if (!f.Nome.trimmed().isEmpty()) {
        // The outer parentheses keep the "or" together once the conditions are joined with "and".
        // Both sides share the one :nome value.
        w << QStringLiteral(R"((upper(%1) like :nome or upper(s."SOLICITANTE") like :nome))").arg(nome);
        p.insert(QStringLiteral("nome"), contido(f.Nome));
    }
    // Any other status adds no condition.
    if (f.Status == StatusConsServ::Finalizado)
        w << QStringLiteral(R"(s."STATUS" = 'FINALIZADO')");
    else if (f.Status == StatusConsServ::EmAberto)
        w << QStringLiteral(R"(s."STATUS" = 'EM ABERTO')");
    if (f.Financeiro != TriploConsServ::Qualquer) {
        // A null flag counts as unmarked, so filtering for unmarked also lists orders where it was
        // never set.
        w << QStringLiteral(R"(coalesce(s."FINANCEIRO_EFETIVADO", false) = :financeiro)");
        p.insert(QStringLiteral("financeiro"), f.Financeiro == TriploConsServ::Marcado);
    }
    if (f.CodServ > 0) {
        w << QStringLiteral(R"(s."CODSERV" = :codserv)");
        p.insert(QStringLiteral("codserv"), f.CodServ);
    }
    // Leaves early, so a new shared condition that does not concern the period has to go above
    // this line.
    if (f.Periodo == PeriodoConsServ::Nenhum)
        return;
    const QString coluna = colunaPeriodo(f.Periodo);
    // Each limit stands alone: with only one of them valid the period is open at the other end.
    if (f.DataInicial.isValid()) {
        w << coluna + QStringLiteral(" >= :dataini");
        p.insert(QStringLiteral("dataini"), f.DataInicial);
    }
    if (f.DataFinal.isValid()) {
        // The next day is bound with "<" because the column may carry a time. An end of 31/01
        // becomes "before 01/02", which keeps an order of 31/01 at 18:00 that "<= 31/01" would
        // lose.
        w << coluna + QStringLiteral(" < :datafim");
        p.insert(QStringLiteral("datafim"), f.DataFinal.addDays(1));
    }
}

// The leading space is part of the result, so it can be appended straight to a join clause; with
// no conditions nothing is appended.
QString onde(const QStringList& w) {
    return w.isEmpty() ? QString() : QStringLiteral(" where ") + w.join(QStringLiteral(" and "));
}

// By name, then newest first; the number last so equal keys keep one order between searches.
QString ordemPorNome(const FiltrosConsServ& f) {
    return QStringLiteral(R"( order by %1, s."DATAEMISSAO" desc, s."CODSERV" desc)")
        .arg(f.RazaoSocial ? QStringLiteral(R"(c."RAZAOSOC")") : QStringLiteral(R"(c."NOME")"));
}

// Sorts on the same date column that the period filters by, newest first. Ties go by RAZAOSOC
// whichever name the search uses, then by order number.
QString ordemPorData(const FiltrosConsServ& f) {
    return QStringLiteral(R"( order by %1 desc, c."RAZAOSOC", s."CODSERV" desc)")
        .arg(colunaPeriodo(f.Periodo));
}

} // namespace

// True with a null date means "no limit", which covers an empty field and an untouched mask:
// "__/__/____" without its underscores is "//". False means that something was typed but is not a
// date.
bool LerDataConsServ(const QString& texto, QDate& data) {
    QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("//") ||
        t.remove(QLatin1Char('_')).trimmed() == QLatin1String("//")) {
        data = QDate();
        return true;
    }
    // Starts again from texto, because remove() has changed t. "12/__/____" is neither blank nor a
    // full date, so it returns false and leaves data invalid.
    data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return data.isValid();
}

// Each condition is added together with its value, so the statement and Params stay in step. A new
// filter has to add both.
ComandoConsServ SqlListaConsServ(const FiltrosConsServ& f) {
    ComandoConsServ c;
    QStringList w;
    condicoesComuns(f, w, c.Params);
    if (!f.Placa.trimmed().isEmpty()) {
        w << QStringLiteral(R"(upper(v."PLACA") like :placa)");
        c.Params.insert(QStringLiteral("placa"), contido(f.Placa));
    }
    if (!f.Modelo.trimmed().isEmpty()) {
        w << QStringLiteral(R"(upper(v."MODELO") like :modelo)");
        c.Params.insert(QStringLiteral("modelo"), contido(f.Modelo));
    }
    // The code arrives as text; only what soDigitos leaves is bound, as a number, and nothing left
    // means no customer filter.
    if (const QString cod = comum::soDigitos(f.CodCli); !cod.isEmpty()) {
        w << QStringLiteral(R"(s."CODCLI" = :codcli)");
        c.Params.insert(QStringLiteral("codcli"), cod.toLongLong());
    }
    if (f.TrocaOleo != TriploConsServ::Qualquer) {
        w << QStringLiteral(R"(coalesce(s."TROCA_OLEO", false) = :troca)");
        c.Params.insert(QStringLiteral("troca"), f.TrocaOleo == TriploConsServ::Marcado);
    }
    // The vehicle has to match both its own code and the order's customer; otherwise the order is
    // still listed, with empty vehicle columns. A plate or model filter removes such orders, since
    // null never matches. One valid date limit is enough to switch the sort from name to date.
    c.SQL =
        QStringLiteral(
            R"(select s.*, c."NOME", c."RAZAOSOC", v."PLACA" as "VeiculoPlaca", )"
            R"(v."MODELO" as "VeiculoModelo" from "SERVICOS" s )"
            R"(join "CADCLI" c on c."CODCLI" = s."CODCLI" )"
            R"(left join "CADVEICULO" v on v."CODVEICULO" = s."CODVEICULO" and v."CODCLI" = s."CODCLI")") +
        onde(w) + (f.DataInicial.isValid() || f.DataFinal.isValid() ? ordemPorData(f) : ordemPorNome(f));
    return c;
}

// Instalments are joined for the invoice and receipt filters, which would repeat an order once per
// instalment. Grouping by the order undoes that: three instalments still give one line. PostgreSQL
// accepts s.* in a grouped select only when the table's primary key is among the grouped columns.
ComandoConsServ SqlListaConsServ2(const FiltrosConsServ& f) {
    ComandoConsServ c;
    QStringList w;
    condicoesComuns(f, w, c.Params);
    // Code 0 is a real choice here and a negative one means none, unlike CodServ, where 0 sets no
    // filter. The aliases i and cp exist only when linhas is true, so conditions on them must
    // depend on it.
    const bool prod = f.CodProd >= 0, grupo = f.CodGrupo >= 0, linhas = prod || grupo;
    // Conditions run before grouping, so one matching instalment is enough to list the order. The
    // invoice number may also stand on the order itself.
    if (f.SomenteFatura)
        w << QStringLiteral(R"((vc."N_FATURA" is not null or coalesce(s."N_FATURA", '') <> ''))");
    if (f.SomenteRecebidos)
        w << QStringLiteral(R"(vc."NP" = 1)");
    if (!f.Rua.trimmed().isEmpty()) {
        w << QStringLiteral(R"(upper(s."RUA") like :rua)");
        c.Params.insert(QStringLiteral("rua"), contido(f.Rua));
    }
    if (!f.Numero.trimmed().isEmpty()) {
        w << QStringLiteral(R"(upper(s."NUMERO") like :numero)");
        c.Params.insert(QStringLiteral("numero"), contido(f.Numero));
    }
    // The city is the customer's registered one, while street and number above are those saved in
    // the order.
    if (f.CodCidade >= 0) {
        w << QStringLiteral(R"(c."CODCIDADE" = :cidade)");
        c.Params.insert(QStringLiteral("cidade"), f.CodCidade);
    }
    // An empty type sets no condition: orders saved without a type are listed too.
    if (!f.TipoOS.trimmed().isEmpty()) {
        w << QStringLiteral(R"(upper(s."TIPO_OS") like :tipo)");
        c.Params.insert(QStringLiteral("tipo"), contido(f.TipoOS));
    }
    if (prod) {
        w << QStringLiteral(R"(i."CODPROD" = :prod)");
        c.Params.insert(QStringLiteral("prod"), f.CodProd);
    }
    if (grupo) {
        w << QStringLiteral(R"(cp."CODGRUPO" = :grupo)");
        c.Params.insert(QStringLiteral("grupo"), f.CodGrupo);
    }
    // Keeps rows with something left to return: 5 sold and 3 returned leaves 2 and stays, 5 and 5
    // leaves 0 and goes. Without a product or group there are no product rows joined to test, so
    // the option has no effect on this list.
    if (linhas && f.ItensDevolver)
        w << QStringLiteral(R"(coalesce(i."ITEMVEN_QTDE", 0) - coalesce(i."QTDE_DEVOLVIDA", 0) > 0)");
    QString campos = QStringLiteral(R"(s.*, c."NOME", c."RAZAOSOC")");
    // A plain column added to campos must be added here too, or PostgreSQL rejects the statement.
    // Grouping by vc."CODSERV" does not split an order, as it is either the order's own code or
    // null.
    QString grupos = QStringLiteral(R"(s."CODSERV", c."NOME", c."RAZAOSOC", vc."CODSERV")");
    if (grupo) {
        campos.prepend(QStringLiteral(R"(cp."CODGRUPO", )"));
        grupos += QStringLiteral(R"(, cp."CODGRUPO")");
    }
    if (prod) {
        campos.prepend(QStringLiteral(R"(cp."CODPROD", )"));
        grupos += QStringLiteral(R"(, cp."CODPROD")");
    }
    // One line per matching product row, not per product: two rows of one product are two lines.
    if (linhas)
        grupos += QStringLiteral(R"(, i."ID_SERVITEMVENDA")");
    QString ordem;
    // Product lines stay together under their order, so this sort goes before the others. Without
    // them the chosen period decides between name and date, even when no date limit is given.
    if (linhas)
        ordem = QStringLiteral(R"( order by s."CODSERV", i."ID_SERVITEMVENDA")");
    else if (f.Periodo == PeriodoConsServ::Nenhum)
        ordem = ordemPorNome(f);
    else
        ordem = ordemPorData(f);
    // The product joins are inner, so with a product or group filter an order without a matching
    // row is left out. The clauses must keep this sequence: joins, where, group by, order by.
    c.SQL = QStringLiteral("select ") + campos +
            QStringLiteral(R"( from "CADCLI" c join "SERVICOS" s on s."CODCLI" = c."CODCLI")") +
            (linhas ? QStringLiteral(R"( join "SERVITEMVENDA" i on i."CODSERV" = s."CODSERV")"
                                     R"( join "CADPROD" cp on cp."CODPROD" = i."CODPROD")")
                    : QString()) +
            QStringLiteral(R"( left join "VCTOVENDA" vc on vc."CODSERV" = s."CODSERV")") + onde(w) +
            QStringLiteral(" group by ") + grupos + ordem;
    return c;
}

// Creates and wires the queries without opening them, so the filters can be filled in before the
// first search.
ConsPrestServDados::ConsPrestServDados(TDBConnection& conexao, int layout)
    : m_conexao(conexao), m_layout(layout) {
    for (auto* q : {&m_lista, &m_itemVenda, &m_itemServ, &m_impressao})
        *q = std::make_unique<TDBQuery>(&m_conexao);
    m_fonteLista = std::make_unique<TDataSource>(m_lista.get());
    m_fonteItemVenda = std::make_unique<TDataSource>(m_itemVenda.get());
    m_fonteItemServ = std::make_unique<TDataSource>(m_itemServ.get());
    // A grid page or two: the rest of the orders become records as the grid scrolls to them.
    m_lista->PageSize = 200;
    // The list's total is the document's: with the surcharge (value or percentage) and less the discount.
    m_lista->AddCalculatedField(QStringLiteral("TotalGeral"), TFieldType::ftBCD).DisplayFormat =
        QStringLiteral("#,##0.00");
    // Uses the same TotalGeralOS as the receipt, so the list and the printed total agree. Products
    // of 20.00 and services of 80.00, with a surcharge of 10.00 and a discount of 5.00, show
    // 105.00.
    m_lista->OnCalcFields = [](TDataSet& d) {
        using comum::valor;
        d.FieldByName(QStringLiteral("TotalGeral"))
            .SetAsCurrency(TotalGeralOS(valor(d, "TOTALVENDA") + valor(d, "TOTALSERV"),
                                        valor(d, "ACRESCIMO_P"), valor(d, "ACRESCIMO"),
                                        valor(d, "DESCVALOR")));
    };
    m_itemVenda->OnCalcFields = CalcularLocacao;
    CamposLocacao(*m_itemVenda);
    // Money in the grids with two decimals.
    m_lista->AfterOpen = comum::duasCasas({QStringLiteral("TOTALSERV"), QStringLiteral("TOTALVENDA")});
    // Attached to AfterOpen because these queries are reopened with different statements, by order
    // or by description, and both need the format.
    for (TDBQuery* q : {m_itemVenda.get(), m_itemServ.get()})
        q->AfterOpen = comum::duasCasas(
            {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("somatotal"), QStringLiteral("VLR_LOCACAO")});
}

ConsPrestServDados::~ConsPrestServDados() = default;

// Opens the list and then the rows of its first order. An empty list asks for order 0, so the rows
// left from the previous search are replaced.
void ConsPrestServDados::Pesquisar() {
    const ComandoConsServ c = m_layout == 1 ? SqlListaConsServ(Filtros) : SqlListaConsServ2(Filtros);
    abrirConsulta(*m_lista, c.SQL, c.Params);
    CarregarLinhas(m_lista->IsEmpty() ? 0 : m_lista->FieldByName(QStringLiteral("CODSERV")).AsInteger());
}

// Reads by row index and does not move the list's current record. A closed list gives no codes. In
// the second layout an order can appear more than once, when several of its product rows match.
QList<int> ConsPrestServDados::CodigosListados() const {
    QList<int> r;
    if (!m_lista->Active())
        return r;
    const int codigo = m_lista->FieldByName(QStringLiteral("CODSERV")).Index();
    for (int linha = 0; linha < m_lista->RecordCount(); ++linha)
        r << m_lista->ValueAt(linha, codigo).toInt();
    return r;
}

// Limits by product and group apply only outside layout 1, as only the other list statement uses
// those filters. Both queries below give CADPROD the alias p, so one restriction text and one set
// of values serve them both.
void ConsPrestServDados::CarregarLinhas(int codServ) {
    QVariantMap p{{QStringLiteral("codserv"), codServ}};
    QString restricao;
    if (m_layout != 1) {
        if (Filtros.CodProd >= 0) {
            restricao += QStringLiteral(R"( and p."CODPROD" = :prod)");
            p.insert(QStringLiteral("prod"), Filtros.CodProd);
        }
        if (Filtros.CodGrupo >= 0) {
            restricao += QStringLiteral(R"( and p."CODGRUPO" = :grupo)");
            p.insert(QStringLiteral("grupo"), Filtros.CodGrupo);
        }
    }
    // Added to the product rows only; the service rows below are not filtered by returned
    // quantity.
    const QString devolver =
        m_layout != 1 && Filtros.ItensDevolver
            ? QStringLiteral(R"( and coalesce(i."ITEMVEN_QTDE", 0) - coalesce(i."QTDE_DEVOLVIDA", 0) > 0)")
            : QString();
    // An empty quantity or price counts as 0 in the row total, so 3 at 10.00 gives 30.00 and 3
    // without a price gives 0. The supplier is optional, hence its left join.
    abrirConsulta(
        *m_itemVenda,
        QStringLiteral(R"(select i.*, p."DESCRICAO", f."RAZAOSOC" as "RAZAOSOC_FORN", )"
                       R"(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0) as "somatotal" )"
                       R"(from "SERVITEMVENDA" i join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                       R"(left join "CADFORN" f on f."CODFORN" = i."CODFORN" )"
                       R"(where i."CODSERV" = :codserv)") +
            restricao + devolver + QStringLiteral(R"( order by p."DESCRICAO", i."ID_SERVITEMVENDA")"),
        p);
    abrirConsulta(
        *m_itemServ,
        QStringLiteral(R"(select i.*, p."DESCRICAO", )"
                       R"(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0) as "somatotal" )"
                       R"(from "SERVITEM" i join "CADPROD" p on p."CODPROD" = i."CODITEM" )"
                       R"(where i."CODSERV" = :codserv)") +
            restricao + QStringLiteral(R"( order by p."DESCRICAO", i."ID_SERVITEM")"),
        p);
}

// Looks for product and service rows across all orders by product description. The list is closed
// because the rows no longer belong to one selected order. The cleared name, plate and model stay
// cleared for the next search, while the other filters remain, though only the status is used
// here.
void ConsPrestServDados::PesquisarLinhas(const QString& descricao, const QString& fornecedor) {
    Filtros.Nome.clear();
    Filtros.Placa.clear();
    Filtros.Modelo.clear();
    m_lista->Close();
    // A blank description is not refused: it becomes "%%" and brings the rows of every product
    // that has a description.
    QVariantMap p{{QStringLiteral("desc"), contido(descricao)}};
    QString status;
    if (Filtros.Status == StatusConsServ::Finalizado)
        status = QStringLiteral(R"( and s."STATUS" = 'FINALIZADO')");
    else if (Filtros.Status == StatusConsServ::EmAberto)
        status = QStringLiteral(R"( and s."STATUS" = 'EM ABERTO')");
    QString forn;
    if (!fornecedor.trimmed().isEmpty()) {
        forn = QStringLiteral(R"( and upper(f."RAZAOSOC") like :forn)");
        p.insert(QStringLiteral("forn"), contido(fornecedor));
    }
    abrirConsulta(
        *m_itemVenda,
        QStringLiteral(R"(select i.*, p."DESCRICAO", f."RAZAOSOC" as "RAZAOSOC_FORN", )"
                       R"(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0) as "somatotal" )"
                       R"(from "SERVITEMVENDA" i join "SERVICOS" s on s."CODSERV" = i."CODSERV" )"
                       R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                       R"(left join "CADFORN" f on f."CODFORN" = i."CODFORN" )"
                       R"(where upper(p."DESCRICAO") like :desc)") +
            forn + status + QStringLiteral(R"( order by p."DESCRICAO", i."CODSERV")"),
        p);
    // Service rows have no supplier, so their statement has no :forn and the value is taken out
    // before the same map is used again.
    p.remove(QStringLiteral("forn"));
    abrirConsulta(
        *m_itemServ,
        QStringLiteral(R"(select i.*, p."DESCRICAO", )"
                       R"(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0) as "somatotal" )"
                       R"(from "SERVITEM" i join "SERVICOS" s on s."CODSERV" = i."CODSERV" )"
                       R"(join "CADPROD" p on p."CODPROD" = i."CODITEM" )"
                       R"(where upper(p."DESCRICAO") like :desc)") +
            status + QStringLiteral(R"( order by p."DESCRICAO", i."CODSERV")"),
        p);
}

// Reopens the list on one order, starting from fresh filters so that the current ones cannot hide
// it. Only the period and the name choice are carried over, which keeps the sort in line with the
// screen; the dates are not. Filtros itself is unchanged, and the product and service rows are not
// reloaded here.
void ConsPrestServDados::SomenteOrdem(int codServ) {
    if (codServ <= 0)
        return;
    FiltrosConsServ so;
    so.CodServ = codServ;
    so.Periodo = Filtros.Periodo;
    so.RazaoSocial = Filtros.RazaoSocial;
    const ComandoConsServ c = m_layout == 1 ? SqlListaConsServ(so) : SqlListaConsServ2(so);
    abrirConsulta(*m_lista, c.SQL, c.Params);
}

// Columns are read by position: the statement must select the integer code first and the text to
// show second.
QList<QPair<int, QString>> EscolhasServicos(TDBConnection& c, const QString& sql, const QVariantMap& params) {
    TDBQuery q(&c);
    abrirConsulta(q, sql, params);
    QList<QPair<int, QString>> r;
    for (; !q.Eof(); q.Next())
        r.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    return r;
}

QList<QPair<int, QString>> ConsPrestServDados::Cidades() {
    // Joining a null with || makes the whole text null, so a city without a state would lose its
    // name too; coalesce keeps it.
    return EscolhasServicos(
        m_conexao, QStringLiteral(R"(select "CODCIDADE", "DESCRICAO" || ' - ' || coalesce("UF", '') )"
                                  R"(from "CADCIDADE" order by "DESCRICAO", "UF")"));
}

QList<QPair<int, QString>> ConsPrestServDados::Produtos() {
    return EscolhasServicos(m_conexao, QStringLiteral(R"(select "CODPROD", "DESCRICAO" from "CADPROD" )"
                                                      R"(order by "DESCRICAO", "CODPROD")"));
}

QList<QPair<int, QString>> ConsPrestServDados::Grupos() {
    return EscolhasServicos(m_conexao, QStringLiteral(R"(select "CODGRUPO", "DESCRICAO" from "CADGRUPO" )"
                                                      R"(order by "DESCRICAO", "CODGRUPO")"));
}

// Codes 3, 8 and 15 give "3,8,15"; an empty list gives an empty text.
QString ConsPrestServDados::Codigos(const QList<int>& codigos) {
    QStringList t;
    for (int c : codigos)
        t << QString::number(c);
    return t.join(QLatin1Char(','));
}

// Turns an empty holder into a message the user can read, instead of a null dereference in the
// printing methods.
IImpressosServicos& ImpressosInstalados() {
    if (!ImpressosServicos())
        throw ERUVeException(QStringLiteral("As impressões de ordens de serviço não estão instaladas nesta "
                                            "versão. Atualize o programa para imprimir."));
    return *ImpressosServicos();
}

// With nothing selected it returns before looking for the output, so no error is raised. Otherwise
// the output is fetched before any query runs.
void ConsPrestServDados::Imprimir(const QList<int>& codigos, bool promissoria, const QDate& vencimento) {
    if (codigos.isEmpty())
        return;
    IImpressosServicos& saida = ImpressosInstalados();
    // Adding braces gives a PostgreSQL array text such as "{3,8,15}". It is bound as one value and
    // cast to integer[], so the statement stays the same for any number of orders.
    const QString ids = QStringLiteral("{%1}").arg(Codigos(codigos));
    // Grouping is by the customer's printed columns, so orders sharing them become one note:
    // 100.00 with a surcharge of 10.00 and a discount of 5.00, plus another order of 50.00, gives
    // 155.00.
    if (promissoria) {
        // Per customer: the sum over the selected orders of products, services and surcharge less the
        // discount, empty values 0, rounded to cents.
        abrirConsulta(
            *m_impressao,
            QStringLiteral(
                R"(select c."RAZAOSOC", c."CPF", c."RUA", c."NUMERO", c."BAIRRO", c."CEP", )"
                R"(cid."DESCRICAO", cid."UF", round(sum(coalesce(s."TOTALSERV", 0) + )"
                R"(coalesce(s."TOTALVENDA", 0) + coalesce(s."ACRESCIMO", 0) - )"
                R"(coalesce(s."DESCVALOR", 0))::numeric, 2) as "total" )"
                R"(from "SERVICOS" s join "CADCLI" c on c."CODCLI" = s."CODCLI" )"
                R"(left join "CADCIDADE" cid on cid."CODCIDADE" = c."CODCIDADE" )"
                R"(where s."CODSERV" = any(CAST(:ids AS integer[])) group by c."RAZAOSOC", c."CPF", c."RUA", )"
                R"(c."NUMERO", c."BAIRRO", c."CEP", cid."DESCRICAO", cid."UF" order by c."RAZAOSOC")"),
            {{QStringLiteral("ids"), ids}});
        saida.Promissorias(vencimento, codigos, *m_impressao);
        return;
    }
    // Rows come by order number, not in the sequence of selection, and a code repeated in the
    // selection still gives one row.
    abrirConsulta(*m_impressao,
                  QStringLiteral(R"(select s.*, c."NOME", c."RAZAOSOC", c."CPF" from "SERVICOS" s )"
                                 R"(join "CADCLI" c on c."CODCLI" = s."CODCLI" )"
                                 R"(where s."CODSERV" = any(CAST(:ids AS integer[])) order by s."CODSERV")"),
                  {{QStringLiteral("ids"), ids}});
    saida.OrdensServico(m_layout, codigos, *m_impressao);
}

// The output is checked first, so a missing one is reported without running a search. A closed
// list, as before the first search or after PesquisarLinhas, is searched with the current filters.
// The output gets the live list query, not a copy.
void ConsPrestServDados::Listagem(bool detalharProdutos, bool detalharServicos) {
    IImpressosServicos& saida = ImpressosInstalados();
    if (!m_lista->Active())
        Pesquisar();
    saida.Listagem({m_layout, detalharProdutos, detalharServicos}, *m_lista);
}

} // namespace talvex::services
