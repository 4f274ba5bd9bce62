// The SAT component set up from the company's settings: defaults, protected and older clear codes, the
// device's network, a model this program cannot drive, and the application's answers to its requests.
#include "components/ruve_pos_printer.h"
#include "data/data_exceptions.h"
#include "data/tdm.h"
#include "fiscal/dfe/integrador.h"
#include "fiscal/sat/print/extrato_escpos.h"
#include "fiscal/sat/print/extrato_fortes.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat.h"
#include "host/component_host.h"
#include "host/familia_pos_printer.h"
#include "host/familia_sat.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/base/text_codec.h"
#include "platform/db/query.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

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
        talvex::host::ContextoEmpresa c = talvex::host::ContextoDe(*d->Ini, *d->ZQEmpresa);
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
    talvex::host::ContextoEmpresa c = talvex::host::ContextoDe(*d->Ini, *d->ZQEmpresa);
    c.Empresa.CNPJ = kCnpj;
    h->AposEtapa(QStringLiteral("CTe"), c);
    EXPECT_EQ(f.RUVeSAT1->Config().ide_numeroCaixa, 1);
    h->AposEtapa(QStringLiteral("SAT"), c);
    EXPECT_EQ(f.RUVeSAT1->Config().ide_numeroCaixa, 12);
}

// Section Printer chooses the receipt the SAT component prints with; both keep the app message empty, so
// that each CF-e names its own state's app.
TEST_F(FamiliaSATTest, ReciboEscolhidoPelaSecaoPrinter) {
    talvex::host::FamiliaSAT& f = configurar();
    EXPECT_EQ(f.RUVeSAT1->Extrato(), f.RUVeSATExtratoESCPOS1.get());
    EXPECT_EQ(f.RUVeSATExtratoESCPOS1->PosPrinter(),
              h->Familia<talvex::host::FamiliaPosPrinter>().RUVePosPrinter1.get());
    for (const TRUVeSATExtratoClass* e :
         {static_cast<TRUVeSATExtratoClass*>(f.RUVeSATExtratoESCPOS1.get()),
          static_cast<TRUVeSATExtratoClass*>(f.RUVeSATExtratoFortes1.get())}) {
        EXPECT_TRUE(e->MsgAppQRCode.isEmpty());
        EXPECT_EQ(e->CasasDecimais().MaskqCom, ",0.00");
        EXPECT_EQ(e->CasasDecimais().MaskvUnCom, ",0.00");
    }
    escrever("Printer", "Tipo", "Fortes");
    configurar();
    EXPECT_EQ(f.RUVeSAT1->Extrato(), f.RUVeSATExtratoFortes1.get());
    EXPECT_EQ(f.RUVeSATExtratoESCPOS1->RUVeSAT(), nullptr);
    escrever("Printer", "Tipo", "EscPos");
    configurar();
    EXPECT_EQ(f.RUVeSAT1->Extrato(), f.RUVeSATExtratoESCPOS1.get());
}

