#pragma once

class QObject;

namespace talvex::ui {

// Only the main window ends the run when it closes: the flag leaves the previous one (when it is another
// window) and goes to the new one. Either may be null or not a widget.
void PassQuitOnClose(QObject* previous, QObject* current);

} // namespace talvex::ui
