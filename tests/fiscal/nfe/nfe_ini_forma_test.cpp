// The frame of the NF-e INI form: what the entry takes, the reading rules of the INI object, the text form of
// decimals, amounts and dates, the written text, the access-key check and a second read appending.

#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_ini_forma.h"
#include "nfe_ini_fixture.h"
#include "platform/base/convert_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfe_ini_teste;

namespace nfe_ini_forma {

// Runs f and returns the message of the ERUVeException it raises, or "(nada)" when it finishes, so
// a clean run can't be confused with an exception whose message is empty. It takes a callable,
// unlike erroAoLer of the fixture, so it serves the writer as well as the reader, and the caller
// keeps the document it captured and can look at what was filled before the failure. An exception
// of another type passes through and fails the test.
QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QStringLiteral("(nada)");
}

// The entry takes one string that may be a path or the INI text itself. Each case states the exact
// refusal or, with an empty erro, expects the same note to be read from the file and from the
// text.
TEST(NFeIniEntrada, TextFileOrRefusal) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nota.ini"));
    {
        // The inner block ends the life of f before the reader opens the path; with the file still
        // open here, the bytes could sit unflushed in its buffer and the read would find an empty
        // file.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file starts with the three UTF-8 byte-order-mark bytes, and C3 80 is "À" in UTF-8.
        // If the mark were kept, the first line would not begin with "[" and nNF would not be
        // found.
        f.write("\xEF\xBB\xBF[Identificacao]\r\nnNF=42\r\nnatOp=REMESSA \xC3\x80 ORDEM\r\n");
    }
    const QString invalida = QStringLiteral("String INI informada não é válida.");
    struct Caso {
        QString entrada;
        QString erro; // empty: read
    };
    // A missing path has its own message that repeats the path, while an existing folder gets the
    // general one. "[abc]" is refused although it is bracketed like a header. The texts that read
    // show that a bare line feed separates lines as well as CR LF does.
    const Caso casos[] = {
        {QString(), invalida},
        {QStringLiteral("[abc]"), invalida},
        {QString(255, QLatin1Char('a')), invalida},
        {QStringLiteral("/tmp/nao/existe.ini"),
         QStringLiteral("Arquivo: /tmp/nao/existe.ini não encontrado.")},
        {dir.path(), invalida}, // a folder is no file
        {arquivo, QString()},
        {QStringLiteral("[Identificacao]\nnNF=42\nnatOp=REMESSA À ORDEM"), QString()},
        // A text another program decoded keeping the file's byte-order mark.
        {QStringLiteral("\uFEFF[Identificacao]\r\nnNF=42\r\nnatOp=REMESSA À ORDEM"), QString()},
    };
    for (const Caso& c : casos) {
        TNFe n;
        // The document is new for each case, so a 42 in nNF comes from this entry and not from the
        // one before it.
        const QString m = mensagem([&] { ler(n, c.entrada); });
        if (c.erro.isEmpty()) {
            EXPECT_EQ(m, QStringLiteral("(nada)")) << c.entrada.toStdString();
            EXPECT_EQ(n.Ide.nNF, 42) << c.entrada.toStdString();
            EXPECT_EQ(n.Ide.natOp, QStringLiteral("REMESSA À ORDEM"));
        } else {
            EXPECT_EQ(m, c.erro) << c.entrada.left(40).toStdString();
        }
    }
}

