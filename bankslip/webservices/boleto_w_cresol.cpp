/*
 * Talks to a bank's REST service for slips: registers, changes the due date, writes off, lists and
 * shows one slip. The constructor sets the token address and DefinirParamOAuth the login form,
 * which joins the application's protected credentials with the beneficiary's user and password.
 * For each request DefinirURL picks the address and GerarDados the HTTP method and body, both from
 * the Operacao setting, so the two switches must be kept in step. Registration sends the title
 * through corpoRegistro; change, write-off and detail name the slip by idBoleto, and the list is
 * filtered by consulta.
 */
#include "bankslip/webservices/boleto_w_cresol.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"
#include "platform/base/protect.h"

#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorCresol = QStringLiteral("TBoletoW_Cresol");

// Encodes the UTF-8 bytes of the value, so "a&b" becomes "a%26b" and a space becomes "%20". The
// result is plain ASCII, which is why fromLatin1 loses nothing.
QString codificadoCresol(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// A value the bank issued for the API client, kept protected in the settings.
QString aplicacaoCresol(const QString& chave) {
    // A setting made up of blanks counts as missing and raises the error that names the key to
    // fill in.
    const QString guardado = ServicoDoBanco(kEscritorCresol).Valor(chave).trimmed();
    if (guardado.isEmpty())
        throw ERUVeBoletoWSException(
            kEscritorCresol +
            QStringLiteral(": informe em %1, na seção TBoletoW_Cresol de RUVeBoletoServicos.ini, "
                           "o valor que a Cresol forneceu para o cliente da API.")
                .arg(chave));
    // The value is unprotected under the same section and key it was read with, so renaming either
    // affects the lookup and the binding together.
    return UnprotectSetting(guardado, TProtectBinding::Ini(kEscritorCresol, chave));
}

} // namespace

namespace talvex::bankslip::ws {
// Creates the writer and the reader of the answer as a pair; the caller owns both through the
// unique pointers.
ParCriado CriarParCresol(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Cresol>(ws), std::make_unique<TRetornoEnvio_Cresol>(ws->Boleto())};
}

// Zeros are removed just for the test: "0012" comes back as "0012" with its zeros, while "000",
// blanks and an empty number all give an empty string.
QString NossoNumeroCresol(TRUVeTitulo* titulo) {
    const QString n = titulo->NossoNumero();
    return QString(n).remove(QLatin1Char('0')).trimmed().isEmpty() ? QString() : n;
}
} // namespace talvex::bankslip::ws

// Sets the token address alone; the address of the slip service is set for each request in
// DefinirURL. The third host is empty because the settings supply two.
TBoletoW_Cresol::TBoletoW_Cresol(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    const ServicoBanco s = ServicoDoBanco(kEscritorCresol);
    const QString hosts[3] = {s.token[0], s.token[1], QString()};
    definirEnderecos(FOAuth->URL(), hosts,
                     QStringLiteral("/auth/realms/cresol/protocol/openid-connect/token"));
}

// The user key is copied before the base method runs, so that it is in place when the base does
// its part.
void TBoletoW_Cresol::Authorization() {
    FPKeyUser = FBoleto->Cedente()->CedenteWS().KeyUser();
    TBoletoWSRESTJSON::Authorization();
}

QString TBoletoW_Cresol::ObterTokenOAuth() {
    // The credentials travel in the form only.
    FOAuth->AuthorizationType = TpAuthorizationType::atNoAuth;
    return TBoletoWSRESTJSON::ObterTokenOAuth();
}

// aplicacaoCresol throws when an application credential is missing, and that happens before
// FParamsOAuth is assigned, so no half-filled form is left. The five values must stay in one arg
// call: encoded text holds sequences such as "%26", which a chained call would read as a place
// marker.
void TBoletoW_Cresol::DefinirParamOAuth() {
    CarregaCertificados();
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    const QString segredo = aplicacaoCresol(QStringLiteral("ClientSecretAplicacao"));
    // Registered before the form is built, so the log knows the secret before any text contains
    // it.
    FBoletoWS->Log().AdicionarSegredo(segredo);
    // Encoded: a "&" or "=" in a value cannot add or change a field.
    FParamsOAuth =
        QStringLiteral("client_id=%1&scope=%2&client_secret=%3&username=%4&password=%5&grant_type=password")
            .arg(codificadoCresol(aplicacaoCresol(QStringLiteral("ClientIDAplicacao"))),
                 codificadoCresol(c.Scope()), codificadoCresol(segredo), codificadoCresol(c.ClientID()),
                 codificadoCresol(c.ClientSecret()));
}

// Gives the bank's id of the slip for the address. Punctuation is dropped, so "123-4" becomes
// "1234"; with no title, or no digit in the field, it throws instead of letting an address go out
// without its id.
QString TBoletoW_Cresol::idBoleto() const {
    const QString id = FTitulo ? onlyDigits(FTitulo->NossoNumeroCorrespondente) : QString();
    if (id.isEmpty())
        throw ERUVeBoletoWSException(
            QStringLiteral("Não foi informado o ID do Boleto em Titulo.NossoNumeroCorrespondente"));
    return id;
}

