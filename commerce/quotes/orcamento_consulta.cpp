/*
 * Builds and runs the SELECTs behind the quote desk, which show a list, the items of one quote or
 * of a product search, and the totals. Filtros is the input: condicoes turns it into a where
 * clause with bound values, which the list, count, totals and product search share so that they
 * agree. Pesquisar drives the rest, and its order depends on the mode. Normally the list's current
 * row picks the items, while in product mode the current item picks the one quote listed, through
 * m_orcDoItem. Changing a filter has no effect on the grids until a search runs again.
 */
#include "commerce/quotes/orcamento_consulta.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/modelo_dao_orc.h"
#include "commerce/quotes/orcamento_dados.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QTime>

namespace talvex::commerce {

namespace {

// Quote, customer and seller: a quote without a registered customer or seller is listed too.
constexpr const char* kOrigemMesaOrc = R"( from "ORC" o left join "CADCLI" c on c."CODCLI" = o."CODCLI" )"
                                       R"(left join "CADVEND" v on v."CODVEND" = o."CODVEND" )";

// The value of an item: price times quantity, a box item counted by its units when `porCaixa`.
QString valorItemMesaOrc(bool porCaixa) {
    // With `porCaixa`, 3 boxes of 12 units at 2.50 give 2.50 * 3 * 12 = 90, and without it 7.50. A
    // box item whose product has no QTDE_VOL counts as zero. The outer parentheses let SqlTotais
    // put the expression into a division and a subtraction.
    return porCaixa ? QStringLiteral(R"((i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE" * case when i."CALC_VOL" )"
                                     R"(then coalesce(p."QTDE_VOL", 0) else 1 end))")
                    : QStringLiteral(R"((i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE"))");
}

// "contains" as a bound pattern: the text's own wildcards are kept as text.
QString contemMesaOrc(const QString& texto) {
    // Upper case because the column side of each comparison is under upper(). The callers test for
    // blank text first, since an empty one would give a pattern that matches any description or
    // name.
    QString t = texto.trimmed().toUpper();
    // The backslash goes first: done later, it would double the ones added before % and _. "a_50%"
    // ends as "%A\_50\%%".
    t.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// The index is the filter's Status. The texts are compared for equality with the STATUS column, so
// accents and case must stay as stored. Entry 0 is null and must not be converted, hence the 1 to
// 5 test in condicoes.
const char* const kStatusMesaOrc[] = {nullptr,        "EM NEGOCIAÇÃO", "APROVADO",
                                      "NÃO APROVADO", "FINALIZADO",    "CONSIGNADO"};
const char* const kTiposMesaOrc[] = {nullptr, "Venda", "Bonificação", "Troca"};

QString tipoPedidoMesaOrc(int i) {
    // An empty result means no restriction by kind. The callers test for that instead of checking
    // the range themselves.
    return i >= 1 && i <= 3 ? QString::fromUtf8(kTiposMesaOrc[i]) : QString();
}

// %1 takes the expression of valorItemMesaOrc. The description must stay the fifth column, because
// both item queries sort by position 5.
constexpr const char* kColunasItensMesaOrc =
    R"(select p."VALOR", i."CODPROD", i."ITEMVEN_PRECO", i."ITEMVEN_QTDE", )"
    R"(coalesce(p."DESCRICAO", i."DESCRICAO") as "DESCRICAO", %1 as total_item, i."UN", i."CALC_VOL", )"
    R"(p."QTDE_VOL", i."TIPO_VENDA", i."CODVENDA" )";

} // namespace

QColor CorDoStatusOrcamento(const QString& status) {
    // Blanks around the status are ignored, but case and accents count. A status not named below,
    // "EM NEGOCIAÇÃO" among them, comes out black.
    const QString s = status.trimmed();
    if (s == QStringLiteral("NÃO APROVADO"))
        return QColor(Qt::red);
    if (s == QStringLiteral("APROVADO"))
        return QColor(Qt::darkGreen);
    if (s == QStringLiteral("FINALIZADO"))
        return QColor(Qt::blue);
    if (s == QString::fromUtf8(kStatusConsignado))
        return QColor(0x80, 0x00, 0x80);
    return QColor(Qt::black);
}

