// Banco do Nordeste and Banco Pine (its own slips and those through Bradesco): digits, barcodes, the CNAB 400
// records held against records built by hand from the positions, and the banks' returns read field by field.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/banks/ruve_banco_nordeste.h"
#include "bankslip/banks/ruve_banco_nordeste_registros.h"
#include "bankslip/banks/ruve_banco_pine.h"
#include "bankslip/banks/ruve_banco_pine_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using TCobranca = TRUVeTipoCobranca;
using TOcorrencia = TRUVeTipoOcorrencia;

// One slip object serves a whole test, and the three helpers are meant to be called in order: usar
// sets up the account, titulo adds a title to it, remessa turns the list into records. Tests that
// loop over cases call usar again each time, because a case may have altered the assignor or left
// titles behind.
struct NordestePineTest : ::testing::Test {
    TRUVeBoleto boleto;

    // The list is emptied before the account is set, so a second call within one test starts with
    // no titles from the first. The same account serves the three banks, each using the parts it
    // needs: in the free fields Nordeste takes account 123456 and digit 7, Pine takes operation
    // 9876543, and Pine through Bradesco takes the account without its digit.
    void usar(TCobranca tipo) {
        boleto.ListadeBoletos().Clear();
        configurarConta(boleto, {.tipo = tipo,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agencia = "0001",
                                 .agenciaDigito = "5",
                                 .conta = "123456",
                                 .contaDigito = "7",
                                 .codigoCedente = "PINE01",
                                 .operacao = "9876543",
                                 .tipoInscricao = TRUVePessoaCedente::pJuridica,
                                 .responEmissao = TRUVeResponEmissao::tbCliEmite,
                                 .caracTitulo = TRUVeCaracTitulo::tcSimples});
    }
    // Gives a title that is valid for remittance, so a test changes only what it is about. The
    // golden records show what it brings along: document NF-1, issue on 20/02/2025, due date
    // 10/03/2025 and value 100.00, written as 0000000010000 in cents. The accent in the payer's
    // name is deliberate, since the records must carry JOSE.
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = 100,
                                   .seuNumero = QStringLiteral("S1"),
                                   .especie = "DM",
                                   .pagador = {.nome = "José",
                                               .documento = "12345678909",
                                               .complemento = "Apto 2",
                                               .cidade = "Fortaleza",
                                               .uf = "CE"}});
    }
    // Sets the layout on each call, so a test cannot run with another one by omission. When a
    // title is refused the returned list is empty and the reason is in erro; callers that expect
    // records check the size before they index.
    QStringList remessa(QString* erro = nullptr) {
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
        return remessaRecords(boleto, erro);
    }
};

// Each case checks the same title three ways: the check digit alone, the number as printed, and
// the free field of the barcode. A wrong digit would show in all three, while a wrong width or
// order shows only in the last two.
TEST_F(NordestePineTest, DigitsPrintedFieldsAndFreeFields) {
    const struct {
        TCobranca tipo;
        const char* carteira;
        const char* nosso;
        const char* digito;
        const char* impresso;
        // The 25 columns split differently by bank. Nordeste: agency 0001, account 0123456, digit
        // 7, number 0000001, its digit 9, operation 21, then 000. Pine: agency 0001, wallet 112,
        // operation 9876543, number 0000000001, digit 0. Through Bradesco: agency 0001, wallet 09,
        // number 00000000001, account 0123456, then 0, with the number's check digit left out.
        const char* campoLivre; // barcode positions 20 to 44
    } casos[] = {
        // Nordeste, modulus 11 with weights 2 to 8: a sum of 0, remainder 1 (0000006: 12) and remainder 2
        // (0000001: 2) give 0, 0 and 9; wallet 1 is held as "01", operation 21; "I" is 51.
        {TCobranca::cobBancoDoNordeste, "1", "0000000", "0", "0000000-0", "0001012345670000000021000"},
        {TCobranca::cobBancoDoNordeste, "1", "6", "0", "0000006-0", "0001012345670000006021000"},
        {TCobranca::cobBancoDoNordeste, "I", "1", "9", "0000001-9", "0001012345670000001951000"},
        // Pine, modulus 10 over agency, wallet and number: 0001 112 0000000001 sums 10.
        {TCobranca::cobBancoPine, "112", "1", "0", "0000000001-0", "0001112987654300000000010"},
        // Through Bradesco, modulus 11 with weights 2 to 7 over wallet and number: 65 leaves 10, digit 1;
        // remainder 1 is "P", remainder 0 is "0".
        {TCobranca::cobBancoPineBradesco, "09", "1", "1", "09/00000000001-1", "0001090000000000101234560"},
        {TCobranca::cobBancoPineBradesco, "09", "2", "P", "09/00000000002-P", "0001090000000000201234560"},
        {TCobranca::cobBancoPineBradesco, "09", "7", "0", "09/00000000007-0", "0001090000000000701234560"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.nosso);
        usar(c.tipo);
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        TRUVeBanco* banco = boleto.Banco();
        // For Pine's number 1 the weights alternate 2, 1 from the right: the number gives 1x2 = 2,
        // wallet 112 gives 2x2 + 1x1 + 1x2 = 7 and the agency's last digit 1x1 = 1. The sum is 10,
        // remainder 0, digit 0. Through Bradesco the 9 of wallet 09 falls on weight 7, so number 2
        // gives 63 + 4 = 67, remainder 1, which is written P.
        EXPECT_EQ(banco->CalcularDigitoVerificador(t), QLatin1String(c.digito));
        EXPECT_EQ(banco->MontarCampoNossoNumero(t), QLatin1String(c.impresso));
        // mid counts from 0, so index 19 is barcode position 20; the remaining 25 characters are
        // compared in one go.
        EXPECT_EQ(banco->MontarCodigoBarras(t).mid(19), QLatin1String(c.campoLivre));
    }
    usar(TCobranca::cobBancoDoNordeste);
    TRUVeTitulo* t = titulo("1", "1");
    // The Nordeste wallet has two forms: the title holds the padded "01", while the printed wallet
    // field shows the operation type 21. Code that reads the wallet back from a title must expect
    // the padded form, not the "1" that was set.
    EXPECT_EQ(t->Carteira(), QStringLiteral("01"));
    EXPECT_EQ(boleto.Banco()->BancoClass()->MontarCampoCarteira(t), QStringLiteral("21"));
    // Agency and account are taken from the assignor as it holds them, so this checks only the
    // separators and the account digit, not the padding of the two parts.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t),
              boleto.Cedente()->Agencia() + " / " + boleto.Cedente()->Conta() + "-7");
    usar(TCobranca::cobBancoPine);
    // Pine identifies the assignor by its company code, here PINE01, and not by the account;
    // through Bradesco the same assignor is printed as agency and account, each with its digit.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo("112", "1")), QStringLiteral("0001/PINE01"));
    EXPECT_EQ(boleto.Banco()->BancoClass()->LocalPagamento(),
              QStringLiteral("Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL"));
    usar(TCobranca::cobBancoPineBradesco);
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo("09", "1")), QStringLiteral("0001-5/123456-7"));
    EXPECT_EQ(boleto.Banco()->BancoClass()->LocalPagamento(),
              QStringLiteral("Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso"));
}

