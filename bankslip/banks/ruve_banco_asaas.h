#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/eruve_exception.h"

// Asaas registers its slips through its web services: a CNAB operation of this institution is refused.
class ERUVeBoletoAsaasException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// Asaas, bank 461: a free field of its own; the agency needs no check digit.
class TRUVeBancoAsaas : public TRUVeBancoClass {
public:
    explicit TRUVeBancoAsaas(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoAsaas"); }

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

protected:
    // Its returns are refused as its other CNAB operations are.
    [[noreturn]] void RecusarLayoutRetorno(const QString& AMotivo) const override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    void EhObrigatorioAgenciaDV() override {}
};
