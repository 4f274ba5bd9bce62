#pragma once

#include "platform/base/currency.h"
#include "platform/report/report_page.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace talvex::report {

class ReportDataSource;
class ReportBand;
class ReportSection;
class Report;
class ReportEngine;

// Layout units are millimetres, font sizes points. Positions of elements are relative to their band.

enum class PaperSize { A4, A5, Letter, Legal, Custom };

struct ReportPageSetup {
    PaperSize Paper = PaperSize::A4;
    double PaperWidth = 210;  // Custom only, mm
    double PaperHeight = 297; // Custom only, mm
    bool Landscape = false;
    // Roll paper: one page as long as its contents; a continuous form is at least MinimumHeight (mm) tall,
    // its footer at the bottom.
    bool UnlimitedHeight = false;
    double MinimumHeight = 0;
    double MarginLeft = 5, MarginTop = 5, MarginRight = 5, MarginBottom = 5;
    int Copies = 1;
    bool Duplex = false;
    // Printing keeps the printer's own sheet and puts the page on it unscaled at its top-left corner, as
    // forms smaller than the sheet are printed.
    bool ForcePaperEmulation = false;

    QSizeF Size() const; // paper size in mm as printed (landscape applied)
    double PrintableWidth() const { return Size().width() - MarginLeft - MarginRight; }
};

struct ReportBorders {
    bool Left = false, Top = false, Right = false, Bottom = false;
    double Width = 0.2; // mm
    QColor Color = Qt::black;
    void SetAll(bool on) { Left = Top = Right = Bottom = on; }
    bool Any() const { return Left || Top || Right || Bottom; }
};

// ---- Elements

class ReportElement {
public:
    virtual ~ReportElement() = default;

    QString Name;
    double Left = 0, Top = 0, Width = 20, Height = 4.5;
    bool Visible = true;
    QFont Font;
    QColor Color = Qt::black;
    QColor Background = Qt::transparent;
    ReportBorders Borders;
    // Runs before the element prints: texts may be changed, printIt false leaves it out of this band.
    std::function<void(QString& text, bool& printIt)> OnBeforePrint;

    ReportBand* Band() const { return m_band; }

protected:
    friend class ReportBand;
    friend class ReportEngine;
    ReportBand* m_band = nullptr;

private:
    // What the engine found the element to be, worked out once: it asks for every record.
    mutable unsigned m_kind = 0;
};

class ReportLabel : public ReportElement {
public:
    QString Caption;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = false;
    bool AutoSize = false;   // width follows the text
    bool AutoExpand = false; // height follows the text and the band grows with it
    int Rotation = 0;        // 0 or 90
    // Texts wider than the element lose a point at a time down to this size (0: never shrink).
    double ShrinkToFitMinSize = 0;
    // A line wider than the element ends in "…" within it instead of running over its neighbour (a fixed
    // width without word wrap only).
    bool Elide = false;

    virtual QString Text() const { return Caption; }
};

// A field value with the caption printed in front of it.
class ReportDBText : public ReportLabel {
public:
    QString DataField;
    ReportDataSource* DataSource = nullptr; // none: the data source of the band's section
    QString DisplayMask;                    // overrides the field's display format

    QString Text() const override;
};

class ReportMemo : public ReportLabel {
public:
    ReportMemo() {
        WordWrap = true;
        AutoExpand = true;
    }
    QStringList Lines;
    QString Text() const override { return Lines.join(u'\n'); }
};

class ReportDBMemo : public ReportMemo {
public:
    QString DataField;
    ReportDataSource* DataSource = nullptr;
    QString Text() const override;
};

// HTML subset of QTextDocument (b, i, u, font, br, p, tables); grows the band like a memo.
class ReportRichText : public ReportElement {
public:
    QString Html;
    QString DataField; // when set, the HTML comes from this field
    ReportDataSource* DataSource = nullptr;
    bool AutoExpand = true;
};

class ReportImage : public ReportElement {
public:
    enum class Mode { Stretch, Proportional, Center, TopLeft };
    QImage Picture;
    Mode Scaling = Mode::Proportional;
    QString DataField; // image bytes from a field
    ReportDataSource* DataSource = nullptr;

