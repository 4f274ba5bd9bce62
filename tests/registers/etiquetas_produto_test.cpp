#include "components/ruve_etq.h"
#include "device_support.h"
#include "epl2_decoder.h"
#include "golden.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/etiquetas_produto.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_satelites.h"
#include "satelites_fixture.h"
#include "test_paths.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <thread>

using talvex::registers::ConfigEtiqueta;
using talvex::registers::ProdutoEtiqueta;

namespace {

class EtiquetasTest : public talvex::test::SatelitesTeste {
protected:
    void SetUp() override {
        SatelitesTeste::SetUp();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "COD_BARRA", "VALORF", "VALOR_CUSTO_MEDIO") VALUES )"
            R"((17, 'CAFÉ TORRADO E MOÍDO TRADICIONAL 500G VÁCUO EMBALAGEM ECONÔMICA FAMÍLIA', '7891000100103', 21.5, 19.9), )"
            R"((18, 'AÇÚCAR "CRISTAL"', '789100010010', 4.99, 4.5), )"
            R"((19, 'FEIJÃO', '78910001001034', 8, 7.25))"));
    }
    // The lines of this workstation's batch, as the label report reads it.
    QStringList lote() {
        auto d = dados();
        TDBQuery q(&d->Conexao());
        talvex::registers::AbrirLoteEtiquetas(q);
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("CODPROD")).AsString() + u':' +
                     q.FieldByName(QStringLiteral("DESCRICAO")).AsString() + u':' +
                     (q.FieldByName(QStringLiteral("VALORFV")).IsNull()
                          ? QString()
                          : QString::number(q.FieldByName(QStringLiteral("VALORFV")).AsFloat()));
        return r;
    }
};

TEST_F(EtiquetasTest, TheSheetBatchSkipsPositionsAndKeepsEachWorkstationsRows) {
    // Another workstation's batch, being printed at the same time.
    s_db->exec(QStringLiteral(R"(INSERT INTO "AUX_ETIQUETA" ("ESTACAO", "CODPROD", "DESCRICAO") VALUES )"
                              R"(('outra', 19, 'FEIJÃO'), ('outra', 19, 'FEIJÃO'))"));
    TFrmProduto tela(sessao, {});
    tela.PesquisarProdutos();
    ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 18));
    auto& s = *tela.Satelites;
    s.chkTermica->setChecked(false);
    s.edtSaltos->setText(QStringLiteral("3"));
    s.edtQtdeEtiquetas->setText(QStringLiteral("2x"));
    dialogos->Answer(mrOk);
    s.btnEtiquetas->click();
    // No printout is installed in this build of the library: the screen says so after the batch is ready.
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_EQ(lote(), (QStringList{"1::", "2::", "3::", QString::fromUtf8("18:AÇÚCAR \"CRISTAL\":4.5"),
                                   QString::fromUtf8("18:AÇÚCAR \"CRISTAL\":4.5")}));
    EXPECT_TRUE(s.edtSaltos->text().isEmpty());
    // A second batch replaces only this workstation's rows.
    talvex::registers::GerarLoteEtiquetas(
        tela.Dados->Conexao(), ProdutoEtiqueta::DaLinha(tela.Dados->Produto(), 0), QString(), QString());
    EXPECT_EQ(lote().size(), 1);
    EXPECT_EQ(numero(QStringLiteral(R"(select count(*) from "AUX_ETIQUETA" where "ESTACAO" = 'outra')")), 2);
    EXPECT_THROW(
        talvex::registers::GerarLoteEtiquetas(tela.Dados->Conexao(), {}, QStringLiteral("três"), QString()),
        ERUVeException);
    EXPECT_EQ(lote().size(), 1); // nothing changed
}

TEST_F(EtiquetasTest, TwoWorkstationsBuildTheirBatchesAtOnce) {
    // Each thread plays a workstation by its own key over the same table.
    std::atomic<int> falhas{0};
    const auto estacao = [&](const QString& chave, int produto, int copias) {
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase d = s_db->open(nome);
            for (int vez = 0; vez < 20; ++vez) {
                d.transaction();
                QSqlQuery q(d);
                q.prepare(QStringLiteral(R"(delete from "AUX_ETIQUETA" where "ESTACAO" = ?)"));
                q.addBindValue(chave);
                if (!q.exec())
                    ++falhas;
                for (int i = 0; i < copias; ++i) {
                    q.prepare(
                        QStringLiteral(R"(insert into "AUX_ETIQUETA" ("ESTACAO", "CODPROD") values (?, ?))"));
                    q.addBindValue(chave);
                    q.addBindValue(produto);
                    if (!q.exec())
                        ++falhas;
                }
                d.commit();
            }
        }
        QSqlDatabase::removeDatabase(nome);
    };
    std::thread outra([&] { estacao(QStringLiteral("outra"), 19, 4); });
    auto d = dados();
    for (int vez = 0; vez < 20; ++vez)
        talvex::registers::GerarLoteEtiquetas(d->Conexao(), ProdutoEtiqueta{17, QStringLiteral("CAFE")},
                                              QStringLiteral("1"), QStringLiteral("2"));
    outra.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(lote(), (QStringList{"1::", "17:CAFE:0", "17:CAFE:0"}));
    EXPECT_EQ(
        texto(QStringLiteral(
            R"(select string_agg("CODPROD"::text, ',') from "AUX_ETIQUETA" where "ESTACAO" = 'outra')")),
        QStringLiteral("19,19,19,19"));
}

