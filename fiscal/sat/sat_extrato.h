#pragma once

// The CF-e receipt: the sale, its summary or a cancellation (the cancelled sale and the cancellation CF-e).
// The base holds the documents being printed, the options and the link to the SAT component, and gives the
// QR content and the value formats both receipts print; the ESC/POS and the report receipts derive from it.

#include "fiscal/dfe/print_base.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QImage;
class QIODevice;
class TRUVeSAT;
namespace talvex::sat {
class TCFe;
class TCFeCanc;
} // namespace talvex::sat

enum class TRUVeSATExtratoFiltro { fiNenhum, fiPDF, fiHTML, fiSVG, fiPNG };
enum class TRUVeSATExtratoLayOut { lCompleto, lResumido, lCancelamento };
enum class TAutoSimNao { rAuto, rSim, rNao };

class TRUVeSATExtratoClass : public TRUVeDFeReport {
public:
    TRUVeSATExtratoClass();
    // Unlinks the SAT component, so that it keeps no dangling receipt.
    ~TRUVeSATExtratoClass() override;
    TRUVeSATExtratoClass(const TRUVeSATExtratoClass&) = delete;
    TRUVeSATExtratoClass& operator=(const TRUVeSATExtratoClass&) = delete;

    // The SAT component whose documents print when none is given; linked both ways.
    TRUVeSAT* RUVeSAT() const { return FRUVeSAT; }
    void SetRUVeSAT(TRUVeSAT* AValue);

    bool ImprimeQRCode = true;
    bool ImprimeMsgOlhoNoImposto = true;
    bool ImprimeCPFNaoInformado = true;
    TRUVeSATExtratoFiltro Filtro = TRUVeSATExtratoFiltro::fiNenhum;
    // Printed with the QR code; an empty message is chosen by the state of the CF-e at each print.
    QString MsgAppQRCode;
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeCodigoEan = false;
    bool ImprimeQRCodeLateral = true;
    bool ImprimeLogoLateral = true;
    bool FormularioContinuo() const { return FFormularioContinuo; }
    void SetFormularioContinuo(bool AValue) { FFormularioContinuo = AValue; }

    // The logo picture; assigning copies it.
    const QImage& PictureLogo() const { return *FPictureLogo; }
    void SetPictureLogo(const QImage& AValue);

    // The print in progress: its documents (not owned), layout and output stream.
    talvex::sat::TCFe* CFe() const { return FCFe; }
    talvex::sat::TCFeCanc* CFeCanc() const { return FCFeCanc; }
    TRUVeSATExtratoLayOut LayOut() const { return FLayOut; }
    QIODevice* Stream() const { return FStream; }

    // Without a document the SAT component's current one prints. The base chooses the documents and the
    // layout; the receipts override these and print.
    virtual void ImprimirExtrato(talvex::sat::TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoResumido(talvex::sat::TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoCancelamento(talvex::sat::TCFe* ACFe = nullptr,
                                             talvex::sat::TCFeCanc* ACFeCanc = nullptr);
    virtual void ImprimirExtrato(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoResumido(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoCancelamento(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr,
                                             talvex::sat::TCFeCanc* ACFeCanc = nullptr);

    // key|yyyymmddhhnnss|value with a point and two decimals|consumer|signature.
    QString CalcularConteudoQRCode(const QString& ID, const QDateTime& dEmi_hEmi, double Valor,
                                   const QString& CNPJCPF, const QString& assinaturaQRCODE) const;

    // PDF files of CF-e go into a "SAT" folder when UsaSeparadorPathPDF is set.
    QString SepararPathPDF(const QString& aPath) override;

protected:
    void SetDadosSATExtrato(talvex::sat::TCFe* ACFe, TRUVeSATExtratoLayOut ALayOut);
    void SetDadosCancelamento(talvex::sat::TCFeCanc* ACFeCanc);
    void SetStream(QIODevice* AValue) { FStream = AValue; }

private:
    friend class TRUVeSAT;
    TRUVeSAT* FRUVeSAT = nullptr;
    std::unique_ptr<QImage> FPictureLogo;
    talvex::sat::TCFe* FCFe = nullptr;
    talvex::sat::TCFeCanc* FCFeCanc = nullptr;
    TRUVeSATExtratoLayOut FLayOut = TRUVeSATExtratoLayOut::lCompleto;
    QIODevice* FStream = nullptr;
};

// The texts and value formats both CF-e receipts print.
namespace talvex::sat::extrato {

// The consumer app message for a state code: São Paulo's app for 35, the other states' app otherwise.
QString MensagemAppQRCode(int cUF);
// "1.234,50"; the signed forms carry a literal "-" or "+" in front.
QString Valor(Currency AValor);
QString ValorDesconto(Currency AValor);
QString ValorAcrescimo(Currency AValor);
// The net adjustment as its absolute value with "-" when negative and "+" when positive.
QString ValorComSinal(Currency AValor);
// Three decimals for motor fuel, otherwise the receipt's mask.
QString ValorUnitario(const TRUVeSATExtratoClass& AExtrato, double AValor, bool AEhCombustivel);
QString NumeroItem(int nItem);
// Six digits, "000000" in homologation.
QString NumeroExtrato(int nCFe, bool AHomologacao);
// Nine digits in three groups with ".".
QString SerieSAT(int nserieSAT);
// DD/MM/YYYY - hh:nn:ss.
QString DataHoraEmissao(const QDate& AData, const QTime& AHora);
// The key's digits in groups of four, separated by ASeparador.
QString ChaveAgrupada(const QString& AChave, const QString& ASeparador = QStringLiteral(" "));
// CPF for 11 digits, CNPJ for 14 characters, otherwise as it stands.
QString Documento(const QString& ACNPJCPF);
// 99999-999, empty for zero.
QString CEP(int ACEP);
// The printed name of a payment code.
QString DescricaoPagamento(TCodigoMP AcMP);
// The Simples Nacional line, then "campo-texto" per fiscal observation of the sale.
QStringList ObservacoesFisco(const TCFe& ACFe);
// The delivery address has something to print.
bool TemEntrega(const TCFe& ACFe);

inline const QString NaoIdentificado = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
inline const QString TextoTeste = QStringLiteral("= T E S T E =");
inline const QString TributosItem = QStringLiteral("*Valor aproximado dos tributos do item");

} // namespace talvex::sat::extrato
