#pragma once

// The authority's protocol of a CT-e-family document and the builder of its processed envelope (cteProc,
// cteOSProc, GTVeProc, cteProcSimp). The builder works on text: it cuts the signed document out of XML_CTe
// as it stands, byte for byte, so the signature inside still verifies, and puts the protocol after it.
// Text mode when XML_CTe or XML_prot is given; file mode (the document file and one answer file) otherwise.

#include "fiscal/dfe/proc_arquivos.h"

#include "fiscal/dfe/xml_namespaces.h"
#include <QString>

namespace RUVeCTe {

// The CT-e's XML namespace, as its schemas spell their target namespace: a name, never fetched (the
// addresses stand in the authorities' tables), written here once.
inline constexpr const char* NamespaceCTe = TALVEX_XMLNS_CTE;

class TProcCTe : public talvex::dfe::proc::Protocolo, public talvex::dfe::proc::ComGerador {
    friend bool operator==(const TProcCTe&, const TProcCTe&) = default;

public:
    QString PathCTe;
    QString PathRetConsReciCTe;
    QString PathRetConsSitCTe;
    QString chCTe;
    QString Id; // of the protocol's infProt
    QString XML_CTe;

    // True only when the envelope was built; otherwise the output is empty and the alerts say why.
    bool GerarXML();

private:
    void lerArquivos();
    QString protocoloDosCampos() const;
};

} // namespace RUVeCTe
