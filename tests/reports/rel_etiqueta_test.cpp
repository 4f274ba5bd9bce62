// Shelf labels from the label batch of the test cluster, read back from their PDF (text, page size,
// barcodes).
#include "../app/users_fixture.h"
#include "platform/db/query.h"
#include "registers/etiquetas_produto.h"
#include "relatorio_pdf.h"
#include "reports/products/rel_etiqueta.h"
#include "test_db.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using talvex::registers::GerarLoteEtiquetas;
using talvex::registers::LoteEtiqueta;
using talvex::registers::ProdutoEtiqueta;
using talvex::reports::TFrmProdutoEtiqueta;

namespace {

class RelEtiquetaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-etiqueta"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    // The batch as the product screen writes it, printed in `layout`; the PDF's path.
    QString imprimir(int layout, const QList<LoteEtiqueta>& lote, int saltos) {
        GerarLoteEtiquetas(*conexao, lote, saltos);
        TDBQuery consulta(conexao.get());
        talvex::registers::AbrirLoteEtiquetas(consulta);
        TDBQuery empresa(conexao.get());
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        TFrmProdutoEtiqueta rel(*conexao, empresa, ini);
        const QString pdf = dir.filePath(QStringLiteral("etiquetas%1.pdf").arg(layout));
        rel.SalvarPdf(rel.Montar(layout, consulta), pdf);
        return pdf;
    }
    static ProdutoEtiqueta produto(int cod, const char* descricao, double preco, double custo) {
        ProdutoEtiqueta p;
        p.CodProd = cod;
        p.Descricao = QString::fromUtf8(descricao);
        p.ValorF = preco;
        p.ValorFV = custo;
        return p;
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelEtiquetaTest::s_db;

// Two empty positions and three copies: the first two labels are blank (no running number printed), then
// three of the product; the cost marker rounds the cost and is left out after a product that had one.
TEST_F(RelEtiquetaTest, EmptyPositionsPrintBlankAndTheCostMarkerIsRounded) {
    const QString pdf = imprimir(
        1, {{produto(12, "ARROZ TIPO 1", 21.5, 12.6), 3}, {produto(34, "FEIJAO PRETO", 8.9, 0), 1}}, 2);
    const QString texto = reporttest::pdfText(pdf);
    EXPECT_EQ(texto.count(QStringLiteral("000012")), 3) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("R$ 21,50")), 3);
    EXPECT_EQ(texto.count(QStringLiteral("SP13")), 3);
    EXPECT_EQ(texto.count(QStringLiteral("SP")), 3) << "no marker for the product without cost";
    EXPECT_TRUE(texto.contains(QStringLiteral("000034")));
    EXPECT_FALSE(texto.contains(QStringLiteral("000001"))) << "an empty position printed its number";
    EXPECT_FALSE(texto.contains(QStringLiteral("000002")));

    // Filled left to right: the two blanks take the first row's first two places, so the first product label
    // stands in the third column.
    const auto palavras = reporttest::pdfWords(pdf, 1);
    const reporttest::Word* primeiro = reporttest::findWord(palavras, QStringLiteral("000012"));
    ASSERT_NE(primeiro, nullptr);
    EXPECT_GT(primeiro->xMin, reporttest::mmToPt(4.8 + 2 * (66.7 + 3.2)) - 1);
}

// Each layout's paper: Letter for 1 and 3, A4 for 2; layout 2 prints code and price only.
TEST_F(RelEtiquetaTest, LayoutsPrintOnTheirPaper) {
    const struct {
        int layout;
        const char* tamanho;
        bool descricao;
    } casos[] = {{1, "612 x 792", true}, {2, "595 x 842", false}, {3, "612 x 792", true}};
    for (const auto& c : casos) {
        const QString pdf = imprimir(c.layout, {{produto(7, "SABAO EM PO", 5, 3), 2}}, 0);
        EXPECT_EQ(reporttest::pdfPageSize(pdf), QString::fromLatin1(c.tamanho)) << c.layout;
        const QString texto = reporttest::pdfText(pdf);
        EXPECT_EQ(texto.count(QStringLiteral("000007")), 2) << c.layout;
        EXPECT_EQ(texto.count(QStringLiteral("R$ 5,00")), 2) << c.layout;
        EXPECT_EQ(texto.contains(QStringLiteral("SABAO")), c.descricao) << c.layout;
    }
}

// Layout 3: every product label carries the Code 128 of its code, an empty position none.
TEST_F(RelEtiquetaTest, Layout3BarcodesReadBackAsTheProductCodes) {
    const QString pdf =
        imprimir(3, {{produto(123, "CAFE 500G", 15, 9), 1}, {produto(4567, "ACUCAR", 4, 2), 1}}, 1);
    QStringList lidos = reporttest::pdfBarcodes(pdf, 1, dir.path());
    lidos.sort();
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("CODE-128:123"), QStringLiteral("CODE-128:4567")}));
}

