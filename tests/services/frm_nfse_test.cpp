// The NFS-e screen driven offscreen over the scripted municipality: it fits the smallest display, its send
// button stores the answers and reports them, a failure reaches the user, and unsaved e-mail texts are asked
// about before the screen closes.

#include "nfse_fixture.h"

#include "platform/base/eruve_exception.h"
#include "services/frm_nfse.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace talvex::test {
namespace {

class TelaNFSeTest : public NFSeTest {
protected:
    std::unique_ptr<TfrmNFSe> tela() {
        return std::make_unique<TfrmNFSe>(fonte(), *nfse,
                                          talvex::services::AmbienteNFSe{"1", "Talvex", "5.2"});
    }
};

// Two instalments on the screen: it fits 1366x768, "Criar e Enviar RPS" sends them as one batch, stores
// each note on its record and writes the log and the XML tabs; the buttons come back once the send is over.
TEST_F(TelaNFSeTest, TheSendButtonStoresTheNotesAndReportsThem) {
    tresParcelasDaOrdem();
    auto t = tela();
    t->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12")},
                         TfrmNFSe::TOrigemNFSe::orRecebimentosNFSe);
    t->resize(1366, 768);
    t->show();
    QApplication::processEvents();
    EXPECT_LE(t->minimumSizeHint().width(), 1366);
    EXPECT_LE(t->minimumSizeHint().height(), 768);
    EXPECT_EQ(t->ListBoxEmail->count(), 0);
    EXPECT_FALSE(t->btnCancNFSe->isEnabled());
    bool ocupado = true;
    municipio->aoEmitir = [&](talvex::nfse::TNFSeEmiteResponse& e) {
        ocupado = !t->btnGerarEnviarLote->isEnabled() && !t->btnImprimir->isEnabled();
        municipio->emitirTodas(e);
    };
    t->btnGerarEnviarLote->click();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_TRUE(ocupado);
    EXPECT_TRUE(t->btnGerarEnviarLote->isEnabled());
    EXPECT_FALSE(t->btnCancNFSe->isEnabled());
    EXPECT_EQ(coluna(11, "NFSE"), QStringLiteral("500"));
    EXPECT_EQ(coluna(12, "NFSE"), QStringLiteral("501"));
    EXPECT_EQ(coluna(12, "RETORNO_NFSE"), QStringLiteral("EMITIDA"));
    EXPECT_TRUE(t->memoLog->toPlainText().contains(QStringLiteral("PROT1")))
        << t->memoLog->toPlainText().toStdString();
    EXPECT_TRUE(t->WBXmlEnvio->toPlainText().contains(QStringLiteral("<Lote>")));
    EXPECT_FALSE(t->WBXmlEnvio->toPlainText().contains(QStringLiteral("segredo-da-prefeitura")));
    EXPECT_TRUE(t->WBXmlRetorno->toPlainText().contains(QStringLiteral("PROT1")));
    if (const char* p = std::getenv("TALVEX_SCREENSHOTS")) {
        QApplication::processEvents();
        t->grab().save(QDir(QString::fromLocal8Bit(p)).filePath(QStringLiteral("nfse.png")));
    }

    // The next send does not go out: the user is told, nothing is stored and the buttons come back.
    municipio->aoEmitir = [](talvex::nfse::TNFSeEmiteResponse&) {
        throw ERUVeException(QStringLiteral("Falha de conexão com a prefeitura"));
    };
    exec(QStringLiteral(R"(UPDATE "VCTOVENDA" SET "NFSE" = NULL, "RETORNO_NFSE" = NULL)"));
    t->CarregarListaNFSe({QStringLiteral("13")}, TfrmNFSe::TOrigemNFSe::orRecebimentosNFSe);
    dialogos->Answer(mrOk);
    t->btnGerarEnviarLote->click();
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_TRUE(dialogos->Messages().value(0).contains(QStringLiteral("Falha de conexão")));
    EXPECT_TRUE(t->btnGerarEnviarLote->isEnabled());
    EXPECT_EQ(coluna(13, "NFSE"), QStringLiteral("-"));
}

// One instalment: its taker's addresses are listed. E-mail texts typed and not saved: closing asks;
// "Cancelar" keeps the screen, "Não" closes it and drops them, "Sim" saves them for the next screen.
// Unchanged texts close without a question.
TEST_F(TelaNFSeTest, ClosingAsksBeforeTypedMailTextsAreLost) {
    tresParcelasDaOrdem();
    auto t = tela();
    t->CarregarListaNFSe({QStringLiteral("11")}, TfrmNFSe::TOrigemNFSe::orRecebimentosNFSe);
    t->show();
    ASSERT_EQ(t->ListBoxEmail->count(), 2);
    EXPECT_EQ(t->ListBoxEmail->item(1)->text(), QStringLiteral("joao2@exemplo.com.br"));
    EXPECT_TRUE(t->close());
    EXPECT_TRUE(dialogos->Shown().empty());

    t->show();
    t->edtEmailAssunto->setText(QStringLiteral("Sua nota"));
    dialogos->Answer(mrCancel);
    EXPECT_FALSE(t->close());
    EXPECT_TRUE(t->isVisible());
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("Salvar as alterações?"));
    dialogos->Answer(mrNo);
    static_cast<QDialog*>(t.get())->reject();
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_EQ(tela()->edtEmailAssunto->text(), QString());

    t->show();
    t->edtEmailAssunto->setText(QStringLiteral("Sua nota"));
    t->mmEmailMsg->setPlainText(QStringLiteral("Segue a nota.\nObrigado."));
    dialogos->Answer(mrYes);
    EXPECT_TRUE(t->close());
    EXPECT_EQ(dialogos->Shown().size(), 3u);
    auto outra = tela();
    EXPECT_EQ(outra->edtEmailAssunto->text(), QStringLiteral("Sua nota"));
    EXPECT_EQ(outra->mmEmailMsg->toPlainText(), QStringLiteral("Segue a nota.\nObrigado."));
    EXPECT_FALSE(outra->EmEdicao());
}

} // namespace
} // namespace talvex::test
