// The receivables reports over the receivables screen's own statements on the base schema, read back from
// PDF; colours from the rendered page.
#include "finance/detalhe_parcela.h"
#include "financeiro_fixture.h"
#include "reports/finance/rel_cont_receber.h"

#include <QImage>

using talvex::finance::FiltrosRecebimentos;
using talvex::reports::EntradaContReceber;
using talvex::reports::TfrmRelContReceber;

namespace {

// Prints the receivables reports over a few seeded instalments as of a fixed day and checks their
// text, their images and, through a rendered page, their colours. A test sets company options and
// entrada, then calls gerar with a lambda that picks the report; this writes the PDF and returns
// its lines. The helpers pagina, pdfWords and pdfPages look at that same PDF, so they only make
// sense after gerar. The database is shared by the suite, while entrada and the PDF belong to one
// test.
class RelContasReceberTest : public reporttest::FinanceiroTest {
protected:
    static void SetUpTestSuite() {
        // Opens the database the inserts need. The amounts are chosen so that sums can be
        // followed: ANA owes 110 + 222 + 333 = 665 and has paid 111 + 5 = 116, which leaves 549.
        // BRUNO's six instalments of 10 bring the grand total to 725.
        abrirBanco(QStringLiteral("rel-contas-receber"));
        // ANA: one instalment paid, one open and not yet due (5.00 paid on it), one overdue, as of
        // 15/03/2025. BRUNO: six open instalments and two mobile numbers; his third phone has no digits.
        s_db->exec(QStringLiteral(
            R"(insert into "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") values (1, 'LOJA EXEMPLO', '12.345.678/0001-95'); )"
            R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "RUA", "NUMERO", "BAIRRO", "TEL", "TEL2", "TEL3") )"
            R"(values (1, 'ANA', 'ANA LTDA', 'RUA A', '10', 'CENTRO', '(14) 3322-1100', '', null), )"
            R"((2, 'BRUNO', 'BRUNO ME', 'RUA B', '20', 'VILA', '14 99999-0000', '(14) 98888-7777', 'sem'); )"
            R"(insert into "VCTOVENDA" ("CODVENDA", "CODCLI", "PARCELA", "DATA", "VCTO", "VALOR", "VALORPAGO", "NP", )"
            R"("DATAPAGTO", "OBS") values )"
            R"((500, 1, 1, '2024-12-10', '2025-01-10', 110, 111, 1, '2025-01-10 09:00', 'PAGO NO BALCAO'), )"
            R"((500, 1, 2, '2024-12-10', '2025-03-20', 222, 5, 0, null, null), )"
            R"((500, 1, 3, '2024-12-10', '2025-03-01', 333, 0, 0, null, null))"));
        // Months 4 to 9 become instalments 1 to 6 of sale 600. The month is padded to two digits
        // to form a date such as 2025-04-05. All of them fall due after 15/03/2025, so none is
        // overdue.
        for (int m = 4; m <= 9; ++m)
            s_db->exec(
                QStringLiteral(R"(insert into "VCTOVENDA" ("CODVENDA", "CODCLI", "PARCELA", "DATA", )"
                               R"("VCTO", "VALOR", "NP") values (600, 2, %1, '2025-03-01', '2025-%2-05', )"
                               R"(10, 0))")
                    .arg(m - 3)
                    .arg(m, 2, 10, QLatin1Char('0')));
    }
    void SetUp() override {
        // Has to come first, because the lines below already use the company query.
        FinanceiroTest::SetUp();
        empresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
        empresa->Open();
        // Options are stored in the shared database and outlast the test that sets them. Switching
        // both off here keeps one test's choice from reaching the next.
        opcao("OPCAO_RECEBER_SITUACAO_CORES", false);
        opcao("OPCAO_RECEBER_CUPOM_COBRANCA", false);
    }
    void opcao(const char* coluna, bool ligada) {
        // There is no condition, so the option changes on every company row; the suite's setup
        // inserts just one.
        s_db->exec(
            QStringLiteral(R"(update "CADEMP" set "%1" = %2)")
                .arg(QString::fromLatin1(coluna), ligada ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // Every instalment of every customer, no period.
    static FiltrosRecebimentos todas() {
        FiltrosRecebimentos f;
        f.Status = 2;
        return f;
    }
    // The lambdas passed in declare auto& as their result, because plain auto would return the
    // report by value instead of by reference. The form is a local variable, so the PDF is written
    // and read before this method returns.
    template <class Montar> QStringList gerar(Montar montar) {
        TfrmRelContReceber rel(*conexao, *empresa, *ini);
        // Fixed before the report is built, so that what is overdue does not depend on the day the
        // tests run.
        rel.Hoje = QDate(2025, 3, 15);
        return ler(rel, montar(rel));
    }
    // The first page at 144 dpi: two pixels a point.
    QImage pagina() {
        const QString png = dir.filePath(QStringLiteral("pagina"));
        // A point is 1/72 inch, so 144 dpi gives two pixels a point, which is where the factor 2
        // in the pixel sums comes from. With -singlefile the tool adds only .png to the given name
        // and no page number, hence the name loaded below.
        reporttest::run(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf(), png});
        // An image that can't be loaded comes back null and raises no error.
        return QImage(png + QStringLiteral(".png"));
    }
    // Green, red, black or white (anything else '?').
    static char cor(const QColor& c) {
        // The bounds leave gaps between the colours, so a blend from a smoothed edge falls through
        // to '?' and is not taken for a neighbour. A dark green such as (0, 128, 0) still counts
        // as green, and pure black fails this test and the next and ends as 'K'.
        if (c.green() > 90 && c.red() < 60 && c.blue() < 60)
            return 'G';
        if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
            return 'R';
        if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
            return 'K';
        return c.lightness() > 240 ? 'W' : '?';
    }
    EntradaContReceber entrada;
};

TEST_F(RelContasReceberTest, TitlesByAccountKindAndThePeriodLineOnlyWithDates) {
    // The three cases cover dates left as a blank mask, both dates given, and an empty first date,
    // which prints the period with only its end. A null period means that the line must be
    // missing.
    const struct {
        int tipo;
        const char *inicial, *final, *titulo, *periodo;
    } casos[] = {
        {0, "  /  /    ", "  /  /    ", "RELATÓRIO DE CONTAS A RECEBER", nullptr},
        {1, "01/03/2025", "31/03/2025", "RELATÓRIO DE CONTAS RECEBIDAS",
         "Período: 01/03/2025 até 31/03/2025"},
        {2, "", "31/03/2025", "RELATÓRIO DE CONTAS RECEBIDAS + A RECEBER", "Período: até 31/03/2025"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        // The row filter is the same in all three cases, so the title and the period line can only
        // follow from these fields.
        entrada.TipoConta = c.tipo;
        entrada.DataInicial = QString::fromLatin1(c.inicial);
        entrada.DataFinal = QString::fromLatin1(c.final);
        const QStringList saida =
            gerar([&](TfrmRelContReceber & r) -> auto& { return r.RLReportWA(todas(), entrada); });
        const QString texto = saida.join(u'\n');
        // Titles carry accents and are read as UTF-8, while the dates are plain ASCII. Reading
        // with value(0) turns an empty printout into a failed check instead of a bad index.
        EXPECT_TRUE(saida.value(0).startsWith(QString::fromUtf8(c.titulo))) << texto.toStdString();
        if (c.periodo)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.periodo))) << texto.toStdString();
        else
            EXPECT_FALSE(texto.contains(QStringLiteral("Período"))) << texto.toStdString();
    }
}

