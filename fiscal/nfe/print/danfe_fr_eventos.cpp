// The printouts of an event (with its NF-e's header when the document is at hand), of a voiding of numbers
// and of an NFC-e handed to the DANFE component.

#include "fiscal/nfe/print/danfe_dados.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "fiscal/nfe/print/danfe_fr_layout.h"
#include "platform/report/report.h"

using namespace talvex::report;

namespace talvex::nfe::danfe_fr {

namespace {

using talvex::dfe::print::FolhaA4;

// A framed text block that grows with its text: the title above, the memo inside.
double blocoTexto(ReportBand* b, double y, double w, const QString& titulo, const QString& texto,
                  const QString& nome) {
    // The title takes the first 3.5 mm and the memo the next 12, so the block ends at 15.5 and the
    // returned y + 16 leaves half a millimetre below it. Callers here make their band 16 mm high
    // to match a block drawn from 0.
    TituloBloco(b, 0, y, w, titulo);
    auto* m = b->Add<ReportMemo>(0, y + 3.5, w, 12);
    QString t = texto;
    // CRLF must be replaced before the lone CR, or each Windows line end would become two newlines
    // and print a blank line. "a\r\nb\rc" becomes "a\nb\nc" and then three lines. An empty text
    // still splits into one empty line, so the frame is drawn with nothing in it.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m->Lines = t.split(u'\n');
    m->Font = Fonte(8);
    m->Borders.SetAll(true);
    m->Name = nome;
    return y + 16;
}

// Sistema and Usuario are joined with nothing between them, so any space or separator has to come
// from the values themselves.
void rodapeSistema(Report& r, TRUVeNFeFRClass& dados, double w) {
    ReportSystemInfo* folha = talvex::dfe::print::RodapeDoSistema(r, QString(), w, 4, 0.5, 6,
                                                                  Campo(dados.Parametros(), "Sistema") +
                                                                      Campo(dados.Parametros(), "Usuario"));
    // The shared footer hands back its system-info field, which is switched here to page
    // numbering; %1 takes the current page and %2 the page count.
    folha->Info = SystemInfo::PageOfPages;
    folha->PageOfPagesFormat = QStringLiteral("Página %1 de %2");
}

// The document's header on an event printout: issuer, recipient and the totals.
double cabecalhoNFe(ReportBand* b, TRUVeNFeFRClass& dados, double y, double w) {
    // Draws from y and returns y + 36: two titles of 3 mm, rows of 7, and 1 mm of air after each
    // of the two groups. The tables are read at whatever record they stand on, as no cursor is
    // moved here.
    MemoryTable& emi = dados.Emitente();
    MemoryTable& dest = dados.Destinatario();
    MemoryTable& ident = dados.Identificacao();
    TituloBloco(b, 0, y, w, QStringLiteral("EMITENTE"));
    y += 3;
    Caixa(b, 0, y, w * 0.55, 7, QStringLiteral("NOME / RAZÃO SOCIAL"), Campo(emi, "XNome"));
    Caixa(b, w * 0.55, y, w * 0.25, 7, QStringLiteral("CNPJ / CPF"), Campo(emi, "CNPJ"));
    Caixa(b, w * 0.80, y, w * 0.20, 7, QStringLiteral("INSCRIÇÃO ESTADUAL"), Campo(emi, "IE"));
    y += 7;
    // The address comes with line breaks, while this box is a single 7 mm row, so the breaks
    // become spaces.
    Caixa(b, 0, y, w, 7, QStringLiteral("ENDEREÇO"), Campo(emi, "DADOS_ENDERECO").replace(u'\n', u' '));
    y += 8;
    TituloBloco(b, 0, y, w, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    y += 3;
    Caixa(b, 0, y, w * 0.55, 7, QStringLiteral("NOME / RAZÃO SOCIAL"), Campo(dest, "XNome"));
    Caixa(b, w * 0.55, y, w * 0.25, 7, QStringLiteral("CNPJ / CPF"), Campo(dest, "CNPJCPF"));
    Caixa(b, w * 0.80, y, w * 0.20, 7, QStringLiteral("DATA DA EMISSÃO"), Campo(ident, "DEmi"));
    y += 7;
    Caixa(b, 0, y, w * 0.55, 7, QStringLiteral("MUNICÍPIO"), Campo(dest, "XMun"));
    Caixa(b, w * 0.55, y, w * 0.10, 7, QStringLiteral("UF"), Campo(dest, "UF"));
    Caixa(b, w * 0.65, y, w * 0.35, 7, QStringLiteral("VALOR TOTAL DA NOTA"),
          Valor(dados.CalculoImposto(), "VNF"), Qt::AlignRight);
    return y + 8;
}

} // namespace

// Builds the report from the first record of Eventos: a page header, one body band of fixed rows,
// then one summary band for each text that is filled in. First() moves the shared table's cursor,
// so a position set by the caller beforehand is not kept.
std::unique_ptr<Report> MontarEvento(TRUVeNFeFRClass& ADados, const TRUVeNFeDANFEFR& ADANFE) {
    auto r = FolhaA4(ADANFE, QStringLiteral("Evento"));
    r->Title = QStringLiteral("Eventos Nota Fiscal Eletrônica");
    const double w = r->Page.PrintableWidth();
    MemoryTable& ev = ADados.Eventos();
    ev.First();
    const bool possuiNFe = ADados.PossuiNFe();

    // The band starts with height 0 and gets its real height once its contents are placed; the
    // body band below works the same way from the running y.
    ReportBand* cab = r->AddBand(BandType::btHeader, 0);
    cab->Name = QStringLiteral("PageHeader1");
    double y = 0;
    // IsEmpty() is tested first so that the logo field is not read from a table without records.
    // An empty byte array in LogoCarregado also counts as no logo.
    const bool temLogo = !ADados.Parametros().IsEmpty() &&
                         !ADados.Parametros().FieldByName("LogoCarregado").Value().toByteArray().isEmpty();
    if (temLogo)
        AdicionarLogo(cab, ADados, 0, 0, 30, 16);
    // With a logo, the three header lines start at 32 mm, its 30 mm width plus a 2 mm gap, and
    // lose the same 32 from their width. On a 190 mm printable width they are 158 mm wide; without
    // a logo they take all 190.
    auto* titulo =
        cab->AddLabel(temLogo ? 32 : 0, 0, w - (temLogo ? 32 : 0), 8, Campo(ev, "DescricaoTipoEvento"));
    titulo->Font = Fonte(13, true);
    titulo->Alignment = Qt::AlignCenter;
    titulo->Name = QStringLiteral("DescricaoTipoEvento");
    // The description comes from the event and may be long, so its 13 point type may shrink, but
    // not below 8.
    titulo->ShrinkToFitMinSize = 8;
    auto* sub =
        cab->AddLabel(temLogo ? 32 : 0, 8, w - (temLogo ? 32 : 0), 5,
                      QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado "
                                     "abaixo."));
    sub->Font = Fonte(7);
    sub->Alignment = Qt::AlignCenter;
    auto* consulta = cab->AddLabel(temLogo ? 32 : 0, 12, w - (temLogo ? 32 : 0), 4,
                                   QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"));
    consulta->Font = Fonte(7);
    consulta->Alignment = Qt::AlignCenter;
    // Covers the 16 mm of the logo and of the text lines, with 2 mm to spare before the body.
    cab->Height = 18;

    ReportBand* corpo = r->AddBand(BandType::btTitle, 0);
    corpo->Name = QStringLiteral("Evento");
    y = 0;
    TituloBloco(corpo, 0, y, w, QStringLiteral("NOTA FISCAL ELETRÔNICA"));
    y += 3;
    const double c = w / 4;
    Caixa(corpo, 0, y, c, 7, QStringLiteral("MODELO"), Campo(ev, "Modelo"), Qt::AlignCenter);
    Caixa(corpo, c, y, c, 7, QStringLiteral("SÉRIE"), Campo(ev, "Serie"), Qt::AlignCenter);
    Caixa(corpo, 2 * c, y, c, 7, QStringLiteral("NÚMERO"), Campo(ev, "Numero"), Qt::AlignCenter);
    // The last box of the row takes what is left of the width instead of another c, so its right
    // edge lands on w whatever the rounding of the division.
    Caixa(corpo, 3 * c, y, w - 3 * c, 7, QStringLiteral("MÊS / ANO DA EMISSÃO"), Campo(ev, "MesAno"),
          Qt::AlignCenter);
    y += 7;
    auto* chave = Caixa(corpo, 0, y, w * 0.55, 12, QStringLiteral("CHAVE DE ACESSO"),
                        Campo(ev, "ChaveAcesso"), Qt::AlignCenter, 9, true);
    chave->Name = QStringLiteral("ChaveAcesso");
    // The frame is drawn whether or not there is a barcode, so the row keeps its shape when Barras
    // is empty. The code sits inside it with 2 mm free at each side and 1 mm above and below,
    // hence 10 mm of bars in a 12 mm frame.
    auto* moldura = corpo->Add<ReportShape>(w * 0.55, y, w * 0.45, 12);
    moldura->Shape = ReportShape::Kind::Rectangle;
    const QString barras = Campo(ev, "Barras");
    if (!barras.isEmpty()) {
        auto* codigo = corpo->Add<ReportBarcode>(w * 0.55 + 2, y + 1, w * 0.45 - 4, 10);
        codigo->Type = ReportBarcode::Kind::Code128;
        codigo->QuietModules = 10; // readers need the blank margin either side
        codigo->Data = barras;
        codigo->Name = QStringLiteral("CodigoBarras");
    }
    y += 13;

    TituloBloco(corpo, 0, y, w, QStringLiteral("EVENTO"));
    y += 3;
    Caixa(corpo, 0, y, w * 0.25, 7, QStringLiteral("ÓRGÃO"), Campo(ev, "cOrgao"), Qt::AlignCenter);
    Caixa(corpo, w * 0.25, y, w * 0.45, 7, QStringLiteral("AMBIENTE"), Campo(ev, "tpAmb"), Qt::AlignCenter);
    Caixa(corpo, w * 0.70, y, w * 0.30, 7, QStringLiteral("DATA E HORA DO EVENTO"), DataHora(ev, "dhEvento"),
          Qt::AlignCenter);
    y += 7;
    Caixa(corpo, 0, y, w * 0.15, 7, QStringLiteral("TIPO DE EVENTO"), Campo(ev, "TipoEvento"),
          Qt::AlignCenter);
    Caixa(corpo, w * 0.15, y, w * 0.45, 7, QStringLiteral("DESCRIÇÃO DO EVENTO"), Campo(ev, "DescEvento"));
    Caixa(corpo, w * 0.60, y, w * 0.20, 7, QStringLiteral("SEQUÊNCIA DO EVENTO"), Campo(ev, "nSeqEvento"),
          Qt::AlignCenter);
    Caixa(corpo, w * 0.80, y, w * 0.20, 7, QStringLiteral("VERSÃO DO EVENTO"), Campo(ev, "versaoEvento"),
          Qt::AlignCenter);
    y += 7;
    // The separator is added unconditionally, so an event without status or reason still shows a
    // dash in this box.
    Caixa(corpo, 0, y, w * 0.45, 7, QStringLiteral("STATUS"),
          Campo(ev, "cStat") + QStringLiteral(" - ") + Campo(ev, "xMotivo"));
    Caixa(corpo, w * 0.45, y, w * 0.25, 7, QStringLiteral("PROTOCOLO"), Campo(ev, "nProt"), Qt::AlignCenter);
    Caixa(corpo, w * 0.70, y, w * 0.30, 7, QStringLiteral("DATA E HORA DO REGISTRO"),
          DataHora(ev, "dhRegEvento"), Qt::AlignCenter);
    y += 8;
    // Up to here y has reached 48 mm. The issuer and recipient block takes it to 84, and without
    // the NF-e the band closes at 48, which is why the height is set only after this step.
    if (possuiNFe)
        y = cabecalhoNFe(corpo, ADados, y, w);
    corpo->Height = y;

    // The texts of the event grow as long as they are, each in its own band.
    auto texto = [&](const QString& tituloBloco, const char* campo, const QString& nome) {
        // An empty field adds no band at all, so neither a title nor an empty frame is printed. A
        // cancellation, which carries a justification but no correction text, therefore gets just
        // the last of the three blocks below.
        const QString t = Campo(ev, campo);
        if (t.isEmpty())
            return;
        ReportBand* b = r->AddBand(BandType::btSummary, 16);
        // The band and the memo inside it both get this name, so a search by name has to tell them
        // apart by kind.
        b->Name = nome;
        blocoTexto(b, 0, w, tituloBloco, t, nome);
    };
    texto(QStringLiteral("CONDIÇÕES DE USO"), "xCondUso", QStringLiteral("CondicoesDeUso"));
    texto(QStringLiteral("CORREÇÃO"), "xCorrecao", QStringLiteral("Correcao"));
    texto(QStringLiteral("JUSTIFICATIVA"), "xJust", QStringLiteral("Justificativa"));
    rodapeSistema(*r, ADados, w);
    MarcaDagua(*r, ADados, w);
    return r;
}

// Builds the printout of a voided number range from the first record of Inutilizacao. It shares
// the footer, the watermark and the text block with the event printout, but takes its page header
// from the common print helper and shows no logo of its own.
std::unique_ptr<Report> MontarInutilizacao(TRUVeNFeFRClass& ADados, const TRUVeNFeDANFEFR& ADANFE) {
    auto r = FolhaA4(ADANFE, QStringLiteral("Inutilizacao"));
    r->Title = QStringLiteral("Inutilização de Numeração");
    const double w = r->Page.PrintableWidth();
    MemoryTable& t = ADados.Inutilizacao();
    t.First();

    ReportBand* cab = r->AddBand(BandType::btHeader, 16);
    cab->Name = QStringLiteral("PageHeader1");
    talvex::dfe::print::TituloInutilizacao(cab, w, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-e"),
                                           QStringLiteral("Não possui valor fiscal. Simples representação do "
                                                          "pedido de inutilização homologado."),
                                           5);

    ReportBand* corpo = r->AddBand(BandType::btTitle, 0);
    corpo->Name = QStringLiteral("Inutilizacao");
    double y = 0;
    TituloBloco(corpo, 0, y, w, QStringLiteral("IDENTIFICAÇÃO"));
    y += 3;
    Caixa(corpo, 0, y, w * 0.65, 7, QStringLiteral("ID"), Campo(t, "ID"), Qt::AlignCenter);
    Caixa(corpo, w * 0.65, y, w * 0.35, 7, QStringLiteral("CNPJ"), Campo(t, "CNPJ"), Qt::AlignCenter);
    y += 7;
    // Six equal columns; as in the event's row of four, the last one takes the remainder so the
    // row closes exactly at w.
    const double c = w / 6;
    Caixa(corpo, 0, y, c, 7, QStringLiteral("UF"), Campo(t, "cUF"), Qt::AlignCenter);
    Caixa(corpo, c, y, c, 7, QStringLiteral("ANO"), Campo(t, "Ano"), Qt::AlignCenter);
    Caixa(corpo, 2 * c, y, c, 7, QStringLiteral("MODELO"), Campo(t, "Modelo"), Qt::AlignCenter);
    Caixa(corpo, 3 * c, y, c, 7, QStringLiteral("SÉRIE"), Campo(t, "Serie"), Qt::AlignCenter);
    Caixa(corpo, 4 * c, y, c, 7, QStringLiteral("NÚMERO INICIAL"), Campo(t, "nNFIni"), Qt::AlignCenter);
    Caixa(corpo, 5 * c, y, w - 5 * c, 7, QStringLiteral("NÚMERO FINAL"), Campo(t, "nNFFin"), Qt::AlignCenter);
    y += 8;
    TituloBloco(corpo, 0, y, w, QStringLiteral("AUTORIZAÇÃO"));
    y += 3;
    Caixa(corpo, 0, y, w * 0.5, 7, QStringLiteral("AMBIENTE"), Campo(t, "TpAmb"), Qt::AlignCenter);
    Caixa(corpo, w * 0.5, y, w * 0.25, 7, QStringLiteral("VERSÃO"), Campo(t, "versao"), Qt::AlignCenter);
    Caixa(corpo, w * 0.75, y, w * 0.25, 7, QStringLiteral("VERSÃO DO APLICATIVO"), Campo(t, "verAplic"),
          Qt::AlignCenter);
    y += 7;
    Caixa(corpo, 0, y, w * 0.5, 7, QStringLiteral("STATUS"),
          Campo(t, "cStat") + QStringLiteral(" - ") + Campo(t, "xMotivo"));
    auto* prot = Caixa(corpo, w * 0.5, y, w * 0.25, 7, QStringLiteral("PROTOCOLO"), Campo(t, "nProt"),
                       Qt::AlignCenter, 8, true);
    prot->Name = QStringLiteral("Protocolo");
    Caixa(corpo, w * 0.75, y, w * 0.25, 7, QStringLiteral("DATA E HORA DO RECEBIMENTO"),
          DataHora(t, "dhRecbto"), Qt::AlignCenter);
    y += 8;
    // The rows above add up to 36 mm: 3 + 7 + 8 for the identification and 3 + 7 + 8 for the
    // authorization, the 8s being a 7 mm row plus 1 mm of air.
    corpo->Height = y;
    // Unlike the texts of an event, this band is added without testing the field, so an empty
    // justification prints as an empty frame.
    ReportBand* just = r->AddBand(BandType::btSummary, 16);
    blocoTexto(just, 0, w, QStringLiteral("JUSTIFICATIVA"), Campo(t, "xJust"),
               QStringLiteral("Justificativa"));
    rodapeSistema(*r, ADados, w);
    MarcaDagua(*r, ADados, w);
    return r;
}

// Builds a receipt for roll paper instead of an A4 sheet, so it sets up its own page and does not
// use the footer and watermark of the other two printouts. AQrCode is the content to encode, and
// it may be empty.
std::unique_ptr<Report> MontarNFCe(TRUVeNFeFRClass& ADados, const TRUVeNFeDANFEFR& ADANFE,
                                   const QString& AQrCode) {
    auto r = std::make_unique<Report>();
    r->Name = QStringLiteral("NFCe");
    r->Title = QStringLiteral("DANFE NFC-e");
    r->DefaultFont = Fonte(7);
    // The paper is 80 mm wide, and with UnlimitedHeight the 297 mm are not a limit: the receipt
    // gets as long as its items and payments need.
    r->Page.Paper = PaperSize::Custom;
    r->Page.PaperWidth = 80;
    r->Page.PaperHeight = 297;
    r->Page.UnlimitedHeight = true;
    r->Page.MarginLeft = r->Page.MarginRight = 3;
    r->Page.MarginTop = r->Page.MarginBottom = 3;
    // The 3 mm margins are defaults that the component's settings may replace. The printable width
    // must be read after this call, since all positions below derive from it; with the defaults
    // untouched w is 80 - 6 = 74.
    AplicarMargens(*r, ADANFE);
    const double w = r->Page.PrintableWidth();
    MemoryTable& ident = ADados.Identificacao();
    MemoryTable& emi = ADados.Emitente();
    MemoryTable& dest = ADados.Destinatario();
    MemoryTable& par = ADados.Parametros();
    MemoryTable& calc = ADados.CalculoImposto();
    MemoryTable& itens = ADados.DadosProdutos();
    // One full-width text line, centred unless told otherwise, that wraps and expands when the
    // text is too long. The expansion does not move y, so callers must leave enough distance to
    // the next line themselves.
    auto linha = [&](ReportBand* b, double y, const QString& t, double pontos = 7, bool negrito = false,
                     Qt::Alignment a = Qt::AlignHCenter) {
        auto* l = b->AddLabel(0, y, w, 3.2, t);
        l->Font = Fonte(pontos, negrito);
        l->Alignment = a;
        l->WordWrap = true;
        l->AutoExpand = true;
        return l;
    };

    // Logo title, shown only when there is a logo.
    ReportBand* logo = r->AddBand(BandType::btTitle, 16);
    logo->Name = QStringLiteral("ReportTitle1");
    AdicionarLogo(logo, ADados, 0, 0.5, w, 15);

    ReportBand* cab = r->AddBand(BandType::btTitle, 0);
    cab->Name = QStringLiteral("Cabecalho");
    double y = 0;
    linha(cab, y, Campo(emi, "XNome"), 8, true);
    // The argument itself advances y, so the lines come out at 0, 3.6, 7 and 14 mm. No other
    // argument of these calls reads y, which keeps the order of evaluation irrelevant; keep it so
    // when adding one.
    linha(cab, y += 3.6,
          QStringLiteral("CNPJ: ") + Campo(emi, "CNPJ") + QStringLiteral("  IE: ") + Campo(emi, "IE"));
    linha(cab, y += 3.4, Campo(emi, "DADOS_ENDERECO").replace(u'\n', u' ').replace(u'\r', u' '), 6);
    // The step of 7 instead of about 3.5 leaves the address above room for two lines of 3.2 mm.
    // The title gets the same room through the final y + 7, making the band 21 mm high.
    linha(cab, y += 7,
          QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), 6,
          true);
    cab->Height = y + 7;
    // The contingency notice is a child band with a height of its own, outside the 21 mm of the
    // header. It is added whatever the emission type, and its visibility is not set in this
    // function.
    ReportBand* contCab = cab->AddChild(7);
    contCab->Name = QStringLiteral("ChildContingenciaCabecalho");
    auto* aviso =
        contCab->AddLabel(0, 0, w, 6.5, QStringLiteral("EMITIDA EM CONTINGÊNCIA\nPendente de autorização"));
    aviso->Font = Fonte(8, true);
    aviso->Alignment = Qt::AlignHCenter;
    aviso->WordWrap = true;

