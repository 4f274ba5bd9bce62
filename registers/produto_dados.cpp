/*
 * Runs the product register on one database session: it connects, creates the queries that share
 * the connection, finds out what the login may read, loads the lookup lists and takes a product
 * through insertion, editing, validation, saving and deletion. The constructor fills the set of
 * readable tables that AbrirListas relies on, and AbrirConsulta opens the lists through the shared
 * Filtros. Salvar and Excluir commit, or roll back on a database error, and moving between product
 * records commits as well.
 */
#include "registers/produto_dados.h"

#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "registers/produto_precos.h"

#include <QDateTime>
#include <QRegularExpression>

namespace talvex::registers {

namespace {

QString pdS(const char* texto) {
    return QString::fromUtf8(texto);
}

bool pdEditando(const TDataSet& d) {
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

// The connection object must hold a TDBConnection*. The variant is a local copy, but the reference
// returned is to the connection it points to, not to the copy.
TDBConnection& pdConexaoDe(const iModelConexaoPtr& conexao) {
    const TModelConnectionObject objeto = conexao->Connection();
    return **std::get_if<TDBConnection*>(&objeto);
}

} // namespace

// Built on the first call and kept: SP leads, followed by what estadosComColunas returns.
const QStringList& EstadosProduto() {
    static const QStringList estados = [] {
        QStringList r{QStringLiteral("SP")};
        r << estadosComColunas();
        return r;
    }();
    return estados;
}

// Reads the settings from the current row of the company dataset; a closed or empty one gives the
// defaults of ConfigProduto.
ConfigProduto ConfigProduto::DaEmpresa(const TDataSet& empresa) {
    ConfigProduto c;
    if (!empresa.Active() || empresa.IsEmpty())
        return c;
    // A column that is absent or null counts as false, so a dataset without one of these options
    // still gives a configuration.
    const auto logico = [&](const char* coluna) {
        const TField* f = empresa.FindField(QString::fromLatin1(coluna));
        return f && !f->IsNull() && f->AsBoolean();
    };
    // 1 selects lppPorUF, 2 selects lppCustoCaixa, and another number, such as 0 or 3, selects
    // lppPadrao. An absent or null column keeps the member's default.
    if (const TField* f = empresa.FindField(QStringLiteral("LAYOUT_PRECO_PRODUTO")); f && !f->IsNull()) {
        const int layout = f->AsInteger();
        c.LayoutPreco = layout == 1   ? TLayoutPrecoProduto::lppPorUF
                        : layout == 2 ? TLayoutPrecoProduto::lppCustoCaixa
                                      : TLayoutPrecoProduto::lppPadrao;
    }
    c.PrecoVistaDescontoPrazo = logico("PRECO_VISTA_DESCONTO_PRAZO");
    c.BuscaPorReferencia = logico("BUSCA_POR_REFERENCIA");
    c.BuscaPorRefFornecedor = logico("BUSCA_POR_REF_FORNECEDOR");
    c.OcultarCustosUsuario = logico("OCULTAR_CUSTOS_USUARIO");
    c.ListaSimplificada = logico("LISTA_PRODUTO_SIMPLIFICADA");
    c.EstoquePorLocalidade = logico("ESTOQUE_POR_LOCALIDADE");
    c.TabelaPrecosL1 = logico("OPCAO_TABELA_PRECOS_L1");
    c.BloquearEstoqueUsuario = logico("BLOQUEAR_ESTOQUE_USUARIO");
    c.EtiquetaTermicaPadrao = logico("ETIQUETA_TERMICA_PADRAO");
    if (const TField* f = empresa.FindField(QStringLiteral("CPF")))
        c.Cnpj = f->AsString();
    c.Etiquetas = ConfigEtiqueta::DaEmpresa(empresa);
    return c;
}

ProdutoDados::ProdutoDados(const SessaoBanco& sessao, const QString& edicao, const ConfigProduto& config)
    : Config(config), FController(TController::New()), m_edicao(edicao) {
    // The queries below take their connection from the controller, so the session has to be set
    // first.
    FController->Connection(sessao.Banco, sessao.Servidor, sessao.Usuario, sessao.Senha, sessao.Porta);
    const auto entidade = [this] {
        return FController->Entidades()->QuerySQL(FController->TipoConexao(), FController->Conexao());
    };
    for (iModelEntidadePtr* e :
         {&FQProduto, &FQuery, &FQCompra, &FQGrupo, &FQClasse, &FQSubClasse, &FQFamilia, &FQCFOP, &FQParamNF,
          &FQNCM, &FQTipoRefeicao, &FQCidade, &FQEstoqueLocalidade})
        *e = entidade();
    const auto fonte = [](const iModelEntidadePtr& e) {
        return std::make_unique<TDataSource>(e->GetQuery());
    };
    DSProduto = fonte(FQProduto);
    DSProduto->AutoEdit = false; // editing starts through the buttons
    DSCompra = fonte(FQCompra);
    DSGrupo = fonte(FQGrupo);
    DSClasse = fonte(FQClasse);
    DSSubClasse = fonte(FQSubClasse);
    DSFamilia = fonte(FQFamilia);
    DSCFOP = fonte(FQCFOP);
    DSTipoRefeicao = fonte(FQTipoRefeicao);
    DSCidade = fonte(FQCidade);
    // The DAO runs on FQuery, apart from the product list, so its statements do not replace the
    // rows on screen.
    produtoDAO = std::make_unique<TModeloDAOProduto>(ConsultasProduto::sobre(Conexao(), *FQuery->GetQuery()));
    Precos = std::make_unique<PrecosProduto>(*this);

    TDBQuery& p = Produto();
    p.UpdateTable = QStringLiteral("CADPROD");
    p.KeyFields = QStringLiteral("CODPROD");
    for (const char* nome :
         {"vCustoUn", "vCustoCxImp", "vMinimoVenda", "CustoIPI", "vSemST", "vDiferencaST", "vUnidade"})
        p.AddCalculatedField(QString::fromLatin1(nome), TFieldType::ftFloat).DisplayFormat =
            QStringLiteral("R$ #,##0.00");
    p.OnCalcFields = [this](TDataSet& d) {
        if (!m_copiando)
            Precos->CalcularCampos(d);
    };
    // Every move of the record commits what the session keeps open, and the end of the loaded rows brings
    // the next page.
    p.AfterScroll = [this](TDataSet& d) {
        // A scroll during a page load or an edit is left alone: it neither commits nor asks for
        // another page.
        if (FCarregando || pdEditando(d))
            return;
        if (Conexao().InTransaction())
            Conexao().Commit();
        // With 50 rows loaded, arriving at row 50 asks for the next page.
        if (d.RecNo() == d.RecordCount())
            CarregarProximaPagina();
    };

    // Who the login is, from the server: list editing and the hidden costs follow it.
    TDBQuery q(&Conexao());
    // MEMBER also counts membership through other roles, and a superuser passes it too. The server
    // needs a role named admin, because pg_has_role raises for a name it does not know.
    q.SQL.SetText(QStringLiteral("select r.rolsuper, pg_has_role(current_user, 'admin', 'MEMBER') "
                                 "from pg_roles r where r.rolname = current_user"));
    q.Open();
    m_superusuario = !q.IsEmpty() && q.Fields(0).AsBoolean();
    m_admin = !q.IsEmpty() && q.Fields(1).AsBoolean();
    q.Close();
    m_usuario = sessao.Usuario;
    // The tables the register only reads: a login without the right to read one gets its list empty and
    // its columns null, rather than a register that does not open.
    q.SQL.SetText(QStringLiteral("select t, has_table_privilege(CAST(t AS regclass), 'SELECT') from unnest("
                                 "CAST(:tabelas AS text[])) t"));
    // The names carry their double quotes because the cast to regclass folds unquoted names to
    // lower case. The same quoted text comes back in t and goes into m_legiveis. Each table has to
    // exist, since the cast raises for an unknown one.
    q.ParamByName(QStringLiteral("tabelas"))
        .SetAsString(QStringLiteral(R"({"\"CADCFOP\"","\"NCM\"","\"PARAM_NF\"","\"CADCIDADE\"",)"
                                    R"("\"CADCLI\"","\"CADTIPOREF\"","\"ESTOQUE_LOCALIDADE\"",)"
                                    R"("\"COMPRAS\"","\"ITEMCOMPRA\"","\"CADFORN\""})"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(1).AsBoolean())
            m_legiveis << q.Fields(0).AsString();
    q.Close();
    // Ends the transaction of these reads, so the register does not start with one left open.
    Conexao().Commit();
}

