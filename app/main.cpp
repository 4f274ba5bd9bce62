#include "app/login.h"
#include "app/principal.h"
#include "app/startup.h"
#include "data/tdm.h"
#include "platform/base/ini_file.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    const QString iniPath = Startup::IniPathForExecutable(QCoreApplication::applicationFilePath());
    {
        TIniFile ini(iniPath);
        Startup::ApplyVisualStyle(
            ini.ReadString(QStringLiteral("SECAO"), QStringLiteral("VCLSTYLE"), QStringLiteral("Windows")));
    }
    QApplication::setApplicationName(Startup::ApplicationTitle());
    QGuiApplication::setApplicationDisplayName(Startup::ApplicationTitle());

    Tdm dataModule(iniPath);
    const Startup::ServiceLogin servico = Startup::ReadServiceLogin(*dataModule.Ini);
    dataModule.LoginServico = {servico.User, servico.Password};

    // The login window is freed by the main window when that closes, or here when no login happened.
    auto* login = new Tfrmlogin;
    if (login->FalhaConexao()) {
        delete login;
        return 1;
    }
    QPointer<Tfrmlogin> guarda(login);
    login->show();
    const int resultado = app.exec();
    delete frmprincipal;
    delete guarda.data();
    return resultado;
}
