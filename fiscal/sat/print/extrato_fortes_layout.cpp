// The two layouts of the 80 mm CF-e receipt: the sale (complete or summarized) and the cancellation. Every
// band of the form is added with its name and shows when its condition holds.
#include "fiscal/dfe/print/print_base_report.h"
#include "fiscal/nfe/print/danfce_80mm_bandas.h"
#include "fiscal/nfe/print/danfce_texto.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/print/extrato_fortes.h"
#include "platform/report/report.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>

using talvex::nfe::danfce::Pilha;
using talvex::nfe::danfce::Px;
using talvex::report::BandType;
using talvex::report::PaperSize;
using talvex::report::Report;
using talvex::report::ReportBand;
using talvex::report::ReportBarcode;
using talvex::report::ReportFont;
using talvex::report::ReportImage;
using talvex::report::ReportLineHeight;
using talvex::report::ReportMemo;
using talvex::report::ReportSection;
using talvex::report::ReportTextWidth;
using namespace talvex::sat;
using namespace talvex::sat::extrato;

namespace {

const QString Arial = QStringLiteral("Arial");
const QString TributosItens = QStringLiteral("* Valor Aproximado dos Tributos dos Itens");

QFont fonte(double pontos, bool negrito = false) {
    return ReportFont(Arial, pontos, negrito);
}

// What the QR panel and its side text show for one CF-e.
struct Rodape {
    // consumidor, mensagem and tributos are read only in the side layout, where text stands to the
    // right of the QR code.
    QString chave, conteudo, serie, data, consumidor;
    bool mensagem = false, tributos = false;
};

// Composes one receipt into a Report, band by band, in the order the bands are to print. It keeps
// references to the receipt object, its CF-e and the report, so it must not outlive them. Bands
// that do not apply are still added and filled, only hidden, which keeps the set of band names
// independent of most settings.
class Montagem {
public:
    // CFe() is dereferenced here, so a sale must be set even for a cancellation. The printable
    // width is read once, so paper and margins have to be final before construction. homologacao
    // reads c, which works because c is declared before it.
    Montagem(TRUVeSATExtratoFortes& AExtrato, Report& ARelatorio)
        : e(AExtrato), c(*AExtrato.CFe()), r(ARelatorio), largura(ARelatorio.Page.PrintableWidth()),
          lateral(AExtrato.ImprimeQRCodeLateral),
          resumido(AExtrato.LayOut() == TRUVeSATExtratoLayOut::lResumido),
          homologacao(c.ide.tpAmb == TRUVeTipoAmbiente::taHomologacao) {}

    void Venda();
    void Cancelamento();

private:
    // The band starts with height 0 and gets its height from what is put in it, or from lacuna.
    ReportBand* banda(const char* nome, bool visivel) {
        ReportBand* b = r.AddBand(BandType::btDetail, 0);
        b->Name = QString::fromLatin1(nome);
        b->Visible = visivel;
        return b;
    }
    void lacuna(const char* nome, bool visivel, double pixels) { banda(nome, visivel)->Height = Px(pixels); }
    void par(const char* nome, bool visivel, const QString& rotulo, const QString& valor, const QFont& f) {
        Pilha(banda(nome, visivel), 0, largura).Par(rotulo, valor, f);
    }
    void cliche(ReportBand* b);
    void linhaAjustada(Pilha& p, const QString& texto, const QFont& f);
    void teste(const char* nome);
    // In the side layout the consumer is printed next to the QR code, so this is false there.
    // Elsewhere a document number or ImprimeCPFNaoInformado is needed; a name alone does not show
    // the block.
    bool consumidorVisivel() const {
        return !lateral && (!c.Dest.CNPJCPF.trimmed().isEmpty() || e.ImprimeCPFNaoInformado);
    }
    QString consumidorTexto() const;
    void consumidor(Pilha& p) const;
    void item(int indice);
    void rodape(Pilha& p, const Rodape& d);
    void fecho(Pilha& p);
    Rodape rodapeVenda() const;

