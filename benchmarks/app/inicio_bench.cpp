// The program's start as an operator sees it: from the launch of the executable to its login window on
// screen, and the memory of the program (with every process it started) a few seconds after the login, when
// the main window and its home page are up. The floor, measured in the same run and the same way, in
// alternating blocks, is a bare Qt Widgets program showing one window. Targets: 1 s to the login window and
// 80 MB after the login.
//
// The program runs against the cluster of scripts/test-db with an installation of its own (a copy of the
// executable beside its configuration file, the service login stored by the installation tool, a company
// and an administrator made as scripts/run makes them). The display is the caller's QT_QPA_PLATFORM; when
// unset, an Xvfb display of the run's own where Xvfb is installed, else offscreen (the run prints which).
#include "alternado.h"
#include "bench_mode.h"
#include "psql_peer.h"
#include "test_db.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEsperaAposLoginMs = 3000;

// The means of the run, for the closing comparison.
struct Resumo {
    double janelaS = 0, janelaMb = 0, janelaCpuS = 0, loginS = 0, loginMb = 0, loginCpuS = 0;
    double loginMbMediana = 0, loginMbMinimo = 0, janelaMbMediana = 0, janelaMbMinimo = 0;
    bool programa = false, piso = false;
} g_resumo;

// Median and minimum of the memory figures of one side.
double medianaMemoriaInicio(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double minimoMemoriaInicio(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

long long agora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Resident memory of the process and of every process below it, in kB.
long long memoriaArvore(qint64 raiz, int* processos) {
    QHash<qint64, qint64> pai;
    QHash<qint64, long long> rss;
    for (const QString& d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok)
            continue;
        QFile f(QStringLiteral("/proc/%1/status").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& linha : f.readAll().split('\n')) {
            if (linha.startsWith("PPid:"))
                pai[pid] = linha.mid(5).trimmed().toLongLong();
            else if (linha.startsWith("VmRSS:"))
                rss[pid] = linha.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    long long total = 0;
    *processos = 0;
    for (auto it = pai.cbegin(); it != pai.cend(); ++it) {
        for (qint64 p = it.key(); p > 1; p = pai.value(p, 0)) {
            if (p == raiz) {
                total += rss.value(it.key());
                ++*processos;
                break;
            }
        }
    }
    return total;
}

// CPU time the process has used so far (user and system), in seconds: the start's cost whatever else the
// machine is doing, beside the wall time that a loaded machine stretches.
double cpuProcesso(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    // Fields after the command's closing parenthesis: state is field 3, utime 14 and stime 15.
    const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return 0;
    return (campos[11].toDouble() + campos[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Every process below the root, deepest first, so that a helper never outlives the program.
QList<qint64> descendentes(qint64 raiz) {
    QList<qint64> r;
    for (const QString& d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok || pid == raiz)
            continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = f.readAll();
        const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 1 && campos[1].toLongLong() == raiz)
            r << descendentes(pid) << pid;
    }
    return r;
}

struct Instalacao {
    std::unique_ptr<talvex::test::TestDatabase> trabalho, empresas;
    // Beside the built executable, so that its copy can be a hard link.
    QTemporaryDir pasta{QFileInfo(talvex::test::buildPath(QStringLiteral(TALVEX_EXE))).absolutePath() +
                        QStringLiteral("/bench-inicio-XXXXXX")};
    QString executavel, usuario, senha;
    QString erro;
};
Instalacao* g_instalacao = nullptr;

QString rodar(const QString& programa, const QStringList& args, const QByteArray& entrada,
              const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("%1 %2: %3").arg(programa, args.join(u' '), QString::fromUtf8(p.readAll()));
    return QString();
}

QProcessEnvironment ambiente(const Instalacao& i) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), i.pasta.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), i.pasta.filePath(QStringLiteral("dados")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), i.pasta.filePath(QStringLiteral("cache")));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    return env;
}

