// The newer quote's layouts 2 to 4 on the suite's quotes, read back from their PDFs.
#include "orcamento_fixture.h"
#include "reports/quotes/rel_orc_modelos.h"
#include "reports/reports_exceptions.h"

#include <QFileInfo>

using talvex::commerce::OpcoesImpressaoOrcamento;
using talvex::report::Report;
using namespace talvex::reports;

namespace {

class RelOrcModelosTest : public orctest::OrcamentoImpressoTest {
protected:
    // As in the older quote's suite, the base setup has to come first: it makes s_db usable and
    // brings quote 100, which several tests below print.
    static void SetUpTestSuite() {
        OrcamentoImpressoTest::SetUpTestSuite();
        // The stored totals differ from the items on purpose of the checks below: quote 110 has
        // 110 x 3.25 = 357.50 against a stored 1110, and quote 111 has 210 + 0 + 20 = 230 against
        // a stored 233. The printed sub-totals are the stored ones, so a layout that summed its
        // items would fail. In quote 111 the ids run through items 3, 1, 2, and item 2 has
        // quantity zero.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC", "TEL") VALUES (20, 'TRANSPORTES RÁPIDO LTDA', )"
            R"('(41) 3131-2020'); )"
            // 110: long enough for three pages.
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "DATA", "CODFORMAPAGTO", "SUBTOTAL", )"
            R"("DESCVALOR", "TOTAL", "OBS") VALUES (110, 7, 3, '2026-03-10', 1, 1110, 10, 1100, 'LONGO'); )"
            R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESCRICAO", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
            R"("UN", "TIPO_VENDA") SELECT 110, n, 11, 'ARRUELA LISA', 1, 3.25, 'UN', 'Venda' )"
            R"(FROM generate_series(1, 110) n; )"
            // 111: items entered out of their numbers' order, with fiscal columns and a carrier.
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "DATA", "CODFORMAPAGTO", "SUBTOTAL", )"
            R"("DESCVALOR", "DESCONTO", "TOTAL", "IPI", "VALORFRETE", "TIPO_FRETE", "DESC_PRAZO_ENTREGA", )"
            R"("SOLICITANTE", "OBS", "CODTRANSP") VALUES (111, 8, 3, '2026-03-11', 1, 233, 3, 1.29, 230, 11.5, )"
            R"(25, 'CIF', '15 DIAS', 'CARLOS', 'PROPOSTA VÁLIDA', 20); )"
            R"(INSERT INTO "ITEMORC" ("ID_ITEMORC", "CODVENDA", "N_ITEM", "CODPROD", "DESCRICAO", "ITEMVEN_QTDE", )"
            R"("ITEMVEN_PRECO", "UN", "TIPO_VENDA", "NUMCFOP", "SIT_TRIB", "VALOR_FINAL_ITEM", "PERCENTICMS") VALUES )"
            R"((9001, 111, 3, 13, 'PORCA (ITEM 3)', 10, 2, 'UN', 'Venda', '5102', '060', 2.2, 7), )"
            R"((9002, 111, 1, 10, 'PARAFUSO (ITEM 1)', 20, 10.5, 'CX', 'Venda', '5405', '010', 11, 18), )"
            R"((9003, 111, 2, 11, 'ARRUELA (ITEM 2)', 0, 3.25, 'UN', 'Venda', '5102', '000', 3.3, 12))"));
    }
    // Prints a quote in the layout named by the caller and returns the path of the PDF. The
    // arguments after the name go on to Montar unchanged, because layout 3 takes the quote's code
    // alone while layouts 2 and 4 also take the options. A name used again replaces the earlier
    // file, so its text must be read before the next call.
    template <class Layout, class... Args> QString arquivo(const QString& nome, Args... args) {
        Layout rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return pdf(rel, rel.Montar(args...), nome);
    }
};

