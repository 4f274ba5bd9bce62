/*
 * Builds the requests of Sicredi's V2 collection service: OAuth password login, headers, address,
 * HTTP method and JSON body. The constructor fixes the token addresses, while the rest is worked
 * out per request from the configured operation. Issue is a POST, change and write-off are PATCH
 * on the title's own path, and both queries are GET. For a change, DefinirURL and requisicaoAltera
 * look up the same table row through alteracaoDe, which keeps path and body in step. Discounts
 * pass through faixasV2 for both issue and change, so one rule decides which slots count.
 */
#include "bankslip/webservices/boleto_w_sicredi_v2.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_sicredi_ecomm.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// ServicoDoBanco finds the token and collection hosts by this name; the constructor and DefinirURL
// must use the same one.
const QString kEscritorSicrediV2 = QStringLiteral("TBoletoW_Sicredi_APIV2");

// Searched by requisicaoInclui, which sends DUPLICATA_MERCANTIL_INDICACAO for a kind without a
// row.
const std::pair<const char*, const char*> kEspeciesV2[] = {
    {"DMI", "DUPLICATA_MERCANTIL_INDICACAO"},
    {"DR", "DUPLICATA_RURAL"},
    {"NP", "NOTA_PROMISSORIA"},
    {"NR", "NOTA_PROMISSORIA_RURAL"},
    {"NS", "NOTA_SEGUROS"},
    {"RC", "RECIBO"},
    {"LC", "LETRA_CAMBIO"},
    {"ND", "NOTA_DEBITO"},
    {"DSI", "DUPLICATA_SERVICO_INDICACAO"},
    {"OS", "OUTROS"},
    {"O", "BOLETO_PROPOSTA"},
    {"P", "CARTAO_CREDITO"},
};

// The change sub-resources: the occurrence, the complement when it decides, the path and the body.
enum class CorpoAlteracao { Abatimento, Vencimento, Descontos, Juros, DatasDesconto };
// `complemento` has meaning only when `porComplemento` is true; otherwise the row matches on the
// occurrence alone and the value there is a filler.
struct AlteracaoV2 {
    TRUVeTipoOcorrencia ocorrencia;
    bool porComplemento;
    TRUVeComplementoOcorrenciaOutrosDados complemento;
    const char* caminho;
    CorpoAlteracao corpo;
};
using O = TRUVeTipoOcorrencia;
using C = TRUVeComplementoOcorrenciaOutrosDados;
// toRemessaAlterarOutrosDados has three rows, one per complement, so a further change of that
// occurrence needs a row with its own complement. A new body kind also needs a case in
// requisicaoAltera.
const AlteracaoV2 kAlteracoesV2[] = {
    {O::toRemessaConcederAbatimento, false, C::TCompDesconto, "/conceder-abatimento",
     CorpoAlteracao::Abatimento},
    {O::toRemessaAlterarVencimento, false, C::TCompDesconto, "/data-vencimento", CorpoAlteracao::Vencimento},
    {O::toRemessaAlterarOutrosDados, true, C::TCompDesconto, "/desconto", CorpoAlteracao::Descontos},
    {O::toRemessaAlterarOutrosDados, true, C::TCompJurosDia, "/juros", CorpoAlteracao::Juros},
    {O::toRemessaAlterarOutrosDados, true, C::TCompDataLimiteDesconto, "/data-desconto",
     CorpoAlteracao::DatasDesconto},
};

// Returns a pointer into the static table, not to be freed, or null when the change is not
// supported. Callers have to test it: DefinirURL then sets no path and requisicaoAltera throws.
// `t` must not be null.
const AlteracaoV2* alteracaoDe(const TRUVeTitulo* t) {
    for (const AlteracaoV2& a : kAlteracoesV2)
        if (a.ocorrencia == t->OcorrenciaOriginal.Tipo &&
            (!a.porComplemento || a.complemento == t->OcorrenciaOriginal.ComplementoOutrosDados))
            return &a;
    return nullptr;
}

