#pragma once

#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_banco_class.h"

// Banco do Brasil (001): the nosso número depends on the length of the assignor's agreement and on the
// wallet; its check digit is a descending modulo 11 whose remainder 10 reads "X". One class serves the plain,
// API and web-service collection types.

class TRUVeBancoBrasil : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBrasil(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    // The Convenio argument is ignored: the size follows the assignor's agreement.
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    // Refuses an agreement of 8 or more characters and a wallet of other than two: either would give a
    // barcode of another length than 44.
    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    // Record "1" (agreements up to 6 characters) or "7", then the fine and negativation records when due.
    const Tabelas400* LayoutsRemessa400() const override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

    // Own readers: the 400 one picks the record layout by the agreement length (up to 6 or 7 characters).

    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;

    // Agreement and title number joined as the agreement length demands, without check digit.
    QString ComporNossoNumero(TRUVeTitulo* ATitulo);

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    // The full nosso número the free field carries: 11 or 17 digits, never the API prefix.
    virtual QString nossoNumeroCodigoBarras(TRUVeTitulo* ATitulo);
    // The agreement and wallet checks shared by the barcode and the remittance records.
    void checarConvenioECarteira(TRUVeTitulo* ATitulo);

    // The nosso número and digit of a remittance; 20 zeros and a blank when the bank numbers the title.
    void nossoNumeroRemessa240(TRUVeTitulo* ATitulo, QString& numero, QString& digito);

    QString lerNossoNumeroSegmentoT(const talvex::bankslip::CnabRecordReader& t);
    // The CNAB 400 return: the header's account checked, its assignor, and the detail of the agreement's
    // length (chosen with the header, which may name the agreement).
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    // The CNAB 240 return: the standard segments, the header's tax id checked, the agreement of its first
    // nine positions, the motives of the series A.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    static const talvex::bankslip::CnabRecordLayout& RetornoDetalhe400(bool ASete);
    void lerMotivo(TRUVeTitulo* titulo, const QString& codigo);

    // The CNAB 240 remittance on the standard path: segments P, Q and R, and S when the slip goes out by
    // e-mail. The title is not changed.
    const Tabelas240* LayoutsRemessa240() const override;
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    QString DefineMovimento240(TRUVeTitulo* ATitulo) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;
};
