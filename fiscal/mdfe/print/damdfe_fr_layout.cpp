// The layouts of the DAMDFE (A4 portrait) and of the MDF-e event printout, built in code on the report
// engine from the datasets as they are loaded.

#include "fiscal/dfe/print/desenho_relatorio.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "platform/report/report.h"

using namespace talvex::report;
namespace desenho = talvex::dfe::print;

namespace talvex::mdfe::damdfe {

namespace {

// Builds two reports in code, the manifest and its events, with positions in millimetres. For the
// manifest, most values are copied from the datasets into labels while the bands are built; the
// document list, like the event fields, is bound to a dataset and read when pages are laid out.
// The datasets must therefore be loaded before the call and stay loaded until layout. Drawing code
// keeps a running y that each block advances, and bands of variable content take their height from
// it.
constexpr double kLargura = 194; // A4 width inside the narrowest margins the settings give

// Reads the current record, so callers move to the first one beforehand. An empty table, a cursor
// past the end or an absent field gives an empty string, which leaves the box blank.
QString dataHora(MemoryTable& t, const char* nome) {
    const QString n = QLatin1String(nome);
    if (t.IsEmpty() || t.Eof() || !t.HasField(n))
        return QString();
    return FormatarDataHora(t.FieldByName(n).AsDateTime());
}

// Formats the current record's number with the given count of decimals. An empty table is
// formatted as zero, where dataHora would leave a blank.
QString valor(MemoryTable& t, const char* nome, int casas) {
    return DFeFormatarMascara(t.IsEmpty() ? 0 : t.FieldByName(QLatin1String(nome)).AsFloat(),
                              DFeMascaraDecimais(casas));
}

// Every record's field, one line each.
QString linhas(MemoryTable& t, const char* nome, const QString& separador = QStringLiteral(", ")) {
    // Walks the whole table and then goes back to the first record, because the cursor is shared
    // with later readers of the same dataset. Records SP, MG and GO joined with " > " give "SP >
    // MG > GO"; an empty table gives an empty string.
    QStringList r;
    for (t.First(); !t.Eof(); t.Next())
        r << desenho::Campo(t, nome);
    t.First();
    return r.join(separador);
}

// Draws a frame, a 5-point title along its top and the value below it, starting 2.7 under the
// frame's edge. The value gets h - 3 of height but at least 2: a box of 7 leaves 4, one of 12
// leaves 9. Long values may shrink down to 4 points instead of spilling over. The value label is
// returned for further styling.
ReportLabel* caixa(ReportBand* b, double x, double y, double w, double h, const QString& titulo,
                   const QString& texto, double pontos = 8, bool negrito = false) {
    auto* moldura = b->Add<ReportShape>(x, y, w, h);
    moldura->Shape = ReportShape::Kind::Rectangle;
    moldura->PenWidth = 0.2;
    auto* t = b->AddLabel(x + 0.6, y + 0.3, w - 1.2, 2.6, titulo);
    t->Font = desenho::Fonte(5);
    auto* v = b->AddLabel(x + 0.6, y + 2.7, w - 1.2, qMax(2.0, h - 3.0), texto);
    v->Font = desenho::Fonte(pontos, negrito);
    v->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    v->ShrinkToFitMinSize = 4;
    return v;
}

// A framed memo whose height follows its lines.
ReportMemo* quadroTexto(ReportBand* b, double x, double y, double w, const QString& titulo,
                        const QString& texto, const QString& nome) {
    auto* t = b->AddLabel(x, y, w, 3, titulo);
    t->Font = desenho::Fonte(6, true);
    auto* m = b->Add<ReportMemo>(x, y + 3.2, w, 5);
    QString s = texto;
    // Dataset fields separate their lines with CR LF. Reducing that to LF first keeps a stray
    // carriage return from staying at the end of each line after the split.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m->Lines = s.split(u'\n');
    m->Font = desenho::Fonte(7);
    m->Borders.SetAll(true);
    m->Name = nome;
    return m;
}

// A red stamp across the full width, 8 high, so two of them stack without overlap when placed 8
// apart.
ReportLabel* marca(ReportBand* b, double y, const QString& texto, const QString& nome) {
    auto* l = b->AddLabel(0, y, kLargura, 8, texto);
    l->Font = desenho::Fonte(16, true);
    l->Color = QColor(200, 0, 0);
    l->Alignment = Qt::AlignCenter;
    l->Name = nome;
    return l;
}

std::unique_ptr<Report> folhaA4(const QString& nome) {
    auto r = std::make_unique<Report>();
    r->Name = nome;
    r->DefaultFont = desenho::Fonte(8);
    r->Page.Paper = PaperSize::A4;
    // A4 is 210 wide, and 8 on each side leaves 194, which is kLargura. The two values have to
    // change together, or the full-width boxes no longer match the printable area.
    r->Page.MarginLeft = r->Page.MarginRight = r->Page.MarginTop = r->Page.MarginBottom = 8;
    return r;
}

// The issuer with the logo, on every page of the DAMDFE and on the event printout.
void emitente(ReportBand* b, TRUVeMDFeDAMDFEDados& d, double largura) {
    MemoryTable& e = d[QStringLiteral("Emitente")];
    MemoryTable& p = d[QStringLiteral("Parametros")];
    double x = 0;
    p.First();
    // The logo is taken as image bytes from the first Parametros record. With no record or no
    // bytes, x stays 0 and the text uses the whole width.
    const QByteArray logo = p.IsEmpty() ? QByteArray() : p.FieldByName("LogoCarregado").Value().toByteArray();
    if (!logo.isEmpty()) {
        auto* img = b->Add<ReportImage>(1, 1, 25, 22);
        img->LoadFromData(logo);
        img->Name = QStringLiteral("ImgLogo");
        // Moves the text to the right of the 25-wide image. In the DAMDFE header, where largura is
        // 161, the name label then starts at 28 and is 132 wide, against 159 without a logo.
        x = 27;
    }
    e.First();
    auto* nome = b->AddLabel(x + 1, 1, largura - x - 2, 5, desenho::Campo(e, "xNome"));
    nome->Font = desenho::Fonte(10, true);
    nome->ShrinkToFitMinSize = 6;
    QStringList end;
    end << QStringLiteral("%1, %2 %3")
               .arg(desenho::Campo(e, "xLgr"), desenho::Campo(e, "Nro"), desenho::Campo(e, "xCpl"))
               .trimmed()
        << QStringLiteral("%1 - %2 - %3 - CEP %4")
               .arg(desenho::Campo(e, "xBairro"), desenho::Campo(e, "xMun"), desenho::Campo(e, "UF"),
                    desenho::Campo(e, "CEP"))
        << QStringLiteral("CNPJ/CPF: %1   IE: %2").arg(desenho::Campo(e, "CNPJ"), desenho::Campo(e, "IE"));
    // Missing parts leave extra blanks in the joined text. simplified() removes them, so an issuer
    // with only an e-mail prints just that, and one with no contact data yields an empty string
    // that adds no line.
    const QString contato =
        QStringList{desenho::Campo(e, "Fone"), desenho::Campo(e, "email"), desenho::Campo(e, "site")}
            .join(u' ')
            .simplified();
    if (!contato.isEmpty())
        end << contato;
    auto* m = b->Add<ReportMemo>(x + 1, 7, largura - x - 2, 16);
    m->Lines = end;
    m->Font = desenho::Fonte(7);
    // The memo runs from 7 to 23 and must stay inside the 24-high frame drawn below, so it may not
    // grow with its text.
    m->AutoExpand = false;
    auto* moldura = b->Add<ReportShape>(0, 0, largura, 24);
    moldura->PenWidth = 0.2;
}

void cabecalho(Report& r, TRUVeMDFeDAMDFEDados& d, bool cancelado, bool encerrado) {
    MemoryTable& id = d[QStringLiteral("Identificacao")];
    id.First();
    // The height is fixed, so the blocks below have to fit in it. y goes 32, 40, 53, 58, 66; the
    // two stamps then fill 66 to 74 and 74 to 82, which leaves 6 of the 88 free.
    ReportBand* b = r.AddBand(BandType::btHeader, 88);
    b->Name = QStringLiteral("PageHeader");
    // The 33 held back is the QR code's 31 plus a gap of 2. The space is reserved even when no
    // code is drawn.
    emitente(b, d, kLargura - 33);
    // The QR text is read from the loaded manifest, not from a dataset, so a null MDFe() has to be
    // handled here. Blank text counts as no code.
    const QString qr = d.MDFe() ? d.MDFe()->infMDFeSupl.qrCodMDFe.trimmed() : QString();
    if (!qr.isEmpty()) {
        auto* q = b->Add<ReportBarcode>(kLargura - 31, 0, 31, 31);
        q->Type = ReportBarcode::Kind::QRCode;
        q->Data = qr;
        q->QuietModules = 1;
        q->Name = QStringLiteral("ImgQrCode");
    }
    auto* titulo = b->AddLabel(0, 25, kLargura - 33, 5,
                               QStringLiteral("DAMDFE - Documento Auxiliar de Manifesto Eletrônico de "
                                              "Documentos Fiscais"));
    titulo->Font = desenho::Fonte(9, true);
    double y = 32;
    // One eighth of the width. The row uses 1 + 1 + 1.5 + 1 + 1.5 + 1 + 1 = 8 of these units, so
    // widening one box means narrowing another.
    const double w = kLargura / 8;
    caixa(b, 0, y, w, 7, QStringLiteral("MODELO"), desenho::Campo(id, "Modelo"));
    caixa(b, w, y, w, 7, QStringLiteral("SÉRIE"), desenho::Campo(id, "serie"));
    caixa(b, 2 * w, y, w * 1.5, 7, QStringLiteral("NÚMERO"), desenho::Campo(id, "nMDF"), 8, true);
    // The page number is known only at layout, so a system field stands where caixa would put its
    // value, and the FL box is drawn with empty text. The offsets 0.6 and 2.7 repeat those inside
    // caixa and must follow any change there.
    auto* folha = b->Add<ReportSystemInfo>(3.5 * w + 0.6, y + 2.7, w - 1.2, 4);
    folha->Info = SystemInfo::PageOfPages;
    folha->PageOfPagesFormat = QStringLiteral("%1/%2");
    caixa(b, 3.5 * w, y, w, 7, QStringLiteral("FL"), QString());
    caixa(b, 4.5 * w, y, w * 1.5, 7, QStringLiteral("DATA E HORA DE EMISSÃO"), dataHora(id, "dhEmi"));
    caixa(b, 6 * w, y, w, 7, QStringLiteral("UF CARREG."), desenho::Campo(id, "UFIni"));
    caixa(b, 7 * w, y, w, 7, QStringLiteral("UF DESCARREG."), desenho::Campo(id, "UFFim"));
    y += 8;
    auto* barras = b->Add<ReportBarcode>(0, y, kLargura * 0.6, 12);
    barras->Type = ReportBarcode::Kind::Code128;
    barras->Data = desenho::Campo(id, "Id");
    barras->Name = QStringLiteral("BarCode");
    caixa(b, kLargura * 0.6 + 1, y, kLargura * 0.4 - 1, 12, QStringLiteral("CHAVE DE ACESSO"),
          desenho::Campo(id, "Chave"), 8, true);
    y += 13;
    auto* consulta = b->AddLabel(0, y, kLargura, 4,
                                 QStringLiteral("Consulta de autenticidade no portal nacional do MDF-e: ") +
                                     desenho::Campo(id, "URL"));
    consulta->Font = desenho::Fonte(7);
    y += 5;
    caixa(b, 0, y, kLargura, 7, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
          desenho::Campo(id, "Protocolo"), 8, true);
    y += 8;
    // The environment stamp and the status stamp have separate places, so both can print on one
    // page.
    if (desenho::Campo(id, "tpAmb") == QLatin1String("2"))
        marca(b, y, QStringLiteral("SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"),
              QStringLiteral("Homologacao"));
    // Cancelled takes precedence: a manifest that is both cancelled and closed shows only the
    // cancelled stamp, since both use the same spot.
    if (cancelado)
        marca(b, y + 8, QStringLiteral("MDF-e CANCELADO"), QStringLiteral("Cancelado"));
    else if (encerrado)
        marca(b, y + 8, QStringLiteral("MDF-e ENCERRADO"), QStringLiteral("Encerrado"));
}

// The mode's block: road vehicles and drivers, or the air, waterway and rail data.
double modal(ReportBand* b, TRUVeMDFeDAMDFEDados& d, double y) {
    MemoryTable& id = d[QStringLiteral("Identificacao")];
    // Writes a heading at the current y and moves y past it. The capture by reference is what
    // places the boxes that follow under the heading.
    auto titulo = [&](const QString& t) {
        auto* l = b->AddLabel(0, y, kLargura, 4, t);
        l->Font = desenho::Fonte(8, true);
        y += 4.5;
    };
    // With no Identificacao record the road block is drawn. Values other than 1, 2 and 3 also
    // reach the last branch, the rail block.
    const int tipo = id.IsEmpty() ? 1 : id.FieldByName("modal").AsInteger();
    if (tipo == 1) {
        MemoryTable& r = d[QStringLiteral("ModalRodo")];
        r.First();
        titulo(QStringLiteral("MODAL RODOVIÁRIO DE CARGA"));
        caixa(b, 0, y, kLargura / 3, 7, QStringLiteral("RNTRC"), desenho::Campo(r, "RNTRC"));
        caixa(b, kLargura / 3, y, kLargura / 3, 7, QStringLiteral("CIOT"), desenho::Campo(r, "CIOT"));
        caixa(b, 2 * kLargura / 3, y, kLargura / 3, 7, QStringLiteral("CÓDIGO DE AGENDAMENTO NO PORTO"),
              desenho::Campo(r, "codAgPorto"));
        y += 8;
        const double w = kLargura / 4;
        // Each of these fields can hold several lines, which the four columns show side by side.
        const QString cols[][2] = {
            {QStringLiteral("PLACA / UF"), desenho::Campo(r, "placa")},
            {QStringLiteral("RNTRC"), desenho::Campo(r, "RNTRCProp")},
            {QStringLiteral("RENAVAM"), desenho::Campo(r, "RENAVAM")},
            {QStringLiteral("CNPJ/CPF DO PROPRIETÁRIO"), desenho::Campo(r, "CNPJCPFProp")}};
        double alto = 0;
        for (int i = 0; i < 4; ++i) {
            auto* m =
                quadroTexto(b, i * w, y, w - 1, cols[i][0], cols[i][1], QStringLiteral("Veiculo%1").arg(i));
            // Allows 3.2 per line plus 2 of padding and keeps the tallest column: a field with one
            // line break has two lines and needs 8.4.
            alto = qMax(alto, 3.2 * (int(cols[i][1].count(u'\n')) + 1) + 2);
            m->AutoExpand = false;
        }
        // Runs after all four columns exist, since only then is the greatest height known. Frames
        // are picked by the name prefix, so another element of this band whose name starts with
        // "Veiculo" would be resized too.
        for (const auto& e : b->Elements())
            if (e->Name.startsWith(QLatin1String("Veiculo")))
                e->Height = alto;
        y += alto + 4;
        const QString motoristas = desenho::Campo(r, "xNome");
        // The names set the height for both memos, and growth is turned off so that the CPF and
        // name frames end at the same level.
        const double altoMot = 3.2 * (int(motoristas.count(u'\n')) + 1) + 2;
        auto* cpf = quadroTexto(b, 0, y, kLargura * 0.3, QStringLiteral("CONDUTORES - CPF"),
                                desenho::Campo(r, "CPF"), QStringLiteral("CPF"));
        auto* nomes = quadroTexto(b, kLargura * 0.3, y, kLargura * 0.7, QStringLiteral("NOME"), motoristas,
                                  QStringLiteral("Condutores"));
        cpf->AutoExpand = nomes->AutoExpand = false;
        cpf->Height = nomes->Height = altoMot;
        y += altoMot + 4;
        const QString ciot = desenho::Campo(r, "infCIOT_CIOT");
        if (!ciot.isEmpty()) {
            quadroTexto(b, 0, y, kLargura, QStringLiteral("CIOT / RESPONSÁVEL"),
                        QStringLiteral("%1 - %2").arg(ciot, desenho::Campo(r, "infCIOT_CNPJCPF")),
                        QStringLiteral("InfCIOT"));
            y += 12;
        }
        if (!desenho::Campo(r, "CNPJForn").isEmpty() || !desenho::Campo(r, "nCompra").isEmpty()) {
            QStringList vale;
            // The four fields are parallel lists joined by CR LF: position i in each belongs to
            // the same toll voucher.
            const QStringList f = desenho::Campo(r, "CNPJForn").split(QStringLiteral("\r\n"));
            const QStringList p = desenho::Campo(r, "CNPJPg").split(QStringLiteral("\r\n"));
            const QStringList n = desenho::Campo(r, "nCompra").split(QStringLiteral("\r\n"));
            const QStringList v = desenho::Campo(r, "vValePed").split(QStringLiteral("\r\n"));
            // The receipt list sets the number of lines. Splitting an empty field still gives one
            // empty entry, so a supplier without a receipt number prints one line. value(i)
            // returns an empty string past the end, which lets the other lists be shorter.
            for (int i = 0; i < n.size(); ++i)
                vale << QStringLiteral("Fornecedor %1   Pagador %2   Comprovante %3   %4")
                            .arg(f.value(i), p.value(i), n.value(i), v.value(i))
                            .trimmed();
            quadroTexto(b, 0, y, kLargura, QStringLiteral("VALE PEDÁGIO"), vale.join(u'\n'),
                        QStringLiteral("ValePedagio"));
            // 6 covers the heading and spacing, then 3.2 for each voucher: two vouchers move y by
            // 12.4.
            y += 6 + 3.2 * vale.size();
        }
        MemoryTable& c = d[QStringLiteral("Contratantes")];
        if (!c.IsEmpty()) {
            quadroTexto(b, 0, y, kLargura, QStringLiteral("CONTRATANTES"), linhas(c, "CNPJCPF"),
                        QStringLiteral("Contratantes"));
            y += 10;
        }
    } else if (tipo == 2) {
        MemoryTable& a = d[QStringLiteral("ModalAereo")];
        a.First();
        titulo(QStringLiteral("MODAL AÉREO"));
        const double w = kLargura / 6;
        caixa(b, 0, y, w, 7, QStringLiteral("NACIONALIDADE"), desenho::Campo(a, "nac"));
        caixa(b, w, y, w, 7, QStringLiteral("MATRÍCULA"), desenho::Campo(a, "matr"));
        caixa(b, 2 * w, y, w, 7, QStringLiteral("VOO"), desenho::Campo(a, "nVoo"));
        caixa(b, 3 * w, y, w, 7, QStringLiteral("AERÓDROMO DE EMBARQUE"), desenho::Campo(a, "cAerEmb"));
        caixa(b, 4 * w, y, w, 7, QStringLiteral("AERÓDROMO DE DESTINO"), desenho::Campo(a, "cAerDes"));
        caixa(b, 5 * w, y, w, 7, QStringLiteral("DATA DO VOO"), dataHora(a, "dVoo").left(10));
        y += 8;
    } else if (tipo == 3) {
        MemoryTable& a = d[QStringLiteral("ModalAqua")];
        a.First();
        titulo(QStringLiteral("MODAL AQUAVIÁRIO"));
        const double w = kLargura / 4;
        caixa(b, 0, y, w, 7, QStringLiteral("CNPJ DA AGÊNCIA DE NAVEGAÇÃO"), desenho::Campo(a, "CNPJAgeNav"));
        caixa(b, w, y, w, 7, QStringLiteral("EMBARCAÇÃO"),
              desenho::Campo(a, "cEmbar") + QStringLiteral(" - ") + desenho::Campo(a, "xEmbar"));
        caixa(b, 2 * w, y, w, 7, QStringLiteral("VIAGEM"), desenho::Campo(a, "nViag"));
        caixa(b, 3 * w, y, w, 7, QStringLiteral("PORTO EMBARQUE / DESTINO"),
              desenho::Campo(a, "cPrtEmb") + QStringLiteral(" / ") + desenho::Campo(a, "cPrtDest"));
        y += 8;
        MemoryTable& tc = d[QStringLiteral("TermCarrega")];
        MemoryTable& td = d[QStringLiteral("TermDescarrega")];
        // Loading terminals stand before the slash and unloading ones after it, each list joined
        // with commas, so the block is a single paragraph and y advances by a fixed 10.
        quadroTexto(b, 0, y, kLargura, QStringLiteral("TERMINAIS DE CARREGAMENTO / DESCARREGAMENTO"),
                    linhas(tc, "xTermCarreg") + QStringLiteral(" / ") + linhas(td, "xTermDescarreg"),
                    QStringLiteral("Terminais"));
        y += 10;
    } else {
        MemoryTable& f = d[QStringLiteral("ModalFerrov")];
        f.First();
        titulo(QStringLiteral("MODAL FERROVIÁRIO"));
        const double w = kLargura / 5;
        caixa(b, 0, y, w, 7, QStringLiteral("PREFIXO DO TREM"), desenho::Campo(f, "xPref"));
        caixa(b, w, y, w, 7, QStringLiteral("DATA E HORA DO TREM"), dataHora(f, "dhTrem"));
        caixa(b, 2 * w, y, w, 7, QStringLiteral("ORIGEM"), desenho::Campo(f, "xOri"));
        caixa(b, 3 * w, y, w, 7, QStringLiteral("DESTINO"), desenho::Campo(f, "xDest"));
        caixa(b, 4 * w, y, w, 7, QStringLiteral("QTD. VAGÕES"), desenho::Campo(f, "qVag"));
        y += 8;
        MemoryTable& v = d[QStringLiteral("ModalFerrovVagoes")];
        QStringList vag;
        // Campo and valor both read the current record, so each line has to be composed inside the
        // loop, before Next() moves on.
        for (v.First(); !v.Eof(); v.Next())
            vag << QStringLiteral("Série %1  Vagão %2  Seq. %3  TU %4")
                       .arg(desenho::Campo(v, "serie"), desenho::Campo(v, "nVag"), desenho::Campo(v, "nSeq"),
                            valor(v, "TU", 3));
        quadroTexto(b, 0, y, kLargura, QStringLiteral("VAGÕES"), vag.join(u'\n'), QStringLiteral("Vagoes"));
        // At least one line is reserved, because the framed memo is drawn even without wagons:
        // none or one takes 9.2, three take 15.6.
        y += 6 + 3.2 * qMax(1, int(vag.size()));
    }
    return y;
}

void titulo(Report& r, TRUVeMDFeDAMDFEDados& d) {
    MemoryTable& id = d[QStringLiteral("Identificacao")];
    id.First();
    // The height of 10 is provisional; the real one is set at the end, once the variable blocks
    // have been placed.
    ReportBand* b = r.AddBand(BandType::btTitle, 10);
    b->Name = QStringLiteral("ReportTitle");
    double y = 0;
    const double w = kLargura / 6;
    caixa(b, 0, y, w, 7, QStringLiteral("QTD. CT-e"), desenho::Campo(id, "qCTe"));
    caixa(b, w, y, w, 7, QStringLiteral("QTD. NF-e"), desenho::Campo(id, "qNFe"));
    caixa(b, 2 * w, y, w, 7, QStringLiteral("QTD. MDF-e"), desenho::Campo(id, "qMDFe"));
    // The box title is itself data: qDescPeso names the weight unit printed over the quantity.
    caixa(b, 3 * w, y, w * 1.5, 7, desenho::Campo(id, "qDescPeso"), valor(id, "qCarga", 4));
    caixa(b, 4.5 * w, y, w * 1.5, 7, QStringLiteral("VALOR TOTAL DA CARGA"),
          QStringLiteral("R$ ") + valor(id, "vCarga", 2));
    y += 8;
    caixa(b, 0, y, kLargura / 2, 7, QStringLiteral("MUNICÍPIOS DE CARREGAMENTO"),
          linhas(d[QStringLiteral("MunCarrega")], "xMunCarrega"));
    caixa(b, kLargura / 2, y, kLargura / 2, 7, QStringLiteral("PERCURSO"),
          linhas(d[QStringLiteral("Percurso")], "UFPer", QStringLiteral(" > ")));
    y += 9;
    // The transport block's height depends on its data, so y comes back from it and everything
    // below is placed from that value.
    y = modal(b, d, y);
    MemoryTable& seg = d[QStringLiteral("Seg")];
    if (!seg.IsEmpty()) {
        QStringList s;
        // One line per insurance record. Line breaks inside nAver become commas, so a record with
        // several endorsements adds no further line break and the 3.2 per record counted below
        // still applies.
        for (seg.First(); !seg.Eof(); seg.Next())
            s << QStringLiteral("Responsável: %1 %2   Seguradora: %3 %4   Apólice: %5   Averbação: %6")
                     .arg(desenho::Campo(seg, "infResp_respSegStr"), desenho::Campo(seg, "infResp_CNPJCPF"),
                          desenho::Campo(seg, "infSeg_xSeg"), desenho::Campo(seg, "infSeg_CNPJ"),
                          desenho::Campo(seg, "nApol"),
                          desenho::Campo(seg, "nAver").replace(QStringLiteral("\r\n"), QStringLiteral(", ")));
        quadroTexto(b, 0, y, kLargura, QStringLiteral("INFORMAÇÕES DE SEGURO"), s.join(u'\n'),
                    QStringLiteral("Seguro"));
        y += 6 + 3.2 * s.size();
    }
    const QString lacres = desenho::Campo(id, "Lacres");
    if (!lacres.isEmpty()) {
        quadroTexto(b, 0, y, kLargura, QStringLiteral("LACRES"), lacres, QStringLiteral("Lacres"));
        y += 10;
    }
    // Sets the band to what was actually drawn, plus a margin of 1.
    b->Height = y + 1;
}

void documentos(Report& r, TRUVeMDFeDAMDFEDados& d) {
    MemoryTable& docs = d[QStringLiteral("Documentos")];
    // The detail band repeats over this table at layout time. The report keeps a pointer to it,
    // not a copy of the rows.
    r.DataSource = &docs;
    const bool mun = d.MunDescarga();
    // Without the municipality the columns fill the width: 12 + 92 + 45 + 45 = 194. With it they
    // take 12 + 80 + 34 + 34 = 160, and the remaining 34 goes to the fifth column.
    const double wTipo = 12, wChave = mun ? 80 : 92, wUnid = mun ? 34 : 45;
    ReportBand* ch = r.AddBand(BandType::btColumnHeader, 8);
    ch->Name = QStringLiteral("ColumnHeaderDocumentos");
    auto* t = ch->AddLabel(0, 0, kLargura, 4, QStringLiteral("RELAÇÃO DOS DOCUMENTOS FISCAIS ELETRÔNICOS"));
    t->Font = desenho::Fonte(8, true);
    double x = 0;
    // Places a heading at x and moves x on, so the order of the calls is the order of the columns.
    auto coluna = [&](double w, const QString& texto) {
        auto* l = ch->AddLabel(x, 4, w, 3.5, texto);
        l->Font = desenho::Fonte(6, true);
        l->Borders.Bottom = true;
        x += w;
    };
    coluna(wTipo, QStringLiteral("TIPO"));
    coluna(wChave, QStringLiteral("CHAVE / DOCUMENTO"));
    coluna(wUnid, QStringLiteral("UNIDADE DE TRANSPORTE"));
    coluna(wUnid, QStringLiteral("UNIDADE DE CARGA"));
    if (mun)
        coluna(kLargura - x, QStringLiteral("MUNICÍPIO DE DESCARREGAMENTO"));
    ReportBand* det = r.AddBand(BandType::btDetail, 3.6);
    det->Name = QStringLiteral("DetailDocumentos");
    // Starts again from the left edge. The detail fields repeat the headings' widths and order,
    // which is what keeps values under their titles.
    x = 0;
    auto campoDet = [&](double w, const char* nome) {
        auto* l = det->Add<ReportDBText>(x, 0.2, w, 3.2);
        l->DataField = QLatin1String(nome);
        l->DataSource = &docs;
        l->Font = desenho::Fonte(7);
        x += w;
    };
    campoDet(wTipo, "Tipo");
    campoDet(wChave, "Chave");
    campoDet(wUnid, "idUnidTransp");
    campoDet(wUnid, "idUnidCarga");
    if (mun)
        campoDet(kLargura - x, "xMunDescarga");
}

void observacoes(Report& r, TRUVeMDFeDAMDFEDados& d) {
    MemoryTable& id = d[QStringLiteral("Identificacao")];
    MemoryTable& p = d[QStringLiteral("Parametros")];
    id.First();
    p.First();
    ReportBand* s = r.AddBand(BandType::btSummary, 14);
    s->Name = QStringLiteral("Summary");
    // The notes are copied in now from the first record, unlike the bound document rows.
    quadroTexto(s, 0, 1, kLargura, QStringLiteral("OBSERVAÇÕES"), desenho::Campo(id, "OBS"),
                QStringLiteral("Observacoes"));
    ReportBand* pe = r.AddBand(BandType::btFooter, 4);
    auto* credito = pe->AddLabel(
        0, 0.5, kLargura, 3, desenho::Campo(p, "Sistema") + QLatin1Char(' ') + desenho::Campo(p, "Usuario"));
    credito->Font = desenho::Fonte(6);
}

} // namespace

// The caller owns the returned report, but its detail fields point into ADados. Those datasets
// must outlive the report and keep this manifest's rows until its pages are laid out.
std::unique_ptr<Report> MontarDAMDFE(TRUVeMDFeDAMDFEDados& ADados, bool ACancelado, bool AEncerrado) {
    auto r = folhaA4(QStringLiteral("DAMDFE"));
    cabecalho(*r, ADados, ACancelado, AEncerrado);
    titulo(*r, ADados);
    documentos(*r, ADados);
    observacoes(*r, ADados);
    return r;
}

std::unique_ptr<Report> MontarEvento(TRUVeMDFeDAMDFEDados& ADados) {
    auto r = folhaA4(QStringLiteral("Evento"));
    MemoryTable& ev = ADados[QStringLiteral("Eventos")];
    r->DataSource = &ev;
    // The detail band covers one whole event, so each record starts on a page of its own.
    r->PageBreakBetweenRecords = true;
    ReportBand* b = r->AddBand(BandType::btDetail, 120);
    b->Name = QStringLiteral("DetailEvento");
    // Creates a bound field of token size at the origin; the caller must give it its real position
    // and size. Its text is read for each event record at layout.
    auto texto = [&](const char* nome) {
        auto* l = b->Add<ReportDBText>(0, 0, 1, 1);
        l->DataField = QLatin1String(nome);
        l->DataSource = &ev;
        return l;
    };
    auto* tit = texto("DescricaoTipoEvento");
    tit->Width = kLargura;
    tit->Height = 7;
    tit->Font = desenho::Fonte(12, true);
    tit->Alignment = Qt::AlignCenter;
    double y = 8;
    if (ADados.MDFe()) {
        emitente(b, ADados, kLargura);
        // emitente draws from the top of the band, where the title already stands, so its elements
        // are moved down by 8. This has to happen while the band holds only the title and the
        // issuer block; anything added earlier would be shifted too.
        for (auto& e : b->Elements())
            if (e.get() != tit)
                e->Top += y;
        // The issuer's frame is 24 high and 1 more separates it from the rows, which then start at
        // 33. With no manifest loaded they start at 8.
        y += 25;
    }
    // The bound counterpart of caixa: the same frame and offsets, but the value comes from the
    // event record. It draws at the current y without advancing it, so several calls share a row,
    // and the y += 8 after a row covers the 7-high boxes and a gap of 1.
    auto linha = [&](double x, double w, const QString& rotulo, const char* nome) {
        auto* moldura = b->Add<ReportShape>(x, y, w, 7);
        moldura->PenWidth = 0.2;
        auto* t = b->AddLabel(x + 0.6, y + 0.3, w - 1.2, 2.6, rotulo);
        t->Font = desenho::Fonte(5);
        auto* v = texto(nome);
        v->Left = x + 0.6;
        v->Top = y + 2.7;
        v->Width = w - 1.2;
        v->Height = 4;
        v->Font = desenho::Fonte(8);
        v->Name = QLatin1String(nome);
    };
    const double w = kLargura / 4;
    linha(0, w, QStringLiteral("MODELO"), "Modelo");
    linha(w, w, QStringLiteral("SÉRIE"), "Serie");
    linha(2 * w, w, QStringLiteral("NÚMERO"), "Numero");
    linha(3 * w, w, QStringLiteral("MÊS / ANO"), "MesAno");
    y += 8;
    // Bound to the dataset like the text fields, so the bars change with each event.
    auto* barras = b->Add<ReportBarcode>(0, y, kLargura * 0.55, 12);
    barras->Type = ReportBarcode::Kind::Code128;
    barras->DataField = QStringLiteral("Barras");
    barras->DataSource = &ev;
    linha(kLargura * 0.55 + 1, kLargura * 0.45 - 1, QStringLiteral("CHAVE DE ACESSO"), "ChaveAcesso");
    y += 13;
    linha(0, w * 2, QStringLiteral("AMBIENTE"), "tpAmb");
    linha(2 * w, w, QStringLiteral("ÓRGÃO"), "cOrgao");
    linha(3 * w, w, QStringLiteral("DATA E HORA DO EVENTO"), "dhEvento");
    y += 8;
    linha(0, w, QStringLiteral("TIPO DE EVENTO"), "TipoEvento");
    linha(w, w * 2, QStringLiteral("DESCRIÇÃO DO EVENTO"), "DescEvento");
    linha(3 * w, w, QStringLiteral("SEQUÊNCIA"), "nSeqEvento");
    y += 8;
    linha(0, w, QStringLiteral("STATUS"), "cStat");
    linha(w, w * 2, QStringLiteral("MOTIVO"), "xMotivo");
    linha(3 * w, w, QStringLiteral("PROTOCOLO"), "nProt");
    y += 8;
    linha(0, w, QStringLiteral("REGISTRO DO EVENTO"), "dhRegEvento");
    linha(w, w, QStringLiteral("PROTOCOLO DO MDF-e"), "nProtEvento");
    linha(2 * w, w, QStringLiteral("DATA DO ENCERRAMENTO"), "dtEnc");
    // UF and municipality share the last quarter of the row as two halves.
    linha(3 * w, w / 2, QStringLiteral("UF"), "cUf");
    linha(3.5 * w, w / 2, QStringLiteral("MUNICÍPIO"), "cMun");
    y += 8;
    linha(0, w * 3, QStringLiteral("CONDUTOR"), "xNome");
    linha(3 * w, w, QStringLiteral("CPF"), "CPF");
    y += 8;
    auto* rot = b->AddLabel(0, y, kLargura, 3, QStringLiteral("JUSTIFICATIVA"));
    rot->Font = desenho::Fonte(6, true);
    auto* just = b->Add<ReportDBMemo>(0, y + 3.2, kLargura, 10);
    just->DataField = QStringLiteral("xJust");
    just->DataSource = &ev;
    just->Borders.SetAll(true);
    just->Name = QStringLiteral("xJust");
    // Replaces the provisional 120. The rows add 61, so the justification starts at 94 with an
    // issuer block and at 69 without, giving heights of 109 and 84.
    b->Height = y + 15;
    // The footer exists only for the test environment; its height of 9 holds the 8-high stamp.
    if (ADados.Homologacao()) {
        ReportBand* pe = r->AddBand(BandType::btFooter, 9);
        marca(pe, 0, QStringLiteral("SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"),
              QStringLiteral("Homologacao"));
    }
    return r;
}

} // namespace talvex::mdfe::damdfe
