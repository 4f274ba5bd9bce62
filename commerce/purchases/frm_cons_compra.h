#pragma once

#include "commerce/purchases/cons_compra.h"
#include "platform/ui/edicao_pendente.h"
#include "registers/escolha_destino.h"
#include "registers/tela_codigo_barras.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDBConnection;
class TDBGrid;
class TCustomIniFile;
class Tfrmcompra;
namespace talvex::commerce {
struct SessaoCompra;
}

// "Entradas": the purchase desk. Lists and filters the purchases with the items of the selected one, and
// docks the purchase screen in "Cadastro"; leaving a purchase being edited asks first.
class Tfrmconscompra : public QWidget,
                       public talvex::registers::DestinoEscolha,
                       public talvex::registers::TelaCodigoBarras,
                       public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // On the work connection, the session and the ini file beside the program (null: none).
    Tfrmconscompra(TDBConnection& base, const talvex::commerce::SessaoCompra& sessao, TCustomIniFile* ini,
                   QWidget* parent = nullptr);
    ~Tfrmconscompra() override;

    // "Imprimir Relatório": the purchases list printout; off while none is installed.
    static inline std::function<void(Tfrmconscompra& mesa)> ImprimirRelatorio;
    // "Fechar": the tab host closes the active tab.
    static inline std::function<void(QWidget* tela)> OnFechar;

    talvex::commerce::ConsCompraDados& Dados() { return *m_dados; }
    Tfrmcompra* Compra() const { return m_compra; }

    // "Cadastro" with the selected purchase (codigo < 1) or the purchase of the code.
    void LocalizaCadastro(int codigo);
    void Pesquisar();
    void PesquisarProduto();

    // The purchase being edited in "Cadastro", for the tab host's question before the tab closes.
    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

    // The pickers and the barcode reader reach the purchase screen docked here.
    bool ReceberFornecedor(const QString& aba, int codForn) override;
    bool ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) override;
    QString TextoPesquisaProduto(const QString& aba) override;
    QString ProdutoFornecedorXML(const QString& aba) override;
    QLineEdit* CampoCodigoBarras() override;
    void LerCB() override;

    QTabWidget* PageControl = nullptr;
    TDBGrid *grdCompras = nullptr, *grdItens = nullptr;
    QLineEdit *edtNome = nullptr, *edtDataInicial = nullptr, *edtDataFinal = nullptr, *edtProduto = nullptr;
    QRadioButton *rbRazaoSocial = nullptr, *rbNomeFantasia = nullptr;
    QCheckBox *chkFinanceiro = nullptr, *chkNFeEmitida = nullptr, *chkCodigo = nullptr,
              *chkDetalhar = nullptr;
    QComboBox* cbxOrdenacao = nullptr;
    QPushButton *btnRelatorio = nullptr, *btnFechar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    // The boxes into the filters; false (with the message) for a date that is not one.
    bool lerFiltros();
    // True when the page may change: the purchase screen browses, or the operator gave up its edit.
    bool podeSairDoCadastro();
    void carregarCadastro();

    std::unique_ptr<talvex::commerce::ConsCompraDados> m_dados;
    Tfrmcompra* m_compra = nullptr;
    bool m_montando = true;
    int m_pagina = 0;
};
