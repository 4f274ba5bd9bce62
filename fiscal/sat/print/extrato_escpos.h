#pragma once

// The CF-e receipt on an ESC/POS receipt printer: lines of the POS printer's tag language composed in its
// buffer and sent with one Imprimir. Text taken from the CF-e or the settings is escaped before the receipt
// adds its own tags, so it always prints as text. A print that fails takes what it composed back out of the
// buffer, so nothing of it reaches the next receipt.

#include "fiscal/sat/sat_extrato.h"

#include "components/pos_printer_link.h"

#include <QString>
#include <QStringList>
#include <functional>

class TRUVePosPrinter;

class TRUVeSATExtratoESCPOS : public TRUVeSATExtratoClass {
public:
    TRUVeSATExtratoESCPOS();
    ~TRUVeSATExtratoESCPOS() override;

    // The printer that receives the receipts; forgotten when that printer is destroyed.
    TRUVePosPrinter* PosPrinter() const { return FPosPrinter.Get(); }
    void SetPosPrinter(TRUVePosPrinter* AValue) { FPosPrinter.Set(AValue); }
    TAutoSimNao ImprimeChaveEmUmaLinha = TAutoSimNao::rAuto;
    // Feeds the logo's region to the height of the text beside it.
    bool AjusteDeAlturaLogoLateral = false;

    void ImprimirExtrato(talvex::sat::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoResumido(talvex::sat::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoCancelamento(talvex::sat::TCFe* ACFe = nullptr,
                                     talvex::sat::TCFeCanc* ACFeCanc = nullptr) override;
    // A receipt printer takes no stream: these refuse.
    void ImprimirExtrato(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoResumido(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoCancelamento(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr,
                                     talvex::sat::TCFeCanc* ACFeCanc = nullptr) override;

    // The complete receipt as plain text (no tags, no QR code) for the MF-e fiscal print; the buffer is
    // left as it was.
    QString GerarImpressaoFiscalMFe(talvex::sat::TCFe* ACFe = nullptr);

protected:
    void GerarCabecalho(bool ACancelamento);
    void GerarItens();
    void GerarTotais(bool ACancelamento);
    void GerarPagamentos();
    void GerarObsFisco();
    void GerarDadosEntrega();
    void GerarObsContribuinte(bool AResumido);
    void GerarRodape(bool ACancelamento);
    void GerarDadosCancelamento();
    void GerarFechamento();

private:
    void verificarImpressora() const;
    void imprimir(const std::function<void()>& ACompor);
    void compor(bool AResumido);
    bool logoLateral() const;
    bool qrCodeLateral() const;
    bool suporta(const QString& ATag) const;
    void linha(const QString& ATexto);
    void linhasChave(const QString& AChave, bool AUmaLinhaPelaLargura);
    void qrCode(const QString& AConteudo, const QString& ABloco, bool AComMensagem);

    TRUVePosPrinterLink FPosPrinter;
};
