// The event of EventoCTe and the voiding of InutCTe as files, printed and mailed; sending them is the web
// services' part.

#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/lista_util.h"

#include <QBuffer>

bool TRUVeCTe::GravarStream(QIODevice* AStream) {
    if (!AStream)
        throw ERUVeCTeException(QStringLiteral("Stream inválido"));
    RUVeEventoCTe::TEventoCTe& e = EventoCTe();
    if (e.XmlEnvio.isEmpty()) {
        e.TimeZoneConf = Configuracoes().WebServices().TimeZoneConf;
        e.GerarXml();
    }
    talvex::dfe::esvaziarStream(AStream);
    // The frame writes UTF-8 without a declaration of another encoding: the bytes are the text's.
    AStream->write(e.XmlEnvio.toUtf8());
    return true;
}

namespace {
TRUVeCTeDACTEClass& dacteDoEvento(TRUVeCTe& c) {
    if (!c.DACTE())
        throw ERUVeCTeException(QStringLiteral("Componente DACTE não associado."));
    return *c.DACTE();
}
} // namespace

void TRUVeCTe::ImprimirEvento() {
    dacteDoEvento(*this).ImprimirEVENTO(nullptr);
}

void TRUVeCTe::ImprimirEventoPDF() {
    dacteDoEvento(*this).ImprimirEVENTOPDF(static_cast<RUVeCTe::TCTe*>(nullptr));
}

void TRUVeCTe::ImprimirInutilizacao() {
    dacteDoEvento(*this).ImprimirINUTILIZACAO(nullptr);
}

void TRUVeCTe::ImprimirInutilizacaoPDF() {
    dacteDoEvento(*this).ImprimirINUTILIZACAOPDF(nullptr);
}

void TRUVeCTe::EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                 const QStringList& sCC, const QStringList& Anexos,
                                 const QStringList& sReplyTo) {
    QStringList anexos = Anexos;
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    GravarStream(&xml);
    ImprimirEventoPDF();
    anexos << DACTE()->ArquivoPDF();
    const QString id = EventoCTe().Evento.Count() > 0 ? EventoCTe().Evento[0]->InfEvento.Id : QString();
    EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml,
                talvex::dfe::onlyDigits(id) + QStringLiteral("-procEventoCTe.xml"), sReplyTo);
}
