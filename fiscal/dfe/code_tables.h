/*
 * Turns enumeration values into document codes and back by position: the ordinal of a value is the
 * index of its entry. code writes, tryRead and readOrThrow read by exact comparison, and
 * readLegacy reads without regard to letter case. A table and the enumeration used with it must
 * therefore keep the same order, since an entry inserted in the middle shifts the meaning of those
 * after it. Where a code occurs twice, the readers differ: tryRead gives the first position,
 * readLegacy the last.
 */
#pragma once

// Code tables shared by both conversion families, one entry per value in ordinal order.

#include "platform/base/eruve_exception.h"

#include <QString>
#include <cstddef>

namespace dfe_tables {

// A reference to the array, not a pointer, so that N is deduced from the table passed and the
// loops and bounds checks below follow its real length.
template <std::size_t N> using Table = const char* const (&)[N];

// The ordinal is not the code: ordinal 0 gives "1" and ordinal 1 gives "2", so a number read from
// a document cannot simply be cast to the enumeration.
inline constexpr const char* TipoAmbiente[] = {"1", "2"};
inline constexpr const char* TipoEmissao[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
inline constexpr const char* ProcessoEmissao[] = {"0", "1", "2", "3"};
inline constexpr const char* TipoImpressao[] = {"0", "1", "2", "3", "4", "5"};
// Here the order is reversed against a bool: ordinal 0 gives "1" and ordinal 1 gives "0".
inline constexpr const char* Indicador[] = {"1", "0"};
// The blank first entry moves the codes up by one and makes empty text a valid reading, ordinal 0,
// where Indicador rejects it.
inline constexpr const char* IndicadorEx[] = {"", "1", "0"};
inline constexpr const char* TipoNFe[] = {"0", "1"};
inline constexpr const char* SituacaoDFe[] = {"1", "2", "3", "4"};
inline constexpr const char* IndAceitacao[] = {"0", "1"};

// The blank entry stands last here, at ordinal 10, so ordinals 0 to 9 equal their digits.
inline constexpr const char* OrigemMercadoria[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
// What both writers give for the ICMS CST; the partition, repass and other-state variants share the plain
// codes.
inline constexpr const char* CSTIcms[] = {"",   "00", "10", "20", "30", "40", "41", "45", "50", "51", "60",
                                          "70", "80", "81", "90", "90", "SN", "10", "90", "41", "60", "02",
                                          "15", "53", "61", "01", "12", "13", "14", "21", "72", "73", "74"};
// What the older reader accepts: the variants are told apart by their own reader codes.
inline constexpr const char* CSTIcmsLeitura[] = {
    "",   "00", "10", "20", "30", "40", "41",     "45",     "50",    "51",    "60",
    "70", "80", "81", "90", "91", "SN", "10part", "90part", "41rep", "60rep", "02",
    "15", "53", "61", "01", "12", "13", "14",     "21",     "72",    "73",    "74"};
inline constexpr const char* CSOSNIcms[] = {"",    "101", "102", "103", "201", "202",
                                            "203", "300", "400", "500", "900"};
// There is no blank entry, so empty text does not match: tryRead returns false and readOrThrow
// raises.
inline constexpr const char* CSTPisCofins[] = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
    "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
inline constexpr const char* IndIEDest[] = {"1", "2", "9"};
// "0" comes after "6", at ordinal 6, so code and ordinal differ by one for the others.
inline constexpr const char* RegTribISSQN[] = {"1", "2", "3", "4", "5", "6", "0"};
inline constexpr const char* IndIncentivo[] = {"1", "2"};
inline constexpr const char* TpIntegra[] = {"", "1", "2"};

// The leading zero is part of the code: "1" does not match "01".
inline constexpr const char* Modal[] = {"01", "02", "03", "04", "05", "06"};
inline constexpr const char* TipoRodado[] = {"00", "01", "02", "03", "04", "05", "06"};
inline constexpr const char* TipoCarroceria[] = {"00", "01", "02", "03", "04", "05"};
inline constexpr const char* UnidTransp[] = {"1", "2", "3", "4", "5", "6", "7"};
inline constexpr const char* UnidCarga[] = {"1", "2", "3", "4"};
inline constexpr const char* TpProp[] = {"0", "1", "2"};
inline constexpr const char* UnidMed[] = {"00", "01", "02", "03", "04", "05"};
inline constexpr const char* TipoNavegacao[] = {"0", "1"};

inline constexpr const char* CSTIBSCBS[] = {"",    "000", "010", "011", "200", "220", "221",
                                            "222", "400", "410", "510", "515", "550", "620",
                                            "800", "810", "811", "820", "830"};
inline constexpr const char* CCredPres[] = {"",   "01", "02", "03", "04", "05", "06",
                                            "07", "08", "09", "10", "11", "12", "13"};
inline constexpr const char* TpEnteGov[] = {"", "1", "2", "3", "4"};
inline constexpr const char* TpOperGov[] = {"", "1", "2"};

// Some codes occur at two ordinals. "110112" stands at 7 and again at 53, so tryRead gives 7 and
// readLegacy 53; both ordinals write the same text.
inline constexpr const char* TipoEvento[] = {
    "-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113", "110114",
    "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601", "610611", "990900",
    "111500", "111501", "111502", "111503", "411500", "411501", "411502", "411503", "610500", "990910",
    "000000", "610610", "610110", "110170", "310610", "110115", "310611", "610614", "610510", "610514",
    "610554", "610615", "790700", "240130", "240131", "240140", "240150",
    // second column
    "240160", "240170", "440130", "440140", "440150", "440160", "110112", "110116", "110180", "110181",
    "110115", "240140", "240150", "240170", "110116", "110117", "310112", "110130", "110131", "110150",
    "610130", "610131", "110117", "110118", "610111", "110190", "110191", "110192", "110193", "110750",
    "110751", "510630", "110001", "112110", "112120", "112130", "112140", "211110", "211120", "211124",
    "211128", "211130", "211140", "211150", "212110", "212120", "112150"};

// Catches an entry added or dropped by mistake, but not two entries exchanged.
static_assert(std::size(TipoEvento) == 94);
// The same ordinal must name the same value in both tables. With CSTIcms, tryRead takes "10" as
// ordinal 2 though 17 writes it too; CSTIcmsLeitura spells 17 as "10part", which keeps the two
// apart.
static_assert(std::size(CSTIcms) == 33 && std::size(CSTIcmsLeitura) == 33);

template <class E, std::size_t N> QString code(E v, Table<N> t) {
    // A negative value becomes a huge index in this cast, so the single test below covers both
    // ends of the range and yields a null string instead of reading outside the table.
    const auto i = static_cast<std::size_t>(v);
    return i < N ? QString::fromLatin1(t[i]) : QString();
}

// Current family: exact comparison, first match.
template <class E, std::size_t N> bool tryRead(const QString& s, E& out, Table<N> t) {
    for (std::size_t i = 0; i < N; ++i) {
        if (s == QLatin1String(t[i])) {
            out = static_cast<E>(i);
            return true;
        }
    }
    // out is left untouched when nothing matches, so a caller may set its own default beforehand.
    return false;
}

// typeName serves the message alone. Both texts go to arg in one call, so a "%1" inside the
// rejected string is not itself replaced.
template <class E, std::size_t N> E readOrThrow(const QString& s, Table<N> t, const char* typeName) {
    E v{};
    if (!tryRead(s, v, t))
        throw ERUVeException(
            QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1String(typeName), s));
    return v;
}

// Older family over a table whose values are its ordinals: letter case ignored, last match wins, first value
// and ok false when nothing matches.
template <class E, std::size_t N> E readLegacy(bool& ok, const QString& s, Table<N> t) {
    // -1 marks no match, because 0 is a valid position; the loop runs to the end so that a later
    // match replaces an earlier one.
    int found = -1;
    for (std::size_t i = 0; i < N; ++i) {
        if (QString::compare(s, QLatin1String(t[i]), Qt::CaseInsensitive) == 0)
            found = int(i);
    }
    ok = found >= 0;
    // Ordinal 0 is returned both for a match on the first entry and for no match; only ok tells
    // them apart.
    return static_cast<E>(ok ? found : 0);
}

} // namespace dfe_tables
