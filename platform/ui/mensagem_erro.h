#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace talvex::ui {

// The Portuguese message a screen shows for an error of the database or of its datasets: the server's code
// and the column it names become what to do, with the label the screen shows for that column (its bound
// editors); the server's own text goes only to the program's log. Other errors keep their message.
QString MensagemDoErro(const std::exception& erro, QWidget* tela);

// The same for a message already made into text (a screen that shows "Erro ao salvar: " + the error): the
// server's English wording, with its "[SQLSTATE …]" mark, and the dataset layer's refusals of a value become
// the Portuguese message naming the label; the screen's own words around them stay. Messages the program's
// database functions raise in Portuguese keep their text, without the server's severity and code.
QString TraduzirTextoDoErro(const QString& texto, QWidget* tela);

// Puts every message the dialog facade shows through TraduzirTextoDoErro, with the screen that holds the
// focus (else the active window) as the one whose labels are named. Done once; the bound editors do it.
void InstalarTraducaoDeErros();

} // namespace talvex::ui
