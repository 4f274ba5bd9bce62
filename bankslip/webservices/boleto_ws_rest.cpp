/*
 * Carries out a REST exchange with a bank, from building the request to filling the bank's reader.
 * GerarRemessa must run before Enviar, because it leaves the body in FPDadosMsg. Enviar then
 * prepares proxy, authorization, address and certificates, and EnviarRequisicao sends, unpacks and
 * decodes. FFalhaToken and FFalhaRetorno carry failures between these steps, and RetornoEnvio
 * finally stores the outcome in the title. A bank writer supplies the hooks that the base leaves
 * unimplemented.
 */
#include "bankslip/webservices/boleto_ws_rest.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "platform/base/text_codec.h"

#include <QStringDecoder>
#include <QtEndian>
#include <zlib.h>

using talvex::bankslip::ws::kCRLF;
using talvex::bankslip::ws::THTTPSend;

namespace {

// Excedeu is kept apart from Falhou because EnviarRequisicao discards the answer on the first but
// goes on with the raw bytes on the second.
enum class Inflar { Ok, Falhou, Excedeu };

// Inflates with the given window bits (gzip, zlib or raw), never past `limite` bytes of output.
Inflar inflar(const QByteArray& in, int windowBits, qint64 limite, QByteArray& out) {
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK)
        return Inflar::Falhou;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    char buf[65536];
    int rc = Z_OK;
    out.clear();
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buf, qsizetype(sizeof buf - z.avail_out));
        // Tested after every 64 KiB piece, so a small input that expands enormously is dropped at
        // most one buffer past the limit.
        if (out.size() > limite) {
            inflateEnd(&z);
            out.clear();
            return Inflar::Excedeu;
        }
        // Input used up while the output buffer still has room means the stream ended early. A
        // full buffer needs another round, since zlib may still hold output.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            break; // cut short
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? Inflar::Ok : Inflar::Falhou;
}

// A zlib stream of any compression level (78 01, 78 5E, 78 9C, 78 DA): the header's check bits hold.
bool ehZlib(const QByteArray& b) {
    // For example 0x789C is 30876, which is 31 times 996.
    return b.size() >= 2 && uchar(b[0]) == 0x78 && ((uchar(b[0]) << 8) | uchar(b[1])) % 31 == 0;
}

// The first entry of a zip archive (stored or deflated).
Inflar dezipar(const QByteArray& in, qint64 limite, QByteArray& out) {
    if (in.size() < 30)
        return Inflar::Falhou;
    const auto* p = reinterpret_cast<const uchar*>(in.constData());
    // The offsets are those of the zip local file header, all little-endian: method at 8, packed
    // size at 18, unpacked size at 22, name and extra-field lengths at 26 and 28. With an 8-byte
    // name and no extra field the data starts at 38.
    const quint16 metodo = qFromLittleEndian<quint16>(p + 8);
    const quint32 tamanho = qFromLittleEndian<quint32>(p + 18);
    // An entry that says it unpacks past the bound is refused before anything is unpacked.
    if (qint64(qFromLittleEndian<quint32>(p + 22)) > limite)
        return Inflar::Excedeu;
    const qsizetype inicio = 30 + qFromLittleEndian<quint16>(p + 26) + qFromLittleEndian<quint16>(p + 28);
    if (inicio > in.size())
        return Inflar::Falhou;
    const QByteArray dados = in.mid(inicio);
    if (metodo == 0) {
        if (qint64(tamanho) > limite)
            return Inflar::Excedeu;
        out = dados.left(tamanho);
        return Inflar::Ok;
    }
    // Negative window bits select raw deflate, which has no header of its own. The stream marks
    // its own end, so the archive's directory behind it does no harm and the packed size is not
    // needed.
    return metodo == 8 ? inflar(dados, -MAX_WBITS, limite, out) : Inflar::Falhou;
}

// The value of the first line with that name, without regard to case; empty when there is none.
// The colon is part of the match, so a longer name with the same start does not count.
QString cabecalho(const QStringList& linhas, const QString& nome) {
    for (const QString& l : linhas)
        if (l.startsWith(nome + QLatin1Char(':'), Qt::CaseInsensitive))
            return l.mid(nome.size() + 1).trimmed();
    return QString();
}

} // namespace

