/*
 * Ready-made behaviour for search grids and edit boxes: fetching on demand, row colours, upper
 * case typing, Enter as a choice, code boxes and error messages. The wiring functions attach
 * lambdas or event filters with a widget as context or parent, so the wiring ends with that
 * widget. Callbacks are copied into it, but the demand list is held by address and must live as
 * long as the grid.
 */
#include "registers/grade_escolha.h"
#include "platform/ui/icones.h"

#include "data/controller_utils.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/lista_por_demanda.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace talvex::registers {

namespace {

// Enter in a grid runs the grid's choice.
class TeclaEnter : public QObject {
public:
    TeclaEnter(QObject* pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                m_acao();
                // Consumes the key. Passed on, it could reach the dialog and press its default
                // button.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_acao;
};

// Entering the box clears it.
class LimparAoEntrar : public QObject {
public:
    using QObject::QObject;
    // Fires for every way of gaining focus, including setFocus from code.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            if (auto* l = qobject_cast<QLineEdit*>(o))
                l->clear();
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void LigarIrParaCodigo(QLineEdit* caixa, std::function<bool()> editando,
                       std::function<bool(const QString&)> ir, const QString& naoEncontrado) {
    caixa->installEventFilter(new LimparAoEntrar(caixa));
    QObject::connect(caixa, &QLineEdit::editingFinished, caixa, [=] {
        const QString texto = caixa->text().trimmed();
        // Text that RemoveChar would alter is not a plain code and is ignored, as is leaving the
        // box empty.
        if (editando() || texto.isEmpty() || TControllerUtils().RemoveChar(texto) != texto)
            return;
        try {
            if (!ir(texto))
                ShowMessage(naoEncontrado);
        } catch (const std::exception& e) {
            MostrarErro(e);
        }
        // Reached after success, message or error alike. If focus had moved away, its return
        // triggers the clearing filter, leaving the box ready for the next code.
        caixa->setFocus();
    });
}

bool FocarCampo(QWidget* raiz, const QString& campo) {
    for (TDBEdit* e : raiz->findChildren<TDBEdit*>())
        if (e->Binding().DataField() == campo) {
            e->setFocus();
            return true;
        }
    return false;
}

void LigarDemanda(TDBGrid* grade, ListaPorDemanda& lista, std::function<void(const std::exception&)> erro) {
    ListaPorDemanda* l = &lista;
    // Errors stop here because an exception must not travel out through Qt's signal delivery.
    const auto mais = [l, erro] {
        try {
            l->CarregarMais();
        } catch (const std::exception& e) {
            if (erro)
                erro(e);
        }
    };
    // Rows count from 0: with 50 records loaded, row 49 asks for more and row 48 does not.
    QObject::connect(grade->Model(), &TDataSetModel::CurrentRowChanged, grade, [l, mais](int row) {
        if (row >= 0 && l->Query().Active() && row + 1 >= l->Query().RecordCount())
            mais();
    });
    // Covers scrolling by wheel or bar, which leaves the current row alone.
    QObject::connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, grade, [grade, mais](int valor) {
        if (valor >= grade->verticalScrollBar()->maximum())
            mais();
    });
}

void PintarLinhasPares(TDBGrid* grade, std::function<void(int linha, QColor& texto)> texto) {
    // Row 1 is the second line on screen, hence the remainder of 1 for even rows. Assigning the
    // handler replaces an earlier one on this model.
    grade->Model()->OnRowColors = [grade, texto](int row, QColor& fundo, QColor& cor) {
        if (row % 2 == 1 && row != grade->Model()->CurrentRow())
            fundo = kCorLinhaPar;
        if (texto)
            texto(row, cor);
    };
}

void Maiusculas(QLineEdit* e) {
    // The textEdited signal comes only from the user's editing, so the setText below does not call
    // this slot again. It does move the cursor to the end, so the position is put back.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

void AoEscolherLinha(TDBGrid* grade, std::function<void()> acao) {
    grade->installEventFilter(new TeclaEnter(grade, acao));
    QObject::connect(grade, &QAbstractItemView::doubleClicked, grade, [acao](const QModelIndex&) { acao(); });
}

QWidget* NavegadorLista(QWidget* dono, const std::function<void(Navegacao)>& mover, const QString& nome) {
    auto* barra = new QWidget(dono);
    barra->setObjectName(nome);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    using talvex::ui::Icone;
    const std::tuple<Icone, const char*, Navegacao> botoes[] = {
        {Icone::Primeiro, "Primeiro", Navegacao::Primeiro},
        {Icone::Anterior, "Anterior", Navegacao::Anterior},
        {Icone::Proximo, "Próximo", Navegacao::Proximo},
        {Icone::Ultimo, "Último", Navegacao::Ultimo}};
    for (const auto& [icone, dica, n] : botoes) {
        auto* b = new QToolButton(barra);
        talvex::ui::PorIcone(b, icone);
        b->setToolTip(QString::fromUtf8(dica));
        // A structured binding cannot be captured by a lambda in C++17, so it is copied to a plain
        // variable.
        const Navegacao passo = n;
        QObject::connect(b, &QToolButton::clicked, barra, [mover, passo] { mover(passo); });
        h->addWidget(b);
    }
    return barra;
}

QPushButton* BotaoAcao(QBoxLayout* linha, const QString& texto, const QString& nome) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    linha->addWidget(b);
    return b;
}

Ampulheta::Ampulheta() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
// Override cursors stack in Qt, so each restore undoes one set; leaving the scope by an exception
// also restores.
Ampulheta::~Ampulheta() {
    QApplication::restoreOverrideCursor();
}

void MostrarErro(const std::exception& e, const QString& prefixo) {
    if (const auto* r = dynamic_cast<const ERUVeException*>(&e))
        ShowMessage(prefixo + r->Message());
    else
        ShowMessage(prefixo + QString::fromUtf8(e.what()));
}

} // namespace talvex::registers
