#pragma once

#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco_class.h"

namespace talvex::bankslip::alfa {

// Banco Alfa's CNAB 400 detail "1" and message record "2".
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& mensagem400();

} // namespace talvex::bankslip::alfa

// Banco Alfa, bank 025: CNAB 400 only, on the generic header, trailer and return reader; its own check digit
// over wallet and number, free field, detail and message record, and code tables (motives through the
// Bradesco-family table).
class TRUVeBancoAlfa : public TRUVeBancoClass {
public:
    explicit TRUVeBancoAlfa(TRUVeBanco* AOwner);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // A CNAB 400 return read with a four-digit branch; the branch is five digits again afterwards, also when
    // the file is refused.
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    int DefineTamanhoAgenciaRetorno() override;
};
