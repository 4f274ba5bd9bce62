// The installed rental printouts: what the order screens hand over reaches the report layouts, saved as PDF
// where a file is named.
#include "os_fixture.h"
#include "reports/services/impressos_locacao_relatorios.h"

using ostest::tem;
using talvex::services::ImpressaoLocacao;

namespace {

class ImpressosLocacaoTest : public ostest::OrdemServicoTest {
protected:
    // The request is taken by value, so setting ArquivoPdf leaves the caller's copy as it was,
    // ready to be changed for the next document.
    QStringList imprimir(ImpressaoLocacao i) {
        i.ArquivoPdf = dir.filePath(QStringLiteral("locacao.pdf"));
        // Every call uses the same file name; without the removal, a printout that wrote nothing
        // would be read back as the previous one.
        QFile::remove(i.ArquivoPdf);
        talvex::reports::ImpressosLocacaoRelatorios impressos([this] {
            return talvex::reports::EntradasImpresso{*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini};
        });
        impressos.Imprimir(i);
        return orctest::linhas(i.ArquivoPdf);
    }
};

TEST_F(ImpressosLocacaoTest, TheMarkedInstalmentsAndTheDocumentReachTheLayouts) {
    ImpressaoLocacao i;
    i.CodServ = 510;
    i.Tipo = ImpressaoLocacao::Documento::NotaFatura;
    // In order 510, instalment n is worth 50 + n and carries invoice 900 + n, so the total is 55 +
    // 52 + 53 = 160,00. The expected 902 is that of instalment 2, the lowest marked, though 5 is
    // listed first.
    i.Parcelas = {5, 2, 3};
    const QStringList fatura = imprimir(i);
    EXPECT_TRUE(tem(fatura, QStringLiteral("VALOR TOTAL DA FATURA R$ 160,00")))
        << fatura.join(u'\n').toStdString();
    EXPECT_TRUE(tem(fatura, QStringLiteral("Nº 902")));

    i.Tipo = ImpressaoLocacao::Documento::Contrato;
    i.Parcelas.clear();
    const QStringList contrato = imprimir(i);
    EXPECT_TRUE(tem(contrato, QStringLiteral("CONTRATO DE LOCAÇÃO DE EQUIPAMENTOS")))
        << contrato.join(u'\n').toStdString();
    EXPECT_TRUE(tem(contrato, QStringLiteral("OS - N°: "))) << "the order follows the contract";
}

} // namespace
