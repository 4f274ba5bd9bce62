// The NF-e JSON reader on any text: a read either fills the document or raises one of the form's errors,
// and whatever it read writes out again without crashing.
#include "fiscal/nfe/nfe_json.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/base/eruve_exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only JSON-looking text: a text that looks like a file name would be opened.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString t = text.trimmed();
    if (!(t.startsWith(QLatin1Char('{')) && t.endsWith(QLatin1Char('}'))) &&
        !(t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))))
        return 0;
    TNFe nfe;
    try {
        TNFeJSONReader(nfe).LerJSON(text);
    } catch (const ERUVeException&) {
    }
    try {
        (void)TNFeJSONWriter(nfe).GerarJSON();
    } catch (const ERUVeException&) {
    }
    return 0;
}
