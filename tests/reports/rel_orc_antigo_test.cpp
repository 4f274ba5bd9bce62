// The older screens' A4 quote on the suite's quotes, read back from its PDF.
#include "orcamento_fixture.h"
#include "reports/quotes/rel_orc_antigo.h"

using talvex::reports::Tfrmrelorc;

namespace {

class RelOrcAntigoTest : public orctest::OrcamentoImpressoTest {
protected:
    // The base setup runs first because the statements below go through s_db. The rows stay for
    // the whole suite, so the tests here read them and do not clean them up.
    static void SetUpTestSuite() {
        OrcamentoImpressoTest::SetUpTestSuite();
        // Heads and items agree by hand. Quote 200 has 2 x 50 = 100, less 10 % = 90; quote 201 has
        // 2 x 10.50 + 1 x 3.25 = 24.25. Whoever changes a quantity or a price here must change the
        // stored totals and the expected lines with it.
        s_db->exec(QStringLiteral(
            // 200: a customer without register (no people row 0), services only.
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "DATA", "CODFORMAPAGTO", "SUBTOTAL", "DESCONTO", "DESCVALOR", )"
            R"("TOTAL", "TIPO_FRETE", "OBS", "NOME_ORC", "TEL_ORC", "TEL_ORC_2", "CIDADE_ORC", "UF_ORC", "PLACA_ORC", )"
            R"("ANO_MODELO_ORC", "KM") VALUES (200, 0, '2026-04-01', 1, 100, 10, 10, 90, 'FOB', 'TROCA DE ÓLEO', )"
            R"('JOSÉ SEM CADASTRO', '(41) 98888-7777', '(41) 3555-6666', 'PINHAIS', 'PR', 'ABC1D23', '2019/2020', )"
            R"(45000); )"
            R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
            R"("TIPO_VENDA") VALUES (200, 1, 12, 'MÃO DE OBRA INSTALAÇÃO', 2, 50, 'Venda'); )"
            // 201: a registered customer without city, with a vehicle and a composition.
            R"(INSERT INTO "CADVEICULO" ("CODVEICULO", "CODCLI", "MODELO", "COR", "PLACA", "ANOMODELO") VALUES )"
            R"((30, 8, 'FIORINO', 'BRANCA', 'XYZ9A88', '2021/2021'); )"
            R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", "N_ITEM", "QTDE_UNIT") )"
            R"(VALUES (500, 10, 13, 1, 3); )"
            R"(INSERT INTO "CADPROD_COMP_SUB" ("CODPROD_ACAB", "CODPROD_SUPR", "CODPROD_ACAB_SUB", "N_ITEM", )"
            R"("QTDE_UNIT") VALUES (10, 500, 11, 1, 2), (10, 500, 13, 2, 0.5); )"
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEICULO", "KM", "DATA", "CODFORMAPAGTO", "SUBTOTAL", )"
            R"("DESCONTO", "DESCVALOR", "TOTAL", "TIPO_FRETE", "SOLICITANTE", "DESC_PRAZO_VALIDADE") VALUES )"
            R"((201, 8, 30, 12000, '2026-04-02', 1, 24.25, 0, 0, 24.25, 'CIF', 'RITA', '7 DIAS'); )"
            R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
            R"("TIPO_VENDA", "CODPROD_COMP") VALUES (201, 1, 10, 'PARAFUSO SEXTAVADO 10MM', 2, 10.5, 'Venda', 500), )"
            R"((201, 2, 11, 'ARRUELA LISA', 1, 3.25, 'Venda', NULL))"));
    }
    // Prints one quote and gives back the text lines of its PDF. A new report is built for each
    // call, so no state of an earlier printout reaches the next one, and rel lives until the PDF
    // has been written and read.
    QStringList texto(int cod, const Tfrmrelorc::Opcoes& o = {}) {
        Tfrmrelorc rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return orctest::linhas(pdf(rel, rel.Montar(cod, o)));
    }
};

