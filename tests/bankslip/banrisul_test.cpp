/*
 * Checks the Banrisul bank class against expected values, from check digits, printed numbers and
 * barcodes to the CNAB 240 and CNAB 400 files it writes and reads. The fixture gives each test a
 * fresh boleto with the same account, and a helper adds titles to it. Remittance tests turn the
 * boleto into a list of records, then parse these back by the bank's layout tables or cut them by
 * position. Return tests feed stored files to the boleto and look at the titles left in its list.
 * Layout, version and account stay set on the boleto within a test, so loops set them again before
 * writing.
 */
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_banrisul.h"
#include "bankslip/banks/ruve_banco_banrisul_registros.h"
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

namespace {

using namespace talvex::bankslip::testing;
namespace banrisul = talvex::bankslip::banrisul;

// Gives an empty array when the file can't be opened instead of failing here, so the caller's own
// assertions have to catch a missing fixture.
QByteArray fixture(const char* name) {
    QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/banrisul_santander/")) +
            QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct BanrisulTest : ::testing::Test {
    TRUVeBoleto boleto;

    // googletest runs this before each test on a new object, so changes to the account never reach
    // the next test. The agency isn't listed and comes from the helper's defaults: the printed
    // numbers below show it as 1234. Designated initializers must keep the order in which the
    // struct declares its members.
    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBanrisul,
                                 .nome = "Padaria",
                                 .cidade = "Porto Alegre",
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .conta = "000000012345",
                                 .contaDigito = "6",
                                 .codigoCedente = "012345699",
                                 .convenio = "1234567",
                                 .hora = QTime(10, 30, 15)});
    }
    TRUVeBanrisul* banco() { return static_cast<TRUVeBanrisul*>(boleto.Banco()->BancoClass()); }
    // Adds a title to the boleto's list and returns it for further changes. Document numbers
    // derive from the bank number, so "22" gives NF-22 and SEU-22, which ties a record to its
    // title. The due date comes from the helper: the day counts expected below put it at 10 March
    // 2025.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        TRUVeTitulo* t =
            novoTitulo(boleto, {.carteira = QStringLiteral("1"),
                                .nosso = QString::fromLatin1(nosso),
                                .valor = valor,
                                .numeroDocumento = QStringLiteral("NF-%1").arg(QLatin1String(nosso)),
                                .seuNumero = QStringLiteral("SEU-%1").arg(QLatin1String(nosso)),
                                .pagador = {.nome = "Cliente",
                                            .documento = "12345678909",
                                            .bairro = nullptr,
                                            .cep = "90010-000",
                                            .cidade = "Porto Alegre",
                                            .uf = "RS"}});
        // A fixed date and time instead of the clock's, so a title built on another day has the
        // same content.
        t->DataProcessamento = QDateTime(QDate(2025, 2, 20), QTime(9, 0));
        return t;
    }
};

TEST_F(BanrisulTest, AsbaceDigitsPrintedNumberAndFreeField) {
    // The first digit fits modulo 10 with weights 2 and 1 from the right, the second modulo 11
    // with weights 2 to 7 over the key plus the first digit. For 00000001: 10 - 2 = 8, then 8*2 +
    // 1*3 = 19, remainder 8, 11 - 8 = 3, hence 83. For 00000016 the first digit is 6 and the sum
    // 34 leaves 1, so it becomes 7; the sum 36 leaves 3 and gives 8, hence 78.
    const struct {
        const char* chave;
        const char* digitos;
    } chaves[] = {
        {"00000000", "00"},                                    // both sums zero
        {"00000001", "83"}, {"00000016", "78"},                // remainder 1: the first digit 6 moves to 7
        {"00000123", "00"}, {"21123401234560000001440", "46"}, // the free field of the barcode below
    };
    for (const auto& c : chaves)
        EXPECT_EQ(TRUVeBanrisul::CalculaDigitosChaveASBACE(QString::fromLatin1(c.chave)),
                  QString::fromLatin1(c.digitos))
            << c.chave;
    // A letter in the key must raise an error rather than be counted as some digit.
    EXPECT_THROW(TRUVeBanrisul::CalculaDigitosChaveASBACE(QStringLiteral("0000001A")), ERUVeBoleto);

    TRUVeTitulo* t = titulo("123");
    // The number is padded to eight digits before its check digits are worked out, so 123 is
    // calculated as 00000123: both sums, 10 and 22, leave no remainder and the digits are 00.
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("00000123.00"));
    // The nine-digit code is split into seven digits and two check digits. The agency digit is
    // printed after a hyphen, and once it is cleared the hyphen has to go with it.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234-5/0123456-99"));
    boleto.Cedente()->AgenciaDigito.clear();
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234/0123456-99"));

    // The 25 digits are made of 2 or 1 by who issues the slip, a fixed 1, agency 1234, the
    // seven-digit code, the eight-digit bank number, 40 and the two check digits. For the first
    // row that is 2, 1, 1234, 0123456, 00000014, 40, 46. Changing only the issuer also changes the
    // check digits, from 46 to 69.
    const struct {
        TRUVeResponEmissao emissao;
        int versao;
        const char* codigo;
        const char* campoLivre;
    } campos[] = {
        {TRUVeResponEmissao::tbCliEmite, 40, "012345699", "2112340123456000000144046"},
        {TRUVeResponEmissao::tbBancoEmite, 40, "012345699", "1112340123456000000144069"},
        // the newer layout's 13-character code: agency, 7-digit code, 2 more characters
        {TRUVeResponEmissao::tbCliEmite, 103, "1234567890123", "2112345678901000000144078"},
    };
    for (const auto& c : campos) {
        boleto.Cedente()->ResponEmissao = c.emissao;
        boleto.Cedente()->CodigoCedente = QString::fromLatin1(c.codigo);
        boleto.Banco()->BancoClass()->SetLayoutVersaoArquivo(c.versao);
        const DecodedBarcode d = decodeBarcode(boleto.Banco()->MontarCodigoBarras(titulo("14")));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.campoLivre.toStdString(), c.campoLivre);
    }
    // The last row leaves version 103 and the 13-character code in place, and with these the code
    // is printed whole, without agency prefix or separators.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234567890123"));
}

