/*
 * Checks how files attached to products are recognised, listed, stored and shown. The helpers make
 * a small PNG or PDF in memory and can write it to a temporary folder, so the same kind of content
 * can sit in the database or on disk. On top of two products added by the fixture, the tests work
 * through the product screen, the data access object and the image list without a screen. The
 * screen test builds its rows step by step, so its later checks depend on the earlier ones.
 */
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_satelites.h"
#include "registers/imagem_produto.h"
#include "satelites_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The width tells one picture from another: the screen test stores 40 and 70 and recognises each
// by the width of the shown pixmap.
QByteArray ipPng(int largura) {
    QImage i(largura, 10, QImage::Format_RGB32);
    i.fill(Qt::blue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}

QByteArray ipPdf() {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    {
        // Leaving the inner block destroys the painter first and then the writer. The PDF is
        // complete in the buffer only after painting has ended, so b must be read after the block.
        QPdfWriter w(&buf);
        QPainter p(&w);
        p.drawText(100, 100, QStringLiteral("Ficha técnica"));
    }
    return b;
}

QString ipGravar(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes) {
    const QString caminho = dir.filePath(nome);
    // The file closes when f goes out of scope, so the bytes are written out before the caller
    // uses the returned path.
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
}

TEST(TipoArquivo, IsToldByTheFirstBytes) {
    const struct {
        QByteArray bytes;
        TTipoArquivo tipo;
    } casos[] = {
        {ipPng(3), TTipoArquivo::taPNG},
        {QByteArray("\xFF\xD8\xFF\xE0 JFIF", 9), TTipoArquivo::taJPEG},
        {QByteArray("%PDF-1.4\n"), TTipoArquivo::taPDF},
        {QByteArray("\x89PN"), TTipoArquivo::taDesconhecido}, // too short
        {QByteArray("%PD"), TTipoArquivo::taDesconhecido},
        {QByteArray("GIF89a"), TTipoArquivo::taDesconhecido},
        {QByteArray(), TTipoArquivo::taDesconhecido},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TipoArquivo(c.bytes), c.tipo) << c.bytes.toHex().toStdString();
}

class ImagemProdutoTest : public talvex::test::SatelitesTeste {
protected:
    void SetUp() override {
        SatelitesTeste::SetUp();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") VALUES (1, 'BOLO'), (2, 'PAO'))"));
    }
    QTemporaryDir dir;
};

TEST_F(ImagemProdutoTest, StoredPicturesPathOnlyRowsAndPdfsShowFromMemory) {
    const QString antiga = ipGravar(dir, QStringLiteral("antiga.png"), ipPng(70));
    // The first row carries its bytes, sent as hex text inside the SQL. The second has a NULL
    // IMAGEM and the full path of its file in DESCRICAO.
    s_db->exec(QStringLiteral(R"(INSERT INTO "IMAGEM_PRODUTO" ("CODPROD", "DESCRICAO", "IMAGEM") VALUES )"
                              R"((1, 'bolo.png', decode('%1', 'hex')), (1, '%2', NULL))")
                   .arg(QString::fromLatin1(ipPng(40).toHex()), antiga));
    TFrmProduto tela(sessao, {});
    tela.PesquisarProdutos();
    ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 1));
    auto& s = *tela.Satelites;
    tela.PageControl1->setCurrentWidget(tela.tsCadastro);
    // No load is requested here: turning to the two pages must be enough for the list to exist
    // when it is read below.
    tela.PageControl2->setCurrentWidget(s.tsImagens);
    TDBQuery* q = s.Imagens->Imagens();
    ASSERT_TRUE(q);
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(s.pnlVisor->currentWidget(), s.imgImagem);
    EXPECT_EQ(s.imgImagem->pixmap().width(), 40);
    // The path-only row shows its file from disk.
    q->Next();
    s.ExibirImagem();
    EXPECT_EQ(s.pnlVisor->currentWidget(), s.imgImagem);
    EXPECT_EQ(s.imgImagem->pixmap().width(), 70);
    EXPECT_EQ(s.Imagens->FPathImagem, antiga);

    // A PDF added is stored with its path and shown after the reload; nothing lands in the temporary folder.
    const QString pdf = ipGravar(dir, QStringLiteral("ficha.pdf"), ipPdf());
    // The chosen file is queued before the click, because the click handler needs the answer while
    // it runs.
    dialogos->AnswerFile(pdf);
    s.btnAdicionarArquivo->click();
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(texto(QStringLiteral(
                  R"(select "DESCRICAO" from "IMAGEM_PRODUTO" order by "ID_IMAGEM_PRODUTO" desc limit 1)")),
              pdf);
    // Adding a file also leaves its bytes on the product's own row in CADPROD; the first four are
    // enough to recognise the PDF.
    EXPECT_EQ(texto(QStringLiteral(
                  R"(select encode(substr("IMAGEM", 1, 4), 'escape') from "CADPROD" where "CODPROD" = 1)")),
              QStringLiteral("%PDF"));
    // The query is fetched again after the reload instead of trusting the earlier pointer. The new
    // file is expected as the last of the three rows.
    q = s.Imagens->Imagens();
    ASSERT_EQ(q->RecordCount(), 3);
    q->Last();
    s.ExibirImagem();
    EXPECT_EQ(s.pnlVisor->currentWidget(), s.pdfVisor);
    EXPECT_EQ(s.pdfDocumento->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(s.pdfDocumento->pageCount(), 1);
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("TempPDF.pdf"))));

    // An unknown stored kind and a missing file say so.
    s_db->exec(
        QStringLiteral(R"(UPDATE "IMAGEM_PRODUTO" SET "IMAGEM" = 'GIF89a' WHERE "DESCRICAO" = 'bolo.png')"));
    QFile::remove(antiga);
    // One answer for each failing row: MostrarImagens meets the unknown bytes of bolo.png, and
    // ExibirImagem then meets the deleted file. The message list was empty before, so exactly two
    // are expected.
    dialogos->Answer(mrOk);
    dialogos->Answer(mrOk);
    s.MostrarImagens();
    q = s.Imagens->Imagens();
    q->Next();
    s.ExibirImagem();
    const QStringList m = dialogos->Messages();
    ASSERT_EQ(m.size(), 2);
    for (const QString& t : m)
        EXPECT_TRUE(t.startsWith(QStringLiteral("Erro Imagem: "))) << t.toStdString();
    // A failed row must not leave the picture of an earlier row on display.
    EXPECT_TRUE(s.imgImagem->pixmap().isNull());
}

