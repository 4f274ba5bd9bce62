// The DANFSe laid out in code over the engine's datasets: city hall and provider, taker and intermediary,
// the description or the items, values and withholdings, other information, payment, the stub when asked
// and the QR code of the link when there is one; Mensagem0 printed across the page.

#include "fiscal/nfse/print/danfse_fr.h"

#include "fiscal/nfse/nfse_conversao.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"

#include <QLocale>

using talvex::report::BandType;
using talvex::report::MemoryTable;
using talvex::report::Report;
using talvex::report::ReportBand;
using talvex::report::ReportLabel;

namespace talvex::nfse::danfse {

namespace {

// Full width of the bands. The rows of boxes are sized to add up to it, such as five boxes of 38
// in the values band.
constexpr double kLargura = 190;

// Builds one report from the engine's datasets. Nearly all text is read and fixed while the bands
// are being built; only the item rows stay bound to their table and are read later, when the
// report is prepared.
class Montagem {
public:
    explicit Montagem(TRUVeNFSeXDANFSeFR& e) : m_e(e) {}

    // Text of a field in the table's first record, or an empty string when the table has no
    // records. It moves the table's cursor to the first record, so it must not be called on a
    // table that is being looped over. Field names are decoded as UTF-8 because one of them,
    // DescriçãoTributosFederais, has accents.
    QString v(const char* tabela, const char* campo) {
        MemoryTable& t = m_e.Dados(QString::fromLatin1(tabela));
        if (t.IsEmpty())
            return QString();
        t.First();
        return t.FieldValue(QString::fromUtf8(campo)).toString();
    }
    // Numeric counterpart of v: an empty table gives 0, and so does a value that cannot be
    // converted, so sums need no checks of their own. It rewinds the cursor in the same way.
    double n(const char* tabela, const char* campo) {
        MemoryTable& t = m_e.Dados(QString::fromLatin1(tabela));
        if (t.IsEmpty())
            return 0;
        t.First();
        return t.FieldValue(QString::fromUtf8(campo)).toDouble();
    }
    // Formats a field of Servicos in the Brazilian manner with two decimals, so 1234.5 becomes
    // "1.234,50". The rate goes through here as well, and 5 prints as "5,00".
    QString dinheiro(const char* campo) {
        QLocale l(QLocale::Portuguese, QLocale::Brazil);
        return l.toString(n("Servicos", campo), 'f', 2);
    }

