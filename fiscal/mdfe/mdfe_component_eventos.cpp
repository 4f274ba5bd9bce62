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
    // The text's own bytes, as its declaration says.
    EventoMDFe().gravarNoStream(AStream, Configuracoes().WebServices().TimeZoneConf);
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
    talvex::dfe::evento::enviarEmailEvento(
        *this, sPara, sAssunto, sMensagem, sCC, Anexos, sReplyTo, [this](QIODevice* s) { GravarStream(s); },
        [this] {
            ImprimirEventoPDF();
            return DAMDFE()->ArquivoPDF();
        },
        [this] { return EventoMDFe().arquivoProcessado("procEventoMDFe"); });
}
