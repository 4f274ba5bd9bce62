/*
 * Checks how the slip library handles Bradesco (bank 237): number check digits, barcodes, CNAB 400
 * and 240 remittances, code tables and returns. Most tests start from a fixture slip with one
 * configured assignor, add titles to its list, and have remessaRecords turn that list into lines
 * to be compared by position. Return tests go the other way: bytes are built or loaded,
 * readReturnBytes fills the list, and the titles are compared with what the lines hold. The bank
 * object reads the assignor, the layout and the titles from the slip they share, so a setting must
 * be in place before the call that depends on it. Positions passed to at() count from 1, as in the
 * bank layouts, while QString offsets count from 0.
 */
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using T = TRUVeTipoOcorrencia;

// GoogleTest builds a new fixture object for each test, so titles, layout and assignor edits do
// not leak from one test to the next.
struct BradescoTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // Several expected strings below are cut from these values. Branch 1111 is written as
        // 01111 and its digit 5 appears only where the layout has room for it, as in segment P;
        // changing a value here means changing those strings too.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBradesco,
                                 .nome = "PADARIA",
                                 .cnpj = "11222333000181",
                                 .agencia = "1111",
                                 .agenciaDigito = "5",
                                 .conta = "9999999",
                                 .contaDigito = "9",
                                 .codigoCedente = "4455"});
    }

    // The new title joins the list of boleto, so the next remittance includes it, in the order of
    // the calls. The returned pointer is for further edits before that file is written. The amount
    // is 1000.00, which the records show in cents as 100000.
    TRUVeTitulo* titulo(const char* carteira = "09", const char* nosso = "1") {
        return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = 1000,
                                   .pagador = pagadorSemEndereco("CLIENTE")});
    }
};

// The check digit covers wallet and number together, modulo 11 with weights 2 to 7 repeating from
// the right. For wallet 09 the digit 9 meets weight 7 and gives 63; numbers 1, 2 and 7 add 2, 4
// and 14. The sums 65, 67 and 77 leave 10, 1 and 0, and 11 minus the remainder gives 1, then 10,
// printed as P; remainder 0 gives 0.
TEST_F(BradescoTest, NossoNumeroDigitBarcodeAndLine) {
    const struct {
        const char* nosso;
        const char* impresso;
    } digitos[] = {
        {"1", "09/00000000001-1"},
        {"2", "09/00000000002-P"},
        {"7", "09/00000000007-0"},
    };
    for (const auto& d : digitos)
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo("09", d.nosso)),
                  QString::fromLatin1(d.impresso));

    // The due-date factor has four digits: it reaches 9999 on 21 February 2025 and restarts at
    // 1000 the next day, so the two dates sit on either side of the wrap. The amount 123.45 must
    // come out as exactly 12345 cents, with nothing lost in the conversion from double.
    const struct {
        QDate vencimento;
        double valor;
        int fator;
        qint64 centavos;
    } barras[] = {
        {QDate(2025, 2, 21), 0.01, 9999, 1},
        {QDate(2025, 2, 22), 0.01, 1000, 1},
        {QDate(2025, 2, 21), 123.45, 9999, 12345},
        {QDate(2025, 2, 22), 123.45, 1000, 12345},
    };
    for (const auto& b : barras) {
        TRUVeTitulo* t = titulo("09", "123");
        t->SetVencimento(b.vencimento);
        t->SetValorDocumento(Currency(b.valor));
        const QString cb = boleto.Banco()->MontarCodigoBarras(t);
        const DecodedBarcode d = decodeBarcode(cb);
        // Stops here on a barcode that cannot be decoded, since the fields compared below would
        // then mean nothing.
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.banco, 237);
        EXPECT_EQ(d.fator, b.fator);
        EXPECT_EQ(d.valorCentavos, b.centavos);
        // The free field has 25 digits: 4 for the branch, 2 for the wallet, 11 for the number, 7
        // for the account and a closing zero. Neither the check digit of the number nor those of
        // branch and account go into it.
        EXPECT_EQ(d.campoLivre.mid(0, 4), QStringLiteral("1111"));         // agency
        EXPECT_EQ(d.campoLivre.mid(4, 2), QStringLiteral("09"));           // wallet
        EXPECT_EQ(d.campoLivre.mid(6, 11), QStringLiteral("00000000123")); // nosso número
        EXPECT_EQ(d.campoLivre.mid(17, 7), QStringLiteral("9999999"));     // account
        EXPECT_EQ(d.campoLivre.right(1), QStringLiteral("0"));
        QString error;
        // Turning the typed line back into a barcode must give the same digits, which proves that
        // the line's regrouping and its added check digits lose nothing.
        EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &error), cb)
            << error.toStdString();
    }
}

