// The MDF-e code tables where they are irregular: gaps in a numbering, empty codes, "99", letter case, a
// leading blank, the version and schema names, and the event codes through the shared registry.
#include "fiscal/mdfe/conversao_mdfe.h"

#include "fiscal/dfe/conversao_legada.h"

#include <functional>
#include <gtest/gtest.h>

namespace mdfe_conversao_teste {

using namespace RUVeMDFeConversao;

// One round trip: the text goes through the reader to a member, then through the writer back to
// text. Comparing the written text instead of the member lets rows for different enums share one
// table.
struct Caso {
    const char* conversao;
    const char* texto;
    // The member the text reads as, given as the code it writes back (a text that is no code reads as the
    // first member of its table).
    const char* escrito;
    // The flag the reader has to leave. The text alone can't tell a code from a refusal: for
    // categCombVeic both "" and "03" write back "", but only "" is a code.
    bool ok;
    std::function<QString(bool&, const QString&)> idaEVolta;
};

// E is deduced from both pointers, so pairing a reader with the writer of another enum does not
// compile.
template <class E>
std::function<QString(bool&, const QString&)> par(E (*de)(bool&, const QString&), QString (*para)(E)) {
    // The pointers are captured by value, so the result outlives this call; ok goes through by
    // reference, which is how the reader's flag gets back to the loop.
    return [de, para](bool& ok, const QString& s) { return para(de(ok, s)); };
}

TEST(MDFeConversao, IrregularCodesReadAndWriteBack) {
    const Caso casos[] = {
        {"tpEmit", "3", "3", true, par(&StrToTpEmitente, &TpEmitenteToStr)},
        {"tpEmit", "4", "1", false, par(&StrToTpEmitente, &TpEmitenteToStr)},
        {"tpTransp", "", "0", false, par(&StrToTTransportador, &TTransportadorToStr)},
        {"categCombVeic", "03", "", false, par(&StrTocategCombVeic, &categCombVeicToStr)},
        {"categCombVeic", "05", "", false, par(&StrTocategCombVeic, &categCombVeicToStr)},
        {"categCombVeic", "09", "", false, par(&StrTocategCombVeic, &categCombVeicToStr)},
        {"categCombVeic", "04", "04", true, par(&StrTocategCombVeic, &categCombVeicToStr)},
        {"categCombVeic", "14", "14", true, par(&StrTocategCombVeic, &categCombVeicToStr)},
        {"categCombVeic", "", "", true, par(&StrTocategCombVeic, &categCombVeicToStr)},
        {"indAltoDesemp", "", "", true, par(&StrToindAltoDesemp, &indAltoDesempToStr)},
        {"indAltoDesemp", "0", "1", false, par(&StrToindAltoDesemp, &indAltoDesempToStr)},
        {"tpAntecip", "0", "0", true, par(&StrTotpAntecip, &tpAntecipToStr)},
        {"tpAntecip", "", "", true, par(&StrTotpAntecip, &tpAntecipToStr)},
        {"tpValePed", "", "", true, par(&StrTotpValePed, &tpValePedToStr)},
        {"tpValePed", " 01", "", false, par(&StrTotpValePed, &tpValePedToStr)},
        {"tpComp", "99", "99", true, par(&StrToTComp, &TCompToStr)},
        {"tpComp", "05", "01", false, par(&StrToTComp, &TCompToStr)},
        {"tpCarga", "12", "12", true, par(&StrToTCarga, &TCargaToStr)},
        {"tpCarga", " 12", "01", false, par(&StrToTCarga, &TCargaToStr)},
        {"modal", "", "1", false, par(&StrToModalMDFe, &ModalMDFeToStr)},
        {"servico", "mdferecepcaosinc", "MDFeRecepcaoSinc", true,
         par(&ServicoToLayOutMDFe, &LayOutMDFeToServico)},
        {"servico", "MDFeURLQRCode", "MDFeRecepcao", false, par(&ServicoToLayOutMDFe, &LayOutMDFeToServico)},
    };
    for (const Caso& c : casos) {
        // Starts as the opposite of the expected flag, so a reader that leaves it untouched fails
        // the row.
        bool ok = !c.ok;
        // This comparison runs the conversion, so it has to come before the check of ok. Traced
        // for tpCarga " 12": the blank is not trimmed, the text matches no code, the first member
        // is returned and written as "01", and ok ends false.
        EXPECT_EQ(c.idaEVolta(ok, QString::fromUtf8(c.texto)), QString::fromUtf8(c.escrito))
            << c.conversao << " '" << c.texto << "'";
        EXPECT_EQ(ok, c.ok) << c.conversao << " '" << c.texto << "'";
    }
    // This layout writes back no service name, in line with the table's last row, where its name
    // is refused as a service.
    EXPECT_EQ(LayOutMDFeToServico(TLayOutMDFe::LayMDFeURLQRCode), "");
    EXPECT_EQ(LayOutMDFeToSchema(TLayOutMDFe::LayMDFeRecepcaoSinc), TSchemaMDFe::schMDFe);
    EXPECT_EQ(RspSegMDFeToStrText(TRspSegMDFe::rsTomadorServico), "TOMADOR SERVICO");
}

TEST(MDFeConversao, VersionsAndSchemaNames) {
    bool ok = false;
    EXPECT_EQ(DblToVersaoMDFe(ok, 3.00), TVersaoMDFe::ve300);
    EXPECT_TRUE(ok);
    // An unknown version gives the same member as a real 1.00, so only the flag tells them apart.
    // The expected flags run true, false, true on one variable, so each call has to write it.
    EXPECT_EQ(DblToVersaoMDFe(ok, 2.00), TVersaoMDFe::ve100);
    EXPECT_FALSE(ok);
    EXPECT_EQ(DblToVersaoMDFe(ok, 1.00), TVersaoMDFe::ve100);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VersaoMDFeToDbl(TVersaoMDFe::ve300), 3.00);
    EXPECT_EQ(VersaoMDFeToInt(TVersaoMDFe::ve100), 100);
    EXPECT_EQ(VersaoModalMDFeToStr(TVersaoMDFe::ve100, TModalMDFe::moFerroviario), "1.00");
    // The name is the member's without its "sch" prefix, with the letter case kept.
    EXPECT_EQ(SchemaMDFeToStr(TSchemaMDFe::schevAlteracaoPagtoServMDFe), "evAlteracaoPagtoServMDFe");
    EXPECT_EQ(SchemaMDFeToStr(TSchemaMDFe::schmdfeModalRodoviario), "mdfeModalRodoviario");
    EXPECT_EQ(SchemaMDFeToStr(TSchemaMDFe::schErro), "Erro");
}

