/*
 * Copies the prepared pages of a report and of those chained to it, shapes their plain texts into
 * glyph runs once, then times the painting of the result into a PDF in memory. The constructor
 * does the untimed part: it resolves the page texts, opens a scratch PDF for its fonts and turns
 * each page into a list of drawings. segundos() opens a new PDF and replays those lists in page
 * order. The drawings hold raw pointers into the copied pages, so these must not change once the
 * drawings exist. If the scratch PDF does not open, the lists stay fewer than the pages and
 * segundos() returns -1.
 */
#include "piso_impresso.h"

#include "platform/report/report.h"
#include "platform/report/report_page.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

using talvex::report::PageItem;
using talvex::report::PreparedPage;

namespace talvex::bench {

namespace piso {

constexpr int kResolucao = 600; // the program's PDF resolution

// With no margins the painter's origin is the paper's corner, so item positions need no offset.
// Portrait only keeps Qt from swapping the sides: a 297 x 210 page stays wide.
QPageLayout folha(const QSizeF& mm) {
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

// One drawing of the floor, made before the clock starts: the texts already shaped into glyph runs at their
// places, those of one font and colour in a row joined into one run, and the lines of one pen in a row into
// one call, as the engine batches them. What the clock sees is the painting alone.
struct Desenho {
    // Null marks a batch of glyphs. For a row of lines it points at the first one, whose pen
    // serves them all.
    const PageItem* item = nullptr; // anything but a batch below
    QGlyphRun glifos;               // texts in a row of one font and colour
    QColor cor;
    std::vector<QLineF> linhas; // lines in a row of one pen
};

bool mesmaCaneta(const PageItem& a, const PageItem& b) {
    return b.kind == PageItem::Line && a.color() == b.color() && a.penWidth() == b.penWidth() &&
           a.penStyle() == b.penStyle();
}

// A text that the engine, too, places glyph by glyph: no decoration, one line, no rotation.
bool textoSimples(const PageItem& it) {
    // A text refused here keeps its item and is drawn by drawText in pintar.
    const QFont f = it.font();
    if (it.rotation != 0 || f.underline() || f.overline() || f.strikeOut() || (it.align & Qt::AlignJustify))
        return false;
    for (const QChar c : it.text)
        if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            return false;
    return true;
}

// Shapes the page's texts with the painter's font resolved for the PDF device, as the engine lays them out.
std::vector<Desenho> preparar(QPainter& p, const PreparedPage& pagina) {
    // Millimetres to dots: 600 / 25.4 is about 23.62, so a width of 210 mm becomes about 4961
    // dots.
    const double f = kResolucao / 25.4;
    auto px = [f](const QRectF& r) { return QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f); };
    std::vector<Desenho> out;
    QList<quint32> glifos;
    QList<QPointF> posicoes;
    QRawFont fonte;
    QColor cor;
    // Closes the open batch, if there is one. It runs on a change of font or colour, before an
    // item of another kind and at the page's end, so that drawings keep the order of the items and
    // later ones still cover earlier ones.
    const auto fechar = [&] {
        if (glifos.isEmpty())
            return;
        Desenho d;
        d.glifos.setRawFont(fonte);
        d.glifos.setGlyphIndexes(glifos);
        d.glifos.setPositions(posicoes);
        d.cor = cor;
        out.push_back(std::move(d));
        glifos.clear();
        posicoes.clear();
    };
    for (size_t i = 0; i < pagina.items.size(); ++i) {
        const PageItem& it = pagina.items[i];
        if (it.kind == PageItem::Text && textoSimples(it)) {
            // An empty text leaves the open batch alone, so the texts before and after it can
            // still be joined.
            if (it.text.isEmpty())
                continue;
            p.setFont(it.font());
            // p.font(), not it.font(): a size in points must be measured at the PDF's resolution,
            // or the widths would not match the rectangles in dots.
            QTextLayout layout(it.text, p.font());
            layout.beginLayout();
            QTextLine linha = layout.createLine();
            qreal largura = 0, altura = 0;
            if (linha.isValid()) {
                // A line this wide never wraps; the text's own width comes from
                // horizontalAdvance().
                linha.setLineWidth(0x01000000);
                linha.setPosition(QPointF(0, 0));
                largura = linha.horizontalAdvance();
                altura = linha.ascent() + linha.descent();
            }
            layout.endLayout();
            const QRectF r = px(it.rect);
            qreal x = r.x(), y = r.y();
            // In a rectangle 1000 dots wide, a text of 400 moves by 600 when right-aligned and by
            // 300 when centred. A text wider than its rectangle gets a negative offset and sticks
            // out on the left, or on both sides.
            if (it.align & Qt::AlignRight)
                x += r.width() - largura;
            else if (it.align & Qt::AlignHCenter)
                x += (r.width() - largura) / 2;
            if (it.align & Qt::AlignBottom)
                y += r.height() - altura;
            else if (it.align & Qt::AlignVCenter)
                y += (r.height() - altura) / 2;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                // One text can give several runs, as when some characters come from a fallback
                // font, so the check is made per run and not per text.
                if (!glifos.isEmpty() && (cor != it.color() || !(fonte == run.rawFont())))
                    fechar();
                fonte = run.rawFont();
                cor = it.color();
                glifos += run.glyphIndexes();
                // Positions become absolute on the page here, which is why pintar draws each batch
                // at (0, 0).
                for (const QPointF& g : run.positions())
                    posicoes.append(QPointF(x, y) + g);
            }
            continue;
        }
        fechar();
        Desenho d;
        if (it.kind == PageItem::Line) {
            d.item = &it;
            d.linhas.push_back(QLineF(it.p1 * f, it.p2 * f));
            // Only lines directly after this one are taken, to keep the drawing order. i stops on
            // the last line taken and the loop's own ++i moves past it.
            while (i + 1 < pagina.items.size() && mesmaCaneta(it, pagina.items[i + 1])) {
                ++i;
                d.linhas.push_back(QLineF(pagina.items[i].p1 * f, pagina.items[i].p2 * f));
            }
        } else {
            d.item = &it;
        }
        out.push_back(std::move(d));
    }
    fechar();
    return out;
}

void pintar(QPainter& p, const std::vector<Desenho>& desenhos) {
    const double f = kResolucao / 25.4;
    auto px = [f](const QRectF& r) { return QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f); };
    for (const Desenho& d : desenhos) {
        if (!d.item) {
            p.setPen(d.cor);
            p.drawGlyphRun(QPointF(0, 0), d.glifos);
            continue;
        }
        const PageItem& it = *d.item;
        const QRectF r = px(it.rect);
        switch (it.kind) {
        case PageItem::Text:
            p.setFont(it.font());
            p.setPen(it.color());
            // The origin goes to the bottom left corner and the axes turn a quarter
            // counter-clockwise, so the text reads upwards and the box swaps its sides: a
            // rectangle of 50 x 400 gives a box of 400 x 50.
            if (it.rotation == 90) {
                p.save();
                p.translate(r.left(), r.bottom());
                p.rotate(-90);
                p.drawText(QRectF(0, 0, r.height(), r.width()),
                           it.align | Qt::TextDontClip | Qt::TextSingleLine, it.text);
                p.restore();
            } else {
                p.drawText(r, it.align | Qt::TextDontClip | Qt::TextSingleLine, it.text);
            }
            break;
        case PageItem::Line:
            // At least one dot wide: 0.2 mm gives about 4.7 dots, while 0.02 mm gives 0.47 and is
            // raised to 1.
            p.setPen(QPen(it.color(), std::max(1.0, it.penWidth() * f), it.penStyle(), Qt::FlatCap));
            p.drawLines(d.linhas.data(), int(d.linhas.size()));
            break;
        case PageItem::Rect:
        case PageItem::Ellipse:
            // Unlike a line, a shape with pen width 0 has no outline at all.
            p.setPen(it.penWidth() > 0 ? QPen(it.color(), std::max(1.0, it.penWidth() * f))
                                       : QPen(Qt::NoPen));
            p.setBrush(it.fill().alpha() > 0 ? QBrush(it.fill()) : QBrush(Qt::NoBrush));
            if (it.kind == PageItem::Rect)
                p.drawRect(r);
            else
                p.drawEllipse(r);
            break;
        case PageItem::Image:
            if (it.image)
                p.drawImage(r, *it.image);
            break;
        case PageItem::Barcode:
            if (it.barcode) {
                // Bars are fractions of the item's rectangle: with the rectangle at dot 100 and
                // 800 wide, a bar at 0.25 with width 0.5 runs from dot 300 to 700.
                for (const QRectF& b : it.barcode->bars)
                    p.fillRect(QRectF(r.x() + b.x() * r.width(), r.y() + b.y() * r.height(),
                                      b.width() * r.width(), b.height() * r.height()),
                               Qt::black);
                for (const auto& t : it.barcode->texts) {
                    QFont fonte(it.font());
                    fonte.setPixelSize(std::max(1, int(t.size * r.height())));
                    p.setFont(fonte);
                    p.setPen(Qt::black);
                    const QPointF base(r.x() + t.pos.x() * r.width(), r.y() + t.pos.y() * r.height());
                    // The box is two rectangles wide around the text's position, so the text is
                    // centred on pos.x and its bottom rests on pos.y.
                    p.drawText(QRectF(base.x() - r.width(), base.y() - t.size * r.height(), 2 * r.width(),
                                      t.size * r.height()),
                               Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, t.text);
                }
            }
            break;
        case PageItem::RichText: {
            QTextDocument doc;
            doc.setHtml(it.text);
            doc.setTextWidth(r.width());
            p.save();
            p.translate(r.topLeft());
            doc.drawContents(&p, QRectF(0, 0, r.width(), r.height()));
            p.restore();
            break;
        }
        }
    }
}

