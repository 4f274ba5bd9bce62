/*
 * Stands in for the print component, so that tests can see which operations ran and with what
 * index. Every operation passes first through one recorder, which notes the call and may throw;
 * only after that is a file or a stream written. The individual index inherited from the base
 * class is the shared state: it picks the file name and is part of each recorded text.
 */
#pragma once

// A print component for the tests: records what it was asked and with which individual index, writes a small
// file for the export operations and fails on demand.

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_boleto_fc_class.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

namespace talvex::bankslip::testing {

class StandInPrint : public TRUVeBoletoFCClass {
public:
    QStringList calls;
    bool fail = false;

    void Imprimir() override { record(QStringLiteral("Imprimir")); }
    void Imprimir(QIODevice* s) override {
        record(QStringLiteral("Imprimir(stream)"));
        s->write("%PDF-stand-in");
    }
    QString GerarPDF() override {
        record(QStringLiteral("GerarPDF"));
        // Index 0 is a valid title, so only a negative index selects the name of the whole file.
        const QString name =
            IndiceImprimirIndividual >= 0 ? NomeArquivoTitulo(IndiceImprimirIndividual) : NomeArquivo();
        writeFile(name, "%PDF-1.4 stand-in");
        return name;
    }
    QString GerarPDF(int index) override {
        const int before = IndiceImprimirIndividual;
        IndiceImprimirIndividual = index;
        const QString name = GerarPDF();
        IndiceImprimirIndividual = before;
        return name;
    }
    void GerarPDF(QIODevice& s) override {
        record(QStringLiteral("GerarPDF(stream)"));
        s.write("%PDF-stand-in");
    }
    void GerarPDF(int index, QIODevice& s) override {
        const int before = IndiceImprimirIndividual;
        IndiceImprimirIndividual = index;
        GerarPDF(s);
        IndiceImprimirIndividual = before;
    }
    void GerarHTML() override {
        record(QStringLiteral("GerarHTML"));
        writeFile(NomeArquivo(), "<html>stand-in</html>");
    }
    void GerarJPG() override { record(QStringLiteral("GerarJPG")); }

private:
    // The call is noted before the throw, so a failed attempt is listed too: GerarPDF with index 2
    // leaves "GerarPDF@2".
    void record(const QString& what) {
        calls << QStringLiteral("%1@%2").arg(what).arg(IndiceImprimirIndividual);
        if (fail)
            throw ERUVeBoleto(QStringLiteral("falha da impressora"));
    }
    static void writeFile(const QString& name, const char* content) {
        // Without a name nothing is written, though GerarPDF still returns the empty name.
        if (name.isEmpty())
            return;
        QFile f(name);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }
};

} // namespace talvex::bankslip::testing
