/*
 * Checks the Santander bank class: check digits, barcodes, CNAB 240 and 400 remittances, code
 * tables and return files. The fixture sets up one account, the tests add titles to it, and the
 * written records are parsed back by a small collector that keeps the errors of a whole file.
 * Return files are compared with literal values, or with the columns of the same lines.
 * LayoutRemessa is shared state that changes digits and code meanings, and reading a 240 return
 * file changes it too, so the order of steps inside a test matters.
 */
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_santander.h"
#include "bankslip/banks/ruve_banco_santander_records.h"
#include "bankslip/bankslip_text.h"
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

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace santander_test {

namespace {

using namespace talvex::bankslip::testing;
namespace santander = talvex::bankslip::santander;
using O = TRUVeTipoOcorrencia;

// A file that cannot be opened comes back as an empty array, without an error of its own.
QByteArray fixture(const char* name) {
    QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/banrisul_santander/")) +
            QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// CRC16-CCITT (polynomial 0x1021, start 0xFFFF) of a PIX payload without its last four characters.
bool crcConfere(const QString& payload) {
    // Four characters are needed for the checksum itself. With exactly four the data part is
    // empty, the register keeps its start value, and "FFFF" is the one text that matches.
    if (payload.size() < 4)
        return false;
    quint16 crc = 0xFFFF;
    for (const char c : payload.left(payload.size() - 4).toLatin1()) {
        // The byte enters at the high end of the register, as the bits are taken from the most
        // significant down.
        crc ^= quint16(quint8(c)) << 8;
        // The top bit is tested before the shift, because the shift pushes it out; when it was
        // set, the polynomial is applied to the shifted value.
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    // The result is compared as four upper-case hexadecimal digits with leading zeros, so a
    // payload ending in lower-case letters would not match.
    return payload.right(4) == QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

// The account of this fixture is what the expected texts are made of: code 7654321, account
// 1234567 with digit 8, agency digit 5 and modality 101. No layout is chosen here, so a test whose
// result depends on it sets LayoutRemessa itself.
struct SantanderTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobSantander,
                                 .nome = "Padaria",
                                 .cidade = "Sao Paulo",
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .conta = "00001234567",
                                 .contaDigito = "8",
                                 .codigoCedente = "7654321",
                                 .codigoTransmissao = "7654321",
                                 .modalidade = "101",
                                 .hora = QTime(10, 30, 15)});
    }
    // Gives access to methods called on the Santander class itself, such as DigitoNossoNumero. The
    // cast is not checked at run time and holds just as long as the component keeps the bank
    // chosen in SetUp.
    TRUVeBancoSantander* banco() { return static_cast<TRUVeBancoSantander*>(boleto.Banco()->BancoClass()); }
    // Adds a title to the component's list; the document number and seuNumero are derived from its
    // number, so titles in one file can be told apart. The list is not cleared here.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45, const char* carteira = "101") {
        return novoTitulo(
            boleto,
            {.carteira = QString::fromLatin1(carteira),
             .nosso = QString::fromLatin1(nosso),
             .valor = valor,
             .numeroDocumento = QStringLiteral("NF-%1").arg(QLatin1String(nosso)),
             .seuNumero = QStringLiteral("SEU-%1").arg(QLatin1String(nosso)),
             .pagador = {
                 .nome = "Cliente", .documento = "12345678909", .bairro = nullptr, .cidade = "Sao Paulo"}});
    }
};

