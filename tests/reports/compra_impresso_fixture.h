/*
 * Adds purchase orders, purchases and their suppliers to the quote suite's database, and can turn
 * a test's PDF into a picture. The suite's setup runs the inherited one first and then sends one
 * batch of SQL that builds on its rows. The rows are shared by the tests of a suite, so a test
 * that changes them affects those that run after it. The picture helper works on a PDF already
 * saved in the test's folder.
 */
#pragma once

// The purchase printouts' suite: the quote suite's company (CNPJ stored with punctuation), buyer, payment
// form and products, plus suppliers, a carrier, purchase orders and purchases.
#include "orcamento_fixture.h"

namespace comptest {

class CompraImpressoTest : public orctest::SaidasImpressasTest {
protected:
    // With TALVEX_SCREENSHOTS set (tests/app/screenshots/take.sh), the first page of a PDF of the test's
    // folder as a picture there.
    void guardarPagina(const QString& pdf, const QString& nome) {
        // Without the variable the call does nothing, so tests may call it unconditionally and
        // pdftoppm is not needed for a normal run.
        if (!qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS"))
            return;
        // The resolution is 96 dpi. With -singlefile pdftoppm adds no page number to the name, and
        // it appends .png itself, so nome comes without an extension.
        reporttest::run(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                         QStringLiteral("-singlefile"), dir.filePath(pdf),
                         qEnvironmentVariable("TALVEX_SCREENSHOTS") + QLatin1Char('/') + nome});
    }

    // Hides the inherited static function of the same name, so googletest calls this one alone and
    // the base setup has to be called by hand.
    static void SetUpTestSuite() {
        // Has to come first: s_db is used right after it, and the UPDATE of product 12 would
        // change no row, without any error, if the product were not there yet.
        OrcamentoImpressoTest::SetUpTestSuite();
        // The order totals add up from their items. Order 45: 10 x 2.5 + 25 = 50, plus 5% IPI on
        // the first item (1.25), plus freight 12.5, less the 2% discount (1), gives 62.75. In
        // order 46 the FOB freight of 8 stays out of the 12.5. ESTOQUEPARCIAL is what is still to
        // arrive: 4 of 10 in order 45, the full quantity in open orders, zero in finished ones.
        // Changing an item means changing its order's sums too.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADPROD" SET "CONTROLA_ESTOQUE" = false WHERE "CODPROD" = 12; )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC", "RUA", "BAIRRO", "CIDADE", "UF", "CEP", "TEL", )"
            R"("TEL2", "TEL3", "CPF", "RG", "CONTATO") VALUES )"
            R"((20, 'FERRAGENS BETA LTDA', 'RUA DO FERRO, 10', 'REBOUÇAS', 'CURITIBA', 'PR', '80230-000', )"
            R"('(41) 3333-1000', '(41) 3333-1001', '(41) 98888-0000', '22.333.444/0001-90', '1234567890', )"
            R"('CARLOS'), )"
            R"((21, 'ALFA PARAFUSOS', 'AV. PAULISTA, 900', 'BELA VISTA', 'SÃO PAULO', 'SP', '01310-100', )"
            R"('(11) 4000-2000', '', '', '33.444.555/0001-01', 'ISENTO', 'BRUNA'), )"
            R"((22, 'D''ÁGUA DISTRIBUIDORA', '', '', '', '', '', '', '', '', '', '', ''), )"
            R"((23, 'GAMA ENTREGUE', '', '', '', '', '', '', '', '', '', '', ''), )"
            R"((30, 'TRANSPORTES RÁPIDO LTDA', '', '', '', '', '', '(41) 3000-3000', '', '', '', '', ''); )"
            // 45: CIF with an item partly received and a service that controls no stock. 46: FOB, its
            // buyer no longer registered, a product in two items. 47: fully received. 49: no items.
            R"(INSERT INTO "PEDIDO_COMPRA" ("CODPEDIDO", "DATA", "DATA_PRAZO_ENTREGA", "CODCOMP", "CODFORN", )"
            R"("CODTRANSP", "CODFORMAPAGTO", "DESC_PRAZO_ENTREGA", "TIPO_FRETE", "VALORFRETE", "DESCONTO", )"
            R"("DESCVALOR", "SUBTOTAL", "IPI", "TOTAL", "STATUS", "OBS") VALUES )"
            R"((45, '2026-04-10', '2026-04-25', 3, 20, 30, 1, '15 DIAS', 'CIF', 12.5, 2, 1, 50, 1.25, 62.75, )"
            R"('PARCIAL', 'ENTREGAR NO DEPÓSITO'), )"
            R"((46, '2026-04-11', '2026-04-20', 99, 21, NULL, NULL, '', 'FOB', 8, 0, 0, 12.5, 0, 12.5, )"
            R"('EM ABERTO', ''), )"
            R"((47, '2026-04-12', '2026-04-22', 3, 20, NULL, 1, '', 'CIF', 0, 0, 0.5, 21.5, 0, 21, )"
            R"('FINALIZADO', ''), )"
            R"((48, '2026-04-13', '2026-04-23', 3, 22, NULL, 1, '', '', 0, 0, 0.5, 9.75, 0, 9.25, )"
            R"('EM ABERTO', ''), )"
            R"((49, '2026-04-14', '2026-04-24', 3, 21, NULL, 1, '', '', 0, 0, 0, 0, 0, 0, 'EM ABERTO', ''), )"
            R"((50, '2026-04-15', '2026-04-25', 3, 23, NULL, 1, '', '', 0, 0, 1, 6.5, 0, 5.5, 'FINALIZADO', ''); )"
            R"(INSERT INTO "ITEMPEDIDO_COMPRA" ("CODPEDIDO", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMPED_QTDE", )"
            R"("ITEMPED_PRECO", "PERCENTIPI", "ESTOQUEPARCIAL") VALUES )"
            R"((45, 1, 10, 'PARAFUSO SEXTAVADO 10MM', 10, 2.5, 5, 4), )"
            R"((45, 2, 12, 'MÃO DE OBRA INSTALAÇÃO', 1, 25, 0, 0), )"
            R"((46, 1, 10, 'PARAFUSO SEXTAVADO 10MM', 4, 2.5, 0, 4), )"
            R"((46, 2, 10, 'PARAFUSO SEXTAVADO 10MM', 1, 2.5, 0, 1), )"
            R"((47, 1, 10, 'PARAFUSO SEXTAVADO 10MM', 6, 2.5, 0, 0), )"
            R"((47, 2, 11, 'ARRUELA LISA', 2, 3.25, 0, 0), )"
            R"((48, 1, 11, 'ARRUELA LISA', 3, 3.25, 0, 3), )"
            R"((50, 1, 11, 'ARRUELA LISA', 2, 3.25, 0, 0); )"
            R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "CODFORN", "DATA", "TOTAL", "N_PED_FORN", "DESCVALOR") VALUES )"
            R"((501, 20, '2026-05-10', 1250.5, '3344', 10), (502, 21, '2026-05-12', 30, '', 0); )"
            R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "ITEMCOM_QTDE", "ITEMCOM_PRECO") VALUES )"
            R"((501, 11, 2, 3.25), (501, 10, 100, 12.44), (502, 13, 15, 2))"));
    }
};

} // namespace comptest
