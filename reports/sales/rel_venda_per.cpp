/*
 * Builds the period's sales report, detailed or summarised, grouped by seller, customer, sale or
 * item type. Montar runs the queries first and then lays out the bands, whose handlers fill in
 * lines and running sums when the report prints. The groups drive the report; the sales of all
 * groups come from one query cut into row ranges, and in the detailed layout the items sit in
 * memory by sale code. Grand totals, stand-alone receipts and service orders follow the last
 * group. The order of the queries matters, because they share one TModeloDAOSaida whose settings
 * change between them.
 */
#include "reports/sales/rel_venda_per.h"

#include "data/colunas_cliente.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "platform/report/report_rows.h"
#include "reports/reports_exceptions.h"
#include "sales/saidas_colunas.h"

#include <algorithm>
#include <vector>

namespace talvex::reports {

using namespace talvex::report;
using talvex::sales::EscolhaTripla;

namespace {

QString textoDoCampo(const TDataSet& q, const char* nome) {
    return q.FieldByName(QString::fromLatin1(nome)).AsString();
}

// Pads with zeros to six digits: 42 gives 000042. A longer code is printed whole, since the width
// is a minimum.
QString codigoSeisDigitos(int codigo) {
    return QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
}

// The column a group row is keyed by, and the key's expression in the sales query (null for the sales of
// the group without one: a sale whose seller or customer is not registered, an item without a type).
struct ChaveGrupo {
    // The name under which the groups query returns the key; posicionarGrupo reads it from the
    // current group row.
    const char* coluna;
    // The same key qualified by its table alias, as abrirVendas writes it into the sales
    // statement. Seller and customer codes are taken from the joined tables and not from the sale,
    // which is why an unregistered one gives null.
    const char* expressao;
};

// The item type leaves the switch by break and is answered after it, so the function also returns
// a key for a value outside the enumeration. There is no default label, so a compiler can warn
// when a new grouping is not handled here.
ChaveGrupo chaveDo(TTipoAgrupamento agrupamento) {
    switch (agrupamento) {
    case TTipoAgrupamento::taVendedor:
        return {"CODVEND", R"(vd."CODVEND")"};
    case TTipoAgrupamento::taCliente:
        return {"CODCLI", R"(c."CODCLI")"};
    case TTipoAgrupamento::taSaida:
        return {"CODVENDA", R"(v."CODVENDA")"};
    case TTipoAgrupamento::taTipoSaida:
        break;
    }
    return {"TIPO_VENDA", R"(i."TIPO_VENDA")"};
}

} // namespace

QString TextoAgrupamento(TTipoAgrupamento agrupamento) {
    switch (agrupamento) {
    case TTipoAgrupamento::taVendedor:
        return QStringLiteral("Vendedor");
    case TTipoAgrupamento::taCliente:
        return QStringLiteral("Cliente");
    case TTipoAgrupamento::taSaida:
        return QStringLiteral("Saídas");
    case TTipoAgrupamento::taTipoSaida:
        break;
    }
    return QStringLiteral("Tipo Saída");
}

// The "all" choice is worded here; the other types take the sales module's text, the same one
// abrirItens binds as the value to compare TIPO_VENDA with.
QString TextoTipoVenda(TTipoVenda tipo) {
    return tipo == TTipoVenda::tvTodos ? QStringLiteral("Todos") : talvex::sales::TextoTipoVenda(tipo);
}

TfrmRelVendaPer::TfrmRelVendaPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Defaulted where TModeloDAOSaida is a complete type, which deleting the object made by
// std::make_unique requires.
TfrmRelVendaPer::~TfrmRelVendaPer() = default;

namespace {

// The server's just-in-time compilation off for one statement, back as it was after it.
class SemCompilacaoDaConsulta {
public:
    // The present value is read before it is overwritten, as the destructor needs it. The third
    // argument of set_config, false, makes the change last for the session and not just the
    // transaction, so it has to be put back explicitly.
    explicit SemCompilacaoDaConsulta(TDBConnection& conexao)
        : m_conexao(conexao),
          m_antes(conexao.ExecSQLScalar(QStringLiteral("select current_setting('jit')")).toString()) {
        conexao.ExecSQLScalar(QStringLiteral("select set_config('jit', 'off', false)"));
    }
    // Runs also while an exception from the guarded statement is unwinding. Nothing may escape
    // here: a destructor is noexcept by default and a second exception would end the program.
    ~SemCompilacaoDaConsulta() {
        try {
            m_conexao.ExecSQLScalar(QStringLiteral("select set_config('jit', :antes, false)"),
                                    {{QStringLiteral("antes"), m_antes}});
        } catch (...) {
            // The setting only changes the statement's speed; a failing connection reports itself next.
        }
    }
    // A copy would write the setting back a second time, possibly over a value set in between.
    SemCompilacaoDaConsulta(const SemCompilacaoDaConsulta&) = delete;
    SemCompilacaoDaConsulta& operator=(const SemCompilacaoDaConsulta&) = delete;

private:
    TDBConnection& m_conexao;
    QString m_antes;
};

// The columns the layouts print of a sale row, by the names the grouped-by-sale query gives them.
const char* const kCamposDaVenda[] = {"CODVENDA",      "DATA",     "DATANF",    "NF",       "N_CFE",
                                      "CODFORMAPAGTO", "SUBTOTAL", "DESCVALOR", "TOTAL",    "NOME",
                                      "CPF",           "RUA",      "NUMERO",    "BAIRRO",   "EMAIL",
                                      "TEL",           "TEL2",     "TEL3",      "DESCRICAO"};

// The grouped-by-sale query reads every column of the sale, its customer, seller and city (some 300 a
// row); a year's report prints 19 of them. Each printed name is taken from where that query's row takes
// it, the first of the sale, the customer's readable columns, the seller and the city that holds a column
// of that name, so the fields and their values stay those of the whole row. The query is left whole when
// its column list is not the one expected.
QString colunasImpressas(TDBConnection& conexao, const QString& sql) {
    // The list searched for has to equal, character for character, the one in the sales query, so
    // the customer's columns are obtained from the same kind of call and put into the same
    // pattern. When the text differs, the statement goes back unchanged: it reads more columns but
    // gives the same rows.
    const QString clientes = talvex::data::ColunasCliente(conexao, QStringLiteral("c"));
    const QString todas =
        QStringLiteral(R"(, v.*, %1, vd.*, vd."NOME" as "NomeVendedor", cc.*)").arg(clientes);
    const qsizetype onde = sql.indexOf(todas);
    if (onde < 0)
        return sql;
    struct Origem {
        QString apelido;
        QStringList colunas;
    };
    // The order is the precedence: for a name held by several tables the first in this list
    // supplies the value. The positions 0 to 3 are used as indexes below, so reordering the list
    // means changing those too.
    std::vector<Origem> origens{{QStringLiteral("v"), {}},
                                {QStringLiteral("c"), {}},
                                {QStringLiteral("vd"), {}},
                                {QStringLiteral("cc"), {}}};
    // The customer's list names its columns as quote_ident writes them after "c.".
    for (QString c : clientes.split(QStringLiteral(", "))) {
        // Turns the written form back into the plain column name: c."NOME" loses its first two
        // characters and then its quotes, and gives NOME. A doubled quote inside the name becomes
        // a single one; a name without quotes stays as it is.
        c = c.mid(2);
        if (c.startsWith(u'"') && c.endsWith(u'"'))
            c = c.mid(1).chopped(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        origens[1].colunas << c;
    }
    // Reads the column names of the sale, seller and city tables in one go from the catalogue.
    // attnum > 0 leaves out the system columns and attisdropped those removed from the table,
    // which PostgreSQL keeps as entries. to_regclass gives null for a table that does not exist,
    // where a cast to regclass would raise an error.
    TDBQuery catalogo(&conexao);
    catalogo.SQL.SetText(QStringLiteral(
        R"(select a.attrelid = to_regclass('public."CADVEND"') as vendedor, )"
        R"(a.attrelid = to_regclass('public."CADCIDADE"') as cidade, a.attname from pg_catalog.pg_attribute a )"
        R"(where a.attrelid in (to_regclass('public."VENDAS"'), to_regclass('public."CADVEND"'), )"
        R"(to_regclass('public."CADCIDADE"')) and a.attnum > 0 and not a.attisdropped order by a.attnum)"));
    catalogo.Open();
    for (catalogo.First(); !catalogo.Eof(); catalogo.Next()) {
        // Maps the row to its place in origens: 3 for the city, 2 for the seller, 0 for what
        // remains, the sale. Place 1, the customer, was filled above.
        const int i = catalogo.Fields(1).AsBoolean() ? 3 : catalogo.Fields(0).AsBoolean() ? 2 : 0;
        origens[size_t(i)].colunas << catalogo.Fields(2).AsString();
    }
    QStringList lista;
    for (const char* nome : kCamposDaVenda) {
        const QString campo = QString::fromLatin1(nome);
        for (const Origem& o : origens) {
            // Found without regard to case, but written below in the table's own spelling, because
            // a quoted identifier is case-sensitive in PostgreSQL.
            const auto coluna = std::find_if(o.colunas.cbegin(), o.colunas.cend(), [&](const QString& c) {
                return c.compare(campo, Qt::CaseInsensitive) == 0;
            });
            if (coluna != o.colunas.cend()) {
                lista << QStringLiteral(R"(%1."%2")")
                             .arg(o.apelido, QString(*coluna).replace(u'"', QStringLiteral("\"\"")));
                // Stops at the first table that has the name, so the narrowed list holds it once
                // and takes it from the table of highest precedence. A name that no table has is
                // left out of the list.
                break;
            }
        }
    }
    QString estreita = sql;
    // Replaces just the stretch of the column list, leaving what stands before and after it as it
    // was. The seller's name is written out again, since it is an alias and not a column that the
    // search above could find.
    estreita.replace(
        onde, todas.size(),
        QStringLiteral(R"(, %1, vd."NOME" as "NomeVendedor")").arg(lista.join(QStringLiteral(", "))));
    return estreita;
}

// Binds the values that belong to the statement saidas last built. Call it after GetSQLAgrupar and
// before changing any selection, or names and values may no longer match the text.
void vincularAgrupar(TDBQuery& q, const TModeloDAOSaida& saidas) {
    const QVariantMap p = saidas.ParametrosSQLAgrupar();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
}

} // namespace

// Besides opening vendas, this fills the ranges that posicionarGrupo looks up. It sets the shared
// TModeloDAOSaida to item rows grouped by sale, so it has to come after the group and total
// queries, which need the grouping the user chose.
void TfrmRelVendaPer::abrirVendas(TDBQuery& vendas) {
    // The sales of every group in one statement: the sales query of a group (the run's selections, grouped
    // by sale) without the group's key, the key read beside each sale and leading its grouping and order,
    // so that a group's sales are one run of rows in the order a query of its own would give them.
    TModeloDAOSaida& s = *m_saidas;
    s.TipoConsulta = TTipoConsulta::tcItens;
    s.TipoAgrupamento = TTipoAgrupamento::taSaida;
    // ListaCodigos gives a PostgreSQL array literal, while this selection takes the bare list, so
    // the braces are cut off: {3,7} becomes 3,7, and an empty list becomes an empty string.
    s.CodVendedor = ListaCodigos(m_filtro.Vendedores).mid(1).chopped(1);
    s.CodCli = m_filtro.CodCli > 0 ? QString::number(m_filtro.CodCli) : QString();
    // No single sale or item type may narrow the query, as it has to cover the sales of every
    // group.
    s.CodVenda.clear();
    s.TipoSaida.clear();
    const QString chave = QString::fromLatin1(chaveDo(m_filtro.Agrupamento).expressao);
    QString sql = s.GetSQLAgrupar();
    // The last occurrence is taken because a subquery earlier in the text may have a grouping or
    // order of its own.
    const qsizetype grupo = sql.lastIndexOf(QStringLiteral(" group by "));
    const qsizetype ordem = sql.lastIndexOf(QStringLiteral(" order by "));
    // The insertions below count on this shape. Text that does not begin with "select ", lacks one
    // of the clauses or has them in the other order stops the report instead of producing a broken
    // statement.
    if (!sql.startsWith(QStringLiteral("select ")) || grupo < 0 || ordem < grupo)
        throw ERelatorio(QStringLiteral("A consulta das vendas dos grupos não pôde ser montada."));
    // The insertions go from the end of the text to its start, so each leaves the positions still
    // to be used valid. 10 is the length of " group by " and of " order by ", 7 that of "select ".
    // With sellers as groups the statement ends up beginning with select vd."CODVEND" as
    // "CHAVE_DO_GRUPO".
    sql.insert(ordem + 10, chave + QStringLiteral(", "));
    sql.insert(grupo + 10, chave + QStringLiteral(", "));
    sql.insert(7, chave + QStringLiteral(R"( as "CHAVE_DO_GRUPO", )"));
    vendas.Close();
    // The key is already in the text at this point; the narrowing then searches for its column
    // list wherever the insertions have moved it.
    vendas.SQL.SetText(colunasImpressas(Conexao(), sql));
    vincularAgrupar(vendas, s);
    {
        // A year of wide sale rows grouped makes the planner's estimate high enough for the server to
        // compile the statement to machine code first, which costs it several times the statement itself.
        SemCompilacaoDaConsulta semCompilacao(Conexao());
        // The block ends right after this call, so the setting is back before anything else runs,
        // also when Open throws.
        vendas.Open();
    }

    // Cleared first, or ranges of an earlier run would point into the new rows.
    m_vendasDosGrupos.clear();
    m_vendasSemChave = {};
    const TField& campo = vendas.FieldByName(QStringLiteral("CHAVE_DO_GRUPO"));
    // Row numbers start at 1, and they are what posicionarGrupo later passes to SetRange.
    int linha = 1;
    for (vendas.First(); !vendas.Eof(); vendas.Next(), ++linha) {
        // The map creates an empty range the first time a key appears. Null keys are counted
        // apart, because as text a null could not be told from an empty key.
        Faixa& f = campo.IsNull() ? m_vendasSemChave : m_vendasDosGrupos[campo.AsString()];
        // The first row fixes the start and every row raises the count. Keys 3, 3, 7, null give
        // the ranges 1 with 2 rows, 3 with 1 and 4 with 1. This holds because the key leads the
        // order; were a group's rows scattered, its range would take in rows of others.
        if (f.quantas == 0)
            f.primeira = linha;
        ++f.quantas;
    }
    vendas.First();
}

// Points the sales list at the rows of the current group and remembers the group's key, which the
// item filter of the detailed layout compares with each item's type. The key is read as text on
// both sides, here and in abrirVendas, so that the lookup matches.
void TfrmRelVendaPer::posicionarGrupo(TDBQuery& grupos) {
    const TField& chave = grupos.FieldByName(QString::fromLatin1(chaveDo(m_filtro.Agrupamento).coluna));
    m_tipoDoGrupoNulo = chave.IsNull();
    m_tipoDoGrupo = m_tipoDoGrupoNulo ? QString() : chave.AsString();
    const Faixa f = m_tipoDoGrupoNulo ? m_vendasSemChave : m_vendasDosGrupos.value(m_tipoDoGrupo);
    // A group without sales gets the range of no rows starting at 1; value() returns an empty
    // Faixa for a key that the map does not hold.
    m_fonteVendas->SetRange(f.quantas > 0 ? f.primeira : 1, f.quantas);
}

// The statements of one run, opened before the layout reads them.
struct TfrmRelVendaPer::Consultas {
    // Handlers run after Montar has returned and this struct is gone, so they capture the queries
    // it points to, or copies of its flags, and not the struct. This query has one row per group
    // and is the report's main data source.
    TDBQuery* grupos = nullptr;
    // One row with the totals over all groups; the grand totals, the receipts and the service
    // orders read it.
    TDBQuery* somaTotal = nullptr;
    // The sales of all groups in one result; the list shows a range of it at a time.
    TDBQuery* vendas = nullptr;
    TDBQuery* avulsos = nullptr;
    TDBQuery* somaAvulsos = nullptr;
    TDBQuery* servicos = nullptr;
    TDBQuery* somaServ = nullptr;
    // Stand-alone receipts listed; service orders by the chosen sellers' items.
    bool comAvulsos = false, porItem = false;
};

namespace {

const QFont& negritoVendaPer() {
    static const QFont f = ReportFont(QStringLiteral("Arial"), 9, true);
    return f;
}

// An empty label, 5 high and aligned to the top, whose text a handler sets for each row.
ReportLabel* rotuloVendaPer(ReportBand* b, double x, double y, double w, Qt::Alignment a = Qt::AlignLeft) {
    auto* l = b->AddLabel(x, y, w, 5, QString());
    l->Alignment = a | Qt::AlignTop;
    return l;
}

// A section's heading: bold, centred over the page.
ReportCell cabecalhoVendaPer(double y, const char* texto) {
    return {.Top = y, .Caption = texto, .Alignment = Qt::AlignHCenter | Qt::AlignTop, .Bold = true};
}

// The item lines' columns of the detailed layout.
struct ColunaItemVendaPer {
    double x, w;
    const char* titulo;
};
// montarTitulo recognises columns by position, aligning right from 126 on and hiding the cost at
// 150, whereas montarItens goes by index, 2 and up for the alignment and 3 for the cost. Moving or
// inserting a column means changing both.
const ColunaItemVendaPer kColunasItem[] = {
    {0, 22, "C. Produto"}, {24, 100, "Descrição do Produto"}, {126, 22, "Qtde"}, {150, 26, "Total Custo"}};
// The fifth column has no fixed width: it runs from here to the right edge of the page.
constexpr double kColunaTotalItem = 178;

// The summary layout's columns.
struct ColunaResumoVendaPer {
    double x, w;
    const char* titulo;
    Qt::Alignment a;
};
// montarVendasResumidas addresses these by index: 4 and 5 for the two amounts and their sums, 6
// for the date. The order of the entries is therefore fixed by that method.
const ColunaResumoVendaPer kColunasResumo[] = {
    {0, 64, "Cliente", Qt::AlignLeft},    {66, 20, "N° CFE", Qt::AlignLeft},
    {88, 20, "N° NF", Qt::AlignLeft},     {110, 18, "Saída", Qt::AlignLeft},
    {130, 24, "A vista", Qt::AlignRight}, {156, 24, "A prazo", Qt::AlignRight},
    {182, 0, "Emissão", Qt::AlignRight}};

} // namespace

// Translates the filter into the selections shared by the sales queries. It returns the cleaned
// CFOP codes, because abrirItens has to apply them to its own statement as well.
QStringList TfrmRelVendaPer::prepararSaidas(const FiltroVendaPer& filtro) {
    // A new object per run, so nothing selected for an earlier report remains.
    m_saidas = std::make_unique<TModeloDAOSaida>(talvex::sales::ConsultasSaida{&Conexao()});
    TModeloDAOSaida& s = *m_saidas;
    // The whole last day, to the microsecond the server keeps.
    s.DataInicial = Periodo.Inicio.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // QDate::toString copies the digits of the time as they stand, since only letters for day,
    // month and year are replaced.
    s.DataFinal = Periodo.Fim.toString(QStringLiteral("yyyy-MM-dd 23:59:59.999999"));
    s.TipoVenda = filtro.TipoVenda;
    s.Classificacao = filtro.Classificacao;
    s.CodVendedor = ListaCodigos(filtro.Vendedores).mid(1).chopped(1);
    // A code of 0 means none was chosen and leaves the selection empty; the department below
    // follows the same rule.
    s.CodCli = filtro.CodCli > 0 ? QString::number(filtro.CodCli) : QString();
    s.CodDepto = filtro.CodDepto > 0 ? QString::number(filtro.CodDepto) : QString();
    QStringList cfops;
    // Keeps the digits alone, so 5.102 and 5102 become the same code. An entry without a digit is
    // dropped; it would otherwise join the list as an empty code.
    for (const QString& c : filtro.Cfops) {
        QString digitos;
        for (const QChar ch : c)
            if (ch.isDigit())
                digitos += ch;
        if (!digitos.isEmpty())
            cfops << digitos;
    }
    s.CFOP = cfops.join(u',');
    s.FinanceiroEfetivado = filtro.FinanceiroEfetivado;
    s.SomenteDFeAutorizado = filtro.DFeAutorizado;
    s.SomenteDFeCancelado = filtro.DFeCancelado;
    s.DFeEmitido = filtro.DFeEmitido;
    s.Ordenacao = filtro.Ordenacao;
    s.TipoAgrupamento = filtro.Agrupamento;
    return cfops;
}

void TfrmRelVendaPer::abrirItens(TDBQuery& vendas, const QStringList& cfops) {
    // The items of the listed sales, read at once, under the same item conditions as the sums (type, CFOP;
    // the group's type as each group lists them), so that the costs listed are those of the amounts they
    // are taken from.
    QString sqlItens = QStringLiteral(
        R"(select i."CODVENDA", i."CODPROD", i."TIPO_VENDA", p."DESCRICAO", i."ITEMVEN_QTDE" as "totalQtde", )"
        R"(round(coalesce(i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE", 0) + coalesce(i."V_ACRESCIMO", 0), 2) )"
        R"(as "valorTotal", coalesce(i."TOTAL_CUSTO", 0) as "totalCusto" from "ITEMVENDA" i )"
        R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" = any(:vendas::int[]))");
    // The condition and its parameter depend on the same test here and below, so the statement
    // carries no placeholder left unbound and no value is set for a missing one.
    if (m_filtro.TipoVenda != TTipoVenda::tvTodos)
        sqlItens += QStringLiteral(R"( and i."TIPO_VENDA" = :tipoVenda)");
    // The dots are removed from the stored code, as prepararSaidas removed them from the filter's.
    if (!cfops.isEmpty())
        sqlItens += QStringLiteral(R"( and replace(i."NUMCFOP", '.', '') = any(:cfops::text[]))");
    // Within a sale the items keep the order of their ID_ITEMVENDA, which is the order they are
    // printed in.
    TDBQuery& itens = NovaConsulta(sqlItens + QStringLiteral(R"( order by i."CODVENDA", i."ID_ITEMVENDA")"));
    if (m_filtro.TipoVenda != TTipoVenda::tvTodos)
        itens.ParamByName(QStringLiteral("tipoVenda"))
            .SetAsString(talvex::sales::TextoTipoVenda(m_filtro.TipoVenda));
    if (!cfops.isEmpty())
        itens.ParamByName(QStringLiteral("cfops")).SetAsString(talvex::sales::listaDeTextos(cfops));
    QList<int> codigos;
    // Only neighbouring rows are compared: 10, 10, 12 asks for 10 and 12. The isEmpty test takes
    // the first row whatever its code is. A sale that turns up again in another group is listed
    // twice, which = any() answers with its items once.
    int anterior = 0;
    const TField& codVenda = vendas.FieldByName(QStringLiteral("CODVENDA"));
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        // A sale of several item types shows once per type; its code is asked for once.
        const int c = codVenda.AsInteger();
        if (codigos.isEmpty() || c != anterior)
            codigos << c;
        anterior = c;
    }
    vendas.First();
    // Emptied before the early return, so that a period without sales does not keep the items of
    // the run before.
    m_itens.clear();
    if (codigos.isEmpty())
        return;
    itens.ParamByName(QStringLiteral("vendas")).SetAsString(ListaCodigos(codigos));
    itens.Open();
    // The fields are looked up once; each reference gives the value of the row the query stands
    // on.
    const TField& venda = itens.FieldByName(QStringLiteral("CODVENDA"));
    const TField& produto = itens.FieldByName(QStringLiteral("CODPROD"));
    const TField& tipo = itens.FieldByName(QStringLiteral("TIPO_VENDA"));
    const TField& descricao = itens.FieldByName(QStringLiteral("DESCRICAO"));
    // The values follow the member order of ItemDaVenda, in which the cost comes before the sale
    // value, although the statement returns them the other way round. The last one records a null
    // type, which as text would look like an empty one.
    for (itens.First(); !itens.Eof(); itens.Next())
        m_itens[venda.AsInteger()].append(
            {produto.AsString(), descricao.AsString(), tipo.AsString(), ValorDoCampo(itens, "totalQtde"),
             ValorDoCampo(itens, "totalCusto"), ValorDoCampo(itens, "valorTotal"), tipo.IsNull()});
    // The items are in memory from here on, so the result set is no longer needed.
    itens.Close();
}

