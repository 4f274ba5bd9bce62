#pragma once

#include "platform/db/datasource.h"

#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

// A date-and-time picker bound to one date field. It shows the field, writes the picked value back while the
// dataset is edited, and with its check box shown can leave the field empty.
class TDBDateTimePicker : public QWidget {
    Q_OBJECT
public:
    explicit TDBDateTimePicker(QWidget* parent = nullptr);
    ~TDBDateTimePicker() override;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataField(const QString& name);
    const QString& DataField() const { return m_link.FieldName; }
    TField* Field() const { return m_link.Field(); }
    bool ReadOnly() const { return m_link.ReadOnly; }
    void SetReadOnly(bool value) { m_link.ReadOnly = value; }
    QString Caption; // only kept

    bool ShowCheckbox() const { return m_showCheckbox; }
    void SetShowCheckbox(bool value);
    bool Checked() const;
    void SetChecked(bool value);

    // The picker's value; the zero date (30/12/1899) stands for "no date".
    QDateTime DateTime() const;
    void SetDateTime(const QDateTime& value);
    static QDateTime ZeroDate();

    QDateTimeEdit* Editor() const { return m_edit; }
    QCheckBox* CheckBox() const { return m_check; }
    bool Focused() const { return m_focused; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void dataChange();
    void updateData();
    void changed();
    bool editing() const;
    bool empty() const;

    TFieldDataLink m_link;
    QDateTimeEdit* m_edit = nullptr;
    QCheckBox* m_check = nullptr;
    bool m_showCheckbox = false;
    bool m_focused = false;
    int m_showing = 0;
};
