/*
 * Keeps the pictures and PDF files attached to a product: finding them by product, purchase or
 * sale, telling the type from the first bytes, and adding, saving and deleting rows.
 * ImagensProduto works on the product open in ProdutoDados and gets its rows from the DAO, which
 * connects and keeps the controller that later writes use. Abrir must therefore succeed before a
 * write, and Adicionar calls it when needed. Each change is committed at once, and a database
 * error before the commit rolls it back.
 */
#include "registers/imagem_produto.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "registers/produto_dados.h"
#include "registers/registers_exceptions.h"

#include <QFile>

namespace {

QString ipS(const char* texto) {
    return QString::fromUtf8(texto);
}

TDBConnection& ipConexaoDe(const iModelConexaoPtr& conexao) {
    const TModelConnectionObject objeto = conexao->Connection();
    // The variant must hold a TDBConnection pointer, since get_if yields null otherwise. The
    // reference outlives the local variant because only the pointer was copied.
    return **std::get_if<TDBConnection*>(&objeto);
}

talvex::registers::SessaoBanco ipSessaoDe(const TDBConnection& c) {
    return {c.Database, c.HostName, c.User, c.Password, c.Port};
}

} // namespace

// Goes by content, not by file extension: bytes starting FF D8 FF are JPEG whatever the name.
// Fewer than four bytes count as unknown.
TTipoArquivo TipoArquivo(const QByteArray& bytes) {
    if (bytes.size() < 4)
        return TTipoArquivo::taDesconhecido;
    if (bytes.startsWith("\x89PNG"))
        return TTipoArquivo::taPNG;
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return TTipoArquivo::taJPEG;
    if (bytes.startsWith("%PDF"))
        return TTipoArquivo::taPDF;
    return TTipoArquivo::taDesconhecido;
}

TModeloDAOImagemProduto::TModeloDAOImagemProduto(const talvex::registers::SessaoBanco& sessao)
    : m_sessao(sessao) {}

TModeloDAOImagemProduto::~TModeloDAOImagemProduto() = default;

// Returns null when the connection or the query fails with an ERUVeException, so callers must test
// the result. Each call replaces FController, and the writes below use the connection of the
// latest one.
iModelEntidadePtr TModeloDAOImagemProduto::ConsultarImagens(TDataSource* fonte, const TDataSet& produto,
                                                            const QString& idCompra, const QString& idVenda) {
    try {
        FController = TController::New();
        FController->Connection(m_sessao.Banco, m_sessao.Servidor, m_sessao.Usuario, m_sessao.Senha,
                                m_sessao.Porta);
        if (!FController->Connected())
            return nullptr;
    } catch (const ERUVeException&) {
        return nullptr;
    }
    iModelEntidadePtr entidade =
        FController->Entidades()->QuerySQL(FController->TipoConexao(), FController->Conexao());
    TFiltros& f = entidade->Filtros();
    f.Clear();
    f.Add(QStringLiteral("colSelect"), QStringLiteral("*"));
    // One filter applies: purchase first, then sale, then product. With no current product the
    // code is -1, so the query still opens normally but is meant to find no rows.
    if (!idCompra.isEmpty())
        f.Add(QStringLiteral("condicao"), QStringLiteral(R"("CODCOMPRA" = :id)"))
            .Param(QStringLiteral("id"), idCompra.toLongLong());
    else if (!idVenda.isEmpty())
        f.Add(QStringLiteral("condicao"), QStringLiteral(R"("CODVENDA" = :id)"))
            .Param(QStringLiteral("id"), idVenda.toLongLong());
    else
        f.Add(QStringLiteral("condicao"), QStringLiteral(R"("CODPROD" = :id)"))
            .Param(QStringLiteral("id"), produto.Active() && !produto.IsEmpty()
                                             ? produto.FieldByName(QStringLiteral("CODPROD")).Value()
                                             : QVariant(-1));
    f.Add(QStringLiteral("orderBy"), QStringLiteral(R"("ID_IMAGEM_PRODUTO")"));
    try {
        entidade->DataSet(fonte);
        entidade->Open(QStringLiteral(R"("IMAGEM_PRODUTO")"), f);
        TDBQuery& q = *entidade->GetQuery();
        // Salvar and Excluir write through this query, so it is told which table to change and
        // which key identifies the row.
        q.UpdateTable = QStringLiteral("IMAGEM_PRODUTO");
        q.KeyFields = QStringLiteral("ID_IMAGEM_PRODUTO");
        return entidade;
    } catch (const ERUVeException&) {
        TDBConnection& c = ipConexaoDe(FController->Conexao());
        if (c.Connected() && c.InTransaction())
            c.Rollback();
        return nullptr;
    }
}