TEST_F(SantanderTest, CheckDigitByLayoutPrintedNumberAndWallets) {
    // The sum is weighted 2 to 9 from the right, starting again at 2. For 12345 it is 10 + 12 + 12
    // + 10 + 6 = 50, remainder 6, digit 5. For 975318642097 the whole number gives 284, remainder
    // 9, digit 2, whereas its last digits 8642097 give 181, remainder 5, digit 6. Remainders 0 and
    // 1 both give 0 here, unlike Safra, where remainder 0 gives 1.
    const struct {
        const char* nosso;
        const char* c240;
        const char* c400;
    } casos[] = {
        {"12345", "5", "5"},        // sum 50, remainder 6
        {"975318642097", "2", "6"}, // 400 checks "8642097" only
        {"14", "0", "0"},           // remainder 0
        {"6", "0", "0"},            // remainder 1
        {"1", "9", "9"},            // remainder 2
        {"5", "1", "1"},            // remainder 10
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nosso);
        TRUVeTitulo* t = titulo(c.nosso);
        EXPECT_EQ(banco()->DigitoNossoNumero(t, TRUVeLayoutRemessa::c240), QString::fromLatin1(c.c240));
        EXPECT_EQ(banco()->DigitoNossoNumero(t, TRUVeLayoutRemessa::c400), QString::fromLatin1(c.c400));
        // The printed number takes its digit from the layout in force, so the same title is
        // printed twice, with the layout changed in between.
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t),
                  t->NossoNumero() + QLatin1Char(' ') + QString::fromLatin1(c.c400));
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t),
                  t->NossoNumero() + QLatin1Char(' ') + QString::fromLatin1(c.c240));
    }

    // The wallet is stored in three positions as 005 and translated to 101 for print alone, so the
    // title can still be compared with what the program gave it.
    TRUVeTitulo* t = titulo("12345", 123.45, "5");
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("000000012345 5"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCarteira(t), QStringLiteral("101"));
    EXPECT_EQ(t->Carteira(), QStringLiteral("005"))
        << "the printed wallet is mapped, the title keeps its own";
    // The short codes are matched whether written "4", "04" or "005". A wallet without a
    // translation, such as "7", comes back as it was given.
    const struct {
        const char* dado;
        const char* carteira;
    } carteiras[] = {{"4", "102"}, {"04", "102"}, {"005", "101"}, {"6", "201"}, {"7", "7"}, {"101", "101"}};
    for (const auto& c : carteiras)
        EXPECT_EQ(TRUVeBancoSantander::CarteiraSantander(QString::fromLatin1(c.dado)),
                  QString::fromLatin1(c.carteira));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234-5/7654321"));

    // With this version the number is printed without its digit, and the free field changes as
    // well: the thirteen positions after 9 and the seven-digit code hold 0000000012345 instead of
    // 0000000123455.
    boleto.Configuracoes().WebService.VersaoDF = QStringLiteral("V1");
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("000000012345"));
    EXPECT_EQ(decodeBarcode(boleto.Banco()->MontarCodigoBarras(t)).campoLivre.mid(8, 13),
              QStringLiteral("0000000012345"));
}

TEST_F(SantanderTest, BarcodesAndLinesByDateValueCodeAndModality) {
    // The free field is 9, the code in seven positions, the number with its digit in thirteen, a 0
    // and the modality in three. An eight-digit code loses its last digit (76543210 becomes
    // 7654321) and a short one is filled on the left (123 becomes 0000123). An empty modality
    // becomes 000, and "2" becomes 002.
    const struct {
        QDate vencimento;
        double valor;
        const char* codigo;
        const char* modalidade;
        int fator;
        qint64 centavos;
        const char* campoLivre;
    } casos[] = {
        {QDate(2025, 2, 21), 0.01, "7654321", "101", 9999, 1, "9765432100000001234550101"},
        {QDate(2025, 2, 22), 123.45, "7654321", "101", 1000, 12345, "9765432100000001234550101"},
        {QDate(2025, 2, 21), 123.45, "76543210", "", 9999, 12345, "9765432100000001234550000"},
        {QDate(2025, 2, 22), 0.01, "123", "2", 1000, 1, "9000012300000001234550002"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campoLivre);
        // Both are set before the barcode is built, since it takes them from the assignor and not
        // from the title.
        boleto.Cedente()->CodigoCedente = QString::fromLatin1(c.codigo);
        boleto.Cedente()->Modalidade = QString::fromLatin1(c.modalidade);
        TRUVeTitulo* t = titulo("12345", c.valor);
        t->SetVencimento(c.vencimento);
        const QString cb = boleto.Banco()->MontarCodigoBarras(t);
        const DecodedBarcode d = decodeBarcode(cb);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        // The bank comes back as a number, so the 033 at the start of the barcode reads as 33.
        EXPECT_EQ(d.banco, 33);
        EXPECT_EQ(d.fator, c.fator);
        EXPECT_EQ(d.valorCentavos, c.centavos);
        EXPECT_EQ(d.campoLivre.toStdString(), c.campoLivre);
        QString erro;
        EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &erro), cb)
            << erro.toStdString();
    }
}

// The slip of an account that writes CNAB 400 keeps its digit after a CNAB 240 return file was read.
TEST_F(SantanderTest, SlipDigitFollowsTheAccountNotTheLastReturn) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // Reading the file moves LayoutRemessa to 240 as a side effect, which the next assertion
    // confirms.
    ASSERT_EQ(readReturnBytes(boleto, fixture("santander240.ret")), QString());
    EXPECT_EQ(boleto.LayoutRemessa, TRUVeLayoutRemessa::c240);
    // This number is used because its digit tells the layouts apart: 6 for 400 and 2 for 240. A 2
    // here would mean that the last file read had decided the slip's digit.
    TRUVeTitulo* t = titulo("975318642097");
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("975318642097 6"));
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("975318642097 6"));
}

