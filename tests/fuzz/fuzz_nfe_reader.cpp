// The NF-e reader on any bytes: a document it cannot read raises, it never reads a wrong value silently
// through undefined behaviour (the sanitizers stop on that).
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        reader.LerXml();
    } catch (const ERUVeException&) {
    }
    return 0;
}
