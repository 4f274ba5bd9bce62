// Banco Votorantim: check digit, barcodes and lines, the refused numbers, the CNAB 400 remittance against
// records built from the bank's positions, the refused CNAB 240, and the return reader.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_votorantim_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace vrec = talvex::bankslip::votorantim;

// Runs from SetUp and is also handed to expectReturnsRefused, so the refused returns are tried
// against the same account as the other tests. The return files depend on these values: the
// 0000098765 that votRetorno writes by default is codigoCedente padded to ten digits, and changing
// one without the other turns a good return into one refused for another assignor.
void votConfigurar(TRUVeBoleto& boleto) {
    configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoVotorantim,
                             .agencia = "12345",
                             .agenciaDigito = "0",
                             .contaDigito = "6",
                             .codigoCedente = "98765",
                             .convenio = "1234567"});
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
}

// googletest builds a new fixture for each test, so the title list starts empty and the first
// title is NF1 in every test. The expected records and messages rely on that numbering.
struct VotorantimTest : ::testing::Test {
    TRUVeBoleto boleto;
    void SetUp() override { votConfigurar(boleto); }
    // The blanks around the street and before the house number are deliberate: the golden records
    // expect "Rua A 10", which holds only if both parts are trimmed before they are joined.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        // Numbered by its place in the list, counting itself.
        return novoTitulo(boleto,
                          {.carteira = QStringLiteral("1"),
                           .nosso = QString::fromLatin1(nosso),
                           .valor = valor,
                           .numeroDocumento = QStringLiteral("NF%1").arg(boleto.ListadeBoletos().Count() + 1),
                           .especie = "DM",
                           .pagador = {.logradouro = " Rua A ", .numero = " 10"}});
    }
};

TEST_F(VotorantimTest, CheckDigitAndPrintedFields) {
    // Modulus 11 over the number: remainder 0 gives "1", remainder 1 gives "0".
    const struct {
        // Weights run 2 to 9 from the right and then start again at 2. For "14", 4×2 + 1×3 = 11,
        // remainder 0. For "6", 6×2 = 12, remainder 1. For "123456789" the sum is 202, remainder
        // 4, and 11 - 4 = 7. The nine-digit number is the case that shows the restart: a weight of
        // 10 on its first digit would give another result.
        const char* nosso;
        const char* digito;
    } casos[] = {{"14", "1"}, {"6", "0"}, {"123456789", "7"}};
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(titulo(c.nosso)), QString::fromLatin1(c.digito))
            << c.nosso;
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo("123456789")), QStringLiteral("123456789"));
    // A null title is enough because this field is made from the account alone: the agency, then
    // the account with its digit 6 at the end, padded to nine places.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("12345 / 000123456"));
}

TEST_F(VotorantimTest, BarcodesAndLines) {
    // The lambda receives the 25-digit free field. It opens with the agreement 1234567 padded to
    // ten digits, and the nine digits of the title's number stand just before the two closing
    // zeros.
    expectBarcodesAcrossFactorCycle(*boleto.Banco(), titulo("123456789"), 655, [](const QString& livre) {
        EXPECT_EQ(livre, QStringLiteral("0001234567500012345678900"));
    });
    // A tenth significant digit has no place in the barcode: refused, naming the title, not dropped.
    TRUVeTitulo* longo = titulo("1234567890");
    const QString msg = refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(longo); });
    EXPECT_TRUE(msg.contains(QStringLiteral("NF2")) && msg.contains(QStringLiteral("nove dígitos")))
        << msg.toStdString();
    // The printed number is refused as well, so a slip cannot show a number that its barcode was
    // unable to carry.
    EXPECT_FALSE(refusalMessage([&] { boleto.Banco()->MontarCampoNossoNumero(longo); }).isEmpty());
}

