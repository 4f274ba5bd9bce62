#pragma once

#include "bankslip/ruve_banco_class.h"

// Unicred RS, bank 091: the nosso número digit over the wallet's last two digits and the number (remainder 1
// gives "0"), a free field of agency, account and number, CNAB 240 segments P, Q and (with a fine) R, its
// CNAB 400 detail, and its code tables; headers, trailers and the return readers are the generic ones.
class TRUVeBancoUnicredRS : public TRUVeBancoClass {
public:
    explicit TRUVeBancoUnicredRS(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoUnicredRS"); }

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) override;
    void GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                   talvex::bankslip::RemittanceFile& aRemessa) override;
    QString GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) override;

protected:
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString FormatarDigitoFinal() override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCodigoMoraJuros(TRUVeTitulo* ATitulo) override;
    QString DefineCodigoDesconto(TRUVeTitulo* ATitulo) override;
    QString DefineCodigoMulta(TRUVeTitulo* ATitulo) override;
    int DefineTamanhoContaRetorno() override;
    QString DefineCodigoCedenteHeader240() override;

    // The wallet's last two digits, as the digit and the printed number take it ("1" is "01", "123" "23").
    static QString carteiraDoisDigitos(TRUVeTitulo* t);
    // Segment R's fine: the amount in cents or the rate with two decimals, by the fine code.
    qint64 valorMulta(TRUVeTitulo* t);
};

// Unicred SC, issued through Bradesco (237): Unicred RS with an 11-digit number and its own free field. Its
// layout is CNAB 400: the inherited CNAB 240 segment P cannot hold number and digit.
class TRUVeBancoUnicredSC : public TRUVeBancoUnicredRS {
public:
    explicit TRUVeBancoUnicredSC(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoUnicredSC"); }
    QString GerarRegistroHeader240(int NumeroRemessa) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};

namespace talvex::bankslip::unicred {

const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& detalhe400();

} // namespace talvex::bankslip::unicred
