#pragma once

#include "registers/escolha_destino.h"
#include "services/lista_servicos.h"

class QPushButton;
class TfrmPrestServ2;
class TfrmPrestServ4;
namespace talvex::services {
class AgrupamentoServicos;
}

// "ServiçosL2": the list of the rental orders, with the layout-2 document docked in its "Cadastro" tab.
// Searches also by type, building site, city, product or group, rows still out, invoiced and received
// orders. Leaving or closing over an edit asks before dropping it.
// The pickers' choices reach the docked document.
class TfrmConsPrestServ2 : public TelaListaServicos, public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    TfrmConsPrestServ2(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                       QWidget* parent = nullptr)
        : TfrmConsPrestServ2(base, sessao, parent, 2) {}
    ~TfrmConsPrestServ2() override;

    TfrmPrestServ2& Documento();

    bool Edit4Change() override;

    bool ReceberClientes(const QString& aba, const QList<talvex::registers::ClienteEscolhido>& clientes) override;
    bool ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) override;
    bool ReceberFuncionario(const QString& aba, int codVend, const QString& nome) override;
    QString TextoPesquisaProduto(const QString& aba) override;

    QTabWidget* PageControlLinhas = nullptr;
    QLineEdit *Edit3 = nullptr, *Edit5 = nullptr;
    QComboBox *ComboBoxTipoOS = nullptr, *DBLookupComboBoxCidade = nullptr,
              *DBLookupComboBoxProduto = nullptr, *DBLookupComboBoxGrupo = nullptr;
    QCheckBox *CheckBoxDevolver = nullptr, *CheckBoxFatura = nullptr, *cbRecebidos = nullptr;
    TDBGrid *DBGrid2 = nullptr, *DBGrid3 = nullptr;

protected:
    // Layout 4's list is this one over the layout-4 document ("ServiçosL4").
    TfrmConsPrestServ2(TDBConnection& base, const talvex::services::SessaoServicos& sessao, QWidget* parent,
                       int layout);
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool PageControl1Change() override;
};

// "ServiçosL4": the list of layout 4, as the rental list, over the document with the hour bank.
class TfrmConsPrestServ4 : public TfrmConsPrestServ2 {
    Q_OBJECT
public:
    TfrmConsPrestServ4(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                       QWidget* parent = nullptr);
    ~TfrmConsPrestServ4() override;

    TfrmPrestServ4& Documento();

    // "&Duplicar": one new order for the NFS-e from the selected orders of one customer, in selection order.
    void btnDuplicarClick();
    QPushButton* btnDuplicar = nullptr;

private:
    TDBConnection& m_base;
    std::unique_ptr<talvex::services::AgrupamentoServicos> m_agrupamento;
};
