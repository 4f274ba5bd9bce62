#pragma once

#include "platform/base/currency.h"
#include "platform/base/eruve_exception.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVarLengthArray>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

// Fixed-width text records described as position tables (position, size, kind): one formatter writes them
// in the file's bytes (Windows-1252, one byte per position) and one reader reads them back exactly. Bank
// remittances and returns and the municipal text files of the NFS-e go through it.

namespace talvex::base {

// A record that cannot be written as its table says (a count or amount too long, a field of another
// record); the message names the record and the field.
class ERegistroPosicional : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// How a CNAB field is filled. Text keeps its first characters when too long; counts and amounts that do not
// fit are refused, since cutting them would send another number to the bank.
enum class CnabKind {
    Numeric,    // right-aligned, zero-filled
    Digits,     // digits only, then as Numeric (tax ids, postal codes)
    Alpha,      // left-aligned, blank-filled
    Name,       // as Alpha, reduced to letters, digits and blanks (names and addresses)
    NameRight,  // the same, right-aligned
    AlphaRight, // right-aligned, blank-filled
    Blanks,
    Zeros,
    Constant, // the field's fixed text
    Count,    // an integer, zero-filled
    Amount,   // value x 10^decimals rounded half to even, zero-filled
    Date6,    // ddmmyy
    Date8,    // ddmmyyyy
    Time6,    // hhmmss
    DateYmd8  // yyyymmdd
};

struct CnabField {
    const char* id;
    int position; // 1-based
    int size;
    CnabKind kind;
    int decimals = 2;
    const char* constant = nullptr;
    // The bank takes this text field in capitals only; the writer upper-cases it, letter by letter.
    bool upper = false;
};

// Counts and amounts, which are refused rather than cut when too long.
inline bool cnabFixedSize(CnabKind kind) {
    return kind == CnabKind::Count || kind == CnabKind::Amount;
}

// Fields whose empty form is zeros: numbers, counts, amounts, dates and times.
inline bool cnabNumericKind(CnabKind kind) {
    switch (kind) {
    case CnabKind::Numeric:
    case CnabKind::Digits:
    case CnabKind::Zeros:
    case CnabKind::Count:
    case CnabKind::Amount:
    case CnabKind::Date6:
    case CnabKind::Date8:
    case CnabKind::Time6:
    case CnabKind::DateYmd8:
        return true;
    default:
        return false;
    }
}

// How the text fields of a bank's record are cased when its manual asks for capitals throughout.
enum class CnabCase { AsGiven, Upper };

// How a family raises the refusals of its records: a record that cannot be written (its message) and a
// line that cannot be read (line, field, value, why). Without its own, ERegistroPosicional and
// ECampoPosicionalInvalido.
struct CnabRecusas {
    void (*registro)(const QString& mensagem);
    void (*campo)(int linha, const QString& campo, const QString& valor, const QString& motivo);

    // The family's refusal; the neutral one should its hook return.
    [[noreturn]] void Registro(const QString& mensagem) const;
    [[noreturn]] void Campo(int linha, const QString& campo, const QString& valor,
                            const QString& motivo) const;
};
const CnabRecusas& cnabRecusasPadrao();

// One record type: its fields cover positions 1 to length without gap or overlap.
struct CnabRecordLayout {
    CnabRecordLayout(const char* name, int length, std::initializer_list<CnabField> fields);
    CnabRecordLayout(const char* name, CnabCase textCase, int length,
                     std::initializer_list<CnabField> fields);
    // A bank's record: the standard one with the fields of `changes` put over the positions they take. Each
    // change replaces the standard fields it overlaps; what those leave uncovered must be covered by other
    // changes, so a bank's table is checked as strictly as the standard one. Changes past the standard's end
    // lengthen the record (a bank's longer detail).
    CnabRecordLayout(const char* name, const CnabRecordLayout& standard,
                     std::initializer_list<CnabField> changes);
    // The same, with every text field (free text, names, constants) in capitals when `textCase` says so.
    CnabRecordLayout(const char* name, CnabCase textCase, const CnabRecordLayout& standard,
                     std::initializer_list<CnabField> changes = {});

