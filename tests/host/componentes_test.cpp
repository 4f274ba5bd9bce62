// The component host: the copy of the company's settings into the NF-e component, its printers, the mail and
// the devices, over small ini files.
#include "components/ruve_etq.h"
#include "components/ruve_lcb.h"
#include "components/ruve_mail.h"
#include "components/ruve_pos_printer.h"
#include "data/data_exceptions.h"
#include "data/tdm.h"
#include "device_support.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/print/danfce_80mm.h"
#include "fiscal/nfe/print/danfce_a4.h"
#include "fiscal/nfe/print/danfce_escpos.h"
#include "host/component_host.h"
#include "host/familia_etq.h"
#include "host/familia_lcb.h"
#include "host/familia_mail.h"
#include "host/familia_nfe.h"
#include "host/familia_pos_printer.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include "platform/db/query.h"
#include "qstring_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

using RUVeNFeConversao::TDFeModeloDF;

namespace {

// Digits without punctuation, because the per-company ini keys end in exactly this text: the stem
// "UF_" gives "UF_11222333000181".
const QString kCnpj = QStringLiteral("11222333000181");

// A data module over its own ini file and a component host, with the three printers of the NF-e component
// made from the print base class, and the NF-e report attached.
class ComponentesTest : public ::testing::Test {
protected:
    // The installation key file is placed under the temporary folder, so the values the tests
    // protect depend on a key of their own. The ini file gets its first entry here, before dm()
    // builds a data module over it.
    void SetUp() override {
        SetInstallationKeyFile(dir.filePath("chave/talvex.key"));
        ini = dir.filePath("talvex.ini");
        escrever("SECAO", "SERVIDOR_HORA", "");
    }
    void TearDown() override {
        // The host was made after the data module, so it goes first.
        h.reset();
        d.reset();
    }
    // Opens a TIniFile of its own for one value and lets it go on return. Tests call it between
    // two configurations without rebuilding the data module, and rely on the second configuration
    // finding the new value.
    void escrever(const char* secao, const QString& chave, const QString& valor) {
        TIniFile f(ini);
        f.WriteString(QString::fromLatin1(secao), chave, valor);
    }
    // The key is taken as Latin-1 and the value as UTF-8, so accented values keep their letters.
    void escrever(const char* secao, const char* chave, const char* valor) {
        escrever(secao, QString::fromLatin1(chave), QString::fromUtf8(valor));
    }
    // A per-company key: the stem followed by the CNPJ digits.
    void escreverEmpresa(const char* secao, const char* raiz, const char* valor) {
        escrever(secao, QString::fromLatin1(raiz) + kCnpj, QString::fromUtf8(valor));
    }
    // Builds the data module and the host together on first use. Only d is tested, so d.reset() is
    // enough to get a fresh pair at the next call: the assignment to h then replaces the old host.
    // References into the old host's components must not be used after that.
    Tdm& dm() {
        if (!d) {
            d = std::make_unique<Tdm>(ini);
            h = std::make_unique<talvex::host::ComponentHost>();
            // The fixture's own printers take the place of the host's, so a test can tell by
            // address which one a configuration linked. h must already be set here, because nfe()
            // dereferences it directly.
            nfe().RUVeNFeDANFEFR1 = &danfe;
            nfe().RUVeNFeDANFeESCPOS1 = &escpos;
            nfe().RUVeNFeDANFCeFortes1 = &fortes;
            nfe().RUVeNFe->SetDANFE(&danfe);
        }
        return *d;
    }
    // dm() is called for its side effect: it makes h on first use.
    talvex::host::ComponentHost& host() {
        dm();
        return *h;
    }
    // Does not build the host. It needs an earlier host(), dm() or configurar(), unlike mail() and
    // cfg(), which go through host().
    talvex::host::FamiliaNFe& nfe() { return h->Familia<talvex::host::FamiliaNFe>(); }
    TRUVeMail& mail() { return *host().Familia<talvex::host::FamiliaMail>().RUVeMail1; }
    // The company of the data module's row as the program reads it.
    talvex::host::ContextoEmpresa empresa(const QString& razao = QStringLiteral("LOJA EXEMPLO LTDA"),
                                          const QString& site = QStringLiteral("www.loja.com.br")) {
        // The context comes from the module's ini and company row, but its Empresa is then
        // replaced as a whole. What is not listed, such as the state or the city, is left at its
        // default and does not come from the row.
        talvex::host::ContextoEmpresa c = talvex::host::ContextoDe(*dm().Ini, *dm().ZQEmpresa);
        c.Empresa = {kCnpj, razao, site};
        return c;
    }
    void configurar(TDFeModeloDF modelo = TDFeModeloDF::moNFe) {
        // The compiler may evaluate host() and empresa() in either order; both go through dm(), so
        // whichever runs first builds the pair and the other finds it.
        talvex::host::ConfigurarNFe(host(), empresa(), modelo);
    }
    void configurarFamilia(const char* nome) { host().Configurar(QString::fromLatin1(nome), empresa()); }
    // The reference belongs to the current host's component; fetch it again after d.reset().
    TConfiguracoesNFe& cfg() { return host().Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes(); }

