#pragma once

#include "bankslip/cnab_record.h"
#include "bankslip/ruve_boleto_types.h"

class TRUVeCedente;
class TRUVeTitulo;

// Banco do Brasil's remittance records, shared by its writers and by whoever reads them back, and the printed
// fields the banks on its layout share.
namespace talvex::bankslip::brasil {

// The slip's beneficiary field: agency and digit, then the account as a number and its digit.
QString campoCodigoCedente(const TRUVeCedente& cedente);
// The slip's wallet field: the wallet, and the variation after a slash when the account has one.
QString campoCarteira(const TRUVeTitulo& titulo, const QString& modalidade);

const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& segmentoS240();
const CnabRecordLayout& batchTrailer240();
const CnabRecordLayout& fileTrailer240();

const CnabRecordLayout& detalhe400Tipo1();
const CnabRecordLayout& detalhe400Tipo7();
const CnabRecordLayout& multa400();
const CnabRecordLayout& negativacao400();

// Instructions (157-160) and protest days (392-393) of a CNAB 400 detail; the title is not changed.
struct Instrucoes400 {
    QString instrucoes;
    QString diasProtesto;
    bool negativar = false;
};
Instrucoes400 instrucoes400(const TRUVeTitulo& t, const QString& comando);

// Whether the bank numbers the CNAB 400 titles of the wallet: 11, 31 and 51 always, 12, 15 and 17 unless the
// beneficiary issues the slip. Their number goes as 20 zeros and a blank digit.
bool bancoNumera400(int carteira, TRUVeResponEmissao emissao);

// The kind of collection of wallets 11 and 17 (a linked, discounted or vendor title); none for any other.
QString especieCobranca400(int carteira, TRUVeCaracTitulo caracteristica);

// Write-off days of CNAB 400: blanks unless the command is "01" or "39" and the limit is after the due date.
QString diasBaixa400(const TRUVeTitulo& t, const QString& comando);

// Write-off days for the commands "01" and "39", three blanks for the others.
QString diasBaixa(const TRUVeTitulo& t, const QString& comando);

} // namespace talvex::bankslip::brasil
