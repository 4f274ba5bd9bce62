#pragma once

// The component's own text form of one service invoice: the whole note as INI sections, the RPS form for a
// note the issuer prepares and the NFS-e form for one the authority issued. The same text for every
// provider; the provider contributes the codes of its own enumerations and its line-break string. Writer
// and reader (TNFSeRClass::LerIni) walk the same key tables (nfse_ini_campos.h).

#include "fiscal/nfse/nfse_writer.h"

#include <QString>

namespace talvex::nfse {

class TNFSeIniWriter : public TNFSeWClass {
public:
    TNFSeIniWriter(TNFSe& ANFSe, IRUVeNFSeXProvider& AOwner);

    // The text, lines ended by CR LF, each section followed by an empty line. A value that holds a line
    // break, a backslash starting "\xHH" or blanks at its ends carries them as "\xHH" escapes, so no value
    // can add a key or a section. A numbered group never cuts its index: an index with more digits than the
    // group's width keeps them all.
    QString GerarArquivoIni();

    // Every optional section written, its keys empty or zero, even when nothing triggers it.
    bool GerarSecaoOpcional = false;
    // Comment lines that explain the optional sections, the index ranges and the value legends.
    bool Documentar = false;
    QString LSecao;

    // The provider whose codes and line-break string the text uses.
    IRUVeNFSeXProvider& Dono() const { return Provider(); }
};

} // namespace talvex::nfse