TEST_F(BanrisulTest, BarcodesAndLinesByDateAndValue) {
    // The due date factor reaches its last four-digit value, 9999, on 21 February 2025 and starts
    // again at 1000 the next day, so the dates stand on either side of that step. One cent checks
    // that the amount keeps its leading zeros.
    const struct {
        QDate vencimento;
        double valor;
        int fator;
        qint64 centavos;
    } casos[] = {
        {QDate(2025, 2, 21), 0.01, 9999, 1},
        {QDate(2025, 2, 21), 123.45, 9999, 12345},
        {QDate(2025, 2, 22), 0.01, 1000, 1},
        {QDate(2025, 2, 22), 123.45, 1000, 12345},
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo("14", c.valor);
        t->SetVencimento(c.vencimento);
        const QString cb = boleto.Banco()->MontarCodigoBarras(t);
        const DecodedBarcode d = decodeBarcode(cb);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.banco, 41);
        EXPECT_EQ(d.fator, c.fator);
        EXPECT_EQ(d.valorCentavos, c.centavos);
        // The free field holds neither date nor amount, so it is the same in all four cases.
        EXPECT_EQ(d.campoLivre, QStringLiteral("2112340123456000000144046"));
        QString erro;
        // The typed line rearranges the barcode and adds check digits per field. Rebuilding the
        // barcode from it must give the same text, which catches a misplaced block even when the
        // line looks plausible.
        EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &erro), cb)
            << erro.toStdString();
    }
}

// Parses records and keeps the errors of every call in one list, so a test can read a whole file
// with one object and check the layout errors once at the end. Asking for the errors earlier would
// miss the records read later.
struct Leitura {
    QStringList erros;
    ParsedRecord operator()(const talvex::bankslip::CnabRecordLayout& l, const QString& linha) {
        ParsedRecord p = parseCnabRecord(l, linha);
        erros << p.errors;
        return p;
    }
};

