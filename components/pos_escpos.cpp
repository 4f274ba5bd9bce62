// ESC/POS as the printer makers publish it (initialise, ESC !, ESC a, GS V, GS k, GS ( k, GS ( L, ESC L/W/T,
// ESC p). Every model documented as ESC/POS-compatible uses this set.
#include "components/pos_command_set.h"

namespace talvex::devices {
namespace {

// Both prefixes fit in seven bits, so they pass through posBytes unchanged whether or not char is
// signed.
constexpr char kEscPosEsc = 0x1B;
constexpr char kEscPosGs = 0x1D;

// Gives the number ESC t expects for a code page. -1 marks a page with no entry here; zera then
// leaves ESC t out and the table chosen by the reset stays in force.
int escPosCodeTable(TRUVePosPaginaCodigo p) {
    switch (p) {
    case TRUVePosPaginaCodigo::pc437:
        return 0;
    case TRUVePosPaginaCodigo::pc850:
        return 2;
    case TRUVePosPaginaCodigo::pc860:
        return 3;
    case TRUVePosPaginaCodigo::pc1252:
        return 16;
    case TRUVePosPaginaCodigo::pc852:
        return 18;
    default:
        return -1;
    }
}

// Keeps no state: each method builds its bytes from its arguments alone. Font and alignment live
// in the caller, which has to send them again after zera because ESC @ clears them in the printer.
class EscPosCommandSet final : public PosCommandSet {
public:
    // The published command set has no italic.
    QStringList naoSuportadas() const override { return {QStringLiteral("<i>"), QStringLiteral("</i>")}; }
    bool abreGaveta() const override { return true; }

    QByteArray zera(TRUVePosPaginaCodigo pagina, int espaco) const override {
        // The reset must come first, since it would undo a code page or line spacing sent ahead of
        // it.
        QByteArray b = posBytes({kEscPosEsc, '@'});
        if (const int t = escPosCodeTable(pagina); t >= 0)
            b += posBytes({kEscPosEsc, 't', char(t)});
        // posByte may return a negative char, but posBytes casts it back to the same bit pattern:
        // 200 still leaves as 0xC8. Zero or less selects the printer's default spacing with ESC 2.
        if (espaco > 0)
            b += posBytes({kEscPosEsc, '3', posByte(espaco, 0, 255)});
        else
            b += posBytes({kEscPosEsc, '2'});
        return b;
    }

    QByteArray fonte(const PosFonte& f) const override {
        // ESC ! replaces the whole style byte, so a style missing from f is switched off by its
        // zero bit. Bold with underline gives 0x08 | 0x80 = 0x88. Inverted print has no bit there
        // and needs its own GS B.
        int mode = 0;
        if (f.condensado)
            mode |= 0x01;
        if (f.negrito)
            mode |= 0x08;
        if (f.expandido)
            mode |= 0x20;
        if (f.sublinhado)
            mode |= 0x80;
        return posBytes({kEscPosEsc, '!', char(mode), kEscPosGs, 'B', char(f.invertido ? 1 : 0)});
    }

    QByteArray alinhamento(PosAlinhamento a) const override {
        // The enum's order is the wire value: left 0, centre 1, right 2. Reordering PosAlinhamento
        // would change what prints.
        return posBytes({kEscPosEsc, 'a', char(int(a))});
    }

    QByteArray logo(const TRUVeConfigLogo& l) const override {
        // The 6, 0 is a length, low byte first, covering 48, 69, two key codes and two scale
        // factors. A parameter added here must raise it too.
        QByteArray b = posBytes({kEscPosGs, '(', 'L', 6, 0, 48, 69});
        b += char(l.KeyCode1);
        b += char(l.KeyCode2);
        b += posByte(l.FatorX, 1, 2);
        b += posByte(l.FatorY, 1, 2);
        return b;
    }

    QByteArray imagem(int bytesPorLinha, int linhas, const QByteArray& pontos) const override {
        // The width goes out in bytes, not dots: 384 dots are 48 bytes, sent as 30 00. The printer
        // then reads width times rows bytes of data, so pontos must hold exactly that many.
        return posBytes({kEscPosGs, 'v', '0', 0}) + posWord(bytesPorLinha) + posWord(linhas) +
               pontos;
    }

