/*
 * Tests the base document component through TestDFe, with real files in a temporary folder. The
 * fixture writes a service table, points the settings at it and collects the log lines, and each
 * test then drives one area: service lookup, schema lookup, saving, error handling, mail or time
 * zone. Errors take one path throughout: they are logged, and the log handler's answer decides
 * whether they raise an exception or end in a false result.
 */
#include "fiscal/dfe/dfe_component.h"

#include "components/ruve_mail.h"
#include "dfe_component_fakes.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Sections are named by model, state and environment letter, H being taHomologacao, and keys by
// service and version. Usar sends the search to another section, while WSDL and SoapAction name
// the sections that hold the service texts. The state sections at the end exist for the error
// cases: MG and RJ point at each other, PR points at a section that does not exist, and GO has
// neither an address nor a redirection.
const char* const kTabela = R"(; service table used by the tests
[NFe_AC_H]
Usar=NFe_SVRS_H

[NFe_SVRS_H]
NFeAutorizacao_4.00=https://svrs/autorizacao4
NFeAutorizacao_3.10=https://svrs/autorizacao310
WSDL=NFe_WSDL
SoapAction=NFe_SOAP

[NFe_WSDL]
NFeAutorizacao_4.00=NFeAutorizacao4

[NFe_SOAP]
NFeAutorizacao_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote

[NFe_SP_H]
NFeConsulta_3.10=https://sp/consulta310
NFeConsulta=https://sp/consulta
Usar=NFe_SVRS_H

[NFe_MG_H]
Usar=NFe_RJ_H

[NFe_RJ_H]
Usar=NFe_MG_H

[NFe_PR_H]
Usar=NFe_NAOHA_H

[NFe_GO_H]
Outro=1
)";

class DFeTest : public ::testing::Test {
protected:
    // The table has to be in place before the first lookup, because the component keeps what it
    // read. The folder docs is only named here, and the component creates it when it saves.
    void SetUp() override {
        write(dir.filePath("RUVeServicos.ini"), kTabela);
        dfe.Configuracoes().Arquivos->SetIniServicos(dir.filePath("RUVeServicos.ini"));
        dfe.Configuracoes().Arquivos->SetPathSalvar(dir.filePath("docs"));
        // The handler answers with the current value of tratar, so a test can switch between
        // raised and handled errors without installing another handler.
        dfe.OnGerarLog = [this](const QString& linha, bool& tratado) {
            log << linha;
            tratado = tratar;
        };
    }
    // The return type must be void for the ASSERT macro. A failed open leaves only this helper,
    // and the calling test carries on with the failure recorded.
    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A missing file reads as empty, so comparing the result with some expected content also
    // proves that the file exists.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Gives the message of an ERUVeDFeException, or an empty string when nothing was raised. Other
    // exception types are not caught here.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeDFeException& e) {
            return e.Message();
        }
        return QString();
    }

    // Declared before the component and therefore destroyed after it, so the folder exists for as
    // long as the component does.
    QTemporaryDir dir;
    TestDFe dfe;
    QStringList log;
    bool tratar = false;
};