// Applied to single values, never to a whole query, so that the "&" and "=" between parameters
// survive.
QString codificadoV2(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// The set discount slots: a date after 1 January 2000, an amount, and no early-payment discount instead.
struct FaixaV2 {
    Currency valor;
    QDate data;
};
// Each slot is returned with its original number, 1 to 3, because that number becomes part of the
// field name. An empty list is a normal result.
QList<std::pair<int, FaixaV2>> faixasV2(const TRUVeTitulo* t) {
    QList<std::pair<int, FaixaV2>> r;
    // A daily early-payment discount excludes the three slots altogether, even when they are
    // filled.
    if (t->ValorDescontoAntDia != Currency())
        return r;
    const FaixaV2 todas[] = {{t->ValorDesconto, t->DataDesconto},
                             {t->ValorDesconto2, t->DataDesconto2},
                             {t->ValorDesconto3, t->DataDesconto3}};
    // With slots 1 and 3 filled the result is numbered 1 and 3, not 1 and 2. A null date compares
    // as earlier than any valid one, so it fails the test without a separate check.
    for (int k = 0; k < 3; ++k)
        if (todas[k].data > QDate(2000, 1, 1) && todas[k].valor > Currency())
            r.append({k + 1, todas[k]});
    return r;
}

// Expects digits alone, since punctuation would change the length: 11 is a person, any other
// length, even an empty document, a company.
QString tipoPessoaV2(const QString& documento) {
    return documento.size() == 11 ? QStringLiteral("PESSOA_FISICA") : QStringLiteral("PESSOA_JURIDICA");
}

// Puts the detail into the shared "not implemented" text, so both refusals of requisicaoAltera
// read alike.
QString recusaAlteracaoV2(const QString& classe, const QString& detalhe) {
    return classe + kOperacaoNaoImplementada.arg(detalhe);
}

} // namespace

namespace talvex::bankslip::ws {
// Reads ws->Boleto(), so `ws` must not be null; the returned pair owns the sender and the reader
// of answers.
ParCriado CriarParSicrediV2(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Sicredi_APIV2>(ws),
            std::make_unique<TRetornoEnvio_Sicredi_APIV2>(ws->Boleto())};
}

// Works on a number of exactly nine characters and gives an empty text for any other length. Of
// "242000015" it takes "00001", hence "1"; with `completo` it takes "000015", hence "15".
QString CorrespondenteSicrediV2(const QString& nossoNumero, bool completo) {
    if (nossoNumero.size() != 9)
        return QString();
    QString r = nossoNumero.mid(3, completo ? 6 : 5);
    // Stops at the first other digit or at the end, so a part made of zeros alone gives an empty
    // text.
    while (r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    return r;
}
} // namespace talvex::bankslip::ws

// A host that is not configured leaves its address empty, not a path without a host. The
// homologation path has the extra "/sb" prefix, and the sandbox address is cleared.
TBoletoW_Sicredi_APIV2::TBoletoW_Sicredi_APIV2(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    const ServicoBanco s = ServicoDoBanco(kEscritorSicrediV2);
    FOAuth->URL().URLProducao =
        s.token[0].isEmpty() ? QString() : s.token[0] + QStringLiteral("/auth/openapi/token");
    FOAuth->URL().URLHomologacao =
        s.token[1].isEmpty() ? QString() : s.token[1] + QStringLiteral("/sb/auth/openapi/token");
    FOAuth->URL().URLSandBox.clear();
}

// Only the query by day is sent as a form; the detail query shares the JSON type with the
// operations that have a body.
void TBoletoW_Sicredi_APIV2::DefinirContentType() {
    FPContentType = FBoleto->Configuracoes().WebService.Operacao == TOperacao::tpConsulta
                        ? QStringLiteral("application/x-www-form-urlencoded")
                        : QStringLiteral("application/json; charset=utf-8");
}

// Sets up the login and leaves the exchange itself to TBoletoWSREST. Everything here has to be in
// place before that last call.
QString TBoletoW_Sicredi_APIV2::ObterTokenOAuth() {
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    // Starts from an empty list, so a repeated login does not send "context" and "x-api-key"
    // twice.
    FOAuth->ClearHeaderParams();
    FOAuth->SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
    FOAuth->Payload = true;
    // The credentials are the form's username and password: no Basic header.
    FOAuth->AuthorizationType = TpAuthorizationType::atNoAuth;
    FOAuth->AddHeaderParam(QStringLiteral("context"), QStringLiteral("COBRANCA"));
    FOAuth->AddHeaderParam(QStringLiteral("x-api-key"), c.KeyUser());
    return TBoletoWSREST::ObterTokenOAuth();
}