// Made on first use and kept to the end of the run.
Instalacao& instalacao() {
    Instalacao*& inst = g_instalacao;
    if (inst)
        return *inst;
    inst = new Instalacao;
    Instalacao& i = *inst;
    i.trabalho = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("bench_inicio"));
    const QString sufixo = QStringLiteral("_bench_inicio_%1").arg(QCoreApplication::applicationPid());
    i.empresas = talvex::test::TestDatabase::named(QStringLiteral("EMPRESA") + sufixo);
    i.empresas->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") VALUES )"
                                    R"((1, 'PADARIA MODELO LTDA', '11.222.333/0001-81'))"));
    // The administrator as the demo installation makes it: a login role of the group "admin".
    i.usuario = QStringLiteral("bench_adm_%1").arg(QCoreApplication::applicationPid());
    i.senha = QUuid::createUuid().toString(QUuid::Id128);
    i.trabalho->exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN NOCREATEROLE INHERIT NOCREATEDB PASSWORD '%2'")
                         .arg(i.usuario, i.senha));
    i.trabalho->exec(QStringLiteral("GRANT \"admin\" TO \"%1\"").arg(i.usuario));

    // The executable beside its own configuration file (the program reads <executable>.ini); a hard link
    // where the file system allows it.
    QDir(i.pasta.path()).mkpath(QStringLiteral("config"));
    // TALVEX_BENCH_PROGRAMA measures another build of the program (an older one, for a before and after).
    const QString origem = qEnvironmentVariableIsEmpty("TALVEX_BENCH_PROGRAMA")
                               ? talvex::test::buildPath(QStringLiteral(TALVEX_EXE))
                               : qEnvironmentVariable("TALVEX_BENCH_PROGRAMA");
    i.executavel = i.pasta.filePath(QStringLiteral("talvex"));
    if (::link(origem.toLocal8Bit().constData(), i.executavel.toLocal8Bit().constData()) != 0 &&
        !QFile::copy(origem, i.executavel)) {
        i.erro = QStringLiteral("não foi possível copiar %1").arg(origem);
        return i;
    }
    QFile(i.executavel).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString ini = i.pasta.filePath(QStringLiteral("talvex.ini"));
    const auto& srv = i.trabalho->server();
    const QProcessEnvironment env = ambiente(i);
    const QList<QStringList> chaves = {
        {QStringLiteral("SECAO"), QStringLiteral("HOST"), srv.host},
        {QStringLiteral("SECAO"), QStringLiteral("PORT"), QString::number(srv.port)},
        {QStringLiteral("SECAO"), QStringLiteral("CAMINHO"), i.trabalho->name()},
        {QStringLiteral("SECAO"), QStringLiteral("EMPRESA"), sufixo},
        {QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString()},
    };
    for (const QStringList& c : chaves)
        if (i.erro = rodar(talvex::test::buildPath(QStringLiteral(TALVEX_CONFIG_EXE)),
                           QStringList{ini, QStringLiteral("set")} + c, {}, env);
            !i.erro.isEmpty())
            return i;
    i.erro = rodar(talvex::test::buildPath(QStringLiteral(TALVEX_CONFIG_EXE)),
                   {ini, QStringLiteral("set-service-login"), srv.serviceUser},
                   srv.servicePassword.toUtf8() + '\n', env);
    return i;
}

struct Medida {
    double ateJanelaS = 0;           // launch to the first paint of the first window
    double cpuAteJanelaS = 0;        // the program's CPU time by then
    std::optional<double> ateLoginS; // launch to the main window after the login
    long long memoriaKb = 0;         // the process tree's resident memory at the end
    int processos = 0;
    QString erro;
};