// Opens the receipts and their sum from one shared condition, so that the total is that of the
// lines listed.
void TfrmRelVendaPer::abrirAvulsos(Consultas& c) {
    // Stand-alone receipts: only without a seller chosen (they have none) and unless hidden.
    const FiltroVendaPer& filtro = m_filtro;
    c.comAvulsos = !filtro.OcultarAvulsos && filtro.Vendedores.isEmpty();
    // :carregar switches the receipts off inside the statement. Both queries are then still open,
    // with no rows and a sum of 0, and the layout can read them without a special case.
    QString condAvulsos = QStringLiteral(
        R"(from "VCTOVENDA" a left join "CADCLI" c on c."CODCLI" = a."CODCLI" where a."CODREC_AVULSO" is not null )"
        R"(and a."DATA" >= :ini and a."DATA" < :fim and :carregar)");
    if (filtro.CodCli > 0)
        condAvulsos += QStringLiteral(R"( and a."CODCLI" = :cli)");
    if (filtro.CodDepto > 0)
        condAvulsos += QStringLiteral(R"( and a."CODDEPTO" = :depto)");
    // Binds either query. The customer and department parameters exist only when their conditions
    // were appended above, so the same tests are repeated here.
    const auto vincular = [&](TDBQuery& q) {
        Periodo.Vincular(q);
        q.ParamByName(QStringLiteral("carregar")).SetAsBoolean(c.comAvulsos);
        if (filtro.CodCli > 0)
            q.ParamByName(QStringLiteral("cli")).SetAsInteger(filtro.CodCli);
        if (filtro.CodDepto > 0)
            q.ParamByName(QStringLiteral("depto")).SetAsInteger(filtro.CodDepto);
    };
    c.avulsos = &NovaConsulta(
        QStringLiteral(R"(select a."CODREC_AVULSO", a."DATA", a."NF", a."DESCRICAO", a."VALOR", )"
                       R"(c."RAZAOSOC", c."CPF", c."RUA", c."BAIRRO", c."CIDADE" %1 )"
                       R"(order by a."DATA", a."CODREC_AVULSO", a."PARCELA")")
            .arg(condAvulsos));
    vincular(*c.avulsos);
    c.avulsos->Open();
    // coalesce turns the null that sum gives over no rows into 0.
    c.somaAvulsos = &NovaConsulta(
        QStringLiteral(R"(select coalesce(sum(a."VALOR"), 0) as total_avulso %1)").arg(condAvulsos));
    vincular(*c.somaAvulsos);
    c.somaAvulsos->Open();
}

