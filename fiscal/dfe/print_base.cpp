/*
 * Turns the values of a fiscal document into the texts its printout shows and keeps the folder and
 * name of the PDF. Numbers go through a mask, either chosen by the user or built from a count of
 * decimals, and DFeFormatarMascara writes them. The NF-e class builds the item and
 * additional-information texts on top of that, taking the line-break text from the linked
 * component. Its print operations throw until a layout overrides them, so only the text and value
 * methods work on the base class itself.
 */
#include "fiscal/dfe/print_base.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component.h"
#include "platform/net/ssl_types.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

namespace {

// An empty folder stays empty: a lone slash would point at the root and would keep PathPDF from
// falling back to its default.
QString comBarraFinal(const QString& pasta) {
    return pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// Separates a folder and a file name written with either separator.
void separar(const QString& valor, QString& pasta, QString& arquivo) {
    QString v = valor;
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The folder keeps its final slash and the rest is the name: "saida\nota.pdf" gives "saida/"
    // and "nota.pdf". Without any separator the folder comes back empty.
    const qsizetype barra = v.lastIndexOf(QLatin1Char('/'));
    pasta = barra >= 0 ? v.left(barra + 1) : QString();
    arquivo = barra >= 0 ? v.mid(barra + 1) : v;
}

} // namespace

QString DFeMascaraDecimais(int casas) {
    return casas <= 0 ? QStringLiteral("0") : QStringLiteral(",0.") + QString(casas, QLatin1Char('0'));
}

// With the mask ",0.00", 1234.5 first becomes "1234,50" and then "1.234,50"; with "0" there are
// neither decimals nor groups.
QString DFeFormatarMascara(double valor, const QString& mascara) {
    const bool agrupar = mascara.contains(QLatin1Char(','));
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    const int casas = ponto < 0 ? 0 : int(mascara.mid(ponto + 1).count(QLatin1Char('0')));
    QString t = talvex::dfe::formatDecimal(valor, casas, QLatin1Char(','));
    // The sign is set aside while grouping, otherwise -123456 would get a point right after the
    // minus.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    qsizetype fim = t.indexOf(QLatin1Char(','));
    if (fim < 0)
        fim = t.size();
    // Walks left from the decimal comma in steps of three. Stopping at i > 0 avoids a leading
    // point: "123,00" starts at i = 0 and stays whole.
    if (agrupar)
        for (qsizetype i = fim - 3; i > 0; i -= 3)
            t.insert(i, QLatin1Char('.'));
    return negativo ? QLatin1Char('-') + t : t;
}

// --- base ---

TRUVeDFeReport::TRUVeDFeReport() = default;
TRUVeDFeReport::~TRUVeDFeReport() = default;

void TRUVeDFeReport::SetPathPDF(const QString& AValue) {
    if (AValue == FPathPDF)
        return;
    const QString valor = AValue.trimmed();
    QString pasta, arquivo;
    // An extension in the last part marks the value as folder plus file name; a value without one
    // is taken wholly as a folder.
    if (!QFileInfo(valor).suffix().isEmpty()) {
        separar(valor, pasta, arquivo);
        FPathPDF = comBarraFinal(pasta);
        // The name arrives here without its folder, so SetNomeDocumento leaves the FPathPDF just
        // stored alone.
        SetNomeDocumento(arquivo);
    } else {
        FPathPDF = comBarraFinal(valor);
    }
}

// Computed on each call and never stored: FPathPDF stays as set, and an unset folder gives "pdf/"
// beside the executable. The final slash is put back after SepararPathPDF, since an override may
// return a folder without it.
QString TRUVeDFeReport::PathPDF() {
    QString p = FPathPDF.trimmed();
    if (p.isEmpty())
        p = QCoreApplication::applicationDirPath() + QStringLiteral("/pdf/");
    if (UsaSeparadorPathPDF)
        p = comBarraFinal(SepararPathPDF(p));
    return p;
}

// A blank name is ignored, so a name once set cannot be cleared here. A name that carries a folder
// also replaces the PDF folder, while a bare name keeps the current one.
void TRUVeDFeReport::SetNomeDocumento(const QString& AValue) {
    const QString valor = AValue.trimmed();
    if (valor.isEmpty() || valor == FNomeDocumento)
        return;
    QString pasta, arquivo;
    separar(valor, pasta, arquivo);
    if (!pasta.isEmpty())
        FPathPDF = comBarraFinal(pasta);
    FNomeDocumento = arquivo;
}

QString TRUVeDFeReport::NomeDocumento() const {
    if (FNomeDocumento.isEmpty() || !QFileInfo(FNomeDocumento).suffix().isEmpty())
        return FNomeDocumento;
    return FNomeDocumento + QStringLiteral(".pdf");
}

// With dForcarDecimais false, a whole quantity prints without decimals or groups: 12 gives "12",
// while 12.5 gives "12,50" under the default two decimals.
QString TRUVeDFeReport::FormatarQuantidade(double dValor, bool dForcarDecimais) {
    double inteira = 0;
    if (!(std::modf(dValor, &inteira) > 0) && !dForcarDecimais)
        return QString::number(dValor, 'g', 15);
    return DFeFormatarMascara(dValor, FCasasDecimais.Formato == TDetFormato::tdetMascara
                                          ? FCasasDecimais.MaskqCom
                                          : DFeMascaraDecimais(FCasasDecimais.qCom()));
}

QString TRUVeDFeReport::FormatarValorUnitario(double dValor) {
    return DFeFormatarMascara(dValor, FCasasDecimais.Formato == TDetFormato::tdetMascara
                                          ? FCasasDecimais.MaskvUnCom
                                          : DFeMascaraDecimais(FCasasDecimais.vUnCom()));
}

QString TRUVeDFeReport::FormatarAliquota(double dValor) {
    return DFeFormatarMascara(dValor, FCasasDecimais.Formato == TDetFormato::tdetMascara
                                          ? FCasasDecimais.MaskAliquota
                                          : DFeMascaraDecimais(FCasasDecimais.Aliquota()));
}

// The closing tag is derived from the opening one, so "<b>" gives "</b>", and every occurrence of
// Trecho in the line is wrapped. An empty Trecho returns early because Qt would match it at every
// position.
QString TRUVeDFeReport::EnvolverTextoComTag(const QString& Linha, const QString& Trecho, const QString& Tag) {
    if (Trecho.isEmpty())
        return Linha;
    QString fecha = Tag;
    fecha.replace(QLatin1String("<"), QLatin1String("</"));
    QString r = Linha;
    return r.replace(Trecho, Tag + Trecho + fecha);
}

// --- NF-e printouts ---

TRUVeDFeDANFeReport::TRUVeDFeDANFeReport() = default;

TRUVeDFeDANFeReport::~TRUVeDFeDANFeReport() {
    if (FRUVeNFe)
        FRUVeNFe->Notification(this);
}

// Null drops the link. The model is checked before the assignment, so a refused component leaves
// the previous link in place.
void TRUVeDFeDANFeReport::SetRUVeNFe(TRUVeDFe* AValue) {
    if (AValue == FRUVeNFe)
        return;
    if (AValue && AValue->GetNomeModeloDFe() != QLatin1String("NFe") &&
        AValue->GetNomeModeloDFe() != QLatin1String("NFCe"))
        throw ERUVeDFeException(QStringLiteral("RUVeDANFE.NFE deve ser do tipo TRUVeNFe"));
    FRUVeNFe = AValue;
}

// ClassName is virtual, so the message names the layout that lacks the operation, provided that
// layout overrides it.
void TRUVeDFeDANFeReport::naoImplementado(const QString& operacao) const {
    throw ERUVeDFeException(operacao + QStringLiteral(" não implementado em: ") + ClassName());
}

void TRUVeDFeDANFeReport::ImprimirDANFE(TNFe*) {
    naoImplementado(QStringLiteral("ImprimirDANFE"));
}
void TRUVeDFeDANFeReport::ImprimirDANFEResumido(TNFe*) {
    naoImplementado(QStringLiteral("ImprimirDANFEResumido"));
}
void TRUVeDFeDANFeReport::ImprimirDANFEPDF(TNFe*) {
    naoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}
void TRUVeDFeDANFeReport::ImprimirDANFEResumidoPDF(TNFe*) {
    naoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}
void TRUVeDFeDANFeReport::ImprimirDANFEPDF(QIODevice*, TNFe*) {
    naoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}
void TRUVeDFeDANFeReport::ImprimirDANFEResumidoPDF(QIODevice*, TNFe*) {
    naoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}
void TRUVeDFeDANFeReport::ImprimirEVENTO(TNFe*) {
    naoImplementado(QStringLiteral("ImprimirEVENTO"));
}
void TRUVeDFeDANFeReport::ImprimirEVENTOPDF(TNFe*) {
    naoImplementado(QStringLiteral("ImprimirEVENTOPDF"));
}
void TRUVeDFeDANFeReport::ImprimirEVENTOPDF(QIODevice*, TNFe*) {
    naoImplementado(QStringLiteral("ImprimirEVENTOPDF"));
}
void TRUVeDFeDANFeReport::ImprimirINUTILIZACAO(TNFe*) {
    naoImplementado(QStringLiteral("ImprimirINUTILIZACAO"));
}
void TRUVeDFeDANFeReport::ImprimirINUTILIZACAOPDF(TNFe*) {
    naoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}
void TRUVeDFeDANFeReport::ImprimirCupomVerde(const QString&, const QString&, TNFe*) {
    naoImplementado(QStringLiteral("ImprimirCupomVerde"));
}

// Cancelada is true only while the virtual ImprimirDANFE runs, which is how a layout learns to
// print the cancelled form. It is reset on both exits, because a flag left on after an exception
// would mark the next document as cancelled.
void TRUVeDFeDANFeReport::ImprimirDANFECancelado(TNFe* NFE) {
    Cancelada = true;
    try {
        ImprimirDANFE(NFE);
    } catch (...) {
        Cancelada = false;
        throw;
    }
    Cancelada = false;
}

QString TRUVeDFeDANFeReport::CaractereQuebraDeLinha() const {
    return FRUVeNFe ? FRUVeNFe->Configuracoes().WebServices->QuebradeLinha : QStringLiteral("|");
}

QString TRUVeDFeDANFeReport::SeparadorDetalhamentos() const {
    return QuebraLinhaEmDetalhamentos ? QStringLiteral("\r\n") : QStringLiteral(" - ");
}

// "SEM GTIN" is the NF-e text for an item without a barcode, so it falls back to the product code
// just as a blank EAN does.
QString TRUVeDFeDANFeReport::ManterCodigo(const QString& scEAN, const QString& scProd) const {
    const QString ean = scEAN.trimmed();
    if (ImprimeCodigoEan && !ean.isEmpty() && ean != QLatin1String("SEM GTIN"))
        return ean;
    return scProd.trimmed();
}

QString TRUVeDFeDANFeReport::ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const {
    return ImprimeNomeFantasia && !sXFant.isEmpty() ? sXFant : sXNome;
}

QString TRUVeDFeDANFeReport::ManterUnidades(const QString& sUCom, const QString& sUTrib) const {
    QString r = sUCom.trimmed();
    if (!sUTrib.trimmed().isEmpty())
        r += QStringLiteral("\r\n") + sUTrib.trimmed();
    return r;
}

// Both lines force decimals, so whole and fractional quantities look alike in the column. A
// taxable quantity of zero adds no second line.
QString TRUVeDFeDANFeReport::ManterQuantidades(double dQCom, double dQTrib) {
    QString r = FormatarQuantidade(dQCom, true);
    if (dQTrib > 0)
        r += QStringLiteral("\r\n") + FormatarQuantidade(dQTrib, true);
    return r;
}

QString TRUVeDFeDANFeReport::ManterValoresUnitarios(double dVCom, double dVTrib) {
    QString r = FormatarValorUnitario(dVCom);
    if (dVTrib > 0)
        r += QStringLiteral("\r\n") + FormatarValorUnitario(dVTrib);
    return r;
}

// The final CR LF is cut first, so that the configured break is what separates this text from the
// information that follows. It is added only when something follows and the text does not already
// end with it.
QString TRUVeDFeDANFeReport::ManterInfAdFisco(const QString& infAdFisco, bool temOutrasInformacoes) const {
    QString r = infAdFisco;
    if (r.endsWith(QLatin1String("\r\n")))
        r.chop(2);
    const QString b = CaractereQuebraDeLinha();
    if (!r.isEmpty() && temOutrasInformacoes && !r.endsWith(b))
        r += b;
    return r;
}

QString TRUVeDFeDANFeReport::TrataDocumento(const QString& sCNPJCPF) const {
    if (sCNPJCPF.isEmpty())
        return QString();
    const QString rotulo = sCNPJCPF.length() == 14 ? QStringLiteral(" CNPJ: ") : QStringLiteral(" CPF: ");
    const QString n = talvex::dfe::onlyLettersAndDigits(sCNPJCPF);
    // A document that has neither 14 nor 11 letters and digits keeps the text it came with.
    QString f = sCNPJCPF;
    if (n.length() == 14)
        f = n.left(2) + QLatin1Char('.') + n.mid(2, 3) + QLatin1Char('.') + n.mid(5, 3) + QLatin1Char('/') +
            n.mid(8, 4) + QLatin1Char('-') + n.mid(12, 2);
    else if (n.length() == 11)
        f = n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3) + QLatin1Char('-') +
            n.mid(9, 2);
    return rotulo + f;
}