    const char* name;
    int length;
    std::vector<CnabField> fields;
    const CnabRecusas* recusas = &cnabRecusasPadrao();

    const CnabField& field(const char* id) const;
    // -1 when the record has no such field.
    int indexOf(const char* id) const;

    // The record with every field written empty (constants, zeros, blanks), which a writer starts from;
    // as text and in the file's bytes.
    const QString& emptyLine() const { return m_emptyLine; }
    const QByteArray& emptyBytes() const { return m_emptyBytes; }

    // The numeric fields a reader checks in a title's record (all but the zeros), by index, and one bit per
    // position (bit p - 1 of word (p - 1) / 64) for those of them up to 18 positions, whose digits always
    // make a number: a line with digits at all of these passes at once.
    const std::vector<int>& checkedFields() const { return m_checkedFields; }
    // Whether one of them is wider than 18 positions, whose digits may still be too large a number.
    bool wideNumbers() const { return m_wideNumbers; }
    const std::vector<quint64>& digitPositions() const { return m_digitPositions; }
    // The positions of those fields but their first, in the same form: a field is all digits or all blanks
    // when no character of these differs in kind (digit or not) from the one before it.
    const std::vector<quint64>& fieldInteriors() const { return m_fieldInteriors; }
    // Whether the field is one of this record's that a title's record has checked.
    bool isCheckedField(const CnabField& f) const {
        return &f >= fields.data() && &f < fields.data() + fields.size() && cnabNumericKind(f.kind) &&
               f.kind != CnabKind::Zeros;
    }
    // The field of a title's record that holds its return occurrence code ("ocorrencia", else
    // "movimento", two positions); -1 when the record has none.
    int occurrenceField() const { return m_occurrenceField; }
    // Where the code is when that field is blank ("ocorrenciaPadrao"); -1: nowhere else.
    int occurrenceAlternative() const { return m_occurrenceAlternative; }

private:
    void buildIndex();
    void applyCase(CnabCase textCase);
    void buildEmptyLine();

    QHash<QByteArray, int> m_index;
    // Field index by the address of its id: callers name fields by the table's own literals, which the
    // linker keeps once, so most look-ups need neither the text nor its hash. Open addressing, a power of
    // two.
    std::vector<std::pair<const char*, int>> m_byAddress;
    QString m_emptyLine;
    QByteArray m_emptyBytes;
    std::vector<int> m_checkedFields;
    bool m_wideNumbers = false;
    std::vector<quint64> m_digitPositions;
    std::vector<quint64> m_fieldInteriors;
    int m_occurrenceField = -1;
    int m_occurrenceAlternative = -1;
};

// Fills the fields of one record and builds it, in the file's bytes (Windows-1252, one byte per position);
// a field left unset is written empty. Fields are named by id, or given as the layout's own fields found
// once (layout.field(id)) by writers that fill the same record for every title. Each value is formatted
// into the record as it is set; a count or amount too long for its field is refused by line() and
// appendTo(), the first such field by position, unless a later value of that field fits.
class CnabRecordWriter {
public:
    explicit CnabRecordWriter(const CnabRecordLayout& layout);
    // A record that starts as another writer's: a file's template record, with the fields every record of
    // the file shares already set, copied for each record that then sets only its own fields.
    CnabRecordWriter(const CnabRecordWriter&) = default;
    CnabRecordWriter& operator=(const CnabRecordWriter&) = delete;