// Sets the base address first and then the path for the operation. Write-off of id 1234 goes to
// "titulos/1234/operacao/baixar", and detail goes to "titulos/1234", the same path as the change;
// the HTTP method set in GerarDados tells those two apart.
void TBoletoW_Cresol::DefinirURL() {
    const ServicoBanco s = ServicoDoBanco(kEscritorCresol);
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(*FPURL, hosts, QStringLiteral("/"));
    switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui:
        FPURL->SetPathURI(QStringLiteral("titulos/"));
        break;
    case TOperacao::tpAltera:
        // The API changes the due date only; any other change would go to the bare base address.
        if (!FTitulo || FTitulo->OcorrenciaOriginal.Tipo != TRUVeTipoOcorrencia::toRemessaAlterarVencimento)
            throw ERUVeBoletoWSException(
                ClassName() +
                QStringLiteral(": a Cresol só aceita pela API a alteração de vencimento; faça esta "
                               "alteração pelo canal do banco."));
        FPURL->SetPathURI(QStringLiteral("titulos/") + idBoleto());
        break;
    case TOperacao::tpBaixa:
        FPURL->SetPathURI(QStringLiteral("titulos/") + idBoleto() + QStringLiteral("/operacao/baixar"));
        break;
    case TOperacao::tpConsulta:
        FPURL->SetPathURI(QStringLiteral("titulos?") + consulta());
        break;
    case TOperacao::tpConsultaDetalhe:
        FPURL->SetPathURI(QStringLiteral("titulos/") + idBoleto());
        break;
    // No path is chosen here for other operations; GerarDados hands them to
    // operacaoNaoImplementada.
    default:
        break;
    }
}

// Builds the query of the list, for example "page=2&size=10&status=LIQUIDADO". Pages hold 10
// slips, so a longer list has to be read by raising indiceContinuidade.
QString TBoletoW_Cresol::consulta() const {
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    QStringList p{QStringLiteral("page=") + QString::number(qint64(f.indiceContinuidade)),
                  QStringLiteral("size=10")};
    switch (f.indicadorSituacao) {
    case TRUVeIndicadorSituacaoBoleto::isbAberto:
        p << QStringLiteral("status=EM_ABERTO");
        break;
    // The names cross over: isbBaixado asks for paid slips, and those written off by hand come
    // under isbCancelado.
    case TRUVeIndicadorSituacaoBoleto::isbBaixado:
        p << QStringLiteral("status=LIQUIDADO");
        break;
    case TRUVeIndicadorSituacaoBoleto::isbCancelado:
        p << QStringLiteral("status=BAIXADO_MANUALMENTE");
        break;
    // No status parameter at all, so the list is not narrowed by situation.
    case TRUVeIndicadorSituacaoBoleto::isbNenhum:
        break;
    }
    // The start date alone decides whether the range is sent, and the end date goes with it as it
    // stands. The due date range and the processing range below are independent and can both be
    // present.
    if (f.dataVencimento()->DataInicio.isValid())
        p << QStringLiteral("dt_vencimento_ini=") + DataISO(f.dataVencimento()->DataInicio)
          << QStringLiteral("dt_vencimento_fim=") + DataISO(f.dataVencimento()->DataFinal);
    if (f.dataMovimento()->DataInicio.isValid())
        p << QStringLiteral("dt_processamento_ini=") + DataISO(f.dataMovimento()->DataInicio)
          << QStringLiteral("dt_processamento_fim=") + DataISO(f.dataMovimento()->DataFinal);
    return p.join(QLatin1Char('&'));
}

// Chooses the HTTP method and builds the body. The body is cleared first, because write-off and
// the queries set none and would otherwise carry the one from an earlier request.
void TBoletoW_Cresol::GerarDados() {
    if (!FBoleto)
        return;
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        if (FTitulo) {
            TRUVeJSONObject json;
            corpoRegistro(json);
            // The registration body is a list, so the single title goes inside brackets, as
            // "[{...}]".
            FPDadosMsg = QLatin1Char('[') + json.ToJSON() + QLatin1Char(']');
        }
        break;
    case TOperacao::tpAltera:
        FMetodoHTTP = TMetodoHTTP::htPUT;
        if (FTitulo) {
            TRUVeJSONObject json;
            if (FTitulo->Vencimento().isValid())
                json.AddPair(QStringLiteral("dtVencimento"), DataISO(FTitulo->Vencimento()));
            FPDadosMsg = json.ToJSON();
        }
        break;
    // The id in the address and the PUT method say everything; the body stays empty.
    case TOperacao::tpBaixa:
        FMetodoHTTP = TMetodoHTTP::htPUT;
        break;
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
}

