// The sale writer: the rich sale byte for byte in both forms of every layout it tells apart, the edge cases
// of its field rules, and which tax group each situation gives with the alerts it raises.

#include "cfe_fixture.h"
#include "fiscal/sat/cfe_writer.h"

#include <functional>

namespace {

using namespace sat_teste;

// One golden case. The file name and the test name are both built from these three values, so each
// combination must stay unique.
struct Dourado {
    int versao;
    bool entrada;
    bool identada;
};

class CFeEscritaDourada : public testing::TestWithParam<Dourado> {};

// The files were written once and read through against the layout's element tables; any change of a byte
// shows here with its version and form.
TEST_P(CFeEscritaDourada, IgualAoArquivo) {
    const Dourado d = GetParam();
    TCFe c;
    vendaRica(c, d.versao);
    if (d.entrada)
        c.signature().Clear(); // a request is not signed
    c.IdentarXML = d.identada;
    // The version is padded to three digits and the indented form gets a suffix: version 7 as an
    // indented request reads golden/venda_007_entrada_identada.xml, version 10 complete and plain
    // reads golden/venda_010_completa.xml.
    const QString nome = QStringLiteral("golden/venda_%1_%2%3.xml")
                             .arg(d.versao, 3, 10, QLatin1Char('0'))
                             .arg(d.entrada ? QStringLiteral("entrada") : QStringLiteral("completa"))
                             .arg(d.identada ? QStringLiteral("_identada") : QString());
    EXPECT_EQ(QString::fromUtf8(c.GerarXML(d.entrada)), QString::fromUtf8(arquivo(nome))) << qPrintable(nome);
    EXPECT_TRUE(c.AlertasXML().isEmpty()) << qPrintable(c.AlertasXML().join(QLatin1Char('\n')));
}

// Four layouts by two forms by two indentations give 16 cases, so a layout number added here needs
// four more golden files.
std::vector<Dourado> dourados() {
    std::vector<Dourado> r;
    for (int v : {7, 8, 9, 10})
        for (bool entrada : {true, false})
            for (bool identada : {false, true})
                r.push_back({v, entrada, identada});
    return r;
}

// GoogleTest accepts letters, digits and underscores in a name and needs each one unique. The
// version is not padded here, unlike in the file name: version 7 as an indented request becomes
// v7_entrada_identada.
INSTANTIATE_TEST_SUITE_P(Versoes, CFeEscritaDourada, testing::ValuesIn(dourados()),
                         [](const testing::TestParamInfo<Dourado>& i) {
                             return "v" + std::to_string(i.param.versao) +
                                    (i.param.entrada ? "_entrada" : "_completa") +
                                    (i.param.identada ? "_identada" : "");
                         });

// One sale of one item, changed by each case; the text must (or must not) hold each fragment.
struct Caso {
    const char* nome;
    int versao;
    bool entrada;
    // Applied after umItem has cut the sale down, so Det[0] is the one item a case can change.
    std::function<void(TCFe&)> mudar;
    std::vector<const char*> tem;
    std::vector<const char*> naoTem;
    // The expected return of GerarXml: true when no alert was raised.
    bool semAlertas;
};

// Starts from the rich sale and keeps its first item: index 1 is deleted until one is left, as
// later items move down into it. The signature is cleared too, so complete-form cases also run on
// an unsigned sale.
void umItem(TCFe& c, int v) {
    vendaRica(c, v);
    while (c.Det.Count() > 1)
        c.Det.Delete(1);
    c.signature().Clear();
}

// Fragments that run across neighbouring elements also fix their order and show that nothing
// stands between them. Some rows come in pairs that show both sides of a rule: semGtin010 expects
// cEAN and semGtin009 forbids it, and cANP with cANPAntes010 draws the same border between layouts
// 9 and 10.
const Caso casos[] = {
    {"entrada007",
     7,
     true,
     [](TCFe&) {},
     {"<infCFe versaoDadosEnt=\"0.07\"><ide><CNPJ>16716114000172</CNPJ><signAC>",
      "</signAC><numeroCaixa>001</numeroCaixa></ide>",
      "<total><DescAcrEntr><vDescSubtot>0.75</vDescSubtot><vAcresSubtot>0.30</vAcresSubtot></DescAcrEntr>"
      "<vCFeLei12741>38.12</vCFeLei12741></total>"},
     {"versao=\"", "versaoSB", "Id=", "<vProd>", "<vItem>", "<vCFe>", "<vTroco>", "<ICMSTot>", "<cUF>",
      "<CEST>", "<enderEmit>", "<xNome>Mercado", "<cRegTrib>", "<obsFisco ", "<cAut>", "<vICMS>", "<vPIS>",
      "<vCOFINS>"},
     true},
    {"semGtin010", 10, true, [](TCFe&) {}, {"<cEAN>SEM GTIN</cEAN>", "<CEST>1702100</CEST>"}, {}, true},
    {"semGtin009", 9, true, [](TCFe&) {}, {"<CEST>1702100</CEST>"}, {"<cEAN>"}, true},
    {"cANP",
     10,
     true,
     [](TCFe& c) { c.Det[0]->Prod.cANP = 210203001; },
     {"</obsFiscoDet><cANP>210203001</cANP></prod>"},
     {},
     true},
    {"cANPAntes010", 9, true, [](TCFe& c) { c.Det[0]->Prod.cANP = 210203001; }, {}, {"<cANP>"}, true},
    {"cNatOpECaixa",
     8,
     true,
     [](TCFe& c) {
         // cNatOp alone is enough to drop the ICMS group, but it does not bring the ISSQN group:
         // semIssqnNemIcms sets nothing else and expects neither. The rate added here makes ISSQN
         // appear, with 5 padded to 005.00 and the code 1 to 01.
         c.Det[0]->Imposto.ISSQN.cNatOp = 1;
         c.Det[0]->Imposto.ISSQN.vAliq = Currency(5);
     },
     {"<numeroCaixa>001</numeroCaixa>", "<vAliq>005.00</vAliq>", "<cNatOp>01</cNatOp>"},
     {"<ICMS>"},
     true},
    {"cepDeSeteDigitos", 8, false, [](TCFe&) {}, {"<CEP>01310100</CEP>", "<nro>007</nro>"}, {}, true},
    {"ieComPontos",
     8,
     true,
     [](TCFe& c) { c.Emit.IE = QStringLiteral("12.345.678"); },
     {"<IE>12345678</IE>"},
     {},
     true},
    {"ieIsento", 8, true, [](TCFe& c) { c.Emit.IE = QStringLiteral("ISENTO"); }, {"<IE></IE>"}, {}, true},
    {"combustivel",
     8,
     true,
     [](TCFe& c) {
         // The fuel flag decides both the decimals and the rule: 5.8976 is written 5.898 with
         // indRegra T here, while naoCombustivel writes the same price as 5.90 with A.
         c.Det[0]->Prod.EhCombustivel = true;
         c.Det[0]->Prod.vUnCom = 5.8976;
     },
     {"<vUnCom>5.898</vUnCom><indRegra>T</indRegra>"},
     {},
     true},
    {"naoCombustivel",
     8,
     true,
     [](TCFe& c) { c.Det[0]->Prod.vUnCom = 5.8976; },
     {"<vUnCom>5.90</vUnCom><indRegra>A</indRegra>"},
     {},
     true},
    {"numeroSemAjuste",
     8,
     false,
     [](TCFe& c) {
         // With the adjustment off the number 5 is written as it stands; numeroAjustado leaves the
         // option alone and gets 005. The case needs the complete form, since a request holds no
         // issuer's address, as entrada007 shows for layout 7.
         c.AjustarTagNro = false;
         c.Emit.EnderEmit.nro = QStringLiteral("5");
     },
     {"<nro>5</nro>", "<nro>S/N</nro>"},
     {},
     true},
    {"numeroAjustado",
     8,
     true,
     [](TCFe& c) { c.Entrega.nro = QStringLiteral("5"); },
     {"<nro>005</nro>"},
     {},
     true},
    {"semIssqnNemIcms",
     8,
     true,
     [](TCFe& c) { c.Det[0]->Imposto.ISSQN.cNatOp = 1; },
     {"<imposto><vItem12741>7.50</vItem12741><PIS>"},
     {"<ICMS>", "<ISSQN>"},
     true},
    {"onzePagamentos",
     8,
     true,
     [](TCFe& c) {
         // Fills up to eleven, one more than the layout allows. No fragment is listed, so this row
         // checks just the return; OnzePagamentosEscritosComUmAlerta looks at the text and the
         // alert.
         while (c.Pagto.Count() < 11)
             c.Pagto.New()->vMP = Currency(1);
     },
     {},
     {},
     false},
    {"cnpjDeQuinzeDigitos",
     8,
     true,
     [](TCFe& c) { c.Dest.CNPJCPF = QStringLiteral("047238910001651"); },
     {"<dest><CNPJ>04723891000165</CNPJ>"},
     {},
     true},
    // The developer's CNPJ is the only number its group holds: a short one stays a CNPJ (and alerts); it was
    // written as a CPF, an element the group has not, and lost on reading back.
    {"cnpjDoDesenvolvedorCurto",
     8,
     true,
     [](TCFe& c) { c.ide.CNPJ = QStringLiteral("6114000172"); },
     {"<ide><CNPJ>00006114000172</CNPJ><signAC>"},
     {"<CPF>0"},
     false},
    {"destVazio",
     8,
     true,
     [](TCFe& c) {
         // An empty consumer and an empty delivery differ: dest is still written as an empty
         // element, while entrega is left out altogether.
         c.Dest.Clear();
         c.Entrega.Clear();
     },
     {"</emit><dest></dest><det nItem=\"1\">"},
     {"<entrega>"},
     true},
    {"semEmitIM",
     8,
     true,
     [](TCFe& c) { c.Emit.IM = QStringLiteral("  "); },
     {"</IE><indRatISSQN>N</indRatISSQN>"},
     {"<IM>", "<cRegTribISSQN>"},
     true},
    {"acentosMantidos",
     8,
     true,
     [](TCFe& c) {
         // Keeping accents does not switch off escaping: the ampersand and the angle brackets
         // still become entities.
         c.RetirarAcentos = false;
         c.Dest.xNome = QStringLiteral("Conceição & Cia <ME>");
     },
     {"<xNome>Conceição &amp; Cia &lt;ME&gt;</xNome>"},
     {},
     true},
    {"complementoGuardaEspacos",
     8,
     true,
     [](TCFe& c) { c.InfAdic.infCpl = QStringLiteral("a  b"); },
     {"<infCpl>a  b</infCpl>"},
     {},
     true},
    {"cAutDesde009", 9, true, [](TCFe&) {}, {"<cAdmC>004</cAdmC><cAut>A1B2C3</cAut>"}, {}, true},
};

class CFeCasosDeEscrita : public testing::TestWithParam<Caso> {};

// Drives TCFeW directly instead of going through TCFe::GerarXML, which gives access to the return
// value and the alert list, but then the sale's options have to be handed over by hand.
TEST_P(CFeCasosDeEscrita, TextoEsperado) {
    const Caso& k = GetParam();
    TCFe c;
    umItem(c, k.versao);
    k.mudar(c);
    TCFeW w(c);
    // Copied after the case's change, because numeroSemAjuste and acentosMantidos change the
    // options themselves. Without these two lines the writer would work with its own settings and
    // those cases would not test anything.
    w.Opcoes().AjustarTagNro = c.AjustarTagNro;
    w.Gerador().Opcoes().RetirarAcentos = c.RetirarAcentos;
    const bool semAlertas = w.GerarXml(k.entrada);
    const QString xml = w.Gerador().ArquivoFormatoXML;
    for (const char* t : k.tem)
        EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(xml);
    for (const char* t : k.naoTem)
        EXPECT_FALSE(xml.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(semAlertas, k.semAlertas) << qPrintable(w.Gerador().ListaDeAlertas.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Casos, CFeCasosDeEscrita, testing::ValuesIn(casos),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The limit raises an alert but does not truncate: the eleventh payment is still in the text.
TEST(CFeEscrita, OnzePagamentosEscritosComUmAlerta) {
    TCFe c;
    umItem(c, 8);
    while (c.Pagto.Count() < 11)
        c.Pagto.New()->vMP = Currency(1);
    TCFeW w(c);
    EXPECT_FALSE(w.GerarXml(true));
    EXPECT_EQ(w.Gerador().ArquivoFormatoXML.count(QStringLiteral("<MP>")), 11);
    ASSERT_EQ(w.Gerador().ListaDeAlertas.size(), 1);
    EXPECT_TRUE(w.Gerador().ListaDeAlertas[0].endsWith(
        QStringLiteral("ID:WA02/MP(Grupo de informações sobre Pagamento) - Número de ocorrências maior que o "
                       "máximo permitido - Máximo 10.")));
    EXPECT_EQ(w.ObterNomeArquivo(), chave + QStringLiteral("-cfe.xml"));
}

// Which inner group the tax situation gives, and the alert a situation without a code of the CF-e earns.
struct Grupo {
    const char* nome;
    std::function<void(TCFe&)> mudar;
    const char* trecho;
    const char* alerta; // the end of the single alert, or null for none
};

// The first row and pisAliq leave the sale unchanged and so show its starting values. pPIS is a
// fraction, not a percentage: 50.00 times 0.0165 is 0.825, written 0.83. cst10SemGrupo expects an
// empty ICMS element without an alert, while cst72SemCodigo falls into ICMS00 with an empty CST
// and one alert.
const Grupo grupos[] = {
    {"cst00", [](TCFe&) {},
     "<ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>9.00</vICMS></ICMS00></ICMS>",
     nullptr},
    {"cst61", [](TCFe& c) { c.Det[0]->Imposto.ICMS.CST = TCSTIcms::cst61; },
     "<ICMS><ICMS40><Orig>0</Orig><CST>61</CST></ICMS40></ICMS>", nullptr},
    {"cst72SemCodigo", [](TCFe& c) { c.Det[0]->Imposto.ICMS.CST = TCSTIcms::cst72; },
     "<ICMS00><Orig>0</Orig><CST/><pICMS>", "ID:N07/CST(Tributação do ICMS) - Nenhum valor informado."},
    {"cst10SemGrupo", [](TCFe& c) { c.Det[0]->Imposto.ICMS.CST = TCSTIcms::cst10; }, "<ICMS></ICMS>",
     nullptr},
    {"csosn102",
     [](TCFe& c) {
         // CSOSN counts once the issuer is under Simples Nacional, so the CSOSN rows set the
         // regime as well. Code 400 is written inside the group named after 102.
         c.Emit.cRegTrib = TRegTrib::RTSimplesNacional;
         c.Det[0]->Imposto.ICMS.CSOSN = TCSOSNIcms::csosn400;
     },
     "<ICMS><ICMSSN102><Orig>0</Orig><CSOSN>400</CSOSN></ICMSSN102></ICMS>", nullptr},
    {"csosn900",
     [](TCFe& c) {
         c.Emit.cRegTrib = TRegTrib::RTSimplesNacional;
         c.Det[0]->Imposto.ICMS.CSOSN = TCSOSNIcms::csosn900;
     },
     "<ICMSSN900><Orig>0</Orig><CSOSN>900</CSOSN><pICMS>18.00</pICMS><vICMS>9.00</vICMS></ICMSSN900>",
     nullptr},
    {"csosn101SemGrupo",
     [](TCFe& c) {
         c.Emit.cRegTrib = TRegTrib::RTSimplesNacional;
         c.Det[0]->Imposto.ICMS.CSOSN = TCSOSNIcms::csosn101;
     },
     "<ICMS></ICMS>", nullptr},
    {"pisAliq", [](TCFe&) {},
     "<PIS><PISAliq><CST>01</CST><vBC>50.00</vBC><pPIS>0.0165</pPIS><vPIS>0.83</vPIS></PISAliq></PIS>",
     nullptr},
    {"pisNT", [](TCFe& c) { c.Det[0]->Imposto.PIS.CST = TCSTPis::pis08; },
     "<PIS><PISNT><CST>08</CST></PISNT></PIS>", nullptr},
    {"pisOutrPorValor", [](TCFe& c) { c.Det[0]->Imposto.PIS.CST = TCSTPis::pis50; },
     "<PISOutr><CST>50</CST><vBC>50.00</vBC><pPIS>0.0165</pPIS><vPIS>0.83</vPIS></PISOutr>", nullptr},
    {"pisOutrEmConjunto",
     [](TCFe& c) {
         // The sale already carries vBC and pPIS, so adding a quantity and a unit rate makes both
         // ways of charging present. The quantity pair is written, the other is dropped, and one
         // alert says so. vPIS stays 0.83 although 2 times 0.50 is 1.00: the writer does not
         // recompute it.
         c.Det[0]->Imposto.PIS.CST = TCSTPis::pis75;
         c.Det[0]->Imposto.PIS.qBCProd = Currency(2);
         c.Det[0]->Imposto.PIS.vAliqProd = Currency(0.5);
     },
     "<PISOutr><CST>75</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>0.83</vPIS></"
     "PISOutr>",
     "ID:Q06/PISOutr(PIS Outras Operações) - As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com "
     "as "
     "TAG <qBCProd> e <vAliqProd>."},
    {"cofinsOutrEmConjunto",
     [](TCFe& c) {
         // A quantity alone is enough to choose the quantity form; the rate, left at zero, is
         // still written as 0.0000.
         c.Det[0]->Imposto.COFINS.CST = TCSTCofins::cof98;
         c.Det[0]->Imposto.COFINS.qBCProd = Currency(2);
     },
     "<COFINSOutr><CST>98</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.0000</vAliqProd><vCOFINS>3.80</"
     "vCOFINS></COFINSOutr>",
     "ID:S06/COFINSOutr(COFINS Outras Operações) - As TAG <vBC> e <pCOFINS> não podem ser informadas em "
     "conjunto "
     "com as TAG <qBCProd> e <vAliqProd>."},
    {"cofinsSN", [](TCFe& c) { c.Det[0]->Imposto.COFINS.CST = TCSTCofins::cof49; },
     "<COFINS><COFINSSN><CST>49</CST></COFINSSN></COFINS>", nullptr},
    {"cofinsSTZeroSemValor", [](TCFe& c) { c.Det[0]->Imposto.COFINSST.vBC = Currency(10); },
     "<COFINSST><vBC>10.00</vBC></COFINSST>", nullptr},
    {"pisSTZeroComValor",
     [](TCFe& c) {
         // Reset first so that vBc is the one value set. A zero vPIS is then written, whereas
         // cofinsSTZeroSemValor, also with a base of 10.00, ends without a vCOFINS.
         c.Det[0]->Imposto.PISST = TPISST();
         c.Det[0]->Imposto.PISST.vBc = Currency(10);
     },
     "<PISST><vBC>10.00</vBC><vPIS>0.00</vPIS></PISST>", nullptr},
};

class CFeGrupoDoImposto : public testing::TestWithParam<Grupo> {};

TEST_P(CFeGrupoDoImposto, GrupoEAlerta) {
    const Grupo& g = GetParam();
    TCFe c;
    umItem(c, 8);
    g.mudar(c);
    TCFeW w(c);
    // The complete form is needed because vICMS, vPIS and vCOFINS are left out of a request, as
    // entrada007 checks.
    w.GerarXml(false);
    EXPECT_TRUE(w.Gerador().ArquivoFormatoXML.contains(QString::fromUtf8(g.trecho)))
        << g.trecho << "\n"
        << qPrintable(w.Gerador().ArquivoFormatoXML);
    const QStringList& alertas = w.Gerador().ListaDeAlertas;
    if (!g.alerta) {
        EXPECT_TRUE(alertas.isEmpty()) << qPrintable(alertas.join(QLatin1Char('\n')));
    } else {
        // Exactly one alert is accepted, so a situation that raises a second one fails even if the
        // expected text is among them.
        ASSERT_EQ(alertas.size(), 1) << qPrintable(alertas.join(QLatin1Char('\n')));
        EXPECT_TRUE(alertas[0].endsWith(QString::fromUtf8(g.alerta))) << qPrintable(alertas[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Situacoes, CFeGrupoDoImposto, testing::ValuesIn(grupos),
                         [](const testing::TestParamInfo<Grupo>& i) { return std::string(i.param.nome); });

TEST(CFeEscrita, AssinaturaConformeAOpcao) {
    TCFe c;
    vendaRica(c, 8);
    // Each row gives the option, whether the sale is signed, and whether a Signature element is
    // expected. taSempre writes one for an unsigned sale too, and taSomenteParaNaoAssinada is the
    // reverse of taSomenteSeAssinada.
    for (auto [opcao, assinada, escreve] :
         {std::tuple{TRUVeTagAssinatura::taSomenteSeAssinada, true, true},
          std::tuple{TRUVeTagAssinatura::taSomenteSeAssinada, false, false},
          std::tuple{TRUVeTagAssinatura::taNunca, true, false},
          std::tuple{TRUVeTagAssinatura::taSempre, false, true},
          std::tuple{TRUVeTagAssinatura::taSomenteParaNaoAssinada, false, true},
          std::tuple{TRUVeTagAssinatura::taSomenteParaNaoAssinada, true, false}}) {
        TCFe d;
        vendaRica(d, 8);
        if (!assinada)
            d.signature().Clear();
        TCFeW w(d);
        w.Opcoes().GerarTagAssinatura = opcao;
        w.GerarXml(false);
        const QString xml = w.Gerador().ArquivoFormatoXML;
        // The space after the name keeps SignatureValue and similar elements from matching.
        EXPECT_EQ(xml.contains(QStringLiteral("<Signature ")), escreve) << int(opcao) << assinada;
        // The reference has to name the sale's key also when the signature was cleared, so the key
        // cannot come from the signature data alone.
        if (escreve)
            EXPECT_TRUE(xml.contains(QStringLiteral("<Reference URI=\"") + chave + QStringLiteral("\">")));
    }
}

} // namespace
