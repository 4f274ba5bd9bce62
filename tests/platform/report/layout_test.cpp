// Page building: breaks, bands kept whole or split, bottom alignment, headings of empty sections, bands
// printed from events, grids and roll paper.
#include "platform/base/eruve_exception.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "report_tools.h"

#include <gtest/gtest.h>
#include <map>

using namespace talvex::report;

namespace {

// One hit of find: page is the zero-based index into Pages(), rect the box in millimetres measured
// from the corner of the sheet. Margins are included in it, so a test compares a bottom edge with
// 297 - 10 and not with the 277 mm of usable height.
struct Placed {
    int page;
    QRectF rect;
};

// Where each text landed, from the prepared pages.
std::vector<Placed> find(const Report& r, const QString& text) {
    // The match is on the whole stored text, so A1 does not pick up A10. A missing text gives an
    // empty vector and a repeated one gives an entry for each copy, in page order; callers use
    // size() to count printings.
    std::vector<Placed> out;
    for (int p = 0; p < r.PageCount(); ++p)
        for (const PageItem& it : r.Pages()[size_t(p)].items)
            if (it.kind == PageItem::Text && it.text == text)
                out.push_back({p, it.rect});
    return out;
}

// Resolves the items through pageItemText with the page index, page count and print time, so page
// numbers come out as printed, where find compares the stored text. The list keeps the order of
// the items on the page, which lets a test check order and completeness in one comparison.
QStringList pageTexts(const Report& r, int page) {
    QStringList out;
    for (const PageItem& it : r.Pages()[size_t(page)].items)
        if (it.kind == PageItem::Text)
            out << pageItemText(it, page, r.PageCount(), r.PrintDateTime());
    return out;
}

// Table with a single integer field N holding 1 to count, so a printed number tells which record
// it came from. A count of 0 still declares the field but appends no record, as the empty report
// test needs.
MemoryTable numbers(int count) {
    MemoryTable t;
    t.AddField(QStringLiteral("N"), QMetaType::Int);
    for (int i = 1; i <= count; ++i)
        t.AppendRecord({i});
    return t;
}

// 270 mm of fixed rows on an A4 page with 10 mm margins leaves 7 mm: a grown memo band cannot fit there.
TEST(ReportLayout, GrownBandSplitsAtALineUnlessKeptTogether) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept together" : "split");
        MemoryTable rows = numbers(27);
        Report r;
        r.Page.MarginTop = r.Page.MarginBottom = 10;
        r.DataSource = &rows;
        r.AddBand(BandType::btDetail, 10)
            ->AddDBText(0, 0, 50, 5, QStringLiteral("N"), QStringLiteral("Linha "));
        // At its design height of 6 mm this band would fit in the 7 mm left, so the page break
        // comes from the memo's growth to twenty lines and not from the band as drawn.
        ReportBand* notes = r.AddBand(BandType::btSummary, 6);
        notes->KeepTogether = keep;
        auto* memo = notes->Add<ReportMemo>(0, 1, 100, 4);
        for (int i = 1; i <= 20; ++i)
            memo->Lines << QStringLiteral("Observação %1").arg(i, 2, 10, QLatin1Char('0'));
        notes->AddLabel(0, 5, 100, 4, QStringLiteral("Fim das observações"));

        reporttest::Files files;
        // PdfData prepares the report by itself when that has not been done yet, so the page count
        // and find have something to show only after this call.
        const QString pdf = files.write(QStringLiteral("x.pdf"), r.PdfData());
        ASSERT_EQ(r.PageCount(), 2);
        // Each line once, in order; split: the first on page 1 and the rest on page 2; kept: all on page 2.
        int previousPage = 0;
        for (int i = 1; i <= 20; ++i) {
            const auto at = find(r, QStringLiteral("Observação %1").arg(i, 2, 10, QLatin1Char('0')));
            ASSERT_EQ(at.size(), 1u) << i;
            EXPECT_GE(at[0].page, previousPage) << i;
            previousPage = at[0].page;
        }
        EXPECT_EQ(find(r, QStringLiteral("Observação 01"))[0].page, keep ? 1 : 0);
        EXPECT_EQ(find(r, QStringLiteral("Observação 20"))[0].page, 1);
        // Below the grown memo, on the page where the memo ends.
        const auto end = find(r, QStringLiteral("Fim das observações"));
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(end[0].page, 1);
        EXPECT_GT(end[0].rect.top(), find(r, QStringLiteral("Observação 20"))[0].rect.top());
        // No text below the bottom margin.
        for (int p = 0; p < r.PageCount(); ++p)
            for (const PageItem& it : r.Pages()[size_t(p)].items)
                EXPECT_LE(it.rect.bottom(), 297 - 10 + 0.01) << it.text.toStdString();
        const QString page1 = reporttest::pdfText(pdf, 1);
        EXPECT_EQ(page1.contains(QStringLiteral("Observação 01")), !keep);
        EXPECT_TRUE(reporttest::pdfText(pdf, 2).contains(QStringLiteral("Observação 20")));
    }
}