TEST_F(EtiquetasTest, LabelPrinterLabelsFromTheRegister) {
    TFrmProduto tela(sessao, {});
    tela.PesquisarProdutos();
    auto& s = *tela.Satelites;
    TDBQuery& p = tela.Dados->Produto();
    s.chkTermica->setChecked(true);
    // Nothing selected.
    TRUVeETQ etq;
    s.Etiquetadora = &etq;
    dialogos->Answer(mrOk);
    s.btnEtiquetas->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Selecione um ou mais produtos!")});

    const struct {
        const char* nome;
        QList<int> produtos;
        const char* qtde;
        ConfigEtiqueta config;
        const char* golden;
        int etiquetas;
    } casos[] = {
        {"standard: EAN-13, 12 and 14 characters",
         {17, 18, 19},
         "",
         {1, false, {}},
         "labels_register_standard.bin",
         3},
        {"footer, two products, three copies",
         {17, 18},
         "3",
         {1, true, QString::fromUtf8("Oferta válida até 31/12")},
         "labels_register_footer.bin",
         6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LoopbackPrinter impressora(-1);
        etq.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(impressora.port()));
        QList<ProdutoEtiqueta> produtos;
        for (int codigo : c.produtos) {
            ASSERT_TRUE(p.Locate(QStringLiteral("CODPROD"), codigo));
            produtos << ProdutoEtiqueta::DaLinha(p, p.RecNo() - 1);
        }
        talvex::registers::ImprimirEtiquetasTermicas(etq, produtos, QString::fromLatin1(c.qtde), c.config);
        EXPECT_FALSE(etq.Ativo());
        // The whole job: as many bytes as the golden file holds.
        const qint64 tamanho =
            QFileInfo(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/golden/")) +
                      QString::fromLatin1(c.golden))
                .size();
        const QByteArray job = impressora.waitFor(tamanho > 0 ? tamanho : (1 << 20));
        expectGolden(QString::fromLatin1(c.golden), job);
        const auto labels = decodeEpl2(job);
        ASSERT_EQ(labels.size(), c.etiquetas); // one job
        if (!c.config.Rodape) {
            EXPECT_EQ(
                (QStringList{"D15", "S6", "text 0,30 f2 2x2 CAFE TORRADO E MOIDO TRADICION",
                             "text 20,30 f2 2x2 AL 500G VACUO EMBALAGEM ECONOM", "text 40,30 f4 2x2 R$ 21,50",
                             "barcode 40,150 E30 2/2 h20 B 7891000100103", "print 1"}),
                labels[0]);
            EXPECT_EQ(labels[1][5], QStringLiteral("barcode 40,150 1A 2/2 h20 B 18"));
            EXPECT_EQ(labels[2][5], QStringLiteral("barcode 40,150 1A 2/2 h20 B 19"));
        } else {
            EXPECT_EQ((QStringList{"D15", "S6",
                                   "text 0,30 f1 2x2 CAFE TORRADO E MOIDO TRADICIONAL 500G VACUO EMBALA",
                                   "text 20,30 f1 2x2 GEM ECONOMICA FAMILIA", "text 40,30 f1 2x2 R$ 19,90",
                                   "barcode 40,150 1A 2/2 h20 B 17",
                                   "text 60,30 f1 1x1 Oferta valida ate 31/12", "print 1"}),
                      labels[0]);
            EXPECT_EQ(labels[3][2], QStringLiteral("text 0,30 f1 2x2 ACUCAR \\\"CRISTAL\\\""));
        }
    }
    // A count that is not a whole number prints nothing.
    LoopbackPrinter impressora(-1);
    etq.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(impressora.port()));
    EXPECT_THROW(
        talvex::registers::ImprimirEtiquetasTermicas(etq, {ProdutoEtiqueta{17}}, QStringLiteral("2,5"), {}),
        ERUVeException);
    EXPECT_TRUE(impressora.waitFor(1, 200).isEmpty());
}

