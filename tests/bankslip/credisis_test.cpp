/*
 * Drives one TRUVeBoleto through slip numbers, barcodes, CNAB 240 and 400 remittances, returns and
 * code tables, and compares the results with hand-written values and stored files. The fixture
 * supplies the account, and titulosDeRemessa loads three contrasting titles that the remittance
 * tests share. Layout and agreement are part of the shared state: they decide the record form, so
 * a test sets them before it asks for records. Records are parsed back field by field against the
 * bank's layouts as well as compared with golden files. Returns travel the other way, from fixture
 * bytes to the boleto's list, whose titles are then inspected.
 */
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_brasil_records.h"
#include "bankslip/banks/ruve_banco_credisis.h"
#include "bankslip/banks/ruve_banco_credisis_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"
#include "test_paths.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace credisis = talvex::bankslip::credisis;
using O = TRUVeTipoOcorrencia;

// Each test gets its own boleto, so agreements, account numbers and layouts changed along a test
// do not reach the next one.
struct CredisisTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // The agreement starts with six digits; tests of the seven-digit form replace it. No
        // layout is chosen here, so a test that writes a remittance has to set LayoutRemessa
        // first.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobCrediSIS,
                                 .cnpj = "11222333000181",
                                 .agencia = "0101",
                                 .agenciaDigito = "5",
                                 .contaDigito = "6",
                                 .convenio = "123456",
                                 .hora = QTime(10, 30, 15)});
    }
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        TituloTeste d = tituloDia21(carteira, nosso, {.nome = "Cliente"});
        // True when nosso has no characters: the title is then built without a number, which is
        // how the refusal for a missing number is reached.
        d.semNossoNumero = *nosso == 0;
        return novoTitulo(boleto, d);
    }
    // Bank-numbered wallets 11 and 17 and a wallet of the beneficiary's numbers; protest and negativation, a
    // second discount, the fine, one and three message lines.
    void titulosDeRemessa() {
        // Callers run this once per layout or agreement on the same boleto; without the Clear the
        // titles of earlier rounds would pile up and the record counts would be wrong.
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* um = titulo("11", "14");
        um->PercentualMulta = 2;
        um->DataMulta = QDate(2025, 2, 22);
        um->ValorMoraJuros = 0.5;
        um->DataMoraJuros = QDate(2025, 2, 22);
        // Four days after the due date of 21 February. The CNAB 240 shows them as 04 in the
        // protest days; the CNAB 400 shows instruction 04 and leaves the days blank.
        um->SetDataProtesto(QDate(2025, 2, 25));
        um->CodigoNegativacao = TRUVeCodigoNegativacao::cnProtestarCorrido;
        um->Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
        TRUVeTitulo* dois = titulo("17", "6");
        dois->NumeroDocumento = QStringLiteral("NF-2");
        dois->EspecieDoc = QStringLiteral("DMI");
        dois->TipoDesconto2 = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
        // The two discounts come out with different scales in the CNAB 240 expectations: this 2 as
        // 200, with two implied decimals, and the first discount of 5 as 50000, with four.
        dois->ValorDesconto2 = Currency(2);
        dois->DataDesconto2 = QDate(2025, 2, 19);
        dois->ValorDesconto = Currency(5);
        dois->SetDataNegativacao(QDate(2025, 3, 10));
        // Set after the date and to "none", so the code 4 expected in segment P has to come from
        // the negativation date and not from this field.
        dois->CodigoNegativacao = TRUVeCodigoNegativacao::cnNenhum;
        // The one company among the three payers, which gives registration type 2 where the others
        // have 1. Its CNPJ is given with punctuation, and the records still have to parse without
        // errors.
        dois->Sacado().Pessoa = TRUVePessoa::pJuridica;
        dois->Sacado().CNPJCPF = QStringLiteral("11.444.777/0001-61");
        // Three lines, of which the CNAB 400 detail carries the first alone, in capitals.
        dois->Mensagem = QStringList{QStringLiteral("Linha um"), QStringLiteral("Linha dois"),
                                     QStringLiteral("Linha três")};
        TRUVeTitulo* tres = titulo("09", "1");
        tres->NumeroDocumento = QStringLiteral("NF-3");
        // Ten days after the due date: seven to 28 February and three more. With CodigoNegativacao
        // at "none", protest code 1 has to follow from the date.
        tres->SetDataProtesto(QDate(2025, 3, 3));
        tres->CodigoNegativacao = TRUVeCodigoNegativacao::cnNenhum;
        tres->PercentualMulta = 1.5;
        tres->DataMulta = QDate(2025, 2, 22);
        // A day later than DataMulta, so that the two dates can be told apart: the CNAB 240 fine
        // shows 22022025, while the fine record of the CNAB 400 shows 230225.
        tres->DataMoraJuros = QDate(2025, 2, 23);
    }
};