TEST_F(DFeTest, ServiceLookupFollowsRedirectionsAndFallsBackToLowerVersions) {
    // versao is the version asked for and versaoFinal the one the lookup must leave in its in-out
    // argument.
    struct Case {
        const char* uf;
        const char* servico;
        double versao;
        const char* url;
        double versaoFinal;
    };
    // AC has no address of its own and reaches the SVRS section through Usar. A request for 3.50
    // skips the 4.00 key and takes 3.10, the highest not above it, and the service name matches in
    // any case. For SP, 4.00 finds the 3.10 key before the one without a version. 3.00 lies below
    // 3.10, so the key without a version serves and the version stays 3.00. NFeAutorizacao is
    // absent from SP, which leads to its redirection.
    const Case cases[] = {
        {"AC", "NFeAutorizacao", 4.00, "https://svrs/autorizacao4", 4.00},
        // The service-text table has no 3.10 key; the address's version still stands.
        {"SVRS", "nfeautorizacao", 3.50, "https://svrs/autorizacao310", 3.10},
        {"SP", "NFeConsulta", 4.00, "https://sp/consulta310", 3.10},
        {"SP", "NFeConsulta", 3.00, "https://sp/consulta", 3.00},
        {"SP", "NFeAutorizacao", 4.00, "https://svrs/autorizacao4", 4.00},
    };
    for (const Case& c : cases) {
        // Copied because the lookup writes the version it settled on back into the argument, and
        // the table is const.
        double v = c.versao;
        QString url, servico, soap;
        dfe.LerServicoDeParams("NFe", c.uf, TRUVeTipoAmbiente::taHomologacao, c.servico, v, url, servico,
                               soap);
        EXPECT_EQ(url, c.url) << c.uf << " " << c.servico << " " << c.versao;
        EXPECT_DOUBLE_EQ(v, c.versaoFinal) << c.uf << " " << c.servico << " " << c.versao;
    }
    double v = 4.0;
    QString url, servico, soap;
    dfe.LerServicoDeParams("NFe", "AC", TRUVeTipoAmbiente::taHomologacao, "NFeAutorizacao", v, url, servico,
                           soap);
    // The service name and the SOAP action come from the sections named by WSDL and SoapAction in
    // the section where the address was found, not in the one where the search began.
    EXPECT_EQ(servico, "NFeAutorizacao4");
    EXPECT_EQ(soap, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote");
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "AC", TRUVeTipoAmbiente::taHomologacao, "NFeAutorizacao", 4.0),
              "https://svrs/autorizacao4");
}

TEST_F(DFeTest, ServiceLookupErrors) {
    auto lookup = [this](const QString& modelo, const QString& uf,
                         TRUVeTipoAmbiente amb = TRUVeTipoAmbiente::taHomologacao) {
        return erroDe([&] { dfe.LerURLDeParams(modelo, uf, amb, "NFeAutorizacao", 4.0); });
    };
    EXPECT_EQ(lookup("", "SP"), "ModeloDFe não pode ser vazio");
    EXPECT_EQ(lookup("NFe", ""), "UF não pode ser vazia");
    // The search goes from MG to RJ and back to MG. The section reported is the one met for the
    // second time, and without this check the lookup would never end.
    EXPECT_EQ(lookup("NFe", "MG"),
              "Redirecionamento circular detectado: Sessão \"NFe_MG_H\" no arquivo \"RUVeServicos\"");
    EXPECT_EQ(lookup("NFe", "PR"), "Sessão \"NFe_NAOHA_H\", não encontrada no arquivo \"RUVeServicos\"");
    // Only the environment changes the section name here: taProducao looks for NFe_SP_P, which the
    // table lacks, although NFe_SP_H exists.
    EXPECT_EQ(lookup("NFe", "SP", TRUVeTipoAmbiente::taProducao),
              "Sessão \"NFe_SP_P\", não encontrada no arquivo \"RUVeServicos\"");
    // The section exists but has no fitting key and no redirection, which is reported differently
    // from a missing section.
    EXPECT_EQ(lookup("NFe", "GO"),
              "URL para o serviço \"NFeAutorizacao\" não encontrada na sessão \"NFe_GO_H\" no "
              "arquivo \"RUVeServicos\"");
}

