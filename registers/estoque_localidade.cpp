/*
 * Maintains stock locations, the quantity of each product per location and the movement log. Four
 * queries feed the lists; each Carregar, Abrir or Pesquisar method rebuilds its query through
 * ProdutoDados::AbrirConsulta, and the saving methods write through the same queries and share one
 * connection. The rule behind it all is that the locations of a product may not add up to more
 * than its main stock, which PostarEstoque checks under a row lock. Database failures are rolled
 * back and raised again as ERegistroProduto.
 */
#include "registers/estoque_localidade.h"

#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "registers/produto_dados.h"

#include <QDateTime>

namespace talvex::registers {

namespace {

QString elS(const char* texto) {
    return QString::fromUtf8(texto);
}

// State matters only on an open dataset; in any other state there is no pending row, and the
// saving methods return without doing anything.
bool elEditando(const TDataSet& d) {
    return d.Active() && (d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert);
}

QString elContem(const QString& texto) {
    return QLatin1Char('%') + texto + QLatin1Char('%');
}

// Shows two decimals and up to four when present: 1.5 reads as 1.50 and 1.2345 in full. Only the
// display changes, and a list lacking one of the columns is skipped through FindField.
void elQuantidades(TDataSet& d) {
    for (const char* nome : {"QTDE", "QTDE_MINIMA"})
        if (TField* f = d.FindField(QString::fromLatin1(nome)))
            f->DisplayFormat = QStringLiteral("0.00##");
}

// The stock rows with the location's description; only the row's own columns are written back.
const char* const kColunasEstoque = R"(ep.*, el."DESCRICAO_LOCALIDADE")";

} // namespace

EstoqueLocalidadeDados::EstoqueLocalidadeDados(ProdutoDados& dados) : m_dados(dados) {
    iController& c = *dados.FController;
    // Each list gets its own query entity on the shared connection. This has to run before the
    // data sources below, which take the query pointers from these entities.
    for (iModelEntidadePtr* e : {&FQLocalidade, &FQEstoqueLocalidade, &FQEstoqueProduto, &FQLogProduto})
        *e = c.Entidades()->QuerySQL(c.TipoConexao(), c.Conexao());
    DSEstoqueLocalidade = std::make_unique<TDataSource>(FQLocalidade->GetQuery());
    DSProdutosLocalidade = std::make_unique<TDataSource>(FQEstoqueLocalidade->GetQuery());
    DSEstoqueProduto = std::make_unique<TDataSource>(FQEstoqueProduto->GetQuery());
    DSLogProduto = std::make_unique<TDataSource>(FQLogProduto->GetQuery());
    Localidades().UpdateTable = QStringLiteral("ESTOQUE_LOCALIDADE");
    Localidades().KeyFields = QStringLiteral("ID_ESTOQUE_LOCALIDADE");
    // Both lists are joins over several tables, so the table and key to write to are named
    // explicitly. They edit the same stock table, one by location and the other by product.
    for (TDBQuery* q : {&ProdutosLocalidade(), &EstoqueProduto()}) {
        q->UpdateTable = QStringLiteral("ESTOQUE_PRODUTO");
        q->KeyFields = QStringLiteral("ID_ESTOQUE_PRODUTO");
    }
    LogProduto().ReadOnly = true;
}

EstoqueLocalidadeDados::~EstoqueLocalidadeDados() = default;

TDBQuery& EstoqueLocalidadeDados::Localidades() const {
    return *FQLocalidade->GetQuery();
}
TDBQuery& EstoqueLocalidadeDados::ProdutosLocalidade() const {
    return *FQEstoqueLocalidade->GetQuery();
}
TDBQuery& EstoqueLocalidadeDados::EstoqueProduto() const {
    return *FQEstoqueProduto->GetQuery();
}
TDBQuery& EstoqueLocalidadeDados::LogProduto() const {
    return *FQLogProduto->GetQuery();
}

bool EstoqueLocalidadeDados::Bloqueado() const {
    // Both parts are needed: the option alone does not lock users outside that group, nor does the
    // group without the option.
    return m_dados.Config.BloquearEstoqueUsuario && m_dados.GrupoUser();
}

void EstoqueLocalidadeDados::commitar() {
    TDBConnection& c = m_dados.Conexao();
    // Committing is skipped when no transaction is open, so callers can use it without tracking
    // whether their statement started one.
    if (c.InTransaction())
        c.Commit();
}

// --- locations --------------------------------------------------------------------------------------------

void EstoqueLocalidadeDados::PesquisarLocalidade(const QString& texto) {
    TParamValues valores;
    QString condicao;
    // An empty text leaves the condition empty and lists all locations. Otherwise the text travels
    // as a parameter and matches anywhere in the description.
    if (!texto.isEmpty()) {
        condicao = QStringLiteral(R"("DESCRICAO_LOCALIDADE" like :pesquisa)");
        valores.Add(QStringLiteral("pesquisa"), elContem(texto));
    }
    m_dados.AbrirConsulta(*FQLocalidade, DSEstoqueLocalidade.get(), QStringLiteral(R"("ESTOQUE_LOCALIDADE")"),
                          {}, condicao, QStringLiteral(R"("DESCRICAO_LOCALIDADE")"), valores);
}

void EstoqueLocalidadeDados::SalvarLocalidade() {
    TDBQuery& l = Localidades();
    if (!elEditando(l))
        return;
    try {
        TField& d = l.FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE"));
        // Descriptions are stored in upper case, whatever was typed. The change is made while the
        // row is still in edit state, so the Post below writes it.
        d.SetAsString(d.AsString().toUpper());
        l.Post();
        commitar();
    } catch (const ERUVeException& e) {
        m_dados.Conexao().Rollback();
        throw ERegistroProduto(elS("Erro ao salvar: ") + e.Message(), false);
    }
}

void EstoqueLocalidadeDados::ExcluirLocalidade() {
    TDBQuery& l = Localidades();
    if (!l.Active() || l.IsEmpty())
        return;
    try {
        l.Delete();
        commitar();
    } catch (const ERUVeException& e) {
        // Rollback comes first, because a refresh inside the failed transaction could be refused;
        // the refresh then brings back the row the database kept.
        m_dados.Conexao().Rollback();
        l.Refresh();
        throw ERegistroProduto(elS("Erro ao excluir: ") + e.Message(), false);
    }
}

// --- stock rows
// ---------------------------------------------------------------------------------------------

void EstoqueLocalidadeDados::CarregarEstoqueLocalidade(int idLocalidade, FiltroLocalidade filtro,
                                                       const QString& texto, bool somenteEstoque,
                                                       bool somenteMinimo) {
    // The tables are joined here in the condition rather than in the table list, so this base part
    // must always be present. The optional filters are appended to it with "and".
    QString condicao =
        QStringLiteral(R"(ep."ID_ESTOQUE_LOCALIDADE" = :localidade and p."CODPROD" = )"
                       R"(ep."ID_PRODUTO" and el."ID_ESTOQUE_LOCALIDADE" = ep."ID_ESTOQUE_LOCALIDADE")");
    TParamValues valores{{QStringLiteral("localidade"), idLocalidade}};
    if (!texto.isEmpty()) {
        switch (filtro) {
        case FiltroLocalidade::Codigo: {
            // Keeps only the digits, so "12-3" searches for code 123.
            QString digitos;
            for (QChar ch : texto)
                if (ch.isDigit())
                    digitos += ch;
            // A code without digits matches nothing, rather than every product.
            condicao += QStringLiteral(R"( and p."CODPROD" = :codigo)");
            valores.Add(QStringLiteral("codigo"),
                        digitos.isEmpty() ? QVariant(-1) : QVariant(digitos.toLongLong()));
            break;
        }
        // The reference must match as a whole, unlike the description below, which is found
        // anywhere in the text.
        case FiltroLocalidade::Referencia:
            condicao += QStringLiteral(R"( and p."REF_CODFORN" = :pesquisa)");
            valores.Add(QStringLiteral("pesquisa"), texto);
            break;
        case FiltroLocalidade::Descricao:
            condicao += QStringLiteral(R"( and p."DESCRICAO" like (:pesquisa))");
            valores.Add(QStringLiteral("pesquisa"), elContem(texto));
            break;
        }
    }
    if (somenteEstoque)
        condicao += QStringLiteral(R"( and ep."QTDE" > 0)");
    // The limit is included: a minimum of 5 lists a row holding 5, in line with the comparison in
    // Cor.
    if (somenteMinimo)
        condicao += QStringLiteral(R"( and ep."QTDE_MINIMA" >= "QTDE")");
    m_dados.AbrirConsulta(
        *FQEstoqueLocalidade, DSProdutosLocalidade.get(),
        QStringLiteral(R"("ESTOQUE_LOCALIDADE" as el, "CADPROD" as p, "ESTOQUE_PRODUTO" as ep)"),
        elS(kColunasEstoque) + QStringLiteral(R"(, p."DESCRICAO", p."CODPROD", p."REF_CODFORN")"), condicao,
        QStringLiteral(R"(p."DESCRICAO", el."DESCRICAO_LOCALIDADE")"), valores);
    // Done after opening, when the fields can be looked up. Product and location data are only
    // shown here, while the quantities remain editable.
    for (const char* nome : {"ID_PRODUTO", "DESCRICAO", "CODPROD", "REF_CODFORN", "DESCRICAO_LOCALIDADE"})
        ProdutosLocalidade().FieldByName(QString::fromLatin1(nome)).ReadOnly = true;
    elQuantidades(ProdutosLocalidade());
}

void EstoqueLocalidadeDados::AbrirEstoqueProduto(int codProd) {
    m_dados.AbrirConsulta(
        *FQEstoqueProduto, DSEstoqueProduto.get(),
        QStringLiteral(R"("ESTOQUE_PRODUTO" as ep, "ESTOQUE_LOCALIDADE" as el)"), elS(kColunasEstoque),
        QStringLiteral(R"(ep."ID_PRODUTO" = :codprod and ep."ID_ESTOQUE_LOCALIDADE" = )"
                       R"(el."ID_ESTOQUE_LOCALIDADE")"),
        QStringLiteral(R"(el."DESCRICAO_LOCALIDADE")"), {{QStringLiteral("codprod"), codProd}});
    EstoqueProduto().FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE")).ReadOnly = true;
    elQuantidades(EstoqueProduto());
}

void EstoqueLocalidadeDados::IncluirEstoqueProduto(int codProd, int idLocalidade,
                                                   const QString& descricaoLocalidade) {
    TDBQuery& e = EstoqueProduto();
    // An open list is used as it is, so it must already be the one for codProd; a closed one is
    // opened first.
    if (!e.Active())
        AbrirEstoqueProduto(codProd);
    // A row already being inserted is reused, so choosing another location changes the pending row
    // instead of adding a second one.
    if (e.State() != TDataSetState::dsInsert)
        e.Append();
    e.FieldByName(QStringLiteral("ID_PRODUTO")).SetAsInteger(codProd);
    // Without a location the row stays pending with that column unset, and PostarEstoque will ask
    // for one.
    if (idLocalidade > 0) {
        e.FieldByName(QStringLiteral("ID_ESTOQUE_LOCALIDADE")).SetAsInteger(idLocalidade);
        // Read-only to the grid; shown from the chosen location.
        TField& d = e.FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE"));
        d.ReadOnly = false;
        d.SetAsString(descricaoLocalidade);
        d.ReadOnly = true;
    }
}

// Serves both stock lists, which carry the same key and quantity columns. When the check refuses
// the row, it is left in edit state for the operator to correct.
void EstoqueLocalidadeDados::PostarEstoque(TDBQuery& lista) {
    if (!elEditando(lista))
        return;
    // Comes before the fields are read, so that the check sees the values Post will write.
    lista.UpdateRecord();
    // Taken before Post, which ends the insert state; both the sum and the history text depend on
    // it.
    const bool inserindo = lista.State() == TDataSetState::dsInsert;
    const TField& localidade = lista.FieldByName(QStringLiteral("ID_ESTOQUE_LOCALIDADE"));
    if (localidade.IsNull())
        throw ERegistroProduto(elS("Escolha a localidade do estoque."), true);
    const int codProd = lista.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger();
    const double qtde = lista.FieldByName(QStringLiteral("QTDE")).AsFloat();
    TDBConnection& c = m_dados.Conexao();
    try {
        // The product row stays locked until the commit, so two workstations cannot both pass the check.
        TDBQuery q(&c);
        // Sums the other locations of the product. On an edit the row's own location is left out,
        // as its old quantity is about to be replaced: with A at 6 and B at 4, changing A to 5
        // gives a sum of 4 and a total of 9. An insert counts every existing row. The cast gives
        // the bare parameter a type, and "of p" restricts the lock to the product row.
        q.SQL.SetText(QStringLiteral(
            R"(select p."ESTOQUE", (select COALESCE(sum(ep."QTDE"), 0) from "ESTOQUE_PRODUTO" as ep )"
            R"(where ep."ID_PRODUTO" = p."CODPROD" and (CAST(:inserindo AS boolean) or ep."ID_ESTOQUE_LOCALIDADE" <> :localidade)) )"
            R"(as qtde, (select el."DESCRICAO_LOCALIDADE" from "ESTOQUE_LOCALIDADE" el where )"
            R"(el."ID_ESTOQUE_LOCALIDADE" = :localidade) as descricao from "CADPROD" p where p."CODPROD" = )"
            R"(:codprod for update of p)"));
        q.ParamByName(QStringLiteral("inserindo")).SetAsBoolean(inserindo);
        q.ParamByName(QStringLiteral("localidade")).SetAsInteger(localidade.AsInteger());
        q.ParamByName(QStringLiteral("codprod")).SetAsInteger(codProd);
        q.Open();
        if (q.IsEmpty())
            throw ERegistroProduto(elS("Produto não encontrado: ") + QString::number(codProd), false);
        // Example for the check below: with 10 in main stock and 6 elsewhere, a quantity of 4
        // passes, since 10.00005 is not below 10, while 4.0001 is refused, since 10.00005 is below
        // 10.0001.
        const double principal = q.Fields(0).AsFloat();
        const double soma = q.Fields(1).AsFloat();
        const QString descricao = q.Fields(2).AsString();
        q.Close();
        // Four decimals are what the columns keep; a difference below that is rounding, not stock.
        if (principal + 0.00005 < soma + qtde)
            throw ERegistroProduto(
                elS("Qtde do estoque principal não pode ser menor que o total de localidades!"), true);
        const TFormatSettings& fs = TFormatSettings::Brazil();
        // Gives date and time, user, operation, location and quantity, ending for example in
        // "ALTERAÇÃO - DEPOSITO - QTDE: 4,00". The quantity is rounded to two decimals in this
        // text only.
        const QString historico = FormatDateTime(QStringLiteral("c"), QDateTime::currentDateTime(), fs) +
                                  u' ' + m_dados.Usuario() +
                                  (inserindo ? elS(" INCLUSÃO - ") : elS(" ALTERAÇÃO - ")) + descricao +
                                  elS(" - QTDE: ") + FormatFloat(QStringLiteral("0.00"), qtde, fs);
        // The history line and the row go in one transaction.
        m_dados.produtoDAO->AtualizaHistoricoEstoque(codProd, historico, false, 0);
        lista.Post();
        c.Commit();
    } catch (const ERegistroProduto&) {
        // Handled apart from database errors so that the messages worded above reach the caller
        // unchanged, with their flag and without the "Erro ao salvar: " prefix. The rollback also
        // releases the lock on the product row.
        if (c.InTransaction())
            c.Rollback();
        throw;
    } catch (const ERUVeException& e) {
        if (c.InTransaction())
            c.Rollback();
        throw ERegistroProduto(elS("Erro ao salvar: ") + e.Message(), false);
    }
}

void EstoqueLocalidadeDados::ExcluirEstoque(TDBQuery& lista) {
    if (!lista.Active() || lista.IsEmpty())
        return;
    // A row not yet posted does not exist in the database, so it is simply discarded, with no
    // delete and no commit.
    if (lista.State() == TDataSetState::dsInsert) {
        lista.Cancel();
        return;
    }
    try {
        lista.Delete();
        commitar();
    } catch (const ERUVeException& e) {
        m_dados.Conexao().Rollback();
        lista.Refresh();
        throw ERegistroProduto(elS("Erro ao excluir: ") + e.Message(), false);
    }
}

void EstoqueLocalidadeDados::ZerarEstoqueLocalidade(int idLocalidade) {
    TFiltros f;
    // Sets the quantity of every row of the location with a single update; the minimum quantities
    // stay as they are. The open lists are not reloaded here and show the zeros once they are
    // opened again.
    f.Add(QStringLiteral("colunas"), QStringLiteral(R"("QTDE" = 0)"))
        .Add(QStringLiteral("condicao"), QStringLiteral(R"(where "ID_ESTOQUE_LOCALIDADE" = :localidade)"))
        .Param(QStringLiteral("localidade"), idLocalidade);
    try {
        m_dados.FQuery->ExecSQL(QStringLiteral(R"("ESTOQUE_PRODUTO")"), TTypeCRUD::tpUpdate, f);
        commitar();
    } catch (const ERUVeException& e) {
        m_dados.Conexao().Rollback();
        throw ERegistroProduto(elS("Erro ao salvar: ") + e.Message(), false);
    }
}

// --- log -------------------------------------------------------------------------------------------------

const QStringList& EstoqueLocalidadeDados::Operacoes() {
    static const QStringList o{elS("Inclusão"), elS("Consulta"),       elS("Alteração"),
                               elS("Exclusão"), QStringLiteral("SQL"), QStringLiteral("Todos")};
    return o;
}

QString EstoqueLocalidadeDados::TextoOperacao(int tipoCrud) {
    // These texts are repeated in the case expression of CarregarLogProduto, so a change to one
    // belongs in both. Codes outside 0 to 3 give an empty text.
    switch (tipoCrud) {
    case 0:
        return elS("Inclusão");
    case 1:
        return elS("Leitura");
    case 2:
        return elS("Alteração");
    case 3:
        return elS("Exclusão");
    default:
        return {};
    }
}

CorEstoque EstoqueLocalidadeDados::Cor(double qtde, double qtdeMinima) {
    // Tested first, so an empty or negative stock counts as Zerado even when the minimum is 0.
    // With a minimum of 5, a quantity of 5 is Minimo and 5.01 is Normal.
    if (qtde <= 0)
        return CorEstoque::Zerado;
    if (qtde <= qtdeMinima)
        return CorEstoque::Minimo;
    return CorEstoque::Normal;
}

QDate EstoqueLocalidadeDados::DataDoCampo(const QString& texto) {
    QDate d;
    // Empty, unreadable or impossible dates fall back to today, so callers always get a valid date
    // for the log period.
    if (TryStrToDate(texto.trimmed(), d, TFormatSettings::Brazil()) && d.isValid())
        return d;
    return QDate::currentDate();
}

void EstoqueLocalidadeDados::CarregarLogProduto(int codProd, const QDate& de, const QDate& ate,
                                                const QString& localidade, int operacao) {
    // Moves without a location (id 0) have no location row; they stay in the list.
    QString condicao = QStringLiteral("lp.data between :de and :ate and lp.id_produto = :codprod");
    // The period includes both days in full, from midnight of the first to the last millisecond of
    // the second. With the same date twice it covers that one day.
    TParamValues valores{{QStringLiteral("de"), QDateTime(de, QTime(0, 0, 0))},
                         {QStringLiteral("ate"), QDateTime(ate, QTime(23, 59, 59, 999))},
                         {QStringLiteral("codprod"), codProd}};
    // Once a location is given, moves without one drop out, because their joined description is
    // null and never matches "like".
    if (!localidade.isEmpty()) {
        condicao += QStringLiteral(R"( and el."DESCRICAO_LOCALIDADE" like (:localidade))");
        valores.Add(QStringLiteral("localidade"), elContem(localidade));
    }
    if (operacao >= 0 && operacao < Operacoes().size() - 1) {
        condicao += QStringLiteral(" and lp.tipo_crud = :tipo");
        valores.Add(QStringLiteral("tipo"), operacao);
    }
    // The left join is what keeps moves without a location row; an inner join would lose them.
    // Newest moves come first.
    m_dados.AbrirConsulta(
        *FQLogProduto, DSLogProduto.get(),
        QStringLiteral(R"(log_produto lp left join "ESTOQUE_LOCALIDADE" el on el."ID_ESTOQUE_LOCALIDADE" = )"
                       R"(lp.id_estoque_localidade)"),
        elS(R"(lp.*, el."DESCRICAO_LOCALIDADE", case lp.tipo_crud when 0 then 'Inclusão' when 1 then )"
            R"('Leitura' when 2 then 'Alteração' when 3 then 'Exclusão' else '' end as "tpCrud")"),
        condicao, QStringLiteral("lp.data desc"), valores);
}

} // namespace talvex::registers
