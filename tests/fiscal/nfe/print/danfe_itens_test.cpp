// Item texts of the DANFE: the specific detail of vehicles, medicines, weapons, fuel and lots, the
// approximate taxes and the additional information that joins them.

#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/print/danfe_nfe.h"

#include "danfe_teste.h"
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;
using danfe_teste::S;

namespace {

// One document with an item per kind of detail; each item carries only its own group.
struct Documento {
    TNFe nfe;
    // The names double as positions in nfe.Det, so Itens, being last, is their count. Simples gets
    // no group and serves as the item for which each detail must stay silent.
    enum { Veiculo, Medicamento, Arma, Combustivel, Lote, Simples, Itens };

    Documento() {
        // The medicine text depends on this version; its test sets others.
        nfe.infNFe.Versao = 4.00;
        // All items must exist before the groups below are filled by position. The first is
        // "PRODUTO 1" with nItem 1, and each is worth 100.00, the base of the tax percentage in
        // the joined text.
        for (int i = 0; i < Itens; ++i) {
            TDetCollectionItem* d = nfe.Det.Add();
            d->Prod.nItem = i + 1;
            d->Prod.xProd = QStringLiteral("PRODUTO %1").arg(i + 1);
            d->Prod.vProd = Currency(100.0);
        }
        TveicProd& v = nfe.Det[Veiculo]->Prod.veicProd;
        v.tpOP = TDFeTipoOperacao::toVendaDireta;
        // The chassis is what makes the item a vehicle: with it empty, no vehicle text is made.
        v.chassi = QStringLiteral("9BWZZZ377VT004251");
        v.cCor = QStringLiteral("0001");
        v.xCor = QStringLiteral("PRATA");
        v.pot = QStringLiteral("85");
        v.Cilin = QStringLiteral("1598");
        v.pesoL = QStringLiteral("1050");
        v.pesoB = QStringLiteral("1250");
        v.nSerie = QStringLiteral("AB123");
        // Only codes are stored here; the words beside them, such as ÁLCOOL/GASOLINA for 16, are
        // added when the text is made.
        v.tpComb = QStringLiteral("16");
        v.nMotor = QStringLiteral("CFZ123456");
        v.CMT = QStringLiteral("1800");
        v.dist = QStringLiteral("2470");
        v.anoMod = 2024;
        v.anoFab = 2023;
        v.tpPint = QStringLiteral("S");
        v.tpVeic = 6;
        v.espVeic = 1;
        v.VIN = QStringLiteral("N");
        v.condVeic = TDFeCondicaoVeiculo::cvAcabado;
        v.cMod = QStringLiteral("123456");
        v.cCorDENATRAN = QStringLiteral("10");
        v.lota = 5;
        v.tpRest = 1;

        TMedCollectionItem* m = nfe.Det[Medicamento]->Prod.med.Add();
        m->cProdANVISA = QStringLiteral("1234567890123");
        m->nLote = QStringLiteral("L001");
        // Lot quantities are printed with three decimals, so this reads 12,500.
        m->qLote = Currency(12.5);
        m->dFab = QDate(2024, 1, 5);
        m->dVal = QDate(2026, 1, 31);
        m->vPMC = Currency(1234.5);

        TArmaCollectionItem* a = nfe.Det[Arma]->Prod.arma.Add();
        a->tpArma = TDFeTipoArma::taUsoRestrito;
        a->nSerie = QStringLiteral("S-77");
        a->nCano = QStringLiteral("C-88");
        a->descr = QStringLiteral("PISTOLA .380");

        TComb& c = nfe.Det[Combustivel]->Prod.comb;
        // A code other than zero is what makes the item a fuel.
        c.cProdANP = 320102001;
        c.CODIF = QStringLiteral("998877");
        c.qTemp = Currency(1000.1234);
        c.UFcons = QStringLiteral("SP");
        c.CIDE.qBCProd = Currency(1000.5);
        c.CIDE.vAliqProd = Currency(0.0861);
        c.CIDE.vCIDE = Currency(86.14);
        // The nozzle number governs the whole meter block, while a pump number of zero drops only
        // its own line.
        c.encerrante.nBico = 3;
        c.encerrante.nBomba = 2;
        c.encerrante.nTanque = 1;
        c.encerrante.vEncIni = Currency(12345.678);
        c.encerrante.vEncFin = Currency(12395.678);

        // The first lot has an aggregation code and the second none, so one text shows the line
        // both present and left out.
        TRastroCollectionItem* r = nfe.Det[Lote]->Prod.rastro.Add();
        r->nLote = QStringLiteral("LT-9");
        r->qLote = Currency(2);
        r->dFab = QDate(2025, 3, 1);
        r->dVal = QDate(2027, 3, 1);
        r->cAgreg = QStringLiteral("AG1");
        // The pointer moves on to a second lot; the first stays in the collection.
        r = nfe.Det[Lote]->Prod.rastro.Add();
        r->nLote = QStringLiteral("LT-10");
        r->qLote = Currency(1234.5);
        r->dFab = QDate(2025, 4, 2);
        r->dVal = QDate(2027, 4, 2);
    }
    // Hands out the document's own item, so a change made through it holds for the rest of the
    // test.
    TDetCollectionItem& det(int i) { return *nfe.Det[i]; }
};

class DanfeItens : public danfe_teste::ComOutraLocale {
protected:
    // The framework builds the fixture anew for each test, so changes to the document or the
    // settings do not reach the next one.
    Documento doc;
    TRUVeNFeDANFEClass danfe;
};

TEST_F(DanfeItens, IndiceForaDosItensNaoGeraTexto) {
    // Item 0 is given taxes and additional text, and the tax display is turned on, so an empty
    // result can only come from the index.
    danfe.ExibeTotalTributosItem = true;
    doc.det(0).Imposto.vTotTrib = Currency(10.0);
    doc.det(0).infAdProd = QStringLiteral("TEXTO");
    // One below the first item, exactly one past the last (6) and far beyond. The cast gives the
    // list a single type.
    for (int i : {-1, int(Documento::Itens), 1000}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(danfe.ManterinfAdProd(doc.nfe, i), QString());
        EXPECT_EQ(danfe.ManterValAprox(doc.nfe, i), QString());
        EXPECT_EQ(danfe.ManterVeiculos(doc.nfe, i), QString());
        EXPECT_EQ(danfe.ManterMedicamentos(doc.nfe, i), QString());
        EXPECT_EQ(danfe.ManterArma(doc.nfe, i), QString());
        EXPECT_EQ(danfe.ManterCombustivel(doc.nfe, i), QString());
        EXPECT_EQ(danfe.ManterRastro(doc.nfe, i), QString());
        EXPECT_EQ(danfe.ManterXProd(doc.nfe, i), QString());
    }
}

TEST_F(DanfeItens, VeiculoPelasLinhasEscolhidas) {
    // The lines chosen by default.
    EXPECT_EQ(danfe.ManterVeiculos(doc.nfe, Documento::Veiculo),
              S + "CHASSI: 9BWZZZ377VT004251" + S + "NOME DA COR: PRATA" + S + "NÚMERO DE SÉRIE: AB123" + S +
                  "COMBUSTÍVEL: 16-ÁLCOOL/GASOLINA" + S + "NÚMERO DO MOTOR: CFZ123456" + S +
                  "ANO DO MODELO: 2024" + S + "ANO DE FABRICAÇÃO: 2023" + S);

    // Every line, in the order of the members whatever the order of the set.
    danfe.DetVeiculos.clear();
    // Filled from the last member down to 0, which relies on the members being numbered without
    // gaps. The text below still comes out in ascending order.
    for (int i = int(TDetVeiculo::dv_tpRest); i >= 0; --i)
        danfe.DetVeiculos.insert(TDetVeiculo(i));
    // Lines are now joined by a dash instead of S.
    danfe.QuebraLinhaEmDetalhamentos = false;
    const QString s = QStringLiteral(" - ");
    // A separator stands before each line and after the last. Coded fields show code and meaning,
    // and the vehicle type and species are padded to two digits: 6 becomes 06-AUTOMÓVEL.
    EXPECT_EQ(danfe.ManterVeiculos(doc.nfe, Documento::Veiculo),
              s + "TIPO DA OPERAÇÃO: 3-VENDA DIRETA" + s + "CHASSI: 9BWZZZ377VT004251" + s +
                  "CÓDIGO DA COR: 0001" + s + "NOME DA COR: PRATA" + s + "POTÊNCIA DO MOTOR: 85" + s +
                  "CILINDRADAS: 1598" + s + "PESO LÍQUIDO: 1050" + s + "PESO BRUTO: 1250" + s +
                  "NÚMERO DE SÉRIE: AB123" + s + "COMBUSTÍVEL: 16-ÁLCOOL/GASOLINA" + s +
                  "NÚMERO DO MOTOR: CFZ123456" + s + "CAP. MÁX. TRAÇÃO: 1800" + s +
                  "DISTÂNCIA ENTRE EIXOS: 2470" + s + "ANO DO MODELO: 2024" + s + "ANO DE FABRICAÇÃO: 2023" +
                  s + "TIPO DE PINTURA: S" + s + "TIPO DE VEÍCULO: 06-AUTOMÓVEL" + s +
                  "ESPÉCIE DO VEÍCULO: 01-PASSAGEIRO" + s + "VIN (CHASSI): N-NORMAL" + s +
                  "CONDIÇÃO DO VEÍCULO: 1-ACABADO" + s + "CÓDIGO MARCA MODELO: 123456" + s +
                  "CÓDIGO COR DENATRAN: 10-PRATA" + s + "CAPACIDADE MÁXIMA DE LOTAÇÃO: 5" + s +
                  "RESTRIÇÃO: 1-ALIENAÇÃO FIDUCIÁRIA" + s);

    danfe.DetVeiculos.clear();
    // A vehicle with no lines chosen still leaves the closing separator, unlike the lots, which
    // give an empty string.
    EXPECT_EQ(danfe.ManterVeiculos(doc.nfe, Documento::Veiculo), s);

    // Without a chassis the item is no vehicle, whatever else it carries.
    doc.det(Documento::Veiculo).Prod.veicProd.chassi.clear();
    // The colour is filled in and chosen, so only the missing chassis can explain the empty text.
    danfe.DetVeiculos = {TDetVeiculo::dv_xCor};
    EXPECT_EQ(danfe.ManterVeiculos(doc.nfe, Documento::Veiculo), QString());
}

TEST_F(DanfeItens, MedicamentoConformeAVersaoDoLeiaute) {
    struct Caso {
        double versao;
        TDetMedicamentos linhas;
        double vPMC;
        QString esperado;
    } casos[] = {
        {4.00,
         {TDetMedicamento::dm_nLote, TDetMedicamento::dm_qLote, TDetMedicamento::dm_dFab,
          TDetMedicamento::dm_dVal, TDetMedicamento::dm_vPMC},
         1234.5,
         S + "Registro ANVISA 1234567890123" + S + "PMC: R$1.234,50" + S},
        // Layout 4.00 prints the registration whatever the lot lines chosen.
        {4.00, {}, 1234.5, S + "Registro ANVISA 1234567890123" + S},
        {3.10,
         {TDetMedicamento::dm_nLote, TDetMedicamento::dm_qLote, TDetMedicamento::dm_dFab,
          TDetMedicamento::dm_dVal, TDetMedicamento::dm_vPMC},
         1234.5,
         S + "LOTE: L001" + S + "QTD: 12,500" + S + "FAB: 05/01/2024" + S + "VAL: 31/01/2026" + S +
             "PMC: R$1.234,50" + S},
        {3.10,
         {TDetMedicamento::dm_qLote, TDetMedicamento::dm_dVal, TDetMedicamento::dm_vPMC},
         0,
         S + "QTD: 12,500" + S + "VAL: 31/01/2026" + S},
    };
    // Version 4.00 prints the registration and leaves out lot, quantity and dates even when
    // chosen; 3.10 prints those and no registration. The maximum price is common to both and
    // disappears when it is zero, as the last case shows.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        // Version, price and lines are all set in every round, so no case depends on the one
        // before it.
        doc.nfe.infNFe.Versao = c.versao;
        doc.det(Documento::Medicamento).Prod.med[0]->vPMC = Currency(c.vPMC);
        danfe.DetMedicamentos = c.linhas;
        EXPECT_EQ(danfe.ManterMedicamentos(doc.nfe, Documento::Medicamento), c.esperado);
    }
    // The lines of the last case are still chosen; the text is empty because the item has no
    // medicine.
    EXPECT_EQ(danfe.ManterMedicamentos(doc.nfe, Documento::Simples), QString());
}

