// Loading the documents and filling their RPS: what each source gives, the activity of an instalment, the
// amounts and retentions, the regime by layout and tax regime, the description, the parties and rounding.

#include "nfse_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "platform/base/format_settings.h"

namespace talvex::test {
namespace {

using talvex::nfse::TNFSe;
using talvex::services::NFSeDados;

// The fixture fills one loaded document at a time. Tests load through CarregarListaNFSe first,
// because preencher only indexes the list that this call leaves behind.
class RpsNFSeTest : public NFSeTest {
protected:
    // Clearing the collection first puts the newly filled document at index 0, whichever entry of
    // ListaNFSe was asked for. The index is not checked, so the list must already hold that entry.
    // The result refers into the collection that the next call clears, so finish reading one
    // document before filling another.
    TNFSe& preencher(int indice = 0) {
        nfse->NotasFiscais().Clear();
        dados->PreencherRPS(*dados->ListaNFSe()[size_t(indice)]);
        return nfse->NotasFiscais()[0]->NFSe();
    }
};

// The cases separate decimal rounding from binary rounding. As doubles, 1.005 and 2.675 lie just
// below the tie, so rounding the stored value would give 1.00 and 2.67. 0.125 is an exact tie that
// half-to-even would turn into 0.12. Negative ties move away from zero, and 25.0049 must not pass
// through 25.005 on its way to 25.01.
TEST(RoundTo5, RoundsHalfUpOnTheDecimalText) {
    const struct {
        double valor, esperado;
    } casos[] = {{12.345, 12.35}, {12.344, 12.34}, {7, 7},        {-12.345, -12.35}, {-12.344, -12.34},
                 {1.005, 1.01},   {2.675, 2.68},   {0.125, 0.13}, {110, 110},        {25.0049, 25}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(NFSeDados::RoundTo5(c.valor, 2), c.esperado) << c.valor;
}

// Each source fills its document as its record says; three instalments keep the selection order; a payable
// takes its administrative amount in the Brazilian form.
TEST_F(RpsNFSeTest, EachSourceFillsItsDocument) {
    ordem();
    // The note number is stored as text and read back below as the integer 77. The date and the
    // taker's-city flag are set here so that each getter has a distinctive value to return.
    exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "SERVICO_MUNICIPIO_TOMADOR_NFSE" = true, "NFSE" = '77', )"
                        R"("DATA_EMISSAO_NFSE" = '2025-03-01' WHERE "CODSERV" = 7)"));
    dados->CarregarListaNFSe({QStringLiteral("7")}, TOrigemNFSe::orServicos);
    const iModeloFiscalNFSe& o = *dados->ListaNFSe()[0];
    EXPECT_EQ(o.GetID(), 7);
    EXPECT_DOUBLE_EQ(o.GetValorServico(), 1000);
    EXPECT_EQ(o.GetNCM(), QStringLiteral("1401"));
    EXPECT_EQ(o.GetOutrasInformacoes(), QStringLiteral("RISCO NA PORTA"));
    EXPECT_EQ(o.GetIDServItem(), 7);
    EXPECT_TRUE(o.GetMunicipioTomador());
    EXPECT_EQ(o.GetNumNFSe(), 77);
    EXPECT_EQ(o.GetDataEmissao(), QDate(2025, 3, 1));

    tresParcelas();
    criarDados();
    // These instalments belong to no order, so their activity can be told only while a single one
    // is registered. With 1402 gone, all three resolve to 1401.
    exec(QStringLiteral(R"(DELETE FROM "SERV_ATIVIDADES" WHERE "CODIGO_ATIVIDADE" = '1402')"));
    // The keys are deliberately out of numeric order: a load that sorted by key would give 11, 12,
    // 13 and fail the joined comparison below.
    dados->CarregarListaNFSe({QStringLiteral("13"), QStringLiteral("11"), QStringLiteral("12")},
                             TOrigemNFSe::orRecebimentos);
    QStringList ordem;
    for (const auto& d : dados->ListaNFSe())
        ordem << QString::number(d->GetID()) + QLatin1Char(':') + d->GetNCM() + QLatin1Char(':') +
                     d->GetDiscriminacao();
    EXPECT_EQ(ordem.join(u'|'), QStringLiteral("13:1401:PARCELA 3|11:1401:PARCELA 1|12:1401:PARCELA 2"));
    // Restores the second activity, because the refusal of the payable further down depends on
    // there being more than one.
    exec(QStringLiteral(R"(INSERT INTO "SERV_ATIVIDADES" ("CODIGO_ATIVIDADE", "DESCRICAO", "ALIQUOTA") )"
                        R"(VALUES ('1402', 'ASSISTENCIA', 5))"));

