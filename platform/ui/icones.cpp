/*
 * Maps each command to a standard icon of the application's current style and puts it on a button.
 * PorIcone goes through IconeDe, which needs the application object to exist.
 */
#include "platform/ui/icones.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace talvex::ui {

QIcon IconeDe(Icone icone) {
    // The starting value covers a number outside the enumeration; the nine named commands each
    // replace it.
    QStyle::StandardPixmap p = QStyle::SP_TitleBarMenuButton;
    switch (icone) {
    case Icone::Menu:
        p = QStyle::SP_ToolBarHorizontalExtensionButton;
        break;
    case Icone::Primeiro:
        p = QStyle::SP_MediaSkipBackward;
        break;
    case Icone::Anterior:
        p = QStyle::SP_ArrowLeft;
        break;
    case Icone::Proximo:
        p = QStyle::SP_ArrowRight;
        break;
    case Icone::Ultimo:
        p = QStyle::SP_MediaSkipForward;
        break;
    case Icone::Excluir:
        p = QStyle::SP_TrashIcon;
        break;
    case Icone::Alterar:
        p = QStyle::SP_FileDialogContentsView;
        break;
    case Icone::Gravar:
        p = QStyle::SP_DialogSaveButton;
        break;
    case Icone::Cancelar:
        p = QStyle::SP_DialogCancelButton;
        break;
    }
    return QApplication::style()->standardIcon(p);
}

// The icon is fetched once, at the time of the call.
void PorIcone(QAbstractButton* botao, Icone icone) {
    botao->setText(QString());
    botao->setIcon(IconeDe(icone));
}

} // namespace talvex::ui