TEST_F(DanfeItens, ArmaCadaUmaComSuasLinhas) {
    // The type is left at its default, which prints as 0-USO PERMITIDO.
    TArmaCollectionItem* b = doc.det(Documento::Arma).Prod.arma.Add();
    b->nSerie = QStringLiteral("S-1");
    b->nCano = QStringLiteral("C-1");
    b->descr = QStringLiteral("REVOLVER");
    // The lines are grouped by weapon: all of the first, then all of the second, with a single
    // separator between the two groups.
    EXPECT_EQ(danfe.ManterArma(doc.nfe, Documento::Arma),
              S + "TIPO DE ARMA: 1-USO RESTRITO" + S + "No. SÉRIE ARMA: S-77" + S + "No. SÉRIE CANO: C-88" +
                  S + "DESCRIÇÃO ARMA: PISTOLA .380" + S + "TIPO DE ARMA: 0-USO PERMITIDO" + S +
                  "No. SÉRIE ARMA: S-1" + S + "No. SÉRIE CANO: C-1" + S + "DESCRIÇÃO ARMA: REVOLVER" + S);
    danfe.DetArmamentos = {TDetArmamento::da_descr};
    // The order of the weapons is kept when each is reduced to one line.
    EXPECT_EQ(danfe.ManterArma(doc.nfe, Documento::Arma),
              S + "DESCRIÇÃO ARMA: PISTOLA .380" + S + "DESCRIÇÃO ARMA: REVOLVER" + S);
    EXPECT_EQ(danfe.ManterArma(doc.nfe, Documento::Simples), QString());
}

