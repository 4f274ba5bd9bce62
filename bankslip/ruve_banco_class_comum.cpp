// The bank's tables as its constructor sets them, by the component's layout.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/ruve_boleto.h"

const talvex::bankslip::TabelaOcorrenciasRetorno* TRUVeBancoClass::OcorrenciasRetorno() {
    if (fpOcorrenciasRetorno240)
        return OcorrenciasDoLayout(*fpOcorrenciasRetorno240, *fpOcorrenciasRetorno);
    return fpOcorrenciasRetorno;
}

const talvex::bankslip::TabelaMotivos* TRUVeBancoClass::MotivosRejeicao() {
    if (fpMotivosRejeicao240)
        return MotivosDoLayout(*fpMotivosRejeicao240, *fpMotivosRejeicao);
    return fpMotivosRejeicao;
}
