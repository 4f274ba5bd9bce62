// Safra through Bradesco: the title number with the document's year, barcodes and lines, the CNAB 400
// remittance against records built by hand from the bank's positions, its totals per remittance, the
// refusals, and the return reader.
#include "bank_case_tables.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_safra_bradesco_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace sbrec = talvex::bankslip::safrabradesco;

// Settings shared by the fixture's component and by the extra components some tests build. The
// expected records below repeat these values, so a change here must be carried into them, such as
// the branch and its digit that reappear as 12345 at positions 143 to 147 of each remittance
// detail.
void sbConfigurar(TRUVeBoleto& boleto) {
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobSafraBradesco);
    TRUVeCedente* c = boleto.Cedente();
    c->Nome = QStringLiteral("Padaria Pão Quente");
    c->SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c->SetAgencia(QStringLiteral("1234"));
    c->AgenciaDigito = QStringLiteral("5");
    c->SetConta(QStringLiteral("1234567"));
    // The return tests depend on this value too: sbRetorno writes the same fourteen characters at
    // positions 27 to 40 of its header, and a header with another last digit is refused.
    c->ContaDigito = QStringLiteral("8");
    // Branch, account and its digit, as the return header carries them.
    c->CodigoCedente = QStringLiteral("12340123456708");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // A fixed clock keeps the remittance header repeatable: its date at position 95 is expected as
    // 200225. Its year differs from that of the titles' documents, so a title number built from
    // the current year instead of the document's would show 25 where 24 is expected.
    boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 0)); };
}

// Adds a complete, valid title to the component's list, where the next remittance picks it up; a
// test then changes only the fields it is about. Number, value and the two references vary per
// call, and the rest is constant so that expected records can be written by hand.
TRUVeTitulo* sbNovoTitulo(TRUVeBoleto& boleto, const char* nosso, double valor) {
    TRUVeTitulo* t = boleto.CriarTituloNaLista();
    t->SetCarteira(QStringLiteral("09"));
    t->DataDocumento = QDate(2024, 5, 10);
    t->SetNossoNumero(QString::fromLatin1(nosso));
    t->SetVencimento(QDate(2025, 3, 10));
    t->SetValorDocumento(Currency(valor));
    // The two references get different prefixes so that a swap shows: the remittance must carry
    // S1, not NF1, at position 111.
    t->NumeroDocumento = QStringLiteral("NF%1").arg(QString::fromLatin1(nosso));
    t->SeuNumero = QStringLiteral("S%1").arg(QString::fromLatin1(nosso));
    TRUVeSacado& s = t->Sacado();
    // Accents and mixed case are deliberate input: the remittance is expected to hold JOSE DA
    // SILVA and SAO PAULO.
    s.NomeSacado = QStringLiteral("José da Silva");
    s.Pessoa = TRUVePessoa::pFisica;
    s.CNPJCPF = QStringLiteral("123.456.789-09");
    s.Logradouro = QStringLiteral("Rua A");
    s.Numero = QStringLiteral("10");
    s.Bairro = QStringLiteral("Centro");
    s.Cidade = QStringLiteral("São Paulo");
    s.UF = QStringLiteral("SP");
    // A postal code two digits short. The record expects 01310100, the digits filled with zeros on
    // the right; filling on the left would give 00013101.
    s.CEP = QStringLiteral("01310-1");
    return t;
}

// GoogleTest builds a new fixture for each test, so titles and return data left in the component
// by one test never reach another.
struct SafraBradescoTest : ::testing::Test {
    TRUVeBoleto boleto;
    void SetUp() override { sbConfigurar(boleto); }
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        return sbNovoTitulo(boleto, nosso, valor);
    }
};

TEST_F(SafraBradescoTest, TitleNumberWithYearAndDigit) {
    // Modulus 11 over wallet, year and number, weights 2 to 7; remainder 1 gives "P", remainder 0 gives "0".
    const struct {
        const char* nosso;
        const char* campo;
    } casos[] = {
        {"123456789", "09/24 123456789-6"},
        {"8", "09/24 000000008-P"},
        {"2", "09/24 000000002-0"},
    };
    // For number 8 the sum is 8x2 for the number, plus 4x5, 2x6 and 9x7 for year and wallet: 111,
    // remainder 1, hence P. Number 2 gives 99, remainder 0, hence 0. Number 123456789 gives 269,
    // remainder 5, and 11 minus 5 is 6.
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo(c.nosso)), QString::fromLatin1(c.campo))
            << c.nosso;
    // The assignor field is built from the assignor alone, so it must work with no title at all.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("1234-5/1234567-8"));

    TRUVeTitulo* semData = titulo("3");
    // A null date leaves no year for the title number, so the call must refuse with a message
    // naming the document date rather than produce a number.
    semData->DataDocumento = QDate();
    EXPECT_TRUE(refusalMessage([&] {
                    boleto.Banco()->MontarCampoNossoNumero(semData);
                }).contains(QStringLiteral("data do documento")));
}

