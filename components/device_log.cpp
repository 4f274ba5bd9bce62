/*
 * Appends one timestamped line to a device log, silently doing nothing when the file cannot be
 * opened.
 */
#include "components/device_log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace talvex::devices {

void appendDeviceLog(const QString& arquivo, const QString& linha) {
    if (arquivo.isEmpty())
        return;
    const QFileInfo fi(arquivo);
    // A path that does not exist yet passes, so Append can create it.
    if (fi.isSymLink() || (fi.exists() && !fi.isFile()))
        return;
    QFile f(arquivo);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")).toUtf8() +
                " - " + linha.toUtf8() + '\n');
}

} // namespace talvex::devices
