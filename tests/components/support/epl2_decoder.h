#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// EPL2 read back: one entry per label with its fields, "text x,y font hxv data", "barcode x,y type
// narrow/wide height hri data", "print n".
QList<QStringList> decodeEpl2(const QByteArray& job);