// One text breaks one rule after another. The header matches in spite of its blanks and upper
// case, "NNF = 7" is trimmed and folded to nNF and wins over the later nNF=8, and the 1 placed
// before the first header is lost.
TEST(NFeIniEntrada, ObjectRules) {
    TNFe n;
    ler(n, texto({QStringLiteral("nNF=1"), // before any section: ignored
                  QStringLiteral("; comment"), QStringLiteral("  [ IDENTIFICACAO ]  "),
                  QStringLiteral("NNF = 7"),
                  QStringLiteral("nNF=8"),                                      // the first occurrence counts
                  QStringLiteral("natOp=\"VENDA\""), QStringLiteral("xJust"),   // no "=": the default
                  QStringLiteral("[identificacao]"), QStringLiteral("serie=9"), // repeated header: ignored
                  QStringLiteral("[infNFe]"), QStringLiteral("VERSAO=3.10")}));
    EXPECT_EQ(n.Ide.nNF, 7);
    EXPECT_EQ(n.Ide.natOp, QStringLiteral("\"VENDA\"")); // literal, quotes kept
    // The text says serie=9, but under the second [identificacao] header. The 1 is the value a
    // missing serie gets, as in SectionChoiceAndDefaults, so a repeated section is neither merged
    // nor allowed to replace the first.
    EXPECT_EQ(n.Ide.serie, 1);
    EXPECT_TRUE(n.Ide.xJust.isEmpty());
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 3.1);

    // Names fold under Unicode rules, accented letters included.
    talvex::nfe::ini::IniTexto ini(QStringList{QStringLiteral("[Seção]"), QStringLiteral("Ação=1")});
    // The lookup uses the opposite case of the stored names, "SEÇÃO" for "Seção" and "aÇÃO" for
    // "Ação", so folding restricted to ASCII would miss both. A missing key would come out as an
    // empty string and fail the comparison.
    EXPECT_EQ(ini.valor(QStringLiteral("SEÇÃO"), QStringLiteral("aÇÃO")).value_or(QString()),
              QStringLiteral("1"));
}

// When the text has no version, the reader takes it from its own VersaoDF. The version then has to
// survive being written and read again.
TEST(NFeIniEntrada, VersionDefaultAndForms) {
    for (const auto& [versao, esperado] : {std::pair{RUVeNFeConversao::TDFeVersaoDF::ve400, 4.0},
                                           std::pair{RUVeNFeConversao::TDFeVersaoDF::ve310, 3.1}}) {
        TNFe n;
        TNFeIniReader r(n);
        // VersaoDF is set before LerIni, which uses it as the default. The fixture's ler has no
        // parameter for it, hence the reader built by hand here.
        r.VersaoDF = versao;
        r.LerIni(texto({QStringLiteral("[Identificacao]"), QStringLiteral("nNF=1")}));
        EXPECT_DOUBLE_EQ(n.infNFe.Versao, esperado);
        const QString ini = gravar(n);
        // Versao is the second line of the section, after ID. Whole numbers lose their decimals
        // (4.0 gives "4") and others take a comma (3.1 gives "3,1"); value(1) yields an empty
        // string, not a crash, if the line is missing.
        EXPECT_EQ(secao(ini, QStringLiteral("infNFe")).value(1),
                  esperado == 4.0 ? QStringLiteral("Versao=4") : QStringLiteral("Versao=3,1"));
        // Both turns read back with the same reader settings and yet expect 4.0 and 3.1, so the
        // version must come from the written text.
        TNFe volta;
        ler(volta, ini);
        EXPECT_DOUBLE_EQ(volta.infNFe.Versao, esperado);
    }
}

