#pragma once

// The bank slips' names of the shared position formatter (platform/base/registro_posicional.h), which the
// CNAB remittances and returns are written and read with.

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_remittance.h"
#include "platform/base/registro_posicional.h"

namespace talvex::bankslip {

using talvex::base::CnabCase;
using talvex::base::cnabDefinirLinhaEmLeitura;
using talvex::base::cnabDefinirOcorrenciasRetorno;
using talvex::base::CnabField;
using talvex::base::cnabFixedSize;
using talvex::base::CnabKind;
using talvex::base::cnabLinhaEmLeitura;
using talvex::base::cnabNameText;
using talvex::base::cnabNumericKind;
using talvex::base::CnabOcorrenciasRetorno;
using talvex::base::cnabPowerOfTen;
using talvex::base::CnabRecordReader;
using talvex::base::CnabRecordWriter;
using talvex::base::encodeCnabText;
using talvex::base::formatCnabField;
using talvex::base::writeCnabField;

// A bank's records refuse with the bank slips' exceptions.
const talvex::base::CnabRecusas& cnabRecusasBoleto();

struct CnabRecordLayout : talvex::base::CnabRecordLayout {
    CnabRecordLayout(const char* name, int length, std::initializer_list<CnabField> fields)
        : base::CnabRecordLayout(name, length, fields) {
        recusas = &cnabRecusasBoleto();
    }
    CnabRecordLayout(const char* name, CnabCase textCase, int length, std::initializer_list<CnabField> fields)
        : base::CnabRecordLayout(name, textCase, length, fields) {
        recusas = &cnabRecusasBoleto();
    }
    CnabRecordLayout(const char* name, const base::CnabRecordLayout& standard,
                     std::initializer_list<CnabField> changes)
        : base::CnabRecordLayout(name, standard, changes) {
        recusas = &cnabRecusasBoleto();
    }
    CnabRecordLayout(const char* name, CnabCase textCase, const base::CnabRecordLayout& standard,
                     std::initializer_list<CnabField> changes = {})
        : base::CnabRecordLayout(name, textCase, standard, changes) {
        recusas = &cnabRecusasBoleto();
    }
};

// A return line that cannot be read exactly: the whole file is refused. The reader of the file adds its
// name to the message.
class ECnabCampoInvalido : public ERUVeBoleto {
public:
    ECnabCampoInvalido(int linha, const QString& campo, const QString& valor, const QString& motivo);

    int Linha() const { return m_linha; }
    const QString& Campo() const { return m_campo; }
    const QString& Valor() const { return m_valor; }
    const QString& Motivo() const { return m_motivo; }
    // "Arquivo de retorno X, linha N, campo C: ..." with what to do.
    QString MensagemDoArquivo(const QString& arquivo) const;
    // A file of another account is whole and sound: the user is told to check where it came from, not to
    // ask the bank for it again.
    static ECnabCampoInvalido OutraConta(int linha, const QString& campo, const QString& valor,
                                         const QString& motivo);
    bool EhDeOutraConta() const { return m_outraConta; }

private:
    int m_linha;
    QString m_campo;
    QString m_valor;
    QString m_motivo;
    bool m_outraConta = false;
};

// Refuses a return of another account: the file's value of the field against the chosen account's, in the
// line given or the line being read.
[[noreturn]] void cnabRecusarOutraConta(const QString& campo, const QString& valor, const QString& daConta,
                                        int linha = 0);

} // namespace talvex::bankslip
