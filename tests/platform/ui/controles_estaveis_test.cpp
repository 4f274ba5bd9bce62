// The program's application keeps combo and date boxes to what the user chose: the wheel over a closed list
// scrolls the form, and a date typed into a date box is taken as typed or refused.
#include "platform/base/dialogs_scripted.h"
#include "platform/ui/controles_estaveis.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace controles_estaveis_test {

void digitar(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, c == u'/' ? Qt::Key_Slash : Qt::Key_0 + (c.unicode() - u'0'),
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &tecla);
    }
}

void roda(QWidget* w, int passos) {
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120 * passos), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// A long form in a scroll area: a bank list and a date box among many rows, and a field to leave to.
struct Formulario {
    QScrollArea area;
    QWidget* corpo = new QWidget;
    QComboBox* banco = new QComboBox;
    QDateEdit* data = new QDateEdit;
    QLineEdit* outro = new QLineEdit;
    Formulario() {
        auto* l = new QVBoxLayout(corpo);
        banco->addItems({QStringLiteral("341 - Itaú"), QStringLiteral("021 - Banestes"),
                         QStringLiteral("001 - Banco do Brasil")});
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
        l->addWidget(banco);
        l->addWidget(data);
        l->addWidget(outro);
        for (int i = 0; i < 40; ++i)
            l->addWidget(new QLineEdit);
        area.setWidget(corpo);
        area.resize(400, 300);
        area.show();
        QApplication::setActiveWindow(&area);
    }
};

TEST(ControlesEstaveis, TheWheelOverAClosedListScrollsTheFormAndLeavesTheValue) {
    ASSERT_TRUE(dynamic_cast<QApplication*>(qApp));
    Formulario f;
    for (bool comFoco : {false, true}) {
        SCOPED_TRACE(comFoco);
        f.area.verticalScrollBar()->setValue(0);
        if (comFoco)
            f.banco->setFocus();
        f.banco->setCurrentIndex(0);
        roda(f.banco, 1);
        EXPECT_EQ(f.banco->currentText(), QStringLiteral("341 - Itaú"));
        EXPECT_GT(f.area.verticalScrollBar()->value(), 0) << "the form scrolls";
    }
    // A date box without the focus keeps its date too.
    f.outro->setFocus();
    f.data->setDate(QDate(2027, 3, 31));
    roda(f.data, 1);
    EXPECT_EQ(f.data->date(), QDate(2027, 3, 31));
}

TEST(ControlesEstaveis, ADateTypedIsTakenAsTypedOrRefused) {
    ScopedScriptedDialogs dialogos;
    Formulario f;
    const struct {
        QDate mostrada;
        const char* digitado;
        QDate esperada;     // what the box holds after it is left
        const char* recusa; // the start of the refusal, when refused
    } casos[] = {
        {QDate(2027, 2, 28), "31/03/2027", QDate(2027, 3, 31), nullptr},
        {QDate(2027, 2, 28), "15/02/2027", QDate(2027, 2, 15), nullptr},
        {QDate(2026, 12, 30), "01/12/2026", QDate(2026, 12, 1), nullptr},
        {QDate(2026, 12, 30), "01122026", QDate(2026, 12, 1), nullptr},
        {QDate(2026, 12, 30), "1/2/2027", QDate(2027, 2, 1), nullptr},
        {QDate(2027, 2, 28), "31/02/2027", QDate(2027, 2, 28), "Data inválida: \"31/02/2027\" não existe."},
        {QDate(2027, 2, 28), "15", QDate(2027, 2, 15), nullptr},
        {QDate(2027, 2, 28), "3103", QDate(2027, 3, 31), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        f.data->setDate(c.mostrada);
        f.data->setFocus();
        const size_t antes = dialogos->Shown().size();
        if (c.recusa)
            dialogos->Answer(mrOk);
        digitar(f.data, QString::fromLatin1(c.digitado));
        f.outro->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.data->date(), c.esperada);
        EXPECT_EQ(f.data->text(), c.esperada.toString(QStringLiteral("dd/MM/yyyy")));
        if (c.recusa) {
            ASSERT_EQ(dialogos->Shown().size(), antes + 1);
            EXPECT_TRUE(dialogos->Messages().last().startsWith(QString::fromUtf8(c.recusa)))
                << dialogos->Messages().last().toStdString();
        } else {
            EXPECT_EQ(dialogos->Shown().size(), antes) << dialogos->Messages().join(u'|').toStdString();
        }
    }
}

} // namespace controles_estaveis_test