TEST_F(CredisisTest, DigitsNossoNumeroAndBarcodes) {
    // The number alone is weighted 2, 3, 4 and so on from the right, and the digit is 11 less the
    // remainder by 11, with 10 read as 0 and 11 as 1. So 14 gives 4 x 2 + 1 x 3 = 11, remainder 0,
    // digit 1; 6 gives 12, remainder 1, digit 0; 1 gives 2, digit 9.
    const struct {
        const char* nosso;
        const char* digito;
    } digitos[] = {{"000014", "1"}, {"000006", "0"}, {"000001", "9"}};
    for (const auto& d : digitos)
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(titulo("09", d.nosso)),
                  QString::fromLatin1(d.digito))
            << d.nosso;

    // Agency 12, agreement 345, number 78: 8x2 + 7x3 = 37, remainder 4, digit 7, the one after "097" in the
    // number the slip prints and the barcode carries.
    boleto.Cedente()->SetAgencia(QStringLiteral("12"));
    boleto.Cedente()->Convenio = QStringLiteral("345");
    TRUVeTitulo* curto = titulo("09", "78");
    // Short values are padded to fixed widths, the agency to four digits, the agreement and the
    // number to six: 097, 7, 0012, 000345, 000078.
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(curto), QStringLiteral("09770012000345000078"));
    EXPECT_EQ(boleto.Banco()->MontarCodigoBarras(curto).right(20), QStringLiteral("09770012000345000078"));
    // The fixture's agency and agreement are put back, as the fields below are built from them.
    boleto.Cedente()->SetAgencia(QStringLiteral("0101"));
    boleto.Cedente()->Convenio = QStringLiteral("123456");

    // For 123 the sum is 3 x 2 + 2 x 3 + 1 x 4 = 16, remainder 5, digit 6, the one after 097 in
    // the expected number.
    TRUVeTitulo* t = titulo("09", "123");
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("09760101123456000123"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("0101-5/12345-6"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCarteira(t), QStringLiteral("09"));
    // The modality joins the wallet field after a slash when there is one; with none set, as just
    // above, the wallet stands alone.
    boleto.Cedente()->Modalidade = QStringLiteral("002");
    EXPECT_EQ(boleto.Banco()->MontarCampoCarteira(t), QStringLiteral("09/002"));

    // Around the factor's restart at 1000 on 22 February 2025 the free field must not change: five
    // zeros and the 20-digit number of the slip. The modality set above does not enter it.
    expectBarcodesAtFactorRestart(*boleto.Banco(), t, 97, [](const QString& campoLivre) {
        EXPECT_EQ(at(campoLivre, 1, 5), QStringLiteral("00000"));
        EXPECT_EQ(campoLivre, QStringLiteral("00000"
                                             "09760101123456000123"));
    });
}