    QTemporaryDir dir;
    QString ini;
    // Declared before h, so they are destroyed after the host whose NF-e family holds their
    // addresses.
    TRUVeDFeDANFeReport danfe, escpos, fortes;
    std::unique_ptr<Tdm> d;
    std::unique_ptr<talvex::host::ComponentHost> h;
};

} // namespace

// The ini file holds just the entry from SetUp, so what is compared here comes from the defaults
// or from the company passed by empresa().
TEST_F(ComponentesTest, NFeCompanyWithoutKeysGetsTheDefaults) {
    configurar();
    EXPECT_EQ(nfe().EmitCNPJ, kCnpj);
    EXPECT_EQ(nfe().EmitCRT, QStringLiteral("1"));
    EXPECT_EQ(cfg().WebServices().Ambiente, TRUVeTipoAmbiente::taProducao);
    EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("SP"));
    EXPECT_EQ(cfg().WebServices().TimeOut(), 20000);
    EXPECT_TRUE(cfg().WebServices().AjustaAguardaConsultaRet);
    // QDir::filePath gives no closing slash; the component's folder has one, so the expected text
    // adds it.
    EXPECT_EQ(cfg().Arquivos().PathSchemas(),
              QDir(QCoreApplication::applicationDirPath()).filePath("Schemas/NFe") + '/');
    EXPECT_EQ(cfg().Geral().FormatoAlerta(),
              QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    EXPECT_EQ(cfg().Geral().ModeloDF(), TDFeModeloDF::moNFe);
    EXPECT_EQ(cfg().Geral().VersaoQRCode, RUVeNFeConversao::TDFeVersaoQrCode::veqr200);
    EXPECT_EQ(danfe.TipoDANFE(), talvex::dfe::TRUVeTipoImpressao::tiRetrato);
    EXPECT_EQ(danfe.Site, QStringLiteral("www.loja.com.br"));
    EXPECT_EQ(danfe.MargemEsquerda, 7);
    EXPECT_EQ(danfe.MargemSuperior, 5);
    // With no sender key in the file, the mail's sender name is the company's name.
    EXPECT_EQ(mail().FromName, QStringLiteral("LOJA EXEMPLO LTDA"));
}

// The stored number is an index and the environment's code is one more: "0" gives production with
// code 1, "1" gives homologation with code 2. A missing key counts as production.
TEST_F(ComponentesTest, EnvironmentIsStoredOneBelowItsCode) {
    struct Caso {
        const char* valor; // nullptr: no key
        TRUVeTipoAmbiente ambiente;
    };
    for (const Caso& c :
         {Caso{"0", TRUVeTipoAmbiente::taProducao}, Caso{"1", TRUVeTipoAmbiente::taHomologacao},
          Caso{nullptr, TRUVeTipoAmbiente::taProducao}}) {
        SCOPED_TRACE(c.valor ? c.valor : "missing");
        TIniFile f(ini);
        // The three cases share one ini file. The last one has to delete the key, or it would
        // still read the "1" left by the case before.
        if (c.valor)
            f.WriteString("WebService", "Ambiente_" + kCnpj, c.valor);
        else
            f.DeleteKey("WebService", "Ambiente_" + kCnpj);
        // f is still open while configurar() reads through another object, so the change is
        // written out here and not left to the end of the scope.
        f.UpdateFile();
        // the component starts in homologation, so production must be set
        cfg().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        configurar();
        EXPECT_EQ(cfg().WebServices().Ambiente, c.ambiente);
        EXPECT_EQ(cfg().WebServices().AmbienteCodigo(), c.ambiente == TRUVeTipoAmbiente::taProducao ? 1 : 2);
    }
}

