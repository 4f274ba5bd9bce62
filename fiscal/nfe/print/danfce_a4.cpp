/*
 * Lays a consumer invoice out on A4 paper as a run of report bands and hands the result to the
 * preview, the printer or a PDF. Every print method ends in ExecutarRelatorioA4, which settles the
 * document, has MontarRelatorio build a fresh report and passes that to Executar. MontarRelatorio
 * must fix paper and margins before it creates MontagemA4, because the layout reads the printable
 * width once, in its constructor. MontagemA4 then appends its bands in the order in which they
 * appear on the page, so moving a call in Montar moves an area on paper.
 */
#include "fiscal/nfe/print/danfce_a4.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print/print_base_report.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfce_80mm_bandas.h"
#include "fiscal/nfe/print/danfce_texto.h"
#include "fiscal/nfe/print/danfe_dados_formatos.h"
#include "platform/report/report.h"
#include "platform/xml/xml_util.h"

#include <QFileInfo>

using talvex::report::BandType;
using talvex::report::PaperSize;
using talvex::report::Report;
using talvex::report::ReportBand;
using talvex::report::ReportImage;
using talvex::report::ReportLineHeight;
using talvex::report::ReportShape;

namespace talvex::nfe::danfce {
namespace {

// The sign of a negative amount stays next to the digits: -1234.5 reads "R$ -1.234,50".
QString emReais(Currency v) {
    return QStringLiteral("R$ ") + Dinheiro(v);
}

// One line of address in which a blank field disappears together with its separator, so no stray "
// - " or "TEL:" is left behind.
QString enderecoEmitenteA4(const TNFe& n) {
    const auto& e = n.Emit.EnderEmit;
    // The postal code is held as a number and has lost its leading zeros, so it is padded back to
    // eight digits before the dash goes in: 1310100 becomes "01310-100". A code of zero yields an
    // empty part, which JuntarPresentes leaves out.
    const QString cep = talvex::dfe::padLeft(QString::number(e.CEP), 8);
    return JuntarPresentes(e.xLgr,
                           {{QStringLiteral(", "), e.nro},
                            {QStringLiteral(" - "), e.xCpl},
                            {QStringLiteral(" - "), e.xBairro},
                            {QStringLiteral(" - "), e.xMun},
                            {QStringLiteral(" - "), e.UF},
                            {QStringLiteral(" - "), e.CEP > 0 ? cep.left(5) + u'-' + cep.mid(5) : QString()},
                            {QStringLiteral(" - TEL: "), talvex::nfce::formatarFone(e.fone)}});
}

// Holds references to the settings, the document and the report, so all three must outlive it;
// MontarRelatorio creates one for a single layout and drops it on return.
class MontagemA4 {
public:
    MontagemA4(TRUVeNFeDANFCeFortesA4& AConfig, const TNFe& ANFe, Report& ARelatorio)
        : c(AConfig), n(ANFe), r(ARelatorio) {
        // NovaEscala counts against 96 as the neutral value: 120 gives 1.25 and 48 gives 0.5. With
        // the switch off, or a value of zero or less, the layout stays at 1.0, so no font or image
        // can shrink to nothing here.
        escala = c.AlterarEscalaPadrao && c.NovaEscala > 0 ? c.NovaEscala / 96.0 : 1.0;
        largura = r.Page.PrintableWidth();
    }
    void Montar();

private:
    // Only sizes that pass through px() and fonte() follow the scale. Column widths, stub boxes
    // and gaps are written directly in millimetres and stay fixed, so a larger scale leaves less
    // room for text in the same column.
    double px(double p) const { return Px(p) * escala; }
    QFont fonte(double pixels, bool negrito = false, bool italico = false) const {
        return FontePx(QStringLiteral("Arial"), pixels * escala, negrito, italico);
    }
    // Text starts 1 mm in from the left edge and ends 1 mm before the right one, hence the width
    // of largura - 2. The band begins with height zero.
    Pilha banda(talvex::report::ReportSection& s, BandType t = BandType::btDetail) const {
        return Pilha(s.AddBand(t, 0), 1, largura - 2);
    }
    // The side lines are always drawn, while top and bottom are the caller's choice, because bands
    // lie directly under one another. From the totals on, each band draws just its top line and
    // the last one closes the box; asking for both on neighbours would draw the shared line twice.
    static void moldura(ReportBand* b, bool topo, bool base) {
        b->Borders.Left = b->Borders.Right = true;
        b->Borders.Top = topo;
        b->Borders.Bottom = base;
    }
    void canhoto();
    void emitente();
    void itens();
    void totais();
    void fechamento();
    QString textoTributos() const;

