/*
 * Hosts the program's screens as tabs of one page control, each screen inside a scroll area that
 * serves as the tab's page. A screen is opened by MostrarFormulario, which adds the page first,
 * then makes the screen and labels both with dynamic properties; the lookups by class, name and
 * image read those properties back. Closing goes the other way in two stages: the strip, the menu
 * or a caller posts a request with a tab index, and fecharIndice serves it later from the event
 * loop. Tab positions are the shared state, so the order in which tabs are closed matters, and
 * index 0 is kept out of closing and dragging.
 */
#include "app/tdi.h"

#include "platform/ui/edicao_pendente.h"
#include "platform/ui/paginas_rolaveis.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyleOption>
#include <QStylePainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The close request of one tab; it carries the tab index.
const QEvent::Type kFecharAba = QEvent::Type(QEvent::User + 1);

// The index is a position, not a tab identity: it is read again at delivery, so whoever posts
// several requests must order them so that serving one does not shift the tabs of the others.
class FecharAbaEvent : public QEvent {
public:
    explicit FecharAbaEvent(int index) : QEvent(kFecharAba), Index(index) {}
    int Index;
};

// The page control with the host's own tab strip.
class TPageControl : public QTabWidget {
public:
    // QTabWidget keeps setTabBar protected; the declaration below opens it to TTDI, which has to
    // replace the strip before the first tab is added.
    explicit TPageControl(QWidget* parent) : QTabWidget(parent) {}
    using QTabWidget::setTabBar;
};

// Dynamic property names. The class key is set on the screen itself, the name and the image on the
// scroll area around it, so a lookup must ask the right one of the two.
const char* const kClasse = "tdiClasse";
const char* const kNome = "tdiNome";
const char* const kImagem = "tdiImagem";

} // namespace

// --- close buttons and dragging ------------------------------------------------------------------------

TManagerPageControlCloseButton::TManagerPageControlCloseButton(QWidget* parent) : QTabBar(parent) {
    setMouseTracking(true);
    setDrawBase(false);
}

QRect TManagerPageControlCloseButton::closeRect(int index) const {
    // The empty rectangle contains no point, so a press on the home tab can never arm a close
    // button.
    if (index <= 0 || index >= count())
        return {};
    const QRect r = tabRect(index);
    // The button is 19 pixels wide and 18 high, and sits one pixel lower on the active tab. An
    // inactive tab with top 0 and right edge 199 gets x 179 to 197 and y 3 to 20.
    const int top = r.top() + (index == currentIndex() ? 4 : 3);
    return QRect(QPoint(r.right() - 20, top), QPoint(r.right() - 2, top + 17));
}

QRect TManagerPageControlCloseButton::CloseButtonRect(int index) const {
    return closeRect(index);
}

void TManagerPageControlCloseButton::CreateCloseButtonInNewTab() {
    // No button object exists: the rectangles are worked out from the tabs when needed. A new tab
    // only has to drop a press in progress and repaint the strip.
    m_pressed = -1;
    m_over = false;
    update();
}

QSize TManagerPageControlCloseButton::tabSizeHint(int index) const {
    QSize s = QTabBar::tabSizeHint(index);
    // Room for the close button. paintEvent takes the same 22 pixels off the text, so the two
    // numbers must change together.
    if (index > 0)
        s.rwidth() += 22;
    return s;
}

