/*
 * Fills the shared person, supplier, city and country queries, and writes people and seller links.
 * The simple look-ups go through one helper that replaces whatever the target query held and
 * leaves the new rows open. Registering a party of an NF-e takes its code from the work connection
 * but posts the row through the controller's connection, which it commits or rolls back itself.
 * Linking and unlinking a seller run in transactions separate from the caller's work.
 */
#include "registers/dao_pessoa.h"

#include "components/ruve_validador.h"
#include "data/colunas_cliente.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/own_transaction.h"

using talvex::registers::OwnTransaction;

namespace {

// The SQL must be set before the values are bound, since the markers belong to the new text. A
// name in params has to match a marker in the SQL.
void abrir(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// Codes handed over as text: digits only, or the call is refused before it reaches the database.
qint64 codigo(const QString& texto, const char* nome) {
    // " 42 " gives 42; empty text, "4x" or a number beyond 64 bits is refused, and the message
    // quotes the text as received together with the name of the code.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("Código inválido (%1): \"%2\"").arg(QLatin1String(nome), texto));
    return n;
}

// The postal code of a document as the eight digits it has, leading zeros kept.
QString cepDoDocumento(int cep) {
    // 1001000 becomes "01001000"; zero, meaning no postal code, becomes an empty string.
    return cep > 0 ? QStringLiteral("%1").arg(cep, 8, 10, QLatin1Char('0')) : QString();
}

// Chooses the mask by length alone: 11 characters are formatted as a CPF, 14 as a CNPJ, and other
// lengths come back merely trimmed. ConsultarPorCpfCnpj strips this punctuation again when it
// compares.
QString documentoFormatado(const QString& doc) {
    const QString d = doc.trimmed();
    if (d.size() == 11)
        return TRUVeValidador::FormatarCPF(d);
    if (d.size() == 14)
        return TRUVeValidador::FormatarCNPJ(d);
    return d;
}

} // namespace

namespace talvex::registers {

// The fields are filled by position. Four of them are strings, so reordering SessaoBanco would
// swap them without a compile error.
SessaoBanco SessaoDaConexao(const TDBConnection& c) {
    return {c.Database, c.HostName, c.User, c.Password, c.Port};
}

} // namespace talvex::registers

TModeloDAOPessoa::TModeloDAOPessoa(const talvex::registers::ConsultasPessoa& consultas)
    : m_q(consultas), FController(TController::New()) {
    // Only the login is taken from the work connection, which must not be null here. The
    // controller opens a session of its own with it, so its Commit and Rollback leave the caller's
    // pending work alone.
    const auto s = talvex::registers::SessaoDaConexao(*m_q.ZConnectionDB);
    FController->Connection(s.Banco, s.Servidor, s.Usuario, s.Senha, s.Porta);
    FQuery = FController->Entidades()->QuerySQL(FController->TipoConexao(), FController->Conexao());
    FDataSource = std::make_unique<TDataSource>();
}

TModeloDAOPessoa::~TModeloDAOPessoa() = default;

void TModeloDAOPessoa::ConsultarPorID(int aID) {
    abrir(*m_q.ZQPessoa,
          QStringLiteral(R"(select %1 from "CADCLI" where "CODCLI" = :ID)")
              .arg(talvex::data::ColunasCliente(*m_q.ZQPessoa->Connection())),
          {{QStringLiteral("ID"), aID}});
}

// Same look-up as ConsultarPorID but in a second query, so both people can stay open at once.
void TModeloDAOPessoa::ConsultarPorIDIndIntermed(int aID) {
    abrir(*m_q.ZQPessoaIndIntermed,
          QStringLiteral(R"(select %1 from "CADCLI" where "CODCLI" = :ID)")
              .arg(talvex::data::ColunasCliente(*m_q.ZQPessoaIndIntermed->Connection())),
          {{QStringLiteral("ID"), aID}});
}

// Only the stored document loses its punctuation. aNumDoc is just trimmed, so "123.456" would
// match nothing.
void TModeloDAOPessoa::ConsultarPorCpfCnpj(const QString& aNumDoc) {
    abrir(*m_q.ZQPessoa,
          QStringLiteral(R"(select %1 from "CADCLI" where trim(translate("CADCLI"."CPF", './-', '')) = :doc)")
              .arg(talvex::data::ColunasCliente(*m_q.ZQPessoa->Connection())),
          {{QStringLiteral("doc"), aNumDoc.trimmed()}});
}

// The rows are left in ZQUpdate, and the next use of that query replaces them. An account whose
// bank number is not in CADBANCO does not appear, because the join needs both rows.
void TModeloDAOPessoa::ConsultarContaPorID(int aID) {
    abrir(*m_q.ZQUpdate,
          QStringLiteral(R"(select * from "CADCCCLI", "CADBANCO" where "CODCLI" = :codCli and )"
                         R"("CADBANCO"."CODBACEN" = "CADCCCLI"."NUMBANCO")"),
          {{QStringLiteral("codCli"), aID}});
}

// Each call uses up a number, and a later rollback does not give it back, so gaps in the codes are
// normal. The call also replaces whatever ZQuery held.
int TModeloDAOPessoa::GetSequence() {
    abrir(*m_q.ZQuery, QStringLiteral("select nextval('cadcli_sequence');"), {});
    return m_q.ZQuery->Fields(0).AsInteger();
}

void TModeloDAOPessoa::SQLOpen(const QString& AColSelect, const QString& AJoin, const QString& ACondicao,
                               const QString& AGroupBy, const QString& AOrderBy, const QString& ATabela,
                               TDataSource* ADataSource, iModelEntidade& AQuery,
                               const TParamValues* aParams) {
    try {
        AQuery.SQLOpen(AColSelect, AJoin, ACondicao, AGroupBy, AOrderBy, ATabela, ADataSource, AQuery,
                       aParams);
    } catch (const std::exception& e) {
        // A failed statement leaves a PostgreSQL transaction refusing further commands until it is
        // rolled back. The new exception carries only the message, so callers cannot tell the
        // original type.
        FController->Conexao()->Rollback();
        throw ERUVeException(QString::fromUtf8(e.what()));
    }
}

int TModeloDAOPessoa::CadastrarCliente(const TNFe& ANFe, TTipoCliente ATipoCliente) {
    // The condition on code -1 is there to bring the columns without loading existing people;
    // Append needs the fields, not the rows. This call stands outside the try because SQLOpen does
    // its own rollback.
    SQLOpen(talvex::data::ColunasCliente(*m_q.ZConnectionDB), QString(), QStringLiteral(R"("CODCLI" = -1)"),
            QString(), QString(), QStringLiteral(R"("CADCLI")"), FDataSource.get(), *FQuery);
    TDBQuery& q = *FQuery->GetQuery();
    const auto campo = [&](const char* nome) -> TField& { return q.FieldByName(QString::fromLatin1(nome)); };
    try {
        q.Append();
        // The code is drawn on the work connection, not on the one that posts the row. If a later
        // step fails the number is simply skipped.
        const int cod = GetSequence();
        campo("CODCLI").SetAsInteger(cod);
        if (ATipoCliente == TTipoCliente::tcEmitente) {
            const TEmit& e = ANFe.Emit;
            const TenderEmit& end = e.EnderEmit;
            campo("CPF").SetAsString(documentoFormatado(e.CNPJCPF));
            // The trade name is preferred; an issuer without one gets the legal name in both NOME
            // and RAZAOSOC.
            campo("NOME").SetAsString(e.xFant.isEmpty() ? e.xNome : e.xFant);
            campo("RAZAOSOC").SetAsString(e.xNome);
            campo("RG").SetAsString(e.IE);
            campo("IM").SetAsString(e.IM);
            campo("DADOS_ADIC").SetAsString(QStringLiteral("CNAE: ") + e.CNAE);
            campo("RUA").SetAsString(end.xLgr);
            campo("NUMERO").SetAsString(end.nro);
            campo("COMPLEMENTO").SetAsString(end.xCpl);
            campo("BAIRRO").SetAsString(end.xBairro);
            campo("CODCIDADE").SetAsInteger(end.cMun);
            campo("CEP").SetAsString(cepDoDocumento(end.CEP));
            campo("PAISES_BACEN").SetAsInteger(end.cPais);
            campo("TEL").SetAsString(end.fone);
        } else {
            // A value other than tcEmitente lands here. The recipient has no trade name, so xNome
            // fills both name columns; EMAIL is set only in this branch and DADOS_ADIC only in the
            // other.
            const TDest& d = ANFe.Dest;
            const TEnderDest& end = d.EnderDest;
            campo("CPF").SetAsString(documentoFormatado(d.CNPJCPF));
            campo("NOME").SetAsString(d.xNome);
            campo("RAZAOSOC").SetAsString(d.xNome);
            campo("RG").SetAsString(d.IE);
            campo("IM").SetAsString(d.IM);
            campo("EMAIL").SetAsString(d.Email);
            campo("RUA").SetAsString(end.xLgr);
            campo("NUMERO").SetAsString(end.nro);
            campo("COMPLEMENTO").SetAsString(end.xCpl);
            campo("BAIRRO").SetAsString(end.xBairro);
            campo("CODCIDADE").SetAsInteger(end.cMun);
            campo("CEP").SetAsString(cepDoDocumento(end.CEP));
            campo("PAISES_BACEN").SetAsInteger(end.cPais);
            campo("TEL").SetAsString(end.fone);
        }
        // A row included this way carries none of the kinds.
        for (const char* tipo : {"CLIENTE", "FORNECEDOR", "COLABORADOR", "OUTRO"})
            campo(tipo).SetAsBoolean(false);
        q.Post();
        FController->Conexao()->Commit();
        return cod;
    } catch (...) {
        // Cancel applies only while the row is still being inserted. When Post succeeded and
        // Commit failed, the query has left that state and the rollback alone undoes the row. The
        // bare throw keeps the original exception.
        if (q.State() == TDataSetState::dsInsert)
            q.Cancel();
        FController->Conexao()->Rollback();
        throw;
    }
}

// Converts the three codes before the transaction starts, so a bad one is refused with nothing
// written. The city link and the customer link then go in together: if the second insert fails,
// the first is not kept.
void TModeloDAOPessoa::VincularClienteVendedor(const QString& aCodVend, const QString& aCodCidade,
                                               const QString& aCodCli, const QString& aNomeVend,
                                               const QString& aNomeCli, const QString& aCpfCnpjCli) {
    const qint64 vend = codigo(aCodVend, "vendedor");
    // A customer without a city is linked under city 0 instead of being refused.
    const qint64 cidade = codigo(aCodCidade.trimmed().isEmpty() ? QStringLiteral("0") : aCodCidade, "cidade");
    const qint64 cli = codigo(aCodCli, "cliente");
    OwnTransaction::Run(*m_q.ZConnectionDB, [&](OwnTransaction& t) {
        const QVariantMap par{{QStringLiteral("cidade"), cidade}, {QStringLiteral("vend"), vend}};
        const int existentes =
            t.ExecSQLScalar(QStringLiteral(R"(select count(*) from "ITEM_CIDADE_VEND" where "CODCIDADE" = )"
                                           R"(:cidade and "CODVEND" = :vend)"),
                            par)
                .toInt();
        // The seller may already serve this city through another customer, so the pair is added
        // only when it is not there yet.
        if (existentes == 0)
            t.ExecSQL(
                QStringLiteral(R"(insert into "ITEM_CIDADE_VEND" ("CODCIDADE", "CODVEND", "NOME_VENDEDOR") )"
                               R"(values (:cidade, :vend, :nome))"),
                {{QStringLiteral("cidade"), cidade},
                 {QStringLiteral("vend"), vend},
                 {QStringLiteral("nome"), aNomeVend}});
        t.ExecSQL(QStringLiteral(R"(insert into "ITEM_CLIENTE_VEND" ("CODCLI", "CODVEND", "NOME_CLIENTE", )"
                                 R"("CPF_CNPJ") values (:cli, :vend, :nome, :doc))"),
                  {{QStringLiteral("cli"), cli},
                   {QStringLiteral("vend"), vend},
                   {QStringLiteral("nome"), aNomeCli},
                   {QStringLiteral("doc"), aCpfCnpjCli}});
    });
}

// Removes only the customer link; the seller's city row stays, as other customers may rest on it.
// A pair that is not linked matches no row.
void TModeloDAOPessoa::ExcluirClienteVendedor(const QString& aCodVend, const QString& aCodCli) {
    const qint64 vend = codigo(aCodVend, "vendedor");
    const qint64 cli = codigo(aCodCli, "cliente");
    OwnTransaction::Run(*m_q.ZConnectionDB, [&](OwnTransaction& t) {
        t.ExecSQL(QStringLiteral(R"(DELETE from public."ITEM_CLIENTE_VEND" where "CODCLI" = :cli and )"
                                 R"("CODVEND" = :vend)"),
                  {{QStringLiteral("cli"), cli}, {QStringLiteral("vend"), vend}});
    });
}

void TModeloDAOFornecedor::ConsultarPorID(int aID) {
    abrir(m_fornecedor, QStringLiteral(R"(select * from "CADFORN" where "CODFORN" = :ID)"),
          {{QStringLiteral("ID"), aID}});
}

void TModeloDAOCidade::ConsultarPorID(int aID) {
    abrir(m_cidade, QStringLiteral(R"(select * from "CADCIDADE" where "CODCIDADE" = :ID)"),
          {{QStringLiteral("ID"), aID}});
}

// Both sides pass through sem_acentos, a function the database itself must provide. With cities of
// the same name the lowest code wins. Afterwards the shared query holds just the code column,
// unlike after ConsultarPorID.
int TModeloDAOCidade::ConsultarPorNome(const QString& aNome) {
    TDBQuery& q = m_cidade;
    abrir(q,
          QStringLiteral(
              R"(select "CODCIDADE" from "CADCIDADE" where  sem_acentos(Upper(trim("DESCRICAO"))) = )"
              R"(sem_acentos(Upper(CAST(:nome AS text))) order by "CODCIDADE")"),
          {{QStringLiteral("nome"), aNome.trimmed()}});
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("CODCIDADE")).AsInteger();
}

// Looks the country up by its BACEN code, the number CadastrarCliente stores in PAISES_BACEN, and
// leaves the row open.
void TModeloDAOPaises::Consultar(int aBacen) {
    abrir(m_paises, QStringLiteral(R"(select * from "CADPAISES" where "BACEN" = :bacen)"),
          {{QStringLiteral("bacen"), aBacen}});
}
