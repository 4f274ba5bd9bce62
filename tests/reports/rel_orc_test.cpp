// The newer quote's A4 layout 1 on the suite's quotes, read back from its PDF.
#include "orcamento_fixture.h"
#include "reports/quotes/rel_orc.h"
#include "reports/quotes/rel_orc_antigo.h"
#include "reports/quotes/rel_orc_modelos.h"
#include "reports/reports_exceptions.h"

#include <QFileInfo>

using talvex::commerce::OpcoesImpressaoOrcamento;
using talvex::report::Report;
using talvex::reports::ERelatorio;
using talvex::reports::TFrmOrcamentoRelOrc;
using talvex::reports::Tfrmrelorc;
using talvex::reports::TfrmRelOrc2;
using talvex::reports::Tfrmrelorc3;
using talvex::reports::Tfrmrelorc4;

namespace {

// Quotes 100, 101 and 102 come from the base suite; the two other quotes are inserted by the tests
// that need them.
class RelOrcTest : public orctest::OrcamentoImpressoTest {
protected:
    // Each call builds its own report and reads the lines back from the PDF, so two calls in one
    // test can compare different options on the same quote.
    QStringList texto(int cod, const OpcoesImpressaoOrcamento& o = {}) {
        TFrmOrcamentoRelOrc rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return orctest::linhas(pdf(rel, rel.Montar(cod, o)));
    }
};

// This layout prints the sentence before the page number, on one line. A consigned quote leaves it
// out and ends with the page number alone.
const QString kFrase = QStringLiteral("\"Esta ordem de venda autoriza o fornecimento dos itens, desde que "
                                      "observado as condições negociadas.\"");

TEST_F(RelOrcTest, ASaleQuotePrintsItsThreeBlocksTotalsPaymentAndClosing) {
    OpcoesImpressaoOrcamento o;
    o.ImprimirST = true;
    // The count of items is 1 + 2 sold, 3 as bonus and 1 exchanged = 7; the service is left out of
    // it. The sub-total is 3.25 + 21.00 + 50.00 for the service = 74,25. Bonus and exchange have
    // totals of their own, and their blocks lack the "Vlr s/ ST" column even with ImprimirST on.
    const QStringList esperadas{
        QStringLiteral("DISTRIBUIDORA SUL LTDA"),
        QStringLiteral("CNPJ: 11.222.333/0001-81 IE: 9012345678"),
        QStringLiteral("RUA XV DE NOVEMBRO, 500 - CURITIBA/PR CEP: 80020-310"),
        QStringLiteral("Fone: (41) 3222-1000 E-mail: vendas@sul.com.br"),
        QStringLiteral("PEDIDO DE REVENDA"),
        QStringLiteral("N°: 100 Emissão: 05/03/2026 Vendedor: JOÃO VENDEDOR REVENDA ***"),
        QStringLiteral("7 - Cliente: MARIA APARECIDA SOUZA Fantasia: MERCADINHO DA MARIA"),
        QStringLiteral("CPF: 123.456.789-09 CEP 80010-000"),
        QStringLiteral("Logradouro: RUA DAS PALMEIRAS, 45 LOJA 2"),
        QStringLiteral("Bairro: BATEL Cidade: CURITIBA/PR"),
        QStringLiteral("Fone: (41) 99999-0001 (41) 3333-0002 Ramo de Atividade: MERCEARIA"),
        QStringLiteral("Solicitante: ANA Prazo de Validade: 10 DIAS"),
        QStringLiteral("Itens de venda"),
        QStringLiteral("Qtde Descrição do Produto Unit. Total Código Un. Vlr s/ ST"),
        // Code descending by default; the service of group 0 is not printed but counts in the sub-total.
        QStringLiteral("1,00 ARRUELA LISA 3,25 3,25 11 UN 3,00"),
        QStringLiteral("2,00 PARAFUSO SEXTAVADO 10MM 10,50 21,00 10 CX 9,80"),
        QStringLiteral("Qtde p/ CX: 12"),
        QStringLiteral("ENTREGAR JUNTO"),
        QStringLiteral("Itens de bonificação"),
        QStringLiteral("Qtde Descrição do Produto Unit. Total Código Un."),
        QStringLiteral("3,00 PORCA SEXTAVADA 2,00 6,00 13 UN"),
        QStringLiteral("Itens de troca"),
        QStringLiteral("Qtde Descrição do Produto Unit. Total Código Un."),
        QStringLiteral("1,00 ARRUELA LISA 3,25 3,25 11 UN"),
        QStringLiteral("Qtde itens: 7 Sub-Total: R$ 74,25 Desconto: R$ 4,25 Total venda: R$ 70,00"),
        QStringLiteral("Total bonificação: R$ 6,00"),
        QStringLiteral("Total troca: R$ 3,25"),
        QStringLiteral("Forma Pagto: BOLETO 30 DIAS A PRAZO Comprador: PEDRO COMPRAS"),
        QStringLiteral("ENTREGA PELA MANHÃ"),
        QStringLiteral("____________________________________________"),
        QStringLiteral("DISTRIBUIDORA SUL LTDA"),
        kFrase + QStringLiteral(" Pag.: 1 -1"),
    };
    EXPECT_EQ(texto(100, o), esperadas);
    // Without "Imprimir ST" the price without ST is gone, title and values.
    const QStringList semST = texto(100);
    EXPECT_FALSE(semST.join(u'\n').contains(QStringLiteral("Vlr s/ ST")));
    // The same washer's line now ends at its unit. List searches compare whole lines, so a
    // leftover 3,00 at the end would fail.
    EXPECT_TRUE(semST.contains(QStringLiteral("1,00 ARRUELA LISA 3,25 3,25 11 UN")));
}

TEST_F(RelOrcTest, BonusOnlyQuoteAndTheKindOfACompany) {
    const QStringList l = texto(101);
    // An empty sale block, the bonus lines, and only the bonus total besides the sale's.
    const int venda = l.indexOf(QStringLiteral("Itens de venda"));
    ASSERT_GE(venda, 0);
    // The block's title is at venda and its column titles at venda + 1. The next block starting at
    // venda + 2 means that no item stands between them.
    EXPECT_EQ(l[venda + 2], QStringLiteral("Itens de bonificação"));
    EXPECT_TRUE(l.contains(QStringLiteral("2,00 ARRUELA LISA 3,25 6,50 11 UN")));
    // 2 washers at 3,25 = 6,50 and 3 nuts at 2,00 = 6,00 make the 12,50.
    EXPECT_TRUE(l.contains(QStringLiteral("Total bonificação: R$ 12,50")));
    EXPECT_TRUE(orctest::comecando(l, QStringLiteral("Total troca")).isEmpty());
    // A quote for consumption is marked with an arrow, where the resale quote 100 has three
    // asterisks.
    EXPECT_TRUE(
        l.contains(QStringLiteral("N°: 101 Emissão: 06/03/2026 Vendedor: JOÃO VENDEDOR CONSUMO --->")));
    // For a company the line shows the CNPJ with its IE; the person of quote 100 gets a CPF and no
    // IE.
    EXPECT_TRUE(l.contains(QStringLiteral("CNPJ: 12.345.678/0001-95 IE: 1234567 CEP 81000-000")));
    EXPECT_TRUE(orctest::comecando(l, QStringLiteral("Solicitante:")).isEmpty());
}

TEST_F(RelOrcTest, TheKindIsBlankForAnyOtherMarkAndTheQuoteWithoutCustomerStillPrints) {
    // The row has a mark that is neither of the two known kinds, customer 0, no seller and the
    // deleted flag set. None of this may stop the printout. The quote stays in the database after
    // the test, so its number must not be used again in this suite.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "DATA", "REV_CONS", "STATUS", "TOTAL", "DELETADO") VALUES )"
        R"((150, 0, '2026-03-09', 'OUTRO', 'NÃO APROVADO', 0, true))"));
    const QStringList l = texto(150);
    // The seller and the kind are blank, and the arrow still follows the caption.
    EXPECT_TRUE(l.contains(QStringLiteral("N°: 150 Emissão: 09/03/2026 Vendedor: --->")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("0 - Cliente: Fantasia:")));
    // A quote that does not exist is an error, in contrast to one whose customer is missing.
    EXPECT_THROW(texto(999), ERelatorio);
}

