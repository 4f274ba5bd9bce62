// The sales-by-seller run on sales of the test cluster: its refusals, the products and cash-closing reports
// and the industrial commission statement, read back from their PDFs.
#include "../app/users_fixture.h"
#include "platform/db/query.h"
#include "relatorio_pdf.h"
#include "reports/sales/rel_venda_vendedor.h"
#include "reports/sales/venda_vendedor.h"
#include "test_db.h"

#include <QImage>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

using namespace talvex::reports;
using talvex::sales::EscolhaTripla;
using talvex::test::RolesDeTeste;

namespace {

class RelVendaVendedorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-venda-vendedor"));
        // ANA (7) sells from location 3; BRUNO (8) sells, ANA collects his sale 103. Sale 100 has a sale
        // discount of 10 shared by its items, the bean line also has its own item discount of 3.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "P_COMISSAO") VALUES (7, 'ANA', 5), (8, 'BRUNO', 2); )"
            R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "CODVEND", "ID_ESTOQUE_LOCALIDADE") VALUES )"
            R"((1, 'SEM LOCAL', 7, NULL), (2, 'ANA', 7, 3), (3, 'OUTRA', 7, 4); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE") VALUES (10, 'ARROZ 5KG', 'FD'), )"
            R"((11, 'FEIJAO 1KG', 'KG'); )"
            R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE") VALUES )"
            R"((3, 10, 12.5), (3, 11, 4), (4, 10, 99); )"
            R"(INSERT INTO "CADDEPTO" ("CODDEPTO", "DESCRICAO") VALUES (1, 'LOJA'), (2, 'ROTA'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODVEND", "CODCOBRADOR", "DATA", "COD_SAIDA_NF_GRUPO", )"
            R"("ID_ESTOQUE_LOCALIDADE", "FINANCEIRO_EFETIVADO", "SUBTOTAL", "DESCVALOR", "TOTAL", "NF", )"
            R"("DELETADO", "CODDEPTO") VALUES )"
            R"((100, 7, NULL, '2025-03-10 09:00', 'VENDA', 3, true, 100, 10, 90, 55, false, 2), )"
            R"((101, 7, NULL, '2025-03-10 15:00', 'BONIFICAÇÃO', 3, true, 30, 0, 30, NULL, false, 2), )"
            R"((102, 7, NULL, '2025-03-10 16:00', 'VENDA', 3, true, 500, 0, 500, NULL, true, 2), )"
            R"((103, 8, 7, '2025-03-11 10:00', 'VENDA', 3, true, 50, 0, 50, NULL, false, 2), )"
            R"((104, 7, NULL, '2025-03-11 11:00', 'VENDA', NULL, false, 20, 0, 20, NULL, false, 1); )"
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_DESC", )"
            R"("VALOR_VISTA") VALUES )"
            R"((100, 10, 2, 30, 0, 25), (100, 11, 4, 10, 3, 8), (101, 10, 1, 30, NULL, 25), )"
            R"((102, 10, 50, 10, NULL, 10), (103, 11, 5, 10, NULL, 8), (104, 10, 1, 20, NULL, 20))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }

    static FiltroVendaVendedor filtro(LayoutVendedor layout,
                                      QList<VendedorEscolhido> vendedores = {{7, "ANA"}}) {
        FiltroVendaVendedor f;
        f.DataInicial = QDate(2025, 3, 10);
        f.DataFinal = QDate(2025, 3, 11);
        f.Vendedores = vendedores;
        f.Layout = layout;
        return f;
    }
    // The report of the run, its PDF kept for the colour checks.
    QStringList linhas(const FiltroVendaVendedor& f) {
        TDBQuery empresa(conexao.get());
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        TfrmRelVendaVendedor rel(*conexao, empresa, ini);
        VendaVendedor venda(*conexao, f);
        talvex::report::Report& r = rel.Montar(venda);
        rel.SalvarPdf(r, pdf());
        verificacao = rel.Verificacao;
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf()));
    }
    QString pdf() const { return dir.filePath(QStringLiteral("relatorio.pdf")); }
    // The first page rendered, the box of the word on it in pixels.
    QImage pagina(const QString& palavra, QRect& caixa) {
        const reporttest::Word* w = nullptr;
        const auto palavras = reporttest::pdfWords(pdf(), 1);
        w = reporttest::findWord(palavras, palavra);
        if (!w)
            return {};
        const QString base = dir.filePath(QStringLiteral("pagina"));
        reporttest::run(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf(), base});
        caixa = QRect(QPoint(int(w->xMin * 2), int(w->yMin * 2)), QPoint(int(w->xMax * 2), int(w->yMax * 2)));
        return QImage(base + QStringLiteral(".png"));
    }
    // The colour a little left of the word, at the middle of its height.
    QColor corAntesDe(const QString& palavra) {
        QRect c;
        const QImage img = pagina(palavra, c);
        return img.isNull() ? QColor() : img.pixelColor(c.left() - 6, c.center().y());
    }
    bool palavraVermelha(const QString& palavra) {
        QRect c;
        const QImage img = pagina(palavra, c);
        for (int x = c.left(); x <= c.right() && !img.isNull(); ++x)
            for (int y = c.top(); y <= c.bottom(); ++y) {
                const QColor p = img.pixelColor(x, y);
                if (p.red() > 180 && p.green() < 90 && p.blue() < 90)
                    return true;
            }
        return false;
    }

    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
    VerificacaoFechamento verificacao;
};