    ReportBand* titulosItens = r->AddBand(BandType::btColumnHeader, 3.5);
    auto* ti = titulosItens->AddLabel(0, 0, w, 3.2,
                                      QStringLiteral("CÓDIGO  DESCRIÇÃO  QTDE  UN  VL.UNIT.  VL.TOTAL"));
    ti->Font = Fonte(6, true);
    // Makes the detail band repeat once per product. The report keeps pointers to this table, here
    // and in the fields below, so ADados must outlive the returned report; most other texts are
    // read into labels while building.
    r->DataSource = &itens;
    ReportBand* det = r->AddBand(BandType::btDetail, 6.6);
    // Each item takes two lines: the description across the whole width, then code, quantity,
    // unit, unit price and total from 3.3 to 6.5 mm, inside a 6.6 mm band.
    auto* desc = det->Add<ReportDBMemo>(0, 0, w, 3.2);
    desc->DataField = QStringLiteral("DescricaoProduto");
    desc->DataSource = &itens;
    desc->Font = Fonte(6);
    auto* cod = det->AddDBText(0, 3.3, 18, 3.2, QStringLiteral("CProd"));
    cod->DataSource = &itens;
    cod->Font = Fonte(6);
    auto* qtd = det->AddDBText(18, 3.3, 16, 3.2, QStringLiteral("Quantidade"));
    qtd->DataSource = &itens;
    qtd->Font = Fonte(6);
    qtd->Alignment = Qt::AlignRight;
    // Starts 1 mm after the quantity ends at 34, because that field is right-aligned and its
    // digits would otherwise touch the unit.
    auto* un = det->AddDBText(35, 3.3, 8, 3.2, QStringLiteral("Unidade"));
    un->DataSource = &itens;
    un->Font = Fonte(6);
    auto* vu = det->AddDBText(43, 3.3, 14, 3.2, QStringLiteral("ValorUnitario"));
    vu->DataSource = &itens;
    vu->Font = Fonte(6);
    vu->Alignment = Qt::AlignRight;
    // The total takes what remains after the fixed columns, 17 mm when w is 74. Wider margins
    // shrink this column alone, and a printable width of 57 or less would leave it no room.
    auto* vt = det->AddDBText(57, 3.3, w - 57, 3.2, QStringLiteral("VProd"));
    vt->DataSource = &itens;
    vt->Font = Fonte(6);
    vt->Alignment = Qt::AlignRight;