TEST_F(BanrisulTest, Cnab400RecordsReadBackAndTitlesUnchanged) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // instruction given, protest after the due date: kept, with the days to protest
    TRUVeTitulo* protesto = titulo("14", 100.00);
    protesto->Instrucao1 = QStringLiteral("05");
    protesto->SetDataProtesto(QDate(2025, 3, 15));
    // Written with one decimal in three positions, 2 becomes 020. The daily interest of 0.15 is
    // written in cents, as 15 in twelve positions.
    protesto->PercentualMulta = 2;
    protesto->ValorMoraJuros = 0.15;
    protesto->DataMoraJuros = QDate(2025, 3, 11);
    protesto->Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
    // the same instruction without protest or write-off date: the bank's "23"; a document number "*****"
    TRUVeTitulo* simples = titulo("22", 50.50);
    simples->Instrucao1 = QStringLiteral("05");
    simples->NumeroDocumento = QStringLiteral("*****");
    // blank instruction and a write-off date: "15"
    TRUVeTitulo* baixa = titulo("30", 0.01);
    baixa->DataBaixa = QDate(2025, 4, 9);
    baixa->Sacado().Pessoa = TRUVePessoa::pJuridica;
    baixa->Sacado().CNPJCPF = QStringLiteral("11.222.333/0001-81");

    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Header, three details and trailer. The size is asserted, not just expected, because the
    // indexes used below would run past the end of a shorter list.
    ASSERT_EQ(r.size(), 5) << erro.toStdString();
    Leitura ler;
    const ParsedRecord h = ler(banrisul::header400(), r[0]);
    // Agency 1234 followed by the nine-digit code 012345699 fills the 13 characters.
    EXPECT_EQ(h["agenciaCodigo"], QStringLiteral("1234012345699"));
    EXPECT_EQ(h["data"], QStringLiteral("200225"));
    EXPECT_EQ(h["nome"].trimmed(), QStringLiteral("PADARIA"));
    // The day counts are distances from the due date, 10 March: interest from 11 March gives 01,
    // protest on 15 March gives 05, and write-off on 9 April gives 30. Without interest or fine
    // the amounts are blank, not zero, while the days of interest are still 00. The tax id takes
    // 14 positions, so a CPF gets three leading zeros.
    const struct {
        const char* nosso;
        const char* digitos;
        const char* documento;
        const char* instrucao1;
        const char* instrucao2;
        const char* mora;
        const char* multa;
        const char* diasMora;
        const char* dias;
        const char* inscricao;
    } detalhes[] = {
        {"00000014", "14", "NF-14     ", "05", "18", "000000000015", "020", "01", "05", "00012345678909"},
        {"00000022", "", "*****     ", "23", "  ", "            ", "   ", "00", "  ", "00012345678909"},
        {"00000030", "", "NF-30     ", "15", "  ", "            ", "   ", "00", "30", "11222333000181"},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& e = detalhes[i];
        SCOPED_TRACE(e.nosso);
        const ParsedRecord d = ler(banrisul::detalhe400(), r[1 + i]);
        EXPECT_EQ(d["nossoNumero"], QString::fromLatin1(e.nosso));
        // The expected digits come from the same routine that the first test pins to known values,
        // so this checks that the record carries them, not how they are calculated.
        EXPECT_EQ(d["digitosNossoNumero"],
                  TRUVeBanrisul::CalculaDigitosChaveASBACE(QString::fromLatin1(e.nosso)));
        EXPECT_EQ(d["numeroDocumento"], QString::fromLatin1(e.documento));
        EXPECT_EQ(d["instrucao1"], QString::fromLatin1(e.instrucao1));
        EXPECT_EQ(d["instrucao2"], QString::fromLatin1(e.instrucao2));
        EXPECT_EQ(d["codigoMora"], QStringLiteral("0"));
        EXPECT_EQ(d["mora"], QString::fromLatin1(e.mora));
        EXPECT_EQ(d["multa"], QString::fromLatin1(e.multa));
        EXPECT_EQ(d["diasMora"], QString::fromLatin1(e.diasMora));
        EXPECT_EQ(d["dias"], QString::fromLatin1(e.dias));
        EXPECT_EQ(d["inscricaoSacado"], QString::fromLatin1(e.inscricao));
        EXPECT_EQ(d["agenciaCodigo"], QStringLiteral("1234012345699"));
        EXPECT_EQ(d["ocorrencia"], QStringLiteral("01"));
        EXPECT_EQ(d["tipoDocumento"], QStringLiteral("08"));
        EXPECT_EQ(d["cep"], QStringLiteral("90010000"));
        // The header is record 1, so the first detail has number 2.
        EXPECT_EQ(d["sequencial"].toInt(), i + 2);
    }
    // Text is written in capitals and the accented letters keep their accents.
    EXPECT_EQ(ler(banrisul::detalhe400(), r[1])["mensagem"].trimmed(),
              QStringLiteral("NÃO RECEBER APÓS 30 DIAS"));
    const ParsedRecord tr = ler(banrisul::trailer400(), r[4]);
    // 100.00 + 50.50 + 0.01 = 150.51, written as 15051 cents in 13 positions.
    EXPECT_EQ(tr["valorTotal"], QStringLiteral("0000000015051"));
    EXPECT_EQ(tr["sequencial"], QStringLiteral("000005"));
    EXPECT_TRUE(ler.erros.isEmpty()) << ler.erros.join(QLatin1Char('\n')).toStdString();

    // The titles keep what the program gave them, so a second file is the same file.
    EXPECT_EQ(protesto->CodigoMora(), QString());
    EXPECT_EQ(simples->Instrucao1, QStringLiteral("05"));
    EXPECT_EQ(protesto->Instrucao2, QString());
    EXPECT_EQ(baixa->Instrucao1, QString());
    // Writing fills in defaults such as instruction 23. Were they stored in the titles, the second
    // pass would start from different data and could give other records.
    EXPECT_EQ(remessaRecords(boleto), r);
}

