#pragma once

// The shop's fiscal surroundings on loopback, for the scenario and its benchmark: the tax authority's
// simulator (its own certificate authority, the company's certificate issued by it), a receipt printer of
// the device pack, a PDF "printer" for the DANFE, and the company's settings written by the company
// register's data class. The only things set outside the program's settings are the ones that point it at
// the loopback servers: the service table's addresses and the authority's CA.

#include "fiscal/nfe/print/danfe_fr.h"
#include "sefaz_nfe.h"
#include "sefaz_server.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TCustomIniFile;
class TDataSet;
class LoopbackPrinter;

namespace talvex::sales {
class EstradaNFe;
}

namespace talvex::test {

// The DANFE of the data module, printing each job into a PDF file of this folder as a printer driver would.
class DANFEImpressoraArquivo : public TRUVeNFeDANFEFR {
public:
    QString ArquivoImpressora;
    int Impressoes = 0;

protected:
    void PrepararImpressao(talvex::ui::PrintJob& AJob) override;
};

class EmissaoSimulada {
public:
    EmissaoSimulada();
    ~EmissaoSimulada();
    EmissaoSimulada(const EmissaoSimulada&) = delete;
    EmissaoSimulada& operator=(const EmissaoSimulada&) = delete;

    // The company's settings as its register saves them (certificate file and password, homologation in
    // São Paulo, folders, NFC-e security code, receipt printer), then the data module's components
    // configured from them (and the company row) and pointed at the loopback servers. cnpj: the company's
    // CNPJ, any mask.
    void PrepararEmpresa(TCustomIniFile& ini, const TDataSet& empresa, const QString& cnpj);

    // The desk's "Criar e Enviar" for the sales of one model, as the fiscal tab runs it: a print object
    // linked when the component has none, the model and list set, the component configured, the road run.
    static void CriarEnviar(talvex::sales::EstradaNFe& estrada, const QList<int>& codigos, bool nfce);

    // Values protected by the settings need an installation key: while the program run still uses the
    // user's own (the default place), the run's key goes under this folder instead.
    void ChaveDeInstalacaoDoTeste() const;

    QString Pasta() const { return m_pasta.path(); }
    QString PastaSalvar() const;
    SefazSimulador& Simulador() { return *m_sefaz; }
    SefazNFe& Autoridade() { return *m_autoridade; }
    LoopbackPrinter& Impressora() { return *m_impressora; }
    DANFEImpressoraArquivo& DANFE() { return *m_danfe; }
    // The CSC the company was given (and the authority knows).
    static QString IdCSC() { return QStringLiteral("1"); }
    static QString CSC() { return QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"); }

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<SefazSimulador> m_sefaz;
    std::unique_ptr<SefazNFe> m_autoridade;
    std::unique_ptr<LoopbackPrinter> m_impressora;
    std::unique_ptr<DANFEImpressoraArquivo> m_danfe;
};

} // namespace talvex::test
