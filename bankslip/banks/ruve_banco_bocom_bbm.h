#pragma once

#include "bankslip/banks/ruve_banco_bradesco.h"

// Banco Bocom BBM (107) collecting through Bradesco (237): Bradesco's barcode, digit and return reader; its
// own CNAB 400 header, detail, message and guarantor records and code tables; no CNAB 240.
class TRUVeBancoBocomBBM : public TRUVeBancoBradesco {
public:
    explicit TRUVeBancoBocomBBM(TRUVeBanco* AOwner);

    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    QString ApendiceDetalhe400(TRUVeTitulo* ATitulo) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // A CNAB 400 return carries the bank's own name and number.
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;

private:
    qint64 CalcularPercentualMulta(TRUVeTitulo* ATitulo);
};
