#pragma once

// What the document lists of the families share beside the XML text: the holder's number a certificate
// carries, a stream emptied before a document is written to it, and one document mailed with its printout.

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class TRUVeDFe;

namespace talvex::dfe {

// The CNPJ or CPF a certificate (Base64 of its DER, as a signature carries it) holds, read the way the loaded
// certificate's is; empty when it holds none or cannot be read.
QString documentoDoCertificado(const QString& x509Base64);
// Opens the stream when closed and empties it (a buffer or a file), at its start.
void esvaziarStream(QIODevice* s);

// What a list entry mails: the recipients and text, and what becomes of the printout made for the message.
struct EmailDocumento {
    QString para, assunto;
    QStringList mensagem, cc, anexos, replyTo, bcc;
    bool manterPDF = true;
};
// Mails the document's XML (written by gravarXml into a memory stream) as nomeXml, with the PDF gerarPdf
// makes and names when it is given; that PDF alone is deleted afterwards, also when the sending fails, unless
// it is to be kept. The component's own EnviarEmail sends, so its status and mail link apply.
void enviarEmailDocumento(TRUVeDFe& componente, const EmailDocumento& email,
                          const std::function<void(QIODevice*)>& gravarXml, const QString& nomeXml,
                          const std::function<QString()>& gerarPdf);

} // namespace talvex::dfe
