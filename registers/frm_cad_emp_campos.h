#pragma once

#include <QString>

class QFormLayout;
class QWidget;
class TDataSource;
class TDBEdit;

namespace talvex::registers {

// A bound editor with its label in a form.
TDBEdit* CampoEmpresa(QFormLayout* form, const QString& rotulo, TDataSource* fonte, const QString& campo,
                      const char* nome);
// First, prior, next and last over a data source.
QWidget* NavegadorEmpresa(TDataSource* fonte);

} // namespace talvex::registers