// The due-date factor in a barcode has four digits and starts again at 1000 after 9999, so two
// dates far apart can share a factor. The helper is run once per bank because each has its own
// barcode assembly.
TEST_F(NordestePineTest, BarcodesAndLinesAcrossTheFactorRestart) {
    const struct {
        TCobranca tipo;
        const char* carteira;
        // The bank number expected in the barcode. A slip through Bradesco carries 237 and not
        // Pine's 643, although Pine's class family writes it.
        int banco;
    } bancos[] = {{TCobranca::cobBancoDoNordeste, "1", 4},
                  {TCobranca::cobBancoPine, "112", 643},
                  {TCobranca::cobBancoPineBradesco, "09", 237}};
    for (const auto& b : bancos) {
        usar(b.tipo);
        TRUVeTitulo* t = titulo(b.carteira, "1");
        SCOPED_TRACE(b.banco);
        expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, b.banco);
    }
}

// Holds the three records of a one-title remittance against texts placed by position. Fields are
// compared through the bank's own layout table, so a mismatch is reported by field; the trailer is
// short enough to compare whole.
TEST_F(NordestePineTest, NordesteGoldenRemittance) {
    usar(TCobranca::cobBancoDoNordeste);
    TRUVeTitulo* t = titulo("1", "1");
    // The fine has two columns and no decimals at positions 32 and 33, and 2.9 is expected as 02:
    // the fraction is cut, not rounded up to 03.
    t->PercentualMulta = 2.9;
    t->ValorMoraJuros = 0.5;
    t->ValorDesconto = Currency(3);
    t->DataDesconto = QDate(2025, 3, 1);
    t->SetDiasDeProtesto(5);
    // Only the second instruction is set, so positions 157 to 160 must read 0005: the first pair
    // stays 00 and the second is padded. Moving a lone instruction into the first pair would
    // change what is asked of the bank.
    t->Instrucao2 = QStringLiteral("5");
    // The detail record has room for one message line, from position 352. The second line is there
    // to show that it neither spills into the next field nor adds a record.
    t->Mensagem = QStringList{QStringLiteral("Não receber após"), QStringLiteral("segunda linha")};
    const QStringList r = remessa();
    ASSERT_EQ(r.size(), 3);
    // Position 27 holds agency 0001, two zeros, account 0123456 and digit 7 with no separators, so
    // a part of the wrong width would shift those after it.
    expectSameFields(talvex::bankslip::nordeste::header400(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "00010001234567"},
                                    {47, "PADARIA"},
                                    {77, "004B. DO NORDESTE"},
                                    {95, "200225"},
                                    {395, "000001"}}));
    // Some fields run together in these texts. At 121, 100325 is the due date and 0000000010000
    // the value of 100.00. At 161, thirteen digits hold the daily interest of 0.50 as 50 cents,
    // followed by the discount date 010325. At 392, 05 is the protest term, then comes a 0, and
    // 000002 is the record number.
    expectSameFields(talvex::bankslip::nordeste::detalhe400(), r[1],
                     cnabLine(400, {{1, "1"},
                                    {18, "0001000123456702"},
                                    {38, "S1"},
                                    {63, "00000019"},
                                    {71, "00000000000000000000000000300"},
                                    {108, "401NF-1"},
                                    {121, "1003250000000010000"},
                                    {140, "0000000 01N2002250005"},
                                    {161, "0000000000050010325"},
                                    {180, "000000000030000000000000000000000000000"},
                                    {219, "0100012345678909JOSE"},
                                    {275, "RUA A 10"},
                                    {315, "APTO 2"},
                                    {327, "01310100FORTALEZA"},
                                    {350, "CENAO RECEBER APOS"},
                                    {392, "050000002"}}));
    EXPECT_EQ(r[2], cnabLine(400, {{1, "9"}, {395, "000003"}}));
    // Writing the file a second time must give the same records. This fails if generation changes
    // the titles it reads or keeps a counter running from one call to the next.
    EXPECT_EQ(remessa(), r);
}

