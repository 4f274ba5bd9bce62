// The service order of layouts 1 and 3, its blank sheet and the record sheet, read back from their PDFs.
#include "os_fixture.h"
#include "reports/services/rel_serv.h"

#include <QFileInfo>

using talvex::report::Report;
using namespace talvex::reports;
using ostest::contar;
using ostest::tem;

namespace {

// Prints through Tfrmrelserv under company options that tests switch with opcao, then checks the
// text and, where it matters, the page count or paper size. The record sheet and the e-mail copy
// build their reports themselves, as they enter through other calls.
class RelServTest : public ostest::OrdemServicoTest {
protected:
    // Returns the lines of the whole PDF. A caller that also needs single pages or the paper size
    // passes arquivo and receives the path; with the default null pointer the path is dropped.
    QStringList imprimir(const ImpressaoOS& e, QString* arquivo = nullptr) {
        Tfrmrelserv rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        const QString caminho = pdf(rel, rel.Montar(e), QStringLiteral("os.pdf"));
        if (arquivo)
            *arquivo = caminho;
        return orctest::linhas(caminho);
    }
    // GoogleTest calls this after a failed assertion too, so the three options return to false
    // whatever happened and the next test starts from the plain sheet. The base TearDown comes
    // last, once the options are written.
    void TearDown() override {
        opcao("OPCAO_OS_MEIA_FOLHA", QStringLiteral("false"));
        opcao("OPCAO_OS_TERMO_GARANTIA", QStringLiteral("false"));
        opcao("OS_IMPRIMIR_SERVICOS_E_CIENCIA", QStringLiteral("false"));
        OrdemServicoTest::TearDown();
    }
};

// Inputs and expected sections of one print. descricao and assinatura are the expected results,
// the other fields are what the test sets up.
struct CasoStatus {
    // Becomes part of the test name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* nome;
    int ordem; // 500 "EM ABERTO", 501 "FINALIZADO"
    bool meiaFolha;
    ImpressaoOS::Chamador origem;
    bool ocultar;
    bool descricao, assinatura;
    // Last and defaulted, so that rows which leave the option off need not mention it.
    bool ciencia = false; // OS_IMPRIMIR_SERVICOS_E_CIENCIA
};

class RelServStatusTest : public RelServTest, public ::testing::WithParamInterface<CasoStatus> {};

TEST_P(RelServStatusTest, StatusHalfSheetCallerAndHiddenValuesDecideTheSections) {
    const CasoStatus c = GetParam();
    // Both options are written on every run, also when false, and before imprimir builds the
    // report.
    opcao("OPCAO_OS_MEIA_FOLHA", c.meiaFolha ? QStringLiteral("true") : QStringLiteral("false"));
    opcao("OS_IMPRIMIR_SERVICOS_E_CIENCIA", c.ciencia ? QStringLiteral("true") : QStringLiteral("false"));
    ImpressaoOS e;
    e.Ordens = {c.ordem};
    e.Origem = c.origem;
    e.OcultarValores = c.ocultar;
    QString arquivo;
    const QStringList l = imprimir(e, &arquivo);
    // The text to look for, not the expectation, which is c.descricao. Any order other than 500 is
    // treated as 501, so a row with a third order needs its own text here and in the item check
    // below.
    const QString descricao =
        c.ordem == 500 ? QStringLiteral("TROCAR PASTILHAS") : QStringLiteral("PORTÃO AJUSTADO");
    // Comparing two booleans lets one line check presence in some rows and absence in others.
    EXPECT_EQ(tem(l, descricao), c.descricao) << l.join(u'\n').toStdString();
    EXPECT_EQ(tem(l, QStringLiteral("ESTOU CIENTE")), c.assinatura);
    EXPECT_EQ(tem(l, QStringLiteral("Valor Unit.")), !c.ocultar);
    EXPECT_EQ(tem(l, QStringLiteral("Total Geral:")), !c.ocultar);
    // Items still print with their quantities and descriptions.
    EXPECT_TRUE(
        tem(l, c.ordem == 500 ? QStringLiteral("PARAFUSO SEXTAVADO") : QStringLiteral("PORCA SEXTAVADA")));
    // The size is text with width and height as its first and third words. In points, 210 mm is
    // about 595.3, 297 mm about 841.9 and the half sheet's 139.7 mm is 396; one point of tolerance
    // absorbs rounding.
    const QString tamanho = reporttest::pdfPageSize(arquivo);
    EXPECT_NEAR(tamanho.section(u' ', 0, 0).toDouble(), reporttest::mmToPt(210), 1) << tamanho.toStdString();
    EXPECT_NEAR(tamanho.section(u' ', 2, 2).toDouble(), reporttest::mmToPt(c.meiaFolha ? 139.7 : 297), 1)
        << tamanho.toStdString();
}

using OrigemOS = ImpressaoOS::Chamador;
// In these rows an open order shows its description and a finished one its acknowledgement in
// every case. The other section joins only when the print comes from the screen with the half
// sheet or the ciencia option on: 501 from the screen has no description, on the half sheet it has
// both, and by e-mail on the half sheet it loses the description again.
INSTANTIATE_TEST_SUITE_P(
    Casos, RelServStatusTest,
    ::testing::Values(
        CasoStatus{"AbertoTela", 500, false, OrigemOS::Tela, false, true, false},
        CasoStatus{"AbertoTelaMeiaFolha", 500, true, OrigemOS::Tela, false, true, true},
        CasoStatus{"AbertoEmailMeiaFolha", 500, true, OrigemOS::Email, false, true, false},
        CasoStatus{"FinalizadoTela", 501, false, OrigemOS::Tela, false, false, true},
        CasoStatus{"FinalizadoTelaMeiaFolha", 501, true, OrigemOS::Tela, false, true, true},
        CasoStatus{"FinalizadoEmailMeiaFolha", 501, true, OrigemOS::Email, false, false, true},
        // The status decides the acknowledgement after the hidden values.
        CasoStatus{"FinalizadoOcultando", 501, false, OrigemOS::Tela, true, false, true},
        CasoStatus{"AbertoEmailOcultando", 500, false, OrigemOS::Email, true, true, false},
        CasoStatus{"AbertoTelaCiencia", 500, false, OrigemOS::Tela, false, true, true, true},
        CasoStatus{"FinalizadoTelaCiencia", 501, false, OrigemOS::Tela, false, true, true, true},
        CasoStatus{"AbertoOcultandoCiencia", 500, false, OrigemOS::Tela, true, true, true, true},
        CasoStatus{"AbertoEmailCiencia", 500, false, OrigemOS::Email, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RelServTest, ListedOrdersPrintOnePageEachWithTheirOwnItemsAndInstalments) {
    ImpressaoOS e;
    e.Origem = OrigemOS::Pesquisa;
    // Not sorted, so the pages show that the print follows the list and not the order numbers.
    e.Ordens = {502, 500, 501};
    QString arquivo;
    // Only the path matters here; the lines are read page by page below, to tie each text to its
    // order.
    imprimir(e, &arquivo);
    ASSERT_EQ(reporttest::pdfPages(arquivo), 3);
    const QStringList p1 = reporttest::linhasDoTexto(reporttest::pdfText(arquivo, 1));
    const QStringList p2 = reporttest::linhasDoTexto(reporttest::pdfText(arquivo, 2));
    const QStringList p3 = reporttest::linhasDoTexto(reporttest::pdfText(arquivo, 3));
    EXPECT_TRUE(tem(p1, QStringLiteral("O.S.: 000502")));
    EXPECT_TRUE(tem(p1, QStringLiteral("MÃO DE OBRA INSTALAÇÃO")));
    // An item of 500: finding it on the page of 502 would mean that the items were not filtered by
    // order.
    EXPECT_FALSE(tem(p1, QStringLiteral("PARAFUSO SEXTAVADO")));
    EXPECT_TRUE(tem(p1, QStringLiteral("1/1")));
    EXPECT_TRUE(tem(p2, QStringLiteral("O.S.: 000500")));
    EXPECT_TRUE(tem(p2, QStringLiteral("ARRUELA LISA")));
    for (const char* n : {"1/3", "2/3", "3/3"})
        EXPECT_TRUE(tem(p2, QString::fromLatin1(n))) << n;
    EXPECT_TRUE(tem(p2, QStringLiteral("Modelo: GOL 1.0")));
    EXPECT_TRUE(tem(p2, QStringLiteral("Forma Pagto: CARNÊ MENSAL")));
    // 501: no instalments and no vehicle.
    EXPECT_TRUE(tem(p3, QStringLiteral("O.S.: 000501")));
    EXPECT_FALSE(tem(p3, QStringLiteral("Vencimento")));
    EXPECT_FALSE(tem(p3, QStringLiteral("Modelo:")));
    EXPECT_TRUE(tem(p3, QStringLiteral("Total Geral: R$ 40,00")));
}

TEST_F(RelServTest, WarrantyWordingReplacesTheWorkshopTexts) {
    ImpressaoOS e;
    e.Ordens = {500};
    e.Origem = OrigemOS::Pesquisa;
    // First print with the option off; the second reuses the same request, so the option alone
    // explains the differences.
    const QStringList sem = imprimir(e);
    EXPECT_TRUE(tem(sem, QStringLiteral("Funcionário Responsável: JOÃO VENDEDOR")));
    EXPECT_TRUE(tem(sem, QStringLiteral("Mecânico Responsável: PEDRO MECÂNICO")));
    EXPECT_TRUE(tem(sem, QStringLiteral("Nº Motor: MTR998877")));
    EXPECT_TRUE(tem(sem, QStringLiteral("KM: 45200")));
    EXPECT_FALSE(tem(sem, QStringLiteral("GARANTIA")));

    opcao("OPCAO_OS_TERMO_GARANTIA", QStringLiteral("true"));
    const QStringList com = imprimir(e);
    EXPECT_TRUE(tem(com, QStringLiteral("Solicitação do Cliente: BARULHO NO FREIO")));
    EXPECT_FALSE(tem(com, QStringLiteral("Funcionário Responsável")));
    EXPECT_TRUE(tem(com, QStringLiteral("Serviços Realizados: TROCAR PASTILHAS")));
    EXPECT_FALSE(tem(com, QStringLiteral("Nº Motor:")));
    EXPECT_FALSE(tem(com, QStringLiteral("KM:")));
    EXPECT_TRUE(tem(com, QStringLiteral("GARANTIA DE 30 DIAS A PARTIR DA DATA DE EMISSÃO.")));
}

TEST_F(RelServTest, BlankSheetLeavesRoomForHandwritingAndHidesAMissingVehicle) {
    ImpressaoOS e;
    e.Ordens = {500};
    e.PreencherOS = true;
    const QStringList l = imprimir(e);
    EXPECT_TRUE(tem(l, QStringLiteral("OS - N°: 500")));
    EXPECT_TRUE(tem(l, QStringLiteral("Data Abertura: 02/03/2026")));
    EXPECT_TRUE(tem(l, QStringLiteral("Serviços Solicitados:")));
    // The blank sheet puts under this caption the person whom the filled order prints as
    // Funcionário Responsável.
    EXPECT_TRUE(tem(l, QStringLiteral("Mecânico responsável pelo serviço: JOÃO VENDEDOR")));
    EXPECT_TRUE(tem(l, QStringLiteral("KM: 45200")));
    // No amount may appear anywhere, though 500 has priced items and instalments.
    EXPECT_FALSE(tem(l, QStringLiteral("R$")));
    // PreencherOS is still set, so this is the blank sheet again, now for an order without a
    // vehicle.
    e.Ordens = {501};
    EXPECT_FALSE(tem(imprimir(e), QStringLiteral("Modelo:")));
}

TEST_F(RelServTest, RecordSheetPrintsTheHistoryWithItsLineBreaks) {
    Tfrmrelserv3 rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    const QStringList l = orctest::linhas(pdf(rel, rel.Montar(500)));
    // On a string list indexOf matches whole lines, so the caption must stand alone on its line.
    const int i = l.indexOf(QStringLiteral("Histórico do Animal / Exame Clínico:"));
    ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
    // Three lines are read after the caption at i, the last at i + 3, which needs at least i + 4
    // lines.
    ASSERT_GE(l.size(), i + 4);
    // Three separate lines in sequence prove the breaks were kept; run together, they would form
    // one line and fail.
    EXPECT_EQ(l.mid(i + 1, 3),
              (QStringList{QStringLiteral("TROCAR PASTILHAS"), QStringLiteral("REVISAR DISCOS"),
                           QStringLiteral("ALINHAR DIREÇÃO")}));
    EXPECT_TRUE(tem(l, QStringLiteral("FICHA DO CLIENTE")));
    EXPECT_TRUE(tem(l, QStringLiteral("N° FICHA: 500")));
    EXPECT_TRUE(tem(l, QStringLiteral("Última Atualização: 04/03/2026")));
}

TEST_F(RelServTest, EmailCopyIsSavedByNumberWithoutAPreview) {
    bool visto = false;
    // The handler does nothing but note that it was called, so a preview would show up in visto
    // and open no window.
    SetVisualizador([&visto](Report&, const QString&, const QString&) { visto = true; });
    ImpressaoOS e;
    e.Ordens = {500};
    Tfrmrelserv rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    const QString caminho = rel.SalvarParaEmail(e, dir.path());
    // Cleared before the checks because the handler holds a reference to the local visto and must
    // not outlive this test.
    SetVisualizador(nullptr);
    EXPECT_FALSE(visto);
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("OS500.pdf"));
    // absolutePath of the file is its folder, while for the directory the whole path is taken, so
    // both sides name the folder.
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    const QStringList l = orctest::linhas(caminho);
    // The e-mail copy of an open order hides the signature even on the half sheet.
    EXPECT_TRUE(tem(l, QStringLiteral("O.S.: 000500")));
    EXPECT_FALSE(tem(l, QStringLiteral("ESTOU CIENTE")));
}

} // namespace