// The print options copied before each receipt: each key, its default, and the keys of the other receipt
// left alone.
TEST_F(FamiliaSATTest, PrepararImpressaoSAT) {
    struct Caso {
        const char* nome;
        bool fortes;
        std::vector<std::tuple<const char*, const char*, const char*>> chaves;
        std::function<void(talvex::host::FamiliaSAT&)> conferir;
    };
    const std::vector<Caso> casos = {
        {"ESC/POS, no keys",
         false,
         {},
         [](talvex::host::FamiliaSAT& f) {
             const TRUVeSATExtratoESCPOS& e = *f.RUVeSATExtratoESCPOS1;
             EXPECT_TRUE(e.ImprimeQRCode);
             EXPECT_EQ(e.ImprimeChaveEmUmaLinha, TAutoSimNao::rAuto);
             EXPECT_FALSE(e.ImprimeLogoLateral);
             EXPECT_FALSE(e.ImprimeQRCodeLateral);
             EXPECT_FALSE(e.ImprimeEmUmaLinha);
             EXPECT_FALSE(e.ImprimeDescAcrescItem);
         }},
        {"ESC/POS, every key",
         false,
         {{"EscPos", "ImprimirChaveUmaLinha", "1"},
          {"Printer", "LogoLateral", "1"},
          {"Printer", "QRCodeLateral", "1"},
          {"Printer", "ImprimirItemUmaLinha", "1"},
          {"Printer", "ImprimeDescAcres", "1"},
          {"Fortes", "Largura", "219"}},
         [](talvex::host::FamiliaSAT& f) {
             const TRUVeSATExtratoESCPOS& e = *f.RUVeSATExtratoESCPOS1;
             EXPECT_EQ(e.ImprimeChaveEmUmaLinha, TAutoSimNao::rSim);
             EXPECT_TRUE(e.ImprimeLogoLateral && e.ImprimeQRCodeLateral && e.ImprimeEmUmaLinha &&
                         e.ImprimeDescAcrescItem);
             EXPECT_EQ(f.RUVeSATExtratoFortes1->LarguraBobina, 302);
         }},
        {"report, no keys",
         true,
         {},
         [](talvex::host::FamiliaSAT& f) {
             const TRUVeSATExtratoFortes& e = *f.RUVeSATExtratoFortes1;
             EXPECT_EQ(e.LarguraBobina, 302);
             EXPECT_EQ(e.MargemSuperior, 2);
             EXPECT_EQ(e.MargemInferior, 4);
             EXPECT_EQ(e.MargemEsquerda, 2);
             EXPECT_EQ(e.MargemDireita, 2);
             EXPECT_TRUE(e.MostraPreview);
             EXPECT_TRUE(e.Impressora.isEmpty());
             EXPECT_FALSE(e.ImprimeQRCodeLateral);
         }},
        {"report, every key",
         true,
         {{"Fortes", "Largura", "219"},
          {"Fortes", "MargemTopo", "5"},
          {"Fortes", "MargemFundo", "6"},
          {"Fortes", "MargemEsquerda", "7"},
          {"Fortes", "MargemDireita", "8"},
          {"Fortes", "Preview", "0"},
          {"Printer", "Name", "Bematech MP-4200"},
          {"Printer", "QRCodeLateral", "1"},
          {"EscPos", "ImprimirChaveUmaLinha", "1"}},
         [](talvex::host::FamiliaSAT& f) {
             const TRUVeSATExtratoFortes& e = *f.RUVeSATExtratoFortes1;
             EXPECT_EQ(e.LarguraBobina, 219);
             EXPECT_EQ(e.MargemSuperior, 5);
             EXPECT_EQ(e.MargemInferior, 6);
             EXPECT_EQ(e.MargemEsquerda, 7);
             EXPECT_EQ(e.MargemDireita, 8);
             EXPECT_FALSE(e.MostraPreview);
             EXPECT_EQ(e.Impressora, "Bematech MP-4200");
             EXPECT_TRUE(e.ImprimeQRCodeLateral);
             EXPECT_EQ(f.RUVeSATExtratoESCPOS1->ImprimeChaveEmUmaLinha, TAutoSimNao::rAuto);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(ini);
        escrever("Printer", "Tipo", c.fortes ? "Fortes" : "EscPos");
        for (const auto& [secao, chave, valor] : c.chaves)
            escrever(secao, chave, QString::fromLatin1(valor));
        d.reset();
        h.reset();
        talvex::host::FamiliaSAT& f = configurar();
        // The ESC/POS receipt starts from an inactive printer; the report leaves the printer alone.
        TRUVePosPrinter& pos = *f.RUVeSATExtratoESCPOS1->PosPrinter();
        pos.Device.PastaArquivos = dir.path();
        pos.SetPorta("FILE:" + dir.filePath("impressora.bin"));
        pos.Ativar();
        TIniFile arquivo(ini);
        f.PrepararImpressaoSAT(arquivo);
        c.conferir(f);
        EXPECT_EQ(pos.Ativo(), c.fortes);
        pos.Desativar();
    }
}

// A word where a number belongs stops the preparation before anything changed.
TEST_F(FamiliaSATTest, PrepararImpressaoSATComValorInvalido) {
    escrever("Printer", "Tipo", "Fortes");
    escrever("Fortes", "Largura", "oitenta");
    escrever("Printer", "QRCodeLateral", "1");
    talvex::host::FamiliaSAT& f = configurar();
    TIniFile arquivo(ini);
    EXPECT_THROW(f.PrepararImpressaoSAT(arquivo), ERUVeException);
    EXPECT_EQ(f.RUVeSATExtratoFortes1->LarguraBobina, 302);
    EXPECT_TRUE(f.RUVeSATExtratoFortes1->ImprimeQRCodeLateral); // the receipt's own default, untouched
}

} // namespace familia_sat_teste