    exec(QStringLiteral(R"(INSERT INTO "VCTOCOMPRA" ("ID_VCTOCOMPRA", "CODFORN", "VALOR", "DESCRICAO") )"
                        R"(VALUES (21, 2, 50, 'ALUGUEL'), (22, 2, 60, 'ALUGUEL'))"));
    criarDados();
    // The map is keyed by the payable's number as text. Payable 21 has 50 in its own row, so
    // reading 1234.56 shows that the administrative amount wins and that the dot is taken as
    // thousands and the comma as decimals. Payable 22 has no entry and keeps its 60.
    dados->ValoresADM.insert(QStringLiteral("21"), QStringLiteral("1.234,56"));
    // Several activities and no order: the payable's activity cannot be told.
    EXPECT_THROW(dados->CarregarListaNFSe({QStringLiteral("21")}, TOrigemNFSe::orPagamentos), ERUVeException);
    // The same payable that was just refused loads once a single activity remains, so the number
    // of activities is the only thing that changed between the two calls.
    exec(QStringLiteral(R"(DELETE FROM "SERV_ATIVIDADES" WHERE "CODIGO_ATIVIDADE" = '1402')"));
    dados->CarregarListaNFSe({QStringLiteral("21"), QStringLiteral("22")}, TOrigemNFSe::orPagamentos);
    EXPECT_DOUBLE_EQ(dados->ListaNFSe()[0]->GetValorServico(), 1234.56);
    EXPECT_DOUBLE_EQ(dados->ListaNFSe()[1]->GetValorServico(), 60);
    EXPECT_EQ(dados->ListaNFSe()[0]->GetIDPessoa(), 2);
    // Puts the deleted activity back so that the table ends this test with both rows.
    exec(QStringLiteral(R"(INSERT INTO "SERV_ATIVIDADES" ("CODIGO_ATIVIDADE", "DESCRICAO", "ALIQUOTA") )"
                        R"(VALUES ('1402', 'ASSISTENCIA', 5))"));
}

