/*
 * Feeds return files to LerRetorno and compares the titles it fills in with expected values.
 * Fixture files are loaded by brasilFixture(), cut into lines by linhasDe() and read a second time
 * by column with campo(), valor(), data8() and data6(), so the expected values do not pass through
 * the reader. brasil240() and brasil400() build small files around one title for cases where an
 * occurrence, an agreement or a motive has to vary. Both kinds reach the reader through
 * lerBytes().
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "test_paths.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file that does not open is reported here, but the function still returns its empty content,
// because ASSERT cannot be used in a function that returns a value.
QByteArray brasilFixture(const char* relative) {
    QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/cnab/")) +
            QLatin1String(relative));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
    return f.readAll();
}

QStringList linhasDe(const QByteArray& bytes) {
    QStringList linhas;
    for (const QByteArray& l : bytes.split('\n')) {
        // Strips the CR so that LF and CRLF files give the same lines. The blank test uses a
        // trimmed copy; the stored line keeps its outer blanks and with them its columns.
        const QByteArray t = l.endsWith('\r') ? l.chopped(1) : l;
        if (!t.trimmed().isEmpty())
            linhas << QString::fromLatin1(t);
    }
    return linhas;
}

void lerBytes(TRUVeBoleto& boleto, const QByteArray& bytes) {
    QBuffer buffer;
    // QBuffer ignores setData() while it is open, so the bytes go in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    boleto.LerRetorno(&buffer);
}

// Test-side reading of a field: 1-based position and width, as the bank's layout gives them.
QString campo(const QString& linha, int p, int n) {
    return linha.mid(p - 1, n);
}

// Amounts are digits with two implied decimals: 000000000150025 is 1500.25. Text that is no number
// reads as 0.
Currency valor(const QString& linha, int p, int n) {
    return Currency(campo(linha, p, n).toLongLong() / 100.0);
}

// Zeros or blanks give an invalid date, so such a line expects the title's date to be unset.
QDate data8(const QString& linha, int p) {
    return QDate::fromString(campo(linha, p, 8), QStringLiteral("ddMMyyyy"));
}

QDate data6(const QString& linha, int p) {
    const QDate d = QDate::fromString(campo(linha, p, 6), QStringLiteral("ddMMyy"));
    // Qt takes a two-digit year as 19xx: 100326 parses as 10 March 1926 and a hundred years bring
    // it to 2026. An invalid date stays an empty one.
    return d.isValid() ? d.addYears(100) : QDate();
}

TEST(BrasilRetorno, Cnab240FixtureTitlesMatchTheirLines) {
    // The test file's beneficiary CNPJ has wrong check digits: read a copy with only that field made valid.
    QByteArray bytes = brasilFixture("set1/cnab240/retorno_bb.ret");
    // Offset 18 is column 19. The replacement is as long as what it covers, so the later columns
    // stay where they are.
    bytes.replace(18, 14, "11222333000181");
    // The bank's second line has one blank past position 240, which the reader refuses; without it the file
    // reads.
    bytes.remove(bytes.indexOf('\n', bytes.indexOf('\n') + 1) - 1, 1);
    TRUVeBoleto boleto;
    // With this set, the agreement checked below comes from the file; nothing here gives the
    // assignor one. No bank is selected either, so the class name also results from the read.
    boleto.LeCedenteRetorno = true;
    lerBytes(boleto, bytes);
    EXPECT_EQ(boleto.Banco()->BancoClass()->ClassName(), QStringLiteral("TRUVeBancoBrasil"));
    EXPECT_EQ(boleto.Cedente()->Convenio, QStringLiteral("3294860"));

    const QStringList linhas = linhasDe(bytes);
    // T and U lines are paired by position. A U ahead of the first T belongs to no title and is
    // skipped, and the sizes are asserted equal before the lists are indexed together.
    QList<QString> tLinhas, uLinhas;
    for (const QString& l : linhas) {
        if (campo(l, 8, 1) == QLatin1String("3") && campo(l, 14, 1) == QLatin1String("T"))
            tLinhas << l;
        if (campo(l, 8, 1) == QLatin1String("3") && campo(l, 14, 1) == QLatin1String("U") &&
            !tLinhas.isEmpty())
            uLinhas << l;
    }
    ASSERT_EQ(boleto.ListadeBoletos().Count(), tLinhas.size());
    ASSERT_EQ(uLinhas.size(), tLinhas.size());
    // Literal numbers, so the first two titles do not depend on campo() being given the right
    // columns.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("0000000196"));
    EXPECT_EQ(boleto.ListadeBoletos()[1]->NossoNumero(), QStringLiteral("0000000236"));
    for (int i = 0; i < tLinhas.size(); ++i) {
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        const QString& lt = tLinhas[i];
        const QString& lu = uLinhas[i];
        SCOPED_TRACE(lt.toStdString());
        EXPECT_EQ(t->NossoNumero(), campo(lt, 45, 10));
        // The segment has one column for the wallet and the title two digits: 7 becomes 07.
        EXPECT_EQ(t->Carteira(), QStringLiteral("0") + campo(lt, 58, 1));
        EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), campo(lt, 16, 2));
        EXPECT_EQ(t->OcorrenciaOriginal.Descricao(),
                  boleto.Banco()->TipoOcorrenciaToDescricao(t->OcorrenciaOriginal.Tipo));
        EXPECT_FALSE(t->OcorrenciaOriginal.Descricao().isEmpty());
        EXPECT_EQ(t->Vencimento(), data8(lt, 74));
        EXPECT_EQ(t->ValorDocumento(), valor(lt, 82, 15));
        EXPECT_EQ(t->SeuNumero, campo(lt, 106, 25));
        EXPECT_EQ(t->ValorDespesaCobranca, valor(lt, 199, 15));
        EXPECT_EQ(t->ValorPago, valor(lu, 78, 15));
        EXPECT_EQ(t->ValorRecebido, valor(lu, 93, 15));
        EXPECT_EQ(t->DataOcorrencia, data8(lu, 138));
        EXPECT_EQ(t->DataCredito, data8(lu, 146));
        QStringList motivos;
        // Five slots of two characters, starting at 214 and ending with the one at 222; blank
        // slots leave no entry in the list.
        for (int p = 214; p <= 222; p += 2)
            if (!campo(lt, p, 2).trimmed().isEmpty())
                motivos << campo(lt, p, 2);
        EXPECT_EQ(t->MotivoRejeicaoComando, motivos);
    }
}

TEST(BrasilRetorno, Cnab400FixturesWithSevenDigitAgreements) {
    for (const char* arquivo : {"set2/cnab400/banco_brasil.ret", "set2/cnab400/bb.ret"}) {
        SCOPED_TRACE(arquivo);
        const QByteArray bytes = brasilFixture(arquivo);
        TRUVeBoleto boleto;
        boleto.LeCedenteRetorno = true;
        lerBytes(boleto, bytes);
        const QStringList linhas = linhasDe(bytes);
        EXPECT_EQ(boleto.Cedente()->Convenio, campo(linhas[0], 150, 7));
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        const QString& l = linhas[1];
        // The columns read below are those of record 7, so a fixture with another detail type
        // stops here.
        ASSERT_EQ(campo(l, 1, 1), QStringLiteral("7"));
        EXPECT_EQ(t->NossoNumero(), campo(l, 71, 10));
        EXPECT_EQ(t->Carteira(), campo(l, 107, 2));
        EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), campo(l, 109, 2));
        EXPECT_FALSE(t->OcorrenciaOriginal.Descricao().isEmpty());
        EXPECT_EQ(t->DataOcorrencia, data6(l, 111));
        EXPECT_EQ(t->Vencimento(), data6(l, 147));
        EXPECT_EQ(t->ValorDocumento(), valor(l, 153, 13));
        EXPECT_EQ(t->ValorRecebido, valor(l, 254, 13));
        EXPECT_EQ(t->ValorDespesaCobranca, valor(l, 182, 7));
        EXPECT_EQ(t->SeuNumero, campo(l, 39, 25));
    }
}

// A CNAB 240 file built around one title: header, segments, trailers.
QByteArray brasil240(const QString& inscricao, const QString& ocorrencia, const QString& motivos,
                     bool uAntesDoT = false) {
    // Each replace() must write as many characters as it covers, or the rest of the line moves and
    // its size is no longer 240. So inscricao needs 15 characters, the kind of person and 14
    // digits, and ocorrencia needs two.
    QString h(240, QLatin1Char(' '));
    h.replace(0, 8, QStringLiteral("00100000"));
    h.replace(17, 15, inscricao);
    h.replace(32, 9, QStringLiteral("001234567"));
    h.replace(72, 10, QStringLiteral("PADARIA SJ"));
    h.replace(142, 9, QStringLiteral("210032026"));
    h.replace(157, 6, QStringLiteral("000042"));
    QString t(240, QLatin1Char(' '));
    t.replace(0, 14, QStringLiteral("0010001300001T"));
    t.replace(15, 2, ocorrencia);
    t.replace(44, 10, QStringLiteral("0000000056"));
    t.replace(57, 1, QStringLiteral("7"));
    t.replace(73, 8, QStringLiteral("10042026"));
    t.replace(81, 15, QStringLiteral("000000000150025"));
    t.replace(213, motivos.size(), motivos);
    QString u(240, QLatin1Char(' '));
    u.replace(0, 14, QStringLiteral("0010001300002U"));
    u.replace(77, 15, QStringLiteral("000000000150025"));
    QString trailer(240, QLatin1Char(' '));
    trailer.replace(0, 8, QStringLiteral("00199999"));
    QStringList linhas{h};
    // The same U line then occurs twice, before and after the T; the read must still give one
    // title, with the amount of the second U.
    if (uAntesDoT)
        linhas << u;
    linhas << t << u << trailer;
    return linhas.join(QStringLiteral("\n")).toLatin1() + "\n";
}

TEST(BrasilRetorno, Cnab240MotivesAndHeaderCases) {
    const struct {
        const char* ocorrencia;
        // Read in pairs: "A305  " holds A3 and 05, which give two texts, and the blank pair at the
        // end adds none.
        const char* motivos;
        QStringList textos;
    } cases[] = {
        {"03",
         "A305  ",
         {"Rejeição da alteração dos dados do Sacador/avalista", "05-Codigo de movimento invalido"}},
        {"09", "14", {"14-Protestado"}},
        {"09", "01", {"01-Por saldo"}},
        {"02", "40", {"40 - Outros Motivos"}},
        {"86", "09", {"09-Exclusão negativação recusada - motivos diversos"}},
        {"85", "15", {"15-Negativação recusada - motivos diversos"}},
    };
    for (const auto& c : cases) {
        TRUVeBoleto boleto;
        boleto.LeCedenteRetorno = true;
        lerBytes(boleto, brasil240(QStringLiteral("211222333000181"), QLatin1String(c.ocorrencia),
                                   QLatin1String(c.motivos)));
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        EXPECT_EQ(boleto.ListadeBoletos()[0]->DescricaoMotivoRejeicaoComando, c.textos) << c.ocorrencia;
        EXPECT_EQ(boleto.NumeroArquivo, 42);
        EXPECT_EQ(boleto.DataArquivo, QDate(2026, 3, 10));
    }

    // A U before any T is ignored; "1" at 18 reads the CPF from 22-32.
    TRUVeBoleto boleto;
    boleto.LeCedenteRetorno = true;
    lerBytes(boleto, brasil240(QStringLiteral("100012345678909"), QStringLiteral("06"), QString(), true));
    EXPECT_EQ(boleto.Cedente()->CNPJCPF(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(boleto.Cedente()->TipoInscricao, TRUVePessoaCedente::pFisica);
    EXPECT_EQ(boleto.Cedente()->Convenio, QStringLiteral("1234567"));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos()[0]->ValorPago, Currency(1500.25));
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("0000000056"));
}

// A CNAB 400 file of one detail; the agreement sits at 41-46 or, for 7 digits, at 150-156.
QByteArray brasil400(const QString& convenio6, char tipo, const QString& ocorrencia, const QString& motivo) {
    // convenio6 also picks the kind of file: "000000" stands for a seven-digit agreement. The
    // header gets the seven digits at 150-156 in both kinds, so a six-digit case also shows that
    // filled columns 41-46 take precedence.
    QString h(400, QLatin1Char(' '));
    h.replace(0, 11, QStringLiteral("02RETORNO01"));
    h.replace(26, 4, QStringLiteral("1234"));
    h.replace(31, 8, QStringLiteral("00000567"));
    h.replace(40, 6, convenio6);
    h.replace(76, 3, QStringLiteral("001"));
    h.replace(94, 6, QStringLiteral("100326"));
    h.replace(149, 7, QStringLiteral("1234567"));
    h.replace(394, 6, QStringLiteral("000001"));
    QString d(400, QLatin1Char(' '));
    d.replace(0, 1, QString(QLatin1Char(tipo)));
    d.replace(62, 11, QStringLiteral("12345600056"));
    const bool sete = convenio6 == QLatin1String("000000");
    if (sete)
        d.replace(70, 10, QStringLiteral("0000000056"));
    d.replace(80, 1, QStringLiteral("4"));
    // Has to follow the line above: for a six-digit agreement the motive at columns 81-82
    // overwrites the 4 just written, while for a seven-digit one it goes to 87-88 and the 4 stays.
    d.replace(sete ? 86 : 80, 2, motivo);
    d.replace(106, 2, QStringLiteral("18"));
    d.replace(108, 2, ocorrencia);
    d.replace(110, 6, QStringLiteral("120326"));
    d.replace(146, 6, QStringLiteral("100426"));
    d.replace(152, 13, QStringLiteral("0000000150025"));
    d.replace(394, 6, QStringLiteral("000002"));
    QString t(400, QLatin1Char(' '));
    t.replace(0, 1, QStringLiteral("9"));
    return (h + "\r\n" + d + "\r\n" + t + "\r\n").toLatin1();
}

TEST(BrasilRetorno, Cnab400ReadersCodesAndTexts) {
    const struct {
        const char* convenio6;
        char tipo;
        const char* ocorrencia;
        const char* motivo;
        const char* convenio;
        // For occurrence 06 with motive 01 the code is 6 with a six-digit agreement and 06 with a
        // seven-digit one. Occurrence 46 gives 46; 17 and 03 leave it empty.
        const char* liquidacao;
        // The two rows with "000000" differ in record type alone, and with the same 4 at column 81
        // just record 7 gives a discounted title.
        TRUVeCaracTitulo carac;
        const char* texto;
        // A blank motive gives an empty list, while A3, which has no text of its own here, still
        // gives an entry with its code.
        QStringList motivos;
    } cases[] = {
        {"123456",
         '1',
         "06",
         "01",
         "123456",
         "6",
         TRUVeCaracTitulo::tcSimples,
         "06-Liquidação Normal",
         {"01-Liquidação normal"}},
        {"000000",
         '7',
         "06",
         "01",
         "1234567",
         "06",
         TRUVeCaracTitulo::tcDescontada,
         "06-Liquidação Normal",
         {"01-Liquidação normal"}},
        {"000000",
         '1',
         "06",
         "01",
         "1234567",
         "06",
         TRUVeCaracTitulo::tcSimples,
         "06-Liquidação Normal",
         {"01-Liquidação normal"}},
        {"123456",
         '1',
         "17",
         "  ",
         "123456",
         "",
         TRUVeCaracTitulo::tcSimples,
         "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado",
         {}},
        {"123456",
         '1',
         "46",
         "  ",
         "123456",
         "46",
         TRUVeCaracTitulo::tcSimples,
         "46-Título pago com cheque, aguardando compensação",
         {}},
        {"123456",
         '1',
         "03",
         "A3",
         "123456",
         "",
         TRUVeCaracTitulo::tcSimples,
         "03-Comando recusado",
         {"A3 - Motivo não reconhecido"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.convenio6) + " " + c.tipo + " " + c.ocorrencia);
        TRUVeBoleto boleto;
        boleto.LeCedenteRetorno = true;
        lerBytes(boleto, brasil400(QLatin1String(c.convenio6), c.tipo, QLatin1String(c.ocorrencia),
                                   QLatin1String(c.motivo)));
        EXPECT_EQ(boleto.Cedente()->Convenio, QLatin1String(c.convenio));
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        EXPECT_EQ(t->CodigoLiquidacao, QLatin1String(c.liquidacao));
        EXPECT_EQ(t->CaracTitulo, c.carac);
        // The table's accented texts are UTF-8; QLatin1String would read each accented letter as
        // two characters.
        EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QString::fromUtf8(c.texto));
        EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, c.motivos);
        EXPECT_EQ(t->ValorDocumento(), Currency(1500.25));
        EXPECT_EQ(t->Vencimento(), QDate(2026, 4, 10));
        // Compared as a number, which leaves open how many leading zeros the title keeps.
        EXPECT_EQ(t->NossoNumero().toLongLong(), 56);
    }
}

TEST(BrasilRetorno, AnotherBanksFileIsRefusedAndTheSizeIsPutBack) {
    QByteArray bytes = brasil400(QStringLiteral("123456"), '1', QStringLiteral("02"), QStringLiteral("  "));
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoDoBrasil);
    boleto.Cedente()->Convenio = QStringLiteral("123456");
    // The file's header has agency 1234. The agreement matches and LeCedenteRetorno is not set, so
    // the agency is the difference this case puts to the reader.
    boleto.Cedente()->SetAgencia(QStringLiteral("9999"));
    EXPECT_THROW(lerBytes(boleto, bytes), ERUVeException);
    // The maximum length of the number must be 0 here even though the read ended in an exception.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 0);
}

} // namespace
