/*
 * Checks the PIX code text and its parts: the checksum, the text fitting and the assembled
 * payload, whose fields are a two-digit tag, a two-digit length and the value.
 */
#include "components/pix_brcode.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::components;

TEST(PixBRCodeTest, CrcIsCcittFalse) {
    EXPECT_EQ(pixCrc16(QByteArrayLiteral("123456789")), 0x29B1);
    EXPECT_EQ(pixCrc16(QByteArray()), 0xFFFF);
}

TEST(PixBRCodeTest, TextIsFittedWithoutAccentsOrControlCharacters) {
    // The tab is dropped, not turned into a space. Below, cutting at 11 leaves a trailing space,
    // which is trimmed to give 10 letters.
    EXPECT_EQ(pixFitText(QStringLiteral("  Açaí\tdo Pará  "), 25), QStringLiteral("Acaido Para"));
    EXPECT_EQ(pixFitText(QStringLiteral("ABCDEFGHIJ KLMNOP"), 11), QStringLiteral("ABCDEFGHIJ"));
}

TEST(PixBRCodeTest, PayloadEndsWithTheCrcOfEverythingBeforeIt) {
    const QString emv = pixBRCodeDinamico({QStringLiteral("Loja"), QStringLiteral("Natal"), QString(),
                                           QStringLiteral("HTTPS://pix.example/loc/1")});
    EXPECT_TRUE(emv.startsWith(QLatin1String("000201010212")));
    // Tag 25, length 17: the scheme is removed, even in capitals, before counting.
    EXPECT_TRUE(emv.contains(QLatin1String("2517pix.example/loc/1")));
    EXPECT_TRUE(emv.contains(QLatin1String("610800000000")));
    // Covers all but the last four characters and is zero-padded, so 0xA1 would give 00A1.
    const QString crc =
        QStringLiteral("%1").arg(pixCrc16(emv.left(emv.size() - 4).toLatin1()), 4, 16, QLatin1Char('0'));
    EXPECT_EQ(emv.right(4), crc.toUpper());
    EXPECT_THROW(
        pixBRCodeDinamico({QStringLiteral("Loja"), QString(), QString(), QStringLiteral("pix.example/1")}),
        EPixBRCode);
    EXPECT_THROW(pixBRCodeDinamico({QStringLiteral("Loja"), QStringLiteral("Natal"),
                                    QStringLiteral("123456789"), QStringLiteral("pix.example/1")}),
                 EPixBRCode);
}

} // namespace
