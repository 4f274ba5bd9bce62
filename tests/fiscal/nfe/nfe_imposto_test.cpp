#include "fiscal/nfe/nfe_imposto.h"

#include "fiscal/nfe/nfe_reader.h"
#include "nfe_model_fixture.h"

#include <gtest/gtest.h>

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// One document with one item; the tests change the item's ICMS and look at its imposto element.
struct Doc {
    TNFe n;
    std::unique_ptr<TNFeXmlWriter> w;

    explicit Doc(double versao = 4.00, TDFeCRT crt = TDFeCRT::crtRegimeNormal) {
        preencher(n, versao);
        n.Emit.CRT = crt;
        TDetCollectionItem* d = n.Det.New();
        d->Prod.nItem = 1;
        d->Prod.cProd = QStringLiteral("1");
        d->Prod.xProd = QStringLiteral("PRODUTO");
        icms().orig = TOrigemMercadoria::oeNacional;
    }
    TICMS& icms() { return n.Det[0]->Imposto.ICMS; }
    TImposto& imposto() { return n.Det[0]->Imposto; }
    QString escrever() {
        w = std::make_unique<TNFeXmlWriter>(n);
        w->GerarXml();
        return grupo(xml(*w), QStringLiteral("imposto"));
    }
    // The inner group of ICMS, tags included.
    QString icmsInterno() {
        const QString s = escrever();
        const int inicio = s.indexOf(QStringLiteral("<ICMS>")) + 6;
        return inicio < 6 ? QString() : s.mid(inicio, s.lastIndexOf(QStringLiteral("</ICMS>")) - inicio);
    }
    bool alerta(const QString& trecho) { return temAlerta(*w, trecho); }
    TImposto lerDeVolta() {
        const QString s = xml(*w);
        TNFe lido;
        TNFeXmlReader r(&lido);
        r.Arquivo = s.toUtf8();
        r.LerXml();
        TImposto i;
        i.Assign(lido.Det[0]->Imposto);
        return i;
    }
};

QString nomeDoGrupo(const QString& interno) {
    const int fim = interno.indexOf(QLatin1Char('>'));
    return interno.mid(1, fim - 1);
}

} // namespace

