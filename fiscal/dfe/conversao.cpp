/*
 * Translates between the fiscal enumerations and the texts that stand for them. Most functions are
 * thin: they pass the value or text, with a table from dfe_tables, to a shared helper (code,
 * tryRead or readOrThrow), so a change of code text belongs in the table. Three pieces carry logic
 * of their own: the generic lookups over lists supplied by the caller, the long ICMS descriptions
 * and the choice of the ICMSSN group. No state is kept between calls.
 */
#include "fiscal/dfe/conversao.h"

#include "fiscal/dfe/code_tables.h"
#include "fiscal/dfe/par_conversao.h"

using namespace dfe_tables;

// The first match ends the search, so with the codes "1", "1" and the values 5, 7 the text "1"
// gives 5. The function of the same name in RUVeDFeConversao gives 7 for these lists.
int StrToEnumerado(bool& ok, const QString& s, const QStringList& codes, const std::vector<int>& values) {
    ok = false;
    // Lists of unequal length are read up to the shorter one, so surplus items have no partner and
    // are ignored.
    const qsizetype n = std::min<qsizetype>(codes.size(), qsizetype(values.size()));
    for (qsizetype i = 0; i < n; ++i) {
        if (QString::compare(s, codes[i], Qt::CaseInsensitive) == 0) {
            ok = true;
            return values[std::size_t(i)];
        }
    }
    // Without a match the caller gets a usable value, so ok must be checked to tell it from a real
    // hit. With an empty values list the answer is -1.
    return values.empty() ? -1 : values.front();
}

// The loop runs on after a match, so a later position overwrites an earlier one. A value listed
// under "0" and again under "3" comes out as "3".
QString EnumeradoToStr(int value, const QStringList& codes, const std::vector<int>& values) {
    QString result;
    const qsizetype n = std::min<qsizetype>(codes.size(), qsizetype(values.size()));
    for (qsizetype i = 0; i < n; ++i) {
        if (values[std::size_t(i)] == value)
            result = codes[i];
    }
    return result;
}

// The macro supplies TipoAmbienteToStr and StrToTipoAmbiente, which the header declares. The Try
// form is written by hand beneath it, and the other uses of the macro in this file follow the same
// pattern.
TALVEX_DFE_PAR_CODIGOS_ESTRITO(TipoAmbiente, TRUVeTipoAmbiente, TipoAmbiente)

bool TryStrToTipoAmbiente(const QString& s, TRUVeTipoAmbiente& t) {
    return tryRead(s, t, TipoAmbiente);
}
QString ProcessoEmissaoToStr(TRUVeProcessoEmissao t) {
    return code(t, ProcessoEmissao);
}
QString TipoImpressaoToStr(talvex::dfe::TRUVeTipoImpressao t) {
    return code(t, TipoImpressao);
}
talvex::dfe::TRUVeTipoImpressao StrToTipoImpressao(const QString& s) {
    return readOrThrow<talvex::dfe::TRUVeTipoImpressao>(s, TipoImpressao, "talvex::dfe::TRUVeTipoImpressao");
}
bool TryStrToTipoImpressao(const QString& s, talvex::dfe::TRUVeTipoImpressao& t) {
    return tryRead(s, t, TipoImpressao);
}

TALVEX_DFE_PAR_CODIGOS_ESTRITO(Indicador, TIndicador, Indicador)

bool TryStrToIndicador(const QString& s, TIndicador& t) {
    return tryRead(s, t, Indicador);
}
QString IndicadorExToStr(TIndicadorEx t) {
    return code(t, IndicadorEx);
}
QString TipoNFeToStr(TTipoNFe t) {
    return code(t, TipoNFe);
}

TALVEX_DFE_PAR_CODIGOS_ESTRITO(IndAceitacao, TIndAceitacao, IndAceitacao)

bool TryStrToIndAceitacao(const QString& s, TIndAceitacao& t) {
    return tryRead(s, t, IndAceitacao);
}

QString OrigemMercadoriaToStr(TOrigemMercadoria t) {
    return code(t, OrigemMercadoria);
}
QString CSTIcmsToStr(TCSTIcms t) {
    return code(t, CSTIcms);
}

// The ordinal of the value is the index into desc: cst60 has ordinal 10 and gives the text that
// begins with "60". The order must follow TCSTIcms exactly. Some later entries hold the bare code,
// so a caller cannot count on words after it.
QString CSTIcmsToDescricao(TCSTIcms t) {
    static const char* const desc[] = {
        "VAZIO",
        "00 - TRIBUTAÇÃO NORMAL DO ICMS",
        "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
        "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS",
        "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
        "40 - ICMS ISENÇÃO",
        "41 - ICMS NÃO TRIBUTADO",
        "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO",
        "50 - ICMS SUSPENSÃO",
        "51 - ICMS DIFERIDO",
        "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA",
        "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
        "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3\u00B0 POR ST",
        "81 - ICMS DEVIDO À OUTRA UF",
        "90 - ICMS OUTROS",
        "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE",
        "90 - SIMPLES NACIONAL",
        "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA",
        "90 - OUTROS - PARTILHA",
        "41 - NÃO TRIBUTADO - REPASSE",
        "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE",
        "02 - Tributação monofásica própria sobre combustíveis",
        "15 - Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis",
        "53 - Tributação monofásica sobre combustíveis com recolhimento diferido",
        "61 - Tributação monofásica sobre combustíveis cobrada anteriormente",
        "01",
        "12",
        "13",
        "14",
        "21",
        "72",
        "73",
        "74"};
    // Catches a missing or surplus entry, but not two entries that have changed places.
    static_assert(std::size(desc) == 33);
    // As an unsigned index, a negative ordinal becomes very large, so this single comparison
    // covers both ends of the range and yields an empty text.
    const auto i = std::size_t(t);
    return i < std::size(desc) ? QString::fromUtf8(desc[i]) : QString();
}