// In the older layout each folder has a section of its own with the key "Caminho_" plus CNPJ; in
// the newer one they are keys of the section Arquivos. The older cancellation section, PathCAN,
// fills the event folder.
TEST_F(ComponentesTest, FoldersInTheNewerAndTheOlderLayout) {
    // The char pointer looks into a temporary byte array that lives until the end of this
    // statement; escrever() has made its own QString by then.
    escrever("PathNFe", ("Caminho_" + kCnpj).toLatin1().constData(), "/dados/antigo/nfe");
    escrever("PathCAN", ("Caminho_" + kCnpj).toLatin1().constData(), "/dados/antigo/can");
    escrever("PathINU", ("Caminho_" + kCnpj).toLatin1().constData(), "/dados/antigo/inu");
    configurar();
    EXPECT_EQ(cfg().Arquivos().PathNFe, QStringLiteral("/dados/antigo/nfe"));
    EXPECT_EQ(cfg().Arquivos().PathEvento, QStringLiteral("/dados/antigo/can"));
    EXPECT_EQ(cfg().Arquivos().PathInu, QStringLiteral("/dados/antigo/inu"));
    EXPECT_TRUE(cfg().Arquivos().PathSchemas().endsWith("/Schemas/NFe/"));

    // The schema folder switches to the newer keys, which win over the older sections.
    escreverEmpresa("Arquivos", "PathSchemas_", "/dados/schemas");
    // The older sections stay in the file, so the second configuration shows which layout wins and
    // not merely that the newer one is read.
    escreverEmpresa("Arquivos", "PathNFe_", "/dados/nfe");
    escreverEmpresa("Arquivos", "PathInu_", "/dados/inu");
    escreverEmpresa("Arquivos", "PathEvento_", "/dados/evento");
    configurar();
    // The schema folder comes back with a closing slash although it was written without one; the
    // other folders come back as written.
    EXPECT_EQ(cfg().Arquivos().PathSchemas(), QStringLiteral("/dados/schemas/"));
    EXPECT_EQ(cfg().Arquivos().PathNFe, QStringLiteral("/dados/nfe"));
    EXPECT_EQ(cfg().Arquivos().PathInu, QStringLiteral("/dados/inu"));
    EXPECT_EQ(cfg().Arquivos().PathEvento, QStringLiteral("/dados/evento"));
}

// The host's own NFC-e receipt prints on the host's POS printer and is the one an NFC-e links by default.
TEST_F(ComponentesTest, NFCeReceiptOfTheHostPrintsOnItsPosPrinter) {
    // Uses a module and a host of its own, because dm() would put the fixture's printers in place
    // of the ones examined here. The host is declared second and so is destroyed first.
    Tdm m(ini);
    talvex::host::ComponentHost componentes;
    auto& t = componentes.Familia<talvex::host::FamiliaNFe>();
    ASSERT_TRUE(t.NFCeESCPOS);
    EXPECT_EQ(t.RUVeNFeDANFeESCPOS1, t.NFCeESCPOS.get());
    EXPECT_EQ(t.NFCeESCPOS->PosPrinter(),
              componentes.Familia<talvex::host::FamiliaPosPrinter>().RUVePosPrinter1.get());
    // Starts from another printer, so the check after the configuration proves that the link was
    // changed.
    t.RUVeNFe->SetDANFE(&danfe);
    talvex::host::ContextoEmpresa c = talvex::host::ContextoDe(*m.Ini, *m.ZQEmpresa);
    c.Empresa = {kCnpj, QStringLiteral("LOJA"), QString()};
    talvex::host::ConfigurarNFe(componentes, c, TDFeModeloDF::moNFCe);
    // No printer type is in the file, and a missing type means "EscPos". The link runs both ways:
    // the component names the receipt, and the receipt names the component.
    EXPECT_EQ(t.RUVeNFe->DANFE(), t.NFCeESCPOS.get());
    EXPECT_EQ(t.NFCeESCPOS->RUVeNFe(), t.RUVeNFe.get());
}

