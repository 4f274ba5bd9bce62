// The DANFE's blocks above the item grid: the receipt stub, the issuer with the DANFE box and the access
// key, the nature of the operation and protocol, the recipient, the invoice and its instalments, the tax
// totals and the carrier with its volumes.

#include "fiscal/nfe/print/danfe_fr_blocos.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/print/danfe_dados.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "fiscal/nfe/print/danfe_fr_layout.h"
#include "platform/report/report.h"

using namespace talvex::report;

namespace talvex::nfe::danfe_fr {

// Formats a numeric field of the current row with ACasas decimals. An empty table, a cursor past
// the end or an unknown field counts as 0 and prints as a formatted zero, not as a blank; callers
// that want a blank cell must decide that themselves, as Transportador does. The tests run in this
// order so that FieldByName is reached only when there is a row and a field to read.
QString Valor(MemoryTable& ATabela, const char* ACampo, int ACasas) {
    const QString nome = QLatin1String(ACampo);
    const double v = ATabela.IsEmpty() || ATabela.Eof() || !ATabela.HasField(nome)
                         ? 0
                         : ATabela.FieldByName(nome).AsFloat();
    return DFeFormatarMascara(v, DFeMascaraDecimais(ACasas));
}

// Takes the image bytes from the first row of the parameters and leaves the cursor there. Without
// parameters no element is added.
void AdicionarLogo(ReportBand* ABanda, TRUVeNFeFRClass& ADados, double x, double y, double w, double h,
                   const QString& ANome) {
    MemoryTable& p = ADados.Parametros();
    if (p.IsEmpty())
        return;
    p.First();
    AdicionarLogo(ABanda, p.FieldByName("LogoCarregado").Value().toByteArray(), x, y, w, h, ANome);
}

void AdicionarLogo(ReportBand* ABanda, const QByteArray& bytes, double x, double y, double w, double h,
                   const QString& ANome) {
    // With no bytes no element is created at all, so a later search by ANome finds nothing.
    if (bytes.isEmpty())
        return;
    QImage imagem;
    if (!imagem.loadFromData(bytes))
        return; // a logo that is no picture leaves its place empty; the document still prints
    auto* logo = ABanda->Add<ReportImage>(x, y, w, h);
    logo->Name = ANome;
    logo->Picture = imagem;
    // Keeps the picture's proportions inside the given box, so a wide logo does not fill the
    // height.
    logo->Scaling = ReportImage::Mode::Proportional;
}

namespace {

QString numeroFormatado(MemoryTable& ident) {
    return QStringLiteral("Nº ") + Campo(ident, "NNF");
}

// Pads to three digits: "1" prints as 001, while a longer series is kept whole. An empty series
// prints as 000.
QString serie(MemoryTable& ident) {
    return QStringLiteral("SÉRIE ") + Campo(ident, "Serie").rightJustified(3, u'0');
}

} // namespace

// Draws the receipt stub from y down and returns where the next block starts: y + 10 for the
// single bar, y + 18 for the two-row form with its cut line. Like the other blocks returning a
// position, it relies on the caller passing that value on to the next one.
double Canhoto(ReportBand* b, Blocos& d, double y) {
    MemoryTable& ident = d.dados.Identificacao();
    MemoryTable& emi = d.dados.Emitente();
    MemoryTable& par = d.dados.Parametros();
    const double w = d.largura;
    // Width kept free at the right edge for the number box; the receipt and signature boxes give
    // it up in both forms.
    const double numero = 32;
    QString recebemos = QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL "
                                       "ELETRÔNICA INDICADA AO LADO")
                            .arg(Campo(emi, "XNome"));
    const QString resumo = Campo(par, "ResumoCanhoto");
    if (d.danfe.PosCanhotoLayout == TPosReciboLayout::prlBarra) {
        // One bar: receipt text, date and signature side by side.
        Caixa(b, 0, y, 70, 10, QString(), recebemos, Qt::AlignLeft, 5);
        Caixa(b, 70, y, 30, 10, QStringLiteral("DATA DE RECEBIMENTO"), QString());
        // The signature box takes what is left: with a width of 190 it gets 190 - 100 - 32 = 58.
        // The summary is printed inside it, as this form has no second line under the receipt
        // text.
        Caixa(b, 100, y, w - 100 - numero, 10, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
              resumo, Qt::AlignLeft, 5);
        auto* nfe =
            Caixa(b, w - numero, y, numero, 10, QStringLiteral("NF-e"),
                  numeroFormatado(ident) + QStringLiteral("  ") + serie(ident), Qt::AlignCenter, 7, true);
        nfe->Name = QStringLiteral("CanhotoNumero");
        return y + 10;
    }
    Caixa(b, 0, y, w - numero, 7, QString(), recebemos, Qt::AlignLeft, 6);
    // The summary shares the 7-high receipt box, from 4.3 to 6.8 below its top, so a taller label
    // would run into the row beneath.
    if (!resumo.isEmpty()) {
        auto* r = b->AddLabel(0.6, y + 4.3, w - numero - 1.2, 2.5, resumo);
        r->Font = Fonte(5);
    }
    Caixa(b, 0, y + 7, 40, 8, QStringLiteral("DATA DE RECEBIMENTO"), QString());
    Caixa(b, 40, y + 7, w - numero - 40, 8, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
          QString());
    // Its height of 15 spans both rows on the left, 7 + 8; changing one of those means changing
    // this too.
    auto* nfe = Caixa(b, w - numero, y, numero, 15, QStringLiteral("NF-e"),
                      numeroFormatado(ident) + u'\n' + serie(ident), Qt::AlignCenter, 8, true);
    // Number and series stand on two lines here, hence the wrapping.
    nfe->WordWrap = true;
    nfe->Name = QStringLiteral("CanhotoNumero");
    // The dashed line lies 1.5 below the boxes, and the returned 18 leaves another 1.5 before the
    // next block.
    auto* corte = b->Add<ReportShape>(0, y + 16.5, w, 0);
    corte->Shape = ReportShape::Kind::HorizontalLine;
    corte->PenStyle = Qt::DashLine;
    return y + 18;
}