namespace talvex::bankslip::ws {

// The leading bytes alone decide the format, whatever the answer's headers say. The caller may use
// `out` only on Ok: NaoCompactado leaves it untouched, and Falhou can leave a partial text in it.
Descompactacao Descompactar(const QByteArray& in, qint64 limite, QByteArray& out) {
    Inflar r = Inflar::Falhou;
    if (in.startsWith("\x1f\x8b\x08"))
        r = inflar(in, 16 + MAX_WBITS, limite, out);
    else if (ehZlib(in))
        r = inflar(in, MAX_WBITS, limite, out);
    else if (in.startsWith("PK\x03\x04"))
        r = dezipar(in, limite, out);
    else
        return Descompactacao::NaoCompactado;
    return r == Inflar::Ok        ? Descompactacao::Ok
           : r == Inflar::Excedeu ? Descompactacao::Excedeu
                                  : Descompactacao::Falhou;
}

} // namespace talvex::bankslip::ws

TBoletoWSREST::TBoletoWSREST(TBoletoWS* ABoletoWS) : TBoletoWSClass(ABoletoWS) {
    FTipoRegistro = QStringLiteral("json");
    // The token client keeps a plain pointer to the dispatcher's log, so ABoletoWS must not be
    // null and must outlive its use.
    FOAuth->LogSegredos = &ABoletoWS->Log();
}

TBoletoWSREST::~TBoletoWSREST() = default;

TBoletoWSREST& TBoletoWSREST::AddHeaderParam(const QString& AName, const QString& AValue) {
    FHeaderParamsList.append({AName, AValue});
    return *this;
}

TBoletoWSREST& TBoletoWSREST::ClearHeaderParams() {
    FHeaderParamsList.clear();
    return *this;
}

// Enviar calls this hook and DefinirURL before sending, so a bank writer lacking either one stops
// there with nothing sent. GerarHeader and GerarDados stop GerarRemessa in the same way.
void TBoletoWSREST::Authorization() {
    naoImplementado(QStringLiteral("Authorization"));
}

// Fills only an empty type, so one the bank writer has already chosen stands.
void TBoletoWSREST::DefinirContentType() {
    if (FPContentType.isEmpty())
        FPContentType = QStringLiteral("text/xml; charset=utf-8");
}

void TBoletoWSREST::DefinirURL() {
    naoImplementado(QStringLiteral("DefinirURL"));
}

void TBoletoWSREST::GerarHeader() {
    naoImplementado(QStringLiteral("GerarHeader"));
}

void TBoletoWSREST::GerarDados() {
    naoImplementado(QStringLiteral("GerarDados"));
}

void TBoletoWSREST::DefinirParamOAuth() {
    // Certificates come first because the token request goes out over the same HTTP client.
    CarregaCertificados();
    FParamsOAuth =
        QStringLiteral("grant_type=") + FOAuth->GrantType() + QStringLiteral("&scope=") + FOAuth->Scope();
}

// Returns an empty text on failure and leaves the reason in FFalhaToken, which is what Enviar
// tests. Without a token client the text is empty too, but no failure is recorded.
QString TBoletoWSREST::ObterTokenOAuth() {
    FFalhaToken.clear();
    if (!FOAuth)
        return QString();
    FBoletoWS->DoLog(QStringLiteral("Autenticando Token... "), TNivelLog::logSimples);
    DefinirParamOAuth();
    FOAuth->ParamsOAuth = FParamsOAuth;
    if (FOAuth->GerarToken())
        return FOAuth->Token();
    FFalhaToken = FOAuth->ErroComunicacao().isEmpty()
                      ? QStringLiteral("nenhum token válido foi fornecido pela aplicação")
                      : FOAuth->ErroComunicacao();
    FBoletoWS->DoLog(kErroGerarToken.arg(FFalhaToken), TNivelLog::logSimples);
    return QString();
}

// Enviar sends FPDadosMsg, so changes a caller makes to ADados do not reach the bank. FPDadosMsg
// is not cleared here: GerarDados must set it even for a request without a body, or the previous
// one goes out again.
void TBoletoWSREST::GerarRemessa(QString& ADados) {
    ADados.clear();
    FHTTPSend->Headers.clear();
    GerarHeader();
    GerarDados();
    ADados = FPDadosMsg;
}

