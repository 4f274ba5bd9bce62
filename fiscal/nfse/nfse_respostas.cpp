/*
 * Returns the response records of the NFS-e operations to their starting values and checks access
 * tokens. Each derived Clear runs its base's Clear first and then resets what its own class adds,
 * so a new field needs a line in the Clear of its class or it carries over to the next call.
 * Parameter records are replaced by new objects, so they must be filled after Clear, not before.
 * TokenInvalido and TokenEmTexto stand apart from the records' life cycle: one judges a token
 * already stored, the other extracts one from a text.
 */
#include "fiscal/nfse/nfse_respostas.h"

namespace talvex::nfse {

using namespace RUVeNFSeXConversao;

// Metodo is not touched here; the classes that need a fixed one set it in their own Clear.
void TNFSeWebserviceResponse::Clear() {
    Situacao.clear();
    DescSituacao.clear();
    NumeroLote.clear();
    Sucesso = false;
    DataCanc = QDateTime();
    SucessoCanc = false;
    NumeroNota.clear();
    SerieNota.clear();
    Data = QDateTime();
    idNota.clear();
    idRps.clear();
    Link.clear();
    Protocolo.clear();
    NumeroRps.clear();
    SerieRps.clear();
    idEvento.clear();
    tpEvento = TtpEvento::teCancelamento;
    nSeqEvento = 0;
    HtmlRetorno.clear();
    // A former call's link, status, codes and file would otherwise be shown or sent again.
    LinkVerificacao.clear();
    Status = 0;
    CodigoVerificacao.clear();
    NumNotaSubstituidora.clear();
    PathNome.clear();
    FErros.Clear();
    FAlertas.Clear();
    FResumos.Clear();
    EnvelopeEnvio.clear();
    EnvelopeRetorno.clear();
    ArquivoEnvio.clear();
    ArquivoRetorno.clear();
}

void TNFSeEmiteResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    MaxRps = 0;
    MinRps = 0;
    ModoEnvio = TmodoEnvio::meLoteAssincrono;
    NomeArq.clear();
    ChaveNotaNacional.clear();
}

void TNFSeConsultaSituacaoResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    // Comes after the base Clear, which sets teCancelamento: a status query starts with no event
    // type.
    tpEvento = TtpEvento::teNenhum;
}

void TNFSeConsultaNFSeporRpsResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    TipoRps.clear();
    CNPJCPFTomador.clear();
    FCancelamento = std::make_unique<TNFSeCancelamento>();
    // The new object has its class's initial values, such as Pagina 1 and tcPorNumero. A pointer
    // or reference to the former one must be fetched again.
    FInfConsultaNFSe = std::make_unique<TInfConsultaNFSe>();
}

void TNFSeConsultaNFSeResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    Metodo = TMetodo::tmConsultarNFSe;
    FInfConsultaNFSe = std::make_unique<TInfConsultaNFSe>();
}

void TNFSeConsultaLinkNFSeResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    Metodo = TMetodo::tmConsultarLinkNFSe;
    FInfConsultaLinkNFSe = std::make_unique<TInfConsultaLinkNFSe>();
}

void TNFSeCancelaNFSeResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    FInfCancelamento = std::make_unique<TInfCancelamento>();
    FRetCancelamento = std::make_unique<TRetCancelamento>();
}

void TNFSeSubstituiNFSeResponse::Clear() {
    // Goes through the cancellation's Clear, not straight to the common base, so the cancellation
    // request and its result are renewed too.
    TNFSeCancelaNFSeResponse::Clear();
    TipoRps.clear();
    PedCanc.clear();
    NumNotaSubstituida.clear();
}

void TNFSeGerarTokenResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    Token.clear();
    DataExpiracao = QDateTime();
}

void TNFSeAbreSessaoResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    HashIdent.clear();
}

void TNFSeFechaSessaoResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    HashIdent.clear();
}

void TNFSeEnviarEventoResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    // The token goes as well, so it has to be set again after Clear and before the event is sent.
    Token.clear();
    DataExpiracao = QDateTime();
    // The former event must not be sent again.
    FInfEvento = std::make_unique<TInfEvento>();
}

void TNFSeConsultarEventoResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    ChaveNFSe.clear();
    tpEvento = TtpEvento::teNenhum;
    nSeqEvento = 0;
}

void TNFSeConsultarDFeResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    // The cleared value is -1, so a comparison with 0 does not recognise a cleared query.
    NSU = -1;
    ChaveNFSe.clear();
    Cnpj.clear();
}

void TNFSeConsultarParamResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    tpParamMunic = TParamMunic::pmConvenio;
    CodigoMunicipio = 0;
    CodigoServico.clear();
    Competencia = QDateTime();
    NumeroBeneficio.clear();
    Parametros.clear();
}

void TNFSeConsultarSeqRpsResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    CodCid.clear();
    IMPrestador.clear();
    CPFCNPJRemetente.clear();
    NroUltimoRps = 0;
}

void TNFSeObterDANFSEResponse::Clear() {
    TNFSeWebserviceResponse::Clear();
    Metodo = TMetodo::tmObterDANFSE;
    ChaveNFSe.clear();
}

// The empty text means the token can be used; otherwise the result is the message to show. A null
// R and a token of blanks count as no token.
QString TokenInvalido(const TNFSeGerarTokenResponse* R) {
    if (!R || R->Token.trimmed().isEmpty())
        return QStringLiteral("Nenhum token de acesso obtido: execute GerarToken antes desta operação. Nada "
                              "foi enviado.");
    // Without a valid expiry date only the token's presence is checked. Instants are compared
    // across offsets: an expiry of 12:00 at -03:00 is already expired at 15:00 UTC, since equality
    // counts.
    if (R->DataExpiracao.isValid() && R->DataExpiracao <= QDateTime::currentDateTimeUtc())
        return QStringLiteral("O token de acesso expirou em %1: execute GerarToken de novo antes desta "
                              "operação. Nada foi enviado.")
            .arg(R->DataExpiracao.toString(Qt::ISODate));
    return QString();
}

QString TokenEmTexto(const QString& ATexto, bool AComEspacos) {
    // The limit of 4096 applies after trimming, so blanks around the token do not count.
    const QString t = ATexto.trimmed();
    if (t.isEmpty() || t.size() > 4096)
        return QString();
    // One character outside printable ASCII, or an angle bracket, rejects the whole text instead
    // of being dropped. "abc def" passes only with AComEspacos; an inner tab or line break never
    // does.
    for (const QChar c : t)
        if (c.unicode() < (AComEspacos ? 0x20 : 0x21) || c.unicode() > 0x7E || c == QLatin1Char('<') ||
            c == QLatin1Char('>'))
            return QString();
    return t;
}

} // namespace talvex::nfse
