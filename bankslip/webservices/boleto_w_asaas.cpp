/*
 * Builds and sends the Asaas payment requests, driven by a table that gives each operation its
 * HTTP method, path and body builder. GerarDados prepares the address, the method and the body,
 * and Enviar then sends them, so they must run in that order. An inclusion makes HTTP calls of its
 * own while its body is built, because the payment has to name a customer that exists. If that
 * step fails, the reason stays in FRetencao and Enviar holds the title back instead of sending it;
 * bad input throws instead.
 */
#include "bankslip/webservices/boleto_w_asaas.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorAsaas = QStringLiteral("TBoletoW_Asaas");
const QString kSemIdAsaas =
    QStringLiteral("Id Asaas não informado na propriedade Nosso Número Correspondente");

// Encodes everything but unreserved characters, so a value such as "a/b" becomes "a%2Fb" and stays
// one path segment or one query value.
QString codificadoAsaas(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// Whole days from `de` to `ate`; 0 without both dates.
int diasEntre(const QDate& de, const QDate& ate) {
    // The 5th to the 10th gives 5; the result is negative when the second date comes first.
    return de.isValid() && ate.isValid() ? int(de.daysTo(ate)) : 0;
}

} // namespace

// One row per operation: method, path after the base ("{id}" the payment id) and the body's builder.
struct TBoletoW_Asaas::Operacao {
    TOperacao op;
    TMetodoHTTP metodo;
    const char* caminho;
    // Null when the operation sends no body.
    void (TBoletoW_Asaas::*corpo)(TRUVeJSONObject&);
};

// An operation is supported when it has a row here. Write-off and cancellation share the same
// request.
const TBoletoW_Asaas::Operacao TBoletoW_Asaas::kOperacoes[] = {
    {TOperacao::tpInclui, TMetodoHTTP::htPOST, "/payments", &TBoletoW_Asaas::corpoInclusao},
    // The payment is named in the path and in the body.
    {TOperacao::tpAltera, TMetodoHTTP::htPUT, "/payments/{id}", &TBoletoW_Asaas::corpoAlteracao},
    {TOperacao::tpBaixa, TMetodoHTTP::htDELETE, "/payments/{id}", nullptr},
    {TOperacao::tpCancelar, TMetodoHTTP::htDELETE, "/payments/{id}", nullptr},
    {TOperacao::tpConsulta, TMetodoHTTP::htGET, "/payments", nullptr},
    {TOperacao::tpConsultaDetalhe, TMetodoHTTP::htGET, "/payments/{id}", nullptr},
    {TOperacao::tpPIXConsultar, TMetodoHTTP::htGET, "/payments/{id}/billingInfo", nullptr},
};

// Null for an operation without a row; callers must deal with that before they use the result.
const TBoletoW_Asaas::Operacao* TBoletoW_Asaas::operacao(TOperacao op) {
    for (const Operacao& o : kOperacoes)
        if (o.op == op)
            return &o;
    return nullptr;
}

