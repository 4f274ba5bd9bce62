#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace talvex::reports {

// A masked date box of the report screens ("dd/mm/aaaa"), empty at start.
QLineEdit* NovaCaixaData(QWidget* dono, const QString& nome);

// Runs a report button's work: the queries under the wait cursor (a long period takes a while), and a
// report that cannot be made shows its message instead of leaving the screen.
void ExecutarRelatorio(QWidget* dono, const std::function<void()>& trabalho);

} // namespace talvex::reports
