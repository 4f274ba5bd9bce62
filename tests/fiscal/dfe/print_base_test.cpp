/*
 * Checks the settings and texts that the printing base classes supply to layouts, from PDF names
 * and number formats to the item columns and additional information of a DANFE. Nothing is
 * printed: methods are called directly on a fresh report, and small local subclasses stand in
 * where a component or a layout is required. Within a test the settings accumulate, so many
 * expected texts depend on the assignments above them and reordering lines changes the results.
 */
#include "fiscal/dfe/print_base.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_component.h"
#include "platform/net/ssl_types.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(PrintBase, PdfFolderAndDocumentName) {
    TRUVeDFeReport r;
    EXPECT_EQ(r.PathPDF(), QCoreApplication::applicationDirPath() + QStringLiteral("/pdf/"));
    // A path that ends in a PDF name is split: the folder goes to PathPDF and the rest becomes the
    // document name. SetNomeDocumento splits a full path the same way.
    r.SetPathPDF(QStringLiteral("  /srv/danfe/nota.pdf "));
    EXPECT_EQ(r.PathPDF(), QStringLiteral("/srv/danfe/"));
    EXPECT_EQ(r.NomeDocumento(), QStringLiteral("nota.pdf"));
    r.SetNomeDocumento(QStringLiteral("/srv/outra/pedido"));
    EXPECT_EQ(r.PathPDF(), QStringLiteral("/srv/outra/"));
    EXPECT_EQ(r.NomeDocumento(), QStringLiteral("pedido.pdf"));
    // The name as given is kept apart from the one with ".pdf" added.
    EXPECT_EQ(r.NomeDocumentoInformado(), QStringLiteral("pedido"));
    // An empty name is ignored, so the earlier one stays.
    r.SetNomeDocumento(QString());
    EXPECT_EQ(r.NomeDocumento(), QStringLiteral("pedido.pdf"));
    r.SetPathPDF(QStringLiteral("/srv/sem-barra"));
    EXPECT_EQ(r.PathPDF(), QStringLiteral("/srv/sem-barra/"));
}

TEST(PrintBase, LimitsAndCopies) {
    TRUVeDFeReport r;
    // Out-of-range places are pulled to the nearest limit instead of refused: 7 becomes 4, 12
    // becomes 10 and -1 becomes 0.
    r.CasasDecimais().SetqCom(7);
    r.CasasDecimais().SetvUnCom(12);
    r.CasasDecimais().SetAliquota(-1);
    EXPECT_EQ(r.CasasDecimais().qCom(), 4);
    EXPECT_EQ(r.CasasDecimais().vUnCom(), 10);
    EXPECT_EQ(r.CasasDecimais().Aliquota(), 0);
    r.SetNumCopias(3);
    // A negative count is ignored and 3 stays, but zero is a valid value and is stored.
    r.SetNumCopias(-1);
    EXPECT_EQ(r.NumCopias(), 3);
    r.SetNumCopias(0);
    EXPECT_EQ(r.NumCopias(), 0);
}

TEST(PrintBase, NumberTexts) {
    TRUVeDFeReport r;
    // With false, a whole quantity drops its decimals; with true, the configured places are always
    // written, as in "3,000" below.
    EXPECT_EQ(r.FormatarQuantidade(3, false), QStringLiteral("3"));
    EXPECT_EQ(r.FormatarQuantidade(1234.5, false), QStringLiteral("1.234,50"));
    // 1234567.125 is exact in binary, a true tie: it rounds away from zero to ,13, where half to
    // even would give ,12.
    EXPECT_EQ(r.FormatarQuantidade(1234567.125, true), QStringLiteral("1.234.567,13"));
    r.CasasDecimais().SetqCom(3);
    EXPECT_EQ(r.FormatarQuantidade(3, true), QStringLiteral("3,000"));
    r.CasasDecimais().SetqCom(0);
    // With no decimal places the thousands point goes too: "1235", not "1.235".
    EXPECT_EQ(r.FormatarQuantidade(1234.6, true), QStringLiteral("1235"));
    r.CasasDecimais().Formato = TDetFormato::tdetMascara;
    // The mask is written with a comma for grouping and a point for decimals; the output swaps
    // them to the Brazilian form.
    r.CasasDecimais().MaskvUnCom = QStringLiteral(",0.0000");
    EXPECT_EQ(r.FormatarValorUnitario(-1500.00005), QStringLiteral("-1.500,0001"));
    EXPECT_EQ(TRUVeDFeReport::EnvolverTextoComTag(QStringLiteral("EMPRESA LTDA - EMPRESA"),
                                                  QStringLiteral("EMPRESA"), QStringLiteral("<n>")),
              QStringLiteral("<n>EMPRESA</n> LTDA - <n>EMPRESA</n>"));
}

