// The national provider's events, DF-e distribution, municipal parameters, DANFSE and regime codes.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/codigos_cidade.h"
#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

#include <QJsonArray>
#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using namespace nacional;

namespace {

// The ASCII digits of a text (keys, tax ids and codes have no others).
using talvex::text::onlyDigits;

// Pads to at least three digits: 7 gives "007", 120 stays "120". The width is a minimum, so 1234
// keeps its four digits. The request's number, the end of its Id and the sequence in the query
// path all go through here and so agree in form.
QString tresDigitos(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// xDesc as each layout's schema fixes it: 1.00 spells some without accents and leaves out the
// "Manifestação" prefix that 1.01 writes.
struct DescricaoEvento {
    // One row for each event kind, looked up by tipo; the texts are UTF-8 literals, so they have
    // to be read with fromUtf8 or the accented letters would break.
    TtpEvento tipo;
    const char *v100, *v101;
};
// The 1.00 column is not uniformly without accents: the deferred and refused cancellations, for
// instance, carry them in both versions. A text has to be changed in its own column and not
// derived from the other one.
const DescricaoEvento kDescricoes[] = {
    {TtpEvento::teCancelamento, "Cancelamento de NFS-e", "Cancelamento de NFS-e"},
    {TtpEvento::teCancelamentoSubstituicao, "Cancelamento de NFS-e por Substituicao",
     "Cancelamento de NFS-e por Substituição"},
    {TtpEvento::teAnaliseParaCancelamento, "Solicitacao de Analise Fiscal para Cancelamento de NFS-e",
     "Solicitação de Análise Fiscal para Cancelamento de NFS-e"},
    {TtpEvento::teCancelamentoDeferido, "Cancelamento de NFS-e Deferido por Análise Fiscal",
     "Cancelamento de NFS-e Deferido por Análise Fiscal"},
    {TtpEvento::teCancelamentoIndeferido, "Cancelamento de NFS-e Indeferido por Análise Fiscal",
     "Cancelamento de NFS-e Indeferido por Análise Fiscal"},
    {TtpEvento::teConfirmacaoPrestador, "Confirmação do Prestador",
     "Manifestação de NFS-e - Confirmação do Prestador"},
    {TtpEvento::teConfirmacaoTomador, "Confirmação do Tomador",
     "Manifestação de NFS-e - Confirmação do Tomador"},
    {TtpEvento::teConfirmacaoIntermediario, "Confirmação do Intermediário",
     "Manifestação de NFS-e - Confirmação do Intermediário"},
    {TtpEvento::teConfirmacaoTacita, "Confirmação Tácita", "Manifestação de NFS-e - Confirmação Tácita"},
    {TtpEvento::teRejeicaoPrestador, "Rejeição do Prestador",
     "Manifestação de NFS-e - Rejeição do Prestador"},
    {TtpEvento::teRejeicaoTomador, "Rejeição do Tomador", "Manifestação de NFS-e - Rejeição do Tomador"},
    {TtpEvento::teRejeicaoIntermediario, "Rejeição do Intermediário",
     "Manifestação de NFS-e - Rejeição do Intermediário"},
    {TtpEvento::teAnulacaoRejeicao, "Anulação da Rejeição", "Manifestação de NFS-e - Anulação da Rejeição"},
    {TtpEvento::teCancelamentoPorOficio, "Cancelamento de NFS-e por Ofício",
     "Cancelamento de NFS-e por Ofício"},
    {TtpEvento::teBloqueioPorOficio, "Bloqueio de NFS-e por Ofício", "Bloqueio de NFS-e por Ofício"},
    {TtpEvento::teDesbloqueioPorOficio, "Desbloqueio de NFS-e por Ofício", "Desbloqueio de NFS-e por Ofício"},
};

} // namespace

// Linear search over kDescricoes. Only the exact text "1.00" picks the older spelling; any other
// version, an empty one included, gets the 1.01 text. Both ways of building the event request take
// xDesc from here, so the wording is kept in one table.
QString TRUVeNFSeProviderPadraoNacional::DescricaoEventoLeiaute(TtpEvento ATipo, const QString& AVersao) {
    for (const DescricaoEvento& d : kDescricoes)
        if (d.tipo == ATipo)
            return QString::fromUtf8(AVersao == QLatin1String("1.00") ? d.v100 : d.v101);
    // A kind without a row in the table falls back to the general description, which is the same
    // for both layouts.
    return tpEventoDescricao(ATipo);
}

// --- sending an event ------------------------------------------------------------------------------------

void TRUVeNFSeProviderPadraoNacional::PrepararEnviarEvento(TNFSeEnviarEventoResponse& R) {
    // A reference into the response and not a copy: the number and the Id set below stay in the
    // request, where TratarRetornoEnviarEvento reads them again when the answer brings no
    // document.
    TpedRegEvento& P = R.InfEvento().pedRegEvento;
    if (P.chNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X004"), QStringLiteral("Nenhum Evento adicionado ao componente"));
        return;
    }
    // The key becomes part of the request's Id and of the saved file's name, so its form is
    // checked before either is built. On a refusal the method leaves with no message prepared.
    if (!conferirChaveNacional(R, P.chNFSe))
        return;
    // Set ahead of the branch, since the municipal request and the national one are both sent as
    // POST.
    FMethod = QStringLiteral("POST");
    // An API whose row asks for its own request form is served wholly in this block:
    // MontarPedidoEvento builds the XML from the row's options, and the national layout further
    // down is not reached. Without a row, or with a row of another form, the code falls through to
    // the national request.
    if (const TEventoApiMunicipal* e = EventoMunicipal(); e && e->pedido == TPedidoEventoApi::peMunicipal) {
        // The request's own number, 1 when unset: a later request is not the first again.
        if (P.nPedRegEvento < 1)
            P.nPedRegEvento = 1;
        TConfiguracoesNFSe& c = Owner().Configuracoes();
        // Gathers what the request needs beyond P itself: namespace, versions, author, time zone
        // and description. MontarPedidoEvento gets them as plain values beside the row's options.
        TDadosPedidoEvento d;
        d.nameSpace = ConfigMsgDados.EnviarEvento.xmlns;
        d.versao = ConfigWebServices.VersaoAtrib;
        // The version on the event itself is filled just for the rows that ask for it; otherwise
        // versaoEvento keeps its default.
        if (e->versaoNoEvento)
            d.versaoEvento = d.versao;
        d.autor = c.Geral().Emitente.CNPJ;
        // The offset is worked out for the moment of the event, dhEvento, and not for the time of
        // sending, so a late request still carries the offset that belongs to its own date.
        d.fusoHorario =
            RUVeDFeUtil::TimeZoneOffset(c.WebServices().TimeZoneConf, c.WebServices().UF(), P.dhEvento);
        d.xDesc = DescricaoEventoLeiaute(P.tpEvento, ConfigWebServices.VersaoAtrib);
        const TPedidoEvento pedido = MontarPedidoEvento(P, e->opcoes, d);
        // The builder decides the Id. It is copied back before the file is saved, because the
        // file's name and the later reading of the answer both use P.ID.
        P.ID = pedido.idPedido;
        R.ArquivoEnvio = pedido.xml;
        FChave = P.chNFSe;
        R.PathNome = GravarArquivoEvento(P.ID + QStringLiteral("-pedRegEvento"), R.ArquivoEnvio.toUtf8());
        return;
    }
    // The event's code in two forms: E, with its letter, is the name of the element that holds the
    // event's data, and C, the digits alone, goes into the Id.
    const QString E = tpEventoToStr(P.tpEvento);
    const QString C = onlyDigits(E);
    // Layout 1.00 differs from the later one in three places here: the number at the end of the
    // Id, the nPedRegEvento element and the spelling of xDesc. The first two hang on this flag,
    // the third on the version handed to DescricaoEventoLeiaute.
    const bool v100 = ConfigWebServices.VersaoAtrib == QLatin1String("1.00");
    // Layout 1.00 numbers the request (three digits) and ends its Id with that number.
    P.ID = P.chNFSe + C + (v100 ? tresDigitos(P.nPedRegEvento) : QString());

    // Drops the punctuation of the configured tax id but keeps letters as well as digits, so an id
    // with letters does not lose characters and come out too short for the length test that picks
    // the author's element.
    QString autor;
    for (QChar c : Owner().Configuracoes().Geral().Emitente.CNPJ)
        if (c.isLetterOrNumber())
            autor += c;

    // The elements are appended in the order in which they have to appear in the document; a
    // schema sequence depends on that order, so a new field belongs at its place in the layout and
    // not at the end.
    TRUVeXmlDocument doc(QStringLiteral("pedRegEvento"), ConfigMsgDados.EnviarEvento.xmlns);
    TRUVeXmlNode* raiz = doc.Root();
    raiz->SetAttribute(QStringLiteral("versao"), ConfigWebServices.VersaoAtrib);
    // The children take the root's default namespace as written, without declaring it again.
    TRUVeXmlNode* inf = raiz->AddChild(QStringLiteral("infPedReg"));
    inf->SetAttribute(QStringLiteral("Id"), QStringLiteral("PRE") + P.ID);
    const auto campo = [](TRUVeXmlNode* pai, const QString& nome, const QString& valor) {
        pai->AddChild(nome)->SetContent(valor);
    };
    campo(inf, QStringLiteral("tpAmb"), QString::number(P.tpAmb));
    campo(inf, QStringLiteral("verAplic"), P.verAplic);
    // The local time is written without a zone and the offset of the issuer's state at that moment
    // is appended, so both halves must come from the same dhEvento.
    campo(inf, QStringLiteral("dhEvento"),
          P.dhEvento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
              RUVeDFeUtil::TimeZoneOffsetUF(Owner().Configuracoes().WebServices().UF(), P.dhEvento));
    // The length of the cleaned id chooses the element: 14 characters or more is a CNPJ, anything
    // shorter goes out as a CPF. An id of 11 digits therefore becomes CPFAutor.
    campo(inf, autor.size() >= 14 ? QStringLiteral("CNPJAutor") : QStringLiteral("CPFAutor"), autor);
    campo(inf, QStringLiteral("chNFSe"), P.chNFSe);
    if (v100)
        campo(inf, QStringLiteral("nPedRegEvento"), tresDigitos(P.nPedRegEvento));
    // The element named after the event holds the data of its kind. Each kind gets xDesc; the
    // switch adds the reason, and for a substitution the key of the replacing note as well.
    TRUVeXmlNode* ev = inf->AddChild(E);
    campo(ev, QStringLiteral("xDesc"), DescricaoEventoLeiaute(P.tpEvento, ConfigWebServices.VersaoAtrib));
    switch (P.tpEvento) {
    // These kinds share one shape: the reason's code as a plain number, then its text. Reason 1 is
    // written "1" here, unlike in the substitution below.
    case TtpEvento::teCancelamento:
    case TtpEvento::teAnaliseParaCancelamento:
    case TtpEvento::teRejeicaoPrestador:
    case TtpEvento::teRejeicaoTomador:
    case TtpEvento::teRejeicaoIntermediario:
        campo(ev, QStringLiteral("cMotivo"), QString::number(P.cMotivo));
        campo(ev, QStringLiteral("xMotivo"), P.xMotivo);
        break;
    case TtpEvento::teCancelamentoSubstituicao:
        // The substitution's reason code has two digits: 1 is written "01". Merging this case with
        // the one above would lose the leading zero.
        campo(ev, QStringLiteral("cMotivo"), QStringLiteral("%1").arg(P.cMotivo, 2, 10, QLatin1Char('0')));
        campo(ev, QStringLiteral("xMotivo"), P.xMotivo);
        campo(ev, QStringLiteral("chSubstituta"), P.chSubstituta);
        break;
    // The remaining kinds carry nothing but xDesc.
    default:
        break;
    }
    // OuterXml of the root gives the element alone, so the XML declaration is put in front by
    // hand. Line breaks are taken out of the whole text before it becomes the message, so what is
    // saved below is the same single-line text.
    R.ArquivoEnvio = semQuebras(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                                QString::fromUtf8(raiz->OuterXml()));
    FChave = P.chNFSe;
    R.PathNome = GravarArquivoEvento(P.ID + QStringLiteral("-pedRegEvento"), R.ArquivoEnvio.toUtf8());
}

// Reads the event document and leaves its data in R, overwriting what an earlier event put there;
// a caller with several events must copy the fields after each call. It raises on XML or values it
// cannot read, so it has to run inside a reading guard.
TtpEvento TRUVeNFSeProviderPadraoNacional::LerEvento(TNFSeWebserviceResponse& R, const QString& X,
                                                     bool AGuardarXml) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(X);
    const TRUVeXmlNode* I = filho(doc.Root(), QStringLiteral("infEvento"));
    const TRUVeXmlAttribute* atributo = I->Attributes().Items(QStringLiteral("Id"));
    const QString id = atributo ? atributo->Content() : QString();
    // The digits of the Id drop its letter prefix. What remains starts with the note's key
    // (positions 0 to 49), followed by the event's code (50 to 55).
    const QString D = onlyDigits(id);
    bool ok = false;
    const QString nSeq = textoDe(I, {QStringLiteral("nSeqEvento")});
    // toInt gives 0 for a text that is no number; the flag tells that apart from a real 0, and a
    // missing or malformed sequence stops the reading.
    R.nSeqEvento = nSeq.toInt(&ok);
    if (!ok)
        throw ERUVeDFeException(QStringLiteral("nSeqEvento inválido: ") + nSeq);
    R.Data = dataXml(textoDe(I, {QStringLiteral("dhProc")}), QStringLiteral("dhProc"));
    R.idEvento = D;
    // An event code nobody knows is no cancellation.
    const TtpEvento t = StrTotpEvento(ok, QStringLiteral("e") + D.mid(50, 6));
    // The length test matters because mid gives a shorter text, or none, when the Id is cut off.
    // An Id with fewer than 56 digits is thus treated like an unknown code, and the event has no
    // effect on the note's state.
    R.tpEvento = ok && D.size() >= 56 ? t : TtpEvento::teNenhum;
    // Callers that read a whole batch of distributed documents pass false, so the response's own
    // XML is not replaced by each event in turn. The file below is saved in both cases.
    if (AGuardarXml)
        R.XmlRetorno() = X;
    // The note's key is taken from the request embedded in the event and not cut from the Id.
    R.idNota =
        textoDe(I, {QStringLiteral("pedRegEvento"), QStringLiteral("infPedReg"), QStringLiteral("chNFSe")});
    R.PathNome = GravarArquivoEvento(D + QStringLiteral("-procEveNFSe"), X.toUtf8());
    return R.tpEvento;
}