void CanhotoEsquerda(ReportBand* b, Blocos& d, double altura) {
    // Down the left side of the first page, read upwards: the number at the bottom.
    MemoryTable& ident = d.dados.Identificacao();
    MemoryTable& emi = d.dados.Emitente();
    // The stub lies left of the origin, where the other blocks begin at 0. Its cut line stands
    // 15.5 from this edge, so larguraCanhotoEsquerda must exceed 15.5 to keep that line out of the
    // blocks.
    const double x = -d.larguraCanhotoEsquerda;
    auto moldura = [&](double top, double h) {
        auto* s = b->Add<ReportShape>(x, top, 14, h);
        s->Shape = ReportShape::Kind::Rectangle;
    };
    // Because the text is turned by 90 degrees, h is the room along the line and w the room for
    // the line's height. A long issuer name shrinks, down to size 3 at the least.
    auto texto = [&](double left, double top, double w, double h, const QString& t, double pontos,
                     bool negrito) {
        auto* l = b->AddLabel(left, top, w, h, t);
        l->Rotation = 90;
        l->Font = Fonte(pontos, negrito);
        l->ShrinkToFitMinSize = 3;
        return l;
    };
    // Here the number box is measured along the height: with altura 200 the receipt frame runs
    // from 0 to 170 and the number frame from 170 to 200.
    const double numero = 30;
    moldura(0, altura - numero);
    texto(
        x + 0.5, 0.5, 5, altura - numero - 1,
        QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADA AO LADO")
            .arg(Campo(emi, "XNome")),
        5, false);
    texto(x + 6, 0.5, 3, 40, QStringLiteral("DATA DE RECEBIMENTO"), 5, false);
    // The signature caption starts at 41, after the date's stretch, and stops 1 short of the
    // frame: for altura 200 its length is 200 - 30 - 42 = 128.
    texto(x + 6, 41, 3, altura - numero - 42, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 5,
          false);
    moldura(altura - numero, numero);
    texto(x + 1, altura - numero + 1, 5, numero - 2, QStringLiteral("NF-e"), 8, true);
    auto* n = texto(x + 6, altura - numero + 1, 6, numero - 2,
                    numeroFormatado(ident) + QStringLiteral("  ") + serie(ident), 8, true);
    n->Name = QStringLiteral("CanhotoNumero");
    auto* corte = b->Add<ReportShape>(x + 15.5, 0, 0, altura);
    corte->Shape = ReportShape::Kind::VerticalLine;
    corte->PenStyle = Qt::DashLine;
}

