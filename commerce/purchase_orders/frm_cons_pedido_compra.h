#pragma once

#include "platform/ui/edicao_pendente.h"
#include "registers/escolha_destino.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class TDBConnection;
class TDBGrid;
class TfrmPedidoCompra;
namespace talvex::commerce {
class ConsPedidoCompraDados;
struct OpcoesProdutosPedidoCompra;
} // namespace talvex::commerce

// "Pedidos": the purchase-order desk. Lists and filters the orders with the items of the current one, and
// docks the order screen in "Cadastro"; leaving an order being edited asks first.
class Tfrmconspedido_compra : public QWidget,
                              public talvex::registers::DestinoEscolha,
                              public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // On the work connection and login it is given.
    Tfrmconspedido_compra(TDBConnection& base, const QString& usuario, QWidget* parent = nullptr);
    ~Tfrmconspedido_compra() override;

    // "Fechar": the tab host closes the active tab.
    static inline std::function<void(QWidget* tela)> OnFechar;

    talvex::commerce::ConsPedidoCompraDados& Dados() { return *m_dados; }
    TfrmPedidoCompra* Pedido() const { return m_pedido; }

    // "Cadastro" with the current order (numero < 1) or the order of the number.
    void LocalizaCadastro(int numero);
    void Pesquisar();
    // "&Pedido": the chosen orders (the current one when none is chosen) to the printer, without preview.
    void PedidoClick();
    // "&Relatório": the list as it stands, with the status choice.
    void RelatorioClick();
    // "P&rodutos": the ordered and remaining products by supplier of the filters.
    void ProdutosClick();
    // The products report's filters and captions as the boxes stand.
    talvex::commerce::OpcoesProdutosPedidoCompra OpcoesProdutos() const;

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;
    // The item picker's "Pedidos" hand-back: the product of the item being typed.
    bool ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) override;

    QTabWidget* PageControl = nullptr;
    QLineEdit *edtFornecedor = nullptr, *edtComprador = nullptr, *edtDataInicial = nullptr,
              *edtDataFinal = nullptr;
    QButtonGroup* rgStatus = nullptr;
    QComboBox *cbxOrdenacao = nullptr, *cbxCentroCusto = nullptr, *cbxPlanoConta = nullptr,
              *cbxProduto = nullptr;
    QCheckBox *chkCotacao = nullptr, *chkSoAbertos = nullptr;
    QRadioButton *rbAnalitico = nullptr, *rbSintetico = nullptr;
    QLineEdit* edtValorTotal = nullptr;
    TDBGrid *grdPedidos = nullptr, *grdItens = nullptr;
    QPushButton *btnPedido = nullptr, *btnRelatorio = nullptr, *btnProdutos = nullptr, *btnFechar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void montarFiltros(QWidget* consulta, QVBoxLayout* lc);
    void montarGrades(QWidget* consulta, QVBoxLayout* lc);
    void montarComandos(QWidget* consulta, QVBoxLayout* lc);
    void ligarComandos();
    void listas();
    bool podeSairDoCadastro();

    TDBConnection& m_base;
    std::unique_ptr<talvex::commerce::ConsPedidoCompraDados> m_dados;
    TfrmPedidoCompra* m_pedido = nullptr;
    bool m_montando = true;
    int m_pagina = 0;
};
