/*
 * Answers each dialog request by running a modal Qt dialog and packing the outcome into a
 * DialogAnswer. Show branches on the kind of request: message and input build the whole answer
 * themselves, while the file, folder and printer branches only set its text. For those, Show
 * derives acceptance from the text at the end, so an empty text means the dialog was cancelled. No
 * state is kept between calls.
 */
#include "platform/ui/dialogs_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <utility>
#include <vector>

namespace {

// The request is only asked whether it contains a button, so this array sets the order in which
// buttons are added; one absent from it would not be shown.
const TMsgDlgBtn Order[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                            mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

// The role tells Qt where to place the button in the platform's layout. The answer does not depend
// on it, since message looks up the clicked button itself.
QMessageBox::ButtonRole roleOf(TMsgDlgBtn b) {
    switch (b) {
    case mbYes:
    case mbYesToAll:
        return QMessageBox::YesRole;
    case mbNo:
    case mbNoToAll:
        return QMessageBox::NoRole;
    case mbOK:
    case mbAll:
        return QMessageBox::AcceptRole;
    case mbCancel:
    case mbClose:
        return QMessageBox::RejectRole;
    case mbAbort:
    case mbRetry:
    case mbIgnore:
        return QMessageBox::ActionRole;
    case mbHelp:
        return QMessageBox::HelpRole;
    }
    return QMessageBox::ActionRole;
}

QMessageBox::Icon iconOf(TMsgDlgType t) {
    switch (t) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// The request's title wins, then the fallback, then the application's title. Messages and inputs
// pass no fallback, so untitled ones carry the application's title.
QString titleOr(const QString& title, const QString& fallback) {
    if (!title.isEmpty())
        return title;
    return fallback.isEmpty() ? ApplicationTitle() : fallback;
}

DialogAnswer message(const DialogRequest& r) {
    QMessageBox box(iconOf(r.type), titleOr(r.title, QString()), r.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Texts often carry what operators typed; they are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    // For buttons added with a text and a role, the value exec returns does not identify the
    // button, so each pointer is kept with the answer it stands for.
    std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> buttons;
    for (TMsgDlgBtn b : Order) {
        if (!r.buttons.contains(b))
            continue;
        QPushButton* button = box.addButton(QtDialogProvider::ButtonText(b), roleOf(b));
        buttons.emplace_back(button, b);
        if (r.hasDefaultButton && b == r.defaultButton)
            box.setDefaultButton(button);
    }
    // Escape answers Cancel, else No, else OK, as the desktop dialogs do.
    for (TMsgDlgBtn esc : {mbCancel, mbNo, mbOK, mbClose})
        for (auto& [button, b] : buttons)
            if (b == esc && !box.escapeButton())
                box.setEscapeButton(button);
    // Escape is settled by now: with Yes and No shown, the search finds no Cancel, takes No, and
    // then skips the rest because an escape button is set.
    box.exec();
    DialogAnswer a;
    // Stands if the clicked button matches none of those added.
    a.result = mrCancel;
    for (auto& [button, b] : buttons)
        if (box.clickedButton() == button)
            a.result = ModalResultOf(b);
    // Anything but mrCancel counts as accepted, an answer of No included, so a caller that needs a
    // Yes must look at result.
    a.accepted = a.result != mrCancel;
    return a;
}

DialogAnswer input(const DialogRequest& r) {
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(titleOr(r.title, QString()));
    dlg.setLabelText(r.text);
    // Must follow setLabelText, because the label has to exist to be found. Left alone, a QLabel
    // guesses from the text whether it is markup.
    for (QLabel* label : dlg.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dlg.setTextValue(r.value);
    dlg.setTextEchoMode(r.password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QtDialogProvider::ButtonText(mbOK));
    dlg.setCancelButtonText(QtDialogProvider::ButtonText(mbCancel));
    DialogAnswer a;
    a.accepted = dlg.exec() == QDialog::Accepted;
    a.result = a.accepted ? mrOk : mrCancel;
    // An accepted input may be empty, so callers tell it from a cancelled one by accepted, not by
    // the text.
    if (a.accepted)
        a.text = dlg.textValue();
    return a;
}

QString startPath(const DialogRequest& r) {
    if (r.value.isEmpty())
        return r.folder;
    // An absolute name overrides the folder: "/dados" with "a.txt" gives "/dados/a.txt", but with
    // "/tmp/a.txt" gives "/tmp/a.txt".
    if (r.folder.isEmpty() || QFileInfo(r.value).isAbsolute())
        return r.value;
    return r.folder + QLatin1Char('/') + r.value;
}

} // namespace

QString QtDialogProvider::SaveStartPath(const DialogRequest& r) {
    if (!r.folder.isEmpty() || QFileInfo(r.value).isAbsolute())
        return startPath(r);
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be unknown or name a folder that does not exist; the home folder
    // takes its place.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QDir::homePath();
    return r.value.isEmpty() ? pasta : QDir(pasta).filePath(r.value);
}

QString QtDialogProvider::ButtonText(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return QStringLiteral("Sim");
    case mbNo:
        return QStringLiteral("Não");
    case mbOK:
        return QStringLiteral("OK");
    case mbCancel:
        return QStringLiteral("Cancelar");
    case mbAbort:
        return QStringLiteral("Abortar");
    case mbRetry:
        return QStringLiteral("Repetir");
    case mbIgnore:
        return QStringLiteral("Ignorar");
    case mbAll:
        return QStringLiteral("Todos");
    case mbNoToAll:
        return QStringLiteral("Não para todos");
    case mbYesToAll:
        return QStringLiteral("Sim para todos");
    case mbHelp:
        return QStringLiteral("Ajuda");
    case mbClose:
        return QStringLiteral("Fechar");
    }
    return {};
}

DialogAnswer QtDialogProvider::Show(const DialogRequest& r) {
    DialogAnswer a;
    // May be null when no window of the application is active; the dialog then opens without a
    // parent.
    QWidget* parent = QApplication::activeWindow();
    switch (r.kind) {
    case DialogKind::Message:
        return message(r);
    case DialogKind::Input:
        return input(r);
    case DialogKind::OpenFile:
        // Several chosen files come back as one text with a line break between paths; a cancelled
        // dialog gives an empty list and so an empty text.
        a.text = r.multiple ? QFileDialog::getOpenFileNames(parent, titleOr(r.title, QStringLiteral("Abrir")),
                                                            startPath(r), QtFileFilter(r.filter))
                                  .join(QLatin1Char('\n'))
                            : QFileDialog::getOpenFileName(parent, titleOr(r.title, QStringLiteral("Abrir")),
                                                           startPath(r), QtFileFilter(r.filter));
        break;
    case DialogKind::SaveFile:
        a.text = QFileDialog::getSaveFileName(parent, titleOr(r.title, QStringLiteral("Salvar como")),
                                              SaveStartPath(r), QtFileFilter(r.filter));
        break;
    case DialogKind::Directory:
        a.text = QFileDialog::getExistingDirectory(
            parent, titleOr(r.title, QStringLiteral("Selecionar pasta")), r.folder);
        break;
    case DialogKind::Printer: {
        QPrinter printer;
        // With no name given, the printer stays the system's default.
        if (!r.value.isEmpty())
            printer.setPrinterName(r.value);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(titleOr(r.title, QStringLiteral("Imprimir")));
        if (dialog.exec() == QDialog::Accepted)
            a.text = printer.printerName();
        break;
    }
    }
    a.accepted = !a.text.isEmpty();
    a.result = a.accepted ? mrOk : mrCancel;
    return a;
}
