// The company register's "SAT/NFCe" page on the data module's SAT component over the emulator library: the
// settings applied to the driver as they change, the network groups, and each command as the device got it.
#include "empresa_fixture.h"
#include "emulador_roteiro.h"
#include "fiscal/sat/print/extrato_escpos.h"
#include "fiscal/sat/print/extrato_fortes.h"
#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_config.h"
#include "host/familia_sat.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/protect.h"
#include "qstring_print.h"
#include "registers/empresa_sat.h"
#include "registers/frm_cad_emp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using talvex::test::EmpresaDm;
using talvex::test::EmuladorSAT;
using talvex::test::TestDatabase;

namespace {

// The page and the device have to agree on this code: SetUp stores it in the ini and hands it to
// the emulator, and a test that replaces the emulator's script repeats it there.
const QString kCodigo = QStringLiteral("123456789");

// The database is shared by the suite, while each test gets its own data folder, ini, data module,
// emulator and screen. SetUp builds them in order of dependence: company row, data module, ini
// settings, emulator script, driver settings, and the screen last.
class PaginaSATTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("empresa-sat")); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // On Linux Qt takes its data location from this variable, so it is set before anything in
        // the test can ask for the folder. It stays set for the process, and the next test's SetUp
        // replaces it.
        qputenv("XDG_DATA_HOME", dados.path().toUtf8());
        s_db->exec(QStringLiteral("DELETE FROM \"CADEMP\""));
        // The CNPJ is stored with its punctuation, while the device is expected to get the
        // fourteen digits alone. The signature text is what "Associar Assinatura" has to send.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "UF", "OBS", "ASSINATURA_SAT") )"
            R"(VALUES (3, 'LOJA EXEMPLO LTDA', 'LOJA', '61.987.234/0001-69', 'SP', '', 'ASSINATURA-AC-123'))"));
        // The row must already exist, as the data module is opened for company 3.
        fx = std::make_unique<EmpresaDm>(*s_db, s_db->server().user, s_db->server().password, 3);
        {
            // The inner block ends this TIniFile before configurar() reads the settings through
            // the data module's own one.
            TIniFile f(fx->ini);
            f.WriteString("SAT", "Modelo", "1");
            f.WriteString("SAT", "NomeDLL", EmuladorSAT::biblioteca());
            f.WriteString("SAT", "CNPJSoftwareHouse", "16.716.114/0001-72");
            // Stored protected and bound to its section and key; the code change test reads it
            // back with the same binding.
            WriteProtectedString(f, "SAT", "CodigoAtivacao", kCodigo);
        }
        emu.roteiro("[geral]\ncodigo_ativacao=" + kCodigo + "\n");
        configurar();
        // Built after configurar(), so the page finds a driver that already has its settings.
        tela = std::make_unique<TfrmCadEmp>(fx->consultasEmpresa());
    }
    // The screen works on queries that belong to fx, so it has to go first.
    void TearDown() override {
        tela.reset();
        fx.reset();
    }
    // Gives the SAT family of the host the settings of the ini together with the open company row.
    void configurar() {
        fx->host->Configurar(QStringLiteral("SAT"), talvex::host::ContextoDe(*fx->d->Ini, *fx->d->ZQEmpresa));
    }
    talvex::host::FamiliaSAT& familia() { return fx->host->Familia<talvex::host::FamiliaSAT>(); }
    TRUVeSAT& sat() { return *familia().RUVeSAT1; }
    template <class T> T* campo(const QString& nome) { return tela->findChild<T*>(nome); }
    // Buttons are found by the exact caption the operator sees, so changing a caption on the page
    // means changing it here too. A caption that is not found is reported by name.
    QPushButton* botao(const QString& texto) {
        for (auto* b : tela->findChildren<QPushButton*>())
            if (b->text() == texto)
                return b;
        ADD_FAILURE() << "no button " << texto.toStdString();
        return nullptr;
    }
    // Shows "Ativação" (which initialises the driver) and forgets what that recorded.
    void ativacao() {
        tela->PageControlSAT->setCurrentIndex(3);
        emu.limparChamadas();
    }
    // Blank lines are skipped, so sizes and positions in the tests count written lines only.
    QStringList memo() const { return tela->mmoLogSAT->toPlainText().split('\n', Qt::SkipEmptyParts); }
    // Opens the file anew at each call, so it sees what was stored and not what a widget holds.
    // The default "<nada>" tells a missing key from one saved empty.
    QString ini(const char* secao, const char* chave) {
        TIniFile f(fx->ini);
        return f.ReadString(secao, chave, "<nada>");
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    QTemporaryDir dados;
    EmuladorSAT emu;
    std::unique_ptr<EmpresaDm> fx;
    std::unique_ptr<TfrmCadEmp> tela;
    // Answers are queued before the click or save that opens the dialog, in the order in which the
    // boxes will appear.
    ScopedScriptedDialogs dialogos;
};

} // namespace

