/*
 * Turns text with inline tags into printer bytes and sends them to a device. The model picks a
 * command set; PosTranslator walks the text, encodes the literal parts and asks the command set
 * for the bytes of the tags. Imprimir translates the whole printout before sending any of it, and
 * send opens, checks and closes the port as ControlePorta and earlier failures require. The end of
 * the code links an owner to a printer so that its pointer is cleared when the printer is
 * destroyed.
 */
#include "components/ruve_pos_printer.h"
#include "components/pos_printer_link.h"

#include "components/components_exceptions.h"
#include "components/device_log.h"
#include "components/pos_command_set.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMetaEnum>

namespace talvex::devices {
namespace {

// The order carries meaning: posTagHasContent treats Code128 and all that follows as tags with
// content, and the page-region tags are turned into array positions by subtraction. A new tag has
// to go into the right group.
enum class PosTag {
    Zera,
    Reset,
    Ae,
    Ce,
    Fn,
    NOn,
    NOff,
    EOn,
    EOff,
    COn,
    COff,
    SOn,
    SOff,
    IOn,
    IOff,
    InOn,
    InOff,
    LinhaSimples,
    LinhaDupla,
    Logo,
    MpOn,
    MpOff,
    MpConfigurar,
    Corte,
    CorteTotal,
    PularLinhas,
    Lt,
    // tags with content up to their closing tag
    Code128,
    Code128C,
    QRCode,
    Bmp,
    BarraMostrar,
    BarraLargura,
    BarraAltura,
    QRTipo,
    QRError,
    QRLargura,
    LogoKc1,
    LogoKc2,
    LogoFatorX,
    LogoFatorY,
    // This member and the next five index m_regiao by their distance from here: MpEsquerda is 0,
    // MpAltura is 3, MpEspaco is 5. Nothing may be put between them.
    MpEsquerda,
    MpTopo,
    MpLargura,
    MpAltura,
    MpDirecao,
    MpEspaco
};

// Keys are in lower case with their brackets, since run lowers the tag before looking it up. Tags
// such as "</zera>" stand alone despite the slash; they close nothing.
const QHash<QString, PosTag>& posTagTable() {
    static const QHash<QString, PosTag> t = {
        {"</zera>", PosTag::Zera},
        {"</reset>", PosTag::Reset},
        {"</ae>", PosTag::Ae},
        {"</ce>", PosTag::Ce},
        {"</fn>", PosTag::Fn},
        {"<n>", PosTag::NOn},
        {"</n>", PosTag::NOff},
        {"<e>", PosTag::EOn},
        {"</e>", PosTag::EOff},
        {"<c>", PosTag::COn},
        {"</c>", PosTag::COff},
        {"<s>", PosTag::SOn},
        {"</s>", PosTag::SOff},
        {"<i>", PosTag::IOn},
        {"</i>", PosTag::IOff},
        {"<in>", PosTag::InOn},
        {"</in>", PosTag::InOff},
        {"</linha_simples>", PosTag::LinhaSimples},
        {"</linha_dupla>", PosTag::LinhaDupla},
        {"</logo>", PosTag::Logo},
        {"<mp>", PosTag::MpOn},
        {"</mp>", PosTag::MpOff},
        {"</mp_configurar>", PosTag::MpConfigurar},
        {"</corte>", PosTag::Corte},
        {"</corte_total>", PosTag::CorteTotal},
        {"</pular_linhas>", PosTag::PularLinhas},
        {"</lt>", PosTag::Lt},
        {"<code128>", PosTag::Code128},
        {"<code128c>", PosTag::Code128C},
        {"<qrcode>", PosTag::QRCode},
        {"<bmp>", PosTag::Bmp},
        {"<barra_mostrar>", PosTag::BarraMostrar},
        {"<barra_largura>", PosTag::BarraLargura},
        {"<barra_altura>", PosTag::BarraAltura},
        {"<qrcode_tipo>", PosTag::QRTipo},
        {"<qrcode_error>", PosTag::QRError},
        {"<qrcode_largura>", PosTag::QRLargura},
        {"<logo_kc1>", PosTag::LogoKc1},
        {"<logo_kc2>", PosTag::LogoKc2},
        {"<logo_fatorx>", PosTag::LogoFatorX},
        {"<logo_fatory>", PosTag::LogoFatorY},
        {"<mp_esquerda>", PosTag::MpEsquerda},
        {"<mp_topo>", PosTag::MpTopo},
        {"<mp_largura>", PosTag::MpLargura},
        {"<mp_altura>", PosTag::MpAltura},
        {"<mp_direcao>", PosTag::MpDirecao},
        {"<mp_espaco>", PosTag::MpEspaco},
    };
    return t;
}

// Stands for a "<" of literal text until the text is encoded (a private-use code point, never typed).
constexpr QChar kMenorLiteral(0xE03C);

bool posTagHasContent(PosTag t) {
    return int(t) >= int(PosTag::Code128);
}

// Turns one printout's text into bytes, keeping font, alignment and the print-time settings the tags change.
class PosTranslator {
public:
    // The bar, QR and logo settings are copied, so tags that change them last for this translator
    // and leave the printer's own configuration alone. The printer and the command set are held by
    // reference and must outlive the translator.
    PosTranslator(const TRUVePosPrinter& p, const PosCommandSet& set, bool decode, bool encode)
        : m_p(p), m_set(set), m_decode(decode), m_encode(encode), m_barras(p.ConfigBarras),
          m_qr(p.ConfigQRCode), m_logo(p.ConfigLogo) {
        // Lowered to match tagText, which is compared in lower case.
        for (const QString& t : p.TagsNaoSuportadas())
            m_unsupported.insert(t.toLower());
    }

