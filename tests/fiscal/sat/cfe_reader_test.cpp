// The sale reader over the device's documents and hand-made bad ones: real CF-e of every layout come back
// byte for byte, every described field goes through writer and reader, the layout's reading rules hold, and a
// text that cannot be read is refused by element with the document left as it was.

#include "cfe_fixture.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_grupos.h"
#include "fiscal/sat/sat_exceptions.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

namespace {

using namespace sat_teste;

// What a device writes and the writer does not: the key's prefix in Id and the reference of the signature.
QByteArray comoOEscritor(QByteArray b) {
    b.replace("Id=\"CFe", "Id=\"");
    b.replace("URI=\"#CFe", "URI=\"");
    return b;
}

class DocumentoReal : public testing::TestWithParam<const char*> {};

TEST_P(DocumentoReal, LidoEEscritoIgual) {
    const QString nome = QString::fromLatin1(GetParam());
    const QByteArray original = arquivo(nome);
    QByteArray escrito;
    if (nome.startsWith(QLatin1String("canc"))) {
        TCFeCanc c;
        c.SetXMLString(original);
        EXPECT_EQ(c.XMLOriginal(), original);
        EXPECT_EQ(c.infCFe.ID.size(), 44);
        EXPECT_TRUE(c.infCFe.chCanc.startsWith(QLatin1String("CFe")));
        c.RetirarAcentos = false;
        escrito = c.GerarXML(false);
    } else {
        TCFe c;
        c.SetXMLString(original);
        EXPECT_EQ(c.XMLOriginal(), original);
        EXPECT_EQ(c.infCFe.ID.size(), 44);
        c.RetirarAcentos = false;
        escrito = c.GerarXML(false);
    }
    QByteArray esperado = comoOEscritor(original);
    if (!esperado.startsWith("<?xml"))
        esperado.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(QString::fromUtf8(escrito), QString::fromUtf8(esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DocumentoReal,
    testing::Values("cfe_0007.xml", "cfe_0008.xml", "cfe_0009.xml", "cfe_0010.xml", "canc_0006.xml",
                    "canc_0007.xml", "canc_0008.xml"),
    [](const testing::TestParamInfo<const char*>& i) {
        return QString::fromLatin1(i.param).section(QLatin1Char('.'), 0, 0).toStdString();
    });

// The rich sale, written complete in each layout, comes back through the reader to the same text, and holds
// every field the layout's tables describe: so each description is one the writer writes and the reader takes
// back.
TEST(CFeLeitura, CadaCampoDescritoVaiEVolta) {
    std::map<QString, bool> visto;
    for (int v : {7, 8, 9, 10}) {
        TCFe c;
        vendaRica(c, v);
        c.RetirarAcentos = false;
        const QByteArray escrito = c.GerarXML(false);
        TCFe lido;
        lido.SetXMLString(escrito);
        lido.RetirarAcentos = false;
        EXPECT_EQ(QString::fromUtf8(lido.GerarXML(false)), QString::fromUtf8(escrito)) << v;

        TRUVeXmlDocument doc;
        doc.LoadFromXml(escrito);
        std::function<void(const TRUVeXmlNode*)> percorrer = [&](const TRUVeXmlNode* no) {
            for (const auto& f : no->Childrens()) {
                if (f->NodeType() != TRUVeXmlNodeType::ntElement)
                    continue;
                visto[no->LocalName() + QLatin1Char('/') + f->LocalName()] = true;
                percorrer(f.get());
            }
            for (int i = 0; i < no->Attributes().Count(); ++i)
                visto[no->LocalName() + QLatin1Char('/') + no->Attributes().Items(i)->Name()] = true;
        };
        percorrer(doc.Root());
    }
    for (const GrupoSat& g : gruposDescritos()) {
        if (g.documento != DocumentoSat::Venda)
            continue;
        for (int i = 0; i < g.grupo.quantidade; ++i) {
            const talvex::dfe::Campo& c = *g.grupo.campos[i];
            QString pai = QString::fromLatin1(g.grupo.nome);
            // The inner groups of the taxes hold their fields.
            bool achou = visto.count(pai + QLatin1Char('/') + c.tagTexto()) > 0;
            for (const char* interno : {"ICMS00", "ICMSSN900", "PISAliq", "PISQtde", "COFINSAliq",
                                        "COFINSQtde", "COFINSOutr", "PISOutr"})
                if (pai == QLatin1String(interno).left(pai.size()))
                    achou =
                        achou || visto.count(QLatin1String(interno) + QLatin1Char('/') + c.tagTexto()) > 0;
            // A buyer is a CPF or a CNPJ; the issuer's CPF shares the CNPJ's row.
            if ((pai == QLatin1String("emit") && c.tagTexto() == QLatin1String("CPF")))
                achou = true;
            if (pai == QLatin1String("ICMS") && c.tagTexto() == QLatin1String("CSOSN"))
                achou = true; // the Simples Nacional groups: cfe_0007.xml
            if (pai == QLatin1String("dest") && c.tagTexto() == QLatin1String("CNPJ"))
                achou = true; // cfe_0008.xml
            EXPECT_TRUE(achou) << g.grupo.nome << "/" << c.tag << " not written by the rich sale";
        }
    }
}

TEST(CFeLeitura, CompletoLidoDuasVezesEIgual) {
    TCFe c;
    c.SetXMLString(arquivo(QStringLiteral("cfe_0008.xml")));
    const QByteArray primeira = c.GerarXML(false);
    c.SetXMLString(arquivo(QStringLiteral("cfe_0008.xml")));
    EXPECT_EQ(c.Det.Count(), 4);
    EXPECT_EQ(c.Pagto.Count(), 2);
    EXPECT_EQ(c.GerarXML(false), primeira);
}

TEST(CFeLeitura, EntradaLidaDuasVezesSomaOsItens) {
    TCFe venda;
    vendaRica(venda, 9);
    const QByteArray entrada = venda.GerarXML(true);
    TCFe c;
    c.SetXMLString(entrada);
    c.SetXMLString(entrada);
    EXPECT_EQ(c.Det.Count(), 10);
    EXPECT_EQ(c.Pagto.Count(), 4);
    EXPECT_EQ(c.Det[6]->Prod.cProd, QStringLiteral("GAS01"));
    // The input form carries the sale data's version only; its rules still apply.
    EXPECT_EQ(c.Det[0]->Prod.CEST, QStringLiteral("1702100"));
    EXPECT_EQ(c.Pagto[1]->cAut, QStringLiteral("A1B2C3"));
}

TEST(CFeLeitura, EmitenteEmBrancoGuardaOValor) {
    TCFe c;
    c.Emit.xNome = QStringLiteral("Mercado");
    c.Emit.IE = QStringLiteral("111111111111");
    c.SetXMLString(
        QByteArrayLiteral("<CFe><infCFe versaoDadosEnt=\"0.08\"><emit><CNPJ>61987234000169</CNPJ>"
                          "<xNome> </xNome><IE></IE><indRatISSQN>N</indRatISSQN></emit></infCFe></CFe>"));
    EXPECT_EQ(c.Emit.xNome, QStringLiteral("Mercado"));
    EXPECT_EQ(c.Emit.IE, QStringLiteral("111111111111"));
    EXPECT_EQ(c.Emit.CNPJ, QStringLiteral("61987234000169"));
    EXPECT_EQ(c.Emit.indRatISSQN, TindRatISSQN::irNao);
    EXPECT_EQ(c.Emit.cRegTrib, TRegTrib::RTSimplesNacional) << "no cRegTrib element: kept";
}

TEST(CFeLeitura, AspasSimplesEPrefixo) {
    const QByteArray original = arquivo(QStringLiteral("cfe_0010.xml"));
    TCFe duplas;
    duplas.SetXMLString(original);
    duplas.RetirarAcentos = false;
    const QByteArray esperado = duplas.GerarXML(false);

    QByteArray simples = original;
    simples.replace('"', '\'');
    TCFe s;
    s.SetXMLString(simples);
    s.RetirarAcentos = false;
    EXPECT_EQ(s.GerarXML(false), esperado);

    // The device's elements under a prefix; the signature keeps its own namespace.
    QString texto = QString::fromUtf8(original);
    const qsizetype assinatura = texto.indexOf(QLatin1String("<Signature"));
    QString antes = texto.left(assinatura);
    antes.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z])")), QStringLiteral("<\\1cfe:\\2"));
    antes.replace(QStringLiteral("<cfe:CFe>"),
                  QStringLiteral("<cfe:CFe xmlns:cfe=\"http://www.fazenda.sp.gov.br/sat\">"));
    QString depois = texto.mid(assinatura);
    depois.replace(QStringLiteral("</CFe>"), QStringLiteral("</cfe:CFe>"));
    TCFe p;
    p.SetXMLString((antes + depois).toUtf8());
    p.RetirarAcentos = false;
    EXPECT_EQ(p.GerarXML(false), esperado);
    EXPECT_EQ(p.signature().DigestValue, QStringLiteral("pOHZ0wBdCcl8UKEfqqcxsB2z5cI="));
}

TEST(CFeLeitura, ListasDeNotasPorVersao) {
    TCFe c;
    c.SetXMLString(arquivo(QStringLiteral("cfe_0007.xml")));
    ASSERT_EQ(c.InfAdic.obsFisco.Count(), 1);
    ASSERT_EQ(c.obsFisco.Count(), 1);
    EXPECT_EQ(c.obsFisco[0]->xCampo, QStringLiteral("xCampo1"));
    EXPECT_EQ(c.obsFisco[0]->xTexto, QStringLiteral("Regime especial 12/2015"));
    EXPECT_EQ(c.Det[1]->Imposto.ICMS.CSOSN, TCSOSNIcms::csosn900);

    c.SetXMLString(arquivo(QStringLiteral("cfe_0008.xml")));
    EXPECT_EQ(c.InfAdic.obsFisco.Count(), 0);
    ASSERT_EQ(c.obsFisco.Count(), 1);
    EXPECT_EQ(c.obsFisco[0]->xCampo, QStringLiteral("ANP"));
}

TEST(CFeLeitura, CombustivelNotasEAcentos) {
    TCFe c;
    c.SetXMLString(arquivo(QStringLiteral("cfe_0010.xml")));
    const TProd& p = c.Det[1]->Prod;
    EXPECT_TRUE(p.EhCombustivel);
    EXPECT_EQ(p.cANP, 320102001);
    ASSERT_EQ(p.obsFiscoDet.Count(), 1);
    EXPECT_EQ(p.obsFiscoDet[0]->xCampoDet, QStringLiteral("Bico"));
    EXPECT_DOUBLE_EQ(p.vUnCom, 5.898);
    EXPECT_FALSE(c.Det[0]->Prod.EhCombustivel);
    EXPECT_EQ(c.Emit.xNome, QStringLiteral("Mercado São João Ltda"));
    EXPECT_EQ(c.ide.Emissao(), QDateTime(QDate(2024, 5, 2), QTime(14, 30, 5)));
    EXPECT_EQ(c.Total.ISSQNtot.vPIS, Currency(0.6));
    EXPECT_EQ(c.Total.ISSQNtot.vPISST, Currency());
    EXPECT_EQ(c.Det[2]->Imposto.ISSQN.cNatOp, 1);
    EXPECT_EQ(c.Det[2]->Imposto.ISSQN.indIncFisc, TindIncentivo::iiNao);
}

TEST(CFeLeitura, IdComPrefixoEmQualquerCaixa) {
    TCFe c;
    c.SetXMLString(QByteArrayLiteral(
                       "<CFe><infCFe versao=\"0.08\" versaoDadosEnt=\"0.08\" versaoSB=\"010203\" Id=\"cfe") +
                   chave.toLatin1() +
                   QByteArrayLiteral("\"><ide><nserieSAT>900004019</nserieSAT></ide></infCFe></CFe>"));
    EXPECT_EQ(c.infCFe.ID, chave);
    EXPECT_EQ(c.infCFe.versaoSB, 10203);
}

// A value that is not what its element holds is refused by name; the document and its text stay as they were.
struct Recusa {
    const char* nome;
    const char* de;
    const char* para;
    const char* mensagem;
    const char* arquivo = "cfe_0008.xml";
};

const Recusa recusas[] = {
    {"nCFe", "<nCFe>000011</nCFe>", "<nCFe>12a3</nCFe>", "nCFe: '12a3'"},
    {"vProd", "<vProd>51.80</vProd>", "<vProd>1,2,3</vProd>", "vProd: '1,2,3'"},
    // A negative amount of a tax group that is written only when above zero did not come back the same.
    {"qBCProdNegativo", "<qBCProd>10.5000</qBCProd>", "<qBCProd>-10.5000</qBCProd>", "qBCProd: '-10.5000'"},
    {"vCFeForaDaFaixa", "<vCFe>259.67</vCFe>", "<vCFe>1234567890123456.00</vCFe>", "vCFe"},
    {"dEmi", "<dEmi>20240502</dEmi>", "<dEmi>20240231</dEmi>", "dEmi: '20240231'"},
    {"hEmi", "<hEmi>143005</hEmi>", "<hEmi>14:30</hEmi>", "hEmi: '14:30'"},
    {"nItem", "<det nItem=\"2\">", "<det nItem=\"dois\">", "nItem: 'dois'"},
    {"versao", "versao=\"0.08\"", "versao=\"zero\"", "versao: 'zero'"},
    // Blanks in the key were dropped on the second reading.
    {"IdComBrancos", "Id=\"CFe3524", "Id=\"CFe 3524", "Id: 'CFe 3524"},
    {"CSOSN", "<ICMS40><Orig>0</Orig><CST>60</CST></ICMS40>",
     "<ICMSSN102><Orig>0</Orig><CSOSN>1O2</CSOSN></ICMSSN102>", "CSOSN: '1O2'"},
    // A code its group does not hold was written back in another group or in an empty ICMS.
    {"CSTDeOutroGrupo", "<CST>00</CST>", "<CST>40</CST>", "CST: '40' não é um código do grupo ICMS00"},
    {"CSTSemGrupo", "<CST>00</CST>", "<CST>10</CST>", "CST: '10'"},
    {"CSOSNDeOutroGrupo", "<ICMS40><Orig>0</Orig><CST>60</CST></ICMS40>",
     "<ICMSSN102><Orig>0</Orig><CSOSN>900</CSOSN></ICMSSN102>", "CSOSN: '900'"},
    {"CSTAusente", "<CST>00</CST>", "", "CST: ''"},
    // A service without the nature of its operation came back under an empty ICMS.
    {"cNatOpZero", "<cNatOp>01</cNatOp>", "<cNatOp>00</cNatOp>", "cNatOp: '00'", "cfe_0010.xml"},
    {"cNatOpAusente", "<cNatOp>01</cNatOp>", "", "cNatOp: ''", "cfe_0010.xml"},
    // The device writes its issuer's regime into every document it completes.
    {"cRegTribAusente", "<cRegTrib>3</cRegTrib>", "", "cRegTrib: ''"},
    // An unknown code was read as the table's first member and written back as another code.
    {"CSTDesconhecido", "<CST>00</CST>", "<CST>0X</CST>", "CST: '0X'"},
    {"cMPDesconhecido", "<cMP>01</cMP>", "<cMP>77</cMP>", "cMP: '77'"},
    {"cANP", "<vRatAcr>0.25</vRatAcr>", "<vRatAcr>0.25</vRatAcr><cANP>3201O2001</cANP>", "cANP"},
    {"numeroCaixaNegativo", "<numeroCaixa>001</numeroCaixa>", "<numeroCaixa>-01</numeroCaixa>",
     "numeroCaixa: '-01'"},
    // An ICMS group the layout does not have was written back empty and read as ICMS00 of zero.
    {"ICMSDesconhecido", "<ICMS40><Orig>0</Orig><CST>60</CST></ICMS40>",
     "<ICMS99><Orig>0</Orig><CST>60</CST></ICMS99>", "ICMS: 'ICMS99'"},
    {"ICMSSemGrupo",
     "<ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>9.00</vICMS></ICMS00></ICMS>",
     "<ICMS></ICMS>", "ICMS: ''"},
    {"ICMSAusente",
     "<ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>9.00</vICMS></ICMS00></ICMS>", "",
     "imposto: ''"},
};

class CFeRecusa : public testing::TestWithParam<Recusa> {};

TEST_P(CFeRecusa, NomeiaOElementoENadaMuda) {
    const Recusa& r = GetParam();
    QByteArray ruim = arquivo(QString::fromLatin1(r.arquivo));
    ASSERT_TRUE(ruim.contains(r.de)) << r.de;
    ruim.replace(ruim.indexOf(r.de), qstrlen(r.de), r.para);
    TCFe c;
    c.SetXMLString(arquivo(QStringLiteral("cfe_0007.xml")));
    const QByteArray antes = c.XMLOriginal();
    const QByteArray texto = c.GerarXML(false);
    c.SetXMLString(antes);
    try {
        c.SetXMLString(ruim);
        ADD_FAILURE() << "read without complaint";
    } catch (const ERUVeSATErro& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(r.mensagem))) << qPrintable(e.Message());
    }
    EXPECT_EQ(c.XMLOriginal(), antes);
    EXPECT_EQ(c.GerarXML(false), texto);
}