// A callable that parses one record and adds its complaints to a list. The caller checks erros
// after the last record, and a new object is used per file so that errors are not mixed.
struct Leitura {
    QStringList erros;
    ParsedRecord operator()(const talvex::bankslip::CnabRecordLayout& l, const QString& linha) {
        ParsedRecord p = parseCnabRecord(l, linha);
        erros << p.errors;
        return p;
    }
};

// Three titles take different paths: completo has a fine, seven messages, protest and PIX data;
// baixa is a write-off; simples has neither fine nor message. The records are checked by letter
// and number first, then field by field, and the refusals at the end reuse the same titles.
TEST_F(SantanderTest, Cnab240SegmentsNumberingInstructionsAndSpecies) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    boleto.Cedente()->PIX().Chave = QStringLiteral("pix@padaria.com.br");
    boleto.Cedente()->PIX().TipoChavePIX = TRUVePIXTipoChave::tchEmail;
    TRUVeTitulo* completo = titulo("12345", 100.00);
    completo->PercentualMulta = 2.5;
    completo->DataMulta = QDate(2025, 3, 11);
    completo->Instrucao1 = QStringLiteral("7");
    completo->SetDataProtesto(QDate(2025, 3, 15));
    completo->SetDiasDeProtesto(5);
    completo->EspecieDoc = QStringLiteral("BCC");
    for (int i = 1; i <= 7; ++i)
        completo->Mensagem << QStringLiteral("Linha %1").arg(i);
    completo->QrCode()->emv = QStringLiteral("000201");
    completo->QrCode()->txId = QStringLiteral("TX1");
    TRUVeTitulo* baixa = titulo("22", 50.50);
    baixa->OcorrenciaOriginal.Tipo = O::toRemessaBaixar;
    TRUVeTitulo* simples = titulo("30", 0.01);
    simples->EspecieDoc = QStringLiteral("12");
    boleto.Cedente()->PIX().Chave.clear();
    // the key is the beneficiary's: all titles of the file see the same
    boleto.Cedente()->PIX().Chave = QStringLiteral("pix@padaria.com.br");

    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // The last title has no message: no segment S for it.
    const QString letras = QStringLiteral("PQRYSPPQY");
    // The four additional records are the headers and trailers of file and batch. The test stops
    // on a wrong count, because the fixed indexes below depend on it.
    ASSERT_EQ(r.size(), letras.size() + 4) << erro.toStdString();
    Leitura ler;
    for (int id : {0, 1}) {
        // Both headers carry the same two fields, each fifteen wide: the transmission code filled
        // with blanks on the left, the tax id with zeros.
        const ParsedRecord h =
            ler(id == 0 ? santander::headerArquivo240() : santander::headerLote240(), r[id]);
        EXPECT_EQ(h["codigoTransmissao"], QStringLiteral("        7654321"));
        EXPECT_EQ(h["inscricao"], QStringLiteral("011222333000181"));
    }
    for (int i = 0; i < letras.size(); ++i) {
        EXPECT_EQ(at(r[2 + i], 14, 1), QString(letras.at(i))) << i;
        // The sequence starts at 1 and runs on across the titles, so the write-off is 6 and the
        // last record 9.
        EXPECT_EQ(at(r[2 + i], 9, 5).toInt(), i + 1) << i;
    }
    const ParsedRecord p = ler(santander::segmentoP240(), r[2]);
    EXPECT_EQ(p["nossoNumero"], QStringLiteral("0000000123455"));
    EXPECT_EQ(p["agencia"], QStringLiteral("12345"));
    // The account 00001234567 loses two leading zeros in the record and is followed by its digit
    // 8.
    EXPECT_EQ(p["conta"] + p["contaDigito"], QStringLiteral("0012345678"));
    EXPECT_EQ(p["especie"], QStringLiteral("31"));
    EXPECT_EQ(p["vencimento"], QStringLiteral("00000000")) << "species 31 has no due date";
    // Three fields joined: protest code 1, 05 days, write-off code 2. The simple title further
    // down has no protest and gives "0002", with the same write-off code.
    EXPECT_EQ(p["codigoProtesto"] + p["diasProtesto"] + p["codigoBaixa"], QStringLiteral("1052"));
    EXPECT_EQ(p["codigoMora"], QStringLiteral("3"));
    const ParsedRecord rr = ler(santander::segmentoR240(), r[4]);
    EXPECT_EQ(rr["codigoMulta"], QStringLiteral("2"));
    EXPECT_EQ(rr["multa"], QStringLiteral("000000000000250"));
    // Segment R has room for two messages of 40 columns, so the rest goes on to segment S.
    EXPECT_EQ(rr["mensagem"],
              QStringLiteral("Linha 1").leftJustified(40) + QStringLiteral("Linha 2").leftJustified(40));
    const ParsedRecord y = ler(santander::segmentoY03240(), r[5]);
    EXPECT_EQ(y["tipoChave"], QStringLiteral("4"));
    EXPECT_EQ(y["chave"].trimmed(), QStringLiteral("pix@padaria.com.br"));
    EXPECT_EQ(y["txId"].trimmed(), QStringLiteral("TX1"));
    const ParsedRecord s = ler(santander::segmentoS240(), r[6]);
    // Messages 3 to 7 fill the five fields of segment S. They are joined before the comparison,
    // which also shows that no line slipped into a neighbouring field; both sides are trimmed
    // because the last field is filled with blanks.
    EXPECT_EQ((s["mensagem5"] + s["mensagem6"] + s["mensagem7"] + s["mensagem8"] + s["mensagem9"]).trimmed(),
              (QStringLiteral("Linha 3").leftJustified(40) + QStringLiteral("Linha 4").leftJustified(40) +
               QStringLiteral("Linha 5").leftJustified(40) + QStringLiteral("Linha 6").leftJustified(40) +
               QStringLiteral("Linha 7"))
                  .trimmed());
    EXPECT_EQ(ler(santander::segmentoP240(), r[7])["movimento"], QStringLiteral("02"));
    const ParsedRecord p3 = ler(santander::segmentoP240(), r[8]);
    EXPECT_EQ(p3["especie"], QStringLiteral("12"));
    EXPECT_EQ(p3["codigoProtesto"] + p3["diasProtesto"] + p3["codigoBaixa"], QStringLiteral("0002"));
    // The batch has 9 segments plus its header and trailer, 11 in all; the file trailer adds the
    // two file records and gives 13.
    EXPECT_EQ(ler(santander::trailerLote240(), r[r.size() - 2])["quantidadeRegistros"].toInt(), 11);
    EXPECT_EQ(ler(santander::trailerArquivo240(), r.last())["quantidadeRegistros"].toInt(), 13);
    EXPECT_TRUE(ler.erros.isEmpty()) << ler.erros.join(QLatin1Char('\n')).toStdString();

    // The titles keep their instructions: the second file is the first.
    EXPECT_EQ(completo->Instrucao1, QStringLiteral("7"));
    EXPECT_EQ(completo->Instrucao2, QString());
    // Codes worked out while writing must not go back into the titles, or a second writing would
    // start from other instructions and give another file.
    EXPECT_EQ(remessaRecords(boleto), r);

    // The first two rows are refused for their species. The last has the accepted species DM, so
    // that Instrucao2 alone causes the refusal.
    const struct {
        const char* especie;
        const char* instrucao2;
        const char* mensagem;
    } recusas[] = {
        {"NS", "", "Espécie de documento informada incorretamente!"},
        {"LC", "", "Espécie de documento informada incorretamente!"},
        {"DM", "5", "Código de Baixa/Devolução informado incorretamente!"},
    };
    for (const auto& c : recusas) {
        // The last title of the file is the one spoilt, so the refusal comes with two good titles
        // ahead of it, and still no records may be returned.
        simples->EspecieDoc = QString::fromLatin1(c.especie);
        simples->Instrucao2 = QString::fromLatin1(c.instrucao2);
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_EQ(erro.toStdString(), c.mensagem);
    }
    simples->EspecieDoc = QStringLiteral("12");
    simples->Instrucao2.clear();
    EXPECT_EQ(remessaRecords(boleto), r) << "a refused file leaves nothing behind";
}

