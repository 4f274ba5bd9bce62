// Vortx: the bank's modulus-11 digits for the number and the barcode, barcodes and lines, the CNAB 400
// remittance against a record built by hand from the bank's positions, the title checks, the file name and
// the return reader.
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_vortx_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace talvex::bankslip::testing;
namespace vortx = talvex::bankslip::vortx;

// The barcode digit as Vortx computes it: weights 9 to 2 from the right, the remainder itself, 0 for 10.
int vortxDigito(const QString& digitos) {
    // Traced for "14": 4 times 9 plus 1 times 8 is 44, remainder 0. For "6" the sum is 54,
    // remainder 10, which is also written 0. After weight 2 the cycle starts again at 9, so longer
    // numbers need no special case.
    int soma = 0, peso = 9;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos.at(i).unicode() - '0') * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    return soma % 11 == 10 ? 0 : soma % 11;
}

// Gives each test a fresh slip set up for this bank, with no titles yet. Tests add titles through
// titulo() and then change the single property they are about.
struct VortxTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoVortx,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .contaDigito = "6",
                                 .codigoCedente = "1234567",
                                 .codigoTransmissao = "12345678",
                                 .hora = QTime(10, 30, 15)});
        // The only layout these tests generate; with c240 the bank refuses the remittance, as the
        // end of TitleChecksAndFieldCases shows.
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    // Adds a title to the slip's list on each call and returns it for further changes. The
    // defaults are chosen to exercise the writer: spaces around the street, punctuation in the tax
    // number and postal code, accents and a city longer than its field.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        TRUVeTitulo* t =
            novoTitulo(boleto, {.carteira = QStringLiteral("1"),
                                .nosso = QString::fromLatin1(nosso),
                                .valor = valor,
                                .emissao = QDate(2025, 2, 18),
                                .numeroDocumento = QStringLiteral("123/4"),
                                .seuNumero = QStringLiteral("S%1").arg(QString::fromLatin1(nosso)),
                                .especie = "DM",
                                .pagador = {.pessoa = TRUVePessoa::pJuridica,
                                            .documento = "99.888.777/0001-66",
                                            .logradouro = " Rua A ",
                                            .bairro = nullptr,
                                            .cep = "12200-000",
                                            .cidade = "São José dos Campos"}});
        // Daily value is the interest type this bank accepts; with cjTaxaMensal the remittance is
        // refused.
        t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
        return t;
    }
};

