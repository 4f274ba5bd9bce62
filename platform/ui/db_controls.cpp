/*
 * Connects Qt editors to dataset fields through one shared binding, which each editor holds as a
 * member and hands a show and a write callback. A change in the data runs the show callback, which
 * fills the editor from the field. A change by the user goes to Changed, which asks the link to
 * begin editing and puts the old value back when that is refused. The value reaches the field
 * later, when FocusLeft has the link update the record; combo picks do this at once. Text editors
 * pass through EscreverTexto, whose refusals are thrown and reported by FocusLeft.
 */
#include "db_controls.h"

#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/ui/busca_lista.h"

#include "platform/base/dialogs.h"
#include "platform/ui/mensagem_erro.h"
#include "platform/ui/regras_coluna.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

// --- TDBControlBinding
// -----------------------------------------------------------------------------------------

TDBControlBinding::TDBControlBinding(QWidget* widget, std::function<void()> show, std::function<void()> write)
    : m_widget(widget), m_show(std::move(show)) {
    talvex::ui::InstalarTraducaoDeErros();
    // Goes through the guarded show below rather than calling m_show directly, so both flags are
    // honoured. The callbacks hold this pointer, so a binding must stay at the address where it
    // was built.
    m_link.OnDataChange = [this] { this->show(); };
    m_link.OnUpdateData = std::move(write);
    m_link.OnEditingChange = [this] { state(); };
    m_link.OnActiveChange = [this] { state(); };
}

void TDBControlBinding::SetDataField(const QString& name) {
    m_link.FieldName = name;
    show();
}

void TDBControlBinding::SetReadOnly(bool value) {
    m_link.ReadOnly = value;
    state();
}

// A field outside edit mode still counts as modifiable when its source has AutoEdit, since the
// first change then starts the edit. Field kinds other than fkData refuse whatever the mode.
bool TDBControlBinding::CanModify() const {
    TField* f = Field();
    TDataSet* ds = m_link.DataSet();
    if (!f || !ds || m_link.ReadOnly || ds->ReadOnly || f->ReadOnly || f->FieldKind() != TFieldKind::fkData)
        return false;
    return m_link.Editing() || (m_link.DataSource() && m_link.DataSource()->AutoEdit);
}

void TDBControlBinding::show() {
    if (m_changing)
        return;
    // Filling an editor can fire the same signals as typing. This flag is up while m_show runs, so
    // that Changed and the editors' handlers do not take the refresh for a change by the user.
    m_showing = true;
    m_show();
    m_showing = false;
    state();
}

void TDBControlBinding::state() {
    if (OnStateChange)
        OnStateChange(CanModify());
}

// Answers whether the editor may keep what the user just did. During a refresh it answers true
// without touching the link, as nothing was typed.
bool TDBControlBinding::Changed() {
    if (Showing())
        return true;
    bool ok = false;
    m_changing = true; // an insert started by this change must not wipe what is being typed
    try {
        ok = m_link.BeginChange();
    } catch (const ERUVeException& e) {
        ok = false;
        if (OnError)
            OnError(e.Message());
    }
    // Must be lowered before the call to show below, which returns at once while it is set and
    // would leave the refused text in the editor.
    m_changing = false;
    if (!ok)
        show();
    state();
    return ok;
}

// An editor that was merely visited writes nothing: without a pending change the field is not
// touched.
void TDBControlBinding::FocusLeft() {
    if (!m_link.Modified)
        return;
    try {
        m_link.UpdateRecord();
    } catch (const ERUVeException& e) {
        // Keeps the refused value pending, so the next loss of focus tries the write again instead
        // of returning at the first test.
        m_link.Modified = true;
        if (OnError) {
            OnError(e.Message());
            return;
        }
        // The value is refused where it was typed: the message, then the focus back in the editor.
        MessageDlg(e.Message(), mtWarning, {mbOK});
        QPointer<QWidget> w(m_widget);
        // Runs from the event loop, after the focus change under way has finished; taken back
        // right here, the focus could still be moved on by it.
        QTimer::singleShot(0, m_widget, [w] {
            if (!w)
                return;
            w->setFocus(Qt::OtherFocusReason);
            if (auto* linha = qobject_cast<QLineEdit*>(w.data()))
                linha->selectAll();
        });
    }
}