// Digits only, one line for TEL and one more for each further phone that has digits.
TEST_F(RelContasReceberTest, WhatsAppListsEachPhoneWithDigits) {
    const QStringList saida =
        gerar([&](TfrmRelContReceber & r) -> auto& { return r.RLReportWA(todas(), entrada); });
    // Keeps only lines that begin with a customer's name, which drops titles and page numbers.
    const QStringList linhas = saida.filter(QRegularExpression(QStringLiteral("^(ANA|BRUNO) ")));
    // Each phone appears once, although ANA has three instalments and BRUNO six. ANA's empty
    // second and null third phone add no line, and neither does BRUNO's third, which is text
    // without digits.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("ANA 1433221100"), QStringLiteral("BRUNO 14999990000"),
                                   QStringLiteral("BRUNO 14988887777")}))
        << saida.join(u'\n').toStdString();
}

// The detailed list takes the screen's totals; a negative interest total drops its line.
TEST_F(RelContasReceberTest, DetailedListWithTheScreensTotals) {
    FiltrosRecebimentos f = todas();
    // Uses the same day as the report's Hoje, so the statement and the printout agree on what is
    // overdue.
    const auto sql =
        talvex::finance::EscreverSQLRecebimentos(f, QStringLiteral("lista"), -1, QDate(2025, 3, 15));
    TDBQuery linhas(conexao.get());
    talvex::finance::AbrirComParametros(linhas, sql.Texto, sql.Parametros);
    // This text is only printed, one line for each part around the line break. It does not narrow
    // the rows, which come from the query opened above.
    entrada.HistoricoFiltro = QStringLiteral("Nome Cliente > ANA\r\nBairro > CENTRO");
    // Both rounds print from the same open query. The second one finds ANA's first row again only
    // if the report goes back to the start by itself.
    for (const char* juros : {"7.00", "-7.00"}) {
        SCOPED_TRACE(juros);
        // The totals are literals and on purpose don't follow from the rows: 725 - 116 would be
        // 609, not 600. Finding 600,00 in print shows that the report takes the given figures and
        // does not work them out again.
        auto soma = lista(
            QStringLiteral("select 725.00 as total, 600.00 as total_pagar, %1 as total_juros, "
                           "0 as total_desconto, 116.00 as total_pago, 111.00 as total_dinheiro, "
                           "0 as total_cheque, 0 as total_cartao_debito, 0 as total_cartao_credito, "
                           "0 as total_boleto, 0 as total_deposito, 0 as total_banco, 0 as total_integrado")
                .arg(QString::fromLatin1(juros)));
        const QString texto = gerar([&](TfrmRelContReceber & r) -> auto& {
                                  return r.RelContReceber(linhas, *soma, entrada);
                              }).join(u'\n');
        EXPECT_TRUE(texto.contains(QStringLiteral("Nome Cliente > ANA\nBairro > CENTRO")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("1 ANA 10/01/2025 R$ 110,00 10/01/2025 R$ 111,00\nS-500")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral: R$ 725,00\nTotal a Receber: R$ 600,00 -")))
            << texto.toStdString();
        // The line is expected for 7.00 and must be gone for -7.00; the sign in the text decides
        // which.
        EXPECT_EQ(texto.contains(QStringLiteral("Total Acréscimos")), juros[0] != '-') << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Dinheiro: R$ 111,00"))) << texto.toStdString();
    }
}

// "Agrupado" lists each customer's instalments with their observation; "Resumido" the customers only.
TEST_F(RelContasReceberTest, GroupedWithAndWithoutInstalments) {
    for (const bool parcelas : {true, false}) {
        SCOPED_TRACE(parcelas);
        const QString texto = gerar([&](TfrmRelContReceber & r) -> auto& {
                                  return r.RelContReceberAgrup(todas(), entrada, parcelas, false);
                              }).join(u'\n');
        // The empty second and third phones keep their commas, hence the ", ," after the first
        // one.
        EXPECT_TRUE(texto.contains(QStringLiteral("1 ANA R$ 665,00 R$ 116,00 R$ 549,00\nRUA A, 10, CENTRO "
                                                  "(14) 3322-1100, ,")))
            << texto.toStdString();
        // One check serves both rounds: the instalment with its observation has to be there
        // exactly when instalments are asked for.
        EXPECT_EQ(
            texto.contains(QStringLiteral("500 10/01/2025 10/01/2025 R$ 110,00 R$ 111,00\nObs.: PAGO NO "
                                          "BALCAO")),
            parcelas)
            << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("PARCELAS")), parcelas);
        // 665 for ANA and 60 for BRUNO. Leaving the instalments out must not change the sum.
        EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral: R$ 725,00"))) << texto.toStdString();
    }
}

