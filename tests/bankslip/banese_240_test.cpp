// Banese CNAB 240: the remittance of segments P, Q and R against the bank's positions, and the return of
// segments T, U and W with its checks.
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using O = TRUVeTipoOcorrencia;

// Runs one Banese account through both directions of the CNAB 240 exchange. SetUp fills a fresh
// boleto with the account and selects the 240 layout; titulo adds titles, which remessaRecords
// turns into records compared by position. The derived return fixture starts from the same
// account, because the reader compares the tax id and beneficiary code in the file with it. It
// adds linhas, a valid file, and ler, which feeds lines to the reader and gives back the error
// text, empty on success. The refusal tests damage one field of that valid file at a time.
struct Banese240Test : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBanese,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agencia = "12",
                                 .conta = "1234567",
                                 .contaDigito = "8",
                                 .codigoCedente = "012345",
                                 .hora = QTime(10, 30, 15)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    }
    // The title joins the boleto's list, so the order of the calls is the order of the titles in
    // the remittance. The pointer serves to adjust the title before the file is made; nothing here
    // deletes it.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        return novoTitulo(boleto, {.nosso = QString::fromLatin1(nosso),
                                   .valor = valor,
                                   .especie = "dm",
                                   .pagador = {.nome = "Jose",
                                               .documento = "12345678909",
                                               .bairro = nullptr,
                                               .cep = "49010-000",
                                               .cidade = nullptr,
                                               .uf = nullptr}});
    }
};

// A title takes three records, P, Q and R, so two titles give file header 0, lot header 1, records
// 2 to 4 and 5 to 7, lot trailer 8 and file trailer 9. The row indexes in the table rely on that.
TEST_F(Banese240Test, Remittance) {
    TRUVeTitulo* a = titulo("12345678");
    // Segment R writes the 2 percent with two implied decimals, 000000000000200, after the code 2
    // and the date.
    a->PercentualMulta = 2;
    TRUVeTitulo* b = titulo("2", 10);
    // With the due date on 10 March 2025, this date and the five days below describe the same
    // protest. The field at 221 then reads 1, 05, 2, 060 where the first title has 3, 00, 1, 060.
    b->SetDataProtesto(QDate(2025, 3, 15));
    b->SetDiasDeProtesto(5);
    b->EspecieDoc = QStringLiteral("CPR");
    b->ValorMoraJuros = 0.5;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // An assertion and not an expectation, since the loop below would index past the end of a
    // shorter list.
    ASSERT_EQ(r.size(), 10) << erro.toStdString();
    // linha counts records from 0, pos counts columns from 1. In the lot trailer 123.45 plus 10.00
    // is 133.45, written in cents over 17 digits as 00000000000013345, behind 000008 records and
    // 000002 titles.
    const struct {
        int linha, pos, len;
        const char* esperado;
        const char* caso;
    } campos[] = {
        {0, 1, 8, "04700000", "file header"},
        {0, 53, 19, "0001200000012345678", "branch, its digit, account and digit"},
        {0, 103, 6, "BANESE", "bank name"},
        {0, 164, 3, "101", "file layout"},
        {0, 192, 20, "    REMESSA-PRODUCAO", "production file"},
        {1, 14, 3, "060", "lot layout"},
        {1, 74, 30, "                       Padaria", "name right-aligned in the lot header"},
        {2, 9, 6, "00001P", "first title"},
        {2, 38, 20, "00000000000012345678", "the whole number: its eight digits never lose one"},
        {2, 107, 2, "02", "species compared without case"},
        {2, 118, 24, "300000000000000000000000", "no interest: code 3, no date, zeros"},
        {2, 221, 7, "3001060", "no protest, write-off after 60 days"},
        {2, 240, 1, "1", "last position"},
        {3, 9, 6, "00001Q", "Q numbered as its title"},
        {3, 129, 8, "49010000", "postal code as digits"},
        {4, 9, 6, "00001R", "R numbered as its title"},
        {4, 66, 24, "211032025000000000000200", "fine from the day after the due date"},
        {5, 9, 6, "00002P", "second title"},
        {5, 107, 2, "25", "CPR"},
        {5, 118, 9, "100000000", "interest without a date of its own"},
        {5, 221, 7, "1052060", "protest after 5 days, no write-off code 1"},
        {8, 18, 29, "00000800000200000000000013345", "lot: six segments and two, two titles, their sum"},
        {9, 18, 18, "000001000010000000", "file: one lot, ten records"},
    };
    for (const auto& f : campos) {
        SCOPED_TRACE(f.caso);
        EXPECT_EQ(at(r[f.linha], f.pos, f.len), QString::fromLatin1(f.esperado));
    }
    // Making a file must leave no counter behind: if it went on, the first P would come out as
    // 00003 instead of 00001.
    EXPECT_EQ(remessaRecords(boleto), r) << "a second file numbers its titles from 1 again";
}