// Fills the registration body from the title. FTitulo must not be null here, which GerarDados
// checks before the call.
void TBoletoW_Cresol::corpoRegistro(TRUVeJSONObject& json) const {
    TRUVeTitulo* t = FTitulo;
    const TRUVeSacado& s = t->Sacado();
    const QString documento = onlyDigits(s.CNPJCPF);
    bool ok = false;
    // The kind is used when it reads as a whole number: "17" gives 17, while "DM" or an empty text
    // fails to read and falls back to 2.
    const int especie = t->EspecieDoc.trimmed().toInt(&ok);
    json.AddPair(QStringLiteral("idEmissao"), 2);
    json.AddPair(QStringLiteral("idEspecie"), ok ? especie : 2);
    // A document of 11 digits is a person's CPF and gives "0"; any other length, an empty document
    // included, gives "1".
    json.AddPair(QStringLiteral("tipoPagador"),
                 documento.size() == 11 ? QStringLiteral("0") : QStringLiteral("1"));
    json.AddPair(QStringLiteral("docPagador"), documento);
    json.AddPair(QStringLiteral("pagadorNome"), s.NomeSacado.left(50));
    json.AddPair(QStringLiteral("pagadorEndereco"), s.Logradouro);
    json.AddPair(QStringLiteral("pagadorEnderecoNumero"), s.Numero);
    json.AddPair(QStringLiteral("pagadorBairro"), s.Bairro);
    // The digits: "90000-000" is 90000000, not a number that fails to read.
    json.AddPair(QStringLiteral("pagadorCep"), onlyDigits(s.CEP).toLongLong());
    json.AddPair(QStringLiteral("pagadorCidade"), s.Cidade);
    json.AddPair(QStringLiteral("pagadorUf"), s.UF);
    json.AddPair(QStringLiteral("numeroDocumento"), t->NumeroDocumento);
    json.AddPair(QStringLiteral("dtVencimento"), DataISO(t->Vencimento()));
    json.AddPair(QStringLiteral("dtDocumento"), DataISO(t->DataDocumento));
    json.AddPair(QStringLiteral("valorNominal"), t->ValorDocumento());
    // The field is left out, not sent empty, when the title has no number of its own.
    if (!NossoNumeroCresol(t).isEmpty())
        json.AddPair(QStringLiteral("nossoNumero"), NossoNumeroCresol(t));
    if (t->ValorDesconto > Currency())
        json.AddPair(QStringLiteral("valorDesconto"), t->ValorDesconto);
    // Without a code of its own the title's interest kind decides; the title is left as it is (the bank's
    // accepted codes leave out 3).
    const QString codigo = !t->CodigoMora().isEmpty()                             ? t->CodigoMora()
                           : t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia   ? QStringLiteral("1")
                           : t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? QStringLiteral("2")
                                                                                  : QStringLiteral("3");
    // The title's own code wins over the interest kind. Without one, a monthly rate gives "2" and
    // so VALOR_PERCENTUAL. Text that is not a number reads as 0 and counts as exempt, and a code
    // outside 0 to 3 writes neither interest field.
    const int mora = codigo.trimmed().toInt();
    if (mora == 0 || mora == 3) {
        json.AddPair(QStringLiteral("cdTipoJuros"), QStringLiteral("ISENTO"));
        json.AddPair(QStringLiteral("valorJuros"), 0);
    } else if (mora == 1 || mora == 2) {
        json.AddPair(QStringLiteral("cdTipoJuros"),
                     mora == 1 ? QStringLiteral("VALOR_FIXO") : QStringLiteral("VALOR_PERCENTUAL"));
        json.AddPair(QStringLiteral("valorJuros"), t->ValorMoraJuros);
    }
    // PercentualMulta holds a rate or an amount, and MultaValorFixo tells which: 2 means 2 percent
    // without the flag and 2 in money with it.
    if (t->PercentualMulta > 0) {
        json.AddPair(QStringLiteral("cdTipoMulta"),
                     t->MultaValorFixo ? QStringLiteral("VALOR_FIXO") : QStringLiteral("VALOR_PERCENTUAL"));
        json.AddPair(QStringLiteral("valorMulta"), t->PercentualMulta);
    } else {
        // Exemption is stated outright with a zero value, unlike the optional fields below, which
        // are left out when they have nothing to say.
        json.AddPair(QStringLiteral("cdTipoMulta"), QStringLiteral("ISENTO"));
        json.AddPair(QStringLiteral("valorMulta"), 0);
    }
    // Days of negative listing and days of protest are tested apart, so either, both or neither
    // can be sent.
    if (t->DiasDeNegativacao() > 0)
        json.AddPair(QStringLiteral("nrDiasNegativacaoSerasa"), t->DiasDeNegativacao());
    if (t->DiasDeProtesto() > 0)
        json.AddPair(QStringLiteral("nrProtestoDias"), t->DiasDeProtesto());
}