// Another workstation's batch rows stay out of this one's labels.
TEST_F(RelEtiquetaTest, OnlyThisWorkstationsBatchPrints) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "AUX_ETIQUETA" ("ESTACAO", "CODPROD", "DESCRICAO", "VALORF", "VALORFV") )"
        R"(VALUES ('OUTRA-ESTACAO', 999, 'DE OUTRO CAIXA', 1, 1))"));
    const QString texto = reporttest::pdfText(imprimir(1, {{produto(55, "LEITE", 4.5, 3), 1}}, 0));
    EXPECT_TRUE(texto.contains(QStringLiteral("000055")));
    EXPECT_FALSE(texto.contains(QStringLiteral("000999")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DE OUTRO CAIXA")));
}

// One workstation of the test below, in a process of its own (a real second program on the same database):
// it writes its batch, waits until the other workstation has written its own, then prints. The labels must
// carry only its product, in the copies it asked for.
TEST(EtiquetaEstacaoTest, PrintsItsOwnBatchWhileAnotherIsPending) {
    const QString banco = qEnvironmentVariable("TALVEX_ETIQUETA_BANCO");
    if (banco.isEmpty())
        GTEST_SKIP() << "started by TwoWorkstationsAtOnceEachPrintTheirOwnLabels";
    const QDir pasta(qEnvironmentVariable("TALVEX_ETIQUETA_PASTA"));
    const QString eu = qEnvironmentVariable("TALVEX_ETIQUETA_ESTACAO");
    const QString outra = qEnvironmentVariable("TALVEX_ETIQUETA_OUTRA");
    const int cod = qEnvironmentVariableIntValue("TALVEX_ETIQUETA_PRODUTO");
    const talvex::test::ServerParams sp = talvex::test::serverParams();
    TDBConnection c(QStringLiteral("estacao-etiquetas"));
    c.HostName = sp.host;
    c.Port = sp.port;
    c.Database = banco;
    c.User = sp.user;
    c.Password = sp.password;
    c.Connect();

    ProdutoEtiqueta p;
    p.CodProd = cod;
    p.Descricao = QStringLiteral("PRODUTO DA ESTACAO ") + eu;
    p.ValorF = 10;
    p.ValorFV = 5;
    GerarLoteEtiquetas(c, {{p, 4}}, 1);
    QFile pronto(pasta.filePath(eu + QStringLiteral(".pronto")));
    ASSERT_TRUE(pronto.open(QIODevice::WriteOnly));
    pronto.close();
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(pasta.filePath(outra + QStringLiteral(".pronto"))) && espera.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(pasta.filePath(outra + QStringLiteral(".pronto"))))
        << "the other workstation never wrote its batch";

    TDBQuery consulta(&c);
    talvex::registers::AbrirLoteEtiquetas(consulta);
    TDBQuery empresa(&c);
    TMemIniFile ini(pasta.filePath(eu + QStringLiteral(".ini")));
    TFrmProdutoEtiqueta rel(c, empresa, ini);
    rel.SalvarPdf(rel.Montar(1, consulta), pasta.filePath(eu + QStringLiteral(".pdf")));
}

// Two programs on the same database prepare their label batches at the same time: each sheet carries only
// its own workstation's labels, and preparing one batch does not clear the other's.
TEST_F(RelEtiquetaTest, TwoWorkstationsAtOnceEachPrintTheirOwnLabels) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALVEX_ETIQUETA_BANCO"), s_db->name());
    env.insert(QStringLiteral("TALVEX_ETIQUETA_PASTA"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const struct {
        const char *nome, *outra;
        int produto;
    } estacoes[] = {{"A", "B", 321}, {"B", "A", 654}};
    QProcess processos[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("TALVEX_ETIQUETA_ESTACAO"), QString::fromLatin1(estacoes[i].nome));
        e.insert(QStringLiteral("TALVEX_ETIQUETA_OUTRA"), QString::fromLatin1(estacoes[i].outra));
        e.insert(QStringLiteral("TALVEX_ETIQUETA_PRODUTO"), QString::number(estacoes[i].produto));
        processos[i].setProcessEnvironment(e);
        processos[i].setProcessChannelMode(QProcess::MergedChannels);
        processos[i].start(QStringLiteral("/proc/self/exe"),
                           {QStringLiteral("--gtest_filter=EtiquetaEstacaoTest.*")});
    }
    for (QProcess& p : processos) {
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString saida = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("SKIPPED"))) << saida.toStdString();
    }
    for (const auto& est : estacoes) {
        const QString texto =
            reporttest::pdfText(dir.filePath(QString::fromLatin1(est.nome) + QStringLiteral(".pdf")));
        const QString meu = QStringLiteral("%1").arg(est.produto, 6, 10, QLatin1Char('0'));
        const int outro = est.produto == 321 ? 654 : 321;
        EXPECT_EQ(texto.count(meu), 4) << est.nome << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("%1").arg(outro, 6, 10, QLatin1Char('0')))) << est.nome;
        EXPECT_FALSE(texto.contains(QStringLiteral("ESTACAO ") + QString::fromLatin1(est.outra))) << est.nome;
    }
}

} // namespace
