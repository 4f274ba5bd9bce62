/*
 * Holds the component's frame: it links the note list, web-service answers, printout and settings,
 * and keeps one provider chosen for the current settings. A provider, version or city choice leads
 * to SetProvider, which builds the object through the factory and copies its capabilities into the
 * general settings. Those settings hold a pointer back to the component from construction until
 * destruction. File naming and the masking of secrets then depend on both the settings and the
 * current provider.
 */
#include "fiscal/nfse/ruve_nfsex.h"

#include "fiscal/nfse/danfse_class.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"

using namespace RUVeNFSeXConversao;
using talvex::nfse::TNFSe;
using talvex::nfse::TNotasFiscais;
using talvex::nfse::TWebServices;

// The factory may be empty; the component still works, but SetProvider then returns false.
TRUVeNFSeX::TRUVeNFSeX(TFabricaProvider AFabrica)
    : FFabrica(std::move(AFabrica)), FNotasFiscais(std::make_unique<TNotasFiscais>(this)),
      FWebService(std::make_unique<TWebServices>()) {
    Configuracoes().Geral().SetSelecaoProvedor(this);
}

// The printout is detached and the settings lose their pointer to this object first, while the
// members are still alive. The note list was built with this component's address, so it goes
// before the remaining members.
TRUVeNFSeX::~TRUVeNFSeX() {
    SetDANFSE(nullptr);
    Configuracoes().Geral().SetSelecaoProvedor(nullptr);
    FNotasFiscais.reset();
    FWebService.reset();
    FProvider.reset();
}

void TRUVeNFSeX::SetDANFSE(TRUVeNFSeXDANFSeClass* AValue) {
    if (AValue == FDANFSE)
        return;
    TRUVeNFSeXDANFSeClass* antigo = FDANFSE;
    // The new link is stored before either printout is called, so a call back into this method
    // with the same value ends at the equality test.
    FDANFSE = AValue;
    // A printout that already belongs to another component is left alone.
    if (antigo && antigo->RUVeNFSe() == this)
        antigo->Desligar();
    if (AValue && AValue->RUVeNFSe() != this)
        AValue->SetRUVeNFSe(this);
}

// Only the pointer is compared and cleared; the printout itself is not called, since it may be
// going away.
void TRUVeNFSeX::Notification(const void* AComponent) {
    TRUVeDFe::Notification(AComponent);
    if (FDANFSE && AComponent == FDANFSE)
        FDANFSE = nullptr;
}

bool TRUVeNFSeX::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                             const QStringList& sCC, const QStringList& Anexos, QIODevice* StreamNFSe,
                             const QString& NomeArq, const QStringList& sReplyTo, const QStringList& sBCC) {
    SetStatus(TStatusRUVeNFSe::stNFSeEmail);
    try {
        const bool r = TRUVeDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFSe, NomeArq,
                                             sReplyTo, sBCC);
        SetStatus(TStatusRUVeNFSe::stNFSeIdle);
        return r;
    } catch (...) {
        // The status returns to idle before the exception goes on to the caller, so a failed
        // sending doesn't leave the component in the e-mail state.
        SetStatus(TStatusRUVeNFSe::stNFSeIdle);
        throw;
    }
}

// Configuracoes() casts the base's settings statically to TConfiguracoesNFSe, so the object made
// here must be of that type.
std::unique_ptr<TConfiguracoes> TRUVeNFSeX::CriarConfiguracoes() {
    return std::make_unique<TConfiguracoesNFSe>(this);
}

void TRUVeNFSeX::SetStatus(TStatusRUVeNFSe stNewStatus) {
    if (stNewStatus == FStatus)
        return;
    // Stored before the event fires, so a handler that reads Status() sees the new value.
    FStatus = stNewStatus;
    if (OnStatusChange)
        OnStatusChange();
}

bool TRUVeNFSeX::SetProvider() {
    // The former provider is dropped before the factory runs, so after a failed lookup none is
    // left.
    FProvider.reset();
    if (FFabrica)
        FProvider = FFabrica(*this);
    if (!FProvider)
        return false;
    TConfiguracoesNFSe& conf = Configuracoes();
    talvex::nfse::TConfigGeral& g = FProvider->GetConfigGeral();
    // This value goes the other way, from the settings into the provider.
    g.TabServicosExt = conf.Arquivos().TabServicosExt();

    conf.Geral().FAutenticacao = g.Autenticacao();

    // ObterDANFSE has no flag of its own in the settings.
    const talvex::nfse::TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    // Copied flag by flag: a service added to both structures needs its own line here, or the
    // settings won't follow the provider.
    talvex::nfse::TServicosDispobilizados& ds = conf.Geral().FServicos;
    ds.EnviarLoteAssincrono = s.EnviarLoteAssincrono;
    ds.EnviarLoteSincrono = s.EnviarLoteSincrono;
    ds.EnviarUnitario = s.EnviarUnitario;
    ds.ConsultarSituacao = s.ConsultarSituacao;
    ds.ConsultarLote = s.ConsultarLote;
    ds.ConsultarRps = s.ConsultarRps;
    ds.ConsultarNfse = s.ConsultarNfse;
    ds.ConsultarFaixaNfse = s.ConsultarFaixaNfse;
    ds.ConsultarServicoPrestado = s.ConsultarServicoPrestado;
    ds.ConsultarServicoTomado = s.ConsultarServicoTomado;
    ds.CancelarNfse = s.CancelarNfse;
    ds.SubstituirNfse = s.SubstituirNfse;
    ds.GerarToken = s.GerarToken;
    ds.EnviarEvento = s.EnviarEvento;
    ds.ConsultarEvento = s.ConsultarEvento;
    ds.ConsultarDFe = s.ConsultarDFe;
    ds.ConsultarParam = s.ConsultarParam;
    ds.ConsultarSeqRps = s.ConsultarSeqRps;
    ds.ConsultarLinkNfse = s.ConsultarLinkNfse;
    ds.ConsultarNfseChave = s.ConsultarNfseChave;
    ds.TestarEnvio = s.TestarEnvio;

    conf.Geral().Particularidades = g.Particularidades;
    return true;
}