TEST_F(CredisisTest, Cnab240ReadBackFieldByField) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    // With this setting the three segment P records are expected to carry 22 in the issue field.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoPreEmite;
    titulosDeRemessa();
    QString erro;
    const QStringList l = remessaRecords(boleto, &erro);
    // File header, batch header, segments P, Q and R for three titles, batch trailer and file
    // trailer: 2 + 9 + 2 = 13. ASSERT protects the fixed indexes used below.
    ASSERT_EQ(l.size(), 13) << erro.toStdString();

    const ParsedRecord arquivo = parseCnabRecord(credisis::headerArquivo240(), l[0]);
    EXPECT_TRUE(arquivo.errors.isEmpty()) << arquivo.errors.join(QLatin1Char('\n')).toStdString();
    // The file header has the company name in capitals, whereas the batch header keeps it as
    // registered.
    EXPECT_EQ(arquivo["nomeEmpresa"].trimmed(), QStringLiteral("PADARIA PAO QUENTE"));
    EXPECT_EQ(arquivo["convenio"], QStringLiteral("00000000000000123456"));
    EXPECT_EQ(arquivo["conta"], QStringLiteral("000000012345"));
    const ParsedRecord lote = parseCnabRecord(credisis::headerLote240(), l[1]);
    EXPECT_TRUE(lote.errors.isEmpty()) << lote.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lote["nomeEmpresa"].trimmed(), QStringLiteral("Padaria Pao Quente"));

    // One row per title, in the order titulosDeRemessa adds them. Interest and fine have four
    // implied decimals, so 0.5 reads 5000, 2 reads 20000 and 1.5 reads 15000. A title without a
    // second discount has blanks in that field, not zeros.
    const struct {
        const char* especie;
        const char* mora;
        const char* codigoDesconto;
        const char* desconto;
        const char* protesto;
        const char* dias;
        const char* desconto2;
        const char* codigoMulta;
        const char* dataMulta;
        const char* multa;
    } casos[] = {
        {"DM", "000000000005000", "0", "000000000000000", "1", "04", "               ", "2", "22022025",
         "000000000020000"},
        // The title keeps "DMI"; the record carries its code. A negativation date gives code 4.
        {"03", "000000000000000", "3", "000000000050000", "4", "00", "000000000000200", "1", "        ",
         "000000000000000"},
        {"DM", "000000000000000", "0", "000000000000000", "1", "10", "               ", "2", "22022025",
         "000000000015000"},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& c = casos[i];
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        // Two headers come first and each title takes three records, so title i starts at index 2
        // + 3i: the second title has P, Q and R at 5, 6 and 7.
        const ParsedRecord p = parseCnabRecord(credisis::segmentoP240(), l[2 + 3 * i]);
        const ParsedRecord q = parseCnabRecord(credisis::segmentoQ240(), l[3 + 3 * i]);
        const ParsedRecord r = parseCnabRecord(credisis::segmentoR240(), l[4 + 3 * i]);
        for (const ParsedRecord* s : {&p, &q, &r})
            EXPECT_TRUE(s->errors.isEmpty()) << s->errors.join(QLatin1Char('\n')).toStdString();
        // The sequence counts segments inside the batch and runs on from title to title: the
        // second title has 4, 5 and 6.
        EXPECT_EQ(p["sequencial"].toInt(), 3 * i + 1);
        EXPECT_EQ(q["sequencial"].toInt(), 3 * i + 2);
        EXPECT_EQ(r["sequencial"].toInt(), 3 * i + 3);
        // The full 20-digit number goes in both segments, for wallet 11 too; the CNAB 400 writes
        // zeros for that wallet.
        const QString nosso = boleto.Banco()->MontarCampoNossoNumero(t);
        EXPECT_EQ(p["nossoNumero"], nosso);
        EXPECT_EQ(q["nossoNumero"], nosso);
        EXPECT_EQ(p["movimento"], QStringLiteral("01"));
        EXPECT_EQ(p["agencia"], QStringLiteral("00101"));
        EXPECT_EQ(p["conta"], QStringLiteral("000000012345"));
        EXPECT_EQ(p["emissao"], QStringLiteral("22"));
        EXPECT_EQ(p["numeroDocumento"].trimmed(), t->NumeroDocumento);
        EXPECT_EQ(p["vencimento"], QStringLiteral("21022025"));
        EXPECT_EQ(p["valor"], QStringLiteral("000000000012345"));
        EXPECT_EQ(p["especie"], QString::fromLatin1(c.especie));
        EXPECT_EQ(p["mora"], QString::fromLatin1(c.mora));
        EXPECT_EQ(p["codigoDesconto"], QString::fromLatin1(c.codigoDesconto));
        EXPECT_EQ(p["desconto"], QString::fromLatin1(c.desconto));
        EXPECT_EQ(p["codigoProtesto"], QString::fromLatin1(c.protesto)) << i;
        EXPECT_EQ(p["diasProtesto"], QString::fromLatin1(c.dias)) << i;
        EXPECT_EQ(q["tipoInscricao"], i == 1 ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_EQ(q["cep"] + q["sufixoCep"], QStringLiteral("01310100"));
        EXPECT_EQ(q["endereco"].trimmed(), QStringLiteral("Rua A 10"));
        EXPECT_EQ(r["desconto2"], QString::fromLatin1(c.desconto2));
        EXPECT_EQ(r["codigoMulta"], QString::fromLatin1(c.codigoMulta));
        EXPECT_EQ(r["dataMulta"], QString::fromLatin1(c.dataMulta));
        EXPECT_EQ(r["multa"], QString::fromLatin1(c.multa));
    }
    // The record said "03", but the conversion must not be stored in the title, or a second
    // remittance would start from a changed species.
    EXPECT_EQ(boleto.ListadeBoletos()[1]->EspecieDoc, QStringLiteral("DMI"));
    const ParsedRecord tl = parseCnabRecord(credisis::trailerLote240(), l[11]);
    const ParsedRecord ta = parseCnabRecord(credisis::trailerArquivo240(), l[12]);
    EXPECT_TRUE(tl.errors.isEmpty() && ta.errors.isEmpty());
    // The batch counts its own header and trailer with the nine segments, 11 in all; the file
    // trailer adds the two file records and gives 13.
    EXPECT_EQ(tl["quantidadeRegistros"], QStringLiteral("000011"));
    EXPECT_EQ(ta["quantidadeRegistros"], QStringLiteral("000013"));
}