TEST_F(BanrisulTest, Cnab400RefusesWhatDoesNotFitAndEachFileSumsItsOwn) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    titulo("14", 100.00);
    titulo("22", 50.50)->SetDataProtesto(QDate(2025, 6, 30)); // 112 days: no two-digit count
    QString erro;
    // One title that doesn't fit refuses the whole file: no records come back, not even those of
    // the valid first title, and the message names the number of days.
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_NE(erro.indexOf(QStringLiteral("112 dias")), -1) << erro.toStdString();

    // A null date takes the protest away, so the same two titles can now be written.
    boleto.ListadeBoletos()[1]->SetDataProtesto(QDate());
    // A second, independent component with a single title of 7.00. Its file is written between two
    // files of the first one, so a total kept outside the component or not reset would show in the
    // trailers.
    TRUVeBoleto outro;
    outro.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBanrisul);
    outro.Cedente()->Nome = QStringLiteral("Outra");
    outro.Cedente()->SetCNPJCPF(QStringLiteral("12345678909"));
    outro.Cedente()->SetAgencia(QStringLiteral("1"));
    outro.Cedente()->SetConta(QStringLiteral("1"));
    outro.Cedente()->ContaDigito = QStringLiteral("1");
    outro.Cedente()->CodigoCedente = QStringLiteral("1");
    TRUVeTitulo* t = outro.CriarTituloNaLista();
    t->SetNossoNumero(QStringLiteral("1"));
    t->SetVencimento(QDate(2025, 3, 10));
    t->SetValorDocumento(Currency(7));
    t->Sacado().NomeSacado = QStringLiteral("X");
    t->Sacado().CNPJCPF = QStringLiteral("12345678909");
    outro.LayoutRemessa = TRUVeLayoutRemessa::c400;
    const QStringList a = remessaRecords(boleto);
    QString outroErro;
    const QStringList b = remessaRecords(outro, &outroErro);
    ASSERT_EQ(a.size(), 4);
    ASSERT_EQ(b.size(), 3) << outroErro.toStdString();
    // The total takes 13 characters from position 28, counted from 1. It must be 15050 before and
    // after the other file, and neither 15750 nor 30100.
    EXPECT_EQ(at(a.last(), 28, 13), QStringLiteral("0000000015050"));
    EXPECT_EQ(at(b.last(), 28, 13), QStringLiteral("0000000000700"));
    EXPECT_EQ(at(remessaRecords(boleto).last(), 28, 13), QStringLiteral("0000000015050"));
}