    // Common helper for fixed text, which keeps the font and alignment uniform. Coordinates are
    // relative to the band, not to the page.
    ReportLabel* rotulo(ReportBand* b, double x, double y, double w, double h, const QString& t,
                        double pt = 7, bool negrito = false, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop) {
        ReportLabel* l = b->AddLabel(x, y, w, h, t);
        l->Font = talvex::report::ReportFont(QStringLiteral("Arial"), pt, negrito);
        l->Alignment = a;
        l->ShrinkToFitMinSize = 5;
        return l;
    }
    // A caption over its value, in a box.
    void caixa(ReportBand* b, double x, double y, double w, double h, const QString& titulo,
               const QString& valor, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop) {
        // With the usual height of 8, the caption takes 0.5 to 3.5 and the value 3.5 to 7.5, which
        // leaves 0.5 above the lower border. A height of 4 or less would leave no room for the
        // value.
        auto* r = b->Add<talvex::report::ReportShape>(x, y, w, h);
        r->Shape = talvex::report::ReportShape::Kind::Rectangle;
        rotulo(b, x + 1, y + 0.5, w - 2, 3, titulo, 5.5);
        rotulo(b, x + 1, y + 3.5, w - 2, h - 4, valor, 8, true, a);
    }
    // Grey heading bar, 4.5 high. Content under a title at 0 therefore starts at 5 or lower in the
    // bands that use it.
    void titulo(ReportBand* b, double y, const QString& t) {
        auto* f = b->Add<talvex::report::ReportShape>(0, y, kLargura, 4.5);
        f->Fill = QColor(225, 225, 225);
        rotulo(b, 0, y + 0.5, kLargura, 4, t, 7.5, true, Qt::AlignHCenter | Qt::AlignTop);
    }
    void imagem(ReportBand* b, double x, double y, double w, double h, const char* campo) {
        MemoryTable& t = m_e.Dados(QStringLiteral("Parametros"));
        t.First();
        const QByteArray bytes = t.FieldValue(QString::fromLatin1(campo)).toByteArray();
        // No picture configured: no image object is added and the space stays blank.
        if (bytes.isEmpty())
            return;
        auto* img = b->Add<talvex::report::ReportImage>(x, y, w, h);
        try {
            img->LoadFromData(bytes);
        } catch (const ERUVeException&) {
            img->Visible = false; // a setting that names no picture prints without it
        }
    }
    // Draws the party block shared by provider and taker. The document field is a parameter
    // because the two tables name it differently, "Cnpj" and "CpfCnpj". The rows start at 5, 13
    // and 21 and end at 29, so the band needs at least that height; partes gives it 31.
    void pessoa(ReportBand* b, const char* tabela, const char* documento, const QString& rotuloDoc) {
        caixa(b, 0, 5, 120, 8, QStringLiteral("Nome / Razão Social"), v(tabela, "RazaoSocial"));
        caixa(b, 120, 5, 70, 8, rotuloDoc, v(tabela, documento));
        QString endereco = v(tabela, "Endereco");
        // Blank parts are skipped together with their comma: street "Rua A", number "10", no
        // complement and district "Centro" give "Rua A, 10, Centro".
        for (const char* c : {"Numero", "Complemento", "Bairro"})
            if (!v(tabela, c).isEmpty())
                endereco += QStringLiteral(", ") + v(tabela, c);
        caixa(b, 0, 13, 120, 8, QStringLiteral("Endereço"), endereco);
        caixa(b, 120, 13, 35, 8, QStringLiteral("Inscrição Municipal"), v(tabela, "InscricaoMunicipal"));
        caixa(b, 155, 13, 35, 8, QStringLiteral("Inscrição Estadual"), v(tabela, "InscricaoEstadual"));
        // The slash is printed only when there is a state, so a city alone stands without a
        // trailing separator.
        caixa(b, 0, 21, 70, 8, QStringLiteral("Município / UF"),
              v(tabela, "xMunicipio") +
                  (v(tabela, "UF").isEmpty() ? QString() : QStringLiteral(" / ") + v(tabela, "UF")));
        caixa(b, 70, 21, 25, 8, QStringLiteral("CEP"), v(tabela, "CEP"));
        caixa(b, 95, 21, 35, 8, QStringLiteral("Telefone"), v(tabela, "Telefone"));
        caixa(b, 130, 21, 60, 8, QStringLiteral("E-mail"), v(tabela, "Email"));
    }

    // Builds the bands in reading order, from stub to footer, and returns the report unprepared.
    // The margins set here are defaults that acrescentarNota may replace before it calls Prepare.
    std::unique_ptr<Report> montar() {
        auto r = std::make_unique<Report>();
        r->Title = QStringLiteral("DANFSe");
        r->Page.MarginLeft = r->Page.MarginRight = 10;
        r->Page.MarginTop = r->Page.MarginBottom = 10;
        r->DefaultFont = talvex::report::ReportFont(QStringLiteral("Arial"), 7);
        canhoto(*r);
        cabecalho(*r);
        partes(*r);
        discriminacao(*r);
        valores(*r);
        outrasInformacoes(*r);
        pagamento(*r);
        rodape(*r);
        return r;
    }

private:
    void canhoto(Report& r) {
        // The stub goes with the note only when asked (the EL cities print none).
        if (m_e.ImprimeCanhoto && m_e.Provedor != RUVeNFSeXConversao::TnfseProvedor::proEL) {
            ReportBand* c = r.AddBand(BandType::btTitle, 16);
            c->Name = QStringLiteral("Canhoto");
            // The two values go in through a single arg call, which replaces both markers in one
            // pass; a company name containing "%2" is therefore not taken for a marker.
            rotulo(c, 0, 0, kLargura, 4,
                   QStringLiteral("RECEBI(EMOS) DE %1 OS SERVIÇOS CONSTANTES DA NFS-e %2")
                       .arg(v("Prestador", "RazaoSocial"), v("Identificacao", "NumeroNFSe")),
                   6.5, true);
            caixa(c, 0, 5, 50, 8, QStringLiteral("DATA DE RECEBIMENTO"), QString());
            caixa(c, 50, 5, 140, 8, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString());
            // Dashed cutting line at 15, below the boxes that end at 13 and inside the band height
            // of 16.
            auto* corte = c->Add<talvex::report::ReportShape>(0, 15, kLargura, 0.5);
            corte->Shape = talvex::report::ReportShape::Kind::HorizontalLine;
            corte->PenStyle = Qt::DashLine;
        }
    }

