/*
 * Gathers the options a layout consults and the text builders it calls, for two printouts that
 * share one report base. Independent options are public fields with defaults. Options that depend
 * on one another, such as the tax percentage and its base or one-line and two-line items, are
 * private and change through setters. The builders are const methods that receive their data on
 * each call, with an item index where the text concerns one item, so no note is kept in the fields
 * declared here. Options are therefore set first and the texts requested afterwards.
 */
#pragma once

// The NF-e printouts' own settings and the texts they build from a document: an item's additional
// information with its specific detail (vehicle, medicine, weapon, fuel, traceability), the approximate
// taxes, the referenced documents, the payments, SUFRAMA, the protocol, the contingency notice and the whole
// additional-information box. The layouts derive from these classes; neither prints by itself.

#include "fiscal/dfe/print/print_formatos.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/currency.h"

#include <QSet>
#include <QString>

// The signatures below take these types by reference, so a declaration is enough; code that reads
// their members has to include the model itself.
class TNFe;
class TpagCollectionItem;

// Each value names one field of the vehicle group that can be switched on in DetVeiculos. The sets
// are QSet, which keeps no order, so the sequence of fields in a printed text cannot come from
// iterating the set or from the order of the values here.
enum class TDetVeiculo {
    dv_tpOp,
    dv_chassi,
    dv_cCor,
    dv_xCor,
    dv_pot,
    dv_cilin,
    dv_pesoL,
    dv_pesoB,
    dv_nSerie,
    dv_tpComb,
    dv_nMotor,
    dv_CMT,
    dv_dist,
    dv_anoMod,
    dv_anoFab,
    dv_tpPint,
    dv_tpVeic,
    dv_espVeic,
    dv_VIN,
    dv_condVeic,
    dv_cMod,
    dv_cCorDENATRAN,
    dv_lota,
    dv_tpRest
};
enum class TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum class TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum class TDetCombustivel {
    dc_cProdANP,
    dc_CODIF,
    dc_qTemp,
    dc_UFCons,
    dc_CIDE,
    dc_qBCProd,
    dc_vAliqProd,
    dc_vCIDE
};
enum class TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };
enum class TDescricaoPagamento { icaTipo, icaBandeira, icaAutorizacao };

using TDetVeiculos = QSet<TDetVeiculo>;
using TDetMedicamentos = QSet<TDetMedicamento>;
using TDetArmamentos = QSet<TDetArmamento>;
using TDetCombustiveis = QSet<TDetCombustivel>;
using TDetRastros = QSet<TDetRastro>;
using TDescricaoPagamentos = QSet<TDescricaoPagamento>;

using talvex::dfe::print::FormatarCNPJouCPF;

// Settings and texts of the NF-e printout. The item texts and several document texts are virtual,
// so a layout can replace one of them and leave the others as they are.
class TRUVeNFeDANFEClass : public TRUVeDFeDANFeReport {
public:
    TRUVeNFeDANFEClass();

    RUVeNFeConversao::TImprimirUnidQtdeValor ImprimeValor =
        RUVeNFeConversao::TImprimirUnidQtdeValor::iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    RUVeNFeConversao::TDFeImprimeDescAcrescItem ImprimeDescAcrescItem =
        RUVeNFeConversao::TDFeImprimeDescAcrescItem::idaiSempre;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    // Starts with 7 of the 24 vehicle fields, unlike the four sets that follow, which start with
    // every value of their enumeration. A value added to one of those enumerations stays off by
    // default until it is listed here too.
    TDetVeiculos DetVeiculos = {TDetVeiculo::dv_chassi, TDetVeiculo::dv_xCor,   TDetVeiculo::dv_nSerie,
                                TDetVeiculo::dv_tpComb, TDetVeiculo::dv_nMotor, TDetVeiculo::dv_anoMod,
                                TDetVeiculo::dv_anoFab};
    TDetMedicamentos DetMedicamentos = {TDetMedicamento::dm_nLote, TDetMedicamento::dm_qLote,
                                        TDetMedicamento::dm_dFab, TDetMedicamento::dm_dVal,
                                        TDetMedicamento::dm_vPMC};
    TDetArmamentos DetArmamentos = {TDetArmamento::da_tpArma, TDetArmamento::da_nSerie,
                                    TDetArmamento::da_nCano, TDetArmamento::da_descr};
    TDetCombustiveis DetCombustiveis = {TDetCombustivel::dc_cProdANP,  TDetCombustivel::dc_CODIF,
                                        TDetCombustivel::dc_qTemp,     TDetCombustivel::dc_UFCons,
                                        TDetCombustivel::dc_CIDE,      TDetCombustivel::dc_qBCProd,
                                        TDetCombustivel::dc_vAliqProd, TDetCombustivel::dc_vCIDE};
    TDetRastros DetRastros = {TDetRastro::dr_nLote, TDetRastro::dr_qLote, TDetRastro::dr_dFab,
                              TDetRastro::dr_dVal, TDetRastro::dr_cAgreg};

    // Choose the base first and the custom percentage second. In the reverse order, 12.5 given
    // while the base is still ptValorProdutos is kept as 0, and switching to the custom base later
    // does not bring it back.
    RUVeNFeConversao::TDFePercentualTributos TributosPercentual() const { return FTributosPercentual; }
    // Any base but the custom one clears the custom percentage.
    void SetTributosPercentual(RUVeNFeConversao::TDFePercentualTributos AValue);
    double TributosPercentualPersonalizado() const { return FTributosPercentualPersonalizado; }
    // Kept only under the custom base; 0 otherwise.
    void SetTributosPercentualPersonalizado(double AValue);

