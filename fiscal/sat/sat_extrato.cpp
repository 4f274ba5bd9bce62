/*
 * Prepares what a receipt printout needs and formats its texts. The Imprimir methods only record
 * the document, layout and, in some overloads, the stream; nothing is drawn or written in these
 * bodies. A null document stands for the one held by the linked component, so one of the two must
 * be there. The link between receipt and component is kept on both sides by SetRUVeSAT. The
 * functions in the extrato namespace keep no state and turn single values into printed text.
 */
#include "fiscal/sat/sat_extrato.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat.h"

#include <QImage>
#include <QLocale>

using talvex::sat::TCFe;
using talvex::sat::TCFeCanc;

TRUVeSATExtratoClass::TRUVeSATExtratoClass() : FPictureLogo(std::make_unique<QImage>()) {
    FFormularioContinuo = true;
}

TRUVeSATExtratoClass::~TRUVeSATExtratoClass() {
    // Unlinks from the component, which would otherwise keep a pointer to a destroyed receipt.
    SetRUVeSAT(nullptr);
}

void TRUVeSATExtratoClass::SetRUVeSAT(TRUVeSAT* AValue) {
    if (AValue == FRUVeSAT)
        return;
    TRUVeSAT* antigo = FRUVeSAT;
    // Set before either component is called: if SetExtrato calls back with the same value, the
    // first test ends the exchange. The comparisons with Extrato() likewise skip a side that
    // already agrees.
    FRUVeSAT = AValue;
    if (antigo && antigo->Extrato() == this)
        antigo->SetExtrato(nullptr);
    if (AValue && AValue->Extrato() != this)
        AValue->SetExtrato(this);
}

// Copies into the image made by the constructor, so the FPictureLogo pointer itself stays the
// same.
void TRUVeSATExtratoClass::SetPictureLogo(const QImage& AValue) {
    *FPictureLogo = AValue;
}

// Keeps a plain pointer, not a copy: the document must stay alive for as long as the receipt uses
// it.
void TRUVeSATExtratoClass::SetDadosSATExtrato(TCFe* ACFe, TRUVeSATExtratoLayOut ALayOut) {
    if (ACFe) {
        FCFe = ACFe;
    } else {
        if (!FRUVeSAT)
            throw ERUVeSATErro(QStringLiteral("Componente RUVeSAT não atribuído"));
        FCFe = &FRUVeSAT->CFe();
    }
    FLayOut = ALayOut;
    // Filled in only while empty, so a text set by the application is kept. It needs FCFe, hence
    // its place after the choice above.
    if (MsgAppQRCode.isEmpty())
        MsgAppQRCode = talvex::sat::extrato::MensagemAppQRCode(FCFe->ide.cUF);
}

// Same rule as for the sale: the given document, else the component's, else an exception. The
// pointer is kept here too.
void TRUVeSATExtratoClass::SetDadosCancelamento(TCFeCanc* ACFeCanc) {
    if (ACFeCanc) {
        FCFeCanc = ACFeCanc;
        return;
    }
    if (!FRUVeSAT)
        throw ERUVeSATErro(QStringLiteral("Componente RUVeSAT não atribuído"));
    FCFeCanc = &FRUVeSAT->CFeCanc();
}

void TRUVeSATExtratoClass::ImprimirExtrato(TCFe* ACFe) {
    SetDadosSATExtrato(ACFe, TRUVeSATExtratoLayOut::lCompleto);
}

void TRUVeSATExtratoClass::ImprimirExtratoResumido(TCFe* ACFe) {
    SetDadosSATExtrato(ACFe, TRUVeSATExtratoLayOut::lResumido);
}

void TRUVeSATExtratoClass::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
    SetDadosSATExtrato(ACFe, TRUVeSATExtratoLayOut::lCancelamento);
    SetDadosCancelamento(ACFeCanc);
}

// AStream is kept after the return, so the device must outlive its use.
void TRUVeSATExtratoClass::ImprimirExtrato(QIODevice* AStream, TCFe* ACFe) {
    FStream = AStream;
    SetDadosSATExtrato(ACFe, TRUVeSATExtratoLayOut::lCompleto);
}

void TRUVeSATExtratoClass::ImprimirExtratoResumido(QIODevice* AStream, TCFe* ACFe) {
    FStream = AStream;
    SetDadosSATExtrato(ACFe, TRUVeSATExtratoLayOut::lResumido);
}

void TRUVeSATExtratoClass::ImprimirExtratoCancelamento(QIODevice* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc) {
    FStream = AStream;
    SetDadosSATExtrato(ACFe, TRUVeSATExtratoLayOut::lCancelamento);
    SetDadosCancelamento(ACFeCanc);
}

// Joins five fields with bars, for example "ID|20240305143000|1234.50|12345678901|signature". An
// empty CNPJCPF still keeps its place, leaving two bars side by side, so the signature is always
// the last field.
QString TRUVeSATExtratoClass::CalcularConteudoQRCode(const QString& ID, const QDateTime& dEmi_hEmi,
                                                     double Valor, const QString& CNPJCPF,
                                                     const QString& assinaturaQRCODE) const {
    // Fixed formats: the phone app reads them, whatever the locale of this machine.
    return ID + QLatin1Char('|') + dEmi_hEmi.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('|') +
           QLocale::c().toString(Valor, 'f', 2) + QLatin1Char('|') + CNPJCPF.trimmed() + QLatin1Char('|') +
           assinaturaQRCODE;
}

// "/tmp" and "/tmp/" both give "/tmp/SAT"; an empty path gives the relative "SAT", not "/SAT" in
// the root.
QString TRUVeSATExtratoClass::SepararPathPDF(const QString& aPath) {
    QString p = aPath;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p + QStringLiteral("SAT");
}