namespace {
QString numericEditText(const QString& text, TFieldType type) {
    QString s = text.trimmed();
    // "1.234,56" and "1234,56" are Brazilian; a dot alone is a decimal point except in integers.
    if (s.contains(QLatin1Char(',')) || type == TFieldType::ftInteger || type == TFieldType::ftSmallint ||
        type == TFieldType::ftLargeint)
        s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}
} // namespace

// Returns the refusal message, or an empty string when the phone is accepted; a blank phone is
// accepted. Only digits count: "(41) 3333-4444" has 10 and passes, while "+55 41 3333-4444" has 12
// and is refused.
QString RecusaTelefone(const QString& texto, const QString& rotulo) {
    QString digitos = texto;
    digitos.remove(QRegularExpression(QStringLiteral("\\D")));
    if (digitos.isEmpty() || digitos.size() == 10 || digitos.size() == 11)
        return QString();
    return QStringLiteral("O campo %1 aceita um telefone com DDD: 10 ou 11 dígitos, como (41) 3333-4444 ou "
                          "(41) 99999-8888.")
        .arg(rotulo);
}

namespace {

// Descends into nested layouts but not into the children of a container widget; rotuloNaTela
// covers that case by climbing one parent.
bool contem(QLayoutItem* item, const QWidget* w) {
    if (!item)
        return false;
    if (item->widget() == w)
        return true;
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (contem(l->itemAt(i), w))
                return true;
    return false;
}

QString textoDoRotulo(QLayoutItem* item) {
    auto* l = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return l ? l->text() : QString();
}

// The label the layout shows for `w`: its form row's label, the label just before it in its grid row or line.
QString rotuloNoLayout(QLayout* layout, const QWidget* w) {
    if (!layout)
        return {};
    // The field side of a row may be a whole layout, such as an editor next to a button, so the
    // search looks inside it. A matching row ends the search even when its label is empty.
    if (auto* form = qobject_cast<QFormLayout*>(layout))
        for (int i = 0; i < form->rowCount(); ++i)
            if (contem(form->itemAt(i, QFormLayout::FieldRole), w))
                return textoDoRotulo(form->itemAt(i, QFormLayout::LabelRole));
    if (auto* grade = qobject_cast<QGridLayout*>(layout); grade && grade->indexOf(w) >= 0) {
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(w), &linha, &coluna, &linhas, &colunas);
        // An editor in the first column has nothing to its left and gets no label from the grid.
        return coluna > 0 ? textoDoRotulo(grade->itemAtPosition(linha, coluna - 1)) : QString();
    }
    // Greater than zero, not zero or more: the first widget of a line has no item before it.
    if (auto* caixa = qobject_cast<QBoxLayout*>(layout); caixa && caixa->indexOf(w) > 0)
        return textoDoRotulo(caixa->itemAt(caixa->indexOf(w) - 1));
    // The editor may sit in a layout nested in this one. Items that are widgets give a null
    // layout, which the test at the top answers with an empty text.
    for (int i = 0; i < layout->count(); ++i)
        if (const QString r = rotuloNoLayout(layout->itemAt(i)->layout(), w); !r.isEmpty())
            return r;
    return {};
}

// The label the screen shows beside a control: one that names it as its buddy, or its place in the layout
// of its parent (or of the row widget that holds it beside a button).
QString rotuloNaTela(const QWidget* w) {
    // The first pass looks around the control itself, the second around its parent. An editor that
    // comes first in a row widget finds nothing in that row's own layout, and the second pass then
    // finds the row widget in the form and returns its label.
    for (int nivel = 0; w && nivel < 2; ++nivel, w = w->parentWidget()) {
        QWidget* pai = w->parentWidget();
        if (!pai)
            break;
        // A buddy is an explicit link, so it wins over a label that merely stands nearby.
        for (QLabel* l : pai->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == w)
                return l->text();
        if (const QString r = rotuloNoLayout(pai->layout(), w); !r.isEmpty())
            return r;
    }
    return {};
}

} // namespace

