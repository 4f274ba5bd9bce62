#pragma once

#include <functional>

namespace talvex::ui {

// Runs the work on a thread of its own while this thread keeps serving its events (the window repaints, a busy
// indication moves), and returns when the work is done. The work must not touch widgets nor the database
// connections of this thread; whatever it raises is for it to catch.
void ExecutarEmSegundoPlano(const std::function<void()>& trabalho);

} // namespace talvex::ui