TEST(DanfeTexts, ItemColumns) {
    TRUVeDFeDANFeReport d;
    d.ImprimeCodigoEan = true;
    // "SEM GTIN" counts as having no barcode, so the product's own code is used, trimmed.
    EXPECT_EQ(d.ManterCodigo(QStringLiteral("SEM GTIN"), QStringLiteral(" P1 ")), QStringLiteral("P1"));
    EXPECT_EQ(d.ManterCodigo(QStringLiteral(" 7891234567895 "), QStringLiteral("P1")),
              QStringLiteral("7891234567895"));
    EXPECT_EQ(d.ManterNomeImpresso(QStringLiteral("Razão"), QString()), QStringLiteral("Razão"));
    EXPECT_EQ(d.ManterUnidades(QStringLiteral(" UN "), QStringLiteral(" CX")), QStringLiteral("UN\r\nCX"));
    // A second quantity of zero adds no line; a nonzero second value, as in the unit prices below,
    // goes on a line of its own.
    EXPECT_EQ(d.ManterQuantidades(2, 0), QStringLiteral("2,00"));
    EXPECT_EQ(d.ManterValoresUnitarios(10, 5.5), QStringLiteral("10,00\r\n5,50"));
    EXPECT_EQ(d.ManterVprod(100, 10), QStringLiteral("100,00"));
    d.ImprimeTotalLiquido = true;
    EXPECT_EQ(d.ManterVprod(100, 10), QStringLiteral("90,00"));
    EXPECT_EQ(d.ManterdvTotTrib(12.3), QStringLiteral("0,00"));
    // cst61 is printed even when the flag asks for the CSOSN; otherwise false picks the CSOSN and
    // true the CST.
    EXPECT_EQ(d.ManterCst(false, TCSOSNIcms::csosn102, TCSTIcms::cst61), QStringLiteral("61"));
    EXPECT_EQ(d.ManterCst(false, TCSOSNIcms::csosn102, TCSTIcms::cst00), QStringLiteral("102"));
    EXPECT_EQ(d.ManterCst(true, TCSOSNIcms::csosn102, TCSTIcms::cst00), QStringLiteral("00"));
    EXPECT_EQ(d.TrataDocumento(QStringLiteral("06929383000163")),
              QStringLiteral(" CNPJ: 06.929.383/0001-63"));
    EXPECT_EQ(d.TrataDocumento(QStringLiteral("12345678909")), QStringLiteral(" CPF: 123.456.789-09"));
    // Text that is neither 14 nor 11 digits long keeps the CPF label and gets no mask.
    EXPECT_EQ(d.TrataDocumento(QStringLiteral("EX123")), QStringLiteral(" CPF: EX123"));
    EXPECT_EQ(
        d.ManterXProd(QStringLiteral("Produto"), QStringLiteral(" Lote 1|Val 2025 "), QString(), QString()),
        QStringLiteral("Produto\r\nLote 1\r\nVal 2025"));
    d.ImprimeXPedNItemPed = true;
    d.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(d.ManterXPedNItemPed(QStringLiteral("PED9"), QStringLiteral("3")),
              QStringLiteral(" - N.Pedido = PED9  N.Item = 3"));
}

