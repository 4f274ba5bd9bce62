/*
 * Checks two readers and writers of INI settings: TIniFile, whose writes reach the disk at once,
 * and TMemIniFile, which changes lines in memory until UpdateFile. One shared set of expectations
 * runs over both so that they read a file alike. The other tests cover typed values, memo streams,
 * the exact bytes left on disk, encodings, file modes and refused names. Tests with files work in
 * a temporary folder of their own, and many reopen the path with a new object to prove that a
 * value really reached the disk.
 */
#include "platform/base/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Holds the awkward cases together: spaces around a name and value, both kinds of quotes, a
// repeated HOST, a line without an equals sign, comments and a section with no settings. Changing
// a line here alters the expectations of the shared reading checks and of the test that compares
// the whole rewritten file.
const char* const Sample = "; configuração da estação\n"
                           "[SECAO]\n"
                           "  HOST = servidor  \n"
                           "port=5433\n"
                           "Nome=\"  com espaços  \"\n"
                           "Aspas='x'\n"
                           "HOST=segundo\n"
                           "linha sem igual\n"
                           "[secao2]\n"
                           "# outro comentário\n"
                           "x=1\n"
                           "\n"
                           "[Vazia]\n";

// A file that cannot be opened gives the same empty result as an empty file, so tests about a
// missing file ask QFile::exists instead.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The QFile closes on return, so the bytes are on disk before the
// caller opens the path again. ASSERT_TRUE needs a function returning void.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class IniFileTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so no test sees another's files; the folder
    // is deleted with the fixture.
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("Talvex.ini")) const { return dir.filePath(name); }
};

// Both kinds must read a profile file the same way.
void expectProfileSemantics(TCustomIniFile& ini) {
    EXPECT_EQ(ini.ReadString("secao", "host", "?"), "servidor"); // names without case, first duplicate wins
    EXPECT_EQ(ini.ReadInteger("SECAO", "PORT", 5432), 5433);
    EXPECT_EQ(ini.ReadString("SECAO", "Nome", "?"), "  com espaços  ");
    EXPECT_EQ(ini.ReadString("SECAO", "Aspas", "?"), "x");
    EXPECT_EQ(ini.ReadString("SECAO", "CAMINHO", "padrão"), "padrão");
    EXPECT_EQ(ini.ReadString("OUTRA", "HOST", "d"), "d");
    // Section names come back in the file's spelling and order, and the empty section is listed
    // although SectionExists denies it.
    EXPECT_EQ(ini.ReadSections(), QStringList({"SECAO", "secao2", "Vazia"}));
    // The repeated HOST is listed once, and the line without an equals sign is not a key.
    EXPECT_EQ(ini.ReadSection("secao"), QStringList({"HOST", "port", "Nome", "Aspas"}));
    EXPECT_EQ(ini.ReadSectionValues("SECAO2"), QStringList({"x=1"}));
    EXPECT_TRUE(ini.SectionExists("SECAO2"));
    EXPECT_FALSE(ini.SectionExists("Vazia")); // a section is there when it has settings
    EXPECT_TRUE(ini.ValueExists("secao", "NOME"));
    EXPECT_FALSE(ini.ValueExists("secao", "linha sem igual"));
}

} // namespace

TEST_F(IniFileTest, ProfileSemanticsOnDiskAndInMemory) {
    writeAll(path(), Sample);
    TIniFile disk(path());
    expectProfileSemantics(disk);
    TMemIniFile mem(path());
    expectProfileSemantics(mem);
    // Has no file behind it: the lines are handed over directly and must be parsed just as if they
    // had been loaded.
    TMemIniFile fromLines;
    fromLines.SetStrings(QString::fromUtf8(Sample).split('\n'));
    expectProfileSemantics(fromLines);
}

