#pragma once

#include "data/controller.h"
#include "platform/base/currency.h"
#include "registers/consulta_produto_dados.h"
#include "registers/documento_cadastro.h"
#include "registers/lista_por_demanda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::registers {

struct ClienteEscolhido;

enum class OrdemVendedor { Nome, Logradouro };

// What leaving the CPF/CNPJ box of a seller shows: the messages in order and the box that takes the focus
// (empty: stays where it goes).
struct VerificacaoDocumentoVendedor {
    QStringList Mensagens;
    QString Foco;
};

// Whole years from the birth date to the day; -1 without a birth date.
int IdadeEm(const QDate& nascimento, const QDate& hoje);
// The salary with the unhealthy-work bonus when there is one.
Currency TotalSalario(Currency salario, Currency insalubridade);

// The seller search and register ("Colaboradores"): the list, the seller record, the cities and customers
// the seller covers. A session of its own, so that its commits carry only its own rows: the cities and
// customers added while the seller is edited are committed with the seller's save, or discarded with it.
class VendedorDados {
public:
    explicit VendedorDados(const SessaoBanco& sessao);
    ~VendedorDados();

    QString Usuario;
    QString URLServicoCEP;

    TDataSource *DSConsulta, *DSVendedor, *DSCargos, *DSVendedores, *DSCidades, *DSClientes;
    TDBQuery& Consulta() const;
    TDBQuery& Vendedor() const;
    TDBQuery& Cargos() const;
    TDBQuery& Vendedores() const;
    TDBQuery& CidadesVendedor() const;
    TDBQuery& ClientesVendedor() const;
    TDBConnection& Conexao() const;
    ListaPorDemanda& Lista() const;

    void Pesquisar(const QString& texto, bool incidencia, OrdemVendedor ordem);

    void AbrirVendedor(int codVend);
    void LocalizarDaConsulta();
    void Navegar(Navegacao n);
    // The seller's code, also while a new one is inserted (it is drawn when the insert starts, so that the
    // cities and customers added before the first save belong to it); 0 without one.
    int CodigoVendedor() const;
    bool Editando() const;
    void Incluir();
    void Alterar();
    void Salvar();
    void Cancelar();
    void Excluir();
    bool IrParaCodigo(const QString& texto);

    VerificacaoDocumentoVendedor VerificarDocumento();
    bool PreencherCEP();
    // "Idade:" and "Total Salário:" of the record as shown (empty age without a birth date).
    QString Idade() const;
    Currency TotalSalarioAtual() const;

    // The data-collector password, kept protected in the row.
    QString SenhaColetor() const;
    void DefinirSenhaColetor(const QString& clara);

    // Additions while the seller is edited or inserted; those already there are skipped. Return how many
    // were added (0 when the seller is not being edited).
    int AdicionarCidades(const QList<int>& codigos);
    int AdicionarClientes(const QList<ClienteEscolhido>& clientes);
    void CarregarCidades();
    void CarregarClientes();

private:
    bool documentoDuplicado(const QString& digitos);

    iControllerPtr m_controller;
    std::unique_ptr<TDBQuery> m_consulta, m_vendedor, m_cargos, m_vendedores, m_cidades, m_clientes;
    // The list outlives its data source, whose end the grids still hear.
    std::unique_ptr<ListaPorDemanda> m_lista;
    std::unique_ptr<TDataSource> m_dsConsulta, m_dsVendedor, m_dsCargos, m_dsVendedores, m_dsCidades,
        m_dsClientes;
};

QString ConsultaVendedorSQL(OrdemVendedor ordem);

} // namespace talvex::registers
