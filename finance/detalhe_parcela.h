#pragma once

#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class TDataSet;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {

// What the receivables and payables screens share on the instalment shown in "Detalhes".

// A field of the row as text; empty when the dataset has no such field.
QString TextoDoCampo(const TDataSet& dados, const char* nome);
// A field of the row as an amount; zero when the dataset has no such field or it is null.
Currency ValorDoCampo(const TDataSet& dados, const char* nome);
// "dd/MM/yyyy"; empty for no date.
QString DiaOuVazio(const QDateTime& dia);
// (Re)opens the query on the statement with its parameters bound.
void AbrirComParametros(TDBQuery& consulta, const QString& texto, const QVariantMap& parametros);

// Saves the instalment being edited with who changed it and when, and commits; rolls back and raises again
// on failure. completar sets further fields of the row before it is posted. Does nothing unless editing.
void SalvarParcelaEditada(TDBConnection& conexao, TDBQuery& vcto, const QString& usuario,
                          const std::function<void(TDBQuery& vcto)>& completar = {});

// Drops what is being edited and closes the instalment and its cheques.
void FecharParcelaDetalhe(TDBQuery& vcto, TDBQuery& cheques);

// How many cheques of the table (one of the program's cheque tables) stand for the instalment: coluna
// names the origin ("CODVENDA", "CODCOMPRA", ...), codigo its key.
int ContarChequesDaParcela(TDBConnection& conexao, const QString& tabela, const QString& coluna,
                           const QVariant& codigo, int parcela);

} // namespace talvex::finance
