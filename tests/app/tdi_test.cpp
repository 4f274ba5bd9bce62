/*
 * Checks the tab host TTDI on a real, shown widget: opening screens, naming tabs, closing,
 * dragging and the popup menu. The fixture builds a fresh host with a home tab for each test, and
 * small counting screens stand in for real ones, steered through static members. Input is
 * synthetic mouse events sent straight to the tab bar. Closing is deferred, so a test makes its
 * request, calls servir() to run the event queue, and only then looks at the tabs.
 */
#include "app/tdi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Screens of the tests: each class has its caption; a screen may refuse to close, as one with unsaved edits.
template <int N> class Tela : public QWidget {
public:
    // The caption is read once, at construction, so it must be set before a screen is made; a
    // later change does not retitle it.
    explicit Tela(QWidget* owner) : QWidget(owner) { setWindowTitle(Caption); }
    // Each Tela<N> is a separate class with its own copy of these statics, shared by all instances
    // of that class.
    static inline QString Caption;
    static inline bool Recusar = false;
    static inline int Fechamentos = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        // Counted before the decision, so a refused close counts as well.
        ++Fechamentos;
        // An ignored close event makes QWidget::close() return false and leaves the widget open.
        Recusar ? e->ignore() : e->accept();
    }
};
using Inicio = Tela<0>;
using Saidas = Tela<1>;
using Producao = Tela<2>;
using Clientes = Tela<3>;
using Relatorio = Tela<4>;

class TDITest : public ::testing::Test {
protected:
    void SetUp() override {
        Inicio::Caption = QStringLiteral("Início");
        Saidas::Caption = QStringLiteral("Saídas");
        Producao::Caption = QStringLiteral("Ordem Produção");
        Clientes::Caption = QStringLiteral("Clientes");
        Relatorio::Caption = QStringLiteral("Relatórios Vendas / Saídas");
        // Statics outlive the fixture, so values left by one test would leak into the next. Inicio
        // and Relatorio are not reset here; a test that starts using their flag or counter must
        // add them.
        Saidas::Recusar = Producao::Recusar = Clientes::Recusar = false;
        Saidas::Fechamentos = Producao::Fechamentos = Clientes::Fechamentos = 0;
        // Builds the home screen too, so Inicio's caption has to be set by now.
        tdi = new TTDI(&host, FormClass<Inicio>());
        host.resize(900, 500);
        host.show();
    }
    int abas() const { return tdi->PageControl()->count(); }
    int ativa() const { return tdi->PageControl()->currentIndex(); }
    static void servir() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    TManagerPageControlCloseButton* barra() const {
        // The cast is unchecked: it relies on the page control using this tab bar class.
        return static_cast<TManagerPageControlCloseButton*>(tdi->PageControl()->tabBar());
    }
    // Sends a full click at p, in w's own coordinates. The release carries NoButton as its held
    // buttons, because Qt reports the state after the event.
    void clicar(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), b, b, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), b, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    QWidget host;
    TTDI* tdi = nullptr;
};

TEST_F(TDITest, OneTabPerScreenClassNamedAndPicturedByItsCaption) {
    ASSERT_EQ(abas(), 1);
    EXPECT_EQ(tdi->PageControl()->tabText(0), QStringLiteral("Início"));

    QWidget* saidas = tdi->MostrarFormulario<Saidas>();
    tdi->MostrarFormulario<Producao>();
    EXPECT_EQ(abas(), 3);
    // Asking again activates the existing tab and makes nothing new.
    EXPECT_EQ(tdi->MostrarFormulario<Saidas>(), saidas);
    EXPECT_EQ(abas(), 3);
    EXPECT_EQ(ativa(), 1);
    // Several of one class only when asked for.
    EXPECT_NE(tdi->MostrarFormulario<Saidas>(true), saidas);
    EXPECT_EQ(abas(), 4);

    // The name is derived from the caption and is not the caption itself: "Ordem Produção" loses
    // its space, while the long report caption below maps to "relatvenda".
    EXPECT_EQ(tdi->NomeAba(1), QStringLiteral("Saídas"));
    EXPECT_EQ(tdi->ImagemAba(1), 11);
    EXPECT_EQ(tdi->NomeAba(2), QStringLiteral("OrdemProdução"));
    EXPECT_EQ(tdi->ImagemAba(2), 15);
    EXPECT_EQ(tdi->ImagemAba(0), 0);
    tdi->MostrarFormulario<Relatorio>();
    // Index 4, because the second Saídas took index 3.
    EXPECT_EQ(tdi->NomeAba(4), QStringLiteral("relatvenda"));
    EXPECT_EQ(tdi->Formulario(1), saidas);
    // With five tabs open, an index out of range yields null.
    EXPECT_EQ(tdi->Formulario(9), nullptr);
}