// The result starts with the separator because ManterXProd glues it straight onto the product
// name. With "|" as the break and line breaks on, "Lote 5|Val 10" becomes two lines below the
// name.
QString TRUVeDFeDANFeReport::ManterinfAdProd(const QString& infAdProd) const {
    if (ExibeInforAdicProduto != TinfAdcProd::infDescricao)
        return QString();
    QString r = infAdProd.trimmed();
    // An empty break character (a blank ini key) breaks nothing: Qt would insert at every position.
    if (!CaractereQuebraDeLinha().isEmpty())
        r.replace(CaractereQuebraDeLinha(), SeparadorDetalhamentos(), Qt::CaseInsensitive);
    return r.isEmpty() ? r : SeparadorDetalhamentos() + r;
}

QString TRUVeDFeDANFeReport::ManterXPedNItemPed(const QString& xPed, const QString& nItemPed) const {
    if (!ImprimeXPedNItemPed || (xPed.isEmpty() && nItemPed.isEmpty()))
        return QString();
    // The semicolon stands for the separator until the replace, which covers the whole text,
    // including any semicolon in the order number.
    QString r = QStringLiteral(";N.Pedido = ") + xPed + QStringLiteral("  N.Item = ") + nItemPed;
    return r.replace(QLatin1Char(';'), SeparadorDetalhamentos());
}

