#pragma once

#include <QApplication>

namespace talvex::ui {

// The program's application object. Every event, click, key, timer and queued call is delivered through
// notify, so that is where an error nothing else caught ends: the transactions that event began are rolled
// back, the message is shown through the dialog facade and the program goes on with the next event. It
// also keeps the values of combo and date boxes to what the user chose (InstalarControlesEstaveis).
class TAplicacao : public QApplication {
public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// What the guard does with an error that escaped the handler of the event numbered `evento`
// (TDBConnection::MarkEvent): rolls back what that event began (and, at the outermost event, the failed
// transactions), logs, and shows the message (the screen of `receptor` names its labels).
void TratarErroNaoTratado(const std::exception* erro, QObject* receptor, quint64 evento, bool externo);

// Qt's own texts (the file dialogs, "já existe. Deseja substituí-lo?", the standard buttons) in Brazilian
// Portuguese, from the translations installed with Qt. False, with a line in the log, when they are not
// installed: the dialogs then speak English.
// Texts the translation lacks (the file dialog's "Pasta") are the program's own.
bool InstalarTraducoesDoQt(QCoreApplication& app);

// Qt's own widgets that show dates through the system's locale (the file dialog's dates) show them the
// Brazilian way whatever the desktop's language: sets the time category of the environment, so it must run
// before the application object is made. The other categories keep their values.
void DatasDoSistemaEmPortugues();

} // namespace talvex::ui
