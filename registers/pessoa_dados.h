#pragma once

#include "data/controller.h"
#include "registers/consulta_produto_dados.h"
#include "registers/dao_pessoa.h"
#include "registers/pessoa_pesquisa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;
class TDataSet;

namespace talvex::registers {

// The company settings the people screens read when they open.
struct ConfigPessoa {
    bool AoDigitar = true;
    QString CampoDadosAdic = QStringLiteral("DADOS_ADIC");
    int Duplicidade = 0; // 0 refuses a document another person has, 1 only in the same city, 2 accepts
    // From the open company row; the defaults without one.
    static ConfigPessoa DaEmpresa(const TDataSet* empresa);
};

// What the people screens take of the program besides their own login: the logged-in company's row (its
// settings) and the work connection with the people queries the seller links are written through.
struct ContextoPessoa {
    const TDataSet* Empresa = nullptr;
    ConsultasPessoa Vinculos;
};

enum class CaixaCEP { Principal, Cobranca, Entrega };

// What the CNPJ lookup hands back for the record.
struct ConsultaCNPJ {
    QString RazaoSocial, NomeFantasia, Logradouro, Numero, Complemento, Bairro, CEP;
    int CodCidade = 0;
};
enum class ResultadoDocumento { Vazio, Duplicado, Invalido, CPF, CNPJ };

// Everything the people register does besides showing it: its controller and datasets, the search with its
// pages and total, the record rules, and the lists of the current person. Headless, so the tests drive it.
class PessoaDados {
public:
    // vinculos: the work connection and people queries the seller links are written through.
    PessoaDados(const SessaoBanco& sessao, bool petShop, const ConsultasPessoa& vinculos);
    ~PessoaDados();

    static constexpr int kTamanhoPagina = 100;
    const bool PetShop;
    ConfigPessoa Config;
    // The edition word of the program's title; the vehicle list of a person loads only in Talvex.
    static inline QString EdicaoPrograma = QStringLiteral("Talvex");
    QString Edicao = EdicaoPrograma;
    // The logged-in user written as the last operator.
    QString Usuario;
    // The postal-code service; empty takes the data module's.
    QString URLServicoCEP;

    // Sets the city of every sale of the person, through the given query's connection (so that it commits
    // or rolls back with the person's save). The program points it at the sales data access.
    static inline std::function<void(TDBQuery& escrita, int codCli, int codCidade)> OnAtualizarVendas;

    TDataSource *DSPessoa, *DSPessoaConsulta, *DSParamNF, *DSBanco, *DSCidade, *DSPaises, *DSCargo,
        *DSFormaPagto, *DSCadVend, *DSReferencias, *DSContas, *DSVeiculos, *DSMarcas, *DSImagens,
        *DSVendedores;
    TDBQuery& Pessoa() const;
    TDBQuery& Consulta() const;
    TDBQuery& Veiculos() const;
    TDBQuery& Imagens() const;
    TDBQuery& Vendedores() const;
    TDBConnection& Conexao() const;

    void AbrirListas();

    // Search: page 0 and the total, then the following pages as the list reaches its end.
    void Pesquisar(const FiltroPessoa& filtro);
    bool HaProximaPagina() const;
    bool CarregarProximaPagina();
    int Pagina() const { return m_pagina; }
    int Total() const { return m_total; }
    bool Carregando() const { return m_carregando; }
    void PesquisarVeiculos(const FiltroVeiculo& filtro);

    // The person of the result list's current row into the record (nothing when the row has no code).
    void LocalizarPessoaPorID();
    void AbrirPessoa(int codCli);
    int CodigoPessoa() const; // 0 without one
    bool Editando() const;

    void Incluir();
    void Alterar();
    // Checks, stamps and writes the person with the city of its sales, in one commit. A check that fails
    // raises EPessoaInvalida with the row still in edit; a database failure rolls everything back.
    void Salvar();
    void Cancelar();
    void Excluir();

    // The CPF/CNPJ box left: the duplicate check, then the validity; a valid document is written formatted.
    ResultadoDocumento VerificarDocumento();
    // The duplicate check alone: true when another person has the document under the company's rule.
    bool DocumentoDuplicado(const QString& digitos);
    // The state registration of a company checked for its city's state; the validator's text, or empty.
    QString VerificarIE();
    void NomeDeixado();
    // The lookup's answer into the record (a Brazilian address).
    void AplicarConsultaCNPJ(const ConsultaCNPJ& c);
    // Fills the address of the box's postal code when its street is still empty; true when it was found.
    bool PreencherCEP(CaixaCEP caixa);
    void AtualizarTotalSalario();
    void EmailWebDeixado();
    // The password typed replaces the digest kept when the person is saved; an empty box keeps it. The digest
    // is written on its own and never read back: the column is not among those a screen selects.
    void DefinirSenha(const QString& digitada);

    // Lists of the current person.
    void CarregarReferencias();
    void CarregarContas();
    void CarregarVeiculos(int codCli, const QString& filtro = QString());
    void CarregarVeiculosDaConsulta();
    void CarregarImagens();
    void CarregarVendedores();
    void CarregarMarcas(const QString& filtro = QString());
    void CarregarCargos(const QString& filtro = QString());
    void AdicionarImagem(const QString& caminho);
    void AdicionarVendedor(int codVend, const QString& nomeVend);
    void ExcluirVendedor();
    // The image folder of the invoice parameters, empty when unset.
    QString PastaImagens() const;

    // The given rows of the result list with every column (or every row when none is given), in that order.
    QList<QVariantMap> LinhasDaLista(const QList<int>& linhas) const;

private:
    ConsultasPessoa m_vinculos;
    struct Listas;
    void abrir(iModelEntidade& e, const QString& tabela, const QString& colunas, const QString& join,
               const QString& condicao, const QString& group, const QString& ordem,
               const TParamValues& params = {});
    void carregarPagina();
    void mascaras();
    QString m_senhaPendente;
    void commitSeAberto();
    void exigirPessoa(TDataSet& ds);

    iControllerPtr m_controller;
    std::unique_ptr<Listas> m_l;
    ConsultaPessoaSQL m_consulta;
    int m_pagina = 0;
    int m_total = 0;
    bool m_carregando = false;
    bool m_consultaVeiculos = false;
};

} // namespace talvex::registers
