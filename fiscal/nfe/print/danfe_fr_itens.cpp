// The DANFE as a whole: its page frame (stub, issuer and key on every page, the first page's blocks), the
// item grid continued over the pages, the ISSQN and the additional data, the warnings across the pages.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/print/danfe_dados.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "fiscal/nfe/print/danfe_fr_blocos.h"
#include "fiscal/nfe/print/danfe_fr_layout.h"
#include "platform/report/report.h"

using namespace talvex::report;

namespace talvex::nfe::danfe_fr {

namespace {

// One column of the item grid, used twice by gradeDeItens: for the heading and for the cell under
// it. campo names a field of DadosProdutos and is kept as a bare pointer, so it must be a literal
// or outlive the vector. Just one column may have largura 0, as each such column would be given
// the whole remaining width.
struct Coluna {
    QString titulo;
    const char* campo;
    double largura; // 0: the description, which takes what is left
    Qt::Alignment alinhamento;
};

// Lists the columns from left to right in printing order. Without the discount column there are
// 14, whose fixed widths add up to 148; the discount column makes it 15 and 160. A width changed
// here is taken from or given to the description.
std::vector<Coluna> colunas(const TRUVeNFeDANFEFR& danfe, TRUVeNFeFRClass& dados) {
    MemoryTable& emi = dados.Emitente();
    MemoryTable& par = dados.Parametros();
    // An empty DESCR_CST falls back to "CST", so the heading reads "O/CST" unless the issuer's
    // data bring another name.
    const QString cst = Campo(emi, "DESCR_CST").isEmpty() ? QStringLiteral("CST") : Campo(emi, "DESCR_CST");
    std::vector<Coluna> c = {
        {QStringLiteral("CÓDIGO PRODUTO"), "CProd", 16, Qt::AlignLeft},
        {QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"), "DescricaoProduto", 0, Qt::AlignLeft},
        {QStringLiteral("NCM/SH"), "NCM", 11, Qt::AlignCenter},
        {QStringLiteral("O/") + cst, "CST", 9, Qt::AlignCenter},
        {QStringLiteral("CFOP"), "CFOP", 7, Qt::AlignCenter},
        {QStringLiteral("UN"), "Unidade", 8, Qt::AlignCenter},
        {QStringLiteral("QUANT."), "Quantidade", 14, Qt::AlignRight},
        {QStringLiteral("VALOR UNIT."), "ValorUnitario", 15, Qt::AlignRight},
    };
    // This is the discount of the whole document, not of one item, so the column is there for all
    // rows or for none. The empty table is tested first because there is no record to read the
    // field from.
    const double desconto =
        dados.CalculoImposto().IsEmpty() ? 0 : dados.CalculoImposto().FieldByName("VDesc").AsFloat();
    // Only the heading changes with the Desconto parameter. The cell is bound to vDesc in both
    // cases, so the dataset has to hold the percentage or the amount that the heading announces.
    if (danfe.ManterColunaDesconto(desconto))
        c.push_back({Campo(par, "Desconto") == QLatin1String("%") ? QStringLiteral("DESC. %")
                                                                  : QStringLiteral("VALOR DESC."),
                     "vDesc", 12, Qt::AlignRight});
    // The heading follows the TotalLiquido parameter while the field follows ImprimeTotalLiquido,
    // so the two settings have to agree for the heading to match its figures.
    c.push_back({Campo(par, "TotalLiquido") == QStringLiteral("LÍQUIDO") ? QStringLiteral("VALOR LÍQUIDO")
                                                                         : QStringLiteral("VALOR TOTAL"),
                 danfe.ImprimeTotalLiquido ? "ValorLiquido" : "VProd", 15, Qt::AlignRight});
    c.push_back({QStringLiteral("B.CÁLC. ICMS"), "vBC", 14, Qt::AlignRight});
    c.push_back({QStringLiteral("VALOR ICMS"), "vICMS", 12, Qt::AlignRight});
    c.push_back({QStringLiteral("VALOR IPI"), "vIPI", 11, Qt::AlignRight});
    c.push_back({QStringLiteral("ALÍQ. ICMS"), "pICMS", 8, Qt::AlignRight});
    c.push_back({QStringLiteral("ALÍQ. IPI"), "pIPI", 8, Qt::AlignRight});
    return c;
}

// Builds the heading band and the row band from the same list of columns, adding up the same
// widths in both, which keeps headings, cells and vertical lines in step.
void gradeDeItens(Report& r, TRUVeNFeFRClass& dados, const TRUVeNFeDANFEFR& danfe, double w) {
    std::vector<Coluna> cols = colunas(danfe, dados);
    double fixas = 0;
    for (const Coluna& c : cols)
        fixas += c.largura;
    // With w = 200 the description gets 52, or 40 when the discount column is present. The floor
    // of 20 applies once the fixed columns leave less than that.
    const double descricao = qMax(20.0, w - fixas);

    ReportBand* cab = r.AddBand(BandType::btColumnHeader, 9);
    cab->Name = QStringLiteral("CabecalhoItens");
    TituloBloco(cab, 0, 0, w, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
    ReportBand* det = r.AddBand(BandType::btDetail, 3.4);
    det->Name = QStringLiteral("Itens");
    det->Borders.Bottom = true;
    det->Borders.Width = 0.1;
    det->Borders.Color = QColor(150, 150, 150);
    double x = 0;
    for (const Coluna& c : cols) {
        const double cw = c.largura > 0 ? c.largura : descricao;
        auto* t = cab->AddLabel(x, 3, cw, 6, c.titulo);
        t->Font = Fonte(5, true);
        t->WordWrap = true;
        t->Alignment = Qt::AlignCenter;
        t->Borders.SetAll(true);
        if (c.largura > 0) {
            // The cell is set in by 0.4 on each side, hence the 0.8 taken from the width, to keep
            // the text off the column lines.
            auto* v = det->AddDBText(x + 0.4, 0.3, cw - 0.8, 3, QLatin1String(c.campo));
            v->DataSource = &dados.DadosProdutos();
            v->Font = Fonte(6);
            v->Alignment = c.alinhamento | Qt::AlignTop;
            v->ShrinkToFitMinSize = 4;
        } else {
            // The description grows with its additional information and details.
            auto* v = det->Add<ReportDBMemo>(x + 0.4, 0.3, cw - 0.8, 3);
            v->DataField = QLatin1String(c.campo);
            v->DataSource = &dados.DadosProdutos();
            v->Font = Fonte(6);
            v->Name = QStringLiteral("DescricaoProduto");
        }
        x += cw;
    }
    // The column lines down every row.
    x = 0;
    // Draws a line at the right edge of each column but the last, whose edge is the outer line at
    // w. Writing i + 1 < size() instead of i < size() - 1 avoids the unsigned wrap on an empty
    // list.
    for (size_t i = 0; i + 1 < cols.size(); ++i) {
        x += cols[i].largura > 0 ? cols[i].largura : descricao;
        auto* linha = det->Add<ReportShape>(x, 0, 0, 3.4);
        linha->Shape = ReportShape::Kind::VerticalLine;
        linha->PenWidth = 0.1;
        // A long description makes the row taller than 3.4; without this the line would stop short
        // of the row's end.
        linha->StretchWithBand = true;
    }
    auto* esq = det->Add<ReportShape>(0, 0, 0, 3.4);
    esq->Shape = ReportShape::Kind::VerticalLine;
    esq->StretchWithBand = true;
    auto* dir = det->Add<ReportShape>(w, 0, 0, 3.4);
    dir->Shape = ReportShape::Kind::VerticalLine;
    dir->StretchWithBand = true;
}

// Adds what follows the items: the summary band with the ISSQN and additional data, the stub when
// it belongs at the foot, and the printed-by line. y runs down the summary band and in the end
// gives its height.
void rodape(Report& r, TRUVeNFeFRClass& dados, const TRUVeNFeDANFEFR& danfe, double w, double alturaItens,
            Blocos& blocos) {
    MemoryTable& par = dados.Parametros();
    MemoryTable& issqn = dados.ISSQN();
    MemoryTable& emi = dados.Emitente();
    MemoryTable& info = dados.InformacoesAdicionais();

    ReportBand* fim = r.AddBand(BandType::btSummary, 0);
    fim->Name = QStringLiteral("DadosAdicionais");
    double y = 1;
    // Needs both the option and a record. When the block is left out y stays at 1 and the
    // additional data move up into its place; when it is drawn y goes from 1 to 4 and then to 12.
    if (danfe.ExibeDadosISSQN && !issqn.IsEmpty()) {
        TituloBloco(fim, 0, y, w, QStringLiteral("CÁLCULO DO ISSQN"));
        y += 3;
        const double c = w / 4;
        Caixa(fim, 0, y, c, 7, QStringLiteral("INSCRIÇÃO MUNICIPAL"), Campo(emi, "IM"));
        Caixa(fim, c, y, c, 7, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), Valor(issqn, "vSERV"),
              Qt::AlignRight);
        Caixa(fim, 2 * c, y, c, 7, QStringLiteral("BASE DE CÁLCULO DO ISSQN"), Valor(issqn, "vBC"),
              Qt::AlignRight);
        // The last box takes what is left rather than another quarter, so its right edge meets w
        // exactly whatever the rounding of c.
        Caixa(fim, 3 * c, y, w - 3 * c, 7, QStringLiteral("VALOR DO ISSQN"), Valor(issqn, "vISS"),
              Qt::AlignRight);
        y += 8;
    }
    TituloBloco(fim, 0, y, w, QStringLiteral("DADOS ADICIONAIS"));
    y += 3;
    // The tax authority's box takes 30% of the width: at w = 200 that is 60, leaving 140 for the
    // complementary information.
    const double fisco = w * 0.3;
    auto* t1 =
        fim->AddLabel(0.6, y + 0.3, w - fisco - 1.2, 2.6, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"));
    t1->Font = Fonte(5);
    auto* t2 =
        fim->AddLabel(w - fisco + 0.6, y + 0.3, fisco - 1.2, 2.6, QStringLiteral("RESERVADO AO FISCO"));
    t2->Font = Fonte(5);
    // A box as low as the landscape sheet leaves room for; a longer text makes it grow.
    const double caixa = 18;
    auto* moldura = fim->Add<ReportShape>(w - fisco, y, fisco, caixa);
    moldura->Shape = ReportShape::Kind::Rectangle;
    // The text runs on past the box, onto the next pages with the header, when it is long.
    auto* obs = fim->Add<ReportMemo>(0, y, w - fisco, caixa);
    obs->Name = QStringLiteral("InformacoesComplementares");
    QString texto = Campo(info, "OBS");
    // The pair CR LF has to go first. Were single CRs replaced before it, each pair would become
    // two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // The empty first line keeps the text clear of the label INFORMAÇÕES COMPLEMENTARES, which is
    // drawn at the top of the same box.
    obs->Lines = QStringList{QString(), texto};
    obs->Font = Fonte(6);
    obs->Borders.SetAll(true);
    obs->Borders.Width = 0.2;
    // Comes to 22.5 without the ISSQN block (y = 4) and 33.5 with it (y = 15).
    fim->Height = y + caixa + 0.5;
    (void)alturaItens;

    // The other stub positions are handled in MontarDANFE before the page header. The band is
    // offered on each page, and its OnBeforePrint lets it through on page 1 only.
    if (danfe.PosCanhoto == TPosRecibo::prRodape) {
        ReportBand* canhoto = r.AddBand(BandType::btFooter, 19);
        canhoto->Name = QStringLiteral("CanhotoRodape");
        auto* corte = canhoto->Add<ReportShape>(0, 0.5, w, 0);
        corte->Shape = ReportShape::Kind::HorizontalLine;
        corte->PenStyle = Qt::DashLine;
        Blocos b = blocos;
        Canhoto(canhoto, b, 1.5);
        // The line the stub draws under itself is the cut above it here.
        canhoto->OnBeforePrint = [&r](ReportBand&, bool& printIt) { printIt = r.CurrentPage() == 1; };
    }

    // The two texts are joined with nothing between them, so a space or a dash has to come with
    // the fields.
    RodapeImpresso(r, w, Campo(par, "Sistema") + Campo(par, "Usuario"));
}

} // namespace

// Across each page, faint, under nothing: the document's warnings and the watermark text.
void MarcaDagua(Report& r, TRUVeNFeFRClass& dados, double w) {
    MarcaDagua(r, Campo(dados.Parametros(), "Mensagem0"), w);
}

void MarcaDagua(Report& r, const QString& AMensagem, double w) {
    QString mensagem = AMensagem;
    // Both two-character breaks are reduced before the lone CR, leaving LF as the only break to
    // split on. Blank lines are dropped afterwards, so "A\r\n\r\nB" gives the two lines A and B.
    mensagem.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    mensagem.replace(u'\r', u'\n');
    QStringList linhas;
    for (const QString& l : mensagem.split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    if (linhas.isEmpty())
        return;
    // A footer of height 0 takes no room from the items, and the memo hangs above it through its
    // negative top. With a usable height of 287 the text starts 177.94 above the band; each line
    // is allotted 13, so three lines take 39.
    ReportBand* marca = r.AddBand(BandType::btFooter, 0);
    marca->Name = QStringLiteral("MarcaDagua");
    const double altura = r.Page.Size().height() - r.Page.MarginTop - r.Page.MarginBottom;
    auto* m = marca->Add<ReportMemo>(0, -altura * 0.62, w, linhas.size() * 13.0);
    m->Name = QStringLiteral("Mensagem0");
    m->Lines = linhas;
    m->AutoExpand = false;
    m->Font = Fonte(26, true);
    m->Color = QColor(170, 170, 170);
    m->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    m->ShrinkToFitMinSize = 10;
}

// Order matters here: orientation and margins first, then the width, then the blocks drawn to that
// width. The report keeps pointers to the tables of ADados, which therefore has to outlive it.
std::unique_ptr<Report> MontarDANFE(TRUVeNFeFRClass& ADados, const TRUVeNFeDANFEFR& ADANFE) {
    const TNFe* nfe = ADados.NFe();
    // With no document held the layout is the full one, and only the component's TipoDANFE decides
    // on landscape. The simplified form is read from the document itself and rules landscape out.
    const bool simplificado = nfe && nfe->Ide.tpImp == talvex::dfe::TRUVeTipoImpressao::tiSimplificado;
    const bool paisagem = !simplificado && ADANFE.TipoDANFE() == talvex::dfe::TRUVeTipoImpressao::tiPaisagem;

    auto r = std::make_unique<Report>();
    r->Name = QStringLiteral("DANFE");
    r->Title = QStringLiteral("DANFE");
    r->DefaultFont = Fonte(7);
    r->Page.Paper = PaperSize::A4;
    r->Page.Landscape = paisagem;
    r->Page.MarginLeft = r->Page.MarginRight = r->Page.MarginTop = r->Page.MarginBottom = 5;
    AplicarMargens(*r, ADANFE);
    const bool canhotoEsquerda = paisagem && ADANFE.PosCanhoto == TPosRecibo::prEsquerda;
    // Added after AplicarMargens so that the strip for the side stub comes on top of whatever
    // margin was set. The same 16 is passed to Blocos below; change both together.
    if (canhotoEsquerda)
        r->Page.MarginLeft += 16;
    // Read only once the margins are final. A4 with margins of 5 gives 200 upright and 287 in
    // landscape, or 271 with the side stub.
    const double w = r->Page.PrintableWidth();
    r->DataSource = &ADados.DadosProdutos();
    Blocos blocos{ADados, ADANFE, w, canhotoEsquerda ? 16.0 : 0.0};

    // A stub asked for on the left goes to the head of the page unless the sheet is landscape,
    // which includes the simplified form.
    if (ADANFE.PosCanhoto == TPosRecibo::prCabecalho ||
        (ADANFE.PosCanhoto == TPosRecibo::prEsquerda && !paisagem)) {
        ReportBand* canhoto = r->AddBand(BandType::btHeader, 18);
        canhoto->Name = QStringLiteral("Canhoto");
        Canhoto(canhoto, blocos, 0);
        // The handler captures the plain pointer because the local unique_ptr is gone after the
        // return, while the Report it owned stays at the same address.
        Report* rep = r.get();
        canhoto->OnBeforePrint = [rep](ReportBand&, bool& printIt) { printIt = rep->CurrentPage() == 1; };
    } else if (canhotoEsquerda) {
        ReportBand* canhoto = r->AddBand(BandType::btHeader, 0);
        canhoto->Name = QStringLiteral("Canhoto");
        CanhotoEsquerda(canhoto, blocos, r->Page.Size().height() - r->Page.MarginTop - r->Page.MarginBottom);
        Report* rep = r.get();
        canhoto->OnBeforePrint = [rep](ReportBand&, bool& printIt) { printIt = rep->CurrentPage() == 1; };
    }

    if (simplificado) {
        // The simplified form: the logo heads the page when there is one, then one compact block.
        ReportBand* cab = r->AddBand(BandType::btHeader, 16);
        cab->Name = QStringLiteral("PageHeader1");
        AdicionarLogo(cab, ADados, 0, 0.5, w, 15);
        ReportBand* titulo = r->AddBand(BandType::btTitle, 0);
        titulo->Name = QStringLiteral("Identificacao");
        auto* nome = titulo->AddLabel(0, 0, w, 5, QStringLiteral("DANFE SIMPLIFICADO"));
        nome->Font = Fonte(11, true);
        nome->Alignment = Qt::AlignHCenter;
        // Must be set before Emitente draws, as the logo already stands in PageHeader1.
        blocos.logoNoEmitente = false;
        // Each block takes its top and returns its bottom, so y threads through them. The start at
        // 6 clears the title label, which is 5 high.
        double y = Emitente(titulo, blocos, 6);
        y = Destinatario(titulo, blocos, y + 1);
        y = CalculoImposto(titulo, blocos, y + 1);
        titulo->Height = y + 1;
    } else {
        // The issuer goes into the header band to be repeated on each page, while the title band
        // below holds the blocks of the first page. Both heights are known only after drawing,
        // hence the initial 0.
        ReportBand* cab = r->AddBand(BandType::btHeader, 0);
        cab->Name = QStringLiteral("PageHeader1");
        cab->Height = Emitente(cab, blocos, 0) + 1;
        ReportBand* titulo = r->AddBand(BandType::btTitle, 0);
        titulo->Name = QStringLiteral("PrimeiraFolha");
        double y = Destinatario(titulo, blocos, 0);
        y = Fatura(titulo, blocos, y + 1);
        y = Pagamento(titulo, blocos, y);
        y = CalculoImposto(titulo, blocos, y + 1);
        y = Transportador(titulo, blocos, y + 1);
        titulo->Height = y + 1;
    }
    gradeDeItens(*r, ADados, ADANFE, w);
    rodape(*r, ADados, ADANFE, w, 0, blocos);
    MarcaDagua(*r, ADados, w);
    return r;
}

} // namespace talvex::nfe::danfe_fr