TEST(ReportLayout, FixedBandThatDoesNotFitMovesWhole) {
    MemoryTable rows = numbers(30);
    Report r;
    r.DataSource = &rows;
    // The two texts sit at 0 and 7 mm of a 12 mm band, so a band cut at a page end would leave A
    // and B of one record on different pages.
    ReportBand* d = r.AddBand(BandType::btDetail, 12);
    d->AddDBText(0, 0, 50, 5, QStringLiteral("N"), QStringLiteral("A"));
    d->AddDBText(0, 7, 50, 5, QStringLiteral("N"), QStringLiteral("B"));
    r.Prepare();
    ASSERT_EQ(r.PageCount(), 2);
    for (int n = 1; n <= 30; ++n) {
        const auto a = find(r, QStringLiteral("A%1").arg(n));
        const auto b = find(r, QStringLiteral("B%1").arg(n));
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(a[0].page, b[0].page) << n;
    }
    // 287 mm of room takes 23 bands of 12 mm.
    EXPECT_EQ(find(r, QStringLiteral("A24"))[0].page, 1);
    // The default margins are 5 mm each: 23 bands take 276 of 297 - 10 = 287 mm and a 24th would
    // need 288, so record 23 stays on the first page and the last seven go to the second.
    EXPECT_EQ(find(r, QStringLiteral("A23"))[0].page, 0);
}

TEST(ReportLayout, BottomAlignedBandSitsOnThePageFooter) {
    Report r;
    r.Page.MarginBottom = 8;
    r.AddBand(BandType::btTitle, 10)->AddLabel(0, 0, 100, 5, QStringLiteral("Fatura"));
    ReportBand* slip = r.AddBand(BandType::btSummary, 30);
    // Without this the slip would print right below the title. With it the band's lower edge meets
    // the footer: the label at 25 to 30 mm of the band then covers 274 to 279 mm of the sheet,
    // since 297 - 8 - 10 = 279.
    slip->AlignToBottom = true;
    slip->AddLabel(0, 25, 100, 5, QStringLiteral("Ficha de Compensação"));
    r.AddBand(BandType::btFooter, 10)->AddLabel(0, 2, 100, 5, QStringLiteral("Rodapé"));

    reporttest::Files files;
    const QString pdf = files.write(QStringLiteral("b.pdf"), r.PdfData());
    ASSERT_EQ(reporttest::pdfPages(pdf), 1);
    const auto words = reporttest::pdfWords(pdf, 1);
    const auto* ficha = reporttest::findWord(words, QStringLiteral("Ficha"));
    const auto* rodape = reporttest::findWord(words, QStringLiteral("Rodapé"));
    ASSERT_TRUE(ficha && rodape);
    // The slip's last line ends where the footer (10 mm above the 8 mm margin) starts.
    const double footerTop = reporttest::mmToPt(297 - 8 - 10);
    EXPECT_LT(ficha->yMax, footerTop + 1);
    EXPECT_GT(ficha->yMin, footerTop - reporttest::mmToPt(5) - 1);
    EXPECT_GT(rodape->yMin, footerTop);
}

TEST(ReportLayout, BottomAlignedDetailBandsStackAtTheFootInTheirOrder) {
    // A receipt and a slip under each record's invoice: both at the foot, the receipt above the slip, one
    // page per record.
    Report r;
    r.Page.MarginBottom = 0;
    int records = 0;
    // With no DataSource this handler supplies the records: it is asked with a number counted from
    // 1 and ends the run by returning false, here at 3, so two records print.
    r.OnNeedData = [&](int recNo) { return (records = recNo) <= 2; };
    r.AddBand(BandType::btDetail, 40)->AddLabel(0, 0, 100, 5, QStringLiteral("Fatura"));
    ReportBand* receipt = r.AddBand(BandType::btDetail, 50);
    receipt->AlignToBottom = true;
    receipt->AddLabel(0, 0, 100, 5, QStringLiteral("Recibo"));
    ReportBand* slip = r.AddBand(BandType::btDetail, 100);
    slip->AlignToBottom = true;
    slip->AddLabel(0, 95, 100, 5, QStringLiteral("Ficha"));
    r.Prepare();
    ASSERT_EQ(r.PageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        double recibo = -1, ficha = -1;
        for (const auto& it : r.Pages()[size_t(p)].items) {
            if (it.text == QStringLiteral("Recibo"))
                recibo = it.rect.top();
            if (it.text == QStringLiteral("Ficha"))
                ficha = it.rect.top();
        }
        // With no bottom margin the 100 mm slip covers 197 to 297 and the 50 mm receipt 147 to
        // 197. The slip's text lies 95 mm into its band, at 292.
        EXPECT_NEAR(recibo, 297 - 150, 0.01) << p;
        EXPECT_NEAR(ficha, 297 - 5, 0.01) << p;
    }
}

