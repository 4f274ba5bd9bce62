/*
 * Builds the receipt in two phases. MontarRecibo lays out the bands from top to bottom and puts
 * the fixed texts of the model straight into labels; row texts, sums and the compact letterhead
 * wait for OnBeforePrint handlers that run during preparation. Those handlers keep references to
 * the Impresso, the ModeloRecibo and the SomasRecibo they were given, so these must outlive the
 * preparation. The detail handler adds each instalment to the shared sums and the summary handler
 * prints them, which relies on the details being prepared first.
 */
#include "reports/finance/recibo_layout.h"

#include "platform/base/text_utils.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/report.h"
#include "reports/impresso.h"
#include "reports/sales/periodo_relatorio.h"

#include <memory>

namespace talvex::reports {

using namespace talvex::report;

QFont FonteArial(double tamanho, bool negrito) {
    return ReportFont(QStringLiteral("Arial"), tamanho, negrito);
}

ReportLabel* Rotulo(ReportBand* banda, double esquerda, double topo, double largura, const QString& texto,
                    bool negrito, Qt::Alignment alinhamento) {
    auto* l = banda->AddLabel(esquerda, topo, largura, 4.5, texto);
    l->Font = FonteArial(8, negrito);
    l->Alignment = alinhamento | Qt::AlignTop;
    return l;
}

void PapelCompacto(Report& r) {
    r.Page.Paper = PaperSize::Custom;
    r.Page.PaperWidth = 209;
    r.Page.PaperHeight = 140;
    r.Page.MarginTop = r.Page.MarginBottom = 1;
}

QString DataPorExtenso(const QDate& dia) {
    static const char* const dias[] = {"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                                       "Quinta-feira", "Sexta-feira",   "Sábado"};
    static const char* const meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // QDate::month() is 0 for an invalid date and would index meses at -1, so such a date returns
    // empty text before the arrays are read.
    if (!dia.isValid())
        return QString();
    // Qt numbers weekdays from Monday = 1 to Sunday = 7, so % 7 moves Sunday to index 0. For 5
    // March 2025, weekday 3 picks dias[3], "Quarta-feira", and month 3 picks meses[2], "Março".
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromUtf8(dias[dia.dayOfWeek() % 7]))
        .arg(dia.day())
        .arg(QString::fromUtf8(meses[dia.month() - 1]))
        .arg(dia.year());
}

QString LocalEData(const QString& cidade, const QString& uf, const QDate& dia) {
    // With an invalid date the text ends after the comma, because DataPorExtenso then returns
    // nothing.
    return cidade + u'/' + uf + QStringLiteral(", ") + DataPorExtenso(dia);
}

QString TextoCampo(const TDataSet& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

Currency ValorCampo(const TDataSet& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsCurrency();
}

QString DiaCampo(const TDataSet& q, const char* campo) {
    const QDateTime d = q.FieldByName(QString::fromLatin1(campo)).AsDateTime();
    // MM has to be in capitals, which is how Qt's date formats spell the month.
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool EhCPF(const QString& documento) {
    // "123.456.789-09" leaves 11 digits and passes; a CNPJ leaves 14 and does not. A document
    // without digits counts as a CPF too.
    return talvex::text::onlyDigits(documento).size() < 12;
}

namespace {

// Letterhead: the frame's, or the compact one of two lines without logo.
void timbreDoRecibo(Impresso& impresso, Report& r, const ModeloRecibo& modelo) {
    // The width depends on the paper, so the page must have its final size before this runs.
    const double largura = r.Page.PrintableWidth();
    if (modelo.Compacto) {
        // The factor turns layout units into millimetres: 46 * 25.4 / 96 is about 12.2 mm here,
        // and the 95 of the other branch about 25.1 mm.
        ReportBand* timbre = r.AddBand(BandType::btTitle, 46 * MmPorUnidade);
        auto* nomeEmp = timbre->AddLabel(0, 1, largura / 2, 5, QString());
        nomeEmp->Font = FonteArial(11, true);
        auto* endereco = timbre->AddLabel(largura / 2, 1, largura / 2, 5, QString());
        endereco->Alignment = Qt::AlignRight | Qt::AlignTop;
        auto* contato = timbre->AddLabel(0, 7, largura, 4.5, QString());
        contato->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        // The labels are created blank and filled from the company's data at preparation; the
        // handler keeps the label pointers and a reference to the printout.
        timbre->OnBeforePrint = [&impresso, nomeEmp, endereco, contato](ReportBand&, bool&) {
            const TextosTimbre t =
                MontarTimbre(impresso.Empresa(), LinhaRegistro::Padrao, LinhaContato::TresFones);
            nomeEmp->Caption = t.Nome;
            endereco->Caption = t.Endereco;
            contato->Caption = t.Contato;
        };
    } else {
        impresso.AdicionarTimbre(r.AddBand(BandType::btTitle, 95 * MmPorUnidade), GrupoLogo::CnpjComoGravado);
    }
}

// The receipt's title, the person's lines, the balance and the column titles.
void cabecalhoDoRecibo(Report& r, const ModeloRecibo& modelo) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* titulo = r.AddBand(BandType::btTitle, 7);
    titulo->Borders.SetAll(true);
    titulo->AddLabel(1, 1, 80, 5, modelo.Titulo)->Font = FonteArial(10, true);
    auto* local = titulo->AddLabel(82, 1, largura - 83, 5, modelo.Local);
    local->Font = FonteArial(10, true);
    local->Alignment = Qt::AlignRight | Qt::AlignTop;

    // One millimetre of padding plus 5 mm per line: a block of three lines gives a band of 16 mm.
    ReportBand* pessoa = r.AddBand(BandType::btTitle, 1 + 5 * double(modelo.Pessoa.size()));
    // Side borders are enough, since the framed bands above and below close the box.
    pessoa->Borders.Left = pessoa->Borders.Right = true;
    for (size_t i = 0; i < modelo.Pessoa.size(); ++i)
        for (const TextoRecibo& t : modelo.Pessoa[i])
            pessoa->AddLabel(1 + t.Esquerda, 1 + 5 * double(i), t.Largura, 4.5, t.Texto)->Font =
                FonteArial(8, t.Negrito);

    if (modelo.ComSaldo) {
        ReportBand* saldo = r.AddBand(BandType::btTitle, 6);
        saldo->Borders.SetAll(true);
        saldo->AddLabel(1, 1, largura - 2, 4.5, modelo.Saldo)->Font = FonteArial(9, true);
    }
    ReportBand* cabecalho = r.AddBand(BandType::btTitle, 6);
    cabecalho->Borders.SetAll(true);
    // The detail band reads the same Colunas for position, width, weight and alignment, which
    // keeps titles and values in line.
    for (const ColunaRecibo& c : modelo.Colunas) {
        auto* l = cabecalho->AddLabel(c.Esquerda, 1, c.Largura, 4.5, QString::fromUtf8(c.Titulo));
        l->Font = FonteArial(8, c.Negrito);
        l->Alignment = c.Alinhamento | Qt::AlignTop;
    }
}

void linhasDoRecibo(Report& r, const ModeloRecibo& modelo, SomasRecibo& somas) {
    const double largura = r.Page.PrintableWidth();
    // One line per instalment, in the order the operator selected them.
    r.OnNeedData = [&modelo](int recNo) { return recNo <= int(modelo.Linhas.size()); };
    // Record numbers start at 1: record 1 reads Linhas[0], and with three lines record 4 makes
    // OnNeedData end the data. Call this only while a record is current, as the index is not
    // checked. The explicit return type avoids copying the line.
    auto atual = [&r, &modelo]() -> const LinhaRecibo& { return modelo.Linhas[size_t(r.RecNo() - 1)]; };
    ReportBand* linha = r.AddBand(BandType::btDetail, 5.5);
    linha->Borders.Top = true;
    std::vector<ReportLabel*> celulas;
    for (const ColunaRecibo& c : modelo.Colunas) {
        auto* l = linha->AddLabel(c.Esquerda, 0.5, c.Largura, 4.5, QString());
        l->Font = FonteArial(8, c.Negrito);
        l->Alignment = c.Alinhamento | Qt::AlignTop;
        celulas.push_back(l);
    }
    // The handler runs after this function has returned, so it takes its own copy of the local
    // vector of label pointers.
    linha->OnBeforePrint = [atual, celulas, &somas](ReportBand&, bool&) {
        const LinhaRecibo& l = atual();
        // A line with fewer texts than columns gets blanks in the rest, which also clears what the
        // previous line left there. Texts beyond the last column are not printed.
        for (size_t i = 0; i < celulas.size(); ++i)
            celulas[i]->Caption = i < size_t(l.Colunas.size()) ? l.Colunas[int(i)] : QString();
        // The amounts are added as the band is prepared, so the sums cover the lines prepared so
        // far and are complete only at the summary.
        somas.total_pago += l.ValorPago;
        somas.subtotal += l.Valor;
        somas.desconto += l.Desconto;
        somas.acrescimo += l.Acrescimo;
    };
    // The two notes: a justified bold memo that grows with its text, no band at all when blank.
    auto nota = [&](const QString& rotulo, QString LinhaRecibo::*campo) {
        ReportBand* b = linha->AddChild(5);
        auto* m = b->Add<ReportMemo>(1, 0.5, largura - 2, 4.5);
        m->Font = FonteArial(8, true);
        m->Alignment = Qt::AlignJustify | Qt::AlignTop;
        // The inner handler copies what it needs, because the locals that nota captures by
        // reference are gone by the time it runs.
        b->OnBeforePrint = [atual, m, rotulo, campo](ReportBand&, bool& imprimir) {
            const QString texto = atual().*campo;
            // Trimming serves the test alone: a note of spaces drops the band, while a real note
            // prints with its spacing unchanged.
            imprimir = !texto.trimmed().isEmpty();
            m->Lines = QStringList{rotulo + texto};
        };
    };
    nota(QStringLiteral("Observação: "), &LinhaRecibo::Observacao);
    nota(QStringLiteral("Descrição: "), &LinhaRecibo::Descricao);
}

void fechoDoRecibo(Report& r, const ModeloRecibo& modelo, SomasRecibo& somas) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* totais = r.AddBand(BandType::btSummary, 7);
    totais->Borders.Top = totais->Borders.Bottom = true;
    auto* total = totais->AddLabel(0, 1, largura, 5, QString());
    total->Font = FonteArial(9, true);
    total->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    totais->OnBeforePrint = [&somas, total, rotulo = modelo.RotuloTotal](ReportBand&, bool& imprimir) {
        // A total of zero or below suppresses the whole line, including the subtotal, discount and
        // addition. The total is the sum of ValorPago and is not worked out from the other three.
        imprimir = somas.total_pago > Currency();
        total->Caption = QStringLiteral("Sub-Total: ") + Moeda(somas.subtotal) +
                         QStringLiteral("   Desc.: ") + Moeda(somas.desconto) +
                         QStringLiteral("   Acrésc.: ") + Moeda(somas.acrescimo) + rotulo +
                         Moeda(somas.total_pago);
    };

    ReportBand* assinatura = r.AddBand(BandType::btSummary, 22);
    // This QString constructor repeats the character, so the default Tracos of 57 gives 57
    // underscores; the signer's name follows 5 mm lower.
    auto* traco = assinatura->AddLabel(0, 10, largura, 5, QString(modelo.Tracos, u'_'));
    traco->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    auto* assinante = assinatura->AddLabel(0, 15, largura, 5, modelo.Assinante);
    assinante->Font = FonteArial(9, true);
    assinante->Alignment = Qt::AlignHCenter | Qt::AlignTop;
}

} // namespace

Report& MontarRecibo(Impresso& impresso, const QString& nome, const ModeloRecibo& modelo,
                     SomasRecibo& somas) {
    Report& r = impresso.NovoRelatorio(nome);
    r.DefaultFont = FonteArial(8);
    // The compact paper must be set before the first band, because the helpers below take their
    // widths from the page.
    if (modelo.Compacto)
        PapelCompacto(r);
    // Without this reset a second preparation would add to the first, and a receipt of 100.00
    // would show 200.00.
    r.OnBeforePrint = [&somas](Report&) { somas = SomasRecibo(); };
    timbreDoRecibo(impresso, r, modelo);
    cabecalhoDoRecibo(r, modelo);
    linhasDoRecibo(r, modelo, somas);
    fechoDoRecibo(r, modelo, somas);
    return r;
}

} // namespace talvex::reports