QString CSOSNIcmsToStr(TCSOSNIcms t) {
    return code(t, CSOSNIcms);
}

// Several codes share one group: 102, 103, 300 and 400 go to "102", and 202 and 203 go to "202".
// The result can thus differ from the code itself, which CSOSNIcmsToStr gives.
QString CSOSNIcmsToGrupoICMSSN(TCSOSNIcms t) {
    switch (t) {
    case TCSOSNIcms::csosn101:
        return QStringLiteral("101");
    case TCSOSNIcms::csosn102:
    case TCSOSNIcms::csosn103:
    case TCSOSNIcms::csosn300:
    case TCSOSNIcms::csosn400:
        return QStringLiteral("102");
    case TCSOSNIcms::csosn201:
        return QStringLiteral("201");
    case TCSOSNIcms::csosn202:
    case TCSOSNIcms::csosn203:
        return QStringLiteral("202");
    case TCSOSNIcms::csosn500:
        return QStringLiteral("500");
    case TCSOSNIcms::csosn900:
        return QStringLiteral("900");
    // Listed although it has no group, and without a default branch, so that a compiler can warn
    // when a new member is not handled. Both this member and an unlisted value end in the empty
    // text below.
    case TCSOSNIcms::csosnVazio:
        break;
    }
    return QString();
}

QString CSTPisToStr(TCSTPis t) {
    return code(t, CSTPisCofins);
}
TCSTPis StrToCSTPis(const QString& s) {
    return readOrThrow<TCSTPis>(s, CSTPisCofins, "TCSTPIS");
}
bool TryStrToCSTPis(const QString& s, TCSTPis& t) {
    return tryRead(s, t, CSTPisCofins);
}

// Shares the CSTPisCofins table with the PIS functions above, so TCSTPis and TCSTCofins must keep
// the same members in the same order.
TALVEX_DFE_PAR_CODIGOS_ESTRITO(CSTCofins, TCSTCofins, CSTPisCofins)

bool TryStrToCSTCofins(const QString& s, TCSTCofins& t) {
    return tryRead(s, t, CSTPisCofins);
}
QString indIEDestToStr(TindIEDest t) {
    return code(t, IndIEDest);
}
QString RegTribISSQNToStr(TRegTribISSQN t) {
    return code(t, RegTribISSQN);
}
QString indIncentivoToStr(TindIncentivo t) {
    return code(t, IndIncentivo);
}
QString tpIntegraToStr(TtpIntegra t) {
    return code(t, TpIntegra);
}

QString ModalToStr(TModal t) {
    return code(t, Modal);
}
QString TipoRodadoToStr(TTipoRodado t) {
    return code(t, TipoRodado);
}
QString TipoCarroceriaToStr(TTipoCarroceria t) {
    return code(t, TipoCarroceria);
}
QString UnidTranspToStr(TUnidTransp t) {
    return code(t, UnidTransp);
}
QString UnidCargaToStr(TUnidCarga t) {
    return code(t, UnidCarga);
}
QString tpPropToStr(TtpProp t) {
    return code(t, TpProp);
}
QString UnidMedToStr(TUnidMed t) {
    return code(t, UnidMed);
}
QString TipoNavegacaoToStr(TTipoNavegacao t) {
    return code(t, TipoNavegacao);
}

TALVEX_DFE_PAR_CODIGOS_ESTRITO(CSTIBSCBS, TCSTIBSCBS, CSTIBSCBS)

bool TryStrToCSTIBSCBS(const QString& s, TCSTIBSCBS& t) {
    return tryRead(s, t, CSTIBSCBS);
}

// The first argument goes into the function names with its case kept, giving cCredPresToStr and
// StrTocCredPres; the third names the table, here CCredPres with a capital.
TALVEX_DFE_PAR_CODIGOS_ESTRITO(cCredPres, TcCredPres, CCredPres)

bool TryStrTocCredPres(const QString& s, TcCredPres& t) {
    return tryRead(s, t, CCredPres);
}

TALVEX_DFE_PAR_CODIGOS_ESTRITO(tpEnteGov, TtpEnteGov, TpEnteGov)

bool TryStrTotpEnteGov(const QString& s, TtpEnteGov& t) {
    return tryRead(s, t, TpEnteGov);
}

TALVEX_DFE_PAR_CODIGOS_ESTRITO(tpOperGov, TtpOperGov, TpOperGov)

bool TryStrTotpOperGov(const QString& s, TtpOperGov& t) {
    return tryRead(s, t, TpOperGov);
}

QString TipoEventoToStr(TRUVeTipoEvento t) {
    return code(t, TipoEvento);
}