// The plain cancellation counts for every API. A cancellation by substitution counts only if there
// is a municipal row that says so; under the national events (no row) it gives false.
bool TRUVeNFSeProviderPadraoNacional::CancelaNota(TtpEvento t) const {
    const TEventoApiMunicipal* e = EventoMunicipal();
    return t == TtpEvento::teCancelamento ||
           (e && e->substituicaoCancela && t == TtpEvento::teCancelamentoSubstituicao);
}

// Both fields are written whatever the outcome, so an event that does not cancel also clears the
// state left by a previous one. LerEvento has to finish first: if it raises, neither field is
// touched.
void TRUVeNFSeProviderPadraoNacional::LerEventoEnviado(TNFSeWebserviceResponse& R, const QString& X) {
    const bool cancelada = CancelaNota(LerEvento(R, X, true));
    R.DescSituacao = cancelada ? QStringLiteral("Nota Cancelada") : QString();
    R.SucessoCanc = cancelada;
}

// Three forms of answer, chosen by the municipal row: a batch of compressed documents, messages
// with no document, or one compressed event, which is also the form used when there is no row.
void TRUVeNFSeProviderPadraoNacional::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& R) {
    const TEventoApiMunicipal* e = EventoMunicipal();
    const TRespostaEventoApi forma = e ? e->resposta : TRespostaEventoApi::reDocumento;
    // Cleared before any reading, so an answer that fails halfway does not leave the note marked
    // as cancelled by an earlier one.
    R.SucessoCanc = false;
    R.DescSituacao.clear();
    if (forma == TRespostaEventoApi::reLote) {
        LerLoteCompactado(R, [&](const QString& X) {
            if (X.isEmpty())
                AdicionarErro(R, QStringLiteral("X211"), QStringLiteral("Não foi retornado nenhum Evento."));
            else
                LerEventoEnviado(R, X);
        });
        return;
    }
    LerResposta(R, QStringLiteral("dataHoraProcessamento"), [&](const QJsonObject& J) {
        if (forma == TRespostaEventoApi::reMensagens) {
            // No document comes back: the event is the one sent, and only an accepted one changes the note.
            // The API's answer is stamped with its processing time; without it nothing says it was
            // registered.
            if (R.Erros().Count() == 0 && !J.contains(QStringLiteral("dataHoraProcessamento"))) {
                // Reports the doubt as an error and leaves before the event's data is copied, so
                // SucessoCanc keeps the false set at the start. An answer that already has errors
                // does not come through here: those errors explain it.
                AdicionarErro(
                    R, QStringLiteral("X230"),
                    QStringLiteral("A resposta não traz o registro do evento (dataHoraProcessamento): "
                                   "consulte a nota antes de enviar o evento de novo."));
                return;
            }
            // The same object that PrepararEnviarEvento filled: its number and Id are the ones
            // that were sent, defaults included. The response must therefore be the one used for
            // the sending.
            const TpedRegEvento& P = R.InfEvento().pedRegEvento;
            R.tpEvento = P.tpEvento;
            R.nSeqEvento = P.nPedRegEvento;
            R.idEvento = P.ID;
            // LerResposta has set Sucesso from the answer's messages before this reading runs, so
            // a refused request reports its event but leaves the note's state as it was.
            const bool cancelada = R.Sucesso && CancelaNota(P.tpEvento);
            R.SucessoCanc = cancelada;
            R.DescSituacao = cancelada ? QStringLiteral("Nota Cancelada") : QString();
            return;
        }
        const QString b64 = texto(J, QStringLiteral("eventoXmlGZipB64"));
        if (b64.isEmpty()) {
            // Without the city's event nothing was registered.
            if (R.Erros().Count() == 0) {
                // Added only when the API gave no error of its own, so a refusal keeps its real
                // reason without a second message. Sucesso is taken back because LerResposta had
                // found nothing wrong with the messages.
                AdicionarErro(R, QStringLiteral("X211"), QStringLiteral("Não foi retornado nenhum Evento."));
                R.Sucesso = false;
            }
            return;
        }
        const QString X = Descompactar(b64);
        if (X.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X211"), QStringLiteral("Não foi retornado nenhum Evento."));
            return;
        }
        LerEventoEnviado(R, X);
    });
}

