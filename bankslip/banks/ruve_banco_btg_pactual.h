#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

// Banco BTG Pactual, bank 208: "P" check digit, a free field of agency, wallet, number and account, CNAB 240
// only with segments P, Q, R and S, the generic CNAB 240 reader at its positions and its code tables.
class TRUVeBancoBTGPactual : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBTGPactual(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoBTGPactual"); }

    QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) override;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) override;
    QString GerarRegistroTrailler240(const QStringList& ARemessa) override;

protected:
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoT() const override;
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoU() const override;

protected:
    QString FormatarDigitoFinal() override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    void EhObrigatorioAgenciaDV() override {}
    void EhObrigatorioContaDV() override {}
    QString DefineNossoNumeroRetorno(const QString& ALinha) override;
    int DefinePosicaoNossoNumeroRetorno() override { return 38; }
    int DefinePosicaoCarteiraRetorno() override { return 58; }
    QString DefineDataOcorrenciaRetorno(const QString& ALinha) override;
    QString DefineNumeroDocumentoRetorno(const QString& ALinha) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;

private:
    QString MontarMensagens(TRUVeTitulo* ATitulo, int parte);
    int CarteiraInteira(TRUVeTitulo* ATitulo);

    // Face values of the titles written since the file header.
    Currency fValorTotalDocs;
};
