#include "fiscal/nfe/nfe_imposto.h"

#include "fiscal/nfe/nfe_reader.h"
#include "nfe_model_fixture.h"

#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_imposto_outros_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// One document with one item; the tests fill the item's taxes and look at its imposto element.
struct Doc {
    TNFe n;
    std::unique_ptr<TNFeXmlWriter> w;

    explicit Doc(double versao = 4.00, int modelo = 55) {
        preencher(n, versao, modelo);
        TDetCollectionItem* d = n.Det.New();
        d->Prod.nItem = 1;
        d->Prod.cProd = QStringLiteral("1");
        d->Prod.xProd = QStringLiteral("PRODUTO");
        d->Prod.CFOP = QStringLiteral("5102");
        imposto().ICMS.CST = TCSTIcms::cst00;
    }
    TImposto& imposto() { return n.Det[0]->Imposto; }
    QString escrever() {
        w = std::make_unique<TNFeXmlWriter>(n);
        w->GerarXml();
        return grupo(xml(*w), QStringLiteral("imposto"));
    }
    QString de(const char* tag) { return grupo(escrever(), QString::fromUtf8(tag)); }
    bool alerta(const QString& trecho) { return temAlerta(*w, trecho); }
    TImposto lerDeVolta() {
        TNFe lido;
        TNFeXmlReader r(&lido);
        r.Arquivo = xml(*w).toUtf8();
        r.LerXml();
        TImposto i;
        i.Assign(lido.Det[0]->Imposto);
        return i;
    }
};

} // namespace

