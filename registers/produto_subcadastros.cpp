/*
 * Runs the small lookup tables behind the product register and the lists that belong to one
 * product, each through its own query and data source opened once in the constructor. A
 * table-driven part serves the lookup tables from a single array of definitions, while the product
 * lists are filtered by the product on screen. Edits follow one path: a row is appended or put in
 * edit, the screen's pending values are pulled in, defaults are completed, then the row is posted
 * and committed. Everything runs on the connection of the register, so posts, deletes and
 * rollbacks act on that shared session. Group and pricing deletions are offered to the app
 * callback before the local row is touched.
 */
#include "registers/produto_subcadastros.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/produto_dados.h"

namespace talvex::registers {

namespace {

QString scS(const char* texto) {
    return QString::fromUtf8(texto);
}

// Active is tested first, so a closed dataset counts as not editing whatever its state. The save
// and cancel methods return silently when this is false, and the add methods keep a row already
// being edited instead of appending another.
bool scEditando(const TDataSet& d) {
    return d.Active() && (d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert);
}

// Rows are indexed by the numeric value of SubCadastro, so their order must match the enum
// exactly. Adding or moving an enumerator means changing this array in the same place. The table
// name is written as SQL needs it, quoted where required, while the update table and key are plain
// names.
const DefinicaoSubCadastro kDefinicoes[] = {
    {scS("Grupo"), scS(R"("CADGRUPO")"), scS("CADGRUPO"), scS("CODGRUPO"), true, scS(R"("DESCRICAO")"),
     scS(R"("DESCRICAO")"), scS("DESCRICAO"), false},
    {scS("Classe/Modelo"), scS(R"("CADCLASSE")"), scS("CADCLASSE"), scS("CODCLASSE"), true,
     scS(R"("DESCRICAO")"), scS(R"("DESCRICAO")"), scS("DESCRICAO"), true},
    {scS("SubClasse"), scS(R"("CADSUBCLASSE")"), scS("CADSUBCLASSE"), scS("CODSUBCLASSE"), true,
     scS(R"("DESCRICAO")"), scS(R"("DESCRICAO")"), scS("DESCRICAO"), true},
    {scS("Família/Marca"), scS(R"("CADFAMILIA")"), scS("CADFAMILIA"), scS("CODFAMILIA"), true,
     scS(R"("DESCRICAO")"), scS(R"("DESCRICAO")"), scS("DESCRICAO"), true},
    {scS("Tipo Refeição"), scS(R"("CADTIPOREF")"), scS("CADTIPOREF"), scS("CODTIPOREF"), true,
     scS(R"("DESCRICAO_TIPOREF")"), scS(R"("DESCRICAO_TIPOREF")"), scS("DESCRICAO_TIPOREF"), true},
    {scS("Precificação"), scS("precificacao"), scS("precificacao"), scS("id"), false, scS("tipo"),
     scS("grupo, tipo"), scS("tipo"), false},
    {scS("Bonificação"), scS(R"("BONIFICACAO")"), scS("BONIFICACAO"), scS("CODBONIFICACAO"), false, QString(),
     scS(R"("INDICE_MIN")"), QString(), false},
    {scS("Fases de Fabricação"), scS(R"("CADFASE")"), scS("CADFASE"), scS("CODFASE"), false,
     scS(R"("DESCRICAO")"), scS(R"("DESCRICAO")"), scS("DESCRICAO"), false},
    {scS("Máquinas"), scS(R"("CADMAQUINA")"), scS("CADMAQUINA"), scS("CODMAQUINA"), false, QString(),
     scS(R"("DESCRICAO")"), scS("DESCRICAO"), false},
};

} // namespace

// One open list: the query entity and the data source built on its dataset. Members are destroyed
// in reverse order, so DS goes before the query it points to; keep FQ declared first.
struct SubCadastrosProduto::Aberta {
    iModelEntidadePtr FQ;
    std::unique_ptr<TDataSource> DS;
};

SubCadastrosProduto::SubCadastrosProduto(ProdutoDados& dados) : m_dados(dados) {
    iController& c = *dados.FController;
    // Both containers are filled from this one builder, so lookup tables and product lists get the
    // same session and connection type.
    const auto nova = [&] {
        auto a = std::make_unique<Aberta>();
        a->FQ = c.Entidades()->QuerySQL(c.TipoConexao(), c.Conexao());
        a->DS = std::make_unique<TDataSource>(a->FQ->GetQuery());
        return a;
    };
    // Pushing in array order makes position n of m_sub belong to enumerator n, which aberta relies
    // on.
    for (const DefinicaoSubCadastro& d : kDefinicoes) {
        m_sub.push_back(nova());
        TDBQuery& q = *m_sub.back()->FQ->GetQuery();
        q.UpdateTable = d.Atualizar;
        q.KeyFields = d.Chave;
    }
    // Same order as ListaProduto: Precificacao, Fases, Maquinas, Vinculados. Each pair is the
    // table that receives the writes and its key, needed because some of these lists are opened
    // from joins.
    const std::pair<const char*, const char*> listas[] = {{"produto_precificacao", "id"},
                                                          {"CADROTEIRO_FAB", "CODROTEIRO_FAB"},
                                                          {"CADMAQUINA_FAB", "CODMAQUINA_FAB"},
                                                          {"PROD_FORN", "ID_PROD_FORN"}};
    for (const auto& [tabela, chave] : listas) {
        m_listas.push_back(nova());
        TDBQuery& q = *m_listas.back()->FQ->GetQuery();
        q.UpdateTable = scS(tabela);
        q.KeyFields = scS(chave);
    }
    Lista(ListaProduto::Vinculados).ReadOnly = true;
}

// Defined here, where Aberta is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
SubCadastrosProduto::~SubCadastrosProduto() = default;

const DefinicaoSubCadastro& SubCadastrosProduto::Definicao(SubCadastro s) {
    return kDefinicoes[int(s)];
}

SubCadastrosProduto::Aberta& SubCadastrosProduto::aberta(SubCadastro s) const {
    return *m_sub.at(size_t(s));
}
SubCadastrosProduto::Aberta& SubCadastrosProduto::aberta(ListaProduto l) const {
    return *m_listas.at(size_t(l));
}
TDBQuery& SubCadastrosProduto::Lista(SubCadastro s) const {
    return *aberta(s).FQ->GetQuery();
}
TDataSource* SubCadastrosProduto::Fonte(SubCadastro s) const {
    return aberta(s).DS.get();
}
TDBQuery& SubCadastrosProduto::Lista(ListaProduto l) const {
    return *aberta(l).FQ->GetQuery();
}
TDataSource* SubCadastrosProduto::Fonte(ListaProduto l) const {
    return aberta(l).DS.get();
}

// Returns -1 when the product query is closed or empty, or when the record has no code yet. The
// add methods treat a negative result as no product selected.
int SubCadastrosProduto::produtoAtual() const {
    const TDBQuery& p = m_dados.Produto();
    if (!p.Active() || p.IsEmpty() || p.FieldByName(QStringLiteral("CODPROD")).IsNull())
        return -1;
    return p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
}

// Returns true when the deletion may go ahead, which includes the case of no callback being set. A
// false answer or an ERUVeException from the callback stops the deletion.
bool SubCadastrosProduto::avisarApp(const QString& recurso, TDataSet& linha) {
    if (!AvisarExclusaoApp)
        return true;
    try {
        return AvisarExclusaoApp(recurso, linha);
    } catch (const ERUVeException&) {
        // The client has reported its failure to the operator; the row stays.
        return false;
    }
}

// Post and commit form one unit, so an error in either ends in a rollback. The rollback is skipped
// when no transaction is open, and the database's message is passed on behind the prefix.
void SubCadastrosProduto::postar(TDBQuery& q) {
    TDBConnection& c = m_dados.Conexao();
    try {
        q.Post();
        c.Commit();
    } catch (const ERUVeException& e) {
        if (c.InTransaction())
            c.Rollback();
        throw ERegistroProduto(scS("Erro ao salvar: ") + e.Message(), false);
    }
}

void SubCadastrosProduto::excluir(TDBQuery& q) {
    if (!q.Active() || q.IsEmpty())
        return;
    // A row still being inserted does not exist in the table yet, so dropping it is a cancel, with
    // no delete or commit.
    if (q.State() == TDataSetState::dsInsert) {
        q.Cancel();
        return;
    }
    TDBConnection& c = m_dados.Conexao();
    try {
        q.Delete();
        c.Commit();
    } catch (const ERUVeException& e) {
        if (c.InTransaction())
            c.Rollback();
        // Reloads the rows after the rollback, so the list shows what the table still holds.
        q.Refresh();
        throw ERegistroProduto(scS("Erro ao excluir: ") + e.Message(), false);
    }
}

// --- outer pages -------------------------------------------------------------------------------------------

void SubCadastrosProduto::Pesquisar(SubCadastro s, const QString& texto) {
    const DefinicaoSubCadastro& d = Definicao(s);
    QString condicao;
    TParamValues valores;
    // The condition is added only if the page has a search column and text was given; otherwise
    // the whole table is listed. The text travels as a parameter: typing "caf" binds "%CAF%".
    if (!d.Pesquisa.isEmpty() && !texto.isEmpty()) {
        condicao = d.Pesquisa + QStringLiteral(" like :pesquisa");
        valores.Add(QStringLiteral("pesquisa"), u'%' + texto.toUpper() + u'%');
    }
    m_dados.AbrirConsulta(*aberta(s).FQ, Fonte(s), d.Tabela, {}, condicao, d.Ordem, valores);
}

void SubCadastrosProduto::Adicionar(SubCadastro s) {
    TDBQuery& q = Lista(s);
    if (!q.Active())
        Pesquisar(s);
    if (!scEditando(q))
        q.Append();
}

void SubCadastrosProduto::Editar(SubCadastro s) {
    TDBQuery& q = Lista(s);
    if (q.Active() && !q.IsEmpty() && !scEditando(q))
        q.Edit();
}

void SubCadastrosProduto::Salvar(SubCadastro s) {
    TDBQuery& q = Lista(s);
    if (!scEditando(q))
        return;
    // Pulls values still sitting in the edit controls into the record; the upper-casing and key
    // test below read the fields and would otherwise miss the last one typed.
    q.UpdateRecord();
    const DefinicaoSubCadastro& d = Definicao(s);
    if (d.Maiusculas)
        if (TField* f = q.FindField(d.Descricao))
            f->SetAsString(f->AsString().toUpper());
    // Only a new row without a typed key gets a number. If the largest key is 41 the row gets 42;
    // an empty table gives 0 + 1 = 1 through the COALESCE.
    if (d.ChaveMaisUm && q.State() == TDataSetState::dsInsert && q.FieldByName(d.Chave).IsNull()) {
        TDBQuery m(&m_dados.Conexao());
        m.SQL.SetText(
            QStringLiteral("select COALESCE(max(%1), 0) + 1 from %2").arg(u'"' + d.Chave + u'"', d.Tabela));
        m.Open();
        q.FieldByName(d.Chave).SetAsInteger(m.Fields(0).AsInteger());
    }
    postar(q);
}

void SubCadastrosProduto::Cancelar(SubCadastro s) {
    TDBQuery& q = Lista(s);
    if (scEditando(q))
        q.Cancel();
}

void SubCadastrosProduto::Excluir(SubCadastro s) {
    TDBQuery& q = Lista(s);
    if (!q.Active() || q.IsEmpty())
        return;
    // The app is told before the local delete, and a refusal leaves the group in place. A row
    // still being inserted is unknown to the app, so it skips the notice.
    if (s == SubCadastro::Grupo && q.State() != TDataSetState::dsInsert &&
        !avisarApp(QStringLiteral("grupo"), q))
        return;
    excluir(q);
}

// --- the record's lists ----------------------------------------------------------------------------------

void SubCadastrosProduto::Abrir(ListaProduto l) {
    // With no product on screen this binds -1, so the list still opens but is filtered on that
    // code rather than on a previous product.
    const TParamValues produto{{QStringLiteral("codprod"), produtoAtual()}};
    Aberta& a = aberta(l);
    switch (l) {
    case ListaProduto::Precificacao:
        m_dados.AbrirConsulta(
            *a.FQ, a.DS.get(), QStringLiteral(R"("produto_precificacao" as pp, "precificacao" as p)"),
            QStringLiteral("pp.*, p.tipo"),
            QStringLiteral("pp.id_produto = :codprod and pp.id_precificacao = p.id_precificacao"),
            QStringLiteral("p.tipo"), produto);
        break;
    case ListaProduto::Fases:
        m_dados.AbrirConsulta(*a.FQ, a.DS.get(), QStringLiteral(R"("CADROTEIRO_FAB" as rf)"),
                              QStringLiteral("rf.*"), QStringLiteral(R"(rf."CODPROD" = :codprod)"),
                              QStringLiteral(R"(rf."DESCRICAO")"), produto);
        break;
    case ListaProduto::Maquinas:
        m_dados.AbrirConsulta(*a.FQ, a.DS.get(), QStringLiteral(R"("CADMAQUINA_FAB" as mf)"),
                              QStringLiteral("mf.*"), QStringLiteral(R"(mf."CODPROD" = :codprod)"),
                              QStringLiteral(R"(mf."DESCRICAO")"), produto);
        break;
    // Both branches yield a RazaoSocial column, null when the supplier table cannot be read, so
    // whatever shows the list finds the same columns. The left join keeps links whose supplier row
    // is absent.
    case ListaProduto::Vinculados:
        // The supplier's name where the login may read the suppliers.
        if (m_dados.Legivel(QStringLiteral(R"("CADFORN")")))
            m_dados.AbrirConsulta(*a.FQ, a.DS.get(),
                                  QStringLiteral(R"("PROD_FORN" as pf left join "CADFORN" as f on )"
                                                 R"(f."CODFORN" = pf."CODFORN")"),
                                  QStringLiteral(R"(pf.*, f."RAZAOSOC" as "RazaoSocial")"),
                                  QStringLiteral(R"(pf."CODPROD" = :codprod)"),
                                  QStringLiteral(R"(pf."ID_PROD_FORN")"), produto);
        else
            m_dados.AbrirConsulta(*a.FQ, a.DS.get(), QStringLiteral(R"("PROD_FORN" as pf)"),
                                  QStringLiteral(R"(pf.*, CAST(null AS varchar) as "RazaoSocial")"),
                                  QStringLiteral(R"(pf."CODPROD" = :codprod)"),
                                  QStringLiteral(R"(pf."ID_PROD_FORN")"), produto);
        break;
    }
}

// The product must already be saved, because the row stores its code; one still being included is
// refused before the list is touched.
void SubCadastrosProduto::AdicionarPrecificacao() {
    const int produto = produtoAtual();
    if (produto < 0 || m_dados.Inserindo())
        throw ERegistroProduto(scS("Selecione um produto!"), true);
    TDBQuery& q = Lista(ListaProduto::Precificacao);
    if (!q.Active())
        Abrir(ListaProduto::Precificacao);
    if (!scEditando(q))
        q.Append();
    q.FieldByName(QStringLiteral("id_produto")).SetAsInteger(produto);
}

// Works only on a row being inserted, so an existing row's option is never replaced here. Abrir
// takes tipo from the joined table, so a new row needs it set by hand.
void SubCadastrosProduto::EscolherPrecificacao(int idPrecificacao, const QString& tipo) {
    TDBQuery& q = Lista(ListaProduto::Precificacao);
    if (q.State() != TDataSetState::dsInsert)
        return;
    q.FieldByName(QStringLiteral("id_precificacao")).SetAsInteger(idPrecificacao);
    q.FieldByName(QStringLiteral("tipo")).SetAsString(tipo);
}

QString SubCadastrosProduto::TextoPrecificacaoRecusada() {
    return scS("Verifique as seguintes informações do produto: \r1- Informe o Grupo\r2- Habilite a opção "
               "Exibir Noskel App\rTente efetuar a precificação novamente após ajustar esses itens do "
               "cadastro!");
}

void SubCadastrosProduto::SalvarPrecificacao() {
    TDBQuery& q = Lista(ListaProduto::Precificacao);
    if (!scEditando(q))
        return;
    const TDBQuery& p = m_dados.Produto();
    // A column absent from the product query counts as not filled, the same as null or empty text.
    const auto preenchido = [&](const char* coluna) {
        const TField* f = p.FindField(QString::fromLatin1(coluna));
        return f && !f->IsNull() && !f->AsString().isEmpty();
    };
    const TField* exibir = p.FindField(QStringLiteral("EXIBIR_NOSKEL_APP"));
    if (!p.Active() || p.IsEmpty() || !preenchido("ID_PRODUTO_NOSKEL_APP") || !preenchido("CODGRUPO") ||
        !exibir || !exibir->AsBoolean()) {
        // The pending row is discarded before raising, so a refused product leaves no half-made
        // pricing row. A missing option further down raises without cancelling, so the operator
        // can choose one and save again.
        q.Cancel();
        throw ERegistroProduto(TextoPrecificacaoRecusada(), true);
    }
    q.UpdateRecord();
    if (q.FieldByName(QStringLiteral("id_precificacao")).IsNull())
        throw ERegistroProduto(scS("Escolha a precificação."), true);
    postar(q);
}

void SubCadastrosProduto::ExcluirPrecificacao() {
    TDBQuery& q = Lista(ListaProduto::Precificacao);
    if (!q.Active() || q.IsEmpty())
        return;
    // Same order as for groups: the app first, then the local row.
    if (q.State() != TDataSetState::dsInsert && !avisarApp(QStringLiteral("produto_precificacao"), q))
        return;
    excluir(q);
}

void SubCadastrosProduto::AdicionarLinha(ListaProduto l) {
    const int produto = produtoAtual();
    if (produto < 0 || m_dados.Inserindo())
        throw ERegistroProduto(scS("Selecione um produto!"), true);
    TDBQuery& q = Lista(l);
    if (!q.Active())
        Abrir(l);
    if (!scEditando(q))
        q.Append();
    q.FieldByName(QStringLiteral("CODPROD")).SetAsInteger(produto);
}

void SubCadastrosProduto::EditarLinha(ListaProduto l) {
    TDBQuery& q = Lista(l);
    if (q.Active() && !q.IsEmpty() && !scEditando(q))
        q.Edit();
}

// Copies the texts of the phase or machine into the current line, trimmed. With somenteVazios, a
// text already there is kept, and one made only of spaces counts as empty. An unknown code changes
// nothing.
void SubCadastrosProduto::copiarDaOrigem(ListaProduto l, int codigo, bool somenteVazios) {
    TDBQuery& q = Lista(l);
    const bool fase = l == ListaProduto::Fases;
    TDBQuery origem(&m_dados.Conexao());
    origem.SQL.SetText(
        fase ? QStringLiteral(R"(select "DESCRICAO", "COMPLEMENTO" from "CADFASE" where "CODFASE" = :c)")
             : QStringLiteral(R"(select "DESCRICAO", "MODELO" from "CADMAQUINA" where "CODMAQUINA" = :c)"));
    origem.ParamByName(QStringLiteral("c")).SetAsInteger(codigo);
    origem.Open();
    if (origem.IsEmpty())
        return;
    const QString segunda = fase ? QStringLiteral("COMPLEMENTO") : QStringLiteral("MODELO");
    for (const QString& coluna : {QStringLiteral("DESCRICAO"), segunda}) {
        // A machine's save fills only an empty description.
        if (somenteVazios && !fase && coluna != QLatin1String("DESCRICAO"))
            continue;
        TField& f = q.FieldByName(coluna);
        if (!somenteVazios || f.IsNull() || f.AsString().trimmed().isEmpty())
            f.SetAsString(origem.FieldByName(coluna).AsString().trimmed());
    }
}

void SubCadastrosProduto::Escolher(ListaProduto l, int codigo) {
    TDBQuery& q = Lista(l);
    if (!scEditando(q))
        return;
    q.FieldByName(l == ListaProduto::Fases ? QStringLiteral("CODFASE") : QStringLiteral("CODMAQUINA"))
        .SetAsInteger(codigo);
    // A fresh choice overwrites both texts, so nothing from the previously chosen phase or machine
    // remains.
    copiarDaOrigem(l, codigo, false);
}

void SubCadastrosProduto::SalvarLinha(ListaProduto l) {
    TDBQuery& q = Lista(l);
    if (!scEditando(q))
        return;
    q.UpdateRecord();
    const TField& codigo =
        q.FieldByName(l == ListaProduto::Fases ? QStringLiteral("CODFASE") : QStringLiteral("CODMAQUINA"));
    // Runs after UpdateRecord, so a description the operator just typed is seen and kept. For a
    // phase, both empty texts are filled; for a machine, an empty MODELO stays empty. A line
    // without a code is posted as typed.
    if (!codigo.IsNull())
        copiarDaOrigem(l, codigo.AsInteger(), true);
    postar(q);
}

void SubCadastrosProduto::CancelarLinha(ListaProduto l) {
    TDBQuery& q = Lista(l);
    if (scEditando(q))
        q.Cancel();
}

// Goes straight to the shared delete; no notice is sent to the app for these lines.
void SubCadastrosProduto::ExcluirLinha(ListaProduto l) {
    excluir(Lista(l));
}

} // namespace talvex::registers
