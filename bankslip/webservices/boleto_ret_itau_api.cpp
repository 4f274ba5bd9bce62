/*
 * Turns the bank's JSON answers into TRUVeBoletoRetornoWS objects: LerRetorno handles a single
 * title (registration or detail query) and LerListaRetorno handles list queries, passing the
 * parsed body to LerListaPorSituacao or LerListaMovimentos according to the situation filter. Both
 * entry points work on what the request left in the object (FHTTPResultCode, FRetWS, FMsg) and on
 * the configured operation and filter, so those must be set first. Refusals collect in
 * ListaRejeicao, and its count steers the flow: once a refusal has been read, the title fields are
 * not. A true result means the answer was understood, even if it was a refusal; false means that
 * its content could not be read. The helpers in the unnamed namespace fill parts of a title and
 * depend on being called in order, since later blocks overwrite what earlier ones stored.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_itau_api.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// A lookup pair shared by two tables with different meanings: in kCodigosSituacaoItau the second
// member is a code, in kDescricoesSituacaoItau it is a description. The first member is compared
// through QLatin1String, so keep it plain ASCII; descriptions hold accents and are converted with
// fromUtf8.
struct SituacaoItau {
    const char* texto;
    const char* codigo;
};
// Status text (upper case) to the return's status code; anything else is "99".
const SituacaoItau kCodigosSituacaoItau[] = {
    {"EM ABERTO", "01"},
    {"E", "01"},
    {"AGUARDANDO PAGAMENTO", "02"},
    {"PAGO", "06"},
    {"PAGA", "06"},
    {"L", "06"},
    {"LC", "06"},
    {"BAIXA POR TER SIDO LIQUIDADO", "10"},
    {"BL", "10"},
    {"PAGAMENTO DEVOLVIDO", "08"},
    {"EA", "99"},
    {"TM", "29"},
    {"BC", "32"},
    {"TS", "34"},
    {"BAIXADO", "09"},
    {"B", "09"},
    {"BA", "09"},
    {"BAIXADA", "09"},
};
// A movement's status code to its description; a code not listed has none.
const SituacaoItau kDescricoesSituacaoItau[] = {
    {"L", "Liquidado"},
    {"LC", "Liquidado em Cartório"},
    {"B", "Baixado"},
    {"E", "Entrada. Titulo Registrado"},
    {"EA", "Entrada por acerto.Alterado p desconto garantia"},
    {"BA", "Baixa Para Acerto"},
    {"BC", "Baixa por ter sido protestado"},
    {"BL", "Liquidado Bolecode"},
    {"TM", "Tarifa Manutenção Titulo Vencido"},
    {"TS", "Tarifa Sustação Protesto"},
};

// The empty answers of a list query, by HTTP code.
struct VaziaItau {
    // Matched by equality against the HTTP code, and consulted only when the body is blank.
    int http;
    const char* mensagem;
    // Null here or in ocorrencia is turned into an empty QString before it reaches the refusal.
    const char* versao;
    const char* ocorrencia;
};
const VaziaItau kVaziasItau[] = {
    {401, "Usuário não autenticado.", nullptr, nullptr},
    {403, "Acesso não autorizado.", nullptr, nullptr},
    {404, "O servidor não conseguiu encontrar o recurso solicitado.", nullptr, nullptr},
    {405, "Método não permitido.", nullptr, nullptr},
    {422, "Erro na execução da solicitação.", nullptr, nullptr},
    {428, "Pré-requisito necessário.", nullptr, nullptr},
    {500, "Erro inesperado.", nullptr, nullptr},
    {501, "Não implementado.", nullptr, nullptr},
    {503,
     "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais "
     "tarde.",
     "ERRO INTERNO ITAU", "ERRO INTERNO nos servidores do Banco do Itaú."},
};

// The status codes a movement list keeps under each filter.
const QStringList kMovimentoBaixadoItau = {QStringLiteral("L"),  QStringLiteral("BA"), QStringLiteral("BC"),
                                           QStringLiteral("BL"), QStringLiteral("TS"), QStringLiteral("TM"),
                                           QStringLiteral("LC"), QStringLiteral("B")};
// Used for filters other than isbBaixado when the assignor has the Pix indicator on. It admits
// settled codes such as L and BL but leaves out B, BA and BC.
const QStringList kMovimentoCanceladoPixItau = {QStringLiteral("L"), QStringLiteral("BL"),
                                                QStringLiteral("TM"), QStringLiteral("TS"),
                                                QStringLiteral("LC")};
// The counterpart without Pix. BAIXADO is accepted as a status as well: it maps to code "09" but
// has no entry among the descriptions, so such a title gets an empty state text.
const QStringList kMovimentoCanceladoItau = {QStringLiteral("BA"), QStringLiteral("B"),
                                             QStringLiteral("BAIXADO")};

// Goes out as a refusal with code "00", so a query that finds nothing is told apart from one that
// failed.
const QString kListaVaziaItau = QStringLiteral("Lista de retorno vazia!");

// Calls f on the objects of the array in order. A null parent or an absent array gives no calls,
// and elements that are not objects are skipped. Callers that assign plain fields inside f
// therefore end up with the values of the last object.
template <typename F> void cadaObjetoItau(const TRUVeJSONObject* o, const char* nome, F f) {
    const TRUVeJSONArray* a = o ? o->AsArray(QLatin1String(nome)) : nullptr;
    for (int i = 0; a && i < a->Count(); ++i)
        if (const TRUVeJSONObject* x = a->AsObject(i))
            f(x);
}

// Needs a non-null object. A member of another JSON kind, such as a number, counts as not filled
// in, and so does an empty string.
bool textoNaoVazioItau(const TRUVeJSONObject* o, const char* nome) {
    const TRUVeJSONValue* v = o->Find(QLatin1String(nome));
    return v && v->kind() == TRUVeJSONValue::Kind::String && !v->text().isEmpty();
}

// Takes the message before the version, while Rejeitar takes the version first; mind the order
// when changing a call.
void rejeicaoItau(TRUVeBoletoRetornoWS* r, const QString& codigo, const QString& mensagem,
                  const QString& versao = QString(), const QString& ocorrencia = QString(),
                  const QString& valor = QString()) {
    Rejeitar(r, codigo, versao, mensagem, ocorrencia);
    // Rejeitar has no parameter for the value, so it is set on the entry just appended, the last
    // in the list.
    r->ListaRejeicao()[r->ListaRejeicao().Count() - 1]->Valor = valor;
}

// A date-time the bank gives (ISO 8601, maybe with time and offset); false when it has no readable date.
bool dataHoraItau(const LeitorResposta& ler, TRUVeBoletoRetornoWS* r, const QString& caminho,
                  QDate& destino) {
    // The reader reports a bad date by adding a refusal, so a grown count is the sign of failure.
    // This works only if ler was built on the same r that is passed here.
    const int antes = r->ListaRejeicao().Count();
    const QDate d = ler.Data(caminho);
    if (r->ListaRejeicao().Count() != antes)
        return false;
    // Reached only after a good read, so on failure the caller's date keeps its former value.
    destino = d;
    return true;
}

// Needs a non-null pagador. Name and document come from its "pessoa" object, the address from
// "endereco" beside it.
void pagadorItau(const TRUVeJSONObject* pagador, TRUVeBoletoSacadoRet& s) {
    const TRUVeJSONObject* p = pagador->AsObject(u"pessoa");
    s.NomeSacado = TextoJSON(p, QStringLiteral("nome_pessoa"));
    if (s.NomeSacado.isEmpty())
        s.NomeSacado = TextoJSON(p, QStringLiteral("nome_razao_social_pagador"));
    // Type "F" selects the individual's number; another type, or none at all, selects the company
    // number.
    const QString tipo = TextoJSON(p, QStringLiteral("tipo_pessoa.codigo_tipo_pessoa"));
    s.CNPJCPF = TextoJSON(p, tipo == QLatin1String("F")
                                 ? QStringLiteral("tipo_pessoa.numero_cadastro_pessoa_fisica")
                                 : QStringLiteral("tipo_pessoa.numero_cadastro_nacional_pessoa_juridica"));
    s.Logradouro = TextoJSON(pagador, QStringLiteral("endereco.nome_logradouro"));
    s.Bairro = TextoJSON(pagador, QStringLiteral("endereco.nome_bairro"));
    s.Cidade = TextoJSON(pagador, QStringLiteral("endereco.nome_cidade"));
    s.UF = TextoJSON(pagador, QStringLiteral("endereco.sigla_UF"));
    s.CEP = TextoJSON(pagador, QStringLiteral("endereco.numero_CEP"));
}

// The members of one slip's individual data that the registration answer and the slip list share.
void individuaisItau(const LeitorResposta& ler, TRUVeBoletoTituloRet& t) {
    t.DataProcessamento = ler.Data(QStringLiteral("data_processamento"));
    t.UsoBanco = ler.Texto(QStringLiteral("uso_banco"));
    t.ValorDesconto = ler.Moeda(QStringLiteral("valor_desconto"));
    t.ValorDespesaCobranca = ler.Moeda(QStringLiteral("valor_outra_deducao"));
    t.ValorMoraJuros = ler.Moeda(QStringLiteral("valor_juro_multa"));
    t.ValorOutrosCreditos = ler.Moeda(QStringLiteral("valor_outro_acrescimo"));
    // Appended, unlike the amounts above, which are replaced. With two individual objects the
    // amounts are those of the second, but the texts of both remain.
    const QString informacao = ler.Texto(QStringLiteral("texto_informacao_cliente_beneficiario"));
    if (!informacao.isEmpty())
        t.Informativo << informacao;
    const QString local = ler.Texto(QStringLiteral("local_pagamento"));
    if (!local.isEmpty())
        t.Mensagem << local;
}

// The slip's state in a detail answer or a slip list: each individual object, then IDBoleto from it.
void situacaoIndividualItau(const TRUVeJSONObject* dado, TRUVeBoletoRetornoWS* r, bool lista) {
    // The list flag adds the fields of individuaisItau. A detail answer leaves them out and takes
    // its amounts from the payments instead.
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    cadaObjetoItau(dado, "dados_individuais_boleto", [&](const TRUVeJSONObject* i) {
        const LeitorResposta ler(i, r, false);
        t.EstadoTituloCobranca = ler.Texto(QStringLiteral("situacao_geral_boleto"));
        // The code is derived from the text rather than read from the answer: "Em Aberto" gives
        // "01", an unknown or empty text gives "99".
        t.CodigoEstadoTituloCobranca = CodigoSituacaoItau(t.EstadoTituloCobranca);
        t.NossoNumero = ler.Texto(QStringLiteral("numero_nosso_numero"));
        t.Vencimento = ler.Data(QStringLiteral("data_vencimento"));
        t.SeuNumero = ler.Texto(QStringLiteral("texto_seu_numero"));
        t.CodBarras = ler.Texto(QStringLiteral("codigo_barras"));
        t.LinhaDig = ler.Texto(QStringLiteral("numero_linha_digitavel"));
        t.ValorDocumento = ler.Moeda(QStringLiteral("valor_titulo"));
        // IDBoleto repeats the identifiers of the title, so this copy must follow the reads above.
        d.IDBoleto.CodBarras = t.CodBarras;
        d.IDBoleto.LinhaDig = t.LinhaDig;
        d.IDBoleto.NossoNum = t.NossoNumero;
        if (lista)
            individuaisItau(ler, t);
    });
}

// The write-off of a detail answer or a slip list; false when its date does not read.
bool baixaItau(const TRUVeJSONObject* dado, TRUVeBoletoRetornoWS* r) {
    // A title without a write-off block is normal and counts as success. Call this after
    // situacaoIndividualItau, because a settlement found here must override the state stored
    // there.
    const TRUVeJSONObject* b = dado->AsObject(u"baixa");
    if (!b)
        return true;
    TRUVeBoletoTituloRet& t = r->DadosRet.TituloRet;
    if (!dataHoraItau(LeitorResposta(b, r, false), r, QStringLiteral("data_inclusao_alteracao_baixa"),
                      t.DataBaixa))
        return false;
    const QString motivo = TextoJSON(b, QStringLiteral("motivo_baixa"));
    // Assigns a new list instead of appending, so a payment place stored earlier by
    // individuaisItau gives way to the write-off reason.
    t.Mensagem = QStringList{motivo};
    // Other reasons leave the state as it was. This one sets it to the upper-case reason, which
    // the table maps to "10".
    if (motivo.toUpper() == QLatin1String("BAIXA POR TER SIDO LIQUIDADO")) {
        t.EstadoTituloCobranca = motivo.toUpper();
        t.CodigoEstadoTituloCobranca = CodigoSituacaoItau(t.EstadoTituloCobranca);
    }
    return true;
}

// A title that the answer names by another number is not this title's: nothing of it is kept.
bool outroTituloItau(TRUVeBoletoRetornoWS* r, const QString& respondido, const QString& enviado) {
    // With either number missing there is nothing to compare, and the title is accepted. Otherwise
    // the numbers are compared as integers, so "00012345" and "12345" are the same title.
    if (respondido.isEmpty() || enviado.isEmpty() || DigitosInteiro(respondido) == DigitosInteiro(enviado))
        return false;
    TRUVeBoletoDadosRet& d = r->DadosRet;
    // Barcode and typed line are held in both IDBoleto and TituloRet, so both copies have to be
    // emptied; the EMV text is held once.
    for (QString* s : {&d.IDBoleto.CodBarras, &d.IDBoleto.LinhaDig, &d.TituloRet.CodBarras,
                       &d.TituloRet.LinhaDig, &d.TituloRet.EMV})
        s->clear();
    Rejeitar(
        r, QString::number(r->HTTPResultCode), QString(),
        QStringLiteral("O banco respondeu pelo título \"%1\", não pelo título \"%2\" consultado; nada foi "
                       "gravado. Consulte o título no banco.")
            .arg(respondido, enviado));
    return true;
}

} // namespace

namespace talvex::bankslip::ws {

// Ignores case but needs the whole text to match: "Pago" gives "06", while the same word with a
// trailing space gives "99".
QString CodigoSituacaoItau(const QString& situacao) {
    const QString s = situacao.toUpper();
    for (const SituacaoItau& x : kCodigosSituacaoItau)
        if (s == QLatin1String(x.texto))
            return QLatin1String(x.codigo);
    return QStringLiteral("99");
}

// Does not change case itself, so pass the code in upper case, as LerListaMovimentos does. The
// description sits in the member named codigo.
QString DescricaoSituacaoItau(const QString& codigo) {
    for (const SituacaoItau& x : kDescricoesSituacaoItau)
        if (codigo == QLatin1String(x.texto))
            return QString::fromUtf8(x.codigo);
    return QString();
}

} // namespace talvex::bankslip::ws

// Reads the answer for one title into ARetornoWS. Failure statuses are handled first, then
// registration, then the detail query; another operation is finished once refusals have been ruled
// out.
bool TRetornoEnvio_Itau_API::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    bool resultado = true;
    // A null result means there is no object to read; resultado then holds the value to return.
    const auto json = AbrirResposta(*this, r, QString(), resultado);
    if (!json) {
        // An accepted registration that came back empty registered nothing the program can print.
        if (resultado && op == TOperacao::tpInclui && r->ListaRejeicao().Count() == 0)
            recusarRegistro(r, QString(), QString());
        return resultado;
    }
    const TRUVeJSONObject* o = json.get();
    const int http = FHTTPResultCode;
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    try {
        // A failure may describe itself in an "error" object, in codigo and mensagem at the top
        // level, or in codigo_erro and mensagem_erro. The first can be recorded together with one
        // of the others.
        if (http > 299) {
            if (const TRUVeJSONObject* e = o->AsObject(u"error"))
                rejeicaoItau(r, e->AsString(u"codigo"), e->AsString(u"mensagem"));
            if (textoNaoVazioItau(o, "codigo") || textoNaoVazioItau(o, "mensagem") ||
                textoNaoVazioItau(o, "codigo_erro") || textoNaoVazioItau(o, "mensagem_erro")) {
                const QString codigo = TextoJSON(o, QStringLiteral("codigo"));
                r->CodRetorno = codigo;
                // toInt gives 0 for text that is not a number, so a code like "ABC" is kept in
                // CodRetorno but makes no refusal here; codigo_erro is tried next, and the general
                // refusal below covers the rest.
                if (codigo.trimmed().toInt() > 0) {
                    r->MsgRetorno = TextoJSON(o, QStringLiteral("mensagem"));
                    rejeicaoItau(r, codigo, r->MsgRetorno);
                    // Adds one refusal per rejected field after the main one, with the offending
                    // value in Valor.
                    cadaObjetoItau(o, "campos", [r](const TRUVeJSONObject* c) {
                        rejeicaoItau(r, c->AsString(u"codigo"), c->AsString(u"mensagem"),
                                     c->AsString(u"versao"), c->AsString(u"ocorrencia"),
                                     c->AsString(u"valor"));
                    });
                } else if (TextoJSON(o, QStringLiteral("codigo_erro")).trimmed().toInt() > 0) {
                    rejeicaoItau(r, TextoJSON(o, QStringLiteral("codigo_erro")),
                                 TextoJSON(o, QStringLiteral("mensagem_erro")));
                }
            }
            // A refusal the bank did not explain still reads as one.
            if (r->ListaRejeicao().Count() == 0)
                Rejeitar(r, QString::number(http), QString(), FMsg);
        }
        // Applies to success statuses too, since opening the answer may already have recorded a
        // refusal. The result is true because the refusal itself was read.
        if (r->ListaRejeicao().Count() > 0)
            return true;
        if (op == TOperacao::tpInclui) {
            // The slip may come wrapped in "data" or directly at the top level. raiz is null when
            // "data" is present but is not an object, hence the checks that follow.
            const TRUVeJSONObject* raiz = o->Has(u"data") ? o->AsObject(u"data") : o;
            const TRUVeJSONObject* dado = raiz ? raiz->AsObject(u"dado_boleto") : nullptr;
            QString numero;
            if (dado) {
                const LeitorResposta ler(dado, r, false);
                t.Carteira = ler.Texto(QStringLiteral("codigo_carteira"));
                // This total comes without a decimal separator: 12345 becomes 123.45. It stands
                // only if no individual object below supplies valor_titulo.
                t.ValorDocumento = ler.Moeda(QStringLiteral("valor_total_titulo")) / Currency(100);
                t.EspecieDoc = ler.Texto(QStringLiteral("codigo_especie"));
                t.DataDocumento = ler.Data(QStringLiteral("data_emissao"));
                t.CodigoCanalTituloCobranca = ler.Texto(QStringLiteral("descricao_instrumento_cobranca"));
                if (const TRUVeJSONObject* p = dado->AsObject(u"pagador"))
                    pagadorItau(p, t.Sacado);
                if (const TRUVeJSONObject* a = dado->AsObject(u"sacador_avalista")) {
                    t.SacadoAvalista.CNPJCPF = a->AsString(u"numero_cadastro_pessoa_fisica");
                    t.SacadoAvalista.NomeAvalista = a->AsString(u"nome_pessoa");
                    if (t.SacadoAvalista.NomeAvalista.isEmpty())
                        t.SacadoAvalista.NomeAvalista = a->AsString(u"nome_fantasia");
                }
                cadaObjetoItau(dado, "dados_individuais_boleto", [&](const TRUVeJSONObject* i) {
                    const LeitorResposta li(i, r, false);
                    d.IDBoleto.IDBoleto = li.Texto(QStringLiteral("id_boleto_individual"));
                    d.IDBoleto.CodBarras = t.CodBarras = li.Texto(QStringLiteral("codigo_barras"));
                    d.IDBoleto.LinhaDig = t.LinhaDig = li.Texto(QStringLiteral("numero_linha_digitavel"));
                    numero = li.Texto(QStringLiteral("numero_nosso_numero"));
                    // When the bank leaves the number out, the title's own number is stored, but
                    // numero stays empty so that recusarRegistro further down still sees what the
                    // bank really gave.
                    d.IDBoleto.NossoNum =
                        numero.isEmpty() && FRUVeTitulo ? FRUVeTitulo->NossoNumero() : numero;
                    t.NossoNumero = d.IDBoleto.NossoNum;
                    t.Vencimento = li.Data(QStringLiteral("data_vencimento"));
                    t.SeuNumero = li.Texto(QStringLiteral("texto_seu_numero"));
                    individuaisItau(li, t);
                    // The individual amounts come as the bank writes them, unscaled.
                    t.ValorPago = li.Moeda(QStringLiteral("valor_total_cobrado"));
                    // The presence test keeps the scaled total from being overwritten by an absent
                    // member.
                    if (ValorJSON(i, QStringLiteral("valor_titulo")))
                        t.ValorDocumento = li.Moeda(QStringLiteral("valor_titulo"));
                });
            }
            // Looked for only inside the "data" wrapper; at the top level raiz equals o and the QR
            // fields stay untouched.
            if (const TRUVeJSONObject* q = raiz && raiz != o ? raiz->AsObject(u"dados_qrcode") : nullptr) {
                t.EMV = q->AsString(u"emv");
                t.TxId = q->AsString(u"txid");
                t.UrlPix = t.URL = q->AsString(u"location");
            }
            // Compared as numbers: the bank may give the number without its leading zeros.
            auto comoNumero = [](const QString& n) {
                // "00012345" becomes "12345". A blank number stays empty, so a missing number is
                // not mistaken for a numeric one.
                return n.trimmed().isEmpty() ? QString() : QString::number(DigitosInteiro(n));
            };
            // Runs even when dado_boleto was absent; numero is then empty, and that is what the
            // check receives.
            recusarRegistro(r, comoNumero(numero),
                            comoNumero(FRUVeTitulo ? FRUVeTitulo->NossoNumero() : QString()));
            return true;
        }
        if (op != TOperacao::tpConsultaDetalhe)
            return true;
        // The elements come under "data" or, without that member, under a top-level "dado_boleto"
        // array.
        const TRUVeJSONArray* lista = o->Has(u"data") ? o->AsArray(u"data") : o->AsArray(u"dado_boleto");
        if (!lista || lista->Count() == 0) {
            Rejeitar(r, QStringLiteral("00"), QString(), kListaVaziaItau);
            return true;
        }
        // Of several elements the last one is the slip's.
        const TRUVeJSONObject* e = lista->AsObject(lista->Count() - 1);
        // Caught at the end of this method, where it becomes a refusal and a false result.
        if (!e)
            throw std::runtime_error("elemento de data não é um objeto");
        d.IDBoleto.IDBoleto = TextoJSON(e, QStringLiteral("id_boleto"));
        const TRUVeJSONObject* dado = e->AsObject(u"dado_boleto");
        // Without slip data only the identifier is kept, and the number comparison at the end is
        // not reached.
        if (!dado)
            return true;
        const LeitorResposta ler(dado, r, false);
        t.DataRegistro = t.DataDocumento = ler.Data(QStringLiteral("data_emissao"));
        t.ValorAbatimento = ler.Moeda(QStringLiteral("valor_abatimento"));
        t.CodigoCanalTituloCobranca = ler.Texto(QStringLiteral("descricao_instrumento_cobranca"));
        t.EMV = ler.Texto(QStringLiteral("qrcode_pix.emv"));
        // Must come before the payments, which compare with ValorDocumento, and before the final
        // check, which needs NossoNumero.
        situacaoIndividualItau(dado, r, false);
        // A return inside the lambda ends only that element, so a failed date is carried out
        // through this flag and tested after the loop.
        bool datas = true;
        cadaObjetoItau(dado, "pagamentos_cobranca", [&](const TRUVeJSONObject* p) {
            const LeitorResposta lp(p, r, false);
            QDate quando;
            if (!dataHoraItau(lp, r, QStringLiteral("data_inclusao_pagamento"), quando)) {
                datas = false;
                return;
            }
            // The payment date serves as the credit date until a settlement in the history
            // supplies another. With several payments the last readable one decides the dates and
            // amounts.
            t.DataProcessamento = t.DataCredito = quando;
            t.ValorPago = lp.Moeda(QStringLiteral("valor_pago_total_cobranca"));
            t.ValorMulta = lp.Moeda(QStringLiteral("valor_pago_multa_cobranca"));
            t.ValorMoraJuros = lp.Moeda(QStringLiteral("valor_pago_juro_cobranca"));
            t.ValorDesconto = lp.Moeda(QStringLiteral("valor_pago_desconto_cobranca"));
            t.ValorAbatimento = lp.Moeda(QStringLiteral("valor_pago_abatimento_cobranca"));
            // The excess over the face value is kept apart: 105.00 paid on a slip of 100.00 gives
            // 5.00 in ValorOutrasDespesas. An equal or smaller payment leaves the field alone.
            if (t.ValorPago > t.ValorDocumento)
                t.ValorOutrasDespesas = t.ValorPago - t.ValorDocumento;
        });
        if (!datas)
            return false;
        cadaObjetoItau(dado, "historico", [&](const TRUVeJSONObject* h) {
            // Settlement entries count only when a payment has already set DataCredito; without
            // one there is no date to move.
            if (h->AsString(u"operacao").toUpper() != QLatin1String("TITULO LIQUIDADO") ||
                !t.DataCredito.isValid())
                return;
            // The order matters: the payment date is saved as the movement date before the history
            // date replaces it. Paid on day 10 and settled on day 11 gives DataMovimento 10 and
            // DataCredito 11.
            t.DataMovimento = t.DataCredito;
            t.DataCredito = LeitorResposta(h, r, false).Data(QStringLiteral("data"));
        });
        if (!baixaItau(dado, r))
            return false;
        // The result is not needed: a mismatch has already left its refusal in r, and the answer
        // was still read correctly.
        outroTituloItau(r, t.NossoNumero, FRUVeTitulo ? FRUVeTitulo->NossoNumero() : QString());
    } catch (const std::exception& e) {
        // Covers whatever the parsing above throws. Fields filled before the exception keep their
        // values, so rely on the false result and the refusal.
        Rejeitar(r, QString::number(http), QString(),
                 QStringLiteral("Resposta do banco em formato inesperado: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// The list by situation: one answer per title found, its payments and settlement read; false when a
// payment's date cannot be read.
bool TRetornoEnvio_Itau_API::LerListaPorSituacao(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const int http = FHTTPResultCode;
    if (http > 299 && (textoNaoVazioItau(o, "codigo") || textoNaoVazioItau(o, "mensagem"))) {
        // Stored in the object as well as in the refusal. A code that is not a number becomes 0
        // and is reported as "0".
        FCodRetorno = TextoJSON(o, QStringLiteral("codigo")).trimmed().toInt();
        Rejeitar(r, QString::number(FCodRetorno), QString(), TextoJSON(o, QStringLiteral("mensagem")));
    }
    if (http > 299 && r->ListaRejeicao().Count() == 0)
        Rejeitar(r, QString::number(http), QString(), FMsg);
    if (r->ListaRejeicao().Count() > 0)
        return true;
    if (const TRUVeJSONObject* p = o->AsObject(u"page")) {
        const int pagina = p->AsInteger(u"page");
        // Pages count from 1 here: page 1 of 3 continues with index 2, while page 3 of 3 gives 3 -
        // 3 = 0, so there is no continuation and the next index is 0.
        r->indicadorContinuidade = p->AsInteger(u"total_pages") - pagina > 0;
        r->proximoIndice = r->indicadorContinuidade ? pagina + 1 : 0;
    }
    const TRUVeJSONArray* dados = o->AsArray(u"data");
    if (!dados || dados->Count() == 0) {
        Rejeitar(r, QStringLiteral("00"), QString(), kListaVaziaItau);
        return true;
    }
    bool datas = true;
    // Stops after the first title with an unreadable date. Answers already created stay in the
    // list, and the false result tells the caller that it is incomplete.
    for (int i = 0; i < dados->Count() && datas; ++i) {
        const TRUVeJSONObject* e = dados->AsObject(i);
        if (!e)
            continue;
        // LerListaRetorno has already added r to the list, so the first element fills it and later
        // ones get an answer of their own.
        TRUVeBoletoRetornoWS* x = i == 0 ? r : FRUVeBoleto->CriarRetornoWebNaLista();
        // Newly created answers do not go through the setup in LerListaRetorno, so the status is
        // set here.
        x->HTTPResultCode = http;
        TRUVeBoletoTituloRet& t = x->DadosRet.TituloRet;
        x->DadosRet.IDBoleto.IDBoleto = TextoJSON(e, QStringLiteral("id_boleto"));
        const TRUVeJSONObject* dado = e->AsObject(u"dado_boleto");
        if (!dado)
            continue;
        const LeitorResposta ler(dado, x, false);
        t.DataRegistro = ler.Data(QStringLiteral("data_emissao"));
        // The true flag also reads the amounts and texts of individuaisItau. This comes before
        // baixaItau, which may override the state.
        situacaoIndividualItau(dado, x, true);
        if (const TRUVeJSONObject* p = dado->AsObject(u"pagador"); p && p->AsObject(u"pessoa"))
            pagadorItau(p, t.Sacado);
        cadaObjetoItau(dado, "pagamentos_cobranca", [&](const TRUVeJSONObject* p) {
            const LeitorResposta lp(p, x, false);
            QDate quando;
            if (!dataHoraItau(lp, x, QStringLiteral("data_inclusao_pagamento"), quando)) {
                datas = false;
                return;
            }
            t.DataMovimento = t.DataProcessamento = quando;
            t.ValorPago = lp.Moeda(QStringLiteral("valor_pago_total_cobranca"));
        });
        t.EMV = ler.Texto(QStringLiteral("qrcode_pix.emv"));
        // Short-circuits: after a bad payment date the write-off is not read, and a bad write-off
        // date ends the loop in the same way.
        datas = datas && baixaItau(dado, x);
    }
    return datas;
}

// The movement list (settled or written off): one answer per title of the statuses asked for.
void TRetornoEnvio_Itau_API::LerListaMovimentos(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, bool pix) {
    const int http = FHTTPResultCode;
    const TRUVeBoletoWSFiltroConsulta& f = FRUVeBoleto->Configuracoes().WebService.Filtro;
    if (http > 299) {
        // Messages can nest their own field errors, and both levels become separate refusals in
        // the order the bank lists them.
        cadaObjetoItau(o, "messages", [r](const TRUVeJSONObject* m) {
            Rejeitar(r, m->AsString(u"codigo"), QString(), m->AsString(u"mensagem"));
            cadaObjetoItau(m, "campos", [r](const TRUVeJSONObject* c) {
                Rejeitar(r, c->AsString(u"codigo"), QString(), c->AsString(u"mensagem"));
            });
        });
        const QString codigo = TextoJSON(o, QStringLiteral("codigo"));
        if (!codigo.isEmpty()) {
            r->MsgRetorno = TextoJSON(o, QStringLiteral("mensagem"));
            Rejeitar(r, codigo, QString(), r->MsgRetorno);
            // These field errors are filed under the outer code, with field, message and value
            // joined in one text, such as "Campo: x, Mensagem y, Valor z".
            cadaObjetoItau(o, "campos", [&](const TRUVeJSONObject* c) {
                Rejeitar(r, codigo, QString(),
                         QStringLiteral("Campo: %1, Mensagem %2, Valor %3")
                             .arg(c->AsString(u"campo"), c->AsString(u"mensagem"), c->AsString(u"valor")));
            });
        }
        if (r->ListaRejeicao().Count() == 0)
            Rejeitar(r, QString::number(http), QString(), FMsg);
        return;
    }
    if (const TRUVeJSONObject* p = o->AsObject(u"pagination")) {
        const int pagina = p->AsInteger(u"page");
        // Pages count from 0 in this list, unlike the one by situation: page 0 of 2 gives 2 - 0 -
        // 1 = 1 and continues with index 1, while page 1 of 2 gives 0 and ends.
        r->indicadorContinuidade = p->AsInteger(u"total_pages") - pagina - 1 > 0;
        r->proximoIndice = r->indicadorContinuidade ? pagina + 1 : 0;
    }
    // The isbBaixado filter takes the broad list whatever the Pix setting; that setting matters
    // only for the other filters.
    const QStringList& aceitos = f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbBaixado
                                     ? kMovimentoBaixadoItau
                                 : pix ? kMovimentoCanceladoPixItau
                                       : kMovimentoCanceladoItau;
    int lidos = 0;
    cadaObjetoItau(o, "data", [&](const TRUVeJSONObject* e) {
        const QString status = e->AsString(u"codigo_status").toUpper();
        if (!aceitos.contains(status))
            return;
        // Counts accepted titles, not positions in the array, so the first accepted one takes r
        // even when earlier elements were filtered out.
        TRUVeBoletoRetornoWS* x = lidos++ == 0 ? r : FRUVeBoleto->CriarRetornoWebNaLista();
        x->HTTPResultCode = http;
        TRUVeBoletoDadosRet& d = x->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        const LeitorResposta ler(e, x, false);
        // The bank's title number doubles as the identifier, since no separate one is read from a
        // movement.
        d.IDBoleto.IDBoleto = t.NossoNumero = d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("nosso_numero"));
        t.EstadoTituloCobranca = DescricaoSituacaoItau(status);
        t.CodigoEstadoTituloCobranca = CodigoSituacaoItau(status);
        t.SeuNumero = ler.Texto(QStringLiteral("seu_numero"));
        t.Vencimento = ler.Data(QStringLiteral("data_vencimento"));
        d.IDBoleto.CodBarras.clear();
        d.IDBoleto.LinhaDig.clear();
        t.CodBarras.clear();
        t.LinhaDig.clear();
        t.ValorDocumento = ler.Moeda(QStringLiteral("valor_titulo"));
        // A movement has one date for all three fields; the inclusion date below likewise serves
        // as both document and registration date.
        t.DataProcessamento = t.DataMovimento = t.DataCredito = ler.Data(QStringLiteral("data_movimentacao"));
        t.DataDocumento = t.DataRegistro = ler.Data(QStringLiteral("data_inclusao_titulo_cobranca"));
        t.UsoBanco = ler.Texto(QStringLiteral("uso_banco"));
        cadaObjetoItau(e, "operacoes_cobranca", [&](const TRUVeJSONObject* op) {
            const QString descricao = op->AsString(u"descricao").toUpper();
            // Charges may come with a minus sign. They are stored as magnitudes, so -2.50 becomes
            // 2.50; which field receives it depends on the description alone.
            const Currency valor = LeitorResposta(op, x, false).Lancamento(QStringLiteral("valor"));
            const Currency absoluto = valor < Currency() ? -valor : valor;
            // The cedilla needs QStringLiteral: QLatin1String would take the UTF-8 bytes of the
            // source as separate characters and the comparison would not match.
            if (descricao == QStringLiteral("TARIFA DE COBRANÇA"))
                t.ValorTarifa = absoluto.toLongDouble();
            else if (descricao == QLatin1String("JUROS"))
                t.ValorMoraJuros = absoluto;
            else if (descricao == QLatin1String("MULTA"))
                t.ValorMulta = absoluto;
            else if (descricao == QLatin1String("DESCONTOS"))
                t.ValorDesconto = absoluto;
        });
        t.ValorRecebido = ler.Moeda(QStringLiteral("valor_liquido_lancado"));
        // Rebuilds the gross amount from the net one: 97.50 received plus a 2.50 fee gives 100.00.
        // It has to follow the loop above, which finds the fee.
        t.ValorPago = Currency(t.ValorTarifa) + t.ValorRecebido;
    });
    // Also reached when the bank sent titles but none had an accepted status.
    if (lidos == 0)
        Rejeitar(r, QStringLiteral("00"), QString(), kListaVaziaItau);
}

// Creates the first answer of the list before looking at the body, so even a failed or empty query
// leaves one entry that carries the status and refusals.
bool TRetornoEnvio_Itau_API::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = FRUVeBoleto->CriarRetornoWebNaLista();
    r->HTTPResultCode = FHTTPResultCode;
    r->JSONEnvio = FEnvWS;
    r->Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    const int http = FHTTPResultCode;
    // A blank body is settled here, before parsing. Codes in the table get its text, other codes
    // outside 200 to 299 get FMsg, and a success code with no body returns without a refusal.
    if (FRetWS.trimmed().isEmpty()) {
        for (const VaziaItau& v : kVaziasItau)
            if (v.http == http) {
                Rejeitar(r, QString::number(http), v.versao ? QString::fromUtf8(v.versao) : QString(),
                         QString::fromUtf8(v.mensagem),
                         v.ocorrencia ? QString::fromUtf8(v.ocorrencia) : QString());
                return true;
            }
        // No answer, or a failure the table does not name, never reads as an empty list.
        if (http < 200 || http > 299)
            Rejeitar(r, QString::number(http), QString(), FMsg);
        return true;
    }
    bool resultado = true;
    const auto json = AbrirResposta(*this, r, QString(), resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const TRUVeBoletoWSFiltroConsulta& f = FRUVeBoleto->Configuracoes().WebService.Filtro;
    const bool pix = FRUVeBoleto->Cedente()->CedenteWS().IndicadorPix;
    try {
        // No situation filter means the list by situation, whose result is passed on because a bad
        // date makes it false. The movement list has no such result and fails only through an
        // exception.
        if (f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbNenhum)
            return LerListaPorSituacao(o, r);

        // Movement list (settled or written off).
        LerListaMovimentos(o, r, pix);
    } catch (const std::exception& e) {
        Rejeitar(r, QString::number(http), QString(),
                 QStringLiteral("Resposta do banco em formato inesperado: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
