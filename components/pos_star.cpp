// Star line mode as the maker publishes it: ESC @, ESC GS t (code page), ESC E/F, ESC -, ESC 4/5, ESC i,
// ESC GS a, ESC b (bar code), ESC GS y (QR code), ESC a (feed), ESC d (cut), BEL/SUB (drawers).
// Line mode has no condensed font, italic, stored logo by key code or page mode here: those tags are
// dropped, and the printer keeps its own line spacing.
#include "components/pos_command_set.h"

namespace talvex::devices {
namespace {

constexpr int kStarEsc = 0x1B;
constexpr int kStarGs = 0x1D;

int starCodePage(TRUVePosPaginaCodigo p) {
    switch (p) {
    case TRUVePosPaginaCodigo::pc437:
        return 1;
    case TRUVePosPaginaCodigo::pc850:
        return 4; // 858: 850 with the euro sign
    case TRUVePosPaginaCodigo::pc852:
        return 5;
    case TRUVePosPaginaCodigo::pc860:
        return 6;
    case TRUVePosPaginaCodigo::pc1252:
        return 32;
    default:
        return -1;
    }
}

class StarLineCommandSet final : public PosCommandSet {
public:
    QStringList naoSuportadas() const override {
        return {QStringLiteral("<c>"),     QStringLiteral("</c>"),
                QStringLiteral("<i>"),     QStringLiteral("</i>"),
                QStringLiteral("</logo>"), QStringLiteral("<mp>"),
                QStringLiteral("</mp>"),   QStringLiteral("</mp_configurar>")};
    }
    bool abreGaveta() const override { return true; }

    QByteArray zera(TRUVePosPaginaCodigo pagina, int) const override {
        QByteArray b = posBytes({kStarEsc, '@'});
        if (const int t = starCodePage(pagina); t >= 0)
            b += posBytes({kStarEsc, kStarGs, 't', t});
        return b;
    }

    QByteArray fonte(const PosFonte& f) const override {
        QByteArray b = posBytes({kStarEsc, f.negrito ? 'E' : 'F'});
        b += posBytes({kStarEsc, '-', f.sublinhado ? 1 : 0});
        b += posBytes({kStarEsc, f.invertido ? '4' : '5'});
        // ESC i height width: 0 is single, 1 double.
        b += posBytes({kStarEsc, 'i', 0, f.expandido ? 1 : 0});
        return b;
    }

    QByteArray alinhamento(PosAlinhamento a) const override {
        return posBytes({kStarEsc, kStarGs, 'a', int(a)});
    }

    QByteArray logo(const TRUVeConfigLogo&) const override { return {}; }
    QByteArray imagem(int, int, const QByteArray&) const override { return {}; }

    QByteArray code128(const QByteArray& data, bool, const TRUVeConfigBarras& c) const override {
        // ESC b type HRI mode height data RS: type '6' Code 128 (the printer chooses the code sets),
        // HRI '2' below the bars / '1' none, mode '1'..'3' a narrow module of 2..4 dots.
        const int largura = c.LarguraLinha <= 0 ? 3 : c.LarguraLinha;
        const int modo = largura <= 2 ? '1' : largura == 3 ? '2' : '3';
        QByteArray b = posBytes({kStarEsc, 'b', '6', c.MostrarCodigo ? '2' : '1', modo,
                                 posByte(c.Altura > 0 ? c.Altura : 80, 1, 255)});
        QByteArray payload = data;
        payload.replace('\x1E', ""); // the terminator cannot be part of the code
        return b + payload + char(0x1E);
    }

    QByteArray qrcode(const QByteArray& data, const TRUVeConfigQRCode& q) const override {
        QByteArray b = posBytes({kStarEsc, kStarGs, 'y', 'S', '0', qBound(1, q.Tipo, 2)});
        b += posBytes({kStarEsc, kStarGs, 'y', 'S', '1', qBound(0, q.ErrorLevel, 3)});
        b += posBytes({kStarEsc, kStarGs, 'y', 'S', '2', posByte(q.LarguraModulo, 1, 8)});
        b += posBytes({kStarEsc, kStarGs, 'y', 'D', '1', 0}) + posWord(int(data.size())) + data;
        b += posBytes({kStarEsc, kStarGs, 'y', 'P'});
        return b;
    }

    QByteArray modoPagina(bool) const override { return {}; }
    QByteArray regiao(int, int, int, int, int, int) const override { return {}; }

    // ESC d 2 / 3: feed to the blade and cut fully / partially.
    QByteArray corte(bool total, int linhasAntes) const override {
        return pularLinhas(linhasAntes) + posBytes({kStarEsc, 'd', total ? 2 : 3});
    }

    QByteArray pularLinhas(int linhas) const override {
        return linhas > 0 ? posBytes({kStarEsc, 'a', posByte(linhas, 1, 127)}) : QByteArray();
    }

    // BEL drives the first external device, SUB the second.
    QByteArray gaveta(int numero) const override { return QByteArray(1, numero == 2 ? 0x1A : 0x07); }

    QByteArray pedidoStatus() const override { return {}; }
};

} // namespace

std::unique_ptr<PosCommandSet> makeStarLineCommandSet() {
    return std::make_unique<StarLineCommandSet>();
}

} // namespace talvex::devices
