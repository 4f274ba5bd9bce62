#include "data/dao_su.h"

#include "data/tdm.h"
#include "platform/db/query.h"

TModeloDAOSU::TModeloDAOSU() : m_consulta(dm->ZQSuperUser.get()) {}

TModeloDAOSU::TModeloDAOSU(TDBQuery* consulta) : m_consulta(consulta) {}

void TModeloDAOSU::ConsultarUsuarios() {
    m_consulta->Close();
    m_consulta->SQL.SetText(
        QStringLiteral("select r.rolname from pg_roles r where r.rolcanlogin and (r.rolsuper or exists ("
                       "select 1 from pg_auth_members m join pg_roles g on g.oid = m.roleid "
                       "where m.member = r.oid and g.rolname = 'admin')) order by r.rolname"));
    m_consulta->Open();
}

void TModeloDAOSU::ConsultarPrivilegios(const QString& aTabela, const QString& aUsuario,
                                        const QString& aCRUD) {
    m_consulta->Close();
    m_consulta->SQL.SetText(QStringLiteral(
        "select is_grantable from INFORMATION_SCHEMA.table_privileges where table_name = :tabela "
        "and grantee = :usuario and privilege_type = :crud"));
    m_consulta->ParamByName(QStringLiteral("tabela")).SetAsString(aTabela);
    m_consulta->ParamByName(QStringLiteral("usuario")).SetAsString(aUsuario);
    m_consulta->ParamByName(QStringLiteral("crud")).SetAsString(aCRUD);
    m_consulta->Open();
}