TEST(NFeImposto, GrupoEscolhidoPorRegimeECodigo) {
    using C = TCSTIcms;
    using S = TCSOSNIcms;
    const TDFeCRT normal = TDFeCRT::crtRegimeNormal, sn = TDFeCRT::crtSimplesNacional;
    struct Caso {
        TDFeCRT crt;
        C cst;
        S csosn;
        double versao;
        const char* grupo;
    } casos[] = {
        {normal, C::cst00, S::csosnVazio, 4.00, "ICMS00"},
        {normal, C::cst10, S::csosnVazio, 4.00, "ICMS10"},
        {normal, C::cstPart10, S::csosnVazio, 4.00, "ICMSPart"},
        {normal, C::cst20, S::csosnVazio, 4.00, "ICMS20"},
        {normal, C::cst30, S::csosnVazio, 4.00, "ICMS30"},
        {normal, C::cst40, S::csosnVazio, 4.00, "ICMS40"},
        {normal, C::cst41, S::csosnVazio, 4.00, "ICMS40"},
        {normal, C::cst50, S::csosnVazio, 4.00, "ICMS40"},
        {normal, C::cst51, S::csosnVazio, 4.00, "ICMS51"},
        {normal, C::cst60, S::csosnVazio, 4.00, "ICMS60"},
        {normal, C::cst70, S::csosnVazio, 4.00, "ICMS70"},
        {normal, C::cst80, S::csosnVazio, 4.00, "ICMS80"},
        {normal, C::cst81, S::csosnVazio, 4.00, "ICMS81"},
        {normal, C::cst90, S::csosnVazio, 4.00, "ICMS90"},
        {normal, C::cstPart90, S::csosnVazio, 4.00, "ICMSPart"},
        {normal, C::cstRep41, S::csosnVazio, 4.00, "ICMSST"},
        {normal, C::cstRep60, S::csosnVazio, 4.00, "ICMSST"},
        {normal, C::cstRep60, S::csosnVazio, 3.10, "ICMS60"},
        {normal, C::cstVazio, S::csosnVazio, 4.00, "ICMS"},
        {normal, C::cst45, S::csosnVazio, 4.00, "ICMS"},
        {normal, C::cst72, S::csosnVazio, 4.00, "ICMS"},
        {TDFeCRT::crtSimplesExcessoReceita, C::cst20, S::csosn101, 4.00, "ICMS20"},
        {normal, C::cst02, S::csosnVazio, 4.00, "ICMS02"},
        {sn, C::cst02, S::csosn101, 4.00, "ICMS02"},
        {sn, C::cst15, S::csosn101, 4.00, "ICMS15"},
        {TDFeCRT::crtMEI, C::cst53, S::csosnVazio, 4.00, "ICMS53"},
        {normal, C::cst61, S::csosnVazio, 4.00, "ICMS61"},
        {sn, C::cst00, S::csosn101, 4.00, "ICMSSN101"},
        {sn, C::cstVazio, S::csosn102, 4.00, "ICMSSN102"},
        {sn, C::cstVazio, S::csosn103, 4.00, "ICMSSN102"},
        {sn, C::cstVazio, S::csosn300, 4.00, "ICMSSN102"},
        {sn, C::cstVazio, S::csosn400, 4.00, "ICMSSN102"},
        {sn, C::cstVazio, S::csosn201, 4.00, "ICMSSN201"},
        {sn, C::cstVazio, S::csosn202, 4.00, "ICMSSN202"},
        {sn, C::cstVazio, S::csosn203, 4.00, "ICMSSN202"},
        {sn, C::cstVazio, S::csosn500, 4.00, "ICMSSN500"},
        {sn, C::cstVazio, S::csosn900, 4.00, "ICMSSN900"},
        {TDFeCRT::crtMEI, C::cstVazio, S::csosn900, 4.00, "ICMSSN900"},
        {sn, C::cstVazio, S::csosnVazio, 4.00, "ICMSSN"},
    };
    for (const Caso& c : casos) {
        Doc d(c.versao, c.crt);
        d.icms().CST = c.cst;
        d.icms().CSOSN = c.csosn;
        const QString interno = d.icmsInterno();
        EXPECT_EQ(nomeDoGrupo(interno), QLatin1String(c.grupo))
            << "CRT " << int(c.crt) << " CST " << int(c.cst) << " CSOSN " << int(c.csosn) << " v" << c.versao
            << ": " << qPrintable(interno);
    }
}

TEST(NFeImposto, CadaCodigoEscritoVoltaNaLeitura) {
    // Codes without a group of their own must not be lost on reading either.
    for (int i = 0; i <= int(TCSTIcms::cst74); ++i) {
        const auto cst = TCSTIcms(i);
        if (cst == TCSTIcms::cstICMSOutraUF)
            continue; // written as "90" by the layout, so it reads back as 90
        Doc d;
        d.icms().CST = cst;
        d.icms().orig = TOrigemMercadoria::oeEstrangeiraImportacaoDireta;
        d.escrever();
        const TImposto lido = d.lerDeVolta();
        EXPECT_EQ(int(lido.ICMS.CST), i) << qPrintable(CSTIcmsToStr(cst));
        EXPECT_EQ(lido.ICMS.orig, TOrigemMercadoria::oeEstrangeiraImportacaoDireta) << i;
    }
    for (int i = 0; i <= int(TCSOSNIcms::csosn900); ++i) {
        Doc d(4.00, TDFeCRT::crtSimplesNacional);
        d.icms().CSOSN = TCSOSNIcms(i);
        d.icms().orig = TOrigemMercadoria::oeNacionalProcessosBasicos;
        d.escrever();
        const TImposto lido = d.lerDeVolta();
        EXPECT_EQ(int(lido.ICMS.CSOSN), i);
        EXPECT_EQ(lido.ICMS.orig, TOrigemMercadoria::oeNacionalProcessosBasicos) << i;
    }
}

