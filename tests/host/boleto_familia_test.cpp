// The slip family of the component host: the NF-e and slip components set from one company's settings and
// one bank account's row, and an account value that cannot be read leaving the slip component as it was.
#include "bankslip/print/ruve_boleto_fc_fortes.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "data/data_exceptions.h"
#include "data/tdm.h"
#include "fiscal/nfe/nfe_component.h"
#include "host/component_host.h"
#include "host/familia_boleto.h"
#include "host/familia_nfe.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "test_db.h"

#include "qstring_print.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::host::FamiliaBoleto;
using talvex::test::TestDatabase;

namespace {

// Digits alone, as the ini key names carry it; the account row holds the same number punctuated,
// 11.222.333/0001-81.
const QString kCnpjBoleto = QStringLiteral("11222333000181");

// Tests write ini entries, store one account row with conta(), pass empresa() and that row to the
// Configurar functions, then read the components back. The database is shared by the suite, while
// the ini file, key file, connection and host are new for each test. Within a test the host stays
// the same, so a second configuration lands on components already filled by the first, which is
// what the later assertions rely on.
class BoletoFamiliaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("host_boleto")); }
    static void TearDownTestSuite() { s_db.reset(); }

    // The key path is set first and points into the test's own temporary directory, so secrets
    // protected in a test do not depend on a key installed on the machine.
    void SetUp() override {
        SetInstallationKeyFile(m_dir.filePath(QStringLiteral("chave/talvex.key")));
        m_ini = m_dir.filePath(QStringLiteral("talvex.ini"));
        escrever("SECAO", QStringLiteral("SERVIDOR_HORA"), QString());
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADCC")"));
        m_con.HostName = s_db->server().host;
        m_con.Port = s_db->server().port;
        m_con.Database = s_db->name();
        m_con.User = s_db->server().user;
        m_con.Password = s_db->server().password;
        // Rows written by conta() stay in an open transaction. The query that reads them uses this
        // same connection and so sees them uncommitted, and the rollback in TearDown discards
        // them.
        m_con.AutoCommit = false;
        m_con.Connect();
    }
    // Order matters: the query holds a pointer to m_con and goes before the connection closes, and
    // the host goes before the data module it was created after.
    void TearDown() override {
        m_conta.reset();
        m_host.reset();
        m_dm.reset();
        m_con.Rollback();
        m_con.Disconnect();
    }

    // The file is opened for this single write and released at the end of the statement. Tests
    // call it before the first host(), so the entries are in place when Tdm is built from the same
    // path.
    void escrever(const char* secao, const QString& chave, const QString& valor) {
        TIniFile(m_ini).WriteString(QString::fromLatin1(secao), chave, valor);
    }
    // An Itaú account of the company (CNAB 400, wallet 109) with the given columns over these.
    void conta(const QVariantMap& mais = {}) {
        QVariantMap v{{QStringLiteral("CODCC"), 1},
                      {QStringLiteral("NUMBANCO"), QStringLiteral("341")},
                      {QStringLiteral("NUMAG"), QStringLiteral("0057")},
                      {QStringLiteral("NUMCC"), QStringLiteral("45312")},
                      {QStringLiteral("CC_DIG"), QStringLiteral("3")},
                      {QStringLiteral("TITULAR"), QStringLiteral("LOJA EXEMPLO LTDA")},
                      {QStringLiteral("CPF"), QStringLiteral("11.222.333/0001-81")},
                      {QStringLiteral("INATIVO"), false},
                      {QStringLiteral("BANCO"), QStringLiteral("6 - Itaú")},
                      {QStringLiteral("CNAB"), QStringLiteral("400")},
                      {QStringLiteral("CARTEIRA"), QStringLiteral("109")},
                      {QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("45312")},
                      {QStringLiteral("TIPO_CARTEIRA"), QStringLiteral("1 - Registrada")},
                      {QStringLiteral("RESPONSAVEL_EMISSAO"), QStringLiteral("1 - Beneficiário emite")},
                      {QStringLiteral("LAYOUT_IMPRESSAO_BOLETO"), QStringLiteral("2 - Fatura")},
                      {QStringLiteral("DIR_RET"), QStringLiteral("/cobranca/retorno")}};
        // An override replaces the column of the same name or adds a new one: BANCO given as "1 -
        // Banco do Brasil" takes the place of "6 - Itaú", while ENDERECO, absent above, joins the
        // insert.
        for (auto it = mais.begin(); it != mais.end(); ++it)
            v[it.key()] = it.value();
        // Both lists are filled in one pass over the map, so names and markers keep the same
        // order: "BANCO", "CARTEIRA" pairs with :BANCO, :CARTEIRA. The map itself then supplies
        // the bound values by name.
        QStringList colunas, marcas;
        for (auto it = v.begin(); it != v.end(); ++it) {
            colunas << QLatin1Char('"') + it.key() + QLatin1Char('"');
            marcas << QLatin1Char(':') + it.key();
        }
        // The table is emptied first so that the unfiltered select below finds this one account.
        m_con.ExecSQL(QStringLiteral(R"(DELETE FROM "CADCC")"));
        m_con.ExecSQL(QStringLiteral(R"(INSERT INTO "CADCC" (%1) VALUES (%2))")
                          .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      v);
        // The previous query is destroyed here, so a reference to *m_conta taken before a call to
        // conta() must not be used after it.
        m_conta = std::make_unique<TDBQuery>(&m_con);
        m_conta->SQL.SetText(QStringLiteral(R"(select * from "CADCC")"));
        m_conta->Open();
    }
    // Builds data module and host together on first use, which is why testing m_dm covers both.
    // Later calls return the same host with whatever was configured before.
    talvex::host::ComponentHost& host() {
        if (!m_dm) {
            m_dm = std::make_unique<Tdm>(m_ini);
            m_host = std::make_unique<talvex::host::ComponentHost>();
        }
        return *m_host;
    }
    // The company as the program reads it, with its address, the issuer going to the data module.
    talvex::host::ContextoEmpresa empresa() {
        // Called for its effect: m_dm is null until host() has run once, and the next line
        // dereferences it.
        host();
        // The context starts from the program's own settings and company query; the fields below
        // are then overwritten, so the expected values do not depend on a company row.
        talvex::host::ContextoEmpresa c = talvex::host::ContextoDe(*m_dm->Ini, *m_dm->ZQEmpresa);
        c.Empresa.CNPJ = kCnpjBoleto;
        c.Empresa.RazaoSocial = QStringLiteral("LOJA EXEMPLO LTDA");
        c.Empresa.TipoLogradouro = QStringLiteral("RUA");
        c.Empresa.Logradouro = QStringLiteral("DAS FLORES");
        c.Empresa.Numero = QStringLiteral("120");
        c.Empresa.Bairro = QStringLiteral("CENTRO");
        c.Empresa.CEP = QStringLiteral("80010-000");
        c.Empresa.Cidade = QStringLiteral("CURITIBA");
        c.Empresa.UF = QStringLiteral("PR");
        return c;
    }
    // Goes through host(), so this accessor and the two below it also build the data module on
    // first use.
    FamiliaBoleto& boleto() { return host().Familia<FamiliaBoleto>(); }
    TRUVeBoleto& componente() { return *boleto().RUVeBoleto1; }
    TRUVeCedente& cedente() { return *componente().Cedente(); }

    static std::unique_ptr<TestDatabase> s_db;
    // Declared ahead of the objects that use its files, so it is destroyed, and the directory
    // removed, after them.
    QTemporaryDir m_dir;
    QString m_ini;
    TDBConnection m_con;
    std::unique_ptr<TDBQuery> m_conta;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<talvex::host::ComponentHost> m_host;
};