// Each case changes one thing in a valid title and looks at one field of the detail record.
// Species show three outcomes together with the refusal test: " DM" is trimmed and becomes 01, the
// two-letter XY has no code and is written as it stands, and a text of another length, such as DMI
// or X, is refused. A discount date of 31/12/1999 is written as six zeros.
TEST_F(NordestePineTest, NordesteFieldsByCase) {
    const struct {
        const char* nome;
        std::function<void(TRUVeTitulo*)> ajuste;
        // Counted from 1, as in the record layouts. Position 108 depends on two settings of the
        // assignor: with a simple title it is 4 when the assignor issues the slip and 1 when the
        // bank does; a linked title gives 5 and a pledged one I.
        int pos;
        const char* esperado;
    } casos[] = {
        {"no instruction", [](TRUVeTitulo*) {}, 157, "0000"},
        {"second instruction only", [](TRUVeTitulo* t) { t->Instrucao2 = QStringLiteral("5"); }, 157, "0005"},
        {"species with blanks", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral(" DM"); }, 148, "01"},
        {"species of no code", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("XY"); }, 148, "XY"},
        {"no protest days", [](TRUVeTitulo*) {}, 392, "99"},
        {"protest days", [](TRUVeTitulo* t) { t->SetDiasDeProtesto(5); }, 392, "05"},
        {"fixed fine as a percentage",
         [](TRUVeTitulo* t) {
             // With this flag set, PercentualMulta holds an amount in money. The field takes a
             // percentage, so it has to be worked out from the title's value: 2.50 on 100.00 is
             // 2.5 per cent, written 02.
             t->MultaValorFixo = true;
             t->PercentualMulta = 2.5;
         },
         32, "02"},
        {"fixed fine on nothing",
         [](TRUVeTitulo* t) {
             t->MultaValorFixo = true;
             t->PercentualMulta = 2.5;
             // The percentage is the fine divided by the title's value, so a value of zero needs
             // its own path; the field is then 00.
             t->SetValorDocumento(Currency(0));
         },
         32, "00"},
        {"discount before 2000", [](TRUVeTitulo* t) { t->DataDesconto = QDate(1999, 12, 31); }, 174,
         "000000"},
        {"other payer", [](TRUVeTitulo* t) { t->Sacado().Pessoa = TRUVePessoa::pOutras; }, 219, "99"},
        {"capitals", [](TRUVeTitulo* t) { t->Sacado().Cidade = QStringLiteral("crato"); }, 335, "CRATO"},
        {"linked title, the assignor issues",
         [](TRUVeTitulo* t) { t->RUVeBoleto()->Cedente()->CaracTitulo = TRUVeCaracTitulo::tcVinculada; }, 108,
         "5"},
        {"bank issues",
         [](TRUVeTitulo* t) { t->RUVeBoleto()->Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite; },
         108, "1"},
        {"pledged",
         [](TRUVeTitulo* t) { t->RUVeBoleto()->Cedente()->CaracTitulo = TRUVeCaracTitulo::tcCaucionada; },
         108, "I"},
        {"protest order",
         [](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = TOcorrencia::toRemessaProtestar; }, 109, "09"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Several cases change the assignor and not the title, and the assignor belongs to the
        // shared slip object. Setting the account again here keeps a linked or pledged setting
        // from reaching the next case.
        usar(TCobranca::cobBancoDoNordeste);
        c.ajuste(titulo("1", "1"));
        const QStringList r = remessa();
        ASSERT_EQ(r.size(), 3);
        // Only as many columns as the expected text has are compared, so the text must be written
        // at the full width of what is being checked, zeros included.
        EXPECT_EQ(at(r[1], c.pos, int(qstrlen(c.esperado))), QLatin1String(c.esperado));
    }
}

// A value that cannot be written in its field stops the whole remittance instead of being cut. The
// protest and fine terms have two columns, so 99 is the largest that fits and 100 is the first
// that must be refused; species and state need two letters.
TEST_F(NordestePineTest, TitlesThatDoNotFitAreRefusedByName) {
    const struct {
        const char* nome;
        TCobranca tipo;
        const char* carteira;
        std::function<void(TRUVeTitulo*)> ajuste;
        // A piece of the message that names the field and the value at fault, so a refusal for
        // some other reason does not pass the case.
        const char* trecho;
    } casos[] = {
        {"Nordeste protest of 100 days", TCobranca::cobBancoDoNordeste, "1",
         [](TRUVeTitulo* t) { t->SetDiasDeProtesto(100); }, "prazo de protesto de 100 dias"},
        {"Nordeste species cut", TCobranca::cobBancoDoNordeste, "1",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("DMI"); }, "a espécie \"DMI\""},
        {"Nordeste one-letter species", TCobranca::cobBancoDoNordeste, "1",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("X"); }, "a espécie \"X\""},
        {"Nordeste wallet without operation type", TCobranca::cobBancoDoNordeste, "ABC", [](TRUVeTitulo*) {},
         "a carteira \"ABC\""},
        {"Pine protest of 100 days", TCobranca::cobBancoPine, "112",
         [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 6, 18)); }, "prazo de protesto de 100 dias"},
        {"Pine fine of 100 days", TCobranca::cobBancoPine, "112",
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2;
             // Terms for Pine are given as dates and counted from the due date. From 10/03/2025 to
             // 18/06/2025 there are 21 + 30 + 31 + 18 = 100 days, one more than two columns can
             // hold. The protest case for Pine uses the same date.
             t->DataMulta = QDate(2025, 6, 18);
         },
         "prazo de multa de 100 dias"},
        {"Pine species", TCobranca::cobBancoPineBradesco, "09",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("DMI"); }, "a espécie \"DMI\""},
        {"Pine state", TCobranca::cobBancoPine, "112",
         [](TRUVeTitulo* t) { t->Sacado().UF = QStringLiteral("C"); }, "a UF \"C\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        usar(c.tipo);
        c.ajuste(titulo(c.carteira, "1"));
        QString erro;
        // No record at all may come back, not even the header, since a partial list could be sent
        // as a file.
        EXPECT_TRUE(remessa(&erro).isEmpty());
        // The title is named by its document number, which is what the user knows it by; NF-1 is
        // the number that titulo gives.
        EXPECT_TRUE(erro.contains(QStringLiteral("Título NF-1"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
    }
    // A title without a number has no barcode and no record.
    usar(TCobranca::cobBancoDoNordeste);
    // The title is created directly in the list because titulo always sets a bank number. Wallet
    // and document number are filled in so that the missing number is what gets reported.
    TRUVeTitulo* t = boleto.CriarTituloNaLista();
    t->SetCarteira(QStringLiteral("1"));
    t->NumeroDocumento = QStringLiteral("NF-9");
    QString erro;
    EXPECT_TRUE(remessa(&erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("Título NF-9: informe o nosso número"))) << erro.toStdString();
    // The barcode is asked for after the remittance was refused, through the same pointer, so the
    // refusal has to leave the title in the list.
    EXPECT_FALSE(refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); }).isEmpty());
}

