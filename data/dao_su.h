#pragma once

#include <QString>

class TDBQuery;

// Reads the administrator roles and a user's table privileges into the data module's query ZQSuperUser.
// No state: the rows stay in the query until its next use.
class TModeloDAOSU {
public:
    TModeloDAOSU();
    explicit TModeloDAOSU(TDBQuery* consulta);

    // Column rolname: the login roles that may release an operation, i.e. members of the administrators'
    // group "admin" (and superusers, should an installation still have such users).
    void ConsultarUsuarios();
    // Column is_grantable of the privilege aCRUD ("INSERT", "UPDATE", ...) of aUsuario on aTabela.
    void ConsultarPrivilegios(const QString& aTabela, const QString& aUsuario, const QString& aCRUD);

    TDBQuery* Consulta() const { return m_consulta; }

private:
    TDBQuery* m_consulta;
};
