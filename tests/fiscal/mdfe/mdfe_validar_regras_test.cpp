// The ten rejection rules, each from a manifest that passes them all changed in one place, and the text two
// failures give.
#include "fiscal/mdfe/mdfe_validar_regras.h"

#include "fiscal/mdfe/mdfe_model.h"
#include "mdfe_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace mdfe_regras_teste {

using namespace RUVeMDFe;

// Road, own cargo, São Paulo, the traction vehicle owned by another party.
void limpo(TMDFe& m, TMDFeValidarRegras& v) {
    // The filled manifest comes first because the lines below override parts of it. The
    // validator's own fields must agree with the manifest, or the clean case would already fail on
    // state or environment.
    mdfe_teste::preencher(m);
    m.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    // An issuer carrying its own cargo may not list a CT-e (639), so the ones from preencher have
    // to go before any case runs.
    m.infDoc.infMunDescarga[0]->infCTe.Clear();
    m.Ide.UFFim = "SP";
    v.UF = "SP";
    v.CodigoUF = 35;
    v.Ambiente = TRUVeTipoAmbiente::taHomologacao;
}

// One row of the table: muda receives a manifest and validator already made valid by limpo and
// breaks, or harmlessly alters, one aspect.
struct Caso {
    const char* nome;
    std::function<void(TMDFe&, TMDFeValidarRegras&)> muda;
    const char* codigo; // nullptr: passes
};