// An instalment takes the activity of its service order; without one, and with several activities, it is
// refused by name.
TEST_F(RpsNFSeTest, AnInstalmentTakesItsOrdersActivityOrIsRefused) {
    // The order uses 1402, not the 1401 seen in the other tests, so the instalment's value can
    // only have come from its order.
    ordem(1, QStringLiteral("1402"));
    tresParcelas();
    // Only instalment 12 is linked to order 7. 11 stays without an order while two activities are
    // registered, which is the ambiguous case.
    exec(QStringLiteral(R"(UPDATE "VCTOVENDA" SET "CODSERV" = 7 WHERE "ID_VCTOVENDA" = 12)"));
    dados->CarregarListaNFSe({QStringLiteral("12")}, TOrigemNFSe::orRecebimentos);
    EXPECT_EQ(dados->ListaNFSe()[0]->GetNCM(), QStringLiteral("1402"));
    criarDados();
    try {
        // The resolvable instalment comes first, so the refusal must come from the second entry
        // and name it. One bad entry makes the whole load throw, even though 12 alone was accepted
        // above.
        dados->CarregarListaNFSe({QStringLiteral("12"), QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
        ADD_FAILURE() << "an instalment without activity was loaded";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A parcela 11 não pertence a uma OS")))
            << e.Message().toStdString();
    }
}

// The fill's cases as one table: amounts and retentions, the regime by layout and tax regime, the series,
// the estimate's absence and the tax-reform group.
TEST_F(RpsNFSeTest, FillingFollowsAmountsRetentionsLayoutAndRegime) {
    // Each row is one combination of taker, tax regime and layout with its expected result. The
    // order is worth 1000 at 2.5 %, so ISS is 25 in every row. Client 2 retains that ISS and an
    // INSS of 110, which leaves 1000 - 25 - 110 = 865; client 1 retains nothing and the net stays
    // 1000.
    const struct Caso {
        const char* nome;
        int codCli;
        // The company's tax regime code, handed to criarDados. 1 and 2 give the same Simples
        // result, 4 the MEI one and 3 the normal regime.
        const char* crt;
        TLayoutNFSe layout;
        // iss is the tax due and does not change with retention; issRetido is the part the taker
        // withholds, and only that part and inss reduce liquido.
        double iss, issRetido, inss, liquido;
        // Under lnfsProvedor the special regime tells the small company from the MEI. Under the
        // national layouts it is retNenhum in every row, and optanteSN carries that distinction
        // instead.
        TnfseRegimeEspecialTributacao regime;
        TnfseSimNao optante;
        // Compared only for the national layouts; in the lnfsProvedor rows the value is a filler
        // that no assertion reads.
        TOptanteSN optanteSN;
        // The series follows the layout and not the regime: 1 for lnfsProvedor, 900 for both
        // national versions.
        const char* serie;
        // True only in the rows with regime 3, under either layout; the other rows expect the
        // group's fields to be empty or zero.
        bool ibscbs;
    } casos[] = {
        {"Simples, prestador, tomador que não retém", 1, "1", TLayoutNFSe::lnfsProvedor, 25, 0, 0, 1000,
         TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP, TnfseSimNao::snSim,
         TOptanteSN::osnNaoOptante, "1", false},
        {"Simples, tomador que retém ISS e INSS", 2, "2", TLayoutNFSe::lnfsProvedor, 25, 25, 110, 865,
         TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP, TnfseSimNao::snSim,
         TOptanteSN::osnNaoOptante, "1", false},
        {"MEI, prestador", 1, "4", TLayoutNFSe::lnfsProvedor, 25, 0, 0, 1000,
         TnfseRegimeEspecialTributacao::retMicroempresarioIndividual, TnfseSimNao::snSim,
         TOptanteSN::osnNaoOptante, "1", false},
        {"Normal, prestador", 1, "3", TLayoutNFSe::lnfsProvedor, 25, 0, 0, 1000,
         TnfseRegimeEspecialTributacao::retNenhum, TnfseSimNao::snNao, TOptanteSN::osnNaoOptante, "1", true},
        {"Simples, nacional", 1, "1", TLayoutNFSe::lnfsPadraoNacionalv1, 25, 0, 0, 1000,
         TnfseRegimeEspecialTributacao::retNenhum, TnfseSimNao::snSim, TOptanteSN::osnOptanteMEEPP, "900",
         false},
        {"MEI, nacional", 1, "4", TLayoutNFSe::lnfsPadraoNacionalv101, 25, 0, 0, 1000,
         TnfseRegimeEspecialTributacao::retNenhum, TnfseSimNao::snSim, TOptanteSN::osnOptanteMEI, "900",
         false},
        {"Normal, nacional", 2, "3", TLayoutNFSe::lnfsPadraoNacionalv1, 25, 25, 110, 865,
         TnfseRegimeEspecialTributacao::retNenhum, TnfseSimNao::snNao, TOptanteSN::osnNaoOptante, "900",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // ordem inserts order 7 again on each pass, and order numbers are unique, so the previous
        // pass's row has to go first.
        exec(QStringLiteral(R"(DELETE FROM "SERVICOS")"));
        ordem(c.codCli);
        // The layout is set before the data object is built and the document loaded, so that
        // loading and filling both run under the layout of the row.
        nfse->Configuracoes().Geral().LayoutNFSe = c.layout;
        criarDados(QString::fromLatin1(c.crt));
        dados->CarregarListaNFSe({QStringLiteral("7")}, TOrigemNFSe::orServicos);
        // The RPS number is already on the document after loading. It is read from there rather
        // than written in the table, so the check holds whatever number each pass was given.
        const int rps = dados->ListaNFSe()[0]->GetNumRPS();
        const TNFSe& n = preencher();
        const auto& v = n.Servico.Valores;
        // No note number before the city gives one: a send it did not answer leaves none to store.
        EXPECT_EQ(n.Numero, QString());
        EXPECT_EQ(n.IdentificacaoRps.Numero, QString::number(rps));
        EXPECT_EQ(n.IdentificacaoRps.Serie, QString::fromLatin1(c.serie));
        EXPECT_DOUBLE_EQ(v.ValorServicos, 1000);
        EXPECT_DOUBLE_EQ(v.BaseCalculo, 1000);
        EXPECT_DOUBLE_EQ(v.Aliquota, 2.5);
        EXPECT_DOUBLE_EQ(v.ValorIss, c.iss);
        EXPECT_DOUBLE_EQ(v.ValorIssRetido, c.issRetido);
        // The situation is derived from the amount: any retained ISS means stRetencao, none means
        // stNormal.
        EXPECT_EQ(v.IssRetido,
                  c.issRetido > 0 ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal);
        EXPECT_DOUBLE_EQ(v.ValorInss, c.inss);
        EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, c.liquido);
        EXPECT_EQ(n.RegimeEspecialTributacao, c.regime);
        EXPECT_EQ(n.OptanteSimplesNacional, c.optante);
        if (c.layout != TLayoutNFSe::lnfsProvedor)
            EXPECT_EQ(n.OptanteSN, c.optanteSN);
        EXPECT_EQ(n.IBSCBS.cIndOp, c.ibscbs ? QStringLiteral("100301") : QString());
        // The deferral percentages are 0.1 for the state and 0.9 for CBS when the group is filled.
        // Zero in the other rows shows that nothing from an earlier row leaks into a later
        // document.
        EXPECT_DOUBLE_EQ(n.IBSCBS.valores.trib.gIBSCBS.gDif.pDifUF, c.ibscbs ? 0.1 : 0);
        EXPECT_DOUBLE_EQ(n.IBSCBS.valores.trib.gIBSCBS.gDif.pDifCBS, c.ibscbs ? 0.9 : 0);
        EXPECT_EQ(n.Servico.ItemListaServico, QStringLiteral("1401"));
        EXPECT_EQ(n.verAplic, QStringLiteral("Talvex-5.2"));
        // No estimate for the activity: the additional information carries only its own text.
        EXPECT_EQ(n.OutrasInformacoes, QStringLiteral("RISCO NA PORTA.      "));
        EXPECT_EQ(n.Producao, TnfseSimNao::snSim);
    }
    // The last row leaves a national layout in the shared configuration, so the provider layout is
    // put back for whatever uses it next.
    nfse->Configuracoes().Geral().LayoutNFSe = TLayoutNFSe::lnfsProvedor;
}

// An order that retains through its own lines: the base is those lines only, not other orders' rows of the
// same product nor its non-retaining lines.
TEST_F(RpsNFSeTest, AnOrdersRetentionBaseIsItsOwnRetainingLines) {
    ordem();
    // The extra rows are decoys. Order 8 repeats product 50 with much larger amounts, and product
    // 51 in order 7 is a line that does not retain; its 5 x 20 would add 2.50 to the retained tax
    // if it were counted.
    exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "TOTALSERV") VALUES (8, 1, 5000); )"
        R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
        R"((7, 50, 2, 150), (8, 50, 10, 400); )"
        R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "QTDE_DIA", "VLR_LOCACAO", )"
        R"("ITEMVEN_PRECO") VALUES (7, 50, 1, 2, 100, NULL), (7, 51, 5, NULL, NULL, 20), (8, 50, 3, 1, 100, NULL))"));
    dados->CarregarListaNFSe({QStringLiteral("7")}, TOrigemNFSe::orServicos);
    const TNFSe& n = preencher();
    // (2 x 150 + 1 x 2 x 100) x 2.5 %.
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    // Here the retained tax is smaller than the ISS on the whole order, which would be 25. The net
    // amount drops only by the retained part: 1000 - 12.5 = 987.5.
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, 12.5);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 987.5);
}

