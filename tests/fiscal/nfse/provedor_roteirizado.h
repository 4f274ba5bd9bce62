/*
 * Stands in for a real provider with answers a test can set through public fields. The
 * configuration getters hand out references to those fields, SuportaVersao answers from a list,
 * and a few operations leave their names in another list for the test to check. Everything else is
 * an empty body or a neutral value, so a test needing real behaviour derives from the class and
 * overrides just that part. The two macros write the many converter overrides and are undefined at
 * the end, so they don't reach files that include this one.
 */
#pragma once

// A provider for the frame's tests: owns its records, says which versions it takes, and notes the
// operations it is asked for. Its converters give first values and empty texts.

#include "fiscal/nfse/nfse_provider.h"

#include <QList>
#include <QStringList>

namespace talvex::nfse::teste {

using namespace RUVeNFSeXConversao;

// Writes both directions of one enum's conversion. The reading direction sets ok to false for
// every text, even a valid one, and returns the enumerator of value 0; a caller must therefore
// look at ok before using the result. A derived class whose layout needs real codes overrides the
// pair.
#define TALVEX_CONVERSOR(Tipo, ParaTexto, DeTexto)                                                           \
    QString ParaTexto(Tipo) override {                                                                       \
        return QString();                                                                                    \
    }                                                                                                        \
    Tipo DeTexto(bool& ok, const QString&) override {                                                        \
        ok = false;                                                                                          \
        return Tipo(0);                                                                                      \
    }
// For the enum's description alone, which is empty for every value.
#define TALVEX_DESCRICAO(Tipo, Descricao)                                                                    \
    QString Descricao(Tipo) override {                                                                       \
        return QString();                                                                                    \
    }

class ProvedorRoteirizado : public IRUVeNFSeXProvider {
public:
    // The class name is kept so that a test can tell which registration produced the provider.
    explicit ProvedorRoteirizado(QString AClasse = QString()) : classe(std::move(AClasse)) {}

    // Reports success without touching aXml or aAlertas, so the caller keeps whatever the two
    // strings held before the call.
    bool GerarXml(TNFSe&, QString& aXml, QString& aAlertas) override {
        chamadas << QStringLiteral("GerarXml");
        return true;
    }
    // Succeeds without filling the note, whatever the text.
    bool LerXML(const QString&, TNFSe&, TtpXML&, QString&) override {
        chamadas << QStringLiteral("LerXML");
        return true;
    }
    // The INI pair leaves no entry in chamadas.
    QString GerarIni(TNFSe&) override { return QString(); }
    bool LerIni(const QString&, TNFSe&) override { return true; }
    void GeraLote() override { chamadas << QStringLiteral("GeraLote"); }
    void Emite() override { chamadas << QStringLiteral("Emite"); }
    // From here to ObterDANFSE the operations do nothing and are not recorded, so an empty
    // chamadas does not prove that none of them was called.
    void ConsultaSituacao() override {}
    void ConsultaLoteRps() override {}
    void ConsultaNFSeporRps() override {}
    void ConsultaNFSe() override {}
    void ConsultaLinkNFSe() override {}
    void CancelaNFSe() override {}
    void SubstituiNFSe() override {}
    void GerarToken() override {}
    void EnviarEvento() override {}
    void ConsultarEvento() override {}
    void ConsultarDFe() override {}
    void ConsultarParam() override {}
    void ConsultarSeqRps() override {}
    void ObterDANFSE() override {}

    // These five return references, not copies: a change to geral.Layout, for example, shows at
    // the next GetConfigGeral() call, and writes made through the reference land in the field.
    TConfigGeral& GetConfigGeral() override { return geral; }
    TConfigWebServices& GetConfigWebServices() override { return webServices; }
    TConfigMsgDados& GetConfigMsgDados() override { return msgDados; }
    TConfigAssinar& GetConfigAssinar() override { return assinar; }
    TConfigSchemas& GetConfigSchemas() override { return schemas; }
    QString GetSchemaPath() override { return QString(); }
    // Notes the version it receives and leaves the caller's variable as it was, although the
    // reference would allow changing it.
    void AlteraVersao(TVersaoNFSe& aVersao) override { versoesAlteradas << aVersao; }
    // With suportadas empty, as it starts, every version is refused.
    bool SuportaVersao(TVersaoNFSe aVersao) override { return suportadas.contains(aVersao); }