TEST(MDFeRegras, EachRulePassesAndFails) {
    using Em = TTpEmitenteMDFe;
    // Two rows are subtle. The lower-case "sp" gives 247, so the state is compared with case. In
    // the year row, mid(8) drops "MDFe" plus four digits, state and year, and the prefix puts back
    // 35 with year 11, leaving the rest of the key as it was.
    const Caso casos[] = {
        {"clean", [](TMDFe&, TMDFeValidarRegras&) {}, nullptr},
        {"issuer's state", [](TMDFe& m, TMDFeValidarRegras&) { m.Emit.enderEmit.UF = "sp"; }, "247"},
        {"environment", [](TMDFe&, TMDFeValidarRegras& v) { v.Ambiente = TRUVeTipoAmbiente::taProducao; },
         "252"},
        {"year of the key",
         [](TMDFe& m, TMDFeValidarRegras&) { m.infMDFe.Id = "MDFe3511" + m.infMDFe.Id.mid(8); }, "666"},
        {"key not built yet", [](TMDFe& m, TMDFeValidarRegras&) { m.infMDFe.Id.clear(); }, "666"},
        {"global CT-e issuer listing a CT-e",
         [](TMDFe& m, TMDFeValidarRegras&) {
             m.Ide.tpEmit = Em::teTranspCTeGlobalizado;
             // The next row differs by not adding this item and passes, so the CT-e alone brings
             // the 540.
             m.infDoc.infMunDescarga[0]->infCTe.New();
             m.infDoc.infMunDescarga[0]->infNFe.Clear();
         },
         "540"},
        {"global CT-e issuer within the state",
         [](TMDFe& m, TMDFeValidarRegras&) {
             m.Ide.tpEmit = Em::teTranspCTeGlobalizado;
             m.infDoc.infMunDescarga[0]->infNFe.Clear();
         },
         nullptr},
        {"global CT-e issuer abroad",
         [](TMDFe& m, TMDFeValidarRegras&) {
             m.Ide.tpEmit = Em::teTranspCTeGlobalizado;
             m.infDoc.infMunDescarga[0]->infNFe.Clear();
             // EX at both ends still gives 541, so a start equal to the end is not enough to pass.
             m.Ide.UFFim = "EX";
             m.Ide.UFIni = "EX";
         },
         "541"},
        {"carrier listing an NF-e",
         [](TMDFe& m, TMDFeValidarRegras&) { m.Ide.tpEmit = Em::teTransportadora; }, "638"},
        {"own cargo listing a CT-e",
         [](TMDFe& m, TMDFeValidarRegras&) { m.infDoc.infMunDescarga[0]->infCTe.New(); }, "639"},
        {"no unloading municipality fails none of the document rules",
         [](TMDFe& m, TMDFeValidarRegras&) {
             // The same issuer kind gives 638 when an NF-e is listed. With no municipality there
             // is no document to object to.
             m.Ide.tpEmit = Em::teTransportadora;
             m.infDoc.infMunDescarga.Clear();
         },
         nullptr},
        {"state code 41", [](TMDFe&, TMDFeValidarRegras& v) { v.CodigoUF = 41; }, "226"},
        {"own vehicle with a carrier kind",
         [](TMDFe& m, TMDFeValidarRegras&) { m.rodo.veicTracao.prop.CNPJCPF.clear(); }, "458"},
        {"vehicle owned by the issuer",
         [](TMDFe& m, TMDFeValidarRegras&) { m.rodo.veicTracao.prop.CNPJCPF = m.Emit.CNPJCPF; }, "458"},
        {"own vehicle in layout 1.00",
         [](TMDFe& m, TMDFeValidarRegras& v) {
             // Clearing the owner gives 458 in the default layout. The layout that lifts the rule
             // is set on the validator, not through infMDFe.versao.
             m.rodo.veicTracao.prop.CNPJCPF.clear();
             v.VersaoDF = TVersaoMDFe::ve100;
         },
         nullptr},
        {"own vehicle without a carrier kind",
         [](TMDFe& m, TMDFeValidarRegras&) {
             // Rule 458 needs both halves, an own vehicle and a carrier kind; taking the kind away
             // lets the manifest pass.
             m.rodo.veicTracao.prop.CNPJCPF.clear();
             m.Ide.tpTransp = TTransportadorMDFe::ttNenhum;
         },
         nullptr},
        {"code equal to the number", [](TMDFe& m, TMDFeValidarRegras&) { m.Ide.cMDF = m.Ide.nMDF; }, "897"},
        {"eight equal digits", [](TMDFe& m, TMDFeValidarRegras&) { m.Ide.cMDF = 77777777; }, "897"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TMDFe m;
        // The validator is built over a manifest that is still empty and must see the later edits,
        // so it has to read m when Validar runs.
        TMDFeValidarRegras v(m);
        limpo(m, v);
        c.muda(m, v);
        const bool ok = v.Validar();
        if (!c.codigo) {
            EXPECT_TRUE(ok) << v.Erros.toStdString();
            EXPECT_TRUE(v.Erros.isEmpty());
            continue;
        }
        EXPECT_FALSE(ok);
        const QStringList linhas = v.Erros.split("\r\n");
        // Three pieces mean exactly one failure: the heading, the rule's line, and the empty text
        // after the closing line break. A second broken rule would make four.
        ASSERT_EQ(linhas.size(), 3) << v.Erros.toStdString();
        EXPECT_TRUE(linhas[1].startsWith(QString::fromLatin1(c.codigo) + "-Rejeição: "))
            << v.Erros.toStdString();
    }
}

TEST(MDFeRegras, TwoFailuresGiveTheHeadingAndBothLinesInOrder) {
    TMDFe m;
    TMDFeValidarRegras v(m);
    limpo(m, v);
    // The state code is spoiled before the state, yet 247 is expected ahead of 226: the order of
    // the text is that of the rules, not of the edits.
    v.CodigoUF = 41;
    v.UF = "PR";
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.Erros,
              QString::fromUtf8("Erro(s) nas Regras de negócios do Manifesto: 123\r\n"
                                "247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service\r\n"
                                "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\r\n"));
    // A second run starts afresh.
    v.CodigoUF = 35;
    // With both values restored, the same validator must pass and leave Erros empty, so Validar
    // may not append to the text of an earlier run.
    v.UF = "SP";
    EXPECT_TRUE(v.Validar());
    EXPECT_TRUE(v.Erros.isEmpty());
}

} // namespace mdfe_regras_teste
