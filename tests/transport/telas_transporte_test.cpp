/*
 * Drives the transport screens and their dialogs as an operator would and checks what ends up on
 * the widgets, in the database row and in the settings file. The screens are built without
 * arguments, so the fixture puts a factory in the global Contexto first; a test that needs another
 * settings file or component wraps that factory. Message boxes are answered from a queue, so an
 * answer has to be queued before the call that opens the box. What was shown accumulates through a
 * test, and later checks index into that list. The sending tests add a loopback authority on top
 * of the same fixture.
 */
#include "transport/cadastro_transporte.h"
#include "transport/mdfe_dados.h"
#include "transport/telas_transporte.h"

#include "fiscal/mdfe/mdfe_component.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/query.h"

#include "tests/fiscal/mdfe/mdfe_simulador_fixture.h"
#include "transporte_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdlib>

using namespace talvex::transport;
using namespace transporte_teste;

namespace {

class TelasTransporteTest : public TransporteTeste {
protected:
    void SetUp() override {
        TransporteTeste::SetUp();
        ini = std::make_unique<TMemIniFile>(QDir(pasta.path()).filePath(QStringLiteral("talvex.ini")));
        // Contexto captures this and hands out raw pointers: the fixture keeps ownership of the
        // connection, the company row, the settings and the component.
        Contexto = [this] {
            ContextoTransporte c;
            c.Conexao = conexao.get();
            c.Empresa = empresa.get();
            c.Ini = ini.get();
            c.Usuario = QStringLiteral("operador");
            c.CNPJ = QString::fromLatin1(kCNPJ);
            c.Sessao = sessao(*s_db);
            c.Componente = [this] { return &mdfe; };
            return c;
        };
    }
    void TearDown() override {
        // Cleared before the base teardown, so no screen can obtain a context whose pointers the
        // fixture is about to release.
        Contexto = nullptr;
        TransporteTeste::TearDown();
    }
    static QVariant valor(const TfrmEmissaoMDFe& t, const char* c) {
        return t.Dados().Cabecalho().FieldByName(QString::fromLatin1(c)).Value();
    }
    // A saved manifest on the screen, never sent.
    static void salvo(TfrmEmissaoMDFe& t) {
        cabecalhoCompleto(t.Dados());
        // A fatal assertion in this helper returns from the helper only; the calling test carries
        // on and is still marked failed.
        ASSERT_TRUE(t.Salvar());
    }

    // Declared before ini, so on destruction the settings object goes first and the temporary
    // folder after it.
    QTemporaryDir pasta;
    std::unique_ptr<TMemIniFile> ini;
    TRUVeMDFe mdfe;
    ScopedScriptedDialogs dialogos;
};

// Every open screen that is editing takes the chosen driver; one only browsing is left as it is.
TEST_F(TelasTransporteTest, CondutorEscolhidoVaiParaAsTelasEmEdicao) {
    // Code 7 differs from driver 1, which a saved manifest already holds, so a changed screen can
    // be told from an untouched one.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CONDUTORES" ("CODCONDUTOR", "NOME", "CPF") VALUES )"
                              R"((7, 'ANTONIO PEREIRA', '529.982.247-25'))"));
    TfrmEmissaoMDFe parada, primeira, segunda;
    // Saving ends the edit on parada, while Incluir leaves the other two editing; that is the only
    // difference between the three screens.
    salvo(parada);
    primeira.Incluir();
    segunda.Incluir();

    // The picker is given no screen: it has to find the open ones by itself.
    TFrmConsCondutor picker;
    picker.edtPesquisa->setText(QStringLiteral("ANTONIO"));
    picker.RetornaCodigo();

    EXPECT_EQ(valor(primeira, "CODCONDUTOR").toInt(), 7);
    EXPECT_EQ(valor(segunda, "CODCONDUTOR").toInt(), 7);
    EXPECT_EQ(valor(parada, "CODCONDUTOR").toInt(), 1);
    EXPECT_FALSE(parada.Editando());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogos->Shown().empty());
}

// The record buttons follow the edit; a refused save keeps it and names the missing value, a good one ends
// it.
TEST_F(TelasTransporteTest, CadastroDeCondutorSegueAEdicao) {
    Tfrmcadcondutor cad;
    cad.Incluir();
    EXPECT_TRUE(cad.btnSalvar->isEnabled());
    EXPECT_FALSE(cad.btnIncluir->isEnabled());

    dialogos->Answer(mrOk);
    EXPECT_FALSE(cad.Salvar());
    // Messages holds all the boxes so far, so comparing the whole list also proves that only one
    // appeared.
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Informe o Nome do Condutor!")});
    EXPECT_TRUE(cad.Dados().Editando());

    // The refused save kept the same new record open, so the missing values go straight into it
    // without another Incluir.
    cad.Dados().Registro().FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("MARIA SOUZA"));
    cad.Dados().Registro().FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(cad.Salvar());
    EXPECT_FALSE(cad.btnSalvar->isEnabled());
    EXPECT_TRUE(cad.btnIncluir->isEnabled());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "CONDUTORES" where "NOME" = 'MARIA SOUZA')")).toInt(), 1);
}