    // Raise ERUVeException when the picture cannot be read.
    void LoadFromFile(const QString& path);
    void LoadFromData(const QByteArray& bytes);
    void Clear() { Picture = QImage(); }
};

class ReportShape : public ReportElement {
public:
    enum class Kind {
        Rectangle,
        RoundRect,
        Ellipse,
        HorizontalLine,
        VerticalLine,
        Diagonal,
        InverseDiagonal
    };
    Kind Shape = Kind::Rectangle;
    double PenWidth = 0.2;                 // mm
    Qt::PenStyle PenStyle = Qt::SolidLine; // lines only: dotted cut and fold lines
    QColor Fill = Qt::transparent;
    // Grows with its band when memos make the band taller: the column lines of a grid row.
    bool StretchWithBand = false;
};

class ReportSystemInfo : public ReportLabel {
public:
    SystemInfo Info = SystemInfo::PageNumber;
    // Text of "page N of M": "%1" page number, "%2" page count.
    QString PageOfPagesFormat = QStringLiteral("%1 de %2");
};

// Sum (or count, average, min, max) of a field over the records its section printed since the last reset.
// Kept as exact four-decimal money: a long column of cents adds up to the cent, whatever its size.
class ReportDBResult : public ReportLabel {
public:
    enum class Aggregate { Sum, Count, Average, Minimum, Maximum };
    QString DataField;
    ReportDataSource* DataSource = nullptr;
    Aggregate Function = Aggregate::Sum;
    QString DisplayMask = QStringLiteral("#,##0.00");
    bool ResetAfterPrint = true;
    // A value of the caller's own (running balance, computed total) in place of a field.
    std::function<double()> ComputeValue;

    QString Text() const override;
    Currency Value() const;
    void Reset();

private:
    friend class ReportEngine;
    void accumulate(Currency v);
    Currency m_sum, m_min, m_max;
    int m_count = 0;
};

class ReportBarcode : public ReportElement {
public:
    // Code128A: Code 128 kept in character set A throughout (labels whose readers expect it).
    enum class Kind { Interleaved2of5, Code128, Code128A, EAN13, QRCode };
    Kind Type = Kind::Code128;
    QString Data;
    QString DataField;
    ReportDataSource* DataSource = nullptr;
    // Wide to narrow element ratio of Interleaved 2 of 5 (bank slips use 3.0). No check digit is added.
    double Ratio = 3.0;
    bool ShowText = false;
    int QRErrorLevel = 2; // 1 L, 2 M, 3 Q, 4 H
    int QuietModules = 0;

    // Encodes the data; raises ERUVeException with the encoder's reason for data it cannot carry.
    std::shared_ptr<const BarcodeGeometry> Encode(const QString& data) const;
    QString CurrentData() const;
};

// ---- Bands

enum class BandType {
    btTitle,
    btHeader,       // page header: top of every page
    btColumnHeader, // top of every page while its section's records print
    btGroupHeader,
    btDetail,
    btGroupFooter,
    btColumnFooter, // bottom of every page while its section's records print, and after them
    btSummary,
    btFooter, // report: page footer; sub-detail: after its records
    btChild,  // printed right after its parent band
};

class ReportGroup;

class ReportBand {
public:
    ReportBand(BandType type, double height) : Type(type), Height(height) {}
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    BandType Type;
    double Height;
    QString Name;
    bool Visible = true;
    // A band that does not fit moves whole to the next page; otherwise a band grown by its memos may split.
    bool KeepTogether = false;
    // Sits at the foot of the page (above the page footer), as a slip under a document. Bands aligned so
    // that follow each other in their section stack at the foot in their order.
    bool AlignToBottom = false;
    bool PageBreakBefore = false;
    // Detail grid: records side by side.
    int Columns = 1;
    double ColumnWidth = 0; // 0: the printable width shared
    double ColumnSpacing = 0;
    QColor Background = Qt::transparent;
    ReportBorders Borders;

    std::function<void(ReportBand& band, bool& printIt)> OnBeforePrint;
    std::function<void(ReportBand& band)> OnAfterPrint;

