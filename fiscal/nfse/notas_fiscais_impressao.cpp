// Printing and mailing the notes of the list through the component's DANFSe and mail components.

#include "fiscal/nfse/danfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QBuffer>
#include <QFile>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Gives a reference, so callers can chain the print call without a null check of their own; with
// no DANFSe component attached they stop here with an exception.
TRUVeNFSeXDANFSeClass& danfse(TRUVeNFSeX& c) {
    if (!c.DANFSE())
        throw ERUVeNFSeException(QStringLiteral("Componente DANFSE não associado."));
    return *c.DANFSE();
}

// The note's printout takes the provider and environment of the component.
TRUVeNFSeXDANFSeClass& danfseDaNota(TRUVeNFSeX& c, bool producao) {
    TRUVeNFSeXDANFSeClass& d = danfse(c);
    // Set again at each print, because the DANFSe component belongs to the whole component and not
    // to one note.
    d.Provedor = c.Configuracoes().Geral().Provedor;
    // With producao false the Producao value already in the DANFSe component stays as it is; the
    // stream overload of ImprimirPDF calls it that way.
    if (producao)
        d.Producao =
            c.Configuracoes().WebServices().AmbienteCodigo() == 1 ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    return d;
}

} // namespace

void TNotaFiscal::Imprimir() {
    danfseDaNota(*FRUVeNFSe, true).ImprimirDANFSe(FNFSe.get());
}

void TNotaFiscal::ImprimirPDF() {
    danfseDaNota(*FRUVeNFSe, true).ImprimirDANFSePDF(FNFSe.get());
}

void TNotaFiscal::ImprimirPDF(QIODevice& AStream) {
    TRUVeNFSeXDANFSeClass& d = danfseDaNota(*FRUVeNFSe, false);
    // A QBuffer is emptied as well as rewound, so nothing from an earlier print stays behind the
    // new PDF. A sequential or closed device is left untouched, since it cannot seek.
    if (auto* b = qobject_cast<QBuffer*>(&AStream)) {
        b->buffer().clear();
        b->seek(0);
    } else if (AStream.isOpen() && !AStream.isSequential())
        AStream.seek(0);
    d.ImprimirDANFSePDF(AStream, FNFSe.get());
}

void TNotaFiscal::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                              bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                              const QStringList& sReplyTo, bool ManterPDFSalvo, const QStringList& sBCC) {
    if (!FRUVeNFSe->MAIL())
        throw ERUVeNFSeException(QStringLiteral("Componente RUVeMail não associado"));
    QStringList anexos = Anexos;
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    GravarStream(xml);
    // GravarStream leaves the position at the end of what it wrote; without the rewind a reader of
    // the attachment would start there and find nothing.
    xml.seek(0);
    QString pdf;
    // Without a DANFSe component the message goes out with the XML and no PDF, and no error is
    // raised.
    if (EnviaPDF && FRUVeNFSe->DANFSE()) {
        FRUVeNFSe->DANFSE()->ImprimirDANFSePDF(FNFSe.get());
        pdf = FRUVeNFSe->DANFSE()->ArquivoPDF();
        anexos << pdf;
    }
    // Runs on both the normal and the failing path. An empty pdf means none was printed here, so
    // there is no file to remove.
    auto apagar = [&] {
        if (!ManterPDFSalvo && !pdf.isEmpty())
            QFile::remove(pdf);
    };
    try {
        FRUVeNFSe->EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml,
                               FRUVeNFSe->GetNumID(FNFSe.get()) + QStringLiteral("-nfse.xml"), sReplyTo,
                               sBCC);
    } catch (...) {
        apagar();
        throw;
    }
    apagar();
}

void TNotasFiscais::Imprimir() {
    danfse(*FRUVeNFSe).ImprimirDANFSe(nullptr);
}

void TNotasFiscais::ImprimirPDF() {
    danfse(*FRUVeNFSe).ImprimirDANFSePDF(nullptr);
}

void TNotasFiscais::ImprimirPDF(QIODevice& AStream) {
    danfse(*FRUVeNFSe).ImprimirDANFSePDF(AStream, nullptr);
}

} // namespace talvex::nfse
