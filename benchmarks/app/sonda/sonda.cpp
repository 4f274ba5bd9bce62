// Preloaded (LD_PRELOAD) into a program measured by the start benchmark. It reports on standard error, once
// per window class, the monotonic clock when a top-level window first paints:
//   sonda: janela <class> <nanoseconds>
// and, when TALVEX_SONDA_USUARIO and TALVEX_SONDA_SENHA are set, types them into the login window and
// presses "Entrar", as an operator would.
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

long long agora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

class Sonda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::Paint && alvo->isWidgetType()) {
            auto* w = static_cast<QWidget*>(alvo);
            if (w->isWindow()) {
                const QString classe = QString::fromLatin1(w->metaObject()->className());
                if (!m_vistas.contains(classe)) {
                    m_vistas.insert(classe);
                    std::fprintf(stderr, "sonda: janela %s %lld\n", qPrintable(classe), agora());
                    std::fflush(stderr);
                    if (classe == QStringLiteral("Tfrmlogin"))
                        entrar(w);
                }
            }
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    static void entrar(QWidget* login) {
        const QString usuario = qEnvironmentVariable("TALVEX_SONDA_USUARIO");
        const QString senha = qEnvironmentVariable("TALVEX_SONDA_SENHA");
        if (usuario.isEmpty())
            return;
        QPointer<QWidget> janela(login);
        QTimer::singleShot(0, [janela, usuario, senha] {
            if (!janela)
                return;
            auto* u = janela->findChild<QLineEdit*>(QStringLiteral("edUsuario"));
            auto* s = janela->findChild<QLineEdit*>(QStringLiteral("edSenha"));
            auto* b = janela->findChild<QPushButton*>(QStringLiteral("btEntrar"));
            if (!u || !s || !b) {
                std::fprintf(stderr, "sonda: janela de login sem os campos esperados\n");
                return;
            }
            u->setText(usuario);
            s->setText(senha);
            b->click();
        });
    }
    QSet<QString> m_vistas;
};

void instalar() {
    // Only the measured program: what it starts does not carry the probe.
    qunsetenv("LD_PRELOAD");
    QCoreApplication::instance()->installEventFilter(new Sonda(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instalar)
