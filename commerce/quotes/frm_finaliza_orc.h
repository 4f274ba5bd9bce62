#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace talvex::commerce {
class OrcDados;
}

// "Finaliza Orçamento": the shown quote approved or refused, with its finishing date.
class TfrmFinalizaOrc : public QDialog {
    Q_OBJECT
public:
    TfrmFinalizaOrc(talvex::commerce::OrcDados& dados, QWidget* parent = nullptr);

    // "&Finalizar...": asks "Confirma operação?", then stores the choice and closes.
    void FinalizarClick();

    QRadioButton *rbAprovado = nullptr, *rbNaoAprovado = nullptr;
    QLineEdit* edtDataFin = nullptr;
    QPushButton* btnFinalizar = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    talvex::commerce::OrcDados& m_dados;
};
