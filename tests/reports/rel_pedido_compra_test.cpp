// The purchase-order printout on the suite's orders, and the purchase printouts as the screens call them.
#include "commerce/purchase_orders/impressos_compra.h"
#include "compra_impresso_fixture.h"
#include "reports/purchases/impressos_compra.h"
#include "reports/purchases/rel_pedido_compra.h"
#include "reports/reports_exceptions.h"

#include <QFileInfo>

using talvex::commerce::DestinoPedidoCompra;
using talvex::report::Report;
using namespace talvex::reports;

namespace {

// Checks the purchase order printout and the class through which screens ask for it. The first
// fixture builds the report directly on the connection, company query and ini of the shared data
// module, and reads the PDF back as lines. The second goes through GerarPedido and watches where
// the result ends up: a file, a recorded printer job or a preview. Orders 45, 46 and 49 are used
// as the base fixture provides them, and a long order is inserted by the test that needs it.
class RelPedidoCompraTest : public comptest::CompraImpressoTest {
protected:
    QStringList texto(int codPedido) {
        Tfrmrelpedidocompra rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return orctest::linhas(pdf(rel, rel.Montar(codPedido), QStringLiteral("pedido.pdf")));
    }
    // Joins the lines for failure messages, so that a failed check shows the whole printout.
    static std::string todas(const QStringList& l) { return l.join(u'\n').toStdString(); }
};

TEST_F(RelPedidoCompraTest, TheOrderPrintsForItsSupplierWithItsItemsTaxesAndTerms) {
    const QStringList l = texto(45);
    guardarPagina(QStringLiteral("pedido.pdf"), QStringLiteral("pedido_compra_impresso"));
    // The total adds up as 50,00 - 1,00 + 1,25 + 12,50 = 62,75: subtotal less discount, plus IPI,
    // plus freight, which counts because it is CIF. The two discount fields agree, as 2 % of 50,00
    // is 1,00.
    const QStringList esperadas{
        QStringLiteral("DISTRIBUIDORA SUL LTDA"),
        QStringLiteral("N° 000045 PEDIDO DE COMPRA Emissão: 10/04/2026"),
        QStringLiteral("Fornecedor: FERRAGENS BETA LTDA"),
        QStringLiteral("Endereço: RUA DO FERRO, 10 Bairro: REBOUÇAS Telefone: (41) 3333-1000"),
        QStringLiteral("Cidade: CURITIBA U.F.: PR CEP: 80230-000 Fax: (41) 3333-1001"),
        QStringLiteral("CNPJ: 22.333.444/0001-90 IE: 1234567890"),
        QStringLiteral("Transportadora: TRANSPORTES RÁPIDO LTDA Telefone: (41) 3000-3000"),
        QStringLiteral(
            "Item Cód. Produto Descrição Item Unid. Qtde Valor Unitário Valor Total ICMS(%) IPI(%) "
            "Valor IPI Valor ICMS"),
        // 10 x 2,50 = 25,00; IPI 5 % = 1,25; the product's ICMS 18 % = 4,50.
        QStringLiteral("1 10 PARAFUSO SEXTAVADO 10MM CX 10,00 2,50 25,00 18 5 1,25 4,50"),
        // A service that controls no stock: number and description only.
        QStringLiteral("2 MÃO DE OBRA INSTALAÇÃO"),
        QStringLiteral("Sub Total: R$ 50,00 Desc. (R$): R$ 1,00 Desc. (%): 2,00 Valor Total IPI: R$ 1,25 "
                       "Valor Frete: R$ 12,50"),
        QStringLiteral("Prazo de Entrega: 15 DIAS Valor Total do Pedido de Compra: R$ 62,75"),
        QStringLiteral("Condições de Pagamento: BOLETO 30 DIAS Frete: CIF"),
        QStringLiteral("Observações: ENTREGAR NO DEPÓSITO"),
        QStringLiteral(
            "IMPORTANTE: A NFe deve indicar obrigatoriamente o Nº do Pedido de Compra e enviada para "
            "o sequinte e-mail: vendas@sul.com.br"),
        QStringLiteral("Depto de Compras: _______________________________________"),
        QStringLiteral("JOÃO VENDEDOR"),
        QStringLiteral("Pag.: 1 -1"),
    };
    // Each expected line must match a whole printed line, but order and extra lines are not
    // checked here.
    for (const QString& e : esperadas)
        EXPECT_TRUE(l.contains(e)) << e.toStdString() << "\n--- in ---\n" << todas(l);
}

TEST_F(RelPedidoCompraTest, FreightOfEitherKindAndARemovedBuyer) {
    // 46: FOB, its freight outside the total; its buyer (99) is no longer registered.
    const QStringList l = texto(46);
    EXPECT_TRUE(
        l.contains(QStringLiteral("Sub Total: R$ 12,50 Desc. (R$): R$ 0,00 Desc. (%): 0,00 Valor Total "
                                  "IPI: R$ 0,00 Valor Frete: R$ 8,00")))
        << todas(l);
    // The freight of 8,00 is printed above yet stays out of this total, which equals the subtotal
    // of 12,50. The delivery term is empty, so its caption is followed directly by the next one.
    EXPECT_TRUE(l.contains(QStringLiteral("Prazo de Entrega: Valor Total do Pedido de Compra: R$ 12,50")))
        << todas(l);
    EXPECT_TRUE(l.contains(QStringLiteral("Condições de Pagamento: Frete: FOB"))) << todas(l);
    // Both items carry product 10. Each must keep its own line, so lines are counted by item
    // number and not merged by product.
    EXPECT_EQ(orctest::comecando(l, QStringLiteral("1 10 PARAFUSO")).size(), 1) << todas(l);
    EXPECT_EQ(orctest::comecando(l, QStringLiteral("2 10 PARAFUSO")).size(), 1) << todas(l);
    const int assinatura =
        l.indexOf(QStringLiteral("Depto de Compras: _______________________________________"));
    // Stops here when the signature line is missing: with an index of -1 the next check would look
    // at the first line of the page instead.
    ASSERT_GE(assinatura, 0) << todas(l);
    // With no buyer's name to print, the page footer follows the signature line directly. In order
    // 45 a name stands between the two.
    EXPECT_EQ(l.value(assinatura + 1), QStringLiteral("Pag.: 1 -1")) << todas(l);
}

TEST_F(RelPedidoCompraTest, ALongOrderRepeatsItsColumnHeadsAndFootButNotItsHeading) {
    // One INSERT makes 45 items numbered 1 to 45, each with its number in the description, enough
    // to run past the first page.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "PEDIDO_COMPRA" ("CODPEDIDO", "DATA", "CODCOMP", "CODFORN", "TOTAL") VALUES )"
        R"((60, '2026-04-20', 3, 20, 100); )"
        R"(INSERT INTO "ITEMPEDIDO_COMPRA" ("CODPEDIDO", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMPED_QTDE", )"
        R"("ITEMPED_PRECO", "PERCENTIPI", "ESTOQUEPARCIAL") )"
        R"(SELECT 60, n, 11, 'ARRUELA LISA ' || n, 1, 1, 0, 1 FROM generate_series(1, 45) n)"));
    const QStringList l = texto(60);
    const auto conta = [&](const QString& inicio) { return orctest::comecando(l, inicio).size(); };
    // The page count is taken from the footers, so the test does not depend on how many rows fit
    // on a page.
    const int paginas = conta(QStringLiteral("Pag.: "));
    ASSERT_GE(paginas, 2) << todas(l);
    // Parts that repeat must appear once per page, while the supplier block and the order's
    // heading must appear once in all.
    EXPECT_EQ(conta(QStringLiteral("Item Cód. Produto Descrição Item")), paginas);
    EXPECT_EQ(conta(QStringLiteral("IMPORTANTE: A NFe deve indicar")), paginas);
    EXPECT_EQ(conta(QStringLiteral("Fornecedor: ")), 1);
    EXPECT_EQ(conta(QStringLiteral("N° 000060 PEDIDO DE COMPRA")), 1);
    // No item may be lost or printed twice at a page break.
    EXPECT_EQ(l.filter(QStringLiteral("ARRUELA LISA ")).size(), 45);
    // The last footer carries the page number and the total, so with two pages it reads "Pag.: 2
    // -2".
    EXPECT_TRUE(l.contains(QStringLiteral("Pag.: %1 -%1").arg(paginas))) << todas(l);
}

