/*
 * Edits a company row and its bank accounts and references across two connections. The company row
 * is written on the connection held in ZConnectionEMPRESA, inside comPapel, which sets a database
 * role and ends the transaction itself. Accounts and references are posted through Trabalho, where
 * a save made during a company edit stays uncommitted until Salvar commits it or Descartar rolls
 * it back. Abrir has to run first, since it connects Trabalho, reads the rights that choose the
 * role and opens the detail queries, which follow the current company through DSEmpresa.
 */
#include "registers/empresa_dados.h"

#include "components/ruve_cep.h"
#include "components/ruve_validador.h"
#include "data/conexao_paralela.h"
#include "data/tdm.h"
#include "data/utils.h"
#include "host/familia_consultas.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QUuid>

namespace talvex::registers {

namespace {

// An inserted row counts as editing too, so Pendente holds back the detail commits for a new
// company as well as for a changed one.
bool empresaEditando(const TDataSet& d) {
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

QString empresaDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

EmpresaDados::EmpresaDados(const ConsultasEmpresa& c, const QString& usuario)
    : Trabalho(talvex::data::ConexaoParalela(*c.ZConnectionDB, QStringLiteral("empresa-"))), m_c(c),
      m_usuario(usuario) {
    // The keep-alive brings it back with the others after a lost server.
    if (!talvex::data::ConexaoCompartilhada(*Trabalho))
        Tdm::RegistrarConexao(Trabalho.get());

    // The queries keep a raw pointer to the connection. Trabalho is declared before them in the
    // class, so it is destroyed after them.
    Contas = std::make_unique<TDBQuery>(Trabalho.get());
    Bancos = std::make_unique<TDBQuery>(Trabalho.get());
    Referencias = std::make_unique<TDBQuery>(Trabalho.get());
    DSEmpresa = std::make_unique<TDataSource>(m_c.ZQEmpresa);
    DSContas = std::make_unique<TDataSource>(Contas.get());
    DSBancos = std::make_unique<TDataSource>(Bancos.get());
    DSReferencias = std::make_unique<TDataSource>(Referencias.get());
    // With AutoEdit off, typing in a bound control does not start an edit; the Alterar and Incluir
    // methods do.
    for (TDataSource* d : {DSEmpresa.get(), DSContas.get(), DSReferencias.get()})
        d->AutoEdit = false;

    Bancos->SQL.SetText(QStringLiteral(R"(select * from public."CADBANCO" order by "NOMEBANCO")"));
    Contas->SQL.SetText(
        QStringLiteral(R"(select * from public."CADCCEMP" where "CODEMP" = :CODEMP order by "CODCCEMP")"));
    Contas->UpdateTable = QStringLiteral("CADCCEMP");
    // nome_banco is not a column of CADCCEMP: it is looked up by matching the account's NUMBANCO
    // with CODBACEN in Bancos.
    Contas->AddLookupField(QStringLiteral("nome_banco"), TFieldType::ftString, QStringLiteral("NUMBANCO"),
                           Bancos.get(), QStringLiteral("CODBACEN"), QStringLiteral("NOMEBANCO"), 80);
    // The master source supplies :CODEMP from the current company row, so the accounts follow that
    // row.
    Contas->SetMasterSource(DSEmpresa.get());
    Referencias->SQL.SetText(QStringLiteral(
        R"(select * from public."EMP_REFCOMERCIAL" where "CODEMP" = :CODEMP order by "CODREF")"));
    Referencias->UpdateTable = QStringLiteral("EMP_REFCOMERCIAL");
    Referencias->SetMasterSource(DSEmpresa.get());
    // New details belong to the company on screen; their keys come from the tables' sequences.
    const auto dono = [empresa = c.ZQEmpresa](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("CODEMP"))
            .SetAsInteger(empresa->FieldByName(QStringLiteral("CODEMP")).AsInteger());
    };
    Contas->OnNewRecord = dono;
    Referencias->OnNewRecord = dono;
}

EmpresaDados::~EmpresaDados() {
    if (!talvex::data::ConexaoCompartilhada(*Trabalho))
        Tdm::RemoverConexao(Trabalho.get());
    // The details are closed and detached while DSEmpresa still exists. Members are destroyed in
    // reverse order of declaration, so the data sources go before the queries that refer to them.
    Fechar();
    Contas->SetMasterSource(nullptr);
    Referencias->SetMasterSource(nullptr);
    if (Trabalho->Connected()) {
        // Whatever is uncommitted is dropped even on a shared connection; only the disconnect is
        // kept for a connection of its own.
        if (Trabalho->InTransaction())
            Trabalho->Rollback();
        if (!talvex::data::ConexaoCompartilhada(*Trabalho))
            Trabalho->Disconnect();
    }
}

TDBQuery& EmpresaDados::Empresa() const {
    return *m_c.ZQEmpresa;
}

void EmpresaDados::Abrir() {
    if (!Trabalho->Connected())
        Trabalho->Connect();
    // The rights come from the server, as the login decides who may pick any company.
    {
        TDBQuery q(Trabalho.get());
        q.SQL.SetText(QStringLiteral("select r.rolsuper, pg_has_role(current_user, 'admin', 'MEMBER') as adm "
                                     "from pg_roles r where r.rolname = current_user"));
        q.Open();
        // No row leaves both flags false, which means the least rights. PostgreSQL counts a
        // superuser as a member of every role, so both flags are true for one, and comPapel
        // therefore tests the superuser flag first.
        m_superusuario = !q.IsEmpty() && q.Fields(0).AsBoolean();
        m_administrador = !q.IsEmpty() && q.Fields(1).AsBoolean();
        q.Close();
    }
    Trabalho->Commit();
    if (!Empresa().Active())
        Empresa().Open();
    // The bank names are another register's table; a login without rights there still edits its accounts.
    try {
        Bancos->Open();
    } catch (const ERUVeException&) {
        // After a failed statement PostgreSQL refuses further ones until the transaction is rolled
        // back, so without the rollback the accounts and references could not be opened below.
        Bancos->Close();
        Trabalho->Rollback(); // nothing of the register's is pending yet
    }
    Contas->Open();
    Referencias->Open();
    // Codes are shown with six digits.
    if (TField* f = Empresa().FindField(QStringLiteral("CODEMP")))
        f->DisplayFormat = QStringLiteral("000000");
    // Display only: code 42 appears as 000042 while the field keeps 42.
    if (TField* f = Referencias->FindField(QStringLiteral("CODREF")))
        f->DisplayFormat = QStringLiteral("000000");
}

// The company query stays open because it belongs to the data module and other screens use it.
void EmpresaDados::Fechar() {
    Contas->Close();
    Bancos->Close();
    Referencias->Close();
}

bool EmpresaDados::Pendente() const {
    return empresaEditando(Empresa());
}

void EmpresaDados::Incluir() {
    Empresa().Append();
    // Set after Append, as the field can only be written once the new row is in insert state.
    Empresa().FieldByName(QStringLiteral("TIPO_DOC")).SetAsString(QStringLiteral("CNPJ"));
}

void EmpresaDados::Alterar() {
    Empresa().Edit();
}

// Punctuation is ignored and the digit count picks the check: 11 digits go to ValidaCPF, 14 to
// ValidaCNPJ, and 13 match neither and raise. ehCnpj may be null and is written only on success,
// so after an exception it keeps its old value.
QString EmpresaDados::DocumentoFormatado(const QString& texto, bool* ehCnpj) const {
    const QString d = empresaDigitos(texto);
    const QString invalido = QStringLiteral("CPF ou CNPJ inválido!");
    if (d.size() == 11 && m_c.Utils->ValidaCPF(d)) {
        if (ehCnpj)
            *ehCnpj = false;
        return m_c.Utils->FormataCPF(d);
    }
    if (d.size() == 14 && m_c.Utils->ValidaCNPJ(d)) {
        if (ehCnpj)
            *ehCnpj = true;
        return m_c.Utils->FormataCNPJ(d);
    }
    throw ERegistroEmpresa(invalido, QStringLiteral("CPF"));
}

// SET LOCAL lasts until the transaction ends, so role, write and commit must share one transaction
// on this connection. Neither the role nor a failed write outlives the call.
void EmpresaDados::comPapel(const std::function<void()>& escrita) {
    TDBConnection& c = *m_c.ZConnectionEMPRESA;
    try {
        // The row is written on the service login, under the rights of the user's group: the server itself
        // refuses what that group may not do.
        if (!m_superusuario)
            c.ExecSQL(m_administrador ? QStringLiteral(R"(SET LOCAL ROLE "admin")")
                                      : QStringLiteral(R"(SET LOCAL ROLE "user")"));
        escrita();
        c.Commit();
    } catch (...) {
        // A rollback that fails as well, for instance on a lost connection, is swallowed so that
        // the caller receives the original error.
        try {
            c.Rollback();
        } catch (const ERUVeException&) {
        }
        throw;
    }
}

void EmpresaDados::Salvar() {
    TDBQuery& e = Empresa();
    // Brings text still held in the bound controls into the record, so the checks below see what
    // is on screen.
    e.UpdateRecord();
    if (e.FieldByName(QStringLiteral("NOMEFANT")).AsString().trimmed().isEmpty())
        throw ERegistroEmpresa(QStringLiteral("Informe o Nome Fantasia!"), QStringLiteral("NOMEFANT"));
    if (e.FieldByName(QStringLiteral("RAZAOSOC")).AsString().trimmed().isEmpty())
        throw ERegistroEmpresa(QStringLiteral("Informe a Razão Social!"), QStringLiteral("RAZAOSOC"));
    TField& cpf = e.FieldByName(QStringLiteral("CPF"));
    // An empty document is accepted; only a filled one must be valid.
    if (!cpf.AsString().trimmed().isEmpty()) {
        // Written only when it changes: the group "user" may not write the CNPJ at all.
        const QString formatado = DocumentoFormatado(cpf.AsString());
        if (formatado != cpf.AsString())
            cpf.SetAsString(formatado);
    }
    // The state registration is kept in column RG and is checked against the rules of the state in
    // UF; an empty result from ValidarIE means it was accepted.
    const QString ie = e.FieldByName(QStringLiteral("RG")).AsString().trimmed();
    if (!ie.isEmpty()) {
        const QString erro = TRUVeValidador::ValidarIE(ie, e.FieldByName(QStringLiteral("UF")).AsString());
        if (!erro.isEmpty())
            throw ERegistroEmpresa(erro, QStringLiteral("RG"));
    }
    e.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_usuario);
    e.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
    // If the post or its commit fails, the exception skips the commit below, so the saved details
    // stay pending for another Salvar or for Descartar.
    comPapel([&] { e.Post(); });
    // What the accounts and references pages saved during the edit goes with the row.
    if (Trabalho->InTransaction())
        Trabalho->Commit();
}

void EmpresaDados::Excluir() {
    comPapel([&] { Empresa().Delete(); });
}

void EmpresaDados::Descartar() {
    if (Pendente())
        Empresa().Cancel();
    if (ContaEditando())
        Contas->Cancel();
    if (ReferenciaEditando())
        Referencias->Cancel();
    // The rollback undoes rows on the server, but the open queries still hold them, so both are
    // read again. Edits are cancelled first, so that no query is reloaded in the middle of one.
    if (Trabalho->InTransaction()) {
        Trabalho->Rollback();
        if (Contas->Active())
            recarregarDetalhes();
    }
}

bool EmpresaDados::BuscarCEP(const QString& cep) {
    TRUVeCEP& busca = *talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaConsultas>(
                           talvex::host::ContextoDe(*m_c.Ini, *m_c.ZQEmpresa))
                           .RUVeCEP1;
    if (busca.BuscarPorCEP(cep) < 1)
        return false;
    // When several addresses are found, the first one is used.
    const TRUVeCEPEndereco& a = *busca.Enderecos()[0];
    TDBQuery& e = Empresa();
    // The company row must already be in edit or insert state. Each address field is overwritten,
    // even with a blank, so no part of the former address remains.
    e.FieldByName(QStringLiteral("TIPO_LOGRADOURO")).SetAsString(a.Tipo_Logradouro);
    e.FieldByName(QStringLiteral("LOGRADOURO")).SetAsString(a.Logradouro);
    e.FieldByName(QStringLiteral("COMPLEMENTO")).SetAsString(a.Complemento);
    e.FieldByName(QStringLiteral("BAIRRO")).SetAsString(a.Bairro);
    e.FieldByName(QStringLiteral("CIDADE")).SetAsString(a.Municipio);
    e.FieldByName(QStringLiteral("UF")).SetAsString(a.UF);
    // "3550308" is stored as the number 3550308. Empty or non-numeric text clears the code, since
    // keeping the old one would pair the new city with another city's code.
    bool ok = false;
    const int ibge = a.CodigoIBGE.toInt(&ok);
    if (ok)
        e.FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(ibge);
    else
        e.FieldByName(QStringLiteral("CODCIDADE")).Clear();
    return true;
}

void EmpresaDados::recarregarDetalhes() {
    Contas->Close();
    Contas->Open();
    Referencias->Close();
    Referencias->Open();
}

bool EmpresaDados::ContaEditando() const {
    return empresaEditando(*Contas);
}

void EmpresaDados::IncluirConta() {
    Contas->Last();
    Contas->Append();
}

void EmpresaDados::AlterarConta() {
    Contas->Edit();
}

void EmpresaDados::SalvarConta() {
    // A refused row leaves the other pending rows of the session intact.
    Trabalho->RunInSavepoint([&] { Contas->Post(); });
    // With two accounts saved during a company edit, neither is committed here: Salvar later
    // commits both, or Descartar drops both.
    if (!Pendente())
        Trabalho->Commit();
}

void EmpresaDados::CancelarConta() {
    // Leaves the transaction alone, so accounts posted earlier are kept.
    Contas->Cancel();
}

void EmpresaDados::ExcluirConta() {
    Trabalho->RunInSavepoint([&] { Contas->Delete(); });
    Trabalho->Commit();
}

bool EmpresaDados::ReferenciaEditando() const {
    return empresaEditando(*Referencias);
}

void EmpresaDados::IncluirReferencia() {
    Referencias->Last();
    // Append triggers the OnNewRecord handler set in the constructor, which fills in CODEMP.
    Referencias->Append();
}

void EmpresaDados::AlterarReferencia() {
    Referencias->Edit();
}

void EmpresaDados::SalvarReferencia() {
    Trabalho->RunInSavepoint([&] { Referencias->Post(); });
    // Follows the same rule as SalvarConta, as both details share one transaction.
    if (!Pendente())
        Trabalho->Commit();
}

void EmpresaDados::CancelarReferencia() {
    // Only the edit on screen: what was saved during the company's edit waits for its save or leave.
    Referencias->Cancel();
}

void EmpresaDados::ExcluirReferencia() {
    Trabalho->RunInSavepoint([&] { Referencias->Delete(); });
    Trabalho->Commit();
}

talvex::report::ArquivoImagem EmpresaDados::LogoFicha() const {
    // The document is passed as stored, and Salvar stores it formatted, so the search receives it
    // with its punctuation.
    return talvex::report::ProcurarLogo(*m_c.Ini, talvex::report::GrupoLogo::CnpjComoGravado,
                                        Empresa().FieldByName(QStringLiteral("CPF")).AsString());
}

} // namespace talvex::registers
