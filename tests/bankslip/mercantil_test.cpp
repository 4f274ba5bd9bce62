// Banco Mercantil: the 15-character title number and its digit, barcodes and lines, the CNAB 400 remittance
// against records built from the bank's positions, the refused CNAB 240, and returns through the generic
// reader.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_mercantil.h"
#include "bankslip/banks/ruve_banco_mercantil_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace mrec = talvex::bankslip::mercantil;

// A free function and not part of the fixture, because expectReturnsRefused takes it as an
// argument as well. The branch number 1234 and the company's data come from configurarConta; only
// what this bank needs differently is passed.
void mercConfigurar(TRUVeBoleto& boleto) {
    configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoMercantil,
                             .agenciaDigito = "5",
                             .contaDigito = "6",
                             .codigoCedente = "12345"});
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
}

struct MercantilTest : ::testing::Test {
    TRUVeBoleto boleto;
    void SetUp() override { mercConfigurar(boleto); }
    // The document number is built from the title number, so "123456" gives "NF123456", and the
    // two details of a remittance can be told apart by it. The five-digit postcode is deliberately
    // short of eight: the records show it filled with zeros on the right, 01310000.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        return novoTitulo(boleto, {.carteira = QStringLiteral("1"),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = valor,
                                   .numeroDocumento = QStringLiteral("NF%1").arg(QString::fromLatin1(nosso)),
                                   .seuNumero = QStringLiteral("77"),
                                   .pagador = {.logradouro = "Rua A ", .cep = "01310"}});
    }
    TRUVeBancoMercantil* mercantil() {
        // The cast is unchecked and holds only while the slip is set to this bank, which SetUp
        // does before each test body.
        return static_cast<TRUVeBancoMercantil*>(boleto.Banco()->BancoClass());
    }
};

TEST_F(MercantilTest, CompleteTitleNumber) {
    // Modulus 11 over branch as typed, modality, wallet and number, weights 2 to 9; remainders 0 and 1
    // give "0".
    const struct {
        const char* agencia;
        const char* modalidade;
        const char* nosso;
        const char* completo;
    } casos[] = {
        {"1234", "", "123456", "123422011234569"},
        {"1234", "3", "123456", "123422011234569"},  // one character is no modality
        {"1234", "22", "000013", "123422010000130"}, // remainder 0
        {"1234", "22", "000005", "123422010000050"}, // remainder 1
        // A three-digit branch is kept zero-filled to four, as typed into the number and its digit alike.
        {"123", "", "123456", "012322011234569"},
        {"1234", "14", "123456", "123414011234568"},
    };
    // First row worked through: the digits 12342201123456, weighted from the right with 2 to 9 and
    // then 2 again, sum to 145; 145 mod 11 is 2, and 11 - 2 gives the final "9". Number 000013
    // sums to 77, remainder 0, and 000005 to 78, remainder 1.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.completo);
        // Branch and modality belong to the shared company record, so each row must set both
        // before it asks for a number; otherwise the values of the row before would still count.
        boleto.Cedente()->SetAgencia(QString::fromLatin1(c.agencia));
        boleto.Cedente()->Modalidade = QString::fromLatin1(c.modalidade);
        TRUVeTitulo* t = titulo(c.nosso);
        EXPECT_EQ(mercantil()->MontarNossoNumeroCompleto(t), QString::fromLatin1(c.completo));
        // The printed field is the complete number without its first four characters, the branch:
        // "123422011234569" prints as "22011234569".
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.completo).mid(4));
    }
    // Passes without a title because the field depends on the company alone. It reads the branch
    // left by the last row, so that row has to keep "1234".
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("1234-5/12345"));
}

TEST_F(MercantilTest, BarcodesAndLines) {
    // The 25 characters split into 15 for the complete number, 9 for the code "12345" with its
    // four zeros and 1 for the discount flag.
    TRUVeTitulo* t = titulo("123456");
    // The number, the five-digit code followed by four zeros, and "2" for a title without discount.
    expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, 389, [](const QString& livre) {
        EXPECT_EQ(livre, QStringLiteral("1234220112345691234500002"));
    });
    t->ValorDesconto = Currency(1);
    t->DataDesconto = QDate(2025, 3, 1);
    // The free field ends the barcode, so the last character of the whole code is the discount
    // flag.
    EXPECT_EQ(boleto.Banco()->MontarCodigoBarras(t).right(1), QStringLiteral("0")) << "with a discount";
}

