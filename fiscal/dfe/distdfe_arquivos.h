#pragma once

// What every family's distribution does with the documents of an answer: each is named by the family's
// rule from a 44-digit key or an event id of its length (nothing else names a file), placed in the folder the
// family's settings give, kept inside the download folder, saved when the settings ask, and listed in
// answer order. A document that cannot be named or placed is not saved and the log says why.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TdocZipCollection;
class TdocZipCollectionItem;

namespace talvex::dfe {

struct DistribuicaoArquivos {
    // The file name of a document; empty when it has none.
    std::function<QString(const TdocZipCollectionItem&)> nome;
    // Whether a document of that schema should have had a name (the log tells when it has none).
    std::function<bool(const TdocZipCollectionItem&)> esperaNome;
    // The folder a named document goes to.
    std::function<QString(const TdocZipCollectionItem&)> pasta;
    // Whether a placed document is written (the family's Salvar settings).
    std::function<bool(const TdocZipCollectionItem&)> grava;
    std::function<void(const QString& nome, const QByteArray& dados, const QString& pasta)> gravar;
    std::function<void(const QString& linha)> log;
    // The download folder every document stays inside.
    QString raiz;
    // The list takes full names (folder and file) instead of file names.
    bool listaComPasta = false;
};

// Names, places and saves each document of the answer, setting its NomeArq (folder and file, empty when it
// has none) and `nomeArq` to the file name of the last one handled; gives the list of the placed ones.
QStringList guardarDistribuidos(TdocZipCollection& ADocs, const DistribuicaoArquivos& ARegras,
                                QString& nomeArq);

// A key of exactly 44 digits.
bool chaveDe44(const QString& AChave);
// The digits of an event id ("ID" + type + key + sequence, `ADigitos` of them: 52 with a two-digit
// sequence, 53 with the CT-e's three); empty for anything else.
QString digitosDoIdEvento(const QString& AId, int ADigitos);

} // namespace talvex::dfe
