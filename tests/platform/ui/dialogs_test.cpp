/*
 * Checks the dialog functions that program code calls, such as MessageDlg, InputQuery and
 * PromptForSaveFile, against two providers. The scripted one is loaded with answers before the
 * calls, gives them out in order and records each request, so a test compares both the returned
 * values and what would have been shown. The Qt one opens real modal widgets, which block the
 * caller, so whenModal must be armed before the call to answer from inside the dialog's event
 * loop. The remaining tests cover the file filter conversion, the Portuguese Qt texts and the
 * starting path of a save dialog.
 */
#include "platform/base/dialogs.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/ui/dialogs_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class DialogsTest : public ::testing::Test {
protected:
    // The tests expect this name as the window title whenever a caller gives none.
    void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Talvex")); }
};

} // namespace

TEST_F(DialogsTest, MessagesAreRecordedAndAnsweredInOrder) {
    ScopedScriptedDialogs dialogs;
    // The calls below are synchronous, so their answers must be queued first. They are used in the
    // order of the calls: mrOk for ShowMessage, mrNo for MessageDlg, then mrYes and mrCancel for
    // the two ApplicationMessageBox calls.
    dialogs->Answer(mrOk);
    dialogs->Answer(mrNo);
    dialogs->Answer(mrYes);
    dialogs->Answer(mrCancel);

    ShowMessage(QStringLiteral("Registro salvo!"));
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja excluir?"), mtConfirmation, {mbYes, mbNo}, 0), mrNo);
    // The script answers with an mr code here too, and the function turns it into the matching ID
    // code: mrYes comes back as IDYES.
    EXPECT_EQ(ApplicationMessageBox(QStringLiteral("Continuar?"), QStringLiteral("Atenção"),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDYES);
    EXPECT_EQ(ApplicationMessageBox(QStringLiteral("Falhou"), QString(), MB_OKCANCEL | MB_ICONERROR),
              IDCANCEL);
    // Zero pending means that each dialog took exactly one answer.
    EXPECT_EQ(dialogs->Pending(), 0);

    const auto& shown = dialogs->Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(dialogs->Messages(),
              QStringList({"Registro salvo!", "Deseja excluir?", "Continuar?", "Falhou"}));
    EXPECT_EQ(shown[0].type, mtCustom);
    EXPECT_EQ(shown[0].buttons, TMsgDlgButtons({mbOK}));
    EXPECT_EQ(shown[0].title, QStringLiteral("Talvex"));
    EXPECT_EQ(shown[1].type, mtConfirmation);
    EXPECT_EQ(shown[1].buttons, mbYesNo);
    // MessageDlg was given no default button, and the first of the pair is recorded.
    EXPECT_EQ(shown[1].defaultButton, mbYes);
    EXPECT_EQ(shown[2].title, QStringLiteral("Atenção"));
    EXPECT_EQ(shown[2].type, mtConfirmation);
    // MB_DEFBUTTON2 counts positions within the button set: the second of Yes and No is mbNo.
    EXPECT_EQ(shown[2].defaultButton, mbNo);
    // An empty title falls back to the application display name set in SetUp.
    EXPECT_EQ(shown[3].title, QStringLiteral("Talvex"));
    EXPECT_EQ(shown[3].type, mtError);
    EXPECT_EQ(shown[3].buttons, mbOKCancel);
}

TEST_F(DialogsTest, InputsAndFileDialogs) {
    ScopedScriptedDialogs dialogs;
    // A cancelled InputBox returns its default, "1" here, so from the return value alone a caller
    // cannot tell Cancel from accepting the default unchanged.
    dialogs->CancelInput();
    dialogs->AnswerInput(QStringLiteral("12"));
    dialogs->AnswerInput(QStringLiteral("segredo"));
    dialogs->AnswerFile(QStringLiteral("/tmp/nota"));
    // An empty file name plays the part of a cancelled file dialog: the prompt returns false and
    // leaves the caller's variable as it was.
    dialogs->AnswerFile(QString());
    dialogs->AnswerFile(QStringLiteral("/tmp/retorno.ret"));
    dialogs->AnswerFile(QStringLiteral("/srv/backup"));

    EXPECT_EQ(InputBox(QStringLiteral("Quantidade"), QStringLiteral("Informe:"), QStringLiteral("1")),
              QStringLiteral("1"));
    QString qty = QStringLiteral("1");
    EXPECT_TRUE(InputQuery(QStringLiteral("Quantidade"), QStringLiteral("Informe:"), qty));
    EXPECT_EQ(qty, QStringLiteral("12"));
    QString password;
    EXPECT_TRUE(InputQueryPassword(QStringLiteral("Liberação"), QStringLiteral("Senha:"), password));
    EXPECT_EQ(password, QStringLiteral("segredo"));

    QString xml = QStringLiteral("nota.xml");
    EXPECT_TRUE(
        PromptForSaveFile(xml, QStringLiteral("XML|*.xml"), QStringLiteral("/tmp"), QStringLiteral("xml")));
    EXPECT_EQ(xml, QStringLiteral("/tmp/nota.xml")); // the default extension is added
    QString unchanged = QStringLiteral("a.txt");
    EXPECT_FALSE(PromptForOpenFile(unchanged));
    EXPECT_EQ(unchanged, QStringLiteral("a.txt"));
    QString ret;
    // The default extension applies to names that have none: "/tmp/nota" gained ".xml" above,
    // while "retorno.ret" keeps its own even though "xml" is passed.
    EXPECT_TRUE(PromptForOpenFile(ret, {}, {}, QStringLiteral("xml")));
    EXPECT_EQ(ret, QStringLiteral("/tmp/retorno.ret"));
    QString folder;
    EXPECT_TRUE(SelectDirectory(QStringLiteral("Pasta do backup"), QStringLiteral("/"), folder));
    EXPECT_EQ(folder, QStringLiteral("/srv/backup"));

    const auto& shown = dialogs->Shown();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0].kind, DialogKind::Input);
    EXPECT_EQ(shown[0].text, QStringLiteral("Informe:"));
    EXPECT_FALSE(shown[1].password);
    EXPECT_TRUE(shown[2].password);
    EXPECT_EQ(shown[3].kind, DialogKind::SaveFile);
    // The request holds the name as proposed by the caller, not the answer that later replaced it
    // in the variable.
    EXPECT_EQ(shown[3].value, QStringLiteral("nota.xml"));
    EXPECT_EQ(shown[3].folder, QStringLiteral("/tmp"));
    EXPECT_EQ(shown[6].kind, DialogKind::Directory);
}

