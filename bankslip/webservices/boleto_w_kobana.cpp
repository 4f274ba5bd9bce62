/*
 * Registers, changes, cancels and queries slips through an integrator's REST service. GerarRemessa
 * has to run first for each title: it clears what the previous title left, checks operation, token
 * and address, and obtains the account whose FCarteira and FContaUID go into the later requests.
 * If that account cannot be obtained, the reason is kept in FRetencao. Enviar then keeps the title
 * back, for that reason or because of what a search for an existing slip told, or hands over to
 * the base class. The table row picked by operacao() supplies verb, path and body.
 */
#include "bankslip/webservices/boleto_w_kobana.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_kobana_classes.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// The key under which ServicoDoBanco finds this service's addresses.
const QString kEscritorKobana = QStringLiteral("TBoletoW_Kobana");
const QString kSemIdKobana = QStringLiteral("Não foi possível encontrar o ID do boleto");

// The position in this list is the code, counted from one: "CH" is 01, "DM" is 02 and the last,
// "ECI", is 45. Inserting or reordering entries would change the codes sent for the ones after
// them.
const char* const kEspeciesKobana[] = {
    "CH", "DM",  "DMI", "DS",  "DSI", "DR",  "LC",  "NCC", "NCE", "NCI", "NCR", "NP",  "NPR", "TM",  "TS",
    "NS", "RC",  "FAT", "ND",  "AP",  "ME",  "PC",  "NF",  "DD",  "CPR", "CTR", "CSG", "EC",  "CPS", "WR",
    "DP", "CSR", "CAR", "ARE", "CC",  "BDP", "NPD", "DAE", "DAM", "DAU", "CCB", "FI",  "RD",  "DRI", "ECI"};

// Makes a value fit for a query string: the slash in a CNPJ, for example, becomes %2F.
QString codificadoKobana(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// Each line gets its own line break, the last one included; an empty list gives an empty text.
QString comQuebras(const QStringList& linhas) {
    QString t;
    for (const QString& l : linhas)
        t += l + QStringLiteral("\r\n");
    return t;
}

} // namespace

// One row per operation (and, for a change, per occurrence): method, path after the base ("{id}" the
// integrator's id of the billet, "{filtro}" the list query) and the body's builder.
struct TBoletoW_Kobana::Operacao {
    TOperacao op;
    // When false, the occurrence beside it is not looked at and the row serves the operation for
    // any title, or for none.
    bool porOcorrencia;
    TRUVeTipoOcorrencia ocorrencia;
    TMetodoHTTP metodo;
    const char* caminho;
    // Null for requests that carry no body; GerarDados tests it before the call.
    QString (TBoletoW_Kobana::*corpo)();
};

// A supported change needs only a row here: operacao() returns the first one that matches, and
// path and body follow from it.
const TBoletoW_Kobana::Operacao TBoletoW_Kobana::kOperacoes[] = {
    {TOperacao::tpInclui,
     false,
     {},
     TMetodoHTTP::htPOST,
     "/v1/bank_billets",
     &TBoletoW_Kobana::corpoInclusao},
    {TOperacao::tpAltera, true, TRUVeTipoOcorrencia::toRemessaOutrasAlteracoes, TMetodoHTTP::htPUT,
     "/v1/bank_billets/{id}", &TBoletoW_Kobana::corpoAlteracao},
    {TOperacao::tpAltera, true, TRUVeTipoOcorrencia::toRemessaBaixaporPagtoDiretoCedente, TMetodoHTTP::htPUT,
     "/v1/bank_billets/{id}/pay", &TBoletoW_Kobana::corpoAlteracao},
    {TOperacao::tpBaixa, false, {}, TMetodoHTTP::htPUT, "/v1/bank_billets/{id}/cancel", nullptr},
    {TOperacao::tpConsulta, false, {}, TMetodoHTTP::htGET, "/v1/bank_billets?{filtro}", nullptr},
    {TOperacao::tpConsultaDetalhe, false, {}, TMetodoHTTP::htGET, "/v1/bank_billets/{id}", nullptr},
};

namespace talvex::bankslip::ws {
ParCriado CriarParKobana(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Kobana>(ws), std::make_unique<TRetornoEnvio_Kobana>(ws->Boleto())};
}

