/*
 * Puts the pages of a screen's tab widgets inside scroll areas, so that content taller or wider
 * than the page can be reached. RolarPaginas visits the outermost tab widgets and hands each page
 * to rolarPagina. That either scrolls just the part above the trailing command rows or moves the
 * whole layout into a new content widget. The page keeps its own layout object in both cases, and
 * the scroll area becomes an item of it.
 */
#include "platform/ui/paginas_rolaveis.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVector>

namespace talvex::ui {

namespace {

// Moves every item of one layout into a new one of the same kind, with its places and stretches; null for a
// kind of layout this does not know (the page is then left unscrolled).
QLayout* moverItens(QLayout* antigo) {
    if (auto* grade = qobject_cast<QGridLayout*>(antigo)) {
        auto* nova = new QGridLayout;
        nova->setHorizontalSpacing(grade->horizontalSpacing());
        nova->setVerticalSpacing(grade->verticalSpacing());
        for (int r = 0; r < grade->rowCount(); ++r) {
            nova->setRowStretch(r, grade->rowStretch(r));
            nova->setRowMinimumHeight(r, grade->rowMinimumHeight(r));
        }
        for (int c = 0; c < grade->columnCount(); ++c) {
            nova->setColumnStretch(c, grade->columnStretch(c));
            nova->setColumnMinimumWidth(c, grade->columnMinimumWidth(c));
        }
        struct Lugar {
            int r, c, rs, cs;
        };
        // Positions are noted before anything is taken out, because an item's place cannot be
        // asked for once it has left the grid.
        QVector<Lugar> lugares;
        for (int i = 0; i < grade->count(); ++i) {
            Lugar l{};
            grade->getItemPosition(i, &l.r, &l.c, &l.rs, &l.cs);
            lugares.append(l);
        }
        // Going from the last item down keeps the lower indexes valid, so each item still matches
        // its entry in lugares.
        for (int i = grade->count() - 1; i >= 0; --i) {
            const Lugar l = lugares[i];
            QLayoutItem* item = grade->takeAt(i);
            if (QLayout* sub = item->layout()) {
                // addLayout accepts only a layout without a parent, so the tie to the old one is
                // cut first.
                sub->setParent(nullptr);
                nova->addLayout(sub, l.r, l.c, l.rs, l.cs, item->alignment());
            } else {
                nova->addItem(item, l.r, l.c, l.rs, l.cs, item->alignment());
            }
        }
        return nova;
    }
    if (auto* form = qobject_cast<QFormLayout*>(antigo)) {
        auto* nova = new QFormLayout;
        nova->setHorizontalSpacing(form->horizontalSpacing());
        nova->setVerticalSpacing(form->verticalSpacing());
        nova->setFieldGrowthPolicy(form->fieldGrowthPolicy());
        nova->setRowWrapPolicy(form->rowWrapPolicy());
        nova->setLabelAlignment(form->labelAlignment());
        nova->setFormAlignment(form->formAlignment());
        struct Lugar {
            int linha;
            QFormLayout::ItemRole papel;
        };
        QVector<Lugar> lugares;
        for (int i = 0; i < form->count(); ++i) {
            Lugar l{};
            form->getItemPosition(i, &l.linha, &l.papel);
            lugares.append(l);
        }
        // Taking from the end while prepending keeps the original order: items 0, 1, 2 are taken
        // as 2, 1, 0 and stored as 0, 1, 2.
        QVector<QPair<Lugar, QLayoutItem*>> itens;
        for (int i = form->count() - 1; i >= 0; --i)
            itens.prepend({lugares[i], form->takeAt(i)});
        for (const auto& [l, item] : itens) {
            if (QLayout* sub = item->layout()) {
                sub->setParent(nullptr);
                nova->setLayout(l.linha, l.papel, sub);
            } else {
                nova->setItem(l.linha, l.papel, item);
            }
        }
        return nova;
    }
    if (auto* caixa = qobject_cast<QBoxLayout*>(antigo)) {
        auto* nova = new QBoxLayout(caixa->direction());
        nova->setSpacing(caixa->spacing());
        QVector<QPair<int, QLayoutItem*>> itens;
        for (int i = caixa->count() - 1; i >= 0; --i) {
            // The stretch belongs to the box, not to the item, so it must be read before takeAt
            // removes the entry.
            const int fator = caixa->stretch(i);
            itens.prepend({fator, caixa->takeAt(i)});
        }
        for (const auto& [fator, item] : itens) {
            if (QLayout* sub = item->layout()) {
                sub->setParent(nullptr);
                nova->addLayout(sub, fator);
            } else {
                nova->addItem(item);
                // addItem has no stretch argument, so the factor is set on the entry just
                // appended.
                nova->setStretch(nova->count() - 1, fator);
            }
        }
        return nova;
    }
    return nullptr;
}

// The scrolled holder of a page's content.
QScrollArea* areaDaPagina(QWidget* pagina, QWidget* conteudo) {
    auto* area = new QScrollArea(pagina);
    area->setObjectName(pagina->objectName() + QStringLiteral("_rolagem"));
    // The content grows with the area and scroll bars appear only when the area is smaller than
    // the content's minimum size. The content must have its layout before it is set here, as both
    // callers ensure.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(conteudo);
    return area;
}

// A row of commands: buttons (a navigator's too) and spacing, nothing to type in.
bool soComandos(QWidget* w) {
    if (qobject_cast<QAbstractButton*>(w))
        return true;
    // A plain label holds no button and so is not a command row; a single input control beside the
    // buttons also rules a widget out.
    if (w->findChildren<QAbstractButton*>().isEmpty())
        return false;
    return w->findChildren<QLineEdit*>().isEmpty() && w->findChildren<QComboBox*>().isEmpty() &&
           w->findChildren<QAbstractSpinBox*>().isEmpty() && w->findChildren<QTextEdit*>().isEmpty() &&
           w->findChildren<QPlainTextEdit*>().isEmpty() && w->findChildren<QAbstractItemView*>().isEmpty() &&
           w->findChildren<QTabWidget*>().isEmpty();
}

// Goes down through nested layouts: every item other than spacing must be a command, and there
// must be at least one. A bare spacer or an empty layout therefore gives false, so a stretch at
// the foot of a page ends the search for trailing commands.
bool linhaDeComandos(QLayoutItem* item) {
    if (QWidget* w = item->widget())
        return soComandos(w);
    QLayout* l = item->layout();
    if (!l)
        return false;
    bool algum = false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* dentro = l->itemAt(i);
        if (dentro->spacerItem())
            continue;
        if (!linhaDeComandos(dentro))
            return false;
        algum = true;
    }
    return algum;
}

// A column page whose last rows are its commands: only what lies above them scrolls, so that the commands
// stay in view however long the page (commands on top are in view while the page is at its start).
bool rolarEntreComandos(QWidget* pagina, QBoxLayout* caixa) {
    if (caixa->direction() != QBoxLayout::TopToBottom)
        return false;
    const int inicio = 0;
    int fim = caixa->count();
    // For a form, a grid and a button row, fim goes from 3 to 2: items 0 and 1 will scroll and the
    // row stays put.
    while (fim > inicio && linhaDeComandos(caixa->itemAt(fim - 1)))
        --fim;
    // Nothing but commands, or none at the end: returns before anything has been moved, so
    // rolarPagina can still handle the untouched page as a whole.
    if (inicio == fim || fim == caixa->count())
        return false;
    auto* conteudo = new QWidget;
    conteudo->setObjectName(pagina->objectName() + QStringLiteral("_conteudo"));
    auto* nova = new QVBoxLayout;
    nova->setContentsMargins(0, 0, 0, 0);
    nova->setSpacing(caixa->spacing());
    for (int i = inicio; i < fim; ++i) {
        // The index stays the same because each takeAt shifts the next item into its place; the
        // stretch is read first for the same reason as in moverItens.
        const int fator = caixa->stretch(inicio);
        QLayoutItem* item = caixa->takeAt(inicio);
        if (QLayout* sub = item->layout()) {
            sub->setParent(nullptr);
            nova->addLayout(sub, fator);
        } else {
            nova->addItem(item);
            nova->setStretch(nova->count() - 1, fator);
        }
    }
    // Setting the layout last moves the widgets into the holder (adding their items does not).
    conteudo->setLayout(nova);
    // The stretch of 1 gives the scrolled part the spare height, leaving the command rows below
    // it.
    caixa->insertWidget(inicio, areaDaPagina(pagina, conteudo), 1);
    return true;
}

void rolarPagina(QWidget* pagina) {
    QLayout* antigo = pagina->layout();
    if (!antigo || antigo->count() == 0)
        return;
    // A page whose sole item is already a scroll area is left alone, so one wrapped whole is not
    // wrapped again.
    if (antigo->count() == 1 && qobject_cast<QScrollArea*>(antigo->itemAt(0)->widget()))
        return;
    // These are the kinds moverItens can rebuild. Its result is used below without a null test, so
    // the two lists must stay in step.
    if (!qobject_cast<QGridLayout*>(antigo) && !qobject_cast<QFormLayout*>(antigo) &&
        !qobject_cast<QBoxLayout*>(antigo))
        return;
    if (auto* caixa = qobject_cast<QBoxLayout*>(antigo); caixa && rolarEntreComandos(pagina, caixa))
        return;
    const QMargins margens = antigo->contentsMargins();
    auto* conteudo = new QWidget;
    conteudo->setObjectName(pagina->objectName() + QStringLiteral("_conteudo"));
    // Empties the old layout but leaves it installed on the page, ready to take the scroll area.
    QLayout* novo = moverItens(antigo);
    novo->setContentsMargins(margens);
    novo->setSizeConstraint(antigo->sizeConstraint());
    conteudo->setLayout(novo);

    // The margins were copied to the content above, so they scroll with it and the scroll bar sits
    // at the page's edge instead of inside a border.
    antigo->setContentsMargins(0, 0, 0, 0);
    antigo->addWidget(areaDaPagina(pagina, conteudo));
    if (auto* caixa = qobject_cast<QBoxLayout*>(antigo))
        caixa->setStretch(0, 1);
}

// Stops at the screen itself, so a screen that is a tab widget does not count as an outer one.
bool dentroDeOutra(QWidget* w, QWidget* tela) {
    for (QWidget* p = w->parentWidget(); p && p != tela; p = p->parentWidget())
        if (qobject_cast<QTabWidget*>(p))
            return true;
    return false;
}

} // namespace

void RolarPaginas(QWidget* tela) {
    if (!tela)
        return;
    for (QTabWidget* abas : tela->findChildren<QTabWidget*>()) {
        // The page around an inner tab widget already scrolls it; wrapping its pages too would put
        // one scroll area inside another.
        if (dentroDeOutra(abas, tela))
            continue;
        for (int i = 0; i < abas->count(); ++i)
            rolarPagina(abas->widget(i));
    }
}

} // namespace talvex::ui
