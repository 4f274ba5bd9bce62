#pragma once

// The sales desk's NF-e road on the data module, against the loopback tax authority and a loopback SMTP
// server: the company of the sales fixture under the CNPJ of the test authority's taxpayer certificate,
// its settings written to the data module's ini the way the company register writes them (certificate file
// and protected password, homologation in Sao Paulo, folders under a temporary folder, the mail server),
// the service table pointed at the simulator, the DANFE printing into a PDF printer file and the NFC-e
// receipt into a file port. Sales are seeded ready to issue (items with CFOP, CSOSN, NCM and unit; one
// instalment), and the road is configured for a model exactly as the fiscal tab does it.

#include "modelo_fiscal_nfe_fixture.h"

#include "components/ruve_mail.h"
#include "components/ruve_pos_printer.h"
#include "fiscal/dfe/configuracoes.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfce_escpos.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_types.h"
#include "platform/ui/report_print.h"
#include "sales/estrada_nfe.h"
#include "tests/fiscal/nfe/nfe_component_fixture.h"
#include "tests/fiscal/nfe/nfe_model_fixture.h"

#include "host/familia_mail.h"
#include "host/familia_nfe.h"
#include "host/familia_pos_printer.h"
#include "loopback_smtp.h"
#include "sefaz_nfe.h"
#include "test_paths.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

// The DANFE report of the data module, printing into a PDF printer file as a printer driver would; a
// failing printer raises as the print system does when the job cannot be spooled.
class DANFEImpressoraDeTeste : public TRUVeNFeDANFEFR {
public:
    QString ArquivoImpressora;
    bool Falhar = false;
    QStringList Impressos; // the printer files of the jobs, in order

protected:
    void PrepararImpressao(talvex::ui::PrintJob& AJob) override {
        if (Falhar)
            throw ERUVeException(QStringLiteral("Impressora fora de linha"));
        AJob.OutputFile = ArquivoImpressora + QStringLiteral(".%1.pdf").arg(Impressos.size() + 1);
        Impressos << AJob.OutputFile;
    }
};

class EstradaNoSimulador : public ModeloFiscalNFeTeste {
protected:
    // The CNPJ of the taxpayer certificate the test authority issues; the company takes it.
    static constexpr const char* kCNPJ = "06929383000163";
    static constexpr const char* kCNPJFormatado = "06.929.383/0001-63";
    static constexpr int kProduto = 1;

    void SetUp() override {
        ModeloFiscalNFeTeste::SetUp();
        if (HasFatalFailure())
            return;
        nfe_teste::fusoPCN();
        for (const char* t : {"CADPROD", "COMPRAS", "DESPCAIXA"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QLatin1String(t)));
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "CPF" = '%1')").arg(QLatin1String(kCNPJFormatado)));
        s_db->exec(QStringLiteral(R"(UPDATE "CADCLI" SET "EMAIL" = 'compras@cliente.test')"));
        inserir(QStringLiteral("CADPROD"), {{QStringLiteral("CODPROD"), kProduto},
                                            {QStringLiteral("DESCRICAO"), QStringLiteral("CAMISETA")},
                                            {QStringLiteral("CONTROLA_ESTOQUE"), false}});
        modulo->abrirEmpresa(kEmpresa);

        sefaz = std::make_unique<SefazSimulador>(nfePkiDeTeste());
        autoridade = std::make_unique<SefazNFe>(*sefaz, schemas());
        smtp = std::make_unique<LoopbackSmtpServer>(LoopbackSmtpServer::Mode::StartTls,
                                                    nfePkiDeTeste().serverCertFile,
                                                    nfePkiDeTeste().serverKeyFile);
        QDir().mkpath(pasta.filePath(QStringLiteral("impressora")));
        escreverConfiguracoes();

        talvex::host::ComponentHost& h = *modulo->host;
        talvex::host::FamiliaNFe& d = h.Familia<talvex::host::FamiliaNFe>();
        TRUVePosPrinter& impressora = *h.Familia<talvex::host::FamiliaPosPrinter>().RUVePosPrinter1;
        TRUVeMail& mail = *h.Familia<talvex::host::FamiliaMail>().RUVeMail1;
        // The printouts of the host, with a printer of the test's.
        auto danfeTeste = std::make_unique<DANFEImpressoraDeTeste>();
        danfeTeste->ArquivoImpressora = pasta.filePath(QStringLiteral("impressora/danfe"));
        danfeTeste->MostraPreview = false;
        danfeTeste->MostraStatus = false;
        danfe = danfeTeste.get();
        d.RUVeNFe->SetDANFE(nullptr);
        d.NFeFR = std::move(danfeTeste);
        d.RUVeNFeDANFEFR1 = d.NFeFR.get();
        impressora.Device.PastaArquivos = pasta.filePath(QStringLiteral("impressora"));
        impressora.SetPorta(QStringLiteral("FILE:") + arquivoCupom());
        // The fiscal tab links the model's printout before configuring; the configuration then picks it.
        d.RUVeNFe->SetDANFE(d.RUVeNFeDANFEFR1);

