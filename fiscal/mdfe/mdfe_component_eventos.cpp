#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/lista_util.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "platform/xml/xml_util.h"

#include <QBuffer>

// The event of EventoMDFe as a file, printed and mailed; sending it is the web services' part.

bool TRUVeMDFe::GravarStream(QIODevice* AStream) {
    // The text's own bytes, as its declaration says.
    return EventoMDFe().gravarNoStreamOuRecusar<ERUVeMDFeException>(
        AStream, Configuracoes().WebServices().TimeZoneConf);
}

void TRUVeMDFe::ImprimirEvento() {
    relatorioExigido<ERUVeMDFeException>().ImprimirEVENTO(nullptr);
}

void TRUVeMDFe::ImprimirEventoPDF() {
    relatorioExigido<ERUVeMDFeException>().ImprimirEVENTOPDF(static_cast<RUVeMDFe::TMDFe*>(nullptr));
}

void TRUVeMDFe::EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                  const QStringList& sCC, const QStringList& Anexos,
                                  const QStringList& sReplyTo) {
    talvex::dfe::evento::enviarEmailDoEvento(*this, &TRUVeMDFe::DAMDFE, EventoMDFe(), "procEventoMDFe", sPara,
                                             sAssunto, sMensagem, sCC, Anexos, sReplyTo);
}
