#pragma once

#include "platform/base/dialogs.h"

// Shows the dialogs with Qt widgets, Portuguese button texts, over the active window.
class QtDialogProvider : public IDialogProvider {
public:
    DialogAnswer Show(const DialogRequest& request) override;

    // "Sim", "Não", "OK", "Cancelar", ...
    static QString ButtonText(TMsgDlgBtn button);

    // Where a save dialog opens: the request's folder and proposed name, or, with no folder, the proposed
    // name (or nothing) in the user's documents folder.
    static QString SaveStartPath(const DialogRequest& request);
};