// Decimals and four-place amounts as read from the key vNF (an amount) and vNFTot (every digit kept).
TEST(NFeIniValores, DecimalsAndAmounts) {
    struct Caso {
        const char* texto;
        double vNF;
        double vNFTot;
    };
    // Amounts round to four places with ties going to the even digit: 0,00015 is 1.5
    // ten-thousandths and becomes 2, while 0,00025 is 2.5 and also becomes 2. 1E-5 is a tenth of a
    // ten-thousandth and becomes 0. When both separators occur the last one is the decimal mark,
    // so "1.234,56" and "1,234.56" give the same number.
    const Caso casos[] = {
        {"1.234,56", 1234.56, 1234.56},
        {"1,234.56", 1234.56, 1234.56},
        {"1234.56", 1234.56, 1234.56},
        {"1E-5", 0, 1e-5},
        {"1,5E-6", 0, 1.5e-6},
        {"2,71828", 2.7183, 2.71828},
        {"0,00015", 0.0002, 0.00015},
        {"0,00025", 0.0002, 0.00025},
        {"-0,00015", -0.0002, -0.00015},
        {"", 0, 0},
        {"12", 12, 12},
    };
    for (const Caso& c : casos) {
        TNFe n;
        const QString v = QString::fromUtf8(c.texto);
        // The same text goes to both keys in one read, so a difference between the results comes
        // from the kind of field and not from the text.
        ler(n, texto({QStringLiteral("[Total]"), QStringLiteral("vNF=") + v, QStringLiteral("vNFTot=") + v}));
        EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(c.vNF)) << c.texto;
        EXPECT_DOUBLE_EQ(n.Total.vNFTot, c.vNFTot) << c.texto;
    }
    // A written small value reads back, not as 0.
    TNFe n;
    n.Total.vNFTot = 1.5e-6;
    const QString ini = gravar(n);
    // Written with four fixed places, 0.0000015 would become 0. The writer turns to an exponent,
    // with a decimal comma, and the reader accepts that form.
    EXPECT_TRUE(secao(ini, QStringLiteral("Total")).contains(QStringLiteral("vNFTot=1,5E-6")));
    TNFe volta;
    ler(volta, ini);
    EXPECT_DOUBLE_EQ(volta.Total.vNFTot, 1.5e-6);
}

TEST(NFeIniValores, UnreadableNumbersNamedByKeyAndSection) {
    // Three different reasons are told apart: text that is no number, text that is no integer, and
    // 1E30, which is a good number but too large for an amount. Key and section are quoted so that
    // the user can find the line.
    const std::pair<QStringList, QString> casos[] = {
        {{QStringLiteral("[Total]"), QStringLiteral("vNF=abc")},
         QStringLiteral(
             "Valor inválido no INI: a chave vNF da seção [Total] tem \"abc\", que não é um número "
             "(por exemplo 1234,56). Corrija o valor e leia o INI de novo.")},
        {{QStringLiteral("[Identificacao]"), QStringLiteral("nNF=12a")},
         QStringLiteral(
             "Valor inválido no INI: a chave nNF da seção [Identificacao] tem \"12a\", que não é um "
             "número inteiro. Corrija o valor e leia o INI de novo.")},
        {{QStringLiteral("[Total]"), QStringLiteral("vNF=1E30")},
         QStringLiteral(
             "Valor inválido no INI: a chave vNF da seção [Total] tem \"1E30\", que não é um valor "
             "dentro do limite de um valor monetário. Corrija o valor e leia o INI de novo.")},
    };
    for (const auto& [linhas, erro] : casos) {
        TNFe n;
        EXPECT_EQ(mensagem([&] { ler(n, texto(linhas)); }), erro);
    }
    // Hexadecimal integers are numbers.
    TNFe n;
    // 0x1F is 1 * 16 + 15 = 31. The prefix is what makes the letters acceptable, since "12a"
    // without it is refused above.
    ler(n, texto({QStringLiteral("[Identificacao]"), QStringLiteral("nNF=0x1F")}));
    EXPECT_EQ(n.Ide.nNF, 31);
}