// Exercises every kind of record the Pine remittance writes here: header, detail, message,
// guarantor, three invoice records and trailer, eight in all and in that order. The message and
// guarantor records are checked with the Fibra layouts, so a change to those tables also affects
// Pine.
TEST_F(NordestePineTest, PineGoldenRemittanceWithMessageGuarantorAndInvoices) {
    usar(TCobranca::cobBancoPine);
    TRUVeTitulo* t = titulo("112", "1");
    // The fine field starts at position 90 with the type, 2 for a percentage. Thirteen digits
    // follow with four decimals, so 2.5 becomes 0000000025000, and then two digits for the days
    // after the due date: 12/03 against 10/03 gives 02.
    t->PercentualMulta = 2.5;
    t->CodigoMulta = TRUVeCodigoMulta::cmPercentual;
    t->DataMulta = QDate(2025, 3, 12);
    // Five days after the due date, which becomes the 05 at position 392.
    t->SetDataProtesto(QDate(2025, 3, 15));
    // With its own number empty, the title must show the document number NF-1 at position 111.
    // PineFieldsByCase covers the other side, where S1 is written there.
    t->SeuNumero.clear();
    for (int i = 1; i <= 6; ++i)
        t->Mensagem << QStringLiteral("Linha %1").arg(i);
    // A reference, so the lines below fill in the title's own guarantor. Its name goes to position
    // 352 of the detail record, while its document and address go to the separate record of type
    // 5.
    TRUVeSacadoAvalista& a = t->Sacado().SacadoAvalista;
    a.NomeAvalista = QStringLiteral("Fornecedor");
    a.CNPJCPF = QStringLiteral("11444777000161");
    a.Pessoa = TRUVePessoa::pJuridica;
    a.Logradouro = QStringLiteral("Av B");
    a.Numero = QStringLiteral("20");
    a.CEP = QStringLiteral("20040002");
    a.Cidade = QStringLiteral("Rio");
    a.UF = QStringLiteral("RJ");
    // Seven invoices fill two records of three and leave one for a third record, which tests both
    // the grouping and the filling of unused slots. Number, value, date and key differ for each
    // invoice, so a swapped slot would be noticed.
    for (int i = 1; i <= 7; ++i) {
        TRUVeDadosNFe* n = t->CriarNFeNaLista();
        n->NumNFe = QStringLiteral("nf%1").arg(i);
        n->ValorNFe = Currency(i);
        n->EmissaoNFe = QDate(2025, 2, i);
        n->ChaveNFe = QString::number(i);
    }
    const QStringList r = remessa();
    ASSERT_EQ(r.size(), 8);
    expectSameFields(talvex::bankslip::pine::header400(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "PINE01"},
                                    {47, "PADARIA"},
                                    {77, "643BANCO PINE"},
                                    {95, "200225"},
                                    {395, "000001"}}));
    expectSameFields(talvex::bankslip::pine::detalhe400(), r[1],
                     cnabLine(400, {{1, "10211222333000181PINE01"},
                                    {38, "NF-1"},
                                    {63, "00000000010"},
                                    {90, "2000000002500002"},
                                    {108, "D01NF-1"},
                                    {121, "100325000000001000064300000"},
                                    {148, "01N2002250000"},
                                    {161, "0000000000000000000"},
                                    {180, "000000000000000000000000000000000000000"},
                                    {219, "0100012345678909JOSE"},
                                    {275, "RUA A 10 APTO 2"},
                                    {315, "CENTRO"},
                                    {327, "01310100FORTALEZA"},
                                    {350, "CEFORNECEDOR"},
                                    {392, "050000002"}}));
    // Five lines fit, each 69 columns wide: the first starts at 3, the next at 72, 141, 210 and
    // 279. The sixth line of the title has no place and must not appear or open another record.
    expectSameFields(talvex::bankslip::fibra::mensagem400(), r[2],
                     cnabLine(400, {{1, "20LINHA 1"},
                                    {72, "LINHA 2"},
                                    {141, "LINHA 3"},
                                    {210, "LINHA 4"},
                                    {279, "LINHA 5"},
                                    {395, "000003"}}));
    expectSameFields(talvex::bankslip::fibra::avalista400(), r[3],
                     cnabLine(400, {{1, "5"},
                                    {122, "0211444777000161AV B 20"},
                                    {190, "20040002RIO"},
                                    {213, "RJ"},
                                    {395, "000004"}}));
    // Seven invoices, three to a record; the last has one and two empty slots. Written as given.
    const QString vazio = QString(15, QLatin1Char(' ')) + QString(65, QLatin1Char('0'));
    // The record type takes one column and a slot takes 80: number 15, value 13 in cents, date 8
    // with a four-digit year, key 44 padded with zeros on the left. The number stays in lower
    // case, unlike the other texts of the remittance, which are turned into capitals.
    EXPECT_EQ(at(r[4], 1, 81), QStringLiteral("4") + QStringLiteral("nf1").leftJustified(15) +
                                   "0000000000100" + "01022025" +
                                   QStringLiteral("1").rightJustified(44, QLatin1Char('0')));
    EXPECT_EQ(at(r[6], 2, 15), QStringLiteral("nf7").leftJustified(15));
    // Slots start at 2, 82 and 162. An unused one is not simply blank: its 15 text columns are
    // blanks and its 65 numeric columns are zeros.
    EXPECT_EQ(at(r[6], 82, 80), vazio);
    EXPECT_EQ(at(r[6], 162, 80), vazio);
    // Index i counts from 0 with the header at 0, so the record number is i + 1. The count runs on
    // through all kinds of records and does not start again for invoices.
    for (int i = 4; i <= 6; ++i)
        EXPECT_EQ(at(r[i], 395, 6).toInt(), i + 1);
    EXPECT_EQ(r[7], cnabLine(400, {{1, "9"}, {395, "000008"}}));
    EXPECT_EQ(remessa(), r);
}

