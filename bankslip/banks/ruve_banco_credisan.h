#pragma once

#include "bankslip/ruve_banco_class.h"

// Credisan, bank 089: a modulus-11 digit that reads "X" for 10, a free field of wallet, agency, modality,
// account, number and instalment, CNAB 400 remittances named after the account and the day, and the return
// reader. It writes no CNAB 240.
class TRUVeBancoCredisan : public TRUVeBancoClass {
public:
    explicit TRUVeBancoCredisan(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoCredisan"); }

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) override;

    void GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                   talvex::bankslip::RemittanceFile& aRemessa) override;
    void LerRetorno400(const QStringList& ARetorno) override;
    // The account, its digit and the day, with a counter before ".REM" when that name exists, inside the
    // remittance folder; past the counter's last value the file is refused.
    QString CalcularNomeArquivoRemessa() override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