    void cabecalho(Report& r) {
        // The note counts as numbered only if something other than zero is left once the dots are
        // gone: "0000.00000000123" gives 123 and counts, "0000.00000000000" gives 0 and does not.
        // Without a number, the date box is captioned as the date of the RPS.
        const bool temNumero = !v("Identificacao", "NumeroNFSe").trimmed().isEmpty() &&
                               v("Identificacao", "NumeroNFSe").remove(QLatin1Char('.')).toLongLong() != 0;
        const QString link = v("Identificacao", "LinkNFSe");
        ReportBand* cab = r.AddBand(BandType::btDetail, 34);
        cab->Name = QStringLiteral("Cabecalho");
        imagem(cab, 0, 0, 25, 25, "LogoPrefCarregado");
        rotulo(cab, 27, 1, 100, 5, v("Parametros", "Nome_Prefeitura"), 10, true);
        rotulo(cab, 27, 8, 100, 6, QStringLiteral("NOTA FISCAL DE SERVIÇOS ELETRÔNICA - NFS-e"), 11, true);
        rotulo(cab, 27, 15, 100, 4,
               QStringLiteral("RPS Nº %1 Série %2")
                   .arg(v("Identificacao", "Numero"), v("Identificacao", "Serie")),
               7);
        caixa(cab, 130, 0, 40, 8, QStringLiteral("Número da NFS-e"), v("Identificacao", "NumeroNFSe"));
        caixa(cab, 130, 8, 40, 8,
              temNumero ? QStringLiteral("Data e Hora de Emissão") : QStringLiteral("Data do RPS"),
              v("Identificacao", "DataEmissao"));
        caixa(cab, 130, 16, 40, 8, QStringLiteral("Código de Verificação"),
              v("Identificacao", "CodigoVerificacao"));
        caixa(cab, 130, 24, 40, 8, QStringLiteral("Competência"), v("Identificacao", "Competencia"));
        if (!link.isEmpty()) {
            // The code fills the space right of the boxes: they end at 170, and 172 plus 18
            // reaches the full width of 190.
            auto* qr = cab->Add<talvex::report::ReportBarcode>(172, 0, 18, 18);
            qr->Name = QStringLiteral("imgQrCode");
            qr->Type = talvex::report::ReportBarcode::Kind::QRCode;
            qr->Data = link;
            qr->QuietModules = 1;
        }
        // Dots and zeros are stripped only for this test, so a zero-filled empty number such as
        // "0000.00000000000" prints no line. The label itself shows the field unchanged.
        if (!v("Identificacao", "NFSeSubstituida")
                 .remove(QLatin1Char('.'))
                 .remove(QLatin1Char('0'))
                 .isEmpty())
            rotulo(cab, 27, 20, 100, 4,
                   QStringLiteral("NFS-e substituída: %1").arg(v("Identificacao", "NFSeSubstituida")), 7);
        const QString mensagem = v("Parametros", "Mensagem0");
        if (!mensagem.isEmpty()) {
            // The memo ends exactly at the band's height, 23.5 plus 10.5 being 34, and its width
            // of 128 stops short of the boxes that start at 130. Automatic growth is turned off to
            // keep it within that area.
            auto* m = cab->Add<talvex::report::ReportMemo>(0, 23.5, 128, 10.5);
            m->Name = QStringLiteral("Mensagem0");
            m->Lines = mensagem.split(QStringLiteral("\r\n"));
            m->Font = talvex::report::ReportFont(QStringLiteral("Arial"), 9.5, true);
            m->Color = QColor(200, 0, 0);
            m->Alignment = Qt::AlignHCenter | Qt::AlignTop;
            m->AutoExpand = false;
        }
    }

