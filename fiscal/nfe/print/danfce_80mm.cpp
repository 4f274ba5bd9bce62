#include "fiscal/nfe/print/danfce_80mm.h"

#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfce_80mm_textos.h"
#include "platform/report/report.h"

#include <QFileInfo>

using talvex::report::Report;
namespace danfce = talvex::nfe::danfce;

TRUVeNFeDANFCeFortes::TRUVeNFeDANFCeFortes()
    : FFonteLinhaItem(
          std::make_unique<QFont>(talvex::report::ReportFont(QStringLiteral("Lucida Console"), 7))) {}

TRUVeNFeDANFCeFortes::~TRUVeNFeDANFCeFortes() = default;

void TRUVeNFeDANFCeFortes::ExecutarRelatorio(TNFe* ANFe, TLayout ALayout, bool AResumido, TFiltro AFiltro,
                                             QIODevice* AStream) {
    TNFe& nfe = danfce::DefinirNFe(ANFe, RUVeNFe());
    std::unique_ptr<Report> r = MontarRelatorio(nfe, ALayout, AResumido);
    if (AFiltro == TFiltro::Nenhum) {
        danfce::MostrarOuImprimir(*r, *this);
        return;
    }
    // Every page is laid out before anything is written: a report that does not prepare writes nothing.
    r->Prepare();
    if (AStream) {
        danfce::GravarPDF(*r, AStream, QString(), MostraStatus);
        return;
    }
    QString nome = NomeDocumento();
    if (nome.isEmpty())
        nome = danfce::ChaveDigitos(nfe) + QStringLiteral("-nfe.pdf");
    else if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".pdf");
    const QString arquivo = PathPDF() + nome;
    danfce::GravarPDF(*r, nullptr, arquivo, MostraStatus);
    SetArquivoPDF(arquivo);
}

void TRUVeNFeDANFCeFortes::ImprimirDANFE(TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Venda, false, TFiltro::Nenhum);
}

void TRUVeNFeDANFCeFortes::ImprimirDANFEResumido(TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Venda, true, TFiltro::Nenhum);
}

void TRUVeNFeDANFCeFortes::ImprimirDANFECancelado(TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Cancelamento, true, TFiltro::Nenhum);
}

void TRUVeNFeDANFCeFortes::ImprimirEVENTO(TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Cancelamento, true, TFiltro::Nenhum);
}

void TRUVeNFeDANFCeFortes::ImprimirDANFEPDF(TNFe* NFE) {
    if (NFE) {
        ExecutarRelatorio(NFE, TLayout::Venda, false, TFiltro::PDF);
        return;
    }
    auto* componente = dynamic_cast<TRUVeNFe*>(RUVeNFe());
    if (!componente)
        throw ERUVeNFeException(QStringLiteral("Componente RUVeNFe não atribuído"));
    SetArquivoPDF(QString());
    // The position chooses the document whose data names the PDF folder; back to all at the end.
    struct Restaurar {
        TRUVeNFeDANFCeFortes& d;
        ~Restaurar() { d.SetIndexImpressaoIndividual(0); }
    } restaurar{*this};
    TNotasFiscais& notas = componente->NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        SetIndexImpressaoIndividual(i + 1);
        ExecutarRelatorio(&notas[i]->NFe(), TLayout::Venda, false, TFiltro::PDF);
    }
}

void TRUVeNFeDANFCeFortes::ImprimirDANFEPDF(QIODevice* AStream, TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Venda, false, TFiltro::PDF, AStream);
}

void TRUVeNFeDANFCeFortes::ImprimirDANFEResumidoPDF(TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Venda, true, TFiltro::PDF);
}

void TRUVeNFeDANFCeFortes::ImprimirDANFEResumidoPDF(QIODevice* AStream, TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Venda, true, TFiltro::PDF, AStream);
}

void TRUVeNFeDANFCeFortes::ImprimirEVENTOPDF(TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Cancelamento, true, TFiltro::PDF);
}

void TRUVeNFeDANFCeFortes::ImprimirEVENTOPDF(QIODevice* AStream, TNFe* NFE) {
    ExecutarRelatorio(NFE, TLayout::Cancelamento, true, TFiltro::PDF, AStream);
}
