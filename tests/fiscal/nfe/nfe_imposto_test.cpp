/*
 * Checks how the tax element of an NF-e item is written and read, mainly its ICMS groups. Tests
 * set fields on a small document, write it and compare the XML text exactly or in part, along with
 * the alerts the writer raised. Others parse the written text, or hand-made XML, and compare the
 * resulting model. Doc holds the model and its last writer, so reading back or asking for alerts
 * needs a writing first. The closing tests put generated groups through the layout schema and
 * carry fixture documents through a read and a write.
 */
#include "fiscal/nfe/nfe_imposto.h"

#include "../dfe/fixtures.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfe/nfe_reader.h"
#include "ida_e_volta.h"
#include "nfe_model_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// One document with one item; the tests change the item's ICMS and look at its imposto element.
struct Doc {
    TNFe n;
    // Holds the writer of the latest escrever() and is null until then. alerta() and lerDeVolta()
    // dereference it, so both need an earlier escrever() or icmsInterno(), and both speak of that
    // last writing, not of fields changed since.
    std::unique_ptr<TNFeXmlWriter> w;

    // The CRT is assigned after preencher, so the argument wins over whatever preencher put there.
    // The single item gets just enough product data to be identified, and its origin is national,
    // which is why the expected texts below start with orig 0.
    explicit Doc(double versao = 4.00, TDFeCRT crt = TDFeCRT::crtRegimeNormal) {
        preencher(n, versao);
        n.Emit.CRT = crt;
        TDetCollectionItem* d = n.Det.New();
        d->Prod.nItem = 1;
        d->Prod.cProd = QStringLiteral("1");
        d->Prod.xProd = QStringLiteral("PRODUTO");
        icms().orig = TOrigemMercadoria::oeNacional;
    }
    // Returns a reference into n, so a test can keep it in a variable, change fields between
    // writings and have the next escrever() see them. Index 0 relies on the item added by the
    // constructor.
    TICMS& icms() { return n.Det[0]->Imposto.ICMS; }
    TImposto& imposto() { return n.Det[0]->Imposto; }
    // Builds a new writer on every call, so the XML and alerts of an earlier call do not mix with
    // the new ones. Returns the imposto element with its tags, cut from the whole document.
    QString escrever() {
        w = std::make_unique<TNFeXmlWriter>(n);
        w->GerarXml();
        return grupo(xml(*w), QStringLiteral("imposto"));
    }
    // The inner group of ICMS, tags included.
    QString icmsInterno() {
        const QString s = escrever();
        // The 6 is the length of "<ICMS>". When the tag is missing, indexOf gives -1 and inicio
        // becomes 5, so the test for less than 6 detects it and an empty string is returned.
        const int inicio = s.indexOf(QStringLiteral("<ICMS>")) + 6;
        // The closing tag is searched from the end because an inner group may itself be called
        // ICMS, as happens for codes without a group of their own. Searching forward would stop at
        // the inner closing tag and cut the result short.
        return inicio < 6 ? QString() : s.mid(inicio, s.lastIndexOf(QStringLiteral("</ICMS>")) - inicio);
    }
    bool alerta(const QString& trecho) { return temAlerta(*w, trecho); }
    // Parses the complete XML of the last writing into a separate TNFe, so nothing from n can leak
    // into the result. The item's taxes are then copied out with Assign, because lido ends with
    // this function.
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

// Gives the name in the first tag: for "<ICMS00><orig>0..." the '>' is at 7, so mid(1, 6) yields
// "ICMS00". It expects the text to begin with a tag without attributes.
QString nomeDoGrupo(const QString& interno) {
    const int fim = interno.indexOf(QLatin1Char('>'));
    return interno.mid(1, fim - 1);
}

} // namespace