TEST_F(CredisisTest, Cnab400InBothAgreementForms) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // The agreement's length picks the record. With six digits the number is the agreement and
    // five digits, 11 in all; with seven it is the agreement and a six-digit number, padded with
    // zeros to 17.
    const struct {
        const char* convenio;
        const talvex::bankslip::CnabRecordLayout* layout;
        const char* tipo;
        const char* nossos[3];
    } formas[] = {
        // Wallet 11 is numbered by the bank; 17 only when the bank issues the slip.
        {"123456", &credisis::detalhe400Convenio6(), "1", {"00000000000", "12345600006", "12345600001"}},
        {"1234567",
         &credisis::detalhe400Convenio7(),
         "7",
         {"00000000000000000", "00001234567000006", "00001234567000001"}},
    };
    for (const auto& f : formas) {
        boleto.Cedente()->Convenio = QString::fromLatin1(f.convenio);
        // The titles are rebuilt once the agreement has changed, so this round does not depend on
        // what the previous remittance left in them.
        titulosDeRemessa();
        QString erro;
        const QStringList l = remessaRecords(boleto, &erro);
        // header, three details, the fine records of the two titles with a fine, trailer
        ASSERT_EQ(l.size(), 7) << erro.toStdString();
        const ParsedRecord h = parseCnabRecord(credisis::header400(), l[0]);
        EXPECT_TRUE(h.errors.isEmpty()) << h.errors.join(QLatin1Char('\n')).toStdString();
        // The header has a place for each form and fills one of them: the other holds zeros for
        // the six-digit field and blanks for the seven-digit one.
        const bool sete = qstrlen(f.convenio) == 7;
        EXPECT_EQ(h["convenio6"], sete ? QStringLiteral("000000") : QStringLiteral("123456"));
        EXPECT_EQ(h["convenio7"], sete ? QStringLiteral("1234567") : QStringLiteral("       "));
        EXPECT_EQ(h["conta"], QStringLiteral("00012345"));

        // One row per title. Four days of protest fit instruction 04 by itself; ten take
        // instruction 06 with the count in its own field. The null pointers mark the title that
        // has no fine record.
        const struct {
            const char* instrucoes;
            const char* dias;
            const char* dataDesconto;
            const char* especie;
            const char* mensagem;
            const char* codigoMulta;
            const char* dataMulta;
            const char* multa;
        } detalhes[] = {
            {"0400", "  ", "000000", "DM", "NÃO RECEBER APÓS 30 DIAS", "2", "220225", "000000000200"},
            {"0700", "  ", "777777", "03", "LINHA UM", nullptr, nullptr, nullptr},
            {"0600", "10", "000000", "DM", "", "2", "230225", "000000000150"},
        };
        // linha is the index in l of the next unread record. It moves one step past a detail and
        // one more past a fine record: details at 1, 3 and 4, fine records at 2 and 5, trailer at
        // 6.
        int linha = 1;
        for (int i = 0; i < 3; ++i) {
            const auto& d = detalhes[i];
            TRUVeTitulo* t = boleto.ListadeBoletos()[i];
            const int detalhe = linha++;
            const ParsedRecord r = parseCnabRecord(*f.layout, l[detalhe]);
            EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(r["tipoRegistro"], QString::fromLatin1(f.tipo));
            EXPECT_EQ(r["nossoNumero"], QString::fromLatin1(f.nossos[i])) << f.convenio << " " << i;
            // The digit is compared in the six-digit form. Wallet 11 has a blank there, since its
            // number is all zeros and has no digit to state.
            if (!sete)
                EXPECT_EQ(r["digito"],
                          i == 0 ? QStringLiteral(" ") : boleto.Banco()->CalcularDigitoVerificador(t));
            EXPECT_EQ(r["convenio"].trimmed(), QString::fromLatin1(f.convenio));
            EXPECT_EQ(r["usoEmpresa"].trimmed(), QStringLiteral("P1"));
            EXPECT_EQ(r["carteira"], t->Carteira());
            EXPECT_EQ(r["ocorrencia"], QStringLiteral("01"));
            EXPECT_EQ(r["valor"], QStringLiteral("0000000012345"));
            EXPECT_EQ(r["especie"], QString::fromLatin1(d.especie));
            EXPECT_EQ(r["instrucoes"], QString::fromLatin1(d.instrucoes)) << i;
            EXPECT_EQ(r["diasProtesto"], QString::fromLatin1(d.dias)) << i;
            EXPECT_EQ(r["dataDesconto"], QString::fromLatin1(d.dataDesconto));
            EXPECT_EQ(r["tipoInscricaoSacado"], i == 1 ? QStringLiteral("02") : QStringLiteral("01"));
            EXPECT_EQ(r["endereco"].trimmed(), QStringLiteral("RUA A  10"));
            EXPECT_EQ(r["cep"], QStringLiteral("01310100"));
            EXPECT_EQ(r["mensagem"].trimmed(), QString::fromUtf8(d.mensagem));
            // Sequence numbers start at 1 with the header, so a record's number is its index plus
            // one.
            EXPECT_EQ(r["sequencial"].toInt(), detalhe + 1);
            // A title without a fine has no fine record: it would carry nothing.
            if (!d.codigoMulta) {
                // The next record must be another title's detail. linha is left as it is, so the
                // following round reads that record.
                EXPECT_FALSE(l[linha].startsWith(QLatin1Char('5'))) << i;
                continue;
            }
            const ParsedRecord m = parseCnabRecord(talvex::bankslip::brasil::multa400(), l[linha]);
            EXPECT_TRUE(m.errors.isEmpty()) << m.errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(m["codigoMulta"], QString::fromLatin1(d.codigoMulta));
            EXPECT_EQ(m["dataMulta"], QString::fromLatin1(d.dataMulta));
            // The fine has two implied decimals here: 2 percent reads 200 and 1.5 reads 150,
            // against 20000 and 15000 in the CNAB 240.
            EXPECT_EQ(m["percentualMulta"], QString::fromLatin1(d.multa));
            EXPECT_EQ(m["diasBaixa"], QStringLiteral("   ")) << "no write-off days";
            // The increment does two jobs: it gives the fine record's sequence number, its index
            // plus one, and moves linha to the next record. GoogleTest evaluates the argument
            // once, so linha moves a single step.
            EXPECT_EQ(m["sequencial"].toInt(), ++linha);
        }
        EXPECT_EQ(at(l[6], 395, 6), QStringLiteral("000007"));
        // Writing leaves the titles' instructions and species as they were.
        EXPECT_TRUE(boleto.ListadeBoletos()[1]->Instrucao1.isEmpty());
        EXPECT_EQ(boleto.ListadeBoletos()[1]->EspecieDoc, QStringLiteral("DMI"));
    }
    // The titles and the seven-digit agreement of the last round are still in place. Now that the
    // bank issues the slip, wallet 17 loses its number as well: record 3 is the second title,
    // after the header, the first detail and its fine.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    const QStringList banco = remessaRecords(boleto);
    ASSERT_EQ(banco.size(), 7);
    EXPECT_EQ(at(banco[3], 64, 17), QString(17, QLatin1Char('0')));
}

