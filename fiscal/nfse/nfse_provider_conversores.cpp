// The default code tables of the provider base. A row's order matters: the first row is the default of
// the code reader, and of two rows with one code the first wins. Codes are compared without regard to
// case and without trimming.

#include "fiscal/nfse/nfse_provider_base.h"

#include <initializer_list>
#include <utility>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// A table of value and code pairs. An initializer_list does not own its rows: passing it by value
// copies only a handle to them, so the array behind it must outlive each use. The codes point to
// string literals, which last for the whole program.
template <class T> using Linhas = std::initializer_list<std::pair<T, const char*>>;

// Looks a value up by scanning the whole table without stopping, so when a value has several rows
// the last one gives the text. This is the opposite of deTexto, where the first matching row wins,
// and it matters for any table that lists a value twice.
template <class T> QString paraTexto(Linhas<T> linhas, T t) {
    QString r;
    // The literals hold accented letters in UTF-8; decoding them as Latin-1 would turn "Não" into
    // garbled text.
    for (const auto& [v, c] : linhas)
        if (v == t)
            r = QString::fromUtf8(c);
    // Still a null string when the value has no row. A caller that only tests isEmpty cannot tell
    // this from a row whose code is "".
    return r;
}

// Turns a code into its value and reports through ok whether a row matched. The whole text must
// match, so "1" does not find "10" or "14". The table needs at least one row, because the fallback
// reads the first one without a test.
template <class T> T deTexto(Linhas<T> linhas, bool& ok, const QString& s) {
    // Cleared first, so that a value left by the caller's previous conversion cannot pass for a
    // match.
    ok = false;
    for (const auto& [v, c] : linhas)
        if (s.compare(QString::fromUtf8(c), Qt::CaseInsensitive) == 0) {
            // Set only on a real match: this is what separates a code that names the first row
            // from an unknown code that falls back to it.
            ok = true;
            return v;
        }
    // Callers get a usable value even on failure, so they must look at ok before relying on it.
    return linhas.begin()->first;
}

} // namespace

// Defines a function that returns one table, built on its first call. The static is essential: the
// array behind an initializer_list lives as long as the list it initialises, so with an automatic
// list the returned copy would point to dead rows. The rows come through __VA_ARGS__ because the
// preprocessor does not group by braces: it splits {SL::sLoteNaoRecibo, "1"} at its comma, and the
// variable arguments put the pieces back together.
#define TALVEX_TABELA(Tipo, Nome, ...)                                                                       \
    static Linhas<Tipo> Nome() {                                                                             \
        static const Linhas<Tipo> l = {__VA_ARGS__};                                                         \
        return l;                                                                                            \
    }
// Defines the writer and the reader of one code as members of TRUVeNFSeXProvider over the same
// table, so a new row serves both directions. Tipo must be the enum of the table's rows, since the
// templates deduce T from both arguments and do not compile if they differ. ok is the first
// parameter of the reader.
#define TALVEX_CONVERSORES(Tipo, Tabela, ParaTexto, DeTexto)                                                 \
    QString TRUVeNFSeXProvider::ParaTexto(Tipo t) {                                                          \
        return paraTexto(Tabela(), t);                                                                       \
    }                                                                                                        \
    Tipo TRUVeNFSeXProvider::DeTexto(bool& ok, const QString& s) {                                           \
        return deTexto(Tabela(), ok, s);                                                                     \
    }
// One direction only: descriptions are written for people, and no reader is generated for them.
// They sit in a table apart from the codes, so a new value needs a row in both, or its description
// comes out empty.
#define TALVEX_DESCRICAO(Tipo, Tabela, Descricao)                                                            \
    QString TRUVeNFSeXProvider::Descricao(Tipo t) {                                                          \
        return paraTexto(Tabela(), t);                                                                       \
    }

using SL = TSituacaoLoteRps;
// "3" gives sLoteProcessadoErro with ok true; "7" gives sLoteNaoRecibo with ok false, which
// without a look at ok reads as a batch that was not received.
TALVEX_TABELA(SL, situacaoLote, {SL::sLoteNaoRecibo, "1"}, {SL::sLoteNaoProcessado, "2"},
              {SL::sLoteProcessadoErro, "3"}, {SL::sLoteProcessadoSucesso, "4"})
