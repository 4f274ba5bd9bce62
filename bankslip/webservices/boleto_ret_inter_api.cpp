/*
 * Reads the answers of the Inter service, which come in two layouts: the plain slip and the charge
 * with Pix. pix() picks the layout from the beneficiary's settings, and lerTitulo or lerTituloPix,
 * or the matching half of the loop in LerListaRetorno, fills the return object. Errors are first
 * gathered in ListaRejeicao, and title fields are filled only when that list is empty. A
 * registration also writes back to FRUVeTitulo, either the bank's number or the request code, and
 * later queries are checked against those values.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_inter_api.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// Exact comparison, case included. Callers that want to accept any case have to pass the text in
// upper case.
bool umDe(const QString& s, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
        if (s == QLatin1String(n))
            return true;
    return false;
}

// The groups "mora", "multa" and "desconto1" of a version 2 answer; an absent group reads as none.
void gruposV2(const LeitorResposta& ler, TRUVeBoletoTituloRet& t) {
    // The code decides which member is read: "TAXAMENSAL" takes "mora.taxa" and "VALORDIA" takes
    // "mora.valor".
    const QString mora = ler.Texto(QStringLiteral("mora.codigo"));
    if (mora == QLatin1String("TAXAMENSAL")) {
        t.CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
        t.ValorMoraJuros = ler.Taxa(QStringLiteral("mora.taxa"));
        t.DataMoraJuros = ler.Data(QStringLiteral("mora.data"));
    } else if (mora == QLatin1String("VALORDIA")) {
        t.CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
        t.ValorMoraJuros = ler.Taxa(QStringLiteral("mora.valor"));
        t.DataMoraJuros = ler.Data(QStringLiteral("mora.data"));
    } else {
        // Reached for an absent group and for an unknown code alike. DataMoraJuros is not touched,
        // so the code has to be checked before that date is used.
        t.CodigoMoraJuros = TRUVeCodigoJuros::cjIsento;
        t.ValorMoraJuros = Currency();
    }
    const QString multa = ler.Texto(QStringLiteral("multa.codigo"));
    t.MultaValorFixo = multa == QLatin1String("VALORFIXO");
    if (multa == QLatin1String("PERCENTUAL") || t.MultaValorFixo) {
        // A fixed fine of 5.00 ends up in both PercentualMulta and ValorMulta, while a rate of 2
        // fills PercentualMulta alone. MultaValorFixo tells the two meanings apart and must be set
        // before this line, which also uses it to choose the member.
        t.PercentualMulta =
            ler.Taxa(t.MultaValorFixo ? QStringLiteral("multa.valor") : QStringLiteral("multa.taxa"));
        if (t.MultaValorFixo)
            t.ValorMulta = t.PercentualMulta;
        t.DataMulta = ler.Data(QStringLiteral("multa.data"));
    } else {
        t.PercentualMulta = 0;
        t.ValorMulta = Currency();
    }
    const QString desconto = ler.Texto(QStringLiteral("desconto1.codigo"));
    if (desconto == QLatin1String("VALORFIXODATAINFORMADA") ||
        desconto == QLatin1String("PERCENTUALDATAINFORMADA")) {
        // Only the two kinds tied to a given date are known here; other discount codes read as no
        // discount.
        const bool fixo = desconto == QLatin1String("VALORFIXODATAINFORMADA");
        t.ValorDesconto =
            ler.Taxa(fixo ? QStringLiteral("desconto1.valor") : QStringLiteral("desconto1.taxa"));
        t.CodigoDesconto = fixo ? TRUVeCodigoDesconto::cdValorFixo : TRUVeCodigoDesconto::cdPercentual;
        t.DataDesconto = ler.Data(QStringLiteral("desconto1.data"));
    } else {
        t.ValorDesconto = Currency();
        t.CodigoDesconto = TRUVeCodigoDesconto::cdSemDesconto;
    }
}

// Both layouts name the payer's fields alike except for the street, so its name is passed in rua:
// "logradouro" for the plain slip and "endereco" for the Pix one. base is the path in front and
// must end with the dot, as in "pagador." plus "nome".
void pagadorV2(const LeitorResposta& ler, TRUVeBoletoSacadoRet& s, const QString& base, const char* rua) {
    s.NomeSacado = ler.Texto(base + QStringLiteral("nome"));
    s.Cidade = ler.Texto(base + QStringLiteral("cidade"));
    s.UF = ler.Texto(base + QStringLiteral("uf"));
    s.Bairro = ler.Texto(base + QStringLiteral("bairro"));
    s.CEP = ler.Texto(base + QStringLiteral("cep"));
    s.Numero = ler.Texto(base + QStringLiteral("numero"));
    s.Logradouro = ler.Texto(base + QLatin1String(rua));
    s.CNPJCPF = ler.Texto(base + QStringLiteral("cpfCnpj"));
}

// Stores barcode, digitable line and number twice, in IDBoleto and in TituloRet, so that both
// agree. base is empty when the fields stand at the top of the answer, or "boleto." when they are
// nested.
void identificacao(const LeitorResposta& ler, TRUVeBoletoDadosRet& d, const QString& base) {
    d.IDBoleto.CodBarras = d.TituloRet.CodBarras = ler.Texto(base + QStringLiteral("codigoBarras"));
    d.IDBoleto.LinhaDig = d.TituloRet.LinhaDig = ler.Texto(base + QStringLiteral("linhaDigitavel"));
    d.IDBoleto.NossoNum = d.TituloRet.NossoNumero = ler.Texto(base + QStringLiteral("nossoNumero"));
}

// The rejections of an answer with an error code: the bank's "codigo", its "violacoes", or "title".
void rejeicoesInter(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    // This one does not exclude the next: an answer with both "codigo" and "violacoes" yields one
    // rejection for the first and one for each violation.
    if (!o->AsString(u"codigo").isEmpty())
        Rejeitar(r, o->AsString(u"codigo"), o->AsString(u"parametro"), o->AsString(u"mensagem"));
    if (const TRUVeJSONArray* v = o->AsArray(u"violacoes")) {
        // The pieces form one sentence: reason "inválido", property "cep" and value "123" give
        // "inválido de cep Valor :123".
        for (int i = 0; i < v->Count(); ++i)
            if (const TRUVeJSONObject* x = v->AsObject(i))
                Rejeitar(r, x->AsString(u"codigo"), x->AsString(u"parametro"),
                         x->AsString(u"razao") + QStringLiteral(" de ") + x->AsString(u"propriedade") +
                             QStringLiteral(" Valor :") + x->AsString(u"valor"));
    } else if (r->ListaRejeicao().Count() == 0 &&
               (!o->AsString(u"title").isEmpty() || !o->AsString(u"detail").isEmpty())) {
        // The last resort, used only when there is no "violacoes" array and nothing has been added
        // yet. If that array is there but empty, nothing is added here, and LerRetorno falls back
        // to the HTTP code.
        Rejeitar(r, o->AsString(u"title"), QString(),
                 o->AsString(u"detail") + QStringLiteral(" Data e Hora: ") + o->AsString(u"timestamp"));
    }
}

} // namespace

// Decides the layout for single titles and lists alike, so a change of this setting between
// request and answer would have the answer read with the wrong names.
bool TRetornoEnvio_Inter_API::pix() const {
    return FRUVeBoleto->Cedente()->CedenteWS().IndicadorPix;
}

// Reads the answer about one title: errors first, then the fields in the layout that pix()
// selects. Once the JSON is open the result is true even if reading adds rejections, so the caller
// has to look at ListaRejeicao.
bool TRetornoEnvio_Inter_API::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    if (SemRespostaAoRegistro(*this, r, op))
        return true;
    bool resultado = true;
    const auto json = AbrirResposta(*this, r, QString(), resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    // The bank's error form is looked for only from 400 up; a code such as 302 goes straight to
    // the general rejection below.
    if (FHTTPResultCode >= 400)
        rejeicoesInter(o, r);
    // An error without the bank's form still is one.
    if (r->ListaRejeicao().Count() == 0 && (FHTTPResultCode < 200 || FHTTPResultCode > 299))
        Rejeitar(r, QString::number(FHTTPResultCode), QString(), FMsg);
    if (r->ListaRejeicao().Count() > 0)
        return true;
    if (pix())
        lerTituloPix(o, r);
    else
        lerTitulo(o, r);
    if (FRUVeTitulo)
        FRUVeTitulo->QrCode();
    return true;
}

// Fills r from a plain slip answer. A registration ends after the number has been handed to the
// title; a detail query goes on to dates, amounts, groups and payer. Other operations leave r as
// it is.
void TRetornoEnvio_Inter_API::lerTitulo(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const TOperacao op = r->Header.Operacao;
    if (op != TOperacao::tpInclui && op != TOperacao::tpConsultaDetalhe)
        return;
    const LeitorResposta ler(o, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    identificacao(ler, d, QString());
    t.SeuNumero = ler.Texto(QStringLiteral("seuNumero"));
    // A registration carries no nosso número: the bank assigns it and answers with it. Only a query,
    // which names the title by its number, must be answered for that number.
    const bool inclusao = op == TOperacao::tpInclui;
    // Both numbers go through NumeroInter, so that they are compared in the same form.
    const QString enviado = FRUVeTitulo && !inclusao ? NumeroInter(FRUVeTitulo->NossoNumero()) : QString();
    // An empty answer is passed on as empty instead of through NumeroInter, so that
    // recusarRegistro can see that no number came.
    if (recusarRegistro(r, t.NossoNumero.isEmpty() ? QString() : NumeroInter(t.NossoNumero), enviado)) {
        // A refused number must not be taken for the title's own, so it is removed from TituloRet.
        t.NossoNumero.clear();
        return;
    }
    if (inclusao) {
        // The bank's number is the title's from now on, with the barcode and line the bank made of it.
        QString numero = t.NossoNumero.trimmed();
        // Strips the leading zeros but leaves at least one character: "00001234" becomes "1234"
        // and "000" becomes "0".
        while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
            numero.remove(0, 1);
        if (FRUVeTitulo && !numero.isEmpty()) {
            try {
                // The title may refuse the number by throwing. The slip exists at the bank by
                // then, so the exception is caught and turned into a rejection that names the
                // number as the bank sent it and asks for a query before sending again.
                FRUVeTitulo->SetNossoNumero(numero);
            } catch (const ERUVeException& e) {
                Rejeitar(
                    r, QString::number(FHTTPResultCode), QString(),
                    QStringLiteral("O Inter registrou o título com o nosso número \"%1\", que o título não "
                                   "pode guardar (%2); consulte o título no banco antes de enviá-lo de novo.")
                        .arg(t.NossoNumero, e.Message()));
            }
        }
        // A registration ends here; the fields below are filled by a detail query only.
        return;
    }
    r->indicadorContinuidade = false;
    t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
    t.ValorDocumento = ler.Valor(QStringLiteral("valorNominal"));
    t.ValorAtual = double(t.ValorDocumento);
    // The total received may come under either of two names; the first is used when it is present,
    // even if its value is zero.
    t.ValorPago = t.ValorRecebido =
        ler.Valor(o->Find(u"valorTotalRecebimento") ? QStringLiteral("valorTotalRecebimento")
                                                    : QStringLiteral("valorTotalRecebido"));
    t.DataRegistro = ler.Data(QStringLiteral("dataEmissao"));
    t.EstadoTituloCobranca = ler.Texto(QStringLiteral("situacao"));
    t.DataMovimento = t.DataCredito = ler.Data(QStringLiteral("dataHoraSituacao"));
    // Closed titles take the date of the situation as DataBaixa, so DataMovimento must already be
    // set.
    if (umDe(t.EstadoTituloCobranca.toUpper(), {"RECEBIDO", "PAGO", "CANCELADO"}))
        t.DataBaixa = t.DataMovimento;
    gruposV2(ler, t);
    // Without a "pagador" object the payer fields keep what they had.
    if (o->AsObject(u"pagador"))
        pagadorV2(ler, t.Sacado, QStringLiteral("pagador."), "logradouro");
}

// Fills r from a Pix charge, whose data is spread over "cobranca", "boleto" and "pix".
// Registration and detail query share the same path, except for a registration answer that holds
// just the request code.
void TRetornoEnvio_Inter_API::lerTituloPix(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const TOperacao op = r->Header.Operacao;
    if (op != TOperacao::tpInclui && op != TOperacao::tpConsultaDetalhe)
        return;
    const LeitorResposta ler(o, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    // At the top level this code marks the short answer; in a full one it stands inside "cobranca"
    // and is read further down.
    const QString codigoTopo = ler.Texto(QStringLiteral("codigoSolicitacao"));
    // The charge exists at the bank although its slip was not read. The code is therefore kept in
    // the title and in IDBoleto, so that a later query can be matched to it, and a rejection warns
    // against sending it again.
    if (op == TOperacao::tpInclui && !codigoTopo.isEmpty()) {
        // The POST's answer alone: its GET did not come.
        if (FRUVeTitulo)
            FRUVeTitulo->NossoNumeroCorrespondente = codigoTopo;
        d.IDBoleto.IDBoleto = codigoTopo;
        Rejeitar(r, QString::number(FHTTPResultCode), QString(),
                 QStringLiteral("O Inter registrou a cobrança \"%1\" mas o boleto não foi lido; consulte o "
                                "título no banco antes de enviá-lo de novo.")
                     .arg(codigoTopo));
        return;
    }
    identificacao(ler, d, QStringLiteral("boleto."));
    r->indicadorContinuidade = false;
    const QString codigo = ler.Texto(QStringLiteral("cobranca.codigoSolicitacao"));
    // In this layout the title is matched by its request code and not by the bank's number.
    // Without a title an empty text is passed.
    const QString enviado = FRUVeTitulo ? FRUVeTitulo->NossoNumeroCorrespondente : QString();
    if (recusarRegistro(r, codigo, enviado)) {
        // The number was already stored by identificacao above, so a refusal has to clear it
        // again.
        d.TituloRet.NossoNumero.clear();
        return;
    }
    d.IDBoleto.IDBoleto = t.NossoNumeroCorrespondente = codigo;
    t.TxId = ler.Texto(QStringLiteral("pix.txid"));
    t.EMV = ler.Texto(QStringLiteral("pix.pixCopiaECola"));
    t.SeuNumero = ler.Texto(QStringLiteral("cobranca.seuNumero"));
    t.Vencimento = ler.Data(QStringLiteral("cobranca.dataVencimento"));
    t.DataDocumento = t.DataRegistro = ler.Data(QStringLiteral("cobranca.dataEmissao"));
    t.ValorDocumento = ler.Valor(QStringLiteral("cobranca.valorNominal"));
    t.ValorAtual = double(t.ValorDocumento);
    t.ValorPago = t.ValorRecebido = ler.Valor(QStringLiteral("cobranca.valorTotalRecebido"));
    const QString mora = ler.Texto(QStringLiteral("mora.codigo"));
    t.CodigoMoraJuros = mora == QLatin1String("TAXAMENSAL") ? TRUVeCodigoJuros::cjTaxaMensal
                        : mora == QLatin1String("VALORDIA") ? TRUVeCodigoJuros::cjValorDia
                                                            : TRUVeCodigoJuros::cjIsento;
    // Follows the same choice as CodigoMoraJuros just above; a code added to one has to be added
    // to the other.
    t.ValorMoraJuros = mora == QLatin1String("TAXAMENSAL") ? Currency(ler.Taxa(QStringLiteral("mora.taxa")))
                       : mora == QLatin1String("VALORDIA") ? Currency(ler.Taxa(QStringLiteral("mora.valor")))
                                                           : Currency();
    const QString multa = ler.Texto(QStringLiteral("multa.codigo"));
    const bool temMulta = multa == QLatin1String("PERCENTUAL") || multa == QLatin1String("VALORFIXO");
    t.MultaValorFixo = multa == QLatin1String("VALORFIXO");
    // Here rate and amount both come in "multa.valor", unlike the plain layout with its two
    // members. A value of 10 with "VALORFIXO" gives 10 in PercentualMulta and ValorMulta; with
    // "PERCENTUAL", ValorMulta is zero.
    t.PercentualMulta = temMulta ? ler.Taxa(QStringLiteral("multa.valor")) : 0;
    t.ValorMulta = t.MultaValorFixo ? Currency(t.PercentualMulta) : Currency();
    const QString desconto = ler.Texto(QStringLiteral("descontos.codigo"));
    t.CodigoDesconto = desconto == QLatin1String("VALORFIXODATAINFORMADA") ? TRUVeCodigoDesconto::cdValorFixo
                       : desconto == QLatin1String("PERCENTUALDATAINFORMADA")
                           ? TRUVeCodigoDesconto::cdPercentual
                           : TRUVeCodigoDesconto::cdSemDesconto;
    // Tests the code set just above, so the order of the two assignments matters. An absent or
    // unknown discount gives zero.
    t.ValorDesconto = t.CodigoDesconto == TRUVeCodigoDesconto::cdSemDesconto
                          ? Currency()
                          : Currency(ler.Taxa(QStringLiteral("descontos.taxa")));
    t.DataMovimento = t.DataCredito = ler.Data(QStringLiteral("cobranca.dataSituacao"));
    pagadorV2(ler, t.Sacado, QStringLiteral("cobranca.pagador."), "endereco");
    t.EstadoTituloCobranca = ler.Texto(QStringLiteral("cobranca.situacao"));
    // The situation is compared as it was sent, without a change of case. An open charge leaves
    // DataBaixa untouched.
    if (umDe(t.EstadoTituloCobranca, {"CANCELADO", "EXPIRADO", "PAGO", "MARCADO_RECEBIDO", "RECEBIDO"}))
        t.DataBaixa = t.DataMovimento;
}

// Reads one page of the list in either layout. The names of the page flag and the item array
// depend on pix(), and so does the half of the loop that fills each item.
bool TRetornoEnvio_Inter_API::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    const auto json = abrirLista(QString(), r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    // The bank's own code and message are taken for 400 and 404 only; every other failure, or one
    // of these without "codigo", gets the HTTP code and FMsg.
    if ((FHTTPResultCode == 400 || FHTTPResultCode == 404) && !o->AsString(u"codigo").isEmpty())
        Rejeitar(r, o->AsString(u"codigo"), o->AsString(u"parametro"), o->AsString(u"mensagem"));
    if (r->ListaRejeicao().Count() == 0 && (FHTTPResultCode < 200 || FHTTPResultCode > 299))
        Rejeitar(r, QString::number(FHTTPResultCode), QString(), FMsg);
    if (r->ListaRejeicao().Count() > 0)
        return true;
    const bool v3 = pix();
    const bool ultima = LogicoJSON(o, v3 ? QStringLiteral("ultimaPagina") : QStringLiteral("last"));
    r->indicadorContinuidade = !ultima;
    // Counted from the index in the filter: index 0 on a page that is not the last gives 1, and
    // the last page gives 0. This state is set on the first return object, not on those created in
    // the loop.
    r->proximoIndice =
        ultima ? 0 : int(qint64(FRUVeBoleto->Configuracoes().WebService.Filtro.indiceContinuidade)) + 1;
    const TRUVeJSONArray* itens = o->AsArray(v3 ? u"cobrancas" : u"content");
    for (int i = 0; itens && i < itens->Count(); ++i) {
        const TRUVeJSONObject* c = itens->AsObject(i);
        if (!c)
            continue;
        // The first item uses the return object that abrirLista set; each later one gets its own,
        // or the items would overwrite each other.
        if (i > 0)
            r = FRUVeBoleto->CriarRetornoWebNaLista();
        // Created after r may have changed, so that values and rejections go to the same item.
        const LeitorResposta ler(c, r, false);
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        if (v3) {
            t.NossoNumeroCorrespondente = ler.Texto(QStringLiteral("cobranca.codigoSolicitacao"));
            t.ValorDocumento = ler.Valor(QStringLiteral("cobranca.valorNominal"));
            t.ValorAtual = double(t.ValorDocumento);
            t.ValorPago = ler.Valor(QStringLiteral("cobranca.valorTotalRecebido"));
            t.Vencimento = ler.Data(QStringLiteral("cobranca.dataVencimento"));
            t.SeuNumero = ler.Texto(QStringLiteral("cobranca.seuNumero"));
            t.DataRegistro = ler.Data(QStringLiteral("cobranca.dataEmissao"));
            t.EstadoTituloCobranca = ler.Texto(QStringLiteral("cobranca.situacao"));
            t.DataMovimento = t.DataCredito = ler.Data(QStringLiteral("cobranca.dataSituacao"));
            // Only a received charge has an origin of receipt and a received amount; in other
            // situations both fields stay as they were. ValorPago has to be read before this copy.
            if (umDe(t.EstadoTituloCobranca, {"PAGO", "RECEBIDO"})) {
                t.CodigoEstadoTituloCobranca = ler.Texto(QStringLiteral("cobranca.origemRecebimento"));
                t.ValorRecebido = t.ValorPago;
            }
            if (umDe(t.EstadoTituloCobranca, {"CANCELADO", "EXPIRADO", "PAGO", "RECEBIDO"}))
                t.DataBaixa = t.DataMovimento;
            t.Sacado.NomeSacado = ler.Texto(QStringLiteral("cobranca.pagador.nome"));
            t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("cobranca.pagador.cpfCnpj"));
            identificacao(ler, d, QStringLiteral("boleto."));
            t.EMV = ler.Texto(QStringLiteral("pix.pixCopiaECola"));
            t.TxId = ler.Texto(QStringLiteral("pix.txid"));
            // Keeps a Pix item away from the plain layout below, whose names stand at the top
            // level of the item.
            continue;
        }
        identificacao(ler, d, QString());
        t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
        t.ValorDocumento = ler.Valor(QStringLiteral("valorNominal"));
        t.ValorAtual = double(t.ValorDocumento);
        t.ValorPago = ler.Valor(QStringLiteral("valorTotalRecebimento"));
        // Interest, fine and discount are read for list items of the plain layout only; the Pix
        // half above does not fill them.
        gruposV2(ler, t);
        t.SeuNumero = ler.Texto(QStringLiteral("seuNumero"));
        t.DataRegistro = ler.Data(QStringLiteral("dataEmissao"));
        t.EstadoTituloCobranca = ler.Texto(QStringLiteral("situacao"));
        t.DataMovimento = t.DataCredito = ler.Data(QStringLiteral("dataHoraSituacao"));
        pagadorV2(ler, t.Sacado, QStringLiteral("pagador."), "logradouro");
        const QString s = t.EstadoTituloCobranca.toUpper();
        if (umDe(s, {"CANCELADO", "EXPIRADO", "PAGO"})) {
            if (t.EstadoTituloCobranca == QLatin1String("PAGO"))
                t.ValorRecebido = t.ValorPago;
            // As in the Pix half, the closing date is the date of the situation, which must have
            // been read before.
            t.DataBaixa = t.DataMovimento;
        }
    }
    // Unreadable values do not change this result; they show up as rejections on the return object
    // of their item.
    return true;
}
