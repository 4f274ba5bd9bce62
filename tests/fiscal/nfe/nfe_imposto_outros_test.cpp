#include "fiscal/nfe/nfe_imposto.h"

#include "fiscal/nfe/nfe_reader.h"
#include "nfe_model_fixture.h"

#include <gtest/gtest.h>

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
    } casos[] = {
        {65, true, C::ipi50, "999", 100, 10, 0, 0, 10, ""},
        {55, true, C::ipi00, "", 0, 0, 0, 0, 0, ""},
        {55, true, C::ipi00, "999", 0, 0, 0, 0, 0,
         "<IPI><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI>"
         "</IPITrib></IPI>"},
        {55, false, C::ipi53, "", 0, 0, 0, 0, 0, ""},
        {55, true, C::ipi53, "", 0, 0, 0, 0, 0, "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"},
        {55, true, C::ipi50, "101", 100, 10, 0, 0, 10,
         "<IPI><cEnq>101</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI>"
         "</IPITrib></IPI>"},
        {55, true, C::ipi99, "", 0, 0, 2, 5, 10,
         "<IPI><cEnq>999</cEnq><IPITrib><CST>99</CST><qUnid>2.0000</qUnid><vUnid>5.0000</vUnid>"
         "<vIPI>10.00</vIPI></IPITrib></IPI>"},
        {55, true, C::ipi00, "", 100, 10, 2, 5, 10,
         "<IPI><cEnq>999</cEnq><IPITrib><CST>00</CST><qUnid>2.0000</qUnid><vUnid>5.0000</vUnid>"
         "<vIPI>10.00</vIPI></IPITrib></IPI>"},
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
        const bool conflito = c.vBC + c.pIPI > 0 && c.qUnid + c.vUnid > 0 && *c.esperado;
        EXPECT_EQ(d.alerta(QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto")),
                  conflito)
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
