/*
 * Generates remittances through a made-up bank and checks the resulting bytes, as whole files and
 * field by field. The fixture registers DetalheBanco in place of the cobItau bank; it supplies the
 * detail records from the two test layouts, while headers, message records and trailers come from
 * the generic code. A test adds titles, obtains bytes through remessa() or a file through
 * GerarRemessa(), splits them with linesOf() and parses lines with the layouts that describe them.
 * The bank's switches are static and the factory table is global, so SetUp has to reset the former
 * and TearDown has to restore the latter.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/selecao_bancos.h"
#include "cnab_test_parser.h"
#include "platform/base/text_codec.h"
#include "test_paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using talvex::bankslip::CnabKind;
using talvex::bankslip::CnabRecordLayout;
using talvex::bankslip::CnabRecordWriter;
using talvex::bankslip::RemittanceFile;
using talvex::bankslip::testing::parseCnabRecord;
namespace generic = talvex::bankslip::generic;

// Detail records of a test bank: enough fields to carry what the generic operations compute.
const CnabRecordLayout& testDetalhe400() {
    // Each row gives name, first position counted from 1, length and kind. The rows adjoin and
    // must fill the record: the blanks run from 82 to 394 and the sequence from 395 to 400. Static
    // because the function returns a reference to it.
    static const CnabRecordLayout layout("detalhe 400 de teste", 400,
                                         {
                                             {"tipoRegistro", 1, 1, CnabKind::Constant, 0, "1"},
                                             {"nossoNumero", 2, 12, CnabKind::Alpha},
                                             {"especie", 14, 3, CnabKind::Alpha},
                                             {"instrucoes", 17, 4, CnabKind::Numeric},
                                             {"vencimento", 21, 6, CnabKind::Date6},
                                             {"valor", 27, 13, CnabKind::Amount},
                                             {"sacado", 40, 40, CnabKind::Alpha},
                                             {"diasProtesto", 80, 2, CnabKind::Count},
                                             {"brancos", 82, 313, CnabKind::Blanks},
                                             {"sequencial", 395, 6, CnabKind::Count},
                                         });
    return layout;
}

const CnabRecordLayout& testSegmento240() {
    // Ends at 32 + 209 - 1 = 240. Tests that cut the line themselves count from 0, so the segment
    // letter at position 14 is mid(13, 1).
    static const CnabRecordLayout layout("segmento 240 de teste", 240,
                                         {
                                             {"banco", 1, 3, CnabKind::Count},
                                             {"lote", 4, 4, CnabKind::Constant, 0, "0001"},
                                             {"tipoRegistro", 8, 1, CnabKind::Constant, 0, "3"},
                                             {"sequencial", 9, 5, CnabKind::Count},
                                             {"segmento", 14, 1, CnabKind::Alpha},
                                             {"valor", 15, 15, CnabKind::Amount},
                                             {"diasProtesto", 30, 2, CnabKind::Count},
                                             {"brancos", 32, 209, CnabKind::Blanks},
                                         });
    return layout;
}

// A bank with detail records, put behind one collection type for the tests of this file.
class DetalheBanco : public TRUVeBancoClass {
public:
    // Static because the factory creates the object, and a test sets the number without having
    // access to that object.
    static inline int segmentosPorTitulo = 2;
    // The same segments put into the file by the title's own writer, the trailer left to the text one.
    static inline bool detalheNoArquivo = false;

    explicit DetalheBanco(TRUVeBanco* owner) : TRUVeBancoClass(owner) {
        // These values show up in the generic records: 341 in the banco field and the file layout
        // version 40 as "040".
        fpNumero = 341;
        fpNome = QStringLiteral("Banco de Teste");
        // Fixes the width of the nosso número: title 2 is written as 00000002, followed in the
        // message record by its check digit 7.
        fpTamanhoMaximoNossoNum = 8;
        fpLayoutVersaoArquivo = 40;
        fpLayoutVersaoLote = 30;
    }

    // The sequence is taken from the number of records already in the file, so it is size() + 1
    // before the detail is appended. After a header, the first title gets 2.
    void GerarRegistroTransacao400(TRUVeTitulo* t, RemittanceFile& remessa) override {
        CnabRecordWriter w(testDetalhe400());
        w.set("nossoNumero", t->NossoNumero())
            .set("especie", DefineEspecieDoc(t))
            .set("instrucoes", DefineInstrucoesProtestoBaixa(t))
            .setDate("vencimento", t->Vencimento())
            .setAmount("valor", t->ValorDocumento())
            .set("sacado", t->Sacado().NomeSacado)
            .setCount("diasProtesto", t->DiasDeProtesto())
            .setCount("sequencial", remessa.size() + 1);
        w.appendTo(remessa);
        // Has to come after appendTo, because size() must already include the detail. In the
        // golden file test the second detail is record 3 and its message becomes record 4. A title
        // without further message lines gives an empty text and no record.
        const QString mensagem = MontaInstrucoesCNAB400(t, remessa.size());
        if (!mensagem.isEmpty())
            remessa << mensagem;
    }

    // Returns the title's segments as one text and keeps the counts for the batch trailer:
    // QtdRegsLote rises with each segment, the number of titles and their total value once for
    // each title.
    QString GerarRegistroTransacao240(TRUVeTitulo* t) override {
        QStringList segmentos;
        for (int i = 0; i < segmentosPorTitulo; ++i) {
            // Raised before the record is written because it is also the segment's sequence
            // number, which starts at 1.
            ++QtdRegsLote;
            CnabRecordWriter w(testSegmento240());
            w.setCount("banco", Numero())
                .setCount("sequencial", QtdRegsLote)
                .set("segmento", QString(QLatin1Char(char('P' + i))))
                .setAmount("valor", t->ValorDocumento())
                .setCount("diasProtesto", t->DiasDeProtesto());
            segmentos << w.line();
        }
        ++QtdRegsCobranca;
        VlrRegsCobranca += t->ValorDocumento().toDouble();
        // CR LF stands only between the segments, with none after the last. With zero segments the
        // result is an empty text.
        return segmentos.join(QStringLiteral("\r\n"));
    }

    // Offers a second way into the file for the same segments. Tests switch between the two and
    // expect identical bytes and trailer counts.
    void GerarRegistroTransacao240(TRUVeTitulo* t, RemittanceFile& remessa) override {
        if (!detalheNoArquivo)
            return TRUVeBancoClass::GerarRegistroTransacao240(t, remessa);
        // Calls the overload that returns text, so the counting happens there, once, and is not
        // repeated here.
        const QString segmentos = GerarRegistroTransacao240(t);
        // One entry may hold several records of 240 characters separated by CR LF. An empty text
        // is not added, so a title without segments leaves no blank record.
        if (!segmentos.isEmpty())
            remessa.appendEntry(segmentos, 240);
    }
};

// A plain function with the signature that replaceBancoFactory expects.
std::unique_ptr<TRUVeBancoClass> makeDetalheBanco(TRUVeBanco* owner) {
    return std::make_unique<DetalheBanco>(owner);
}

QByteArray readGolden(const char* name) {
    QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/golden/")) +
            QLatin1String(name));
    // EXPECT instead of ASSERT because the function returns a value. If the file cannot be opened
    // the result is empty, and the comparison in the caller fails too.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

struct RemessaTest : ::testing::Test {
    talvex::bankslip::BancoFactory previous = nullptr;
    QTemporaryDir dir;
    std::unique_ptr<TRUVeBoleto> boleto;

    void SetUp() override {
        // Has to precede SetTipoCobranca below, which would otherwise pick the regular bank. The
        // former factory is kept for TearDown.
        previous = talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobItau, &makeDetalheBanco);
        // Static values survive from one test to the next, so each test starts again from two
        // segments written as text.
        DetalheBanco::segmentosPorTitulo = 2;
        DetalheBanco::detalheNoArquivo = false;
        boleto = std::make_unique<TRUVeBoleto>();
        // A fixed clock, without which the golden files could not match. It appears as 140126 in
        // the 400 header, as 14012026093015 in the 240 one and as 1401 in the file names.
        boleto->Now = [] { return QDateTime(QDate(2026, 1, 14), QTime(9, 30, 15)); };
        boleto->Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
        TRUVeCedente* c = boleto->Cedente();
        c->Nome = QStringLiteral("Padaria São João Ltda");
        c->CodigoCedente = QStringLiteral("4455");
        c->SetCNPJCPF(QStringLiteral("11222333000181"));
        c->SetAgencia(QStringLiteral("123"));
        c->AgenciaDigito = QStringLiteral("4");
        c->SetConta(QStringLiteral("98765"));
        c->ContaDigito = QStringLiteral("0");
        c->Convenio = QStringLiteral("778899");
        // This folder does not exist yet; GerarRemessa has to create it.
        boleto->DirArqRemessa = dir.path() + QStringLiteral("/remessas");
    }
    void TearDown() override {
        // The bank object made by the test factory goes first, then the table gets its former
        // entry back, so tests run later in the same program find the regular bank.
        boleto.reset();
        talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobItau, previous);
    }

    // The title stays in the list of boleto; the returned pointer only lets a test change it
    // before writing. The payer's name is read as UTF-8, so accents in the literals arrive intact.
    TRUVeTitulo* addTitulo(const char* nosso, double valor, const char* sacado) {
        TRUVeTitulo* t = boleto->CriarTituloNaLista();
        t->SetNossoNumero(QString::fromLatin1(nosso));
        t->SetVencimento(QDate(2026, 2, 10));
        t->SetValorDocumento(Currency(valor));
        t->Sacado().NomeSacado = QString::fromUtf8(sacado);
        return t;
    }

    // Writes into memory, without any file name or folder, which suits tests that look only at the
    // content.
    QByteArray remessa(int numero) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto->GerarRemessaStream(numero, buffer);
        return buffer.data();
    }
};

// Requires the closing CR LF and then removes it, so that split gives no empty last line.
// Windows-1252 has one byte for each character, so positions in the decoded lines equal those in
// the file.
QStringList linesOf(const QByteArray& bytes) {
    QString text = DecodeWin1252(bytes);
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The golden file notices any changed byte; the parsed fields after it tell which rule was broken.
TEST_F(RemessaTest, Cnab400MatchesItsGoldenFileAndReadsBack) {
    addTitulo("1", 150.5, "Maria da Conceição");
    TRUVeTitulo* t2 = addTitulo("2", 1234.56, "José");
    // The first message line stays out of the message record, so the second line is expected in
    // mensagem2 and the third in mensagem3.
    t2->Mensagem << QStringLiteral("primeira linha fica no detalhe")
                 << QStringLiteral("Não receber após 30 dias") << QStringLiteral("Juros de 1% ao mês");
    // Read back as "0610" in instrucoes, with the number of days in the last two digits.
    t2->SetDiasDeProtesto(10);
    // Given in lower case, and must still be recognised and written as 01.
    t2->EspecieDoc = QStringLiteral("dm");
    const QByteArray bytes = remessa(57);
    EXPECT_EQ(bytes, readGolden("generic400.rem"));

    const QStringList lines = linesOf(bytes);
    // Header, two details, one message record for the second title, trailer. The indexes used
    // below rely on this order.
    ASSERT_EQ(lines.size(), 5);
    const auto header = parseCnabRecord(generic::header400(), lines[0]);
    EXPECT_TRUE(header.errors.isEmpty()) << header.errors.join('\n').toStdString();
    EXPECT_EQ(header["codigoCedente"], QStringLiteral("00000000000000004455"));
    EXPECT_EQ(header["nomeCedente"].trimmed(), QStringLiteral("PADARIA SAO JOAO LTDA"));
    EXPECT_EQ(header["banco"], QStringLiteral("341"));
    EXPECT_EQ(header["dataGravacao"], QStringLiteral("140126"));
    EXPECT_EQ(header["numeroRemessa"], QStringLiteral("0000057"));
    const auto detalhe = parseCnabRecord(testDetalhe400(), lines[2]);
    EXPECT_EQ(detalhe["instrucoes"], QStringLiteral("0610"));
    EXPECT_EQ(detalhe["especie"].trimmed(), QStringLiteral("01"));
    const auto mensagem = parseCnabRecord(generic::mensagem400(), lines[3]);
    EXPECT_TRUE(mensagem.errors.isEmpty()) << mensagem.errors.join('\n').toStdString();
    EXPECT_EQ(mensagem["mensagem2"].trimmed(), QStringLiteral("Nao receber apos 30 dias"));
    EXPECT_EQ(mensagem["mensagem3"].trimmed(), QStringLiteral("Juros de 1% ao mes"));
    EXPECT_EQ(mensagem["mensagem4"], QString(80, QLatin1Char(' ')));
    EXPECT_EQ(mensagem["agencia"], QStringLiteral("00123"));
    EXPECT_EQ(mensagem["conta"], QStringLiteral("0098765"));
    EXPECT_EQ(mensagem["nossoNumero"], QStringLiteral("000000027   ")); // nosso número and its digit
    EXPECT_EQ(mensagem["sequencial"], QStringLiteral("000004"));
    const auto trailer = parseCnabRecord(generic::trailer400(), lines[4]);
    EXPECT_TRUE(trailer.errors.isEmpty());
    EXPECT_EQ(trailer["sequencial"], QStringLiteral("000005"));
    // Writing changes no title: the same titles give the same file again.
    EXPECT_EQ(remessa(57), bytes);
}

TEST_F(RemessaTest, Cnab240MatchesItsGoldenFileAndCountsWhatItWrote) {
    boleto->LayoutRemessa = TRUVeLayoutRemessa::c240;
    addTitulo("1", 100, "A");
    addTitulo("2", 200.25, "B");
    const QByteArray bytes = remessa(3);
    EXPECT_EQ(bytes, readGolden("generic240.rem"));
    // From here the segments enter the file through the bank's own writer, and not a byte may
    // change.
    DetalheBanco::detalheNoArquivo = true;
    EXPECT_EQ(remessa(3), bytes);

    const QStringList lines = linesOf(bytes);
    // File header, batch header, 2 titles with 2 segments each, batch trailer, file trailer: 2 + 4
    // + 2 = 8.
    ASSERT_EQ(lines.size(), 8);
    const auto arquivo = parseCnabRecord(generic::fileHeader240(), lines[0]);
    EXPECT_TRUE(arquivo.errors.isEmpty()) << arquivo.errors.join('\n').toStdString();
    EXPECT_EQ(arquivo["cnpjCpf"], QStringLiteral("11222333000181"));
    EXPECT_EQ(arquivo["convenio"], QStringLiteral("00000000000000778899"));
    // The account filled to 12 digits, its check digit 0, and a blank in the last position.
    EXPECT_EQ(arquivo["conta"], QStringLiteral("0000000987650 "));
    EXPECT_EQ(arquivo["dataGeracao"] + arquivo["horaGeracao"], QStringLiteral("14012026093015"));
    EXPECT_EQ(arquivo["versaoLayout"], QStringLiteral("040"));
    const auto lote = parseCnabRecord(generic::batchHeader240(), lines[1]);
    EXPECT_TRUE(lote.errors.isEmpty()) << lote.errors.join('\n').toStdString();
    EXPECT_EQ(lote["agencia"], QStringLiteral("00123"));
    // The letters restart with each title, so the third segment in the file is the P of title 2.
    EXPECT_EQ(lines[2].mid(13, 1) + lines[3].mid(13, 1) + lines[4].mid(13, 1), QStringLiteral("PQP"));
    const auto fimLote = parseCnabRecord(generic::batchTrailer240(), lines[6]);
    EXPECT_TRUE(fimLote.errors.isEmpty()) << fimLote.errors.join('\n').toStdString();
    // The batch counts its own header and trailer: 4 segments + 2 = 6. The file trailer adds the
    // two file records and reaches 8.
    EXPECT_EQ(fimLote["quantidadeRegistros"], QStringLiteral("000006"));
    EXPECT_EQ(fimLote["quantidadeTitulos"], QStringLiteral("000002"));
    // 100.00 + 200.25 = 300.25, written in cents.
    EXPECT_EQ(fimLote["valorTitulos"], QStringLiteral("00000000000030025"));
    const auto fimArquivo = parseCnabRecord(generic::fileTrailer240(), lines[7]);
    EXPECT_EQ(fimArquivo["quantidadeRegistros"], QStringLiteral("000008"));
}

TEST_F(RemessaTest, BatchCountsFollowTheSegmentsWritten) {
    boleto->LayoutRemessa = TRUVeLayoutRemessa::c240;
    for (int i = 1; i <= 5; ++i)
        addTitulo(std::to_string(i).c_str(), 10, "X");
    const struct {
        int segmentos;
        const char* lote;
        const char* arquivo;
    } cases[] = {{3, "000017", "000019"}, {2, "000012", "000014"}, {1, "000007", "000009"}};
    // Titles written as text or straight into the file count alike in a text trailer.
    for (const bool noArquivo : {false, true})
        for (const auto& c : cases) {
            DetalheBanco::detalheNoArquivo = noArquivo;
            DetalheBanco::segmentosPorTitulo = c.segmentos;
            const QStringList lines = linesOf(remessa(1));
            // The record count at positions 18 to 23 of the batch trailer, which is the line
            // before the last.
            EXPECT_EQ(lines[lines.size() - 2].mid(17, 6), QLatin1String(c.lote)) << noArquivo << c.segmentos;
            EXPECT_EQ(lines.last().mid(23, 6), QLatin1String(c.arquivo)) << noArquivo << c.segmentos;
        }
    // Titles that write no segment would leave a file of headers and trailers: refused.
    for (const bool noArquivo : {false, true}) {
        DetalheBanco::detalheNoArquivo = noArquivo;
        DetalheBanco::segmentosPorTitulo = 0;
        EXPECT_THROW(remessa(1), ERUVeBoleto) << noArquivo;
    }
}

// The second title fails after the first was already counted. The repeated run on the same object
// shows whether those counts were left behind.
TEST_F(RemessaTest, FailedRemittanceWritesNothingAndLeaksNoCounts) {
    boleto->LayoutRemessa = TRUVeLayoutRemessa::c240;
    addTitulo("1", 10, "A");
    TRUVeTitulo* ruim = addTitulo("2", 20, "B");
    ruim->SetDiasDeProtesto(120); // three digits in a two-digit count
    // Caught by hand instead of with EXPECT_THROW, because the message must name the field that
    // did not fit.
    try {
        boleto->GerarRemessa(1);
        FAIL() << "120 days were written into two positions";
    } catch (const ERUVeBoleto& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("diasProtesto"))) << e.Message().toStdString();
    }
    // The list is also empty if the folder was never created; either way no partial file remains.
    EXPECT_TRUE(QDir(boleto->DirArqRemessa).entryList(QDir::Files).isEmpty());

    ruim->SetDiasDeProtesto(12);
    const QString nome = boleto->GerarRemessa(1);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = linesOf(f.readAll());
    // Two neighbouring counts read at once: 000006 records, that is 4 segments and 2 batch
    // records, and 000002 titles. Counts left from the failed run would make both larger.
    EXPECT_EQ(lines[lines.size() - 2].mid(17, 12), QStringLiteral("000006000002"));
    EXPECT_EQ(lines[lines.size() - 2].mid(29, 17), QStringLiteral("00000000000003000"));
}

TEST_F(RemessaTest, FileNamesStayInTheirFolderAndNeverReplaceAFile) {
    addTitulo("1", 10, "A");
    const QString pasta = boleto->DirArqRemessa;
    // The name is built from the day, the month and a counter of two digits: 14, 01 and 01.
    EXPECT_EQ(boleto->GerarRemessa(1), pasta + QStringLiteral("/cb140101.rem"));
    EXPECT_EQ(boleto->GerarRemessa(2), pasta + QStringLiteral("/cb140102.rem"));

    // Only the last part of the path may be used, so the folders in front of it must not lead out
    // of DirArqRemessa.
    boleto->NomeArqRemessa = QStringLiteral("../../etc/REM001.TXT");
    EXPECT_EQ(boleto->GerarRemessa(3), pasta + QStringLiteral("/REM001.TXT"));

    boleto->NomeArqRemessa.clear();
    // Numbers 01 and 02 were written above, so with 03 to 99 the counter has no free name left.
    // The call must then throw and not overwrite one of these files; empty ones suffice, since
    // only their existence matters.
    for (int i = 3; i <= 99; ++i) {
        QFile f(pasta + QStringLiteral("/cb1401%1.rem").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(boleto->GerarRemessa(4), ERUVeBoleto);
}

TEST_F(RemessaTest, RefusalsBeforeAnyRecord) {
    // Returns an empty text when nothing is thrown, so a remittance that wrongly succeeds appears
    // as a mismatch with the expected message.
    const auto message = [&](int numero) {
        try {
            boleto->GerarRemessa(numero);
        } catch (const ERUVeBoleto& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message(1), QStringLiteral("Lista de Boletos está vazia"));
    addTitulo("1", 10, "A");
    boleto->Cedente()->ContaDigito.clear();
    EXPECT_EQ(message(1), QStringLiteral("Dígito da conta não informado"));
    boleto->Cedente()->ContaDigito = QStringLiteral("0");
    // An ordinary file in the place of a folder: nothing can be created beneath it, which makes
    // the failure independent of the user's permissions.
    QFile blocker(dir.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    boleto->DirArqRemessa = blocker.fileName() + QStringLiteral("/sub");
    EXPECT_EQ(message(1), QStringLiteral("Diretório inválido:\r\n") + boleto->DirArqRemessa);
}

TEST_F(RemessaTest, AccentsAreRemovedOnlyWhenAsked) {
    addTitulo("1", 10, "Ação\tÑandú");
    const QByteArray comAcentos = remessa(1);
    // Only the first four bytes are compared, "Ação" in Windows-1252 with one byte for each
    // accented letter.
    EXPECT_TRUE(comAcentos.contains(QByteArray("A\xe7\xe3o\tN", 6).left(4)));
    boleto->RemoveAcentosArqRemessa = true;
    const QByteArray semAcentos = remessa(1);
    // The tab between the two words has become a blank as well.
    EXPECT_TRUE(semAcentos.contains("Acao Nandu")) << semAcentos.mid(400, 80).toStdString();
    // The file must not begin with a UTF-8 byte order mark, which would shift each position of the
    // first record by three bytes.
    EXPECT_FALSE(semAcentos.startsWith("\xef\xbb\xbf"));
}

// A remittance larger than what goes to the device at once: every record whole, in order, each accented
// name where its title is, with and without accents.
TEST_F(RemessaTest, LargeFilesKeepEveryRecordWholeAndInOrder) {
    const int titulos = 1500; // about 600 KB
    // Accents fall on titles 0, 97, 194 and so on up to 1455, 16 in all, so a name converted in
    // the wrong place meets a plain "Maria" and is noticed. The amounts differ from title to
    // title.
    for (int i = 0; i < titulos; ++i)
        addTitulo(QByteArray::number(i + 1).constData(), 10 + i, i % 97 == 0 ? "Conceição" : "Maria");
    for (const bool semAcentos : {false, true}) {
        boleto->RemoveAcentosArqRemessa = semAcentos;
        const QByteArray bytes = remessa(1);
        // Each record takes 400 characters and CR LF, so the size is 1502 * 402 = 603804 bytes.
        ASSERT_EQ(bytes.size(), qsizetype(titulos + 2) * 402);
        const QStringList lines = linesOf(bytes);
        ASSERT_EQ(lines.size(), titulos + 2);
        for (int i = 0; i < lines.size(); ++i) {
            // ASSERT in these loops, because a single shifted byte would otherwise report a
            // failure for each following line.
            ASSERT_EQ(lines.at(i).size(), 400) << i;
            ASSERT_EQ(lines.at(i).right(6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'))) << i;
        }
        for (int i = 0; i < titulos; ++i) {
            // Title i is on line i + 1, after the header. The name starts at position 40 of the
            // record, index 39.
            const QString nome = lines.at(i + 1).mid(39, 40).trimmed();
            const QString esperado = i % 97 != 0  ? QStringLiteral("Maria")
                                     : semAcentos ? QStringLiteral("Conceicao")
                                                  : QStringLiteral("Conceição");
            ASSERT_EQ(nome, esperado) << i;
        }
    }
}

// A buffer takes the records into its own bytes: what it held before stays in front, a failure leaves it as
// it was, a file with more records than one a title outgrows the room made, and any other device gets the
// same bytes.
TEST_F(RemessaTest, BuffersKeepWhatTheyHeldAndTakeTheSameBytesAsAFile) {
    for (int i = 0; i < 300; ++i) {
        TRUVeTitulo* t = addTitulo(QByteArray::number(i + 1).constData(), 10 + i, "Maria");
        // Applies to 100 of the 300 titles, which raises the file from 302 to 402 records.
        if (i % 3 == 0) // a record of messages after the detail
            t->Mensagem << QStringLiteral("detalhe") << QStringLiteral("Não receber após o vencimento");
    }
    // The literal is split because the letter a after \xe7 would be read as another hexadecimal
    // digit. The byte is not valid UTF-8 by itself, so converting the old content again would
    // alter it.
    const QByteArray inicio("cabe\xe7"
                            "alho\r\n");
    QByteArray antes = inicio;
    QBuffer buffer(&antes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly | QIODevice::Append));

    // A title from the middle of the list, so the failure comes after many records were already
    // produced.
    TRUVeTitulo* ruim = boleto->ListadeBoletos()[150];
    ruim->SetDiasDeProtesto(120); // three digits in a two-digit count
    EXPECT_THROW(boleto->GerarRemessaStream(1, buffer), ERUVeBoleto);
    EXPECT_EQ(antes, inicio);
    // The position must be back at the end too, or the next remittance would start in the wrong
    // place.
    EXPECT_EQ(buffer.pos(), antes.size());

    ruim->SetDiasDeProtesto(12);
    boleto->GerarRemessaStream(1, buffer);
    EXPECT_EQ(buffer.pos(), antes.size());
    ASSERT_TRUE(antes.startsWith(inicio));
    const QByteArray arquivo = antes.mid(inicio.size());
    EXPECT_EQ(arquivo.size(), qsizetype(300 + 100 + 2) * 402);
    // The same titles written into an empty buffer: the old content in front must not affect
    // records or sequence numbers.
    EXPECT_EQ(arquivo, remessa(1));

    QFile f(dir.path() + QStringLiteral("/remessa.rem"));
    // A QFile in place of a QBuffer, to cover a device whose bytes cannot be filled in directly.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    boleto->GerarRemessaStream(1, f);
    // Closing writes out what is still buffered and allows the file to be opened again for
    // reading.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), arquivo);
}

TEST_F(RemessaTest, BankSeventySevenNumbersItsOwnFiles) {
    // SetUp does not replace the factory of this type, so the test runs without DetalheBanco.
    boleto->Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoInter);
    addTitulo("1", 10, "A");
    boleto->NomeArqRemessa = QStringLiteral("MEU.REM");
    const QString nome = boleto->GerarRemessa(42);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    // The name given in NomeArqRemessa is not used; the remittance number appears in it with seven
    // digits.
    EXPECT_EQ(nome, boleto->DirArqRemessa + QStringLiteral("/CI400_001_0000042.rem"));
}

TEST_F(RemessaTest, TrailerSequenceAndAssignorCodeInTheHeader) {
    addTitulo("1", 10, "A");
    addTitulo("2", 20, "B");
    QStringList lines = linesOf(remessa(1));
    ASSERT_EQ(lines.size(), 4);
    // Header, two details and the trailer itself, which counts as the fourth record.
    EXPECT_EQ(lines.last().right(6), QStringLiteral("000004"));

    // Changes only the assignor code and inherits the rest. It is created directly, without the
    // factory, because the test needs just the header text and no file.
    class CodigoBanco : public DetalheBanco {
    public:
        using DetalheBanco::DetalheBanco;
        QString DefineCodigoCedenteHeader240() override { return QStringLiteral(" 987 "); }
    } banco(boleto->Banco());
    const QString header = banco.GerarRegistroHeader240(1).split(QStringLiteral("\r\n")).first();
    // Positions 59 to 72 of the file header: the blanks around 987 are removed and the field is
    // filled with zeros to 14 digits.
    EXPECT_EQ(header.mid(58, 14), QStringLiteral("00000000000987"));
}

} // namespace
