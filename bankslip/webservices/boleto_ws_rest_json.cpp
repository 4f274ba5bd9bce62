/*
 * Supplies the request and answer steps shared by banks that exchange JSON under a bearer token.
 * When sending, the hooks fill the REST base's fields and the three addresses. When reading, a
 * bank reader opens the answer with abrirTitulo or abrirLista, gets the parsed object or null,
 * then checks refusals or walks the items. Problems are recorded as rejections in the return, and
 * recusarLista and lerItens take their result from the count of those.
 */
#include "bankslip/webservices/boleto_ws_rest_json.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

TBoletoWSRESTJSON::TBoletoWSRESTJSON(TBoletoWS* ABoletoWS) : TBoletoWSREST(ABoletoWS) {
    FPAccept = QStringLiteral("application/json");
    FOAuth->Payload = true;
}

void TBoletoWSRESTJSON::Authorization() {
    FPAuthorization = QStringLiteral("Authorization: Bearer ") + ObterTokenOAuth();
}

void TBoletoWSRESTJSON::DefinirContentType() {
    FPContentType = QStringLiteral("application/json");
}

QString TBoletoWSRESTJSON::ObterTokenOAuth() {
    FOAuth->Payload = true;
    return TBoletoWSREST::ObterTokenOAuth();
}

// DefinirContentType is virtual, so a bank that overrides it gets its own type here.
void TBoletoWSRESTJSON::GerarHeader() {
    DefinirContentType();
    if (FTitulo)
        FPKeyUser.clear();
    ClearHeaderParams();
}

void TBoletoWSRESTJSON::definirEnderecos(TRUVeBoletoWebServiceURL& url, const QString (&hosts)[3],
                                         const QString& caminho) {
    // An empty host must stay empty: with the path appended it would no longer look unconfigured.
    auto endereco = [&caminho](const QString& h) { return h.isEmpty() ? QString() : h + caminho; };
    url.URLProducao = endereco(hosts[0]);
    url.URLHomologacao = endereco(hosts[1]);
    url.URLSandBox = endereco(hosts[2]);
}

void TBoletoWSRESTJSON::operacaoNaoImplementada(TOperacao op) const {
    throw ERUVeBoletoWSException(ClassName() +
                                 kOperacaoNaoImplementada.arg(RUVeBoletoConversao::OperacaoToStr(op)));
}

bool TRetornoEnvioRESTJSON::RetornoEnvio(int AIndex) {
    TListadeBoletos& lista = FRUVeBoleto->ListadeBoletos();
    // Set before the base reads, since AbrirResposta takes the title's number from FRUVeTitulo. An
    // index past the end leaves it null, and that number is then not filled in.
    FRUVeTitulo = AIndex < lista.Count() ? lista[AIndex] : nullptr;
    return TRetornoEnvioREST::RetornoEnvio(AIndex);
}

bool TRetornoEnvioRESTJSON::recusarRegistro(TRUVeBoletoRetornoWS* r, const QString& respondido,
                                            const QString& enviado, bool exigeLinha) {
    TRUVeBoletoDadosRet& d = r->DadosRet;
    QString recusa;
    // The missing barcode or line is tested first, so its message wins when both problems apply.
    // The numbers are compared only when both are present and only outer spaces are ignored:
    // "00123" and "123" count as different titles.
    if (d.IDBoleto.CodBarras.isEmpty() || (exigeLinha && d.IDBoleto.LinhaDig.isEmpty()))
        recusa = QStringLiteral(
            "O banco aceitou a requisição mas não devolveu o código de barras e a linha digitável; "
            "o título não foi registrado. Consulte o título no banco antes de enviá-lo de novo.");
    else if (!respondido.trimmed().isEmpty() && !enviado.trimmed().isEmpty() &&
             respondido.trimmed() != enviado.trimmed())
        recusa =
            QStringLiteral("O banco respondeu pelo título \"%1\", não pelo título \"%2\" enviado; nada foi "
                           "gravado. Consulte o título no banco.")
                .arg(respondido, enviado);
    if (recusa.isEmpty())
        return false;
    // Nor does the bank's id stay: nothing of a refused registration may address the slip later.
    for (QString* s : {&d.IDBoleto.CodBarras, &d.IDBoleto.LinhaDig, &d.IDBoleto.URL, &d.TituloRet.CodBarras,
                       &d.TituloRet.LinhaDig, &d.TituloRet.URL, &d.TituloRet.NossoNumeroCorrespondente})
        s->clear();
    talvex::bankslip::ws::Rejeitar(r, QString::number(FHTTPResultCode), QString(), recusa);
    return true;
}

std::unique_ptr<TRUVeJSONObject>
TRetornoEnvioRESTJSON::abrirLista(const QString& banco, TRUVeBoletoRetornoWS*& r, bool& resultado) {
    r = FRUVeBoleto->CriarRetornoWebNaLista();
    return talvex::bankslip::ws::AbrirResposta(*this, r, banco, resultado);
}

bool TRetornoEnvioRESTJSON::recusarLista(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) const {
    const int http = FHTTPResultCode;
    // The bank's own code and text take precedence over the HTTP code with FMsg, which is added
    // only while the return has no rejection. A 404 without "codigo" thus gives a single rejection
    // with code "404".
    if ((http == 400 || http == 404) && !o->AsString(u"codigo").isEmpty())
        talvex::bankslip::ws::Rejeitar(r, o->AsString(u"codigo"), o->AsString(u"parametro"),
                                       o->AsString(u"mensagem"));
    if (r->ListaRejeicao().Count() == 0 && (http < 200 || http > 299))
        talvex::bankslip::ws::Rejeitar(r, QString::number(http), QString(), FMsg);
    return r->ListaRejeicao().Count() > 0;
}

std::unique_ptr<TRUVeJSONObject> TRetornoEnvioRESTJSON::abrirTitulo(TRUVeBoletoRetornoWS* r,
                                                                    bool& resultado) {
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    resultado = true;
    // Must come before AbrirResposta: an empty 500 to a registration would otherwise get a plain
    // HTTP rejection instead of the advice to look the title up.
    if (talvex::bankslip::ws::SemRespostaAoRegistro(*this, r, op))
        return nullptr;
    return talvex::bankslip::ws::AbrirResposta(*this, r, QString(), resultado);
}

bool TRetornoEnvioRESTJSON::lerItens(
    const TRUVeJSONArray* itens, TRUVeBoletoRetornoWS*& r,
    const std::function<void(const TRUVeJSONObject*, TRUVeBoletoRetornoWS*)>& ler) {
    bool primeiro = true, legivel = true;
    for (int i = 0; itens && i < itens->Count(); ++i) {
        const TRUVeJSONObject* item = itens->AsObject(i);
        if (!item)
            continue;
        if (!primeiro)
            r = FRUVeBoleto->CriarRetornoWebNaLista();
        primeiro = false;
        // `ler` reports unreadable values only through rejections, and `r` may already hold some,
        // so a rise in the count marks a bad item. The loop still goes on to the next items; a
        // null or empty array gives true.
        const int antes = r->ListaRejeicao().Count();
        ler(item, r);
        legivel = legivel && r->ListaRejeicao().Count() == antes;
    }
    return legivel;
}