// Reached directly and, as other code reaches it, through the frame's registry under "MDFe" in any case.
TEST(MDFeConversao, EventCodesDirectAndThroughTheRegistry) {
    using E = TRUVeTipoEvento;
    // Two rows share teNaoMapeado: "-99999" is that member's own code and reads as valid, while
    // "110110" falls back to it with the flag false.
    const struct {
        const char* codigo;
        E tipo;
        bool ok;
    } casos[] = {{"110112", E::teEncerramento, true},
                 {"310112", E::teEncerramentoFisco, true},
                 {"110118", E::teAlteracaoPagtoServMDFe, true},
                 {"110110", E::teNaoMapeado, false},
                 {"-99999", E::teNaoMapeado, true}};
    for (const auto& c : casos) {
        for (const char* modelo : {"", "MDFe", "mdfe"}) {
            // Reset for each route, so the flag left by one route can't satisfy the check of the
            // next.
            bool ok = !c.ok;
            // An empty modelo starts with the terminating zero, which is false, and so picks the
            // direct call; "MDFe" and "mdfe" go through the registry.
            const E tipo = *modelo ? RUVeDFeConversao::StrToTpEventoDFe(ok, c.codigo, modelo)
                                   : StrToTpEventoMDFe(ok, c.codigo);
            EXPECT_EQ(tipo, c.tipo) << c.codigo << " " << modelo;
            EXPECT_EQ(ok, c.ok) << c.codigo << " " << modelo;
        }
    }
}

} // namespace mdfe_conversao_teste
