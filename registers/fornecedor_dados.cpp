/*
 * Keeps the supplier register: the search list, one supplier record open at a time and that
 * supplier's bank accounts, all on one database session. A search row is opened through
 * AbrirFornecedor, which also reloads the accounts, since their query takes its key from the open
 * record. Edits stay in the datasets until Salvar or SalvarConta posts and commits them; Cancelar
 * drops both. Accounts can only be added to a supplier that is already saved and not being edited.
 * Because the session is shared, a commit or rollback in one part ends the transaction for the
 * others too.
 */
#include "registers/fornecedor_dados.h"

#include "components/ruve_validador.h"
#include "data/controller_utils.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/escolha_destino.h"
#include "registers/lista_por_demanda.h"
#include "registers/registers_exceptions.h"

#include <QDateTime>
#include <variant>

namespace talvex::registers {

// Builds the search for one order and one access path; both paths return the same rows. The joined
// text is tested with an extra leading % because a column's value can start anywhere inside it:
// for the pattern ABC%, it looks for %ABC%, and the single column tests then keep only columns
// that really begin with ABC.
QString ConsultaFornecedorSQL(OrdemFornecedor ordem, bool porIndice) {
    // Every column of the search joined as the trigram index of the base schema has them: a row whose column
    // matches the pattern holds it in this text too, so the index finds the candidates of a pattern of three
    // or more characters and the columns decide.
    const QString juntos = QStringLiteral(
        R"(upper(coalesce("CADFORN"."NOMEFANT", '') || chr(1) || coalesce("CADFORN"."TEL", '') || chr(1) || )"
        R"(coalesce("CADFORN"."RUA", '') || chr(1) || coalesce("CADFORN"."RAZAOSOC", '') || chr(1) || )"
        R"(coalesce("CADFORN"."CPF", '')))");
    // The city by its code: as a list an index takes when the pattern is long enough for the trigrams, as a
    // hashed set (a scan of the table) when it is not.
    const QString cidades =
        !porIndice ? QStringLiteral(R"("CADFORN"."CODCIDADE" in (select c."CODCIDADE" )")
                   : QStringLiteral(R"("CADFORN"."CODCIDADE" = ANY (ARRAY(select c."CODCIDADE" )");
    // %2 opens the city subquery and %3 closes the additional parenthesis that ANY (ARRAY( has
    // over in (. Changing either form of the city test means checking both.
    QString sql =
        QStringLiteral(
            R"(select "CADFORN".*, "CADCIDADE"."DESCRICAO" as "NOME_CIDADE", "CADCIDADE"."UF" as "UF_CIDADE" )"
            R"(from "CADFORN" left outer join "CADCIDADE" on "CADCIDADE"."CODCIDADE" = "CADFORN"."CODCIDADE" )"
            R"(where ((%1 Like Upper('%' || :P1) and (Upper("CADFORN"."NOMEFANT") Like Upper(:P1) or )"
            R"(Upper("CADFORN"."TEL") Like Upper(:P1) or Upper("CADFORN"."RUA") Like Upper(:P1) or )"
            R"(Upper("CADFORN"."RAZAOSOC") Like Upper(:P1) or Upper("CADFORN"."CPF") Like Upper(:P1))) or )"
            R"(%2from "CADCIDADE" c where Upper(c."DESCRICAO") Like Upper(:P1))%3) )")
            .arg(juntos, cidades, !porIndice ? QString() : QStringLiteral(")"));
    // Each order has to add its own order by, since the tie-breaker appended at the end starts
    // with a comma.
    switch (ordem) {
    case OrdemFornecedor::NomeFantasia:
        sql += QStringLiteral(R"(order by "CADFORN"."NOMEFANT")");
        break;
    case OrdemFornecedor::RazaoSocial:
        sql += QStringLiteral(R"(order by "CADFORN"."RAZAOSOC")");
        break;
    case OrdemFornecedor::Endereco:
        sql += QStringLiteral(R"(order by "CADFORN"."RUA")");
        break;
    case OrdemFornecedor::Cidade:
        sql += QStringLiteral(R"(order by "CADCIDADE"."DESCRICAO")");
        break;
    }
    // The code settles ties, so suppliers with the same name or city come in the same order on
    // every run.
    return sql + QStringLiteral(R"(, "CADFORN"."CODFORN")");
}

FornecedorDados::FornecedorDados(const SessaoBanco& s) : RegistroComLista(s) {
    Usuario = s.Usuario;
    nova(m_fornecedor, m_dsFornecedor, false);
    nova(m_contas, m_dsContas, false);
    nova(m_bancos, m_dsBancos, true);
    nova(m_cidades, m_dsCidades, true);
    DSFornecedor = m_dsFornecedor.get();
    DSContas = m_dsContas.get();
    DSBancos = m_dsBancos.get();
    DSCidades = m_dsCidades.get();

    // The cities are opened before the lookup fields below, which take the city name and state
    // from this set by CODCIDADE.
    m_cidades->SQL.SetText(QStringLiteral(R"(select * from "CADCIDADE" order by "DESCRICAO", "UF")"));
    m_cidades->Open();
    m_bancos->SQL.SetText(QStringLiteral(R"(select * from public."CADBANCO" order by "NOMEBANCO")"));
    m_bancos->Open();
    m_fornecedor->AddLookupField(QStringLiteral("NOME_CIDADE"), TFieldType::ftString,
                                 QStringLiteral("CODCIDADE"), m_cidades.get(), QStringLiteral("CODCIDADE"),
                                 QStringLiteral("DESCRICAO"), 40);
    m_fornecedor->AddLookupField(QStringLiteral("UF_CIDADE"), TFieldType::ftString,
                                 QStringLiteral("CODCIDADE"), m_cidades.get(), QStringLiteral("CODCIDADE"),
                                 QStringLiteral("UF"), 2);
    // The joined or looked-up columns are not part of CADFORN; the update table and key tell the
    // query which row its posts and deletes go to.
    m_fornecedor->UpdateTable = QStringLiteral(R"("CADFORN")");
    m_fornecedor->KeyFields = QStringLiteral("CODFORN");
    m_contas->UpdateTable = QStringLiteral(R"("CADCCFORN")");
    // Account numbers restart for each supplier, so the key needs both columns.
    m_contas->KeyFields = QStringLiteral("CODFORN;CODCCFORN");
    // Opens record and accounts on a code meant to match no supplier, so both sets are active,
    // with their fields available, before the first choice.
    AbrirFornecedor(-1);
    // Ends the transaction the opening queries started, so it does not stay open while the form
    // sits idle.
    Conexao().Commit();
}

FornecedorDados::~FornecedorDados() = default;

TDBQuery& FornecedorDados::Fornecedor() const {
    return *m_fornecedor;
}
TDBQuery& FornecedorDados::Contas() const {
    return *m_contas;
}
TDBQuery& FornecedorDados::Bancos() const {
    return *m_bancos;
}
TDBQuery& FornecedorDados::Cidades() const {
    return *m_cidades;
}

void FornecedorDados::Pesquisar(const QString& texto, bool incidencia, OrdemFornecedor ordem) {
    // The indexes serve a pattern long enough for the trigrams that few cities match; any other reads the
    // table once.
    bool porIndice = texto.size() >= 3;
    // Counts the cities matching the same pattern, stopping at 51, which is enough to know that
    // there are more than 50. With 50 or fewer the index form is used; with 51, or a text under
    // three characters, the table is read once. The choice affects speed, not the result.
    if (porIndice)
        porIndice =
            Conexao()
                .ExecSQLScalar(QStringLiteral(R"(select count(*) from (select 1 from "CADCIDADE" where )"
                                              R"(Upper("DESCRICAO") Like Upper(:p) limit 51) x)"),
                               {{QStringLiteral("p"), incidencia ? u'%' + texto + u'%' : texto + u'%'}})
                .toInt() <= 50;
    pesquisar(ConsultaFornecedorSQL(ordem, porIndice), texto, incidencia);
}

// ---- record ------------------------------------------------------------------------------------------

void FornecedorDados::AbrirFornecedor(int codForn) {
    TDBQuery& f = *m_fornecedor;
    f.Close();
    f.SQL.SetText(QStringLiteral(R"(select * from "CADFORN" where "CODFORN" = :cod)"));
    f.ParamByName(QStringLiteral("cod")).SetValue(codForn);
    f.Open();
    // Must follow the opening of the supplier, as the accounts are selected by the code of the
    // record now open.
    abrirContas();
}

void FornecedorDados::abrirContas() {
    TDBQuery& c = *m_contas;
    c.Close();
    c.SQL.SetText(QStringLiteral(R"(select * from "CADCCFORN" where "CODFORN" = :cod order by "CODCCFORN")"));
    // With no saved supplier open the code is 0, so the set is still opened but is expected to be
    // empty.
    c.ParamByName(QStringLiteral("cod")).SetValue(CodigoFornecedor());
    c.Open();
}

void FornecedorDados::LocalizarDaConsulta() {
    const TDBQuery& c = Consulta();
    // While a record is being edited the list does not move it, so unsaved input is not lost by a
    // click on another row.
    if (!c.Active() || c.IsEmpty() || Editando())
        return;
    AbrirFornecedor(c.FieldByName(QStringLiteral("CODFORN")).AsInteger());
}

// Gives 0 whenever there is no saved supplier: closed, empty, being inserted or without a code.
// The duplicate check and the accounts both depend on this.
int FornecedorDados::CodigoFornecedor() const {
    const TDBQuery& f = *m_fornecedor;
    if (!f.Active() || f.IsEmpty() || f.State() == TDataSetState::dsInsert)
        return 0;
    const TField& c = f.FieldByName(QStringLiteral("CODFORN"));
    return c.IsNull() ? 0 : c.AsInteger();
}

bool FornecedorDados::Editando() const {
    const TDataSetState s = m_fornecedor->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

void FornecedorDados::Incluir() {
    if (Editando())
        return;
    TDBQuery& f = *m_fornecedor;
    f.Append();
    // Only these defaults are set; the code is taken from the sequence in Salvar, so a cancelled
    // insert uses no number.
    f.FieldByName(QStringLiteral("DATA_CAD")).SetAsDateTime(QDateTime::currentDateTime());
    for (const char* c : {"INATIVO", "BLOQUEADO", "NAO_CONTRIBUINTE_ICMS"})
        f.FieldByName(QString::fromLatin1(c)).SetAsBoolean(false);
}

void FornecedorDados::Alterar() {
    TDBQuery& f = *m_fornecedor;
    if (!Editando() && f.Active() && !f.IsEmpty())
        f.Edit();
}

// The state of the chosen city wins; the supplier's own UF is used only when the city is not found
// or has no state. Salvar needs it because the state registration is checked by the rules of a
// state.
QString FornecedorDados::ufDoFornecedor() {
    const TDBQuery& f = *m_fornecedor;
    const QVariant uf = Conexao().ExecSQLScalar(
        QStringLiteral(R"(select "UF" from "CADCIDADE" where "CODCIDADE" = :cidade)"),
        {{QStringLiteral("cidade"), f.FieldByName(QStringLiteral("CODCIDADE")).AsInteger()}});
    return uf.isNull() ? f.FieldByName(QStringLiteral("UF")).AsString() : uf.toString();
}

// The checks run before anything is written and stop at the first refusal, naming the field to
// correct. They stand outside the try on purpose: a refusal leaves the record in edit with what
// was typed, while a failure in writing rolls the session back.
void FornecedorDados::Salvar() {
    TDBQuery& f = *m_fornecedor;
    if (!Editando())
        return;
    // Brings values still pending in the bound controls into the record; without it the checks
    // would read the old ones.
    f.UpdateRecord();
    const auto campo = [&](const char* n) -> TField& { return f.FieldByName(QString::fromLatin1(n)); };
    if (CampoVazio(campo("NOMEFANT")))
        throw EPessoaInvalida(QStringLiteral("Informe o Nome Fantasia!"), QStringLiteral("NOMEFANT"));
    if (CampoVazio(campo("RAZAOSOC")))
        throw EPessoaInvalida(QStringLiteral("Informe a Razão Social!"), QStringLiteral("RAZAOSOC"));
    if (campo("CODCIDADE").IsNull() || campo("CODCIDADE").AsInteger() <= 0)
        throw EPessoaInvalida(QStringLiteral("Informe a Cidade!"), QStringLiteral("CODCIDADE"));
    // The document is checked again: a refused one left in the box is never saved.
    const DocumentoCadastro doc = AnalisarDocumento(campo("CPF").AsString());
    if (doc.Tipo != TipoDocumento::Vazio) {
        // Duplicates are tested before validity, so an invalid number that is already registered
        // is reported as registered. An empty document skips this whole block and is accepted.
        if (documentoDuplicado(doc.Digitos))
            throw EPessoaInvalida(QStringLiteral("Fornecedor já cadastrado!"), QStringLiteral("CPF"));
        if (doc.Tipo != TipoDocumento::CPF && doc.Tipo != TipoDocumento::CNPJ)
            throw EPessoaInvalida(QStringLiteral("CPF ou CNPJ inválido!"), QStringLiteral("CPF"));
        // The state registration is checked for a CNPJ only; an empty answer means it was
        // accepted, otherwise the text is the message shown.
        if (doc.Tipo == TipoDocumento::CNPJ) {
            const QString ie = TRUVeValidador::ValidarIE(campo("RG").AsString(), ufDoFornecedor());
            if (!ie.isEmpty())
                throw EPessoaInvalida(ie, QStringLiteral("RG"));
        }
        campo("CPF").SetAsString(doc.Formatado);
    }
    try {
        campo("OPERADOR").SetAsString(Usuario.left(40));
        campo("DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
        campo("EMAIL").SetAsString(campo("EMAIL").AsString().trimmed().toLower());
        if (f.State() == TDataSetState::dsInsert)
            campo("CODFORN").SetAsInteger(Conexao().NextSequenceValue(QStringLiteral("cadforn_sequence")));
        // The code is kept because AbrirFornecedor closes the set and selects the saved row again
        // by it.
        const int codigo = campo("CODFORN").AsInteger();
        f.Post();
        Conexao().Commit();
        AbrirFornecedor(codigo);
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
}

// The record and the account each leave edit mode first, then the rollback discards whatever the
// session had not committed.
void FornecedorDados::Cancelar() {
    if (Editando())
        m_fornecedor->Cancel();
    if (EditandoConta())
        m_contas->Cancel();
    Conexao().Rollback();
}

void FornecedorDados::Excluir() {
    // After a deletion another supplier, or none, is current, so the accounts on screen have to be
    // read again.
    if (excluirAtual(*m_fornecedor))
        abrirContas();
}

bool FornecedorDados::IrParaCodigo(const QString& texto) {
    return irParaCodigo(texto, QStringLiteral("CADFORN"), QStringLiteral("CODFORN"),
                        [this](int codigo) { AbrirFornecedor(codigo); });
}

// Compares digits only, so punctuation in the stored document makes no difference. The record's
// own row is left out by its code; for a new supplier that code is 0 and every stored row counts.
bool FornecedorDados::documentoDuplicado(const QString& digitos) {
    const QVariant n = Conexao().ExecSQLScalar(
        QStringLiteral(R"(select count(*) from "CADFORN" where )") +
            DigitosDaColuna(QStringLiteral(R"("CADFORN"."CPF")")) +
            QStringLiteral(R"( = :doc and "CODFORN" <> :cod)"),
        {{QStringLiteral("doc"), digitos}, {QStringLiteral("cod"), CodigoFornecedor()}});
    return n.toInt() > 0;
}

// Checks the document as the operator leaves the box and returns the message, or an empty text
// when there is nothing to object to. Since the empty text also covers an empty document and a
// record not in edit, `tipo` tells them apart: it stays Vazio unless a document was accepted. The
// order of the checks matches Salvar, which repeats them.
QString FornecedorDados::VerificarDocumento(TipoDocumento* tipo) {
    if (tipo)
        *tipo = TipoDocumento::Vazio;
    if (!Editando())
        return {};
    m_fornecedor->UpdateRecord();
    TField& cpf = m_fornecedor->FieldByName(QStringLiteral("CPF"));
    const DocumentoCadastro doc = AnalisarDocumento(cpf.AsString());
    if (doc.Tipo == TipoDocumento::Vazio)
        return {};
    if (documentoDuplicado(doc.Digitos))
        return QStringLiteral("Fornecedor já cadastrado!");
    if (doc.Tipo != TipoDocumento::CPF && doc.Tipo != TipoDocumento::CNPJ)
        return QStringLiteral("CPF ou CNPJ inválido!");
    // The accepted document is stored formatted, as Salvar does; a refused one stays as typed.
    cpf.SetAsString(doc.Formatado);
    if (tipo)
        *tipo = doc.Tipo;
    return {};
}

// Returns true only when an address was found and filled in; with no edit, no CEP or no answer the
// record keeps its address.
bool FornecedorDados::PreencherCEP() {
    if (!Editando())
        return false;
    TDBQuery& f = *m_fornecedor;
    f.UpdateRecord();
    const auto campo = [&](const char* n) -> TField& { return f.FieldByName(QString::fromLatin1(n)); };
    if (CampoVazio(campo("CEP")))
        return false;
    const QMap<QString, QString> e = TControllerUtils().ConsultarCEP(campo("CEP").AsString(), URLServicoCEP);
    if (e.isEmpty())
        return false;
    // The answer replaces the whole address, and a part missing from it clears the field. A
    // missing "codcidade" becomes 0, which Salvar refuses with "Informe a Cidade!", so the
    // operator has to choose the city.
    campo("RUA").SetAsString(e.value(QStringLiteral("logradouro")).trimmed());
    campo("COMPLEMENTO").SetAsString(e.value(QStringLiteral("complemento")).left(40));
    campo("BAIRRO").SetAsString(e.value(QStringLiteral("bairro")));
    campo("CIDADE").SetAsString(e.value(QStringLiteral("cidade")).left(40));
    campo("UF").SetAsString(e.value(QStringLiteral("uf")));
    campo("CODCIDADE").SetAsInteger(e.value(QStringLiteral("codcidade")).toInt());
    return true;
}

// Copies a customer into the supplier being edited, without saving. Empty values overwrite too,
// and the document is not checked here but in Salvar.
void FornecedorDados::AplicarCliente(const ClienteEscolhido& c) {
    if (!Editando())
        return;
    TDBQuery& f = *m_fornecedor;
    const auto por = [&](const char* n, const QString& v) {
        f.FieldByName(QString::fromLatin1(n)).SetAsString(v);
    };
    por("NOMEFANT", c.Nome);
    por("RAZAOSOC", c.RazaoSocial);
    por("CPF", c.CPF);
    por("RUA", c.Rua);
    por("NUMERO", c.Numero);
    por("COMPLEMENTO", c.Complemento);
    por("BAIRRO", c.Bairro);
    por("EMAIL", c.Email);
    por("CEP", c.CEP);
    por("RG", c.RG);
    por("TEL", c.Tel);
    por("TEL2", c.Tel2);
    por("TEL3", c.Tel3);
    por("TIPO_DOC", c.TipoDoc);
    por("CONTATO", c.Contato);
    // A customer without a city keeps the one already chosen for the supplier.
    if (c.CodCidade > 0)
        f.FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(c.CodCidade);
}

void FornecedorDados::DefinirCidade(int codCidade) {
    // A record that is not being edited refuses the write.
    m_fornecedor->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(codCidade);
}

// ---- bank accounts -----------------------------------------------------------------------------------

bool FornecedorDados::EditandoConta() const {
    const TDataSetState s = m_contas->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

void FornecedorDados::IncluirConta() {
    const int forn = CodigoFornecedor();
    // An account row needs the supplier's code, which a record in insert does not have yet; one in
    // edit must be saved first as well.
    if (forn <= 0 || Editando())
        throw ERUVeException(QStringLiteral("Salve o fornecedor antes de incluir uma conta!"));
    if (EditandoConta())
        return;
    // A provisional number to show: 1 for the first account, 4 when the highest is 3. SalvarConta
    // works it out again, because another workstation may have taken it meanwhile.
    const int proxima = Conexao()
                            .ExecSQLScalar(QStringLiteral(R"(select coalesce(max("CODCCFORN"), 0) + 1 from )"
                                                          R"("CADCCFORN" where "CODFORN" = :forn)"),
                                           {{QStringLiteral("forn"), forn}})
                            .toInt();
    m_contas->Append();
    m_contas->FieldByName(QStringLiteral("CODFORN")).SetAsInteger(forn);
    m_contas->FieldByName(QStringLiteral("CODCCFORN")).SetAsInteger(proxima);
}

void FornecedorDados::AlterarConta() {
    if (!EditandoConta() && m_contas->Active() && !m_contas->IsEmpty())
        m_contas->Edit();
}

void FornecedorDados::SalvarConta() {
    if (!EditandoConta())
        return;
    TDBQuery& c = *m_contas;
    c.UpdateRecord();
    try {
        if (c.State() == TDataSetState::dsInsert) {
            // The supplier's row is locked until the commit, so two workstations adding an account to the
            // same supplier take one number after the other.
            const int forn = c.FieldByName(QStringLiteral("CODFORN")).AsInteger();
            // The lock has to come before the maximum is read, and in a statement of its own. If
            // two workstations both show 4, the second waits here until the first has committed,
            // then reads 4 as the highest and saves 5.
            Conexao().ExecSQLScalar(
                QStringLiteral(R"(select 1 from "CADFORN" where "CODFORN" = :forn for update)"),
                {{QStringLiteral("forn"), forn}});
            c.FieldByName(QStringLiteral("CODCCFORN"))
                .SetAsInteger(
                    Conexao()
                        .ExecSQLScalar(QStringLiteral(R"(select coalesce(max("CODCCFORN"), 0) + 1 )"
                                                      R"(from "CADCCFORN" where "CODFORN" = :forn)"),
                                       {{QStringLiteral("forn"), forn}})
                        .toInt());
        }
        // An edited account keeps its number and comes straight here; only new ones are numbered
        // above.
        c.Post();
        Conexao().Commit();
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
}

// Leaves edit mode without a rollback, unlike Cancelar, as the account was not yet posted.
void FornecedorDados::CancelarConta() {
    if (EditandoConta())
        m_contas->Cancel();
}

void FornecedorDados::ExcluirConta() {
    TDBQuery& c = *m_contas;
    // An account in edit has to be saved or cancelled first; until then the deletion does nothing.
    if (EditandoConta() || !c.Active() || c.IsEmpty())
        return;
    // The deletion is committed at once, without waiting for the supplier to be saved, so Cancelar
    // cannot bring the account back.
    try {
        c.Delete();
        Conexao().Commit();
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
}

} // namespace talvex::registers
