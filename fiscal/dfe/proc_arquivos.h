#pragma once

// What assembling a processed document (the document with its protocol, from the files of the document and
// of the authority's answer) does alike in the families: reading those files and writing the texts it copies.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/instante.h"
#include "platform/xml/gerador.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace talvex::dfe::proc {

// The authority's protocol of a document as the builder of its processed envelope is given it, but for the
// document's key and its identifier.
class Protocolo {
public:
    friend bool operator==(const Protocolo&, const Protocolo&) = default;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic;
    Instante dhRecbto;
    QString nProt; // not empty: the document carries a protocol
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    int cMsg = 0;
    QString xMsg;
    // The protocol's own text, taken as it stands when given.
    QString XML_prot;
};

// The generator a builder writes on: its output text (ArquivoFormatoXML) is the envelope, its alert list the
// failures. A copied builder copies the values, never the output: each writes on a generator of its own.
class ComGerador {
public:
    ComGerador(const ComGerador&) : ComGerador() {}
    ComGerador& operator=(const ComGerador&) { return *this; }
    // The generator holds no value of the document.
    friend bool operator==(const ComGerador&, const ComGerador&) { return true; }

    TGerador& Gerador() const { return *FGerador; }

protected:
    ComGerador();
    ~ComGerador();
    std::unique_ptr<TGerador> FGerador;
};

// The alerts' texts for a file that is not there and for a value that is not given.
QString naoEncontrado();
QString nenhumValor();

// The file's text (UTF-8, else Windows-1252); false when no file is named, it is not a file or cannot be
// read.
bool lerArquivo(const QString& caminho, QString& texto);
// The same for the files the envelope is built from: one that cannot be read leaves on `g` the alert `id`
// for `grupo` (its tag and description).
inline bool lerArquivo(TGerador& g, const QString& caminho, QString& texto, const char* id,
                       const QString& grupo) {
    if (lerArquivo(caminho, texto))
        return true;
    g.wAlerta(QLatin1String(id), grupo, grupo, naoEncontrado());
    return false;
}

// The text escaped for XML content; with `aspas`, the double quote too, as an attribute needs.
QString escapar(const QString& s, bool aspas);

} // namespace talvex::dfe::proc
