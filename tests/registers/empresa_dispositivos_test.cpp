// The company register's "Mini Impressora" and "TEF" pages against virtual devices.
#include "components/ruve_pos_printer.h"
#include "components/ruve_tefd.h"
#include "empresa_fixture.h"
#include "escpos_decoder.h"
#include "fake_tef_manager.h"
#include "golden.h"
#include "platform/base/dialogs_scripted.h"
#include "registers/fr_configura_serial.h"
#include "registers/frm_cad_emp.h"

#include "host/familia_pos_printer.h"
#include "host/familia_tef.h"
#include "qstring_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::test::EmpresaDm;
using talvex::test::TestDatabase;

namespace {

// The database lives for the whole suite, while the company row, data module, component host and
// screen are rebuilt for each test. Tests fill the screen's widgets, click its buttons and then
// read the results from the components in fx->host or from files in the temporary directory.
class DispositivosEmpresaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("empresa-dispositivos"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // The table is shared by the suite's tests, so each one starts by emptying it. The row
        // inserted next has code 3, the same code EmpresaDm is told to open.
        s_db->exec(QStringLiteral("DELETE FROM \"CADEMP\""));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "UF", "OBS") )"
                           R"(VALUES (3, 'LOJA EXEMPLO LTDA', 'LOJA', '11.222.333/0001-81', 'SP', ''))"));
        fx = std::make_unique<EmpresaDm>(*s_db, s_db->server().user, s_db->server().password, 3);
        printer().Device.PastaArquivos = dir.path();
        tela = std::make_unique<TfrmCadEmp>(fx->consultasEmpresa());
    }
    void TearDown() override {
        // The screen was built from raw pointers into the data module that fx owns, so it has to
        // go before fx.
        tela.reset();
        fx.reset();
    }
    TRUVePosPrinter& printer() {
        return *fx->host->Familia<talvex::host::FamiliaPosPrinter>().RUVePosPrinter1;
    }
    // Finds a widget by its object name and type. Qt returns null when either does not match, so
    // renaming a widget on the page means changing the names used here.
    template <class T> T* campo(const QString& nome) { return tela->findChild<T*>(nome); }
    // Fills one printer group through its widgets. The index g starts at zero and the first
    // group's names have no number: g = 0 gives "PosPrinter_Modelo", while g = 1 gives
    // "PosPrinter2_Modelo" and "cbPosPrinter2_Porta". The two spacing lines set for every group
    // are what the print test later expects as "feed:2".
    void grupo(int g, int modelo, int pagina, const QString& porta, int colunas) {
        const QString s = g == 0 ? QStringLiteral("PosPrinter") : QStringLiteral("PosPrinter%1").arg(g + 1);
        campo<QComboBox>(s + "_Modelo")->setCurrentIndex(modelo);
        campo<QComboBox>(s + "_PaginaDeCodigo")->setCurrentIndex(pagina);
        campo<QComboBox>("cb" + s + "_Porta")->setCurrentText(porta);
        campo<QSpinBox>(s + "_Colunas")->setValue(colunas);
        campo<QSpinBox>(s + "_LinhasEntreCupons")->setValue(2);
    }
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    QByteArray ler(const QString& arquivo) const {
        QFile f(dir.filePath(arquivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    QTemporaryDir dir;
    std::unique_ptr<EmpresaDm> fx;
    std::unique_ptr<TfrmCadEmp> tela;
};

// An 80-character ruler in which each digit closes a block of ten. Cutting it to 32 leaves
// "....+....1....+....2....+....3..", so the printed text itself shows the line width. It must
// stay longer than the widest group plus one, because the test also looks for a line one character
// too long.
const QString kRegua = "....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8";

} // namespace

// Each group's button prints the test page with that group's settings, and the printer keeps them.
TEST_F(DispositivosEmpresaTest, TestPrinterOfEachGroupPrintsItsPageAndKeepsItsSettings) {
    // The model and code page numbers serve twice: as the index chosen in the combo box and as the
    // integer value expected in the component afterwards. Reordering the entries of either combo
    // box therefore breaks these cases.
    struct Caso {
        int grupo, modelo, pagina, colunas;
        const char *arquivo, *golden;
        PosDialect dialect;
        QByteArray acentos;
    };
    // The last field holds ÁÉÍÓÚáéíóú as raw bytes in the group's code page, one byte per letter:
    // Á is B5 in page 850 and C1 in page 1252. Text sent as UTF-8 would take two bytes per letter
    // and fail the search.
    const Caso casos[] = {
        {0, 1, 2, 32, "principal.bin", "testar_principal_escpos_32_pc850.bin", PosDialect::EscPos,
         "\xB5\x90\xD6\xE0\xE9\xA0\x82\xA1\xA2\xA3"},
        {1, 1, 6, 48, "cozinha.bin", "testar_cozinha_escpos_48_pc1252.bin", PosDialect::EscPos,
         "\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA"},
        {2, 8, 6, 32, "balcao.bin", "testar_balcao_star_32_pc1252.bin", PosDialect::StarLine,
         "\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA"},
    };
    ScopedScriptedDialogs dialogos; // no error box may appear
    // All three groups are filled before the first click. A button that read another group's
    // fields would then print to the wrong file or with the wrong width, which filling and testing
    // one group at a time could hide.
    for (const Caso& c : casos)
        grupo(c.grupo, c.modelo, c.pagina, "FILE:" + dir.filePath(c.arquivo), c.colunas);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        tela->btnTestarImpressora[c.grupo]->click();
        const QByteArray bytes = ler(c.arquivo);
        expectGolden(c.golden, bytes);
        const QStringList d = decodePosBytes(bytes, c.dialect);
        EXPECT_TRUE(d.contains("text:L:[]FONTE NORMAL: " + QString::number(c.colunas) + " Colunas"));
        // The list search compares whole entries, so this needs a printed line of exactly the
        // group's width. The next check rules out a line one character wider, 33 for a 32-column
        // group.
        EXPECT_TRUE(d.contains("text:L:[]" + kRegua.left(c.colunas)));
        EXPECT_FALSE(d.contains("text:L:[]" + kRegua.left(c.colunas + 1)));
        // Lines in the [e] style hold half as many characters: 16 of the 32 columns, or 24 of the
        // 48.
        EXPECT_TRUE(d.contains("text:L:[e]" + kRegua.left(c.colunas / 2)));
        EXPECT_TRUE(d.contains("text:L:[n]FONTE NEGRITO"));
        EXPECT_TRUE(d.contains(QStringLiteral("text:L:[]TESTE DE ACENTOS. ÁÉÍÓÚáéíóú")));
        // The decoded text was compared above; this looks at the undecoded bytes, so a wrong code
        // page cannot be masked by the decoder.
        EXPECT_TRUE(bytes.contains("ACENTOS. " + c.acentos));
        EXPECT_EQ(d.last(), QStringLiteral("cut:total"));
        EXPECT_EQ(d[d.size() - 2], QStringLiteral("feed:2"));
        // The component stays set to the group just tested.
        EXPECT_EQ(printer().Porta(), "FILE:" + dir.filePath(c.arquivo));
        EXPECT_EQ(int(printer().Modelo()), c.modelo);
        EXPECT_EQ(int(printer().PaginaDeCodigo), c.pagina);
        EXPECT_EQ(printer().ColunasFonteNormal, c.colunas);
    }
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join('|').toStdString();

    // Runs only when the environment variable names a folder. The tab is found by its label, so
    // its position among the fiscal tabs may change.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela->resize(1200, 760);
        tela->PageControl1->setCurrentIndex(2);
        for (int i = 0; i < tela->PageControlFiscal->count(); ++i)
            if (tela->PageControlFiscal->tabText(i) == QStringLiteral("Mini Impressora"))
                tela->PageControlFiscal->setCurrentIndex(i);
        tela->grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath("empresa_mini_impressora.png"));
    }
}

