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

QString codigoSeisDigitos(int codigo) {
    return QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
}

// The column a group row is keyed by, and the key's expression in the sales query (null for the sales of
// the group without one: a sale whose seller or customer is not registered, an item without a type).
struct ChaveGrupo {
    const char* coluna;
    const char* expressao;
};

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

QString TextoTipoVenda(TTipoVenda tipo) {
    return tipo == TTipoVenda::tvTodos ? QStringLiteral("Todos") : talvex::sales::TextoTipoVenda(tipo);
}

TfrmRelVendaPer::TfrmRelVendaPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

TfrmRelVendaPer::~TfrmRelVendaPer() = default;

namespace {

// The server's just-in-time compilation off for one statement, back as it was after it.
class SemCompilacaoDaConsulta {
public:
    explicit SemCompilacaoDaConsulta(TDBConnection& conexao)
        : m_conexao(conexao),
          m_antes(conexao.ExecSQLScalar(QStringLiteral("select current_setting('jit')")).toString()) {
        conexao.ExecSQLScalar(QStringLiteral("select set_config('jit', 'off', false)"));
    }
    ~SemCompilacaoDaConsulta() {
        try {
            m_conexao.ExecSQLScalar(QStringLiteral("select set_config('jit', :antes, false)"),
                                    {{QStringLiteral("antes"), m_antes}});
        } catch (...) {
            // The setting only changes the statement's speed; a failing connection reports itself next.
        }
    }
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
    std::vector<Origem> origens{{QStringLiteral("v"), {}},
                                {QStringLiteral("c"), {}},
                                {QStringLiteral("vd"), {}},
                                {QStringLiteral("cc"), {}}};
    // The customer's list names its columns as quote_ident writes them after "c.".
    for (QString c : clientes.split(QStringLiteral(", "))) {
        c = c.mid(2);
        if (c.startsWith(u'"') && c.endsWith(u'"'))
            c = c.mid(1).chopped(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        origens[1].colunas << c;
    }
    TDBQuery catalogo(&conexao);
    catalogo.SQL.SetText(QStringLiteral(
        R"(select a.attrelid = to_regclass('public."CADVEND"') as vendedor, )"
        R"(a.attrelid = to_regclass('public."CADCIDADE"') as cidade, a.attname from pg_catalog.pg_attribute a )"
        R"(where a.attrelid in (to_regclass('public."VENDAS"'), to_regclass('public."CADVEND"'), )"
        R"(to_regclass('public."CADCIDADE"')) and a.attnum > 0 and not a.attisdropped order by a.attnum)"));
    catalogo.Open();
    for (catalogo.First(); !catalogo.Eof(); catalogo.Next()) {
        const int i = catalogo.Fields(1).AsBoolean() ? 3 : catalogo.Fields(0).AsBoolean() ? 2 : 0;
        origens[size_t(i)].colunas << catalogo.Fields(2).AsString();
    }
    QStringList lista;
    for (const char* nome : kCamposDaVenda) {
        const QString campo = QString::fromLatin1(nome);
        for (const Origem& o : origens) {
            const auto coluna = std::find_if(o.colunas.cbegin(), o.colunas.cend(), [&](const QString& c) {
                return c.compare(campo, Qt::CaseInsensitive) == 0;
            });
            if (coluna != o.colunas.cend()) {
                lista << QStringLiteral(R"(%1."%2")")
                             .arg(o.apelido, QString(*coluna).replace(u'"', QStringLiteral("\"\"")));
                break;
            }
        }
    }
    QString estreita = sql;
    estreita.replace(
        onde, todas.size(),
        QStringLiteral(R"(, %1, vd."NOME" as "NomeVendedor")").arg(lista.join(QStringLiteral(", "))));
    return estreita;
}

void vincularAgrupar(TDBQuery& q, const TModeloDAOSaida& saidas) {
    const QVariantMap p = saidas.ParametrosSQLAgrupar();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
}

} // namespace

void TfrmRelVendaPer::abrirVendas(TDBQuery& vendas) {
    // The sales of every group in one statement: the sales query of a group (the run's selections, grouped
    // by sale) without the group's key, the key read beside each sale and leading its grouping and order,
    // so that a group's sales are one run of rows in the order a query of its own would give them.
    TModeloDAOSaida& s = *m_saidas;
    s.TipoConsulta = TTipoConsulta::tcItens;
    s.TipoAgrupamento = TTipoAgrupamento::taSaida;
    s.CodVendedor = ListaCodigos(m_filtro.Vendedores).mid(1).chopped(1);
    s.CodCli = m_filtro.CodCli > 0 ? QString::number(m_filtro.CodCli) : QString();
    s.CodVenda.clear();
    s.TipoSaida.clear();
    const QString chave = QString::fromLatin1(chaveDo(m_filtro.Agrupamento).expressao);
    QString sql = s.GetSQLAgrupar();
    const qsizetype grupo = sql.lastIndexOf(QStringLiteral(" group by "));
    const qsizetype ordem = sql.lastIndexOf(QStringLiteral(" order by "));
    if (!sql.startsWith(QStringLiteral("select ")) || grupo < 0 || ordem < grupo)
        throw ERelatorio(QStringLiteral("A consulta das vendas dos grupos não pôde ser montada."));
    sql.insert(ordem + 10, chave + QStringLiteral(", "));
    sql.insert(grupo + 10, chave + QStringLiteral(", "));
    sql.insert(7, chave + QStringLiteral(R"( as "CHAVE_DO_GRUPO", )"));
    vendas.Close();
    vendas.SQL.SetText(colunasImpressas(Conexao(), sql));
    vincularAgrupar(vendas, s);
    {
        // A year of wide sale rows grouped makes the planner's estimate high enough for the server to
        // compile the statement to machine code first, which costs it several times the statement itself.
        SemCompilacaoDaConsulta semCompilacao(Conexao());
        vendas.Open();
    }

    m_vendasDosGrupos.clear();
    m_vendasSemChave = {};
    const TField& campo = vendas.FieldByName(QStringLiteral("CHAVE_DO_GRUPO"));
    int linha = 1;
    for (vendas.First(); !vendas.Eof(); vendas.Next(), ++linha) {
        Faixa& f = campo.IsNull() ? m_vendasSemChave : m_vendasDosGrupos[campo.AsString()];
        if (f.quantas == 0)
            f.primeira = linha;
        ++f.quantas;
    }
    vendas.First();
}

void TfrmRelVendaPer::posicionarGrupo(TDBQuery& grupos) {
    const TField& chave = grupos.FieldByName(QString::fromLatin1(chaveDo(m_filtro.Agrupamento).coluna));
    m_tipoDoGrupoNulo = chave.IsNull();
    m_tipoDoGrupo = m_tipoDoGrupoNulo ? QString() : chave.AsString();
    const Faixa f = m_tipoDoGrupoNulo ? m_vendasSemChave : m_vendasDosGrupos.value(m_tipoDoGrupo);
    m_fonteVendas->SetRange(f.quantas > 0 ? f.primeira : 1, f.quantas);
}

Report& TfrmRelVendaPer::Montar(const FiltroVendaPer& filtro) {
    Periodo = LerPeriodo(filtro.DataInicial, filtro.DataFinal);
    m_filtro = filtro;
    const bool resumido = filtro.Resumido;
    const bool porSaida = filtro.Agrupamento == TTipoAgrupamento::taSaida;
    const bool vendedores = !filtro.Vendedores.isEmpty();

    m_saidas = std::make_unique<TModeloDAOSaida>(talvex::sales::ConsultasSaida{&Conexao()});
    TModeloDAOSaida& s = *m_saidas;
    // The whole last day, to the microsecond the server keeps.
    s.DataInicial = Periodo.Inicio.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    s.DataFinal = Periodo.Fim.toString(QStringLiteral("yyyy-MM-dd 23:59:59.999999"));
    s.TipoVenda = filtro.TipoVenda;
    s.Classificacao = filtro.Classificacao;
    s.CodVendedor = ListaCodigos(filtro.Vendedores).mid(1).chopped(1);
    s.CodCli = filtro.CodCli > 0 ? QString::number(filtro.CodCli) : QString();
    s.CodDepto = filtro.CodDepto > 0 ? QString::number(filtro.CodDepto) : QString();
    QStringList cfops;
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

    s.TipoConsulta = TTipoConsulta::tcItens;
    TDBQuery& grupos = NovaConsulta(s.GetSQLAgrupar());
    vincularAgrupar(grupos, s);
    grupos.Open();
    s.TipoConsulta = TTipoConsulta::tcSomatoria;
    TDBQuery& somaTotal = NovaConsulta(s.GetSQLAgrupar());
    vincularAgrupar(somaTotal, s);
    somaTotal.Open();
    TDBQuery& vendas = NovaConsulta(QString());
    abrirVendas(vendas);
    const bool porTipo = filtro.Agrupamento == TTipoAgrupamento::taTipoSaida;
    if (!resumido) {
        // The items of the listed sales, read at once, under the same item conditions as the sums (type,
        // CFOP; the group's type as each group lists them), so that the costs listed are those of the
        // amounts they are taken from.
        QString sqlItens = QStringLiteral(
            R"(select i."CODVENDA", i."CODPROD", i."TIPO_VENDA", p."DESCRICAO", i."ITEMVEN_QTDE" as "totalQtde", )"
            R"(round(coalesce(i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE", 0) + coalesce(i."V_ACRESCIMO", 0), 2) )"
            R"(as "valorTotal", coalesce(i."TOTAL_CUSTO", 0) as "totalCusto" from "ITEMVENDA" i )"
            R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" = any(:vendas::int[]))");
        if (filtro.TipoVenda != TTipoVenda::tvTodos)
            sqlItens += QStringLiteral(R"( and i."TIPO_VENDA" = :tipoVenda)");
        if (!cfops.isEmpty())
            sqlItens += QStringLiteral(R"( and replace(i."NUMCFOP", '.', '') = any(:cfops::text[]))");
        TDBQuery& itens =
            NovaConsulta(sqlItens + QStringLiteral(R"( order by i."CODVENDA", i."ID_ITEMVENDA")"));
        if (filtro.TipoVenda != TTipoVenda::tvTodos)
            itens.ParamByName(QStringLiteral("tipoVenda"))
                .SetAsString(talvex::sales::TextoTipoVenda(filtro.TipoVenda));
        if (!cfops.isEmpty())
            itens.ParamByName(QStringLiteral("cfops")).SetAsString(talvex::sales::listaDeTextos(cfops));
        QList<int> codigos;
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
        m_itens.clear();
        if (!codigos.isEmpty()) {
            itens.ParamByName(QStringLiteral("vendas")).SetAsString(ListaCodigos(codigos));
            itens.Open();
            const TField& venda = itens.FieldByName(QStringLiteral("CODVENDA"));
            const TField& produto = itens.FieldByName(QStringLiteral("CODPROD"));
            const TField& tipo = itens.FieldByName(QStringLiteral("TIPO_VENDA"));
            const TField& descricao = itens.FieldByName(QStringLiteral("DESCRICAO"));
            for (itens.First(); !itens.Eof(); itens.Next())
                m_itens[venda.AsInteger()].append({produto.AsString(), descricao.AsString(), tipo.AsString(),
                                                   ValorDoCampo(itens, "totalQtde"),
                                                   ValorDoCampo(itens, "totalCusto"),
                                                   ValorDoCampo(itens, "valorTotal"), tipo.IsNull()});
            itens.Close();
        }
    }

    // Stand-alone receipts: only without a seller chosen (they have none) and unless hidden.
    const bool comAvulsos = !filtro.OcultarAvulsos && !vendedores;
    QString condAvulsos = QStringLiteral(
        R"(from "VCTOVENDA" a left join "CADCLI" c on c."CODCLI" = a."CODCLI" where a."CODREC_AVULSO" is not null )"
        R"(and a."DATA" >= :ini and a."DATA" < :fim and :carregar)");
    if (filtro.CodCli > 0)
        condAvulsos += QStringLiteral(R"( and a."CODCLI" = :cli)");
    if (filtro.CodDepto > 0)
        condAvulsos += QStringLiteral(R"( and a."CODDEPTO" = :depto)");
    const auto vincularAvulsos = [&](TDBQuery& q) {
        Periodo.Vincular(q);
        q.ParamByName(QStringLiteral("carregar")).SetAsBoolean(comAvulsos);
        if (filtro.CodCli > 0)
            q.ParamByName(QStringLiteral("cli")).SetAsInteger(filtro.CodCli);
        if (filtro.CodDepto > 0)
            q.ParamByName(QStringLiteral("depto")).SetAsInteger(filtro.CodDepto);
    };
    TDBQuery& avulsos = NovaConsulta(
        QStringLiteral(
            R"(select a."CODREC_AVULSO", a."DATA", a."NF", a."DESCRICAO", a."VALOR", c."RAZAOSOC", )"
            R"(c."CPF", c."RUA", c."BAIRRO", c."CIDADE" %1 )"
            R"(order by a."DATA", a."CODREC_AVULSO", a."PARCELA")")
            .arg(condAvulsos));
    vincularAvulsos(avulsos);
    avulsos.Open();
    TDBQuery& somaAvulsos = NovaConsulta(
        QStringLiteral(R"(select coalesce(sum(a."VALOR"), 0) as total_avulso %1)").arg(condAvulsos));
    vincularAvulsos(somaAvulsos);
    somaAvulsos.Open();

    // Service orders closed in the period: by their own seller, or (sellers chosen and the item link asked
    // for) by the items those sellers performed.
    const bool porItem = vendedores && filtro.VinculoItemServico;
    QString condServ =
        QStringLiteral(R"(from "SERVICOS" s left join "CADCLI" c on c."CODCLI" = s."CODCLI" )"
                       R"(left join "CADVEND" vd on vd."CODVEND" = s."CODVEND" %1 )"
                       R"(where s."DATAFECHA" >= :ini and s."DATAFECHA" < :fim and :carregar)")
            .arg(porItem ? QStringLiteral(R"(join "SERVITEM" si on si."CODSERV" = s."CODSERV" )"
                                          R"(and si."CODVEND" = any(:vendedores::int[]))")
                         : QString());
    if (vendedores && !porItem)
        condServ += QStringLiteral(R"( and s."CODVEND" = any(:vendedores::int[]))");
    if (filtro.CodCli > 0)
        condServ += QStringLiteral(R"( and s."CODCLI" = :cli)");
    if (filtro.DFeAutorizado)
        condServ += QStringLiteral(R"( and coalesce(trim(s."NF"), '') <> '')");
    const auto vincularServ = [&](TDBQuery& q) {
        Periodo.Vincular(q);
        q.ParamByName(QStringLiteral("carregar")).SetAsBoolean(!filtro.OcultarServicos);
        if (vendedores)
            q.ParamByName(QStringLiteral("vendedores")).SetAsString(ListaCodigos(filtro.Vendedores));
        if (filtro.CodCli > 0)
            q.ParamByName(QStringLiteral("cli")).SetAsInteger(filtro.CodCli);
    };
    const char* const valorItem = R"(coalesce(sum(si."ITEMVEN_PRECO" * si."ITEMVEN_QTDE"), 0))";
    TDBQuery& servicos = NovaConsulta(
        porItem
            ? QStringLiteral(R"(select s."CODSERV", 0 as "TOTALVENDA", %1 as "TOTALSERV", s."DATAFECHA", )"
                             R"(c."NOME", vd."NOME" as "NomeVendedor" %2 group by s."CODSERV", )"
                             R"(s."DATAFECHA", c."NOME", vd."NOME" order by s."DATAFECHA", s."CODSERV")")
                  .arg(QString::fromLatin1(valorItem), condServ)
            : QStringLiteral(R"(select s."CODSERV", coalesce(s."TOTALVENDA", 0) as "TOTALVENDA", )"
                             R"(coalesce(s."TOTALSERV", 0) as "TOTALSERV", s."DATAFECHA", c."NOME", )"
                             R"(vd."NOME" as "NomeVendedor" %1 order by s."DATAFECHA", s."CODSERV")")
                  .arg(condServ));
    vincularServ(servicos);
    servicos.Open();
    TDBQuery& somaServ = NovaConsulta(
        porItem ? QStringLiteral(R"(select count(distinct s."CODSERV") as ordens, %1 as "itemServTotal" %2)")
                      .arg(QString::fromLatin1(valorItem), condServ)
                : QStringLiteral(
                      R"(select count(*) as ordens, coalesce(sum(s."TOTALVENDA"), 0) as "TOTALVENDA", )"
                      R"(coalesce(sum(s."TOTALSERV"), 0) as "TOTALSERV", )"
                      R"(coalesce(sum(s."DESCVALOR"), 0) as total_desc, )"
                      R"(coalesce(sum(s."ACRESCIMO"), 0) as total_acres, )"
                      R"(coalesce(sum(s."TOTAL_CM"), 0) as total_custo %1)")
                      .arg(condServ));
    vincularServ(somaServ);
    somaServ.Open();

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Vendas por Período"));
    m_relatorio = &r;
    r.Page.Paper = PaperSize::A4;
    r.DataSource = &NovaFonte(grupos);
    r.OnBeforePrint = [this](Report&) {
        SomaCusto = SomaCustoVendedor = SomaCustoGeral = SomaVista = SomaPrazo = SomaEntrega = Currency();
        SomaQtde = Currency();
        SomaClientes = 0;
    };
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const auto negritos = [&negrito](std::initializer_list<ReportLabel*> rotulos) {
        for (ReportLabel* l : rotulos)
            l->Font = negrito;
    };
    const auto campoTexto = [](ReportBand* b, double x, double y, double w, const char* nome,
                               const char* legenda, const char* mascara = nullptr) {
        auto* t = b->AddDBText(x, y, w, 5, QString::fromLatin1(nome), QString::fromUtf8(legenda));
        if (mascara)
            t->DisplayMask = QString::fromLatin1(mascara);
        return t;
    };
    const auto rotulo = [](ReportBand* b, double x, double y, double w, Qt::Alignment a = Qt::AlignLeft) {
        auto* l = b->AddLabel(x, y, w, 5, QString());
        l->Alignment = a | Qt::AlignTop;
        return l;
    };

    // A section's heading: bold, centred over the page.
    const auto cabecalho = [&negrito, largura](ReportBand* b, double y, const QString& texto) {
        auto* l = b->AddLabel(0, y, largura, 5, texto);
        l->Font = negrito;
        l->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    };

    ReportBand* titulo = r.AddBand(BandType::btTitle, 33);
    auto* t = titulo->AddLabel(0, 0, largura, 7, QStringLiteral("Relatório de Vendas/Saídas"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    titulo->AddLabel(0, 9, largura, 5,
                     QStringLiteral("Tipo Saída: %1  Agrupamento: %2")
                         .arg(TextoTipoVenda(filtro.TipoVenda), TextoAgrupamento(filtro.Agrupamento)));
    titulo->AddLabel(0, 15, 60, 5, QStringLiteral("Data Inicial: ") + Periodo.TextoInicio());
    titulo->AddLabel(62, 15, 60, 5, QStringLiteral("Data Final: ") + Periodo.TextoFim());
    CampoData(titulo, 124, 15);
    CampoHora(titulo, 170, 15, QString());
    cabecalho(titulo, 26, QStringLiteral("SAÍDAS"));

    const struct {
        double x, w;
        const char* titulo;
    } colItens[] = {{0, 22, "C. Produto"},
                    {24, 100, "Descrição do Produto"},
                    {126, 22, "Qtde"},
                    {150, 26, "Total Custo"},
                    {178, largura - 178, "Total Item"}};
    if (!resumido) {
        ReportBand* cabItens = r.AddBand(BandType::btColumnHeader, 6);
        for (int i = 0; i < 5; ++i) {
            auto* l =
                cabItens->AddLabel(colItens[i].x, 0, colItens[i].w, 5, QString::fromUtf8(colItens[i].titulo));
            l->Font = negrito;
            l->Visible = !(i == 3 && filtro.OcultarCustos);
            if (i >= 2)
                l->Alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }

    ReportSubDetail* lista = r.AddSubDetail();
    m_fonteVendas = &NovaFonte(vendas, {QStringLiteral("SUBTOTAL"), QStringLiteral("DESCVALOR"),
                                        QStringLiteral("TOTAL"), QStringLiteral("valorTotal")});
    lista->DataSource = m_fonteVendas;
    lista->OnBeforePrint = [this, &grupos](ReportSubDetail&, bool&) {
        posicionarGrupo(grupos);
        SomaClientes = 0;
        SomaVista = SomaPrazo = Currency();
    };
    if (!resumido) {
        ReportBand* venda = lista->AddBand(BandType::btDetail, 27);
        venda->KeepTogether = true;
        // A long name ends within its column, before the CPF/CNPJ.
        auto* cliente = campoTexto(venda, 0, 2, 100, "NOME", "Cliente: ");
        cliente->Font = negrito;
        cliente->Elide = true;
        campoTexto(venda, 102, 2, 60, "CPF", "CPF/CNPJ: ");
        auto* codigo = rotulo(venda, 164, 2, largura - 164);
        auto* endereco = rotulo(venda, 0, 7, 100);
        endereco->Elide = true;
        campoTexto(venda, 102, 7, 60, "BAIRRO", "Bairro: ");
        campoTexto(venda, 164, 7, largura - 164, "DATA", "Data Saída: ", "dd/mm/yyyy");
        campoTexto(venda, 0, 12, 100, "DESCRICAO", "Cidade: ");
        campoTexto(venda, 102, 12, 60, "NomeVendedor", "Vendedor: ");
        campoTexto(venda, 164, 12, largura - 164, "DATANF", "Emissão NF: ", "dd/mm/yyyy");
        campoTexto(venda, 0, 17, 162, "EMAIL", "E-mail: ");
        campoTexto(venda, 164, 17, largura - 164, "NF", "N° NF: ");
        auto* fones = rotulo(venda, 0, 22, largura);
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
            fones->Caption = QStringLiteral("Fones: %1 / %2 / %3")
                                 .arg(tel->AsString(), tel2->AsString(), tel3->AsString());
            ++SomaClientes;
        };

        ReportSubDetail* produtos = lista->AddSubDetail();
        produtos->OnBeforePrint = [this, codVenda](ReportSubDetail&, bool&) {
            const auto it = m_itens.constFind(codVenda->AsInteger());
            m_itensDaVenda = it == m_itens.cend() ? nullptr : &*it;
            m_proximoItem = 0;
            SomaCusto = Currency();
        };
        // Grouped by item type, a sale lists in each type's group the items of that type.
        produtos->OnNeedData = [this, porTipo](int) {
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
        ReportBand* linha = produtos->AddBand(BandType::btDetail, 5);
        ReportLabel* colunasItem[5];
        for (int i = 0; i < 5; ++i)
            colunasItem[i] =
                rotulo(linha, colItens[i].x, 0, colItens[i].w, i >= 2 ? Qt::AlignRight : Qt::AlignLeft);
        colunasItem[3]->Visible = !filtro.OcultarCustos;
        linha->OnBeforePrint = [this, colunasItem](ReportBand&, bool&) {
            const ItemDaVenda& item = *m_itemAtual;
            colunasItem[0]->Caption = item.Produto;
            colunasItem[1]->Caption = item.Descricao;
            colunasItem[2]->Caption =
                FormatCurr(QStringLiteral("#,##0.00"), item.Qtde, TFormatSettings::Brazil());
            colunasItem[3]->Caption = Moeda(item.Custo);
            colunasItem[4]->Caption = Moeda(item.Valor);
            SomaCusto += item.Custo;
            SomaQtde += item.Qtde;
            if (item.Tipo.trimmed().compare(QStringLiteral("ENTREGA"), Qt::CaseInsensitive) == 0)
                SomaEntrega += item.Valor;
        };
        ReportBand* fecho = produtos->AddBand(BandType::btFooter, 8);
        auto* somaVenda = rotulo(fecho, 0, 1, largura, Qt::AlignRight);
        somaVenda->Font = negrito;
        const bool ocultarCustos = filtro.OcultarCustos;
        fecho->OnBeforePrint = [this, &vendas, somaVenda, ocultarCustos](ReportBand&, bool&) {
            const QString custo = ocultarCustos
                                      ? QString()
                                      : QStringLiteral("Custo: ") + Moeda(SomaCusto) + QStringLiteral("    ");
            somaVenda->Caption = custo + QStringLiteral("Sub-total: %1    Desconto: %2    TOTAL: %3")
                                             .arg(Moeda(ValorDoCampo(vendas, "SUBTOTAL")),
                                                  Moeda(ValorDoCampo(vendas, "DESCVALOR")),
                                                  Moeda(ValorDoCampo(vendas, "TOTAL")));
            SomaCustoVendedor += SomaCusto;
            SomaCustoGeral += SomaCusto;
        };
    } else {
        ReportBand* cab = lista->AddBand(BandType::btColumnHeader, 12);
        auto* grupo = rotulo(cab, 0, 0, largura);
        grupo->Font = negrito;
        const TTipoAgrupamento agrupamento = filtro.Agrupamento;
        grupo->OnBeforePrint = [&grupos, agrupamento](QString& t, bool& imprimir) {
            if (agrupamento == TTipoAgrupamento::taVendedor)
                t = QStringLiteral("Vendedor: ") + textoDoCampo(grupos, "NomeVendedor");
            else if (agrupamento == TTipoAgrupamento::taTipoSaida)
                t = QStringLiteral("Tipo Saída: ") + textoDoCampo(grupos, "TIPO_VENDA");
            else
                imprimir = false;
        };
        const struct {
            double x, w;
            const char* titulo;
            Qt::Alignment a;
        } resumo[] = {{0, 64, "Cliente", Qt::AlignLeft},
                      {66, 20, "N° CFE", Qt::AlignLeft},
                      {88, 20, "N° NF", Qt::AlignLeft},
                      {110, 18, "Saída", Qt::AlignLeft},
                      {130, 24, "A vista", Qt::AlignRight},
                      {156, 24, "A prazo", Qt::AlignRight},
                      {182, largura - 182, "Emissão", Qt::AlignRight}};
        for (const auto& c : resumo) {
            auto* l = cab->AddLabel(c.x, 6, c.w, 5, QString::fromUtf8(c.titulo));
            l->Font = negrito;
            l->Alignment = c.a | Qt::AlignTop;
        }
        ReportBand* linha = lista->AddBand(BandType::btDetail, 5);
        campoTexto(linha, resumo[0].x, 0, resumo[0].w, "NOME", "")->Elide = true;
        campoTexto(linha, resumo[1].x, 0, resumo[1].w, "N_CFE", "");
        campoTexto(linha, resumo[2].x, 0, resumo[2].w, "NF", "");
        campoTexto(linha, resumo[3].x, 0, resumo[3].w, "CODVENDA", "");
        auto* vista = rotulo(linha, resumo[4].x, 0, resumo[4].w, Qt::AlignRight);
        auto* prazo = rotulo(linha, resumo[5].x, 0, resumo[5].w, Qt::AlignRight);
        campoTexto(linha, resumo[6].x, 0, resumo[6].w, "DATA", "", "dd/mm/yyyy")->Alignment =
            Qt::AlignRight | Qt::AlignTop;
        linha->OnBeforePrint = [this, &vendas, vista, prazo](ReportBand&, bool&) {
            // The column sums add what the columns show.
            const Currency valor = ValorDoCampo(vendas, "valorTotal");
            const bool aVista = vendas.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger() == 1;
            vista->Caption = aVista ? Moeda(valor) : QString();
            prazo->Caption = aVista ? QString() : Moeda(valor);
            (aVista ? SomaVista : SomaPrazo) += valor;
            ++SomaClientes;
        };
        if (!porSaida) {
            ReportBand* somas = lista->AddBand(BandType::btFooter, 6);
            auto* somaVista = rotulo(somas, resumo[4].x, 1, resumo[4].w, Qt::AlignRight);
            auto* somaPrazo = rotulo(somas, resumo[5].x, 1, resumo[5].w, Qt::AlignRight);
            negritos({somaVista, somaPrazo});
            somas->OnBeforePrint = [this, somaVista, somaPrazo](ReportBand&, bool&) {
                somaVista->Caption = Moeda(SomaVista);
                somaPrazo->Caption = Moeda(SomaPrazo);
            };
        }
    }

    if (!porSaida) {
        ReportSubDetail* doGrupo = r.AddSubDetail();
        ReportBand* totais = doGrupo->AddBand(BandType::btDetail, 14);
        totais->KeepTogether = true;
        auto* clientes = rotulo(totais, 0, 1, largura);
        auto* somas = rotulo(totais, 0, 7, largura, Qt::AlignRight);
        negritos({clientes, somas});
        const bool ocultarCustos = filtro.OcultarCustos;
        totais->OnBeforePrint = [this, &grupos, clientes, somas, ocultarCustos](ReportBand&, bool&) {
            const Currency saidas = ValorDoCampo(grupos, "valorTotal");
            clientes->Caption = QStringLiteral("N° Clientes: ") + QString::number(SomaClientes);
            const QString custo = ocultarCustos ? QString()
                                                : QStringLiteral("Total Custo: ") + Moeda(SomaCustoVendedor) +
                                                      QStringLiteral("    ");
            somas->Caption =
                custo + QStringLiteral("Total Lucro: %1    Total ICMS-ST: %2    Total Saídas: %3")
                            .arg(Moeda(saidas - SomaCustoVendedor), Moeda(ValorDoCampo(grupos, "vICMS_ST")),
                                 Moeda(saidas));
            SomaCustoVendedor = Currency();
        };
    }

    // Grand totals and the stand-alone receipts.
    ReportSubDetail* geral = r.AddSubDetail(ReportSection::Positioning::Summary);
    ReportBand* bandaGeral = geral->AddBand(BandType::btDetail, 28);
    bandaGeral->KeepTogether = true;
    auto* geralCusto = rotulo(bandaGeral, 0, 2, 90);
    auto* geralVenda = rotulo(bandaGeral, 92, 2, largura - 92);
    auto* geralLucro = rotulo(bandaGeral, 0, 7, 90);
    auto* geralSt = rotulo(bandaGeral, 92, 7, largura - 92);
    auto* geralEntrega = rotulo(bandaGeral, 0, 12, 90);
    auto* geralQtde = rotulo(bandaGeral, 92, 12, largura - 92);
    negritos({geralCusto, geralVenda, geralLucro, geralSt, geralEntrega, geralQtde});
    geralCusto->Visible = geralLucro->Visible = !filtro.OcultarCustos;
    cabecalho(bandaGeral, 21, QStringLiteral("AVULSOS"));
    bandaGeral->OnBeforePrint = [this, &somaTotal, geralCusto, geralVenda, geralLucro, geralSt, geralEntrega,
                                 geralQtde](ReportBand&, bool&) {
        const Currency venda = ValorDoCampo(somaTotal, "valorTotal");
        geralCusto->Caption = QStringLiteral("Total Geral Custo: ") + Moeda(SomaCustoGeral);
        geralVenda->Caption = QStringLiteral("Total Geral Venda: ") + Moeda(venda);
        geralLucro->Caption = QStringLiteral("Total Geral Lucro: ") + Moeda(venda - SomaCustoGeral);
        geralSt->Caption =
            QStringLiteral("Total Geral ICMS-ST: ") + Moeda(ValorDoCampo(somaTotal, "vICMS_ST"));
        geralEntrega->Caption = QStringLiteral("Total Entrega: ") + Moeda(SomaEntrega);
        geralQtde->Caption = QStringLiteral("Total Quantidade: ") +
                             FormatCurr(QStringLiteral("#,##0"), SomaQtde, TFormatSettings::Brazil());
    };

    ReportSubDetail* listaAvulsos = r.AddSubDetail(ReportSection::Positioning::Summary);
    listaAvulsos->DataSource = &NovaFonte(avulsos, {QStringLiteral("VALOR")});
    ReportBand* avulso = listaAvulsos->AddBand(BandType::btDetail, 27);
    avulso->KeepTogether = true;
    auto* clienteAvulso = campoTexto(avulso, 0, 1, 130, "RAZAOSOC", "Cliente: ");
    clienteAvulso->Font = negrito;
    clienteAvulso->Elide = true;
    auto* codAvulso = rotulo(avulso, 132, 1, largura - 132);
    campoTexto(avulso, 0, 6, 100, "RUA", "Endereço: ")->Elide = true;
    campoTexto(avulso, 102, 6, largura - 102, "CPF", "CPF: ");
    campoTexto(avulso, 0, 11, 100, "BAIRRO", "Bairro: ");
    campoTexto(avulso, 102, 11, largura - 102, "CIDADE", "Cidade: ");
    campoTexto(avulso, 0, 16, 45, "NF", "N° NF: ");
    campoTexto(avulso, 47, 16, 50, "DATA", "Data Emiss]ão: ", "dd/mm/yyyy");
    campoTexto(avulso, 99, 16, largura - 99, "VALOR", "Valor: ");
    campoTexto(avulso, 0, 21, largura, "DESCRICAO", "Descrição: ");
    avulso->OnBeforePrint = [&avulsos, codAvulso](ReportBand&, bool&) {
        codAvulso->Caption =
            QStringLiteral("Cód. Avulso: ") +
            codigoSeisDigitos(avulsos.FieldByName(QStringLiteral("CODREC_AVULSO")).AsInteger());
    };
    ReportBand* fechoAvulsos = listaAvulsos->AddBand(BandType::btFooter, 13);
    auto* totalAvulso = rotulo(fechoAvulsos, 0, 1, largura);
    auto* totalSaidas = rotulo(fechoAvulsos, 0, 7, largura);
    negritos({totalAvulso, totalSaidas});
    totalAvulso->Visible = comAvulsos;
    fechoAvulsos->OnBeforePrint = [&somaTotal, &somaAvulsos, totalAvulso, totalSaidas](ReportBand&, bool&) {
        const Currency avulso = ValorDoCampo(somaAvulsos, "total_avulso");
        totalAvulso->Caption = QStringLiteral("Total Avulso: ") + Moeda(avulso);
        totalSaidas->Caption = QStringLiteral("Total Saídas + Avulsos: ") +
                               Moeda(ValorDoCampo(somaTotal, "valorTotal") + avulso);
    };

    // Service orders.
    ReportSubDetail* cabServicos = r.AddSubDetail(ReportSection::Positioning::Summary);
    ReportBand* bandaCabServ = cabServicos->AddBand(BandType::btDetail, 14);
    bandaCabServ->KeepTogether = true;
    cabecalho(bandaCabServ, 2, QStringLiteral("SERVIÇOS"));
    const struct {
        double x, w;
        const char* titulo;
        Qt::Alignment a;
    } colServ[] = {{0, 70, "Cliente", Qt::AlignLeft},        {72, 18, "Cód. OS", Qt::AlignLeft},
                   {92, 26, "Vl. Prod.", Qt::AlignRight},    {120, 26, "Vl. Serv.", Qt::AlignRight},
                   {148, 24, "Data Fecham.", Qt::AlignLeft}, {174, largura - 174, "Mecânico", Qt::AlignLeft}};
    for (const auto& c : colServ) {
        auto* l = bandaCabServ->AddLabel(c.x, 8, c.w, 5, QString::fromUtf8(c.titulo));
        l->Font = negrito;
        l->Alignment = c.a | Qt::AlignTop;
    }
    ReportSubDetail* listaServ = r.AddSubDetail(ReportSection::Positioning::Summary);
    listaServ->DataSource = &NovaFonte(servicos, {QStringLiteral("TOTALVENDA"), QStringLiteral("TOTALSERV")});
    ReportBand* ordem = listaServ->AddBand(BandType::btDetail, 5);
    const char* const camposServ[] = {"NOME",      "CODSERV",   "TOTALVENDA",
                                      "TOTALSERV", "DATAFECHA", "NomeVendedor"};
    for (int i = 0; i < 6; ++i) {
        auto* c = ordem->AddDBText(colServ[i].x, 0, colServ[i].w, 5, QString::fromLatin1(camposServ[i]));
        c->Alignment = colServ[i].a | Qt::AlignTop;
        if (i == 4)
            c->DisplayMask = QStringLiteral("dd/mm/yyyy");
    }

    ReportSubDetail* totaisServ = r.AddSubDetail(ReportSection::Positioning::Summary);
    ReportBand* bandaServ = totaisServ->AddBand(BandType::btDetail, porItem ? 8 : 26);
    bandaServ->KeepTogether = true;
    const bool ocultarCustos = filtro.OcultarCustos;
    if (porItem) {
        auto* total = rotulo(bandaServ, 0, 2, largura);
        total->Font = negrito;
        bandaServ->OnBeforePrint = [&somaServ, total](ReportBand&, bool& imprimir) {
            imprimir = somaServ.FieldByName(QStringLiteral("ordens")).AsInteger() > 0;
            total->Caption =
                QStringLiteral("Total Serviços: ") + Moeda(ValorDoCampo(somaServ, "itemServTotal"));
        };
    } else {
        auto* custos = rotulo(bandaServ, 0, 1, largura);
        auto* valores = rotulo(bandaServ, 0, 6, largura);
        auto* ajustes = rotulo(bandaServ, 0, 11, largura);
        auto* rodapeServ = rotulo(bandaServ, 0, 19, largura);
        negritos({custos, valores, ajustes, rodapeServ});
        custos->Visible = !ocultarCustos;
        bandaServ->OnBeforePrint = [this, &somaServ, &somaTotal, &somaAvulsos, comAvulsos, custos, valores,
                                    ajustes, rodapeServ](ReportBand&, bool& imprimir) {
            imprimir = somaServ.FieldByName(QStringLiteral("ordens")).AsInteger() > 0;
            const Currency serv = ValorDoCampo(somaServ, "TOTALSERV");
            const Currency prod = ValorDoCampo(somaServ, "TOTALVENDA");
            const Currency desc = ValorDoCampo(somaServ, "total_desc");
            const Currency acres = ValorDoCampo(somaServ, "total_acres");
            const Currency custo = ValorDoCampo(somaServ, "total_custo");
            const Currency totalServ = serv + prod - desc + acres;
            const Currency venda = ValorDoCampo(somaTotal, "valorTotal");
            const Currency avulso = comAvulsos ? ValorDoCampo(somaAvulsos, "total_avulso") : Currency();
            custos->Caption = QStringLiteral("Total Custos: ") + Moeda(custo);
            valores->Caption = QStringLiteral("Serviços: %1    Produtos: %2").arg(Moeda(serv), Moeda(prod));
            ajustes->Caption = QStringLiteral("Descontos: %1    Acréscimos: %2    TOTAL GERAL: %3")
                                   .arg(Moeda(desc), Moeda(acres), Moeda(totalServ));
            rodapeServ->Caption =
                QStringLiteral("Total Geral Vendas: %1      Total Geral Custos: %2      Lucro: %3")
                    .arg(Moeda(totalServ + venda + avulso), Moeda(custo + SomaCustoGeral),
                         Moeda(totalServ + venda - custo - SomaCustoGeral));
        };
    }

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
