#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_kobana_classes.h"
#include "bankslip/webservices/boleto_w_kobana.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// "OPENED" 1, "VERIFICAR" and "CANCELED" 7, "PAID" 6, letter case ignored; any other leaves it empty.
QString situacaoKobana(const QString& status) {
    const QString s = status.trimmed().toUpper();
    if (s == QLatin1String("OPENED"))
        return QStringLiteral("1");
    if (s == QLatin1String("VERIFICAR") || s == QLatin1String("CANCELED"))
        return QStringLiteral("7");
    if (s == QLatin1String("PAID"))
        return QStringLiteral("6");
    return QString();
}

// The rejection of an answer outside 2xx, by its code.
void recusaKobana(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, int http, const QString& texto) {
    const TRUVeJSONArray* erros = o ? o->AsArray(u"errors") : nullptr;
    const TRUVeJSONObject* primeiro = erros && erros->Count() > 0 ? erros->AsObject(0) : nullptr;
    if (http >= 400 && http <= 404 && primeiro)
        Rejeitar(r, primeiro->AsString(u"code"), QString(), primeiro->AsString(u"detail"),
                 primeiro->AsString(u"title"));
    else if (http == 500 && o && o->Has(u"error"))
        Rejeitar(r, QStringLiteral("500"), QString(), o->AsString(u"error"));
    else
        Rejeitar(r, QString::number(http), QString(), QStringLiteral("JSON: ") + texto,
                 QStringLiteral("Retorno mensagem de erro não tratado."));
}

void sacadoKobana(const LeitorResposta& ler, TRUVeBoletoSacadoRet& s) {
    s.NomeSacado = ler.Texto(QStringLiteral("customer_person_name"));
    s.Cidade = ler.Texto(QStringLiteral("customer_city_name"));
    s.UF = ler.Texto(QStringLiteral("customer_state"));
    s.Bairro = ler.Texto(QStringLiteral("customer_neighborhood"));
    s.CEP = ler.Texto(QStringLiteral("customer_zipcode"));
    s.Numero = ler.Texto(QStringLiteral("customer_address_number"));
    s.Complemento = ler.Texto(QStringLiteral("customer_address_complement"));
    s.Logradouro = ler.Texto(QStringLiteral("customer_address"));
    s.CNPJCPF = ler.Texto(QStringLiteral("customer_cnpj_cpf"));
}

// Barcode, line and our-number of a billet, in the id and the title alike.
void codigosKobana(const LeitorResposta& ler, TRUVeBoletoDadosRet& d) {
    d.TituloRet.CodBarras = d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("barcode"));
    d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("line"));
    d.TituloRet.NossoNumero = d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("processed_our_number"));
}

void detalheKobana(const LeitorResposta& ler, TRUVeBoletoRetornoWS* r) {
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    d.IDBoleto.IDBoleto = ler.Texto(QStringLiteral("id"));
    codigosKobana(ler, d);
    r->indicadorContinuidade = false;
    t.Vencimento = ler.Data(QStringLiteral("expire_at"));
    t.ValorDocumento = ler.Moeda(QStringLiteral("amount"));
    t.EspecieDoc = ler.Texto(QStringLiteral("document_type_label"));
    t.Contrato = ler.Texto(QStringLiteral("bank_billet_account_id"));
    switch (ler.Inteiro(QStringLiteral("fine_type"))) {
    case 0:
        t.CodigoMulta = TRUVeCodigoMulta::cmIsento;
        break;
    case 1:
        t.CodigoMulta = TRUVeCodigoMulta::cmPercentual;
        t.PercentualMulta = ler.Taxa(QStringLiteral("fine_percentage"));
        t.MultaValorFixo = false;
        break;
    case 2:
        t.CodigoMulta = TRUVeCodigoMulta::cmValorFixo;
        t.ValorMulta = ler.Moeda(QStringLiteral("fine_value"));
        t.MultaValorFixo = true;
        break;
    default:
        break;
    }
    t.NumeroDocumento = t.SeuNumero = ler.Texto(QStringLiteral("document_number")).trimmed();
    t.DataRegistro = ler.Data(QStringLiteral("created_at"));
    t.DataCredito = ler.Data(QStringLiteral("paid_at"));
    t.EstadoTituloCobranca = ler.Texto(QStringLiteral("status"));
    t.CodigoEstadoTituloCobranca = situacaoKobana(t.EstadoTituloCobranca);
    t.ValorPago = ler.Moeda(QStringLiteral("paid_amount"));
    sacadoKobana(ler, t.Sacado);
}

} // namespace