TEST(ReportLayout, HeadingsPrintOnlyWithTheirSection) {
    MemoryTable masters = numbers(2);
    MemoryTable empty;
    empty.AddField(QStringLiteral("X"));
    Report r;
    r.DataSource = &masters;
    r.AddBand(BandType::btDetail, 5)->AddDBText(0, 0, 50, 5, QStringLiteral("N"), QStringLiteral("Mestre "));
    // A column header and a detail but no footer: with no record there is nothing to head, so the
    // header is held back under both master records.
    ReportSubDetail* silent = r.AddSubDetail();
    silent->DataSource = &empty;
    silent->AddBand(BandType::btColumnHeader, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("Cabeçalho vazio"));
    silent->AddBand(BandType::btDetail, 5)->AddDBText(0, 0, 50, 5, QStringLiteral("X"));
    ReportSubDetail* closing = r.AddSubDetail();
    closing->DataSource = &empty;
    closing->AddBand(BandType::btTitle, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("Título do rodapé"));
    closing->AddBand(BandType::btFooter, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("Total: 0"));
    r.Prepare();
    EXPECT_TRUE(find(r, QStringLiteral("Cabeçalho vazio")).empty());
    // With a footer band the empty sub-detail still closes, and its heading comes with it.
    EXPECT_EQ(find(r, QStringLiteral("Título do rodapé")).size(), 2u);
    EXPECT_EQ(find(r, QStringLiteral("Total: 0")).size(), 2u);
    EXPECT_LT(find(r, QStringLiteral("Mestre 1"))[0].rect.top(),
              find(r, QStringLiteral("Total: 0"))[0].rect.top());
}

TEST(ReportLayout, EmptyReportStillPrintsTitleSummaryAndFooter) {
    MemoryTable none = numbers(0);
    Report r;
    r.DataSource = &none;
    r.AddBand(BandType::btTitle, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("Título"));
    r.AddBand(BandType::btColumnHeader, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("Colunas"));
    r.AddBand(BandType::btDetail, 5)->AddDBText(0, 0, 50, 5, QStringLiteral("N"), QStringLiteral("Linha "));
    r.AddBand(BandType::btSummary, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("Resumo"));
    r.AddBand(BandType::btFooter, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("Rodapé"));
    r.Prepare();
    ASSERT_EQ(r.PageCount(), 1);
    // Comparing the whole list also proves that no detail line printed. Unlike the sub-detail
    // without a footer in the test above, the main column header comes out even with no record
    // below it.
    EXPECT_EQ(pageTexts(r, 0), (QStringList{QStringLiteral("Título"), QStringLiteral("Colunas"),
                                            QStringLiteral("Resumo"), QStringLiteral("Rodapé")}));
}

// The receipt pattern: the summary band prints one line per selected row itself, then carries the last row.
TEST(ReportLayout, BandPrintedFromAnEventCarriesTheValuesOfThatMoment) {
    const QList<int> selected{3, 7, 9};
    Report r;
    QString value;
    ReportBand* line = r.AddBand(BandType::btSummary, 5);
    auto* text = line->AddLabel(0, 0, 50, 5, QString());
    // Both captures are by reference, so the label takes the content that value has at the moment
    // the band is laid out, not the one it had when the handler was set.
    text->OnBeforePrint = [&](QString& t, bool&) { t = QStringLiteral("Parcela ") + value; };
    ReportBand* total = r.AddBand(BandType::btSummary, 5);
    total->AddLabel(0, 0, 50, 5, QStringLiteral("TOTAL"));
    int events = 0;
    // Trace for 3, 7, 9: the first pass just stores 3; the second prints the band with 3 and
    // stores 7; the third prints 7 and stores 9. When the handler returns, the band's own normal
    // printing puts out 9, so three lines need two PrintBand calls.
    line->OnBeforePrint = [&](ReportBand& self, bool&) {
        ++events;
        for (int i = 0; i < selected.size(); ++i) {
            if (i > 0)
                r.PrintBand(&self);
            value = QString::number(selected[i]);
        }
    };
    r.Prepare();
    // PrintBand must not fire this band event again: the handler itself calls it, so it would
    // otherwise recurse without end.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(pageTexts(r, 0), (QStringList{QStringLiteral("Parcela 3"), QStringLiteral("Parcela 7"),
                                            QStringLiteral("Parcela 9"), QStringLiteral("TOTAL")}));
    EXPECT_THROW(r.PrintBand(line), ERUVeException); // outside a preparation
}

