#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QWidget;
class TDBQuery;
class TDataSet;
class TDBGrid;
class QToolButton;
class TDBConnection;

namespace talvex::finance::tela {

// The user of the work connection.
QString UsuarioLogado();
// The group of that user in "CADUSER" ("admin", "user"); empty without a row.
QString GrupoDoUsuario();
// The same for the user of the connection given.
QString GrupoDoUsuario(TDBConnection& conexao);
// Currency format with two decimals: "R$ 1.234,50".
QString Moeda(const Currency& valor);
// A navigator button: caption under its glyph, the caption as hint.
QToolButton* BotaoNavegador(QHBoxLayout* linha, const QString& texto, const QString& nome);
// A typed amount ("1.234,50", "12,5", "-3"); false when it is not one.
bool LerValor(const QString& texto, Currency& valor);

// The grid's columns: the listed fields under their captions.
void Colunas(TDBGrid* grade, const QList<std::pair<const char*, QString>>& colunas);
// Display formats of an opened dataset's fields that it has: money with two decimals, date-times to the
// minute.
void Formatos(TDataSet& dados, const QStringList& dinheiro, const QStringList& datas);

// The period of the instalment searches on one row of a grid from a column on: "Data inicial:" and "Data
// final:", each a date box with its calendar. Picking a day writes it into its box, focuses it and searches;
// leaving a box searches.
void CamposDePeriodo(QWidget* dono, QGridLayout* grade, int linha, int coluna, QLineEdit*& inicial,
                     QLineEdit*& final, QDateEdit*& calendario1, QDateEdit*& calendario2, const QDate& hoje,
                     const std::function<void()>& pesquisar);
// The instalment lists' colours: alternate rows shaded unless selected, paid rows ("NP" 1) green, open rows
// due on the day given or earlier red.
void CoresDeParcelas(TDBGrid* grade, TDBQuery& lista, const std::function<QDate()>& hoje);

} // namespace talvex::finance::tela