TEST_F(DanfeItens, CombustivelComCideEEncerrante) {
    // The meter readings have three decimals. The block ends with its own separator, so whatever
    // comes before it adds none beyond the usual one.
    const QString encerrante = "ENCERRANTE" + S + "BICO: 3" + S + "BOMBA: 2" + S + "TANQUE: 1" + S +
                               "NO INÍCIO: 12.345,678" + S + "NO FINAL: 12.395,678" + S;
    // The decimals differ by field: four for the quantity, the CIDE base and its rate, two for the
    // CIDE value.
    EXPECT_EQ(danfe.ManterCombustivel(doc.nfe, Documento::Combustivel),
              S + "CÓD. PRODUTO ANP: 320102001" + S + "AUTORIZAÇÃO/CODIF: 998877" + S +
                  "QTD. FATURADA TEMP. AMBIENTE: 1.000,1234" + S + "UF DE CONSUMO: SP" + S +
                  "BASE DE CÁLCULO CIDE: 1.000,5000" + S + "ALÍQUOTA CIDE: 0,0861" + S + "VALOR CIDE: 86,14" +
                  S + encerrante);

    // The meter lines do not depend on the set; CIDE only with a base; the pump only when numbered.
    TComb& c = doc.det(Documento::Combustivel).Prod.comb;
    // Choosing dc_CIDE alone adds no line: the base is still 1000.5 here, yet no CIDE text
    // appears.
    danfe.DetCombustiveis = {TDetCombustivel::dc_UFCons, TDetCombustivel::dc_CIDE};
    EXPECT_EQ(danfe.ManterCombustivel(doc.nfe, Documento::Combustivel),
              S + "UF DE CONSUMO: SP" + S + encerrante);
    // These lines are chosen while the values behind most of them are emptied below. Only the ANP
    // code keeps its line. The CIDE value is still 86.14, but it goes too because its base is
    // zero.
    danfe.DetCombustiveis = {TDetCombustivel::dc_cProdANP, TDetCombustivel::dc_CODIF,
                             TDetCombustivel::dc_qTemp, TDetCombustivel::dc_vCIDE};
    c.CODIF.clear();
    c.qTemp = Currency();
    c.CIDE.qBCProd = Currency();
    c.encerrante.nBomba = 0;
    EXPECT_EQ(danfe.ManterCombustivel(doc.nfe, Documento::Combustivel),
              S + "CÓD. PRODUTO ANP: 320102001" + S + "ENCERRANTE" + S + "BICO: 3" + S + "TANQUE: 1" + S +
                  "NO INÍCIO: 12.345,678" + S + "NO FINAL: 12.395,678" + S);
    // With the nozzle at zero the heading and the readings go as well, although tank and readings
    // are still filled.
    c.encerrante.nBico = 0;
    EXPECT_EQ(danfe.ManterCombustivel(doc.nfe, Documento::Combustivel),
              S + "CÓD. PRODUTO ANP: 320102001" + S);

    // Without an ANP code the item is no fuel, even with a meter.
    c.encerrante.nBico = 3;
    // The nozzle number is set again first, so the meter block would print if the ANP code did not
    // decide for the whole text.
    c.cProdANP = 0;
    EXPECT_EQ(danfe.ManterCombustivel(doc.nfe, Documento::Combustivel), QString());
}

