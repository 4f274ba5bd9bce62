#pragma once

#include "registers/registro_lista.h"

#include <QString>
#include <memory>

class TDataSource;
class TDBQuery;

namespace talvex::transport {

// The digits of a text.
QString SomenteNumeros(const QString& texto);
// The two check digits of an 11-digit CPF; numbers of one repeated digit that satisfy them pass.
bool CPFValido(const QString& digitos);

// What the driver and the vehicle registers share: the record (the whole table, in key order) on the
// register's own session and the buttons' steps. A save or delete that fails rolls back and raises with the
// record left as it was.
class CadastroTransporte : public talvex::registers::RegistroComLista {
public:
    ~CadastroTransporte() override;

    TDataSource* DSRegistro = nullptr;
    TDBQuery& Registro() const { return *m_registro; }
    bool Editando() const override;
    void LocalizarDaConsulta() override;
    // The code of the current row, 0 without one (also while a new row is inserted).
    int Codigo() const;
    void Localizar(int codigo);

    void Incluir();
    void Alterar();
    // Checks the row, posts and commits.
    void Salvar();
    void Cancelar();
    void Excluir();

protected:
    CadastroTransporte(const talvex::registers::SessaoBanco& sessao, const QString& tabela,
                       const QString& chave);
    // Raises ERegistroInvalido for the first missing value.
    virtual void validar() = 0;
    void abrir();

private:
    QString m_tabela, m_chave;
    std::unique_ptr<TDBQuery> m_registro;
    std::unique_ptr<TDataSource> m_dsRegistro;
};

// "Cadastro de Condutores" and the driver picker's list.
class CondutorDados : public CadastroTransporte {
public:
    explicit CondutorDados(const talvex::registers::SessaoBanco& sessao);

    // The register's search: names holding the text.
    void Pesquisar(const QString& nome);
    // The picker's search: names or CPFs holding the text (incidence) or starting with it.
    void PesquisarNomeOuCPF(const QString& texto, bool incidencia);
    // The CPF box left while editing: another driver with the same digits, then 11 valid digits. Returns
    // the message to show, empty when the CPF is accepted.
    QString VerificarCPF();

protected:
    void validar() override;
};

// "Veículos": traction vehicles and trailers of the manifests (and the delivery vehicles).
class VeiculoDados : public CadastroTransporte {
public:
    explicit VeiculoDados(const talvex::registers::SessaoBanco& sessao);

    static const QStringList& TiposRodado();
    static const QStringList& TiposCarroceria();
    static const QStringList& TiposVeiculo();
    static const QStringList& TiposPropriedade();
    static const QStringList& TiposProprietario();

    // The search by exact plate; an empty plate lists every vehicle by plate.
    void Pesquisar(const QString& placa);
    // The owner's CPF/CNPJ box left while editing: a valid number is stored formatted. Returns the message
    // to show, empty when accepted (or empty).
    QString VerificarDocumento();

protected:
    void validar() override;
};

} // namespace talvex::transport
