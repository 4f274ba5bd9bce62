#include "app/start_window.h"
#include "app/startup.h"
#include "platform/base/ini_file.h"

#include <QApplication>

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

    StartWindow window(iniPath);
    window.show();
    return app.exec();
}
