#pragma once

#include "bankslip/cnab_record.h"

// Banco da Amazônia's records, shared by the writer, the readers and whoever reads a file back. The lot
// trailer is the standard one.
namespace talvex::bankslip::amazonia {

const CnabRecordLayout& headerArquivo();
const CnabRecordLayout& headerLote();
const CnabRecordLayout& segmentoP();
const CnabRecordLayout& segmentoQ();
const CnabRecordLayout& segmentoR();
const CnabRecordLayout& trailerArquivo();

// The CNAB 240 return's segment T of an agreement of six characters: the number after six positions of its
// own.
const CnabRecordLayout& retornoSegmentoTConvenio6();

// The CNAB 400 return: one header, and a detail in layout A (agreements of up to 6 characters) or B.
const CnabRecordLayout& retornoHeader400();
const CnabRecordLayout& retornoDetalhe400A();
const CnabRecordLayout& retornoDetalhe400B();

} // namespace talvex::bankslip::amazonia
