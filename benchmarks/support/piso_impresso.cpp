#include "piso_impresso.h"

#include "platform/report/report.h"
#include "platform/report/report_page.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

using talvex::report::PageItem;
using talvex::report::PreparedPage;

namespace talvex::bench {

namespace {

constexpr int kResolucao = 600; // the program's PDF resolution

QPageLayout folha(const QSizeF& mm) {
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

void pintar(QPainter& p, const PreparedPage& pagina) {
    const double f = kResolucao / 25.4;
    auto px = [f](const QRectF& r) { return QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f); };
    for (const PageItem& it : pagina.items) {
        const QRectF r = px(it.rect);
        switch (it.kind) {
        case PageItem::Text:
            p.setFont(it.font());
            p.setPen(it.color());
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
            p.setPen(QPen(it.color(), std::max(1.0, it.penWidth() * f), it.penStyle(), Qt::FlatCap));
            p.drawLine(it.p1 * f, it.p2 * f);
            break;
        case PageItem::Rect:
        case PageItem::Ellipse:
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

} // namespace

PisoImpresso::PisoImpresso(const talvex::report::Report& report) {
    for (const talvex::report::Report* r = &report; r; r = r->NextReport) {
        const int total = r->PageCount();
        for (int i = 0; i < total; ++i) {
            PreparedPage pagina = r->Pages()[size_t(i)];
            for (PageItem& it : pagina.items)
                if (it.kind == PageItem::Text) {
                    it.text = talvex::report::pageItemText(it, i, total, r->PrintDateTime());
                    it.system = false;
                }
            m_paginas.push_back(std::move(pagina));
        }
    }
}

PisoImpresso::~PisoImpresso() = default;

double PisoImpresso::segundos() {
    if (m_paginas.empty())
        return -1;
    QElapsedTimer t;
    t.start();
    QByteArray pdf;
    {
        QBuffer saida(&pdf);
        saida.open(QIODevice::WriteOnly);
        QPdfWriter writer(&saida);
        writer.setResolution(kResolucao);
        writer.setPageLayout(folha(m_paginas.front().size));
        QPainter p;
        if (!p.begin(&writer))
            return -1;
        for (size_t i = 0; i < m_paginas.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(folha(m_paginas[i].size));
                writer.newPage();
            }
            pintar(p, m_paginas[i]);
        }
        p.end();
    }
    m_bytes = pdf.size();
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace talvex::bench
