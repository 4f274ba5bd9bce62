// Banco Daycoval: the title number's digit by wallet, barcodes and lines, the CNAB 400 remittance against
// records built by hand from the bank's positions (by layout version, with message and invoice records), the
// fields its record has no place for, its file name, and the return reader by layout version.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_daycoval_records.h"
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
namespace dayrec = talvex::bankslip::daycoval;

// GoogleTest builds a new fixture object for each test, so the layouts, versions and titles one
// test sets on boleto never reach the next. Inside one test they do stay, which is why the loops
// below clear the list or set the version again.
struct DaycovalTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // The expected texts below lean on these values: ABC123 comes back in the header and the
        // detail, 7654321 in the free field of the barcode, and 5 March 2025 as 050325 in the
        // header and 0503 in the file name. Changing one here means changing the hand-built
        // records too.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobDaycoval,
                                 .agenciaDigito = "5",
                                 .conta = "1234567",
                                 .contaDigito = "8",
                                 .codigoCedente = "ABC123",
                                 .operacao = "7654321",
                                 .dia = QDate(2025, 3, 5)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    // Adds a title to boleto's list and hands back a pointer for the test to adjust. The reference
    // number is built from the title number, so "1234567890" gives "SEU-1234567890". The pointer
    // must not be used once the list has been cleared.
    TRUVeTitulo* titulo(const char* nosso, const char* carteira = "109", double valor = 123.45) {
        return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = valor,
                                   .emissao = QDate(2025, 3, 1),
                                   .numeroDocumento = QStringLiteral("DOC1"),
                                   .seuNumero = QStringLiteral("SEU-%1").arg(QString::fromLatin1(nosso)),
                                   .pagador = {.complemento = "casa"}});
    }
};

TEST_F(DaycovalTest, TitleNumberDigitByWallet) {
    // Wallet 109: agency, wallet and number (17 digits); 116: wallet and number (13); a multiple of 10 gives
    // 0.
    const struct {
        // The digit is modulo 10 with weights 2, 1, 2 from the right, adding the digits of each
        // product. For 116 and 123 the products give 6+2+2+3+1+2 = 16, so the digit is 4. With the
        // agency 1234 in front and wallet 109 the sum is 35, hence 5. For 116 and 2 the sum is 10,
        // hence 0 and not 10.
        const char* carteira;
        const char* nosso;
        const char* campo;
    } casos[] = {
        {"109", "123", "109/0000000123-5"},
        {"116", "123", "116/0000000123-4"},
        {"116", "2", "116/0000000002-0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo(c.nosso, c.carteira)),
                  QString::fromLatin1(c.campo))
            << c.carteira;
    // This field is made from the account alone, so it has to work without a title.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("1234-5/1234567-8"));
    EXPECT_EQ(boleto.Banco()->BancoClass()->LocalPagamento(),
              QStringLiteral("Pagavel em toda rede bancaria"));
}

TEST_F(DaycovalTest, BarcodesAndLines) {
    TRUVeTitulo* t = titulo("123");
    // The 25 digits of the free field are agency 1234, wallet 109, operation 7654321, number
    // 0000000123 and check digit 5, that is 4+3+7+10+1.
    expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, 707, [](const QString& campoLivre) {
        EXPECT_EQ(campoLivre, QStringLiteral("1234109765432100000001235"));
    });
    // An operation of another width would move the number: refused.
    boleto.Cedente()->Operacao = QStringLiteral("765432");
    EXPECT_TRUE(
        refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); }).contains(QStringLiteral("operação")));
}

