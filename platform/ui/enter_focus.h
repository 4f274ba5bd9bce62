#pragma once

#include <QObject>

class QEvent;

namespace talvex::ui {

// The Enter key moves to the next control, except in memos, grids and message boxes. Watches every event
// of the application while it lives; never consumes the key.
class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    explicit EnterMovesFocus(QObject* parent = nullptr);
    ~EnterMovesFocus() override;

    // Moves the focus when the event is an Enter reaching the focused control. Always false (not consumed).
    static bool MudarComEnter(QObject* receiver, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace talvex::ui