TEST(NFeImpostoIPI, FormaEscolhidaPeloCodigoEValores) {
    using C = TDFeCstIpi;
    struct Caso {
        int modelo;
        bool naoTributado; // GerarTagIPIparaNaoTributado
        C cst;
        QString cEnq;
        double vBC, pIPI, qUnid, vUnid, vIPI;
        const char* esperado; // empty: no IPI
        bool conflito;        // "<vBC> e <pIPI>" alert
    } casos[] = {
        {65, true, C::ipi50, "999", 100, 10, 0, 0, 10, "", false},
        {55, true, C::ipi00, "", 0, 0, 0, 0, 0, "", false},
        {55, true, C::ipi00, "999", 0, 0, 0, 0, 0,
         "<IPI><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI>"
         "</IPITrib></IPI>",
         false},
        {55, false, C::ipi53, "", 0, 0, 0, 0, 0, "", false},
        {55, true, C::ipi53, "", 0, 0, 0, 0, 0, "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>",
         false},
        {55, true, C::ipi50, "101", 100, 10, 0, 0, 10,
         "<IPI><cEnq>101</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI>"
         "</IPITrib></IPI>",
         false},
        {55, true, C::ipi99, "", 0, 0, 2, 5, 10,
         "<IPI><cEnq>999</cEnq><IPITrib><CST>99</CST><qUnid>2.0000</qUnid><vUnid>5.0000</vUnid>"
         "<vIPI>10.00</vIPI></IPITrib></IPI>",
         false},
        {55, true, C::ipi00, "", 100, 10, 2, 5, 10,
         "<IPI><cEnq>999</cEnq><IPITrib><CST>00</CST><qUnid>2.0000</qUnid><vUnid>5.0000</vUnid>"
         "<vIPI>10.00</vIPI></IPITrib></IPI>",
         true},
    };
    for (const Caso& c : casos) {
        Doc d(4.00, c.modelo);
        TIPI& ipi = d.imposto().IPI;
        ipi.CST = c.cst;
        ipi.cEnq = c.cEnq;
        ipi.vBC = c.vBC;
        ipi.pIPI = c.pIPI;
        ipi.qUnid = c.qUnid;
        ipi.vUnid = c.vUnid;
        ipi.vIPI = c.vIPI;
        auto w = std::make_unique<TNFeXmlWriter>(d.n);
        w->Opcoes().GerarTagIPIparaNaoTributado = c.naoTributado;
        w->GerarXml();
        d.w = std::move(w);
        EXPECT_EQ(grupo(xml(*d.w), QStringLiteral("IPI")), QLatin1String(c.esperado))
            << CstIpiToStr(c.cst).toStdString() << " " << c.modelo;
        EXPECT_EQ(d.alerta(QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto")),
                  c.conflito)
            << CstIpiToStr(c.cst).toStdString();
        if (*c.esperado)
            EXPECT_FALSE(d.n.Det[0]->Imposto.IPI.cEnq.isEmpty()) << "an empty code is kept as 999";
    }
}

TEST(NFeImpostoIPI, CamposDeEnquadramentoELeitura) {
    Doc d(3.10);
    TIPI& ipi = d.imposto().IPI;
    ipi.clEnq = QStringLiteral("A1");
    ipi.CNPJProd = QStringLiteral("58716523000119");
    ipi.cSelo = QStringLiteral("SELO9");
    ipi.qSelo = 3;
    ipi.cEnq = QStringLiteral("301");
    ipi.CST = TDFeCstIpi::ipi50;
    ipi.vBC = 200;
    ipi.pIPI = 5;
    ipi.vIPI = 10;
    EXPECT_EQ(d.de("IPI"),
              QStringLiteral("<IPI><clEnq>A1</clEnq><CNPJProd>58716523000119</CNPJProd>"
                             "<cSelo>SELO9</cSelo><qSelo>3</qSelo><cEnq>301</cEnq><IPITrib>"
                             "<CST>50</CST><vBC>200.00</vBC><pIPI>5.0000</pIPI><vIPI>10.00</vIPI>"
                             "</IPITrib></IPI>"));
    const TIPI lido = d.lerDeVolta().IPI;
    EXPECT_EQ(lido.clEnq, ipi.clEnq);
    EXPECT_EQ(lido.CNPJProd, ipi.CNPJProd);
    EXPECT_EQ(lido.cSelo, ipi.cSelo);
    EXPECT_EQ(lido.qSelo, 3);
    EXPECT_EQ(lido.cEnq, ipi.cEnq);
    EXPECT_EQ(lido.CST, TDFeCstIpi::ipi50);
    EXPECT_EQ(lido.vBC, ipi.vBC);
    EXPECT_EQ(lido.pIPI, ipi.pIPI);
    EXPECT_EQ(lido.vIPI, ipi.vIPI);

    Doc v4;
    v4.imposto().IPI = ipi;
    EXPECT_FALSE(v4.de("IPI").contains(QLatin1String("clEnq"))) << "the class is gone from layout 4.00";
}

TEST(NFeImpostoIPI, LeituraSemFormaUsaOTipoDaNota) {
    for (const TTipoNFe tp : {TTipoNFe::tnSaida, TTipoNFe::tnEntrada}) {
        Doc d;
        d.n.Ide.tpNF = tp;
        d.imposto().IPI.cEnq = QStringLiteral("999");
        d.imposto().IPI.CST = TDFeCstIpi::ipi50;
        d.escrever();
        QString s = xml(*d.w);
        s.replace(QRegularExpression(QStringLiteral("<IPITrib>.*</IPITrib>")), QString());
        TNFe lido;
        TNFeXmlReader r(&lido);
        r.Arquivo = s.toUtf8();
        r.LerXml();
        EXPECT_EQ(lido.Det[0]->Imposto.IPI.CST,
                  tp == TTipoNFe::tnSaida ? TDFeCstIpi::ipi03 : TDFeCstIpi::ipi53);
    }
}

TEST(NFeImpostoII, ImportacaoEscreveMesmoZerado) {
    struct Caso {
        const char* cfop;
        double vIOF;
        const char* esperado;
    } casos[] = {
        {"3102", 0, "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"},
        {"3.102", 0, "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"},
        {"5102", 0, ""},
        {"5102", 1.5, "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>1.50</vIOF></II>"},
    };
    for (const Caso& c : casos) {
        Doc d;
        d.n.Det[0]->Prod.CFOP = QString::fromUtf8(c.cfop);
        d.imposto().II.vIOF = c.vIOF;
        EXPECT_EQ(d.de("II"), QLatin1String(c.esperado)) << c.cfop;
    }
    Doc d;
    TII& ii = d.imposto().II;
    ii.vBc = 1000;
    ii.vDespAdu = 20;
    ii.vII = 60;
    ii.vIOF = 3.38;
    d.escrever();
    const TII lido = d.lerDeVolta().II;
    EXPECT_EQ(lido.vBc, ii.vBc);
    EXPECT_EQ(lido.vDespAdu, ii.vDespAdu);
    EXPECT_EQ(lido.vII, ii.vII);
    EXPECT_EQ(lido.vIOF, ii.vIOF);
}

TEST(NFeImpostoPIS, FormaPeloCodigoEOmissaoNaNFCe) {
    struct Caso {
        int modelo;
        TCSTPis cst;
        double vBC, pPIS, qBCProd, vAliqProd, vPIS;
        const char* esperado;
        bool conflito; // "<vBC> e <pPIS>" alert
    } casos[] = {
        {55, TCSTPis::pis01, 0, 0, 0, 0, 0,
         "<PIS><PISAliq><CST>01</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISAliq></PIS>",
         false},
        {65, TCSTPis::pis01, 0, 0, 0, 0, 0, "", false},
        {65, TCSTPis::pis02, 100, 1.65, 0, 0, 1.65,
         "<PIS><PISAliq><CST>02</CST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>",
         false},
        {55, TCSTPis::pis03, 0, 0, 10, 0.5, 5,
         "<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>5.00</vPIS>"
         "</PISQtde></PIS>",
         false},
        {55, TCSTPis::pis07, 100, 1.65, 10, 0.5, 5, "<PIS><PISNT><CST>07</CST></PISNT></PIS>", false},
        {65, TCSTPis::pis04, 0, 0, 0, 0, 0, "<PIS><PISNT><CST>04</CST></PISNT></PIS>", false},
        {65, TCSTPis::pis49, 0, 0, 0, 0, 0,
         "<PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>",
         false},
        {65, TCSTPis::pis50, 0, 0, 0, 0, 0, "", false},
        {65, TCSTPis::pis99, 0, 0, 0, 0, 0,
         "<PIS><PISOutr><CST>99</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>",
         false},
        {55, TCSTPis::pis99, 100, 0, 3, 0, 1,
         "<PIS><PISOutr><CST>99</CST><qBCProd>3.0000</qBCProd><vAliqProd>0.0000</vAliqProd><vPIS>1.00</vPIS>"
         "</PISOutr></PIS>",
         true},
        {55, TCSTPis::pis70, 50, 2, 0, 0, 1,
         "<PIS><PISOutr><CST>70</CST><vBC>50.00</vBC><pPIS>2.0000</pPIS><vPIS>1.00</vPIS></PISOutr></PIS>",
         false},
    };
    for (const Caso& c : casos) {
        Doc d(4.00, c.modelo);
        TPIS& p = d.imposto().PIS;
        p.CST = c.cst;
        p.vBC = c.vBC;
        p.pPIS = c.pPIS;
        p.qBCProd = c.qBCProd;
        p.vAliqProd = c.vAliqProd;
        p.vPIS = c.vPIS;
        EXPECT_EQ(d.de("PIS"), QLatin1String(c.esperado))
            << CSTPisToStr(c.cst).toStdString() << " " << c.modelo;
        EXPECT_EQ(d.alerta(QStringLiteral("As TAG <vBC> e <pPIS> não podem ser informadas em conjunto")),
                  c.conflito)
            << CSTPisToStr(c.cst).toStdString();
    }
}

TEST(NFeImpostoCOFINS, MesmasFormasComSeusNomes) {
    struct Caso {
        int modelo;
        TCSTCofins cst;
        double vBC, pCOFINS, qBCProd, vCOFINS;
        const char* esperado;
    } casos[] = {
        {55, TCSTCofins::cof01, 100, 7.6, 0, 7.6,
         "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>7.60</vCOFINS>"
         "</COFINSAliq></COFINS>"},
        {65, TCSTCofins::cof01, 0, 0, 0, 0, ""},
        {55, TCSTCofins::cof03, 0, 0, 2, 1,
         "<COFINS><COFINSQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.0000</vAliqProd>"
         "<vCOFINS>1.00</vCOFINS></COFINSQtde></COFINS>"},
        {55, TCSTCofins::cof06, 100, 7.6, 0, 7.6, "<COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS>"},
        {55, TCSTCofins::cof98, 100, 7.6, 2, 7.6,
         "<COFINS><COFINSOutr><CST>98</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.0000</vAliqProd>"
         "<vCOFINS>7.60</vCOFINS></COFINSOutr></COFINS>"},
    };
    for (const Caso& c : casos) {
        Doc d(4.00, c.modelo);
        TCOFINS& p = d.imposto().COFINS;
        p.CST = c.cst;
        p.vBC = c.vBC;
        p.pCOFINS = c.pCOFINS;
        p.qBCProd = c.qBCProd;
        p.vCOFINS = c.vCOFINS;
        EXPECT_EQ(d.de("COFINS"), QLatin1String(c.esperado)) << CSTCofinsToStr(c.cst).toStdString();
    }
    Doc d;
    d.imposto().COFINS.CST = TCSTCofins::cof99;
    d.imposto().COFINS.vBC = 10;
    d.imposto().COFINS.qBCProd = 1;
    d.escrever();
    EXPECT_TRUE(d.alerta(QStringLiteral("Grupo PIS outras operações")));
    EXPECT_TRUE(d.alerta(QStringLiteral("<pCOFINS>")));
}

TEST(NFeImpostoPIS, SubstituicaoTributaria) {
    struct Caso {
        double vBc, pPis, qBCProd, vAliqProd, vPIS;
        TIndSomaPISST ind;
        double versao;
        const char* esperado;
        bool alerta;
    } casos[] = {
        {0, 0, 0, 0, 0, TIndSomaPISST::ispNenhum, 4.00, "", false},
        {0, 0, 0, 0, 3, TIndSomaPISST::ispPISSTCompoe, 4.00, "", false},
        {100, 1.65, 0, 0, 1.65, TIndSomaPISST::ispNenhum, 4.00,
         "<PISST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISST>", false},
        {100, 1.65, 0, 0, 1.65, TIndSomaPISST::ispPISSTCompoe, 4.00,
         "<PISST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS><indSomaPISST>1</indSomaPISST></PISST>",
         false},
        {100, 1.65, 0, 0, 1.65, TIndSomaPISST::ispPISSTCompoe, 3.10,
         "<PISST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISST>", false},
        {100, 1.65, 4, 0.25, 1, TIndSomaPISST::ispPISSTNaoCompoe, 4.00,
         "<PISST><qBCProd>4.0000</qBCProd><vAliqProd>0.2500</vAliqProd><vPIS>1.00</vPIS>"
         "<indSomaPISST>0</indSomaPISST></PISST>",
         true},
    };
    for (const Caso& c : casos) {
        Doc d(c.versao);
        TPISST& s = d.imposto().PISST;
        s.vBc = c.vBc;
        s.pPis = c.pPis;
        s.qBCProd = c.qBCProd;
        s.vAliqProd = c.vAliqProd;
        s.vPIS = c.vPIS;
        s.indSomaPISST = c.ind;
        const QString imposto = d.escrever();
        EXPECT_EQ(grupo(imposto, QStringLiteral("PISST")), QLatin1String(c.esperado)) << c.esperado;
        EXPECT_EQ(imposto.count(QStringLiteral("<PISST>")), *c.esperado ? 1 : 0);
        EXPECT_EQ(d.alerta(QStringLiteral("R01")), c.alerta) << c.esperado;
    }
    Doc d;
    TCOFINSST& s = d.imposto().COFINSST;
    s.vBC = 10;
    s.pCOFINS = 3;
    s.qBCProd = 1;
    s.vCOFINS = 0.3;
    s.indSomaCOFINSST = TIndSomaCOFINSST::iscCOFINSSTCompoe;
    EXPECT_EQ(d.de("COFINSST"),
              QStringLiteral("<COFINSST><qBCProd>1.0000</qBCProd><vAliqProd>0.0000</vAliqProd>"
                             "<vCOFINS>0.30</vCOFINS><indSomaCOFINSST>1</indSomaCOFINSST>"
                             "</COFINSST>"));
    EXPECT_TRUE(d.alerta(QStringLiteral("Grupo de COFINS Substituição Tributária")));
}

TEST(NFeImpostoPIS, LeituraDeVoltaEOrdemNoImposto) {
    Doc d;
    TImposto& i = d.imposto();
    i.PIS.CST = TCSTPis::pis03;
    i.PIS.qBCProd = 10;
    i.PIS.vAliqProd = 0.1234;
    i.PIS.vPIS = 1.23;
    i.PISST.vBc = 50;
    i.PISST.pPis = 1;
    i.PISST.vPIS = 0.5;
    i.PISST.indSomaPISST = TIndSomaPISST::ispPISSTNaoCompoe;
    i.COFINS.CST = TCSTCofins::cof99;
    i.COFINS.vBC = 100;
    i.COFINS.pCOFINS = 7.6;
    i.COFINS.vCOFINS = 7.6;
    i.COFINSST.qBCProd = 2;
    i.COFINSST.vAliqProd = 0.5;
    i.COFINSST.vCOFINS = 1;
    i.IPI.cEnq = QStringLiteral("999");
    i.IPI.CST = TDFeCstIpi::ipi52;
    const QString s = d.escrever();
    const QStringList ordem = {"<ICMS>", "<IPI>", "<PIS>", "<PISST>", "<COFINS>", "<COFINSST>"};
    int pos = -1;
    for (const QString& tag : ordem) {
        const int p = s.indexOf(tag);
        EXPECT_GT(p, pos) << tag.toStdString();
        pos = p;
    }
    const TImposto l = d.lerDeVolta();
    EXPECT_EQ(l.PIS.CST, TCSTPis::pis03);
    EXPECT_EQ(l.PIS.qBCProd, i.PIS.qBCProd);
    EXPECT_EQ(l.PIS.vAliqProd, i.PIS.vAliqProd);
    EXPECT_EQ(l.PIS.vPIS, i.PIS.vPIS);
    EXPECT_EQ(l.PISST.vBc, i.PISST.vBc);
    EXPECT_EQ(l.PISST.pPis, i.PISST.pPis);
    EXPECT_EQ(l.PISST.vPIS, i.PISST.vPIS);
    EXPECT_EQ(l.PISST.indSomaPISST, TIndSomaPISST::ispPISSTNaoCompoe);
    EXPECT_EQ(l.COFINS.CST, TCSTCofins::cof99);
    EXPECT_EQ(l.COFINS.vBC, i.COFINS.vBC);
    EXPECT_EQ(l.COFINS.pCOFINS, i.COFINS.pCOFINS);
    EXPECT_EQ(l.COFINS.vCOFINS, i.COFINS.vCOFINS);
    EXPECT_EQ(l.COFINSST.qBCProd, i.COFINSST.qBCProd);
    EXPECT_EQ(l.COFINSST.vAliqProd, i.COFINSST.vAliqProd);
    EXPECT_EQ(l.COFINSST.vCOFINS, i.COFINSST.vCOFINS);
    EXPECT_EQ(l.COFINSST.indSomaCOFINSST, TIndSomaCOFINSST::iscNenhum);
    EXPECT_EQ(l.IPI.CST, TDFeCstIpi::ipi52);

    // A code outside the PIS list reads as 01.
    QString x = xml(*d.w);
    x.replace(QStringLiteral("<PISQtde><CST>03</CST>"), QStringLiteral("<PISQtde><CST>00</CST>"));
    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = x.toUtf8();
    r.LerXml();
    EXPECT_EQ(lido.Det[0]->Imposto.PIS.CST, TCSTPis::pis01);
}

TEST(NFeImpostoISSQN, CaminhoDeServicoEConteudo) {
    Doc d;
    d.imposto().ISSQN.cListServ = QStringLiteral("14.01");
    const QString s = d.escrever();
    EXPECT_FALSE(s.contains(QLatin1String("<ICMS>"))) << "a service carries ISSQN in place of ICMS";
    EXPECT_EQ(grupo(s, QStringLiteral("ISSQN")),
              QStringLiteral("<ISSQN><vBC>0.00</vBC><vAliq>0.0000</vAliq><vISSQN>0.00</vISSQN>"
                             "<cMunFG>0000000</cMunFG><cListServ>14.01</cListServ><indISS>1</indISS>"
                             "<indIncentivo>1</indIncentivo></ISSQN>"));
    EXPECT_TRUE(d.alerta(QStringLiteral("Código do Município FG")));

    struct Caso {
        double versao;
        TDFeISSQNcSitTrib sit;
        const char* lista;
        bool servico;
        bool comSitTrib;
    } casos[] = {
        {3.00, TDFeISSQNcSitTrib::ISSQNcSitTribVazio, "1401", false, false},
        {2.00, TDFeISSQNcSitTrib::ISSQNcSitTribNORMAL, "1401", true, true},
        {4.00, TDFeISSQNcSitTrib::ISSQNcSitTribISENTA, "", true, false},
    };
    for (const Caso& c : casos) {
        Doc e(c.versao);
        TISSQN& i = e.imposto().ISSQN;
        i.cSitTrib = c.sit;
        i.cListServ = QString::fromUtf8(c.lista);
        i.cMunFG = 3550308;
        i.vBC = 100;
        e.imposto().II.vII = 1;
        const QString x = e.escrever();
        EXPECT_EQ(x.contains(QLatin1String("<ISSQN>")), c.servico) << c.versao;
        EXPECT_EQ(x.contains(QLatin1String("<ICMS>")), !c.servico) << c.versao;
        EXPECT_EQ(x.contains(QLatin1String("<II>")), !c.servico) << c.versao;
        EXPECT_EQ(x.contains(QLatin1String("<cSitTrib>")), c.comSitTrib) << c.versao;
    }
}

TEST(NFeImpostoISSQN, ListaDeServicosEMunicipio) {
    struct Caso {
        bool validar;
        const char* lista;
        int cMunFG;
        bool alertaLista;
        const char* alertaTamanho;
    } casos[] = {
        {true, "14.01", 1234, false, nullptr},
        {true, "99.99", 3550308, true, nullptr},
        {false, "99.99", 3550308, false, nullptr},
        {false, "1401", 3550308, false, "Tamanho menor que o mínimo"},
    };
    for (const Caso& c : casos) {
        Doc d;
        TISSQN& i = d.imposto().ISSQN;
        i.cListServ = QString::fromUtf8(c.lista);
        i.cMunFG = c.cMunFG;
        d.w = std::make_unique<TNFeXmlWriter>(d.n);
        d.w->Opcoes().ValidarListaServicos = c.validar;
        d.w->GerarXml();
        const QString s = grupo(xml(*d.w), QStringLiteral("ISSQN"));
        EXPECT_TRUE(s.contains(QStringLiteral("<cListServ>%1</cListServ>").arg(QLatin1String(c.lista))))
            << c.lista;
        EXPECT_TRUE(s.contains(QStringLiteral("<cMunFG>%1</cMunFG>").arg(c.cMunFG, 7, 10, QLatin1Char('0'))));
        bool listaRecusada = false;
        for (const QString& a : d.w->ListaDeAlertas())
            listaRecusada = listaRecusada || (a.contains(QStringLiteral("Lista Prestação de Serviços")) &&
                                              a.contains(QStringLiteral("Conteúdo inválido")));
        EXPECT_EQ(listaRecusada, c.alertaLista) << c.lista;
        if (c.alertaTamanho)
            EXPECT_TRUE(d.alerta(QString::fromUtf8(c.alertaTamanho)));
    }
}

TEST(NFeImpostoISSQN, LeituraDeVolta) {
    Doc d;
    TISSQN& i = d.imposto().ISSQN;
    i.vBC = 100;
    i.vAliq = 5;
    i.vISSQN = 5;
    i.cMunFG = 3550308;
    i.cListServ = QStringLiteral("14.01");
    i.vDeducao = 1;
    i.vOutro = 2;
    i.vDescIncond = 3;
    i.vDescCond = 4;
    i.vISSRet = 0.5;
    i.indISS = TDFeindISS::iiExportacao;
    i.cServico = QStringLiteral("0107");
    i.cMun = 3550308;
    i.cPais = 1058;
    i.nProcesso = QStringLiteral("PROC-9");
    i.indIncentivo = TindIncentivo::iiNao;
    const QString escrito = d.escrever();
    const TISSQN l = d.lerDeVolta().ISSQN;
    EXPECT_EQ(l.vBC, i.vBC);
    EXPECT_EQ(l.vAliq, i.vAliq);
    EXPECT_EQ(l.vISSQN, i.vISSQN);
    EXPECT_EQ(l.cMunFG, i.cMunFG);
    EXPECT_EQ(l.cListServ, i.cListServ);
    EXPECT_EQ(l.vDeducao, i.vDeducao);
    EXPECT_EQ(l.vOutro, i.vOutro);
    EXPECT_EQ(l.vDescIncond, i.vDescIncond);
    EXPECT_EQ(l.vDescCond, i.vDescCond);
    EXPECT_EQ(l.vISSRet, i.vISSRet);
    EXPECT_EQ(l.indISS, TDFeindISS::iiExportacao);
    EXPECT_EQ(l.cServico, i.cServico);
    EXPECT_EQ(l.cMun, i.cMun);
    EXPECT_EQ(l.cPais, i.cPais);
    EXPECT_EQ(l.nProcesso, i.nProcesso);
    EXPECT_EQ(l.indIncentivo, TindIncentivo::iiNao);

    QString x = xml(*d.w);
    x.remove(QStringLiteral("<indIncentivo>2</indIncentivo>"));
    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = x.toUtf8();
    r.LerXml();
    EXPECT_EQ(lido.Det[0]->Imposto.ISSQN.indIncentivo, TindIncentivo::iiSim);
}

TEST(NFeImpostoDevol, PercentualEIPIDevolvido) {
    Doc d;
    d.n.Det[0]->pDevol = 100;
    TNFeXmlWriter w(d.n);
    const auto no = w.GerarImpostoDevol(0);
    ASSERT_TRUE(no);
    EXPECT_EQ(QString::fromUtf8(no->OuterXml()),
              QStringLiteral("<impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>0.00</vIPIDevol></IPI>"
                             "</impostoDevol>"));

    // The item writes it after its taxes only when some goods are returned, and the reader takes it back.
    d.n.Det[0]->vIPIDevol = 12.5;
    d.escrever();
    const QString x = xml(*d.w);
    EXPECT_TRUE(x.contains(QStringLiteral("</imposto><impostoDevol><pDevol>100.00</pDevol>")))
        << x.toStdString();
    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = x.toUtf8();
    r.LerXml();
    EXPECT_EQ(lido.Det[0]->pDevol, Currency(100));
    EXPECT_EQ(lido.Det[0]->vIPIDevol, Currency(12.5));
    d.n.Det[0]->pDevol = 0;
    d.escrever();
    EXPECT_FALSE(xml(*d.w).contains(QStringLiteral("impostoDevol")));
}

} // namespace nfe_imposto_outros_test