std::unique_ptr<talvex::test::TestDatabase> RelVendaVendedorTest::s_db;

QString hoje() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

TEST_F(RelVendaVendedorTest, RefusalsComeInTheirOrderWithTheirFocus) {
    using Foco = RecusaVendaVendedor::Foco;
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "ORC" ("CODVENDA", "CODVEND", "STATUS") VALUES (900, 8, 'APROVADO'), )"
                       R"((901, 7, 'FINALIZADO'))"));
    FiltroVendaVendedor industrial = filtro(LayoutVendedor::ComissaoIndustrial);
    FiltroVendaVendedor comNome = industrial;
    comNome.NomeVendedor = QStringLiteral("ANA");
    const struct {
        FiltroVendaVendedor filtro;
        const char* mensagem;
        Foco foco;
    } casos[] = {
        {filtro(LayoutVendedor::Produtos, {}), "Selecione um ou mais vendedores!", Foco::Vendedores},
        {industrial, "Informe o Nome do Vendedor!", Foco::NomeVendedor},
        {comNome, "Informe a Comissão %!", Foco::Comissao},
        {filtro(LayoutVendedor::FechamentoCaixa, {{7, "ANA"}, {8, "BRUNO"}}),
         "Vendedor BRUNO possui pedidos pendentes de importação para Saídas!", Foco::Nenhum},
        // Only the cash closing looks at quotes; ANA's quote is finished, not approved.
        {filtro(LayoutVendedor::Produtos, {{7, "ANA"}, {8, "BRUNO"}}), "", Foco::Nenhum},
        {filtro(LayoutVendedor::FechamentoCaixa), "", Foco::Nenhum},
    };
    for (const auto& c : casos) {
        VendaVendedor v(*conexao, c.filtro);
        const RecusaVendaVendedor r = v.Verificar();
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.FocoEm, c.foco) << c.mensagem;
    }
    s_db->exec(QStringLiteral(R"(DELETE FROM "ORC")"));
}

// The domestic line is the server's decision: a login of the "user" group is refused even when the user
// register names its group otherwise; a member of "admin" passes.
TEST_F(RelVendaVendedorTest, DomesticLineOnlyForMembersOfAdmin) {
    RolesDeTeste roles(*s_db);
    auto servico = roles.conectar(s_db->server().user, s_db->server().password);
    TPapeisUsuario papeis(servico.get());
    QHash<QString, std::pair<QString, QString>> logins;
    for (const char* grupo : {"admin", "user"}) {
        const QString nome = roles.lembrar(QStringLiteral("vv_") + QString::fromLatin1(grupo));
        const QString senha = QUuid::createUuid().toString(QUuid::Id128);
        papeis.Criar(nome, senha, QString::fromLatin1(grupo));
        logins.insert(QString::fromLatin1(grupo), {nome, senha});
    }
    servico->Commit();
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") VALUES (50, '%1', )"
                       R"('gerente'))")
            .arg(logins.value(QStringLiteral("user")).first));
    const FiltroVendaVendedor f = filtro(LayoutVendedor::ComissaoDomestica);
    for (const char* grupo : {"user", "admin"}) {
        const auto login = logins.value(QString::fromLatin1(grupo));
        auto c = roles.conectar(login.first, login.second);
        VendaVendedor v(*c, f);
        const RecusaVendaVendedor r = v.Verificar();
        if (QByteArray(grupo) == "user") {
            EXPECT_EQ(r.Mensagem, QStringLiteral("Acesso somente para usuário administrador!"));
            EXPECT_EQ(r.Titulo, QStringLiteral("Comissão - Linha Doméstica"));
        } else {
            EXPECT_FALSE(r.Recusado()) << r.Mensagem.toStdString();
        }
    }
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADUSER" WHERE "CODUSER" = 50)"));
}

