#include "platform/ui/controles_estaveis.h"

#include "platform/base/dialogs.h"
#include "platform/ui/db_controls.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace talvex::ui {

namespace {

// The digits typed into a date box since it took the focus, kept on the box itself.
const char* const kDigitos = "talvexDigitosData";
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

bool rodaMudaria(QObject* receiver) {
    if (auto* c = qobject_cast<QComboBox*>(receiver))
        return !(c->view() && c->view()->isVisible());
    if (auto* s = qobject_cast<QAbstractSpinBox*>(receiver))
        return !s->hasFocus();
    return false;
}

// The wheel goes to the form under the control (its scroll area scrolls); the value stays. A sent wheel event
// does not climb to the parents by itself: each is offered it until one takes it.
bool repassarRoda(QWidget* controle, QWheelEvent* e) {
    for (QWidget* pai = controle->parentWidget(); pai;
         pai = pai->isWindow() ? nullptr : pai->parentWidget()) {
        QWheelEvent copia(pai->mapFromGlobal(e->globalPosition()), e->globalPosition(), e->pixelDelta(),
                          e->angleDelta(), e->buttons(), e->modifiers(), e->phase(), e->inverted(),
                          e->source());
        QCoreApplication::sendEvent(pai, &copia);
        if (copia.isAccepted())
            break;
    }
    return true;
}

QDateTimeEdit* caixaDeData(QObject* receiver) {
    auto* w = qobject_cast<QDateTimeEdit*>(receiver);
    if (!w && qobject_cast<QLineEdit*>(receiver))
        w = qobject_cast<QDateTimeEdit*>(receiver->parent());
    // A bound date box takes a typed date whole already and refuses one that does not exist naming its
    // label (TDBDateEdit).
    if (!w || w->isReadOnly() || !w->displayFormat().startsWith(kFormatoData) ||
        qobject_cast<TDBDateEdit*>(w))
        return nullptr;
    return w;
}

QString mascara(const QString& digitos) {
    QString t;
    for (int i = 0; i < digitos.size(); ++i) {
        if (i == 2 || i == 4)
            t += QLatin1Char('/');
        t += digitos.at(i);
    }
    return t;
}

QString textoAtual(const QDateTimeEdit* w) {
    return w->dateTime().toString(w->displayFormat());
}

// The digits of the date the box showed when the typing began.
const char* const kBase = "talvexBaseData";

bool existe(const QDateTimeEdit* w, const QDate& d) {
    return d.isValid() && d >= w->minimumDate() && d <= w->maximumDate();
}

// The typed digits over the shown date's, day first: "15" changes the day, "1503" the day and the month,
// eight digits the whole date.
QString composto(const QDateTimeEdit* w, const QString& digitos) {
    const QString base = w->property(kBase).toString();
    return digitos + base.mid(digitos.size());
}

// The date so far: taken when it exists within the box's limits; otherwise the text stays as typed, for the
// refusal when the box is left. Bound boxes hear it as typed text.
void aplicar(QDateTimeEdit* w, const QString& digitos) {
    const QString todos = composto(w, digitos);
    const QDate d = QDate::fromString(todos, QStringLiteral("ddMMyyyy"));
    auto* le = w->findChild<QLineEdit*>();
    if (existe(w, d)) {
        w->setDateTime(QDateTime(d, w->time(), w->dateTime().timeSpec()));
    } else if (le) {
        const QString texto = mascara(todos) + textoAtual(w).mid(10);
        le->setText(texto);
    }
    if (le) {
        le->setCursorPosition(int(mascara(digitos).size()));
        emit le->textEdited(le->text());
    }
}

bool teclaNaData(QDateTimeEdit* w, QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QString digitos = w->property(kDigitos).toString();
    const QString t = k->text();
    if (t.size() == 1 && t.at(0).isDigit()) {
        if (digitos.isEmpty() || digitos.size() >= 8) {
            digitos.clear();
            w->setProperty(kBase, w->date().toString(QStringLiteral("ddMMyyyy")));
        }
        digitos += t;
    } else if (t == QLatin1String("/") && !digitos.isEmpty()) {
        // A separator closes a one-digit day or month: "1/" is "01/".
        if (digitos.size() == 1 || digitos.size() == 3)
            digitos.insert(digitos.size() - 1, QLatin1Char('0'));
        else
            return true;
    } else if (k->key() == Qt::Key_Backspace && !digitos.isEmpty()) {
        digitos.chop(1);
        if (digitos.isEmpty()) {
            w->setProperty(kDigitos, QVariant());
            return true;
        }
    } else {
        // Any other key (arrows, Tab, Enter, Escape) ends the typing; the box handles it.
        w->setProperty(kDigitos, QVariant());
        return false;
    }
    w->setProperty(kDigitos, digitos);
    aplicar(w, digitos);
    return true;
}

void saiuDaData(QDateTimeEdit* w) {
    const QString digitos = w->property(kDigitos).toString();
    w->setProperty(kDigitos, QVariant());
    if (digitos.isEmpty())
        return;
    const QString todos = composto(w, digitos);
    const QDate d = QDate::fromString(todos, QStringLiteral("ddMMyyyy"));
    if (existe(w, d))
        return;
    const QString anterior = textoAtual(w);
    if (auto* le = w->findChild<QLineEdit*>())
        le->setText(anterior);
    const QString digitado = mascara(todos);
    const QString motivo = !d.isValid() ? QStringLiteral("Data inválida: \"%1\" não existe.").arg(digitado)
                                        : QStringLiteral("Data fora do intervalo aceito (%1 a %2): \"%3\".")
                                              .arg(w->minimumDate().toString(kFormatoData),
                                                   w->maximumDate().toString(kFormatoData), digitado);
    MessageDlg(
        motivo +
            QStringLiteral(" Digite dia, mês e ano (dd/mm/aaaa); o campo manteve %1.").arg(anterior.left(10)),
        mtWarning, {mbOK}, 0);
}

} // namespace

bool TratarControleEstavel(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::Wheel:
        if (rodaMudaria(receiver))
            return repassarRoda(static_cast<QWidget*>(receiver), static_cast<QWheelEvent*>(event));
        return false;
    case QEvent::KeyPress:
        if (QDateTimeEdit* w = caixaDeData(receiver))
            return teclaNaData(w, static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::FocusIn:
        if (auto* w = qobject_cast<QDateTimeEdit*>(receiver))
            w->setProperty(kDigitos, QVariant());
        return false;
    case QEvent::FocusOut:
        if (QDateTimeEdit* w = caixaDeData(receiver); w && receiver == w)
            saiuDaData(w);
        return false;
    default:
        return false;
    }
}

namespace {

class Filtro : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return TratarControleEstavel(watched, event);
    }
};

} // namespace

void InstalarControlesEstaveis(QCoreApplication& app) {
    app.installEventFilter(new Filtro(&app));
}

} // namespace talvex::ui
