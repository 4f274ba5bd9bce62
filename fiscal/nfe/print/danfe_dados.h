#pragma once

// The data the DANFE, NFC-e, event and voiding layouts draw from: named in-memory datasets filled from a
// document, an event or a voiding answer, with the owning DANFE's settings already applied. The dataset and
// field names, their types, sizes and fill rules are what every layout relies on.
//
// The module keeps its own copy of the document it loads, never a pointer into the caller's list: the
// component may free or reload its documents between two printouts.

#include "platform/report/report_data.h"

#include <QString>
#include <QStringList>
#include <memory>

class TNFe;
class TRUVeNFe;
class TRUVeNFeDANFEClass;
class TRetInutNFe;
namespace RUVeEventoNFe {
class TEventoNFe;
}

class TRUVeNFeFRClass {
public:
    using Tabela = talvex::report::MemoryTable;

    // The owner's settings steer every loader; it must outlive the module (it creates and owns it).
    explicit TRUVeNFeFRClass(TRUVeNFeDANFEClass* AOwner);
    ~TRUVeNFeFRClass();
    TRUVeNFeFRClass(const TRUVeNFeFRClass&) = delete;
    TRUVeNFeFRClass& operator=(const TRUVeNFeFRClass&) = delete;

    TRUVeNFeDANFEClass* DANFEClassOwner() const { return FOwner; }

    // The document being loaded, as copied by SetNFe; null when none is held.
    const TNFe* NFe() const { return FNFe.get(); }
    // Copies the document (nullptr drops the one held).
    void SetNFe(const TNFe* ANFe);

    // The watermark text the template DANFE adds to the warning messages of every printout.
    QString MarcaDaguaMSG;

    // Every document dataset from the document held (Parametros first; Destinatario after Identificacao).
    void CarregaDadosNFe();
    // Parametros alone, with or without a document.
    void CarregaParametros();
    // The event at the owner's one-based IndexImpressaoEventosIndividual; a position outside the list raises.
    void CarregaDadosEventos(const RUVeEventoNFe::TEventoNFe& AEvento);
    // Parametros without any document, then the voiding answer.
    void CarregaDadosInutilizacao(const TRetInutNFe& AInutilizacao);

    // Finds the NF-e of the event to print: the one given, else the document of the linked component whose
    // key is the event's (the owner's IndexImpressaoIndividual then names it). With a document the document
    // datasets are loaded; without one they are emptied and Parametros holds no document. Then the event.
    void PrepararEvento(const RUVeEventoNFe::TEventoNFe& AEvento, const TNFe* ANFe = nullptr);
    // The event printout has its NF-e (the layouts' variable PossuiNFe, the text S).
    bool PossuiNFe() const { return FPossuiNFe; }

    // The datasets, by the names the layouts use.
    Tabela& Identificacao() { return FIdentificacao; }
    Tabela& Emitente() { return FEmitente; }
    Tabela& Destinatario() { return FDestinatario; }
    Tabela& DadosProdutos() { return FDadosProdutos; }
    Tabela& Parametros() { return FParametros; }
    Tabela& CalculoImposto() { return FCalculoImposto; }
    Tabela& Transportador() { return FTransportador; }
    Tabela& Veiculo() { return FVeiculo; }
    Tabela& Volumes() { return FVolumes; }
    Tabela& Duplicatas() { return FDuplicatas; }
    Tabela& ISSQN() { return FISSQN; }
    Tabela& LocalRetirada() { return FLocalRetirada; }
    Tabela& LocalEntrega() { return FLocalEntrega; }
    Tabela& Fatura() { return FFatura; }
    Tabela& Pagamento() { return FPagamento; }
    Tabela& InformacoesAdicionais() { return FInformacoesAdicionais; }
    Tabela& Eventos() { return FEventos; }
    Tabela& Inutilizacao() { return FInutilizacao; }
    // Null for an unknown name (letter case ignored).
    Tabela* Dataset(const QString& ANome);
    static QStringList NomesDatasets();

private:
    TRUVeNFe* componente() const;
    void definirDatasets();
    static void definirDadosProdutos(Tabela& ATabela);
    static void definirParametros(Tabela& ATabela);
    static void definirEventos(Tabela& ATabela);
    static void definirInutilizacao(Tabela& ATabela);
    void esvaziarDadosNFe();

    // Document datasets.
    void CarregaIdentificacao();
    void CarregaEmitente();
    void CarregaDestinatario();
    void CarregaDadosProdutos();
    void CarregaCalculoImposto();
    void CarregaTransportador();
    void CarregaVeiculo();
    void CarregaVolumes();
    void CarregaDuplicatas();
    void CarregaISSQN();
    void CarregaLocalRetirada();
    void CarregaLocalEntrega();
    void CarregaFatura();
    void CarregaPagamento();
    void CarregaInformacoesAdicionais();

    TRUVeNFeDANFEClass* FOwner;
    std::unique_ptr<TNFe> FNFe;
    bool FPossuiNFe = false;

    Tabela FIdentificacao, FEmitente, FDestinatario, FDadosProdutos, FParametros, FCalculoImposto,
        FTransportador, FVeiculo, FVolumes, FDuplicatas, FISSQN, FLocalRetirada, FLocalEntrega, FFatura,
        FPagamento, FInformacoesAdicionais, FEventos, FInutilizacao;
};
