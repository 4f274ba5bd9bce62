/*
 * Ties a date editor and an optional check box to one dataset field through a data link. Data,
 * active and editing events of the link all redraw the picker from the field, while a change by
 * the user asks the link for edit mode and keeps the picked value in the editor until the link's
 * update event writes it to the field. A shared counter, m_showing, marks changes made by the code
 * so that they are not taken for the user's. Keys and focus reach the inner editor through an
 * event filter, which can start editing, hold back a key or bring the focus back after a refused
 * value.
 */
#include "platform/ui/db_date_picker.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>

namespace {

// A counter rather than a flag, because scopes nest: when an inner one ends, the outer one still
// holds n above zero. The destructor also restores it when an exception leaves the scope.
struct Mostrando {
    int& n;
    explicit Mostrando(int& c) : n(c) { ++n; }
    ~Mostrando() { --n; }
};

} // namespace

TDBDateTimePicker::TDBDateTimePicker(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_check = new QCheckBox(this);
    m_check->hide();
    layout->addWidget(m_check);
    m_edit = new QDateTimeEdit(this);
    m_edit->setCalendarPopup(true);
    m_edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_edit->setMinimumDateTime(ZeroDate());
    // The zero date stands for "no date": the box shows it blank rather than as 30/12/1899.
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit, 1);
    setFocusProxy(m_edit);

    m_link.OnDataChange = [this] { dataChange(); };
    m_link.OnActiveChange = [this] { dataChange(); };
    m_link.OnEditingChange = [this] { dataChange(); };
    m_link.OnUpdateData = [this] { updateData(); };

    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] { changed(); });
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        // Runs even while m_showing is set, so ticking the box from code also enables or disables
        // the editor; only changed() stops early then.
        m_edit->setEnabled(on || !m_showCheckbox);
        changed();
    });
}

// The handlers capture this, so they are dropped before the members they use are destroyed.
TDBDateTimePicker::~TDBDateTimePicker() {
    m_link.OnDataChange = nullptr;
    m_link.OnActiveChange = nullptr;
    m_link.OnEditingChange = nullptr;
    m_link.OnUpdateData = nullptr;
}

QDateTime TDBDateTimePicker::ZeroDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

void TDBDateTimePicker::SetDataSource(TDataSource* source) {
    m_link.SetDataSource(source);
    dataChange();
}

void TDBDateTimePicker::SetDataField(const QString& name) {
    m_link.FieldName = name;
    dataChange();
}

void TDBDateTimePicker::SetShowCheckbox(bool value) {
    m_showCheckbox = value;
    m_check->setVisible(value);
    dataChange();
}

bool TDBDateTimePicker::Checked() const {
    return !m_showCheckbox || m_check->isChecked();
}

void TDBDateTimePicker::SetChecked(bool value) {
    m_check->setChecked(value);
}

QDateTime TDBDateTimePicker::DateTime() const {
    return m_edit->dateTime();
}

void TDBDateTimePicker::SetDateTime(const QDateTime& value) {
    // An invalid value becomes the zero date. Called outside a Mostrando scope, a new value counts
    // as a user's change and goes through changed().
    m_edit->setDateTime(value.isValid() ? value : ZeroDate());
}

bool TDBDateTimePicker::editing() const {
    return m_link.Editing();
}

// Only the day is compared: 30/12/1899 15:00 is still empty, 31/12/1899 is a date.
bool TDBDateTimePicker::empty() const {
    // Below day 1 of the Delphi calendar: no date.
    return m_edit->date() < QDate(1899, 12, 31);
}

void TDBDateTimePicker::dataChange() {
    TField* f = m_link.Field();
    if (!f)
        return;
    Mostrando guarda(m_showing);
    const QDateTime valor = f->IsNull() ? ZeroDate() : f->AsDateTime();
    if (!editing()) {
        SetDateTime(valor);
        if (m_showCheckbox)
            m_check->setChecked(!f->IsNull());
        return;
    }
    // While editing, the tick belongs to the user and is not reloaded from the field: unticked,
    // the editor stays blank even if the field still holds a date.
    if (m_showCheckbox) {
        if (m_check->isChecked())
            SetDateTime(valor);
        else
            SetDateTime(ZeroDate());
        return;
    }
    const bool habilitado = m_link.Active();
    m_edit->setEnabled(habilitado);
    SetDateTime(habilitado ? valor : QDateTime::currentDateTime());
    // A record without a date starts with today's.
    if (habilitado && empty()) {
        // This writes to the field while merely showing it: a null field gives the zero date,
        // empty() is true, and the field takes today at 00:00.
        f->SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        SetDateTime(f->AsDateTime());
    }
}

void TDBDateTimePicker::updateData() {
    TField* f = m_link.Field();
    if (!f || !editing())
        return;
    if (!m_showCheckbox || m_check->isChecked()) {
        f->SetAsDateTime(m_edit->dateTime());
        return;
    }
    // Blanking the editor and unticking the box emit their change signals; the guard keeps these
    // from reaching changed() as a new edit.
    Mostrando guarda(m_showing);
    SetDateTime(ZeroDate());
    f->Clear();
    m_check->setChecked(false);
}

void TDBDateTimePicker::changed() {
    if (m_showing)
        return;
    // Entering edit mode shows the record again; the value just picked must survive that.
    const QDateTime escolhido = m_edit->dateTime();
    const bool marcado = m_check->isChecked();
    if (!m_link.BeginChange()) {
        // Not editable now: show the field again.
        dataChange();
        return;
    }
    // Putting the tick and date back emits the signals again, which would re-enter this method
    // without the guard.
    Mostrando guarda(m_showing);
    m_check->setChecked(marcado);
    m_edit->setDateTime(escolhido);
}

bool TDBDateTimePicker::eventFilter(QObject* watched, QEvent* e) {
    if (watched != m_edit)
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        const auto mods = k->modifiers();
        const bool alteracao = key == Qt::Key_Delete ||
                               (key == Qt::Key_Insert && mods == Qt::ShiftModifier) ||
                               k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Paste) ||
                               k->matches(QKeySequence::Undo);
        // The result is not needed: the key still reaches the editor, and a change it makes passes
        // through changed(), which shows the field again on refusal.
        if (alteracao)
            m_link.BeginChange();
        const bool navegacao = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
                               key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Up ||
                               key == Qt::Key_Right || key == Qt::Key_Down;
        // Edit() is tried only for these keys, so even moving the cursor with Left or Home starts
        // editing. On refusal, returning true keeps the key from the editor, whose date would
        // otherwise step.
        if (navegacao && !m_link.Edit()) {
            // The screen's own key handler gets it.
            k->ignore(); // the application hands an ignored key to the parents
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        m_focused = true;
        break;
    case QEvent::FocusOut:
        try {
            m_link.UpdateRecord();
        } catch (const ERUVeException& ex) {
            // The value stays pending and the picker keeps the focus until it is put right.
            m_link.Modified = true;
            // Deferred to the event loop because the focus is still moving during this event; with
            // m_edit as context, the call is dropped if the editor is destroyed first.
            QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->setFocus(); });
            ShowMessage(ex.Message());
            // The editor still handles its own focus loss, but m_focused stays true.
            return false;
        }
        m_focused = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}