// A one-character wallet would move each later digit of a fixed-width field, so it has to be
// refused by name, both for a barcode and for a whole file.
TEST_F(BradescoTest, OtherWalletSizesAreRefusedNotShifted) {
    TRUVeTitulo* t = titulo("09", "1");
    t->SetCarteira(QStringLiteral("A"));
    // Gives the text of the exception, or a null string when nothing is thrown, so a call that
    // wrongly succeeds fails the comparison instead of passing unnoticed.
    const auto message = [&](auto f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { boleto.Banco()->MontarCodigoBarras(t); }),
              QStringLiteral("Carteira \"A\" inválida: o Bradesco usa carteira de 2 dígitos"));
    QString error;
    // The remittance path reports the refusal through the error text and an empty list, where the
    // barcode call above throws; the wording must be the same in both.
    EXPECT_TRUE(remessaRecords(boleto, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Carteira \"A\" inválida: o Bradesco usa carteira de 2 dígitos"));

    // After the refusal the mended titles write a good file, the same each time.
    t->SetCarteira(QStringLiteral("09"));
    // The fine on this second title makes the file longer than the plain case, so the repeated
    // write also covers the records that a fine adds, such as segment R in the 240 layout.
    titulo("09", "2")->PercentualMulta = 2;
    for (TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        boleto.LayoutRemessa = layout;
        const QStringList first = remessaRecords(boleto);
        // Without this check two failed writes would compare as equal empty lists.
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(remessaRecords(boleto), first);
    }
}

