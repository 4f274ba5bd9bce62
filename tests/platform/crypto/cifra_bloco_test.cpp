// The AES block cipher in codebook mode: the standard's known answers for the three key sizes, a value of
// several blocks enciphered block by block (equal blocks, equal cipher) and back, and the refusals.

#include "platform/crypto/cifra_bloco.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace talvex::crypto;

namespace {

// Gives the bytes 00, 01, 02 and so on; n = 16 ends at 0f. For 16, 24 and 32 these are the keys of
// the published examples, while other lengths serve to provoke a refusal.
QByteArray chaveSequencial(int n) {
    QByteArray k;
    for (int i = 0; i < n; ++i)
        k.append(char(i));
    return k;
}

} // namespace

TEST(CifraAesEcb, TheStandardsKnownAnswers) {
    const QByteArray texto = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const struct {
        int bytes;
        const char* cifrado;
    } casos[] = {
        {16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {32, "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const auto& k : casos) {
        // Names the key size in a failure message, since all three cases share the same checks.
        SCOPED_TRACE(k.bytes);
        const QByteArray chave = chaveSequencial(k.bytes);
        EXPECT_EQ(CifrarAesEcb(chave, texto).toHex(), QByteArray(k.cifrado));
        EXPECT_EQ(DecifrarAesEcb(chave, QByteArray::fromHex(k.cifrado)), texto);
    }
}

TEST(CifraAesEcb, EveryBlockOfALongValueAndTheRefusals) {
    const QByteArray chave = chaveSequencial(16);
    const QByteArray bloco = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // The first and third blocks are equal and the middle one differs, so the checks can tell the
    // blocks apart.
    const QByteArray texto = bloco + QByteArray(16, 'x') + bloco;
    const QByteArray c = CifrarAesEcb(chave, texto);
    // Three blocks in, three out: no padding block is added.
    ASSERT_EQ(c.size(), 48);
    EXPECT_EQ(c.left(16).toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
    EXPECT_EQ(c.mid(32), c.left(16));
    EXPECT_NE(c.mid(16, 16), c.left(16));
    EXPECT_EQ(DecifrarAesEcb(chave, c), texto);
    EXPECT_TRUE(CifrarAesEcb(chave, QByteArray()).isEmpty());
    // A partial block is refused, not padded.
    EXPECT_THROW(CifrarAesEcb(chave, QByteArray(15, 'a')), std::invalid_argument);
    // The text is one whole block, so only the key length of 20 can cause the refusal.
    EXPECT_THROW(CifrarAesEcb(chaveSequencial(20), bloco), std::invalid_argument);
    EXPECT_THROW(DecifrarAesEcb(QByteArray(), bloco), std::invalid_argument);
}