ProdutoDados::~ProdutoDados() {
    // The handlers capture this and use its members, so they are detached before those members are
    // destroyed.
    Produto().AfterScroll = nullptr;
    Produto().OnCalcFields = nullptr;
    if (Conexao().Connected() && Conexao().InTransaction())
        Conexao().Rollback();
}

TDBConnection& ProdutoDados::Conexao() const {
    return pdConexaoDe(FController->Conexao());
}

TDBQuery& ProdutoDados::Produto() const {
    return *FQProduto->GetQuery();
}

TDBQuery& ProdutoDados::Compras() const {
    return *FQCompra->GetQuery();
}

TDBQuery& ProdutoDados::ParamNF() const {
    return *FQParamNF->GetQuery();
}

TDBQuery& ProdutoDados::Grupos() const {
    return *FQGrupo->GetQuery();
}

// Filtros is a member reused by each call, so it is emptied first; conditions or parameters left
// in it would otherwise reach the next query. An empty colSelect selects all columns, and callers
// pass a null fonte for a list without a data source.
void ProdutoDados::AbrirConsulta(iModelEntidade& entidade, TDataSource* fonte, const QString& tabela,
                                 const QString& colSelect, const QString& condicao, const QString& orderBy,
                                 const TParamValues& valores) {
    Filtros.Clear();
    Filtros.Add(QStringLiteral("colSelect"), colSelect.isEmpty() ? QStringLiteral("*") : colSelect)
        .Add(QStringLiteral("condicao"), condicao)
        .Add(QStringLiteral("groupBy"), QString())
        .Add(QStringLiteral("orderBy"), orderBy);
    for (const auto& [nome, valor] : valores.Items())
        Filtros.Param(nome, valor);
    try {
        entidade.DataSet(fonte);
        entidade.Open(tabela, Filtros);
    } catch (...) {
        // PostgreSQL refuses further statements in a transaction once one has failed. The rollback
        // lets the other lists on this connection still be opened, and the original exception goes
        // on unchanged.
        if (Conexao().Connected() && Conexao().InTransaction())
            Conexao().Rollback();
        throw;
    }
}

