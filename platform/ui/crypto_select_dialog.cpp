/*
 * Builds a modal list of certificates and reports the choice as a row number. The constructor
 * fills the list in the order it was given, choose runs the dialog, and selectedIndex turns the
 * current item back into a position. That position is valid as an index into the caller's list
 * because the rows are never sorted here.
 */
#include "platform/ui/crypto_select_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

CryptoSelectDialog::CryptoSelectDialog(const QString& title, const QString& text,
                                       const QList<talvex::crypto::CertificateSummary>& certificates,
                                       QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    // Shown literally, so markup characters in the text are not read as rich text.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);

    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("Emitido para"), QStringLiteral("Número de série"),
                             QStringLiteral("Validade"), QStringLiteral("Tipo")});
    for (const auto& c : certificates) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, c.subject);
        item->setText(1, c.serial);
        item->setText(2, c.notAfter.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        item->setText(3, c.hardware ? QStringLiteral("A3") : QStringLiteral("A1"));
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The first row starts out chosen, so Ok answers 0 unless the user moves.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(640, 320);
}

int CryptoSelectDialog::selectedIndex() const {
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

// An empty list has no current item, so even Ok answers -1, the same as a cancel.
int CryptoSelectDialog::choose(const QString& title, const QString& text,
                               const QList<talvex::crypto::CertificateSummary>& certificates) {
    CryptoSelectDialog dialog(title, text, certificates);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedIndex() : -1;
}
