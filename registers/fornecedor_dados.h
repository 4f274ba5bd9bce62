#pragma once

#include "registers/documento_cadastro.h"
#include "registers/registro_lista.h"

#include <QString>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::registers {

struct ClienteEscolhido;

enum class OrdemFornecedor { NomeFantasia, RazaoSocial, Endereco, Cidade };

// The supplier search and register: the list, the supplier record with its bank accounts, the rules of the
// record.
class FornecedorDados : public RegistroComLista {
public:
    explicit FornecedorDados(const SessaoBanco& sessao);
    ~FornecedorDados() override;

    QString Usuario;
    // The postal-code service; empty takes the data module's.
    QString URLServicoCEP;

    TDataSource *DSFornecedor, *DSContas, *DSBancos, *DSCidades;
    TDBQuery& Fornecedor() const;
    TDBQuery& Contas() const;
    TDBQuery& Bancos() const;
    TDBQuery& Cidades() const;

    // The search: the text anywhere (incidence) or at the start of the name, phone, street, legal name, city
    // or CPF/CNPJ, in the chosen order.
    void Pesquisar(const QString& texto, bool incidencia, OrdemFornecedor ordem);

    // The record.
    void AbrirFornecedor(int codForn);
    void LocalizarDaConsulta() override;
    int CodigoFornecedor() const; // 0 without one (also while a new one is inserted)
    bool Editando() const override;
    void Incluir();
    void Alterar();
    // Checks, stamps, numbers a new supplier and commits. A check that fails raises EPessoaInvalida with the
    // row still in edit and nothing written.
    void Salvar();
    // Discards the edit and this register's uncommitted work.
    void Cancelar();
    void Excluir();
    // The free code box: true when the supplier exists (it is then the record).
    bool IrParaCodigo(const QString& texto);

    // The CPF/CNPJ box left: another supplier with the same digits, then validity; a valid one is rewritten
    // formatted. Returns the message to show, empty when none.
    QString VerificarDocumento(TipoDocumento* tipo = nullptr);
    // Fills the address of the postal code (also over a typed street); true when it was found.
    bool PreencherCEP();
    // The customer picker's choice into the new supplier.
    void AplicarCliente(const ClienteEscolhido& c);
    void DefinirCidade(int codCidade);

    // Bank accounts of the current supplier, numbered within it.
    bool EditandoConta() const;
    void IncluirConta();
    void AlterarConta();
    void SalvarConta();
    void CancelarConta();
    void ExcluirConta();

private:
    void abrirContas();
    bool documentoDuplicado(const QString& digitos);
    QString ufDoFornecedor();

    std::unique_ptr<TDBQuery> m_fornecedor, m_contas, m_bancos, m_cidades;
    std::unique_ptr<TDataSource> m_dsFornecedor, m_dsContas, m_dsBancos, m_dsCidades;
};

// The statement of the supplier search (without LIMIT), its pattern in :P1; porIndice when the pattern is
// long enough for the trigram index and few cities match it.
QString ConsultaFornecedorSQL(OrdemFornecedor ordem, bool porIndice);

} // namespace talvex::registers