    // Scans the text once. Font, settings and page region are members and carry over to the next
    // call, which lets Imprimir translate a printout in parts; the unflushed text and the line
    // flags are local and start afresh.
    QByteArray run(const QString& text) {
        QByteArray out;
        qsizetype i = 0;
        const qsizetype n = text.size();
        QString pending;
        // A line of tags alone (a reset, a barcode, a cut) feeds no empty line of its own.
        bool lineHasText = false, lineHasTag = false;
        // Literal text has to be written out before a command's bytes are added, or the command
        // would take effect ahead of the text that precedes it.
        auto flushText = [&] {
            if (!pending.isEmpty())
                out += textBytes(pending);
            pending.clear();
        };
        while (i < n) {
            const QChar ch = text[i];
            // IgnorarTags needs the tags recognised too, in order to drop them. With decoding off
            // and IgnorarTags off, "<" is an ordinary character.
            if (ch == QLatin1Char('<') && (m_decode || m_ignore())) {
                const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
                // With no ">" ahead, close is -1 and the "<" prints as text. An unknown tag such
                // as "<x>" also falls through and prints as it stands.
                if (close > i) {
                    const QString tagText = text.mid(i, close - i + 1).toLower();
                    const auto it = posTagTable().find(tagText);
                    if (it != posTagTable().end()) {
                        // An escaped "<" is text, whatever else the printout does with tags.
                        if (*it == PosTag::Lt) {
                            // The "<" goes straight into the pending text and is not scanned
                            // again, so "</lt>n>" prints "<n>" and does not switch to bold.
                            pending += QLatin1Char('<');
                            lineHasText = true;
                            i = close + 1;
                            continue;
                        }
                        flushText();
                        qsizetype next = close + 1;
                        QString content;
                        if (posTagHasContent(*it)) {
                            // Dropping the "<" and putting "</" in front gives the closing tag:
                            // "<qrcode>" looks for "</qrcode>". If none is found, the rest of the
                            // text is the content.
                            const QString closing = QStringLiteral("</") + tagText.mid(1);
                            const qsizetype end = text.indexOf(closing, next, Qt::CaseInsensitive);
                            content = end < 0 ? text.mid(next) : text.mid(next, end - next);
                            // Unescaped after the closing tag has been located, so an escaped "<"
                            // inside the content cannot be mistaken for that tag.
                            content.replace(QStringLiteral("</lt>"), QStringLiteral("<"),
                                            Qt::CaseInsensitive);
                            next = end < 0 ? n : end + closing.size();
                        }
                        lineHasTag = true;
                        // When tags are ignored, a block's content disappears together with its
                        // tag.
                        if (!m_ignore()) {
                            if (m_unsupported.contains(tagText)) {
                                pending += content; // the content of a dropped block prints as text
                                lineHasText = lineHasText || !content.isEmpty();
                            } else {
                                if (*it == PosTag::LinhaSimples || *it == PosTag::LinhaDupla)
                                    lineHasText = true;
                                // Leaving page mode prints the page: the line is done.
                                if (*it == PosTag::MpOff)
                                    lineHasText = false;
                                out += apply(*it, content);
                            }
                        }
                        i = next;
                        continue;
                    }
                }
            }
            // Carriage returns are dropped, so "\r\n" and "\n" give the same output.
            if (ch == QLatin1Char('\r')) {
                ++i;
                continue;
            }
            if (ch == QLatin1Char('\n')) {
                // For "</ce>\nTotal\n" the first feed is dropped, because its line holds just a
                // tag, and the second is kept. An empty line has no tag and keeps its feed; a
                // space counts as text.
                const bool skip = lineHasTag && !lineHasText;
                lineHasTag = lineHasText = false;
                ++i;
                if (!skip)
                    pending += ch;
                continue;
            }
            lineHasText = true;
            pending += ch;
            ++i;
        }
        flushText();
        return out;
    }

private:
    bool m_ignore() const { return m_p.IgnorarTags; }

