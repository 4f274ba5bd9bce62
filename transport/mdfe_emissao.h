#pragma once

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

// What one operation has to show: the answer's text, the complete web-service answer and the summary lines.
struct RespostaMDFe {
    QString RetWS, RetornoWS;
    QStringList Dados;
    QString Mensagem; // the message box after the operation, empty when none
};

// The emission dialog's operations on the MDF-e component, writing each answer into the entry screen's
// header row and committing it before anything else (printing, the next step) can fail.
class MdfeEmissao {
public:
    MdfeEmissao(MdfeDados& dados, TRUVeMDFe& componente, TCustomIniFile& ini, const QString& cnpj);

    // The file dialog of the program, asked when the saved XML is not where it is looked for: the title,
    // default extension, filter and folder; empty when cancelled.
    std::function<QString(const QString&, const QString&, const QString&, const QString&)> EscolherArquivo;
    // Called after an authorised answer was stored: the DAMDFE printout. A failure there is reported
    // in RespostaMDFe::Mensagem; the stored answer stays.
    bool ImprimirAoAutorizar = true;

    // The saved XML of the current manifest loaded into the component (asking for it when not found). A
    // picked file that is missing, unreadable, holds no manifest or another manifest's key is refused
    // (ERegistroInvalido naming it) and nothing stays loaded.
    bool CarregarXMLMDFe();
    const QString& CaminhoXML() const { return FCaminhoXML; }

    // Refuse an authorised, closed or cancelled manifest.
    QString GerarMDFe();
    RespostaMDFe CriarEnviar();
    RespostaMDFe StatusServico();
    RespostaMDFe Consultar();
    RespostaMDFe Encerrar();
    RespostaMDFe Cancelar(const QString& justificativa);
    // The file the operator chose is checked against the schemas (layout 3.00; another layout, or a file
    // without a manifest, is refused naming the file).
    QString Validar(const QString& arquivo);
    // DAMDFE of the saved XML; semAutorizacao tells whether the status needs the operator's yes first.
    bool PrecisaConfirmarImpressao() const;
    // The status code is 100: what cancellation and e-mail need.
    bool Autorizado() const;
    TRUVeMDFe& Componente() const { return m_mdfe; }
    void Imprimir(bool pdf);
    void EnviarEmail(const QString& para);
    // The event file must hold an event and, with a manifest file, one of that manifest's.
    void ImprimirEvento(const QString& arquivoMDFe, const QString& arquivoEvento, bool pdf);
    void EnviarEmailEvento(const QString& para, const QString& arquivoMDFe, const QString& arquivoEvento);

    // The e-mail subject and message of the company.
    QString Assunto, Mensagem;
    void LerConfiguracaoEmail();
    void GravarConfiguracaoEmail();

    // An answer as shown: with its declaration.
    static QString ComDeclaracao(const QString& xml);

private:
    QString statusRet() const;
    void gravarCabecalho(const std::function<void()>& preencher);
    RespostaMDFe consultarEGravar();
    void enviarEventoNoProximoLote();
    void conferirEnviavel() const;

    MdfeDados& m_dados;
    TRUVeMDFe& m_mdfe;
    TCustomIniFile& m_ini;
    QString m_cnpj;
    QString FCaminhoXML, FTokenEmail;
};

} // namespace talvex::transport
