/*
 * Runs the scale export window over 150 seeded products and compares the bytes it writes with
 * stored golden files. Rows pass from the product window's list into the export component, which
 * fills its item collection, reports progress and writes a file into a temporary folder. The tests
 * act as a user would: pick a model, type a folder, queue the dialog answer, then click. One
 * settings object outlives the export windows of a test, so a window opened later shows what was
 * stored before.
 */
#include "components/ruve_carga_bal.h"
#include "golden.h"
#include "platform/base/ini_file.h"
#include "platform/db/query.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_balanca.h"
#include "registers/produto_dados.h"
#include "satelites_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

class BalancaTest : public talvex::test::SatelitesTeste {
protected:
    void SetUp() override {
        SatelitesTeste::SetUp();
        // 150 products, more than one page of the list: every third by weight, every fifth without shelf
        // life.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALORF", "UNIDADE", "VALIDADE") )"
            R"(SELECT n, 'PRODUTO ' || lpad(n::text, 3, '0') || CASE WHEN n = 7 THEN ' PÃO FRANCÊS' ELSE '' END, )"
            R"(n * 1.25, CASE WHEN n % 3 = 0 THEN 'KG' ELSE 'UN' END, CASE WHEN n % 5 = 0 THEN 0 ELSE n % 30 END )"
            R"(FROM generate_series(1, 150) n)"));
    }
    // Reads raw bytes, so encoding and line ends count in a comparison. A file that cannot be
    // opened gives "(missing)", which keeps an absent file apart from an empty one.
    static QByteArray ler(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    TMemIniFile ini;
    QTemporaryDir dir;
};

TEST_F(BalancaTest, TheWholeListGoesToTheFilesOfEachBuiltModel) {
    TFrmProduto tela(sessao, {});
    tela.PesquisarProdutos();
    // A single page is loaded at this point, while 150 items are expected below, so the export has
    // to reach past the rows already in the list.
    ASSERT_EQ(tela.Dados->Produto().RecordCount(), talvex::registers::ProdutoDados::kTamanhoPagina);
    // Both Toledo entries share file name and golden, so their output must be identical. The last
    // entry also decides which model the reopened window must show.
    const struct {
        TRUVeCargaBalModelo modelo;
        const char* arquivo;
        const char* golden;
    } casos[] = {
        {TRUVeCargaBalModelo::modToledo, "ITENSMGV.TXT", "scale_register_toledo.txt"},
        {TRUVeCargaBalModelo::modFilizola, "CADTXT.TXT", "scale_register_filizola.txt"},
        {TRUVeCargaBalModelo::modToledoMGV5, "ITENSMGV.TXT", "scale_register_toledo.txt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(TRUVeCargaBal::NomeModelo(c.modelo).toStdString());
        TFrmProdutoBalanca balanca(&tela, ini);
        balanca.cbxModelo->setCurrentIndex(int(c.modelo));
        // The choice is stored when the index changes, before anything is generated. The default
        // of -1 cannot be mistaken for a model index.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("BALANCA"), QStringLiteral("MODELO"), -1), int(c.modelo));
        balanca.edtDiretorio->setText(dir.path());
        QStringList progresso;
        // The window's own handler is kept and called first, so label and bar already show the new
        // step when they are sampled.
        auto mostrar = balanca.RUVeCargaBal->OnProgresso;
        balanca.RUVeCargaBal->OnProgresso = [&](const QString& m, int atual, int total) {
            mostrar(m, atual, total);
            if (atual == 0 || atual == total)
                progresso << QStringLiteral("%1 %2/%3")
                                 .arg(balanca.lblStatus->text())
                                 .arg(balanca.pbProgresso->value())
                                 .arg(balanca.pbProgresso->maximum());
        };
        // Queued before the click, because the message appears while the click is still being
        // handled.
        dialogos->Answer(mrOk);
        balanca.btnGerar->click();
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Arquivo gerado com sucesso!"));
        EXPECT_EQ(progresso,
                  (QStringList{QStringLiteral("Gerando %1 0/150").arg(QString::fromLatin1(c.arquivo)),
                               QStringLiteral("Item 150 de 150 150/150"),
                               QStringLiteral("Arquivo gerado 150/150")}));
        const TRUVeCargaBalItemCollection& itens = balanca.RUVeCargaBal->Produtos;
        // The checks below index up to 149, so a short list must stop the test here. Zero-padded
        // numbers make description order equal code order, which puts code 3 at index 2.
        ASSERT_EQ(itens.Count(), 150);
        EXPECT_EQ(itens[2].Tipo, TRUVeCargaBalTipoVenda::tpvPeso);    // 3, "KG"
        EXPECT_EQ(itens[3].Tipo, TRUVeCargaBalTipoVenda::tpvUnidade); // 4, "UN"
        EXPECT_EQ(itens[4].Validade, 0);                              // 5, no shelf life
        EXPECT_EQ(itens[149].Codigo, 150);
        EXPECT_EQ(itens[0].Setor.Descricao, QStringLiteral("Padrão"));
        expectGolden(QString::fromLatin1(c.golden),
                     ler(QDir(dir.path()).filePath(QString::fromLatin1(c.arquivo))));
    }
    // Opening again shows the stored model and folder.
    ini.WriteString(QStringLiteral("BALANCA"), QStringLiteral("CAMINHO_ARQUIVO"), dir.path());
    TFrmProdutoBalanca balanca(&tela, ini);
    EXPECT_EQ(balanca.cbxModelo->currentIndex(), int(TRUVeCargaBalModelo::modToledoMGV5));
    EXPECT_EQ(balanca.cbxModelo->count(), 11);
    EXPECT_EQ(balanca.edtDiretorio->text(), dir.path());
    EXPECT_EQ(balanca.lblStatus->text(), QString::fromUtf8("Progresso Geração Arquivo"));
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        balanca.show();
        balanca.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("balanca.png")));
    }
}

