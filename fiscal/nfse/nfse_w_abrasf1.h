#pragma once

// The ABRASF 1.00 RPS writer: one note becomes the "Rps" document holding one "InfRps" that the family's
// batch wraps. Every element comes from the layout's field descriptions (campos_abrasf1*.h) with the
// occurrence its setting gives; a municipal writer changes the settings after DefinirConfiguracao and
// overrides the group operations, several of which are empty hooks here, at the places its city adds
// elements.

#include "fiscal/nfse/campos_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf_ini.h"

#include <concepts>
#include <memory>
#include <vector>

namespace talvex::dfe {
class GrupoWriter;
}

namespace talvex::nfse {

class TNFSeW_ABRASFv1 : public TNFSeW_ABRASF, public TOcorrenciasABRASFv1 {
public:
    explicit TNFSeW_ABRASFv1(IRUVeNFSeXProvider& AOwner);

    bool GerarXml() override;
    void DefinirConfiguracao() override;

    bool GerarTagTomadorMesmoVazia = false, GerarAtividadeEventoAposConstrucaoCivil = false,
         GerarAtividadeEventoAposIncentivoFiscal = false;

    // The INI sections of this family only: the payment condition and the instalments, which write
    // nothing here.
    virtual void GerarIniCondicaoPagamento(TCustomIniFile&) {}
    virtual void GerarIniParcelas(TCustomIniFile&) {}
    void GerarIniSecoes(TCustomIniFile& AINIRec) override;

    using No = std::unique_ptr<TRUVeXmlNode>;
    using Nos = std::vector<No>;

    virtual No GerarInfRps();
    virtual No GerarIdentificacaoRps();
    virtual No GerarRpsSubstituido();
    virtual No GerarServico();
    virtual No GerarValores();
    virtual Nos GerarItensServico();
    virtual No GerarPrestador();
    virtual No GerarTomador();
    virtual No GerarIdentificacaoTomador();
    virtual No GerarEnderecoTomador();
    virtual No GerarContatoTomador();
    virtual No GerarIntermediarioServico();
    virtual No GerarConstrucaoCivil();
    // Where municipal writers add their groups; nothing here.
    virtual No GerarDepoisItemListaServico() { return nullptr; }
    virtual No GerarEventos() { return nullptr; }
    virtual No GerarEnderecoEvento() { return nullptr; }
    virtual No GerarEndExtEvento() { return nullptr; }
    virtual No GerarCondicaoPagamento() { return nullptr; }
    virtual Nos GerarParcelas() { return {}; }
    virtual No GerarDestinatario() { return nullptr; }
    virtual No GerarDadosImovel() { return nullptr; }
    virtual No GerarExportacao() { return nullptr; }
    virtual No GerarCodigoMunicipioServico();
    virtual Nos GerarCodigoMunicipioTomador();

protected:
    int ocorrencias(const campos::abrasf1::Elemento& e) const {
        return e.ocorrencia ? this->*e.ocorrencia : e.fixa;
    }
    void campo(talvex::dfe::GrupoWriter& g, const campos::abrasf1::Elemento& e, const QVariant& valor);
    No campo(const campos::abrasf1::Elemento& e, const QVariant& valor);
    // An amount of the model with every digit it holds, never through a double.
    template <class V>
    requires std::same_as<V, DecimalExato>
    void campo(talvex::dfe::GrupoWriter& g, const campos::abrasf1::Elemento& e, const V& valor) {
        campo(g, e, QVariant::fromValue(valor));
    }
    // The CpfCnpj group of a taker or intermediary: Cnpj over 11 digits, Cpf otherwise.
    No GerarCpfCnpjParte(const QString& ADocumento);
};

} // namespace talvex::nfse
