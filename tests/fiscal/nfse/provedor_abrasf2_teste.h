/*
 * Lets the tests run the family's real message and answer code, adding just what a city decides
 * for itself. The configured version picks both the schema here and the writer's layout, so the
 * two tests for 2.04 must stay in step or messages would fail their own schema. Each operation's
 * message ends in a client built for that call, which wraps it in the city's action element and
 * sends it to the URL configured for the method.
 */
#pragma once

// A municipal provider of the ABRASF 2.0x family as such a file is written: the family's writer and reader,
// its signing switches and schemas, and a SOAP client naming one action per operation. Its city answers in
// SOAP 1.1; one switch moves it to SOAP 1.2.

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/ruve_nfsex.h"

namespace talvex::nfse::teste {

inline const QString kNsAbrasf = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
inline const QString kNsCidade = QStringLiteral("http://nfse.cidade.teste/ws");

class ProvedorAbrasf2Teste : public providers::TRUVeNFSeProviderABRASFv2 {
public:
    using TRUVeNFSeProviderABRASFv2::TRUVeNFSeProviderABRASFv2;
    // Read each time a client is built, so a test may change it on a live provider; the simulated
    // routes must expect the same SOAP version.
    bool soap12 = false;

    void DefinirConfiguracao(TConfiguracoesNFSe& c) override {
        // The base goes first so that the settings below stand over its own.
        TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(c);
        ConfigAssinar.Rps = ConfigAssinar.LoteRps = ConfigAssinar.RpsGerarNFSe = true;
        ConfigAssinar.CancelarNFSe = ConfigAssinar.RpsSubstituirNFSe = true;
        // Every version other than 2.04 falls to the 2.02 schema and the batch without the
        // provider group.
        const bool v204 = c.Geral().Versao() == RUVeNFSeXConversao::TVersaoNFSe::ve204;
        DefinirTodosSchemas(v204 ? QStringLiteral("nfse_v2_04_ns.xsd") : QStringLiteral("nfse_v2_02.xsd"));
        // The 2.04 batch names its provider in a group of its own.
        ConfigMsgDados.GerarPrestadorLoteRps = v204;
    }

    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override {
        auto w = std::make_unique<TNFSeW_ABRASFv2>(*this);
        if (Owner().Configuracoes().Geral().Versao() == RUVeNFSeXConversao::TVersaoNFSe::ve204) {
            // The 2.04 order: the NBS code before the description and the city, the taker as TomadorServico.
            w->NrOcorrDiscriminacao_1 = w->NrOcorrCodigoMunic_1 = -1;
            // The two positions of each field change as a pair, since one takes over what the
            // other gives up.
            w->NrOcorrDiscriminacao_2 = w->NrOcorrCodigoMunic_2 = 1;
            w->TagTomador = QStringLiteral("TomadorServico");
        }
        return w;
    }
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe&) override {
        return std::make_unique<TNFSeR_ABRASFv2>(*this);
    }

protected:
    template <class Soap> class Cliente : public Soap {
    public:
        using Soap::Soap;
// Cancelar, for example, sends the action kNsCidade + "/CancelarNfse", wraps AMSG unescaped in a
// CancelarNfse element and names CancelarNfseResposta as the answer. Acao and Resposta must be
// string literals, because they are joined at compile time; the first parameter is ignored.
#define TALVEX_ACAO(Operacao, Acao, Resposta)                                                                \
    QString Operacao(const QString&, const QString& AMSG) override {                                         \
        return this->ProcessarMensagem(kNsCidade + QStringLiteral("/" Acao),                                 \
                                       QStringLiteral("<" Acao " xmlns=\"") + kNsCidade +                    \
                                           QStringLiteral("\">") + AMSG + QStringLiteral("</" Acao ">"),     \
                                       {}, {QStringLiteral(Resposta)});                                      \
    }
        // The answer's name can't be derived from the action: RecepcionarLoteRps is answered by
        // EnviarLoteRpsResposta.
        TALVEX_ACAO(Recepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta")
        TALVEX_ACAO(RecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta")
        TALVEX_ACAO(GerarNFSe, "GerarNfse", "GerarNfseResposta")
        TALVEX_ACAO(ConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta")
        TALVEX_ACAO(ConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta")
        TALVEX_ACAO(ConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta")
        TALVEX_ACAO(ConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado",
                    "ConsultarNfseServicoPrestadoResposta")
        TALVEX_ACAO(ConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado",
                    "ConsultarNfseServicoTomadoResposta")
        TALVEX_ACAO(Cancelar, "CancelarNfse", "CancelarNfseResposta")
        TALVEX_ACAO(SubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")
#undef TALVEX_ACAO
    };

    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo m) override {
        if (soap12)
            return std::make_unique<Cliente<TRUVeNFSeXWebserviceSoap12>>(&Owner(), m, ObterURLPorMetodo(m));
        return std::make_unique<Cliente<TRUVeNFSeXWebserviceSoap11>>(&Owner(), m, ObterURLPorMetodo(m));
    }
};

} // namespace talvex::nfse::teste