QString TRUVeDFeDANFeReport::ManterXProd(const QString& xProd, const QString& infAdProd, const QString& xPed,
                                         const QString& nItemPed) const {
    return xProd + ManterinfAdProd(infAdProd) + ManterXPedNItemPed(xPed, nItemPed);
}

namespace {
// Two observations with "|" give "A: 1|B: 2| ": the closing break and blank let the caller append
// the next text directly.
QString observacoes(const QList<TDANFeObservacao>& obs, const QString& b) {
    if (obs.isEmpty())
        return QString();
    QStringList partes;
    for (const auto& o : obs)
        partes << o.first + QStringLiteral(": ") + o.second;
    return partes.join(b) + b + QLatin1Char(' ');
}
} // namespace

QString TRUVeDFeDANFeReport::ManterInfContr(const QList<TDANFeObservacao>& obsCont) const {
    return ImprimeInfContr ? observacoes(obsCont, CaractereQuebraDeLinha()) : QString();
}

// Unlike the taxpayer's observations, these do not depend on ImprimeInfContr.
QString TRUVeDFeDANFeReport::ManterObsFisco(const QList<TDANFeObservacao>& obsFisco) const {
    return observacoes(obsFisco, CaractereQuebraDeLinha());
}

QString TRUVeDFeDANFeReport::ManterProcreferenciado(const QList<TDANFeProcesso>& procRef) const {
    const QString b = CaractereQuebraDeLinha();
    QString r;
    for (const auto& p : procRef) {
        QString origem;
        switch (p.second) {
        case 0:
            origem = QStringLiteral("SEFAZ");
            break;
        case 1:
            origem = QStringLiteral("JUSTIÇA FEDERAL");
            break;
        case 2:
            origem = QStringLiteral("JUSTIÇA ESTADUAL");
            break;
        case 3:
            origem = QStringLiteral("SECEX / RFB");
            break;
        case 4:
            origem = QStringLiteral("CONFAZ");
            break;
        default:
            origem = QStringLiteral("OUTROS");
            break;
        }
        r += QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + p.first + QStringLiteral(" - ORIGEM: ") +
             origem + b + QLatin1Char(' ');
    }
    return r;
}

