/*
 * Builds message, input, file, folder and printer dialogs as DialogRequest records and hands them
 * to whichever provider is installed. Requests go through show, which translates message texts on
 * the way, and the answer is then mapped to the caller's return type. The provider and the
 * translator are process-wide state, set through SetDialogProvider and SetMessageTranslator. With
 * no provider set, the first dialog installs one that logs the text and answers as cancelled, so
 * the same calls work without a screen.
 */
#include "platform/base/dialogs.h"
#include "platform/base/dialogs_traducao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QVariant>

namespace {

// Held in a function-local static, so it is constructed on first use and can be reached from
// another file's static initialisation.
std::shared_ptr<IDialogProvider>& installed() {
    static std::shared_ptr<IDialogProvider> provider;
    return provider;
}

std::function<QString(const QString&)>& translator() {
    static std::function<QString(const QString&)> t;
    return t;
}

// The order matters: naturalDefault walks this list when neither OK nor Yes is offered, so Abort,
// Retry, Ignore defaults to Abort.
const TMsgDlgBtn AllButtons[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                 mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

// OK, else Yes, else the first button shown.
TMsgDlgBtn naturalDefault(TMsgDlgButtons buttons) {
    if (buttons.contains(mbOK))
        return mbOK;
    if (buttons.contains(mbYes))
        return mbYes;
    for (TMsgDlgBtn b : AllButtons)
        if (buttons.contains(b))
            return b;
    return mbOK;
}

// Only the text of a message is translated. Titles and input prompts reach the provider as given.
// The request is const, so the translation goes into a copy.
DialogAnswer show(const DialogRequest& request) {
    if (request.kind == DialogKind::Message && translator()) {
        DialogRequest r = request;
        r.text = translator()(request.text);
        return DialogProvider()->Show(r);
    }
    return DialogProvider()->Show(request);
}

// Adds the extension only when the name has none, with or without a dot in defaultExt: "nota" with
// "xml" or ".xml" gives "nota.xml", while "nota.txt" stays as it is.
QString withDefaultExt(const QString& fileName, const QString& defaultExt) {
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') +
           (defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt);
}

bool promptFile(DialogKind kind, QString& fileName, const QString& filter, const QString& initialDir,
                const QString& defaultExt, const QString& title) {
    DialogRequest r;
    r.kind = kind;
    r.title = title;
    r.value = fileName;
    r.filter = filter;
    r.folder = initialDir;
    r.defaultExt = defaultExt;
    const DialogAnswer a = show(r);
    // An empty text is how a cancelled file dialog is recognised; fileName then keeps its old
    // value.
    if (a.text.isEmpty())
        return false;
    fileName = withDefaultExt(a.text, defaultExt);
    return true;
}

bool inputQuery(const QString& caption, const QString& prompt, QString& value, bool password) {
    DialogRequest r;
    r.kind = DialogKind::Input;
    r.title = caption;
    r.text = prompt;
    r.value = value;
    r.password = password;
    r.buttons = mbOKCancel;
    const DialogAnswer a = show(r);
    // Acceptance is tested rather than the text, because an empty string is a valid answer here.
    // On refusal the caller's value is left untouched.
    if (!a.accepted)
        return false;
    value = a.text;
    return true;
}

} // namespace

// Gives mrNone for a value that matches none of the buttons.
TModalResult ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        return mrHelp;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

// An empty function turns translation off, since show tests it before calling.
void SetMessageTranslator(std::function<QString(const QString&)> translate) {
    translator() = std::move(translate);
}

// Passing null drops the current provider, and the next dialog falls back to the unattended one.
void SetDialogProvider(std::shared_ptr<IDialogProvider> provider) {
    installed() = std::move(provider);
}

// Returns a shared pointer by value, so a provider replaced while its dialog is still open stays
// alive until that call ends.
std::shared_ptr<IDialogProvider> DialogProvider() {
    if (!installed())
        installed() = std::make_shared<UnattendedDialogProvider>();
    return installed();
}

DialogAnswer UnattendedDialogProvider::Show(const DialogRequest& request) {
    // Nobody can answer: the text goes to the log (never a typed value) and the dialog counts as closed.
    qWarning("Dialog without a screen: %s: %s", qUtf8Printable(request.title), qUtf8Printable(request.text));
    DialogAnswer a;
    // Cancel is returned whatever buttons were offered, so callers must cope with it even for a
    // Yes/No question.
    a.result = mrCancel;
    return a;
}

QString ApplicationTitle() {
    // The display name is a property of the GUI application; read it through the meta-object so that
    // headless code needs no Gui module.
    QString display;
    if (QCoreApplication* app = QCoreApplication::instance())
        display = app->property("applicationDisplayName").toString();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

void ShowMessage(const QString& text) {
    // Goes through MessageDlg, so the text is translated and the title is the application's.
    MessageDlg(text, mtCustom, {mbOK}, 0);
}

// An empty button set is treated as OK alone, here and in the overload below, so that the default
// always belongs to a button that is shown.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    return MessageDlg(text, type, buttons, helpCtx,
                      naturalDefault(buttons.isEmpty() ? TMsgDlgButtons{mbOK} : buttons));
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpCtx*/,
                        TMsgDlgBtn defaultButton) {
    DialogRequest r;
    r.kind = DialogKind::Message;
    r.title = ApplicationTitle();
    r.text = text;
    r.type = type;
    r.buttons = buttons.isEmpty() ? TMsgDlgButtons{mbOK} : buttons;
    // A default that is not among the buttons is replaced by the natural one: asking for mbOK on a
    // Yes/No dialog selects Yes.
    r.defaultButton = r.buttons.contains(defaultButton) ? defaultButton : naturalDefault(r.buttons);
    r.hasDefaultButton = true;
    return show(r).result;
}

