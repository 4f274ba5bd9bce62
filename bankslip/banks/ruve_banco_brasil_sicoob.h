#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco do Brasil titles issued through SICOOB (756): a 17-digit nosso número of agreement and number, a
// barcode of agreement, number and wallet, and a CNAB 240 file of one header, segments P and Q and one
// trailer, with its reader and code tables. It writes no CNAB 400.
class TRUVeBancoBrasilSICOOB : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBrasilSICOOB(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

protected:
    // The CNAB 240 return: the correspondent's number, the tax id of the first segment T checked, numbers of
    // 20 positions while it is read.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

    // One header and one trailer of its own, without a batch; the trailer carries the value of every title
    // of the list.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) override;
    QString DefineMovimento240(TRUVeTitulo* ATitulo) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;

private:
    // Agreement (10) and number (7).
    QString FormataNossoNumero(TRUVeTitulo* RUVeTitulo);
};