TEST_F(RelOrcTest, AConsignedQuoteIsAPickingListAfterTheVehicleStock) {
    const QStringList l = texto(102);
    // Six lines from the stock's title to the picking title, taken together so that a line for the
    // washer between them would show.
    const QStringList bloco = l.mid(l.indexOf(QStringLiteral("Estoque atual no veículo")), 6);
    // 10 x 10.50 = 105,00 and 4 x 2.00 = 8,00 give the total of 113,00, and 10 + 4 the 14 items.
    // Unlike the sale's lines, the totals in this block carry the R$ sign.
    const QStringList esperado{
        QStringLiteral("Estoque atual no veículo"),
        QStringLiteral("Qtde Descrição do Produto Unit. Total Código Un."),
        // The washer's vehicle stock is all in this quote: no line.
        QStringLiteral("10,00 PARAFUSO SEXTAVADO 10MM 10,50 R$ 105,00 10 CX"),
        QStringLiteral("4,00 PORCA SEXTAVADA 2,00 R$ 8,00 13 UN"),
        QStringLiteral("Qtde itens: 14 VALOR TOTAL: R$ 113,00"),
        QStringLiteral("Separação"),
    };
    EXPECT_EQ(bloco, esperado);
    EXPECT_FALSE(l.contains(QStringLiteral("Itens de venda")));
    EXPECT_TRUE(
        l.contains(QStringLiteral("N°: 102 Emissão: 07/03/2026 Vendedor: JOÃO VENDEDOR CONSIGNADO --->")));
    // No payment, signature or closing sentence.
    const QString tudo = l.join(u'\n');
    for (const QString& ausente : {QStringLiteral("Forma Pagto"), QStringLiteral("OBS CONSIGNADO"),
                                   QStringLiteral("_____"), QStringLiteral("Esta ordem de venda")})
        EXPECT_FALSE(tudo.contains(ausente)) << ausente.toStdString();
    // With the closing sentence gone, the page number is all that remains on the last line.
    EXPECT_EQ(l.last(), QStringLiteral("Pag.: 1 -1"));
}

