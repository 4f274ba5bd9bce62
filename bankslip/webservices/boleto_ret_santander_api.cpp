#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_santander_api.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

const QString kLiquidadoSantander = QStringLiteral("LIQUIDADO");

// Text when set, as numbers compared: the bank may give a number without its leading zeros.
QString comoNumeroSantander(const QString& n) {
    return n.trimmed().isEmpty() ? QString() : QString::number(DigitosInteiro(n));
}

void situacaoSantander(TRUVeBoletoTituloRet& t, const QString& status) {
    if (status.isEmpty())
        return;
    t.EstadoTituloCobranca = status;
    t.CodigoEstadoTituloCobranca = CodigoSituacaoSantander(status);
}

const TRUVeJSONObject* primeiroObjetoSantander(const TRUVeJSONObject* o, const char* nome) {
    const TRUVeJSONArray* a = o ? o->AsArray(QLatin1String(nome)) : nullptr;
    return a && a->Count() > 0 ? a->AsObject(0) : nullptr;
}

// The answer of the registration (element 0 of the array).
void registroSantander(const TRUVeJSONObject* e, TRUVeBoletoRetornoWS* r) {
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    const LeitorResposta ler(e, r, false);
    d.IDBoleto.CodBarras = t.CodBarras =
        ler.Texto(e->Has(u"barCode") ? QStringLiteral("barCode") : QStringLiteral("barcode"));
    d.IDBoleto.LinhaDig = t.LinhaDig = ler.Texto(QStringLiteral("digitableLine"));
    const QString numero = ler.Texto(QStringLiteral("bankNumber"));
    if (!numero.isEmpty())
        d.IDBoleto.NossoNum = numero;
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.Vencimento = ler.Data(QStringLiteral("dueDate"));
    t.SeuNumero = ler.Texto(QStringLiteral("clientNumber"));
    t.DataProcessamento = ler.Data(QStringLiteral("entryDate"));
    t.DataDocumento = ler.Data(QStringLiteral("issueDate"));
    t.ValorDocumento = ler.Moeda(QStringLiteral("nominalValue"));
    t.EMV = ler.Texto(QStringLiteral("qrCodePix"));
    t.UrlPix = ler.Texto(QStringLiteral("qrCodeUrl"));
    t.TxId = ler.Texto(QStringLiteral("txId"));
    t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("payer.documentNumber"));
    t.Sacado.NomeSacado = ler.Texto(QStringLiteral("payer.name"));
    t.Sacado.Logradouro = ler.Texto(QStringLiteral("payer.address"));
    t.Sacado.Bairro = ler.Texto(QStringLiteral("payer.neighborhood"));
    t.Sacado.Cidade = ler.Texto(QStringLiteral("payer.city"));
    t.Sacado.UF = ler.Texto(QStringLiteral("payer.state"));
    t.Sacado.CEP = ler.Texto(QStringLiteral("payer.zipCode"));
    t.SacadoAvalista.CNPJCPF = ler.Texto(QStringLiteral("beneficiary.documentNumber"));
    t.SacadoAvalista.NomeAvalista = ler.Texto(QStringLiteral("beneficiary.name"));
}