    ReportBand* tot = r->AddBand(BandType::btSummary, 0);
    tot->Name = QStringLiteral("Totais");
    y = 1;
    // A label and value pair on one line: the label has 65% of the width and the value is
    // right-aligned in the other 35%, about 48 and 26 mm when w is 74.
    auto par2 = [&](double yy, const QString& a, const QString& b, bool negrito = false) {
        auto* l = tot->AddLabel(0, yy, w * 0.65, 3.4, a);
        l->Font = Fonte(7, negrito);
        auto* v = tot->AddLabel(w * 0.65, yy, w * 0.35, 3.4, b);
        v->Font = Fonte(7, negrito);
        v->Alignment = Qt::AlignRight;
    };
    // Counts product records, not units: one product sold with quantity 3 adds 1 here.
    par2(y, QStringLiteral("Qtde. total de itens"), QString::number(itens.RecordCount()));
    par2(y += 3.5, QStringLiteral("Valor total R$"), Valor(calc, "VProd"));
    par2(y += 3.5, QStringLiteral("Descontos R$"), Valor(calc, "VDesc"));
    par2(y += 3.5, QStringLiteral("Valor a Pagar R$"), Valor(calc, "VNF"), true);
    par2(y += 4, QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("VALOR PAGO R$"), true);
    MemoryTable& pag = ADados.Pagamento();
    // Each payment pushes everything below it down by 3.5 mm. The heading stands at 15.5, so two
    // payments land at 19 and 22.5 and the change at 26; with no payments the change follows the
    // heading at 19.
    for (pag.First(); !pag.Eof(); pag.Next())
        par2(y += 3.5, Campo(pag, "tPag"), Valor(pag, "vPag"));
    // The table belongs to ADados and the loop leaves it past its end, so it is rewound for
    // whoever reads it next.
    pag.First();
    par2(y += 3.5, QStringLiteral("Troco R$"), Valor(calc, "vTroco"));
    y += 4.5;
    auto* tributos = linha(tot, y,
                           QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ ") +
                               Valor(calc, "VTotTrib"),
                           6);
    tributos->Name = QStringLiteral("ValorTributos");
    y += 4;
    linha(tot, y, Campo(ident, "MensagemFiscal"), 7, true);
    linha(tot, y += 4, QStringLiteral("Consulte pela Chave de Acesso em"), 6, true);
    linha(tot, y += 3.4, Campo(ident, "URL"), 6);
    auto* chave = linha(tot, y += 3.6, Campo(ident, "Chave"), 7);
    chave->Name = QStringLiteral("ChaveAcesso");
    // An empty Consumidor means the sale was made without identifying the buyer, and the fixed
    // text is printed in its place.
    linha(tot, y += 4.5,
          Campo(dest, "Consumidor").isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")
                                              : Campo(dest, "Consumidor"),
          6, true);
    // The three values go into a single arg() call, which replaces the markers in one pass; a %
    // sequence inside a value is therefore not taken for a marker, as it could be with chained
    // calls.
    linha(tot, y += 4.5,
          QStringLiteral("NFC-e nº %1 Série %2 %3")
              .arg(Campo(ident, "NNF"), Campo(ident, "Serie"), Campo(ident, "DEmi")),
          7, true);
    // The protocol and its date come from the parameters table, unlike the key and number above.
    // The captions are printed even when these fields are empty.
    auto* prot = linha(tot, y += 3.6, QStringLiteral("Protocolo de autorização: ") + Campo(par, "nProt"), 6);
    prot->Name = QStringLiteral("Protocolo");
    linha(tot, y += 3.4, QStringLiteral("Data de autorização: ") + DataHora(par, "dhRecbto"), 6);
    auto* memo25 = linha(
        tot, y += 3.6,
        Campo(par, "Contingencia_Descricao") + QStringLiteral(" ") + Campo(par, "Contingencia_Valor"), 6);
    memo25->Name = QStringLiteral("Memo25");
    y += 4;
    // Centred by halving the leftover width: (74 - 32) / 2 puts it 21 mm from the left.
    auto* qr = tot->Add<ReportBarcode>((w - 32) / 2, y, 32, 32);
    qr->Type = ReportBarcode::Kind::QRCode;
    qr->Name = QStringLiteral("ImgQrCode1");
    qr->QuietModules = 1;
    qr->Data = AQrCode;
    // Without content the code is hidden, but its 32 mm plus 1 mm below stay reserved, so the
    // band's height does not depend on it.
    qr->Visible = !AQrCode.isEmpty();
    y += 33;
    // Can only be set here, as the number of payments decides how far y has come.
    tot->Height = y;
    // Repeats the header's notice at the foot of the receipt, under a different band name so that
    // the two can be told apart.
    ReportBand* contIdent = tot->AddChild(7);
    contIdent->Name = QStringLiteral("ChildContingenciaIdentificacao");
    auto* via =
        contIdent->AddLabel(0, 0, w, 6.5, QStringLiteral("EMITIDA EM CONTINGÊNCIA\nPendente de autorização"));
    via->Font = Fonte(8, true);
    via->Alignment = Qt::AlignHCenter;
    via->WordWrap = true;
    return r;
}

} // namespace talvex::nfe::danfe_fr
