// Installation tool: writes and shows the keys of the configuration file, the service password in protected
// form.
//   talvex-config <ini> set <section> <key> <value>
//   talvex-config <ini> set-service-login <user>   (asks for the password without echo; from a pipe, reads
//                                                   one line)
//   talvex-config <ini> show                       (every key; secrets masked)
//   talvex-config <ini> export-key <file>          (the installation key, to carry to another workstation)
//   talvex-config <ini> import-key <file>          (that key on this workstation; never over a different one)
#include "app/startup.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

int falha(const QString& texto) {
    err() << "talvex-config: " << texto << '\n';
    err().flush();
    return 1;
}

// One line of standard input; on a terminal the typed characters are not echoed.
QString lerSenha(const QString& pergunta) {
    const bool terminal = isatty(STDIN_FILENO);
    termios antes{};
    if (terminal) {
        err() << pergunta;
        err().flush();
        tcgetattr(STDIN_FILENO, &antes);
        termios sem = antes;
        sem.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sem);
    }
    std::string linha;
    int c;
    while ((c = std::getchar()) != EOF && c != '\n')
        linha.push_back(static_cast<char>(c));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        err() << '\n';
        err().flush();
    }
    if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
    return QString::fromStdString(linha);
}

// The folder of the file must exist: the tool does not create folders where a path was mistyped.
QString pastaAusente(const QString& ini) {
    const QFileInfo f(ini);
    return f.absoluteDir().exists()
               ? QString()
               : QStringLiteral("a pasta %1 não existe; crie-a ou confira o caminho.").arg(f.absolutePath());
}

bool segredo(const QString& chave, const QString& valor) {
    const QString k = chave.toUpper();
    return IsProtectedSetting(valor) || k.contains(QStringLiteral("SENHA")) ||
           k.contains(QStringLiteral("PASSWORD")) || k.contains(QStringLiteral("TOKEN"));
}

} // namespace

int main(int argc, char** argv) {
    ::umask(077); // the settings file and the key are for this account only
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 6 && args[2] == QLatin1String("set")) {
            if (const QString e = pastaAusente(args[1]); !e.isEmpty())
                return falha(e);
            if (const QString e = Startup::ValidateSetting(args[3], args[4], args[5]); !e.isEmpty())
                return falha(e);
            TIniFile ini(args[1]);
            ini.WriteString(args[3], args[4], args[5]);
            return 0;
        }
        if (args.size() == 4 && args[2] == QLatin1String("set-service-login")) {
            if (const QString e = pastaAusente(args[1]); !e.isEmpty())
                return falha(e);
            if (args[3].trimmed().isEmpty())
                return falha(QStringLiteral("informe o nome do login de serviço."));
            const QString senha = lerSenha(
                QStringLiteral("Senha do login de serviço \"%1\" (não aparece ao digitar): ").arg(args[3]));
            if (senha.isEmpty())
                return falha(QStringLiteral("nenhuma senha informada; nada foi gravado."));
            TIniFile ini(args[1]);
            Startup::WriteServiceLogin(ini, {args[3], senha});
            return 0;
        }
        // One key per installation: secrets kept in the shared tables are protected with it, so every
        // workstation needs the same one.
        if (args.size() == 4 && args[2] == QLatin1String("export-key")) {
            ExportInstallationKey(args[3]);
            return 0;
        }
        if (args.size() == 4 && args[2] == QLatin1String("import-key")) {
            ImportInstallationKey(args[3]);
            return 0;
        }
        if (args.size() == 3 && args[2] == QLatin1String("show")) {
            if (!QFileInfo(args[1]).isFile())
                return falha(QStringLiteral("o arquivo %1 não existe.").arg(args[1]));
            TIniFile ini(args[1]);
            QTextStream out(stdout);
            for (const QString& secao : ini.ReadSections()) {
                out << '[' << secao << "]\n";
                for (const QString& chave : ini.ReadSection(secao)) {
                    const QString valor = ini.ReadString(secao, chave, QString());
                    out << chave << '='
                        << (segredo(chave, valor) && !valor.isEmpty() ? QStringLiteral("********") : valor)
                        << '\n';
                }
            }
            return 0;
        }
    } catch (const ERUVeException& e) {
        return falha(e.Message());
    }
    err()
        << "uso: talvex-config <ini> set <seção> <chave> <valor>\n"
           "     talvex-config <ini> set-service-login <usuário>   (pede a senha sem mostrá-la)\n"
           "     talvex-config <ini> show                          (senhas mascaradas)\n"
           "     talvex-config <ini> export-key <arquivo>          (chave de instalação para outra estação)\n"
           "     talvex-config <ini> import-key <arquivo>          (chave trazida de outra estação)\n";
    return 2;
}
