#pragma once

// The INI form of one manifest: another program hands an MDF-e over as sections of keys instead of XML, and
// gets one back the same way. Reader and writer walk the same field tables (mdfe_ini_campos.h).

#include "fiscal/mdfe/conversao_mdfe.h"

#include <QString>

namespace RUVeMDFe {
class TMDFe;
}

class TMDFeIniReader {
public:
    explicit TMDFeIniReader(RUVeMDFe::TMDFe& AOwner) : MDFe(AOwner) {}

    // AIniString is INI text, or the name of a regular file of bounded size that holds INI text. Fills MDFe
    // (appending to its lists) and returns true; raises on failure ("Arquivo: <name> não encontrado.",
    // "String INI informada não é válida.", or the conversion error of a date that is no date; what was
    // read before stays). A value's "\xHH" escapes are decoded in that value only, after the text is split
    // into sections and keys.
    bool LerIni(const QString& AIniString);

    RUVeMDFe::TMDFe& MDFe;
    RUVeMDFeConversao::TVersaoMDFe VersaoDF = RUVeMDFeConversao::TVersaoMDFe::ve300;
    int Ambiente = 0; // not part of the form
    int tpEmis = 1;   // emission-form code the key defaults to
};

class TMDFeIniWriter {
public:
    explicit TMDFeIniWriter(const RUVeMDFe::TMDFe& AOwner) : MDFe(AOwner) {}

    // The INI text, lines ended by CR LF. Raises ERUVeMDFeException when infMDFe.Id carries no valid access
    // key, or when a list holds more items than its section counter can number (naming the list).
    QString GravarIni();

    const RUVeMDFe::TMDFe& MDFe;
};
