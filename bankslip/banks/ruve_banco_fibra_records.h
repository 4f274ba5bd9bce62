#pragma once

#include "bankslip/cnab_record.h"

#include <QStringList>

class TRUVeTitulo;

// Banco Fibra's CNAB 400 records; the NF-e (4) and guarantor (5) records are shared with the banks that copy
// them.
namespace talvex::bankslip::fibra {

const CnabRecordLayout& header400();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& mensagem400();
const CnabRecordLayout& notasFiscais400(); // three NF-e of 80 characters each
const CnabRecordLayout& avalista400();
const CnabRecordLayout& retornoHeader400();

// The title's NF-e records, three to a record, numbered from `sequencial` on.
QStringList registrosNotasFiscais(TRUVeTitulo* titulo, qsizetype sequencial);
// The guarantor record under the inscription code given, upper-cased; empty when the guarantor has no tax id.
QString registroAvalista(TRUVeTitulo* titulo, const QString& tipoInscricao, qsizetype sequencial);
const CnabRecordLayout& retornoDetalhe400();
// The detail of any entry but a refused one, which has its reason where these have their amounts.
const CnabRecordLayout& retornoDetalhe400Valores();
// The detail of a refused entry: the reason as text.
const CnabRecordLayout& retornoDetalhe400Recusado();

} // namespace talvex::bankslip::fibra