// Changes on the page have to reach the driver at once, without a save. What a save keeps is
// checked apart, by reading the ini back.
TEST_F(PaginaSATTest, ConfiguracoesVivasNoDriver) {
    // A model the driver refuses while it runs: the list shows the driver's model again, and why.
    sat().Inicializar();
    auto* modelo = campo<QComboBox>("SAT_Modelo");
    ASSERT_EQ(modelo->currentIndex(), 1);
    modelo->setCurrentIndex(2);
    dialogos->Answer(mrOk);
    // QComboBox emits activated only when the user chooses, not on setCurrentIndex, so the choice
    // is completed by hand.
    emit modelo->activated(2);
    EXPECT_EQ(modelo->currentIndex(), 1);
    EXPECT_EQ(sat().Modelo(), TRUVeSATModelo::satDinamico_cdecl);
    ASSERT_EQ(dialogos->Messages().size(), 1);
    // With the driver stopped, the choice refused above is taken: index 1 stood for cdecl and
    // index 2 gives stdcall.
    sat().DesInicializar();
    modelo->setCurrentIndex(2);
    emit modelo->activated(2);
    EXPECT_EQ(sat().Modelo(), TRUVeSATModelo::satDinamico_stdcall);

    // The code page and "UTF8" follow each other both ways.
    auto* pagina = campo<QSpinBox>("SAT_PaginaDeCodigo");
    auto* utf8 = campo<QCheckBox>("chkUTF8SAT");
    // 65001 is the Windows number of the UTF-8 code page, so this value ticks the box and 1252
    // clears it.
    pagina->setValue(65001);
    EXPECT_TRUE(utf8->isChecked());
    pagina->setValue(1252);
    EXPECT_FALSE(utf8->isChecked());
    EXPECT_EQ(sat().Config().PaginaDeCodigo(), 1252);
    utf8->click();
    EXPECT_EQ(pagina->value(), 65001);
    EXPECT_TRUE(sat().Config().EhUTF8());
    utf8->click();
    EXPECT_FALSE(sat().Config().EhUTF8());
    // The page that replaces 65001 is not fixed here; the spin box and the driver only have to
    // agree on it.
    EXPECT_EQ(pagina->value(), sat().Config().PaginaDeCodigo());

    // "Versão": the driver's value as typed, and the same value saved.
    auto* versao = campo<QLineEdit>("edtVersaoSAT");
    // The text is read the Brazilian way, with a dot for thousands and a comma for decimals:
    // "1.234,5" gives 1234.5. An empty text or one that is not a number falls back to 0.07.
    const std::pair<const char*, double> versoes[] = {
        {"0,08", 0.08}, {"1.234,5", 1234.5}, {"", 0.07}, {"abc", 0.07}};
    for (const auto& [texto, esperado] : versoes) {
        versao->setText(QString::fromLatin1(texto));
        // QLineEdit does not emit textEdited on setText, so the typing is signalled by hand.
        emit versao->textEdited(versao->text());
        EXPECT_DOUBLE_EQ(sat().Config().infCFe_versaoDadosEnt, esperado) << texto;
        dialogos->Answer(mrOk);
        ASSERT_TRUE(tela->SalvarConfiguracoes());
        EXPECT_DOUBLE_EQ(ini("SAT", "versaoDadosEnt").toDouble(), esperado) << texto;
    }
    tela->CarregarConfiguracoes();
    // The last text typed was "abc"; loading again replaces it with the stored fallback, written
    // with a dot.
    EXPECT_EQ(versao->text(), "0.07");

    // The receipt printer of the driver.
    campo<QRadioButton>("rbFortesSAT")->click();
    // Compared by address: the driver must point at the family's own printer object.
    EXPECT_EQ(sat().Extrato(), familia().RUVeSATExtratoFortes1.get());
    campo<QRadioButton>("rbEscPosSAT")->click();
    EXPECT_EQ(sat().Extrato(), familia().RUVeSATExtratoESCPOS1.get());
    // "Definir Impressora": the printer chosen in the print dialog becomes the caption, saved with the page.
    dialogos->AnswerFile("EPSON_TM_T20");
    campo<QPushButton>("btnDefinirImpressoraSAT")->click();
    EXPECT_EQ(campo<QLineEdit>("Printer_Name")->text(), "EPSON_TM_T20");
    // An empty name stands for a cancelled print dialog, which must leave the printer chosen
    // before.
    dialogos->AnswerFile(QString());
    campo<QPushButton>("btnDefinirImpressoraSAT")->click();
    EXPECT_EQ(campo<QLineEdit>("Printer_Name")->text(), "EPSON_TM_T20");
    dialogos->Answer(mrOk);
    // The clicks above ended on EscPos, so Fortes is chosen again for the save to record it in
    // both sections.
    campo<QRadioButton>("rbFortesSAT")->click();
    ASSERT_TRUE(tela->SalvarConfiguracoes());
    EXPECT_EQ(ini("Fortes", "UsarFortes"), "1");
    EXPECT_EQ(ini("Printer", "Name"), "EPSON_TM_T20");
    EXPECT_EQ(ini("Printer", "Tipo"), "Fortes");
}