// Three titles are set up to bring out different optional records, then the file is checked at
// fixed positions. Records are indexed from 0 while their own sequence field, at 395, counts from
// 1: r[1] carries 000002.
TEST_F(BradescoTest, Cnab400RecordsFieldByField) {
    TRUVeTitulo* entrada = titulo("09", "1");
    // A monthly rate has to be written as an amount per day: 3% of 1000.00 is 30.00 a month, over
    // 30 days 1.00 a day, hence 0000000000100 at position 161.
    entrada->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    entrada->ValorMoraJuros = 3;
    entrada->PercentualMulta = 20;
    // The fine is given here as a fixed 20.00, but the record carries a percentage: 20.00 over
    // 1000.00 is 2%, written as 0200 with two decimals after the type digit 2 at position 66.
    entrada->MultaValorFixo = true;
    // The first line goes into record 1 at 335 and the remaining ones into record 2, in blocks of
    // 80 from position 2. The unused third block must stay blank.
    entrada->Mensagem =
        QStringList{QStringLiteral("primeira"), QStringLiteral("segunda ação"), QStringLiteral("terceira")};
    // The second discount has its place in record 2, not in record 1: the date at 322 and 5.00 as
    // 500 cents at 328.
    entrada->ValorDesconto2 = Currency(5);
    entrada->DataDesconto2 = QDate(2025, 3, 1);
    entrada->CriarNFeNaLista()->ChaveNFe = QStringLiteral("35250211222333000181550010000000011000000010");

    TRUVeTitulo* baixa = titulo("09", "2");
    baixa->OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    // This title has an invoice number but no access key. The 44-digit key is what stretches a
    // record from 400 to 444 characters, so this one must keep the normal width.
    baixa->CriarNFeNaLista()->NumNFe = QStringLiteral("12");
    baixa->Mensagem = QStringList{QStringLiteral("uma linha")};
    // A guarantor with an address brings a record of type 7 after the title's record 1. Its short
    // postal code 0131 is filled with zeros on the right, giving 01310000, so that the leading
    // digits keep their places.
    baixa->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Ltda");
    baixa->Sacado().SacadoAvalista.Logradouro = QStringLiteral("Rua B");
    baixa->Sacado().SacadoAvalista.Numero = QStringLiteral("10");
    baixa->Sacado().SacadoAvalista.Bairro = QStringLiteral("Centro");
    baixa->Sacado().SacadoAvalista.CEP = QStringLiteral("0131");
    baixa->Sacado().SacadoAvalista.Cidade = QStringLiteral("São Paulo");
    baixa->Sacado().SacadoAvalista.UF = QStringLiteral("SP");

    TRUVeTitulo* avalista = titulo("09", "7");
    // With a document number and a name but no address, the guarantor goes into record 1 at 335
    // instead: the number without punctuation, padded to 15 digits, two blanks, then the name.
    avalista->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    avalista->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Ltda");

    const QStringList r = remessaRecords(boleto);
    // The size is asserted before any indexing, and the whole file is printed on failure so that
    // an extra or absent record can be seen.
    ASSERT_EQ(r.size(), 8) << r.join(QLatin1Char('\n')).toStdString();
    // header, 1+2 (entry), 1+7 (write-off), 1 (guarantor), trailer
    EXPECT_EQ(r[1].size(), 444);
    EXPECT_EQ(at(r[1], 401, 44), QStringLiteral("35250211222333000181550010000000011000000010"));
    for (int i : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_EQ(r[i].size(), 400) << i;
    const struct {
        int record, pos, len;
        const char* value;
    } fields[] = {
        {1, 1, 1, "1"},
        {1, 22, 3, "009"},
        {1, 25, 5, "01111"},
        {1, 30, 7, "9999999"},
        {1, 37, 1, "9"},
        {1, 66, 1, "2"},
        {1, 67, 4, "0200"},
        {1, 71, 11, "00000000001"},
        {1, 82, 1, "1"},
        {1, 109, 2, "01"},
        {1, 121, 6, "100325"},
        {1, 127, 13, "0000000100000"},
        {1, 161, 13, "0000000000100"},
        {1, 219, 2, "01"},
        {1, 221, 14, "00012345678909"},
        {1, 327, 8, "01310100"},
        {1, 335, 60, "PRIMEIRA"},
        {1, 395, 6, "000002"},
        {2, 1, 1, "2"},
        {2, 2, 80, "SEGUNDA ACAO"},
        {2, 82, 80, "TERCEIRA"},
        {2, 162, 80, ""},
        {2, 322, 6, "010325"},
        {2, 328, 13, "0000000000500"},
        {2, 367, 3, "009"},
        {2, 383, 11, "00000000001"},
        {2, 394, 1, "1"},
        {2, 395, 6, "000003"},
        {3, 109, 2, "02"},
        {3, 82, 1, "P"},
        {3, 335, 60, "UMA LINHA"},
        {4, 1, 1, "7"},
        {4, 2, 45, "RUA B 10 CENTRO"},
        {4, 47, 8, "01310000"},
        {4, 55, 20, "SAO PAULO"},
        {4, 75, 2, "SP"},
        {4, 383, 11, "00000000002"},
        {4, 394, 1, "P"},
        {4, 395, 6, "000005"},
        {5, 82, 1, "0"},
        {5, 335, 60, "011222333000181  AVALISTA LTDA"},
        {7, 395, 6, "000008"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(at(r[f.record], f.pos, f.len).trimmed(), QString::fromUtf8(f.value))
            << "record " << f.record << " at " << f.pos;
    // The title keeps its own text: only the record is upper-cased without accents.
    EXPECT_EQ(entrada->Mensagem.at(1), QStringLiteral("segunda ação"));
}

// Record "1" and segment P start from templates with the branch and account written: a file after they
// change carries the new ones, in place of the first file's; so does a title written on its own after an
// edit of the assignor.
TEST_F(BradescoTest, EachFileCarriesTheAccountAsItIsThen) {
    titulo("09", "1");
    // Each slice covers branch and account in one piece. For the 400 layout that is 5 + 7 + 1
    // characters, 01111 9999999 9; for segment P it is 5 + 1 + 12 + 1, with the branch digit 5 in
    // between, which stays the same because only the branch number is edited.
    const struct {
        TRUVeLayoutRemessa layout;
        int record, pos, len;
        const char *antes, *depois, *outroDigito;
    } casos[] = {
        {TRUVeLayoutRemessa::c400, 1, 25, 13, "0111199999999", "002220012345X", "0022200123457"},
        {TRUVeLayoutRemessa::c240, 2, 18, 19, "0111150000099999999", "002225000000012345X",
         "0022250000000123457"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.record);
        boleto.LayoutRemessa = c.layout;
        TRUVeCedente* ced = boleto.Cedente();
        // The account is set back at the start of each case, because the case before leaves its
        // edited branch, account and digit in the shared assignor.
        ced->SetAgencia(QStringLiteral("1111"));
        ced->SetConta(QStringLiteral("9999999"));
        ced->ContaDigito = QStringLiteral("9");
        // value() gives an empty string if the file could not be written, so a refusal shows up as
        // a failed comparison and not as an index out of range.
        EXPECT_EQ(at(remessaRecords(boleto).value(c.record), c.pos, c.len), QString::fromLatin1(c.antes));
        ced->SetAgencia(QStringLiteral("222"));
        ced->SetConta(QStringLiteral("12345"));
        ced->ContaDigito = QStringLiteral("X");
        EXPECT_EQ(at(remessaRecords(boleto).value(c.record), c.pos, c.len), QString::fromLatin1(c.depois));
        // Only the digit changes this time. A template matched by branch and account number alone
        // would still carry the X.
        ced->ContaDigito = QStringLiteral("7");
        EXPECT_EQ(at(remessaRecords(boleto).value(c.record), c.pos, c.len),
                  QString::fromLatin1(c.outroDigito));
    }
    // Segments of one title after another, the digit edited between them without a new file.
    TRUVeBancoClass* banco = boleto.Banco()->BancoClass();
    talvex::bankslip::RemittanceFile segmentos;
    banco->GerarRegistroTransacao240(boleto.ListadeBoletos()[0], segmentos);
    boleto.Cedente()->ContaDigito = QStringLiteral("3");
    banco->GerarRegistroTransacao240(boleto.ListadeBoletos()[0], segmentos);
    ASSERT_EQ(segmentos.size(), 4);
    EXPECT_EQ(at(segmentos.at(0), 36, 1), QStringLiteral("7"));
    EXPECT_EQ(at(segmentos.at(2), 36, 1), QStringLiteral("3"));
}

TEST_F(BradescoTest, BankIssuedTitlesLeaveTheNumberToTheBank) {
    // When the bank issues the slip it also assigns the number. A title numbered 0 and one with no
    // number must then both be accepted and written alike.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    titulo("09", "0");
    TRUVeTitulo* semNumero = boleto.CriarTituloNaLista();
    semNumero->SetCarteira(QStringLiteral("09"));
    semNumero->SetVencimento(QDate(2025, 3, 10));
    semNumero->SetValorDocumento(Currency(10));
    titulo("09", "2");
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 5);
    for (int i : {1, 2})
        EXPECT_EQ(at(r[i], 71, 12), QStringLiteral("000000000000")) << i;
    // A number supplied by the assignor is still kept, with its computed digit P, even though the
    // bank issues the slip.
    EXPECT_EQ(at(r[3], 71, 12), QStringLiteral("00000000002P"));
    // A barcode needs the number.
    EXPECT_THROW(boleto.Banco()->MontarCodigoBarras(semNumero), ERUVeBoleto);
}

// Rebuilds a reference file's single title and compares record 1 character by character, so a slip
// in a field that the position tables do not list is caught too. The header and trailer are not
// compared, only counted.
TEST_F(BradescoTest, Cnab400AgreesWithTheReferenceRemittance) {
    const QStringList ref = fixtureLines(cnabFixture(QStringLiteral("set2/cnab400/remessa.txt")));
    ASSERT_EQ(ref.size(), 3);
    TRUVeCedente* c = boleto.Cedente();
    c->ContaDigito = QStringLiteral("9");
    TRUVeTitulo* t = titulo("09", "1");
    t->SeuNumero = QStringLiteral("1");
    t->NumeroDocumento = QStringLiteral("1");
    t->SetVencimento(QDate(2016, 12, 9));
    t->DataDocumento = QDate(2016, 12, 9);
    t->SetValorDocumento(Currency(100));
    t->Instrucao1 = QStringLiteral("18");
    t->Instrucao2 = QStringLiteral("02");
    t->Sacado().CNPJCPF = QStringLiteral("99999999999");
    t->Sacado().Logradouro = QStringLiteral("RUA UM,");
    t->Sacado().Numero = QStringLiteral("123");
    t->Sacado().Mensagem = QStringLiteral("BAIRRO");
    t->Sacado().CEP = QStringLiteral("99999999");
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 3);
    // Filled differently on purpose: 2-20 (automatic debit: zeros here, blanks there), 63-65 (zeros here, the
    // bank number there), 140-147 (zeros here, blanks and zeros there) and the address 275-314, where the
    // reference keeps a comma the bank's character set has no place for.
    QString ours = r[1], theirs = ref[1];
    // The masked address is checked on its own here. The comma becomes a blank and is followed by
    // the separating blank, which accounts for the two spaces before 123.
    EXPECT_EQ(at(ours, 275, 40).trimmed(), QStringLiteral("RUA UM  123"));
    // Overwriting the same spans in both lines keeps their length, so the other positions still
    // line up and one comparison covers the rest of the record.
    for (const auto& [pos, len] :
         {std::pair{2, 19}, std::pair{63, 3}, std::pair{140, 8}, std::pair{275, 40}}) {
        ours.replace(pos - 1, len, QString(len, QLatin1Char('#')));
        theirs.replace(pos - 1, len, QString(len, QLatin1Char('#')));
    }
    EXPECT_EQ(ours, theirs);
}

// The file has nine lines: file header, batch header, P and Q for the first title, P, Q and R for
// the second, batch trailer and file trailer. Segment R is there because of the fine.
TEST_F(BradescoTest, Cnab240SegmentsAndTrailerCounts) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    TRUVeTitulo* simples = titulo("09", "1");
    simples->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("123.456.789-09");
    // The write-off is given as a date but recorded as days after the due date: 30 days becomes
    // 1030 at position 224, code 1 and 030. The title without a write-off date has 2000.
    simples->DataBaixa = simples->Vencimento().addDays(30);
    TRUVeTitulo* multa = titulo("09", "2");
    multa->PercentualMulta = 2;
    multa->SeuNumero = QStringLiteral("SEU-2");
    // Protest works the same way: 5 days after the due date gives 105 at position 221, code 1 and
    // 05, while the title without a protest date has 300.
    multa->SetDataProtesto(multa->Vencimento().addDays(5));
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 9) << r.join(QLatin1Char('\n')).toStdString();
    for (const QString& l : r)
        EXPECT_EQ(l.size(), 240);
    // Segment numbers run on through the batch and do not restart for each title, so the second
    // title's P is 00003. The batch trailer counts 7 lines, the five segments plus its own header
    // and trailer, then 2 titles worth 2000.00; the file trailer counts all 9 lines.
    const struct {
        int record, pos, len;
        const char* value;
    } fields[] = {
        {0, 164, 3, "084"},
        {0, 167, 5, "06250"},
        {1, 14, 3, "042"},
        {2, 9, 5, "00001"},
        {2, 14, 1, "P"},
        {2, 18, 5, "01111"},
        {2, 23, 1, "5"},
        {2, 24, 12, "000009999999"},
        {2, 46, 11, "00000000001"},
        {2, 57, 1, "1"},
        {2, 196, 25, "NF-1"},
        {2, 221, 3, "300"},
        {2, 224, 4, "1030"},
        {2, 228, 2, "09"},
        {3, 9, 5, "00002"},
        {3, 14, 1, "Q"},
        {3, 155, 15, "000012345678909"},
        {4, 9, 5, "00003"},
        {4, 57, 1, "P"},
        {4, 196, 25, "SEU-2"},
        {4, 221, 3, "105"},
        {4, 224, 4, "2000"},
        {6, 9, 5, "00005"},
        {6, 14, 1, "R"},
        {6, 18, 1, "0"},
        {6, 42, 1, "0"},
        {6, 66, 1, "2"},
        {6, 75, 15, "000000000000200"},
        {6, 231, 1, "3"},
        {7, 18, 6, "000007"},
        {7, 24, 6, "000002"},
        {7, 30, 17, "00000000000200000"},
        {8, 24, 6, "000009"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(at(r[f.record], f.pos, f.len).trimmed(), QString::fromUtf8(f.value))
            << "record " << f.record << " at " << f.pos;
}

// The same bank object answers from a different table as soon as LayoutRemessa changes, so code
// that converts an occurrence must have the layout set first.
TEST_F(BradescoTest, CodeTablesByLayout) {
    TRUVeBanco* b = boleto.Banco();
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_EQ(b->CodOcorrenciaToTipo(48), T::toRemessaTransferenciaCarteira);
    EXPECT_EQ(b->TipoOcorrenciaToCod(T::toRemessaTransferenciaCarteira), QStringLiteral("48"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(T::toRetornoComandoRecusado),
              QStringLiteral("26-Instrução Rejeitada"));
    EXPECT_EQ(b->CodOcorrenciaToTipo(66), T::toRetornoLiquidado);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    EXPECT_EQ(b->TipoOcorrenciaToCod(T::toRemessaTransferenciaCarteira), QStringLiteral("02"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(T::toRetornoComandoRecusado),
              QStringLiteral("32-Instrução Rejeitada"));
    EXPECT_EQ(b->CodOcorrenciaToTipo(66), T::toRetornoLiquidado);
    // Reading and writing are not mirror images: both 66 and 06 stand for a paid title, but the
    // type turns back into 06 only. The code received cannot be rebuilt from the type.
    EXPECT_EQ(b->TipoOcorrenciaToCod(T::toRetornoLiquidado), QStringLiteral("06"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(T::toRetornoLiquidado), QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(b->CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);

    // The text of a motive depends on the occurrence as well as on the code: P3 has a meaning for
    // a confirmed entry and none for a payment. A known code is printed as code, hyphen and text;
    // an unknown one keeps its spelling and gets the general text with spaces around the hyphen.
    const struct {
        T tipo;
        const char* codigo;
        const char* texto;
    } motivos[] = {
        {T::toRetornoRegistroConfirmado, "P3", "P3-Chave Pix Inválida"},
        {T::toRetornoLiquidado, "P3", "P3 - Outros Motivos"},
        {T::toRetornoBaixadoViaArquivo, "00", "00-Ocorrencia aceita"},
        {T::toRetornoBaixadoViaArquivo, "ab", "ab - Outros Motivos"},
        {T::toRetornoRegistroConfirmado, "00", "00-Ocorrencia aceita"},
        {T::toRetornoAbatimentoConcedido, "P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
        {T::toRetornoDebitoTarifas, "110", "110-Tarifa reg/pagto Bradesco Expresso"},
        {T::toRetornoTituloEmSer, "01", "01 - Outros Motivos"},
    };
    for (const auto& m : motivos)
        EXPECT_EQ(b->BancoClass()->CodMotivoRejeicaoToDescricao(m.tipo, QString::fromLatin1(m.codigo)),
                  QString::fromUtf8(m.texto))
            << m.codigo;
    // The 240 reader asks by number: the same texts, not an empty one.
    EXPECT_EQ(b->BancoClass()->CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 15),
              QStringLiteral("15-Titulo pago com cheque"));
}

TEST_F(BradescoTest, Cnab240ReturnDescribesItsMotives) {
    const auto line = [](std::initializer_list<std::pair<int, const char*>> parts) {
        return cnabLine(240, parts);
    };
    // Lines are built from pairs of position and text. The first title is a T segment with its U,
    // the second a lone T, which must still become a title of its own. The amount 000000000010000
    // is 100.00 in cents.
    const QStringList lines = {
        line({{1, "23700000"}, {18, "211222333000181"}, {73, "PADARIA"}, {143, "2"}, {144, "14022025"}}),
        line({{1, "2370001300001T 06"},
              {39, "09"},
              {46, "000000000011"},
              {74, "10032025"},
              {82, "000000000010000"},
              {214, "15"}}),
        line({{1, "2370001300002U 06"}, {78, "000000000010000"}}),
        line({{1, "2370001300003T 26"}, {214, "28"}}),
        line({{1, "23799999"}}),
    };
    // An empty result means the file was read without error; converting it to std::string makes
    // the message readable when the check fails.
    ASSERT_EQ(readReturnBytes(boleto, EncodeWin1252(lines.join(QStringLiteral("\r\n")))).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.ListadeBoletos()[0]->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(boleto.ListadeBoletos()[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("15-Titulo pago com cheque")});
    // The test sets no layout itself, yet the text must come from the 240 table, where a refused
    // instruction is 26; the 400 table gives 32 for the same type.
    EXPECT_EQ(boleto.ListadeBoletos()[1]->OcorrenciaOriginal.Descricao(),
              QStringLiteral("26-Instrução Rejeitada"));
    EXPECT_EQ(boleto.ListadeBoletos()[1]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("28-Código de desconto via Telebradesco inválido")});
}

// Each title of a real return against the layout's positions read from the same line.
TEST_F(BradescoTest, RealReturnsReadByThePositions) {
    for (const char* file : {"set1/cnab400/retorno-cb030400-bradesco.ret", "set2/exemplos/bradesco.ret"}) {
        // A slip with no account configured is used on purpose. Bank and assignor have to come
        // from the return itself, which is why LeCedenteRetorno is on and the bank type is checked
        // after reading.
        TRUVeBoleto b;
        b.LeCedenteRetorno = true;
        const QByteArray bytes = cnabFixture(QString::fromLatin1(file));
        ASSERT_EQ(readReturnBytes(b, bytes), QString()) << file;
        EXPECT_EQ(b.Banco()->TipoCobranca(), TRUVeTipoCobranca::cobBradesco);
        // The detail lines, those starting with 1, are the independent source for the comparison.
        // They are matched with the titles by index, so the counts must agree before the loop
        // runs.
        QStringList detalhes;
        for (const QString& l : fixtureLines(bytes))
            if (l.startsWith(QLatin1Char('1')))
                detalhes << l;
        ASSERT_EQ(b.ListadeBoletos().Count(), detalhes.size()) << file;
        for (int i = 0; i < detalhes.size(); ++i) {
            const QString& l = detalhes[i];
            TRUVeTitulo* t = b.ListadeBoletos()[i];
            const int codigo = at(l, 109, 2).toInt();
            EXPECT_EQ(t->NossoNumero(), at(l, 71, 11)) << file << i;
            // Compared as numbers because the file writes the wallet with three digits, 009, while
            // the title may hold it with two.
            EXPECT_EQ(t->Carteira().toInt(), at(l, 22, 3).toInt()) << file << i;
            // The expected type comes from the bank's own table, so this proves that the code was
            // taken from position 109, not that the table is right; CodeTablesByLayout checks
            // entries of the table.
            EXPECT_EQ(t->OcorrenciaOriginal.Tipo, b.Banco()->CodOcorrenciaToTipo(codigo)) << file << i;
            EXPECT_EQ(t->OcorrenciaOriginal.CodeFromReturn(), at(l, 109, 2)) << file << i;
            EXPECT_FALSE(t->OcorrenciaOriginal.Descricao().isEmpty()) << file << i;
            EXPECT_EQ(t->ValorDocumento(), Currency(at(l, 153, 13).toLongLong() / 100.0)) << file << i;
            EXPECT_EQ(t->ValorRecebido, Currency(at(l, 254, 13).toLongLong() / 100.0)) << file << i;
            EXPECT_EQ(t->ValorDespesaCobranca, Currency(at(l, 176, 13).toLongLong() / 100.0)) << file << i;
            // Qt reads a two-digit year as 19xx, so 100325 becomes 10 March 1925 and needs a
            // century added. A blank or zero date stays invalid, and the title must then hold a
            // null date.
            const QDate ocorrencia = QDate::fromString(at(l, 111, 6), QStringLiteral("ddMMyy")).addYears(100);
            EXPECT_EQ(t->DataOcorrencia, ocorrencia.isValid() ? ocorrencia : QDate()) << file << i;
            ASSERT_FALSE(t->DescricaoMotivoRejeicaoComando.isEmpty()) << file << i;
            for (const QString& d : t->DescricaoMotivoRejeicaoComando)
                EXPECT_FALSE(d.isEmpty()) << file << i;
        }
    }
}

// Reads one small return three times with different settings, to show what the number and the Pix
// data of a title depend on.
TEST_F(BradescoTest, FullNossoNumeroAndPixRecordOfTheReturn) {
    QString header = QString(400, QLatin1Char(' '));
    header.replace(0, 19, QStringLiteral("02RETORNO01COBRANCA"));
    header.replace(26, 20, QStringLiteral("00000000000000004455"));
    header.replace(76, 11, QStringLiteral("237BRADESCO"));
    header.replace(394, 6, QStringLiteral("000001"));
    QString d = QString(400, QLatin1Char(' '));
    d.replace(0, 3, QStringLiteral("102"));
    d.replace(3, 14, QStringLiteral("11222333000181"));
    // Sixteen characters in the order of the layout: wallet 009, branch 01111, account 9999999 and
    // digit 9.
    d.replace(21, 16, QStringLiteral("0090111199999999"));
    d.replace(70, 12, QStringLiteral("000000000011"));
    d.replace(108, 2, QStringLiteral("02"));
    d.replace(318, 2, QStringLiteral("P1"));
    // The type 4 record adds the Pix link and id to the title of the type 1 line before it. It
    // must not count as a title, so the list holds one entry.
    QString pix = QString(400, QLatin1Char(' '));
    pix.replace(0, 1, QStringLiteral("4"));
    pix.replace(28, 28, QStringLiteral("pix.example.com/qr/v2/abc123"));
    pix.replace(105, 10, QStringLiteral("TXID000001"));
    QString trailer = QString(400, QLatin1Char(' '));
    trailer.replace(0, 1, QStringLiteral("9"));
    const QByteArray bytes = EncodeWin1252(QStringList{header, d, pix, trailer}.join(QStringLiteral("\r\n")));

    boleto.Cedente()->Cidade = QStringLiteral("Campinas");
    boleto.Cedente()->CEP = QStringLiteral("13010-000");
    boleto.LerNossoNumeroCompleto = true;
    ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("000000000011"));
    // Reading the number with its check digit gives 12 characters, but the bank's limit must still
    // be 11 afterwards, or later numbers would be padded to the wrong width.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 11);
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando.value(0), QStringLiteral("P1-Registrado com QR CODE PIX"));
    EXPECT_EQ(t->QrCode()->txId, QStringLiteral("TXID000001"));
    EXPECT_TRUE(t->QrCode()->emv.contains(QStringLiteral("pix.example.com/qr/v2/abc123")));

    // Without the assignor's city the slip has no QR code to print, but the return is read whole: its
    // payment, and the link and id the QR code is built from once the city is given.
    boleto.Cedente()->Cidade.clear();
    ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    // The second reading leaves one title, not two, so t is fetched again and the pointer from the
    // first reading is not used any more.
    t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("02"));
    EXPECT_EQ(t->QrCode()->txId, QStringLiteral("TXID000001"));
    EXPECT_EQ(t->QrCode()->url, QStringLiteral("pix.example.com/qr/v2/abc123"));
    EXPECT_TRUE(t->QrCode()->emv.isEmpty());
    boleto.Cedente()->Cidade = QStringLiteral("Campinas");

    boleto.LerNossoNumeroCompleto = false;
    // A record without an id must leave the QR text empty, even though the link is present and the
    // city is back. The bytes are encoded again because the earlier array still holds the old
    // line.
    pix.replace(105, 10, QString(10, QLatin1Char(' ')));
    ASSERT_EQ(readReturnBytes(
                  boleto, EncodeWin1252(QStringList{header, d, pix, trailer}.join(QStringLiteral("\r\n")))),
              QString());
    // With the full-number option off, the same 12 characters lose their last one, the check
    // digit.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("00000000001"));
    EXPECT_TRUE(boleto.ListadeBoletos()[0]->QrCode()->emv.isEmpty());
}

} // namespace