std::unique_ptr<TestDatabase> BoletoFamiliaTest::s_db;

} // namespace

TEST_F(BoletoFamiliaTest, NFeAndSlipComponentsFromOneCompanysSettings) {
    escrever("WebService", QStringLiteral("UF_") + kCnpjBoleto, QStringLiteral("PR"));
    escrever("Boleto", QStringLiteral("CaminhoLogoCor"), QStringLiteral("/cobranca/logos"));
    // The key ends in company and account, giving CaminhoRem_11222333000181_45312. The row has
    // 45312 in both NUMCC and CODIGO_CEDENTE, so this test does not tell which of them forms the
    // suffix.
    escrever("Boleto", QStringLiteral("CaminhoRem_") + kCnpjBoleto + QStringLiteral("_45312"),
             QStringLiteral("/cobranca/remessa"));
    // Another account's folder of the same company is not this one's.
    escrever("Boleto", QStringLiteral("CaminhoRet_") + kCnpjBoleto + QStringLiteral("_99999"),
             QStringLiteral("/outra"));
    conta();

    talvex::host::ConfigurarNFe(host(), empresa(), RUVeNFeConversao::TDFeModeloDF::moNFe);
    talvex::host::ConfigurarBoleto(boleto(), empresa(), *m_conta);

    EXPECT_EQ(host().Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes().WebServices().UF(),
              QStringLiteral("PR"));
    EXPECT_EQ(componente().Banco()->TipoCobranca(), TRUVeTipoCobranca::cobItau);
    EXPECT_EQ(componente().LayoutRemessa, TRUVeLayoutRemessa::c400);
    EXPECT_EQ(componente().DirArqRemessa, QStringLiteral("/cobranca/remessa"));
    // Comes from the row's DIR_RET; the ini folder /outra belongs to account 99999 and must not
    // win.
    EXPECT_EQ(componente().DirArqRetorno, QStringLiteral("/cobranca/retorno"));
    EXPECT_EQ(boleto().DirLogo, QStringLiteral("/cobranca/logos"));
    EXPECT_EQ(boleto().RUVeBoletoFCFortes1->LayOut, TRUVeBolLayOut::lFatura);
    // An account without an address of its own: the company's.
    EXPECT_EQ(cedente().Logradouro, QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(cedente().NumeroRes, QStringLiteral("120"));
    // The company's 80010-000 arrives without its hyphen.
    EXPECT_EQ(cedente().CEP, QStringLiteral("80010000"));
    EXPECT_EQ(cedente().Cidade, QStringLiteral("CURITIBA"));
    EXPECT_EQ(cedente().CodigoCedente, QStringLiteral("45312"));
    // For Itaú the assignor's code stays in CodigoCedente and the agreement is empty; the Banco do
    // Brasil account below expects the reverse.
    EXPECT_TRUE(cedente().Convenio.isEmpty());
    EXPECT_EQ(cedente().TipoCarteira, TRUVeTipoCarteira::tctRegistrada);
    // The column is named CPF but holds a 14-digit CNPJ here, hence a legal person.
    EXPECT_EQ(cedente().TipoInscricao, TRUVePessoaCedente::pJuridica);

    // The remittance layout the operator picks overrides the account's; an account with an address gives
    // its own, and Banco do Brasil takes the assignor's code as its agreement.
    conta({{QStringLiteral("NUMBANCO"), QStringLiteral("001")},
           {QStringLiteral("BANCO"), QStringLiteral("1 - Banco do Brasil")},
           {QStringLiteral("ENDERECO"), QStringLiteral("AV. BRASIL 4500")},
           {QStringLiteral("CIDADEAG"), QStringLiteral("LONDRINA")}});
    // The row still says CNAB 400, so c240 can come from this argument alone.
    talvex::host::ConfigurarBoleto(boleto(), empresa(), *m_conta, QStringLiteral("240"));
    EXPECT_EQ(componente().Banco()->TipoCobranca(), TRUVeTipoCobranca::cobBancoDoBrasil);
    EXPECT_EQ(componente().LayoutRemessa, TRUVeLayoutRemessa::c240);
    EXPECT_EQ(cedente().Logradouro, QStringLiteral("AV. BRASIL 4500"));
    // The account's address is one text, number included, and goes whole into Logradouro. The 120
    // left by the first configuration must be gone, or the slip would mix two addresses.
    EXPECT_TRUE(cedente().NumeroRes.isEmpty());
    EXPECT_EQ(cedente().Cidade, QStringLiteral("LONDRINA"));
    EXPECT_EQ(cedente().Convenio, QStringLiteral("45312"));
    EXPECT_TRUE(cedente().CodigoCedente.isEmpty());
    EXPECT_EQ(cedente().Modalidade, QStringLiteral("19"));
}

// Each case configures a good account, then a bad one on the same component, and expects the good
// values to survive. This holds only if every value is read before the first one is assigned.
TEST_F(BoletoFamiliaTest, AnAccountValueThatCannotBeReadLeavesTheComponentAsItWas) {
    struct Caso {
        // A null valor asks the loop to build a protected secret; mensagem is a fragment the error
        // text must contain, at least the column's name.
        const char *coluna, *valor, *mensagem;
    };
    const Caso casos[] = {
        {"BANCO", "99 - Nenhum", "Valor inválido em BANCO no cadastro da conta: \"99\"."},
        {"TIPO_CARTEIRA", "Registrada", "TIPO_CARTEIRA"},
        {"LAYOUT_IMPRESSAO_BOLETO", "11 - Outro", "LAYOUT_IMPRESSAO_BOLETO"},
        // A secret protected for another column does not open in this one.
        {"CLIENT_SECRET", nullptr, "CLIENT_SECRET"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        conta();
        talvex::host::ConfigurarBoleto(boleto(), empresa(), *m_conta);
        // The text is protected for KEY_USER but stored in CLIENT_SECRET, so the binding does not
        // match the column it is read from.
        const QString valor = c.valor ? QString::fromUtf8(c.valor)
                                      : ProtectSetting(QStringLiteral("s3gr3d0"),
                                                       TProtectBinding::Column(QStringLiteral("CADCC"),
                                                                               QStringLiteral("KEY_USER")));
        // These two columns are valid and differ from the good account, so a component filled
        // halfway would show the other holder or the other return folder.
        QVariantMap ruim{{QString::fromLatin1(c.coluna), valor},
                         {QStringLiteral("TITULAR"), QStringLiteral("OUTRO TITULAR")},
                         {QStringLiteral("DIR_RET"), QStringLiteral("/outro/retorno")}};
        if (QByteArray(c.coluna) == "CLIENT_SECRET")
            ruim[QStringLiteral("CLIENT_ID")] = QStringLiteral("cliente-1");
        conta(ruim);
        try {
            talvex::host::ConfigurarBoleto(boleto(), empresa(), *m_conta);
            // Reached when no exception came. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "configured";
        } catch (const EConfiguracaoComponente& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
        EXPECT_EQ(componente().Banco()->TipoCobranca(), TRUVeTipoCobranca::cobItau);
        EXPECT_EQ(cedente().Nome, QStringLiteral("LOJA EXEMPLO LTDA"));
        EXPECT_EQ(componente().DirArqRetorno, QStringLiteral("/cobranca/retorno"));
    }
    // Without an account there is nothing to set.
    EXPECT_THROW(host().Configurar(QString::fromLatin1(FamiliaBoleto::kNome), empresa()),
                 EConfiguracaoComponente);
}

TEST_F(BoletoFamiliaTest, AFileAccountCarriesNoCredentialsOfAWebServiceAccountBeforeIt) {
    // Bound to the very column it is stored in, unlike the failing case above, so it opens back to
    // the plain text.
    const QString segredo =
        ProtectSetting(QStringLiteral("s3gr3d0"),
                       TProtectBinding::Column(QStringLiteral("CADCC"), QStringLiteral("CLIENT_SECRET")));
    conta({{QStringLiteral("CLIENT_ID"), QStringLiteral("cliente-1")},
           {QStringLiteral("CLIENT_SECRET"), segredo},
           {QStringLiteral("AMBIENTE_WS"), QStringLiteral("0 - Produção")}});
    talvex::host::ConfigurarBoleto(boleto(), empresa(), *m_conta);
    EXPECT_EQ(cedente().CedenteWS().ClientID(), QStringLiteral("cliente-1"));
    EXPECT_EQ(cedente().CedenteWS().ClientSecret(), QStringLiteral("s3gr3d0"));
    EXPECT_EQ(componente().Configuracoes().WebService.Ambiente, TTipoAmbienteWS::tawsProducao);

    // The new row has no credential columns set, but the component is the one just configured. The
    // fields come out empty only if configuring clears them, rather than skipping what the account
    // lacks.
    conta();
    talvex::host::ConfigurarBoleto(boleto(), empresa(), *m_conta);
    EXPECT_TRUE(cedente().CedenteWS().ClientID().isEmpty());
    EXPECT_TRUE(cedente().CedenteWS().ClientSecret().isEmpty());
}