// The name must be given as the constructor lists it, double quotes included: "CADCFOP" can be
// found, the bare CADCFOP cannot. A table the constructor did not ask about also gives false.
bool ProdutoDados::Legivel(const QString& tabela) const {
    return m_legiveis.contains(tabela);
}

// The first four lists are opened without asking, so the login must be able to read them. The
// tables checked in the constructor are opened only when Legivel allows it; otherwise their
// queries are not opened.
void ProdutoDados::AbrirListas() {
    const QString descricao = QStringLiteral(R"("DESCRICAO")");
    AbrirConsulta(*FQGrupo, DSGrupo.get(), QStringLiteral(R"("CADGRUPO")"), {}, {}, descricao);
    AbrirConsulta(*FQClasse, DSClasse.get(), QStringLiteral(R"("CADCLASSE")"), {}, {}, descricao);
    AbrirConsulta(*FQSubClasse, DSSubClasse.get(), QStringLiteral(R"("CADSUBCLASSE")"), {}, {}, descricao);
    AbrirConsulta(*FQFamilia, DSFamilia.get(), QStringLiteral(R"("CADFAMILIA")"), {}, {}, descricao);
    if (Legivel(QStringLiteral(R"("CADCFOP")")))
        AbrirConsulta(*FQCFOP, DSCFOP.get(), QStringLiteral(R"("CADCFOP")"), {}, {},
                      QStringLiteral(R"("NUMCFOP")"));
    if (Legivel(QStringLiteral(R"("PARAM_NF")")))
        AbrirConsulta(*FQParamNF, nullptr, QStringLiteral(R"("PARAM_NF")"), {});
    if (Legivel(QStringLiteral(R"("NCM")")))
        AbrirConsulta(*FQNCM, nullptr, QStringLiteral(R"("NCM")"), QStringLiteral(R"("NCM_CODIGO")"));
    RecarregarTiposRefeicao();
    if (Legivel(QStringLiteral(R"("CADCIDADE")")))
        AbrirConsulta(*FQCidade, DSCidade.get(), QStringLiteral(R"("CADCIDADE")"), {}, {}, descricao);
    if (Config.EstoquePorLocalidade && Legivel(QStringLiteral(R"("ESTOQUE_LOCALIDADE")")))
        AbrirConsulta(*FQEstoqueLocalidade, nullptr, QStringLiteral(R"("ESTOQUE_LOCALIDADE")"), {}, {},
                      QStringLiteral(R"("DESCRICAO_LOCALIDADE")"));
    // Emptied first so that a second call does not repeat the codes. When NCM may not be read its
    // query is inactive and the list stays empty.
    CodigosNCM.clear();
    TDBQuery& ncm = *FQNCM->GetQuery();
    if (ncm.Active())
        for (ncm.First(); !ncm.Eof(); ncm.Next())
            CodigosNCM << ncm.Fields(0).AsString();
    ncm.Close(); // the codes are all it was read for
}

