#include "fiscal/nfse/providers/abrasf2/nfse_provider_datasmart.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using L = TLimpeza;

// The answers' wrappers as the service spells them: the (the range query answers inside it too)
// and the cancellation's.
namespace respostaDataSmart {
constexpr char gerarNfseResponse[] = "gerarNfseResponse";
constexpr char GerarNfseResposta[] = "GerarNfseResposta";
constexpr char cancelarNfseResponse[] = "cancelarNfseResponse";
constexpr char CancelarNfseResposta[] = "CancelarNfseResposta";
} // namespace respostaDataSmart

// The rows give the declarations, the action and the answer path; the body is composed by the client (two
// sibling elements, which no row expresses) and goes as the row's message, unchanged.
#define TALVEX_DATASMART_OPERACAO(tm, ACAO, ...)                                                             \
    {                                                                                                        \
        .metodo = TMetodo::tm, .elemento = nullptr, .acao = ACAO, .resposta = { __VA_ARGS__ }                \
    }
const TTabelaCliente& clienteDataSmart() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:dat", TValorCidade::vcNameSpace},
                        {"xmlns:nfse", TValorCidade::vcNenhum, TALVEX_XMLNS_ABRASF}},
        .prefixoAcao = TValorCidade::vcNameSpace,
        .cabecalho = {nullptr, TEmbutir::emOmitido},
        .mensagem = {nullptr, TEmbutir::emCru},
        .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}, {L::lpRemoverDeclaracao}},
        .operacoes = {
            TALVEX_DATASMART_OPERACAO(tmGerar, "GerarNfse", "return", "outputXML"),
            TALVEX_DATASMART_OPERACAO(tmConsultarNFSePorRps, "ConsultarNfsePorRps", "return", "outputXML"),
            TALVEX_DATASMART_OPERACAO(tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "return", "outputXML",
                                      respostaDataSmart::gerarNfseResponse,
                                      respostaDataSmart::GerarNfseResposta),
            TALVEX_DATASMART_OPERACAO(tmCancelarNFSe, "CancelarNfse", "return", "outputXML"),
        }};
    return t;
}
#undef TALVEX_DATASMART_OPERACAO