TEST_F(DanfeItens, RastroDeCadaLote) {
    // Quantities take three decimals and a thousands point, so 1234.5 becomes 1.234,500. The
    // second lot has no aggregation code and ends after its expiry date.
    EXPECT_EQ(danfe.ManterRastro(doc.nfe, Documento::Lote),
              S + "LOTE: LT-9" + S + "QTD: 2,000" + S + "FAB: 01/03/2025" + S + "VAL: 01/03/2027" + S +
                  "C.AGREGAÇÃO: AG1" + S + "LOTE: LT-10" + S + "QTD: 1.234,500" + S + "FAB: 02/04/2025" + S +
                  "VAL: 02/04/2027" + S);
    danfe.DetRastros = {TDetRastro::dr_nLote, TDetRastro::dr_cAgreg};
    // The aggregation line is chosen for both lots but appears only for the one that has a code.
    EXPECT_EQ(danfe.ManterRastro(doc.nfe, Documento::Lote),
              S + "LOTE: LT-9" + S + "C.AGREGAÇÃO: AG1" + S + "LOTE: LT-10" + S);
    danfe.DetRastros.clear();
    // With no lines chosen not even a separator is left, so the joined text gains no blank line.
    EXPECT_EQ(danfe.ManterRastro(doc.nfe, Documento::Lote), QString());
    // A line is chosen again, so the empty result below is due to the item having no lots.
    danfe.DetRastros = {TDetRastro::dr_nLote};
    EXPECT_EQ(danfe.ManterRastro(doc.nfe, Documento::Simples), QString());
}

