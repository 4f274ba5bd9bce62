/*
 * Turns Sicoob's JSON answers about a single title into a TRUVeBoletoRetornoWS, for both the older
 * and the third version of the service. Each LerRetorno opens the body through abrirSicoob, which
 * also stamps the operation into r->Header, then runs its own lerTitulo under LerSemExcecao.
 * lerTitulo collects the bank's refusals first and stops there if recusado finds one, so title
 * data is read only from an accepted answer. After that the operation picks the reader:
 * lerRegistro for a registration, detalheSicoob for a detail query. The two versions share these
 * readers and differ in key names, in where refusals sit and in some extra detail fields.
 */
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_sicoob.h"
#include "bankslip/webservices/boleto_ws_http.h"
#include "bankslip/webservices/boleto_ws_rest.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// Keeps the bank's wording unchanged in EstadoTituloCobranca and derives the numeric code from an
// upper-case copy, so "Em Aberto" and "EM ABERTO" both give "1". A state not listed here leaves
// CodigoEstadoTituloCobranca as it was.
void situacaoSicoob(const QString& situacao, TRUVeBoletoTituloRet& t) {
    t.EstadoTituloCobranca = situacao;
    const QString s = situacao.toUpper();
    if (s == QLatin1String("EM ABERTO"))
        t.CodigoEstadoTituloCobranca = QStringLiteral("1");
    else if (s == QLatin1String("BAIXADO") || s == QLatin1String("CANCELADO"))
        t.CodigoEstadoTituloCobranca = QStringLiteral("7");
    else if (s == QLatin1String("LIQUIDADO"))
        t.CodigoEstadoTituloCobranca = QStringLiteral("6");
}

