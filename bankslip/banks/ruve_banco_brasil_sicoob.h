#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco do Brasil titles issued through SICOOB (756): a 17-digit nosso número of agreement and number, a
// barcode of agreement, number and wallet, and a CNAB 240 file of one header, segments P and Q and one
// trailer, with its reader and code tables. It writes no CNAB 400.
class TRUVeBancoBrasilSICOOB : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBrasilSICOOB(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoBrasilSICOOB"); }

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) override;
    // One header and one trailer of its own; the segments written by the standard path.
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTrailler240(const QStringList& ARemessa) override;
    void GerarRegistroHeader240(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) override;
    void GerarRegistroTrailler240(talvex::bankslip::RemittanceFile& ARemessa,
                                  const std::vector<int>& AInicioTitulos) override;

protected:
    // The CNAB 240 return: the correspondent's number, the tax id of the first segment T checked, numbers of
    // 20 positions while it is read.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoT() const override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

    const Tabelas240* LayoutsRemessa240() const override;
    QString DefineMovimento240(TRUVeTitulo* ATitulo) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;

private:
    // The trailer counting `ARegistros` records.
    QString TrailerBs(int ARegistros);
    // Agreement (10) and number (7).
    QString FormataNossoNumero(TRUVeTitulo* RUVeTitulo);
};
