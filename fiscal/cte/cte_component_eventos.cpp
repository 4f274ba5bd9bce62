// The event of EventoCTe sent, the cancellation of the listed documents, and the event and the voiding of
// InutCTe as files, printed and mailed.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/cte/cte_ws_consulta.h"
#include "fiscal/cte/cte_ws_evento.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/ret_evento_cte.h"
#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/lista_util.h"
#include "platform/xml/xml_util.h"

#include "platform/net/ssl.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

// The detail group of an event type and the schema that holds it; no group for the authority's own types.
struct DetalheDoEvento {
    RUVeCTeConversao::TSchemaCTe esquema = RUVeCTeConversao::TSchemaCTe::schErro;
    const char* grupo = nullptr;
};

DetalheDoEvento detalheDoEvento(TRUVeTipoEvento t) {
    using E = TRUVeTipoEvento;
    using S = RUVeCTeConversao::TSchemaCTe;
    switch (t) {
    case E::teCCe:
        return {S::schevCCeCTe, "evCCeCTe"};
    case E::teCancelamento:
        return {S::schevCancCTe, "evCancCTe"};
    case E::teEPEC:
        return {S::schevEPECCTe, "evEPECCTe"};
    case E::teMultiModal:
        return {S::schevRegMultimodal, "evRegMultimodal"};
    case E::tePrestDesacordo:
        return {S::schevPrestDesacordo, "evPrestDesacordo"};
    case E::teGTV:
        return {S::schevGTV, "evGTV"};
    case E::teComprEntrega:
        return {S::schevCECTe, "evCECTe"};
    case E::teCancComprEntrega:
        return {S::schevCancCECTe, "evCancCECTe"};
    case E::teCancPrestDesacordo:
        return {S::schevCancPrestDesacordo, "evCancPrestDesacordo"};
    case E::teInsucessoEntregaCTe:
        return {S::schevIECTe, "evIECTe"};
    case E::teCancInsucessoEntregaCTe:
        return {S::schevCancIECTe, "evCancIECTe"};
    default:
        return {};
    }
}

} // namespace

bool TRUVeCTe::EnviarEvento(qint64 idLote) {
    RUVeEventoCTe::TEventoCTe& lote = EventoCTe();
    // A guard the log handler takes still ends the road: nothing is built or sent.
    if (const QString erro = talvex::dfe::evento::erroDoLote(lote.Evento.Count()); !erro.isEmpty())
        return GerarException(erro);
    lote.idLote = idLote;
    TConhecimentos& lista = Conhecimentos();
    const talvex::dfe::evento::DocumentosCarregados docs{
        lista.Count(), [&lista](int k) { return lista.Items(k)->NumID(); },
        [&lista](int k) { return lista.Items(k)->CTe().Emit->CNPJ; },
        [&lista](int k) { return lista.Items(k)->CTe().procCTe->nProt; }};
    const talvex::dfe::evento::FaltasDoPedido faltas{
        [this](const QString& chave) {
            return GerarException(talvex::dfe::evento::semDocumentoDaChave(QStringLiteral("CTe"), chave));
        },
        // A document without its protocol: the authority tells it.
        [this](const QString& chave, QString& nProt) {
            TCTeConsulta& consulta = WebServices().Consulta();
            consulta.SetCTeChave(chave);
            if (!consulta.Executar())
                return GerarException(consulta.Msg);
            nProt = consulta.protCTe().nProt;
            return true;
        }};
    if (!talvex::dfe::evento::completarLote(
            lote.Evento, Configuracoes().WebServices().Ambiente, &RUVeEventoCTe::TInfEvento::CNPJ,
            &RUVeEventoCTe::TInfEvento::chCTe, {TRUVeTipoEvento::teCancelamento}, docs, faltas))
        return false;
    // Each event goes in a request of its own, in list order; the first refusal ends the road with its
    // reason and names the events left unsent (those before it stay registered).
    TCTeEnvEvento& envio = WebServices().EnvEvento();
    for (int i = 0; i < lote.Evento.Count(); ++i) {
        envio.idLote = idLote;
        envio.Indice = i;
        if (envio.Executar())
            continue;
        QString msg = envio.Msg;
        if (i + 1 < lote.Evento.Count()) {
            QStringList restantes;
            for (int j = i + 1; j < lote.Evento.Count(); ++j) {
                const RUVeEventoCTe::TInfEvento& ev = lote.Evento[j]->InfEvento;
                restantes << RUVeDFeConversao::TpEventoToStr(ev.tpEvento) + QStringLiteral(" sequência ") +
                                 QString::number(ev.nSeqEvento) + QStringLiteral(" do CT-e ") + ev.chCTe;
            }
            msg += QStringLiteral("\r\nEventos não enviados: ") + restantes.join(QStringLiteral("; "));
        }
        return GerarException(msg);
    }
    return true;
}