// Condensed: five instalments a row.
TEST_F(RelContasReceberTest, CondensedListsFiveInstalmentsARow) {
    const QStringList saida = gerar([&](TfrmRelContReceber & r) -> auto& {
        return r.RelContReceberAgrup(todas(), entrada, true, true);
    });
    const QString texto = saida.join(u'\n');
    // Searching the list compares whole lines, so the row must hold these five instalments and
    // nothing else.
    EXPECT_TRUE(saida.contains(QStringLiteral("05/04/2025 R$ 10,00 05/05/2025 R$ 10,00 05/06/2025 R$ 10,00 "
                                              "05/07/2025 R$ 10,00 05/08/2025 R$ 10,00")))
        << texto.toStdString();
    // BRUNO's sixth instalment stands alone on a second row.
    EXPECT_TRUE(saida.contains(QStringLiteral("05/09/2025 R$ 10,00"))) << texto.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Nome do Cliente Valor Total Valor Recebido Valor a Receber")));
}

// The coupons: one per instalment with the collector's stub, the company logo (its tax id's digits) in the
// header and on each stub.
TEST_F(RelContasReceberTest, CollectionCouponsPerInstalment) {
    // Has to be set before gerar, since the option decides whether coupons are printed in place of
    // the plain instalment lines.
    opcao("OPCAO_RECEBER_CUPOM_COBRANCA", true);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString arquivo = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(arquivo));
    // The key ends in the digits of the company's tax id, 12.345.678/0001-95, without its
    // punctuation. A key with other digits would not belong to this company.
    ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("LOGOREL_12345678000195"), arquivo);
    const QString texto = gerar([&](TfrmRelContReceber & r) -> auto& {
                              return r.RelContReceberAgrup(todas(), entrada, true, false);
                          }).join(u'\n');
    // The coupon shows the full 222,00 of the instalment, not 217,00, although 5,00 has been
    // received on it.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "Cliente ANA\nCód. Saída 500 Vencimento 20/03/2025\nRecibo de Pagamento\nValor a Receber R$ 222,00\n"
        "Cód. Saída: 500\nValor Recebido: ____________________\nValor Recebido\nData: ____/____/________ "
        "______________\nObs.: Rubr. Cobrador\n______________")))
        << texto.toStdString();
    // Three coupons for ANA and six for BRUNO; the instalment already paid gets one as well.
    EXPECT_EQ(texto.count(QStringLiteral("Recibo de Pagamento")), 9) << texto.toStdString();
    const int paginas = reporttest::pdfPages(pdf());
    int imagens = 0;
    for (const QString& l :
         QString::fromUtf8(reporttest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf()}))
             .split(u'\n'))
        imagens += l.contains(QStringLiteral(" image ")) ? 1 : 0;
    // One logo on each of the nine stubs and one in the header of each page, so the check holds
    // however many pages the coupons fill.
    EXPECT_EQ(imagens, 9 + paginas);
}