// The same Pine code writes its own slips and those through Bradesco, and the cases mark where the
// two part: the place of the bank number, the emission code at 108, the bank number at 140 and the
// guarantor record.
TEST_F(NordestePineTest, PineFieldsByCase) {
    const struct {
        const char* nome;
        TCobranca tipo;
        std::function<void(TRUVeTitulo*)> ajuste;
        int pos;
        const char* esperado;
        // The number of records in the whole file. Three means header, detail and trailer; a
        // fourth appears when a message record is written. For some cases this count is the real
        // check and the field is only a formality.
        int registros;
    } casos[] = {
        {"Pine, the bank issues", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) { t->RUVeBoleto()->Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite; },
         63, "00000000000                ", 3},
        {"Pine, the bank's emission code", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) { t->RUVeBoleto()->Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite; },
         108, "1", 3},
        {"through Bradesco, the assignor issues", TCobranca::cobBancoPineBradesco, [](TRUVeTitulo*) {}, 63,
         "000000000000000000000011   ", 3},
        {"through Bradesco, the assignor's emission code", TCobranca::cobBancoPineBradesco,
         [](TRUVeTitulo*) {}, 108, "4", 3},
        {"through Bradesco, the assignor's emission code", TCobranca::cobBancoPineBradesco,
         [](TRUVeTitulo*) {}, 108, "4", 3},
        {"through Bradesco, the bank issues", TCobranca::cobBancoPineBradesco,
         [](TRUVeTitulo* t) {
             // A slip that the bank issues again is treated as issued by the bank: the 24 digits
             // from position 63 are all zeros, because the bank gives the number, and position 108
             // holds 7 instead of 4. When the assignor issues, the same digits end in 11, number 1
             // followed by its check digit 1.
             t->RUVeBoleto()->Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoReemite;
         },
         63, "000000000000000000000000   ", 3},
        {"through Bradesco, the bank's emission code", TCobranca::cobBancoPineBradesco,
         [](TRUVeTitulo* t) {
             t->RUVeBoleto()->Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoReemite;
         },
         108, "7", 3},
        {"fixed fine", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) {
             // The same 2.5 is now an amount. The type becomes 1 and the thirteen digits carry two
             // decimals, 0000000000250, against the four decimals of a percentage; with no fine
             // date the days are 00. Scaling both types alike would make one of them wrong by a
             // factor of 100.
             t->PercentualMulta = 2.5;
             t->CodigoMulta = TRUVeCodigoMulta::cmValorFixo;
         },
         90, "1000000000025000", 3},
        {"no fine", TCobranca::cobBancoPine, [](TRUVeTitulo*) {}, 90, "0000000000000000", 3},
        {"species with blanks", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral(" NP "); }, 148, "02", 3},
        {"lower-case species", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("dm"); }, 148, "DM", 3},
        {"own number in place of an empty one", TCobranca::cobBancoPine, [](TRUVeTitulo*) {}, 111,
         "S1        ", 3},
        {"instruction 94 takes the first line", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) {
             // Instruction 94 moves the first message line into the detail record at 352. The two
             // lines left still need the message record, hence four records.
             t->Instrucao1 = QStringLiteral("94");
             t->Mensagem = QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres")};
         },
         352, "UM      ", 4},
        {"instruction 94, the rest in the message record", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) {
             // The instruction has the same effect in the second place as in the first. The
             // message record must then begin with DOIS at its position 3, so that the first line
             // is not sent twice.
             t->Instrucao2 = QStringLiteral("94");
             t->Mensagem = QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres")};
         },
         -3, "DOIS", 4},
        {"instruction 94 with one line, no message record", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) {
             t->Instrucao1 = QStringLiteral("94");
             // Once the only line has gone to the detail record nothing is left over, and an empty
             // message record must not be written.
             t->Mensagem = QStringList{QStringLiteral("um")};
         },
         352, "UM", 3},
        {"a guarantor of blanks writes no record", TCobranca::cobBancoPine,
         [](TRUVeTitulo* t) {
             // Three blanks are not a name. The valid document beside it shows that the name
             // decides whether the record is written, and the count of three records is what
             // proves it.
             t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("   ");
             t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");
         },
         1, "1", 3},
        {"no guarantor record through Bradesco", TCobranca::cobBancoPineBradesco,
         [](TRUVeTitulo* t) {
             // Through Bradesco the guarantor appears only by name in the detail record. On a slip
             // of Pine's own the same data would add a record of type 5.
             t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Fornecedor");
             t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");
         },
         352, "FORNECEDOR", 3},
        {"bank number through Bradesco", TCobranca::cobBancoPineBradesco, [](TRUVeTitulo*) {}, 140, "237", 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        usar(c.tipo);
        c.ajuste(titulo(c.tipo == TCobranca::cobBancoPine ? "112" : "09", "1"));
        const QStringList r = remessa();
        ASSERT_EQ(r.size(), c.registros);
        // A negative position is that position of the message record.
        const QString& linha = c.pos < 0 ? r[2] : r[1];
        // The sign is only a marker for the record to look in, so it is removed before the
        // position is used.
        EXPECT_EQ(at(linha, c.pos < 0 ? -c.pos : c.pos, int(qstrlen(c.esperado))), QLatin1String(c.esperado));
    }
}