// --- event queries -------------------------------------------------------------------------------------

void TRUVeNFSeProviderPadraoNacional::PrepararConsultarEvento(TNFSeConsultarEventoResponse& R) {
    const QString K = R.ChaveNFSe;
    if (!conferirChaveNacional(R, K))
        return;
    const QString T = onlyDigits(tpEventoToStr(R.tpEvento));
    QString path = QStringLiteral("/nfse/") + K + QStringLiteral("/eventos");
    // Tested first because a sequence decides the form of the query by itself. The value kept in
    // FpTipoConsultaEvento is needed again when the answer is read: form 3 comes with one more
    // layer of Base64.
    if (R.nSeqEvento != 0) {
        FpTipoConsultaEvento = 3;
        path += QLatin1Char('/') + T + QLatin1Char('/') + tresDigitos(R.nSeqEvento);
    } else if (R.tpEvento == TtpEvento::teNenhum) {
        FpTipoConsultaEvento = 1;
    } else {
        FpTipoConsultaEvento = 2;
        path += QLatin1Char('/') + T;
    }
    PrepararGet(R, path);
}

void TRUVeNFSeProviderPadraoNacional::TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& R) {
    LerResposta(R, QStringLiteral("dataHoraProcessamento"), [&](const QJsonObject& J) {
        // A missing "eventos" gives an empty array, so the loop does nothing and the messages
        // already read are the whole result.
        for (const QJsonValue& v : J.value(QStringLiteral("eventos")).toArray()) {
            const QJsonObject o = v.toObject();
            TNFSeResumoCollectionItem* S = R.Resumos().Add();
            S->ChaveDFe = texto(o, QStringLiteral("chaveAcesso"));
            // The answer has the bare code; the "e" in front turns it into the form StrTotpEvento
            // takes.
            S->TipoEvento = QStringLiteral("e") + texto(o, QStringLiteral("tipoEvento"));
            bool ok = false;
            S->TipoDoc = QStringLiteral("Evento de ") + tpEventoDescricao(StrTotpEvento(ok, S->TipoEvento));
            // One event by its sequence comes Base64 twice over.
            const QString X =
                Descompactar(texto(o, QStringLiteral("arquivoXml")), FpTipoConsultaEvento == 3 ? 2 : 1);
            // An entry without a document ends the reading of the list. Its summary has already
            // been added, and so have those of the entries before it.
            if (X.isEmpty()) {
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
                return;
            }
            // A guard for each event: a document that cannot be read becomes an error of its own
            // and the loop goes on to the next. The inflating above stays outside it, so bad
            // Base64 or gzip goes to the outer guard and ends the list.
            Guardar(R, [&] { R.SucessoCanc = LerEvento(R, X, true) == TtpEvento::teCancelamento; });
        }
    });
}