    // An enum gets a converter pair, a description or both, as the interface asks;
    // TnfseNaturezaOperacao has only its description here.
    TALVEX_CONVERSOR(TSituacaoLoteRps, SituacaoLoteRpsToStr, StrToSituacaoLoteRps)
    TALVEX_DESCRICAO(TSituacaoLoteRps, SituacaoLoteRpsToDescr)
    TALVEX_CONVERSOR(TnfseSimNao, SimNaoToStr, StrToSimNao)
    TALVEX_DESCRICAO(TnfseSimNao, SimNaoDescricao)
    TALVEX_CONVERSOR(TnfseSimNaoOpc, SimNaoOpcToStr, StrToSimNaoOpc)
    TALVEX_CONVERSOR(TnfseRegimeEspecialTributacao, RegimeEspecialTributacaoToStr,
                     StrToRegimeEspecialTributacao)
    TALVEX_DESCRICAO(TnfseRegimeEspecialTributacao, RegimeEspecialTributacaoDescricao)
    TALVEX_CONVERSOR(TnfseSituacaoTributaria, SituacaoTributariaToStr, StrToSituacaoTributaria)
    TALVEX_DESCRICAO(TnfseSituacaoTributaria, SituacaoTributariaDescricao)
    TALVEX_CONVERSOR(TnfseResponsavelRetencao, ResponsavelRetencaoToStr, StrToResponsavelRetencao)
    TALVEX_DESCRICAO(TnfseResponsavelRetencao, ResponsavelRetencaoDescricao)
    TALVEX_DESCRICAO(TnfseNaturezaOperacao, NaturezaOperacaoDescricao)
    TALVEX_CONVERSOR(TTipoPessoa, TipoPessoaToStr, StrToTipoPessoa)
    TALVEX_CONVERSOR(TnfseExigibilidadeISS, ExigibilidadeISSToStr, StrToExigibilidadeISS)
    TALVEX_DESCRICAO(TnfseExigibilidadeISS, ExigibilidadeISSDescricao)
    TALVEX_CONVERSOR(TTipoRPS, TipoRPSToStr, StrToTipoRPS)
    TALVEX_CONVERSOR(TSituacaoTrib, SituacaoTribToStr, StrToSituacaoTrib)
    TALVEX_CONVERSOR(TTributacao, TributacaoToStr, StrToTributacao)
    TALVEX_DESCRICAO(TTributacao, TributacaoDescricao)
    TALVEX_CONVERSOR(TTipoDeducao, TipoDeducaoToStr, StrToTipoDeducao)
    TALVEX_CONVERSOR(TDeducaoPor, DeducaoPorToStr, StrToDeducaoPor)
    TALVEX_CONVERSOR(TTipoTributacaoRPS, TipoTributacaoRPSToStr, StrToTipoTributacaoRPS)
    TALVEX_CONVERSOR(TnfseCondicaoPagamento, CondicaoPagToStr, StrToCondicaoPag)
    TALVEX_CONVERSOR(TStatusRPS, StatusRPSToStr, StrToStatusRPS)
    TALVEX_CONVERSOR(TtpDedRed, tpDedRedToStr, StrTotpDedRed)

    QString classe;
    TConfigGeral geral;
    TConfigWebServices webServices;
    TConfigMsgDados msgDados;
    TConfigAssinar assinar;
    TConfigSchemas schemas;
    // Filled by the test before the version is checked.
    QList<TVersaoNFSe> suportadas;
    // One entry per AlteraVersao call, in call order, repeats included.
    QList<TVersaoNFSe> versoesAlteradas;
    // Names in call order, never cleared by this class: GerarXml twice and then Emite leaves three
    // entries.
    QStringList chamadas;
};

#undef TALVEX_CONVERSOR
#undef TALVEX_DESCRICAO

} // namespace talvex::nfse::teste
