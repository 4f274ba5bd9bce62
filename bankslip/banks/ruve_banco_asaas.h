#pragma once

#include "bankslip/banks/ruve_bancos_sem_cnab.h"
#include "platform/base/eruve_exception.h"

// Asaas registers its slips through its web services: a CNAB operation of this institution is refused.
class ERUVeBoletoAsaasException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// Asaas, bank 461: a free field of its own; the agency needs no check digit.
class TRUVeBancoAsaas : public TRUVeBancoSemCnab<ERUVeBoletoAsaasException> {
public:
    explicit TRUVeBancoAsaas(TRUVeBanco* AOwner);

    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
