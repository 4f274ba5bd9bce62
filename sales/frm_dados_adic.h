#pragma once

#include <QDialog>

class QPlainTextEdit;
class TDataSet;

// "Dados Adicionais": the free text DADOSADIC of the sale or purchase that opened it. The text is written
// back on closing only while that document is being edited; otherwise the memo is read-only, so that
// nothing is typed that would be lost.
class TfrmDadosAdic : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosAdic(TDataSet& documento, QWidget* parent = nullptr);

    QPlainTextEdit* Memo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool editando() const;
    TDataSet& m_documento;
};
