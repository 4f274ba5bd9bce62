// The full-page invoices above the slip: the detailed invoice (with its reverse side for mailing) and the
// service invoice.
#include "bankslip/print/slip_layouts.h"

#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/report/report.h"

namespace talvex::bankslip::print {

namespace {

constexpr double FX = 552; // right column of both invoices

QString cepLinha(const QString& cep, const QString& bairro, const QString& cidade, const QString& uf,
                 const QString& sep) {
    return QStringLiteral("CEP: ") + cep + QStringLiteral(", ") + bairro + QStringLiteral(", ") + cidade +
           sep + uf;
}

QString tituloDocumento(const SlipFields& f) {
    return f.sacadoNome + QStringLiteral("  ") +
           (f.s->Pessoa == TRUVePessoa::pJuridica ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) +
           f.sacadoDocumento;
}

QString ruaPagador(const SlipFields& f) {
    return f.s->Logradouro + u' ' + f.s->Numero + f.s->Complemento;
}

QString enderecoPagadorCEP(const SlipFields& f) {
    return ruaPagador(f) + QStringLiteral("  CEP: ") + f.s->CEP + QStringLiteral(", ") + f.s->Bairro +
           QStringLiteral(", ") + f.s->Cidade + u' ' + f.s->UF;
}

QString enderecoCedenteCEP(const SlipFields& f) {
    const TRUVeCedente& e = *f.c;
    return e.Logradouro + u' ' + e.NumeroRes + u' ' + e.Complemento + QStringLiteral("  CEP: ") + e.CEP +
           QStringLiteral(",  ") + e.Bairro + QStringLiteral(", ") + e.Cidade + u' ' + e.UF;
}

void cabecalhoFicha(SlipCanvas& c, double w, bool linha) {
    c.bankLogo(0, 0, 179, 40);
    c.vline(182, 8, 32, 0.6);
    c.value(
        184, 6, 84, 30, [](const SlipFields& f) { return f.banco; }, arial(21.75, true), Center);
    c.vline(270, 8, 32, 0.6);
    if (linha)
        c.value(
            272, 16, w - 272, 20, [](const SlipFields& f) { return f.linhaDigitavel; }, arial(11.25), Right);
    c.hline(0, 40, w, 0.5);
}

// A column of empty deduction boxes.
void deducoes(SlipCanvas& c, double x, double y, double w, double h, const QStringList& captions) {
    for (int i = 0; i < captions.size(); ++i) {
        c.cell(x, y + i * h, w, h, captions[i], vazio);
        c.hline(x, y + (i + 1) * h, w);
    }
}

// The payer rows of an invoice's slip: name, street, postal line; document and write-off code at the right.
void pagadorFicha(SlipCanvas& s, double y, double rw, double rowH) {
    s.text(2, y + 1, 40, 10, QStringLiteral("Pagador"), arial(6));
    s.value(
        42, y + 1, FX - 46, 11, [](const SlipFields& f) { return f.sacadoNome; }, arial(6.75));
    s.value(2, y + 13, FX - 4, 11, ruaPagador, arial(6.75));
    s.value(
        2, y + 24, FX - 4, 11,
        [](const SlipFields& f) {
            return cepLinha(f.s->CEP, f.s->Bairro, f.s->Cidade, f.s->UF, QStringLiteral(" "));
        },
        arial(6.75));
    s.cell(
        FX, y, rw, rowH, QStringLiteral("CPF / CNPJ"), [](const SlipFields& f) { return f.sacadoDocumento; },
        arial(8.25));
    s.hline(FX, y + rowH, rw);
    s.cell(FX, y + rowH, rw, rowH, QStringLiteral("Código de Baixa"), vazio);
}

void checkSquare(SlipCanvas& c, double x, double y, const QString& label) {
    c.box(x, y + 2, 9, 9);
    c.text(x + 14, y, 200, 14, label, arial(8.25));
}

void verso(const SlipBuild& b) {
    SlipCanvas c = b.band(1049, QStringLiteral("rlVerso"));
    const Get fantasia = [](const SlipFields& f) { return f.c->FantasiaCedente; };
    c.dotted(0, 349, 744);
    c.dotted(0, 699, 744);
    c.box(20, 20, 704, 310);
    c.companyLogo(40, 40, 179, 60);
    c.value(240, 58, 460, 22, fantasia, arial(12));
    c.box(20, 370, 704, 310);
    c.companyLogo(40, 390, 179, 60);
    c.value(240, 408, 460, 22, fantasia, arial(12));
    c.box(200, 470, 500, 190);
    const Get destinatario[] = {[](const SlipFields& f) { return f.sacadoNome; },
                                [](const SlipFields& f) {
                                    return f.s->Logradouro + QStringLiteral("  ") + f.s->Numero +
                                           QStringLiteral("  ") + f.s->Complemento;
                                },
                                [](const SlipFields& f) { return f.s->Bairro; },
                                [](const SlipFields& f) { return f.s->Cidade + u' ' + f.s->UF; },
                                [](const SlipFields& f) { return f.s->CEP; }};
    for (int i = 0; i < 5; ++i)
        c.value(212, 482 + i * 22, 480, 18, destinatario[i], arial(9.75));
    c.box(20, 715, 704, 140);
    c.text(20, 722, 704, 20, QStringLiteral("Remetente"), arial(12), Center);
    const Get remetente[] = {
        [](const SlipFields& f) { return f.c->FantasiaCedente + QStringLiteral("  ") + f.c->Telefone; },
        [](const SlipFields& f) { return f.c->Logradouro + u' ' + f.c->NumeroRes + u' ' + f.c->Complemento; },
        [](const SlipFields& f) { return f.c->Bairro; },
        [](const SlipFields& f) { return f.c->Cidade + u' ' + f.c->UF; },
        [](const SlipFields& f) { return f.c->CEP; }};
    for (int i = 0; i < 5; ++i)
        c.value(40, 746 + i * 20, 660, 18, remetente[i], arial(9.75));
    c.box(20, 862, 704, 180);
    c.text(20, 868, 704, 20, QStringLiteral("Para uso dos Correios"), arial(12), Center);
    const QStringList col1 = {QStringLiteral("Mudou-se"), QStringLiteral("Endereço insuficiente"),
                              QStringLiteral("Não existe o nº indicado"), QStringLiteral("Desconhecido"),
                              QStringLiteral("Recusado")};
    const QStringList col2 = {QStringLiteral("Não procurado"), QStringLiteral("Ausente"),
                              QStringLiteral("Falecido"),
                              QStringLiteral("Inf. escrita pelo porteiro / síndico")};
    for (int i = 0; i < col1.size(); ++i)
        checkSquare(c, 36, 896 + i * 26, col1[i]);
    for (int i = 0; i < col2.size(); ++i)
        checkSquare(c, 236, 896 + i * 26, col2[i]);
    c.box(480, 892, 230, 140);
    c.text(486, 898, 218, 14, QStringLiteral("Reintegrado ao Serviço Postal em:"), arial(8.25));
    c.text(486, 918, 218, 26, QStringLiteral("/     /"), arial(15.75, true), Center);
    c.box(490, 956, 210, 68);
    c.text(496, 960, 198, 14, QStringLiteral("Responsável / Visto"), arial(8.25));
}

constexpr double WFatura = 744, RWFatura = WFatura - FX;

// The detailed invoice: its header (beneficiary, the document's figures and the payer).
SlipCanvas faturaCabecalho(SlipBuild& b) {
    constexpr double W = WFatura, RW = RWFatura;
    SlipCanvas h = b.band(129, QStringLiteral("RLBandReciboPagDetal"));
    h.companyLogo(0, 0, 179, 42);
    h.value(
        185, 2, W - 185, 16, [](const SlipFields& f) { return f.cedenteLinha; }, arial(9.75, true));
    h.value(
        185, 20, W - 185, 11,
        [](const SlipFields& f) { return f.c->Logradouro + u' ' + f.c->NumeroRes + f.c->Complemento; },
        arial(6.75));
    h.value(
        185, 31, W - 185, 11,
        [](const SlipFields& f) {
            return cepLinha(f.c->CEP, f.c->Bairro, f.c->Cidade, f.c->UF, QStringLiteral(" - "));
        },
        arial(6.75));
    h.hline(0, 44, W, 0.5);
    const double cols[] = {0, 130, 260, 420, FX, W};
    const QString row[] = {QStringLiteral("Data do Documento"), QStringLiteral("Competência"),
                           QStringLiteral("Valor do Documento"), QStringLiteral("Vencimento"),
                           QStringLiteral("Número do Documento")};
    const Get rowv[] = {[](const SlipFields& f) { return f.dataDocumento; },
                        [](const SlipFields& f) { return f.t->Competencia; },
                        [](const SlipFields& f) { return QStringLiteral("R$ ") + f.valor; },
                        [](const SlipFields& f) { return f.vencimento; },
                        [](const SlipFields& f) { return f.numeroDocumento; }};
    for (int i = 0; i < 5; ++i) {
        h.cell(cols[i], 44, cols[i + 1] - cols[i], 30, row[i], rowv[i], arial(9, i >= 2),
               i == 2 ? Center : Qt::AlignLeft);
        if (i > 0)
            h.vline(cols[i], 44, 30);
    }
    h.hline(0, 74, W);
    h.text(2, 75, 300, 9, QStringLiteral("Pagador"), arial(6));
    h.value(
        2, 84, FX - 4, 14, [](const SlipFields& f) { return f.sacadoNome; }, arial(9, true));
    h.value(2, 99, FX - 4, 11, ruaPagador, arial(6.75));
    h.value(
        2, 110, FX - 4, 11,
        [](const SlipFields& f) {
            return cepLinha(f.s->CEP, f.s->Bairro, f.s->Cidade, f.s->UF, QStringLiteral(" - "));
        },
        arial(6.75));
    h.vline(FX, 74, 52);
    h.cell(FX, 74, RW, 30, QStringLiteral("Código de Baixa"),
           [](const SlipFields& f) { return f.nossoNumero; });
    h.hline(0, 126, W);
    return h;
}

// The detail lines the title carries.
void faturaDetalhamento(SlipBuild& b) {
    SlipCanvas d = b.band(364, QStringLiteral("RLBandDetalhamento"));
    d.text(0, 2, 400, 14, QStringLiteral("Detalhamento do Boleto:"), arial(8.25, true));
    d.lines(
        0, 16, 724, 345, [](const SlipFields& f) { return f.t->Detalhamento; }, courier(6.75));
}

// The payer's receipt at the foot of the page.
void faturaRecibo(SlipBuild& b) {
    constexpr double W = WFatura, RW = RWFatura;
    const SlipFields* const* cur = b.current;
    SlipCanvas r = b.band(203, QStringLiteral("RLBand6"));
    r.band()->AlignToBottom = true;
    cabecalhoFicha(r, W, false);
    r.text(400, 16, W - 400, 20, QStringLiteral("Recibo do Pagador"), arial(11.25), Right);
    r.text(2, 41, 100, 10, QStringLiteral("Local de Pagamento"), arial(6));
    r.value(
        2, 51, FX - 4, 12, [](const SlipFields& f) { return f.local; }, arial(6.75));
    r.cell(
        FX, 40, RW, 24, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(8.25, true), Right);
    r.hline(0, 64, W);
    r.text(2, 65, 200, 9, QStringLiteral("Beneficiário"), arial(6));
    r.value(
        2, 74, FX - 4, 12, [](const SlipFields& f) { return f.cedenteLinha; }, arial(8.25));
    auto* endereco = r.value(2, 87, FX - 4, 15, enderecoCedenteCEP, arial(9));
    endereco->Name = QStringLiteral("enderecoBeneficiarioRecibo");
    endereco->OnBeforePrint = [endereco, cur](QString& t, bool&) {
        t = *cur ? enderecoCedenteCEP(**cur) : QString();
        endereco->Font = arial(t.size() <= 73 ? 9 : 8);
    };
    r.cell(
        FX, 64, RW, 20, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(8.25), Right);
    r.hline(FX, 84, RW);
    r.cell(
        FX, 84, RW, 20, QStringLiteral("Valor do Documento"),
        [](const SlipFields& f) { return f.valorOuVazio; }, arial(8.25, true), Right);
    r.hline(0, 104, W);
    r.text(2, 105, 200, 9, QStringLiteral("Pagador"), arial(6));
    r.value(2, 114, FX - 4, 12, tituloDocumento, arial(8.25));
    r.value(2, 125, FX - 4, 9, enderecoPagadorCEP, arial(6));
    r.cell(FX, 104, RW, 30, QStringLiteral("( - ) Desconto / Abatimento"), vazio);
    r.hline(0, 134, W);
    const double c4[] = {0, 100, 230, 320, 400, FX};
    const QString r4[] = {QStringLiteral("Data do Documento"), QStringLiteral("Número do Documento"),
                          QStringLiteral("Espécie Doc."), QStringLiteral("Carteira"),
                          QStringLiteral("Agencia / Codigo Beneficiário")};
    const Get r4v[] = {[](const SlipFields& f) { return f.dataDocumento; },
                       [](const SlipFields& f) { return f.numeroDocumento; },
                       [](const SlipFields& f) { return f.especieDoc; },
                       [](const SlipFields& f) { return f.carteiraTitulo; },
                       [](const SlipFields& f) { return f.codigoCedente; }};
    for (int i = 0; i < 5; ++i) {
        r.cell(c4[i], 134, c4[i + 1] - c4[i], 24, r4[i], r4v[i], arial(6.75, true));
        if (i > 0)
            r.vline(c4[i], 134, 24);
    }
    r.cell(FX, 134, RW, 24, QStringLiteral("( + ) Mora / Multa / Juros"), vazio);
    r.hline(0, 158, W);
    r.text(2, 159, 300, 9, QStringLiteral("Autenticação Mecânica"), arial(6));
    r.cell(FX, 158, RW, 24, QStringLiteral("( = ) Valor Cobrado"), vazio);
    r.hline(FX, 182, RW);
    r.vline(FX, 40, 142);
    r.text(0, 184, W, 9, b.fc.SoftwareHouse, arial(6), Right);
    r.cut(197, W);
}

// The clearing slip with its barcode.
void faturaFicha(SlipBuild& b) {
    constexpr double W = WFatura, RW = RWFatura;
    SlipCanvas s = b.band(388, QStringLiteral("RLBand8"));
    s.band()->AlignToBottom = true;
    cabecalhoFicha(s, W, true);
    s.cell(
        0, 40, FX, 24, QStringLiteral("Local de Pagamento"), [](const SlipFields& f) { return f.local; },
        arial(6.75));
    s.cell(
        FX, 40, RW, 24, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(8.25, true), Right);
    s.hline(0, 64, W);
    s.text(2, 65, 200, 9, QStringLiteral("Beneficiário"), arial(6));
    s.value(
        2, 74, FX - 4, 12, [](const SlipFields& f) { return f.cedenteLinha; }, arial(8.25));
    s.value(
        2, 87, FX - 4, 12,
        [](const SlipFields& f) {
            const TRUVeCedente& e = *f.c;
            return e.Logradouro + u' ' + e.NumeroRes + u' ' + e.Complemento + u' ' +
                   cepLinha(e.CEP, e.Bairro, e.Cidade, e.UF, QStringLiteral(" "));
        },
        arial(6.75));
    s.cell(
        FX, 64, RW, 36, QStringLiteral("Agência / Código Cedente"),
        [](const SlipFields& f) { return f.codigoCedente; }, arial(8.25), Right);
    s.hline(0, 100, W);
    const double c3[] = {0, 100, 230, 320, 400, FX};
    const QStringList s3 = documentoCaptions();
    const std::vector<Get> s3v = documentoValores();
    for (int i = 0; i < 5; ++i) {
        s.cell(c3[i], 100, c3[i + 1] - c3[i], 24, s3[i], s3v[i], arial(8.25));
        if (i > 0)
            s.vline(c3[i], 100, 48);
    }
    s.cell(
        FX, 100, RW, 24, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(8.25), Right);
    s.hline(0, 124, W);
    const bool cip = mostrarCIP(b.fc);
    s.cell(
        0, 124, cip ? 60 : 100, 24, QStringLiteral("Uso do Banco"),
        [](const SlipFields& f) { return f.usoBanco; }, arial(8.25));
    if (cip) {
        s.vline(60, 124, 24);
        s.cell(
            60, 124, 40, 24, QStringLiteral("CIP"), [](const SlipFields& f) { return f.cip; }, arial(8.25));
    }
    s.cell(
        100, 124, 130, 24, QStringLiteral("Carteira"), [](const SlipFields& f) { return f.carteiraTitulo; },
        arial(6.75, true));
    s.cell(
        230, 124, 90, 24, QStringLiteral("Espécie"), [](const SlipFields& f) { return f.moeda; },
        arial(8.25));
    s.cell(320, 124, 80, 24, QStringLiteral("Quantidade"), vazio);
    s.cell(400, 124, FX - 400, 24, QStringLiteral("Valor"), vazio);
    s.cell(
        FX, 124, RW, 24, QStringLiteral("( = ) Valor do Documento"),
        [](const SlipFields& f) { return f.valorOuVazio; }, arial(8.25, true), Right);
    s.hline(0, 148, W);
    s.text(2, 149, 440, 9, QStringLiteral("Instruções - Texto de responsabilidade do beneficiario."),
           arial(6));
    s.lines(
        2, 158, 427, 86, [](const SlipFields& f) { return f.mensagens; }, courier(6.75));
    deducoes(s, FX, 148, RW, 24,
             {QStringLiteral("( - ) Desconto / Abatimento"), QStringLiteral("( + ) Mora / Multa"),
              QStringLiteral("( + ) Outros Acrescimos"), QStringLiteral("( = ) Valor Cobrado")});
    s.hline(0, 244, W);
    pagadorFicha(s, 244, W - FX, 23);
    s.hline(0, 290, W);
    s.text(2, 292, 80, 10, QStringLiteral("Beneficiário Final:"), arial(6));
    s.value(
        82, 292, FX - 86, 12, [](const SlipFields& f) { return f.s->SacadoAvalista.NomeAvalista; },
        arial(8.25));
    s.hline(0, 310, W);
    s.vline(FX, 40, 270);
    s.text(FX + 2, 312, RW - 4, 10, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), arial(6));
    s.qr(450, 154, 80, 80);
    s.itf(10, 320, 432, 58);
}

} // namespace