INSTANTIATE_TEST_SUITE_P(Valores, CFeRecusa, testing::ValuesIn(recusas),
                         [](const testing::TestParamInfo<Recusa>& i) { return std::string(i.param.nome); });

// Sales and cancellations of every layout, read, written, read and written again: the second text is the
// first (nothing lost, nothing added on the way, the tax authority's notes included).
TEST(CFeLeitura, LidoEscritoLidoEEscritoDeNovoIgual) {
    const struct {
        const char* nome;
        const char* de;
        const char* para;
    } casos[] = {
        {"cfe_0007.xml", nullptr, nullptr},
        {"cfe_0008.xml", nullptr, nullptr},
        {"cfe_0009.xml", nullptr, nullptr},
        {"cfe_0010.xml", nullptr, nullptr},
        {"canc_0006.xml", nullptr, nullptr},
        {"canc_0007.xml", nullptr, nullptr},
        {"canc_0008.xml", nullptr, nullptr},
        // An input form leaves the regime to the device, and its items may come in either regime's groups:
        // each was written back in the Simples group of the default regime, or in none.
        {"entrada_sem_regime.xml", nullptr, nullptr},
        {"golden/venda_008_entrada.xml", nullptr, nullptr},
        // Real issuers of the Simples hold ICMS00 and ICMS40 groups.
        {"cfe_0008.xml", "<cRegTrib>3</cRegTrib>", "<cRegTrib>1</cRegTrib>"},
        {"cfe_0007.xml", "<cRegTrib>1</cRegTrib>", "<cRegTrib>3</cRegTrib>"},
        // A layout and sale data of different versions follow the layout's rules both ways.
        {"cfe_0007.xml", "versaoDadosEnt=\"0.07\"", "versaoDadosEnt=\"0.08\""},
        // An exempt service: its ISSQN group with every amount at zero came back as no tax group at all.
        {"cfe_0010.xml",
         "<vDeducISSQN>10.00</vDeducISSQN><vBC>90.00</vBC><vAliq>005.00</vAliq><vISSQN>4.50</vISSQN>",
         "<vDeducISSQN>0.00</vDeducISSQN><vBC>0.00</vBC><vAliq>000.00</vAliq><vISSQN>0.00</vISSQN>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.nome) + (caso.para ? caso.para : ""));
        QByteArray original = arquivo(QString::fromLatin1(caso.nome));
        if (caso.de) {
            ASSERT_TRUE(original.contains(caso.de));
            original.replace(caso.de, caso.para);
        }
        const auto duasVezes = [&](auto& a, auto& b) {
            a.SetXMLString(original);
            a.RetirarAcentos = false;
            const QByteArray primeiro = a.GerarXML(false);
            b.SetXMLString(primeiro);
            b.RetirarAcentos = false;
            EXPECT_EQ(QString::fromUtf8(b.GerarXML(false)).toStdString(),
                      QString::fromUtf8(primeiro).toStdString());
            return primeiro;
        };
        if (QByteArray(caso.nome).startsWith("canc")) {
            TCFeCanc a, b;
            duasVezes(a, b);
        } else {
            TCFe a, b;
            const QByteArray primeiro = duasVezes(a, b);
            if (original.contains("<obsFisco"))
                EXPECT_EQ(primeiro.count("<obsFisco "), original.count("<obsFisco "));
            // Every item comes back in the tax group it was read in.
            static const QRegularExpression grupo(
                QStringLiteral("<(ICMS00|ICMS40|ICMSSN102|ICMSSN900|ISSQN)>"));
            const auto grupos = [](const QByteArray& x) {
                QStringList g;
                for (const auto& m : grupo.globalMatch(QString::fromUtf8(x)))
                    g << m.captured(1);
                return g;
            };
            EXPECT_EQ(grupos(primeiro), grupos(original));
        }
    }
}

// The cancellation refuses what its elements cannot hold, with the component's exception naming the element
// and the text.
TEST(CFeLeitura, CancelamentoRecusaPeloNome) {
    const struct {
        const char* de;
        const char* para;
        const char* mensagem;
    } casos[] = {
        {"<numeroCaixa>001</numeroCaixa>", "<numeroCaixa>-01</numeroCaixa>", "numeroCaixa: '-01'"},
        {"<numeroCaixa>001</numeroCaixa>", "<numeroCaixa></numeroCaixa>", "numeroCaixa: ''"},
        {"<numeroCaixa>001</numeroCaixa>", "<numeroCaixa>0x1</numeroCaixa>", "numeroCaixa: '0x1'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.para);
        QByteArray x = arquivo(QStringLiteral("canc_0008.xml"));
        ASSERT_TRUE(x.contains(c.de));
        x.replace(c.de, c.para);
        TCFeCanc canc;
        try {
            canc.SetXMLString(x);
            ADD_FAILURE() << "lido";
        } catch (const ERUVeSATErro& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.mensagem))) << qPrintable(e.Message());
        }
    }
}

TEST(CFeLeitura, TextoQueNaoEUmCFe) {
    TCFe c;
    EXPECT_THROW(c.SetXMLString(QByteArrayLiteral("<NFe><infNFe/></NFe>")), ERUVeException);
    EXPECT_THROW(c.SetXMLString(QByteArrayLiteral("<CFe><infCFe>")), ERUVeException);
    EXPECT_THROW(c.SetXMLString(QByteArray()), ERUVeException);
    // Entities are never expanded from a document that comes from outside.
    EXPECT_THROW(c.SetXMLString(QByteArrayLiteral("<!DOCTYPE CFe [<!ENTITY x \"y\">]><CFe><infCFe/></CFe>")),
                 ERUVeException);
    EXPECT_EQ(c.Det.Count(), 0);
}

} // namespace