namespace talvex::bankslip::ws {
ParCriado CriarParAsaas(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Asaas>(ws), std::make_unique<TRetornoEnvio_Asaas>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

TBoletoW_Asaas::TBoletoW_Asaas(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    // The key in KeyUser is the whole credential, so no client secret is demanded.
    FOAuth->AuthorizationType = TpAuthorizationType::atApiKey;
    FOAuth->ExigirClientSecret = false;
}

// Throws on a blank key, so neither a payment nor a customer call is made without one.
QString TBoletoW_Asaas::chave() const {
    const QString k = FBoleto->Cedente()->CedenteWS().KeyUser().trimmed();
    if (k.isEmpty())
        throw ERUVeBoletoWSAsaasException(
            ClassName() + QStringLiteral(": informe a chave da API do Asaas em Cedente.CedenteWS.KeyUser."));
    return k;
}

void TBoletoW_Asaas::Authorization() {
    // One key line: the service needs no second copy of it.
    FPAuthorization = QStringLiteral("access_token: ") + chave();
    FPKeyUser.clear();
}

void TBoletoW_Asaas::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    // Cleared after the base call, so that a value set there does not survive into the request.
    FPKeyUser.clear();
}

// Points FPURL at the environment's host and empties its path, so the address returned is the bare
// base. DefinirURL calls this first and sets the operation's path afterwards.
QString TBoletoW_Asaas::base() {
    const ServicoBanco s = ServicoDoBanco(kEscritorAsaas);
    // Homologation and sandbox both go to the service's sandbox.
    const QString hosts[3] = {s.api[0], s.api[1], s.api[1]};
    definirEnderecos(*FPURL, hosts, QString());
    FPURL->SetPathURI(QString());
    return FPURL->GetURL();
}

QString TBoletoW_Asaas::idPagamento() const {
    const QString id = FTitulo ? FTitulo->NossoNumeroCorrespondente.trimmed() : QString();
    // "0" counts as no id, the same as blank: it is what a title without a payment may carry.
    if (id.isEmpty() || id == QLatin1String("0"))
        throw ERUVeBoletoWSAsaasException(kSemIdAsaas);
    return id;
}

void TBoletoW_Asaas::DefinirURL() {
    base();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    const Operacao* o = operacao(op);
    // The row is dereferenced next, here and in GerarDados, so this call must not return for an
    // unknown operation.
    if (!o)
        operacaoNaoImplementada(op);
    QString caminho = QString::fromLatin1(o->caminho);
    // The id is asked for only when the path has a place for it, so an inclusion or a list query
    // works without one. With id "pay_1" the last row gives "/payments/pay_1/billingInfo".
    if (caminho.contains(QLatin1String("{id}")))
        caminho.replace(QLatin1String("{id}"), codificadoAsaas(idPagamento()));
    if (op == TOperacao::tpConsulta)
        caminho += filtroConsulta();
    FPURL->SetPathURI(caminho);
}

// Builds the query of the list, pages of 100 slips. A continuation index of 100 gives
// "?billingType=BOLETO&offset=100&limit=100"; at zero the offset is left out.
QString TBoletoW_Asaas::filtroConsulta() const {
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    QStringList p{QStringLiteral("billingType=BOLETO")};
    if (f.indiceContinuidade > 0)
        p << QStringLiteral("offset=") + QString::number(qint64(f.indiceContinuidade));
    p << QStringLiteral("limit=100");
    const std::pair<const char*, const TRUVeDataPeriodo*> periodos[] = {{"dueDate", f.dataVencimento()},
                                                                        {"paymentDate", f.dataMovimento()},
                                                                        {"dateCreated", f.dataRegistro()}};
    // A valid start date adds both bounds, so the period's end has to be filled as well. arg
    // replaces the lowest marker, %1, and leaves the %5B and %5D of the encoded brackets alone; a
    // second arg for the date would take their %5 for a marker, hence the plain concatenation.
    for (const auto& [nome, periodo] : periodos)
        if (periodo->DataInicio.isValid())
            p << QStringLiteral("%1%5Bge%5D=").arg(QLatin1String(nome)) + DataISO(periodo->DataInicio)
              << QStringLiteral("%1%5Ble%5D=").arg(QLatin1String(nome)) + DataISO(periodo->DataFinal);
    return QLatin1Char('?') + p.join(QLatin1Char('&'));
}

void TBoletoW_Asaas::GerarDados() {
    if (!FBoleto)
        return;
    FPDadosMsg.clear();
    // Cleared for each title, or the failure of one would hold back the next.
    FRetencao.clear();
    // Comes before the row is read below: an operation without one is dealt with inside this call.
    DefinirURL();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    const Operacao* o = operacao(op);
    FMetodoHTTP = o->metodo;
    if (!o->corpo || !FTitulo)
        return;
    TRUVeJSONObject json;
    (this->*(o->corpo))(json);
    // A held title keeps an empty message, since its body was left incomplete.
    if (FRetencao.isEmpty())
        FPDadosMsg = json.ToJSON();
}

bool TBoletoW_Asaas::Enviar() {
    // No payment request leaves for a held title; ReterTitulo takes the reason and its result is
    // passed on.
    if (!FRetencao.isEmpty())
        return ReterTitulo(*this, FRetencao);
    GerarHeader();
    return TBoletoWSRESTJSON::Enviar();
}

// The checks that throw come before the customer step, so a title refused here does not leave a
// new customer behind at Asaas.
void TBoletoW_Asaas::corpoInclusao(TRUVeJSONObject& json) {
    TRUVeTitulo* t = FTitulo;
    const QString n = t->NossoNumero().trimmed();
    // Asaas numbers the slip: the title comes without a number of its own.
    if (!n.isEmpty() && n != QLatin1String("0") &&
        n != QString(FBoleto->Banco()->TamanhoMaximoNossoNum(), QLatin1Char('0')))
        throw ERUVeBoletoWSAsaasException(
            QStringLiteral("Campo NossoNumero é inválido obrigatoriamente deve ser informado valor 0!"));
    // A title that already has a payment id is stopped, since a second inclusion would charge the
    // payer twice.
    if (!t->NossoNumeroCorrespondente.trimmed().isEmpty() &&
        t->NossoNumeroCorrespondente.trimmed() != QLatin1String("0"))
        throw ERUVeBoletoWSAsaasException(
            ClassName() +
            QStringLiteral(
                ": o título já tem a cobrança %1 no Asaas (Nosso Número Correspondente); consulte-a "
                "em vez de incluí-la de novo.")
                .arg(t->NossoNumeroCorrespondente.trimmed()));
    if (t->TipoDesconto != TRUVeTipoDesconto::tdNaoConcederDesconto &&
        t->TipoDesconto != TRUVeTipoDesconto::tdValorFixoAteDataInformada &&
        t->TipoDesconto != TRUVeTipoDesconto::tdPercentualAteDataInformada)
        throw ERUVeBoletoWSAsaasException(QStringLiteral("Tipo de Desconto não permitido"));
    QString falha;
    const QString cliente = BuscarOuCriarCliente(falha);
    if (cliente.isEmpty()) {
        // Not an exception: the reason is kept for Enviar, and the body stays without its fields.
        FRetencao = falha + QStringLiteral(" A cobrança não foi enviada.");
        return;
    }
    json.AddPair(QStringLiteral("customer"), cliente);
    corpoCobranca(json);
}

// Sends no customer, so an alteration makes no customer lookup.
void TBoletoW_Asaas::corpoAlteracao(TRUVeJSONObject& json) {
    json.AddPair(QStringLiteral("id"), idPagamento());
    corpoCobranca(json);
}

void TBoletoW_Asaas::corpoCobranca(TRUVeJSONObject& json) const {
    const TRUVeTitulo* t = FTitulo;
    // Without a write-off date the registration stands a month past the due date.
    const QDate baixa = t->DataBaixa.isValid() ? t->DataBaixa : t->Vencimento().addMonths(1);
    json.AddPair(QStringLiteral("billingType"), QStringLiteral("BOLETO"));
    json.AddPair(QStringLiteral("value"), t->ValorDocumento());
    json.AddPair(QStringLiteral("dueDate"), DataISO(t->Vencimento()));
    QString descricao;
    for (const QString& linha : t->Mensagem)
        descricao += linha + QStringLiteral("\r\n");
    // Trimming removes the line break after the last message line, and the cut to 500 comes after
    // it.
    json.AddPair(QStringLiteral("description"), descricao.trimmed().left(500));
    json.AddPair(QStringLiteral("daysAfterDueDateToRegistrationCancellation"),
                 diasEntre(t->Vencimento(), baixa));
    json.AddPair(QStringLiteral("externalReference"), t->SeuNumero.trimmed());
    if (t->TipoDesconto != TRUVeTipoDesconto::tdNaoConcederDesconto) {
        TRUVeJSONObject& d = json.AddObject(QStringLiteral("discount"));
        d.AddPair(QStringLiteral("value"), t->ValorDesconto);
        // Counted back from the due date: a discount valid until the 5th on a slip due on the 10th
        // gives 5. Without a discount date it is 0, the due date itself.
        d.AddPair(QStringLiteral("dueDateLimitDays"), diasEntre(t->DataDesconto, t->Vencimento()));
        d.AddPair(QStringLiteral("type"), t->TipoDesconto == TRUVeTipoDesconto::tdValorFixoAteDataInformada
                                              ? QStringLiteral("FIXED")
                                              : QStringLiteral("PERCENTAGE"));
    }
    if (t->PercentualMulta > 0) {
        TRUVeJSONObject& m = json.AddObject(QStringLiteral("fine"));
        m.AddPair(QStringLiteral("value"), t->PercentualMulta);
        m.AddPair(QStringLiteral("type"),
                  t->MultaValorFixo ? QStringLiteral("FIXED") : QStringLiteral("PERCENTAGE"));
    }
    // A zero or negative rate adds no "interest" object, as with the fine above.
    if (t->ValorMoraJuros > 0)
        json.AddObject(QStringLiteral("interest")).AddPair(QStringLiteral("value"), t->ValorMoraJuros);
}

// Asks for the document first and creates the customer when the list comes back empty. Either an
// id is returned or `falha` tells the step that failed; the two do not come together.
QString TBoletoW_Asaas::BuscarOuCriarCliente(QString& falha) {
    falha.clear();
    const TRUVeSacado& s = FTitulo->Sacado();
    const QString documento = onlyDigits(s.CNPJCPF);
    const QString clientes = base() + QStringLiteral("/customers");
    const QStringList cabecalho{QStringLiteral("access_token: ") + chave()};
    // The digits, as the customer is created with: a formatted document would never find it again.
    const RespostaChamada busca =
        ChamadaAuxiliar(*this, QStringLiteral("GET"),
                        clientes + QStringLiteral("?cpfCnpj=") + codificadoAsaas(documento), cabecalho);
    // Only an answer that says there is no such customer leads to a creation: a failed lookup could hide one.
    if (!busca.Sucesso()) {
        falha = QStringLiteral("A consulta do cliente %1 no Asaas falhou (%2).")
                    .arg(documento, busca.Descricao());
        return QString();
    }
    QString erro;
    // achado owns the tree that dados points into, so it must outlive the reads below.
    const auto achado = LerObjetoJSON(busca.texto, erro);
    const TRUVeJSONArray* dados = achado ? achado->AsArray(u"data") : nullptr;
    // A missing list is not an empty one: it does not prove that the customer is absent, so
    // nothing is created.
    if (!dados) {
        falha = QStringLiteral("A consulta do cliente %1 no Asaas respondeu sem a lista \"data\" (%2).")
                    .arg(documento, achado ? busca.Descricao() : erro);
        return QString();
    }
    // With several customers for one document the first is used. If it has no id the step fails
    // rather than creating another.
    if (dados->Count() > 0) {
        const TRUVeJSONObject* primeiro = dados->AsObject(0);
        const QString id = primeiro ? TextoJSON(primeiro, QStringLiteral("id")) : QString();
        if (id.isEmpty())
            falha = QStringLiteral("A consulta do cliente %1 no Asaas respondeu sem o id do cliente.")
                        .arg(documento);
        return id;
    }
    TRUVeJSONObject novo;
    novo.AddPair(QStringLiteral("name"), s.NomeSacado);
    novo.AddPair(QStringLiteral("cpfCnpj"), documento);
    novo.AddPair(QStringLiteral("email"), s.Email);
    novo.AddPair(QStringLiteral("phone"), s.Fone);
    novo.AddPair(QStringLiteral("address"), s.Logradouro);
    novo.AddPair(QStringLiteral("addressNumber"), s.Numero);
    novo.AddPair(QStringLiteral("complement"), s.Complemento);
    novo.AddPair(QStringLiteral("province"), s.Bairro);
    novo.AddPair(QStringLiteral("postalCode"), onlyDigits(s.CEP));
    const RespostaChamada criacao =
        ChamadaAuxiliar(*this, QStringLiteral("POST"), clientes, cabecalho, novo.ToJSON());
    // A refused request, an unreadable answer and an answer without an id all end in the same
    // failure text.
    const auto criado = criacao.Sucesso() ? LerObjetoJSON(criacao.texto, erro) : nullptr;
    const QString id = criado ? TextoJSON(criado.get(), QStringLiteral("id")) : QString();
    if (id.isEmpty())
        falha = QStringLiteral("A criação do cliente %1 no Asaas falhou (%2).")
                    .arg(documento, criacao.Descricao());
    return id;
}