    template <class T> T* Add(double left, double top, double width, double height) {
        auto e = std::make_unique<T>();
        e->Left = left;
        e->Top = top;
        e->Width = width;
        e->Height = height;
        return static_cast<T*>(adopt(std::move(e)));
    }
    ReportLabel* AddLabel(double left, double top, double width, double height, const QString& caption);
    ReportDBText* AddDBText(double left, double top, double width, double height, const QString& field,
                            const QString& caption = QString());
    ReportBand* AddChild(double height);

    const std::vector<std::unique_ptr<ReportElement>>& Elements() const { return m_elements; }
    const std::vector<std::unique_ptr<ReportBand>>& Children() const { return m_children; }
    ReportSection* Section() const { return m_section; }
    ReportGroup* Group() const { return m_group; }
    ReportElement* FindElement(const QString& name) const;

private:
    friend class ReportSection;
    friend class ReportGroup;
    friend class ReportEngine;
    ReportElement* adopt(std::unique_ptr<ReportElement> e);
    std::vector<std::unique_ptr<ReportElement>> m_elements;
    std::vector<std::unique_ptr<ReportBand>> m_children;
    ReportSection* m_section = nullptr;
    ReportGroup* m_group = nullptr;
};

// Header bands print when the key of its fields (or of KeyFunction) changes; footers before the next key.
class ReportGroup {
public:
    QString DataFields; // ";"-separated
    std::function<QString()> KeyFunction;
    bool NewPageOnBreak = false;
    bool Visible = true;

    ReportBand* AddHeader(double height);
    ReportBand* AddFooter(double height);
    const std::vector<std::unique_ptr<ReportBand>>& Headers() const { return m_headers; }
    const std::vector<std::unique_ptr<ReportBand>>& Footers() const { return m_footers; }

private:
    friend class ReportSection;
    friend class ReportEngine;
    std::vector<std::unique_ptr<ReportBand>> m_headers, m_footers;
    ReportSection* m_section = nullptr;
};

class ReportSubDetail;

// The text filter for dot-matrix printers: the prepared pages as a character grid, in Windows-1252, a form
// feed after each page.
class ReportDraftFilter {
public:
    QString DisplayName = QStringLiteral("Filtro para Impressora Matricial");
    int Columns = 80;
    QByteArray Text(Report& report) const;
};

// A report and each of its sub-details: a data source walked record by record and the bands around it.
class ReportSection {
public:
    ReportSection();
    virtual ~ReportSection();
    ReportSection(const ReportSection&) = delete;
    ReportSection& operator=(const ReportSection&) = delete;

    QString Name;
    // None: the section runs once, or as long as OnNeedData says (for lists the layout walks itself).
    ReportDataSource* DataSource = nullptr;
    std::function<bool(int recNo)> OnNeedData;
    bool Visible = true;
    bool PageBreakBetweenRecords = false;
    // The detail bands of one record stay on one page (a slip and its receipt).
    bool KeepRecordTogether = false;

    ReportBand* AddBand(BandType type, double height);
    ReportGroup* AddGroup(const QString& dataFields = QString());
    enum class Positioning { BeforeDetail, AfterDetail, Summary };
    ReportSubDetail* AddSubDetail(Positioning where = Positioning::AfterDetail);

    // Record number within the current pass (1-based), also for sections without data source.
    int RecNo() const { return m_recNo; }
    const std::vector<std::unique_ptr<ReportBand>>& Bands() const { return m_bands; }
    const std::vector<std::unique_ptr<ReportGroup>>& Groups() const { return m_groups; }
    const std::vector<std::unique_ptr<ReportSubDetail>>& SubDetails() const { return m_subDetails; }
    ReportSection* Parent() const { return m_parent; }
    Report* Owner() const;

    ReportBand* FindBand(const QString& name) const;
    ReportElement* FindElement(const QString& name) const;

protected:
    friend class ReportEngine;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    std::vector<std::unique_ptr<ReportSubDetail>> m_subDetails;
    ReportSection* m_parent = nullptr;
    int m_recNo = 0;
};

class ReportSubDetail : public ReportSection {
public:
    Positioning Where = Positioning::AfterDetail;
    // Runs before each pass: a layout points its detail data at the master record here.
    std::function<void(ReportSubDetail& sub, bool& printIt)> OnBeforePrint;
};