    QByteArray code128(const QByteArray& data, bool subsetC, const TRUVeConfigBarras& c) const override {
        // Text position, module width and height are settings that GS k uses when it prints, so
        // they have to precede it. A width or height of zero or less sends nothing and keeps the
        // printer's current value.
        QByteArray b = posBytes({kEscPosGs, 'H', char(c.MostrarCodigo ? 2 : 0)});
        if (c.LarguraLinha > 0)
            b += posBytes({kEscPosGs, 'w', posByte(c.LarguraLinha, 1, 6)});
        if (c.Altura > 0)
            b += posBytes({kEscPosGs, 'h', posByte(c.Altura, 1, 255)});
        QByteArray payload;
        // Starts false for empty data, which the loop alone would pass as all digits.
        bool digits = !data.isEmpty();
        for (char ch : data)
            digits = digits && ch >= '0' && ch <= '9';
        if (subsetC && digits) {
            // An odd leading digit goes in subset B, the pairs in subset C.
            qsizetype i = 0;
            // "12345" becomes {B, '1', {C, 23, 45: seven bytes in all. Taking the odd digit first
            // leaves an even count, so data[i + 1] exists for each remaining pair.
            if (data.size() % 2) {
                payload += "{B";
                payload += data[0];
                i = 1;
            }
            payload += "{C";
            for (; i < data.size(); i += 2)
                payload += char((data[i] - '0') * 10 + (data[i + 1] - '0'));
        } else {
            payload = "{B" + data;
        }
        b += posBytes({kEscPosGs, 'k', 73});
        // The count byte and the bytes after it must agree, so both are held to the same 255
        // limit.
        b += char(qMin<qsizetype>(payload.size(), 255));
        b += payload.left(255);
        return b;
    }

    QByteArray qrcode(const QByteArray& data, const TRUVeConfigQRCode& q) const override {
        // Model, module size and error correction are set before the data is stored (function 80)
        // and the stored symbol is printed (function 81).
        QByteArray b = posBytes({kEscPosGs, '(', 'k', 4, 0, 49, 65, char(48 + qBound(1, q.Tipo, 2)), 0});
        b += posBytes({kEscPosGs, '(', 'k', 3, 0, 49, 67, posByte(q.LarguraModulo, 1, 16)});
        b += posBytes({kEscPosGs, '(', 'k', 3, 0, 49, 69, char(48 + qBound(0, q.ErrorLevel, 3))});
        // The length also counts the three bytes 49, 80, 48 ahead of the data: 300 bytes of data
        // give 303, sent as 2F 01.
        b += posBytes({kEscPosGs, '(', 'k'}) + posWord(int(data.size()) + 3) +
             posBytes({49, 80, 48}) + data;
        b += posBytes({kEscPosGs, '(', 'k', 3, 0, 49, 81, 48});
        return b;
    }

    QByteArray modoPagina(bool ligado) const override {
        // In page mode the form feed prints the collected page and returns the printer to standard
        // mode.
        return ligado ? posBytes({kEscPosEsc, 'L'}) : QByteArray(1, '\f');
    }

    QByteArray regiao(int esquerda, int topo, int largura, int altura, int direcao,
                      int espaco) const override {
        QByteArray b = posBytes({kEscPosEsc, 'T', char(qBound(0, direcao, 3))});
        b += posBytes({kEscPosEsc, 'W'}) + posWord(esquerda) + posWord(topo) + posWord(largura) +
             posWord(altura);
        b += espaco > 0 ? posBytes({kEscPosEsc, '3', posByte(espaco, 0, 255)})
                        : posBytes({kEscPosEsc, '2'});
        return b;
    }

    QByteArray corte(bool total, int linhasAntes) const override {
        // The feed goes ahead of the cut so that the last printed lines clear the blade.
        return pularLinhas(linhasAntes) + posBytes({kEscPosGs, 'V', char(total ? 0 : 1)});
    }

    QByteArray pularLinhas(int linhas) const override {
        return linhas > 0 ? posBytes({kEscPosEsc, 'd', posByte(linhas, 0, 255)}) : QByteArray();
    }

    // DLE EOT 1: printer status; the answer has bits 1 and 4 set, bit 3 when off line.
    QByteArray pedidoStatus() const override { return posBytes({0x10, 0x04, 1}); }

    // Drawer 1 on pin 2, drawer 2 on pin 5; a 50 ms pulse and 240 ms rest.
    QByteArray gaveta(int numero) const override {
        // Any number but 2 selects the first drawer. The times count in units of 2 ms, so 25 is 50
        // ms and 120 is 240 ms.
        return posBytes({kEscPosEsc, 'p', char(numero == 2 ? 1 : 0), 25, 120});
    }
};

} // namespace

std::unique_ptr<PosCommandSet> makeEscPosCommandSet() {
    return std::make_unique<EscPosCommandSet>();
}

} // namespace talvex::devices
