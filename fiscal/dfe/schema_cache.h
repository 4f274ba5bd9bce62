#pragma once

// Compiled XSD schemas kept per file. Compiling an NF-e schema costs far more than validating a document with
// it, so each file is compiled once and shared by every thread; a file changed on disk (the main one or any
// it includes or imports) is compiled again on its next use. The check is cheap: the folders are watched, and
// the files are looked at again only after something in them changed.

#include <QString>
#include <memory>

struct _xmlSchema;

namespace talvex::dfe {

// A compiled schema; libxml2 allows one to serve many validation contexts at the same time.
class SchemaCompilado {
public:
    explicit SchemaCompilado(_xmlSchema* schema) : FSchema(schema) {}
    ~SchemaCompilado();
    SchemaCompilado(const SchemaCompilado&) = delete;
    SchemaCompilado& operator=(const SchemaCompilado&) = delete;
    _xmlSchema* schema() const { return FSchema; }

private:
    _xmlSchema* FSchema;
};

// The compiled schema of a file, from the cache when the files behind it are unchanged. On failure null,
// with the reason in erro (libxml2's code and message, as the validation messages show them) and
// codigoErro set when libxml2 gave one.
std::shared_ptr<const SchemaCompilado> schemaCompilado(const QString& arquivo, QString& erro,
                                                       int& codigoErro);

// Empties the cache (the next use of each file compiles it again).
void limparCacheSchemas();

} // namespace talvex::dfe
