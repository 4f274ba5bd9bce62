/*
 * Fills a model with the shared fixture, changes issuer or avulsa fields, runs the XML writer and
 * compares the resulting group as text, so element order and formatting count as much as values.
 * Alerts are checked next to the XML, because the writer reports a bad value and still writes it.
 * Two tests also run the reader, one over XML just written and one over a hand-made fragment with
 * gaps. The model must be filled and the options set before GerarXml, whose output the helpers xml
 * and grupo then cut out.
 */
#include "fiscal/nfe/nfe_emit.h"

#include "fiscal/nfe/nfe_reader.h"
#include "nfe_model_fixture.h"

#include <gtest/gtest.h>

using namespace nfe_teste;

TEST(NFeEmit, Grupo) {
    TNFe n;
    preencher(n);
    TEmit& e = n.Emit;
    e.xFant = QStringLiteral("FIMATEC");
    e.IE = QStringLiteral("112.006.603.110");
    e.IEST = QStringLiteral("123456");
    e.IM = QStringLiteral("95095870");
    e.CNAE = QStringLiteral("0131380");
    e.CRT = RUVeNFeConversao::TDFeCRT::crtSimplesNacional;
    // With AjustarTagNro on, the blanks go and the number is padded to three digits, so " 7 "
    // becomes 007.
    e.EnderEmit.nro = QStringLiteral(" 7 ");
    // The double blank is squeezed to one in the XML, giving ARMAZEM 42.
    e.EnderEmit.xCpl = QStringLiteral("ARMAZEM  42");
    // Only the digits survive: (11) 2067-7300 is written as 1120677300.
    e.EnderEmit.fone = QStringLiteral("(11) 2067-7300");
    e.EnderEmit.cPais = 2496; // the issuer is Brazilian whatever the model says
    e.EnderEmit.xPais = QStringLiteral("BRASIL");
    TNFeXmlWriter w(n);
    w.Opcoes().AjustarTagNro = true;
    w.GerarXml();
    EXPECT_EQ(grupo(xml(w), QStringLiteral("emit")),
              QStringLiteral(
                  "<emit><CNPJ>58716523000119</CNPJ><xNome>FIMATEC TEXTIL LTDA</xNome><xFant>FIMATEC</xFant>"
                  "<enderEmit><xLgr>RUA DOS PATRIOTAS</xLgr><nro>007</nro><xCpl>ARMAZEM 42</xCpl>"
                  "<xBairro>IPIRANGA</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
                  "<CEP>04207040</CEP><cPais>1058</cPais><xPais>BRASIL</xPais><fone>1120677300</fone>"
                  "</enderEmit><IE>112006603110</IE><IEST>123456</IEST><IM>95095870</IM>"
                  "<CNAE>0131380</CNAE><CRT>1</CRT></emit>"));
    // Cleaning up punctuation, blanks and the country code raises no alert.
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << qPrintable(w.ListaDeAlertas().join('\n'));
}

// Runs the state registration through validation on and off. The value is written as given in each
// case; what changes is whether an alert with ID C17 appears. An empty registration is reported
// for peAplicativoContribuinte but not for peAvulsaFisco.
TEST(NFeEmit, InscricoesECNAE) {
    struct Caso {
        const char* ie;
        const char* im;
        bool validar;
        TRUVeProcessoEmissao procEmi;
        const char* ieEscrita;
        const char* alerta; // empty: no IE alert
    } casos[] = {
        {"ISENTO", "", false, TRUVeProcessoEmissao::peAplicativoContribuinte, "<IE>ISENTO</IE>", ""},
        {"", "", false, TRUVeProcessoEmissao::peAplicativoContribuinte, "<IE></IE>", ""},
        {"", "", true, TRUVeProcessoEmissao::peAplicativoContribuinte, "<IE></IE>", "Nenhum valor informado"},
        {"", "", true, TRUVeProcessoEmissao::peAvulsaFisco, "<IE></IE>", ""},
        {"112006603111", "", true, TRUVeProcessoEmissao::peAplicativoContribuinte, "<IE>112006603111</IE>",
         "Conteúdo inválido"},
        {"112006603110", "", true, TRUVeProcessoEmissao::peAplicativoContribuinte, "<IE>112006603110</IE>",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ie);
        TNFe n;
        preencher(n);
        n.Emit.IE = QLatin1String(c.ie);
        n.Emit.CNAE = QStringLiteral("0131380"); // without IM no CNAE
        n.Ide.procEmi = c.procEmi;
        TNFeXmlWriter w(n);
        w.Opcoes().ValidarInscricoes = c.validar;
        w.GerarXml();
        const QString g = grupo(xml(w), QStringLiteral("emit"));
        // 112006603111 differs from the accepted 112006603110 only in its last digit, and is still
        // written, with the alert beside it.
        EXPECT_TRUE(g.contains(QLatin1String(c.ieEscrita))) << qPrintable(g);
        EXPECT_FALSE(g.contains(QStringLiteral("CNAE")));
        // An empty text in the table means that no C17 alert of any wording may appear.
        if (*c.alerta)
            EXPECT_TRUE(temAlerta(
                w, QStringLiteral("ID:C17/IE(Inscrição Estadual) - %1").arg(QString::fromUtf8(c.alerta))))
                << qPrintable(w.ListaDeAlertas().join('\n'));
        else
            EXPECT_FALSE(temAlerta(w, QStringLiteral("ID:C17/")));
    }
}

