#include "fiscal/dfe/schema_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <mutex>
#include <sys/stat.h>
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
    bool operator==(const Marca& o) const {
        return caminho == o.caminho && tamanho == o.tamanho && modificado == o.modificado;
    }
};

Marca marcaDe(const QByteArray& caminho) {
    Marca m;
    m.caminho = caminho;
    struct stat st {};
    if (::stat(caminho.constData(), &st) == 0) {
        m.tamanho = qint64(st.st_size);
        m.modificado = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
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
            xmlFree(loc);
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

struct Entrada {
    std::shared_ptr<const SchemaCompilado> schema;
    std::vector<Marca> arquivos;
};

struct Cache {
    std::mutex mutex;
    QHash<QString, Entrada> entradas;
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
        if (it != c.entradas.end() && inalterados(it->arquivos))
            return it->schema;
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
