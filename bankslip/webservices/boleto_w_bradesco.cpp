/*
 * Builds the requests for Bradesco's API in two ways, chosen by UseCertificateHTTP: with the
 * certificate on the connection, or with a JWT token and a signature in the headers. GerarRemessa
 * lowers FCorpoPronto before the base class starts, and GerarDados raises it once method, URL and
 * body are final, then builds the header again so that the signature covers them. The token step
 * leaves its time in FUnixTime and FOffsetUTC, which the signature reads, so it has to run before
 * assinar. A table gives each operation its method and paths, and the title supplies the body.
 */
#include "bankslip/webservices/boleto_w_bradesco.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"
#include "platform/crypto/certificate.h"

#include <QBuffer>
#include <QFileInfo>
#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorBradesco = QStringLiteral("TBoletoW_Bradesco");
using TOc = TRUVeTipoOcorrencia;

// The bank's species, in the order of their codes; "CC" is 31 (there is no 30) and "OUT" 99.
struct EspecieBradesco {
    const char* sigla;
    int codigo;
};
const EspecieBradesco kEspeciesBradesco[] = {
    {"CH", 1},  {"DM", 2},   {"DMI", 3},  {"DS", 4},  {"DSI", 5},  {"DR", 6},  {"LC", 7},   {"NCC", 8},
    {"NCE", 9}, {"NCI", 10}, {"NCR", 11}, {"NP", 12}, {"NPR", 13}, {"TM", 14}, {"TS", 15},  {"NS", 16},
    {"RC", 17}, {"FAT", 18}, {"ND", 19},  {"AP", 20}, {"ME", 21},  {"PC", 22}, {"DD", 23},  {"CCB", 24},
    {"FI", 25}, {"RD", 26},  {"DRI", 27}, {"EC", 28}, {"ECI", 29}, {"CC", 31}, {"BDP", 32}, {"OUT", 99},
};

// One operation of the API: its method and path in each way in (null: not offered there).
struct OperacaoBradesco {
    TOperacao operacao;
    // Set where one operation has several rows, told apart by the title's occurrence.
    bool porOcorrencia; // tpAltera: the row of the title's own occurrence
    // Read only when porOcorrencia is true; the value in the other rows has no effect.
    TOc ocorrencia;
    TMetodoHTTP metodo;
    const char* certificadoPix;
    const char* certificado;
    // Used with or without Pix, unlike the certificate way, which has a path for each.
    const char* jwt;
};
// DefinirURL takes the first row that fits, so an operation without porOcorrencia needs only one
// row. An operation with no row here is reported as not implemented, while a null path means it
// exists but not in that way in.
const OperacaoBradesco kOperacoesBradesco[] = {
    {TOperacao::tpInclui, false, TOc::toRemessaRegistrar, TMetodoHTTP::htPOST,
     "/boleto-hibrido/cobranca-registro/v1/gerarBoleto", "/boleto/cobranca-registro/v1/cobranca",
     "/v1/boleto-hibrido/registrar-boleto"},
    {TOperacao::tpAltera, true, TOc::toRemessaBaixar, TMetodoHTTP::htPATCH,
     "/boleto/cobranca-baixa/v1/baixar", "/boleto/cobranca-baixa/v1/baixar", "/v1/boleto/titulo-baixar"},
    {TOperacao::tpAltera, true, TOc::toRemessaAlterarVencimento, TMetodoHTTP::htPATCH,
     "/boleto/cobranca-altera/v1/alterar", "/boleto/cobranca-altera/v1/alterar", "/v1/boleto/alterar-titulo"},
    {TOperacao::tpBaixa, false, TOc::toRemessaRegistrar, TMetodoHTTP::htPOST,
     "/boleto/cobranca-baixa/v1/baixar", "/boleto/cobranca-baixa/v1/baixar", "/v1/boleto/titulo-baixar"},
    {TOperacao::tpConsulta, false, TOc::toRemessaRegistrar, TMetodoHTTP::htPOST,
     "/boleto-hibrido/cobranca-lista/v1/listar", nullptr, nullptr},
    {TOperacao::tpConsultaDetalhe, false, TOc::toRemessaRegistrar, TMetodoHTTP::htPOST,
     "/boleto-hibrido/cobranca-consulta-titulo/v1/consultar", "/boleto/cobranca-consulta/v1/consultar",
     "/v1/boleto/titulo-consultar"},
};

} // namespace