// Drawn into TALVEX_SCREENSHOTS by tests/app/screenshots/take.sh.
void fotografar(QWidget& tela, const QString& nome) {
    // Without the variable nothing is shown or written, and the tests that call this keep only
    // their own checks.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1366, 680);
        tela.show();
        // Lets the pending show, layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        tela.grab().save(QString::fromLocal8Bit(pasta) + QLatin1Char('/') + nome);
    }
}

TEST_F(TelasTransporteTest, TelaDoManifestoCabeEmTelaDe1366x768) {
    TfrmEmissaoMDFe t;
    const QSize m = t.minimumSizeHint();
    // The main window's menu, toolbar and tab bar take the rest of the height.
    EXPECT_LE(m.width(), 1366);
    // Of 768 pixels in height, 660 for the screen leaves 108 for those parts.
    EXPECT_LE(m.height(), 660) << m.width() << "x" << m.height();

    cabecalhoCompleto(t.Dados());
    campo(t.Dados().Cabecalho(), "PRODUTO_PREDOMINANTE", QStringLiteral("MOVEIS"));
    documento(t.Dados(), 10, chave(55, 10), 1000, 100);
    ASSERT_TRUE(t.Salvar());
    t.pcPrincipal->setCurrentIndex(0);
    fotografar(t, QStringLiteral("mdfe_cadastro.png"));
    // The dialog works on the manifest of the screen it receives by reference, so t is declared
    // first and outlives it.
    TfrmMDFe d(t);
    EXPECT_LE(d.minimumSizeHint().height(), 660);
    fotografar(d, QStringLiteral("mdfe_emissao.png"));
    Tfrmcadveiculo veiculos;
    veiculos.Dados().Localizar(1);
    EXPECT_LE(veiculos.minimumSizeHint().height(), 660);
    fotografar(veiculos, QStringLiteral("veiculos.png"));
}

// The emission dialog against the loopback authority, with the company's insurance settings.
class TelaEnvioMdfeTest : public TelasTransporteTest, public mdfe_simulador::ComponenteNoSimulador {
protected:
    void SetUp() override {
        TelasTransporteTest::SetUp();
        prepararComponente();
        // A fatal failure inside prepararComponente returns only from that function; without this
        // check the setup would go on with a component that is not ready.
        if (HasFatalFailure())
            return;
        ajustesEnvioMdfe(*ini);
        // The previous factory is copied into the capture before Contexto is replaced. Calling
        // Contexto by name inside the lambda would call the lambda itself without end.
        Contexto = [this, anterior = Contexto] {
            ContextoTransporte c = anterior();
            // Both base classes have a member called mdfe, so the qualifier is needed to pick the
            // one connected to the simulator.
            c.Componente = [this] { return &this->ComponenteNoSimulador::mdfe; };
            return c;
        };
    }
};

// "Criar e Enviar" on the dialog: no message box, the summary page in front with the authorisation, the
// answer's XML beside it, the buttons back on and the row holding the answer.
TEST_F(TelaEnvioMdfeTest, ODialogoMostraARespostaDoEnvio) {
    TfrmEmissaoMDFe t;
    cabecalhoCompleto(t.Dados());
    campo(t.Dados().Cabecalho(), "PRODUTO_PREDOMINANTE", QStringLiteral("MOVEIS"));
    documento(t.Dados(), 10, chave(55, 10), 1000, 100);
    documento(t.Dados(), 11, chave(57, 11), 500, 50);
    ASSERT_TRUE(t.Salvar());
    TfrmMDFe d(t);
    d.CriarEnviar();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(d.pcRespostas->currentWidget(), d.MemoDados);
    EXPECT_TRUE(d.MemoDados->toPlainText().contains(QStringLiteral("cStat: 100")))
        << d.MemoDados->toPlainText().toStdString();
    EXPECT_TRUE(d.WBResposta->toPlainText().startsWith(QStringLiteral("<?xml")));
    EXPECT_TRUE(d.WBResposta->toPlainText().contains(QStringLiteral("<cStat>100</cStat>")));
    EXPECT_TRUE(d.btnCriarEnviar->isEnabled());
    // From here on this local hides the chave helper used above to build the document keys.
    const QString chave = valor(t, "CHAVE_MDFE").toString();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(valor(t, "STATUS_MDFE_RET").toString().startsWith(QStringLiteral("100 - ")));
    // The authority lists exactly one key, the one stored in the row, so the manifest was
    // authorised once and the answer was saved to the right record.
    EXPECT_EQ(autoridade->autorizadas(), QStringList{chave});
    fotografar(d, QStringLiteral("mdfe_emissao_enviado.png"));
}