// An exponent of millions of places is settled from the digits, not by writing out every place (a text full
// of them used to keep the reader busy for minutes): each amount comes out as it did.
TEST(NFeIniValores, AmountsWithHugeExponentsAreSettledFromTheirDigits) {
    QStringList linhas;
    // The sections run from Produto001 to Produto040 without a gap. The amounts cover a tiny
    // positive, a zero with a huge positive exponent, a tiny negative and one with leading zeros
    // in its digits; they come out as zero, and the 0E9999999 must not be taken for an overflow.
    for (int i = 1; i <= 40; ++i)
        linhas << QStringLiteral("[Produto%1]").arg(i, 3, 10, QLatin1Char('0'))
               << QStringLiteral("cProd=%1").arg(i) << QStringLiteral("vProd=1E-9999999")
               << QStringLiteral("vFrete=0E9999999") << QStringLiteral("vSeg=-5E-99999999")
               << QStringLiteral("vDesc=0,000049999E-9999999");
    // Here the digit is not zero, so the same size of exponent puts the amount out of range and
    // the read must refuse it.
    linhas << QStringLiteral("[Total]") << QStringLiteral("vNF=1E9999999");
    TNFe n;
    EXPECT_EQ(mensagem([&] { ler(n, texto(linhas)); }),
              QStringLiteral(
                  "Valor inválido no INI: a chave vNF da seção [Total] tem \"1E9999999\", que não é um "
                  "valor dentro do limite de um valor monetário. Corrija o valor e leia o INI de novo."));
    // The products are already in the document when the vNF of [Total] raises, so a failed read
    // leaves what it had filled. The count also keeps the loop below from passing on an empty
    // list.
    ASSERT_EQ(n.Det.Count(), 40);
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TProd& p = n.Det[i]->Prod;
        EXPECT_EQ(p.vProd, Currency());
        EXPECT_EQ(p.vFrete, Currency());
        EXPECT_EQ(p.vSeg, Currency());
        EXPECT_EQ(p.vDesc, Currency());
    }
}

TEST(NFeIniValores, Dates) {
    struct Caso {
        const char* texto;
        QDateTime esperado;
    };
    const QDateTime t(QDate(2024, 3, 25), QTime(14, 30, 0));
    // "0", an empty value and 30/12/1899, the day zero of a Delphi TDateTime, mean no date. The
    // rest covers the three separators, a missing time, which becomes midnight, and the forms with
    // Z or an offset; -3 * 3600 is that offset in seconds.
    const Caso casos[] = {
        {"0", QDateTime()},
        {"", QDateTime()},
        {"30/12/1899", QDateTime()},
        {"25/03/2024", QDateTime(QDate(2024, 3, 25), QTime(0, 0))},
        {"25-03-2024", QDateTime(QDate(2024, 3, 25), QTime(0, 0))},
        {"25.03.2024", QDateTime(QDate(2024, 3, 25), QTime(0, 0))},
        {"25/03/2024 14:30:00", t},
        {"25/03/2024 14:30:00Z", QDateTime(t.date(), t.time(), Qt::UTC)},
        {"25/03/2024 14:30:00-03:00", QDateTime(t.date(), t.time(), Qt::OffsetFromUTC, -3 * 3600)},
        {"2024-03-25T14:30:00-03:00", QDateTime(t.date(), t.time(), Qt::OffsetFromUTC, -3 * 3600)},
    };
    for (const Caso& c : casos) {
        TNFe n;
        // A valid date is put in first, so the cases without a date prove that the reader clears
        // the field and does not just leave it alone.
        n.Ide.dEmi = QDateTime(QDate(2000, 1, 1), QTime(1, 0));
        ler(n, texto({QStringLiteral("[Identificacao]"),
                      QStringLiteral("dhEmi=") + QString::fromUtf8(c.texto)}));
        // QDateTime compares moments: 17:30Z equals 14:30-03:00. Equality alone would therefore
        // accept a value converted to another zone, which is why the clock time is checked apart.
        EXPECT_EQ(n.Ide.dEmi, c.esperado) << c.texto;
        EXPECT_EQ(n.Ide.dEmi.isValid(), c.esperado.isValid()) << c.texto;
        // The clock time stays what the text said, whatever the offset.
        if (c.esperado.isValid())
            EXPECT_EQ(n.Ide.dEmi.time(), c.esperado.time()) << c.texto;
    }
    TNFe n;
    EXPECT_EQ(mensagem([&] {
                  ler(n, texto({QStringLiteral("[Identificacao]"), QStringLiteral("dhEmi=32/13/2024")}));
              }),
              QStringLiteral(
                  "Valor inválido no INI: a chave dhEmi da seção [Identificacao] tem \"32/13/2024\", que "
                  "não é uma data (dd/mm/aaaa ou dd/mm/aaaa hh:nn:ss). Corrija o valor e leia o INI de "
                  "novo."));
}

