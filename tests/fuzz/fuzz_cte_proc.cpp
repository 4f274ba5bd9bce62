// The CT-e envelope builder on any document and protocol texts, and a CT-e tree with items in every list:
// nothing may read out of bounds, and every item must be freed with its tree (the sanitizers stop on either).
#include "fiscal/cte/cte_classes.h"
#include "platform/xml/gerador.h"
#include "tests/fiscal/cte/cte_arvore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    {
        RUVeCTe::TCTe cte;
        cte_teste::encherTudo(cte, data[0] % 3 + 1);
    }
    // The document, then after the first NUL the protocol.
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype nul = bytes.indexOf('\0');
    RUVeCTe::TProcCTe proc;
    proc.Versao = QStringLiteral("4.00");
    proc.XML_CTe = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    proc.XML_prot = nul < 0 ? QStringLiteral("<protCTe/>") : QString::fromUtf8(bytes.mid(nul + 1));
    if (proc.GerarXML() && proc.Gerador().ArquivoFormatoXML.isEmpty())
        __builtin_trap(); // true must mean an envelope was built
    return 0;
}