// Builds a whole return file with the details given. The defaults match the account set by usar,
// so a test passes another bank or account only when it wants a refusal. The holder's name differs
// from the configured one, which shows whether the reader replaced it. The trailer is numbered
// 000009 whatever the number of details, so files made here do not test the numbering.
QByteArray nordesteRetorno(const QStringList& detalhes, const char* banco = "004",
                           const char* conta = "0123456") {
    QStringList l{cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                 {27, "0001"},
                                 {33, conta},
                                 {40, "7"},
                                 {47, "PADARIA DO ARQUIVO"},
                                 {77, banco},
                                 {95, "200225"},
                                 {109, "00042"},
                                 {120, "210225"},
                                 {395, "000001"}})};
    l << detalhes << cnabLine(400, {{1, "9"}, {395, "000009"}});
    return l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// A complete detail record into which extra texts can be written by position, for columns that
// differ from case to case. Amounts are in cents: 0000000012345 at 153 is 123.45.
QString nordesteDetalhe(const char* ocorrencia,
                        std::initializer_list<std::pair<int, const char*>> extra = {}) {
    QString l = cnabLine(400, {{1, "10211222333000181"},
                               {38, "SEU-7"},
                               {63, "0000077"},
                               {108, "1"},
                               {109, ocorrencia},
                               {111, "200225"},
                               {117, "DOC-7"},
                               {147, "100325"},
                               {153, "0000000012345"},
                               {176, "0000000000250"},
                               {189, "0000000000100"},
                               {254, "0000000012000"},
                               {267, "0000000000040"},
                               {395, "000002"}});
    for (const auto& [pos, texto] : extra)
        l.replace(pos - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
    return l;
}

// Nordeste reports its motives by a 1 in a column, not by a list of codes. In these cases the code
// is the column less 279: 280 is 01, 282 is 03, 296 is 17, 302 is 23 and 356 is 77.
TEST_F(NordestePineTest, NordesteReturnsWithColumnFlags) {
    usar(TCobranca::cobBancoDoNordeste);
    const QStringList linhas{nordesteDetalhe("02", {{280, "1"}, {282, "1"}, {296, "1"}, {356, "1"}}),
                             nordesteDetalhe("06", {{296, "150324"}, {302, "1"}}), nordesteDetalhe("51"),
                             nordesteDetalhe("06", {{296, "      "}})};
    ASSERT_EQ(readReturnBytes(boleto, nordesteRetorno(linhas)), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    const QString& l = linhas[0];
    // The expected value is cut from the record at full width, so the blanks that pad the field
    // are part of what the title is expected to hold.
    EXPECT_EQ(t->SeuNumero, at(l, 38, 25));
    EXPECT_EQ(t->NumeroDocumento, at(l, 117, 10));
    EXPECT_EQ(t->NossoNumero(), at(l, 63, 7));
    EXPECT_EQ(t->Carteira(), QStringLiteral("01"));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 20));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
    EXPECT_EQ(t->ValorOutrasDespesas, Currency(1));
    EXPECT_EQ(t->ValorRecebido, Currency(120));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.4);
    EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("02-Entrada Confirmada"));
    // Flags fill the list of descriptions only; the list of codes stays empty, and code that looks
    // for motives of this bank must not rely on it.
    EXPECT_TRUE(t->MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("01-Falta valor do IOC."),
                           QStringLiteral("03-Código do serviço inválido"),
                           QStringLiteral("17-Falta Valor do Título."),
                           QStringLiteral("77-Dias vencidos superior ao prazo de devolução.")}));
    // A liquidation's 296-301 is its credit date, no flags.
    TRUVeTitulo* liquidado = boleto.ListadeBoletos()[1];
    // The date 150324 begins with a 1 in column 296, which in an entry record means motive 17.
    // Reading the flags without looking at the occurrence would add a false motive, so the list
    // below must hold only the 23 from column 302.
    EXPECT_EQ(liquidado->DataCredito, QDate(2024, 3, 15));
    EXPECT_EQ(liquidado->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("23-Valor do desconto inválido.")});
    EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("51"));
    // Six blanks in place of the credit date are accepted and leave the date invalid; they do not
    // refuse the file.
    EXPECT_FALSE(boleto.ListadeBoletos()[3]->DataCredito.isValid());
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 20));
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 2, 21));
    // A code outside the bank's table refuses the file.
    expectOccurrenceRefused(boleto, nordesteRetorno({nordesteDetalhe("99")}), 2, 109, "99");
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria")) << "the assignor is taken only when asked";

    // The text depends on the occurrence as well as the code, so the table is asked directly for
    // occurrences that the file above does not contain. A liquidation has no text for code 7 and
    // gets the general one, with the code padded to 07.
    TRUVeBancoClass* banco = boleto.Banco()->BancoClass();
    EXPECT_EQ(banco->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoLiquidado, 7),
              QStringLiteral("07 - Outros Motivos"));
    EXPECT_EQ(banco->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoEntradaConfirmadaNaCip, 123),
              QStringLiteral("12 - Outros Motivos"));
    EXPECT_EQ(banco->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoRegistroConfirmado, 15),
              QStringLiteral("15-Caracteristicas de Cobranca Imcompativeis"));
    EXPECT_EQ(banco->CodMotivoRejeicaoToDescricao(TOcorrencia::toRetornoBaixaRejeitada, 77),
              QStringLiteral("70-Transferencia para desconto nao permitido para a carteira"));
}

