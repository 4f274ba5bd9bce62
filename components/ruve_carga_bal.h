#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum class TRUVeCargaBalModelo {
    modFilizola,
    modToledo,
    modUrano,
    modUranoS,
    modToledoMGV5,
    modToledoMGV6,
    modToledoMGV7,
    modUranoURF32,
    modRamuza,
    modToledoMGV5Ver1,
    modTriunfoRdc429
};
enum class TRUVeCargaBalTipoVenda { tpvPeso, tpvUnidade };

struct TRUVeCargaBalSetor {
    int Codigo = 1;
    QString Descricao = QStringLiteral("Padrão");
};

class TRUVeCargaBalItemCollectionItem {
public:
    int Codigo = 0;
    QString Descricao;
    double ValorVenda = 0;
    TRUVeCargaBalTipoVenda Tipo = TRUVeCargaBalTipoVenda::tpvPeso;
    int Validade = 0; // days; 0 prints no shelf life
    int ModeloEtiqueta = 1;
    TRUVeCargaBalSetor Setor;
};

class TRUVeCargaBalItemCollection {
public:
    TRUVeCargaBalItemCollectionItem& New();
    void Add(std::unique_ptr<TRUVeCargaBalItemCollectionItem> item);
    TRUVeCargaBalItemCollectionItem& operator[](int index) const;
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TRUVeCargaBalItemCollectionItem>> m_items;
};

// Load files for retail scales. Built: the Filizola item file and the Toledo item file of the MGV programs
// (modToledo and modToledoMGV5 share it); the other models refuse with a message.
class TRUVeCargaBal {
public:
    TRUVeCargaBalModelo Modelo = TRUVeCargaBalModelo::modFilizola;
    TRUVeCargaBalItemCollection Produtos;
    // Message, current position, total.
    std::function<void(const QString&, int, int)> OnProgresso;

    static QString NomeModelo(TRUVeCargaBalModelo modelo);
    // The files the chosen model writes, by name.
    QStringList NomesArquivos() const;
    // Writes the files into an existing folder, replacing earlier ones.
    void GerarArquivos(const QString& aDiretorio);
};