void ProdutoDados::RecarregarTiposRefeicao() {
    if (!Legivel(QStringLiteral(R"("CADTIPOREF")")))
        return;
    AbrirConsulta(*FQTipoRefeicao, DSTipoRefeicao.get(), QStringLiteral(R"("CADTIPOREF")"), {}, {},
                  QStringLiteral(R"("DESCRICAO_TIPOREF")"));
}

// --- record ---------------------------------------------------------------------------------------------

bool ProdutoDados::Editando() const {
    // True for a new record as well as for an edited one; Inserindo tells them apart.
    return Produto().Active() && pdEditando(Produto());
}

bool ProdutoDados::Inserindo() const {
    return Produto().Active() && Produto().State() == TDataSetState::dsInsert;
}

void ProdutoDados::Incluir() {
    TDBQuery& p = Produto();
    // Append needs an open dataset, so a search is run when there has been none yet.
    if (!p.Active())
        Pesquisar();
    p.Append();
    const auto F = [&](const char* nome) -> TField& { return p.FieldByName(QString::fromLatin1(nome)); };
    F("ESTOQUE").SetAsFloat(0);
    F("UNIDADE").SetAsString(QStringLiteral("UN"));
    F("CONTROLA_ESTOQUE").SetAsBoolean(true);
    for (const char* nome :
         {"PROD_INATIVO", "MONOFASICO", "RETEM_ISS", "EXIBIR_NOSKEL_APP", "PROMOCAO_DO_DIA"})
        F(nome).SetAsBoolean(false);
    if (Dunmar()) {
        // Today at midnight, so the registration date carries no time of day.
        F("DATA_CAD").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        for (const char* nome : {"AR_CONDIC", "DIRECAO", "VIDRO", "TRAVA", "AIRBAG", "ALARME", "CD", "RODA"})
            F(nome).SetAsBoolean(false);
    }
}

void ProdutoDados::Alterar() {
    TDBQuery& p = Produto();
    if (!p.Active() || p.IsEmpty() || pdEditando(p))
        return;
    p.Edit();
}