TEST_F(DispositivosEmpresaTest, TestPrinterWithoutAPortOrWithAMissingDeviceShowsTheFailure) {
    ScopedScriptedDialogs dialogos;
    // A port made only of spaces counts as no port. Index 1 is the second group, and the message
    // has to name that group's title.
    grupo(1, 1, 2, "  ", 48);
    // The answer is queued before the click because the box opens and is answered while click() is
    // still running.
    dialogos->Answer(mrOk);
    tela->btnTestarImpressora[1]->click();
    EXPECT_EQ(dialogos->Messages(),
              QStringList{"Falha ao ativar a Impressora\nPorta não definida: escolha ou digite a porta "
                          "no campo \"Porta\" do grupo \"Impressora - Origem do "
                          "Produto\"."});
    EXPECT_FALSE(printer().Ativo());

    grupo(0, 1, 2, "/dev/ttyUSB97", 48);
    dialogos->Answer(mrOk);
    tela->btnTestarImpressora[0]->click();
    // Messages pile up over the whole test, so the second failure is at index 1. The size is
    // asserted first because the next lines index the list.
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_TRUE(dialogos->Messages()[1].startsWith("Falha ao ativar a Impressora\n"));
    // The reason after the heading comes from the failed opening and may differ between systems,
    // so only its presence is checked.
    EXPECT_GT(dialogos->Messages()[1].size(), QString("Falha ao ativar a Impressora\n").size());
}

