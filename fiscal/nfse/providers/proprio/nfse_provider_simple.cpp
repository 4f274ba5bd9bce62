/*
 * Writes and reads one flat note record and talks to a city service that takes the user's
 * identification as elements beside each message. Writer and reader share one set of layout hooks,
 * so a code written by the first is understood by the second. On a request, the provider checks
 * the required values, builds the text from a request tree into ArquivoEnvio, and the client joins
 * the user's elements to it before the call. Answers go back through tables of rows, one shared by
 * the queries and another for the cancellation, which also has a verdict to weigh.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_simple.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/providers/proprio/campos_simple.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse {

namespace {

namespace csimple = campos::simple;
namespace grSimple = campos::simple::Grupo;
namespace pedSimple = campos::simple::Pedido;

QString elementoSimple(const Campo& c, const QString& valor) {
    return ElementoDeTexto(c.tagTexto(), valor);
}

// The city's own writer writes an empty element short.
QString pedidoSimple(const pedido::Pedido& APedido, const pedido::Fonte& AFonte,
                     const pedido::Ganchos& AGanchos = {}) {
    return pedido::escrever(APedido, AFonte, AGanchos, pedido::curta());
}

// The time of day is dropped: 2024-03-05 14:30 gives "2024-03-05". An invalid date gives an empty
// text, which is how a missing date reaches the request's check of required values.
QString diaSimple(const QDateTime& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// --- the record --------------------------------------------------------------------------------------------

// What the record's layout leaves to code: the situation and the taker abroad, the city's codes and the
// observations in pieces.
const leiaute::Ganchos& GanchosSimple::todos() {
    // Built on the first call and then shared by GerarXml and LerXmlNfse, so each pair has to hold
    // in both directions: srCancelado goes out as "C", and "C" comes back as srCancelado.
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        h.par<TStatusRPS>("situacao", TStatusRPS::srCancelado, "C", TStatusRPS::srNormal, "N");
        h.codigos<TTipoTributacaoRPS>("tipoTributacao", &IRUVeNFSeXProvider::TipoTributacaoRPSToStr,
                                      &IRUVeNFSeXProvider::StrToTipoTributacaoRPS);
        // Written only for a taker abroad; read, any other code is none.
        h.par<TnfseSimNao>("exterior", TnfseSimNao::snSim, "E", TnfseSimNao::snNao, "");
        // The observations in pieces; a longer text is refused before a send.
        h.pecas(
            "observacao", [](const Contexto& c) -> QString& { return c.nota.OutrasInformacoes; },
            csimple::sObservacao, csimple::kPecasObservacao, csimple::kPecaObservacao);
        return h;
    }();
    return g;
}

bool TNFSeW_Simple::GerarXml() {
    TNFSe& x = *NFSe;
    // The record's ID is the RPS number, set before the layout runs because the layout takes its
    // values from this same note.
    x.InfID.ID = x.IdentificacaoRps.Numero;
    leiaute::gerar(*this, csimple::leiautes::nota, x, GanchosSimple::todos());
    // Too many items only raise an alert: the record is already written by then and the method
    // still returns true.
    if (x.Servico.ItemServico.Count() > csimple::kMaximoItens)
        wAlerta(QStringLiteral("#1"), QStringLiteral("Itens"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(csimple::kMaximoItens));
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Simple::LerXml() {
    // The issuer's record and the city's note are one form.
    return LerPeloTipo([](No) { return TtpXML::txmlNFSe; }, [this](No raiz) { return LerXmlNfse(raiz); });
}

// Runs the layout first, then fills what the record does not carry from what was just read. The
// steps below depend on that order, since series, issue date, status and amounts are empty until
// the layout has been read.
bool TNFSeR_Simple::LerXmlNfse(No ANode) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, ANode, csimple::leiautes::nota, x, GanchosSimple::todos());
    x.SeriePrestacao = x.IdentificacaoRps.Serie;
    x.Competencia = x.DataEmissao;
    // The note has no status of its own here: it follows the RPS status, and anything other than
    // cancelled counts as normal.
    x.SituacaoNfse =
        x.StatusRps == TStatusRPS::srCancelado ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    TValores& v = x.Servico.Valores;
    // The net amount starts as the full service amount. It is set before the derived totals, which
    // work on the same values; moved after them, it would overwrite any net they leave there.
    v.ValorLiquidoNfse = v.ValorServicos;
    leiaute::totaisDerivados(v);
    for (int i = 0; i < x.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& it = *x.Servico.ItemServico[i];
        // The quantity is worked back from the amounts: a total of 150 at a unit value of 50 gives
        // 3.
        it.xItemListaServico = BuscarDescricaoServico(it.ItemListaServico);
        // A unit value of zero leaves the quantity unknown.
        it.Quantidade = it.ValorUnitario != 0 ? it.ValorTotal / it.ValorUnitario : 0;
    }
    LerCampoLink();
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceSimple::DadosUsuario() const {
    // Element text: no character of the values changes the request; what is kept masks the password.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    // With no configuration of this type the pointer is null and the three elements are still
    // written, with empty values, so the shape of the request does not change.
    const TEmitenteConfNFSe* e = c ? &c->Geral().Emitente : nullptr;
    return elementoSimple(pedSimple::iCMC, e ? e->InscMun : QString()) +
           elementoSimple(pedSimple::sLogin, e ? e->WSUser : QString()) +
           elementoSimple(pedSimple::sSenha, e ? e->WSSenha : QString());
}

// The position of the user's elements is part of each operation's format: the queries put them
// before the message, the emission and the cancellation after it. The client's table must have a
// row for M, because the result of Linha is dereferenced unchecked.
QString TRUVeNFSeXWebserviceSimple::Executar(TMetodo M, const QString& AMSG, bool AUsuarioPrimeiro) {
    const QString usuario = DadosUsuario();
    return ExecutarOperacao(*Tabela()->Linha(M), QString(),
                            AUsuarioPrimeiro ? usuario + AMSG : AMSG + usuario);
}

QString TRUVeNFSeXWebserviceSimple::RecepcionarSincrono(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmRecepcionarSincrono, AMSG, false);
}

QString TRUVeNFSeXWebserviceSimple::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSePorRps, AMSG, true);
}

QString TRUVeNFSeXWebserviceSimple::ConsultarNFSe(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSe, AMSG, true);
}

QString TRUVeNFSeXWebserviceSimple::ConsultarNFSePorFaixa(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSePorFaixa, AMSG, true);
}

QString TRUVeNFSeXWebserviceSimple::Cancelar(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmCancelarNFSe, AMSG, false);
}

namespace providers {

// The login is demanded on top of the base checks because DadosUsuario itself accepts empty
// settings and would send them as empty elements.
void TRUVeNFSeProviderSimple::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

// The whole list is checked before the base class prepares anything, so one long text stops the
// entire batch and only the first offender is reported. The limit itself is allowed: with ten
// pieces of 100, a text of 1000 passes and one of 1001 is refused.
void TRUVeNFSeProviderSimple::PrepararEmite(TNFSeEmiteResponse& R) {
    // Ten pieces of 100 characters hold the observations: a longer text would reach the city cut.
    const int limite = csimple::kPecasObservacao * csimple::kPecaObservacao;
    TNotasFiscais& notas = Owner().NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe& x = notas[i]->NFSe();
        if (x.OutrasInformacoes.size() > limite) {
            AdicionarErro(
                R, QStringLiteral("X800"),
                QStringLiteral("Erro de Validação: OutrasInformacoes do RPS %1 tem %2 caracteres; o "
                               "provedor aceita até %3 (sObservacao1 a sObservacao%4). Encurte o "
                               "texto. Nada foi enviado.")
                    .arg(x.IdentificacaoRps.Numero)
                    .arg(x.OutrasInformacoes.size())
                    .arg(limite)
                    .arg(csimple::kPecasObservacao));
            return;
        }
    }
    TRUVeNFSeProviderProprio::PrepararEmite(R);
}

void TRUVeNFSeProviderSimple::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = pedidoSimple(csimple::pedidos::lote, pedido::Fonte(R, *this, &P));
}

namespace {
namespace respSimple = campos::simple::respostas;
} // namespace

void TRUVeNFSeProviderSimple::TratarConsulta(TNFSeWebserviceResponse& R) {
    LerRespostaPropria(R, respSimple::consulta);
}

void TRUVeNFSeProviderSimple::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TInfConsultaNFSe& i = R.InfConsultaNFSe();
    // The number in the query's own data wins; the one on the response object is used only when
    // that is empty.
    const QString rps = (i.NumeroRps.isEmpty() ? R.NumeroRps : i.NumeroRps).trimmed();
    // The RPS's day, when not given, is the one of the note of that RPS in the list.
    QDateTime recibo = i.DataRecibo;
    // When no note of the list matches, the date stays invalid and the hook below yields an empty
    // text.
    if (!recibo.isValid() && !rps.isEmpty())
        if (TNotaFiscal* n = Owner().NotasFiscais().FindByRps(rps))
            recibo = n->NFSe().DataEmissao;
    // These hooks hold references to the local variables, so they must not outlive this call.
    pedido::Ganchos g;
    g.valor("rps", [&rps](const pedido::Fonte&) {
         return rps;
     }).valor("dataRecibo", [&recibo](const pedido::Fonte&) { return diaSimple(recibo); });
    const pedido::Fonte f(R, *this);
    // The same source and hooks serve the check and the writing, so the values tested are the ones
    // sent. When the check fails, no request is written here.
    if (pedido::exigidos(csimple::pedidos::consultaRps, f, g, R))
        R.ArquivoEnvio = pedidoSimple(csimple::pedidos::consultaRps, f, g);
}

void TRUVeNFSeProviderSimple::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderSimple::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const pedido::Fonte f(R, *this);
    if (!pedido::exigidos(csimple::pedidos::consultaNota, f, {}, R))
        return;
    // Number and range queries share one response type, so Metodo tells them apart. It is changed
    // only once the required values are present.
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio = pedidoSimple(csimple::pedidos::consultaNota, f);
}

void TRUVeNFSeProviderSimple::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderSimple::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    // A number range is asked by its dates.
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    pedido::Ganchos g;
    // Only the two dates are supplied by hooks, and they are read from the query's data when the
    // hook runs; an unset date becomes an empty text.
    g.valor("dataInicial", [&i](const pedido::Fonte&) {
         return diaSimple(i.DataInicial);
     }).valor("dataFinal", [&i](const pedido::Fonte&) { return diaSimple(i.DataFinal); });
    const pedido::Fonte f(R, *this);
    if (!pedido::exigidos(csimple::pedidos::consultaFaixa, f, g, R))
        return;
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    R.ArquivoEnvio = pedidoSimple(csimple::pedidos::consultaFaixa, f, g);
}

void TRUVeNFSeProviderSimple::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderSimple::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    pedido::Ganchos g;
    // The cancellation carries the current day by this machine's local clock, not a date given by
    // the caller.
    g.valor("hoje", [](const pedido::Fonte&) { return diaSimple(QDateTime::currentDateTime()); });
    const pedido::Fonte f(R, *this);
    if (pedido::exigidos(csimple::pedidos::cancelamento, f, g, R))
        R.ArquivoEnvio = pedidoSimple(csimple::pedidos::cancelamento, f, g);
}

// Success takes three things: the rows could be read, the city sent no error, and its verdict was
// not "N". The hook turns a silent "N" into error X204, so the test after the reading sees it like
// any other error; an "N" with messages keeps just those messages.
void TRUVeNFSeProviderSimple::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    respostaPropria::Ganchos g;
    // The city's own verdict (its header's "Sucesso", read by the rows): "N" is a refusal even when it sent
    // no message; its messages fail it either way.
    g.depois = [](TNFSeWebserviceResponse& r, No) {
        // The cast holds because these hooks are passed only to the reading of this cancellation
        // response.
        auto& R = static_cast<TNFSeCancelaNFSeResponse&>(r);
        if (R.RetCancelamento().Sucesso == QLatin1String("N") && R.Erros().Count() == 0)
            AdicionarErro(
                R, QStringLiteral("X204"),
                QStringLiteral("A prefeitura não confirmou o cancelamento (Sucesso \"N\") e não informou o "
                               "motivo. Consulte a NFS-e antes de repetir o pedido."));
    };
    if (!LerRespostaPropria(R, respSimple::cancela, g) || R.Erros().Count() > 0)
        return;
    // The number recorded is the one asked for in the request, copied to both places, and only
    // after every refusal has returned above.
    R.NumeroNota = R.RetCancelamento().NumeroNota = R.InfCancelamento().NumeroNFSe;
    R.RetCancelamento().Situacao = QStringLiteral("Nota Cancelada");
}

} // namespace providers

} // namespace talvex::nfse
