/*
 * Turns an NF-e document into the texts and percentages its printout shows, reading the document
 * and the component's options without changing the document. ManterXProd joins one item's name,
 * additional information, taxes and specific details, and an item index outside the document gives
 * an empty text in all the per-item methods. ManterInformacoesDadosAdicionais joins the
 * document-wide texts in printing order and only then turns the component's break character into
 * CR LF. The setters keep options that depend on each other consistent, and the NFC-e class words
 * the payment lines.
 */
#include "fiscal/nfe/print/danfe_nfe.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print/print_formatos.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "platform/xml/xml_util.h"

#include <QDate>
#include <QDateTime>

using namespace RUVeNFeConversao;

namespace {

// Two decimals serve money and percentages, three the lot quantities and pump readings, four the
// fuel quantity and the CIDE base and rate.
const QString kDuasCasas = QStringLiteral(",0.00");
const QString kTresCasas = QStringLiteral(",0.000");
const QString kQuatroCasas = QStringLiteral(",0.0000");

QString numero(double valor, const QString& mascara) {
    return DFeFormatarMascara(valor, mascara);
}

// Dates in the printouts' own form, whatever the process locale; a date the document does not carry stays
// blank rather than printing the epoch of the old platform.
QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dataHora(const QDateTime& d) {
    // Capital MM is the month and small mm the minutes; hh runs from 00 to 23 because the pattern
    // has no AM/PM marker.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

// The lines of a detail text: each line ends with the detail separator, and the text starts with one.
class Linhas {
public:
    // With the separator ";" the lines A and B give ";A;B;". When no line is let through, the text
    // is the separator alone and not empty, so callers test for data before building one.
    explicit Linhas(const QString& separador) : s(separador), r(separador) {}
    void operator()(const QString& texto) { r += texto + s; }
    // A line that its member of the chosen set (and its own condition) lets through.
    template <class E>
    void operator()(const QSet<E>& escolhidas, E membro, const QString& texto, bool tem = true) {
        // The text is already built when this test runs, so the conversions behind an unselected
        // line are carried out all the same.
        if (tem && escolhidas.contains(membro))
            r += texto + s;
    }
    const QString& texto() const { return r; }

private:
    QString s, r;
};

// Takes a zero-based index and returns null outside the range; the callers turn that into an empty
// text. The item still belongs to aNFE.
const TDetCollectionItem* item(const TNFe& aNFE, int inItem) {
    return inItem >= 0 && inItem < aNFE.Det.Count() ? aNFE.Det[inItem] : nullptr;
}

// Appends the detail under its label: the label once per kind, each detail in parentheses.
void anexarReferencia(QString& r, const QString& rotulo, const QString& detalhe) {
    // Two NF-e followed by a CT-e give "NFe Ref.:(a), (b), CTe Ref.:(c)". The search for the label
    // works because no label in use is part of another; a new one has to respect that.
    if (r.isEmpty())
        r = rotulo;
    else if (r.contains(rotulo))
        r += QStringLiteral(", ");
    else
        r += QStringLiteral(", ") + rotulo;
    r += QLatin1Char('(') + detalhe + QLatin1Char(')');
}

// Copies the document's observations into the plain list taken by the overloads that know nothing
// of TNFe, so one template serves both the tax authority's and the taxpayer's collections.
template <class Lista> QList<TDANFeObservacao> observacoes(const Lista& lista) {
    QList<TDANFeObservacao> r;
    for (const auto& o : lista)
        r << TDANFeObservacao(o->xCampo, o->xTexto);
    return r;
}

} // namespace

// --- NF-e ---

TRUVeNFeDANFEClass::TRUVeNFeDANFEClass() = default;

// Leaving ptPersonalizado clears the custom percentage, so it can be non-zero only in that mode.
void TRUVeNFeDANFEClass::SetTributosPercentual(TDFePercentualTributos AValue) {
    FTributosPercentual = AValue;
    if (AValue != TDFePercentualTributos::ptPersonalizado)
        FTributosPercentualPersonalizado = 0;
}

// The mode has to be set before the value: 12.5 given under ptValorNF is stored as 0, and a later
// switch to ptPersonalizado does not bring it back.
void TRUVeNFeDANFEClass::SetTributosPercentualPersonalizado(double AValue) {
    FTributosPercentualPersonalizado =
        FTributosPercentual == TDFePercentualTributos::ptPersonalizado ? AValue : 0;
}

QString TRUVeNFeDANFEClass::ManterinfAdProd(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    if (!det)
        return QString();
    // The approximate taxes follow their own option, ExibeTotalTributosItem, and are added even
    // when the specific details are switched off.
    QString r = ManterinfAdProd(det->infAdProd) + ManterValAprox(aNFE, inItem);
    if (ImprimeDetalhamentoEspecifico)
        r += ManterVeiculos(aNFE, inItem) + ManterMedicamentos(aNFE, inItem) + ManterRastro(aNFE, inItem) +
             ManterArma(aNFE, inItem) + ManterCombustivel(aNFE, inItem);
    return r;
}

QString TRUVeNFeDANFEClass::ManterValAprox(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    // A tax total of zero counts as not informed and prints nothing.
    if (!det || !ExibeTotalTributosItem || det->Imposto.vTotTrib == Currency())
        return QString();
    const TProd& p = det->Prod;
    const double vTotTrib = det->Imposto.vTotTrib;
    QString r =
        SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") + numero(vTotTrib, kDuasCasas);
    double base = 0;
    // Under ptValorNF the base is the item's share of the invoice, otherwise its product value
    // alone, also in the custom mode. With taxes of 15, products 80, freight 5, IPI 10 and ICMS ST
    // 5 the base is 100 and the text shows 15%; on the products alone it would be 18.75%.
    if (FTributosPercentual == TDFePercentualTributos::ptValorNF)
        base = double(p.vProd + p.vFrete + p.vOutro + p.vSeg + det->Imposto.IPI.vIPI +
                      det->Imposto.ICMS.vICMSST);
    else
        base = p.vProd;
    // Without a base the amount is printed with no percentage, which also avoids the division by
    // zero.
    if (base != 0)
        r += QStringLiteral(" (") + numero(vTotTrib * 100 / base, kDuasCasas) + QStringLiteral("%)");
    return r;
}

QString TRUVeNFeDANFEClass::ManterVeiculos(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    // The chassis number decides whether the item is a vehicle at all; without it the other
    // vehicle fields are ignored.
    if (!det || det->Prod.veicProd.chassi.isEmpty())
        return QString();
    const TveicProd& v = det->Prod.veicProd;
    const QString s = SeparadorDetalhamentos();
    // The order of this table is the printing order. DetVeiculos picks the rows afterwards, and a
    // selected row is printed with its label even if its field is empty. A new member of the set
    // prints nothing until it has a row here.
    const QPair<TDetVeiculo, QString> linhas[] = {
        {TDetVeiculo::dv_tpOp, QStringLiteral("TIPO DA OPERAÇÃO: ") + VeiculosTipoOperStr(v.tpOP)},
        {TDetVeiculo::dv_chassi, QStringLiteral("CHASSI: ") + v.chassi},
        {TDetVeiculo::dv_cCor, QStringLiteral("CÓDIGO DA COR: ") + v.cCor},
        {TDetVeiculo::dv_xCor, QStringLiteral("NOME DA COR: ") + v.xCor},
        {TDetVeiculo::dv_pot, QStringLiteral("POTÊNCIA DO MOTOR: ") + v.pot},
        {TDetVeiculo::dv_cilin, QStringLiteral("CILINDRADAS: ") + v.Cilin},
        {TDetVeiculo::dv_pesoL, QStringLiteral("PESO LÍQUIDO: ") + v.pesoL},
        {TDetVeiculo::dv_pesoB, QStringLiteral("PESO BRUTO: ") + v.pesoB},
        {TDetVeiculo::dv_nSerie, QStringLiteral("NÚMERO DE SÉRIE: ") + v.nSerie},
        {TDetVeiculo::dv_tpComb, QStringLiteral("COMBUSTÍVEL: ") + VeiculosCombustivelStr(v.tpComb)},
        {TDetVeiculo::dv_nMotor, QStringLiteral("NÚMERO DO MOTOR: ") + v.nMotor},
        {TDetVeiculo::dv_CMT, QStringLiteral("CAP. MÁX. TRAÇÃO: ") + v.CMT},
        {TDetVeiculo::dv_dist, QStringLiteral("DISTÂNCIA ENTRE EIXOS: ") + v.dist},
        {TDetVeiculo::dv_anoMod, QStringLiteral("ANO DO MODELO: ") + QString::number(v.anoMod)},
        {TDetVeiculo::dv_anoFab, QStringLiteral("ANO DE FABRICAÇÃO: ") + QString::number(v.anoFab)},
        {TDetVeiculo::dv_tpPint, QStringLiteral("TIPO DE PINTURA: ") + v.tpPint},
        {TDetVeiculo::dv_tpVeic, QStringLiteral("TIPO DE VEÍCULO: ") + VeiculosTipoStr(v.tpVeic)},
        {TDetVeiculo::dv_espVeic, QStringLiteral("ESPÉCIE DO VEÍCULO: ") + VeiculosEspecieStr(v.espVeic)},
        {TDetVeiculo::dv_VIN, QStringLiteral("VIN (CHASSI): ") + VeiculosVinStr(v.VIN)},
        {TDetVeiculo::dv_condVeic, QStringLiteral("CONDIÇÃO DO VEÍCULO: ") + VeiculosCondicaoStr(v.condVeic)},
        {TDetVeiculo::dv_cMod, QStringLiteral("CÓDIGO MARCA MODELO: ") + v.cMod},
        {TDetVeiculo::dv_cCorDENATRAN,
         QStringLiteral("CÓDIGO COR DENATRAN: ") + VeiculosCorDENATRANStr(v.cCorDENATRAN)},
        {TDetVeiculo::dv_lota, QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: ") + QString::number(v.lota)},
        {TDetVeiculo::dv_tpRest, QStringLiteral("RESTRIÇÃO: ") + VeiculosRestricaoStr(v.tpRest)},
    };
    Linhas r(s);
    for (const auto& [membro, texto] : linhas)
        r(DetVeiculos, membro, texto);
    return r.texto();
}

QString TRUVeNFeDANFEClass::ManterMedicamentos(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    if (!det || det->Prod.med.IsEmpty())
        return QString();
    // From layout 4 on, a medicine is identified by its ANVISA registration, printed whatever
    // DetMedicamentos holds. Lots, quantities and dates are taken from here only in earlier
    // layouts; ManterRastro prints those of the item's tracking group.
    const bool layout4 = aNFE.infNFe.Versao >= 4;
    const TDetMedicamentos& d = DetMedicamentos;
    using M = TDetMedicamento;
    Linhas r(SeparadorDetalhamentos());
    for (const auto& m : det->Prod.med) {
        if (layout4) {
            r(QStringLiteral("Registro ANVISA ") + m->cProdANVISA);
        } else {
            r(d, M::dm_nLote, QStringLiteral("LOTE: ") + m->nLote);
            r(d, M::dm_qLote, QStringLiteral("QTD: ") + numero(m->qLote, kTresCasas));
            r(d, M::dm_dFab, QStringLiteral("FAB: ") + data(m->dFab));
            r(d, M::dm_dVal, QStringLiteral("VAL: ") + data(m->dVal));
        }
        // Common to both layouts, and left out when the price is zero.
        r(d, M::dm_vPMC, QStringLiteral("PMC: R$") + numero(m->vPMC, kDuasCasas), m->vPMC > Currency());
    }
    return r.texto();
}

QString TRUVeNFeDANFEClass::ManterArma(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    if (!det || det->Prod.arma.IsEmpty())
        return QString();
    const TDetArmamentos& d = DetArmamentos;
    using A = TDetArmamento;
    // One text for all the weapons of the item: the lines of each follow those of the one before,
    // with a single leading separator.
    Linhas r(SeparadorDetalhamentos());
    for (const auto& a : det->Prod.arma) {
        r(d, A::da_tpArma, QStringLiteral("TIPO DE ARMA: ") + ArmaTipoStr(a->tpArma));
        r(d, A::da_nSerie, QStringLiteral("No. SÉRIE ARMA: ") + a->nSerie);
        r(d, A::da_nCano, QStringLiteral("No. SÉRIE CANO: ") + a->nCano);
        r(d, A::da_descr, QStringLiteral("DESCRIÇÃO ARMA: ") + a->descr);
    }
    return r.texto();
}

QString TRUVeNFeDANFEClass::ManterCombustivel(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    // A positive ANP product code marks the item as fuel; at zero or below the whole group is
    // skipped, the pump meter included.
    if (!det || det->Prod.comb.cProdANP <= 0)
        return QString();
    const TComb& c = det->Prod.comb;
    const TDetCombustiveis& d = DetCombustiveis;
    using C = TDetCombustivel;
    Linhas r(SeparadorDetalhamentos());
    r(d, C::dc_cProdANP, QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP));
    r(d, C::dc_CODIF, QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF, !c.CODIF.isEmpty());
    // Optional group fields pass their own condition as the last argument, so a selected line
    // still stays out when the quantity is zero.
    r(d, C::dc_qTemp, QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + numero(c.qTemp, kQuatroCasas),
      c.qTemp > Currency());
    r(d, C::dc_UFCons, QStringLiteral("UF DE CONSUMO: ") + c.UFcons);
    // The CIDE lines need a base; the CIDE member itself selects none of them.
    const bool cide = c.CIDE.qBCProd > Currency();
    r(d, C::dc_qBCProd, QStringLiteral("BASE DE CÁLCULO CIDE: ") + numero(c.CIDE.qBCProd, kQuatroCasas),
      cide);
    r(d, C::dc_vAliqProd, QStringLiteral("ALÍQUOTA CIDE: ") + numero(c.CIDE.vAliqProd, kQuatroCasas), cide);
    r(d, C::dc_vCIDE, QStringLiteral("VALOR CIDE: ") + numero(c.CIDE.vCIDE, kDuasCasas), cide);
    // The pump meter is printed whatever the set.
    const Tencerrante& e = c.encerrante;
    // The nozzle number tells whether there is a meter reading. The pump number is optional and
    // printed only when positive, whereas the tank and both readings are printed even at zero.
    if (e.nBico > 0) {
        r(QStringLiteral("ENCERRANTE"));
        r(QStringLiteral("BICO: ") + QString::number(e.nBico));
        if (e.nBomba > 0)
            r(QStringLiteral("BOMBA: ") + QString::number(e.nBomba));
        r(QStringLiteral("TANQUE: ") + QString::number(e.nTanque));
        r(QStringLiteral("NO INÍCIO: ") + numero(e.vEncIni, kTresCasas));
        r(QStringLiteral("NO FINAL: ") + numero(e.vEncFin, kTresCasas));
    }
    return r.texto();
}

QString TRUVeNFeDANFEClass::ManterRastro(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    // An empty set is turned away here because Linhas would otherwise return its leading separator
    // with nothing after it.
    if (!det || DetRastros.isEmpty() || det->Prod.rastro.IsEmpty())
        return QString();
    const TDetRastros& d = DetRastros;
    using R = TDetRastro;
    Linhas r(SeparadorDetalhamentos());
    for (const auto& l : det->Prod.rastro) {
        r(d, R::dr_nLote, QStringLiteral("LOTE: ") + l->nLote);
        r(d, R::dr_qLote, QStringLiteral("QTD: ") + numero(l->qLote, kTresCasas));
        r(d, R::dr_dFab, QStringLiteral("FAB: ") + data(l->dFab));
        r(d, R::dr_dVal, QStringLiteral("VAL: ") + data(l->dVal));
        // The aggregation code is optional, so its label is not printed over an empty value; the
        // other selected lines have no such condition.
        r(d, R::dr_cAgreg, QStringLiteral("C.AGREGAÇÃO: ") + l->cAgreg, !l->cAgreg.isEmpty());
    }
    return r.texto();
}

// Gives the figure for the discount column: the amount as it is, or its percentage of unit price
// times quantity. A discount of 5 on 10 units at 2.00 gives 5 * 100 / 20 = 25. In percentage mode
// a zero or negative input gives 0, which keeps the divisor positive.
double TRUVeNFeDANFEClass::ManterVDesc(Currency dvDesc, double dVUnCom, double dQCom) const {
    if (!ImprimeDescPorPercentual)
        return dvDesc;
    if (dvDesc > Currency() && dVUnCom > 0 && dQCom > 0)
        return double(dvDesc) * 100 / (dVUnCom * dQCom);
    return 0;
}

// Taxes of 30 give 15 on products of 200 and 12 on an invoice of 250. A base of zero or less gives
// 0 instead of a division. The custom mode returns the stored percentage and ignores all three
// arguments.
double TRUVeNFeDANFEClass::ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const {
    switch (FTributosPercentual) {
    case TDFePercentualTributos::ptValorProdutos:
        return dVProd > 0 ? dVTotTrib * 100 / dVProd : 0;
    case TDFePercentualTributos::ptValorNF:
        return dVNF > 0 ? dVTotTrib * 100 / dVNF : 0;
    case TDFePercentualTributos::ptPersonalizado:
        return FTributosPercentualPersonalizado;
    }
    return 0;
}

// The item grid passes the document's total discount, so under idaiComValor one discounted item is
// enough to show the column on all rows, and a total of zero hides it.
bool TRUVeNFeDANFEClass::ManterColunaDesconto(double Value) const {
    switch (ImprimeDescAcrescItem) {
    case TDFeImprimeDescAcrescItem::idaiNunca:
        return false;
    case TDFeImprimeDescAcrescItem::idaiComValor:
        return Value > 0;
    case TDFeImprimeDescAcrescItem::idaiSempre:
        return true;
    }
    return true;
}

QString TRUVeNFeDANFEClass::ManterDocreferenciados(const TNFe& aNFE) const {
    if (!ExibeDadosDocReferenciados || aNFE.Ide.NFref.IsEmpty())
        return QString();
    QString r;
    // The tests are independent, not alternatives: an entry that fills more than one kind of
    // reference prints each of them.
    for (const auto& ref : aNFE.Ide.NFref) {
        if (!ref->refNFe.isEmpty()) {
            // An access key starts with the state (2 digits), year and month (4) and CNPJ (14),
            // which puts the two digits of the model at index 20. A key too short to reach them
            // gives an empty model and gets the NFe label.
            const QString modelo = ref->refNFe.mid(20, 2);
            const QString rotulo = modelo == QLatin1String("59")   ? QStringLiteral("CFe-SAT Ref.:")
                                   : modelo == QLatin1String("65") ? QStringLiteral("NFCe Ref.:")
                                                                   : QStringLiteral("NFe Ref.:");
            anexarReferencia(r, rotulo, RUVeDFeUtil::FormatarChaveAcesso(ref->refNFe));
        }
        if (!ref->refCTe.isEmpty())
            anexarReferencia(r, QStringLiteral("CTe Ref.:"), RUVeDFeUtil::FormatarChaveAcesso(ref->refCTe));
        if (ref->RefECF.modelo != TDFeECFModRef::ECFModRefVazio)
            anexarReferencia(r, QStringLiteral("ECF Ref.:"),
                             QStringLiteral("modelo: ") + ECFModRefToStr(ref->RefECF.modelo) +
                                 QStringLiteral(" ECF: ") + ref->RefECF.nECF + QStringLiteral(" COO: ") +
                                 ref->RefECF.nCOO);
        if (!ref->RefNF.CNPJ.isEmpty())
            anexarReferencia(r, QStringLiteral("NF Ref.:"),
                             QStringLiteral("série: ") + QString::number(ref->RefNF.serie) +
                                 QStringLiteral(" número: ") + QString::number(ref->RefNF.nNF) +
                                 QStringLiteral(" emit: ") + FormatarCNPJouCPF(ref->RefNF.CNPJ) +
                                 QStringLiteral(" modelo: ") + QString::number(ref->RefNF.modelo));
        if (ref->RefNFP.nNF > 0)
            anexarReferencia(r, QStringLiteral("NFP Ref.:"),
                             QStringLiteral("série: ") + QString::number(ref->RefNFP.serie) +
                                 QStringLiteral(" número: ") + QString::number(ref->RefNFP.nNF) +
                                 QStringLiteral(" modelo: ") + ref->RefNFP.modelo +
                                 QStringLiteral(" emit: ") + FormatarCNPJouCPF(ref->RefNFP.CNPJCPF) +
                                 QStringLiteral(" IE: ") + ref->RefNFP.IE + QStringLiteral(" UF: ") +
                                 RUVeDFeConversao::CodigoParaUF(ref->RefNFP.cUF));
    }
    // The separator closes the text only if some reference was printed, so entries without usable
    // data leave no stray break.
    if (!r.isEmpty())
        r += SeparadorDetalhamentos();
    return r;
}

QString TRUVeNFeDANFEClass::ManterContingencia(const TNFe& aNFE) const {
    const QString l = CaractereQuebraDeLinha();
    // Normal issue prints nothing, DPEC prints its start and reason, and the default branch gives
    // the other types one common warning, as it would a type added to the enum later.
    switch (aNFE.Ide.tpEmis) {
    case TRUVeTipoEmissao::teNormal:
        return QString();
    case TRUVeTipoEmissao::teDPEC: {
        // A missing start time or reason is replaced by a blank, so both labelled lines are
        // printed in any case.
        const QString inicio = aNFE.Ide.dhCont.isValid() ? dataHora(aNFE.Ide.dhCont) : QStringLiteral(" ");
        const QString motivo = aNFE.Ide.xJust.isEmpty() ? QStringLiteral(" ") : aNFE.Ide.xJust;
        return QStringLiteral(
                   "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL "
                   "DO BRASIL") +
               l + QStringLiteral("DATA/HORA INÍCIO: ") + inicio + l +
               QStringLiteral("MOTIVO CONTINGÊNCIA: ") + motivo + l;
    }
    default:
        return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS") + l;
    }
}

QString TRUVeNFeDANFEClass::ManterProtocolo(const TNFe& aNFE) const {
    const TRUVeTipoEmissao t = aNFE.Ide.tpEmis;
    // The protocol is repeated among the additional data only for these two types of contingency,
    // and only once the document carries the status 100.
    if ((t != TRUVeTipoEmissao::teContingencia && t != TRUVeTipoEmissao::teFSDA) ||
        aNFE.procNFe().cStat != 100)
        return QString();
    return QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + aNFE.procNFe().nProt + QLatin1Char(' ') +
           dataHora(aNFE.procNFe().dhRecbto) + CaractereQuebraDeLinha();
}

QString TRUVeNFeDANFEClass::ManterSuframa(const TNFe& aNFE) const {
    // Takes both a registration in the recipient's data and the option to show it.
    if (aNFE.Dest.ISUF.isEmpty() || !ExibeDadosInscricaoSuframa)
        return QString();
    return QStringLiteral("INSCRIÇÃO SUFRAMA: ") + aNFE.Dest.ISUF + CaractereQuebraDeLinha();
}

QString TRUVeNFeDANFEClass::ManterPagamentos(const TNFe& aNFE) const {
    // The payments belong here only when the option sends them to the additional data. Turning
    // away the empty list also ensures that the closing parenthesis below has its opening one.
    if (ExibeCampoDePagamento != TDFeInformacoesDePagamento::eipAdicionais || aNFE.pag.IsEmpty())
        return QString();
    QString r;
    for (const auto& p : aNFE.pag) {
        const QString texto =
            FormaPagamentoToDescricao(p->tPag, p->xPag) + QStringLiteral(" R$") + numero(p->vPag, kDuasCasas);
        // An empty r marks the first payment, which opens the list; later ones are joined by
        // commas, as in "Pagamento(s): (A, B)".
        r += r.isEmpty() ? QStringLiteral("Pagamento(s): (") + texto : QStringLiteral(", ") + texto;
    }
    return r + QLatin1Char(')') + SeparadorDetalhamentos();
}

QString TRUVeNFeDANFEClass::ManterInfAdFisco(const TNFe& aNFE) const {
    const TInfAdic& i = aNFE.InfAdic;
    // Tells the overload whether the document has other additional information besides the tax
    // authority's own text.
    const bool outras =
        !i.infCpl.isEmpty() || !i.obsFisco.IsEmpty() || !i.procRef.IsEmpty() || !i.obsCont.IsEmpty();
    return ManterInfAdFisco(i.infAdFisco, outras);
}

QString TRUVeNFeDANFEClass::ManterObsFisco(const TNFe& aNFE) const {
    return ManterObsFisco(observacoes(aNFE.InfAdic.obsFisco));
}

QString TRUVeNFeDANFEClass::ManterInfContr(const TNFe& aNFE) const {
    return ManterInfContr(observacoes(aNFE.InfAdic.obsCont));
}

QString TRUVeNFeDANFEClass::ManterProcreferenciado(const TNFe& aNFE) const {
    QList<TDANFeProcesso> processos;
    // The indicator goes through its document code rather than a cast of the enum, whose ordinal
    // need not equal that code. toInt gives 0 if the code is not a number.
    for (const auto& p : aNFE.InfAdic.procRef)
        processos << TDANFeProcesso(p->nProc, IndicadorProcessoToStr(p->indProc).toInt());
    return ManterProcreferenciado(processos);
}

QString TRUVeNFeDANFEClass::ManterInfCompl(const TNFe& aNFE) const {
    return ManterInfCompl(aNFE.InfAdic.infCpl);
}

QString TRUVeNFeDANFEClass::ManterXPedNItemPed(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    return det ? ManterXPedNItemPed(det->Prod.xPed, det->Prod.nItemPed) : QString();
}

QString TRUVeNFeDANFEClass::ManterXProd(const TNFe& aNFE, int inItem) const {
    const TDetCollectionItem* det = item(aNFE, inItem);
    if (!det)
        return QString();
    // Name, additional information and order reference are joined directly; whatever separates
    // them has to be part of the pieces.
    return det->Prod.xProd + ManterinfAdProd(aNFE, inItem) + ManterXPedNItemPed(aNFE, inItem);
}

QString TRUVeNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe& aNFE) const {
    // The order of the calls is the order on paper, from the protocol down to the contingency
    // warning.
    QString r = ManterProtocolo(aNFE) + ManterSuframa(aNFE) + ManterPagamentos(aNFE) +
                ManterDocreferenciados(aNFE) + ManterInfAdFisco(aNFE) + ManterObsFisco(aNFE) +
                ManterProcreferenciado(aNFE) + ManterInfContr(aNFE) + ManterInfCompl(aNFE) +
                ManterContingencia(aNFE);
    // An empty break character breaks nothing (Qt would insert at every position).
    const QString l = CaractereQuebraDeLinha();
    // Replaces over the joined text, so a break character that came in with a field of the
    // document becomes a line break as well.
    return l.isEmpty() ? r : r.replace(l, QStringLiteral("\r\n"));
}

