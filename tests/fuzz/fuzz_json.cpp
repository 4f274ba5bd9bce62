// The JSON reader on any text: a text it accepts is written back and read again to the same text, and every
// typed read of every member either answers or raises one of the layer's errors.
#include "components/ruve_json.h"
#include "platform/base/convert_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void readAll(const TRUVeJSONValue& v) {
    try {
        (void)v.asString();
        (void)v.asInteger();
        (void)v.asInt64();
        (void)v.asFloat();
        (void)v.asCurrency();
        (void)v.asBoolean();
    } catch (const ERUVeException&) {
    }
    if (const TRUVeJSONObject* o = v.object())
        for (int i = 0; i < o->Count(); ++i) {
            (void)o->Find(o->Name(i));
            readAll(o->Value(i));
        }
    if (const TRUVeJSONArray* a = v.array())
        for (int i = 0; i < a->Count(); ++i)
            readAll(a->Value(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const TRUVeJSONValue v = ParseJSON(text);
        readAll(v);
        const QString written = v.toJSON();
        if (ParseJSON(written).toJSON() != written)
            abort();
    } catch (const EJSONParseError&) {
    }
    return 0;
}
