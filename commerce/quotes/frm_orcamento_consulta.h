#pragma once

#include "commerce/quotes/orcamento_dados.h"
#include "platform/ui/edicao_pendente.h"
#include "registers/escolha_destino.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBGrid;
class TDBQuery;
class TFrmOrcamentoCadastro;
namespace talvex::commerce {
class OrcamentoConsulta;
}

// "OrçamentosL2": the quote desk of the newer generation. Lists and filters the quotes with the items of the
// current one (or the items of a product), their value, count, quantity and weight, prints the chosen quotes
// and the list, and docks the entry screen in "Cadastro"; leaving an edit there asks first.
class TFrmOrcamentoConsulta : public QWidget,
                              public talvex::registers::DestinoEscolha,
                              public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // On the work connection and queries, the login and the receipt printer it is given (the entry screen
    // prints on it).
    TFrmOrcamentoConsulta(const talvex::commerce::BaseOrcamento& base,
                          const talvex::commerce::SessaoOrcamento& sessao,
                          const talvex::commerce::ImpressoraNaoFiscal& naoFiscal = {},
                          QWidget* parent = nullptr);
    ~TFrmOrcamentoConsulta() override;

    // The close button: the tab host closes the active tab.
    static inline std::function<void(QWidget* tela)> OnFechar;

    talvex::commerce::OrcamentoConsulta& Dados() { return *m_dados; }
    TFrmOrcamentoCadastro* Cadastro() const { return m_cadastro; }

    // "Cadastro" with the list's current quote (codigo < 1) or the quote of the number.
    void LocalizaCadastro(int codigo);
    void Pesquisar();
    void CalcularPesoClick();
    void PropostaClick();
    void RelatorioClick();

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;
    // The pickers' "OrçamentosL2" hand-backs, to the quote being entered.
    bool ReceberClientes(const QString& aba,
                         const QList<talvex::registers::ClienteEscolhido>& clientes) override;
    bool ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) override;
    QString TextoPesquisaProduto(const QString& aba) override;

    QTabWidget* PageControl = nullptr;
    QLineEdit *edtNome = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *edtProduto = nullptr,
              *edtNumero = nullptr;
    QButtonGroup *rgStatus = nullptr, *rgTipoPedido = nullptr;
    QComboBox *cbxOrdenacao = nullptr, *cbxVendedor = nullptr;
    QCheckBox *chkExcluidos = nullptr, *chkOnChange = nullptr;
    TDBGrid *grdLista = nullptr, *grdItens = nullptr;
    QLabel *lblValorTotal = nullptr, *lblAtualizar = nullptr;
    QLineEdit *edtValorTotal = nullptr, *edtNumPropostas = nullptr, *edtQtdeItens = nullptr,
              *edtPeso = nullptr;
    QPushButton *btnProposta = nullptr, *btnRelatorio = nullptr, *btnPeso = nullptr, *btnFechar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void montarFiltros(QWidget* pai);
    void filtroMudou();
    bool podeSairDoCadastro();
    void mostrarCadastro();
    void mostrarTotais();

    std::unique_ptr<talvex::commerce::OrcamentoConsulta> m_dados;
    std::unique_ptr<TDBQuery> m_vendedores;
    TFrmOrcamentoCadastro* m_cadastro = nullptr;
    bool m_montando = true;
    bool m_pendente = false;
    int m_pagina = 0;
};