    bool ExpandirDadosAdicionaisAuto = false;
    RUVeNFeConversao::TDFeInformacoesDePagamento ExibeCampoDePagamento =
        RUVeNFeConversao::TDFeInformacoesDePagamento::eipNunca;
    // Reads the flag inherited from the report base; this class holds no copy, so code in the base
    // sees the same value.
    bool FormularioContinuo() const { return FFormularioContinuo; }
    void SetFormularioContinuo(bool AValue) { FFormularioContinuo = AValue; }
    bool Etiqueta = false;
    bool FormatarNumeroDocumento = true;
    bool ExibeCampoDuplicata = true;

    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFEClass"); }

    // Item texts: empty for an index outside the document's items.
    using TRUVeDFeDANFeReport::ManterinfAdProd;
    // Declaring this overload would hide the base's functions of the same name, hence the
    // using-declaration above it. Without that line, a call with the base's arguments on this
    // class would no longer find them.
    virtual QString ManterinfAdProd(const TNFe& aNFE, int inItem) const;
    virtual QString ManterVeiculos(const TNFe& aNFE, int inItem) const;
    virtual QString ManterMedicamentos(const TNFe& aNFE, int inItem) const;
    virtual QString ManterArma(const TNFe& aNFE, int inItem) const;
    virtual QString ManterCombustivel(const TNFe& aNFE, int inItem) const;
    virtual QString ManterRastro(const TNFe& aNFE, int inItem) const;
    virtual double ManterVDesc(Currency dvDesc, double dVUnCom, double dQCom) const;
    virtual QString ManterDocreferenciados(const TNFe& aNFE) const;
    virtual QString ManterContingencia(const TNFe& aNFE) const;
    virtual double ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const;
    virtual QString ManterValAprox(const TNFe& aNFE, int inItem) const;

    bool ManterColunaDesconto(double Value) const;
    // Not declared virtual here, unlike the item texts: a layout that declares the same method
    // again hides it for its own callers, while calls made from this class still reach this
    // version.
    QString ManterProtocolo(const TNFe& aNFE) const;
    QString ManterSuframa(const TNFe& aNFE) const;
    QString ManterInformacoesDadosAdicionais(const TNFe& aNFE) const;
    QString ManterPagamentos(const TNFe& aNFE) const;

    // The print base's builders fed from the document's additional-information group.
    using TRUVeDFeDANFeReport::ManterInfAdFisco;
    using TRUVeDFeDANFeReport::ManterInfCompl;
    using TRUVeDFeDANFeReport::ManterInfContr;
    using TRUVeDFeDANFeReport::ManterObsFisco;
    using TRUVeDFeDANFeReport::ManterProcreferenciado;
    using TRUVeDFeDANFeReport::ManterXPedNItemPed;
    using TRUVeDFeDANFeReport::ManterXProd;
    // The same name serves two forms: passing a note selects these overloads, passing the base's
    // own arguments selects the inherited ones. Both stay visible through the using-declarations,
    // so a new overload of another base method needs its own line there.
    QString ManterInfAdFisco(const TNFe& aNFE) const;
    QString ManterObsFisco(const TNFe& aNFE) const;
    QString ManterProcreferenciado(const TNFe& aNFE) const;
    QString ManterInfContr(const TNFe& aNFE) const;
    QString ManterInfCompl(const TNFe& aNFE) const;
    // The item's order reference and its description with additional information (this class's form).
    QString ManterXPedNItemPed(const TNFe& aNFE, int inItem) const;
    QString ManterXProd(const TNFe& aNFE, int inItem) const;

private:
    // Private so that the pair changes through the setters; a direct write could leave a custom
    // percentage standing under another base.
    RUVeNFeConversao::TDFePercentualTributos FTributosPercentual =
        RUVeNFeConversao::TDFePercentualTributos::ptValorProdutos;
    double FTributosPercentualPersonalizado = 0;
};

// A sibling of the NF-e class, not a descendant: the two share the report base alone. Options with
// equal names are separate fields and may differ in type; ImprimeDescAcrescItem is a bool here and
// an enumeration there.
class TRUVeNFeDANFCEClass : public TRUVeDFeDANFeReport {
public:
    TRUVeNFeDANFCEClass();

    int LarguraBobina = 302;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeItens = true;
    bool ImprimeQRCodeLateral = false;
    bool ImprimeLogoLateral = false;
    int EspacoFinal = 38;
    // The authorization, icaAutorizacao, is left out until the caller adds it to the set.
    TDescricaoPagamentos DescricaoPagamentos = {TDescricaoPagamento::icaTipo,
                                                TDescricaoPagamento::icaBandeira};
    bool ImprimeEmUmaLinha() const { return FImprimeEmUmaLinha; }
    // One line and two lines per item exclude each other.
    void SetImprimeEmUmaLinha(bool AValue);
    bool ImprimeEmDuasLinhas() const { return FImprimeEmDuasLinhas; }
    void SetImprimeEmDuasLinhas(bool AValue);
    bool FormularioContinuo() const { return FFormularioContinuo; }
    void SetFormularioContinuo(bool AValue) { FFormularioContinuo = AValue; }
    bool FormatarNumeroDocumento = true;
    // Change to print when the document's own change is zero.
    Currency vTroco;
    bool ViaConsumidor = false;

    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFCEClass"); }

    // Receives a single payment, so the caller goes through the note's payments and asks for each
    // description in turn.
    virtual QString ManterDescricaoPagamentos(const TpagCollectionItem& aPagto) const;

private:
    // Both start as false, which is a valid state: the exclusion forbids both being true, not both
    // being false.
    bool FImprimeEmUmaLinha = false;
    bool FImprimeEmDuasLinhas = false;
};
