#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

// Banrisul, bank 041: the two ASBACE check digits of the nosso número and of the barcode's free field, CNAB
// 400 records 0/1/9, CNAB 240 segments P, Q, R and Y, its readers and code tables. A file layout version
// above 102 is the bank's newer generation of records and beneficiary codes.
class TRUVeBanrisul : public TRUVeBancoClass {
public:
    explicit TRUVeBanrisul(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBanrisul"); }

    // The two digits over a key of digits; a key with any other character is refused.
    static QString CalculaDigitosChaveASBACE(const QString& ChaveSemDigitos);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) override;
    void GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                   talvex::bankslip::RemittanceFile& aRemessa) override;
    void GerarRegistroTrailler400(talvex::bankslip::RemittanceFile& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) override;
    QString GerarRegistroTrailler240(const QStringList& ARemessa) override;

    void LerRetorno240(const QStringList& ARetorno) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) override;
    QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;

protected:
    // The CNAB 400 return: branch and account of the header (a three-digit branch too) checked; the titles'
    // numbers with their two check digits.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    void EhObrigatorioAgenciaDV() override {}

    bool camadaNova() const { return LayoutVersaoArquivo() > 102; }

    // Segments R and Y of the current CNAB 240 batch, and every segment numbered in it.
    int FiQtdSegmentoR = 0;
    int FiQtdSegmentoY = 0;
    int FiSequencia = 0;
    int FiQtdTitulos = 0;
    Currency FValorTitulos240;
    // Face values of the CNAB 400 file being written: each remittance of each component sums its own.
    Currency FValorTotal400;
};