TEST_F(DaycovalTest, GoldenCnab400ByLayoutVersion) {
    // The detail as far as all versions share it; the loop writes in the three zones that differ.
    // Positions given to cnabLine count from 1. The run at 127, for example, is thirteen digits of
    // value in cents (0000000012345 for 123.45) followed by the bank's 707.
    const QString detalheBase = [] {
        return cnabLine(400, {{1, "10211222333000181ABC123"},
                              {38, "SEU-1234567890"},
                              {109, "01DOC1      100325"},
                              {127, "0000000012345707"},
                              {143, "0000001N010325"},
                              {157, "00000000000000000"},
                              {174, "000000"},
                              {180, "0000000000000"},
                              {193, "00000000000000000000000000"},
                              {219, "0100012345678909JOSE DA SILVA"},
                              {275, "RUA A 10 CASA"},
                              {315, "CENTRO"},
                              {327, "01310100SAO PAULO      SP"},
                              {392, "000000002"}});
    }();
    const struct {
        // The title number has ten digits but the zone at 63 has eight places, so its last eight,
        // 34567890, are expected in every version. Only version 4 also fills the thirteen places
        // from 71, with those same eight digits padded with zeros, not with the full number. The
        // last column is the code at position 108.
        int versao;
        const char* nosso;
        const char* completo;
        const char* tipo;
    } casos[] = {
        {0, "34567890", "             ", "6"},
        {4, "34567890", "0000034567890", "4"},
        {3, "34567890", "             ", "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        // Titles pile up in the list, so without this the second round would produce four records
        // instead of three.
        boleto.ListadeBoletos().Clear();
        // The remittance takes its version from this setting; the return tests further down choose
        // theirs through SetLayoutVersaoArquivo.
        boleto.Banco()->BancoClass()->SetLayoutVersaoLote(c.versao);
        titulo("1234567890");
        const QStringList r = remessaRecords(boleto);
        ASSERT_EQ(r.size(), 3);
        expectSameFields(dayrec::header(), r[0],
                         cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                        {27, "ABC123"},
                                        {47, "PADARIA PAO QUENTE"},
                                        {77, "707BANCO DAYCOVAL"},
                                        {95, "050325"},
                                        {395, "000001"}}));
        QString esperado = detalheBase;
        // QString offsets count from 0 while the bank's positions count from 1, so offset 62 is
        // position 63. Each replacement must be as long as the zone it covers, or everything after
        // it would shift; that is why the empty zone is written as thirteen blanks.
        esperado.replace(62, 8, QString::fromLatin1(c.nosso));
        esperado.replace(70, 13, QString::fromLatin1(c.completo));
        esperado.replace(107, 1, QString::fromLatin1(c.tipo));
        expectSameFields(dayrec::detalhe(), r[1], esperado);
        expectSameFields(dayrec::trailer(), r[2], cnabLine(400, {{1, "9"}, {395, "000003"}}));
    }
}

TEST_F(DaycovalTest, DetailCases) {
    // Lower-case species, a four-digit postal code, the reference number when the document has none.
    TRUVeTitulo* t = titulo("1");
    t->EspecieDoc = QStringLiteral("dm");
    t->Sacado().CEP = QStringLiteral("0131");
    t->NumeroDocumento.clear();
    // Fourteen characters for a field of ten: the tail is dropped, and the title is not refused.
    t->SeuNumero = QStringLiteral("ABCDEFGHIJKLMN");
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(at(r[1], 148, 2), QStringLiteral("01"));
    EXPECT_EQ(at(r[1], 327, 8), QStringLiteral("01310000"));
    EXPECT_EQ(at(r[1], 111, 10), QStringLiteral("ABCDEFGHIJ"));
}