// The detail answer's "resultado" both versions read alike; the third version's extras with `v3`.
void detalheSicoob(const TRUVeJSONObject* res, TRUVeBoletoRetornoWS* r, TRUVeTitulo* titulo, bool v3) {
    // `res` may be null when the answer has no "resultado" object, which is why the direct uses of
    // it further down are guarded.
    const LeitorResposta ler(res, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    // Only the older version takes the account number from the answer; with v3 the header's
    // account is left alone.
    if (!v3)
        r->Header.SetContaCorrente(ler.Texto(QStringLiteral("numeroContaCorrente")));
    d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarras"));
    d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
    d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("nossoNumero"));
    // When the bank omits its number, the one from the title that was queried is used, so the
    // answer can still be matched to it. This has to come before the copy into t.NossoNumero.
    if (d.IDBoleto.NossoNum.isEmpty() && titulo)
        d.IDBoleto.NossoNum = titulo->NossoNumero();
    r->indicadorContinuidade = false;
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
    t.ValorDocumento = ler.Valor(QStringLiteral("valor"));
    t.EspecieDoc =
        ler.Texto(v3 ? QStringLiteral("codigoEspecieDocumento") : QStringLiteral("especieDocumento"));
    t.Contrato = ler.Texto(v3 ? QStringLiteral("numeroCliente") : QStringLiteral("numeroContrato"));
    // Type 1 is a fixed amount, 2 a percentage and 3 an exemption. Another value leaves code, rate
    // and date as they were.
    switch (ler.Inteiro(QStringLiteral("tipoMulta"))) {
    case 1:
    case 2:
        t.CodigoMulta = ler.Inteiro(QStringLiteral("tipoMulta")) == 1 ? TRUVeCodigoMulta::cmValorFixo
                                                                      : TRUVeCodigoMulta::cmPercentual;
        t.MultaValorFixo = t.CodigoMulta == TRUVeCodigoMulta::cmValorFixo;
        // The same field receives the fine for both types: with tipoMulta 1 and valorMulta 5 it
        // holds an amount of 5, with tipoMulta 2 a rate of 5 percent. Read it together with
        // CodigoMulta or MultaValorFixo.
        t.PercentualMulta = ler.Taxa(QStringLiteral("valorMulta"));
        t.DataMulta = ler.Data(QStringLiteral("dataMulta"));
        break;
    case 3:
        t.CodigoMulta = TRUVeCodigoMulta::cmIsento;
        // An exemption zeroes the value whatever the answer says, and the copy into ValorMulta
        // after the switch carries that zero along.
        t.PercentualMulta = 0;
        break;
    default:
        break;
    }
    // Runs for each type, so it must stay after the switch: ValorMulta mirrors what
    // PercentualMulta ended up with.
    t.ValorMulta = t.PercentualMulta;
    // Same numbering as the fine, but type 1 means an amount per day and type 2 a monthly rate;
    // CodigoMoraJuros tells how ValorMoraJuros is to be read.
    switch (ler.Inteiro(QStringLiteral("tipoJurosMora"))) {
    case 1:
    case 2:
        t.CodigoMoraJuros = ler.Inteiro(QStringLiteral("tipoJurosMora")) == 1
                                ? TRUVeCodigoJuros::cjValorDia
                                : TRUVeCodigoJuros::cjTaxaMensal;
        t.ValorMoraJuros = ler.Taxa(QStringLiteral("valorJurosMora"));
        t.DataMoraJuros = ler.Data(QStringLiteral("dataJurosMora"));
        break;
    case 3:
        t.CodigoMoraJuros = TRUVeCodigoJuros::cjIsento;
        t.ValorMoraJuros = ler.Taxa(QStringLiteral("valorJurosMora"));
        break;
    default:
        break;
    }
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.NumeroDocumento = ler.Texto(QStringLiteral("seuNumero"));
    t.SeuNumero = ler.Texto(QStringLiteral("identificacaoBoletoEmpresa")).trimmed();
    t.DataRegistro = ler.Data(QStringLiteral("dataEmissao"));
    const QString situacao = ler.Texto(QStringLiteral("situacaoBoleto"));
    situacaoSicoob(situacao, t);
    // One text feeds both Pix fields; this answer is not read for a separate URL.
    t.UrlPix = t.EMV = ler.Texto(QStringLiteral("qrCode"));
    // Without a payer object the block is skipped, so payer data already in the result is not
    // overwritten by blanks.
    if (res && res->AsObject(u"pagador")) {
        t.Sacado.NomeSacado = ler.Texto(QStringLiteral("pagador.nome"));
        t.Sacado.Cidade = ler.Texto(QStringLiteral("pagador.cidade"));
        t.Sacado.UF = ler.Texto(QStringLiteral("pagador.uf"));
        t.Sacado.Bairro = ler.Texto(QStringLiteral("pagador.bairro"));
        t.Sacado.CEP = ler.Texto(QStringLiteral("pagador.cep"));
        t.Sacado.Numero = ler.Texto(QStringLiteral("pagador.numero"));
        t.Sacado.Logradouro = ler.Texto(QStringLiteral("pagador.endereco"));
        t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("pagador.numeroCpfCnpj"));
    }
    // Discounts and rebate are read only for v3; for the older version these fields keep their
    // earlier values.
    if (v3) {
        t.ValorAbatimento = ler.Valor(QStringLiteral("valorAbatimento"));
        t.ValorDesconto = ler.Taxa(QStringLiteral("valorPrimeiroDesconto"));
        t.DataDesconto = ler.Data(QStringLiteral("dataPrimeiroDesconto"));
        t.ValorDesconto2 = ler.Taxa(QStringLiteral("valorSegundoDesconto"));
        t.DataDesconto2 = ler.Data(QStringLiteral("dataSegundoDesconto"));
        t.ValorDesconto3 = ler.Taxa(QStringLiteral("valorTerceiroDesconto"));
        t.DataDesconto3 = ler.Data(QStringLiteral("dataTerceiroDesconto"));
    }
    // The history matters only once a title has been settled or, in v3, also written off. In other
    // states `lista` stays null and the loop does not run, so payment date and paid amount are not
    // touched.
    const QString s = situacao.toUpper();
    const bool historico = v3 ? s == QLatin1String("LIQUIDADO") || s == QLatin1String("BAIXADO")
                              : situacao == QLatin1String("Liquidado");
    const TRUVeJSONArray* lista = historico && res ? res->AsArray(u"listaHistorico") : nullptr;
    for (int i = 0; lista && i < lista->Count(); ++i) {
        const TRUVeJSONObject* h = lista->AsObject(i);
        if (!h)
            continue;
        const LeitorResposta item(h, r, false);
        const int tipo = item.Inteiro(QStringLiteral("tipoHistorico"));
        bool ok = false;
        // The entry's amount is taken out of its description text; `ok` tells whether one was
        // found, and without it zero is stored below.
        const double valor = ValorHistoricoSicoob(item.Texto(QStringLiteral("descricaoHistorico")), ok);
        if (tipo == 4 && v3)
            t.ValorDespesaCobranca = Currency(ok ? valor : 0);
        // Type 6 gives the write-off date and the paid amount. If several entries have this type,
        // the last one in the list wins.
        if (tipo == 6) {
            t.DataBaixa = item.Data(QStringLiteral("dataHistorico"));
            t.ValorPago = Currency(ok ? valor : 0);
        }
    }
}

