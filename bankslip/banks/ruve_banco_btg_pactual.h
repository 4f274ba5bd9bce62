#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

// Banco BTG Pactual, bank 208: "P" check digit, a free field of agency, wallet, number and account, CNAB 240
// only with segments P, Q, R and S, the generic CNAB 240 reader at its positions and its code tables.
class TRUVeBancoBTGPactual : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBTGPactual(TRUVeBanco* AOwner);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

protected:
    // The CNAB 240 remittance on the standard path: the digits as typed, the bank's codes, segments R (a fine
    // or a message) and S (a third message line) when the title has them, the lot trailer of records and sum.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;
    void CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineNossoNumeroRetorno(const QString& ALinha) override;
    QString DefineDataOcorrenciaRetorno(const QString& ALinha) override;
    QString DefineNumeroDocumentoRetorno(const QString& ALinha) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;

private:
    QString MontarMensagens(TRUVeTitulo* ATitulo, int parte);
    int CarteiraInteira(TRUVeTitulo* ATitulo);
};
