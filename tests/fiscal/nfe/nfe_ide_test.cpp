#include "fiscal/nfe/nfe_ide.h"

#include "fiscal/nfe/nfe_reader.h"
#include "nfe_model_fixture.h"

#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_ide_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

QString escreverIde(TNFe& n, TNFeXmlWriter* wOut = nullptr) {
    fusoPCN();
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString g = grupo(xml(w), QStringLiteral("ide"));
    if (wOut)
        wOut->ListaDeAlertas() = w.ListaDeAlertas();
    return g;
}

void ler(TNFe& n, const QString& texto) {
    TNFeXmlReader r(&n);
    r.Arquivo = texto.toUtf8();
    r.LerXml();
}

} // namespace

// The whole group as the layout 4.00 rules build it, with every optional element present.
TEST(NFeIde, Grupo400Completo) {
    TNFe n;
    preencher(n);
    TIde& ide = n.Ide;
    ide.dSaiEnt = QDateTime(QDate(2024, 5, 11), QTime(8, 0));
    ide.dPrevEntrega = QDate(2024, 5, 20);
    ide.cMunFGIBS = 3550308;
    ide.finNFe = TDFeFinalidadeNFe::fnDebito;
    ide.tpNFDebito = TtpNFDebito::tdMultaJuros;
    ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
    ide.xJust = QStringLiteral("Falha de comunicacao com a SEFAZ");
    ide.dhCont = QDateTime(QDate(2024, 5, 10), QTime(14, 0));
    ide.tpEmis = TRUVeTipoEmissao::teSVCAN;
    ide.NFref.New()->refNFe = QStringLiteral("35170358716523000119550010000000301000000300");
    ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
    ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
    ide.gCompraGov.pRedutor = 12.5;
    ide.gPagAntecipado.New()->refNFe = QStringLiteral("43180906929383000163550010000000261000010301");
    TNFeXmlWriter alertas(n);
    const QString g = escreverIde(n, &alertas);
    const QString cDV = QString::number(n.Ide.cDV);
    EXPECT_EQ(
        g,
        QStringLiteral(
            "<ide><cUF>35</cUF><cNF>12345678</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie>"
            "<nNF>30</nNF><dhEmi>2024-05-10T14:30:00-03:00</dhEmi><dhSaiEnt>2024-05-11T08:00:00-03:00</"
            "dhSaiEnt>"
            "<dPrevEntrega>2024-05-20</dPrevEntrega><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
            "<cMunFGIBS>3550308</cMunFGIBS><tpImp>1</tpImp><tpEmis>6</tpEmis><cDV>%1</cDV><tpAmb>1</tpAmb>"
            "<finNFe>6</finNFe><tpNFDebito>04</tpNFDebito><indFinal>1</indFinal><indPres>1</indPres>"
            "<indIntermed>1</indIntermed><procEmi>0</procEmi><verProc>Talvex 1.0</verProc>"
            "<dhCont>2024-05-10T14:00:00-03:00</dhCont><xJust>Falha de comunicacao com a SEFAZ</xJust>"
            "<NFref><refNFe>35170358716523000119550010000000301000000300</refNFe></NFref>"
            "<gCompraGov><tpEnteGov>4</tpEnteGov><pRedutor>12.5000</pRedutor><tpOperGov>1</tpOperGov></"
            "gCompraGov>"
            "<gPagAntecipado><refNFe>43180906929383000163550010000000261000010301</refNFe></gPagAntecipado>"
            "</ide>")
            .arg(cDV));
    EXPECT_TRUE(alertas.ListaDeAlertas().isEmpty()) << qPrintable(alertas.ListaDeAlertas().join('\n'));

    // Read back into a new document, the same group comes out again.
    TNFe lido;
    TNFeXmlWriter w(n);
    w.GerarXml();
    ler(lido, xml(w));
    // The clock time written, now with the offset it was written with.
    EXPECT_EQ(lido.Ide.dEmi, QDateTime(n.Ide.dEmi.date(), n.Ide.dEmi.time(), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(lido.Ide.dEmi.offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(lido.Ide.tpNFDebito, TtpNFDebito::tdMultaJuros);
    EXPECT_EQ(lido.Ide.indIntermed, TindIntermed::iiOperacaoComIntermediador);
    EXPECT_EQ(lido.Ide.tpEmis, TRUVeTipoEmissao::teSVCAN);
    EXPECT_DOUBLE_EQ(lido.Ide.gCompraGov.pRedutor, 12.5);
    ASSERT_EQ(lido.Ide.gPagAntecipado.Count(), 1);
    EXPECT_EQ(escreverIde(lido), g);
}

// Which elements each layout version writes.
TEST(NFeIde, ElementosPorVersaoEModelo) {
    struct Caso {
        double versao;
        int modelo;
        bool saida;
        QStringList presentes, ausentes;
    } casos[] = {
        {2.00,
         55,
         true,
         {"<indPag>0</indPag>", "<dEmi>2024-05-10</dEmi>", "<dSaiEnt>2024-05-11</dSaiEnt>",
          "<hSaiEnt>08:00:00</hSaiEnt>"},
         {"<dhEmi>", "<idDest>", "<indFinal>", "<indPres>", "<indIntermed>"}},
        {3.10,
         55,
         true,
         {"<indPag>0</indPag>", "<dhEmi>2024-05-10T14:30:00-03:00</dhEmi>",
          "<dhSaiEnt>2024-05-11T08:00:00-03:00</dhSaiEnt>", "<idDest>1</idDest>", "<indFinal>1</indFinal>"},
         {"<dEmi>", "<hSaiEnt>", "<indIntermed>"}},
        {4.00, 55, false, {"<dhEmi>"}, {"<indPag>", "<dhSaiEnt>", "<dSaiEnt>"}},
        {4.00, 65, true, {"<dhEmi>"}, {"<dhSaiEnt>", "<indIntermed>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.versao);
        TNFe n;
        preencher(n, c.versao, c.modelo);
        if (c.saida) {
            n.Ide.dSaiEnt = QDateTime(QDate(2024, 5, 11), QTime(8, 0));
            n.Ide.hSaiEnt = QTime(8, 0);
        }
        const QString g = escreverIde(n);
        for (const QString& p : c.presentes)
            EXPECT_TRUE(g.contains(p)) << qPrintable(p) << "\n" << qPrintable(g);
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(g.contains(a)) << qPrintable(a);
    }
}

TEST(NFeIde, ContingenciaSoComJustificativa) {
    TNFe n;
    preencher(n);
    EXPECT_FALSE(escreverIde(n).contains(QStringLiteral("dhCont")));
    n.Ide.xJust = QStringLiteral("Sem internet no momento");
    EXPECT_TRUE(escreverIde(n).contains(QStringLiteral("<dhCont>1899-12-30T00:00:00-03:00</dhCont>")));
    TNFe antiga;
    preencher(antiga, 2.00);
    antiga.Ide.xJust = QStringLiteral("Sem internet no momento");
    EXPECT_TRUE(escreverIde(antiga).contains(QStringLiteral("<dhCont>1899-12-30T00:00:00</dhCont>")));
}

TEST(NFeIde, DocumentosReferenciados) {
    TNFe n;
    preencher(n);
    TNFrefCollectionItem* ambos = n.Ide.NFref.New();
    ambos->refNFe = QStringLiteral("35170358716523000119550010000000301000000300");
    ambos->RefNF = {35, QStringLiteral("1702"), QStringLiteral("58.716.523/0001-19"), 1, 2, 345};
    n.Ide.NFref.New()->refNFeSig = QStringLiteral("3517.0358.7165.2300.0119.5500.1000.0000.3010.0000.0301");
    TNFrefCollectionItem* produtor = n.Ide.NFref.New();
    produtor->RefNFP = {43,
                        QStringLiteral("1813"),
                        QStringLiteral("123.456.789-09"),
                        QStringLiteral("0018000762"),
                        QStringLiteral("4"),
                        0,
                        77};
    TNFrefCollectionItem* ecf = n.Ide.NFref.New();
    ecf->RefECF = {TDFeECFModRef::ECFModRef2D, QStringLiteral("5"), QStringLiteral("1234")};
    ecf->refCTe = QStringLiteral("35170358716523000119570010000000301000000305");
    n.Ide.NFref.New(); // nothing set: an empty NFref
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString g = grupo(xml(w), QStringLiteral("ide"));
    EXPECT_TRUE(g.contains(QStringLiteral(
        "<NFref><refNFe>35170358716523000119550010000000301000000300</refNFe><refNF><cUF>35</cUF><AAMM>1702</"
        "AAMM>"
        "<CNPJ>58716523000119</CNPJ><mod>01</mod><serie>2</serie><nNF>345</nNF></refNF></NFref>"
        "<NFref><refNFeSig>35170358716523000119550010000000301000000301</refNFeSig></NFref>"
        "<NFref><refNFP><cUF>43</cUF><AAMM>1813</AAMM><CPF>12345678909</CPF><IE>0018000762</IE><mod>04</mod>"
        "<serie>0</serie><nNF>77</nNF></refNFP></NFref>"
        "<NFref><refCTe>35170358716523000119570010000000301000000305</refCTe><refECF><mod>2D</mod><nECF>005</"
        "nECF>"
        "<nCOO>001234</nCOO></refECF></NFref><NFref></NFref>")))
        << qPrintable(g);
    // Month 13 of the rural producer's invoice; the CT-e key's check digit is wrong.
    EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:B20c/AAMM(Ano e Mês) - Periodo inválido")));
    EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:B20i/refCTe")));
    EXPECT_FALSE(temAlerta(w, QStringLiteral("ID:B13/")));

    // Reading keeps the model text of the rural producer's invoice as a plain number.
    TNFe lido;
    ler(lido, xml(w));
    ASSERT_EQ(lido.Ide.NFref.Count(), 5);
    EXPECT_EQ(lido.Ide.NFref[0]->RefNF.CNPJ, QStringLiteral("58716523000119"));
    EXPECT_EQ(lido.Ide.NFref[1]->refNFeSig, QStringLiteral("35170358716523000119550010000000301000000301"));
    EXPECT_EQ(lido.Ide.NFref[2]->RefNFP.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(lido.Ide.NFref[2]->RefNFP.modelo, QStringLiteral("4"));
    EXPECT_EQ(lido.Ide.NFref[3]->RefECF.modelo, TDFeECFModRef::ECFModRef2D);
    EXPECT_EQ(lido.Ide.NFref[3]->RefECF.nCOO, QStringLiteral("001234"));
}

TEST(NFeIde, ModeloDaNotaReferenciadaPorVersao) {
    for (double versao : {3.10, 4.00}) {
        TNFe n;
        preencher(n, versao);
        n.Ide.NFref.New()->RefNF = {35, QStringLiteral("1702"), QStringLiteral("58716523000119"), 2, 1, 1};
        TNFeXmlWriter w(n);
        w.GerarXml();
        EXPECT_EQ(temAlerta(w, QStringLiteral("Modelo de documento inválido")), versao < 4.0) << versao;
    }
}

TEST(NFeIde, ListasAcimaDoLimiteSaoEscritasComAlerta) {
    TNFe n;
    preencher(n);
    for (int i = 0; i < 1000; ++i)
        n.Ide.NFref.New()->refNFe = QStringLiteral("35170358716523000119550010000000301000000300");
    for (int i = 0; i < 100; ++i)
        n.Ide.gPagAntecipado.New()->refNFe = QStringLiteral("43180906929383000163550010000000261000010301");
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString s = xml(w);
    EXPECT_EQ(s.count(QStringLiteral("<NFref>")), 1000);
    EXPECT_EQ(s.count(QStringLiteral("<refNFe>43180906929383000163550010000000261000010301</refNFe>")), 100);
    EXPECT_TRUE(
        temAlerta(w, QStringLiteral("ID:B12a/NFref(Quantidade de Documento Fiscal) - Número de ocorrências "
                                    "maior que o máximo permitido - Máximo 999")));
    EXPECT_TRUE(
        temAlerta(w, QStringLiteral("ID:BB02/refNFe(Chave de acesso das NF-e referenciadas) - Número de "
                                    "ocorrências maior que o máximo permitido - Máximo 99")));
}

TEST(NFeIde, CompraGovernamentalPrecisaDosDoisCodigos) {
    TNFe n;
    preencher(n);
    n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
    EXPECT_FALSE(escreverIde(n).contains(QStringLiteral("gCompraGov")));
}

TEST(NFeIde, MunicipioIBSInvalidoTemAlertaB12) {
    TNFe n;
    preencher(n);
    n.Ide.cMunFGIBS = 3550309;
    TNFeXmlWriter w(n);
    w.GerarXml();
    EXPECT_TRUE(xml(w).contains(QStringLiteral("<cMunFGIBS>3550309</cMunFGIBS>")));
    EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:B12/cMunFGIBS")));
}

TEST(NFeIde, LeituraDeCodigos) {
    const QString base = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe "
                                        "Id=\"NFe1\" versao=\"4.00\"><ide><cUF>35</cUF>"
                                        "<cNF>00000000</cNF>%1</ide></infNFe></NFe>");
    {
        TNFe n;
        ler(n, base.arg(QString()));
        EXPECT_EQ(n.Ide.tpNFDebito, TtpNFDebito::tdNenhum);
        EXPECT_EQ(n.Ide.indPag, TDFeIndicadorPagamento::ipNenhum);
        EXPECT_EQ(n.Ide.indIntermed, TindIntermed::iiSemOperacao);
        // A zero code is written back as zeros, not replaced by a random one.
        preencher(n);
        n.Ide.cNF = -2;
        TNFeXmlWriter w(n);
        w.GerarXml();
        EXPECT_TRUE(xml(w).contains(QStringLiteral("<cNF>00000000</cNF>")));
    }
    {
        TNFe n;
        ler(n, base.arg(QStringLiteral("<cNF>1</cNF>")));
        EXPECT_EQ(n.Ide.cNF, -2) << "the first cNF wins";
    }
    for (const char* ruim : {"<tpNFDebito>1</tpNFDebito>", "<indPag>3</indPag>",
                             "<gCompraGov><tpEnteGov>9</tpEnteGov></gCompraGov>"}) {
        TNFe n;
        EXPECT_THROW(ler(n, base.arg(QLatin1String(ruim))), ERUVeException) << ruim;
    }
    TNFe n;
    ler(n, base.arg(QStringLiteral("<tpImp>7</tpImp><idDest>x</idDest><finNFe>6</finNFe>")));
    EXPECT_EQ(n.Ide.tpImp, talvex::dfe::TRUVeTipoImpressao::tiSemGeracao);
    EXPECT_EQ(n.Ide.idDest, TDFeDestinoOperacao::doInterna);
    EXPECT_EQ(n.Ide.finNFe, TDFeFinalidadeNFe::fnDebito);
}

} // namespace nfe_ide_test
