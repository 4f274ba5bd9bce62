// The compact slips: the booklet (three to a page), the A5 booklet, the slip with its receipt on top (two to
// a page) and the thermal strip.
#include "bankslip/print/slip_layouts.h"

#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/report/report.h"

namespace talvex::bankslip::print {

namespace {

// Every type other than pFisica falls through to the CNPJ label, so a value added to
// TRUVePessoaCedente would print as CNPJ until it gets a branch here. The label ends in a space
// because carneCanhoto appends the bare number straight after it.
QString prefixoInscricao(const TRUVeCedente& c) {
    return c.TipoInscricao == TRUVePessoaCedente::pFisica ? QStringLiteral("CPF: ")
                                                          : QStringLiteral("CNPJ: ");
}

// Leaves the third argument of cut at its default. buildLayoutCarneA5 needs that argument set to
// true, so it calls cut directly instead of going through here.
void cutRule(SlipCanvas& c, double y, double w) {
    c.cut(y, w);
}

} // namespace

// Entry i here is the caption for entry i of documentoValores. The layouts below walk both lists
// with a fixed count of five and no size check, so a caption added, removed or moved here needs
// the same change there, and a new entry also needs another column edge in each layout.
QStringList documentoCaptions() {
    return {QStringLiteral("Data do Documento"), QStringLiteral("Número do Documento"),
            QStringLiteral("Espécie Doc."), QStringLiteral("Aceite"),
            QStringLiteral("Data do Processamento")};
}

// Returned by value, so a layout can swap a getter in its own copy without touching the others;
// buildLayoutCarneA5 does this with entry 3, the one paired with "Aceite". The getters capture
// nothing and read whatever SlipFields they are called with.
std::vector<Get> documentoValores() {
    return {[](const SlipFields& f) { return f.dataDocumento; },
            [](const SlipFields& f) { return f.numeroDocumento; },
            [](const SlipFields& f) { return f.especieDoc; }, [](const SlipFields& f) { return f.aceite; },
            [](const SlipFields& f) { return f.processamento; }};
}

// Has the signature of a getter, so layouts pass it by name to value() as well as calling it from
// their own lambdas. It dereferences f.c, which must be set by the time a getter runs. The join
// keeps empty parts: with an empty Complemento, "Rua A", "10" and "Centro" come out as "Rua A 10
// Centro", with two spaces before the district.
QString enderecoCedenteSimples(const SlipFields& f) {
    const TRUVeCedente& e = *f.c;
    return QStringList{e.Logradouro, e.NumeroRes, e.Complemento, e.Bairro, e.Cidade, e.UF, e.CEP}.join(u' ');
}

namespace {

// Horizontal frame of the carnê slip: it starts at 152, its right-hand column starts at 600 and it
// ends at 756, which leaves that column 756 - 600 = 156 wide. The stub stays left of 140, so the
// dotted line at 146 falls in the gap between the two.
constexpr double SXCarne = 152, RXCarne = 600, WCarne = 756, RWCarne = WCarne - RXCarne;

// The carnê's stub: the instalment's figures, beneficiary and payer, kept by the payer.
void carneCanhoto(SlipCanvas& c, SlipBuild& b) {
    c.bankLogo(0, 0, 140, 41);
    c.hline(0, 41, 140);
    // A null caption marks the one row that is split into two half-width cells. Its getter is
    // empty too, so the drawing loop has to test the caption before it uses the rest of the row.
    struct Row {
        const char* caption;
        Get get;
        QFont font;
    };
    // The number of rows fixes the height of the stub. Ten rows of 22 from y 41 end at 261, and
    // the blocks placed relative to y below then reach 356, just above the cut at 362 in a band of
    // 370. An eleventh row would push the end to 378, past both.
    const Row stub[] = {
        {"Parcela", [](const SlipFields& f) { return f.parcela; }, arial(8.25)},
        {"Vencimento", [](const SlipFields& f) { return f.vencimento; }, arial(8.25, true)},
        {"Agência / Código Beneficiário", [](const SlipFields& f) { return f.codigoCedente; }, arial(8.25)},
        {nullptr, nullptr, {}},
        {"( = ) Valor do Documento", [](const SlipFields& f) { return f.valor; }, arial(8.25, true)},
        {"( - ) Desconto / Abatimento", vazio, arial(8.25)},
        {"( + ) Mora / Multa", vazio, arial(8.25)},
        {"( = ) Valor Cobrado", vazio, arial(8.25)},
        {"Número Documento", [](const SlipFields& f) { return f.numeroDocumento; }, arial(8.25)},
        {"Nosso Número", [](const SlipFields& f) { return f.nossoNumero; }, arial(8.25)},
    };
    double y = 41;
    for (const Row& r : stub) {
        // The captions are plain char literals with accented letters, hence the explicit decoding
        // as UTF-8. The split row takes the else branch, where two cells of 70 make up the same
        // 140 and a vertical rule parts them.
        if (r.caption)
            c.cell(0, y, 140, 22, QString::fromUtf8(r.caption), r.get, r.font, Right);
        else {
            c.cell(0, y, 70, 22, QStringLiteral("Espécie"), rs, arial(8.25));
            c.cell(70, y, 70, 22, QStringLiteral("Quantidade"), vazio, arial(8.25));
            c.vline(70, y, 22);
        }
        y += 22;
        c.hline(0, y, 140);
    }
    // One running text made of the beneficiary's name, address, document label and number. The
    // fixed pieces are printed even when a field is empty. The box starts one unit below the last
    // rule and is 38 high, so the step of 40 that follows leaves a unit of space under it.
    c.value(
         2, y + 1, 136, 38,
         [](const SlipFields& f) {
             const TRUVeCedente& e = *f.c;
             return QStringLiteral("Beneficiário: ") + e.Nome + QStringLiteral(" - ") +
                    enderecoCedenteSimples(f) + u' ' + prefixoInscricao(e) + e.CNPJCPF();
         },
         arial(6), Qt::AlignLeft | Qt::AlignVCenter, true)
        ->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    y += 40;
    c.value(
        2, y, 136, 9, [](const SlipFields& f) { return QStringLiteral("Pagador: ") + f.sacadoNome; },
        arial(6));
    c.value(
        2, y + 9, 136, 9,
        [](const SlipFields& f) { return QStringLiteral("CPF/CNPJ: ") + f.sacadoDocumento; }, arial(6));
    c.lines(
        2, y + 18, 136, 20, [](const SlipFields& f) { return f.orientacoes; }, arial(5.25));
    c.text(2, y + 38, 70, 8, QStringLiteral("Recibo do Pagador"), arial(5.25));
    c.text(70, y + 38, 68, 8, QStringLiteral("Autenticar no Verso"), arial(5.25), Right);
    // This text is read from b.fc while the band is being built, unlike the getters, which are
    // handed over and run later against a SlipFields. Changing SoftwareHouse after the build has
    // no effect on this argument.
    c.text(2, y + 46, 136, 9, b.fc.SoftwareHouse, arial(6));
    c.dottedV(146, 0, 356);
}

// The carnê's slip beside the stub, with the typeable line and the barcode.
void carneFicha(SlipCanvas& c, bool cip) {
    // Short local names for the shared carnê frame. Horizontal positions are partly written from
    // these and partly as plain numbers such as 240 or 460, so moving SXCarne or RXCarne alone
    // shifts some items and leaves others where they are.
    constexpr double SX = SXCarne, RX = RXCarne, W = WCarne, RW = RWCarne;
    c.bankLogo(SX, 0, 101, 41);
    c.vline(252, 10, 31, 0.6);
    c.value(
        254, 12, 70, 26, [](const SlipFields& f) { return f.banco; }, arial(18, true), Center);
    c.vline(324, 10, 31, 0.6);
    c.typeable(326, 16, 418, 20, arial(11.25), Right);
    c.hline(SX, 41, W - SX, 0.5);
    c.cell(
        SX, 41, RX - SX, 25, QStringLiteral("Local de Pagamento"),
        [](const SlipFields& f) { return f.local; }, arial(8.25));
    c.cell(
        RX, 41, RW, 25, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(9, true), Right);
    c.hline(SX, 66, W - SX);
    c.text(SX + 2, 67, 300, 9, QStringLiteral("Beneficiário"), arial(6));
    c.value(
        SX + 2, 76, RX - SX - 4, 11, [](const SlipFields& f) { return f.cedenteLinha; }, arial(6.75));
    c.value(SX + 2, 87, RX - SX - 4, 11, enderecoCedenteSimples, arial(6.75));
    c.cell(
        RX, 66, RW, 34, QStringLiteral("Agência / Código Beneficiario"),
        [](const SlipFields& f) { return f.codigoCedente; }, arial(9), Right);
    c.hline(SX, 100, W - SX);
    // Six edges bound five columns; column i runs from cols[i] to cols[i + 1], giving widths of
    // 88, 100, 60, 60 and 140. The last edge is RX, so the row ends exactly where the right-hand
    // column starts.
    const double cols[] = {SX, 240, 340, 400, 460, RX};
    const QStringList r3 = documentoCaptions();
    const std::vector<Get> r3v = documentoValores();
    for (int i = 0; i < 5; ++i) {
        c.cell(cols[i], 100, cols[i + 1] - cols[i], 22, r3[i], r3v[i]);
        // The rule is 44 long, enough for this row and the next one, each 22 high. The cells drawn
        // at y 122 therefore have to keep the edges 240, 340, 400 and 460 to line up with it. The
        // first column is skipped because it has no divider on its left.
        if (i > 0)
            c.vline(cols[i], 100, 44);
    }
    c.cell(
        RX, 100, RW, 22, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(9), Right);
    c.hline(SX, 122, W - SX);
    // With the CIP box the first cell shrinks from 88 to 48 and the box takes the 40 units from
    // 200 to 240. Either way the pair ends at 240, so the cells after it do not move.
    c.cell(SX, 122, (cip ? 200 : 240) - SX, 22, QStringLiteral("Uso do Banco"),
           [](const SlipFields& f) { return f.usoBanco; });
    if (cip) {
        c.vline(200, 122, 22);
        c.cell(200, 122, 40, 22, QStringLiteral("CIP"), [](const SlipFields& f) { return f.cip; });
    }
    c.cell(240, 122, 100, 22, QStringLiteral("Carteira"), [](const SlipFields& f) { return f.carteira; });
    c.cell(340, 122, 60, 22, QStringLiteral("Espécie"), rs);
    // Ten units narrower than its column, so that the "x" between quantity and value fits from 450
    // to 460.
    c.cell(400, 122, 50, 22, QStringLiteral("Quantidade"), vazio);
    c.text(450, 133, 10, 10, QStringLiteral("x"), arial(6));
    c.cell(460, 122, RX - 460, 22, QStringLiteral("Valor"), vazio);
    c.cell(
        RX, 122, RW, 22, QStringLiteral("( = ) Valor do Documento"),
        [](const SlipFields& f) { return f.valor; }, arial(9, true), Right);
    c.hline(SX, 144, W - SX);
    c.text(SX + 2, 145, RX - SX - 4, 9,
           QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)"), arial(6));
    // The width is limited by the QR code drawn further down: the text ends at 154 + 327 = 481 and
    // the code begins at 486. Its bottom, 153 + 63 = 216, meets the top of the payer block.
    c.lines(
        SX + 2, 153, 327, 63, [](const SlipFields& f) { return f.mensagens; }, arial(6));
    const QString ded[] = {QStringLiteral("( - ) Desconto / Abatimento"),
                           QStringLiteral("( + ) Mora / Multa"), QStringLiteral("( = ) Valor Cobrado")};
    // Three boxes of 24 start at 144, 168 and 192, with their rules at 168, 192 and 216. The last
    // rule doubles as the upper edge of the payer's document cell at 216, so a fourth box would
    // run into it.
    for (int i = 0; i < 3; ++i) {
        c.cell(RX, 144 + i * 24, RW, 24, ded[i], vazio);
        c.hline(RX, 168 + i * 24, RW);
    }
    c.text(SX + 2, 217, 40, 10, QStringLiteral("Pagador"), arial(6));
    c.value(
        SX + 40, 217, RX - SX - 44, 11, [](const SlipFields& f) { return f.sacadoNome; }, arial(6.75));
    c.value(
        SX + 2, 229, RX - SX - 4, 15,
        [](const SlipFields& f) {
            // The separators are fixed, so an empty field leaves its punctuation behind: with no
            // Complemento the line reads like "Rua A,10, , Centro, Cidade- UF- CEP". f.s is
            // dereferenced and must be set.
            const TRUVeSacado& e = *f.s;
            return e.Logradouro + u',' + e.Numero + QStringLiteral(", ") + e.Complemento +
                   QStringLiteral(", ") + e.Bairro + QStringLiteral(", ") + e.Cidade + QStringLiteral("- ") +
                   e.UF + QStringLiteral("- ") + e.CEP;
        },
        arial(6.75), Qt::AlignLeft, true);
    c.cell(RX, 216, RW, 30, QStringLiteral("CPF / CNPJ do Sacado"),
           [](const SlipFields& f) { return f.sacadoDocumento; });
    c.hline(SX, 246, W - SX);
    c.text(SX + 2, 247, 70, 10, QStringLiteral("Beneficiário Final:"), arial(6));
    c.value(
        SX + 72, 247, RX - SX - 76, 20,
        [](const SlipFields& f) {
            const TRUVeSacadoAvalista& a = f.s->SacadoAvalista;
            // Without a name the whole line is left blank. The separators below are fixed text, so
            // otherwise a slip with no guarantor would still print stray dashes, a comma and a
            // slash.
            if (a.NomeAvalista.isEmpty())
                return QString();
            return f.avalistaLinha + u' ' + a.Logradouro + u' ' + a.Numero + u' ' + a.Complemento +
                   QStringLiteral(" - ") + a.Bairro + QStringLiteral(", ") + a.Cidade +
                   QStringLiteral(" / ") + a.UF + QStringLiteral(" - ") + a.CEP;
        },
        arial(6), Qt::AlignLeft, true);
    c.cell(RX, 246, RW, 24, QStringLiteral("Código de Baixa"), vazio);
    c.hline(SX, 270, W - SX);
    c.vline(RX, 41, 229);
    c.qr(486, 146, 75, 68);
    // The barcode spans 156 to 588, staying left of the caption column that begins at 602, and
    // ends at y 330, above the cut at 362.
    c.itf(156, 282, 432, 48);
    c.text(RX + 2, 272, RW - 4, 9, QStringLiteral("Autenticação Mecânica"), arial(6, true));
    c.text(RX + 2, 281, RW - 4, 9, QStringLiteral("Ficha de Compensação"), arial(6, true));
}

} // namespace

// Stub and slip are drawn on one canvas, so they share a single band and a single set of
// coordinates. Whether the CIP box appears is settled here, at build time, and passed down as a
// flag. The cut sits 8 units above the bottom of the band, and the content of both halves has to
// end above it.
void buildBoletoCarne(SlipBuild& b) {
    SlipCanvas c = b.band(370, QStringLiteral("RLBand3"));
    carneCanhoto(c, b);
    carneFicha(c, mostrarCIP(b.fc));
    cutRule(c, 362, WCarne);
    c.band()->Name = QStringLiteral("RLBand3");
}

// Receipt and slip share one band of 510 and use absolute positions within it: the receipt takes
// the space down to the cut at 176 and the slip begins at 184. Both halves use the same width of
// 768 and the same right-hand column from 560, which is 208 wide.
void buildLayoutCarneA5(SlipBuild& b) {
    SlipCanvas c = b.band(510, QStringLiteral("RLBandCarneA5Topo"));
    constexpr double W = 768, RX = 560, RW = W - RX;
    // Receipt.
    c.bankLogo(0, 0, 180, 29);
    c.vline(182, 4, 26, 0.6);
    c.value(
        184, 4, 70, 26, [](const SlipFields& f) { return f.banco; }, arial(15.75, true), Center);
    c.vline(256, 4, 26, 0.6);
    c.typeable(296, 8, 466, 18, arial(12), Right);
    c.text(RX, 30, RW, 12, QStringLiteral("Recibo do Pagador"), arial(8.25), Right);
    c.hline(0, 42, W, 0.5);
    c.text(2, 43, 50, 12, QStringLiteral("Pagador:"), arial(8.25));
    c.value(
        52, 43, RX - 56, 12, [](const SlipFields& f) { return f.sacadoNome; }, arial(8.25));
    c.value(
        2, 57, RX - 4, 18, [](const SlipFields& f) { return f.sacadoEndereco; }, arial(8.25));
    c.cell(
        RX, 42, RW, 34, QStringLiteral("CPF / CNPJ"), [](const SlipFields& f) { return f.sacadoDocumento; },
        arial(8.25));
    c.hline(0, 76, W);
    // Edges of the receipt's five columns, 150, 150, 120, 140 and 208 wide. The fourth edge is RX,
    // so the paid amount falls in the same right-hand column as the cells above it.
    const double rc[] = {0, 150, 300, 420, RX, W};
    const QString r2[] = {QStringLiteral("Nosso Número"), QStringLiteral("Numero do Documento"),
                          QStringLiteral("Vencimento"), QStringLiteral("Valor do Documento"),
                          QStringLiteral("( = ) Valor Pago")};
    const Get r2v[] = {[](const SlipFields& f) { return f.nossoNumero; },
                       [](const SlipFields& f) { return f.numeroDocumento; },
                       [](const SlipFields& f) { return f.vencimento; },
                       [](const SlipFields& f) { return f.valorOuVazio; }, vazio};
    for (int i = 0; i < 5; ++i) {
        // Columns 2 and 3, the due date and the amount, are set in bold. The test goes by index,
        // so it has to follow if r2 and r2v are reordered.
        c.cell(rc[i], 76, rc[i + 1] - rc[i], 24, r2[i], r2v[i], arial(9, i == 2 || i == 3));
        if (i > 0)
            c.vline(rc[i], 76, 24);
    }
    c.hline(0, 100, W);
    c.text(2, 101, 300, 9, QStringLiteral("Beneficiário"), arial(6));
    c.value(
        2, 110, W - 4, 12, [](const SlipFields& f) { return f.cedenteLinha; }, arial(8.25));
    c.value(
        2, 123, W - 4, 11, [](const SlipFields& f) { return f.cedenteEndereco; }, arial(6.75));
    c.hline(0, 136, W);
    c.cell(0, 136, 200, 30, QStringLiteral("Agência / Código Beneficiário"),
           [](const SlipFields& f) { return f.codigoCedente; });
    c.vline(200, 136, 30);
    c.text(202, 137, 300, 9, QStringLiteral("Autenticação Mecânica"), arial(6));
    c.text(RX, 150, RW, 12, b.fc.SoftwareHouse, arial(6.75), Right);
    c.cut(176, W, true);

    // Slip.
    constexpr double T = 184;
    // T positions the heading and nothing more. From the payment-place row on, heights are plain
    // numbers that continue from it: 216 is T + 32, where the rule under the heading lies. Moving
    // the slip means changing those numbers together with T.
    c.bankLogo(0, T, 178, 29);
    c.vline(182, T + 4, 26, 0.6);
    c.value(
        184, T + 4, 70, 26, [](const SlipFields& f) { return f.banco; }, arial(15.75, true), Center);
    c.vline(256, T + 4, 26, 0.6);
    c.typeable(272, T + 8, 488, 18, arial(12), Right);
    c.hline(0, T + 32, W, 0.5);
    c.cell(
        0, 216, RX, 24, QStringLiteral("Local de Pagamento"), [](const SlipFields& f) { return f.local; },
        arial(8.25));
    c.cell(
        RX, 216, RW, 24, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(9, true), Right);
    c.hline(0, 240, W);
    c.text(2, 241, 300, 9, QStringLiteral("Beneficiário"), arial(6));
    c.value(
        2, 249, RX - 4, 11, [](const SlipFields& f) { return f.cedenteLinha; }, arial(8.25));
    c.value(
        2, 260, RX - 4, 11, [](const SlipFields& f) { return f.cedenteEndereco; }, arial(6.75));
    c.cell(
        RX, 240, RW, 32, QStringLiteral("Agência / Código Beneficiário"),
        [](const SlipFields& f) { return f.codigoCedente; }, arial(9), Right);
    c.hline(0, 272, W);
    const double cols[] = {0, 110, 230, 300, 370, RX};
    const QStringList r3 = documentoCaptions();
    std::vector<Get> r3v = documentoValores();
    // Replaces the shared "Aceite" getter, found by its position in documentoCaptions, with a
    // one-letter answer: atSim gives "S" and every other value gives "N". It reads the title
    // through f.t, which must be set. If the shared lists are reordered, this index has to change
    // with them.
    r3v[3] = [](const SlipFields& f) {
        return f.t->Aceite == TRUVeAceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N");
    };
    for (int i = 0; i < 5; ++i) {
        c.cell(cols[i], 272, cols[i + 1] - cols[i], 22, r3[i], r3v[i]);
        if (i > 0)
            c.vline(cols[i], 272, 44);
    }
    c.cell(
        RX, 272, RW, 22, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(9), Right);
    c.hline(0, 294, W);
    // The CIP box is a fixed part of this layout, with no call to mostrarCIP. The 60 units here
    // plus its 50 end at 110, the first divider drawn by the loop above.
    c.cell(0, 294, 60, 22, QStringLiteral("Uso do Banco"), [](const SlipFields& f) { return f.usoBanco; });
    c.vline(60, 294, 22);
    c.cell(60, 294, 50, 22, QStringLiteral("CIP"), [](const SlipFields& f) { return f.cip; });
    c.cell(110, 294, 120, 22, QStringLiteral("Carteira"), [](const SlipFields& f) { return f.carteira; });
    c.cell(230, 294, 70, 22, QStringLiteral("Espécie Moeda"), [](const SlipFields& f) { return f.moeda; });
    c.cell(300, 294, 70, 22, QStringLiteral("Quantidade"), vazio);
    c.cell(370, 294, RX - 370, 22, QStringLiteral("Valor"), vazio);
    c.cell(
        RX, 294, RW, 22, QStringLiteral("( = ) Valor do Documento"),
        [](const SlipFields& f) { return f.valorOuVazio; }, arial(9, true), Right);
    c.hline(0, 316, W);
    c.text(2, 317, RX - 4, 9, QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)"),
           arial(6));
    // Ends at 2 + 478 = 480, left of the QR code, which occupies 494 to 559 in the space before
    // the right-hand column at 560. There is one unit to spare there, so a wider code has to move
    // left and the text has to give way.
    c.lines(
        2, 325, 478, 55, [](const SlipFields& f) { return f.mensagens; }, courier(6.75));
    const QString ded[] = {QStringLiteral("( - ) Desconto / Abatimento"),
                           QStringLiteral("( + ) Mora / Multa / Juros"),
                           QStringLiteral("( = ) Valor Cobrado")};
    for (int i = 0; i < 3; ++i) {
        c.cell(RX, 316 + i * 21, RW, 21, ded[i], vazio);
        c.hline(RX, 337 + i * 21, RW);
    }
    c.hline(0, 380, W);
    c.text(2, 381, 40, 12, QStringLiteral("Pagador"), arial(6));
    c.value(
        40, 381, 376, 12, [](const SlipFields& f) { return f.sacadoNome; }, arial(8.25));
    c.value(
        2, 395, 414, 12, [](const SlipFields& f) { return f.sacadoEndereco; }, arial(6.75));
    c.cell(420, 380, W - 420, 30, QStringLiteral("CPF / CNPJ"),
           [](const SlipFields& f) { return f.sacadoDocumento; });
    c.vline(420, 380, 30);
    c.hline(0, 410, W);
    c.text(2, 411, 56, 10, QStringLiteral("Beneficiário"), arial(6));
    c.text(2, 420, 56, 10, QStringLiteral("Final:"), arial(6));
    c.value(
        60, 411, RX - 64, 11, [](const SlipFields& f) { return f.avalistaLinha; }, arial(8.25));
    c.value(
        60, 423, RX - 64, 11, [](const SlipFields& f) { return f.avalistaEndereco; }, arial(6.75));
    c.cell(RX, 410, RW, 26, QStringLiteral("Código de Baixa"), vazio);
    c.hline(0, 436, W);
    c.vline(RX, 216, 194);
    c.vline(RX, 410, 26);
    // The box starts 200 units left of the column, at 360, and is 408 wide, so it still ends at
    // 768. That gives the right-aligned caption more room than the column's own 208.
    c.text(RX - 200, 438, W - RX + 200, 10, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"),
           arial(6), Right);
    c.qr(494, 318, 65, 60);
    // The bars end at 469 + 37 = 506, which leaves four units before the bottom of the band at
    // 510.
    c.itf(2, 469, 432, 37);
}

