#pragma once

// A band filled from the top down: each text, line or picture goes under the one before, and the band's
// height follows. The NFC-e layouts know their document when they are laid out, so they add only what
// prints.

#include "fiscal/nfe/print/danfce_80mm_textos.h"
#include "platform/report/report.h"

#include <QFont>

namespace talvex::nfe::danfce {

// Pixels of 96 per inch, as the layouts give their sizes, in millimetres.
inline double Px(double APixels) {
    return APixels * 25.4 / 96.0;
}

// A font whose height the layouts give in pixels.
inline QFont FontePx(const QString& AFamilia, double APixels, bool ANegrito = false, bool AItalico = false) {
    return talvex::report::ReportFont(AFamilia, APixels * 0.75, ANegrito, AItalico);
}

class Pilha {
public:
    Pilha(talvex::report::ReportBand* ABand, double ALeft, double AWidth)
        : m_band(ABand), m_left(ALeft), m_width(AWidth) {
        m_band->Height = 0;
    }

    talvex::report::ReportBand* Band() const { return m_band; }
    double Y() const { return m_y; }
    double Left() const { return m_left; }
    double Width() const { return m_width; }

    // A text that wraps at the width and grows downwards.
    talvex::report::ReportMemo* Texto(const QString& ATexto, const QFont& AFonte,
                                      Qt::Alignment AAlinhamento = Qt::AlignHCenter,
                                      const QColor& ACor = Qt::black) {
        auto* m = m_band->Add<talvex::report::ReportMemo>(m_left, m_y, m_width,
                                                          talvex::report::ReportLineHeight(AFonte));
        m->Lines = Linhas(ATexto).split(QLatin1Char('\n'));
        m->Font = AFonte;
        m->Alignment = AAlinhamento | Qt::AlignTop;
        m->Color = ACor;
        avancar(m->Height);
        return m;
    }

    // A caption at the left and a value at the right of one line.
    void Par(const QString& AEsquerda, const QString& ADireita, const QFont& AFonte) {
        const double h = talvex::report::ReportLineHeight(AFonte);
        auto* e = m_band->AddLabel(m_left, m_y, m_width, h, AEsquerda);
        e->Font = AFonte;
        auto* d = m_band->AddLabel(m_left, m_y, m_width, h, ADireita);
        d->Font = AFonte;
        d->Alignment = Qt::AlignRight | Qt::AlignTop;
        avancar(h);
    }

    void Linha() {
        auto* s = m_band->Add<talvex::report::ReportShape>(m_left, m_y + 0.5, m_width, 0);
        s->Shape = talvex::report::ReportShape::Kind::HorizontalLine;
        avancar(1);
    }

    void Espaco(double AMilimetros) { avancar(AMilimetros); }

    talvex::report::ReportBarcode* QRCode(const QString& ADados, double AAltura) {
        auto* q = m_band->Add<talvex::report::ReportBarcode>(m_left, m_y, m_width, AAltura);
        q->Type = talvex::report::ReportBarcode::Kind::QRCode;
        q->Data = ADados;
        q->QRErrorLevel = 1;
        q->QuietModules = 1;
        avancar(AAltura);
        return q;
    }

private:
    void avancar(double h) {
        m_y += h;
        m_band->Height = m_y;
    }

    talvex::report::ReportBand* m_band;
    double m_left, m_width, m_y = 0;
};

} // namespace talvex::nfe::danfce