// Adds one rejection per message object. A null array adds nothing, and entries that are not
// objects are skipped, so callers can pass the result of AsArray unchecked.
void rejeicoesMensagens(const TRUVeJSONArray* mensagens, TRUVeBoletoRetornoWS* r) {
    for (int i = 0; mensagens && i < mensagens->Count(); ++i)
        if (const TRUVeJSONObject* m = mensagens->AsObject(i))
            Rejeitar(r, m->AsString(u"codigo"), QString(), m->AsString(u"mensagem"));
}

} // namespace

// First step of both LerRetorno methods. It records the operation, the HTTP code and the sent JSON
// before trying to open the body, so they are present even when opening fails. A null return means
// there is nothing to parse, and `resultado` is then what the caller must return.
std::unique_ptr<TRUVeJSONObject> TRetornoEnvio_SicoobBase::abrirSicoob(TRUVeBoletoRetornoWS* r,
                                                                       bool& resultado) {
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    r->HTTPResultCode = FHTTPResultCode;
    r->JSONEnvio = FEnvWS;
    resultado = true;
    // Only a detail query gets this check. When it applies, reading ends with false and no JSON is
    // opened.
    if (op == TOperacao::tpConsultaDetalhe && Sem204Sicoob(r, FHTTPResultCode)) {
        resultado = false;
        return nullptr;
    }
    return AbrirResposta(*this, r, QString(), resultado);
}

// Decides whether the answer counts as refused. Call it after the bank's own messages have been
// collected: the HTTP status is added only when the list is still empty. For example, a 500
// without messages yields one rejection with code "500" and FMsg, while a 400 with two messages
// keeps just those two. A 200 with a message is refused too.
bool TRetornoEnvio_SicoobBase::recusado(TRUVeBoletoRetornoWS* r) const {
    if (r->ListaRejeicao().Count() == 0 && (FHTTPResultCode < 200 || FHTTPResultCode > 299))
        Rejeitar(r, QString::number(FHTTPResultCode), QString(), FMsg);
    return r->ListaRejeicao().Count() > 0;
}

// Fills the result of a registration. `contrato` and `especie` are JSON key names, not values,
// because the versions name these fields differently: "numeroContrato" and "especieDocumento" in
// the older one, "numeroCliente" and "codigoEspecieDocumento" in v3. `boleto` is null when the
// answer carries no such object.
void TRetornoEnvio_SicoobBase::lerRegistro(const TRUVeJSONObject* boleto, TRUVeBoletoRetornoWS* r,
                                           const QString& contrato, const QString& especie) {
    const LeitorResposta ler(boleto, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarras"));
    d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
    // Kept apart from the fallback below, so that the comparison sees what the bank really
    // answered and not our own number compared with itself.
    const QString respondido = ler.Texto(QStringLiteral("nossoNumero"));
    d.IDBoleto.NossoNum = respondido.isEmpty() && FRUVeTitulo ? FRUVeTitulo->NossoNumero() : respondido;
    d.IDBoleto.URLPDF = ler.Texto(QStringLiteral("pdfBoleto"));
    // The bank's number has its own width: the two are compared as numbers.
    auto numero = [](const QString& s) {
        // Going through an integer drops leading zeros: "0001234" and "1234" both become "1234". A
        // blank stays blank instead of turning into "0", so a missing number is not mistaken for
        // number zero.
        return s.trimmed().isEmpty() ? QString() : QString::number(DigitosInteiro(s));
    };
    if (recusarRegistro(r, numero(respondido),
                        FRUVeTitulo ? numero(FRUVeTitulo->NossoNumero()) : QString()) ||
        r->ListaRejeicao().Count() > 0) {
        // A refused registration must not leave a payable slip behind, so barcode and typeable
        // line are wiped and the return comes before they are copied into TituloRet.
        d.IDBoleto.CodBarras.clear();
        d.IDBoleto.LinhaDig.clear();
        return;
    }
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.EMV = t.UrlPix = ler.Texto(QStringLiteral("qrCode"));
    t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
    t.DataDocumento = ler.Data(QStringLiteral("dataEmissao"));
    t.ValorDocumento = ler.Valor(QStringLiteral("valor"));
    t.ValorDesconto = ler.Taxa(QStringLiteral("valorPrimeiroDesconto"));
    t.NumeroDocumento = ler.Texto(QStringLiteral("seuNumero"));
    t.SeuNumero = ler.Texto(QStringLiteral("identificacaoBoletoEmpresa")).trimmed();
    t.Contrato = ler.Texto(contrato);
    t.EspecieDoc = ler.Texto(especie);
}

// Reads the older version's answer. `json` owns the tree and lerTitulo only borrows it, so nothing
// may keep a pointer into it after this method returns.
bool TRetornoEnvio_Sicoob::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    bool resultado = true;
    const auto json = abrirSicoob(r, resultado);
    if (!json)
        return resultado;
    return LerSemExcecao(r, FHTTPResultCode, [&] { return lerTitulo(json.get(), r); });
}