TEST_F(RelOrcTest, HiddenPricesLeaveNoPriceInAnyBlock) {
    OpcoesImpressaoOrcamento o;
    o.OcultarValores = true;
    // Quote 100 covers the sale, bonus and exchange blocks, quote 102 the vehicle's stock and the
    // picking list.
    for (int cod : {100, 102}) {
        const QStringList l = texto(cod, o);
        const QString tudo = l.join(u'\n');
        // Searching for "R$" alone is not enough: unit prices print without the sign, so the
        // bolt's 10,50 and the washer's 3,25 are looked for as well.
        for (const QString& ausente :
             {QStringLiteral("Unit."), QStringLiteral("Total venda"), QStringLiteral("Sub-Total"),
              QStringLiteral("VALOR TOTAL"), QStringLiteral("R$"), QStringLiteral("10,50"),
              QStringLiteral("3,25"), QStringLiteral("Total bonificação")})
            EXPECT_FALSE(tudo.contains(ausente)) << cod << " " << ausente.toStdString();
        // Quantities are not prices: the count of items has to survive the hiding.
        EXPECT_TRUE(tudo.contains(QStringLiteral("Qtde itens: "))) << cod;
    }
    // After the description come the product's code, 10, and its unit. The price columns are
    // removed and leave no gap in the line.
    EXPECT_TRUE(texto(102, o).contains(QStringLiteral("10,00 PARAFUSO SEXTAVADO 10MM 10 CX")));
}

