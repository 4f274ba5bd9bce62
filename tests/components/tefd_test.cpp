/*
 * Exercises the card-payment component over real folders in a temporary directory: choosing a
 * manager, the ATV exchange that FakeTefManager answers, the timeout when nobody does, and the
 * refusal of managers whose folders or library are absent.
 */
#include "components/components_exceptions.h"
#include "components/ruve_tefd.h"
#include "fake_tef_manager.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>


TEST(CardPayment, FileExchangeManagerAnswersATVAndASilentOneFails) {
    QTemporaryDir dir;
    TRUVeTEFD tef;
    tef.PastaBase = dir.path();
    tef.ArqLOG = dir.filePath("tef.log");
    ASSERT_TRUE(QDir(dir.path()).mkpath("TEF_DIAL/REQ"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("TEF_DIAL/RESP"));
    tef.Inicializar(TRUVeTEFDTipo::gpTefDial);
    EXPECT_EQ(dir.filePath("TEF_DIAL/REQ"), tef.Pastas(TRUVeTEFDTipo::gpTefDial).ArqReq);
    {
        // The end of this block joins the manager's thread, so the folders are unattended from
        // there on.
        FakeTefManager manager(dir.filePath("TEF_DIAL/REQ"), dir.filePath("TEF_DIAL/RESP"));
        tef.ATV();
        tef.Inicializar(); // gpNenhum keeps the active manager
        tef.ATV();
        // Two ATV calls make two requests, so the Inicializar between them sent none.
        EXPECT_EQ(2, manager.requests.load());
        EXPECT_TRUE(manager.lastRequest.startsWith("000-000 = ATV\r\n001-000 = "));
        EXPECT_TRUE(manager.lastRequest.endsWith("999-999 = 0\r\n"));
    }
    EXPECT_EQ(TRUVeTEFDTipo::gpTefDial, tef.GPAtual());

    // Nobody serves the folders now: the wait ends with a message, and the request is taken back.
    tef.EsperaSts = 300;
    try {
        tef.ATV();
        FAIL();
    } catch (const ERUVeDeviceError& e) {
        EXPECT_EQ(
            QString("Gerenciador gpTefDial não está ativo: não respondeu em 0,3 segundos. Verifique se o "
                    "gerenciador está em execução."),
            e.Message());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("TEF_DIAL/REQ/IntPos.001")));
    QFile log(tef.ArqLOG);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // As many line ends as ATV calls above, the unanswered one included.
    EXPECT_EQ(3, log.readAll().count('\n'));
}

TEST(CardPayment, ManagersThatCannotRunHereFailToInitialise) {
    QTemporaryDir dir;
    TRUVeTEFD tef;
    tef.PastaBase = dir.path();
    EXPECT_THROW(tef.Inicializar(), ERUVeDeviceConfig); // no manager chosen yet
    EXPECT_THROW(tef.ATV(), ERUVeDeviceConfig);
    try {
        tef.Inicializar(TRUVeTEFDTipo::gpPayGo); // folders not installed
        FAIL();
    } catch (const ERUVeDeviceError& e) {
        EXPECT_TRUE(e.Message().startsWith("Gerenciador gpPayGo não instalado")) << e.Message().toStdString();
    }
    try {
        tef.Inicializar(TRUVeTEFDTipo::gpCliSiTef); // needs the acquirer's library
        FAIL();
    } catch (const ERUVeDeviceError& e) {
        EXPECT_TRUE(
            e.Message().startsWith("Gerenciador gpCliSiTef não instalado: informe o caminho da biblioteca"))
            << e.Message().toStdString();
    }
    // Nothing was put at this path in the temporary folder, so naming a library is not enough to
    // make the manager usable.
    tef.ArqBiblioteca(TRUVeTEFDTipo::gpCliSiTef) = dir.filePath("libclisitef.so");
    EXPECT_THROW(tef.Inicializar(TRUVeTEFDTipo::gpCliSiTef), ERUVeDeviceError);
    // None of the failed attempts may leave a manager chosen.
    EXPECT_EQ(TRUVeTEFDTipo::gpNenhum, tef.GPAtual());
    EXPECT_EQ(QString("gpTefElgin"), TRUVeTEFD::NomeGerenciador(TRUVeTEFDTipo::gpTefElgin));
}