TALVEX_TABELA(SL, situacaoLoteDescr, {SL::sLoteNaoRecibo, "Lote Não Recebido"},
              {SL::sLoteNaoProcessado, "Lote Não Processado"},
              {SL::sLoteProcessadoErro, "Lote Processado com Erro"},
              {SL::sLoteProcessadoSucesso, "Lote Processado com Sucesso"})
TALVEX_CONVERSORES(SL, situacaoLote, SituacaoLoteRpsToStr, StrToSituacaoLoteRps)
TALVEX_DESCRICAO(SL, situacaoLoteDescr, SituacaoLoteRpsToDescr)

using SN = TnfseSimNao;
// Writing and reading use separate tables. The reading one has a second row for snNao with the
// code "", and paraTexto keeps the last match, so writing from it would turn snNao into "" instead
// of "2".
TALVEX_TABELA(SN, simNao, {SN::snSim, "1"}, {SN::snNao, "2"})
// The empty code reads as no.
TALVEX_TABELA(SN, simNaoLeitura, {SN::snSim, "1"}, {SN::snNao, "2"}, {SN::snNao, ""})
QString TRUVeNFSeXProvider::SimNaoToStr(SN t) {
    // Must stay on the two-row table, where each value has one code.
    return paraTexto(simNao(), t);
}
SN TRUVeNFSeXProvider::StrToSimNao(bool& ok, const QString& s) {
    // "" gives snNao with ok true, while an unknown code such as "x" gives snSim, the first row,
    // with ok false.
    return deTexto(simNaoLeitura(), ok, s);
}
QString TRUVeNFSeXProvider::SimNaoDescricao(SN t) {
    // Uses no table, so whatever is not snSim is described as "Não".
    return t == SN::snSim ? QStringLiteral("Sim") : QStringLiteral("Não");
}

using SNO = TnfseSimNaoOpc;
// Here the empty code has a value of its own: "" gives snoNenhum with ok true, where StrToSimNao
// gives no. An unknown code falls back to snoSim with ok false.
TALVEX_TABELA(SNO, simNaoOpc, {SNO::snoSim, "1"}, {SNO::snoNao, "2"}, {SNO::snoNenhum, ""})
TALVEX_CONVERSORES(SNO, simNaoOpc, SimNaoOpcToStr, StrToSimNaoOpc)

using RET = TnfseRegimeEspecialTributacao;
// The empty row comes first, so both "" and an unknown code give retNenhum; only ok tells them
// apart, true for the first and false for the second.
TALVEX_TABELA(RET, regime, {RET::retNenhum, ""}, {RET::retMicroempresaMunicipal, "1"},
              {RET::retEstimativa, "2"}, {RET::retSociedadeProfissionais, "3"}, {RET::retCooperativa, "4"},
              {RET::retMicroempresarioIndividual, "5"}, {RET::retMicroempresarioEmpresaPP, "6"},
              {RET::retLucroReal, "7"}, {RET::retLucroPresumido, "8"}, {RET::retSimplesNacional, "9"},
              {RET::retImune, "10"}, {RET::retEmpresaIndividualRELI, "11"}, {RET::retEmpresaPP, "12"},
              {RET::retMicroEmpresario, "13"}, {RET::retOutros, "14"})
