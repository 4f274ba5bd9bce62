// Daruma's own command set for its receipt printers: ESC @, ESC E/F (bold), ESC - (underline), ESC W
// (expanded), SI/DC2 (condensed on/off), ESC j (alignment), ESC m (cut). Bar codes, QR codes, logos, page
// mode, inverted and italic text are not sent in this set: their tags are dropped (a code prints as text),
// and the drawer is left to a model that takes ESC/POS.
#include "components/pos_command_set.h"

namespace talvex::devices {
namespace {

constexpr int kDarumaEsc = 0x1B;

class DarumaCommandSet final : public PosCommandSet {
public:
    QStringList naoSuportadas() const override {
        return {QStringLiteral("<i>"),        QStringLiteral("</i>"),
                QStringLiteral("<in>"),       QStringLiteral("</in>"),
                QStringLiteral("</logo>"),    QStringLiteral("<mp>"),
                QStringLiteral("</mp>"),      QStringLiteral("</mp_configurar>"),
                QStringLiteral("<code128>"),  QStringLiteral("</code128>"),
                QStringLiteral("<code128c>"), QStringLiteral("</code128c>"),
                QStringLiteral("<qrcode>"),   QStringLiteral("</qrcode>")};
    }
    bool abreGaveta() const override { return false; }

    QByteArray zera(TRUVePosPaginaCodigo, int) const override { return posBytes({kDarumaEsc, '@'}); }

    QByteArray fonte(const PosFonte& f) const override {
        QByteArray b = posBytes({kDarumaEsc, f.negrito ? 'E' : 'F'});
        b += posBytes({kDarumaEsc, '-', f.sublinhado ? 1 : 0});
        b += posBytes({kDarumaEsc, 'W', f.expandido ? 1 : 0});
        b += char(f.condensado ? 0x0F : 0x12);
        return b;
    }

    QByteArray alinhamento(PosAlinhamento a) const override { return posBytes({kDarumaEsc, 'j', int(a)}); }

    QByteArray logo(const TRUVeConfigLogo&) const override { return {}; }
    QByteArray imagem(int, int, const QByteArray&) const override { return {}; }
    QByteArray code128(const QByteArray& data, bool, const TRUVeConfigBarras&) const override { return data; }
    QByteArray qrcode(const QByteArray& data, const TRUVeConfigQRCode&) const override { return data; }
    QByteArray modoPagina(bool) const override { return {}; }
    QByteArray regiao(int, int, int, int, int, int) const override { return {}; }

    // The guillotine has one cut.
    QByteArray corte(bool, int linhasAntes) const override {
        return pularLinhas(linhasAntes) + posBytes({kDarumaEsc, 'm'});
    }

    QByteArray pularLinhas(int linhas) const override { return QByteArray(qBound(0, linhas, 255), '\n'); }
    QByteArray gaveta(int) const override { return {}; }
    QByteArray pedidoStatus() const override { return {}; }
};

} // namespace

std::unique_ptr<PosCommandSet> makeDarumaCommandSet() {
    return std::make_unique<DarumaCommandSet>();
}

} // namespace talvex::devices
