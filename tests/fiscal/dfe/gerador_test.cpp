#include "platform/base/eruve_exception.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_util.h"
#include "test_paths.h"
#include "tests/fiscal/dfe/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Gerador, FieldRules) {
    using T = TRUVeTipoCampo;
    struct Case {
        const char* name;
        T tipo;
        int min, max, ocorrencias;
        QVariant valor;
        QString xml;
        QString alerta; // message part, empty when none
        bool parse = true;
        QString atributo = QString();
    } cases[] = {
        {"empty mandatory", T::tcStr, 1, 10, 1, QString(), "<v/>", "Nenhum valor informado"},
        {"empty optional", T::tcStr, 1, 10, 0, QString(), "", ""},
        {"one character is short here", T::tcStr, 2, 10, 1, QStringLiteral("a"), "<v>a</v>",
         "Tamanho menor que o mínimo permitido [a]"},
        {"ampersand escaped", T::tcStr, 1, 20, 1, QStringLiteral("A & B"), "<v>A &amp; B</v>", ""},
        {"quotes escaped", T::tcStr, 1, 20, 1, QStringLiteral("<\"'>"), "<v>&lt;&quot;&#39;&gt;</v>", ""},
        {"raw", T::tcStr, 1, 20, 1, QStringLiteral("A & B"), "<v>A & B</v>", "", false},
        {"line break removed", T::tcStr, 1, 20, 1, QStringLiteral("a\r\nb\nc"), "<v>abc</v>", ""},
        {"accents", T::tcStr, 1, 20, 1, QString::fromUtf8("Ação  já"), "<v>Acao ja</v>", ""},
        {"sat date and time", T::tcDatHorCFe, 14, 14, 1, QDateTime(QDate(2024, 5, 10), QTime(8, 5, 3)),
         "<v>20240510080503</v>", ""},
        {"boolean text", T::tcBoolStr, 4, 5, 1, false, "<v>false</v>", ""},
        {"one decimal", T::tcDe1, 1, 10, 1, 2.25, "<v>2.3</v>", ""},
        {"six decimals", T::tcDe6, 1, 15, 1, 0.1234565, "<v>0.123457</v>", ""},
        {"optional zero", T::tcDe2, 1, 15, 0, 0, "", ""},
        {"integer", T::tcInt, 2, 5, 1, 5, "<v>05</v>", ""},
        {"too long", T::tcEsp, 1, 3, 1, QStringLiteral("1234"), "<v>1234</v>",
         "Tamanho maior que o máximo permitido [1234]"},
        {"attribute", T::tcStr, 1, 10, 1, QStringLiteral("x"), "<v nItem=\"1\">x</v>", "", true,
         QStringLiteral("nItem=\"1\"")},
        {"attribute on empty", T::tcStr, 0, 10, 1, QString(), "<v nItem=\"1\"/>", "", true,
         QStringLiteral(" nItem=\"1\" ")},
    };
    for (const auto& c : cases) {
        TGerador g;
        g.wCampo(c.tipo, "X01", "v", c.min, c.max, c.ocorrencias, c.valor, "Campo", c.parse, c.atributo);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.name;
        QString msg = g.ListaDeAlertas.join('\n');
        if (!msg.isEmpty())
            msg = msg.mid(msg.indexOf(") - ") + 4).chopped(1);
        EXPECT_EQ(msg, c.alerta) << c.name;
    }
}

