/*
 * Exercises, without any network, what the bank integrations share: the service settings loaded
 * from an INI file, the date readers and the amount readers of LeitorResposta. Settings take two
 * steps, since CarregarServicosBanco loads the file and ServicoDoBanco then looks a section up by
 * name. The readers report bad input without throwing: a date reader clears its ok flag, and an
 * amount reader adds a rejection to the TRUVeBoletoRetornoWS it was given.
 */
#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvex::test {
namespace {

TEST(ServicosBancos, IniSectionsGiveHostsAndValues) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("RUVeBoletoServicos.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One host key is written in mixed case and the other in lower case, and both are recognised.
    f.write("[TBoletoW_TesteIni]\nApiProducao=https://api.banco.test\ntokensandbox=https://dev.banco.test\n"
            "CorrelationIDSafra=0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\n");
    // Closing flushes the buffered text; the loader opens the file by its path and could otherwise
    // find it empty.
    f.close();
    EXPECT_FALSE(bankslip::ws::CarregarServicosBanco(dir.filePath(QStringLiteral("outro.ini"))));
    ASSERT_TRUE(bankslip::ws::CarregarServicosBanco(arquivo));
    const bankslip::ws::ServicoBanco s = bankslip::ws::ServicoDoBanco(QStringLiteral("TBoletoW_TesteIni"));
    EXPECT_EQ(s.Api(TTipoAmbienteWS::tawsProducao), QStringLiteral("https://api.banco.test"));
    EXPECT_EQ(s.Token(TTipoAmbienteWS::tawsSandBox), QStringLiteral("https://dev.banco.test"));
    // An environment without a key of its own gives an empty host, not the host of another
    // environment.
    EXPECT_TRUE(s.Api(TTipoAmbienteWS::tawsHomologacao).isEmpty());
    EXPECT_EQ(s.Valor(QStringLiteral("CorrelationIDSafra")),
              QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
    // The two host keys are not counted among the free values, which leaves CorrelationIDSafra
    // alone.
    EXPECT_EQ(s.valores.size(), 1);
}

TEST(ServicosBancos, AnswerDatesReadByTheirFixedForm) {
    struct Caso {
        const char* texto;
        bool pontos;
        QDate data;
        bool ok;
    };
    // An empty text is a valid absence: ok is true and the date null. 31.02.2026 has the right
    // form but names no real day, so it fails. The ISO reader drops a time after either T or a
    // space, yet refuses 2026-12-3 because the day needs two digits.
    const Caso casos[] = {
        {"31.12.2026", true, QDate(2026, 12, 31), true},
        {"", true, QDate(), true},
        {"2026-12-31", true, QDate(), false},
        {"31.02.2026", true, QDate(), false},
        {"2026-12-31", false, QDate(2026, 12, 31), true},
        {"2026-12-30T14:00:00-03:00", false, QDate(2026, 12, 30), true},
        {"2026-12-30 14:00", false, QDate(2026, 12, 30), true},
        {"30/12/2026", false, QDate(), false},
        {"2026-12-3", false, QDate(), false},
    };
    for (const Caso& c : casos) {
        // Starts false, so a reader that accepts the text has to set it.
        bool ok = false;
        const QString t = QString::fromLatin1(c.texto);
        const QDate d = c.pontos ? bankslip::ws::LerDataComPontos(t, ok) : bankslip::ws::LerDataISO(t, ok);
        EXPECT_EQ(d, c.data) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
}

// Every bank's API reader takes its amounts through these: a negative amount, one that is no finite number,
// one larger than a slip's amount field or with more decimals than cents is a rejection naming the member,
// never an exception; it stays as sent for what posts the answer to refuse, or reads 0 where no amount holds
// it. Rates keep their decimals; a statement's entry its sign.
TEST(ServicosBancos, AmountsOutOfRangeAreRejectionsNamingTheMember) {
    using bankslip::ws::LeitorResposta;
    // Picks the reading method in the chain below; MoedaTaxa is Moeda called with free decimals.
    enum Leitura { Valor, Taxa, Moeda, MoedaTaxa, Lancamento };
    // 9999999999999.99, with thirteen whole digits, still fits, while 1e15 does not and reads 0.
    // Exponents are worked out before the decimals are judged: 1.5e2 is 150 and passes, 1.5e-3 is
    // 0.0015 and is rejected.
    const struct {
        Leitura leitura;
        const char* membro; // a JSON value
        double lido;        // as sent where a title's amount holds it, else 0
        bool rejeitado;
    } casos[] = {
        {Valor, "150.5", 150.5, false},
        {Valor, "\"150.50\"", 150.5, false},
        {Valor, "1.5e2", 150, false},
        {Valor, "-150.5", -150.5, true},
        {Valor, "\"-1\"", -1, true},
        {Valor, "1e15", 0, true},
        {Valor, "1e400", 0, true},
        {Valor, "\"NaN\"", 0, true},
        {Valor, "\"inf\"", 0, true},
        {Valor, "0.001", 0.001, true},
        {Valor, "1.5e-3", 0.0015, true},
        {Valor, "9999999999999.99", 9999999999999.99, false},
        {Taxa, "0.033", 0.033, false},
        {Taxa, "-2", -2, true},
        {Taxa, "1e15", 0, true},
        {Moeda, "150.5", 150.5, false},
        {Moeda, "\"-150.50\"", -150.5, true},
        {Moeda, "0.001", 0.001, true},
        {Moeda, "1e15", 0, true},
        {MoedaTaxa, "0.0333", 0.0333, false},
        {MoedaTaxa, "-1", -1, true},
        {Lancamento, "-1.50", -1.5, false},
        {Lancamento, "-1.505", -1.505, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.membro);
        QString erro;
        // The member is pasted in unquoted, so the quotes inside a case decide whether the reader
        // meets a JSON string or a number.
        const auto o = bankslip::ws::LerObjetoJSON(
            QStringLiteral("{\"titulo\":{\"valorPago\":%1}}").arg(QLatin1String(c.membro)), erro);
        ASSERT_TRUE(o) << erro.toStdString();
        TRUVeBoletoRetornoWS r;
        // The reader writes its rejections into r, which is new for each case, so the count below
        // belongs to one reading.
        const LeitorResposta ler(o.get(), &r, false);
        const QString membro = QStringLiteral("titulo.valorPago");
        const double lido = c.leitura == Valor   ? ler.Valor(membro)
                            : c.leitura == Taxa  ? ler.Taxa(membro)
                            : c.leitura == Moeda ? ler.Moeda(membro).toDouble()
                            : c.leitura == MoedaTaxa
                                ? ler.Moeda(membro, LeitorResposta::Casas::Livres).toDouble()
                                : ler.Lancamento(membro).toDouble();
        EXPECT_DOUBLE_EQ(lido, c.lido);
        // Must stop the test on a wrong count, because the first rejection is read next.
        ASSERT_EQ(r.ListaRejeicao().Count(), c.rejeitado ? 1 : 0);
        if (c.rejeitado) {
            EXPECT_EQ(r.ListaRejeicao()[0]->Campo, membro);
            EXPECT_TRUE(r.ListaRejeicao()[0]->Mensagem.contains(u"confira o título no banco"))
                << r.ListaRejeicao()[0]->Mensagem.toStdString();
        }
    }
}

} // namespace
} // namespace talvex::test