// Any other printer type prints the 80 mm report of the host, with the preview of the ini file.
TEST_F(ComponentesTest, NFCeReportOfTheHostForOtherPrinterTypes) {
    // Written before the local data module is built. "Fortes" stands here for a type other than
    // "EscPos", and "0" turns the preview off.
    escrever("Printer", "Tipo", "Fortes");
    escrever("Fortes", "Preview", "0");
    Tdm m(ini);
    talvex::host::ComponentHost componentes;
    auto& t = componentes.Familia<talvex::host::FamiliaNFe>();
    // Checked with ASSERT because the lines below dereference the report.
    ASSERT_TRUE(t.NFCeFortes && t.NFCeFortesA4);
    EXPECT_EQ(t.RUVeNFeDANFCeFortes1, t.NFCeFortes.get());
    t.RUVeNFe->SetDANFE(&danfe);
    talvex::host::ContextoEmpresa c = talvex::host::ContextoDe(*m.Ini, *m.ZQEmpresa);
    c.Empresa = {kCnpj, QStringLiteral("LOJA"), QString()};
    talvex::host::ConfigurarNFe(componentes, c, TDFeModeloDF::moNFCe);
    EXPECT_EQ(t.RUVeNFe->DANFE(), t.NFCeFortes.get());
    EXPECT_FALSE(t.NFCeFortes->MostraPreview);
}

// Configures the same host four times, so each step also shows that the choice made by the
// previous one is replaced: receipt, report without preview, report with preview, NF-e report.
TEST_F(ComponentesTest, NFCeReceiptFollowsThePrinterTypeAndTheReportPreview) {
    configurar(TDFeModeloDF::moNFCe);
    EXPECT_EQ(nfe().RUVeNFe->DANFE(), &escpos); // "EscPos" when the key is missing
    EXPECT_EQ(cfg().Geral().ModeloDF(), TDFeModeloDF::moNFCe);
    EXPECT_TRUE(nfe().ImprimirAoEmitirCFE);

    escrever("Printer", "Tipo", "Fortes");
    escrever("Fortes", "Preview", "0");
    escrever("SAT", "ImprimirEmissao", "0");
    escrever("Geral", "IdCSC", "1");
    // The protected text is bound to the section and key it will be read from. Protecting it under
    // another name would leave the component unable to get it back.
    escrever("Geral", "CSC",
             ProtectSetting(QStringLiteral("CSC-SECRETO"), TProtectBinding::Ini("Geral", "CSC"))
                 .toLatin1()
                 .constData());
    configurar(TDFeModeloDF::moNFCe);
    EXPECT_EQ(nfe().RUVeNFe->DANFE(), &fortes);
    EXPECT_FALSE(fortes.MostraPreview);
    EXPECT_FALSE(nfe().ImprimirAoEmitirCFE);
    // The identifier is filled with zeros to six digits: "1" becomes "000001".
    EXPECT_EQ(cfg().Geral().IdCSC(), QStringLiteral("000001"));
    EXPECT_EQ(cfg().Geral().CSC(), QStringLiteral("CSC-SECRETO")); // read through unprotect

    escrever("Fortes", "Preview", "1");
    configurar(TDFeModeloDF::moNFCe);
    EXPECT_TRUE(fortes.MostraPreview);

    // Back to the NF-e: the report again.
    configurar();
    EXPECT_EQ(nfe().RUVeNFe->DANFE(), &danfe);
}