// --- NFC-e ---

TRUVeNFeDANFCEClass::TRUVeNFeDANFCEClass() = default;

// The one-line and two-line options exclude each other: switching one on switches the other off.
// Switching one off leaves the other alone, so both may be off. The fields are written directly,
// without calling the other setter.
void TRUVeNFeDANFCEClass::SetImprimeEmUmaLinha(bool AValue) {
    if (AValue == FImprimeEmUmaLinha)
        return;
    FImprimeEmUmaLinha = AValue;
    if (AValue)
        FImprimeEmDuasLinhas = false;
}

void TRUVeNFeDANFCEClass::SetImprimeEmDuasLinhas(bool AValue) {
    if (AValue == FImprimeEmDuasLinhas)
        return;
    FImprimeEmDuasLinhas = AValue;
    if (AValue)
        FImprimeEmUmaLinha = false;
}

QString TRUVeNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem& aPagto) const {
    // Worked out before the try block because the handler needs it; an exception from this call
    // would reach the caller.
    const QString tipo = FormaPagamentoToDescricao(aPagto.tPag, aPagto.xPag);
    try {
        // The comparison takes bcOutros as the highest brand value; anything above it prints an
        // empty brand instead of being converted. A brand added after bcOutros would be treated
        // the same way.
        const bool bandeiraValida =
            static_cast<int>(aPagto.tBand) <= static_cast<int>(TDFeBandeiraCartao::bcOutros);
        const QString bandeira = bandeiraValida ? BandeiraCartaoToDescStr(aPagto.tBand) : QString();
        const QString autorizacao =
            aPagto.cAut.isEmpty() ? QString() : QStringLiteral("- Aut: ") + aPagto.cAut;
        QString r;
        // With all three options the line reads type, brand and "- Aut: " with the number. The
        // space after type and brand is added even when the text is empty, so a selected but
        // missing brand leaves two spaces.
        if (DescricaoPagamentos.contains(TDescricaoPagamento::icaTipo))
            r = tipo + QLatin1Char(' ');
        if (DescricaoPagamentos.contains(TDescricaoPagamento::icaBandeira))
            r += bandeira + QLatin1Char(' ');
        if (DescricaoPagamentos.contains(TDescricaoPagamento::icaAutorizacao))
            r += autorizacao;
        return r;
    } catch (const std::exception&) {
        // If a conversion throws, the line falls back to the payment type alone, whatever
        // DescricaoPagamentos selects.
        return tipo + QLatin1Char(' ');
    }
}
