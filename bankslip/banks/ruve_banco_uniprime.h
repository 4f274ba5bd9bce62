#pragma once

#include "bankslip/banks/ruve_banco_bradesco.h"
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/cnab_record.h"

namespace talvex::bankslip::uniprime {

// The CNAB 400 records of Uniprime and Sisprime: header, detail "1", message "2" and trailer.
const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& mensagem400();
const CnabRecordLayout& trailer400();

} // namespace talvex::bankslip::uniprime

// Uniprime, bank 099: Bradesco's free field, check digit ("P") and code tables under its own number, its own
// CNAB 400 records and no CNAB 240 remittance.
class TRUVeBancoUniprime : public TRUVeBancoBradesco {
public:
    explicit TRUVeBancoUniprime(TRUVeBanco* AOwner);

    using TRUVeBancoBradesco::CodMotivoRejeicaoToDescricao;
    // The Bradesco-family motive table with the bank's differences.
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;
    // The standard CNAB 400 path, not Bradesco's own detail.
    void GerarRegistroTransacao400(TRUVeTitulo* ATitulo,
                                   talvex::bankslip::RemittanceFile& ARemessa) override {
        TRUVeBancoClass::GerarRegistroTransacao400(ATitulo, ARemessa);
    }
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    void DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito, TRUVeTitulo* ATitulo) override;
    QString DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) override;

    talvex::bankslip::bradescoFamilia::Banco fpFamilia = talvex::bankslip::bradescoFamilia::Banco::Uniprime;
};

// Sisprime, bank 084: Uniprime's records under its own number and name, with the bank's protest and
// negative-record instruction (5 to 55 days).
class TRUVeBancoSisprime : public TRUVeBancoUniprime {
public:
    explicit TRUVeBancoSisprime(TRUVeBanco* AOwner);

protected:
    QString DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) override;
};
