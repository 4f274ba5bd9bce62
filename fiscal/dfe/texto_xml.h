#pragma once

// Text of XML documents as the document lists keep them: declarations, the encoding of loaded bytes, and a
// stored document file read whole.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

namespace talvex::dfe {

// The first 50 characters declare UTF-8 ("encoding" before "utf-8", any case).
bool declaraUtf8(const QString& AXML);
// The text without its XML declaration (nor the byte-order mark before it).
QString semDeclaracao(const QString& AXML);
// Unchanged when it declares UTF-8; otherwise its declaration is replaced by the UTF-8 one.
QString comDeclaracaoUtf8(const QString& AXML);
// Loaded bytes as text: a UTF-8 byte-order mark is dropped; a declaration of another encoding means
// Windows-1252; otherwise UTF-8, with bytes that are not UTF-8 read as Windows-1252.
QString decodificarXml(const QByteArray& ABytes);
// The namespaces declared by the elements still open at a point of a text, followed from its start: a
// document cut out of a wrapper (a batch, an archive) may be in a namespace only the wrapper declares.
class EscopoDoTexto {
public:
    explicit EscopoDoTexto(const QString& texto) : FTexto(texto) {}
    // Follows the tags up to `ate`, from where it stopped; `depois` of a piece of whole elements it skips.
    void seguirAte(qsizetype ate);
    void pularAte(qsizetype depois) { FPos = std::max(FPos, depois); }
    // The piece (a start tag first) with the declarations in scope that its start tag does not make itself;
    // the piece as it is when there are none.
    QString comDeclaracoes(const QString& peca) const;

private:
    using Declaracoes = std::vector<std::pair<QString, QString>>; // prefix ("" the default), namespace
    const QString& FTexto;
    qsizetype FPos = 0;
    std::vector<std::pair<QString, Declaracoes>> FAbertos;
};
// Why a stored document file gave no text: a path that is no regular file or could not be opened, or a file
// larger than one document may be.
enum class FalhaDoArquivo { nenhuma, naoAberto, grande };
// The text of a stored document file (an event, a voiding) read whole: a UTF-16 or UTF-32 byte-order mark
// decides its encoding, otherwise as decodificarXml (the declaration, UTF-8 when none). On a failure the text
// is empty, and for one not opened `motivo` gives the system's reason.
QString textoDoArquivoGuardado(const QString& caminho, FalhaDoArquivo& falha, QString& motivo);
// What is said of a failure: "Arquivo: <caminho> não encontrado." or "Arquivo: <caminho> maior que o tamanho
// permitido para <oQue>." (oQue: "um evento"); empty for none.
QString erroDoArquivoGuardado(FalhaDoArquivo falha, const QString& caminho, const QString& oQue);
// The text of the stored file, or the family's exception (Excecao) saying why there is none.
template <class Excecao> QString textoGuardado(const QString& caminho, const QString& oQue) {
    FalhaDoArquivo falha = FalhaDoArquivo::nenhuma;
    QString motivo;
    const QString texto = textoDoArquivoGuardado(caminho, falha, motivo);
    if (falha != FalhaDoArquivo::nenhuma)
        throw Excecao(erroDoArquivoGuardado(falha, caminho, oQue));
    return texto;
}
// The modal group `tag` of a document's text standing alone, in the namespace `ns` declared on it and after
// a UTF-8 declaration, for its own schema to check; empty when the text holds no such group. With
// `aceitarPrefixo` the group may carry a prefix (declared for it) and attributes; otherwise only a bare
// `<tag>` is taken.
QString grupoDoModalIsolado(const QString& AXML, const QString& tag, const QString& ns, bool aceitarPrefixo);

} // namespace talvex::dfe