TEST(NFeImposto, GrupoEscolhidoPorRegimeECodigo) {
    using C = TCSTIcms;
    using S = TCSOSNIcms;
    // The rows pin down which input decides the group. Codes 02, 15, 53 and 61 choose by CST even
    // when the regime is Simples or MEI, while CST 00 under Simples gives way to CSOSN 101. The
    // excess-revenue regime follows the CST as the normal one does. The repasse of code 60 goes to
    // ICMSST at 4.00 but to ICMS60 at 3.10. Codes such as 45 and 72 fall into a generic inner
    // group named ICMS, and an empty CSOSN into ICMSSN.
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
        // An origin other than the one Doc sets, so the check below shows that the value travelled
        // through the XML along with the code.
        d.icms().orig = TOrigemMercadoria::oeEstrangeiraImportacaoDireta;
        d.escrever();
        const TImposto lido = d.lerDeVolta();
        EXPECT_EQ(int(lido.ICMS.CST), i) << qPrintable(CSTIcmsToStr(cst));
        EXPECT_EQ(lido.ICMS.orig, TOrigemMercadoria::oeEstrangeiraImportacaoDireta) << i;
    }
    for (int i = 0; i <= int(TCSOSNIcms::csosn900); ++i) {
        // The Simples regime is needed for the CSOSN to be written at all; under the normal regime
        // the group would be chosen by the CST.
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
    // With no code the writer still produces a well-formed group holding an empty CST element and
    // reports the gap as an alert. The Simples document below leaves its CSOSN at the default and
    // behaves alike, but under the ID N12a instead of N12.
    d.icms().CST = TCSTIcms::cstVazio;
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMS><orig>0</orig><CST></CST></ICMS>"));
    EXPECT_TRUE(d.alerta(QStringLiteral("ID:N12/CST")));
    EXPECT_TRUE(d.alerta(QStringLiteral("Nenhum valor informado")));

    Doc s(4.00, TDFeCRT::crtSimplesNacional);
    EXPECT_EQ(s.icmsInterno(), QStringLiteral("<ICMSSN><orig>0</orig><CSOSN></CSOSN></ICMSSN>"));
    EXPECT_TRUE(s.alerta(QStringLiteral("ID:N12a/CSOSN")));

    Doc o;
    // Code 80 has a group of its own that carries the origin and the code here, without the base
    // and rate rows seen for code 00.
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
    // The amount alone opens the FCP rows: pFCP is still zero and yet is written as 0.0000 beside
    // vFCP. Setting the amount back to zero below removes both rows.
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
    // This reduction does not appear in the ICMS10 text expected below, but the same value is
    // written as 18.50 once the code changes to cstPart10.
    t.pRedBC = 18.5;
    t.modBCST = TDFeDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    t.vBCST = 50;
    EXPECT_EQ(p.icmsInterno(),
              QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>0</modBC><vBC>0.00</vBC>"
                             "<pICMS>0.0000</pICMS><vICMS>0.00</vICMS><modBCST>4</modBCST>"
                             "<vBCST>50.00</vBCST><pICMSST>0.0000</pICMSST>"
                             "<vICMSST>0.00</vICMSST></ICMS10>"));
    // The partilha variant keeps the code 10 in the XML and differs by its group name, ICMSPart.
    // There pBCOp and UFST are written even when unset, and the empty state raises an alert.
    t.CST = TCSTIcms::cstPart10;
    const QString part = p.icmsInterno();
    EXPECT_TRUE(part.startsWith(QStringLiteral("<ICMSPart><orig>0</orig><CST>10</CST>"))) << qPrintable(part);
    EXPECT_TRUE(part.contains(QStringLiteral("<vBC>0.00</vBC><pRedBC>18.50</pRedBC><pICMS>")));
    EXPECT_TRUE(part.endsWith(QStringLiteral("<pBCOp>0.0000</pBCOp><UFST></UFST></ICMSPart>")))
        << qPrintable(part);
    EXPECT_TRUE(p.alerta(QStringLiteral("ID:N24/UFST")));
    // Back to plain code 10, now with a state filled. The state is enough to bring both partilha
    // rows into ICMS10, with pBCOp still at zero.
    t.CST = TCSTIcms::cst10;
    t.UFST = QStringLiteral("SP");
    EXPECT_TRUE(p.icmsInterno().contains(QStringLiteral("<pBCOp>0.0000</pBCOp><UFST>SP</UFST>")));

    // ICMS20 takes the rate format; its exemption starts at 3.10, ICMS70's at 3.00.
    for (double versao : {3.00, 4.00}) {
        // Both groups are written from the same document, one after the other, so they differ by
        // the code alone. At 3.00 the reduction 18.5 in ICMS20 reads 18.50 and there are no
        // exemption rows; at 4.00 it reads 18.5000 and they appear. ICMS70 shows them at both
        // versions.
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
    // A non-zero exempted amount is what opens the exemption rows; without it the missing reason
    // would not be written and there would be no alert to look for.
    m.icms().vICMSDeson = 1;
    m.icms().motDesICMS = valorNaoInformado<TDFeMotivoDesoneracaoICMS>();
    EXPECT_TRUE(m.icmsInterno().contains(QStringLiteral("<motDesICMS></motDesICMS>")));
    EXPECT_TRUE(m.alerta(QStringLiteral("ID:N28/motDesICMS")));
}

