#include "fiscal/dfe/conversao_legada.h"

#include "fiscal/dfe/code_tables.h"
#include "fiscal/dfe/dfe_util.h"

using namespace dfe_tables;

namespace RUVeDFeConversao {

namespace {
// Only ASCII letters change case, so "ç" and "Ç" stay different model names.
QString upperAscii(const QString& s) {
    QString r = s;
    for (QChar& c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return r;
}
} // namespace

int StrToEnumerado(bool& ok, const QString& s, const QStringList& codes, const std::vector<int>& values) {
    int found = -1;
    bool taken = false;
    const qsizetype n = std::min<qsizetype>(codes.size(), qsizetype(values.size()));
    for (qsizetype i = 0; i < n; ++i) {
        if (QString::compare(s, codes[i], Qt::CaseInsensitive) == 0) {
            found = values[std::size_t(i)];
            taken = true;
        }
    }
    ok = taken;
    if (!taken)
        return values.empty() ? -1 : values.front();
    return found;
}

QString EnumeradoToStr(int value, const QStringList& codes, const std::vector<int>& values) {
    return ::EnumeradoToStr(value, codes, values);
}

QString TpAmbToStr(TRUVeTipoAmbiente t) {
    return code(t, TipoAmbiente);
}
TRUVeTipoAmbiente StrToTpAmb(bool& ok, const QString& s) {
    return readLegacy<TRUVeTipoAmbiente>(ok, s, TipoAmbiente);
}
QString TpEmisToStr(TRUVeTipoEmissao t) {
    return code(t, TipoEmissao);
}
TRUVeTipoEmissao StrToTpEmis(bool& ok, const QString& s) {
    return readLegacy<TRUVeTipoEmissao>(ok, s, TipoEmissao);
}
QString ProcEmiToStr(TRUVeProcessoEmissao t) {
    return code(t, ProcessoEmissao);
}
TRUVeProcessoEmissao StrToProcEmi(bool& ok, const QString& s) {
    return readLegacy<TRUVeProcessoEmissao>(ok, s, ProcessoEmissao);
}
QString TpImpToStr(talvex::dfe::TRUVeTipoImpressao t) {
    return code(t, TipoImpressao);
}
talvex::dfe::TRUVeTipoImpressao StrToTpImp(bool& ok, const QString& s) {
    return readLegacy<talvex::dfe::TRUVeTipoImpressao>(ok, s, TipoImpressao);
}
QString TIndicadorToStr(TIndicador t) {
    return code(t, Indicador);
}
TIndicador StrToTIndicador(bool& ok, const QString& s) {
    return readLegacy<TIndicador>(ok, s, Indicador);
}
QString TIndicadorExToStr(TIndicadorEx t) {
    return code(t, IndicadorEx);
}
TIndicadorEx StrToTIndicadorEx(bool& ok, const QString& s) {
    return readLegacy<TIndicadorEx>(ok, s, IndicadorEx);
}
QString TpNFToStr(TTipoNFe t) {
    return code(t, TipoNFe);
}
TTipoNFe StrToTpNF(bool& ok, const QString& s) {
    return readLegacy<TTipoNFe>(ok, s, TipoNFe);
}
QString SituacaoDFeToStr(TSituacaoDFe t) {
    return code(t, SituacaoDFe);
}
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s) {
    return readLegacy<TSituacaoDFe>(ok, s, SituacaoDFe);
}

TSchemaDFe StrToSchemaDFe(const QString& s) {
    static const char* const names[] = {
        "schresNFe",  "schresEvento",     "schprocNFe",        "schprocEventoNFe",
        "schresCTe",  "schprocCTe",       "schprocCTeOS",      "schprocEventoCTe",
        "schresMDFe", "schprocMDFe",      "schprocEventoMDFe", "schresBPe",
        "schprocBPe", "schprocEventoBPe", "schprocGTVe",       "schprocCTeSimp"};
    const qsizetype bar = s.indexOf(QLatin1Char('_'));
    QString candidate = bar >= 0 ? s.left(bar) : s;
    if (!candidate.startsWith(QLatin1String("sch"), Qt::CaseSensitive))
        candidate.prepend(QLatin1String("sch"));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (upperAscii(candidate) == upperAscii(QLatin1String(names[i])))
            return static_cast<TSchemaDFe>(i);
    }
    throw EConvertError(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(candidate));
}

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