// The detail answers: element 0 is the request as set up (the PIX query when it holds bankSlipData), the
// others the beneficiary-code and settlement queries that followed it.
void detalheSantander(const TRUVeJSONArray& lista, TRUVeBoletoRetornoWS* r) {
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    const TRUVeJSONObject* e0 = lista.AsObject(0);
    const LeitorResposta ler(e0, r, false);
    t.NossoNumero = ler.Texto(QStringLiteral("bankNumber"));
    t.SeuNumero = ler.Texto(QStringLiteral("clientNumber"));
    t.Vencimento = ler.Data(QStringLiteral("dueDate"));
    t.DataDocumento = ler.Data(QStringLiteral("issueDate"));
    t.ValorDocumento = ler.Moeda(QStringLiteral("nominalValue"));
    situacaoSantander(t, ler.Texto(QStringLiteral("status")));
    const int c = lista.Count();
    const bool pix = e0->AsObject(u"bankSlipData") != nullptr;
    if (pix) {
        const LeitorResposta b(e0->AsObject(u"bankSlipData"), r, false);
        t.DataProcessamento = b.Data(QStringLiteral("processingDate"));
        t.DataRegistro = b.Data(QStringLiteral("entryDate"));
        t.DiasDeProtesto = b.Inteiro(QStringLiteral("protestQuantityDays"));
        t.QtdeParcelas = b.Inteiro(QStringLiteral("parcelsQuantity"));
        t.QtdePagamentoParcial = b.Inteiro(QStringLiteral("paidParcelsQuantity"));
        t.ValorRecebido = b.Moeda(QStringLiteral("amountReceived"));
        t.ValorMoraJuros = b.Moeda(QStringLiteral("interestPercentage"), LeitorResposta::Casas::Livres);
        t.LinhaDig = b.Texto(QStringLiteral("digitableLine"));
        t.CodBarras =
            b.Texto(ValorJSON(e0, QStringLiteral("bankSlipData.barCode")) ? QStringLiteral("barCode")
                                                                          : QStringLiteral("barcode"));
        const LeitorResposta p(e0->AsObject(u"payerData"), r, false);
        t.Sacado.CNPJCPF = p.Texto(QStringLiteral("payerDocumentNumber"));
        t.Sacado.NomeSacado = p.Texto(QStringLiteral("payerName"));
        t.Sacado.Logradouro = p.Texto(QStringLiteral("payerAddress"));
        t.Sacado.Bairro = p.Texto(QStringLiteral("payerNeighborhood"));
        t.Sacado.Cidade = p.Texto(QStringLiteral("payerCounty"));
        t.Sacado.UF = p.Texto(QStringLiteral("payerStateAbbreviation"));
        t.Sacado.CEP = p.Texto(QStringLiteral("payerZipCode"));
        if (e0->AsObject(u"qrCodeData"))
            t.EMV = ler.Texto(QStringLiteral("qrCodeData.qrCode"));
    }
    const int posDados = pix && c > 1 ? 1 : 0;
    const int posLiquidacao = pix ? (c > 2 ? 2 : 1) : (c > 1 ? 1 : 0);
    if (posDados == 0) {
        const TRUVeJSONObject* x = primeiroObjetoSantander(lista.AsObject(0), "_content");
        if (!x)
            x = lista.AsObject(0);
        const LeitorResposta l(x, r, false);
        const QString numero = l.Texto(QStringLiteral("bankNumber"));
        if (!numero.isEmpty())
            t.NossoNumero = numero;
        const QString seu = l.Texto(QStringLiteral("clientNumber"));
        if (!seu.isEmpty())
            t.SeuNumero = seu;
        if (!t.Vencimento.isValid())
            t.Vencimento = l.Data(QStringLiteral("dueDate"));
        if (!t.DataDocumento.isValid())
            t.DataDocumento = l.Data(QStringLiteral("issueDate"));
        if (t.ValorDocumento == Currency())
            t.ValorDocumento = l.Moeda(QStringLiteral("nominalValue"));
        if (t.EstadoTituloCobranca.trimmed().isEmpty())
            situacaoSantander(t, l.Texto(QStringLiteral("status")));
        for (auto [campo, destino] :
             {std::pair{"discountValue", &t.ValorDesconto}, std::pair{"paidValue", &t.ValorPago},
              std::pair{"interestValue", &t.ValorMoraJuros}, std::pair{"deductionValue", &t.ValorAbatimento}})
            if (*destino == Currency())
                *destino = l.Moeda(QLatin1String(campo));
    }
    const TRUVeJSONObject* es = posLiquidacao < c ? lista.AsObject(posLiquidacao) : nullptr;
    if (const TRUVeJSONObject* s = primeiroObjetoSantander(es, "settlementData")) {
        const LeitorResposta l(s, r, false);
        if (!t.DataCredito.isValid())
            t.DataCredito = l.Data(QStringLiteral("settlementCreditDate"));
        const QDate liquidacao = l.Data(QStringLiteral("settlementDate"));
        if (!t.DataMovimento.isValid())
            t.DataMovimento = liquidacao;
        if (!t.DataBaixa.isValid())
            t.DataBaixa = liquidacao;
        t.ValorPago = l.Moeda(QStringLiteral("settlementCreditedValue"));
        const QString status = l.Texto(QStringLiteral("status"));
        if (t.CodigoEstadoTituloCobranca.isEmpty() && !status.isEmpty())
            t.CodigoEstadoTituloCobranca = CodigoSituacaoSantander(status);
        if (t.EstadoTituloCobranca.isEmpty())
            t.EstadoTituloCobranca = status;
        t.ValorTarifa = l.Moeda(QStringLiteral("settlementDutyValue")).toLongDouble();
        t.ValorDesconto = l.Moeda(QStringLiteral("discountValue"));
        t.ValorMoraJuros = l.Moeda(QStringLiteral("interestValue"));
        t.ValorAbatimento = l.Moeda(QStringLiteral("deductionValue"));
    }
    if (const TRUVeJSONObject* w = primeiroObjetoSantander(es, "writeOffData")) {
        const LeitorResposta l(w, r, false);
        if (!t.DataBaixa.isValid())
            t.DataBaixa = l.Data(QStringLiteral("writeOffDate"));
        if (t.ValorPago == Currency())
            t.ValorPago = l.Moeda(QStringLiteral("writeOffValue"));
        // A PIX payment reaches the bank as a write-off: it is a settlement, and its code follows.
        if (t.EstadoTituloCobranca == QLatin1String("BAIXADO") &&
            l.Texto(QStringLiteral("writeOffDescription")) == QLatin1String("BAIXA DE PAGAMENTO VIA PIX")) {
            t.EstadoTituloCobranca = kLiquidadoSantander;
            t.CodigoEstadoTituloCobranca = CodigoSituacaoSantander(kLiquidadoSantander);
        }
        if (t.CodigoEstadoTituloCobranca.isEmpty())
            t.CodigoEstadoTituloCobranca = CodigoSituacaoSantander(t.EstadoTituloCobranca);
    }
    d.IDBoleto.CodBarras = t.CodBarras;
    d.IDBoleto.LinhaDig = t.LinhaDig;
    if (!t.NossoNumero.isEmpty())
        d.IDBoleto.NossoNum = t.NossoNumero;
}

} // namespace

