// The MDF-e reader on any bytes, then the writer on whatever was read: a document it cannot read raises, it
// never reads a wrong value silently through undefined behaviour, and a model it filled can always be written
// (the sanitizers stop on either).
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/mdfe/mdfe_writer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RUVeMDFe::TMDFe mdfe;
    TMDFeXmlReader reader(&mdfe);
    reader.Arquivo = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        reader.LerXml();
    } catch (const ERUVeException&) {
        return 0;
    }
    TMDFeXmlWriter writer(mdfe);
    try {
        writer.GerarXml();
    } catch (const ERUVeException&) {
        // A layout version the writer does not know is refused by name.
    }
    return 0;
}