TEST_F(CredisisTest, NumbersThatDoNotFitAreRefused) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    const struct {
        const char* convenio;
        const char* carteira;
        const char* nosso;
        // An accepted row has no text here, and the loop tests the first character to tell the two
        // outcomes apart.
        const char* erro; // empty: written
    } casos[] = {
        // Five digits beside a 6-character agreement: 123450 and 123451 would be one number.
        {"123456", "09", "123450", "não cabe em 5 dígitos"},
        {"123456", "09", "12345", ""},
        {"1234567", "09", "123450", ""},
        {"123456", "AB", "1", "não é numérica"},
        {"123456", "09", "", "não tem nosso número"},
    };
    for (const auto& c : casos) {
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        // One title at a time, so a refusal can come from no other row.
        boleto.ListadeBoletos().Clear();
        titulo(c.carteira, c.nosso);
        QString erro;
        const QStringList l = remessaRecords(boleto, &erro);
        if (*c.erro) {
            EXPECT_TRUE(l.isEmpty()) << c.nosso;
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
        } else {
            // The title has no fine, hence no fine record between the detail and the trailer.
            EXPECT_EQ(l.size(), 3) << c.nosso << " " << erro.toStdString(); // header, detail, trailer
        }
    }
}

// Whole files are compared here, which also covers positions that the field-by-field tests do not
// look at. The titles are loaded again for each file, so no case starts from titles already
// written.
TEST_F(CredisisTest, RemittancesMatchTheirGoldenFilesAndRepeat) {
    const struct {
        TRUVeLayoutRemessa layout;
        const char* convenio;
        const char* golden;
    } casos[] = {
        {TRUVeLayoutRemessa::c240, "123456", "golden/credisis240.rem"},
        {TRUVeLayoutRemessa::c400, "123456", "golden/credisis400_6.rem"},
        {TRUVeLayoutRemessa::c400, "1234567", "golden/credisis400_7.rem"},
    };
    for (const auto& c : casos) {
        boleto.LayoutRemessa = c.layout;
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        titulosDeRemessa();
        expectRemittanceAsGolden(boleto, 7, c.golden);
    }
}

