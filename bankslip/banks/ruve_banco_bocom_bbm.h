#pragma once

#include "bankslip/banks/ruve_banco_bradesco.h"

// Banco Bocom BBM (107) collecting through Bradesco (237): Bradesco's barcode, digit and return reader; its
// own CNAB 400 header, detail, message and guarantor records and code tables; no CNAB 240.
class TRUVeBancoBocomBBM : public TRUVeBancoBradesco {
public:
    explicit TRUVeBancoBocomBBM(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoBocomBBM"); }

    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                   talvex::bankslip::RemittanceFile& aRemessa) override;

protected:
    // A CNAB 400 return carries the bank's own name and number.
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    QString MontaInstrucoesCNAB400(TRUVeTitulo* ATitulo, int nRegistro) override;

private:
    QString MontarRegistroTransacao400(TRUVeTitulo* ATitulo,
                                       const talvex::bankslip::RemittanceFile& aRemessa);
    qint64 CalcularPercentualMulta(TRUVeTitulo* ATitulo);
};
