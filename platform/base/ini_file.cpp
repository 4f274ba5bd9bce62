#include "platform/base/ini_file.h"

#include "platform/base/format_settings.h"
#include "platform/base/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <vector>

// The parsed file: every line in order, so that a rewrite keeps comments and lines it does not understand.
// The lines are kept per section, with an index of the sections and of each section's keys (names folded to
// one case), so that a lookup costs the same in a file of ten keys as in the city table's twelve thousand.
class IniDocument {
public:
    enum Kind { Other, Header, Key };
    struct Line {
        Kind kind = Other;
        QString text;
        QString name;  // section or key
        QString value; // key: trimmed, surrounding quotes removed
    };
    struct Section {
        Line header;
        std::vector<Line> body;
        QHash<QString, int> keys; // folded name -> first line of that key in body

        void indexKeys() {
            keys.clear();
            // Backwards, so that the first of duplicate keys is the one kept.
            for (int i = int(body.size()) - 1; i >= 0; --i)
                if (body[size_t(i)].kind == Key)
                    keys.insert(fold(body[size_t(i)].name), i);
        }
        const Line* key(const QString& ident) const {
            const auto it = keys.constFind(fold(ident.trimmed()));
            return it == keys.constEnd() ? nullptr : &body[size_t(*it)];
        }
    };

    std::vector<Line> preamble; // lines before the first section
    std::vector<Section> sectionsInOrder;
    bool bom = false;
    bool crlf = false;

    void parse(const QByteArray& bytes) {
        clear();
        bom = HasUtf8Bom(bytes);
        crlf = bytes.contains("\r\n");
        const QString text = DecodeText(bytes);
        if (text.isEmpty())
            return;
        QStringList raw = text.split(QLatin1Char('\n'));
        if (raw.last().isEmpty())
            raw.removeLast();
        for (QString& l : raw) {
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            append(classify(l));
        }
        reindex();
    }

    void setLines(const QStringList& text) {
        clear();
        for (const QString& l : text)
            append(classify(l));
        reindex();
    }

    void clear() {
        preamble.clear();
        sectionsInOrder.clear();
        m_sections.clear();
    }

    QStringList text() const {
        QStringList out;
        forEachLine([&out](const Line& l) { out << l.text; });
        return out;
    }

    QByteArray serialise() const {
        const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QString s;
        forEachLine([&](const Line& l) { s += l.text + eol; });
        QByteArray out = s.toUtf8();
        return bom ? QByteArray("\xEF\xBB\xBF") + out : out;
    }

    // The first section of that name, or null.
    Section* findSection(const QString& section) {
        const auto it = m_sections.constFind(fold(section.trimmed()));
        return it == m_sections.constEnd() ? nullptr : &sectionsInOrder[size_t(*it)];
    }
    const Section* findSection(const QString& section) const {
        return const_cast<IniDocument*>(this)->findSection(section);
    }

    bool hasKey(const QString& section, const QString& ident) const {
        const Section* s = findSection(section);
        return s && s->key(ident);
    }

    QString read(const QString& section, const QString& ident, const QString& def) const {
        const Section* s = findSection(section);
        const Line* l = s ? s->key(ident) : nullptr;
        return l ? l->value : def;
    }

