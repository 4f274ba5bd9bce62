// The ini reader on any text: every section and key reads back in each type without crashing.
#include "platform/base/ini_file.h"

#include <QDateTime>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// Names come from the reader's own listings, so each lookup uses a section and key it reported
// itself. Results are dropped, since what counts is that a read returns or raises ERUVeException;
// another exception type escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TMemIniFile ini;
    try {
        ini.SetStrings(text.split(QLatin1Char('\n')));
        for (const QString& section : ini.ReadSections()) {
            (void)ini.ReadSectionValues(section);
            // A read that raises leaves both loops, so later keys and GetStrings are skipped for
            // that input.
            for (const QString& key : ini.ReadSection(section)) {
                (void)ini.ReadString(section, key, QString());
                (void)ini.ReadInteger(section, key, 0);
                (void)ini.ReadBool(section, key, false);
                (void)ini.ReadFloat(section, key, 0);
                (void)ini.ReadDate(section, key, QDate());
                (void)ini.ReadDateTime(section, key, QDateTime());
            }
        }
        (void)ini.GetStrings();
    } catch (const ERUVeException&) {
    }
    return 0;
}
