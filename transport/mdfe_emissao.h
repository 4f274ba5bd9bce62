#pragma once

#include "transport/emissao_dfe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TCustomIniFile;
class TRUVeMDFe;
class TManifesto;
namespace RUVeMDFe {
class TMDFe;
}

namespace talvex::transport {

class MdfeDados;

// The company's MDF-e settings that the fill reads (per-company keys ending in the CNPJ digits).
struct AjustesMDFe {
    QString CNPJ;
    int Ambiente = 1;     // 0 production, 1 homologation
    int FormaEmissao = 0; // 0 normal, 1 contingency, 2 FS-DA, 3 SVC-RS, 4 SVC-SP
    QString Seguradora, CNPJSeguradora, Apolice;
    static AjustesMDFe Ler(TCustomIniFile& ini, const QString& cnpj);
};

// The manifest of the entry screen's current row into the model: issuer from the company row, trip,
// documents by kind, traction vehicle and driver, trailers, contractor, payment, insurance, cargo and
// totals. The numeric code comes from CMDF or the key; a manifest with neither gets a new one, stored (and
// committed) at once, so a retry after a lost answer keeps the same key. Raises ERegistroInvalido naming
// what is missing (the company's postal code, a vehicle or driver not found).
void PreencherMDFe(RUVeMDFe::TMDFe& m, MdfeDados& dados, const AjustesMDFe& ajustes);

using RespostaMDFe = RespostaDFe;

// The emission dialog's operations on the MDF-e component.
class MdfeEmissao : public EmissaoDFe {
public:
    MdfeEmissao(MdfeDados& dados, TRUVeMDFe& componente, TCustomIniFile& ini, const QString& cnpj);

    // The file dialog of the program, asked when the saved XML is not where it is looked for: the title,
    // default extension, filter and folder; empty when cancelled.
    std::function<QString(const QString&, const QString&, const QString&, const QString&)> EscolherArquivo;

    // The saved XML of the current manifest loaded into the component (asking for it when not found). A
    // picked file that is missing, unreadable, holds no manifest or another manifest's key is refused
    // (ERegistroInvalido naming it) and nothing stays loaded.
    bool CarregarXMLMDFe();

    // Refuse an authorised, closed or cancelled manifest.
    QString GerarMDFe();
    QString Gerar() override { return GerarMDFe(); }
    RespostaMDFe CriarEnviar() override;
    RespostaMDFe StatusServico() override;
    RespostaMDFe Encerrar();
    RespostaMDFe Cancelar(const QString& justificativa) override;
    // The file the operator chose is checked against the schemas (layout 3.00; another layout, or a file
    // without a manifest, is refused naming the file).
    QString Validar(const QString& arquivo) override;
    // A closed manifest (132) prints without asking too.
    bool PrecisaConfirmarImpressao() const override;
    TRUVeMDFe& Componente() const { return m_mdfe; }
    void Imprimir(bool pdf) override;
    void EnviarEmail(const QString& para) override;
    // The event file must hold an event and, with a manifest file, one of that manifest's.
    void ImprimirEvento(const QString& arquivoMDFe, const QString& arquivoEvento, bool pdf) override;
    void EnviarEmailEvento(const QString& para, const QString& arquivoMDFe,
                           const QString& arquivoEvento) override;

private:
    RespostaMDFe consultarEGravar() override;
    void carregarXML() override { CarregarXMLMDFe(); }
    void limparDocumentos() override;
    // The manifest built from the entry row into the cleared list, its XML made; refused as GerarMDFe says.
    TManifesto& montar();
    // The event built in the component sent under the next batch number, its reason stored.
    void enviarEventoNoProximoLote();

    MdfeDados& m_dados;
    TRUVeMDFe& m_mdfe;
};

} // namespace talvex::transport