TEST_F(CredisisTest, Return240) {
    // The result is the error text, so an empty string means success; comparing it as std::string
    // makes a failure print readably.
    ASSERT_EQ(readReturnBytes(boleto, fixtureFile("credisis/retorno240.ret")).toStdString(), "");
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 24));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TRUVeTitulo* pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(pago->OcorrenciaOriginal.Descricao(), QStringLiteral("06 – Liquidação"));
    // The title keeps the six-digit number without bank code, digit, agency or agreement.
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("000014"));
    EXPECT_EQ(pago->SeuNumero.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(pago->NumeroDocumento.trimmed(), QStringLiteral("NF-1"));
    EXPECT_EQ(pago->Vencimento(), QDate(2025, 2, 21));
    EXPECT_EQ(pago->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(pago->ValorDespesaCobranca, Currency(1.5));
    // The interest is a double and is compared with a tolerance; the amounts around it are
    // Currency and have to match exactly.
    EXPECT_DOUBLE_EQ(pago->ValorMoraJuros, 0.5);
    EXPECT_EQ(pago->ValorDesconto, Currency(2));
    EXPECT_EQ(pago->ValorAbatimento, Currency(1));
    EXPECT_EQ(pago->ValorIOF, Currency(0.1));
    EXPECT_EQ(pago->ValorRecebido, Currency(123.45));
    EXPECT_EQ(pago->ValorOutrasDespesas, Currency(0.2));
    EXPECT_EQ(pago->ValorOutrosCreditos, Currency(0.3));
    EXPECT_EQ(pago->DataOcorrencia, QDate(2025, 2, 24));
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 25));
    EXPECT_EQ(pago->MotivoRejeicaoComando, QStringList{QStringLiteral("04")});
    EXPECT_EQ(pago->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Compensacao eletronica")});

    // A blank document number takes the nosso número; motive 15 of a write-off in CNAB 240.
    TRUVeTitulo* baixado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(baixado->OcorrenciaOriginal.Descricao(), QStringLiteral("09 – Baixa"));
    EXPECT_EQ(baixado->NumeroDocumento, QStringLiteral("000006"));
    // A title read without a due date keeps an invalid date and gets no substitute.
    EXPECT_FALSE(baixado->Vencimento().isValid());
    // Motives and descriptions follow the order in the file. Some texts of the table carry their
    // code in front and others do not, so the comparison is on the exact text.
    EXPECT_EQ(baixado->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("Comandada banco"), QStringLiteral("15-Título Excluído")}));
    EXPECT_EQ(boleto.ListadeBoletos()[2]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Valor do desconto maior ou igual ao valor do titulo ")});

    // Left to the end, because after this change the file no longer belongs to the registered
    // beneficiary. The refusal has to name the line and the field.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11444777000161"));
    EXPECT_TRUE(readReturnBytes(boleto, fixtureFile("credisis/retorno240.ret"))
                    .contains(QStringLiteral("linha 1, campo CNPJ/CPF do beneficiário")));
}