// --- DF-e distribution ---------------------------------------------------------------------------------

void TRUVeNFSeProviderPadraoNacional::PrepararConsultarDFe(TNFSeConsultarDFeResponse& R) {
    if (!R.ChaveNFSe.isEmpty()) {
        if (!conferirChaveNacional(R, R.ChaveNFSe))
            return;
        PrepararGet(R, QStringLiteral("/NFSe/") + R.ChaveNFSe + QStringLiteral("/Eventos"));
        return;
    }
    // Zero is accepted; only a negative number is refused before anything is sent.
    if (R.NSU < 0) {
        AdicionarErro(R, QStringLiteral("X999"), QStringLiteral("NSU inválido: %1").arg(R.NSU));
        return;
    }
    QString path = QStringLiteral("/DFe/") + QString::number(R.NSU);
    if (!R.Cnpj.isEmpty()) {
        // The CNPJ is put into the query without any encoding, so it must be exactly 14 digits.
        // Comparing it with its own digits refuses punctuation, spaces and characters such as "&"
        // that would change the query. NSU 120 with a CNPJ gives "/DFe/120?cnpjConsulta=" and the
        // 14 digits.
        if (R.Cnpj.size() != 14 || onlyDigits(R.Cnpj) != R.Cnpj) {
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("CNPJ da consulta inválido: informe os 14 dígitos (recebido \"%1\").")
                    .arg(R.Cnpj));
            return;
        }
        path += QStringLiteral("?cnpjConsulta=") + R.Cnpj;
    }
    PrepararGet(R, path);
}