namespace talvex::bankslip::ws {
// Writer and reader share the slip of ws, which must not be null; the caller owns both.
ParCriado CriarParBradesco(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Bradesco>(ws, ws->Boleto()),
            std::make_unique<TRetornoEnvio_Bradesco>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

TBoletoW_Bradesco::TBoletoW_Bradesco(TBoletoWS* ABoletoWS, TRUVeBoleto* ARUVeBoleto)
    : TBoletoWSRESTJSON(ABoletoWS) {
    FBoleto = ARUVeBoleto;
    FPAccept = QStringLiteral("*/*");
    FOAuth->Payload = true;
    FOAuth->SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
    // Only a starting value: ObterTokenOAuth sets the type again for the way in use at each
    // request.
    FOAuth->AuthorizationType = TpAuthorizationType::atJWT;
}

// This one setting decides the token route, the test host, the path and the headers, so every
// choice between the two ways must ask here.
bool TBoletoW_Bradesco::modoCertificado() const {
    return FBoleto->Configuracoes().WebService.UseCertificateHTTP;
}

bool TBoletoW_Bradesco::pix() const {
    return FBoleto->Cedente()->CedenteWS().IndicadorPix;
}

// Must pick the same host as DefinirURL, because assinar removes it from the full URL to get the
// path it signs.
QString TBoletoW_Bradesco::hostApi() const {
    const ServicoBanco s = ServicoDoBanco(kEscritorBradesco);
    if (FBoleto->Configuracoes().WebService.Ambiente == TTipoAmbienteWS::tawsProducao)
        return s.api[0];
    return modoCertificado() ? s.api[2] : s.api[1];
}

// A flag left true by an earlier title would make the first header sign before this title's body
// exists, so it is lowered before the base class runs.
void TBoletoW_Bradesco::GerarRemessa(QString& ADados) {
    FCorpoPronto = false;
    CarregaCertificados();
    TBoletoWSRESTJSON::GerarRemessa(ADados);
}

void TBoletoW_Bradesco::CarregaCertificados() {
    // The base goes first, since it would fill in again whatever had been cleared before it.
    TBoletoWSRESTJSON::CarregaCertificados();
    if (modoCertificado())
        return;
    // The JWT way: the key signs, it does not go on the connection.
    talvex::bankslip::ws::THTTPSend& h = *FHTTPSend;
    // Both forms of each item, content and file name, are emptied. Signing is not affected, as
    // assinar reads the key from ArquivoKEY itself.
    h.PFX.clear();
    h.PFXFile.clear();
    h.PrivateKey.clear();
    h.PrivateKeyFile.clear();
    h.Certificate.clear();
    h.CertificateFile.clear();
}

QString TBoletoW_Bradesco::AgenciaContaFormatada(int APadding) const {
    const QString agencia = FBoleto->Cedente()->Agencia();
    const QString conta = semZerosEsquerda(FBoleto->Cedente()->Conta());
    // The zeros go between branch and account. Branch "1234" and account "56789" with a padding of
    // 14 need 14 - 4 - 5 = 5 zeros, giving "12340000056789". When the two are already longer than
    // the padding no zero is added and nothing is cut.
    const int zeros = qMax(0, APadding - int(agencia.size()) - int(conta.size()));
    return agencia + QString(zeros, QLatin1Char('0')) + conta;
}

// Accepts the abbreviation in any case, so "dm" gives 2. Text not in the table is read as a
// number, which lets a species already given as a code, such as "31", pass through.
int TBoletoW_Bradesco::EspecieDocumento() const {
    const QString especie = FTitulo ? FTitulo->EspecieDoc.trimmed() : QString();
    for (const EspecieBradesco& e : kEspeciesBradesco)
        if (especie.compare(QLatin1String(e.sigla), Qt::CaseInsensitive) == 0)
            return e.codigo;
    return int(talvex::bankslip::integerOrZero(especie));
}

void TBoletoW_Bradesco::Authorization() {
    FPAuthorization = QStringLiteral("Authorization: Bearer ") + ObterTokenOAuth();
}

// Depends on the token already being there: it has to be called after the token step for a request
// to go out as JSON.
void TBoletoW_Bradesco::DefinirContentType() {
    FPContentType = FOAuth->Token().isEmpty() ? QStringLiteral("application/x-www-form-urlencoded")
                                              : QStringLiteral("application/json");
}

void TBoletoW_Bradesco::DefinirParamOAuth() {
    CarregaCertificados();
    // Encoded, so that a secret holding "&" or "=" reaches the bank whole; the log masks it.
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    // Registered before the parameters are put together, so the secret is known to the log by the
    // time it appears in a text.
    FBoletoWS->Log().AdicionarSegredo(c.ClientSecret());
    // The three values go in through a single arg call on purpose. A secret "a&b" is encoded as
    // "a%26b", and a chain of separate arg calls could take that "%26" for a place marker.
    FParamsOAuth = QStringLiteral("grant_type=%1&client_id=%2&client_secret=%3")
                       .arg(QStringLiteral("client_credentials"), enc(c.ClientID()), enc(c.ClientSecret()));
}

QString TBoletoW_Bradesco::ObterTokenOAuth() {
    FOAuth->Payload = true;
    const ServicoBanco s = ServicoDoBanco(kEscritorBradesco);
    // The certificate way only sets the address and the type, and leaves the request to the base
    // class. The third slot stays empty: no sandbox host is offered.
    if (modoCertificado()) {
        const QString caminho = QStringLiteral("/auth/server-mtls/v2/token");
        const QString hosts[3] = {s.api[0], s.api[2], QString()};
        definirEnderecos(FOAuth->URL(), hosts, caminho);
        FOAuth->AuthorizationType = TpAuthorizationType::atBearer;
        return TBoletoWSRESTJSON::ObterTokenOAuth();
    }
    // Each call on this path asks for a new token and renews the time used by the signature;
    // failure leaves as an exception, so the token returned is not empty.
    passoTokenJWT();
    return FOAuth->Token();
}

void TBoletoW_Bradesco::passoTokenJWT() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    // The clock is read once, so that the claims, the nonce and the timestamp all speak of the
    // same moment.
    const QDateTime agora = FBoleto->Now();
    FUnixTime = agora.toSecsSinceEpoch();
    FOffsetUTC = agora.offsetFromUtc();
    const bool producao = ws.Ambiente == TTipoAmbienteWS::tawsProducao;
    // The version goes into both the address and the "ver" claim, which have to agree; only Pix
    // outside production uses "1.2".
    const QString versao = !producao && pix() ? QStringLiteral("1.2") : QStringLiteral("1.1");
    const ServicoBanco s = ServicoDoBanco(kEscritorBradesco);
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(FOAuth->URL(), hosts, QStringLiteral("/auth/server/v%1/token").arg(versao));
    FOAuth->AuthorizationType = TpAuthorizationType::atJWT;
    FOAuth->SetGrantType(QStringLiteral("urn:ietf:params:oauth:grant-type:jwt-bearer"));
    FOAuth->ExigirClientSecret = false;
    // Checked first so that the message can name the file, instead of a general failure to get the
    // token.
    if (!QFileInfo(ws.ArquivoKEY).isReadable())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": o arquivo da chave privada (ArquivoKEY) \"%1\" não pôde ser lido; "
                           "informe a chave que o Bradesco cadastrou para a empresa.")
                .arg(ws.ArquivoKEY));
    TRUVeJSONObject claims;
    // Reads the address set above by definirEnderecos, so the claims cannot be built before it.
    claims.AddPair(QStringLiteral("aud"), FOAuth->URL().GetURL());
    claims.AddPair(QStringLiteral("sub"), FBoleto->Cedente()->CedenteWS().ClientID().trimmed());
    // The token request is valid from an hour back to an hour ahead, which tolerates a clock
    // somewhat off. With FUnixTime at 10000, "iat" is 6400, "exp" 13600 and "jti" 10000000.
    claims.AddPair(QStringLiteral("iat"), FUnixTime - 3600);
    claims.AddPair(QStringLiteral("exp"), FUnixTime + 3600);
    claims.AddPair(QStringLiteral("jti"), FUnixTime * 1000);
    claims.AddPair(QStringLiteral("ver"), versao);
    FOAuth->ParamsOAuth = claims.ToJSON();
    // Only the encodings the program can read are offered (no brotli decoder here).
    FOAuth->ClearHeaderParams()
        .AddHeaderParam(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate"))
        .AddHeaderParam(QStringLiteral("Accept-Charset"), QStringLiteral("UTF-8"))
        .AddHeaderParam(QStringLiteral("Accept"), QStringLiteral("*/*"));
    FBoletoWS->DoLog(QStringLiteral("Autenticando Token... "), TNivelLog::logSimples);
    bool ok = false;
    QString erro;
    // The library's own exceptions are turned into text, so a refusal and a communication error
    // both end in the one exception below. Exceptions of other types pass straight through.
    try {
        ok = FOAuth->GerarToken();
        erro = FOAuth->ErroComunicacao();
    } catch (const ERUVeException& e) {
        erro = e.Message();
    }
    // An answer that succeeds but brings no token counts as a failure too.
    if (!ok || FOAuth->Token().isEmpty())
        throw ERUVeBoletoWSException(ClassName() + kErroGerarToken.arg(erro));
}