TEST_F(VotorantimTest, GoldenCnab400) {
    // The first title leaves interest, discount, rebate and protest unset, so its record shows
    // what is written for absent values: zeros in the amounts and the discount date alike. The
    // second title fills the same columns.
    TRUVeTitulo* t1 = titulo("123456789", 100.00);
    t1->EspecieDoc = QStringLiteral("NP");
    TRUVeTitulo* t2 = titulo("2", 50.25);
    t2->EspecieDoc = QStringLiteral(" DS ");
    t2->Aceite = TRUVeAceiteTitulo::atSim;
    t2->Instrucao1 = QStringLiteral("6");
    // Amounts are written in cents over thirteen digits. From column 138 the second record holds
    // 0000000000012 for 0.12, then the date 010325, 0000000000150 for 1.50, thirteen zeros and
    // 0000000000200 for 2.00: 13 + 6 + 13 + 13 + 13 = 58 characters, which end at column 195, just
    // before the payer's "03".
    t2->ValorMoraJuros = 0.12;
    t2->DataDesconto = QDate(2025, 3, 1);
    t2->ValorDesconto = Currency(1.5);
    t2->ValorAbatimento = Currency(2);
    // Five days come out as "05" right after the date 100325 at column 369.
    t2->SetDiasDeProtesto(5);
    t2->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaAlterarVencimento;
    t2->Sacado().Pessoa = TRUVePessoa::pOutras;
    t2->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Fiador");

    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // An assertion that stops the test, because the four records are indexed below; the error text
    // explains a remittance that came back empty.
    ASSERT_EQ(r.size(), 4) << erro.toStdString();
    expectSameFields(vrec::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {47, "PADARIA PAO QUENTE"},
                                    {77, "655BANCO VOTORANTIM S/A200225"},
                                    {390, "CL001000001"}}));
    // The entries of cnabLine start at one-based columns, and one entry may cross several fields.
    // The kind of document is split between two of them: its first digit closes the entry at 60
    // and its second opens the one at 116, so "01" must be changed in both places.
    expectSameFields(vrec::detalhe(), r[1],
                     cnabLine(400, {{1, "10211222333000181000001234567"},
                                    {60, "NF10123456789001010000000NF11003250000000010000655123450"},
                                    {116, "1N2002250000"},
                                    {138, "0000000000000000000000000000000000000000000000000000000000"},
                                    {196, "0100012345678909Jose da Silva"},
                                    {252, "Rua A 10"},
                                    {292, "Centro      01310100Sao Paulo      SP"},
                                    {369, "100325000"},
                                    {395, "000002"}}));
    // "DS" trimmed is "08", a change of due date "08", another payer kind "03".
    expectSameFields(vrec::detalhe(), r[2],
                     cnabLine(400, {{1, "10211222333000181000001234567"},
                                    {60, "NF20000000002001080000000NF21003250000000005025655123450"},
                                    {116, "8A2002250600"},
                                    {138, "0000000000012010325000000000015000000000000000000000000200"},
                                    {196, "0300012345678909Jose da Silva"},
                                    {252, "Rua A 10"},
                                    {292, "Centro      01310100Sao Paulo      SPFiador"},
                                    {369, "100325050"},
                                    {395, "000003"}}));
    // Compared as a whole line and not field by field. Its sequence follows the header's 000001
    // and the details' 000002 and 000003.
    EXPECT_EQ(r[3], cnabLine(400, {{1, "9"}, {395, "000004"}}));
}

TEST_F(VotorantimTest, RefusedRemittances) {
    TRUVeTitulo* t = titulo("1");
    // The protest term has two digits in the record, so 120 does not fit. The message must name
    // both the title and the number of days, and no record may come out.
    t->SetDiasDeProtesto(120);
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("NF1")) && erro.contains(QStringLiteral("120")))
        << erro.toStdString();
    // The term is put back to zero so that the layout is the only reason left for the second
    // refusal.
    t->SetDiasDeProtesto(0);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("CNAB 240 não implementado."));
}

QByteArray votRetorno(const QStringList& detalhes, const char* banco = "655",
                      const char* cedente = "0000098765") {
    QString h = cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {100, "150325"}, {395, "000001"}});
    // QString::replace counts from zero while cnabLine counts from one: offset 26 is column 27 and
    // offset 76 is column 77. The arguments must be exactly ten and three characters long, or the
    // columns after them shift and the header is no longer 400 wide.
    h.replace(26, 10, QString::fromLatin1(cedente));
    h.replace(76, 3, QString::fromLatin1(banco));
    return cnab400ReturnFile(h, detalhes);
}

QString votDetalhe(const char* nosso, const char* ocorrencia, const char* motivos = "00000000") {
    QString l = cnabLine(400, {{1, "10211222333000181"},
                               {38, "NF1"},
                               {99, "01"},
                               {111, "140325NF1"},
                               {147, "1003250000000012345"},
                               {174, "08"},
                               {176, "0000000000150"},
                               {254, "0000000012500"},
                               {267, "0000000000055"},
                               {296, "170325"}});
    // The three varying fields land on columns 63 to 72, 101 to 102 and 367 to 374. The last holds
    // four motive codes of two characters each, and the same rule on exact lengths applies.
    l.replace(62, 10, QString::fromLatin1(nosso));
    l.replace(100, 2, QString::fromLatin1(ocorrencia));
    l.replace(366, 8, QString::fromLatin1(motivos));
    return l;
}