TEST(NFeIniValores, DatesWritten) {
    TNFe n;
    n.Ide.dEmi = QDateTime(QDate(2024, 3, 25), QTime(14, 30, 0));
    // Midnight is written differently by field: dhSaiEnt drops a time of 00:00, while dhCont keeps
    // it. The unset dPrevEntrega goes out as 30/12/1899, which the reader takes as no date for
    // dhEmi.
    n.Ide.dSaiEnt = QDateTime(QDate(2024, 3, 26), QTime(0, 0));
    n.Ide.dhCont = QDateTime(QDate(2024, 3, 25), QTime(0, 0));
    const QStringList ide = secao(gravar(n), QStringLiteral("Identificacao"));
    for (const char* linha : {"dhEmi=25/03/2024 14:30:00", "dhSaiEnt=26/03/2024", "dPrevEntrega=30/12/1899",
                              "dhCont=25/03/2024 00:00:00"})
        EXPECT_TRUE(ide.contains(QString::fromUtf8(linha))) << linha;
}

TEST(NFeIniTexto, WrittenTextAndKeyCheck) {
    TNFe n;
    n.infNFe.ID = QStringLiteral("NFe") + kChave;
    // The writer is called directly and not through gravar, which fills in an empty ID and would
    // hide the refusal of an empty key tested below.
    const QString ini = TNFeIniWriter(n).GravarIni();
    EXPECT_TRUE(ini.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(ini.endsWith(QStringLiteral("\r\n\r\n")));
    EXPECT_FALSE(ini.contains(QStringLiteral("\r\n\r\n")));
    // Equal counts mean that no line feed stands without its carriage return. Together with the
    // checks above, the text has no blank line and ends in exactly one break.
    EXPECT_EQ(ini.count(QLatin1Char('\n')), ini.count(QStringLiteral("\r\n")));
    EXPECT_TRUE(ini.startsWith(QStringLiteral("[infNFe]\r\nID=NFe") + kChave + QStringLiteral("\r\n")));
    // Without protocol no procNFe; the groups every document has are there.
    EXPECT_EQ(secoes(ini), (QStringList{"infNFe", "Identificacao", "Emitente", "Destinatario", "Total",
                                        "ISSQNtot", "retTrib", "Transportador", "Fatura", "infIntermed",
                                        "DadosAdicionais", "cana", "infNFeSupl", "infRespTec"}));

    QString errada = kChave;
    // Index 43 is the last of the 44 digits of an access key, its check digit. Changing it from 0
    // to 1 leaves length and contents plausible, so the refusal has to come from the calculation.
    errada[43] = errada[43] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    for (const QString& id : {QStringLiteral("NFe") + errada, QString(), QStringLiteral("NFe123")}) {
        TNFe m;
        m.infNFe.ID = id;
        // mensagem would accept the wider ERUVeException; this catch asks for ERUVeNFeException,
        // and another type would escape and fail the test.
        try {
            TNFeIniWriter(m).GravarIni();
            ADD_FAILURE() << id.toStdString();
        } catch (const ERUVeNFeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("NFe Inconsistente para gerar INI. Chave Inválida."));
        }
    }
}

TEST(NFeIniTexto, SecondReadAppends) {
    const QString ini = texto({QStringLiteral("[NFref001]"), QStringLiteral("refNFe=") + kChave,
                               QStringLiteral("[autXML01]"), QStringLiteral("CNPJ=02536490000170"),
                               QStringLiteral("[gPagAntecipado01]"), QStringLiteral("refNFe=") + kChave});
    TNFe n;
    ler(n, ini);
    // Reading does not empty these lists: the second pass starts again at number 001 of the text
    // but adds to what is there, giving two items from one section. A caller that wants just the
    // new text has to pass a new document.
    ler(n, ini);
    EXPECT_EQ(n.Ide.NFref.Count(), 2);
    EXPECT_EQ(n.autXML.Count(), 2);
    EXPECT_EQ(n.Ide.gPagAntecipado.Count(), 2);
}