TEST_F(DialogsTest, AnUnexpectedDialogFailsLoudly) {
    ScopedScriptedDialogs dialogs;
    EXPECT_THROW(ShowMessage(QStringLiteral("sem resposta")), UnscriptedDialog);

    // An answer of the wrong kind does not count: an input text is queued, but a message box is
    // asked for.
    dialogs->AnswerInput(QStringLiteral("x"));
    EXPECT_THROW(MessageDlg(QStringLiteral("outro tipo"), mtWarning, {mbOK}, 0), UnscriptedDialog);

    // This second script takes over while the first is still in scope, as the OnUnscripted handler
    // set on it below receives the report.
    ScopedScriptedDialogs fresh;
    fresh->Answer(mrYes); // not a button of an OK box
    EXPECT_THROW(ShowMessage(QStringLiteral("só OK")), UnscriptedDialog);

    QStringList problems;
    // With a handler installed the problem is reported instead of thrown, and the caller gets
    // mrCancel, even though a Yes/No box has no such button. The mrYes rejected above must already
    // be used up, because this box would have accepted it.
    fresh->OnUnscripted = [&](const QString& p) { problems << p; };
    EXPECT_EQ(MessageDlg(QStringLiteral("Excluir?"), mtConfirmation, mbYesNo, 0), mrCancel);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("Excluir?")));
}