TEST_F(Banese240Test, OnlyRegistrationsAreSent) {
    titulo("1")->OcorrenciaOriginal.Tipo = O::toRemessaBaixar;
    QString erro;
    // One title with a write-off instruction stops the whole file: not even the headers come back.
    // The error names the title by its document number, NF-1.
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains("NF-1")) << erro.toStdString();
    EXPECT_TRUE(erro.contains("só registra")) << erro.toStdString();
}

// Adds a return of three titles: T with U for a payment, T with W for a refusal, and a T alone for
// a confirmed entry.
struct Banese240RetornoTest : Banese240Test {
    // Builds a new list on each call, so a test may damage its copy freely. Pairs hold a position
    // counted from 1 and the text put there. The bad-file cases rely on the indexes: 2 and 3 are
    // the paid title, 4 and 5 the refused one, 6 the lone T.
    QStringList linhas() {
        return {cnabLine(240, {{1, "04700000"},
                               {18, "211222333000181"},
                               {53, "00012"},
                               {59, "012345"},
                               {73, "PADARIA DO ARQUIVO"},
                               {143, "2"},
                               {158, "000007"}}),
                cnabLine(240, {{1, "04700011T01"}, {18, "2011222333000181"}, {192, "2002202521022025"}}),
                cnabSegment("047", 'T',
                            {{16, "06"},
                             {40, "11"},
                             {42, "000000123456782"},
                             {59, "00000000000"},
                             {74, "10032025"},
                             {82, "000000000012345"},
                             {97, "000"},
                             {100, "01234"},
                             {106, "0000000000000"},
                             {149, "JOSE"},
                             {199, "000000000000150"},
                             {214, "0401"}}),
                cnabSegment("047", 'U', {{16, "06"}, {78, "000000000012345"}, {138, "21022025"}}),
                cnabSegment("047", 'T', {{16, "03"}, {42, "000000000000021"}, {106, "P2"}, {214, "08"}}),
                cnabSegment("047", 'W', {{16, "03"}, {29, "AB"}}),
                cnabSegment("047", 'T', {{16, "02"}, {42, "000000000000031"}, {106, "P3"}}),
                cnabLine(240, {{1, "04700015"}}),
                cnabLine(240, {{1, "04799999"}})};
    }
    // Latin-1 gives one byte per character, so a position in the string is the same position in
    // the bytes.
    QString ler(const QStringList& l) {
        return readReturnBytes(boleto, (l.join("\r\n") + "\r\n").toLatin1());
    }
};

