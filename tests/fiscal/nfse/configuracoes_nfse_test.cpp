#include "fiscal/nfse/configuracoes_nfse.h"

#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;

namespace {

class ConfiguracoesNFSeTest : public ::testing::Test {
protected:
    void SetUp() override { SetInstallationKeyFile(dir.filePath("chave/installation.key")); }
    void TearDown() override { SetInstallationKeyFile(QString()); }

    QByteArray texto(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
};

TEST_F(ConfiguracoesNFSeTest, NewSettings) {
    TConfiguracoesNFSe c;
    EXPECT_EQ(c.SessaoIni(), "NFSe");
    EXPECT_EQ(c.Geral().Name, "NFSe");
    EXPECT_EQ(c.Arquivos().Name, "NFSe");
    EXPECT_EQ(c.WebServices().ResourceName, "RUVeNFSeXServicos");
    EXPECT_TRUE(c.Geral().ConsultaLoteAposEnvio);
    EXPECT_TRUE(c.Geral().ConsultaAposCancelar);
    EXPECT_TRUE(c.Geral().MontarPathSchema);
    EXPECT_EQ(c.Geral().Versao(), TVersaoNFSe::ve100);
    EXPECT_EQ(c.Geral().Provedor, TnfseProvedor::proNenhum);
    EXPECT_EQ(c.Geral().Layout(), TLayout::loABRASF);
    EXPECT_EQ(c.Geral().LayoutNFSe, TLayoutNFSe::lnfsProvedor);
    EXPECT_EQ(c.Geral().Assinaturas, TAssinaturas::taConfigProvedor);
    EXPECT_EQ(c.Geral().FormatoDiscriminacao, TFormatoDiscriminacao::fdNenhum);
    EXPECT_FALSE(c.Geral().APIPropria());
    EXPECT_FALSE(c.Geral().ServicosDisponibilizados().EnviarLoteAssincrono);
    EXPECT_FALSE(c.Geral().Autenticacao().RequerLogin);
    EXPECT_EQ(c.Geral().CodigoMunicipio(), 0);
    EXPECT_TRUE(c.Geral().PIniParams().ReadSections().isEmpty());
    EXPECT_FALSE(c.Arquivos().TabServicosExt());
    // Without a component there is no program folder to default to.
    EXPECT_TRUE(c.Arquivos().IniTabServicos().isEmpty());
}

TEST_F(ConfiguracoesNFSeTest, IniRoundTripKeepsEveryKeyAndNoClearCredential) {
    const QString file = dir.filePath("talvex.ini");
    const QStringList segredos = {"senha-do-portal", "frase secreta", "chave-de-acesso", "chave-autorizacao"};
    {
        TConfiguracoesNFSe c;
        auto& g = c.Geral();
        g.SetCodigoMunicipio(3550308);
        g.CNPJPrefeitura = "46395000000139";
        g.ConsultaLoteAposEnvio = false;
        g.ConsultaAposCancelar = false;
        g.MontarPathSchema = false;
        g.LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv101;
        g.Assinaturas = TAssinaturas::taNaoAssinar;
        g.FormatoDiscriminacao = TFormatoDiscriminacao::fdTabulado;
        g.GerarTodasSecoes = true;
        g.Documentar = true;
        g.Emitente.CNPJ = "11222333000181";
        g.Emitente.InscMun = "123";
        g.Emitente.CodigoImobiliario = "IMOB";
        g.Emitente.RazSocial = "Oficina Ltda";
        g.Emitente.WSUser = "usuario";
        g.Emitente.WSSenha = segredos[0];
        g.Emitente.WSFraseSecr = segredos[1];
        g.Emitente.WSChaveAcesso = segredos[2];
        g.Emitente.WSChaveAutoriz = segredos[3];
        g.Emitente.DadosEmitente.NomeFantasia = "Oficina";
        g.Emitente.DadosEmitente.Email = "a@b.com.br";
        g.Emitente.DadosEmitente.CodigoMunicipio = "3550308";
        auto& a = c.Arquivos();
        a.EmissaoPathNFSe = true;
        a.PathGer = "/tmp/ger";
        a.PathRPS = "/tmp/rps";
        a.PathNFSe = "/tmp/nfse";
        a.PathCan = "/tmp/can";
        a.NomeLongoNFSe = true;
        a.SetTabServicosExt(true);
        TIniFile ini(file);
        c.GravarIni(ini);
        ini.UpdateFile();
    }
    const QByteArray gravado = texto(file);
    for (const QString& s : segredos)
        EXPECT_FALSE(gravado.contains(s.toUtf8())) << s.toStdString();
    EXPECT_TRUE(gravado.contains("[NFSe]"));
    EXPECT_TRUE(gravado.contains("ConsultaLoteAposEnvio=0"));
    EXPECT_TRUE(gravado.contains("PathRps=/tmp/rps"));

    TConfiguracoesNFSe c;
    TIniFile ini(file);
    c.LerIni(ini);
    const auto& g = c.Geral();
    EXPECT_EQ(g.CodigoMunicipio(), 3550308);
    EXPECT_EQ(g.CNPJPrefeitura, "46395000000139");
    EXPECT_FALSE(g.ConsultaLoteAposEnvio);
    EXPECT_FALSE(g.ConsultaAposCancelar);
    EXPECT_FALSE(g.MontarPathSchema);
    EXPECT_EQ(g.LayoutNFSe, TLayoutNFSe::lnfsPadraoNacionalv101);
    EXPECT_EQ(g.Assinaturas, TAssinaturas::taNaoAssinar);
    EXPECT_EQ(g.FormatoDiscriminacao, TFormatoDiscriminacao::fdTabulado);
    EXPECT_TRUE(g.GerarTodasSecoes);
    EXPECT_TRUE(g.Documentar);
    EXPECT_EQ(g.Emitente.CNPJ, "11222333000181");
    EXPECT_EQ(g.Emitente.InscMun, "123");
    EXPECT_EQ(g.Emitente.CodigoImobiliario, "IMOB");
    EXPECT_EQ(g.Emitente.RazSocial, "Oficina Ltda");
    EXPECT_EQ(g.Emitente.WSUser, "usuario");
    EXPECT_EQ(QStringList({g.Emitente.WSSenha, g.Emitente.WSFraseSecr, g.Emitente.WSChaveAcesso,
                           g.Emitente.WSChaveAutoriz}),
              segredos);
    EXPECT_EQ(g.Emitente.DadosEmitente.NomeFantasia, "Oficina");
    EXPECT_EQ(g.Emitente.DadosEmitente.Email, "a@b.com.br");
    EXPECT_EQ(g.Emitente.DadosEmitente.CodigoMunicipio, "3550308");
    const auto& a = c.Arquivos();
    EXPECT_TRUE(a.EmissaoPathNFSe);
    EXPECT_EQ(a.PathGer, "/tmp/ger");
    EXPECT_EQ(a.PathRPS, "/tmp/rps");
    EXPECT_EQ(a.PathNFSe, "/tmp/nfse");
    EXPECT_EQ(a.PathCan, "/tmp/can");
    EXPECT_TRUE(a.NomeLongoNFSe);
    EXPECT_TRUE(a.TabServicosExt());
}

TEST_F(ConfiguracoesNFSeTest, AnOldClearCredentialIsReadAndRewrittenProtected) {
    const QString file = dir.filePath("antigo.ini");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[NFSe]\nEmitente.WSSenha=senha-antiga\nEmitente.WSUser=joao\n");
    }
    TConfiguracoesNFSe c;
    TIniFile ini(file);
    c.LerIni(ini);
    ini.UpdateFile();
    EXPECT_EQ(c.Geral().Emitente.WSSenha, "senha-antiga");
    EXPECT_EQ(c.Geral().Emitente.WSUser, "joao");
    const QByteArray depois = texto(file);
    EXPECT_FALSE(depois.contains("senha-antiga"));
    EXPECT_TRUE(depois.contains("Emitente.WSSenha="));
}

TEST_F(ConfiguracoesNFSeTest, ATextWithoutTheSectionChangesNothing) {
    TConfiguracoesNFSe c;
    c.Geral().CNPJPrefeitura = "1";
    c.Geral().Emitente.WSSenha = "s";
    c.Geral().ConsultaAposCancelar = false;
    c.Arquivos().PathGer = "/x";
    TMemIniFile ini;
    ini.SetStrings(QStringList{"[Outra]", "CNPJPrefeitura=2"});
    c.LerIni(ini);
    EXPECT_EQ(c.Geral().CNPJPrefeitura, "1");
    EXPECT_EQ(c.Geral().Emitente.WSSenha, "s");
    EXPECT_FALSE(c.Geral().ConsultaAposCancelar);
    EXPECT_EQ(c.Arquivos().PathGer, "/x");
}

TEST_F(ConfiguracoesNFSeTest, FoldersFollowTheirOwnSettingOrTheGeneralFolder) {
    const QString base = dir.path();
    struct Caso {
        const char* getter;
        const char* propria; // own folder setting, or none
        const char* esperado;
    };
    const Caso casos[] = {
        {"Ger", nullptr, "/ger"},        {"RPS", nullptr, "/ger/Recibos"},    {"RPS", "/rps", "/rps"},
        {"NFSe", nullptr, "/ger/Notas"}, {"NFSe", "/notas", "/notas"},        {"Can", nullptr, "/ger/Can"},
        {"Can", "/can", "/can"},         {"Evento", nullptr, "/ger/Eventos"}, {"Evento", "/notas", "/notas"},
    };
    for (const Caso& k : casos) {
        TConfiguracoesNFSe c;
        auto& a = c.Arquivos();
        a.PathGer = base + "/ger";
        const QString getter = k.getter;
        const QString propria = k.propria ? base + k.propria : QString();
        QString pasta;
        if (getter == "Ger") {
            pasta = a.GetPathGer();
        } else if (getter == "RPS") {
            a.PathRPS = propria;
            pasta = a.GetPathRPS();
        } else if (getter == "NFSe") {
            a.PathNFSe = propria;
            pasta = a.GetPathNFSe();
        } else if (getter == "Can") {
            a.PathCan = propria;
            pasta = a.GetPathCan();
        } else {
            a.PathNFSe = propria;
            pasta = a.GetPathEvento();
        }
        EXPECT_EQ(QDir::cleanPath(pasta), base + k.esperado)
            << k.getter << " " << (k.propria ? k.propria : "");
        EXPECT_TRUE(QDir(pasta).exists()) << k.getter;
    }

    // Separations the frame adds come before the literal of the general folder.
    TConfiguracoesNFSe c;
    auto& a = c.Arquivos();
    a.PathGer = base + "/sep";
    a.SepararPorCNPJ = true;
    a.AdicionarLiteral = true;
    EXPECT_EQ(QDir::cleanPath(a.GetPathRPS("11.222.333/0001-81")), base + "/sep/11222333000181/NFSe/Recibos");
}

TEST_F(ConfiguracoesNFSeTest, AssignCopiesEverythingButTheProvider) {
    TConfiguracoesNFSe de;
    de.Geral().SetCodigoMunicipio(4106902);
    de.Geral().Provedor = TnfseProvedor::proGiss;
    de.Geral().SetVersao(TVersaoNFSe::ve204);
    de.Geral().Emitente.WSSenha = "x";
    de.Geral().Emitente.DadosEmitente.UF = "PR";
    de.Geral().Documentar = true;
    de.Arquivos().PathCan = "/can";
    de.Arquivos().SetTabServicosExt(true);
    de.WebServices().SetUF("PR");

    TConfiguracoesNFSe para;
    para.Assign(de);
    EXPECT_EQ(para.Geral().CodigoMunicipio(), 4106902);
    EXPECT_EQ(para.Geral().Provedor, TnfseProvedor::proNenhum);
    EXPECT_EQ(para.Geral().Versao(), TVersaoNFSe::ve204);
    EXPECT_EQ(para.Geral().Emitente.WSSenha, "x");
    EXPECT_EQ(para.Geral().Emitente.DadosEmitente.UF, "PR");
    EXPECT_TRUE(para.Geral().Documentar);
    EXPECT_EQ(para.Arquivos().PathCan, "/can");
    EXPECT_TRUE(para.Arquivos().TabServicosExt());
    EXPECT_EQ(para.WebServices().UF(), "PR");
}

} // namespace
