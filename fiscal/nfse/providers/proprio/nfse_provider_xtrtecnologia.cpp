#include "fiscal/nfse/providers/proprio/nfse_provider_xtrtecnologia.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/proprio/campos_xtrtecnologia.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"

namespace talvex::nfse {

using Json = TRUVeJSONObject;

// --- the writer --------------------------------------------------------------------------------------------

bool TNFSeW_XTRTecnologia::GerarXml() {
    LinhasTxt().clear();
    LinhasTxt() << leiaute::textoJson(*this, campos::xtrtecnologia::leiautes::rps, *NFSe, Ganchos());
    return true;
}

const leiaute::Ganchos& TNFSeW_XTRTecnologia::Ganchos() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        json_nota::Inteiros(g);
        using P = IRUVeNFSeXProvider;
        g.codigos<TTipoTributacaoRPS>("modalidade", &P::TipoTributacaoRPSToStr, &P::StrToTipoTributacaoRPS)
            .par("tributavel", TnfseSimNao::snSim, "S", TnfseSimNao::snNao, "N");
        // The emission date in the Brazilian form, without the time at exactly midnight.
        g.conversao(
            "dataEmissao",
            [](const Contexto&, const Ref& r) {
                const QDateTime& d = r.data();
                if (!d.isValid())
                    return QString();
                return d.toString(d.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                          : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            },
            [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
                r.data() = leiaute::dataBrasileiraLida(c, pai, f, r.data());
            });
        // The city's marker of its test environment in place of the key.
        g.escritoTexto("usuario", [](const Contexto& c) { return c.escritor->Usuario; })
            .escritoTexto("chave",
                          [](const Contexto& c) {
                              return c.escritor->Ambiente == TRUVeTipoAmbiente::taHomologacao
                                         ? QStringLiteral("homologacao")
                                         : c.escritor->ChaveAcesso;
                          })
            .escritoTexto("ano",
                          [](const Contexto& c) { return QString::number(c.nota.Competencia.date().year()); })
            .escritoTexto(
                "mes", [](const Contexto& c) { return QString::number(c.nota.Competencia.date().month()); })
            .escritoTexto("posicao", [](const Contexto& c) { return QString::number(c.posicao + 1); });
        return g;
    }();
    return ganchos;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderXTRTecnologia::LerErros(const Json& AResposta, TNFSeWebserviceResponse& R) {
    json_nota::LerMensagens(AResposta, R, campos::xtrtecnologia::respostas::erros);
}

} // namespace providers

} // namespace talvex::nfse
