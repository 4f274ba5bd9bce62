// The import dialogs' data: approved quotes for an order, finished orders for a sale.
#include "services/importa_servicos.h"

#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "services/modelo_dao_servicos.h"
#include "services/services_exceptions.h"
#include "services/servicos_comuns.h"

namespace talvex::services {

using comum::abrir;
using comum::campo;

namespace {
// Builds a LIKE pattern that finds the text anywhere, taking percent signs and underscores
// literally. The text 50%_a becomes %50\%\_A%. It is upper-cased because the queries compare
// against upper(...). Empty text gives %%, which matches every row.
QString padraoContem(const QString& texto) {
    QString t = texto.toUpper();
    // The backslash has to be doubled first; done later, it would also double the ones just added
    // in front of % and _, and they would stop escaping.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}
} // namespace

// The data sources are built on raw pointers to the queries; ownership of the queries stays with
// m_orc and m_itens.
ImportaOrcamentoDados::ImportaOrcamentoDados(TDBConnection& conexao) : m_conexao(conexao) {
    m_orc = std::make_unique<TDBQuery>(&m_conexao);
    m_itens = std::make_unique<TDBQuery>(&m_conexao);
    m_orc->ReadOnly = m_itens->ReadOnly = true;
    m_fonteOrc = std::make_unique<TDataSource>(m_orc.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
}

ImportaOrcamentoDados::~ImportaOrcamentoDados() = default;

// Opens the items of one quote. Callers pass -1 when there is none, so the query still opens with
// its columns. The join to CADPROD leaves out an item whose product is not registered, and brings
// the VALOR that Selecionado hands on as Custo.
void ImportaOrcamentoDados::abrirItens(int codVenda) {
    abrir(*m_itens,
          QStringLiteral(
              R"(select i."CODVENDA", i."CODPROD", i."DESC_ITEM", i."ITEMVEN_QTDE", i."ITEMVEN_PRECO", )"
              R"(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" as "somatotal", p."CODGRUPO", p."VALOR" )"
              R"(from "ITEMORC" i join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
              R"(where i."CODVENDA" = :c order by p."DESCRICAO", i."ID_ITEMORC")"),
          {{QStringLiteral("c"), codVenda}});
}

// Lists approved quotes whose customer name contains the text; a null DELETADO counts as not
// deleted. The choice of name column is kept in m_razao, so a later PesquisarNumero shows the same
// kind of name.
void ImportaOrcamentoDados::PesquisarNome(const QString& texto, bool razao) {
    m_razao = razao;
    // The column name goes into the SQL text and is one of these two constants, while the user's
    // text travels as the bound :t. One arg call fills both places marked %1.
    const QString nome = razao ? QStringLiteral(R"(c."RAZAOSOC")") : QStringLiteral(R"(c."NOME")");
    abrir(*m_orc,
          QStringLiteral(
              R"(select o."CODVENDA", %1 as "NOME", o."DATA", o."CODCLI", o."CODFORMAPAGTO", o."CODVEND", )"
              R"(o."PERCENT_VENDA", o."VALOR_VISTA_PRAZO" from "ORC" o join "CADCLI" c on )"
              R"(c."CODCLI" = o."CODCLI" where o."STATUS" = 'APROVADO' and not coalesce(o."DELETADO", )"
              R"(false) and upper(coalesce(%1, '')) like :t order by o."DATA", o."CODVENDA")")
              .arg(nome),
          {{QStringLiteral("t"), padraoContem(texto)}});
    // Has to follow the opening of m_orc, since it reads the quote number from its current row.
    MostrarItens();
}

// Works in the opposite direction to PesquisarNome: items first, then the quote they belong to.
// True means that digits were given, not that a quote was found. Text without digits returns false
// and leaves both queries as they were.
bool ImportaOrcamentoDados::PesquisarNumero(const QString& texto) {
    const QString d = comum::soDigitos(texto);
    if (d.isEmpty())
        return false;
    bool ok = false;
    // Nine digits at most keep the value within an int: 999999999 is below the limit of
    // 2147483647.
    const int n = d.left(9).toInt(&ok);
    abrirItens(ok ? n : -1);
    const QString nome = m_razao ? QStringLiteral(R"(c."RAZAOSOC")") : QStringLiteral(R"(c."NOME")");
    abrir(*m_orc,
          QStringLiteral(
              R"(select o."CODVENDA", %1 as "NOME", o."DATA", o."CODCLI", o."CODFORMAPAGTO", o."CODVEND", )"
              R"(o."PERCENT_VENDA", o."VALOR_VISTA_PRAZO" from "ORC" o join "CADCLI" c on )"
              R"(c."CODCLI" = o."CODCLI" where o."STATUS" = 'APROVADO' and not coalesce(o."DELETADO", )"
              R"(false) and o."CODVENDA" = :c order by %1)")
              .arg(nome),
          {{QStringLiteral("c"), m_itens->IsEmpty() ? -1 : campo(*m_itens, "CODVENDA").AsInteger()}});
    return true;
}

// Call it whenever the current row of m_orc changes; the items do not follow by themselves.
void ImportaOrcamentoDados::MostrarItens() {
    abrirItens(m_orc->Active() && !m_orc->IsEmpty() ? campo(*m_orc, "CODVENDA").AsInteger() : -1);
}

// Takes the heading from the current row of m_orc and the lines from whatever m_itens holds, so
// MostrarItens must have run for that row. With no quote listed the result is a default record
// without lines.
OrcamentoImportado ImportaOrcamentoDados::Selecionado() const {
    OrcamentoImportado o;
    if (!m_orc->Active() || m_orc->IsEmpty())
        return o;
    o.CodVenda = campo(*m_orc, "CODVENDA").AsInteger();
    o.CodCli = campo(*m_orc, "CODCLI").AsInteger();
    o.CodFormaPagto = campo(*m_orc, "CODFORMAPAGTO").AsInteger();
    o.CodVend = campo(*m_orc, "CODVEND").AsInteger();
    o.PercentVenda = campo(*m_orc, "PERCENT_VENDA").AsString();
    o.ValorVistaPrazo = campo(*m_orc, "VALOR_VISTA_PRAZO").AsString();
    for (int r = 0; r < m_itens->RecordCount(); ++r) {
        OrcamentoImportado::Linha l;
        l.CodProd = m_itens->ValueAt(r, QStringLiteral("CODPROD")).toInt();
        l.CodGrupo = m_itens->ValueAt(r, QStringLiteral("CODGRUPO"));
        l.Qtde = Currency(m_itens->ValueAt(r, QStringLiteral("ITEMVEN_QTDE")).toDouble());
        l.Preco = Currency(m_itens->ValueAt(r, QStringLiteral("ITEMVEN_PRECO")).toDouble());
        l.Custo = Currency(m_itens->ValueAt(r, QStringLiteral("VALOR")).toDouble());
        l.Descricao = m_itens->ValueAt(r, QStringLiteral("DESC_ITEM")).toString();
        o.Linhas << l;
    }
    return o;
}

ImportaServicosDados::ImportaServicosDados(TDBConnection& conexao) : m_conexao(conexao) {
    m_servicos = std::make_unique<TDBQuery>(&m_conexao);
    m_itens = std::make_unique<TDBQuery>(&m_conexao);
    m_servicos->ReadOnly = m_itens->ReadOnly = true;
    m_fonteServicos = std::make_unique<TDataSource>(m_servicos.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
}

ImportaServicosDados::~ImportaServicosDados() = default;

namespace {
// Shared by both searches so that Importar finds the same columns whichever one filled the list.
// The trailing space matters, because the callers append their where clause directly.
const char* const kColunasOS =
    R"(select s."CODSERV", c."NOME", s."DATAEMISSAO", s."DATAFECHA", s."TOTALVENDA", s."STATUS", s."CODCLI", )"
    R"(s."CODFORMAPAGTO", c."CODCIDADE" from "SERVICOS" s join "CADCLI" c on c."CODCLI" = s."CODCLI" )";
}

// Builds the query from the filters that are set: an empty Status and an invalid date each add no
// condition. Values are bound, and only fixed column names enter the SQL text. The items of the
// first order found are then shown.
void ImportaServicosDados::Pesquisar(const FiltroImportaServicos& f) {
    // Emission date is the fallback for any text other than the two tested below. The chosen
    // column serves both date limits and the sorting.
    QString coluna = QStringLiteral(R"(s."DATAEMISSAO")");
    if (f.ColunaData == QLatin1String("DATA PREV. FIN."))
        coluna = QStringLiteral(R"(s."DATAPREVENTREGA")");
    else if (f.ColunaData == QLatin1String("FECHAMENTO"))
        coluna = QStringLiteral(R"(s."DATAFECHA")");
    QString sql =
        QString::fromLatin1(kColunasOS) + QStringLiteral(R"(where upper(coalesce(c."NOME", '')) like :t)");
    QVariantMap p{{QStringLiteral("t"), padraoContem(f.Nome)}};
    if (!f.Status.isEmpty()) {
        sql += QStringLiteral(R"( and s."STATUS" = :st)");
        p.insert(QStringLiteral("st"), f.Status);
    }
    if (f.Inicial.isValid()) {
        sql += QStringLiteral(" and %1 >= :i").arg(coluna);
        p.insert(QStringLiteral("i"), QDateTime(f.Inicial, QTime(0, 0)));
    }
    if (f.Final.isValid()) {
        sql += QStringLiteral(" and %1 < :f").arg(coluna);
        // The upper limit is the start of the following day, exclusive, so the whole last day
        // counts. With a final date of 12 March the condition is before 13 March 00:00, and an
        // order stamped 12 March 18:30 is included.
        p.insert(QStringLiteral("f"), QDateTime(f.Final.addDays(1), QTime(0, 0)));
    }
    abrir(*m_servicos, sql + QStringLiteral(R"( order by %1 desc, s."CODSERV" desc)").arg(coluna), p);
    MostrarItens(m_servicos->IsEmpty() ? QList<int>()
                                       : QList<int>{campo(*m_servicos, "CODSERV").AsInteger()});
}

// Finds one finished order by its number, going through its items, so an order without items is
// reported as not found. Blank text empties both lists and returns false without a message.
bool ImportaServicosDados::PesquisarNumero(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        MostrarItens({});
        // The condition false gives an open query with the usual columns and no rows, so code
        // reading m_servicos needs no special case.
        abrir(*m_servicos, QString::fromLatin1(kColunasOS) + QStringLiteral("where false"));
        return false;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    // Text that is not a number becomes -1 and ends in the not-found message below.
    MostrarItens({ok ? n : -1});
    abrir(*m_servicos,
          QString::fromLatin1(kColunasOS) +
              QStringLiteral(R"(where s."CODSERV" = :c and s."STATUS" = 'FINALIZADO' order by c."NOME")"),
          {{QStringLiteral("c"), m_itens->IsEmpty() ? -1 : campo(*m_itens, "CODSERV").AsInteger()}});
    if (m_servicos->IsEmpty()) {
        ShowMessage(QStringLiteral("O.S. não encontrado!"));
        return false;
    }
    return true;
}

// Shows the items of all the orders given in one listing, with a single array parameter however
// many there are; an empty list matches nothing. Sorting is by product description, so the items
// of several orders come mixed.
void ImportaServicosDados::MostrarItens(const QList<int>& ordens) {
    abrir(*m_itens,
          QStringLiteral(
              R"(select i."CODSERV", i."CODPROD", p."DESCRICAO", i."ITEMVEN_QTDE", i."ITEMVEN_PRECO", )"
              R"(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" as "vTotal", i."CODPROD_COMP", p."NUMCFOP", )"
              R"(p."ST", p."NCM", p."UNIDADE" from "SERVITEMVENDA" i join "CADPROD" p on )"
              R"(p."CODPROD" = i."CODPROD" where i."CODSERV" = any(CAST(:ids AS integer[])) )"
              R"(order by p."DESCRICAO", i."ID_SERVITEMVENDA")"),
          {{QStringLiteral("ids"), ArrayDeOS(ordens)}});
}

Currency ImportaServicosDados::VProd(Currency qtde, Currency preco) {
    const qint64 raw = (qtde * preco).raw();
    qint64 centavos = raw / 100;
    const qint64 resto = raw % 100;
    if (resto >= 50)
        ++centavos;
    else if (resto <= -50)
        --centavos;
    return Currency::fromRaw(centavos * 100);
}

// Copies the items on show into ITEMVENDA for codVenda and fills the heading fields of venda. The
// lines come from m_itens, not from ordens, so MostrarItens must have been called with the same
// orders beforehand. The checks throw before anything is written.
void ImportaServicosDados::Importar(const QList<int>& ordens, TDataSet& venda, int codVenda) {
    if (ordens.isEmpty())
        throw EServicos(QStringLiteral("Selecione a O.S. a importar."));
    if (ordens.size() > kMaximoOrdens)
        throw EServicos(QStringLiteral("Selecione no máximo %1 O.S. de uma vez (%2 selecionadas).")
                            .arg(kMaximoOrdens)
                            .arg(ordens.size()));
    // Stays empty for a single order, and that is how the code further down tells the two cases
    // apart. Orders 101, 102 and 103 give "OS Nº: 101; 102; 103".
    QString grupo;
    if (ordens.size() > 1) {
        grupo = QStringLiteral("OS Nº: ") + QString::number(ordens.first());
        for (int k = 1; k < ordens.size(); ++k)
            grupo += QStringLiteral("; ") + QString::number(ordens.at(k));
    }
    // The last order in the list supplies the customer, payment form and city of the sale. Locate
    // moves m_servicos to its row, and the field copies at the end depend on that position.
    const int atual = ordens.last();
    if (!m_servicos->Locate(QStringLiteral("CODSERV"), atual))
        throw EServicos(QStringLiteral("O.S. %1 não está na lista.").arg(atual));
    // Filled by position in two places below, so a new or moved field has to be matched in both
    // brace lists.
    struct Linha {
        int CodProd = 0, CodComp = 0;
        Currency Qtde, Preco;
        QString Cfop, St, Ncm, Descricao, Unidade;
    };
    QList<Linha> linhas;
    for (int r = 0; r < m_itens->RecordCount(); ++r) {
        const auto v = [&](const char* n) { return m_itens->ValueAt(r, QString::fromLatin1(n)); };
        linhas.append({v("CODPROD").toInt(), v("CODPROD_COMP").toInt(),
                       Currency(v("ITEMVEN_QTDE").toDouble()), Currency(v("ITEMVEN_PRECO").toDouble()),
                       v("NUMCFOP").toString(), v("ST").toString(), v("NCM").toString(),
                       v("DESCRICAO").toString(), v("UNIDADE").toString()});
    }
    const QString insert = QStringLiteral(
        R"(insert into "ITEMVENDA" ("CODVENDA", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "NUMCFOP", "SIT_TRIB", )"
        R"("NCM_ITEM", "N_ITEM", "DESC_ITEM", "UNIDADE", "SOMA_VALOR_ITEM", "CODPROD_COMP", "V_PROD") values )"
        R"((:v, :p, CAST(:q AS numeric), CAST(:pr AS numeric), :cfop, :st, :ncm, :n, :d, :u, true, :comp, )"
        R"(CAST(:vp AS numeric)))");
    // Every row or none: the message names the row that failed.
    m_conexao.RunInSavepoint([&] {
        int n = 0;
        for (const Linha& l : linhas) {
            ++n;
            QList<Linha> saida;
            // A line that carries a composition code is replaced by the products making up that
            // composition.
            if (l.CodComp > 0) {
                TDBQuery q(&m_conexao);
                // The subselect is limited to one row, so each component comes out once even if
                // the composition has several. If it finds no row, the cross join yields nothing
                // and the line is kept as it stands.
                abrir(
                    q,
                    QStringLiteral(
                        R"(select coalesce(c."QTDE_UNIT", 0), s."CODPROD_ACAB_SUB", coalesce(s."QTDE_UNIT", 0), )"
                        R"(p."DESCRICAO", coalesce(p."VALORF", 0), p."NUMCFOP", p."ST", p."NCM", p."UNIDADE" )"
                        R"(from (select "QTDE_UNIT" from "CADPROD_COMP" where "CODPROD_COMP" = :c )"
                        R"(order by "N_ITEM", "CODPROD_COMP" limit 1) c, "CADPROD_COMP_SUB" s join "CADPROD" p )"
                        R"(on p."CODPROD" = s."CODPROD_ACAB_SUB" where s."CODPROD_SUPR" = :c )"
                        R"(order by s."N_ITEM", s."CODPROD_COMP_SUB")"),
                    {{QStringLiteral("c"), l.CodComp}});
                for (; !q.Eof(); q.Next())
                    saida.append({q.Fields(1).AsInteger(), l.CodComp,
                                  Currency(q.Fields(0).AsFloat()) * Currency(q.Fields(2).AsFloat()),
                                  Currency(q.Fields(4).AsFloat()), q.Fields(5).AsString(),
                                  q.Fields(6).AsString(), q.Fields(7).AsString(), q.Fields(3).AsString(),
                                  q.Fields(8).AsString()});
            }
            // Covers both an ordinary line and a composition without components, so each source
            // line gives at least one row.
            if (saida.isEmpty())
                saida.append(l);
            for (const Linha& s : saida) {
                try {
                    // Quantities and amounts are sent as text and cast to numeric in the
                    // statement, so they do not pass through floating point again. CODPROD_COMP is
                    // null for a line without a composition.
                    m_conexao.ExecSQL(
                        insert, {{QStringLiteral("v"), codVenda},
                                 {QStringLiteral("p"), s.CodProd},
                                 {QStringLiteral("q"), s.Qtde.toString()},
                                 {QStringLiteral("pr"), s.Preco.toString()},
                                 {QStringLiteral("cfop"), s.Cfop},
                                 {QStringLiteral("st"), s.St},
                                 {QStringLiteral("ncm"), s.Ncm},
                                 {QStringLiteral("n"), n},
                                 {QStringLiteral("d"), s.Descricao},
                                 {QStringLiteral("u"), s.Unidade},
                                 {QStringLiteral("comp"), l.CodComp > 0 ? QVariant(l.CodComp) : QVariant()},
                                 {QStringLiteral("vp"), VProd(s.Qtde, s.Preco).toString()}});
                } catch (const ERUVeException& e) {
                    // Rethrown so that the error leaves the savepoint block. The last arg call
                    // replaces %3 and %4 in one pass; chained calls would take a %4 inside a
                    // product description for the placeholder.
                    throw EServicos(QStringLiteral("Erro ao importar o item %1 (produto %2 - %3): %4")
                                        .arg(n)
                                        .arg(s.CodProd)
                                        .arg(s.Descricao, e.Message()));
                }
            }
        }
    });
    // Reached after the inserts have succeeded, so a failed import leaves these fields untouched.
    // They are set here but not posted; that is left to the caller.
    campo(venda, "COD_SAIDA_NF_GRUPO").SetAsString(grupo);
    campo(venda, "CODCLI").SetAsInteger(campo(*m_servicos, "CODCLI").AsInteger());
    campo(venda, "CODFORMAPAGTO").SetValue(campo(*m_servicos, "CODFORMAPAGTO").Value());
    campo(venda, "CODCIDADE").SetValue(campo(*m_servicos, "CODCIDADE").Value());
    campo(venda, "SOMENTE_NF").SetAsBoolean(true);
    // A single order is linked by its number; several are identified by the text in
    // COD_SAIDA_NF_GRUPO instead.
    if (grupo.isEmpty())
        campo(venda, "CODSERV").SetAsInteger(atual);
    campo(venda, "ESTOQUE_NF_GRUPO").SetAsBoolean(true);
    campo(venda, "DADOSADIC").SetAsString(QStringLiteral("Referente a ") + grupo);
}

} // namespace talvex::services
