/*
 * Builds one sale in memory and hands out the bytes of stored documents, so that the CF-e tests
 * can compare what is written and read against known values. vendaRica empties the document it is
 * given and sets every field by hand, with the layout number as its only choice. The key in chave
 * ties the parts together: it is the sale's ID, the target of its signature and, with a prefix,
 * the key a cancellation names. Amounts are typed in, not calculated, so items, totals and
 * payments have to be changed together.
 */
#pragma once

// The documents the CF-e suites share: one rich sale (goods, motor fuel and a service, every PIS and COFINS
// group, item notes, delivery, payments and notes of both layouts) and the fixture files.

#include "fiscal/dfe/xml_writer.h"
#include "fiscal/sat/cfe_model.h"
#include "test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace sat_teste {

using namespace talvex::sat;

inline QByteArray arquivo(const QString& nome) {
    // nome is relative to the sat folder and may name a subfolder, as in
    // "golden/canc_0006_entrada.xml". A file that does not open marks the test as failed but does
    // not stop it: the caller gets an empty array and its own comparisons then fail as well.
    QFile f(talvex::test::fixturePath(QStringLiteral("sat/") + nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(nome);
    return f.readAll();
}

// The 44 digits repeat fields that vendaRica sets: cUF 35, year and month 2405, the issuer's CNPJ
// 61987234000169, modelo 59, nserieSAT 900004019, nCFe 000010, cNF 123456 and cDV 3. Changing one
// of those fields means changing the key. It has no "CFe" prefix; users add it where it is needed.
inline const QString chave = QStringLiteral("35240561987234000169599000040190000101234563");

// Layout version as the document keeps it: 7 is 0.07.
inline Currency versao(int v) {
    // The divisor is 100.0 because with plain 100 the integer division would turn 7 into 0.
    return Currency(v / 100.0);
}

// v sets only the two version fields. Everything else is filled for every layout, including what
// just one of them uses, and the choice of what to write is left to the writer.
inline void vendaRica(TCFe& c, int v) {
    c.Clear();
    c.infCFe.versao = versao(v);
    c.infCFe.versaoDadosEnt = versao(v);
    c.infCFe.versaoSB = 10203;
    c.infCFe.ID = chave;
    Tide& ide = c.ide;
    ide.cUF = 35;
    ide.cNF = 123456;
    ide.modelo = 59;
    ide.nserieSAT = 900004019;
    ide.nCFe = 10;
    ide.SetdEmi(QDate(2024, 5, 2));
    ide.SethEmi(QTime(14, 30, 5));
    ide.cDV = 3;
    ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    // This CNPJ, the buyer's CPF and the first item's CFOP have punctuation, while the issuer's
    // CNPJ and the other CFOPs are bare digits, so the sale covers both forms.
    ide.CNPJ = QStringLiteral("16.716.114/0001-72");
    ide.signAC = QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
    ide.assinaturaQRCODE = QString(344, QLatin1Char('Q'));
    ide.numeroCaixa = 1;

    TEmit& em = c.Emit;
    em.CNPJ = QStringLiteral("61987234000169");
    em.xNome = QStringLiteral("Mercado São João Ltda");
    em.xFant = QStringLiteral("Mercado Sao Joao");
    em.EnderEmit.xLgr = QStringLiteral("Rua das Flores");
    em.EnderEmit.nro = QStringLiteral("7");
    em.EnderEmit.xCpl = QStringLiteral("Loja 2");
    em.EnderEmit.xBairro = QStringLiteral("Centro");
    em.EnderEmit.xMun = QStringLiteral("São Paulo");
    // CEP is a number and loses the leading zero: 1310100 is 01310100, which needs padding to
    // eight digits in text.
    em.EnderEmit.CEP = 1310100;
    em.IE = QStringLiteral("111.111.111.111");
    em.IM = QStringLiteral("123123");
    em.cRegTrib = TRegTrib::RTRegimeNormal;
    em.cRegTribISSQN = TRegTribISSQN::RTISSMEEPP;
    em.indRatISSQN = TindRatISSQN::irNao;

    c.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
    c.Dest.xNome = QStringLiteral("José da Silva");
    c.Entrega.xLgr = QStringLiteral("Avenida Brasil");
    c.Entrega.nro = QStringLiteral("S/N");
    c.Entrega.xCpl = QStringLiteral("Bloco B");
    c.Entrega.xBairro = QStringLiteral("Jardim América");
    c.Entrega.xMun = QStringLiteral("São Paulo");
    c.Entrega.UF = QStringLiteral("SP");

    // Goods taxed at 18 %, by rate.
    TDetCollectionItem* i = c.Det.New();
    i->nItem = 1;
    i->Prod.cProd = QStringLiteral("0001");
    // The run of blanks belongs to the test data, like the double blank in infCpl further down,
    // and should not be tidied.
    i->Prod.xProd = QStringLiteral("Arroz   tipo 1 5kg");
    i->Prod.NCM = QStringLiteral("10063021");
    i->Prod.CEST = QStringLiteral("1702100");
    i->Prod.CFOP = QStringLiteral("5.102");
    i->Prod.uCom = QStringLiteral("UN");
    i->Prod.qCom = 2;
    i->Prod.vUnCom = 25.9;
    // The item's amounts follow from each other: 2 x 25.90 = 51.80, less the discount of 1.80
    // gives vItem 50.00.
    i->Prod.vProd = Currency(51.8);
    i->Prod.vDesc = Currency(1.8);
    i->Prod.vItem = Currency(50);
    i->Prod.vRatDesc = Currency(0.5);
    auto* o = i->Prod.obsFiscoDet.New();
    o->xCampoDet = QStringLiteral("Cod. Produto ANVISA");
    o->xTextoDet = QStringLiteral("123");
    i->Imposto.vItem12741 = Currency(7.5);
    i->Imposto.ICMS.CST = TCSTIcms::cst00;
    // ICMS rates are percentages and PIS and COFINS rates are fractions: 50 x 18 / 100 = 9.00, but
    // 50 x 0.0165 = 0.825, kept as 0.83.
    i->Imposto.ICMS.pICMS = Currency(18);
    i->Imposto.ICMS.vICMS = Currency(9);
    i->Imposto.PIS.CST = TCSTPis::pis01;
    i->Imposto.PIS.vBC = Currency(50);
    i->Imposto.PIS.pPIS = Currency(0.0165);
    i->Imposto.PIS.vPIS = Currency(0.83);
    i->Imposto.PISST.qBCProd = Currency(2);
    i->Imposto.PISST.vAliqProd = Currency(0.05);
    i->Imposto.PISST.vPIS = Currency(0.1);
    i->Imposto.COFINS.CST = TCSTCofins::cof02;
    i->Imposto.COFINS.vBC = Currency(50);
    i->Imposto.COFINS.pCOFINS = Currency(0.076);
    i->Imposto.COFINS.vCOFINS = Currency(3.8);
    i->infAdProd = QStringLiteral("Lote 42");

    // Motor fuel: three decimals of unit price, taxed by quantity, with substitution groups.
    i = c.Det.New();
    i->nItem = 2;
    i->Prod.cProd = QStringLiteral("GAS01");
    i->Prod.cEAN = QStringLiteral("7891234567895");
    i->Prod.xProd = QStringLiteral("Gasolina comum");
    i->Prod.NCM = QStringLiteral("27101259");
    i->Prod.CFOP = QStringLiteral("5656");
    i->Prod.uCom = QStringLiteral("L");
    i->Prod.EhCombustivel = true;
    i->Prod.qCom = 10.5;
    // 10.5 x 5.8976 = 61.9248, kept as 61.92; vOutro then adds 1.00 to reach vItem 62.92.
    i->Prod.vUnCom = 5.8976;
    i->Prod.vProd = Currency(61.92);
    i->Prod.vOutro = Currency(1);
    i->Prod.vItem = Currency(62.92);
    i->Prod.vRatAcr = Currency(0.25);
    i->Prod.cANP = 320102001;
    o = i->Prod.obsFiscoDet.New();
    o->xCampoDet = QStringLiteral("Bico");
    o->xTextoDet = QStringLiteral("3");
    i->Imposto.ICMS.CST = TCSTIcms::cst60;
    i->Imposto.ICMS.orig = TOrigemMercadoria::oeNacional;
    i->Imposto.PIS.CST = TCSTPis::pis03;
    // Taxed by quantity, with an amount per unit instead of a rate: 10.5 x 0.10 = 1.05. The PISST
    // group below goes by rate, 61.92 x 0.0065 = 0.40, the reverse of the first item.
    i->Imposto.PIS.qBCProd = Currency(10.5);
    i->Imposto.PIS.vAliqProd = Currency(0.1);
    i->Imposto.PIS.vPIS = Currency(1.05);
    i->Imposto.PISST.vBc = Currency(61.92);
    i->Imposto.PISST.pPis = Currency(0.0065);
    i->Imposto.PISST.vPIS = Currency(0.4);
    i->Imposto.COFINS.CST = TCSTCofins::cof03;
    i->Imposto.COFINS.qBCProd = Currency(10.5);
    i->Imposto.COFINS.vAliqProd = Currency(0.2);
    i->Imposto.COFINS.vCOFINS = Currency(2.1);
    i->Imposto.COFINSST.qBCProd = Currency(10.5);
    i->Imposto.COFINSST.vAliqProd = Currency(0.05);
    i->Imposto.COFINSST.vCOFINS = Currency(0.53);

    // A service under the municipal tax.
    i = c.Det.New();
    i->nItem = 3;
    i->Prod.cProd = QStringLiteral("SRV9");
    i->Prod.xProd = QStringLiteral("Instalação");
    i->Prod.NCM = QStringLiteral("99");
    i->Prod.CFOP = QStringLiteral("5933");
    i->Prod.uCom = QStringLiteral("SV");
    i->Prod.qCom = 1;
    i->Prod.vUnCom = 100;
    i->Prod.vProd = Currency(100);
    i->Prod.vItem = Currency(100);
    // The deduction lowers the base, 100 - 10 = 90, and vAliq is a percentage: 5 % of 90 is 4.50.
    // This item sets ISSQN and no ICMS.
    i->Imposto.ISSQN.vDeducISSQN = Currency(10);
    i->Imposto.ISSQN.vBC = Currency(90);
    i->Imposto.ISSQN.vAliq = Currency(5);
    i->Imposto.ISSQN.vISSQN = Currency(4.5);
    i->Imposto.ISSQN.cMunFG = 3550308;
    i->Imposto.ISSQN.cListServ = QStringLiteral("14.01");
    i->Imposto.ISSQN.cServTribMun = QStringLiteral("12345678901234567890");
    i->Imposto.ISSQN.cNatOp = 1;
    i->Imposto.ISSQN.indIncFisc = TindIncentivo::iiNao;
    i->Imposto.PIS.CST = TCSTPis::pis04;
    i->Imposto.COFINS.CST = TCSTCofins::cof06;

    // Exempt goods of a simple-regime supplier's kind: the remaining PIS and COFINS groups.
    i = c.Det.New();
    i->nItem = 4;
    i->Prod.cProd = QStringLiteral("0004");
    i->Prod.cEAN = QStringLiteral("78912345");
    i->Prod.xProd = QStringLiteral("Livro");
    i->Prod.NCM = QStringLiteral("49019900");
    i->Prod.CFOP = QStringLiteral("5102");
    i->Prod.uCom = QStringLiteral("UN");
    i->Prod.qCom = 1;
    i->Prod.vUnCom = 40;
    i->Prod.vProd = Currency(40);
    i->Prod.vItem = Currency(40);
    i->Imposto.ICMS.CST = TCSTIcms::cst40;
    i->Imposto.ICMS.orig = TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil;
    i->Imposto.PIS.CST = TCSTPis::pis49;
    i->Imposto.COFINS.CST = TCSTCofins::cof49;
    // COFINSST by rate, 40 x 0.03 = 1.20, where the fuel item has it by quantity.
    i->Imposto.COFINSST.vBC = Currency(40);
    i->Imposto.COFINSST.pCOFINS = Currency(0.03);
    i->Imposto.COFINSST.vCOFINS = Currency(1.2);

    i = c.Det.New();
    i->nItem = 5;
    i->Prod.cProd = QStringLiteral("0005");
    i->Prod.xProd = QStringLiteral("Caneta");
    i->Prod.NCM = QStringLiteral("96081000");
    i->Prod.CFOP = QStringLiteral("5102");
    i->Prod.uCom = QStringLiteral("CX");
    i->Prod.qCom = 3;
    i->Prod.vUnCom = 2.5;
    i->Prod.vProd = Currency(7.5);
    i->Prod.vItem = Currency(7.5);
    i->Imposto.ICMS.CST = TCSTIcms::cst90;
    i->Imposto.ICMS.pICMS = Currency(12);
    i->Imposto.ICMS.vICMS = Currency(0.9);
    // The two "99" groups take different forms: PIS by rate, 7.50 x 0.0165 = 0.12, and COFINS by
    // quantity, 3 x 0.10 = 0.30.
    i->Imposto.PIS.CST = TCSTPis::pis99;
    i->Imposto.PIS.vBC = Currency(7.5);
    i->Imposto.PIS.pPIS = Currency(0.0165);
    i->Imposto.PIS.vPIS = Currency(0.12);
    i->Imposto.COFINS.CST = TCSTCofins::cof99;
    i->Imposto.COFINS.qBCProd = Currency(3);
    i->Imposto.COFINS.vAliqProd = Currency(0.1);
    i->Imposto.COFINS.vCOFINS = Currency(0.3);

    TTotal& t = c.Total;
    t.ICMSTot.vICMS = Currency(9.9);
    // Goods only: 51.80 + 61.92 + 40.00 + 7.50 = 161.22. The service's 100.00 is left out, and its
    // base and tax stand in ISSQNtot.
    t.ICMSTot.vProd = Currency(161.22);
    t.ICMSTot.vDesc = Currency(1.8);
    t.ICMSTot.vPIS = Currency(2);
    t.ICMSTot.vCOFINS = Currency(6.2);
    t.ICMSTot.vPISST = Currency(0.4);
    t.ICMSTot.vCOFINSST = Currency(0.53);
    t.ICMSTot.vOutro = Currency(1);
    // The cancellation tests use this same total in their request and expect it from
    // canc_0008.xml.
    t.vCFe = Currency(259.67);
    t.ISSQNtot.vBC = Currency(90);
    t.ISSQNtot.vISS = Currency(4.5);
    t.ISSQNtot.vPIS = Currency(0.6);
    t.ISSQNtot.vCOFINS = Currency(2.7);
    t.DescAcrEntr.vDescSubtot = Currency(0.75);
    t.DescAcrEntr.vAcresSubtot = Currency(0.3);
    t.vCFeLei12741 = Currency(38.12);

    TMPCollectionItem* mp = c.Pagto.New();
    mp->cMP = TCodigoMP::mpDinheiro;
    mp->vMP = Currency(200);
    mp = c.Pagto.New();
    mp->cMP = TCodigoMP::mpCartaodeCredito;
    mp->vMP = Currency(100);
    mp->cAdmC = 4;
    mp->cAut = QStringLiteral("A1B2C3");
    // The change closes the account: 200.00 + 100.00 - 40.33 = 259.67, which is vCFe.
    c.Pagto.vTroco = Currency(40.33);

    c.InfAdic.infCpl = QStringLiteral("Trocas em  até 30 dias");
    auto* f = c.InfAdic.obsFisco.New();
    f->xCampo = QStringLiteral("xCampo1");
    f->xTexto = QStringLiteral("Regime especial 12/2015");
    // Notes can sit in two places, under InfAdic and directly in the document. Both are filled
    // here whatever v is.
    f = c.obsFisco.New();
    f->xCampo = QStringLiteral("ANP");
    f->xTexto = QStringLiteral("Posto autorizado 1234");

    // The reference is "#CFe" plus the key, matching the prefixed Id in the XML. The values below
    // are fixed texts, not calculated from the sale, so they stay the same when its fields change.
    c.signature().URI = QStringLiteral("#CFe") + chave;
    c.signature().DigestValue = QStringLiteral("pOHZ0wBdCcl8UKEfqqcxsB2z5cI=");
    c.signature().SignatureValue = QStringLiteral("Ym9ndXMgc2lnbmF0dXJlIHZhbHVlIGZvciB0ZXN0cw==");
    c.signature().X509Certificate = QStringLiteral("TUlJQ2VydGlmaWNhZG9EZVRlc3Rl");
}

} // namespace sat_teste
