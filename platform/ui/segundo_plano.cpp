#include "platform/ui/segundo_plano.h"

#include <QEventLoop>
#include <QMetaObject>
#include <thread>

namespace talvex::ui {

void ExecutarEmSegundoPlano(const std::function<void()>& trabalho) {
    QEventLoop laco;
    std::thread t([&] {
        trabalho();
        // Queued: delivered once the loop below runs, even when the work was quicker than its start.
        QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
    });
    laco.exec();
    t.join();
}

} // namespace talvex::ui
