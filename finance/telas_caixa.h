#pragma once

#include "platform/base/currency.h"

#include <QList>
#include <QString>
#include <utility>

class QHBoxLayout;
class TDataSet;
class QToolButton;

namespace talvex::finance::tela {

// The user of the work connection.
QString UsuarioLogado();
// The group of that user in "CADUSER" ("admin", "user"); empty without a row.
QString GrupoDoUsuario();
// Currency format with two decimals: "R$ 1.234,50".
QString Moeda(const Currency& valor);
// A navigator button: caption under its glyph, the caption as hint.
QToolButton* BotaoNavegador(QHBoxLayout* linha, const QString& texto, const QString& nome);
// A typed amount ("1.234,50", "12,5", "-3"); false when it is not one.
bool LerValor(const QString& texto, Currency& valor);

// Shows only the listed fields of a grid's dataset, under the given captions.
void MostrarColunas(TDataSet& dados, const QList<std::pair<const char*, QString>>& visiveis);

} // namespace talvex::finance::tela