// Spaces around the name and its case don't matter: " dm " is found at index 1 and gives "02".
QString CodigoEspecieKobana(const QString& especie) {
    const QString e = especie.trimmed();
    for (int i = 0; i < int(std::size(kEspeciesKobana)); ++i)
        if (e.compare(QLatin1String(kEspeciesKobana[i]), Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return QStringLiteral("99");
}
} // namespace talvex::bankslip::ws

// The token is fixed and Authorization() writes it itself, so no token is requested.
TBoletoW_Kobana::TBoletoW_Kobana(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    FOAuth->AuthorizationType = TpAuthorizationType::atNoAuth;
}

// Finds the row of the current operation. A row bound to an occurrence also needs a title with
// that occurrence, so a change without a title matches nothing.
const TBoletoW_Kobana::Operacao& TBoletoW_Kobana::operacao() const {
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    bool conhecida = false;
    for (const Operacao& o : kOperacoes) {
        if (o.op != op)
            continue;
        conhecida = true;
        if (!o.porOcorrencia || (FTitulo && FTitulo->OcorrenciaOriginal.Tipo == o.ocorrencia))
            return o;
    }
    // Tells the two failures apart: an operation with no row at all is reported as not
    // implemented, while a change whose occurrence has no row gets the message below.
    if (!conhecida)
        operacaoNaoImplementada(op);
    // Any other change would go to no resource of the integrator.
    throw ERUVeBoletoWSException(
        ClassName() + QStringLiteral(": a integradora aceita pela API só a alteração de dados do boleto "
                                     "(Outras Alterações) e a baixa por pagamento direto ao cedente; "
                                     "faça esta alteração pelo painel da integradora."));
}

// Trimmed before the test, so a token made only of spaces counts as missing. Each use goes through
// this check.
QString TBoletoW_Kobana::token() const {
    const QString t = FBoleto->Cedente()->CedenteWS().ClientSecret().trimmed();
    if (t.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": informe o token da API da integradora em Cedente.CedenteWS.ClientSecret."));
    return t;
}

// Returns the service's address without a path, to which callers append their own. It also resets
// the path held in FPURL, so a path meant to stay has to be set after the last call of base().
QString TBoletoW_Kobana::base() {
    const ServicoBanco s = ServicoDoBanco(kEscritorKobana);
    // The integrator has no sandbox of its own beside its homologation address.
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(*FPURL, hosts, QString());
    FPURL->SetPathURI(QString());
    return FPURL->GetURL();
}

RespostaChamada TBoletoW_Kobana::Chamar(const QString& metodo, const QString& url, const QString& corpo) {
    return ChamadaAuxiliar(*this, metodo, url, {QStringLiteral("authorization: Bearer ") + token()}, corpo);
}

void TBoletoW_Kobana::GerarRemessa(QString& ADados) {
    ADados.clear();
    FPDadosMsg.clear();
    // The object serves one title after another. A reason or an account left from the previous
    // title would hold back this one or send it under the wrong wallet.
    FRetencao.clear();
    FCarteira = 0;
    FContaUID.clear();
    // What cannot be sent is refused before any request.
    operacao();
    token();
    base();
    try {
        PrepararContaIntegradora();
    } catch (const std::exception& e) {
        // Without a title there is nothing to hold back, so the error goes on to the caller. With
        // one, the reason is stored, ADados stays empty and Enviar deals with it later.
        if (!FTitulo)
            throw;
        FRetencao = QString::fromUtf8(e.what()) + QStringLiteral(" O título não foi enviado.");
        return;
    }
    TBoletoWSRESTJSON::GerarRemessa(ADados);
}

void TBoletoW_Kobana::PrepararContaIntegradora() {
    // The constructor does all the work; the object lives only long enough for its two results to
    // be copied.
    const TRetornoCarteira conta(*this, FBoleto, base());
    FCarteira = conta.IDCarteira;
    FContaUID = conta.UIDConta;
}

// False has two meanings, told apart by falha: empty means that no such slip was found and the
// title may be sent, a text means that the answer is unknown and it must not be.
bool TBoletoW_Kobana::LocalizarBoletoExistente(QString& falha) {
    falha.clear();
    try {
        return TConsultaBoleto(*this, FBoleto, base(), FCarteira, FTitulo).EncontrouBoleto;
    } catch (const std::exception& e) {
        // Without an answer that can be read, a second inclusion could register the title twice.
        falha = QString::fromUtf8(e.what()) +
                QStringLiteral(" O título não foi enviado: consulte-o na integradora antes de "
                               "enviá-lo de novo.");
        return false;
    }
}