    void write(const QString& section, const QString& ident, const QString& value) {
        checkName(section, true);
        checkName(ident, false);
        const QString text = ident.trimmed() + QLatin1Char('=') + encodeValue(value);
        Section* s = findSection(section);
        if (!s) {
            Section fresh;
            fresh.header = classify(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
            sectionsInOrder.push_back(std::move(fresh));
            m_sections.insert(fold(sectionsInOrder.back().header.name), int(sectionsInOrder.size() - 1));
            s = &sectionsInOrder.back();
        }
        const auto existing = s->keys.constFind(fold(ident.trimmed()));
        if (existing != s->keys.constEnd()) {
            Line& l = s->body[size_t(*existing)];
            l = classify(l.name + QLatin1Char('=') + encodeValue(value));
            return;
        }
        // After the section's last setting, so that comments and blank lines closing it stay where they are.
        // No setting follows that place, so the other keys keep their positions.
        int at = 0;
        for (int i = 0; i < int(s->body.size()); ++i)
            if (s->body[size_t(i)].kind == Key)
                at = i + 1;
        s->body.insert(s->body.begin() + at, classify(text));
        s->keys.insert(fold(ident.trimmed()), at);
    }

    QStringList keys(const QString& section, bool withValues) const {
        QStringList out;
        const Section* s = findSection(section);
        if (!s)
            return out;
        for (int i = 0; i < int(s->body.size()); ++i) {
            const Line& l = s->body[size_t(i)];
            // A duplicate key is listed once, at its first line.
            if (l.kind != Key || s->keys.value(fold(l.name), -1) != i)
                continue;
            out << (withValues ? l.name + QLatin1Char('=') + l.value : l.name);
        }
        return out;
    }

    QStringList sections() const {
        QStringList out;
        for (int i = 0; i < int(sectionsInOrder.size()); ++i)
            if (m_sections.value(fold(sectionsInOrder[size_t(i)].header.name), -1) == i)
                out << sectionsInOrder[size_t(i)].header.name;
        return out;
    }

    // Every section of that name goes.
    bool eraseSection(const QString& section) {
        const QString wanted = fold(section.trimmed());
        const size_t before = sectionsInOrder.size();
        sectionsInOrder.erase(std::remove_if(sectionsInOrder.begin(), sectionsInOrder.end(),
                                             [&](const Section& s) { return fold(s.header.name) == wanted; }),
                              sectionsInOrder.end());
        if (sectionsInOrder.size() == before)
            return false;
        reindex();
        return true;
    }

    // Every copy goes, or a later duplicate would take the deleted value's place.
    bool deleteKey(const QString& section, const QString& ident) {
        Section* s = findSection(section);
        if (!s || !s->key(ident))
            return false;
        const QString wanted = fold(ident.trimmed());
        s->body.erase(std::remove_if(s->body.begin(), s->body.end(),
                                     [&](const Line& l) { return l.kind == Key && fold(l.name) == wanted; }),
                      s->body.end());
        s->indexKeys();
        return true;
    }

private:
    QHash<QString, int> m_sections; // folded name -> first section of that name

    static QString fold(const QString& name) { return name.toCaseFolded(); }

    void append(Line line) {
        if (line.kind == Header) {
            Section s;
            s.header = std::move(line);
            sectionsInOrder.push_back(std::move(s));
        } else if (sectionsInOrder.empty()) {
            preamble.push_back(std::move(line));
        } else {
            sectionsInOrder.back().body.push_back(std::move(line));
        }
    }

    void reindex() {
        m_sections.clear();
        m_sections.reserve(qsizetype(sectionsInOrder.size()));
        // Walked backwards so that the first section and the first key of a name are the ones kept.
        for (int i = int(sectionsInOrder.size()) - 1; i >= 0; --i) {
            Section& s = sectionsInOrder[size_t(i)];
            m_sections.insert(fold(s.header.name), i);
            s.keys.reserve(qsizetype(s.body.size()));
            s.indexKeys();
        }
    }

    template <class F> void forEachLine(F f) const {
        for (const Line& l : preamble)
            f(l);
        for (const Section& s : sectionsInOrder) {
            f(s.header);
            for (const Line& l : s.body)
                f(l);
        }
    }

    static Line classify(const QString& text) {
        Line l;
        l.text = text;
        const QString t = text.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            return l;
        if (t.startsWith(QLatin1Char('['))) {
            const int close = int(t.indexOf(QLatin1Char(']')));
            if (close > 0) {
                l.kind = Header;
                l.name = t.mid(1, close - 1).trimmed();
            }
            return l;
        }
        const int eq = int(t.indexOf(QLatin1Char('=')));
        if (eq <= 0)
            return l;
        l.kind = Key;
        l.name = t.left(eq).trimmed();
        l.value = decodeValue(t.mid(eq + 1).trimmed());
        return l;
    }

    static bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

    static QString decodeValue(const QString& v) {
        if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
            return v.mid(1, v.size() - 2);
        return v;
    }

    // A value whose blanks or quotes would be lost on reading is written inside quotes; line breaks would
    // start new settings in the file, so they become blanks.
    static QString encodeValue(const QString& value) {
        QString v = value;
        v.replace(QLatin1String("\r\n"), QLatin1String(" "));
        v.replace(QLatin1Char('\r'), QLatin1Char(' '));
        v.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const bool edgeBlank = !v.isEmpty() && (v.front().isSpace() || v.back().isSpace());
        const bool quoted = v.size() >= 2 && isQuote(v.front()) && v.back() == v.front();
        return edgeBlank || quoted ? QLatin1Char('"') + v + QLatin1Char('"') : v;
    }

    static void checkName(const QString& name, bool section) {
        const QString t = name.trimmed();
        const bool bad =
            t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')) ||
            (section ? t.contains(QLatin1Char(']'))
                     : (t.isEmpty() || t.contains(QLatin1Char('=')) || t.startsWith(QLatin1Char('[')) ||
                        t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))));
        if (bad)
            throw EIniFileException(
                QStringLiteral("Nome inválido para o arquivo de configuração: \"%1\"").arg(name));
    }
};