TEST_F(Banese240RetornoTest, Return) {
    ASSERT_EQ(ler(linhas()), QString());
    // Five segments make three titles: U and W complete the title opened by the T before them.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 20));
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 2, 21));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    // Of the fifteen digits at 42 the six leading zeros go and nine stay.
    EXPECT_EQ(t->NossoNumero(), "123456782");
    // This T has zeros at both 59 and 106, so the bank's number takes the place of the missing
    // reference.
    EXPECT_EQ(t->SeuNumero, "123456782") << "a number of zeros only is replaced";
    EXPECT_EQ(t->NumeroDocumento, "123456782");
    EXPECT_EQ(t->CodigoLiquidacao, "04");
    EXPECT_EQ(t->CodigoLiquidacaoDescricao, "Compensação Eletrônica");
    EXPECT_EQ(t->Liquidacao.FormaPagto, "Dinheiro");
    EXPECT_EQ(t->Liquidacao.Banco, 104);
    EXPECT_EQ(t->ValorPago, Currency(123.45));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 21));
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, O::toRetornoRegistroRecusado);
    // T gives 08 at 214 and W gives AB at 29, joined in that order. A numeric motive loses its
    // leading zero, and the text one serves as its own description.
    EXPECT_EQ(recusado->MotivoRejeicaoComando, QStringList({"8", "AB"}))
        << "a motive that is no number stays text";
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando, QStringList({"NOSSO NUMERO INVALIDO", "AB"}));
    // This T is followed directly by the lot trailer; a title needs no second segment to be
    // accepted.
    TRUVeTitulo* outro = boleto.ListadeBoletos()[2];
    EXPECT_EQ(outro->OcorrenciaOriginal.Tipo, O::toRetornoRegistroConfirmado);
    EXPECT_EQ(boleto.Banco()->TipoOcorrenciaToDescricao(outro->OcorrenciaOriginal.Tipo),
              "02-Entrada Confirmada");
    EXPECT_EQ(boleto.Cedente()->Nome, "Padaria") << "the assignor stays without LeCedenteRetorno";
}

// An individual's CPF is the last eleven of the batch header's fifteen positions, whatever the four before.
TEST_F(Banese240RetornoTest, IndividualBeneficiarysTaxIdAfterFourPositions) {
    // The file header keeps the company's CNPJ throughout, and the reads below still succeed: the
    // batch header decides here.
    TRUVeCedente* c = boleto.Cedente();
    c->SetCNPJCPF(QStringLiteral("12345678909"));
    c->TipoInscricao = TRUVePessoaCedente::pFisica;
    for (const char* inscricao : {"1000012345678909", "1999912345678909"}) {
        SCOPED_TRACE(inscricao);
        QStringList l = linhas();
        // Offset 17 is position 18: one digit for the kind of registration, then the fifteen. In
        // 1999912345678909 the last eleven give 12345678909, the account's CPF.
        l[1].replace(17, 16, QString::fromLatin1(inscricao));
        EXPECT_EQ(ler(l), QString());
        // Still three on the second pass: a read replaces the earlier titles instead of adding to
        // them.
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
    }
    QStringList outro = linhas();
    // The same CPF except for its last digit, 0 in place of 9.
    outro[1].replace(17, 16, QStringLiteral("1000012345678900"));
    EXPECT_TRUE(ler(outro).contains(QStringLiteral("CNPJ/CPF do beneficiário")));
    // The titles of the previous successful read are gone as well, so a refused file leaves an
    // empty list.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(Banese240RetornoTest, BadFilesChangeNothing) {
    // linha counts from 0, while the messages count lines from 1. The third case puts a 1 in front
    // of the nine digits the number holds; dropping it would silently yield 000000021.
    const struct {
        int linha, pos;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {0, 59, "099995", "linha 1, campo código do beneficiário (posições 59 a 64)"},
        {1, 19, "099999999000191", "linha 2, campo CNPJ/CPF do beneficiário"},
        {2, 42, "100000000000021", "nossoNumero"},
        {3, 78, "00000000001234X", "valorPago"},
        {6, 16, "77",
         "linha 7, campo ocorrencia (posições 16 a 17): valor \"77\" não é um código de ocorrência"},
        // A U garbled into another segment the bank writes: its payment would be lost.
        {3, 14, "W", "linha 4: campo segmento (posição 14): valor \"W\" tem nas posições 138 a 145 a data"},
        {3, 14, "Y", "linha 4: campo segmento (posição 14): valor \"Y\" tem nas posições 138 a 145 a data"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        QStringList l = linhas();
        // The text replaces as many characters as it has, so the record stays 240 long and the
        // refusal comes from the field, not from the line's length.
        l[c.linha].replace(c.pos - 1, int(qstrlen(c.texto)), QString::fromLatin1(c.texto));
        const QString msg = ler(l);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mensagem))) << msg.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        // The undamaged header carries 000007, so this fails if the file number is kept from a
        // file refused further down.
        EXPECT_EQ(boleto.NumeroArquivo, 0);
    }
}

} // namespace
