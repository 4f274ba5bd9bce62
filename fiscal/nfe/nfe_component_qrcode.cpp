// The NFC-e QR code in its three forms, the consultation page and the contingency key of a DANFE.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

#include <QCryptographicHash>

using namespace RUVeNFeConversao;

namespace {

const char* const kQRCodeSemCSC =
    "CSC não informado para geração do QR Code da NFC-e: informe o \"Id CSC\" e o "
    "\"CSC\" em Configurações › Empresas, página Fiscal › SAT/NFCe › Geral, e "
    "salve.";

QString qrValor(Currency v) {
    return talvex::dfe::formatDecimal(v.toDouble(), 2);
}

// Hexadecimal texts in small letters, as the manual's examples and the states' portals write them.
QString qrHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

QString qrSha1(const QString& texto) {
    return qrHex(QCryptographicHash::hash(talvex::dfe::encodeAnsi(texto), QCryptographicHash::Sha1));
}

// The emission form written in the key: 9 is offline contingency.
bool qrOffline(const QString& chave) {
    return chave.size() >= 35 && chave.at(34) == QLatin1Char('9');
}

QString qrComPrefixoP(const QString& base) {
    return base.contains(QLatin1String("?p=")) ? base : base + QStringLiteral("?p=");
}

// What forms 1 and 2 need of a document, whether it came as a model or as loose values.
struct QRCodeDados {
    int cUF = 0;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString chave; // the 44 digits
    QString destinatario;
    QDateTime dhEmi;
    Currency vNF, vICMS;
    QString digestValue;
};

QString qrAmbiente(TRUVeTipoAmbiente a) {
    return a == TRUVeTipoAmbiente::taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

QString qrDigest(const QRCodeDados& d) {
    return qrHex(d.digestValue.toLatin1());
}

QString qrForma1(const QRCodeDados& d, const QString& base, const TTimeZoneConf& fuso, const QString& idCSC,
                 const QString& csc) {
    const QString uf = RUVeDFeConversao::CodigoParaUF(d.cUF);
    QString data = d.dhEmi.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) +
                   RUVeDFeUtil::TimeZoneOffset(fuso, uf, d.dhEmi);
    data = qrHex(data.toLatin1());
    QString p =
        QStringLiteral("chNFe=") + d.chave + QStringLiteral("&nVersao=100&tpAmb=") + qrAmbiente(d.tpAmb);
    if (!d.destinatario.isEmpty())
        p += QStringLiteral("&cDest=") + d.destinatario;
    p += QStringLiteral("&dhEmi=") + data + QStringLiteral("&vNF=") + qrValor(d.vNF) +
         QStringLiteral("&vICMS=") + qrValor(d.vICMS) + QStringLiteral("&digVal=") + qrDigest(d) +
         QStringLiteral("&cIdToken=");
    const QString token = QStringLiteral("%1").arg(idCSC.toInt(), 6, 10, QLatin1Char('0'));
    const QString hash = qrSha1(p + token + csc);
    return base + (base.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) + p + token +
           QStringLiteral("&cHashQRCode=") + hash;
}

QString qrForma2(const QRCodeDados& d, const QString& base, int versao, const QString& idCSC,
                 const QString& csc) {
    QString p = d.chave + QLatin1Char('|') + QString::number(versao) + QLatin1Char('|') +
                qrAmbiente(d.tpAmb) + QLatin1Char('|');
    if (qrOffline(d.chave))
        p += d.dhEmi.toString(QStringLiteral("dd")) + QLatin1Char('|') + qrValor(d.vNF) + QLatin1Char('|') +
             qrDigest(d) + QLatin1Char('|');
    const QString token = QString::number(idCSC.toInt());
    return qrComPrefixoP(base) + p + token + QLatin1Char('|') + qrSha1(p + token + csc);
}

QString qrBase(TRUVeNFe& nfe, int cUF, TRUVeTipoAmbiente tpAmb, TDFeVersaoQrCode versao) {
    return nfe.LerURLDeParams(QStringLiteral("NFCe"), RUVeDFeConversao::CodigoParaUF(cUF), tpAmb,
                              QStringLiteral("URL-QRCode"), VersaoQrCodeToDbl(versao));
}

TDFeVersaoDF qrVersaoLayout(double versao) {
    bool ok = false;
    return DblToVersaoDF(ok, versao);
}

} // namespace

