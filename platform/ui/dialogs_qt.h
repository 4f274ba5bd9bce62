#pragma once

#include "platform/base/dialogs.h"

// Shows the dialogs with Qt widgets, Portuguese button texts, over the active window.
class QtDialogProvider : public IDialogProvider {
public:
    DialogAnswer Show(const DialogRequest& request) override;

    // "Sim", "Não", "OK", "Cancelar", ...
    static QString ButtonText(TMsgDlgBtn button);
};
