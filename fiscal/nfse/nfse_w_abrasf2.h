#pragma once

// The ABRASF 2.0x RPS writer (layouts 2.00 to 2.04): one note becomes the Rps document whose
// InfDeclaracaoPrestacaoServico the family's messages wrap. Every element comes from the layout's field
// descriptions (campos_abrasf2_*.h) with the occurrence its setting gives; a municipal writer changes the
// settings after DefinirConfiguracao and overrides the group operations, several of which are empty hooks
// here.

#include "fiscal/nfse/campos_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf_ini.h"

#include <concepts>
#include <memory>
#include <vector>

namespace talvex::dfe {
class GrupoWriter;
}

namespace talvex::nfse {

class TNFSeW_ABRASFv2 : public TNFSeW_ABRASF, public TOcorrenciasABRASFv2 {
public:
    explicit TNFSeW_ABRASFv2(IRUVeNFSeXProvider& AOwner);

    bool GerarXml() override;
    void DefinirConfiguracao() override;

    bool GerarTagServicos = true, GerarIDDeclaracao = true, GerarTagRps = true, GerarTagNifTomador = false,
         GerarEnderecoExterior = false, GerarAtividadeEventoAposConstrucaoCivil = false,
         GerarAtividadeEventoAposIncentivoFiscal = false;
    // The elements of Servico after Valores, in the order they are written (each under its occurrence
    // setting): the family's order unless a municipal writer gives its city's, leaving out what the city
    // does not take. IdentifNaoExigibilidade is in no order of the family's.
    enum class TElementoServico {
        esIssRetido,
        esResponsavelRetencao,
        esItemListaServico,
        esCodigoCnae,
        esCodigoTributacaoMunicipio_1,
        esDiscriminacao_1,
        esCodigoMunicipio_1,
        esCodigoTributacaoMunicipio_2,
        esCodigoServicoNacional,
        esCodigoNbs,
        esDiscriminacao_2,
        esCodigoMunicipio_2,
        esCodigoPais,
        esExigibilidadeISS,
        esIdentifNaoExigibilidade,
        esOutrasInformacoes,
        esMunicipioIncidencia,
        esNumeroProcesso,
        esInfAdicional,
        esListaItensServico,
    };
    std::vector<TElementoServico> OrdemServico;
    QString TagTomador = QStringLiteral("Tomador");
    QString TagIntermediario = QStringLiteral("Intermediario");

    // The INI sections of this family only: the item services, rooms, item values and deduction data
    // (called per item with its 0-based index), which write nothing here.
    virtual void GerarIniItensServico(TCustomIniFile&) {}
    virtual void GerarIniQuartos(TCustomIniFile&) {}
    virtual void GerarIniItensValores(TCustomIniFile&) {}
    virtual void GerarIniDadosDeducao(TCustomIniFile&, TItemServicoCollectionItem&, int) {}
    // The items, each followed by its deduction data.
    void GerarIniItens(TCustomIniFile& AINIRec) override;
    void GerarIniSecoes(TCustomIniFile& AINIRec) override;

    using No = std::unique_ptr<TRUVeXmlNode>;
    using Nos = std::vector<No>;

    virtual QString ObterNameSpaceInfDeclaracao();
    virtual No GerarInfDeclaracaoPrestacaoServico();
    virtual No GerarRps();
    virtual No GerarIdentificacaoRps();
    virtual No GerarRpsSubstituido();
    virtual No GerarServico();
    virtual No GerarValores();
    virtual No GerarPrestador();
    virtual No GerarTomador();
    virtual No GerarIdentificacaoTomador();
    virtual No GerarEnderecoTomador();
    virtual No GerarContatoTomador();
    virtual No GerarIntermediario();
    virtual No GerarIdentificacaoIntermediario();
    virtual No GerarConstrucaoCivil();
    virtual No GerarEvento();
    virtual No GerarEnderecoEvento();
    virtual No GerarEndExtEvento();
    virtual No GerarStatusRps();
    virtual No GerarTipoRps();
    virtual No GerarListaServicos();
    virtual Nos GerarGruposAposServico();
    // Elements of the declaration between the taker and the intermediary (none in the family).
    virtual Nos GerarGruposAposTomador();
    virtual Nos GerarListaValores();
    virtual No GerarValoresServico();
    virtual No GerarListaItensServico();
    virtual Nos GerarItemServico();
    virtual No GerarEnderecoExteriorTomador();
    virtual No GerarQuartos();
    virtual Nos GerarQuarto();
    virtual No GerarCodigoPaisServico();
    virtual No GerarCodigoPaisTomador();
    virtual No GerarCodigoPaisExterior();

protected:
    // One element of Servico (OrdemServico); a municipal writer replaces the value of one it writes its own
    // way and leaves the others to the family.
    virtual void GerarElementoServico(talvex::dfe::GrupoWriter& g, TElementoServico AElemento);
    // The occurrence an element gets: its setting, or its fixed value.
    int ocorrencias(const campos::abrasf2::Elemento& e) const {
        return e.ocorrencia ? this->*e.ocorrencia : e.fixa;
    }
    void campo(talvex::dfe::GrupoWriter& g, const campos::abrasf2::Elemento& e, const QVariant& valor);
    No campo(const campos::abrasf2::Elemento& e, const QVariant& valor);
    // An amount of the model with every digit it holds, never through a double.
    template <class V>
    requires std::same_as<V, DecimalExato>
    void campo(talvex::dfe::GrupoWriter& g, const campos::abrasf2::Elemento& e, const V& valor) {
        campo(g, e, QVariant::fromValue(valor));
    }
    // A number as the plain-number elements hold it: up to 15 significant digits, no trailing zeros, the
    // writer's decimal character whatever the locale.
    QString NumeroSimples(double valor) const;
    // 1058 and 0 (never set) count as Brazil.
    bool TomadorNoExterior() const;
    // ExigibilidadeISS of the service as a number, with an alert for a code that is none.
    void campoExigibilidadeISS(talvex::dfe::GrupoWriter& g);
};

} // namespace talvex::nfse
