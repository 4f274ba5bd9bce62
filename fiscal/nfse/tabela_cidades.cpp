/*
 * Parses INI-style text into shared, read-only tables and answers from them questions about
 * cities: web service addresses, state, name and time zone. A city's section is named by its
 * numeric code, and its Provedor key leads to a second section where addresses shared by many
 * cities are found. The settings get their lines from an external file or from the table built
 * into the program; CarregarLinhas then parses them or reuses a recent parse from a small
 * process-wide cache guarded by a mutex. Lookups ignore case, and the first of any repeated
 * sections or keys wins. A separate table of service descriptions uses the same parser.
 */
#include "fiscal/nfse/tabela_cidades.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <sys/stat.h>

// Outside any namespace, as the resource macro requires.
static void iniciarRecursoCidades() {
    // Registers the resource explicitly, which Qt needs when the resource is linked in from a
    // static library. It must run before any attempt to open the built-in table.
    Q_INIT_RESOURCE(nfse_servicos);
}

namespace talvex::nfse {

namespace {
// Counts real parses, not cache hits. It is atomic because Carregar parses without holding the
// cache's lock.
std::atomic<int> g_leituras{0};
} // namespace

int TabelaCidades::Leituras() {
    return g_leituras.load();
}

// Gives up only this object's share; other tables holding the same parsed data keep it.
void TabelaCidades::Clear() {
    m_dados.reset();
}

// Always parses anew, bypassing the cache that CarregarLinhas uses.
void TabelaCidades::Carregar(const QString& Texto) {
    m_dados = ler(Texto);
}

std::shared_ptr<const TabelaCidades::Dados> TabelaCidades::ler(const QString& Texto) {
    ++g_leituras;
    auto dados = std::make_shared<Dados>();
    std::vector<Secao>& secoes = dados->secoes;
    QHash<QString, int>& indice = dados->indice;
    // Points into a vector that may move its elements when it grows, so it is set again right
    // after each push_back. It is null until the first section, when the ignorando flag keeps it
    // from being used.
    Secao* atual = nullptr;
    bool ignorando = true; // lines before the first section, and a repeated section's lines
    for (QStringView bruta : QStringView(Texto).split(QLatin1Char('\n'))) {
        const QStringView linha = bruta.trimmed();
        // A semicolon starts a comment only at the beginning of a line; later in the line it
        // belongs to the value.
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.size() >= 2 && linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            const QString nome = linha.mid(1, linha.size() - 2).trimmed().toString();
            const QString chave = nome.toLower();
            // After "[Abc]", a later "[ABC]" is the same section: its lines are skipped, not
            // merged into the first.
            ignorando = indice.contains(chave);
            if (ignorando)
                continue;
            // The size before push_back is the position the new section will take.
            indice.insert(chave, int(secoes.size()));
            secoes.push_back(Secao{nome, {}, {}, {}});
            atual = &secoes.back();
            continue;
        }
        if (ignorando)
            continue;
        // Splits at the first "=", so "a=b=c" gives key "a" and value "b=c". A line without one
        // becomes a key with an empty value.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // The line is trimmed already, so the key loses its trailing blanks and the value its leading ones.
        const QString chave = (igual < 0 ? linha : linha.left(igual)).trimmed().toString();
        const QString valor = igual < 0 ? QString() : linha.mid(igual + 1).trimmed().toString();
        const QString k = chave.toLower();
        // A repeated key is still added to both lists, keeping them the same length, but the index
        // goes on pointing at its first position, which is the one lookups read.
        if (!atual->indice.contains(k))
            atual->indice.insert(k, int(atual->chaves.size()));
        atual->chaves << chave;
        atual->valores << valor;
    }
    return dados;
}