// ---------------------------------------------------------------------------------------------------------

TCustomIniFile::TCustomIniFile(const QString& fileName) : m_fileName(fileName) {}

TCustomIniFile::~TCustomIniFile() = default;

namespace {

bool parseInteger(const QString& text, int& value) {
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 2);
    } else if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s.remove(0, 1);
    }
    if (s.isEmpty() || s.front() == QLatin1Char('+') || s.front() == QLatin1Char('-'))
        return false;
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok, base);
    const qlonglong signedValue = negative ? -v : v;
    if (!ok || signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    value = int(signedValue);
    return true;
}

int hexValue(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

int TCustomIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) {
    int v = 0;
    return parseInteger(ReadString(Section, Ident, QString()), v) ? v : Default;
}

void TCustomIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value) {
    WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString& Section, const QString& Ident, double Default) {
    const QString s = ReadString(Section, Ident, QString());
    double v = 0;
    if (TryStrToFloat(s, v, TFormatSettings::Invariant()) || TryStrToFloat(s, v, TFormatSettings::Brazil()))
        return v;
    return Default;
}

void TCustomIniFile::WriteFloat(const QString& Section, const QString& Ident, double Value) {
    WriteString(Section, Ident, FloatToStr(Value, TFormatSettings::Invariant()));
}

QDate TCustomIniFile::ReadDate(const QString& Section, const QString& Ident, const QDate& Default) {
    const QString s = ReadString(Section, Ident, QString()).trimmed();
    QDate d;
    if (TryStrToDate(s, d, TFormatSettings::Brazil()))
        return d;
    d = QDate::fromString(s, Qt::ISODate);
    return d.isValid() ? d : Default;
}

void TCustomIniFile::WriteDate(const QString& Section, const QString& Ident, const QDate& Value) {
    WriteString(Section, Ident, Value.isValid() ? DateToStr(Value, TFormatSettings::Brazil()) : QString());
}

QDateTime TCustomIniFile::ReadDateTime(const QString& Section, const QString& Ident,
                                       const QDateTime& Default) {
    const QString s = ReadString(Section, Ident, QString()).trimmed();
    QDateTime v;
    if (TryStrToDateTime(s, v, TFormatSettings::Brazil()))
        return v;
    v = QDateTime::fromString(s, Qt::ISODate);
    return v.isValid() ? v : Default;
}

void TCustomIniFile::WriteDateTime(const QString& Section, const QString& Ident, const QDateTime& Value) {
    WriteString(Section, Ident,
                Value.isValid() ? DateTimeToStr(Value, TFormatSettings::Brazil()) : QString());
}

QTime TCustomIniFile::ReadTime(const QString& Section, const QString& Ident, const QTime& Default) {
    const QString s = ReadString(Section, Ident, QString()).trimmed();
    QTime t;
    if (TryStrToTime(s, t, TFormatSettings::Brazil()))
        return t;
    t = QTime::fromString(s, Qt::ISODate);
    return t.isValid() ? t : Default;
}

void TCustomIniFile::WriteTime(const QString& Section, const QString& Ident, const QTime& Value) {
    WriteString(Section, Ident, Value.isValid() ? TimeToStr(Value, TFormatSettings::Brazil()) : QString());
}

