#pragma once

#include "platform/base/eruve_exception.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>

class IniDocument;

// A settings file that cannot be written.
class EIniFileException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// Settings with the semantics of a Windows profile file: section and key names compared without case, order
// kept, values trimmed and stripped of one pair of surrounding quotes, the first of duplicate keys winning.
// Numbers and dates that cannot be read give the default.
class TCustomIniFile {
public:
    explicit TCustomIniFile(const QString& fileName);
    virtual ~TCustomIniFile();
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return m_fileName; }

    virtual QString ReadString(const QString& Section, const QString& Ident, const QString& Default) = 0;
    virtual void WriteString(const QString& Section, const QString& Ident, const QString& Value) = 0;
    virtual QStringList ReadSection(const QString& Section) = 0;
    virtual QStringList ReadSections() = 0;
    virtual QStringList ReadSectionValues(const QString& Section) = 0; // "key=value"
    virtual void EraseSection(const QString& Section) = 0;
    virtual void DeleteKey(const QString& Section, const QString& Ident) = 0;
    virtual void UpdateFile() = 0;

    // Decimal, or hexadecimal with "0x" or "$".
    int ReadInteger(const QString& Section, const QString& Ident, int Default);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    // Any integer other than 0 reads as true; "1"/"0" are written.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    // Reads the dot form and the Brazilian comma form; writes the dot form.
    double ReadFloat(const QString& Section, const QString& Ident, double Default);
    void WriteFloat(const QString& Section, const QString& Ident, double Value);
    // Dates as the Brazilian installations write them ("15/12/2026", "15/12/2026 10:30:00", "10:30:00");
    // ISO text ("2026-12-15", "2026-12-15T10:30:00") is read as well.
    QDate ReadDate(const QString& Section, const QString& Ident, const QDate& Default);
    void WriteDate(const QString& Section, const QString& Ident, const QDate& Value);
    QDateTime ReadDateTime(const QString& Section, const QString& Ident, const QDateTime& Default);
    void WriteDateTime(const QString& Section, const QString& Ident, const QDateTime& Value);
    QTime ReadTime(const QString& Section, const QString& Ident, const QTime& Default);
    void WriteTime(const QString& Section, const QString& Ident, const QTime& Value);
    // Two hexadecimal digits per byte; reading stops at the first pair that is not hexadecimal.
    QByteArray ReadBinaryStream(const QString& Section, const QString& Ident);
    void WriteBinaryStream(const QString& Section, const QString& Ident, const QByteArray& Value);
    // A memo's text as a binary stream, the form every installation shares for message texts: the lines in
    // Windows-1252, each ended by CR LF. Reading also takes the UTF-8 bytes earlier versions wrote and lines
    // ended by LF; the text comes back with "\n" between lines.
    QString ReadMemo(const QString& Section, const QString& Ident);
    void WriteMemo(const QString& Section, const QString& Ident, const QString& Text);
    // The same stream as a memo's lines.
    QStringList ReadMemoLines(const QString& Section, const QString& Ident);
    void WriteMemoLines(const QString& Section, const QString& Ident, const QStringList& Lines);

    // A section exists when it has at least one key.
    bool SectionExists(const QString& Section);
    bool ValueExists(const QString& Section, const QString& Ident);

private:
    QString m_fileName;
};

// The file on disk: every read sees the file as it is, every change is written at once (atomically).
// Comments and lines that are not settings are kept. Text is read as UTF-8 (with or without BOM), or as
// Windows-1252 when it is not valid UTF-8, and written as UTF-8.
class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile() override;

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) override;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    QStringList ReadSection(const QString& Section) override;
    QStringList ReadSections() override;
    QStringList ReadSectionValues(const QString& Section) override;
    void EraseSection(const QString& Section) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;
    void UpdateFile() override {} // nothing is pending

private:
    std::unique_ptr<IniDocument> load(bool forWrite = false) const;
    void save(const IniDocument& doc) const;
};

// The settings in memory, loaded from the file (when it exists) at creation; UpdateFile writes them back.
class TMemIniFile : public TCustomIniFile {
public:
    explicit TMemIniFile(const QString& fileName = QString());
    ~TMemIniFile() override;

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) override;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    QStringList ReadSection(const QString& Section) override;
    QStringList ReadSections() override;
    QStringList ReadSectionValues(const QString& Section) override;
    void EraseSection(const QString& Section) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;
    void UpdateFile() override;

    void Clear();
    void SetStrings(const QStringList& lines);
    QStringList GetStrings() const;

private:
    std::unique_ptr<IniDocument> m_doc;
};