TEST(NFeImposto, CodigoVazioAvisaENaoInterrompe) {
    Doc d;
    d.icms().CST = TCSTIcms::cstVazio;
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMS><orig>0</orig><CST></CST></ICMS>"));
    EXPECT_TRUE(d.alerta(QStringLiteral("ID:N12/CST")));
    EXPECT_TRUE(d.alerta(QStringLiteral("Nenhum valor informado")));

    Doc s(4.00, TDFeCRT::crtSimplesNacional);
    EXPECT_EQ(s.icmsInterno(), QStringLiteral("<ICMSSN><orig>0</orig><CSOSN></CSOSN></ICMSSN>"));
    EXPECT_TRUE(s.alerta(QStringLiteral("ID:N12a/CSOSN")));

    Doc o;
    o.icms().CST = TCSTIcms::cst80;
    EXPECT_EQ(o.icmsInterno(), QStringLiteral("<ICMS80><orig>0</orig><CST>80</CST></ICMS80>"));
}

TEST(NFeImposto, GruposDoRegimeNormalAteCST51) {
    Doc d;
    TICMS& i = d.icms();
    i.CST = TCSTIcms::cst00;
    i.modBC = TDFeDeterminacaoBaseIcms::dbiValorOperacao;
    i.vBC = 100;
    i.pICMS = 18;
    i.vICMS = 18;
    i.vFCP = 1.5;
    EXPECT_EQ(d.icmsInterno(),
              QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC>"
                             "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS><pFCP>0.0000</pFCP>"
                             "<vFCP>1.50</vFCP></ICMS00>"));
    i.vFCP = 0;
    EXPECT_FALSE(d.icmsInterno().contains(QStringLiteral("FCP")));

    // ICMS10 keeps its base reduction in two decimals and only shows the partilha rows when asked.
    Doc p;
    TICMS& t = p.icms();
    t.CST = TCSTIcms::cst10;
    t.pRedBC = 18.5;
    t.modBCST = TDFeDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    t.vBCST = 50;
    EXPECT_EQ(p.icmsInterno(),
              QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>0</modBC><vBC>0.00</vBC>"
                             "<pICMS>0.0000</pICMS><vICMS>0.00</vICMS><modBCST>4</modBCST>"
                             "<vBCST>50.00</vBCST><pICMSST>0.0000</pICMSST>"
                             "<vICMSST>0.00</vICMSST></ICMS10>"));
    t.CST = TCSTIcms::cstPart10;
    const QString part = p.icmsInterno();
    EXPECT_TRUE(part.startsWith(QStringLiteral("<ICMSPart><orig>0</orig><CST>10</CST>"))) << qPrintable(part);
    EXPECT_TRUE(part.contains(QStringLiteral("<vBC>0.00</vBC><pRedBC>18.50</pRedBC><pICMS>")));
    EXPECT_TRUE(part.endsWith(QStringLiteral("<pBCOp>0.0000</pBCOp><UFST></UFST></ICMSPart>")))
        << qPrintable(part);
    EXPECT_TRUE(p.alerta(QStringLiteral("ID:N24/UFST")));
    t.CST = TCSTIcms::cst10;
    t.UFST = QStringLiteral("SP");
    EXPECT_TRUE(p.icmsInterno().contains(QStringLiteral("<pBCOp>0.0000</pBCOp><UFST>SP</UFST>")));

    // ICMS20 takes the rate format; its exemption starts at 3.10, ICMS70's at 3.00.
    for (double versao : {3.00, 4.00}) {
        Doc v(versao);
        v.icms().CST = TCSTIcms::cst20;
        v.icms().pRedBC = 18.5;
        v.icms().vICMSDeson = 7;
        v.icms().motDesICMS = TDFeMotivoDesoneracaoICMS::mdiOutros;
        const QString g20 = v.icmsInterno();
        v.icms().CST = TCSTIcms::cst70;
        const QString g70 = v.icmsInterno();
        EXPECT_TRUE(g70.contains(QStringLiteral("<vICMSDeson>7.00</vICMSDeson><motDesICMS>9</motDesICMS>")))
            << versao << qPrintable(g70);
        if (versao < 3.10) {
            EXPECT_TRUE(g20.contains(QStringLiteral("<pRedBC>18.50</pRedBC>"))) << qPrintable(g20);
            EXPECT_FALSE(g20.contains(QStringLiteral("vICMSDeson")));
        } else {
            EXPECT_TRUE(g20.contains(QStringLiteral("<pRedBC>18.5000</pRedBC>"))) << qPrintable(g20);
            EXPECT_TRUE(
                g20.contains(QStringLiteral("<vICMSDeson>7.00</vICMSDeson><motDesICMS>9</motDesICMS>")));
        }
    }

    // A reason not given is written empty and reported.
    Doc m;
    m.icms().CST = TCSTIcms::cst20;
    m.icms().vICMSDeson = 1;
    m.icms().motDesICMS = valorNaoInformado<TDFeMotivoDesoneracaoICMS>();
    EXPECT_TRUE(m.icmsInterno().contains(QStringLiteral("<motDesICMS></motDesICMS>")));
    EXPECT_TRUE(m.alerta(QStringLiteral("ID:N28/motDesICMS")));
}