TEST_F(PaginaSATTest, GruposDeRedeEProxy) {
    auto radio = [&](const QString& t) {
        for (auto* r : tela->findChildren<QRadioButton*>())
            if (r->text() == t)
                return r;
        // The cast gives both returns of the lambda one type; a bare nullptr would not match the
        // deduced pointer.
        return static_cast<QRadioButton*>(nullptr);
    };
    auto* wifi = campo<QGroupBox>("gbWiFiSAT");
    auto* pppoe = campo<QGroupBox>("gbPPPoESAT");
    auto* ipfix = campo<QGroupBox>("gbIPFIXSAT");
    // The screen is not shown in this test, so isVisible() would be false for every group.
    // isHidden() tells whether the group itself was hidden.
    EXPECT_TRUE(wifi->isHidden());
    radio("WIFI")->click();
    EXPECT_FALSE(wifi->isHidden());
    radio("ETHE")->click();
    EXPECT_TRUE(wifi->isHidden());
    // Each LAN type with the groups it opens: PPPoE and IPFIX show their own and hide the other's,
    // and DHCP hides both.
    struct {
        const char* radio;
        bool pppoe, ipfix;
    } lans[] = {{"PPPoE", true, false}, {"IPFIX", false, true}, {"DHCP", false, false}};
    for (const auto& c : lans) {
        radio(c.radio)->click();
        EXPECT_EQ(!pppoe->isHidden(), c.pppoe) << c.radio;
        EXPECT_EQ(!ipfix->isHidden(), c.ipfix) << c.radio;
    }
    auto* proxy = campo<QComboBox>("Rede_proxy");
    auto* ip = campo<QLineEdit>("Rede_proxy_ip");
    EXPECT_FALSE(ip->isEnabled());
    // Index 0 comes last, so the test also sees the four fields closed again after they were open.
    for (int i : {1, 2, 0}) {
        proxy->setCurrentIndex(i);
        for (const char* n : {"Rede_proxy_ip", "Rede_proxy_porta", "Rede_proxy_user", "Rede_proxy_senha"})
            EXPECT_EQ(campo<QWidget>(n)->isEnabled(), i > 0) << n << i;
    }
    // The radios are what the file keeps.
    radio("WIFI")->click();
    radio("IPFIX")->click();
    dialogos->Answer(mrOk);
    ASSERT_TRUE(tela->SalvarConfiguracoes());
    EXPECT_EQ(ini("Rede", "tipoInter"), "1");
    EXPECT_EQ(ini("Rede", "tipoLan"), "2");
    // The new screen has had no clicks, so its open groups can only come from the stored settings.
    // It is built before the assignment destroys the old one.
    tela = std::make_unique<TfrmCadEmp>(fx->consultasEmpresa());
    EXPECT_FALSE(campo<QGroupBox>("gbWiFiSAT")->isHidden());
    EXPECT_FALSE(campo<QGroupBox>("gbIPFIXSAT")->isHidden());
}