TEST_F(RelOrcModelosTest, LayoutTwoPrintsTheCompanyTextsAndBoxItemNotes) {
    // The value is an SQL expression, which is why the text carries its own quotes. The chr(10) in
    // it is a line break, and the heading is therefore expected as two printed lines.
    opcao("OPCAO_CABECALHO_ORCAMENTO", QStringLiteral("'SUL DISTRIBUIDORA' || chr(10) || 'RUA XV, 500'"));
    opcao("OPCAO_ASSINATURA_ORCAMENTO", QStringLiteral("'DEPTO COMERCIAL'"));
    OpcoesImpressaoOrcamento o;
    o.ImprimirST = true;
    const QStringList l = orctest::linhas(arquivo<TfrmRelOrc2>(QStringLiteral("l2.pdf"), 100, o));
    // The company's text stands where the name and address would be, and the signature text under
    // the rule. This layout prints the service too: 3.25 + 21.00 + 50.00 = 74,25, less 4,25 =
    // 70,00. The nuts at 6,00 and the last washer at 3,25 are listed but are not in the sub-total,
    // being the quote's bonus and exchange items.
    const QStringList esperadas{
        QStringLiteral("Orçamento"),
        QStringLiteral("SUL DISTRIBUIDORA"),
        QStringLiteral("RUA XV, 500"),
        QStringLiteral("N°: 100 Emissão: 05/03/2026 Vendedor: JOÃO VENDEDOR REVENDA ***"),
        QStringLiteral("Cliente: MARIA APARECIDA SOUZA Cód.: 7"),
        QStringLiteral("Endereço: RUA DAS PALMEIRAS N°: 45 Bairro: BATEL"),
        QStringLiteral("Cidade: CURITIBA U.F.: PR CEP: 80010-000 Tel.:(41) 99999-0001 (41) 3333-0002"),
        QStringLiteral("CPF/CNPJ: 123.456.789-09 RG/IE: Ramo de Atividade: MERCEARIA"),
        QStringLiteral("Qtde Descrição Unit. Total Código Un. Vlr s/ ST"),
        QStringLiteral("1,00 ARRUELA LISA 3,25 3,25 11 UN 3,00"),
        QStringLiteral("2,00 PARAFUSO SEXTAVADO 10MM 10,50 21,00 10 CX 9,80"),
        QStringLiteral("Qtde p/ CX: 12 ENTREGAR JUNTO"),
        QStringLiteral("1,00 MÃO DE OBRA INSTALAÇÃO 50,00 50,00 12 UN 50,00"),
        QStringLiteral("3,00 PORCA SEXTAVADA 2,00 6,00 13 UN 2,00"),
        QStringLiteral("1,00 ARRUELA LISA 3,25 3,25 11 UN 3,25"),
        QStringLiteral("Sub-Total: R$ 74,25 Desconto: R$ 4,25 Total: R$ 70,00"),
        QStringLiteral("____________________________________________"),
        QStringLiteral("DEPTO COMERCIAL"),
        QStringLiteral("Forma Pagto: BOLETO 30 DIAS A PRAZO Comprador: PEDRO COMPRAS"),
        QStringLiteral("ENTREGA PELA MANHÃ"),
        QStringLiteral(
            "Pag.: 1 -1 \"Esta ordem de venda autoriza o fornecimento dos itens, desde que observado "
            "as condições negociadas.\""),
    };
    EXPECT_EQ(l, esperadas);
    // Both texts are cleared in the shared company row before other tests print. The printout that
    // follows uses the default options, whose column titles end at "Un." without the price without
    // ST.
    opcao("OPCAO_CABECALHO_ORCAMENTO", QStringLiteral("''"));
    opcao("OPCAO_ASSINATURA_ORCAMENTO", QStringLiteral("''"));
    EXPECT_TRUE(orctest::comecando(orctest::linhas(arquivo<TfrmRelOrc2>(QStringLiteral("l2b.pdf"), 100,
                                                                        OpcoesImpressaoOrcamento{})),
                                   QStringLiteral("Qtde Descrição"))
                    .contains(QStringLiteral("Qtde Descrição Unit. Total Código Un.")));
}