TEST_F(VortxTest, DigitsSlipFieldsBarcodesAndLines) {
    // Remainders 10 ("6") and 0 ("14") read "0"; an eleven-digit number past 32 bits is a number too.
    const struct {
        const char* nosso;
        const char* digito;
    } casos[] = {{"1", "9"}, {"5", "1"}, {"6", "0"}, {"14", "0"}, {"99999999999", "7"}};
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(titulo(c.nosso)), QString::fromLatin1(c.digito))
            << c.nosso;
    // The loop above left five titles in the list; the first is number "1", whose digit is 9.
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("00000000001-9"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234/123456-7"));
    // 9999 with 0,01 and 1000 with 123,45 leave remainder 0 or 10: the bank's "0" where FEBRABAN's rule
    // gives "1". The line's field digits and the rest of the barcode read as any bank's.
    const struct {
        QDate vencimento;
        double valor;
        const char* barras;
    } barras[] = {
        {QDate(2025, 2, 21), 0.01, "31090999900000000011234000012345600000000001"},
        {QDate(2025, 2, 21), 123.45, "31094999900000123451234000012345600000000001"},
        {QDate(2025, 2, 22), 0.01, "31096100000000000011234000012345600000000001"},
        {QDate(2025, 2, 22), 123.45, "31090100000000123451234000012345600000000001"},
    };
    // Traced for the first row: the 43 digits other than the check digit give a weighted sum of
    // 363, which is 33 times 11, so the digit is 0. The last row sums to 296, remainder 10, again
    // 0. The due date factor goes from 9999 to 1000 between 21 and 22 February 2025, hence the two
    // dates.
    for (const auto& c : barras) {
        SCOPED_TRACE(c.barras);
        t->SetVencimento(c.vencimento);
        t->SetValorDocumento(Currency(c.valor));
        const QString cb = boleto.Banco()->MontarCodigoBarras(t);
        EXPECT_EQ(cb, QString::fromLatin1(c.barras));
        // The fifth character is the check digit itself and has to be left out of the sum.
        EXPECT_EQ(cb.mid(4, 1).toInt(), vortxDigito(cb.left(4) + cb.mid(5)));
        // The decoder follows the general rule, so it must reject exactly the barcodes whose digit
        // is 0 and accept the others.
        const DecodedBarcode d = decodeBarcode(cb);
        EXPECT_EQ(d.ok, cb.at(4) != QLatin1Char('0')) << d.error.toStdString();
        QString linha = boleto.Banco()->MontarLinhaDigitavel(cb, t);
        // Without spaces and dots the line has three fields of 10, 11 and 11 digits, which puts
        // the general check digit at index 32. remove() alters linha itself, so the round trip
        // below builds the line afresh.
        EXPECT_EQ(linha.remove(QLatin1Char(' ')).remove(QLatin1Char('.')).mid(32, 1), cb.mid(4, 1));
        EXPECT_EQ(boleto.Banco()->BancoClass()->MontarCodigoBarrasDaLinhaDigitavel(
                      boleto.Banco()->MontarLinhaDigitavel(cb, t)),
                  cb);
    }
    // A ten-digit account with its digit and a number past 32 bits fit the free field.
    boleto.Cedente()->SetConta(QStringLiteral("123456789"));
    boleto.Cedente()->ContaDigito = QStringLiteral("0");
    t->SetNossoNumero(QStringLiteral("99999999999"));
    t->SetVencimento(QDate(2025, 2, 21));
    t->SetValorDocumento(Currency(0.01));
    EXPECT_EQ(boleto.Banco()->MontarCodigoBarras(t),
              QStringLiteral("31093999900000000011234123456789099999999999"));
}

TEST_F(VortxTest, GoldenRemittance) {
    TRUVeTitulo* t = titulo("1");
    // Amounts are written without a separator: 0.5 becomes 0000000000050 at 161-173, and the 2
    // percent fine becomes flag 2 followed by 0200 at 66-70. The two message lines are joined by a
    // space at 315-326.
    t->ValorMoraJuros = 0.5;
    t->PercentualMulta = 2;
    t->Mensagem = QStringList{QStringLiteral("ABC"), QStringLiteral("DEF")};
    QString erro;
    // One title gives three records: header, detail and trailer. The size is asserted first, with
    // the refusal text as its message, because the checks below index the list.
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 3) << erro.toStdString();
    // Compared through the bank's own field table, while the expected line is placed by position,
    // so a field moved in the table does not move the expectation with it.
    expectSameFields(vortx::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "00000000000012345678PADARIA"},
                                    {77, "310VORTX"},
                                    {95, "200225"},
                                    {111, "0000001"},
                                    {395, "000001"}}));
    // The document's date at 151-156, not the day of the file.
    expectSameFields(vortx::detalhe(), r[1],
                     cnabLine(400, {{1, "100112223330001810000001012345"},
                                    {31, "0012345S1"},
                                    {63, "31020200000000000019"},
                                    {93, "2"},
                                    {109, "0100000123/41003250000000012345"},
                                    {140, "0000000001A1802250000"},
                                    {161, "0000000000050000000"},
                                    {180, std::string(39, '0').c_str()},
                                    {219, "0299888777000166JOSE DA SILVA"},
                                    {275, "RUA A 10"},
                                    {315, "ABC DEF     12200000SAO JOSE DSP"},
                                    {395, "000002"}}));
    EXPECT_EQ(r[2], cnabLine(400, {{1, "9"}, {395, "000003"}}));
}