TEST_F(RelOrcAntigoTest, ACustomerWithoutRegisterAndServicesOnly) {
    // The whole printout, top to bottom. The number is padded to six digits, 200 becoming 000200,
    // and captions without a value stay in place, as in "Logradouro: ," and "CPF/CNPJ:". There is
    // no products heading because the quote has a service alone, yet the totals line still shows
    // products at R$ 0,00.
    const QStringList esperadas{
        QStringLiteral("DISTRIBUIDORA SUL LTDA"),
        QStringLiteral("CNPJ: 11.222.333/0001-81 IE: 9012345678"),
        QStringLiteral("RUA XV DE NOVEMBRO, 500 - CURITIBA/PR CEP: 80020-310"),
        QStringLiteral("Fone: (41) 3222-1000 E-mail: vendas@sul.com.br"),
        QStringLiteral("N°: 000200 Emissão: 01/04/2026 Proposta Comercial"),
        // Code 0 has no people row: the quote's own name, phones, city and plate.
        QStringLiteral("*Cliente: JOSÉ SEM CADASTRO Fone: (41) 98888-7777 (41) 3555-6666"),
        QStringLiteral("Logradouro: , Cidade: PINHAIS UF: PR"),
        QStringLiteral("Bairro: CPF/CNPJ:"),
        QStringLiteral("*Placa: ABC1D23 *Ano/Modelo: 2019/2020 KM: 45000"),
        QStringLiteral("Serviços"),
        QStringLiteral("Código Qtde Descrição do Serviço Valor Unit. Valor Total"),
        QStringLiteral("12 2,00 MÃO DE OBRA INSTALAÇÃO 50,00 100,00"),
        QStringLiteral("Serviços: R$ 100,00 Produtos: R$ 0,00"),
        QStringLiteral("Sub-Total: R$ 100,00 Desc. %: 10,00 Desc. R$: R$ 10,00 TOTAL: R$ 90,00"),
        QStringLiteral("Forma de Pagamento: BOLETO 30 DIAS Frete: FOB"),
        QStringLiteral("TROCA DE ÓLEO"),
        QStringLiteral("____________________________________________"),
        QStringLiteral("DISTRIBUIDORA SUL LTDA"),
        QStringLiteral("Pag.: 1 -1"),
    };
    // Comparing the complete lists makes an extra, missing or moved line fail, which the searches
    // in the other tests would not notice.
    EXPECT_EQ(texto(200), esperadas);
}

TEST_F(RelOrcAntigoTest, ProductsWithTheirCompositionRequesterAndVehicle) {
    const QStringList l = texto(201);
    // The comparison starts at the products' heading, so changes in the customer's part above it
    // do not shift the expected lines.
    const int i = l.indexOf(QStringLiteral("Peças/Produtos"));
    ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
    // Composition 500 belongs to the first item and has quantity 3: its sub-items of 2 and 0.5
    // print as 2 x 3 = 6 and 0.5 x 3 = 1,5. The item's own quantity, 2, is not multiplied in, or
    // they would be 12 and 3. The second item has no composition and prints its line alone.
    const QStringList produtos{
        QStringLiteral("Peças/Produtos"),
        QStringLiteral("Código Qtde Un. Descrição do Produto Unit. Total"),
        QStringLiteral("10 2,00 CX PARAFUSO SEXTAVADO 10MM 10,50 21,00"),
        QStringLiteral("Composição: 3 - PORCA SEXTAVADA"),
        QStringLiteral("Itens da composição:"),
        // The sub-items' quantities times the composition's 3.
        QStringLiteral("6 - ARRUELA LISA"),
        QStringLiteral("1,5 - PORCA SEXTAVADA"),
        QStringLiteral("11 1,00 UN ARRUELA LISA 3,25 3,25"),
        QStringLiteral("Sub-Total: R$ 24,25 Desc. %: 0,00 Desc. R$: R$ 0,00 TOTAL: R$ 24,25"),
    };
    // The slice must match without gaps, so it also proves that no services block stands between
    // the last product and the totals.
    EXPECT_EQ(l.mid(i, produtos.size()), produtos);
    // A customer without city prints; the vehicle and requester bands; no services.
    for (const QString& linha :
         {QStringLiteral("Cliente: CONSTRUTORA ALFA LTDA Fone: (41) 3030-4040"),
          QStringLiteral("Logradouro: AV. BRASIL, 1000 Cidade: UF: PR"),
          QStringLiteral("Solicitante: RITA Prazo de Validade: 7 DIAS"),
          QStringLiteral("Modelo: FIORINO Cor: BRANCA Placa: XYZ9A88 Ano/Modelo: 2021/2021 KM: "
                         "12000")})
        EXPECT_TRUE(l.contains(linha)) << linha.toStdString();
    // Here the words are sought inside the joined text, so "Serviços" covers the block's heading
    // as well as its total. The captions with an asterisk are those printed for quote 200, whose
    // customer has no register.
    const QString tudo = l.join(u'\n');
    for (const QString& ausente :
         {QStringLiteral("Serviços"), QStringLiteral("*Placa"), QStringLiteral("*Cliente")})
        EXPECT_FALSE(tudo.contains(ausente)) << ausente.toStdString();
    // And the quote without vehicle or requester prints neither band.
    const QStringList semVeiculo = texto(200);
    EXPECT_TRUE(orctest::comecando(semVeiculo, QStringLiteral("Modelo:")).isEmpty());
    EXPECT_TRUE(orctest::comecando(semVeiculo, QStringLiteral("Solicitante:")).isEmpty());
}

