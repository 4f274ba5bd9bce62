#pragma once

// The frame of the INI text forms other programs hand a fiscal document in: the INI object with its reading
// and writing rules, the text form of every kind of value, the numbering of repeated sections and the
// escapes. Nothing here knows a document; the key tables of a family sit on top (ini_campos.h).
//
// The object follows the form, not profile-file habits: lines trimmed, ";" comments, values literal (no
// quotes removed), the lines under a repeated section header ignored, the first of a repeated key winning,
// section and key names compared under Unicode case folding. Escapes are decoded per value after the text
// is split, so an escaped line break inside a value can never open a section.

#include "platform/base/currency.h"
#include "platform/base/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <initializer_list>
#include <optional>
#include <vector>

namespace talvex::dfe::ini {

class IniTexto {
public:
    IniTexto() = default;
    // The lines of an INI text by the reading rules.
    explicit IniTexto(const QStringList& linhas);

    // The value of a key, escapes decoded; nothing when the section or key is absent or the line has no "=".
    std::optional<QString> valor(const QString& secao, const QString& chave) const;
    // A section exists once its header was read or a key written into it.
    bool existe(const QString& secao) const;

    // Writes a key's text as it stands (the caller escapes it); a key written again keeps its place.
    void gravar(const QString& secao, const QString& chave, const QString& texto);
    // Every line ended by CR LF, no blank lines.
    QString texto() const;

private:
    struct Chave {
        QString nome;
        std::optional<QString> valor;
    };
    struct Secao {
        QString nome;
        std::vector<Chave> chaves;
        QHash<QString, int> indice; // folded key name -> position
    };
    Secao& secao(const QString& nome);
    const Secao* achar(const QString& nome) const;

    std::vector<Secao> FSecoes;
    QHash<QString, int> FIndice; // folded section name -> position
    int FUltima = -1;            // the section written last: a writer fills one section at a time
    // The section looked up last, by its name as asked: a reader takes a table's keys from one section.
    mutable QString FNomeLido;
    mutable int FLida = -2; // -2: none asked yet; -1: that name is no section
};

// Where a value came from, for the messages that refuse it.
struct Local {
    QString secao;
    QString chave;
};

// The values the form refuses raise EConvertError naming the key, its section and the text.
[[noreturn]] void recusar(const Local& l, const QString& valor, const QString& oQueDeviaSer);

// Integers: optional sign and decimal digits, or "0x" and hexadecimal digits. False for anything else.
bool lerInteiro(const QString& texto, int& valor);
QString inteiroParaTexto(int v);
int inteiroOuRecusar(const QString& texto, const Local& l);
// The same for counts of up to eighteen digits.
qint64 inteiro64OuRecusar(const QString& texto, const Local& l);

// Decimals: "," and "." both separate the decimals; of several separators only the last counts, the others
// group thousands (1.234,56 and 1,234.56); an exponent may follow ("1E-5", "1,5E-6").
bool lerDecimal(const QString& texto, double& valor);
double decimalOuRecusar(const QString& texto, const Local& l);
DecimalExato decimalExatoOuRecusar(const QString& texto, const Local& l);
QString decimalExatoParaTexto(const DecimalExato& v);
// The same text straight to four decimals from its digits, halves to even (0,00015 gives 0,0002).
bool lerMoeda(const QString& texto, Currency& valor, bool& foraDoLimite);
Currency moedaOuRecusar(const QString& texto, const Local& l);
// General form, decimal comma, no grouping, no trailing zeros, exponent below 0.0001 ("1E-5").
QString decimalParaTexto(double v);
QString moedaParaTexto(const Currency& v);

// Dates and date-times: "0" or empty is no date, and so is 30/12/1899; "." "-" "/" separate day, month and
// year; a blank and a time may follow, or a time stands alone on the zero date; a final "Z" or UTC offset
// is kept as the instant's offset. Raises through recusar for anything else.
QDateTime dataHoraOuRecusar(const QString& texto, const Local& l);
// dd/mm/yyyy; no date is 30/12/1899.
QString dataParaTexto(const QDate& d);
// dd/mm/yyyy hh:nn:ss, the time left out at midnight; no date is 30/12/1899.
QString dataHoraParaTexto(const QDateTime& d);
// Always dd/mm/yyyy hh:nn:ss.
QString dataHoraFixaParaTexto(const QDateTime& d);

// A value as written: a line break becomes the marker the XML writer uses for it, other control
// characters and a backslash that would start an escape become "\xHH".
QString escapar(const QString& valor, const QString& quebraLinha);
// "\xHH" gives the Windows-1252 character of byte HH, once, left to right.
QString desescapar(const QString& valor);

// Repeated sections: a prefix and the number padded to the family's width.
QString numerada(const QString& prefixo, int n, int largura);
// The largest number a width can name (999 for three digits).
int maximoNumerado(int largura);
// The text of the first of the names present in the section (a key before its older names); nothing when
// none is present or its text ends a list: exactly "FIM", or empty (or only blanks, where `brancoTermina`).
std::optional<QString> valorOuFim(const IniTexto& ini, const QString& secao,
                                  std::initializer_list<const char*> nomes, bool brancoTermina = false);

} // namespace talvex::dfe::ini