// What the register hands the printouts.
class ImpressosGravados : public talvex::registers::IImpressosProduto {
public:
    QStringList chamadas;
    static QString codigos(TDataSet& d) {
        QStringList r;
        for (int i = 0; i < d.RecordCount(); ++i)
            r << d.ValueAt(i, QStringLiteral("CODPROD")).toString();
        return r.join(u' ');
    }
    void EtiquetasFolha(int layout, TDataSet& lote) override {
        chamadas << QStringLiteral("etiquetas %1: %2").arg(layout).arg(codigos(lote));
    }
    void RelatorioProdutos(const talvex::registers::OpcoesRelatorioProduto& o, TDataSet& produtos) override {
        chamadas << QStringLiteral("produtos %1%2%3%4%5: %6")
                        .arg(o.OcultarCustos)
                        .arg(o.OcultarEstoque)
                        .arg(o.TabelaMarketing)
                        .arg(o.Comissoes)
                        .arg(o.EstoqueLocalidade)
                        .arg(codigos(produtos));
    }
    void RelatorioPrecosPorUF(const talvex::registers::OpcoesPrecosPorUF& o, TDataSet& produtos) override {
        chamadas << QStringLiteral("uf %1 %2 [%3]: %4")
                        .arg(o.UF, o.CampoRevenda, o.ColunasOcultas.join(u','), codigos(produtos));
    }
    void TabelaPrecos(bool semST, bool prazo, TDataSet& produtos) override {
        chamadas << QStringLiteral("tabela %1%2: %3").arg(semST).arg(prazo).arg(codigos(produtos));
    }
};

TEST_F(EtiquetasTest, ThePrintoutsGetTheBatchTheLayoutAndTheChosenRows) {
    auto impressos = std::make_shared<ImpressosGravados>();
    talvex::registers::ImpressosProduto() = impressos;
    talvex::registers::ConfigProduto porUF;
    porUF.LayoutPreco = TLayoutPrecoProduto::lppPorUF;
    porUF.TabelaPrecosL1 = true;
    {
        TFrmProduto tela(sessao, porUF);
        tela.PesquisarProdutos();
        auto& s = *tela.Satelites;
        s.Etiquetas.Layout = 3;
        ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 19));
        s.edtSaltos->setText(QStringLiteral("2"));
        s.btnEtiquetas->click();
        s.btnRelatorio->click(); // nothing selected: the loaded rows
        tela.cbxUF->setCurrentText(QStringLiteral("AM"));
        for (int linha = 0; linha < tela.Dados->Produto().RecordCount(); ++linha)
            if (tela.Dados->Produto().ValueAt(linha, QStringLiteral("CODPROD")).toInt() != 18)
                tela.dbgProdutos->Model()->SelectRow(linha, true);
        s.btnRelatorio->click();
    }
    TFrmProduto tela(sessao, {});
    tela.PesquisarProdutos();
    tela.Satelites->chkRelOcultarCustos->setChecked(true);
    tela.Satelites->chkEstoqueLocalidade->setChecked(true);
    tela.Satelites->btnRelatorio->click();
    tela.Satelites->chkExibirPrazo->setChecked(true);
    tela.Satelites->btnTabelaPrecos->click();
    talvex::registers::ImpressosProduto() = nullptr;
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(
        impressos->chamadas,
        (QStringList{QStringLiteral("etiquetas 3: 1 2 19"),
                     QStringLiteral("uf SP VALORF [Vl. Consumo]: 18 17 19"),
                     QStringLiteral("uf AM VALORF_AM [Vl. Consumo,Vl. Cons. Prom.,Vl. Rev. Prom.]: 17 19"),
                     QStringLiteral("produtos 10001: 18 17 19"), QStringLiteral("tabela 01: 18 17 19")}));
}

TEST(PrecosPorUF, TheStateAndTheBoxesChooseTheColumns) {
    const struct {
        const char* uf;
        bool revenda, revProm, consumo, consProm;
        const char* ocultas;
        const char* revendaCol;
    } casos[] = {
        {"SP", true, true, false, true, "Vl. Consumo", "VALORF"},
        {"SP", false, true, true, true, "Vl. Revenda", "VALORF"},
        {"MG", true, true, true, true, "Vl. Consumo,Vl. Cons. Prom.", "VALORF_MG"},
        {"AM", true, true, false, true, "Vl. Consumo,Vl. Cons. Prom.,Vl. Rev. Prom.", "VALORF_AM"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        const auto o = talvex::registers::OpcoesPrecosPorUF::Montar(QString::fromLatin1(c.uf), c.revenda,
                                                                    c.revProm, c.consumo, c.consProm, {});
        EXPECT_EQ(o.ColunasOcultas.join(u','), QString::fromUtf8(c.ocultas));
        EXPECT_EQ(o.CampoRevenda, QString::fromLatin1(c.revendaCol));
    }
    // Only the 27 states name a column.
    for (const char* uf : {"", "XX", "RJ\" = 1; --", "EX"})
        EXPECT_THROW(
            talvex::registers::OpcoesPrecosPorUF::Montar(QString::fromLatin1(uf), true, true, true, true, {}),
            ERUVeException)
            << uf;
}

TEST_F(EtiquetasTest, TheSelectedProductsAreReadByBoundCodes) {
    auto d = dados();
    TDBQuery q(&d->Conexao());
    talvex::registers::AbrirProdutosSelecionados(q, {19, 17});
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CODPROD")).AsString();
    EXPECT_EQ(r, (QStringList{"17", "19"})); // by description
    talvex::registers::AbrirProdutosSelecionados(q, {});
    EXPECT_TRUE(q.IsEmpty());
}

} // namespace
