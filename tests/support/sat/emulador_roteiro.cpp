#include "emulador_roteiro.h"

#include "test_paths.h"

#include <QFile>

namespace talvex::test {

EmuladorSAT::EmuladorSAT() : FArquivo(FPasta.filePath(QStringLiteral("roteiro.ini"))) {
    qputenv("TALVEX_SAT_EMULADOR", QFile::encodeName(FArquivo));
    roteiro(QByteArray());
}

EmuladorSAT::~EmuladorSAT() {
    qunsetenv("TALVEX_SAT_EMULADOR");
}

QString EmuladorSAT::biblioteca(Variante v) {
    const char* nome = v == Variante::SemUltimaSessao   ? "libtalvex_sat_emulador_sem_ultima_sessao.so"
                       : v == Variante::SemTesteFimAFim ? "libtalvex_sat_emulador_sem_teste_fim_a_fim.so"
                                                        : "libtalvex_sat_emulador.so";
    return buildPath(QStringLiteral("tests/support/sat/") + QLatin1String(nome));
}

void EmuladorSAT::roteiro(const QByteArray& texto) {
    QFile f(FArquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto);
}

QList<EmuladorSAT::Chamada> EmuladorSAT::chamadas() const {
    QList<Chamada> out;
    QFile f(FArquivo + QStringLiteral(".chamadas"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.isEmpty())
            continue;
        const QList<QByteArray> partes = linha.split('\t');
        Chamada c;
        c.funcao = QString::fromLatin1(partes[0]);
        for (qsizetype i = 1; i < partes.size(); ++i)
            c.argumentos << QByteArray::fromBase64(partes[i]);
        out << c;
    }
    return out;
}

void EmuladorSAT::limparChamadas() {
    QFile::remove(FArquivo + QStringLiteral(".chamadas"));
}

QByteArray EmuladorSAT::codigoTrocado() const {
    QFile f(FArquivo + QStringLiteral(".codigo"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace talvex::test
