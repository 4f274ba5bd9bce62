#include "fiscal/nfse/nfse_codigos_nacional.h"

#include "fiscal/dfe/code_tables.h"

#include <algorithm>
#include <iterator>

namespace RUVeNFSeXConversao {

namespace {
constexpr const char* kTpEmit[] = {"1", "2", "3"};
constexpr const char* kOptanteSN[] = {"1", "2", "3"};
constexpr const char* kRegimeApuracaoSN[] = {"1", "2", "3"};
constexpr const char* kCMotivo[] = {"01", "02", "03", "04", "05", "99"};
constexpr const char* kMdPrestacao[] = {"0", "1", "2", "3", "4", ""};
constexpr const char* kVincPrest[] = {"0", "1", "2", "3", "4", "5", "6", "9"};
constexpr const char* kMecAFComexP[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08"};
constexpr const char* kMecAFComexT[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08",
                                        "09", "10", "11", "12", "13", "14", "15", "16", "17",
                                        "18", "19", "20", "21", "22", "23", "24", "25", "26"};
constexpr const char* kMovTempBens[] = {"0", "1", "2", "3"};
constexpr const char* kCateg[] = {"1", "2", "3", "4", "5"};
constexpr const char* kObjeto[] = {"1", "2", "3", "4", "5", "6"};
constexpr const char* kCategVeic[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
constexpr const char* kRodagem[] = {"1", "2"};
constexpr const char* kTribISSQN[] = {"1", "2", "3", "4"};
constexpr const char* kTpImunidade[] = {"", "0", "1", "2", "3", "4", "5"};
constexpr const char* kTpRetISSQN[] = {"1", "2", "3"};
constexpr const char* kTpBM[] = {"1", "2", "3", "4"};
constexpr const char* kTpSusp[] = {"", "1", "2"};
constexpr const char* kCST[] = {"",   "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "49",
                                "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
constexpr const char* kCSTPis[] = {"", "00", "01", "02", "03", "04", "05", "06", "07", "08", "09"};
constexpr const char* kTpRetPisCofins[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kIndTotTrib[] = {"0", "1"};
constexpr const char* kAmbGer[] = {"1", "2"};
constexpr const char* kTpEmis[] = {"1", "2"};
constexpr const char* kProcEmi[] = {"1", "2", "3"};
constexpr const char* kNaoNIF[] = {"0", "1", "2"};
constexpr const char* kCMotivoEmisTI[] = {"", "1", "2", "3", "4"};
constexpr const char* kFinNFSe[] = {"0"};
constexpr const char* kIndFinal[] = {"1", "0"};
constexpr const char* kIndDest[] = {"0", "1"};
constexpr const char* kTipoChaveDFe[] = {"1", "2", "3", "9"};
constexpr const char* kTpReeRepRes[] = {"01", "02", "03", "04", "99"};
constexpr const char* kTpOperGovNFSe[] = {"", "1", "2", "3", "4", "5"};
// teNenhum has neither code nor description.
constexpr const char* kTpEvento[] = {"e101101", "e105102", "e101103", "e105104", "e105105", "e202201",
                                     "e203202", "e204203", "e205204", "e202205", "e203206", "e204207",
                                     "e205208", "e305101", "e305102", "e305103"};
constexpr const char* kTpEventoDescricao[] = {"Cancelamento de NFS-e",
                                              "Cancelamento de NFS-e por Substituição",
                                              "Solicitação de Análise Fiscal para Cancelamento de NFS-e",
                                              "Cancelamento de NFS-e Deferido por Análise Fiscal",
                                              "Cancelamento de NFS-e Indeferido por Análise Fiscal",
                                              "Manifestação de NFS-e - Confirmação do Prestador",
                                              "Manifestação de NFS-e - Confirmação do Tomador",
                                              "Manifestação de NFS-e - Confirmação do Intermediário",
                                              "Confirmação Tácita",
                                              "Manifestação de NFS-e - Rejeição do Prestador",
                                              "Manifestação de NFS-e - Rejeição do Tomador",
                                              "Manifestação de NFS-e - Rejeição do Intermediário",
                                              "Anulação da Rejeição",
                                              "Cancelamento de NFS-e por Ofício",
                                              "Bloqueio de NFS-e por Ofício",
                                              "Desbloqueio de NFS-e por Ofício"};
static_assert(std::size(kTpEvento) == int(TtpEvento::teNenhum));

} // namespace

using dfe_tables::code;
using dfe_tables::readLegacy;
using dfe_tables::readOrThrow;

QString tpEmitToStr(TtpEmit t) {
    return code(t, kTpEmit);
}
TtpEmit StrTotpEmit(bool& ok, const QString& s) {
    return readLegacy<TtpEmit>(ok, s, kTpEmit);
}
QString OptanteSNToStr(TOptanteSN t) {
    return code(t, kOptanteSN);
}
TOptanteSN StrToOptanteSN(bool& ok, const QString& s) {
    return readLegacy<TOptanteSN>(ok, s, kOptanteSN);
}
QString RegimeApuracaoSNToStr(TRegimeApuracaoSN t) {
    return code(t, kRegimeApuracaoSN);
}
TRegimeApuracaoSN StrToRegimeApuracaoSN(bool& ok, const QString& s) {
    return readLegacy<TRegimeApuracaoSN>(ok, s, kRegimeApuracaoSN);
}
QString cMotivoToStr(TcMotivo t) {
    return code(t, kCMotivo);
}
TcMotivo StrTocMotivo(bool& ok, const QString& s) {
    return readLegacy<TcMotivo>(ok, s, kCMotivo);
}
QString mdPrestacaoToStr(TmdPrestacao t) {
    return code(t, kMdPrestacao);
}
TmdPrestacao StrTomdPrestacao(bool& ok, const QString& s) {
    return readLegacy<TmdPrestacao>(ok, s, kMdPrestacao);
}
QString vincPrestToStr(TvincPrest t) {
    return code(t, kVincPrest);
}
TvincPrest StrTovincPrest(bool& ok, const QString& s) {
    return readLegacy<TvincPrest>(ok, s, kVincPrest);
}
QString mecAFComexPToStr(TmecAFComexP t) {
    return code(t, kMecAFComexP);
}
TmecAFComexP StrTomecAFComexP(bool& ok, const QString& s) {
    return readLegacy<TmecAFComexP>(ok, s, kMecAFComexP);
}
QString mecAFComexTToStr(TmecAFComexT t) {
    return code(t, kMecAFComexT);
}
TmecAFComexT StrTomecAFComexT(bool& ok, const QString& s) {
    return readLegacy<TmecAFComexT>(ok, s, kMecAFComexT);
}
QString MovTempBensToStr(TMovTempBens t) {
    return code(t, kMovTempBens);
}
TMovTempBens StrToMovTempBens(bool& ok, const QString& s) {
    return readLegacy<TMovTempBens>(ok, s, kMovTempBens);
}
QString categToStr(Tcateg t) {
    return code(t, kCateg);
}
Tcateg StrTocateg(bool& ok, const QString& s) {
    return readLegacy<Tcateg>(ok, s, kCateg);
}
QString objetoToStr(Tobjeto t) {
    return code(t, kObjeto);
}
Tobjeto StrToobjeto(bool& ok, const QString& s) {
    return readLegacy<Tobjeto>(ok, s, kObjeto);
}
QString categVeicToStr(TcategVeic t) {
    return code(t, kCategVeic);
}
TcategVeic StrTocategVeic(bool& ok, const QString& s) {
    return readLegacy<TcategVeic>(ok, s, kCategVeic);
}
QString rodagemToStr(Trodagem t) {
    return code(t, kRodagem);
}
Trodagem StrTorodagem(bool& ok, const QString& s) {
    return readLegacy<Trodagem>(ok, s, kRodagem);
}
QString tribISSQNToStr(TtribISSQN t) {
    return code(t, kTribISSQN);
}
TtribISSQN StrTotribISSQN(bool& ok, const QString& s) {
    return readLegacy<TtribISSQN>(ok, s, kTribISSQN);
}
QString tpImunidadeToStr(TtpImunidade t) {
    return code(t, kTpImunidade);
}
TtpImunidade StrTotpImunidade(bool& ok, const QString& s) {
    return readLegacy<TtpImunidade>(ok, s, kTpImunidade);
}
QString tpRetISSQNToStr(TtpRetISSQN t) {
    return code(t, kTpRetISSQN);
}
TtpRetISSQN StrTotpRetISSQN(bool& ok, const QString& s) {
    return readLegacy<TtpRetISSQN>(ok, s, kTpRetISSQN);
}
QString tpBMToStr(TtpBM t) {
    return code(t, kTpBM);
}
QString tpSuspToStr(TtpSusp t) {
    return code(t, kTpSusp);
}
TtpSusp StrTotpSusp(bool& ok, const QString& s) {
    return readLegacy<TtpSusp>(ok, s, kTpSusp);
}
QString CSTToStr(TCST t) {
    return code(t, kCST);
}
TCST StrToCST(bool& ok, const QString& s) {
    return readLegacy<TCST>(ok, s, kCST);
}
QString CSTPisToStr(TCSTPis t) {
    return code(t, kCSTPis);
}
TCSTPis StrToCSTPis(bool& ok, const QString& s) {
    return readLegacy<TCSTPis>(ok, s, kCSTPis);
}
QString tpRetPisCofinsToStr(TtpRetPisCofins t) {
    return code(t, kTpRetPisCofins);
}
TtpRetPisCofins StrTotpRetPisCofins(bool& ok, const QString& s) {
    return readLegacy<TtpRetPisCofins>(ok, s, kTpRetPisCofins);
}
QString indTotTribToStr(TindTotTrib t) {
    return code(t, kIndTotTrib);
}
TindTotTrib StrToindTotTrib(bool& ok, const QString& s) {
    return readLegacy<TindTotTrib>(ok, s, kIndTotTrib);
}
QString ambGerToStr(TambGer t) {
    return code(t, kAmbGer);
}
TambGer StrToambGer(bool& ok, const QString& s) {
    return readLegacy<TambGer>(ok, s, kAmbGer);
}
QString tpEmisToStr(TtpEmis t) {
    return code(t, kTpEmis);
}
TtpEmis StrTotpEmis(bool& ok, const QString& s) {
    return readLegacy<TtpEmis>(ok, s, kTpEmis);
}
QString procEmiToStr(TprocEmi t) {
    return code(t, kProcEmi);
}
TprocEmi StrToprocEmi(bool& ok, const QString& s) {
    return readLegacy<TprocEmi>(ok, s, kProcEmi);
}
QString NaoNIFToStr(TNaoNIF t) {
    return code(t, kNaoNIF);
}
TNaoNIF StrToNaoNIF(bool& ok, const QString& s) {
    return readLegacy<TNaoNIF>(ok, s, kNaoNIF);
}

QString cMotivoEmisTIToStr(TcMotivoEmisTI t) {
    return code(t, kCMotivoEmisTI);
}
TcMotivoEmisTI StrTocMotivoEmisTI(const QString& s) {
    return readOrThrow<TcMotivoEmisTI>(s, kCMotivoEmisTI, "TcMotivoEmisTI");
}
QString finNFSeToStr(TfinNFSe t) {
    return code(t, kFinNFSe);
}
TfinNFSe StrTofinNFSe(const QString& s) {
    return readOrThrow<TfinNFSe>(s, kFinNFSe, "TfinNFSe");
}
QString indFinalToStr(TindFinal t) {
    return code(t, kIndFinal);
}
TindFinal StrToindFinal(const QString& s) {
    // Blanks and control characters alone count as nothing.
    if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 0x20; }))
        return TindFinal::ifNao;
    return readOrThrow<TindFinal>(s, kIndFinal, "TindFinal");
}
QString indDestToStr(TindDest t) {
    return code(t, kIndDest);
}
TindDest StrToindDest(const QString& s) {
    return readOrThrow<TindDest>(s, kIndDest, "TindDest");
}
QString tipoChaveDFeToStr(TtipoChaveDFe t) {
    return code(t, kTipoChaveDFe);
}
TtipoChaveDFe StrTotipoChaveDFe(const QString& s) {
    return readOrThrow<TtipoChaveDFe>(s, kTipoChaveDFe, "TtipoChaveDFe");
}
QString tpReeRepResToStr(TtpReeRepRes t) {
    return code(t, kTpReeRepRes);
}
TtpReeRepRes StrTotpReeRepRes(const QString& s) {
    return readOrThrow<TtpReeRepRes>(s, kTpReeRepRes, "TtpReeRepRes");
}
QString tpOperGovNFSeToStr(TtpOperGovNFSe t) {
    return code(t, kTpOperGovNFSe);
}
bool TryStrTotpOperGovNFSe(const QString& s, TtpOperGovNFSe& t) {
    return dfe_tables::tryRead(s, t, kTpOperGovNFSe);
}
TtpOperGovNFSe StrTotpOperGovNFSe(const QString& s) {
    return readOrThrow<TtpOperGovNFSe>(s, kTpOperGovNFSe, "TtpOperGovNFSe");
}

QString tpEventoToStr(TtpEvento t) {
    return code(t, kTpEvento);
}
TtpEvento StrTotpEvento(bool& ok, const QString& s) {
    return readLegacy<TtpEvento>(ok, s, kTpEvento);
}
QString tpEventoDescricao(TtpEvento t) {
    const auto i = std::size_t(t);
    return i < std::size(kTpEventoDescricao) ? QString::fromUtf8(kTpEventoDescricao[i]) : QString();
}

} // namespace RUVeNFSeXConversao