void TBoletoW_Sicredi_APIV2::DefinirParamOAuth() {
    // Certificates are loaded here so that they are in place when the login is sent.
    CarregaCertificados();
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    // Encoded: a "&" or "=" in the password cannot add or change a field.
    FParamsOAuth =
        QStringLiteral("username=%1&password=%2&scope=%3&grant_type=password")
            .arg(codificadoV2(c.ClientID()), codificadoV2(c.ClientSecret()), codificadoV2(c.Scope()));
}

// Rebuilds the headers from nothing for each request, so those of the previous operation do not
// linger.
void TBoletoW_Sicredi_APIV2::GerarHeader() {
    ClearHeaderParams();
    DefinirContentType();
    TRUVeCedente* c = FBoleto->Cedente();
    FPKeyUser = QStringLiteral("x-api-key: ") + c->CedenteWS().KeyUser();
    // The length is what counts: "5" is refused and "05" passes. The check comes before "posto" is
    // written, so no header is sent with a short value.
    if (c->AgenciaDigito.size() != 2)
        throw ERUVeException(QStringLiteral("Agência necessidade de dois digitos!"));
    AddHeaderParam(QStringLiteral("posto"), c->AgenciaDigito);
    AddHeaderParam(QStringLiteral("cooperativa"), onlyDigits(c->Agencia()));
    // Change and write-off carry the beneficiary's code as a header. Issue has it in the body and
    // the queries have it in the address.
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    if (op == TOperacao::tpAltera || op == TOperacao::tpBaixa)
        AddHeaderParam(QStringLiteral("codigoBeneficiario"), c->CodigoCedente);
}

// Used by the two queries, whose address would otherwise go out with an empty codigoBeneficiario.
QString TBoletoW_Sicredi_APIV2::codigoBeneficiario() const {
    const QString codigo = FBoleto->Cedente()->CodigoCedente;
    if (codigo.isEmpty())
        throw ERUVeBoletoWSException(ClassName() + QStringLiteral(" Obrigatório informar o codigoCedente. "));
    return codigo;
}

// Sets the base addresses and the path for the operation. The two queries can throw here, before
// any path is set.
void TBoletoW_Sicredi_APIV2::DefinirURL() {
    const ServicoBanco s = ServicoDoBanco(kEscritorSicrediV2);
    FPURL->URLProducao = s.api[0].isEmpty() ? QString() : s.api[0] + QStringLiteral("/cobranca/boleto/v1");
    FPURL->URLHomologacao =
        s.api[1].isEmpty() ? QString() : s.api[1] + QStringLiteral("/sb/cobranca/boleto/v1");
    FPURL->URLSandBox.clear();
    // Worked out once for the three operations that need it, and empty when there is no current
    // title.
    const QString nn = FTitulo ? codificadoV2(NossoNumeroSicrediECOMM(FBoleto, FTitulo)) : QString();
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    switch (ws.Operacao) {
    case TOperacao::tpInclui:
        FPURL->SetPathURI(QStringLiteral("/boletos"));
        break;
    case TOperacao::tpAltera:
        // With no matching row the path is left alone; the refusal for that title comes from
        // requisicaoAltera.
        if (FTitulo)
            if (const AlteracaoV2* a = alteracaoDe(FTitulo))
                FPURL->SetPathURI(QStringLiteral("/boletos/") + nn + QLatin1String(a->caminho));
        break;
    case TOperacao::tpBaixa:
        FPURL->SetPathURI(QStringLiteral("/boletos/") + nn + QStringLiteral("/baixa"));
        break;
    case TOperacao::tpConsulta: {
        // The path below lists settled titles, so a filter for another situation is refused and
        // not silently answered with the wrong list.
        if (ws.Filtro.indicadorSituacao != TRUVeIndicadorSituacaoBoleto::isbBaixado)
            throw ERUVeBoletoWSException(ClassName() +
                                         QStringLiteral(" Informar somente situação baixados. "));
        // One day is asked for: the start of the movement period. The end of the period is not
        // used.
        QStringList p{QStringLiteral("codigoBeneficiario=") + codificadoV2(codigoBeneficiario()),
                      QStringLiteral("dia=") +
                          ws.Filtro.dataMovimento()->DataInicio.toString(QStringLiteral("dd/MM/yyyy"))};
        // The page is left out for zero, so the first request goes without one; an index of 2 adds
        // "pagina=2".
        if (ws.Filtro.indiceContinuidade > 0)
            p << QStringLiteral("pagina=") + QString::number(qint64(ws.Filtro.indiceContinuidade));
        FPURL->SetPathURI(QStringLiteral("/boletos/liquidados/dia?") + p.join(QLatin1Char('&')));
        break;
    }
    case TOperacao::tpConsultaDetalhe:
        FPURL->SetPathURI(QStringLiteral("/boletos?codigoBeneficiario=") +
                          codificadoV2(codigoBeneficiario()) + QStringLiteral("&nossoNumero=") + nn);
        break;
    default:
        break;
    }
}

