/*
 * Shows the DADOSADIC text of a dataset's current record in a memo, loading it on show and storing
 * it on close.
 */
#include "sales/frm_dados_adic.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
const QString kCampoDadosAdic = QStringLiteral("DADOSADIC");
}

TfrmDadosAdic::TfrmDadosAdic(TDataSet& documento, QWidget* parent) : QDialog(parent), m_documento(documento) {
    setWindowTitle(QStringLiteral("Dados Adicionais"));
    Memo = new QPlainTextEdit(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Memo);
    resize(520, 300);
}

bool TfrmDadosAdic::editando() const {
    const TDataSetState s = m_documento.State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

void TfrmDadosAdic::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dataset without the column, or without a record, shows an empty memo.
    const TField* f = m_documento.FindField(kCampoDadosAdic);
    Memo->setPlainText(f && !m_documento.IsEmpty() ? f->AsString() : QString());
    Memo->setReadOnly(!editando());
}

void TfrmDadosAdic::done(int r) {
    // QDialog comes through here on accept, reject and the window's close button alike, so leaving
    // with Escape stores the text too.
    if (editando())
        m_documento.FieldByName(kCampoDadosAdic).SetAsString(Memo->toPlainText());
    QDialog::done(r);
}