namespace talvex::bankslip::ws {
QString CodigoSituacaoSantander(const QString& situacao) {
    const QString s = situacao.toUpper();
    if (s == QLatin1String("ATIVO"))
        return QStringLiteral("02");
    if (s == kLiquidadoSantander)
        return QStringLiteral("06");
    if (s == QLatin1String("BAIXADO"))
        return QStringLiteral("09");
    return QStringLiteral("99");
}
} // namespace talvex::bankslip::ws

bool TRetornoEnvio_Santander_API::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    const int http = FHTTPResultCode;
    r->JSONEnvio = FEnvWS;
    r->HTTPResultCode = http;
    r->Header.Operacao = op;
    const QString enviado = FRUVeTitulo ? FRUVeTitulo->NossoNumero() : QString();
    r->DadosRet.IDBoleto.NossoNum = enviado;
    for (const QString& f : FFalhasRequisicoes)
        Rejeitar(r, QString::number(http), QString(), f);
    try {
        const TRUVeJSONValue v = ParseJSON(FRetWS);
        if (v.kind() != TRUVeJSONValue::Kind::Array)
            throw std::runtime_error("não é uma lista JSON");
        const TRUVeJSONArray& lista = *v.array();
        r->JSON = v.toJSON();
        const TRUVeJSONObject* e0 = lista.Count() > 0 ? lista.AsObject(0) : nullptr;
        if (http > 299) {
            const TRUVeJSONArray* erros = e0 ? e0->AsArray(u"_errors") : nullptr;
            if (erros && erros->Count() > 0) {
                r->CodRetorno = e0->AsString(u"_errorCode");
                r->MsgRetorno = e0->AsString(u"_message");
            }
            for (int i = 0; erros && i < erros->Count(); ++i)
                if (const TRUVeJSONObject* e = erros->AsObject(i)) {
                    Rejeitar(r, e->AsString(u"_code"), QString(), e->AsString(u"_message"));
                    r->ListaRejeicao()[r->ListaRejeicao().Count() - 1]->Campo = e->AsString(u"_field");
                }
            if (r->ListaRejeicao().Count() == 0)
                Rejeitar(r, QString::number(http), QString(), FMsg);
            return true;
        }
        if (op == TOperacao::tpInclui && http >= 200 && http <= 207) {
            if (e0)
                registroSantander(e0, r);
            recusarRegistro(r, comoNumeroSantander(e0 ? e0->AsString(u"bankNumber") : QString()),
                            comoNumeroSantander(enviado));
        } else if (op == TOperacao::tpConsultaDetalhe && http == 200) {
            if (!e0) {
                if (r->ListaRejeicao().Count() == 0)
                    Rejeitar(r, QString::number(http), QString(),
                             QStringLiteral("O banco não devolveu os dados do título consultado."));
                return true;
            }
            detalheSantander(lista, r);
            const QString respondido = comoNumeroSantander(r->DadosRet.TituloRet.NossoNumero);
            if (!respondido.isEmpty() && !enviado.isEmpty() && respondido != comoNumeroSantander(enviado)) {
                TRUVeBoletoDadosRet& d = r->DadosRet;
                for (QString* s : {&d.IDBoleto.CodBarras, &d.IDBoleto.LinhaDig, &d.TituloRet.CodBarras,
                                   &d.TituloRet.LinhaDig, &d.TituloRet.EMV})
                    s->clear();
                Rejeitar(
                    r, QString::number(http), QString(),
                    QStringLiteral("O banco respondeu pelo título \"%1\", não pelo título \"%2\" consultado; "
                                   "nada foi gravado. Consulte o título no banco.")
                        .arg(d.TituloRet.NossoNumero, enviado));
            }
        }
    } catch (const std::exception& e) {
        Rejeitar(r, QString::number(http), QString(),
                 QStringLiteral("Resposta do banco ilegível ou em formato inesperado: ") +
                     QString::fromUtf8(e.what()));
        if (op == TOperacao::tpInclui)
            recusarRegistro(r, QString(), QString());
        return false;
    }
    return true;
}