        TRUVeNFe& c = *d.RUVeNFe;
        c.Configuracoes().Arquivos().SetIniServicos(pasta.filePath(QStringLiteral("servicos.ini")));
        c.SSL().ArquivoCA = nfePkiDeTeste().caFile;
        // The mail server's certificate comes from the test authority (the system's store holds the real
        // ones).
        mail.ArquivoCA = nfePkiDeTeste().caFile;
        mail.TimeOut = 5000;
        estrada = std::make_unique<talvex::sales::EstradaNFe>(
            talvex::sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(modulo->d.get()),
                                                h.Familia<talvex::host::FamiliaNFe>()),
            h);
    }

    void TearDown() override {
        if (modulo)
            modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->SetDANFE(nullptr);
        estrada.reset();
        ModeloFiscalNFeTeste::TearDown();
    }

    static QString schemas() { return schemaPath(QStringLiteral("nfe/PL_010_V1.30")); }
    QString pastaSalvar() const { return pasta.filePath(QStringLiteral("salvar")); }
    QString arquivoCupom() const { return pasta.filePath(QStringLiteral("impressora/cupom.prn")); }

    // The company's settings as the register writes them into the data module's ini.
    void escreverConfiguracoes() {
        TCustomIniFile& ini = *modulo->d->Ini;
        const QString c = QString::fromLatin1(kCNPJ);
        const auto texto = [&ini](const char* secao, const QString& chave, const QString& valor) {
            ini.WriteString(QString::fromLatin1(secao), chave, valor);
        };
        const auto protegido = [&ini](const char* secao, const QString& chave, const QString& valor) {
            const QString s = QString::fromLatin1(secao);
            ini.WriteString(s, chave, ProtectSetting(valor, TProtectBinding::Ini(s, chave)));
        };
        QFile pfx(pasta.filePath(QStringLiteral("certificado.pfx")));
        ASSERT_TRUE(pfx.open(QIODevice::WriteOnly));
        pfx.write(nfePkiDeTeste().clientPkcs12);
        pfx.close();
        texto("Certificado", QStringLiteral("Caminho_") + c, pfx.fileName());
        protegido("Certificado", QStringLiteral("Senha_") + c, nfePkiDeTeste().clientPkcs12Password);
        texto("Certificado", QStringLiteral("SSLLib_") + c, QString::number(int(TSSLLib::libOpenSSL)));
        texto("Certificado", QStringLiteral("CryptLib_") + c, QString::number(int(TSSLCryptLib::cryOpenSSL)));
        texto("Certificado", QStringLiteral("HttpLib_") + c, QString::number(int(TSSLHttpLib::httpOpenSSL)));
        texto("Certificado", QStringLiteral("XmlSignLib_") + c,
              QString::number(int(TSSLXmlSignLib::xsLibXml2)));
        texto("CRT", QStringLiteral("Tributacao_") + c, QStringLiteral("0")); // Simples Nacional
        texto("Geral", QStringLiteral("PathSalvar_") + c, pastaSalvar() + QLatin1Char('/'));
        texto("Geral", QStringLiteral("VersaoDF_") + c,
              QString::number(int(RUVeNFeConversao::TDFeVersaoDF::ve400)));
        texto("Geral", QStringLiteral("IdCSC"), QStringLiteral("1"));
        protegido("Geral", QStringLiteral("CSC"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        texto("WebService", QStringLiteral("UF_") + c, QStringLiteral("SP"));
        texto("WebService", QStringLiteral("Ambiente_") + c, QStringLiteral("1")); // homologation
        texto("WebService", QStringLiteral("Aguardar_") + c, QStringLiteral("0"));
        texto("WebService", QStringLiteral("Tentativas_") + c, QStringLiteral("1"));
        texto("WebService", QStringLiteral("TimeOut_") + c, QStringLiteral("5000"));
        texto("Arquivos", QStringLiteral("PathSchemas_") + c, schemas());
        texto("Arquivos", QStringLiteral("PathNFe_") + c, pasta.filePath(QStringLiteral("nfe")));
        texto("Arquivos", QStringLiteral("PathEvento_") + c, pasta.filePath(QStringLiteral("eventos")));
        texto("Arquivos", QStringLiteral("PathInu_") + c, pasta.filePath(QStringLiteral("inu")));
        texto("Email", QStringLiteral("Host_") + c, QStringLiteral("127.0.0.1"));
        texto("Email", QStringLiteral("Port_") + c, QString::number(smtp->port()));
        texto("Email", QStringLiteral("User_") + c, QStringLiteral("loja@talvex.test"));
        protegido("Email", QStringLiteral("Pass_") + c, QStringLiteral("segredo-de-teste"));
        texto("Email", QStringLiteral("TLS_") + c, QStringLiteral("1"));
        texto("Email", QStringLiteral("Assunto_") + c, QStringLiteral("Sua nota fiscal"));
        ini.WriteBinaryStream(QStringLiteral("Email"), QStringLiteral("Mensagem_") + c,
                              QStringLiteral("Prezado cliente,\nsegue a nota.").toUtf8());
        texto("SAT", QStringLiteral("ImprimirEmissao"), QStringLiteral("1"));
        texto("Printer", QStringLiteral("Tipo"), QStringLiteral("EscPos"));
        ini.UpdateFile();

        QFile embutida(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(autoridade->iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
    }

    // A saved sale ready to issue: one item of the product (CFOP, CSOSN, NCM, unit) and one instalment; the
    // given columns replace or add to the sales fixture's. No number, no key, no answer.
    int vendaPronta(int codVenda, const QVariantMap& colunas = {}) {
        QVariantMap v{{QStringLiteral("NF"), QVariant()},
                      {QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCNPJFormatado)},
                      {QStringLiteral("FRETECONTA"), QStringLiteral("9- SEM FRETE")},
                      {QStringLiteral("DATANF"), QDateTime::currentDateTime()}};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            v.insert(it.key(), it.value());
        inserirVenda(codVenda, v);
        inserir(QStringLiteral("ITEMVENDA"), {{QStringLiteral("CODVENDA"), codVenda},
                                              {QStringLiteral("N_ITEM"), 1},
                                              {QStringLiteral("CODPROD"), kProduto},
                                              {QStringLiteral("DESC_ITEM"), QStringLiteral("CAMISETA")},
                                              {QStringLiteral("UNIDADE"), QStringLiteral("UN")},
                                              {QStringLiteral("NCM_ITEM"), QStringLiteral("61091000")},
                                              {QStringLiteral("SIT_TRIB"), QStringLiteral("102")},
                                              {QStringLiteral("NUMCFOP"), QStringLiteral("5.102")},
                                              {QStringLiteral("ITEMVEN_QTDE"), 2.0},
                                              {QStringLiteral("ITEMVEN_PRECO"), 50.0},
                                              {QStringLiteral("V_PROD"), 100.0},
                                              {QStringLiteral("SOMA_VALOR_ITEM"), true}});
        inserirParcela(codVenda, 1);
        return codVenda;
    }

    // The fiscal tab opened for a model over the sales, in the order selected.
    void selecionar(RUVeNFeConversao::TDFeModeloDF modelo, const QList<int>& codigos) {
        estrada->SetModeloDF(modelo);
        estrada->SaidasID().clear();
        for (int c : codigos)
            estrada->SaidasID() << QString::number(c);
        estrada->ConfigurarEmissaoDF();
        TRUVeNFe& c = *modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe;
        c.SSL().ArquivoCA = nfePkiDeTeste().caFile;
        c.Configuracoes().WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzPCN, QString()};
        c.CarregarIniParams(false);
    }

    // A committed column of a sale, as another workstation reads it.
    QVariant venda(int codVenda, const QString& coluna) const {
        return modulo->escalar(
            QStringLiteral(R"(select "%1" from "VENDAS" where "CODVENDA" = %2)").arg(coluna).arg(codVenda));
    }

    // The requests the authority took whose data message is the element given ("enviNFe", "consSitNFe").
    int requisicoes(const char* elemento) const {
        const QString abre = QLatin1Char('<') + QLatin1String(elemento);
        int n = 0;
        for (const SefazRequisicao& r : sefaz->requisicoes())
            if (r.erro.isEmpty() && r.dados.contains(abre))
                ++n;
        return n;
    }

    // Every file under a folder of the temporary folder, relative to it.
    QStringList arquivosSob(const QString& sub, const QString& sufixo) const {
        QStringList r;
        const QString raiz = pasta.filePath(sub);
        for (QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString f = it.next();
            if (f.endsWith(sufixo))
                r << QDir(raiz).relativeFilePath(f);
        }
        r.sort();
        return r;
    }

    QTemporaryDir pasta;
    std::unique_ptr<SefazSimulador> sefaz;
    std::unique_ptr<SefazNFe> autoridade;
    std::unique_ptr<LoopbackSmtpServer> smtp;
    DANFEImpressoraDeTeste* danfe = nullptr;
    std::unique_ptr<talvex::sales::EstradaNFe> estrada;
    ScopedScriptedDialogs dialogos;
};

} // namespace talvex::test
