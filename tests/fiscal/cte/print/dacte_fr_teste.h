#pragma once

// The DACTE component linked to a CT-e component, writing its PDFs into a folder of its own; the PDFs and
// page images are read back with poppler and zbar.

#include "../../../platform/report/atendente.h"
#include "../../../platform/report/report_tools.h"
#include "dacte_dados_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/print/dacte_fr.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

#include <QTemporaryDir>

namespace dacte_fr_teste {

using namespace dacte_teste;

using DACTEEmArquivo = reporttest::ImpressoEmArquivo<TRUVeCTeDACTEFR>;

struct DACTEFR : ::testing::Test {
    TRUVeCTe componente;
    DACTEEmArquivo dacte;
    QTemporaryDir pasta;

    void SetUp() override {
        componente.SetDACTE(&dacte);
        dacte.SetPathPDF(pasta.path());
        dacte.MostraPreview = false;
    }
    void TearDown() override { componente.SetDACTE(nullptr); }

    // A golden of the CT-e folder in the component's list.
    TCTe& adicionar(const char* nome) {
        EXPECT_TRUE(componente.Conhecimentos().LoadFromFile(caminhoGolden(QLatin1String(nome)))) << nome;
        return componente.Conhecimentos().Items(componente.Conhecimentos().Count() - 1)->CTe();
    }
    // As the authority's answer leaves it: authorised in production with its protocol and QR.
    static void autorizar(TCTe& c) {
        c.ide->tpAmb = TRUVeTipoAmbiente::taProducao;
        c.procCTe->cStat = 100;
        c.procCTe->nProt = QStringLiteral("135260000012345");
        c.procCTe->dhRecbto = QDateTime(QDate(2026, 4, 10), QTime(14, 5, 9), Qt::OffsetFromUTC, -3 * 3600);
        c.infCTeSupl->qrCodCTe = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=") +
                                 talvex::dfe::onlyDigits(c.infCTe->Id) + QStringLiteral("&tpAmb=1");
    }
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    QString pdf(TCTe& c) {
        dacte.ImprimirDACTePDF(&c);
        return dacte.ArquivoPDF();
    }
    QStringList barras(const QString& arquivo, int pagina = 1) {
        return reporttest::pdfBarcodes(arquivo, pagina, pasta.path());
    }
};

// The page texts in the order they were drawn: the watermark comes out whole.
inline QString textoNaOrdem(const QString& pdf) {
    return QString::fromUtf8(
        reporttest::run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
}

inline QString metadado(const QString& pdf, const QString& nome) {
    const QString info = QString::fromUtf8(reporttest::run(QStringLiteral("pdfinfo"), {pdf}));
    for (const QString& l : info.split(u'\n'))
        if (l.startsWith(nome + QLatin1Char(':')))
            return l.mid(nome.size() + 1).trimmed();
    return QString();
}

// The message of what the call raised; empty when it raised nothing.
template <class F> QString erroDe(F&& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

} // namespace dacte_fr_teste
