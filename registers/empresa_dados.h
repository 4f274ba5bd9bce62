#pragma once

#include "platform/base/eruve_exception.h"
#include "platform/report/report_logo.h"
#include "registers/consultas_empresa.h"

#include <QString>
#include <functional>
#include <memory>

namespace talvex::report {
class Report;
}
class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::registers {

// A save or lookup the register refuses, with the column whose field should take the focus.
class ERegistroEmpresa : public ERUVeException {
public:
    ERegistroEmpresa(const QString& mensagem, const QString& campo)
        : ERUVeException(mensagem), Campo(campo) {}
    QString Campo;
};

// The company register's data: the logged-in company's row of the data module (so every screen sees a
// change at once), its bank accounts and commercial references in a work session apart from the screens'
// (the workstation's second connection), which no other screen commits or rolls back.
class EmpresaDados {
public:
    // c: the connections, company row, settings and utilities the register works on; usuario: the login
    // stamped on what it writes.
    EmpresaDados(const ConsultasEmpresa& c, const QString& usuario);
    ~EmpresaDados();

    TDBQuery& Empresa() const;
    const ConsultasEmpresa& Modulo() const { return m_c; }
    std::shared_ptr<TDBConnection> Trabalho;
    std::unique_ptr<TDBQuery> Contas, Bancos, Referencias;
    std::unique_ptr<TDataSource> DSEmpresa, DSContas, DSBancos, DSReferencias;

    // Read from the server for the work login: a superuser includes and deletes companies; the group
    // "admin" may also change where the company's database lives.
    bool Superusuario() const { return m_superusuario; }
    bool Administrador() const { return m_administrador; }
    const QString& Usuario() const { return m_usuario; }

    void Abrir();
    void Fechar();

    // The company row.
    bool Pendente() const;
    void Incluir();
    void Alterar();
    // Checks names, CPF/CNPJ and IE, stamps the operator, posts and commits under the login's own rights,
    // then commits the accounts and references saved meanwhile.
    void Salvar();
    void Excluir();
    // Leaving with a pending edit: the row's edit and every uncommitted account and reference are dropped.
    void Descartar();

    // Digits of a CPF (11) or CNPJ (14) checked and formatted; anything else raises "CPF ou CNPJ inválido!".
    QString DocumentoFormatado(const QString& texto, bool* ehCnpj = nullptr) const;
    // Fills the address from the postal code; false when the service knows no address for it.
    bool BuscarCEP(const QString& cep);

    // Bank accounts and references: committed by their own save unless the company row is pending.
    bool ContaEditando() const;
    void IncluirConta();
    void AlterarConta();
    void SalvarConta();
    void CancelarConta();
    void ExcluirConta();
    bool ReferenciaEditando() const;
    void IncluirReferencia();
    void AlterarReferencia();
    void SalvarReferencia();
    void CancelarReferencia();
    void ExcluirReferencia();

    // The company record printout of the current row.
    std::unique_ptr<talvex::report::Report> Ficha(bool contas, bool referencias);
    // The logo the printout shows: per formatted CNPJ first, then the installation's.
    talvex::report::ArquivoImagem LogoFicha() const;

private:
    ConsultasEmpresa m_c;
    void comPapel(const std::function<void()>& escrita);
    void recarregarDetalhes();

    QString m_usuario;
    bool m_superusuario = false;
    bool m_administrador = false;
};

} // namespace talvex::registers