    // Encodes literal text for the printer. The marker set by TextoLiteral becomes "<" again here,
    // after the tags have been parsed, so it can no longer start one.
    QByteArray textBytes(const QString& raw) const {
        QString s = raw;
        s.replace(kMenorLiteral, QLatin1Char('<'));
        // The system's print queue takes Unicode text whatever page the receipt printer would use.
        if (m_p.Modelo() == TRUVePosPrinterModelo::ppExterno)
            return s.toUtf8();
        // Without page encoding the text goes out as Latin-1.
        return m_encode ? encodePosText(s, m_p.PaginaDeCodigo) : s.toLatin1();
    }

    // Width for the separator lines. Condensed is tested first and so decides when both font flags
    // are on.
    int columns() const {
        if (m_fonte.condensado)
            return m_p.ColunasFonteCondensada();
        if (m_fonte.expandido)
            return m_p.ColunasFonteExpandida();
        return m_p.ColunasFonteNormal;
    }

    // Blank or non-numeric content yields the fallback; most setting tags pass their current
    // value, so a bad number changes nothing.
    static int toInt(const QString& s, int fallback) {
        bool ok = false;
        const int v = s.trimmed().toInt(&ok);
        return ok ? v : fallback;
    }

    QByteArray fonte() const { return m_set.fonte(m_fonte); }

