#pragma once

#include "registers/escolha_destino.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class TDBComboBox;
class TDBDateTimePicker;
class TDBEdit;
class TDBGrid;
class TDBNumericEdit;
class TDBConnection;
class TDBQuery;
class TDataSource;
class TFrameBtnsCRUD;

namespace talvex::commerce {
class ProducaoDados;
class TModeloDAOProducao;
} // namespace talvex::commerce

// "Vincular Ordem": the mixing orders whose lot still has kilograms not planned for filling.
class TFrmProducaoVincularOrdem : public QDialog {
    Q_OBJECT
public:
    TFrmProducaoVincularOrdem(TDBConnection& conexao, talvex::commerce::TModeloDAOProducao& dao,
                              const QString& titulo, QWidget* parent = nullptr);
    ~TFrmProducaoVincularOrdem() override;

    QString FLote;
    double FQtdeRestante = 0;

    QLineEdit* edtPesquisa = nullptr;
    TDBGrid* dbgOrdens = nullptr;
    QPushButton *btnVincular = nullptr, *btnCancelar = nullptr;

    void Pesquisar();
    void Vincular();

private:
    talvex::commerce::TModeloDAOProducao& m_dao;
    std::unique_ptr<TDBQuery> m_consulta;
    std::unique_ptr<TDataSource> m_fonte;
};

// "Produção": the plant's production orders, listed, created, started, followed, cancelled and printed,
// on the operator's own connection.
class TFrmProducao : public QWidget, public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    TFrmProducao(TDBConnection& conexao, const QString& usuario, QWidget* parent = nullptr);
    ~TFrmProducao() override;

    // The connection of its own that the program opens for the screen (kept until the screen goes).
    std::unique_ptr<TDBConnection> ConexaoPropria;
    std::unique_ptr<talvex::commerce::ProducaoDados> Dados;
    // The pickers of the register screens and the printout. By default the two pickers open through the
    // program's openers below and return what the picker handed to this tab (0: nothing chosen).
    std::function<int()> EscolherProduto;
    std::function<int()> EscolherCliente;
    static inline std::function<void(QWidget*dono)> AbrirSeletorProdutos, AbrirSeletorClientes;
    // The pickers hand their choice here while the "Produção" tab is the active one.
    bool ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) override;
    bool ReceberClientes(const QString& aba,
                         const QList<talvex::registers::ClienteEscolhido>& clientes) override;
    std::function<void(int codOrdProd)> ImprimirOrdem;

    QTabWidget *PageControl1 = nullptr, *PageControlDetalhes = nullptr;
    // "Consulta"
    QLineEdit* edtPesquisa = nullptr;
    QButtonGroup* rgStatus = nullptr;
    QDateEdit *dtpInicial = nullptr, *dtpFinal = nullptr;
    QComboBox* cbxTipoOrdemPesquisa = nullptr;
    QCheckBox *chkIncidencia = nullptr, *chkExibirExcluidos = nullptr;
    QComboBox* cbxOrdenacao = nullptr;
    TDBGrid* dbgProducao = nullptr;
    // "Cadastro"
    TDBEdit *edtCodOrdem = nullptr, *edtCodProduto = nullptr, *edtDescricao = nullptr, *edtLote = nullptr,
            *edtCodCliente = nullptr, *edtRazaoSocial = nullptr;
    TDBNumericEdit *edtQtdePrevista = nullptr, *edtQtdeProduzida = nullptr;
    TDBDateTimePicker *dtpEmissao = nullptr, *dtpPrevisao = nullptr, *dtpInicio = nullptr,
                      *dtpTermino = nullptr;
    TDBComboBox *cbxTipoOrdem = nullptr, *cbxStatus = nullptr;
    QPushButton *btnIniciarOrdem = nullptr, *btnAtualizarOrdem = nullptr, *btnOrdemProducao = nullptr;
    TFrameBtnsCRUD* FrameBtnsCRUD1 = nullptr;
    TDBGrid *dbgItens = nullptr, *dbgRoteiro = nullptr, *dbgMaquinas = nullptr;

    void Pesquisar();
    void Adicionar();
    void SalvarOrdem();
    void CancelarOrdem();
    void EditarOrdem();
    void ExcluirOrdem();
    void IniciarOrdem();
    void AtualizarOrdem();
    // Leaving "Qtde Produzida:" with another value asks whether to update now.
    void QtdeProduzidaSaiu();
    void AtualizarHabilitados();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* criarConsulta();
    QWidget* criarCadastro();
    void montarCamposOrdem(QVBoxLayout* raiz);
    void montarComandosOrdem(QVBoxLayout* raiz);
    void montarDetalhesOrdem(QVBoxLayout* raiz);
    void ligarCadastro();
    // Runs an action, showing its message; false when it raised.
    bool executar(const std::function<void()>& acao);
    // Opens a picker and returns the code it handed back while open.
    int escolher(const std::function<void(QWidget*)>& abrir);
    bool m_aguardandoEscolha = false;
    int m_escolhido = 0;
    void mostrarAtual();
    bool lerQtdeProduzida();
    QTimer* m_timer = nullptr;
    TDBConnection& m_conexao;
};
