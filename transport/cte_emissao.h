#pragma once

#include "fiscal/dfe/conversao.h"
#include "transport/mdfe_emissao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TCustomIniFile;
class TRUVeCTe;
class Conhecimento;
namespace RUVeCTe {
class TCTe;
}

namespace talvex::transport {

class CteDados;

// The company's CT-e settings the fill reads (per-company keys ending in the CNPJ digits).
struct AjustesCTe {
    QString CNPJ;
    int TipoDACTE = 0;    // 0 portrait, anything else landscape
    int FormaEmissao = 0; // 0 normal, 1 contingency, 2 FS-DA, 3 SVC-RS, 4 SVC-SP
    int Ambiente = 0;     // 0 production, anything else homologation
    int Tributacao = 0;   // 0 simple national, 1 simple with excess, 2 normal regime
    QString RNTRC;
    static AjustesCTe Ler(TCustomIniFile& ini, const QString& cnpj);
};

// The unit code of a quantity row's unit text; an unknown text is kilograms.
TUnidMed UnidadeMedida(const QString& texto);

// The CT-e of the entry screen's current row into the model: identification, taker, issuer from the
// company row, sender with the documents it carries by kind, other documents, the other parties, service
// value, complement, ICMS by regime and situation, cargo, road modal with vehicles and driver, and the
// parties allowed the XML. The numeric code comes from the key or CCT; a CT-e with neither gets a new one,
// stored and committed at once, so a retry after a lost answer keeps the same key. Raises ERegistroInvalido
// naming what is missing (the company's postal code, a vehicle or driver not found).
void PreencherCTe(RUVeCTe::TCTe& c, CteDados& dados, const AjustesCTe& ajustes);

using RespostaCTe = RespostaMDFe;

// The emission dialog's operations on the CT-e component, writing each answer into the entry screen's header
// row and committing it before anything else (printing, the next step) can fail.
class CteEmissao {
public:
    CteEmissao(CteDados& dados, TRUVeCTe& componente, TCustomIniFile& ini, const QString& cnpj);

    // Called after an authorised answer was stored: the DACTE printout. A failure there is reported in
    // RespostaCTe::Mensagem; the stored answer stays.
    bool ImprimirAoAutorizar = true;

    // The saved XML of the current CT-e loaded into the component; raises "Arquivo XML não encontrado ou
    // chave inexistente!" when it is not where the component saves it.
    void CarregarXMLCTe();
    const QString& CaminhoXML() const { return FCaminhoXML; }
    // The folder of the file dialogs: the save folder with the year and month of the CT-e.
    QString PastaArquivos() const;

    // Both refuse an authorised or cancelled CT-e.
    QString GerarCTe();
    RespostaCTe CriarEnviar();
    RespostaCTe StatusServico();
    RespostaCTe Consultar();
    RespostaCTe Cancelar(const QString& justificativa);
    // The six prompts asked in turn through perguntar(prompt, valor), which returns false when cancelled;
    // nothing is sent then (nullopt). A value of the first five that is not a number is refused, naming
    // its prompt.
    std::optional<RespostaCTe> Inutilizar(const std::function<bool(const QString&, QString&)>& perguntar);
    QString Validar(const QString& arquivo);
    // The status is not 100: printing needs the operator's yes first.
    bool PrecisaConfirmarImpressao() const;
    bool Autorizado() const;
    TRUVeCTe& Componente() const { return m_cte; }
    void Imprimir(bool pdf);
    void EnviarEmail(const QString& para);
    void ImprimirEvento(const QString& arquivoCTe, const QString& arquivoEvento, bool pdf);
    void EnviarEmailEvento(const QString& para, const QString& arquivoCTe, const QString& arquivoEvento);
    void ImprimirInutilizacao(const QString& arquivo, bool pdf);

    // The e-mail subject and message of the company, and the recipient's addresses once saved.
    QString Assunto, Mensagem;
    QStringList Enderecos;
    void LerConfiguracaoEmail();
    // Raises when the settings cannot be written.
    void GravarConfiguracaoEmail();

private:
    QString statusRet() const;
    void gravarCabecalho(const std::function<void()>& preencher);
    RespostaCTe consultarEGravar();
    void conferirEnviavel() const;
    // The document built from the entry row into the cleared list.
    Conhecimento& montar();

    CteDados& m_dados;
    TRUVeCTe& m_cte;
    TCustomIniFile& m_ini;
    QString m_cnpj;
    QString FCaminhoXML, FTokenEmail;
};

} // namespace talvex::transport