QByteArray TCustomIniFile::ReadBinaryStream(const QString& Section, const QString& Ident) {
    const QString s = ReadString(Section, Ident, QString());
    QByteArray out;
    for (int i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexValue(s[i]), lo = hexValue(s[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        out.append(char(hi * 16 + lo));
    }
    return out;
}

void TCustomIniFile::WriteBinaryStream(const QString& Section, const QString& Ident,
                                       const QByteArray& Value) {
    WriteString(Section, Ident, QString::fromLatin1(Value.toHex().toUpper()));
}

namespace {

// A memo stream as text with "\n" between lines; the last line's end closes the line, it is not an empty
// line of its own.
QString memoText(const QByteArray& bytes) {
    QString t = DecodeText(bytes);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t;
}

} // namespace

QString TCustomIniFile::ReadMemo(const QString& Section, const QString& Ident) {
    return memoText(ReadBinaryStream(Section, Ident));
}

void TCustomIniFile::WriteMemo(const QString& Section, const QString& Ident, const QString& Text) {
    if (Text.isEmpty()) {
        WriteBinaryStream(Section, Ident, QByteArray());
        return;
    }
    QString t = Text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    WriteMemoLines(Section, Ident, t.split(QLatin1Char('\n')));
}

QStringList TCustomIniFile::ReadMemoLines(const QString& Section, const QString& Ident) {
    const QByteArray bytes = ReadBinaryStream(Section, Ident);
    return bytes.isEmpty() ? QStringList() : memoText(bytes).split(QLatin1Char('\n'));
}

void TCustomIniFile::WriteMemoLines(const QString& Section, const QString& Ident, const QStringList& Lines) {
    QByteArray bytes;
    for (const QString& l : Lines)
        bytes += EncodeWin1252(l) + "\r\n";
    WriteBinaryStream(Section, Ident, bytes);
}

bool TCustomIniFile::SectionExists(const QString& Section) {
    return !ReadSection(Section).isEmpty();
}

bool TCustomIniFile::ValueExists(const QString& Section, const QString& Ident) {
    return ReadSection(Section).contains(Ident.trimmed(), Qt::CaseInsensitive);
}

// ---------------------------------------------------------------------------------------------------------

namespace {

// Settings hold customer data and protected secrets: a new file is for its owner only (0600); an existing
// one keeps the permissions its owner gave it.
void writeSettingsFile(const QString& name, const QByteArray& content) {
    const bool existed = QFileInfo::exists(name);
    const QFileDevice::Permissions before = existed ? QFile::permissions(name) : QFileDevice::Permissions();
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) < 0 ||
        !f.setPermissions(existed ? before : (QFileDevice::ReadOwner | QFileDevice::WriteOwner)) ||
        !f.commit())
        throw EIniFileException(QStringLiteral("Não foi possível gravar o arquivo de configuração %1: %2")
                                    .arg(name, f.errorString()));
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : TCustomIniFile(fileName) {}

TIniFile::~TIniFile() = default;

std::unique_ptr<IniDocument> TIniFile::load(bool forWrite) const {
    auto doc = std::make_unique<IniDocument>();
    QFile f(FileName());
    if (f.open(QIODevice::ReadOnly))
        doc->parse(f.readAll());
    else if (forWrite && f.exists())
        // Writing what little we know over a file we could not read would lose its other settings.
        throw EIniFileException(QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2")
                                    .arg(FileName(), f.errorString()));
    // For reading, a missing or unreadable file is a file without settings.
    return doc;
}

void TIniFile::save(const IniDocument& doc) const {
    writeSettingsFile(FileName(), doc.serialise());
}

QString TIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) {
    return load()->read(Section, Ident, Default);
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    auto doc = load(true);
    doc->write(Section, Ident, Value);
    save(*doc);
}

QStringList TIniFile::ReadSection(const QString& Section) {
    return load()->keys(Section, false);
}

QStringList TIniFile::ReadSections() {
    return load()->sections();
}

QStringList TIniFile::ReadSectionValues(const QString& Section) {
    return load()->keys(Section, true);
}

void TIniFile::EraseSection(const QString& Section) {
    auto doc = load(true);
    if (doc->eraseSection(Section))
        save(*doc);
}

void TIniFile::DeleteKey(const QString& Section, const QString& Ident) {
    auto doc = load(true);
    if (doc->deleteKey(Section, Ident))
        save(*doc);
}

// ---------------------------------------------------------------------------------------------------------

TMemIniFile::TMemIniFile(const QString& fileName)
    : TCustomIniFile(fileName), m_doc(std::make_unique<IniDocument>()) {
    if (fileName.isEmpty())
        return;
    QFile f(fileName);
    if (f.open(QIODevice::ReadOnly))
        m_doc->parse(f.readAll());
}

TMemIniFile::~TMemIniFile() = default;

QString TMemIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) {
    return m_doc->read(Section, Ident, Default);
}

void TMemIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    m_doc->write(Section, Ident, Value);
}

QStringList TMemIniFile::ReadSection(const QString& Section) {
    return m_doc->keys(Section, false);
}

QStringList TMemIniFile::ReadSections() {
    return m_doc->sections();
}

QStringList TMemIniFile::ReadSectionValues(const QString& Section) {
    return m_doc->keys(Section, true);
}

void TMemIniFile::EraseSection(const QString& Section) {
    m_doc->eraseSection(Section);
}

void TMemIniFile::DeleteKey(const QString& Section, const QString& Ident) {
    m_doc->deleteKey(Section, Ident);
}

void TMemIniFile::UpdateFile() {
    if (FileName().isEmpty())
        return;
    writeSettingsFile(FileName(), m_doc->serialise());
}

void TMemIniFile::Clear() {
    m_doc->clear();
}

void TMemIniFile::SetStrings(const QStringList& lines) {
    m_doc->setLines(lines);
}

QStringList TMemIniFile::GetStrings() const {
    return m_doc->text();
}