// Each button's call as the device received it.
TEST_F(PaginaSATTest, ComandosComoODispositivoRecebeu) {
    ativacao();
    // The state code of the file (35 when none), not the one typed on the page.
    campo<QLineEdit>("SAT_CodigoUF")->setText("41");
    botao("Ativar")->click();
    {
        // The file changes while the screen is open, and the second click must send 33. The state
        // code is therefore looked up at each click, not kept from when the page was loaded.
        TIniFile f(fx->ini);
        f.WriteString("SAT", "CodigoUF", "33");
    }
    botao("Ativar")->click();
    auto chamadas = emu.chamadas();
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_EQ(chamadas[0].funcao, "AtivarSAT");
    // Argument 0, the session number in the SAT interface, is skipped. Then come the subcommand,
    // the activation code, the CNPJ as digits and the state code, which is why the state is
    // argument 4 below.
    EXPECT_EQ(chamadas[0].argumentos.mid(1),
              (QList<QByteArray>{"1", kCodigo.toLatin1(), "61987234000169", "35"}));
    EXPECT_EQ(chamadas[1].argumentos.value(4), "33");

    struct {
        const char* botao;
        const char* funcao;
    } simples[] = {{"Bloquear SAT", "BloquearSAT"},
                   {"Desbloquear SAT", "DesbloquearSAT"},
                   {"Consultar SAT", "ConsultarSAT"},
                   {"Atualizar Software SAT", "AtualizarSoftwareSAT"},
                   {"Associar Assinatura", "AssociarAssinatura"}};
    for (const auto& c : simples) {
        emu.limparChamadas();
        botao(c.botao)->click();
        // One click must make exactly one call, with no extra query before or after it.
        ASSERT_EQ(emu.chamadas().size(), 1) << c.botao;
        EXPECT_EQ(emu.chamadas()[0].funcao, c.funcao);
    }
    // The list still holds the last turn's call, AssociarAssinatura. Argument 2 joins two CNPJs as
    // digits: 16716114000172 of the software house from the ini, then 61987234000169 of the
    // company row.
    EXPECT_EQ(emu.chamadas()[0].argumentos.value(2), "1671611400017261987234000169");
    EXPECT_EQ(emu.chamadas()[0].argumentos.value(3), "ASSINATURA-AC-123");

    // Session numbers below 1 or not numbers are refused with nothing sent.
    for (const char* sessao : {"0", "abc"}) {
        emu.limparChamadas();
        dialogos->AnswerInput(QString::fromLatin1(sessao));
        // The input box takes the session text first; this answer closes the refusal message that
        // follows.
        dialogos->Answer(mrOk);
        botao("Consultar Número Sessão")->click();
        EXPECT_EQ(dialogos->Messages().last(), "Numero de sessão informado é inválido");
        EXPECT_TRUE(emu.chamadas().isEmpty()) << sessao;
    }
    dialogos->AnswerInput("12");
    botao("Consultar Número Sessão")->click();
    ASSERT_EQ(emu.chamadas().size(), 1);
    EXPECT_EQ(emu.chamadas()[0].argumentos.value(2), "12");

    // The certificate and the network file as they were chosen; cancelled choices send nothing.
    QFile cert(dados.filePath("sat.cer"));
    ASSERT_TRUE(cert.open(QIODevice::WriteOnly));
    cert.write("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    // Closing writes out what QFile has buffered, so the page finds the whole certificate on disk.
    cert.close();
    QFile rede(dados.filePath("rede.xml"));
    ASSERT_TRUE(rede.open(QIODevice::WriteOnly));
    rede.write("<config><tipoInter>ETHE</tipoInter><tipoLan>IPFIX</tipoLan><lanIP>10.0.0.5</lanIP></config>");
    rede.close();
    for (const char* b : {"Comunicar Certificado", "Ler XML Interface Rede", "Extrair Logs"}) {
        emu.limparChamadas();
        // The log command asks for its target in an input box and the other two use a file dialog,
        // so cancelling is scripted differently.
        b == QLatin1String("Extrair Logs") ? dialogos->CancelInput() : dialogos->AnswerFile(QString());
        botao(QString::fromUtf8(b))->click();
        EXPECT_TRUE(emu.chamadas().isEmpty()) << b;
    }
    emu.limparChamadas();
    dialogos->AnswerFile(cert.fileName());
    botao("Comunicar Certificado")->click();
    dialogos->AnswerFile(rede.fileName());
    botao("Ler XML Interface Rede")->click();
    chamadas = emu.chamadas();
    ASSERT_EQ(chamadas.size(), 2);
    // The certificate must arrive with its header, footer and line breaks unchanged.
    EXPECT_EQ(chamadas[0].argumentos.value(2),
              "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    EXPECT_EQ(chamadas[1].funcao, "ConfigurarInterfaceDeRede");
    // Only the address is looked for, so the test does not fix how the rest of the XML is laid
    // out.
    EXPECT_TRUE(chamadas[1].argumentos.value(2).contains("<lanIP>10.0.0.5</lanIP>"))
        << chamadas[1].argumentos.value(2).constData();

    // The log file proposed in the data folder, written where the operator said.
    emu.roteiro("[geral]\ncodigo_ativacao=" + kCodigo + "\n[ExtrairLogs]\npayload=" +
                QString::fromLatin1(QByteArray("linha 1\r\nlinha 2\r\n").toBase64()) + "\n");
    const QString destino = dados.filePath("extraido.log");
    dialogos->AnswerInput(destino);
    botao("Extrair Logs")->click();
    // The value of the box is the name it proposed, not the answer given to it.
    EXPECT_EQ(dialogos->Shown().back().value, talvex::sat::pastaDadosSAT() + "SAT.LOG");
    QFile extraido(destino);
    ASSERT_TRUE(extraido.open(QIODevice::ReadOnly));
    // The script carries the log as Base64; finding plain text in the file shows it was decoded
    // before being written.
    EXPECT_TRUE(extraido.readAll().contains("linha 2"));

    // "..." opens the log of the data folder.
    QString aberto;
    TfrmCadEmp::OnAbrirArquivo = [&](const QString& a) { aberto = a; };
    campo<QLineEdit>("SAT_ArqLog")->setText("sat.log");
    tela->findChild<QToolButton*>("btnArqLogSAT")->click();
    // The bare name from the page is completed with the data folder before it is opened.
    EXPECT_EQ(aberto, talvex::sat::pastaDadosSAT() + "sat.log");
}

TEST_F(PaginaSATTest, TrocaDoCodigoDeAtivacao) {
    ativacao();
    // Kept in its protected form and compared as text, so a rewrite that gives a different text
    // shows as well.
    const QString antes = ini("SAT", "CodigoAtivacao");
    // Each cancelled step sends nothing and keeps the file.
    for (int passo = 1; passo <= 3; ++passo) {
        // Step 1 cancels the first box, step 2 answers the old code and cancels the second, and
        // step 3 answers two and cancels the box for the new code.
        if (passo > 1)
            dialogos->AnswerInput(kCodigo);
        if (passo > 2)
            dialogos->AnswerInput("1");
        dialogos->CancelInput();
        botao("Trocar Código de Ativação")->click();
        EXPECT_TRUE(emu.chamadas().isEmpty()) << passo;
    }
    // A code the device does not take keeps the file and adds nothing.
    dialogos->AnswerInput("999999999");
    dialogos->AnswerInput("1");
    dialogos->AnswerInput("NOVO-1");
    botao("Trocar Código de Ativação")->click();
    // The wrong old code is not caught on the page: the call goes out, and the device, scripted
    // with kCodigo, refuses it.
    EXPECT_EQ(emu.chamadas().size(), 1);
    EXPECT_EQ(ini("SAT", "CodigoAtivacao"), antes);
    EXPECT_FALSE(tela->mmoLogSAT->toPlainText().contains("trocado"));

    // Both secrets are asked masked; the old code is proposed.
    const auto& pedidos = dialogos->Shown();
    // The refused attempt opened three boxes and no other dialog after them, so its first box is
    // third from the end. It proposes the stored code, although 999999999 was then typed over it.
    const DialogRequest& passo1 = pedidos[pedidos.size() - 3];
    EXPECT_TRUE(passo1.password);
    EXPECT_EQ(passo1.value, kCodigo);
    EXPECT_TRUE(pedidos.back().password);
    EXPECT_EQ(pedidos.back().text, "Entre com o Número do Novo Código de Ativação:");

    dialogos->AnswerInput(kCodigo);
    dialogos->AnswerInput("1");
    dialogos->AnswerInput("NOVO-2");
    botao("Trocar Código de Ativação")->click();
    ASSERT_EQ(emu.codigoTrocado(), "NOVO-2");
    // The file must hold the new code protected, without its plain text, and bound to the same
    // section and key as before.
    const QString guardado = ini("SAT", "CodigoAtivacao");
    EXPECT_TRUE(IsProtectedSetting(guardado)) << guardado.toStdString();
    EXPECT_FALSE(guardado.contains("NOVO-2"));
    EXPECT_EQ(UnprotectSetting(guardado, TProtectBinding::Ini("SAT", "CodigoAtivacao")), "NOVO-2");
    EXPECT_EQ(memo().last(), "Código de Ativação trocado com sucesso");
    EXPECT_FALSE(tela->mmoLogSAT->toPlainText().contains("NOVO-2"));
    // The driver asks the device with the new code from now on, and a save keeps it.
    emu.limparChamadas();
    // No configurar() is called in between, so the driver must have taken the new code during the
    // change itself.
    botao("Bloquear SAT")->click();
    EXPECT_EQ(emu.chamadas().value(0).argumentos.value(1), "NOVO-2");
    dialogos->Answer(mrOk);
    // A page still holding the old code would write it back here.
    ASSERT_TRUE(tela->SalvarConfiguracoes());
    EXPECT_EQ(UnprotectSetting(ini("SAT", "CodigoAtivacao"), TProtectBinding::Ini("SAT", "CodigoAtivacao")),
              "NOVO-2");

    // Answered 1800 the new code is stored as well.
    emu.roteiro("[geral]\ncodigo_ativacao=" + kCodigo + "\n[TrocarCodigoDeAtivacao]\ncodigo=01800\n");
    dialogos->AnswerInput("NOVO-2");
    dialogos->AnswerInput("1");
    dialogos->AnswerInput("NOVO-3");
    botao("Trocar Código de Ativação")->click();
    EXPECT_EQ(UnprotectSetting(ini("SAT", "CodigoAtivacao"), TProtectBinding::Ini("SAT", "CodigoAtivacao")),
              "NOVO-3");
    // Two successes are logged, for NOVO-2 and NOVO-3; the refused NOVO-1 left no line.
    EXPECT_EQ(memo().count("Código de Ativação trocado com sucesso"), 2);
}

TEST_F(PaginaSATTest, StatusOperacionalEmDoisBlocos) {
    // The device answers 23 fields divided by bars. The page prints 17 of them, leaving out the
    // network type, IP address, mask, gateway and both DNS addresses.
    const QString campos = "900004019|DHCP|192.168.0.10|00:1A|255.255.255.0|192.168.0.1|8.8.8.8|8.8.4.4|"
                           "CONECTADO|ALTO|4 GB|1 GB|20240315103000|01.00.00|0,08|000123|000001|000123|"
                           "20240315|20240315103000|20230101000000|20281231235959|0";
    emu.roteiro("[geral]\ncodigo_ativacao=" + kCodigo +
                "\n[ConsultarStatusOperacional]\ncodigo=10000\nmensagem=Resposta com Sucesso.\nextra=" +
                campos + "\n");
    ativacao();
    // Whatever the activation logged would shift the positions checked below.
    tela->mmoLogSAT->clear();
    // Clicked twice to show that the second answer is added below the first: 2 x 17 = 34 lines.
    botao("Consultar Status Operacional")->click();
    botao("Consultar Status Operacional")->click();
    const QStringList linhas = memo();
    ASSERT_EQ(linhas.size(), 34) << qPrintable(linhas.join('\n'));
    const QStringList rotulos{
        "NSERIE.........: ", "LAN_MAC........: ", "STATUS_LAN.....: ", "NIVEL_BATERIA..: ",
        "MT_TOTAL.......: ", "MT_USADA.......: ", "DH_ATUAL.......: ", "VER_SB.........: ",
        "VER_LAYOUT.....: ", "ULTIMO_CFe.....: ", "LISTA_INICIAL..: ", "LISTA_FINAL....: ",
        "DH_CFe.........: ", "DH_ULTIMA......: ", "CERT_EMISSAO...: ", "CERT_VENCIMENTO: ",
        "ESTADO_OPERACAO: "};
    for (int i = 0; i < 34; ++i)
        EXPECT_TRUE(linhas[i].startsWith(rotulos[i % 17])) << qPrintable(linhas[i]);
    EXPECT_EQ(linhas[0].toStdString(), "NSERIE.........: 900004019");
    // 20240315103000 is shown to the minute, dropping the seconds, while the certificate's
    // 20281231235959 is cut to its date.
    EXPECT_EQ(linhas[6].toStdString(), "DH_ATUAL.......: 15/03/2024 10:30");
    EXPECT_EQ(linhas[15].toStdString(), "CERT_VENCIMENTO: 31/12/2028");

    // Pictures are taken only when the variable names a folder; nothing is checked in this part.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela->resize(1200, 760);
        tela->PageControl1->setCurrentIndex(2);
        for (int i = 0; i < tela->PageControlFiscal->count(); ++i)
            if (tela->PageControlFiscal->tabText(i) == QStringLiteral("SAT/NFCe"))
                tela->PageControlFiscal->setCurrentIndex(i);
        const char* nomes[] = {"empresa_sat_geral.png", "empresa_sat_rede.png", "empresa_sat_impressao.png",
                               "empresa_sat_ativacao.png"};
        // The page index also picks the file name, so the names must stay in the order of the
        // tabs.
        for (int i = 3; i >= 0; --i) {
            tela->PageControlSAT->setCurrentIndex(i);
            tela->grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(nomes[i])));
        }
    }
}
