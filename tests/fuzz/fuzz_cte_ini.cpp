// The CT-e INI reader on any text: a read either fills the document or raises one of the form's errors, and
// whatever it read writes out again without crashing.
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_ini.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only INI text: a text that looks like a file name would be opened.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!text.contains(QLatin1Char('[')) || !text.contains(QLatin1Char(']')) ||
        !text.contains(QLatin1Char('=')))
        return 0;
    RUVeCTe::TCTe cte;
    try {
        RUVeCTe::TCTeIniReader(cte).LerIni(text);
    } catch (const ERUVeException&) {
    }
    cte.infCTe->Id = QStringLiteral("CTe35260411222333000181570010000001001876543211");
    try {
        (void)RUVeCTe::TCTeIniWriter(cte).GravarIni();
    } catch (const ERUVeException&) {
    }
    return 0;
}
