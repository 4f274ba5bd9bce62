// A new manifest's defaults, and a full tree built and freed (the sanitizer build checks that every item is
// freed once).
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "mdfe_fixture.h"

#include <gtest/gtest.h>

namespace mdfe_modelo_teste {

using namespace RUVeMDFe;

// Values are read straight from new objects, with no setter called first, so a member that loses
// its initialiser shows up here.
TEST(MDFeModelo, NewManifestAndNewItemsHaveTheirDefaults) {
    TMDFe m;
    EXPECT_EQ(m.infMDFe.versao, 0);
    EXPECT_TRUE(m.Ide.modelo.isEmpty());
    EXPECT_EQ(m.Ide.tpTransp, TTransportadorMDFe::ttNenhum);
    EXPECT_EQ(m.Ide.modal, TModalMDFe::moRodoviario);
    EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao);
    EXPECT_EQ(m.Ide.indCarregaPosterior, TIndicador::tiNao);
    EXPECT_FALSE(m.Ide.dhEmi.isValid());
    // A count cannot be negative, so a sum of 0 means that all four lists are empty.
    EXPECT_EQ(m.infDoc.infMunDescarga.Count() + m.seg.Count() + m.lacres.Count() + m.autXML.Count(), 0);
    EXPECT_TRUE(m.procMDFe().nProt.isEmpty());

    TinfPagCollectionItem* p = m.rodo.infANTT.infPag.New();
    EXPECT_EQ(p->indAltoDesemp, TIndicador::tiNao) << "no high-performance operation unless declared";
    EXPECT_EQ(p->indAntecipaAdiant, TIndicador::tiNao);
    EXPECT_EQ(p->indPag, TIndPag::ipVista);
    EXPECT_EQ(p->tpAntecip, TtpAntecip::taNenhum);

    // Add and New both hand back the item they appended, which lets the calls be chained.
    TinfCTeCollectionItem* c = m.infDoc.infMunDescarga.Add()->infCTe.New();
    EXPECT_EQ(c->indPrestacaoParcial, TIndicadorEx::tieNenhum);
    EXPECT_EQ(c->infUnidTransp.Count() + c->peri.Count() + c->infNFePrestParcial.Count(), 0);
    EXPECT_EQ(c->infEntregaParcial.qtdTotal + c->infEntregaParcial.qtdParcial, 0);
    EXPECT_EQ(m.rodo.infANTT.valePed.categCombVeic, TcategCombVeic::tcNenhum);
    EXPECT_EQ(m.prodPred.tpCarga, TCarga::tcGranelSolido);

    // Add fills indexes 0 to 2 with "0", "1" and "2", so the item from New must land at index 3
    // and index 1 must still read "1".
    for (int i = 0; i < 3; ++i)
        m.lacres.Add()->nLacre = QString::number(i);
    TlacresCollectionItem* quarto = m.lacres.New();
    EXPECT_EQ(m.lacres.Count(), 4);
    EXPECT_EQ(m.lacres[3], quarto);
    EXPECT_EQ(m.lacres[1]->nLacre, "1");
}

TEST(MDFeModelo, AFullTreeIsFreedWithItsOwner) {
    auto m = std::make_unique<TMDFe>();
    mdfe_teste::preencher(*m);
    TinfMunDescargaCollectionItem* mun = m->infDoc.infMunDescarga[0];
    // Twenty transport units hang from the first CT-e, so the Delete below has a deep subtree to
    // free rather than a bare item.
    for (int i = 0; i < 20; ++i)
        mdfe_teste::unidades(mun->infCTe[0]->infUnidTransp, QString::number(i));
    // The CT-e is freed here and must not be freed again by the reset. The count of 0 afterwards
    // also relies on preencher leaving exactly one CT-e.
    mun->infCTe.Delete(0);
    EXPECT_EQ(mun->infCTe.Count(), 0);
    // From here mun dangles, since its owner is gone.
    m.reset();
}

} // namespace mdfe_modelo_teste