// Relies on abrirSicoob having set r->Header.Operacao. Refusals are looked for in three places:
// the status of each list item, a top-level "httpCode", and "mensagens" inside an object answer.
bool TRetornoEnvio_Sicoob::lerTitulo(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const TOperacao op = r->Header.Operacao;
    // "resultado" is a list for a registration and an object for the other answers.
    const TRUVeJSONValue* resultado = o->Find(u"resultado");
    // At most one of these two is non-null, depending on the shape of "resultado"; the code below
    // tests them instead of the operation.
    const TRUVeJSONArray* itens = resultado ? resultado->array() : nullptr;
    const TRUVeJSONObject* objeto = resultado ? resultado->object() : nullptr;
    // The status inside an item counts separately from the HTTP code: an item with status.codigo
    // 400 is a refusal even if the request itself returned 200.
    for (int i = 0; itens && i < itens->Count(); ++i)
        if (const TRUVeJSONObject* e = itens->AsObject(i);
            e && InteiroJSON(e, QStringLiteral("status.codigo")) > 299)
            Rejeitar(r, TextoJSON(e, QStringLiteral("status.codigo")), QString(),
                     TextoJSON(e, QStringLiteral("status.mensagem")));
    if (o->Has(u"httpCode")) {
        const QString m =
            o->AsString(u"httpMessage") + QStringLiteral(". ") + o->AsString(u"moreInformation");
        Rejeitar(r, o->AsString(u"httpCode"), QString(), m);
        r->MsgRetorno = m;
    }
    if (objeto)
        rejeicoesMensagens(objeto->AsArray(u"mensagens"), r);
    if (recusado(r))
        return true;
    if (op == TOperacao::tpInclui) {
        // Only the first item is read, since the result describes a single title. An empty list
        // ends up as a null boleto for lerRegistro.
        const TRUVeJSONObject* primeiro = itens && itens->Count() > 0 ? itens->AsObject(0) : nullptr;
        lerRegistro(primeiro ? primeiro->AsObject(u"boleto") : nullptr, r, QStringLiteral("numeroContrato"),
                    QStringLiteral("especieDocumento"));
    } else if (op == TOperacao::tpConsultaDetalhe) {
        detalheSicoob(objeto, r, FRUVeTitulo, false);
    }
    return true;
}

bool TRetornoEnvio_Sicoob_V3::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    // Set before the body is opened, so the result names its title even when there is no JSON to
    // read or the bank refuses it.
    if (FRUVeTitulo)
        r->DadosRet.IDBoleto.NossoNum = FRUVeTitulo->NossoNumero();
    bool resultado = true;
    const auto json = abrirSicoob(r, resultado);
    if (!json)
        return resultado;
    return LerSemExcecao(r, FHTTPResultCode, [&] { return lerTitulo(json.get(), r); });
}

// Here "resultado" is an object for both operations and the refusals sit at the top level, so they
// can be gathered before it is looked at. Operations other than registration and detail finish
// with true and no title data.
bool TRetornoEnvio_Sicoob_V3::lerTitulo(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const TOperacao op = r->Header.Operacao;
    rejeicoesMensagens(o->AsArray(u"mensagens"), r);
    if (recusado(r))
        return true;
    const TRUVeJSONObject* res = o->AsObject(u"resultado");
    if (op == TOperacao::tpInclui)
        lerRegistro(res, r, QStringLiteral("numeroCliente"), QStringLiteral("codigoEspecieDocumento"));
    else if (op == TOperacao::tpConsultaDetalhe)
        detalheSicoob(res, r, FRUVeTitulo, true);
    return true;
}