TEST_F(DialogsTest, FileFiltersInQtForm) {
    // The input alternates descriptions and patterns separated by "|". In the output ";;"
    // separates filters and a space separates patterns, so "*.ret;*.txt" becomes "(*.ret *.txt)".
    // A description that already ends in its pattern, like "Arquivos XML (*.xml)", does not get it
    // twice.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"Arquivos XML|*.xml", "Arquivos XML (*.xml)"},
        {"Arquivos XML (*.xml)|*.xml|Todos os arquivos|*.*", "Arquivos XML (*.xml);;Todos os arquivos (*.*)"},
        {"Retorno|*.ret;*.txt", "Retorno (*.ret *.txt)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

namespace {

// Waits for the modal dialog to appear, then lets `act` answer it.
void whenModal(std::function<void(QWidget*)> act) {
    // Call this before the blocking dialog call: the timer fires within the dialog's own event
    // loop. It polls every 10 ms until a modal widget exists, so one that meets no dialog stays
    // armed and would answer a later one.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped before act runs, so that one dialog is answered once even if act processes
            // events. Deletion is deferred because this lambda belongs to the timer that is still
            // emitting.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start(10);
}

// Sorted so that the comparison does not depend on button order.
QStringList buttonTexts(QMessageBox* box) {
    QStringList out;
    for (QAbstractButton* b : box->buttons())
        out << b->text();
    out.sort();
    return out;
}

} // namespace

TEST_F(DialogsTest, QtProviderShowsPortugueseMessageBoxes) {
    SetDialogProvider(std::make_shared<QtDialogProvider>());
    // Filled by reference while MessageDlg blocks, and checked after it returns, when the box
    // itself can no longer be relied on.
    QString title;
    QStringList texts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultText;
    Qt::TextFormat format = Qt::AutoText;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        title = box->windowTitle();
        texts = buttonTexts(box);
        icon = box->icon();
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Clicking by visible text ties the label to the result: the "Não" button has to come back
        // as mrNo.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Não"))
                b->click();
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja excluir <b>tudo</b>?"), mtConfirmation, mbYesNo, 0), mrNo);
    EXPECT_EQ(format, Qt::PlainText); // typed text is never markup
    EXPECT_EQ(title, QStringLiteral("Talvex"));
    EXPECT_EQ(texts, QStringList({"Não", "Sim"}));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(defaultText, QStringLiteral("Sim"));

    // Escape takes the Cancel button.
    whenModal([](QWidget* w) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &escape);
    });
    EXPECT_EQ(ApplicationMessageBox(QStringLiteral("Salvar?"), QString(), MB_YESNOCANCEL), IDCANCEL);

    bool masked = false;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // The echo mode has to be read while the dialog is open, before accept ends it.
        masked = dlg->textEchoMode() == QLineEdit::Password;
        dlg->setTextValue(QStringLiteral("abc"));
        dlg->accept();
    });
    QString value;
    EXPECT_TRUE(InputQueryPassword(QStringLiteral("Senha"), QStringLiteral("Senha:"), value));
    EXPECT_EQ(value, QStringLiteral("abc"));
    EXPECT_TRUE(masked);
    // The provider is shared by all the dialog functions, so the one installed above is taken out
    // again.
    SetDialogProvider(nullptr);
}

TEST_F(DialogsTest, QtsOwnDialogTextsAreInPortuguese) {
    // The test program's application object is the program's, which loads Qt's translations.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
              QStringLiteral("%1 already exists.\nDo you want to replace it?"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST_F(DialogsTest, ASaveDialogOpensInTheDocumentsFolderWithTheProposedName) {
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Where the Documents folder does not exist on disk, the home folder is expected instead.
    const QString pasta = QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
    DialogRequest r;
    r.kind = DialogKind::SaveFile;
    r.value = QStringLiteral("Vendas por Período.pdf");
    EXPECT_EQ(QtDialogProvider::SaveStartPath(r), QDir(pasta).filePath(r.value));
    // Without a proposed name the result is the bare folder.
    r.value.clear();
    EXPECT_EQ(QtDialogProvider::SaveStartPath(r), pasta);
    // A folder or a full path the screen gives is kept.
    r.value = QStringLiteral("nota.xml");
    r.folder = QStringLiteral("/tmp/xml");
    EXPECT_EQ(QtDialogProvider::SaveStartPath(r), QStringLiteral("/tmp/xml/nota.xml"));
    r.folder.clear();
    r.value = QStringLiteral("/srv/pdf/DANFE.pdf");
    EXPECT_EQ(QtDialogProvider::SaveStartPath(r), r.value);
}
