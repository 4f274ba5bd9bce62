#include "fiscal/nfse/providers/abrasf2/nfse_provider_infisc.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The ABRASF namespace of the messages, also the envelope's default one.
constexpr const char* kNameSpaceInfisc = TALVEX_XMLNS_ABRASF;

} // namespace

void TNFSeW_Infisc201::MontarIdRps() {
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    NFSe->InfID.ID = QStringLiteral("rps") + r.Numero + r.Serie;
}

TNFSeW_InfiscAPIPropria::No TNFSeW_InfiscAPIPropria::GerarTribMun() {
    namespace t = campos::nacional::tribMun;
    const TtribMun& x = NFSe->Servico.Valores.tribMun;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("tribMun"));
    g.campo(t::tribISSQN, tribISSQNToStr(x.tribISSQN));
    if (x.cPaisResult > 0)
        g.campo(t::cPaisResult, CodigoPaisToSiglaISO2(x.cPaisResult));
    if (x.tribISSQN == TtribISSQN::tiImunidade)
        g.campo(t::tpImunidade, tpImunidadeToStr(x.tpImunidade));
    g.anexar(GerarExigSusp());
    g.anexar(GerarBM());
    g.campo(t::tpRetISSQN, tpRetISSQNToStr(x.tpRetISSQN));
    talvex::dfe::Campo aliquota = t::pAliq;
    aliquota.ocorrenciasMin =
        x.tpRetISSQN == TtpRetISSQN::trNaoRetido && NFSe->OptanteSN != TOptanteSN::osnNaoOptante ? 1 : 0;
    g.campo(aliquota, x.pAliq);
    return g.fechar();
}

namespace providers {

void TRUVeNFSeProviderInfisc201::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // The messages go without a namespace, the package's file has one: each is checked as the same
    // elements in it (its unprefixed elements take the root's default one), the signed queries without the
    // signature the package does not describe.
    static const QRegularExpression raiz(QStringLiteral("^(\\s*(<\\?[^>]*\\?>)?\\s*<[\\w.-]+)"));
    ValidarAjustada(R, M, [M](const QString& m) {
        return SemAssinaturaDaConsulta(m, M).replace(
            raiz, QStringLiteral("\\1 xmlns=\"") + QLatin1String(kNameSpaceInfisc) + QLatin1Char('"'));
    });
}

void TRUVeNFSeProviderInfisc203::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmCancelarNFSe) {
        ValidarConsultaSemAssinatura(R, M);
        return;
    }
    // The note's series goes in the cancellation, which the package's note identification lacks: the
    // request is checked without it (the one sent keeps it).
    static const QRegularExpression serie(
        QStringLiteral("(<(\\w+:)?IdentificacaoNfse>(?:(?!</(\\w+:)?IdentificacaoNfse>).)*?)"
                       "<(\\w+:)?Serie>[^<]*</(\\w+:)?Serie>"),
        QRegularExpression::DotMatchesEverythingOption);
    ValidarAjustada(R, M, [](const QString& m) { return QString(m).replace(serie, QStringLiteral("\\1")); });
}

void TRUVeNFSeProviderInfiscAPIPropria::PrepararObterDANFSE(TNFSeObterDANFSEResponse& R) {
    if (R.ChaveNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X118"), QStringLiteral("Chave da NFSe não informada."));
        return;
    }
    // The key enters the path: only its own form.
    if (!nacional::conferirChaveNacional(R, R.ChaveNFSe))
        return;
    R.Metodo = TMetodo::tmObterDANFSE;
    PrepararGet(R, QStringLiteral("/nfse/pdf/") + R.ChaveNFSe);
}

const TEventoApiMunicipal* TRUVeNFSeProviderInfiscAPIPropria::EventoMunicipal() const {
    return EventoApiMunicipal(TnfseProvedor::proInfisc);
}

} // namespace providers

} // namespace talvex::nfse
