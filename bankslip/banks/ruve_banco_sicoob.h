#pragma once

#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/currency.h"

// Sicoob, bank 756 (both Bancoob and Sicoob collection): nosso-número length by wallet, the "3197" check
// digit, its own whole barcode, CNAB 400 records 0/1/9, CNAB 240 segments P, Q, R and S, its readers and code
// tables. Layout version 810 stores the digit inside an 8-digit number; -81 computes it over the first 6.
class TRUVeBancoSicoob : public TRUVeBancoClass {
public:
    explicit TRUVeBancoSicoob(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    // The length follows the wallet and the layout version only; asking changes no bank setting.
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // The CNAB 400 return: the account of the first detail checked, its assignor.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    static const talvex::bankslip::CnabRecordLayout& RetornoDetalhe400();
    // The CNAB 240 return: the bank and the account checked, its assignor, the bank's segment T with the
    // payer and up to five motives, the amounts of U, the motive of a W; segments told by position 14 alone.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoT() const override;
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoU() const override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;
    void LerRetornoOutroSegmento240(TRUVeTitulo* ATitulo, QChar ASegmento, const QString& ALinha,
                                    int ANumeroLinha) override;
    // The CNAB 240 remittance on the standard path: the account's digit and version in the file header, the
    // bank's codes, segment S of the title's messages after R.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;

private:
    // Stores a nosso número read from a return with the length the reader asks for; the layout version is the
    // account's again afterwards, also when the title refuses the number.
    void sicoobStoreNossoNumero(TRUVeTitulo* ATitulo, const QString& numero);
    int sicoobReadLength() const;
    // The wallets of the return being read.
    TRUVeCarteirasLidas m_carteirasLidas;
};

namespace talvex::bankslip::sicoob {
// The return's occurrences and motives, which the bank's constructor hands the frame.
const TabelaOcorrenciasRetorno& tabelaOcorrencias();
const TabelaMotivos& tabelaMotivos();
} // namespace talvex::bankslip::sicoob