// The serial dialog: its port goes to the main printer only, the device takes its settings, and the flow
// fields show what the device holds after each change.
TEST_F(DispositivosEmpresaTest, SerialDialogSetsTheMainPortAndTheSharedDevice) {
    // The other two groups get ports of their own, so that a dialog writing to more than the main
    // group would show.
    grupo(1, 1, 2, "COM5", 48);
    grupo(2, 1, 2, "COM6", 48);
    printer().Device.SetParamsString("BAUD=9600 HANDSHAKE=NENHUM");
    ScopedScriptedDialogs dialogos;
    // The handler stands in for the user while the dialog is open: it runs inside the button's
    // click, and the value it returns is taken as the dialog's result.
    tela->ExecutarConfiguraSerial = [&](TfrConfiguraSerial& dlg) {
        EXPECT_EQ(dlg.cmbBaudRate->currentText(), QStringLiteral("9600"));
        dlg.cmbPortaSerial->setCurrentText("COM3");
        dlg.cmbBaudRate->setCurrentText("19200");
        dlg.cmbHandShaking->setCurrentIndex(2); // RTS/CTS
        EXPECT_EQ(dlg.chkHardFlow->isChecked(), dlg.Device.HardFlow());
        EXPECT_EQ(dlg.chkSoftFlow->isChecked(), dlg.Device.SoftFlow());
        EXPECT_TRUE(dlg.Device.HardFlow());
        dlg.chkSoftFlow->setChecked(true); // software flow replaces the hardware one
        EXPECT_EQ(dlg.cmbHandShaking->currentIndex(), int(dlg.Device.HandShake()));
        EXPECT_EQ(dlg.chkHardFlow->isChecked(), dlg.Device.HardFlow());
        EXPECT_EQ(dlg.Device.HandShake(), TRUVeHandShake::hsXON_XOFF);
        // A speed that is no number: the message, and the device keeps its speed.
        dialogos->Answer(mrOk);
        dlg.cmbBaudRate->setCurrentText("rapido");
        EXPECT_EQ(dlg.Device.Baud, 19200);
        EXPECT_EQ(dlg.cmbBaudRate->currentText(), QStringLiteral("19200"));
        dlg.edBuffer->setValue(64);
        return int(QDialog::Accepted);
    };
    tela->btnParametrizarSerial->click();
    EXPECT_EQ(campo<QComboBox>("cbPosPrinter_Porta")->currentText(), QStringLiteral("COM3"));
    EXPECT_EQ(campo<QComboBox>("cbPosPrinter2_Porta")->currentText(), QStringLiteral("COM5"));
    EXPECT_EQ(campo<QComboBox>("cbPosPrinter3_Porta")->currentText(), QStringLiteral("COM6"));
    EXPECT_EQ(printer().Device.Baud, 19200);
    EXPECT_EQ(printer().Device.HandShake(), TRUVeHandShake::hsXON_XOFF);
    // The value 64 typed into the dialog's buffer field arrives as the device's SendBytesCount.
    EXPECT_EQ(printer().Device.SendBytesCount, 64);
    EXPECT_EQ(dialogos->Messages().size(), 1);

    // Cancel changes nothing.
    tela->ExecutarConfiguraSerial = [](TfrConfiguraSerial& dlg) {
        dlg.cmbPortaSerial->setCurrentText("COM9");
        dlg.cmbBaudRate->setCurrentText("2400");
        return int(QDialog::Rejected);
    };
    tela->btnParametrizarSerial->click();
    EXPECT_EQ(campo<QComboBox>("cbPosPrinter_Porta")->currentText(), QStringLiteral("COM3"));
    EXPECT_EQ(printer().Device.Baud, 19200);

    // Saving writes the device's settings to all three sections; the page's names for spacing.
    campo<QSpinBox>("PosPrinter_EspacoLinhas")->setValue(30);
    dialogos->Answer(mrOk);
    ASSERT_TRUE(tela->SalvarConfiguracoes());
    TIniFile f(fx->ini);
    const QString params = printer().Device.ParamsString();
    // The ports differ by group but the device is shared, so the same parameter string is expected
    // in each section.
    for (const char* s : {"PosPrinter", "PosPrinter2", "PosPrinter3"})
        EXPECT_EQ(f.ReadString(s, "ParamsString", {}), params) << s;
    EXPECT_EQ(f.ReadString("PosPrinter", "EspacoLinhas", {}), QStringLiteral("30"));
    EXPECT_EQ(f.ReadString("PosPrinter", "Porta", {}), QStringLiteral("COM3"));

    // What the page saved reaches the printer at the next start.
    f.WriteString("PosPrinter", "Porta", "FILE:" + dir.filePath("x.bin"));
    f.UpdateFile();
    // The component is moved away from the saved values first. Without this, the checks after
    // Configurar would pass even if nothing had been read back from the settings.
    printer().Device.SetParamsString("BAUD=9600 HANDSHAKE=NENHUM SENDBYTESCOUNT=0");
    printer().EspacoEntreLinhas = 0;
    fx->host->Configurar(QString::fromLatin1(talvex::host::FamiliaPosPrinter::kNome),
                         talvex::host::ContextoDe(*fx->d->Ini, *fx->d->ZQEmpresa));
    EXPECT_EQ(printer().Device.ParamsString(), params);
    EXPECT_EQ(printer().EspacoEntreLinhas, 30);
}

