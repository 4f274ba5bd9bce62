#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class TDBConnection;

// One screen area of the permission rows and the tables whose rights it controls.
struct TAreaPermissao {
    QString Descricao;
    QStringList Tabelas;
};

// The areas "Gerar Permissões" creates, in their order.
const QList<TAreaPermissao>& AreasPermissao();
// The tables of an area (none for areas that only carry the interface flag).
QStringList TabelasDaArea(const QString& descricao, const QString& edicao);

// A user name as a role identifier: folded to lower case as the server folds unquoted names, always quoted,
// embedded quotes doubled. Raises ERUVeException for a name the server would not keep as typed (empty, with a
// NUL, longer than 63 bytes).
QString IdentificadorPapel(const QString& nome);
// The role name the server keeps for a user name.
QString NomePapel(const QString& nome);

// The SCRAM-SHA-256 verifier of a role's password, computed on this side: what the server stores, and all
// that reaches it of the password.
QString VerificadorSenha(const QSqlDatabase& banco, const QString& papel, const QString& senha);

// Role attributes of a group, as the schema's talvex_criar_papel gives them: administrators inherit the
// group's rights; no user creates databases or roles.
QString AtributosGrupo(const QString& grupo);

// Whether an entry of an area's list is a sequence (the schema's sequences end in "_seq" or "_sequence").
bool EhSequencia(const QString& nome);

// Grant or revoke of each of insert, select, update and delete on the tables, as the flags say ("S" grants,
// "N" revokes, anything else adds nothing); on the sequences among them USAGE follows the insert flag and
// SELECT the select flag. A few tables take only some of the rights (the audit log only grows, the NFS-e
// counters are only read, the companies only updated): for the others nothing is said. Each statement closed
// by "; ". Empty without tables.
QString TextoDireitos(const QStringList& tabelas, const QString& nomeUsuario, const QString& insercao,
                      const QString& consulta, const QString& atualizacao, const QString& exclusao);

// The server side of a user: its login role, membership of the group role and table rights. Roles are made,
// changed and dropped through the schema's functions for that (an administrator has no CREATEROLE). Every
// statement runs in the connection's open transaction; the caller commits.
class TPapeisUsuario {
public:
    explicit TPapeisUsuario(TDBConnection* conexao) : m_conexao(conexao) {}

    bool Existe(const QString& nome);
    // A login role with the group's attributes, member of the group role; the password is set when given.
    void Criar(const QString& nome, const QString& senha, const QString& grupo);
    // Renames (when the name changed) and sets the password (when one was typed, sent as a bound parameter
    // that a failing call leaves out of the server log); either also applies the group's attributes.
    void Alterar(const QString& nomeAnterior, const QString& nome, const QString& senha,
                 const QString& grupo);
    // Select, insert, update and delete on every table, usage and select on every sequence of the schema,
    // also on those the service login creates later.
    void ConcederTudo(const QString& nome);
    // Hands what the role owns to the administrators' group, drops its rights and then the role.
    void Excluir(const QString& nome);

    // Runs grant and revoke statements as the group "admin", so that every right has the same grantor
    // whoever is logged in, and a later revoke always reaches it.
    void ExecutarDireitos(const QString& texto);
    // The same for one user's rights, after which a plain user reads no secret column.
    void ExecutarDireitos(const QString& texto, const QString& nome);
    // A plain user's SELECT on tables with secret columns becomes SELECT on the other columns.
    void RestringirSegredos(const QString& nome);
    // The number of a new user, under a lock held to the commit (the provisional number is not counted).
    int ProximoCodigo(int provisorio);

private:
    void definirSenha(const QString& nome, const QString& senha);
    TDBConnection* m_conexao;
};