bool TRetornoEnvio_Kobana::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    if (FHTTPResultCode == 204 && op == TOperacao::tpConsultaDetalhe) {
        r->Header.Operacao = op;
        r->JSONEnvio = FEnvWS;
        Rejeitar(r, QStringLiteral("400"), QString(),
                 QStringLiteral("A requisição foi processada com êxito e não está retornando conteúdo."),
                 QStringLiteral("204"));
        FHTTPResultCode = 400;
        r->HTTPResultCode = 400;
        return false;
    }
    const int http = FHTTPResultCode;
    const auto recusar = [&](const TRUVeJSONObject* o) { recusaKobana(o, r, http, FRetWS); };
    return lerTitulo(r, recusar, false, [&](const TRUVeJSONObject* o) {
        const int antes = r->ListaRejeicao().Count();
        const LeitorResposta ler(o, r, false);
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        if (op == TOperacao::tpInclui) {
            codigosKobana(ler, d);
            t.Vencimento = ler.Data(QStringLiteral("expire_at"));
            t.EspecieDoc = ler.Texto(QStringLiteral("document_type_label"));
            t.DataDocumento = ler.Data(QStringLiteral("document_date"));
            t.ValorDocumento = ler.Moeda(QStringLiteral("amount"));
            t.ValorDesconto = ler.Moeda(QStringLiteral("discount_value"));
            t.NumeroDocumento = ler.Texto(QStringLiteral("document_number"));
            t.SeuNumero = t.NumeroDocumento.trimmed();
            const QString enviado = FRUVeTitulo ? FRUVeTitulo->NumeroDocumento : QString();
            if (recusarRegistro(r, t.NumeroDocumento, enviado)) {
                t.NossoNumero = d.IDBoleto.NossoNum = QString();
                return false;
            }
        } else if (op == TOperacao::tpConsultaDetalhe) {
            detalheKobana(ler, r);
        }
        return r->ListaRejeicao().Count() == antes;
    });
}

bool TRetornoEnvio_Kobana::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = FRUVeBoleto->CriarRetornoWebNaLista();
    r->Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->HTTPResultCode = FHTTPResultCode;
    r->JSONEnvio = FEnvWS;
    const int http = FHTTPResultCode;
    if (RespostaVazia(FRetWS, http, FMsg, QString(), r))
        return true;
    r->JSON = FRetWS;
    if (http < 200 || http > 299) {
        QString erro;
        const auto o = LerObjetoJSON(FRetWS, erro);
        recusaKobana(o.get(), r, http, FRetWS);
        return false;
    }
    return LerSemExcecao(r, http, [&] {
        const auto lista = TBankBilletRetJSONList::FromJsonString(FRetWS);
        for (size_t i = 0; i < lista->List.size(); ++i) {
            const TBankBilletRetJSON& b = *lista->List[i];
            TRUVeBoletoRetornoWS* e = i == 0 ? r : FRUVeBoleto->CriarRetornoWebNaLista();
            e->Header.Operacao = r->Header.Operacao;
            e->HTTPResultCode = http;
            TRUVeBoletoDadosRet& d = e->DadosRet;
            TRUVeBoletoTituloRet& t = d.TituloRet;
            d.IDBoleto.IDBoleto = QString::number(b.id);
            t.CodBarras = d.IDBoleto.CodBarras = b.barcode;
            t.LinhaDig = d.IDBoleto.LinhaDig = b.line;
            t.NossoNumero = d.IDBoleto.NossoNum = b.processed_our_number;
            e->indicadorContinuidade = false;
            t.ValorDocumento = b.amount;
            t.ValorAtual = b.amount.toDouble();
            t.ValorPago = b.paid_amount;
            t.NumeroDocumento = b.document_number;
            t.SeuNumero = b.document_number.trimmed();
            t.DataRegistro = b.issued_at;
            t.Vencimento = b.expire_at;
            t.DataMovimento = b.updated_at;
            TRUVeBoletoSacadoRet& s = t.Sacado;
            s.NomeSacado = b.customer_person_name;
            s.Cidade = b.customer_city_name;
            s.UF = b.customer_state;
            s.Bairro = b.customer_neighborhood;
            s.CEP = b.customer_zipcode;
            s.Numero = b.customer_address_number;
            s.Complemento = b.customer_address_complement;
            s.Logradouro = b.customer_address;
            s.CNPJCPF = b.customer_cnpj_cpf;
        }
        return true;
    });
}
