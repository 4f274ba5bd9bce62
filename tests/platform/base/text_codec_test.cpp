/*
 * Pins down the conversion between QString and Windows-1252 bytes, and how DecodeText chooses
 * between UTF-8 and Windows-1252.
 */
#include "platform/base/text_codec.h"

#include <gtest/gtest.h>

TEST(TextCodec, Win1252RoundTripAndUnmappableCharacters) {
    const QString text = QStringLiteral("ação R$ €");
    const QByteArray bytes = EncodeWin1252(text);
    EXPECT_EQ(bytes, QByteArray("a\xE7\xE3o R$ \x80"));
    EXPECT_EQ(DecodeWin1252(bytes), text);
    // One "?" per character, also for a character outside the basic plane.
    EXPECT_EQ(EncodeWin1252(QStringLiteral("日本 ") + QString::fromUcs4(U"\U0001F600")), QByteArray("?? ?"));
    EXPECT_EQ(DecodeWin1252("\x93ol\xE1\x94"), QStringLiteral("“olá”"));
}

TEST(TextCodec, DecodeTextPicksTheEncoding) {
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF\xC3\xA7"), QStringLiteral("ç")); // BOM dropped
    EXPECT_EQ(DecodeText("a\xC3\xA7\xC3\xA3o"), QStringLiteral("ação"));
    // E7 would open a three-byte UTF-8 sequence, but E3 is not a continuation byte, so the
    // fallback applies.
    EXPECT_EQ(DecodeText("a\xE7\xE3o"), QStringLiteral("ação")); // not UTF-8: Windows-1252
    EXPECT_TRUE(HasUtf8Bom("\xEF\xBB\xBFx"));
    // Two of the three mark bytes are not enough.
    EXPECT_FALSE(HasUtf8Bom("\xEF\xBB"));
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBFx"), QByteArray("x"));
    EXPECT_EQ(StripUtf8Bom("x"), QByteArray("x"));
}