    void partes(Report& r) {
        ReportBand* pr = r.AddBand(BandType::btDetail, 31);
        titulo(pr, 0, QStringLiteral("PRESTADOR DE SERVIÇOS"));
        pessoa(pr, "Prestador", "Cnpj", QStringLiteral("CPF / CNPJ"));
        ReportBand* to = r.AddBand(BandType::btDetail, 31);
        titulo(to, 0, QStringLiteral("TOMADOR DE SERVIÇOS"));
        pessoa(to, "Tomador", "CpfCnpj", QStringLiteral("CPF / CNPJ"));
        // The intermediary is optional, and its company name decides whether the block exists.
        // Only that name is printed, so the band needs 14 instead of 31.
        if (!v("Intermediario", "RazaoSocial").isEmpty()) {
            ReportBand* in = r.AddBand(BandType::btDetail, 14);
            titulo(in, 0, QStringLiteral("INTERMEDIÁRIO DE SERVIÇOS"));
            caixa(in, 0, 5, kLargura, 8, QStringLiteral("Nome / Razão Social"),
                  v("Intermediario", "RazaoSocial"));
        }
    }

    // Prints either the free description or the table of items, never both: a single record in
    // ItensServico is enough to leave the description out.
    void discriminacao(Report& r) {
        MemoryTable& itens = m_e.Dados(QStringLiteral("ItensServico"));
        ReportBand* ds = r.AddBand(BandType::btDetail, 12);
        titulo(ds, 0, QStringLiteral("DISCRIMINAÇÃO DOS SERVIÇOS"));
        if (itens.IsEmpty()) {
            auto* m = ds->Add<talvex::report::ReportMemo>(1, 5.5, kLargura - 2, 5);
            // Lines are split at the carriage return alone, while Mensagem0 is split at the pair
            // "\r\n"; a change to how either field is filled has to keep its separator.
            m->Lines = v("Servicos", "Discriminacao").split(QLatin1Char('\r'));
            m->Font = talvex::report::ReportFont(QStringLiteral("Arial"), 7.5);
        } else {
            // One table drives both the headings and the rows, so they stay aligned. Each column
            // starts where the previous one ends, 0, 100, 118, 128, 150 and 165, and the last one
            // closes at 190; widening one means taking the space from another.
            const struct {
                const char* campo;
                const char* cabecalho;
                double x, w;
            } colunas[] = {{"DiscriminacaoServico", "Descrição", 0, 100},
                           {"Quantidade", "Qtde.", 100, 18},
                           {"Unidade", "Un.", 118, 10},
                           {"ValorUnitario", "Valor Unitário", 128, 22},
                           {"Aliquota", "Alíq. (%)", 150, 15},
                           {"ValorTotal", "Valor Total", 165, 25}};
            for (const auto& c : colunas)
                rotulo(ds, c.x + 0.5, 6, c.w - 1, 4, QString::fromUtf8(c.cabecalho), 6.5, true);
            auto* sub = r.AddSubDetail();
            sub->Name = QStringLiteral("ItensServico");
            // The rows are bound to the engine's own table, not to values read now. That table
            // must stay alive and unchanged until Prepare has run.
            sub->DataSource = &itens;
            ReportBand* linha = sub->AddBand(BandType::btDetail, 4.5);
            for (const auto& c : colunas) {
                auto* t = linha->AddDBText(c.x + 0.5, 0.3, c.w - 1, 4, QString::fromLatin1(c.campo));
                t->DataSource = &itens;
                t->Font = talvex::report::ReportFont(QStringLiteral("Arial"), 7);
                // Only the description, the column at 0, may wrap and grow; the other columns stay
                // on one line and are aligned to the right.
                t->WordWrap = c.x == 0;
                t->AutoExpand = c.x == 0;
                if (c.x > 0)
                    t->Alignment = Qt::AlignRight | Qt::AlignTop;
            }
        }
    }