namespace talvex::registers {

ImagensProduto::ImagensProduto(ProdutoDados& dados) : m_dados(dados) {
    DSImagemProduto = std::make_unique<TDataSource>(nullptr);
    DAO = std::make_unique<TModeloDAOImagemProduto>(ipSessaoDe(dados.Conexao()));
}

ImagensProduto::~ImagensProduto() {
    // Detaches the source while the query it points to still exists, before the members are
    // destroyed.
    DSImagemProduto->SetDataSet(nullptr);
}

TDBQuery* ImagensProduto::Imagens() const {
    return FQImagemProduto ? FQImagemProduto->GetQuery() : nullptr;
}

int ImagensProduto::produtoAtual() const {
    const TDBQuery& p = m_dados.Produto();
    if (!p.Active() || p.IsEmpty())
        return -1;
    const TField& c = p.FieldByName(QStringLiteral("CODPROD"));
    return c.IsNull() ? -1 : c.AsInteger();
}

bool ImagensProduto::Abrir() {
    iModelEntidadePtr anterior = FQImagemProduto; // the grid lets go of the old rows before they go
    FQImagemProduto = DAO->ConsultarImagens(DSImagemProduto.get(), m_dados.Produto());
    // After a failure the source may still point at the old rows, which this method releases on
    // return, so it is emptied.
    if (!FQImagemProduto)
        DSImagemProduto->SetDataSet(nullptr);
    return FQImagemProduto != nullptr;
}

// Vazio stays set when there is no row; otherwise stored bytes win, and the disk is read only if
// the column is empty.
ImagensProduto::Conteudo ImagensProduto::Atual() {
    Conteudo c;
    TDBQuery* q = Imagens();
    if (!q || !q->Active() || q->IsEmpty())
        return c;
    c.Vazio = false;
    const QByteArray bytes = q->FieldByName(QStringLiteral("IMAGEM")).Value().toByteArray();
    if (!bytes.isEmpty()) {
        c.Tipo = TipoArquivo(bytes);
        // Stored bytes of an unknown type raise an error, while a file read from disk is returned
        // with taDesconhecido for the caller to judge.
        if (c.Tipo == TTipoArquivo::taDesconhecido)
            throw ERUVeException(ipS("Tipo de arquivo desconhecido."));
        c.Bytes = bytes;
        return c;
    }
    // An older row keeps only the path the file was added from.
    c.DoDisco = true;
    FPathImagem = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    QFile f(FPathImagem);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(ipS("Não foi possível abrir o arquivo ") + FPathImagem + QStringLiteral(": ") +
                             f.errorString());
    c.Bytes = f.readAll();
    c.Tipo = TipoArquivo(c.Bytes);
    return c;
}

// Stores the file as a new row, then passes it to the product DAO as well.
void ImagensProduto::Adicionar(const QString& caminho) {
    const int produto = produtoAtual();
    if (produto < 0 || m_dados.Inserindo())
        throw ERUVeException(ipS("Selecione um produto!"));
    QFile arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.exists())
        return; // the file went away meanwhile: nothing happens
    FPathImagem = caminho;
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ERUVeException(ipS("Erro: ") + arquivo.errorString());
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    // The insert below needs the controller's connection, which is there only after
    // ConsultarImagens has run.
    if (!FQImagemProduto && !Abrir())
        throw ERUVeException(ipS("Erro: sem conexão com o banco de dados."));
    TDBConnection& c = ipConexaoDe(DAO->FController->Conexao());
    try {
        TFiltros f;
        f.Add(QStringLiteral("colunas"), QStringLiteral(R"("CODPROD", "DESCRICAO", "IMAGEM")"))
            .Add(QStringLiteral("valores"), QStringLiteral(":codprod, :descricao, :imagem"))
            .Param(QStringLiteral("codprod"), produto)
            .Param(QStringLiteral("descricao"), caminho)
            .Param(QStringLiteral("imagem"), bytes);
        DAO->FController->Entidades()
            ->QuerySQL(DAO->FController->TipoConexao(), DAO->FController->Conexao())
            ->ExecSQL(QStringLiteral(R"("IMAGEM_PRODUTO")"), TTypeCRUD::tpCreate, f);
        // The new row is final from here: an error in the product update that follows is reported
        // but does not undo it.
        c.Commit();
        // A fresh QFile, since the first was read to its end and closed. If it cannot be opened
        // now, the product update is skipped.
        QFile again(caminho);
        if (again.open(QIODevice::ReadOnly))
            m_dados.produtoDAO->AtualizarImagem(QString::number(produto), again);
    } catch (const ERUVeException& e) {
        if (c.Connected() && c.InTransaction())
            c.Rollback();
        throw ERUVeException(ipS("Erro: ") + e.Message());
    }
    Abrir();
}

void ImagensProduto::Salvar() {
    TDBQuery* q = Imagens();
    if (!q || !(q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert))
        return;
    // While the product is being edited, its code is written to the row, which ties a newly
    // inserted image to it.
    if (m_dados.Editando()) {
        const int produto = m_dados.Produto().FieldByName(QStringLiteral("CODPROD")).IsNull()
                                ? -1
                                : m_dados.Produto().FieldByName(QStringLiteral("CODPROD")).AsInteger();
        if (produto < 0)
            throw ERUVeException(ipS("Selecione um produto!"));
        q->FieldByName(QStringLiteral("CODPROD")).SetAsInteger(produto);
    }
    TDBConnection& c = ipConexaoDe(DAO->FController->Conexao());
    try {
        q->Post();
        c.Commit();
    } catch (const ERUVeException& e) {
        if (c.InTransaction())
            c.Rollback();
        throw ERUVeException(ipS("Erro ao salvar: ") + e.Message());
    }
}

void ImagensProduto::Excluir() {
    TDBQuery* q = Imagens();
    if (!q || !q->Active() || q->IsEmpty())
        return;
    // The rows and the controller come from the same successful Abrir, so a non-null query implies
    // a controller to take the connection from.
    TDBConnection& c = ipConexaoDe(DAO->FController->Conexao());
    try {
        q->Delete();
        c.Commit();
    } catch (const ERUVeException& e) {
        if (c.InTransaction())
            c.Rollback();
        throw ERUVeException(ipS("Erro ao excluir: ") + e.Message());
    }
}

} // namespace talvex::registers