// ANA's sales of the type "Venda" with the finance settled: the deleted sale, the bonus sale, BRUNO's sale
// and the unsettled one stay out. The rice line carries its share of the sale's discount (60/100 x 10), the
// bean line its own; the total under "Valor Total" is net of the discounts.
TEST_F(RelVendaVendedorTest, ProductsListTheLinesShadedWithTheNetTotal) {
    const QStringList saida = linhas(filtro(LayoutVendedor::Produtos));
    const QStringList esperadas{
        QStringLiteral("RELATÓRIO DE VENDAS POR VENDEDOR - PRODUTOS"),
        QStringLiteral("Data de Emissão: ") + hoje() + QStringLiteral(" Hora de Emissão: ") +
            saida.value(1).section(QStringLiteral("Hora de Emissão: "), 1),
        QStringLiteral("Data Inicial: 10/03/2025 Data Final: 11/03/2025"),
        QStringLiteral("Vendedor: ANA"),
        QStringLiteral("Código Descrição do Produto Un. Qtde Valor Total Desconto"),
        QStringLiteral("10 ARROZ 5KG FD 2,00 R$ 60,00 R$ 6,00"),
        QStringLiteral("11 FEIJAO 1KG KG 4,00 R$ 40,00 R$ 3,00"),
        QStringLiteral("6,00 R$ 91,00 R$ 9,00"),
        QStringLiteral("Pag.: 1 -1"),
    };
    EXPECT_EQ(saida.join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
    // The first line tinted, the second white.
    const QColor primeira = corAntesDe(QStringLiteral("ARROZ"));
    const QColor segunda = corAntesDe(QStringLiteral("FEIJAO"));
    EXPECT_NE(primeira, QColor(Qt::white));
    EXPECT_EQ(segunda, QColor(Qt::white));
}

TEST_F(RelVendaVendedorTest, TypeAndCollectorChooseTheItems) {
    const struct {
        const char* caso;
        TipoPedidoVendedor tipo;
        bool cobrador;
        EscolhaTripla financeiro, nf;
        int depto;
        QStringList linhas;
    } casos[] = {
        {"every type",
         TipoPedidoVendedor::Todos,
         false,
         EscolhaTripla::Marcada,
         EscolhaTripla::Qualquer,
         0,
         {QStringLiteral("10 ARROZ 5KG FD 3,00 R$ 90,00 R$ 6,00"),
          QStringLiteral("11 FEIJAO 1KG KG 4,00 R$ 40,00 R$ 3,00")}},
        {"bonus only",
         TipoPedidoVendedor::Bonificacao,
         false,
         EscolhaTripla::Qualquer,
         EscolhaTripla::Qualquer,
         0,
         {QStringLiteral("10 ARROZ 5KG FD 1,00 R$ 30,00 R$ 0,00")}},
        {"by collector",
         TipoPedidoVendedor::Venda,
         true,
         EscolhaTripla::Marcada,
         EscolhaTripla::Qualquer,
         0,
         {QStringLiteral("11 FEIJAO 1KG KG 5,00 R$ 50,00 R$ 0,00")}},
        {"unsettled",
         TipoPedidoVendedor::Venda,
         false,
         EscolhaTripla::Desmarcada,
         EscolhaTripla::Qualquer,
         0,
         {QStringLiteral("10 ARROZ 5KG FD 1,00 R$ 20,00 R$ 0,00")}},
        {"invoice issued",
         TipoPedidoVendedor::Todos,
         false,
         EscolhaTripla::Qualquer,
         EscolhaTripla::Marcada,
         0,
         {QStringLiteral("10 ARROZ 5KG FD 2,00 R$ 60,00 R$ 6,00"),
          QStringLiteral("11 FEIJAO 1KG KG 4,00 R$ 40,00 R$ 3,00")}},
        {"department",
         TipoPedidoVendedor::Todos,
         false,
         EscolhaTripla::Qualquer,
         EscolhaTripla::Desmarcada,
         1,
         {QStringLiteral("10 ARROZ 5KG FD 1,00 R$ 20,00 R$ 0,00")}},
    };
    for (const auto& c : casos) {
        FiltroVendaVendedor f = filtro(LayoutVendedor::Produtos);
        f.TipoPedido = c.tipo;
        f.ConsiderarCobrador = c.cobrador;
        f.FinanceiroEfetivado = c.financeiro;
        f.NFEmitida = c.nf;
        f.CodDepto = c.depto;
        const QStringList saida = linhas(f);
        ASSERT_GE(saida.size(), 6 + c.linhas.size()) << c.caso;
        EXPECT_EQ(saida.mid(5, c.linhas.size()), c.linhas) << c.caso;
    }
}

// The closing check over a fixture of instalments: each sum takes only its kind, "Conclusão" is negative
// (red) since less came in than was sold, and the second block shows unless hidden.
TEST_F(RelVendaVendedorTest, CashClosingChecksTheReceiptsAgainstTheSales) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "VALOR", "VALORPAGO", "NP", "TIPOPAGTO", "CODFORMAPAGTO", )"
        R"("DATA", "DATAPAGTO") VALUES )"
        // Cash sale, paid in the period: money, bank, credit and debit card.
        R"((100, 10, 10, 1, 'DINHEIRO', 1, '2025-03-10', '2025-03-10 12:00'), )"
        R"((100, 7, 7, 1, 'BANCO', 1, '2025-03-10', '2025-03-11'), )"
        R"((100, 5, 5, 1, 'CARTAO CREDITO', 1, '2025-03-10', '2025-03-10'), )"
        R"((100, 3, 3, 1, 'CARTAO DEBITO', 1, '2025-03-10', '2025-03-10'), )"
        // Cheques paid the day they were issued (cash and term), one paid later (left out).
        R"((100, 4, 4, 1, 'CHEQUE', 1, '2025-03-10', '2025-03-10'), )"
        R"((104, 6, 6, 1, 'CHEQUE', 2, '2025-03-11', '2025-03-11'), )"
        R"((104, 50, 50, 1, 'CHEQUE', 2, '2025-03-09', '2025-03-10'), )"
        // Term instalments issued in the period and open; one paid (not open), one of BRUNO.
        R"((104, 20, 0, 0, NULL, 2, '2025-03-11', NULL), )"
        R"((103, 70, 0, 0, NULL, 2, '2025-03-11', NULL), )"
        // Paid term instalments issued before the period (second block); money paid the day before.
        R"((100, 11, 11, 1, 'DINHEIRO', 2, '2025-03-01', '2025-03-10'), )"
        R"((100, 9, 9, 1, 'CARTAO CREDITO', 2, '2025-03-09', '2025-03-10'), )"
        // A cash money receipt outside the period.
        R"((100, 100, 100, 1, 'DINHEIRO', 1, '2025-03-12', '2025-03-12'))"));
    FiltroVendaVendedor f = filtro(LayoutVendedor::FechamentoCaixa);
    f.OcultarRecebimentosPrazo = false;
    const QStringList saida = linhas(f);
    EXPECT_EQ(verificacao.Dinheiro, Currency(10));
    EXPECT_EQ(verificacao.Cheque, Currency(10));
    EXPECT_EQ(verificacao.Prazo, Currency(20));
    EXPECT_EQ(verificacao.PrazoDinheiro, Currency(11));
    EXPECT_EQ(verificacao.PrazoCredito, Currency(9));
    EXPECT_EQ(verificacao.PrazoCheque, Currency(50));
    const QStringList esperadas{
        QStringLiteral("Descrição do Produto Qtde Vendido Valor Total Carga Descarga"),
        // Location 3 of the first user of ANA that has one.
        QStringLiteral("ARROZ 5KG 2,00 R$ 60,00 14,50 12,50"),
        QStringLiteral("FEIJAO 1KG 4,00 R$ 40,00 8,00 4,00"),
        QStringLiteral("Sub. Total Geral: R$ 100,00"),
        QStringLiteral("Verificação de fechamento"),
        QStringLiteral("Recebimentos - Vendas a vista Recebimentos - Vendas a prazo"),
        QStringLiteral("Total dinheiro: R$ 10,00 Total dinheiro: R$ 11,00"),
        QStringLiteral("Total banco: R$ 7,00 Total banco: R$ 0,00"),
        QStringLiteral("Total cartão crédito: R$ 5,00 Total cartão crédito: R$ 9,00"),
        QStringLiteral("Total cartão débito: R$ 3,00 Total cartão débito: R$ 0,00"),
        QStringLiteral("Total cheque: R$ 10,00 Total cheque: R$ 50,00"),
        QStringLiteral("Total Vendas a Prazo: R$ 20,00"),
        QStringLiteral("Total Geral Movimento: R$ 55,00"),
        QStringLiteral("Conclusão: -R$ 45,00"),
        QStringLiteral("Pag.: 1 -1"),
    };
    ASSERT_GE(saida.size(), 4);
    EXPECT_EQ(saida.mid(4).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
    EXPECT_TRUE(palavraVermelha(QStringLiteral("45,00")));
    EXPECT_TRUE(palavraVermelha(QStringLiteral("Conclusão:")));

    f.OcultarRecebimentosPrazo = true;
    const QStringList oculto = linhas(f);
    EXPECT_TRUE(oculto.contains(QStringLiteral("Recebimentos - Vendas a vista")));
    EXPECT_TRUE(oculto.contains(QStringLiteral("Total dinheiro: R$ 10,00")));
    EXPECT_FALSE(oculto.join(u'\n').contains(QStringLiteral("Vendas a prazo")));
    s_db->exec(QStringLiteral(R"(DELETE FROM "VCTOVENDA")"));
}

