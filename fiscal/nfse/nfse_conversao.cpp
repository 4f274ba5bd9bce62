#include "fiscal/nfse/nfse_conversao.h"

#include "fiscal/dfe/code_tables.h"

#include <iterator>

namespace RUVeNFSeXConversao {

namespace {

#define TALVEX_NFSE_PROVEDOR_NOME(nome) "pro" #nome,
constexpr const char* kNomesProvedor[] = {TALVEX_NFSE_PROVEDORES(TALVEX_NFSE_PROVEDOR_NOME)};
#undef TALVEX_NFSE_PROVEDOR_NOME
static_assert(std::size(kNomesProvedor) == 142);

constexpr const char* kVersao[] = {"1.00", "1.01", "1.02", "1.03", "2.00",
                                   "2.01", "2.02", "2.03", "2.04", "3.02"};

// Descriptions carry accents, so they are UTF-8 and read as such.
constexpr const char* kDescricaoMetodo[] = {"Recepcionar Lote Assíncrono",
                                            "Consultar a Situacao",
                                            "Consultar o Lote de Rps",
                                            "Consultar NFSe Por Rps",
                                            "Consultar NFSe",
                                            "Consultar NFSe Por Faixa",
                                            "Consultar NFSe Serviço Prestado",
                                            "Consultar NFSe Serviço Tomado",
                                            "Cancelar NFSe",
                                            "Gerar NFSe",
                                            "Gerar Lote de RPS",
                                            "Recepcionar Lote Síncrono",
                                            "Substituir NFSe",
                                            "Abrir Sessão",
                                            "Fechar Sessão",
                                            "Teste",
                                            "Todos",
                                            "Gerar Token",
                                            "Enviar Evento",
                                            "Consultar Evento",
                                            "Consultar DFe",
                                            "Consultar Parâmetros",
                                            "Consultar Sequencia de Rps",
                                            "Consultar Link da NFSe",
                                            "Consultar NFSe Por Chave",
                                            "Obter DANFSE"};
static_assert(std::size(kDescricaoMetodo) == int(TMetodo::tmObterDANFSE) + 1);

constexpr const char* kDescricaoModoEnvio[] = {"Automatico", "Enviar Lote Assíncrono", "Enviar Lote Síncrono",
                                               "Gerar NFSe", "Teste de Envio de Lote"};

constexpr const char* kTpConsulta[] = {"1", "2", "3", "4", "5", "6", "7"};
constexpr const char* kTpPeriodo[] = {"1", "2"};
constexpr const char* kTpRetorno[] = {"XML", "PDF"};
constexpr const char* kParamMunic[] = {"Aliquota",         "HistoricoAliquota", "Convenio",
                                       "RegimesEspeciais", "Retencoes",         "Beneficios"};
constexpr const char* kServicoAPIPadraoNacional[] = {
    "ConsultarNFSeRPS", "ConsultarNFSePorChave", "EnviarEvento", "ConsultarEvento",
    "ConsultarDFe",     "ConsultarParam",        "ObterDANFSE"};

template <std::size_t N> QString utf8(int i, const char* const (&t)[N]) {
    return i >= 0 && std::size_t(i) < N ? QString::fromUtf8(t[i]) : QString();
}

} // namespace

int ConverterTextoEnum(bool& ok, const QString& AValue, const QStringList& AStrings,
                       const std::vector<int>& AEnumeradoValues) {
    int result = -1;
    const qsizetype n = std::min<qsizetype>(AStrings.size(), qsizetype(AEnumeradoValues.size()));
    for (qsizetype i = 0; i < n; ++i) {
        if (QString::compare(AValue, AStrings[i], Qt::CaseInsensitive) == 0)
            result = AEnumeradoValues[size_t(i)];
    }
    ok = result >= 0;
    if (!ok)
        result = AEnumeradoValues.empty() ? 0 : AEnumeradoValues.front();
    return result;
}

QString ConverterEnumTexto(int AValue, const QStringList& AStrings,
                           const std::vector<int>& AEnumeradoValues) {
    QString result;
    const qsizetype n = std::min<qsizetype>(AStrings.size(), qsizetype(AEnumeradoValues.size()));
    for (qsizetype i = 0; i < n; ++i) {
        if (AEnumeradoValues[size_t(i)] == AValue)
            result = AStrings[i];
    }
    return result;
}

TnfseProvedor ProvedorPeloNome(const QString& ANome) {
    const QString nome = QStringLiteral("pro") + ANome;
    for (std::size_t i = 0; i < std::size(kNomesProvedor); ++i) {
        if (QString::compare(nome, QLatin1String(kNomesProvedor[i]), Qt::CaseInsensitive) == 0)
            return TnfseProvedor(i);
    }
    return TnfseProvedor::proNenhum;
}

QString VersaoNFSeParaTexto(TVersaoNFSe AValue) {
    return dfe_tables::code(AValue, kVersao);
}
TVersaoNFSe TextoParaVersaoNFSe(bool& ok, const QString& AValue) {
    return dfe_tables::readLegacy<TVersaoNFSe>(ok, AValue, kVersao);
}

QString DescricaoMetodo(TMetodo AValue) {
    return utf8(int(AValue), kDescricaoMetodo);
}
QString DescricaoModoEnvio(TmodoEnvio AValue) {
    return utf8(int(AValue), kDescricaoModoEnvio);
}

QString tpConsultaToStr(TtpConsulta t) {
    return dfe_tables::code(t, kTpConsulta);
}
TtpConsulta StrTotpConsulta(bool& ok, const QString& s) {
    return dfe_tables::readLegacy<TtpConsulta>(ok, s, kTpConsulta);
}
TtpPeriodo StrTotpPeriodo(bool& ok, const QString& s) {
    return dfe_tables::readLegacy<TtpPeriodo>(ok, s, kTpPeriodo);
}
TtpRetorno StrTotpRetorno(bool& ok, const QString& s) {
    return dfe_tables::readLegacy<TtpRetorno>(ok, s, kTpRetorno);
}
QString ParamMunicToStr(TParamMunic t) {
    return dfe_tables::code(t, kParamMunic);
}
TServicoAPIPadraoNacional StrToServicoAPIPadraoNacional(const QString& s) {
    return dfe_tables::readOrThrow<TServicoAPIPadraoNacional>(s, kServicoAPIPadraoNacional,
                                                              "TServicoAPIPadraoNacional");
}

} // namespace RUVeNFSeXConversao
