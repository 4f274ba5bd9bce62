#pragma once

#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco_class.h"

#include <optional>

namespace talvex::bankslip::bradesco {

// Record "1" of the bank's CNAB 400 remittance; the banks on its layout start from it.
const CnabRecordLayout& registro1();
// Record "2", messages with the second and third discounts and the title's number, its text as given;
// the bank writes it in capitals, Bocom BBM with its own message fields.
const CnabRecordLayout& registro2();
// Record "7", the guarantor's address, which correspondents on its layout write too.
const CnabRecordLayout& registro7();
// The title's first invoice key in the 44 characters after a detail of 400, as the banks on the layout
// write it; none for a title without invoices or whose first has no key (the record stays at 400).
QString chaveNFe400(TRUVeTitulo* ATitulo);
// The title's fine as a percentage: a fixed amount over the document's value (none for a value of zero).
double percentualMulta(TRUVeTitulo* ATitulo);

} // namespace talvex::bankslip::bradesco

// Bradesco, bank 237: its own free field, "P" check digit, CNAB 400 records 1, 2 and 7 (record 1 grows to 444
// characters with an NF-e key), CNAB 240 segments P, Q and R, and its code tables.
class TRUVeBancoBradesco : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBradesco(TRUVeBanco* AOwner);

    // The wallet and the nosso número weighed as they stand, without the text of both; final so that the
    // digit always weighs what MontarCampoCalculoDigito gives.
    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) final;
    // Record 1 (400 characters, 444 with the title's NF-e key) and the following records; a bank of the
    // family with a detail table of its own goes by the standard path.
    void GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                   talvex::bankslip::RemittanceFile& aRemessa) override;
    // CNAB 240: segments P and Q, and R only with a second or third discount or a fine, the wallet's and the
    // number's sizes checked; the generic headers and trailers.
    const Tabelas240* LayoutsRemessa240() const override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q, Registro240* r) override;

    using TRUVeBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) override;

    double CalcularMoraDiaria(TRUVeTitulo* ATitulo);

protected:
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) final;
    QString FormatarDigitoFinal() override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    void DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito, TRUVeTitulo* ATitulo) override;
    // Segment P carries the number alone; its digit has a field of its own.
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;
    // Segment Q's address ends with the district.
    QString DefineEnderecoSacado240(TRUVeTitulo* ATitulo) override;
    // Record "2" with the message lines after the first, and record "7" with the guarantor's address.
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    void LerRetorno400Transacao4(TRUVeTitulo* ATitulo, const QString& ALinha) override;
    // A CNAB 400 return read with the complete number: one digit more, the check digit.
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    // The table of record "1"; a bank on Bradesco's layout gives its own changes of it.
    virtual const talvex::bankslip::CnabRecordLayout& registroTransacao400() const;
    // Record "7" with the guarantor's address and this sequence number; none when the title has no
    // guarantor.
    std::optional<talvex::bankslip::CnabRecordWriter> RegistroAvalista400(TRUVeTitulo* RUVeTitulo,
                                                                          int sequencial);
    // The fields of record "2" after the messages (second and third discounts, wallet, account, number,
    // sequence), which a bank on the layout writes after its own messages too.
    void PreencherRegistro2(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& w, int sequencial);
    // Fills record "1" of the title with this sequence number, into a writer that starts as the file's
    // template of the record (modeloRegistro1); returns the title's NF-e key in the 44 characters that
    // follow the record, or nothing.
    QString PreencherRegistroTransacao400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& w,
                                          int sequencial);

    // Wallet of two characters and nosso número of 11 digits: any other size would shift the barcode and the
    // records.
    // A remittance may leave the number to the bank (empty); a barcode may not.
    void checkBradescoSizes(TRUVeTitulo* ATitulo, bool numeroVazioAceito = false);

private:
    // The fields of record "1" each title sets, found once per layout.
    struct CamposRegistro1 {
        explicit CamposRegistro1(const talvex::bankslip::CnabRecordLayout& l);
        const talvex::bankslip::CnabField &carteira, &seuNumero, &codigoMulta, &percentualMulta, &nossoNumero,
            &digitoNossoNumero, &descontoDia, &carteiraEnvio, &ocorrencia, &numeroDocumento, &vencimento,
            &valor, &especie, &emissao, &instrucoes, &moraDiaria, &dataDesconto, &valorDesconto, &iof,
            &abatimento, &tipoInscricao, &inscricao, &nomeSacado, &endereco, &mensagemSacado, &cep,
            &complemento, &sequencial;
    };
    // Record "1" as every title of a file starts it: the layout's empty record with the beneficiary's branch,
    // account and account digit written, made again only when the layout or one of those texts is another
    // (a copy of each is kept, so an edit gives it another address).
    struct ModeloRegistro1 {
        const talvex::bankslip::CnabRecordLayout* layout = nullptr;
        QString agencia, conta, contaDigito;
        std::optional<CamposRegistro1> campos;
        std::optional<talvex::bankslip::CnabRecordWriter> registro;
    };
    const ModeloRegistro1& modeloRegistro1();
    ModeloRegistro1 m_modeloRegistro1;
    // The check digit of the nosso número of this wallet.
    QString digitoNossoNumero(const QString& carteira, const QString& nossoNumero);
    void checkBradescoSizes(const QString& carteira, const QString& nossoNumero, bool numeroVazioAceito);
    // The last occurrence code asked for, by kind and layout: a file's titles nearly always share one.
    QString m_codigoOcorrencia;
    int m_tipoOcorrencia = -1;
    TRUVeLayoutRemessa m_layoutOcorrencia = TRUVeLayoutRemessa::c400;
};
