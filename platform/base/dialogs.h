#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

// The one place that shows message boxes, questions, text prompts and file dialogs. Screens call the
// functions below; a provider shows them (Qt widgets in the program, a scripted double in tests). Headless:
// the Qt provider lives in platform/ui and is installed by the program.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};

// A set of buttons: MessageDlg(text, mtConfirmation, {mbYes, mbNo}, 0).
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons)
            m_bits |= 1u << b;
    }
    bool contains(TMsgDlgBtn b) const { return (m_bits & (1u << b)) != 0; }
    bool isEmpty() const { return m_bits == 0; }
    TMsgDlgButtons& operator<<(TMsgDlgBtn b) {
        m_bits |= 1u << b;
        return *this;
    }
    friend bool operator==(TMsgDlgButtons a, TMsgDlgButtons b) { return a.m_bits == b.m_bits; }

private:
    unsigned m_bits = 0;
};

const TMsgDlgButtons mbYesNo{mbYes, mbNo};
const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

// The result a button gives, and the button of a result.
TModalResult ModalResultOf(TMsgDlgBtn button);

// Flags and results of the Windows message box, as the screens pass them.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = MB_ICONHAND;
constexpr int MB_ICONSTOP = MB_ICONHAND;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum class DialogKind { Message, Input, OpenFile, SaveFile, Directory, Printer };

// Everything a provider needs to show one dialog; tests read the same record back.
struct DialogRequest {
    DialogKind kind = DialogKind::Message;
    QString title;
    QString text; // message text, or the prompt of an input
    TMsgDlgType type = mtCustom;
    TMsgDlgButtons buttons;
    TMsgDlgBtn defaultButton = mbOK;
    bool hasDefaultButton = false;
    QString value; // input: the initial text; files: the initial file name
    bool password = false;
    QString filter;        // "Description|*.xml;*.XML|Todos|*.*"
    QString folder;        // initial folder
    QString defaultExt;    // without the dot
    bool multiple = false; // open: several files may be chosen, answered one per line
};

// The answer of one dialog: a modal result for messages, accepted plus text for inputs, the chosen path
// (empty when cancelled) for file and folder dialogs.
struct DialogAnswer {
    TModalResult result = mrNone;
    bool accepted = false;
    QString text;
};

class IDialogProvider {
public:
    virtual ~IDialogProvider() = default;
    virtual DialogAnswer Show(const DialogRequest& request) = 0;
};

// Shown where no screen is (headless runs, tools): logs the text and answers as a closed dialog.
class UnattendedDialogProvider : public IDialogProvider {
public:
    DialogAnswer Show(const DialogRequest& request) override;
};

// The provider in use. The program installs the Qt one at start; until then (and after passing nullptr)
// the unattended one answers.
void SetDialogProvider(std::shared_ptr<IDialogProvider> provider);
std::shared_ptr<IDialogProvider> DialogProvider();

// Shows the message with an OK button under the application title.
void ShowMessage(const QString& text);
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx,
                        TMsgDlgBtn defaultButton);
// The Windows message box: MB_* flags in, ID* result out. An empty caption is the application title.
int ApplicationMessageBox(const QString& text, const QString& caption, int flags = MB_OK);
// The typed text, or the default when cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
// True when confirmed; value holds the initial text and receives the typed one.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
bool InputQueryPassword(const QString& caption, const QString& prompt, QString& value);
// fileName holds the initial name and receives the chosen one; false when cancelled. The default extension is
// added to a chosen name that has none.
bool PromptForOpenFile(QString& fileName, const QString& filter = QString(),
                       const QString& initialDir = QString(), const QString& defaultExt = QString(),
                       const QString& title = QString());
// Several files to open, in the order the dialog lists them; false when cancelled.
bool PromptForOpenFiles(QStringList& fileNames, const QString& filter = QString(),
                        const QString& initialDir = QString(), const QString& title = QString());
bool PromptForSaveFile(QString& fileName, const QString& filter = QString(),
                       const QString& initialDir = QString(), const QString& defaultExt = QString(),
                       const QString& title = QString());
bool SelectDirectory(const QString& caption, const QString& root, QString& directory);
// The system's print dialog: printerName holds the initial printer and receives the chosen one; false when
// cancelled.
bool PromptForPrinter(QString& printerName, const QString& title = QString());

// The title dialogs get when none is given: the application display name.
QString ApplicationTitle();
// "Description|*.a;*.b|..." as Qt writes it: "Description (*.a *.b);;...".
QString QtFileFilter(const QString& filter);
