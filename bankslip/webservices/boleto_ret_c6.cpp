/*
 * Reads the bank's answer to a registration, a change or a detail query into one return record.
 * Error answers become rejections first; then the answer must prove to be about the right title,
 * by our reference for a registration and by the bank's id for the other two. Only then are the
 * title fields copied. A registration stops after the identification and the due date, while the
 * others go on to amounts, the first payment, charges and payer.
 */
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_c6.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// The charges of a detail answer; the days count from the due date read before.
void lerGruposC6(const TRUVeJSONObject* o, const LeitorResposta& ler, TRUVeBoletoTituloRet& t) {
    // The due date must already be in t, since the charge and discount dates below are counted
    // from it. Without a valid one, addDays gives an invalid date and the derived dates stay
    // unset.
    const QDate venc = t.Vencimento;
    // Counts forward: due on 10 March with dead_line 5 gives 15 March.
    auto apos = [&](const QString& caminho) { return venc.addDays(ler.Inteiro(caminho)); };
    if (o->AsObject(u"interest")) {
        const QString tipo = ler.Texto(QStringLiteral("interest.type"));
        if (tipo == QLatin1String("P") || tipo == QLatin1String("V")) {
            // "V" is the daily value the writer sends for cjValorDia.
            t.CodigoMoraJuros =
                tipo == QLatin1String("P") ? TRUVeCodigoJuros::cjTaxaMensal : TRUVeCodigoJuros::cjValorDia;
            t.ValorMoraJuros = ler.Taxa(QStringLiteral("interest.value"));
            t.DataMoraJuros = apos(QStringLiteral("interest.dead_line"));
        } else {
            // A type other than "P" or "V" means no interest, so the value is cleared. A missing
            // group, by contrast, leaves the fields as they were.
            t.CodigoMoraJuros = TRUVeCodigoJuros::cjIsento;
            t.ValorMoraJuros = Currency();
        }
    }
    if (o->AsObject(u"fine")) {
        const QString tipo = ler.Texto(QStringLiteral("fine.type"));
        t.MultaValorFixo = tipo == QLatin1String("V");
        if (tipo == QLatin1String("P") || tipo == QLatin1String("V")) {
            // PercentualMulta takes the value for both types, and MultaValorFixo tells how to read
            // it. For "V" with 2.50, ValorMulta gets 2.50 as well; for "P" it is not set.
            t.PercentualMulta = ler.Taxa(QStringLiteral("fine.value"));
            if (t.MultaValorFixo)
                t.ValorMulta = t.PercentualMulta;
            t.DataMulta = apos(QStringLiteral("fine.dead_line"));
        } else {
            t.PercentualMulta = 0;
            t.ValorMulta = Currency();
        }
    }
    if (const TRUVeJSONObject* d = o->AsObject(u"discount")) {
        // The writer counts the discount's days back from the due date.
        auto antes = [&](const QString& caminho) { return venc.addDays(-ler.Inteiro(caminho)); };
        // The type is accepted inside the first step or directly under the group. One code covers
        // all three steps, so the type of the second and third is not read; anything but "V"
        // counts as a percentage.
        t.CodigoDesconto = ler.Texto(QStringLiteral("discount.first.discount_type")) == QLatin1String("V") ||
                                   ler.Texto(QStringLiteral("discount.discount_type")) == QLatin1String("V")
                               ? TRUVeCodigoDesconto::cdValorFixo
                               : TRUVeCodigoDesconto::cdPercentual;
        t.ValorDesconto = ler.Taxa(QStringLiteral("discount.first.value"));
        if (d->AsObject(u"first"))
            t.DataDesconto = antes(QStringLiteral("discount.first.dead_line"));
        if (d->AsObject(u"second")) {
            t.ValorDesconto2 = ler.Taxa(QStringLiteral("discount.second.value"));
            t.DataDesconto2 = antes(QStringLiteral("discount.second.dead_line"));
        }
        if (d->AsObject(u"third")) {
            t.ValorDesconto3 = ler.Taxa(QStringLiteral("discount.third.value"));
            t.DataDesconto3 = antes(QStringLiteral("discount.third.dead_line"));
        }
    }
    if (o->AsObject(u"payer")) {
        TRUVeBoletoSacadoRet& s = t.Sacado;
        s.NomeSacado = ler.Texto(QStringLiteral("payer.name"));
        s.Cidade = ler.Texto(QStringLiteral("payer.address.city"));
        s.UF = ler.Texto(QStringLiteral("payer.address.state"));
        s.Bairro.clear();
        s.CEP = ler.Texto(QStringLiteral("payer.address.zip_code"));
        s.Numero = ler.Texto(QStringLiteral("payer.address.number"));
        s.Logradouro = ler.Texto(QStringLiteral("payer.address.street"));
        s.CNPJCPF = ler.Texto(QStringLiteral("payer.tax_id"));
        s.Email = ler.Texto(QStringLiteral("payer.email"));
    }
}

} // namespace