void TabelaCidades::CarregarLinhas(const QStringList& Linhas) {
    // The last few tables read, newest first; a settings' copy of the lines shares its data with the lines
    // kept here, so the usual comparison ends at the first element's pointer.
    struct Lida {
        QStringList linhas;
        std::shared_ptr<const Dados> dados;
    };
    static QMutex guarda;
    static std::vector<Lida> lidas;
    constexpr size_t kGuardadas = 4;
    // Held during the parse as well, so two threads asking for the same new table parse it once.
    QMutexLocker trava(&guarda);
    for (size_t i = 0; i < lidas.size(); ++i) {
        if (lidas[i].linhas == Linhas) {
            m_dados = lidas[i].dados;
            // Moves the entry found to the front and shifts the ones before it: with A, B, C, D
            // and a hit on C the order becomes C, A, B, D. The data is taken first because index i
            // then names another entry.
            std::rotate(lidas.begin(), lidas.begin() + qsizetype(i), lidas.begin() + qsizetype(i) + 1);
            return;
        }
    }
    m_dados = ler(Linhas.join(QLatin1Char('\n')));
    lidas.insert(lidas.begin(), Lida{Linhas, m_dados});
    // Drops the entry unused for longest; tables still holding its data are not affected.
    if (lidas.size() > kGuardadas)
        lidas.pop_back();
}

// Returns null both when nothing is loaded and when the section is absent. The pointer lasts only
// as long as the parsed data it points into.
const TabelaCidades::Secao* TabelaCidades::secao(const QString& nome) const {
    if (!m_dados)
        return nullptr;
    const auto it = m_dados->indice.constFind(nome.trimmed().toLower());
    return it == m_dados->indice.constEnd() ? nullptr : &m_dados->secoes[size_t(*it)];
}

// Default covers a missing section or key only; a key present with nothing after the "=" returns
// an empty string.
QString TabelaCidades::ReadString(const QString& Section, const QString& Ident,
                                  const QString& Default) const {
    const Secao* s = secao(Section);
    if (!s)
        return Default;
    const auto it = s->indice.constFind(Ident.trimmed().toLower());
    return it == s->indice.constEnd() ? Default : s->valores.at(*it);
}

bool TabelaCidades::SectionExists(const QString& Section) const {
    return secao(Section) != nullptr;
}

// A key with an empty value counts as existing.
bool TabelaCidades::ValueExists(const QString& Section, const QString& Ident) const {
    const Secao* s = secao(Section);
    return s && s->indice.contains(Ident.trimmed().toLower());
}

// Names come in file order and in their original spelling, each once.
QStringList TabelaCidades::ReadSections() const {
    QStringList out;
    if (!m_dados)
        return out;
    out.reserve(qsizetype(m_dados->secoes.size()));
    for (const Secao& s : m_dados->secoes)
        out << s.nome;
    return out;
}

// Lists a key only at the position the index holds, which leaves out repeats: for "A", "B", "a"
// the third maps to position 0, not 2, and the result is "A", "B".
QStringList TabelaCidades::ReadSection(const QString& Section) const {
    QStringList out;
    if (const Secao* s = secao(Section))
        for (qsizetype i = 0; i < s->chaves.size(); ++i)
            if (s->indice.value(s->chaves.at(i).toLower()) == int(i))
                out << s->chaves.at(i);
    return out;
}

namespace {

// A key naming where a request goes ("Pro"/"Hom" + operation); links, namespaces and actions are not.
bool chaveDeEndereco(const QString& chave) {
    // The prefix alone is not enough: at least one more character must follow it.
    if (chave.size() <= 3 || (!chave.startsWith(QLatin1String("Pro"), Qt::CaseInsensitive) &&
                              !chave.startsWith(QLatin1String("Hom"), Qt::CaseInsensitive)))
        return false;
    for (const char* nao : {"NameSpace", "SoapAction", "LinkURL"})
        if (chave.endsWith(QLatin1String(nao), Qt::CaseInsensitive))
            return false;
    return true;
}

// Compares the whole address exactly, letter case and query string included.
bool enderecoNaSecao(const TabelaCidades& Tabela, const QString& Secao, const QString& Url) {
    for (const QString& chave : Tabela.ReadSection(Secao))
        if (chaveDeEndereco(chave) && Tabela.ReadString(Secao, chave) == Url)
            return true;
    return false;
}

} // namespace

