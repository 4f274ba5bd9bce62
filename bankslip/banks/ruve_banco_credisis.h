#pragma once

#include "bankslip/ruve_banco_class.h"

// CrediSIS, bank 097: a modulus-11 digit, a 20-digit nosso número of bank, digit, agency, agreement and
// number that the barcode carries, CNAB 240 segments P, Q and R, CNAB 400 in the 6- and 7-digit agreement
// forms with a fine record, their readers and layout-dependent code tables.
class TRUVeBancoCredisis : public TRUVeBancoClass {
public:
    explicit TRUVeBancoCredisis(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    using TRUVeBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    // A motive as read; one that is no number has no row.
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) override;

    const Tabelas400* LayoutsRemessa400() const override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The fine's record after every detail, with or without a fine.
    void RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // The CNAB 240 return: the bank's header and segment T.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;

    // Five zeros and the printed nosso número.
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    // The nosso número of the CNAB 400 detail record.
    QString FormatarNossoNumero(TRUVeTitulo* RUVeTitulo);

protected:
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;
    // The CNAB 240 remittance on the standard path: the account digit as the bank takes it, its movements,
    // kinds and issuers, amounts in four decimals and its protest and fine codes.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;

private:
    // The CNAB 400 return: the detail of the agreement's length (chosen when the header is read), the
    // header's account checked.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
};