// The name used in messages to the operator. The first non-empty one wins: Rotulo, the label on
// the screen, the field's DisplayLabel, the field's own name. A screen label "&Nome:" comes out as
// "Nome", without its shortcut mark and colon.
QString TDBControlBinding::NomeExibido() const {
    QString nome = Rotulo.trimmed();
    if (nome.isEmpty())
        nome = rotuloNaTela(m_widget).remove(QLatin1Char('&')).trimmed();
    if (nome.isEmpty() && Field())
        nome = !Field()->DisplayLabel.isEmpty() ? Field()->DisplayLabel : Field()->FieldName();
    while (nome.endsWith(QLatin1Char(':')))
        nome.chop(1);
    return nome.trimmed();
}

void TDBControlBinding::EscreverTexto(TField* f, const QString& text, const QString& number) {
    const QString rotulo = NomeExibido();
    const bool numerico = talvex::db::isNumeric(f->DataType());
    // Without a rule of the screen, the column's own: a phone column takes only Brazilian phones.
    auto validar = Validar;
    // Applies only when the screen set no Validar of its own; a rule set there replaces this one
    // rather than adding to it.
    if (!validar && !numerico && talvex::ui::ColunaDeTelefone(f->FieldName()))
        validar = RecusaTelefone;
    if (validar)
        if (const QString recusa = validar(text, rotulo); !recusa.isEmpty())
            throw EDatabaseError(recusa);
    // An empty number skips the numeric checks, which lets a blank text through and lets the memo,
    // which passes no number, use this method.
    if (numerico && !number.isEmpty()) {
        bool ok = false;
        const double v = number.toDouble(&ok);
        if (!ok)
            throw EDatabaseError(QStringLiteral("O campo %1 aceita apenas números.").arg(rotulo));
        // The screen's rule, and the column's own: prices and quantities refuse one, balances and stock not.
        if (v < 0 && (!PermiteNegativo || !talvex::ui::ColunaAceitaNegativo(f->FieldName())))
            throw EDatabaseError(QStringLiteral("O campo %1 não aceita valor negativo.").arg(rotulo));
    }
    // A Size of zero means no limit. With a Size of 10, a text of 10 characters passes and one of
    // 11 is refused, not cut.
    if (f->Size() > 0 && !talvex::db::isNumeric(f->DataType()) && text.size() > f->Size())
        throw EDatabaseError(
            QStringLiteral("O campo %1 aceita no máximo %2 caracteres.").arg(rotulo).arg(f->Size()));
    f->SetAsString(text);
}

// --- TDBEdit
// ---------------------------------------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget* parent)
    : QLineEdit(parent), m_binding(
                             this, [this] { showField(); }, [this] { writeField(); }) {
    // textEdited comes from the user's editing and not from setText, so showField does not set off
    // a change.
    connect(this, &QLineEdit::textEdited, this, [this] { m_binding.Changed(); });
    m_binding.OnStateChange = [this](bool can) { setReadOnly(!can); };
    // Stays locked until the binding reports through OnStateChange that the field can be modified,
    // so an editor without a field takes no typing.
    setReadOnly(true);
}

void TDBEdit::SetEditMask(const QString& mask) {
    m_mask = mask;
    showField();
}

// A mask set on the editor wins over the field's own. The mask is put in place before the text,
// because the line edit fits the text to the mask in force.
void TDBEdit::showField() {
    TField* f = m_binding.Field();
    const QString mask = !m_mask.isEmpty() ? m_mask : (f ? f->EditMask : QString());
    if (inputMask() != mask)
        setInputMask(mask);
    // No maxLength from the column: a pasted text would be cut without a word; a longer text is refused,
    // naming the field, when the focus leaves.
    QString t = f ? f->AsString() : QString();
    if (f && (f->DataType() == TFieldType::ftFloat || f->DataType() == TFieldType::ftBCD))
        t.replace(QLatin1Char('.'), QLatin1Char(',')); // edited as it is shown; the field reads either
    setText(t);
}