    // Returns the bytes a tag sends. Tags that adjust a setting return nothing and take effect
    // when a later tag uses that setting. Font tags change one flag and then send the whole font
    // state, so the other attributes stay on.
    QByteArray apply(PosTag t, const QString& content) {
        switch (t) {
        case PosTag::Zera:
            // The remembered font is cleared along with the printer's; otherwise the next font tag
            // would bring the old attributes back.
            m_fonte = {};
            return m_set.zera(m_p.PaginaDeCodigo, m_p.EspacoEntreLinhas);
        case PosTag::Reset:
            // Restores the font and left alignment without the code page and line spacing that
            // Zera passes on.
            m_fonte = {};
            return fonte() + m_set.alinhamento(PosAlinhamento::Esquerda);
        case PosTag::Ae:
            return m_set.alinhamento(PosAlinhamento::Esquerda);
        case PosTag::Ce:
            return m_set.alinhamento(PosAlinhamento::Centro);
        case PosTag::Fn:
            m_fonte = {};
            return fonte();
        case PosTag::NOn:
        case PosTag::NOff:
            m_fonte.negrito = t == PosTag::NOn;
            return fonte();
        case PosTag::EOn:
        case PosTag::EOff:
            m_fonte.expandido = t == PosTag::EOn;
            return fonte();
        case PosTag::COn:
        case PosTag::COff:
            m_fonte.condensado = t == PosTag::COn;
            return fonte();
        case PosTag::SOn:
        case PosTag::SOff:
            m_fonte.sublinhado = t == PosTag::SOn;
            return fonte();
        case PosTag::IOn:
        case PosTag::IOff:
            m_fonte.italico = t == PosTag::IOn;
            return fonte();
        case PosTag::InOn:
        case PosTag::InOff:
            m_fonte.invertido = t == PosTag::InOn;
            return fonte();
        case PosTag::LinhaSimples:
            return QByteArray(columns(), '-');
        case PosTag::LinhaDupla:
            return QByteArray(columns(), '=');
        case PosTag::Logo:
            return m_logo.IgnorarLogo ? QByteArray() : m_set.logo(m_logo);
        case PosTag::MpOn:
            return m_set.modoPagina(true);
        case PosTag::MpOff:
            return m_set.modoPagina(false);
        case PosTag::MpConfigurar:
            // Sends the six values gathered by the region tags before it. They are kept
            // afterwards, so a later region needs tags just for the values that differ.
            return m_set.regiao(m_regiao[0], m_regiao[1], m_regiao[2], m_regiao[3], m_regiao[4], m_regiao[5]);
        case PosTag::Corte:
        case PosTag::CorteTotal:
            return m_set.corte(t == PosTag::CorteTotal, m_p.LinhasEntreCupons);
        case PosTag::PularLinhas:
            return m_set.pularLinhas(m_p.LinhasEntreCupons);
        case PosTag::Lt:
            return {};
        case PosTag::Code128:
        case PosTag::Code128C:
            return m_set.code128(content.toLatin1(), t == PosTag::Code128C, m_barras);
        case PosTag::QRCode:
            return m_set.qrcode(content.toUtf8(), m_qr);
        case PosTag::Bmp: {
            int bytesPorLinha = 0, linhas = 0;
            QByteArray pontos;
            // An unusable image stops the translation with an exception. In Imprimir this comes
            // before the first send, so no partial receipt is printed.
            if (!readMonoBmp(content.trimmed(), &bytesPorLinha, &linhas, &pontos))
                throw ERUVeDeviceConfig(
                    QStringLiteral("A imagem \"%1\" não é um BMP monocromático. Use um arquivo BMP "
                                   "de 1 bit por ponto.")
                        .arg(content.trimmed()));
            return m_set.imagem(bytesPorLinha, linhas, pontos);
        }
        case PosTag::BarraMostrar:
            // "0" turns the readable code off; other numbers, and content that is no number, turn
            // it on.
            m_barras.MostrarCodigo = toInt(content, 1) != 0;
            return {};
        case PosTag::BarraLargura:
            m_barras.LarguraLinha = toInt(content, m_barras.LarguraLinha);
            return {};
        case PosTag::BarraAltura:
            m_barras.Altura = toInt(content, m_barras.Altura);
            return {};
        case PosTag::QRTipo:
            m_qr.Tipo = toInt(content, m_qr.Tipo);
            return {};
        case PosTag::QRError:
            m_qr.ErrorLevel = toInt(content, m_qr.ErrorLevel);
            return {};
        case PosTag::QRLargura:
            m_qr.LarguraModulo = toInt(content, m_qr.LarguraModulo);
            return {};
        case PosTag::LogoKc1:
            m_logo.KeyCode1 = toInt(content, m_logo.KeyCode1);
            return {};
        case PosTag::LogoKc2:
            m_logo.KeyCode2 = toInt(content, m_logo.KeyCode2);
            return {};
        case PosTag::LogoFatorX:
            m_logo.FatorX = toInt(content, m_logo.FatorX);
            return {};
        case PosTag::LogoFatorY:
            m_logo.FatorY = toInt(content, m_logo.FatorY);
            return {};
        case PosTag::MpEsquerda:
        case PosTag::MpTopo:
        case PosTag::MpLargura:
        case PosTag::MpAltura:
        case PosTag::MpDirecao:
        case PosTag::MpEspaco:
            // The tag's distance from MpEsquerda is the array position: MpLargura stores into
            // element 2. Content that is no number stores 0.
            m_regiao[int(t) - int(PosTag::MpEsquerda)] = toInt(content, 0);
            return {};
        }
        return {};
    }

    const TRUVePosPrinter& m_p;
    const PosCommandSet& m_set;
    bool m_decode;
    bool m_encode;
    TRUVeConfigBarras m_barras;
    TRUVeConfigQRCode m_qr;
    TRUVeConfigLogo m_logo;
    PosFonte m_fonte;
    int m_regiao[6] = {0, 0, 0, 0, 0, 0};
    QSet<QString> m_unsupported;
};

// The enum value is the index, so the names must stay in the enum's order and a new model needs an
// entry here.
QString posModelName(TRUVePosPrinterModelo m) {
    static const char* names[] = {"ppTexto",      "ppEscPosEpson", "ppEscBematech", "ppEscDaruma",
                                  "ppEscVox",     "ppEscDiebold",  "ppEscEpsonP2",  "ppCustomPos",
                                  "ppEscPosStar", "ppEscZJiang",   "ppEscGPrinter", "ppEscDatecs",
                                  "ppEscSunmi",   "ppExterno"};
    return QString::fromLatin1(names[int(m)]);
}

} // namespace
} // namespace talvex::devices

