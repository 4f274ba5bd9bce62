#pragma once

#include "bankslip/ruve_banco_class.h"

namespace talvex::bankslip {
struct RetornoTitulo240;
}

// Banese, bank 047: the 25-digit ASBACE key (branch, account, nosso número with its digit, "047" and two
// check digits) as free field, its CNAB 400 remittance and return, and its code, motive and liquidation
// channel tables, and its CNAB 240 remittance of segments P, Q and R and return of segments T, U and W.
class TRUVeBancoBanese : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBanese(TRUVeBanco* AOwner);

    // The last key built by a barcode, in groups of four; six blanks before any.
    QString ASBACE() const;
    void SetASBACE(const QString& value) { fASBACE = value; }
    QString CalcularCampoASBACE(TRUVeTitulo* RUVeTitulo);
    static QString CodigoLiquidacao_Descricao(int CodLiquidacao);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q, Registro240* r) override;
    void LerRetorno240(const QStringList& ARetorno) override;

protected:
    // The CNAB 400 return of the ASBACE family.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    // The whole number: the bank's eight digits never lose one to the field.
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;

private:
    // The steps of the CNAB 240 return, once every title's segments are read and checked: each title into
    // the component, and its motives, with what LeituraRetorno240 keeps from title to title.
    struct LeituraRetorno240;
    void LerTituloRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::RetornoTitulo240& ALido,
                             LeituraRetorno240& ALeitura);
    void LerMotivosRetorno240(TRUVeTitulo* ATitulo, int AOcorrencia, bool ACanalNumerico, qint64 AMotivo,
                              const talvex::bankslip::RetornoTitulo240& ALido,
                              const LeituraRetorno240& ALeitura);

    QString fASBACE;
};