TEST(NFeImposto, IsentoEDiferido) {
    Doc d;
    d.icms().CST = TCSTIcms::cst41;
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"));
    // Code 41 shares the ICMS40 group and keeps its own number in the CST element. The first
    // writing above has no exemption rows because the amount was zero; giving amount and reason
    // adds the pair.
    d.icms().vICMSDeson = 3;
    d.icms().motDesICMS = TDFeMotivoDesoneracaoICMS::mdiSuframa;
    EXPECT_EQ(d.icmsInterno(),
              QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST><vICMSDeson>3.00</vICMSDeson>"
                             "<motDesICMS>7</motDesICMS></ICMS40>"));
    d.icms().indDeduzDeson = TIndicadorEx::tieSim;
    EXPECT_TRUE(d.icmsInterno().contains(QStringLiteral("<indDeduzDeson>1</indDeduzDeson>")));

    // Some states demand the deferral rows even when zero.
    struct Caso {
        // The first two rows differ in modBC alone: with dbiNenhum the modBC element disappears
        // while the other zero rows stay. The third row, with another state code, has the same
        // empty values and writes just origin and code.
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

TEST(NFeImposto, RegrasDeForcarTagsPorAmbiente) {
    using F = TForcarGeracaoTag;
    // The environment-bound options force the tags in their own environment and leave them out in
    // the other. fgtNunca and fgtSempre are tried in one environment each.
    const auto prod = TRUVeTipoAmbiente::taProducao, homo = TRUVeTipoAmbiente::taHomologacao;
    struct Caso {
        F opcao;
        TRUVeTipoAmbiente amb;
        bool forca;
    } casos[] = {
        {F::fgtNunca, prod, false},
        {F::fgtSempre, homo, true},
        {F::fgtSomenteProducao, prod, true},
        {F::fgtSomenteProducao, homo, false},
        {F::fgtSomenteHomologacao, homo, true},
        {F::fgtSomenteHomologacao, prod, false},
    };
    for (const Caso& c : casos) {
        // Both forms of code 60 are tried because they go to different groups at 4.00, ICMS60 and
        // ICMSST, and the forced rows must follow the option in both.
        for (TCSTIcms cst : {TCSTIcms::cst60, TCSTIcms::cstRep60}) {
            Doc d;
            d.n.Ide.tpAmb = c.amb;
            d.icms().CST = cst;
            d.w.reset();
            // The writer is built by hand because its options have to be set before GerarXml,
            // whereas Doc::escrever() creates a writer and runs it in one step.
            TNFeXmlWriter w(d.n);
            w.Opcoes().ForcarGerarTagRejeicao938 = c.opcao;
            w.Opcoes().ForcarGerarTagRejeicao906 = c.opcao;
            w.GerarXml();
            const QString s = grupo(xml(w), QStringLiteral("imposto"));
            const int op = int(c.opcao);
            // All amounts in the model are zero, so these rows can come from the forcing option
            // alone. Comparing contains() with forca checks presence and absence with one
            // statement.
            EXPECT_EQ(s.contains(QStringLiteral("<vICMSSubstituto>0.00</vICMSSubstituto>")), c.forca)
                << op << qPrintable(s);
            EXPECT_EQ(s.contains(QStringLiteral("<pRedBCEfet>0.0000</pRedBCEfet><vBCEfet>0.00</vBCEfet>"
                                                "<pICMSEfet>0.0000</pICMSEfet><vICMSEfet>0.00</vICMSEfet>")),
                      c.forca)
                << op;
            // The retained base with pST is checked for plain code 60 only, since the repasse code
            // uses ICMSST, which has its own set of rows.
            if (cst == TCSTIcms::cst60)
                EXPECT_EQ(s.contains(QStringLiteral("<vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST>")), c.forca)
                    << op;
        }
    }

    // The effective-ICMS rule only applies to a final consumer.
    Doc d;
    // fgtSempre is the strongest setting, so the absence of the effective-ICMS rows here can be
    // put down to indFinal.
    d.n.Ide.indFinal = TDFeConsumidorFinal::cfNao;
    d.icms().CST = TCSTIcms::cst60;
    TNFeXmlWriter w(d.n);
    w.Opcoes().ForcarGerarTagRejeicao906 = F::fgtSempre;
    w.GerarXml();
    EXPECT_FALSE(xml(w).contains(QStringLiteral("pRedBCEfet")));
}

TEST(NFeImposto, RetidoAnteriormenteEOutros) {
    Doc d;
    TICMS& i = d.icms();
    i.CST = TCSTIcms::cst60;
    i.vBCSTRet = 10;
    // In ICMS60 one non-zero value opens its whole set: vFCPSTRet at 1 also brings the zero base
    // and rate, and vBCSTRet at 10 brings pST and vICMSSTRet.
    i.vFCPSTRet = 1;
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>10.00</vBCSTRet>"
                                              "<pST>0.0000</pST><vICMSSTRet>0.00</vICMSSTRet>"
                                              "<vBCFCPSTRet>0.00</vBCFCPSTRet><pFCPSTRet>0.0000</pFCPSTRet>"
                                              "<vFCPSTRet>1.00</vFCPSTRet></ICMS60>"));

    // ICMSST always carries the destination values; its FCP rows are optional one by one.
    i.CST = TCSTIcms::cstRep41;
    EXPECT_EQ(d.icmsInterno(),
              QStringLiteral("<ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>10.00</vBCSTRet>"
                             "<vICMSSTRet>0.00</vICMSSTRet><vFCPSTRet>1.00</vFCPSTRet>"
                             "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMSST>"));

    Doc o;
    TICMS& n = o.icms();
    n.CST = TCSTIcms::cst90;
    EXPECT_EQ(o.icmsInterno(), QStringLiteral("<ICMS90><orig>0</orig><CST>90</CST></ICMS90>"));
    // The ST rate is enough to open the ST rows in ICMS90, so the zero base and amount are written
    // too. The margin is written because it is non-zero, while the ST base reduction, still zero,
    // stays out.
    n.pICMSST = 12;
    n.pMVAST = 40;
    EXPECT_EQ(o.icmsInterno(),
              QStringLiteral("<ICMS90><orig>0</orig><CST>90</CST><modBCST>0</modBCST>"
                             "<pMVAST>40.00</pMVAST><vBCST>0.00</vBCST><pICMSST>12.0000</pICMSST>"
                             "<vICMSST>0.00</vICMSST></ICMS90>"));
    // Closes the ST rows again before the FCP, exemption and ST-exemption amounts are set, so the
    // three sets are shown to open without them.
    n.pICMSST = 0;
    n.vFCP = 2;
    n.vICMSDeson = 3;
    n.vICMSSTDeson = 4;
    const QString g90 = o.icmsInterno();
    EXPECT_TRUE(g90.contains(QStringLiteral("<vFCP>2.00</vFCP>")) &&
                g90.contains(QStringLiteral("vICMSDeson")) && g90.contains(QStringLiteral("vICMSSTDeson")))
        << qPrintable(g90);
    // The FCP, exemption and ST-exemption amounts and pMVAST are still set, yet none of them
    // appears: for cstPart90 the closed sets leave just pBCOp and the empty UFST after the code.
    n.CST = TCSTIcms::cstPart90;
    EXPECT_EQ(o.icmsInterno(), QStringLiteral("<ICMSPart><orig>0</orig><CST>90</CST><pBCOp>0.0000</pBCOp>"
                                              "<UFST></UFST></ICMSPart>"));
}

