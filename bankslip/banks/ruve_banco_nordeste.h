#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco do Nordeste (004): a modulus-11 digit of a seven-digit number, a free field of agency, account,
// number and operation type, CNAB 400 records and a return whose details flag rejected fields column by
// column.
class TRUVeBancoNordeste : public TRUVeBancoClass {
public:
    explicit TRUVeBancoNordeste(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString CodOcorrenciaToDescricao(int CodOcorrencia) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // Nordeste's CNAB 400 return: branch, account and tax id checked, the motives flagged by column.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
    // The two-character operation type of a wallet, in the barcode and on the slip.
    QString CarteiraToTipoOperacao(const QString& Carteira) const;
    // The motive the bank flags with a "1" at this column (280 to 356) of a return detail; empty elsewhere.
    static QString MotivoRejeicaoColuna(int Coluna);

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    // The operation type, refused when it is not two characters: the free field would lose its width.
    QString TipoOperacaoDoTitulo(TRUVeTitulo* ATitulo) const;
};

namespace talvex::bankslip::nordeste {
// The return's occurrences, which the bank's constructor hands the frame.
const TabelaOcorrenciasRetorno& tabelaOcorrencias();
} // namespace talvex::bankslip::nordeste