TEST_F(BanrisulTest, Cnab240SegmentsByLayoutReadBack) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    // Each title gives P and Q. A fine adds R to the title that has it, a PIX key adds Y to both
    // titles, and invoices add one more Y from version 103. In the last row the first title
    // therefore gives PQRYY and the second PQY.
    const struct {
        int versao;
        bool multa;
        bool pix;
        bool notas;
        const char* segmentos; // letters of the detail records
    } casos[] = {
        {40, false, false, false, "PQPQ"},
        {40, true, false, false, "PQRPQ"},
        {40, false, true, true, "PQYPQY"}, // invoices only in the newer layout
        {103, true, true, true, "PQRYYPQY"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.segmentos);
        // The same boleto serves all four cases. Without emptying the list the titles would pile
        // up, and without setting the version and clearing the key the previous case would carry
        // over.
        boleto.ListadeBoletos().Clear();
        boleto.Banco()->BancoClass()->SetLayoutVersaoArquivo(c.versao);
        boleto.Cedente()->PIX().Chave = c.pix ? QStringLiteral("pix@padaria.com.br") : QString();
        TRUVeTitulo* um = titulo("14", 100.00);
        um->NumeroDocumento = QStringLiteral("*****");
        // This message must not add a segment by itself: the first case still expects only P and Q
        // for the title.
        um->Mensagem = QStringList{QStringLiteral("*****")};
        if (c.multa) {
            um->PercentualMulta = 2.5;
            um->DataMulta = QDate(2025, 3, 11);
        }
        if (c.notas) {
            TRUVeDadosNFe* nf = um->CriarNFeNaLista();
            nf->NumNFe = QStringLiteral("1001");
            nf->ValorNFe = Currency(100);
            nf->EmissaoNFe = QDate(2025, 2, 19);
            nf->ChaveNFe = QString(44, QLatin1Char('3'));
        }
        titulo("22", 50.50);
        QString erro;
        const QStringList r = remessaRecords(boleto, &erro);
        const int n = int(qstrlen(c.segmentos));
        // The four extra records are the headers and trailers of file and batch, so PQPQ makes 8
        // records.
        ASSERT_EQ(r.size(), n + 4) << erro.toStdString();
        Leitura ler;
        const ParsedRecord ha = ler(banrisul::headerArquivo240(), r[0]);
        EXPECT_EQ(ha["inscricao"], QStringLiteral("11222333000181"));
        EXPECT_EQ(ha["versaoLayout"].toInt(), c.versao);
        const ParsedRecord hl = ler(banrisul::headerLote240(), r[1]);
        // From version 103 these unused header fields are blank, while version 40 fills them with
        // zeros. A parser that accepts both wouldn't notice a swap, so the exact text is compared.
        EXPECT_EQ(hl["formaLancamento"], c.versao > 102 ? QStringLiteral("  ") : QStringLiteral("00"));
        EXPECT_EQ(hl["dataCredito"],
                  c.versao > 102 ? QStringLiteral("        ") : QStringLiteral("00000000"));
        int ys = 0;
        for (int i = 0; i < n; ++i) {
            // Details start at index 2, after the headers of file and batch.
            const QString& l = r[2 + i];
            EXPECT_EQ(at(l, 14, 1), QString(QLatin1Char(c.segmentos[i])));
            // The numbering starts at 1 and runs on through the segments of both titles; it
            // doesn't start again with each title.
            EXPECT_EQ(at(l, 9, 5).toInt(), i + 1) << "only positions 9-13 are numbered";
            switch (c.segmentos[i]) {
            case 'P': {
                const ParsedRecord p = ler(banrisul::segmentoP240(), l);
                const bool primeiro = i == 0;
                EXPECT_EQ(p["numeroDocumento"].trimmed(),
                          primeiro ? QStringLiteral("*****") : QStringLiteral("NF-22"));
                // Eight digits plus the two check digits: 00000014 and 14.
                EXPECT_EQ(p["nossoNumero"],
                          primeiro ? QStringLiteral("0000001414")
                                   : QStringLiteral("00000022") + TRUVeBanrisul::CalculaDigitosChaveASBACE(
                                                                      QStringLiteral("00000022")));
                EXPECT_EQ(p["tipoDocumento"], c.versao > 102 ? QStringLiteral("1") : QStringLiteral("0"));
                // With version 103 the value depends on the PIX key, P with it and 2 without it;
                // version 40 writes 0 even when the key is set.
                EXPECT_EQ(p["distribuicao"], c.versao > 102
                                                 ? (c.pix ? QStringLiteral("P") : QStringLiteral("2"))
                                                 : QStringLiteral("0"));
                // Neither title has a protest date, so this is the default of each layout: one
                // character of code and two of days, joined for the comparison.
                EXPECT_EQ(p["codigoProtesto"] + p["diasProtesto"],
                          c.versao > 102 ? QStringLiteral("300") : QStringLiteral("000"));
                EXPECT_EQ(p["contrato"],
                          c.versao > 102 ? QStringLiteral("0000805076") : QStringLiteral("0000000000"));
                EXPECT_EQ(p["uso"], c.versao > 102 ? QStringLiteral("1") : QStringLiteral(" "));
                EXPECT_EQ(p["dataDocumento"], QStringLiteral("20022025"));
                break;
            }
            case 'Q':
                EXPECT_EQ(ler(banrisul::segmentoQ240(), l)["cep"], QStringLiteral("90010000"));
                break;
            case 'R': {
                // The layouts describe segment R differently, so it has to be parsed with the
                // table of the version that wrote it. The fields compared below have the same
                // values in both.
                const ParsedRecord rr =
                    ler(c.versao > 102 ? banrisul::segmentoR240() : banrisul::segmentoR240Antigo(), l);
                EXPECT_EQ(rr["codigoMulta"], QStringLiteral("2"));
                // Two implied decimals in 15 positions: 2.5 becomes 250. The CNAB 400 detail
                // writes the fine with a single decimal.
                EXPECT_EQ(rr["multa"], QStringLiteral("000000000000250"));
                EXPECT_EQ(rr["dataMulta"], QStringLiteral("11032025"));
                break;
            }
            case 'Y':
                // Both kinds of Y record share the segment letter at position 14. Positions 18 and
                // 19 tell them apart: 04 is the PIX record and the rest are read as invoices.
                if (at(l, 18, 2) == QLatin1String("04")) {
                    EXPECT_EQ(ler(banrisul::segmentoYPix240(), l)["pix"], QStringLiteral("5"));
                } else {
                    const ParsedRecord y = ler(banrisul::segmentoYNFe240(), l);
                    EXPECT_EQ(y["numeroNFe1"].trimmed(), QStringLiteral("1001"));
                    EXPECT_EQ(y["valorNFe1"], QStringLiteral("000000000010000"));
                    // The record has room for further invoices; with just one given, the second
                    // key is filled with 44 zeros instead of blanks.
                    EXPECT_EQ(y["chaveNFe2"], QString(44, QLatin1Char('0')));
                }
                ++ys;
                break;
            }
        }
        const ParsedRecord lote = ler(banrisul::trailerLote240(), r[n + 2]);
        // The batch counts its details plus its own header and trailer, n + 2. The file trailer
        // counts the file's header and trailer as well, n + 4. For PQRPQ these are 7 and 9.
        EXPECT_EQ(lote["quantidadeRegistros"].toInt(), n + 2);
        EXPECT_EQ(lote["quantidadeSimples"].toInt(), 2);
        EXPECT_EQ(lote["valorSimples"].toLongLong(), 15050);
        EXPECT_EQ(ler(banrisul::trailerArquivo240(), r[n + 3])["quantidadeRegistros"].toInt(), n + 4);
        EXPECT_TRUE(ler.erros.isEmpty()) << ler.erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(remessaRecords(boleto), r) << "written twice";
    }
}