// Takes the flags of the Windows message box: the lowest hex digit picks the buttons, the second
// the icon and the third the default button. Unknown button values fall back to OK alone and
// unknown icons to a plain message.
int ApplicationMessageBox(const QString& text, const QString& caption, int flags) {
    // Kept as a list because the default flag counts positions from left to right.
    std::vector<TMsgDlgBtn> order;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        order = {mbOK, mbCancel};
        break;
    case MB_ABORTRETRYIGNORE:
        order = {mbAbort, mbRetry, mbIgnore};
        break;
    case MB_YESNOCANCEL:
        order = {mbYes, mbNo, mbCancel};
        break;
    case MB_YESNO:
        order = {mbYes, mbNo};
        break;
    case MB_RETRYCANCEL:
        order = {mbRetry, mbCancel};
        break;
    default:
        order = {mbOK};
        break;
    }
    DialogRequest r;
    r.kind = DialogKind::Message;
    r.title = caption.isEmpty() ? ApplicationTitle() : caption;
    r.text = text;
    switch (flags & 0xF0) {
    case MB_ICONHAND:
        r.type = mtError;
        break;
    case MB_ICONQUESTION:
        r.type = mtConfirmation;
        break;
    case MB_ICONEXCLAMATION:
        r.type = mtWarning;
        break;
    case MB_ICONASTERISK:
        r.type = mtInformation;
        break;
    default:
        r.type = mtCustom;
        break;
    }
    for (TMsgDlgBtn b : order)
        r.buttons << b;
    const size_t defIndex = size_t((flags & 0xF00) >> 8);
    // With MB_YESNO and 0x100 in the third digit the index is 1, so No is the default. An index
    // past the last button falls back to the first.
    r.defaultButton = order[defIndex < order.size() ? defIndex : 0];
    r.hasDefaultButton = true;
    const TModalResult m = show(r).result;
    // Results outside the listed ones become IDCANCEL, which can therefore come back from a box
    // that has no Cancel button. Test for the expected answer, such as IDYES, rather than for the
    // absence of IDNO.
    switch (m) {
    case mrOk:
        return IDOK;
    case mrAbort:
        return IDABORT;
    case mrRetry:
        return IDRETRY;
    case mrIgnore:
        return IDIGNORE;
    case mrYes:
        return IDYES;
    case mrNo:
        return IDNO;
    default:
        return IDCANCEL; // closed without a choice
    }
}

// Cancelling returns defaultValue, so the caller cannot tell it from accepting the default
// unchanged. Use InputQuery where that matters.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QString value = defaultValue;
    return inputQuery(caption, prompt, value, false) ? value : defaultValue;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    return inputQuery(caption, prompt, value, false);
}

// Differs from InputQuery only in the password mark on the request. The typed value comes back in
// value as ordinary text.
bool InputQueryPassword(const QString& caption, const QString& prompt, QString& value) {
    return inputQuery(caption, prompt, value, true);
}

bool PromptForOpenFile(QString& fileName, const QString& filter, const QString& initialDir,
                       const QString& defaultExt, const QString& title) {
    return promptFile(DialogKind::OpenFile, fileName, filter, initialDir, defaultExt, title);
}

// The names come back in one text separated by line feeds: "a.xml", a line feed and "b.xml" give
// two entries. Unlike the single-file prompts, no default extension is added.
bool PromptForOpenFiles(QStringList& fileNames, const QString& filter, const QString& initialDir,
                        const QString& title) {
    DialogRequest r;
    r.kind = DialogKind::OpenFile;
    r.title = title;
    r.filter = filter;
    r.folder = initialDir;
    r.multiple = true;
    const DialogAnswer a = show(r);
    if (a.text.isEmpty())
        return false;
    fileNames = a.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return !fileNames.isEmpty();
}

bool PromptForSaveFile(QString& fileName, const QString& filter, const QString& initialDir,
                       const QString& defaultExt, const QString& title) {
    return promptFile(DialogKind::SaveFile, fileName, filter, initialDir, defaultExt, title);
}

bool SelectDirectory(const QString& caption, const QString& root, QString& directory) {
    DialogRequest r;
    r.kind = DialogKind::Directory;
    r.title = caption;
    // Opens at the current choice if there is one, else at root. The root also travels in value,
    // so the provider receives both.
    r.folder = directory.isEmpty() ? root : directory;
    r.value = root;
    const DialogAnswer a = show(r);
    if (a.text.isEmpty())
        return false;
    directory = a.text;
    return true;
}

bool PromptForPrinter(QString& printerName, const QString& title) {
    DialogRequest r;
    r.kind = DialogKind::Printer;
    r.title = title;
    // The current printer goes along as the initial value and is kept if the dialog is cancelled.
    r.value = printerName;
    const DialogAnswer a = show(r);
    if (a.text.isEmpty())
        return false;
    printerName = a.text;
    return true;
}

QString QtFileFilter(const QString& filter) {
    if (filter.isEmpty())
        return {};
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps over pairs; the bound stops before a last part that has no partner, which is handled
    // after the loop.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        QString description = parts[i].trimmed();
        // Qt takes the patterns from the last parentheses of the description.
        const QString suffix = QStringLiteral("(%1)").arg(patterns);
        // A description that already ends with the same patterns is kept, so "XML (*.xml)" doesn't
        // show them twice. An empty one becomes the patterns alone.
        if (!description.endsWith(suffix))
            description = description.isEmpty() ? suffix : description + QLatin1Char(' ') + suffix;
        out << description;
    }
    if (parts.size() % 2 == 1 && !parts.last().isEmpty())
        out << parts.last(); // a lone pattern
    return out.join(QStringLiteral(";;"));
}