// Paints the whole strip without calling QTabBar, so whatever a tab should show has to be drawn
// here.
void TManagerPageControlCloseButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    const int ativa = currentIndex();
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        const bool active = i == ativa;
        QColor fundo;
        if (active && ativa == 0)
            fundo = palette().color(QPalette::Highlight);
        else if (active)
            fundo = palette().color(QPalette::Shadow);
        else
            fundo = QColor(0xA0, 0xA0, 0xA4);
        p.fillRect(r, fundo);
        p.setPen(active ? QColor(Qt::white) : palette().color(QPalette::Window));
        const int esquerda = i == 0 ? 6 : (active ? 4 : 1);
        // An active tab with left edge 100 and width 120 gets its text from x 104, 120 - 4 - 22 =
        // 94 pixels wide, ending at 197; its close button starts at 199.
        const QRect texto(r.left() + esquerda, r.top() + 2, r.width() - esquerda - (i > 0 ? 22 : 0),
                          r.height() - 2);
        const QIcon icone = tabIcon(i);
        QRect areaTexto = texto;
        if (!icone.isNull()) {
            const QSize is = iconSize();
            icone.paint(&p, QRect(texto.left(), r.center().y() - is.height() / 2, is.width(), is.height()));
            // setLeft keeps the right edge, so the icon narrows the text instead of pushing it
            // under the close button.
            areaTexto.setLeft(texto.left() + is.width() + 4);
        }
        p.drawText(areaTexto, Qt::AlignVCenter | Qt::AlignLeft, tabText(i));
        if (i > 0) {
            QStyleOption opt;
            opt.initFrom(this);
            opt.rect = closeRect(i);
            opt.state |= QStyle::State_Enabled | QStyle::State_AutoRaise;
            // The button looks pressed only while the pointer is over it, which shows the operator
            // that releasing elsewhere cancels the close.
            if (m_pressed == i && m_over)
                opt.state |= QStyle::State_Sunken;
            else
                opt.state |= QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &opt, &p, this);
        }
    }
}

void TManagerPageControlCloseButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        for (int i = 1; i < count(); ++i) {
            if (closeRect(i).contains(e->position().toPoint())) {
                // The press stops here and does not reach QTabBar, so closing a background tab
                // does not activate it first.
                m_pressed = i;
                m_over = true;
                update();
                e->accept();
                return;
            }
        }
        // tabAt gives -1 when the press hits no tab, and mouseMoveEvent then starts no drag.
        m_dragFrom = tabAt(e->position().toPoint());
        m_dragStart = e->position().toPoint();
        m_dragging = false;
    }
    QTabBar::mousePressEvent(e);
}

void TManagerPageControlCloseButton::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // A press that began on a close button owns the mouse until release: it never turns into a
    // drag, and the strip is repainted only when the pointer enters or leaves the button.
    if ((e->buttons() & Qt::LeftButton) && m_pressed >= 0) {
        const bool over = closeRect(m_pressed).contains(pos);
        if (over != m_over) {
            m_over = over;
            update();
        }
        return;
    }
    // Small movements of a click stay below the system's drag distance. Passing it only sets the
    // flag; the tab moves once, on release.
    if ((e->buttons() & Qt::LeftButton) && m_dragFrom >= 0 &&
        (pos - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
    QTabBar::mouseMoveEvent(e);
}

void TManagerPageControlCloseButton::leaveEvent(QEvent* e) {
    // m_pressed is kept, so moving back over the button with the mouse still held arms it again.
    m_over = false;
    update();
    QTabBar::leaveEvent(e);
}

void TManagerPageControlCloseButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton && m_pressed >= 0) {
        // The index is copied and the press state cleared before the callback, so the strip is
        // already at rest when outside code runs.
        const int pressionada = m_pressed;
        const bool dentro = closeRect(pressionada).contains(pos);
        m_pressed = -1;
        m_over = false;
        update();
        // The pressed tab is the one to close, whichever tab is active.
        if (dentro && OnCloseButton)
            OnCloseButton(pressionada);
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton && m_dragging) {
        const int ativa = currentIndex();
        // Outside the tabs tabAt gives -1, which the test below rejects. Dragging tab 3 onto tab 1
        // calls moveTab(3, 1), and QTabWidget moves the page along with it.
        const int destino = tabAt(pos);
        // The home tab never moves, and nothing moves in front of it.
        if (ativa > 0 && destino >= 1 && destino != ativa)
            moveTab(ativa, destino);
    }
    m_dragFrom = -1;
    m_dragging = false;
    QTabBar::mouseReleaseEvent(e);
}

// --- tab host -----------------------------------------------------------------------------------------