TEST_F(BanrisulTest, Cnab240RefusalsLeaveTheNextFileUntouched) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    titulo("14", 100.00)->PercentualMulta = 2;
    TRUVeTitulo* dois = titulo("22", 50.50);
    const QStringList bom = remessaRecords(boleto);
    // PQRPQ and the four header and trailer records. This list is the reference that the file
    // written after the refusals must equal.
    ASSERT_EQ(bom.size(), 9);
    EXPECT_EQ(dois->Instrucao2, QString()) << "the write-off code is the record's, not the title's";

    // Each row breaks one rule in the second title only: an unaccepted write-off code in version
    // 40, and a percentage of interest above 99.99 in version 103. The first title stays valid,
    // yet no records may come back.
    const struct {
        int versao;
        const char* codigoMora;
        double mora;
        const char* instrucao2;
        const char* mensagem;
    } recusas[] = {
        {40, "", 0, "5", "Código de Baixa/Devolução informado incorretamente!"},
        {103, "2", 100.5, "", "Percentual ValorMoraJuros não pode ser maior que 99,99% !"},
    };
    for (const auto& c : recusas) {
        boleto.Banco()->BancoClass()->SetLayoutVersaoArquivo(c.versao);
        dois->SetCodigoMora(QString::fromLatin1(c.codigoMora));
        dois->ValorMoraJuros = c.mora;
        dois->DataMoraJuros = QDate(2025, 3, 11);
        dois->Instrucao2 = QString::fromLatin1(c.instrucao2);
        QString erro;
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_EQ(erro.toStdString(), c.mensagem);
    }
    // Puts back everything the loop changed, the version included. What could still make the file
    // differ from the first is then something the refused attempts left behind.
    boleto.Banco()->BancoClass()->SetLayoutVersaoArquivo(40);
    dois->SetCodigoMora(QString());
    dois->ValorMoraJuros = 0;
    dois->DataMoraJuros = QDate();
    dois->Instrucao2.clear();
    EXPECT_EQ(remessaRecords(boleto), bom);

    // An 11-digit CPF still fills the 14 positions of the file header.
    boleto.Cedente()->TipoInscricao = TRUVePessoaCedente::pFisica;
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("12345678909"));
    const QStringList pf = remessaRecords(boleto);
    ASSERT_FALSE(pf.isEmpty());
    // Position 18 holds the type of tax id, here 1, and the next 14 hold the number: 12345678909
    // gets three zeros in front.
    EXPECT_EQ(at(pf[0], 18, 15), QStringLiteral("100012345678909"));
}

