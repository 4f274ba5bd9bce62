/*
 * Checks how the recipient of an NF-e, the pickup and delivery places and the authorised parties
 * are written and read. Most tests fill a document with preencher, change a few fields, write it
 * with TNFeXmlWriter and compare both the XML text and the alerts. The reading tests feed XML to
 * TNFeXmlReader and look at the resulting fields. The writer works on the caller's document, so a
 * substitution it makes can also be seen in the model afterwards.
 */
#include "fiscal/nfe/nfe_dest.h"

#include "fiscal/nfe/nfe_reader.h"
#include "nfe_model_fixture.h"

#include <gtest/gtest.h>

using namespace nfe_teste;

namespace {

// Writes the document and returns only its dest group. The writer is kept in a static so that the
// pointer given out through alertas stays usable after the return. The next call destroys that
// writer, so a pointer from an earlier call must be fetched again, and it must not be used once
// its document is gone.
QString escreverDest(TNFe& n, TNFeXmlWriter** alertas = nullptr) {
    static std::unique_ptr<TNFeXmlWriter> w;
    w = std::make_unique<TNFeXmlWriter>(n);
    w->GerarXml();
    if (alertas)
        *alertas = w.get();
    return grupo(xml(*w), QStringLiteral("dest"));
}

} // namespace

