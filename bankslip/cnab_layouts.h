#pragma once

#include "bankslip/cnab_record.h"

// The standard records every bank's layout starts from. A bank's table is one of these with its changes
// (CnabRecordLayout's derived constructor); readers and writers go through the same tables.
namespace talvex::bankslip::cnab240 {

const CnabRecordLayout& headerArquivo();
const CnabRecordLayout& headerLote();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& segmentoR();
// Segment R of a bank that takes no second or third discount: their codes "0", dates and amounts zeros.
const CnabRecordLayout& segmentoRSemDescontos();
const CnabRecordLayout& segmentoS();
// Segment Q of a bank that takes the payer's and the guarantor's kind in one digit, their tax ids in 15, and
// the postal code as its five digits and its suffix of three.
const CnabRecordLayout& segmentoQCepComSufixo();
const CnabRecordLayout& segmentoT();
const CnabRecordLayout& segmentoU();
// Segment W of a return: the motive of an occurrence on the payer's data (Caixa, Sicoob).
const CnabRecordLayout& segmentoW();
const CnabRecordLayout& segmentoY();
// Segment Y of a return with the title's Pix charge (identification 03): its location and transaction id.
const CnabRecordLayout& segmentoYPix();
// Segment Y of a remittance with the title's first two invoices (identification 52): number, amount, date
// and access key of each.
const CnabRecordLayout& segmentoYNotas();
const CnabRecordLayout& trailerLote();
const CnabRecordLayout& trailerArquivo();

// The record type (position 8) and, of a detail, its segment letter (position 14); a null character when the
// line is too short.
QChar tipoRegistroDe(const QString& line);
QChar segmentoDe(const QString& line);

} // namespace talvex::bankslip::cnab240

namespace talvex::bankslip::cnab400 {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe();
const CnabRecordLayout& mensagem();
const CnabRecordLayout& trailer();
const CnabRecordLayout& headerRetorno();
const CnabRecordLayout& detalheRetorno();
const CnabRecordLayout& trailerRetorno();

// Records several banks share beyond the standard ones: the message record of five 69-position lines (type
// "20"), the invoices record (type 4, three invoices a record) and the drawer-guarantor's record (type 5).
const CnabRecordLayout& mensagemCincoLinhas();
const CnabRecordLayout& notasFiscais();
const CnabRecordLayout& sacadorAvalista();

} // namespace talvex::bankslip::cnab400