void TBoletoW_Bradesco::DefinirURL() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    const TOperacao op = ws.Operacao;
    const OperacaoBradesco* linha = nullptr;
    // Kept apart from linha to tell two errors from each other: an operation the table does not
    // have, and a change whose occurrence has no row.
    bool operacaoConhecida = false;
    for (const OperacaoBradesco& o : kOperacoesBradesco) {
        if (o.operacao != op)
            continue;
        operacaoConhecida = true;
        // A change without a title matches no row and ends in the occurrence error below.
        if (!o.porOcorrencia || (FTitulo && FTitulo->OcorrenciaOriginal.Tipo == o.ocorrencia)) {
            linha = &o;
            break;
        }
    }
    if (!operacaoConhecida)
        operacaoNaoImplementada(op);
    if (!linha)
        throw ERUVeBoletoWSException(QStringLiteral("Tipo de ocorrência não suportado para alteração."));
    const char* caminho = !modoCertificado() ? linha->jwt
                          : pix()            ? linha->certificadoPix
                                             : linha->certificado;
    // Reached by the list query alone, whose path exists only for the certificate way with Pix.
    if (!caminho)
        throw ERUVeBoletoWSException(
            QStringLiteral("TpConsulta implementada para Boletos com QrCode, credenciais do Portal Desenv."));
    // Set together with the path because assinar signs both.
    FMetodoHTTP = linha->metodo;
    const ServicoBanco s = ServicoDoBanco(kEscritorBradesco);
    FPURL->URLProducao = s.api[0];
    FPURL->URLHomologacao = modoCertificado() ? s.api[2] : s.api[1];
    FPURL->URLSandBox.clear();
    // A host made of blanks becomes truly empty, so it cannot pass for a configured address.
    for (QString* u : {&FPURL->URLProducao, &FPURL->URLHomologacao})
        if (u->trimmed().isEmpty())
            u->clear();
    FPURL->SetPathURI(QString::fromLatin1(caminho));
}