TEST_F(SantanderTest, Cnab400RecordsWalletsMessagesAndPix) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // The code in the record depends on who issues the slip as well as on the wallet: 101 gives 1
    // when the bank issues and 5 when the client does. The collecting agency is filled in for the
    // client's 101 alone, including its short form 5, and is zeros in the other rows.
    const struct {
        TRUVeResponEmissao emissao;
        const char* carteira;
        const char* codigoCarteira;
        const char* agenciaCobradora;
    } carteiras[] = {
        {TRUVeResponEmissao::tbBancoEmite, "101", "1", "00000"},
        {TRUVeResponEmissao::tbCliEmite, "101", "5", "12345"},
        {TRUVeResponEmissao::tbCliEmite, "5", "5", "12345"}, // the short form of 101
        {TRUVeResponEmissao::tbCliEmite, "201", "6", "00000"},
    };
    for (const auto& c : carteiras) {
        SCOPED_TRACE(c.carteira);
        // The title list and the key are reset on each pass, as the expected count of six records
        // assumes two titles and no PIX record.
        boleto.ListadeBoletos().Clear();
        boleto.Cedente()->ResponEmissao = c.emissao;
        boleto.Cedente()->PIX().Chave.clear();
        TRUVeTitulo* protesto = titulo("12345", 100.00, c.carteira);
        protesto->SetDataProtesto(QDate(2025, 3, 20));
        protesto->PercentualMulta = 2.5;
        protesto->DataMulta = QDate(2025, 3, 11);
        // Six messages, at three to a record, fill two message records exactly.
        for (int i = 1; i <= 6; ++i)
            protesto->Mensagem << QStringLiteral("Mensagem número %1").arg(i);
        titulo("22", 50.50, c.carteira);
        QString erro;
        const QStringList r = remessaRecords(boleto, &erro);
        // Header, first detail, its two message records, second detail and trailer.
        ASSERT_EQ(r.size(), 6) << erro.toStdString();
        Leitura ler;
        const ParsedRecord h = ler(santander::header400(), r[0]);
        EXPECT_EQ(h["codigoTransmissao"], QStringLiteral("00000000000007654321"));
        const ParsedRecord d = ler(santander::detalhe400(), r[1]);
        // The same transmission code is filled differently by record: the header and the message
        // records put zeros on the left, the detail puts them on the right.
        EXPECT_EQ(d["codigoTransmissao"], QStringLiteral("76543210000000000000"));
        // The field holds seven digits of the number and then the digit: 0012345 and 5.
        EXPECT_EQ(d["nossoNumero"] + d["digitoNossoNumero"], QStringLiteral("00123455"));
        EXPECT_EQ(d["carteira"], QString::fromLatin1(c.codigoCarteira));
        EXPECT_EQ(d["agenciaCobradora"], QString::fromLatin1(c.agenciaCobradora));
        // Code 4 followed by the percentage with two decimals, so 2.5 becomes 0250.
        EXPECT_EQ(d["codigoMulta"] + d["multa"], QStringLiteral("40250"));
        // The test gives a protest date and no number of days; the record gets instruction 06 and
        // 10 days worked out from the date.
        EXPECT_EQ(d["instrucao1"] + d["instrucao2"] + d["diasProtesto"], QStringLiteral("060010"));
        EXPECT_EQ(d["especie"], QStringLiteral("01"));
        // The last digit of the account 1234567, then its check digit 8.
        EXPECT_EQ(d["complementoConta"] + d["contaDigito"], QStringLiteral("78"));
        const ParsedRecord m1 = ler(santander::mensagem400(), r[2]);
        EXPECT_EQ(m1["codigoTransmissao"], QStringLiteral("00000000000007654321"));
        // Messages are written in upper case and without accents in this layout.
        EXPECT_EQ(m1["mensagem1"].trimmed(), QStringLiteral("MENSAGEM NUMERO 1"));
        EXPECT_EQ(m1["mensagem3"].trimmed(), QStringLiteral("MENSAGEM NUMERO 3"));
        EXPECT_EQ(ler(santander::mensagem400(), r[3])["mensagem3"].trimmed(),
                  QStringLiteral("MENSAGEM NUMERO 6"));
        const ParsedRecord d2 = ler(santander::detalhe400(), r[4]);
        EXPECT_EQ(d2["instrucao1"] + d2["instrucao2"] + d2["diasProtesto"], QStringLiteral("000000"));
        // A title without a message has no message record: its detail is followed by the trailer.
        EXPECT_TRUE(r[5].startsWith(QLatin1Char('9'))) << r[5].toStdString();
        EXPECT_TRUE(ler.erros.isEmpty()) << ler.erros.join(QLatin1Char('\n')).toStdString();
        // The 06 in the record was worked out for the file; the title's own instruction stays
        // empty.
        EXPECT_EQ(protesto->Instrucao1, QString());
        // Compared as numbers, because a wallet given as "5" is stored as "005".
        EXPECT_EQ(protesto->Carteira().toInt(), QString::fromLatin1(c.carteira).toInt());
    }

    // This part goes on with the two titles left by the last pass of the loop. Setting a key adds
    // one PIX record per title, which takes the file from 6 records to 8.
    boleto.Cedente()->PIX().Chave = QStringLiteral("11222333000181");
    boleto.Cedente()->PIX().TipoChavePIX = TRUVePIXTipoChave::tchCNPJ;
    boleto.ListadeBoletos()[1]->TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 8);
    Leitura ler;
    const ParsedRecord pix = ler(santander::pix400(), r[6]);
    EXPECT_EQ(pix["tipoPagamento"], QStringLiteral("01"));
    // With payment of any value accepted, the maximum is the title's own value: 50.50 is written
    // as 5050 centavos.
    EXPECT_EQ(pix["valorMaximo"], QStringLiteral("0000000005050"));
    EXPECT_EQ(pix["tipoChave"], QStringLiteral("2"));
    EXPECT_EQ(pix["chave"].trimmed(), QStringLiteral("11222333000181"));
    const ParsedRecord tr = ler(santander::trailer400(), r[7]);
    // The trailer counts itself among the records, and its total is 100.00 + 50.50, or 15050
    // centavos.
    EXPECT_EQ(tr["registros"], QStringLiteral("000008"));
    EXPECT_EQ(tr["valorTotal"], QStringLiteral("0000000015050"));
    // Positions 395 to 400 hold the line's number, which has to stay without gaps when message and
    // PIX records are put in.
    for (int i = 0; i < r.size(); ++i)
        EXPECT_EQ(at(r[i], 395, 6).toInt(), i + 1);
    EXPECT_TRUE(ler.erros.isEmpty()) << ler.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(remessaRecords(boleto), r) << "written twice";
}