class Report : public ReportSection {
public:
    Report();
    ~Report() override;

    ReportPageSetup Page;
    QString Title;       // caption of the preview window, document name of print jobs
    QString PrinterName; // empty: the default printer
    QString Creator;     // the PDF's creator, author and producer; empty: the program's name
    QString Subject;     // the PDF's subject
    QString Keywords;    // the PDF's keywords
    QFont DefaultFont;   // elements added to bands start with it
    // Prepared, previewed, saved and printed together with this one, after its pages; each report keeps its
    // page setup and counts its own pages.
    Report* NextReport = nullptr;
    // Drawn under every page's contents, stretched over the area inside the margins.
    QImage BackgroundPicture;
    // Printing from the preview goes through this filter while it exists (the main window owns it).
    std::weak_ptr<ReportDraftFilter> DefaultFilter;
    // Runs at the start of every preparation: running sums of the layout start from zero here.
    std::function<void(Report& report)> OnBeforePrint;

    // Lays out every page. Raises ERUVeException (or what a handler raised) and leaves no pages behind.
    void Prepare();
    bool Prepared() const { return m_prepared; }
    const std::vector<PreparedPage>& Pages() const { return m_pages; }
    int PageCount() const { return int(m_pages.size()); }
    QDateTime PrintDateTime() const { return m_printed; }
    // Within a band event: prints the band at this point with the values of now.
    void PrintBand(ReportBand* band);
    // Page number being laid out (1-based) while preparing.
    int CurrentPage() const;
    // Several layouts printed as one job: the pages another report prepared follow this report's, each
    // keeping the page numbers and counts of its own report. ClearPages leaves a prepared, empty result.
    void AppendPages(const Report& from);
    void ClearPages();

    // Output. Each prepares the report first when it has not been prepared.
    void SaveToFile(const QString& path); // by extension: .pdf .rtf .html .htm .xlsx .txt .png .jpg
    QByteArray PdfData();
    void SavePdf(QIODevice& device);
    QImage PageImage(int pageIndex, int dpi = 150);
    void SavePageImage(int pageIndex, const QString& path, int dpi = 150, int jpegQuality = 90);
    QString HtmlText();
    void SaveXlsx(const QString& path);
    // Rich text: each text in a frame at its place with its font, lines and boxes as drawings, pictures as
    // PNG, a page break between pages.
    QByteArray RtfData();
    // Dot-matrix text: a character grid of the given width, pages separated by form feeds.
    QString PlainText(int columns = 80);
    // The page layout of the prepared pages, as printers and the PDF writer take it (printing and the
    // preview window are the screens' part, in platform/ui).
    QPageLayout PrintLayout(int pageIndex = 0);
    // Paints a page on any device (printer, PDF writer, image, widget) at its resolution.
    void RenderPage(QPainter& painter, int pageIndex, double dotsPerInch);

private:
    friend class ReportEngine;
    void ensurePrepared();
    void prepareOwn();
    void writePdf(QIODevice& device, const QString& creator);
    std::vector<PreparedPage> m_pages;
    bool m_prepared = false;
    QDateTime m_printed;
    ReportEngine* m_engine = nullptr; // only while preparing
};

// The dot-matrix filter of the main window, which every printout takes as its default; none when the company
// turned draft printing off.
std::shared_ptr<ReportDraftFilter> MainDraftFilter();
void SetMainDraftFilter(std::shared_ptr<ReportDraftFilter> filter);

// The printers the system knows. Printing belongs to the screens layer, which installs the lookup at start;
// until then no printer is known.
void SetPrinterNamesLookup(std::function<QStringList()> lookup);
QStringList AvailablePrinterNames();

// Width of a text in a font, in mm, as the report lays it out.
double ReportTextWidth(const QString& text, const QFont& font);
// Line height of a font in mm.
double ReportLineHeight(const QFont& font);
// The font a layout names, with the Windows families mapped to the metric-compatible ones installed here.
QFont ReportFont(const QString& family, double pointSize, bool bold = false, bool italic = false);
QFont ReportResolveFont(const QFont& font);

} // namespace talvex::report