// The description: the order's instalments when the company asks for them; "Manutenção" for none; the
// parties as their registers hold them; the place of service in the taker's city.
TEST_F(RpsNFSeTest, DescriptionInstalmentsPartiesAndPlaceOfService) {
    ordem(2);
    // Instalment 2 is inserted before instalment 1, so the expected text, which lists April before
    // May, cannot come from insertion order.
    exec(QStringLiteral(
        R"(UPDATE "SERVICOS" SET "SERVICO_MUNICIPIO_TOMADOR_NFSE" = true WHERE "CODSERV" = 7; )"
        R"(INSERT INTO "VCTOVENDA" ("CODSERV", "PARCELA", "VCTO", "VALOR", "TIPOPAGTO") VALUES )"
        R"((7, 2, '2025-05-10', 500, 'BOLETO'), (7, 1, '2025-04-10', 500, 'PIX'))"));
    dados->CarregarListaNFSe({QStringLiteral("7")}, TOrigemNFSe::orServicos);
    TNFSe& n = preencher();
    EXPECT_EQ(n.Servico.Discriminacao,
              QStringLiteral("REVISAO;;Vencimento        Valor;10/04/2025        R$ 500,00 - "
                             "PIX;10/05/2025        R$ 500,00 - BOLETO;"));
    // This is the taker's city because the flag is true. The second half of the test clears the
    // flag and expects the company's 3550308.
    EXPECT_EQ(n.Servico.CodigoMunicipio, QStringLiteral("3304557"));
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, QStringLiteral("123456"));
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoEstadual, QStringLiteral("111.222.333.444"));
    EXPECT_EQ(n.Prestador.cUF, 35);
    // The postal code keeps its hyphen, while the taker's below has none: neither is reformatted
    // on the way into the RPS.
    EXPECT_EQ(n.Prestador.Endereco.CEP, QStringLiteral("01001-000"));
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11444777000161"));
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoEstadual, QStringLiteral("110042490114"));
    EXPECT_EQ(n.Tomador.Endereco.UF, QStringLiteral("RJ"));
    EXPECT_EQ(n.Tomador.Endereco.CEP, QStringLiteral("20040002"));
    EXPECT_EQ(n.Tomador.Contato.Telefone, QStringLiteral("2122221111"));

    // The instalments stay in the table, so their absence from the next description is due to the
    // company's flag alone. The description is set to NULL to reach the default text.
    exec(QStringLiteral(
        R"(UPDATE "CADEMP" SET "INCLUIR_PARCELAS_NFSE" = false; )"
        R"(UPDATE "SERVICOS" SET "DESC_SERVICOS" = NULL, "SERVICO_MUNICIPIO_TOMADOR_NFSE" = false)"));
    criarDados();
    dados->CarregarListaNFSe({QStringLiteral("7")}, TOrigemNFSe::orServicos);
    TNFSe& m = preencher();
    EXPECT_EQ(m.Servico.Discriminacao, QStringLiteral("Manutenção"));
    EXPECT_EQ(m.Servico.CodigoMunicipio, QStringLiteral("3550308"));
}