TEST(NFeImposto, GruposMonofasicos) {
    Doc d;
    TICMS& i = d.icms();
    // The taxable quantity is written for code 53 even at zero, with four decimals, while the
    // remaining rows are left out as long as they are empty.
    i.CST = TCSTIcms::cst53;
    EXPECT_EQ(d.icmsInterno(),
              QStringLiteral("<ICMS53><orig>0</orig><CST>53</CST><qBCMono>0.0000</qBCMono></ICMS53>"));
    // The deferral percentage has two decimals when that is exact, 100.00, and passes without an
    // alert. A value such as 33.3333 is neither rounded nor dropped: it is written with four
    // decimals and reported as too long.
    i.pDif = 100;
    EXPECT_TRUE(d.icmsInterno().contains(QStringLiteral("<pDif>100.00</pDif>")));
    EXPECT_FALSE(d.alerta(QStringLiteral("/pDif")));
    i.pDif = 33.3333;
    EXPECT_TRUE(d.icmsInterno().contains(QStringLiteral("<pDif>33.3333</pDif>")));
    EXPECT_TRUE(
        d.alerta(QStringLiteral("/pDif(Percentual do diferimento) - Tamanho maior que o máximo permitido")));

    Doc q;
    TICMS& m = q.icms();
    m.CST = TCSTIcms::cst15;
    // The reduction does not open its own rows. At 5 with no quantity or rate nothing is written,
    // but once quantity 2 and rate 1.2345 are given, even a zero reduction appears as 0.00,
    // together with its reason 1.
    m.pRedAdRem = 5;
    EXPECT_FALSE(q.icmsInterno().contains(QStringLiteral("pRedAdRem")));
    m.qBCMono = 2;
    m.pRedAdRem = 0;
    m.adRemICMS = 1.2345;
    EXPECT_EQ(q.icmsInterno(),
              QStringLiteral("<ICMS15><orig>0</orig><CST>15</CST><qBCMono>2.0000</qBCMono>"
                             "<adRemICMS>1.2345</adRemICMS><vICMSMono>0.00</vICMSMono>"
                             "<qBCMonoReten>0.0000</qBCMonoReten>"
                             "<adRemICMSReten>0.0000</adRemICMSReten>"
                             "<vICMSMonoReten>0.00</vICMSMonoReten><pRedAdRem>0.00</pRedAdRem>"
                             "<motRedAdRem>1</motRedAdRem></ICMS15>"));
}

TEST(NFeImposto, GruposDoSimplesNacional) {
    Doc d(4.00, TDFeCRT::crtSimplesNacional);
    TICMS& i = d.icms();
    // A missing origin is treated differently by group: ICMSSN102 leaves the element out, whereas
    // ICMSSN101 writes it empty and raises an alert. ICMSSN500, at the end of this test, also
    // writes it empty.
    i.orig = TOrigemMercadoria::oeVazio;
    i.CSOSN = TCSOSNIcms::csosn102;
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMSSN102><CSOSN>102</CSOSN></ICMSSN102>"));
    i.CSOSN = TCSOSNIcms::csosn101;
    EXPECT_EQ(d.icmsInterno(),
              QStringLiteral("<ICMSSN101><orig></orig><CSOSN>101</CSOSN><pCredSN>0.0000</pCredSN>"
                             "<vCredICMSSN>0.00</vCredICMSSN></ICMSSN101>"));
    EXPECT_TRUE(d.alerta(QStringLiteral("ID:N11/orig")));

    i.orig = TOrigemMercadoria::oeNacional;
    i.CSOSN = TCSOSNIcms::csosn900;
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN></ICMSSN900>"));
    i.pICMSST = 10;    // unlike ICMS90, the rate alone does not open the ST rows
    i.vCredICMSSN = 5; // nor does a credit value without its rate
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN></ICMSSN900>"));
    // The expected text has the FCP-ST base directly after the CSOSN, which shows that this set
    // opens by itself while the ICMS and ST rows before it remain closed.
    i.vFCPST = 1;
    EXPECT_TRUE(d.icmsInterno().contains(QStringLiteral("</CSOSN><vBCFCPST>0.00</vBCFCPST>")));

    // Code 203 shares the group ICMSSN202 but keeps its number. Here the ST rows are written with
    // their zeros, so the rate 10 that ICMSSN900 ignored now shows; vCredICMSSN is still 5 and has
    // no place in this group.
    i.CSOSN = TCSOSNIcms::csosn203;
    i.vFCPST = 0;
    i.modBCST = TDFeDeterminacaoBaseIcmsST::dbisPauta;
    EXPECT_EQ(d.icmsInterno(),
              QStringLiteral("<ICMSSN202><orig>0</orig><CSOSN>203</CSOSN><modBCST>5</modBCST>"
                             "<vBCST>0.00</vBCST><pICMSST>10.0000</pICMSST>"
                             "<vICMSST>0.00</vICMSST></ICMSSN202>"));

    // ICMSSN500 takes its FCP-retained IDs from N27.
    i.CSOSN = TCSOSNIcms::csosn500;
    // The rate alone opens the three retained-FCP rows, with zero base and amount.
    i.pFCPSTRet = 2;
    i.orig = TOrigemMercadoria::oeVazio;
    EXPECT_EQ(d.icmsInterno(), QStringLiteral("<ICMSSN500><orig></orig><CSOSN>500</CSOSN>"
                                              "<vBCFCPSTRet>0.00</vBCFCPSTRet><pFCPSTRet>2.0000</pFCPSTRet>"
                                              "<vFCPSTRet>0.00</vFCPSTRet></ICMSSN500>"));
}