TEST_F(RelOrcModelosTest, LayoutTwoPrintsItsTotalsAndPaymentAtTheFootOfEveryPage) {
    const QString arq = arquivo<TfrmRelOrc2>(QStringLiteral("longo.pdf"), 110, OpcoesImpressaoOrcamento{});
    // The loop reads pages 1 to 3 by number, and the footers expect "-3" as the page count, so
    // another count ends the test here.
    ASSERT_EQ(reporttest::pdfPages(arq), 3);
    for (int p = 1; p <= 3; ++p) {
        // Each page is read separately. In the text of the whole file, one page with its totals
        // would hide another without them.
        const QStringList l = reporttest::linhasDoTexto(reporttest::pdfText(arq, p));
        EXPECT_TRUE(
            l.contains(QStringLiteral("Sub-Total: R$ 1.110,00 Desconto: R$ 10,00 Total: R$ 1.100,00")))
            << p;
        EXPECT_TRUE(l.contains(QStringLiteral("Forma Pagto: BOLETO 30 DIAS Comprador:"))) << p;
        EXPECT_TRUE(l.contains(QStringLiteral("LONGO"))) << p;
        // The footer must be the last line of its page, with the page's own number before the
        // count: "Pag.: 2 -3" on the second. A prefix is compared because the rest of the closing
        // sentence follows on the same line.
        EXPECT_TRUE(l.last().startsWith(QStringLiteral("Pag.: %1 -3 \"Esta ordem de venda").arg(p)))
            << l.last().toStdString();
    }
}

TEST_F(RelOrcModelosTest, LayoutThreeNumbersTheItemsInQueryOrderWithTaxesAndCarrier) {
    const QStringList l = orctest::linhas(arquivo<Tfrmrelorc3>(QStringLiteral("l3.pdf"), 111));
    // The column titles serve as the anchor for the item lines, and they are long enough to fail
    // when any tax column is renamed or moved.
    const int i =
        l.indexOf(QStringLiteral("Item Qtde Descrição Item Valor Unitário Valor Total Cód. Prod. Unid. "
                                 "IPI(%) Valor IPI ICMS(%) Valor ICMS"));
    ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
    // Items come by their number, 1 to 3, not in the order they were inserted. Taxes are taken on
    // the line's total: for item 1, 5 % of 210,00 = 10,50 and 18 % = 37,80; for item 3, 10 % of
    // 20,00 = 2,00 and 7 % = 1,40. With quantity zero, item 2 keeps its ICMS rate of 12,00 and has
    // a value of 0,00.
    const QStringList itens{
        QStringLiteral("1 20,00 PARAFUSO (ITEM 1) 10,50 210,00 10 CX 5,00 10,50 18,00 37,80"),
        QStringLiteral("2 0,00 ARRUELA (ITEM 2) 3,25 0,00 11 UN 0,00 0,00 12,00 0,00"),
        QStringLiteral("3 10,00 PORCA (ITEM 3) 2,00 20,00 13 UN 10,00 2,00 7,00 1,40"),
    };
    EXPECT_EQ(l.mid(i + 1, 3), itens);
    // The totals are those stored with the quote. The items' IPI adds up to 10,50 + 2,00 = 12,50,
    // yet 11,50 is expected, and the proposal's total stays at 230,00 with neither the IPI nor the
    // freight of 25,00 added.
    for (const QString& linha :
         {QStringLiteral("PROPOSTA COMERCIAL"),
          QStringLiteral("Proposta Comercial N° 111 Emissão: 11/03/2026"),
          QStringLiteral("Transportadora: TRANSPORTES RÁPIDO LTDA Telefone: (41) 3131-2020"),
          QStringLiteral("CNPJ: 12.345.678/0001-95 IE: 1234567 Telefone: (41) 3030-4040 Fax:"),
          QStringLiteral("Sub Total: R$ 233,00 Desc. (R$): R$ 3,00 Desc. (%): 1,29 Valor Total IPI: R$ 11,50 "
                         "Valor Frete: R$ 25,00"),
          QStringLiteral("Valor Total da Proposta Comercial: R$ 230,00 Prazo de Entrega: 15 DIAS"),
          QStringLiteral("Condições de Pagamento: BOLETO 30 DIAS Frete: CIF"),
          QStringLiteral("Obs: PROPOSTA VÁLIDA"), QStringLiteral("JOÃO VENDEDOR CARLOS"),
          QStringLiteral("Pag.: 1 -1")})
        EXPECT_TRUE(l.contains(linha)) << linha.toStdString();
    // Landscape A4.
    const QString tamanho = reporttest::pdfPageSize(arquivo<Tfrmrelorc3>(QStringLiteral("l3b.pdf"), 111));
    // The first field of the page size is its width in points: 297 mm is about 842, where an
    // upright A4 would give about 595. One point of tolerance covers rounding.
    EXPECT_NEAR(tamanho.section(u' ', 0, 0).toDouble(), reporttest::mmToPt(297), 1) << tamanho.toStdString();
}