TEST_F(DFeTest, ServiceTableIsReadOnceAndAMissingFileFallsBackToTheBuiltInTable) {
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "AC", TRUVeTipoAmbiente::taHomologacao, "NFeAutorizacao", 4.0),
              "https://svrs/autorizacao4");
    // The new address on disk must not show up, because the component goes on using the table it
    // loaded for the first lookup.
    write(dir.filePath("RUVeServicos.ini"), "[NFe_AC_H]\nNFeAutorizacao_4.00=https://outro\n");
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "AC", TRUVeTipoAmbiente::taHomologacao, "NFeAutorizacao", 4.0),
              "https://svrs/autorizacao4");

    // A second component loads its own table. It would find the address if the first one's table
    // were shared, but with neither the file nor the named resource available it raises.
    TestDFe semTabela;
    semTabela.Configuracoes().Arquivos->SetIniServicos(dir.filePath("nao_existe.ini"));
    semTabela.Configuracoes().WebServices->ResourceName = "TabelaInexistente";
    EXPECT_THROW(
        semTabela.LerURLDeParams("NFe", "AC", TRUVeTipoAmbiente::taHomologacao, "NFeAutorizacao", 4.0),
        ERUVeDFeException);
}

TEST_F(DFeTest, SchemaFilesAreFoundByNameAndHighestVersionNotAbove) {
    const QString schemas = dir.filePath("schemas");
    // Two versions of one schema, a second schema and a file of another type, so that the search
    // has to filter by name as well as by version.
    for (const char* n : {"nfe_v3.10.xsd", "nfe_v4.00.xsd", "envEvento_v1.00.xsd", "leiame.txt"})
        write(schemas + "/" + n, "<xs:schema/>");
    dfe.Configuracoes().Arquivos->SetPathSchemas(schemas);
    struct Case {
        double versao;
        const char* arquivo;
        double versaoFinal;
    };
    // 4.00 matches exactly and 3.50 drops to 3.10. Nothing is as low as 3.00, so the path comes
    // back empty and the version is set to 0, which tells the caller that no schema fits.
    const Case cases[] = {{4.00, "nfe_v4.00.xsd", 4.00}, {3.50, "nfe_v3.10.xsd", 3.10}, {3.00, "", 0}};
    for (const Case& c : cases) {
        double v = c.versao;
        const QString r = dfe.LocalizarArquivoSchema("nfe", v);
        EXPECT_EQ(r, *c.arquivo ? schemas + "/" + c.arquivo : QString()) << c.versao;
        EXPECT_DOUBLE_EQ(v, c.versaoFinal) << c.versao;
    }
    double v = 3.5;
    EXPECT_EQ(dfe.LocalizarArquivoSchema("NFE", v), QString()) << "the version search is case-sensitive";
    // The argument has to be set again before each call, because the preceding search may have
    // overwritten it.
    v = 1.0;
    EXPECT_EQ(dfe.LocalizarArquivoSchema("EnvEvento", v), schemas + "/envEvento_v1.00.xsd")
        << "exact name ignores case";

    // The service lookup settles on the version of the schema it finds.
    dfe.schemaDoServico = "nfe";
    v = 3.50;
    QString url;
    dfe.LerServicoDeParams("NFe", "SVRS", TRUVeTipoAmbiente::taHomologacao, "NFeAutorizacao", v, url);
    EXPECT_DOUBLE_EQ(v, 3.10);

    TestDFe vazio;
    QDir().mkpath(dir.filePath("vazia"));
    vazio.Configuracoes().Arquivos->SetPathSchemas(dir.filePath("vazia"));
    v = 4.0;
    // A folder without any schema file is treated as a configuration error and raises, unlike a
    // folder that merely lacks a suitable version. The folder is named with a closing slash.
    EXPECT_EQ(erroDe([&] { vazio.LocalizarArquivoSchema("nfe", v); }),
              "Nenhum arquivo de Schema encontrado na pasta: \r\n" + dir.filePath("vazia") + "/");
}

