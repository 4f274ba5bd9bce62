// The code tables of the CF-e and of the network settings: every member writes its code and reads back from
// it in any letter case, a text that is no code gives the type's first member, and the members the layout
// gives no code (or shares) behave as the device expects.

#include "fiscal/sat/conversao_sat.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace talvex::sat;

namespace {

struct Tipo {
    const char* nome;
    int membros;
    std::function<QString(int)> escrever;
    std::function<int(bool&, const QString&)> ler;
    int primeiro;
    // Members written with no code, or with the code of another member (which the code then reads as).
    std::map<int, int> semCodigoProprio;
};

template <class E>
Tipo tipo(const char* nome, E ultimo, QString (*w)(E), E (*r)(bool&, const QString&), E primeiro,
          std::map<int, int> semCodigo = {}) {
    return {nome,
            int(ultimo) + 1,
            [w](int v) { return w(static_cast<E>(v)); },
            [r](bool& ok, const QString& s) { return int(r(ok, s)); },
            int(primeiro),
            std::move(semCodigo)};
}

constexpr int semCodigo = -1;

std::vector<Tipo> tipos() {
    using C = TCSTIcms;
    std::map<int, int> cst{{int(C::cstVazio), semCodigo},      {int(C::cstICMSOutraUF), int(C::cst90)},
                           {int(C::cstPart10), int(C::cst10)}, {int(C::cstPart90), int(C::cst90)},
                           {int(C::cstRep41), int(C::cst41)},  {int(C::cstRep60), int(C::cst60)}};
    for (C c : {C::cst01, C::cst12, C::cst13, C::cst14, C::cst21, C::cst72, C::cst73, C::cst74})
        cst[int(c)] = semCodigo;
    return {
        tipo("TpAmb", TRUVeTipoAmbiente::taHomologacao, TpAmbToStr, StrToTpAmb,
             TRUVeTipoAmbiente::taProducao),
        tipo("RegTrib", TRegTrib::RTRegimeNormal, RegTribToStr, StrToRegTrib, TRegTrib::RTRegimeNormal),
        tipo("RegTribISSQN", TRegTribISSQN::RTISSNenhum, talvex::sat::RegTribISSQNToStr, StrToRegTribISSQN,
             TRegTribISSQN::RTISSMicroempresaMunicipal),
        tipo("IndRatISSQN", TindRatISSQN::irNao, IndRatISSQNToStr, StrToIndRatISSQN, TindRatISSQN::irSim),
        tipo("IndRegra", TindRegra::irTruncamento, IndRegraToStr, StrToIndRegra, TindRegra::irArredondamento),
        tipo("IndIncentivo", TindIncentivo::iiNao, IndIncentivoToStr, StrToIndIncentivo,
             TindIncentivo::iiSim),
        tipo("Orig", TOrigemMercadoria::oeVazio, OrigToStr, StrToOrig, TOrigemMercadoria::oeNacional,
             {{int(TOrigemMercadoria::oeVazio), semCodigo}}),
        tipo("CSOSNIcms", TCSOSNIcms::csosn900, talvex::sat::CSOSNIcmsToStr, StrToCSOSNIcms,
             TCSOSNIcms::csosnVazio, {{int(TCSOSNIcms::csosnVazio), semCodigo}}),
        tipo("CSTICMS", TCSTIcms::cst74, CSTICMSToStr, StrToCSTICMS, TCSTIcms::cstVazio, cst),
        tipo("CSTPIS", TCSTPis::pis99, CSTPISToStr, StrToCSTPIS, TCSTPis::pis01),
        tipo("CSTCOFINS", TCSTCofins::cof99, CSTCOFINSToStr, StrToCSTCOFINS, TCSTCofins::cof01),
        tipo("CodigoMP", TCodigoMP::mpOutros, CodigoMPToStr, StrToCodigoMP, TCodigoMP::mpDinheiro),
        tipo("TipoInterface", TTipoInterface::infWIFI, TipoInterfaceToStr, StrToTipoInterface,
             TTipoInterface::infETHE),
        tipo("SegSemFio", TSegSemFio::segWPA_ENTERPRISE, SegSemFioToStr, StrToSegSemFio, TSegSemFio::segNONE,
             {{int(TSegSemFio::segNONE), semCodigo}}),
        tipo("TipoLan", TTipoLan::lanIPFIX, TipoLanToStr, StrToTipoLan, TTipoLan::lanDHCP),
    };
}

TEST(CodigosSat, CadaMembroVaiEVoltaEmQualquerCaixa) {
    for (const Tipo& t : tipos()) {
        std::set<QString> vistos;
        for (int v = 0; v < t.membros; ++v) {
            SCOPED_TRACE(std::string(t.nome) + " " + std::to_string(v));
            const QString c = t.escrever(v);
            const auto especial = t.semCodigoProprio.find(v);
            if (especial != t.semCodigoProprio.end() && especial->second == semCodigo) {
                EXPECT_TRUE(c.isEmpty()) << qPrintable(c);
                continue;
            }
            ASSERT_FALSE(c.isEmpty());
            const int esperado = especial != t.semCodigoProprio.end() ? especial->second : v;
            if (esperado == v)
                EXPECT_TRUE(vistos.insert(c).second) << "code given twice: " << qPrintable(c);
            for (const QString& forma : {c, c.toLower(), c.toUpper()}) {
                bool ok = false;
                EXPECT_EQ(t.ler(ok, forma), esperado) << qPrintable(forma);
                EXPECT_TRUE(ok);
            }
        }
        for (const char* nenhum : {"", "XX", " 1", "99999"}) {
            bool ok = true;
            EXPECT_EQ(t.ler(ok, QString::fromLatin1(nenhum)), t.primeiro) << t.nome << " '" << nenhum << "'";
            EXPECT_FALSE(ok) << t.nome << " '" << nenhum << "'";
        }
    }
}

// The readings the device's documents rely on beyond the members' own codes.
TEST(CodigosSat, LeiturasDoLeiaute) {
    bool ok = false;
    EXPECT_EQ(StrToCSTICMS(ok, QStringLiteral("91")), TCSTIcms::cstICMSOutraUF);
    EXPECT_EQ(StrToCSTICMS(ok, QStringLiteral("SN")), TCSTIcms::cstICMSSN);
    EXPECT_EQ(StrToCSTICMS(ok, QStringLiteral("10PART")), TCSTIcms::cstPart10);
    EXPECT_EQ(StrToCSTICMS(ok, QStringLiteral("60rep")), TCSTIcms::cstRep60);
    // The members without a code are never read: "72" is no CF-e code.
    EXPECT_EQ(StrToCSTICMS(ok, QStringLiteral("72")), TCSTIcms::cstVazio);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cstICMSOutraUF), QStringLiteral("90"));
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cst72), QString());
    // "0" is the older code of the normal regime; only "3" is written.
    EXPECT_EQ(StrToRegTrib(ok, QStringLiteral("0")), TRegTrib::RTRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(RegTribToStr(TRegTrib::RTRegimeNormal), QStringLiteral("3"));
    // 14 is no payment means of the layout.
    EXPECT_EQ(StrToCodigoMP(ok, QStringLiteral("14")), TCodigoMP::mpDinheiro);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTipoLan(ok, QStringLiteral("pppoe")), TTipoLan::lanPPPoE);
    EXPECT_EQ(talvex::sat::RegTribISSQNToStr(TRegTribISSQN::RTISSNenhum), QStringLiteral("0"));
}

} // namespace