// The type and the logo are taken together from one section. While DANFE has no "Tipo_" key its
// logo is ignored too, and Geral supplies both. The types are stored one below the printout's
// code, so "1" is landscape and "2" the simplified one.
TEST_F(ComponentesTest, PrintoutTypeAndLogoFromTheDANFESectionWhenItHasTheType) {
    escreverEmpresa("Geral", "DANFE_", "1");
    escreverEmpresa("Geral", "LogoMarca_", "/logos/geral.bmp");
    escreverEmpresa("DANFE", "LogoMarca_", "/logos/danfe.bmp");
    configurar();
    EXPECT_EQ(danfe.TipoDANFE(), talvex::dfe::TRUVeTipoImpressao::tiPaisagem);
    EXPECT_EQ(danfe.Logo, QStringLiteral("/logos/geral.bmp"));

    escreverEmpresa("DANFE", "Tipo_", "2");
    configurar();
    EXPECT_EQ(danfe.TipoDANFE(), talvex::dfe::TRUVeTipoImpressao::tiSimplificado);
    EXPECT_EQ(danfe.Logo, QStringLiteral("/logos/danfe.bmp"));
}

// The reading of all settings has to finish before the first one is copied. Each case puts one bad
// value beside good ones and then checks that the good ones did not arrive either.
TEST_F(ComponentesTest, AValueThatCannotBeReadStopsBeforeAnythingIsApplied) {
    struct Caso {
        // Section, key stem, the bad value, and a part of the message that must be found in the
        // exception.
        const char *secao, *raiz, *valor, *mensagem;
    };
    // A word, a decimal with a comma and a letter all fail as integers, and the message names
    // section and key. The type "6" is a readable number but becomes 7 after the added one, which
    // is the value the message reports.
    const Caso casos[] = {
        {"WebService", "Tentativas_", "tres",
         "'tres' não é um valor inteiro válido (seção WebService, chave "
         "Tentativas_11222333000181)"},
        {"WebService", "Aguardar_", "1,5", "chave Aguardar_11222333000181"},
        {"WebService", "Intervalo_", "x", "chave Intervalo_11222333000181"},
        {"DANFE", "Tipo_", "6", "Valor string inválido para talvex::dfe::TRUVeTipoImpressao: 7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.raiz);
        // Each case starts from a new file, module and host. Without the removal, the bad value of
        // the previous case would still be in the file and could be the one that stops the
        // reading.
        d.reset();
        QFile::remove(ini);
        escrever("SECAO", "SERVIDOR_HORA", "");
        // Two good values that would show up in the component if anything were applied before the
        // failure.
        escreverEmpresa("WebService", "UF_", "MG");
        escreverEmpresa("Certificado", "Caminho_", "/certificados/loja.pfx");
        escreverEmpresa(c.secao, c.raiz, c.valor);
        try {
            configurar();
            // Reached when nothing was thrown. The try block is used in place of EXPECT_THROW
            // because the message is examined as well; an exception of another type passes the
            // catch and fails the test.
            ADD_FAILURE() << "configured";
        } catch (const EConfiguracaoComponente& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
        // configurar() rebuilt the host before it threw, so nfe() shows a new component with its
        // starting values: no CNPJ, "SP" and 5 attempts.
        EXPECT_TRUE(nfe().EmitCNPJ.isEmpty());
        EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("SP"));
        EXPECT_TRUE(cfg().Certificados().ArquivoPFX().isEmpty());
        EXPECT_EQ(cfg().WebServices().Tentativas(), 5);
    }
}

TEST_F(ComponentesTest, PresentWaitAttemptsAndIntervalAndProtectedPasswords) {
    escreverEmpresa("WebService", "Aguardar_", "4000");
    escreverEmpresa("WebService", "Tentativas_", "9");
    escreverEmpresa("WebService", "Intervalo_", "3000");
    escreverEmpresa("WebService", "TimeOut_", "15000");
    // The binding uses the complete key, stem plus CNPJ, since that is the name under which the
    // password is read.
    escreverEmpresa(
        "Certificado", "Senha_",
        ProtectSetting("s3nh@ção", TProtectBinding::Ini("Certificado", QStringLiteral("Senha_") + kCnpj))
            .toLatin1()
            .constData());
    escreverEmpresa("Email", "Pass_", "senha-antiga-em-claro");
    escreverEmpresa("Email", "User_", "nfe@loja.com.br");
    escreverEmpresa("CRT", "Tributacao_", "2");
    configurar();
    EXPECT_EQ(cfg().WebServices().AguardarConsultaRet, 4000u);
    EXPECT_EQ(cfg().WebServices().Tentativas(), 9);
    EXPECT_EQ(cfg().WebServices().IntervaloTentativas(), 3000u);
    EXPECT_EQ(cfg().WebServices().TimeOut(), 15000);
    // The certificate's password is kept as UTF-8 bytes, so the accented text is compared in that
    // form.
    EXPECT_EQ(cfg().Certificados().Senha(), QStringLiteral("s3nh@ção").toUtf8());
    // a clear value of an older file is still accepted
    EXPECT_EQ(mail().Password, QStringLiteral("senha-antiga-em-claro"));
    // The address of the sender is the mail user's key; no separate one is written here.
    EXPECT_EQ(mail().From, QStringLiteral("nfe@loja.com.br"));
    // The regime is stored one below its code: "2" is read as "3", and a missing key gives "1".
    EXPECT_EQ(nfe().EmitCRT, QStringLiteral("3"));
}

// The receipt printer against a pty: the page's key names, the older ones, and the serial settings in
// force on the line once the printer starts.
TEST_F(ComponentesTest, PosPrinterTakesItsSectionAndItsSerialSettings) {
    TRUVePosPrinter& p = *host().Familia<talvex::host::FamiliaPosPrinter>().RUVePosPrinter1;
    // A mark: if the configuration without a port touched the printer, this number would be
    // replaced.
    p.ColunasFonteNormal = 40;
    configurarFamilia(talvex::host::FamiliaPosPrinter::kNome); // no port: nothing changes
    EXPECT_EQ(p.ColunasFonteNormal, 40);
    EXPECT_TRUE(p.Porta().isEmpty());

    PtyPair pty;
    pty.servePrinterStatus();
    escrever("PosPrinter", "Porta", pty.slavePath().toLatin1().constData());
    escrever("PosPrinter", "Modelo", "1");
    escrever("PosPrinter", "Colunas", "32");
    escrever("PosPrinter", "EspacoEntreLinhas", "40");
    escrever("PosPrinter", "LinhasPular", "4");
    escrever("PosPrinter", "PaginaDeCodigo", "6");
    escrever("PosPrinter", "ParamsString", "BAUD=19200 DATA=8 PARITY=N STOP=1 HANDSHAKE=NENHUM");
    escrever("QRCode", "LarguraModulo", "6");
    // The next host() makes a new printer, so p refers to one that is gone; from here on the test
    // uses q.
    d.reset();
    TRUVePosPrinter& q = *host().Familia<talvex::host::FamiliaPosPrinter>().RUVePosPrinter1;
    configurarFamilia(talvex::host::FamiliaPosPrinter::kNome);
    EXPECT_EQ(q.Modelo(), TRUVePosPrinterModelo::ppEscPosEpson);
    EXPECT_EQ(q.ColunasFonteNormal, 32);
    EXPECT_EQ(q.EspacoEntreLinhas, 40); // older names, read when only they exist
    EXPECT_EQ(q.LinhasEntreCupons, 4);
    EXPECT_EQ(q.PaginaDeCodigo, TRUVePosPaginaCodigo::pc1252);
    EXPECT_EQ(q.ConfigQRCode.LarguraModulo, 6);
    // No key was written for the QR code's type, so this is its default; the module width beside
    // it comes from the section QRCode.
    EXPECT_EQ(q.ConfigQRCode.Tipo, 2);
    EXPECT_TRUE(q.ControlePorta);
    EXPECT_EQ(q.Device.Baud, 19200);

    // The names the register's page writes win over the older ones.
    escrever("PosPrinter", "EspacoLinhas", "24");
    escrever("PosPrinter", "LinhasEntreCupons", "7");
    configurarFamilia(talvex::host::FamiliaPosPrinter::kNome);
    EXPECT_EQ(q.EspacoEntreLinhas, 24);
    EXPECT_EQ(q.LinhasEntreCupons, 7);

    // Kept open, so the line settings can be looked at (a closed port gets its old settings back).
    q.ControlePorta = false;
    q.Ativar();
    q.Imprimir("OK");
    // Reading the two bytes from the other end shows that the printer really opened this line
    // before its settings are examined.
    EXPECT_EQ(pty.readMaster(2), QByteArray("OK"));
    // Serial settings belong to the device and not to a descriptor, so a second one sees what the
    // printer set. O_NOCTTY keeps the pty from becoming the controlling terminal, and O_NONBLOCK
    // keeps open() from waiting for a carrier.
    const int fd = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::close(fd);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    q.Desativar();

    // A damaged serial text changes nothing.
    escrever("PosPrinter", "ParamsString", "BAUD=rapido");
    // A good value next to the bad one. The columns must stay at 32, which shows that the serial
    // text is examined before the printer is changed.
    escrever("PosPrinter", "Colunas", "48");
    EXPECT_THROW(configurarFamilia(talvex::host::FamiliaPosPrinter::kNome), EConfiguracaoComponente);
    EXPECT_EQ(q.ColunasFonteNormal, 32);
    EXPECT_EQ(q.Device.Baud, 19200);
}

TEST_F(ComponentesTest, LabelPrinterAndReader) {
    TRUVeETQ& etq = *host().Familia<talvex::host::FamiliaETQ>().RUVeETQ;
    configurarFamilia(talvex::host::FamiliaETQ::kNome);
    EXPECT_EQ(etq.Porta(), QStringLiteral("LPT1"));
    EXPECT_EQ(etq.DPI, TRUVeETQDPI::dpi600);

    etq.Device.PastaArquivos = dir.path();
    const QString arquivo = dir.filePath("etiquetas.txt");
    // The "FILE:" prefix sends the label to a file, whose bytes can be read back below.
    escrever("ETQ", "PORTA", ("FILE:" + arquivo).toUtf8().constData());
    escrever("ETQ", "TEMPERATURA", "10");
    configurarFamilia(talvex::host::FamiliaETQ::kNome);
    EXPECT_EQ(etq.Porta(), "FILE:" + arquivo);
    // No speed key is written, so 6 is the default; it appears as S6 in the label's commands.
    EXPECT_EQ(etq.Velocidade, 6);
    // The darkness reaches the label's commands.
    etq.Ativar();
    etq.IniciarEtiqueta();
    etq.FinalizarEtiqueta();
    etq.Imprimir();
    etq.Desativar();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The command must stand at the start of a line. Looking for "D10" anywhere could match the
    // middle of other data.
    EXPECT_TRUE(bytes.contains("\nD10") || bytes.startsWith("D10")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("S6")) << bytes.toStdString();

    TRUVeLCB& lcb = *host().Familia<talvex::host::FamiliaLCB>().RUVeLCB;
    // A port made of blanks counts as no port, and the reader stays inactive.
    escrever("LCB", "PORTA", "  ");
    configurarFamilia(talvex::host::FamiliaLCB::kNome);
    EXPECT_FALSE(lcb.Ativo());

    PtyPair pty;
    escrever("LCB", "PORTA", pty.slavePath().toLatin1().constData());
    escrever("LCB", "SUFIXO", "#13#10");
    QStringList lidos;
    // Set before the configuration, because configuring with a port also activates the reader. The
    // handler refers to local variables, so the reader is deactivated at the end of the test.
    lcb.OnLeCodigo = [&] { lidos << lcb.UltimoCodigo(); };
    configurarFamilia(talvex::host::FamiliaLCB::kNome);
    ASSERT_TRUE(lcb.Ativo());
    // The suffix is kept in its written form, while the line carries the real characters 13 and
    // 10; the code delivered below has neither.
    EXPECT_EQ(lcb.Sufixo, QStringLiteral("#13#10"));
    pty.writeMaster("7891234567895\r\n");
    QElapsedTimer t;
    t.start();
    // Readings arrive through the event loop, so it is run in short turns until one comes, for
    // three seconds at most.
    while (lidos.isEmpty() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(lidos, QStringList{"7891234567895"});
    lcb.Desativar();
}

// A family is made on its first use, after the families it takes, and only then; the actions hung on the
// host run for the families made before them at once and for the others as they are made.
TEST_F(ComponentesTest, FamiliesAreMadeOnFirstUseAfterTheOnesTheyTake) {
    talvex::host::ComponentHost h2;
    // The names are known from the start, before a single family exists.
    for (const QString& nome : h2.Nomes())
        EXPECT_FALSE(h2.Feita(nome)) << nome.toStdString();
    QStringList feitas, vistas;
    h2.Familia<talvex::host::FamiliaLCB>();
    // LCB was made before this action was hung, so the action runs for it at once, inside this
    // call.
    h2.AoFazer([&](talvex::host::ComponentFamily& f) { feitas << f.Nome(); });
    EXPECT_EQ(feitas, QStringList{"LCB"});
    h2.AoFazer([&](talvex::host::ComponentFamily& f) { vistas << f.Nome(); });
    // Asking for NFe makes Mail and PosPrinter first, and the actions see them in that order.
    // Asking again returns the same object and runs no action, which is why the lists below have
    // no repeated name.
    talvex::host::FamiliaNFe& nfe1 = h2.Familia<talvex::host::FamiliaNFe>();
    EXPECT_EQ(&h2.Familia<talvex::host::FamiliaNFe>(), &nfe1);
    EXPECT_EQ(feitas, (QStringList{"LCB", "Mail", "PosPrinter", "NFe"}));
    EXPECT_EQ(vistas, (QStringList{"LCB", "Mail", "PosPrinter", "NFe"}));
    EXPECT_FALSE(h2.Feita(QStringLiteral("CTe")));
    EXPECT_THROW(h2.Familia(QStringLiteral("GNRe")), ERUVeException);
    // The refused name made nothing and ran no action.
    EXPECT_EQ(feitas.size(), 4);
}

// Every row of the registration table is made once; a save step of the company register reconfigures the
// families that take it and no other.
TEST_F(ComponentesTest, RegisteredFamiliesAndTheSaveStepsTheyTake) {
    QStringList nomes;
    // The expected names come from the table itself, so a new family does not need a change here;
    // the short list below pins the ones the program depends on.
    for (const talvex::host::FamiliaRegistrada& row : talvex::host::FamiliasRegistradas())
        nomes << QString::fromLatin1(row.nome);
    EXPECT_EQ(host().Nomes(), nomes);
    // removeDuplicates returns how many entries it took out, so zero means that no name is
    // registered twice.
    EXPECT_EQ(nomes.removeDuplicates(), 0);
    for (const char* nome : {"NFe", "Mail", "PosPrinter", "ETQ", "LCB", "TEF", "CTe"})
        EXPECT_TRUE(host().Tem(QString::fromLatin1(nome))) << nome;
    EXPECT_THROW(host().Familia(QStringLiteral("GNRe")), ERUVeException);

    escreverEmpresa("WebService", "UF_", "MG");
    escreverEmpresa("Email", "User_", "nfe@loja.com.br");
    escrever("ETQ", "PORTA", "/dev/null");
    escrever("ETQ", "TEMPERATURA", "9");
    TRUVeETQ& etq = *host().Familia<talvex::host::FamiliaETQ>().RUVeETQ;
    // Remembered before the steps. The file now asks for 9, so a reconfigured label printer would
    // show a different number.
    const int temperatura = etq.Temperatura;
    // The NF-e family does not take this step, so the state written above must not have reached it
    // yet.
    host().AposEtapa(QStringLiteral("Certificado"), empresa());
    EXPECT_NE(cfg().WebServices().UF(), QStringLiteral("MG"));
    host().AposEtapa(QStringLiteral("NFe"), empresa());
    EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("MG"));
    EXPECT_EQ(mail().From, QStringLiteral("nfe@loja.com.br"));
    EXPECT_EQ(nfe().EmitCNPJ, kCnpj);
    EXPECT_EQ(etq.Temperatura, temperatura); // the label printer is not an NF-e step
}