TEST_F(RelOrcTest, TheItemOrderOfTheEntryScreen) {
    // 0 sorts by code descending, so the nut, 13, precedes the washer, 11. 1 sorts by code
    // ascending and 2 by description, and on this quote both put the washer first; the checks on
    // quote 100 below tell them apart.
    const struct {
        int ordenacao;
        QStringList bonificacao; // the two bonus lines of quote 101 in order
    } casos[] = {
        {0, {QStringLiteral("3,00 PORCA SEXTAVADA"), QStringLiteral("2,00 ARRUELA LISA")}},
        {1, {QStringLiteral("2,00 ARRUELA LISA"), QStringLiteral("3,00 PORCA SEXTAVADA")}},
        {2, {QStringLiteral("2,00 ARRUELA LISA"), QStringLiteral("3,00 PORCA SEXTAVADA")}},
    };
    for (const auto& c : casos) {
        OpcoesImpressaoOrcamento o;
        o.Ordenacao = c.ordenacao;
        const QStringList l = texto(101, o);
        const int i = l.indexOf(QStringLiteral("Itens de bonificação"));
        ASSERT_GE(i, 0);
        // The first item is at i + 2, after the block's title and its column titles.
        EXPECT_TRUE(l[i + 2].startsWith(c.bonificacao[0])) << c.ordenacao << l[i + 2].toStdString();
        EXPECT_TRUE(l[i + 3].startsWith(c.bonificacao[1])) << c.ordenacao << l[i + 3].toStdString();
    }
    // By description, not code: a product whose code is lower but name later.
    OpcoesImpressaoOrcamento o;
    o.Ordenacao = 2;
    const QStringList l = texto(100, o);
    // By description ARRUELA precedes PARAFUSO, although its code, 11, is the higher one. By
    // ascending code, further down, the bolt with code 10 comes first.
    EXPECT_LT(l.indexOf(QStringLiteral("1,00 ARRUELA LISA 3,25 3,25 11 UN")),
              l.indexOf(QStringLiteral("2,00 PARAFUSO SEXTAVADO 10MM 10,50 21,00 10 CX")));
    o.Ordenacao = 1;
    const QStringList porCodigo = texto(100, o);
    EXPECT_GT(porCodigo.indexOf(QStringLiteral("1,00 ARRUELA LISA 3,25 3,25 11 UN")),
              porCodigo.indexOf(QStringLiteral("2,00 PARAFUSO SEXTAVADO 10MM 10,50 21,00 10 CX")));
}