void TRUVeNFSeProviderPadraoNacional::TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& R) {
    LerResposta(R, QStringLiteral("DataHoraProcessamento"), [&](const QJsonObject& J) {
        R.Situacao = texto(J, QStringLiteral("StatusProcessamento"));
        // Any other status means there is no batch to read. It is not an error here: the caller
        // finds the status in Situacao and no summaries.
        if (R.Situacao != QLatin1String("DOCUMENTOS_LOCALIZADOS"))
            return;
        for (const QJsonValue& v : J.value(QStringLiteral("LoteDFe")).toArray()) {
            const QJsonObject o = v.toObject();
            TNFSeResumoCollectionItem* S = R.Resumos().Add();
            // Going through a variant accepts the number written as a JSON number or as text.
            S->NSU = o.value(QStringLiteral("NSU")).toVariant().toInt();
            S->ChaveDFe = texto(o, QStringLiteral("ChaveAcesso"));
            S->TipoDoc = texto(o, QStringLiteral("TipoDocumento"));
            S->TipoEvento = texto(o, QStringLiteral("TipoEvento"));
            const QString X = Descompactar(texto(o, QStringLiteral("ArquivoXml")));
            // As in the event query, the first entry without a document stops the batch, with the
            // summaries read so far kept.
            if (X.isEmpty()) {
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
                return;
            }
            Guardar(R, [&] {
                // Whatever is not a note is read as an event. LerEvento writes into the response,
                // which the next event overwrites, so its fields are copied to this entry's
                // summary at once.
                if (S->TipoDoc != QLatin1String("NFSE")) {
                    LerEvento(R, X, false);
                    S->nSeqEvento = R.nSeqEvento;
                    S->Data = R.Data;
                    S->idEvento = R.idEvento;
                    S->tpEvento = R.tpEvento;
                    S->idNota = R.idNota;
                    return;
                }
                TRUVeXmlDocument doc;
                doc.LoadFromXml(X);
                // The note is matched by the data of the DPS inside it, that is, by what the
                // issuer knew before the NFS-e had a number.
                const TRUVeXmlNode* inf =
                    filho(filho(filho(doc.Root(), QStringLiteral("infNFSe")), QStringLiteral("DPS")),
                          QStringLiteral("infDPS"));
                const QString n = textoDe(inf, {QStringLiteral("nDPS")});
                const QString serie = textoDe(inf, {QStringLiteral("serie")});
                const TRUVeXmlNode* prest = filho(inf, QStringLiteral("prest"));
                // The CNPJ comes first and the CPF is looked at only when there is none. Names are
                // compared without their prefix, so the elements are found whichever prefix the
                // document uses.
                QString docto;
                for (const auto& c : prest->Childrens())
                    if (c->LocalName() == QLatin1String("CNPJ"))
                        docto = c->Content().trimmed();
                if (docto.isEmpty())
                    for (const auto& c : prest->Childrens())
                        if (c->LocalName() == QLatin1String("CPF"))
                            docto = c->Content().trimmed();
                // Looks for the issuer's document, series and number among the loaded notes. The
                // result is handed on even when nothing matched, and AtribuirXmlNFSe's own result
                // is what gets tested before saving.
                TNotaFiscal* nota = Owner().NotasFiscais().FindByCnpjCpfSerieRps(docto, serie, n);
                nota = AtribuirXmlNFSe(nota, QString::fromUtf8(doc.Root()->OuterXml()));
                if (nota)
                    GravarArquivoNFSe(*nota);
            });
        }
    });
}