TEST(NFeDest, Homologacao) {
    TNFe n;
    preencher(n);
    n.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    const QString g = escreverDest(n);
    EXPECT_TRUE(g.contains(
        QStringLiteral("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>")));
    // The replaced name is stored in the document too, not just in the XML.
    EXPECT_EQ(n.Dest.xNome, QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
}

TEST(NFeDest, NFCeSoComCPF) {
    TNFe n;
    preencher(n, 4.00, 65);
    // Resetting the group removes the name and address that preencher may have set. What is left
    // shows that an NFC-e recipient needs no name or address elements, and that the punctuation of
    // the CPF is dropped.
    n.Dest = TDest();
    n.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
    n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
    EXPECT_EQ(escreverDest(n), QStringLiteral("<dest><CPF>12345678909</CPF><indIEDest>9</indIEDest></dest>"));
}

TEST(NFeDest, EstrangeiroEm400) {
    TNFe n;
    preencher(n);
    // Without a document number the foreign recipient gets an empty idEstrangeiro element. The
    // foreign country also makes the writer put 9999999, EXTERIOR and EX in place of the city and
    // state, while the postal code stays as it was.
    n.Dest.CNPJCPF.clear();
    n.Dest.EnderDest.cPais = 1600;
    n.Dest.EnderDest.xPais = QStringLiteral("CHINA");
    TNFeXmlWriter* w = nullptr;
    const QString g = escreverDest(n, &w);
    EXPECT_EQ(g, QStringLiteral(
                     "<dest><idEstrangeiro></idEstrangeiro><xNome>CLIENTE DE TESTE LTDA</xNome><enderDest>"
                     "<xLgr>AV TESTE</xLgr><nro>10</nro><xBairro>CENTRO</xBairro><cMun>9999999</cMun>"
                     "<xMun>EXTERIOR</xMun><UF>EX</UF><CEP>93260000</CEP><cPais>1600</cPais>"
                     "<xPais>CHINA</xPais></enderDest><indIEDest>9</indIEDest></dest>"));
    EXPECT_FALSE(temAlerta(*w, QStringLiteral("ID:E14/")));
    n.Dest.EnderDest.cPais = 1601; // wrong check digit
    // This call replaces the writer, so w is passed again to receive the new one.
    escreverDest(n, &w);
    EXPECT_TRUE(temAlerta(*w, QStringLiteral("ID:E14/cPais")));
}

TEST(NFeDest, InscricaoEstadual) {
    struct Caso {
        double versao;
        int modelo;
        TindIEDest ind;
        const char* ie;
        const char* escrita; // empty: no IE element
    } casos[] = {
        {4.00, 55, TindIEDest::inIsento, "112006603110", ""},
        {4.00, 55, TindIEDest::inContribuinte, "", ""},
        {2.00, 55, TindIEDest::inIsento, "", "<IE></IE>"}, // below 3.10 the indicator becomes "contribuinte"
        {4.00, 55, TindIEDest::inContribuinte, "ISENTO", "<IE>ISENTO</IE>"},
        {4.00, 55, TindIEDest::inContribuinte, "112.006.603.110", "<IE>112006603110</IE>"},
        {4.00, 65, TindIEDest::inContribuinte, "   ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ie);
        TNFe n;
        preencher(n, c.versao, c.modelo);
        n.Dest.indIEDest = c.ind;
        n.Dest.IE = QLatin1String(c.ie);
        const QString g = escreverDest(n);
        if (*c.escrita)
            EXPECT_TRUE(g.contains(QLatin1String(c.escrita))) << qPrintable(g);
        else
            EXPECT_FALSE(g.contains(QStringLiteral("<IE>"))) << qPrintable(g);
        // The indicator element itself exists from layout 3.10 on, so the 2.00 row must not have
        // it.
        EXPECT_EQ(g.contains(QStringLiteral("indIEDest")), c.versao >= 3.10);
    }
}

TEST(NFeDest, ValidacaoDasInscricoesPeloEstadoDoEndereco) {
    TNFe n;
    preencher(n);
    n.Dest.indIEDest = TindIEDest::inContribuinte;
    n.Dest.IE = QStringLiteral("0018000762"); // valid in RS, where the recipient is
    n.Dest.ISUF = QStringLiteral("123456789");
    TNFeXmlWriter* w = nullptr;
    escreverDest(n, &w);
    EXPECT_FALSE(temAlerta(*w, QStringLiteral("ID:E17/")));
    EXPECT_FALSE(temAlerta(*w, QStringLiteral("ID:E18/"))) << "options off";
    // The number stays the same and only the address moves, so the alert below proves that the
    // state of the address picks the rule. The city code moves along with the state.
    n.Dest.EnderDest.UF = QStringLiteral("SP");
    n.Dest.EnderDest.cMun = 3550308;
    // The option belongs to this writer, so the document is written again with it. Calling
    // escreverDest would create a new writer without the option.
    w->Opcoes().ValidarInscricoes = true;
    w->GerarXml();
    EXPECT_TRUE(temAlerta(*w, QStringLiteral("ID:E17/IE(Inscrição Estadual) - Conteúdo inválido")));
    EXPECT_TRUE(temAlerta(*w, QStringLiteral("ID:E18/ISUF")));
}

TEST(NFeDest, LocaisDeRetiradaEEntrega) {
    TNFe n;
    preencher(n);
    TRetirada& r = n.Retirada;
    r.CNPJCPF = QStringLiteral("123"); // short document: not padded, flagged
    r.xLgr = QStringLiteral("RUA A");
    r.nro = QStringLiteral("5");
    r.xBairro = QStringLiteral("CENTRO");
    r.cMun = 3550308;
    r.xMun = QStringLiteral("SAO PAULO");
    r.UF = QStringLiteral("SP");
    r.fone = QStringLiteral("(11) 5555-0000");
    r.IE = QStringLiteral("112.006.603.110");
    TEntrega& e = n.Entrega;
    e.CNPJCPF = QStringLiteral("02536490000170");
    e.xLgr = QStringLiteral("RUA B");
    e.nro = QStringLiteral("6");
    e.xBairro = QStringLiteral("CENTRO");
    // This city code and the state below are wrong on purpose. They raise alerts but are still
    // written, as the reading at the end shows.
    e.cMun = 1234567;
    e.xMun = QStringLiteral("X");
    e.UF = QStringLiteral("ZZ");
    e.cPais = 1058;
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString s = xml(w);
    // Fields left empty, such as the name, the postal code and the country, produce no elements.
    EXPECT_EQ(grupo(s, QStringLiteral("retirada")),
              QStringLiteral("<retirada><CPF>123</CPF><xLgr>RUA A</xLgr><nro>5</nro><xBairro>CENTRO</xBairro>"
                             "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><fone>1155550000</fone>"
                             "<IE>112006603110</IE></retirada>"))
        << qPrintable(grupo(s, QStringLiteral("retirada")));
    EXPECT_TRUE(s.contains(QStringLiteral("</dest><retirada>")));
    // The 14 digits go out as CNPJ, while the three-digit document of the pickup place went out as
    // CPF.
    EXPECT_TRUE(s.contains(QStringLiteral("</retirada><entrega><CNPJ>02536490000170</CNPJ>")));
    EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:F02-F02a/CNPJ-CPF")));
    EXPECT_FALSE(temAlerta(w, QStringLiteral("ID:F11/"))) << "country 0 counts as Brazil";
    EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:G07/cMun")));
    EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:G09/UF")));

    TNFe lido;
    TNFeXmlReader leitor(&lido);
    leitor.Arquivo = s.toUtf8();
    leitor.LerXml();
    EXPECT_EQ(lido.Retirada.CNPJCPF, QStringLiteral("123"));
    // Unlike dest, where a country of 0 is read as 1058, a place keeps its 0.
    EXPECT_EQ(lido.Retirada.cPais, 0) << "no default for the places";
    EXPECT_EQ(lido.Entrega.cPais, 1058);
    EXPECT_EQ(lido.Entrega.cMun, 1234567);
}

TEST(NFeDest, PartesAutorizadas) {
    TNFe n;
    preencher(n);
    // Even positions get a CPF and odd ones a CNPJ. Eleven entries are one more than the limit of
    // 10: the writer still writes all of them and only adds an alert.
    for (int i = 0; i < 11; ++i)
        n.autXML.New()->CNPJCPF = i % 2 ? QStringLiteral("58716523000119") : QStringLiteral("12345678909");
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString s = xml(w);
    EXPECT_EQ(s.count(QStringLiteral("<autXML>")), 11);
    EXPECT_TRUE(
        s.contains(QStringLiteral("</dest><autXML><CPF>12345678909</CPF></autXML><autXML><CNPJ>58716523000119"
                                  "</CNPJ></autXML>")));
    EXPECT_TRUE(
        temAlerta(w, QStringLiteral("ID:G50/autXML() - Número de ocorrências maior que o máximo permitido - "
                                    "Máximo 10")));

    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = s.toUtf8();
    r.LerXml();
    ASSERT_EQ(lido.autXML.Count(), 11);
    EXPECT_EQ(lido.autXML[1]->CNPJCPF, QStringLiteral("58716523000119"));

    // The document owns its list: assigning copies the entries.
    TNFe copia;
    copia.Assign(lido);
    // Changing the source after the copy must not reach the copied entry.
    lido.autXML[0]->CNPJCPF = QStringLiteral("x");
    EXPECT_EQ(copia.autXML[0]->CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_NE(copia.autXML[0], lido.autXML[0]);
}

TEST(NFeDest, LeituraSemDest) {
    TNFe n;
    TNFeXmlReader r(&n);
    r.Arquivo = QByteArrayLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" "
                                  "versao=\"4.00\"><ide/></infNFe></NFe>");
    r.LerXml();
    // A document without a dest group still ends with a definite indicator.
    EXPECT_EQ(n.Dest.indIEDest, TindIEDest::inNaoContribuinte);

    TNFe v2;
    TNFeXmlReader r2(&v2);
    // The empty CNPJ must not hide the CPF after it. Layout 2.00 has no idEstrangeiro, indIEDest
    // or IM, so their content is ignored and the indicator becomes inContribuinte in spite of the
    // 2 in the text.
    r2.Arquivo = QByteArrayLiteral(
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" "
        "versao=\"2.00\"><dest><CNPJ></CNPJ><CPF>12345678909</CPF>"
        "<idEstrangeiro>X1</idEstrangeiro><indIEDest>2</indIEDest><IM>9</IM>"
        "<email>a@b.c</email><enderDest><cPais>0</cPais></enderDest></dest></infNFe></NFe>");
    r2.LerXml();
    EXPECT_EQ(v2.Dest.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_TRUE(v2.Dest.idEstrangeiro.isEmpty()) << "layout 2.00 has no idEstrangeiro";
    EXPECT_EQ(v2.Dest.indIEDest, TindIEDest::inContribuinte);
    EXPECT_TRUE(v2.Dest.IM.isEmpty());
    EXPECT_EQ(v2.Dest.Email, QStringLiteral("a@b.c"));
    EXPECT_EQ(v2.Dest.EnderDest.cPais, 1058);
}
