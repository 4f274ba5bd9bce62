#include "platform/ui/aplicacao.h"

#include "platform/base/dialogs.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/controles_estaveis.h"
#include "platform/ui/mensagem_erro.h"

#include <QDebug>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace talvex::ui {

namespace {
// An error that keeps coming back while its message is up (a paint that fails each time) is logged once
// more, not shown again.
bool g_mostrando = false;
int g_profundidade = 0; // notify calls under way: 1 is the event loop's own, more a nested loop's
} // namespace

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    InstalarTraducoesDoQt(*this);
    // No wheel turn over a closed list and no date typed section by section changes a value on its own.
    InstalarControlesEstaveis(*this);
}

namespace {
// The texts of Qt's file dialog that its Brazilian translation lacks (the kind of an entry).
class TextosQueFaltam : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return QString();
        static const QHash<QByteArray, QString> textos = {{"Folder", QStringLiteral("Pasta")},
                                                          {"File", QStringLiteral("Arquivo")},
                                                          {"%1 File", QStringLiteral("Arquivo %1")},
                                                          {"Drive", QStringLiteral("Unidade")},
                                                          {"Unknown", QStringLiteral("Desconhecido")}};
        return textos.value(QByteArray(texto));
    }
};
} // namespace

void DatasDoSistemaEmPortugues() {
    // LC_ALL would override LC_TIME: its value goes to the other categories, which keep what they had.
    const QByteArray todas = qgetenv("LC_ALL");
    if (!todas.isEmpty()) {
        for (const char* categoria : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
            qputenv(categoria, todas);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "pt_BR.UTF-8");
}

bool InstalarTraducoesDoQt(QCoreApplication& app) {
    // Searched first, so it answers only what it knows.
    QCoreApplication::installTranslator(new TextosQueFaltam(&app));
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), pasta) ||
        !QCoreApplication::installTranslator(traducao)) {
        qWarning().noquote() << "As traduções do Qt (qtbase_pt_BR) não foram encontradas em" << pasta
                             << "; os diálogos do Qt ficam em inglês.";
        delete traducao;
        return false;
    }
    return true;
}

bool TAplicacao::notify(QObject* receiver, QEvent* event) {
    const quint64 evento = TDBConnection::MarkEvent();
    struct Nivel {
        Nivel() { ++g_profundidade; }
        ~Nivel() { --g_profundidade; }
    } nivel;
    const bool externo = g_profundidade == 1;
    try {
        return QApplication::notify(receiver, event);
    } catch (const UnscriptedDialog&) {
        throw; // a dialog a test did not script fails that test, as it always did
    } catch (const EAbort&) {
        // A handler that stopped on purpose, without a message: what it began is undone.
        TDBConnection::RollbackAfterUnhandledError(evento, externo);
    } catch (const std::exception& e) {
        TratarErroNaoTratado(&e, receiver, evento, externo);
    } catch (...) {
        TratarErroNaoTratado(nullptr, receiver, evento, externo);
    }
    return true;
}

void TratarErroNaoTratado(const std::exception* erro, QObject* receptor, quint64 evento, bool externo) {
    const int desfeitas = TDBConnection::RollbackAfterUnhandledError(evento, externo);
    QWidget* tela = nullptr;
    if (auto* w = qobject_cast<QWidget*>(receptor))
        tela = w->window();
    else if (QWidget* foco = QApplication::focusWidget())
        tela = foco->window();
    // The program's own errors carry a message for the operator; anything else is a fault of the program.
    QString texto = dynamic_cast<const ERUVeException*>(erro) ? MensagemDoErro(*erro, tela) : QString();
    qCritical().noquote() << "Erro não tratado em" << (receptor ? receptor->metaObject()->className() : "?")
                          << ":"
                          << (erro ? QString::fromUtf8(erro->what()) : QStringLiteral("(desconhecido)"));
    if (texto.trimmed().isEmpty())
        texto = QStringLiteral("Ocorreu um erro inesperado e a operação foi interrompida. O registro do "
                               "programa traz os detalhes para o suporte.");
    if (desfeitas > 0)
        texto +=
            QStringLiteral("\n\nO que a operação já tinha gravado foi desfeito; confira os dados da tela "
                           "antes de salvar de novo.");
    if (g_mostrando)
        return;
    g_mostrando = true;
    struct Fim {
        ~Fim() { g_mostrando = false; }
    } fim;
    MessageDlg(texto, mtError, {mbOK}, 0);
}

} // namespace talvex::ui
