// Every layout printed to PDF and read back by independent tools; the page structure on the built layout.
#include "slip_fixture.h"

#include <QLocale>
#include <QSet>

namespace {

using namespace slipstest;
using talvex::report::PageItem;

// One row of the table that SlipLayouts runs through: a layout, what its PDF of the three titles
// from tresTitulos must contain, and a name that identifies the row in test names and failure
// messages.
struct LayoutCase {
    TRUVeBolLayOut layout;
    const char* name;
    // Pages of the PDF for three titles. Most rows give a title its own page; lCarne puts three on
    // a page and so needs 1, lReciboTopo puts two on a page and so needs 2.
    int pages;
    // When false, the test expects no QR code in the PDF at all, so a code that appears by
    // accident fails as well.
    bool qr; // the layout prints the PIX QR code
    // Each entry is looked up as a substring of the text extracted from the whole PDF, so it shows
    // that the text was printed somewhere, not on which page or how often.
    QStringList texts;
};

// Spelled exactly as the layouts print it, blanks included, because the lookup is literal. Rows
// whose layout is not expected to show the address in this form leave it out.
const QString LongAddress = QStringLiteral("Rua A,100 Centro, Vila Nova/SP 13000000 Fone: 1900000000");

// A row added here is a new test case without further code. Texts common to the rows are not
// repeated here; the test body adds them to each row's own list.
std::vector<LayoutCase> layoutCases() {
    const QString recibo = QStringLiteral("Recibo do Pagador");
    const QString ficha = QStringLiteral("Autenticação Mecânica - Ficha de Compensação");
    return {
        {TRUVeBolLayOut::lPadrao, "lPadrao", 3, true, {recibo, ficha, LongAddress}},
        {TRUVeBolLayOut::lFatura, "lFatura", 3, true, {recibo, ficha, LongAddress}},
        {TRUVeBolLayOut::lPadraoEntrega,
         "lPadraoEntrega",
         3,
         true,
         {QStringLiteral("Comprovante de Entrega"),
          QStringLiteral("Motivo de nao entrega. (Para uso da empresa entregadora)"), ficha, LongAddress}},
        {TRUVeBolLayOut::lPadraoEntrega2,
         "lPadraoEntrega2",
         3,
         true,
         {QStringLiteral("Comprovante de Entrega"), QStringLiteral("Recebemos o Titulo"), ficha,
          LongAddress}},
        {TRUVeBolLayOut::lPadraoPIX,
         "lPadraoPIX",
         3,
         true,
         {QStringLiteral("Pague esta cobrança com PIX"), QStringLiteral("R$ 0,00"),
          QStringLiteral("R$ 1.234,56"), ficha, LongAddress}},
        {TRUVeBolLayOut::lCarne,
         "lCarne",
         1,
         true,
         {QStringLiteral("Autenticar no Verso"), QStringLiteral("001 /012"), QStringLiteral("001 /001")}},
        {TRUVeBolLayOut::lReciboTopo,
         "lReciboTopo",
         2,
         true,
         {QStringLiteral("Recebemos o Título / Ausente"), QStringLiteral("17/19"), ficha}},
        {TRUVeBolLayOut::lFaturaDetal,
         "lFaturaDetal",
         3,
         true,
         {QStringLiteral("Detalhamento do Boleto:"), QStringLiteral("Mensalidade de fevereiro"),
          QStringLiteral("45apto 12"), QStringLiteral("CNPJ: 12.345.678/0001-95")}},
        {TRUVeBolLayOut::lTermica80mm,
         "lTermica80mm",
         3,
         false,
         {QStringLiteral("Autent.Mecânica - Ficha de Compensação"), QStringLiteral("001 /012")}},
        {TRUVeBolLayOut::lPrestaServicos,
         "lPrestaServicos",
         3,
         true,
         {QStringLiteral("Logo da Empresa"), QStringLiteral("Autenticação - Ficha de Compensação"),
          QStringLiteral("45apto 12"), QStringLiteral("CPF: 987.654.321-00")}},
        {TRUVeBolLayOut::lCarneA5,
         "lCarneA5",
         3,
         true,
         {QStringLiteral("( = ) Valor Pago"), ficha, LongAddress}},
    };
}

// Joins the fixture with the parameter interface, so the same SlipFixture also serves the plain
// TEST_F tests below under the name SlipStructure.
struct SlipLayouts : SlipFixture, ::testing::WithParamInterface<LayoutCase> {};

// Checks the finished file rather than the objects that produced it: page count, fonts, text and
// symbols are all taken from the PDF. The expected bar codes and PIX texts come from the titles
// themselves, so a change to the fixture's titles carries over to them.
TEST_P(SlipLayouts, PdfShowsTheFieldsAndEveryCodeReads) {
    const LayoutCase& c = GetParam();
    tresTitulos();
    fc.LayOut = c.layout;
    const QString pdf = fc.GerarPDF();
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    EXPECT_EQ(reporttest::pdfPages(pdf), c.pages);

    // Every font travels with the file.
    const QStringList fonts = QString::fromUtf8(reporttest::run(QStringLiteral("pdffonts"), {pdf}))
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .mid(2);
    // The first two lines of the pdffonts output, its heading and rule, were dropped above.
    // Without this check an empty list would skip the loop and pass with nothing examined.
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts) {
        // Columns are counted from the right because a font type may itself contain a blank. A row
        // such as "ABCDEF+Arial CID TrueType Identity-H yes yes yes 12 0" splits into 9 parts, and
        // index 9 - 5 = 4 is the "emb" column.
        const QStringList cols = f.split(u' ', Qt::SkipEmptyParts); // ... emb sub uni object generation
        // Stops the test before the index below could become negative on a line of another shape.
        ASSERT_GE(cols.size(), 6);
        EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << f.toStdString();
    }