void TDBEdit::writeField() {
    TField* f = m_binding.Field();
    if (!f)
        return;
    QString t = text();
    // With a mask, an editor left blank still returns the mask's fixed characters, for example "()
    // -". Without a letter or a digit in it, such a text counts as empty.
    if (!inputMask().isEmpty()) {
        QString significant = t;
        significant.remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]")));
        if (significant.isEmpty())
            t.clear(); // only the mask's literals are left
    }
    m_binding.EscreverTexto(f, t, numericEditText(t, f->DataType()));
}

// The base class finishes its own handling first; the value is then written once for the whole
// visit, not at each key.
void TDBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    m_binding.FocusLeft();
}

// --- TDBNumericEdit
// --------------------------------------------------------------------------------------------

TDBNumericEdit::TDBNumericEdit(QWidget* parent)
    : QLineEdit(parent), m_binding(
                             this, [this] { showField(); }, [this] { writeField(); }) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Letters are not dropped as they are typed: the text is refused as a whole, naming the field, when the
    // focus leaves, as every numeric editor does.
    connect(this, &QLineEdit::textEdited, this, [this] { m_binding.Changed(); });
    m_binding.OnStateChange = [this](bool can) { setReadOnly(!can); };
    setReadOnly(true);
}

// A null field shows blank rather than zero, so the two can be told apart.
void TDBNumericEdit::showField() {
    TField* f = m_binding.Field();
    if (!f || f->IsNull()) {
        setText(QString());
        return;
    }
    // The editor's format comes first, then the field's, then a default: two decimals give
    // "#,##0.00", while an integer type or no decimals give "0".
    QString format = !DisplayFormat.isEmpty() ? DisplayFormat : f->DisplayFormat;
    if (format.isEmpty()) {
        const bool integer = f->DataType() == TFieldType::ftInteger ||
                             f->DataType() == TFieldType::ftSmallint ||
                             f->DataType() == TFieldType::ftLargeint;
        format = integer || Decimals <= 0 ? QStringLiteral("0")
                                          : QStringLiteral("#,##0.") + QString(Decimals, QLatin1Char('0'));
    }
    setText(talvex::db::FormatFloat(format, f->AsFloat()));
}

void TDBNumericEdit::writeField() {
    TField* f = m_binding.Field();
    if (!f)
        return;
    // Unlike TDBEdit, this stores the normalized number: "1.234,56" reaches a float field as
    // "1234.56". A blank editor makes the field null instead of zero.
    const QString t = numericEditText(text(), f->DataType());
    if (t.isEmpty())
        f->Clear();
    else
        m_binding.EscreverTexto(f, t, t);
}

void TDBNumericEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    m_binding.FocusLeft();
}

// --- TDBMemo
// ---------------------------------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget* parent)
    : QPlainTextEdit(parent), m_binding(
                                  this, [this] { showField(); }, [this] { writeField(); }) {
    // A plain text edit has no signal for user edits alone: textChanged also fires when showField
    // sets the text, hence the test.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_binding.Showing())
            m_binding.Changed();
    });
    m_binding.OnStateChange = [this](bool can) { setReadOnly(!can); };
    setReadOnly(true);
}

void TDBMemo::showField() {
    TField* f = m_binding.Field();
    const QString t = f ? f->AsString() : QString();
    // Setting the text again would move the cursor to the start and drop the undo history, so an
    // equal text is left alone.
    if (toPlainText() != t)
        setPlainText(t);
}

void TDBMemo::writeField() {
    if (TField* f = m_binding.Field())
        m_binding.EscreverTexto(f, toPlainText(), QString());
}

void TDBMemo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    m_binding.FocusLeft();
}

// --- TDBCheckBox
// -----------------------------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), m_binding(
                                   this, [this] { showField(); }, [this] { writeField(); }) {
    // clicked, unlike toggled, is not fired by setChecked, so showing a record does not count as a
    // change. When the change is refused, Changed shows the field again and the tick goes back.
    connect(this, &QCheckBox::clicked, this, [this] { m_binding.Changed(); });
}

void TDBCheckBox::SetValues(const QString& checked, const QString& unchecked) {
    ValueChecked = checked;
    ValueUnchecked = unchecked;
    // The texts decide whether the stored value counts as checked, so the box is worked out again.
    showField();
}

