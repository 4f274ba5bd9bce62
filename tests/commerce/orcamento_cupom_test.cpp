// The receipt-printer copy of a quote, through the device pack's printer writing to a file.
#include "commerce/quotes/orcamento_cadastro.h"
#include "escpos_decoder.h"
#include "golden.h"
#include "orcamento_fixture.h"
#include "pos_file_printer.h"

namespace talvex::test {

namespace {

// A fixed time keeps the printed bytes the same on each run, which the golden files need. The
// quotes themselves are stored with now(), so the printed date has to come from this argument.
const QDateTime kEmissao(QDate(2026, 3, 10), QTime(14, 5, 9));

// Order and repeats are kept, so comparing the result with a list of one element also proves that
// the command was sent exactly once.
QStringList comPrefixo(const QStringList& linhas, const char* prefixo) {
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String(prefixo)))
            r << l;
    return r;
}

} // namespace

// A test calls imprimir and then checks two views of the same bytes: the decoded printer commands
// kept in the member, and the plain text returned.
class OrcamentoCupomTest : public OrcamentoTest {
protected:
    // The base must run first, because it creates the database and the company and customer rows
    // that are updated here. Customer 0 is inserted once for the suite, since the set-up of each
    // test does not clear the customers.
    static void SetUpTestSuite() {
        OrcamentoTest::SetUpTestSuite();
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADEMP" SET "RG" = '123.456.789.110', "TIPO_LOGRADOURO" = 'RUA', "LOGRADOURO" = 'DAS FLORES', )"
            R"("NUMERO" = '10', "BAIRRO" = 'CENTRO', "TEL" = '(11)3333-4444', "TEL2" = '(11)98888-7777', )"
            R"("CIDADE" = 'SÃO PAULO', "OPCAO_TEXTO_CREDITO_CUPOM" = 'Crédito sujeito à análise' )"
            R"(WHERE "CODEMP" = 1; )"
            R"(UPDATE "CADCLI" SET "CPF" = '123.456.789-09', "RUA" = 'AVENIDA PAULISTA, 1000', "BAIRRO" = )"
            R"('BELA VISTA', "CEP" = '01310-100', "TEL" = '(11)2222-1111' WHERE "CODCLI" = 1; )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") VALUES (0, 'CONSUMIDOR', 'CONSUMIDOR'))"));
    }
    void SetUp() override {
        OrcamentoTest::SetUp();
        // Item 2 of quote 301 is inserted before item 1, so the printed order has to come from
        // N_ITEM. Its figures agree: 4 x 10 plus 1.5 x 3.5 is 45.25, less 5.25 is 40.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "CODFORMAPAGTO", "STATUS", "DATA", )"
            R"("SUBTOTAL", "DESCVALOR", "TOTAL", "OBS") VALUES )"
            R"((301, 1, 7, 1, 'EM NEGOCIAÇÃO', now(), 45.25, 5.25, 40, 'ENTREGAR PELA MANHÃ'), )"
            R"((302, 0, 8, 3, 'EM NEGOCIAÇÃO', now(), 20, 0, 20, NULL); )"
            R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESCRICAO", "ITEMVEN_QTDE", )"
            R"("ITEMVEN_PRECO") VALUES (301, 2, 43, 'ACUCAR CRISTAL', 1.5, 3.5), (301, 1, 42, 'CAFE TORRADO', )"
            R"(4, 10), (302, 1, 44, 'CAFE SOLUVEL', 1, 20))"));
    }
    // Goes the whole way from the stored quote to the printer's bytes: read, compose, print to a
    // file, decode. A null golden name skips the byte comparison, for tests that change the
    // printed texts.
    QString imprimir(int codVenda, const char* golden) {
        // A new printer for each call, so the bytes belong to this receipt alone.
        PosFilePrinter imp(TRUVePosPrinterModelo::ppEscBematech);
        const auto cupom = talvex::commerce::LerCupomOrcamento(modulo->trabalho(), codVenda, 1);
        talvex::commerce::ImprimirCupomOrcamento(imp.p, imp.ini,
                                                 talvex::commerce::MontarCupomOrcamento(cupom, kEmissao));
        EXPECT_EQ(imp.p.Modelo(), TRUVePosPrinterModelo::ppEscBematech) << "the configured model again";
        // The receipt itself is sent in another code page, as the first test sees in the decoded
        // commands, so this checks that the printer's own setting is put back afterwards.
        EXPECT_EQ(imp.p.PaginaDeCodigo, TRUVePosPaginaCodigo::pc850);
        EXPECT_FALSE(imp.p.Ativo());
        const QByteArray bytes = imp.bytes();
        if (golden)
            expectGolden(QString::fromLatin1(golden), bytes);
        // Replaces the commands of an earlier call, so a test that prints twice must check the
        // first receipt before printing the second.
        decodificado = decodeEscPos(bytes);
        return escPosPlainText(bytes);
    }
    QStringList decodificado;
};

