#pragma once

#include <QByteArray>
#include <QString>

// Writes a file that only its owner may read (0600) from the moment it exists: the bytes go to a temporary
// file made with that permission beside the target, which then takes the target's place, so a reader never
// sees the file readable nor half written. Returns false with the system's reason in error on failure (the
// target is then left as it was).
bool WritePrivateFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// Appends to a file that only its owner may read: created 0600 when missing (a log of sales and payments).
// False when it could not be opened or written.
bool AppendPrivateFile(const QString& path, const QByteArray& data);