TEST_F(RelOrcModelosTest, LayoutFourFollowsTheEntryScreensBoxes) {
    const QString titulosTodos =
        QStringLiteral("Qtde Descrição Vlr Unit. Valor Total NCM Cód. Barra Ref. CFOP CST "
                       "Vlr Final ICMS");
    // Each case sets the options and gives the titles and the first item they lead to. With
    // ItensOrdenados the nut, item 3, comes first instead of the bolt, item 1. In the last case
    // hiding the prices wins over ExibirValorFinal: "Vlr Final" is gone although its flag is on,
    // while the ICMS rate of 18,00 stays.
    const struct {
        bool ordenados, ocultar, exibirFinal;
        QString titulos, primeira;
    } casos[] = {
        {false, false, true, titulosTodos,
         QStringLiteral(
             "20,00 PARAFUSO SEXTAVADO 10MM 10,50 210,00 73181500 7890000000017 PS10 5405 010 11,00 "
             "18,00")},
        {true, false, true, titulosTodos,
         QStringLiteral("10,00 PORCA SEXTAVADA 2,00 20,00 73181600 PS 5102 060 2,20 7,00")},
        {false, false, false,
         QStringLiteral("Qtde Descrição Vlr Unit. Valor Total NCM Cód. Barra Ref. CFOP CST ICMS"),
         QStringLiteral(
             "20,00 PARAFUSO SEXTAVADO 10MM 10,50 210,00 73181500 7890000000017 PS10 5405 010 18,00")},
        {false, true, true, QStringLiteral("Qtde Descrição NCM Cód. Barra Ref. CFOP CST ICMS"),
         QStringLiteral("20,00 PARAFUSO SEXTAVADO 10MM 73181500 7890000000017 PS10 5405 010 18,00")},
    };
    for (const auto& c : casos) {
        OpcoesImpressaoOrcamento o;
        o.ItensOrdenados = c.ordenados;
        o.OcultarValores = c.ocultar;
        o.ExibirValorFinal = c.exibirFinal;
        // The descriptions expected here are the products' own, such as PARAFUSO SEXTAVADO 10MM.
        // The item's text, PARAFUSO (ITEM 1), is what layout 3 prints for the same quote.
        const QStringList l = orctest::linhas(arquivo<Tfrmrelorc4>(QStringLiteral("l4.pdf"), 111, o));
        const int i = l.indexOf(c.titulos);
        ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
        EXPECT_EQ(l[i + 1], c.primeira);
    }
    // The parts around the items are checked once, with the default options. The customer appears
    // as ALFA, where the older quote prints CONSTRUTORA ALFA LTDA for the same code.
    const QStringList l =
        orctest::linhas(arquivo<Tfrmrelorc4>(QStringLiteral("l4.pdf"), 111, OpcoesImpressaoOrcamento{}));
    for (const QString& linha :
         {QStringLiteral("Nº Proposta: 111 Emissão: 11/03/2026"), QStringLiteral("Cliente: ALFA"),
          QStringLiteral("Endereço: AV. BRASIL, 1000 Bairro: CENTRO"),
          QStringLiteral("TOTAL: R$ 230,00 Subtotal: R$ 233,00 Desc. R$: R$ 3,00"),
          QStringLiteral("Forma de Pagamento: BOLETO 30 DIAS Frete: CIF"),
          QStringLiteral("Obs: PROPOSTA VÁLIDA")})
        EXPECT_TRUE(l.contains(linha)) << linha.toStdString();
    // Quote 111 does have a discount of 1,29 %, so the missing caption shows that the layout
    // leaves the percentage out, not that there was none to print.
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Desc. %")));
    EXPECT_FALSE(l.contains(QStringLiteral("DISTRIBUIDORA SUL LTDA")));
}