TEST_F(RelOrcAntigoTest, HiddenPricesAndThePercentDiscountOption) {
    // Each case gives the three options, then whole lines that must be printed and fragments that
    // may appear nowhere. The second case hides the unit prices but keeps the totals line; the
    // third keeps the prices and loses just the percentage.
    const struct {
        bool ocultar, soPrecos, semPercent;
        QStringList presentes, ausentes;
    } casos[] = {
        {true,
         false,
         false,
         {QStringLiteral("Código Qtde Un. Descrição do Produto")},
         {QStringLiteral("Unit."), QStringLiteral("10,50"), QStringLiteral("Sub-Total"),
          QStringLiteral("TOTAL:")}},
        {true,
         true,
         false,
         {QStringLiteral("Código Qtde Un. Descrição do Produto"),
          QStringLiteral("Sub-Total: R$ 24,25 Desc. %: 0,00 Desc. R$: R$ 0,00 TOTAL: R$ 24,25")},
         {QStringLiteral("Unit."), QStringLiteral("10,50")}},
        {false,
         false,
         true,
         {QStringLiteral("Sub-Total: R$ 24,25 Desc. R$: R$ 0,00 TOTAL: R$ 24,25")},
         {QStringLiteral("Desc. %")}},
    };
    for (const auto& c : casos) {
        // The flags fill Opcoes by position, so their order here has to follow the order of its
        // fields.
        const QStringList l = texto(201, {c.ocultar, c.soPrecos, c.semPercent});
        const QString tudo = l.join(u'\n');
        for (const QString& p : c.presentes)
            EXPECT_TRUE(l.contains(p)) << p.toStdString() << "\n" << tudo.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(tudo.contains(a)) << a.toStdString();
    }
    // The services' prices go with every price but not when only the products' are hidden.
    EXPECT_FALSE(texto(200, {true, false, false}).join(u'\n').contains(QStringLiteral("Valor Unit.")));
    EXPECT_TRUE(texto(200, {true, true, false})
                    .contains(QStringLiteral("12 2,00 MÃO DE OBRA INSTALAÇÃO 50,00 100,00")));
    // The company's options as stored.
    opcao("OPCAO_ORCAMENTO_SEM_DESC_PERCENT", QStringLiteral("true"));
    opcao("OPCAO_OCULTAR_SO_PRECOS_PRODUTOS", QStringLiteral("true"));
    // The report is created after the options are stored, and the options are asked of it without
    // printing. The argument true comes back as OcultarValores, while the other two flags come
    // from the company's row.
    Tfrmrelorc rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    const Tfrmrelorc::Opcoes o = rel.OpcoesDaEmpresa(true);
    EXPECT_TRUE(o.OcultarValores && o.OcultarSoPrecos && o.SemDescPercent);
    // The company's row is shared by the suite, so both options are turned off again. The check
    // above is an EXPECT, which lets the test reach these lines even when it fails.
    opcao("OPCAO_ORCAMENTO_SEM_DESC_PERCENT", QStringLiteral("false"));
    opcao("OPCAO_OCULTAR_SO_PRECOS_PRODUTOS", QStringLiteral("false"));
}

} // namespace
