#include "bankslip/webservices/boleto_ws_servicos.h"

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
    f.write("[TBoletoW_TesteIni]\nApiProducao=https://api.banco.test\ntokensandbox=https://dev.banco.test\n"
            "CorrelationIDSafra=0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\n");
    f.close();
    EXPECT_FALSE(bankslip::ws::CarregarServicosBanco(dir.filePath(QStringLiteral("outro.ini"))));
    ASSERT_TRUE(bankslip::ws::CarregarServicosBanco(arquivo));
    const bankslip::ws::ServicoBanco s = bankslip::ws::ServicoDoBanco(QStringLiteral("TBoletoW_TesteIni"));
    EXPECT_EQ(s.Api(TTipoAmbienteWS::tawsProducao), QStringLiteral("https://api.banco.test"));
    EXPECT_EQ(s.Token(TTipoAmbienteWS::tawsSandBox), QStringLiteral("https://dev.banco.test"));
    EXPECT_TRUE(s.Api(TTipoAmbienteWS::tawsHomologacao).isEmpty());
    EXPECT_EQ(s.Valor(QStringLiteral("CorrelationIDSafra")),
              QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
    EXPECT_EQ(s.valores.size(), 1);
}

TEST(ServicosBancos, AnswerDatesReadByTheirFixedForm) {
    struct Caso {
        const char* texto;
        bool pontos;
        QDate data;
        bool ok;
    };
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
        bool ok = false;
        const QString t = QString::fromLatin1(c.texto);
        const QDate d = c.pontos ? bankslip::ws::LerDataComPontos(t, ok) : bankslip::ws::LerDataISO(t, ok);
        EXPECT_EQ(d, c.data) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
}

} // namespace
} // namespace talvex::test