// Reads a stored return file and compares each title with columns cut from the same line, so the
// expected values come from the file and not from copied constants.
TEST_F(NordestePineTest, NordesteBankFileReadByThePositions) {
    usar(TCobranca::cobBancoDoNordeste);
    // With this set, the name and account in the file replace those of the assignor. That is why
    // account 0000999 is accepted here, while BadReturnsApplyNothing expects an account that
    // differs from the configured one to be refused.
    boleto.LeCedenteRetorno = true;
    const QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/bnb.ret"));
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    const QStringList linhas = fixtureLines(bytes);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 10);
    EXPECT_EQ(boleto.DataArquivo, QDate(2017, 3, 7));
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("ACME"));
    EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("0000999"));
    int liquidados = 0;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const QString& l = linhas.at(i + 1);
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        EXPECT_EQ(t->NossoNumero(), at(l, 63, 7));
        EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), at(l, 109, 2));
        EXPECT_EQ(t->NumeroDocumento, at(l, 117, 10));
        // Qt reads a two-digit year as 19xx, so 17 comes out as 1917 and a hundred years are added
        // to reach 2017.
        EXPECT_EQ(t->DataOcorrencia,
                  QDate::fromString(at(l, 111, 6), QStringLiteral("ddMMyy")).addYears(100));
        EXPECT_EQ(t->Vencimento(), QDate::fromString(at(l, 147, 6), QStringLiteral("ddMMyy")).addYears(100));
        // Amounts are compared as whole cents, which is how the file holds them, so no rounding
        // enters the comparison.
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()), at(l, 153, 13).toLongLong());
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorRecebido), at(l, 254, 13).toLongLong());
        EXPECT_TRUE(t->DescricaoMotivoRejeicaoComando.isEmpty());
        if (at(l, 109, 2) == QLatin1String("06")) {
            ++liquidados;
            EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("06-Liquidação normal"));
            EXPECT_EQ(t->DataCredito,
                      QDate::fromString(at(l, 296, 6), QStringLiteral("ddMMyy")).addYears(100));
        } else {
            EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("02-Entrada Confirmada"));
        }
    }
    // Makes sure the branch for liquidations was really taken; the other three titles are
    // confirmed entries. Without the count, a file with no liquidation would pass the loop
    // unnoticed.
    EXPECT_EQ(liquidados, 7);
}

// The counterpart of nordesteRetorno. The header is recognised by the company code at 27 instead
// of an account, and the bank number stays 643 for slips through Bradesco too, since the file
// comes from Pine.
QByteArray pineRetorno(const QStringList& detalhes, const char* codigo = "PINE01",
                       const char* banco = "643") {
    QStringList l{cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                 {27, codigo},
                                 {47, "PADARIA DO ARQUIVO"},
                                 {77, banco},
                                 {95, "200225"},
                                 {109, "00007"},
                                 {395, "000001"}})};
    l << detalhes << cnabLine(400, {{1, "9"}, {395, "000009"}});
    return l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// Motives are pairs of characters from position 378. The default of zeros means none; a test may
// pass ten characters to fill five pairs, reaching position 387.
QString pineDetalhe(const char* ocorrencia, const char* motivos = "00000000") {
    return cnabLine(400, {{1, "10211222333000181"},
                          {38, "DOC-7"},
                          {63, "0000000077"},
                          {83, "112"},
                          {95, "00000000088"},
                          {108, "2"},
                          {109, ocorrencia},
                          {111, "200225"},
                          {117, "SEU-7"},
                          {147, "100325"},
                          {153, "0000000012345"},
                          {174, "05"},
                          {228, "0000000000020"},
                          {241, "0000000000030"},
                          {254, "0000000012000"},
                          {267, "0000000000040"},
                          {378, motivos},
                          {395, "000002"}});
}

// Both kinds of Pine account read the same records, so the loop runs the same expectations twice
// and only the two number fields differ.
TEST_F(NordestePineTest, PineReturnsWithMotivesAndRefusesUnknownCodes) {
    for (const TCobranca tipo : {TCobranca::cobBancoPine, TCobranca::cobBancoPineBradesco}) {
        SCOPED_TRACE(int(tipo));
        usar(tipo);
        const QStringList linhas{pineDetalhe("16", "04AA00  05"), pineDetalhe("06", "00000000"),
                                 pineDetalhe("03", "03XX      ")};
        ASSERT_EQ(readReturnBytes(boleto, pineRetorno(linhas)), QString());
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        const QString& l = linhas[0];
        EXPECT_EQ(t->NumeroDocumento, at(l, 38, 25));
        EXPECT_EQ(t->SeuNumero, at(l, 117, 10));
        // Pine's number has 10 digits and is kept as it is. Through Bradesco a number has 11, so a
        // zero is put in front: 0000000077 becomes 00000000077. The correspondent's number at 95
        // is kept only in that second case.
        EXPECT_EQ(t->NossoNumero(),
                  tipo == TCobranca::cobBancoPine ? at(l, 63, 10) : QStringLiteral("0") + at(l, 63, 10));
        EXPECT_EQ(t->NossoNumeroCorrespondente, tipo == TCobranca::cobBancoPine ? QString() : at(l, 95, 11));
        EXPECT_EQ(t->EspecieDoc, QStringLiteral("RE"));
        EXPECT_EQ(t->CaracTitulo, TRUVeCaracTitulo::tcVinculada);
        EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
        EXPECT_EQ(t->ValorAbatimento, Currency(0.2));
        EXPECT_EQ(t->ValorDesconto, Currency(0.3));
        EXPECT_EQ(t->ValorPago, Currency(120));
        // The amount received is the amount paid plus the interest at 267: 120.00 + 0.40 = 120.40.
        // The amount paid stays apart, without the interest.
        EXPECT_EQ(t->ValorRecebido, Currency(120.4));
        EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TOcorrencia::toRetornoInstrucaoRejeitada);
        // Of the five pairs 04, AA, 00, blanks and 05, only the two real codes are kept. An empty
        // or unusable pair is passed over and does not end the search, otherwise the 05 at the end
        // would be lost.
        EXPECT_EQ(t->MotivoRejeicaoComando, (QStringList{QStringLiteral("04"), QStringLiteral("05")}));
        EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
                  (QStringList{QStringLiteral("04-Data de vencimento não numérica ou inválida"),
                               QStringLiteral("05-Data de Vencimento inválida ou fora do prazo mínimo s")}));
        EXPECT_TRUE(boleto.ListadeBoletos()[1]->MotivoRejeicaoComando.isEmpty());
        EXPECT_EQ(boleto.ListadeBoletos()[1]->OcorrenciaOriginal.Descricao(),
                  QStringLiteral("Liquidação Normal"));
        EXPECT_EQ(
            boleto.ListadeBoletos()[2]->DescricaoMotivoRejeicaoComando,
            QStringList{QStringLiteral("03-CEP inválido – Não temos cobrador – Cobrador não Localizado ")});
        EXPECT_EQ(boleto.NumeroArquivo, 7);
        EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria"));
        // Codes outside the bank's table refuse the file.
        for (const char* codigo : {"05", "98"}) {
            expectOccurrenceRefused(boleto, pineRetorno({pineDetalhe(codigo)}), 2, 109, codigo);
        }
    }
}

