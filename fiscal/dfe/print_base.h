#pragma once

// What every printed fiscal document shares (printer and copies, dialogs, the PDF folder and name, margins,
// number formats, the logo and credits) and the NF-e printouts' texts of the item grid and the
// additional-information box. The layouts themselves belong to the document families.

#include "fiscal/dfe/conversao.h"
#include "platform/base/currency.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

class TRUVeDFe;
class TNFe;
class QIODevice;

enum class TDetFormato { tdetInteger, tdetMascara };

class TCasasDecimais {
public:
    QString Name = QStringLiteral("CasasDecimais");
    TDetFormato Formato = TDetFormato::tdetInteger;
    int qCom() const { return FqCom; }
    void SetqCom(int v) { FqCom = qBound(0, v, 4); }
    int vUnCom() const { return FvUnCom; }
    void SetvUnCom(int v) { FvUnCom = qBound(0, v, 10); }
    int Aliquota() const { return FAliquota; }
    void SetAliquota(int v) { FAliquota = qBound(0, v, 4); }
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");
    QString MaskAliquota = QStringLiteral(",0.00");

private:
    int FqCom = 2, FvUnCom = 2, FAliquota = 2;
};

class TExpandeLogoMarcaConfig {
public:
    QString Name = QStringLiteral("ExpandeLogoMarcaConfig");
    int Altura = 0, Esquerda = 0, Topo = 0, Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

// The credit line a printout carries when no system name is set.
inline QString DFeCreditoSistema() {
    return QStringLiteral("Talvex - Sistema de Gestão");
}

class TRUVeDFeReport {
public:
    TRUVeDFeReport();
    virtual ~TRUVeDFeReport();

    QString Impressora;
    // The name as the base reports it, with ".pdf" when the name given has no extension.
    QString NomeDocumento() const;
    // The name exactly as given (folder moved to PathPDF, blanks trimmed), for the printouts that add no
    // extension to it (the DACTE).
    const QString& NomeDocumentoInformado() const { return FNomeDocumento; }
    void SetNomeDocumento(const QString& AValue);
    int NumCopias() const { return FNumCopias; }
    void SetNumCopias(int AValue) {
        if (AValue >= 0)
            FNumCopias = AValue;
    }
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    QString PathPDF();
    void SetPathPDF(const QString& AValue);
    const QString& ArquivoPDF() const { return FArquivoPDF; }
    bool UsaSeparadorPathPDF = false;
    QString Logo;
    QString Sistema = DFeCreditoSistema();
    QString Usuario, Site, Email;
    double MargemInferior = 8, MargemSuperior = 8, MargemEsquerda = 6, MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig& ExpandeLogoMarcaConfig() { return FExpandeLogoMarcaConfig; }
    const TExpandeLogoMarcaConfig& ExpandeLogoMarcaConfig() const { return FExpandeLogoMarcaConfig; }
    TCasasDecimais& CasasDecimais() { return FCasasDecimais; }
    const TCasasDecimais& CasasDecimais() const { return FCasasDecimais; }
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;

    virtual QString SepararPathPDF(const QString& aPath) { return aPath; }
    virtual QString FormatarQuantidade(double dValor, bool dForcarDecimais = true);
    virtual QString FormatarValorUnitario(double dValor);
    virtual QString FormatarAliquota(double dValor);

    static QString EnvolverTextoComTag(const QString& Linha, const QString& Trecho, const QString& Tag);

protected:
    // Set by the layouts once they wrote a PDF.
    void SetArquivoPDF(const QString& AValue) { FArquivoPDF = AValue; }
    bool FFormularioContinuo = false;
    int FIndexImpressaoIndividual = 0;
    int FIndexImpressaoEventosIndividual = 0;

private:
    QString FNomeDocumento, FPathPDF, FArquivoPDF;
    int FNumCopias = 1;
    TExpandeLogoMarcaConfig FExpandeLogoMarcaConfig;
    TCasasDecimais FCasasDecimais;
};

// Brazilian number text with a Delphi-style mask: "," asks for thousands groups, the zeros after "." are
// the decimals ("0" for none). Halves round away from zero.
QString DFeFormatarMascara(double valor, const QString& mascara);
// The mask of n decimals: "," + "0." + n zeros, or "0".
QString DFeMascaraDecimais(int casas);

enum class TDFeTributos { trbNenhum, trbNormal, trbSeparadamente };
enum class TinfAdcProd { infNenhum, infDescricao, infSeparadamente };
enum class TValorLiquido { TVLFrete, TVLDesconto, TVLOutros, TVLSeguros };
using TValorLiquidoFlag = QSet<TValorLiquido>;

// The values of one item that the net and discount texts need.
struct TDANFeValoresItem {
    Currency vProd, vDesc, vICMSDeson, vOutro, vFrete, vSeg;
};

// Observation of the taxpayer or of the authority: field name and text.
using TDANFeObservacao = QPair<QString, QString>;
// Process reference: number and origin code (indProc: 0 SEFAZ, 1 federal court, 2 state court, 3 SECEX/RFB,
// 4 CONFAZ, 9 others).
using TDANFeProcesso = QPair<QString, int>;

class TRUVeDFeDANFeReport : public TRUVeDFeReport {
public:
    TRUVeDFeDANFeReport();
    // Tells the linked component, so that it does not keep a dangling link.
    ~TRUVeDFeDANFeReport() override;

    // The NF-e component: supplies the line-break setting.
    TRUVeDFe* RUVeNFe() const { return FRUVeNFe; }
    void SetRUVeNFe(TRUVeDFe* AValue);

    talvex::dfe::TRUVeTipoImpressao TipoDANFE() const { return FTipoDANFE; }
    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = false;
    TDFeTributos ImprimeTributos = TDFeTributos::trbNormal;
    bool ExibeICMSDesoneradoComoDesconto = false;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeXPedNItemPed = false;

