// MDF-e settings: defaults, the section "MDFe" written and read back, a file without it, and the folder
// rules of documents and events, up to a root that cannot be made.
#include "fiscal/mdfe/configuracoes_mdfe.h"

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/mdfe/mdfe_exceptions.h"
#include "platform/base/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mdfe_conf_teste {

using namespace RUVeMDFeConversao;

// Only the certificate's CNPJ matters to the folders.
class CertificadoFalso : public DFeSSLMirror {
public:
    // Returned exactly as set. The folder test stores it with punctuation, and the folder name
    // must come out with digits alone.
    QString cnpj;
    void SetSSLCryptLib(TSSLCryptLib) override {}
    void SetSSLHttpLib(TSSLHttpLib) override {}
    void SetSSLXmlSignLib(TSSLXmlSignLib) override {}
    void SetURLPFX(const QString&) override {}
    void SetArquivoPFX(const QString&) override {}
    void SetDadosPFX(const QByteArray&) override {}
    void SetNumeroSerie(const QString&) override {}
    void SetSenha(const QByteArray&) override {}
    void SetProxyHost(const QString&) override {}
    void SetProxyPort(const QString&) override {}
    void SetProxyUser(const QString&) override {}
    void SetProxyPass(const QString&) override {}
    void SetTimeOut(int) override {}
    void SetTimeOutPorThread(bool) override {}
    void SetSSLType(TSSLType) override {}
    void SetNameSpaceURI(const QString&) override {}
    QString CertCNPJ() override { return cnpj; }
};

class ComponenteMDFe : public TRUVeDFe {
public:
    QString GetNomeModeloDFe() override { return "MDFe"; }
    // The cast is valid because CriarConfiguracoes() below makes the settings object, and it makes
    // a TConfiguracoesMDFe. Changing one without the other would break every test that uses
    // conf().
    TConfiguracoesMDFe& conf() { return static_cast<TConfiguracoesMDFe&>(Configuracoes()); }

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override {
        return std::make_unique<TConfiguracoesMDFe>(this);
    }
};