void TBoletoW_Bradesco::GerarHeader() {
    if (modoCertificado()) {
        // The certificate identifies the company on the connection, so this way needs no signature
        // and returns early.
        ClearHeaderParams();
        AddHeaderParam(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate, compress"));
        DefinirContentType();
        return;
    }
    // Only the header of a built body signs; the one before it asks for no token either.
    if (FCorpoPronto && FOAuth->Token().isEmpty())
        passoTokenJWT();
    // The header is built twice for one request; clearing keeps the second pass from repeating the
    // first one's entries.
    ClearHeaderParams();
    DefinirContentType();
    if (FTitulo)
        FPKeyUser.clear();
    if (FCorpoPronto)
        assinar();
}

// Signs method, path, body, token and time with the company's private key and adds the result to
// the headers. It needs the URL, the method, the body and the token to be final: a change to any
// of them afterwards would no longer match the signature.
void TBoletoW_Bradesco::assinar() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    QString caminho = FPURL->GetURL();
    const QString host = hostApi();
    // What remains is the path, for example "/v1/boleto/titulo-baixar". With no host configured
    // the URL is left as it is.
    if (!host.isEmpty())
        caminho.replace(host, QString(), Qt::CaseInsensitive);
    const QString nonce = QString::number(FUnixTime * 1000);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(FUnixTime, Qt::OffsetFromUTC, FOffsetUTC);
    // The sign is written separately, hence the absolute value: an offset of -10800 seconds gives
    // 180 minutes and "-03:00", and 19800 gives 330 minutes and "+05:30".
    const int minutos = qAbs(FOffsetUTC) / 60;
    const QString timestamp = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                              (FOffsetUTC < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
                              QStringLiteral("%1:%2")
                                  .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                                  .arg(minutos % 60, 2, 10, QLatin1Char('0'));
    // The order of the lines is part of what is signed. The empty third entry still yields a line
    // of its own and cannot be dropped.
    const QStringList linhas = {RUVeBoletoConversao::MetodoHTTPToStr(FMetodoHTTP).trimmed(),
                                caminho.trimmed(),
                                QString(),
                                FPDadosMsg.trimmed(),
                                FOAuth->Token().trimmed(),
                                nonce,
                                timestamp,
                                QStringLiteral("SHA256")};
    // The bytes signed are the bytes sent (UTF-8), so that the bank's check holds for any text.
    QBuffer dados;
    dados.setData(linhas.join(QLatin1Char('\n')).toUtf8());
    dados.open(QIODevice::ReadOnly);
    const QByteArray chave = LerArquivo(ws.ArquivoKEY);
    const std::shared_ptr<EVP_PKEY> key = talvex::crypto::readPrivateKey(chave, ws.Senha());
    QByteArray assinatura;
    // An unreadable key, a wrong password, a failed digest and an empty signature all stop the
    // request here, before any unsigned header is added.
    if (!key || !talvex::crypto::digestDevice(&dados, "SHA256", key.get(), &assinatura) ||
        assinatura.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": a chave privada (ArquivoKEY) não pôde assinar a requisição; confira "
                           "o arquivo e a senha da chave."));
    // The URL form of base64 without the closing "=": a 256-byte signature becomes 342 characters
    // instead of 344.
    const QString base64 = QString::fromLatin1(
        assinatura.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    AddHeaderParam(QStringLiteral("X-Brad-Signature"), base64);
    // Nonce and timestamp must be the very texts signed above, not values worked out again.
    AddHeaderParam(QStringLiteral("X-Brad-Nonce"), nonce);
    AddHeaderParam(QStringLiteral("X-Brad-Timestamp"), timestamp);
    AddHeaderParam(QStringLiteral("X-Brad-Algorithm"), QStringLiteral("SHA256"));
    AddHeaderParam(QStringLiteral("acess-token"), FBoleto->Cedente()->CedenteWS().ClientID());
    AddHeaderParam(QStringLiteral("cpf-cnpj"), onlyDigits(FBoleto->Cedente()->CNPJCPF()));
}

void TBoletoW_Bradesco::GerarDados() {
    if (!FBoleto)
        return;
    // Comes before the body because it rejects operations and occurrences with no path, and
    // because the signature made at the end needs the URL and the method.
    DefinirURL();
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    // Without a title the body stays empty, yet the header below is still built and, in the JWT
    // way, signed.
    if (FTitulo) {
        TRUVeJSONObject o;
        switch (op) {
        case TOperacao::tpInclui:
            pix() ? corpoHibrido(o) : corpoRegistro(o);
            break;
        case TOperacao::tpAltera:
            corpoAlteracao(o);
            break;
        case TOperacao::tpBaixa:
            corpoBaixa(o);
            break;
        case TOperacao::tpConsultaDetalhe:
            corpoConsultaDetalhe(o);
            break;
        case TOperacao::tpConsulta:
            corpoLista(o);
            break;
        default:
            operacaoNaoImplementada(op);
        }
        // A change goes as a list with a single item, so {"a":1} is sent as [{"a":1}]. The
        // wrapping is done before signing, as the brackets are part of the signed text.
        FPDadosMsg =
            op == TOperacao::tpAltera ? QLatin1Char('[') + o.ToJSON() + QLatin1Char(']') : o.ToJSON();
    }
    // Must precede GerarHeader, which would otherwise leave out both the token step and the
    // signature.
    FCorpoPronto = true;
    GerarHeader();
}