void TDBCheckBox::showField() {
    TField* f = m_binding.Field();
    bool on = false;
    // A null field, or a text that matches none of the accepted ones, shows as unchecked.
    if (f && !f->IsNull()) {
        if (f->DataType() == TFieldType::ftBoolean) {
            on = f->AsBoolean();
        } else {
            // ValueChecked may list several accepted texts ("S;Sim"); the first one is written.
            const QString v = f->AsString().trimmed();
            for (const QString& c : ValueChecked.split(QLatin1Char(';')))
                if (v.compare(c.trimmed(), Qt::CaseInsensitive) == 0)
                    on = true;
        }
    }
    setChecked(on);
}

void TDBCheckBox::writeField() {
    TField* f = m_binding.Field();
    if (!f)
        return;
    // Text columns get the first entry of the list, so "S;Sim" writes "S" although either text
    // reads as checked.
    if (f->DataType() == TFieldType::ftBoolean)
        f->SetAsBoolean(isChecked());
    else
        f->SetAsString(
            (isChecked() ? ValueChecked : ValueUnchecked).section(QLatin1Char(';'), 0, 0).trimmed());
}

void TDBCheckBox::focusOutEvent(QFocusEvent* e) {
    QCheckBox::focusOutEvent(e);
    m_binding.FocusLeft();
}

// --- TDBComboBox
// -----------------------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget* parent)
    : QComboBox(parent), m_binding(
                             this, [this] { showField(); }, [this] { writeField(); }) {
    // A pick from the list is a finished choice: written at once, whatever the focus does meanwhile (the
    // popup takes it, a screen moves it on).
    connect(this, &QComboBox::activated, this, [this] {
        if (m_binding.Changed())
            m_binding.FocusLeft();
    });
    // Covers text typed into an editable combo, which is written when the focus leaves. The signal
    // also fires for setEditText in showField, so refreshes are filtered out.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (isEditable() && !m_binding.Showing())
            m_binding.Changed();
    });
}

void TDBComboBox::showField() {
    TField* f = m_binding.Field();
    const QString v = f ? f->AsString() : QString();
    if (isEditable()) {
        setEditText(v);
        return;
    }
    // An item shown in words stores its value as its data; a stored value no item has shows nothing.
    const int porValor = findData(v);
    // Data is tried before text: an item shown as "Sim" with the data "S" is found for a stored
    // "S". Items without data are found by their text, and when both searches fail the index is
    // -1.
    setCurrentIndex(porValor >= 0 ? porValor : findText(v));
}

void TDBComboBox::writeField() {
    if (TField* f = m_binding.Field()) {
        const QVariant valor = currentIndex() < 0 ? QVariant() : itemData(currentIndex());
        // A closed list writes the item's data, or its text when it has none, and an empty text
        // when nothing is chosen. An editable combo always writes the text in its box, even if an
        // item carries data.
        const QString t = currentIndex() < 0 && !isEditable() ? QString()
                          : !isEditable() && valor.isValid()  ? valor.toString()
                                                              : currentText();
        m_binding.EscreverTexto(f, t, numericEditText(t, f->DataType()));
    }
}

void TDBComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // The editor's own popup (list, calendar) takes the focus for a moment: the editor is still in use.
    if (e->reason() != Qt::PopupFocusReason)
        m_binding.FocusLeft();
}

// --- TDBLookupComboBox
// -----------------------------------------------------------------------------------------

class TDBLookupComboBox::ListLink : public TDataLink {
public:
    // Listens to the dataset that supplies the list, separately from the binding to the edited
    // field. The combo owns this link, so the plain pointer back to it stays valid.
    explicit ListLink(TDBLookupComboBox* combo) : m_combo(combo) {}

protected:
    void ActiveChanged() override { m_combo->fillList(); }
    void DataSetChanged() override { m_combo->fillList(); }
    // Moving through the list's records leaves the rows as they are, so the items are not rebuilt.
    void DataSetScrolled() override {}

private:
    TDBLookupComboBox* m_combo;
};

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent)
    : QComboBox(parent), m_listLink(std::make_unique<ListLink>(this)),
      m_binding(
          this, [this] { showField(); }, [this] { writeField(); }) {
    // The prefix search emits activated for the item it finds, so a choice made by typing is
    // written by the same handler below as a pick with the mouse.
    talvex::ui::InstalarBuscaPorPrefixo(this);
    connect(this, &QComboBox::activated, this, [this] {
        if (m_binding.Changed())
            m_binding.FocusLeft();
    });
}