namespace talvex::sat::extrato {

QString MensagemAppQRCode(int cUF) {
    const QString app = cUF == 35 ? QStringLiteral("De olho na nota") : QStringLiteral("Sua Nota Tem Valor");
    return QStringLiteral("Consulte o QR Code pelo aplicativo  \"%1\", disponível na AppStore (Apple) e "
                          "PlayStore (Android)")
        .arg(app);
}

QString Valor(Currency AValor) {
    return DFeFormatarMascara(AValor.toDouble(), QStringLiteral(",0.00"));
}

QString ValorDesconto(Currency AValor) {
    return QLatin1Char('-') + Valor(AValor);
}

QString ValorAcrescimo(Currency AValor) {
    return QLatin1Char('+') + Valor(AValor);
}

QString ValorComSinal(Currency AValor) {
    if (AValor == Currency(0))
        return Valor(AValor);
    // A negative amount is turned positive first, because ValorDesconto adds the minus itself: -5
    // goes in as 5. Zero has already left without a sign.
    return AValor < Currency(0) ? ValorDesconto(Currency(0) - AValor) : ValorAcrescimo(AValor);
}

// Fuel uses three decimals whatever mask is configured; other items follow the receipt's own
// MaskvUnCom.
QString ValorUnitario(const TRUVeSATExtratoClass& AExtrato, double AValor, bool AEhCombustivel) {
    return DFeFormatarMascara(AValor, AEhCombustivel ? QStringLiteral(",0.000")
                                                     : AExtrato.CasasDecimais().MaskvUnCom);
}

// Pads to three digits but never cuts: 7 gives "007", 1000 stays "1000".
QString NumeroItem(int nItem) {
    return QStringLiteral("%1").arg(nItem, 3, 10, QLatin1Char('0'));
}

// In homologation the real number is not shown; otherwise 42 gives "000042".
QString NumeroExtrato(int nCFe, bool AHomologacao) {
    return AHomologacao ? QStringLiteral("000000") : QStringLiteral("%1").arg(nCFe, 6, 10, QLatin1Char('0'));
}

QString SerieSAT(int nserieSAT) {
    QString d = QStringLiteral("%1").arg(qAbs(nserieSAT), 9, 10, QLatin1Char('0'));
    // Works from the right so that an inserted dot does not shift the places still to come: 123456
    // is padded to "000123456", then becomes "000123.456" and "000.123.456". Stopping above 0
    // avoids a leading dot.
    for (qsizetype i = d.size() - 3; i > 0; i -= 3)
        d.insert(i, QLatin1Char('.'));
    return d;
}

// Without a valid date the text is empty; a valid date with an invalid time prints 00:00:00.
QString DataHoraEmissao(const QDate& AData, const QTime& AHora) {
    if (!AData.isValid())
        return QString();
    return AData.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
           (AHora.isValid() ? AHora : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"));
}

// The last group may be shorter: "1234567890" with a space gives "1234 5678 90".
QString ChaveAgrupada(const QString& AChave, const QString& ASeparador) {
    QStringList grupos;
    for (qsizetype i = 0; i < AChave.size(); i += 4)
        grupos << AChave.mid(i, 4);
    return grupos.join(ASeparador);
}

// Formats by length once punctuation is dropped. Eleven characters must all be digits:
// "12345678901" gives "123.456.789-01". Fourteen may include letters: "12abc34501de35" gives
// "12.ABC.345/01DE-35". Anything else comes back as it was given, only trimmed.
QString Documento(const QString& ACNPJCPF) {
    QString d;
    for (const QChar ch : ACNPJCPF.trimmed())
        if (ch.isLetterOrNumber())
            d += ch.toUpper();
    bool digitos = !d.isEmpty();
    for (const QChar ch : d)
        digitos = digitos && ch.isDigit();
    if (d.size() == 11 && digitos)
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) +
               QLatin1Char('-') + d.mid(9);
    if (d.size() == 14)
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) +
               QLatin1Char('/') + d.mid(8, 4) + QLatin1Char('-') + d.mid(12);
    return ACNPJCPF.trimmed();
}

QString CEP(int ACEP) {
    if (ACEP <= 0)
        return QString();
    // The number has lost its leading zeros, so they are put back: 1234567 gives "01234-567".
    const QString d = QStringLiteral("%1").arg(ACEP, 8, 10, QLatin1Char('0'));
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

QString DescricaoPagamento(TCodigoMP AcMP) {
    return RUVeDFeConversao::CodigoMPToDescricao(AcMP);
}

// Both lists are read whatever the layout version, infAdic first, so the printed order is fixed:
// the tax regime line, then those notes, then the document's own.
QStringList ObservacoesFisco(const TCFe& ACFe) {
    QStringList l;
    if (ACFe.Emit.cRegTrib == TRegTrib::RTSimplesNacional)
        l << QStringLiteral("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional");
    // Layouts up to 0.07 keep the notes under infAdic, later ones on the document.
    for (const TobsFiscoCollection* lista : {&ACFe.InfAdic.obsFisco, &ACFe.obsFisco})
        for (int i = 0; i < lista->Count(); ++i)
            l << (*lista)[i]->xCampo + QLatin1Char('-') + (*lista)[i]->xTexto;
    return l;
}

// One non-blank field among these five is enough; spaces alone do not count.
bool TemEntrega(const TCFe& ACFe) {
    const TEntrega& e = ACFe.Entrega;
    for (const QString* s : {&e.xLgr, &e.nro, &e.xCpl, &e.xBairro, &e.xMun})
        if (!s->trimmed().isEmpty())
            return true;
    return false;
}

} // namespace talvex::sat::extrato