TEST_F(BanrisulTest, CodeTablesByLayout) {
    using O = TRUVeTipoOcorrencia;
    TRUVeBancoClass* b = boleto.Banco()->BancoClass();
    // Each row goes from code to type and from the type back to code and text. The way back isn't
    // always the same code: in CNAB 400 a 9 has no type of its own here, becomes the general type
    // and comes back as 02. 999 is the number that stands for the letters AB, as the lookup takes
    // an integer.
    const struct {
        TRUVeLayoutRemessa layout;
        int codigo;
        O tipo;
        const char* codigoDoTipo;
        const char* descricao;
    } casos[] = {
        {TRUVeLayoutRemessa::c240, 999, O::toRetornoEmTransito, "999",
         "AB – Cobrança a Creditar (em trânsito)*"},
        {TRUVeLayoutRemessa::c240, 7, O::toRetornoLiquidadoParcialmente, "07", "07–Liquidação Parcial"},
        {TRUVeLayoutRemessa::c400, 7, O::toRetornoLiquidadoParcialmente, "07", "07-Liquidação Parcial"},
        {TRUVeLayoutRemessa::c240, 9, O::toRetornoBaixado, "09", "09–Baixa"},
        {TRUVeLayoutRemessa::c400, 9, O::toRetornoOutrasOcorrencias, "02", "02–Confirmação de entrada"},
        {TRUVeLayoutRemessa::c400, 47, O::toRetornoPagadorDDA, "47", "47-Confirmação de Entrada-Pagador DDA"},
        {TRUVeLayoutRemessa::c240, 55, O::toRetornoOutrasOcorrencias, "02", "02–Entrada Confirmada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The tables are chosen by the boleto's layout at the time of the call, so it has to be
        // set before the lookups. Even the same code 7 has a different dash in its text in each
        // layout.
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(b->CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(b->TipoOcorrenciaToCod(c.tipo).toStdString(), c.codigoDoTipo);
        EXPECT_EQ(b->TipoOcorrenciaToDescricao(c.tipo).toStdString(), c.descricao);
    }
    // The text depends on the occurrence as well as on the motive: AA is a write-off by payment in
    // one type and a form fee in another. A motive without a text falls back to a general one,
    // which keeps a number such as 03 but turns letters such as XY into 00.
    const struct {
        O tipo;
        const char* motivo;
        const char* texto;
    } motivos[] = {
        {O::toRetornoRegistroRecusado, "08", "08-Nosso Número inválido"},
        {O::toRetornoInstrucaoRejeitada, "86", "86-Seu número inválido (para retorno de alteração)"},
        {O::toRetornoRegistroRecusado, "03", "03 - Outros Motivos"},
        {O::toRetornoBaixado, "AA", "Baixa por pagamento"},
        {O::toRetornoBaixado, "XY", "00 - Outros Motivos"},
        {O::toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
        {O::toRetornoLiquidado, "04", "Compensação Eletrônica"},
        {O::toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
        {O::toRetornoTituloEmSer, "97", "Título em cartório"},
    };
    for (const auto& m : motivos)
        EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(m.tipo, QString::fromLatin1(m.motivo)).toStdString(),
                  m.texto);
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(16), O::toRemessaAlterarNumeroDiasProtesto);
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(3), O::toRemessaRegistrar);
}

TEST_F(BanrisulTest, Return240TransitMotivesPixAndFailedTitles) {
    boleto.NomeArqRetorno = QStringLiteral("banrisul240.ret");
    ASSERT_EQ(readReturnBytes(boleto, fixture("banrisul240.ret")), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* ab = boleto.ListadeBoletos()[0];
    EXPECT_EQ(ab->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoEmTransito);
    EXPECT_EQ(ab->OcorrenciaOriginal.Descricao(), QStringLiteral("AB – Cobrança a Creditar (em trânsito)*"));
    // 08 has a text of its own under a refused registration, but under the transit type it falls
    // back to the general one. AA has no number to keep and becomes 00.
    EXPECT_EQ(ab->MotivoRejeicaoComando, (QStringList{QStringLiteral("08"), QStringLiteral("AA")}));
    EXPECT_EQ(ab->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("08 - Outros Motivos"), QStringLiteral("00 - Outros Motivos")}));
    // Reading CNAB 240 leaves eight digits without the check digits, unlike CNAB 400, which leaves
    // ten.
    EXPECT_EQ(ab->NossoNumero(), QStringLiteral("00000014"));
    EXPECT_EQ(ab->SeuNumero.trimmed(), QStringLiteral("SEU-14"));
    EXPECT_EQ(ab->Sacado().CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(ab->ValorDocumento(), Currency(100.25));
    EXPECT_EQ(ab->ValorDespesaCobranca, Currency(1.80));
    TRUVeTitulo* liq = boleto.ListadeBoletos()[1];
    EXPECT_EQ(liq->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(liq->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Compensação Eletrônica")});
    EXPECT_EQ(liq->Sacado().CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(liq->SeuNumero, QStringLiteral("NF-22"));
    EXPECT_EQ(liq->ValorMoraJuros, 1.5);
    EXPECT_EQ(liq->ValorRecebido, Currency(201));
    EXPECT_EQ(liq->DataCredito, QDate(2025, 2, 25));
    EXPECT_EQ(liq->QrCode()->txId, QStringLiteral("TX22"));
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 2, 25));
    // Without the reading of the beneficiary, the component's stays as the program set it.
    EXPECT_EQ(boleto.Cedente()->Convenio, QStringLiteral("1234567"));

    // A PIX segment with a URL and no transaction id: the operator learns which lines, and the file is
    // refused whole.
    const QString erro = readReturnBytes(boleto, fixture("banrisul240_pix_sem_txid.ret"));
    EXPECT_NE(erro.indexOf(QStringLiteral("não foi possível realizar a leitura do(s) seguinte(s) título(s)")),
              -1)
        << erro.toStdString();
    EXPECT_NE(erro.indexOf(QStringLiteral(" - Linhas 4 e 5")), -1) << erro.toStdString();
    // The two titles of the earlier reading are gone too, so a refused file leaves no old titles
    // that could be taken for its own.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);

    // Another account's file is refused before anything is read.
    boleto.Cedente()->SetConta(QStringLiteral("99999"));
    EXPECT_NE(readReturnBytes(boleto, fixture("banrisul240.ret"))
                  .indexOf(QStringLiteral("Não foi possível realizar a leitura do arquivo de retorno \"")),
              -1);
}

TEST_F(BanrisulTest, Return400MotivesOnlyForRefusalsAndEightDigitsAfterwards) {
    // The code has to agree with the one in the file for it to be accepted; the end of this test
    // shows the refusal when it doesn't.
    boleto.Cedente()->CodigoCedente = QStringLiteral("123456");
    ASSERT_EQ(readReturnBytes(boleto, fixture("banrisul400.ret")), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[0];
    // Ten digits, because the check digits 14 stay attached to 00000014.
    EXPECT_EQ(recusado->NossoNumero(), QStringLiteral("0000001414"));
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("08-Nosso Número inválido"),
                           QStringLiteral("09-Nosso Número duplicado")}));
    EXPECT_EQ(recusado->Vencimento(), QDate(2025, 3, 10));
    TRUVeTitulo* liquidado = boleto.ListadeBoletos()[1];
    // The settled title gets no motives, as opposed to the refused one above, which gets two.
    EXPECT_TRUE(liquidado->MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(liquidado->ValorRecebido, Currency(201));
    EXPECT_EQ(liquidado->DataCredito, QDate(2025, 2, 25));
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    // The beneficiary keeps its tax id and agreement; a later title has its 8 digits again.
    EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("11222333000181"));
    EXPECT_EQ(boleto.Banco()->BancoClass()->TamanhoMaximoNossoNum(), 8);
    // Nine digits must still be refused. If the limit stayed at the ten that the reading accepts,
    // this title would be created without an error.
    EXPECT_THROW(titulo("123456789"), ERUVeException);

    boleto.Cedente()->CodigoCedente = QStringLiteral("654321");
    // The same bytes as before; only the code set on the component has changed, so the error comes
    // from comparing the two.
    EXPECT_EQ(readReturnBytes(boleto, fixture("banrisul400.ret")),
              QStringLiteral("Agência\\Conta do arquivo inválido"));
}