namespace {

// Frame shared by the heading, the receipt and the slip, so that the right-hand column, 768 - 560
// = 208 wide, lines up in both halves.
constexpr double WReciboTopo = 768, RXReciboTopo = 560, RWReciboTopo = WReciboTopo - RXReciboTopo;

// The bank's logo, code and typeable line heading the receipt and the slip.
void reciboTopoCabecalho(SlipCanvas& c, double y) {
    // Everything is placed relative to y, and the closing rule lies at y + 34. The callers depend
    // on that offset: the receipt's first row starts at 34 and the slip's at 166 + 34 = 200. A
    // taller heading would overlap both.
    constexpr double W = WReciboTopo;
    c.bankLogo(0, y, 160, 33);
    c.vline(162, y + 4, 29, 0.6);
    c.value(
        164, y + 4, 96, 28, [](const SlipFields& f) { return f.banco; }, arial(21.75, true), Center);
    c.vline(262, y + 4, 29, 0.6);
    c.typeable(264, y + 14, W - 264, 18, arial(11.25), Right);
    c.hline(0, y + 34, W, 0.5);
}

// The receipt on top: beneficiary, payer and the courier's reasons for not delivering.
void reciboTopoRecibo(SlipCanvas& c, SlipBuild& b) {
    constexpr double W = WReciboTopo, RX = RXReciboTopo, RW = RWReciboTopo;
    reciboTopoCabecalho(c, 0);
    // Fits in the 12 units above the typeable line, which the heading starts at y 14.
    c.text(RX, 0, RW, 12, QStringLiteral("Recibo do pagador"), arial(8.25), Right);
    c.cell(
        0, 34, 300, 25, QStringLiteral("Beneficiário"), [](const SlipFields& f) { return f.cedenteLinha; },
        arial(6.75));
    c.hline(0, 59, 300);
    c.cell(0, 59, 300, 25, QStringLiteral("Agencia / Codigo Beneficiário"),
           [](const SlipFields& f) { return f.codigoCedente; });
    c.vline(300, 34, 50);
    c.text(304, 35, W - 308, 9, QStringLiteral("Motivo de não entrega. (Para uso da empresa entregadora)"),
           arial(6, true));
    // Nine reasons with a count of 3 make a three by three grid. Three rows of 12 from y 46 end at
    // 82, just above the rule at 84, so a tenth reason would need space that is not there.
    c.checks(304, 46, 155, 12, 3,
             {QStringLiteral("Mudou-se"), QStringLiteral("Recusado"), QStringLiteral("Desconhecido"),
              QStringLiteral("Ausente"), QStringLiteral("Não procurado"), QStringLiteral("Falecido"),
              QStringLiteral("Não existe nº. indicado"), QStringLiteral("Endereço insuficiente"),
              QStringLiteral("Outros (anotar no verso)")},
             arial(6));
    c.hline(0, 84, W);
    c.cell(
        0, 84, 480, 22, QStringLiteral("Pagador"), [](const SlipFields& f) { return f.sacadoNome; },
        arial(9, true));
    c.cell(480, 84, W - 480, 15, QStringLiteral("Nosso Número"),
           [](const SlipFields& f) { return f.nossoNumero; });
    c.vline(480, 84, 72);
    c.hline(0, 106, 480);
    // These edges stop at 480 rather than at the page width, since the guidance text occupies the
    // rest at the same height.
    const double rc[] = {0, 100, 200, 320, 380, 480};
    const QString r3[] = {QStringLiteral("Vencimento"), QStringLiteral("Para uso do banco"),
                          QStringLiteral("Número do Documento"), QStringLiteral("Espécie"),
                          QStringLiteral("Valor do Documento")};
    const Get r3v[] = {[](const SlipFields& f) { return f.vencimento; }, vazio,
                       [](const SlipFields& f) { return f.numeroDocumento; },
                       [](const SlipFields& f) { return f.especieDoc; },
                       [](const SlipFields& f) { return f.valor; }};
    for (int i = 0; i < 5; ++i) {
        c.cell(rc[i], 106, rc[i + 1] - rc[i], 22, r3[i], r3v[i], arial(9, true));
        if (i > 0)
            c.vline(rc[i], 106, 22);
    }
    c.lines(
        482, 99, 286, 49, [](const SlipFields& f) { return f.orientacoes; }, arial(6), Center);
    c.hline(0, 128, 480);
    c.text(2, 130, 196, 10, QStringLiteral("Recebemos o Título / Ausente"), arial(6, true));
    c.text(2, 139, 196, 10, QStringLiteral("com as caracteristícas acima"), arial(6, true));
    c.vline(200, 128, 28);
    c.cell(200, 128, 100, 28, QStringLiteral("Data"), vazio);
    c.vline(300, 128, 28);
    c.cell(300, 128, 180, 28, QStringLiteral("Assinatura"), vazio);
    c.text(482, 148, 286, 9, b.fc.SoftwareHouse, arial(6), Right);
    c.cut(158, W);
}

// The clearing slip below the receipt.
void reciboTopoFicha(SlipCanvas& c, bool cip) {
    constexpr double W = WReciboTopo, RX = RXReciboTopo, RW = RWReciboTopo;
    // Eight units below the cut at 158. It places the heading alone; the rows below use plain
    // numbers counted from 200, where the heading ends.
    constexpr double T = 166;
    reciboTopoCabecalho(c, T);
    c.cell(0, 200, RX, 24, QStringLiteral("Local de Pagamento"), [](const SlipFields& f) { return f.local; });
    c.cell(
        RX, 200, RW, 24, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(9, true), Right);
    c.hline(0, 224, W);
    c.text(2, 226, 60, 10, QStringLiteral("Beneficiário"), arial(6.75));
    c.value(
        62, 226, RX - 66, 11, [](const SlipFields& f) { return f.cedenteLinha; }, arial(7));
    c.value(2, 240, RX - 4, 12, enderecoCedenteSimples, arial(7));
    c.cell(
        RX, 224, RW, 32, QStringLiteral("Agência / Código Beneficiário"),
        [](const SlipFields& f) { return f.codigoCedente; }, arial(9), Right);
    c.hline(0, 256, W);
    const double cols[] = {0, 110, 230, 300, 370, RX};
    const QStringList s3 = documentoCaptions();
    const std::vector<Get> s3v = documentoValores();
    for (int i = 0; i < 5; ++i) {
        c.cell(cols[i], 256, cols[i + 1] - cols[i], 22, s3[i], s3v[i]);
        if (i > 0)
            c.vline(cols[i], 256, 44);
    }
    c.cell(
        RX, 256, RW, 22, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(9), Right);
    c.hline(0, 278, W);
    // Without the CIP box this cell takes its 50 units as well, so it ends at 110 in both cases
    // and stays aligned with the divider drawn by the loop above.
    c.cell(0, 278, cip ? 60 : 110, 22, QStringLiteral("Uso do Banco"),
           [](const SlipFields& f) { return f.usoBanco; });
    if (cip) {
        c.vline(60, 278, 22);
        c.cell(60, 278, 50, 22, QStringLiteral("CIP"), [](const SlipFields& f) { return f.cip; });
    }
    // When numeroBanco is 1, the modality follows the portfolio after a slash. With carteiraTitulo
    // "17", a Modalidade of " 019 " is trimmed, read as a number and printed as "17/19", losing
    // its leading zero. A text that is not a number, such as "A1", gives "17/0".
    c.cell(110, 278, 120, 22, QStringLiteral("Carteira"), [](const SlipFields& f) {
        const QString modalidade = f.c->Modalidade.trimmed();
        // The blank test comes before the conversion because an empty text would also fail to
        // parse and print as "/0". Other banks, and a modality of nothing but spaces, get the
        // portfolio on its own.
        if (f.numeroBanco != 1 || modalidade.isEmpty())
            return f.carteiraTitulo;
        bool ok = false;
        const int n = modalidade.toInt(&ok);
        return f.carteiraTitulo + u'/' + QString::number(ok ? n : 0);
    });
    c.cell(230, 278, 70, 22, QStringLiteral("Espécie"), [](const SlipFields& f) { return f.moeda; });
    c.cell(300, 278, 70, 22, QStringLiteral("Quantidade"), vazio);
    c.cell(370, 278, RX - 370, 22, QStringLiteral("Valor"), vazio);
    c.cell(
        RX, 278, RW, 22, QStringLiteral("( = ) Valor do Documento"),
        [](const SlipFields& f) { return f.valor; }, arial(9, true), Right);
    c.hline(0, 300, W);
    c.text(
        2, 301, RX - 4, 9,
        QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                       "beneficiário.)"),
        arial(6));
    c.lines(
        2, 310, 419, 59, [](const SlipFields& f) { return f.mensagens; }, arial(6.75));
    const QString ded[] = {QStringLiteral("( - ) Desconto / Abatimento"),
                           QStringLiteral("( + ) Juros / Multa"), QStringLiteral("( = ) Valor Cobrado")};
    // Three boxes of 23 put their rules at 323, 346 and 369, which uses up the height between the
    // rule at 300 and the payer row at 370.
    for (int i = 0; i < 3; ++i) {
        c.cell(RX, 300 + i * 23, RW, 23, ded[i], vazio);
        c.hline(RX, 323 + i * 23, RW);
    }
    c.hline(0, 370, W);
    c.text(2, 371, 40, 10, QStringLiteral("Pagador"), arial(6));
    c.value(
        40, 371, RX - 44, 12, [](const SlipFields& f) { return f.sacadoNome; }, arial(9));
    // The address is spread over two values: street, number, complement and district here,
    // postcode, city and state on the line below. The single spaces are fixed, so an empty part
    // leaves a double space.
    c.value(
        2, 384, RX - 4, 12,
        [](const SlipFields& f) {
            const TRUVeSacado& e = *f.s;
            return e.Logradouro + u' ' + e.Numero + u' ' + e.Complemento + u' ' + e.Bairro;
        },
        arial(8.25));
    c.value(
        2, 397, RX - 4, 12,
        [](const SlipFields& f) { return f.s->CEP + u' ' + f.s->Cidade + u' ' + f.s->UF; }, arial(8.25));
    c.cell(RX, 370, RW, 25, QStringLiteral("CPF / CNPJ"),
           [](const SlipFields& f) { return f.sacadoDocumento; });
    c.hline(RX, 395, RW);
    c.cell(RX, 395, RW, 25, QStringLiteral("Código de Baixa"), vazio);
    c.hline(0, 420, W);
    c.text(2, 422, 80, 10, QStringLiteral("Beneficiário Final:"), arial(6));
    // Just the guarantor's name, with no address or separators, so an empty name leaves the line
    // blank without a special case.
    c.value(
        82, 422, RX - 86, 12, [](const SlipFields& f) { return f.s->SacadoAvalista.NomeAvalista; },
        arial(8.25));
    c.hline(0, 440, W);
    c.vline(RX, 200, 240);
    c.text(RX - 200, 442, W - RX + 200, 10, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"),
           arial(6), Right);
    c.qr(451, 302, 65, 65);
    c.itf(19, 464, 432, 50);
}

} // namespace

