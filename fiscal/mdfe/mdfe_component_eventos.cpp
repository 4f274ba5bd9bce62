#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/lista_util.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"

#include <QBuffer>

// The event of EventoMDFe as a file, printed and mailed; sending it is the web services' part.

bool TRUVeMDFe::GravarStream(QIODevice* AStream) {
    if (!AStream)
        throw ERUVeMDFeException(QStringLiteral("Stream inválido"));
    RUVeEventoMDFe::TEventoMDFe& e = EventoMDFe();
    if (e.XmlEnvio.isEmpty()) {
        e.TimeZoneConf = Configuracoes().WebServices().TimeZoneConf;
        e.GerarXml();
    }
    talvex::dfe::esvaziarStream(AStream);
    // The text's own bytes, as its declaration says.
    AStream->write(e.XmlEnvio.toUtf8());
    return true;
}

namespace {
TRUVeMDFeDAMDFeClass& damdfeDoEvento(TRUVeMDFe& c) {
    if (!c.DAMDFE())
        throw ERUVeMDFeException(QStringLiteral("Componente DAMDFE não associado."));
    return *c.DAMDFE();
}
} // namespace

void TRUVeMDFe::ImprimirEvento() {
    damdfeDoEvento(*this).ImprimirEVENTO(nullptr);
}

void TRUVeMDFe::ImprimirEventoPDF() {
    damdfeDoEvento(*this).ImprimirEVENTOPDF(static_cast<RUVeMDFe::TMDFe*>(nullptr));
}

void TRUVeMDFe::EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                  const QStringList& sCC, const QStringList& Anexos,
                                  const QStringList& sReplyTo) {
    QStringList anexos = Anexos;
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    GravarStream(&xml);
    ImprimirEventoPDF();
    anexos << DAMDFE()->ArquivoPDF();
    const QString id = EventoMDFe().Evento.Count() > 0 ? EventoMDFe().Evento[0]->InfEvento.Id : QString();
    EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml,
                talvex::dfe::onlyDigits(id) + QStringLiteral("-procEventoMDFe.xml"), sReplyTo);
}
