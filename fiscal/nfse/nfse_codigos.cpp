/*
 * Translates enum values to the short codes used in documents, and back. Each pair of functions
 * shares one table, where the position of a code stands for the value of its enumerator, so
 * writing and reading cannot drift apart. The lookups are done by the helpers from dfe_tables, and
 * the functions only choose the table and the type. The last three functions leave this pattern:
 * two write a letter from a condition, and one reads without an ok flag.
 */
#include "fiscal/nfse/nfse_codigos.h"

#include "fiscal/dfe/code_tables.h"

namespace RUVeNFSeXConversao {

namespace {

// The order is the rule here: position 0 holds "1", so the enumerator's number is one less than
// its code. Moving an entry changes the meaning of documents silently.
constexpr const char* kStatusNFSe[] = {"1", "2", "3"};
// noNenhum has no code: the table stops before it.
constexpr const char* kNaturezaOperacao[] = {
    "0",   "1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",  "11",  "12",  "13",  "14",
    "15",  "17",  "18",  "50",  "51",  "52",  "53",  "54",  "55",  "56",  "57",  "58",  "59",  "60",  "61",
    "62",  "63",  "64",  "65",  "66",  "67",  "68",  "69",  "70",  "71",  "72",  "78",  "79",  "81",  "91",
    "101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111", "112", "113", "114", "115",
    "116", "117", "118", "119", "121", "200", "201", "300", "301", "305", "400", "501", "511", "512", "515",
    "521", "522", "539", "541", "549", "551", "601", "602", "603", "611", "612", "613", "615", "616", "621",
    "622", "701", "711", "712", "901", "902", "911", "912", "921", "931", "951", "952", "971", "981", "991"};
// Stops the build if an enumerator is added before noNenhum without a code. It compares counts
// only, so two swapped codes pass. Codes skip numbers: "16" is absent and position 16 holds "17",
// so the enum cannot be cast to its code.
static_assert(std::size(kNaturezaOperacao) == int(TnfseNaturezaOperacao::noNenhum));
constexpr const char* kTipoEmissao[] = {"N", "C"};
constexpr const char* kEmpreitadaGlobal[] = {"1", "2"};
constexpr const char* kFrete[] = {"0", "1"};
constexpr const char* kCanhoto[] = {"0", "1", "2"};
// The codes have gaps, so position and code differ: "07" sits at position 5. The leading zeros are
// part of the text.
constexpr const char* kRegRec[] = {"", "00", "02", "03", "04", "07", "08", "09", "11", "12"};
constexpr const char* kFrmRec[] = {"", "00", "01", "03", "04", "05", "06", "07"};
// Letters are not consecutive either: "J" follows "D" at position 4.
constexpr const char* kOperacao[] = {"A", "B", "C", "D", "J"};
constexpr const char* kUnidade[] = {"1", "2", "3", "4", "5", "6", "7"};
constexpr const char* kTipoLancamento[] = {"N", "T", "P", "R", "C"};
constexpr const char* kLocalPrestacao[] = {"1", "2"};
constexpr const char* kLogradouroLocalPrestacaoServico[] = {"1", "2"};

} // namespace

using dfe_tables::code;
using dfe_tables::readLegacy;

QString StatusNFSeToStr(TStatusNFSe t) {
    return code(t, kStatusNFSe);
}
// The outcome is reported through ok, so callers should look at it before relying on the value
// returned.
TStatusNFSe StrToStatusNFSe(bool& ok, const QString& s) {
    return readLegacy<TStatusNFSe>(ok, s, kStatusNFSe);
}
QString NaturezaOperacaoToStr(TnfseNaturezaOperacao t) {
    return code(t, kNaturezaOperacao);
}
TnfseNaturezaOperacao StrToNaturezaOperacao(bool& ok, const QString& s) {
    return readLegacy<TnfseNaturezaOperacao>(ok, s, kNaturezaOperacao);
}
QString TipoEmissaoToStr(TTipoEmissao t) {
    return code(t, kTipoEmissao);
}
TTipoEmissao StrToTipoEmissao(bool& ok, const QString& s) {
    return readLegacy<TTipoEmissao>(ok, s, kTipoEmissao);
}
QString EmpreitadaGlobalToStr(TEmpreitadaGlobal t) {
    return code(t, kEmpreitadaGlobal);
}
TEmpreitadaGlobal StrToEmpreitadaGlobal(bool& ok, const QString& s) {
    return readLegacy<TEmpreitadaGlobal>(ok, s, kEmpreitadaGlobal);
}
QString FreteToStr(TnfseFrete t) {
    return code(t, kFrete);
}
TnfseFrete StrToFrete(bool& ok, const QString& s) {
    return readLegacy<TnfseFrete>(ok, s, kFrete);
}
QString CanhotoToStr(TnfseCanhoto t) {
    return code(t, kCanhoto);
}
TnfseCanhoto StrToCanhoto(bool& ok, const QString& s) {
    return readLegacy<TnfseCanhoto>(ok, s, kCanhoto);
}
QString RegRecToStr(TRegRec t) {
    return code(t, kRegRec);
}
TRegRec StrToRegRec(bool& ok, const QString& s) {
    return readLegacy<TRegRec>(ok, s, kRegRec);
}
QString FrmRecToStr(TFrmRec t) {
    return code(t, kFrmRec);
}
TFrmRec StrToFrmRec(bool& ok, const QString& s) {
    return readLegacy<TFrmRec>(ok, s, kFrmRec);
}
QString OperacaoToStr(TOperacao t) {
    return code(t, kOperacao);
}
TOperacao StrToOperacao(bool& ok, const QString& s) {
    return readLegacy<TOperacao>(ok, s, kOperacao);
}
QString UnidadeToStr(TUnidade t) {
    return code(t, kUnidade);
}
TUnidade StrToUnidade(bool& ok, const QString& s) {
    return readLegacy<TUnidade>(ok, s, kUnidade);
}
QString TipoLancamentoToStr(TTipoLancamento t) {
    return code(t, kTipoLancamento);
}
TTipoLancamento StrToTipoLancamento(bool& ok, const QString& s) {
    return readLegacy<TTipoLancamento>(ok, s, kTipoLancamento);
}
QString LocalPrestacaoToStr(TLocalPrestacao t) {
    return code(t, kLocalPrestacao);
}
TLocalPrestacao StrToLocalPrestacao(bool& ok, const QString& s) {
    return readLegacy<TLocalPrestacao>(ok, s, kLocalPrestacao);
}
// One way only: every status other than srCancelado becomes "N". The same two letters mean
// something else in kTipoEmissao.
QString StatusRpsCN(TStatusRPS t) {
    return t == TStatusRPS::srCancelado ? QStringLiteral("C") : QStringLiteral("N");
}
// Only the two plain cases have a letter. Any other value gives a null QString instead of passing
// for "N", so callers must be ready for no code.
QString IssRetidoSN(TnfseSituacaoTributaria t) {
    switch (t) {
    case TnfseSituacaoTributaria::stRetencao:
        return QStringLiteral("S");
    case TnfseSituacaoTributaria::stNormal:
        return QStringLiteral("N");
    default:
        return QString();
    }
}
// Unlike the readers above it has no ok argument, so the caller gets no flag to test. The type's
// name is passed along to readOrThrow.
TLogradouroLocalPrestacaoServico StrToLogradouroLocalPrestacaoServico(const QString& s) {
    return dfe_tables::readOrThrow<TLogradouroLocalPrestacaoServico>(s, kLogradouroLocalPrestacaoServico,
                                                                     "TLogradouroLocalPrestacaoServico");
}

} // namespace RUVeNFSeXConversao
