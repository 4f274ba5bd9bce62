#pragma once

#include "bankslip/banks/ruve_banco_fibra_registros.h"
#include "bankslip/cnab_record.h"

#include <QStringList>
#include <vector>

class TRUVeTitulo;

// Banco Fibra's CNAB 400 records; the message, NF-e (4) and guarantor (5) records and their writers are
// shared with the banks that copy them.
namespace talvex::bankslip::fibra {

const CnabRecordLayout& retornoHeader400();

// The family's change to the text of its records: ASCII letters in capitals, but for the NF-e records
// (type 4), which go as written.
QString maiusculasMenosNotas(const QString& linha);
// The records after a title's detail, each added to `registros` and numbered on from `sequencial`, the
// number of the first of them:
// a message record of the lines from `primeira` on (each through `ajuste` when given), when there are any,
// in Fibra's five-line message table or another bank's of the same fields;
void acrescentarMensagem(std::vector<CnabRecordWriter>& registros, qsizetype sequencial,
                         const QStringList& linhas, qsizetype primeira = 0,
                         QString (*ajuste)(const QString&) = nullptr,
                         const CnabRecordLayout& layout = mensagem400());
// the title's NF-e records, three to a record;
void acrescentarNotasFiscais(std::vector<CnabRecordWriter>& registros, qsizetype sequencial,
                             TRUVeTitulo* titulo);
// the guarantor record under the inscription code given, when the guarantor has a tax id.
void acrescentarAvalista(std::vector<CnabRecordWriter>& registros, qsizetype sequencial, TRUVeTitulo* titulo,
                         const QString& tipoInscricao);

} // namespace talvex::bankslip::fibra