bool TBoletoW_Kobana::Enviar() {
    // Tested first, because a held title has no account and no request prepared.
    if (!FRetencao.isEmpty())
        return ReterTitulo(*this, FRetencao);
    // Only a registration can create a duplicate, so only it pays for the extra search.
    if (FTitulo && FBoleto->Configuracoes().WebService.Operacao == TOperacao::tpInclui) {
        QString falha;
        // The slip is already with the integrator: the title is held with an empty reason, unlike
        // the failed search below.
        if (LocalizarBoletoExistente(falha))
            return ReterTitulo(*this, QString());
        if (!falha.isEmpty())
            return ReterTitulo(*this, falha);
    }
    return TBoletoWSRESTJSON::Enviar();
}

void TBoletoW_Kobana::Authorization() {
    FPAuthorization = QStringLiteral("Authorization: Bearer ") + token();
}

void TBoletoW_Kobana::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    // Done after the base call, so that nothing set there remains; the account's uid is then the
    // header that tells the requests of one account from another's.
    FPKeyUser.clear();
    if (!FContaUID.isEmpty())
        AddHeaderParam(QStringLiteral("X_ACCOUNT_UID"), FContaUID);
}

// For a path with "{id}" this sends a request of its own, so it can fail on the network. The final
// path is set last, since the search calls base(), which clears it.
void TBoletoW_Kobana::DefinirURL() {
    base();
    QString caminho = QString::fromLatin1(operacao().caminho);
    if (caminho.contains(QLatin1String("{id}")))
        caminho.replace(QLatin1String("{id}"), QString::number(BuscarIdBoleto()));
    caminho.replace(QLatin1String("{filtro}"), MontarFiltroConsulta());
    FPURL->SetPathURI(caminho);
}

void TBoletoW_Kobana::GerarDados() {
    if (!FBoleto)
        return;
    FPDadosMsg.clear();
    const Operacao& o = operacao();
    FMetodoHTTP = o.metodo;
    // Without a builder or without a title the body stays empty, as it was cleared above.
    if (o.corpo && FTitulo)
        FPDadosMsg = (this->*(o.corpo))();
}

// Asks the list with the same filter a query uses and takes the id of the first billet in the
// answer. A failed request, an empty list and an id of 0 all throw, so the path never gets an id
// of 0.
qint64 TBoletoW_Kobana::BuscarIdBoleto() {
    QStringList cabecalho{QStringLiteral("Authorization: Bearer ") + token()};
    if (!FContaUID.isEmpty())
        cabecalho << QStringLiteral("X_ACCOUNT_UID: ") + FContaUID;
    const RespostaChamada r =
        ChamadaAuxiliar(*this, QStringLiteral("GET"),
                        base() + QStringLiteral("/v1/bank_billets?") + MontarFiltroConsulta(), cabecalho);
    if (!r.Sucesso())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": a busca do ID do boleto na integradora falhou (%1).").arg(r.Descricao()));
    const auto lista = TBankBilletRetJSONList::FromJsonString(r.texto);
    if (lista->List.empty())
        throw ERUVeBoletoWSException(
            kSemIdKobana + QStringLiteral(": a integradora não tem boleto com o nosso número deste título."));
    const qint64 id = lista->List.front()->id;
    if (id == 0)
        throw ERUVeBoletoWSException(kSemIdKobana);
    return id;
}

// With a title the list is narrowed by its number and the payer's document; the wallet is added in
// both cases once it is known.
QString TBoletoW_Kobana::MontarFiltroConsulta() const {
    QStringList p;
    if (FTitulo) {
        const QString digitos = onlyDigits(FTitulo->NossoNumero());
        if (!digitos.isEmpty() && digitos != QLatin1String("00000000")) {
            QString semZeros = digitos;
            // The number goes without leading zeros: 00001234 becomes our_number=1234. The loop
            // stops at the last character, so a lone 0 is left rather than an empty value. Eight
            // zeros were already taken as no number at all.
            while (semZeros.size() > 1 && semZeros.startsWith(QLatin1Char('0')))
                semZeros.remove(0, 1);
            p << QStringLiteral("our_number=") + semZeros;
        }
        const QString documento = FTitulo->Sacado().CNPJCPF;
        if (!onlyDigits(documento).isEmpty())
            p << QStringLiteral("cnpj_cpf=") + codificadoKobana(documento);
    } else {
        p << QStringLiteral("updated_from=") + DataISO(FBoleto->Now().date().addDays(-1));
    }
    // Zero means that no account has been obtained yet.
    if (FCarteira != 0)
        p << QStringLiteral("bank_billet_account_id=") + QString::number(FCarteira);
    p << QStringLiteral("per_page=50");
    return p.join(QLatin1Char('&'));
}