    QString Protocolo;
    bool Cancelada = false;
    Currency vTribFed, vTribEst, vTribMun;
    QString FonteTributos, ChaveTributos;

    virtual void SetTipoDANFE(talvex::dfe::TRUVeTipoImpressao AValue) { FTipoDANFE = AValue; }
    // Print operations: each layout implements those it supports.
    virtual void ImprimirDANFE(TNFe* NFE = nullptr);
    virtual void ImprimirDANFECancelado(TNFe* NFE = nullptr);
    virtual void ImprimirDANFEResumido(TNFe* NFE = nullptr);
    virtual void ImprimirDANFEPDF(TNFe* NFE = nullptr);
    virtual void ImprimirDANFEResumidoPDF(TNFe* NFE = nullptr);
    // The PDF into the stream instead of a file.
    virtual void ImprimirDANFEPDF(QIODevice* AStream, TNFe* NFE = nullptr);
    virtual void ImprimirDANFEResumidoPDF(QIODevice* AStream, TNFe* NFE = nullptr);
    virtual void ImprimirEVENTO(TNFe* NFE = nullptr);
    virtual void ImprimirEVENTOPDF(TNFe* NFE = nullptr);
    virtual void ImprimirEVENTOPDF(QIODevice* AStream, TNFe* NFE = nullptr);
    virtual void ImprimirINUTILIZACAO(TNFe* NFE = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(TNFe* NFE = nullptr);
    virtual void ImprimirCupomVerde(const QString& AQRCode, const QString& AMensagemRodape,
                                    TNFe* NFE = nullptr);

    virtual QString SeparadorDetalhamentos() const;
    virtual QString ManterCodigo(const QString& scEAN, const QString& scProd) const;
    virtual QString ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const;
    virtual QString ManterUnidades(const QString& sUCom, const QString& sUTrib) const;
    virtual QString ManterQuantidades(double dQCom, double dQTrib);
    virtual QString ManterValoresUnitarios(double dVCom, double dVTrib);
    virtual QString ManterInfAdFisco(const QString& infAdFisco, bool temOutrasInformacoes) const;
    virtual QString TrataDocumento(const QString& sCNPJCPF) const;
    virtual QString ManterinfAdProd(const QString& infAdProd) const;
    virtual QString ManterXPedNItemPed(const QString& xPed, const QString& nItemPed) const;
    virtual QString ManterInfCompl(const QString& infCpl) const { return infCpl; }
    virtual QString ManterInfContr(const QList<TDANFeObservacao>& obsCont) const;
    virtual QString ManterObsFisco(const QList<TDANFeObservacao>& obsFisco) const;
    // Every reference is listed, each followed by the line break.
    virtual QString ManterProcreferenciado(const QList<TDANFeProcesso>& procRef) const;
    virtual QString ManterVprod(double dvProd, double dvDesc) const;
    // CRTNormal: the issuer's CRT is the normal regime or Simples Nacional above the revenue limit.
    virtual QString ManterCst(bool CRTNormal, TCSOSNIcms CSOSN, TCSTIcms CST) const;
    virtual QString ManterdvTotTrib(double dvTotTrib) const;

    QString ManterXProd(const QString& xProd, const QString& infAdProd, const QString& xPed,
                        const QString& nItemPed) const;
    Currency CalcularValorLiquidoItem(const TDANFeValoresItem& item, const TValorLiquidoFlag& flags) const;
    Currency CalcularValorLiquidoItem(const TDANFeValoresItem& item) const;
    Currency CalcularValorDescontoItem(const TDANFeValoresItem& item) const;
    Currency CalcularValorDescontoTotal(Currency vDesc, Currency vICMSDeson) const;
    QString CaractereQuebraDeLinha() const;

    virtual QString ClassName() const { return QStringLiteral("TRUVeDFeDANFeReport"); }
    // The document a single-document PDF prints, as the document list sets it.
    int IndexImpressaoIndividual() const { return FIndexImpressaoIndividual; }
    void SetIndexImpressaoIndividual(int AValue) { FIndexImpressaoIndividual = AValue; }
    // The one-based position of the event an event printout prints.
    int IndexImpressaoEventosIndividual() const { return FIndexImpressaoEventosIndividual; }
    void SetIndexImpressaoEventosIndividual(int AValue) { FIndexImpressaoEventosIndividual = AValue; }

private:
    [[noreturn]] void naoImplementado(const QString& operacao) const;
    TRUVeDFe* FRUVeNFe = nullptr;
    talvex::dfe::TRUVeTipoImpressao FTipoDANFE = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
};

namespace talvex::dfe {

// Raises the refusal of a component of another family.
[[noreturn]] void recusarComponente(const QString& AErro);

// Links a family's printout to the component given (null drops the link) and makes the component point back,
// the old component's link dropped; a component of another family is refused with AErro. `ler` and
// `definir` are the component's getter and setter of its printout.
template <class Componente, class Impresso, class Ler, class Definir>
void ligarAoComponente(Componente*& ALigado, TRUVeDFe* AValue, Impresso* AImpresso, const QString& AErro,
                       Ler ler, Definir definir) {
    if (AValue == ALigado)
        return;
    auto* novo = dynamic_cast<Componente*>(AValue);
    if (AValue && !novo)
        recusarComponente(AErro);
    Componente* antigo = ALigado;
    ALigado = novo;
    // Each side's writer stops when its field already holds the value.
    if (antigo && (antigo->*ler)() == AImpresso)
        (antigo->*definir)(nullptr);
    if (novo)
        (novo->*definir)(AImpresso);
}

} // namespace talvex::dfe