// The real-estate edition describes the brokerage of the payable's property.
TEST_F(RpsNFSeTest, TheRealEstateEditionDescribesTheProperty) {
    // The payable has no order, so one activity must be removed before it can load. CODPROD 3 is
    // what ties it to property 3.
    exec(QStringLiteral(
        R"(DELETE FROM "SERV_ATIVIDADES" WHERE "CODIGO_ATIVIDADE" = '1402'; )"
        R"(INSERT INTO "CADIMOVEL" ("CODIMOVEL", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO") )"
        R"(VALUES (3, 'RUA DAS PALMEIRAS', '45', 'AP 12', 'JARDINS'); )"
        R"(INSERT INTO "VCTOCOMPRA" ("ID_VCTOCOMPRA", "CODFORN", "VALOR", "DESCRICAO", "CODPROD") )"
        R"(VALUES (21, 1, 800, 'COMISSAO MARCO', 3))"));
    // The second argument selects the edition; the first keeps the company in regime 1.
    criarDados(QStringLiteral("1"), QStringLiteral("Felgra"));
    dados->CarregarListaNFSe({QStringLiteral("21")}, TOrigemNFSe::orPagamentos);
    const TNFSe& n = preencher();
    EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, QStringLiteral("6821802"));
    // The address parts come from the property row, and the payable's own description follows
    // after the semicolon.
    EXPECT_EQ(n.Servico.Discriminacao,
              QStringLiteral("Corretagem referente ao imóvel situado: RUA DAS PALMEIRAS 45, "
                             "AP 12, JARDINS; COMISSAO MARCO"));
    exec(QStringLiteral(R"(DELETE FROM "CADIMOVEL"; INSERT INTO "SERV_ATIVIDADES" ("CODIGO_ATIVIDADE", )"
                        R"("DESCRICAO", "ALIQUOTA") VALUES ('1402', 'ASSISTENCIA', 5))"));
}