// Copies title, payer and settings into a new billet owned by the caller. FCarteira must already
// be set, which GerarRemessa does.
std::unique_ptr<TBankBillet> TBoletoW_Kobana::MontarBankBillet(TRUVeTitulo* t) const {
    auto b = std::make_unique<TBankBillet>();
    const TRUVeSacado& s = t->Sacado();
    TRUVeCedente* c = FBoleto->Cedente();
    b->bank_billet_account_id = FCarteira;
    b->amount = t->ValorDocumento();
    b->expire_at = t->Vencimento();
    b->customer_person_name = s.NomeSacado;
    b->customer_cnpj_cpf = s.CNPJCPF;
    b->customer_state = s.UF;
    b->customer_city_name = s.Cidade;
    b->customer_zipcode = s.CEP;
    b->customer_address = s.Logradouro;
    b->customer_address_complement = s.Complemento;
    b->customer_address_number = s.Numero;
    b->customer_email = b->customer_email_cc = s.Email;
    b->customer_neighborhood = s.Bairro;
    b->interest_days_type = t->TipoDiasNegativacao() == TRUVeTipoDiasIntrucao::diUteis ? 1 : 0;
    b->fine_type = t->PercentualMulta > 0 ? 2 : 0;
    // Simple collection is the fallback: a kind not listed here goes out as 1.
    switch (t->CaracTitulo) {
    case TRUVeCaracTitulo::tcVinculada:
        b->charge_type = 2;
        break;
    case TRUVeCaracTitulo::tcCaucionada:
        b->charge_type = 3;
        break;
    case TRUVeCaracTitulo::tcDescontada:
        b->charge_type = 4;
        break;
    case TRUVeCaracTitulo::tcVendor:
        b->charge_type = 5;
        break;
    default:
        b->charge_type = 1;
    }
    // tceBanco gives 2, tceBancoEmail gives 3, and any other way of sending gives 1.
    b->dispatch_type = t->CarteiraEnvio == TRUVeCarteiraEnvio::tceBanco        ? 2
                       : t->CarteiraEnvio == TRUVeCarteiraEnvio::tceBancoEmail ? 3
                                                                               : 1;
    b->document_type = CodigoEspecieKobana(t->EspecieDoc);
    b->acceptance = t->Aceite == TRUVeAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N");
    b->our_number = t->NossoNumero();
    b->prevent_registration = FBoleto->Homologacao;
    b->pix_txid = c->CedenteWS().IndicadorPix ? c->PIX().Chave : QString();
    b->instructions = comQuebras(t->Mensagem);
    b->document_date = t->DataDocumento;
    b->document_number = t->NumeroDocumento;
    return b;
}

QString TBoletoW_Kobana::corpoInclusao() {
    // The temporary billet lives until the end of this statement, so the text is complete before
    // it is freed.
    return MontarBankBillet(FTitulo)->ToJsonString();
}

QString TBoletoW_Kobana::corpoAlteracao() {
    TRUVeJSONObject json;
    MontarDadosAlteracao(json);
    return json.ToJSON();
}

void TBoletoW_Kobana::MontarDadosAlteracao(TRUVeJSONObject& json) {
    const TRUVeTitulo* t = FTitulo;
    // A direct payment sends only what was paid and when, and returns before the slip's own data
    // are added.
    if (t->OcorrenciaOriginal.Tipo == TRUVeTipoOcorrencia::toRemessaBaixaporPagtoDiretoCedente) {
        if (t->ValorPago > Currency())
            json.AddPair(QStringLiteral("paid_amount"), t->ValorPago);
        if (t->DataCredito.isValid())
            json.AddPair(QStringLiteral("paid_at"), DataISO(t->DataCredito));
        return;
    }
    TRUVeTitulo* m = FTitulo;
    // Amounts, date and days go only when they hold something, so an unset value is not sent as a
    // new one. The instructions are sent with each of these changes.
    if (m->ValorDocumento() > Currency())
        json.AddPair(QStringLiteral("amount"), m->ValorDocumento());
    if (m->Vencimento().isValid())
        json.AddPair(QStringLiteral("expire_at"), DataISO(m->Vencimento()));
    if (m->DiasDeProtesto() > 0)
        json.AddPair(QStringLiteral("days_for_sue"), m->DiasDeProtesto());
    json.AddPair(QStringLiteral("instructions"),
                 comQuebras({m->Instrucao1, m->Instrucao2, m->Instrucao3, m->Instrucao4, m->Instrucao5}));
    if (m->ValorAbatimento > Currency())
        json.AddPair(QStringLiteral("reduction_amount"), m->ValorAbatimento);
}
