#include "fiscal/nfse/providers/proprio/nfse_provider_softplan.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_softplan.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <QUrl>

namespace talvex::nfse {

namespace csp = campos::softplan;

// --- the writer --------------------------------------------------------------------------------------------

bool TNFSeW_SoftPlan::GerarXml() {
    lt::iniciarEscrita(*this);
    TNFSe& x = *NFSe;
    x.InfID.ID = x.IdentificacaoRps.Numero;
    const bool substituta = !x.NfseSubstituida.trimmed().isEmpty();
    Document().SetRoot(leiaute::escrever(*this,
                                         substituta ? csp::leiautes::RpsSubstituta : csp::leiautes::Rps, x,
                                         TNFSeR_SoftPlan::Ganchos()));
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

TtpXML TNFSeR_SoftPlan::IdentificarXmlNFSe(const QString& AArquivo) {
    static const QRegularExpression raiz(
        QStringLiteral(R"re(^\s*(<\?[^>]*\?>\s*|<!--.*?-->\s*)*<([\w.-]+:)?xmlNfpse[\s/>])re"),
        QRegularExpression::DotMatchesEverythingOption);
    return raiz.match(AArquivo).hasMatch() ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
}

bool TNFSeR_SoftPlan::LerXml() {
    return LerPeloTipo(
        [this](No) { return tpXML; },
        [this](No raiz) {
            TNFSe& x = *NFSe;
            if (tpXML == TtpXML::txmlNFSe) {
                leiaute::ler(*this, raiz, csp::leiautes::Nfse, x, Ganchos());
                // The city marks no retention apart: the tax of the note is what is withheld.
                TValores& v = x.Servico.Valores;
                v.ValorIssRetido = v.ValorIss;
                v.ValorLiquidoNfse = v.ValorServicos - v.ValorIssRetido;
                v.ValorTotalNotaFiscal = v.ValorServicos;
                LerCampoLink();
            } else {
                const bool substituta = raiz->LocalName() == QLatin1String(csp::Rps::kRaizSubstituta);
                leiaute::ler(*this, raiz, substituta ? csp::leiautes::RpsSubstituta : csp::leiautes::Rps, x,
                             Ganchos());
                x.InfID.ID = x.IdentificacaoRps.Numero;
            }
            return true;
        });
}

// What the documents' trees leave to the provider: the dates in the city's zone, the rate as a fraction,
// the activity's code and text before the item's, the AEDF and the number of the note replaced.
const leiaute::Ganchos& TNFSeR_SoftPlan::Ganchos() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        const auto leitor = [](const Contexto& c) { return static_cast<TNFSeR_SoftPlan*>(c.leitor); };
        const auto item = [](const Contexto& c) -> TItemServicoCollectionItem& {
            return c.elemento<TItemServicoCollectionItem>();
        };
        g.conversao(
            "data",
            [](const Contexto&, const leiaute::Ref& r) {
                const QDateTime& d = r.data();
                return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
            },
            leiaute::conversoesComuns().conversaoDe("diaOuInstante")->ler);
        // The city names the activity before the service's text; what this program writes has neither.
        g.conversao(
            "descricao", [](const Contexto&, const leiaute::Ref& r) { return r.texto(); },
            [leitor, item](const Contexto& c, No pai, const Campo& k, const leiaute::Ref&) {
                TItemServicoCollectionItem& i = item(c);
                TNFSeR_SoftPlan* r = leitor(c);
                i.Descricao = la::texto(pai, k);
                const QString cnae = la::texto(pai, csp::Item::descricaoCNAE);
                if (!i.CodigoCnae.isEmpty() || !cnae.isEmpty())
                    i.Descricao =
                        QStringLiteral("(") + i.CodigoCnae + QStringLiteral(" - ") + cnae +
                        QStringLiteral(")") +
                        (r->FpQuebradeLinha.isEmpty() ? QStringLiteral("\r\n") : r->FpQuebradeLinha) +
                        i.Descricao;
                i.Descricao = leiaute::semQuebras(c, i.Descricao);
            });
        g.escritoTexto("aedf", [](const Contexto& c) { return c.escritor->ChaveAutoriz; });
        // A note issued in homologation is no production one.
        g.par("producao", TnfseSimNao::snNao, "true", TnfseSimNao::snSim, "false");
        return g;
    }();
    return ganchos;
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceSoftPlan::AutorizacaoBasic(const QString& AChave, const QString& AFrase) {
    return QStringLiteral("Basic ") +
           QString::fromLatin1(EncodeWin1252(AChave + QLatin1Char(':') + AFrase).toBase64());
}

QString TRUVeNFSeXWebserviceSoftPlan::TokenDaResposta(const QString& ARetorno) {
    if (!ARetorno.trimmed().startsWith(QLatin1Char('{')))
        return QString();
    try {
        const auto j = TRUVeJSONObject::Parse(ARetorno.trimmed());
        const TRUVeJSONValue* v = j->Find("access_token");
        return v && v->kind() == TRUVeJSONValue::Kind::String ? v->text() : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

void TRUVeNFSeXWebserviceSoftPlan::IncluirCabecalhoHttp() {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c || !FPHttpClient)
        return;
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    auto& h = FPHttpClient->HeaderReq;
    if (FpMetodo == TMetodo::tmGerarToken) {
        // The service reads the credentials as Windows-1252: a character it cannot hold would go as "?".
        const QString credenciais = e.WSChaveAcesso.trimmed() + QLatin1Char(':') + e.WSFraseSecr.trimmed();
        if (DecodeWin1252(EncodeWin1252(credenciais)) != credenciais)
            throw ERUVeDFeException(QStringLiteral(
                "A chave de acesso (WSChaveAcesso) ou a frase secreta (WSFraseSecr) tem um caractere que o "
                "serviço não lê (fora do Windows-1252): corrija a configuração da NFS-e. Nada foi enviado."));
        h.append({QByteArrayLiteral("Authorization"),
                  AutorizacaoBasic(e.WSChaveAcesso.trimmed(), e.WSFraseSecr.trimmed()).toLatin1()});
        return;
    }
    IncluirAutorizacaoToken(QStringLiteral("Bearer "));
    h.append({QByteArrayLiteral("Connection"), QByteArrayLiteral("keep-alive")});
    h.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*")});
}

QStringList TRUVeNFSeXWebserviceSoftPlan::SegredosDerivados() const {
    QStringList r;
    if (auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes)) {
        const TEmitenteConfNFSe& e = c->Geral().Emitente;
        if (!e.WSChaveAcesso.isEmpty() || !e.WSFraseSecr.isEmpty())
            r << AutorizacaoBasic(e.WSChaveAcesso.trimmed(), e.WSFraseSecr.trimmed()).mid(6);
    }
    // The token being received is masked in the answer's own file.
    if (!FPRetorno.isEmpty())
        r << TokenDaResposta(FPRetorno);
    return r;
}

namespace providers {

namespace {

QString semQuebrasSp(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

const QString kRaizRpsSp = QString::fromLatin1(csp::Rps::kRaiz);
const QString kRaizSubstSp = QString::fromLatin1(csp::Rps::kRaizSubstituta);

bool ehXmlSp(const QString& t) {
    return t.contains(QLatin1Char('<')) && t.contains(QLatin1Char('>'));
}

} // namespace

void TRUVeNFSeProviderSoftPlan::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    ExigirLogin(R, true);
    ExigirDoEmitente(R, e.WSFraseSecr, "WSFraseSecr", QStringLiteral("a frase secreta (client secret)"));
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderSoftPlan::InstanciarClienteWebservice(TMetodo M) {
    return std::make_unique<TRUVeNFSeXWebserviceSoftPlan>(&Owner(), M, URLDoMetodo(M) + FpPath);
}

// --- the token ---------------------------------------------------------------------------------------------

void TRUVeNFSeProviderSoftPlan::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    const auto valor = [](const QString& v) {
        return QString::fromLatin1(QUrl::toPercentEncoding(v.trimmed()));
    };
    FpPath = QStringLiteral("/autenticacao/oauth/token?grant_type=password&username=") + valor(e.WSUser) +
             QStringLiteral("&password=") + valor(e.WSSenha) + QStringLiteral("&client_id=") +
             valor(e.WSChaveAcesso) + QStringLiteral("&client_secret=") + valor(e.WSFraseSecr);
    // A new request forgets the token it replaces; it goes without a body.
    proprio::esquecerToken(R);
    R.ArquivoEnvio.clear();
}

void TRUVeNFSeProviderSoftPlan::TratarRetornoGerarToken(TNFSeGerarTokenResponse& R) {
    if (!R.ArquivoRetorno.trimmed().startsWith(QLatin1Char('{'))) {
        const TEmitenteConfNFSe& c = Owner().Configuracoes().Geral().Emitente;
        AdicionarErro(R, QStringLiteral("X212"), QStringLiteral("Não foi retornado nenhum JSON."));
        R.Erros()[0]->Correcao = mascararSegredos(
            R.ArquivoRetorno, {c.WSSenha, c.WSFraseSecr, c.WSChaveAcesso}, ConfigGeral.FormasSegredo);
        return;
    }
    respostaPropria::Ganchos g;
    // The city's refusal carries no code of its own.
    g.depois = [](TNFSeWebserviceResponse& r, No) {
        for (int i = 0; i < r.Erros().Count(); ++i)
            r.Erros()[i]->Codigo = QStringLiteral("X999");
    };
    LerRespostaPropria(R, csp::respostas::token, g);
}

// --- the emission and the substitution ---------------------------------------------------------------------

bool TRUVeNFSeProviderSoftPlan::RpsAssinado(TNFSeWebserviceResponse& R, TNotaFiscal& nota,
                                            const QString& raiz, bool assinar) {
    if (!proprio::rpsGerado(R, nota))
        return false;
    // The body goes as UTF-8 (the REST client's bytes), and says so.
    static const QRegularExpression declaracao(QStringLiteral(R"re(^\s*<\?xml[^>]*\?>)re"));
    QString xml = nota.XmlRps;
    xml.remove(declaracao);
    xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + semQuebrasSp(xml);
    try {
        const QString idAttr = ConfigAssinar.IncluirURI ? ConfigGeral.Identificador : QStringLiteral("ID");
        if (assinar)
            xml = Owner().SSL().Assinar(xml, raiz, raiz, QString(), QString(), QString(), idAttr);
    } catch (const std::exception& e) {
        AdicionarErro(R, QStringLiteral("X801"),
                      QStringLiteral("Erro ao Assinar: ") + QString::fromUtf8(e.what()));
        return false;
    }
    nota.XmlRps = xml;
    GravarArquivoRps(nota);
    return true;
}

void TRUVeNFSeProviderSoftPlan::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!proprio::umRpsPorVez(R, "SoftPlan") || !ConferirQuantidadeRps(R, notas.Count()))
        return;
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i) {
        if (!RpsAssinado(R, *notas[i], kRaizRpsSp, ConfigAssinar.RpsGerarNFSe))
            return;
        mensagem += notas[i]->XmlRps;
    }
    R.ArquivoEnvio = mensagem;
    FpPath = QStringLiteral("/processamento/notas/processa");
}