TEST_F(RelPedidoCompraTest, AnOrderThatCannotPrintSaysWhy) {
    // An order without items and an order that does not exist are told apart by their messages.
    const struct {
        int pedido;
        QString mensagem;
    } casos[] = {
        {49, QStringLiteral("O pedido de compra 49 não tem itens. Inclua os itens e imprima de novo.")},
        {777, QStringLiteral("Pedido de compra 777 não encontrado!")},
    };
    for (const auto& c : casos) {
        Tfrmrelpedidocompra rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        try {
            rel.Montar(c.pedido);
            // Reached only if Montar did not throw. ADD_FAILURE does not end the test, so the
            // other case still runs.
            ADD_FAILURE() << c.pedido << " built";
        } catch (const ERelatorio& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

TEST_F(RelPedidoCompraTest, TheLogoIsTheKeyOfTheCnpjDigitsOnly) {
    const QString soDigitos = QStringLiteral("LOGOREL_11222333000181");
    const QString comoGravado = QStringLiteral("LOGOREL_11.222.333/0001-81");
    const QString logo = imagem(QStringLiteral("logo.png"), QColor(200, 0, 0));
    // Builds a new printout on each call, so the logo key set just before is the one in effect. It
    // returns the colour of a single pixel.
    const auto cantoDoLogo = [&] {
        Tfrmrelpedidocompra rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        const QString arquivo = pdf(rel, rel.Montar(45), QStringLiteral("logo.pdf"));
        // The middle of the letterhead's logo box, 20 dots per inch.
        return orctest::pagina(arquivo, dir.path()).pixelColor(16, 13);
    };
    const struct {
        const char* caso;
        QString chave;
        bool vermelho;
    } casos[] = {
        {"no key: no picture and no error", QString(), false},
        {"the key of the digits", soDigitos, true},
        {"the key as the CNPJ is stored is not read", comoGravado, false},
        {"the general key is no fallback", QStringLiteral("LOGOREL"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!c.chave.isEmpty())
            chave(c.chave, logo);
        const QColor visto = cantoDoLogo();
        if (c.vermelho) {
            // Scaling and rendering may shift the colour slightly, hence the tolerance of 10.
            // White has 255 in both channels and so cannot pass as the logo's red.
            EXPECT_NEAR(visto.red(), 200, 10);
            EXPECT_NEAR(visto.green(), 0, 10);
        } else {
            EXPECT_EQ(visto, QColor(Qt::white));
        }
        // Empties the key again, because the ini belongs to the data module and the next case
        // would otherwise find this logo.
        if (!c.chave.isEmpty())
            chave(c.chave, QString());
    }
}

class ImpressosCompraTest : public comptest::CompraImpressoTest {
protected:
    // The base SetUp has to run first, since the lambda copies the raw pointer of dm at this
    // point. That pointer is used whenever a printout asks for its inputs, so dm must outlive
    // impressos.
    void SetUp() override {
        CompraImpressoTest::SetUp();
        impressos = std::make_unique<ImpressosCompraRelatorios>([d = dm.get()] {
            return talvex::reports::EntradasImpresso{*d->ZConnectionDB, *d->ZQEmpresa, *d->Ini};
        });
        // Print jobs are turned into files whose paths gather in trabalhos, so they can be read
        // back like any other PDF.
        impressos->EnviarImpressora = impressoraDeArquivo();
    }
    std::unique_ptr<ImpressosCompraRelatorios> impressos;
};

TEST_F(ImpressosCompraTest, TheOrderGoesToThePreviewThePrinterOrTheMailPdf) {
    QString erro;
    const QString caminho = NomePdf::Caminho(dir.path(), NomePdf::PedidoCompra(45));
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("/PC45.pdf"))) << caminho.toStdString();
    // The path matters only for the PDF destination; the other two calls pass an empty one.
    ASSERT_TRUE(impressos->GerarPedido(45, DestinoPedidoCompra::Pdf, caminho, &erro)) << erro.toStdString();
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(
        orctest::linhas(caminho).contains(QStringLiteral("N° 000045 PEDIDO DE COMPRA Emissão: 10/04/2026")));

    ASSERT_TRUE(impressos->GerarPedido(46, DestinoPedidoCompra::Impressora, QString(), &erro));
    // trabalhos grows over the whole test, so the later checks for size 1 mean that no further job
    // was added.
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(orctest::linhas(trabalhos[0])
                    .contains(QStringLiteral("N° 000046 PEDIDO DE COMPRA Emissão: 11/04/2026")));

    ASSERT_TRUE(impressos->GerarPedido(45, DestinoPedidoCompra::Visualizar, QString(), &erro));
    // The preview is recognised by its title, and the printer must receive nothing from it.
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Pedido de Compra")});
    EXPECT_EQ(trabalhos.size(), 1);

    // Nothing goes anywhere for an order that cannot print; the message says why.
    EXPECT_FALSE(impressos->GerarPedido(49, DestinoPedidoCompra::Impressora, QString(), &erro));
    EXPECT_EQ(erro,
              QStringLiteral("O pedido de compra 49 não tem itens. Inclua os itens e imprima de novo."));
    EXPECT_EQ(trabalhos.size(), 1);
}

} // namespace
