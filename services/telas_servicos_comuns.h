#pragma once

// Small widget helpers the service-order screens share.

#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/cons_prestserv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace talvex::services::tela {

// A read-only grid over a data source, with its columns.
inline TDBGrid* grade(QWidget* pai, TDataSource* fonte, const char* nome,
                      const QList<TDBGridColumn>& colunas) {
    auto* g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    g->Model()->SetColumns(colunas);
    return g;
}

// A filter box: a date with its mask, or a text typed in upper case.
inline QLineEdit* caixaServicos(QWidget* pai, const char* nome, bool data) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (data) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    } else {
        talvex::ui::tela::emMaiusculas(e);
    }
    return e;
}

// A three-state filter box: ticked, unticked, or no condition while partly checked.
inline TriploConsServ triplo(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked:
        return TriploConsServ::Marcado;
    case Qt::Unchecked:
        return TriploConsServ::Desmarcado;
    case Qt::PartiallyChecked:
        break;
    }
    return TriploConsServ::Qualquer;
}

// Long queries show the wait cursor while they run.
struct Espera {
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
};

} // namespace talvex::services::tela
