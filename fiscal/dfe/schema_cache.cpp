#include "fiscal/dfe/schema_cache.h"
#include "platform/xml/liberar_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cerrno>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace talvex::dfe {

SchemaCompilado::~SchemaCompilado() {
    if (FSchema)
        xmlSchemaFree(FSchema);
}

namespace {

struct Marca {
    QByteArray caminho;
    qint64 tamanho = -1;
    qint64 modificado = -1; // nanoseconds
    quint64 inode = 0;      // a file renamed over the old one is another inode
    bool operator==(const Marca& o) const {
        return caminho == o.caminho && tamanho == o.tamanho && modificado == o.modificado && inode == o.inode;
    }
};

Marca marcaDe(const QByteArray& caminho) {
    Marca m;
    m.caminho = caminho;
    struct stat st {};
    if (::stat(caminho.constData(), &st) == 0) {
        m.tamanho = qint64(st.st_size);
        m.modificado = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        m.inode = quint64(st.st_ino);
    }
    return m;
}

// The files a schema pulls in (include, import, redefine), followed from the main one; what cannot be read is
// left to the compiler to report.
void arquivosDoSchema(const QString& arquivo, std::vector<Marca>& saida) {
    const QByteArray caminho = QFile::encodeName(QFileInfo(arquivo).absoluteFilePath());
    for (const Marca& m : saida)
        if (m.caminho == caminho)
            return;
    saida.push_back(marcaDe(caminho));
    xmlDocPtr doc =
        xmlReadFile(caminho.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return;
    const QDir pasta = QFileInfo(arquivo).absoluteDir();
    QStringList locais;
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    for (xmlNodePtr n = raiz ? raiz->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const char* nome = reinterpret_cast<const char*>(n->name);
        if (qstrcmp(nome, "include") != 0 && qstrcmp(nome, "import") != 0 && qstrcmp(nome, "redefine") != 0)
            continue;
        if (xmlChar* loc = xmlGetProp(n, reinterpret_cast<const xmlChar*>("schemaLocation"))) {
            const QString local = QString::fromUtf8(reinterpret_cast<const char*>(loc));
            talvex::dfe::liberarXml(loc);
            // Only files beside the schema: nothing is fetched from the network.
            if (!local.contains(QLatin1String("://")))
                locais << pasta.filePath(local);
        }
    }
    xmlFreeDoc(doc);
    for (const QString& l : locais)
        arquivosDoSchema(l, saida);
}

bool inalterados(const std::vector<Marca>& marcas) {
    for (const Marca& m : marcas)
        if (!(marcaDe(m.caminho) == m))
            return false;
    return true;
}

// The folders of the cached schemas are watched: any change in one of them (a file written, created, removed,
// renamed; the folder itself gone) raises the change counter. A lookup reads the pending notices (one system
// call that returns at once when there are none) and trusts an entry checked at the current count; after a
// change the entry's files are stat-ed again once. Where watching is not possible every lookup stats them.
class Vigia {
public:
    ~Vigia() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Watches the folders of these files; false when one cannot be watched.
    bool vigiar(const std::vector<Marca>& arquivos) {
        if (m_fd < 0 && !m_falhou) {
            m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            m_falhou = m_fd < 0;
        }
        if (m_fd < 0)
            return false;
        for (const Marca& m : arquivos) {
            const qsizetype barra = m.caminho.lastIndexOf('/');
            const QByteArray pasta = barra > 0 ? m.caminho.left(barra) : QByteArray("/");
            if (m_pastas.contains(pasta))
                continue;
            const int wd = inotify_add_watch(m_fd, pasta.constData(),
                                             IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                                 IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF);
            if (wd < 0)
                return false;
            m_pastas.insert(pasta, wd);
        }
        return true;
    }
    // The change counter after the notices so far.
    quint64 contagem() {
        if (m_fd < 0)
            return m_contagem;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            ++m_contagem;
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
                if (e->mask &
                    IN_IGNORED) // the watch is gone with its folder: watched again on the next check
                    for (auto it = m_pastas.begin(); it != m_pastas.end(); ++it)
                        if (it.value() == e->wd) {
                            m_pastas.erase(it);
                            break;
                        }
                i += ssize_t(sizeof(inotify_event)) + ssize_t(e->len);
            }
        }
        return m_contagem;
    }

private:
    int m_fd = -1;
    bool m_falhou = false;
    quint64 m_contagem = 1;
    QHash<QByteArray, int> m_pastas;
};

constexpr quint64 kNaoConferido = 0;

struct Entrada {
    std::shared_ptr<const SchemaCompilado> schema;
    std::vector<Marca> arquivos;
    quint64 conferido = kNaoConferido; // change count at the last check of the files; 0: check on every use
};

struct Cache {
    std::mutex mutex;
    QHash<QString, Entrada> entradas;
    Vigia vigia;
};

Cache& cache() {
    static Cache c;
    return c;
}

struct UltimoErro {
    int codigo = 0;
    QString mensagem;
    static void handler(void* data, xmlError* e) {
        if (!e || e->code == 0)
            return;
        auto* u = static_cast<UltimoErro*>(data);
        u->codigo = e->code;
        u->mensagem = e->message ? QString::fromUtf8(e->message) : QString();
    }
};

} // namespace

std::shared_ptr<const SchemaCompilado> schemaCompilado(const QString& arquivo, QString& erro,
                                                       int& codigoErro) {
    erro.clear();
    codigoErro = 0;
    const QString chave = QFileInfo(arquivo).absoluteFilePath();
    Cache& c = cache();
    {
        std::lock_guard<std::mutex> trava(c.mutex);
        auto it = c.entradas.find(chave);
        if (it != c.entradas.end()) {
            if (it->conferido == c.vigia.contagem())
                return it->schema;
            // Watched and counted before the files are checked, so a change after the check raises the count.
            const bool vigiado = c.vigia.vigiar(it->arquivos);
            const quint64 agora = c.vigia.contagem();
            if (inalterados(it->arquivos)) {
                it->conferido = vigiado ? agora : kNaoConferido;
                return it->schema;
            }
        }
    }
    // Compiled outside the lock so that validations with other schemas go on meanwhile; the marks are taken
    // before compiling, so a file changed during the compilation is seen on the next use.
    Entrada nova;
    arquivosDoSchema(chave, nova.arquivos);
    xmlInitParser();
    const QByteArray caminho = QFile::encodeName(chave);
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(caminho.constData());
    if (!pctxt) {
        erro = QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema");
        return nullptr;
    }
    UltimoErro ultimo;
    xmlSchemaSetParserStructuredErrors(pctxt, UltimoErro::handler, &ultimo);
    xmlSchemaPtr schema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    if (!schema) {
        erro = ultimo.mensagem;
        codigoErro = ultimo.codigo;
        return nullptr;
    }
    nova.schema = std::make_shared<const SchemaCompilado>(schema);
    std::lock_guard<std::mutex> trava(c.mutex);
    c.entradas.insert(chave, nova);
    return nova.schema;
}

void limparCacheSchemas() {
    Cache& c = cache();
    std::lock_guard<std::mutex> trava(c.mutex);
    c.entradas.clear();
}

} // namespace talvex::dfe
