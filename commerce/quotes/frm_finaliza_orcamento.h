#pragma once

#include <QDialog>
#include <memory>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvex::commerce {
class FinalizaOrcamento;
class OrcamentoDados;
} // namespace talvex::commerce

// "Alterar Status": approved or not approved, with the date and a justification, for the quote the entry
// screen shows. Closing it any other way than through "&Alterar..." drops the quote's edit.
class TfrmFinalizaOrcamento : public QDialog {
    Q_OBJECT
public:
    TfrmFinalizaOrcamento(talvex::commerce::OrcamentoDados& orcamento, QWidget* parent = nullptr);
    ~TfrmFinalizaOrcamento() override;

    talvex::commerce::FinalizaOrcamento& Dados() { return *m_dados; }
    void AlterarClick();

    QRadioButton *rbAprovado = nullptr, *rbNaoAprovado = nullptr;
    QLineEdit *edtData = nullptr, *edtJustificativa = nullptr;
    QPushButton* btnAlterar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<talvex::commerce::FinalizaOrcamento> m_dados;
    QButtonGroup* m_opcoes = nullptr;
};