TEST_F(DanfeItens, ValorAproximadoDosTributos) {
    TDetCollectionItem& d = doc.det(Documento::Simples);
    // On the product value alone the percentage is 1250 / 200 = 625%. With freight, other costs,
    // insurance, IPI and ICMS-ST added the base is 250, which gives 500%.
    d.Prod.vProd = Currency(200.0);
    d.Prod.vFrete = Currency(20.0);
    d.Prod.vOutro = Currency(10.0);
    d.Prod.vSeg = Currency(5.0);
    d.Imposto.IPI.vIPI = Currency(10.0);
    d.Imposto.ICMS.vICMSST = Currency(5.0);
    d.Imposto.vTotTrib = Currency(1250.0);
    struct Caso {
        bool exibe;
        TDFePercentualTributos base;
        QString esperado;
    } casos[] = {
        {false, TDFePercentualTributos::ptValorProdutos, QString()},
        {true, TDFePercentualTributos::ptValorProdutos, S + "Val Aprox Tributos: 1.250,00 (625,00%)"},
        {true, TDFePercentualTributos::ptPersonalizado, S + "Val Aprox Tributos: 1.250,00 (625,00%)"},
        // 200 + 20 + 10 + 5 + 10 + 5
        {true, TDFePercentualTributos::ptValorNF, S + "Val Aprox Tributos: 1.250,00 (500,00%)"},
    };
    // The loop leaves the invoice base set, and the first check after it relies on that.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        danfe.ExibeTotalTributosItem = c.exibe;
        danfe.SetTributosPercentual(c.base);
        EXPECT_EQ(danfe.ManterValAprox(doc.nfe, Documento::Simples), c.esperado);
    }

    // No base, no percentage; no taxes, no text.
    d.Prod.vProd = Currency(-50.0);
    // The base is still the invoice value: -50 + 20 + 10 + 5 + 10 + 5 = 0. The amount is printed,
    // but the percentage is left out instead of dividing by zero.
    EXPECT_EQ(danfe.ManterValAprox(doc.nfe, Documento::Simples), S + "Val Aprox Tributos: 1.250,00");
    d.Prod.vProd = Currency();
    // Under this base only the product value counts, and it is now zero; the other costs do not
    // stand in for it.
    danfe.SetTributosPercentual(TDFePercentualTributos::ptValorProdutos);
    EXPECT_EQ(danfe.ManterValAprox(doc.nfe, Documento::Simples), S + "Val Aprox Tributos: 1.250,00");
    d.Imposto.vTotTrib = Currency();
    // The display is still on; zero taxes alone suppress the text.
    EXPECT_EQ(danfe.ManterValAprox(doc.nfe, Documento::Simples), QString());
}

