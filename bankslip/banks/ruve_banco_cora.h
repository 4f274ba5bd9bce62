#pragma once

#include "bankslip/banks/ruve_bancos_sem_cnab.h"
#include "platform/base/eruve_exception.h"

// Cora registers its slips through its web services: a CNAB operation of this bank is refused.
class ERUVeBoletoCoraException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// Cora, bank 403: the nosso número prefixed by the beneficiary's tax id and a free field of its own.
class TRUVeBancoCora : public TRUVeBancoSemCnab<ERUVeBoletoCoraException> {
public:
    explicit TRUVeBancoCora(TRUVeBanco* AOwner);

    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
};
