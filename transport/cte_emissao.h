#pragma once

#include "fiscal/dfe/conversao.h"
#include "transport/emissao_dfe.h"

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

using RespostaCTe = RespostaDFe;

// The emission dialog's operations on the CT-e component.
class CteEmissao : public EmissaoDFe {
public:
    CteEmissao(CteDados& dados, TRUVeCTe& componente, TCustomIniFile& ini, const QString& cnpj);

    // The saved XML of the current CT-e loaded into the component; raises "Arquivo XML não encontrado ou
    // chave inexistente!" when it is not where the component saves it.
    void CarregarXMLCTe();
    // The folder of the file dialogs: the save folder with the year and month of the CT-e.
    QString PastaArquivos() const;

    // Both refuse an authorised or cancelled CT-e.
    QString GerarCTe();
    QString Gerar() override { return GerarCTe(); }
    RespostaCTe CriarEnviar() override;
    RespostaCTe StatusServico() override;
    RespostaCTe Cancelar(const QString& justificativa) override;
    // The six prompts asked in turn through perguntar(prompt, valor), which returns false when cancelled;
    // nothing is sent then (nullopt). A value of the first five that is not a number is refused, naming
    // its prompt.
    std::optional<RespostaCTe> Inutilizar(const std::function<bool(const QString&, QString&)>& perguntar);
    QString Validar(const QString& arquivo) override;
    TRUVeCTe& Componente() const { return m_cte; }
    void Imprimir(bool pdf) override;
    void EnviarEmail(const QString& para) override;
    void ImprimirEvento(const QString& arquivoCTe, const QString& arquivoEvento, bool pdf) override;
    void EnviarEmailEvento(const QString& para, const QString& arquivoCTe,
                           const QString& arquivoEvento) override;
    void ImprimirInutilizacao(const QString& arquivo, bool pdf);

    // The recipient's addresses once the mail settings are saved.
    QStringList Enderecos;
    void GravarConfiguracaoEmail() override;

private:
    RespostaCTe consultarEGravar() override;
    void carregarXML() override { CarregarXMLCTe(); }
    void limparDocumentos() override;
    void conferirEnviavel() const;
    // The CT-e and event files chosen loaded into the component.
    void carregarEvento(const QString& arquivoCTe, const QString& arquivoEvento);
    // The document built from the entry row into the cleared list.
    Conhecimento& montar();

    CteDados& m_dados;
    TRUVeCTe& m_cte;
};

} // namespace talvex::transport