TEST_F(IniFileTest, TypedValues) {
    TMemIniFile ini;
    // A boolean is read as a number, true when it is not zero. So "true" is no number and falls
    // back to the default, as do an empty text, "1.5" and "99999999999", which does not fit an
    // int. Hexadecimal is accepted with either 0x or $: both spellings of 1F give 31.
    struct Case {
        const char* text;
        int asInteger; // default -7
        bool asBool;   // default false
    } cases[] = {
        {"1", 1, true},      {"0", 0, false},    {"2", 2, true},    {"-1", -1, true},
        {" 12 ", 12, true},  {"0x1f", 31, true}, {"$1F", 31, true}, {"abc", -7, false},
        {"true", -7, false}, {"1.5", -7, false}, {"", -7, false},   {"99999999999", -7, false},
    };
    for (const Case& c : cases) {
        ini.WriteString("T", "v", QString::fromUtf8(c.text));
        EXPECT_EQ(ini.ReadInteger("T", "v", -7), c.asInteger) << c.text;
        EXPECT_EQ(ini.ReadBool("T", "v", false), c.asBool) << c.text;
    }
    ini.WriteString("T", "v", "abc");
    // The same unreadable text now gives true, which shows that the earlier false was the default
    // and not a reading of "abc".
    EXPECT_TRUE(ini.ReadBool("T", "v", true));

    ini.WriteBool("T", "b", true);
    EXPECT_EQ(ini.ReadString("T", "b", ""), "1");
    ini.WriteFloat("T", "f", 1234.5);
    EXPECT_EQ(ini.ReadString("T", "f", ""), "1234.5");
    EXPECT_EQ(ini.ReadFloat("T", "f", 0), 1234.5);
    ini.WriteString("T", "f", "1234,5");
    // Numbers are written with a point, but a single comma is accepted as the decimal separator
    // too.
    EXPECT_EQ(ini.ReadFloat("T", "f", 0), 1234.5);
    ini.WriteString("T", "f", "1.234,5");
    // With both a point and a comma the text is refused as a whole, not read up to the first
    // separator.
    EXPECT_EQ(ini.ReadFloat("T", "f", -1), -1);

    ini.WriteDate("T", "d", QDate(2026, 12, 15));
    EXPECT_EQ(ini.ReadString("T", "d", ""), "15/12/2026");
    EXPECT_EQ(ini.ReadDate("T", "d", QDate()), QDate(2026, 12, 15));
    ini.WriteString("T", "d", "2026-12-15");
    // Dates are written day first, while the year-first form with hyphens is also understood on
    // reading.
    EXPECT_EQ(ini.ReadDate("T", "d", QDate()), QDate(2026, 12, 15));
    ini.WriteString("T", "d", "31/02/2026");
    EXPECT_EQ(ini.ReadDate("T", "d", QDate(2000, 1, 1)), QDate(2000, 1, 1));
    ini.WriteDateTime("T", "dt", QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    EXPECT_EQ(ini.ReadString("T", "dt", ""), "15/12/2026 10:30:00");
    EXPECT_EQ(ini.ReadDateTime("T", "dt", QDateTime()), QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    ini.WriteTime("T", "t", QTime(8, 5, 3));
    EXPECT_EQ(ini.ReadString("T", "t", ""), "08:05:03");
    EXPECT_EQ(ini.ReadTime("T", "t", QTime()), QTime(8, 5, 3));

    // The length is given because the first byte is zero, and a plain C string would end there.
    const QByteArray bytes("\x00\xFF\x7F\x80 a", 6);
    ini.WriteBinaryStream("T", "bin", bytes);
    EXPECT_EQ(ini.ReadString("T", "bin", ""), "00FF7F802061");
    EXPECT_EQ(ini.ReadBinaryStream("T", "bin"), bytes);
    ini.WriteString("T", "bin", "0aFFx1");
    // Decoding takes pairs of hex digits in either case and stops at the first pair that is not
    // one: 0a and FF are kept, "x1" ends it.
    EXPECT_EQ(ini.ReadBinaryStream("T", "bin"), QByteArray("\x0A\xFF", 2));
    EXPECT_TRUE(ini.ReadBinaryStream("T", "none").isEmpty());
}

// Message texts: what each kind of writer left in the file, read as the memo shows it.
TEST_F(IniFileTest, MemoStreamsOfEveryWriterReadAsTheSameText) {
    TMemIniFile ini;
    // Reading turns CR LF into LF, drops one final line end and accepts both Windows-1252 and
    // UTF-8 bytes. Only one end is dropped, so "a\r\n\r\n" becomes "a\n" and keeps its empty last
    // line.
    const struct {
        const char* nome;
        QByteArray bytes;
        QString texto;
    } lidos[] = {
        {"Windows-1252, CR LF after every line", QByteArray("Ol\xE1,\r\nAten\xE7\xE3o\r\n"),
         QStringLiteral("Olá,\nAtenção")},
        {"no end after the last line", QByteArray("Ol\xE1,\r\nAten\xE7\xE3o"),
         QStringLiteral("Olá,\nAtenção")},
        {"UTF-8 of earlier versions", QStringLiteral("Olá,\r\nAtenção\r\n").toUtf8(),
         QStringLiteral("Olá,\nAtenção")},
        {"lines ended by LF", QByteArray("a\nb\n"), QStringLiteral("a\nb")},
        {"an empty last line", QByteArray("a\r\n\r\n"), QStringLiteral("a\n")},
        {"nothing", QByteArray(), QString()},
    };
    for (const auto& c : lidos) {
        ini.WriteBinaryStream("Email", "Mensagem_1", c.bytes);
        EXPECT_EQ(ini.ReadMemo("Email", "Mensagem_1"), c.texto) << c.nome;
        // Splitting an empty QString yields one empty line, so a stream without bytes needs its
        // own expectation of no lines at all.
        EXPECT_EQ(ini.ReadMemoLines("Email", "Mensagem_1"),
                  c.texto.isEmpty() && c.bytes.isEmpty() ? QStringList() : c.texto.split(u'\n'))
            << c.nome;
    }

    ini.WriteMemo("Email", "Mensagem_1", QStringLiteral("Olá,\r\nAtenção"));
    // The stream is written in Windows-1252, where á is the single byte E1, and the last line gets
    // its CR LF (0D0A) as well. That extra end is the one the reader drops.
    EXPECT_EQ(ini.ReadString("Email", "Mensagem_1", ""), "4F6CE12C0D0A4174656EE7E36F0D0A");
    ini.WriteMemoLines("Email", "Mensagem_2", {QStringLiteral("Olá,"), QStringLiteral("Atenção")});
    EXPECT_EQ(ini.ReadString("Email", "Mensagem_2", ""), "4F6CE12C0D0A4174656EE7E36F0D0A");
    for (const QString& texto : {QStringLiteral("a\n"), QStringLiteral("\n\nb"), QStringLiteral("só")}) {
        ini.WriteMemo("Email", "Mensagem_3", texto);
        // A text ending in a line break survives only because writer and reader agree on that one
        // added end; changing one side alone would add or lose a line.
        EXPECT_EQ(ini.ReadMemo("Email", "Mensagem_3"), texto);
    }
    ini.WriteMemo("Email", "Mensagem_3", QString());
    // The key exists with an empty value, so the default "x" is not returned.
    EXPECT_EQ(ini.ReadString("Email", "Mensagem_3", "x"), "");
}

TEST_F(IniFileTest, MissingFileHasNoKeysAndReadingDoesNotCreateIt) {
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("SECAO", "VCLSTYLE", "Windows"), "Windows");
    EXPECT_EQ(ini.ReadInteger("SECAO", "PORT", 5432), 5432);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(ini.SectionExists("SECAO"));
    // Removing something that is not there must not create the file either, which the last check
    // confirms.
    ini.EraseSection("SECAO");
    ini.DeleteKey("SECAO", "HOST");
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, EveryWriteReachesTheFileAndKeepsItsLines) {
    writeAll(path(), Sample);
    TIniFile ini(path());
    // The section is found without regard to case. Only the touched line is rewritten, so HOST
    // loses the spaces around it while the other lines keep theirs.
    ini.WriteString("secao", "HOST", "novo");  // replaces the first copy, keeps the file's spelling
    ini.WriteString("SECAO2", "y", "2");       // after the last setting of the section
    ini.WriteInteger("NOVA", "CODEMPRESA", 3); // new section at the end
    // The new key goes after the second HOST, the last real setting, and so before the line that
    // has no equals sign.
    ini.WriteString("SECAO", "CPF", "11.111.111/0001-11");
    const QString text = QString::fromUtf8(readAll(path()));
    EXPECT_EQ(text, "; configuração da estação\n"
                    "[SECAO]\n"
                    "HOST=novo\n"
                    "port=5433\n"
                    "Nome=\"  com espaços  \"\n"
                    "Aspas='x'\n"
                    "HOST=segundo\n"
                    "CPF=11.111.111/0001-11\n"
                    "linha sem igual\n"
                    "[secao2]\n"
                    "# outro comentário\n"
                    "x=1\n"
                    "y=2\n"
                    "\n"
                    "[Vazia]\n"
                    "[NOVA]\n"
                    "CODEMPRESA=3\n");
    // A new object has to read the file, so this value cannot come from memory held by ini.
    EXPECT_EQ(TIniFile(path()).ReadInteger("nova", "codempresa", 0), 3);

    // Deleting a key removes its duplicates too, or the second copy would come back.
    ini.DeleteKey("SECAO", "host");
    EXPECT_EQ(ini.ReadString("SECAO", "HOST", "nenhum"), "nenhum");
    ini.EraseSection("secao2");
    EXPECT_EQ(ini.ReadSections(), QStringList({"SECAO", "Vazia", "NOVA"}));
    EXPECT_TRUE(
        QString::fromUtf8(readAll(path())).startsWith("; configuração da estação\n[SECAO]\nport=5433\n"));

    // Another object sees changes made behind its back.
    TIniFile other(path());
    ini.WriteString("SECAO", "HOST", "terceiro");
    // other was created before the write, so a copy of the file taken in its constructor would
    // miss the new value.
    EXPECT_EQ(other.ReadString("SECAO", "HOST", ""), "terceiro");
}

TEST_F(IniFileTest, ValuesRoundTripAndCannotInjectLines) {
    TIniFile ini(path());
    // Outer spaces and quotes are what a reader strips, so the writer has to protect them. The
    // default "?" would show up if the key were lost, which separates a missing key from the
    // stored empty text.
    for (const QString& v : {QStringLiteral("  espaços  "), QStringLiteral("\"entre aspas\""),
                             QStringLiteral("a=b;c"), QStringLiteral("'"), QString()}) {
        ini.WriteString("S", "K", v);
        EXPECT_EQ(TIniFile(path()).ReadString("S", "K", "?"), v) << v.toStdString();
    }
    ini.WriteString("S", "K", "a\r\n[SECAO]\nHOST=outro");
    EXPECT_EQ(ini.ReadSections(), QStringList({"S"}));
    // Each line break becomes one space, with CR LF counted as a single break, so the text stays
    // inside its value and creates neither a section nor a key.
    EXPECT_EQ(ini.ReadString("S", "K", ""), "a [SECAO] HOST=outro");
    // An equals sign in a key, a closing bracket in a section name or an empty key would be parsed
    // back as something else, so the write throws.
    EXPECT_THROW(ini.WriteString("S", "A=B", "x"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S]", "A", "x"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "", "x"), EIniFileException);
    // Names the reader takes for comments would be written and never read back.
    for (const char* comentario : {"#K", " #K", ";K"}) {
        // The leading space in " #K" does not help, as spaces around a name are ignored when the
        // line is read.
        EXPECT_THROW(ini.WriteString("S", comentario, "x"), EIniFileException) << comentario;
        TMemIniFile mem;
        EXPECT_THROW(mem.WriteString("S", comentario, "x"), EIniFileException) << comentario;
    }
    // The refusal has to come before anything is saved.
    EXPECT_FALSE(readAll(path()).contains("#K"));
}

TEST_F(IniFileTest, ANewFileIsForItsOwnerOnlyAndAnExistingOneKeepsItsMode) {
    // umask belongs to the whole process, so the old value is kept and put back before the checks.
    // With 022 an ordinary new file would be 0644, which makes the expected 0600 a result of the
    // writer and not of the environment.
    const mode_t antes = ::umask(022); // as a desktop session usually has it
    TIniFile(path()).WriteString("S", "SENHA", "x");
    TMemIniFile mem(path(QStringLiteral("mem.ini")));
    mem.WriteString("S", "K", "v");
    // The memory file appears on disk only at this call, so this is where its mode is decided.
    mem.UpdateFile();
    writeAll(path(QStringLiteral("existente.ini")), "[S]\n");
    // Sets 0640 explicitly. Group read is the bit to watch: it would vanish if the rule for new
    // files were applied to existing ones.
    QFile::setPermissions(path(QStringLiteral("existente.ini")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    TIniFile(path(QStringLiteral("existente.ini"))).WriteString("S", "K", "v");
    ::umask(antes);
    // Keeps only the permission bits. st starts zeroed, so a file that is not there gives 0 and
    // fails the comparisons.
    const auto modo = [this](const QString& nome) {
        struct stat st {};
        ::stat(QFile::encodeName(path(nome)).constData(), &st);
        return st.st_mode & 0777;
    };
    EXPECT_EQ(modo(QStringLiteral("Talvex.ini")), 0600u);
    EXPECT_EQ(modo(QStringLiteral("mem.ini")), 0600u);
    EXPECT_EQ(modo(QStringLiteral("existente.ini")), 0640u);
}

TEST_F(IniFileTest, LegacyEncodingsAndLineEnds) {
    // An older file in Windows-1252 with CRLF: read correctly, rewritten as UTF-8 with its line ends.
    writeAll(path(), "[SECAO]\r\nNOME=A\xE7\xE3o\r\n");
    TIniFile ini(path());
    // E7 followed by E3 is not valid UTF-8, which is what lets such a file be told apart and read
    // as Windows-1252.
    EXPECT_EQ(ini.ReadString("SECAO", "NOME", ""), QStringLiteral("Ação"));
    ini.WriteString("SECAO", "X", "é");
    // The old ç and ã become two bytes each along with the new é. Saving only the new line as
    // UTF-8 would leave two encodings in one file.
    EXPECT_EQ(readAll(path()), QByteArray("[SECAO]\r\nNOME=A\xC3\xA7\xC3\xA3o\r\nX=\xC3\xA9\r\n"));
    EXPECT_EQ(ini.ReadString("SECAO", "NOME", ""), QStringLiteral("Ação"));

    writeAll(path("bom.ini"), "\xEF\xBB\xBF[SECAO]\nNOME=Jos\xC3\xA9\n");
    TIniFile bom(path("bom.ini"));
    // The byte order mark has to be taken off before parsing, or the first line would not start
    // with a bracket and the section would be missed.
    EXPECT_EQ(bom.ReadSections(), QStringList({"SECAO"}));
    EXPECT_EQ(bom.ReadString("SECAO", "NOME", ""), QStringLiteral("José"));
    bom.WriteString("SECAO", "NOME", "Zé");
    // The mark is put back on saving, once and at the very start.
    EXPECT_EQ(readAll(path("bom.ini")), QByteArray("\xEF\xBB\xBF[SECAO]\nNOME=Z\xC3\xA9\n"));
}

TEST_F(IniFileTest, MemoryFileWritesOnlyOnUpdate) {
    writeAll(path(), "[A]\nk=1\n");
    TMemIniFile ini(path());
    ini.WriteString("A", "k", "2");
    ini.WriteString("B", "j", "3");
    // Both changes are visible in GetStrings but not yet in the file.
    EXPECT_EQ(readAll(path()), QByteArray("[A]\nk=1\n"));
    EXPECT_EQ(ini.GetStrings(), QStringList({"[A]", "k=2", "[B]", "j=3"}));
    ini.UpdateFile();
    EXPECT_EQ(readAll(path()), QByteArray("[A]\nk=2\n[B]\nj=3\n"));
    ini.Clear();
    EXPECT_TRUE(ini.ReadSections().isEmpty());
}

TEST_F(IniFileTest, AWriteThatCannotReachTheFileIsAnError) {
    // The parent folders do not exist and are not created for the caller.
    TIniFile ini(dir.filePath("no/such/folder/Talvex.ini"));
    EXPECT_THROW(ini.WriteString("SECAO", "HOST", "x"), EIniFileException);
    TMemIniFile mem(dir.filePath("no/such/folder/Talvex.ini"));
    // This succeeds, since only memory changes; the error can surface no earlier than UpdateFile.
    mem.WriteString("SECAO", "HOST", "x");
    EXPECT_THROW(mem.UpdateFile(), EIniFileException);
}

// The settings in memory keep their lookups across changes: after each change every read agrees with a file
// parsed anew from the same lines (duplicate sections and keys included, the first one winning).
TEST_F(IniFileTest, MemoryLookupsFollowEveryChange) {
    TMemIniFile ini;
    // The sections A and a are the same name, and k appears three times across them, so a lookup
    // that goes stale has a wrong value at hand to return.
    ini.SetStrings(QString::fromUtf8("[A]\nk=1\nK=2\n; fim de A\n[b]\nx=1\n[a]\nk=3\nz=4\n").split('\n'));
    const QStringList names = {"a", "A", "b", "c"};
    const QStringList keys = {"k", "K", "x", "z", "novo"};
    // Parses the current lines into a second object and compares sections, section values and
    // single keys. The names differ in case, and c and novo do not exist at first, so stale misses
    // are caught as well as stale hits. step names the change that broke the match.
    const auto agree = [&](const char* step) {
        TMemIniFile parsed;
        parsed.SetStrings(ini.GetStrings());
        EXPECT_EQ(ini.ReadSections(), parsed.ReadSections()) << step;
        for (const QString& s : names) {
            EXPECT_EQ(ini.ReadSectionValues(s), parsed.ReadSectionValues(s))
                << step << " " << s.toStdString();
            for (const QString& k : keys)
                EXPECT_EQ(ini.ReadString(s, k, "-"), parsed.ReadString(s, k, "-"))
                    << step << " " << s.toStdString() << "/" << k.toStdString();
        }
    };
    agree("parsed");
    EXPECT_EQ(ini.ReadString("a", "K", "-"), "1");
    EXPECT_EQ(ini.ReadString("a", "z", "-"), "-"); // only the first [A] is read
    ini.WriteString("A", "novo", "n");             // inserted before the comment
    agree("key added");
    EXPECT_EQ(ini.ReadString("a", "NOVO", "-"), "n");
    ini.WriteString("a", "k", "10");
    agree("key replaced");
    EXPECT_EQ(ini.ReadString("A", "k", "-"), "10");
    // Both k=10 and K=2 go. The k=3 in the later [a] must not take their place, since that section
    // stays hidden behind the first.
    ini.DeleteKey("A", "K");
    agree("key deleted");
    EXPECT_EQ(ini.ReadString("a", "k", "-"), "-");
    ini.WriteString("c", "x", "c1");
    agree("section added");
    // Removes both [A] and [a]; erasing only the first would bring k=3 and z=4 into view.
    ini.EraseSection("a");
    agree("sections erased");
    EXPECT_EQ(ini.ReadSections(), QStringList({"b", "c"}));
    // The section has to be created again at the end. A remembered position of the erased one
    // would put the key among the wrong lines.
    ini.WriteString("A", "k", "de novo");
    agree("section added again");
    EXPECT_EQ(ini.GetStrings().last(), "k=de novo");
    ini.Clear();
    agree("cleared");
    EXPECT_TRUE(ini.ReadSections().isEmpty());
}