// --- municipal parameters ------------------------------------------------------------------------------

void TRUVeNFSeProviderPadraoNacional::PrepararConsultarParam(TNFSeConsultarParamResponse& R) {
    const QString d = onlyDigits(R.CodigoServico);
    const QString S = d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 2) + QLatin1Char('.') + d.mid(4, 2) +
                      QLatin1Char('.') + d.mid(6, 3);
    const QString Dt = R.Competencia.toString(QStringLiteral("yyyy-MM-dd"));
    QString path = QStringLiteral("/parametrizacao/") + QString::number(R.CodigoMunicipio);
    switch (R.tpParamMunic) {
    case TParamMunic::pmAliquota:
        path += QLatin1Char('/') + S + QLatin1Char('/') + Dt + QStringLiteral("/aliquota");
        break;
    case TParamMunic::pmHistoricoAliquota:
        path += QLatin1Char('/') + S + QStringLiteral("/historicoaliquotas");
        break;
    case TParamMunic::pmConvenio:
        path += QStringLiteral("/convenio");
        break;
    case TParamMunic::pmRegimesEspeciais:
        path += QLatin1Char('/') + S + QLatin1Char('/') + Dt + QStringLiteral("/regimes_especiais");
        break;
    case TParamMunic::pmRetencoes:
        path += QLatin1Char('/') + Dt + QStringLiteral("/retencoes");
        break;
    case TParamMunic::pmBeneficios:
        // The benefit number is the caller's text: it travels percent-encoded, one path segment.
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(R.NumeroBeneficio)) +
                QLatin1Char('/') + Dt + QStringLiteral("/beneficio");
        break;
    }
    PrepararGet(R, path);
}

namespace {

// An ISO date in the program's date-time text; a text that is no date is kept as it came.
QString dataTexto(const QJsonObject& o, const QString& nome) {
    const QString t = texto(o, nome).trimmed();
    // Examples: "2025-03-05T10:30:00" becomes "05/03/2025 10:30:00", and "2025-03-05T00:00:00"
    // becomes "05/03/2025", since midnight is taken as a date without a time.
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) {
        const QDate so = QDate::fromString(t.left(10), Qt::ISODate);
        // The length test keeps a text that merely begins with a date from being shortened to it:
        // such a text comes back whole.
        if (so.isValid() && t.size() == 10)
            return so.toString(QStringLiteral("dd/MM/yyyy"));
        return t;
    }
    return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy"))
                                   : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Appends two lines for each period of validity, directly after the lines of the item they belong
// to; the list is flat, so order is the only link between them.
void historico(QStringList& L, const QJsonObject& o) {
    for (const QJsonValue& v : o.value(QStringLiteral("historico")).toArray()) {
        const QJsonObject h = v.toObject();
        L << QStringLiteral("Data Inicial: ") + dataTexto(h, QStringLiteral("dataInicioVigencia"));
        L << QStringLiteral("Data Final: ") + dataTexto(h, QStringLiteral("dataFimVigencia"));
    }
}

// Keeps the API's value and adds its meaning: "1" gives "1 - Sim", "0" gives "0 - Não".
QString simNao(const QJsonObject& o, const QString& nome) {
    const QString v = texto(o, nome);
    return v + (v == QLatin1String("1") ? QStringLiteral(" - Sim") : QStringLiteral(" - Não"));
}

} // namespace