TEST(ReportLayout, DetailGridPlacesRecordsSideBySide) {
    MemoryTable rows = numbers(5);
    Report r;
    r.DataSource = &rows;
    ReportBand* coupon = r.AddBand(BandType::btDetail, 40);
    coupon->Columns = 2;
    coupon->ColumnSpacing = 10;
    coupon->AddDBText(0, 0, 50, 5, QStringLiteral("N"), QStringLiteral("Cupom "));
    r.AddBand(BandType::btSummary, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("Fim"));
    r.Prepare();
    auto at = [&](int n) { return find(r, QStringLiteral("Cupom %1").arg(n)).at(0).rect; };
    EXPECT_DOUBLE_EQ(at(1).top(), at(2).top());
    // The 200 mm between the margins less the 10 mm gap leave two columns of 95 mm, so the second
    // starts 105 mm to the right of the first.
    EXPECT_NEAR(at(2).left() - at(1).left(), (200 - 10) / 2.0 + 10, 0.01);
    EXPECT_DOUBLE_EQ(at(3).left(), at(1).left());
    EXPECT_NEAR(at(3).top() - at(1).top(), 40, 0.01);
    EXPECT_NEAR(at(5).top() - at(3).top(), 40, 0.01);
    // Five records fill two rows and half of a third. The summary starts below the whole of that
    // last row, 40 mm under the top of coupon 5, and not beside it.
    EXPECT_NEAR(find(r, QStringLiteral("Fim"))[0].rect.top() - at(5).top(), 40, 0.01);
}

TEST(ReportLayout, HiddenBandsTakeNoRoomAndChildrenFollowTheirParent) {
    MemoryTable rows;
    rows.AddField(QStringLiteral("OBS"));
    rows.AppendRecord({QStringLiteral("primeira")});
    rows.AppendRecord({QStringLiteral("   ")});
    rows.AppendRecord({QStringLiteral("terceira")});
    Report r;
    r.DataSource = &rows;
    ReportBand* d = r.AddBand(BandType::btDetail, 5);
    d->AddLabel(0, 0, 30, 5, QStringLiteral("Registro"));
    ReportBand* obs = d->AddChild(6);
    obs->AddDBText(0, 0, 100, 5, QStringLiteral("OBS"), QStringLiteral("Observação: "));
    // While the report runs, the table stands on the record being printed, so the handler can read
    // the field straight from rows. Clearing printIt drops the band and its 6 mm.
    obs->OnBeforePrint = [&](ReportBand&, bool& printIt) {
        printIt = !rows.FieldByName(QStringLiteral("OBS")).AsString().trimmed().isEmpty();
    };
    r.Prepare();
    const auto regs = find(r, QStringLiteral("Registro"));
    ASSERT_EQ(regs.size(), 3u);
    // Record 1 takes 5 mm for the parent and 6 mm for its child, record 2 just the parent's 5 mm.
    // The child of record 3 starts right under its parent, 5 mm down.
    EXPECT_NEAR(regs[1].rect.top() - regs[0].rect.top(), 11, 0.01);
    EXPECT_NEAR(regs[2].rect.top() - regs[1].rect.top(), 5, 0.01);
    EXPECT_NEAR(find(r, QStringLiteral("Observação: terceira"))[0].rect.top() - regs[2].rect.top(), 5, 0.01);
}