void TBoletoW_Sicredi_APIV2::GerarDados() {
    if (!FBoleto)
        return;
    // A query writes no body, so without this it would carry the text of an earlier request.
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    TRUVeJSONObject json;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        // Without a title the method is still set, but the body stays empty and the builder, which
        // needs FTitulo, is skipped.
        if (FTitulo) {
            requisicaoInclui(json);
            FPDadosMsg = json.ToJSON();
        }
        break;
    case TOperacao::tpAltera:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        if (FTitulo) {
            requisicaoAltera(json);
            FPDadosMsg = json.ToJSON();
        }
        break;
    case TOperacao::tpBaixa:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        // The title is named by the path, so the body is just an empty JSON object.
        FPDadosMsg = QStringLiteral("{}");
        break;
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
}

// Builds the issue request from FTitulo, which the caller has tested. Most optional fields are
// omitted when unset, where the e-commerce service is sent some placeholders.
void TBoletoW_Sicredi_APIV2::requisicaoInclui(TRUVeJSONObject& json) const {
    TRUVeTitulo* t = FTitulo;
    json.AddPair(QStringLiteral("tipoCobranca"), FBoleto->Cedente()->CedenteWS().IndicadorPix
                                                     ? QStringLiteral("HIBRIDO")
                                                     : QStringLiteral("NORMAL"));
    json.AddPair(QStringLiteral("codigoBeneficiario"), FBoleto->Cedente()->CodigoCedente);
    // Default for a kind without a row. The match here is by exact case after trimming: "DR" is
    // found, "dr" gets the default.
    QString especie = QStringLiteral("DUPLICATA_MERCANTIL_INDICACAO");
    for (const auto& [nome, texto] : kEspeciesV2)
        if (t->EspecieDoc.trimmed() == QLatin1String(nome))
            especie = QString::fromLatin1(texto);
    json.AddPair(QStringLiteral("especieDocumento"), especie);
    json.AddPair(QStringLiteral("nossoNumero"), NossoNumeroSicrediECOMM(FBoleto, t));
    json.AddPair(QStringLiteral("seuNumero"), t->SeuNumero);
    json.AddPair(QStringLiteral("dataVencimento"), DataISO(t->Vencimento()));
    // The service takes a number of days, not a date: due on 10 March with protest on 15 March
    // gives 5.
    if (t->DataProtesto().isValid())
        json.AddPair(QStringLiteral("diasProtestoAuto"), int(t->Vencimento().daysTo(t->DataProtesto())));
    if (t->DiasDeNegativacao() > 0)
        json.AddPair(QStringLiteral("diasNegativacaoAuto"), t->DiasDeNegativacao());
    json.AddPair(QStringLiteral("valor"), t->ValorDocumento());
    // The three percentage types decide how the amounts are labelled; all other types count as a
    // fixed value. One type holds for all slots.
    const bool percentual = t->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada ||
                            t->TipoDesconto == TRUVeTipoDesconto::tdPercentualSobreValorNominalDiaCorrido ||
                            t->TipoDesconto == TRUVeTipoDesconto::tdPercentualSobreValorNominalDiaUtil;
    // faixasV2 gives no slots when a daily early-payment discount is set, so the fields of the two
    // forms are not mixed in one request.
    for (const auto& [k, f] : faixasV2(t)) {
        json.AddPair(QStringLiteral("tipoDesconto"),
                     percentual ? QStringLiteral("PERCENTUAL") : QStringLiteral("VALOR"));
        json.AddPair(QStringLiteral("valorDesconto%1").arg(k), f.valor);
        json.AddPair(QStringLiteral("dataDesconto%1").arg(k), DataISO(f.data));
    }
    if (t->ValorDescontoAntDia > Currency())
        json.AddPair(QStringLiteral("descontoAtencipado"), t->ValorDescontoAntDia); // the bank's spelling
    // Type and amount of the interest go together or not at all. A title whose code is not exactly
    // "B" is sent as a fixed value.
    if (t->ValorMoraJuros > 0) {
        json.AddPair(QStringLiteral("tipoJuros"), t->CodigoMora() == QLatin1String("B")
                                                      ? QStringLiteral("PERCENTUAL")
                                                      : QStringLiteral("VALOR"));
        json.AddPair(QStringLiteral("juros"), t->ValorMoraJuros);
    }
    if (t->PercentualMulta > 0)
        json.AddPair(QStringLiteral("multa"), t->PercentualMulta);
    const TRUVeSacado& s = t->Sacado();
    const QString documento = onlyDigits(s.CNPJCPF);
    // The object is created inside `json` and filled through the reference, so nothing has to be
    // added back afterwards.
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("pagador"));
    p.AddPair(QStringLiteral("tipoPessoa"), tipoPessoaV2(documento));
    p.AddPair(QStringLiteral("documento"), documento);
    p.AddPair(QStringLiteral("nome"), s.NomeSacado.left(40));
    QString rua = s.Logradouro.trimmed();
    const QString numero = s.Numero.trimmed();
    // When street, comma and number pass 40 characters, the street gives way and the number stays
    // whole. With a four-character number the street is cut to 35, and 35 + 1 + 4 makes 40.
    if (rua.size() + 1 + numero.size() > 40)
        rua = rua.left(39 - numero.size());
    p.AddPair(QStringLiteral("endereco"), rua + QLatin1Char(',') + numero);
    p.AddPair(QStringLiteral("cidade"), s.Cidade.left(25));
    p.AddPair(QStringLiteral("uf"), s.UF.left(2));
    p.AddPair(QStringLiteral("cep"), onlyDigits(s.CEP).left(8));
    if (!s.Fone.isEmpty())
        p.AddPair(QStringLiteral("telefone"), s.Fone.left(11));
    if (!s.Email.isEmpty())
        p.AddPair(QStringLiteral("email"), s.Email.left(40));
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // The final beneficiary is included when the guarantor has a document; the other guarantor
    // data alone does not bring it in.
    if (!a.CNPJCPF.isEmpty()) {
        const QString doc = onlyDigits(a.CNPJCPF);
        TRUVeJSONObject& b = json.AddObject(QStringLiteral("beneficiarioFinal"));
        b.AddPair(QStringLiteral("tipoPessoa"), tipoPessoaV2(doc));
        b.AddPair(QStringLiteral("documento"), doc);
        b.AddPair(QStringLiteral("nome"), a.NomeAvalista);
        // Each of these is written when it has text, so the service does not receive empty fields.
        // The post code is reduced to digits first, so one without any digit is dropped too.
        const std::pair<const char*, QString> opcionais[] = {{"logradouro", a.Logradouro},
                                                             {"complemento", a.Complemento},
                                                             {"numeroEndereco", a.Numero},
                                                             {"cidade", a.Cidade},
                                                             {"uf", a.UF},
                                                             {"cep", onlyDigits(a.CEP)},
                                                             {"telefone", a.Fone},
                                                             {"email", a.Email}};
        for (const auto& [nome, valor] : opcionais)
            if (!valor.isEmpty())
                b.AddPair(QString::fromLatin1(nome), valor);
    }
    // The list is joined just to test whether there is any text in it; if not, the array is left
    // out. Otherwise up to four lines go, each trimmed and then cut to 80 characters, and a blank
    // line among them keeps its place.
    if (!t->Mensagem.join(QLatin1Char('\n')).trimmed().isEmpty()) {
        TRUVeJSONArray& m = json.AddArray(QStringLiteral("mensagens"));
        for (const QString& l : t->Mensagem.mid(0, 4))
            m.Add(TRUVeJSONValue::string(l.trimmed().left(80)));
    }
    // Up to five lines of 80 characters, sent with their leading spaces, unlike the messages
    // above.
    if (!t->Informativo.join(QLatin1Char('\n')).isEmpty()) {
        TRUVeJSONArray& m = json.AddArray(QStringLiteral("informativos"));
        for (const QString& l : t->Informativo.mid(0, 5))
            m.Add(TRUVeJSONValue::string(l.left(80)));
    }
}