// Defined here because the unique_ptr needs the complete ListLink to delete it, and that class is
// defined in this file.
TDBLookupComboBox::~TDBLookupComboBox() = default;

QSize TDBLookupComboBox::minimumSizeHint() const {
    QSize s = QComboBox::minimumSizeHint();
    // Caps the minimum at about 16 characters plus room for the arrow, so long items do not force
    // the form wide. With 7-pixel characters and a height of 24 the cap is 136 pixels.
    s.setWidth(qMin(s.width(), fontMetrics().averageCharWidth() * 16 + s.height()));
    return s;
}

void TDBLookupComboBox::SetListSource(TDataSource* source) {
    m_listLink->SetDataSource(source);
}

void TDBLookupComboBox::SetKeyField(const QString& name) {
    m_keyField = name;
    fillList();
}

void TDBLookupComboBox::SetListField(const QString& name) {
    m_listField = name;
    fillList();
}

// Rebuilds the items from scratch, with signals blocked so that clearing and adding do not look
// like changes of choice. Clearing loses the current item, so the method ends by showing the
// field's value again, even when the list stays empty.
void TDBLookupComboBox::fillList() {
    const QSignalBlocker block(this);
    clear();
    TDataSet* ds = m_listLink->DataSet();
    if (ds && ds->Active() && !m_keyField.isEmpty() && !m_listField.isEmpty()) {
        TField* key = ds->FindField(m_keyField);
        QList<int> colunas;
        // The list field may name several columns separated by semicolons. Names the dataset does
        // not have are skipped, and the rest are joined: "São Paulo" and "SP" read "São Paulo -
        // SP".
        for (const QString& nome : m_listField.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (TField* list = ds->FindField(nome.trimmed()))
                colunas << list->Index();
        if (key && !colunas.isEmpty())
            for (int i = 0; i < ds->RecordCount(); ++i) {
                QString texto = ds->DisplayTextAt(i, colunas.first());
                // A city without its state shows "Cidade", not "Cidade - ".
                for (int c = 1; c < colunas.size(); ++c)
                    if (const QString parte = ds->DisplayTextAt(i, colunas[c]).trimmed(); !parte.isEmpty())
                        texto = texto.trimmed() + QStringLiteral(" - ") + parte;
                // The key travels as the item's data; writeField stores it and KeyValue returns
                // it, so the shown text never reaches the field.
                addItem(texto, ds->ValueAt(i, key->Index()));
            }
    }
    showField();
}

void TDBLookupComboBox::showField() {
    const QSignalBlocker block(this);
    TField* f = m_binding.Field();
    int found = -1;
    if (f && !f->IsNull()) {
        const QString v = f->AsString();
        for (int i = 0; i < count() && found < 0; ++i)
            if (talvex::db::variantToString(itemData(i)) == v)
                found = i;
    }
    setCurrentIndex(found);
}

void TDBLookupComboBox::writeField() {
    TField* f = m_binding.Field();
    if (!f)
        return;
    // No choice is written as null, which is how ClearValue empties the field.
    if (currentIndex() < 0)
        f->Clear();
    else
        f->SetValue(itemData(currentIndex()));
}

QVariant TDBLookupComboBox::KeyValue() const {
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

void TDBLookupComboBox::ClearValue() {
    // The change is announced before the choice is dropped; when it is refused the combo keeps
    // showing the field's value. The null itself is written when the focus leaves.
    if (!m_binding.Changed())
        return;
    const QSignalBlocker block(this);
    setCurrentIndex(-1);
}

void TDBLookupComboBox::keyPressEvent(QKeyEvent* e) {
    // The prefix search lets keys with Ctrl through, so this shortcut gets here. It is consumed
    // before the base class sees it.
    if (e->key() == Qt::Key_L && e->modifiers() == Qt::ControlModifier) {
        ClearValue();
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TDBLookupComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // The editor's own popup (list, calendar) takes the focus for a moment: the editor is still in use.
    if (e->reason() != Qt::PopupFocusReason)
        m_binding.FocusLeft();
}

// --- TDBDateEdit
// -----------------------------------------------------------------------------------------------

TDBDateEdit::TDBDateEdit(QWidget* parent)
    : QDateEdit(parent), m_binding(
                             this, [this] { showField(); }, [this] { writeField(); }) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The lowest date stands for "no date" and shows as blank.
    setMinimumDate(QDate(1899, 12, 30));
    // A single space, because an empty special text would switch the feature off and show the
    // lowest date as a date.
    setSpecialValueText(QStringLiteral(" "));
    // Covers changes that do not come from typing, such as a day picked in the calendar. showField
    // also sets the date, hence the test.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_binding.Showing())
            m_binding.Changed();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        // Worked out again at each edit: "31/02/2024" is kept for the refusal, and correcting it
        // to "28/02/2024" empties the member. The date itself does not change for an impossible
        // text, so the typing has to be reported from here.
        m_recusada = DataImpossivel(t) ? t.trimmed() : QString();
        if (!m_binding.Showing())
            m_binding.Changed();
    });
    m_binding.OnStateChange = [this](bool can) { setReadOnly(!can); };
    setReadOnly(true);
}

