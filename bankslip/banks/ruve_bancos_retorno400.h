#pragma once

#include "bankslip/cnab_record.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TRUVeBoleto;
class TRUVeCedente;
class TRUVeTitulo;

namespace talvex::bankslip {

// A CNAB 400 return of another bank, or one without a line after its header, is refused before anything of
// it is read.
void conferirRetorno400(TRUVeBoleto* comp, const QStringList& linhas, bool doBanco, const QString& nomeBanco);

// The dates and amounts of a return detail into its title, read in the record's order (a due or credit
// date left blank keeps the title's); the amount paid, which each bank files under its own fields, is given
// back.
Currency lerValoresRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r);

// The assignor's tax id as the file gives it; one the validator refuses leaves the old value, and the
// titles are read either way.
void tomarInscricaoDoRetorno(TRUVeCedente* cedente, const QString& inscricao);

// A nosso número with anything but digits (blanks around allowed) refuses the file, naming the line and the
// positions of the detail's field.
void conferirNossoNumero400(const CnabRecordReader& r, const CnabRecordLayout& detalhe,
                            const QString& arquivo);

// The standard detail's occurrence, dates and values read once in their order, so that one that cannot be
// read refuses the file.
void conferirValoresDetalhe400(const CnabRecordReader& r, const CnabRecordLayout& detalhe);

// The assignor's kind and tax id in the first detail (line 2) of a CNAB 400 return: a natural person by the
// kind code 1 read as a number, whose tax id is the field's last 11 digits.
struct InscricaoRetorno400 {
    bool pessoaFisica = false;
    QString inscricao;
};
InscricaoRetorno400 inscricaoRetorno400(const QStringList& linhas);

// The file's number and date from the return header's fields, the assignor's kind, and, when the component
// reads the assignor from the return, its tax id, company code and name.
void tomarCedenteRetorno400(TRUVeBoleto* comp, const CnabRecordReader& header,
                            const InscricaoRetorno400& inscricao, const QString& codigoEmpresa,
                            const QString& nome);

} // namespace talvex::bankslip