TEST_F(NordestePineTest, PineBankFileReadByThePositions) {
    usar(TCobranca::cobBancoPine);
    // The reader compares the assignor's document and company code with the file and refuses a
    // difference, so both are set to what the stored file contains before it is read.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("26589893000146"));
    boleto.Cedente()->CodigoCedente = QStringLiteral("00000000");
    const QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/pine.ret"));
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    const QStringList linhas = fixtureLines(bytes);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    EXPECT_EQ(boleto.DataArquivo, QDate(2023, 1, 16));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QString& l = linhas.at(i + 1);
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        EXPECT_EQ(t->NossoNumero(), at(l, 63, 10));
        EXPECT_EQ(t->Carteira(), at(l, 83, 3));
        EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("06"));
        EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("Liquidação Normal"));
        EXPECT_EQ(t->SeuNumero, at(l, 117, 10));
        EXPECT_EQ(t->DataOcorrencia,
                  QDate::fromString(at(l, 111, 6), QStringLiteral("ddMMyy")).addYears(100));
        // In a liquidation the credit date starts at 386, the column where the fifth motive pair
        // of a rejection stands. The check below that no motives were found shows that the date is
        // not taken for one.
        EXPECT_EQ(t->DataCredito, QDate::fromString(at(l, 386, 6), QStringLiteral("ddMMyy")).addYears(100));
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()), at(l, 153, 13).toLongLong());
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorPago), at(l, 254, 13).toLongLong());
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorRecebido),
                  at(l, 254, 13).toLongLong() + at(l, 267, 13).toLongLong());
        EXPECT_TRUE(t->MotivoRejeicaoComando.isEmpty());
    }
}

TEST_F(NordestePineTest, BadReturnsApplyNothing) {
    const struct {
        const char* nome;
        TCobranca tipo;
        // The faults are made on otherwise good files. Keeping 802 bytes leaves the header, 400 +
        // 2 for its line end, and the 400 of the detail, so the trailer is gone. The replace calls
        // count from 0: index 110 is position 111, where 319925 is no date because there is no
        // month 99.
        QByteArray bytes;
        const char* trecho;
    } casos[] = {
        {"Nordeste, another bank", TCobranca::cobBancoDoNordeste,
         nordesteRetorno({nordesteDetalhe("02")}, "643"), "banco 643 não pertence à conta do banco 004"},
        {"Nordeste, another account", TCobranca::cobBancoDoNordeste,
         nordesteRetorno({nordesteDetalhe("02")}, "004", "0999999"),
         "linha 1, campo conta do beneficiário (posições 33 a 39): valor \"0999999\""},
        {"Nordeste, wrong width", TCobranca::cobBancoDoNordeste,
         nordesteRetorno({nordesteDetalhe("02").left(399)}), "linha 2"},
        {"Nordeste, truncated", TCobranca::cobBancoDoNordeste,
         nordesteRetorno({nordesteDetalhe("02")}).left(802), "incompleto"},
        {"Nordeste, letters in an amount", TCobranca::cobBancoDoNordeste,
         nordesteRetorno({nordesteDetalhe("02"), nordesteDetalhe("02", {{153, "12A"}})}), "linha 3"},
        {"Pine's file under the Nordeste class", TCobranca::cobBancoDoNordeste,
         cnabFixture(QStringLiteral("set2/cnab400/pine.ret")), "banco 643 não pertence à conta do banco 004"},
        {"Pine, another company code", TCobranca::cobBancoPine, pineRetorno({pineDetalhe("02")}, "OUTRA"),
         "campo código da empresa"},
        {"Pine, another assignor", TCobranca::cobBancoPine,
         pineRetorno({pineDetalhe("02").replace(3, 14, QStringLiteral("11444777000161"))}), "11444777000161"},
        {"Pine, another bank", TCobranca::cobBancoPineBradesco,
         pineRetorno({pineDetalhe("02")}, "PINE01", "237"), "não é um arquivo de retorno do Banco Pine"},
        {"Pine, no title", TCobranca::cobBancoPine, pineRetorno({}),
         "arquivo de retorno incompleto, sem registro de detalhe após o header."},
        {"Pine, a bad date", TCobranca::cobBancoPine,
         pineRetorno({pineDetalhe("02"), pineDetalhe("06").replace(110, 6, QStringLiteral("319925"))}),
         "linha 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        usar(c.tipo);
        // A title is put in the list before the file is read, so the count of zero expected
        // afterwards shows that a refused read also empties the list. Callers cannot count on
        // finding their earlier titles after a failure.
        titulo(c.tipo == TCobranca::cobBancoDoNordeste ? "1" : "112", "1");
        const QString erro = readReturnBytes(boleto, c.bytes);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        // The file's date and number stand in the header, which comes before most of the faults,
        // so they must not be kept as soon as they are read.
        EXPECT_FALSE(boleto.DataArquivo.isValid());
        EXPECT_EQ(boleto.NumeroArquivo, 0);
        EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria"));
    }
}

} // namespace
