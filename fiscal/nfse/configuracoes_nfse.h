#pragma once

// Settings of the NFS-e component: the fiscal frame's groups, with the municipality that selects provider,
// layout version and options, the issuer's credentials at the municipality, what the chosen provider
// requires and offers, and the folders of RPS, notes, cancellations and events.

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace talvex::nfse {

class TDadosEmitente {
public:
    void Assign(const TDadosEmitente& Source) { *this = Source; }
    QString NomeFantasia, InscricaoEstadual, Endereco, Numero, CEP, Bairro, Complemento, Municipio, UF,
        CodigoMunicipio, Telefone, Email;
};

// Identity and credentials at the municipality; the four web-service secrets are stored protected.
class TEmitenteConfNFSe {
public:
    void Assign(const TEmitenteConfNFSe& Source) { *this = Source; }
    QString CNPJ, InscMun, CodigoImobiliario, RazSocial, WSUser, WSSenha, WSFraseSecr, WSChaveAcesso,
        WSChaveAutoriz;
    TDadosEmitente DadosEmitente;
};

// What the selected provider requires and allows (the provider's own records), and which of its services
// the settings show; filled when a provider is selected.
using TAutenticacao = TRUVeNFSeXAutenticacao;
using TParticularidades = TRUVeNFSeXParticularidades;

class TServicosDispobilizados {
public:
    bool EnviarLoteAssincrono = false, EnviarLoteSincrono = false, EnviarUnitario = false,
         ConsultarSituacao = false, ConsultarLote = false, ConsultarRps = false, ConsultarNfse = false,
         ConsultarFaixaNfse = false, ConsultarServicoPrestado = false, ConsultarServicoTomado = false,
         CancelarNfse = false, SubstituirNfse = false, GerarToken = false, EnviarEvento = false,
         ConsultarEvento = false, ConsultarDFe = false, ConsultarParam = false, ConsultarSeqRps = false,
         ConsultarLinkNfse = false, ConsultarNfseChave = false, TestarEnvio = false;
};

// The component side of a city lookup, implemented by the owner of the provider objects (the NFS-e
// component, once providers exist). Without one the lookup fills the settings and selects nothing.
class ISelecaoProvedor {
public:
    virtual ~ISelecaoProvedor() = default;
    // Creates the provider for the city in place of any other; false when none serves it.
    virtual bool SetProvider(RUVeNFSeXConversao::TnfseProvedor AProvedor,
                             RUVeNFSeXConversao::TVersaoNFSe AVersao, bool AAPIPropria) = 0;
    // Drops the provider after a failed lookup, so that nothing goes to the previous city.
    virtual void LiberarProvider() = 0;
    virtual bool TemProvider() const = 0;
    // Of the selected provider.
    virtual RUVeNFSeXConversao::TLayout LayoutProvider() const = 0;
    virtual bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe AVersao) const = 0;
    virtual void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe AVersao) = 0;
};

} // namespace talvex::nfse

class TRUVeNFSeX;

class TGeralConfNFSe : public TGeralConf {
    // The component copies the selected provider's flags in.
    friend class TRUVeNFSeX;

public:
    explicit TGeralConfNFSe(TConfiguracoes* AOwner);
    ~TGeralConfNFSe() override;
    void Assign(const TGeralConf& DeGeralConf) override;
    void GravarIni(TCustomIniFile& AIni) override;
    void LerIni(TCustomIniFile& AIni) override;

