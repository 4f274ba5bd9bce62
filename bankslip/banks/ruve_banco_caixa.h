#pragma once

#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

class TRUVeCedente;

// Caixa Econômica Federal, bank 104: wallets "RG" and "SR" with the modality prefix of the 17-digit nosso
// número, the beneficiary check digit and its own free field.
class TRUVeCaixaEconomica : public TRUVeBancoClass {
public:
    explicit TRUVeCaixaEconomica(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString CalcularDVCedente(TRUVeTitulo* ATitulo);

    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // Record 2 with the title's first six messages, when it has any.
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;
    QString CodigoLiquidacao_Descricao(int CodLiquidacao);
    QString MontarMensagensSegmentoR(TRUVeTitulo* ATitulo);
    QString MontarMensagensSegmentoS(TRUVeTitulo* ATitulo);

    QString ModalidadeCarteira(TRUVeTitulo* ATitulo);
    int CodigoModalidade(const QString& ACarteira, TRUVeTitulo* ATitulo);
    QString NossoNumeroComModalidade(TRUVeTitulo* ATitulo);
    // Its 15 digits after the modality's two.
    static QString NossoNumeroSemModalidade(TRUVeTitulo* ATitulo);
    QString CodigoCedenteFormatado(const TRUVeCedente* ACedente) const;
    QString ModalidadeToCarteira(int AModalidade) const;

    // The ombudsman line of the slip ends with the bank's web address; the installation may point elsewhere.
    void setWebAddress(const QString& address);

protected:
    // The CNAB 400 tables the constructor sets, written beside the records.
    static const Tabelas400& tabelasRemessa400();
    // The CNAB 240 remittance on the standard path: the beneficiary code in both headers, the modality,
    // number and the bank's codes, messages and e-mail in segment R, segment S of the messages when the title
    // has them.
    const Tabelas240* LayoutsRemessa240() const override;
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;
    QString DefineAceiteImpressao(TRUVeTitulo* ATitulo) override;
    // The CNAB 400 return: the header's branch and beneficiary code checked, titles of types 1 and 7.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    // The CNAB 240 return: the header of the file's layout version, the branch and beneficiary code checked,
    // the bank's segment T, the motive of a segment W; segments told by position 14 alone.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoT() const override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerRetornoOutroSegmento240(TRUVeTitulo* ATitulo, QChar ASegmento, const QString& ALinha,
                                    int ANumeroLinha) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    // Beneficiary code (with its digit in the 6-digit layouts) and the nosso número interleaved with its
    // modality digits.
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

    bool caixaCodigoSeteDigitos() const;
    // The nosso número the CNAB 400 records carry after the modality: none for modality 11.
    QString caixaNossoNumero400(TRUVeTitulo* ATitulo, const QString& AModalidade);
    // A non-zero numeric motive with its text.
    void caixaMotivoNumerico(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ARegistro,
                             const char* ACampo);
    // Weights 9 down to 2 from the right; the remainder is the digit, 10 gives "0".
    QString caixaDigitoResto(const QString& ADocumento);

private:
    // The table of the bank's CNAB 400 return detail.
    static const talvex::bankslip::CnabRecordLayout& RetornoDetalhe400();
};