    TRUVeSATExtratoFortes& e;
    const TCFe& c;
    Report& r;
    double largura;
    bool lateral, resumido, homologacao;
};

// Logo and the issuer's names and address, then the CNPJ line across the width.
void Montagem::cliche(ReportBand* b) {
    ReportImage logo;
    bool temLogo = false;
    if (e.LogoVisible) {
        // The logo file comes first; the picture held in memory is used when the file does not
        // exist or does not load.
        if (QFileInfo::exists(e.Logo))
            temLogo = TDFeReportFortes::CarregarLogo(logo, e.Logo);
        if (!temLogo && e.PictureLogo().width() + e.PictureLogo().height() > 0) {
            logo.Picture = e.PictureLogo();
            temLogo = true;
        }
    }
    // The box is never wider than the printable area, so the centring below cannot give a negative
    // position.
    const double w = std::min(largura, Px(e.LogoWidth)), h = Px(e.LogoHeigth);
    const bool aoLado = temLogo && e.ImprimeLogoLateral;
    if (temLogo) {
        auto* img = b->Add<ReportImage>(aoLado || !e.LogoCenter ? 0 : (largura - w) / 2, 0, w, h);
        img->Name = QStringLiteral("imgLogo");
        img->Picture = logo.Picture;
        // LogoStretch wins over LogoCenter, which sets the scaling only when stretching is off.
        img->Scaling = e.LogoStretch
                           ? ReportImage::Mode::Stretch
                           : (e.LogoCenter ? ReportImage::Mode::Proportional : ReportImage::Mode::TopLeft);
    }
    // Beside a logo the text column starts 4 pixels after it and gives up the same width on the
    // right; otherwise it takes the whole width and starts below the logo box.
    Pilha t(b, aoLado ? w + Px(4) : 0, aoLado ? largura - w - Px(4) : largura);
    if (temLogo && !aoLado)
        t.Espaco(h);
    const auto& end = c.Emit.EnderEmit;
    QString endereco = end.xLgr;
    if (!end.nro.isEmpty())
        endereco += QStringLiteral(", ") + end.nro;
    if (!end.xCpl.isEmpty())
        endereco += QStringLiteral(" - ") + end.xCpl;
    // Builds two lines, such as "Rua A, 10 - Sala 2" and "Centro - Campinas"; an empty part takes
    // its separator with it, and a CEP of 0 counts as not given.
    endereco += QLatin1Char('\n') + end.xBairro;
    if (!end.xMun.isEmpty())
        endereco += QStringLiteral(" - ") + end.xMun;
    if (end.CEP != 0)
        endereco += QStringLiteral(" - ") + CEP(end.CEP);
    t.Texto(c.Emit.xFant, fonte(12, true));
    t.Texto(c.Emit.xNome, fonte(8));
    t.Texto(endereco, fonte(8));
    Pilha doc(b, 0, largura);
    // The CNPJ line spans the full width, so it must clear both columns: with text ending at 30
    // pixels beside a logo of 50, it starts at 50. With the logo on top, t.Y() already includes
    // its height.
    doc.Espaco(std::max(t.Y(), aoLado ? h : 0.0));
    QString cnpj = QStringLiteral("CNPJ:") + c.Emit.CNPJ;
    if (!c.Emit.IE.isEmpty())
        cnpj += QStringLiteral(" IE:") + c.Emit.IE;
    if (!c.Emit.IM.isEmpty())
        cnpj += QStringLiteral(" IM:") + c.Emit.IM;
    linhaAjustada(doc, cnpj, fonte(8));
}

// One line whose font shrinks, down to 6 points, until it fits the width.
void Montagem::linhaAjustada(Pilha& p, const QString& texto, const QFont& f) {
    ReportMemo* m = p.Texto(texto, f);
    // Kept on a single line, so that a text too long is met by a smaller font and not by a second
    // line.
    m->WordWrap = false;
    TDFeReportFortes::DiminuirFonteSeNecessario(*m, 6);
}

void Montagem::teste(const char* nome) {
    Pilha p(banda(nome, homologacao), 0, largura);
    const QFont f = fonte(8, true);
    p.Texto(TextoTeste, f);
    // One arrow fewer than fits, and at least one: a width of 76 with a glyph of 1.5 holds 50, so
    // 49 are printed. The 0.1 floor avoids a division by zero if the font measures nothing.
    const QString setas(
        std::max(1, int(largura / std::max(0.1, ReportTextWidth(QStringLiteral(">"), f))) - 1),
        QLatin1Char('>'));
    for (int i = 0; i < 3; ++i)
        linhaAjustada(p, setas, f);
}

// Writes into the Pilha it is given, since the sale has a band of its own for the consumer while
// the cancellation puts it among the cancelled receipt's data.
void Montagem::consumidor(Pilha& p) const {
    const QString doc = c.Dest.CNPJCPF.trimmed();
    p.Texto(QStringLiteral("CPF/CNPJ Consumidor: ") + (doc.isEmpty() ? NaoIdentificado : Documento(doc)),
            fonte(8), Qt::AlignLeft);
    if (!c.Dest.xNome.trimmed().isEmpty())
        p.Texto(QStringLiteral("Razão Social/Nome: ") + c.Dest.xNome, fonte(8), Qt::AlignLeft);
}

// Gives "document - name", or whichever of the two exists. With neither, it gives NaoIdentificado
// if ImprimeCPFNaoInformado is set, else an empty text, which makes rodape leave out the
// "Consumidor" heading. Unlike in consumidorVisivel, a name alone is enough here.
QString Montagem::consumidorTexto() const {
    const QString doc = c.Dest.CNPJCPF.trimmed();
    QString texto = c.Dest.xNome.trimmed();
    if (texto.isEmpty() && doc.isEmpty() && e.ImprimeCPFNaoInformado)
        texto = NaoIdentificado;
    if (doc.isEmpty())
        return texto;
    return Documento(doc) + (texto.isEmpty() ? QString() : QStringLiteral(" - ") + texto);
}

// Adds the bands of one item: number, description and value, then its adjustments, the ISSQN
// deduction and the gap to the next item. A summarized receipt goes through the same steps with
// all of them hidden.
void Montagem::item(int indice) {
    const TDetCollectionItem& d = *c.Det[indice];
    const TProd& p = d.Prod;
    const QFont f = fonte(7);
    const double h = ReportLineHeight(f);
    // The number and value columns are sized by sample texts, so they line up across items
    // whatever their contents; the description gets the width that remains.
    const double wNumero = ReportTextWidth(QStringLiteral("0000"), f);
    const QString valor = Valor(p.vProd);
    const double wValor = ReportTextWidth(QStringLiteral("000.000,00"), f);
    const double wMemo = largura - wNumero - wValor;
    // The characters that fit the memo, counted in its widest usual glyph.
    const int a = int(wMemo / std::max(0.1, ReportTextWidth(QStringLiteral("*"), f))) - 2;

    // The EAN is used only if asked for and filled in; otherwise the product's own code is
    // printed.
    const QString codigo =
        e.ImprimeCodigoEan && !p.cEAN.trimmed().isEmpty() ? p.cEAN.trimmed() : p.cProd.trimmed();
    const QString quantidade = e.FormatarQuantidade(p.qCom);
    const QString unitario = ValorUnitario(e, p.vUnCom, p.EhCombustivel);
    const QString tributo = d.Imposto.vItem12741 > Currency(0)
                                ? QStringLiteral(" (") + Valor(d.Imposto.vItem12741) + QStringLiteral(") ")
                                : QString();
    QString texto;
    if (e.ImprimeEmUmaLinha) {
        texto = codigo + QStringLiteral(" [DesProd] ") + quantidade + QLatin1Char(' ') + p.uCom.trimmed() +
                QStringLiteral(" X ") + unitario + tributo;
        const int espaco = std::max(0, a - int(texto.size()));
        // The description goes in last because its room depends on the length of everything else
        // on the line; when nothing is left, the room is 0 and not negative.
        texto.replace(QStringLiteral("[DesProd]"), AlinharEsquerda(p.xProd.trimmed(), espaco));
    } else {
        texto = codigo + QLatin1Char(' ') + p.xProd.trimmed();
        // A semicolon in the additional text marks a line break: "Cor azul;Tam M" prints "-Cor
        // azul" after the name and "Tam M" on the next line.
        if (!d.infAdProd.trimmed().isEmpty())
            texto += QLatin1Char('-') + QString(d.infAdProd).replace(QLatin1Char(';'), QLatin1Char('\n'));
        // The bars divide the second row into quantity, unit with price, and tax, for
        // DistribuirEspacos to lay out over the a characters of the row.
        texto += QLatin1Char('\n') +
                 DistribuirEspacos(quantidade + QLatin1Char('|') + p.uCom.trimmed() + QStringLiteral(" X ") +
                                       unitario + QLatin1Char('|') + tributo + QStringLiteral("||"),
                                   a);
    }
    ReportBand* b = banda("rlbDetItem", !resumido);
    auto* n = b->AddLabel(0, 0, wNumero, h, NumeroItem(d.nItem));
    n->Font = f;
    Pilha t(b, wNumero, wMemo);
    t.Texto(texto, f, Qt::AlignLeft);
    // Placed one line above the end of the text, so the value stands level with the last line of
    // the description: with three lines of height h it starts at 2h.
    auto* v = b->AddLabel(wNumero + wMemo, t.Y() - h, wValor, h, valor);
    v->Font = f;
    v->Alignment = Qt::AlignRight | Qt::AlignTop;

    const bool ajustes = e.ImprimeDescAcrescItem && !resumido;
    // One row per kind of adjustment, in print order; desconto chooses between the discount and
    // the surcharge format of the value. A row shows only for an amount above zero.
    const struct {
        const char* nome;
        const char* rotulo;
        Currency valor;
        bool desconto;
    } linhas[] = {{"rlbDescItem", "desconto sobre item", p.vDesc, true},
                  {"rlbAcresItem", "acréscimo sobre item", p.vOutro, false},
                  {"rlbRatDescSubTot", "rateio de desconto sobre subtotal", p.vRatDesc, true},
                  {"rlbRatAcresSubTot", "rateio de acréscimo sobre subtotal", p.vRatAcr, false}};
    // Remembers whether any adjustment row shows, which decides on the gap after the item.
    bool extra = false;
    for (const auto& l : linhas) {
        const bool mostra = ajustes && l.valor > Currency(0);
        extra = extra || mostra;
        par(l.nome, mostra, QString::fromUtf8(l.rotulo),
            l.desconto ? ValorDesconto(l.valor) : ValorAcrescimo(l.valor), f);
    }
    const bool deducao = !resumido && d.Imposto.ISSQN.vDeducISSQN > Currency(0);
    Pilha iss(banda("rlbDeducISSQN", deducao), 0, largura);
    iss.Par(QStringLiteral("Dedução para ISSQN"), ValorDesconto(d.Imposto.ISSQN.vDeducISSQN), f);
    iss.Par(QStringLiteral("Base de cálculo ISSQN"), Valor(d.Imposto.ISSQN.vBC), f);
    // Separates an item with extra rows from the one that follows. With three items, index 2 gets
    // no gap here, since rlbGapTotItens already follows the last one.
    lacuna("rlbGapDescAcres", !resumido && indice < c.Det.Count() - 1 && (extra || deducao), 6);
}

// Prints the key, its barcodes and the QR code for one CF-e, starting at the current height of p.
// The cancellation calls it twice on the same band, so every position has to be relative to p.Y().
void Montagem::rodape(Pilha& p, const Rodape& d) {
    const QFont f7 = fonte(7), f7b = fonte(7, true), f8 = fonte(8), f8b = fonte(8, true);
    if (!lateral) {
        const double h = ReportLineHeight(f8);
        // The two labels meet 16 pixels left of the centre and together fill the width. They are
        // added straight to the band, which does not move p, so the Espaco after them does.
        auto* titulo = p.Band()->AddLabel(0, p.Y(), largura / 2 - Px(16), h, QStringLiteral("SAT N°: "));
        titulo->Font = f8;
        titulo->Alignment = Qt::AlignRight | Qt::AlignTop;
        auto* serie = p.Band()->AddLabel(largura / 2 - Px(16), p.Y(), largura / 2 + Px(16), h, d.serie);
        serie->Font = f8b;
        p.Espaco(h);
        p.Texto(d.data, f8);
    }
    p.Texto(ChaveAgrupada(d.chave), f7);
    // The 44 characters of the key are split into two barcodes of 22, which leaves wider bars on
    // the narrow roll than a single one would. Each is 30 pixels tall, 2 below the current height,
    // and the step of 34 leaves 2 more beneath it.
    for (const QString& metade : {d.chave.left(22), d.chave.mid(22, 22)}) {
        auto* barras = p.Band()->Add<ReportBarcode>(largura * 0.05, p.Y() + Px(2), largura * 0.9, Px(30));
        barras->Type = ReportBarcode::Kind::Code128;
        barras->Data = metade;
        barras->QuietModules = 10;
        p.Espaco(Px(34));
    }
    p.Espaco(Px(4));
    const double alturaQR = Px(135);
    const double y = p.Y();
    // The code is centred in the left half when text stands beside it, else in the whole width.
    const double wQR = lateral ? largura / 2 : largura;
    if (e.ImprimeQRCode) {
        auto* qr = p.Band()->Add<ReportBarcode>((wQR - alturaQR) / 2, y, alturaQR, alturaQR);
        qr->Type = ReportBarcode::Kind::QRCode;
        qr->Data =
            d.conteudo; // the content alone: a byte-order mark would reach the phone as part of the key
        qr->QRErrorLevel = 1;
        qr->QuietModules = 1;
    }
    // The height of the QR code is reserved even when ImprimeQRCode is off.
    double fim = y + alturaQR;
    if (lateral) {
        // A second column over the same band, brought down to the top of the QR code; writing in
        // it leaves p where it was.
        Pilha t(p.Band(), largura / 2, largura / 2);
        t.Espaco(y);
        if (!d.consumidor.isEmpty()) {
            t.Texto(QStringLiteral("Consumidor"), f7b, Qt::AlignLeft);
            t.Texto(d.consumidor, f7, Qt::AlignLeft);
        }
        const double h = ReportLineHeight(f7);
        auto* ns = p.Band()->AddLabel(largura / 2, t.Y(), largura / 4, h, QStringLiteral("N° Série SAT "));
        ns->Font = f7b;
        auto* serie = p.Band()->AddLabel(largura * 3 / 4, t.Y(), largura / 4, h, d.serie);
        serie->Font = f7;
        t.Espaco(h);
        t.Texto(d.data, f7, Qt::AlignLeft);
        if (d.mensagem && !e.MsgAppQRCode.isEmpty())
            t.Texto(e.MsgAppQRCode, f7, Qt::AlignLeft);
        if (d.tributos)
            t.Texto(TributosItens, f7, Qt::AlignLeft);
        fim = std::max(fim, t.Y());
    }
    // Continues below the taller of the two columns: with y at 100, the QR code ending at 235 and
    // the text at 250, p moves 150.
    p.Espaco(fim - p.Y());
    p.Linha();
}

void Montagem::fecho(Pilha& p) {
    const QFont f7 = fonte(7);
    // The side layout has already printed this message beside the sale's QR code, so it appears
    // once in either layout.
    if (!lateral && !e.MsgAppQRCode.isEmpty())
        p.Texto(e.MsgAppQRCode, f7);
    if (!e.Sistema.trimmed().isEmpty())
        p.Texto(e.Sistema, f7);
    if (!e.Site.trimmed().isEmpty())
        p.Texto(e.Site, f7);
    // The closing line comes after the blank space, so EspacoFinal adds paper above that line.
    p.Espaco(Px(e.EspacoFinal));
    p.Linha();
}

// Data of the sale's panel, used by both receipts: the cancellation also shows the panel of the
// sale it cancels. tributos stays false, and only Venda turns it on.
Rodape Montagem::rodapeVenda() const {
    Rodape d;
    d.chave = c.infCFe.ID;
    d.conteudo = e.CalcularConteudoQRCode(c.infCFe.ID, c.ide.Emissao(), c.Total.vCFe.toDouble(),
                                          c.Dest.CNPJCPF, c.ide.assinaturaQRCODE);
    d.serie = SerieSAT(c.ide.nserieSAT);
    d.data = DataHoraEmissao(c.ide.dEmi(), c.ide.hEmi());
    d.consumidor = consumidorTexto();
    d.mensagem = true;
    return d;
}

// The order of the calls is the order on paper: issuer, number, consumer, items, totals, payments,
// notes, delivery and the QR panel.
void Montagem::Venda() {
    cliche(banda("rlbDadosCliche", true));
    Pilha num(banda("rlbNumExtrato", true), 0, largura);
    linhaAjustada(num,
                  QStringLiteral("EXTRATO N° ") + NumeroExtrato(c.ide.nCFe, homologacao) +
                      QStringLiteral(" do CUPOM FISCAL ELETRÔNICO - SAT"),
                  fonte(7, true));
    teste("rlbTeste");
    Pilha cons(banda("rlbConsumidor", consumidorVisivel()), 0, largura);
    cons.Linha();
    consumidor(cons);
    cons.Linha();

    Pilha legenda(banda("rlbLegenda", !resumido), 0, largura);
    legenda.Texto(QStringLiteral("#|COD|DESC|QTD|UN| VL UN R$|(VLTR R$)*| VL ITEM R$"), fonte(7));
    legenda.Linha();
    for (int i = 0; i < c.Det.Count(); ++i)
        item(i);
    lacuna("rlbGapTotItens", !resumido, 7);

    const QFont f8 = fonte(8);
    const TTotal& t = c.Total;
    // Surcharges less discounts on the items: 3.00 of vOutro and 5.00 of vDesc give -2.00, so the
    // value is printed with its sign.
    const Currency ajuste = t.ICMSTot.vOutro - t.ICMSTot.vDesc;
    const Currency desconto = t.DescAcrEntr.vDescSubtot, acrescimo = t.DescAcrEntr.vAcresSubtot;
    // The gross total appears only when an adjustment is there to explain its difference from
    // TOTAL R$.
    par("rlbTotalBruto", ajuste != Currency(0) || desconto != Currency(0) || acrescimo != Currency(0),
        QStringLiteral("Total Bruto de Itens"), Valor(t.ICMSTot.vProd), f8);
    par("rlbSubDescAcresItem", ajuste != Currency(0),
        QStringLiteral("Total de descontos / acréscimos sobre item"), ValorComSinal(ajuste), f8);
    par("rlbDescontos", desconto > Currency(0), QStringLiteral("Desconto sobre subtotal"),
        ValorDesconto(desconto), f8);
    par("rlbAcrescimos", acrescimo > Currency(0), QStringLiteral("Acréscimo sobre subtotal"),
        ValorAcrescimo(acrescimo), f8);
    par("rlbTotal", true, QStringLiteral("TOTAL R$"), Valor(t.vCFe), fonte(10, true));

    lacuna("rlbGap1", true, 6);
    for (int i = 0; i < c.Pagto.Count(); ++i)
        par("rlbPagamento", true, DescricaoPagamento(c.Pagto[i]->cMP), Valor(c.Pagto[i]->vMP), f8);
    par("rlbTroco", c.Pagto.vTroco > Currency(0), QStringLiteral("Troco R$"), Valor(c.Pagto.vTroco),
        fonte(10));

    // Each note gets a band of its own, so without notes no band is added.
    for (const QString& o : ObservacoesFisco(c))
        Pilha(banda("rlbObsFisco", true), 0, largura).Texto(o, fonte(7), Qt::AlignLeft);

    const TEntrega& en = c.Entrega;
    QString entrega = QStringLiteral("ENDEREÇO DE ENTREGA: ") + en.xLgr;
    if (!en.nro.isEmpty())
        entrega += QStringLiteral(", ") + en.nro;
    // Complement and district are joined by blanks and skipped when empty, giving for instance
    // "Rua B, 25 Fundos Centro Campinas-SP" after the heading.
    for (const QString* s : {&en.xCpl, &en.xBairro})
        if (!s->isEmpty())
            entrega += QLatin1Char(' ') + *s;
    if (!en.xMun.isEmpty())
        entrega += QLatin1Char(' ') + en.xMun + QLatin1Char('-') + en.UF;
    Pilha(banda("rlDadosEntrega", TemEntrega(c)), 0, largura).Texto(entrega, fonte(7), Qt::AlignLeft);

    const bool lei = t.vCFeLei12741 > Currency(0);
    // Shows for the contributor's own text, or for the tax total when ImprimeMsgOlhoNoImposto is
    // set.
    Pilha obs(banda("rlObsContrib", !c.InfAdic.infCpl.isEmpty() || (e.ImprimeMsgOlhoNoImposto && lei)), 0,
              largura);
    obs.Texto(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"), fonte(7), Qt::AlignLeft);
    if (!c.InfAdic.infCpl.isEmpty())
        obs.Texto(QString(c.InfAdic.infCpl).replace(QLatin1Char(';'), QLatin1Char('\n')), fonte(7, true),
                  Qt::AlignLeft);
    if (lei) {
        // Kept before the two lines of text are added, so that the value can be put at the right
        // edge of the first of them.
        const double y = obs.Y();
        obs.Texto(QStringLiteral("Valor aproximado dos Tributos deste Cupom"), fonte(7), Qt::AlignLeft);
        obs.Texto(QStringLiteral("(Conforme Lei Fed. 12.741/2012)"), fonte(7), Qt::AlignLeft);
        auto* v =
            obs.Band()->AddLabel(0, y, largura, ReportLineHeight(fonte(7, true)), Valor(t.vCFeLei12741));
        v->Font = fonte(7, true);
        v->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    // The side layout prints this note next to the QR code instead, through Rodape::tributos.
    if (!resumido && !lateral)
        obs.Texto(TributosItens, fonte(7), Qt::AlignLeft);

    Pilha pe(banda("rlbRodape", true), 0, largura);
    Rodape d = rodapeVenda();
    d.tributos = true;
    rodape(pe, d);
    fecho(pe);
}

// Needs both documents: the sale supplies the issuer, the consumer, the total and the first QR
// panel, and the cancellation supplies the receipt number and the second panel.
void Montagem::Cancelamento() {
    const TCFeCanc& k = *e.CFeCanc();
    ReportBand* cab = banda("rlbCabecalhoCan", true);
    cliche(cab);
    // cliche fills the band through stacks of its own, so its height has to be read after that
    // call; the title then starts below it, in the same band.
    const double alturaCliche = cab->Height;
    Pilha t(cab, 0, largura);
    t.Espaco(alturaCliche);
    linhaAjustada(t,
                  QStringLiteral("EXTRATO N° ") +
                      (homologacao ? QStringLiteral("000000") : QString::number(k.ide.nCFe)) +
                      QStringLiteral(" do CUPOM FISCAL ELETRÔNICO - SAT"),
                  fonte(7, true));
    t.Texto(QStringLiteral("CANCELAMENTO"), fonte(8, true));
    teste("rlbTesteCan");

    Pilha dados(banda("rlbDadosCupomCancelado", true), 0, largura);
    dados.Texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), fonte(8, true));
    // The consumer shares this band with the total, so it is left out by a test and not by hiding
    // the band.
    if (consumidorVisivel())
        consumidor(dados);
    const QFont f = fonte(8), fb = fonte(8, true);
    const double h = ReportLineHeight(fb);
    auto* titulo = dados.Band()->AddLabel(0, dados.Y(), largura / 2, h, QStringLiteral("TOTAL R$   "));
    titulo->Font = f;
    titulo->Alignment = Qt::AlignRight | Qt::AlignTop;
    auto* total = dados.Band()->AddLabel(largura / 2, dados.Y(), largura / 2, h, Valor(c.Total.vCFe));
    total->Font = fb;
    dados.Espaco(h);

    Pilha pe(banda("rlbCanRodape", true), 0, largura);
    rodape(pe, rodapeVenda());
    pe.Texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"), fb);
    // consumidor, mensagem and tributos keep their defaults, so the side text of this second panel
    // is only the serial number and the date.
    Rodape dc;
    dc.chave = k.infCFe.ID;
    // Without a valid date, an invalid QDateTime is passed on, never a time joined to a missing
    // date.
    const QDateTime emissao = k.ide.dEmi().isValid() ? QDateTime(k.ide.dEmi(), k.ide.hEmi()) : QDateTime();
    dc.conteudo = e.CalcularConteudoQRCode(k.infCFe.ID, emissao, k.Total.vCFe.toDouble(), k.Dest.CNPJCPF,
                                           k.ide.assinaturaQRCODE);
    dc.serie = SerieSAT(k.ide.nserieSAT);
    dc.data = DataHoraEmissao(k.ide.dEmi(), k.ide.hEmi());
    rodape(pe, dc);
    fecho(pe);
}

} // namespace