// Starts the program, waits for the window of the given class (and, with a login, for the main window and
// then kEsperaAposLoginMs), measures, and ends the program with everything it started.
Medida medir(const QString& programa, const QString& janela, const Instalacao* inst, int esperaMs) {
    Medida m;
    QProcessEnvironment env = inst ? ambiente(*inst) : QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), talvex::test::buildPath(QStringLiteral(TALVEX_SONDA)));
    if (inst) {
        env.insert(QStringLiteral("TALVEX_SONDA_USUARIO"), inst->usuario);
        env.insert(QStringLiteral("TALVEX_SONDA_SENHA"), inst->senha);
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(QFileInfo(programa).absolutePath());
    const long long inicio = agora();
    p.start(programa, {});
    if (!p.waitForStarted(10000)) {
        m.erro = QStringLiteral("%1 não iniciou").arg(programa);
        return m;
    }
    QByteArray saida, pendente;
    QElapsedTimer relogio;
    relogio.start();
    long long fimEspera = 0;
    bool viuJanela = false;
    while (relogio.elapsed() < 60000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(20);
        pendente += p.readAll();
        qsizetype nl;
        while ((nl = pendente.indexOf('\n')) >= 0) {
            const QByteArray linha = pendente.left(nl);
            pendente.remove(0, nl + 1);
            saida += linha + '\n';
            if (!linha.startsWith("sonda: janela "))
                continue;
            const QList<QByteArray> partes = linha.split(' ');
            const QString classe = QString::fromLatin1(partes.value(2));
            const double s = (partes.value(3).toLongLong() - inicio) / 1e9;
            if (classe == janela && !viuJanela) {
                viuJanela = true;
                m.ateJanelaS = s;
                m.cpuAteJanelaS = cpuProcesso(p.processId());
                if (!inst)
                    fimEspera = agora() + esperaMs * 1000000LL;
            } else if (inst && classe == QStringLiteral("Tfrmprincipal") && !m.ateLoginS) {
                m.ateLoginS = s;
                fimEspera = agora() + esperaMs * 1000000LL;
            }
        }
        if (fimEspera && agora() >= fimEspera)
            break;
    }
    if (!fimEspera) {
        m.erro = QStringLiteral("%1: a janela %2%3 não apareceu em 60 s. Saída:\n%4")
                     .arg(programa, janela, inst ? QStringLiteral(" ou a principal") : QString(),
                          QString::fromLocal8Bit(saida + pendente).right(3000));
    } else {
        m.memoriaKb = memoriaArvore(p.processId(), &m.processos);
    }
    const QList<qint64> filhos = descendentes(p.processId());
    p.kill();
    p.waitForFinished(5000);
    for (qint64 f : filhos)
        ::kill(static_cast<pid_t>(f), SIGKILL);
    return m;
}

// The program and its floor, one start of each per iteration in turn (alternating blocks of the same run).
void BM_ProgramaAteLoginEAposLogin(benchmark::State& state) {
    Instalacao& inst = instalacao();
    if (!inst.erro.isEmpty()) {
        state.SkipWithError(inst.erro.toStdString().c_str());
        return;
    }
    double memoria = 0, login = 0, processos = 0, tempo = 0, cpu = 0, n = 0;
    double memoriaPiso = 0, tempoPiso = 0, cpuPiso = 0, nPiso = 0, loginPiso = 0;
    std::vector<double> memorias, memoriasPiso;
    QString erro;
    talvex::bench::Alternar(
        state,
        [&] {
            const Medida m = medir(inst.executavel, QStringLiteral("Tfrmlogin"), &inst, kEsperaAposLoginMs);
            if (!m.erro.isEmpty()) {
                if (erro.isEmpty())
                    erro = m.erro;
                return 0.0;
            }
            tempo += m.ateJanelaS;
            cpu += m.cpuAteJanelaS;
            memoria += m.memoriaKb / 1024.0;
            memorias.push_back(m.memoriaKb / 1024.0);
            login += m.ateLoginS.value_or(0);
            processos += m.processos;
            ++n;
            return m.ateJanelaS;
        },
        [&] {
            const Medida m = medir(talvex::test::buildPath(QStringLiteral(TALVEX_JANELA_MINIMA)),
                                   QStringLiteral("QWidget"), nullptr, 1000);
            if (!m.erro.isEmpty()) {
                if (erro.isEmpty())
                    erro = m.erro;
                return -1.0;
            }
            // The floor of reaching the main window: a bare window on screen, then a login to the same
            // server and a first statement, as psql makes them from its start to its exit.
            const double conexao = talvex::bench::psqlSeconds(*inst.trabalho, QStringLiteral("select 1"), {});
            if (conexao < 0) {
                if (erro.isEmpty())
                    erro = QStringLiteral("psql não se conectou ao servidor do teste");
                return -1.0;
            }
            tempoPiso += m.ateJanelaS;
            cpuPiso += m.cpuAteJanelaS;
            memoriaPiso += m.memoriaKb / 1024.0;
            memoriasPiso.push_back(m.memoriaKb / 1024.0);
            loginPiso += m.ateJanelaS + conexao;
            ++nPiso;
            return m.ateJanelaS;
        });
    if (!erro.isEmpty() || n == 0 || nPiso == 0) {
        state.SkipWithError((erro.isEmpty() ? QStringLiteral("nenhuma medida") : erro).toStdString().c_str());
        return;
    }
    g_resumo.programa = g_resumo.piso = true;
    g_resumo.loginS = tempo / n;
    g_resumo.loginMb = memoria / n;
    g_resumo.loginCpuS = cpu / n;
    g_resumo.janelaS = tempoPiso / nPiso;
    g_resumo.janelaMb = memoriaPiso / nPiso;
    g_resumo.janelaCpuS = cpuPiso / nPiso;
    g_resumo.loginMbMediana = medianaMemoriaInicio(memorias);
    g_resumo.loginMbMinimo = minimoMemoriaInicio(memorias);
    g_resumo.janelaMbMediana = medianaMemoriaInicio(memoriasPiso);
    g_resumo.janelaMbMinimo = minimoMemoriaInicio(memoriasPiso);
    state.counters["MB_apos_login"] = memoria / n;
    state.counters["par_MB_janela"] = memoriaPiso / nPiso;
    state.counters["MB_mediana_apos_login"] = g_resumo.loginMbMediana;
    state.counters["MB_minimo_apos_login"] = g_resumo.loginMbMinimo;
    state.counters["par_MB_mediana_janela"] = g_resumo.janelaMbMediana;
    state.counters["par_MB_minimo_janela"] = g_resumo.janelaMbMinimo;
    state.counters["cpu_ms_ate_login"] = cpu / n * 1000;
    state.counters["par_cpu_ms_ate_janela"] = cpuPiso / nPiso * 1000;
    state.counters["s_ate_principal"] = login / n;
    state.counters["par_s_janela_e_psql"] = loginPiso / nPiso;
    state.counters["processos"] = processos / n;
}

