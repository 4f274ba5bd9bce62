// Transport, totals and additional information of a sale's invoice, filled from sales on the test cluster.

#include "host/familia_nfe.h"
#include "tests/sales/consultas_do_modulo.h"
#include "tests/sales/modelo_fiscal_nfe_fixture.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;
using talvex::test::ModeloFiscalNFeTeste;

namespace {

using ColunasTotais = QVariantMap;

// Must match the text that SetUp writes to the 5.102 row, because the expected sentences are built
// from this constant while the filler reads the table.
const QString kObsVendaTotais = QStringLiteral("Operação tributada");
// Closes each piece of the additional information. A piece without content still leaves its
// separator, so the expected texts contain runs of them.
const QString kSepTotais = QStringLiteral(".  ");

// Stands for a run of empty pieces: separadoresTotais(7) is what precedes the CFOP note when the
// sale has no pieces of its own to state.
QString separadoresTotais(int n) {
    return kSepTotais.repeated(n);
}

// What the item step leaves of the tax estimates of the items, source "IBPT".
std::function<void(TModeloFiscalNFe&)> estimativaTotais(double federal, double estadual,
                                                        const QString& chave) {
    // Captures by value, because the returned function is called long after the arguments of this
    // call are gone.
    return [=](TModeloFiscalNFe& f) {
        f.valor_imposto_ibpt = federal;
        f.valor_imposto_ibpt_estadual = estadual;
        f.fonte_ibpt = QStringLiteral("IBPT");
        f.chave_ibpt = chave;
    };
}

// Adds CFOP rows with notes, a fixed number locale and a way to start each sale with both a new
// document and a new filler.
class TotaisInfTest : public ModeloFiscalNFeTeste {
protected:
    void SetUp() override {
        ModeloFiscalNFeTeste::SetUp();
        // The sentences must not depend on the process locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The fixture already has a 5.102 row, so its note is updated, while 5.405 and 6.108 are
        // inserted below. Having different notes makes it visible which CFOP a sentence came from.
        s_db->exec(QStringLiteral(R"(UPDATE "CADCFOP" SET "OBS_CORPO_NF" = 'Operação tributada' )"
                                  R"(WHERE "NUMCFOP" = '5.102')"));
        inserir(QStringLiteral("CADCFOP"),
                {{QStringLiteral("CODCFOP"), 3},
                 {QStringLiteral("NUMCFOP"), QStringLiteral("5.405")},
                 {QStringLiteral("OBS_CORPO_NF"), QStringLiteral("ICMS retido por ST")}});
        inserir(QStringLiteral("CADCFOP"),
                {{QStringLiteral("CODCFOP"), 4},
                 {QStringLiteral("NUMCFOP"), QStringLiteral("6.108")},
                 {QStringLiteral("OBS_CORPO_NF"), QStringLiteral("Não contribuinte")}});
    }
    // The default locale is shared by the whole process, so it is set again here and the US format
    // does not reach tests that run later.
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        ModeloFiscalNFeTeste::TearDown();
    }