    void valores(Report& r) {
        ReportBand* vs = r.AddBand(BandType::btSummary, 44);
        vs->Name = QStringLiteral("Valores");
        titulo(vs, 0, QStringLiteral("VALORES E IMPOSTOS"));
        const Qt::Alignment dir = Qt::AlignRight | Qt::AlignTop;
        // Five boxes of 38 fill the first row. In the second, three of 38 and the net value at 76
        // give the same 190.
        caixa(vs, 0, 5, 38, 8, QStringLiteral("Valor dos Serviços"), dinheiro("ValorServicos"), dir);
        caixa(vs, 38, 5, 38, 8, QStringLiteral("Deduções"), dinheiro("ValorDeducoes"), dir);
        caixa(vs, 76, 5, 38, 8, QStringLiteral("Desconto Incondicionado"), dinheiro("DescontoIncondicionado"),
              dir);
        caixa(vs, 114, 5, 38, 8, QStringLiteral("Base de Cálculo"), dinheiro("BaseCalculo"), dir);
        caixa(vs, 152, 5, 38, 8, QStringLiteral("Alíquota (%)"), dinheiro("Aliquota"), dir);
        caixa(vs, 0, 13, 38, 8, QStringLiteral("Valor do ISS"), dinheiro("ValorIss"), dir);
        caixa(vs, 38, 13, 38, 8, QStringLiteral("ISS Retido"), dinheiro("ValorIssRetido"), dir);
        caixa(vs, 76, 13, 38, 8, QStringLiteral("Outras Retenções"), dinheiro("OutrasRetencoes"), dir);
        caixa(vs, 114, 13, 76, 8, QStringLiteral("VALOR LÍQUIDO DA NFS-e"), dinheiro("ValorLiquidoNfse"),
              dir);
        rotulo(vs, 0, 22, kLargura, 4, v("Servicos", "DescriçãoTributosFederais"), 7, true,
               Qt::AlignHCenter | Qt::AlignTop);
        // Total of the five federal withholdings. It lists the same fields as the table below, so
        // a tax added to one must be added to the other, or the total will not match the boxes.
        const double federal = n("Servicos", "ValorPis") + n("Servicos", "ValorCofins") +
                               n("Servicos", "ValorInss") + n("Servicos", "ValorIr") +
                               n("Servicos", "ValorCsll");
        const struct {
            const char* campo;
            const char* nome;
        } tributos[] = {{"ValorPis", "PIS"},
                        {"ValorCofins", "COFINS"},
                        {"ValorInss", "INSS"},
                        {"ValorIr", "IR"},
                        {"ValorCsll", "CSLL"}};
        double x = 0;
        for (const auto& t : tributos) {
            caixa(vs, x, 26, 27, 8, QString::fromLatin1(t.nome), dinheiro(t.campo), dir);
            x += 27;
        }
        // The total takes what the tax boxes leave: five of 27 end at 135, so it is 55 wide. A
        // sixth tax would cut it to 28.
        caixa(vs, x, 26, kLargura - x, 8, v("Servicos", "DescricaoTotalRetDemo"),
              QLocale(QLocale::Portuguese, QLocale::Brazil).toString(federal, 'f', 2), dir);
        // This is the gross value of the services, the same field as in the first box; the amount
        // after deductions and withholdings is in the net value box above.
        caixa(vs, 0, 35, kLargura, 8, QStringLiteral("VALOR TOTAL DA NOTA"),
              QStringLiteral("R$ ") + dinheiro("ValorServicos"), dir);
    }