TEST_F(OrcamentoCupomTest, ACustomersQuoteWithDiscountPrintsLogoHeaderItemsTotalsAndCustomer) {
    const QString texto = imprimir(301, "receipt_quote_discount.bin");
    // Full equality, not a search: a second logo or a second cut would fail here.
    EXPECT_EQ(QStringList{"logo:48,49,1,1"}, comPrefixo(decodificado, "logo:"));
    EXPECT_EQ(QStringList{"cut:partial"}, comPrefixo(decodificado, "cut:"));
    EXPECT_TRUE(decodificado.contains(QStringLiteral("codepage:16")))
        << "windows-1252: " << decodificado.join('\n').toStdString();
    // These lines are looked up as whole elements, so a changed alignment, style or padding fails
    // as much as a changed text. Their order is not checked here; the golden file covers it.
    for (const char* linha : {"text:C:[]CNPJ: 11.222.333/0001-81  IE: 123.456.789.110",
                              "text:C:[]RUA DAS FLORES, 10 - CENTRO",
                              "text:C:[]Fone: (11)3333-4444/(11)98888-7777  SÃO PAULO-SP",
                              "text:C:[]Cód. Saída: 301   Emissao: 10/03/2026 14:05:09",
                              "text:C:[ne]ORÇAMENTO",
                              "text:L:[n]ITEM CODIGO DESCRICAO",
                              "text:L:[]1    42    CAFE TORRADO",
                              "text:L:[]4,00   x   R$ 10,00   =   R$ 40,00",
                              "text:L:[]2    43    ACUCAR CRISTAL",
                              "text:L:[]1,50   x   R$ 3,50   =   R$ 5,25",
                              "text:L:[n]SUB TOTAL      DESCONTO     VALOR TOTAL",
                              "text:L:[n]R$ 45,25       R$ 5,25       R$ 40,00",
                              "text:L:[]Forma de Pagto: DINHEIRO",
                              "text:L:[n]Cliente: LOJA SP",
                              "text:L:[]CNPJ/CPF: 123.456.789-09",
                              "text:L:[]End.: AVENIDA PAULISTA, 1000",
                              "text:L:[]Bairro: BELA VISTA",
                              "text:L:[]Cep: 01310-100",
                              "text:L:[]Fone: (11)2222-1111",
                              "text:C:[]Assinatura do Cliente",
                              "text:L:[]Vendedor: ANA",
                              "text:L:[]Obs.: ENTREGAR PELA MANHÃ",
                              "text:L:[]Crédito sujeito à análise"})
        EXPECT_TRUE(decodificado.contains(QString::fromUtf8(linha))) << linha << "\n"
                                                                     << decodificado.join('\n').toStdString();
    // A missing text would give index -1 and could pass as "before", but the lines above have
    // already shown that both products are printed.
    EXPECT_LT(texto.indexOf(QStringLiteral("CAFE TORRADO")), texto.indexOf(QStringLiteral("ACUCAR")))
        << "items in their order";
}