TEST_F(SantanderTest, CodeTablesByLayout) {
    TRUVeBancoClass* b = boleto.Banco()->BancoClass();
    // The same number can mean different things by layout: 17 is a settlement after write-off in
    // 240 and a settlement at the notary in 400. A code can also be known without having a
    // description, as 61 is.
    const struct {
        TRUVeLayoutRemessa layout;
        int codigo;
        O tipo;
        const char* descricao;
    } casos[] = {
        {TRUVeLayoutRemessa::c240, 17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
        {TRUVeLayoutRemessa::c400, 17, O::toRetornoLiquidadoEmCartorio, "17-Liquidado em Cartório"},
        {TRUVeLayoutRemessa::c400, 25, O::toRetornoRecebimentoInstrucaoProtestar, "25-Protestar Título"},
        {TRUVeLayoutRemessa::c240, 51, O::toRetornoTituloDDAReconhecidoPagador,
         "51-Título DDA Reconhecido Pelo Sacado"},
        {TRUVeLayoutRemessa::c400, 52, O::toRetornoTituloDDANaoReconhecidoPagador,
         "52-Título DDA Não Reconhecido Pelo Sacado"},
        {TRUVeLayoutRemessa::c400, 22, O::toRetornoRetiradoDeCartorio, "22-Tít. Retirado de Cartório"},
        {TRUVeLayoutRemessa::c240, 61, O::toRetornoConfirmacaoAlteracaoValorNominal, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Has to come before the three calls below, since they take no layout and depend on the
        // component's.
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(b->CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(b->TipoOcorrenciaToCod(c.tipo).toInt(), c.codigo);
        EXPECT_EQ(b->TipoOcorrenciaToDescricao(c.tipo).toStdString(), c.descricao);
    }
    // Unknown motives get their number in the width of the layout, "07" in 240 and "999" in 400.
    // For a settled title in 240 an unlisted motive gives an empty text instead. The blank at the
    // end of the first text is part of the comparison.
    const struct {
        TRUVeLayoutRemessa layout;
        O tipo;
        int motivo;
        const char* texto;
    } motivos[] = {
        {TRUVeLayoutRemessa::c240, O::toRetornoRegistroRecusado, 29,
         "Valor do desconto maior ou igual ao valor do titulo "},
        {TRUVeLayoutRemessa::c240, O::toRetornoLiquidado, 99, ""},
        {TRUVeLayoutRemessa::c240, O::toRetornoBaixaAutomatica, 7, "07 - Outros Motivos"},
        {TRUVeLayoutRemessa::c400, O::toRetornoRegistroRecusado, 999, "999 - Outros Motivos"},
        {TRUVeLayoutRemessa::c400, O::toRetornoLiquidado, 261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
    };
    for (const auto& m : motivos) {
        boleto.LayoutRemessa = m.layout;
        EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(m.tipo, m.motivo).toStdString(), m.texto);
    }
    // The layout in force here is 400, left by the last row of the table above; a row added after
    // it could change what these lines check.
    EXPECT_EQ(banco()->CodEspecieDocToTipo(19), QStringLiteral("BCC"));
    EXPECT_EQ(banco()->CodEspecieDocToTipo(4), QString());
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(98), O::toRemessaNaoProtestar);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(O::toRemessaConcederDesconto), QStringLiteral("01"));
}

// Reads the same file twice, first with the number in twelve positions and then complete. The
// flags stay set on the component, so the steps build on each other.
TEST_F(SantanderTest, Return240MotivesPixAndCompleteNumber) {
    ASSERT_EQ(readReturnBytes(boleto, fixture("santander240.ret")), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[0];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, O::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado->MotivoRejeicaoComando, (QStringList{QStringLiteral("08"), QStringLiteral("09")}));
    EXPECT_EQ(
        recusado->DescricaoMotivoRejeicaoComando,
        (QStringList{QStringLiteral("Nosso numero invalido"), QStringLiteral("Nosso numero duplicado")}));
    EXPECT_EQ(recusado->NossoNumero(), QStringLiteral("000000012345"));
    EXPECT_EQ(recusado->Sacado().CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(recusado->ValorDespesaCobranca, Currency(1.80));
    TRUVeTitulo* liquidado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(liquidado->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    // The motive text depends on the occurrence: for this settled title it tells how the payment
    // was made, not why something was refused.
    EXPECT_EQ(liquidado->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("04-Compensação eletrônica")});
    EXPECT_EQ(liquidado->ValorRecebido, Currency(202));
    EXPECT_EQ(liquidado->DataCredito, QDate(2025, 2, 25));
    EXPECT_EQ(liquidado->QrCode()->txId, QStringLiteral("TX-SANTANDER-2"));
    // The checksum is recomputed over the payload, so a code cut short or changed in reading would
    // be noticed.
    EXPECT_TRUE(crcConfere(liquidado->QrCode()->emv));
    EXPECT_EQ(boleto.NumeroArquivo, 12);
    EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("7654321")) << "kept without LeCedenteRetorno";

    // The reading now keeps all thirteen positions of the number. The maximum length stays 12
    // afterwards, so the wider reading does not carry over to titles created later.
    boleto.LerNossoNumeroCompleto = true;
    ASSERT_EQ(readReturnBytes(boleto, fixture("santander240.ret")), QString());
    EXPECT_EQ(boleto.ListadeBoletos()[1]->NossoNumero(), QStringLiteral("0000006543217"));
    EXPECT_EQ(boleto.Banco()->BancoClass()->TamanhoMaximoNossoNum(), 12);

    // A file with no title still hands over its beneficiary when asked to.
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, fixture("santander240_vazio.ret")), QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("765432100"));
}