TEST(DanfeTexts, AdditionalInformationListsEveryEntry) {
    TRUVeDFeDANFeReport d;
    // Entries are parted by a bare "|" and the last is closed by "| ", whereas the process list
    // below puts "| " after every entry.
    EXPECT_EQ(d.ManterInfContr({{QStringLiteral("Pedido"), QStringLiteral("123")},
                                {QStringLiteral("Vendedor"), QStringLiteral("Ana")}}),
              QStringLiteral("Pedido: 123|Vendedor: Ana| "));
    EXPECT_EQ(d.ManterInfContr({}), QString());
    d.ImprimeInfContr = false;
    EXPECT_EQ(d.ManterInfContr({{QStringLiteral("a"), QStringLiteral("b")}}), QString());
    EXPECT_EQ(d.ManterProcreferenciado({{QStringLiteral("111"), 1}, {QStringLiteral("222"), 9}}),
              QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 111 - ORIGEM: JUSTIÇA FEDERAL| "
                             "PROCESSO OU ATO CONCESSÓRIO Nº: 222 - ORIGEM: OUTROS| "));
    // The trailing line break turns into a single "|", and text already ending in one does not get
    // a second.
    EXPECT_EQ(d.ManterInfAdFisco(QStringLiteral("Fisco\r\n"), true), QStringLiteral("Fisco|"));
    EXPECT_EQ(d.ManterInfAdFisco(QStringLiteral("Fisco|"), true), QStringLiteral("Fisco|"));
    EXPECT_EQ(d.ManterInfAdFisco(QStringLiteral("Fisco"), false), QStringLiteral("Fisco"));

    // The NF-e component's line-break setting replaces "|".
    struct NFe : TRUVeDFe {
        // The model name is all that sets this component apart from the plain TRUVeDFe refused
        // below.
        QString GetNomeModeloDFe() override { return QStringLiteral("NFe"); }
    } nfe;
    nfe.Configuracoes().WebServices->QuebradeLinha = QStringLiteral(";");
    d.SetRUVeNFe(&nfe);
    EXPECT_EQ(d.ManterObsFisco({{QStringLiteral("x"), QStringLiteral("y")}}), QStringLiteral("x: y; "));
    TRUVeDFe outro;
    try {
        d.SetRUVeNFe(&outro);
        FAIL();
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("RUVeDANFE.NFE deve ser do tipo TRUVeNFe"));
    }
    // The refused component does not replace the one already set.
    EXPECT_EQ(d.RUVeNFe(), &nfe);
}

TEST(DanfeTexts, NetAndDiscountValues) {
    TRUVeDFeDANFeReport d;
    const TDANFeValoresItem item{Currency(100), Currency(10), Currency(3),
                                 Currency(2),   Currency(5),  Currency(1)};
    // The set names the parts that count. TVLFrete alone gives 100 + 5 + 1, discount ignored;
    // discount and others give 100 - 10 + 2; with no set given all of them apply, 100 - 10 + 2 + 6
    // = 98.
    EXPECT_EQ(d.CalcularValorLiquidoItem(item, {TValorLiquido::TVLFrete}), Currency(106));
    EXPECT_EQ(d.CalcularValorLiquidoItem(item, {TValorLiquido::TVLDesconto, TValorLiquido::TVLOutros}),
              Currency(92));
    EXPECT_EQ(d.CalcularValorLiquidoItem(item), Currency(98));
    // From here the 3 of relieved ICMS is treated as discount: 98 - 3 = 95 net, 10 + 3 = 13 for
    // the item and 20 + 4 = 24 for the total.
    d.ExibeICMSDesoneradoComoDesconto = true;
    EXPECT_EQ(d.CalcularValorLiquidoItem(item), Currency(95));
    EXPECT_EQ(d.CalcularValorDescontoItem(item), Currency(13));
    EXPECT_EQ(d.CalcularValorDescontoTotal(Currency(20), Currency(4)), Currency(24));
}

TEST(DanfeTexts, PrintOperationsOfTheBase) {
    struct Layout : TRUVeDFeDANFeReport {
        bool canceladaAoImprimir = false;
        void ImprimirDANFE(TNFe*) override {
            canceladaAoImprimir = Cancelada;
            // Throwing from inside the print shows that Cancelada is set only for the duration of
            // the call and is put back even when printing fails.
            throw ERUVeDFeException(QStringLiteral("sem impressora"));
        }
    } layout;
    EXPECT_THROW(layout.ImprimirDANFECancelado(), ERUVeDFeException);
    EXPECT_TRUE(layout.canceladaAoImprimir);
    EXPECT_FALSE(layout.Cancelada);

    TRUVeDFeDANFeReport base;
    try {
        // An operation the layout does not override raises an error naming both the method and the
        // class.
        base.ImprimirEVENTOPDF();
        FAIL();
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ImprimirEVENTOPDF não implementado em: TRUVeDFeDANFeReport"));
    }
}

} // namespace