// Opens the orders and their totals in one of two shapes, chosen by porItem, which is kept in c
// because montarTotaisServicos has to read the matching columns.
void TfrmRelVendaPer::abrirServicos(Consultas& c) {
    // Service orders closed in the period: by their own seller, or (sellers chosen and the item link asked
    // for) by the items those sellers performed.
    const FiltroVendaPer& filtro = m_filtro;
    const bool vendedores = !filtro.Vendedores.isEmpty();
    // Without a chosen seller the link to the items has nothing to select by, so the orders are
    // then read whole.
    c.porItem = vendedores && filtro.VinculoItemServico;
    // By items, the inner join keeps the orders in which a chosen seller has an item, and of those
    // orders just that seller's items.
    QString condServ =
        QStringLiteral(R"(from "SERVICOS" s left join "CADCLI" c on c."CODCLI" = s."CODCLI" )"
                       R"(left join "CADVEND" vd on vd."CODVEND" = s."CODVEND" %1 )"
                       R"(where s."DATAFECHA" >= :ini and s."DATAFECHA" < :fim and :carregar)")
            .arg(c.porItem ? QStringLiteral(R"(join "SERVITEM" si on si."CODSERV" = s."CODSERV" )"
                                            R"(and si."CODVEND" = any(:vendedores::int[]))")
                           : QString());
    if (vendedores && !c.porItem)
        condServ += QStringLiteral(R"( and s."CODVEND" = any(:vendedores::int[]))");
    if (filtro.CodCli > 0)
        condServ += QStringLiteral(R"( and s."CODCLI" = :cli)");
    // With authorised documents asked for, an order counts when its NF holds something other than
    // blanks.
    if (filtro.DFeAutorizado)
        condServ += QStringLiteral(R"( and coalesce(trim(s."NF"), '') <> '')");
    // When sellers are chosen, :vendedores stands in the statement in both shapes, in the join or
    // in the appended condition, so one test is enough to bind it.
    const auto vincular = [&](TDBQuery& q) {
        Periodo.Vincular(q);
        q.ParamByName(QStringLiteral("carregar")).SetAsBoolean(!filtro.OcultarServicos);
        if (vendedores)
            q.ParamByName(QStringLiteral("vendedores")).SetAsString(ListaCodigos(filtro.Vendedores));
        if (filtro.CodCli > 0)
            q.ParamByName(QStringLiteral("cli")).SetAsInteger(filtro.CodCli);
    };
    // The value of the joined items, summed per order in the list and over all orders in the
    // total. With 2 x 50.00 by a chosen seller and 1 x 80.00 by another, the order shows 100.00.
    const QString valorItem = QStringLiteral(R"(coalesce(sum(si."ITEMVEN_PRECO" * si."ITEMVEN_QTDE"), 0))");
    c.servicos = &NovaConsulta(
        c.porItem
            ? QStringLiteral(R"(select s."CODSERV", 0 as "TOTALVENDA", %1 as "TOTALSERV", s."DATAFECHA", )"
                             R"(c."NOME", vd."NOME" as "NomeVendedor" %2 group by s."CODSERV", )"
                             R"(s."DATAFECHA", c."NOME", vd."NOME" order by s."DATAFECHA", s."CODSERV")")
                  .arg(valorItem, condServ)
            : QStringLiteral(R"(select s."CODSERV", coalesce(s."TOTALVENDA", 0) as "TOTALVENDA", )"
                             R"(coalesce(s."TOTALSERV", 0) as "TOTALSERV", s."DATAFECHA", c."NOME", )"
                             R"(vd."NOME" as "NomeVendedor" %1 order by s."DATAFECHA", s."CODSERV")")
                  .arg(condServ));
    vincular(*c.servicos);
    c.servicos->Open();
    // The join repeats an order for each matching item, hence count(distinct): an order with three
    // items counts as one. The other shape has one row per order and a plain count serves. Both
    // return it as ordens, by which the totals band decides whether to print.
    c.somaServ = &NovaConsulta(
        c.porItem
            ? QStringLiteral(R"(select count(distinct s."CODSERV") as ordens, %1 as "itemServTotal" %2)")
                  .arg(valorItem, condServ)
            : QStringLiteral(
                  R"(select count(*) as ordens, coalesce(sum(s."TOTALVENDA"), 0) as "TOTALVENDA", )"
                  R"(coalesce(sum(s."TOTALSERV"), 0) as "TOTALSERV", )"
                  R"(coalesce(sum(s."DESCVALOR"), 0) as total_desc, )"
                  R"(coalesce(sum(s."ACRESCIMO"), 0) as total_acres, )"
                  R"(coalesce(sum(s."TOTAL_CM"), 0) as total_custo %1)")
                  .arg(condServ));
    vincular(*c.somaServ);
    c.somaServ->Open();
}

