// The quote printouts as the quote screens call them: the layout the company chooses, where it goes, and the
// messages of a printout that cannot be made.
#include "components/ruve_pos_printer.h"
#include "orcamento_fixture.h"
#include "platform/ui/report_print.h"
#include "reports/quotes/impressos_orcamento.h"

#include <QFileInfo>

using talvex::commerce::CupomOrcamento;
using talvex::commerce::DestinoOrcamento;
using talvex::commerce::OpcoesImpressaoOrcamento;
using talvex::report::Report;
using namespace talvex::reports;

namespace {

// Runs the quote printouts with both ways out captured by the base class: previews end up in
// previas and titulos, printer jobs in trabalhos as PDF files.
class ImpressosOrcamentoTest : public orctest::SaidasImpressasTest {
protected:
    void SetUp() override {
        SaidasImpressasTest::SetUp();
        impressos = std::make_unique<ImpressosOrcamentoRelatorios>([d = dm.get()] {
            return talvex::reports::EntradasImpresso{*d->ZConnectionDB, *d->ZQEmpresa, *d->Ini};
        });
        // Replaces the sending to a printer, so that a job becomes a numbered PDF in the test's
        // folder and can be read back.
        impressos->EnviarImpressora = impressoraDeArquivo();
    }
    void TearDown() override {
        // The company row belongs to the suite's shared database and keeps its options from one
        // test to the next, so layout 1 is put back here.
        modelo(1);
        SaidasImpressasTest::TearDown();
    }
    // Writes the option straight to the database while ZQEmpresa stays open from SetUp. The tests
    // switch layouts between calls without reopening it, so they need each printout to see the new
    // value.
    void modelo(int m) { opcao("OPCAO_MODELO_ORCAMENTO", QString::number(m)); }