TEST_F(BalancaTest, AnEmptyListWritesEmptyFilesAndFailuresShowTheirText) {
    TFrmProduto tela(sessao, {});
    tela.Dados->Filtro.Pesquisar = QStringLiteral("NENHUM PRODUTO ASSIM");
    tela.Dados->Pesquisar();
    ASSERT_EQ(tela.Dados->Produto().RecordCount(), 0);
    TFrmProdutoBalanca balanca(&tela, ini);
    balanca.cbxModelo->setCurrentIndex(int(TRUVeCargaBalModelo::modFilizola));
    balanca.edtDiretorio->setText(dir.path());
    dialogos->Answer(mrOk);
    balanca.btnGerar->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Arquivo gerado com sucesso!"));
    // An empty result here proves that the file was created, since an absent one would read as
    // "(missing)".
    EXPECT_EQ(ler(QDir(dir.path()).filePath(QStringLiteral("CADTXT.TXT"))), QByteArray());

    // The first case fails on the model although the folder exists; the second fails on the folder
    // although the same model has just succeeded.
    const struct {
        TRUVeCargaBalModelo modelo;
        QString pasta;
    } casos[] = {
        {TRUVeCargaBalModelo::modUrano, dir.path()},
        {TRUVeCargaBalModelo::modFilizola, dir.filePath(QStringLiteral("nao-existe"))},
    };
    for (const auto& c : casos) {
        balanca.cbxModelo->setCurrentIndex(int(c.modelo));
        balanca.edtDiretorio->setText(c.pasta);
        dialogos->Answer(mrOk);
        balanca.btnGerar->click();
        EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("Ocorreu o seguinte erro:\n")))
            << dialogos->Messages().last().toStdString();
        // The fixed prefix has 25 characters including the line break, so the message must carry
        // at least two more of its own.
        EXPECT_GT(dialogos->Messages().last().size(), 26);
    }
}

} // namespace