TEST_F(CredisisTest, Return400InBothAgreementForms) {
    // The agreement is still the fixture's six-digit one, which matches this file.
    ASSERT_EQ(readReturnBytes(boleto, fixtureFile("credisis/retorno400_6.ret")).toStdString(), "");
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 24));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    TRUVeTitulo* pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, O::toRetornoLiquidadoPorConta);
    // 07 keeps its code and is not shown as 08.
    EXPECT_EQ(pago->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("07"));
    EXPECT_EQ(pago->OcorrenciaOriginal.Descricao(), QStringLiteral("07-Liquidação por Conta"));
    // Without a leading zero in this form; the seven-digit form below gives "07" for the same
    // settlement.
    EXPECT_EQ(pago->CodigoLiquidacao, QStringLiteral("7"));
    EXPECT_EQ(pago->CodigoLiquidacaoDescricao, QStringLiteral("07-Liquidação por Conta"));
    // The eleven digits are kept as one number, agreement 123456 followed by 00014, though the
    // bank's own limit is six.
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("12345600014"));
    EXPECT_EQ(pago->Carteira(), QStringLiteral("09"));
    EXPECT_EQ(pago->SeuNumero.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(pago->NumeroDocumento.trimmed(), QStringLiteral("NF-1"));
    EXPECT_EQ(pago->Vencimento(), QDate(2025, 2, 21));
    EXPECT_EQ(pago->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 25));
    EXPECT_EQ(pago->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(pago->ValorOutrasDespesas, Currency(0.2));
    EXPECT_EQ(pago->ValorIOF, Currency(0.1));
    EXPECT_EQ(pago->ValorAbatimento, Currency(1));
    EXPECT_EQ(pago->ValorDesconto, Currency(2));
    EXPECT_EQ(pago->ValorRecebido, Currency(123.45));
    EXPECT_DOUBLE_EQ(pago->ValorMoraJuros, 0.5);
    EXPECT_EQ(pago->ValorOutrosCreditos, Currency(0.3));
    TRUVeTitulo* baixa = boleto.ListadeBoletos()[1];
    EXPECT_EQ(baixa->OcorrenciaOriginal.Tipo, O::toRetornoBaixaSolicitada);
    EXPECT_EQ(baixa->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("15-Protestado")});
    // No credit date for a write-off: the date stays invalid.
    EXPECT_FALSE(baixa->DataCredito.isValid());
    // A motive that is not a number stays as read.
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[2];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Descricao(), QStringLiteral("03-Comando recusado"));
    EXPECT_EQ(recusado->MotivoRejeicaoComando, QStringList{QStringLiteral("AB")});
    // One empty description is added for the unreadable motive, so the two lists stay the same
    // length and can be walked together.
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando, QStringList{QString()});
    // The code is kept as read. Going from the occurrence type back to a code would give "24" for
    // 97, as CodeTablesFollowTheLayout shows.
    EXPECT_EQ(boleto.ListadeBoletos()[3]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("97"));
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 6);

    // The second file is in the seven-digit form, so the agreement has to change before it is
    // read.
    boleto.Cedente()->Convenio = QStringLiteral("1234567");
    ASSERT_EQ(readReturnBytes(boleto, fixtureFile("credisis/retorno400_7.ret")).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    // The second reading left two titles in place of the four, so pago has to be fetched again;
    // the old pointer belongs to the earlier list.
    pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->CodigoLiquidacao, QStringLiteral("07"));
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("00000000000000000014"));
    EXPECT_EQ(pago->SeuNumero.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(boleto.ListadeBoletos()[1]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("63-DV do nosso número inválido")});

    // The maximum comes back also when the reading fails, called directly.
    boleto.Cedente()->SetConta(QStringLiteral("99999"));
    QStringList linhas = fixtureLines(fixtureFile("credisis/retorno400_7.ret"));
    EXPECT_THROW(boleto.Banco()->BancoClass()->LerRetorno400(linhas), ERUVeBoleto);
    // A limit left at the length of the file's numbers would change how later titles are padded
    // and checked, so it must be 6 after the exception too.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 6);
}

