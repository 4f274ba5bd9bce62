#pragma once

#include "platform/base/currency.h"
#include "registers/documento_cadastro.h"
#include "registers/registro_lista.h"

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
// the seller covers. The cities and customers added while the seller is edited are committed with the
// seller's save, or discarded with it.
class VendedorDados : public RegistroComLista {
public:
    explicit VendedorDados(const SessaoBanco& sessao);
    ~VendedorDados() override;

    QString Usuario;
    QString URLServicoCEP;

    TDataSource *DSVendedor, *DSCargos, *DSVendedores, *DSCidades, *DSClientes;
    TDBQuery& Vendedor() const;
    TDBQuery& Cargos() const;
    TDBQuery& Vendedores() const;
    TDBQuery& CidadesVendedor() const;
    TDBQuery& ClientesVendedor() const;

    void Pesquisar(const QString& texto, bool incidencia, OrdemVendedor ordem);

    void AbrirVendedor(int codVend);
    void LocalizarDaConsulta() override;
    // The seller's code, also while a new one is inserted (it is drawn when the insert starts, so that the
    // cities and customers added before the first save belong to it); 0 without one.
    int CodigoVendedor() const;
    bool Editando() const override;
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

    std::unique_ptr<TDBQuery> m_vendedor, m_cargos, m_vendedores, m_cidades, m_clientes;
    std::unique_ptr<TDataSource> m_dsVendedor, m_dsCargos, m_dsVendedores, m_dsCidades, m_dsClientes;
};

QString ConsultaVendedorSQL(OrdemVendedor ordem);

} // namespace talvex::registers