TEST_F(VortxTest, TitleChecksAndFieldCases) {
    TRUVeTitulo* t = titulo("1");
    // Generates the remittance again on every call, so it sees the title as it stands at that
    // moment. If the file is refused, value(1) yields an empty string and the comparison fails
    // instead of reading past the list.
    const auto detalhe = [&] { return remessaRecords(boleto).value(1); };
    const struct {
        const char* especie;
        const char* escrito;
    } especies[] = {{"dm", "DM"}, {"DS", "12"}, {"NP", "NP"}, {"OUT", "OU"}, {"A", " A"}};
    // DS is turned into the code 12, and the capital DM of the golden record into 01. Lower-case
    // dm is not matched and goes out as its own text in capitals. Other texts are cut to two
    // characters, so OUT gives OU, and a single letter is aligned to the right.
    for (const auto& e : especies) {
        t->EspecieDoc = QString::fromLatin1(e.especie);
        EXPECT_EQ(at(detalhe(), 148, 2), QString::fromLatin1(e.escrito)) << e.especie;
    }
    // A discount date only with a discount.
    t->DataDesconto = QDate(2025, 3, 1);
    // The date was set but the discount is still zero, so the date field stays zeros. Once the
    // discount is 1, the date 010325 is followed by the amount 0000000000100.
    EXPECT_EQ(at(detalhe(), 174, 6), QStringLiteral("000000"));
    t->ValorDesconto = Currency(1);
    EXPECT_EQ(at(detalhe(), 174, 19), QStringLiteral("0103250000000000100"));
    // The city cut to ten characters before the state.
    t->Sacado().Cidade = QStringLiteral("Rio Claro");
    EXPECT_EQ(at(detalhe(), 335, 12), QStringLiteral("RIO CLARO SP"));
    // The bank issues: an all-zero number goes as eleven zeros and digit 0, a given one with its digit.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    t->SetNossoNumero(QStringLiteral("0"));
    // The final 1 is not part of the number: it is position 93, which says that the bank issues
    // the slip and reads 2 in the golden record. The twelve zeros before it are the number and its
    // digit.
    EXPECT_EQ(at(detalhe(), 71, 12) + at(detalhe(), 93, 1), QStringLiteral("0000000000001"));
    t->SetNossoNumero(QStringLiteral("99999999999"));
    EXPECT_EQ(at(detalhe(), 71, 12), QStringLiteral("999999999997"));

    QString erro;
    // Each row spoils one property of a title that would otherwise be accepted, so the message can
    // only come from that check. The document number may hold a slash, as 123/4 does, but not a
    // letter.
    const struct {
        const char* caso;
        std::function<void(TRUVeTitulo*)> muda;
        const char* mensagem;
    } recusas[] = {
        {"letra no documento", [](TRUVeTitulo* x) { x->NumeroDocumento = QStringLiteral("12a"); },
         "Para o banco Vórtx o campo Número documento pode conter apenas números"},
        {"juros mensais", [](TRUVeTitulo* x) { x->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal; },
         "Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: [cjValorDia]."},
        {"desconto sem data", [](TRUVeTitulo* x) { x->DataDesconto = QDate(); },
         "Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o \"ValorDesconto\" for maior que "
         "zero."},
        {"outra pessoa", [](TRUVeTitulo* x) { x->Sacado().Pessoa = TRUVePessoa::pOutras; },
         "Para o banco Vórtx os tipos aceitos para a propriedade \"Sacado.Pessoa\" são: [pFisica, "
         "pJuridica]."},
        {"baixa", [](TRUVeTitulo* x) { x->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaBaixar; },
         "o título 123/4 traz a ocorrência de remessa 02"},
    };
    for (const auto& c : recusas) {
        SCOPED_TRACE(c.caso);
        // Starts over with a new title so that one row's change does not reach the next. The title
        // in t came from the list emptied here and is not used again.
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* x = titulo("1");
        // Discount and date are filled in for all rows, so the row that clears the date is left
        // with a discount that has none.
        x->ValorDesconto = Currency(1);
        x->DataDesconto = QDate(2025, 3, 1);
        c.muda(x);
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    }
    // The list still holds the title refused for its occurrence, yet the whole message is the one
    // about the layout, so the layout is checked before the titles.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("CNAB240 não permitido para o layout deste banco."));
}