TEST_F(DaycovalTest, MessageAndInvoiceRecords) {
    TRUVeTitulo* t = titulo("1");
    t->Mensagem = QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2"), QStringLiteral("linha 3"),
                              QStringLiteral("linha 4"), QStringLiteral("linha 5")};
    // One invoice more than a record holds, to force a second one. Number, value, date and key all
    // differ from invoice to invoice, so data landing in the wrong place shows up.
    for (int i = 1; i <= 4; ++i) {
        TRUVeDadosNFe* nf = t->ListaDadosNFe().New();
        nf->NumNFe = QStringLiteral("NF%1").arg(i);
        nf->ValorNFe = Currency(i * 10);
        nf->EmissaoNFe = QDate(2025, 3, i);
        nf->ChaveNFe = QStringLiteral("%1").arg(i).repeated(44);
    }
    const QStringList r = remessaRecords(boleto);
    // Header, detail, one message record, two invoice records and the trailer. The order counts,
    // because each record carries its own sequence number at 395.
    ASSERT_EQ(r.size(), 6);
    // Four message lines, the fifth left out.
    expectSameFields(
        dayrec::mensagem(), r[2],
        cnabLine(400,
                 {{1, "20LINHA 1"}, {72, "LINHA 2"}, {141, "LINHA 3"}, {210, "LINHA 4"}, {395, "000003"}}));
    // Three invoices to a record, none lost.
    QString n1 = cnabLine(400, {{1, "4NF1"},
                                {17, "000000000100001032025"},
                                {82, "NF2"},
                                {97, "000000000200002032025"},
                                {162, "NF3"},
                                {177, "000000000300003032025"},
                                {395, "000004"}});
    // Each invoice takes 80 positions: 15 for the number, 13 for the value, 8 for the date and 44
    // for the key. The blocks start at 2, 82 and 162, which puts the keys at 38, 118 and 198, or
    // offsets 37, 117 and 197.
    n1.replace(37, 44, QStringLiteral("1").repeated(44));
    n1.replace(117, 44, QStringLiteral("2").repeated(44));
    n1.replace(197, 44, QStringLiteral("3").repeated(44));
    expectSameFields(dayrec::notasFiscais(), r[3], n1);
    EXPECT_EQ(at(r[4], 1, 37), QStringLiteral("4NF4            000000000400004032025"));
    EXPECT_EQ(at(r[4], 82, 15).trimmed(), QString()) << "the record's other places left empty";
    EXPECT_EQ(at(r[5], 395, 6), QStringLiteral("000006"));

    t->Mensagem.clear();
    t->ListaDadosNFe().Clear();
    EXPECT_EQ(remessaRecords(boleto).size(), 3) << "no message, no invoices: no further records";
}

TEST_F(DaycovalTest, FieldsWithoutPlaceAreRefused) {
    const struct {
        // Text the refusal must contain, so that a title turned down for some other reason does
        // not pass the test. It is not always the member's name: the species is reported as
        // "espécie".
        const char* campo;
        std::function<void(TRUVeTitulo*)> ajuste;
    } casos[] = {
        {"ValorMoraJuros", [](TRUVeTitulo* t) { t->ValorMoraJuros = 0.5; }},
        {"ValorAbatimento", [](TRUVeTitulo* t) { t->ValorAbatimento = Currency(1); }},
        {"PercentualMulta", [](TRUVeTitulo* t) { t->PercentualMulta = 2; }},
        {"DataProtesto", [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 3, 20)); }},
        {"Instrucao1", [](TRUVeTitulo* t) { t->Instrucao1 = QStringLiteral("06"); }},
        {"Instrucao2", [](TRUVeTitulo* t) { t->Instrucao2 = QStringLiteral("10"); }},
        {"espécie", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("DMI"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        // A title refused in the round before would otherwise still be in the list and be refused
        // again ahead of the new one.
        boleto.ListadeBoletos().Clear();
        c.ajuste(titulo("1"));
        QString erro;
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.campo))) << erro.toStdString();
    }
    boleto.ListadeBoletos().Clear();
    titulo("1");
    // The title has nothing wrong with it here, so the refusal comes from the layout alone.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));
}

