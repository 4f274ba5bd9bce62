/*
 * Exercises SMS sending, receiving and logging against a simulated modem and a real test database.
 * Reminders go from instalments to the customers' phones through the modem, and the outcome is
 * written to the "SMS" log and stamped on "VCTOVENDA"; received messages travel the other way into
 * the same log. The log dialog and the sending console are driven through their widgets, with
 * scripted answers standing by for message boxes. The database lives for the whole suite, so each
 * test reseeds the tables it relies on and works through a fresh module. The last test needs
 * neither modem nor database.
 */
#include "../registers/dm_fixture.h"
#include "comm/dao_sms.h"
#include "comm/frm_sms.h"
#include "comm/sms_envio.h"
#include "components/ruve_sms.h"
#include "modem_simulado.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::test::ModemSimulado;

// The database is created once per suite and shared, while the module with its working connection
// is rebuilt for each test.
class SmsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("sms"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_db->isValid());
        // The code under test commits, so rows from an earlier test outlive its rollback and have
        // to be cleared here.
        s_db->exec(QStringLiteral(R"(TRUNCATE "SMS", "VCTOVENDA")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADCLI" WHERE "CODCLI" IN (41, 42))"));
        // Rita has two usable phones in different notations around an empty one; Ana has one phone
        // and two nulls. Instalment 501 therefore leads to two messages and 502 to one.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "TEL", "TEL2", "TEL3") VALUES )"
                                  R"((41, 'Rita', '(11) 94321-8765', '', '11 3333-4444'), )"
                                  R"((42, 'Ana', '11977776666', NULL, NULL))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "CODCLI", "VALOR") VALUES )"
                                  R"((501, 41, 10), (502, 42, 20))"));
        modulo = std::make_unique<talvex::test::ModuloNoBanco>(*s_db);
    }
    void TearDown() override {
        // Ends whatever the test left uncommitted before the module is destroyed.
        modulo->trabalho().Rollback();
        modulo.reset();
    }
    // The port, speed and waiting time are set before Ativar(), which opens the modem with them.
    void ativar(TRUVeSMS& sms, ModemSimulado& modem, TRUVeSMSModelo modelo = TRUVeSMSModelo::modGenerico) {
        sms.Modelo = modelo;
        sms.Device.Porta = modem.porta();
        sms.Device.Baud = 115200;
        sms.TempoEsperaMs = 3000;
        sms.Ativar();
    }
    QString ler(const QString& sql) { return modulo->ler(sql).toString(); }

    static inline std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<talvex::test::ModuloNoBanco> modulo;
};

TEST_F(SmsTest, LembretesParaCadaTelefoneComRecusaContada) {
    ModemSimulado modem;
    modem.recusar("11977776666");
    TRUVeSMS sms;
    ativar(sms, modem);
    const QList<talvex::comm::DestinoSMS> destinos =
        talvex::comm::DestinosDasParcelas(modulo->trabalho(), {502, 501});
    // One destination per instalment, not per phone, in the order the ids were given: 502 comes
    // before 501.
    ASSERT_EQ(destinos.size(), 2);
    EXPECT_EQ(destinos.first().ID_VCTOVENDA, 502);
    QStringList erros;
    // The apostrophe checks that the text survives both the modem and the SQL that logs it.
    const QString texto = QStringLiteral("Sua parcela d'agua venceu");
    const talvex::comm::ResultadoSMS r = talvex::comm::EnviarLembretes(
        sms, modulo->trabalho(), destinos, texto, [&](const QString& e) { erros << e; });
    // A number refused by the modem is counted in the result but not reported through the error
    // callback.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'|').toStdString();
    EXPECT_EQ(r.Enviadas, 2);
    EXPECT_EQ(r.Recusadas, 1);
    const auto enviadas = modem.enviadas();
    ASSERT_EQ(enviadas.size(), 2u);
    // The mask is stripped: "(11) 94321-8765" is dialled as 11943218765.
    EXPECT_EQ(enviadas[0].telefone, "11943218765");
    EXPECT_EQ(enviadas[1].telefone, "1133334444");
    EXPECT_EQ(QString::fromStdString(enviadas[0].texto), texto);
    // Committed: another workstation sees the log and the stamps.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("TELEFONE" || '=' || "MENSAGEM", ';' order by "ID_SMS") )"
                           R"(from "SMS" where "STATUS" = 'ENVIADO')")),
        QStringLiteral("11943218765=%1;1133334444=%1").arg(texto));
    // Only 501 is stamped. The sole phone of 502 was refused, so that instalment stays unstamped.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "SMS_DATA_ENVIO" is not null)")),
              QStringLiteral("1"));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "SMS_DATA_ENVIO" is null from "VCTOVENDA" where "ID_VCTOVENDA" = 502)")),
        QStringLiteral("true"));
    const QString final = talvex::comm::MensagemFinal(r, sms.UltimaResposta());
    EXPECT_TRUE(
        final.startsWith(QStringLiteral("Mensagem envida com sucesso. Indice: 2\n\nUltima resposta: \n")));
    EXPECT_TRUE(final.endsWith(QStringLiteral("Mensagens enviadas: 2. Recusadas pelo modem: 1.")))
        << final.toStdString();
}