bool TRetornoEnvio_C6::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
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
    const int http = FHTTPResultCode;
    // The bank's error form is recognised by its "status" member. The correlation id is kept in
    // Versao, with its label in front.
    if (http >= 400 && o->Find(u"status")) {
        TRUVeBoletoRejeicao* j = r->CriarRejeicaoLista();
        j->Codigo = TextoJSON(o, QStringLiteral("status"));
        j->Versao = QStringLiteral("Correlation_id:") + TextoJSON(o, QStringLiteral("correlation_id"));
        j->Mensagem = TextoJSON(o, QStringLiteral("title"));
        j->Campo = TextoJSON(o, QStringLiteral("type"));
        j->Ocorrencia = TextoJSON(o, QStringLiteral("detail"));
    }
    // An error without the bank's form still is one.
    if (r->ListaRejeicao().Count() == 0 && (http < 200 || http > 299))
        Rejeitar(r, QString::number(http), QString(), FMsg.isEmpty() ? r->JSON : FMsg);
    if (r->ListaRejeicao().Count() > 0 ||
        (op != TOperacao::tpInclui && op != TOperacao::tpAltera && op != TOperacao::tpConsultaDetalhe))
        return true;

    const LeitorResposta ler(o, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    // Punctuation is stripped from both codes, so they are stored as bare digits.
    d.IDBoleto.CodBarras = talvex::bankslip::onlyDigits(ler.Texto(QStringLiteral("bar_code")));
    d.IDBoleto.LinhaDig = talvex::bankslip::onlyDigits(ler.Texto(QStringLiteral("digitable_line")));
    d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("our_number"));
    const QString id = ler.Texto(QStringLiteral("id"));
    d.IDBoleto.IDBoleto = id;
    // A registration names the title by our reference, every later answer by the bank's id.
    if (op == TOperacao::tpInclui) {
        // Our reference names the title in a registration answer.
        const QString enviado = FRUVeTitulo ? FRUVeTitulo->SeuNumero : QString();
        if (recusarRegistro(r, ler.Texto(QStringLiteral("external_reference_id")), enviado))
            return true;
        // Later answers are matched by this id, so a registration without it is refused even
        // though the bank accepted it. The identifier filled above is reset with it.
        if (id.trimmed().isEmpty()) {
            Rejeitar(r, QString::number(http), QString(),
                     QStringLiteral("O C6 aceitou o registro mas não devolveu o identificador do boleto; o "
                                    "título não foi registrado. Consulte o título no banco antes de "
                                    "enviá-lo de novo."));
            d.IDBoleto = TRUVeBoletoIDBoleto();
            return true;
        }
    } else if (FRUVeTitulo && !id.isEmpty() && id != FRUVeTitulo->NossoNumeroCorrespondente) {
        Rejeitar(r, QString::number(http), QString(),
                 QStringLiteral("O banco respondeu pelo boleto \"%1\", não pelo boleto \"%2\" pedido; nada "
                                "foi gravado. Consulte o título no banco.")
                     .arg(id, FRUVeTitulo->NossoNumeroCorrespondente));
        d.IDBoleto = TRUVeBoletoIDBoleto();
        return true;
    }
    t.NossoNumeroCorrespondente = id;
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.Carteira = ler.Texto(QStringLiteral("billing_scheme"));
    // Only scheme "3" means that the bank issues the slip; any other value, an empty one included,
    // counts as issued by the client.
    t.ResponsavelPelaEmissao =
        t.Carteira == QLatin1String("3") ? TRUVeResponEmissao::tbBancoEmite : TRUVeResponEmissao::tbCliEmite;
    t.SeuNumero.clear();
    t.Vencimento = ler.Data(QStringLiteral("due_date"));
    // A registration ends here, so it sets no amounts, payment, charges or payer.
    if (op == TOperacao::tpInclui)
        return true;
    t.ValorDocumento = ler.Valor(QStringLiteral("amount"));
    t.ValorAtual = double(t.ValorDocumento);
    const TRUVeJSONArray* pagamentos = o->AsArray(u"payments");
    if (pagamentos && pagamentos->Count() > 0) {
        if (const TRUVeJSONObject* p = pagamentos->AsObject(0)) {
            // A second reader is set on the payment itself, so its paths start there: "amount" is
            // the paid amount, not the title's. Its rejections go to the same record. Only the
            // first payment is read, and its date and amount serve all the fields assigned here.
            const LeitorResposta lp(p, r, false);
            t.DataCredito = t.DataBaixa = t.DataMovimento = lp.Data(QStringLiteral("date"));
            t.ValorPago = t.ValorRecebido = lp.Valor(QStringLiteral("amount"));
        }
    }
    t.DataRegistro = ler.Data(QStringLiteral("emission_date"));
    t.EstadoTituloCobranca = ler.Texto(QStringLiteral("status"));
    // Has to come after the due date is read, because the charge dates are derived from it.
    lerGruposC6(o, ler, t);
    return true;
}