// A manifest never authorised: cancellation and e-mail stop before asking anything; printing asks first and
// "No" stops there, "Yes" goes on to the saved XML, which a manifest never sent does not have.
TEST_F(TelasTransporteTest, OperacoesSemAutorizacaoParamAntesDePerguntar) {
    TfrmEmissaoMDFe t;
    salvo(t);
    TfrmMDFe d(t);

    // One answer for each refusal. The two texts differ in their last word, which tells the
    // cancellation's message from the e-mail's.
    dialogos->Answer(mrOk);
    dialogos->Answer(mrOk);
    d.Cancelamento();
    d.EnviarEmail();
    EXPECT_EQ(dialogos->Messages(), QStringList({QStringLiteral("MDFE deve estar autorizado!"),
                                                 QStringLiteral("MDFE deve estar autorizada!")}));

    dialogos->Answer(mrNo);
    d.Imprimir(false);
    // Two refusals plus this question make three; the assertion is fatal because the next line
    // indexes the third entry.
    ASSERT_EQ(dialogos->Shown().size(), 3u);
    EXPECT_EQ(dialogos->Shown()[2].text,
              QStringLiteral("MDFe deve estar autorizado! Imprimir SEM AUTORIZAÇÃO DE USO?"));

    // Queued in the order the boxes open: Yes to the question, an empty name for the file
    // selection, Ok for the error. That takes the count from three to six, at indexes 3 to 5.
    dialogos->Answer(mrYes);
    dialogos->AnswerFile(QString());
    dialogos->Answer(mrOk);
    d.Imprimir(true);
    ASSERT_EQ(dialogos->Shown().size(), 6u);
    EXPECT_EQ(dialogos->Shown()[3].text,
              QStringLiteral("MDFe deve estar autorizado! Gerar PDF SEM AUTORIZAÇÃO DE USO?"));
    EXPECT_EQ(dialogos->Shown()[4].title, QStringLiteral("Selecione o MDFe"));
    EXPECT_TRUE(dialogos->Shown()[5].text.contains(
        QStringLiteral("Arquivo XML não encontrado ou chave inexistente!")));
    // No answer is left over, so every box that was expected did open.
    EXPECT_EQ(dialogos->Pending(), 0);
    EXPECT_TRUE(d.btnImprimir->isEnabled()) << "the buttons come back after a failed step";
}

// The success message only once the settings file holds the texts; they come back in a new dialog.
TEST_F(TelasTransporteTest, ConfiguracaoDeEmailSoConfirmaDepoisDeGravada) {
    TfrmEmissaoMDFe t;
    salvo(t);
    {
        TfrmMDFe d(t);
        d.edtAssunto->setText(QStringLiteral("Manifesto da carga"));
        d.memoMensagem->setPlainText(QStringLiteral("Segue o MDF-e.\nAtenciosamente"));
        dialogos->Answer(mrOk);
        d.SalvarConfiguracoes();
        EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("Configurações efetuadas com sucesso!"));
    }
    // A second object on the same path reads what is on disk; checking through ini would pass even
    // if the texts had stayed in memory.
    TMemIniFile relido(ini->FileName());
    // Holds relido by reference, so relido is declared outside the block and lives until the test
    // ends.
    Contexto = [&, anterior = Contexto] {
        ContextoTransporte c = anterior();
        c.Ini = &relido;
        return c;
    };
    TfrmEmissaoMDFe outra;
    {
        TfrmMDFe d(outra);
        EXPECT_EQ(d.edtAssunto->text(), QStringLiteral("Manifesto da carga"));
        EXPECT_EQ(d.memoMensagem->toPlainText(), QStringLiteral("Segue o MDF-e.\nAtenciosamente"));
    }

    // A settings file that cannot be written: its error and no success.
    QFile bloqueio(QDir(pasta.path()).filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // The path runs through a regular file as if it were a folder (arquivo/talvex.ini), so it
    // can't be created whatever permissions the user running the test has.
    TMemIniFile impossivel(bloqueio.fileName() + QStringLiteral("/talvex.ini"));
    // Wraps the wrapper above: the inner factories run first and the last assignment to Ini wins.
    Contexto = [&, anterior = Contexto] {
        ContextoTransporte c = anterior();
        c.Ini = &impossivel;
        return c;
    };
    TfrmEmissaoMDFe terceira;
    TfrmMDFe d(terceira);
    dialogos->Answer(mrOk);
    d.SalvarConfiguracoes();
    // One message from the first, successful save and one from this attempt, so index 1 is the
    // error.
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_NE(dialogos->Messages()[1], QStringLiteral("Configurações efetuadas com sucesso!"));
    EXPECT_TRUE(dialogos->Messages()[1].contains(QStringLiteral("Não foi possível")));
}

} // namespace
