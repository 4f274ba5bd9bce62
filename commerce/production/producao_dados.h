#pragma once

#include "commerce/production/modelo_dao_producao.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;

namespace talvex::commerce {

// The production screen's data and rules: the order list, the order being added or edited, its supplies,
// routing steps and machines, all on one connection of the operator's own role. Each step that moves stock
// (start, update) is one transaction with the order's save: it commits whole or leaves order and stock as
// they were. Errors raise EProducao (the screen's messages) or the server's text.
class ProducaoDados {
public:
    ProducaoDados(TDBConnection& conexao, const QString& operador);
    ~ProducaoDados();

    // OPCAO_PRODUCAO_PROPRIA: lots are the order number and new orders take the company as customer.
    bool ProducaoPropria = false;
    QString CnpjEmpresa;
    // The lot-linking dialog of a filling order: true with the chosen lot and its balance in kilograms.
    std::function<bool(QString& lote, double& saldo)> VincularLote;

    TModeloDAOProducao DAO;
    TDBQuery& Lista() { return *m_lista; }
    TDBQuery& Ordem() { return *m_ordem; }
    TDBQuery& Itens() { return *m_itens; }
    TDBQuery& Roteiro() { return *m_roteiro; }
    TDBQuery& Maquinas() { return *m_maquinas; }
    TDataSource& FonteLista() { return *m_fonteLista; }
    TDataSource& FonteOrdem() { return *m_fonteOrdem; }
    TDataSource& FonteItens() { return *m_fonteItens; }
    TDataSource& FonteRoteiro() { return *m_fonteRoteiro; }
    TDataSource& FonteMaquinas() { return *m_fonteMaquinas; }

    // The list by the DAO's filters.
    void Pesquisar();
    // Shows one order (0: none) and its details.
    void Mostrar(int codOrdProd);
    int CodOrdemAtual() const;
    bool Incluindo() const;
    bool Editando() const;

    // A new order: number, issue date and time, operator, and the company as customer under own production.
    void Novo();
    // The product of the order: its code and description, from the register.
    void DefinirProduto(int codProd);
    // Saves the order being added or edited (type, lot, operator, status) and commits.
    void Salvar();
    // Starts the new order (or one saved "NÃO INICIADO"): the planned quantity as typed, the checks, then
    // save, explosion and status in one transaction. The order is left in edit. Returns the missing total.
    double Iniciar(const QString& qtdePrevista);
    // Takes the order for editing. Finished and cancelled orders are refused, and so is an order another
    // workstation is editing (its row lock is held until save or cancel).
    void Editar();
    // The update for the status chosen (top-up, production, finish, cancellation), then the save, in one
    // transaction; the order stays as it was on any error.
    void Atualizar();
    // The produced quantity back to what it was when editing began (the operator answered No).
    void RestaurarQtdeProduzida();
    double QtdeProduzidaAnterior() const { return m_qtdeProduzidaAnterior; }
    void CancelarEdicao();
    // "Utilizar" of the current routing step flips while the order is added or edited; it is stored with the
    // order's save (a cancelled edit leaves it as it was).
    void AlternarFase();
    // Deletes the current order with its detail rows; one that moved stock must be cancelled first.
    void Excluir();

private:
    void abrirOrdem(int codOrdProd);
    void atualizarDetalhes();
    void obterLote();
    void prepararGravacao();
    void desfazer(int codOrdProd, const QVariantMap& valores, bool incluindo);
    QVariantMap valoresDaOrdem() const;

    TDBConnection& m_conexao;
    QString m_operador;
    std::unique_ptr<TDBQuery> m_lista, m_ordem, m_itens, m_roteiro, m_maquinas, m_aux;
    std::unique_ptr<TDataSource> m_fonteLista, m_fonteOrdem, m_fonteItens, m_fonteRoteiro, m_fonteMaquinas;
    double m_qtdeProduzidaAnterior = 0;
    QString m_statusAnterior;
};

} // namespace talvex::commerce