// Writes the body that belongs to the path DefinirURL chose for the same title. Each body holds
// just the changed values, since the title is identified by the address.
void TBoletoW_Sicredi_APIV2::requisicaoAltera(TRUVeJSONObject& json) const {
    const TRUVeTitulo* t = FTitulo;
    const AlteracaoV2* a = alteracaoDe(t);
    if (!a) {
        // For this occurrence the complement decides the row, so the message quotes the
        // complement; for others the occurrence itself is quoted.
        if (t->OcorrenciaOriginal.Tipo == O::toRemessaAlterarOutrosDados)
            throw ERUVeBoletoWSException(recusaAlteracaoV2(
                ClassName(),
                QStringLiteral("  RequisicaoAltera/Operação/tpAltera para ocorrência 31 - Complemento - %1")
                    .arg(int(t->OcorrenciaOriginal.ComplementoOutrosDados))));
        throw ERUVeBoletoWSException(recusaAlteracaoV2(
            ClassName(), QStringLiteral(" RequisicaoAltera/Operação/tpAltera para ocorrência %1")
                             .arg(int(t->OcorrenciaOriginal.Tipo))));
    }
    const auto faixas = faixasV2(t);
    switch (a->corpo) {
    case CorpoAlteracao::Abatimento:
        json.AddPair(QStringLiteral("valorAbatimento"), t->ValorAbatimento);
        break;
    case CorpoAlteracao::Vencimento:
        json.AddPair(QStringLiteral("dataVencimento"), DataISO(t->Vencimento()));
        break;
    case CorpoAlteracao::Descontos:
        // Refused here because the body would otherwise be an empty object. This also happens to a
        // title with a daily early-payment discount, for which faixasV2 returns nothing.
        if (faixas.isEmpty())
            throw ERUVeBoletoWSException(ClassName() +
                                         QStringLiteral("Para requisições de alteração de desconto é "
                                                        "necessário informar ao menos um dos campo de "
                                                        "desconto!"));
        // Amounts alone are sent, under their slot numbers: a title with just the second slot
        // filled gives valorDesconto2. The slot still needs a valid date to count.
        for (const auto& [k, f] : faixas)
            json.AddPair(QStringLiteral("valorDesconto%1").arg(k), f.valor);
        break;
    case CorpoAlteracao::Juros:
        json.AddPair(QStringLiteral("valorOuPercentual"), t->ValorMoraJuros);
        break;
    case CorpoAlteracao::DatasDesconto:
        // Same rule as for the amounts: a slot needs both date and amount, so a new date with a
        // zero amount is refused.
        if (faixas.isEmpty())
            throw ERUVeBoletoWSException(ClassName() +
                                         QStringLiteral(" Para requisições de alteração de data desconto "
                                                        "é necessário informar ao menos um dos campo de "
                                                        "data desconto!"));
        // Dates alone are sent, and the field name is shorter than at issue: slot 2 goes as data2,
        // not dataDesconto2.
        for (const auto& [k, f] : faixas)
            json.AddPair(QStringLiteral("data%1").arg(k), DataISO(f.data));
        break;
    }
}
