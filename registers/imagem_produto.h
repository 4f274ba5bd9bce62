#pragma once

#include "data/controller.h"
#include "registers/consulta_produto_dados.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TDataSet;
class TDataSource;
class TDBQuery;

// The kind of a stored file, told by its first bytes.
enum class TTipoArquivo { taPNG, taJPEG, taPDF, taDesconhecido };
TTipoArquivo TipoArquivo(const QByteArray& bytes);

// The file rows of a product, a sale or a purchase, read on a session of the operator's own login (never
// under an administrator account).
class TModeloDAOImagemProduto {
public:
    // The operator's login.
    explicit TModeloDAOImagemProduto(const talvex::registers::SessaoBanco& sessao);
    ~TModeloDAOImagemProduto();

    // Opens the rows on the data source (by purchase, else by sale, else by the product's current CODPROD),
    // in display order. Nothing when the connection or the reading fails (rolled back).
    iModelEntidadePtr ConsultarImagens(TDataSource* fonte, const TDataSet& produto,
                                       const QString& idCompra = QString(),
                                       const QString& idVenda = QString());
    // The connection of the last ConsultarImagens.
    iControllerPtr FController;

private:
    talvex::registers::SessaoBanco m_sessao;
};

namespace talvex::registers {

class ProdutoDados;

// The page "Imagens/PDF" of a product: its rows, the file being added, the current row's bytes.
class ImagensProduto {
public:
    explicit ImagensProduto(ProdutoDados& dados);
    ~ImagensProduto();

    std::unique_ptr<TDataSource> DSImagemProduto;
    iModelEntidadePtr FQImagemProduto;
    std::unique_ptr<TModeloDAOImagemProduto> DAO;
    // Path of the file last shown from disk or last added.
    QString FPathImagem;

    TDBQuery* Imagens() const;
    // Reads the product's files; false when there is no list.
    bool Abrir();
    // What the current row shows: its stored bytes (kind by their first bytes), or, for a path-only row,
    // the file of its path (FPathImagem set). Raises ERUVeException when nothing can be shown.
    struct Conteudo {
        bool Vazio = true;
        bool DoDisco = false;
        TTipoArquivo Tipo = TTipoArquivo::taDesconhecido;
        QByteArray Bytes;
    };
    Conteudo Atual();
    // "&Adicionar Arquivo": one row with the file's path and bytes, and the bytes into the product's own
    // picture; committed, then the list is read again. A product not yet saved: "Selecione um produto!".
    void Adicionar(const QString& caminho);
    // Row edits, committed as they change; a row saved while the product is being edited takes its code.
    void Salvar();
    void Excluir();

private:
    int produtoAtual() const;
    ProdutoDados& m_dados;
};

} // namespace talvex::registers
