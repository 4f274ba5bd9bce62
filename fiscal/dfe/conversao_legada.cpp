/*
 * Provides the conversions of the RUVeDFeConversao namespace, where a reader reports an unknown
 * text through an ok flag; StrToSchemaDFe alone throws. Much of it comes from one macro that takes
 * a function name, an enumeration and a table. The hand-written parts cover the cases where
 * reading and writing are not mirror images, where several texts mean one value, or where a
 * description is wanted. The last part holds one process-wide list of event readers: document
 * families register theirs by model name, and StrToTpEventoDFe later picks the reader by that
 * name.
 */
#include "fiscal/dfe/conversao_legada.h"

#include "fiscal/dfe/code_tables.h"
#include "fiscal/dfe/par_conversao.h"
#include "platform/xml/xml_util.h"

using namespace dfe_tables;

namespace RUVeDFeConversao {

namespace {
// Only ASCII letters change case, so "ç" and "Ç" stay different model names.
QString upperAscii(const QString& s) {
    // Works on a copy, so the caller's text keeps its case. "NFe" becomes "NFE": the code of 'e'
    // is 101, and 101 - 97 + 65 is 69, the code of 'E'.
    QString r = s;
    for (QChar& c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return r;
}
} // namespace

// Unlike the global function of this name, the last match wins: with the codes "1", "1" and the
// values 5, 7 the text "1" gives 7. Replacing one by the other changes results wherever a code is
// repeated.
int StrToEnumerado(bool& ok, const QString& s, const QStringList& codes, const std::vector<int>& values) {
    int found = -1;
    // A separate flag is needed because -1 may itself be a listed value, so found alone cannot
    // show whether a match took place.
    bool taken = false;
    const qsizetype n = std::min<qsizetype>(codes.size(), qsizetype(values.size()));
    for (qsizetype i = 0; i < n; ++i) {
        if (QString::compare(s, codes[i], Qt::CaseInsensitive) == 0) {
            found = values[std::size_t(i)];
            taken = true;
        }
    }
    ok = taken;
    // An unknown text falls back to the first value, so the order of the caller's list decides
    // what an unchecked failure looks like.
    if (!taken)
        return values.empty() ? -1 : values.front();
    return found;
}

QString EnumeradoToStr(int value, const QStringList& codes, const std::vector<int>& values) {
    // The leading :: is required. Without it, argument-dependent lookup on the Qt types would add
    // the global function to this one and the call would be ambiguous.
    return ::EnumeradoToStr(value, codes, values);
}

TALVEX_DFE_PAR_CODIGOS(TpAmb, TRUVeTipoAmbiente, TipoAmbiente)
TALVEX_DFE_PAR_CODIGOS(TpEmis, TRUVeTipoEmissao, TipoEmissao)
TALVEX_DFE_PAR_CODIGOS(ProcEmi, TRUVeProcessoEmissao, ProcessoEmissao)

QString TpImpToStr(talvex::dfe::TRUVeTipoImpressao t) {
    return code(t, TipoImpressao);
}
// Takes the ok flag first, as the other readers of this namespace do, whereas the global
// StrToTipoImpressao throws for a text that is no code.
talvex::dfe::TRUVeTipoImpressao StrToTpImp(bool& ok, const QString& s) {
    return readLegacy<talvex::dfe::TRUVeTipoImpressao>(ok, s, TipoImpressao);
}

TALVEX_DFE_PAR_CODIGOS(TIndicador, TIndicador, Indicador)
TALVEX_DFE_PAR_CODIGOS(TIndicadorEx, TIndicadorEx, IndicadorEx)
TALVEX_DFE_PAR_CODIGOS(TpNF, TTipoNFe, TipoNFe)
TALVEX_DFE_PAR_CODIGOS(SituacaoDFe, TSituacaoDFe, SituacaoDFe)

TSchemaDFe StrToSchemaDFe(const QString& s) {
    // Listed in the order of TSchemaDFe, because the position found is cast straight to that type.
    static const char* const names[] = {
        "schresNFe",  "schresEvento",     "schprocNFe",        "schprocEventoNFe",
        "schresCTe",  "schprocCTe",       "schprocCTeOS",      "schprocEventoCTe",
        "schresMDFe", "schprocMDFe",      "schprocEventoMDFe", "schresBPe",
        "schprocBPe", "schprocEventoBPe", "schprocGTVe",       "schprocCTeSimp"};
    // Drops a version or similar ending from the first underscore on: "procNFe_v4.00" is cut to
    // "procNFe", receives the prefix in the next step and matches "schprocNFe" at position 2.
    const qsizetype bar = s.indexOf(QLatin1Char('_'));
    QString candidate = bar >= 0 ? s.left(bar) : s;
    // The prefix is optional in the input but must be in lower case to be recognised. The rest of
    // the name may use either case, since the comparison below folds both sides.
    if (!candidate.startsWith(QLatin1String("sch"), Qt::CaseSensitive))
        candidate.prepend(QLatin1String("sch"));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (upperAscii(candidate) == upperAscii(QLatin1String(names[i])))
            return static_cast<TSchemaDFe>(i);
    }
    // The message shows the name as it was compared, with the prefix added and the ending cut off,
    // not the original text. An empty input also ends here, as "sch".
    throw EConvertError(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(candidate));
}

// The way back from the numbers that SetUF stores: 35 gives "SP". The pairs repeat those in the
// web service settings, so a change must be made in both places. An unknown number gives an empty
// text and no error.
QString CodigoParaUF(int codigo) {
    static const struct {
        const char* uf;
        int codigo;
    } ufs[] = {{"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53},
               {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15},
               {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22}, {"RJ", 33}, {"RN", 24}, {"RS", 43},
               {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};
    for (const auto& u : ufs) {
        if (u.codigo == codigo)
            return QString::fromLatin1(u.uf);
    }
    return QString();
}

TALVEX_DFE_PAR_CODIGOS(Orig, TOrigemMercadoria, OrigemMercadoria)

QString CSTICMSToStr(TCSTIcms t) {
    return code(t, CSTIcms);
}
// Reads through CSTIcmsLeitura, while CSTICMSToStr writes through CSTIcms. The two tables are
// separate, so a change of code has to be considered in both.
TCSTIcms StrToCSTICMS(bool& ok, const QString& s) {
    return readLegacy<TCSTIcms>(ok, s, CSTIcmsLeitura);
}

TALVEX_DFE_PAR_CODIGOS(CSOSNIcms, TCSOSNIcms, CSOSNIcms)
TALVEX_DFE_PAR_CODIGOS(CSTPIS, TCSTPis, CSTPisCofins)
TALVEX_DFE_PAR_CODIGOS(CSTCOFINS, TCSTCofins, CSTPisCofins)
TALVEX_DFE_PAR_CODIGOS(IndIEDest, TindIEDest, IndIEDest)

QString RegTribISSQNToStr(TRegTribISSQN t) {
    return code(t, RegTribISSQN);
}

// Pairs each text with its member by position: "4" gives RTISSCooperativa and "0" gives
// RTISSNenhum, although that member is the last of its type. An unknown text also gives
// RTISSNenhum, but with ok false.
TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s) {
    // The lists begin with "0" for no special regime, which is therefore the fallback.
    static const QStringList codes{"0", "1", "2", "3", "4", "5", "6"};
    static const std::vector<int> values{
        int(TRegTribISSQN::RTISSNenhum),      int(TRegTribISSQN::RTISSMicroempresaMunicipal),
        int(TRegTribISSQN::RTISSEstimativa),  int(TRegTribISSQN::RTISSSociedadeProfissionais),
        int(TRegTribISSQN::RTISSCooperativa), int(TRegTribISSQN::RTISSMEI),
        int(TRegTribISSQN::RTISSMEEPP)};
    // The namespace must be written out, because the global function has the same signature and
    // argument-dependent lookup would find it too. The same holds for the two RegTrib functions
    // below.
    return static_cast<TRegTribISSQN>(RUVeDFeConversao::StrToEnumerado(ok, s, codes, values));
}

TALVEX_DFE_PAR_CODIGOS(IndIncentivo, TindIncentivo, IndIncentivo)
TALVEX_DFE_PAR_CODIGOS(TpIntegra, TtpIntegra, TpIntegra)

namespace {
// Three texts for two regimes, paired by position with regTribValues. The order matters twice: the
// first entry is the fallback for an unknown text, and the last entry of a repeated value is the
// one written out.
const QStringList& regTribCodes() {
    static const QStringList c{"0", "1", "3"};
    return c;
}
const std::vector<int>& regTribValues() {
    static const std::vector<int> v{int(TRegTrib::RTRegimeNormal), int(TRegTrib::RTSimplesNacional),
                                    int(TRegTrib::RTRegimeNormal)};
    return v;
}
} // namespace

// RTRegimeNormal is listed under "0" and "3", and the later position wins, so it is written as
// "3". A text "0" that is read and written again therefore changes to "3", while "1" stays "1".
QString RegTribToStr(TRegTrib t) {
    return RUVeDFeConversao::EnumeradoToStr(int(t), regTribCodes(), regTribValues());
}
// Both "0" and "3" give RTRegimeNormal with ok true. A text such as "9" gives the same member with
// ok false, so the flag is the one sign of the difference.
TRegTrib StrToRegTrib(bool& ok, const QString& s) {
    return static_cast<TRegTrib>(RUVeDFeConversao::StrToEnumerado(ok, s, regTribCodes(), regTribValues()));
}

namespace {
// These three tables follow the member order of their enumerations, and the conversions below
// refer to them by name.
inline constexpr const char* IndRatISSQN[] = {"S", "N"};
inline constexpr const char* IndRegra[] = {"A", "T"};
// The codes skip numbers, so the position is not the code: position 11 holds "17" and belongs to
// mpPagamentoInstantaneo.
inline constexpr const char* CodigoMP[] = {"01", "02", "03", "04", "05", "10", "11", "12",
                                           "13", "15", "16", "17", "18", "19", "90", "99"};
} // namespace

TALVEX_DFE_PAR_CODIGOS(IndRatISSQN, TindRatISSQN, IndRatISSQN)
TALVEX_DFE_PAR_CODIGOS(IndRegra, TindRegra, IndRegra)
TALVEX_DFE_PAR_CODIGOS(CodigoMP, TCodigoMP, CodigoMP)

QString CodigoMPToDescricao(TCodigoMP t) {
    // Follows the member order of TCodigoMP, as the code table does. mpPagamentoInstantaneo, with
    // the ordinal 11, finds its text here and its code at the same position there.
    static const char* const desc[] = {"Dinheiro",
                                       "Cheque",
                                       "Cartão de Crédito",
                                       "Cartão de Débito",
                                       "Crédito Loja",
                                       "Vale Alimentação",
                                       "Vale Refeição",
                                       "Vale Presente",
                                       "Vale Combustível",
                                       "Boleto Bancário",
                                       "Depósito Bancário",
                                       "Pagamento Instantâneo (PIX)",
                                       "Transferência Bancária",
                                       "Programa de Fidelidade",
                                       "Sem Pagamento",
                                       "Outros"};
    // Ties the descriptions to the code table, so an entry added to one and forgotten in the other
    // stops the build. It cannot notice a wrong order.
    static_assert(std::size(desc) == std::size(CodigoMP));
    const auto i = std::size_t(t);
    // An ordinal outside the list gives an empty text. The entries contain accented letters, hence
    // the UTF-8 conversion, while the ASCII event names below manage with Latin-1.
    return i < std::size(desc) ? QString::fromUtf8(desc[i]) : QString();
}

TALVEX_DFE_PAR_CODIGOS(TpModal, TModal, Modal)
TALVEX_DFE_PAR_CODIGOS(TpRod, TTipoRodado, TipoRodado)
TALVEX_DFE_PAR_CODIGOS(TpCar, TTipoCarroceria, TipoCarroceria)
TALVEX_DFE_PAR_CODIGOS(UnidTransp, TUnidTransp, UnidTransp)
TALVEX_DFE_PAR_CODIGOS(UnidCarga, TUnidCarga, UnidCarga)
TALVEX_DFE_PAR_CODIGOS(TpProp, TtpProp, TpProp)
TALVEX_DFE_PAR_CODIGOS(UnidMed, TUnidMed, UnidMed)
TALVEX_DFE_PAR_CODIGOS(TpNavegacao, TTipoNavegacao, TipoNavegacao)

QString TpEventoToStr(TRUVeTipoEvento t) {
    return code(t, TipoEvento);
}

// Follows the member order of TRUVeTipoEvento. Some members have an empty entry as a placeholder,
// which keeps the ones after it in position; removing it would shift them. The text is not always
// the member name without its prefix: teCancSubst gives "CancelamentoPorSubstituicao".
QString TpEventoToDescStr(TRUVeTipoEvento t) {
    static const char* const desc[] = {"NaoMapeado",
                                       "CCe",
                                       "Cancelamento",
                                       "ManifDestConfirmacao",
                                       "ManifDestCiencia",
                                       "ManifDestDesconhecimento",
                                       "ManifDestOperNaoRealizada",
                                       "Encerramento",
                                       "EPEC",
                                       "InclusaoCondutor",
                                       "MultiModal",
                                       "RegistroPassagem",
                                       "RegistroPassagemBRId",
                                       "EPECNFe",
                                       "RegistroCTe",
                                       "RegistroPassagemNFeCancelado",
                                       "RegistroPassagemNFeRFID",
                                       "CTeCancelado",
                                       "MDFeCancelado",
                                       "VistoriaSuframa",
                                       "PedProrrog1",
                                       "PedProrrog2",
                                       "CanPedProrrog1",
                                       "CanPedProrrog2",
                                       "EventoFiscoPP1",
                                       "EventoFiscoPP2",
                                       "EventoFiscoCPP1",
                                       "EventoFiscoCPP2",
                                       "RegistroPassagemNFe",
                                       "ConfInternalizacao",
                                       "CTeAutorizado",
                                       "MDFeAutorizado",
                                       "PrestDesacordo",
                                       "GTV",
                                       "MDFeAutorizado2",
                                       "NaoEmbarque",
                                       "MDFeCancelado2",
                                       "MDFeAutorizadoComCTe",
                                       "RegPasNfeProMDFe",
                                       "RegPasNfeProMDFeCte",
                                       "RegPasAutMDFeComCte",
                                       "CancelamentoMDFeAutComCTe",
                                       "AverbacaoExportacao",
                                       "AutCteComplementar",
                                       "CancCteComplementar",
                                       "CTeSubstituicao",
                                       "CTeAnulacao",
                                       "LiberacaoEPEC",
                                       "LiberacaoPrazoCanc",
                                       "AutorizadoRedespacho",
                                       "AutorizadoRedespIntermed",
                                       "AutorizadoSubcontratacao",
                                       "AutorizadoServMultimodal",
                                       "CancelamentoPorSubstituicao",
                                       "AlteracaoPoltrona",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "ExcessoBagagem",
                                       "EncerramentoFisco",
                                       "ComprEntregaNFe",
                                       "CancComprEntregaNFe",
                                       "AtorInteressadoNFe",
                                       "ComprEntregaCTe",
                                       "CancComprEntregaCTe",
                                       "",
                                       "",
                                       "CancPrestDesacordo",
                                       "InsucessoEntregaCTe",
                                       "CancInsucessoEntregaCTe",
                                       "",
                                       "",
                                       "ConcFinanceira",
                                       "CancConcFinanceira",
                                       "RegistroPassagemMDFe",
                                       "CancGenerico",
                                       "PagIntegLibCredPresAdq",
                                       "ImporALCZFM",
                                       "PerecPerdaRouboFurtoTranspContratFornec",
                                       "FornecNaoRealizPagAntec",
                                       "SolicApropCredPres",
                                       "DestItemConsPessoal",
                                       "PerecPerdaRouboFurtoTranspContratAqu",
                                       "AceiteDebitoApuracaoNotaCredito",
                                       "ImobilizacaoItem",
                                       "SolicApropCredCombustivel",
                                       "SolicApropCredBensServicos",
                                       "ManifPedTransfCredIBSSucessao",
                                       "ManifPedTransfCredCBSSucessao",
                                       "AtualizacaoDataPrevisaoEntrega"};
    static_assert(std::size(desc) == std::size(TipoEvento));
    const auto i = std::size_t(t);
    // An empty result has two possible causes: an ordinal outside the list, or a member whose
    // entry is empty. Callers that need some text must be ready for both.
    return i < std::size(desc) ? QString::fromLatin1(desc[i]) : QString();
}

namespace {
// The list is a static inside a function, so it is built on first use. Registration runs during
// the initialisation of other source files, whose order is not fixed, and a plain global could
// still be unconstructed at that moment.
std::vector<TStrToTpEventoDFe>& registry() {
    static std::vector<TStrToTpEventoDFe> entries;
    return entries;
}

} // namespace

// Stores the name in upper case, so "NFe" and "nfe" are one model. A second registration under a
// known name is silently ignored. This matters because a registrar in a header may be joined by an
// explicit call for the same model.
void RegisterStrToTpEventoDFe(const TStrToTpEvento& reader, const QString& dfe) {
    const QString nome = upperAscii(dfe);
    for (const auto& e : registry()) {
        if (e.NomeDFe == nome)
            return;
    }
    registry().push_back({reader, nome});
}

// Wraps the registration in a function with a result, so that it can initialise a variable. The
// result is true even when the name was already taken, so it does not tell whether this reader is
// the one in use.
bool RegistrarTpEventoDFe(TRUVeTipoEvento (*AReader)(bool& ok, const QString& s), const char* ADFe) {
    RegisterStrToTpEventoDFe(AReader, QString::fromLatin1(ADFe));
    return true;
}

// The registered names are in upper case, so the requested name is folded in the same way before
// the comparison. Once a reader is found, it alone sets ok and decides about the text.
TRUVeTipoEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& dfe) {
    const QString nome = upperAscii(dfe);
    for (const auto& e : registry()) {
        // An entry with an empty reader is passed over, because calling an empty std::function
        // would throw. The search then ends as if the model were unknown.
        if (e.NomeDFe == nome && e.StrToTpEventoMethod)
            return e.StrToTpEventoMethod(ok, s);
    }
    // Set here because no reader has run, and the caller's variable could still hold true from an
    // earlier call.
    ok = false;
    return TRUVeTipoEvento::teNaoMapeado;
}

} // namespace RUVeDFeConversao
