#include "fiscal/dfe/print/desenho_relatorio.h"
#include "fiscal/dfe/print_base.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"

using namespace talvex::report;

namespace talvex::dfe::print {

QFont Fonte(double pontos, bool negrito) {
    return ReportFont(QStringLiteral("Arial"), pontos, negrito);
}

QString Campo(MemoryTable& ATabela, const char* ACampo) {
    const QString nome = QLatin1String(ACampo);
    if (ATabela.IsEmpty() || ATabela.Eof() || !ATabela.HasField(nome))
        return QString();
    return ATabela.FieldByName(nome).AsString().trimmed();
}

QString DataHora(MemoryTable& ATabela, const char* ACampo) {
    const QString nome = QLatin1String(ACampo);
    if (ATabela.IsEmpty() || ATabela.Eof() || !ATabela.HasField(nome))
        return QString();
    const QDateTime d = ATabela.FieldByName(nome).AsDateTime();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

ReportLabel* Caixa(ReportBand* ABanda, double x, double y, double w, double h, const QString& ATitulo,
                   const QString& AValor, Qt::Alignment AAlinhamento, double APontos, bool ANegrito) {
    auto* moldura = ABanda->Add<ReportShape>(x, y, w, h);
    moldura->Shape = ReportShape::Kind::Rectangle;
    moldura->PenWidth = 0.2;
    if (!ATitulo.isEmpty()) {
        auto* t = ABanda->AddLabel(x + 0.6, y + 0.3, w - 1.2, 2.6, ATitulo);
        t->Font = Fonte(5);
        t->ShrinkToFitMinSize = 3;
    }
    const double topo = ATitulo.isEmpty() ? y + 0.5 : y + 2.7;
    auto* v = ABanda->AddLabel(x + 0.6, topo, w - 1.2, qMax(2.0, y + h - topo - 0.3), AValor);
    v->Font = Fonte(APontos, ANegrito);
    v->Alignment = AAlinhamento | Qt::AlignVCenter;
    v->ShrinkToFitMinSize = 4;
    return v;
}

ReportSystemInfo* RodapeDoSistema(Report& AReport, const QString& nome, double w, double altura, double topo,
                                  double pontos, const QString& ACredito) {
    ReportBand* pe = AReport.AddBand(BandType::btFooter, altura);
    pe->Name = nome;
    auto* credito = pe->AddLabel(0, topo, w / 2, 3, ACredito);
    credito->Font = Fonte(pontos);
    auto* info = pe->Add<ReportSystemInfo>(w / 2, topo, w / 2, 3);
    info->Font = Fonte(pontos);
    info->Alignment = Qt::AlignRight;
    return info;
}

void RodapeImpresso(Report& AReport, double w, const QString& ACredito) {
    ReportSystemInfo* impresso = RodapeDoSistema(AReport, QStringLiteral("Rodape"), w, 3.5, 0.3, 5, ACredito);
    impresso->Info = SystemInfo::DateTime;
    impresso->Caption = QStringLiteral("Impresso em ");
}

void TituloBloco(ReportBand* ABanda, double x, double y, double w, const QString& ATitulo) {
    auto* t = ABanda->AddLabel(x, y, w, 3, ATitulo);
    t->Font = Fonte(6, true);
}

void AplicarMargens(Report& AReport, const TRUVeDFeReport& AComponente) {
    ReportPageSetup& p = AReport.Page;
    if (AComponente.MargemSuperior > 0)
        p.MarginTop = AComponente.MargemSuperior;
    if (AComponente.MargemInferior > 0)
        p.MarginBottom = AComponente.MargemInferior;
    if (AComponente.MargemEsquerda > 0)
        p.MarginLeft = AComponente.MargemEsquerda;
    if (AComponente.MargemDireita > 0)
        p.MarginRight = AComponente.MargemDireita;
}

std::unique_ptr<Report> FolhaA4(const TRUVeDFeReport& AComponente, const QString& nome) {
    auto r = std::make_unique<Report>();
    r->Name = nome;
    r->DefaultFont = Fonte(8);
    r->Page.Paper = PaperSize::A4;
    r->Page.MarginLeft = r->Page.MarginRight = r->Page.MarginTop = r->Page.MarginBottom = 8;
    AplicarMargens(*r, AComponente);
    return r;
}

void TituloInutilizacao(ReportBand* ABanda, double w, const QString& ATitulo, const QString& AAviso,
                        double alturaAviso) {
    auto* titulo = ABanda->AddLabel(0, 0, w, 8, ATitulo);
    titulo->Font = Fonte(13, true);
    titulo->Alignment = Qt::AlignCenter;
    auto* aviso = ABanda->AddLabel(0, 8, w, alturaAviso, AAviso);
    aviso->Font = Fonte(7);
    aviso->Alignment = Qt::AlignCenter;
}

} // namespace talvex::dfe::print
