#pragma once

#include "platform/base/dialogs.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

// Raised when a dialog appears that the test did not script. Not an ERUVeException, so that screens which
// catch and show their own errors cannot swallow it.
class UnscriptedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The test double: records every dialog shown and answers from a queue, in order. A dialog without a scripted
// answer of its kind, or an answer naming a button the dialog does not have, fails loudly.
class ScriptedDialogProvider : public IDialogProvider {
public:
    void Answer(TModalResult result);      // the next message box
    void AnswerInput(const QString& text); // the next input, confirmed with this text
    void CancelInput();                    // the next input, cancelled
    void AnswerFile(const QString& path);  // the next file, folder or printer dialog; empty cancels it

    DialogAnswer Show(const DialogRequest& request) override;

    const std::vector<DialogRequest>& Shown() const { return m_shown; }
    // Texts of the message boxes shown, in order.
    QStringList Messages() const;
    int Pending() const { return int(m_answers.size()); }
    // Forgets the answers no dialog asked for.
    void DropPending() { m_answers.clear(); }

    // Replaces the default failure (throwing UnscriptedDialog); after it returns the dialog counts as
    // cancelled.
    std::function<void(const QString& problem)> OnUnscripted;

private:
    struct Scripted {
        bool message;
        bool file;
        DialogAnswer answer;
    };
    void fail(const QString& problem);
    std::deque<Scripted> m_answers;
    std::vector<DialogRequest> m_shown;
};

// Installs a scripted provider for the lifetime of the object and puts the previous one back.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;

    ScriptedDialogProvider* operator->() const { return m_provider.get(); }
    ScriptedDialogProvider& operator*() const { return *m_provider; }

private:
    std::shared_ptr<ScriptedDialogProvider> m_provider;
    std::shared_ptr<IDialogProvider> m_previous;
};