TEST(ConfiguracoesMDFe, DefaultsAndTheSectionWrittenAndReadBack) {
    ComponenteMDFe a;
    TConfiguracoesMDFe& c = a.conf();
    EXPECT_EQ(c.SessaoIni(), "MDFe");
    EXPECT_EQ(c.WebServices().ResourceName, "RUVeMDFeServicos");
    EXPECT_EQ(c.Geral().VersaoDF, TVersaoMDFe::ve300);
    EXPECT_FALSE(c.Arquivos().EmissaoPathMDFe || c.Arquivos().SalvarEvento ||
                 c.Arquivos().SalvarApenasMDFeProcessados || c.Arquivos().NormatizarMunicipios);
    EXPECT_TRUE(c.Arquivos().PathMDFe.isEmpty() && c.Arquivos().PathEvento.isEmpty() &&
                c.Arquivos().PathArquivoMunicipios.isEmpty());

    // Every value is moved away from the default checked above, so that reading back cannot appear
    // to work just because the defaults were kept.
    c.Geral().VersaoDF = TVersaoMDFe::ve100;
    c.Arquivos().EmissaoPathMDFe = true;
    c.Arquivos().SalvarEvento = true;
    c.Arquivos().SalvarApenasMDFeProcessados = true;
    c.Arquivos().NormatizarMunicipios = true;
    c.Arquivos().PathMDFe = "/dados/mdfe";
    c.Arquivos().PathEvento = "/dados/evento";
    c.Arquivos().PathArquivoMunicipios = "/dados/municipios";
    TMemIniFile ini;
    c.GravarIni(ini);
    // The version goes into the file as a number in text form: ve100 is stored as "0".
    EXPECT_EQ(ini.ReadString("MDFe", "VersaoDF", ""), "0");

    // A new component starts from the defaults, so whatever it shows after LerIni came from the
    // file.
    ComponenteMDFe b;
    TConfiguracoesMDFe& r = b.conf();
    r.LerIni(ini);
    EXPECT_EQ(r.Geral().VersaoDF, TVersaoMDFe::ve100);
    EXPECT_TRUE(r.Arquivos().EmissaoPathMDFe && r.Arquivos().SalvarEvento &&
                r.Arquivos().SalvarApenasMDFeProcessados && r.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(r.Arquivos().PathMDFe, "/dados/mdfe");
    EXPECT_EQ(r.Arquivos().PathEvento, "/dados/evento");
    EXPECT_EQ(r.Arquivos().PathArquivoMunicipios, "/dados/municipios");

    ComponenteMDFe copia;
    copia.conf().Assign(r);
    EXPECT_EQ(copia.conf().Geral().VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(copia.conf().Arquivos().PathEvento, "/dados/evento");

    // A file without the section keeps every current value.
    TMemIniFile vazio;
    // The key has the same name but sits in another section. It must not be picked up, so the
    // version stays at ve100.
    vazio.WriteString("NFe", "VersaoDF", "3");
    r.LerIni(vazio);
    EXPECT_EQ(r.Geral().VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(r.Arquivos().PathMDFe, "/dados/mdfe");
    EXPECT_TRUE(r.Arquivos().SalvarEvento);
}

// One row of the folder table. The flags stand for separation by year, month, day and CNPJ, then
// for adding the literal folder name; esperado is relative to the test folder, like raiz.
struct CasoPasta {
    const char* nome;
    bool ano, mes, dia, cnpj, literal;
    const char* raiz; // relative to the test folder; empty: PathSalvar
    const char* cnpjDado;
    const char* esperado;
};

TEST(ConfiguracoesMDFe, FolderRules) {
    // 5 March 2024 shows up in the expected paths as 2024, 03 and 05, or as 202403 when the month
    // stands without the year.
    const QDateTime marco(QDate(2024, 3, 5), QTime(9, 0));
    const CasoPasta casos[] = {
        {"month alone is one folder", false, true, false, false, true, "mdfe", "", "mdfe/202403/MDFe"},
        {"year and month are two", true, true, false, false, false, "mdfe", "", "mdfe/2024/03"},
        {"day only below the month", true, false, true, false, false, "mdfe", "", "mdfe/2024"},
        {"day under month", false, true, true, false, false, "mdfe", "", "mdfe/202403/05"},
        {"empty root builds under PathSalvar", false, false, false, false, true, "", "", "salvar/MDFe"},
        {"the certificate's CNPJ", false, false, false, true, false, "mdfe", "", "mdfe/11222333000181"},
        {"a given CNPJ", false, false, false, true, false, "mdfe", "06.157.250/0001-16",
         "mdfe/06157250000116"},
        {"literal not doubled", false, false, false, false, true, "raiz/MDFe", "", "raiz/MDFe"},
    };
    // Every row gets its own folder and component, so neither settings nor created folders carry
    // over. In the row with a given CNPJ, the certificate still holds 11.222.333/0001-81, yet the
    // folder is 06157250000116: the argument wins.
    for (const CasoPasta& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        ComponenteMDFe comp;
        auto cert = std::make_unique<CertificadoFalso>();
        cert->cnpj = "11.222.333/0001-81";
        comp.SetSSLMirror(std::move(cert));
        TArquivosConfMDFe& a = comp.conf().Arquivos();
        a.SetPathSalvar(dir.filePath("salvar"));
        a.SepararPorAno = c.ano;
        a.SetSepararPorMes(c.mes);
        // The month is written again after the day, so the row's own month value holds whatever
        // the day setter does to it. The row with day but no month depends on this: it expects
        // mdfe/2024, with no day folder.
        if (c.dia)
            a.SetSepararPorDia(true), a.SetSepararPorMes(c.mes);
        a.SepararPorCNPJ = c.cnpj;
        a.AdicionarLiteral = c.literal;
        a.PathMDFe = *c.raiz ? dir.filePath(c.raiz) : QString();
        // cleanPath drops a trailing or doubled separator, so the comparison is about the folders
        // alone.
        const QString pasta = QDir::cleanPath(a.GetPathMDFe(marco, c.cnpjDado));
        EXPECT_EQ(pasta, dir.filePath(c.esperado));
        // Asking for the path also creates the folder, which nothing else in this test does.
        EXPECT_TRUE(QDir(pasta).exists());
    }
}

TEST(ConfiguracoesMDFe, EventFoldersAndARootThatCannotBeMade) {
    QTemporaryDir dir;
    const QDateTime marco(QDate(2024, 3, 5), QTime(9, 0));
    ComponenteMDFe comp;
    TArquivosConfMDFe& a = comp.conf().Arquivos();
    a.PathEvento = dir.filePath("ev");
    a.SetSepararPorMes(true);
    a.AdicionarLiteral = true;
    // The parts come in a fixed order: root, month, the literal "Evento", then the name of the
    // event type.
    EXPECT_EQ(QDir::cleanPath(a.GetPathEvento(TRUVeTipoEvento::teEncerramento, "", "", marco)),
              dir.filePath("ev/202403/Evento/Encerramento"));

    ComponenteMDFe sem;
    TArquivosConfMDFe& s = sem.conf().Arquivos();
    // A new component with neither month nor literal switched on, so the event folder is the root
    // itself, with no folder for the event type.
    s.PathEvento = dir.filePath("ev2");
    EXPECT_EQ(QDir::cleanPath(s.GetPathEvento(TRUVeTipoEvento::teCancelamento, "", "", marco)),
              dir.filePath("ev2"));

    // A root below a plain file cannot be made: the error names it.
    QFile arquivo(dir.filePath("arquivo"));
    // Creates an ordinary file whose name is then used as a parent folder. No folder can be made
    // beneath it.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    ComponenteMDFe ruim;
    ruim.conf().Arquivos().PathMDFe = dir.filePath("arquivo/mdfe");
    try {
        ruim.conf().Arquivos().GetPathMDFe(marco);
        // Reached if no exception is thrown; without it the test would pass when the error is
        // missing.
        FAIL();
    } catch (const ERUVeMDFeException& e) {
        EXPECT_TRUE(e.Message().contains(dir.filePath("arquivo/mdfe"))) << e.Message().toStdString();
    }
}

} // namespace mdfe_conf_teste
