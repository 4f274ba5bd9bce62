// The built-in city table as the published list makes it, the schema folders its providers read, and the
// question whether an address is a city's own.

#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include "qstring_print.h"
#include "test_paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

using RUVeNFSeXConversao::ProvedorPeloNome;
using RUVeNFSeXConversao::TnfseProvedor;
using RUVeNFSeXConversao::TVersaoNFSe;
using RUVeNFSeXConversao::VersaoNFSeParaTexto;
using talvex::nfse::EnderecoDaCidade;
using talvex::nfse::EnderecoDaTabelaInterna;
using talvex::nfse::TabelaCidades;

namespace {

// The committed table, which the program carries as its built-in resource.
const TabelaCidades& tabelaInterna() {
    static const TabelaCidades t = [] {
        TabelaCidades r;
        QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
        if (f.open(QIODevice::ReadOnly))
            r.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
        return r;
    }();
    return t;
}

// Provider -> the cities the table gives it.
QMap<QString, QStringList> cidadesPorProvedor() {
    QMap<QString, QStringList> out;
    const TabelaCidades& t = tabelaInterna();
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            out[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    return out;
}

QString namespaceDoSchema(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(não abre)");
    const auto m = QRegularExpression(QStringLiteral("targetNamespace=\"([^\"]*)\""))
                       .match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

TEST(TabelaCidadesLista, GivesTheFirstProvidersTheirCitiesAndAddresses) {
    const QMap<QString, QStringList> por = cidadesPorProvedor();
    ASSERT_GT(por.size(), 50);
    EXPECT_EQ(por.value("BHISS"), QStringList({"3106200", "4314902"}));
    // No city of the list runs CIGA or geNFe: those two are tried on the test fixtures.
    EXPECT_TRUE(por.value("CIGA").isEmpty());
    EXPECT_TRUE(por.value("geNFe").isEmpty());

    struct Caso {
        const char* provedor;
        const char* cidade;
        const char* producao;
        const char* homologacao;
    };
    const Caso casos[] = {
        {"ISSCuritiba", "4106902",
         "https://srv2-isscuritiba.curitiba.pr.gov.br/Iss.NfseWebService/nfsews.asmx",
         "https://piloto-iss.curitiba.pr.gov.br/nfse_ws/NfseWs.asmx"},
        // The city serves only plain http: the table says so, and only for this city.
        {"Lexsom", "4108304", "http://nfse.pmfi.pr.gov.br/nfsews/nfse.asmx",
         "http://homologa.nfse.pmfi.pr.gov.br/nfsews/nfse.asmx"},
    };
    const TabelaCidades& t = tabelaInterna();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.provedor);
        EXPECT_EQ(por.value(c.provedor), QStringList{c.cidade});
        EXPECT_EQ(t.ReadString(c.cidade, "ProRecepcionar"), c.producao);
        EXPECT_EQ(t.ReadString(c.cidade, "HomRecepcionar"), c.homologacao);
        EXPECT_FALSE(t.ValueExists(c.cidade, "Versao")); // the frame's 1.00
        EXPECT_NE(ProvedorPeloNome(c.provedor), TnfseProvedor::proNenhum);
    }
    // The own-API systems give their cities the provider only.
    EXPECT_EQ(t.ReadSection("4209300"), QStringList({"Nome", "UF", "Provedor"}));
    EXPECT_EQ(t.ReadString("4209300", "Provedor"), "Betha");
}

TEST(TabelaCidadesLista, EachFirstProviderFindsItsSchemaWhereItLooks) {
    // <schemas>/<provider as the table names it>/<version>/<file its configuration reads>, against the
    // package.
    struct Caso {
        const char* provedor;
        const char* pacote;
        const char* alvo;
    };
    const Caso casos[] = {
        {"BHISS", "nfse/BHISS/nfse.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"CIGA", "nfse/BHISS/nfse.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"geNFe", "nfse/ABRASF/1.00/nfse.xsd", "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
        {"ISSCuritiba", "nfse/EGOVERNE/nfse.xsd", "http://isscuritiba.curitiba.pr.gov.br/iss/nfse.xsd"},
        {"Lexsom", "nfse/LEXSOM/nfse.xsd", "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    };
    const QDir schemas(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.provedor);
        const QString pasta =
            QString::fromLatin1(c.provedor) + QLatin1Char('/') + VersaoNFSeParaTexto(TVersaoNFSe::ve100);
        const QString colocado = schemas.filePath(pasta + QStringLiteral("/nfse.xsd"));
        EXPECT_EQ(namespaceDoSchema(talvex::test::schemaPath(c.pacote)), c.alvo);
        QFile a(colocado), b(talvex::test::schemaPath(c.pacote));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << colocado.toStdString();
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
        EXPECT_TRUE(
            QFile::exists(schemas.filePath(pasta + QStringLiteral("/xmldsig-core-schema20020212.xsd"))));
    }
}

// The ABRASF 2.x systems of the list: their cities, each at the address its client speaks (Amargosa's own
// binding of three), and each provider's package where the program reads it (<provider>/<the layout it
// speaks>/, Actcon's in an environment sub-folder).
TEST(TabelaCidadesLista, TheAbrasf2ProvidersCitiesAndSchemas) {
    const QMap<QString, QStringList> por = cidadesPorProvedor();
    EXPECT_EQ(por.value("Adm"), QStringList({"1400100", "2901007", "2919553"}));
    EXPECT_EQ(por.value("Actcon"), QStringList({"2105302", "3101508", "3167202", "3169901"}));
    EXPECT_EQ(por.value("Desenvolve"), QStringList{"1505502"});
    EXPECT_EQ(por.value("eReceita"), QStringList({"3143104", "3164704"}));
    // None of the list runs these: they are tried on the test fixtures.
    for (const char* p : {"ADPM", "BWSistemas"})
        EXPECT_TRUE(por.value(p).isEmpty()) << p;
    const TabelaCidades& t = tabelaInterna();
    EXPECT_EQ(t.ReadString("2901007", "ProRecepcionar"), "https://demo.saatri.com.br/Servicos/nfse.svc");
    EXPECT_EQ(t.ReadString("2901007", "HomRecepcionar"),
              "https://homologa-demo.saatri.com.br/Servicos/nfse.svc");
    for (const QString& c : por.value("Actcon"))
        EXPECT_EQ(t.ReadString(c, "Versao"), "2.02") << c.toStdString();
    // The city serves only plain http: the table gives it, and only for this city.
    EXPECT_EQ(t.ReadString("3167202", "ProRecepcionar"),
              "http://nfsesetelagoas.portalfacil.com.br/nfseserv/webservice/servicos");
    // The 2.02 package takes the emission date without time.
    EXPECT_EQ(t.ReadString("Actcon", "Params"), "DataEmissao:Date");

    struct Caso {
        const char* pasta;
        const char* arquivo;
        const char* alvo;
    };
    const Caso casos[] = {
        {"Adm/2.01", "nfse_v201.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"Actcon/2.01/Homologacao", "nfse_v201.xsd",
         "http://nfevaladares.portalfacil.com.br/homologacao/schema/nfse_v201.xsd"},
        {"Actcon/2.02/Producao", "nfse_v202.xsd",
         "http://nfejf.portalfacil.com.br/nfseserv/schema/nfse_v202.xsd"},
        {"ADPM/2.03", "nfse.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"DeISS/2.03", "nfse.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"Desenvolve/2.03", "nfse.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"eReceita/2.02", "nfse.xsd", "http://www.abrasf.org.br/nfse.xsd"},
    };
    const QDir schemas(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta);
        const QString pasta = schemas.filePath(QString::fromLatin1(c.pasta));
        EXPECT_EQ(namespaceDoSchema(pasta + QLatin1Char('/') + QLatin1String(c.arquivo)), c.alvo);
        EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/xmldsig-core-schema20020212.xsd")));
    }
}

TEST(TabelaCidadesLista, AnAddressIsTheCitysOwnOnlyWhereTheTableGivesIt) {
    TabelaCidades t;
    t.Carregar(QStringLiteral("[1111111]\nNome=A\nUF=SP\nProvedor=Ginfes\nProRecepcionar=http://a/ws\n"
                              "HomConsultarLote=http://a/lote\nProLinkURL=http://a/link\n"
                              "ProNameSpace=http://a/ns\nHomSoapAction=http://a/acao\n"
                              "[2222222]\nNome=B\nUF=SP\nProvedor=Ginfes\n"
                              "[Ginfes]\nHomRecepcionar=http://g/ws\n"));
    struct Caso {
        int cidade;
        const char* url;
        bool dela;
    };
    const Caso casos[] = {
        {1111111, "http://a/ws", true},
        {1111111, " http://a/ws ", true},
        {1111111, "http://a/lote", true},
        {1111111, "https://a/ws", false},
        {1111111, "http://a/ws/", false},
        {1111111, "http://a/link", false},
        {1111111, "http://a/ns", false},
        {1111111, "http://a/acao", false},
        {2222222, "http://a/ws", false},
        {2222222, "http://g/ws", true},
        {3333333, "http://g/ws", false},
        {0, "http://a/ws", false},
        {1111111, "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EnderecoDaCidade(t, c.cidade, QString::fromLatin1(c.url)), c.dela)
            << c.cidade << " " << c.url;

    // The built-in table: Foz do Iguaçu's http service is its own, and nobody else's.
    EXPECT_TRUE(EnderecoDaTabelaInterna(4108304, "http://nfse.pmfi.pr.gov.br/nfsews/nfse.asmx"));
    EXPECT_FALSE(EnderecoDaTabelaInterna(4106902, "http://nfse.pmfi.pr.gov.br/nfsews/nfse.asmx"));
    EXPECT_FALSE(EnderecoDaTabelaInterna(4108304, "https://nfse.pmfi.pr.gov.br/nfsews/nfse.asmx"));
    EXPECT_TRUE(EnderecoDaTabelaInterna(3516200, "https://producao.ginfes.com.br/ServiceGinfesImpl"));
}
