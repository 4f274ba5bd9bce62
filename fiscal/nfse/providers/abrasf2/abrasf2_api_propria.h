#pragma once

// An own-API variant on the national layout whose vendor's SOAP service also takes the city's messages in
// the ABRASF 2.x form. The national operations (query by key, events and their query, distribution,
// parameters, DANFSE) go as JSON through the national provider; every other one goes as XML to the
// operation's address itself, its message built by an ABRASF 2.x provider made over the same component
// (set for the variant's names and namespace, reading into the same notes, never installed).
//
//     class TAbrasf2DaXYZ final : public TFamiliaAbrasf2DaApiPropria { ... };   // the family's settings
//     class TRUVeNFSeProviderXYZAPIPropria
//         : public TProvedorApiPropriaSoap<TAbrasf2DaXYZ, TNFSeW_XYZ, TNFSeR_XYZ, TRUVeNFSeXWebserviceXYZ> {
//         ...
//     };
//
// or, in a provider's data file, "familia TAbrasf2DaXYZ : TFamiliaAbrasf2DaApiPropria" and the classe's
// "modelo TProvedorApiPropriaSoap TAbrasf2DaXYZ" (scripts/gen-nfse-provedor).

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <memory>

namespace talvex::nfse {

// The variant's client: the national operations as plain requests over the transport, but the query by DPS
// and the event, which go as the vendor's SOAP operations (from its table).
template <class Transporte>
class TClienteApiPropriaSoap : public providers::TClienteOperacoesNacionais<Transporte> {
public:
    using providers::TClienteOperacoesNacionais<Transporte>::TClienteOperacoesNacionais;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override {
        return Transporte::ConsultarNFSePorRps(ACabecalho, AMSG);
    }
    QString EnviarEvento(const QString& ACabecalho, const QString& AMSG) override {
        return Transporte::EnviarEvento(ACabecalho, AMSG);
    }
};

} // namespace talvex::nfse

namespace talvex::nfse::providers {

// The family's message builders an own-API variant borrows; the family never sends anything itself.
class TFamiliaAbrasf2DaApiPropria : public TRUVeNFSeProviderABRASFv2 {
public:
    using TRUVeNFSeProviderABRASFv2::TRUVeNFSeProviderABRASFv2;

    using TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeporFaixa;
    using TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeServicoPrestado;
    using TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeServicoTomado;
    // The answers' reading and the builders a variant takes whole.
    using TRUVeNFSeProviderABRASFv2::CompNfseDaLista;
    using TRUVeNFSeProviderABRASFv2::LerMensagensRetorno;
    using TRUVeNFSeProviderABRASFv2::LerRetorno;
    using TRUVeNFSeProviderABRASFv2::PrepararCancelaNFSe;
    using TRUVeNFSeProviderABRASFv2::PrepararConsultaLoteRps;
    using TRUVeNFSeProviderABRASFv2::TratarRetornoCancelaNFSe;
    using TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaLoteRps;
    using TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSe;
    using TRUVeNFSeProviderABRASFv2::TratarRetornoSubstituiNFSe;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo) override {
        return nullptr;
    }
};