    CnabRecordWriter& set(const char* id, const QString& value) { return set(id, QStringView(value)); }
    CnabRecordWriter& set(const char* id, QStringView value) {
        put(find(id), value);
        return *this;
    }
    CnabRecordWriter& set(const char* id, const char* value) {
        putText(find(id), value);
        return *this;
    }
    CnabRecordWriter& setCount(const char* id, qint64 value) {
        putCount(find(id), value);
        return *this;
    }
    CnabRecordWriter& setAmount(const char* id, long double value) {
        putAmount(find(id), value);
        return *this;
    }
    CnabRecordWriter& setAmount(const char* id, const Currency& value) {
        putAmount(find(id), value);
        return *this;
    }
    CnabRecordWriter& setDate(const char* id, const QDate& value) {
        putDate(find(id), value);
        return *this;
    }
    CnabRecordWriter& setTime(const char* id, const QTime& value) {
        putTime(find(id), value);
        return *this;
    }

    // The same by a field of the writer's layout; a field of another layout is refused.
    CnabRecordWriter& set(const CnabField& f, const QString& value) { return set(f, QStringView(value)); }
    CnabRecordWriter& set(const CnabField& f, QStringView value) {
        put(own(f), value);
        return *this;
    }
    CnabRecordWriter& set(const CnabField& f, const char* value) {
        putText(own(f), value);
        return *this;
    }
    // A zero or a null date into a field still empty is known here, without a call: most amounts and
    // several dates of a title are so.
    CnabRecordWriter& setCount(const CnabField& f, qint64 value) {
        if (!(value == 0 && zeroKeepsEmpty(own(f))))
            putCount(own(f), value);
        return *this;
    }
    CnabRecordWriter& setAmount(const CnabField& f, long double value) {
        if (!(value == 0 && zeroKeepsEmpty(own(f))))
            putAmount(own(f), value);
        return *this;
    }
    CnabRecordWriter& setAmount(const CnabField& f, const Currency& value) {
        if (!(value.raw() == 0 && zeroKeepsEmpty(own(f))))
            putAmount(own(f), value);
        return *this;
    }
    CnabRecordWriter& setDate(const CnabField& f, const QDate& value) {
        if (!(!value.isValid() && untouched(own(f))))
            putDate(own(f), value);
        return *this;
    }

    // The record as text.
    QString line() const;
    // The same at the end of `out`, without a text of its own: a title's records joined by CR LF are one
    // text.
    void appendLine(QString& out) const;
    // The record's bytes at the end of any output that takes them (a bank's remittance file, a municipal
    // text file): `out.appendBytes(const char*, qsizetype)` adds them with the file's line end.
    template <class Saida> void appendTo(Saida& out) const {
        checkFits();
        out.appendBytes(m_line.constData(), m_line.size());
    }

private:
    void put(const CnabField& f, QStringView value);
    // `n` characters of plain ASCII.
    void putAscii(const CnabField& f, const char* value, int n);
    // The whole field written, fill included: a field set before, a value too long or not plain ASCII. Out
    // of line, so that the usual value into a field still empty costs a few instructions.
    void putWhole(const CnabField& f, QStringView value);
    void putAsciiWhole(const CnabField& f, const char* value, int n);
    void putText(const CnabField& f, const char* value);
    void putCount(const CnabField& f, qint64 value);
    void putCountWhole(const CnabField& f, qint64 value, bool fresh);
    void putAmount(const CnabField& f, long double value);
    void putAmount(const CnabField& f, const Currency& value);
    void putDate(const CnabField& f, const QDate& value);
    // The date's `length` digits in the field's form.
    void putDateText(const CnabField& f, const char* text, int length);
    void putTime(const CnabField& f, const QTime& value);
    // Whether the value fits; a count or amount that does not is kept for line() to refuse.
    bool fits(const CnabField& f, qsizetype size, QStringView value, const char* ascii) {
        if (m_tooLong.empty() && (size <= f.size || !cnabFixedSize(f.kind)))
            return true;
        return fitsChecked(f, size, value, ascii);
    }
    bool fitsChecked(const CnabField& f, qsizetype size, QStringView value, const char* ascii);
    void checkFits() const;
    char* at(const CnabField& f) { return m_line.data() + f.position - 1; }