TTDI::TTDI(QWidget* AOwner, const TFormClass& aFormPadrao) : QWidget(AOwner), m_formPadrao(aFormPadrao) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* paginas = new TPageControl(this);
    m_pageControl = paginas;
    m_tabBar = new TManagerPageControlCloseButton(m_pageControl);
    paginas->setTabBar(m_tabBar);
    m_pageControl->setDocumentMode(true);
    // Many tabs scroll in the strip instead of widening the window.
    m_pageControl->setUsesScrollButtons(true);
    QFont fonte(QStringLiteral("Inter"), 12);
    fonte.setBold(true);
    m_pageControl->setFont(fonte);
    m_pageControl->setStyleSheet(QStringLiteral("QTabWidget::pane { background: white; border: 0; }"));
    layout->addWidget(m_pageControl);

    m_tabBar->OnCloseButton = [this](int index) { FecharAba(index); };
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // Entering a tab runs its screen's activate handler, when it has one.
        QWidget* tela = Formulario(index);
        // indexOfMethod sees only methods known to Qt's meta-object system under this exact
        // signature. A tab whose screen is still being made has no screen to find, so nothing is
        // called for it.
        if (tela && tela->metaObject()->indexOfMethod("FormActivate()") >= 0)
            QMetaObject::invokeMethod(tela, "FormActivate");
    });
    m_tabBar->CreateCloseButtonInNewTab();

    // Comes last because opening a screen already uses the page control, the strip and the
    // connections made above.
    if (!m_formPadrao.IsEmpty())
        MostrarFormulario(m_formPadrao, false);
}

TTDI::~TTDI() {
    // Close requests still queued are not served any more; the tabs go with the page control.
    m_destruindo = true;
}

QString TTDI::NomePorCaption(const QString& caption) {
    if (caption == QStringLiteral("Relatórios Vendas / Saídas"))
        return QStringLiteral("relatvenda");
    if (caption == QStringLiteral("Relatórios Compras / Entradas"))
        return QStringLiteral("relatcompra");
    if (caption == QStringLiteral("Relatório Serviços"))
        return QStringLiteral("relatserv");
    // Other captions only lose their spaces: "Pedido Compras" becomes "PedidoCompras".
    QString nome = caption;
    nome.remove(u' ');
    return nome;
}

int TTDI::ImagemPorCaption(const QString& caption) {
    static const QHash<QString, int> imagens = {
        {QStringLiteral("Clientes"), 8},         {QStringLiteral("Fornecedores"), 8},
        {QStringLiteral("Colaboradores"), 8},    {QStringLiteral("Produtos"), 3},
        {QStringLiteral("Financeiro"), 9},       {QStringLiteral("Mesas"), 90},
        {QStringLiteral("Entradas"), 10},        {QStringLiteral("Saídas"), 11},
        {QStringLiteral("Serviços"), 12},        {QStringLiteral("Pedido Compras"), 13},
        {QStringLiteral("Orçamentos"), 14},      {QStringLiteral("Ordem Produção"), 15},
        {QStringLiteral("Expedição"), 16},       {QStringLiteral("Pagamentos"), 6},
        {QStringLiteral("Recebimentos"), 5},     {QStringLiteral("Contas"), 17},
        {QStringLiteral("Caixa"), 18},           {QStringLiteral("Balanço"), 19},
        {QStringLiteral("Fluxo Caixa PRC"), 20}, {QStringLiteral("Backup"), 2},
        {QStringLiteral("Agenda"), 1},
    };
    // The caption must match exactly, accents and case included; any other gets image 0, while
    // ImagemAba answers -1 for a tab that does not exist.
    return imagens.value(caption, 0);
}

QWidget* TTDI::Formulario(int Pagina) const {
    auto* aba = qobject_cast<QScrollArea*>(m_pageControl->widget(Pagina));
    QWidget* w = aba ? aba->widget() : nullptr;
    // Null for an index out of range and for a tab whose screen is not in place yet; callers must
    // test it.
    return w && w->property(kClasse).isValid() ? w : nullptr;
}