void TRUVeNFSeProviderPadraoNacional::TratarRetornoConsultarParam(TNFSeConsultarParamResponse& R) {
    // No time member is passed to LerResposta because this API writes the time as day/month/year
    // and not in ISO form; it is read here, with or without the hour.
    LerResposta(R, QString(), [&](const QJsonObject& J) {
        const QString dh = texto(J, QStringLiteral("dataHoraProcessamento")).trimmed();
        R.Data = QDateTime::fromString(dh, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!R.Data.isValid() && !dh.isEmpty())
            R.Data = QDateTime::fromString(dh, QStringLiteral("dd/MM/yyyy"));
        // A time that is present but unreadable raises, and LerResposta's guard turns it into an
        // error. An absent one is let through, to be weighed below together with the groups.
        if (!R.Data.isValid() && !dh.isEmpty())
            throw ERUVeDFeException(QStringLiteral("Data e hora inválida em \"dataHoraProcessamento\": ") +
                                    dh);
        QStringList& L = R.Parametros;
        // Emptied before the first check, so an answer that is refused leaves no parameters from
        // an earlier query.
        L.clear();
        // The API's answer carries its processing time (beside a message, or the groups read below): without
        // it and without any group, what came is no answer of the API's.
        bool grupo = !dh.isEmpty();
        // Presence is enough here, even with a null value; whether a group can be read is tested
        // separately by isObject further down.
        for (const char* g : {"aliquotas", "parametrosConvenio", "retencoes"})
            grupo = grupo || J.contains(QLatin1String(g));
        if (!grupo) {
            // Whatever message came is added to the error, so the caller sees what answered in the
            // API's place.
            const QString m = texto(J, QStringLiteral("mensagem")).trimmed();
            AdicionarErro(R, QStringLiteral("X230"),
                          m.isEmpty()
                              ? QStringLiteral("A resposta não traz os parâmetros do município.")
                              : QStringLiteral("A resposta não traz os parâmetros do município: ") + m);
            return;
        }
        L << QStringLiteral("Mensagem: ") + texto(J, QStringLiteral("mensagem"));
        if (J.value(QStringLiteral("aliquotas")).isObject()) {
            const QString d = onlyDigits(R.CodigoServico);
            const QString S = d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 2) + QLatin1Char('.') + d.mid(4, 2) +
                              QLatin1Char('.') + d.mid(6, 3);
            // The rates are an object whose members are named after the service code with its
            // points. A code that is not there gives an empty array and no lines.
            for (const QJsonValue& v : J.value(QStringLiteral("aliquotas")).toObject().value(S).toArray()) {
                const QJsonObject a = v.toObject();
                L << QStringLiteral("Insidencia: ") + texto(a, QStringLiteral("Incidencia"));
                L << QStringLiteral("Alíquota: ") + texto(a, QStringLiteral("Aliq"));
                L << QStringLiteral("Data Inicial: ") + dataTexto(a, QStringLiteral("DtIni"));
                L << QStringLiteral("Data Final: ") + dataTexto(a, QStringLiteral("DtFim"));
            }
        }
        // The three groups are tested one by one and not as alternatives, so an answer that brings
        // more than one has all of them listed, in this order.
        if (J.value(QStringLiteral("parametrosConvenio")).isObject()) {
            const QJsonObject c = J.value(QStringLiteral("parametrosConvenio")).toObject();
            L << QStringLiteral("Aderente ao Ambiente Nacional: ") +
                     simNao(c, QStringLiteral("aderenteAmbienteNacional"));
            L << QStringLiteral("Aderente ao Emissor Nacional: ") +
                     simNao(c, QStringLiteral("aderenteEmissorNacional"));
            L << QStringLiteral("Aderente ao MAN: ") + simNao(c, QStringLiteral("aderenteMAN"));
            L << QStringLiteral("orig Cad: ") + texto(c, QStringLiteral("origCad"));
            L << QStringLiteral("Permite Aproveitameto de Créditos: ") +
                     texto(c, QStringLiteral("permiteAproveitametoDeCreditos"));
        }
        if (J.value(QStringLiteral("retencoes")).isObject()) {
            const QJsonObject r = J.value(QStringLiteral("retencoes")).toObject();
            if (r.value(QStringLiteral("artigoSexto")).isObject()) {
                const QJsonObject a = r.value(QStringLiteral("artigoSexto")).toObject();
                L << QStringLiteral("Habilitado: ") + texto(a, QStringLiteral("habilitado"));
                historico(L, a);
            }
            // Each retention lists its own period first, then its services, each followed by the
            // history of that service.
            for (const QJsonValue& v : r.value(QStringLiteral("retencoesMunicipais")).toArray()) {
                const QJsonObject m = v.toObject();
                L << QStringLiteral("Descrição: ") + texto(m, QStringLiteral("descricao"));
                L << QStringLiteral("Data Inicial: ") + dataTexto(m, QStringLiteral("dataInicioVigencia"));
                L << QStringLiteral("Data Final: ") + dataTexto(m, QStringLiteral("dataFimVigencia"));
                for (const QJsonValue& sv : m.value(QStringLiteral("servicos")).toArray()) {
                    const QJsonObject s = sv.toObject();
                    L << QStringLiteral("Código: ") + texto(s, QStringLiteral("codigoCompleto"));
                    historico(L, s);
                }
            }
            for (const QJsonValue& v : r.value(QStringLiteral("respTrib")).toArray()) {
                const QJsonObject t = v.toObject();
                L << QStringLiteral("Tipo Inscrição: ") + texto(t, QStringLiteral("tpInsc"));
                L << QStringLiteral("Inscrição: ") + texto(t, QStringLiteral("insc"));
                historico(L, t);
            }
        }
    });
}