    // Holds a raw pointer to dm through its lambda and outlives it, since the base TearDown resets
    // dm first; nothing may be printed after that.
    std::unique_ptr<ImpressosOrcamentoRelatorios> impressos;
};

// The first line by which each layout is known.
const QString kLayout1 = QStringLiteral("DISTRIBUIDORA SUL LTDA");
const QString kLayout2 = QStringLiteral("Orçamento");
const QString kLayout3 = QStringLiteral("PROPOSTA COMERCIAL");
// Holds the number and date of quote 100, so it fits that quote only.
const QString kLayout4 = QStringLiteral("Nº Proposta: 100 Emissão: 05/03/2026");

TEST_F(ImpressosOrcamentoTest, TheCompanysOptionChoosesTheLayoutAndLayoutFourIsAlwaysPreviewed) {
    // Model 7 has no layout of its own and falls back to layout 1. Model 4 asked for as PDF still
    // succeeds, but writes no file and shows a preview instead.
    const struct {
        int modelo;
        QString primeira;
        bool escrevePdf;
    } casos[] = {{1, kLayout1, true},
                 {2, kLayout2, true},
                 {3, kLayout3, true},
                 {4, kLayout4, false},
                 {7, kLayout1, true}};
    for (const auto& c : casos) {
        modelo(c.modelo);
        // The model is part of the name, so a file left by an earlier case cannot upset the check
        // that model 4 wrote none.
        const QString caminho = dir.filePath(QStringLiteral("ORC_100_%1.pdf").arg(c.modelo));
        previas.clear();
        QString erro;
        ASSERT_TRUE(impressos->GerarOrc(100, {}, DestinoOrcamento::Pdf, caminho, &erro))
            << erro.toStdString();
        if (c.escrevePdf) {
            // value(0) gives an empty string when no line was read, so an empty PDF fails the
            // comparison instead of indexing out of range.
            EXPECT_EQ(orctest::linhas(caminho).value(0), c.primeira) << c.modelo;
            EXPECT_TRUE(previas.isEmpty()) << c.modelo;
        } else {
            EXPECT_FALSE(QFileInfo::exists(caminho)) << c.modelo;
            EXPECT_EQ(previas, QStringList{c.primeira}) << c.modelo;
        }
        // The viewer only appends, so the list is emptied before the second call; the check then
        // proves exactly one preview.
        previas.clear();
        ASSERT_TRUE(impressos->GerarOrc(100, {}, DestinoOrcamento::Visualizar, QString(), &erro));
        EXPECT_EQ(previas, QStringList{c.primeira}) << c.modelo;
    }
    EXPECT_TRUE(trabalhos.isEmpty());
}

TEST_F(ImpressosOrcamentoTest, TheDesksProposalPrintsEachSelectedQuoteWithoutPreview) {
    const struct {
        // On the printer, models 3 and 4 come out in layout 1, unlike in the test above, where
        // both show their own.
        int modelo;
        QString primeira;
    } casos[] = {{1, kLayout1}, {2, kLayout2}, {3, kLayout1}, {4, kLayout1}};
    for (const auto& c : casos) {
        modelo(c.modelo);
        // Job files are numbered from the size of this list, so clearing it makes each model write
        // trabalho1.pdf to trabalho3.pdf again. They are therefore read before the next model
        // starts.
        trabalhos.clear();
        for (int cod : {100, 101, 102}) {
            QString erro;
            ASSERT_TRUE(impressos->GerarOrc(cod, {}, DestinoOrcamento::Impressora, QString(), &erro))
                << erro.toStdString();
        }
        ASSERT_EQ(trabalhos.size(), 3) << c.modelo;
        for (int i = 0; i < 3; ++i) {
            const QStringList l = orctest::linhas(trabalhos[i]);
            EXPECT_EQ(l.value(0), c.primeira) << c.modelo;
            // Job i must hold quote 100 + i, which ties the job order to the call order; the blank
            // after the number keeps 100 from matching a longer number such as 1000.
            EXPECT_FALSE(orctest::comecando(l, QStringLiteral("N°: %1 ").arg(100 + i)).isEmpty())
                << c.modelo << i;
        }
        EXPECT_TRUE(previas.isEmpty());
    }
}

TEST_F(ImpressosOrcamentoTest, AnUnreadableLogoOrAnUnknownQuoteGivesItsMessageAndNoFile) {
    const QString quebrada = imagemIlegivel();
    // The key ends in the digits of the company's registration: 11.222.333/0001-81 becomes
    // 11222333000181.
    chave(QStringLiteral("LOGOREL_11222333000181"), quebrada);
    for (int m : {1, 2, 3}) {
        modelo(m);
        const QString caminho = dir.filePath(QStringLiteral("nao%1.pdf").arg(m));
        QString erro;
        EXPECT_FALSE(impressos->GerarOrc(100, {}, DestinoOrcamento::Pdf, caminho, &erro)) << m;
        // The message has to name both the ini key and the file path, so that the user can find
        // the setting to correct.
        EXPECT_TRUE(erro.contains(QStringLiteral("LOGOREL_11222333000181")) && erro.contains(quebrada))
            << erro.toStdString();
        EXPECT_FALSE(QFileInfo::exists(caminho)) << m;
        EXPECT_FALSE(impressos->GerarOrc(100, {}, DestinoOrcamento::Impressora, QString(), &erro)) << m;
    }
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(trabalhos.isEmpty());
    // An empty value deletes the key, so the next failure can only come from the unknown quote and
    // not from the logo.
    chave(QStringLiteral("LOGOREL_11222333000181"), QString());
    QString erro;
    EXPECT_FALSE(impressos->GerarOrc(999, {}, DestinoOrcamento::Visualizar, QString(), &erro));
    EXPECT_EQ(erro, QStringLiteral("Orçamento 999 não encontrado!"));
}

TEST_F(ImpressosOrcamentoTest, TheOlderScreensPrintoutsListAndReceipt) {
    // The older A4 quote with the entry screen's box and the company's option together.
    opcao("OPCAO_OCULTAR_SO_PRECOS_PRODUTOS", QStringLiteral("true"));
    OpcoesImpressaoOrcamento o;
    o.OcultarValores = true;
    const QString caminho = dir.filePath(QStringLiteral("antigo.pdf"));
    QString erro;
    ASSERT_TRUE(impressos->GerarOrcAntigo(100, o, DestinoOrcamento::Pdf, caminho, &erro))
        << erro.toStdString();
    // TearDown puts back the layout option alone, so this one is reset here for the tests that
    // follow.
    opcao("OPCAO_OCULTAR_SO_PRECOS_PRODUTOS", QStringLiteral("false"));
    const QStringList antigo = orctest::linhas(caminho);
    EXPECT_TRUE(antigo.contains(QStringLiteral("N°: 000100 Emissão: 05/03/2026 Proposta Comercial")));
    // The sub-total is that of quote 100's 'Venda' items, 3,25 + 2 x 10,50 + 50 = 74,25; the bonus
    // and exchange items stay out. Less 4,25, which is 5,72 % of it, that leaves 70,00.
    EXPECT_TRUE(antigo.contains(
        QStringLiteral("Sub-Total: R$ 74,25 Desc. %: 5,72 Desc. R$: R$ 4,25 TOTAL: R$ 70,00")));
    // Only the products' prices are hidden; the services keep theirs.
    EXPECT_TRUE(antigo.contains(QStringLiteral("Código Qtde Un. Descrição do Produto")));
    EXPECT_TRUE(antigo.contains(QStringLiteral("Código Qtde Descrição do Serviço Valor Unit. Valor Total")));

    // The list with the desk's captions, previewed.
    TDBQuery lista(dm->ZConnectionDB.get());
    lista.SQL.SetText(QStringLiteral(R"(select * from "ORC" where "CODVENDA" = 100)"));
    lista.Open();
    ASSERT_TRUE(impressos->RelatorioConsulta(lista, {QStringLiteral("Status: Todos")}, &erro))
        << erro.toStdString();
    // A single entry also shows that the older quote, saved as PDF above, was not previewed.
    EXPECT_EQ(previas, QStringList{QStringLiteral("* * * RELATÓRIO DE PROPOSTAS COMERCIAIS * * *")});
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Relatório de Consulta de Propostas Comerciais")});

    // The receipt copy: unavailable without a receipt printer, then on the virtual one.
    CupomOrcamento cupom;
    // The name, customer and total differ from quote 100's own (customer 7, 70,00), so the name
    // found in the output must come from the cupom.
    cupom.CodVenda = 100;
    cupom.CodCli = 0;
    cupom.NomeOrc = QStringLiteral("CLIENTE BALCÃO");
    cupom.Total = 10;
    EXPECT_FALSE(impressos->ImprimirCupom(cupom, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("impressora não fiscal"))) << erro.toStdString();
    TRUVePosPrinter impressora;
    impressora.Device.PastaArquivos = dir.path();
    impressora.SetPorta(QStringLiteral("FILE:") + dir.filePath(QStringLiteral("pos.bin")));
    // The printer stays owned by this test, and the lambda refers to a local, so impressos must
    // not print a receipt after the test body ends.
    impressos->ImpressoraPos = [&impressora] { return &impressora; };
    ASSERT_TRUE(impressos->ImprimirCupom(cupom, &erro)) << erro.toStdString();
    QFile saida(dir.filePath(QStringLiteral("pos.bin")));
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    // The single byte C3 is the Latin-1 code of Ã. In UTF-8 another byte would stand between it
    // and the O, and the search would fail.
    EXPECT_TRUE(saida.readAll().contains("Cliente: CLIENTE BALC\xc3O"));
}

} // namespace
