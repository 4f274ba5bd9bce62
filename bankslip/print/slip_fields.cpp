/*
 * Turns a title into the texts a slip prints, and places on a report band the items that show
 * them. montarCampos fills one SlipFields from the bank, the assignor and the title, and throws if
 * the barcode cannot be formed. SlipCanvas converts pixel positions to millimetres and gives its
 * value items a callback that reads the current SlipFields through a pointer to a pointer. The
 * layout can therefore be drawn once, before a title is loaded, and the same items show the next
 * title when that pointer's target changes. The holder of the pointer must outlive the printing;
 * while it holds null, the value items come out empty.
 */
#include "bankslip/print/slip_fields.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/report/report.h"

#include <QFile>

namespace talvex::bankslip::print {

namespace {

// One inch is 25.4 mm and 96 px, so a pixel is about 0.2646 mm and a width of 746 px comes to
// about 197.4 mm.
constexpr double MmPerPx = 25.4 / 96.0;

// An invalid date gives an empty text, so its cell prints with the caption alone.
QString formatData(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString prefixoPessoa(TRUVePessoa p) {
    switch (p) {
    case TRUVePessoa::pFisica:
        return QStringLiteral("CPF: ");
    case TRUVePessoa::pJuridica:
        return QStringLiteral("CNPJ: ");
    default:
        return QStringLiteral("DOC.: ");
    }
}

// A template because the payer and the guarantor are different types that share these field names.
// The separators are fixed: an empty Complemento still leaves its space, as in "Rua A 10  -
// Centro".
template <class P> QString enderecoPagador(const P& p) {
    return p.Logradouro + u' ' + p.Numero + u' ' + p.Complemento + QStringLiteral(" - ") + p.Bairro +
           QStringLiteral(", ") + p.Cidade + QStringLiteral(" / ") + p.UF + QStringLiteral(" - ") + p.CEP;
}

// Names a title in an error message: its document number or, when that is blank, its place in the
// list counted from 1, so index 0 reads "nº 1 da lista".
QString nomeDoTitulo(TRUVeTitulo* t, int index) {
    if (!t->NumeroDocumento.trimmed().isEmpty())
        return t->NumeroDocumento.trimmed();
    return QStringLiteral("nº %1 da lista").arg(index + 1);
}

} // namespace

// Works on whole cents, so no floating-point rounding enters the text. The sign is kept apart: -50
// cents has a whole part of 0, which would lose it, and prints "-0,50".
QString formatValor(const Currency& value) {
    const qint64 cents = currencyToCents(value);
    const qint64 abs = cents < 0 ? -cents : cents;
    QString inteiro = QString::number(abs / 100);
    // Points go in from the right, so an insertion does not move the places still to come:
    // "1234567" takes one at 4, giving "1234.567", then one at 1, giving "1.234.567". Stopping at
    // 0 keeps "123" without a leading point.
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (cents < 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
}

QString formatNumeroBanco(int numero, int digito) {
    return fitLeft(QString::number(numero), 3) + u'-' +
           (digito > 9 ? QStringLiteral("X") : QString::number(digito));
}

// The length is judged after punctuation is dropped, so a number stored with or without its mask
// prints the same: "111.222.333-44" and "11122233344" both count 11.
QString formatDocumento(const QString& stored) {
    QString kept;
    for (const QChar ch : stored)
        if (ch.isLetterOrNumber())
            kept += ch;
    if (kept.size() == 11) {
        const QString d = fitLeft(onlyDigits(kept), 11);
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    }
    if (kept.size() == 14) {
        const QString d = fitLeft(onlyDigits(kept), 14);
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    }
    // Any other length goes back with its punctuation as stored, and an empty value stays empty.
    return stored;
}

// Called for each record as its turn comes to be laid out. The bank's fields come first, so a
// title that the bank refuses stops before the plain texts are formed.
SlipFields montarCampos(TRUVeBoletoFCClass& fc, TRUVeTitulo* titulo) {
    TRUVeBoleto& boleto = *fc.RUVeBoleto();
    TRUVeBanco& banco = *boleto.Banco();
    const TRUVeCedente& c = *boleto.Cedente();
    TRUVeTitulo& t = *titulo;
    SlipFields f;
    // These are addresses, not copies: some layouts read the title, the assignor and the payer
    // through them while printing, so the objects must stay alive and in place until then.
    f.t = titulo;
    f.c = &c;
    f.s = &t.Sacado();
    const int index = boleto.ListadeBoletos().IndexOf(titulo);
    try {
        f.codigoBarras = banco.MontarCodigoBarras(titulo);
        // Both counts are needed: 43 digits and a letter have the right length but only 43 digits.
        if (f.codigoBarras.size() != 44 || onlyDigits(f.codigoBarras).size() != 44)
            throw ERUVeBoleto(QStringLiteral("o código de barras tem %1 caracteres (\"%2\"); são necessários "
                                             "44 dígitos")
                                  .arg(f.codigoBarras.size())
                                  .arg(f.codigoBarras));
        // The typeable line is derived from the barcode just checked, so the two agree and this
        // call must stay after the test.
        f.linhaDigitavel = banco.MontarLinhaDigitavel(f.codigoBarras, titulo);
        f.nossoNumero = banco.MontarCampoNossoNumero(titulo);
        f.codigoCedente = banco.MontarCampoCodigoCedente(titulo);
        f.carteira = banco.MontarCampoCarteira(titulo);
        f.aceite = fc.AceiteImpressao(titulo);
    } catch (const ERUVeException& e) {
        // The reason may end its own sentence; the message adds its full stop only where it does not.
        QString motivo = e.Message().trimmed();
        if (!motivo.endsWith(u'.'))
            motivo += u'.';
        // The two-argument arg() replaces both places in one pass, so a "%1" or "%2" inside the
        // document number or the reason is printed as it is and not replaced again.
        throw ERUVeBoleto(QStringLiteral("Boleto do título \"%1\" não pode ser impresso: %2 Corrija o título "
                                         "e imprima de novo; nenhum boleto foi gerado.")
                              .arg(nomeDoTitulo(titulo, index), motivo));
    }
    f.numeroBanco = banco.Numero();
    f.banco = formatNumeroBanco(banco.Numero(), banco.Digito());
    f.local = t.LocalPagamento;
    f.vencimento = formatData(t.Vencimento());
    f.dataDocumento = formatData(t.DataDocumento);
    f.processamento =
        formatData(t.DataProcessamento.isValid() ? t.DataProcessamento.date() : QDate::currentDate());
    f.numeroDocumento = t.NumeroDocumento;
    f.especieDoc = t.EspecieDoc;
    f.carteiraTitulo = t.Carteira();
    f.moeda = t.EspecieMod.trimmed().isEmpty() ? QStringLiteral("R$") : t.EspecieMod;
    f.usoBanco = t.UsoBanco;
    f.valor = formatValor(t.ValorDocumento());
    f.valorOuVazio = t.ValorDocumento() > Currency(0.0) ? f.valor : QString();
    // Anything but pFisica is labelled CNPJ here, unlike prefixoPessoa, which has a third label.
    f.cedenteLinha = c.Nome + QStringLiteral(" - ") +
                     (c.TipoInscricao == TRUVePessoaCedente::pFisica ? QStringLiteral("CPF: ")
                                                                     : QStringLiteral("CNPJ: ")) +
                     c.CNPJCPF();
    f.cedenteEndereco = c.Logradouro + u',' + c.NumeroRes + u' ' +
                        (c.Complemento.isEmpty() ? QString() : c.Complemento + u' ') + c.Bairro +
                        QStringLiteral(", ") + c.Cidade + u'/' + c.UF + u' ' + c.CEP +
                        QStringLiteral(" Fone: ") + c.Telefone;
    f.sacadoNome = t.Sacado().NomeSacado;
    f.sacadoDocumento = formatDocumento(t.Sacado().CNPJCPF);
    f.sacadoEndereco = enderecoPagador(t.Sacado());
    const TRUVeSacadoAvalista& av = t.Sacado().SacadoAvalista;
    // The name decides: without it both guarantor lines stay empty, even if a document or an
    // address is filled in.
    if (!av.NomeAvalista.isEmpty()) {
        f.avalistaLinha = av.NomeAvalista + QStringLiteral(" - ") + prefixoPessoa(av.Pessoa) + u' ' +
                          formatDocumento(av.CNPJCPF);
        f.avalistaEndereco = enderecoPagador(av);
    }
    f.mensagens = t.Mensagem;
    // The default messages are added to the slip's own list and not to t.Mensagem, so printing a
    // title twice does not pile them up in the title.
    boleto.AdicionarMensagensPadroes(titulo, f.mensagens);
    f.orientacoes = banco.OrientacoesBanco();
    // Trimmed so that a code of blanks counts as empty, which is what qr() tests before it prints.
    f.emv = t.QrCode()->emv.trimmed();
    f.parcela = fitLeft(QString::number(t.Parcela()), 3) + QStringLiteral(" /") +
                fitLeft(QString::number(t.TotalParcelas()), 3);
    f.cip = banco.CIP;
    f.cipVisivel = banco.TipoCobranca() == TRUVeTipoCobranca::cobBradesco ||
                   banco.TipoCobranca() == TRUVeTipoCobranca::cobBradescoSICOOB;
    return f;
}

// Asked while the layout is drawn, when no title is current yet, so it goes to the bank and not to
// SlipFields. Its test is the one behind cipVisivel; a change to one belongs in both.
bool mostrarCIP(const TRUVeBoletoFCClass& fc) {
    const TRUVeTipoCobranca tipo = fc.RUVeBoleto()->Banco()->TipoCobranca();
    return tipo == TRUVeTipoCobranca::cobBradesco || tipo == TRUVeTipoCobranca::cobBradescoSICOOB;
}

QFont arial(double pt, bool bold) {
    return talvex::report::ReportFont(QStringLiteral("Arial"), pt, bold);
}

QFont courier(double pt, bool bold) {
    return talvex::report::ReportFont(QStringLiteral("Courier New"), pt, bold);
}

// ---- Canvas

using namespace talvex::report;

SlipCanvas::SlipCanvas(ReportBand* band, const SlipFields* const* current, const TRUVeBoletoFCClass* fc)
    : m_band(band), m_current(current), m_fc(fc) {}

// The labels made by value(), typeable() and cell() pass through here too. Callers choose the
// horizontal alignment; the top is added here, so a short text stays at the top of its box.
ReportLabel* SlipCanvas::text(double x, double y, double w, double h, const QString& caption,
                              const QFont& font, Qt::Alignment align) {
    auto* l = m_band->Add<ReportLabel>(x * MmPerPx, y * MmPerPx, w * MmPerPx, h * MmPerPx);
    l->Caption = caption;
    l->Font = font;
    l->Alignment = align | Qt::AlignTop;
    return l;
}

ReportLabel* SlipCanvas::value(double x, double y, double w, double h, Get get, const QFont& font,
                               Qt::Alignment align, bool wrap) {
    ReportLabel* l = text(x, y, w, h, QString(), font, align);
    l->WordWrap = wrap;
    // The callback copies the pointer and does not capture the canvas, which is a local of the
    // layout function and is gone by the time the band prints.
    const SlipFields* const* cur = m_current;
    l->OnBeforePrint = [cur, get = std::move(get)](QString& t, bool&) { t = *cur ? get(**cur) : QString(); };
    return l;
}

ReportLabel* SlipCanvas::typeable(double x, double y, double w, double h, const QFont& font,
                                  Qt::Alignment align) {
    ReportLabel* l = value(
        x, y, w, h, [](const SlipFields& f) { return f.linhaDigitavel; }, font, align);
    l->ShrinkToFitMinSize = 7;
    return l;
}

ReportMemo* SlipCanvas::lines(double x, double y, double w, double h, GetLines get, const QFont& font,
                              Qt::Alignment align) {
    auto* m = m_band->Add<ReportMemo>(x * MmPerPx, y * MmPerPx, w * MmPerPx, h * MmPerPx);
    m->Font = font;
    m->AutoExpand = false; // fixed boxes: lines past the box are cut
    m->Alignment = align | Qt::AlignTop;
    const SlipFields* const* cur = m_current;
    m->OnBeforePrint = [cur, get = std::move(get)](QString& t, bool&) {
        t = *cur ? get(**cur).join(u'\n') : QString();
    };
    return m;
}

// The caption takes the first 10 px and the value starts 9 px down, both inset by 2 px at each
// side. The value is at least 10 px high: a cell of 25 gives it 16, but a cell of 12 gives it 10
// and lets it pass the cell's lower edge. The label returned is the value's, so a caller can turn
// on its wrapping.
ReportLabel* SlipCanvas::cell(double x, double y, double w, double h, const QString& caption, Get get,
                              const QFont& font, Qt::Alignment align) {
    text(x + 2, y + 1, w - 4, 9, caption, arial(6));
    return value(x + 2, y + 9, w - 4, std::max(10.0, h - 9), std::move(get), font, align);
}

void SlipCanvas::box(double x, double y, double w, double h) {
    auto* s = m_band->Add<ReportShape>(x * MmPerPx, y * MmPerPx, w * MmPerPx, h * MmPerPx);
    s->Shape = ReportShape::Kind::Rectangle;
}

ReportShape* SlipCanvas::hline(double x, double y, double w, double pen) {
    auto* s = m_band->Add<ReportShape>(x * MmPerPx, y * MmPerPx, w * MmPerPx, 0);
    s->Shape = ReportShape::Kind::HorizontalLine;
    s->PenWidth = pen;
    return s;
}

ReportShape* SlipCanvas::vline(double x, double y, double h, double pen) {
    auto* s = m_band->Add<ReportShape>(x * MmPerPx, y * MmPerPx, 0, h * MmPerPx);
    s->Shape = ReportShape::Kind::VerticalLine;
    s->PenWidth = pen;
    return s;
}

void SlipCanvas::dotted(double x, double y, double w) {
    auto* s = m_band->Add<ReportShape>(x * MmPerPx, y * MmPerPx, w * MmPerPx, 0);
    s->Shape = ReportShape::Kind::HorizontalLine;
    s->PenStyle = Qt::DotLine;
}

void SlipCanvas::dottedV(double x, double y, double h) {
    auto* s = m_band->Add<ReportShape>(x * MmPerPx, y * MmPerPx, 0, h * MmPerPx);
    s->Shape = ReportShape::Kind::VerticalLine;
    s->PenStyle = Qt::DotLine;
}

// Keeps 16 px free for the scissors at the chosen end: with w = 746 the dots run from 16 to 746,
// or from 0 to 730 with the scissors at 732. The glyph's box is 16 px high and starts 8 px above
// the line, which centres it there.
void SlipCanvas::cut(double y, double w, bool scissorsRight) {
    dotted(scissorsRight ? 0 : 16, y, w - 16);
    // U+2702 of DejaVu Sans, the symbol font the bootstrap installs.
    QFont f = ReportFont(QStringLiteral("DejaVu Sans"), 9);
    text(scissorsRight ? w - 14 : 0, y - 8, 14, 16, QString(QChar(0x2702)), f);
}

ReportImage* SlipCanvas::bankLogo(double x, double y, double w, double h) {
    auto* img = m_band->Add<ReportImage>(x * MmPerPx, y * MmPerPx, w * MmPerPx, h * MmPerPx);
    img->Scaling = ReportImage::Mode::Proportional;
    const SlipFields* const* cur = m_current;
    const TRUVeBoletoFCClass* fc = m_fc;
    img->OnBeforePrint = [img, cur, fc](QString&, bool&) {
        // The item is shared by all titles of the run, so the picture of the one before is removed
        // first; otherwise it would stay when no logo is found.
        img->Clear();
        if (*cur)
            fc->CarregaLogo(img->Picture, (*cur)->numeroBanco);
    };
    return img;
}

ReportImage* SlipCanvas::companyLogo(double x, double y, double w, double h) {
    auto* img = m_band->Add<ReportImage>(x * MmPerPx, y * MmPerPx, w * MmPerPx, h * MmPerPx);
    img->Scaling = ReportImage::Mode::Proportional;
    const SlipFields* const* cur = m_current;
    img->OnBeforePrint = [img, cur](QString&, bool&) {
        img->Clear();
        // A missing file, or one that cannot be read as an image, leaves the space empty and does
        // not stop the run.
        if (*cur && !(*cur)->t->ArquivoLogoEmp.isEmpty() && QFile::exists((*cur)->t->ArquivoLogoEmp)) {
            QImage pic;
            if (pic.load((*cur)->t->ArquivoLogoEmp))
                img->Picture = pic;
        }
    };
    return img;
}

ReportBarcode* SlipCanvas::itf(double x, double y, double w, double h) {
    auto* bc = m_band->Add<ReportBarcode>(x * MmPerPx, y * MmPerPx, w * MmPerPx, h * MmPerPx);
    // Interleaved 2 of 5 encodes digits in pairs and so needs an even count, which the 44 digits
    // required by montarCampos provide.
    bc->Type = ReportBarcode::Kind::Interleaved2of5;
    bc->Ratio = 3.0;
    bc->ShowText = false;
    const SlipFields* const* cur = m_current;
    bc->OnBeforePrint = [cur](QString& t, bool&) { t = *cur ? (*cur)->codigoBarras : QString(); };
    return bc;
}

ReportBarcode* SlipCanvas::qr(double x, double y, double w, double h) {
    auto* bc = m_band->Add<ReportBarcode>(x * MmPerPx, y * MmPerPx, w * MmPerPx, h * MmPerPx);
    bc->Type = ReportBarcode::Kind::QRCode;
    bc->QuietModules = 1;
    bc->Background = Qt::white;
    const SlipFields* const* cur = m_current;
    bc->OnBeforePrint = [cur](QString& t, bool& printIt) {
        t = *cur ? (*cur)->emv : QString();
        // A title without a PIX code prints no symbol at all, so a layout can place the QR code
        // without asking first.
        printIt = !t.isEmpty();
    };
    return bc;
}

// Fills row by row: with 3 columns, item 4 goes to column 1 of row 1, at x + colWidth and y +
// rowHeight. columns must be above 0, as it divides the index.
void SlipCanvas::checks(double x, double y, double colWidth, double rowHeight, int columns,
                        const QStringList& items, const QFont& font) {
    for (int i = 0; i < items.size(); ++i)
        text(x + (i % columns) * colWidth, y + (i / columns) * rowHeight, colWidth, rowHeight,
             QStringLiteral("[   ] ") + items[i], font);
}

} // namespace talvex::bankslip::print
