/*
 * Edits the OBS text of one quote item in a modal memo, borrowing the dataset by reference, so the
 * dataset must outlive the dialog. Showing the dialog loads the field and fixes whether the memo
 * is writable; every way of closing passes through done, which writes the text back while the item
 * is in edit or insert.
 */
#include "commerce/quotes/frm_dados_item_orc.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
const QString kCampoObs = QStringLiteral("OBS");
constexpr int kTamanhoObs = 500; // the item column's width
} // namespace

TfrmDadosItemOrc::TfrmDadosItemOrc(TDataSet& item, QWidget* parent) : QDialog(parent), m_item(item) {
    setWindowTitle(QStringLiteral("Dados Adicionais do Produto"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Memo = new QPlainTextEdit(this);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->installEventFilter(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Memo);
    resize(520, 300);
}

bool TfrmDadosItemOrc::editando() const {
    const TDataSetState s = m_item.State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

bool TfrmDadosItemOrc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_End && k->modifiers() == Qt::NoModifier) {
            accept();
            return true;
        }
        const QString t = k->text();
        // Only a single a to z is replaced; accented letters and pasted text reach the memo as
        // they come.
        if (t.size() == 1 && t[0] >= u'a' && t[0] <= u'z') {
            if (!Memo->isReadOnly())
                Memo->insertPlainText(t.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDadosItemOrc::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const TField* f = m_item.FindField(kCampoObs);
    // A row being inserted counts even when the dataset is still empty.
    Memo->setPlainText(f && (editando() || !m_item.IsEmpty()) ? f->AsString() : QString());
    Memo->setReadOnly(!editando());
}

void TfrmDadosItemOrc::done(int r) {
    // The result code is not looked at, so Esc stores the text too. Of 620 characters the first
    // 500 are kept.
    if (editando())
        m_item.FieldByName(kCampoObs).SetAsString(Memo->toPlainText().left(kTamanhoObs));
    QDialog::done(r);
}
