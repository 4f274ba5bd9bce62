#include "comm/rtf_texto.h"

#include "comm/email_oauth_dm.h"

#include <QColor>
#include <QList>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace talvex::comm {

QString TextoDeArquivo(const QByteArray& bytes) {
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    // Storing the result in a QString runs the decoder; hasError() says something only after that.
    // Bytes 61 E7 E3 6F are not valid UTF-8, since E7 needs a continuation byte after it, so they
    // are decoded again as Windows-1252 and give "ação".
    const QString t = utf8(bytes);
    return utf8.hasError() ? QStringDecoder("windows-1252")(bytes) : t;
}

namespace {

QByteArray escapar(const QString& texto) {
    QByteArray r;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            r += '\\' + QByteArray(1, char(u));
        else if (u == '\t')
            r += "\\tab ";
        else if (u == QChar::LineSeparator)
            r += "\\line ";
        else if (u < 0x80)
            r += char(u);
        else
            r += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return r;
}

const char* alinhamento(Qt::Alignment a) {
    return (a & Qt::AlignHCenter) ? "\\qc" : (a & Qt::AlignRight) ? "\\qr" : "\\ql";
}

} // namespace

// Fonts and colours are numbered as the fragments first use them, so the header tables can be
// written only after the whole body is built. The default font goes in first and so has index 0,
// the one \deff0 names.
QByteArray EscreverRtf(const QTextDocument& doc) {
    QStringList fontes{doc.defaultFont().family()};
    QList<QColor> cores;
    QByteArray corpo;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        corpo += QByteArray("\\pard") + alinhamento(b.blockFormat().alignment());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const QString familia = cf.fontFamilies().toStringList().value(0, fontes[0]);
            if (!fontes.contains(familia))
                fontes << familia;
            int cor = 0;
            if (cf.hasProperty(QTextFormat::ForegroundBrush)) {
                const QColor c = cf.foreground().color();
                if (!cores.contains(c))
                    cores << c;
                // Numbers start at 1 because entry 0 of the colour table is the automatic colour;
                // 0 here means that the fragment sets no colour and gets no \cf.
                cor = int(cores.indexOf(c)) + 1;
            }
            const double pontos =
                cf.fontPointSize() > 0 ? cf.fontPointSize() : doc.defaultFont().pointSizeF();
            // \plain clears what the previous fragment set, so only the attributes that are on
            // need writing. RTF sizes are in half points: 10.5 pt becomes \fs21.
            corpo += "\\plain\\f" + QByteArray::number(fontes.indexOf(familia)) + "\\fs" +
                     QByteArray::number(qRound(pontos * 2));
            if (cor)
                corpo += "\\cf" + QByteArray::number(cor);
            if (cf.fontWeight() >= QFont::Bold)
                corpo += "\\b";
            if (cf.fontItalic())
                corpo += "\\i";
            if (cf.fontUnderline())
                corpo += "\\ul";
            // The space ends the last control word and is not part of the text; without it, a
            // fragment starting with a digit would be read as that word's number.
            corpo += ' ' + escapar(f.text());
        }
        corpo += "\\par\n";
    }
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < fontes.size(); ++i)
        r += "{\\f" + QByteArray::number(i) + ' ' + escapar(fontes[i]) + ";}";
    // The lone semicolon is the empty entry 0, the automatic colour that puts the first real
    // colour at \cf1.
    r += "}{\\colortbl;";
    for (const QColor& c : cores)
        r += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
             QByteArray::number(c.blue()) + ';';
    return r + "}\n" + corpo + '}';
}

