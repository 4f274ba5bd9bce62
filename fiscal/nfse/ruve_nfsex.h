#pragma once

// The NFS-e component: its settings, the note list, one answer per operation, the provider chosen for the
// municipality, the attached DANFSe and the component's status. Each operation clears its answer, fills
// the request and hands over to the provider; the municipality's errors come back in the answer. Which
// provider class serves a municipality is the provider manager's to say; the component is given the
// manager's lookup, so that this frame needs none of the providers.

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_requisicoes.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QDateTime>
#include <functional>

class TRUVeNFSeXDANFSeClass;

namespace talvex::nfse {
class TNFSe;
class TNotasFiscais;
class TWebServices;
} // namespace talvex::nfse

class TRUVeNFSeX : public TRUVeDFe, public talvex::nfse::ISelecaoProvedor {
public:
    // The provider object of the component's current settings (provider, version, own API), or none.
    using TFabricaProvider = std::function<talvex::nfse::IRUVeNFSeXProviderPtr(TRUVeNFSeX&)>;

    explicit TRUVeNFSeX(TFabricaProvider AFabrica = TFabricaProvider());
    ~TRUVeNFSeX() override;

    TConfiguracoesNFSe& Configuracoes() {
        return static_cast<TConfiguracoesNFSe&>(TRUVeDFe::Configuracoes());
    }
    const TFabricaProvider& FabricaProvider() const { return FFabrica; }
    void SetFabricaProvider(TFabricaProvider AFabrica) { FFabrica = std::move(AFabrica); }

    RUVeNFSeXConversao::TStatusRUVeNFSe Status() const { return FStatus; }
    // Fires OnStatusChange when the status changes.
    void SetStatus(RUVeNFSeXConversao::TStatusRUVeNFSe stNewStatus);
    // Null until a city lookup selected a provider.
    talvex::nfse::IRUVeNFSeXProviderPtr Provider() const { return FProvider; }

    // Drops the provider, asks for the one of the current settings and copies what it requires, offers and
    // allows into the settings. False when none serves them.
    bool SetProvider();
    void SetProvedor(RUVeNFSeXConversao::TnfseProvedor aProvedor, RUVeNFSeXConversao::TVersaoNFSe aVersao);

    // Makes sure the city table is loaded and parsed.
    void LerCidades();
    const talvex::nfse::TabelaCidades& Cidades() const { return FCidades; }

    // A text to save, log or show, with the issuer's web-service secrets masked.
    QString TextoSeguro(const QString& texto);

    // The identifier the note's files are named by.
    QString GetNumID(const talvex::nfse::TNFSe* ANFSe);

    talvex::nfse::TNotasFiscais& NotasFiscais() { return *FNotasFiscais; }
    talvex::nfse::TWebServices& WebService() { return *FWebService; }
    // The attached printout (not owned); linking detaches the former one.
    TRUVeNFSeXDANFSeClass* DANFSE() const { return FDANFSE; }
    void SetDANFSE(TRUVeNFSeXDANFSeClass* AValue);
    void Notification(const void* AComponent) override;

    // The follow-up waits of Emitir (milliseconds); a test gives its own clock.
    std::function<void(unsigned)> Aguardar;

