#pragma once

#include <QDialog>

class QPlainTextEdit;
class TDataSet;

// "Dados Adicionais do Produto": the observation OBS of the quote item the entry screen put into edit (the
// text the quote printouts print). Typed letters a to z become upper case; End closes. The text is written
// back on closing only while the item is being edited; otherwise the memo is read-only.
class TfrmDadosItemOrc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosItemOrc(TDataSet& item, QWidget* parent = nullptr);

    QPlainTextEdit* Memo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editando() const;
    TDataSet& m_item;
};