TEST_F(TDITest, FormularioNomeAnswersOnlyForTheActiveTabByItsName) {
    QWidget* producao = tdi->MostrarFormulario<Producao>();
    EXPECT_EQ(tdi->FormularioNome(QStringLiteral("OrdemProdução")), producao);
    // The caption with its space names no tab.
    EXPECT_EQ(tdi->FormularioNome(QStringLiteral("Ordem Produção")), nullptr);
    tdi->MostrarFormulario<Saidas>();
    // Producao is still open, but no longer active.
    EXPECT_EQ(tdi->FormularioNome(QStringLiteral("OrdemProdução")), nullptr);
    EXPECT_NE(tdi->FormularioNome(QStringLiteral("Saídas")), nullptr);
}

TEST_F(TDITest, CloseRequestsGoThroughTheScreensCloseAndMayBeRefused) {
    tdi->MostrarFormulario<Saidas>();
    tdi->MostrarFormulario<Producao>();
    tdi->MostrarFormulario<Clientes>();
    tdi->MostrarFormulario<Relatorio>();
    ASSERT_EQ(abas(), 5);

    // Nothing happens before the request is served: a screen may ask for its own close from a handler.
    tdi->Fechar(false);
    EXPECT_EQ(abas(), 5);
    servir();
    EXPECT_EQ(abas(), 4);
    // The active tab was the last one, index 4; the one before it takes over.
    EXPECT_EQ(ativa(), 3);

    Producao::Recusar = true;
    // True asks every tab but the home one to close: of the three asked, two go and Producao
    // stays, which leaves 2.
    tdi->Fechar(true);
    servir();
    // Clientes and Saídas went through their close events; the refusing screen keeps its tab.
    EXPECT_EQ(Clientes::Fechamentos, 1);
    EXPECT_EQ(Saidas::Fechamentos, 1);
    EXPECT_EQ(Producao::Fechamentos, 1);
    ASSERT_EQ(abas(), 2);
    EXPECT_EQ(tdi->PageControl()->tabText(1), QStringLiteral("Ordem Produção"));

    // Refused while active: it stays the active tab.
    tdi->PageControl()->setCurrentIndex(1);
    tdi->Fechar(false);
    servir();
    EXPECT_EQ(abas(), 2);
    EXPECT_EQ(ativa(), 1);

    Producao::Recusar = false;
    tdi->Fechar(false);
    servir();
    EXPECT_EQ(abas(), 1);
    EXPECT_EQ(ativa(), 0);
    // The home tab is never closed.
    tdi->Fechar(false);
    tdi->Fechar(true);
    servir();
    EXPECT_EQ(abas(), 1);
}