// The tax estimate: its text with both amounts and their rates, the warning of a table about to expire, and
// none for an expired table.
TEST_F(RpsNFSeTest, TaxEstimateTextAndItsWarnings) {
    ordem();
    // The validity dates are relative to today, so the three cases (60 days left, 5 days left,
    // expired yesterday) keep their meaning whenever the test runs.
    const QDate hoje = QDate::currentDate();
    for (const auto& [fim, texto, aviso] :
         {std::tuple{hoje.addDays(60), true, QString()},
          std::tuple{hoje.addDays(5), true, QStringLiteral("Vigência da tabela IBPT vecenrá em 5 dias.")},
          std::tuple{hoje.addDays(-1), false,
                     QStringLiteral("Cálculo de impostos do IBPT não será apresentado em dados adicionais, "
                                    "vigência da tabela IBPT vencida!")}}) {
        SCOPED_TRACE(fim.toString(Qt::ISODate).toStdString());
        // The reply is queued before the load because the warning is answered while that code
        // runs. The case with 60 days left queues none, as it expects no warning.
        if (!aviso.isEmpty())
            dialogos->Answer(mrOk);
        // The row's code is the order's activity, 1401. On 1000, 13.45 % gives 134.50 federal and
        // 2.9 % gives 29.00 municipal; the state rate of 0 is left out of the text. Deleting first
        // leaves one table per pass.
        exec(QStringLiteral(
                 R"(DELETE FROM "IBPTAX"; INSERT INTO "IBPTAX" ("CODIGO", "ALIQ_NAC", "ALIQ_ESTADUAL", )"
                 R"("ALIQ_MUNICIPAL", "FONTE", "CHAVE", "VIGENCIA_INICIO", "VIGENCIA_FIM") VALUES )"
                 R"((1401, 13.45, 0, 2.9, 'IBPT', '0A1B2C', '2025-01-01', '%1'))")
                 .arg(fim.toString(Qt::ISODate)));
        criarDados();
        dados->CarregarListaNFSe({QStringLiteral("7")}, TOrigemNFSe::orServicos);
        const TNFSe& n = preencher();
        if (texto)
            EXPECT_EQ(n.OutrasInformacoes,
                      QStringLiteral(
                          "RISCO NA PORTA.      \r    Trib aprox: R$ 134,50 (% 13,45) Federal e    R$ 29,00 "
                          "(% 2,90) Municipal    Fonte: IBPT  0A1B2C"));
        else
            EXPECT_EQ(n.OutrasInformacoes, QStringLiteral("RISCO NA PORTA.      "));
        const QStringList mensagens = dialogos->Messages();
        if (!aviso.isEmpty())
            EXPECT_TRUE(!mensagens.isEmpty() && mensagens.last().startsWith(aviso))
                << mensagens.join(u'|').toStdString();
        // A reply still pending would mean that the expected dialog never appeared.
        EXPECT_EQ(dialogos->Pending(), 0);
    }
    // Other tests expect the additional information without an estimate, so no rate row may stay
    // behind.
    exec(QStringLiteral(R"(DELETE FROM "IBPTAX")"));
}

} // namespace
} // namespace talvex::test
