#pragma once

#include "reports/finance/movdep_cc_pc.h"
#include "reports/finance/pagto_cc.h"
#include "reports/finance/rec_cc.h"

#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

// The department reports' filter forms: thin, the statements are their reports'. The lookups start empty
// (every one); entering one empties it, so the operator picks again or leaves it empty.
class TfrmDeptoFiltro : public QWidget {
    Q_OBJECT
public:
    QDateEdit *dtpInicial = nullptr, *dtpFinal = nullptr;
    QPushButton* btnGerar = nullptr;

protected:
    TfrmDeptoFiltro(talvex::reports::EntradasImpresso entradas, const QString& titulo, QWidget* parent);
    // A lookup of a register's code and name, filled when the form shows.
    QComboBox* lookup(const QString& rotulo, const char* nome, const QString& sql);
    // A three-way option group in three columns; returns the group, the option `marcada` checked.
    QButtonGroup* opcoes(const QStringList& textos, int marcada, QGroupBox** caixa = nullptr);
    static int codigo(const QComboBox* lista);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What the printouts run on.
    talvex::reports::EntradasImpresso m_entradas;
    QVBoxLayout* m_tudo = nullptr;
    QFormLayout* m_campos = nullptr;
    QComboBox* m_ctrlL = nullptr; // the lookup Ctrl+L empties
    // The first showing sets the defaults; later ones (a page of the menu shown again) keep the choices.
    bool m_mostrado = false;

private:
    struct Lookup {
        QComboBox* Lista;
        QString Sql;
    };
    std::vector<Lookup> m_lookups;
};

// "Relatório de Pagamentos " (tab "Pagamentos").
class TfrmPagtoCC : public TfrmDeptoFiltro {
    Q_OBJECT
public:
    explicit TfrmPagtoCC(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QComboBox *cbDepartamento = nullptr, *cbCentroCusto = nullptr, *cbFornecedor = nullptr,
              *cbPlanoConta = nullptr, *ComboBoxEMPRESA = nullptr;
    QButtonGroup* RadioGroupPrevReal = nullptr;
    QButtonGroup* RadioGroupOpcoes = nullptr;
    QGroupBox* gbOpcoes = nullptr;
    QCheckBox* ckAgruparPlano = nullptr;

    talvex::reports::FiltroPagtoCC Filtro() const;
    void btnGerarClick();

    static inline std::function<void(talvex::reports::TfrmRelPagtoCC&, talvex::report::Report&)> OnVisualizar;

protected:
    void showEvent(QShowEvent* event) override;
};

// "Relatório de Recebimentos" (tab "Recebimentos").
class TfrmRecCC : public TfrmDeptoFiltro {
    Q_OBJECT
public:
    explicit TfrmRecCC(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QComboBox* cbDepartamento = nullptr;
    QButtonGroup* RadioGroupPrevReal = nullptr;

    talvex::reports::FiltroRecCC Filtro() const;
    void btnGerarClick();

    static inline std::function<void(talvex::reports::TfrmRelRecCC&, talvex::report::Report&)> OnVisualizar;
};

// "Relatório de Despesas e Receitas" (tab "Fluxo de Caixa Depto/CC/PC").
class Tfrmmovdep_cc_pc : public TfrmDeptoFiltro {
    Q_OBJECT
public:
    explicit Tfrmmovdep_cc_pc(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QComboBox *cbDepartamento = nullptr, *cbCentroCusto = nullptr;
    QButtonGroup* RadioGroupPrevReal = nullptr;

    talvex::reports::FiltroMovDep Filtro() const;
    void btnGerarClick();

    static inline std::function<void(talvex::reports::TfrmRelMovdep_cc_pc&, talvex::report::Report&)>
        OnVisualizar;
};