// The closing counts only sales taken from a stock location: ANA's unsettled sale 104 has none, so with the
// finance box free the rice line keeps the quantities of sale 100 alone; the products list takes 104 too.
TEST_F(RelVendaVendedorTest, CashClosingCountsOnlySalesWithAStockLocation) {
    for (const LayoutVendedor layout : {LayoutVendedor::FechamentoCaixa, LayoutVendedor::Produtos}) {
        FiltroVendaVendedor f = filtro(layout);
        f.FinanceiroEfetivado = EscolhaTripla::Qualquer;
        const QString texto = linhas(f).join(u'\n');
        if (layout == LayoutVendedor::FechamentoCaixa)
            EXPECT_TRUE(texto.contains(QStringLiteral("ARROZ 5KG 2,00 R$ 60,00 14,50 12,50")))
                << texto.toStdString();
        else
            EXPECT_TRUE(texto.contains(QStringLiteral("10 ARROZ 5KG FD 3,00 R$ 80,00 R$ 6,00")))
                << texto.toStdString();
    }
}

// A positive conclusion stays black; the items come by collector while the check keeps the seller's
// instalments.
TEST_F(RelVendaVendedorTest, CashClosingByCollectorKeepsTheSellersInstalments) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "VALOR", "VALORPAGO", "NP", "TIPOPAGTO", "CODFORMAPAGTO", )"
        R"("DATA", "DATAPAGTO") VALUES (100, 80, 80, 1, 'DINHEIRO', 1, '2025-03-10', '2025-03-10'), )"
        R"((103, 50, 50, 1, 'DINHEIRO', 1, '2025-03-11', '2025-03-11'))"));
    FiltroVendaVendedor f = filtro(LayoutVendedor::FechamentoCaixa);
    f.ConsiderarCobrador = true;
    const QStringList saida = linhas(f);
    EXPECT_TRUE(saida.contains(QStringLiteral("FEIJAO 1KG 5,00 R$ 50,00 9,00 4,00")))
        << saida.join(u'\n').toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Total dinheiro: R$ 80,00")));
    EXPECT_TRUE(saida.contains(QStringLiteral("Conclusão: R$ 30,00")));
    EXPECT_FALSE(palavraVermelha(QStringLiteral("30,00")));
    EXPECT_FALSE(palavraVermelha(QStringLiteral("Conclusão:")));
    s_db->exec(QStringLiteral(R"(DELETE FROM "VCTOVENDA")"));
}

