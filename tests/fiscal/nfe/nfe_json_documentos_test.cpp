// Whole documents through the JSON form: a text written by hand from the form's tables is what the writer
// writes, byte for byte, and reads back into an equal model; the real documents of the fixtures go XML ->
// model -> JSON -> model -> XML with the groups the form carries unchanged, and JSON -> model -> JSON
// identical; the text is the same whatever the process locale.

#include "ida_e_volta.h"
#include "nfe_json_fixture.h"

#include <QLocale>
#include <clocale>

namespace nfe_json_documentos {

using namespace nfe_json_teste;

const QString kId = QStringLiteral("NFe35170358716523000119550010000000301000000300");

// The first place where two texts part, for a readable failure.
void conferirIguais(const QString& escrito, const QString& esperado) {
    EXPECT_EQ(escrito.size(), esperado.size());
    for (qsizetype i = 0; i < std::min(escrito.size(), esperado.size()); ++i)
        if (escrito[i] != esperado[i]) {
            ADD_FAILURE() << "from character " << i << ": "
                          << escrito.mid(std::max<qsizetype>(0, i - 40), 100).toStdString()
                          << "\n  expected: "
                          << esperado.mid(std::max<qsizetype>(0, i - 40), 100).toStdString();
            return;
        }
}

void lerMao(TNFe& n, const char* arquivo) {
    lerJson(n, textoFixture(arquivo));
    // The key comes with the XML the caller makes next.
    EXPECT_EQ(n.infNFe.ID, kId.mid(3));
    n.infNFe.ID = kId;
}

TEST(NFeJsonDocumentos, HandWrittenTextIsTheWritersOutput) {
    const QString mao = compacto(textoFixture("nfe_completa.json"));
    TNFe n;
    n.Ide.tpAmb = TRUVeTipoAmbiente::taProducao;
    lerMao(n, "nfe_completa.json");
    // A few values as the tables say they read.
    EXPECT_EQ(n.Ide.dSaiEnt, QDateTime(QDate(2017, 3, 10), QTime(15, 5, 9, 500)));
    EXPECT_EQ(n.Ide.tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(n.Ide.natOp, QStringLiteral("VENDA DE MERCADORIA \"A PRAZO\""));
    EXPECT_EQ(n.Ide.NFref.Count(), 6);
    EXPECT_EQ(n.Ide.NFref[4]->RefNFP.modelo, QStringLiteral("04"));
    EXPECT_EQ(n.Ide.NFref[5]->RefECF.modelo, RUVeNFeConversao::TDFeECFModRef::ECFModRef2D);
    EXPECT_EQ(n.Emit.xFant, QStringLiteral("FIMATEC \\ TEXTIL"));
    EXPECT_EQ(n.Emit.EnderEmit.xMun, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(n.Dest.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(n.Entrega.cPais, 0);
    EXPECT_EQ(n.Avulsa.dEmi, QDate(2017, 3, 9));
    EXPECT_EQ(n.Total.ICMSTot.vNF, Currency::fromRaw(1104900));
    EXPECT_EQ(n.Total.retTrib.vIRRF, Currency(15));
    EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.gEstornoCred.vIBSEstCred, 0.00001);
    EXPECT_EQ(n.Total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSMEEPP);
    EXPECT_EQ(n.Transp.Vol[0]->Lacres.Count(), 2);
    EXPECT_EQ(n.Transp.Vol[1]->pesoB, Currency::fromRaw(3257500));
    EXPECT_EQ(n.pag.vTroco, Currency::fromRaw(160900));
    EXPECT_EQ(n.pag[0]->tBand, RUVeNFeConversao::TDFeBandeiraCartao::bcVisa);
    EXPECT_EQ(n.pag[1]->indPag, RUVeNFeConversao::TDFeIndicadorPagamento::ipNenhum);
    EXPECT_EQ(n.InfAdic.infCpl, QStringLiteral("LINHA 1\nLINHA 2\t<fim>"));
    EXPECT_EQ(n.exporta.xLocDespacho, QStringLiteral("PORTO SECO"));
    EXPECT_EQ(n.cana.fordia.Count(), 2);
    EXPECT_EQ(n.infRespTec.idCSRT, 1);
    EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, RUVeNFeConversao::TtpGuia::tpgGTA);
    EXPECT_EQ(n.infNFeSupl.qrCode, QStringLiteral("https://www.example.com/qrcode?p=1|2"));

    const QString escrito = gerarJson(n);
    EXPECT_EQ(escrito, mao);
    conferirIguais(escrito, mao);
    TNFe volta;
    lerJson(volta, escrito);
    volta.infNFe.ID = kId;
    EXPECT_EQ(gerarJson(volta), mao);
}

TEST(NFeJsonDocumentos, HandWrittenItemsAreTheWritersOutput) {
    const QString mao = compacto(textoFixture("nfe_itens.json"));
    TNFe n;
    lerMao(n, "nfe_itens.json");
    ASSERT_EQ(n.Det.Count(), 2);
    const TDetCollectionItem &comb = *n.Det[0], &imp = *n.Det[1];
    EXPECT_EQ(comb.Prod.comb.cProdANP, 320102001);
    EXPECT_EQ(comb.Prod.comb.origComb.Count(), 2);
    EXPECT_EQ(comb.Prod.comb.CIDE.vCIDE, Currency(10));
    EXPECT_EQ(comb.Prod.comb.encerrante.vEncFin, Currency::fromRaw(11005000));
    EXPECT_DOUBLE_EQ(comb.Prod.vUnCom, 5.899);
    EXPECT_EQ(comb.Imposto.ICMS.CST, TCSTIcms::cst61);
    EXPECT_EQ(comb.Imposto.IPI.CST, RUVeNFeConversao::TDFeCstIpi::ipi53);
    ASSERT_EQ(imp.Prod.DI.Count(), 1);
    EXPECT_EQ(imp.Prod.DI[0]->adi.Count(), 2);
    EXPECT_EQ(imp.Prod.DI[0]->adi[1]->vDescDI, Currency::fromRaw(15000));
    EXPECT_DOUBLE_EQ(imp.Prod.vUnCom, 20.12345678);
    EXPECT_EQ(imp.Imposto.ICMS.CST, TCSTIcms::cstPart10); // the partilha stays one
    EXPECT_EQ(imp.Imposto.ICMS.UFST, QStringLiteral("RJ"));
    EXPECT_EQ(imp.Imposto.IPI.qUnid, Currency(10));
    EXPECT_EQ(imp.Imposto.II.vII, Currency(20));
    EXPECT_EQ(imp.Imposto.IBSCBS.gIBSCBS.gTribRegular.CSTReg, TCSTIBSCBS::cst000);
    EXPECT_DOUBLE_EQ(imp.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pRedAliq, 10);
    EXPECT_DOUBLE_EQ(imp.Imposto.IBSCBS.gIBSCBS.gCBS.gDif.vDif, 0.09);
    EXPECT_EQ(imp.vItem, Currency::fromRaw(2305000));

    const QString escrito = gerarJson(n);
    EXPECT_EQ(escrito, mao);
    conferirIguais(escrito, mao);
    TNFe volta;
    lerJson(volta, escrito);
    volta.infNFe.ID = kId;
    EXPECT_EQ(gerarJson(volta), mao);
}

TEST(NFeJsonDocumentos, RealDocumentsTravelThroughTheForm) {
    nfe_teste::fusoPCN();
    for (const char* arquivo : nfe_teste::documentosReais) {
        SCOPED_TRACE(arquivo);
        const QString original = nfe_teste::semEspacos(QString::fromUtf8(nfe_teste::fixture(arquivo)));
        TNFe a;
        nfe_teste::ler(a, original.toUtf8());
        const QString json = gerarJson(a);
        TNFe b;
        lerJson(b, json);
        b.infNFe.ID = a.infNFe.ID; // the reader keeps the key without its prefix
        EXPECT_EQ(gerarJson(b), json);

        // Published samples whose key has a wrong check digit or issuer CNPJ (a new XML makes another key
        // and digit), and one whose key disagrees with its own identification and whose recipient carries
        // issuer elements: a new XML of them cannot give the old one back (as through the INI form).
        static const QStringList semNovoXml{"nfce_com_qrcode.xml", "nfe_4.0.xml", "signNFe_modelo_65.xml",
                                            "nfce.xml"};
        if (semNovoXml.contains(QLatin1String(arquivo)))
            continue;
        TNFe c;
        lerJson(c, json);
        TNFeXmlWriter w(c);
        w.Opcoes().RetirarAcentos = false;
        w.GerarXml();
        EXPECT_EQ(c.infNFe.ID, a.infNFe.ID); // the new XML makes the same key
        nfe_teste::conferirFolhasLevadas(original, nfe_teste::xml(w));
    }
}

// Run once as it comes and once by the suite registered with a decimal-comma locale: the same bytes.
TEST(NFeJsonDocumentos, SameTextWhateverTheLocale) {
    if (qEnvironmentVariableIsSet("TALVEX_LOCALE_VIRGULA")) {
        std::setlocale(LC_ALL, "");
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << "the comma locale is not in effect";
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    TNFe n;
    lerMao(n, "nfe_completa.json");
    EXPECT_EQ(n.Total.ICMSTot.vPIS, Currency::fromRaw(16500));
    EXPECT_DOUBLE_EQ(n.Ide.gCompraGov.pRedutor, 10.5);
    n.infNFe.Versao = 4.5;
    EXPECT_TRUE(gerarJson(n).contains(QLatin1String("\"versao\":\"4.5\"")));
    n.infNFe.Versao = 4;
    EXPECT_EQ(gerarJson(n), compacto(textoFixture("nfe_completa.json")));
    TNFe itens;
    lerMao(itens, "nfe_itens.json");
    EXPECT_DOUBLE_EQ(itens.Det[1]->Prod.vUnCom, 20.12345678);
    EXPECT_EQ(gerarJson(itens), compacto(textoFixture("nfe_itens.json")));
    QLocale::setDefault(QLocale::c());
}

} // namespace nfe_json_documentos
