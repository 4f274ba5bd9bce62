// Banco BS2: the number digit by layout version, barcodes and lines, the CNAB 400 remittance against a record
// built by hand from the bank's positions, the fields that follow the version, the wallet-41 record, the
// file name and the return reader.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_bs2_registros.h"
#include "bankslip/bankslip_text.h"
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
namespace bs2 = talvex::bankslip::bs2;
using talvex::bankslip::onlyDigits;

// Each test gets a fresh fixture, so nothing set on boleto reaches the next test. Inside one test
// titles pile up in its list in the order titulo() makes them: index 0 is the first one made and
// also gives the first detail record, r[1].
struct BS2Test : ::testing::Test {
    TRUVeBoleto boleto;

    // Fields not named here keep the helper's defaults, which the expected texts below rely on:
    // agency 1234, and 20/02/2025 as the day that shows in the header, the detail and the file
    // name.
    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBS2,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "0",
                                 .contaDigito = "6",
                                 .codigoCedente = "123456",
                                 .hora = QTime(10, 30, 15)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    // Adds one title to the list and returns it for the test to change. The payer has no street
    // number, which is why the golden detail shows just "RUA A" in the address, and the species DM
    // gives the "0" at position 149.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        TituloTeste d = tituloNumerado("1", nosso, valor);
        d.especie = "DM";
        d.pagador.numero = nullptr;
        return novoTitulo(boleto, d);
    }
};

TEST_F(BS2Test, DigitByVersionSlipFieldsBarcodesAndLines) {
    // Weights 2 to 9 from the right; remainders 0 and 1 ("6" leaves 1) read "1" up to version 5, "0" after.
    const struct {
        // "12345" sums 5x2 + 4x3 + 3x4 + 2x5 + 1x6 = 50, which leaves 6 by 11, and 11 - 6 = 5 in
        // any version. "6" sums 12 and leaves 1; "14" sums 4x2 + 1x3 = 11 and leaves 0. These two
        // remainders have no plain digit, so the version decides.
        const char* nosso;
        int versao;
        const char* digito;
    } casos[] = {{"12345", 1, "5"}, {"12345", 6, "5"}, {"6", 1, "1"}, {"6", 2, "1"}, {"6", 3, "1"},
                 {"6", 4, "1"},     {"6", 5, "1"},     {"6", 6, "0"}, {"14", 7, "0"}};
    for (const auto& c : casos) {
        boleto.Banco()->SetLayoutVersaoArquivo(c.versao);
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(titulo(c.nosso)), QString::fromLatin1(c.digito))
            << c.nosso << " version " << c.versao;
    }
    // The loop left the bank at version 7, and the version stays until it is set again. Index 0 is
    // the "12345" title of the first pass, whose printed number is eleven digits with the check
    // digit 5 at the end.
    boleto.Banco()->SetLayoutVersaoArquivo(1);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("00000123455"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234/123456"));
    EXPECT_EQ(boleto.Banco()->BancoClass()->LocalPagamento(),
              QStringLiteral("Pagável em qualquer banco, mesmo após vencimento"));
    // The barcode reads 218, currency 9, the general check digit, the due-date factor (4), the
    // value in cents (10) and the free field (25). The free field carries the assignor code
    // 123456, then the number with its digit, 00000123455, and a last digit 8. The factor reaches
    // 9999 on 21/02/2025 and starts again at 1000 the next day, so each value is tried on both
    // sides of that turn.
    expectBarcodes(*boleto.Banco(), [t] { return t; },
                   {
                       {QDate(2025, 2, 21), 0.01, "21894999900000000010010000123456000001234558"},
                       {QDate(2025, 2, 21), 123.45, "21898999900000123450010000123456000001234558"},
                       {QDate(2025, 2, 22), 0.01, "21891100000000000010010000123456000001234558"},
                       {QDate(2025, 2, 22), 123.45, "21893100000000123450010000123456000001234558"},
                   });
}