// The receipt ends with the cut at 158 and the slip takes over at 166, both on the same band. The
// barcode ends at 514 of 519, so the slip has almost no height left to grow.
void buildReciboTopo(SlipBuild& b) {
    SlipCanvas c = b.band(519, QStringLiteral("RLBand5"));
    reciboTopoRecibo(c, b);
    reciboTopoFicha(c, mostrarCIP(b.fc));
    // Nothing is drawn on this band. It is requested for the 16 units it adds after the slip, for
    // 519 + 16 = 535 in all, and has to be asked for after the main band. The cast marks the
    // handle as deliberately unused.
    SlipCanvas spacer = b.band(16, QStringLiteral("RLBand9"));
    (void)spacer;
}

void buildLayoutTermica(SlipBuild& b) {
    SlipCanvas c = b.band(291, QStringLiteral("RLBand7"));
    constexpr double SX = 172, RX = 840, W = 1004, RW = W - RX;
    const QFont cap = arial(6, true);
    // Used here in place of SlipCanvas::cell to get bold captions; just the exact caption "Valor"
    // is set in regular weight. The value starts 9 units down and is at least 9 high: a row of 18
    // gives it 9, a row of 30 gives it 21. In a row lower than 18 the value would hang over the
    // bottom edge.
    auto cell = [&](double x, double y, double w, double h, const QString& caption, Get get,
                    const QFont& font, Qt::Alignment a = Qt::AlignLeft) {
        c.text(x + 2, y + 1, w - 4, 9, caption, caption == QStringLiteral("Valor") ? arial(6) : cap);
        c.value(x + 2, y + 9, w - 4, std::max(9.0, h - 9), std::move(get), font, a);
    };
    // Stub: copies of the slip's fields.
    c.bankLogo(10, 0, 158, 42);
    c.hline(10, 42, 158);
    struct Row {
        const char* caption;
        Get get;
        bool bold;
    };
    // Nine rows of 18 from y 42 end at 204, and the blocks below, placed relative to y, reach 285
    // of the band's 291. One more row would overrun the band. As in the carnê stub, the entry with
    // null caption and getter stands for the split row.
    const Row stub[] = {
        {"Parcela", [](const SlipFields& f) { return f.parcela; }, false},
        {"Vencimento", [](const SlipFields& f) { return f.vencimento; }, true},
        {"Ag./Cód. Ben.", [](const SlipFields& f) { return f.codigoCedente; }, false},
        {nullptr, nullptr, false},
        {"(-)Desc./Abat.", vazio, false},
        {"(+)Mora/Multa", vazio, false},
        {"(=)Valor Cobrado", vazio, false},
        {"Núm. Doc.", [](const SlipFields& f) { return f.numeroDocumento; }, false},
        {"Nosso Núm.", [](const SlipFields& f) { return f.nossoNumero; }, false},
    };
    double y = 42;
    for (const Row& r : stub) {
        if (r.caption) {
            cell(10, y, 158, 18, QString::fromUtf8(r.caption), r.get, arial(7, r.bold), Right);
        } else {
            // The split row holds the currency in 40 units and the document amount in the other
            // 118, which is why the amount has no entry of its own in the table.
            cell(10, y, 40, 18, QStringLiteral("Esp."), rs, arial(7));
            c.vline(50, y, 18);
            cell(
                50, y, 118, 18, QStringLiteral("(=)Valor do Doc."),
                [](const SlipFields& f) { return f.valorOuVazio; }, arial(7, true), Right);
        }
        y += 18;
        c.hline(10, y, 158);
    }
    // The two line breaks leave an empty line between beneficiary and address. The item is created
    // with left alignment alone, and the assignment on the returned pointer adds the vertical
    // centring.
    c.value(
         12, y + 1, 154, 38,
         [](const SlipFields& f) {
             return f.cedenteLinha + QStringLiteral("\n\n") + enderecoCedenteSimples(f);
         },
         arial(6, true), Qt::AlignLeft, true)
        ->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    y += 40;
    c.value(
        12, y, 154, 9, [](const SlipFields& f) { return f.sacadoNome; }, arial(6, true));
    c.value(
        12, y + 9, 154, 9, [](const SlipFields& f) { return f.sacadoDocumento; }, arial(6, true));
    c.lines(
        12, y + 18, 154, 14, [](const SlipFields& f) { return f.orientacoes; }, arial(5.25, true));
    c.text(12, y + 32, 80, 9, QStringLiteral("Recibo do Pagador"), cap);
    c.text(92, y + 32, 76, 9, QStringLiteral("Autenticar no Verso"), cap, Right);
    // Runs the full height of the band, so its length has to follow the band's 291. It lies
    // between the stub, which ends at 168, and the slip, which starts at 172.
    c.dottedV(170, 0, 291);

    // Slip.
    c.bankLogo(SX, 0, 174, 38);
    c.vline(348, 6, 34, 0.6);
    c.value(
        350, 8, 64, 28, [](const SlipFields& f) { return f.banco; }, arial(18, true), Center);
    c.vline(416, 6, 34, 0.6);
    c.typeable(418, 14, W - 418, 20, arial(12, true), Right);
    c.hline(SX, 40, W - SX, 0.5);
    cell(
        SX, 40, RX - SX, 22, QStringLiteral("Local de Pagamento"),
        [](const SlipFields& f) { return f.local; }, arial(7.5));
    cell(
        RX, 40, RW, 22, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(8.25, true), Right);
    c.hline(SX, 62, W - SX);
    c.text(SX + 2, 63, 200, 9, QStringLiteral("Beneficiário"), cap);
    c.value(
        SX + 2, 71, RX - SX - 4, 10, [](const SlipFields& f) { return f.cedenteLinha; }, arial(7.5));
    c.value(SX + 2, 81, RX - SX - 4, 10, enderecoCedenteSimples, arial(7.5));
    cell(
        RX, 62, RW, 30, QStringLiteral("Ag./Cód. Ben."), [](const SlipFields& f) { return f.codigoCedente; },
        arial(8.25), Right);
    c.hline(SX, 92, W - SX);
    const double cols[] = {SX, 290, 430, 520, 590, RX};
    const QStringList r3 = documentoCaptions();
    const std::vector<Get> r3v = documentoValores();
    // Second row of the same five columns, drawn by the same loop 20 units lower. r3, r3v, r4 and
    // r4v must therefore keep five entries each. This layout has no CIP box.
    const QString r4[] = {QStringLiteral("Uso do Banco"), QStringLiteral("Carteira"), QStringLiteral("Moeda"),
                          QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    const Get r4v[] = {[](const SlipFields& f) { return f.usoBanco; },
                       [](const SlipFields& f) { return f.carteira; },
                       [](const SlipFields& f) { return f.moeda; }, vazio, vazio};
    for (int i = 0; i < 5; ++i) {
        cell(cols[i], 92, cols[i + 1] - cols[i], 20, r3[i], r3v[i], arial(7.5));
        cell(cols[i], 112, cols[i + 1] - cols[i], 20, r4[i], r4v[i], arial(7.5));
        // Forty units cover both rows of 20 with a single divider.
        if (i > 0)
            c.vline(cols[i], 92, 40);
    }
    cell(
        RX, 92, RW, 20, QStringLiteral("Nosso Núm."), [](const SlipFields& f) { return f.nossoNumero; },
        arial(8.25, true), Right);
    c.hline(SX, 112, W - SX);
    cell(
        RX, 112, RW, 20, QStringLiteral("( = ) Valor do Documento"),
        [](const SlipFields& f) { return f.valorOuVazio; }, arial(8.25, true), Right);
    c.hline(SX, 132, W - SX);
    c.text(SX + 2, 133, RX - SX - 4, 9,
           QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)"), cap);
    // There is no QR code in this layout, so the text can be 572 wide. It ends at y 191, one unit
    // above the payer block.
    c.lines(
        SX + 2, 141, 572, 50, [](const SlipFields& f) { return f.mensagens; }, courier(6, true));
    const QString ded[] = {QStringLiteral("( - ) Desconto / Abatimento"),
                           QStringLiteral("( - ) Outras Deducoes"),
                           QStringLiteral("( + ) Mora / Multa / Juros"),
                           QStringLiteral("( + ) Outros Acrescimos"), QStringLiteral("( = ) Valor Cobrado")};
    // Five captions share the 60 units between 132 and 192, so each gets a step of 11 and no value
    // beneath it. The rules fall at 143, 154, 165, 176 and 187.
    for (int i = 0; i < 5; ++i) {
        c.text(RX + 2, 133 + i * 11, RW - 4, 9, ded[i], cap);
        c.hline(RX, 143 + i * 11, RW);
    }
    c.hline(SX, 192, W - SX);
    c.text(SX + 2, 193, 40, 12, QStringLiteral("Pagador"), arial(8.25, true));
    c.value(
        SX + 44, 193, RX - SX - 48, 12, [](const SlipFields& f) { return f.sacadoNome; }, arial(8.25));
    c.value(
        SX + 2, 205, RX - SX - 4, 11, [](const SlipFields& f) { return f.sacadoEndereco; }, arial(6.75));
    cell(
        RX, 192, RW, 24, QStringLiteral("CPF / CNPJ"), [](const SlipFields& f) { return f.sacadoDocumento; },
        arial(8.25, true));
    c.hline(SX, 216, W - SX);
    c.text(SX + 2, 218, 80, 10, QStringLiteral("Beneficiário Final:"), cap);
    c.value(
        SX + 82, 218, RX - SX - 86, 10, [](const SlipFields& f) { return f.avalistaLinha; }, arial(7.5));
    cell(RX, 216, RW, 18, QStringLiteral("Código de Baixa"), vazio, arial(7.5));
    c.hline(SX, 234, W - SX);
    c.vline(RX, 40, 194);
    // The bars run from 176 to 817, clear of the caption column at 842, and end at y 284 within
    // the band's 291.
    c.itf(176, 238, 641, 46);
    c.text(RX + 2, 236, RW - 4, 9, QStringLiteral("Autent.Mecânica - Ficha de Compensação"), cap);
    // The box is 9 wide and as tall as the band, and the quarter turn makes the text run along the
    // left edge. The stub starts at x 10 to leave this strip free, so anything placed further left
    // would print over it.
    auto* side = c.text(0, 0, 9, 291, b.fc.SoftwareHouse, arial(5));
    side->Rotation = 90;
}

} // namespace talvex::bankslip::print