TEST_F(SantanderTest, Return400With353MotivesAndInterest) {
    // This is the fixture's account 1234567 run together with its digit 8. It is set before the
    // reading, which is then expected to give no error.
    boleto.Cedente()->SetConta(QStringLiteral("00012345678"));
    ASSERT_EQ(readReturnBytes(boleto, fixture("santander400.ret")), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[0];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, O::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado->MotivoRejeicaoComando, (QStringList{QStringLiteral("001"), QStringLiteral("003")}));
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("001-NOSSO NUMERO NAO NUMERICO"),
                           QStringLiteral("003-DATA VENCIMENTO NAO NUMERICA")}));
    EXPECT_EQ(recusado->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(recusado->NossoNumero(), QStringLiteral("000000012345"));
    EXPECT_EQ(recusado->Aceite, TRUVeAceiteTitulo::atSim);
    TRUVeTitulo* liquidado = boleto.ListadeBoletos()[1];
    // A settled title has to end up without motives; in this layout the refused one keeps its two
    // in three digits.
    EXPECT_TRUE(liquidado->MotivoRejeicaoComando.isEmpty());
    EXPECT_DOUBLE_EQ(liquidado->ValorMoraJuros, 2.00);
    EXPECT_EQ(liquidado->EspecieDoc, QStringLiteral("NP"));
    EXPECT_EQ(liquidado->Aceite, TRUVeAceiteTitulo::atNao);
    EXPECT_EQ(liquidado->DataCredito, QDate(2025, 2, 25));
    EXPECT_EQ(boleto.NumeroArquivo, 12);

    // A beneficiary with another tax id is not accepted: the error has to mention the CNPJ. Just
    // that word is looked for, so the rest of the message is free to change.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("12345678909"));
    EXPECT_NE(readReturnBytes(boleto, fixture("santander400.ret")).indexOf(QStringLiteral("CNPJ")), -1);
}