// Reads all data before the layout begins, since the bands look up fields of open queries. An
// invalid period stops in the first line, before anything kept from an earlier run is replaced.
Report& TfrmRelVendaPer::Montar(const FiltroVendaPer& filtro) {
    Periodo = LerPeriodo(filtro.DataInicial, filtro.DataFinal);
    m_filtro = filtro;
    const QStringList cfops = prepararSaidas(filtro);
    TModeloDAOSaida& s = *m_saidas;
    Consultas c;
    // The same selections give two statements: item rows with one row per group, then tcSomatoria
    // for the overall sums. Each is built and bound before the setting changes again.
    s.TipoConsulta = TTipoConsulta::tcItens;
    c.grupos = &NovaConsulta(s.GetSQLAgrupar());
    vincularAgrupar(*c.grupos, s);
    c.grupos->Open();
    s.TipoConsulta = TTipoConsulta::tcSomatoria;
    c.somaTotal = &NovaConsulta(s.GetSQLAgrupar());
    vincularAgrupar(*c.somaTotal, s);
    c.somaTotal->Open();
    // Created without text, as abrirVendas composes the statement itself.
    c.vendas = &NovaConsulta(QString());
    // It comes after the two queries above because it changes the grouping in the shared object,
    // and before abrirItens, which takes the sale codes from its rows.
    abrirVendas(*c.vendas);
    if (!filtro.Resumido)
        abrirItens(*c.vendas, cfops);
    abrirAvulsos(c);
    abrirServicos(c);

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Vendas por Período"));
    m_relatorio = &r;
    r.Page.Paper = PaperSize::A4;
    r.DataSource = &NovaFonte(*c.grupos);
    // Zeroes every sum at the start of a run. The handlers add while printing, so without this a
    // second pass, such as a print after a preview, would show doubled totals.
    r.OnBeforePrint = [this](Report&) {
        SomaCusto = SomaCustoVendedor = SomaCustoGeral = SomaVista = SomaPrazo = SomaEntrega = Currency();
        SomaQtde = Currency();
        SomaClientes = 0;
    };
    montarTitulo(r);

    ReportSubDetail* lista = r.AddSubDetail();
    m_fonteVendas = &NovaFonte(*c.vendas, {QStringLiteral("SUBTOTAL"), QStringLiteral("DESCVALOR"),
                                           QStringLiteral("TOTAL"), QStringLiteral("valorTotal")});
    lista->DataSource = m_fonteVendas;
    // Runs for each group before its sales are fetched, which is when the range has to be set. The
    // counters zeroed here belong to the group; the cost sum of the group is zeroed by its totals
    // band instead.
    lista->OnBeforePrint = [this, grupos = c.grupos](ReportSubDetail&, bool&) {
        posicionarGrupo(*grupos);
        SomaClientes = 0;
        SomaVista = SomaPrazo = Currency();
    };
    if (!filtro.Resumido)
        montarVendasDetalhadas(*lista, *c.vendas);
    else
        montarVendasResumidas(*lista, c);
    // Grouped by sale, a group is a single sale, and its totals would just repeat it.
    if (filtro.Agrupamento != TTipoAgrupamento::taSaida)
        montarTotaisDoGrupo(r, c);
    montarTotaisGerais(r, c);
    montarAvulsos(r, c);
    montarServicos(r, c);

    const double largura = r.Page.PrintableWidth();
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

void TfrmRelVendaPer::montarTitulo(Report& r) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* titulo = r.AddBand(BandType::btTitle, 33);
    auto* t = titulo->AddLabel(0, 0, largura, 7, QStringLiteral("Relatório de Vendas/Saídas"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    titulo->AddLabel(0, 9, largura, 5,
                     QStringLiteral("Tipo Saída: %1  Agrupamento: %2")
                         .arg(TextoTipoVenda(m_filtro.TipoVenda), TextoAgrupamento(m_filtro.Agrupamento)));
    titulo->AddLabel(0, 15, 60, 5, QStringLiteral("Data Inicial: ") + Periodo.TextoInicio());
    titulo->AddLabel(62, 15, 60, 5, QStringLiteral("Data Final: ") + Periodo.TextoFim());
    CampoData(titulo, 124, 15);
    CampoHora(titulo, 170, 15, QString());
    const ReportCell saidas[] = {cabecalhoVendaPer(26, "SAÍDAS")};
    AddCells(*titulo, saidas, largura, negritoVendaPer());
    // The summary layout brings its own column headings inside the sales list, so those of the
    // item lines are left out.
    if (m_filtro.Resumido)
        return;
    ReportBand* cabItens = r.AddBand(BandType::btColumnHeader, 6);
    // The heading of the cost column is hidden together with its values when the filter hides
    // costs.
    for (const ColunaItemVendaPer& c : kColunasItem) {
        const ReportCell celula[] = {
            {.Left = c.x,
             .Width = c.w,
             .Caption = c.titulo,
             .Alignment = (c.x >= 126 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
             .Bold = true,
             .Visible = !(c.x == 150 && m_filtro.OcultarCustos)}};
        AddCells(*cabItens, celula, largura, negritoVendaPer());
    }
    const ReportCell total[] = {{.Left = kColunaTotalItem,
                                 .Caption = "Total Item",
                                 .Alignment = Qt::AlignRight | Qt::AlignTop,
                                 .Bold = true}};
    AddCells(*cabItens, total, largura, negritoVendaPer());
}

// Prints a block per sale and, nested under it, its items. Cells with a Field are filled from the
// sales row; those without one get their text from the handler because they combine or format
// values.
void TfrmRelVendaPer::montarVendasDetalhadas(ReportSubDetail& lista, TDBQuery& vendas) {
    const double largura = m_relatorio->Page.PrintableWidth();
    ReportBand* venda = lista.AddBand(BandType::btDetail, 27);
    // Keeps the sale's block on one page.
    venda->KeepTogether = true;
    // A long name ends within its column, before the CPF/CNPJ.
    const ReportCell celulas[] = {
        {.Left = 0,
         .Top = 2,
         .Width = 100,
         .Field = "NOME",
         .Caption = "Cliente: ",
         .Bold = true,
         .Elide = true},
        {.Left = 102, .Top = 2, .Width = 60, .Field = "CPF", .Caption = "CPF/CNPJ: "},
        {.Left = 164, .Top = 2},
        {.Left = 0, .Top = 7, .Width = 100, .Elide = true},
        {.Left = 102, .Top = 7, .Width = 60, .Field = "BAIRRO", .Caption = "Bairro: "},
        {.Left = 164, .Top = 7, .Field = "DATA", .Caption = "Data Saída: ", .Mask = "dd/mm/yyyy"},
        {.Left = 0, .Top = 12, .Width = 100, .Field = "DESCRICAO", .Caption = "Cidade: "},
        {.Left = 102, .Top = 12, .Width = 60, .Field = "NomeVendedor", .Caption = "Vendedor: "},
        {.Left = 164, .Top = 12, .Field = "DATANF", .Caption = "Emissão NF: ", .Mask = "dd/mm/yyyy"},
        {.Left = 0, .Top = 17, .Width = 162, .Field = "EMAIL", .Caption = "E-mail: "},
        {.Left = 164, .Top = 17, .Field = "NF", .Caption = "N° NF: "},
        {.Left = 0, .Top = 22}};
    const std::vector<ReportLabel*> e = AddCells(*venda, celulas, largura, negritoVendaPer());
    // The indexes are positions in celulas: 2 is the sale code, 3 the address, 11 the telephones.
    // A cell inserted before one of them shifts it.
    ReportLabel* codigo = e[2];
    ReportLabel* endereco = e[3];
    ReportLabel* fones = e[11];
    // Looked up once at layout time instead of for every sale. The handler keeps pointers, which
    // requires vendas to stay open until the printing is done.
    const TField* codVenda = &vendas.FieldByName(QStringLiteral("CODVENDA"));
    const TField* rua = &vendas.FieldByName(QStringLiteral("RUA"));
    const TField* numero = &vendas.FieldByName(QStringLiteral("NUMERO"));
    const TField* tel = &vendas.FieldByName(QStringLiteral("TEL"));
    const TField* tel2 = &vendas.FieldByName(QStringLiteral("TEL2"));
    const TField* tel3 = &vendas.FieldByName(QStringLiteral("TEL3"));
    venda->OnBeforePrint = [this, codVenda, rua, numero, tel, tel2, tel3, codigo, endereco,
                            fones](ReportBand&, bool&) {
        codigo->Caption = QStringLiteral("Cód. Saída: ") + codigoSeisDigitos(codVenda->AsInteger());
        endereco->Caption = rua->AsString() + QStringLiteral(", ") + numero->AsString();
        fones->Caption =
            QStringLiteral("Fones: %1 / %2 / %3").arg(tel->AsString(), tel2->AsString(), tel3->AsString());
        // Adds one per sale printed in the group: two sales to the same customer add 2.
        ++SomaClientes;
    };

    ReportSubDetail* produtos = lista.AddSubDetail();
    // Picks the item list of the sale just printed and starts at its first item. The pointer goes
    // into m_itens, which must not be changed while the report prints; a sale without items gets
    // null, which the search below treats as an empty list.
    produtos->OnBeforePrint = [this, codVenda](ReportSubDetail&, bool&) {
        const auto it = m_itens.constFind(codVenda->AsInteger());
        m_itensDaVenda = it == m_itens.cend() ? nullptr : &*it;
        m_proximoItem = 0;
        SomaCusto = Currency();
    };
    // Grouped by item type, a sale lists in each type's group the items of that type.
    produtos->OnNeedData = [this, porTipo = m_filtro.Agrupamento == TTipoAgrupamento::taTipoSaida](int) {
        // Moves on to the next item that belongs to the group and reports whether there was one.
        // The row number passed in is ignored, because skipped items make it differ from the
        // position in the list. In the group of type A, items A, B, A give the first, then the
        // third, then the end. An item without a type matches just the group without one.
        m_itemAtual = nullptr;
        while (m_itensDaVenda && m_proximoItem < m_itensDaVenda->size()) {
            const ItemDaVenda& item = (*m_itensDaVenda)[m_proximoItem++];
            if (!porTipo ||
                (item.TipoNulo ? m_tipoDoGrupoNulo : !m_tipoDoGrupoNulo && item.Tipo == m_tipoDoGrupo)) {
                m_itemAtual = &item;
                break;
            }
        }
        return m_itemAtual != nullptr;
    };
    montarItens(*produtos, vendas);
}

void TfrmRelVendaPer::montarItens(ReportSubDetail& produtos, TDBQuery& vendas) {
    const double largura = m_relatorio->Page.PrintableWidth();
    ReportBand* linha = produtos.AddBand(BandType::btDetail, 5);
    // Four labels come from kColunasItem and the fifth is the item's total, which has no entry
    // there.
    ReportLabel* colunasItem[5];
    for (int i = 0; i < 4; ++i)
        colunasItem[i] = rotuloVendaPer(linha, kColunasItem[i].x, 0, kColunasItem[i].w,
                                        i >= 2 ? Qt::AlignRight : Qt::AlignLeft);
    colunasItem[4] = rotuloVendaPer(linha, kColunaTotalItem, 0, largura - kColunaTotalItem, Qt::AlignRight);
    colunasItem[3]->Visible = !m_filtro.OcultarCustos;
    // m_itemAtual is set here, as a line prints only after OnNeedData has returned true.
    linha->OnBeforePrint = [this, colunasItem](ReportBand&, bool&) {
        const ItemDaVenda& item = *m_itemAtual;
        colunasItem[0]->Caption = item.Produto;
        colunasItem[1]->Caption = item.Descricao;
        colunasItem[2]->Caption =
            FormatCurr(QStringLiteral("#,##0.00"), item.Qtde, TFormatSettings::Brazil());
        colunasItem[3]->Caption = Moeda(item.Custo);
        colunasItem[4]->Caption = Moeda(item.Valor);
        // The cost sum belongs to the sale and is zeroed for the next one; quantity and delivery
        // value run on over the whole report.
        SomaCusto += item.Custo;
        SomaQtde += item.Qtde;
        // The comparison ignores surrounding blanks and case, so " Entrega" counts too.
        if (item.Tipo.trimmed().compare(QStringLiteral("ENTREGA"), Qt::CaseInsensitive) == 0)
            SomaEntrega += item.Valor;
    };
    ReportBand* fecho = produtos.AddBand(BandType::btFooter, 8);
    auto* somaVenda = rotuloVendaPer(fecho, 0, 1, largura, Qt::AlignRight);
    somaVenda->Font = negritoVendaPer();
    // Runs once the sale's items have been added. It prints the sale's cost and passes it on to
    // the group's and the report's sums; this is done whether or not costs are shown. Sub-total,
    // discount and total are read from the sales row and not summed from the lines.
    fecho->OnBeforePrint = [this, &vendas, somaVenda, ocultarCustos = m_filtro.OcultarCustos](ReportBand&,
                                                                                              bool&) {
        const QString custo =
            ocultarCustos ? QString() : QStringLiteral("Custo: ") + Moeda(SomaCusto) + QStringLiteral("    ");
        somaVenda->Caption =
            custo + QStringLiteral("Sub-total: %1    Desconto: %2    TOTAL: %3")
                        .arg(Moeda(ValorDoCampo(vendas, "SUBTOTAL")),
                             Moeda(ValorDoCampo(vendas, "DESCVALOR")), Moeda(ValorDoCampo(vendas, "TOTAL")));
        SomaCustoVendedor += SomaCusto;
        SomaCustoGeral += SomaCusto;
    };
}

void TfrmRelVendaPer::montarVendasResumidas(ReportSubDetail& lista, const Consultas& c) {
    const double largura = m_relatorio->Page.PrintableWidth();
    TDBQuery& grupos = *c.grupos;
    TDBQuery& vendas = *c.vendas;
    ReportBand* cab = lista.AddBand(BandType::btColumnHeader, 12);
    auto* grupo = rotuloVendaPer(cab, 0, 0, largura);
    grupo->Font = negritoVendaPer();
    // The label decides for itself: it names the seller or the item type of the group and is not
    // printed for the other groupings. The text is read from the groups query, which stands on the
    // current group.
    grupo->OnBeforePrint = [&grupos, agrupamento = m_filtro.Agrupamento](QString& t, bool& imprimir) {
        if (agrupamento == TTipoAgrupamento::taVendedor)
            t = QStringLiteral("Vendedor: ") + textoDoCampo(grupos, "NomeVendedor");
        else if (agrupamento == TTipoAgrupamento::taTipoSaida)
            t = QStringLiteral("Tipo Saída: ") + textoDoCampo(grupos, "TIPO_VENDA");
        else
            imprimir = false;
    };
    for (const ColunaResumoVendaPer& col : kColunasResumo) {
        const ReportCell titulo[] = {{.Left = col.x,
                                      .Top = 6,
                                      .Width = col.w,
                                      .Caption = col.titulo,
                                      .Alignment = col.a | Qt::AlignTop,
                                      .Bold = true}};
        AddCells(*cab, titulo, largura, negritoVendaPer());
    }
    // Builds a cell from a column's position and width, so that values stand under their headings.
    // It does not carry the alignment over, which is why the date cell has it set afterwards.
    const auto coluna = [&](int i, const char* campo, const char* mascara = nullptr) {
        const ColunaResumoVendaPer& col = kColunasResumo[i];
        return ReportCell{.Left = col.x, .Width = col.w, .Field = campo, .Caption = "", .Mask = mascara};
    };
    ReportBand* linha = lista.AddBand(BandType::btDetail, 5);
    ReportCell campos[] = {coluna(0, "NOME"), coluna(1, "N_CFE"), coluna(2, "NF"), coluna(3, "CODVENDA")};
    campos[0].Elide = true;
    AddCells(*linha, campos, largura);
    auto* vista = rotuloVendaPer(linha, kColunasResumo[4].x, 0, kColunasResumo[4].w, Qt::AlignRight);
    auto* prazo = rotuloVendaPer(linha, kColunasResumo[5].x, 0, kColunasResumo[5].w, Qt::AlignRight);
    ReportCell data[] = {coluna(6, "DATA", "dd/mm/yyyy")};
    data[0].Alignment = Qt::AlignRight | Qt::AlignTop;
    AddCells(*linha, data, largura);
    // A sale shows its value in one of the two columns and leaves the other blank. With payment
    // form 1, a value of 80.00 goes under "A vista" and into SomaVista; with any other form it
    // goes under "A prazo" and into SomaPrazo.
    linha->OnBeforePrint = [this, &vendas, vista, prazo](ReportBand&, bool&) {
        // The column sums add what the columns show.
        const Currency valor = ValorDoCampo(vendas, "valorTotal");
        const bool aVista = vendas.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger() == 1;
        vista->Caption = aVista ? Moeda(valor) : QString();
        prazo->Caption = aVista ? QString() : Moeda(valor);
        (aVista ? SomaVista : SomaPrazo) += valor;
        ++SomaClientes;
    };
    // With one sale per group, a line of column sums would repeat the line above it.
    if (m_filtro.Agrupamento == TTipoAgrupamento::taSaida)
        return;
    ReportBand* somas = lista.AddBand(BandType::btFooter, 6);
    auto* somaVista = rotuloVendaPer(somas, kColunasResumo[4].x, 1, kColunasResumo[4].w, Qt::AlignRight);
    auto* somaPrazo = rotuloVendaPer(somas, kColunasResumo[5].x, 1, kColunasResumo[5].w, Qt::AlignRight);
    somaVista->Font = somaPrazo->Font = negritoVendaPer();
    somas->OnBeforePrint = [this, somaVista, somaPrazo](ReportBand&, bool&) {
        somaVista->Caption = Moeda(SomaVista);
        somaPrazo->Caption = Moeda(SomaPrazo);
    };
}

// Adds the closing block of a group, printed after its sales, when the handlers of the list have
// finished adding.
void TfrmRelVendaPer::montarTotaisDoGrupo(Report& r, const Consultas& c) {
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* doGrupo = r.AddSubDetail();
    ReportBand* totais = doGrupo->AddBand(BandType::btDetail, 14);
    totais->KeepTogether = true;
    const ReportCell celulas[] = {
        {.Left = 0, .Top = 1, .Bold = true},
        {.Left = 0, .Top = 7, .Alignment = Qt::AlignRight | Qt::AlignTop, .Bold = true}};
    const std::vector<ReportLabel*> e = AddCells(*totais, celulas, largura, negritoVendaPer());
    totais->OnBeforePrint = [this, &grupos = *c.grupos, clientes = e[0], somas = e[1],
                             ocultarCustos = m_filtro.OcultarCustos](ReportBand&, bool&) {
        // The sales amount comes from the group's row, the cost from the sum made while printing:
        // 1000.00 less 640.00 gives a profit of 360.00.
        const Currency saidas = ValorDoCampo(grupos, "valorTotal");
        clientes->Caption = QStringLiteral("N° Clientes: ") + QString::number(SomaClientes);
        const QString custo = ocultarCustos ? QString()
                                            : QStringLiteral("Total Custo: ") + Moeda(SomaCustoVendedor) +
                                                  QStringLiteral("    ");
        somas->Caption = custo + QStringLiteral("Total Lucro: %1    Total ICMS-ST: %2    Total Saídas: %3")
                                     .arg(Moeda(saidas - SomaCustoVendedor),
                                          Moeda(ValorDoCampo(grupos, "vICMS_ST")), Moeda(saidas));
        // Zeroed after use, so that the next group starts at nothing; the sales list's own handler
        // does not do it.
        SomaCustoVendedor = Currency();
    };
}

void TfrmRelVendaPer::montarTotaisGerais(Report& r, const Consultas& c) {
    // Grand totals and the stand-alone receipts' heading.
    const double largura = r.Page.PrintableWidth();
    // Positioned as a summary, so it prints after the last group, when SomaCustoGeral, SomaEntrega
    // and SomaQtde are complete.
    ReportSubDetail* geral = r.AddSubDetail(ReportSection::Positioning::Summary);
    ReportBand* banda = geral->AddBand(BandType::btDetail, 28);
    banda->KeepTogether = true;
    // Governs two cells, the total cost and the total profit; their texts are still set when they
    // are hidden.
    const bool custos = !m_filtro.OcultarCustos;
    const ReportCell celulas[] = {{.Left = 0, .Top = 2, .Width = 90, .Bold = true, .Visible = custos},
                                  {.Left = 92, .Top = 2, .Bold = true},
                                  {.Left = 0, .Top = 7, .Width = 90, .Bold = true, .Visible = custos},
                                  {.Left = 92, .Top = 7, .Bold = true},
                                  {.Left = 0, .Top = 12, .Width = 90, .Bold = true},
                                  {.Left = 92, .Top = 12, .Bold = true},
                                  cabecalhoVendaPer(21, "AVULSOS")};
    const std::vector<ReportLabel*> e = AddCells(*banda, celulas, largura, negritoVendaPer());
    banda->OnBeforePrint = [this, &somaTotal = *c.somaTotal, e](ReportBand&, bool&) {
        const Currency venda = ValorDoCampo(somaTotal, "valorTotal");
        e[0]->Caption = QStringLiteral("Total Geral Custo: ") + Moeda(SomaCustoGeral);
        e[1]->Caption = QStringLiteral("Total Geral Venda: ") + Moeda(venda);
        e[2]->Caption = QStringLiteral("Total Geral Lucro: ") + Moeda(venda - SomaCustoGeral);
        e[3]->Caption = QStringLiteral("Total Geral ICMS-ST: ") + Moeda(ValorDoCampo(somaTotal, "vICMS_ST"));
        e[4]->Caption = QStringLiteral("Total Entrega: ") + Moeda(SomaEntrega);
        // The quantity is shown without decimals and with the Brazilian thousands point: 1234.4
        // prints as 1.234.
        e[5]->Caption = QStringLiteral("Total Quantidade: ") +
                        FormatCurr(QStringLiteral("#,##0"), SomaQtde, TFormatSettings::Brazil());
    };
}

// Lists the receipts that abrirAvulsos loaded. When it loaded none, the closing lines still have
// their figures, since the sum query returns 0.
void TfrmRelVendaPer::montarAvulsos(Report& r, const Consultas& c) {
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* lista = r.AddSubDetail(ReportSection::Positioning::Summary);
    lista->DataSource = &NovaFonte(*c.avulsos, {QStringLiteral("VALOR")});
    ReportBand* avulso = lista->AddBand(BandType::btDetail, 27);
    avulso->KeepTogether = true;
    const ReportCell celulas[] = {
        {.Left = 0,
         .Top = 1,
         .Width = 130,
         .Field = "RAZAOSOC",
         .Caption = "Cliente: ",
         .Bold = true,
         .Elide = true},
        {.Left = 132, .Top = 1},
        {.Left = 0, .Top = 6, .Width = 100, .Field = "RUA", .Caption = "Endereço: ", .Elide = true},
        {.Left = 102, .Top = 6, .Field = "CPF", .Caption = "CPF: "},
        {.Left = 0, .Top = 11, .Width = 100, .Field = "BAIRRO", .Caption = "Bairro: "},
        {.Left = 102, .Top = 11, .Field = "CIDADE", .Caption = "Cidade: "},
        {.Left = 0, .Top = 16, .Width = 45, .Field = "NF", .Caption = "N° NF: "},
        {.Left = 47,
         .Top = 16,
         .Width = 50,
         .Field = "DATA",
         .Caption = "Data Emiss]ão: ",
         .Mask = "dd/mm/yyyy"},
        {.Left = 99, .Top = 16, .Field = "VALOR", .Caption = "Valor: "},
        {.Left = 0, .Top = 21, .Field = "DESCRICAO", .Caption = "Descrição: "}};
    const std::vector<ReportLabel*> e = AddCells(*avulso, celulas, largura, negritoVendaPer());
    avulso->OnBeforePrint = [&avulsos = *c.avulsos, codAvulso = e[1]](ReportBand&, bool&) {
        codAvulso->Caption =
            QStringLiteral("Cód. Avulso: ") +
            codigoSeisDigitos(avulsos.FieldByName(QStringLiteral("CODREC_AVULSO")).AsInteger());
    };
    ReportBand* fecho = lista->AddBand(BandType::btFooter, 13);
    // The receipts' own total disappears when they are not listed, while the combined total below
    // stays.
    const ReportCell totais[] = {{.Left = 0, .Top = 1, .Bold = true, .Visible = c.comAvulsos},
                                 {.Left = 0, .Top = 7, .Bold = true}};
    const std::vector<ReportLabel*> t = AddCells(*fecho, totais, largura, negritoVendaPer());
    fecho->OnBeforePrint = [&somaTotal = *c.somaTotal, &somaAvulsos = *c.somaAvulsos, totalAvulso = t[0],
                            totalSaidas = t[1]](ReportBand&, bool&) {
        const Currency avulso = ValorDoCampo(somaAvulsos, "total_avulso");
        totalAvulso->Caption = QStringLiteral("Total Avulso: ") + Moeda(avulso);
        // Adds both sums as the queries give them: sales of 900.00 and receipts of 100.00 make
        // 1000.00.
        totalSaidas->Caption = QStringLiteral("Total Saídas + Avulsos: ") +
                               Moeda(ValorDoCampo(somaTotal, "valorTotal") + avulso);
    };
}

void TfrmRelVendaPer::montarServicos(Report& r, const Consultas& c) {
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* cabServicos = r.AddSubDetail(ReportSection::Positioning::Summary);
    // The headings stand in a block of their own and not in the list's, so they do not depend on
    // the list having rows.
    ReportBand* cab = cabServicos->AddBand(BandType::btDetail, 14);
    cab->KeepTogether = true;
    const ReportCell titulos[] = {
        cabecalhoVendaPer(2, "SERVIÇOS"),
        {.Left = 0, .Top = 8, .Width = 70, .Caption = "Cliente", .Bold = true},
        {.Left = 72, .Top = 8, .Width = 18, .Caption = "Cód. OS", .Bold = true},
        {.Left = 92,
         .Top = 8,
         .Width = 26,
         .Caption = "Vl. Prod.",
         .Alignment = Qt::AlignRight | Qt::AlignTop,
         .Bold = true},
        {.Left = 120,
         .Top = 8,
         .Width = 26,
         .Caption = "Vl. Serv.",
         .Alignment = Qt::AlignRight | Qt::AlignTop,
         .Bold = true},
        {.Left = 148, .Top = 8, .Width = 24, .Caption = "Data Fecham.", .Bold = true},
        {.Left = 174, .Top = 8, .Caption = "Mecânico", .Bold = true}};
    AddCells(*cab, titulos, largura, negritoVendaPer());
    ReportSubDetail* lista = r.AddSubDetail(ReportSection::Positioning::Summary);
    lista->DataSource = &NovaFonte(*c.servicos, {QStringLiteral("TOTALVENDA"), QStringLiteral("TOTALSERV")});
    ReportBand* ordem = lista->AddBand(BandType::btDetail, 5);
    // Left edges and widths repeat those of the headings above, 0, 72, 92, 120, 148 and 174; a
    // column has to be moved in both lists.
    const ReportCell campos[] = {
        {.Left = 0, .Width = 70, .Field = "NOME"},
        {.Left = 72, .Width = 18, .Field = "CODSERV"},
        {.Left = 92, .Width = 26, .Field = "TOTALVENDA", .Alignment = Qt::AlignRight | Qt::AlignTop},
        {.Left = 120, .Width = 26, .Field = "TOTALSERV", .Alignment = Qt::AlignRight | Qt::AlignTop},
        {.Left = 148, .Width = 24, .Field = "DATAFECHA", .Mask = "dd/mm/yyyy"},
        {.Left = 174, .Field = "NomeVendedor"}};
    AddCells(*ordem, campos, largura);
    montarTotaisServicos(r, c);
}

// Closes the report with the service totals in the shape abrirServicos chose: one line when the
// orders were read by item, otherwise costs, parts and the totals of the whole report. The band is
// lower for the single line, 8 against 26.
void TfrmRelVendaPer::montarTotaisServicos(Report& r, const Consultas& c) {
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* totais = r.AddSubDetail(ReportSection::Positioning::Summary);
    ReportBand* banda = totais->AddBand(BandType::btDetail, c.porItem ? 8 : 26);
    banda->KeepTogether = true;
    TDBQuery& somaServ = *c.somaServ;
    if (c.porItem) {
        const ReportCell celulas[] = {{.Left = 0, .Top = 2, .Bold = true}};
        // The cell is added while the handler is being created, and the handler keeps the label.
        // Setting imprimir to false drops the band when no order was found.
        banda->OnBeforePrint = [&somaServ, total = AddCells(*banda, celulas, largura, negritoVendaPer())[0]](
                                   ReportBand&, bool& imprimir) {
            imprimir = somaServ.FieldByName(QStringLiteral("ordens")).AsInteger() > 0;
            total->Caption =
                QStringLiteral("Total Serviços: ") + Moeda(ValorDoCampo(somaServ, "itemServTotal"));
        };
        // The item shape returns just the count and the value; the columns read below do not exist
        // in it.
        return;
    }
    const ReportCell celulas[] = {{.Left = 0, .Top = 1, .Bold = true, .Visible = !m_filtro.OcultarCustos},
                                  {.Left = 0, .Top = 6, .Bold = true},
                                  {.Left = 0, .Top = 11, .Bold = true},
                                  {.Left = 0, .Top = 19, .Bold = true}};
    const std::vector<ReportLabel*> e = AddCells(*banda, celulas, largura, negritoVendaPer());
    banda->OnBeforePrint = [this, &somaServ, &somaTotal = *c.somaTotal, &somaAvulsos = *c.somaAvulsos,
                            comAvulsos = c.comAvulsos, e](ReportBand&, bool& imprimir) {
        // Without orders the whole band is left out, the report-wide line at its foot included.
        imprimir = somaServ.FieldByName(QStringLiteral("ordens")).AsInteger() > 0;
        const Currency serv = ValorDoCampo(somaServ, "TOTALSERV");
        const Currency prod = ValorDoCampo(somaServ, "TOTALVENDA");
        const Currency desc = ValorDoCampo(somaServ, "total_desc");
        const Currency acres = ValorDoCampo(somaServ, "total_acres");
        const Currency custo = ValorDoCampo(somaServ, "total_custo");
        // Services plus products, less discounts, plus surcharges: 300.00 + 200.00 - 50.00 + 10.00
        // = 460.00.
        const Currency totalServ = serv + prod - desc + acres;
        const Currency venda = ValorDoCampo(somaTotal, "valorTotal");
        const Currency avulso = comAvulsos ? ValorDoCampo(somaAvulsos, "total_avulso") : Currency();
        e[0]->Caption = QStringLiteral("Total Custos: ") + Moeda(custo);
        e[1]->Caption = QStringLiteral("Serviços: %1    Produtos: %2").arg(Moeda(serv), Moeda(prod));
        e[2]->Caption = QStringLiteral("Descontos: %1    Acréscimos: %2    TOTAL GERAL: %3")
                            .arg(Moeda(desc), Moeda(acres), Moeda(totalServ));
        // With services of 460.00, sales of 1000.00 and receipts of 100.00 the first figure is
        // 1560.00. With costs of 120.00 for the orders and 640.00 for the sales the second is
        // 760.00. The profit takes services and sales less both costs, 1460.00 - 760.00 = 700.00.
        e[3]->Caption = QStringLiteral("Total Geral Vendas: %1      Total Geral Custos: %2      Lucro: %3")
                            .arg(Moeda(totalServ + venda + avulso), Moeda(custo + SomaCustoGeral),
                                 Moeda(totalServ + venda - custo - SomaCustoGeral));
    };
}

} // namespace talvex::reports
