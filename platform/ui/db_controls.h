#pragma once

#include "platform/db/datasource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

class TField;

// What every bound editor shares: a field link, the rule that typing edits the dataset (when its data source
// allows it), and writing the editor's value into the field on post or when the focus leaves.
class TDBControlBinding {
public:
    TDBControlBinding(QWidget* widget, std::function<void()> show, std::function<void()> write);

    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); }
    TDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataField(const QString& name);
    const QString& DataField() const { return m_link.FieldName; }
    TField* Field() const { return m_link.Field(); }
    void SetReadOnly(bool value);
    bool ReadOnly() const { return m_link.ReadOnly; }
    // True when the editor may be changed now (open dataset, writable field, editing or auto-edit).
    bool CanModify() const;

    // The user changed the editor: edit the dataset; false (and the field shown again) when that is refused.
    bool Changed();
    void FocusLeft();
    bool Showing() const { return m_showing || m_changing; }
    std::function<void(bool canModify)> OnStateChange;
    // A value the field refused when the focus left (bad number or date, a rule below); it stays pending, so
    // Post raises it again to its caller. Unassigned, the message is shown and the focus goes back.
    std::function<void(const QString& message)> OnError;

    // The editor's label as the screen shows it ("Preço Venda:"); messages name it. Empty: the label the
    // screen shows beside the editor (its buddy, its form row, the label before it), else the field's
    // DisplayLabel, or its name.
    QString Rotulo;
    // A number field that takes no negative value (prices, quantities) refuses one naming the label.
    bool PermiteNegativo = true;
    // A rule of the screen for the typed text: the message of the refusal (naming the label it is given),
    // empty when the text is accepted.
    std::function<QString(const QString& texto, const QString& rotulo)> Validar;

    // The label messages name, without its colon.
    QString NomeExibido() const;
    // Writes the typed text into the field under the rules above; a refusal raises its Portuguese message.
    void EscreverTexto(TField* field, const QString& text, const QString& number);

private:
    void show();
    void state();
    QWidget* m_widget;
    TFieldDataLink m_link;
    std::function<void()> m_show;
    bool m_showing = false;
    bool m_changing = false;
};

// The rule of a Brazilian phone for TDBControlBinding::Validar: empty, or 10 or 11 digits with the area code.
QString RecusaTelefone(const QString& texto, const QString& rotulo);

class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    TDBControlBinding& Binding() { return m_binding; }
    void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
    void SetDataField(const QString& name) { m_binding.SetDataField(name); }
    // Delphi-style masks are given as Qt input masks ("99999-999;_"); empty takes the field's EditMask.
    void SetEditMask(const QString& mask);

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void writeField();
    QString m_mask;
    TDBControlBinding m_binding;
};

// Numbers shown with the field's DisplayFormat (or Decimals places), read back with either separator.
class TDBNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBNumericEdit(QWidget* parent = nullptr);
    TDBControlBinding& Binding() { return m_binding; }
    void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
    void SetDataField(const QString& name) { m_binding.SetDataField(name); }
    int Decimals = 2;
    QString DisplayFormat;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void writeField();
    TDBControlBinding m_binding;
};

class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    TDBControlBinding& Binding() { return m_binding; }
    void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
    void SetDataField(const QString& name) { m_binding.SetDataField(name); }

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void writeField();
    TDBControlBinding m_binding;
};

// Checked when the field holds ValueChecked ("S", "True", ...); boolean fields take true and false.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString& text = QString(), QWidget* parent = nullptr);
    TDBControlBinding& Binding() { return m_binding; }
    void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
    void SetDataField(const QString& name) { m_binding.SetDataField(name); }
    void SetValues(const QString& checked, const QString& unchecked);
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void writeField();
    TDBControlBinding m_binding;
};

// The field holds the chosen item's text, or its data where the item has one (a stored value shown in words).
class TDBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
    TDBControlBinding& Binding() { return m_binding; }
    void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
    void SetDataField(const QString& name) { m_binding.SetDataField(name); }

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void writeField();
    TDBControlBinding m_binding;
};

// Lists ListField of the ListSource's rows and writes the chosen row's KeyField into the bound field;
// Ctrl+L clears it.
class TDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    ~TDBLookupComboBox() override;
    TDBControlBinding& Binding() { return m_binding; }
    void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
    void SetDataField(const QString& name) { m_binding.SetDataField(name); }
    void SetListSource(TDataSource* source);
    void SetKeyField(const QString& name);
    // One field, or several separated by ";" shown joined by " - " ("DESCRICAO;UF": "São Paulo - SP").
    void SetListField(const QString& name);
    QVariant KeyValue() const;
    void ClearValue();
    // Its rows come from the data: a long one widens the list when there is room, never its screen past the
    // display.
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    class ListLink;
    void fillList();
    void showField();
    void writeField();
    QString m_keyField;
    QString m_listField;
    std::unique_ptr<ListLink> m_listLink;
    TDBControlBinding m_binding;
};

// A date that may be empty: Delete (or Ctrl+L) empties it, an empty editor writes a null field.
class TDBDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);
    TDBControlBinding& Binding() { return m_binding; }
    void SetDataSource(TDataSource* source) { m_binding.SetDataSource(source); }
    void SetDataField(const QString& name) { m_binding.SetDataField(name); }
    bool IsEmpty() const { return date() == minimumDate(); }
    void SetEmpty();

    // "31/02/2027": all of its digits typed, but no such day.
    static bool DataImpossivel(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // An impossible date stays as typed (the editor would move it to the month's last day) and is refused.
    QValidator::State validate(QString& input, int& pos) const override;

private:
    void showField();
    void writeField();
    TDBControlBinding m_binding;
    QString m_recusada; // the impossible date typed, until the text changes again
};