// The bank's own files: each title compared with what a reading of the same line by position gives.
TEST_F(SantanderTest, RealReturns) {
    // These files are read with the beneficiary taken from them, so the account of SetUp need not
    // match.
    boleto.LeCedenteRetorno = true;
    const QByteArray corrigido = fixture("santander240_corrigido.ret");
    ASSERT_EQ(readReturnBytes(boleto, corrigido), QString());
    QStringList lines = fixtureLines(corrigido);
    // Collects the T segments, marked at position 14, as one of them stands for one title. Their
    // order is also the order expected of the titles.
    QStringList ts;
    for (const QString& l : lines)
        if (at(l, 14, 1) == QLatin1String("T"))
            ts << l;
    ASSERT_EQ(boleto.ListadeBoletos().Count(), ts.size());
    // Without this an empty fixture would pass, since 0 titles equal 0 lines and the loop would
    // compare nothing.
    ASSERT_FALSE(ts.isEmpty());
    for (int i = 0; i < ts.size(); ++i) {
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        // Twelve positions are taken from column 41, which matches a title's number read without
        // LerNossoNumeroCompleto.
        EXPECT_EQ(t->NossoNumero(), at(ts[i], 41, 12));
        EXPECT_EQ(t->Carteira().toInt(), at(ts[i], 54, 1).toInt());
        EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), at(ts[i], 16, 2));
        // The value is compared in whole centavos, so no rounding of fractions comes into it.
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()), at(ts[i], 78, 15).toLongLong());
        EXPECT_EQ(t->Vencimento(), QDate::fromString(at(ts[i], 70, 8), QStringLiteral("ddMMyyyy")));
    }
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("000000000104"));
    EXPECT_EQ(boleto.ListadeBoletos()[0]->OcorrenciaOriginal.Tipo,
              O::toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("11222333000181"));

    // The order of the names matters: the assertions after the loop look at the titles of the PIX
    // file, which must be the last one read.
    for (const char* nome : {"set2/cnab400/santander.ret", "set2/cnab400/santander_pix.ret"}) {
        SCOPED_TRACE(nome);
        const QByteArray bytes = cnabFixture(QString::fromLatin1(nome));
        ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
        lines = fixtureLines(bytes);
        QStringList ds;
        // Leaves out the header and the trailer by position, then keeps the lines starting with 1,
        // so that other record types do not count as titles.
        for (const QString& l : lines.mid(1, lines.size() - 2))
            if (l.startsWith(QLatin1Char('1')))
                ds << l;
        ASSERT_EQ(boleto.ListadeBoletos().Count(), ds.size());
        for (int i = 0; i < ds.size(); ++i) {
            TRUVeTitulo* t = boleto.ListadeBoletos()[i];
            // The 400 line holds seven digits of the number and the title a longer one, so just
            // the right end is compared.
            EXPECT_EQ(t->NossoNumero().right(7), at(ds[i], 63, 7));
            EXPECT_EQ(t->Carteira().toInt(), at(ds[i], 108, 1).toInt());
            EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), at(ds[i], 109, 2));
            // The expected description is looked up in the bank's table from the code on the line.
            // It has to be done after the reading, as the meaning of a code depends on the layout
            // in force.
            EXPECT_EQ(t->OcorrenciaOriginal.Descricao(),
                      boleto.Banco()->TipoOcorrenciaToDescricao(
                          boleto.Banco()->CodOcorrenciaToTipo(at(ds[i], 109, 2).toInt())));
            EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()),
                      at(ds[i], 153, 13).toLongLong());
            EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorRecebido), at(ds[i], 254, 13).toLongLong());
        }
    }
    TRUVeTitulo* pix = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pix->QrCode()->url, QStringLiteral("39a1178e-db6b-4407-bc7b-b674390acf5f"));
    EXPECT_EQ(pix->QrCode()->txId, QStringLiteral("id-da-transcao-pix"));
    EXPECT_TRUE(crcConfere(pix->QrCode()->emv)) << pix->QrCode()->emv.toStdString();
}

