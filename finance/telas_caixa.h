#pragma once

#include "platform/base/currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QHBoxLayout;
class TDataSet;
class TDBGrid;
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

// The grid's columns: the listed fields under their captions.
void Colunas(TDBGrid* grade, const QList<std::pair<const char*, QString>>& colunas);
// Display formats of an opened dataset's fields that it has: money with two decimals, date-times to the minute.
void Formatos(TDataSet& dados, const QStringList& dinheiro, const QStringList& datas);

} // namespace talvex::finance::tela