    const QString text = pdfRawText(pdf);
    QStringList expected = c.texts;
    // Shown by each layout whatever its row says: the bank code with its check digit, the two
    // payers' documents, an amount and the assignor's line.
    expected << QStringLiteral("001-9") << QStringLiteral("987.654.321-00")
             << QStringLiteral("12.345.678/0001-95") << QStringLiteral("1.234,56")
             << QStringLiteral("PADARIA MODELO LTDA - CNPJ: 11.222.333/0001-81");
    for (const QString& e : expected)
        EXPECT_TRUE(text.contains(e)) << c.name << ": " << e.toStdString();
    // Both prepend calls add at the front, so the text looked for has two blanks before "Fone".
    // Together with the "Centro,  Vila" check it catches an address part that was left empty but
    // kept its separator.
    EXPECT_FALSE(text.contains(QStringLiteral("Fone: 1900000000").prepend(u' ').prepend(u' ')))
        << "double blank in the assignor address";
    EXPECT_FALSE(text.contains(QStringLiteral("Centro,  Vila"))) << c.name;

    // Dates: the documents', the processing days and the two due dates; the title without due date adds
    // none.
    const QSet<QString> allowed = {QStringLiteral("01/02/2025"), QStringLiteral("02/02/2025"),
                                   QStringLiteral("03/02/2025"), QStringLiteral("11/02/2025"),
                                   QStringLiteral("12/02/2025"), QStringLiteral("13/02/2025"),
                                   QStringLiteral("10/03/2025"), QStringLiteral("15/04/2025")};
    // Static, so the pattern is compiled once for the whole run of layouts. The word boundaries
    // keep it from matching inside a longer run of digits.
    static const QRegularExpression date(QStringLiteral("\\b\\d\\d/\\d\\d/\\d{4}\\b"));
    // Works only in one direction: a date outside the set fails, while an allowed date that was
    // not printed goes unnoticed.
    for (auto it = date.globalMatch(text); it.hasNext();) {
        const QString d = it.next().captured();
        EXPECT_TRUE(allowed.contains(d)) << c.name << ": " << d.toStdString();
    }