OrcamentoConsulta::OrcamentoConsulta(TDBConnection& conexao) : m_conexao(conexao) {
    m_lista = std::make_unique<TDBQuery>(&conexao);
    m_itens = std::make_unique<TDBQuery>(&conexao);
    m_lista->ReadOnly = true;
    m_itens->ReadOnly = true;
    m_lista->PageSize = 200;
    m_itens->PageSize = 200;
    const TDataSetNotifyEvent valores =
        comum::duasCasas({QStringLiteral("DESCVALOR"), QStringLiteral("TOTAL")});
    // The formatter is captured by copy because the handler runs long after this constructor's
    // local is gone. The columns named here and in `valores` must stay in SqlLista's select, as
    // those of the next handler must in kColunasItensMesaOrc.
    m_lista->AfterOpen = [valores](TDataSet& d) {
        valores(d);
        for (const char* c : {"DATA", "DATA_FIN"})
            comum::campo(d, c).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    };
    const TDataSetNotifyEvent precos = comum::duasCasas(
        {QStringLiteral("VALOR"), QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("total_item")});
    m_itens->AfterOpen = [precos](TDataSet& d) {
        precos(d);
        comum::campo(d, "ITEMVEN_QTDE").DisplayFormat = QStringLiteral("0.00");
        comum::campo(d, "QTDE_VOL").DisplayFormat = QStringLiteral("0");
    };
    // The sources hold plain pointers to the queries. They are declared after them in the class,
    // so they are destroyed first.
    m_fonteLista = std::make_unique<TDataSource>(m_lista.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
}

OrcamentoConsulta::~OrcamentoConsulta() = default;

bool OrcamentoConsulta::ModoProduto() const {
    // A number wins over a product text: with both filled in, the desk works in normal mode.
    return Filtros.Numero <= 0 && !Filtros.Produto.trimmed().isEmpty();
}

int OrcamentoConsulta::CodVendaAtual() const {
    return m_lista->Active() && !m_lista->IsEmpty()
               ? m_lista->FieldByName(QStringLiteral("CODVENDA")).AsInteger()
               : 0;
}

// The conditions of the list, its count and its totals. In product mode the items decide which quote is
// listed, and the status and the kind do not restrict it.
QString OrcamentoConsulta::condicoes(QVariantMap& p, bool modoProduto) const {
    const FiltrosOrcamento& f = Filtros;
    // The number stands alone, without even the DELETADO condition, so a deleted quote is found by
    // it too.
    if (f.Numero > 0) {
        p.insert(QStringLiteral("num"), f.Numero);
        return QStringLiteral(R"(where o."CODVENDA" = :num )");
    }
    // A null DELETADO counts as not deleted. This clause is always present and each piece ends in
    // a blank, so callers can append further "and" conditions directly.
    QString w = QStringLiteral(R"(where coalesce(o."DELETADO", false) = :del )");
    p.insert(QStringLiteral("del"), f.ExibirExcluidos);
    if (!f.Nome.trimmed().isEmpty()) {
        w += QStringLiteral(R"(and (upper(c."RAZAOSOC") like :nome or upper(c."NOME") like :nome or )"
                            R"(upper(o."NOME_ORC") like :nome) )");
        p.insert(QStringLiteral("nome"), contemMesaOrc(f.Nome));
    }
    if (f.CodVend > 0) {
        w += QStringLiteral(R"(and o."CODVEND" = :vend )");
        p.insert(QStringLiteral("vend"), f.CodVend);
    }
    // An invalid date leaves its side of the period open.
    if (f.DataInicial.isValid()) {
        w += QStringLiteral(R"(and o."DATA" >= :ini )");
        p.insert(QStringLiteral("ini"), QDateTime(f.DataInicial, QTime(0, 0)));
    }
    if (f.DataFinal.isValid()) {
        // Up to the end of the last day, whatever the time of the stamp.
        w += QStringLiteral(R"(and o."DATA" < :fim )");
        // A final date of 10 May becomes "before 11 May 00:00", so a quote stamped 23:59:59 on the
        // 10th is included.
        p.insert(QStringLiteral("fim"), QDateTime(f.DataFinal.addDays(1), QTime(0, 0)));
    }
    if (modoProduto)
        return w;
    if (f.Status >= 1 && f.Status <= 5) {
        w += QStringLiteral(R"(and o."STATUS" = :status )");
        p.insert(QStringLiteral("status"), QString::fromUtf8(kStatusMesaOrc[f.Status]));
    }
    // An exists, not a join: a quote with three items of the kind must be listed and counted once.
    if (!tipoPedidoMesaOrc(f.TipoPedido).isEmpty()) {
        w += QStringLiteral(R"(and exists (select 1 from "ITEMORC" t where t."CODVENDA" = o."CODVENDA" and )"
                            R"(t."TIPO_VENDA" = :tipo) )");
        p.insert(QStringLiteral("tipo"), tipoPedidoMesaOrc(f.TipoPedido));
    }
    return w;
}

// The quotes listed: in product mode the quote of the items grid's current row.
QString OrcamentoConsulta::origemLista(QVariantMap& p) const {
    if (ModoProduto()) {
        // The assignment replaces whatever the map held. m_orcDoItem is set by abrirItensProduto
        // or SoOrcamentoDoItem, so one of them must run before the list is opened in this mode.
        p = {{QStringLiteral("doitem"), m_orcDoItem}};
        return QLatin1String(kOrigemMesaOrc) + QStringLiteral(R"(where o."CODVENDA" = :doitem )");
    }
    return QLatin1String(kOrigemMesaOrc) + condicoes(p, false);
}

ConsultaOrcamentos OrcamentoConsulta::SqlLista() const {
    ConsultaOrcamentos c;
    const QString origem = origemLista(c.Parametros);
    // The bare "NOME" is the select's alias, the customer's name or else NOME_ORC. CODVENDA at the
    // end keeps quotes with equal dates or names in a fixed order.
    static const char* const ordens[] = {R"(o."DATA" desc, "NOME", o."CODVENDA" desc)",
                                         R"("NOME", o."DATA" desc, o."CODVENDA" desc)",
                                         R"(o."CODVENDA" desc)", R"(o."DATA_FIN" desc, o."CODVENDA" desc)",
                                         R"(o."DATA_FINALIZADO" desc, o."CODVENDA" desc)"};
    // An order outside 0 to 4 falls back to the first, which also keeps the array index in range.
    const int ordem = Filtros.Ordenacao >= 0 && Filtros.Ordenacao <= 4 ? Filtros.Ordenacao : 0;
    c.Texto =
        QStringLiteral(R"(select o."CODVENDA", o."DATA", o."DATA_FIN", o."DATA_FINALIZADO", o."DESCVALOR", )"
                       R"(o."TOTAL", o."STATUS", o."NOME_ORC", o."TEL_ORC", o."CODCLI", )"
                       R"(coalesce(c."NOME", o."NOME_ORC") as "NOME", c."TEL", v."NOME" as "NOME_VEND")") +
        origem + QStringLiteral("order by ") + QLatin1String(ordens[ordem]);
    return c;
}

ConsultaOrcamentos OrcamentoConsulta::SqlTotais() const {
    ConsultaOrcamentos c;
    const bool produto = ModoProduto();
    QString w = condicoes(c.Parametros, produto);
    QString itens = QStringLiteral(R"(join "ITEMORC" i on i."CODVENDA" = o."CODVENDA" )");
    if (produto) {
        w += QStringLiteral(R"(and upper(coalesce(p."DESCRICAO", i."DESCRICAO")) like :prod )");
        c.Parametros.insert(QStringLiteral("prod"), contemMesaOrc(Filtros.Produto));
    } else if (!tipoPedidoMesaOrc(Filtros.TipoPedido).isEmpty()) {
        itens =
            QStringLiteral(R"(join "ITEMORC" i on i."CODVENDA" = o."CODVENDA" and i."TIPO_VENDA" = :tipo )");
    }
    // Each item less its share of the quote's discount; a quote without a positive total gives none.
    const QString valor = valorItemMesaOrc(produto);
    // An item worth 50 in a quote with TOTAL 200 and DESCVALOR 20 carries 50 / 200 * 20 = 5 of the
    // discount and adds 45. The test on TOTAL also avoids dividing by zero. arg fills both places
    // of %1. somar reads the three columns by position.
    c.Texto = QStringLiteral(
                  "select coalesce(sum(%1 - case when o.\"TOTAL\" > 0 then %1 / o.\"TOTAL\" * "
                  "coalesce(o.\"DESCVALOR\", 0) else 0 end), 0) as totalorc, "
                  "coalesce(sum(i.\"ITEMVEN_QTDE\" * case when i.\"CALC_VOL\" then "
                  "coalesce(p.\"QTDE_VOL\", 0) else 1 end), 0) as \"totalQtdeItens\", count(i.*) as itens")
                  .arg(valor) +
              QLatin1String(kOrigemMesaOrc) + itens +
              QStringLiteral(R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" )") + w;
    return c;
}

ConsultaOrcamentos OrcamentoConsulta::SqlContagem() const {
    ConsultaOrcamentos c;
    // Counted apart from the totals because those join the items, where a quote without items has
    // no row.
    c.Texto =
        QStringLiteral(R"(select count(*))") + QLatin1String(kOrigemMesaOrc) + condicoes(c.Parametros, false);
    return c;
}

void OrcamentoConsulta::Pesquisar() {
    // Product mode needs the items first, since they set m_orcDoItem, which SqlLista reads. Normal
    // mode needs the list first, since AbrirItens reads its current row. Swapping either would
    // show the data of the previous search.
    if (ModoProduto())
        abrirItensProduto();
    const ConsultaOrcamentos lista = SqlLista();
    comum::abrir(*m_lista, lista.Texto, lista.Parametros);
    if (!ModoProduto())
        AbrirItens();
    somar();
}

bool OrcamentoConsulta::PesquisarNumero(const QString& texto) {
    QString digitos;
    for (const QChar ch : texto)
        if (ch.isDigit())
            digitos += ch;
    bool ok = false;
    // Nine digits at most, so the value fits an int: "12.345" gives 12345. Text without digits
    // fails the conversion and leaves the grids as they were.
    const int numero = digitos.left(9).toInt(&ok);
    if (!ok || numero <= 0)
        return false;
    // The number is set for this search only. The other filters keep their values and apply again
    // at the next Pesquisar.
    Filtros.Numero = numero;
    Pesquisar();
    Filtros.Numero = 0;
    // True says that the search ran, even if no quote has that number and the list is empty.
    return true;
}

void OrcamentoConsulta::somar() {
    const ConsultaOrcamentos t = SqlTotais();
    TDBQuery q(&m_conexao);
    comum::abrir(q, t.Texto, t.Parametros);
    m_totalOrc = comum::numero(q.Fields(0));
    m_totalQtdeItens = comum::numero(q.Fields(1));
    if (ModoProduto()) {
        // In product mode this is the count of matching items, so two in the same quote count as
        // 2.
        m_numOrc = q.Fields(2).AsInteger();
    } else {
        const ConsultaOrcamentos n = SqlContagem();
        m_numOrc = m_conexao.ExecSQLScalar(n.Texto, n.Parametros).toInt();
    }
    q.Close();
}

void OrcamentoConsulta::AbrirItens() {
    // With an empty list the query still runs, with -1, so that the grid is emptied instead of
    // keeping the items of the quote shown before.
    QVariantMap p{{QStringLiteral("c"), m_lista->Active() && !m_lista->IsEmpty() ? CodVendaAtual() : -1}};
    QString sql = QString::fromUtf8(kColunasItensMesaOrc).arg(valorItemMesaOrc(true)) +
                  QStringLiteral(R"(from "ITEMORC" i left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                                 R"(where i."CODVENDA" = :c )");
    // A quote sought by its number shows its items of every kind.
    if (Filtros.Numero <= 0 && !tipoPedidoMesaOrc(Filtros.TipoPedido).isEmpty()) {
        sql += QStringLiteral(R"(and i."TIPO_VENDA" = :tipo )");
        p.insert(QStringLiteral("tipo"), tipoPedidoMesaOrc(Filtros.TipoPedido));
    }
    comum::abrir(*m_itens, sql + QStringLiteral(R"(order by i."TIPO_VENDA" desc, 5, i."N_ITEM")"), p);
}

void OrcamentoConsulta::abrirItensProduto() {
    QVariantMap p;
    // Passing true leaves out status and kind, the same choice SqlTotais makes in this mode, so
    // grid and totals cover the same items.
    const QString w = condicoes(p, true);
    p.insert(QStringLiteral("prod"), contemMesaOrc(Filtros.Produto));
    comum::abrir(
        *m_itens,
        QString::fromUtf8(kColunasItensMesaOrc).arg(valorItemMesaOrc(true)) + QLatin1String(kOrigemMesaOrc) +
            QStringLiteral(R"(join "ITEMORC" i on i."CODVENDA" = o."CODVENDA" left join "CADPROD" p on )"
                           R"(p."CODPROD" = i."CODPROD" )") +
            w +
            QStringLiteral(R"(and upper(coalesce(p."DESCRICAO", i."DESCRICAO")) like :prod )"
                           R"(order by i."TIPO_VENDA" desc, 5, i."CODVENDA" desc, i."N_ITEM")"),
        p);
    // The first row is the current one after opening, so its quote is the one listed. Without a
    // match, -1 stands for no quote.
    m_orcDoItem = m_itens->IsEmpty() ? -1 : m_itens->FieldByName(QStringLiteral("CODVENDA")).AsInteger();
}

void OrcamentoConsulta::SoOrcamentoDoItem() {
    if (!ModoProduto() || !m_itens->Active() || m_itens->IsEmpty())
        return;
    // Only the list is opened again. The items grid keeps its rows and the clicked position, and
    // the totals still cover every matching item.
    m_orcDoItem = m_itens->FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    const ConsultaOrcamentos lista = SqlLista();
    comum::abrir(*m_lista, lista.Texto, lista.Parametros);
}

ConsultaOrcamentos OrcamentoConsulta::SqlPeso() const {
    // The listed quotes, as the list's own conditions chose them.
    ConsultaOrcamentos c;
    // Two boxes of 12 units at 0.5 kg weigh 0.5 * 2 * 12 = 12 kg. Items whose product is not in
    // CADPROD are left out by the join, and a null weight counts as zero. All the items of a
    // listed quote are weighed, whatever product or kind the filters ask for.
    c.Texto = QStringLiteral(
                  R"(select coalesce(sum(coalesce(p."PESO_BRUTO", 0) * i."ITEMVEN_QTDE" * case when )"
                  R"(i."CALC_VOL" then coalesce(p."QTDE_VOL", 0) else 1 end), 0) from "ITEMORC" i join )"
                  R"("CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" in (select o."CODVENDA")") +
              origemLista(c.Parametros) + QLatin1Char(')');
    return c;
}

double OrcamentoConsulta::CalcularPeso() {
    // Cleared first, so that PesoKg does not keep an older weight when nothing is listed.
    m_peso = 0;
    if (!m_lista->Active() || m_lista->IsEmpty())
        return 0;
    const ConsultaOrcamentos c = SqlPeso();
    m_peso = m_conexao.ExecSQLScalar(c.Texto, c.Parametros).toDouble();
    return m_peso;
}

QStringList OrcamentoConsulta::LegendasRelatorio(const QString& status, const QString& dataInicial,
                                                 const QString& dataFinal) {
    QString periodo;
    const auto preenchida = [](const QString& d) {
        // What is left without slashes, blanks and underscores tells a typed date from an empty
        // edit mask: "__/__/____" counts as not filled in.
        QString t = d;
        t.remove(u'/').remove(u' ').remove(u'_');
        return !t.isEmpty();
    };
    if (preenchida(dataInicial))
        periodo = QStringLiteral("Data Inicial: ") + dataInicial;
    if (preenchida(dataFinal))
        periodo += QStringLiteral("    Data Final: ") + dataFinal;
    QString s = status;
    s.remove(u'&');
    return {QStringLiteral("Status: ") + s, periodo};
}

void OrcamentoConsulta::DescartarEdicao(OrcamentoDados& cadastro) {
    if (!cadastro.Editando())
        return;
    // Taken before Cancelar, which ends the edit that these calls describe. An altered quote gives
    // 0, because its number remains in use and must not be freed.
    const int numero = cadastro.Incluindo() ? cadastro.CodVenda() : 0;
    cadastro.Cancelar();
    if (numero <= 0)
        return;
    // The entry screen's own session holds nothing else now: this commit is the freed number's alone.
    TDBConnection& c = cadastro.Conexao();
    c.ExecSQL(QStringLiteral(R"(delete from "AUX_CODORC" where "AUXCODORC" = :n)"),
              {{QStringLiteral("n"), numero}});
    c.Commit();
}

} // namespace talvex::commerce