TEST(ReportLayout, NestedGroupsCloseInnermostFirstWithTheirOwnSums) {
    MemoryTable t;
    t.AddField(QStringLiteral("UF"));
    t.AddField(QStringLiteral("CIDADE"));
    t.AddField(QStringLiteral("VALOR"), QMetaType::Double);
    t.AppendRecord({QStringLiteral("SP"), QStringLiteral("Campinas"), 10.0});
    t.AppendRecord({QStringLiteral("SP"), QStringLiteral("Campinas"), 5.5});
    t.AppendRecord({QStringLiteral("SP"), QStringLiteral("Santos"), 1.0});
    t.AppendRecord({QStringLiteral("RJ"), QStringLiteral("Niterói"), 2.25});
    Report r;
    r.DataSource = &t;
    // The order of AddGroup sets the nesting: UF is the outer group and CIDADE the inner one, so a
    // change of UF closes the open CIDADE first.
    for (const QString& field : {QStringLiteral("UF"), QStringLiteral("CIDADE")}) {
        ReportGroup* g = r.AddGroup(field);
        g->AddHeader(5)->AddDBText(0, 0, 80, 5, field, field + u' ');
        // One result element per footer, on the same field but with its own range: CIDADE gets 10
        // + 5.5 = 15.50 for Campinas and 1.00 for Santos, UF gets 16.50 for SP. The detail prints
        // the field as it is, "5,5", whereas the results have two decimals.
        auto* sum = g->AddFooter(5)->Add<ReportDBResult>(0, 0, 80, 5);
        sum->Caption = QStringLiteral("Soma ") + field + u' ';
        sum->DataField = QStringLiteral("VALOR");
    }
    r.AddBand(BandType::btDetail, 5)->AddDBText(0, 0, 80, 5, QStringLiteral("VALOR"));
    r.Prepare();
    EXPECT_EQ(pageTexts(r, 0),
              (QStringList{"UF SP", "CIDADE Campinas", "10", "5,5", "Soma CIDADE 15,50", "CIDADE Santos", "1",
                           "Soma CIDADE 1,00", "Soma UF 16,50", "UF RJ", "CIDADE Niterói", "2,25",
                           "Soma CIDADE 2,25", "Soma UF 2,25"}));
}

