#pragma once

#include "platform/ui/edicao_pendente.h"
#include "services/cons_prestserv.h"
#include "services/prestserv_dados.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDBConnection;
class TDBGrid;
class TfrmPrestServ2;

// "ServiçosL2": the list of the rental orders, with the layout-2 document docked in its "Cadastro" tab.
// Searches by customer or requester, dates, status, financial state, type, building site, city, product or
// group, rows still out, invoiced and received orders. ConsPrestServDados owns the queries.
class TfrmConsPrestServ2 : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    TfrmConsPrestServ2(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                       QWidget* parent = nullptr);
    ~TfrmConsPrestServ2() override;

    talvex::services::ConsPrestServDados& Dados() { return *m_dados; }
    TfrmPrestServ2& Documento() { return *m_documento; }

    void LocalizaCadastro(int codigo);
    // Runs the order list; false (after "Data Inválida!") for a bad date.
    bool Edit4Change();
    void BitBtnCompClick();
    void BitBtnRelClick();

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

    QTabWidget *PageControl1 = nullptr, *PageControlLinhas = nullptr;
    QWidget *TabConsulta = nullptr, *TabCadastro = nullptr;
    QLineEdit *Edit4 = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *Edit3 = nullptr,
              *Edit5 = nullptr, *MaskEditDup = nullptr;
    QComboBox *ComboBoxDATA = nullptr, *ComboBoxTipoOS = nullptr, *DBLookupComboBoxCidade = nullptr,
              *DBLookupComboBoxProduto = nullptr, *DBLookupComboBoxGrupo = nullptr;
    QRadioButton *rbTodos = nullptr, *rbFinalizado = nullptr, *rbEmAberto = nullptr,
                 *rbNomeFantasia = nullptr, *rbRazaoSocial = nullptr;
    QCheckBox *CheckBoxFinanceiro = nullptr, *CheckBoxDevolver = nullptr, *CheckBoxFatura = nullptr,
              *cbRecebidos = nullptr, *CheckBoxProd = nullptr, *CheckBoxServ = nullptr,
              *CheckBoxDup = nullptr;
    TDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr;
    QPushButton *BitBtnRel = nullptr, *BitBtnComp = nullptr, *BitBtnSair = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Leaving the "Cadastro" tab; false when the document keeps it.
    bool PageControl1Change();
    void selecionarOrdem();
    QList<int> selecionadas() const;

    std::unique_ptr<talvex::services::ConsPrestServDados> m_dados;
    TfrmPrestServ2* m_documento = nullptr;
    bool m_mudandoAba = false;
};