TEST_F(SmsTest, RecebidasImportadasUmaVezEFiltrosDoRegistro) {
    ModemSimulado modem;
    modem.receber({3, "+5511943218765", "27/03/01,10:15:30-12", "Paguei hoje", false});
    modem.receber({4, "+5511977776666", "27/03/01,23:59:40-12", "50% agora", true});
    TRUVeSMS sms;
    ativar(sms, modem);
    EXPECT_EQ(talvex::comm::ImportarRecebidas(sms, modulo->trabalho(), TRUVeSMSFiltro::fltTudo), 2);
    // The result counts the messages read from the modem, not the rows added: the second import
    // returns 2 again while the log still holds 2.
    EXPECT_EQ(talvex::comm::ImportarRecebidas(sms, modulo->trabalho(), TRUVeSMSFiltro::fltTudo), 2);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "SMS" where "STATUS" = 'RECEBIDO')")),
              QStringLiteral("2"));
    // The modem's stamp is an instant with its offset (-03:00), kept as this workstation's time.
    const QDateTime esperado = QDateTime(QDate(2027, 3, 1), QTime(13, 15, 30), Qt::UTC).toLocalTime();
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select min("DATA") from "SMS")")).toDateTime(), esperado);

    // The log dialog: one day lists the whole day; the message box matches its text as typed.
    s_db->exec(QStringLiteral(R"(INSERT INTO "SMS" ("TELEFONE", "MENSAGEM", "DATA", "STATUS") VALUES )"
                              R"(('1', 'cedo', '2027-05-10 00:00:05', 'ENVIADO'), )"
                              R"(('2', 'tarde', '2027-05-10 23:59:30', 'ENVIADO'), )"
                              R"(('3', 'outro dia', '2027-05-11 00:00:01', 'ENVIADO'), )"
                              R"(('4', 'O''Brien 500', '2027-05-10 12:00:00', 'RECEBIDO'))"));
    ScopedScriptedDialogs dialogos;
    TfrmListaMensagem lista(nullptr, sms, modulo->trabalho());
    lista.edtDataIni->setDate(QDate(2027, 5, 10));
    lista.edtDataFim->setDate(QDate(2027, 5, 10));
    lista.Filtrar();
    // The rows at 00:00:05, 12:00:00 and 23:59:30 match; the one at 00:00:01 on the next day does
    // not.
    EXPECT_EQ(lista.DAO().ZQSMS().RecordCount(), 3);
    // Changing the status or the text refilters by itself, without another call to Filtrar(). This
    // entry leaves the two sent rows of the day.
    lista.cbxStatus->setCurrentIndex(1);
    EXPECT_EQ(lista.DAO().ZQSMS().RecordCount(), 2);
    lista.cbxStatus->setCurrentIndex(0);
    lista.edtMensagem->setText(QStringLiteral("O'Brien"));
    EXPECT_EQ(lista.DAO().ZQSMS().RecordCount(), 1);
    // Taken as a wildcard, "%0" would match "O'Brien 500"; taken literally, it matches nothing.
    lista.edtMensagem->setText(QStringLiteral("%0"));
    EXPECT_EQ(lista.DAO().ZQSMS().RecordCount(), 0);
    EXPECT_TRUE(dialogos->Messages().isEmpty());
}

