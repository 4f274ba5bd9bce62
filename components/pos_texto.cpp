// A plain-text printer: no commands, only text; barcodes and QR codes print their content as a line.
#include "components/pos_command_set.h"

namespace talvex::devices {
namespace {

// Satisfies the interface with text and line feeds only. Methods that would set a printer state
// return an empty array, which a caller can append without any effect on the output.
class TextoCommandSet final : public PosCommandSet {
public:
    // These tags have no plain-text counterpart; a set that gains one of the features must also
    // drop its tag from this list.
    QStringList naoSuportadas() const override {
        return {QStringLiteral("<n>"),         QStringLiteral("</n>"),       QStringLiteral("<e>"),
                QStringLiteral("</e>"),        QStringLiteral("<c>"),        QStringLiteral("</c>"),
                QStringLiteral("<s>"),         QStringLiteral("</s>"),       QStringLiteral("<i>"),
                QStringLiteral("</i>"),        QStringLiteral("<in>"),       QStringLiteral("</in>"),
                QStringLiteral("</logo>"),     QStringLiteral("<mp>"),       QStringLiteral("</mp>"),
                QStringLiteral("<code128>"),   QStringLiteral("</code128>"), QStringLiteral("<code128c>"),
                QStringLiteral("</code128c>"), QStringLiteral("<qrcode>"),   QStringLiteral("</qrcode>")};
    }
    // Has to agree with gaveta, which yields no bytes here.
    bool abreGaveta() const override { return false; }
    QByteArray zera(TRUVePosPaginaCodigo, int) const override { return {}; }
    QByteArray fonte(const PosFonte&) const override { return {}; }
    QByteArray alinhamento(PosAlinhamento) const override { return {}; }
    QByteArray logo(const TRUVeConfigLogo&) const override { return {}; }
    QByteArray imagem(int, int, const QByteArray&) const override { return {}; }
    // The content comes back unchanged, so a reader can still type the code in by hand; subset and
    // bar settings have no bearing on it.
    QByteArray code128(const QByteArray& data, bool, const TRUVeConfigBarras&) const override { return data; }
    QByteArray qrcode(const QByteArray& data, const TRUVeConfigQRCode&) const override { return data; }
    QByteArray modoPagina(bool) const override { return {}; }
    QByteArray regiao(int, int, int, int, int, int) const override { return {}; }
    // With no cut command, full and partial cuts come out alike: just the feed that would have
    // preceded the blade.
    QByteArray corte(bool, int linhasAntes) const override { return pularLinhas(linhasAntes); }
    // One line feed per line, with no upper limit; a negative count is raised to zero and yields
    // nothing.
    QByteArray pularLinhas(int linhas) const override { return QByteArray(qMax(0, linhas), '\n'); }
    QByteArray gaveta(int) const override { return {}; }
    QByteArray pedidoStatus() const override { return {}; }
};

} // namespace

std::unique_ptr<PosCommandSet> makeTextoCommandSet() {
    return std::make_unique<TextoCommandSet>();
}

} // namespace talvex::devices