TEST_F(DanfeItens, InformacaoAdicionalJuntaODetalhamento) {
    // One item that is everything at once shows the pieces in their fixed order.
    TDetCollectionItem& d = doc.det(Documento::Veiculo);
    // The bar splits the text into lines and the blanks at the ends are trimmed: this gives
    // "Garantia 1 ano" and "Manual incluso", each after a separator.
    d.infAdProd = QStringLiteral(" Garantia 1 ano|Manual incluso ");
    d.Imposto.vTotTrib = Currency(33.0);
    d.Prod.med.Assign(doc.det(Documento::Medicamento).Prod.med);
    d.Prod.arma.Assign(doc.det(Documento::Arma).Prod.arma);
    d.Prod.comb.Assign(doc.det(Documento::Combustivel).Prod.comb);
    d.Prod.rastro.Assign(doc.det(Documento::Lote).Prod.rastro);
    danfe.ExibeTotalTributosItem = true;
    danfe.DetVeiculos = {TDetVeiculo::dv_chassi};
    // Left empty on purpose: in layout 4.00 the registration is printed all the same, so the
    // medicine block still takes part.
    danfe.DetMedicamentos = {};
    danfe.DetArmamentos = {TDetArmamento::da_nSerie};
    danfe.DetCombustiveis = {TDetCombustivel::dc_cProdANP};
    danfe.DetRastros = {TDetRastro::dr_nLote};
    // This is the same item as d, reached through the list. Clearing the nozzle keeps the meter
    // block out of the expected text.
    doc.nfe.Det[Documento::Veiculo]->Prod.comb.encerrante.nBico = 0;

    // The additional text comes first and the taxes after it: 33.00 on a product value of 100.00
    // is 33%.
    const QString informacao =
        S + "Garantia 1 ano" + S + "Manual incluso" + S + "Val Aprox Tributos: 33,00 (33,00%)";
    // The blocks come as vehicle, medicine, lots, weapons and fuel, whatever the order in which
    // they were filled. Each opens and closes with a separator, so two stand together where blocks
    // meet.
    const QString detalhe = S + "CHASSI: 9BWZZZ377VT004251" + S + S + "Registro ANVISA 1234567890123" + S +
                            S + "LOTE: LT-9" + S + "LOTE: LT-10" + S + S + "No. SÉRIE ARMA: S-77" + S + S +
                            "CÓD. PRODUTO ANP: 320102001" + S;
    EXPECT_EQ(danfe.ManterinfAdProd(doc.nfe, Documento::Veiculo), informacao + detalhe);
    // The product text is the name followed by exactly what ManterinfAdProd returns, so the
    // settings below act on both.
    EXPECT_EQ(danfe.ManterXProd(doc.nfe, Documento::Veiculo), "PRODUTO 1" + informacao + detalhe);

    danfe.ImprimeDetalhamentoEspecifico = false;
    // Only the specific detail goes; the additional text and the taxes do not depend on that
    // setting.
    EXPECT_EQ(danfe.ManterinfAdProd(doc.nfe, Documento::Veiculo), informacao);
    danfe.ExibeInforAdicProduto = TinfAdcProd::infSeparadamente;
    // When the additional information is shown separately its lines leave this text, while the
    // approximate taxes stay.
    EXPECT_EQ(danfe.ManterinfAdProd(doc.nfe, Documento::Veiculo), S + "Val Aprox Tributos: 33,00 (33,00%)");

    danfe.ImprimeXPedNItemPed = true;
    d.Prod.xPed = QStringLiteral("P-12");
    d.Prod.nItemPed = QStringLiteral("3");
    // The order reference closes the text, after the taxes, with number and item on the same line.
    EXPECT_EQ(danfe.ManterXProd(doc.nfe, Documento::Veiculo),
              "PRODUTO 1" + S + "Val Aprox Tributos: 33,00 (33,00%)" + S + "N.Pedido = P-12  N.Item = 3");
}

