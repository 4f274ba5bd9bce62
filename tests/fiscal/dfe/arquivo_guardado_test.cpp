// A stored document file (an event, a voiding) read back whole in the encoding its mark or declaration names.

#include "fiscal/dfe/texto_xml.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace arquivo_guardado {

using talvex::dfe::FalhaDoArquivo;

// The accented letters make the test tell: they take one byte in Latin-1 and two in UTF-8, so
// reading with the wrong encoding changes the text.
const QString kTexto = QStringLiteral("<evento><xJust>Correção de endereço</xJust></evento>");

// Writes the bytes untouched and returns the full path. The file is closed when f goes out of
// scope, so its content is on disk before the caller reads it. A failed open is reported with
// EXPECT because ASSERT cannot be used in a function that returns a value.
QString gravado(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes) {
    QFile f(dir.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(nome);
    f.write(bytes);
    return f.fileName();
}

TEST(ArquivoGuardado, CodificacaoPelaMarcaOuPelaDeclaracao) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The return type is spelled out because encode() gives a proxy tied to the local encoder; it
    // has to become bytes before that encoder is gone.
    const auto comMarca = [](QStringConverter::Encoding e) -> QByteArray {
        QStringEncoder codificador(e, QStringConverter::Flag::WriteBom);
        return codificador.encode(kTexto);
    };
    // The mark is dropped from the expected text, while an XML declaration stays in it.
    const struct {
        const char* nome;
        QByteArray bytes;
        QString esperado;
    } casos[] = {
        {"utf8-sem-declaracao", kTexto.toUtf8(), kTexto},
        {"utf8-com-marca", QByteArray("\xEF\xBB\xBF") + kTexto.toUtf8(), kTexto},
        {"latin1-declarado",
         QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + kTexto.toLatin1(),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + kTexto},
        // A file saved as "Unicode" by a desktop editor: the mark alone names the encoding.
        {"utf16le-com-marca", comMarca(QStringConverter::Utf16LE), kTexto},
        {"utf16be-com-marca", comMarca(QStringConverter::Utf16BE), kTexto},
        {"utf32le-com-marca", comMarca(QStringConverter::Utf32LE), kTexto},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both outputs start with values of a failure, so the checks below show that a successful
        // read resets them.
        FalhaDoArquivo falha = FalhaDoArquivo::grande;
        QString motivo = QStringLiteral("antes");
        EXPECT_EQ(talvex::dfe::textoDoArquivoGuardado(gravado(dir, QString::fromLatin1(c.nome), c.bytes),
                                                      falha, motivo),
                  c.esperado);
        EXPECT_EQ(falha, FalhaDoArquivo::nenhuma);
        EXPECT_TRUE(motivo.isEmpty());
    }
}

} // namespace arquivo_guardado