    // Writers mostly set fields in the order of the table: the few fields after the last one are tried
    // before the look-up.
    Q_ALWAYS_INLINE const CnabField& find(const char* id) {
        if (m_next < m_layout.fields.size() && m_layout.fields[m_next].id == id)
            return m_layout.fields[m_next++];
        return findFurther(id);
    }
    const CnabField& findFurther(const char* id);
    const CnabField& own(const CnabField& f) const {
        if (&f < m_layout.fields.data() || &f >= m_layout.fields.data() + m_layout.fields.size())
            notOwn(f);
        return f;
    }
    [[noreturn]] void notOwn(const CnabField& f) const;

    // Whether no value was put into the field: it holds its empty form.
    bool untouched(const CnabField& f) const {
        const std::size_t i = std::size_t(&f - m_layout.fields.data());
        return !(m_set[i / 64] & (quint64(1) << (i % 64)));
    }
    bool zeroKeepsEmpty(const CnabField& f) const { return cnabNumericKind(f.kind) && untouched(f); }

    // Whether the field still holds its empty form: an empty value, a zero or a null date into such a
    // field changes nothing, and most fields of a record are left so. Marks the field as set otherwise.
    Q_ALWAYS_INLINE bool keepsEmpty(const CnabField& f, bool empty) {
        bool fresh = false;
        return keepsEmpty(f, empty, fresh);
    }
    // The same, telling whether the field held its empty form before this value: such a field takes only
    // the value's characters, its fill being there already.
    Q_ALWAYS_INLINE bool keepsEmpty(const CnabField& f, bool empty, bool& fresh) {
        const std::size_t i = std::size_t(&f - m_layout.fields.data());
        quint64& word = m_set[i / 64];
        const quint64 bit = quint64(1) << (i % 64);
        fresh = !(word & bit);
        if (empty && fresh)
            return true;
        word |= bit;
        return false;
    }

    const CnabRecordLayout& m_layout;
    std::size_t m_next = 0;
    QVarLengthArray<char, 400> m_line;
    // One bit per field of the layout: set by a value.
    QVarLengthArray<quint64, 2> m_set;
    // Fields whose last value did not fit, refused by line().
    std::vector<std::pair<int, QString>> m_tooLong;
};

// A line that cannot be read exactly: the line, the field, its value and why.
class ECampoPosicionalInvalido : public ERegistroPosicional {
public:
    ECampoPosicionalInvalido(int linha, const QString& campo, const QString& valor, const QString& motivo);

    int Linha() const { return m_linha; }
    const QString& Campo() const { return m_campo; }
    const QString& Valor() const { return m_valor; }
    const QString& Motivo() const { return m_motivo; }

private:
    int m_linha;
    QString m_campo;
    QString m_valor;
    QString m_motivo;
};

// Reads the fields of one line by id, exactly: the line has the record's width, a numeric field holds
// digits only (all blanks reads as not given), a date is a real date (zeros or blanks: none). Anything else
// is refused naming the line, the field and its value (as the layout's refusals say).
class CnabRecordReader {
public:
    // lineNumber is the 1-based line of the file, for the message; 0 when not known.
    CnabRecordReader(const CnabRecordLayout& layout, const QString& line, int lineNumber = 0);

    QString text(const char* id) const { return text(at(id)); }
    QString trimmed(const char* id) const { return trimmed(at(id)); }
    // All blanks give the default.
    qint64 integer(const char* id, qint64 def = 0) const { return integer(at(id), def); }
    // Implied decimals of the field; all blanks give 0.
    double amount(const char* id) const { return amount(at(id)); }
    Currency currency(const char* id) const { return currency(at(id)); }
    // ddmmyy, ddmmyyyy or yyyymmdd as the field's kind says; zeros or blanks give a null date.
    QDate date(const char* id) const { return date(at(id)); }