// Builds the report from LayOut(), CFe() and, for a cancellation, CFeCanc(), so these must be set
// before the call. The caller owns the result, which keeps no link to the Montagem that filled it.
std::unique_ptr<Report> TRUVeSATExtratoFortes::MontarRelatorio() {
    const bool cancelamento = LayOut() == TRUVeSATExtratoLayOut::lCancelamento;
    auto r = std::make_unique<Report>();
    r->Name = cancelamento ? QStringLiteral("rlCancelamento") : QStringLiteral("rlVenda");
    // imprimir uses the title as the file name when no document name is given, so the groups of
    // the key are joined by underscores.
    r->Title = cancelamento
                   ? QStringLiteral("CFeCan-") + ChaveAgrupada(CFeCanc()->infCFe.ID, QStringLiteral("_"))
                   : QStringLiteral("CFe-") + ChaveAgrupada(CFe()->infCFe.ID, QStringLiteral("_"));
    r->DefaultFont = fonte(8);
    // Pixels of 96 per inch, never the display's: 302 pixels are 80 mm of paper.
    r->Page.Paper = PaperSize::Custom;
    // 302 / (96 / 25.4) is 79.9, rounded to 80 whole millimetres.
    r->Page.PaperWidth = std::round(LarguraBobina / (96.0 / 25.4));
    r->Page.PaperHeight = cancelamento ? 300 : 400;
    r->Page.UnlimitedHeight = FormularioContinuo();
    // Must come before Montagem is constructed, which takes the printable width from these
    // margins.
    TDFeReportFortes::AjustarMargem(*r, *this);
    Montagem m(*this, *r);
    if (cancelamento)
        m.Cancelamento();
    else
        m.Venda();
    return r;
}
