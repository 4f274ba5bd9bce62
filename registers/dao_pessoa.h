#pragma once

#include "data/controller.h"
#include "registers/consulta_produto_dados.h"

#include <QString>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;
class TNFe;

// Which party of an NF-e becomes a person.
enum class TTipoCliente { tcEmitente, tcDestinatario };

namespace talvex::registers {
// The login of the work connection (the logged-in user's), for screens and objects that open their own.
SessaoBanco SessaoDaConexao(const TDBConnection& conexao);

// What the people's data access runs on: the work connection (its login opens the registering session) and
// the shared queries it fills.
struct ConsultasPessoa {
    TDBConnection* ZConnectionDB = nullptr;
    TDBQuery* ZQPessoa = nullptr;
    TDBQuery* ZQPessoaIndIntermed = nullptr;
    TDBQuery* ZQUpdate = nullptr;
    TDBQuery* ZQuery = nullptr;
};
} // namespace talvex::registers

// Reads people into the data module's shared queries for the sales, bank-slip and invoice code, registers
// the parties of an NF-e and links sellers to customers. Registering writes through its own connection; the
// link operations commit only their own rows, on a session of their own.
class TModeloDAOPessoa {
public:
    explicit TModeloDAOPessoa(const talvex::registers::ConsultasPessoa& consultas);
    ~TModeloDAOPessoa();

    void ConsultarPorID(int aID);
    void ConsultarPorIDIndIntermed(int aID);
    // aNumDoc: the digits of a CPF or CNPJ; the stored one is compared without its punctuation.
    void ConsultarPorCpfCnpj(const QString& aNumDoc);
    void ConsultarContaPorID(int aID);
    int GetSequence();
    // Opens ATabela with the clauses into AQuery bound to ADataSource; a failure rolls the connection back
    // and raises again. aParams binds the :markers of the clauses.
    void SQLOpen(const QString& AColSelect, const QString& AJoin, const QString& ACondicao,
                 const QString& AGroupBy, const QString& AOrderBy, const QString& ATabela,
                 TDataSource* ADataSource, iModelEntidade& AQuery, const TParamValues* aParams = nullptr);
    // The new person's code.
    int CadastrarCliente(const TNFe& ANFe, TTipoCliente ATipoCliente);
    void VincularClienteVendedor(const QString& aCodVend, const QString& aCodCidade, const QString& aCodCli,
                                 const QString& aNomeVend, const QString& aNomeCli,
                                 const QString& aCpfCnpjCli);
    void ExcluirClienteVendedor(const QString& aCodVend, const QString& aCodCli);

    iControllerPtr Controller() const { return FController; }

private:
    talvex::registers::ConsultasPessoa m_q;
    iControllerPtr FController;
    iModelEntidadePtr FQuery;
    std::unique_ptr<TDataSource> FDataSource;
};

// Each of the three look-ups below fills the one query it is given (the data module's ZQFornecedor,
// ZQCidade, ZQPaises), on that query's connection.
class TModeloDAOFornecedor {
public:
    explicit TModeloDAOFornecedor(TDBQuery& fornecedor) : m_fornecedor(fornecedor) {}
    void ConsultarPorID(int aID);

private:
    TDBQuery& m_fornecedor;
};

class TModeloDAOCidade {
public:
    explicit TModeloDAOCidade(TDBQuery& cidade) : m_cidade(cidade) {}
    void ConsultarPorID(int aID);
    // The code of the first city whose name matches, ignoring case, accents and surrounding spaces; 0 when
    // none does.
    int ConsultarPorNome(const QString& aNome);

private:
    TDBQuery& m_cidade;
};

class TModeloDAOPaises {
public:
    explicit TModeloDAOPaises(TDBQuery& paises) : m_paises(paises) {}
    void Consultar(int aBacen);

private:
    TDBQuery& m_paises;
};