void TRUVeNFSeProviderSoftPlan::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (notas.Count() < 1) {
        AdicionarErro(R, QStringLiteral("X002"), QStringLiteral("Nenhum RPS adicionado ao componente."));
        return;
    }
    if (notas.Count() > 1) {
        AdicionarErro(R, QStringLiteral("X003"),
                      QStringLiteral("Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade "
                                     "atual: %1")
                          .arg(notas.Count()));
        return;
    }
    TNotaFiscal& nota = *notas[0];
    // The substitute document names the note it replaces: the one asked for, when the note names none.
    if (nota.NFSe().NfseSubstituida.trimmed().isEmpty())
        nota.NFSe().NfseSubstituida = R.InfCancelamento().NumeroNFSe.trimmed();
    if (pedido::falta(R, {{nota.NFSe().NfseSubstituida, "X108", "Número da NFSe não informado."}}) ||
        !RpsAssinado(R, nota, kRaizSubstSp, true))
        return;
    R.ArquivoEnvio = nota.XmlRps;
    FpPath = QStringLiteral("/processamento/notas/processa-substituta");
}

// --- the cancellation --------------------------------------------------------------------------------------

void TRUVeNFSeProviderSoftPlan::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    // The substitution cancels the note it replaces itself: nothing to build for it.
    if (Owner().Status() == TStatusRUVeNFSe::stNFSeSubstituicao)
        return;
    const pedido::Fonte fonte(R, *this);
    if (!pedido::exigidos(csp::pedidos::cancelamento, fonte, {}, R))
        return;
    // The city's own writer writes an empty element short, and no line break.
    R.ArquivoEnvio = semQuebrasSp(pedido::escrever(csp::pedidos::cancelamento, fonte, {}, pedido::curta()));
    FpPath = QStringLiteral("/cancelamento/notas/cancela");
}