TEST_F(ImagemProdutoTest, TheFilesOfAPurchaseASaleOrAProductInDisplayOrder) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "IMAGEM_PRODUTO" ("ID_IMAGEM_PRODUTO", "CODPROD", "CODVENDA", )"
                       R"("CODCOMPRA", "DESCRICAO") VALUES (5, 1, NULL, 30, 'c'), (3, 1, 20, NULL, 'v'), )"
                       R"((4, 1, NULL, NULL, 'p'), (2, 2, 20, 30, 'x'))"));
    auto d = dados();
    d->Pesquisar();
    ASSERT_TRUE(d->Produto().Locate(QStringLiteral("CODPROD"), 1));
    TModeloDAOImagemProduto dao(sessao);
    // Rows come in ID order and a purchase wins over a sale. With 30 and 20 the purchase gives IDs
    // 2 and 5, "x,c"; sale 20 alone gives 2 and 3, "x,v". With neither, product 1 gives 3, 4 and
    // 5, "v,p,c", and x of product 2 stays out.
    const struct {
        const char* compra;
        const char* venda;
        const char* esperado;
    } casos[] = {{"30", "20", "x,c"}, {"", "20", "x,v"}, {"", "", "v,p,c"}};
    for (const auto& c : casos) {
        // Declared before the entity that is given its address, so it is destroyed after it.
        TDataSource fonte;
        iModelEntidadePtr e = dao.ConsultarImagens(&fonte, d->Produto(), QString::fromLatin1(c.compra),
                                                   QString::fromLatin1(c.venda));
        ASSERT_TRUE(e);
        QStringList r;
        for (int i = 0; i < e->GetQuery()->RecordCount(); ++i)
            r << e->GetQuery()->ValueAt(i, QStringLiteral("DESCRICAO")).toString();
        EXPECT_EQ(r.join(u','), QString::fromLatin1(c.esperado));
    }
    // A login the server refuses gives no list.
    talvex::registers::SessaoBanco errada = sessao;
    // Only the copy gets the wrong password; the fixture's session stays usable.
    errada.Senha = QStringLiteral("errada");
    TDataSource fonte;
    EXPECT_FALSE(TModeloDAOImagemProduto(errada).ConsultarImagens(&fonte, d->Produto()));
}

TEST_F(ImagemProdutoTest, FilesAreAddedUnderTheOperatorsOwnLogin) {
    talvex::test::RolesDeTeste papeis(*s_db);
    const talvex::registers::SessaoBanco operador =
        SatelitesTeste::operador(papeis, QStringLiteral("operador_img"));
    const QString png = ipGravar(dir, QStringLiteral("p.png"), ipPng(5));
    // Without the right to include, the operator's insert is refused: it does not run under another account.
    direitos(papeis, operador.Usuario, QStringLiteral("N"));
    {
        talvex::registers::ProdutoDados pd(operador, QStringLiteral("Talvex"), {});
        pd.Pesquisar();
        ASSERT_TRUE(pd.Produto().Locate(QStringLiteral("CODPROD"), 2));
        talvex::registers::ImagensProduto i(pd);
        // FAIL leaves the test at once if the insert goes through. Another exception type would
        // not be caught here and would fail the test too.
        try {
            i.Adicionar(png);
            FAIL() << "the insert ran without the operator's right";
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro: "))) << e.Message().toStdString();
        }
        EXPECT_EQ(numero(QStringLiteral(R"(select count(*) from "IMAGEM_PRODUTO")")), 0);
    }
    direitos(papeis, operador.Usuario, QStringLiteral("S"));
    talvex::registers::ProdutoDados pd(operador, QStringLiteral("Talvex"), {});
    pd.Pesquisar();
    ASSERT_TRUE(pd.Produto().Locate(QStringLiteral("CODPROD"), 2));
    talvex::registers::ImagensProduto i(pd);
    i.Adicionar(png);
    EXPECT_EQ(numero(QStringLiteral(R"(select count(*) from "IMAGEM_PRODUTO" where "CODPROD" = 2)")), 1);
    // The list shows the new row without a reload being asked for here.
    EXPECT_EQ(i.Imagens()->RecordCount(), 1);
    // A product not yet saved has nowhere to keep a file.
    pd.Incluir();
    EXPECT_THROW(i.Adicionar(png), ERUVeException);
}

} // namespace