TEST_F(SmsTest, ConsoleBandejasETextoObrigatorio) {
    QTemporaryDir dir;
    TIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
    ScopedScriptedDialogs dialogos;
    // The same console is run with a one-tray and a two-tray modem, as the tray controls must be
    // available only with the second.
    for (const int bandejas : {1, 2}) {
        SCOPED_TRACE(bandejas);
        ModemSimulado modem(bandejas);
        TfrmSMS console(nullptr, ini, modulo->trabalho(), {501});
        EXPECT_FALSE(console.btnEnviar->isEnabled());
        console.cbxModelo->setCurrentIndex(bandejas == 2 ? 1 : 3);
        console.cbxPorta->setCurrentText(modem.porta());
        console.SMS.TempoEsperaMs = 3000;
        console.AtivarClick();
        // On failure the dialog messages are printed, since they tell why the activation did not
        // succeed.
        ASSERT_TRUE(console.SMS.Ativo()) << dialogos->Messages().join(u'|').toStdString();
        EXPECT_EQ(console.btnAtivar->text(), QStringLiteral("Desativar"));
        EXPECT_TRUE(console.btnEnviar->isEnabled());
        EXPECT_EQ(console.acTrocarBandeja->isVisible(), bandejas == 2);
        EXPECT_EQ(console.rbSim1->parentWidget()->isEnabled(), bandejas == 2);
        // Activating also saves the chosen port to the ini file.
        EXPECT_EQ(ini.ReadString(QStringLiteral("SMS_CONFIG"), QStringLiteral("Porta"), QString()),
                  modem.porta());
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"); pasta && bandejas == 2) {
            console.mmMensagem->setPlainText(QStringLiteral(
                "Prezado cliente, sua parcela vence amanha. Evite juros: pague pelo PIX ou boleto."));
            console.show();
            // The character counter follows once a second.
            QElapsedTimer relogio;
            relogio.start();
            while (relogio.elapsed() < 1100)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            console.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("sms.png")));
        }

        // Text made only of spaces counts as no message, so nothing may reach the modem.
        console.mmMensagem->setPlainText(QStringLiteral("   "));
        dialogos->Answer(mrOk);
        console.EnviarClick();
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe a mensagem a ser enviada!"));
        EXPECT_TRUE(modem.enviadas().empty());
        if (bandejas == 2) {
            console.rbSim2->setChecked(true);
            console.mmMensagem->setPlainText(QStringLiteral("Lembrete"));
            dialogos->Answer(mrOk);
            console.EnviarClick();
            EXPECT_EQ(modem.bandeja(), 2);
            // One instalment gives two messages because Rita has two usable phones.
            EXPECT_EQ(modem.enviadas().size(), 2u);
        }
        // The same handler toggles: with the modem active, it deactivates it.
        console.AtivarClick();
        EXPECT_FALSE(console.SMS.Ativo());
    }
}

TEST(SmsModem, DataHoraDoModem) {
    // The offset is in quarters of an hour: -12 is three hours behind UTC, so 10:15:30 becomes
    // 13:15:30 UTC.
    EXPECT_EQ(DataHoraModem(QStringLiteral("27/03/01,10:15:30-12")),
              QDateTime(QDate(2027, 3, 1), QTime(13, 15, 30), Qt::UTC));
    EXPECT_EQ(DataHoraModem(QStringLiteral("27/03/01,10:15:30+00")).offsetFromUtc(), 0);
    // Month 13 gives an invalid date instead of rolling over into the next year.
    EXPECT_FALSE(DataHoraModem(QStringLiteral("27/13/01,10:15:30-12")).isValid());
    EXPECT_FALSE(DataHoraModem(QStringLiteral("ontem")).isValid());
}