TEST(NFeImposto, ICMSDevidoAoDestinoEFinalidade) {
    Doc d;
    d.icms().CST = TCSTIcms::cst00;
    TICMSUFDest& u = d.imposto().ICMSUFDest;
    u.vBCUFDest = 100;
    u.pICMSUFDest = 18;
    u.pICMSInter = 12;
    // Base and rates are filled, but the group hangs on pICMSInterPart: it is absent while that is
    // zero and appears complete, zeros included, once it is 100. Note that pICMSInter is written
    // with two decimals and the other rates with four.
    EXPECT_FALSE(d.escrever().contains(QStringLiteral("ICMSUFDest")));
    u.pICMSInterPart = 100;
    EXPECT_EQ(grupo(d.escrever(), QStringLiteral("ICMSUFDest")),
              QStringLiteral("<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>0.00</vBCFCPUFDest>"
                             "<pFCPUFDest>0.0000</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest>"
                             "<pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart>"
                             "<vFCPUFDest>0.00</vFCPUFDest><vICMSUFDest>0.00</vICMSUFDest>"
                             "<vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>"));
    // Reads the document produced by the escrever() call just above; a writing in between would
    // change what is parsed.
    const TImposto lido = d.lerDeVolta();
    EXPECT_EQ(lido.ICMSUFDest.pICMSInterPart, Currency(100));
    EXPECT_EQ(lido.ICMSUFDest.pICMSInter, Currency(12));

    // Credit and debit notes carry only the total of the item's taxes, unless they return goods.
    d.imposto().vTotTrib = 4.5;
    // The ICMS and ICMSUFDest values are still in the model, so the short text expected here shows
    // that the purpose of the document suppresses them.
    d.n.Ide.finNFe = TDFeFinalidadeNFe::fnCredito;
    EXPECT_EQ(d.escrever(), QStringLiteral("<imposto><vTotTrib>4.50</vTotTrib></imposto>"));
    d.n.Ide.finNFe = TDFeFinalidadeNFe::fnDebito;
    EXPECT_EQ(d.escrever(), QStringLiteral("<imposto><vTotTrib>4.50</vTotTrib></imposto>"));
    // finNFe still says debit note at this point, so the change of tpNFCredito to a return is what
    // brings the tax groups back.
    d.n.Ide.tpNFCredito = TtpNFCredito::tcRetorno;
    EXPECT_TRUE(d.escrever().contains(QStringLiteral("<ICMS00>")));
}

namespace {

// Parses a hand-written imposto element by placing it in the smallest document the tests need: one
// item, version 4.00, the NF-e namespace. The argument must include the imposto tags. This allows
// input the writer would not produce, such as two ICMS groups or an unknown code.
TImposto lerImposto(const QString& impostoXml) {
    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = (QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" "
                                "versao=\"4.00\"><ide/><det nItem=\"1\"><prod/>") +
                 impostoXml + QStringLiteral("</det></infNFe></NFe>"))
                    .toUtf8();
    r.LerXml();
    TImposto i;
    i.Assign(lido.Det[0]->Imposto);
    return i;
}

} // namespace

