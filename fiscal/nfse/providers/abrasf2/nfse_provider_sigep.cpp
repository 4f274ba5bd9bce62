/*
 * Adapts the ABRASF family to Sigep by translating the RPS codes and by rewriting each outgoing
 * message before the family signs it. Each Assinar method passes its message to Editar and calls
 * the family's version only if that returns true, so a refused message is not signed and its
 * reason stays in the response's errors. Editing has to come first because a change made after
 * signing would no longer match the signature. Schema checking repeats the credentials check and
 * then covers the batch query alone.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sigep.h"

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_edicao.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <libxml/tree.h>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Paired by position with the list below: "R2" is second and so is trNFConjugada. An entry added
// to or moved in one list needs the same change in the other.
const QStringList kTiposRps = {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QString()};
const std::vector<int> kValoresTipos = {int(TTipoRPS::trRPS), int(TTipoRPS::trNFConjugada),
                                        int(TTipoRPS::trCupom), int(TTipoRPS::trNone)};
// Paired by position as well: "CO" is a normal RPS and "CA" a cancelled one.
const QStringList kStatusRps = {QStringLiteral("CO"), QStringLiteral("CA")};
const std::vector<int> kValoresStatus = {int(TStatusRPS::srNormal), int(TStatusRPS::srCancelado)};

// The root each edited message has.
const char* raizDe(TMetodo m) {
    switch (m) {
    case TMetodo::tmConsultarLote:
        return "ConsultarLoteRpsEnvio";
    case TMetodo::tmGerar:
        return "GerarNfseEnvio";
    case TMetodo::tmRecepcionarSincrono:
        return "EnviarLoteRpsSincronoEnvio";
    case TMetodo::tmConsultarNFSePorRps:
        return "ConsultarNfseRpsEnvio";
    case TMetodo::tmCancelarNFSe:
        return "CancelarNfseEnvio";
    // A method without a root here, such as tmRecepcionar, is one that Editar lets through
    // unchanged.
    default:
        return nullptr;
    }
}

} // namespace

namespace providers {

// The lists hold plain integers so that one pair of helpers serves both enumerations; the casts
// here and below restore the type.
QString TRUVeNFSeProviderSigep200::TipoRPSToStr(TTipoRPS t) {
    return EnumeradoToStr(int(t), kTiposRps, kValoresTipos);
}

// A text outside the list is reported through ok, so the caller has to look at it before using the
// value.
TTipoRPS TRUVeNFSeProviderSigep200::StrToTipoRPS(bool& ok, const QString& s) {
    return TTipoRPS(StrToEnumerado(ok, s, kTiposRps, kValoresTipos));
}

QString TRUVeNFSeProviderSigep200::StatusRPSToStr(TStatusRPS t) {
    return EnumeradoToStr(int(t), kStatusRps, kValoresStatus);
}

TStatusRPS TRUVeNFSeProviderSigep200::StrToStatusRPS(bool& ok, const QString& s) {
    return TStatusRPS(StrToEnumerado(ok, s, kStatusRps, kValoresStatus));
}

namespace {

// Used when the message lacks an element that an edit depends on; the text names that element.
void RecusarSemElemento(TNFSeWebserviceResponse& R, const QString& AFalta) {
    TNFSeEventoCollectionItem* e = R.Erros().Add();
    e->Codigo = QStringLiteral("X999");
    e->Descricao = QStringLiteral("A mensagem a enviar não contém o elemento %1, onde o Sigep recebe as "
                                  "credenciais e as alterações da mensagem. Nada foi enviado.")
                       .arg(AFalta);
}

} // namespace

// Reports one problem at a time: with both missing, only X119 for the user is added. The result
// still depends on both.
bool TRUVeNFSeProviderSigep200::CredenciaisInformadas(TNFSeWebserviceResponse& R) {
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    if (e.WSUser.isEmpty())
        AdicionarErro(R, QStringLiteral("X119"), QStringLiteral("Emitente.WSUser não informado."));
    else if (e.WSSenha.isEmpty())
        AdicionarErro(R, QStringLiteral("X120"), QStringLiteral("Emitente.WSSenha não informada."));
    return !e.WSUser.isEmpty() && !e.WSSenha.isEmpty();
}

// Works on a parsed copy and writes the text back only after the last edit, so a refusal or an
// exception halfway leaves R.ArquivoEnvio as it was.
bool TRUVeNFSeProviderSigep200::Editar(TNFSeWebserviceResponse& R, TMetodo M) {
    if (!CredenciaisInformadas(R))
        return false;
    const char* raiz = raizDe(M);
    // Nothing to edit is not a failure: the caller goes on to sign the message as it stands.
    if (!raiz)
        return true;
    using abrasf2::TMensagemEditavel;
    const auto recusar = [&](const QString& falta) {
        RecusarSemElemento(R, falta);
        return false;
    };
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    try {
        TMensagemEditavel m(R.ArquivoEnvio);
        _xmlNode* envio = m.Elemento(QString::fromLatin1(raiz));
        if (!envio)
            return recusar(QString::fromLatin1(raiz));
        // The three children are appended in the order user, password, key, and only then is the
        // finished element put ahead of whatever the root already holds, as in
        // GerarNfseEnvio/credenciais followed by the rest.
        _xmlNode* cred = m.Novo(envio, QStringLiteral("credenciais"));
        TMensagemEditavel::UltimoFilho(cred, m.Novo(envio, QStringLiteral("usuario"), e.WSUser));
        TMensagemEditavel::UltimoFilho(cred, m.Novo(envio, QStringLiteral("senha"), e.WSSenha));
        TMensagemEditavel::UltimoFilho(cred, m.Novo(envio, QStringLiteral("chavePrivada"), e.WSChaveAcesso));
        TMensagemEditavel::PrimeiroFilho(envio, cred);
        if (M == TMetodo::tmConsultarNFSePorRps) {
            _xmlNode* serie = TMensagemEditavel::Filho(m.Elemento(QStringLiteral("IdentificacaoRps")),
                                                       QStringLiteral("Serie"));
            if (!serie)
                return recusar(QStringLiteral("IdentificacaoRps/Serie"));
            TMensagemEditavel::Remover(serie);
        } else if (M == TMetodo::tmCancelarNFSe) {
            // Each renamed element stops matching, so the next search finds the following one and
            // the loop ends when none is left. A message without a reason passes through
            // untouched.
            while (_xmlNode* motivo = m.Elemento(QStringLiteral("MotivoCancelamento")))
                TMensagemEditavel::Renomear(motivo, QStringLiteral("DescricaoCancelamento"));
            _xmlNode* municipio = m.Elemento(QStringLiteral("CodigoMunicipio"), envio);
            if (!municipio)
                return recusar(QStringLiteral("CodigoMunicipio"));
            // From the city code up to the verification code, its sibling.
            _xmlNode* fim = municipio;
            // Siblings include text nodes such as line breaks, so the node type is tested before
            // the name.
            while (fim && !(fim->type == XML_ELEMENT_NODE &&
                            TMensagemEditavel::NomeLocal(fim) == QLatin1String("CodigoVerificacao")))
                fim = fim->next;
            // Must be settled before anything is removed: without an end node the loop below would
            // delete every sibling after the city code.
            if (!fim)
                return recusar(QStringLiteral("CodigoVerificacao"));
            for (_xmlNode* n = municipio; n != fim;) {
                // The next sibling is read first, because a removed node can no longer lead to it.
                // Of CodigoMunicipio, a line break and CodigoVerificacao, only the last remains.
                _xmlNode* seguinte = n->next;
                TMensagemEditavel::Remover(n);
                n = seguinte;
            }
        }
        R.ArquivoEnvio = m.Texto();
        return true;
    } catch (const std::exception& x) {
        // Parsing and editing failures end up here, as an error in the response rather than an
        // exception to the caller.
        AdicionarErro(R, QStringLiteral("X999"), QString::fromUtf8(x.what()));
        return false;
    }
}

void TRUVeNFSeProviderSigep200::AssinarEmite(TNFSeEmiteResponse& R) {
    // Any mode other than single or synchronous batch counts as tmRecepcionar, which has no root
    // in raizDe: its credentials are checked but the message is signed unedited.
    const TMetodo m = R.ModoEnvio == TmodoEnvio::meUnitario       ? TMetodo::tmGerar
                      : R.ModoEnvio == TmodoEnvio::meLoteSincrono ? TMetodo::tmRecepcionarSincrono
                                                                  : TMetodo::tmRecepcionar;
    if (Editar(R, m))
        TRUVeNFSeProviderABRASFv2::AssinarEmite(R);
}

// The batch query receives the credentials and no other change, which is why it can still be
// checked against the family's schema.
void TRUVeNFSeProviderSigep200::AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (Editar(R, TMetodo::tmConsultarLote))
        TRUVeNFSeProviderABRASFv2::AssinarConsultaLoteRps(R);
}

// Besides gaining the credentials, the query loses its Serie; a message that has none is refused,
// not sent as it is.
void TRUVeNFSeProviderSigep200::AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (Editar(R, TMetodo::tmConsultarNFSePorRps))
        TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeporRps(R);
}

// The most heavily edited message: reason renamed, city code cut, credentials added.
void TRUVeNFSeProviderSigep200::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (Editar(R, TMetodo::tmCancelarNFSe))
        TRUVeNFSeProviderABRASFv2::AssinarCancelaNFSe(R);
}

void TRUVeNFSeProviderSigep200::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // The error has already been added by the check, so returning is enough to report it.
    if (!CredenciaisInformadas(R))
        return;
    // The family's package holds the batch query as Sigep takes it but for the credentials, checked without
    // them; its RPS (own type and status codes, two-digit exigibility), its RPS query and its cancellation
    // (reason and verification code) depart from the package, and the system's own is not published: those
    // go unchecked.
    if (M != TMetodo::tmConsultarLote)
        return;
    // Names the element to leave out of the comparison; it must match the one Editar creates.
    ValidarSemElemento(R, M, QStringLiteral("credenciais"));
}

} // namespace providers

} // namespace talvex::nfse