TEST_F(DaycovalTest, RemittanceFileName) {
    // An empty directory of its own, removed at the end of the test. The name depends on the files
    // already there, so the counter has to start from a known state.
    QTemporaryDir dir;
    boleto.DirArqRemessa = dir.path();
    const QString primeiro = boleto.Banco()->BancoClass()->CalcularNomeArquivoRemessa();
    EXPECT_EQ(primeiro, QDir(dir.path()).filePath(QStringLiteral("2HQ05031.txt")));
    // Computing the name does not take it: the counter moves on only once a file of that name
    // exists. An empty one is enough.
    QFile f(primeiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(boleto.Banco()->BancoClass()->CalcularNomeArquivoRemessa(),
              QDir(dir.path()).filePath(QStringLiteral("2HQ05032.txt")));
    // The counter has no width of its own: the tenth file of the day is not cut back to the first.
    for (int i = 2; i <= 9; ++i) {
        QFile outro(QDir(dir.path()).filePath(QStringLiteral("2HQ0503%1.txt").arg(i)));
        ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(boleto.Banco()->BancoClass()->CalcularNomeArquivoRemessa(),
              QDir(dir.path()).filePath(QStringLiteral("2HQ050310.txt")));
}

// Builds a whole return file: header, the given details and a trailer. The bank must have three
// characters and the company code six, since they are written over fixed positions of the header
// (77 and 27) and another length would shift the date and the file number behind them.
QByteArray dayRetorno(const QStringList& detalhes, const char* banco = "707",
                      const char* empresa = "ABC123") {
    QString h = cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA"}, {95, "150325"}, {109, "00042"}});
    h.replace(26, 6, QString::fromLatin1(empresa));
    h.replace(76, 3, QString::fromLatin1(banco));
    QStringList linhas;
    linhas << h << detalhes << cnabLine(400, {{1, "9"}});
    // Latin-1 keeps one byte to a character, so positions and bytes agree. Every line ends in CR
    // LF, the last one too, which makes the header exactly 402 bytes long.
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// A detail with the number at 63-72, also at 84-93 and 86-95 of the other versions.
QString dayDetalheRetorno(const char* ocorrencia, const char* motivos) {
    // Value and paying bank share the run at 147: date 100325, then 0000000012345 for 123.45, then
    // 237. The amount received is apart, at 254, where 0000000012500 stands for 125.00.
    QString l = cnabLine(400, {{1, "10211222333000181"},
                               {38, "SEU-1"},
                               {63, "1234567890"},
                               {83, "109"},
                               {95, "CORRESP001   "},
                               {108, "1"},
                               {111, "140325NF1"},
                               {147, "1003250000000012345237"},
                               {169, "0001"},
                               {254, "0000000012500"},
                               {378, motivos}});
    // The occurrence goes to positions 109-110 and must have two characters to keep the rest in
    // place.
    l.replace(108, 2, QString::fromLatin1(ocorrencia));
    return l;
}

TEST_F(DaycovalTest, ReturnByLayoutVersion) {
    boleto.NomeArqRetorno = QStringLiteral("day.ret");
    // Motives are read in pairs. "ZZ1400  " splits into ZZ, 14, 00 and blanks, and only ZZ and 14
    // are expected as motives: zeros and blanks are left out.
    const QByteArray arquivo =
        dayRetorno({dayDetalheRetorno("03", "ZZ1400  "), dayDetalheRetorno("06", "05    "),
                    dayDetalheRetorno("99", "        ")});
    boleto.Banco()->BancoClass()->SetLayoutVersaoArquivo(6);
    ASSERT_EQ(readReturnBytes(boleto, arquivo), QString());
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 3, 15));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("1234567890")) << "version 6 reads 063-072";
    // The reference keeps the full 25 characters of its field, trailing blanks included; a
    // comparison with a trimmed value would fail.
    EXPECT_EQ(t->SeuNumero, QStringLiteral("SEU-1").leftJustified(25, QLatin1Char(' ')));
    EXPECT_EQ(t->Carteira(), QStringLiteral("109"));
    EXPECT_EQ(t->NossoNumeroCorrespondente, QStringLiteral("CORRESP001   "));
    EXPECT_EQ(t->Liquidacao.Banco, 237);
    EXPECT_EQ(t->Liquidacao.Agencia, QStringLiteral("0001"));
    EXPECT_EQ(t->ValorRecebido, Currency(125));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(t->MotivoRejeicaoComando, (QStringList{QStringLiteral("ZZ"), QStringLiteral("14")}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, (QStringList{QStringLiteral("ZZ-Motivo desconhecido"),
                                                              QStringLiteral("14-Registro em duplicidade")}));
    // A motive under a settlement has no text; the bank's code of other occurrences keeps its code.
    EXPECT_EQ(boleto.ListadeBoletos()[1]->DescricaoMotivoRejeicaoComando, QStringList{QString()});
    EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    EXPECT_TRUE(boleto.ListadeBoletos()[2]->MotivoRejeicaoComando.isEmpty());
    expectOccurrenceRefused(boleto, dayRetorno({dayDetalheRetorno("77", "        ")}), 2, 109, "77");

    // Versions 3 and 4 read the eight digits from 63 and pad them to ten: 12345678 gives
    // 0012345678. With the complete number asked for, version 4 reads the zone at 84 instead, and
    // version 6 reads eleven digits from 63.
    const struct {
        int versao;
        bool completo;
        const char* nosso;
    } versoes[] = {
        {3, false, "0012345678"},
        {4, false, "0012345678"},
        {4, true, "0000000000"},
        {6, true, "12345678901"},
    };
    for (const auto& v : versoes) {
        SCOPED_TRACE(v.versao);
        boleto.Banco()->BancoClass()->SetLayoutVersaoArquivo(v.versao);
        boleto.LerNossoNumeroCompleto = v.completo;
        QString linha = dayDetalheRetorno("02", "");
        // An eleventh digit at position 73, and zeros over 84-93, so that each zone gives a
        // different result and a read from the wrong one is noticed.
        linha.replace(72, 1, QStringLiteral("1"));
        linha.replace(83, 10, QStringLiteral("0000000000"));
        ASSERT_EQ(readReturnBytes(boleto, dayRetorno({linha})), QString());
        // The list is not cleared here, so the first title being the new one also shows that a
        // read replaces the titles of the one before.
        EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QString::fromLatin1(v.nosso));
        EXPECT_EQ(boleto.Banco()->BancoClass()->TamanhoMaximoNossoNum(), 10) << "restored after the read";
    }
}