QString TTDI::NomeAba(int index) const {
    QWidget* aba = m_pageControl->widget(index);
    return aba ? aba->property(kNome).toString() : QString();
}

int TTDI::ImagemAba(int index) const {
    QWidget* aba = m_pageControl->widget(index);
    return aba ? aba->property(kImagem).toInt() : -1;
}

QWidget* TTDI::FormularioNome(const QString& Pagina) const {
    // The tab is found by its name; it answers only while the active tab carries that caption or name.
    int aba = -1;
    // Compares names, not captions: the tab captioned "Pedido Compras" is found as
    // "PedidoCompras". With equal names the first tab wins.
    for (int i = 0; i < m_pageControl->count() && aba < 0; ++i)
        if (NomeAba(i) == Pagina)
            aba = i;
    const int ativa = m_pageControl->currentIndex();
    if (aba < 0 || ativa < 0)
        return nullptr;
    if (m_pageControl->tabText(ativa) != Pagina && NomeAba(ativa) != Pagina)
        return nullptr;
    return Formulario(aba);
}

// Prefers another tab of the class to the active one, so repeated calls step to the right. With
// the class at tabs 1, 3 and 4, active tab 0 gives 1, active 3 gives 4, and active 4 gives 4
// again, as the search does not wrap. -1 means no tab has the class.
int TTDI::indiceDaClasse(const QString& nome) const {
    auto daClasse = [&](int i) {
        QWidget* w = Formulario(i);
        return w && w->property(kClasse).toString() == nome;
    };
    const int ativa = m_pageControl->currentIndex();
    const bool ativaDaClasse = ativa >= 0 && daClasse(ativa);
    for (int i = ativaDaClasse ? ativa : 0; i < m_pageControl->count(); ++i)
        if (i != ativa && daClasse(i))
            return i;
    return ativaDaClasse ? ativa : -1;
}

QWidget* TTDI::MostrarFormulario(const TFormClass& Classe, bool Multi) {
    if (Classe.IsEmpty())
        return nullptr;
    if (!Multi) {
        const int existente = indiceDaClasse(Classe.Nome);
        if (existente >= 0) {
            m_pageControl->setCurrentIndex(existente);
            return Formulario(existente);
        }
    }

    // A screen larger than the tab area scrolls inside it, so the window never grows past the display.
    auto* aba = new QScrollArea;
    aba->setWidgetResizable(true);
    aba->setFrameShape(QFrame::NoFrame);
    const int indice = m_pageControl->addTab(aba, QStringLiteral("Carregando..."));
    m_pageControl->setCurrentIndex(indice);
    // abaRemovida hides the page control when its last tab goes, so opening a tab has to bring it
    // back.
    m_pageControl->show();
    m_tabBar->CreateCloseButtonInNewTab();

    // An error while the screen is made leaves the "Carregando..." tab in place and reaches the caller.
    QWidget* tela = Classe.Criar(aba);
    // A screen built as a top-level window would otherwise float outside its tab.
    tela->setWindowFlags(Qt::Widget);
    tela->setProperty(kClasse, Classe.Nome);
    // Its pages scroll inside their page controls, so its command rows stay in view.
    talvex::ui::RolarPaginas(tela);
    aba->setWidget(tela);

    const QString caption = tela->windowTitle();
    // The index is looked up again, because making the screen runs outside code that may have
    // changed the tabs.
    const int i = m_pageControl->indexOf(aba);
    m_pageControl->setTabText(i, caption);
    aba->setProperty(kNome, NomePorCaption(caption));
    aba->setProperty(kImagem, ImagemPorCaption(caption));
    tela->show();
    return tela;
}

void TTDI::Fechar(bool Todas) {
    const int ativa = m_pageControl->currentIndex();
    if (ativa < 0)
        return;
    if (!Todas) {
        FecharAba(ativa);
        return;
    }
    // Posted from last to first: with tabs 1 to 3 the requests are 3, 2, 1, and removing 3 leaves
    // 2 and 1 where they were. A screen that refuses to close does not disturb the others.
    for (int i = m_pageControl->count() - 1; i >= 1; --i)
        FecharAba(i);
}