bool TRUVeCTe::Cancelamento(const QString& AJustificativa, qint64 ALote) {
    TConhecimentos& lista = Conhecimentos();
    if (lista.Count() == 0)
        return GerarException(QStringLiteral("ERRO: Nenhum CT-e Informado!"));
    TCTeConsulta& consulta = WebServices().Consulta();
    for (int i = 0; i < lista.Count(); ++i) {
        Conhecimento& doc = *lista.Items(i);
        const QString chave = doc.NumID();
        consulta.SetCTeChave(chave);
        if (!consulta.Executar())
            throw ERUVeCTeException(consulta.Msg);
        RUVeEventoCTe::TEventoCTe& lote = EventoCTe();
        lote.Evento.Clear();
        RUVeEventoCTe::TInfEvento& ev = lote.Evento.New()->InfEvento;
        ev.CNPJ = doc.CTe().Emit->CNPJ;
        ev.SetcOrgao(chave.left(2).toInt());
        // Now at the offset of the key's state (or the one set by hand): the clock the offset written with
        // it says, whatever zone the machine runs in, since the authority refuses an event dated after its
        // own time.
        ev.dhEvento = RUVeDFeUtil::DataHoraAtualTimeZone(
            talvex::cte::fusoDoEstado(Configuracoes().WebServices().TimeZoneConf),
            RUVeDFeConversao::CodigoParaUF(ev.cOrgao()));
        ev.tpEvento = TRUVeTipoEvento::teCancelamento;
        ev.chCTe = chave;
        // The authorisation's protocol: the one the document keeps, else the one the query found.
        ev.detEvento.nProt =
            doc.CTe().procCTe->nProt.isEmpty() ? consulta.Protocolo() : doc.CTe().procCTe->nProt;
        ev.detEvento.xJust = AJustificativa;
        try {
            if (!EnviarEvento(ALote))
                return false;
        } catch (const ERUVeException&) {
            const RUVeEventoCTe::TRetEventoCTe& ret = WebServices().EnvEvento().EventoRetorno();
            throw ERUVeCTeException(ret.retEvento.Count() > 0 ? ret.retEvento[0]->RetInfEvento.xMotivo
                                                              : WebServices().EnvEvento().Msg);
        }
    }
    return true;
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
    const double v = RUVeCTeConversao::VersaoCTeToDbl(versao);
    if (!SSL().Validar(assinado, GerarNomeArqSchemaEvento(RUVeCTeConversao::TSchemaCTe::schEventoCTe, v),
                       msg))
        throw ERUVeCTeException(QStringLiteral("Falha na validação do Evento: ") + msg);
    // The event's schema leaves the detail open: the detail is held to its own type's schema.
    const DetalheDoEvento d = detalheDoEvento(AEvento.InfEvento.tpEvento);
    if (d.grupo) {
        const QString grupo = QString::fromLatin1(d.grupo);
        const qsizetype ini = assinado.indexOf(QLatin1Char('<') + grupo + QLatin1Char('>'));
        const qsizetype fim = assinado.indexOf(QStringLiteral("</") + grupo + QLatin1Char('>'));
        const QString conteudo =
            ini >= 0 && fim > ini
                ? assinado.mid(ini + grupo.size() + 2, fim - ini - grupo.size() - 2).trimmed()
                : QString();
        const QString detalhe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + grupo +
                                QStringLiteral(" xmlns=\"") + GetNameSpaceURI() + QStringLiteral("\">") +
                                conteudo + QStringLiteral("</") + grupo + QLatin1Char('>');
        // A layout whose package lacks the type's schema (3.00 before the later events) checks no detail.
        const QString arquivo = GerarNomeArqSchemaEvento(d.esquema, v);
        if (QFileInfo::exists(arquivo) && !SSL().Validar(detalhe, arquivo, msg))
            throw ERUVeCTeException(QStringLiteral("Falha na validação dos dados do Evento: ") + msg);
    }
    return assinado;
}

bool TRUVeCTe::GravarStream(QIODevice* AStream) {
    // The frame writes UTF-8 without a declaration of another encoding: the bytes are the text's.
    return EventoCTe().gravarNoStreamOuRecusar<ERUVeCTeException>(AStream,
                                                                  Configuracoes().WebServices().TimeZoneConf);
}

void TRUVeCTe::ImprimirEvento() {
    relatorioExigido<ERUVeCTeException>().ImprimirEVENTO(nullptr);
}

void TRUVeCTe::ImprimirEventoPDF() {
    relatorioExigido<ERUVeCTeException>().ImprimirEVENTOPDF(static_cast<RUVeCTe::TCTe*>(nullptr));
}

void TRUVeCTe::ImprimirInutilizacao() {
    relatorioExigido<ERUVeCTeException>().ImprimirINUTILIZACAO(nullptr);
}

void TRUVeCTe::ImprimirInutilizacaoPDF() {
    relatorioExigido<ERUVeCTeException>().ImprimirINUTILIZACAOPDF(nullptr);
}

void TRUVeCTe::EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                 const QStringList& sCC, const QStringList& Anexos,
                                 const QStringList& sReplyTo) {
    talvex::dfe::evento::enviarEmailDoEvento(*this, &TRUVeCTe::DACTE, EventoCTe(), "procEventoCTe", sPara,
                                             sAssunto, sMensagem, sCC, Anexos, sReplyTo);
}