// The mask is fixed at two decimals; the settings in CasasDecimais do not reach this total or the
// tax total below.
QString TRUVeDFeDANFeReport::ManterVprod(double dvProd, double dvDesc) const {
    return DFeFormatarMascara(ImprimeTotalLiquido ? dvProd - dvDesc : dvProd, QStringLiteral(",0.00"));
}

// With the option off the text is "0,00", not empty.
QString TRUVeDFeDANFeReport::ManterdvTotTrib(double dvTotTrib) const {
    return DFeFormatarMascara(ExibeTotalTributosItem ? dvTotTrib : 0, QStringLiteral(",0.00"));
}

// These four CST codes print as CST even when CRTNormal is false; the other cases outside the
// normal regime print the CSOSN.
QString TRUVeDFeDANFeReport::ManterCst(bool CRTNormal, TCSOSNIcms CSOSN, TCSTIcms CST) const {
    if (CRTNormal || CST == TCSTIcms::cst02 || CST == TCSTIcms::cst15 || CST == TCSTIcms::cst53 ||
        CST == TCSTIcms::cst61)
        return RUVeDFeConversao::CSTICMSToStr(CST);
    return RUVeDFeConversao::CSOSNIcmsToStr(CSOSN);
}

Currency TRUVeDFeDANFeReport::CalcularValorDescontoItem(const TDANFeValoresItem& item) const {
    return ExibeICMSDesoneradoComoDesconto ? item.vDesc + item.vICMSDeson : item.vDesc;
}

