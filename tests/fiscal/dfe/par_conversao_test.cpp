/*
 * Checks the conversion functions that two macros generate from tables, one pairing enum members
 * with codes and one listing version texts, plus the lookup of captions by member.
 */
#include "fiscal/dfe/par_conversao.h"

#include <gtest/gtest.h>

namespace par_teste {

enum class TCor : std::uint8_t { corAzul, corVerde, corCinza, corSemCodigo };
// corVerde has two codes (the later one is written), "X" two members (the later one is read), corSemCodigo
// none; the table starts with a member that is not the first.
TALVEX_DFE_PARES(Cor, TCor, {"V", corVerde}, {"a", corAzul}, {"verde", corVerde}, {"X", corAzul},
                 {"X", corCinza})

enum class TVersao : std::uint8_t { ve200, ve310, ve400 };
TALVEX_DFE_VERSOES(Versao, TVersao, "2.00", "3.10", "4.00")

} // namespace par_teste

using namespace par_teste;

TEST(ParConversao, PairsWriteTheLastCodeOfAMemberAndReadTheLastMemberOfACode) {
    EXPECT_EQ(CorToStr(TCor::corVerde), "verde");
    EXPECT_EQ(CorToStr(TCor::corAzul), "X");
    EXPECT_EQ(CorToStr(TCor::corSemCodigo), "");

    struct Caso {
        const char* texto;
        TCor valor;
        bool ok;
    };
    // Case is ignored but blanks are not: "A" finds "a", while " a" finds nothing. A miss gives
    // corVerde, the member of the table's first pair, not corAzul, the enum's zero.
    const Caso casos[] = {
        {"A", TCor::corAzul, true},    {"VERDE", TCor::corVerde, true}, {"x", TCor::corCinza, true},
        {" a", TCor::corVerde, false}, {"", TCor::corVerde, false},     {"Z", TCor::corVerde, false},
    };
    for (const Caso& c : casos) {
        // Starts as the opposite of the expected flag, so a conversion that never sets it fails.
        bool ok = !c.ok;
        EXPECT_EQ(StrToCor(ok, QString::fromUtf8(c.texto)), c.valor) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
}

TEST(ParConversao, VersionsGiveTheirHundredths) {
    EXPECT_EQ(VersaoToInt(TVersao::ve310), 310);
    EXPECT_EQ(VersaoToDbl(TVersao::ve310), 3.1);
    EXPECT_EQ(VersaoToDbl(TVersao::ve400), 4.0);
    // A value outside the three listed versions gives 0.
    EXPECT_EQ(VersaoToInt(static_cast<TVersao>(7)), 0);
    bool ok = false;
    EXPECT_EQ(StrToVersao(ok, QStringLiteral("3.10")), TVersao::ve310);
    EXPECT_TRUE(ok);
}

TEST(ParConversao, CaptionsAreUtf8AndEmptyPastTheTable) {
    static constexpr const char* textos[] = {"Cartão", "Crédito"};
    // The member's ordinal picks the caption: corVerde is 1, the second text; corCinza is 2, past
    // the end.
    EXPECT_EQ(talvex::dfe::textoDe(TCor::corVerde, textos), QStringLiteral("Crédito"));
    EXPECT_EQ(talvex::dfe::textoDe(TCor::corCinza, textos), QString());
}