template <class FamiliaAbrasf, class Escritor, class Leitor, class Cliente>
class TProvedorApiPropriaSoap
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, Escritor, Leitor, Cliente> {
    using Base = TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, Escritor, Leitor, Cliente>;

public:
    using Base::Base;

    // The national provider's settings; the family is made again for the new configuration.
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override {
        Base::DefinirConfiguracao(AConfiguracoes);
        FFamilia.reset();
    }

protected:
    FamiliaAbrasf& Familia() {
        if (!FFamilia)
            FFamilia = TRUVeNFSeXProvider::Criar<FamiliaAbrasf>(this->Owner());
        return *FFamilia;
    }

    // A SOAP request goes to the operation's address itself, whatever path a national request left.
    void PrepararSoap() {
        this->FPath.clear();
        this->FMethod = QStringLiteral("POST");
    }

    // The emission's element (the synchronous batch's, one generation's for a unitary or automatic sending,
    // else the batch's) with its declaration and the signed DPS list, each without line breaks.
    struct TEmissaoSoap {
        QString raiz, declaracao, lista;
    };
    // The emission's list of DPS; a unitary one written whole. False when nothing is left to write: the
    // notes refused, or the message written already.
    bool PrepararEmissaoSoap(TNFSeEmiteResponse& R, TEmissaoSoap& AEmissao) {
        using RUVeNFSeXConversao::TmodoEnvio;
        PrepararSoap();
        TNotasFiscais& notas = this->Owner().NotasFiscais();
        if (!this->ConferirRpsDoEnvio(R, notas.Count()))
            return false;
        const TConfigMsgDados& m = this->ConfigMsgDados;
        const bool unitario =
            R.ModoEnvio == TmodoEnvio::meUnitario || R.ModoEnvio == TmodoEnvio::meAutomatico;
        const TDocElement& e = R.ModoEnvio == TmodoEnvio::meLoteSincrono ? m.LoteRpsSincrono
                               : unitario                                ? m.GerarNFSe
                                                                         : m.LoteRps;
        AEmissao.raiz = e.DocElemento;
        AEmissao.declaracao = this->DeclaracaoNameSpace(e.xmlns);
        const bool assinar =
            (this->ConfigAssinar.Rps && !unitario) || (this->ConfigAssinar.RpsGerarNFSe && unitario);
        AEmissao.lista.clear();
        for (int i = 0; i < notas.Count(); ++i)
            AEmissao.lista += this->RpsDaMensagem(*notas[i], assinar, AEmissao.declaracao,
                                                  [](const QString& x) { return nacional::semQuebras(x); });
        if (!unitario)
            return true;
        R.ArquivoEnvio = QLatin1Char('<') + AEmissao.raiz + AEmissao.declaracao + QLatin1Char('>') +
                         AEmissao.lista + QStringLiteral("</") + AEmissao.raiz + QLatin1Char('>');
        return false;
    }

    static bool OperacaoNacional(RUVeNFSeXConversao::TMetodo M) {
        using RUVeNFSeXConversao::TMetodo;
        return M == TMetodo::tmConsultarEvento || M == TMetodo::tmConsultarDFe ||
               M == TMetodo::tmConsultarParam || M == TMetodo::tmConsultarNFSePorChave ||
               M == TMetodo::tmObterDANFSE;
    }

    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override {
        if (OperacaoNacional(M)) {
            this->FMimeType = QStringLiteral("application/json");
        } else {
            PrepararSoap();
            this->FMimeType = QStringLiteral("text/xml");
        }
        return Base::InstanciarClienteWebservice(M);
    }

    // By key through the national API; by number, range or period as the family's range query; the
    // services rendered and taken as the family's; any other kind is "X001", nothing sent.
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) override {
        using RUVeNFSeXConversao::TMetodo;
        using RUVeNFSeXConversao::TtpConsulta;
        const TtpConsulta tipo = R.InfConsultaNFSe().tpConsulta;
        if (tipo == TtpConsulta::tcPorChave) {
            this->PrepararConsultaNFSeporChave(R);
            return;
        }
        PrepararSoap();
        switch (tipo) {
        case TtpConsulta::tcPorNumero:
        case TtpConsulta::tcPorFaixa:
        case TtpConsulta::tcPorPeriodo:
            R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
            Familia().PrepararConsultaNFSeporFaixa(R);
            return;
        case TtpConsulta::tcServicoPrestado:
            R.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
            Familia().PrepararConsultaNFSeServicoPrestado(R);
            return;
        case TtpConsulta::tcServicoTomado:
            R.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
            Familia().PrepararConsultaNFSeServicoTomado(R);
            return;
        default:
            R.Metodo = TMetodo::tmConsultarNFSe;
            this->AdicionarErro(R, QStringLiteral("X001"),
                                QStringLiteral("Serviço não implementado pelo Provedor."));
            return;
        }
    }

private:
    std::shared_ptr<FamiliaAbrasf> FFamilia;
};

} // namespace talvex::nfse::providers