void TRUVeNFSeProviderSoftPlan::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    // Only this call of the substitution goes without a separate cancellation; the setting stays.
    if (Owner().Status() == TStatusRUVeNFSe::stNFSeSubstituicao)
        return;
    TRUVeNFSeProviderProprio::AssinarCancelaNFSe(R);
}

// --- the answers with a note -------------------------------------------------------------------------------

void TRUVeNFSeProviderSoftPlan::LerErroJson(TNFSeWebserviceResponse& R) {
    // A text that is neither a document nor JSON is an answer that cannot be read.
    if (!R.ArquivoRetorno.trimmed().startsWith(QLatin1Char('{')))
        return AdicionarFalhaLeitura(R, std::runtime_error("sem JSON"), true);
    const int antes = R.Erros().Count();
    // A refusal that says nothing shows what came.
    if (LerRespostaPropria(R, csp::respostas::erro) && R.Erros().Count() > antes &&
        R.Erros()[antes]->Descricao == QLatin1String(csp::respostas::erro_mensagens[0].semTexto))
        R.Erros()[antes]->Descricao += R.ArquivoRetorno.trimmed().left(300);
}

void TRUVeNFSeProviderSoftPlan::TratarRetornoNota(TNFSeWebserviceResponse& R) {
    if (pedido::falta(R, {{R.ArquivoRetorno, "X201", "WebService retornou um XML vazio."}}))
        return;
    if (ehXmlSp(R.ArquivoRetorno))
        LerRespostaPropria(R, csp::respostas::nota);
    else
        LerErroJson(R);
}

