// The SAT component set up from the company's settings: defaults, protected and older clear codes, the
// device's network, a model this program cannot drive, and the application's answers to its requests.
#include "data/data_exceptions.h"
#include "data/tdm.h"
#include "fiscal/dfe/integrador.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat.h"
#include "host/component_host.h"
#include "host/familia_sat.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/base/text_codec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace familia_sat_teste {

const QString kCnpj = QStringLiteral("11222333000181");

class FamiliaSATTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetInstallationKeyFile(dir.filePath("chave/talvex.key"));
        ini = dir.filePath("talvex.ini");
        escrever("SECAO", "SERVIDOR_HORA", "");
    }
    void TearDown() override {
        h.reset();
        d.reset();
    }
    void escrever(const char* secao, const char* chave, const QString& valor) {
        TIniFile f(ini);
        f.WriteString(QString::fromLatin1(secao), QString::fromLatin1(chave), valor);
    }
    void protegido(const char* secao, const char* chave, const QString& valor) {
        escrever(secao, chave,
                 ProtectSetting(
                     valor, TProtectBinding::Ini(QString::fromLatin1(secao), QString::fromLatin1(chave))));
    }
    talvex::host::FamiliaSAT& configurar() {
        if (!d) {
            d = std::make_unique<Tdm>(ini);
            h = std::make_unique<talvex::host::ComponentHost>();
        }
        talvex::host::ContextoEmpresa c = talvex::host::ContextoDoModulo(*d);
        c.Empresa.CNPJ = kCnpj;
        c.Empresa.RazaoSocial = QStringLiteral("LOJA EXEMPLO LTDA");
        c.Empresa.RG = QStringLiteral("110.042.490.114");
        c.Empresa.IM = QStringLiteral("12.345-6");
        c.Empresa.AssinaturaSAT = QStringLiteral("Assinatura da Software House – ação");
        h->Configurar(QStringLiteral("SAT"), c);
        return h->Familia<talvex::host::FamiliaSAT>();
    }

    QTemporaryDir dir;
    QString ini;
    std::unique_ptr<Tdm> d;
    std::unique_ptr<talvex::host::ComponentHost> h;
};

