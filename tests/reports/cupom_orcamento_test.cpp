// The older quote's receipt-printer copy on the device pack's virtual printer, read back by its decoder.
#include "components/ruve_pos_printer.h"
#include "escpos_decoder.h"
#include "golden.h"
#include "orcamento_fixture.h"
#include "reports/quotes/cupom_orcamento.h"

using talvex::commerce::CupomOrcamento;
using namespace talvex::reports;

namespace {

// Each copy goes through the real path: cupom() gives the quote, dados() reads the company and
// customer data from the database, and impresso() prints to a file in the test's folder and
// decodes it. The tests then look at the decoded lines, or at the raw bytes through bytes().
class CupomOrcamentoTest : public orctest::OrcamentoImpressoTest {
protected:
    // The inherited setup runs first because the tests read dm afterwards. The model and code page
    // set here differ from those the copy is printed with, which lets a test see that printing
    // puts them back. The FILE: port sends the printer's bytes to saida.
    void SetUp() override {
        OrcamentoImpressoTest::SetUp();
        impressora.SetModelo(TRUVePosPrinterModelo::ppTexto);
        impressora.PaginaDeCodigo = TRUVePosPaginaCodigo::pc850;
        impressora.Device.PastaArquivos = dir.path();
        impressora.SetPorta(QStringLiteral("FILE:") + saida);
    }
    // The amounts agree with each other but are set by hand: 2 x 10.5 = 21, plus 3.25 gives the
    // subtotal 24.25, less 4.25 gives 20. A test that changes one of them does not move the
    // others.
    static CupomOrcamento cupom() {
        CupomOrcamento c;
        c.CodVenda = 100;
        c.CodCli = 7;
        c.CodVend = 3;
        c.CodFormaPagto = 1;
        c.SubTotal = 24.25;
        c.DescValor = 4.25;
        c.Total = 20;
        c.Obs = QStringLiteral("ENTREGA PELA MANHÃ");
        c.Itens = {{10, QStringLiteral("PARAFUSO SEXTAVADO 10MM"), 2, 10.5, 21},
                   {11, QStringLiteral("ARRUELA LISA"), 1, 3.25, 3.25}};
        return c;
    }
    // The issue time is fixed after the reading, as the printed line and the golden bytes contain
    // it; a current time would change them on each run.
    DadosCupomOrcamento dados(const CupomOrcamento& c) {
        DadosCupomOrcamento d = LerDadosCupomOrcamento(*dm->ZConnectionDB, *dm->ZQEmpresa, c);
        d.Emissao = QDateTime(QDate(2026, 3, 5), QTime(10, 30));
        return d;
    }
    // The printed lines of a copy, decoded.
    QStringList impresso(const CupomOrcamento& c) {
        // Removes the previous copy, so a run that prints nothing yields no lines instead of the
        // old ones. The variants test prints five copies into the same file.
        QFile::remove(saida);
        ImprimirCupomOrcamento(impressora, *dm->Ini, TextoCupomOrcamento(c, dados(c)));
        return decodeEscPos(bytes());
    }
    // An absent or unreadable file gives an empty array, which then fails the expectations on the
    // content.
    QByteArray bytes() const {
        QFile f(saida);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Drops logo, cut and other commands but keeps the "text:" prefix, the alignment letter and
    // the style in brackets, so expectations can check these as well.
    static QStringList textos(const QStringList& decodificado) {
        QStringList r;
        for (const QString& l : decodificado)
            if (l.startsWith(QStringLiteral("text:")))
                r << l;
        return r;
    }

    TRUVePosPrinter impressora;
    // dir belongs to a base class and is therefore constructed before this initializer uses it.
    QString saida = dir.filePath(QStringLiteral("impressora.bin"));
};

TEST_F(CupomOrcamentoTest, TheCopyWithDiscountOnTheLogoAndReceiptModels) {
    const QStringList d = impresso(cupom());
    // bytes() reads the file left by the last impresso(), so no other copy may be printed in
    // between.
    expectGolden(QStringLiteral("cupom_orcamento_desconto.bin"), bytes());
    // The logo job first, the receipt in Windows-1252, one partial cut.
    EXPECT_EQ(orctest::comecando(d, QStringLiteral("logo:")), QStringList{QStringLiteral("logo:32,32,1,1")});
    EXPECT_EQ(orctest::comecando(d, QStringLiteral("cut:")), QStringList{QStringLiteral("cut:partial")});
    const QStringList t = textos(d);
    // contains() on a string list wants a whole line to match, spaces, alignment and style
    // included. The variants test below searches joined text instead, where a part of a line is
    // enough.
    for (const QString& linha :
         {QStringLiteral("text:C:[ne]ORÇAMENTO"),
          QStringLiteral("text:C:[]CNPJ: 11.222.333/0001-81  IE: 9012345678"),
          QStringLiteral("text:C:[]RUA XV DE NOVEMBRO, 500 - CENTRO"),
          QStringLiteral("text:C:[]Fone: (41) 3222-1000/(41) 3222-1001  CURITIBA-PR"),
          QStringLiteral("text:C:[]Cód. Saída: 100   Emissao: 05/03/2026 10:30:00"),
          QStringLiteral("text:L:[]1    10    PARAFUSO SEXTAVADO 10MM"),
          QStringLiteral("text:L:[]2,00   x   R$ 10,50   =   R$ 21,00"),
          QStringLiteral("text:L:[n]SUB TOTAL      DESCONTO     VALOR TOTAL"),
          QStringLiteral("text:L:[n]R$ 24,25       R$ 4,25       R$ 20,00"),
          QStringLiteral("text:L:[]Forma de Pagto: BOLETO 30 DIAS"),
          QStringLiteral("text:L:[n]Cliente: MERCADINHO DA MARIA"),
          QStringLiteral("text:L:[]CNPJ/CPF: 123.456.789-09"), QStringLiteral("text:L:[]End.: RUA DAS PALMEIRAS"),
          QStringLiteral("text:C:[]Assinatura do Cliente"), QStringLiteral("text:L:[]Vendedor: JOÃO VENDEDOR"),
          QStringLiteral("text:L:[]Obs.: ENTREGA PELA MANHÃ")})
        EXPECT_TRUE(t.contains(linha)) << linha.toStdString() << "\n" << t.join(u'\n').toStdString();
    // The printer is left inactive on its own model and code page.
    EXPECT_FALSE(impressora.Ativo());
    // Compared with the values from SetUp: a print job that kept its own settings would alter
    // whatever is printed next on the same object.
    EXPECT_EQ(impressora.Modelo(), TRUVePosPrinterModelo::ppTexto);
    EXPECT_EQ(impressora.PaginaDeCodigo, TRUVePosPaginaCodigo::pc850);
}

TEST_F(CupomOrcamentoTest, TheCopysVariants) {
    // One character over the 36 that are printed. The case therefore expects the first 36 and the
    // absence of the full text, whose last zero is cut.
    const QString longa = QStringLiteral("ABRAÇADEIRA DE NYLON 200MM PRETA X100"); // 37 characters
    const struct {
        const char* caso;
        // Changes a fresh quote before printing, so a case states just its difference. In the
        // first case the zero discount removes the subtotal columns while Total stays at 20.
        std::function<void(CupomOrcamento&)> muda;
        QStringList presentes, ausentes;
    } casos[] = {
        {"no discount",
         [](CupomOrcamento& c) { c.DescValor = 0; },
         {QStringLiteral("[n]VALOR TOTAL"), QStringLiteral("[n]R$ 20,00")},
         {QStringLiteral("SUB TOTAL")}},
        {"long description",
         [&](CupomOrcamento& c) { c.Itens[0].Descricao = longa; },
         {QStringLiteral("text:L:[]1    10    ") + longa.left(36)},
         {longa}},
        {"empty notes", [](CupomOrcamento& c) { c.Obs.clear(); }, {}, {QStringLiteral("Obs.: ")}},
        {"customer without register",
         [](CupomOrcamento& c) {
             // Without a customer code the name comes from NomeOrc and the CNPJ/CPF and address
             // lines disappear. The name is cut at 43 characters, so the final O of FILHO is
             // missing.
             c.CodCli = 0;
             c.NomeOrc = QStringLiteral("JOSÉ DA SILVA SAURO PEREIRA DOS SANTOS FILHO"); // 44 characters
         },
         {QStringLiteral("text:L:[n]Cliente: JOSÉ DA SILVA SAURO PEREIRA DOS SANTOS FILH")},
         {QStringLiteral("CNPJ/CPF"), QStringLiteral("End.: "), QStringLiteral("FILHO")}},
        {"hostile name",
         [](CupomOrcamento& c) {
             // Tag-like text in a name has to come out as plain characters. Were it taken as a
             // command, the line would lose its tags or the copy would get a second cut, which the
             // count at the end of the loop would show.
             c.CodCli = 0;
             c.NomeOrc = QStringLiteral("A</corte>B<n>C");
         },
         {QStringLiteral("text:L:[n]Cliente: A</corte>B<n>C")},
         {}},
    };
    for (const auto& c : casos) {
        CupomOrcamento cp = cupom();
        c.muda(cp);
        const QStringList d = impresso(cp);
        const QString t = textos(d).join(u'\n');
        for (const QString& p : c.presentes)
            EXPECT_TRUE(t.contains(p)) << c.caso << ": " << p.toStdString() << "\n" << t.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(t.contains(a)) << c.caso << ": " << a.toStdString();
        EXPECT_EQ(orctest::comecando(d, QStringLiteral("cut:")).size(), 1) << c.caso;
    }
}

TEST_F(CupomOrcamentoTest, TheCompanysClosingTextEndsTheCopy) {
    opcao("OPCAO_TEXTO_CREDITO_CUPOM", QStringLiteral("'VOLTE SEMPRE'"));
    const QStringList t = textos(impresso(cupom()));
    // Put back before the first assertion, because a failing ASSERT_GE leaves the test at once and
    // would skip it.
    opcao("OPCAO_TEXTO_CREDITO_CUPOM", QStringLiteral("''"));
    ASSERT_GE(t.size(), 2);
    // The closing text is the last but one text line, as one more follows it; the size check above
    // keeps the index from going negative.
    EXPECT_EQ(t[t.size() - 2], QStringLiteral("text:L:[]VOLTE SEMPRE")) << t.join(u'\n').toStdString();
}

} // namespace