    // A customer of its own; the given columns replace those of a consumer in São Paulo.
    int inserirCliente(int codigo, const ColunasTotais& colunas) const {
        ColunasTotais c{{QStringLiteral("CODCLI"), codigo},
                        {QStringLiteral("RAZAOSOC"), QStringLiteral("MARIA DA SILVA")},
                        {QStringLiteral("CPF"), QStringLiteral("123.456.789-09")},
                        {QStringLiteral("TIPO_DOC"), QStringLiteral("CPF")},
                        {QStringLiteral("RUA"), QStringLiteral("RUA DAS FLORES")},
                        {QStringLiteral("NUMERO"), QStringLiteral("12")},
                        {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")},
                        {QStringLiteral("CEP"), QStringLiteral("30110-000")},
                        {QStringLiteral("CODCIDADE"), kCidadeSP},
                        {QStringLiteral("PAISES_BACEN"), 1058}};
        // Given columns overwrite the defaults, as insert replaces the value of a key that is
        // already there. Passing a null QString is the way to clear a column.
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            c.insert(it.key(), it.value());
        inserir(QStringLiteral("CADCLI"), c);
        return codigo;
    }

    // A new document for the sale, positioned the way the sales desk does it. The filler is new too: the
    // sums the item step resets per document start from zero.
    void preparar(int venda, TDFeModeloDF modelo = TDFeModeloDF::moNFe) {
        // Whatever the item step would have left on the filler has to be assigned after this call,
        // since the old filler and its sums are destroyed here.
        nfe = std::make_unique<TNFe>();
        filler = std::make_unique<TModeloFiscalNFe>(
            DadosFiscalNFe::Das(talvex::test::consultasNFeDoModulo(modulo->d.get()), nfeDoHost()));
        // The new filler does not know the component's settings until this pointer is set. It
        // points into the component that the host holds and is assigned before positioning and
        // filling.
        filler->Configuracoes = &modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes();
        posicionar(venda, modelo);
    }
    QString infCpl() const { return nfe->InfAdic.infCpl; }
};

// ---------------------------------------------------------------------------------------------------------
// Totals

TEST_F(TotaisInfTest, DocumentTotalsFollowPurposeOverrideAndDiscount) {
    // The inputs are columns of the sale, except acrescimoItens, which goes straight to the
    // filler. The last three are the document's total, goods and discount.
    struct CasoValoresTotais {
        const char* nome;
        const char* finalidade;
        double ipi, vf, total, subtotal, desconto, acrescimoItens;
        double vNF, vProd, vDesc;
    } casos[] = {
        {"complementary IPI", "Complementar", 12.50, 0, 100, 100, 5, 0, 12.50, 0, 0},
        {"adjustment without IPI", "Ajuste", 0, 0, 100, 100, 0, 0, 0, 0, 0},
        {"adjustment wins over the override", "Ajuste", 12.50, 60, 100, 100, 0, 0, 12.50, 0, 0},
        {"override", "Normal", 0, 87.456, 100, 100, 5, 0, 87.46, 87.46, 0},
        {"normal sale with surcharges", "Normal", 3, 0, 95.004, 100.006, 5, 2, 95, 98.01, 5},
        {"override on a tie goes to even", "Normal", 0, 10.125, 100, 100, 0, 0, 10.12, 10.12, 0},
        {"negative discount, total on a tie", "Normal", 0, 0, 104.125, 100, -4, 0, 104.12, 100, 0},
        {"return keeps its goods", "Devolução", 3, 0, 53, 50, 0, 0, 53, 50, 0},
    };
    int venda = 200;
    for (const CasoValoresTotais& c : casos) {
        SCOPED_TRACE(c.nome);
        inserirVenda(++venda, {{QStringLiteral("FINALIDADE_NFE"), QString::fromUtf8(c.finalidade)},
                               {QStringLiteral("IPI"), c.ipi},
                               {QStringLiteral("VF"), c.vf},
                               {QStringLiteral("TOTAL"), c.total},
                               {QStringLiteral("SUBTOTAL"), c.subtotal},
                               {QStringLiteral("DESCVALOR"), c.desconto},
                               {QStringLiteral("DESPESASACES"), 1.5}});
        preparar(venda);
        // Stands in for the item step, which is not run here, and has to follow preparar because
        // that call replaces the filler.
        filler->FTotalAcrescimoItens = c.acrescimoItens;
        filler->PreencherTotal(*nfe);
        const TICMSTot& t = nfe->Total.ICMSTot;
        EXPECT_EQ(t.vNF, Currency(c.vNF));
        EXPECT_EQ(t.vProd, Currency(c.vProd));
        EXPECT_EQ(t.vDesc, Currency(c.vDesc));
        EXPECT_EQ(t.vIPI, Currency(c.ipi));
        // Surcharges taken out of the goods reappear here beside the 1.5 of other expenses: with 2
        // of surcharges vOutro is 3.5. This and the IPI above hold for each purpose, including
        // those whose goods are zero.
        EXPECT_EQ(t.vOutro, Currency(1.5 + c.acrescimoItens));
    }
}

TEST_F(TotaisInfTest, TaxFreightAndServiceTotalsComeFromTheirOwnColumns) {
    // Each column gets an amount of its own, so two swapped columns cannot cancel out and the
    // failing value tells which column was read.
    inserirVenda(1, {{QStringLiteral("VALORPIS"), 1.01},
                     {QStringLiteral("VALORCOFINS"), 2.02},
                     {QStringLiteral("BASEICMS"), 3.03},
                     {QStringLiteral("VALORICMS"), 4.04},
                     {QStringLiteral("BASEICMS_SUBST"), 5.05},
                     {QStringLiteral("VALORICMS_SUBST"), 6.06},
                     {QStringLiteral("VALORFRETE"), 7.07},
                     {QStringLiteral("VALORSEGURO"), 8.08},
                     {QStringLiteral("TOTALISS"), 9.09},
                     {QStringLiteral("BASEISS"), 10.10},
                     {QStringLiteral("VALORISS"), 11.11}});
    preparar(1);
    filler->PreencherTotal(*nfe);
    const TICMSTot& t = nfe->Total.ICMSTot;
    EXPECT_EQ(t.vPIS, Currency(1.01));
    EXPECT_EQ(t.vCOFINS, Currency(2.02));
    EXPECT_EQ(t.vBC, Currency(3.03));
    EXPECT_EQ(t.vICMS, Currency(4.04));
    EXPECT_EQ(t.vBCST, Currency(5.05));
    EXPECT_EQ(t.vST, Currency(6.06));
    EXPECT_EQ(t.vFrete, Currency(7.07));
    EXPECT_EQ(t.vSeg, Currency(8.08));
    // Service totals are a separate group; its vBC comes from BASEISS and must not be confused
    // with the ICMS base checked above.
    const TISSQNtot& s = nfe->Total.ISSQNtot;
    EXPECT_EQ(s.vServ, Currency(9.09));
    EXPECT_EQ(s.vBC, Currency(10.10));
    EXPECT_EQ(s.vISS, Currency(11.11));
}

// The destination state's share goes into the totals and into a sentence, or into neither.
TEST_F(TotaisInfTest, DestinationShareOnlyForNonContributorsOutsideSaoPaulo) {
    // The amounts keep the Brazilian format, 1.234,50, although the default locale is the US one.
    // The text starts with a blank of its own, which follows the separator in the expected
    // sentence.
    const QString difal = QStringLiteral(
        " \"DIFAL: valor do ICMS para a UF de destino R$ 1.234,50 valor do FCEP/FCP (Fundo de Pobreza) "
        "R$ 20,00 e valor do ICMS para UF de origem R$ 0,00\". \"Partilha do ICMS conforme Emenda "
        "Constitucional no.87/2015 c/c Convênio ICMS no. 93/2015 e Lei no. 15.856/2015 (SP)\"");
    // Three conditions have to hold together: the customer has no state registration, the sale's
    // city lies outside São Paulo, and the items produced a share above zero. Each false case
    // breaks exactly one of them. A CPF with an identity number in RG still counts as a
    // non-contributor.
    struct CasoPartilhaTotais {
        const char* nome;
        ColunasTotais cliente;
        int cidade;
        double destino;
        bool partilha;
    } casos[] = {
        {"consumer in MG", {}, kCidadeMG, 1234.5, true},
        {"CPF with an RG", {{QStringLiteral("RG"), QStringLiteral("12.345.678-9")}}, kCidadeMG, 1234.5, true},
        {"CNPJ without IE",
         {{QStringLiteral("CPF"), QStringLiteral("11.222.333/0001-81")},
          {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")}},
         kCidadeMG,
         1234.5,
         true},
        {"contributor with IE",
         {{QStringLiteral("CPF"), QStringLiteral("11.222.333/0001-81")},
          {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")},
          {QStringLiteral("RG"), QStringLiteral("062.307.904.0081")}},
         kCidadeMG,
         1234.5,
         false},
        {"consumer in SP", {}, kCidadeSP, 1234.5, false},
        {"no share computed", {}, kCidadeMG, 0, false},
    };
    int venda = 300;
    for (const CasoPartilhaTotais& c : casos) {
        SCOPED_TRACE(c.nome);
        // The customer gets the same number as the sale. The increment happens here, so the
        // statements below already work with the new number.
        inserirCliente(++venda, c.cliente);
        inserirVenda(venda, {{QStringLiteral("CODCLI"), venda},
                             {QStringLiteral("CODCIDADE"), c.cidade},
                             {QStringLiteral("NUMCFOP"), QStringLiteral("6.108")}});
        inserirItem(venda, 1, QStringLiteral("6.108"));
        preparar(venda);
        // These three are sums of the item step, set by hand. The FCP of 20 is present in each
        // case, so the expected 0 in the false ones shows that it is dropped together with the
        // share.
        filler->total_ICMS_DEST = c.destino;
        filler->total_FCP = 20;
        filler->total_ICMS_REM = 0;
        filler->PreencherTotal(*nfe);
        // Runs on the same document as the totals, so the test can hold the amounts and the
        // sentence to the same outcome.
        filler->PreencherInf(*nfe);
        const TICMSTot& t = nfe->Total.ICMSTot;
        EXPECT_EQ(t.vICMSUFDest, Currency(c.partilha ? 1234.5 : 0.0));
        EXPECT_EQ(t.vFCPUFDest, Currency(c.partilha ? 20.0 : 0.0));
        if (c.partilha)
            EXPECT_EQ(infCpl(),
                      separadoresTotais(7) + QStringLiteral("Não contribuinte") + kSepTotais + difal);
        else
            EXPECT_FALSE(infCpl().contains(QStringLiteral("DIFAL"))) << infCpl().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Additional information

TEST_F(TotaisInfTest, AdditionalInformationKeepsEveryPieceWithItsSeparator) {
    // Holds the sale's columns, what the item step would have left on the filler, and the complete
    // expected text. The whole text is compared, since a lost or doubled separator is one of the
    // things to catch.
    struct CasoInfCplTotais {
        const char* nome;
        ColunasTotais venda;
        std::function<void(TModeloFiscalNFe&)> itens;
        QString esperado;
    } casos[] = {
        {"single CFOP, nothing else",
         {},
         [](TModeloFiscalNFe&) {},
         QStringLiteral("ENTREGAR NO PORTAO") + separadoresTotais(7) + kObsVendaTotais + kSepTotais},
        {"tax estimate",
         {{QStringLiteral("SUBTOTAL"), 10000.0}, {QStringLiteral("DESCVALOR"), 0.0}},
         estimativaTotais(1234.56, 18, QStringLiteral("A1B2C3")),
         QStringLiteral("ENTREGAR NO PORTAO") + separadoresTotais(7) + kObsVendaTotais +
             QStringLiteral(".  IBPT - Tributação aproximada: R$ 1.234,56 (% 12,35) Federal e    R$ 18,00 "
                            "(% 0,18) Estadual    Fonte: IBPT  A1B2C3") +
             kSepTotais},
        {"tax estimate of a sale discounted to nothing",
         {{QStringLiteral("SUBTOTAL"), 50.0}, {QStringLiteral("DESCVALOR"), 50.0}},
         estimativaTotais(10, 5, QStringLiteral("K")),
         QStringLiteral("ENTREGAR NO PORTAO") + separadoresTotais(7) + kObsVendaTotais +
             QStringLiteral(".  IBPT - Tributação aproximada: R$ 10,00 (% 0,00) Federal e    R$ 5,00 "
                            "(% 0,00) Estadual    Fonte: IBPT  K") +
             kSepTotais},
        {"item lists and order numbers",
         {{QStringLiteral("N_PEDIDO"), QStringLiteral("77")},
          {QStringLiteral("NUM_PEDIDO_CLIENTE_VENDA"), QStringLiteral("PC-9")}},
         [](TModeloFiscalNFe& f) {
             // Each list feeds a sentence of its own and the order in the text is fixed:
             // consumption, supplies, the articles 312, 313-K and 412, then the order numbers. The
             // order in which the lists are assigned has no influence.
             f.seq_item_312 = QStringLiteral("1/2");
             f.seq_item_313 = QStringLiteral("3");
             f.seq_item_412 = QStringLiteral("4");
             f.seq_item_consumo = QStringLiteral("5");
             f.seq_item_insumo = QStringLiteral("6");
         },
         QStringLiteral("ENTREGAR NO PORTAO.  .  .  Item 5 destinado para consumo .  Item 6 - INSUMO .  "
                        "- ICMS rec. Subst. Trib. termos: Prod. 1/2 art. 312 RICMS/00 "
                        "- ICMS rec. Subst. Trib. termos: Prod. 3 art. 313-K RICMS/00 "
                        "- ICMS rec. Subst. Trib. termos: Prod. 4 art. 412 RICMS/00 .  "
                        "PEDIDO: 77 Nº Pedido Cliente: PC-9.  ") +
             kObsVendaTotais + kSepTotais},
        {"customer's order number alone",
         {{QStringLiteral("NUM_PEDIDO_CLIENTE_VENDA"), QStringLiteral("PC-9")}},
         [](TModeloFiscalNFe& f) { f.seq_item_313 = QStringLiteral("2"); },
         QStringLiteral("ENTREGAR NO PORTAO.  .  .  .  .  - ICMS rec. Subst. Trib. termos: Prod. 2 art. "
                        "313-K RICMS/00 .   Nº Pedido Cliente: PC-9.  ") +
             kObsVendaTotais + kSepTotais},
    };
    int venda = 400;
    for (const CasoInfCplTotais& c : casos) {
        SCOPED_TRACE(c.nome);
        // A copy, because the cases are const and each of them also needs the sale's free text,
        // which opens the information.
        ColunasTotais colunas = c.venda;
        colunas.insert(QStringLiteral("DADOSADIC"), QStringLiteral("ENTREGAR NO PORTAO"));
        inserirVenda(++venda, colunas);
        // Two items with the same CFOP count as one, so no list of CFOPs is written and its note
        // appears once.
        inserirItem(venda, 1, QStringLiteral("5.102"));
        inserirItem(venda, 2, QStringLiteral("5.102"));
        preparar(venda);
        filler->PreencherIDE(*nfe);
        // Called after preparar has built the filler and before PreencherInf reads it, the place
        // the item step would have.
        c.itens(*filler);
        filler->PreencherInf(*nfe);
        EXPECT_EQ(infCpl(), c.esperado);
    }
}

TEST_F(TotaisInfTest, CfopSentenceNamesOnlyTheFirstTwoCfops) {
    // The CFOP list fills one of the pieces, which is why one separator comes before it and six
    // after it and not seven in a row. The two notes are joined by ".;" and only the last one is
    // closed with the full separator.
    const QString doisCfops = QStringLiteral(".  CFOP: 5.102 / 5.405") + separadoresTotais(6) +
                              kObsVendaTotais + QStringLiteral(".;ICMS retido por ST") + kSepTotais;
    struct CasoCfopTotais {
        QStringList cfops;
        QString esperado;
    } casos[] = {
        {{QStringLiteral("5.102"), QStringLiteral("5.405"), QStringLiteral("5.102")}, doisCfops},
        {{QStringLiteral("5.102"), QStringLiteral("5.405"), QStringLiteral("6.108")}, doisCfops},
        {{QStringLiteral("5.102"), QStringLiteral("5.102")},
         separadoresTotais(7) + kObsVendaTotais + kSepTotais},
    };
    int venda = 500;
    for (const CasoCfopTotais& c : casos) {
        SCOPED_TRACE(c.cfops.join(u' ').toStdString());
        inserirVenda(++venda);
        // Items are numbered from 1 in the order of the list, and that order decides which two
        // CFOPs come first.
        for (int i = 0; i < c.cfops.size(); ++i)
            inserirItem(venda, i + 1, c.cfops[i]);
        preparar(venda);
        filler->PreencherIDE(*nfe);
        filler->PreencherInf(*nfe);
        EXPECT_EQ(infCpl(), c.esperado);
        // The flag is expected whenever a second, different CFOP turns up. In these cases that is
        // the same as 5.405 being in the list.
        EXPECT_EQ(filler->duplo_cfop, c.cfops.contains(QStringLiteral("5.405")));
    }
}

TEST_F(TotaisInfTest, SimplesNacionalSentenceAndEachCreditStatedOnceWithItsOwnRate) {
    // The invoice parameters' credit rate is not the one that computed the items' credits.
    s_db->exec(QStringLiteral(R"(UPDATE "PARAM_NF" SET "ALIQ_CRED_ICMS" = 9.99)"));
    // Appears for the regime "1" with or without credits. The credit sentences are appended to it,
    // each starting with a carriage return.
    const QString simples =
        QStringLiteral("I- \"DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL\". "
                       "II- \"NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI\".");
    // The amount has no thousands separator here, 1234,50, unlike the 1.234,50 of the destination
    // share sentence.
    const QString industrializados = QStringLiteral(
        "\rProdutos INDUSTRIALIZADOS: III- \"PERMITE O APROVEITAMENTO DO CRÉDITO DE ICMS NO VALOR "
        "DE R$ 1234,50, CORRESPONDENTE A ALÍQUOTA DE 3,50% NOS TERMOS DO ART. 23 DA LC 123\".");
    const QString revenda = QStringLiteral(
        "\rProdutos REVENDA: III- \"PERMITE O APROVEITAMENTO DO CRÉDITO DE ICMS NO VALOR DE R$ "
        "2,00, CORRESPONDENTE A ALÍQUOTA DE 1,25% NOS TERMOS DO ART. 23 DA LC 123\".");
    // The last field holds what follows the closing separator of the CFOP note; for the normal
    // regime that is nothing.
    struct CasoCreditoTotais {
        const char* nome;
        const char* crt;
        double industrializado, revenda;
        QString depois;
    } casos[] = {
        {"normal regime", "3", 0, 0, QString()},
        {"Simples Nacional without credit", "1", 0, 0, simples},
        {"industrialised items", "1", 1234.5, 0, simples + industrializados},
        {"resale items", "1", 0, 2, simples + revenda},
        {"both", "1", 1234.5, 2, simples + industrializados + revenda},
    };
    int venda = 600;
    for (const CasoCreditoTotais& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before preparar, which hands the host's fiscal settings to the new filler.
        nfeDoHost().EmitCRT = QString::fromLatin1(c.crt);
        inserirVenda(++venda);
        inserirItem(venda, 1, QStringLiteral("5.102"));
        preparar(venda);
        filler->PreencherIDE(*nfe);
        // Goods made by the company and goods for resale have separate sums and rates. 3.5 and
        // 1.25 differ from each other and from the 9.99 of the invoice parameters, so a rate taken
        // from the wrong place shows in the text.
        filler->valor_cred_icms = c.industrializado;
        filler->FAliqCredIcms = 3.5;
        filler->valor_cred_icms_comercio = c.revenda;
        filler->FAliqCredIcmsComercio = 1.25;
        filler->PreencherInf(*nfe);
        EXPECT_EQ(infCpl(), separadoresTotais(7) + kObsVendaTotais + kSepTotais + c.depois);
    }
}

TEST_F(TotaisInfTest, AuthorisedReadersInDigitsAndTheIntermediaryOfTheSaleOnly) {
    // The readers are stored with punctuation, one a person and one a company, and are expected as
    // digits only.
    inserir(QStringLiteral("AUT_XML"), {{QStringLiteral("CNPJCPF"), QStringLiteral("123.456.789-09")}});
    inserir(QStringLiteral("AUT_XML"), {{QStringLiteral("CNPJCPF"), QStringLiteral("12.345.678/0001-95")}});
    inserirCliente(20, {{QStringLiteral("RAZAOSOC"), QStringLiteral("MERCADO ONLINE SA")},
                        {QStringLiteral("CPF"), QStringLiteral("11.222.333/0001-81")},
                        {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")}});
    // This one has a document but no name. Both intermediary fields must then stay empty, and not
    // just the name.
    inserirCliente(21, {{QStringLiteral("RAZAOSOC"), QString()},
                        {QStringLiteral("CPF"), QStringLiteral("11.444.777/0001-61")}});
    inserirVenda(1, {{QStringLiteral("CODINDINTERMED"), 20}});
    inserirVenda(2);
    inserirVenda(3, {{QStringLiteral("CODINDINTERMED"), 21}});

    preparar(1);
    // Opened beforehand to act as a list in use on a screen. The fill reads the same data and must
    // leave this query open, which the check after it confirms.
    modulo->d->ZQAutXML->Open(); // the invoice parameters screen's list of readers
    filler->PreencherInf(*nfe);
    EXPECT_TRUE(modulo->d->ZQAutXML->Active());
    QStringList leitores;
    for (int i = 0; i < nfe->autXML.Count(); ++i)
        leitores << nfe->autXML[i]->CNPJCPF;
    // The rows are inserted without an order to rely on, so the list is sorted before it is
    // compared.
    leitores.sort();
    EXPECT_EQ(leitores, (QStringList{QStringLiteral("12345678000195"), QStringLiteral("12345678909")}));
    EXPECT_EQ(nfe->infIntermed.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(nfe->infIntermed.idCadIntTran, QStringLiteral("MERCADO ONLINE SA"));
    // The query used for the intermediary is closed again, so the next sale cannot find the
    // previous person in it.
    EXPECT_FALSE(modulo->d->ZQPessoaIndIntermed->Active());

    // The next sale names none: nothing is carried over. An intermediary without a name is left out.
    for (int venda : {2, 3}) {
        SCOPED_TRACE(venda);
        // The document and filler are new here but the module and its queries are the same, so
        // anything carried over from sale 1 would have to come from those.
        preparar(venda);
        filler->PreencherInf(*nfe);
        EXPECT_EQ(nfe->autXML.Count(), 2);
        EXPECT_TRUE(nfe->infIntermed.CNPJ.isEmpty());
        EXPECT_TRUE(nfe->infIntermed.idCadIntTran.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Transport

TEST_F(TotaisInfTest, FreightModeByItsText) {
    // Pairs a text of the FRETECONTA column with the freight mode expected after the fill.
    struct CasoFreteTotais {
        const char* texto;
        TDFeModalidadeFrete esperado;
    } casos[] = {
        {"1- EMITENTE", TDFeModalidadeFrete::mfContaEmitente},
        {"2- DESTINATÁRIO", TDFeModalidadeFrete::mfContaDestinatario},
        {"3- TERCEIROS", TDFeModalidadeFrete::mfContaTerceiros},
        {"9- SEM FRETE", TDFeModalidadeFrete::mfProprioRemetente}, // not a text of the screen: left alone
        {"", TDFeModalidadeFrete::mfProprioRemetente},
    };
    int venda = 700;
    for (const CasoFreteTotais& c : casos) {
        SCOPED_TRACE(c.texto);
        inserirVenda(++venda, {{QStringLiteral("FRETECONTA"), QString::fromUtf8(c.texto)}});
        preparar(venda);
        // A marker value that none of the three known texts leads to. If it is still there
        // afterwards, the step left the field alone; a known text has to replace it.
        nfe->Transp.modFrete = TDFeModalidadeFrete::mfProprioRemetente;
        filler->PreencherTransp(*nfe);
        EXPECT_EQ(nfe->Transp.modFrete, c.esperado);
    }
}

// Sales 1 and 2 carry the same transport data and differ in the customer, while sale 3 has none of
// it. Comparing them separates what depends on the carrier, on a customer abroad and on the model.
TEST_F(TotaisInfTest, CarrierVolumeAndExportGroupOfAnNFeOnly) {
    inserir(QStringLiteral("CADFORN"),
            {{QStringLiteral("CODFORN"), 5},
             {QStringLiteral("RAZAOSOC"), QStringLiteral("TRANSPORTES RAPIDOS LTDA")},
             {QStringLiteral("CPF"), QStringLiteral("11.444.777/0001-61")},
             {QStringLiteral("RG"), QStringLiteral("062.307.904.0081")},
             {QStringLiteral("RUA"), QStringLiteral("AV AMAZONAS, 100")},
             {QStringLiteral("CODCIDADE"), kCidadeMG}});
    inserirCliente(30, {{QStringLiteral("RAZAOSOC"), QStringLiteral("ACME IMPORTS INC")},
                        {QStringLiteral("CPF"), QString()},
                        {QStringLiteral("CIDADE"), QStringLiteral("MIAMI")},
                        {QStringLiteral("UF"), QStringLiteral("EX")},
                        {QStringLiteral("PAISES_BACEN"), 2496}});
    // CODTRANSP refers to the carrier inserted above. The net and gross weights differ, so
    // exchanging them would be noticed.
    const ColunasTotais transporte{{QStringLiteral("CODTRANSP"), 5},
                                   {QStringLiteral("FRETECONTA"), QStringLiteral("3- TERCEIROS")},
                                   {QStringLiteral("PLACA"), QStringLiteral("ABC1234")},
                                   {QStringLiteral("UF"), QStringLiteral("MG")},
                                   {QStringLiteral("QTDE"), 3.0},
                                   {QStringLiteral("ESPECIE"), QStringLiteral("CAIXA")},
                                   {QStringLiteral("MARCA"), QStringLiteral("FIMATEC")},
                                   {QStringLiteral("NUMERACAO"), QStringLiteral("1 A 3")},
                                   {QStringLiteral("PESOL"), 10.5},
                                   {QStringLiteral("PESOB"), 11.25}};
    // The copy changes only the customer, so the export group found on sale 2 can be put down to
    // the customer being abroad.
    ColunasTotais exterior = transporte;
    exterior.insert(QStringLiteral("CODCLI"), 30);
    inserirVenda(1, transporte);
    inserirVenda(2, exterior);
    inserirVenda(3);

    preparar(1);
    filler->PreencherTransp(*nfe);
    // Refers to the document of sale 1 and must not be used after preparar(2) replaces nfe below.
    const TTransp& t = nfe->Transp;
    EXPECT_EQ(t.modFrete, TDFeModalidadeFrete::mfContaTerceiros);
    EXPECT_EQ(t.Transporta.CNPJCPF, QStringLiteral("11444777000161"));
    EXPECT_EQ(t.Transporta.xNome, QStringLiteral("TRANSPORTES RAPIDOS LTDA"));
    EXPECT_EQ(t.Transporta.IE, QStringLiteral("0623079040081"));
    EXPECT_EQ(t.Transporta.xEnder, QStringLiteral("AV AMAZONAS, 100"));
    EXPECT_EQ(t.Transporta.xMun, QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(t.Transporta.UF, QStringLiteral("MG"));
    EXPECT_EQ(t.veicTransp.placa, QStringLiteral("ABC1234"));
    EXPECT_EQ(t.veicTransp.UF, QStringLiteral("MG"));
    // The carrier's city stays positioned for whoever reads it next.
    EXPECT_EQ(modulo->d->ZQCidade->FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), kCidadeMG);
    // An ASSERT, because the checks that follow read Vol[0].
    ASSERT_EQ(t.Vol.Count(), 1);
    EXPECT_EQ(t.Vol[0]->qVol, 3);
    EXPECT_EQ(t.Vol[0]->esp, QStringLiteral("CAIXA"));
    EXPECT_EQ(t.Vol[0]->marca, QStringLiteral("FIMATEC"));
    EXPECT_EQ(t.Vol[0]->nVol, QStringLiteral("1 A 3"));
    EXPECT_EQ(t.Vol[0]->pesoL, Currency(10.5));
    EXPECT_EQ(t.Vol[0]->pesoB, Currency(11.25));
    // The customer of sale 1 is in Brazil, so the export group stays empty in spite of the full
    // transport data.
    EXPECT_TRUE(nfe->exporta.UFSaidaPais.isEmpty());

    preparar(2);
    filler->PreencherTransp(*nfe);
    EXPECT_EQ(nfe->exporta.UFSaidaPais, QStringLiteral("SP"));
    EXPECT_EQ(nfe->exporta.xLocExporta, QStringLiteral("Guarulhos"));
    EXPECT_EQ(nfe->exporta.xLocDespacho, QStringLiteral("Guarulhos"));
    EXPECT_EQ(nfe->exporta.UFembarq, QStringLiteral("SP"));
    EXPECT_EQ(nfe->exporta.xLocEmbarq, QStringLiteral("Guarulhos"));

    // Without a carrier the volume is still written, with no carrier or vehicle.
    preparar(3);
    filler->PreencherTransp(*nfe);
    EXPECT_TRUE(nfe->Transp.Transporta.xNome.isEmpty());
    EXPECT_TRUE(nfe->Transp.veicTransp.placa.isEmpty());
    EXPECT_EQ(nfe->Transp.Vol.Count(), 1);

    // An NFC-e has no freight, whatever the sale says.
    for (int venda : {1, 2}) {
        SCOPED_TRACE(venda);
        preparar(venda, TDFeModeloDF::moNFCe);
        filler->PreencherTransp(*nfe);
        EXPECT_EQ(nfe->Transp.modFrete, TDFeModalidadeFrete::mfSemFrete);
        EXPECT_TRUE(nfe->Transp.Transporta.xNome.isEmpty());
        EXPECT_EQ(nfe->Transp.Vol.Count(), 0);
        EXPECT_TRUE(nfe->exporta.UFSaidaPais.isEmpty());
    }
}

} // namespace
