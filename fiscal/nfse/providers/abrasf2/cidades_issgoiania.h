#pragma once

// The city names and states ISSGoiania's reader gives the addresses it reads, from "CidadesISSGoiania.txt"
// beside the program, a file the user places there.

#include <QHash>
#include <QString>
#include <utility>

namespace talvex::nfse {

// The city file's lines: the city code without its first character, then name and state.
struct TCidadesISSGoiania {
    QHash<QString, std::pair<QString, QString>> cidades; // the first line of each key
    int ignoradas = 0;                                   // lines without three fields and a numeric code
};
// The file's text read (a missing file is an empty list).
TCidadesISSGoiania LerCidadesISSGoiania(const QString& ATexto);
// The file beside the program (none: an empty list); the lines skipped are counted in the log.
TCidadesISSGoiania CidadesISSGoiania();

} // namespace talvex::nfse