TEST(Gerador, EmptyElementsAndIndentation) {
    TGerador g;
    g.Opcoes().TagVaziaNoFormatoResumido = false;
    g.wCampo(TRUVeTipoCampo::tcStr, "", "v", 0, 10, 1, QString(), "", true, "a=\"1\"");
    EXPECT_EQ(g.ArquivoFormatoXML, "<v a=\"1\"></v>");

    TGerador i;
    i.Opcoes().IdentarXML = true;
    i.wGrupo("det nItem=\"1\"", "H01");
    i.wCampo(TRUVeTipoCampo::tcStr, "H02", "cProd", 0, 10, 1, QString(), "", true, "a=\"1\"");
    i.wCampo(TRUVeTipoCampo::tcStr, "H03", "xProd", 1, 10, 1, QStringLiteral("Caneta"));
    i.wGrupo("/det");
    EXPECT_EQ(i.ArquivoFormatoXML,
              "<det nItem=\"1\">\r\n   <cProd a=\"1\"/>\r\n   <xProd>Caneta</xProd>\r\n</det>\r\n");

    // Prefix on every tag name.
    TGerador p;
    p.Prefixo = QStringLiteral("ns:");
    p.wGrupo("a");
    p.wCampo(TRUVeTipoCampo::tcStr, "", "b", 0, 10, 1, QStringLiteral("1"));
    p.wGrupo("/a");
    EXPECT_EQ(p.ArquivoFormatoXML, "<ns:a><ns:b>1</ns:b></ns:a>");
}