void LerRtf(const QByteArray& rtf, QTextDocument& doc) {
    // Checked before doc.clear(), so a refused file leaves the document's content alone.
    if (!rtf.startsWith("{\\rtf"))
        throw EEmailOAuth(QStringLiteral("O arquivo não é um documento RichText (RTF)."));
    enum class Destino { Texto, Fontes, Cores, Ignorar };
    // What a brace group can change and must give back when it closes. The font is kept as a
    // number and turned into a family name only when text is inserted.
    struct Estado {
        Destino destino = Destino::Texto;
        QTextCharFormat formato;
        int fonte = 0;
    };
    QList<Estado> pilha{Estado{}};
    QMap<int, QString> fontes;
    QList<QColor> cores;
    QColor cor(0, 0, 0);
    bool corLida = false;
    QString nomeFonte;
    int numeroFonte = 0;
    auto decodificar = QStringDecoder("windows-1252");
    doc.clear();
    QTextCursor cursor(&doc);
    int pular = 0; // characters after \uN that stand for it in older readers
    auto texto = [&](const QString& t) {
        // Text reaches the document only from the Texto destination; in the font table it builds
        // up a name, and in the colour table or an ignored group it is dropped.
        Estado& e = pilha.last();
        if (e.destino == Destino::Texto) {
            QTextCharFormat f = e.formato;
            if (fontes.contains(e.fonte))
                f.setFontFamilies({fontes.value(e.fonte)});
            cursor.insertText(t, f);
        } else if (e.destino == Destino::Fontes) {
            nomeFonte += t;
        }
    };
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            // The new group starts as a copy of the one around it, so it inherits both format and
            // destination; a group nested in an ignored one is ignored too.
            pilha << pilha.last();
        } else if (c == '}') {
            // A font entry is stored when its group closes: {\f1 Arial;} sets numeroFonte to 1,
            // gathers "Arial;" and stores "Arial" under 1. Closing the table itself stores
            // nothing, since the name was cleared by then.
            if (pilha.last().destino == Destino::Fontes && !nomeFonte.trimmed().isEmpty())
                fontes[numeroFonte] = nomeFonte.trimmed().remove(QLatin1Char(';'));
            nomeFonte.clear();
            // The bottom state is never removed, so pilha.last() stays valid even with more
            // closing braces than opening ones.
            if (pilha.size() > 1)
                pilha.removeLast();
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                texto(QString(QLatin1Char(n)));
                ++i;
            } else if (n == '\'' && i + 3 < rtf.size()) {
                if (pular > 0)
                    --pular;
                else
                    texto(decodificar(QByteArray::fromHex(rtf.mid(i + 2, 2))));
                i += 3;
            } else if (n == '*') {
                pilha.last().destino = Destino::Ignorar;
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                    ++j;
                // A control word is letters, an optional signed number and one optional space that
                // belongs to it. In "\fs21 Oi" the word is "fs", the number 21, and the text
                // starts at "O".
                const QByteArray palavra = rtf.mid(i + 1, j - i - 1);
                qsizetype k = j;
                if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k]))))
                    ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                    ++k;
                // Tells \b, which turns bold on, from \b0, which turns it off: toInt() gives 0 for
                // both.
                const bool temNumero = k > j;
                const int numero = rtf.mid(j, k - j).toInt();
                if (k < rtf.size() && rtf[k] == ' ')
                    ++k;
                // Stops on the last character used, because the loop's own ++i moves on to the
                // next.
                i = k - 1;
                Estado& e = pilha.last();
                QTextCharFormat& f = e.formato;
                if (palavra == "fonttbl")
                    e.destino = Destino::Fontes;
                else if (palavra == "colortbl")
                    e.destino = Destino::Cores;
                else if (palavra == "stylesheet" || palavra == "info" || palavra == "pict" ||
                         palavra == "header" || palavra == "footer")
                    e.destino = Destino::Ignorar;
                else if (palavra == "f" && e.destino == Destino::Fontes)
                    numeroFonte = numero;
                else if (palavra == "f")
                    e.fonte = numero;
                else if (palavra == "red" || palavra == "green" || palavra == "blue") {
                    corLida = true;
                    if (palavra == "red")
                        cor.setRed(numero);
                    else if (palavra == "green")
                        cor.setGreen(numero);
                    else
                        cor.setBlue(numero);
                } else if (palavra == "plain") {
                    f = QTextCharFormat();
                    e.fonte = 0;
                } else if (palavra == "b")
                    f.setFontWeight(temNumero && numero == 0 ? QFont::Normal : QFont::Bold);
                else if (palavra == "i")
                    f.setFontItalic(!(temNumero && numero == 0));
                else if (palavra == "ul")
                    f.setFontUnderline(!(temNumero && numero == 0));
                else if (palavra == "ulnone")
                    f.setFontUnderline(false);
                else if (palavra == "fs" && numero > 0)
                    f.setFontPointSize(numero / 2.0);
                else if (palavra == "cf") {
                    // \cf1 is cores[0], as the automatic entry is not stored in the list. 0 or a
                    // number beyond the table goes back to the default colour.
                    if (numero >= 1 && numero <= cores.size())
                        f.setForeground(cores[numero - 1]);
                    else
                        f.clearForeground();
                } else if (palavra == "pard" || palavra == "ql" || palavra == "qc" || palavra == "qr" ||
                           palavra == "qj") {
                    // The alignment is set on the current paragraph, and \par hands it to the next
                    // one, so it holds until another of these words; \pard puts it back to left.
                    QTextBlockFormat bf = cursor.blockFormat();
                    bf.setAlignment(palavra == "qc"   ? Qt::AlignHCenter
                                    : palavra == "qr" ? Qt::AlignRight
                                    : palavra == "qj" ? Qt::AlignJustify
                                                      : Qt::AlignLeft);
                    cursor.setBlockFormat(bf);
                } else if (palavra == "par" && e.destino == Destino::Texto)
                    cursor.insertBlock(cursor.blockFormat());
                else if (palavra == "line")
                    texto(QString(QChar::LineSeparator));
                else if (palavra == "tab")
                    texto(QStringLiteral("\t"));
                else if (palavra == "u") {
                    texto(QString(QChar(char16_t(qint16(numero)))));
                    pular = 1;
                }
            }
        } else if (c == ';' && pilha.last().destino == Destino::Cores) {
            // The first entry of the table (before any colour) is the automatic colour.
            if (corLida)
                cores << cor;
            // Each entry starts from black, so a component that the entry leaves out counts as 0.
            cor = QColor(0, 0, 0);
            corLida = false;
        } else if (c != '\r' && c != '\n') {
            if (pular > 0) {
                --pular;
                continue;
            }
            texto(QString(QLatin1Char(c)));
        }
    }
    // The writer ends every paragraph with \par: the last one leaves an empty block behind.
    if (cursor.block().text().isEmpty() && doc.blockCount() > 1) {
        // Deletes the break between the last two blocks: "A\par" was read as "A" and an empty
        // block, and ends as "A" alone.
        cursor.deletePreviousChar();
    }
}

} // namespace talvex::comm
