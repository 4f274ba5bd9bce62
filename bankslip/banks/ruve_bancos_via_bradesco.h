#pragma once

#include "bankslip/banks/ruve_banco_bradesco.h"

// Banks that collect on Bradesco's layout and change only a few of its pieces.

// Athena under Bradesco (237): its own CNAB 400 header and a detail record without the beneficiary's account;
// no message or guarantor record.
class TRUVeBancoAthenaBradesco : public TRUVeBancoBradesco {
public:
    explicit TRUVeBancoAthenaBradesco(TRUVeBanco* AOwner);

    // Bradesco's detail through Athena's table alone (its NF-e key after position 400 as Bradesco writes it).
    void RegistrosSeguintes400(TRUVeTitulo*, int, std::vector<talvex::bankslip::CnabRecordWriter>&) override {
    }

protected:
    const talvex::bankslip::CnabRecordLayout& registroTransacao400() const override;
};

// QI SCD (329): Bradesco's layout under its own number and name.
class TRUVeBancoQITechSCD : public TRUVeBancoBradesco {
public:
    explicit TRUVeBancoQITechSCD(TRUVeBanco* AOwner);

    using TRUVeBancoBradesco::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
};

// UY3 (457): Bradesco's layout under its own number and name.
class TRUVeBancoUY3 : public TRUVeBancoBradesco {
public:
    explicit TRUVeBancoUY3(TRUVeBanco* AOwner);
};

// A correspondent collecting under Bradesco's number (237) with a CNAB 400 remittance of its own: Bradesco's
// name, digit and sizes with a six-digit nosso número, Bradesco's CNAB 400 movement codes, no CNAB 240.
class TRUVeBancoCorrespondenteBradesco : public TRUVeBancoClass {
public:
    explicit TRUVeBancoCorrespondenteBradesco(TRUVeBanco* AOwner);
};