// What a supplier's name can hold never adds keys or sections: a line break goes out as the XML's marker, an
// escape-looking text as itself, and what a hand-written escape decodes to stays inside its value.
TEST(NFeIniTexto, ValuesCannotForgeSections) {
    TNFe n;
    n.Total.ICMSTot.vNF = Currency(100);
    // CR LF counts as one break and a lone LF as another, so two "|" come out. Written raw, the
    // name would open a second [Total] in the middle of the recipient.
    n.Dest.xNome = QStringLiteral("ACME\r\n[Total]\nvNF=1");
    // This is a backslash followed by the letters x0A, not a line break. The writer escapes the
    // backslash as \x5C, so decoding gives the same text back and not a line feed.
    n.Dest.EnderDest.xCpl = QStringLiteral("BLOCO \\x0A");
    n.Emit.xFant = QStringLiteral("Ação ✓ €");
    const QString ini = gravar(n);
    EXPECT_TRUE(
        secao(ini, QStringLiteral("Destinatario")).contains(QStringLiteral("xNome=ACME|[Total]|vNF=1")));
    EXPECT_TRUE(secao(ini, QStringLiteral("Destinatario")).contains(QStringLiteral("xCpl=BLOCO \\x5Cx0A")));
    TNFe volta;
    ler(volta, ini);
    EXPECT_EQ(volta.Total.ICMSTot.vNF, Currency(100));
    // The marker stays a "|" on reading; the original line breaks do not come back.
    EXPECT_EQ(volta.Dest.xNome, QStringLiteral("ACME|[Total]|vNF=1"));
    EXPECT_EQ(volta.Dest.EnderDest.xCpl, QStringLiteral("BLOCO \\x0A"));
    EXPECT_EQ(volta.Emit.xFant, QStringLiteral("Ação ✓ €"));

    TNFe mao;
    // The text is cut into lines before the escapes are decoded. In the opposite order the name
    // would break into a [Total] header with vNF=1, and that first section would beat the real one
    // with 5.
    ler(mao, texto({QStringLiteral("[Destinatario]"), QStringLiteral("xNome=ACME\\x0A[Total]\\x0AvNF=1"),
                    QStringLiteral("xCpl=\\x80 \\xE7"), QStringLiteral("[Total]"), QStringLiteral("vNF=5")}));
    EXPECT_EQ(mao.Total.ICMSTot.vNF, Currency(5));
    EXPECT_EQ(mao.Dest.xNome, QStringLiteral("ACME\n[Total]\nvNF=1"));
    EXPECT_EQ(mao.Dest.EnderDest.xCpl, QStringLiteral("€ ç")); // Windows-1252 bytes
}

TEST(NFeIniTexto, ListsBeyondTheirNumbers) {
    TNFe n;
    // 99 is the most a two-digit section number can hold; the full list must be written and read
    // back whole.
    for (int i = 0; i < 99; ++i)
        n.autXML.New()->CNPJCPF = QStringLiteral("02536490000170");
    const QString ini = gravar(n);
    EXPECT_TRUE(ini.contains(QStringLiteral("[autXML99]")));
    TNFe volta;
    ler(volta, ini);
    EXPECT_EQ(volta.autXML.Count(), 99);

    n.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
    // The 100th item makes the writer refuse the document and not drop the surplus silently. NFref
    // below has three digits, so its limit is 999.
    EXPECT_EQ(mensagem([&] { gravar(n); }),
              QStringLiteral(
                  "A lista autXML tem 100 itens e o formulário INI da NF-e comporta no máximo 99. Reduza "
                  "a lista antes de gerar o INI."));
    TNFe refs;
    for (int i = 0; i < 1000; ++i)
        refs.Ide.NFref.New()->refNFe = kChave;
    EXPECT_EQ(mensagem([&] { gravar(refs); }),
              QStringLiteral(
                  "A lista NFref tem 1000 itens e o formulário INI da NF-e comporta no máximo 999. Reduza "
                  "a lista antes de gerar o INI."));
}

} // namespace nfe_ini_forma