// Prefix, day, account and a counter from 01, inside the remittance folder; past 99 the file is refused.
TEST_F(VortxTest, FileNameInsideTheRemittanceFolder) {
    titulo("1");
    QTemporaryDir dir;
    boleto.DirArqRemessa = dir.path();
    const QDir pasta(dir.path());
    EXPECT_EQ(boleto.GerarRemessa(1), pasta.filePath(QStringLiteral("CVX20022500001234501.REM")));
    // The counter follows the files already in the folder, not the number passed in: 01 is taken
    // by the call above, so this one gets 02.
    EXPECT_EQ(boleto.GerarRemessa(2), pasta.filePath(QStringLiteral("CVX20022500001234502.REM")));
    // A bare name is looked up in the working directory, so this shows that the file did not land
    // there.
    EXPECT_FALSE(QFile::exists(QStringLiteral("CVX20022500001234501.REM")));
    boleto.Homologacao = true;
    boleto.PrefixArqRemessa = QStringLiteral("TST");
    // With the other prefix no file of that name exists yet, so the counter is back at 01 although
    // two CVX files are in the folder.
    EXPECT_EQ(boleto.GerarRemessa(3), pasta.filePath(QStringLiteral("TST20022500001234501.TST")));
    // Starts at 2 because the call above already wrote 01. Empty files are enough, since only
    // their names count; with 99 also taken, the next call has no number left.
    for (int i = 2; i <= 99; ++i) {
        QFile f(pasta.filePath(QStringLiteral("TST200225000012345%1.TST").arg(i, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(refusalMessage([&] { boleto.GerarRemessa(4); }).contains(QStringLiteral("já existem")));
}

QByteArray vortxArquivo(const QStringList& linhas) {
    // Every record ends in CR LF, the last one too, and the text is reduced to Latin-1, one byte
    // per character, so that positions in the file match positions in the string.
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Builds a full return file as text lines: a header, three titles and a trailer. Tests damage a
// copy by index, where index 1 is the line that messages call "linha 2".
QStringList vortxRetorno(const char* agencia = "1234") {
    const auto detalhe = [&](std::initializer_list<std::pair<int, const char*>> campos) {
        QString l = cnabLine(400, campos);
        // Writes wallet, agency and account over positions 22-37; replace() counts from 0,
        // cnabLine from 1. The agency must have four characters, or the rest of the record shifts.
        l.replace(21, 16, QStringLiteral("001 %1 0012345").arg(QString::fromLatin1(agencia)));
        return l;
    };
    return {
        cnabLine(400,
                 {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA"}, {77, "310"}, {95, "210225"}, {109, "00042"}}),
        detalhe({{1, "1"},
                 {38, "S1"},
                 {71, "00000000001"},
                 {109, "06210225123/4"},
                 {147, "1003250000000012345"},
                 {174, "DS"},
                 {241, "0000000000100"},
                 {254, "00000000123950000000000050"},
                 {296, "240225"}}),
        detalhe({{1, "1"}, {71, "00000000002"}, {109, "03"}, {319, "0314000099"}}),
        detalhe({{1, "1"}, {71, "00000000003"}, {109, "24"}, {319, "05  X1"}}),
        cnabLine(400, {{1, "9"}}),
    };
}

TEST_F(VortxTest, ReadsReturn) {
    // The helper returns the refusal text, so an empty string means that the file was accepted.
    ASSERT_EQ(readReturnBytes(boleto, vortxArquivo(vortxRetorno())), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    // The title's own number keeps the blanks that fill its 25 positions; code that compares it
    // with a stored value has to trim it.
    EXPECT_EQ(t->SeuNumero, QStringLiteral("S1").leftJustified(25, QLatin1Char(' ')));
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("00000000001"));
    EXPECT_EQ(t->NumeroDocumento.trimmed(), QStringLiteral("123/4"));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(t->EspecieDoc, QStringLiteral("DS"));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorDesconto, Currency(1));
    // Positions 254-279 hold two amounts of 13 digits with two implied decimals: 0000000012395 is
    // the 123,95 received and 0000000000050 the 0,50 of interest.
    EXPECT_EQ(t->ValorRecebido, Currency(123.95));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.5);
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 21));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    EXPECT_TRUE(t->MotivoRejeicaoComando.isEmpty());
    // Motives only for 03, 24, 27 and 32; "00" and blanks are no motive, a code not a number is kept as read.
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[1];
    // The species field is blank in this record, and the reader settles on DM.
    EXPECT_EQ(recusado->EspecieDoc, QStringLiteral("DM"));
    // The ten characters 0314000099 are read in pairs: 03, 14, 00, 00, 99. The two pairs of zeros
    // are left out, so three motives remain.
    EXPECT_EQ(recusado->MotivoRejeicaoComando, (QStringList{"03", "14", "99"}));
    EXPECT_EQ(
        recusado->DescricaoMotivoRejeicaoComando,
        (QStringList{QStringLiteral("AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP "
                                    "INVÁLIDO"),
                     QStringLiteral("NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA "
                                    "DA FAIXA"),
                     QStringLiteral("FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO "
                                    "DE MENSAGEM CORRESPONDENTE")}));
    TRUVeTitulo* cartorio = boleto.ListadeBoletos()[2];
    // Read from "05  X1": the blank pair is skipped and X1 is kept although it is not a number.
    // Both get the general text, with the code in front.
    EXPECT_EQ(cartorio->MotivoRejeicaoComando, (QStringList{"05", "X1"}));
    EXPECT_EQ(cartorio->DescricaoMotivoRejeicaoComando,
              (QStringList{"05 - Outros Motivos", "X1 - Outros Motivos"}));
    TRUVeBanco* b = boleto.Banco();
    // Two occurrence types share code 07, so going from type to code loses the difference: the
    // partial payment is described as "Baixa Simples" as well.
    EXPECT_EQ(b->TipoOcorrenciaToCod(TRUVeTipoOcorrencia::toRetornoBaixaSimples), QStringLiteral("07"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia::toRetornoLiquidadoParcialmente),
              QStringLiteral("07-Baixa Simples"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia::toRetornoCobrancaContratual, 42),
              QStringLiteral("CONFIRMA RECEBIMENTO DE INSTRUÇÃO - PENDENTE DE ANÁLISE"));
}

TEST_F(VortxTest, BadReturnsAreRefusedWholly) {
    // A title without an occurrence code, or with one outside the bank's table.
    expectOccurrenceRefused(boleto, vortxRetorno(), 3, 109, "  ");
    expectOccurrenceRefused(boleto, vortxRetorno(), 3, 109, "99");
    QStringList ocorrencia = vortxRetorno();
    // Index 108 is position 109, the occurrence code, which turns from 06 into X6; the rest of the
    // record stays as it was.
    ocorrencia[1].replace(108, 2, QStringLiteral("X6"));
    QStringList truncado = vortxRetorno();
    truncado.removeLast();
    QStringList curta = vortxRetorno();
    curta[2].chop(10);
    QStringList outraConta = vortxRetorno();
    // Index 30 is position 31, the start of the seven-digit account. Only the third title is
    // changed, so two good titles come before the refusal.
    outraConta[3].replace(30, 7, QStringLiteral("0099999"));
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"outra agência", vortxRetorno("9999"), "linha 2"},
        {"outra conta", outraConta, "linha 4"},
        {"ocorrência não numérica", ocorrencia, "linha 2"},
        {"sem trailer", truncado, "trailer"},
        {"linha curta", curta, "linha 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A title and a file number are in place before the read to show what a refusal does to
        // them: the list ends up empty, with neither the old title nor those read before the bad
        // line, while the number stays 5 and is not replaced by the header's 42.
        titulo("1");
        boleto.NumeroArquivo = 5;
        const QString erro = readReturnBytes(boleto, vortxArquivo(c.linhas));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.NumeroArquivo, 5);
    }
    // Asked to read the beneficiary, the file's agency and account are shown and its titles read.
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, vortxArquivo(vortxRetorno("9999"))), QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.Cedente()->Agencia(), QStringLiteral("9999"));
    // The wallet comes from the file's three digits, not from the "1" that titulo() uses.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->Carteira(), QStringLiteral("001"));
}

} // namespace