// Draws three boxes side by side, 34 high, and under them two rows of 7, so the block always takes
// 48. The boxes share the same top and bottom, which is why h appears in their inner positions.
double Emitente(ReportBand* b, Blocos& d, double y) {
    MemoryTable& ident = d.dados.Identificacao();
    MemoryTable& emi = d.dados.Emitente();
    MemoryTable& par = d.dados.Parametros();
    const double w = d.largura;
    const double h = 34;
    // The key column takes the rest, so the three always fill the width: for 190 they are 76, 32.3
    // and 81.7.
    const double wEmit = w * 0.40, wDanfe = w * 0.17, xChave = wEmit + wDanfe, wChave = w - xChave;

    // Issuer, with the logo on its left (or across the box when the logo is expanded).
    auto* quadro = b->Add<ReportShape>(0, y, wEmit, h);
    quadro->Shape = ReportShape::Kind::Rectangle;
    const bool expandido = Campo(par, "LogoExpandido") == QLatin1String("1");
    // The parameters are checked for a row before the field is read. Only the presence of bytes
    // counts here, not whether they form a picture.
    const bool temLogo = d.logoNoEmitente && !par.IsEmpty() &&
                         !par.FieldByName("LogoCarregado").Value().toByteArray().isEmpty();
    if (temLogo)
        AdicionarLogo(b, d.dados, 1, y + 1, expandido ? wEmit - 2 : 24, expandido ? h - 2 : h - 2);
    // Name and address are left out only when an expanded logo takes the whole box. An expanded
    // setting without logo bytes still prints them.
    if (!expandido || !temLogo) {
        // With a logo the text starts at 26, past the picture that spans 1 to 25; without one it
        // uses the full box. At a box width of 76 that leaves 49 or 74 for the text.
        const double x = temLogo ? 26 : 1;
        auto* nome = b->AddLabel(x, y + 2, wEmit - x - 1, 9, Campo(emi, "XNome"));
        nome->Font = Fonte(10, true);
        nome->WordWrap = true;
        nome->Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        nome->ShrinkToFitMinSize = 6;
        auto* ender = b->AddLabel(x, y + 12, wEmit - x - 1, h - 13, Campo(emi, "DADOS_ENDERECO"));
        ender->Font = Fonte(7);
        ender->WordWrap = true;
        ender->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    }

    // The DANFE box: title, entry or exit, number, series and sheet.
    auto* caixa = b->Add<ReportShape>(wEmit, y, wDanfe, h);
    caixa->Shape = ReportShape::Kind::Rectangle;
    auto* titulo = b->AddLabel(wEmit, y + 1, wDanfe, 5, QStringLiteral("DANFE"));
    titulo->Font = Fonte(12, true);
    titulo->Alignment = Qt::AlignHCenter;
    auto* sub = b->AddLabel(wEmit + 1, y + 6, wDanfe - 2, 6,
                            QStringLiteral("Documento Auxiliar da\nNota Fiscal Eletrônica"));
    sub->Font = Fonte(6);
    sub->WordWrap = true;
    sub->Alignment = Qt::AlignHCenter;
    // The legend ends 10 before the right edge of the box and the framed digit starts 9 before it,
    // so the two do not overlap.
    auto* es = b->AddLabel(wEmit + 2, y + 13, wDanfe - 12, 6, QStringLiteral("0 - ENTRADA\n1 - SAÍDA"));
    es->Font = Fonte(6);
    es->WordWrap = true;
    auto* tipo = b->AddLabel(wEmit + wDanfe - 9, y + 13.5, 6, 5, Campo(ident, "TpNF"));
    tipo->Font = Fonte(10, true);
    tipo->Alignment = Qt::AlignCenter;
    tipo->Borders.SetAll(true);
    tipo->Name = QStringLiteral("TipoNF");
    auto* num = b->AddLabel(wEmit, y + 20, wDanfe, 4, numeroFormatado(ident));
    num->Font = Fonte(8, true);
    num->Alignment = Qt::AlignHCenter;
    num->Name = QStringLiteral("NumeroNF");
    auto* ser = b->AddLabel(wEmit, y + 24, wDanfe, 4, serie(ident));
    ser->Font = Fonte(8, true);
    ser->Alignment = Qt::AlignHCenter;
    // The sheet number and the total are filled in by the report engine, because the page count is
    // not known while the block is being built.
    auto* folha = b->Add<ReportSystemInfo>(wEmit, y + 28, wDanfe, 4);
    folha->Info = SystemInfo::PageOfPages;
    folha->PageOfPagesFormat = QStringLiteral("FOLHA %1/%2");
    folha->Font = Fonte(8, true);
    folha->Alignment = Qt::AlignHCenter;
    folha->Name = QStringLiteral("Folha");

    // The access key: its barcode, its digits in groups of four and how to consult it.
    const QString chave = Campo(ident, "Id");
    const QString contingencia = Campo(par, "Contingencia_ID");
    auto* barras = b->Add<ReportBarcode>(xChave + 2, y + 1, wChave - 4, 10);
    barras->Type = ReportBarcode::Kind::Code128;
    barras->QuietModules = 10; // readers need the blank margin either side
    barras->Data = chave;
    barras->Name = QStringLiteral("CodigoBarras");
    // Without a key only the bars disappear; the frame stays and the column keeps its shape.
    barras->Visible = !chave.isEmpty();
    auto* molduraChave = b->Add<ReportShape>(xChave, y, wChave, 12);
    molduraChave->Shape = ReportShape::Kind::Rectangle;
    // The data may supply its own caption for the key; the fixed one is the fallback.
    const QString descricao = Campo(par, "ChaveAcesso_Descricao");
    auto* lChave = Caixa(b, xChave, y + 12, wChave, 7,
                         descricao.isEmpty() ? QStringLiteral("CHAVE DE ACESSO") : descricao,
                         Campo(ident, "Chave"), Qt::AlignCenter, 8, true);
    lChave->Name = QStringLiteral("ChaveAcesso");
    // The lower part of the column has two alternatives with the same frame, from 19 to 34: a
    // second barcode when there is a contingency key, otherwise the consultation text.
    if (!contingencia.isEmpty()) {
        // Contingency on security paper: the data key's own barcode under the access key.
        auto* dados = b->Add<ReportBarcode>(xChave + 2, y + 20, wChave - 4, 13);
        dados->Type = ReportBarcode::Kind::Code128;
        dados->QuietModules = 10; // readers need the blank margin either side
        dados->Data = contingencia;
        dados->Name = QStringLiteral("CodigoBarrasContingencia");
        auto* m = b->Add<ReportShape>(xChave, y + 19, wChave, h - 19);
        m->Shape = ReportShape::Kind::Rectangle;
    } else {
        auto* consulta =
            b->AddLabel(xChave + 1, y + 20, wChave - 2, h - 21, Campo(par, "ConsultaAutenticidade"));
        consulta->Font = Fonte(7);
        consulta->WordWrap = true;
        consulta->Alignment = Qt::AlignCenter;
        auto* m = b->Add<ReportShape>(xChave, y + 19, wChave, h - 19);
        m->Shape = ReportShape::Kind::Rectangle;
    }
    y += h;

    // Nature of the operation and the protocol (or the contingency data).
    const double wNat = xChave;
    Caixa(b, 0, y, wNat, 7, QStringLiteral("NATUREZA DA OPERAÇÃO"), Campo(ident, "NatOp"));
    // Caption and content both come from the parameters, so this one box serves the protocol and
    // the contingency data without a choice here.
    auto* prot = Caixa(b, wNat, y, w - wNat, 7, Campo(par, "Contingencia_Descricao"),
                       Campo(par, "Contingencia_Valor"), Qt::AlignCenter, 8, true);
    prot->Name = QStringLiteral("Protocolo");
    y += 7;
    const double c = w / 3;
    Caixa(b, 0, y, c, 7, QStringLiteral("INSCRIÇÃO ESTADUAL"), Campo(emi, "IE"));
    Caixa(b, c, y, c, 7, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO"), Campo(emi, "IEST"));
    // The last column is measured from the right edge, so rounding in the thirds leaves no gap.
    Caixa(b, 2 * c, y, w - 2 * c, 7, QStringLiteral("CNPJ"), Campo(emi, "CNPJ"));
    return y + 7;
}

// A title of 3 and three rows of 7 make the block 24 high, whether or not the fields are filled.
// In each row the fixed columns are placed from the right edge and the first takes the remainder.
double Destinatario(ReportBand* b, Blocos& d, double y) {
    MemoryTable& ident = d.dados.Identificacao();
    MemoryTable& dest = d.dados.Destinatario();
    const double w = d.largura;
    TituloBloco(b, 0, y, w, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    y += 3;
    // The date column has the same width in all three rows, which keeps the two dates and the time
    // under each other. At a width of 190 the name gets 190 - 40 - 28 = 122.
    const double wData = 28, wDoc = 40;
    Caixa(b, 0, y, w - wDoc - wData, 7, QStringLiteral("NOME / RAZÃO SOCIAL"), Campo(dest, "XNome"));
    Caixa(b, w - wDoc - wData, y, wDoc, 7, QStringLiteral("CNPJ / CPF"), Campo(dest, "CNPJCPF"),
          Qt::AlignCenter);
    Caixa(b, w - wData, y, wData, 7, QStringLiteral("DATA DA EMISSÃO"), Campo(ident, "DEmi"),
          Qt::AlignCenter);
    y += 7;
    QString endereco = Campo(dest, "XLgr");
    // Each separator is added together with its part, so a missing number or complement leaves no
    // stray comma or space: "Rua A", "10" and "Sala 2" become "Rua A, 10 Sala 2".
    if (!Campo(dest, "Nro").isEmpty())
        endereco += QStringLiteral(", ") + Campo(dest, "Nro");
    if (!Campo(dest, "XCpl").isEmpty())
        endereco += QStringLiteral(" ") + Campo(dest, "XCpl");
    const double wBairro = 45, wCep = 22;
    // At a width of 190 the address keeps 190 - 45 - 22 - 28 = 95.
    Caixa(b, 0, y, w - wBairro - wCep - wData, 7, QStringLiteral("ENDEREÇO"), endereco);
    Caixa(b, w - wBairro - wCep - wData, y, wBairro, 7, QStringLiteral("BAIRRO / DISTRITO"),
          Campo(dest, "XBairro"));
    Caixa(b, w - wCep - wData, y, wCep, 7, QStringLiteral("CEP"), Campo(dest, "CEP"), Qt::AlignCenter);
    Caixa(b, w - wData, y, wData, 7, QStringLiteral("DATA DA SAÍDA/ENTRADA"), Campo(ident, "DSaiEnt"),
          Qt::AlignCenter);
    y += 7;
    const double wFone = 32, wUF = 10, wIE = 40;
    // At a width of 190 the city keeps 190 - 32 - 10 - 40 - 28 = 80.
    Caixa(b, 0, y, w - wFone - wUF - wIE - wData, 7, QStringLiteral("MUNICÍPIO"), Campo(dest, "XMun"));
    Caixa(b, w - wFone - wUF - wIE - wData, y, wFone, 7, QStringLiteral("FONE / FAX"), Campo(dest, "Fone"));
    Caixa(b, w - wUF - wIE - wData, y, wUF, 7, QStringLiteral("UF"), Campo(dest, "UF"), Qt::AlignCenter);
    Caixa(b, w - wIE - wData, y, wIE, 7, QStringLiteral("INSCRIÇÃO ESTADUAL"), Campo(dest, "IE"));
    Caixa(b, w - wData, y, wData, 7, QStringLiteral("HORA DA SAÍDA"), Campo(ident, "HoraSaida"),
          Qt::AlignCenter);
    return y + 7;
}

double Fatura(ReportBand* b, Blocos& d, double y) {
    MemoryTable& fat = d.dados.Fatura();
    MemoryTable& dup = d.dados.Duplicatas();
    const double w = d.largura;
    // Each part needs both its setting and some data. When neither qualifies, y comes back
    // unchanged and the next block moves up, with no empty title left behind.
    const bool fatura = d.danfe.ExibeCampoFatura && !fat.IsEmpty();
    const bool duplicatas = d.danfe.ExibeCampoDuplicata && !dup.IsEmpty();
    if (!fatura && !duplicatas)
        return y;
    TituloBloco(b, 0, y, w, fatura ? QStringLiteral("FATURA / DUPLICATAS") : QStringLiteral("DUPLICATAS"));
    y += 3;
    if (fatura) {
        fat.First();
        QString linha = QStringLiteral("Pagamento: ") + Campo(fat, "Pagamento");
        // The amounts belong to a numbered invoice; without a number the line shows just the
        // payment form, not a row of zeros.
        if (!Campo(fat, "nFat").isEmpty())
            linha += QStringLiteral("   Número: ") + Campo(fat, "nFat") +
                     QStringLiteral("   Valor Original: ") + Valor(fat, "vOrig") +
                     QStringLiteral("   Desconto: ") + Valor(fat, "vDesc") +
                     QStringLiteral("   Valor Líquido: ") + Valor(fat, "vLiq");
        Caixa(b, 0, y, w, 5, QString(), linha, Qt::AlignLeft, 7);
        y += 5;
    }
    if (duplicatas) {
        // Instalments side by side, as many as the width holds, then the next row.
        const int porLinha = qMax(1, int(w / 33));
        const double cw = w / porLinha;
        int i = 0;
        for (dup.First(); !dup.Eof(); dup.Next(), ++i) {
            // The remainder gives the column and the integer quotient the row: the eighth
            // instalment, i = 7 with 5 per row, goes to column 2 of row 1, at x = 76 and 9 below
            // the first row.
            const double x = (i % porLinha) * cw, yy = y + (i / porLinha) * 9;
            auto* m = b->Add<ReportShape>(x, yy, cw, 9);
            m->Shape = ReportShape::Kind::Rectangle;
            auto* l = b->AddLabel(x + 0.5, yy + 0.3, cw - 1, 8.4,
                                  QStringLiteral("Núm.: %1\nVenc.: %2\nValor: %3")
                                      .arg(Campo(dup, "NDup"), Campo(dup, "DVenc"), Valor(dup, "VDup")));
            l->Font = Fonte(6);
            l->WordWrap = true;
        }
        // The cursor is shared with whoever reads the table next, and the loop left it past the
        // end.
        dup.First();
        // Rounds up to whole rows: 7 instalments at 5 per row give (7 + 4) / 5 = 2 rows, or 18.
        y += ((i + porLinha - 1) / porLinha) * 9;
    }
    return y;
}

double Pagamento(ReportBand* b, Blocos& d, double y) {
    MemoryTable& pag = d.dados.Pagamento();
    // The payment box is drawn only for the eipQuadro setting and with data present; otherwise it
    // takes no height.
    if (d.danfe.ExibeCampoDePagamento != RUVeNFeConversao::TDFeInformacoesDePagamento::eipQuadro ||
        pag.IsEmpty())
        return y;
    const double w = d.largura;
    TituloBloco(b, 0, y, w, QStringLiteral("PAGAMENTO"));
    y += 3;
    // Same grid as the instalments with wider cells: 190 / 48 gives 3 per row, each about 63.3
    // wide.
    const int porLinha = qMax(1, int(w / 48));
    const double cw = w / porLinha;
    int i = 0;
    for (pag.First(); !pag.Eof(); pag.Next(), ++i) {
        QString forma = Campo(pag, "tPag");
        // The card brand joins the caption only when present. The payment form is the cell's title
        // and the amount its content.
        if (!Campo(pag, "tBand").isEmpty())
            forma += QStringLiteral(" - ") + Campo(pag, "tBand");
        Caixa(b, (i % porLinha) * cw, y + (i / porLinha) * 7, cw, 7, forma, Valor(pag, "vPag"),
              Qt::AlignRight);
    }
    pag.First();
    // A partly filled last row counts in full: 4 payments at 3 per row take 2 rows, or 14.
    return y + ((i + porLinha - 1) / porLinha) * 7;
}

double CalculoImposto(ReportBand* b, Blocos& d, double y) {
    MemoryTable& t = d.dados.CalculoImposto();
    MemoryTable& par = d.dados.Parametros();
    const double w = d.largura;
    TituloBloco(b, 0, y, w, QStringLiteral("CÁLCULO DO IMPOSTO"));
    y += 3;
    struct Celula {
        const char* titulo;
        QString valor;
    };
    // When the parameters ask for it, the relieved ICMS is shown as part of the discount: 10.00 of
    // VDesc and 5.00 of vICMSDeson print as 15.00. Otherwise the cell shows VDesc alone.
    const QString desconto =
        par.IsEmpty() || !par.FieldByName("ExibeICMSDesoneradoComoDesconto").AsBoolean()
            ? Valor(t, "VDesc")
            : DFeFormatarMascara(t.FieldByName("VDesc").AsFloat() + t.FieldByName("vICMSDeson").AsFloat(),
                                 QStringLiteral(",0.00"));
    // The order here is the printed order, and the last cell of each row is treated as its total
    // and set in bold. A new cell must therefore go before the last one.
    const std::vector<std::vector<Celula>> linhas = {
        {{"BASE DE CÁLCULO DO ICMS", Valor(t, "VBC")},
         {"VALOR DO ICMS", Valor(t, "VICMS")},
         {"BASE DE CÁLC. ICMS S.T.", Valor(t, "VBCST")},
         {"VALOR DO ICMS SUBST.", Valor(t, "VST")},
         {"V. IMP. IMPORTAÇÃO", Valor(t, "VII")},
         {"V. FCP", Valor(t, "VFCP")},
         {"V. TOTAL PRODUTOS", Valor(t, "VProd")}},
        {{"VALOR DO FRETE", Valor(t, "VFrete")},
         {"VALOR DO SEGURO", Valor(t, "VSeg")},
         {"DESCONTO", desconto},
         {"OUTRAS DESPESAS", Valor(t, "VOutro")},
         {"VALOR TOTAL IPI", Valor(t, "VIPI")},
         {"V. APROX. TRIBUTOS", Valor(t, "VTotTrib")},
         {"V. TOTAL DA NOTA", Valor(t, "VNF")}},
    };
    for (const auto& linha : linhas) {
        // Each row divides the width by its own number of cells, so a cell may be added to one row
        // without touching the other. Seven cells at 190 are about 27.1 wide.
        const double cw = w / double(linha.size());
        for (size_t i = 0; i < linha.size(); ++i) {
            const bool total = i + 1 == linha.size();
            auto* v = Caixa(b, i * cw, y, cw, 7, QString::fromUtf8(linha[i].titulo), linha[i].valor,
                            Qt::AlignRight, 8, total);
            // Compares addresses to recognise the last row. This works because linha is a
            // reference into linhas; iterating by value would never match, and the cell would lose
            // its name.
            if (total && &linha == &linhas.back())
                v->Name = QStringLiteral("ValorTotalNota");
        }
        y += 7;
    }
    return y;
}

// A title of 3, two fixed rows of 7 and one row of 7 per volume group: 24 in height with one group
// or none, 31 with two.
double Transportador(ReportBand* b, Blocos& d, double y) {
    MemoryTable& t = d.dados.Transportador();
    MemoryTable& vei = d.dados.Veiculo();
    MemoryTable& vol = d.dados.Volumes();
    const double w = d.largura;
    TituloBloco(b, 0, y, w, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    y += 3;
    const double wFrete = 34, wAntt = 22, wPlaca = 20, wUF = 9, wDoc = 34;
    // x is at once the width of the name box and the left edge of the next one, then moves on by
    // each column's width. At 190 it starts at 190 - 34 - 22 - 20 - 9 - 34 = 71.
    double x = w - wFrete - wAntt - wPlaca - wUF - wDoc;
    Caixa(b, 0, y, x, 7, QStringLiteral("NOME / RAZÃO SOCIAL"), Campo(t, "XNome"));
    Caixa(b, x, y, wFrete, 7, QStringLiteral("FRETE POR CONTA"), Campo(t, "ModFrete"), Qt::AlignLeft, 6);
    x += wFrete;
    Caixa(b, x, y, wAntt, 7, QStringLiteral("CÓDIGO ANTT"), Campo(vei, "RNTC"));
    x += wAntt;
    Caixa(b, x, y, wPlaca, 7, QStringLiteral("PLACA DO VEÍCULO"), Campo(vei, "PLACA"));
    x += wPlaca;
    Caixa(b, x, y, wUF, 7, QStringLiteral("UF"), Campo(vei, "UF"), Qt::AlignCenter);
    x += wUF;
    Caixa(b, x, y, wDoc, 7, QStringLiteral("CNPJ / CPF"), Campo(t, "CNPJCPF"));
    y += 7;
    // Reuses the width of the document column, so the last two columns of this row line up with
    // those above.
    const double wMun = 50, wIE = wDoc;
    x = w - wMun - wUF - wIE;
    Caixa(b, 0, y, x, 7, QStringLiteral("ENDEREÇO"), Campo(t, "XEnder"));
    Caixa(b, x, y, wMun, 7, QStringLiteral("MUNICÍPIO"), Campo(t, "XMun"));
    Caixa(b, x + wMun, y, wUF, 7, QStringLiteral("UF"), Campo(t, "UF"), Qt::AlignCenter);
    Caixa(b, x + wMun + wUF, y, wIE, 7, QStringLiteral("INSCRIÇÃO ESTADUAL"), Campo(t, "IE"));
    y += 7;
    // One row per volume group; an empty row when the document has none.
    const double cw = w / 6;
    // The minimum of 1 gives the empty row: with no volumes the single pass finds the cursor at
    // the end and prints blank cells.
    const int linhas = qMax(1, vol.RecordCount());
    vol.First();
    for (int i = 0; i < linhas; ++i) {
        const bool tem = !vol.Eof();
        // Valor would print a missing weight as zero, so the empty row bypasses it and gets blank
        // text. Weights are shown with three decimals.
        auto num = [&](const char* f, int casas) { return tem ? Valor(vol, f, casas) : QString(); };
        Caixa(b, 0, y, cw, 7, QStringLiteral("QUANTIDADE"), tem ? Campo(vol, "QVol") : QString(),
              Qt::AlignRight);
        Caixa(b, cw, y, cw, 7, QStringLiteral("ESPÉCIE"), tem ? Campo(vol, "Esp") : QString());
        Caixa(b, 2 * cw, y, cw, 7, QStringLiteral("MARCA"), tem ? Campo(vol, "Marca") : QString());
        Caixa(b, 3 * cw, y, cw, 7, QStringLiteral("NUMERAÇÃO"), tem ? Campo(vol, "NVol") : QString());
        Caixa(b, 4 * cw, y, cw, 7, QStringLiteral("PESO BRUTO"), num("PesoB", 3), Qt::AlignRight);
        // The last column is measured to the right edge, which absorbs the rounding of the sixths.
        Caixa(b, 5 * cw, y, w - 5 * cw, 7, QStringLiteral("PESO LÍQUIDO"), num("PesoL", 3), Qt::AlignRight);
        y += 7;
        if (tem)
            vol.Next();
    }
    // Leaves the cursor on the first volume again for later readers of the table.
    vol.First();
    return y;
}

} // namespace talvex::nfe::danfe_fr