void buildFaturaDetal(SlipBuild& b) {
    const SlipFields* const* cur = b.current;
    SlipCanvas h = faturaCabecalho(b);
    faturaDetalhamento(b);
    faturaRecibo(b);
    faturaFicha(b);

    verso(b);
    auto* rlVerso = b.report.FindBand(QStringLiteral("rlVerso"));
    // The reverse side is decided by the header of each title.
    h.band()->OnBeforePrint = [rlVerso, cur](talvex::report::ReportBand&, bool&) {
        rlVerso->Visible = *cur && (*cur)->t->Verso;
    };
}

void buildServicos(SlipBuild& b) {
    constexpr double W = 759, RW = W - FX;
    SlipCanvas t = b.band(703, QStringLiteral("RLBandServicosTopo"));
    t.bankLogo(0, 0, 179, 40);
    t.vline(193, 8, 32, 0.6);
    t.value(
        196, 6, 84, 30, [](const SlipFields& f) { return f.banco; }, arial(21.75, true), Center);
    t.vline(282, 8, 32, 0.6);
    t.text(290, 14, 250, 22, QStringLiteral("Recibo do Pagador"),
           talvex::report::ReportFont(QStringLiteral("Arial Black"), 12, true), Right);
    t.box(546, 0, 213, 114);
    t.text(548, 1, 120, 9, QStringLiteral("Logo da Empresa"), arial(6));
    t.companyLogo(550, 10, 205, 100);
    t.hline(0, 44, 546, 0.5);
    t.text(2, 45, 200, 9, QStringLiteral("Beneficiário"), arial(6));
    t.value(
        2, 54, 540, 12, [](const SlipFields& f) { return f.cedenteLinha; }, arial(8.25));
    t.value(2, 66, 540, 14, enderecoCedenteCEP, arial(6.75), Qt::AlignLeft, true);
    t.hline(0, 80, 546);
    t.text(2, 81, 200, 9, QStringLiteral("Pagador"), arial(6));
    t.value(2, 90, 540, 12, tituloDocumento, arial(8.25));
    t.value(2, 102, 540, 14, enderecoPagadorCEP, arial(6.75), Qt::AlignLeft, true);
    t.hline(0, 118, W);
    t.cell(
        0, 118, FX, 24, QStringLiteral("Local de Pagamento"), [](const SlipFields& f) { return f.local; },
        arial(8.25));
    t.cell(
        FX, 118, RW, 24, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(8.25, true), Right);
    t.hline(0, 142, W);
    const double c2[] = {0, 100, 230, 320, 400, FX};
    const QString r2[] = {QStringLiteral("Data do Documento"), QStringLiteral("Número do Documento"),
                          QStringLiteral("Espécie Doc."), QStringLiteral("Carteira"),
                          QStringLiteral("Agencia / Codigo Beneficiário")};
    const Get r2v[] = {[](const SlipFields& f) { return f.dataDocumento; },
                       [](const SlipFields& f) { return f.numeroDocumento; },
                       [](const SlipFields& f) { return f.especieDoc; },
                       [](const SlipFields& f) { return f.carteiraTitulo; },
                       [](const SlipFields& f) { return f.codigoCedente; }};
    for (int i = 0; i < 5; ++i) {
        t.cell(c2[i], 142, c2[i + 1] - c2[i], 24, r2[i], r2v[i], arial(6.75, true));
        if (i > 0)
            t.vline(c2[i], 142, 24);
    }
    t.cell(
        FX, 142, RW, 24, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(8.25), Right);
    t.hline(0, 166, W);
    t.text(2, 168, 400, 12, QStringLiteral("Detalhamento do Boleto:"), arial(8.25, true));
    t.lines(
        2, 180, 523, 403, [](const SlipFields& f) { return f.t->Detalhamento; }, courier(6.75));
    // Amounts as on every other slip, whatever the workstation's regional settings.
    const QString captions[] = {
        QStringLiteral("Valor do Documento"), QStringLiteral("( - ) Desconto / Abatimento"),
        QStringLiteral("( + ) Mora / Multa / Juros"), QStringLiteral("( = ) Valor Cobrado")};
    const Get values[] = {[](const SlipFields& f) { return f.valorOuVazio; },
                          [](const SlipFields& f) {
                              return f.t->ValorDesconto > Currency(0.0) ? formatValor(f.t->ValorDesconto)
                                                                        : QString();
                          },
                          vazio, vazio};
    for (int i = 0; i < 4; ++i) {
        t.cell(FX, 166 + i * 30, RW, 30, captions[i], values[i], arial(8.25, i == 0), Right);
        t.hline(FX, 196 + i * 30, RW);
    }
    t.vline(FX, 118, 482);
    t.hline(0, 600, W);
    const double cf[] = {0, 100, 220, 330, W};
    const QString rf[] = {QStringLiteral("Data do Documento"), QStringLiteral("Número do Documento"),
                          QStringLiteral("Data do Processamento"), QStringLiteral("Linha Digitável")};
    const Get rfv[] = {[](const SlipFields& f) { return f.dataDocumento; },
                       [](const SlipFields& f) { return f.numeroDocumento; },
                       [](const SlipFields& f) { return f.processamento; },
                       [](const SlipFields& f) { return f.linhaDigitavel; }};
    for (int i = 0; i < 4; ++i) {
        t.cell(cf[i], 600, cf[i + 1] - cf[i], 26, rf[i], rfv[i], arial(6.75, true));
        if (i > 0)
            t.vline(cf[i], 600, 26);
    }
    t.hline(0, 626, W);
    t.text(0, 640, W, 12, b.fc.SoftwareHouse, arial(6.75), Right);
    t.cut(690, W);

    SlipCanvas s = b.band(384, QStringLiteral("RLBandTituloServicos"));
    s.band()->AlignToBottom = true;
    cabecalhoFicha(s, W, true);
    s.cell(
        0, 40, FX, 24, QStringLiteral("Local de Pagamento"), [](const SlipFields& f) { return f.local; },
        arial(8.25));
    s.cell(
        FX, 40, RW, 24, QStringLiteral("Vencimento"), [](const SlipFields& f) { return f.vencimento; },
        arial(8.25, true), Right);
    s.hline(0, 64, W);
    s.cell(
        0, 64, FX, 24, QStringLiteral("Beneficiário"), [](const SlipFields& f) { return f.cedenteLinha; },
        arial(8.25));
    s.cell(
        FX, 64, RW, 24, QStringLiteral("Agência / Código Cedente"),
        [](const SlipFields& f) { return f.codigoCedente; }, arial(8.25), Right);
    s.hline(0, 88, W);
    const double c3[] = {0, 100, 230, 320, 400, FX};
    const QStringList s3 = documentoCaptions();
    const std::vector<Get> s3v = documentoValores();
    const QString s4[] = {QStringLiteral("Uso do Banco"), QStringLiteral("Carteira"),
                          QStringLiteral("Espécie"), QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    const Get s4v[] = {vazio, [](const SlipFields& f) { return f.carteiraTitulo; },
                       [](const SlipFields& f) { return f.moeda; }, vazio, vazio};
    for (int i = 0; i < 5; ++i) {
        s.cell(c3[i], 88, c3[i + 1] - c3[i], 24, s3[i], s3v[i], arial(8.25));
        s.cell(c3[i], 112, c3[i + 1] - c3[i], 24, s4[i], s4v[i], arial(8.25));
        if (i > 0)
            s.vline(c3[i], 88, 48);
    }
    s.cell(
        FX, 88, RW, 24, QStringLiteral("Nosso Número"), [](const SlipFields& f) { return f.nossoNumero; },
        arial(8.25), Right);
    s.hline(0, 112, W);
    s.cell(
        FX, 112, RW, 24, QStringLiteral("( = ) Valor do Documento"),
        [](const SlipFields& f) { return f.valorOuVazio; }, arial(8.25, true), Right);
    s.hline(0, 136, W);
    s.text(2, 137, 440, 9, QStringLiteral("Instruções - Texto de responsabilidade do beneficiario."),
           arial(6));
    s.lines(
        2, 146, 420, 82,
        [](const SlipFields& f) {
            QStringList l = f.mensagens;
            for (const QString* i : {&f.t->Instrucao1, &f.t->Instrucao2, &f.t->Instrucao3})
                if (!i->isEmpty())
                    l << *i;
            return l;
        },
        courier(6.75));
    deducoes(s, FX, 136, RW, 23,
             {QStringLiteral("( - ) Desconto / Abatimento"), QStringLiteral("( + ) Mora / Multa"),
              QStringLiteral("( + ) Outros Acrescimos"), QStringLiteral("( = ) Valor Cobrado")});
    s.hline(0, 228, W);
    pagadorFicha(s, 228, W - FX, 31);
    s.hline(0, 290, W);
    s.vline(FX, 40, 250);
    s.text(FX + 2, 294, RW - 4, 10, QStringLiteral("Autenticação - Ficha de Compensação"), arial(6));
    s.qr(443, 142, 80, 80);
    s.itf(6, 300, 432, 58);
}

} // namespace talvex::bankslip::print
