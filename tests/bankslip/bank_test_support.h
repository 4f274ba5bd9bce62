#pragma once
// Helpers the bank tests share: a remittance written to memory and split into its records, positions read
// the way a bank's manual states them, a return read from bytes.
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/text_codec.h"
#include "test_paths.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace talvex::bankslip::testing {

// Characters pos to pos + len - 1 (1-based) of the line.
inline QString at(const QString& line, int pos, int len) {
    return line.mid(pos - 1, len);
}

// A record of the given length with Latin-1 texts at 1-based positions, blanks elsewhere.
inline QString cnabLine(int length, std::initializer_list<std::pair<int, const char*>> parts) {
    QString l(length, QLatin1Char(' '));
    for (const auto& [pos, text] : parts)
        l.replace(pos - 1, int(qstrlen(text)), QString::fromLatin1(text));
    return l;
}

// A CNAB 240 detail segment of batch 0001: bank number, segment letter and the given texts.
inline QString cnabSegment(const char* banco, char segmento,
                           std::initializer_list<std::pair<int, const char*>> parts) {
    QString l = cnabLine(240, parts);
    l.replace(0, 8, QString::fromLatin1(banco) + QStringLiteral("00013"));
    l[13] = QLatin1Char(segmento);
    return l;
}

// The records of a remittance; a refusal leaves the list empty and the message in `error`.
inline QStringList remessaRecords(TRUVeBoleto& boleto, QString* error = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        boleto.GerarRemessaStream(1, buffer);
    } catch (const ERUVeException& e) {
        if (error)
            *error = e.Message();
        return {};
    }
    QString text = DecodeWin1252(buffer.data());
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

inline QString readReturnBytes(TRUVeBoleto& boleto, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        boleto.LerRetorno(&buffer);
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

// A return whose line `linha` (1-based) carries at `posicao` the two-character occurrence `codigo`, which its
// bank's table lacks: refused naming the line, the field's positions and the value, no title kept.
inline void expectOccurrenceRefused(TRUVeBoleto& boleto, const QByteArray& arquivo, int linha, int posicao,
                                    const char* codigo) {
    const QString erro = readReturnBytes(boleto, arquivo);
    EXPECT_TRUE(erro.contains(QStringLiteral("linha %1, campo ").arg(linha)) &&
                erro.contains(QStringLiteral("(posições %1 a %2): valor \"%3\" não é um código de ocorrência")
                                  .arg(posicao)
                                  .arg(posicao + 1)
                                  .arg(QLatin1String(codigo))))
        << erro.toStdString();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

// The same for the lines of a file, that code put at the position first.
inline void expectOccurrenceRefused(TRUVeBoleto& boleto, QStringList linhas, int linha, int posicao,
                                    const char* codigo) {
    linhas[linha - 1].replace(posicao - 1, 2, QString::fromLatin1(codigo));
    expectOccurrenceRefused(boleto, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(),
                            linha, posicao, codigo);
}

// A file below the tests' fixtures folder; one that cannot be read fails the test.
inline QByteArray fixtureFile(const char* relative) {
    QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/")) +
            QLatin1String(relative));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
    return f.readAll();
}

// The golden file a remittance is held against; with TALVEX_WRITE_GOLDEN=1 the remittance is written as it
// (for a layout changed on purpose: check the file's difference before committing it).
inline QByteArray goldenFile(const char* relative, const QByteArray& escrito) {
    if (qEnvironmentVariableIntValue("TALVEX_WRITE_GOLDEN") == 1) {
        QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/")) +
                QLatin1String(relative));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(escrito) == escrito.size()) << relative;
    }
    return fixtureFile(relative);
}

// A return read over a file dated 1 January 2020: refused with a message holding `mensagem`, no title left
// and the file's date as it was.
inline void expectReturnRefusedKeepingDate(TRUVeBoleto& boleto, const QByteArray& arquivo,
                                           const char* mensagem) {
    boleto.DataArquivo = QDate(2020, 1, 1);
    const QString erro = readReturnBytes(boleto, arquivo);
    EXPECT_TRUE(erro.contains(QString::fromUtf8(mensagem))) << erro.toStdString();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto.DataArquivo, QDate(2020, 1, 1));
}

// The remittance numbered `numero`, byte for byte the golden file.
inline void expectRemittanceIsGolden(TRUVeBoleto& boleto, int numero, const char* golden) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    boleto.GerarRemessaStream(numero, buffer);
    EXPECT_EQ(buffer.data(), goldenFile(golden, buffer.data())) << golden;
}

// The remittance numbered `numero`, written twice: the same bytes both times, and those of the golden file.
inline void expectRemittanceAsGolden(TRUVeBoleto& boleto, int numero, const char* golden) {
    QByteArray primeira;
    for (int vez = 0; vez < 2; ++vez) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(numero, buffer);
        if (vez == 0)
            primeira = buffer.data();
        else
            EXPECT_EQ(buffer.data(), primeira) << golden;
    }
    EXPECT_EQ(primeira, goldenFile(golden, primeira)) << golden;
}

// The message of the component's refusal of the action; empty when it went through.
inline QString refusalMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

static inline QByteArray cnabFixture(const QString& relative) {
    QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/cnab/")) + relative);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The detail lines of a return file as the bank wrote them (encoding and line ends aside).
inline QStringList fixtureLines(const QByteArray& bytes) {
    QString text = DecodeWin1252(bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.leftJustified(400, QLatin1Char(' '));
    return lines;
}

} // namespace talvex::bankslip::testing
