#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QVector>
#include <QWidget>
#include <functional>
#include <typeinfo>

class QMenu;
class QTabWidget;

// A screen class the tab host can open: a key that tells screens of this class apart and a way to make one.
struct TFormClass {
    QString Nome;
    std::function<QWidget*(QWidget* owner)> Criar;
    bool IsEmpty() const { return Nome.isEmpty() || !Criar; }
};

template <class T> TFormClass FormClass() {
    return {QString::fromLatin1(typeid(T).name()), [](QWidget* owner) -> QWidget* { return new T(owner); }};
}
// The same key for a screen made on what the program hands it (its connection, session, components).
template <class T> TFormClass FormClass(std::function<T*(QWidget* owner)> criar) {
    return {QString::fromLatin1(typeid(T).name()),
            [criar = std::move(criar)](QWidget* owner) -> QWidget* { return criar(owner); }};
}

// The tab strip of the host: draws its tabs and the close button of every tab but the first, and lets the
// operator drag a tab to another place (the first tab never moves).
class TManagerPageControlCloseButton : public QTabBar {
    Q_OBJECT
public:
    explicit TManagerPageControlCloseButton(QWidget* parent = nullptr);

    // Rectangles of the close buttons as last drawn; empty for the home tab.
    QRect CloseButtonRect(int index) const;
    int PressedIndex() const { return m_pressed; }
    void CreateCloseButtonInNewTab();

    // The close button of this tab was clicked.
    std::function<void(int index)> OnCloseButton;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    QSize tabSizeHint(int index) const override;

private:
    QRect closeRect(int index) const;
    QVector<QRect> m_rects;
    int m_pressed = -1;
    bool m_over = false;
    int m_dragFrom = -1;
    QPoint m_dragStart;
    bool m_dragging = false;
};

// Docks the program's screens as tabs, at most one per screen class unless asked otherwise; the default
// screen (the home page) stays the first tab and comes back whenever only it would be left.
class TTDI : public QWidget {
    Q_OBJECT
public:
    TTDI(QWidget* AOwner, const TFormClass& aFormPadrao = {});
    ~TTDI() override;

    QTabWidget* PageControl() const { return m_pageControl; }
    const TFormClass& FormPadrao() const { return m_formPadrao; }

    // Opens a screen of the class; with Multi false an existing tab of that class is activated instead.
    QWidget* MostrarFormulario(const TFormClass& Classe, bool Multi);
    template <class T> T* MostrarFormulario(bool Multi = false) {
        return static_cast<T*>(MostrarFormulario(FormClass<T>(), Multi));
    }

    // Requests the close of the active tab, or of every tab but the first. The requests are posted, so a
    // screen may ask for its own close from one of its handlers.
    void Fechar(bool Todas);
    // Requests the close of one tab (the close button and the pop-up menu use it).
    void FecharAba(int index);

    // Asks every tab holding unsaved work whether to save it, as closing it would; false when the operator
    // keeps one (that tab becomes the active one).
    bool ConfirmarEncerramento();

    QWidget* Formulario(int Pagina) const;
    // The screen of the tab named Pagina, while the active tab is captioned or named Pagina; null otherwise.
    QWidget* FormularioNome(const QString& Pagina) const;
    QString NomeAba(int index) const;
    int ImagemAba(int index) const;

    bool MostrarMenuPopup() const { return m_menuPopup; }
    void SetMostrarMenuPopup(bool value);
    QMenu* MenuPopup() const { return m_pop; }

    // Tab name and image for a screen caption.
    static QString NomePorCaption(const QString& caption);
    static int ImagemPorCaption(const QString& caption);

protected:
    void customEvent(QEvent* e) override;

private:
    int indiceDaClasse(const QString& nome) const;
    void fecharIndice(int index);
    void abaRemovida();

    QTabWidget* m_pageControl = nullptr;
    TManagerPageControlCloseButton* m_tabBar = nullptr;
    TFormClass m_formPadrao;
    bool m_menuPopup = false;
    QMenu* m_pop = nullptr;
    bool m_destruindo = false;
};