// The bank's model return leaves a title's occurrence code blank: the file still reads, each such title with
// no occurrence of the table ("00"), in both layouts and both agreement forms.
TEST_F(CredisisTest, ABlankOccurrenceCodeReads) {
    const struct {
        const char* arquivo;
        const char* convenio;
        // Counted from 1, as in the bank's layouts: 16 in the segment T of the CNAB 240, 109 in a
        // CNAB 400 detail.
        int posicao;
    } casos[] = {
        {"credisis/retorno240.ret", "123456", 16},
        {"credisis/retorno400_6.ret", "123456", 109},
        {"credisis/retorno400_7.ret", "1234567", 109},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        // Decoding first gives one character per byte of the file, so string indexes match record
        // positions even where there are accents.
        QStringList linhas = DecodeWin1252(fixtureFile(c.arquivo)).split(QStringLiteral("\r\n"));
        // The CR LF that closes the file leaves an empty last element. It is dropped here because
        // the join below adds a final CR LF again.
        while (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        for (QString& l : linhas) {
            // A CNAB 240 title is recognised by record type 3 at position 8 and segment T at
            // position 14, with the size tested before the characters are read; in the CNAB 400
            // the first character, 1 or 7, is enough. Headers and trailers stay untouched.
            const bool titulo =
                c.posicao == 16 ? l.size() > 13 && l.at(7) == QLatin1Char('3') && l.at(13) == QLatin1Char('T')
                                : l.startsWith(QLatin1Char('1')) || l.startsWith(QLatin1Char('7'));
            // Two blanks replace two characters, so the fields after them keep their positions.
            if (titulo)
                l.replace(c.posicao - 1, 2, QStringLiteral("  "));
        }
        ASSERT_EQ(readReturnBytes(boleto,
                                  EncodeWin1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
                      .toStdString(),
                  "");
        // More than one title shows that the reading went on past the first blank code.
        ASSERT_GT(boleto.ListadeBoletos().Count(), 1);
        for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i)
            EXPECT_EQ(boleto.ListadeBoletos()[i]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("00"));
    }
}

TEST_F(CredisisTest, CodeTablesFollowTheLayout) {
    TRUVeBancoClass* b = boleto.Banco()->BancoClass();
    // The way back from type to code need not return the number read. In the CNAB 400, 97 becomes
    // a type whose code is "24"; in the CNAB 240, the unlisted 7 falls to "other occurrences",
    // which is written "02".
    const struct {
        TRUVeLayoutRemessa layout;
        int codigo;
        O tipo;
        const char* cod;
        const char* descricao;
    } casos[] = {
        {TRUVeLayoutRemessa::c240, 9, O::toRetornoBaixaAutomatica, "09", "09 – Baixa"},
        {TRUVeLayoutRemessa::c400, 9, O::toRetornoBaixaAutomatica, "09", "09-Baixa de Título"},
        {TRUVeLayoutRemessa::c400, 3, O::toRetornoComandoRecusado, "03", "03-Comando recusado"},
        {TRUVeLayoutRemessa::c400, 8, O::toRetornoLiquidadoSaldoRestante, "08", "08-Liquidação por Saldo"},
        {TRUVeLayoutRemessa::c400, 97, O::toRetornoProtestoSustado, "24", "24-Sustar Protesto"},
        {TRUVeLayoutRemessa::c240, 50, O::toRetornoChequePendenteCompensacao, "50",
         "50 – Título pago com cheque pendente de compensação"},
        {TRUVeLayoutRemessa::c240, 7, O::toRetornoOutrasOcorrencias, "02", "02 – Entrada confirmada"},
    };
    for (const auto& c : casos) {
        // The layout is set before the three lookups because they depend on it: code 9 has the
        // same type in both, but reads "09 – Baixa" in one and "09-Baixa de Título" in the other.
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(b->CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        EXPECT_EQ(b->TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(c.cod)) << c.codigo;
        EXPECT_EQ(b->TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao)) << c.codigo;
    }
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // Several types share a code. This one is written 97, though reading 97 gives a different
    // type, and "03" stands for a refused registration as well as for a refused command.
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoDespesasSustacaoProtesto), QStringLiteral("97"));
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoRegistroRecusado), QStringLiteral("03"));

    // The text depends on layout, occurrence type and motive together: motive 15 of a requested
    // write-off is "Protestado" in one layout and "Título Excluído" in the other. Motives outside
    // a table, such as 70 and 78, give an empty text. The number inside a text belongs to the
    // table and may differ from the motive, as with 67 and "66-".
    const struct {
        TRUVeLayoutRemessa layout;
        O tipo;
        int motivo;
        const char* descricao;
    } motivos[] = {
        {TRUVeLayoutRemessa::c400, O::toRetornoBaixaSolicitada, 15, "15-Protestado"},
        {TRUVeLayoutRemessa::c240, O::toRetornoBaixaSolicitada, 15, "15-Título Excluído"},
        {TRUVeLayoutRemessa::c240, O::toRetornoBaixaAutomatica, 14, "14-Protestado"},
        {TRUVeLayoutRemessa::c240, O::toRetornoBaixaAutomatica, 1, "Por saldo"},
        {TRUVeLayoutRemessa::c240, O::toRetornoRegistroRecusado, 99, "Contrato inexistente"},
        {TRUVeLayoutRemessa::c240, O::toRetornoRegistroRecusado, 70, ""},
        {TRUVeLayoutRemessa::c400, O::toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
        {TRUVeLayoutRemessa::c400, O::toRetornoComandoRecusado, 78, ""},
        {TRUVeLayoutRemessa::c400, O::toRetornoLiquidado, 9, "09-Liquidação em cartório"},
        {TRUVeLayoutRemessa::c400, O::toRetornoTituloPagoEmCheque, 52,
         "52-Reembolso de título vendor ou descontado"},
        {TRUVeLayoutRemessa::c400, O::toRetornoRegistroConfirmado, 11, "11-Por via convencional"},
        {TRUVeLayoutRemessa::c400, O::toRetornoTituloEmSer, 1, ""},
    };
    for (const auto& m : motivos) {
        boleto.LayoutRemessa = m.layout;
        // The expected texts have accents and are UTF-8 in the source, so fromLatin1 would turn
        // each accented letter into two characters and the comparison would fail.
        EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), QString::fromUtf8(m.descricao))
            << m.motivo;
    }
}

} // namespace