// The bank's own return file, each title compared with what a reading of the same line by position gives.
TEST_F(BanrisulTest, RealReturn400) {
    const QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/banrisul.ret"));
    ASSERT_FALSE(bytes.isEmpty());
    // Switches on the reading of the beneficiary, which the other return tests don't set. The tax
    // id is compared at the end, after the file has been read this way.
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    const QStringList lines = fixtureLines(bytes);
    QStringList detalhes;
    // Leaves out the first and the last line, then keeps the lines of type 1. Their order must
    // match the titles, as both lists are walked with the same index.
    for (const QString& l : lines.mid(1, lines.size() - 2))
        if (l.startsWith(QLatin1Char('1')))
            detalhes << l;
    ASSERT_EQ(boleto.ListadeBoletos().Count(), detalhes.size());
    // With no details the counts would both be zero and the loop would compare nothing, so the
    // test would pass without having checked a title.
    ASSERT_FALSE(detalhes.isEmpty());
    for (int i = 0; i < detalhes.size(); ++i) {
        const QString& l = detalhes[i];
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        EXPECT_EQ(t->NossoNumero(), talvex::bankslip::fitLeft(at(l, 63, 10).trimmed(), 10));
        EXPECT_EQ(t->Carteira(), at(l, 108, 1));
        EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), at(l, 109, 2));
        // The expected type comes from the bank's own table, so this shows that the code at
        // positions 109 and 110 was looked up, not that the table is right.
        EXPECT_EQ(t->OcorrenciaOriginal.Tipo, boleto.Banco()->CodOcorrenciaToTipo(at(l, 109, 2).toInt()));
        // Compared as whole cents, the way the file holds them, so no rounding of decimals is
        // involved.
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()), at(l, 153, 13).toLongLong());
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorRecebido), at(l, 254, 13).toLongLong());
        EXPECT_EQ(t->DataOcorrencia,
                  QDate::fromString(at(l, 111, 6), QStringLiteral("ddMMyy")).addYears(100));
    }
    EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("11222333000181"));
}

TEST_F(BanrisulTest, RemittancesMatchTheirGoldenFiles) {
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c240, TRUVeLayoutRemessa::c400}) {
        boleto.LayoutRemessa = layout;
        // The layouts share one boleto, so the titles of the CNAB 240 pass must go before the CNAB
        // 400 file is built.
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* um = titulo("14", 100.00);
        // The two titles split the optional data: the first has a fine, a protest date and a
        // message, the second a discount and a payer with a CNPJ. One stored file per layout thus
        // covers them filled in and left out.
        um->PercentualMulta = 2;
        um->DataMulta = QDate(2025, 3, 11);
        um->SetDataProtesto(QDate(2025, 3, 15));
        um->Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
        TRUVeTitulo* dois = titulo("22", 50.50);
        dois->ValorDesconto = Currency(5);
        dois->DataDesconto = QDate(2025, 3, 5);
        dois->Sacado().Pessoa = TRUVePessoa::pJuridica;
        dois->Sacado().CNPJCPF = QStringLiteral("11444777000161");
        expectRemittanceIsGolden(boleto, 7,
                                 layout == TRUVeLayoutRemessa::c240 ? "golden/banrisul240.rem"
                                                                    : "golden/banrisul400.rem");
    }
}

} // namespace