TEST_F(DFeTest, GravarWritesInsideTheConfiguredFolder) {
    // The empty markers <-> are removed and a UTF-8 declaration is put in front, since the text
    // had none.
    ASSERT_TRUE(dfe.Gravar("nota.xml", "<NFe><a>x</a><-><-></NFe>"));
    EXPECT_EQ(read(dir.filePath("docs/nota.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><a>x</a></NFe>");

    // Code-page text is turned into UTF-8 under a UTF-8 declaration.
    const QByteArray ansi = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Jo\xe3o</a>";
    ASSERT_TRUE(dfe.Gravar("ansi.xml", ansi, dir.filePath("outra"), false));
    EXPECT_EQ(read(dir.filePath("outra/ansi.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>João</a>");

    // Text already declared as UTF-8 must come through byte for byte, without a second declaration
    // or another conversion.
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ç</a>";
    ASSERT_TRUE(dfe.Gravar(dir.filePath("abs/utf8.xml"), utf8));
    EXPECT_EQ(read(dir.filePath("abs/utf8.xml")), utf8) << "an absolute folder in the name is used";

    // A name taken from document data cannot leave the folder.
    ASSERT_TRUE(dfe.Gravar("../../fuga.xml", "<a/>"));
    // Backslashes count as separators here too, even on systems where they are ordinary characters
    // in a file name.
    ASSERT_TRUE(dfe.Gravar("sub\\..\\..\\fuga2.xml", "<a/>"));
    EXPECT_TRUE(QFile::exists(dir.filePath("docs/fuga.xml")));
    EXPECT_TRUE(QFile::exists(dir.filePath("docs/fuga2.xml")));
    // From docs, the two climbing steps would lead to the parent of the temporary folder, so that
    // is where a stray file is looked for.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath("../fuga.xml")));
    // An absolute folder is normally honoured, but this one contains a climbing step. Only the
    // file name is kept, and the document goes to the configured folder.
    ASSERT_TRUE(dfe.Gravar("/tmp/../" + QFileInfo(dir.path()).fileName() + "/x.xml", "<a/>"));
    EXPECT_TRUE(QFile::exists(dir.filePath("docs/x.xml"))) << "a climbing absolute folder is not used";
}

// Documents carry the customer's data: a new file and one written again are for the owner only, whatever the
// process's umask, and nothing half written is left beside them.
TEST_F(DFeTest, SavedDocumentsAreForTheOwnerOnly) {
    // With 022 a file created in the ordinary way is readable by everyone, so the test would
    // notice if the component relied on the umask. The call returns the previous mask, which has
    // to be put back because it applies to the whole process.
    const mode_t antes = ::umask(022);
    // Restores the mask in its destructor, so this also happens when an ASSERT leaves the test
    // early.
    struct Volta {
        mode_t m;
        ~Volta() { ::umask(m); }
    } volta{antes};
    const QString velho = dir.filePath("docs/velho.xml");
    QDir().mkpath(dir.filePath("docs"));
    {
        QFile f(velho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<a/>");
    }
    // Confirms the starting point: if the old file were already closed to others, the check after
    // rewriting it would prove nothing.
    ASSERT_NE(QFile::permissions(velho) & QFileDevice::ReadOther, 0);
    ASSERT_TRUE(dfe.Gravar("nova.xml", "<a>1</a>"));
    ASSERT_TRUE(dfe.Gravar("velho.xml", "<a>2</a>"));
    for (const QString& nome : {QStringLiteral("nova.xml"), QStringLiteral("velho.xml")}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("docs/" + nome)).constData(), &st), 0);
        // The mask keeps only the nine permission bits. 0600 is read and write for the owner and
        // nothing for group and others, also for the file that began with wider rights.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << nome.toStdString();
    }
    EXPECT_EQ(read(velho), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>2</a>");
    // Just the two documents may remain, so a temporary file used while writing must have been
    // renamed or removed.
    EXPECT_EQ(QDir(dir.filePath("docs")).entryList(QDir::Files).size(), 2);
}

TEST_F(DFeTest, ErrorsAreLoggedAndAHandledErrorIsStillAFailure) {
    // With tratar false the error is both logged and raised, and the logged line carries the
    // prefix ERRO.
    EXPECT_EQ(erroDe([&] { dfe.Gravar("", "<a/>"); }), "Nome de arquivo não informado");
    EXPECT_EQ(log.last(), "ERRO: Nome de arquivo não informado");

    tratar = true;
    // A name that ends in a separator has a folder but no file part. As the handler marks the
    // error as handled, the call returns false where it would otherwise raise.
    EXPECT_FALSE(dfe.Gravar("pasta/", "<a/>"));
    const std::runtime_error causa("disco cheio");
    EXPECT_FALSE(dfe.GerarException("Falhou", &causa));
    // The message and the text of its cause are joined by a line break, so the log keeps the
    // reason as well as the context.
    EXPECT_EQ(log.last(), "ERRO: Falhou\r\ndisco cheio");

    // A folder that cannot be created is an error of the write, reported as a failure when handled.
    write(dir.filePath("arquivo"), "x");
    EXPECT_FALSE(dfe.Gravar("nota.xml", "<a/>", dir.filePath("arquivo/sub")));
    EXPECT_TRUE(log.last().startsWith("ERRO: ")) << log.last().toStdString();

    tratar = false;
    const ERUVeDFeException interna("interna");
    // With an empty message the text of the cause stands alone, without a leading line break.
    EXPECT_EQ(erroDe([&] { dfe.GerarException("", &interna); }), "interna");
    EXPECT_EQ(erroDe([&] { dfe.GerarException("só texto"); }), "só texto");
}

TEST_F(DFeTest, MailNeedsAComponentAndItsErrorsReachTheCaller) {
    // The check for an associated mail component uses the same error path, so it raises here and
    // gives false once the handler takes charge.
    EXPECT_EQ(erroDe([&] { dfe.EnviarEmail("a@b.com", "NF-e", {"<p>Olá</p>"}); }),
              "Componente RUVeMail não associado");
    tratar = true;
    EXPECT_FALSE(dfe.EnviarEmail("a@b.com", "NF-e", {"x"}));
    tratar = false;
    TRUVeMail mail;
    // Port 1 on the local machine normally has no listener, so the connection fails without any
    // network. A single attempt and a short time limit keep the test quick.
    mail.Host = "127.0.0.1";
    mail.Port = "1";
    mail.Attempts = 1;
    mail.TimeOut = 2000;
    dfe.SetMAIL(&mail);
    // The handler must be off again at this point, otherwise a failed send would come back as
    // false. The checks below show that the message had been filled in before the connection was
    // tried.
    EXPECT_THROW(dfe.EnviarEmail("a@b.com", "NF-e", {"<p>Olá</p>"}), ERUVeException);
    EXPECT_EQ(mail.Body, "<p>Olá</p>");
    // The plain alternative is derived from the HTML body by dropping its tags.
    EXPECT_EQ(mail.AltBody, "Olá");
    EXPECT_EQ(mail.Subject, "NF-e");
}

TEST_F(DFeTest, CurrentTimeInTheConfiguredZone) {
    dfe.Configuracoes().WebServices->TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, "-05:00"};
    const QDateTime t = RUVeDFeUtil::DataHoraAtualTimeZone(dfe);
    // The manual zone -05:00 is an offset of -18000 seconds. The next check compares instants and
    // not wall-clock readings, so it shows that the time was converted and not merely relabelled,
    // with five seconds allowed for a slow run.
    EXPECT_EQ(t.offsetFromUtc(), -5 * 3600);
    EXPECT_LE(qAbs(t.secsTo(QDateTime::currentDateTimeUtc())), 5);
    // The settings of the component also end up in the process-wide configuration, which code
    // without access to a component uses.
    EXPECT_EQ(RUVeDFeUtil::TimeZoneConfGlobal().TimeZoneStr, "-05:00");
    // In this mode the zone follows the state, so the text is left empty. AC lies five hours
    // behind UTC, and the offset can only come from the state set on the next line.
    dfe.Configuracoes().WebServices->TimeZoneConf = {TTimeZoneModoDeteccao::tzPCN, ""};
    dfe.Configuracoes().WebServices->SetUF("AC");
    EXPECT_EQ(RUVeDFeUtil::DataHoraAtualTimeZone(dfe).offsetFromUtc(), -5 * 3600);
}

} // namespace