TDFeVersaoQrCode TRUVeNFe::AjustarVersaoQRCode(TDFeVersaoQrCode AVersaoQRCode, TDFeVersaoDF AVersaoXML) {
    if (AVersaoXML < TDFeVersaoDF::ve400)
        return TDFeVersaoQrCode::veqr000;
    return qMax(AVersaoQRCode, TDFeVersaoQrCode::veqr100);
}

QString TRUVeNFe::GetURLQRCode(int CUF, TRUVeTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                               const QString& Destinatario, const QDateTime& DataHoraEmissao,
                               Currency ValorTotalNF, Currency ValorTotalICMS, const QString& DigestValue,
                               int Versao) {
    TConfiguracoesNFe& c = Configuracoes();
    const TDFeVersaoQrCode versao =
        AjustarVersaoQRCode(c.Geral().VersaoQRCode, qrVersaoLayout(Versao / 100.0));
    // Without the code the hash would be one anyone can compute from the document itself.
    if (c.Geral().CSC().isEmpty())
        throw ERUVeNFeException(QString::fromUtf8(kQRCodeSemCSC));
    QRCodeDados d;
    d.cUF = CUF;
    d.tpAmb = TipoAmbiente;
    d.chave = talvex::dfe::onlyDigits(AChaveNFe);
    d.destinatario = Destinatario.trimmed();
    d.dhEmi = DataHoraEmissao;
    d.vNF = ValorTotalNF;
    d.vICMS = ValorTotalICMS;
    d.digestValue = DigestValue;
    const QString base = qrBase(*this, CUF, TipoAmbiente, versao);
    if (versao <= TDFeVersaoQrCode::veqr100)
        return qrForma1(d, base, c.WebServices().TimeZoneConf, c.Geral().IdCSC(), c.Geral().CSC());
    return qrForma2(d, base, int(VersaoQrCodeToDbl(versao)), c.Geral().IdCSC(), c.Geral().CSC());
}

QString TRUVeNFe::GetURLQRCode(const TNFe& FNFe) {
    TConfiguracoesNFe& c = Configuracoes();
    const TDFeVersaoQrCode versao =
        AjustarVersaoQRCode(c.Geral().VersaoQRCode, qrVersaoLayout(FNFe.infNFe.Versao));
    QRCodeDados d;
    d.cUF = FNFe.Ide.cUF;
    d.tpAmb = FNFe.Ide.tpAmb;
    d.chave = talvex::dfe::onlyDigits(FNFe.infNFe.ID);
    d.destinatario = FNFe.Dest.idEstrangeiro.isEmpty() ? talvex::dfe::onlyDigits(FNFe.Dest.CNPJCPF).trimmed()
                                                       : FNFe.Dest.idEstrangeiro;
    d.dhEmi = FNFe.Ide.dEmi;
    d.vNF = FNFe.Total.ICMSTot.vNF;
    d.vICMS = FNFe.Total.ICMSTot.vICMS;
    d.digestValue = FNFe.signature().DigestValue;
    const QString base = qrBase(*this, d.cUF, d.tpAmb, versao);

    if (versao != TDFeVersaoQrCode::veqr300) {
        if (c.Geral().CSC().isEmpty())
            throw ERUVeNFeException(QString::fromUtf8(kQRCodeSemCSC));
        if (versao == TDFeVersaoQrCode::veqr200)
            return qrForma2(d, base, 2, c.Geral().IdCSC(), c.Geral().CSC());
        return qrForma1(d, base, c.WebServices().TimeZoneConf, c.Geral().IdCSC(), c.Geral().CSC());
    }

    // Form 3 carries no code: offline, the issuer's certificate signs the text instead.
    QString p = d.chave + QStringLiteral("|3|") + qrAmbiente(d.tpAmb);
    if (qrOffline(d.chave)) {
        const QString doc = talvex::dfe::onlyDigits(FNFe.Dest.CNPJCPF);
        QString tipo;
        if (doc.size() == 14)
            tipo = QStringLiteral("1");
        else if (doc.size() == 11)
            tipo = QStringLiteral("2");
        else if (!FNFe.Dest.idEstrangeiro.isEmpty())
            tipo = QStringLiteral("3");
        p += QLatin1Char('|') + d.dhEmi.toString(QStringLiteral("dd")) + QLatin1Char('|') + qrValor(d.vNF) +
             QLatin1Char('|') + tipo + QLatin1Char('|') + d.destinatario;
        // Without the certificate's key nothing can sign: say what the operator has to do.
        const QString semCertificado = QStringLiteral(
            "O QR Code da NFC-e em contingência off-line (versão 3) é assinado com o certificado "
            "digital do emitente, que não está carregado: informe o certificado nas configurações "
            "e emita de novo.");
        QByteArray assinatura;
        try {
            assinatura = SSL().CalcHash(talvex::dfe::encodeAnsi(p), TSSLDgst::dgstSHA1,
                                        TSSLHashOutput::outBase64, true);
        } catch (const std::exception&) {
            throw ERUVeNFeException(semCertificado);
        }
        if (assinatura.trimmed().isEmpty())
            throw ERUVeNFeException(semCertificado);
        p += QLatin1Char('|') + QString::fromLatin1(assinatura).trimmed();
    }
    return qrComPrefixoP(base) + p;
}

