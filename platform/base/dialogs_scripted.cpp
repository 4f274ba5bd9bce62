/*
 * Stands in for the user in tests: the answer methods queue replies, and Show hands them out one
 * by one. Each queued entry is tagged as message, file or input, and Show compares the tag with
 * the kind of dialog requested. Any mismatch goes to fail, which throws or reports.
 * ScopedScriptedDialogs swaps such a provider in as the global one, so code that calls the dialog
 * functions reaches it unchanged.
 */
#include "platform/base/dialogs_scripted.h"

namespace {

QString describe(const DialogRequest& r) {
    // Indexed by the numeric value of DialogKind, so the names must keep the order of that enum.
    static const char* const kinds[] = {"message", "input", "open file", "save file", "directory", "printer"};
    return QStringLiteral("%1 dialog \"%2\": \"%3\"").arg(QLatin1String(kinds[int(r.kind)]), r.title, r.text);
}

// Inverts ModalResultOf by trying each button. When found is false the returned mbOK has no
// meaning.
TMsgDlgBtn buttonOf(TModalResult result, bool& found) {
    for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                         mbYesToAll, mbHelp, mbClose})
        if (ModalResultOf(b) == result) {
            found = true;
            return b;
        }
    found = false;
    return mbOK;
}

} // namespace

void ScriptedDialogProvider::Answer(TModalResult result) {
    DialogAnswer a;
    a.result = result;
    a.accepted = result != mrCancel;
    // The two flags are message and file; input answers have both false.
    m_answers.push_back({true, false, a});
}

void ScriptedDialogProvider::AnswerInput(const QString& text) {
    DialogAnswer a;
    a.result = mrOk;
    a.accepted = true;
    a.text = text;
    m_answers.push_back({false, false, a});
}

void ScriptedDialogProvider::CancelInput() {
    DialogAnswer a;
    a.result = mrCancel;
    m_answers.push_back({false, false, a});
}

void ScriptedDialogProvider::AnswerFile(const QString& path) {
    DialogAnswer a;
    a.text = path;
    a.accepted = !path.isEmpty();
    a.result = a.accepted ? mrOk : mrCancel;
    m_answers.push_back({false, true, a});
}

QStringList ScriptedDialogProvider::Messages() const {
    QStringList out;
    for (const DialogRequest& r : m_shown)
        if (r.kind == DialogKind::Message)
            out << r.text;
    return out;
}

// Comes back only when OnUnscripted is set, so callers must still return an answer after it.
void ScriptedDialogProvider::fail(const QString& problem) {
    if (OnUnscripted) {
        OnUnscripted(problem);
        return;
    }
    throw UnscriptedDialog(problem.toStdString());
}

DialogAnswer ScriptedDialogProvider::Show(const DialogRequest& request) {
    // Recorded before any check, so Shown also lists dialogs that failed.
    m_shown.push_back(request);
    const bool isMessage = request.kind == DialogKind::Message;
    const bool isFile = request.kind == DialogKind::OpenFile || request.kind == DialogKind::SaveFile ||
                        request.kind == DialogKind::Directory || request.kind == DialogKind::Printer;
    DialogAnswer cancelled;
    cancelled.result = mrCancel;
    if (m_answers.empty()) {
        fail(QStringLiteral("no scripted answer for the %1").arg(describe(request)));
        return cancelled;
    }
    const Scripted next = m_answers.front();
    // A mismatched answer stays at the front of the queue, while one naming an absent button has
    // already been popped.
    if (next.message != isMessage || next.file != isFile) {
        fail(QStringLiteral("the next scripted answer is for another kind of dialog than the %1")
                 .arg(describe(request)));
        return cancelled;
    }
    m_answers.pop_front();
    if (isMessage) {
        bool known = false;
        const TMsgDlgBtn b = buttonOf(next.answer.result, known);
        if (!known || !request.buttons.contains(b)) {
            fail(QStringLiteral("scripted result %1 is not a button of the %2")
                     .arg(next.answer.result)
                     .arg(describe(request)));
            return cancelled;
        }
    }
    return next.answer;
}

// The previous provider is read before the new one is installed; nested scopes must end in reverse
// order.
ScopedScriptedDialogs::ScopedScriptedDialogs()
    : m_provider(std::make_shared<ScriptedDialogProvider>()), m_previous(DialogProvider()) {
    SetDialogProvider(m_provider);
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() {
    SetDialogProvider(m_previous);
}