QString elemento(const QString& nome, const QString& conteudo) {
    return QLatin1Char('<') + nome + QLatin1Char('>') + conteudo + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebserviceDataSmart202::Tabela() const {
    return &clienteDataSmart();
}

QString TRUVeNFSeXWebserviceDataSmart202::MontarDadosUsuario(const QString& usuario, const QString& senha,
                                                             const QString& alias, bool producao) {
    return elemento(QStringLiteral("Username"), EscaparTextoXml(usuario)) +
           elemento(QStringLiteral("Password"), EscaparTextoXml(senha)) +
           elemento(QStringLiteral("Prefeitura"),
                    producao ? EscaparTextoXml(alias) : QStringLiteral("BANCO_DEMONSTRACAO"));
}

void TRUVeNFSeXWebserviceDataSmart202::GravarArquivoEnvio(const QString& body, const QString&) {
    TRUVeNFSeXWebserviceSoap11::GravarArquivoEnvio(body, FMensagem);
}

QString TRUVeNFSeXWebserviceDataSmart202::Enviar(TMetodo metodo, const char* envio, const QString& cabecalho,
                                                 const QString& AMSG) {
    const auto* c = dynamic_cast<const TConfiguracoesNFSe*>(FPConfiguracoes);
    const bool producao = !FPConfiguracoes || FPConfiguracoes->WebServices->AmbienteCodigo() == 1;
    const QString usuario = c ? c->Geral().Emitente.WSUser : QString();
    const QString senha = c ? c->Geral().Emitente.WSSenha : QString();
    const QString alias = ConfigGeral().Params().ValorParametro(QStringLiteral("AliasCidade"));
    const TOperacaoCliente& linha = *Tabela()->Linha(metodo);
    const QString nome = QString::fromLatin1(linha.acao);
    const QString corpo = QStringLiteral("<dat:") + nome +
                          QStringLiteral("><parameters href=\"#1\"/></dat:") + nome +
                          QStringLiteral("><nfse:") + QLatin1String(envio) + QStringLiteral(" id=\"1\">") +
                          elemento(QStringLiteral("nfseCabecMsg"), Embutir(cabecalho, TEmbutir::emEscapado)) +
                          elemento(QStringLiteral("nfseDadosMsg"), Embutir(AMSG, TEmbutir::emEscapado)) +
                          MontarDadosUsuario(usuario, senha, alias, producao) + QStringLiteral("</nfse:") +
                          QLatin1String(envio) + QLatin1Char('>');
    FMensagem = AMSG;
    return ExecutarOperacao(linha, cabecalho, corpo);
}

QString TRUVeNFSeXWebserviceDataSmart202::GerarNFSe(const QString& cab, const QString& AMSG) {
    return Enviar(TMetodo::tmGerar, "GerarNfseEnvio", cab, AMSG);
}

QString TRUVeNFSeXWebserviceDataSmart202::ConsultarNFSePorRps(const QString& cab, const QString& AMSG) {
    return Enviar(TMetodo::tmConsultarNFSePorRps, "ConsultarNfsePorRpsEnvio", cab, AMSG);
}

QString TRUVeNFSeXWebserviceDataSmart202::ConsultarNFSePorFaixa(const QString& cab, const QString& AMSG) {
    return Enviar(TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfseFaixaEnvio", cab, AMSG);
}

QString TRUVeNFSeXWebserviceDataSmart202::Cancelar(const QString& cab, const QString& AMSG) {
    return Enviar(TMetodo::tmCancelarNFSe, "CancelarNfseEnvio", cab, AMSG);
}

namespace providers {

using namespace abrasf2;

void TRUVeNFSeProviderDataSmart202::LerResposta(TNFSeWebserviceResponse& R,
                                                const std::function<void(No)>& ler) {
    LerRetorno(R, [&](No raiz) {
        namespace r = respostaDataSmart;
        if (const No g = filho(raiz, r::gerarNfseResponse)) {
            LerMensagensRetorno(filho(g, r::GerarNfseResposta), R);
            // The city's verdict without a message of its own is still no document.
            if (R.Erros().Count() == 0 && R.Alertas().Count() == 0)
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        ler(raiz);
    });
}

QString TRUVeNFSeProviderDataSmart202::NumeroRps(No comp) {
    No n = filho(filho(comp, nota::Nfse), nota::InfNfse::nome);
    for (const char* nome : {nota::DeclaracaoPrestacaoServico, nota::InfDeclaracaoPrestacaoServico,
                             nota::Rps::nome, nota::IdentificacaoRps::nome})
        n = filho(n, nome);
    return texto(n, nota::IdentificacaoRps::Numero);
}

// The emission's date as the city writes it: a date, or a date-time with its offset.
QDateTime TRUVeNFSeProviderDataSmart202::DataEmissao(No inf) const {
    const bool comHora = texto(inf, nota::InfNfse::DataEmissao).contains(QLatin1Char('T'));
    return data(inf, nota::InfNfse::DataEmissao, comHora ? TRUVeTipoCampo::tcDatHor : TRUVeTipoCampo::tcDat);
}

void TRUVeNFSeProviderDataSmart202::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerResposta(R, [&](No raiz) {
        const TRUVeXmlNodeArray comps = raiz->Childrens().FindAllAnyNs(QString::fromLatin1(nota::CompNfse));
        if (comps.empty()) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        TNotasFiscais& notas = Owner().NotasFiscais();
        // Every document is checked before any is stored: one of an RPS that was not sent stores none.
        for (const TRUVeXmlNode* comp : comps) {
            const QString rps = NumeroRps(comp);
            if (!notas.FindByRps(rps)) {
                AdicionarErro(
                    R, QStringLiteral("X203"),
                    QStringLiteral("A prefeitura devolveu uma NFS-e do RPS \"%1\", que não foi enviado "
                                   "nesta emissão; nenhuma NFS-e foi guardada. Consulte o RPS "
                                   "enviado.")
                        .arg(rps));
                return;
            }
        }
        for (const TRUVeXmlNode* comp : comps) {
            const No inf = filho(filho(comp, nota::Nfse), nota::InfNfse::nome);
            R.NumeroNota = texto(inf, nota::InfNfse::Numero);
            R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
            R.Data = DataEmissao(inf);
            TNotaFiscal* nota = AtribuirXmlNFSe(notas.FindByRps(NumeroRps(comp)), comp);
            GravarArquivoNFSe(*nota);
        }
    });
}

void TRUVeNFSeProviderDataSmart202::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    LerResposta(R, [&](No raiz) {
        const TRUVeXmlNodeArray comps = raiz->Childrens().FindAllAnyNs(QString::fromLatin1(nota::CompNfse));
        if (comps.empty()) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        for (const TRUVeXmlNode* comp : comps) {
            TNotaFiscal* nota = AtribuirXmlNFSe(Owner().NotasFiscais().FindByRps(NumeroRps(comp)), comp);
            GravarArquivoNFSe(*nota);
        }
    });
}

void TRUVeNFSeProviderDataSmart202::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerResposta(R, [&](No raiz) {
        const No comp = filho(raiz, nota::CompNfse);
        if (!comp) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        if (const No conf = filho(filho(comp, canc::NfseCancelamento), canc::Confirmacao::nome)) {
            R.DataCanc = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora);
            R.DescSituacao = QStringLiteral("Nota Cancelada");
        }
        const No inf = filho(filho(comp, nota::Nfse), nota::InfNfse::nome);
        if (!inf) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        R.NumeroNota = texto(inf, nota::InfNfse::Numero);
        R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
        R.Data = DataEmissao(inf);
        TNotaFiscal* nota = AtribuirXmlNFSe(Owner().NotasFiscais().FindByRps(NumeroRps(comp)), comp);
        GravarArquivoNFSe(*nota);
    });
}

void TRUVeNFSeProviderDataSmart202::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    LerResposta(R, [&](No raiz) {
        namespace r = respostaDataSmart;
        const No resposta = filho(raiz, r::cancelarNfseResponse);
        if (!resposta) {
            AdicionarErro(R, QStringLiteral("X209"),
                          QStringLiteral("Retorno do Cancelamento não encontrado."));
            return;
        }
        const No bloco = filho(filho(filho(resposta, r::CancelarNfseResposta), canc::RetCancelamento),
                               canc::NfseCancelamento);
        LerNfseCancelamento(bloco, canc::Confirmacao::nome, R);
    });
}

} // namespace providers

} // namespace talvex::nfse
