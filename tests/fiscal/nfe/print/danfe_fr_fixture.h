#pragma once

// The DANFE component linked to an NF-e component, writing its PDFs into a folder of its own; the PDFs and
// page images are read back with poppler and zbar.

#include "../../../platform/report/atendente.h"
#include "../../../platform/report/report_tools.h"
#include "danfe_dados_fixture.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace fr_teste {

using DANFEEmArquivo = reporttest::ImpressoEmArquivo<TRUVeNFeDANFEFR>;

struct DANFEFR : ::testing::Test {
    TRUVeNFe componente;
    DANFEEmArquivo danfe;
    QTemporaryDir pasta;

    void SetUp() override {
        componente.SetDANFE(&danfe);
        danfe.SetPathPDF(pasta.path());
        danfe.MostraPreview = false;
        danfe.MostraStatus = false;
    }
    void TearDown() override { componente.SetDANFE(nullptr); }

    NotaFiscal* adicionar(const QByteArray& xml) {
        EXPECT_TRUE(componente.NotasFiscais().LoadFromBytes(xml));
        return componente.NotasFiscais()[componente.NotasFiscais().Count() - 1];
    }
    NotaFiscal* adicionar(const char* fixture) {
        return adicionar(dados_teste::conteudo(QLatin1String(fixture)));
    }
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    QStringList barras(const QString& pdf, int pagina = 1) {
        return reporttest::pdfBarcodes(pdf, pagina, pasta.path());
    }
};

// The page texts in the order they were drawn: the warnings across a page come out whole, not interleaved
// with the boxes under them as the layout reading gives them.
inline QString textoNaOrdem(const QString& pdf) {
    return QString::fromUtf8(
        reporttest::run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
}

using reporttest::Atendente;

} // namespace fr_teste
