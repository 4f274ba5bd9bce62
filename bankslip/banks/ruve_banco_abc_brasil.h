#pragma once

#include "bankslip/ruve_banco_class.h"
#include "platform/base/currency.h"

// Banco ABC Brasil, bank 246: a modulus-10 digit over agency, wallet and
// number, a free field of agency, wallet, operation and number, CNAB 240
// remittances of segments P, Q, R, S and, with invoices, Y-52 with lot totals
// by collection kind, CNAB 400 remittances with guarantor, message and invoice
// records, and both return readers with their code tables.
class TRUVeBancoABCBrasil : public TRUVeBancoClass {
public:
    explicit TRUVeBancoABCBrasil(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    // The return code of a type; empty for a type the bank gives no code.
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // The CNAB 400 return: the first detail's beneficiary code checked; a title's characteristic and number
    // refused when they are no digits.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    // The CNAB 240 return: the bank's segment T, a nosso número of digits only, segment U's values.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;

protected:
    // The CNAB 240 remittance on the standard path: the agreement in both headers, the bank's codes and
    // checked instructions, segment S of two message lines and Y-52 of the title's NF-e, the lot trailer
    // totalling the file's titles by collection kind (simple, linked, secured, discounted).
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;
    void CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
