/*
 * Finds Brazilian municipalities by code or by name in a table parsed from tab-separated text. The
 * constructor registers the built-in resource, which has to happen before the first search can
 * open it. Both searches scan the rows that table() returns and copy the matches into m_cidades,
 * replacing those of the search before. Parsed tables are shared by all objects of the process and
 * guarded by a mutex while they are looked up or loaded.
 */
#include "components/ruve_ibge.h"

#include "platform/base/eruve_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <mutex>
#include <vector>

// Outside any namespace: the resource of a static library must be registered by name.
static void initIbgeResource() {
    Q_INIT_RESOURCE(ibge);
}

namespace {

// Maps the numeric state code to its abbreviation. A code not in the map yields an empty text at
// the lookup, so such a row is found only by searches without a state.
const QHash<int, QString>& ufSiglas() {
    static const QHash<int, QString> map = {
        {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
        {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
        {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
        {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"}};
    return map;
}

// Decomposition splits an accented letter into the letter and a combining mark, and the marks are
// then dropped. Runs of blanks shrink to one, so "São  Paulo" becomes "SAO PAULO".
QString plain(const QString& s) {
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.simplified().toUpper();
}

} // namespace

struct TRUVeIBGE::Table {
    struct Row {
        TRUVeIBGECidade city;
        QString key; // name without accents, upper case
    };
    QString source;
    std::vector<Row> rows;
};

TRUVeIBGE::TRUVeIBGE() {
    initIbgeResource();
}

const TRUVeIBGE::Table& TRUVeIBGE::table() {
    // One parsed copy per source for the whole process; lookups only read it.
    static QMutex mutex;
    // Keyed by path and never emptied, which keeps the returned references valid. A file that
    // changes after its first load is not read again in the same process.
    static QHash<QString, std::shared_ptr<Table>> loaded;

    QString path = QStringLiteral(":/ibge/ibge-municipios.tsv");
    if (!CacheArquivo.isEmpty() && QFileInfo::exists(CacheArquivo))
        path = QFileInfo(CacheArquivo).absoluteFilePath();

    // Held until the table is stored, so two threads with the same first request do not both parse
    // it.
    QMutexLocker lock(&mutex);
    if (auto it = loaded.constFind(path); it != loaded.constEnd())
        return **it;

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(QStringLiteral("Erro ao ler a tabela de municípios: %1").arg(path));
    auto t = std::make_shared<Table>();
    t->source = path;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QStringList cols = raw.trimmed().split(QLatin1Char('\t'));
        // Skips short lines, among them the empty piece after the last line break.
        if (cols.size() < 4)
            continue;
        bool ok = false;
        const int code = cols[0].toInt(&ok);
        if (!ok) // the header line
            continue;
        Table::Row row;
        row.city.CodMunicipio = code;
        row.city.CodUF = cols[1].toInt();
        row.city.UF = ufSiglas().value(row.city.CodUF);
        row.city.NomeUF = cols[2];
        row.city.Municipio = cols[3];
        row.key = plain(cols[3]);
        t->rows.push_back(std::move(row));
    }
    // Checked before the insert, so a bad file is not remembered and the next search tries it
    // again.
    if (t->rows.empty())
        throw ERUVeException(QStringLiteral("Tabela de municípios vazia ou inválida: %1").arg(path));
    loaded.insert(path, t);
    return *t;
}

int TRUVeIBGE::BuscarPorCodigo(int codigo) {
    // Cleared before the check, so a rejected code leaves no earlier matches behind.
    m_cidades.Clear();
    if (codigo <= 0)
        throw ERUVeException(QStringLiteral("Código do Município deve ser informado"));
    for (const Table::Row& r : table().rows)
        if (r.city.CodMunicipio == codigo)
            m_cidades.New(r.city);
    return m_cidades.Count();
}

int TRUVeIBGE::BuscarPorNome(const QString& cidade, const QString& uf, bool exata) {
    m_cidades.Clear();
    const QString key = plain(cidade);
    if (key.isEmpty())
        throw ERUVeException(QStringLiteral("Nome do Município deve ser informado"));
    const QString u = uf.trimmed().toUpper();
    for (const Table::Row& r : table().rows) {
        if (!u.isEmpty() && r.city.UF != u)
            continue;
        // A partial search matches anywhere in the name: "paulo" finds "SAO PAULO".
        if (exata ? r.key == key : r.key.contains(key))
            m_cidades.New(r.city);
    }
    return m_cidades.Count();
}
