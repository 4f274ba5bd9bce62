#include "platform/base/dialogs.h"

#include <gtest/gtest.h>

namespace {

// Headless runs have no screen to ask: no confirmation may go ahead, no input or file be made up.
TEST(UnattendedDialogs, EveryDialogCountsAsClosed) {
    SetDialogProvider(nullptr);
    EXPECT_EQ(MessageDlg(QStringLiteral("Excluir?"), mtConfirmation, mbYesNo, 0), mrCancel);
    EXPECT_EQ(ApplicationMessageBox(QStringLiteral("Salvar?"), QString(), MB_YESNO), IDCANCEL);
    QString valor = QStringLiteral("inicial");
    EXPECT_FALSE(InputQuery(QStringLiteral("Nome"), QStringLiteral("Nome:"), valor));
    EXPECT_EQ(valor, QStringLiteral("inicial"));
    EXPECT_EQ(InputBox(QStringLiteral("Nome"), QStringLiteral("Nome:"), QStringLiteral("padrão")),
              QStringLiteral("padrão"));
    QString arquivo = QStringLiteral("nota.xml");
    EXPECT_FALSE(PromptForOpenFile(arquivo, QStringLiteral("XML|*.xml")));
    EXPECT_EQ(arquivo, QStringLiteral("nota.xml"));
    QString pasta;
    EXPECT_FALSE(SelectDirectory(QStringLiteral("Pasta"), QString(), pasta));
}

} // namespace
