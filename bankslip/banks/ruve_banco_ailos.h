#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

// Ailos, bank 085 (also selected as CECRED): a 17-digit nosso número of account and sequence, a free field of
// agreement, account, sequence and wallet, CNAB 240 remittances of segments P, Q and, when asked, R (fine)
// and S (message), CNAB 400 remittances with a fine record, and both return readers with their code tables.
class TRUVeBancoAilos : public TRUVeBancoClass {
public:
    explicit TRUVeBancoAilos(TRUVeBanco* AOwner);

    // Account with its digit in 8 digits and the sequence in 9; a part without digits or too long for its
    // digits is refused.
    QString FormataNossoNumero(TRUVeTitulo* RUVeTitulo);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The fine's record after the detail when the title has a fine.
    void RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // The CNAB 400 return: titles in records of type 7, a nosso número of digits only.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    // The CNAB 240 return: the standard segments, a nosso número of digits only.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;

protected:
    // The CNAB 240 remittance on the standard path: the bank's codes, segments R (a fine) and S (messages)
    // when the title has them.
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCodigoNegativacao(TRUVeTitulo* ATitulo) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;
};