    // The same by a field of the layout found once (layout.field(id)), for readers that take the same
    // fields from every line of a file.
    QString text(const CnabField& f) const;
    // The text without its blanks around, copied once.
    QString trimmed(const CnabField& f) const;
    qint64 integer(const CnabField& f, qint64 def = 0) const;
    double amount(const CnabField& f) const;
    Currency currency(const CnabField& f) const;
    QDate date(const CnabField& f) const;
    QStringView view(const CnabField& f) const;

    int lineNumber() const { return m_lineNumber; }
    // The whole line as read.
    const QString& line() const { return m_line; }
    // A title's record, whose numeric fields were all found to be digits or blanks when it was opened: up
    // to 18 positions they read without fail.
    bool numbersChecked() const { return m_numbersChecked; }

    // The field's characters inside the line, without a copy; valid while the reader lives.
    QStringView view(const char* id) const { return view(at(id)); }

private:
    const CnabField& at(const char* id) const;
    [[noreturn]] void refuse(const CnabField& f, const QString& motivo) const;
    // The digits of the field as a number; false when all blank.
    bool digits(const CnabField& f, qint64& value) const;
    // Every numeric field of a title's record digits or all blank.
    void checkNumbers();
    // The record's occurrence code one its bank writes.
    void checkOccurrence(const CnabField& f) const;

    const CnabRecordLayout& m_layout;
    QString m_line;
    int m_lineNumber;
    bool m_numbersChecked = false;
};

// The occurrence codes a bank writes in the title records of its returns of one layout: two digits, or
// the few two-letter codes some banks have. Built from a list such as "02 03 06 AB".
class CnabOcorrenciasRetorno {
public:
    explicit CnabOcorrenciasRetorno(const char* codigos);
    // The same, a code of two blanks taken too (a bank whose records may leave it blank).
    CnabOcorrenciasRetorno(const char* codigos, bool brancos) : CnabOcorrenciasRetorno(codigos) {
        if (brancos)
            m_outros.emplace_back(u' ', u' ');
    }
    bool aceita(QChar a, QChar b) const {
        const unsigned d1 = unsigned(a.unicode()) - u'0', d2 = unsigned(b.unicode()) - u'0';
        if (d1 <= 9 && d2 <= 9)
            return m_digitos[d1 * 10 + d2];
        return aceitaOutro(a, b);
    }

private:
    bool aceitaOutro(QChar a, QChar b) const;
    std::array<bool, 100> m_digitos{};
    std::vector<std::pair<char16_t, char16_t>> m_outros;
};

// While a return is read on this thread, the occurrence codes its bank writes (the bank's number and the
// layout for the message): a title's record whose code is outside them is refused. nullptr ends it.
void cnabDefinirOcorrenciasRetorno(const CnabOcorrenciasRetorno* tabela, int banco = 0, int layout = 0);

// The 1-based line of the file the last reader of this thread was opened on (0: none): a value a bank's
// reader takes from its line and the frame refuses afterwards (a nosso número, the assignor's tax id) is
// refused naming that line.
int cnabLinhaEmLeitura();
void cnabDefinirLinhaEmLeitura(int linha);

// 10^decimals, exact up to 10^27 (as std::pow gives it): the scale of a field's implied decimals.
long double cnabPowerOfTen(int decimals);

// Names and addresses as the banks' character set has them: letters and digits without accents, every other
// sign a blank. The writer applies it to Name fields; a bank that puts a name into a free field uses it too.
QString cnabNameText(const QString& value);

// `count` characters of text in Windows-1252, one byte each (a character the code page lacks, "?"), so
// that a record keeps its width whatever its text.
void encodeCnabText(const QChar* text, qsizetype count, char* out);

// Every field of the line formatted as its kind says, at its position.
QString formatCnabField(const CnabField& field, const QString& value, const CnabRecordLayout& layout);

// Writes the field's `size` characters at `out`, formatted as its kind says; a count or amount longer than
// the field throws.
void writeCnabField(const CnabField& field, QStringView value, const CnabRecordLayout& layout, QChar* out);

} // namespace talvex::base
