// What both ABRASF families share: answer reading, helpers and the operations neither offers.

#include "fiscal/nfse/providers/abrasf/nfse_provider_abrasf.h"

#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse::providers {

using namespace abrasf2;

void TRUVeNFSeProviderABRASF::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeXProvider::DefinirConfiguracao(AConfiguracoes);
    FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = TRUVeTipoCampo::tcDatHor;
    ConfigGeral.Layout = RUVeNFSeXConversao::TLayout::loABRASF;
}

QDateTime TRUVeNFSeProviderABRASF::data(const TRUVeXmlNode* n, const char* nome, TRUVeTipoCampo tipo) const {
    return abrasf2::data(n, nome, tipo, FusoDaCidade());
}

QString TRUVeNFSeProviderABRASF::AtributoId() const {
    return ConfigAssinar.IncluirURI ? ConfigGeral.Identificador : QStringLiteral("ID");
}

QString TRUVeNFSeProviderABRASF::AtributoIdentificador(const QString& AValor) const {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"") + EscaparTextoXml(AValor) +
           QLatin1Char('"');
}

QString TRUVeNFSeProviderABRASF::SemQuebras(const QString& x) {
    QString r = x;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

void TRUVeNFSeProviderABRASF::LerRetorno(TNFSeWebserviceResponse& R, const std::function<void(No)>& ler) {
    const EscopoResposta escopo(*this);
    TRUVeXmlDocument doc;
    if (!RespostaXml(R, doc))
        return;
    try {
        const No raiz = doc.Root();
        LerMensagensRetorno(raiz, R);
        ler(raiz);
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, false);
    }
}

void TRUVeNFSeProviderABRASF::LerSubstituicaoRetorno(No nota, TNFSeWebserviceResponse& R) {
    const No bloco = filho(nota, subst::NfseSubstituicao);
    if (!bloco)
        return;
    if (const No s = filho(bloco, subst::SubstituicaoNfse::nome))
        R.NumNotaSubstituidora = texto(s, subst::SubstituicaoNfse::NfseSubstituidora);
    if (!R.NumNotaSubstituidora.isEmpty())
        R.DescSituacao = QStringLiteral("Nota Substituida");
}

bool TRUVeNFSeProviderABRASF::ConferirPedidoCancelamento(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& i = R.InfCancelamento();
    if (i.NumeroNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return false;
    }
    if (i.CodCancelamento.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X109"), QStringLiteral("Código de Cancelamento não informado."));
        return false;
    }
    return true;
}

QString TRUVeNFSeProviderABRASF::IdCancelamentoEmitente(const QString& ANumero) {
    const auto& emitente = Owner().Configuracoes().Geral().Emitente;
    return MontarIdCancelamento(talvex::text::onlyDigits(emitente.CNPJ),
                                talvex::text::onlyDigits(emitente.InscMun), ANumero);
}

// --- what neither family offers: refused before and while its message is built ----------------------------

void TRUVeNFSeProviderABRASF::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) {
    Recusar(QStringLiteral("Consultar Link NFSe"));
}
void TRUVeNFSeProviderABRASF::PrepararGerarToken(TNFSeGerarTokenResponse&) {
    Recusar(QStringLiteral("Gerar Token"));
}
void TRUVeNFSeProviderABRASF::GerarMsgDadosGerarToken(TNFSeGerarTokenResponse&, TNFSeParamsResponse&) {
    Recusar(QStringLiteral("Gerar Token"));
}
void TRUVeNFSeProviderABRASF::PrepararEnviarEvento(TNFSeEnviarEventoResponse&) {
    Recusar(QStringLiteral("Enviar Evento"));
}
void TRUVeNFSeProviderABRASF::GerarMsgDadosEnviarEvento(TNFSeEnviarEventoResponse&, TNFSeParamsResponse&) {
    Recusar(QStringLiteral("Enviar Evento"));
}
void TRUVeNFSeProviderABRASF::PrepararConsultarEvento(TNFSeConsultarEventoResponse&) {
    Recusar(QStringLiteral("Consultar Evento"));
}
void TRUVeNFSeProviderABRASF::GerarMsgDadosConsultarEvento(TNFSeConsultarEventoResponse&,
                                                           TNFSeParamsResponse&) {
    Recusar(QStringLiteral("Consultar Evento"));
}
void TRUVeNFSeProviderABRASF::PrepararConsultarDFe(TNFSeConsultarDFeResponse&) {
    Recusar(QStringLiteral("Consultar DFe"));
}
void TRUVeNFSeProviderABRASF::GerarMsgDadosConsultarDFe(TNFSeConsultarDFeResponse&, TNFSeParamsResponse&) {
    Recusar(QStringLiteral("Consultar DFe"));
}
void TRUVeNFSeProviderABRASF::PrepararConsultarParam(TNFSeConsultarParamResponse&) {
    Recusar(QStringLiteral("Consultar Parâmetro"));
}
void TRUVeNFSeProviderABRASF::GerarMsgDadosConsultarParam(TNFSeConsultarParamResponse&,
                                                          TNFSeParamsResponse&) {
    Recusar(QStringLiteral("Consultar Parâmetro"));
}
void TRUVeNFSeProviderABRASF::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) {
    Recusar(QStringLiteral("Consultar Sequencial RPS"));
}
void TRUVeNFSeProviderABRASF::GerarMsgDadosConsultarSeqRps(TNFSeConsultarSeqRpsResponse&,
                                                           TNFSeParamsResponse&) {
    Recusar(QStringLiteral("Consultar Sequencial RPS"));
}
void TRUVeNFSeProviderABRASF::PrepararObterDANFSE(TNFSeObterDANFSEResponse&) {
    Recusar(QStringLiteral("Obter DANFSE"));
}
void TRUVeNFSeProviderABRASF::GerarMsgDadosObterDANFSE(TNFSeObterDANFSEResponse&, TNFSeParamsResponse&) {
    Recusar(QStringLiteral("Obter DANFSE"));
}

} // namespace talvex::nfse::providers