    void outrasInformacoes(Report& r) {
        ReportBand* oi = r.AddBand(BandType::btSummary, 12);
        oi->Name = QStringLiteral("OutrasInformacoes");
        titulo(oi, 0, QStringLiteral("OUTRAS INFORMAÇÕES"));
        // Each line is added only when its field has content, so the memo has no bare captions.
        // The band and its title are printed even when no line results.
        QStringList linhas;
        if (!v("Servicos", "NumeroProcesso").isEmpty())
            linhas << QStringLiteral("Processo: ") + v("Servicos", "NumeroProcesso");
        if (!v("Servicos", "ItemListaServico").isEmpty())
            linhas << QStringLiteral("Item da lista de serviços: %1 %2")
                          .arg(v("Servicos", "ItemListaServico"), v("Servicos", "xItemListaServico"));
        if (!v("Parametros", "MunicipioIncidencia").isEmpty())
            linhas << QStringLiteral("Município de incidência: ") + v("Parametros", "MunicipioIncidencia");
        for (const char* c : {"OutrasInformacoes", "InformacoesComplementares"})
            if (!v("Parametros", c).isEmpty())
                linhas << v("Parametros", c);
        auto* outras = oi->Add<talvex::report::ReportMemo>(1, 5.5, kLargura - 2, 5);
        outras->Lines = linhas;
        outras->Font = talvex::report::ReportFont(QStringLiteral("Arial"), 7);
    }

    void pagamento(Report& r) {
        MemoryTable& parcelas = m_e.Dados(QStringLiteral("CondicaoPagamentoParcelas"));
        // The section appears if there is at least one instalment or a named condition; otherwise
        // no band is added.
        if (!parcelas.IsEmpty() || !v("CondicaoPagamento", "Condicao").isEmpty()) {
            ReportBand* pg = r.AddBand(BandType::btSummary, 12);
            pg->Name = QStringLiteral("Pagamento");
            titulo(pg, 0, QStringLiteral("CONDIÇÃO DE PAGAMENTO"));
            QStringList l{QStringLiteral("%1 - %2 parcela(s)")
                              .arg(v("CondicaoPagamento", "Condicao"), v("CondicaoPagamento", "Parcela"))};
            QLocale br(QLocale::Portuguese, QLocale::Brazil);
            // The loop depends on the cursor of parcelas. Calling v on that table inside it would
            // go back to the first record and the loop would not end.
            for (parcelas.First(); !parcelas.Eof(); parcelas.Next())
                l << QStringLiteral("Parcela %1 - vencimento %2 - R$ %3")
                         .arg(parcelas.FieldValue(QStringLiteral("Parcela")).toString(),
                              parcelas.FieldValue(QStringLiteral("DataVencimento")).toString(),
                              br.toString(parcelas.FieldValue(QStringLiteral("Valor")).toDouble(), 'f', 2));
            auto* m = pg->Add<talvex::report::ReportMemo>(1, 5.5, kLargura - 2, 5);
            m->Lines = l;
        }
    }

    void rodape(Report& r) {
        ReportBand* rodape = r.AddBand(BandType::btFooter, 5);
        // The two labels share the width: 120 for the system text on the left and 70 for the user
        // on the right.
        rotulo(rodape, 0, 0.5, 120, 4, v("Parametros", "Sistema"), 6);
        rotulo(rodape, 120, 0.5, 70, 4, v("Parametros", "Usuario"), 6, false, Qt::AlignRight | Qt::AlignTop);
    }

    // Borrowed, not owned; the engine has to outlive the builder.
    TRUVeNFSeXDANFSeFR& m_e;
};

} // namespace

// The datasets must already hold the invoice, because the text is copied into the bands here;
// filling them afterwards would not change it. The item rows still refer to the engine's table, so
// the engine must exist until the report is prepared.
std::unique_ptr<Report> MontarDANFSe(TRUVeNFSeXDANFSeFR& AEngine) {
    return Montagem(AEngine).montar();
}

} // namespace talvex::nfse::danfse