// An empty result means the code is accepted, otherwise it is the text to show. Blank passes, and
// so do 1 to 8 plain digits, such as 8471.
QString RecusaNCM(const QString& ncm) {
    const QString t = ncm.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,8}$"));
    if (t.isEmpty() || digitos.match(t).hasMatch())
        return {};
    QString soDigitos = t;
    soDigitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // The sale's items, the NF-e and the CF-e keep the 8 digits of the code, without the dots it is often
    // written with.
    if (soDigitos.size() == 8)
        return pdS("O campo NCM aceita 8 dígitos, sem pontos nem letras: informe %1.").arg(soDigitos);
    return pdS("O campo NCM aceita no máximo 8 dígitos, sem pontos nem letras.");
}

// Gathers the messages instead of stopping at the first; an empty list means the record may be
// saved. It reads only the fields, so Salvar calls UpdateRecord before it.
QStringList ProdutoDados::ValidarCampos() const {
    const TDBQuery& p = Produto();
    const auto vazio = [&](const char* nome) {
        const TField& f = p.FieldByName(QString::fromLatin1(nome));
        return f.IsNull() || f.AsString().trimmed().isEmpty();
    };
    QStringList erros;
    if (!Dunmar()) {
        if (vazio("DESCRICAO"))
            erros << pdS("Informe a Descrição do Produto!");
        if (const QString ncm = RecusaNCM(p.FieldByName(QStringLiteral("NCM")).AsString()); !ncm.isEmpty())
            erros << ncm;
        return erros;
    }
    if (vazio("DESCRICAO"))
        erros << pdS("Informe a Descrição!");
    if (const QString ncm = RecusaNCM(p.FieldByName(QStringLiteral("NCM")).AsString()); !ncm.isEmpty())
        erros << ncm;
    // A vehicle of a group of code 0 or less may be kept with its description only.
    const TField& grupo = p.FieldByName(QStringLiteral("CODGRUPO"));
    // A group code of 0 or -1 ends the check here, while a null group goes on to the required
    // fields below.
    if (!grupo.IsNull() && grupo.AsInteger() <= 0)
        return erros;
    const std::pair<const char*, const char*> obrigatorios[] = {{"PLACA", "Informe a Placa!"},
                                                                {"CHASSI", "Informe o Chassi!"},
                                                                {"CODFAMILIA", "Informe a Marca!"},
                                                                {"CODCLASSE", "Informe o Modelo!"},
                                                                {"COMBUSTIVEL", "Informe o Combustível!"},
                                                                {"COR", "Informe a Cor!"}};
    for (const auto& [coluna, texto] : obrigatorios)
        if (vazio(coluna))
            erros << pdS(texto);
    return erros;
}

// Returns the reason for refusal, or an empty string when the reference is filled and no other
// product has it.
QString ProdutoDados::VerificarReferencia() const {
    const TDBQuery& p = Produto();
    const QString referencia = p.FieldByName(QStringLiteral("REFERENCIA")).AsString().trimmed();
    if (referencia.isEmpty())
        return pdS("Informe a Referência!");
    const TField& codigo = p.FieldByName(QStringLiteral("CODPROD"));
    TDBQuery q(&Conexao());
    q.SQL.SetText(QStringLiteral(
        R"(select count(*) from "CADPROD" where "REFERENCIA" = :referencia and "CODPROD" <> :codigo)"));
    q.ParamByName(QStringLiteral("referencia")).SetAsString(referencia);
    // The record's own code is excluded, so an edited product does not count as its own duplicate.
    // For a null code -1 is bound, because a comparison with null matches no row and would hide
    // the duplicates.
    q.ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo.IsNull() ? -1 : codigo.AsInteger());
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    return n > 0 ? pdS("Produto já cadastrado!") : QString();
}

// Builds one line of the stock history. For a changed product with a stock of 12.5 it is the date,
// time and login, then ALTERAÇÃO - PRODUTO - ESTOQUE: 12,50 and a line break.
QString ProdutoDados::historicoLinha(bool inserindo) const {
    const double estoque = Produto().FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
    const TFormatSettings& fs = TFormatSettings::Brazil();
    return FormatDateTime(QStringLiteral("c"), QDateTime::currentDateTime(), fs) + u' ' + m_usuario +
           (inserindo ? pdS(" INCLUSÃO -") : pdS(" ALTERAÇÃO -")) + pdS(" PRODUTO - ESTOQUE: ") +
           FormatFloat(QStringLiteral("0.00"), estoque, fs) + pdS("\r\n");
}