// The city's own section is searched first, then that of its provider. An unknown city accepts no
// address at all.
bool EnderecoDaCidade(const TabelaCidades& Tabela, int CodigoMunicipio, const QString& Url) {
    const QString url = Url.trimmed();
    const QString cidade = QString::number(CodigoMunicipio);
    if (url.isEmpty() || CodigoMunicipio <= 0 || !Tabela.SectionExists(cidade))
        return false;
    if (enderecoNaSecao(Tabela, cidade, url))
        return true;
    const QString provedor = Tabela.ReadString(cidade, QStringLiteral("Provedor"));
    return !provedor.isEmpty() && enderecoNaSecao(Tabela, provedor, url);
}

// Uses the built-in table whatever the settings have loaded, so entries in an external file do not
// count here.
bool EnderecoDaTabelaInterna(int CodigoMunicipio, const QString& Url) {
    return EnderecoDaCidade(TabelaCidadesDoPrograma(), CodigoMunicipio, Url);
}

namespace {

// The table is Windows-1252; a copy someone saved from a UTF-8 editor is read as UTF-8.
QStringList linhasDaTabela(const QByteArray& bytes) {
    QString texto = dfe_util::decodeUtf8OrAnsi(bytes);
    // A "\r\n" pair turns into two breaks, and the empty piece between them is dropped by the
    // split along with blank lines.
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

void carregarTabelaCidades(TConfiguracoes& Conf, const std::function<void(const QString&)>& Log) {
    TWebServicesConf& ws = *Conf.WebServices;
    // Lines already in the settings win: nothing is read or logged.
    if (!ws.Params.isEmpty())
        return;
    QByteArray bytes;
    QString origem;
    QString nome = Conf.Arquivos->IniServicos().trimmed();
    // A relative name is resolved against the program's folder, not the current directory. An
    // empty name is relative too and stays empty, which leads to the built-in table.
    if (QFileInfo(nome).isRelative()) {
        const QString programa = QCoreApplication::applicationDirPath();
        nome = nome.isEmpty() || programa.isEmpty() ? QString() : QDir(programa).filePath(nome);
    }
    if (!nome.isEmpty()) {
        QFile f(nome);
        // A missing file falls back to the built-in table, but one that exists and cannot be
        // opened raises an error, so the user's table is not silently replaced.
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                throw ERUVeNFSeException(
                    QStringLiteral("Não foi possível ler a tabela de cidades NFS-e \"%1\": %2")
                        .arg(nome, f.errorString()));
            bytes = f.readAll();
            origem = QStringLiteral("arquivo ") + QDir::toNativeSeparators(nome);
        }
    }
    // Tests the origin rather than the bytes, so an external file that is empty is still taken as
    // the user's choice.
    if (origem.isEmpty()) {
        iniciarRecursoCidades();
        ws.LerParamsRecurso(bytes);
        origem = QStringLiteral("tabela interna ") + ws.ResourceName;
    }
    ws.Params = linhasDaTabela(bytes);
    if (Log)
        Log(QStringLiteral("Tabela de cidades NFS-e: ") + origem);
}

// Built once, on first use, with the initialisation made thread-safe by the language. If the
// resource cannot be opened the table stays empty and lookups give their defaults.
const TabelaCidades& TabelaCidadesDoPrograma() {
    static const TabelaCidades tabela = [] {
        iniciarRecursoCidades();
        TabelaCidades t;
        QFile f(QStringLiteral(":/servicos/RUVeNFSeXServicos.ini"));
        // The same lines the settings take from the built-in table, so that both share one parse.
        if (f.open(QIODevice::ReadOnly))
            t.CarregarLinhas(linhasDaTabela(f.readAll()));
        return t;
    }();
    return tabela;
}

namespace {

// Scheme, host and port of an absolute http address without a user part; empty for anything else.
QString origemHttp(const QString& endereco) {
    const QUrl u(endereco.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.scheme() != QLatin1String("http") || u.host().isEmpty() || !u.userInfo().isEmpty())
        return QString();
    // Fills in port 80 when none is written, so an address without a port and one ending its host
    // with ":80" compare equal.
    return u.host() + QLatin1Char(':') + QString::number(u.port(80));
}

} // namespace

// Gives the city's plain http addresses first, then its provider's, without repeats.
QStringList EnderecosHttpDaCidade(const TabelaCidades& Tabela, int CodigoMunicipio) {
    QStringList r;
    if (CodigoMunicipio <= 0)
        return r;
    const QString cidade = QString::number(CodigoMunicipio);
    if (!Tabela.SectionExists(cidade))
        return r;
    QStringList secoes{cidade};
    const QString provedor = Tabela.ReadString(cidade, QStringLiteral("Provedor")).trimmed();
    if (!provedor.isEmpty())
        secoes << provedor;
    for (const QString& s : secoes)
        for (const QString& chave : Tabela.ReadSection(s)) {
            const QString valor = Tabela.ReadString(s, chave).trimmed();
            // The test on the origin also drops the Provedor entry, whose key starts with "Pro"
            // but whose value is a name.
            if (chaveDeEndereco(chave) && !origemHttp(valor).isEmpty() && !r.contains(valor))
                r << valor;
        }
    return r;
}

// Compares host and port only; unlike EnderecoDaCidade, a different path still matches.
bool EnderecoHttpDaTabela(const TabelaCidades& Tabela, int CodigoMunicipio, const QString& URL) {
    const QString origem = origemHttp(URL);
    if (origem.isEmpty())
        return false;
    for (const QString& e : EnderecosHttpDaCidade(Tabela, CodigoMunicipio))
        if (origemHttp(e) == origem)
            return true;
    return false;
}

void TabelaServicos::Carregar(bool SomenteSeNaoCarregado, const QString& Arquivo) {
    if (SomenteSeNaoCarregado && FCarregado)
        return;
    // Lines set beforehand take precedence, and the file is not looked at.
    if (Linhas.isEmpty()) {
        // Each reader loads it: a file that is not there costs one stat, not a QFile (a resource is asked
        // of Qt).
        const QString nome = Arquivo.trimmed();
        struct stat st;
        // Names starting with ":" are Qt resources, which stat cannot see, so they go straight to
        // QFile.
        if (!nome.isEmpty() &&
            (nome.startsWith(QLatin1Char(':')) || ::stat(QFile::encodeName(nome).constData(), &st) == 0)) {
            QFile arq(nome);
            if (arq.open(QIODevice::ReadOnly))
                Linhas = dfe_util::decodeUtf8OrAnsi(arq.readAll())
                             .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        }
    }
    FIni.Carregar(Linhas.join(QLatin1Char('\n')));
    // Set even when no file was found, so later calls with SomenteSeNaoCarregado do not look for
    // it again.
    FCarregado = true;
}

QString TabelaServicos::Descricao(const QString& Codigo, bool TabServicosExt) {
    const QString c = RUVeNFSeXConversao::SomenteDigitos(Codigo);
    if (TabServicosExt)
        return RUVeNFSeXConversao::BuscarDescricaoServicoTab(c);
    // Parses on each call, so changes made to Linhas after loading are seen.
    FIni.Carregar(Linhas.join(QLatin1Char('\n')));
    return FIni.ReadString(c, QStringLiteral("Descricao"));
}

void BuscarUFNomeMunicipio(const TabelaCidades* Tabela, int Codigo, QString& UF, QString& Nome) {
    // Cleared first, so a null table does not leave the caller's old values in place.
    UF.clear();
    Nome.clear();
    if (!Tabela)
        return;
    UF = Tabela->ReadString(QString::number(Codigo), QStringLiteral("UF"));
    Nome = Tabela->ReadString(QString::number(Codigo), QStringLiteral("Nome"));
}

QTimeZone FusoDaCidade(const TabelaCidades* Tabela, int Codigo) {
    QString uf, nome;
    BuscarUFNomeMunicipio(Tabela, Codigo, uf, nome);
    // Without a state from the table, the first two digits of a seven-digit municipality code give
    // it: 3550308 / 100000 is 35. Codes outside that range go on with the empty state.
    if (uf.isEmpty() && Codigo >= 1000000 && Codigo <= 9999999)
        return RUVeDFeUtil::FusoDaUF(Codigo / 100000);
    return RUVeDFeUtil::FusoDaUF(uf);
}

} // namespace talvex::nfse