bool TRUVeNFSeX::SetProvider(TnfseProvedor, TVersaoNFSe, bool) {
    // The lookup has already put provider, version and own-API flag into the settings.
    return SetProvider();
}

void TRUVeNFSeX::SetProvedor(TnfseProvedor aProvedor, TVersaoNFSe aVersao) {
    TGeralConfNFSe& g = Configuracoes().Geral();
    g.Provedor = aProvedor;
    g.SetVersao(aVersao);
    if (aProvedor != TnfseProvedor::proNenhum)
        SetProvider();
}

TLayout TRUVeNFSeX::LayoutProvider() const {
    // Without a provider the layout falls back to ABRASF.
    return FProvider ? FProvider->GetConfigGeral().Layout : TLayout::loABRASF;
}

bool TRUVeNFSeX::SuportaVersao(TVersaoNFSe AVersao) const {
    return FProvider && FProvider->SuportaVersao(AVersao);
}

void TRUVeNFSeX::AlteraVersao(TVersaoNFSe AVersao) {
    if (FProvider)
        FProvider->AlteraVersao(AVersao);
}

void TRUVeNFSeX::LerCidades() {
    // The table must be loaded before the parsing below, which reads the lines from the
    // web-service settings.
    talvex::nfse::carregarTabelaCidades(Configuracoes(), [this](const QString& linha) {
        bool tratado = false;
        FazerLog(linha, tratado);
    });
    FCidades.CarregarLinhas(Configuracoes().WebServices().Params);
}

// The note's own number wins over the RPS number, each with its own series: number 123 with series
// A gives "123A", and an empty number falls back to the RPS pair.
QString TRUVeNFSeX::GetNumID(const TNFSe* ANFSe) {
    if (!ANFSe)
        throw ERUVeNFSeException(QStringLiteral("Não foi informado o objeto TNFSe para gerar a chave!"));
    const bool temNumero = !ANFSe->Numero.isEmpty();
    const QString numero = temNumero ? ANFSe->Numero : ANFSe->IdentificacaoRps.Numero;
    const QString serie = temNumero ? ANFSe->SeriePrestacao : ANFSe->IdentificacaoRps.Serie;

    TConfiguracoesNFSe& conf = Configuracoes();
    QString nome;
    if (conf.Arquivos().NomeLongoNFSe) {
        bool ok = false;
        const qint64 n = numero.toLongLong(&ok);
        nome = MontarIdentificadorAAMM(conf.WebServices().UFCodigo(), ANFSe->DataEmissao,
                                       SomenteDigitos(ANFSe->Prestador.IdentificacaoPrestador.CpfCnpj), 56,
                                       ok ? n : 0);
    } else {
        nome = numero + serie;
    }
    // A note a city takes without an RPS number, before it has its own number, is named by its Id.
    if (nome.isEmpty())
        nome = SomenteDigitos(ANFSe->InfID.ID);

    const TGeralConfNFSe& g = conf.Geral();
    // For the national standard, an own API or a note that already has nNFSe, the digits of the
    // invoice's ID replace the name built above, which stays as the fallback when there are none.
    if (g.Provedor == TnfseProvedor::proPadraoNacional || g.APIPropria() || !ANFSe->infNFSe.nNFSe.isEmpty()) {
        const QString id = SomenteDigitos(ANFSe->infNFSe.ID);
        return id.isEmpty() ? nome : id;
    }
    return nome;
}

QString TRUVeNFSeX::TextoSeguro(const QString& texto) {
    const talvex::nfse::TEmitenteConfNFSe& e = Configuracoes().Geral().Emitente;
    // The session's HashIdent is masked along with the issuer's four settings; with no provider,
    // no extra secret forms are passed.
    return talvex::nfse::mascararSegredos(
        texto,
        {e.WSSenha, e.WSFraseSecr, e.WSChaveAcesso, e.WSChaveAutoriz, WebService().AbreSessao().HashIdent},
        Provider() ? Provider()->GetConfigGeral().FormasSegredo : 0u);
}
