/*
 * Gives a register its own connection, a read-only search list and the shared steps for searching,
 * moving, jumping to a code and deleting. The constructor hands the login to the controller first,
 * since the queries made by nova take their connection from it. Editando, answered by the derived
 * register, gates the rest: while a record is edited, navigation, jumps and deletions do nothing,
 * and a search still runs but leaves the transaction alone.
 */
#include "registers/registro_lista.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <variant>

namespace talvex::registers {

RegistroComLista::RegistroComLista(const SessaoBanco& s) : m_sessao(s), m_controller(TController::New()) {
    m_controller->Connection(s.Banco, s.Servidor, s.Usuario, s.Senha, s.Porta);
    nova(m_consulta, m_dsConsulta, true);
    DSConsulta = m_dsConsulta.get();
    m_lista = std::make_unique<ListaPorDemanda>(*m_consulta);
}

RegistroComLista::~RegistroComLista() = default;

TDBConnection& RegistroComLista::Conexao() const {
    return *std::get<TDBConnection*>(m_controller->Conexao()->Connection());
}

void RegistroComLista::nova(std::unique_ptr<TDBQuery>& q, std::unique_ptr<TDataSource>& ds,
                            bool somenteLeitura) {
    q = std::make_unique<TDBQuery>(&Conexao());
    q->ReadOnly = somenteLeitura;
    ds = std::make_unique<TDataSource>(q.get());
    ds->AutoEdit = false;
}

// With "ana" the bound pattern is %ana% with incidence and ana% without it; an empty text gives %%
// or %, which match any non-null value.
void RegistroComLista::pesquisar(const QString& sql, const QString& texto, bool incidencia) {
    const QString p1 = incidencia ? u'%' + texto + u'%' : texto + u'%';
    try {
        m_lista->Abrir(sql, {{QStringLiteral("P1"), p1}});
        // Reading only: no transaction stays open between keystrokes unless an edit holds one.
        if (!Editando())
            Conexao().Commit();
    } catch (...) {
        if (!Editando())
            Conexao().Rollback();
        throw;
    }
}

void RegistroComLista::Navegar(Navegacao n) {
    if (Editando())
        return;
    m_lista->Navegar(n);
    LocalizarDaConsulta();
}

bool RegistroComLista::irParaCodigo(const QString& texto, const QString& tabela, const QString& chave,
                                    const std::function<void(int)>& abrir) {
    if (Editando())
        return false;
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok)
        return false;
    // Table and key are the register's own names, never typed text; the code is bound.
    const QString sql = QStringLiteral(R"(select "%2" from public."%1" where "%2" = :p1)").arg(tabela, chave);
    // The row is looked up in the table, not in the list, which holds just the last search. If
    // Locate finds nothing there, the record still opens.
    if (Conexao().ExecSQLScalar(sql, {{QStringLiteral("p1"), codigo}}).isNull())
        return false;
    Consulta().Locate(chave, codigo);
    abrir(codigo);
    return true;
}

bool RegistroComLista::excluirAtual(TDBQuery& registro) {
    if (Editando() || !registro.Active() || registro.IsEmpty())
        return false;
    try {
        registro.Delete();
        Conexao().Commit();
    } catch (...) {
        Conexao().Rollback();
        throw;
    }
    return true;
}

} // namespace talvex::registers
