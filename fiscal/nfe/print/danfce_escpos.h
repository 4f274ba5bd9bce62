#pragma once

// The NFC-e consumer receipt on ESC/POS receipt printers: the sale and summary receipts, the receipts of an
// event and of a voiding of numbers, the green receipt and free text. Every printout is composed as lines of
// the POS printer's tag language in its buffer and sent with one Imprimir. Text taken from the document or
// the settings is escaped before the receipt adds its own tags, so it always prints as text.

#include "fiscal/nfe/print/danfe_nfe.h"

#include "components/pos_printer_link.h"

#include <QString>
#include <QStringList>

class TRUVePosPrinter;
class TRUVeNFe;
class TNFe;
namespace RUVeEventoNFe {
class TEventoNFe;
}

class TRUVeNFeDANFeESCPOS : public TRUVeNFeDANFCEClass {
public:
    TRUVeNFeDANFeESCPOS();
    ~TRUVeNFeDANFeESCPOS() override;
    TRUVeNFeDANFeESCPOS(const TRUVeNFeDANFeESCPOS&) = delete;
    TRUVeNFeDANFeESCPOS& operator=(const TRUVeNFeDANFeESCPOS&) = delete;

    // The printer that receives the receipts; forgotten when that printer is destroyed.
    TRUVePosPrinter* PosPrinter() const { return FPosPrinter.Get(); }
    void SetPosPrinter(TRUVePosPrinter* AValue) { FPosPrinter.Set(AValue); }
    // The printer has a condensed font: lines are written in it and widths use its column count.
    bool SuportaCondensado = true;

    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFeESCPOS"); }

    void ImprimirDANFE(TNFe* NFE = nullptr) override;
    void ImprimirDANFEResumido(TNFe* NFE = nullptr) override;
    void ImprimirDANFECancelado(TNFe* NFE = nullptr) override;
    void ImprimirEVENTO(TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAO(TNFe* NFE = nullptr) override;
    void ImprimirCupomVerde(const QString& AQRCode, const QString& AMensagemRodape,
                            TNFe* NFE = nullptr) override;
    // The lines are the caller's own tags and text, printed as they stand.
    void ImprimirRelatorio(const QStringList& ATexto, int AVias = 1, bool ACortaPapel = true,
                           bool ALogo = true);

    // The document and the event set of the last printout (owned elsewhere).
    TNFe* NFe() const { return FpNFe; }
    RUVeEventoNFe::TEventoNFe* Evento() const { return FpEvento; }

    // Columns the receipt lays out: the condensed font's when it has one, else the normal font's.
    int ColunasUteis() const;
    // Side-by-side regions need the condensed font, 48 columns or more and page mode.
    bool PodeImprimirLateral() const;

protected:
    void MontarBlocoEmitente();
    void MontarBlocoTitulo();
    void MontarBlocoItens();
    void MontarBlocoTotais();
    void MontarBlocoPagamentos();
    void MontarBlocoConsultaChave();
    void MontarBlocoFechamento();
    void MontarBlocoObservacoes();
    void MontarBlocoTributos();
    void MontarRodape();
    // Lines of each block; the side-by-side forms go inside a page-mode region.
    QStringList MontarAvisosEmissao(QChar AFiller = QChar()) const;
    QStringList MontarBlocoConsumidor(bool ALateral) const;
    QStringList MontarBlocoIdentificacao(bool ALateral) const;
    QStringList MontarMensagensFiscais() const;
    QStringList MontarBlocoQRCode(const QString& ADados, bool AComProtocolo) const;
    QString ObterTextoQRCode() const;

private:
    TRUVeNFe* componenteNFe() const;
    TNFe* escolherDocumento(TNFe* NFE, bool AObrigatorio) const;
    void verificarImpressora() const;
    void AtivarImpressora();
    void imprimirComposto(int ACopias);
    void imprimirVenda(TNFe* NFE);
    void imprimirEvento(TNFe* NFE);
    void imprimirInutilizacao(TNFe* NFE);
    void imprimirCupomVerde(const QString& AQRCode, const QString& AMensagemRodape, TNFe* NFE);
    void montarQRCodeLateral(const QString& ADados, int ACentro, int AAltura, const QStringList& ALinhas);
    void linha(const QString& ATexto);
    QString cond() const;
    QString logo() const;
    QString chaveAcesso() const;

    TRUVePosPrinterLink FPosPrinter;
    TNFe* FpNFe = nullptr;
    RUVeEventoNFe::TEventoNFe* FpEvento = nullptr;
};
