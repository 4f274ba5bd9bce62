#pragma once

// The test side of the SAT emulator library: a folder of its own for the script and the records, the
// script written, the calls read back with their arguments as the library received them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace talvex::test {

class EmuladorSAT {
public:
    enum class Variante { Completo, SemUltimaSessao, SemTesteFimAFim };

    EmuladorSAT();
    ~EmuladorSAT();
    EmuladorSAT(const EmuladorSAT&) = delete;
    EmuladorSAT& operator=(const EmuladorSAT&) = delete;

    // The built library of the variant (absolute path).
    static QString biblioteca(Variante v = Variante::Completo);

    // The script the library reads at its next call (ini text, see emulador_sat.cpp), as bytes.
    void roteiro(const QByteArray& texto);
    void roteiro(const QString& texto) { roteiro(texto.toUtf8()); }
    void roteiro(const char* texto) { roteiro(QByteArray(texto)); }

    struct Chamada {
        QString funcao;
        QList<QByteArray> argumentos; // as the library received them, integers in decimal
    };
    QList<Chamada> chamadas() const;
    void limparChamadas();
    // The activation code the device holds after a change, empty when none was changed.
    QByteArray codigoTrocado() const;

    QString pasta() const { return FPasta.path(); }

private:
    QTemporaryDir FPasta;
    QString FArquivo;
};

} // namespace talvex::test