// A customer with every text as long as its column allows, in the widest letters: each ends within its box,
// nothing is printed over "Fone:", "Cidade:" or any caption beside it, on any of the A4 quotes.
TEST_F(RelOrcTest, TheLongestCustomerTextsNeverPrintOverTheirNeighbours) {
    // The customer's name is 'MW' fifty times, 100 letters, and the other texts are filled with W.
    // The quote has no items, as the customer's part is what is under test, and customer 9 and
    // quote 300 exist for this test alone.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "NOME", "CPF", "RG", "CEP", "RUA", "NUMERO", "COMPLEMENTO", )"
        R"("BAIRRO", "TEL", "TEL2", "TEL3", "RAMO_ATIVIDADE", "CODCIDADE", "UF") VALUES (9, repeat('MW', 50), )"
        R"(repeat('W', 60), '12.345.678/0001-95', repeat('9', 20), '80010-000', repeat('W', 80), repeat('W', 10), )"
        R"(repeat('W', 40), repeat('W', 80), '(41) 99999-0001', '(41) 3333-0002', '(41) 3333-0003', )"
        R"(repeat('W', 60), 4106902, 'PR'); )"
        R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "DATA", "CODFORMAPAGTO", "TOTAL", "SOLICITANTE", )"
        R"("DESC_PRAZO_VALIDADE", "DELETADO") VALUES (300, 9, 3, '2026-03-08 10:00', 1, 0, repeat('W', 60), )"
        R"('30 DIAS', false))"));
    // The layouts are unrelated types whose Montar calls differ, so each case wraps its printing
    // in a function that returns the path of the PDF. The report lives inside that function and is
    // gone when the file is read.
    const struct {
        const char* nome;
        std::function<QString()> imprimir;
    } casos[] = {
        {"pedido",
         [&] {
             TFrmOrcamentoRelOrc rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
             return pdf(rel, rel.Montar(300, {}));
         }},
        {"proposta comercial",
         [&] {
             Tfrmrelorc rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
             return pdf(rel, rel.Montar(300, {}));
         }},
        {"layout 2",
         [&] {
             TfrmRelOrc2 rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
             return pdf(rel, rel.Montar(300, {}));
         }},
        {"layout 3",
         [&] {
             Tfrmrelorc3 rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
             return pdf(rel, rel.Montar(300));
         }},
        {"layout 4",
         [&] {
             Tfrmrelorc4 rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
             return pdf(rel, rel.Montar(300, {}));
         }},
    };
    // Each PDF is checked in full before the next case prints, and a failed check does not keep
    // the remaining layouts from running.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = c.imprimir();
        const QString folha = reporttest::pdfPageSize(arquivo);
        EXPECT_TRUE(folha.contains(QStringLiteral("595")) && folha.contains(QStringLiteral("842")))
            << folha.toStdString(); // A4, upright or landscape
        // The overlapping texts are joined so that a failure names them.
        const QString sobre = orctest::sobrepostas(arquivo).join(QStringLiteral("; "));
        EXPECT_TRUE(sobre.isEmpty()) << sobre.toStdString();
        const QString t = reporttest::pdfText(arquivo);
        // A layout that dropped the long texts would have no overlaps either. Finding the run of
        // letters shows they were printed, and the ellipsis below shows they were cut to their
        // box.
        EXPECT_TRUE(t.contains(QStringLiteral("MWMW")) || t.contains(QStringLiteral("WWWW")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("…"))) << t.toStdString();
    }
    // The quote goes before the customer it refers to. Since the loop uses EXPECT checks, a failed
    // case still gets here and the rows do not reach the other tests.
    s_db->exec(QStringLiteral(
        R"(DELETE FROM "ORC" WHERE "CODVENDA" = 300; DELETE FROM "CADCLI" WHERE "CODCLI" = 9)"));
}

TEST_F(RelOrcTest, TheWatermarkIsThePageBackgroundAndAnUnreadableOneStopsThePrintout) {
    const QString marca = QStringLiteral("MARCADAGUA_11222333000181");
    // Prints anew on each call, so it sees the key as it is at that moment.
    const auto fundo = [&] {
        TFrmOrcamentoRelOrc rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        const QString arquivo = pdf(rel, rel.Montar(100, {}));
        // A point of the page where no text is printed, below the closing sentence's band.
        return orctest::pagina(arquivo, dir.path()).pixelColor(80, 200);
    };
    // The white page without a watermark comes first. It proves that the colour found afterwards
    // comes from the image and not from the layout.
    chave(marca, QString());
    EXPECT_EQ(fundo(), QColor(Qt::white));
    chave(marca, imagem(QStringLiteral("marca.png"), QColor(0, 200, 255)));
    const QColor visto = fundo();
    // Eight steps of tolerance in each channel allow for the image being scaled and rendered.
    EXPECT_NEAR(visto.red(), 0, 8);
    EXPECT_NEAR(visto.green(), 200, 8);
    EXPECT_NEAR(visto.blue(), 255, 8);

    const QString quebrada = imagemIlegivel();
    chave(marca, quebrada);
    TFrmOrcamentoRelOrc rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    // Montar stays outside the try block: building the report has to work even with this image,
    // and the error is expected when the PDF is saved. The report is held by reference, so rel
    // must outlive the call.
    Report& r = rel.Montar(100, {});
    const QString arquivo = dir.filePath(QStringLiteral("sem.pdf"));
    try {
        rel.SalvarPdf(r, arquivo);
        ADD_FAILURE() << "the printout went on";
    } catch (const ERelatorio& e) {
        // Key and file must both be in the message, as with the logos of layouts 2 and 3.
        EXPECT_TRUE(e.Message().contains(marca)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(quebrada)) << e.Message().toStdString();
    }
    // The refusal may not leave a partial PDF that could be taken for a finished quote.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    // The key is cleared for the tests that follow, which would otherwise stop at the same image.
    chave(marca, QString());
}

} // namespace