    // The municipality's IBGE code; a non-zero code looks the city up at once (and may raise).
    int CodigoMunicipio() const { return FCodigoMunicipio; }
    void SetCodigoMunicipio(int AValue);
    // Fills provider, version and options from the city table; raises ERUVeNFSeException when the city has
    // no provider. Does nothing for settings without a component.
    void LerParamsMunicipio();
    // Who selects the provider objects; not owned, none by default.
    talvex::nfse::ISelecaoProvedor* SelecaoProvedor() const { return FSelecaoProvedor; }
    void SetSelecaoProvedor(talvex::nfse::ISelecaoProvedor* AValue) { FSelecaoProvedor = AValue; }
    RUVeNFSeXConversao::TnfseProvedor Provedor = RUVeNFSeXConversao::TnfseProvedor::proNenhum;
    RUVeNFSeXConversao::TVersaoNFSe Versao() const { return FVersao; }
    void SetVersao(RUVeNFSeXConversao::TVersaoNFSe AValue);
    const QString& xProvedor() const { return FxProvedor; }
    const QString& xMunicipio() const { return FxMunicipio; }
    const QString& xUF() const { return FxUF; }
    QString CNPJPrefeitura;
    bool ConsultaLoteAposEnvio = true;
    bool ConsultaAposCancelar = true;
    talvex::nfse::TEmitenteConfNFSe Emitente;
    bool MontarPathSchema = true;
    RUVeNFSeXConversao::TLayout Layout() const { return FLayout; }
    RUVeNFSeXConversao::TLayoutNFSe LayoutNFSe = RUVeNFSeXConversao::TLayoutNFSe::lnfsProvedor;
    RUVeNFSeXConversao::TAssinaturas Assinaturas = RUVeNFSeXConversao::TAssinaturas::taConfigProvedor;
    // The city table of the last city lookup (shared with the component and the provider).
    const talvex::nfse::TabelaCidades& PIniParams() const { return FPIniParams; }
    const talvex::nfse::TAutenticacao& Autenticacao() const { return FAutenticacao; }
    const talvex::nfse::TServicosDispobilizados& ServicosDisponibilizados() const { return FServicos; }
    talvex::nfse::TParticularidades Particularidades;
    RUVeNFSeXConversao::TFormatoDiscriminacao FormatoDiscriminacao =
        RUVeNFSeXConversao::TFormatoDiscriminacao::fdNenhum;
    bool APIPropria() const { return FAPIPropria; }
    bool GerarTodasSecoes = false;
    bool Documentar = false;

private:
    int FCodigoMunicipio = 0;
    RUVeNFSeXConversao::TVersaoNFSe FVersao = RUVeNFSeXConversao::TVersaoNFSe::ve100;
    QString FxProvedor, FxMunicipio, FxUF;
    RUVeNFSeXConversao::TLayout FLayout = RUVeNFSeXConversao::TLayout::loABRASF;
    talvex::nfse::TabelaCidades FPIniParams;
    talvex::nfse::ISelecaoProvedor* FSelecaoProvedor = nullptr;
    talvex::nfse::TAutenticacao FAutenticacao;
    talvex::nfse::TServicosDispobilizados FServicos;
    bool FAPIPropria = false;
};

class TArquivosConfNFSe : public TArquivosConf {
public:
    explicit TArquivosConfNFSe(TConfiguracoes* AOwner);
    void Assign(const TArquivosConf& DeArquivosConf) override;
    void GravarIni(TCustomIniFile& AIni) override;
    void LerIni(TCustomIniFile& AIni) override;

    // Each folder is created when missing. Events go with the notes: there is no folder of their own.
    QString GetPathGer(const QString& CNPJ = QString(), const QString& IE = QString(),
                       const QDateTime& Data = QDateTime(), bool ACriar = true);
    QString GetPathRPS(const QString& CNPJ = QString(), const QString& IE = QString(),
                       const QDateTime& Data = QDateTime());
    // ACriar false: the folder only named, as a note is named while saving is off.
    QString GetPathNFSe(const QString& CNPJ = QString(), const QString& IE = QString(),
                        const QDateTime& Data = QDateTime(), bool ACriar = true);
    QString GetPathCan(const QString& CNPJ = QString(), const QString& IE = QString(),
                       const QDateTime& Data = QDateTime());
    QString GetPathEvento(const QString& CNPJ = QString(), const QString& IE = QString(),
                          const QDateTime& Data = QDateTime());

    bool EmissaoPathNFSe = false;
    QString PathGer, PathRPS, PathNFSe, PathCan;
    bool NomeLongoNFSe = false;
    bool TabServicosExt() const { return FTabServicosExt; }
    void SetTabServicosExt(bool AValue) { FTabServicosExt = AValue; }
    // The program's "TabServicos.ini" unless set; not kept in the settings file.
    QString IniTabServicos();
    void SetIniTabServicos(const QString& AValue) { FIniTabServicos = AValue; }

private:
    QString pastaOuGeral(const QString& propria, const QString& literal, const QString& CNPJ,
                         const QString& IE, const QDateTime& Data, bool criar = true);
    bool FTabServicosExt = false;
    QString FIniTabServicos;
};

class TConfiguracoesNFSe : public TConfiguracoes {
public:
    explicit TConfiguracoesNFSe(TRUVeDFe* AOwner = nullptr);

    std::unique_ptr<TGeralConf> CriarGeralConf() override;
    std::unique_ptr<TArquivosConf> CriarArquivosConf() override;
    // Files, general, web services and certificates, in that order.
    void Assign(const TConfiguracoes& DeConfiguracoes) override;

    TGeralConfNFSe& Geral() const { return static_cast<TGeralConfNFSe&>(*TConfiguracoes::Geral); }
    TArquivosConfNFSe& Arquivos() const { return static_cast<TArquivosConfNFSe&>(*TConfiguracoes::Arquivos); }
    TWebServicesConf& WebServices() const { return *TConfiguracoes::WebServices; }
    TCertificadosConf& Certificados() const { return *TConfiguracoes::Certificados; }
};