TRUVePosPrinter::TRUVePosPrinter() = default;

TRUVePosPrinter::~TRUVePosPrinter() {
    // The list is moved to a local before the calls, so a callback that calls
    // RemoverAvisoDestruicao does not alter the list being walked.
    const auto avisos = std::move(m_avisosDestruicao);
    for (const auto& a : avisos)
        a.second();
}

void TRUVePosPrinter::RegistrarAvisoDestruicao(const void* aDono, std::function<void()> aAviso) {
    // Removing first leaves one callback per owner: registering again replaces the old one.
    RemoverAvisoDestruicao(aDono);
    m_avisosDestruicao.emplace_back(aDono, std::move(aAviso));
}

void TRUVePosPrinter::RemoverAvisoDestruicao(const void* aDono) {
    std::erase_if(m_avisosDestruicao, [aDono](const auto& a) { return a.first == aDono; });
}

void TRUVePosPrinter::SetModelo(TRUVePosPrinterModelo value) {
    // Ativar checks the port against the model and opens it accordingly, so a change has to wait
    // for deactivation. Setting the same model again is accepted.
    if (m_ativo && value != m_modelo)
        throw ERUVeDeviceConfig(QStringLiteral("Desative a impressora antes de trocar o modelo."));
    m_modelo = value;
}

int TRUVePosPrinter::ColunasFonteCondensada() const {
    // The small font of an ESC/POS head is three quarters as wide: 48 columns become 64, 32 become 42.
    // Plain text, an external printer and Star line mode have no smaller font.
    const bool semCondensada = m_modelo == TRUVePosPrinterModelo::ppTexto ||
                               m_modelo == TRUVePosPrinterModelo::ppExterno ||
                               m_modelo == TRUVePosPrinterModelo::ppEscPosStar;
    // Multiplying before dividing keeps the integer result close: 40 columns give 53, where
    // dividing first would give 52.
    return semCondensada ? ColunasFonteNormal : ColunasFonteNormal * 4 / 3;
}

// Builds a new command set on each call, owned by the caller. Models without a case of their own
// get the ESC/POS set.
std::unique_ptr<talvex::devices::PosCommandSet> TRUVePosPrinter::makeCommandSet() const {
    using namespace talvex::devices;
    switch (m_modelo) {
    case TRUVePosPrinterModelo::ppTexto:
    case TRUVePosPrinterModelo::ppExterno:
        return makeTextoCommandSet();
    case TRUVePosPrinterModelo::ppEscDaruma:
        return makeDarumaCommandSet();
    case TRUVePosPrinterModelo::ppEscPosStar:
        return makeStarLineCommandSet();
    default:
        return makeEscPosCommandSet();
    }
}

// A failure to build the command set gives an empty list here, so no tag counts as unsupported;
// callers that need the set meet the exception themselves.
QStringList TRUVePosPrinter::TagsNaoSuportadas() const {
    try {
        return makeCommandSet()->naoSuportadas();
    } catch (const ERUVeException&) {
        return {};
    }
}

void TRUVePosPrinter::Ativar() {
    if (m_ativo)
        return;
    // The result is discarded: the call lets a failure to build the set surface before the port is
    // touched.
    makeCommandSet();
    if (Device.Porta.trimmed().isEmpty())
        throw ERUVeDeviceConfig(QStringLiteral("Porta não definida.\nInforme a porta da impressora em "
                                               "Configurações > Empresas, aba Fiscal > Mini Impressora."));
    TRUVeDeviceTipo tipo = TRUVeDeviceTipo::dtNenhum;
    Device.Destino(Device.Porta, &tipo); // refuse a bad port name now, not at the first printout
    // An external printer is any printer of the system's print queues: its driver lays the text out.
    if (m_modelo == TRUVePosPrinterModelo::ppExterno && tipo != TRUVeDeviceTipo::dtRawCups)
        throw ERUVeDeviceConfig(
            QStringLiteral("O modelo ppExterno imprime por uma fila de impressão do sistema: informe a porta "
                           "como RAW:<nome da fila> (a porta %1 não é uma fila).")
                .arg(Device.Porta.trimmed()));
    // With ControlePorta on, the port stays closed here and send opens it for each transfer.
    // m_ativo is set last, so a failed opening or status check leaves the printer inactive.
    if (!ControlePorta)
        openDevice();
    m_ativo = true;
}