QString OrigToStr(TOrigemMercadoria t) {
    return code(t, OrigemMercadoria);
}
TOrigemMercadoria StrToOrig(bool& ok, const QString& s) {
    return readLegacy<TOrigemMercadoria>(ok, s, OrigemMercadoria);
}
QString CSTICMSToStr(TCSTIcms t) {
    return code(t, CSTIcms);
}
TCSTIcms StrToCSTICMS(bool& ok, const QString& s) {
    return readLegacy<TCSTIcms>(ok, s, CSTIcmsLeitura);
}
QString CSOSNIcmsToStr(TCSOSNIcms t) {
    return code(t, CSOSNIcms);
}
TCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s) {
    return readLegacy<TCSOSNIcms>(ok, s, CSOSNIcms);
}
QString CSTPISToStr(TCSTPis t) {
    return code(t, CSTPisCofins);
}
TCSTPis StrToCSTPIS(bool& ok, const QString& s) {
    return readLegacy<TCSTPis>(ok, s, CSTPisCofins);
}
QString CSTCOFINSToStr(TCSTCofins t) {
    return code(t, CSTPisCofins);
}
TCSTCofins StrToCSTCOFINS(bool& ok, const QString& s) {
    return readLegacy<TCSTCofins>(ok, s, CSTPisCofins);
}
QString IndIEDestToStr(TindIEDest t) {
    return code(t, IndIEDest);
}
TindIEDest StrToIndIEDest(bool& ok, const QString& s) {
    return readLegacy<TindIEDest>(ok, s, IndIEDest);
}
QString RegTribISSQNToStr(TRegTribISSQN t) {
    return code(t, RegTribISSQN);
}

TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s) {
    // The lists begin with "0" for no special regime, which is therefore the fallback.
    static const QStringList codes{"0", "1", "2", "3", "4", "5", "6"};
    static const std::vector<int> values{
        int(TRegTribISSQN::RTISSNenhum),      int(TRegTribISSQN::RTISSMicroempresaMunicipal),
        int(TRegTribISSQN::RTISSEstimativa),  int(TRegTribISSQN::RTISSSociedadeProfissionais),
        int(TRegTribISSQN::RTISSCooperativa), int(TRegTribISSQN::RTISSMEI),
        int(TRegTribISSQN::RTISSMEEPP)};
    return static_cast<TRegTribISSQN>(RUVeDFeConversao::StrToEnumerado(ok, s, codes, values));
}

QString IndIncentivoToStr(TindIncentivo t) {
    return code(t, IndIncentivo);
}
TindIncentivo StrToIndIncentivo(bool& ok, const QString& s) {
    return readLegacy<TindIncentivo>(ok, s, IndIncentivo);
}
QString TpIntegraToStr(TtpIntegra t) {
    return code(t, TpIntegra);
}
TtpIntegra StrToTpIntegra(bool& ok, const QString& s) {
    return readLegacy<TtpIntegra>(ok, s, TpIntegra);
}

