/*
 * Checks the values a new TNFe starts with and that copying it is deep. After a copy the source is
 * changed, and the target must keep what it had.
 */
#include "fiscal/nfe/nfe_model.h"

#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/nfe_proc.h"

#include <gtest/gtest.h>

TEST(NFeModel, CriacaoECopia) {
    TNFe n;
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
    // Unlike the issuer's address, this one starts without a country code.
    EXPECT_EQ(n.Retirada.cPais, 0);
    EXPECT_EQ(n.infNFe.Versao, 0.0);
    EXPECT_EQ(n.Emit.CRT, RUVeNFeConversao::TDFeCRT::crtRegimeNormal);
    EXPECT_TRUE(n.procNFe().nProt.isEmpty());

    n.Ide.nNF = 9;
    n.Ide.NFref.New()->RefNF.nNF = 5;
    n.Ide.gPagAntecipado.Add()->refNFe = QStringLiteral("k");
    n.signature().DigestValue = QStringLiteral("d");
    n.procNFe().nProt = QStringLiteral("p");
    n.infNFeSupl.qrCode = QStringLiteral("q");

    TNFe c;
    // Taken before the copy so that the addresses can be compared: code holding a reference to a
    // group may go on using it after Assign.
    TSignature& assinaturaAntes = c.signature();
    c.Assign(n);
    EXPECT_EQ(&c.signature(), &assinaturaAntes) << "groups are never replaced";
    EXPECT_EQ(c.Ide.nNF, 9);
    EXPECT_EQ(c.signature().DigestValue, QStringLiteral("d"));
    EXPECT_EQ(c.procNFe().nProt, QStringLiteral("p"));
    EXPECT_EQ(c.infNFeSupl.qrCode, QStringLiteral("q"));
    ASSERT_EQ(c.Ide.NFref.Count(), 1);
    n.Ide.NFref[0]->RefNF.nNF = 6;
    EXPECT_EQ(c.Ide.NFref[0]->RefNF.nNF, 5) << "lists are copied, not shared";

    // Assigning again replaces the lists instead of appending to them.
    c.Assign(n);
    // The target already held one entry in each list, so appending would give 2.
    EXPECT_EQ(c.Ide.NFref.Count(), 1);
    EXPECT_EQ(c.Ide.gPagAntecipado.Count(), 1);

    TautXMLCollection partes;
    partes.New()->CNPJCPF = QStringLiteral("12345678909");
    c.SetautXML(partes);
    partes[0]->CNPJCPF = QStringLiteral("x");
    EXPECT_EQ(c.autXML[0]->CNPJCPF, QStringLiteral("12345678909"));
}
