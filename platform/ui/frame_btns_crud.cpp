/*
 * Builds a row of five record buttons and enables them from a stored dataset state. Setting the
 * state changes nothing on screen by itself: a one-second timer reads it and switches the buttons,
 * so they may lag behind a change by up to a second. Edit and insert enable save and cancel; every
 * other state enables add, edit and delete.
 */
#include "platform/ui/frame_btns_crud.h"
#include "platform/ui/icones.h"

#include "platform/db/datasource.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

TFrameBtnsCRUD::TFrameBtnsCRUD(QWidget* parent) : QFrame(parent), m_state(TDataSetState::dsInactive) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Takes the member pointer by reference, so creating the button also fills the public field
    // that the screen uses.
    auto botao = [&](QToolButton*& b, const char* nome, const QString& dica) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setAutoRaise(true);
        b->setMinimumSize(40, 40);
        // Light grey rounded shape with a dark blue border.
        b->setStyleSheet(QStringLiteral("QToolButton { background: #F3F3F3; border: 1px solid #1D488B; "
                                        "border-radius: 8px; }"));
        layout->addWidget(b);
    };
    botao(spbAdicionar, "spbAdicionar", QStringLiteral("Adicionar cadastro"));
    botao(spbSalvar, "spbSalvar", QStringLiteral("Salvar cadastro"));
    botao(spbCancelar, "spbCancelar", QStringLiteral("Cancelar cadastro"));
    botao(spbEditar, "spbEditar", QStringLiteral("Editar cadastro"));
    botao(spbExcluir, "spbExcluir", QStringLiteral("Excluir cadastro"));
    spbAdicionar->setText(QStringLiteral("+"));
    talvex::ui::PorIcone(spbSalvar, talvex::ui::Icone::Gravar);
    talvex::ui::PorIcone(spbCancelar, talvex::ui::Icone::Cancelar);
    talvex::ui::PorIcone(spbEditar, talvex::ui::Icone::Alterar);
    talvex::ui::PorIcone(spbExcluir, talvex::ui::Icone::Excluir);
    layout->addStretch();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrameBtnsCRUD::Timer1Timer);
    Timer1->start();
    // Without this first call all five buttons would stay enabled until the first tick, a second
    // later.
    Timer1Timer();
}

void TFrameBtnsCRUD::Timer1Timer() {
    const bool editando = m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert;
    spbSalvar->setEnabled(editando);
    spbCancelar->setEnabled(editando);
    spbAdicionar->setEnabled(!editando);
    spbEditar->setEnabled(!editando);
    spbExcluir->setEnabled(!editando);
}
