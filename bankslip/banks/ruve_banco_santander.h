#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

// Banco Santander, bank 033: a 12-digit nosso número with its modulus-11 digit, the short wallets 4, 5 and 6,
// CNAB 240 segments P, Q, R, Y-03 and S, CNAB 400 records 1, 8 and 2, its readers and code tables.
class TRUVeBancoSantander : public TRUVeBancoClass {
public:
    explicit TRUVeBancoSantander(TRUVeBanco* AOwner);

    // The three-digit wallet a short one ("4", "5", "6" as numbers) stands for; any other is kept.
    static QString CarteiraSantander(const QString& Carteira);
    // The key type code of segment Y-03 and of record 8.
    static QString TipoChavePix(TRUVePIXTipoChave Tipo);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;

    QString CodEspecieDocToTipo(int CodEspecie) const;

    // The nosso-número digit of either layout: over the whole number in CNAB 240, its last 7 digits in 400.
    QString DigitoNossoNumero(TRUVeTitulo* RUVeTitulo, TRUVeLayoutRemessa Layout);

    bool acceptsReturnBankCode(const QString& Codigo) const override {
        return Codigo == QLatin1String("353");
    }

protected:
    // The CNAB 400 return: the first detail's account and tax id checked, the PIX record (type 2) after a
    // title.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    void LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha, int ANumeroLinha) override;
    // The CNAB 240 return: the header's account and tax id checked, the bank's segment T, the PIX of a
    // segment Y; segments told by position 14 alone.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;
    void LerRetornoOutroSegmento240(TRUVeTitulo* ATitulo, QChar ASegmento, const QString& ALinha,
                                    int ANumeroLinha) override;
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString FormatarDigitoFinal() override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineTipoInscricaoSacado(TRUVeTitulo* ATitulo) override;
    QString DefineCaracteristicaTitulo(TRUVeTitulo* ATitulo) override;
    QString DefineTipoDiasProtesto(TRUVeTitulo* ATitulo) override;
    // The instruction field of the layout; the title keeps its instructions, `Instrucao1` and `Instrucao2`
    // receive the codes written.
    QString InstrucoesProtestoBaixa(TRUVeTitulo* ATitulo, TRUVeLayoutRemessa Layout, QString& Instrucao1,
                                    QString& Instrucao2);
    QString DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) override;

    // The layout the slip's digit follows: the account's remittance layout, not one a return file left.
    TRUVeLayoutRemessa LayoutDaConta() const;

    // The CNAB 240 remittance on the standard path: an instruction writes segment P alone, a registration
    // segment R only with a fine, then the PIX segment Y-03 when the assignor has a key and segment S.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    bool SoSegmentoP240(TRUVeTitulo* ATitulo, const QString& AMovimento) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;

private:
    TRUVeLayoutRemessa m_layoutCalculo = TRUVeLayoutRemessa::c240;
    bool m_layoutFixo = false;
};

namespace talvex::bankslip::santander {
// The return's occurrences and motives of a layout, which the bank's constructor hands the frame.
const TabelaOcorrenciasRetorno& tabelaOcorrencias(bool A240);
const TabelaMotivos& tabelaMotivos(bool A240);
} // namespace talvex::bankslip::santander