// --- DANFSE --------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPadraoNacional::PrepararObterDANFSE(TNFSeObterDANFSEResponse& R) {
    if (!conferirChaveNacional(R, R.ChaveNFSe))
        return;
    // Set once the key is accepted, so that the request which follows is treated as the DANFSE
    // operation.
    R.Metodo = TMetodo::tmObterDANFSE;
    PrepararGet(R, QStringLiteral("/danfse/") + R.ChaveNFSe);
}

// The order of the tests matters: an empty answer, then the not-found answer, then a PDF, and only
// what is left is read as JSON.
void TRUVeNFSeProviderPadraoNacional::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& R) {
    const QString& A = R.ArquivoRetorno;
    const QString semDanfse =
        QStringLiteral("Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
    if (A.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    // A plain text search, done before the JSON reading, so a wrong key or environment gets the
    // clear "X214" message. It depends on the exact spelling, with no spaces between the members.
    if (A.contains(QLatin1String("\"title\":\"Not Found\",\"status\":404"))) {
        AdicionarErro(R, QStringLiteral("X214"), semDanfse);
        return;
    }
    // The signature is looked for in the raw bytes, and those are what is saved; ArquivoRetorno is
    // text, and binary content does not survive a text decoding. The saving runs in the guard, so
    // a failure to write becomes an error in the response.
    if (FRetornoBytes.startsWith("%PDF-")) {
        R.Sucesso = true;
        Guardar(R, [&] { GravarArquivoPdfNFSe(R.ChaveNFSe, FRetornoBytes); });
        return;
    }
    LerResposta(R, QString(), [&](const QJsonObject& J) {
        // A JSON answer without errors holds no PDF: nothing is kept under the key's name.
        if (R.Sucesso)
            AdicionarErro(R, QStringLiteral("X214"), semDanfse);
    });
}

// --- special regime codes ------------------------------------------------------------------------------

namespace {
using RET = TnfseRegimeEspecialTributacao;
// Code and description of each regime, used by the three methods below. The codes jump from 6 to
// 9, so they are looked up and not computed from the enum's order.
const abrasf::TCodigosCidade<RET> kRegimes{
    {RET::retNenhum, "0", "0 - Nenhum"},
    {RET::retCooperativa, "1", "1 - Cooperativa"},
    {RET::retEstimativa, "2", "2 - Estimativa"},
    {RET::retMicroempresaMunicipal, "3", "3 - Microempresa Municipal"},
    {RET::retNotarioRegistrador, "4", "4 - Notário ou Registrador"},
    {RET::retISSQNAutonomos, "5", "5 - Profissional Autônomo"},
    {RET::retSociedadeProfissionais, "6", "6 - Sociedade de Profissionais"},
    {RET::retOutros, "9", "9 - Outros"},
};
} // namespace

QString TRUVeNFSeProviderPadraoNacional::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) {
    return kRegimes.Codigo(t);
}

TnfseRegimeEspecialTributacao
TRUVeNFSeProviderPadraoNacional::StrToRegimeEspecialTributacao(bool& ok, const QString& s) {
    // retNenhum goes in as the default and is also the real value of code "0", so a caller has to
    // look at ok to tell an unknown code from no regime.
    return kRegimes.ValorExato(ok, s, RET::retNenhum);
}

QString TRUVeNFSeProviderPadraoNacional::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) {
    return kRegimes.Descricao(t);
}

} // namespace talvex::nfse