namespace {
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

QString RegTribToStr(TRegTrib t) {
    return RUVeDFeConversao::EnumeradoToStr(int(t), regTribCodes(), regTribValues());
}
TRegTrib StrToRegTrib(bool& ok, const QString& s) {
    return static_cast<TRegTrib>(RUVeDFeConversao::StrToEnumerado(ok, s, regTribCodes(), regTribValues()));
}

namespace {
inline constexpr const char* IndRatISSQN[] = {"S", "N"};
inline constexpr const char* IndRegra[] = {"A", "T"};
inline constexpr const char* CodigoMP[] = {"01", "02", "03", "04", "05", "10", "11", "12",
                                           "13", "15", "16", "17", "18", "19", "90", "99"};
} // namespace

QString IndRatISSQNToStr(TindRatISSQN t) {
    return code(t, IndRatISSQN);
}
TindRatISSQN StrToIndRatISSQN(bool& ok, const QString& s) {
    return readLegacy<TindRatISSQN>(ok, s, IndRatISSQN);
}
QString IndRegraToStr(TindRegra t) {
    return code(t, IndRegra);
}
TindRegra StrToIndRegra(bool& ok, const QString& s) {
    return readLegacy<TindRegra>(ok, s, IndRegra);
}
QString CodigoMPToStr(TCodigoMP t) {
    return code(t, CodigoMP);
}
TCodigoMP StrToCodigoMP(bool& ok, const QString& s) {
    return readLegacy<TCodigoMP>(ok, s, CodigoMP);
}

QString CodigoMPToDescricao(TCodigoMP t) {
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
    static_assert(std::size(desc) == std::size(CodigoMP));
    const auto i = std::size_t(t);
    return i < std::size(desc) ? QString::fromUtf8(desc[i]) : QString();
}

QString TpModalToStr(TModal t) {
    return code(t, Modal);
}
TModal StrToTpModal(bool& ok, const QString& s) {
    return readLegacy<TModal>(ok, s, Modal);
}
QString TpRodToStr(TTipoRodado t) {
    return code(t, TipoRodado);
}
TTipoRodado StrToTpRod(bool& ok, const QString& s) {
    return readLegacy<TTipoRodado>(ok, s, TipoRodado);
}
QString TpCarToStr(TTipoCarroceria t) {
    return code(t, TipoCarroceria);
}
TTipoCarroceria StrToTpCar(bool& ok, const QString& s) {
    return readLegacy<TTipoCarroceria>(ok, s, TipoCarroceria);
}
QString UnidTranspToStr(TUnidTransp t) {
    return code(t, UnidTransp);
}
TUnidTransp StrToUnidTransp(bool& ok, const QString& s) {
    return readLegacy<TUnidTransp>(ok, s, UnidTransp);
}
QString UnidCargaToStr(TUnidCarga t) {
    return code(t, UnidCarga);
}
TUnidCarga StrToUnidCarga(bool& ok, const QString& s) {
    return readLegacy<TUnidCarga>(ok, s, UnidCarga);
}
QString TpPropToStr(TtpProp t) {
    return code(t, TpProp);
}
TtpProp StrToTpProp(bool& ok, const QString& s) {
    return readLegacy<TtpProp>(ok, s, TpProp);
}
QString UnidMedToStr(TUnidMed t) {
    return code(t, UnidMed);
}
TUnidMed StrToUnidMed(bool& ok, const QString& s) {
    return readLegacy<TUnidMed>(ok, s, UnidMed);
}
QString TpNavegacaoToStr(TTipoNavegacao t) {
    return code(t, TipoNavegacao);
}
TTipoNavegacao StrToTpNavegacao(bool& ok, const QString& s) {
    return readLegacy<TTipoNavegacao>(ok, s, TipoNavegacao);
}

QString TpEventoToStr(TRUVeTipoEvento t) {
    return code(t, TipoEvento);
}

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
    return i < std::size(desc) ? QString::fromLatin1(desc[i]) : QString();
}

namespace {
std::vector<TStrToTpEventoDFe>& registry() {
    static std::vector<TStrToTpEventoDFe> entries;
    return entries;
}

} // namespace

void RegisterStrToTpEventoDFe(const TStrToTpEvento& reader, const QString& dfe) {
    const QString nome = upperAscii(dfe);
    for (const auto& e : registry()) {
        if (e.NomeDFe == nome)
            return;
    }
    registry().push_back({reader, nome});
}

bool RegistrarTpEventoDFe(TRUVeTipoEvento (*AReader)(bool& ok, const QString& s), const char* ADFe) {
    RegisterStrToTpEventoDFe(AReader, QString::fromLatin1(ADFe));
    return true;
}

TRUVeTipoEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& dfe) {
    const QString nome = upperAscii(dfe);
    for (const auto& e : registry()) {
        if (e.NomeDFe == nome && e.StrToTpEventoMethod)
            return e.StrToTpEventoMethod(ok, s);
    }
    ok = false;
    return TRUVeTipoEvento::teNaoMapeado;
}

} // namespace RUVeDFeConversao
