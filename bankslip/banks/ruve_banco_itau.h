#pragma once

#include "bankslip/ruve_banco_class.h"

#include <QDate>

// Itaú, bank 341: DAC over branch, account, wallet and number, its free field, CNAB 240 segments P, Q and R,
// CNAB 400 records 1, 2, 3, 5 and 61/62, and its own CNAB 400 return reader and code tables.
class TRUVeBancoItau : public TRUVeBancoClass {
public:
    explicit TRUVeBancoItau(TRUVeBanco* AOwner);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    // CNAB 240: the generic headers and trailers, segments P and Q, and R for an entry or a change of its
    // data with a second or third discount or a fine.
    QString DefineMovimento240(TRUVeTitulo* ATitulo) override;
    bool ComSegmentoR240(TRUVeTitulo* ATitulo) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q, Registro240* r) override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    // CNAB 400: record 1, or 61 for the wallets that send it; after record 1 the fine (2), PIX (3) and
    // e-mail and guarantor (5) records, after record 61 the message (62).
    const talvex::bankslip::CnabRecordLayout& DetalheRemessa400(TRUVeTitulo* ATitulo,
                                                                const Tabelas400& ATabelas) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;

    void DefineDataProtestoNegativacao(TRUVeTitulo* ATitulo);
    // Beneficiary inscription code of the CNAB 400 detail: "3"/"4" for a guarantor's CPF/CNPJ.
    QString DefineCodigoInscricaoEmpresa(TRUVeTitulo* ATitulo);
    QString CodEspecieToEspecieDoc(int CodEspecie);
    QString CodigoLiquidacao_Descricao(const QString& CodLiquidacao);
    // Wallets 106, 107, 122, 142, 143, 195, 196 and 198: the barcode carries the company's own number and the
    // client code the bank gave it, so a slip of them needs both.
    static bool walletCarriesClientCode(const QString& carteira);

protected:
    // The CNAB 400 tables the constructor sets, written beside the records.
    static const Tabelas400& tabelasRemessa400();
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineTipoInscricaoSacado(TRUVeTitulo* ATitulo) override;
    // The instruction of the record; unlike a title setter it never writes back into the title.
    QString DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) override;
    QString DefineConvenio(int Width) override;
    QString DefineAgenciaDigito() override;
    QString DefineContaDigito() override;
    QString DefineDigitoAgenciaConta() override;
    QString DefineReservadoHeader240() override;
    void NaoPermiteFiltroWSNenhum() override;
    QString DefineNossoNumeroRetorno(const QString& ALinha) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    // The CNAB 400 return: the header's account and the first detail's tax id checked, the PIX record
    // (type 3) after a title.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    void LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha, int ANumeroLinha) override;
    static const talvex::bankslip::CnabRecordLayout& RetornoDetalhe400();

    QString fTipoOcorrenciaRemessa = QStringLiteral("01");
    QDate fDataProtestoNegativacao;
    QString fDiasProtestoNegativacao;
};
