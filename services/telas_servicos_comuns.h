#pragma once

// Small widget helpers the service-order screens share.

#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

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

} // namespace talvex::services::tela