void TTDI::FecharAba(int index) {
    // Nothing is ever requested for the home tab.
    if (index <= 0)
        return;
    // The event must come from new: Qt's queue takes ownership and deletes it after delivery.
    QCoreApplication::postEvent(this, new FecharAbaEvent(index));
}

void TTDI::customEvent(QEvent* e) {
    if (e->type() == kFecharAba && !m_destruindo) {
        fecharIndice(static_cast<FecharAbaEvent*>(e)->Index);
        return;
    }
    QWidget::customEvent(e);
}

void TTDI::fecharIndice(int index) {
    QWidget* tela = Formulario(index);
    if (!tela)
        return;
    // Unsaved work is saved or dropped first, as the operator answers; then the screen's own close path runs
    // and may still refuse.
    if (!talvex::ui::ConfirmarFechamento(tela) || !tela->close())
        return;
    // The scroll area forgets a deleted screen, so Formulario gives null for the emptied tab. A
    // screen still found at this index belongs to another tab, which must stay.
    delete tela;
    if (Formulario(index))
        return;
    QWidget* aba = m_pageControl->widget(index);
    // removeTab does not delete the page, hence the pointer taken beforehand and the delete after
    // it.
    m_pageControl->removeTab(index);
    delete aba;
    // The left neighbour becomes active, whichever tab was active before: closing tab 3 shows tab
    // 2. FecharAba lets no index below 1 through, so this is never negative.
    if (index - 1 < m_pageControl->count())
        m_pageControl->setCurrentIndex(index - 1);
    abaRemovida();
}

void TTDI::abaRemovida() {
    const int restantes = m_pageControl->count();
    if (restantes == 0)
        m_pageControl->hide();
    // With the home tab alone left this merely activates it; with no tab left it makes the default
    // screen anew and shows the page control again.
    if (!m_formPadrao.IsEmpty() && restantes <= 1)
        MostrarFormulario(m_formPadrao, false);
}

// Only asks and closes nothing. It goes from the last tab to the first, home included, and stops
// at the first refusal, so the tabs before that one have not been asked.
bool TTDI::ConfirmarEncerramento() {
    for (int i = m_pageControl->count() - 1; i >= 0; --i)
        if (!talvex::ui::ConfirmarFechamento(Formulario(i))) {
            m_pageControl->setCurrentIndex(i);
            return false;
        }
    return true;
}

void TTDI::SetMostrarMenuPopup(bool value) {
    m_menuPopup = value;
    if (value) {
        // The menu is made once and reused, so switching the option off and on does not connect
        // its actions twice.
        if (!m_pop) {
            m_pop = new QMenu(this);
            m_pop->setObjectName(QStringLiteral("pop"));
            QAction* fechar = m_pop->addAction(QStringLiteral("Fechar janela"));
            fechar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
            fechar->setShortcutContext(Qt::WindowShortcut);
            connect(fechar, &QAction::triggered, this, [this] { Fechar(false); });
            QAction* todas = m_pop->addAction(QStringLiteral("Fechar todas as janelas"));
            connect(todas, &QAction::triggered, this, [this] { Fechar(true); });
            // This connection can stay while the option is off, since Qt emits the signal only
            // under the CustomContextMenu policy set below.
            connect(m_pageControl, &QWidget::customContextMenuRequested, this,
                    [this](const QPoint& pos) { m_pop->exec(m_pageControl->mapToGlobal(pos)); });
        }
        // The actions also belong to the page control, so Ctrl+F4 works without opening the menu;
        // removing them below takes the shortcut away. Adding an action already there does not
        // duplicate it.
        m_pageControl->addActions(m_pop->actions());
        m_pageControl->setContextMenuPolicy(Qt::CustomContextMenu);
    } else {
        if (m_pop)
            for (QAction* a : m_pop->actions())
                m_pageControl->removeAction(a);
        m_pageControl->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
}
