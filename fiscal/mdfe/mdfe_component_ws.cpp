/*
 * Carries the component's requests to the tax authority: sending, querying, cancelling, events and
 * distribution. The operation objects of WebServices and the single EventoMDFe are shared and
 * reused, so each road clears or overwrites the fields it depends on before running. Cancelamento
 * builds on the others: it queries a manifest, writes a fresh event from the answer and passes it
 * to EnviarEvento, which completes and sends it. Failures go through GerarException or are thrown,
 * so a caller has to expect both false and an exception.
 */
#include "fiscal/dfe/comp_consulta.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/mdfe/ret_cons_mdfe.h"
#include "fiscal/mdfe/ret_evento_mdfe.h"
#include "platform/xml/xml_util.h"

#include <stdexcept>

// The component's roads to the authority: each checks what it was given, fills in what the caller left out
// and runs the operations of WebServices. A guard's error handled by the log handler ends the road with
// false, before anything is sent.

using namespace RUVeMDFeConversao;
using RUVeMDFeWebServices::TWebServices;

bool TRUVeMDFe::Enviar(qint64 ALote, bool Imprimir, bool ASincrono) {
    return Enviar(QString::number(ALote), Imprimir, ASincrono);
}

bool TRUVeMDFe::Enviar(const QString& ALote, bool Imprimir, bool ASincrono) {
    TWebServices& ws = WebServices();
    // The answers of an earlier sending are dropped before the guards run, so even a refused call
    // leaves no old result to be taken for this one.
    ws.Enviar().Clear();
    ws.Retorno().Clear();
    if (Manifestos().Count() == 0)
        return GerarException(QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"));
    if (Manifestos().Count() > 1)
        return GerarException(
            QStringLiteral(
                "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: ") +
            QString::number(Manifestos().Count()));
    // Signing comes before validation so that the schema check sees the text with its signature,
    // and both come before anything is transmitted.
    Manifestos().Assinar();
    Manifestos().Validar();
    const bool r = ws.Envia(ALote, ASincrono);
    // A successful sending is not enough to print: each document must also be Confirmado, and the
    // caller must have asked for printing with a DAMDFE linked.
    if (r && DAMDFE() && Imprimir)
        for (int i = 0; i < Manifestos().Count(); ++i)
            if (Manifestos().Items(i)->Confirmado())
                Manifestos().Items(i)->Imprimir();
    return r;
}

bool TRUVeMDFe::Consultar(const QString& AChave, bool AExtrairEventos) {
    // An empty list is accepted when a key is given, since the query can then run on the key
    // alone.
    if (Manifestos().Count() == 0 && AChave.isEmpty())
        return GerarException(QStringLiteral("ERRO: Nenhum MDF-e ou Chave Informada!"));
    return talvex::dfe::consultarSituacao(Manifestos(), WebServices().Consulta(),
                                          &RUVeMDFeWebServices::TMDFeConsulta::SetMDFeChave, AChave,
                                          AExtrairEventos);
}

bool TRUVeMDFe::ConsultarMDFeNaoEnc(const QString& ACNPJCPF) {
    return WebServices().ConsultaMDFeNaoEnc(ACNPJCPF);
}

// Manifests are handled one after another and the first failure ends the run. If the second of
// three fails, the first stays cancelled and the third is not tried.
bool TRUVeMDFe::Cancelamento(const QString& AJustificativa, qint64 ALote) {
    if (Manifestos().Count() == 0)
        return GerarException(QStringLiteral("ERRO: Nenhum MDF-e Informado!"));
    RUVeMDFeWebServices::TMDFeConsulta& consulta = WebServices().Consulta();
    for (int i = 0; i < Manifestos().Count(); ++i) {
        TManifesto& m = *Manifestos().Items(i);
        consulta.SetMDFeChave(m.NumID());
        if (!consulta.Executar())
            throw std::runtime_error(consulta.Msg.toStdString());
        RUVeEventoMDFe::TEventoMDFe& e = EventoMDFe();
        // EnviarEvento accepts one event at most, so the list is emptied on every turn. Whatever
        // event the caller had prepared in EventoMDFe is lost.
        e.Evento.Clear();
        RUVeEventoMDFe::TInfEvento& inf = e.Evento.New()->InfEvento;
        inf.CNPJCPF = m.MDFe().Emit.CNPJCPF;
        bool ok = false;
        // The access key begins with the two-digit state code, so a key starting with 35 gives
        // orgao 35. If those characters are not a number, 0 is set.
        const int orgao = consulta.MDFeChave().left(2).toInt(&ok);
        inf.setCOrgao(ok ? orgao : 0);
        inf.dhEvento = QDateTime::currentDateTime();
        inf.tpEvento = TRUVeTipoEvento::teCancelamento;
        inf.chMDFe = consulta.MDFeChave();
        // The protocol comes from the query just made, not from the loaded document, which is why
        // the query must succeed first.
        inf.detEvento.nProt = consulta.Protocolo();
        inf.detEvento.xJust = AJustificativa;
        try {
            if (!EnviarEvento(ALote))
                return false;
        } catch (const std::exception&) {
            // The authority's own reason, when the answer holds one, replaces the message of the
            // caught error, and the type becomes runtime_error. Without a reason the original
            // exception goes on unchanged.
            const QString motivo = WebServices().EnvEvento().EventoRetorno().xMotivo;
            if (motivo.isEmpty())
                throw;
            throw std::runtime_error(motivo.toStdString());
        }
    }
    return true;
}

bool TRUVeMDFe::EnviarEvento(qint64 idLote) {
    RUVeEventoMDFe::TEventoMDFe& e = EventoMDFe();
    // The authority takes one event of a manifest at a time.
    if (const QString erro = talvex::dfe::evento::erroDoLote(e.Evento.Count(), 1); !erro.isEmpty())
        return GerarException(erro);
    WebServices().EnvEvento().idLote = idLote;
    TManifestos& lista = Manifestos();
    // The lambdas read the loaded list by index when called, and they hold a reference to it, so
    // docs must not outlive this call.
    const talvex::dfe::evento::DocumentosCarregados docs{
        lista.Count(), [&lista](int k) { return lista.Items(k)->NumID(); },
        [&lista](int k) { return lista.Items(k)->MDFe().Emit.CNPJCPF; },
        [&lista](int k) { return lista.Items(k)->MDFe().procMDFe().nProt; }};
    const talvex::dfe::evento::FaltasDoPedido faltas{
        [this](const QString& chave) {
            return GerarException(talvex::dfe::evento::semDocumentoDaChave(QStringLiteral("MDFe"), chave));
        },
        [this](const QString& chave, QString& nProt) {
            // This query supplies a protocol for a key, and nProt is written only after it
            // succeeds. It uses the shared Consulta object, so the result of an earlier query
            // there is replaced.
            RUVeMDFeWebServices::TMDFeConsulta& consulta = WebServices().Consulta();
            consulta.SetMDFeChave(chave);
            if (!consulta.Executar())
                return GerarException(consulta.Msg);
            nProt = consulta.Protocolo();
            return true;
        }};
    // Completion has to precede Executar, because it works on e.Evento, the events about to be
    // sent. A false here ends the call with nothing transmitted.
    if (!talvex::dfe::evento::completarLote(
            e.Evento, Configuracoes().WebServices().Ambiente, &RUVeEventoMDFe::TInfEvento::CNPJCPF,
            &RUVeEventoMDFe::TInfEvento::chMDFe, {TRUVeTipoEvento::teCancelamento}, docs, faltas))
        return false;
    if (!WebServices().EnvEvento().Executar())
        return GerarException(WebServices().EnvEvento().Msg);
    return true;
}

bool TRUVeMDFe::Distribuicao(const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU) {
    RUVeMDFeWebServices::TDistribuicaoDFe& d = WebServices().DistribuicaoDFe();
    // The operation object is reused, so all three search fields are written each time, the unused
    // ones as empty. Otherwise a search by ultNSU could still carry the NSU of the previous one.
    d.CNPJCPF = ACNPJCPF;
    d.ultNSU = AultNSU;
    d.NSU = ANSU;
    d.chMDFe.clear();
    if (!d.Executar())
        return GerarException(d.Msg);
    return true;
}

bool TRUVeMDFe::DistribuicaoDFePorUltNSU(const QString& ACNPJCPF, const QString& AultNSU) {
    return Distribuicao(ACNPJCPF, AultNSU, QString());
}

bool TRUVeMDFe::DistribuicaoDFePorNSU(const QString& ACNPJCPF, const QString& ANSU) {
    return Distribuicao(ACNPJCPF, QString(), ANSU);
}

bool TRUVeMDFe::DistribuicaoDFePorChaveMDFe(const QString&, const QString&) {
    return GerarException(
        QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
}
