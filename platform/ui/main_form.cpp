/*
 * Moves the quit-on-close attribute from one widget to another; when both are the same widget it
 * simply stays set.
 */
#include "platform/ui/main_form.h"

#include <QWidget>

namespace talvex::ui {

void PassQuitOnClose(QObject* previous, QObject* current) {
    auto* antes = qobject_cast<QWidget*>(previous);
    auto* agora = qobject_cast<QWidget*>(current);
    if (antes && antes != agora)
        antes->setAttribute(Qt::WA_QuitOnClose, false);
    if (agora)
        agora->setAttribute(Qt::WA_QuitOnClose, true);
}

} // namespace talvex::ui
