// Installation tool: writes keys of the configuration file, the service password in protected form.
//   talvex-config <ini> set <section> <key> <value>
//   talvex-config <ini> set-service-login <user>      (the password is read from standard input)
#include "app/startup.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() >= 6 && args[2] == QLatin1String("set")) {
        TIniFile ini(args[1]);
        ini.WriteString(args[3], args[4], args[5]);
        return 0;
    }
    if (args.size() == 4 && args[2] == QLatin1String("set-service-login")) {
        QTextStream in(stdin);
        const QString password = in.readLine().trimmed();
        if (password.isEmpty()) {
            err << "talvex-config: no password on standard input\n";
            return 1;
        }
        try {
            TIniFile ini(args[1]);
            Startup::WriteServiceLogin(ini, {args[3], password});
        } catch (const ERUVeException& e) {
            err << "talvex-config: " << e.Message() << '\n';
            return 1;
        }
        return 0;
    }
    err << "usage: talvex-config <ini> set <section> <key> <value>\n"
           "       talvex-config <ini> set-service-login <user>   (password on standard input)\n";
    return 2;
}