// Day lines: cash value x (1 - rate), less the invoice share (PERCENT_NF 10) and the day's discounts of
// ANA's sales. Before 01/08/2025 no rate; from that day 2.5 takes 2.5 % (not 3 %).
TEST_F(RelVendaVendedorTest, IndustrialStatementTakesTheCashRateFromAugust2025) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "PARAM_NF" ("P_DESC_VISTA_COMISSAO", "PERCENT_NF") VALUES (2.5, 10); )"
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODVEND", "DATA", "COD_SAIDA_NF_GRUPO", "ID_ESTOQUE_LOCALIDADE", )"
        R"("FINANCEIRO_EFETIVADO", "SUBTOTAL", "DESCVALOR", "TOTAL") VALUES )"
        R"((200, 7, '2025-08-01 08:00', 'VENDA', 3, true, 400, 11, 389), )"
        R"((201, 7, '2025-07-31 08:00', 'VENDA', 3, true, 400, 0, 400); )"
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "VALOR_VISTA") )"
        R"(VALUES (200, 10, 10, 40, 40), (201, 10, 10, 41, 41))"));
    FiltroVendaVendedor f = filtro(LayoutVendedor::ComissaoIndustrial);
    f.NomeVendedor = QStringLiteral("ANA");
    f.Comissao = QStringLiteral("2,5");
    const struct {
        QDate inicio;
        QStringList dias;
        const char* total;
        const char* comissao;
    } casos[] = {
        // 400 x 0.975 = 390; 390 - 39 - 11 = 340 (a rate rounded to 3 % would give 388 - 38.80 - 11).
        {QDate(2025, 8, 1), {QStringLiteral("01/08/2025 R$ 340,00")}, "R$ 340,00", "R$ 8,50"},
        // 31/07: 410 - 41 = 369 (no rate); 01/08 also without the rate: 400 - 40 - 11 = 349.
        {QDate(2025, 7, 31),
         {QStringLiteral("31/07/2025 R$ 369,00 01/08/2025 R$ 349,00")},
         "R$ 718,00",
         "R$ 17,95"},
    };
    for (const auto& c : casos) {
        f.DataInicial = c.inicio;
        f.DataFinal = QDate(2025, 8, 1);
        const QStringList saida = linhas(f);
        EXPECT_EQ(saida.value(0),
                  QStringLiteral("RELATÓRIO DE VENDAS POR VENDEDOR - DEMONSTRATIVO APURAÇÃO DE COMISSÃO"));
        EXPECT_TRUE(
            saida.contains(QStringLiteral("Emissão Valor Total Emissão Valor Total Emissão Valor Total")));
        EXPECT_TRUE(saida.contains(c.dias.first())) << saida.join(u'\n').toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("Total p/ pagamento de comissões = ") +
                                   QString::fromUtf8(c.total)));
        EXPECT_TRUE(saida.contains(QStringLiteral("ANA Comissão = ") + QString::fromUtf8(c.comissao)))
            << saida.join(u'\n').toStdString();
    }
    s_db->exec(
        QStringLiteral(R"(DELETE FROM "ITEMVENDA" WHERE "CODVENDA" >= 200; DELETE FROM "VENDAS" WHERE )"
                       R"("CODVENDA" >= 200; DELETE FROM "PARAM_NF")"));
}

