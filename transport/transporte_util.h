#pragma once

// Small helpers the transport documents' data classes share: their datasets, the files they import.

#include <QByteArray>
#include <QString>
#include <memory>

class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::transport {

// A dataset of the connection with its data source; publico points at the source for the screens.
void NovaConsulta(TDBConnection& c, std::unique_ptr<TDBQuery>& q, std::unique_ptr<TDataSource>& ds,
                  TDataSource*& publico, bool somenteLeitura);
// The dataset closed, given the statement and opened again.
void AbrirSql(TDBQuery& q, const QString& sql);
// The name of a file without its folder, as the import's messages show it.
QString NomeArquivo(const QString& caminho);
// The bytes of a file to import; raises saying why it cannot be opened.
QByteArray LerArquivo(const QString& caminho);
// Inserting or editing.
bool EmEdicao(const TDataSet& d);

} // namespace talvex::transport
