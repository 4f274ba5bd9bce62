/*
 * Stands between the scenario and the program's fiscal components: it writes a company's settings
 * through the register's data class, points the NF-e component and receipt printer at loopback
 * servers, and sends lists of sales through the program's own road. PrepararEmpresa runs before
 * CriarEnviar, which relies on the print object, service table and CA set there. The simulator,
 * the printer, the DANFE and the folder with the certificate and settings files belong to this
 * object, so it has to live as long as the components use them.
 */
#include "emissao_simulada.h"

#include "data/tdm.h"
#include "device_support.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "host/familia_nfe.h"
#include "host/familia_pos_printer.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/net/ssl.h"
#include "platform/ui/report_print.h"
#include "registers/empresa_config.h"
#include "sales/estrada_nfe.h"
#include "test_paths.h"
#include "tests/fiscal/nfe/nfe_component_fixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <stdexcept>

using RUVeNFeConversao::TDFeModeloDF;

namespace talvex::test {

// With no path the job passes unchanged and uncounted. Otherwise each job gets the same output
// file and adds one to Impressoes.
void DANFEImpressoraArquivo::PrepararImpressao(talvex::ui::PrintJob& AJob) {
    if (ArquivoImpressora.isEmpty())
        return;
    AJob.OutputFile = ArquivoImpressora;
    ++Impressoes;
}

// Members are built in their declaration order, so the folder exists before the DANFE path is
// formed and the simulator before the authority that takes a reference to it.
EmissaoSimulada::EmissaoSimulada()
    : m_sefaz(std::make_unique<SefazSimulador>(nfePkiDeTeste())),
      m_autoridade(std::make_unique<SefazNFe>(*m_sefaz, schemaPath(QStringLiteral("nfe/PL_010_V1.30")))),
      m_impressora(std::make_unique<LoopbackPrinter>()), m_danfe(std::make_unique<DANFEImpressoraArquivo>()) {
    m_danfe->ArquivoImpressora = m_pasta.filePath(QStringLiteral("impressora-danfe.pdf"));
    m_danfe->MostraPreview = false;
    m_danfe->MostraStatus = false;
}

EmissaoSimulada::~EmissaoSimulada() {
    // The data module outlives this object in the scenario: it must not keep a printer that is gone.
    if (auto* nfe = talvex::host::DaExecucao<talvex::host::FamiliaNFe>()) {
        // Comparing addresses first leaves a print object linked by someone else in place.
        if (nfe->RUVeNFe->DANFE() == m_danfe.get())
            nfe->RUVeNFe->SetDANFE(nullptr);
        // Falls back to the module's own NFeFR instead of null, so a later emission still finds a
        // DANFE to link.
        if (nfe->RUVeNFeDANFEFR1 == m_danfe.get())
            nfe->RUVeNFeDANFEFR1 = nfe->NFeFR.get();
    }
}

QString EmissaoSimulada::PastaSalvar() const {
    return m_pasta.filePath(QStringLiteral("salvar"));
}

void EmissaoSimulada::ChaveDeInstalacaoDoTeste() const {
    const QString padrao = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/talvex/installation.key");
    // A path already changed, as configurarEstacao does, is kept: values protected with that key
    // could not be read back with another.
    if (InstallationKeyFile() == padrao)
        SetInstallationKeyFile(m_pasta.filePath(QStringLiteral("chave/talvex.key")));
}

void EmissaoSimulada::PrepararEmpresa(TCustomIniFile& ini, const TDataSet& empresa, const QString& cnpj) {
    ChaveDeInstalacaoDoTeste();
    // The settings are addressed by the bare digits: "06.929.383/0001-63" becomes
    // "06929383000163".
    QString digitos;
    for (QChar ch : cnpj)
        if (ch.isDigit())
            digitos += ch;

    // The company's certificate, as the shop keeps it: a PKCS#12 file and its password.
    const QString pfx = m_pasta.filePath(QStringLiteral("certificado-empresa.pfx"));
    {
        // The inner scope closes the file, so the whole certificate is on disk before its path is
        // put to use.
        QFile f(pfx);
        if (!f.open(QIODevice::WriteOnly) || f.write(nfePkiDeTeste().clientPkcs12) < 0)
            throw std::runtime_error("could not write the company's certificate");
    }
    QDir().mkpath(PastaSalvar());

    // What the operator types on the company register's pages, saved by its data class.
    registers::ConfigEmpresa cfg(ini, digitos);
    cfg.Carregar();
    const auto valor = [&cfg](const char* id, const QVariant& v) {
        cfg.SetValor(QString::fromLatin1(id), v);
    };
    valor("Certificado.Caminho", pfx);
    valor("Certificado.Senha", nfePkiDeTeste().clientPkcs12Password);
    valor("Certificado.SSLLib", int(TSSLLib::libOpenSSL));
    valor("Certificado.CryptLib", int(TSSLCryptLib::cryOpenSSL));
    valor("Certificado.HttpLib", int(TSSLHttpLib::httpOpenSSL));
    valor("Certificado.XmlSignLib", int(TSSLXmlSignLib::xsLibXml2));
    valor("NFe.VersaoDF", int(RUVeNFeConversao::TDFeVersaoDF::ve400));
    valor("NFe.Tributacao", 0); // Simples Nacional
    valor("NFe.UF", QStringLiteral("SP"));
    valor("NFe.Ambiente", 1); // homologation
    valor("NFe.TimeOut", 5000);
    valor("NFe.Tentativas", QStringLiteral("1"));
    valor("NFe.Aguardar", QStringLiteral("0"));
    valor("NFe.SalvarPastas", true);
    valor("NFe.PathSalvar", PastaSalvar());
    valor("NFe.PathSchemas", schemaPath(QStringLiteral("nfe/PL_010_V1.30")));
    valor("Geral.IdCSC", IdCSC());
    valor("Geral.CSC", CSC());
    valor("PosPrinter.Modelo", 1); // ESC/POS (Epson)
    // The port is the one the running printer listens on, so this setting holds only while this
    // object lives.
    valor("PosPrinter.Porta", QStringLiteral("TCP:127.0.0.1:%1").arg(Impressora().port()));
    // Saved before the configuration below, which takes its values from the same ini.
    cfg.Gravar();

    // The DANFE prints into a PDF printer file; the receipt printer of the data module is set up from the
    // register's page as at start-up.
    talvex::host::NFeDaExecucao().RUVeNFeDANFEFR1 = m_danfe.get();
    talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaPosPrinter>(
        talvex::host::ContextoDe(ini, empresa));

    // Only the addresses and the authority's CA point the program at the loopback servers.
    QFile embutida(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
    if (!embutida.open(QIODevice::ReadOnly))
        throw std::runtime_error("the shipped service table is missing");
    QFile servicos(m_pasta.filePath(QStringLiteral("servicos.ini")));
    if (!servicos.open(QIODevice::WriteOnly) ||
        servicos.write(m_autoridade->iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8()) < 0)
        throw std::runtime_error("could not write the service table");
    // Closed here so that the buffered text reaches the disk before the component reads the file
    // by name.
    servicos.close();
    TRUVeNFe& nfe = *talvex::host::NFeDaExecucao().RUVeNFe;
    nfe.Configuracoes().Arquivos().SetIniServicos(servicos.fileName());
    nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
    // Comes after the new table name is set, so that the parameters are loaded from the loopback
    // table.
    nfe.CarregarIniParams(false);
}

void EmissaoSimulada::CriarEnviar(talvex::sales::EstradaNFe& estrada, const QList<int>& codigos, bool nfce) {
    talvex::host::FamiliaNFe& h = talvex::host::NFeDaExecucao();
    // For NFC-e the ESC/POS object wins when the module has one, with the Fortes one as the
    // substitute.
    TRUVeDFeDANFeReport* impresso =
        nfce ? (h.RUVeNFeDANFeESCPOS1 ? h.RUVeNFeDANFeESCPOS1 : h.RUVeNFeDANFCeFortes1) : h.RUVeNFeDANFEFR1;
    if (!h.RUVeNFe->DANFE() && impresso)
        h.RUVeNFe->SetDANFE(impresso);
    // The same road object may serve several calls, and codes left from an earlier one would be
    // sent again.
    estrada.SaidasID().clear();
    for (int c : codigos)
        estrada.SaidasID() << QString::number(c);
    estrada.SetModeloDF(nfce ? TDFeModeloDF::moNFCe : TDFeModeloDF::moNFe);
    estrada.ColOrdenacaoItensVenda = nfce ? QString() : QStringLiteral("N_ITEM");
    // Needs the model chosen above, so it stays between SetModeloDF and CriarEnviar.
    estrada.ConfigurarEmissaoDF();
    estrada.CriarEnviar(true);
}

} // namespace talvex::test
