// Typing on a list looks for the whole text by its beginning, spaces and accents included.
#include "platform/ui/busca_lista.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Key by key, as the keyboard sends them: a space is the space key, which opens a closed list.
void digitar(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        const int tecla = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void teclar(QWidget* w, Qt::Key tecla) {
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

struct Lista {
    QComboBox combo;
    Lista() {
        // Near names on purpose: the first word alone, or a search that stops at the space, lands elsewhere.
        combo.addItems({QStringLiteral("Paulo Afonso - BA"), QStringLiteral("Santos - SP"),
                        QStringLiteral("São Paulo das Missões - RS"), QStringLiteral("São Paulo - SP"),
                        QStringLiteral("São Pedro - SP"), QStringLiteral("Sapucaia - PA")});
        combo.setCurrentIndex(-1);
        talvex::ui::InstalarBuscaPorPrefixo(&combo);
        combo.show();
        combo.setFocus();
    }
};

} // namespace

TEST(BuscaPorPrefixo, TypedTextFindsTheItemThatStartsWithIt) {
    const struct {
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {"SÃO PAULO -", "São Paulo - SP"}, {"sao paulo d", "São Paulo das Missões - RS"},
        {"SÃO PE", "São Pedro - SP"},      {"paulo", "Paulo Afonso - BA"},
        {"sap", "Sapucaia - PA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        Lista l;
        int escolhido = -1;
        QObject::connect(&l.combo, &QComboBox::activated, [&escolhido](int i) { escolhido = i; });
        digitar(&l.combo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(l.combo.currentText(), QString::fromUtf8(c.esperado));
        EXPECT_EQ(escolhido, l.combo.currentIndex()); // the screen hears of the choice, as with a click
        EXPECT_FALSE(l.combo.view()->isVisible());    // the space searched, it did not open the list
    }
}

TEST(BuscaPorPrefixo, NoMatchKeepsTheChoiceAndBackspaceTakesALetterBack) {
    Lista l;
    digitar(&l.combo, QStringLiteral("SÃO PAULO D"));
    ASSERT_EQ(l.combo.currentText(), QStringLiteral("São Paulo das Missões - RS"));
    digitar(&l.combo, QStringLiteral("x"));
    EXPECT_EQ(l.combo.currentText(), QStringLiteral("São Paulo das Missões - RS"));
    teclar(&l.combo, Qt::Key_Backspace);
    teclar(&l.combo, Qt::Key_Backspace);
    digitar(&l.combo, QStringLiteral("-"));
    EXPECT_EQ(l.combo.currentText(), QStringLiteral("São Paulo - SP"));
}

// Typed into the open list, the list closes on the item found, so the row a resting mouse pointer lands on
// as the list scrolls can no longer be the one Enter takes.
TEST(BuscaPorPrefixo, TypingIntoTheOpenListClosesItOnTheItemFound) {
    Lista l;
    int escolhido = -1;
    QObject::connect(&l.combo, &QComboBox::activated, [&escolhido](int i) { escolhido = i; });
    l.combo.showPopup();
    ASSERT_TRUE(l.combo.view()->isVisible());
    digitar(l.combo.view(), QStringLiteral("sapu"));
    EXPECT_FALSE(l.combo.view()->isVisible());
    EXPECT_EQ(l.combo.currentText(), QStringLiteral("Sapucaia - PA"));
    EXPECT_EQ(escolhido, l.combo.currentIndex());
}