TEST_F(FamiliaSATTest, EmpresaSemChavesTomaOsPadroes) {
    talvex::host::FamiliaSAT& f = configurar();
    TRUVeSAT& s = *f.RUVeSAT1;
    EXPECT_EQ(s.Modelo(), TRUVeSATModelo::satNenhum);
    EXPECT_EQ(s.ArqLOG, talvex::sat::pastaDadosSAT() + "RUVeSAT.log");
    EXPECT_EQ(s.NomeDLL(), "libsat.so");
    EXPECT_EQ(s.Config().ide_numeroCaixa, 1);
    EXPECT_EQ(s.Config().ide_tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(s.Config().PaginaDeCodigo(), 0);
    EXPECT_DOUBLE_EQ(s.Config().infCFe_versaoDadosEnt, 0.07);
    EXPECT_EQ(s.Config().emit_CNPJ, kCnpj);
    EXPECT_EQ(s.Config().emit_IE, "110042490114");
    EXPECT_EQ(s.Config().emit_IM, "123456");
    // No software house configured: nothing built in.
    EXPECT_TRUE(f.SwHCNPJ.isEmpty());
    EXPECT_TRUE(s.Config().ide_CNPJ.isEmpty());
    EXPECT_TRUE(f.ImprimirAoEmitirCFE);
    EXPECT_TRUE(s.codigoDeAtivacao().isEmpty());
    // Every authorised CF-e kept where the sale screen looks: year and month in one level.
    EXPECT_TRUE(s.ConfigArquivos().SalvarCFe);
    EXPECT_TRUE(s.ConfigArquivos().SalvarCFeCanc);
    EXPECT_EQ(s.ConfigArquivos().CalcPath(QString(), QString(), QDateTime(QDate(2024, 5, 2), QTime(10, 0))),
              talvex::sat::pastaDadosSAT() + "Vendas/202405/");
    EXPECT_EQ(s.ConfigArquivos().PastaCFeCancelamento(), talvex::sat::pastaDadosSAT() + "Cancelamentos");
}

TEST_F(FamiliaSATTest, ChavesDoSATEDaRede) {
    escrever("SAT", "Modelo", "1");
    escrever("SAT", "NomeDLL", "/opt/fabricante/");
    escrever("SAT", "ArqLog", "/var/log/talvex/sat.log");
    escrever("SAT", "NumeroCaixa", "7");
    escrever("SAT", "Ambiente", "0");
    escrever("SAT", "PaginaDeCodigo", "65001");
    escrever("SAT", "versaoDadosEnt", "0,08");
    escrever("SAT", "ImprimirEmissao", "0");
    escrever("SAT", "CNPJSoftwareHouse", "16.716.114/0001-72");
    protegido("SAT", "CodigoAtivacao", QStringLiteral("código-protegido"));
    escrever("Rede", "tipoInter", "1");
    escrever("Rede", "SSID", "loja");
    escrever("Rede", "seg", "3");
    protegido("Rede", "codigo", QStringLiteral("chave-wifi"));
    escrever("Rede", "tipoLan", "2");
    escrever("Rede", "lanIP", "192.168.0.20");
    escrever("Rede", "proxy", "1");
    escrever("Rede", "proxy_porta", "3128");
    protegido("Rede", "proxy_senha", QStringLiteral("senha-proxy"));
    talvex::host::FamiliaSAT& f = configurar();
    TRUVeSAT& s = *f.RUVeSAT1;
    EXPECT_EQ(s.Modelo(), TRUVeSATModelo::satDinamico_cdecl);
    EXPECT_EQ(s.NomeDLL(), "/opt/fabricante/libsat.so");
    EXPECT_EQ(s.ArqLOG, "/var/log/talvex/sat.log");
    EXPECT_EQ(s.Config().ide_numeroCaixa, 7);
    EXPECT_EQ(s.Config().ide_tpAmb, TRUVeTipoAmbiente::taProducao);
    EXPECT_TRUE(s.Config().EhUTF8());
    EXPECT_DOUBLE_EQ(s.Config().infCFe_versaoDadosEnt, 0.08);
    EXPECT_FALSE(f.ImprimirAoEmitirCFE);
    EXPECT_EQ(f.SwHCNPJ, "16716114000172");
    EXPECT_EQ(s.Config().ide_CNPJ, "16716114000172");
    EXPECT_EQ(s.codigoDeAtivacao(), QStringLiteral("código-protegido"));
    const talvex::sat::TRede& r = s.Rede();
    EXPECT_EQ(r.tipoInter, talvex::sat::TTipoInterface::infWIFI);
    EXPECT_EQ(r.seg, talvex::sat::TSegSemFio::segWPA2);
    EXPECT_EQ(r.codigo, "chave-wifi");
    EXPECT_EQ(r.tipoLan, talvex::sat::TTipoLan::lanIPFIX);
    EXPECT_EQ(r.lanIP, "192.168.0.20");
    EXPECT_EQ(r.proxy, 1);
    EXPECT_EQ(r.proxy_porta, 3128);
    EXPECT_EQ(r.proxy_senha, "senha-proxy");

    // An older file's clear code is still read, and a Windows library path names none of this system.
    escrever("SAT", "CodigoAtivacao", "123456");
    escrever("SAT", "NomeDLL", "C:\\SAT\\SAT.DLL");
    configurar();
    EXPECT_EQ(s.codigoDeAtivacao(), "123456");
    EXPECT_EQ(s.NomeDLL(), "libsat.so");
}

TEST_F(FamiliaSATTest, ModeloRecusadoEValorInvalido) {
    escrever("SAT", "Modelo", "3");
    escrever("SAT", "NumeroCaixa", "4");
    talvex::host::FamiliaSAT& f = configurar();
    // The MF-e without the integrator's folders: said, naming the keys; the other settings apply.
    EXPECT_TRUE(f.AvisoModelo.contains("Integrador/PastaInput")) << f.AvisoModelo.toStdString();
    EXPECT_EQ(f.RUVeSAT1->Modelo(), TRUVeSATModelo::satNenhum);
    EXPECT_EQ(f.RUVeSAT1->Config().ide_numeroCaixa, 4);
    // With them, the MF-e runs on the family's integrator as set.
    escrever("Integrador", "PastaInput", dir.filePath("in"));
    escrever("Integrador", "PastaOutput", dir.filePath("out") + "/");
    escrever("Integrador", "PastaBackup", dir.filePath("bk"));
    escrever("Integrador", "Timeout", "40");
    configurar();
    EXPECT_TRUE(f.AvisoModelo.isEmpty()) << f.AvisoModelo.toStdString();
    EXPECT_EQ(f.RUVeSAT1->Modelo(), TRUVeSATModelo::mfe_Integrador_XML);
    EXPECT_EQ(f.RUVeSAT1->Integrador(), f.RUVeIntegrador1.get());
    EXPECT_EQ(f.RUVeIntegrador1->PastaInput(), dir.filePath("in") + "/");
    EXPECT_EQ(f.RUVeIntegrador1->PastaOutput(), dir.filePath("out") + "/");
    EXPECT_EQ(f.RUVeIntegrador1->PastaBackup(), dir.filePath("bk") + "/");
    EXPECT_EQ(f.RUVeIntegrador1->Timeout(), 40);
    escrever("Integrador", "ChaveValidadorTeste", "nao-e-guid");
    EXPECT_THROW(configurar(), ERUVeException);
    escrever("Integrador", "ChaveValidadorTeste", "");
    escrever("SAT", "Modelo", "0");
    configurar();
    EXPECT_EQ(f.RUVeSAT1->Modelo(), TRUVeSATModelo::satNenhum);

    // A value that cannot be read changes nothing.
    escrever("SAT", "NumeroCaixa", "9");
    escrever("SAT", "PaginaDeCodigo", "utf8");
    EXPECT_THROW(configurar(), ERUVeException);
    EXPECT_EQ(f.RUVeSAT1->Config().ide_numeroCaixa, 4);
    escrever("SAT", "PaginaDeCodigo", "0");
    escrever("SAT", "CNPJSoftwareHouse", "123");
    EXPECT_THROW(configurar(), ERUVeException);
}

TEST_F(FamiliaSATTest, RespostasDaAplicacao) {
    const QString log = dir.filePath("sat.log");
    escrever("SAT", "ArqLog", log);
    talvex::host::FamiliaSAT& f = configurar();
    TRUVeSAT& s = *f.RUVeSAT1;
    EXPECT_EQ(s.signAC(), QStringLiteral("Assinatura da Software House – ação"));
    s.DoLog(QStringLiteral("linha de teste – ação"));
    EXPECT_EQ(f.LogSAT, QStringLiteral("linha de teste – ação"));
    QFile arq(log);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    // Written too, in the system's code page.
    EXPECT_TRUE(arq.readAll().endsWith(EncodeWin1252(QStringLiteral(" - linha de teste – ação\r\n"))));
}

// The company register's save step of the SAT page takes the saved settings again.
TEST_F(FamiliaSATTest, EtapaSATDoCadastro) {
    talvex::host::FamiliaSAT& f = configurar();
    escrever("SAT", "NumeroCaixa", "12");
    talvex::host::ContextoEmpresa c = talvex::host::ContextoDoModulo(*d);
    c.Empresa.CNPJ = kCnpj;
    h->AposEtapa(QStringLiteral("CTe"), c);
    EXPECT_EQ(f.RUVeSAT1->Config().ide_numeroCaixa, 1);
    h->AposEtapa(QStringLiteral("SAT"), c);
    EXPECT_EQ(f.RUVeSAT1->Config().ide_numeroCaixa, 12);
}

} // namespace familia_sat_teste