void TRUVeNFSeProviderSoftPlan::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    TratarRetornoNota(R);
}

void TRUVeNFSeProviderSoftPlan::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    TratarRetornoNota(R);
    if (R.Erros().Count() == 0)
        R.NumNotaSubstituida = R.InfCancelamento().NumeroNFSe;
}

void TRUVeNFSeProviderSoftPlan::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TratarRetornoNota(R);
}

// --- the query by number and the download ------------------------------------------------------------------

void TRUVeNFSeProviderSoftPlan::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const QString numero = R.InfConsultaNFSe().NumeroIniNFSe.trimmed();
    if (pedido::falta(R, {{numero, "X108", "Número da NFSe não informado."}}))
        return;
    R.ArquivoEnvio.clear();
    FpPath = QStringLiteral("/consultas/notas/numero/") + SegmentoCaminho(numero);
}

void TRUVeNFSeProviderSoftPlan::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    if (!LerRespostaPropria(R, csp::respostas::numero) || R.Erros().Count() > 0)
        return;
    const QString texto = R.idNota;
    bool ok = false;
    const qint64 id = texto.toLongLong(&ok);
    if (!ok || id < 0 || id > std::numeric_limits<int>::max()) {
        AdicionarErro(R, QStringLiteral("X203"),
                      QStringLiteral("A consulta pelo número devolveu um id de NFS-e inválido (%1): nada foi "
                                     "baixado.")
                          .arg(texto));
        return;
    }
    // The note itself comes by its id, through the component's own download.
    Owner().ConsultarDFe(int(id));
    TNFSeConsultarDFeResponse& d = Respostas().ConsultarDFe();
    if (d.Sucesso && d.Erros().Count() == 0) {
        R.ArquivoRetorno = d.ArquivoRetorno;
        return;
    }
    for (int i = 0; i < d.Erros().Count(); ++i) {
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = d.Erros()[i]->Codigo;
        e->Descricao = QStringLiteral("Download da NFS-e %1: ").arg(id) + d.Erros()[i]->Descricao;
        e->Correcao = d.Erros()[i]->Correcao;
    }
    if (R.Erros().Count() == 0)
        AdicionarErro(R, QStringLiteral("X203"),
                      QStringLiteral("Download da NFS-e %1: Não foi retornado nenhuma NFSe.").arg(id));
}

void TRUVeNFSeProviderSoftPlan::PrepararConsultarDFe(TNFSeConsultarDFeResponse& R) {
    if (R.NSU < 0) {
        AdicionarErro(R, QStringLiteral("X128"), QStringLiteral("NSU não informado."));
        return;
    }
    const QString inscricao = onlyDigits(Owner().Configuracoes().Geral().Emitente.InscMun);
    if (inscricao.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X006"),
                      QStringLiteral("O download da NFS-e pede a inscrição municipal da empresa: informe "
                                     "Configuracoes.Geral.Emitente.InscMun nas configurações da NFS-e."));
        return;
    }
    R.ArquivoEnvio.clear();
    FpPath = QStringLiteral("/consultas/notas/xml/") + QString::number(R.NSU) + QLatin1Char('/') +
             SegmentoCaminho(inscricao);
}

void TRUVeNFSeProviderSoftPlan::TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& R) {
    if (pedido::falta(R, {{R.ArquivoRetorno, "X201", "WebService retornou um XML vazio."}}))
        return;
    if (!ehXmlSp(R.ArquivoRetorno)) {
        if (R.ArquivoRetorno.trimmed().startsWith(QLatin1Char('{')))
            LerErroJson(R);
        else
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    TratarRetornoNota(R);
}

} // namespace providers

} // namespace talvex::nfse