TEST(NFeImpostoLeitura, GrupoLidoDepoisZeraOQueNaoCarrega) {
    // Were there two groups, the later in the reading order overwrites the earlier whole.
    const TImposto i = lerImposto(QStringLiteral(
        "<imposto><vTotTrib>3.21</vTotTrib><ICMS><ICMS00><orig>2</orig><CST>00</CST><modBC>3</modBC>"
        "<vBC>100.00</vBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS></ICMS00>"
        "<ICMS40><orig>1</orig><CST>50</CST></ICMS40></ICMS></imposto>"));
    // vTotTrib stands outside the ICMS groups and so survives. Within ICMS the values of code 50
    // win, and the base of 100 and rate of 18 from ICMS00 are back to zero.
    EXPECT_EQ(i.vTotTrib, Currency(3.21));
    EXPECT_EQ(i.ICMS.CST, TCSTIcms::cst50);
    EXPECT_EQ(i.ICMS.orig, TOrigemMercadoria::oeEstrangeiraImportacaoDireta);
    EXPECT_EQ(i.ICMS.vBC, Currency(0));
    EXPECT_EQ(i.ICMS.pICMS, Currency(0));
    EXPECT_EQ(i.ICMS.modBC, TDFeDeterminacaoBaseIcms::dbiNenhum);
    // 255 is what these enumerations hold when the group read has no such element, so an absent
    // value can be told from the enumerator numbered 0.
    EXPECT_EQ(int(i.ICMS.modBCST), 255);
    EXPECT_EQ(int(i.ICMS.motDesICMS), 255);
    EXPECT_EQ(i.ICMS.CSOSN, TCSOSNIcms::csosnVazio);
    EXPECT_EQ(i.ICMS.indDeduzDeson, TIndicadorEx::tieNenhum);
}

TEST(NFeImpostoLeitura, CodigosDePartilhaERepasse) {
    // Group and code together decide the result: code 10 under ICMSPart is the partilha code, and
    // code 60 gives a different value under ICMSST than under ICMS60. A number the reader does not
    // know, such as 77, becomes cstVazio.
    struct Caso {
        const char* icms;
        TCSTIcms cst;
    } casos[] = {
        {"<ICMSPart><orig>0</orig><CST>10</CST><UFST>SP</UFST></ICMSPart>", TCSTIcms::cstPart10},
        {"<ICMSPart><orig>0</orig><CST>90</CST></ICMSPart>", TCSTIcms::cstPart90},
        {"<ICMSST><orig>0</orig><CST>41</CST></ICMSST>", TCSTIcms::cstRep41},
        {"<ICMSST><orig>0</orig><CST>60</CST></ICMSST>", TCSTIcms::cstRep60},
        {"<ICMS60><orig>0</orig><CST>60</CST></ICMS60>", TCSTIcms::cst60},
        {"<ICMS90><orig>0</orig><CST>90</CST></ICMS90>", TCSTIcms::cst90},
        {"<ICMS00><orig>0</orig><CST>77</CST></ICMS00>", TCSTIcms::cstVazio},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lerImposto(QStringLiteral("<imposto><ICMS>%1</ICMS></imposto>").arg(QLatin1String(c.icms)))
                      .ICMS.CST,
                  c.cst)
            << c.icms;

    // Before 4.00 the repasse of code 60 goes under ICMS60 and must still read back as the repasse.
    Doc antiga(3.10);
    antiga.icms().CST = TCSTIcms::cstRep60;
    EXPECT_TRUE(antiga.icmsInterno().startsWith(QStringLiteral("<ICMS60>")));
    EXPECT_EQ(antiga.lerDeVolta().ICMS.CST, TCSTIcms::cstRep60);
    Doc comum(3.10);
    comum.icms().CST = TCSTIcms::cst60;
    comum.escrever();
    EXPECT_EQ(comum.lerDeVolta().ICMS.CST, TCSTIcms::cst60);

    // Writing the partilha model back gives the partilha group again.
    Doc d;
    d.icms().CST = TCSTIcms::cstPart10;
    d.icms().UFST = QStringLiteral("SP");
    d.escrever();
    const TImposto lido = d.lerDeVolta();
    EXPECT_EQ(lido.ICMS.CST, TCSTIcms::cstPart10);
    EXPECT_EQ(lido.ICMS.UFST, QStringLiteral("SP"));
}

TEST(NFeImpostoLeitura, MotivoDaReducaoSoComPercentual) {
    const TImposto sem =
        lerImposto(QStringLiteral("<imposto><ICMS><ICMS15><orig>0</orig><CST>15</CST><motRedAdRem>9</"
                                  "motRedAdRem></ICMS15></ICMS></imposto>"));
    // The XML says reason 9, but without a reduction percentage it is ignored and the field stays
    // at motTranspColetivo. With 5.00 present, below, the same 9 is read as motOutros.
    EXPECT_EQ(sem.ICMS.motRedAdRem, TmotRedAdRem::motTranspColetivo);
    const TImposto com = lerImposto(QStringLiteral(
        "<imposto><ICMS><ICMS15><orig>0</orig><CST>15</CST><qBCMono>2.0000</qBCMono>"
        "<pRedAdRem>5.00</pRedAdRem><motRedAdRem>9</motRedAdRem><indDeduzDeson>0</indDeduzDeson>"
        "</ICMS15></ICMS></imposto>"));
    EXPECT_EQ(com.ICMS.motRedAdRem, TmotRedAdRem::motOutros);
    EXPECT_EQ(com.ICMS.pRedAdRem, Currency(5));
    EXPECT_EQ(com.ICMS.qBCMono, Currency(2));
    // An explicit 0 is read as tieNao, which differs from the tieNenhum expected when the element
    // is absent.
    EXPECT_EQ(com.ICMS.indDeduzDeson, TIndicadorEx::tieNao);
}