// Sums are exact money: a double total of this size prints its cents wrong (fifteen significant digits),
// and numeric columns arrive as decimal text.
TEST(ReportLayout, SummaryResultsAreExactMoney) {
    // The first case needs sixteen significant digits. The second adds up to 98765432109876.555
    // and must end in ,56, so the half cent rounds up. The third holds a value and a null, and the
    // count of 1 shows that nulls are left out.
    const struct {
        QMetaType::Type type;
        QVariantList values;
        ReportDBResult::Aggregate function;
        const char* esperado;
    } casos[] = {
        {QMetaType::Double,
         {12345678901234.0, 0.56},
         ReportDBResult::Aggregate::Sum,
         "12.345.678.901.234,56"},
        {QMetaType::QString,
         {QStringLiteral("98765432109876.54"), QStringLiteral("0.01"), QStringLiteral("0.0050")},
         ReportDBResult::Aggregate::Sum,
         "98.765.432.109.876,56"},
        {QMetaType::QString, {QStringLiteral("3"), QVariant()}, ReportDBResult::Aggregate::Count, "1,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        MemoryTable t;
        t.AddField(QStringLiteral("VALOR"), c.type);
        for (const QVariant& v : c.values)
            t.AppendRecord({v});
        Report r;
        r.DataSource = &t;
        // A band without elements: the records still run and feed the result, but leave no text,
        // so the page list holds the result alone.
        r.AddBand(BandType::btDetail, 5);
        auto* soma = r.AddBand(BandType::btSummary, 5)->Add<ReportDBResult>(0, 0, 80, 5);
        soma->DataField = QStringLiteral("VALOR");
        soma->Function = c.function;
        r.Prepare();
        EXPECT_EQ(pageTexts(r, 0), QStringList{QString::fromUtf8(c.esperado)});
    }
}

TEST(ReportLayout, RollPaperIsOnePageAsLongAsItsContents) {
    MemoryTable rows = numbers(100);
    Report r;
    r.Page.Paper = PaperSize::Custom;
    r.Page.PaperWidth = 80;
    // The length follows from the contents: 100 items of 4 mm, the 6 mm footer and two margins of
    // 2 mm give a sheet of 410 mm, and the rows do not break into pages.
    r.Page.UnlimitedHeight = true;
    r.Page.MarginLeft = r.Page.MarginRight = r.Page.MarginTop = r.Page.MarginBottom = 2;
    r.DataSource = &rows;
    r.AddBand(BandType::btDetail, 4)->AddDBText(0, 0, 70, 4, QStringLiteral("N"), QStringLiteral("Item "));
    r.AddBand(BandType::btFooter, 6)->AddLabel(0, 0, 70, 4, QStringLiteral("Obrigado"));
    reporttest::Files files;
    const QString pdf = files.write(QStringLiteral("roll.pdf"), r.PdfData());
    ASSERT_EQ(r.PageCount(), 1);
    EXPECT_NEAR(r.Pages()[0].size.height(), 2 + 400 + 6 + 2, 0.01);
    EXPECT_EQ(reporttest::pdfPages(pdf), 1);
    EXPECT_EQ(reporttest::pdfPageSize(pdf).section(u' ', 0, 0).toDouble() > 226 &&
                  reporttest::pdfPageSize(pdf).section(u' ', 0, 0).toDouble() < 228,
              true)
        << reporttest::pdfPageSize(pdf).toStdString();
    EXPECT_TRUE(reporttest::pdfText(pdf).contains(QStringLiteral("Item 100")));
}

TEST(ReportLayout, PageFrameAndForcedBreaksPerRecord) {
    MemoryTable orders = numbers(3);
    Report r;
    r.Page.Landscape = true;
    r.DataSource = &orders;
    // A record needs 5 mm for the order and 10 mm for its two lines, so all three would fit on one
    // page; the three pages come from this break.
    r.PageBreakBetweenRecords = true;
    r.AddBand(BandType::btHeader, 6)->AddLabel(0, 0, 80, 5, QStringLiteral("Cabeçalho da página"));
    r.AddBand(BandType::btDetail, 5)->AddDBText(0, 0, 80, 5, QStringLiteral("N"), QStringLiteral("Ordem "));
    ReportSubDetail* lines = r.AddSubDetail();
    lines->OnNeedData = [](int recNo) { return recNo <= 2; };
    auto* l = lines->AddBand(BandType::btDetail, 5)->AddLabel(0, 0, 80, 5, QString());
    l->OnBeforePrint = [lines](QString& t, bool&) { t = QStringLiteral("linha %1").arg(lines->RecNo()); };
    reporttest::Files files;
    const QString pdf = files.write(QStringLiteral("l.pdf"), r.PdfData());
    ASSERT_EQ(r.PageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(pageTexts(r, p),
                  (QStringList{QStringLiteral("Cabeçalho da página"), QStringLiteral("Ordem %1").arg(p + 1),
                               QStringLiteral("linha 1"), QStringLiteral("linha 2")}));
    EXPECT_EQ(reporttest::pdfPageSize(pdf), QStringLiteral("842 x 595"));
}

TEST(ReportLayout, HandlerErrorLeavesNoPages) {
    Report r;
    r.AddBand(BandType::btTitle, 5)->AddLabel(0, 0, 50, 5, QStringLiteral("ok"));
    // A successful run first, leaving one page. The zero after the failing run then shows that the
    // earlier pages were dropped too, not just the ones in progress.
    r.Prepare();
    ASSERT_EQ(r.PageCount(), 1);
    ReportBand* bad = r.AddBand(BandType::btSummary, 5);
    bad->Add<ReportImage>(0, 0, 10, 10)->OnBeforePrint = [](QString&, bool&) {
        ReportImage img;
        img.LoadFromFile(QStringLiteral("/nonexistent/logo.png"));
    };
    EXPECT_THROW(r.Prepare(), ERUVeException);
    EXPECT_EQ(r.PageCount(), 0);
    EXPECT_FALSE(r.Prepared());
}

// Lines of Latin text are measured from their characters' advances, kept per font; every width must still be
// the one the text engine gives the whole line, in fonts that join letters into ligatures too.
TEST(ReportLayout, TextsMeasureAsTheirWholeLine) {
    const std::vector<QFont> fonts{
        ReportFont(QStringLiteral("Arial"), 8), ReportFont(QStringLiteral("Courier New"), 9, true),
        ReportFont(QStringLiteral("Times New Roman"), 10.5, false, true),
        ReportFont(QStringLiteral("DejaVu Sans"), 7), // ligatures: "ffi" is one glyph
    };
    const QStringList texts{
        QStringLiteral("office fi ffl fjord"),
        QStringLiteral("Ação Ótima ÇÑ 1.234.567,89"),
        QStringLiteral("R$ -1.000,00 (11) 3333-0001 cliente1@example.com"),
        QStringLiteral("PRODUTO – “aspas” € ½"),
        QStringLiteral("x\u0301 Ελληνικά"),
    };
    Report r;
    ReportBand* b = r.AddBand(BandType::btTitle, 200);
    for (size_t f = 0; f < fonts.size(); ++f)
        for (qsizetype t = 0; t < texts.size(); ++t) {
            auto* l = b->AddLabel(0, 5 * double(t + texts.size() * qsizetype(f)), 10, 4, texts[t]);
            l->Font = fonts[f];
            l->AutoSize = true;
        }
    r.Prepare();
    int seen = 0;
    for (const PageItem& it : r.Pages()[0].items) {
        if (it.kind != PageItem::Text)
            continue;
        ++seen;
        // An auto-sized box is the measured text plus 0.2 mm. The comparison allows for rounding
        // in the last few bits only, so an advance that differs from the whole line's measure
        // fails.
        EXPECT_DOUBLE_EQ(it.rect.width(), ReportTextWidth(it.text, it.font()) + 0.2)
            << it.font().family().toStdString() << ": " << it.text.toStdString();
    }
    EXPECT_EQ(seen, int(fonts.size()) * int(texts.size()));
}

} // namespace

namespace {

TEST(ReportLayout, SubDetailOnTheMastersDataPrintsOncePerMasterRecord) {
    MemoryTable orders = numbers(3);
    Report r;
    r.DataSource = &orders;
    r.AddBand(BandType::btDetail, 5)->AddDBText(0, 0, 50, 5, QStringLiteral("N"), QStringLiteral("Pedido "));
    ReportSubDetail* block = r.AddSubDetail();
    // The same table as the master's, already standing on the current order. The sub-detail has to
    // print that one record and not walk the table, which would put Bloco 1 to Bloco 3 under the
    // first order.
    block->DataSource = &orders;
    block->AddBand(BandType::btDetail, 5)
        ->AddDBText(0, 0, 50, 5, QStringLiteral("N"), QStringLiteral("Bloco "));
    r.Prepare();
    EXPECT_EQ(pageTexts(r, 0),
              (QStringList{"Pedido 1", "Bloco 1", "Pedido 2", "Bloco 2", "Pedido 3", "Bloco 3"}));
}

} // namespace

namespace {

TEST(ReportLayout, RecordBandsKeptTogetherMoveAsOne) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "record kept together" : "bands on their own");
        MemoryTable slips = numbers(3);
        Report r;
        r.DataSource = &slips;
        // After two records 42 mm are left. On their own, the 40 mm receipt stays on page 1 and
        // the 80 mm slip moves; kept together, the 120 mm record is fitted as a whole and both
        // move.
        r.KeepRecordTogether = keep;
        r.AddBand(BandType::btDetail, 40)
            ->AddDBText(0, 0, 80, 5, QStringLiteral("N"), QStringLiteral("Recibo "));
        r.AddBand(BandType::btDetail, 80)
            ->AddDBText(0, 0, 80, 5, QStringLiteral("N"), QStringLiteral("Ficha "));
        r.AddBand(BandType::btFooter, 5)->AddLabel(0, 0, 80, 5, QStringLiteral("Rodapé"));
        r.Prepare();
        // Two records take 240 of the 282 mm; the third receipt fits below them, its slip does not.
        ASSERT_EQ(r.PageCount(), 2);
        EXPECT_EQ(find(r, QStringLiteral("Recibo 3"))[0].page, keep ? 1 : 0);
        EXPECT_EQ(find(r, QStringLiteral("Ficha 3"))[0].page, 1);
        EXPECT_EQ(find(r, QStringLiteral("Recibo 3")).size(), 1u);
        EXPECT_EQ(find(r, QStringLiteral("Rodapé")).size(), 2u);
    }
}

} // namespace