    QStringList itf, qr;
    // Each symbol arrives as its type, a colon and the data. The prefix is cut by its length, 5
    // characters for "I2/5:" and 8 for "QR-Code:"; symbols of another type are ignored.
    for (const QString& s : pdfSymbols(pdf, dir.path())) {
        if (s.startsWith(QStringLiteral("I2/5:")))
            itf << s.mid(5);
        else if (s.startsWith(QStringLiteral("QR-Code:")))
            qr << s.mid(8);
    }
    QStringList barcodes = codigosBarras();
    // The reader need not find the symbols in the order of the titles, so both sides are sorted.
    // Comparing the sorted lists still notices a lost, repeated or additional code.
    itf.sort();
    barcodes.sort();
    EXPECT_EQ(itf, barcodes) << c.name;
    QStringList emvs;
    // Only the first and the third title carry a PIX text. For a layout without QR code the list
    // stays empty and must equal an empty result.
    if (c.qr)
        emvs << boleto->ListadeBoletos()[0]->QrCode()->emv << boleto->ListadeBoletos()[2]->QrCode()->emv;
    qr.sort();
    emvs.sort();
    EXPECT_EQ(qr, emvs) << c.name;
    for (const QString& e : qr) {
        EXPECT_TRUE(e.startsWith(QStringLiteral("000201"))) << e.toStdString();
        // The last four characters are compared with a CRC computed from the text as it was read
        // back, so the check also covers what printing and reading did to it.
        EXPECT_EQ(e.right(4), brCodeCrc(e)) << e.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, SlipLayouts, ::testing::ValuesIn(layoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) {
                             // Becomes the last part of the test's name. GoogleTest accepts only
                             // letters, digits and underscores there, and each name only once, so
                             // the names in the table have to keep to that.
                             return std::string(i.param.name);
                         });

using SlipStructure = SlipFixture;

// Compares the built layouts with lPadrao as the reference: a band counts as present when the page
// has more of its marker than the plain slip has.
TEST_F(SlipStructure, OptionalBandsOnlyInTheirLayouts) {
    tresTitulos();
    // The two layouts must give the same texts in the same order, since the comparison is between
    // whole lists.
    EXPECT_EQ(build(TRUVeBolLayOut::lPadrao).allTexts(), build(TRUVeBolLayOut::lFatura).allTexts());
    struct Band {
        TRUVeBolLayOut layout;
        const char* marker;
    };
    const Band bands[] = {
        {TRUVeBolLayOut::lPadraoEntrega, "Motivo de nao entrega. (Para uso da empresa entregadora)"},
        {TRUVeBolLayOut::lPadraoEntrega2, "Data do Processamento"},
        {TRUVeBolLayOut::lPadraoPIX, "Pague esta cobrança com PIX"}};
    // Texts of the first title's page, the reference for the counts in the loop.
    const QStringList padrao = build(TRUVeBolLayOut::lPadrao).texts(0);
    for (const Band& b : bands) {
        const Built built = build(b.layout);
        EXPECT_EQ(built.report->PageCount(), 3);
        EXPECT_EQ(built.texts(0).count(QStringLiteral("Comprovante de Entrega")),
                  b.layout == TRUVeBolLayOut::lPadraoPIX ? 0 : 1);
        // Compared by count because a marker may also be a caption of the ordinary slip; a plain
        // contains() would then pass without the band.
        EXPECT_GT(built.texts(0).count(QString::fromUtf8(b.marker)),
                  padrao.count(QString::fromUtf8(b.marker)))
            << b.marker;
    }
    EXPECT_FALSE(padrao.contains(QStringLiteral("Pague esta cobrança com PIX")));
    // The PIX layout prints its code in the PIX band, not again on the slip; a title without PIX text hides
    // the box's code and its copy-and-paste line.
    const Built pix = build(TRUVeBolLayOut::lPadraoPIX);
    // Page 0 belongs to a title with PIX text: the bar code and one QR code make 2, and a QR code
    // repeated on the slip would make 3. Page 1 has no PIX text, so only the bar code remains.
    EXPECT_EQ(pix.count(0, PageItem::Barcode), 2);
    EXPECT_EQ(pix.count(1, PageItem::Barcode), 1);
    // Joined without a separator so that a text broken over several items is still found; its
    // first 40 characters are enough to recognise it.
    EXPECT_TRUE(pix.texts(0).join(QString()).contains(boleto->ListadeBoletos()[0]->QrCode()->emv.left(40)));
}

TEST_F(SlipStructure, CipBoxOnlyForBradescoTypes) {
    for (TRUVeTipoCobranca tipo : {TRUVeTipoCobranca::cobBancoDoBrasil, TRUVeTipoCobranca::cobBradesco}) {
        // A new object for each bank, so no title of the previous round is left in the list. It
        // has to be connected to fc again before anything can be built.
        boleto = std::make_unique<TRUVeBoleto>();
        boleto->SetRUVeBoletoFC(&fc);
        usarBanco(tipo);
        // Set for both banks, so where the box is absent it is the layout that left it out and not
        // a lack of data.
        boleto->Banco()->CIP = QStringLiteral("865");
        titulo("1", "98765432100", 50, QDate(2025, 3, 10), false)->SetCarteira(QStringLiteral("09"));
        const bool bradesco = tipo == TRUVeTipoCobranca::cobBradesco;
        for (TRUVeBolLayOut l : {TRUVeBolLayOut::lPadrao, TRUVeBolLayOut::lCarne, TRUVeBolLayOut::lReciboTopo,
                                 TRUVeBolLayOut::lFaturaDetal}) {
            const QStringList t = build(l).allTexts();
            // On a string list contains() compares whole items, so digits 865 inside a longer text
            // do not count.
            EXPECT_EQ(t.contains(QStringLiteral("CIP")), bradesco) << int(l);
            EXPECT_EQ(t.contains(QStringLiteral("865")), bradesco) << int(l);
        }
        // The A5 booklet shows it whatever the bank.
        EXPECT_TRUE(build(TRUVeBolLayOut::lCarneA5).allTexts().contains(QStringLiteral("865")));
    }
}

// Seven titles leave the last page partly filled in both layouts: 7 = 3 + 3 + 1 in the booklet and
// 2 + 2 + 2 + 1 with the receipt on top.
TEST_F(SlipStructure, TitlesPerPageAndPageSizes) {
    for (int i = 1; i <= 7; ++i)
        titulo(QByteArray::number(i).constData(), "98765432100", 10 * i, QDate(2025, 3, i), true);
    const Built carne = build(TRUVeBolLayOut::lCarne);
    // Must stop here on a wrong count, because the loop below asks for the pages by index.
    ASSERT_EQ(carne.report->PageCount(), 3);
    const int perPage[] = {3, 3, 1};
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(carne.texts(p).count(QStringLiteral("Autenticar no Verso")), perPage[p]) << p;
    const Built topo = build(TRUVeBolLayOut::lReciboTopo);
    ASSERT_EQ(topo.report->PageCount(), 4);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(topo.texts(p).count(QStringLiteral("Recibo do pagador")), p < 3 ? 2 : 1) << p;

    struct Size {
        TRUVeBolLayOut layout;
        double w, h;
    };
    for (const Size& s :
         {Size{TRUVeBolLayOut::lCarneA5, 210, 148}, Size{TRUVeBolLayOut::lTermica80mm, 270, 80},
          Size{TRUVeBolLayOut::lPadrao, 210, 297}}) {
        fc.LayOut = s.layout;
        // With an argument of 0 only one of the seven titles is printed, which is why a single
        // page is expected at the end.
        const QString pdf = fc.GerarPDF(0);
        const QString size = reporttest::pdfPageSize(pdf);
        // The size reads as width, "x", height and unit, so parts 0 and 2 are the numbers. 210 mm
        // is 210 / 25.4 * 72 = 595.28 pt; the tolerance of one point absorbs rounding.
        EXPECT_NEAR(size.section(u' ', 0, 0).toDouble(), reporttest::mmToPt(s.w), 1) << size.toStdString();
        EXPECT_NEAR(size.section(u' ', 2, 2).toDouble(), reporttest::mmToPt(s.h), 1) << size.toStdString();
        EXPECT_EQ(reporttest::pdfPages(pdf), 1);
    }
}

TEST_F(SlipStructure, DetailedInvoiceReverseSideAndAddressSize) {
    // "<Logradouro> 100   CEP: 13000000,  Centro, Vila Nova SP" is 46 characters plus the street.
    const QString tail = QStringLiteral(" 100   CEP: 13000000,  Centro, Vila Nova SP");
    // Only the middle title has a reverse side. The last one, without it again, shows that the
    // reverse does not carry over to the next title.
    for (bool verso : {false, true, false})
        titulo("9", "98765432100", 10, QDate(2025, 3, 10), false)->Verso = verso;
    struct Size {
        int length;
        double pt;
    };
    // The two sides of the limit: 73 characters is still printed at 9 points, 74 drops to 8.
    for (const Size& s : {Size{73, 9}, Size{74, 8}}) {
        // The street is filled up with as many letters as are needed for the complete line to
        // reach the wanted length.
        boleto->Cedente()->Logradouro = QString(s.length - int(tail.size()), u'R');
        const Built built = build(TRUVeBolLayOut::lFaturaDetal);
        ASSERT_EQ(built.report->PageCount(), 4);
        const QString address = boleto->Cedente()->Logradouro + tail;
        // Guards the setup itself: with another length the font size below would be tested away
        // from the limit.
        ASSERT_EQ(address.size(), s.length);
        // The size is checked only on an item that equals the address. Without this flag a
        // differently composed address would match nothing and the size check would be skipped
        // silently.
        bool found = false;
        for (const auto& it : built.report->Pages()[0].items)
            if (it.kind == PageItem::Text && it.text == address) {
                found = true;
                EXPECT_DOUBLE_EQ(it.font().pointSizeF(), s.pt) << s.length;
            }
        EXPECT_TRUE(found) << s.length;
        // Pages: one, two (front and reverse), one.
        EXPECT_FALSE(built.texts(0).contains(QStringLiteral("Remetente")));
        EXPECT_TRUE(built.texts(1).contains(QStringLiteral("Detalhamento do Boleto:")));
        EXPECT_TRUE(built.texts(2).contains(QStringLiteral("Remetente")));
        EXPECT_TRUE(built.texts(2).contains(QStringLiteral("Para uso dos Correios")));
        EXPECT_FALSE(built.texts(2).contains(QStringLiteral("Detalhamento do Boleto:")));
        EXPECT_TRUE(built.texts(3).contains(QStringLiteral("Detalhamento do Boleto:")));
    }
}

// One set of titles is changed step by step and rebuilt, so later checks see the changes made by
// the earlier ones.
TEST_F(SlipStructure, FieldRulesOnTheBuiltLayout) {
    tresTitulos();
    TRUVeTitulo* t = boleto->ListadeBoletos()[2];
    // Blanks alone count as no currency symbol and must print as R$, while the second title keeps
    // the US$ it was given.
    t->EspecieMod = QStringLiteral("  ");
    t->Instrucao1 = QStringLiteral("PRIMEIRA");
    t->Instrucao3 = QStringLiteral("TERCEIRA");
    boleto->ListadeBoletos()[1]->EspecieMod = QStringLiteral("US$");
    const Built padrao = build(TRUVeBolLayOut::lPadrao);
    EXPECT_TRUE(padrao.texts(2).contains(QStringLiteral("123"))); // neither CPF nor CNPJ: as stored
    EXPECT_TRUE(padrao.texts(2).contains(QStringLiteral("R$")));
    EXPECT_TRUE(padrao.texts(1).contains(QStringLiteral("US$")));
    // An amount of 0 leaves the slip's value box empty but prints on the delivery receipts.
    EXPECT_FALSE(padrao.texts(1).contains(QStringLiteral("0,00")));
    EXPECT_TRUE(build(TRUVeBolLayOut::lPadraoEntrega).texts(1).contains(QStringLiteral("0,00")));
    // Amounts do not follow the workstation's regional settings, on the service invoice neither.
    const QLocale before;
    // Under this locale the amount would read 1,234.56. The default is shared by the whole
    // process, so it is put back right after the build, before the checks that use its result.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // One decimal on input, so the expected "1.234,50" also shows that two are printed.
    boleto->ListadeBoletos()[0]->ValorDesconto = Currency(1234.5);
    const QStringList servicos0 = build(TRUVeBolLayOut::lPrestaServicos).texts(0);
    QLocale::setDefault(before);
    EXPECT_TRUE(servicos0.contains(QStringLiteral("1.234,56")));
    EXPECT_TRUE(servicos0.contains(QStringLiteral("1.234,50")));
    // No processing date: today's.
    boleto->ListadeBoletos()[1]->DataProcessamento = QDateTime();
    EXPECT_TRUE(build(TRUVeBolLayOut::lCarneA5)
                    .texts(1)
                    .contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    const QStringList servicos = build(TRUVeBolLayOut::lPrestaServicos).texts(2);
    const int msg = int(servicos.indexOf(QStringLiteral("Nao receber apos o vencimento")));
    // indexOf gives -1 when the message is absent, and mid(0, 2) would then compare two unrelated
    // items.
    ASSERT_GE(msg, 0);
    // Instrucao2 is not set in this test. The first and third instructions must follow the message
    // directly, with no empty line between them.
    EXPECT_EQ(servicos.mid(msg + 1, 2),
              (QStringList{QStringLiteral("PRIMEIRA"), QStringLiteral("TERCEIRA")}));

    // Receipt on top: the wallet and the assignor's modality for bank 1 only.
    struct Wallet {
        TRUVeTipoCobranca tipo;
        const char* modalidade;
        const char* printed;
    };
    // With cobBancoDoBrasil the modality follows the wallet after a slash, and one that is not a
    // number, "AB", prints as 0. With cobBradesco the item must be "17" alone; "17/19" would not
    // match, since whole items are compared.
    for (const Wallet& w : {Wallet{TRUVeTipoCobranca::cobBancoDoBrasil, "AB", "17/0"},
                            Wallet{TRUVeTipoCobranca::cobBradesco, "19", "17"}}) {
        boleto->Banco()->SetTipoCobranca(w.tipo);
        boleto->Cedente()->Modalidade = QString::fromLatin1(w.modalidade);
        for (int i = 0; i < 3; ++i) {
            boleto->ListadeBoletos()[i]->SetCarteira(QStringLiteral("17"));
            boleto->ListadeBoletos()[i]->SetNossoNumero(QString::number(i + 1));
        }
        EXPECT_TRUE(build(TRUVeBolLayOut::lReciboTopo).texts(0).contains(QString::fromLatin1(w.printed)))
            << w.printed;
    }
}

TEST_F(SlipStructure, BankCheckDigitAboveNinePrintsX) {
    // The table of factories is shared by the whole program. It is changed before SetTipoCobranca,
    // so that the bank chosen there is a FrameBank, and the previous entry is put back at the end
    // for the tests that follow.
    const auto previous =
        talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobBancoInter, &makeFrameBank);
    FrameBank::freeFieldSize = 25;
    // A check digit of 10 does not fit in one position, so it must appear as the letter in
    // "999-X".
    FrameBank::digit = 10;
    boleto->Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoInter);
    titulo("7", "98765432100", 10, QDate(2025, 3, 10), false);
    EXPECT_TRUE(build(TRUVeBolLayOut::lPadrao).texts(0).contains(QStringLiteral("999-X")));
    talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobBancoInter, previous);
}

} // namespace
