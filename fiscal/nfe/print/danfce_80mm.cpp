/*
 * Turns each print request for the receipt into one call of ExecutarRelatorio, which differs just
 * in layout, summary flag, PDF filter and target stream. That method settles the document, has
 * MontarRelatorio lay it out, runs the report and records the path of a PDF written to disk. Only
 * the PDF form without stream or document goes through the list itself, with one run per document.
 */
#include "fiscal/nfe/print/danfce_80mm.h"

#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/print/danfce_80mm_textos.h"
#include "platform/report/report.h"

#include <QFileInfo>

using talvex::report::Report;
namespace danfce = talvex::nfe::danfce;

TRUVeNFeDANFCeFortes::TRUVeNFeDANFCeFortes()
    : FFonteLinhaItem(std::make_unique<QFont>(QStringLiteral("Lucida Console"), 7)) {}

TRUVeNFeDANFCeFortes::~TRUVeNFeDANFCeFortes() = default;

void TRUVeNFeDANFCeFortes::ExecutarRelatorio(TNFe* ANFe, TLayout ALayout, bool AResumido, TFiltro AFiltro,
                                             QIODevice* AStream) {
    TNFe& nfe = danfce::DefinirNFe(ANFe, RUVeNFe());
    std::unique_ptr<Report> r = MontarRelatorio(nfe, ALayout, AResumido);
    const QString arquivo = danfce::Executar(*r, *this, AFiltro == TFiltro::PDF, AStream, [&] {
        // A given name without an extension gets one, so "cupom" becomes "cupom.pdf", while
        // "cupom.pdf" stays as it is. Without a name the key digits make it. PathPDF() is put in
        // front unchanged, with no delimiter added here.
        QString nome = NomeDocumento();
        if (nome.isEmpty())
            nome = danfce::ChaveDigitos(nfe) + QStringLiteral("-nfe.pdf");
        else if (QFileInfo(nome).suffix().isEmpty())
            nome += QStringLiteral(".pdf");
        return PathPDF() + nome;
    });
    // An empty result leaves the path of an earlier PDF in place.
    if (!arquivo.isEmpty())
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
    // Cleared first so that a list without documents does not leave the path of an earlier run;
    // otherwise each run that yields a path replaces the one before.
    SetArquivoPDF(QString());
    danfce::ParaCadaDocumento(
        *this, [this](TNFe& n) { ExecutarRelatorio(&n, TLayout::Venda, false, TFiltro::PDF); });
}

void TRUVeNFeDANFCeFortes::ImprimirDANFEPDF(QIODevice* AStream, TNFe* NFE) {
    // One stream takes one report, so a null NFE is left to DefinirNFe here instead of looping
    // over the list.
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
