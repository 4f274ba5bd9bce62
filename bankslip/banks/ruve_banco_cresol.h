#pragma once

#include "bankslip/ruve_banco_class.h"

// Cresol cooperatives of Santa Catarina and Rio Grande do Sul, issuing under Bradesco (237) as correspondent
// of Cresol (133): a modulus-11 digit over wallet and nosso número ("P" for remainder 1), a free field of
// agency, wallet, number and account, CNAB 400 records 0/1/2/9, its return reader and code tables.
class TRUVeBancoCresolSCRS : public TRUVeBancoClass {
public:
    explicit TRUVeBancoCresolSCRS(TRUVeBanco* AOwner);

    using TRUVeBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The message record, with up to four of the title's lines.
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // The CNAB 400 return: the first detail's account and the company code checked.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    // Agency, wallet, number, account and a zero.
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    // The nosso número and its digit as the remittance records carry them.
    void NossoNumeroRemessa(TRUVeTitulo* t, QString& nosso, QString& digito);
};

// Cresol, bank 133, issuing under its own number: the SC/RS slip and CNAB 400 with its own number and name,
// the printed nosso número without the wallet, and CNAB 240 segments P, Q and R with their reader.
class TRUVeBancoCresol : public TRUVeBancoCresolSCRS {
public:
    explicit TRUVeBancoCresol(TRUVeBanco* AOwner);

    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q, Registro240* r) override;

protected:
    // The CNAB 240 return: the header's tax id checked, the bank's segment T (its characteristic a digit),
    // any segment after it read as its U.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerRetornoOutroSegmento240(TRUVeTitulo* ATitulo, QChar ASegmento, const QString& ALinha,
                                    int ANumeroLinha) override;
    QString DefineCodigoMulta(TRUVeTitulo* ATitulo) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;
};
