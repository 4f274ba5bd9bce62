#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace talvex::ui {

// The Portuguese message a screen shows for an error of the database or of its datasets: the server's code
// and the column it names become what to do, with the label the screen shows for that column (its bound
// editors); the server's own text goes only to the program's log. Other errors keep their message.
QString MensagemDoErro(const std::exception& erro, QWidget* tela);

} // namespace talvex::ui