TEST(Gerador, AlertsCarryTheGroupPath) {
    TGerador g;
    g.wGrupo("infNFe", "A01");
    g.wGrupo("det nItem=\"3\"", "H01");
    g.wGrupo("prod", "I01");
    g.wCampo(TRUVeTipoCampo::tcStr, "I02", "cProd", 1, 60, 1, QString(), "Código do produto");
    ASSERT_EQ(g.ListaDeAlertas.size(), 1);
    EXPECT_EQ(g.ListaDeAlertas[0],
              "TAG:<infNFe><det nItem=\"3\"><prod> ID:I02/cProd(Código do produto) - Nenhum "
              "valor informado.");
    g.wGrupo("/prod");
    EXPECT_EQ(g.TagNivel(), "<infNFe><det nItem=\"3\">");
    g.wGrupo("/det");
    EXPECT_EQ(g.TagNivel(), "<infNFe>");
    g.wGrupo("/infNFe");
    EXPECT_EQ(g.TagNivel(), "");

    // Registry numbers keep only their digits here.
    TGerador c;
    c.wCampoCNPJCPF("C02", "C02a", "111.444.777-35");
    EXPECT_EQ(c.ArquivoFormatoXML, "<CPF>11144477735</CPF>");
    c.wCampoCNPJ("C03", "11.222.333/0001-81");
    c.wCampoCPF("C04", "111.444.777-34");
    c.wCampoCPF("C05", "", 2496);
    EXPECT_EQ(c.ArquivoFormatoXML,
              "<CPF>11144477735</CPF><CNPJ>11222333000181</CNPJ><CPF>11144477734</CPF><CPF/>");
    ASSERT_EQ(c.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(c.ListaDeAlertas[0].contains("ID:C04/CPF(CPF) - Conteúdo inválido."));
}

TEST(Gerador, SavesInTheDesktopCodePage) {
    QTemporaryDir dir;
    TGerador g;
    g.Opcoes().RetirarAcentos = false;
    g.wCampo(TRUVeTipoCampo::tcStr, "", "x", 1, 10, 1, QString::fromUtf8("ção"));
    g.ArquivoFormatoTXT = QStringLiteral("A|1");
    ASSERT_TRUE(g.SalvarArquivo(dir.filePath("a.xml")));
    ASSERT_TRUE(g.SalvarArquivo(dir.filePath("a.txt"), TDFeFormatoGravacao::fgTXT));
    QFile x(dir.filePath("a.xml")), t(dir.filePath("a.txt"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly) && t.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), QByteArray("<x>\xE7\xE3o</x>\r\n"));
    EXPECT_EQ(t.readAll(), QByteArray("A|1\r\n"));
    for (QFile* f : {&x, &t}) // documents carry the customer's data: owner-only
        EXPECT_EQ(f->permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(g.SalvarArquivo(dir.filePath("no/such/folder/a.xml")));
}

TEST(Gerador, FillsATxtLayoutBesideTheXml) {
    const QString trema = QString(QChar(0x00A8));
    TGerador g;
    g.LayoutArquivoTXT = {"<A01>A|VERSAO" + trema + "|ID" + trema, "<B01>IDE|CUF" + trema + "|CNF" + trema,
                          "<Z01>NADA|X" + trema};
    g.wGrupo("infNFe versao=\"4.00\"", "A01");
    g.wGrupo("ide", "B01");
    g.wCampo(TRUVeTipoCampo::tcStr, "B02", "cUF", 2, 2, 1, QStringLiteral("43"));
    g.wCampo(TRUVeTipoCampo::tcStr, "B03", "cNF", 1, 8, 1, QStringLiteral("123"));
    g.wGrupo("/ide");
    g.gtNivel("Z01");
    g.wGrupo("/infNFe");
    g.gtAjustarRegistros("x");
    EXPECT_EQ(g.ArquivoFormatoTXT, "A|4.00|\r\nIDe|43|123");
}

TEST(Leitor, ExtractsGroupsAndReadsFields) {
    TLeitor l;
    l.Arquivo = "<retorno><det nItem=\"1\"><cProd>A</cProd></det>\r\n<det nItem=\"2\"><cProd> B </cProd>"
                "<vProd>1.234,50</vProd><dhEmi>10/05/2024 14:30:05</dhEmi><xNome>Jo&#227;o &amp; "
                "&Ccedil;ia &nbsp;&euro;&#x41;&bogus;</xNome></det>  </retorno>";
    EXPECT_EQ(l.rExtrai(1, "det", "", 2),
              "<det nItem=\"2\"><cProd> B </cProd><vProd>1.234,50</vProd><dhEmi>10/05/2024 "
              "14:30:05</dhEmi><xNome>Jo"
              "&#227;o &amp; &Ccedil;ia &nbsp;&euro;&#x41;&bogus;</xNome></det>");
    EXPECT_EQ(l.rCampo(TRUVeTipoCampo::tcStr, "CPROD").toString(), "B");
    EXPECT_DOUBLE_EQ(l.rCampo(TRUVeTipoCampo::tcDe2, "vProd").toDouble(), 1234.5);
    EXPECT_EQ(l.rCampo(TRUVeTipoCampo::tcDatHor, "dhEmi").toDateTime(),
              QDateTime(QDate(2024, 5, 10), QTime(14, 30, 5)));
    EXPECT_EQ(l.rCampo(TRUVeTipoCampo::tcStr, "xNome").toString(),
              QString::fromUtf8("João & Çia \u00A0€A&bogus;"));
    EXPECT_EQ(l.rCampo(TRUVeTipoCampo::tcEsp, "xNome").toString(),
              "Jo&#227;o &amp; &Ccedil;ia &nbsp;&euro;&#x41;&bogus;");
    // A stop tag found before the field means the field is not in this part of the group.
    EXPECT_EQ(l.rCampo(TRUVeTipoCampo::tcStr, "vProd", "cProd").toString(), "");
    EXPECT_EQ(l.rCampo(TRUVeTipoCampo::tcStr, "cProd", "vProd").toString(), "B");
    EXPECT_EQ(l.rCampo(TRUVeTipoCampo::tcStr, "nada").toString(), "");
    EXPECT_EQ(l.rAtributo("nItem").toString(), "2");

    try {
        l.rCampo(TRUVeTipoCampo::tcBool, "cProd");
        FAIL() << "no exception";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), "Tag <CPROD> com conteúdo inválido. B");
    }
    EXPECT_EQ(l.rExtrai(1, "det", "", 3), "");
    EXPECT_EQ(l.Grupo, "");
}