void TDBDateEdit::SetEmpty() {
    // Forgets a refused text too; otherwise writeField would still refuse the box after it was
    // emptied.
    m_recusada.clear();
    setDate(minimumDate());
}

// True only for a complete date that is not in the calendar. "29/02/2023" qualifies; "29/02/20" is
// still being typed and "29/02/2024" exists, so both give false.
bool TDBDateEdit::DataImpossivel(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral(R"(^\s*(\d{2})/(\d{2})/(\d{4})\s*$)"));
    const QRegularExpressionMatch m = forma.match(texto);
    return m.hasMatch() &&
           !QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

QValidator::State TDBDateEdit::validate(QString& input, int& pos) const {
    // Intermediate lets the text stand while it is typed without being taken as a date, so the
    // operator can finish or correct it.
    if (DataImpossivel(input))
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void TDBDateEdit::showField() {
    // The field's value replaces whatever was typed, so an earlier refusal no longer applies.
    m_recusada.clear();
    TField* f = m_binding.Field();
    if (!f || f->IsNull())
        setDate(minimumDate());
    else
        setDate(f->AsDate());
}

void TDBDateEdit::writeField() {
    TField* f = m_binding.Field();
    if (!f)
        return;
    // Tested before the date is read, because date() still holds the last valid one, and that
    // would be stored in place of what the operator typed.
    if (!m_recusada.isEmpty())
        throw EDatabaseError(QStringLiteral("O campo %1 não aceita %2: essa data não existe.")
                                 .arg(m_binding.NomeExibido(), m_recusada));
    if (IsEmpty())
        f->Clear();
    else
        f->SetAsDate(date());
}

void TDBDateEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete || (e->key() == Qt::Key_L && e->modifiers() == Qt::ControlModifier)) {
        // Announced explicitly first, since a box already at its lowest date would fire no
        // dateChanged when emptied.
        if (m_binding.Changed())
            SetEmpty();
        e->accept();
        return;
    }
    QDateEdit::keyPressEvent(e);
}

void TDBDateEdit::focusOutEvent(QFocusEvent* e) {
    QDateEdit::focusOutEvent(e);
    // The editor put its last valid date back; the operator keeps seeing what was typed and refused.
    if (!m_recusada.isEmpty() && lineEdit()->text() != m_recusada) {
        // With signals blocked, the date box does not react to the restored text. This has to come
        // after the base class handler, which resets the text, and before FocusLeft, whose message
        // then matches what the box shows.
        const QSignalBlocker bloqueio(lineEdit());
        lineEdit()->setText(m_recusada);
    }
    // The editor's own popup (list, calendar) takes the focus for a moment: the editor is still in use.
    if (e->reason() != Qt::PopupFocusReason)
        m_binding.FocusLeft();
}