// The expected lines are built from pairs of a 1-based position and a text, without the writer's
// own code. A field that moves by one column therefore shows up here, while expectSameFields uses
// the record's table for the comparison.
TEST_F(BS2Test, GoldenRemittanceVersion1) {
    TRUVeTitulo* t = titulo("12345");
    t->ValorMoraJuros = 1.5;
    t->PercentualMulta = 2.5;
    t->Aceite = TRUVeAceiteTitulo::atSim;
    t->DataLimitePagto = QDate(2025, 3, 20);
    // Version 1 has no place for the rebate: no 300 appears in the expected detail, and positions
    // 206 to 213 hold the payment limit 20/03/2025 instead. Version 2 puts the rebate there, so
    // the two layouts cannot share this part of the record.
    t->ValorAbatimento = Currency(3);
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 3) << erro.toStdString();
    expectSameFields(bs2::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "11222333000181"},
                                    {47, "PADARIA"},
                                    {77, "218BS2"},
                                    {95, "2002202500000000000000000000"},
                                    {287, "001"},
                                    {390, "00001000001"}}));
    // How the title's values land: the fine of 2.5 % is type 2 at 91 and 0250 at 104-107, and is
    // repeated at 202-205; interest of 1.50 a day is 0000000000150 at 161-173; acceptance is the
    // "A" at 150. The number with its digit starts at 60 and is followed by the assignor code in
    // ten digits. The last six positions are the record's place in the file, 2 after the header.
    expectSameFields(bs2::detalhe(), r[1],
                     cnabLine(400, {{1, "10000000000"},
                                    {17, "000000000000000"},
                                    {35, "S12345"},
                                    {60, "000001234550000123456"},
                                    {91, "20000000000000250"},
                                    {108, "0101NF-12345  100320250000000012345"},
                                    {148, "00A20022025"},
                                    {161, "000000000015000000000"},
                                    {182, "000000000000000000000250"},
                                    {206, "2003202500000"},
                                    {219, "0100012345678909JOSE DA SILVA"},
                                    {275, "RUA A"},
                                    {315, "CENTRO      01310100SAO PAULO      SP"},
                                    {352, "JOSE DA SILVA"},
                                    {392, "000000002"}}));
    EXPECT_EQ(r[2], cnabLine(400, {{1, "9"}, {395, "000003"}}));
}

TEST_F(BS2Test, FieldsThatFollowVersionFineWalletAndSpecies) {
    TRUVeTitulo* t = titulo("12345");
    t->PercentualMulta = 2.5;
    t->ValorAbatimento = Currency(3);
    // From version 2: the issuer at 148, blanks at 195-205 and the rebate at 206-218.
    boleto.Banco()->SetLayoutVersaoArquivo(2);
    QString d = remessaRecords(boleto).value(1);
    EXPECT_EQ(at(d, 148, 1), QStringLiteral("N"));
    // Eleven blanks take the place of the zeros and the repeated fine of version 1, and the rebate
    // of 3.00 follows as thirteen digits of cents.
    EXPECT_EQ(at(d, 195, 24), QString(11, QLatin1Char(' ')) + QStringLiteral("0000000000300"));
    EXPECT_EQ(at(remessaRecords(boleto).value(0), 287, 3), QStringLiteral("002"));
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 148, 1), QStringLiteral("M"));
    // A fixed fine: type 1 and the amount at 92-103; a percentage: type 2 and 104-107.
    t->MultaValorFixo = true;
    // PercentualMulta holds the fine in both cases and MultaValorFixo says how to read it. The
    // same 2.5 becomes 2.50 in money, 000000000250 with a zero percentage, or 2.5 %, twelve zeros
    // and 0250.
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 91, 17), QStringLiteral("10000000002500000"));
    t->MultaValorFixo = false;
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 91, 17), QStringLiteral("20000000000000250"));
    // A discount date only with a discount.
    t->DataDesconto = QDate(2025, 3, 1);
    // The date alone writes zeros, so the bank is not told of a discount day without an amount.
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 174, 8), QStringLiteral("00000000"));
    t->ValorDesconto = Currency(1);
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 174, 21), QStringLiteral("010320250000000000100"));
    const struct {
        const char* especie;
        const char* codigo;
    } especies[] = {{"DM", "0"}, {"ds", "6"}, {"NP", "9"}, {"OUT", "9"}};
    for (const auto& e : especies) {
        // Species are matched without regard to case, as "ds" shows, and OUT shares the code 9
        // with NP.
        t->EspecieDoc = QString::fromLatin1(e.especie);
        EXPECT_EQ(at(remessaRecords(boleto).value(1), 149, 1), QString::fromLatin1(e.codigo)) << e.especie;
    }
    // The guarantor's kind, "0" without one; a write-off is sent as 09, everything else as 01.
    const struct {
        const char* cnpj;
        TRUVePessoa pessoa;
        const char* tipo;
    } avalistas[] = {{"", TRUVePessoa::pJuridica, "0"},
                     {"12345678909", TRUVePessoa::pFisica, "1"},
                     {"99888777000166", TRUVePessoa::pJuridica, "2"},
                     {"99888777000166", TRUVePessoa::pOutras, "9"}};
    for (const auto& a : avalistas) {
        // The document decides whether there is a guarantor at all: with an empty one the kind is
        // "0" even though Pessoa says pJuridica.
        t->Sacado().SacadoAvalista.CNPJCPF = QString::fromLatin1(a.cnpj);
        t->Sacado().SacadoAvalista.Pessoa = a.pessoa;
        EXPECT_EQ(at(remessaRecords(boleto).value(1), 17, 1), QString::fromLatin1(a.tipo)) << a.cnpj;
    }
    t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaBaixar;
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 110, 2), QStringLiteral("09"));
    t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaProtestar;
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 110, 2), QStringLiteral("01"));
    t->Sacado().Pessoa = TRUVePessoa::pOutras;
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 219, 2), QStringLiteral("99"));

    // Wallet 41 adds the e-mail and invoice record after its title, numbered after it.
    t->SetCarteira(QStringLiteral("41"));
    t->Sacado().Email = QStringLiteral("jose@example.com");
    // A second title, without the extra record, shows that the numbering runs over records and not
    // titles: header 1, detail 2, e-mail record 3, this detail 4, trailer 5.
    titulo("2");
    QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(
        r[2],
        cnabLine(400, {{1, "2JOSE@EXAMPLE.COM"}, {351, std::string(44, '0').c_str()}, {395, "000003"}}));
    EXPECT_EQ(at(r[3], 1, 1) + at(r[3], 395, 6), QStringLiteral("1000004"));
    // Until the title has an invoice the 44 positions of the access key are zeros; with one, the
    // key is written as it stands.
    TRUVeDadosNFe* nfe = t->ListaDadosNFe().New();
    nfe->ChaveNFe = QStringLiteral("35250211222333000181550010000000011000000019");
    EXPECT_EQ(at(remessaRecords(boleto).value(2), 351, 44), nfe->ChaveNFe);

    QString erro;
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));
}

