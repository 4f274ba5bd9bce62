#pragma once

#include <QString>
#include <memory>

enum class TRUVeTEFDTipo {
    gpNenhum,
    gpTefDial,
    gpTefDisc,
    gpHiperTef,
    gpCliSiTef,
    gpTefGpu,
    gpVeSPague,
    gpBanese,
    gpTefAuttar,
    gpGoodCard,
    gpFoxWin,
    gpCliDTEF,
    gpPetrocard,
    gpCrediShop,
    gpTicketCar,
    gpConvCard,
    gpCappta,
    gpPayGo,
    gpPayGoWeb,
    gpCliSiTefModular,
    gpTefDirecao,
    gpTefDialScopeGetcard,
    gpTefElgin
};
enum class TRUVeTEFDExibicaoQRCode { qrapNaoSuportado, qrapAuto, qrapExibirPinPad, qrapExibirCheckOut };

struct TRUVeTEFDIdentificacao {
    QString SoftwareHouse;
    QString RegistroCertificacao;
    QString NomeAplicacao;
    QString VersaoAplicacao;
};

// Where a file-exchange manager takes requests and leaves answers; empty folders mean the manager's own
// folder under the base folder of the component.
struct TRUVeTEFDPastas {
    QString ArqReq;
    QString ArqResp;
};

// Card-payment manager. The managers that talk by request and answer files ("IntPos.001" with numbered
// fields, acknowledged by "IntPos.Sts") are driven here; the managers that need the acquirer's library are
// loaded by path and refused when it is missing.
class TRUVeTEFD {
public:
    TRUVeTEFD();
    ~TRUVeTEFD();
    TRUVeTEFD(const TRUVeTEFD&) = delete;
    TRUVeTEFD& operator=(const TRUVeTEFD&) = delete;

    QString ArqLOG;
    double TrocoMaximo = 0;
    bool ImprimirViaClienteReduzida = false;
    bool MultiplosCartoes = false;
    int NumeroMaximoCartoes = 0;
    bool SuportaDesconto = false;
    bool SuportaSaque = false;
    bool SuportaReajusteValor = false;
    bool SuportaNSUEstendido = false;
    bool SuportaViasDiferenciadas = false;
    TRUVeTEFDExibicaoQRCode ExibicaoQRCode = TRUVeTEFDExibicaoQRCode::qrapAuto;
    bool AutoEfetuarPagamento = false;
    bool AutoFinalizarCupom = false;
    TRUVeTEFDIdentificacao Identificacao;

    // Base of the managers' exchange folders (each manager uses <base>/<its folder>/REQ and RESP).
    QString PastaBase;
    // Per-manager folders overriding the base.
    TRUVeTEFDPastas& Pastas(TRUVeTEFDTipo gp);
    // Path of the acquirer library of a manager that needs one.
    QString& ArqBiblioteca(TRUVeTEFDTipo gp);
    int EsperaSts = 7000; // milliseconds for the manager to acknowledge a request

    static QString NomeGerenciador(TRUVeTEFDTipo gp);
    static bool TrocaArquivos(TRUVeTEFDTipo gp);

    // Makes gp the active manager; gpNenhum keeps the active one. Fails when the manager cannot be used here.
    void Inicializar(TRUVeTEFDTipo gp = TRUVeTEFDTipo::gpNenhum);
    TRUVeTEFDTipo GPAtual() const { return m_atual; }
    // Asks the active manager whether it is running; fails when it does not answer in time.
    void ATV();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    TRUVeTEFDTipo m_atual = TRUVeTEFDTipo::gpNenhum;
    int m_identificacao = 0;
};
