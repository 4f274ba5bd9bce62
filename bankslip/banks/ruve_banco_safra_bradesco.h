#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

// Banco Safra (422) collected through Bradesco (237): the slip and its barcode are Bradesco's, with the
// wallet, the document's year and a nine-digit sequence; the CNAB 400 remittance and return are Safra's.
// It writes no CNAB 240.
class TRUVeBancoSafraBradesco : public TRUVeBancoClass {
public:
    explicit TRUVeBancoSafraBradesco(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

protected:
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The CNAB 400 return through Bradesco: branch, account and company code checked before any title.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    // The document's year, "YY", which the number carries; a title without a document date has none.
    QString ano(TRUVeTitulo* RUVeTitulo) const;
};