// One pair of titles is written in both layouts. The first uses the short wallet 5, a fine,
// protest and four messages, some accented; the second has a discount, a company as payer and the
// number whose check digit is 2 in one layout and 6 in the other. The list is cleared on each pass
// so that a file holds just its own pair.
TEST_F(SantanderTest, RemittancesMatchTheirGoldenFiles) {
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c240, TRUVeLayoutRemessa::c400}) {
        boleto.LayoutRemessa = layout;
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* um = titulo("12345", 100.00, "5");
        um->PercentualMulta = 2;
        um->DataMulta = QDate(2025, 3, 11);
        um->SetDataProtesto(QDate(2025, 3, 15));
        um->SetDiasDeProtesto(5);
        um->Mensagem =
            QStringList{QStringLiteral("Não receber após 30 dias"), QStringLiteral("Juros de 1% ao mês"),
                        QStringLiteral("Linha 3"), QStringLiteral("Linha 4")};
        TRUVeTitulo* dois = titulo("975318642097", 50.50);
        dois->ValorDesconto = Currency(5);
        dois->DataDesconto = QDate(2025, 3, 5);
        dois->Sacado().Pessoa = TRUVePessoa::pJuridica;
        dois->Sacado().CNPJCPF = QStringLiteral("11444777000161");
        expectRemittanceIsGolden(boleto, 7,
                                 layout == TRUVeLayoutRemessa::c240 ? "golden/santander240.rem"
                                                                    : "golden/santander400.rem");
    }
}

} // namespace

} // namespace santander_test