TEST(DanfeValores, DescontoPercentualETributos) {
    TRUVeNFeDANFEClass danfe;
    // By default the discount passes through as an amount; the unit price and the quantity play no
    // part.
    EXPECT_DOUBLE_EQ(danfe.ManterVDesc(Currency(10.0), 50, 2), 10.0);
    danfe.ImprimeDescPorPercentual = true;
    // As a percentage, the discount is measured against price times quantity: 10 / (50 x 2) and
    // 7.5 / (25 x 3) both give 10%. A zero price or quantity gives 0 instead of a division by
    // zero, and a zero or negative discount also gives 0.
    struct Desconto {
        double vDesc, vUnCom, qCom, esperado;
    } descontos[] = {{10, 50, 2, 10.0}, {7.5, 25, 3, 10.0}, {0, 50, 2, 0},
                     {10, 0, 2, 0},     {10, 50, 0, 0},     {-5, 50, 2, 0}};
    for (const Desconto& c : descontos)
        EXPECT_DOUBLE_EQ(danfe.ManterVDesc(Currency(c.vDesc), c.vUnCom, c.qCom), c.esperado)
            << c.vDesc << " " << c.vUnCom << " " << c.qCom;

    // The taxes of 30 are 15% of the products (200) and 10% of the invoice (300); a zero base
    // gives 0. The custom base returns its own percentage, 12.5, whatever the amounts.
    struct Tributo {
        TDFePercentualTributos base;
        double personalizado, vTotTrib, vProd, vNF, esperado;
    } tributos[] = {
        {TDFePercentualTributos::ptValorProdutos, 0, 30, 200, 300, 15.0},
        {TDFePercentualTributos::ptValorProdutos, 0, 30, 0, 300, 0},
        {TDFePercentualTributos::ptValorNF, 0, 30, 200, 300, 10.0},
        {TDFePercentualTributos::ptValorNF, 0, 30, 200, 0, 0},
        {TDFePercentualTributos::ptPersonalizado, 12.5, 30, 200, 300, 12.5},
    };
    for (const Tributo& c : tributos) {
        // The base has to be set before the custom percentage, which is ignored while another base
        // is in force.
        danfe.SetTributosPercentual(c.base);
        danfe.SetTributosPercentualPersonalizado(c.personalizado);
        EXPECT_DOUBLE_EQ(danfe.ManterVTribPerc(c.vTotTrib, c.vProd, c.vNF), c.esperado) << int(c.base);
    }
}

TEST(DanfeValores, PercentualPersonalizadoSoNaBasePersonalizada) {
    TRUVeNFeDANFEClass danfe;
    // The default base is not the custom one, so this value is dropped and reads back as 0.
    danfe.SetTributosPercentualPersonalizado(5);
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), 0);
    danfe.SetTributosPercentual(TDFePercentualTributos::ptPersonalizado);
    danfe.SetTributosPercentualPersonalizado(5);
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), 5);
    // Choosing the custom base a second time must not wipe the percentage already given.
    danfe.SetTributosPercentual(TDFePercentualTributos::ptPersonalizado);
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), 5);
    // Leaving the custom base clears the percentage, so an old value cannot come back with a later
    // change.
    danfe.SetTributosPercentual(TDFePercentualTributos::ptValorNF);
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), 0);
}

TEST(DanfeValores, ColunaDeDesconto) {
    TRUVeNFeDANFEClass danfe;
    // Always and never ignore the value, as 0 and 5 show. The third mode wants a value above zero:
    // 0.01 is enough for the column, while 0 and -1 are not.
    struct Caso {
        TDFeImprimeDescAcrescItem modo;
        double valor;
        bool esperado;
    } casos[] = {
        {TDFeImprimeDescAcrescItem::idaiSempre, 0, true},
        {TDFeImprimeDescAcrescItem::idaiNunca, 5, false},
        {TDFeImprimeDescAcrescItem::idaiComValor, 0, false},
        {TDFeImprimeDescAcrescItem::idaiComValor, 0.01, true},
        {TDFeImprimeDescAcrescItem::idaiComValor, -1, false},
    };
    for (const Caso& c : casos) {
        danfe.ImprimeDescAcrescItem = c.modo;
        EXPECT_EQ(danfe.ManterColunaDesconto(c.valor), c.esperado) << int(c.modo) << " " << c.valor;
    }
}

} // namespace