TALVEX_TABELA(RET, regimeDescr, {RET::retNenhum, ""},
              {RET::retMicroempresaMunicipal, "1 - Microempresa municipal"},
              {RET::retEstimativa, "2 - Estimativa"},
              {RET::retSociedadeProfissionais, "3 - Sociedade de profissionais"},
              {RET::retCooperativa, "4 - Cooperativa"},
              {RET::retMicroempresarioIndividual, "5 - Microempresário Individual (MEI)"},
              {RET::retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
              {RET::retLucroReal, "7 - Lucro Real"}, {RET::retLucroPresumido, "8 - Lucro Presumido"},
              {RET::retSimplesNacional, "9 - Simples Nacional"}, {RET::retImune, "10 - Imune"},
              {RET::retEmpresaIndividualRELI, "11 - Empresa Individual de Resp. Limitada (EIRELI)"},
              {RET::retEmpresaPP, "12 - Empresa de Pequeno Porte (EPP)"},
              {RET::retMicroEmpresario, "13 - Microempresário"}, {RET::retOutros, "14 - Outros/Sem Vinculo"})
TALVEX_CONVERSORES(RET, regime, RegimeEspecialTributacaoToStr, StrToRegimeEspecialTributacao)
TALVEX_DESCRICAO(RET, regimeDescr, RegimeEspecialTributacaoDescricao)

using ST = TnfseSituacaoTributaria;
// The empty row is last, so an unknown code falls back to stRetencao, not to stNenhum; moving the
// rows would change that result.
TALVEX_TABELA(ST, sitTrib, {ST::stRetencao, "1"}, {ST::stNormal, "2"}, {ST::stSubstituicao, "3"},
              {ST::stNenhum, ""})
TALVEX_TABELA(ST, sitTribDescr, {ST::stRetencao, "1 - Sim"}, {ST::stNormal, "2 - Nao"},
              {ST::stSubstituicao, "3 - Substituicao"}, {ST::stNenhum, ""})
TALVEX_CONVERSORES(ST, sitTrib, SituacaoTributariaToStr, StrToSituacaoTributaria)
TALVEX_DESCRICAO(ST, sitTribDescr, SituacaoTributariaDescricao)

using RT = TnfseResponsavelRetencao;
// Two values share the code "", and the reader takes the earlier row: rtNenhum is written as ""
// and read back as rtPrestador. The descriptions do tell the two apart.
TALVEX_TABELA(RT, responsavel, {RT::rtTomador, "1"}, {RT::rtPrestador, ""}, {RT::rtIntermediario, "2"},
              {RT::rtNenhum, ""})
TALVEX_TABELA(RT, responsavelDescr, {RT::rtTomador, "1 - Tomador"}, {RT::rtPrestador, "3 - Prestador"},
              {RT::rtIntermediario, "2 - Intermediário"}, {RT::rtNenhum, ""})
TALVEX_CONVERSORES(RT, responsavel, ResponsavelRetencaoToStr, StrToResponsavelRetencao)
TALVEX_DESCRICAO(RT, responsavelDescr, ResponsavelRetencaoDescricao)

using TP = TTipoPessoa;
// There is no row for "", so an empty code fails: tpPFNaoIdentificada with ok false.
TALVEX_TABELA(TP, tipoPessoa, {TP::tpPFNaoIdentificada, "1"}, {TP::tpPF, "2"}, {TP::tpPJdoMunicipio, "3"},
              {TP::tpPJforaMunicipio, "4"}, {TP::tpPJforaPais, "5"})
TALVEX_CONVERSORES(TP, tipoPessoa, TipoPessoaToStr, StrToTipoPessoa)

using EX = TnfseExigibilidadeISS;
// An empty or unknown code gives exiExigivel with ok false. The descriptions repeat the code at
// their start, so a changed code must be changed in both tables.
TALVEX_TABELA(EX, exig, {EX::exiExigivel, "1"}, {EX::exiNaoIncidencia, "2"}, {EX::exiIsencao, "3"},
              {EX::exiExportacao, "4"}, {EX::exiImunidade, "5"}, {EX::exiSuspensaDecisaoJudicial, "6"},
              {EX::exiSuspensaProcessoAdministrativo, "7"}, {EX::exiISSFixo, "8"})
TALVEX_TABELA(EX, exigDescr, {EX::exiExigivel, "1 - Exigível"}, {EX::exiNaoIncidencia, "2 - Não Incidência"},
              {EX::exiIsencao, "3 - Isenção"}, {EX::exiExportacao, "4 - Exportação"},
              {EX::exiImunidade, "5 - Imunidade"},
              {EX::exiSuspensaDecisaoJudicial, "6 - Suspensa Decisao Judicial"},
              {EX::exiSuspensaProcessoAdministrativo, "7 - Suspensa Processo Administrativo"},
              {EX::exiISSFixo, "8 - ISS Fixo"})
TALVEX_CONVERSORES(EX, exig, ExigibilidadeISSToStr, StrToExigibilidadeISS)
TALVEX_DESCRICAO(EX, exigDescr, ExigibilidadeISSDescricao)

using TR = TTipoRPS;
// trNone has the real code "0", which reads with ok true; an empty text is no code and gives trRPS
// with ok false.
TALVEX_TABELA(TR, tipoRps, {TR::trRPS, "1"}, {TR::trNFConjugada, "2"}, {TR::trCupom, "3"}, {TR::trNone, "0"})
TALVEX_CONVERSORES(TR, tipoRps, TipoRPSToStr, StrToTipoRPS)

using STR = TSituacaoTrib;
// Written in lower case, but "TP" is read as tsTributadaNoPrestador too, as the reader ignores
// case.
TALVEX_TABELA(STR, situacaoTrib, {STR::tsTributadaNoPrestador, "tp"}, {STR::tsTibutadaNoTomador, "tt"},
              {STR::tsIsenta, "is"}, {STR::tsImune, "im"}, {STR::tsNaoTributada, "nt"})
TALVEX_CONVERSORES(STR, situacaoTrib, SituacaoTribToStr, StrToSituacaoTrib)

using TT = TTributacao;
// The rows are not in alphabetical order, and only the first position has a meaning: an unknown
// letter gives ttIsentaISS with ok false.
TALVEX_TABELA(TT, tributacao, {TT::ttIsentaISS, "C"}, {TT::ttNaoIncidencianoMunic, "E"}, {TT::ttImune, "F"},
              {TT::ttExigibilidadeSusp, "K"}, {TT::ttNaoTributavel, "N"}, {TT::ttTributavel, "T"},
              {TT::ttTributavelFixo, "G"}, {TT::ttTributavelSN, "H"}, {TT::ttMEI, "M"})
TALVEX_TABELA(TT, tributacaoDescr, {TT::ttIsentaISS, "C - Isenta de ISS"},
              {TT::ttNaoIncidencianoMunic, "E - Não Incidência no Município"}, {TT::ttImune, "F - Imune"},
              {TT::ttExigibilidadeSusp, "K - Exigibilidade Susp.Dec.J/Proc.A"},
              {TT::ttNaoTributavel, "N - Não Tributável"}, {TT::ttTributavel, "T - Tributável"},
              {TT::ttTributavelFixo, "G - Tributável Fixo"}, {TT::ttTributavelSN, "H - Tributável S.N."},
              {TT::ttMEI, "M - Micro Empreendedor Individual(MEI)"})
TALVEX_CONVERSORES(TT, tributacao, TributacaoToStr, StrToTributacao)
TALVEX_DESCRICAO(TT, tributacaoDescr, TributacaoDescricao)

using TD = TTipoDeducao;
// The value for no deduction has a code of its own, "1", and is also the fallback, so "" gives
// tdNenhum but with ok false.
TALVEX_TABELA(TD, tipoDeducao, {TD::tdNenhum, "1"}, {TD::tdMateriais, "2"}, {TD::tdPercentual, "3"},
              {TD::tdValor, "4"}, {TD::tdPercMateriais, "5"}, {TD::tdVeiculacao, "6"},
              {TD::tdIntermediacao, "7"})
TALVEX_CONVERSORES(TD, tipoDeducao, TipoDeducaoToStr, StrToTipoDeducao)

using DP = TDeducaoPor;
// The codes are words: "percentual" is read as dpPercentual, which is written back as
// "Percentual". The empty code is a valid row and gives dpNenhum with ok true.
TALVEX_TABELA(DP, deducaoPor, {DP::dpNenhum, ""}, {DP::dpPercentual, "Percentual"}, {DP::dpValor, "Valor"})
TALVEX_CONVERSORES(DP, deducaoPor, DeducaoPorToStr, StrToDeducaoPor)

using TTR = TTipoTributacaoRPS;
// Some letters also occur in the tributacao table with another meaning: "F" is ttTribforaMun here
// and ttImune there, so a code must go to the reader of its own field.
TALVEX_TABELA(TTR, tipoTribRps, {TTR::ttTribnoMun, "T"}, {TTR::ttTribforaMun, "F"},
              {TTR::ttTribnoMunIsento, "A"}, {TTR::ttTribforaMunIsento, "B"}, {TTR::ttTribnoMunImune, "M"},
              {TTR::ttTribforaMunImune, "N"}, {TTR::ttTribnoMunSuspensa, "X"},
              {TTR::ttTribforaMunSuspensa, "V"}, {TTR::ttExpServicos, "P"})
TALVEX_CONVERSORES(TTR, tipoTribRps, TipoTributacaoRPSToStr, StrToTipoTributacaoRPS)

using CP = TnfseCondicaoPagamento;
// An empty code has no row and falls back to cpAVista with ok false.
TALVEX_TABELA(CP, condicao, {CP::cpAVista, "1"}, {CP::cpNaApresentacao, "2"}, {CP::cpAPrazo, "3"},
              {CP::cpCartaoDebito, "4"}, {CP::cpCartaoCredito, "5"})
TALVEX_CONVERSORES(CP, condicao, CondicaoPagToStr, StrToCondicaoPag)

using SR = TStatusRPS;
// A code other than "1" or "2" gives srNormal, so a caller that ignores ok takes an unknown status
// for a normal one.
TALVEX_TABELA(SR, statusRps, {SR::srNormal, "1"}, {SR::srCancelado, "2"})
TALVEX_CONVERSORES(SR, statusRps, StatusRPSToStr, StrToStatusRPS)

using DR = TtpDedRed;
// The codes jump from "9" to "99": "10" matches no row and gives drAlimentacao with ok false, not
// drOutrasDeducoes.
TALVEX_TABELA(DR, dedRed, {DR::drAlimentacao, "1"}, {DR::drMateriais, "2"}, {DR::drProducaoExt, "3"},
              {DR::drReembolso, "4"}, {DR::drRepasseConsorciado, "5"}, {DR::drRepassePlanoSaude, "6"},
              {DR::drServicos, "7"}, {DR::drSubEmpreitada, "8"}, {DR::drProfissionalParceiro, "9"},
              {DR::drOutrasDeducoes, "99"})
TALVEX_CONVERSORES(DR, dedRed, tpDedRedToStr, StrTotpDedRed)

using NO = TnfseNaturezaOperacao;
// Serves the description only. The number in a text cannot be worked out from the enumerator's
// name: no51 gives "5.1", but no52 gives "9", no59 gives "7" and no69 gives "8". A value without a
// row gives an empty text, so a new enumerator needs its row here.
TALVEX_TABELA(
    NO, natureza, {NO::no1, "1 - Tributação no município"}, {NO::no2, "2 - Tributação fora do município"},
    {NO::no3, "3 - Isenção"}, {NO::no4, "4 - Imune"},
    {NO::no5, "5 - Exigibilidade susp. por decisão judicial"},
    {NO::no6, "6 - Exigibilidade susp. por proced. adm."},
    {NO::no51, "5.1 - Tributacao No Municipio com retenção de ISS"},
    {NO::no52, "9 - Tributacao No Municipio Sem Retenção de ISS"}, {NO::no58, "5.8 - Não tributável"},
    {NO::no59, "7 - Simples Nacional (Dentro Estado)"},
    {NO::no61, "6.1 - Tributacao No Municipio Com Retenção de ISS"},
    {NO::no62, "6.2 - Tributacao No Municipio Sem Retenção de ISS"},
    {NO::no63, "6.3 - Tributação fora do municipio com retenção de ISS"},
    {NO::no64, "6.4 - Tributacao fora do municipio sem retenção de ISS"}, {NO::no68, "6.8 - Não tributável"},
    {NO::no69, "8 - Simples Nacional (Fora Estado)"}, {NO::no78, "7.8 - Não tributável"},
    {NO::no79, "7.9 - Imposto recolhido pelo regime único de arrecadação"},
    {NO::no101, "101 - ISS devido no município"}, {NO::no103, "103 - ISENTO"}, {NO::no106, "106 - ISS FIXO"},
    {NO::no107, "107 - ISS devido para o Municipio (Simples Nacional)"},
    {NO::no108, "108 - ISS devido para outro Muinicipio (Simples Nacional)"},
    {NO::no110, "110 - ISS retido pelo tomador devido para outros municipios (Simples Nacional)"},
    {NO::no111, "111 - ISS RECOLHIDO NO PROJETO"}, {NO::no112, "112 - ISS NÃO TRIBUTÁVEL"},
    {NO::no113, "113 - Nota Eletronica Avulsa"},
    {NO::no114, "104 - ISS devido para origem prestado outro Município"},
    {NO::no115, "115 - ISS devido para municipio, prestado em outro municipio"},
    {NO::no121, "121 - ISS Fixo (Sociedade de Profissionais)"},
    {NO::no201, "201 - ISS retido pelo tomador ou intermediário do serviço"},
    {NO::no301, "301 - Operação imune, isenta ou não tributada"}, {NO::no305, "305 - Imunidade Tributária"},
    {NO::no501, "501 - ISS devido no município (Simples Nacional)"},
    {NO::no511, "511 - Prestação de serviço no município - iss mensal sem retenção na fonte"},
    {NO::no512, "512 - Prestação de serviço no município - iss mensal com retenção na fonte"},
    {NO::no515, "515 - Prestação de serviço iss distribuido por rateio com retenção na fonte"},
    {NO::no521, "521 - Construção civil - no município - iss mensal sem retenção na fonte"},
    {NO::no522, "522 - Construção civil - no município - iss mensal com retenção na fonte"},
    {NO::no539, "539 - Prestacao de serviço - recolhimento antecipado"},
    {NO::no541, "541 - MEI (Simples Nacional)"},
    {NO::no549, "549 - Prestacao de serviço - isento ou imune - nao tributavel"},
    {NO::no601, "601 - ISS retido pelo tomador ou intermediário do serviço (Simples Nacional)"},
    {NO::no611, "611 - Prestação de serviço em outro município - iss mensal sem retenção na fonte"},
    {NO::no612, "612 - Prestação de serviço em outro município - iss mensal com retenção na fonte"},
    {NO::no613, "613 - Prestação de serviço em outro município - iss mensal devido no local da prestaçâo"},
    {NO::no615,
     "615 - Prestação de serviço em outro município - devido em outro município - semretenção na fonte"},
    {NO::no621, "621 - Construção civil - outro município - iss mensal sem retenção na fonte"},
    {NO::no622, "622 - Construção civil - em outro município - iss mensal com retenção na fonte"},
    {NO::no701, "701 - Operação imune, isenta ou não tributada (Simples Nacional)"},
    {NO::no711, "711 - Prestação de serviço para o exterior - iss mensal sem retenção na fonte"},
    {NO::no712, "712 - Prestação de serviço para o exterior - iss mensal com retenção na fonte"},
    {NO::no901, "901 - ISS retido ou sujeito à substituição tributária devido no município"},
    {NO::no902, "902 - ISS retido ou sujeito à substituição tributária devido para outro município"},
    {NO::no911, "911 - Prestação de serviço não enquadrada nas situações anteriores - sem retenção"},
    {NO::no912, "912 - Prestação de serviço não enquadrada nas situações anteriores - com retenção"},
    {NO::no921, "921 - ISS a ser recolhido pelo prestador do serviço"},
    {NO::no931, "931 - Serviço imune, isento ou não tributado"},
    {NO::no951, "951 - ISS retido ou sujeito à substituição tributária no município (prestador optante pelo "
                "Simples Nacional)"},
    {NO::no952, "952 - ISS retido ou sujeito à substituição tributária, devido para outro município "
                "(prestador optante pelo Simples"},
    {NO::no971,
     "971 - ISS a ser recolhido pelo prestador do serviço (prestador optante pelo Simples Nacional)"},
    {NO::no981, "981 - Serviço imune, isento ou não tributado (prestador optante pelo Simples Nacional)"},
    {NO::no991, "991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"})
TALVEX_DESCRICAO(NO, natureza, NaturezaOperacaoDescricao)

#undef TALVEX_TABELA
#undef TALVEX_CONVERSORES
#undef TALVEX_DESCRICAO

} // namespace talvex::nfse