void TRUVePosPrinter::Desativar() {
    Device.Desativar();
    m_ativo = false;
}

// Replaces each "<" with a one-character marker, so the length stays the same and column padding
// still fits, unlike with EscaparTags. Markers already in the text are removed first, as they
// would otherwise print as "<".
QString TRUVePosPrinter::TextoLiteral(const QString& aTexto) {
    QString s = aTexto;
    s.remove(talvex::devices::kMenorLiteral);
    s.replace(QLatin1Char('<'), talvex::devices::kMenorLiteral);
    return s;
}

// Gives the bytes of a text without sending or logging it. Tags are decoded when both the argument
// and TraduzirTags allow it.
QByteArray TRUVePosPrinter::TraduzirTexto(const QString& aString, bool aDecodificarTags,
                                          bool aCodificarPagina) const {
    const auto set = makeCommandSet();
    talvex::devices::PosTranslator tr(*this, *set, aDecodificarTags && TraduzirTags, aCodificarPagina);
    return tr.run(aString);
}

void TRUVePosPrinter::Imprimir(const QString& aString, bool aPulaLinha, bool aDecodificarTags,
                               bool aCodificarPagina, int aCopias) {
    // An empty string prints the lines collected in Buffer. Buffer is emptied by every call, also
    // when a string is given or the call then throws.
    const QStringList lines = aString.isEmpty() ? Buffer : QStringList{aString};
    Buffer.clear();
    if (!m_ativo)
        throw ERUVeDeviceError(QStringLiteral("A impressora não está ativa. Ative-a antes de imprimir."));
    QString text = lines.join(QLatin1Char('\n'));
    // Buffered lines get a final feed whatever aPulaLinha says, because the join puts feeds just
    // between them.
    if (aPulaLinha || aString.isEmpty())
        text += QLatin1Char('\n');
    const auto set = makeCommandSet();
    // One translator serves all parts, so a font or setting chosen in one part still holds in the
    // next.
    talvex::devices::PosTranslator tr(*this, *set, aDecodificarTags && TraduzirTags, aCodificarPagina);
    QList<QByteArray> chunks;
    // Each send is a job of its own on an external printer: the printout goes whole.
    if (LinhasBuffer > 0 && m_modelo != TRUVePosPrinterModelo::ppExterno) {
        const QStringList all = text.split(QLatin1Char('\n'));
        // Groups the lines into sends of LinhasBuffer: "a\nb\n" splits into "a", "b" and an empty
        // entry, and with a size of 2 the parts are "a\nb\n" and an empty one. The feed lost
        // between parts is put back before translating, so a line of tags alone at the end of a
        // part can still drop its own.
        for (qsizetype i = 0; i < all.size(); i += LinhasBuffer) {
            QString part = all.mid(i, LinhasBuffer).join(QLatin1Char('\n'));
            if (i + LinhasBuffer < all.size())
                part += QLatin1Char('\n');
            chunks << tr.run(part);
        }
    } else {
        chunks << tr.run(text);
    }
    // The log gets the text with its tags, once for all copies, and before sending, so a printout
    // that fails on the way is logged too.
    writeLog(text);
    // A count below 1 still prints one copy. Copies repeat the bytes already translated.
    for (int c = 0; c < qMax(1, aCopias); ++c)
        for (const QByteArray& chunk : chunks)
            send(chunk);
}

// With ControlePorta on, the port is opened and closed around each call. Otherwise it stays open
// between calls and is opened again here if an earlier failure closed it.
void TRUVePosPrinter::send(const QByteArray& bytes) {
    if (ControlePorta || !Device.Ativo())
        openDevice();
    try {
        Device.EnviaString(bytes);
    } catch (...) {
        // A port that failed is closed, so the next printout opens it again (a printer switched back on).
        Device.Desativar();
        throw;
    }
    if (ControlePorta)
        Device.Desativar();
}