// Bytes in the settings win over a file name, and the files themselves are read only when
// HTTPMethod runs. Enviar calls this as well as DefinirParamOAuth, since a bank's Authorization
// need not ask for a token.
void TBoletoWSREST::CarregaCertificados() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    THTTPSend& h = *FHTTPSend;
    h.CAFile = ws.ArquivoCA;
    if (!ws.Senha().isEmpty())
        h.KeyPassword = ws.Senha();
    if (!ws.DadosPFX().isEmpty())
        h.PFX = ws.DadosPFX();
    else if (!ws.ArquivoPFX().isEmpty())
        h.PFXFile = ws.ArquivoPFX();
    if (!ws.ChavePrivada().isEmpty())
        h.PrivateKey = ws.ChavePrivada();
    else if (!ws.ArquivoKEY.isEmpty())
        h.PrivateKeyFile = ws.ArquivoKEY;
    if (!ws.Certificado().isEmpty())
        h.Certificate = ws.Certificado();
    else if (!ws.ArquivoCRT.isEmpty())
        h.CertificateFile = ws.ArquivoCRT;
}

void TBoletoWSREST::DefinirProxy() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    FHTTPSend->ProxyHost = ws.ProxyHost;
    FHTTPSend->ProxyPort = ws.ProxyPort;
    FHTTPSend->ProxyUser = ws.ProxyUser;
    FHTTPSend->ProxyPass = ws.ProxyPass;
}

bool TBoletoWSREST::Enviar() {
    TRetornoEnvioClass* leitor = FBoletoWS->RetornoBanco();
    bool result = false;
    FFalhaRetorno.clear();
    // Runs after success and after an exception alike, so the outcome is logged and the address
    // cleared before the next request is built.
    auto depois = [&] {
        const int codigo = leitor ? leitor->FHTTPResultCode : FHTTPSend->ResultCode;
        // A 200 whose unpacked body exceeded the limit still counts as refused, because
        // FFalhaRetorno is then set.
        result = FFalhaRetorno.isEmpty() && codigo >= 200 && codigo <= 207;
        logRetornoEnvio(
            result, QStringLiteral("%1 %2 %3").arg(codigo).arg(FHTTPSend->Protocol, FHTTPSend->ResultString));
        FBoletoWS->DoLog(QStringLiteral("Cookies:") + kCRLF + FHTTPSend->Cookies.join(kCRLF),
                         TNivelLog::logParanoico);
        FBoletoWS->DoLog(FHTTPSend->CertificateFile, TNivelLog::logParanoico);
        FBoletoWS->DoLog(FHTTPSend->PrivateKeyFile, TNivelLog::logParanoico);
        FBoletoWS->DoLog(QStringLiteral("Header:") + kCRLF + FHTTPSend->Headers.join(kCRLF),
                         TNivelLog::logParanoico);
        FPURL->Clear();
    };
    try {
        if (leitor)
            leitor->Clear();
        // Set before Authorization, so that a token request also goes through the proxy.
        DefinirProxy();
        Authorization();
        // A request without its token would only be refused, and might leak what it carries elsewhere.
        if (!FFalhaToken.isEmpty())
            throw ERUVeBoletoWSException(kErroGerarToken.arg(FFalhaToken));
        DefinirURL();
        DefinirContentType();
        CarregaCertificados();
        FBoletoWS->DoLog(QStringLiteral("Comando Enviar: ") + ClassName(), TNivelLog::logSimples);
        FBoletoWS->DoLog(QStringLiteral("Comando Enviar: ") + FPDadosMsg, TNivelLog::logSimples);
        EnviarRequisicao();
    } catch (...) {
        depois();
        throw;
    }
    depois();
    return result;
}

