/*
 * Gives the document lists their certificate reading, stream emptying and mailing. Mailing writes
 * the XML into memory, has the PDF made if a maker is given, sends both and then settles whether
 * that PDF stays on disk.
 */
#include "fiscal/dfe/lista_util.h"

#include "fiscal/dfe/dfe_component.h"
#include "platform/net/ssl.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>

namespace talvex::dfe {

QString documentoDoCertificado(const QString& x509Base64) {
    TDFeSSL leitor;
    leitor.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    if (x509Base64.isEmpty() || !leitor.CarregarCertificadoPublico(x509Base64.toLatin1()))
        return QString();
    return leitor.CertCNPJ();
}

void esvaziarStream(QIODevice* s) {
    if (!s->isOpen())
        s->open(QIODevice::ReadWrite);
    if (auto* b = qobject_cast<QBuffer*>(s))
        b->buffer().clear();
    else if (auto* f = qobject_cast<QFileDevice*>(s))
        f->resize(0);
    // Clearing a QBuffer's bytes does not move its position, so this rewind makes the next write
    // begin at byte 0.
    s->seek(0);
}

void enviarEmailDocumento(TRUVeDFe& componente, const EmailDocumento& email,
                          const std::function<void(QIODevice*)>& gravarXml, const QString& nomeXml,
                          const std::function<QString()>& gerarPdf) {
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    gravarXml(&xml);
    QStringList anexos = email.anexos;
    // Only the PDF made for this message is removed afterwards, never an earlier one.
    QString pdf;
    // The path stays empty until gerarPdf returns, so nothing is removed when there is no maker or
    // when it raises.
    const auto apagarPDF = [&] {
        if (!pdf.isEmpty() && !email.manterPDF)
            QFile::remove(pdf);
    };
    try {
        if (gerarPdf) {
            pdf = gerarPdf();
            anexos << pdf;
        }
        componente.EnviarEmail(email.para, email.assunto, email.mensagem, email.cc, anexos, &xml, nomeXml,
                               email.replyTo, email.bcc);
    } catch (...) {
        apagarPDF();
        // The caller still receives the original error after the cleanup.
        throw;
    }
    apagarPDF();
}

} // namespace talvex::dfe
