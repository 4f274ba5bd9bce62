#pragma once

#include "reports/finance/rel_ch_periodo.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

// The filter of the cheque reports by period: the period (today on showing), paid or not, the date the
// period applies to and the order by cheque number. Thin: the statements are the report's.
class TfrmChPeriodo : public QWidget {
    Q_OBJECT
public:
    QDateEdit *dtpInicial = nullptr, *dtpFinal = nullptr;
    QComboBox *cbFiltro = nullptr, *cbTipoData = nullptr;
    QCheckBox* ckNumCheque = nullptr;
    QPushButton* btnGerar = nullptr;

    talvex::reports::FiltroChequesPeriodo Filtro() const;
    // Refuses without a date kind (message, focus on the list) before any query; otherwise the preview.
    void btnGerarClick();

    // Where the built printout goes; its preview by default (tests replace it).
    static inline std::function<void(talvex::reports::TfrmRelChPeriodo&, talvex::report::Report&)>
        OnVisualizar;

protected:
    TfrmChPeriodo(talvex::reports::EntradasImpresso entradas, const QString& titulo, bool pagamentos,
                  QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    template <class Relatorio> void gerar(const QString& uso);
    talvex::reports::EntradasImpresso m_entradas;
    bool m_pagamentos;
    bool m_mostrado = false;
};

// "Relatório de Cheques por Período - Pagamentos" (tab "Cheque Pagamentos").
class TfrmChPagtoPer : public TfrmChPeriodo {
    Q_OBJECT
public:
    explicit TfrmChPagtoPer(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);
};

// "Relatório de Cheques por Período - Recebimentos" (tab "Cheque Recebimentos").
class TfrmChRectoPer : public TfrmChPeriodo {
    Q_OBJECT
public:
    explicit TfrmChRectoPer(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);
};
