// The event of EventoCTe and the voiding of InutCTe as files, printed and mailed; sending them is the web
// services' part.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/lista_util.h"

#include "platform/net/ssl.h"

#include <QBuffer>

using talvex::dfe::onlyDigits;

bool TRUVeCTe::EnviarEvento(qint64 idLote) {
    RUVeEventoCTe::TEventoCTe& lote = EventoCTe();
    // A guard the log handler takes still ends the road: nothing is built or sent.
    if (lote.Evento.Count() == 0)
        return GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (lote.Evento.Count() > 20)
        return GerarException(
            QStringLiteral(
                "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
            QString::number(lote.Evento.Count()));
    lote.idLote = idLote;
    TConhecimentos& lista = Conhecimentos();
    for (int i = 0; i < lote.Evento.Count(); ++i) {
        RUVeEventoCTe::TInfEvento& ev = lote.Evento[i]->InfEvento;
        if (ev.nSeqEvento == 0)
            ev.nSeqEvento = 1;
        ev.tpAmb = Configuracoes().WebServices().Ambiente;
        if (lista.Count() == 0)
            continue;
        const QString chave = onlyDigits(ev.chCTe);
        Conhecimento* doc = nullptr;
        if (chave.isEmpty()) {
            doc = lista.Items(0);
        } else {
            for (int n = 0; n < lista.Count() && !doc; ++n)
                if (lista.Items(n)->NumID() == chave)
                    doc = lista.Items(n);
            if (!doc)
                return GerarException(QStringLiteral("Não existe CTe com a chave [") + chave +
                                      QStringLiteral("] carregado"));
        }
        if (ev.CNPJ.trimmed().isEmpty())
            ev.CNPJ = doc->CTe().Emit->CNPJ;
        if (chave.isEmpty())
            ev.chCTe = doc->NumID();
        if (ev.tpEvento == TRUVeTipoEvento::teCancelamento && ev.detEvento.nProt.trimmed().isEmpty()) {
            ev.detEvento.nProt = doc->CTe().procCTe->nProt;
            // The query that would give the protocol of a document without one is a web service.
            if (ev.detEvento.nProt.trimmed().isEmpty())
                return GerarException(QStringLiteral("Protocolo de autorização do CT-e [") + ev.chCTe +
                                      QStringLiteral("] não informado"));
        }
    }
    for (int i = 0; i < lote.Evento.Count(); ++i)
        AssinarEvento(*lote.Evento[i]);
    return GerarException(QStringLiteral("Envio de eventos do CT-e ao web service não disponível"));
}

QString TRUVeCTe::AssinarEvento(const RUVeEventoCTe::TInfEventoCollectionItem& AEvento) {
    RUVeEventoCTe::TEventoCTe pedido;
    RUVeEventoCTe::copiarEvento(AEvento, *pedido.Evento.New());
    const RUVeCTeConversao::TVersaoCTe versao = Configuracoes().Geral().VersaoDF;
    pedido.Versao = RUVeCTeConversao::VersaoCTeToStr(versao);
    pedido.TimeZoneConf = Configuracoes().WebServices().TimeZoneConf;
    pedido.GerarXml();
    const QString assinado =
        SSL().Assinar(pedido.XmlEnvio, QStringLiteral("eventoCTe"), QStringLiteral("infEvento"));
    QString msg;
    if (!SSL().Validar(assinado,
                       GerarNomeArqSchemaEvento(RUVeCTeConversao::TSchemaCTe::schEventoCTe,
                                                RUVeCTeConversao::VersaoCTeToDbl(versao)),
                       msg))
        throw ERUVeCTeException(QStringLiteral("Falha na validação do Evento: ") + msg);
    return assinado;
}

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