// The receivables screen's receipts: its title, dates and filter text, each day's receipt rounded, and the
// seller's own rate from the seller register.
TEST_F(RelVendaVendedorTest, ReceiptsModeTakesTheReceivablesScreensData) {
    TDBQuery dias(conexao.get());
    dias.SQL.SetText(
        QStringLiteral("select CAST('2025-03-10' AS date) as data, 100.004 as total_pago union all "
                       "select CAST('2025-03-11' AS date), 50.5 order by 1"));
    dias.Open();
    TDBQuery empresa(conexao.get());
    TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
    TfrmRelVendaVendedor rel(*conexao, empresa, ini);
    DemonstrativoRecebimentos d;
    d.Dias = &dias;
    d.DataInicial = QStringLiteral("01/03/2025");
    d.DataFinal = QStringLiteral("31/03/2025");
    d.Filtros = QStringLiteral("Vendedor > ANA");
    d.Vendedor = QStringLiteral("ANA");
    d.CodVendedor = 7;
    rel.SalvarPdf(rel.MontarDemonstrativo(d), pdf());
    const QStringList saida = reporttest::linhasDoTexto(reporttest::pdfText(pdf()));
    EXPECT_EQ(saida.value(0), TfrmRelVendaVendedor::TituloRecebimentos());
    EXPECT_TRUE(saida.contains(QStringLiteral("Data Inicial: 01/03/2025 Data Final: 31/03/2025")));
    EXPECT_TRUE(saida.contains(QStringLiteral("Vendedor > ANA")));
    EXPECT_TRUE(saida.contains(QStringLiteral("10/03/2025 R$ 100,00 11/03/2025 R$ 50,50")));
    EXPECT_TRUE(saida.contains(QStringLiteral("Total p/ pagamento de comissões = R$ 150,50")));
    EXPECT_TRUE(
        saida.contains(QStringLiteral("ANA Percentual de comissão = 5,00 Valor de comissão = R$ 7,53")))
        << saida.join(u'\n').toStdString();
}

} // namespace