TEST_F(VotorantimTest, ReturnReadIntoTitles) {
    boleto.NomeArqRetorno = QStringLiteral("votorantim.ret");
    const QByteArray arquivo =
        votRetorno({votDetalhe("0000000001", "06", "23232323"), votDetalhe("0000000002", "03", "0023  00"),
                    votDetalhe("0000000003", "16", "4399XY00"), votDetalhe("0000000004", "09"),
                    votDetalhe("0000000005", "18")});
    ASSERT_EQ(readReturnBytes(boleto, arquivo), QString());
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 3, 15));
    EXPECT_EQ(boleto.NumeroArquivo, 0) << "the header's record sequence is no file number";
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("0000000001"));
    EXPECT_EQ(t->SeuNumero.trimmed(), QStringLiteral("NF1"));
    EXPECT_EQ(t->NumeroDocumento.trimmed(), QStringLiteral("NF1"));
    EXPECT_EQ(t->Carteira(), QStringLiteral("001"));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t->OcorrenciaOriginal.TextoOcorrencia(), QStringLiteral("06-06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 14));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    // Read from thirteen digits of cents that follow the due date at column 147: 0000000012345
    // gives 123.45.
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->EspecieDoc, QStringLiteral("DS"));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(t->ValorPago, Currency(125));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.55);
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 17));

    // The eight motive characters are read in pairs. "0023  00" gives "00", "23", two blanks and
    // "00": the zero pairs are dropped, while the blank pair is kept with an empty description. An
    // unknown code such as "XY" is kept in the same way, so both lists stay the same length and
    // can be read by one index.
    const struct {
        int i;
        QStringList motivos;
        QStringList descricoes;
    } motivos[] = {
        {0, {}, {}}, // a liquidation's motive positions are not read
        {1,
         {QStringLiteral("23"), QStringLiteral("  ")},
         {QStringLiteral("023-NOSSO NÚMERO JÁ REGISTRADO OU INVÁLIDO"), QString()}},
        {2,
         {QStringLiteral("43"), QStringLiteral("99"), QStringLiteral("XY")},
         {QStringLiteral(
              "043-BAIXA: TITULO JÁ BAIXADO, LIQUIDADO, COM INSTRUÇAÕ DE PROTESTO OU RECUSADA PELO "
              "BANCO"),
          QStringLiteral("099 - Outros Motivos"), QString()}},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.i);
        EXPECT_EQ(boleto.ListadeBoletos()[m.i]->MotivoRejeicaoComando, m.motivos);
        EXPECT_EQ(boleto.ListadeBoletos()[m.i]->DescricaoMotivoRejeicaoComando, m.descricoes);
    }
    EXPECT_EQ(boleto.ListadeBoletos()[3]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("09"));
    expectOccurrenceRefused(boleto, votRetorno({votDetalhe("0000000004", "99")}), 2, 101, "99");
    // The good file is read again because another return has just gone through the same boleto,
    // and index 4 below must belong to this file.
    ASSERT_EQ(readReturnBytes(boleto, arquivo), QString());
    // Code 18 reads as the type of 24, yet keeps its own text.
    const auto& dezoito = boleto.ListadeBoletos()[4]->OcorrenciaOriginal;
    EXPECT_EQ(dezoito.Tipo, TRUVeTipoOcorrencia::toRetornoConfAlteracaoDiasBaixaAutomatica);
    EXPECT_TRUE(dezoito.TextoOcorrencia().startsWith(QStringLiteral("18-18-CONFIRMAÇÃO DA INSTRUÇÃO")));
}

TEST_F(VotorantimTest, BadReturnsApplyNothing) {
    boleto.NomeArqRetorno = QStringLiteral("votorantim.ret");
    const QString bom = votDetalhe("0000000001", "06");
    // Each case spoils one thing in a good return. The detail is the second line, hence "linha 2"
    // for a record one character short and for the X put on the first digit of the amount in
    // column 153. Cutting at 804 bytes keeps the header and the detail but loses the closing
    // record.
    expectReturnsRefused(
        votConfigurar, {
                           {"outro cedente", votRetorno({bom}, "655", "0000011111"),
                            "Código do Cedente do arquivo inválido 0000011111"},
                           {"largura", votRetorno({bom.left(399)}), "linha 2"},
                           {"valor", votRetorno({QString(bom).replace(152, 1, QLatin1Char('X'))}), "linha 2"},
                           {"truncado", votRetorno({bom}).left(804), "incompleto"},
                       });
    // With the assignor read from the file, another code is taken; its tax id too.
    boleto.LeCedenteRetorno = true;
    // Emptied first, so that the digits compared below can only have come from columns 4 to 17 of
    // the detail.
    boleto.Cedente()->SetCNPJCPF(QString());
    ASSERT_EQ(readReturnBytes(boleto, votRetorno({bom}, "655", "0000011111")), QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("11222333000181"));
}

} // namespace
