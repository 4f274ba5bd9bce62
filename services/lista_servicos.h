#pragma once

#include "platform/ui/db_model.h"
#include "platform/ui/edicao_pendente.h"
#include "services/cons_prestserv.h"
#include "services/prestserv_dados.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class TDBConnection;
class TDBGrid;
class Tfrmprestserv;

// What the service-order lists share: the "Consulta" and "Cadastro" tabs, the command row (listing, the
// orders or promissory notes of the selected rows, closing), the common filters (name, dates, period, status,
// name kind, financial state), the order grid's opening of an order and the docked document. Each layout's
// list places the filters, adds its own and says what leaving the document does.
class TelaListaServicos : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    ~TelaListaServicos() override;

    talvex::services::ConsPrestServDados& Dados() { return *m_dados; }

    // Shows the "Cadastro" tab: below 1 on the list's current order, otherwise on order `codigo`.
    void LocalizaCadastro(int codigo);
    // Runs the order list with the filters as they stand; false (after "Data Inválida!") for a bad date.
    virtual bool Edit4Change() = 0;
    void BitBtnCompClick();
    void BitBtnRelClick();

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabConsulta = nullptr, *TabCadastro = nullptr;
    QLineEdit *Edit4 = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *MaskEditDup = nullptr;
    QComboBox* ComboBoxDATA = nullptr;
    QRadioButton *rbTodos = nullptr, *rbFinalizado = nullptr, *rbEmAberto = nullptr,
                 *rbNomeFantasia = nullptr, *rbRazaoSocial = nullptr;
    QCheckBox *CheckBoxFinanceiro = nullptr, *CheckBoxProd = nullptr, *CheckBoxServ = nullptr,
              *CheckBoxDup = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    QPushButton *BitBtnRel = nullptr, *BitBtnComp = nullptr, *BitBtnSair = nullptr;

protected:
    // `detalharServicos`: the listing's "Detalhar Serviços" (layout 2).
    TelaListaServicos(TDBConnection& base, int layout, bool detalharServicos, QWidget* parent);

    // The filters every layout has: the first row of `g` (name, dates, period), the status and name-kind
    // groups on `linhaGrupos` and the financial state at (`linhaFinanceiro`, `colunaFinanceiro`).
    void filtrosComuns(QGridLayout* g, int linhaGrupos, int linhaFinanceiro, int colunaFinanceiro,
                       const QString& tituloStatus);
    // The order grid with its columns (the second is the name column) under the filters.
    void gradeOrdens(const QList<TDBGridColumn>& colunas);
    // Docks the document in "Cadastro", wires the common filters and runs the first search.
    void docar(Tfrmprestserv* documento);
    // The dates (said and stopped when invalid) and the common filters into the filter record.
    bool lerFiltrosComuns();
    // Runs the list with the wait cursor, the name column following the name kind.
    bool pesquisar();
    void voltarCadastro();
    void selecionarOrdem();
    // Leaving the "Cadastro" tab; false when the document keeps it.
    virtual bool PageControl1Change() = 0;

    bool eventFilter(QObject* o, QEvent* e) override;

    QVBoxLayout* m_consulta = nullptr; // the "Consulta" tab's layout
    std::unique_ptr<talvex::services::ConsPrestServDados> m_dados;
    Tfrmprestserv* m_documento = nullptr;
    QList<TDBGridColumn> m_colunasLista;

private:
    QList<int> selecionadas() const;
    bool m_mudandoAba = false;
    QGroupBox *m_status = nullptr, *m_nomes = nullptr;
};