void TBoletoWSREST::EnviarRequisicao() {
    THTTPSend& h = *FHTTPSend;
    // Removes what a token exchange left in the shared client; TLS material and proxy survive.
    // Header lines put straight into FHTTPSend->Headers are lost here, so bank writers must use
    // the members appended below.
    h.Clear();
    h.Timeout = FBoleto->Configuracoes().WebService.TimeOut;
    if (!FPAccept.isEmpty())
        h.Headers.append(QStringLiteral("Accept: ") + FPAccept);
    // These hold complete "Name: value" lines, unlike FHeaderParamsList, which keeps name and
    // value apart.
    for (const QString* l : {&FPAuthorization, &FPKeyUser, &FPIdentificador})
        if (!l->isEmpty())
            h.Headers.append(*l);
    h.Headers += FPHeaders;
    for (const TParams& p : FHeaderParamsList)
        h.Headers.append(p.prName + QStringLiteral(": ") + p.PrValue);
    h.MimeType = FPContentType.toUtf8();
    if (!FPDadosMsg.isEmpty())
        h.Document = FPDadosMsg.toUtf8();
    const QString metodo = RUVeBoletoConversao::MetodoHTTPToStr(FMetodoHTTP);
    const QString url = FPURL->GetURL();
    FBoletoWS->DoLog(QStringLiteral("URL: [") + metodo + QStringLiteral("] ") + url, TNivelLog::logSimples);
    // Logged before the call because HTTPMethod replaces these lines with the answer's.
    FBoletoWS->DoLog(QStringLiteral("Header:") + kCRLF + h.Headers.join(kCRLF), TNivelLog::logParanoico);
    const bool respondeu = h.HTTPMethod(metodo, url);

    QByteArray bruto = h.Document;
    if (!bruto.isEmpty()) {
        QByteArray claro;
        const auto r = talvex::bankslip::ws::Descompactar(bruto, h.MaxResponseBytes, claro);
        if (r == talvex::bankslip::ws::Descompactacao::Ok)
            bruto = claro;
        else if (r == talvex::bankslip::ws::Descompactacao::Excedeu) {
            FFalhaRetorno =
                QStringLiteral("A resposta descompactada passou do limite de %1 bytes e foi descartada.")
                    .arg(h.MaxResponseBytes);
            bruto.clear();
        }
    }
    bruto = bruto.trimmed();
    // UTF-8 is tried first because it rejects most Windows-1252 text: "ã" as the single byte E3
    // followed by "o" is an invalid sequence, so the whole body is decoded again as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bruto);
    if (utf8.hasError())
        texto = DecodeWin1252(bruto);
    FRetornoWS = texto;

    if (TRetornoEnvioClass* leitor = FBoletoWS->RetornoBanco()) {
        // A transport failure already arrives as ResultCode 500, so LastErrorCode counts only when
        // ResultCode is 0.
        leitor->FCodRetorno = h.ResultCode != 0 ? h.ResultCode : h.LastErrorCode;
        // A transport error or a redirect replaces this reason; with no reason at all the answer
        // itself follows the status, as in "HTTP_Code=404 Not Found" and then the body.
        QString motivo = FFalhaRetorno;
        if (!respondeu)
            motivo = h.LastErrorDesc;
        else if (h.ResultCode >= 300 && h.ResultCode < 400)
            // Redirects are not followed: the credentials must not travel to another address.
            motivo =
                QStringLiteral("O banco redirecionou a requisição para \"%1\"; redirecionamentos não são "
                               "seguidos. Confira o endereço do serviço.")
                    .arg(cabecalho(h.Headers, QStringLiteral("Location")));
        // The message is shown to the operator: secrets the bank echoes back are masked in it.
        leitor->FMsg = FBoletoWS->Log().Mascarar(
            (QStringLiteral("HTTP_Code=%1 %2 ").arg(h.ResultCode).arg(h.ResultString) +
             (motivo.isEmpty() ? FRetornoWS : motivo))
                .trimmed());
        leitor->FHTTPResultCode = h.ResultCode;
    }
}

bool TBoletoWSREST::NovoTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken) {
    FOAuth->ForceNewToken();
    const QString t = ObterTokenOAuth();
    // Both outputs are overwritten even when no token came, so callers must go by the returned
    // value.
    AToken = FOAuth->Token();
    AValidadeToken = FOAuth->Expire();
    return !t.isEmpty();
}

bool TRetornoEnvioREST::RetornoEnvio(int AIndex) {
    // An empty list must take this branch, because there is no title to index below. A tpConsulta
    // is read title by title only when FConsultaPorTitulo is set.
    if (FRUVeBoleto->ListadeBoletos().Count() == 0 ||
        (FRUVeBoleto->Configuracoes().WebService.Operacao == TOperacao::tpConsulta && !FConsultaPorTitulo))
        return LerListaRetorno();
    FRUVeTitulo = FRUVeBoleto->ListadeBoletos()[AIndex];
    TRUVeBoletoRetornoWS& r = FRUVeTitulo->RetornoWeb();
    // What came back stays with the title, whatever the bank reader makes of it.
    r.HTTPResultCode = FHTTPResultCode;
    r.MsgRetorno = FMsg;
    r.JSON = FRetWS;
    r.JSONEnvio = FEnvWS;
    // The reader works on the title's own record, already filled above, so it can refine those
    // values, and they remain if it returns false.
    const bool result = LerRetorno(&r);
    FRUVeTitulo->QrCode();
    return result;
}