TEST_F(TDITest, CloseButtonClosesThePressedTabNotTheActiveOne) {
    tdi->MostrarFormulario<Saidas>();
    tdi->MostrarFormulario<Clientes>();
    servir();
    ASSERT_EQ(ativa(), 2);
    // The home tab has no close button, hence an empty rectangle.
    EXPECT_TRUE(barra()->CloseButtonRect(0).isEmpty());
    const QRect botao = barra()->CloseButtonRect(1);
    ASSERT_FALSE(botao.isEmpty());
    EXPECT_EQ(botao.right(), barra()->tabRect(1).right() - 2);

    Saidas::Recusar = true;
    // Tab 1 is clicked while tab 2 is active, so closing the active tab by mistake would show up
    // in the counter of Clientes.
    clicar(barra(), botao.center());
    servir();
    EXPECT_EQ(Saidas::Fechamentos, 1);
    EXPECT_EQ(abas(), 3);

    Saidas::Recusar = false;
    // The rectangle is asked for again rather than reused, so the click follows the current tab
    // layout.
    clicar(barra(), barra()->CloseButtonRect(1).center());
    servir();
    ASSERT_EQ(abas(), 2);
    EXPECT_EQ(tdi->PageControl()->tabText(1), QStringLiteral("Clientes"));
    EXPECT_EQ(Clientes::Fechamentos, 0);

    // Released away from the button: nothing is closed.
    const QRect outro = barra()->CloseButtonRect(1);
    // Sent by hand because clicar() presses and releases at the same point.
    QMouseEvent press(QEvent::MouseButtonPress, outro.center(), barra()->mapToGlobal(outro.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(barra(), &press);
    const QPoint fora = barra()->tabRect(0).center();
    QMouseEvent release(QEvent::MouseButtonRelease, fora, barra()->mapToGlobal(fora), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(barra(), &release);
    servir();
    EXPECT_EQ(abas(), 2);
}

TEST_F(TDITest, DraggingMovesTheActiveTabButNeverPastTheHomeTab) {
    tdi->MostrarFormulario<Saidas>();
    tdi->MostrarFormulario<Producao>();
    tdi->MostrarFormulario<Clientes>();
    servir();
    auto arrastar = [&](int de, int para) {
        // Shifted 15 pixels left of the centre, away from the close button at the tab's right end.
        // Both points are computed before the press, from the layout as it stands then.
        const QPoint a = barra()->tabRect(de).center() - QPoint(15, 0);
        const QPoint b = barra()->tabRect(para).center() - QPoint(15, 0);
        QMouseEvent press(QEvent::MouseButtonPress, a, barra()->mapToGlobal(a), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(barra(), &press);
        // A move is caused by no button, so the left button appears only among the held ones;
        // without it this would be a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, b, barra()->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(barra(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, b, barra()->mapToGlobal(b), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(barra(), &release);
    };
    arrastar(3, 1);
    EXPECT_EQ(tdi->PageControl()->tabText(1), QStringLiteral("Clientes"));
    // Tells a move from a swap: Início, Saídas, Produção, Clientes becomes Início, Clientes,
    // Saídas, Produção, whereas a swap would put Produção here.
    EXPECT_EQ(tdi->PageControl()->tabText(2), QStringLiteral("Saídas"));
    arrastar(1, 0);
    EXPECT_EQ(tdi->PageControl()->tabText(0), QStringLiteral("Início"));
    // The home tab cannot be dragged away either.
    arrastar(0, 2);
    EXPECT_EQ(tdi->PageControl()->tabText(0), QStringLiteral("Início"));
}

TEST_F(TDITest, PopupMenuClosesTheActiveTabOrAllButTheHomeTab) {
    tdi->SetMostrarMenuPopup(true);
    ASSERT_NE(tdi->MenuPopup(), nullptr);
    const auto itens = tdi->MenuPopup()->actions();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0]->text(), QStringLiteral("Fechar janela"));
    EXPECT_EQ(itens[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_EQ(itens[1]->text(), QStringLiteral("Fechar todas as janelas"));
    EXPECT_TRUE(itens[1]->shortcut().isEmpty());
    EXPECT_EQ(tdi->PageControl()->contextMenuPolicy(), Qt::CustomContextMenu);

    tdi->MostrarFormulario<Saidas>();
    tdi->MostrarFormulario<Clientes>();
    // Triggering the action runs its handler without opening the menu.
    itens[1]->trigger();
    servir();
    EXPECT_EQ(abas(), 1);
    itens[0]->trigger(); // on the home tab: nothing
    servir();
    EXPECT_EQ(abas(), 1);

    tdi->SetMostrarMenuPopup(false);
    EXPECT_EQ(tdi->PageControl()->contextMenuPolicy(), Qt::DefaultContextMenu);
    // An action attached to a widget keeps its shortcut live there, so switching the menu off must
    // also detach the actions.
    EXPECT_TRUE(tdi->PageControl()->actions().isEmpty());
}

} // namespace