TEST(NFeImpostoEsquema, CadaGrupoICMSValidaNoLeiauteEVoltaIgualDaLeitura) {
    // Every field filled, so that each group shows all its elements; the groups go in turn into the item of a
    // real authorised document, which is then checked against the published schema.
    const auto preencherTudo = [](TICMS& i) {
        // The value 1 makes every listed amount non-zero, so rows that depend on a non-zero amount
        // are opened. A new amount added to TICMS has to be listed here too, or its row may go
        // unchecked.
        for (Currency* c :
             {&i.pRedBC,       &i.vBC,         &i.pICMS,          &i.vICMS,          &i.pMVAST,
              &i.pRedBCST,     &i.vBCST,       &i.pICMSST,        &i.vICMSST,        &i.pBCOp,
              &i.vBCSTRet,     &i.vICMSSTRet,  &i.pCredSN,        &i.vCredICMSSN,    &i.vBCSTDest,
              &i.vICMSSTDest,  &i.vICMSDeson,  &i.vICMSOp,        &i.pDif,           &i.vICMSDif,
              &i.vBCFCP,       &i.pFCP,        &i.vFCP,           &i.vBCFCPST,       &i.pFCPST,
              &i.vFCPST,       &i.vBCFCPSTRet, &i.pFCPSTRet,      &i.vFCPSTRet,      &i.pST,
              &i.pRedBCEfet,   &i.vBCEfet,     &i.pICMSEfet,      &i.vICMSEfet,      &i.vICMSSubstituto,
              &i.vICMSSTDeson, &i.pFCPDif,     &i.vFCPDif,        &i.vFCPEfet,       &i.adRemICMS,
              &i.vICMSMono,    &i.qBCMono,     &i.adRemICMSReten, &i.vICMSMonoReten, &i.qBCMonoReten,
              &i.pRedAdRem,    &i.vICMSMonoOp, &i.vICMSMonoDif,   &i.adRemICMSRet,   &i.vICMSMonoRet,
              &i.qBCMonoRet})
            *c = 1;
        i.modBC = TDFeDeterminacaoBaseIcms::dbiValorOperacao;
        i.modBCST = TDFeDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
        i.motDesICMS = TDFeMotivoDesoneracaoICMS::mdiOutros;
        i.motDesICMSST = TDFeMotivoDesoneracaoICMS::mdiOutros;
        i.indDeduzDeson = TIndicadorEx::tieSim;
        i.UFST = QStringLiteral("SP");
        i.cBenefRBC = QStringLiteral("SP123456");
    };
    QFile real(nfeFixture(QStringLiteral("nfe_layout4_com_prot.xml")));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    // Whitespace between tags and line breaks are removed first, because the document is edited as
    // plain text and the offsets taken below refer to this compact form.
    const QString original =
        RemoverEspacosEntreTags(QString::fromUtf8(real.readAll())).remove(QLatin1Char('\r')).remove('\n');
    // The offsets of the first ICMS element, closing tag included (7 characters), are computed
    // once and reused for every case. That holds because each case edits its own copy and original
    // stays unchanged.
    const int icmsInicio = original.indexOf(QStringLiteral("<ICMS>"));
    const int icmsFim = original.indexOf(QStringLiteral("</ICMS>"), icmsInicio) + 7;
    ASSERT_GT(icmsInicio, 0);

    using C = TCSTIcms;
    using S = TCSOSNIcms;
    const TDFeCRT normal = TDFeCRT::crtRegimeNormal, sn = TDFeCRT::crtSimplesNacional;
    // Rows that give no csosn get the enumerator with value 0, by aggregate initialisation. The
    // code is harmless to these rows, as the normal regime selects the group by CST.
    struct Caso {
        TDFeCRT crt;
        C cst;
        S csosn;
    } casos[] = {
        {normal, C::cst00},
        {normal, C::cst10},
        {normal, C::cstPart10},
        {normal, C::cst20},
        {normal, C::cst30},
        {normal, C::cst40},
        {normal, C::cst41},
        {normal, C::cst50},
        {normal, C::cst51},
        {normal, C::cst60},
        {normal, C::cst70},
        {normal, C::cst90},
        {normal, C::cstPart90},
        {normal, C::cstRep41},
        {normal, C::cstRep60},
        {normal, C::cst02},
        {normal, C::cst15},
        {normal, C::cst53},
        {normal, C::cst61},
        {sn, C::cstVazio, S::csosn101},
        {sn, C::cstVazio, S::csosn102},
        {sn, C::cstVazio, S::csosn300},
        {sn, C::cstVazio, S::csosn201},
        {sn, C::cstVazio, S::csosn203},
        {sn, C::cstVazio, S::csosn500},
        {sn, C::cstVazio, S::csosn900},
    };
    TDFeSSLXmlSignLibXml2 validador;
    const QString esquema = talvex::test::schemaPath("nfe/PL_010_V1.30/procNFe_v4.00.xsd");
    for (const Caso& c : casos) {
        Doc d(4.00, c.crt);
        preencherTudo(d.icms());
        d.icms().CST = c.cst;
        d.icms().CSOSN = c.csosn;
        // The layout has no partilha rows in ICMS10/ICMS90 and no FCP or ST-exemption rows in ICMSPart: a
        // model that fills them is written as asked and refused by the schema, so they stay empty here.
        if (c.cst == C::cst10 || c.cst == C::cst90) {
            d.icms().UFST.clear();
            d.icms().pBCOp = 0;
        }
        // Needed for cstPart10 alone: for cstPart90 the writer leaves these rows out by itself, as
        // the ICMSPart text expected in RetidoAnteriormenteEOutros shows.
        if (c.cst == C::cstPart10)
            d.icms().vBCFCP = d.icms().pFCP = d.icms().vFCP = d.icms().vICMSSTDeson = 0;
        TICMSUFDest& u = d.imposto().ICMSUFDest;
        for (Currency* v : {&u.vBCUFDest, &u.vBCFCPUFDest, &u.pFCPUFDest, &u.pICMSUFDest, &u.vFCPUFDest,
                            &u.vICMSUFDest, &u.vICMSUFRemet})
            *v = 1;
        // pICMSInterPart must not be zero, otherwise the writer omits ICMSUFDest and there would
        // be nothing to insert into the document.
        u.pICMSInter = 12;
        u.pICMSInterPart = 100;
        const QString imposto = d.escrever();
        const QString icms = imposto.mid(imposto.indexOf(QStringLiteral("<ICMS>")),
                                         imposto.lastIndexOf(QStringLiteral("</ICMS>")) + 7 -
                                             imposto.indexOf(QStringLiteral("<ICMS>")));
        QString documento = original;
        // The replacement comes first because it uses offsets taken from the unedited text. It may
        // change the length, so the position of the closing imposto tag is looked up afresh for
        // the insertion. The totals remain those of the original document, which a schema check
        // does not compare.
        documento.replace(icmsInicio, icmsFim - icmsInicio, icms);
        documento.insert(documento.indexOf(QStringLiteral("</imposto>")),
                         grupo(imposto, QStringLiteral("ICMSUFDest")));
        QString erro;
        // A failed expectation lets the loop go on, so one run lists every group the schema
        // refuses, each with its codes and generated XML.
        EXPECT_TRUE(validador.Validar(documento.toUtf8(), esquema, erro))
            << "CST " << int(c.cst) << " CSOSN " << int(c.csosn) << ": " << erro.toStdString() << "\n"
            << icms.toStdString();

        // What is read back writes the same group again.
        const TImposto lido = d.lerDeVolta();
        d.imposto().Assign(lido);
        EXPECT_EQ(d.escrever().toStdString(), imposto.toStdString()) << "CST " << int(c.cst);
    }
}