// The month grid: "3/2025" over each March instalment, the paid amount green, the open one black, the
// overdue one red.
TEST_F(RelContasReceberTest, MonthGridColoursBySituation) {
    opcao("OPCAO_RECEBER_SITUACAO_CORES", true);
    const QStringList saida = gerar([&](TfrmRelContReceber & r) -> auto& {
        return r.RelContReceberAgrup(todas(), entrada, true, false);
    });
    const QString texto = saida.join(u'\n');
    // The grid runs by due date and not by instalment number: the third instalment, due 01/03,
    // stands before the second, due 20/03.
    EXPECT_TRUE(saida.contains(QStringLiteral("1/2025 3/2025 3/2025"))) << texto.toStdString();
    // The paid instalment shows the 111,00 received, not its value of 110,00. The open one shows
    // its full 222,00 in spite of the 5,00 paid on it.
    EXPECT_TRUE(saida.contains(QStringLiteral("R$ 111,00 R$ 333,00 R$ 222,00"))) << texto.toStdString();

    const QImage imagem = pagina();
    // Stops here if the page could not be rendered, since the colours below are read from its
    // pixels.
    ASSERT_FALSE(imagem.isNull());
    const auto palavras = reporttest::pdfWords(pdf(), 1);
    // The darkest pixel of a word's box.
    const auto tinta = [&](const QString& palavra) {
        const reporttest::Word* w = reporttest::findWord(palavras, palavra);
        if (!w)
            return QColor();
        // Starts from white and keeps the darkest pixel found. Letters have smoothed edges that
        // blend into the paper, so the darkest pixel comes closest to the real ink colour.
        QColor escura(Qt::white);
        // Word boxes are in points and the image has two pixels a point, so a box from 100 to 110
        // is searched from row 200 to 219.
        for (int y = int(w->yMin * 2); y < int(w->yMax * 2); ++y)
            for (int x = int(w->xMin * 2); x < int(w->xMax * 2); ++x) {
                const QColor c = imagem.pixelColor(x, y);
                if (c.lightness() < escura.lightness())
                    escura = c;
            }
        return escura;
    };
    EXPECT_EQ(cor(tinta(QStringLiteral("111,00"))), 'G');
    EXPECT_EQ(cor(tinta(QStringLiteral("222,00"))), 'K');
    EXPECT_EQ(cor(tinta(QStringLiteral("333,00"))), 'R');
}