// Opens the port and, where the model has a status request and the port is serial or TCP, checks
// that the printer answers and is online. When a check fails the port is closed before the
// exception leaves, so Device is not left open on a printer that cannot print.
void TRUVePosPrinter::openDevice() {
    // Set before opening, so the device already knows the mode when Ativar runs.
    Device.FilaTexto = m_modelo == TRUVePosPrinterModelo::ppExterno;
    Device.Ativar();
    const TRUVeDeviceTipo tipo = Device.Tipo();
    const QByteArray pedido = makeCommandSet()->pedidoStatus();
    if (!VerificarStatus || pedido.isEmpty() ||
        (tipo != TRUVeDeviceTipo::dtSerial && tipo != TRUVeDeviceTipo::dtTCP))
        return;
    QByteArray resposta;
    try {
        Device.LeDisponivel(); // drop anything left from before
        Device.EnviaString(pedido);
        resposta = Device.LeString(1, Device.TimeOut);
    } catch (...) {
        Device.Desativar();
        throw;
    }
    const QString porta = Device.Porta.trimmed();
    // The mask tests the fixed bits of the reply: bits 1 and 4 must be set, bits 0 and 7 clear.
    // 0x12 and 0x1E both pass, while 0xFF gives 0x93 and is refused, as noise or a wrong speed
    // might produce.
    if (resposta.isEmpty() || (uchar(resposta[0]) & 0x93) != 0x12) {
        Device.Desativar();
        throw ERUVeDeviceError(
            resposta.isEmpty()
                ? QStringLiteral("A impressora na porta %1 não respondeu em %2 ms. Verifique se está "
                                 "ligada, conectada e configurada na mesma velocidade.")
                      .arg(porta)
                      .arg(Device.TimeOut)
                : QStringLiteral("A impressora na porta %1 respondeu de forma inesperada. Verifique o "
                                 "modelo e a velocidade configurados.")
                      .arg(porta));
    }
    // Bit 3 reports the printer offline: 0x12 goes on, 0x1E stops here.
    if (uchar(resposta[0]) & 0x08) {
        Device.Desativar();
        throw ERUVeDeviceError(QStringLiteral("A impressora na porta %1 está fora de linha (tampa aberta, "
                                              "sem papel ou em erro). Verifique a impressora.")
                                   .arg(porta));
    }
}

void TRUVePosPrinter::writeLog(const QString& text) const {
    talvex::devices::appendDeviceLog(ArqLog, text);
}

void TRUVePosPrinter::AbrirGaveta(int aGaveta) {
    const auto set = makeCommandSet();
    // The model is tested before the active state, so an unsuitable model is reported even on an
    // inactive printer.
    if (!set->abreGaveta())
        throw ERUVeDeviceConfig(
            QStringLiteral("O modelo de impressora %1 não abre gaveta. Escolha um modelo ESC/POS.")
                .arg(talvex::devices::posModelName(m_modelo)));
    if (!m_ativo)
        throw ERUVeDeviceError(
            QStringLiteral("A impressora não está ativa. Ative-a antes de abrir a gaveta."));
    send(set->gaveta(aGaveta));
}

void TRUVePosPrinter::CortarPapel(bool aParcial) {
    if (!m_ativo)
        throw ERUVeDeviceError(
            QStringLiteral("A impressora não está ativa. Ative-a antes de cortar o papel."));
    // The command set's flag means a full cut, the reverse of aParcial.
    send(makeCommandSet()->corte(!aParcial, LinhasEntreCupons));
}

// Height of a number of text lines. With EspacoEntreLinhas at 30, three lines give 3 * 32 = 96;
// with no spacing set a line counts 62. A negative line count gives 0.
int TRUVePosPrinter::CalcularAlturaTexto(int aLinhas) const {
    const int espaco = EspacoEntreLinhas > 0 ? EspacoEntreLinhas : 60;
    return qMax(0, aLinhas) * (espaco + 2);
}

