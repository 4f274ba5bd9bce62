#pragma once

#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco_class.h"

namespace talvex::bankslip::moneyPlus {

const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
// The detail "1": with the guarantor at 335-394, or (layout version 2) the first message line there.
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& detalhe400Versao2();
// Layout version 3's protest message "2" and version 2's guarantor record "7".
const CnabRecordLayout& mensagemProtesto400();
const CnabRecordLayout& avalista400();

} // namespace talvex::bankslip::moneyPlus

// Money Plus, bank 274, on Bradesco's model: 11-digit number with a "P" digit for remainder 1, Bradesco's
// free field, segments P, Q and R for every title, a CNAB 400 detail by layout version (2, 3 or any other)
// and the Bradesco-family code and motive tables; headers, trailers and both readers are the generic ones.
class TRUVeBancoBradescoMoneyPlus : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBradescoMoneyPlus(TRUVeBanco* AOwner);

    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    const Tabelas400* LayoutsRemessa400() const override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    QString ApendiceDetalhe400(TRUVeTitulo* ATitulo) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // The CNAB 240 remittance on the standard path (the generic headers and trailers): wallet, number and
    // digit in fields of their own, the distribution by who issues the slip, the fine in hundredths.
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineEspecieDoc(TRUVeTitulo* ATitulo) override;
    int DefinePosicaoAgenciaRetorno() override;
    int DefinePosicaoContaRetorno() override;
};