// The detailed list: each instalment's first line on its situation's colour, around white field boxes.
// An instalment is overdue from the day after its due date; paid is paid whatever the date.
TEST(SituacaoDaParcela, DueTodayIsStillOpen) {
    using talvex::reports::SituacaoDe;
    using talvex::reports::SituacaoParcela;
    const QDate hoje(2026, 12, 30);
    EXPECT_EQ(SituacaoDe(0, hoje.addDays(-1), hoje), SituacaoParcela::Vencida);
    EXPECT_EQ(SituacaoDe(0, hoje, hoje), SituacaoParcela::Aberta);
    EXPECT_EQ(SituacaoDe(0, hoje.addDays(1), hoje), SituacaoParcela::Aberta);
    // Ten days past due would make this Vencida if the date were looked at first, so the paid flag
    // has to win.
    EXPECT_EQ(SituacaoDe(1, hoje.addDays(-10), hoje), SituacaoParcela::Paga);
}

// Checks the coloured background of the detailed list by sampling two pixels on the line of each
// of ANA's instalments: one between two field boxes, where the colour shows, and one inside the
// box of the value, which stays white.
TEST_F(RelContasReceberTest, DetailedLinesColourBySituation) {
    opcao("OPCAO_RECEBER_SITUACAO_CORES", true);
    FiltrosRecebimentos f = todas();
    const auto sql =
        talvex::finance::EscreverSQLRecebimentos(f, QStringLiteral("lista"), -1, QDate(2025, 3, 15));
    TDBQuery linhas(conexao.get());
    talvex::finance::AbrirComParametros(linhas, sql.Texto, sql.Parametros);
    // Unlike the literal totals used earlier, these come from the screen's own totals statement,
    // written from the same filter and day as the rows.
    const auto totais =
        talvex::finance::EscreverSQLRecebimentos(f, QStringLiteral("soma"), -1, QDate(2025, 3, 15));
    TDBQuery soma(conexao.get());
    talvex::finance::AbrirComParametros(soma, totais.Texto, totais.Parametros);
    // The returned lines are not needed; the call is made for the PDF that the page image and the
    // word positions are read from.
    gerar([&](TfrmRelContReceber & r) -> auto& { return r.RelContReceber(linhas, soma, entrada); });
    const QImage imagem = pagina();
    const auto palavras = reporttest::pdfWords(pdf(), 1);
    // Between the customer's code and name boxes (21 mm from the printable left, 5 mm margin).
    const int x = int(reporttest::mmToPt(26) * 2);
    // Here the paid instalment is found by its value of 110,00, since this list prints both the
    // value and the 111,00 received.
    for (const auto& [valor, esperada] : {std::pair{"110,00", 'G'}, {"222,00", 'K'}, {"333,00", 'R'}}) {
        SCOPED_TRACE(valor);
        const reporttest::Word* w = reporttest::findWord(palavras, QString::fromLatin1(valor));
        ASSERT_TRUE(w);
        // The middle of the word is half of this sum in points, and two pixels a point double it
        // again, so the factors cancel out. A word from 100 to 110 gives row 210.
        const int y = int((w->yMin + w->yMax));
        // The column x is 26 mm from the page edge, some 73.7 points, which is pixel 147.
        EXPECT_EQ(cor(imagem.pixelColor(x, y)), esperada);
        // Three pixels are one and a half points, enough to clear the first digit and still stay
        // inside the box.
        EXPECT_EQ(cor(imagem.pixelColor(int(w->xMin * 2) - 3, y)), 'W'); // inside the value's white box
    }
}

} // namespace