TEST_F(DaycovalTest, BadReturnsApplyNothing) {
    boleto.NomeArqRetorno = QStringLiteral("day.ret");
    boleto.Banco()->BancoClass()->SetLayoutVersaoArquivo(6);
    const QString bom = dayDetalheRetorno("06", "");
    // Each case spoils one thing in a file that would otherwise be read. Offset 152 is the first
    // digit of the value, and the first 402 bytes are the header alone, without a trailer.
    const struct {
        const char* caso;
        int versao;
        QByteArray arquivo;
        const char* mensagem;
    } casos[] = {
        {"outro banco", 6, dayRetorno({bom}, "237"),
         "Arquivo de retorno do banco 237 não pertence à conta do banco 707"},
        {"outra empresa", 6, dayRetorno({bom}, "707", "XYZ999"), "campo código da empresa"},
        {"sem versão", 0, dayRetorno({bom}), "versão do layout"},
        {"largura", 6, dayRetorno({bom.left(390)}), "linha 2"},
        {"valor", 6, dayRetorno({QString(bom).replace(152, 1, QLatin1Char('X'))}), "linha 2"},
        {"truncado", 6, dayRetorno({}).left(402), "a última linha não é o trailer"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.Banco()->BancoClass()->SetLayoutVersaoArquivo(c.versao);
        const QString erro = readReturnBytes(boleto, c.arquivo);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0) << "no title of the file";
        EXPECT_EQ(boleto.NumeroArquivo, 0);
        EXPECT_FALSE(boleto.DataArquivo.isValid());
        // A file from bank 237 must not switch the component over to that bank.
        EXPECT_EQ(boleto.Banco()->Numero(), 707);
    }
}

// Codes the bank sends without a text of their own read as their type, but a type gives back only the code
// of its row with a text; a type outside the table gives "02" and no text.
TEST_F(DaycovalTest, CodeTables) {
    TRUVeBancoClass* b = boleto.Banco()->BancoClass();
    using O = TRUVeTipoOcorrencia;
    // Several codes can share a type, so reading and writing are not inverse: 96 is read as the
    // tariff debit, and that type is written back as 28.
    const struct {
        int codigo;
        O tipo;
    } lidos[] = {{28, O::toRetornoDebitoTarifas},
                 {96, O::toRetornoDebitoTarifas},
                 {22, O::toRetornoAlteracaoSeuNumero},
                 {5, O::toRetornoAlteracaoSeuNumero},
                 {50, O::toRetornoOutrasOcorrencias}};
    for (const auto& c : lidos)
        EXPECT_EQ(b->CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
    const struct {
        O tipo;
        const char* codigo;
        const char* texto;
    } escritos[] = {{O::toRetornoDebitoTarifas, "28", "28 Débito de tarifas/custas – Correspondentes"},
                    {O::toRetornoAlteracaoSeuNumero, "05", "05 Campo Livre Alterado"},
                    {O::toRetornoTituloEmSer, "02", ""}};
    for (const auto& c : escritos) {
        EXPECT_EQ(b->TipoOcorrenciaToCod(c.tipo), QString::fromUtf8(c.codigo));
        EXPECT_EQ(b->TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto));
    }
    // The text is looked up by code and not by type: 96 has none, although its type has the text
    // of 28.
    EXPECT_EQ(b->CodOcorrenciaToDescricao(96), QString());
}

} // namespace
