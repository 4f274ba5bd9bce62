/*
 * Builds the XML body of a bank request, posts it in a SOAP envelope and turns the bank's answer
 * into the return data of a title. On the writing side GerarRemessa runs first and leaves the body
 * in FPDadosMsg; Enviar then prepares the transport, has the bank's hooks set the URL and the
 * envelope, and posts through EnviarRequisicao. Several base hooks only throw, so a bank class
 * must override those its path reaches. On the reading side RetornoEnvio checks the answer, hands
 * its decoded body to LerRetorno and checks the outcome again before it reports a registration.
 */
#include "bankslip/webservices/boleto_ws_soap.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "platform/base/text_codec.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <memory>

using talvex::bankslip::ws::kCRLF;
using talvex::bankslip::ws::THTTPSend;

namespace talvex::bankslip::ws {

// Works on the text with patterns, without parsing, so it also reads answers that are not
// well-formed XML. For "Body", "<s:Body><a/></s:Body>" gives "<a/>". The first matching end tag
// closes the element and nesting is not counted, so the name must not occur inside itself.
QString ConteudoElemento(const QString& AXml, const QString& ALocalName) {
    const QRegularExpression inicio(QStringLiteral("<(?<p>[A-Za-z_][\\w.-]*:)?%1(?:\\s[^>]*)?(?<vazio>/)?>")
                                        .arg(QRegularExpression::escape(ALocalName)),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = inicio.match(AXml);
    if (!m.hasMatch() || !m.captured(u"vazio").isEmpty())
        return QString();
    // The end tag must carry the prefix of the start tag: "<s:Body>" is closed by "</s:Body>", not
    // by "</x:Body>".
    const QString fim = QStringLiteral("</") + m.captured(u"p") + ALocalName;
    const qsizetype de = m.capturedEnd();
    for (qsizetype at = AXml.indexOf(fim, de, Qt::CaseInsensitive); at >= 0;
         at = AXml.indexOf(fim, at + 1, Qt::CaseInsensitive)) {
        const qsizetype depois = at + fim.size();
        // "</Body>" or "</Body >", not "</BodyX>".
        qsizetype k = depois;
        while (k < AXml.size() && AXml.at(k).isSpace())
            ++k;
        if (k < AXml.size() && AXml.at(k) == QLatin1Char('>'))
            return AXml.mid(de, at - de);
    }
    return QString();
}

// Either marker missing leaves the text as it is. The 2 added to the length covers "?>" itself: in
// "<?xml?><a/>" ini is 0 and fim is 5, so 7 characters go and "<a/>" remains.
QString SemDeclaracaoXml(const QString& AXml) {
    const qsizetype ini = AXml.indexOf(QLatin1String("<?"));
    if (ini < 0)
        return AXml;
    const qsizetype fim = AXml.indexOf(QLatin1String("?>"), ini);
    if (fim < 0)
        return AXml;
    QString r = AXml;
    r.remove(ini, fim + 2 - ini);
    return r;
}

QString SemPrefixos(const QString& AXml) {
    // The prefix must directly follow "<" or "</", so prefixes of attributes stay. The captured
    // slash is put back by "\\1", which keeps end tags as end tags.
    static const QRegularExpression prefixo(QStringLiteral("<(/?)[A-Za-z_][\\w.-]*:(?=[A-Za-z_])"));
    QString r = AXml;
    return r.replace(prefixo, QStringLiteral("<\\1"));
}

} // namespace talvex::bankslip::ws

using namespace talvex::bankslip::ws;

// The action starts as the text of the inclusion operation; unless a bank class replaces it, that
// text goes out in the SOAPAction header.
TBoletoWSSOAP::TBoletoWSSOAP(TBoletoWS* ABoletoWS) : TBoletoWSClass(ABoletoWS) {
    FPSoapAction = RUVeBoletoConversao::OperacaoToStr(TOperacao::tpInclui);
}

TBoletoWSSOAP::~TBoletoWSSOAP() = default;

// ClassName() is virtual, so the message names the bank class that lacks the hook, as long as that
// class overrides it.
void TBoletoWSSOAP::naoImplementadoSOAP(const QString& metodo) const {
    throw ERUVeBoletoWSSOAPException(ClassName() + kMetodoNaoImplementado.arg(metodo));
}

void TBoletoWSSOAP::operacaoNaoImplementada() const {
    throw ERUVeBoletoWSException(
        ClassName() + kOperacaoNaoImplementada.arg(RUVeBoletoConversao::OperacaoToStr(Operacao())));
}

// Read from the settings on each call and never stored, so a change of operation between two
// requests is seen.
TOperacao TBoletoWSSOAP::Operacao() const {
    return FBoleto->Configuracoes().WebService.Operacao;
}

TTipoAmbienteWS TBoletoWSSOAP::Ambiente() const {
    return FBoleto->Configuracoes().WebService.Ambiente;
}

void TBoletoWSSOAP::DefinirEnvelopeSoap() {
    naoImplementadoSOAP(QStringLiteral("DefinirEnvelopeSoap"));
}

void TBoletoWSSOAP::DefinirURL() {
    naoImplementadoSOAP(QStringLiteral("DefinirURL"));
}

void TBoletoWSSOAP::DefinirServicoEAction() {
    naoImplementadoSOAP(QStringLiteral("DefinirServicoEAction"));
}

// Only fills a gap: a type already set by the bank class is kept.
void TBoletoWSSOAP::DefinirContentType() {
    if (FPContentType.isEmpty())
        FPContentType = QStringLiteral("text/xml; charset=utf-8");
}

void TBoletoWSSOAP::DefinirMimeType() {
    if (FPMimeType.isEmpty())
        FPMimeType = QStringLiteral("text/xml");
}

void TBoletoWSSOAP::RootElement() {
    naoImplementadoSOAP(QStringLiteral("RootElement"));
}

void TBoletoWSSOAP::Authorization() {
    naoImplementadoSOAP(QStringLiteral("Authorization"));
}

void TBoletoWSSOAP::GerarHeader() {
    naoImplementadoSOAP(QStringLiteral("GerarHeader"));
}

void TBoletoWSSOAP::GerarDados() {
    naoImplementadoSOAP(QStringLiteral("GerarDados"));
}

// GerarRemessa passes FPSoapEnvelopeAtributtes itself as the argument, so what an override writes
// here stays for later requests of this object.
void TBoletoWSSOAP::DefinirSoapEnvelopeAtributtes(QString&) {
    naoImplementadoSOAP(QStringLiteral("DefinirSoapEnvelopeAtributtes"));
}

// The digest is taken over the ANSI bytes of the text, not over UTF-8, so accented letters change
// the result if the encoding changes. With the default settings the 32 bytes of SHA-256 come back
// as 44 Base64 characters; outHexa would give 64 upper-case digits.
QString TBoletoWSSOAP::CalcularHash(const QString& AText) {
    QCryptographicHash::Algorithm a = QCryptographicHash::Sha256;
    switch (FSSLDigest) {
    case TSSLDgst::dgstMD4:
        a = QCryptographicHash::Md4;
        break;
    case TSSLDgst::dgstMD5:
        a = QCryptographicHash::Md5;
        break;
    case TSSLDgst::dgstSHA:
    case TSSLDgst::dgstSHA1:
        a = QCryptographicHash::Sha1;
        break;
    case TSSLDgst::dgstSHA256:
        break;
    case TSSLDgst::dgstSHA512:
        a = QCryptographicHash::Sha512;
        break;
    // A digest without a case raises instead of falling back to SHA-256, which would yield a
    // plausible but wrong hash.
    default:
        throw ERUVeBoletoWSSOAPException(ClassName() + QStringLiteral(": algoritmo de hash não suportado"));
    }
    const QByteArray d = QCryptographicHash::hash(talvex::dfe::encodeAnsi(AText), a);
    switch (FSSLHashOutput) {
    case TSSLHashOutput::outHexa:
        return QString::fromLatin1(d.toHex().toUpper());
    case TSSLHashOutput::outBase64:
        return QString::fromLatin1(d.toBase64());
    case TSSLHashOutput::outBinary:
        break;
    }
    // For outBinary each byte becomes one character of the same value, so toLatin1() on the result
    // gives the digest's bytes back.
    return QString::fromLatin1(d);
}

// The header text is inserted as given, so it must bring its own Header element or be empty. The
// attributes must declare the namespace of the FPSoapVersion prefix. GerarRemessa fills both these
// attributes and FPDadosMsg, so it has to run before the envelope is built.
QString TBoletoWSSOAP::envelopar(const QString& cabecalho, const QString& corpo) const {
    const QString& p = FPSoapVersion;
    return QLatin1Char('<') + p + QStringLiteral(":Envelope ") + FPSoapEnvelopeAtributtes + QLatin1Char('>') +
           cabecalho + QLatin1Char('<') + p + QStringLiteral(":Body>") + SemDeclaracaoXml(corpo) +
           QStringLiteral("</") + p + QStringLiteral(":Body>") + QStringLiteral("</") + p +
           QStringLiteral(":Envelope>");
}

void TBoletoWSSOAP::GerarRemessa(QString& ADados) {
    ADados.clear();
    // A fresh generator, so a second call does not append to the body of the first.
    FGerador = TGerador();
    // The hook is asked only while the attributes are empty; later calls reuse them.
    if (FPSoapEnvelopeAtributtes.isEmpty())
        DefinirSoapEnvelopeAtributtes(FPSoapEnvelopeAtributtes);
    // RootElement must set the names before the group is opened. The opening and closing names are
    // two fields, each tested on its own, so a bank that sets one has to set the other or the body
    // is left unbalanced.
    RootElement();
    if (!FPRootElement.isEmpty())
        FGerador.wGrupo(FPRootElement);
    GerarHeader();
    GerarDados();
    if (!FPCloseRootElement.isEmpty())
        FGerador.wGrupo(QLatin1Char('/') + FPCloseRootElement);
    // The copy in FPDadosMsg is what envelopar wraps later; ADados only hands the same text to the
    // caller.
    FPDadosMsg = FGerador.ArquivoFormatoXML;
    ADados = FPDadosMsg;
}

// True means HTTP 200 to 202, not that the bank accepted the title: that is decided by the reader.
// In a plain SOAP call any other status arrives as an exception, in a raw POST as false.
bool TBoletoWSSOAP::Enviar() {
    TRetornoEnvioClass* leitor = FBoletoWS->RetornoBanco();
    if (leitor) {
        leitor->FCodRetorno = 0;
        leitor->FMsg.clear();
    }
    // A line left from an earlier call would turn this request into a raw POST. A bank that needs
    // one has to set it again in DefinirURL or DefinirEnvelopeSoap, which run after this.
    FPAuthorization.clear();
    FHTTPSend->Clear();
    // The token client shares the transport: its settings are there before the token is asked for.
    prepararTransporte();
    FRetornoWS.clear();
    bool result = false;
    // Runs once on either way out, normal or by exception, so the status, the masked message and
    // the log entry are there for failed sends too. It replaces the short FMsg that
    // EnviarRequisicao sets.
    auto depois = [&] {
        const int codigo = FHTTPSend->ResultCode;
        result = codigo >= 200 && codigo <= 202;
        if (leitor) {
            leitor->FHTTPResultCode = codigo;
            // Shown to the operator: what the bank echoes of the credentials is masked.
            leitor->FMsg =
                FBoletoWS->Log().Mascarar((QStringLiteral("HTTP_Code=%1 ").arg(codigo) +
                                           (FRetornoWS.isEmpty() ? FHTTPSend->LastErrorDesc : FRetornoWS))
                                              .trimmed());
        }
        logRetornoEnvio(result, QString::number(codigo));
        // Emptied only after the send, so the next request cannot inherit the address or path of
        // this one.
        FPURL->Clear();
    };
    try {
        DefinirURL();
        DefinirEnvelopeSoap();
        // An envelope that holds UTF-8 sequences as characters (text taken from a file read in the wrong
        // code page) is restored once; proper text is not valid UTF-8 in the ANSI code page and stays.
        const QByteArray ansi = talvex::dfe::encodeAnsi(FPEnvelopeSoap);
        // Characters outside the ANSI code page would be lost on the way, so the text is touched
        // only if it survives the round trip. "Ã§" encodes to C3 A7, which is valid UTF-8, and
        // becomes "ç".
        if (talvex::dfe::decodeAnsi(ansi) == FPEnvelopeSoap) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString restaurado = utf8.decode(ansi);
            if (!utf8.hasError())
                FPEnvelopeSoap = restaurado;
        }
        FBoletoWS->DoLog(QStringLiteral("Comando Enviar: ") + ClassName(), TNivelLog::logSimples);
        // The whole envelope, with the title's data, goes to the log only at the most detailed
        // level.
        FBoletoWS->DoLog(QStringLiteral("Envelope Enviar: ") + FPEnvelopeSoap, TNivelLog::logParanoico);
        EnviarRequisicao();
    } catch (...) {
        depois();
        throw;
    }
    depois();
    return result;
}

