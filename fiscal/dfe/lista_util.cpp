#include "fiscal/dfe/lista_util.h"

#include "platform/net/ssl.h"

#include <QBuffer>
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
    s->seek(0);
}

} // namespace talvex::dfe