// A display of the machine's own, as the operators have one: an X server in memory (Xvfb) at 1366x768,
// reached through its local socket only, when the caller named no platform and Xvfb is installed. The
// display number is the one Xvfb chose; nothing when it cannot start (the run then uses offscreen).
std::unique_ptr<QProcess> telaXvfb(QString* tela) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return nullptr;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return nullptr;
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1366x768x24")});
    QByteArray saida;
    QElapsedTimer t;
    t.start();
    while (p->state() != QProcess::NotRunning && !saida.contains('\n') && t.elapsed() < 10000) {
        p->waitForReadyRead(100);
        saida += p->readAllStandardOutput();
    }
    bool ok = false;
    const int numero = saida.trimmed().toInt(&ok);
    if (!ok) {
        p->kill();
        p->waitForFinished(3000);
        return nullptr;
    }
    *tela = QStringLiteral(":%1").arg(numero);
    return p;
}

} // namespace

BENCHMARK(BM_ProgramaAteLoginEAposLogin)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(talvex::bench::iterations(5));

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QString tela;
    std::unique_ptr<QProcess> xvfb = telaXvfb(&tela);
    if (xvfb) {
        qputenv("DISPLAY", tela.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::printf("tela: %s\n",
                xvfb ? qPrintable(QStringLiteral("Xvfb ") + tela)
                     : qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"))));
    benchmark::RunSpecifiedBenchmarks();
    if (g_resumo.programa && g_resumo.piso)
        std::printf(
            "início até a janela de login: %.0f ms, %.0f ms de CPU (piso: janela Qt mínima %.0f ms, %.0f ms "
            "de CPU; alvo 1000 ms)\n"
            "memória após o login: %.1f MB, mediana %.1f MB, mínimo %.1f MB (piso: janela Qt mínima %.1f MB, "
            "mediana %.1f MB, mínimo %.1f MB; alvo 80 MB)\n",
            g_resumo.loginS * 1000, g_resumo.loginCpuS * 1000, g_resumo.janelaS * 1000,
            g_resumo.janelaCpuS * 1000, g_resumo.loginMb, g_resumo.loginMbMediana, g_resumo.loginMbMinimo,
            g_resumo.janelaMb, g_resumo.janelaMbMediana, g_resumo.janelaMbMinimo);
    // The run's administrator goes with the run (a role is the cluster's, not the database's).
    if (Instalacao* i = g_instalacao; i && i->trabalho) {
        const QString conexao = QUuid::createUuid().toString();
        {
            QSqlDatabase d = i->trabalho->open(conexao);
            QSqlQuery(d).exec(QStringLiteral("DROP OWNED BY \"%1\"").arg(i->usuario));
            QSqlQuery(d).exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(i->usuario));
        }
        QSqlDatabase::removeDatabase(conexao);
    }
    benchmark::Shutdown();
    if (xvfb) {
        xvfb->terminate();
        if (!xvfb->waitForFinished(5000))
            xvfb->kill();
    }
    return 0;
}
