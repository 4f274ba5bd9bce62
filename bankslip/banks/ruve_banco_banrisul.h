#pragma once

#include "bankslip/ruve_banco_class.h"

// Banrisul, bank 041: the two ASBACE check digits of the nosso número and of the barcode's free field, CNAB
// 400 records 0/1/9, CNAB 240 segments P, Q, R and Y, its readers and code tables. A file layout version
// above 102 is the bank's newer generation of records and beneficiary codes.
class TRUVeBanrisul : public TRUVeBancoClass {
public:
    explicit TRUVeBanrisul(TRUVeBanco* AOwner);

    // The two digits over a key of digits; a key with any other character is refused.
    static QString CalculaDigitosChaveASBACE(const QString& ChaveSemDigitos);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    // CNAB 400 on the standard path: its header's branch and code, name and date, the detail's number and
    // digits, instructions, optional amounts and day counts; the trailer sums the face values.
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // CNAB 240: its headers, segments P and Q, R with a fine, Y with the PIX key and with the invoices of
    // the newer generation, and its trailers.
    const Tabelas240* LayoutsRemessa240() const override;
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q, Registro240* r) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;
    void CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) override;

    void LerRetorno240(const QStringList& ARetorno) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;

protected:
    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    // The CNAB 400 return: branch and account of the header (a three-digit branch too) checked; the titles'
    // numbers with their two check digits.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

    bool camadaNova() const { return LayoutVersaoArquivo() > 102; }
};
