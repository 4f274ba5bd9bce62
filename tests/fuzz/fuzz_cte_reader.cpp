// The CT-e reader on any bytes, and the writer on whatever it read: a document it cannot read raises, and
// one it read is written back by lining the written tree up with the read one (nothing may read out of
// bounds or leak on the way; the sanitizers stop on either).
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RUVeCTe::TCTe cte;
    RUVeCTe::TCTeXmlReader reader(&cte);
    reader.Arquivo = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        reader.LerXml();
    } catch (const ERUVeException&) {
        return 0;
    }
    RUVeCTe::TCTeXmlWriter writer(cte);
    writer.GerarXml();
    if (writer.Document().Xml().isEmpty())
        __builtin_trap(); // a document read is always written back
    return 0;
}
