#pragma once

#include "platform/ui/db_model.h"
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
class Tfrmprestserv;

// "Serviços": the list of the standard service orders. Its "Consulta" tab searches orders and their rows;
// its "Cadastro" tab holds the order document, created once. ConsPrestServDados owns the queries.
class Tfrmconsprestserv : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    Tfrmconsprestserv(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                      QWidget* parent = nullptr);
    ~Tfrmconsprestserv() override;

    talvex::services::ConsPrestServDados& Dados() { return *m_dados; }
    Tfrmprestserv& Documento() { return *m_documento; }

    // Shows the "Cadastro" tab: below 1 on the list's current order, otherwise on order `codigo`.
    void LocalizaCadastro(int codigo);
    // Runs the order list with the filters as they stand; false (after "Data Inválida!") for a bad date.
    bool Edit4Change();
    void Edit1Change();
    void BitBtnCompClick();
    void BitBtnRelClick();

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabConsulta = nullptr, *TabCadastro = nullptr;
    QLineEdit *Edit4 = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *Edit3 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit1 = nullptr, *Edit2 = nullptr, *MaskEditDup = nullptr;
    QComboBox* ComboBoxDATA = nullptr;
    QRadioButton *rbTodos = nullptr, *rbFinalizado = nullptr, *rbEmAberto = nullptr,
                 *rbNomeFantasia = nullptr, *rbRazaoSocial = nullptr;
    QCheckBox *CheckBoxFinanceiro = nullptr, *CheckBoxTROCA_OLEO = nullptr, *CheckBoxProd = nullptr,
              *CheckBoxDup = nullptr;
    TDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr;
    QPushButton *BitBtnRel = nullptr, *BitBtnComp = nullptr, *BitBtnSair = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Leaving the "Cadastro" tab; false when the document keeps it.
    bool PageControl1Change();
    void lerFiltros();
    void selecionarOrdem();
    void linhaClicada(TDBGrid* grade);
    QList<int> selecionadas() const;

    std::unique_ptr<talvex::services::ConsPrestServDados> m_dados;
    Tfrmprestserv* m_documento = nullptr;
    bool m_mudandoAba = false;
    QList<TDBGridColumn> m_colunasLista;
};
