/*
 * Exercises the reading of bank return files (CNAB 240 and 400) through TRUVeBoleto, with
 * GoogleTest cases that feed it stored sample files and records built in memory. The flow is the
 * same nearly throughout: lines are laid out by position, joined and encoded to bytes, handed over
 * as a QBuffer, and the outcome comes back as text, empty for success and the refusal message
 * otherwise. The title list, bank and beneficiary of the component are then compared with what the
 * bytes held. Bank readers come from factories that some tests replace for the whole program, so
 * each replacement has to be undone once its test is done.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/selecao_bancos.h"
#include "platform/base/text_codec.h"
#include "test_paths.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An empty relative path gives the fixture folder itself, which the file count in
// EveryBankFileIsRecognised walks.
QString fixturePath(const QString& relative) {
    return talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/cnab/")) + relative;
}

// EXPECT_TRUE does not stop the caller: a file that cannot be opened is reported by name, and the
// test goes on with an empty array, so an outcome about an empty return file may follow as a
// second failure.
QByteArray fixtureBytes(const QString& relative) {
    QFile f(fixturePath(relative));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
    return f.readAll();
}

// Turns both endings of a read into one comparable string: a refusal gives its message, a
// completed read a null string. Only ERUVeException and its descendants are turned into text;
// another exception leaves the function and fails the test. The component is passed by reference,
// so callers look at its titles and settings afterwards.
QString readOutcome(TRUVeBoleto& boleto, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        boleto.LerRetorno(&buffer);
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

// A valid CNPJ in place of the test data's invalid beneficiary id of a CNAB 240 header (positions 19-32).
QByteArray withValidHeaderCnpj(QByteArray bytes) {
    // Positions count from the first character after a UTF-8 byte-order mark, so its three bytes
    // are added to the offset. The text put in is as long as the one taken out (14 for 14), which
    // keeps the line at its width and the offsets after it valid.
    const int start = bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;
    bytes.replace(start + 18, 14, "11222333000181");
    // Caixa reads the id from the batch header (positions 19-33).
    const qsizetype lote = bytes.indexOf('\n') + 1;
    // Without a line break indexOf gives -1 and lote becomes 0, meaning there is no second line.
    // Otherwise position 8 of that line must be "1", the record type of a batch header, before
    // anything in it is overwritten; other second lines stay as they are.
    if (lote > 0 && bytes.mid(lote + 7, 1) == "1")
        bytes.replace(lote + 18, 15, "011222333000181");
    return bytes;
}

// The same for a CNAB 400 file whose first detail carries the invalid id (positions 2-17 of the second line).
QByteArray withValidDetailCnpj400(QByteArray bytes) {
    // The bytes must hold a line break: without one, start would be 0 and the header itself would
    // be overwritten. The 16 characters put in are "02" for the kind of id followed by the 14
    // digits of a CNPJ, filling positions 2 to 17 exactly.
    const qsizetype start = bytes.indexOf('\n') + 1;
    bytes.replace(start + 1, 16, "0211222333000181");
    return bytes;
}

// The generic readers under Itaú's number: the tests of the frame read their synthetic 341 files with it,
// apart from Itaú's own reader.
class Generico341 : public TRUVeBancoClass {
public:
    // Only the number and the name are set, so everything else, including LerRetorno240 and 400
    // behaviour, comes from TRUVeBancoClass.
    explicit Generico341(TRUVeBanco* owner) : TRUVeBancoClass(owner) {
        fpNumero = 341;
        fpNome = QStringLiteral("BANCO ITAU SA");
    }
};

// Scope guard for the factory of cobItau: creating it installs Generico341, destroying it puts
// back the factory found before. Bank objects are built by the factory in force at the time, so
// the guard has to exist before a component selects cobItau. Guards and manual replacements must
// be undone in the reverse order of their making.
struct GenericReaderAs341 {
    talvex::bankslip::BancoFactory previous = talvex::bankslip::replaceBancoFactory(
        TRUVeTipoCobranca::cobItau, [](TRUVeBanco* owner) -> std::unique_ptr<TRUVeBancoClass> {
            return std::make_unique<Generico341>(owner);
        });
    ~GenericReaderAs341() { talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobItau, previous); }
};

// One sample file with what reading it should give. When refusal is not empty, layout, banco and
// titulos are not compared, so their values in such rows prove nothing about the file.
struct FixtureCase {
    const char* file;
    // Asks for the file's beneficiary id to be replaced in memory before reading; the file on disk
    // is not touched. The layout decides which of the two helpers does it.
    bool fixCnpj;
    int layout; // 240 or 400
    int banco;
    int titulos;
    const char* refusal; // empty when the file reads
};

// One row for each file below the fixture folder: the test counts the files and compares the
// number with the rows, so a file added or removed needs its row added or removed too. Messages
// are UTF-8 and compared whole, line breaks included.
const FixtureCase kFixtures[] = {
    // One blank past position 240 on line 2: read as the line without it.
    {"set1/cnab240/retorno_bb.ret", true, 240, 1, 5, ""},
    {"set1/cnab240/retorno_cnab240_caixa.ret", true, 240, 104, 9, ""},
    {"set1/cnab240/retorno_santander.ret", true, 240, 33, 1, ""},
    {"set1/cnab400/retorno-cb030400-bradesco.ret", false, 400, 237, 7, ""},
    {"set1/cnab400/retorno-cnab400-bb.ret", false, 400, 1, 1, ""},
    {"set1/cnab400/retorno-cnab400-itau.ret", true, 400, 341, 4, ""},
    {"set2/cnab240/banco_brasil.ret", true, 240, 1, 5, ""},
    // A header with blanks past 240 and lines that lost their closing blanks.
    {"set2/cnab240/btg.ret", false, 240, 208, 2, ""},
    {"set2/cnab240/caixa.ret", true, 240, 104, 9, ""},
    {"set2/cnab240/santander.ret", true, 240, 33, 1, ""},
    {"set2/cnab400/banco_brasil.ret", false, 400, 1, 1, ""},
    {"set2/cnab400/banrisul.ret", false, 400, 41, 1, ""},
    {"set2/cnab400/bb.ret", false, 400, 1, 1, ""},
    {"set2/cnab400/bnb.ret", false, 400, 4, 10, ""},
    {"set2/cnab400/bradesco.ret", false, 400, 237, 7, ""},
    {"set2/cnab400/cef.ret", false, 400, 104, 1, ""},
    {"set2/cnab400/delbank.ret", false, 400, 0, 0,
     "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 435"},
    {"set2/cnab400/fibra.ret", false, 400, 224, 11, ""},
    {"set2/cnab400/hsbc.ret", false, 400, 399, 1, ""},
    {"set2/cnab400/inter.ret", false, 400, 77, 1, ""},
    {"set2/cnab400/itau.ret", true, 400, 341, 4, ""},
    {"set2/cnab400/ourinvest.ret", false, 400, 0, 0,
     "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 712"},
    {"set2/cnab400/pine.ret", false, 400, 643, 5, ""},
    {"set2/cnab400/remessa.txt", false, 400, 0, 0,
     "Arquivo de retorno Stream de Retorno, linha 1: campo identificação (posições 1 a 9): valor "
     "\"01REMESSA\" não é o de um arquivo de retorno (02RETORNO); não é um arquivo de retorno de cobrança "
     "CNAB 400.\r\nNada do arquivo foi lido nem lançado; peça ao banco um novo arquivo de retorno."},
    {"set2/cnab400/santander.ret", false, 400, 33, 1, ""},
    {"set2/cnab400/santander_pix.ret", false, 400, 33, 1, ""},
    // Its header's date of writing (95-102, yyyymmdd) is "11111600", no date: the file is refused before its
    // tax id (all nines, no CPF or CNPJ) is looked at.
    {"set2/cnab400/sicredi.ret", false, 400, 748, 0,
     "Arquivo de retorno Stream de Retorno, linha 1, campo dataGravacao (posições 95 a 102): valor "
     "\"11111600\" "
     "não é uma data.\r\nNada do arquivo foi lido nem lançado; peça ao banco um novo arquivo de retorno."},
    {"set2/exemplos/bradesco.ret", false, 400, 237, 1, ""},
    // A line of one blank after the trailer.
    {"set2/exemplos/btg.ret", false, 240, 208, 2,
     "Arquivo de retorno Stream de Retorno, linha 9: a linha tem 1 posições; o layout CNAB 240 pede "
     "240.\r\nNada do arquivo foi lido nem lançado; peça ao banco um novo arquivo de retorno."},
    {"set2/exemplos/itau.ret", true, 400, 341, 1, ""},
};

// Each row gets its own TRUVeBoleto, so no bank, account or title passes from one file to the next
// and the order of the rows does not matter.
TEST(RetornoFixturesTest, EveryBankFileIsRecognised) {
    for (const FixtureCase& c : kFixtures) {
        TRUVeBoleto boleto;
        // No bank or account is set up here, so the component has to take both from the file
        // instead of comparing the file with a registered account.
        boleto.LeCedenteRetorno = true;
        QByteArray bytes = fixtureBytes(QString::fromLatin1(c.file));
        if (c.fixCnpj)
            bytes = c.layout == 240 ? withValidHeaderCnpj(bytes) : withValidDetailCnpj400(bytes);
        const QString outcome = readOutcome(boleto, bytes);
        EXPECT_EQ(outcome, QString::fromUtf8(c.refusal)) << c.file;
        // Tests the first character: it is the terminating zero when the row expects no refusal. A
        // refused file has no titles worth comparing, so the row ends here.
        if (*c.refusal)
            continue;
        // Anything other than c240 counts as 400 here, which is enough to tell the two layouts
        // apart.
        EXPECT_EQ(boleto.LayoutRemessa == TRUVeLayoutRemessa::c240 ? 240 : 400, c.layout) << c.file;
        EXPECT_EQ(boleto.Banco()->Numero(), c.banco) << c.file;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), c.titulos) << c.file;
    }
    // Every copied file has its row.
    QDirIterator it(fixturePath(QString()), QDir::Files, QDirIterator::Subdirectories);
    // Only the numbers are compared. That the names in the rows exist is already checked above,
    // where each file is opened.
    int files = 0;
    while (it.hasNext()) {
        it.next();
        ++files;
    }
    EXPECT_EQ(files, int(std::size(kFixtures)));
}

// A record of the given length with texts placed at 1-based positions.
QString record(int length, std::initializer_list<std::pair<int, const char*>> parts) {
    // Starts from blanks and overwrites as many characters as each text has, so the line keeps its
    // length as long as a text ends within it; one running past the end would lengthen the line.
    // For example {77, "341"} fills indexes 76 to 78. Texts are decoded from UTF-8 first, so an
    // accented letter takes one position, and where parts overlap the later one wins.
    QString line(length, QLatin1Char(' '));
    for (const auto& [pos, text] : parts) {
        const QString t = QString::fromUtf8(text);
        line.replace(pos - 1, t.size(), t);
    }
    return line;
}

// The line break also follows the last line. Windows-1252 uses one byte per character, so the
// width in bytes equals the width built by record(). The eol parameter lets tests produce LF, CR
// or CR CR LF files from the same lines.
QByteArray fileOf(const QStringList& lines, const char* eol = "\r\n") {
    return EncodeWin1252(lines.join(QLatin1String(eol)) + QLatin1String(eol));
}

// The order of the members matters: generico is built before boleto, so the bank chosen in SetUp
// is already a Generico341, and it is destroyed after boleto, so the earlier factory returns only
// once the component is gone.
struct Retorno400Test : ::testing::Test {
    GenericReaderAs341 generico;
    TRUVeBoleto boleto;
    // Values the tests look for again: the company code 4455 in 27-46, compared with the
    // registered one; the bank number in 77-79; the writing date 140126 (ddmmyy) in 95-100, 14
    // January 2026; the file number 57 from 109; the credit date 150126 from 380.
    QString header = record(400, {{1, "02RETORNO01COBRANCA"},
                                  {27, "00000000000000004455"},
                                  {47, "PADARIA"},
                                  {77, "341"},
                                  {95, "140126"},
                                  {109, "00057"},
                                  {380, "150126"},
                                  {395, "000001"}});
    // The "9" in position 1 is what makes the file complete. The closing number stays 000004
    // whatever the file holds: files of two, three and seven lines are read with this same
    // trailer.
    QString trailer = record(400, {{1, "9201341"}, {395, "000004"}});

    // The registered account has to agree with the records or every read would be refused: code
    // 4455 with the header, and account 98765 with positions 30-39 of the details, where it stands
    // as 0000098765.
    void SetUp() override {
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
        boleto.Cedente()->CodigoCedente = QStringLiteral("4455");
        boleto.Cedente()->SetAgencia(QStringLiteral("1234"));
        boleto.Cedente()->SetConta(QStringLiteral("98765"));
    }
    // Builds a detail that differs only in the occurrence (109), the motives (319) and the
    // character at 295. The account field and the payer's number share positions 38-39, so the
    // "65" that ends account 0000098765 also opens the number read as "65-SEU-001". Amounts are in
    // cents: 0000000015050 is 150.50.
    QString detalhe(const char* ocorrencia, const char* motivos, const char* p295 = " ") {
        return record(400, {{1, "102"},
                            {4, "11222333000181"},
                            {22, "109"},
                            {26, "1234"},
                            // The generic account (30-39) runs into the payer's number (38-62).
                            {30, "00000987"},
                            {38, "65-SEU-001"},
                            {71, "0000001234"},
                            {109, ocorrencia},
                            {111, "100226"},
                            {117, "DOC-1"},
                            {147, "050326"},
                            {153, "0000000015050"},
                            {166, "237"},
                            {169, "0450"},
                            {176, "0000000000250"},
                            {254, "0000000015300"},
                            {267, "0000000000250"},
                            {295, p295},
                            {296, "110226"},
                            {319, motivos}});
    }
    QString read(const QByteArray& bytes) { return readOutcome(boleto, bytes); }
};

TEST_F(Retorno400Test, DetailFieldsAndMotives) {
    // Motives are read two characters at a time: "00A1  3900" splits into 00, A1, a blank pair, 39
    // and 00, of which 00, A1 and 39 remain. The two details with occurrence 19 have blank
    // motives, and their result comes from position 295 instead.
    const QStringList lines = {header,
                               detalhe("06", "0000000000"),
                               detalhe("03", "0000000000"),
                               detalhe("19", "          ", "A"),
                               detalhe("19", "          ", "X"),
                               detalhe("03", "00A1  3900"),
                               trailer};
    // ASSERT is used here and for the count below because the checks that follow index into the
    // list; after a failed read they would reach for titles that are not there.
    ASSERT_EQ(read(fileOf(lines)), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    EXPECT_EQ(boleto.NumeroArquivo, 57);
    EXPECT_EQ(boleto.DataArquivo, QDate(2026, 1, 14));
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2026, 1, 15));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->SeuNumero.trimmed(), QStringLiteral("65-SEU-001"));
    EXPECT_EQ(t->NumeroDocumento.trimmed(), QStringLiteral("DOC-1"));
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("0000001234"));
    EXPECT_EQ(t->Carteira(), QStringLiteral("109"));
    EXPECT_EQ(t->Vencimento(), QDate(2026, 3, 5));
    EXPECT_EQ(t->DataOcorrencia, QDate(2026, 2, 10));
    EXPECT_EQ(t->DataCredito, QDate(2026, 2, 11));
    EXPECT_EQ(t->ValorDocumento(), Currency(150.5));
    // 0000000015300 from position 254 is 153.00, the sum of the 150.50 of the title and the 2.50
    // of interest. Both the paid and the received amount must show it.
    EXPECT_EQ(t->ValorPago, Currency(153));
    EXPECT_EQ(t->ValorRecebido, Currency(153));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 2.5);
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
    EXPECT_EQ(t->Liquidacao.Banco, 237);
    EXPECT_EQ(t->Liquidacao.Agencia, QStringLiteral("0450"));
    // Occurrence 06 always carries its first motive, 03 with zeros reads "Sem Motivo".
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
    EXPECT_EQ(boleto.ListadeBoletos()[1]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Sem Motivo")});
    EXPECT_EQ(boleto.ListadeBoletos()[2]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("A - Aceito")});
    // The letter X is kept as the motive itself, while its description is the one for a discarded
    // command; the letter A above is described as accepted.
    EXPECT_EQ(boleto.ListadeBoletos()[3]->MotivoRejeicaoComando, QStringList{QStringLiteral("X")});
    EXPECT_EQ(boleto.ListadeBoletos()[3]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("D - Desprezado")});
    // A motive that is not a number stays as text; blanks are zeros and zeros after the first are skipped.
    EXPECT_EQ(boleto.ListadeBoletos()[4]->MotivoRejeicaoComando,
              (QStringList{QStringLiteral("00"), QStringLiteral("A1"), QStringLiteral("39")}));
}

// A line is read exactly or the whole file is refused, naming the line and the field: a line one position
// short would shift an amount (5,00 read as 50,00), letters or a sign in an amount would read as something
// else.
TEST_F(Retorno400Test, LinesAreReadExactlyOrTheFileIsRefused) {
    const QString d = detalhe("06", "0000000000");
    // A bare LF ends a line as well as CR LF does; the further reads below add a byte-order mark,
    // CR CR LF and a closing 0x1A byte to what is accepted.
    ASSERT_EQ(read(fileOf({header, d, trailer}, "\n")), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos()[0]->ValorDocumento(), Currency(150.5));
    // A BOM and a final line break with nothing after it are no content.
    EXPECT_EQ(read("\xef\xbb\xbf" + fileOf({header, d, trailer}) + "\r\n"), QString());
    // Lines ended by CR CR LF, as a text-mode transfer of a CR LF file leaves them.
    EXPECT_EQ(read(fileOf({header, d, trailer}, "\r\r\n")), QString());
    // Still one title after several reads on the same component: a new file replaces the titles of
    // the last one and does not add to them.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    // The old end-of-file mark straight after the trailer, with no line break before it.
    EXPECT_EQ(read(EncodeWin1252(QStringList{header, d, trailer}.join(QStringLiteral("\r\n"))) + "\x1a"),
              QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);

    // Overwrites text at a 1-based position without changing the length, so a case breaks the
    // content of a field and not the width of its line. The line is taken by value, leaving d and
    // header intact for the next case.
    const auto com = [](QString line, int position, const char* text) {
        return line.replace(position - 1, int(qstrlen(text)), QString::fromLatin1(text));
    };
    // Widths follow from the record: removing one character gives 399, adding a blank 401, and
    // trimming leaves 328, because the last text is ten motive digits starting at 319. 310226
    // consists of digits only but names 31 February, so it is refused as a date and not as a
    // number.
    const struct {
        const char* caso;
        QByteArray bytes;
        const char* onde; // what the message names
    } cases[] = {
        {"short", fileOf({header, QString(d).remove(160, 1), trailer}),
         "linha 2: a linha tem 399 posições; o layout CNAB 400 pede 400"},
        {"long", fileOf({header, d + QStringLiteral(" "), trailer}),
         "linha 2: a linha tem 401 posições; o layout CNAB 400 pede 400"},
        {"trimmed", fileOf({header, d.trimmed(), trailer}), "linha 2: a linha tem 328 posições"},
        {"letters", fileOf({header, com(d, 153, "00000000150S0"), trailer}),
         "linha 2, campo valor (posições 153 a 165): valor \"00000000150S0\" não é um número"},
        {"blank inside", fileOf({header, com(d, 153, "0000000015 50"), trailer}),
         "linha 2, campo valor (posições 153 a 165): valor \"0000000015 50\" não é um número"},
        {"blank first", fileOf({header, com(d, 153, " 000000015050"), trailer}),
         "linha 2, campo valor (posições 153 a 165): valor \" 000000015050\" não é um número"},
        {"negative", fileOf({header, com(d, 153, "-000000015050"), trailer}),
         "linha 2, campo valor (posições 153 a 165): valor \"-000000015050\" não é um número"},
        {"bad date", fileOf({header, com(d, 147, "310226"), trailer}),
         "linha 2, campo vencimento (posições 147 a 152): valor \"310226\" não é uma data"},
        {"header date", fileOf({com(header, 95, "1401AB"), d, trailer}),
         "linha 1, campo dataGravacao (posições 95 a 100): valor \"1401AB\" não é um número"},
        {"CR only", fileOf({header, d, trailer}, "\r"), "linha 1: a linha termina só com CR"},
        {"CR inside", fileOf({header, d + QStringLiteral("\r") + d, trailer}, "\n"),
         "linha 2: a linha termina só com CR"},
    };
    // All cases run on one component, which still holds the title of the last good read when the
    // first case starts. The zero count after each refusal therefore shows that a refused file
    // also clears the titles of the file before it.
    for (const auto& c : cases) {
        const QString message = read(c.bytes);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Arquivo de retorno Stream de Retorno, ")))
            << c.caso << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.onde))) << c.caso << ": " << message.toStdString();
        EXPECT_TRUE(
            message.endsWith(QStringLiteral("Nada do arquivo foi lido nem lançado; peça ao banco um novo "
                                            "arquivo de retorno.")))
            << c.caso;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0) << c.caso;
    }
    // Another bank's file is refused before a line of it is read.
    EXPECT_EQ(read(fileOf({com(header, 77, "237"), d, trailer})),
              QStringLiteral("Arquivo de retorno do banco 237 não pertence à conta do banco 341"));
    // The bank number of the header is compared before the lines are, so this message names the
    // two banks and no line or field.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(Retorno400Test, Refusals) {
    const QString d = detalhe("06", "0000000000");
    // In the last case only positions 30-37 are changed to 00000111; the "65" in 38-39 stays,
    // which is why the message quotes 0000011165. The registered account 98765 is shown filled
    // with zeros to the same ten digits.
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {QByteArray(),
         "O Arquivo de Retorno (Stream de Retorno)\r\nestá vazio.\r\n Não há dados para processar"},
        {fileOf({header, d}),
         "Arquivo de retorno Stream de Retorno, linha 2: campo tipo de registro (posição 1): valor \"1\"; o "
         "arquivo está incompleto, a última linha não é o trailer (tipo de registro \"9\").\r\nNada do "
         "arquivo "
         "foi lido nem lançado; peça ao banco um novo arquivo de retorno."},
        {fileOf({header + QString(100, QLatin1Char('x')), trailer}),
         "Arquivo de retorno Stream de Retorno, linha 1: a linha tem 500 posições; o layout CNAB 400 pede "
         "400.\r\nNada do arquivo foi lido nem lançado; peça ao banco um novo arquivo de retorno."},
        {fileOf({QString(header).replace(26, 20, QStringLiteral("00000000000000009999")), d, trailer}),
         "Arquivo de retorno Stream de Retorno, linha 1, campo código da empresa (posições 27 a 46): valor "
         "\"00000000000000009999\" não confere com o cadastro da conta escolhida (4455).\r\nNada do arquivo "
         "foi "
         "lido nem lançado; confira se o arquivo é da conta escolhida ou escolha a conta do arquivo."},
        // The account stands in the first detail, not in the header.
        {fileOf({header, QString(d).replace(29, 8, QStringLiteral("00000111")), trailer}),
         "Arquivo de retorno Stream de Retorno, linha 2, campo conta do beneficiário (posições 30 a 39): "
         "valor "
         "\"0000011165\" não confere com o cadastro da conta escolhida (0000098765).\r\nNada do arquivo foi "
         "lido nem "
         "lançado; confira se o arquivo é da conta escolhida ou escolha a conta do arquivo."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.bytes).toStdString(), c.message);
    // The rows run from an empty file to a wrong account found only in a detail line; none of them
    // may leave a title behind.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(Retorno400Test, BankIsSelectedFromTheFileWhenNoneIsChosen) {
    boleto.LeCedenteRetorno = true;
    // Undoes the bank chosen in SetUp, so that the number in positions 77-79 of the header has to
    // select it. With LeCedenteRetorno set, the name comes from the header and the tax id from the
    // detail, which is given back with its punctuation.
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobNenhum);
    ASSERT_EQ(read(fileOf({header, detalhe("06", "0000000000"), trailer})), QString());
    EXPECT_EQ(boleto.Banco()->TipoCobranca(), TRUVeTipoCobranca::cobItau);
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA"));
    EXPECT_EQ(boleto.Cedente()->CNPJCPF(), QStringLiteral("11.222.333/0001-81"));

    // Index 76 is position 77: only the bank number changes, from 341 to 637. The bank chosen by
    // the previous read is cleared again on the next line, since otherwise a file of another bank
    // would be refused.
    QString sofisa = QString(header).replace(76, 3, QStringLiteral("637"));
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobNenhum);
    EXPECT_EQ(read(fileOf({sofisa, record(400, {{1, "1"}, {83, "121"}, {109, "02"}}), trailer})).left(0),
              QString());
    EXPECT_EQ(boleto.Banco()->TipoCobranca(), TRUVeTipoCobranca::cobBancoSofisa);
    // A refused file (here: no detail) leaves the component without a bank, as it was.
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobNenhum);
    EXPECT_NE(read(fileOf({sofisa})), QString());
    EXPECT_EQ(boleto.Banco()->TipoCobranca(), TRUVeTipoCobranca::cobNenhum);
}

// Covers how CNAB 240 segments combine: a T opens a title, the U after it completes that title,
// and other segments leave it alone. Afterwards the same component is given files with a bad
// characteristic, the wrong direction and another beneficiary.
TEST(Retorno240Test, SegmentsMakeTitlesAndBadCharacteristicStops) {
    GenericReaderAs341 generico;
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    // Position 18 holds the kind of id, "2", and 19-32 the CNPJ, which must match the one
    // registered just above. The "2" in 143 marks a return file, and dates have a four-digit year
    // here (ddmmyyyy).
    const QString header = record(240, {{1, "34100000"},
                                        {18, "211222333000181"},
                                        {73, "LOJA"},
                                        {143, "2"},
                                        {144, "14012026"},
                                        {158, "000009"}});
    // Segment T with the characteristic (58) and the nosso número (46) to be tried. The amount
    // 000000000012345 is in cents, 123.45, and the motives "A1  00" leave only A1, as the blank
    // pair and the zeros after it are dropped.
    const auto t = [](const char* carac, const char* nosso) {
        return record(240, {{1, "3410001300001T 06"},
                            {46, nosso},
                            {58, carac},
                            {74, "05032026"},
                            {82, "000000000012345"},
                            {199, "000000000000150"},
                            {214, "A1  00"}});
    };
    // Segment U brings what was received, 12400 cents or 124.00, and the occurrence date 10022026.
    // The credit date is all zeros, which must leave DataCredito invalid and not stop the read.
    const QString u = record(
        240, {{1, "3410001300002U 06"}, {78, "000000000012400"}, {138, "10022026"}, {146, "00000000"}});
    // A U that comes before the first T has no title to complete; it must be passed over without
    // creating one.
    const QString uSolto = record(240, {{1, "3410001300002U 06"}});
    // Segments W and Y after the U hold other data where a U has its amounts and dates.
    const auto outro = [](const char* segmento) {
        return record(240, {{1, "3410001300003"},
                            {14, segmento},
                            {15, " 06"},
                            {18, "999999999999999999999999999999999999999999999999999999999999999999999999999"
                                 "999999999999999999999999999999999999999999999"},
                            {138, "01012030"}});
    };
    // Record type 5 in position 8 closes the batch; type 9 on the next line closes the file.
    const QString lote = record(240, {{1, "34100015"}});
    const QString trailer = record(240, {{1, "34199999"}});

    // The two T lines are what makes the expected count of two. The W and Y stand between the
    // first title's U and the next T, where a reader that took them for a U would overwrite 124.00
    // with nines and the date with 1 January 2030.
    QBuffer buffer;
    buffer.setData(fileOf({header, uSolto, t("1", "0000000042"), u, outro("W"), outro("Y"),
                           t(" ", "0000000043"), u, lote, trailer}));
    buffer.open(QIODevice::ReadOnly);
    ASSERT_NO_THROW(boleto.LerRetorno(&buffer));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* first = boleto.ListadeBoletos()[0];
    EXPECT_EQ(first->NossoNumero(), QStringLiteral("0000000042"));
    EXPECT_EQ(first->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(first->ValorRecebido, Currency(124));
    EXPECT_EQ(first->DataOcorrencia, QDate(2026, 2, 10));
    EXPECT_FALSE(first->DataCredito.isValid());
    EXPECT_EQ(first->MotivoRejeicaoComando, QStringList{QStringLiteral("A1")});
    EXPECT_EQ(boleto.NumeroArquivo, 9);
    EXPECT_EQ(boleto.DataArquivo, QDate(2026, 1, 14));

    // A characteristic is already set in the component, yet "X" in position 58 must stop the read
    // and not fall back on it. A blank in the same position was accepted above.
    boleto.Cedente()->CaracTitulo = TRUVeCaracTitulo::tcVendor;
    EXPECT_EQ(readOutcome(boleto, fileOf({header, t("X", "0000000042"), trailer})),
              QStringLiteral("Linha 2, posição 58: característica do título inválida \"X\""));
    // Index 142 is position 143: "1" in place of "2" makes it a file sent to the bank, which is
    // refused as not being a return file at all.
    EXPECT_EQ(
        readOutcome(boleto, fileOf({QString(header).replace(142, 1, QStringLiteral("1")), trailer})),
        QStringLiteral("Arquivo de retorno Stream de Retorno, linha 1: campo remessaRetorno (posição 143): "
                       "valor \"1\" não é o de um arquivo de retorno (2); não é um arquivo de retorno de "
                       "cobrança CNAB 240.\r\nNada do arquivo foi lido nem lançado; peça ao banco um novo "
                       "arquivo de retorno."));
    // Only the 14 digits in positions 19-32 are exchanged; the kind of id before them stays. The
    // message shows the file's number bare and the registered one punctuated.
    EXPECT_EQ(
        readOutcome(boleto,
                    fileOf({QString(header).replace(18, 14, QStringLiteral("11444777000161")), trailer})),
        QStringLiteral("Arquivo de retorno Stream de Retorno, linha 1, campo CNPJ/CPF do beneficiário "
                       "(posições 19 a 32): valor \"11444777000161\" não confere com o cadastro da conta "
                       "escolhida (11.222.333/0001-81).\r\nNada do arquivo foi lido nem lançado; confira se "
                       "o arquivo é da conta escolhida ou escolha a conta do arquivo."));
}

// The lines of a file are read where the component holds its text, which the next file takes over: what the
// titles of a file hold, and what was copied from them, stays that file's.
TEST(Retorno240Test, TextsReadStayWhenTheNextFileIsRead) {
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoSicoob);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetAgencia(QStringLiteral("1234"));
    boleto.Cedente()->SetConta(QStringLiteral("12345"));
    boleto.Cedente()->ContaDigito = QStringLiteral("6");
    // Builds a complete file, from header and batch header through one T and U pair to both
    // trailers, in which only the three texts in positions 59, 106 and 149 vary. Whatever differs
    // between the two reads below therefore comes from those texts.
    const auto arquivo = [](const char* seu, const char* documento, const char* nome) {
        return fileOf({record(240, {{1, "75600000"},
                                    {18, "211222333000181"},
                                    {53, "012345"},
                                    {59, "0000000123456"},
                                    {143, "2"},
                                    {144, "14012026"}}),
                       record(240, {{1, "75600011T01"}, {18, "2011222333000181"}}),
                       record(240, {{1, "7560001300001T 06"},
                                    {46, "0000000042"},
                                    {59, documento},
                                    {106, seu},
                                    {149, nome},
                                    {214, "0000000000"}}),
                       record(240, {{1, "7560001300002U 06"}, {138, "10022026"}}),
                       record(240, {{1, "75600015"}}), record(240, {{1, "75699999"}})});
    };
    ASSERT_EQ(readOutcome(boleto, arquivo("SEU-A", "DOC-A", "PAGADOR A")), QString());
    // QString copies share their data with the source. If the title's text merely pointed into the
    // buffer holding the file, these copies would point there too and change with the next read.
    // The copies are what is checked later; primeiro is not used after the second read, as the
    // list is filled anew by it.
    const TRUVeTitulo* primeiro = boleto.ListadeBoletos()[0];
    const QString seu = primeiro->SeuNumero, documento = primeiro->NumeroDocumento,
                  nome = primeiro->Sacado().NomeSacado;
    EXPECT_EQ(seu, QStringLiteral("SEU-A"));
    EXPECT_EQ(documento.trimmed(), QStringLiteral("DOC-A"));
    EXPECT_EQ(nome, QStringLiteral("PAGADOR A"));

    // Runs of Z longer than the first file's texts in the same positions, so that a text still
    // tied to the old buffer would show the letter at once.
    ASSERT_EQ(
        readOutcome(boleto, arquivo("ZZZZZZZZZZZZZZZZZZZZZZZZZ", "ZZZZZZZZZZZZZZZ", "ZZZZZZZZZZZZZZZZZZZZ")),
        QString());
    EXPECT_EQ(seu, QStringLiteral("SEU-A"));
    EXPECT_EQ(documento.trimmed(), QStringLiteral("DOC-A"));
    EXPECT_EQ(nome, QStringLiteral("PAGADOR A"));
    EXPECT_EQ(boleto.ListadeBoletos()[0]->SeuNumero, QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZ"));
}

// Reads by folder and file name, unlike the other tests, which pass a device. The same file is
// first placed outside the return folder and then copied into it, so the location alone decides
// the outcome.
TEST(RetornoFileTest, OnlyTheBaseNameInsideTheReturnFolder) {
    GenericReaderAs341 generico;
    QTemporaryDir dir;
    TRUVeBoleto boleto;
    // Gives the message of an ERUVeBoleto or a null string on success, and reads the component's
    // current folder and name at each call because it captures by reference.
    const auto message = [&] {
        try {
            boleto.LerRetorno();
        } catch (const ERUVeBoleto& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message(), QStringLiteral("NomeArqRetorno deve ser informado."));
    QFile outside(dir.path() + QStringLiteral("/fora.ret"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(fixtureBytes(QStringLiteral("set2/exemplos/itau.ret")));
    // Closing writes out what QFile still buffers, so the later copy takes the whole file.
    outside.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("retornos")));
    boleto.DirArqRetorno = dir.path() + QStringLiteral("/retornos");
    // This path does lead to an existing file, one level above the return folder. The expected
    // message shows that the "../" is dropped and fora.ret is looked for inside the folder, where
    // it does not exist yet.
    boleto.NomeArqRetorno = QStringLiteral("../fora.ret");
    EXPECT_EQ(message(), QStringLiteral("Arquivo não encontrado:\r\n") + boleto.DirArqRetorno +
                             QStringLiteral("/fora.ret"));
    // Once the file is in the folder the unchanged name "../fora.ret" finds it there.
    ASSERT_TRUE(QFile::copy(outside.fileName(), boleto.DirArqRetorno + QStringLiteral("/fora.ret")));
    boleto.LeCedenteRetorno = true;
    EXPECT_EQ(message(), QString());
    EXPECT_EQ(boleto.Banco()->Numero(), 341);
}

// Branch and account are compared by value, without regard to leading zeros: registered 123 equals
// 0123 and 00045678 equals 45678, while a different last digit throws. An empty argument is not
// compared.
TEST(ValidarDadosRetornoTest, BranchAccountAndTaxId) {
    TRUVeBoleto boleto;
    boleto.Cedente()->SetAgencia(QStringLiteral("123"));
    boleto.Cedente()->SetConta(QStringLiteral("00045678"));
    boleto.Cedente()->CodigoCedente = QStringLiteral("7788");
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    TRUVeBancoClass* banco = boleto.Banco()->BancoClass();
    EXPECT_TRUE(banco->ValidarDadosRetorno(QStringLiteral("0123"), QStringLiteral("45678")));
    EXPECT_THROW(banco->ValidarDadosRetorno(QStringLiteral("0123"), QStringLiteral("45679")), ERUVeBoleto);
    EXPECT_THROW(banco->ValidarDadosRetorno(QStringLiteral("0124"), QStringLiteral("45678")), ERUVeBoleto);
    // With the fourth argument true the second one is compared with CodigoCedente, again without
    // leading zeros: 007788 matches 7788 although the registered account is 45678.
    EXPECT_TRUE(banco->ValidarDadosRetorno(QStringLiteral("123"), QStringLiteral("007788"), QString(), true));
    EXPECT_TRUE(banco->ValidarDadosRetorno(QString(), QString(), QStringLiteral("11222333000181")));
    EXPECT_THROW(banco->ValidarDadosRetorno(QString(), QString(), QStringLiteral("11222333000182")),
                 ERUVeBoleto);
    // When the beneficiary is to be taken from the file there is nothing to compare with, so even
    // values that match nothing are accepted.
    boleto.LeCedenteRetorno = true;
    EXPECT_TRUE(banco->ValidarDadosRetorno(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9")));
}

// A reader that widens the nosso número and renames the bank for its own file, then fails or succeeds.
class WideningBanco : public TRUVeBancoClass {
public:
    // Static because the factory creates the reader inside the component, where the test has no
    // object to set it on. It has to be set before each read.
    static inline bool fail = false;
    explicit WideningBanco(TRUVeBanco* owner) : TRUVeBancoClass(owner) {
        fpNumero = 341;
        fpNome = QStringLiteral("Banco Largo");
    }
    // The changes are made before the possible throw, so that both endings, by exception and by
    // normal return, start from altered members. In the successful case the inherited reader then
    // works with the widened number.
    void LerRetorno400(const QStringList& lines) override {
        fpTamanhoMaximoNossoNum = 12;
        fpNome = QStringLiteral("outro nome");
        fpLayoutVersaoArquivo = 99;
        if (fail)
            throw ERUVeBoleto(QStringLiteral("leitura interrompida"));
        TRUVeBancoClass::LerRetorno400(lines);
    }
};

// A bank object serves more than one file, so what a reader changes for its own file may not reach
// the next. The inner block destroys the component, and with it the WideningBanco, before the
// earlier factory is put back.
TEST(RetornoStateTest, WhatAReaderChangesIsPutBack) {
    const auto previous = talvex::bankslip::replaceBancoFactory(
        TRUVeTipoCobranca::cobItau, [](TRUVeBanco* owner) -> std::unique_ptr<TRUVeBancoClass> {
            return std::make_unique<WideningBanco>(owner);
        });
    {
        TRUVeBoleto boleto;
        boleto.LeCedenteRetorno = true;
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
        // The failing pass comes first, so the second read starts from the state left by an
        // exception, and the last read is a successful one whose single title is counted after the
        // loop.
        for (bool fail : {true, false}) {
            WideningBanco::fail = fail;
            // The outcome is not looked at: one of the passes is meant to be refused, and only the
            // bank's state afterwards matters.
            readOutcome(boleto, fixtureBytes(QStringLiteral("set2/exemplos/itau.ret")));
            // Expected are the values from before the read: 10, which the constructor leaves at
            // the inherited value, the name it sets, and layout version 0, in place of the
            // reader's 12, "outro nome" and 99.
            EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 10) << fail;
            EXPECT_EQ(boleto.Banco()->Nome(), QStringLiteral("Banco Largo")) << fail;
            EXPECT_EQ(boleto.Banco()->LayoutVersaoArquivo(), 0) << fail;
        }
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    }
    talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobItau, previous);
}

// A bank that knows two return codes and sends every other to a fallback type, as real code tables do.
class CodedBanco : public TRUVeBancoClass {
public:
    explicit CodedBanco(TRUVeBanco* owner) : TRUVeBancoClass(owner) { fpNumero = 341; }
    // The mapping loses information on purpose: 2, 9 and any other code but 6 give the same type.
    // Code 9 becomes the registration type, whose own code is "02", so a title has to keep the
    // code it read to avoid presenting a 09 as "Entrada Confirmada".
    TRUVeTipoOcorrencia CodOcorrenciaToTipo(int code) override {
        return code == 6 ? TRUVeTipoOcorrencia::toRetornoLiquidado
                         : TRUVeTipoOcorrencia::toRetornoRegistroConfirmado;
    }
    QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia tipo) override {
        return tipo == TRUVeTipoOcorrencia::toRetornoLiquidado ? QStringLiteral("06") : QStringLiteral("02");
    }
    QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia tipo) override {
        return tipo == TRUVeTipoOcorrencia::toRetornoLiquidado ? QStringLiteral("Liquidação Normal")
                                                               : QStringLiteral("Entrada Confirmada");
    }
};

TEST_F(Retorno400Test, TitlesKeepTheCodeReadAndOtherCodesSayOtherOccurrence) {
    // 99 is no code of the bank's table: the file is refused.
    EXPECT_TRUE(
        read(fileOf({header, detalhe("99", "0000000000"), trailer}))
            .contains(QStringLiteral("linha 2, campo ocorrencia (posições 109 a 110): valor \"99\"")));
    // The generic reader accepts 06, 02 and 09, and the same lines are read again below with
    // CodedBanco, so only the bank's table differs between the two results.
    const QStringList lines = {header, detalhe("06", "0000000000"), detalhe("02", "0000000000"),
                               detalhe("09", "0000000000"), trailer};
    ASSERT_EQ(read(fileOf(lines)), QString());
    // The generic bank offers no description for 06, so the text joins the code read with the
    // wording for other occurrences.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->OcorrenciaOriginal.TextoOcorrencia(),
              QStringLiteral("06-Outras Ocorrências"));

    const auto previous = talvex::bankslip::replaceBancoFactory(
        TRUVeTipoCobranca::cobItau, [](TRUVeBanco* owner) -> std::unique_ptr<TRUVeBancoClass> {
            return std::make_unique<CodedBanco>(owner);
        });
    // SetUp already built a Generico341 for this component. Moving to another bank and back makes
    // it build the bank object again, this time through the factory just installed.
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
    ASSERT_EQ(read(fileOf(lines)), QString());
    QStringList texts;
    for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i)
        texts << boleto.ListadeBoletos()[i]->OcorrenciaOriginal.TextoOcorrencia();
    // The code in front is always the one in the file. The description follows only where the type
    // leads back to that code: 06 and 02 do, while 09 leads to 02 and so gets the wording for
    // other occurrences.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("06-Liquidação Normal"), QStringLiteral("02-Entrada Confirmada"),
                           QStringLiteral("09-Outras Ocorrências")}));
    // A title made by the program, not read from a file, speaks the bank's code of its type.
    EXPECT_EQ(boleto.CriarTituloNaLista()->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("02"));
    // The component leaves CodedBanco before the factory is replaced. What is restored here is the
    // factory of Generico341; the fixture's generico then restores the one before it.
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobItau, previous);
}

// The titles of the last file are taken again for the next one's: each comes back as a title read afresh,
// whatever the program had set on it, and a text copied from it keeps what it said.
TEST_F(Retorno400Test, TitlesOfTheLastFileComeBackAsNew) {
    // The payer's number after the "65" the account runs into.
    const auto comSeu = [&](const char* ocorrencia, const char* seu) {
        return detalhe(ocorrencia, "0000000000")
            .replace(39, 23, QString::fromLatin1(seu).leftJustified(23, QLatin1Char(' '), true));
    };
    ASSERT_EQ(read(fileOf({header, comSeu("06", "SEU-NUMERO-LONGO-DO-PRIMEIRO"), comSeu("03", "SEGUNDO-DO-A"),
                           trailer})),
              QString());
    // Shares its data with the title's text, so a reader that reused the title's storage in place
    // would alter this copy as well.
    const QString copia = boleto.ListadeBoletos()[0]->SeuNumero;
    for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) {
        // Leaves marks of different kinds on each title: plain texts, the payer, a list, an
        // amount, a date, the QR code object and an attached invoice. Each would survive a reset
        // that forgot its kind of member.
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        t->Instrucao1 = QStringLiteral("01");
        t->Sacado().NomeSacado = QStringLiteral("Pagador");
        t->Mensagem << QStringLiteral("Mensagem");
        t->ValorAbatimento = Currency(9);
        t->SetDataProtesto(QDate(2026, 4, 1));
        t->CodigoLiquidacao = QStringLiteral("X");
        t->QrCode()->url = QStringLiteral("https://pix.example/1");
        t->CriarNFeNaLista()->NumNFe = QStringLiteral("1");
    }
    // The first title's text is shared with the copy; the second's is its own, changed by the program.
    boleto.ListadeBoletos()[1]->SeuNumero[0] = QLatin1Char('#');

    // Three titles against two before, so the list has to grow beyond those it can take again. The
    // texts are shorter than the old one in the first title and longer in the third, and the
    // occurrence codes differ as well.
    const QByteArray segundo = fileOf({header, comSeu("02", "S1"), comSeu("09", "SEGUNDO"),
                                       comSeu("06", "TERCEIRO-MAIS-LONGO-QUE-TODOS"), trailer});
    ASSERT_EQ(read(segundo), QString());
    // Reference component that has never read another file. It is set up like the fixture's and
    // reads the same bytes, so a difference between the two can only come from the earlier file or
    // from what was set on its titles.
    TRUVeBoleto fresco;
    fresco.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
    fresco.Cedente()->CodigoCedente = QStringLiteral("4455");
    fresco.Cedente()->SetAgencia(QStringLiteral("1234"));
    fresco.Cedente()->SetConta(QStringLiteral("98765"));
    ASSERT_EQ(readOutcome(fresco, segundo), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        TRUVeTitulo* f = fresco.ListadeBoletos()[i];
        SCOPED_TRACE(i);
        // A title taken again must still point to the component that holds it.
        EXPECT_EQ(t->RUVeBoleto(), &boleto);
        EXPECT_EQ(t->SeuNumero, f->SeuNumero);
        EXPECT_EQ(t->NumeroDocumento, f->NumeroDocumento);
        EXPECT_EQ(t->NossoNumero(), f->NossoNumero());
        EXPECT_EQ(t->OcorrenciaOriginal.Tipo, f->OcorrenciaOriginal.Tipo);
        EXPECT_EQ(t->OcorrenciaOriginal.CodeFromReturn(), f->OcorrenciaOriginal.CodeFromReturn());
        EXPECT_EQ(t->MotivoRejeicaoComando, f->MotivoRejeicaoComando);
        EXPECT_EQ(t->Instrucao1, QString());
        EXPECT_TRUE(t->Sacado().NomeSacado.isEmpty());
        EXPECT_TRUE(t->Mensagem.isEmpty());
        EXPECT_EQ(t->ValorAbatimento, f->ValorAbatimento);
        EXPECT_EQ(t->DataProtesto(), f->DataProtesto());
        EXPECT_EQ(t->CodigoLiquidacao, f->CodigoLiquidacao);
        EXPECT_TRUE(t->QrCode()->url.isEmpty());
        EXPECT_EQ(t->ListaDadosNFe().Count(), 0);
    }
    // "65S1" shows that nothing of the longer earlier text remains behind the new one, the next
    // line that the text is cut at the field's end, and the last that the copy still says what the
    // first file said.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->SeuNumero.trimmed(), QStringLiteral("65S1"));
    EXPECT_EQ(boleto.ListadeBoletos()[2]->SeuNumero.trimmed(), QStringLiteral("65TERCEIRO-MAIS-LONGO-QUE"));
    EXPECT_EQ(copia.trimmed(), QStringLiteral("65SEU-NUMERO-LONGO-DO-PRI"));
}

TEST_F(Retorno400Test, HeaderOnlyFilesZeroDatesFullNossoNumeroAndUtf8) {
    // A date known from before: zeros in the header's date field mean no date, so this value must
    // stay and neither be cleared nor cause a refusal. A header and a trailer alone form a
    // complete file with no titles.
    boleto.DataArquivo = QDate(2020, 1, 1);
    ASSERT_EQ(read(fileOf({QString(header).replace(94, 6, QStringLiteral("000000")), trailer})), QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto.DataArquivo, QDate(2020, 1, 1));

    // The full width comes from the bank's maximum, whatever the reader's own width says.
    class ShortReturnBanco : public TRUVeBancoClass {
    public:
        explicit ShortReturnBanco(TRUVeBanco* owner) : TRUVeBancoClass(owner) {
            fpNumero = 341;
            fpTamanhoMaximoNossoNum = 12;
        }

    protected:
        // Narrower than the maximum of 12 set above, so the result reveals which of the two widths
        // was used.
        int DefineTamanhoNossoNumeroRetorno() override { return 8; }
    };
    const auto previous = talvex::bankslip::replaceBancoFactory(
        TRUVeTipoCobranca::cobItau, [](TRUVeBanco* owner) -> std::unique_ptr<TRUVeBancoClass> {
            return std::make_unique<ShortReturnBanco>(owner);
        });
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
    // The component already holds its ShortReturnBanco, which stays in use after the factory is
    // restored. Only the next change of bank, further down, builds a Generico341 again.
    talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobItau, previous);
    const QString longo = detalhe("06", "0000000000").replace(70, 12, QStringLiteral("000000123456"));
    ASSERT_EQ(read(fileOf({header, longo, trailer})), QString());
    // Eight positions from 71 are read, "00000012" out of "000000123456", and the result is filled
    // with zeros on the left to the maximum of 12: 000000000012.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("000000000012"));
    // Now all 12 positions are read and the number arrives whole. The flag is reset afterwards, so
    // the UTF-8 case below runs with the ordinary width.
    boleto.LerNossoNumeroCompleto = true;
    ASSERT_EQ(read(fileOf({header, longo, trailer})), QString());
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("000000123456"));
    boleto.LerNossoNumeroCompleto = false;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);

    // UTF-8 without a byte-order mark, accents in the header: read as UTF-8, not as a longer ANSI line.
    QString acentuado = QString(header).replace(46, 30, QStringLiteral("PADARIA SÃO JOÃO").leftJustified(30));
    const QByteArray utf8 =
        (QStringList{acentuado, detalhe("06", "0000000000"), trailer}.join(QStringLiteral("\r\n")) +
         QStringLiteral("\r\n"))
            .toUtf8();
    // Confirms that the sample is what the case needs: each of the two Ã takes two bytes in UTF-8,
    // so the first line is 402 bytes long for 400 characters. A reader counting bytes would refuse
    // it as too long.
    ASSERT_GT(utf8.indexOf('\r'), 400);
    ASSERT_EQ(read(utf8), QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

// Each amount a bank's record names goes to its own member of the title, in the order given (the fee read
// twice keeps the last), the interest through its decimals; a name without a member is refused.
TEST(RetornoQuantiasTest, EachStandardNameFillsItsMember) {
    using K = talvex::bankslip::CnabKind;
    // Nine fields of five digits side by side, each with its name, 1-based start, width and kind.
    // Amounts have two decimals unless a fifth value says otherwise, as it does for juros with
    // three.
    const talvex::bankslip::CnabRecordLayout layout("quantias", 45,
                                                    {{"despesaCobranca", 1, 5, K::Amount},
                                                     {"tarifa", 6, 5, K::Amount},
                                                     {"outrasDespesas", 11, 5, K::Amount},
                                                     {"iof", 16, 5, K::Amount},
                                                     {"abatimento", 21, 5, K::Amount},
                                                     {"desconto", 26, 5, K::Amount},
                                                     {"valorRecebido", 31, 5, K::Amount},
                                                     {"juros", 36, 5, K::Amount, 3},
                                                     {"outrosCreditos", 41, 5, K::Amount}});
    // Each field holds its own ordinal, 00001 to 00009, so an amount put into the wrong member
    // shows where it came from. 00003 reads as 0.03, while juros, 00008 with three decimals, reads
    // as 0.008.
    const talvex::bankslip::CnabRecordReader r(
        layout, QStringLiteral("000010000200003000040000500006000070000800009"), 2);
    TRUVeBoleto boleto;
    TRUVeTitulo* t = boleto.CriarTituloNaLista();
    TRUVeBancoClass::LerQuantiasRetorno(t, r,
                                        {"despesaCobranca", "tarifa", "outrasDespesas", "iof", "abatimento",
                                         "desconto", "valorRecebido", "juros", "outrosCreditos"});
    // Both despesaCobranca (0.01) and tarifa (0.02) go to this member; tarifa stands later in the
    // list, so its value remains and the two are not added up.
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(0.02));
    EXPECT_EQ(t->ValorOutrasDespesas, Currency(0.03));
    EXPECT_EQ(t->ValorIOF, Currency(0.04));
    EXPECT_EQ(t->ValorAbatimento, Currency(0.05));
    EXPECT_EQ(t->ValorDesconto, Currency(0.06));
    EXPECT_EQ(t->ValorRecebido, Currency(0.07));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.008);
    EXPECT_EQ(t->ValorOutrosCreditos, Currency(0.09));
    EXPECT_THROW(TRUVeBancoClass::LerQuantiasRetorno(t, r, {"valorPago"}), ERUVeBoleto);
}

} // namespace
