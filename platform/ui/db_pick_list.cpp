/*
 * Edits a grid cell in a combo filled from one fixed list, loading the cell's edit text and
 * writing the result back to the model.
 */
#include "platform/ui/db_pick_list.h"

#include "platform/ui/telas_comuns.h"

#include <QComboBox>

TDBGridPickList::TDBGridPickList(const QStringList& itens, QObject* parent)
    : QStyledItemDelegate(parent), m_itens(itens) {}

QWidget* TDBGridPickList::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* c = new QComboBox(pai);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(m_itens);
    talvex::ui::tela::emMaiusculas(c->lineEdit());
    return c;
}

void TDBGridPickList::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    // In an editable combo this sets the text itself, so a value outside the list is kept.
    static_cast<QComboBox*>(editor)->setCurrentText(indice.data(Qt::EditRole).toString().trimmed());
}

void TDBGridPickList::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                   const QModelIndex& indice) const {
    // Upper-casing here covers chosen entries too: " Sim " is written as "SIM".
    modelo->setData(indice, static_cast<QComboBox*>(editor)->currentText().trimmed().toUpper(), Qt::EditRole);
}