// The name carries the day and the first free counter from 00, inside the remittance folder.
TEST_F(BS2Test, FileNameInsideTheRemittanceFolder) {
    titulo("1");
    QTemporaryDir dir;
    boleto.DirArqRemessa = dir.path();
    const QDir pasta(dir.path());
    // Opening the file for writing is enough to create it, so counters 00 and 01 are taken and the
    // next name must end in 02. The number passed to GerarRemessa does not show in the name.
    for (const char* tomado : {"BS2_REM_20022025_00.rem", "BS2_REM_20022025_01.rem"}) {
        QFile f(pasta.filePath(QString::fromLatin1(tomado)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString nome = boleto.GerarRemessa(1);
    EXPECT_EQ(nome, pasta.filePath(QStringLiteral("BS2_REM_20022025_02.rem")));
    EXPECT_TRUE(QFile::exists(nome));
    EXPECT_FALSE(QFile::exists(QStringLiteral("BS2_REM_20022025_02.rem")));
    // With 02 just written, this fills the folder up to 99. The counter has two digits, so the
    // next request must fail rather than wrap round and overwrite a file.
    for (int i = 3; i <= 99; ++i) {
        QFile f(pasta.filePath(QStringLiteral("BS2_REM_20022025_%1.rem").arg(i, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(refusalMessage([&] { boleto.GerarRemessa(2); }).contains(QStringLiteral("já existem")));
    // A name given is a base name inside the folder.
    boleto.NomeArqRemessa = QStringLiteral("../fora.rem");
    // The folder part "../" is dropped, which keeps the file inside DirArqRemessa. A given name
    // needs no free counter, so it works although all hundred are taken.
    EXPECT_EQ(boleto.GerarRemessa(3), pasta.filePath(QStringLiteral("fora.rem")));
}

QByteArray bs2Arquivo(const QStringList& linhas) {
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// A well-formed return that the refusal tests spoil one piece at a time: header, four details and
// trailer. In the details the wallet and the occurrence share position 108, so "0106" is wallet 01
// and occurrence 06, and the species is at 175. Positions are not those of the remittance: here
// the due date is at 146, there at 122. The first detail was due for 123.45 and received 123.95.
QStringList bs2Retorno(const char* cnpj = "11222333000181") {
    return {
        cnabLine(400,
                 {{1, "02RETORNO01COBRANCA"}, {27, cnpj}, {47, "PADARIA"}, {77, "218BS2"}, {95, "21022025"}}),
        cnabLine(400, {{1, "1"},
                       {60, "00000123455"},
                       {81, "24022025"},
                       {108, "0106"},
                       {112, "21022025NF-1"},
                       {146, "100320250000000012345"},
                       {175, "0"},
                       {253, "0000000012395"}}),
        cnabLine(400, {{1, "1"}, {60, "00000000021"}, {108, "0109"}, {175, "1"}}),
        cnabLine(400, {{1, "1"}, {60, "00000000031"}, {108, "0199"}, {175, "2"}}),
        cnabLine(400, {{1, "1"}, {60, "00000000041"}, {108, "0177"}}),
        cnabLine(400, {{1, "9"}}),
    };
}

TEST_F(BS2Test, ReadsReturn) {
    ASSERT_EQ(readReturnBytes(boleto, bs2Arquivo(bs2Retorno())), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("00000123455"));
    EXPECT_EQ(t->SeuNumero, QStringLiteral("NF-1"));
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("NF-1"));
    EXPECT_EQ(t->Carteira(), QStringLiteral("01"));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(t->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorRecebido, Currency(123.95));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 21));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    // Each title is described by the code it was read with.
    const struct {
        TRUVeTipoOcorrencia tipo;
        const char* codigo;
        const char* descricao;
        // Species codes in the return are not those of the remittance: 1 reads as DS here, while
        // DS is sent as 6. The last detail has no species at all and reads as OUT, like code 2.
        const char* especie;
    } casos[] = {
        {TRUVeTipoOcorrencia::toRetornoBaixaManualConfirmada, "09", "09-Baixa Manual Confirmada", "DS"},
        {TRUVeTipoOcorrencia::toRetornoInstrucaoRejeitada, "99", "99-Instrução Rejeitada", "OUT"},
        {TRUVeTipoOcorrencia::toTipoOcorrenciaNenhum, "77", "Outras Ocorrências", "OUT"},
    };
    for (int i = 0; i < 3; ++i) {
        const TRUVeTitulo* l = boleto.ListadeBoletos()[i + 1];
        SCOPED_TRACE(casos[i].codigo);
        EXPECT_EQ(l->OcorrenciaOriginal.Tipo, casos[i].tipo);
        // The code must come from the file and not from the type. Code 09 reads as
        // toRetornoBaixaManualConfirmada, for which TipoOcorrenciaToCod gives an empty text, and
        // 77 has no type to go back from.
        EXPECT_EQ(l->OcorrenciaOriginal.CodigoBanco(), QString::fromLatin1(casos[i].codigo));
        EXPECT_EQ(l->OcorrenciaOriginal.Descricao(), QString::fromUtf8(casos[i].descricao));
        EXPECT_EQ(l->EspecieDoc, QString::fromLatin1(casos[i].especie));
        EXPECT_TRUE(l->MotivoRejeicaoComando.isEmpty());
    }
    TRUVeBanco* b = boleto.Banco();
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia::toRetornoLiquidadoParcialmente),
              QStringLiteral("07-Liquidação Parcial"));
    EXPECT_EQ(b->TipoOcorrenciaToCod(TRUVeTipoOcorrencia::toRetornoBaixaSimples), QStringLiteral("09"));
    EXPECT_EQ(b->TipoOcorrenciaToCod(TRUVeTipoOcorrencia::toRetornoBaixaManualConfirmada), QString());
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia::toRetornoInstrucaoCancelada, 1156),
              QStringLiteral("NÃO PROTESTAR"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia::toRetornoLiquidado, 7),
              QStringLiteral("07 - Outros Motivos"));
    EXPECT_EQ(b->BancoClass()->CodOcorrenciaToTipoRemessa(47),
              TRUVeTipoOcorrencia::toRemessaCedenteSolicitaDispensaJuros);
}

TEST_F(BS2Test, BadReturnsAreRefusedWholly) {
    // A title without an occurrence code, or with one outside the bank's table.
    expectOccurrenceRefused(boleto, bs2Retorno(), 5, 110, "  ");
    // Having no type is not enough to be refused: 77 is read as "Outras Ocorrências", but 01 stops
    // the whole file.
    expectOccurrenceRefused(boleto, bs2Retorno(), 5, 110, "01");
    QStringList ocorrencia = bs2Retorno();
    ocorrencia[1].replace(109, 2, QStringLiteral("X6"));
    QStringList truncado = bs2Retorno();
    truncado.removeLast();
    QStringList curta = bs2Retorno();
    curta[2].chop(10);
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"outro beneficiário", bs2Retorno("99888777000166"), "99888777000166"},
        {"sem beneficiário", bs2Retorno(""), "27 a 40"},
        {"ocorrência não numérica", ocorrencia, "linha 2"},
        {"sem trailer", truncado, "trailer"},
        {"linha curta", curta, "linha 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        titulo("1");
        expectReturnRefusedKeepingDate(boleto, bs2Arquivo(c.linhas), c.mensagem);
        // A refused file must leave the configured beneficiary alone, even when the file names
        // another one.
        EXPECT_EQ(onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("11222333000181"));
    }
    // Asked to read the beneficiary, the file's is shown and its titles read.
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, bs2Arquivo(bs2Retorno("99888777000100"))), QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 4);
    EXPECT_EQ(onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("99888777000100"));
}

} // namespace
