#pragma once

// What the sale and the cancellation CF-e readers must hold on any bytes (the device's answer or an input
// form, in any encoding the bytes announce): a text the reader refuses raises and leaves the document and the
// text it keeps as they were; a text it reads is the one kept, writes out in both forms, and the complete
// form it writes reads back and writes the same text again. A broken rule traps; the sanitizers stop on the
// rest.

#include "platform/base/eruve_exception.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

template <class Documento> int lerDocumentoSat(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Documento doc;
    const QByteArray antes = doc.GerarXML(false);
    const QByteArray originalAntes = doc.XMLOriginal();
    try {
        doc.SetXMLString(bytes);
    } catch (const ERUVeException&) {
        // XMLOriginal first: writing keeps the text written there.
        if (doc.XMLOriginal() != originalAntes || doc.GerarXML(false) != antes)
            __builtin_trap();
        return 0;
    }
    if (doc.XMLOriginal() != bytes)
        __builtin_trap();
    (void)doc.GerarXML(true);
    const QByteArray escrito = doc.GerarXML(false);
    Documento relido;
    relido.SetXMLString(escrito); // a raise here ends the run: what was written must read back
    if (relido.GerarXML(false) != escrito)
        __builtin_trap();
    return 0;
}