int TRUVePosPrinter::CalcularAlturaQRCodeAlfaNumM(const QString& aTexto) const {
    // Alphanumeric capacity at level M of versions 1 to 15; each version adds 4 modules of 8 dots.
    static const int capacidade[] = {20, 38, 61, 90, 122, 154, 178, 221, 262, 311, 366, 419, 483, 528, 600};
    const int len = int(aTexto.size());
    // Takes the first version with room and adds 80 to its size in dots. A text of 25 characters
    // passes over 20 and stops at 38, which is version 2: 8 * 25 + 80 = 280. Text too long for the
    // table throws.
    for (int v = 0; v < 15; ++v)
        if (len < capacidade[v])
            return 8 * (17 + 4 * (v + 1)) + 80;
    throw ERUVeDeviceError(QStringLiteral("QRCode muito grande"));
}

// Reads just the header: the "BM" mark, then the plane count at offset 26 and the bits per pixel
// at 28, both little-endian and both required to be 1. Those fields end at byte 30, hence the
// length read. A file that cannot be opened or is shorter gives false.
bool TRUVePosPrinter::ValidaLogoBmp(const QString& aArquivo) {
    QFile f(aArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(30);
    if (h.size() < 30 || !h.startsWith("BM"))
        return false;
    const auto u16 = [&](int off) { return int(uchar(h[off])) | (int(uchar(h[off + 1])) << 8); };
    return u16(26) == 1 && u16(28) == 1;
}

// Builds tag text and sends nothing; the result has to go through a printout that decodes tags.
// Height comes before width in the parameters but after it in the tags, so the order of the arg
// calls below matters. The line spacing is taken from the printer.
QString TRUVePosPrinter::ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura,
                                                    TRUVePosDirecao ADirecao) const {
    return QStringLiteral("<mp_esquerda>%1</mp_esquerda><mp_topo>%2</mp_topo><mp_largura>%3</mp_largura>"
                          "<mp_altura>%4</mp_altura><mp_direcao>%5</mp_direcao><mp_espaco>%6</mp_espaco>"
                          "</mp_configurar>")
        .arg(AEsquerda)
        .arg(ATopo)
        .arg(ALargura)
        .arg(AAltura)
        .arg(int(ADirecao))
        .arg(EspacoEntreLinhas);
}

// "a<b" becomes "a</lt>b", which run turns back into "a<b". That needs tags to be decoded or
// ignored; with neither, "</lt>" prints as it is.
QString TRUVePosPrinter::EscaparTags(const QString& aTexto) {
    QString out = aTexto;
    return out.replace(QLatin1Char('<'), QStringLiteral("</lt>"));
}

QStringList TextoPaginaTestePosPrinter(const TRUVePosPrinter& p) {
    // Eighty characters long, so a font with more columns than that shows the whole ruler and no
    // more.
    const QString regua =
        QStringLiteral("....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8");
    const int n = p.ColunasFonteNormal, e = p.ColunasFonteExpandida(), c = p.ColunasFonteCondensada();
    // The rulers show whether each font fits its column count on the paper. The mix of upper and
    // lower case in some tags works because run compares them in lower case.
    return {QStringLiteral("</zera>"),
            QStringLiteral("</linha_dupla>"),
            QStringLiteral("FONTE NORMAL: %1 Colunas").arg(n),
            regua.left(n),
            QStringLiteral("<e>EXPANDIDO: %1 Colunas").arg(e),
            regua.left(e),
            QStringLiteral("</e><c>CONDENSADO: %1 Colunas").arg(c),
            regua.left(c),
            QStringLiteral("</c><n>FONTE NEGRITO</N>"),
            QStringLiteral("<in>FONTE INVERTIDA</in>"),
            QStringLiteral("<S>FONTE SUBLINHADA</s>"),
            QStringLiteral("<i>FONTE ITALICO</i>"),
            QStringLiteral("FONTE NORMAL"),
            QString(),
            QStringLiteral("TESTE DE ACENTOS. ÁÉÍÓÚáéíóú"),
            QString(),
            QStringLiteral("</corte_total>")};
}

// Moves the link to another printer, or to none with a null argument. The old printer's callback
// is removed first, or its destruction would later clear a pointer that already refers to the new
// one.
void TRUVePosPrinterLink::Set(TRUVePosPrinter* APrinter) {
    if (APrinter == m_printer)
        return;
    if (m_printer)
        m_printer->RemoverAvisoDestruicao(this);
    m_printer = APrinter;
    // Clears the pointer when the printer is destroyed before the link. The callback captures
    // this, so it has to be unregistered before the link itself goes away.
    if (m_printer)
        m_printer->RegistrarAvisoDestruicao(this, [this] { m_printer = nullptr; });
}