void ProdutoDados::Salvar() {
    TDBQuery& p = Produto();
    if (!Editando())
        return;
    // Moves text still pending in the controls into the fields, so that validation and Post see
    // what was typed.
    p.UpdateRecord();
    QStringList erros = ValidarCampos();
    // This check queries the database, so it runs only after the field checks have passed. With
    // the option on, a blank reference is refused too.
    if (Config.BuscaPorReferencia && erros.isEmpty())
        if (const QString r = VerificarReferencia(); !r.isEmpty())
            erros << r;
    // Raised before the operator and history columns are touched; the record stays in edit with
    // the typed values.
    if (!erros.isEmpty())
        throw ERegistroProduto(erros.join(u'\n'), true);

    // Both are taken before Post: the state chooses the wording of the history line, and the old
    // history is needed to undo the addition.
    const bool inserindo = p.State() == TDataSetState::dsInsert;
    TField& historico = p.FieldByName(QStringLiteral("HIST_ESTOQUE"));
    const QVariant historicoAntes = historico.Value();
    try {
        p.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_usuario);
        p.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
        if (p.FieldByName(QStringLiteral("CONTROLA_ESTOQUE")).AsBoolean())
            historico.SetAsString(historico.AsString() + historicoLinha(inserindo));
        p.Post();
        Conexao().Commit();
    } catch (const ERUVeException& e) {
        if (Conexao().InTransaction())
            Conexao().Rollback();
        // After a failed Post the record is still in edit and gets its old history back; after a
        // failed commit it has already left edit and is not touched.
        if (pdEditando(p))
            historico.SetValue(historicoAntes); // a second attempt writes one line, not two
        throw ERegistroProduto(pdS("Erro ao salvar: ") + e.Message(), false);
    }
}

void ProdutoDados::Cancelar() {
    if (Editando())
        Produto().Cancel();
}

// A record being edited or inserted is not deleted; it has to be saved or cancelled first.
void ProdutoDados::Excluir() {
    TDBQuery& p = Produto();
    if (!p.Active() || p.IsEmpty() || pdEditando(p))
        return;
    try {
        p.Delete();
        Conexao().Commit();
    } catch (const ERUVeException& e) {
        if (Conexao().InTransaction())
            Conexao().Rollback();
        throw ERegistroProduto(pdS("Erro ao excluir: ") + e.Message(), false);
    }
}

// Goes further than Cancelar: besides dropping the edit, it rolls back what the session still has
// open.
void ProdutoDados::Descartar() {
    if (Editando())
        Produto().Cancel();
    if (Conexao().InTransaction())
        Conexao().Rollback();
}

// A blank box becomes null rather than empty text. Outside editing nothing is changed.
void ProdutoDados::SairCodigoBarra(const QString& texto) {
    if (Editando() && texto.trimmed().isEmpty())
        Produto().FieldByName(QStringLiteral("COD_BARRA")).Clear();
}

// An empty selection means the rows loaded so far, not the whole search result. A selection keeps
// its order and repeats, and rows outside the list are skipped: with 3 rows loaded, 2, 5, 0 gives
// the codes of rows 2 and 0.
QList<int> ProdutoDados::AcumularCodigo(const QList<int>& linhas) const {
    QList<int> codigos;
    const TDBQuery& p = Produto();
    if (!p.Active())
        return codigos;
    if (linhas.isEmpty()) {
        for (int row = 0; row < p.RecordCount(); ++row)
            codigos << p.ValueAt(row, QStringLiteral("CODPROD")).toInt();
    } else {
        for (int row : linhas)
            if (row >= 0 && row < p.RecordCount())
                codigos << p.ValueAt(row, QStringLiteral("CODPROD")).toInt();
    }
    return codigos;
}

} // namespace talvex::registers
