/*
 * Checks the text, date, tax number, resource and internet time routines of TUtils without a
 * database. Most tests run a table of inputs and exact results, and print the input when a case
 * fails. The time tests use a local responder and a replaceable name resolver, so they need no
 * outside network. That resolver is static and shared by the process, so the test that sets it has
 * to clear it again.
 */
#include "data/utils.h"
#include "utils_sntp.h"

#include "platform/base/convert_error.h"
#include "platform/base/dialogs_scripted.h"

#include <QBuffer>
#include <QFile>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {
using talvex::test::sntpAnswer;
using talvex::test::SntpResponder;

struct TaxIdCase {
    const char* num;
    bool valid;
};

// Standard modulo-11 check: 529982247 weighted 10 down to 2 sums to 295, remainder 9, so the first
// digit is 11 - 9 = 2. With that digit and weights 11 down to 2 the sum is 347, remainder 6,
// giving 5. The pair 25 ends the first number.
TEST(UtilsTaxId, CpfCheckDigits) {
    const TUtils u;
    const TaxIdCase cases[] = {
        {"52998224725", true},
        {"12345678909", true},
        {"10000003700", true}, // both check digits from 10/11
        {"52998224724", false},
        {"52998224735", false},
        {"11111111111", false}, // repeated digit computes
                                // right
        {"00000000000", false},
        {"5299822472", false},
        {"529982247250", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u.ValidaCPF(QString::fromLatin1(c.num)), c.valid) << c.num;
}

// Here the weights run 5 to 2 and then 9 to 2: 112223330001 sums to 102, remainder 3, first digit
// 8. Fourteen zeros satisfy the arithmetic too, so they need a rule of their own to be refused.
TEST(UtilsTaxId, CnpjCheckDigits) {
    const TUtils u;
    const TaxIdCase cases[] = {
        {"11222333000181", true},  {"11444777000161", true},  {"11222333000505", true},
        {"11222333000180", false}, {"11222333000191", false}, {"00000000000000", false},
        {"99999999999999", false}, {"1122233300018", false},  {"112223330001811", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u.ValidaCNPJ(QString::fromLatin1(c.num)), c.valid) << c.num;
}

TEST(UtilsTaxId, PunctuationRaisesAndFormattingSplitsDigits) {
    const TUtils u;
    // These inputs have exactly 11 and 14 characters, the right lengths, so the punctuation is met
    // as a bad digit instead of being refused by length.
    EXPECT_THROW(u.ValidaCPF(QStringLiteral("529.982.247")), EConvertError);
    EXPECT_THROW(u.ValidaCNPJ(QStringLiteral("11.222.333/000")), EConvertError);
    EXPECT_EQ(u.FormataCPF(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(u.FormataCNPJ(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    // Formatting and checking meet: the stored form, stripped, validates again.
    EXPECT_TRUE(u.ValidaCNPJ(u.RemoveChar(u.FormataCNPJ(QStringLiteral("11444777000161")), QString())));
}

// The comparison is exact, so spaces, capitals and the full stop are part of the result. Whole
// amounts end in a space and have no full stop, while amounts with cents end in "Centavos." or
// "Centavo."; 1001.50 keeps two spaces after "Mil". Zero gives empty text.
TEST(UtilsExtenso, AmountsInWords) {
    const TUtils u;
    const struct {
        double valor;
        const char* texto;
    } cases[] = {
        {1.00, " Um Real "},
        {0.05, "Cinco Centavos."},
        {0.01, "Um Centavo."},
        {1000.00, "Um Mil Reais "},
        {100.00, " cem Reais "},
        {110.00, " Cento e Dez Reais "},
        {15.00, " Quinze Reais "},
        {2.50, "Dois Reais, e Cinquenta Centavos."},
        {1001.50, "Um Mil  Um Reais, e Cinquenta Centavos."},
        {1000.10, "Um Mil Reais, e Dez Centavos."},
        {1234.56, "Um Mil Duzentos e Trinta e Quatro Reais, e Cinquenta e Seis Centavos."},
        {999999.99, "Novecentos e Noventa e Nove Mil Novecentos e Noventa e Nove Reais, e Noventa e Nove "
                    "Centavos."},
        {0.0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u.Extenso(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(UtilsExtenso, OutOfRangeShowsTheMessageAndGivesNothing) {
    ScopedScriptedDialogs dialogs;
    dialogs->Answer(mrOk);
    dialogs->Answer(mrOk);
    const TUtils u;
    // One value above the range and one below it; each shows the same box, so two answers are
    // queued.
    EXPECT_EQ(u.Extenso(1000000), QString());
    EXPECT_EQ(u.Extenso(-0.01), QString());
    const QString aviso =
        QStringLiteral("O valor está fora do intervalo permitido.O número deve ser maior ou igual a "
                       "zero e menor que 999.999,99. Se não for corrigido o número não será escrito "
                       "por extenso.");
    EXPECT_EQ(dialogs->Messages(), QStringList({aviso, aviso}));
}

TEST(UtilsText, RemoveCharKeepsDigitsAndListedCharacters) {
    const TUtils u;
    EXPECT_EQ(u.RemoveChar(QStringLiteral("4.321-0"), QString()), QStringLiteral("43210"));
    EXPECT_EQ(u.RemoveChar(QStringLiteral("R$ 1.234,50"), QStringLiteral(",")), QStringLiteral("1234,50"));
    EXPECT_EQ(u.RemoveChar(QStringLiteral("(11) 4321-8765"), QStringLiteral("()")),
              QStringLiteral("(11)43218765"));
    // Commas are kept wherever they stand, so the one between a and b remains at the end.
    EXPECT_EQ(u.RemoveCharValor(QStringLiteral("R$ 1.234,50 a,b")), QStringLiteral("1234,50,"));
}

TEST(UtilsText, RemoveAcentoGivesPlainAscii) {
    const TUtils u;
    EXPECT_EQ(u.RemoveAcento(QStringLiteral("Ação São João ÇÃÕÉÍÚü")),
              QStringLiteral("Acao Sao Joao CAOEIUu"));
    EXPECT_EQ(u.RemoveAcento(QStringLiteral("Nº 1ª")), QStringLiteral("No 1a"));
    // A character with no plain equivalent becomes a question mark instead of disappearing.
    EXPECT_EQ(u.RemoveAcento(QStringLiteral("10 €")), QStringLiteral("10 ?"));
}

// The inputs are the field's text after a keystroke. The dash comes after four digits, as in
// "(11)4321-", unless the number starts with 9: "(11)9432" then waits for a fifth digit and
// becomes "(11)94321-".
TEST(UtilsText, MascaraTelefoneWhileTyping) {
    const TUtils u;
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1", "(1"},
        {"(1", "(1"},
        {"(11", "(11)"},
        {"(11)432", "(11)432"},
        {"(11)4321", "(11)4321-"},
        {"(11)9432", "(11)9432"},
        {"(11)94321", "(11)94321-"},
        {"(11)43218", "(11)43218"}, // nine characters, fifth not 9: nothing
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u.MascaraTelefone(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(UtilsDates, ValidaDataAndDatesInWords) {
    const TUtils u;
    EXPECT_EQ(u.ValidaData(QStringLiteral("1/2/2026")), QStringLiteral("01/02/2026"));
    // A date that does not exist comes back as a message in the result, not as an exception. The
    // blank mask further down counts as not filled in and gives empty text.
    EXPECT_EQ(u.ValidaData(QStringLiteral("31/02/2026")), QStringLiteral("Data Inválida!"));
    EXPECT_EQ(u.ValidaData(QStringLiteral("ab/cd/efgh")), QStringLiteral("Data Inválida!"));
    EXPECT_EQ(u.ValidaData(QStringLiteral("  /  /    ")), QString());
    EXPECT_EQ(u.ValidaData(QString()), QString());

    EXPECT_EQ(u.DataPorExtenso(QDate(2026, 12, 15)), QStringLiteral("Terça-feira, 15 de Dezembro de 2026"));
    EXPECT_EQ(u.DataPorExtenso(QDate(2026, 3, 1)), QStringLiteral("Domingo, 1 de Março de 2026"));
    EXPECT_EQ(u.DataPorExtenso(QDate(2026, 8, 8)), QStringLiteral("Sábado, 8 de Agosto de 2026"));
}

// The first date survives when it is the Saturday or Sunday right before a Monday given as second
// date: the 12th with Monday the 14th stays the 12th. With Sunday the 13th or Tuesday the 15th the
// second date is returned.
TEST(UtilsDates, SubstituirDataKeepsOnlyTheWeekendJustPassed) {
    const TUtils u;
    const QDate sabado(2026, 12, 12), domingo(2026, 12, 13), segunda(2026, 12, 14), terca(2026, 12, 15);
    EXPECT_EQ(u.SubstituirData(sabado, segunda), sabado);
    EXPECT_EQ(u.SubstituirData(domingo, segunda), domingo);
    EXPECT_EQ(u.SubstituirData(sabado, domingo), domingo);
    EXPECT_EQ(u.SubstituirData(sabado, terca), terca);
    EXPECT_EQ(u.SubstituirData(segunda, terca), terca);
}

// Codes outside the table, such as 18, 54 and 0, give 0 and raise nothing. Code 32 gives 7 between
// 31 and 33, which give 12, so a plain range test would be wrong.
TEST(UtilsText, AliquotaInterestadualByState) {
    const TUtils u;
    const struct {
        int uf;
        double aliq;
    } cases[] = {{11, 7},  {17, 7},  {18, 0},  {21, 7}, {29, 7}, {31, 12}, {32, 7}, {33, 12},
                 {35, 12}, {41, 12}, {43, 12}, {50, 7}, {53, 7}, {54, 0},  {99, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(u.ObterAliquotaInterestadual(c.uf), c.aliq) << c.uf;
}

TEST(UtilsText, BreakApartKeepsEmptyAndLongParts) {
    const TUtils u;
    QStringList list{QStringLiteral("antes")};
    // Parts are appended, so the entry already in the list stays first; this is why partes is
    // cleared between the calls below.
    u.sBreakApart(QStringLiteral("a;;b"), QStringLiteral(";"), list);
    EXPECT_EQ(list, (QStringList{"antes", "a", "", "b"}));

    const QString longo =
        QString(300, u'x') + QStringLiteral("||") + QString(10, u'y') + QStringLiteral("||");
    QStringList partes;
    u.sBreakApart(longo, QStringLiteral("||"), partes);
    // The separator at the end of the text yields a last, empty part.
    EXPECT_EQ(partes, (QStringList{QString(300, u'x'), QString(10, u'y'), QString()}));

    partes.clear();
    u.sBreakApart(QStringLiteral("sem separador"), QStringLiteral(";"), partes);
    EXPECT_EQ(partes, QStringList{QStringLiteral("sem separador")});
}

TEST(UtilsText, SmallTextRoutines) {
    const TUtils u;
    EXPECT_EQ(u.StrToCheckBoxState(QStringLiteral("cbChecked")), Qt::Checked);
    EXPECT_EQ(u.StrToCheckBoxState(QStringLiteral("cbGrayed")), Qt::PartiallyChecked);
    EXPECT_EQ(u.StrToCheckBoxState(QStringLiteral("cbUnChecked")), Qt::Unchecked);
    EXPECT_EQ(u.StrToCheckBoxState(QStringLiteral("checked")), Qt::Unchecked);

    // Positions count from 1, and one past the end leaves the text unchanged.
    EXPECT_EQ(u.SubstituirPosicao(QStringLiteral("abcde"), u'X', 1), QStringLiteral("Xbcde"));
    EXPECT_EQ(u.SubstituirPosicao(QStringLiteral("abcde"), u'X', 5), QStringLiteral("abcdX"));
    EXPECT_EQ(u.SubstituirPosicao(QStringLiteral("abc"), u'X', 4), QStringLiteral("abc"));

    EXPECT_EQ(u.TrimStart(QStringLiteral("000120"), u'0'), QStringLiteral("120"));
    EXPECT_EQ(u.TrimStart(QStringLiteral("0000"), u'0'), QString());

    // Quotes, the backtick, line breaks and é become their decimal codes, 233 for é, while the
    // tilde stays. Neighbouring codes are parted by one space, not two.
    EXPECT_EQ(u.Converte(QStringLiteral("A\"b'`~\r\né")), QStringLiteral("A #34 b #39 #96 ~ #13 #10 #233 "));

    EXPECT_EQ(u.PathWithDelim(QStringLiteral("  /srv/backup ")), QStringLiteral("/srv/backup/"));
    EXPECT_EQ(u.PathWithDelim(QStringLiteral("/srv/backup/")), QStringLiteral("/srv/backup/"));
    // A blank path stays empty; a delimiter added to it would name the root directory.
    EXPECT_EQ(u.PathWithDelim(QStringLiteral("   ")), QString());

    EXPECT_EQ(u.MD5(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(u.MD5(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
}

TEST(UtilsResources, LoadRcDataCopiesTheResource) {
    const TUtils u;
    // Qt Widgets ships its standard icons as resources of the program.
    const QString name = QStringLiteral("qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png");
    // Qt needs the ":/" prefix to open a resource, while LoadRcDataToMemoryStream takes the name
    // without it.
    QFile original(QStringLiteral(":/") + name);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray expected = original.readAll();

    const std::unique_ptr<QBuffer> stream = u.LoadRcDataToMemoryStream(name);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->pos(), 0);
    EXPECT_EQ(stream->readAll(), expected);
    EXPECT_THROW(u.LoadRcDataToMemoryStream(QStringLiteral("nao/existe.bin")), ERUVeException);
}

TEST(UtilsInternetTime, ReadsTheServerTime) {
    const QDateTime when(QDate(2026, 12, 15), QTime(18, 30, 5), Qt::UTC);
    SntpResponder server(sntpAnswer(when));
    const QDateTime got = TUtils().ObterDataHoraInternet(server.server(), 3000);
    // The responder stores both values before it sends the answer, so they are set once the time
    // has arrived.
    EXPECT_EQ(server.m_requestSize, 48);
    EXPECT_EQ(server.m_requestMode, 3); // client mode
    ASSERT_TRUE(got.isValid());
    EXPECT_EQ(got.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(got.toUTC(), when.addMSecs(500));
}

TEST(UtilsInternetTime, ShortAnswerOrSilenceGivesNullAndUnknownHostRaises) {
    {
        // At 40 bytes the packet ends just before the transmit time.
        SntpResponder server(sntpAnswer(QDateTime::currentDateTimeUtc(), 40));
        EXPECT_FALSE(TUtils().ObterDataHoraInternet(server.server(), 1000).isValid());
    }
    {
        // Bound but never read: the request is accepted by a real port and gets no answer, so the
        // wait has to run out.
        QUdpSocket silent;
        ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, 0));
        EXPECT_FALSE(TUtils()
                         .ObterDataHoraInternet(QStringLiteral("127.0.0.1:%1").arg(silent.localPort()), 300)
                         .isValid());
    }
}

// The name goes through the resolver (never the machine's here: these tests reach no outside address). A name
// resolved reads the time as an address does; an unknown name raises; a resolver that does not answer is
// left behind once the time is up, and the call raises instead of waiting for it.
TEST(UtilsInternetTime, TheNameIsLookedUpWithinTheSameTime) {
    struct Trava {
        std::mutex m;
        std::condition_variable cv;
        bool solta = false;
    };
    auto trava = std::make_shared<Trava>();
    const QDateTime when(QDate(2026, 12, 15), QTime(18, 30, 5), Qt::UTC);
    SntpResponder server(sntpAnswer(when));
    const QString porta = server.server().section(u':', 1);
    // Three outcomes by name: relogio.loja resolves to the loopback address, mudo.loja hangs until
    // released, and other names get an empty list, which means not found.
    TUtils::ResolverServidorHora = [trava](const QString& nome) -> QStringList {
        if (nome == QLatin1String("relogio.loja"))
            return {QStringLiteral("127.0.0.1")};
        if (nome == QLatin1String("mudo.loja")) {
            std::unique_lock g(trava->m);
            trava->cv.wait(g, [&] { return trava->solta; });
        }
        return {};
    };
    EXPECT_EQ(TUtils().ObterDataHoraInternet(QStringLiteral("relogio.loja:") + porta, 3000).toUTC(),
              when.addMSecs(500));
    // Returns the text of the exception, or a marker when none was raised, so a missing error
    // shows up as a plain difference in the comparison.
    const auto mensagem = [](const QString& servidor) {
        try {
            TUtils().ObterDataHoraInternet(servidor, 300);
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    };
    EXPECT_EQ(mensagem(QStringLiteral("nenhum.loja")),
              QStringLiteral("Servidor de hora não encontrado: nenhum.loja"));
    EXPECT_EQ(mensagem(QStringLiteral("mudo.loja")),
              QStringLiteral(
                  "O servidor de hora mudo.loja não foi encontrado a tempo (o nome não teve resposta)."));
    {
        // Lets the lookup left behind by mudo.loja finish; the flag is set under the mutex so the
        // waiting thread cannot miss it.
        std::lock_guard g(trava->m);
        trava->solta = true;
    }
    trava->cv.notify_all();
    TUtils::ResolverServidorHora = nullptr;
}

} // namespace
