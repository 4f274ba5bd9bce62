// The component's roads of events: any batch, the cancellation of the loaded documents, the correction
// letters, and the event's XML written out and mailed.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/nfe_ws_evento.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/ret_evento_nfe.h"
#include "platform/xml/xml_util.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileDevice>

namespace {

// The protocol of a document by the query; empty when the log handler took a failed query.
QString protocoloConsultado(TRUVeNFe& nfe, const QString& chave) {
    TNFeConsulta& consulta = nfe.WebServices().Consulta();
    consulta.SetNFeChave(chave);
    if (!consulta.Executar()) {
        nfe.GerarException(consulta.Msg);
        return QString();
    }
    return consulta.Protocolo();
}

} // namespace

bool TRUVeNFe::EnviarEvento(qint64 idLote) {
    RUVeEventoNFe::TEventoNFe& lote = *FEventoNFe;
    // A guard the log handler takes still ends the road: nothing is sent.
    if (const QString erro = talvex::dfe::evento::erroDoLote(lote.Evento.Count()); !erro.isEmpty())
        return GerarException(erro);

    TNFeEnvEvento& envio = FWebServices->EnvEvento();
    envio.idLote = idLote;
    TNotasFiscais& notas = *FNotasFiscais;
    const talvex::dfe::evento::DocumentosCarregados docs{
        notas.Count(), [&notas](int k) { return notas[k]->NumID(); },
        [&notas](int k) { return notas[k]->NFe().Emit.CNPJCPF; },
        [&notas](int k) { return notas[k]->NFe().procNFe().nProt; }};
    // A key no note carries, or a failed query, is reported and the batch goes all the same.
    talvex::dfe::evento::FaltasDoPedido faltas;
    faltas.semDocumento = [this](const QString& chave) {
        GerarException(QStringLiteral("Não existe NFe com a chave [") + chave +
                       QStringLiteral("] carregada"));
        return true;
    };
    faltas.consultar = [this](const QString& chave, QString& nProt) {
        nProt = protocoloConsultado(*this, chave);
        return true;
    };
    talvex::dfe::evento::completarLote(lote.Evento, Configuracoes().WebServices().Ambiente,
                                       &RUVeEventoNFe::TInfEvento::CNPJ, &RUVeEventoNFe::TInfEvento::chNFe,
                                       {TRUVeTipoEvento::teCancelamento, TRUVeTipoEvento::teCancSubst}, docs,
                                       faltas);

    const bool resultado = envio.Executar();
    if (!resultado)
        GerarException(envio.Msg);
    return resultado;
}

bool TRUVeNFe::Cancelamento(const QString& AJustificativa, qint64 ALote) {
    TNotasFiscais& notas = *FNotasFiscais;
    if (notas.Count() == 0)
        return GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
    TNFeConsulta& consulta = FWebServices->Consulta();
    for (int i = 0; i < notas.Count(); ++i) {
        consulta.SetNFeChave(notas[i]->NumID());
        if (!consulta.Executar()) {
            GerarException(consulta.Msg);
            continue;
        }
        const QString chave = consulta.NFeChave();
        FEventoNFe->Evento.Clear();
        RUVeEventoNFe::TInfEvento& ev = FEventoNFe->Evento.New()->InfEvento;
        ev.CNPJ = notas[i]->NFe().Emit.CNPJCPF;
        bool numerico = false;
        const int uf = chave.left(2).toInt(&numerico);
        ev.SetcOrgao(numerico ? uf : 0);
        // The clock of the key's state, as the offset written with it says; the machine's own clock may run
        // in another zone, and the authority refuses an event dated after its own time.
        ev.dhEvento = RUVeDFeUtil::DataHoraAtualTimeZone(Configuracoes().WebServices().TimeZoneConf,
                                                         RUVeDFeConversao::CodigoParaUF(ev.cOrgao()));
        ev.tpEvento = TRUVeTipoEvento::teCancelamento;
        ev.chNFe = chave;
        ev.detEvento.nProt = consulta.Protocolo();
        ev.detEvento.xJust = AJustificativa;
        try {
            EnviarEvento(ALote);
        } catch (const ERUVeException& e) {
            // The authority's reason when it gave one; what went wrong before sending otherwise.
            const QString motivo = FWebServices->EnvEvento().EventoRetorno().xMotivo;
            GerarException(motivo.isEmpty() ? e.Message() : motivo);
        }
    }
    return true;
}

bool TRUVeNFe::EnviarCartaCorrecao(qint64 idLote) {
    FEventoNFe->Evento.Clear();
    const RUVeEventoNFe::TInfEventoCollection& cartas = FCartaCorrecao->CCe.Evento;
    for (int i = 0; i < cartas.Count(); ++i) {
        const RUVeEventoNFe::TInfEvento& de = cartas[i]->InfEvento;
        RUVeEventoNFe::TInfEvento& para = FEventoNFe->Evento.New()->InfEvento;
        para.id = de.id;
        para.copiarIdentificacao(de);
        para.tpEvento = TRUVeTipoEvento::teCCe;
        para.CNPJ = de.CNPJ;
        para.chNFe = de.chNFe;
        para.detEvento.versao = de.detEvento.versao;
        para.detEvento.descEvento = de.detEvento.descEvento;
        para.detEvento.SetxCondUso(de.detEvento.xCondUso());
        para.detEvento.xCorrecao = de.detEvento.xCorrecao;
    }
    return EnviarEvento(idLote);
}

bool TRUVeNFe::GravarStream(QIODevice& AStream) {
    RUVeEventoNFe::TEventoNFe& lote = *FEventoNFe;
    if (lote.XmlEnvio.isEmpty())
        lote.GerarXml();
    if (auto* buffer = qobject_cast<QBuffer*>(&AStream)) {
        buffer->buffer().clear();
        buffer->seek(0);
    } else if (auto* arquivo = qobject_cast<QFileDevice*>(&AStream)) {
        arquivo->resize(0);
        arquivo->seek(0);
    }
    // The text as it is, in UTF-8, the encoding the XML declares.
    return AStream.write(lote.XmlEnvio.toUtf8()) >= 0;
}

bool TRUVeNFe::EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                 const QStringList& sCC, const QStringList& Anexos,
                                 const QStringList& sReplyTo) {
    RUVeEventoNFe::TEventoNFe& lote = *FEventoNFe;
    if (lote.Evento.Count() == 0)
        return GerarException(talvex::dfe::evento::semEventosNoLote());
    QStringList anexos = Anexos;
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    // A registered event goes as the processed event its file name promises; one not yet registered as the
    // batch written.
    const QString processado = lote.Evento[0]->RetInfEvento.XML;
    if (processado.isEmpty())
        GravarStream(xml);
    else
        xml.write(processado.toUtf8());
    ImprimirEventoPDF();
    if (FRelatorio && !FRelatorio->ArquivoPDF().isEmpty())
        anexos << FRelatorio->ArquivoPDF();
    const QString nome =
        talvex::dfe::evento::arquivoDoProcessado(lote.Evento[0]->InfEvento.id, "procEventoNFe");
    return EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml, nome, sReplyTo, QStringList());
}