TEST_F(RelOrcModelosTest, LogosOfLayoutsTwoAndThreeByTheDigitsKeyOnly) {
    // The same CNPJ in two spellings, digits alone and with its punctuation, plus the key without
    // a CNPJ. The first alone may give these layouts a logo.
    const QString digitos = QStringLiteral("LOGOREL_11222333000181");
    const QString gravado = QStringLiteral("LOGOREL_11.222.333/0001-81");
    const QString geral = QStringLiteral("LOGOREL");
    const QString azul = imagem(QStringLiteral("azul.png"), Qt::blue);
    // The logo box's centre at 20 dots per inch: left margin 5 mm plus half of 30 mm, 7 mm plus half of 25
    // mm.
    const auto centroDoLogo = [&](bool paisagem) {
        const QString arq =
            paisagem ? arquivo<Tfrmrelorc3>(QStringLiteral("logo.pdf"), 100)
                     : arquivo<TfrmRelOrc2>(QStringLiteral("logo.pdf"), 100, OpcoesImpressaoOrcamento{});
        // Both coordinates come to pixel 15: 20 x 20 / 25.4 = 15.7 and 19.5 x 20 / 25.4 = 15.4,
        // cut to whole numbers. The same point serves upright and landscape pages because the box
        // is measured from the top left corner.
        return orctest::pagina(arq, dir.path()).pixelColor(int(20 * 20 / 25.4), int(19.5 * 20 / 25.4));
    };
    for (bool paisagem : {false, true}) {
        // The two other keys get a good image first, so a white centre proves that they are
        // ignored and not merely unset.
        chave(geral, azul);
        chave(gravado, azul);
        EXPECT_EQ(centroDoLogo(paisagem), QColor(Qt::white)) << paisagem;
        chave(digitos, azul);
        const QColor visto = centroDoLogo(paisagem);
        // The colour is compared by limits, since the image is scaled down with the page and need
        // not stay an exact blue.
        EXPECT_LT(visto.red(), 40) << paisagem;
        EXPECT_GT(visto.blue(), 200) << paisagem;
        chave(geral, QString());
        chave(gravado, QString());

        // An image that cannot be read must stop the printout with an ERelatorio naming both the
        // key and the file, so that the user can tell which setting to correct.
        const QString quebrada = imagemIlegivel();
        chave(digitos, quebrada);
        const QString destino = dir.filePath(QStringLiteral("nao.pdf"));
        try {
            if (paisagem)
                arquivo<Tfrmrelorc3>(QStringLiteral("nao.pdf"), 100);
            else
                arquivo<TfrmRelOrc2>(QStringLiteral("nao.pdf"), 100, OpcoesImpressaoOrcamento{});
            ADD_FAILURE() << "printed with an unreadable logo";
        } catch (const ERelatorio& e) {
            EXPECT_TRUE(e.Message().contains(digitos) && e.Message().contains(quebrada))
                << e.Message().toStdString();
        }
        // No PDF may be left behind. The second turn of the loop uses the same file name, so a
        // file from the first would make it fail as well.
        EXPECT_FALSE(QFileInfo::exists(destino));
        // The key is cleared at the end of each turn because the next one starts by expecting a
        // white box without it.
        chave(digitos, QString());
    }
}

} // namespace