TEST(NFeImposto, IsentoEDiferido) {
    Doc d;
    d.icms().CST = TCSTIcms::cst41;
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"));
    d.icms().vICMSDeson = 3;
    d.icms().motDesICMS = TDFeMotivoDesoneracaoICMS::mdiSuframa;
    EXPECT_EQ(d.icmsInterno(),
              QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST><vICMSDeson>3.00</vICMSDeson>"
                             "<motDesICMS>7</motDesICMS></ICMS40>"));
    d.icms().indDeduzDeson = TIndicadorEx::tieSim;
    EXPECT_TRUE(d.icmsInterno().contains(QStringLiteral("<indDeduzDeson>1</indDeduzDeson>")));

    // Some states demand the deferral rows even when zero.
    struct Caso {
        int cUF;
        TDFeDeterminacaoBaseIcms modBC;
        const char* esperado;
    } casos[] = {
        {35, TDFeDeterminacaoBaseIcms::dbiMargemValorAgregado,
         "<ICMS51><orig>0</orig><CST>51</CST><modBC>0</modBC><pRedBC>0.0000</pRedBC><vBC>0.00</vBC>"
         "<pICMS>0.0000</pICMS><vICMSOp>0.00</vICMSOp><pDif>0.0000</pDif><vICMSDif>0.00</vICMSDif>"
         "<vICMS>0.00</vICMS></ICMS51>"},
        {35, TDFeDeterminacaoBaseIcms::dbiNenhum,
         "<ICMS51><orig>0</orig><CST>51</CST><pRedBC>0.0000</pRedBC><vBC>0.00</vBC>"
         "<pICMS>0.0000</pICMS><vICMSOp>0.00</vICMSOp><pDif>0.0000</pDif><vICMSDif>0.00</vICMSDif>"
         "<vICMS>0.00</vICMS></ICMS51>"},
        {31, TDFeDeterminacaoBaseIcms::dbiNenhum, "<ICMS51><orig>0</orig><CST>51</CST></ICMS51>"},
    };
    for (const Caso& c : casos) {
        Doc e;
        e.n.Ide.cUF = c.cUF;
        e.icms().CST = TCSTIcms::cst51;
        e.icms().modBC = c.modBC;
        EXPECT_EQ(e.icmsInterno(), QLatin1String(c.esperado)) << c.cUF;
    }
}
