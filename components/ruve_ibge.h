#pragma once

#include "components/ruve_object_list.h"

#include <QString>

class TRUVeIBGECidade {
public:
    int CodMunicipio = 0; // 7-digit IBGE code
    QString Municipio;
    int CodUF = 0;
    QString UF;     // state abbreviation
    QString NomeUF; // state name
};

using TRUVeIBGECidades = TRUVeObjectList<TRUVeIBGECidade>;

// The IBGE municipality table (the 5,570 cities with their codes), searched by code or by name and state.
// The table ships inside the program; a cache file in the same tab-separated layout, when present, takes
// its place so that a newer table can be dropped in without a new build.
class TRUVeIBGE {
public:
    TRUVeIBGE();

    // Path of the cache file; an empty text or a missing file means the built-in table.
    QString CacheArquivo = QStringLiteral("RUVeIBGE.txt");

    // Fill Cidades with the matches and return their number (0 when none).
    int BuscarPorCodigo(int codigo);
    // Names compare without accents or letter case; unless exata, a name containing the text matches.
    // An empty uf searches every state.
    int BuscarPorNome(const QString& cidade, const QString& uf = QString(), bool exata = false);

    const TRUVeIBGECidades& Cidades() const { return m_cidades; }

private:
    struct Table;
    const Table& table();

    TRUVeIBGECidades m_cidades;
};
