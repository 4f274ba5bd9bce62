#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

// Banco Safra, bank 422: the modulus-11 digit of a nine-digit nosso número, a free field of agency, account
// and number, CNAB 240 segments P, Q and R, CNAB 400 records 0/1/9, its readers and code tables.
class TRUVeBancoSafra : public TRUVeBancoClass {
public:
    explicit TRUVeBancoSafra(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

protected:
    // The CNAB 240 remittance on the standard path: an instruction writes segment P alone; the batch trailer
    // counts the titles by collection kind.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    bool SoSegmentoP240(TRUVeTitulo* ATitulo, const QString& AMovimento) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The CNAB 400 return: the account of the first detail and the company code checked.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    // The CNAB 240 return: the standard segments, the bank's own check and assignor.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;
};

namespace talvex::bankslip::safra {
// The return's occurrences and motives, which the bank's constructor hands the frame.
const TabelaOcorrenciasRetorno& tabelaOcorrencias();
const TabelaMotivos& tabelaMotivos();
} // namespace talvex::bankslip::safra
