#pragma once

#include "bankslip/banks/ruve_bancos_via_bradesco.h"

// SICOOB titles issued through Bradesco (237/756): an 11-digit nosso número of year, agreement and sequence,
// a due factor of its own, a CNAB 400 remittance under BANCOOB with a message record, and its own reader.
class TRUVeBancoBradescoSICOOB : public TRUVeBancoCorrespondenteBradesco {
public:
    explicit TRUVeBancoBradescoSICOOB(TRUVeBanco* AOwner);

    // Year of issue, agreement (3) and sequence (6).
    QString MontarNossoNumeroCompleto(TRUVeTitulo* RUVeTitulo);
    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // The CNAB 400 return through Bradesco: the correspondent's number, the assignor's tax id in the first
    // detail.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString CalcularFatorVencimento(const QDate& DataVencimento) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