TEST(NFeEmit, Avulsa) {
    TNFe n;
    preencher(n);
    // A CNPJ made only of blanks counts as absent and suppresses the whole group.
    n.Avulsa.CNPJ = QStringLiteral("   ");
    TNFeXmlWriter w(n);
    w.GerarXml();
    EXPECT_TRUE(grupo(xml(w), QStringLiteral("avulsa")).isEmpty());

    // The same writer is run a second time after these changes, so it must see the current state
    // of n and not a snapshot taken when it was built.
    TAvulsa& a = n.Avulsa;
    a.CNPJ = QStringLiteral("00394460005887");
    a.xOrgao = QStringLiteral("SEFAZ SP");
    a.matr = QStringLiteral("123");
    a.xAgente = QStringLiteral("FULANO");
    a.fone = QStringLiteral("11-3333-4444");
    // XX is not a state: it is written unchanged and reported under D07.
    a.UF = QStringLiteral("XX");
    a.nDAR = QStringLiteral("987");
    a.dEmi = QDate(2024, 5, 9);
    a.vDAR = Currency(150.5);
    a.repEmi = QStringLiteral("DRT-1");
    w.GerarXml();
    const QString g = grupo(xml(w), QStringLiteral("avulsa"));
    EXPECT_EQ(g, QStringLiteral("<avulsa><CNPJ>00394460005887</CNPJ><xOrgao>SEFAZ SP</xOrgao><matr>123</matr>"
                                "<xAgente>FULANO</xAgente><fone>1133334444</fone><UF>XX</UF><nDAR>987</nDAR>"
                                "<dEmi>2024-05-09</dEmi><vDAR>150.50</vDAR><repEmi>DRT-1</repEmi></avulsa>"));
    EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:D07/UF")));
    // It follows emit and goes into the key in place of the issuer.
    EXPECT_TRUE(xml(w).contains(QStringLiteral("</emit><avulsa>")));

    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = xml(w).toUtf8();
    r.LerXml();
    EXPECT_EQ(lido.Avulsa.vDAR, Currency(150.5));
    EXPECT_EQ(lido.Avulsa.dEmi, QDate(2024, 5, 9));
    // dPag was not set, so no element was written and the date reads back as invalid.
    EXPECT_FALSE(lido.Avulsa.dPag.isValid());
    EXPECT_EQ(lido.Avulsa.fone, QStringLiteral("1133334444"));
}

// Reads an address whose cPais is empty and which has no xPais: the reader fills in 1058 and
// BRASIL.
TEST(NFeEmit, LeituraDoEnderecoSemPais) {
    TNFe n;
    TNFeXmlReader r(&n);
    r.Arquivo =
        QByteArrayLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" "
                          "versao=\"4.00\"><emit><CPF>12345678909</CPF><enderEmit><cMun>3550308</cMun>"
                          "<CEP>4207040</CEP><cPais></cPais></enderEmit><CRT>9</CRT></emit></infNFe></NFe>");
    r.LerXml();
    EXPECT_EQ(n.Emit.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    // The postal code is held as a number, so a leading zero is not kept in the model; the writer
    // test above shows it restored to eight digits, 04207040.
    EXPECT_EQ(n.Emit.EnderEmit.CEP, 4207040);
    // The code 9 in the fragment falls back to crtRegimeNormal.
    EXPECT_EQ(n.Emit.CRT, RUVeNFeConversao::TDFeCRT::crtRegimeNormal);
}
