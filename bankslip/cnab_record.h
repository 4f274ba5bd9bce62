#pragma once

// The bank slips' names of the shared position formatter (platform/base/registro_posicional.h), which the
// CNAB remittances and returns are written and read with.

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_remittance.h"
#include "platform/base/registro_posicional.h"

#include <cstring>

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

// Whether two fields hold the same text: a few positions compared eight bytes at a time, in line.
inline bool cnabMesmoTexto(QStringView x, QStringView y) {
    if (x.size() != y.size())
        return false;
    const char* a = reinterpret_cast<const char*>(x.data());
    const char* b = reinterpret_cast<const char*>(y.data());
    std::size_t n = std::size_t(x.size()) * sizeof(QChar);
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        quint64 p, q;
        std::memcpy(&p, a, 8);
        std::memcpy(&q, b, 8);
        if (p != q)
            return false;
    }
    if (n >= 4) {
        quint32 p, q;
        std::memcpy(&p, a, 4);
        std::memcpy(&q, b, 4);
        if (p != q)
            return false;
        a += 4, b += 4, n -= 4;
    }
    // Whole characters: what is left is one or none.
    return n == 0 || (a[0] == b[0] && a[1] == b[1]);
}

// One field of a title's record read from every title of a file, which mostly repeat its text (zeros, the
// file's dates): the value read from the last line with the same text there is taken again. The lines must
// outlive it (the file's lines while it is read).
template <class T, T (CnabRecordReader::*Ler)(const CnabField&) const> class CnabCampoRepetido {
public:
    explicit CnabCampoRepetido(const CnabField& campo) : m_campo(campo) {}
    T operator()(const CnabRecordReader& r) {
        const QStringView lido = r.view(m_campo);
        if (m_lido.isNull() || !cnabMesmoTexto(lido, m_lido)) {
            m_valor = (r.*Ler)(m_campo);
            m_lido = lido;
        }
        return m_valor;
    }

private:
    const CnabField& m_campo;
    QStringView m_lido;
    T m_valor{};
};
using CnabValorRepetido = CnabCampoRepetido<Currency, &CnabRecordReader::currency>;
using CnabDataRepetida = CnabCampoRepetido<QDate, &CnabRecordReader::date>;

// A value of a width of its own (an account, a code or a modality as configured, a number built for a slip)
// read by the fields of a layout of its parts, as CnabRecordReader reads a line but without its width
// checked: a field reads as far as the value reaches (empty where it does not), positions past the
// layout's are not read. The layout must outlive it (a static table).
class CnabPartesValor {
public:
    CnabPartesValor(const CnabRecordLayout& layout, const QString& valor)
        : m_layout(layout), m_valor(valor) {}
    QStringView view(const char* id) const;
    QString text(const char* id) const { return view(id).toString(); }

private:
    const CnabRecordLayout& m_layout;
    QString m_valor;
};

// A postal code's eight positions: the five of the code and the three of its suffix ("cep", "sufixo"),
// which some records hold in fields of their own.
const CnabRecordLayout& cnabPartesCep();

// What of a text the field does not hold: the characters past its size (none for a text that fits), which
// a bank carries over to a record of its own.
inline QStringView cnabAlemDoCampo(const CnabField& campo, QStringView texto) {
    return texto.size() > campo.size ? texto.sliced(campo.size) : QStringView();
}

// The digits of a number a bank writes in a field its table keeps as text (a tax id, a branch, an account,
// a nosso número): blanks around them are the field's fill and are dropped; any other sign, or a blank
// between digits, refuses the file naming the line and the field, since dropping it names another number.
QString cnabDigitosLidos(const CnabRecordReader& r, const char* id);
// The same for `size` characters at the 1-based `position` of a line read without a table.
QString cnabDigitosLidos(const QString& linha, int numeroLinha, int position, int size, const QString& campo);

// Refuses a return of another account: the file's value of the field against the chosen account's, in the
// line given or the line being read.
[[noreturn]] void cnabRecusarOutraConta(const QString& campo, const QString& valor, const QString& daConta,
                                        int linha = 0);

} // namespace talvex::bankslip
