#pragma once

#include <QString>

namespace talvex::devices {

// Appends "dd/mm/yy hh:nn:ss:zzz - line" to a device log. Only a plain file is written: a link, a device or a
// folder named in the settings is left alone. Nothing secret is ever passed here.
void appendDeviceLog(const QString& arquivo, const QString& linha);

} // namespace talvex::devices
