/*
 * Gives each request its WS-Security user-name token and finds the answer at whichever depth it
 * stands. CabecalhoSoap gathers nonce, moment, state, user and CNPJ from the configuration and the
 * provider, and TokenSSInformatica turns them into the header's XML. VerificarChavesRequeridas
 * asks beforehand for the login and the CNPJ that go into that token. ExtrairRetorno adjusts the
 * path before the common SOAP extraction follows it.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_ssinformatica.h"
#include "platform/base/xml_namespaces.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

QString TokenSSInformatica(quint32 ANonce, const QDateTime& AMomento, const QString& AUF,
                           const QString& AUsuario, const QString& ACNPJ) {
    // The decimal digits are encoded, not the number's four bytes: nonce 7 is the text "7" and
    // goes out as "Nw==".
    const QByteArray nonce = QByteArray::number(ANonce).toBase64();
    // The moment as the state's clock shows it, with that offset.
    const QDateTime local = AMomento.toTimeZone(RUVeDFeUtil::FusoDaUF(AUF));
    const QString criado =
        local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + RUVeDFeUtil::TimeZoneOffsetUF(AUF, AMomento);
    const QByteArray senha = ACNPJ.toLatin1().toBase64();
    // The digest runs over the Base64 texts of nonce and password with criado between them, the
    // same strings the token then carries.
    const QByteArray id =
        QCryptographicHash::hash(nonce + criado.toLatin1() + senha, QCryptographicHash::Sha1).toBase64();
    TokenWsse t(QStringLiteral("UsernameToken-") + QString::fromLatin1(id), AUsuario,
                QString::fromLatin1(senha));
    t.Incluir(QStringLiteral("wsse:Nonce"), QString::fromLatin1(nonce), QStringLiteral("EncodingType"),
              QStringLiteral(TALVEX_WSS_BASE64));
    t.Incluir(QStringLiteral("wsu:Created"), criado);
    return t.Xml();
}

QString TRUVeNFSeXWebserviceSSInformatica203::CabecalhoSoap() {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner);
    // A null owner, or a provider of another class, leaves p null, and the system's generator and
    // clock serve instead.
    auto* p = n ? dynamic_cast<providers::TRUVeNFSeProviderSSInformatica203*>(n->Provider().get()) : nullptr;
    const quint32 nonce = p && p->Sorteio ? p->Sorteio() : QRandomGenerator::global()->bounded(99999999u);
    const QDateTime agora = p && p->Relogio ? p->Relogio() : QDateTime::currentDateTime();
    // Without an NFSe configuration a token is still built, its state, user and CNPJ empty.
    if (!c)
        return TokenSSInformatica(nonce, agora, QString(), QString(), QString());
    return TokenSSInformatica(nonce, agora, c->WebServices().UF(), c->Geral().Emitente.WSUser.trimmed(),
                              c->Geral().Emitente.CNPJ);
}

QString TRUVeNFSeXWebserviceSSInformatica203::ExtrairRetorno(const QString& ARetorno,
                                                             const QStringList& ACaminho) {
    QStringList caminho = ACaminho;
    // The test looks at the raw text, before any parsing; when the name occurs nowhere, that level
    // would lead to no node, so the copied path loses it.
    if (!ARetorno.contains(QLatin1String("nfseDadosMsg")))
        caminho.removeAll(QStringLiteral("nfseDadosMsg"));
    return TRUVeNFSeXWebserviceSoap11::ExtrairRetorno(ARetorno, caminho);
}

namespace providers {

void TRUVeNFSeProviderSSInformatica203::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv2::VerificarChavesRequeridas(R);
    ExigirLogin(R, false);
    // The token's password is made of it.
    ExigirDoEmitente(R, Owner().Configuracoes().Geral().Emitente.CNPJ, "CNPJ",
                     QStringLiteral("o CNPJ da empresa"));
}

} // namespace providers

} // namespace talvex::nfse