namespace {

TEST(ReportLayout, MemoWrapsWithinItsWidthAndGrowsTheBand) {
    const QString text =
        QStringLiteral("O cliente declara ter recebido os serviços descritos nesta ordem em perfeitas "
                       "condições de uso e funcionamento, sem qualquer ressalva.");
    for (Qt::Alignment align : {Qt::AlignLeft, Qt::AlignJustify}) {
        SCOPED_TRACE(align == Qt::AlignLeft ? "left" : "justified");
        Report r;
        ReportBand* b = r.AddBand(BandType::btTitle, 5);
        // With the default 5 mm left margin the memo covers 15 to 55 mm of the sheet, the bounds
        // checked below.
        auto* memo = b->Add<ReportMemo>(10, 0, 40, 4);
        memo->Lines << text;
        memo->Alignment = align | Qt::AlignTop;
        b->AddLabel(10, 4.5, 40, 4, QStringLiteral("Assinatura"));
        r.Prepare();
        // A line may arrive as several items, for instance the words of a justified one, so they
        // are collected by their top. Items of one line share the same value, and the map's
        // ascending keys give the lines in reading order.
        std::map<double, QStringList> rows; // words by line
        double right = 0;
        for (const PageItem& it : r.Pages()[0].items) {
            if (it.kind != PageItem::Text || it.text == QStringLiteral("Assinatura"))
                continue;
            rows[it.rect.top()] << it.text;
            EXPECT_GE(it.rect.left(), 15 - 0.01);
            const double end = it.rect.left() + ReportTextWidth(it.text, it.font());
            EXPECT_LE(end, 55 + 0.05) << it.text.toStdString();
            right = std::max(right, end);
        }
        ASSERT_GE(rows.size(), 4u);
        QStringList words;
        for (const auto& [top, parts] : rows)
            words << parts.join(u' ');
        EXPECT_EQ(words.join(u' '), text);
        if (align == Qt::AlignJustify)
            EXPECT_NEAR(right, 55, 0.2);
        // The label under the memo moves down with it.
        const auto sign = find(r, QStringLiteral("Assinatura"));
        EXPECT_GT(sign[0].rect.top(), rows.rbegin()->first);
    }
}

} // namespace

