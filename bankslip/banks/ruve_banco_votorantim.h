#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco Votorantim, bank 655: CNAB 400 only. Its free field holds the agreement and the title number, its
// header, detail and return reader are its own; every CNAB 240 operation is refused.
class TRUVeBancoVotorantim : public TRUVeBancoClass {
public:
    explicit TRUVeBancoVotorantim(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

protected:
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // Votorantim's CNAB 400 return: the assignor's code checked, the kind of document by its code.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
