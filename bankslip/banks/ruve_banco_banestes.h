#pragma once

#include "bankslip/ruve_banco_class.h"

// Banestes, bank 021: a two-digit check of the nosso número, the 25-digit ASBACE key as free field (number,
// account, modality, "021" and two check digits), CNAB 240 remittances of segments P, Q, R and S whose lot
// trailer totals the titles by collection, CNAB 400 remittances, both return readers and the bank's code and
// motive tables.
class TRUVeBancoBanestes : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBanestes(TRUVeBanco* AOwner);

    // The last key built by a barcode, in groups of four; six blanks before any.
    QString ASBACE() const;
    void SetASBACE(const QString& value) { fASBACE = value; }
    QString CalcularCampoASBACE(TRUVeTitulo* RUVeTitulo);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // The CNAB 400 return of the ASBACE family.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    // The CNAB 240 return: the bank's segment T (the number and its digits, four motives, the kind of
    // document).
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;

protected:
    // The CNAB 240 remittance on the standard path: the bank's codes, the messages in segments R and S, the
    // lot trailer totalling the file's titles by collection.
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;
    void CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;

private:
    // The assignor's account as the CNAB 400 records hold it.
    QString conta400() const;

    QString fASBACE;
};
