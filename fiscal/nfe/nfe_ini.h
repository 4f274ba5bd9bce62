#pragma once

// The INI form of one NF-e or NFC-e: other programs hand a document over as sections of keys instead of
// XML, and get one back the same way. Reader and writer walk the same key tables (nfe_ini_campos.h), one
// file per group (nfe_ini_*.cpp), in the order of the groups kept in nfe_ini.cpp.

#include "fiscal/nfe/conversao_nfe.h"

#include <QString>

class TNFe;

class TNFeIniReader {
public:
    explicit TNFeIniReader(TNFe& AOwner) : NFe(AOwner) {}

    // AIniString is INI text, or the name of a regular file of bounded size that holds INI text. Fills NFe
    // as it is (appending to its lists, nothing cleared) and returns true. Raises ERUVeException with
    // "String INI informada não é válida." or "Arquivo: <name> não encontrado." before anything is read;
    // EConvertError naming key and section for a number or date that is none; the table converters'
    // "Valor string inválido para ..." for an unlisted code. What was read before a failure stays.
    bool LerIni(const QString& AIniString);

    TNFe& NFe;
    // The caller's configuration: the defaults of infNFe Versao, tpAmb and tpEmis.
    RUVeNFeConversao::TDFeVersaoDF VersaoDF = RUVeNFeConversao::TDFeVersaoDF::ve400;
    int Ambiente = 2;
    int tpEmis = 1;
};

class TNFeIniWriter {
public:
    explicit TNFeIniWriter(const TNFe& AOwner) : NFe(AOwner) {}

    // The INI text, every line ended by CR LF. Raises ERUVeNFeException "NFe Inconsistente para gerar INI.
    // Chave Inválida." when infNFe.ID carries no valid access key, and when a list holds more items than
    // its sections can number (naming the list and its limit). The document is not changed.
    QString GravarIni();

    const TNFe& NFe;
    // What a line break inside a value becomes, as in the XML the document goes out as.
    QString QuebradeLinha = QStringLiteral("|");
};
