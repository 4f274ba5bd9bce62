#pragma once

#include "components/ruve_pos_printer.h"

#include <QByteArray>
#include <QStringList>
#include <initializer_list>
#include <memory>

namespace talvex::devices {

struct PosFonte {
    bool condensado = false;
    bool expandido = false;
    bool negrito = false;
    bool sublinhado = false;
    bool invertido = false;
    bool italico = false;
};

enum class PosAlinhamento { Esquerda, Centro, Direita };

// One printer command language. The tag translator keeps the font and alignment state and asks the set for
// the bytes of each step.
class PosCommandSet {
public:
    virtual ~PosCommandSet() = default;
    virtual QStringList naoSuportadas() const = 0;
    virtual bool abreGaveta() const = 0;
    virtual QByteArray zera(TRUVePosPaginaCodigo pagina, int espacoEntreLinhas) const = 0;
    virtual QByteArray fonte(const PosFonte& f) const = 0;
    virtual QByteArray alinhamento(PosAlinhamento a) const = 0;
    virtual QByteArray logo(const TRUVeConfigLogo& logo) const = 0;
    // A monochrome raster: bytesPorLinha bytes per row, most significant bit first, 1 prints a dot.
    virtual QByteArray imagem(int bytesPorLinha, int linhas, const QByteArray& pontos) const = 0;
    virtual QByteArray code128(const QByteArray& data, bool subsetC,
                               const TRUVeConfigBarras& barras) const = 0;
    virtual QByteArray qrcode(const QByteArray& data, const TRUVeConfigQRCode& qr) const = 0;
    virtual QByteArray modoPagina(bool ligado) const = 0;
    virtual QByteArray regiao(int esquerda, int topo, int largura, int altura, int direcao,
                              int espaco) const = 0;
    virtual QByteArray corte(bool total, int linhasAntes) const = 0;
    virtual QByteArray pularLinhas(int linhas) const = 0;
    virtual QByteArray gaveta(int numero) const = 0;
    // The real-time status request, empty when the language has none.
    virtual QByteArray pedidoStatus() const = 0;
};

std::unique_ptr<PosCommandSet> makeEscPosCommandSet();
std::unique_ptr<PosCommandSet> makeTextoCommandSet();
std::unique_ptr<PosCommandSet> makeStarLineCommandSet();
std::unique_ptr<PosCommandSet> makeDarumaCommandSet();

// Command bytes written as numbers.
inline QByteArray posBytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}

// A 16-bit parameter, low byte first.
inline QByteArray posWord(int v) {
    return posBytes({v & 0xFF, (v >> 8) & 0xFF});
}

inline char posByte(int v, int lo, int hi) {
    return char(qBound(lo, v, hi));
}

// Rows of a one-bit BMP file as printed dots; false when the file is not such a bitmap.
bool readMonoBmp(const QString& path, int* bytesPorLinha, int* linhas, QByteArray* pontos);

// Text in the printer's code page; a character the page lacks prints without its accent, or as "?".
QByteArray encodePosText(const QString& text, TRUVePosPaginaCodigo pagina);

} // namespace talvex::devices
