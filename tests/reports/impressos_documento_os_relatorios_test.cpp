// The printouts the service-order document reaches: each request previews the printout it names, with the
// options the document handed over.
#include "os_fixture.h"
#include "platform/db/connection.h"
#include "reports/services/impressos_documento_os_relatorios.h"

using ostest::tem;
using talvex::report::Report;

namespace {

// Each preview adds one title and one list of text lines, so the same index in titulos and textos
// is the same printout, in the order of the calls.
class ImpressosDocumentoOSTest : public ostest::OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        talvex::reports::SetVisualizador([this](Report& r, const QString& titulo, const QString&) {
            titulos << titulo;
            textos << reporttest::linhasDoTexto(r.PlainText(200));
        });
    }
    void TearDown() override {
        // The viewer captures this fixture, so it is taken away before the fixture is destroyed; a
        // later preview would write into dead lists.
        talvex::reports::SetVisualizador(nullptr);
        OrdemServicoTest::TearDown();
    }
    QStringList titulos;
    QList<QStringList> textos;
};

TEST_F(ImpressosDocumentoOSTest, EachButtonPreviewsItsPrintoutWithTheDocumentsOptions) {
    // The lambda borrows the raw pointer of dm, which TearDown resets; as a local, impressos is
    // gone by then.
    talvex::reports::ImpressosDocumentoOSRelatorios impressos([d = dm.get()] {
        return talvex::reports::EntradasImpresso{*d->ZConnectionDB, *d->ZQEmpresa, *d->Ini};
    });
    // A finished order with hidden values keeps its acknowledgement; the fill-in form is the blank sheet.
    impressos.OrdemServico({501, true, false});
    impressos.OrdemServico({500, false, true});
    impressos.ComprovanteServico(500, true);
    impressos.ComprovanteServico(500, false);
    // The fixture inserts no ID_VCTOVENDA of its own, so the id of order 500's second instalment
    // has to be looked up.
    const int id = dm->ZConnectionDB
                       ->ExecSQLScalar(QStringLiteral(R"(select "ID_VCTOVENDA" from "VCTOVENDA" where )"
                                                      R"("CODSERV" = 500 and "PARCELA" = 2)"))
                       .toInt();
    impressos.ComprovantePagamento(id, 7, 1);
    // An ASSERT, because textos is indexed up to 4 below: five titles mean five texts, and a
    // shorter list stops the test here.
    ASSERT_EQ(titulos,
              (QStringList{QStringLiteral("Ordem de Serviço"), QStringLiteral("Ordem de Serviço"),
                           QStringLiteral("Comprovante de Serviço"), QStringLiteral("Comprovante de Serviço"),
                           QStringLiteral("Comprovante de Pagamento")}));
    EXPECT_TRUE(tem(textos[0], QStringLiteral("ESTOU CIENTE")));
    EXPECT_FALSE(tem(textos[0], QStringLiteral("Total Geral:")));
    EXPECT_TRUE(tem(textos[1], QStringLiteral("Mecânico responsável pelo serviço")));
    EXPECT_TRUE(tem(textos[2], QStringLiteral("NOTA PROMISSÓRIA")));
    EXPECT_FALSE(tem(textos[3], QStringLiteral("NOTA PROMISSÓRIA")));
    EXPECT_TRUE(tem(textos[4], QStringLiteral("COMPROVANTE DE RECEBIMENTO")));
    // Order 500 has three instalments and the id is that of the second, hence 2 / 3.
    EXPECT_TRUE(tem(textos[4], QStringLiteral("2 / 3"))) << textos[4].join(u'\n').toStdString();
    EXPECT_FALSE(tem(textos[4], QStringLiteral("1 / 3"))) << "only the instalment under the cursor";
}

TEST_F(ImpressosDocumentoOSTest, AnOrderThatIsNotThereIsSaidAndNothingIsPreviewed) {
    talvex::reports::ImpressosDocumentoOSRelatorios impressos([d = dm.get()] {
        return talvex::reports::EntradasImpresso{*d->ZConnectionDB, *d->ZQEmpresa, *d->Ini};
    });
    // The fixture has no order 999. The failure arrives as an exception, and the empty titulos
    // shows that the viewer was not called before it.
    EXPECT_THROW(impressos.ComprovanteServico(999, false), ERUVeException);
    EXPECT_TRUE(titulos.isEmpty());
}

} // namespace
