#pragma once

// The INI form of one document of the CT-e family (CT-e, CT-e OS, GTV-e, simplified CT-e): other programs
// hand a document over as sections of keys and get one back the same way. Reader and writer walk the same
// key tables, one file per group of sections (cte_ini_*.cpp); what the writer writes the reader reads.

#include "fiscal/cte/conversao_cte.h"

#include <QString>

namespace RUVeCTe {

class TCTe;

class TCTeIniReader {
public:
    explicit TCTeIniReader(TCTe& AOwner) : CTe(AOwner) {}

    // AIniString is INI text, or the name of a regular file of bounded size that holds INI text. Fills a
    // fresh CTe (lists are appended to) and returns true. Raises ERUVeException "String INI informada não é
    // válida." or "Arquivo: <name> não encontrado." before anything is read; EConvertError naming key and
    // section for a number or date that is none; "Valor string inválido para ..." for a code the strict
    // tables do not list. What was read before a failure stays.
    bool LerIni(const QString& AIniString);

    TCTe& CTe;
    // The caller's configuration: the defaults of infCTe versao, ide tpAmb and ide tpEmis.
    RUVeCTeConversao::TVersaoCTe VersaoDF = RUVeCTeConversao::TVersaoCTe::ve400;
    TRUVeTipoAmbiente Ambiente = TRUVeTipoAmbiente::taHomologacao;
    int tpEmis = 1;
};

class TCTeIniWriter {
public:
    explicit TCTeIniWriter(const TCTe& AOwner) : CTe(AOwner) {}

    // The INI text, every line ended by CR LF. Raises ERUVeCTeException "CTe Inconsistente para gerar INI.
    // Chave Inválida." when infCTe Id carries no valid access key. The document is not changed.
    QString GravarIni() const;

    const TCTe& CTe;
};

} // namespace RUVeCTe
