#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco da Amazônia, bank 003: a nosso número sized by wallet and agreement with a modulus-11 digit ("X" for
// remainder 1), two barcode free fields (wallet 001 or any other), CNAB 240 remittances of segments P, Q and
// R under its own file name, and readers of its CNAB 240 return and of both CNAB 400 return layouts. It
// writes no CNAB 400.
class TRUVeBancoAmazonia : public TRUVeBancoClass {
public:
    explicit TRUVeBancoAmazonia(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    QString CalcularNomeArquivoRemessa() override;

protected:
    // The numbers of a return keep their size while it is read (20, 11 in CNAB 400 layout A); the CNAB 400
    // layout and the CNAB 240 segment T are chosen by the account's agreement.
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    // The CNAB 240 return: the standard segments, the account without its leading zeros, the nosso número
    // after the six positions of a six-character agreement.
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoT() const override;
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    // The CNAB 400 return in either layout: the header's account checked, its assignor, each title.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

    // The CNAB 240 remittance on the standard path: the agreement in digits, the number field and the bank's
    // codes, and a batch trailer without totals.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) override;

    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    // The nosso número as the slip and segment P carry it: zero-filled to its size, or as stored for
    // wallet 001.
    QString NossoNumeroEscrito(TRUVeTitulo* RUVeTitulo);
    bool LayoutCnab400() const;
    // Whether the CNAB 400 return being read is in layout A.
    bool LayoutA400() const;

    // While a return is read, the size of the numbers it holds; 0 otherwise.
    int m_tamanhoRetorno = 0;
    // The segment T of the CNAB 240 return being read, chosen by the account's agreement when it starts;
    // none, the standard one.
    const talvex::bankslip::CnabRecordLayout* m_segmentoT = nullptr;
};
