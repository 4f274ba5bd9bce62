#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco Inter, bank 077: a modulus-10 digit over agency, wallet and number, a number of 11 digits in wallet
// 112 and 10 in the others, CNAB 400 only with records 1 and 3 and its own trailer and file name, its reader
// and its code tables.
class TRUVeBancoInter : public TRUVeBancoClass {
public:
    explicit TRUVeBancoInter(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString CalcularNomeArquivoRemessa() override;

protected:
    // The CNAB 400 remittance on the standard path, its letters in capitals: the bank's fine, interest,
    // discount, number, kind and payer fields in the detail, record 3 for a payer's e-mail or a guarantor.
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    // Inter's CNAB 400 return: every title of the configured agency and account, the assignor's name from
    // the header taken with the first title.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    // The assignor's name in the header of the CNAB 400 return being read.
    QString m_nomeRetorno;
};