Currency TRUVeDFeDANFeReport::CalcularValorDescontoTotal(Currency vDesc, Currency vICMSDeson) const {
    return ExibeICMSDesoneradoComoDesconto ? vDesc + vICMSDeson : vDesc;
}

// For a product of 100, discount 10, other 2, freight 3 and insurance 1, all flags give 96. With
// relieved ICMS of 5 shown as a discount, the result is 91.
Currency TRUVeDFeDANFeReport::CalcularValorLiquidoItem(const TDANFeValoresItem& item,
                                                       const TValorLiquidoFlag& flags) const {
    Currency r = item.vProd;
    if (flags.contains(TValorLiquido::TVLDesconto))
        r = r - CalcularValorDescontoItem(item);
    if (flags.contains(TValorLiquido::TVLOutros))
        r = r + item.vOutro;
    // Either flag adds both freight and insurance.
    if (flags.contains(TValorLiquido::TVLFrete) || flags.contains(TValorLiquido::TVLSeguros))
        r = r + item.vFrete + item.vSeg;
    return r;
}

Currency TRUVeDFeDANFeReport::CalcularValorLiquidoItem(const TDANFeValoresItem& item) const {
    return CalcularValorLiquidoItem(item, {TValorLiquido::TVLFrete, TValorLiquido::TVLDesconto,
                                           TValorLiquido::TVLOutros, TValorLiquido::TVLSeguros});
}

namespace talvex::dfe {

// Kept out of the header so that the ligarAoComponente template can throw without seeing the
// exception type.
void recusarComponente(const QString& AErro) {
    throw ERUVeDFeException(AErro);
}

} // namespace talvex::dfe