QString TRUVeNFe::GetURLConsultaNFCe(int CUF, TRUVeTipoAmbiente TipoAmbiente, int Versao) {
    const TDFeVersaoQrCode versao =
        AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, qrVersaoLayout(Versao / 100.0));
    return LerURLDeParams(QStringLiteral("NFCe"), RUVeDFeConversao::CodigoParaUF(CUF), TipoAmbiente,
                          QStringLiteral("URL-ConsultaNFCe"), VersaoQrCodeToDbl(versao));
}

int CalcularDigitoChaveContingencia(const QString& AChave35) {
    static const QLatin1String pesos("43298765432987654329876543298765432");
    if (AChave35.size() != pesos.size())
        return 0;
    int soma = 0;
    for (qsizetype i = 0; i < AChave35.size(); ++i) {
        if (!AChave35.at(i).isDigit())
            return 0;
        soma += AChave35.at(i).digitValue() * (pesos.at(i).toLatin1() - '0');
    }
    const int resto = soma % 11;
    return resto <= 1 ? 0 : 11 - resto;
}

QString TRUVeNFe::GerarChaveContingencia(const TNFe& FNFe) {
    const bool exterior = FNFe.Dest.EnderDest.UF == QLatin1String("EX");
    QString chave;
    if (exterior)
        chave = QStringLiteral("99");
    else {
        const int cMun =
            FNFe.Ide.tpNF == TTipoNFe::tnSaida ? FNFe.Dest.EnderDest.cMun : FNFe.Emit.EnderEmit.cMun;
        chave = talvex::dfe::padLeft(QString::number(cMun).left(2), 2);
    }

    switch (FNFe.Ide.tpEmis) {
    case TRUVeTipoEmissao::teContingencia:
    case TRUVeTipoEmissao::teFSDA:
    case TRUVeTipoEmissao::teSVCAN:
    case TRUVeTipoEmissao::teSVCRS:
        chave += RUVeDFeConversao::TpEmisToStr(FNFe.Ide.tpEmis);
        break;
    default:
        chave += QLatin1Char('0');
    }

    // The digits only: punctuation left in the recipient's number would spoil the check digit.
    chave += exterior ? QString(14, QLatin1Char('0'))
                      : talvex::dfe::padLeft(talvex::dfe::onlyDigits(FNFe.Dest.CNPJCPF), 14);

    // Cents of the total, ties to even.
    const qint64 raw = FNFe.Total.ICMSTot.vNF.raw();
    qint64 centavos = raw / 100;
    const qint64 resto = raw % 100;
    if (resto > 50 || (resto == 50 && (centavos % 2) != 0))
        ++centavos;
    else if (resto < -50 || (resto == -50 && (centavos % 2) != 0))
        --centavos;
    chave += talvex::dfe::padLeft(QString::number(centavos), 14);

    chave += FNFe.Total.ICMSTot.vICMS.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += FNFe.Total.ICMSTot.vST.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += FNFe.Ide.dEmi.toString(QStringLiteral("dd"));
    return chave + QString::number(CalcularDigitoChaveContingencia(chave));
}