TEST_F(DispositivosEmpresaTest, TestTEFAgainstAFileExchangeManager) {
    TRUVeTEFD& tef = *fx->host->Familia<talvex::host::FamiliaTEF>().RUVeTEFD1;
    tef.PastaBase = dir.path();
    tef.EsperaSts = 300;
    // The request and response folders must exist under the base folder; the fake manager is given
    // the same two paths.
    ASSERT_TRUE(QDir(dir.path()).mkpath("TEF_DIAL/REQ"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("TEF_DIAL/RESP"));
    auto* gp = campo<QComboBox>("TEF_GP");
    auto* qr = campo<QComboBox>("TEF_QRCode");
    ASSERT_TRUE(gp && qr);
    EXPECT_EQ(qr->currentText(), QStringLiteral("Auto"));
    EXPECT_TRUE(campo<QLineEdit>("Aplicacao_Registro")->text().isEmpty());
    gp->setCurrentIndex(int(TRUVeTEFDTipo::gpTefDial));
    qr->setCurrentText("Imprimir");
    campo<QLineEdit>("Aplicacao_Registro")->setText("654321");
    ScopedScriptedDialogs dialogos;
    {
        // The manager exists only inside this block. Once it is destroyed nothing answers in the
        // folders, which the failure case further down depends on.
        FakeTefManager manager(dir.filePath("TEF_DIAL/REQ"), dir.filePath("TEF_DIAL/RESP"));
        dialogos->Answer(mrOk);
        tela->btnTestarTEF->click();
        // gpNenhum reports on the manager in use.
        gp->setCurrentIndex(0);
        dialogos->Answer(mrOk);
        tela->btnTestarTEF->click();
        // One request per click: choosing gpNenhum still sends one. The message then names the
        // chosen entry, while GPAtual stays at gpTefDial from the first click.
        EXPECT_EQ(manager.requests.load(), 2);
    }
    EXPECT_EQ(dialogos->Messages(), (QStringList{"TEF gpTefDial ATIVO", "TEF gpNenhum ATIVO"}));
    EXPECT_EQ(tef.GPAtual(), TRUVeTEFDTipo::gpTefDial);
    EXPECT_EQ(tef.ExibicaoQRCode,
              TRUVeTEFDExibicaoQRCode::qrapExibirCheckOut); // "Imprimir" as "Exibir na Tela"
    EXPECT_EQ(tef.Identificacao.RegistroCertificacao, QStringLiteral("654321"));
    EXPECT_EQ(tef.Identificacao.NomeAplicacao, QStringLiteral("TEFDemoNF"));
    EXPECT_TRUE(tef.SuportaNSUEstendido && tef.SuportaViasDiferenciadas);
    EXPECT_FALSE(tef.AutoEfetuarPagamento || tef.AutoFinalizarCupom);

    // Nobody answers now.
    gp->setCurrentIndex(int(TRUVeTEFDTipo::gpTefDial));
    dialogos->Answer(mrOk);
    tela->btnTestarTEF->click();
    ASSERT_EQ(dialogos->Messages().size(), 3);
    EXPECT_TRUE(
        dialogos->Messages()[2].startsWith("Falha ao ativar TEF gpTefDial\nGerenciador gpTefDial não está "
                                           "ativo"))
        << dialogos->Messages()[2].toStdString();

    // "..." opens the log; a name without a folder lies beside the program.
    QString aberto;
    TfrmCadEmp::OnAbrirArquivo = [&](const QString& a) { aberto = a; };
    campo<QLineEdit>("TEF_Log")->setText("tef.log");
    tela->AbrirLogTEF();
    // A bare "tef.log" is resolved against the program's folder, and the absolute path tried next
    // comes through unchanged.
    EXPECT_EQ(aberto, QDir(QCoreApplication::applicationDirPath()).filePath("tef.log"));
    campo<QLineEdit>("TEF_Log")->setText(dir.filePath("tef.log"));
    tela->AbrirLogTEF();
    EXPECT_EQ(aberto, dir.filePath("tef.log"));
}