TEST(ReportLayout, LinesMarkedToStretchFollowTheGrownRow) {
    Report r;
    ReportBand* b = r.AddBand(BandType::btTitle, 4);
    auto* memo = b->Add<ReportMemo>(0, 0, 20, 4);
    memo->Lines << QStringLiteral("uma descrição longa que ocupa várias linhas da coluna estreita");
    auto* estica = b->Add<ReportShape>(20, 0, 0, 4);
    estica->Shape = ReportShape::Kind::VerticalLine;
    estica->StretchWithBand = true;
    auto* fixa = b->Add<ReportShape>(30, 0, 0, 4);
    fixa->Shape = ReportShape::Kind::VerticalLine;
    r.Prepare();
    double bandBottom = 0;
    std::map<double, double> lineEnds; // by x
    for (const PageItem& it : r.Pages()[0].items) {
        if (it.kind == PageItem::Text)
            bandBottom = std::max(bandBottom, it.rect.bottom());
        if (it.kind == PageItem::Line)
            lineEnds[it.p1.x()] = std::max(it.p1.y(), it.p2.y());
    }
    const double top = r.Page.MarginTop;
    // Makes sure the row really grew past twice its 4 mm; otherwise the stretched and the fixed
    // line would end at the same height and the test would prove nothing.
    ASSERT_GT(bandBottom - top, 8.0);
    EXPECT_NEAR(lineEnds[r.Page.MarginLeft + 20], bandBottom, 0.05);
    EXPECT_NEAR(lineEnds[r.Page.MarginLeft + 30], top + 4, 0.05);
}

TEST(ReportLayout, AppendedPagesKeepTheirOwnNumbers) {
    auto relatorio = [](int linhas) {
        auto r = std::make_unique<Report>();
        // Two bands of 100 mm fit in the 282 mm above the footer, so one row makes one page and
        // five rows make three.
        ReportBand* d = r->AddBand(BandType::btDetail, 100);
        d->AddLabel(0, 0, 20, 5, QStringLiteral("x"));
        // linhas is captured by value because the handler stays in the report after the lambda has
        // returned.
        r->OnNeedData = [linhas](int n) { return n <= linhas; };
        auto* folha = r->AddBand(BandType::btFooter, 5)->Add<ReportSystemInfo>(0, 0, 40, 5);
        folha->Info = SystemInfo::PageOfPages;
        folha->PageOfPagesFormat = QStringLiteral("FOLHA %1/%2");
        r->Prepare();
        return r;
    };
    const auto um = relatorio(1), tres = relatorio(5);
    ASSERT_EQ(tres->PageCount(), 3);
    Report junto;
    junto.ClearPages();
    junto.AppendPages(*um);
    junto.AppendPages(*tres);
    ASSERT_EQ(junto.PageCount(), 4);
    const QStringList esperado{QStringLiteral("FOLHA 1/1"), QStringLiteral("FOLHA 1/3"),
                               QStringLiteral("FOLHA 2/3"), QStringLiteral("FOLHA 3/3")};
    // pageTexts passes the joined report's index and its count of 4, yet the texts must still read
    // 1/1 and then 1/3 to 3/3: appended pages carry the numbering of the report they came from.
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(pageTexts(junto, p).contains(esperado[p])) << p;
    EXPECT_THROW(junto.AppendPages(junto), ERUVeException);
    junto.ClearPages();
    EXPECT_EQ(junto.PageCount(), 0);
}