TEST_F(SafraBradescoTest, BarcodesAndLines) {
    TRUVeTitulo* t = titulo("123456789");
    // The barcode belongs to bank 237, although the remittance header names bank 422. The 25
    // characters split as 1234, 09, 24, 123456789, 1234567 and 0.
    expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, 237, [](const QString& campoLivre) {
        // Agency, wallet, year, number, the account's last seven characters and "0".
        EXPECT_EQ(campoLivre, QStringLiteral("1234092412345678912345670"));
    });
}

TEST_F(SafraBradescoTest, GoldenCnab400) {
    TRUVeTitulo* t1 = titulo("1", 100.00);
    // A protest date without instruction 10 writes no days.
    t1->SetDataProtesto(QDate(2025, 3, 20));
    // The second title fills the optional fields that the first leaves at their defaults, so the
    // two details together show both the zero-filled and the filled form of each.
    TRUVeTitulo* t2 = titulo("2", 50.25);
    t2->Instrucao2 = QStringLiteral("10");
    // Five days after the due date of 10 March, and with instruction 10 set these are written as
    // 05 at positions 106 and 107.
    t2->SetDataProtesto(QDate(2025, 3, 15));
    // Given in lower case on purpose; the record expects species code 02 at position 148.
    t2->EspecieDoc = QStringLiteral("np");
    t2->CaracTitulo = TRUVeCaracTitulo::tcVinculada;
    t2->Aceite = TRUVeAceiteTitulo::atSim;
    t2->Sacado().Pessoa = TRUVePessoa::pJuridica;
    t2->DataDesconto = QDate(2025, 3, 1);
    // Values are written in cents: 1.50 becomes 0000000000150 after the discount date 010325,
    // which starts at position 174.
    t2->ValorDesconto = Currency(1.5);
    t2->DataMulta = QDate(2025, 3, 11);
    // The percentage has two decimals in four positions. From 206 on, 1103250200123 reads as fine
    // date 110325, 2.00 percent and an abatement of 1.23.
    t2->PercentualMulta = 2;
    t2->ValorMoraJuros = 0.12;
    t2->ValorAbatimento = Currency(1.23);
    // A single digit must come out as 06 at position 157, followed by 10 from the second
    // instruction.
    t2->Instrucao1 = QStringLiteral("6");
    t2->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaCobrarJurosMora;
    t2->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Fiador");

    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Header, two details and trailer. This must stop the test on failure, since the checks below
    // index the list up to 3.
    ASSERT_EQ(r.size(), 4) << erro.toStdString();
    expectSameFields(sbrec::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "12340123456708"},
                                    {47, "PADARIA PAO QUENTE"},
                                    {77, "422BANCO SAFRA"},
                                    {95, "200225"},
                                    {392, "001000001"}}));
    expectSameFields(sbrec::detalhe(), r[1],
                     cnabLine(400, {{1, "10111222333000181"},
                                    {18, "12340123456708"},
                                    {63, "000000001"},
                                    {102, "000"},
                                    {106, "00101"},
                                    {111, "S1"},
                                    {121, "1003250000000010000"},
                                    {140, "2371234501N10052400000000000000000"},
                                    {174, "000000"},
                                    {180, "00000000000000000000000000"},
                                    {206, "0000000000000"},
                                    {219, "0100012345678909JOSE DA SILVA"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO"},
                                    {327, "01310100SAO PAULO      SP"},
                                    {389, "422001000002"}}));
    expectSameFields(sbrec::detalhe(), r[2],
                     cnabLine(400, {{1, "10211222333000181"},
                                    {18, "12340123456708"},
                                    {63, "000000002"},
                                    {102, "000"},
                                    {106, "05216"},
                                    {111, "S2"},
                                    {121, "1003250000000005025"},
                                    {140, "2371234502A10052406100000000000012"},
                                    {174, "0103250000000000150"},
                                    {193, "0000000000000"},
                                    {206, "1103250200123"},
                                    {219, "0200012345678909JOSE DA SILVA"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO"},
                                    {327, "01310100SAO PAULO      SPFIADOR"},
                                    {389, "422001000003"}}));
    // 100.00 plus 50.25.
    expectSameFields(sbrec::trailer(), r[3],
                     cnabLine(400, {{1, "9"}, {369, "00000002000000000015025001000004"}}));
}

// Each case spoils one property of an otherwise valid title and expects no records at all plus a
// message that names the cause.
TEST_F(SafraBradescoTest, RefusedTitlesAndLayout) {
    const struct {
        const char* caso;
        std::function<void(TRUVeTitulo*)> ajuste;
        const char* mensagem;
    } casos[] = {
        {"caucionada", [](TRUVeTitulo* t) { t->CaracTitulo = TRUVeCaracTitulo::tcCaucionada; },
         "carteira simples ou vinculada"},
        // 216-218 hold up to 9.99 of abatement.
        {"abatimento", [](TRUVeTitulo* t) { t->ValorAbatimento = Currency(10); }, "abatimento"},
        {"especie", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("DMI"); }, "espécie"},
        {"protesto",
         [](TRUVeTitulo* t) {
             t->Instrucao2 = QStringLiteral("10");
             // The days to protest have two positions in the record, so 99 is the largest number
             // that fits and 100 must be refused rather than cut.
             t->SetDataProtesto(t->Vencimento().addDays(100));
         },
         "diasProtesto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new component per case, because a refused title stays in its list and would make the
        // following cases fail for the wrong reason.
        TRUVeBoleto b;
        sbConfigurar(b);
        c.ajuste(sbNovoTitulo(b, "1", 10));
        QString erro;
        EXPECT_TRUE(remessaRecords(b, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    }
    // This title is valid, so the layout is the only possible cause of the refusal.
    titulo("1");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));
}

TEST_F(SafraBradescoTest, RemittancesOfTwoComponentsKeepTheirOwnTotals) {
    // Written in turn, each remittance counts only its own titles.
    titulo("1", 100);
    TRUVeBoleto outro;
    sbConfigurar(outro);
    sbNovoTitulo(outro, "2", 7);
    sbNovoTitulo(outro, "3", 8);
    // Each component is written once, then both again in alternation. Totals kept outside a single
    // remittance would grow: the first trailer would count two titles or more on its second run,
    // and the comparison with the first run would fail.
    const QStringList sozinhoA = remessaRecords(boleto);
    const QStringList sozinhoB = remessaRecords(outro);
    const QStringList a = remessaRecords(boleto);
    const QStringList b = remessaRecords(outro);
    EXPECT_EQ(a, sozinhoA);
    EXPECT_EQ(b, sozinhoB);
    // Eight digits of title count followed by fifteen of total in cents: one title and 100.00
    // here, two titles and 7 plus 8, or 15.00, below.
    EXPECT_EQ(at(a.last(), 369, 23), QStringLiteral("00000001000000000010000"));
    EXPECT_EQ(at(b.last(), 369, 23), QStringLiteral("00000002000000000001500"));
}

// A return built from the bank's positions: header, one line per case and the trailer.
QByteArray sbRetorno(const QStringList& detalhes, const char* banco = "422",
                     const char* empresa = "12340123456708") {
    QStringList linhas;
    QString h =
        cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA"}, {95, "150325"}, {392, "007000001"}});
    // Replacement indexes start at 0 while cnabLine positions start at 1, so 26 is position 27.
    // The new text must have exactly the replaced length, here 14 and below 3, or every later
    // field shifts and the line is no longer 400 wide.
    h.replace(26, 14, QString::fromLatin1(empresa));
    h.replace(76, 3, QString::fromLatin1(banco));
    linhas << h << detalhes << cnabLine(400, {{1, "9"}});
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// Builds one return detail; only title number, motive and occurrence vary. They must be 9, 3 and 2
// characters long to keep the columns in place, so a missing motive is passed as three blanks and
// a short one with its trailing blank.
QString sbDetalheRetorno(const char* nosso, const char* motivo, const char* ocorrencia) {
    QString l = cnabLine(400, {{1, "10211222333000181"},
                               {38, "S1"},
                               {111, "140325NF1"},
                               {147, "1003250000000012345"},
                               {176, "0000000000150"},
                               {254, "0000000012500"},
                               {267, "0000000000055"},
                               {296, "170325"}});
    l.replace(62, 9, QString::fromLatin1(nosso));
    l.replace(104, 3, QString::fromLatin1(motivo));
    l.replace(107, 1, QStringLiteral("1"));
    l.replace(108, 2, QString::fromLatin1(ocorrencia));
    return l;
}

TEST_F(SafraBradescoTest, ReturnReadIntoTitles) {
    boleto.NomeArqRetorno = QStringLiteral("safra.ret");
    const QByteArray arquivo =
        sbRetorno({sbDetalheRetorno("000000001", "000", "06"), sbDetalheRetorno("000000002", "115", "03"),
                   sbDetalheRetorno("000000003", "116", "03"), sbDetalheRetorno("000000004", "   ", "09"),
                   sbDetalheRetorno("000000005", "A1 ", "03")});
    ASSERT_EQ(readReturnBytes(boleto, arquivo), QString());
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 3, 15));
    // Stops the test on a wrong count, because the checks below index the list up to 4.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("000000001"));
    EXPECT_EQ(t->SeuNumero, QStringLiteral("S1"));
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("NF1"));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t->OcorrenciaOriginal.TextoOcorrencia(), QStringLiteral("06-06-Liquidacao Normal"))
        << "the code and the bank's own text";
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 14));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(t->ValorRecebido, Currency(125));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.55);
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 17));
    EXPECT_TRUE(t->MotivoRejeicaoComando.isEmpty()) << "000 is no motive";

    const struct {
        int i;
        QStringList motivos;
        QStringList descricoes;
    } motivos[] = {
        {1,
         {QStringLiteral("115")},
         {QStringLiteral("115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)")}},
        {2, {QStringLiteral("116")}, {QStringLiteral("116 - Outros Motivos")}},
        {3, {}, {}},
        {4, {QStringLiteral("A1 ")}, {QStringLiteral("A1  - Outros Motivos")}},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.i);
        EXPECT_EQ(boleto.ListadeBoletos()[m.i]->MotivoRejeicaoComando, m.motivos);
        EXPECT_EQ(boleto.ListadeBoletos()[m.i]->DescricaoMotivoRejeicaoComando, m.descricoes);
    }
    EXPECT_EQ(boleto.ListadeBoletos()[3]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("09"));
    // A code outside the bank's table refuses the file.
    expectOccurrenceRefused(boleto, sbRetorno({sbDetalheRetorno("000000004", "   ", "99")}), 2, 109, "99");
}