bool TRetornoEnvio_Santander_API::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = FRUVeBoleto->CriarRetornoWebNaLista();
    const int http = FHTTPResultCode;
    r->HTTPResultCode = http;
    r->JSONEnvio = FEnvWS;
    r->Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    if (FRetWS.trimmed().isEmpty()) {
        if (http == 404)
            Rejeitar(
                r, QStringLiteral("404"), QString(),
                QStringLiteral("NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado."));
        else if (http == 503)
            Rejeitar(r, QStringLiteral("503"), QString(),
                     QStringLiteral("SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a "
                                    "requisição no momento. Tente mais tarde."));
        else if (http < 200 || http > 299)
            // No answer, or a failure without text, never reads as an empty list.
            Rejeitar(r, QString::number(http), QString(), FMsg);
        return true;
    }
    bool resultado = true;
    const auto json = AbrirResposta(*this, r, QString(), resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    try {
        if (http == 400 || http == 410) {
            const TRUVeJSONArray* erros = o->AsArray(u"_errors");
            for (int i = 0; erros && i < erros->Count(); ++i)
                if (const TRUVeJSONObject* e = erros->AsObject(i))
                    Rejeitar(r, e->AsString(u"_code"), e->AsString(u"_field"), e->AsString(u"_message"),
                             e->AsString(u"_field"));
        } else {
            const std::pair<int, const char*> nomeados[] = {{401, "Unauthorized"},
                                                            {403, "Forbidden"},
                                                            {406, "Not Acceptable"},
                                                            {500, "Internal Server Error"}};
            for (const auto& [codigo, membro] : nomeados)
                if (http == codigo)
                    Rejeitar(r, QString::number(http), QString(), TextoJSON(o, QLatin1String(membro)));
        }
        if (http > 299 && r->ListaRejeicao().Count() == 0)
            Rejeitar(r, QString::number(http), QString(), FMsg);
        if (r->ListaRejeicao().Count() > 0)
            return true;
        if (const TRUVeJSONObject* p = o->AsObject(u"_pageable")) {
            r->indicadorContinuidade =
                p->AsInt64(u"_offset") + p->AsInt64(u"_pageElements") < p->AsInt64(u"_totalElements");
            r->proximoIndice =
                r->indicadorContinuidade
                    ? int(FRUVeBoleto->Configuracoes().WebService.Filtro.indiceContinuidade) + 1
                    : 0;
        }
        const TRUVeJSONArray* itens = o->AsArray(u"_content");
        for (int i = 0; itens && i < itens->Count(); ++i) {
            const TRUVeJSONObject* e = itens->AsObject(i);
            if (!e)
                continue;
            TRUVeBoletoRetornoWS* x = i == 0 ? r : FRUVeBoleto->CriarRetornoWebNaLista();
            x->HTTPResultCode = http;
            TRUVeBoletoDadosRet& d = x->DadosRet;
            TRUVeBoletoTituloRet& t = d.TituloRet;
            const LeitorResposta ler(e, x, false);
            d.IDBoleto.CodBarras.clear();
            d.IDBoleto.LinhaDig.clear();
            d.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("bankNumber"));
            t.Contrato = ler.Texto(QStringLiteral("covenantCode"));
            const QString status = ler.Texto(QStringLiteral("status"));
            t.CodigoEstadoTituloCobranca = CodigoSituacaoSantander(status);
            t.EstadoTituloCobranca =
                status + QStringLiteral(" - ") + ler.Texto(QStringLiteral("statusComplement"));
            d.IDBoleto.CodBarras = t.CodBarras = ler.Texto(QStringLiteral("barcode"));
            d.IDBoleto.LinhaDig = t.LinhaDig = ler.Texto(QStringLiteral("digitableLine"));
            t.SeuNumero = ler.Texto(QStringLiteral("clientNumber"));
            t.Vencimento = ler.Data(QStringLiteral("dueDate"));
            t.DataDocumento = t.DataRegistro = ler.Data(QStringLiteral("issueDate"));
            t.ValorDocumento = ler.Moeda(QStringLiteral("nominalValue"));
            t.ValorAtual = t.ValorDocumento.toLongDouble();
            t.DataBaixa = t.DataMovimento = t.DataProcessamento = t.DataCredito =
                ler.Data(QStringLiteral("payment.date"));
            t.ValorRecebido = t.ValorPago = ler.Moeda(QStringLiteral("payment.paidValue"));
            t.ValorMulta = ler.Moeda(QStringLiteral("payment.fineValue"));
            t.ValorMoraJuros = ler.Moeda(QStringLiteral("payment.interestValue"));
            t.ValorAbatimento = ler.Moeda(QStringLiteral("payment.deductionValue"));
            t.ValorDesconto = ler.Moeda(QStringLiteral("payment.rebateValue"));
            t.ValorIOF = ler.Moeda(QStringLiteral("payment.iofValue"));
            t.Sacado.NomeSacado = ler.Texto(QStringLiteral("payer.name"));
            t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("payer.documentNumber"));
            const TRUVeJSONValue* banco = ValorJSON(e, QStringLiteral("payment.bankCode"));
            bool ok = false;
            const int codigo = banco
                                   ? (banco->kind() == TRUVeJSONValue::Kind::String ? banco->text().trimmed()
                                                                                    : banco->toJSON())
                                         .toInt(&ok)
                                   : 0;
            if (!ok) {
                Rejeitar(
                    x, QString::number(http), QString(),
                    QStringLiteral("O banco não informou o banco liquidante (payment.bankCode) do título "
                                   "\"%1\"; a leitura da lista parou nele.")
                        .arg(t.NossoNumero));
                return false;
            }
            t.LiquidadoBanco = codigo;
        }
    } catch (const std::exception& e) {
        Rejeitar(r, QString::number(http), QString(),
                 QStringLiteral("Resposta do banco em formato inesperado: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