TEST(Leitor, DatesTimesAndAttributes) {
    TLeitor l;
    l.Grupo = "<a Id=\"X\"><infNFe versao='4.00' "
              "Id=\"NFe123&amp;\"><d>2024-05-10</d><h>2024-05-10T14:30:05-03:00</h>"
              "<c>20240510</c><hc>143005</hc><hm>14:30:05</hm><v>10/05/2024</v><b>10052024</b><i>R$ 1.234</i>"
              "<dc>20240510143005</dc><e></e><bad>2024-xx-10</bad><n attr=\"1\">7</n></infNFe></a>";
    using T = TRUVeTipoCampo;
    EXPECT_EQ(l.rCampo(T::tcDat, "d").toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(l.rCampo(T::tcDatHor, "h").toDateTime(), QDateTime(QDate(2024, 5, 10), QTime(14, 30, 5)));
    EXPECT_EQ(l.rCampo(T::tcDatCFe, "c").toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(l.rCampo(T::tcHorCFe, "hc").toTime(), QTime(14, 30, 5));
    EXPECT_EQ(l.rCampo(T::tcHor, "hm").toTime(), QTime(14, 30, 5));
    EXPECT_EQ(l.rCampo(T::tcDatVcto, "v").toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(l.rCampo(T::tcDatBol, "b").toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(l.rCampo(T::tcDatHorCFe, "dc").toDateTime(), QDateTime(QDate(2024, 5, 10), QTime(14, 30, 5)));
    EXPECT_EQ(l.rCampo(T::tcInt, "i").toInt(), 1234);
    EXPECT_TRUE(l.rCampo(T::tcDat, "e").toDate().isNull());
    EXPECT_THROW(l.rCampo(T::tcDat, "bad"), EConvertError);
    // A start tag with attributes is found through its end tag.
    EXPECT_EQ(l.rCampo(T::tcInt, "n").toInt(), 7);

    EXPECT_EQ(l.rAtributo("Id").toString(), "X");
    EXPECT_EQ(l.rAtributo("Id", "infNFe").toString(), "NFe123&");
    EXPECT_EQ(l.rAtributo("versao=").toString(), "4.00");
    EXPECT_EQ(l.rAtributo(" ").toString(), "");
    EXPECT_EQ(l.rAtributo("nada").toString(), "");

    EXPECT_EQ(TLeitor::PosLast("<d>", l.Grupo), l.Grupo.lastIndexOf("<d>") + 1);
    EXPECT_EQ(TLeitor::PosLast("zz", l.Grupo), 0);

    l.Arquivo = "<all/>";
    l.GroupStore();
    l.Grupo = "<other/>";
    l.GroupRestore(false);
    EXPECT_TRUE(l.Grupo.startsWith("<a Id"));
    l.GroupRestore();
    EXPECT_TRUE(l.Grupo.startsWith("<a Id"));
    l.GroupRestore();
    EXPECT_EQ(l.Grupo, "<all/>");
}

TEST(Leitor, LoadsFilesAsText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bom.xml");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF<a>\xC3\xA7</a>\n<b/>");
    }
    TLeitor l;
    ASSERT_TRUE(l.CarregarArquivo(path));
    EXPECT_EQ(l.Arquivo, QString::fromUtf8("<a>ç</a>\r\n<b/>\r\n"));

    TLeitor nfe;
    ASSERT_TRUE(nfe.CarregarArquivo(nfeFixture("nfe_layout4_com_prot.xml")));
    nfe.rExtrai(1, "infProt");
    EXPECT_EQ(nfe.rCampo(TRUVeTipoCampo::tcInt, "cStat").toInt(), 100);
    nfe.rExtrai(1, "emit");
    EXPECT_EQ(nfe.rCampoCNPJCPF().size(), 14);
    EXPECT_FALSE(nfe.CarregarArquivo(dir.filePath("missing.xml")));

    QBuffer b;
    b.setData(QByteArray("<x>\xE7</x>"));
    b.open(QIODevice::ReadOnly);
    TLeitor s;
    s.CarregarArquivo(b);
    EXPECT_EQ(s.Arquivo, QString::fromUtf8("<x>ç</x>"));
}