    // Operations. Each needs a provider ("Nenhum provedor selecionado"), clears its answer, fills it and
    // calls the provider once.
    void GerarLote(const QString& aLote, int aqMaxRps = 50,
                   RUVeNFSeXConversao::TmodoEnvio aModoEnvio = RUVeNFSeXConversao::TmodoEnvio::meAutomatico);
    void Emitir(const QString& aLote,
                RUVeNFSeXConversao::TmodoEnvio aModoEnvio = RUVeNFSeXConversao::TmodoEnvio::meAutomatico,
                bool aImprimir = true);
    void ConsultarSituacao(const QString& AProtocolo, const QString& ANumLote = QString());
    void ConsultarLoteRps(const QString& AProtocolo, const QString& ANumLote = QString());
    void ConsultarNFSePorRps(const QString& ANumRPS, const QString& ASerie, const QString& ATipo,
                             const QString& ACodVerificacao = QString(),
                             const QString& ACNPJTomador = QString(), const QString& ANumLote = QString());
    void ConsultarDPSPorChave(const QString& aChave);
    void ConsultarDPSPorNumero(const QString& aNumero, const QString& aSerie);
    void ConsultarLinkNFSe(const talvex::nfse::TInfConsultaLinkNFSe& AInfConsultaLinkNFSe);
    // With ConsultaNFSe.InfConsultaNFSe as the caller left it.
    void ConsultarNFSe();
    void ConsultarNFSePorNumero(const QString& aNumero, int aPagina = 1);
    void ConsultarNFSePorFaixa(const QString& aNumeroInicial, const QString& aNumeroFinal, int aPagina = 1);
    void ConsultarNFSePorPeriodo(
        const QDateTime& aDataInicial, const QDateTime& aDataFinal, int aPagina = 1,
        const QString& aNumeroLote = QString(),
        RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo = RUVeNFSeXConversao::TtpPeriodo::tpEmissao);
    void ConsultarNFSePorChave(const QString& aChave);
    void ConsultarNFSeServicoPrestadoPorNumero(const QString& aNumero, int aPagina,
                                               const QDateTime& aDataInicial, const QDateTime& aDataFinal,
                                               RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeServicoPrestadoPorPeriodo(const QDateTime& aDataInicial, const QDateTime& aDataFinal,
                                                int aPagina, RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeServicoPrestadoPorTomador(const QString& aCNPJ, const QString& aInscMun, int aPagina,
                                                const QDateTime& aDataInicial, const QDateTime& aDataFinal,
                                                RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeServicoPrestadoPorIntermediario(const QString& aCNPJ, const QString& aInscMun,
                                                      int aPagina, const QDateTime& aDataInicial,
                                                      const QDateTime& aDataFinal,
                                                      RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeServicoTomadoPorNumero(const QString& aNumero, int aPagina,
                                             const QDateTime& aDataInicial, const QDateTime& aDataFinal,
                                             RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeServicoTomadoPorPeriodo(const QDateTime& aDataInicial, const QDateTime& aDataFinal,
                                              int aPagina, RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeServicoTomadoPorTomador(const QString& aCNPJ, const QString& aInscMun, int aPagina,
                                              const QDateTime& aDataInicial, const QDateTime& aDataFinal,
                                              RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeServicoTomadoPorIntermediario(const QString& aCNPJ, const QString& aInscMun,
                                                    int aPagina, const QDateTime& aDataInicial,
                                                    const QDateTime& aDataFinal,
                                                    RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeServicoTomadoPorPrestador(const QString& aCNPJ, const QString& aInscMun, int aPagina,
                                                const QDateTime& aDataInicial, const QDateTime& aDataFinal,
                                                RUVeNFSeXConversao::TtpPeriodo aTipoPeriodo);
    void ConsultarNFSeGenerico(const talvex::nfse::TInfConsultaNFSe& aInfConsultaNFSe);
    // A CodMunicipio of 0 becomes the settings' municipality, in the caller's object too.
    void CancelarNFSe(talvex::nfse::TInfCancelamento& aInfCancelamento);
    void SubstituirNFSe(const QString& ANumNFSe, const QString& ASerieNFSe, const QString& ACodCancelamento,
                        const QString& AMotCancelamento, const QString& ANumLote,
                        const QString& ACodVerificacao, const QString& ANumNFSeSub);
    void SubstituirNFSe(talvex::nfse::TInfCancelamento& aInfCancelamento);
    void GerarToken();
    void EnviarEvento(const talvex::nfse::TInfEvento& aInfEvento);
    void ConsultarEvento(const QString& aChave);
    void ConsultarEvento(const QString& aChave, RUVeNFSeXConversao::TtpEvento atpEvento);
    void ConsultarEvento(const QString& aChave, RUVeNFSeXConversao::TtpEvento atpEvento, int aNumSeq);
    void ConsultarDFe(const QString& aCNPJ, int aNSU);
    void ConsultarDFe(int aNSU);
    void ConsultarDFe(const QString& aChave);
    void ConsultarParametros(RUVeNFSeXConversao::TParamMunic ATipoParamMunic, const QString& ACodigoServico,
                             const QDateTime& ACompetencia, const QString& ANumeroBeneficio);
    void ConsultarSeqRps();
    void ObterDANFSE(const QString& aChave);

    // SHA-512 in lower-case hexadecimal of the printable ASCII of the text followed by the access key.
    QString GerarIntegridade(const QString& axml);
    // The invoice's public link from the city's templates; the first note's invoice, or a blank one.
    QString LinkNFSe(const QString& ANumNFSe, const QString& ACodVerificacao, const QString& AChaveAcesso,
                     const QString& AValorServico, const QString& aID = QString());

    // Status stNFSeEmail while sending, idle afterwards, also after a failure.
    bool EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                     const QStringList& sCC = {}, const QStringList& Anexos = {},
                     QIODevice* StreamNFSe = nullptr, const QString& NomeArq = QString(),
                     const QStringList& sReplyTo = {}, const QStringList& sBCC = {}) override;

    QString GetNomeModeloDFe() override { return QStringLiteral("NFSe"); }
    QString GetNameSpaceURI() override { return QString(); }

    // The city lookup's side.
    bool SetProvider(RUVeNFSeXConversao::TnfseProvedor AProvedor, RUVeNFSeXConversao::TVersaoNFSe AVersao,
                     bool AAPIPropria) override;
    void LiberarProvider() override { FProvider.reset(); }
    bool TemProvider() const override { return FProvider != nullptr; }
    RUVeNFSeXConversao::TLayout LayoutProvider() const override;
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe AVersao) const override;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe AVersao) override;

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

private:
    talvex::nfse::IRUVeNFSeXProvider& ProviderExigido();

    TFabricaProvider FFabrica;
    std::unique_ptr<talvex::nfse::TNotasFiscais> FNotasFiscais;
    std::unique_ptr<talvex::nfse::TWebServices> FWebService;
    TRUVeNFSeXDANFSeClass* FDANFSE = nullptr;
    talvex::nfse::IRUVeNFSeXProviderPtr FProvider;
    RUVeNFSeXConversao::TStatusRUVeNFSe FStatus = RUVeNFSeXConversao::TStatusRUVeNFSe::stNFSeIdle;
    talvex::nfse::TabelaCidades FCidades;
};
