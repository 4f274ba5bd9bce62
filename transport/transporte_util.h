#pragma once

// Small helpers the transport documents' data classes share: their datasets, the files they import.

#include "transport/transport_exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>

class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;
class TNFe;
namespace RUVeCTe {
class TCTe;
}

namespace talvex::transport {

struct ResultadoImportacao;

// The rows of a detail dataset as they stand, without moving its cursor.
struct LinhasDetalhe {
    const TDataSet& ds;
    int Count() const;
    QVariant operator()(int linha, const char* coluna) const;
    QString texto(int linha, const char* coluna) const {
        return operator()(linha, coluna).toString().trimmed();
    }
};
// The column's text of the current row, trimmed; empty when the column is missing or null.
QString TextoDe(const TDataSet& ds, const char* coluna);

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

// The document header's key (coluna) of its current row; 0 without a row or with an empty key.
int CodigoCabecalho(const TDBQuery& h, const QString& coluna);
// The header reopened on the row whose coluna of tabela is cod (none when it does not exist).
void AbrirCabecalho(TDBQuery& h, const QString& tabela, const QString& coluna, int cod);
// A detail dataset reopened on the rows of tabela whose vinculo is cod, in the order of the column ordem.
void AbrirDetalhe(TDBQuery& q, const char* tabela, const char* vinculo, const char* ordem, int cod);
// A detail dataset that saves into tabela by chave; a new row takes the header's key (codigo()) into vinculo.
void ConfigurarDetalhe(TDBQuery& q, const char* tabela, const char* chave, const char* vinculo,
                       std::function<int()> codigo);
// A text lookup column of the header (nome) showing coluna of the city whose key is in chave.
void LookupCidade(TDBQuery& h, TDBQuery& cidades, const char* nome, const char* chave, const char* coluna,
                  int tamanho);
// The key of tabela's row next to atual while browsing: the first (-2), prior (-1), next (1) or last (any
// other); null when there is none.
QVariant CodigoVizinho(TDBConnection& c, const QString& tabela, const QString& coluna, int passo, int atual);
// Every dataset of the list that is being inserted or edited posted (or cancelled).
void PostarEmEdicao(std::initializer_list<TDBQuery*> datasets);
void CancelarEmEdicao(std::initializer_list<TDBQuery*> datasets);
// The rows of each table whose coluna is cod deleted, in the order given.
void ApagarLinhas(TDBConnection& c, std::initializer_list<const char*> tabelas, const QString& coluna,
                  int cod);
// The stored status of the document cod, read under the row's lock (empty when none): a send that authorised
// it meanwhile is seen before a delete.
QString StatusSobTrava(TDBConnection& c, const QString& tabela, const QString& status, const QString& chave,
                       int cod);
// An NF-e file to import read into nota; false, with the file's notice in r, when it cannot be read or the
// company (empresa's "CPF") issued it. One not authorised is noticed and still comes in.
bool LerNFeParaImportar(const QString& arquivo, const TDataSet& empresa, TNFe& nota, ResultadoImportacao& r);
// A CT-e file to import read into cte; false, with the file's notice in r, when it cannot be read. One not
// authorised is noticed and still comes in.
bool LerCTeParaImportar(const QString& arquivo, RUVeCTe::TCTe& cte, ResultadoImportacao& r);
// The cargo's weight of a CT-e read (its quantities measured "PESO") and, when asked, its volumes (those
// measured "VOLUMES", each truncated).
double PesoDoCTe(const RUVeCTe::TCTe& cte, qint64* volumes = nullptr);
// The access key of a document read: its protocol's, else the one of its Id.
QString ChaveDaNFe(const TNFe& nota);
QString ChaveDoCTe(const RUVeCTe::TCTe& cte);
// The delete of a document in one transaction: apagar's work committed; a failure rolls all of it back,
// reopens the document (reabrir, committed) and raises.
void ExcluirNaTransacao(TDBConnection& c, const std::function<void()>& apagar,
                        const std::function<void()>& reabrir);
// The refusal of a save whose header lacks fields: one line each, the focus on the date.
ERegistroInvalido CabecalhoIncompleto(const QStringList& faltam);

} // namespace talvex::transport
