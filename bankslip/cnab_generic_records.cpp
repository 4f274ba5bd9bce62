// The generic layout: the standard records with the changes of the generic bank class.
#include "bankslip/cnab_generic_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::generic {

const CnabRecordLayout& mensagem400() {
    return cnab400::mensagem();
}

const CnabRecordLayout& retornoHeader400() {
    return cnab400::headerRetorno();
}

const CnabRecordLayout& retornoDetalhe400() {
    return cnab400::detalheRetorno();
}

QString bancoRetorno400(const QString& AHeader) {
    return CnabRecordReader(cnab400::headerRetorno(), AHeader, 1).text("banco");
}

const CnabRecordLayout& retornoHeader240() {
    return cnab240::headerArquivo();
}

const CnabRecordLayout& retornoSegmentoU() {
    return cnab240::segmentoU();
}

} // namespace talvex::bankslip::generic