// EnviarRequisicao calls Clear() on the transport after this, so only settings that Clear() leaves
// alone belong here.
void TBoletoWSSOAP::prepararTransporte() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    THTTPSend& h = *FHTTPSend;
    h.Timeout = ws.TimeOut;
    h.CAFile = ws.ArquivoCA;
    h.ProxyHost = ws.ProxyHost;
    h.ProxyPort = ws.ProxyPort;
    h.ProxyUser = ws.ProxyUser;
    h.ProxyPass = ws.ProxyPass;
    if (ws.UseCertificateHTTP) {
        h.KeyPassword = ws.Senha();
        h.PFX = ws.DadosPFX();
        // Certificate data held in memory wins; the file is named only when there is none. PFX
        // must be assigned first, as this line tests it.
        h.PFXFile = h.PFX.isEmpty() ? ws.ArquivoPFX() : QString();
    }
}

// Expects FPURL, FPEnvelopeSoap and FPSoapAction to be set already. The answer ends in FRetornoWS,
// and a failed SOAP call raises.
void TBoletoWSSOAP::EnviarRequisicao() {
    THTTPSend& h = *FHTTPSend;
    // The token request uses the same transport, so its headers and document must go before this
    // request is filled in.
    h.Clear();
    FRetornoWS.clear();
    // An authorisation line switches to the raw POST: the line is appended as a complete header,
    // FPContentType is used in place of FPMimeType, and HTTP errors do not raise below.
    const bool bruto = !FPAuthorization.isEmpty();
    if (bruto)
        h.Headers.append(FPAuthorization);
    h.Headers.append(QStringLiteral("SOAPAction: \"%1\"").arg(FPSoapAction));
    // The transport's own type when the bank leaves the MIME type empty.
    h.MimeType = (bruto                  ? FPContentType
                  : FPMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8")
                                         : FPMimeType)
                     .toUtf8();
    // The content types say UTF-8: the bytes are UTF-8.
    h.Document = FPEnvelopeSoap.toUtf8();
    // Raises when the configured environment has no address, before anything is posted.
    const QString url = FPURL->GetURL();
    FBoletoWS->DoLog(QStringLiteral("URL: [POST] ") + url, TNivelLog::logSimples);
    // Document holds the request on the way in and the answer afterwards.
    const bool respondeu = h.HTTPMethod(RUVeBoletoConversao::MetodoHTTPToStr(TMetodoHTTP::htPOST), url);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    FRetornoWS = utf8.decode(h.Document.trimmed());
    // Bytes that are not valid UTF-8 are read as Windows-1252: a lone E7 between ASCII letters
    // then gives "ç".
    if (utf8.hasError())
        FRetornoWS = DecodeWin1252(h.Document.trimmed());
    if (TRetornoEnvioClass* leitor = FBoletoWS->RetornoBanco()) {
        leitor->FCodRetorno = h.LastErrorCode;
        leitor->FMsg = QStringLiteral("HTTP_Code=%1").arg(h.ResultCode);
    }
    // In a raw POST the status is left to Enviar's result and to the reader, which still gets the
    // body of an error answer.
    if (bruto)
        return;
    // The last line of the message takes the best text at hand: the transport's error if no answer
    // came, else the faultstring, else the first 500 characters of the answer.
    if (!respondeu || h.ResultCode < 200 || h.ResultCode > 202) {
        const QString falha = ConteudoElemento(FRetornoWS, QStringLiteral("faultstring"));
        throw ERUVeBoletoWSSOAPException(
            FBoletoWS->Log().Mascarar(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3\r\n%4")
                                          .arg(h.LastErrorCode)
                                          .arg(h.ResultCode)
                                          .arg(url, !respondeu        ? h.LastErrorDesc
                                                    : falha.isEmpty() ? FRetornoWS.left(500)
                                                                      : falha.trimmed())));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reader

namespace {

// nome is written without "&" and ";" and compared with letter case, since "aacute" and "Aacute"
// are different letters. The first six entries of the table must stay the markup and numeric ones,
// because trocarEntidades skips them by position.
struct Entidade {
    const char* nome;
    char16_t letra;
};

// The XML ones and the HTML names of the Portuguese letters that the banks' answers use.
constexpr Entidade kEntidades[] = {
    {"amp", u'&'},    {"lt", u'<'},     {"gt", u'>'},     {"quot", u'"'},   {"#39", u'\''},
    {"#45", u'-'},    {"aacute", u'á'}, {"Aacute", u'Á'}, {"acirc", u'â'},  {"Acirc", u'Â'},
    {"atilde", u'ã'}, {"Atilde", u'Ã'}, {"agrave", u'à'}, {"Agrave", u'À'}, {"eacute", u'é'},
    {"Eacute", u'É'}, {"ecirc", u'ê'},  {"Ecirc", u'Ê'},  {"iacute", u'í'}, {"Iacute", u'Í'},
    {"oacute", u'ó'}, {"Oacute", u'Ó'}, {"otilde", u'õ'}, {"Otilde", u'Õ'}, {"ocirc", u'ô'},
    {"Ocirc", u'Ô'},  {"uacute", u'ú'}, {"Uacute", u'Ú'}, {"uuml", u'ü'},   {"Uuml", u'Ü'},
    {"ccedil", u'ç'}, {"Ccedil", u'Ç'},
};

// One pass: "&amp;lt;" gives "&lt;", never "<".
QString trocarEntidades(const QString& texto, bool somenteHtml) {
    static const QRegularExpression ref(QStringLiteral("&(#?[A-Za-z0-9]+);"));
    QString r;
    qsizetype ultimo = 0;
    for (auto it = ref.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString nome = m.captured(1);
        // With somenteHtml the first six entries stay escaped, so the text can still be parsed as
        // XML: "&lt;b&gt; &ccedil;" gives "&lt;b&gt; ç".
        for (size_t i = somenteHtml ? 6 : 0; i < std::size(kEntidades); ++i) {
            if (nome == QLatin1String(kEntidades[i].nome)) {
                // ultimo moves only on a known name, so an unknown reference such as "&nbsp;" is
                // copied unchanged with the text around it.
                r += QStringView(texto).mid(ultimo, m.capturedStart() - ultimo);
                r += QChar(kEntidades[i].letra);
                ultimo = m.capturedEnd();
                break;
            }
        }
    }
    r += QStringView(texto).mid(ultimo);
    return r;
}

// Why the answer is no SOAP answer: empty when it is one.
QString motivoResposta(const QString& resposta, QString& falha) {
    // falha is filled only for a SOAP fault, which lets the caller tell it from the other reasons.
    if (resposta.trimmed().isEmpty())
        return QStringLiteral("O banco não enviou resposta.");
    TRUVeXmlDocument doc;
    try {
        // The letters' names are no XML entities: they are read as the letters they name.
        doc.LoadFromXml(trocarEntidades(resposta, true));
    } catch (const std::exception& e) {
        return QStringLiteral("A resposta do banco não é um XML legível (%1).")
            .arg(QString::fromUtf8(e.what()));
    }
    TRUVeXmlNode* raiz = doc.Root();
    if (!raiz || raiz->LocalName() != QLatin1String("Envelope"))
        return QStringLiteral("A resposta do banco não é um envelope SOAP (elemento \"%1\").")
            .arg(raiz ? raiz->Name() : QString());
    // Only a Fault directly inside Body counts. An envelope without one passes, even with no Body
    // at all; the bank reader then gets an empty text.
    for (const auto& parte : raiz->Childrens()) {
        if (parte->LocalName() != QLatin1String("Body"))
            continue;
        for (const auto& no : parte->Childrens()) {
            if (no->LocalName() != QLatin1String("Fault"))
                continue;
            // Blank parts are skipped: a faultcode "Server" and a faultstring "Erro" give "Server
            // - Erro".
            QStringList partes;
            for (const auto& f : no->Childrens())
                if (!f->Content().trimmed().isEmpty())
                    partes << f->Content().trimmed();
            falha = partes.join(QStringLiteral(" - "));
            return QStringLiteral("O banco respondeu com uma falha SOAP: %1").arg(falha);
        }
    }
    return QString();
}

// The codes are held in two places, IDBoleto and TituloRet; both are emptied so that a refused
// title shows no payable code in either.
void semRegistro(TRUVeBoletoRetornoWS& r) {
    r.DadosRet.IDBoleto.CodBarras.clear();
    r.DadosRet.IDBoleto.LinhaDig.clear();
    r.DadosRet.TituloRet.CodBarras.clear();
    r.DadosRet.TituloRet.LinhaDig.clear();
    r.DadosRet.TituloRet.EMV.clear();
}

// The last character is always kept, so "000" gives "0" and not an empty text; "00123" gives "123"
// and an empty text stays empty.
QString semZerosAEsquerda(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() - 1 && s.at(i) == QLatin1Char('0'))
        ++i;
    return s.mid(i);
}

} // namespace

QString TRetornoEnvioSOAP::DecodificarResposta(const QString& AResposta) {
    // Answers that carry UTF-8 sequences as characters are restored once.
    QString texto = AResposta;
    const QByteArray ansi = talvex::dfe::encodeAnsi(texto);
    if (talvex::dfe::decodeAnsi(ansi) == texto) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString restaurado = utf8.decode(ansi);
        if (!utf8.hasError())
            texto = restaurado;
    }
    // Here the markup entities are replaced too, so inner XML sent as "&lt;cod&gt;0&lt;/cod&gt;"
    // can be read by its tags. The result may hold a bare "&" and is meant for TLeitor, not for an
    // XML parser.
    return trocarEntidades(texto, false);
}

