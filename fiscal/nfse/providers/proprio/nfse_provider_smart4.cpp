#include "fiscal/nfse/providers/proprio/nfse_provider_smart4.h"

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/proprio/campos_assessorpublico.h"
#include "fiscal/nfse/providers/proprio/campos_smart4.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"

namespace talvex::nfse {

namespace {

namespace cSm4 = campos::smart4::Rps;
namespace apSm4 = campos::assessorpublico::Envelope;
namespace apNfseSm4 = campos::assessorpublico::Nfse;

// The one operation, its number telling what is asked; the city's namespace from its entry. The answer is
// taken as it came: its document, escaped in "Mensagem", is parsed once from that text.
const TTabelaCliente& clienteSmart4() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:nfse", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {nullptr, TEmbutir::emCru},
        .mensagem = {"nfse:Webxml", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpRemoverDeclaracao}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionarSincrono, .elemento = "nfse:ExecuteRequest", .acao = ""},
            {.metodo = TMetodo::tmConsultarLote, .elemento = "nfse:ExecuteRequest", .acao = ""},
            {.metodo = TMetodo::tmConsultarNFSePorRps, .elemento = "nfse:ExecuteRequest", .acao = ""},
            {.metodo = TMetodo::tmCancelarNFSe, .elemento = "nfse:ExecuteRequest", .acao = ""},
        }};
    return t;
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_Smart4::GerarXml() {
    return lt::gerar(*this, campos::smart4::leiautes::Rps, *NFSe, TNFSeR_Smart4::Ganchos());
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Smart4::LerXml() {
    // The kind by the document's elements: the city's note names its provider; the written RPS has its
    // taker's group; the flat RPS its sequence.
    const auto tipo = [](No raiz) {
        const No nota = NotaDoDocumento(raiz);
        const bool nfse = la::filho(nota, apNfseSm4::PRESTCPFCNPJ.tag) || la::filho(nota, apNfseSm4::COD.tag);
        if (!nfse && !la::filho(nota, cSm4::kTomador) &&
            !la::filho(nota, campos::assessorpublico::Rps::SEQUENCIA.tag))
            throw ERUVeNFSeException(QStringLiteral(
                "O documento não é um RPS nem uma NFS-e do Smart4 (elemento NOTA não encontrado)."));
        return nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    };
    return LerPeloTipo(tipo, [this](No raiz) {
        const No nota = NotaDoDocumento(raiz);
        if (tpXML == TtpXML::txmlNFSe) {
            const bool ok = LerXmlNfse(raiz);
            leiaute::ler(*this, nota, campos::smart4::leiautes::cadastro, *NFSe, Ganchos());
            return ok;
        }
        if (!la::filho(nota, cSm4::kTomador))
            return LerXmlRps(raiz);
        leiaute::ler(*this, nota, campos::smart4::leiautes::Rps, *NFSe, Ganchos());
        TotalizarItens(*NFSe);
        return true;
    });
}

// What the RPS's tree leaves to the provider: the date and time read as one instant, the place as a
// code, the line breaks of the texts, and the elements only written.
const leiaute::Ganchos& TNFSeR_Smart4::Ganchos() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        const auto fora = [](const TNFSe& x) {
            return x.Servico.CodigoMunicipio != QString::number(x.Servico.MunicipioIncidencia);
        };
        // The date and time, two elements, read back as one instant.
        g.lido("emissao",
               leiaute::dataEHoraEstrita([](const Contexto& c) -> QDateTime& { return c.nota.DataEmissao; },
                                         cSm4::HORAEMISSAO));
        g.condicao("fora", [fora](const Contexto& c) { return fora(c.nota); });
        g.condicao("dentro", [fora](const Contexto& c) { return !fora(c.nota); });
        g.par("retidoSN", TnfseSituacaoTributaria::stRetencao, "S", TnfseSituacaoTributaria::stNormal, "N");
        return g;
    }();
    return ganchos;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceSmart4::Tabela() const {
    return &clienteSmart4();
}

// The operations the city does not offer are the frame's refusals, not AssessorPublico's.
QString TRUVeNFSeXWebserviceSmart4::Recepcionar(const QString& ACabecalho, const QString& AMSG) {
    return TRUVeNFSeXWebserviceSoap11::Recepcionar(ACabecalho, AMSG);
}

QString TRUVeNFSeXWebserviceSmart4::ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) {
    return TRUVeNFSeXWebserviceSoap11::ConsultarNFSe(ACabecalho, AMSG);
}

QString TRUVeNFSeXWebserviceSmart4::RecepcionarSincrono(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmRecepcionarSincrono, 1, AMSG);
}

QString TRUVeNFSeXWebserviceSmart4::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSePorRps, 3, AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderSmart4::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderAssessorPublico::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteSincrono;
    g.ServicosDisponibilizados().EnviarLoteAssincrono = false;
    g.ServicosDisponibilizados().ConsultarNfse = false;
    g.ServicosDisponibilizados().EnviarLoteSincrono = true;
    g.ServicosDisponibilizados().ConsultarRps = true;
    // No query by NFS-e number: nothing to ask after a cancellation.
    g.ConsultaNFSe = false;
}

void TRUVeNFSeProviderSmart4::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The month and year of the batch are those of its first RPS: without its date nothing is sent.
    const TNFSe& primeira = Owner().NotasFiscais()[0]->NFSe();
    if (!primeira.DataEmissao.isValid()) {
        AdicionarErro(R, QString(),
                      QStringLiteral("A data de emissão do RPS %1 não foi informada: informe-a antes de "
                                     "enviar o lote.")
                          .arg(primeira.IdentificacaoRps.Numero));
        return;
    }
    TRUVeNFSeProviderAssessorPublico::GerarMsgDadosEmite(R, P);
}

QString TRUVeNFSeProviderSmart4::Inscricao() const {
    return Owner().Configuracoes().Geral().Emitente.InscMun;
}

bool TRUVeNFSeProviderSmart4::RespostaAceita(TNFSeWebserviceResponse& R) {
    const auto doc = DocumentoDaResposta(R);
    if (!doc)
        return false;
    // "Mensagem", or the document the frame read out of it.
    if (la::filho(doc->Root(), apSm4::Mensagem.tag) ||
        doc->Root()->LocalName() == QLatin1String(apSm4::NFSE.tag))
        return true;
    AdicionarErro(R, QStringLiteral("X999"),
                  QStringLiteral("Erro de Conexão: a resposta da prefeitura não traz o elemento Mensagem."));
    R.Sucesso = false;
    return false;
}

void TRUVeNFSeProviderSmart4::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    Pedir(campos::smart4::pedidos::consultaRps, pedido::Fonte(R, *this), R);
}

void TRUVeNFSeProviderSmart4::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerNotas(R);
}

void TRUVeNFSeProviderSmart4::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    PedirCancelamento(campos::smart4::pedidos::cancelamento, R);
}

void registrarProvedorSmart4(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSmart4>(ARegistro, QStringLiteral("TRUVeNFSeProviderSmart4"));
}

} // namespace providers

} // namespace talvex::nfse
