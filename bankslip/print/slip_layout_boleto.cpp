// The standard A4 slip: payer's receipt over the compensation slip, optionally preceded by a delivery
// receipt or a PIX payment box.
#include "bankslip/print/slip_layouts.h"

#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/report/report.h"

namespace talvex::bankslip::print {

using talvex::report::BandType;
using talvex::report::ReportBand;

namespace {

// 746 px is about 197.4 mm, which leaves about 12.6 mm of the 210 mm of an A4 page for the two
// side margins together.
constexpr double W = 746;  // ruled width
constexpr double RX = 574; // right column
// 172 px. The cells of the right column use it as their width, so they end at the ruled width.
constexpr double RW = W - RX;

// Listed in the order in which checks() fills three columns, across and then down.
// comprovanteEntrega2 fills its columns downwards and so keeps a list of its own in another order.
const QStringList MotivosEntrega = {QStringLiteral("Mudou-se"),
                                    QStringLiteral("Ausente"),
                                    QStringLiteral("Não existe nº. indicado"),
                                    QStringLiteral("Recusado"),
                                    QStringLiteral("Não procurado"),
                                    QStringLiteral("Endereço insuficiente"),
                                    QStringLiteral("Desconhecido"),
                                    QStringLiteral("Falecido"),
                                    QStringLiteral("Outros (anotar no verso)")};

// Bank logo, bank number between two rules, and the rule under the head.
void cabecalho(SlipCanvas& c, double numeroX, double pt = 22.5) {
    c.bankLogo(0, 0, 179, 38);
    // With numeroX 184 the rules stand at 181 and 271 and the number between them from 184 to 268.
    // The logo ends at 179, so a smaller numeroX would soon bring the first rule onto it.
    c.vline(numeroX - 3, 12, 28, 0.6);
    c.value(
        numeroX, 8, 84, 30, [](const SlipFields& f) { return f.banco; }, arial(pt, true), Center);
    c.vline(numeroX + 87, 12, 28, 0.6);
    // The head ends at 40, and the functions that call this start their first row there.
    c.hline(0, 40, W, 0.5);
}

// Rows 1 to 7 of the receipt and the slip, on the same grid.
void grade(SlipCanvas& c, bool slip, TRUVeBolLayOut layout, bool cip) {
    // cell() returns the label of the value, so wrapping is turned on for the text and not for the
    // caption; a long place of payment then uses the 21 px of height under its caption.
    c.cell(
         0, 40, RX, 30, QStringLiteral("Local de Pagamento"), [](const SlipFields& f) { return f.local; },
         arial(6.75))
        ->WordWrap = true;
    c.cell(
        RX, 40, RW, 30, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(9, true), Right);
    c.hline(0, 70, W);
    c.text(2, 71, 300, 9, QStringLiteral("Beneficiário"), arial(6));
    c.value(
        2, 80, RX - 4, 11, [](const SlipFields& f) { return f.cedenteLinha; }, arial(6.75));
    // Wrapped because the address carries the telephone as well and is often wider than one line;
    // the 22 px hold two lines of this font.
    c.value(
        2, 91, RX - 4, 22, [](const SlipFields& f) { return f.cedenteEndereco; }, arial(6.75), Qt::AlignLeft,
        true);
    c.cell(
        RX, 70, RW, 45, QStringLiteral("Agência / Código Beneficiário"),
        [](const SlipFields& f) { return f.codigoCedente; }, arial(9), Right);
    c.hline(0, 115, W);
    // Six edges for five columns, the last being the start of the right column. Rows 3 and 4 share
    // them, so a cell's width is the next edge less its own: column 1 is 256 - 131 = 125 px.
    const double cols[] = {0, 131, 256, 329, 403, RX};
    const QString row3[] = {QStringLiteral("Data do Documento"),
                            slip ? QStringLiteral("Número do Documento")
                                 : QStringLiteral("Numero do Documento"),
                            slip ? QStringLiteral("Espécie Doc.") : QStringLiteral("Especie Doc."),
                            QStringLiteral("Aceite"), QStringLiteral("Data do Processamento")};
    const Get row3v[] = {[](const SlipFields& f) { return f.dataDocumento; },
                         [](const SlipFields& f) { return f.numeroDocumento; },
                         [](const SlipFields& f) { return f.especieDoc; },
                         [](const SlipFields& f) { return f.aceite; },
                         [](const SlipFields& f) { return f.processamento; }};
    for (int i = 0; i < 5; ++i)
        c.cell(cols[i], 115, cols[i + 1] - cols[i], 25, row3[i], row3v[i], arial(9),
               i == 0 ? Center : Qt::AlignLeft);
    c.cell(
        RX, 115, RW, 25, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(9), Right);
    c.hline(0, 140, W);
    const QString row4[] = {QStringLiteral("Uso do Banco"), QStringLiteral("Carteira"),
                            slip ? QStringLiteral("Espécie Moeda") : QStringLiteral("Especie"),
                            QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    const Get row4v[] = {[](const SlipFields& f) { return f.usoBanco; },
                         [](const SlipFields& f) { return f.carteira; },
                         [](const SlipFields& f) { return f.moeda; }, vazio, vazio};
    // On a slip with CIP the first cell stops at 99 instead of 131, which leaves 32 px for the CIP
    // cell drawn below. The other cells keep their edges.
    for (int i = 0; i < 5; ++i)
        c.cell(cols[i], 140, (i == 0 && slip && cip ? 99 : cols[i + 1]) - cols[i], 25, row4[i], row4v[i]);
    // The receipt has no CIP cell even for a bank that uses it, because both conditions must hold.
    if (slip && cip) {
        c.vline(99, 140, 25);
        c.cell(99, 140, cols[1] - 99, 25, QStringLiteral("CIP"), [](const SlipFields& f) { return f.cip; });
    }
    // Uses the value that is empty at 0 or less, so such a title leaves the box open; the delivery
    // receipts and the PIX box print "0,00".
    c.cell(
        RX, 140, RW, 25, QStringLiteral("( = ) Valor do Documento"),
        [](const SlipFields& f) { return f.valorOuVazio; }, arial(9, true), Right);
    // The inner edges of cols written again, each rule 50 px long to cross rows 3 and 4 at once. A
    // column moved in cols has to be moved here too.
    for (double x : {131.0, 256.0, 329.0, 403.0})
        c.vline(x, 115, 50);
    c.hline(0, 165, W);
    c.text(2, 166, RX - 4, 9, QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)"),
           arial(6));
    // The slip's messages stop at 458 to leave room for the QR code at 466; the receipt has no
    // code and uses the width up to 564. Lines past the height of the box are cut.
    c.lines(
        4, 176, slip ? 454 : 560, slip ? 95 : 96, [](const SlipFields& f) { return f.mensagens; },
        courier(6.75));
    // The PIX layout shows the code in its own band, so it is left out here. In the other layouts
    // it appears only for a title that has one.
    if (slip && layout != TRUVeBolLayOut::lPadraoPIX)
        c.qr(466, 176, 90, 90);
    const QString deducoes[] = {
        QStringLiteral("( - ) Desconto"), QStringLiteral("( - ) Outras Deducoes / Abatimento"),
        QStringLiteral("( + ) Mora / Multa / Juros"), QStringLiteral("( + ) Outros Acrescimos"),
        QStringLiteral("( = ) Valor Cobrado")};
    // Five rows of 25 px fill the right column from 165 to 290, beside the instructions. The last
    // rule falls at 190 + 4 * 25 = 290, on the line that closes the block across the full width.
    for (int i = 0; i < 5; ++i) {
        c.cell(RX, 165 + i * 25, RW, 25, deducoes[i], vazio);
        c.hline(RX, 190 + i * 25, RW);
    }
    c.hline(0, 290, W);
    // The slip's last rows are lower in height, so it ends at 348 and its barcode can start at
    // 350. The receipt ends at 360, and the bank's guidance follows at 362.
    const double yPag = 290, yFinal = slip ? 320 : 325, yFim = slip ? 348 : 360;
    c.text(2, yPag + 2, 40, 12, slip ? QStringLiteral("Pagador") : QStringLiteral("Pagador:"),
           arial(slip ? 6.75 : 8.25));
    c.value(
        50, yPag + 2, RX - 54, 12, [](const SlipFields& f) { return f.sacadoNome; }, arial(8.25));
    c.value(
        2, yPag + 15, RX - 4, 11, [](const SlipFields& f) { return f.sacadoEndereco; }, arial(6.75));
    // The height follows the two edges, 30 px on the slip and 35 on the receipt, so the cell
    // closes on the rule drawn at yFinal.
    c.cell(RX, yPag, RW, yFinal - yPag, QStringLiteral("CPF / CNPJ"),
           [](const SlipFields& f) { return f.sacadoDocumento; });
    c.hline(0, yFinal, W);
    c.text(2, yFinal + 2, 56, 11, QStringLiteral("Beneficiário"), arial(8.25));
    c.text(2, yFinal + 13, 56, 11, QStringLiteral("Final:"), arial(8.25));
    // Both guarantor lines are empty for a title without one, while the captions at their left
    // still print.
    c.value(
        60, yFinal + 2, RX - 64, 12, [](const SlipFields& f) { return f.avalistaLinha; }, arial(8.25));
    c.value(
        60, yFinal + 15, RX - 64, 11, [](const SlipFields& f) { return f.avalistaEndereco; }, arial(6.75));
    c.cell(RX, yFinal, RW, yFim - yFinal, QStringLiteral("Código de Baixa"), vazio);
    c.hline(0, yFim, W);
    // Drawn last, as its length depends on where the grid ends: 308 px on the slip, 320 on the
    // receipt.
    c.vline(RX, 40, yFim - 40);
}

void reciboPagador(const SlipBuild& b) {
    SlipCanvas c = b.band(425, QStringLiteral("RLBand1"));
    cabecalho(c, 184);
    c.text(430, 18, W - 430, 20, QStringLiteral("Recibo do Pagador"), arial(12), Right);
    // The receipt passes false for the CIP without asking the bank, since grade() shows that cell
    // on the slip alone.
    grade(c, false, b.layout, false);
    // The bank's guidance ends at 480, where the rule below separates it from the space for the
    // mechanical authentication.
    c.lines(
        0, 362, 480, 50, [](const SlipFields& f) { return f.orientacoes; }, arial(6), Center);
    auto* rule = c.vline(480, 360, 50);
    const SlipFields* const* cur = b.current;
    // Without guidance the rule would stand beside an empty space, so it is left out for that
    // title. The callback copies the pointer and not b, because the build is a local of Relatorio
    // and is gone when the bands print.
    rule->OnBeforePrint = [cur](QString&, bool& printIt) {
        printIt = *cur && !(*cur)->orientacoes.isEmpty();
    };
    c.text(RX + 2, 362, RW - 4, 10, QStringLiteral("Autenticação Mecânica"), arial(6));
    // Taken when the layout is drawn, not when a title prints, so the same text stands on all the
    // receipts of the run.
    c.text(0, 410, 500, 8, b.fc.SoftwareHouse, arial(6));
    c.cut(420, W);
}

void fichaCompensacao(const SlipBuild& b) {
    SlipCanvas c = b.band(413, QStringLiteral("RLBand2"));
    cabecalho(c, 186);
    c.typeable(270, 16, 488, 22, arial(12.75), Right);
    // The choice is made once here for the whole run, from the bank of the component, as no title
    // is loaded yet.
    grade(c, true, b.layout, mostrarCIP(b.fc));
    // Starts 2 px under the grid's last rule at 348 and ends at 408, inside the band's 413. If the
    // slip's grid grows, the barcode and the band height have to move with it.
    c.itf(19, 350, 432, 58);
    c.text(RX + 2, 350, RW - 4, 10, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"),
           arial(6, true));
}

void comprovanteEntrega(const SlipBuild& b) {
    SlipCanvas c = b.band(203, QStringLiteral("RLBand4"));
    cabecalho(c, 184);
    c.text(300, 18, 330, 20, QStringLiteral("Comprovante de Entrega"), arial(12), Right);
    c.companyLogo(637, 0, 109, 39);
    c.cell(
        0, 40, 300, 28, QStringLiteral("Beneficiário"), [](const SlipFields& f) { return f.cedenteLinha; },
        arial(6.75));
    c.cell(0, 68, 300, 28, QStringLiteral("Agencia / Codigo Beneficiário"),
           [](const SlipFields& f) { return f.codigoCedente; });
    c.hline(0, 68, 300);
    c.vline(300, 40, 56);
    c.text(304, 42, 440, 9, QStringLiteral("Motivo de nao entrega. (Para uso da empresa entregadora)"),
           arial(6, true));
    // Three columns of 147 px from 304 end at 745, just inside the ruled width. Nine reasons make
    // three rows from 54 to 93, above the rule at 96.
    c.checks(304, 54, 147, 13, 3, MotivosEntrega, arial(6));
    c.hline(0, 96, W);
    c.cell(
        0, 96, 450, 22, QStringLiteral("Pagador"), [](const SlipFields& f) { return f.sacadoNome; },
        arial(6.75, true));
    c.cell(450, 96, W - 450, 22, QStringLiteral("Nosso Número"),
           [](const SlipFields& f) { return f.nossoNumero; });
    c.hline(0, 118, W);
    c.cell(
        0, 118, 150, 22, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(9, true));
    c.cell(
        150, 118, 200, 22, QStringLiteral("Número do Documento"),
        [](const SlipFields& f) { return f.numeroDocumento; }, arial(9, true));
    c.cell(
        350, 118, 100, 22, QStringLiteral("Espécie"), [](const SlipFields&) { return QStringLiteral("R$"); },
        arial(9, true));
    // This receipt prints the value even when it is zero, as "0,00".
    c.cell(
        450, 118, W - 450, 22, QStringLiteral("Valor do Documento"),
        [](const SlipFields& f) { return f.valor; }, arial(9, true));
    c.hline(0, 140, W);
    c.text(2, 142, 190, 10, QStringLiteral("Recebemos o Titulo "), arial(6, true));
    c.text(2, 151, 190, 10, QStringLiteral("com as características acima"), arial(6, true));
    c.cell(200, 140, 100, 22, QStringLiteral("Data"), vazio);
    c.cell(300, 140, 150, 22, QStringLiteral("Assinatura"), vazio);
    c.cell(450, 140, 100, 22, QStringLiteral("Data"), vazio);
    c.cell(550, 140, W - 550, 22, QStringLiteral("Assinatura"), vazio);
    // The rule at 450 divides three rows and runs from 96 to 162. Those at 150 and 350 belong to
    // the middle row alone, from 118 to 140, so they start 22 px lower and are 22 px long.
    for (double x : {150.0, 350.0, 450.0})
        c.vline(x, 96 + (x == 150.0 || x == 350.0 ? 22 : 0), x == 450.0 ? 66 : 22);
    // The dividers of the signature row, 140 to 162; its edge at 450 is already drawn by the
    // longer rule above.
    for (double x : {200.0, 300.0, 550.0})
        c.vline(x, 140, 22);
    c.hline(0, 162, W);
    c.cell(
        0, 162, 560, 24, QStringLiteral("Local de Pagamento"), [](const SlipFields& f) { return f.local; },
        arial(6.75, true));
    c.cell(
        560, 162, W - 560, 24, QStringLiteral("Data do Processamento"),
        [](const SlipFields& f) { return f.processamento; }, arial(9, true));
    c.vline(560, 162, 24);
    c.cut(196, W);
}

void comprovanteEntrega2(const SlipBuild& b) {
    SlipCanvas c = b.band(203, QStringLiteral("rlbndComprovanteEntrega2"));
    cabecalho(c, 184);
    c.text(560, 0, W - 560, 12, QStringLiteral("Comprovante de Entrega"), arial(8.25), Right);
    c.typeable(291, 16, W - 291, 20, arial(12));
    c.text(2, 41, 290, 9, QStringLiteral("Beneficiário"), arial(6));
    c.value(
        2, 50, 296, 11, [](const SlipFields& f) { return f.cedenteLinha; }, arial(6.75));
    // Puts the assignor's address together from f.c, because f.cedenteEndereco orders the parts in
    // another way and ends with the telephone.
    c.value(
        2, 61, 296, 24,
        [](const SlipFields& f) {
            const TRUVeCedente& e = *f.c;
            return e.Logradouro + u' ' + e.NumeroRes + QStringLiteral(" - ") + e.Complemento + u' ' +
                   e.Bairro + QStringLiteral(", ") + e.Cidade + QStringLiteral(" / ") + e.UF +
                   QStringLiteral(" - ") + e.CEP;
        },
        arial(6.75), Qt::AlignLeft, true);
    c.hline(0, 88, 300);
    c.text(2, 89, 290, 9, QStringLiteral("Pagador"), arial(6));
    c.value(
        2, 98, 296, 11,
        [](const SlipFields& f) {
            return f.sacadoNome + QStringLiteral(" - ") +
                   (f.s->CNPJCPF.size() < 12 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) +
                   f.sacadoDocumento;
        },
        arial(6.75));
    // Reads the payer through f.s when the band prints, so the title must still exist then. The
    // text differs from f.sacadoEndereco in its separators around the complement.
    c.value(
        2, 109, 296, 16,
        [](const SlipFields& f) {
            const TRUVeSacado& e = *f.s;
            return e.Logradouro + u' ' + e.Numero + QStringLiteral(" - ") + e.Complemento + u' ' + e.Bairro +
                   QStringLiteral(", ") + e.Cidade + QStringLiteral(" / ") + e.UF + QStringLiteral(" - ") +
                   e.CEP;
        },
        arial(6.75), Qt::AlignLeft, true);
    c.vline(300, 40, 85);
    c.text(304, 42, RX - 308, 9, QStringLiteral("Motivo de nao entrega. (Para uso da empresa entregadora)"),
           arial(6));
    const QStringList motivos = {QStringLiteral("Mudou-se"),
                                 QStringLiteral("Recusado"),
                                 QStringLiteral("Desconhecido"),
                                 QStringLiteral("Ausente"),
                                 QStringLiteral("Não procurado"),
                                 QStringLiteral("Falecido"),
                                 QStringLiteral("Não existe nº. indicado"),
                                 QStringLiteral("Endereço insuficiente"),
                                 QStringLiteral("Outros (anotar no verso)")};
    // The first five reasons go down the left column and the other four down the right one: item 6
    // is placed at x = 439 and y = 53 + 13 = 66. The right column ends at 574, where the
    // right-hand cells begin, and the lowest text ends at 117, above the rule at 125.
    for (int i = 0; i < motivos.size(); ++i)
        c.text(304 + (i < 5 ? 0 : 135), 53 + (i < 5 ? i : i - 5) * 13, 135, 12,
               QStringLiteral("[   ] ") + motivos[i], arial(6));
    // Runs from the head down to 180, past the full-width rules at 125 and 150, so it bounds the
    // right column in all the rows.
    c.vline(RX, 40, 140);
    c.cell(
        RX, 40, RW, 25, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(8.25, true), Right);
    c.cell(
        RX, 65, RW, 25, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(9), Right);
    c.cell(
        RX, 90, RW, 20, QStringLiteral("Valor do Documento"), [](const SlipFields& f) { return f.valor; },
        arial(9, true), Right);
    c.cell(RX, 110, RW, 15, QStringLiteral("( - ) Desconto / Abatimento"), vazio);
    // The right column has its own row heights of 25, 25, 20 and 15 px; they add up to 85 and meet
    // the full-width rule at 125.
    for (double y : {65.0, 90.0, 110.0})
        c.hline(RX, y, RW);
    c.hline(0, 125, W);
    c.cell(
        0, 125, 75, 25, QStringLiteral("Data do Documento"),
        [](const SlipFields& f) { return f.dataDocumento; }, arial(9, true));
    c.cell(
        75, 125, 90, 25, QStringLiteral("Número do Documento"),
        [](const SlipFields& f) { return f.numeroDocumento; }, arial(9, true), Center);
    c.cell(165, 125, 45, 25, QStringLiteral("Espécie"),
           [](const SlipFields&) { return QStringLiteral("R$"); });
    c.cell(
        210, 125, 120, 25, QStringLiteral("Agencia / Codigo Beneficiário"),
        [](const SlipFields& f) { return f.codigoCedente; }, arial(9, true));
    c.cell(330, 125, 80, 25, QStringLiteral("Data"), vazio);
    c.cell(410, 125, RX - 410, 25, QStringLiteral("Assinatura"), vazio);
    for (double x : {75.0, 165.0, 210.0, 330.0, 410.0})
        c.vline(x, 125, 25);
    // Two cells share the 25 px of this row. cell() gives a value at least 10 px of height, so one
    // shown here would reach 144 and run into the caption below, which starts at 138.
    c.cell(RX, 125, RW, 12, QStringLiteral("( + ) Mora / Multa / Juros"), vazio);
    c.cell(RX, 137, RW, 13, QStringLiteral("( + ) Outros Acrescimos"), vazio);
    c.hline(RX, 137, RW);
    c.hline(0, 150, W);
    c.text(2, 152, 200, 10, QStringLiteral("Recebemos o Titulo "), arial(6));
    c.text(2, 161, 200, 10, QStringLiteral("com as características acima"), arial(6));
    c.cell(210, 150, 120, 30, QStringLiteral("Data"), vazio);
    c.cell(330, 150, 130, 30, QStringLiteral("Assinatura"), vazio);
    c.cell(
        460, 150, RX - 460, 30, QStringLiteral("Data do Processamento"),
        [](const SlipFields& f) { return f.processamento; }, arial(9, true));
    // The row from 150 to 180 keeps the edges at 210 and 330 from the row above and adds one at
    // 460, so the signature space differs between the two.
    for (double x : {210.0, 330.0, 460.0})
        c.vline(x, 150, 30);
    c.cell(RX, 150, RW, 30, QStringLiteral("( = ) Valor Cobrado"), vazio);
    c.hline(0, 180, W);
    c.cut(194, W);
}

void caixaPix(const SlipBuild& b) {
    SlipCanvas c = b.band(200, QStringLiteral("RLBandPix"));
    c.band()->Background = Qt::white;
    // Upper case for this box alone; f.c->Nome itself is not changed.
    c.value(
        0, 4, 527, 18, [](const SlipFields& f) { return f.c->Nome.toUpper(); }, arial(9.75, true));
    c.value(
        527, 4, W - 527, 18, [](const SlipFields& f) { return f.c->CNPJCPF(); }, arial(9.75, true), Right);
    c.value(
        0, 24, W, 14,
        [](const SlipFields& f) {
            const TRUVeCedente& e = *f.c;
            return e.Logradouro + u' ' + e.NumeroRes + u' ' + e.Complemento + QStringLiteral("  CEP: ") +
                   e.CEP + QStringLiteral(",  ") + e.Bairro + QStringLiteral(", ") + e.Cidade + u' ' + e.UF;
        },
        arial(8.25));
    c.dotted(0, 42, W);
    c.text(0, 60, 440, 14, QStringLiteral("Pague esta cobrança com PIX"), arial(8.25, true));
    c.box(560, 56, W - 560, 64);
    c.text(566, 60, W - 572, 16, QStringLiteral("Valor do Documento"), arial(9.75, true));
    // Takes the value that is never blank, so the "R$ " always has an amount after it.
    c.value(
        566, 82, W - 572, 28, [](const SlipFields& f) { return QStringLiteral("R$ ") + f.valor; },
        arial(14.25, true), Right);
    // The PIX code as text, for a payer who cannot scan it. It is one long string, so it wraps
    // over the full width, below the QR code that ends at 134. Without a code the area stays
    // empty.
    c.value(
        0, 142, W, 40, [](const SlipFields& f) { return f.emv; }, arial(6), Qt::AlignLeft, true);
    c.dotted(0, 190, W);
    // Stands from 455 to 541, between the call to pay, which ends at 440, and the value box, which
    // starts at 560.
    c.qr(455, 48, 86, 86);
}

} // namespace

// Adds a detail band, which repeats for each title, and returns a canvas for drawing in it. Items
// are placed from the band's own top, so y starts at 0 in each one. The height given must cover
// what is drawn: 413 px makes about 109.3 mm.
SlipCanvas SlipBuild::band(double heightPx, const QString& name) const {
    ReportBand* band = report.AddBand(BandType::btDetail, heightPx * 25.4 / 96.0);
    band->Name = name;
    // Keeps a band from being split over two pages; one that does not fit in the rest of a page
    // moves whole to the next.
    band->KeepTogether = true;
    return SlipCanvas(band, current, &fc);
}

// Serves five layouts. Receipt and slip take 425 + 413 = 838 px, about 221.7 mm; with a delivery
// receipt of 203 px they take about 275.4 mm of the 297 mm of A4. A taller band, or wide top and
// bottom margins, would push the slip to another page.
void buildLayoutBoleto(SlipBuild& b) {
    // Every band is laid down; the optional ones print only in their own layout.
    comprovanteEntrega2(b);
    // The calls set the order of the bands down the page, so the optional ones come before the
    // receipt and the slip.
    caixaPix(b);
    comprovanteEntrega(b);
    reciboPagador(b);
    fichaCompensacao(b);
    // Found by the name given to band() above, and the result is used at once, so a band renamed
    // there must be renamed here too. For lPadrao and lFatura all three tests are false and only
    // the receipt and the slip print.
    b.report.FindBand(QStringLiteral("rlbndComprovanteEntrega2"))->Visible =
        b.layout == TRUVeBolLayOut::lPadraoEntrega2;
    b.report.FindBand(QStringLiteral("RLBandPix"))->Visible = b.layout == TRUVeBolLayOut::lPadraoPIX;
    b.report.FindBand(QStringLiteral("RLBand4"))->Visible = b.layout == TRUVeBolLayOut::lPadraoEntrega;
}

} // namespace talvex::bankslip::print