QString TRetornoEnvioSOAP::CorpoResposta(const QString& AResposta) const {
    return ConteudoElemento(AResposta, QStringLiteral("Body")).trimmed();
}

// Codigo carries the HTTP status, not a code of the bank. The constant false lets callers refuse
// and return in one statement.
bool TRetornoEnvioSOAP::recusar(TRUVeBoletoRetornoWS* ARetornoWS, const QString& AMensagem) const {
    semRegistro(*ARetornoWS);
    TRUVeBoletoRejeicao* rej = ARetornoWS->CriarRejeicaoLista();
    rej->Mensagem = AMensagem;
    rej->Codigo = QString::number(FHTTPResultCode);
    return false;
}

bool TRetornoEnvioSOAP::RetornoEnvio(int AIndex) {
    // Without titles the answer is read as a list, and none of the checks below apply. Otherwise
    // AIndex must be a valid position in the list.
    if (FRUVeBoleto->ListadeBoletos().Count() == 0)
        return LerListaRetorno();
    FRUVeTitulo = FRUVeBoleto->ListadeBoletos()[AIndex];
    TRUVeBoletoRetornoWS& r = FRUVeTitulo->RetornoWeb();
    // What came back stays with the title, whatever the bank reader makes of it; a barcode of an earlier
    // answer does not survive this one.
    r.HTTPResultCode = FHTTPResultCode;
    r.MsgRetorno = FMsg;
    r.JSON = FRetWS;
    r.JSONEnvio = FEnvWS;
    semRegistro(r);
    // Emptied so that the comparison at the end sees only a number read from this answer.
    r.DadosRet.IDBoleto.NossoNum.clear();
    QString falha;
    const QString motivo = motivoResposta(FRetWS, falha);
    if (!motivo.isEmpty()) {
        if (!falha.isEmpty())
            r.MsgRetorno = falha;
        return recusar(
            &r, motivo + QStringLiteral(" HTTP %1. Resposta: %2").arg(FHTTPResultCode).arg(FRetWS.left(300)));
    }
    FLeitor = TLeitor();
    // The body is cut out before the entities are replaced; the other way round, an escaped end
    // tag inside the content could close it early.
    FLeitor.Arquivo = DecodificarResposta(CorpoResposta(FRetWS));
    FLeitor.Grupo = FLeitor.Arquivo;
    bool ok = false;
    try {
        ok = LerRetorno(&r);
    } catch (const std::exception& e) {
        return recusar(
            &r,
            QStringLiteral("Não foi possível ler a resposta do banco: %1").arg(QString::fromUtf8(e.what())));
    }
    // The bank reader refused the title itself, so no rejection is added here; only the codes it
    // may have read are dropped.
    if (!ok) {
        semRegistro(r);
        return false;
    }
    // Tested after reading, so that a refusal which the bank explains in the body of an HTTP error
    // keeps its own reasons.
    if (FHTTPResultCode < 200 || FHTTPResultCode > 202)
        return recusar(
            &r,
            QStringLiteral("O banco respondeu HTTP %1: o título não foi registrado.").arg(FHTTPResultCode));
    const QString esperado = NossoNumeroEsperado();
    const QString veio = r.DadosRet.IDBoleto.NossoNum.trimmed();
    // A bank may echo the number with its check digit after it.
    const QString a = semZerosAEsquerda(veio), b = semZerosAEsquerda(esperado);
    // Compared only when both numbers are known, without leading zeros. For an expected "00123",
    // "1234" passes as 123 plus one check digit, while "1243" is refused as another title's
    // answer.
    if (!esperado.isEmpty() && !veio.isEmpty() && a != b && !(a.size() == b.size() + 1 && a.startsWith(b)))
        return recusar(&r, QStringLiteral("A resposta é de outro título: nosso número %1, esperado %2.")
                               .arg(veio, esperado));
    return true;
}
