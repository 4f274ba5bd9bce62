#pragma once

// A few of the authority's rejection rules checked before a manifest is sent, so that the operator reads the
// rejection text without waiting for the answer.

#include "fiscal/dfe/conversao.h"
#include "fiscal/mdfe/conversao_mdfe.h"

#include <QString>

namespace RUVeMDFe {
class TMDFe;
}

class TMDFeValidarRegras {
public:
    explicit TMDFeValidarRegras(const RUVeMDFe::TMDFe& AMDFe) : MDFe(AMDFe) {}

    // True when no rule failed; otherwise Erros holds the heading line and one line per failed rule, in the
    // rules' order, each ended by CR LF.
    bool Validar();

    const RUVeMDFe::TMDFe& MDFe;
    RUVeMDFeConversao::TVersaoMDFe VersaoDF = RUVeMDFeConversao::TVersaoMDFe::ve300;
    TRUVeTipoAmbiente Ambiente = TRUVeTipoAmbiente::taProducao;
    int CodigoUF = 0;
    QString UF;
    QString Erros;
};