// Quote 302 has a zero discount, customer 0 and a null note. The three-column total shrinks to one
// column, and the customer and note lines without content are left out.
TEST_F(OrcamentoCupomTest, WithoutCustomerOrDiscountOnlyTheNameLineAndTheTotal) {
    const QString texto = imprimir(302, "receipt_quote_no_customer.bin");
    EXPECT_TRUE(decodificado.contains(QStringLiteral("text:L:[n]VALOR TOTAL")));
    EXPECT_TRUE(decodificado.contains(QStringLiteral("text:L:[n]R$ 20,00")));
    // Searched in the plain text, so the heading is ruled out in whatever alignment or style it
    // might be printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("SUB TOTAL")));
    EXPECT_TRUE(decodificado.contains(QStringLiteral("text:L:[n]Cliente: CONSUMIDOR")))
        << "the name of code 0";
    EXPECT_FALSE(texto.contains(QStringLiteral("CNPJ/CPF:")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Obs.:")));
    EXPECT_TRUE(decodificado.contains(QStringLiteral("text:L:[]Forma de Pagto: 30 DIAS")));
    EXPECT_TRUE(decodificado.contains(QStringLiteral("text:L:[]Vendedor: BRUNO")));
}

TEST_F(OrcamentoCupomTest, LongTextsAreCutAndHostileTextsPrintAsText) {
    // At 62 characters it is longer than the widest field below, 46, so each of the five lines has
    // to be cut.
    const QString longo = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz");
    // These register changes outlast the test, as the set-up restores the quotes but not these
    // names. Tests that expect the original names therefore belong above this one.
    s_db->exec(QStringLiteral(
                   R"(UPDATE "CADCLI" SET "NOME" = '%1', "RUA" = '%1', "BAIRRO" = '%1' WHERE "CODCLI" = 1; )"
                   R"(UPDATE "CADFORMAPAGTO" SET "DESCFORMAPAGTO" = '%1' WHERE "CODFORMAPAGTO" = 1; )"
                   R"(UPDATE "CADPROD" SET "DESCRICAO" = '%1' WHERE "CODPROD" = 42)")
                   .arg(longo));
    imprimir(301, nullptr);
    // The width counts the characters kept of the text itself, without the label before it.
    struct Corte {
        const char* prefixo;
        int largura;
    };
    // Customer, district and address lines end at 52 characters with their labels: 9 + 43, 8 + 44
    // and 6 + 46. The comparison is exact, so one character more or less fails.
    for (const Corte& c :
         {Corte{"text:L:[]1    42    ", 36}, Corte{"text:L:[]Forma de Pagto: ", 37},
          Corte{"text:L:[n]Cliente: ", 43}, Corte{"text:L:[]Bairro: ", 44}, Corte{"text:L:[]End.: ", 46}})
        EXPECT_TRUE(decodificado.contains(QString::fromLatin1(c.prefixo) + longo.left(c.largura)))
            << c.prefixo << c.largura << "\n"
            << decodificado.join('\n').toStdString();

    // The names and the note now hold texts shaped like the printer component's own tags. If they
    // were interpreted, they would cut the paper, reset the printer or print a second logo.
    s_db->exec(QStringLiteral(R"(UPDATE "CADCLI" SET "NOME" = 'LOJA </corte><e>X' WHERE "CODCLI" = 1; )"
                              R"(UPDATE "CADVEND" SET "NOME" = '</zera>ANA' WHERE "CODVEND" = 7; )"
                              R"(UPDATE "ORC" SET "OBS" = '</logo>FIM' WHERE "CODVENDA" = 301)"));
    imprimir(301, nullptr);
    EXPECT_EQ(QStringList{"cut:partial"}, comPrefixo(decodificado, "cut:")) << "the name cuts no paper";
    // The single logo is the one of the heading; the tag in the note must not add another.
    EXPECT_EQ(comPrefixo(decodificado, "logo:").size(), 1);
    EXPECT_TRUE(decodificado.contains(QStringLiteral("text:L:[n]Cliente: LOJA </corte><e>X")))
        << decodificado.join('\n').toStdString();
    EXPECT_TRUE(decodificado.contains(QStringLiteral("text:L:[]Vendedor: </zera>ANA")));
    EXPECT_TRUE(decodificado.contains(QStringLiteral("text:L:[]Obs.: </logo>FIM")));
}

} // namespace talvex::test