TEST_F(MercantilTest, GoldenCnab400) {
    titulo("123456", 100.00);
    // The second title sets the optional fields that the first leaves alone, so the two details
    // show the empty and the filled form of the same positions.
    TRUVeTitulo* t2 = titulo("000013", 50.25);
    t2->PercentualMulta = 2;
    t2->Instrucao1 = QStringLiteral("6");
    t2->Instrucao2 = QStringLiteral("12");
    t2->ValorMoraJuros = 0.12;
    t2->Aceite = TRUVeAceiteTitulo::atSim;
    t2->DataDesconto = QDate(2025, 3, 1);
    t2->ValorDesconto = Currency(1.5);
    // The occurrence chosen here ends up as "06" at 109-110, where the first title, left at its
    // default, has "01".
    t2->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaAlterarVencimento;
    t2->Sacado().Pessoa = TRUVePessoa::pOutras;
    t2->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Fiador");

    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 4) << erro.toStdString();
    // Header and details are compared field by field through the bank's record definitions; the
    // trailer further down is compared as a whole line.
    expectSameFields(mrec::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "1234011222333000181"},
                                    {47, "PADARIA PAO QUENTE"},
                                    {77, "389BANCO MERCANTIL200225"},
                                    {382, "01600   00001000001"}}));
    // Amounts are in cents without a separator: 100.00 is 0000010000 at 98-107 and 0000000010000
    // at 127-139. The date 110325 at 18-23 is the day after the due date 100325 and is there even
    // without a fine.
    expectSameFields(mrec::detalhe(), r[1],
                     cnabLine(400, {{1, "10000000000000000110325"},
                                    {29, "0000123450000000000000000000000077123422011234569"},
                                    {83, "0112223330001810000010000101"},
                                    {111, "NF123456  100325000000001000038900000"},
                                    {148, "01N20022500000000000000000000000"},
                                    {180, "000000000000000000000000000000000000000"},
                                    {219, "0100012345678909JOSE DA SILVA"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO      01310000SAO PAULO      SP"},
                                    {394, "1000002"}}));
    // A fine, its code and date; instruction "6" zero-filled on the left; another payer kind "99".
    expectSameFields(mrec::detalhe(), r[2],
                     cnabLine(400, {{1, "10920000000000200110325"},
                                    {29, "0000123450000000000000000000000077123422010000130"},
                                    {83, "0112223330001810000005025106"},
                                    {111, "NF000013  100325000000000502538900000"},
                                    {148, "01S20022506120000000000012010325"},
                                    {180, "000000000015000000000000000000000000000"},
                                    {219, "9900012345678909JOSE DA SILVA"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO      01310000SAO PAULO      SPFIADOR"},
                                    {394, "1000003"}}));
    // The trailer has its own place in the numbering: header 1, details 2 and 3, trailer 4.
    EXPECT_EQ(r[3], cnabLine(400, {{1, "9"}, {395, "000004"}}));
}

TEST_F(MercantilTest, Cnab240IsRefusedBeforeAnyFile) {
    // With a title on the list, the refusal can't be put down to an empty slip.
    titulo("1");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));
}

// A return as the generic reader takes it: header with the company code, details with branch and account.
QByteArray mercRetorno(const QStringList& detalhes, const char* banco = "389",
                       const char* empresa = "00000000000000012345") {
    QString h = cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA"}, {95, "150325"}, {109, "00007"}});
    // QString::replace counts from 0, so index 26 is record position 27 and index 76 is position
    // 77. The company code must have exactly 20 characters and the bank code 3, or the fields
    // after them would shift.
    h.replace(26, 20, QString::fromLatin1(empresa));
    h.replace(76, 3, QString::fromLatin1(banco));
    return cnab400ReturnFile(h, detalhes);
}

// Builds one detail with fixed dates and amounts; the parameters are the fields that a test
// varies. They must keep their widths of 6, 2 and 10 characters, since they are written over the
// finished line.
QString mercDetalhe(const char* nosso, const char* ocorrencia, const char* conta = "0000012345") {
    QString l = cnabLine(400, {{1, "10211222333000181"},
                               {22, "001 1234"},
                               {40, "77"},
                               {111, "140325NF1"},
                               {147, "1003250000000012345"},
                               {176, "0000000000150"},
                               {254, "0000000012500"}});
    // Index 29 is position 30, where the account starts; 70 and 108 below are positions 71 and 109
    // in the same way.
    l.replace(29, 10, QString::fromLatin1(conta));
    l.replace(70, 6, QString::fromLatin1(nosso));
    l.replace(108, 2, QString::fromLatin1(ocorrencia));
    return l;
}

TEST_F(MercantilTest, ReturnsThroughTheGenericReader) {
    boleto.NomeArqRetorno = QStringLiteral("mercantil.ret");
    // The reader hands back its error text, so an empty string means that the file was accepted.
    ASSERT_EQ(
        readReturnBytes(boleto, mercRetorno({mercDetalhe("123456", "06"), mercDetalhe("000013", "85")})),
        QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    // Read from the "00007" that mercRetorno puts at 109 of the header.
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("123456"));
    EXPECT_EQ(t->Carteira(), QStringLiteral("01"));
    // The generic account (30-39) runs into the company's number (38-62): read as the file has it.
    EXPECT_EQ(t->SeuNumero, at(mercDetalhe("123456", "06"), 38, 25));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t->OcorrenciaOriginal.TextoOcorrencia(), QStringLiteral("06-06-Liquidado"));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 14));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    // 0000000012500 in cents at position 254, a field apart from the document value 123.45 at 153.
    EXPECT_EQ(t->ValorRecebido, Currency(125));
    // Code 85 is accepted and kept as the file has it, while 98 in the refused cases below is
    // outside the table.
    EXPECT_EQ(boleto.ListadeBoletos()[1]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("85"));
    EXPECT_EQ(boleto.Banco()->TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia::toTipoOcorrenciaNenhum),
              QStringLiteral("00-"));

    expectReturnsRefused(
        mercConfigurar,
        {
            {"outra conta", mercRetorno({mercDetalhe("000001", "06", "0000099999")}),
             "linha 2, campo conta do beneficiário (posições 30 a 39): valor \"0000099999\""},
            {"outra empresa", mercRetorno({mercDetalhe("000001", "06")}, "389", "00000000000000099999"),
             "campo código da empresa"},
            {"largura", mercRetorno({mercDetalhe("000001", "06").left(399)}), "linha 2"},
            {"truncado", mercRetorno({mercDetalhe("000001", "06")}).left(804), "incompleto"},
            {"ocorrência fora da tabela", mercRetorno({mercDetalhe("000001", "98")}),
             "linha 2, campo ocorrencia (posições 109 a 110): valor \"98\" não é um código de ocorrência"},
        });
}

} // namespace