// The fixture documents: the ICMS of each item read and written back keeps its elements and values.
namespace {

// Gives one map per item, from the path of a leaf element to its text. The three conditions are
// joined with "and", so a path is erased when it lies outside ICMS and ICMSUFDest and is not
// vTotTrib; other taxes thus cannot affect the comparison.
std::vector<std::map<QString, QString>> impostosICMS(const QByteArray& xml) {
    auto r = folhasDosItens(xml, "imposto", false);
    for (auto& campos : r)
        std::erase_if(campos, [](const auto& kv) {
            return !kv.first.startsWith(QLatin1String("/ICMS/")) &&
                   !kv.first.startsWith(QLatin1String("/ICMSUFDest/")) &&
                   kv.first != QLatin1String("/vTotTrib");
        });
    return r;
}

} // namespace

TEST(NFeImpostoFixtures, ICMSLidoEEscritoDeNovoMantemOsValores) {
    for (const char* arquivo : documentosReais) {
        SCOPED_TRACE(arquivo);
        QFile f(nfeFixture(QLatin1String(arquivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        TNFe n;
        TNFeXmlReader r(&n);
        r.Arquivo = original;
        r.LerXml();
        // Writes straight from the model that was just read, with nothing changed in between, so
        // differences come from reading or writing.
        TNFeXmlWriter w(n);
        w.GerarXml();
        const auto antes = impostosICMS(original);
        const auto depois = impostosICMS(xml(w).toUtf8());
        // An empty list would let the loop below pass without comparing anything. The size check
        // after it protects the indexing of depois, and a failure of either ends the whole test,
        // skipping the remaining documents.
        ASSERT_FALSE(antes.empty());
        ASSERT_EQ(depois.size(), antes.size());
        for (size_t i = 0; i < antes.size(); ++i) {
            EXPECT_FALSE(antes[i].empty());
            // Issuers differ in the optional zeros they send, so only a zero may be missing on either side.
            const QString zero = QStringLiteral("0");
            // Goes through the original's paths: a path found on both sides must have the same
            // value, and one that vanished must have been zero. The second loop covers the
            // opposite case, paths that exist in the new text alone.
            for (const auto& [caminho, valor] : antes[i]) {
                const auto it = depois[i].find(caminho);
                if (it == depois[i].end())
                    EXPECT_TRUE(mesmoValor(valor, zero)) << "lost " << caminho.toStdString();
                else
                    EXPECT_TRUE(mesmoValor(valor, it->second))
                        << caminho.toStdString() << ": " << valor.toStdString() << " / "
                        << it->second.toStdString();
            }
            for (const auto& [caminho, valor] : depois[i])
                if (!antes[i].count(caminho))
                    EXPECT_TRUE(mesmoValor(valor, zero)) << "extra " << caminho.toStdString();
        }
    }
}
