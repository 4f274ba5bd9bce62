// The SAT network settings reader on any bytes: a text it cannot read raises and leaves the settings as they
// were; settings it read write out again, and what they write reads back to the same settings.
#include "fiscal/sat/rede.h"
#include "platform/base/eruve_exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    talvex::sat::TRede rede;
    const QByteArray antes = rede.AsXMLString();
    try {
        rede.SetXMLString(bytes);
    } catch (const ERUVeException&) {
        if (rede.AsXMLString() != antes)
            __builtin_trap(); // refused settings changed
        return 0;
    }
    const QByteArray escrito = rede.AsXMLString();
    talvex::sat::TRede relido;
    relido.SetXMLString(escrito); // raises out of here when what was written cannot be read back
    if (relido.AsXMLString() != escrito)
        __builtin_trap();
    return 0;
}