// Reading is all or nothing: the header in most cases is valid and carries file number 7 and a
// date, so a reader that stored it before checking the remaining lines would be caught by the last
// two checks of the loop.
TEST_F(SafraBradescoTest, BadReturnsApplyNothing) {
    boleto.NomeArqRetorno = QStringLiteral("safra.ret");
    const QString bom = sbDetalheRetorno("000000001", "000", "06");
    const struct {
        const char* caso;
        QByteArray arquivo;
        const char* mensagem;
    } casos[] = {
        {"outro banco", sbRetorno({bom}, "237"), "safra.ret não é um arquivo de retorno do Banco Safra"},
        {"outra empresa", sbRetorno({bom}, "422", "12340123456709"), "campo código da empresa"},
        {"largura", sbRetorno({bom.left(399)}), "linha 2"},
        {"valor", sbRetorno({QString(bom).replace(152, 1, QLatin1Char('X'))}), "linha 2"},
        {"truncado", sbRetorno({}).left(402), "a última linha não é o trailer"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString erro = readReturnBytes(boleto, c.arquivo);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0) << "no title of the file";
        EXPECT_EQ(boleto.NumeroArquivo, 0);
        EXPECT_FALSE(boleto.DataArquivo.isValid());
    }
    // A file that cannot be read whole leaves the assignor as it was, also when it is to be read from it.
    boleto.LeCedenteRetorno = true;
    EXPECT_FALSE(
        readReturnBytes(boleto, sbRetorno({QString(bom).replace(152, 1, QLatin1Char('X'))})).isEmpty());
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente"));
}

} // namespace
