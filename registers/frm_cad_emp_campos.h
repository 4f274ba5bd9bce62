#pragma once

#include <QString>

class QFormLayout;
class QLineEdit;
class QToolButton;
class QWidget;
class TDataSource;
class TDBEdit;

namespace talvex::registers {

// A bound editor with its label in a form.
TDBEdit* CampoEmpresa(QFormLayout* form, const QString& rotulo, TDataSource* fonte, const QString& campo,
                      const char* nome);
// First, prior, next and last over a data source.
QWidget* NavegadorEmpresa(TDataSource* fonte);
// A text field with a "..." button beside it (named nomeBotao), as one row.
QWidget* CampoComReticencias(QLineEdit* campo, const char* nomeBotao, QToolButton*& botao);

} // namespace talvex::registers