    TRUVeNFeDANFCeFortesA4& c;
    const TNFe& n;
    Report& r;
    double escala = 1, largura = 0;
};

// Two stacks share one band: p fills the left column with the receipt text and the signature
// boxes, d the right one with the document number. The band takes the height of the taller.
void MontagemA4::canhoto() {
    ReportBand* b = r.AddBand(BandType::btDetail, 0);
    moldura(b, true, true);
    const double direita = 35;
    // With a printable width of 190 mm, w is 153: the left text runs from 1 to 154, the vertical
    // line stands at 155 and the right column fills the last 35 mm.
    const double w = largura - direita - 2;
    Pilha p(b, 1, w);
    p.Espaco(1);
    p.Texto(
        QStringLiteral("RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO")
            .replace(QLatin1String("%s"), n.Emit.xNome.trimmed()),
        fonte(7), Qt::AlignLeft);
    p.Texto(QStringLiteral("EMISSÃO: ") + talvex::nfe::danfe::FormatarData(n.Ide.dEmi) +
                QStringLiteral("  -  ") + QStringLiteral("DEST. / REM.: ") + n.Dest.xNome.trimmed() +
                QStringLiteral("  -  ") + QStringLiteral("VALOR TOTAL: R$ ") + Dinheiro(n.Total.ICMSTot.vNF),
            fonte(9));
    p.Espaco(1);
    const double y = p.Y(), h = 10, caixa1 = 40;
    // The second box starts 1 mm after the first and ends where the text column ends. With w at
    // 153 they cover 1 to 41 and 42 to 154.
    for (const auto& [x, wc, titulo] :
         {std::tuple{1.0, caixa1, QStringLiteral("DATA DE RECEBIMENTO")},
          std::tuple{caixa1 + 2, w - caixa1 - 1,
                     QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR")}}) {
        auto* box = b->Add<ReportShape>(x, y, wc, h);
        box->Shape = ReportShape::Kind::Rectangle;
        auto* l = b->AddLabel(x + 0.5, y + 0.3, wc - 1, ReportLineHeight(fonte(7)), titulo);
        l->Font = fonte(7);
    }
    // The boxes were placed on the band directly, so the stack knows nothing of them. Without this
    // step p.Y() would still be at their top edge, and both the vertical line and the band height
    // would come out too short.
    p.Espaco(h + 1);
    auto* v = b->Add<ReportShape>(largura - direita, 0, 0, p.Y());
    v->Shape = ReportShape::Kind::VerticalLine;
    Pilha d(b, largura - direita, direita);
    d.Espaco(2);
    d.Texto(QStringLiteral("NFC-e"), fonte(15));
    d.Texto(QStringLiteral("Nº ") + NumeroDocumento(n, c.FormatarNumeroDocumento), fonte(13, true));
    d.Texto(QStringLiteral(" Série ") + Serie(n), fonte(13));
    b->Height = std::max(p.Y(), d.Y());

    // A band of its own without borders, with the dashed line at half its 4 mm height, keeps the
    // stub's frame apart from the issuer's.
    ReportBand* divisor = r.AddBand(BandType::btDetail, 4);
    auto* linha = divisor->Add<ReportShape>(0, 2, largura, 0);
    linha->Shape = ReportShape::Kind::HorizontalLine;
    linha->PenStyle = Qt::DashLine;
}

void MontagemA4::emitente() {
    ReportBand* b = r.AddBand(BandType::btDetail, 0);
    moldura(b, true, true);
    const double wLogo = px(75), hLogo = px(70);
    // Left edge of the issuer's text: the margin when there is no logo, otherwise moved past the
    // image below.
    double esquerda = 1;
    if (!c.Logo.trimmed().isEmpty()) {
        auto* img = b->Add<ReportImage>(1, 1, wLogo, hLogo);
        // A logo that is neither a file nor readable image data stops the printout with the loader's reason.
        if (QFileInfo::exists(c.Logo))
            img->LoadFromFile(c.Logo);
        else
            img->LoadFromData(c.Logo.toLatin1());
        img->Scaling = ReportImage::Mode::Proportional;
        // The image occupies 1 to wLogo + 1, so the text begins 1 mm to the right of it.
        esquerda = wLogo + 2;
    }
    Pilha p(b, esquerda, largura - esquerda - 1);
    p.Espaco(1);
    if (c.ImprimeNomeFantasia && !n.Emit.xFant.trimmed().isEmpty())
        p.Texto(n.Emit.xFant.trimmed(), fonte(15, true));
    p.Texto(n.Emit.xNome.trimmed(), fonte(13));
    p.Texto(QStringLiteral("CNPJ: ") + talvex::nfce::formatarCNPJ(n.Emit.CNPJCPF), fonte(11));
    // Collected first and joined afterwards, so an issuer with one registration gets no separator
    // and one with neither gets no empty line.
    QStringList inscricoes;
    if (!n.Emit.IM.trimmed().isEmpty())
        inscricoes << QStringLiteral("Inscrição Municipal: ") + n.Emit.IM.trimmed();
    if (!n.Emit.IE.trimmed().isEmpty())
        inscricoes << QStringLiteral("Inscrição Estadual: ") + n.Emit.IE.trimmed();
    if (!inscricoes.isEmpty())
        p.Texto(inscricoes.join(QStringLiteral("   ")), fonte(11));
    p.Texto(enderecoEmitenteA4(n), fonte(11));
    p.Espaco(1);
    // A short issuer text must not cut the logo off, so the band is at least as high as the image
    // plus 1 mm above and below.
    b->Height = std::max(p.Y(), c.Logo.trimmed().isEmpty() ? 0.0 : hLogo + 2);

    Pilha t = banda(r);
    t.Espaco(1);
    t.Texto(QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"),
            fonte(13, true));
    t.Texto(QStringLiteral("Não permite aproveitamento de crédito de ICMS"), fonte(13, true));
    t.Espaco(1);
}

// Header and item rows are both driven by the column table: an index k means the same column in
// colunas, x and valores. A new column therefore needs an entry at the same place in colunas and
// in valores.
void MontagemA4::itens() {
    auto* sec = r.AddSubDetail();
    sec->Name = QStringLiteral("Itens");
    const bool ajustes = c.ImprimeDescAcrescItem;
    // Column lefts and widths (mm); the description takes what the others leave.
    struct Coluna {
        QString titulo;
        double largura;
        Qt::Alignment alinhamento;
    };
    std::vector<Coluna> colunas{{QStringLiteral("Produto"), 26, Qt::AlignLeft},
                                {QStringLiteral("Descrição do Produto"), 0, Qt::AlignLeft},
                                {QStringLiteral("Quantidade"), 24, Qt::AlignRight},
                                {QStringLiteral("Vlr.Unitário"), 24, Qt::AlignRight}};
    // The same flag decides below whether the two values are added to a row. The two tests must
    // stay together, or values would slip under the wrong heading and the index could run past the
    // end of valores.
    if (ajustes) {
        colunas.push_back({QStringLiteral("Desconto"), 20, Qt::AlignRight});
        colunas.push_back({QStringLiteral("Acrésc/Frete"), 22, Qt::AlignRight});
    }
    colunas.push_back({QStringLiteral("Valor Total"), 24, Qt::AlignRight});
    // The description still counts as zero in this sum, so the sum has to be taken before its real
    // width is set.
    double ocupado = 0;
    for (const Coluna& k : colunas)
        ocupado += k.largura;
    // On 190 mm printable width the other columns take 98, which leaves 90 for the description;
    // with the two adjustment columns they take 140 and leave 48.
    colunas[1].largura = largura - ocupado - 2;
    std::vector<double> x;
    // Running left edge: 1 for the first column, 27 for the second, and so on. The columns end 1
    // mm before the right edge, because the description was sized to fill exactly largura - 2.
    double pos = 1;
    for (const Coluna& k : colunas) {
        x.push_back(pos);
        pos += k.largura;
    }

    const QFont fTitulo = fonte(11, true), f = fonte(11);
    ReportBand* cab = sec->AddBand(BandType::btColumnHeader, ReportLineHeight(fTitulo) + 1);
    cab->Borders.SetAll(true);
    for (size_t i = 0; i < colunas.size(); ++i) {
        // The label is 1 mm narrower than its column, so a right-aligned figure does not touch the
        // text of the next one.
        auto* l =
            cab->AddLabel(x[i], 0.5, colunas[i].largura - 1, ReportLineHeight(fTitulo), colunas[i].titulo);
        l->Font = fTitulo;
        l->Alignment = colunas[i].alinhamento | Qt::AlignTop;
    }
    const QString quebra = c.CaractereQuebraDeLinha();
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TDetCollectionItem& d = *n.Det[i];
        QString descricao = d.Prod.xProd;
        if (!d.infAdProd.isEmpty()) {
            QString inf = d.infAdProd;
            // Replacing an empty string would make QString insert the line break before every
            // character, so an unset break character leaves the text alone.
            if (!quebra.isEmpty())
                inf.replace(quebra, QLatin1String("\n"));
            descricao += QStringLiteral(" - ") + inf;
        }
        QStringList valores{d.Prod.cProd, descricao,
                            c.FormatarQuantidade(d.Prod.qCom.toDouble(), true) + QLatin1Char(' ') +
                                d.Prod.uCom,
                            QStringLiteral("R$ ") + c.FormatarValorUnitario(d.Prod.vUnCom)};
        // Freight, insurance and other charges share one column here: 5.00, 1.00 and 2.00 print as
        // "8,00".
        if (ajustes)
            valores << Dinheiro(d.Prod.vDesc) << Dinheiro(d.Prod.vFrete + d.Prod.vSeg + d.Prod.vOutro);
        valores << emReais(d.Prod.vProd);
        ReportBand* b = sec->AddBand(BandType::btDetail, ReportLineHeight(f));
        moldura(b, false, false);
        for (size_t k = 0; k < colunas.size(); ++k) {
            // The description may contain line breaks, its own or those from the additional
            // information, so it goes into a memo with one entry per line; the other cells are
            // plain labels.
            if (k == 1) {
                auto* m =
                    b->Add<talvex::report::ReportMemo>(x[k], 0, colunas[k].largura - 1, ReportLineHeight(f));
                m->Lines = Linhas(valores[int(k)]).split(QLatin1Char('\n'));
                m->Font = f;
                continue;
            }
            auto* l = b->AddLabel(x[k], 0, colunas[k].largura - 1, ReportLineHeight(f), valores[int(k)]);
            l->Font = f;
            l->Alignment = colunas[k].alinhamento | Qt::AlignTop;
        }
    }
}

// Optional amounts get a row only when above zero, while item count, subtotal and total always
// print.
void MontagemA4::totais() {
    const auto& t = n.Total.ICMSTot;
    const Currency zero(0);
    Pilha p = banda(r, BandType::btSummary);
    moldura(p.Band(), true, false);
    Pilha q(p.Band(), 1, largura - 2);
    const QFont f = fonte(13), fb = fonte(13, true);
    q.Par(QStringLiteral("Quantidade Total de Itens:"),
          DFeFormatarMascara(n.Det.Count(), QStringLiteral(",0")), f);
    q.Par(QStringLiteral("Subtotal :"), emReais(t.vProd), fb);
    if (t.vDesc > zero)
        q.Par(QStringLiteral("Valor Desconto :"), emReais(t.vDesc), f);
    // Insurance and other charges are added together, but freight has its own row, unlike the item
    // columns, where all three are one figure.
    if (t.vSeg + t.vOutro > zero)
        q.Par(QStringLiteral("Valor Acréscimo :"), emReais(t.vSeg + t.vOutro), f);
    if (t.vFrete > zero)
        q.Par(QStringLiteral("Valor Frete :"), emReais(t.vFrete), f);
    q.Par(QStringLiteral("VALOR TOTAL :"), emReais(t.vNF), fb);
    q.Espaco(1);
    q.Par(QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago"), fb);
    for (int i = 0; i < n.pag.Count(); ++i)
        q.Par(RUVeNFeConversao::FormaPagamentoToDescricao(n.pag[i]->tPag, n.pag[i]->xPag),
              emReais(n.pag[i]->vPag), f);
    // Change recorded in the document wins over the amount in the settings, which counts only when
    // the document has zero. A negative amount in the document is still chosen here and then
    // prints no row.
    const Currency troco = n.pag.vTroco != zero ? n.pag.vTroco : c.vTroco;
    if (troco > zero)
        q.Par(QStringLiteral("Troco :"), emReais(troco), fb);
    q.Espaco(1);
}

// Builds the one-sentence estimate from the settings' amounts, leaving out each level of
// government without a value. An empty result means that the three amounts add up to nothing.
QString MontagemA4::textoTributos() const {
    const Currency zero(0);
    const Currency fed = c.vTribFed, est = c.vTribEst, mun = c.vTribMun;
    if (!(fed + est + mun > zero))
        return QString();
    // Decides the joining words: with all three levels a comma follows the federal amount and "e"
    // the state one; with federal and state alone, "e" comes after the federal amount and the
    // sentence ends at "Estadual".
    const bool estEMun = est > zero && mun > zero;
    // This local r hides the member of the same name, so the report cannot be reached by that name
    // from here on.
    QString r = QStringLiteral("Tributos aproxidamente R$:");
    if (fed > zero)
        r += QLatin1Char(' ') + Dinheiro(fed) +
             (estEMun ? QStringLiteral(" Federal, ") : QStringLiteral(" Federal e "));
    if (est > zero)
        r += QLatin1Char(' ') + Dinheiro(est) +
             (estEMun ? QStringLiteral(" Estadual e ") : QStringLiteral(" Estadual"));
    if (mun > zero)
        r += QLatin1Char(' ') + Dinheiro(mun) + QStringLiteral(" municipal");
    return r;
}

// Prints the areas below the totals: tax estimate, taxpayer's message, fiscal message, consumer
// and QR code. Only the taxpayer's message can be missing as a band.
void MontagemA4::fechamento() {
    const Currency zero(0);
    const auto& t = n.Total.ICMSTot;
    const QFont f = fonte(11), fb = fonte(11, true), f9b = fonte(9, true);
    const Currency soma = c.vTribFed + c.vTribEst + c.vTribMun;

    Pilha trib = banda(r, BandType::btSummary);
    moldura(trib.Band(), true, false);
    Pilha p(trib.Band(), 1, largura - 2);
    if (c.ImprimeTributos == TDFeTributos::trbNormal)
        p.Texto(textoTributos(), f, Qt::AlignRight);
    else if (c.ImprimeTributos == TDFeTributos::trbSeparadamente)
        p.Texto(QStringLiteral("Você pagou aproximadamente : "), f, Qt::AlignRight);
    if (c.ImprimeTributos == TDFeTributos::trbSeparadamente) {
        p.Par(QStringLiteral("Tributos Federais :"), emReais(c.vTribFed), f);
        p.Par(QStringLiteral("Tributos Estaduais :"), emReais(c.vTribEst), f);
        p.Par(QStringLiteral("Tributos Municipais :"), emReais(c.vTribMun), f);
        // The wording follows from which estimates are present: federal and municipal without
        // state means services, federal and state without municipal means products. Any other mix
        // keeps the neutral text for both.
        QString rotulo = QStringLiteral("pelos produtos/serviços :");
        if (c.vTribFed > zero && c.vTribMun > zero && !(c.vTribEst > zero))
            rotulo = QStringLiteral("pelos serviços :");
        else if (c.vTribFed > zero && c.vTribEst > zero && !(c.vTribMun > zero))
            rotulo = QStringLiteral("pelos produtos :");
        // What remains of the price once the estimates are taken out: products 100, discount 10,
        // freight 5 and estimates of 20 give "R$ 75,00".
        p.Par(rotulo, emReais((t.vProd - t.vDesc + t.vOutro + t.vFrete) - soma), f);
    }
    QString fonteTrib;
    const QString lei = QStringLiteral("Informação dos Tributos Totais (Lei Federal 12.741/2012 ) ");
    // In separate mode the total shown with the law is the sum of the rows above it, so the two
    // agree; otherwise, or when that sum is zero, the document's own total is used. If that is
    // zero too, the law is not mentioned.
    if (c.ImprimeTributos == TDFeTributos::trbSeparadamente && soma > zero)
        fonteTrib = lei + emReais(soma);
    else if (t.vTotTrib > zero)
        fonteTrib = lei + emReais(t.vTotTrib);
    if (!c.FonteTributos.trimmed().isEmpty())
        fonteTrib += QStringLiteral("Fonte : ") + c.FonteTributos + QStringLiteral("  ") + c.ChaveTributos +
                     QLatin1Char(' ');
    p.Texto(fonteTrib, f, Qt::AlignRight);
    // The lines were stacked through p, a second stack on this band, so the height has to come
    // from p and not from trib.
    trib.Band()->Height = p.Y();

    if (!n.InfAdic.infCpl.trimmed().isEmpty()) {
        Pilha contr = banda(r, BandType::btSummary);
        moldura(contr.Band(), true, false);
        Pilha q(contr.Band(), 1, largura - 2);
        q.Texto(QStringLiteral("ÁREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE"), f9b);
        q.Texto(Observacoes(n, c).join(QLatin1Char('\n')), f, Qt::AlignLeft);
        contr.Band()->Height = q.Y();
    }

    const bool homolog = n.Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao;
    // Every emission type other than the normal one counts as contingency. Together with the
    // environment this gives four titles, and the combined case must be tested first or one of the
    // two notices would be lost.
    const bool conting = n.Ide.tpEmis != TRUVeTipoEmissao::teNormal;
    Pilha fis = banda(r, BandType::btSummary);
    moldura(fis.Band(), true, false);
    QString titulo = QStringLiteral("ÁREA DE MENSAGEM FISCAL");
    if (homolog && conting)
        titulo = QStringLiteral("EMITIDA EM CONTINGÊNCIA - AMBIENTE DE HOMOLOGAÇÃO -  SEM VALOR FISCAL");
    else if (homolog)
        titulo = QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    else if (conting)
        titulo = QStringLiteral("EMITIDA EM CONTINGÊNCIA");
    fis.Texto(titulo, f9b);
    fis.Texto(QStringLiteral("Número ") + NumeroDocumento(n, c.FormatarNumeroDocumento) +
                  QStringLiteral(" Série ") + Serie(n) + QStringLiteral(" Emissão ") + DataHora(n.Ide.dEmi),
              f);
    fis.Texto(QStringLiteral("Consulte pela Chave de Acesso em ") + URLConsulta(n, c.RUVeNFe()), f);
    fis.Texto(QStringLiteral("CHAVE DE ACESSO"), f9b);
    // A status of zero means that no answer is recorded. A normal document then shows the red
    // notice in place of its key, while a contingency document, which is handed out before it is
    // transmitted, still shows the key so that it can be consulted later.
    if (!conting && n.procNFe().cStat == 0)
        fis.Texto(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), fb, Qt::AlignHCenter, Qt::red);
    else
        fis.Texto(RUVeDFeUtil::FormatarChaveAcesso(ChaveDigitos(n)), f);
    fis.Texto(c.Cancelada ? QStringLiteral("NF-e CANCELADA") : QString(), fb);
    if (!n.procNFe().xMsg.trimmed().isEmpty())
        fis.Texto(n.procNFe().xMsg, f);

    Pilha cons = banda(r, BandType::btSummary);
    moldura(cons.Band(), true, false);
    cons.Texto(QStringLiteral("CONSUMIDOR"), f9b);
    const Consumidor consumidor = IdentificarConsumidor(n);
    // Each kind of document under its own label, the foreign id as typed: no dash that reads as a sign.
    cons.Texto(TextoConsumidor(consumidor), f);
    const QString endereco = EnderecoConsumidor(n);
    if (!endereco.isEmpty())
        cons.Texto(endereco, f);

    Pilha pe = banda(r, BandType::btSummary);
    moldura(pe.Band(), true, true);
    pe.Texto(QStringLiteral("Consulta via leitor de QR Code"), f);
    // The document's own code when it carries one: the authorised text, not one made anew.
    pe.QRCode(DadosQRCode(n, c.RUVeNFe()), px(133));
    // Not yet authorised: the same words as the receipt roll, not an empty protocol line.
    const QString nProt = n.procNFe().nProt.trimmed();
    QString prot = nProt.isEmpty() ? QStringLiteral("Pendente de Autorização")
                                   : QStringLiteral("Protocolo de Autorização: ") + nProt;
    // The time of receipt belongs to the protocol, so it is added only beside a protocol number
    // and only when it is a valid date.
    if (!nProt.isEmpty() && n.procNFe().dhRecbto.isValid())
        prot += QLatin1Char(' ') + DataHora(n.procNFe().dhRecbto);
    pe.Texto(prot, fonte(8, true));
    pe.Texto(c.Sistema.trimmed().isEmpty() ? DFeCreditoSistema() : c.Sistema, fonte(9, true, true),
             Qt::AlignRight);
}

// The stub names the recipient, so it is left out for a consumer without a name and the page then
// begins with the issuer.
void MontagemA4::Montar() {
    if (!n.Dest.xNome.trimmed().isEmpty())
        canhoto();
    emitente();
    itens();
    totais();
    fechamento();
}

} // namespace
} // namespace talvex::nfe::danfce

namespace danfce = talvex::nfe::danfce;

TRUVeNFeDANFCeFortesA4::TRUVeNFeDANFCeFortesA4() = default;
TRUVeNFeDANFCeFortesA4::~TRUVeNFeDANFCeFortesA4() = default;

// The caller owns the returned report. Each call lays out a new one, so nothing carries over from
// one document to the next.
std::unique_ptr<Report> TRUVeNFeDANFCeFortesA4::MontarRelatorio(const TNFe& ANFe) {
    auto r = std::make_unique<Report>();
    r->Name = QStringLiteral("rlReportA4");
    r->DefaultFont = danfce::FontePx(QStringLiteral("Arial"), 13);
    r->Page.Paper = PaperSize::A4;
    TDFeReportFortes::AjustarMargem(*r, *this);
    // The title also serves as the PDF's file name, where ComExtensaoPDF swaps the extension:
    // without a name in the settings, a cancelled document is written as its key followed by
    // "-cancelado-nfe.pdf".
    QString titulo = NomeDocumento();
    if (titulo.isEmpty())
        titulo = danfce::ChaveDigitos(ANFe) + (Cancelada ? QStringLiteral("-cancelado") : QString()) +
                 QStringLiteral("-nfe.xml");
    r->Title = titulo;
    danfce::MontagemA4 m(*this, ANFe, *r);
    m.Montar();
    return r;
}

void TRUVeNFeDANFCeFortesA4::ExecutarRelatorioA4(TNFe* ANFe, bool APDF, QIODevice* AStream) {
    TNFe& nfe = danfce::DefinirNFe(ANFe, RUVeNFe());
    std::unique_ptr<Report> r = MontarRelatorio(nfe);
    const QString arquivo = danfce::Executar(*r, *this, APDF, AStream,
                                             [&] { return PathPDF() + danfce::ComExtensaoPDF(r->Title); });
    // Empty after a preview, a print or a PDF into a stream; the stored file name must not be
    // overwritten in those cases.
    if (!arquivo.isEmpty())
        SetArquivoPDF(arquivo);
}

void TRUVeNFeDANFCeFortesA4::ImprimirDANFE(TNFe* NFE) {
    ExecutarRelatorioA4(NFE, false);
}

void TRUVeNFeDANFCeFortesA4::ImprimirDANFEResumido(TNFe* NFE) {
    ExecutarRelatorioA4(NFE, false);
}

void TRUVeNFeDANFCeFortesA4::ImprimirDANFEPDF(TNFe* NFE) {
    // The file forms need the component even for a document given.
    if (!dynamic_cast<TRUVeNFe*>(RUVeNFe()))
        throw ERUVeNFeException(QStringLiteral("Componente RUVeNFe não atribuído"));
    // Cleared before any layout starts, so a failure does not leave the name of an earlier file
    // looking like this run's result.
    SetArquivoPDF(QString());
    if (NFE) {
        ExecutarRelatorioA4(NFE, true);
        return;
    }
    danfce::ParaCadaDocumento(*this, [this](TNFe& n) { ExecutarRelatorioA4(&n, true); });
}

// The stream receives a single PDF: without a document, DefinirNFe takes the first of the
// component's list and there is no loop over the others.
void TRUVeNFeDANFCeFortesA4::ImprimirDANFEPDF(QIODevice* AStream, TNFe* NFE) {
    ExecutarRelatorioA4(NFE, true, AStream);
}

void TRUVeNFeDANFCeFortesA4::ImprimirDANFEResumidoPDF(TNFe* NFE) {
    ExecutarRelatorioA4(NFE, true);
}

void TRUVeNFeDANFCeFortesA4::ImprimirDANFEResumidoPDF(QIODevice* AStream, TNFe* NFE) {
    ExecutarRelatorioA4(NFE, true, AStream);
}