// A PDF of the program's resolution written into memory, its painter started on the first page's size.
struct PdfEmMemoria {
    // Each member depends on the one before it, and destruction runs in reverse: painter, writer,
    // buffer, bytes.
    QByteArray bytes;
    QBuffer saida{&bytes};
    std::unique_ptr<QPdfWriter> writer;
    QPainter p; // ended before the writer goes

    bool abrir(const QSizeF& primeira) {
        saida.open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(&saida);
        writer->setResolution(kResolucao);
        writer->setPageLayout(folha(primeira));
        return p.begin(writer.get());
    }
};

} // namespace piso

using namespace piso;

struct PisoImpresso::Desenhos {
    std::vector<std::vector<Desenho>> paginas; // per page, pointing into m_paginas
};

PisoImpresso::PisoImpresso(const talvex::report::Report& report) {
    for (const talvex::report::Report* r = &report; r; r = r->NextReport) {
        const int total = r->PageCount();
        for (int i = 0; i < total; ++i) {
            // A copy, so that the report's own pages keep their texts. i and total count within
            // one report of the chain, not across it.
            PreparedPage pagina = r->Pages()[size_t(i)];
            for (PageItem& it : pagina.items)
                if (it.kind == PageItem::Text) {
                    it.text = talvex::report::pageItemText(it, i, total, r->PrintDateTime());
                    it.system = false;
                }
            m_paginas.push_back(std::move(pagina));
        }
    }
    m_desenhos = std::make_unique<Desenhos>();
    if (m_paginas.empty())
        return;
    // The fonts resolved for a PDF device of the same resolution as the timed one.
    PdfEmMemoria rascunho;
    if (!rascunho.abrir(m_paginas.front().size))
        return;
    for (const PreparedPage& pagina : m_paginas)
        m_desenhos->paginas.push_back(preparar(rascunho.p, pagina));
}

PisoImpresso::~PisoImpresso() = default;

double PisoImpresso::segundos() {
    if (m_paginas.empty() || m_desenhos->paginas.size() != m_paginas.size())
        return -1;
    QElapsedTimer t;
    t.start();
    PdfEmMemoria pdf;
    if (!pdf.abrir(m_paginas.front().size))
        return -1;
    for (size_t i = 0; i < m_paginas.size(); ++i) {
        if (i > 0) {
            // The layout has to be set before newPage() to apply to that page; the first page got
            // its size in abrir.
            pdf.writer->setPageLayout(folha(m_paginas[i].size));
            pdf.writer->newPage();
        }
        pintar(pdf.p, m_desenhos->paginas[i]);
    }
    // Ending the painter writes the rest of the PDF, so it belongs to the time, and the size is
    // right only after it.
    pdf.p.end();
    m_bytes = pdf.bytes.size();
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace talvex::bench
