// The NF-e INI reader on any text: a read either fills the document or raises one of the form's errors, and
// whatever it read writes out again without crashing.
#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_model.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only INI text: a text that looks like a file name would be opened.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!text.contains(QLatin1Char('[')) || !text.contains(QLatin1Char(']')) ||
        !text.contains(QLatin1Char('=')))
        return 0;
    TNFe nfe;
    try {
        TNFeIniReader(nfe).LerIni(text);
    } catch (const ERUVeException&) {
    }
    nfe.infNFe.ID = QStringLiteral("NFe35170358716523000119550010000000301000000300");
    try {
        (void)TNFeIniWriter(nfe).GravarIni();
    } catch (const ERUVeException&) {
    }
    return 0;
}
