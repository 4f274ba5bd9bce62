#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// A grid column's pick list: the cell is edited in a combo of the items, where a text may also be typed;
// what is picked or typed is written in upper case.
class TDBGridPickList : public QStyledItemDelegate {
public:
    explicit TDBGridPickList(const QStringList& itens, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

private:
    QStringList m_itens;
};
