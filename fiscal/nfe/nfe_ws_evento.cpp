/*
 * Turns the caller's event batch into a signed message and brings the answer back into the same
 * batch. DefinirURL takes the environment, layout and address from the first event, and
 * DefinirDadosMsg relies on them. DefinirDadosMsg writes a copy of the batch, cuts it into single
 * events, signs them one by one and keeps the signed texts in FEnviados. TratarResposta pairs
 * answers with events by key, type and sequence, and takes the signed text at the event's index to
 * build procEventoNFe. Refusals before sending are thrown, while a batch that was not accepted
 * makes TratarResposta return false.
 */
#include "fiscal/nfe/nfe_ws_evento.h"

#include "fiscal/dfe/comp_mapa.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/integrador.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/ret_evento_nfe.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace RUVeNFeConversao;

namespace talvex::nfe {

// A type without a row falls back to schErro, and DefinirDadosMsg refuses a batch that holds one.
// A new event type therefore needs a row here, and also a case in eventoDestinoDoTipo unless the
// national authority takes it.
TSchemaNFe schemaDoEvento(TRUVeTipoEvento ATipo) {
    using E = TRUVeTipoEvento;
    using S = TSchemaNFe;
    static constexpr std::pair<E, S> kSchemas[] = {
        {E::teCCe, S::schEnvCCe},
        {E::teCancelamento, S::schcancNFe},
        {E::teManifDestConfirmacao, S::schManifDestConfirmacao},
        {E::teManifDestCiencia, S::schManifDestCiencia},
        {E::teManifDestDesconhecimento, S::schManifDestDesconhecimento},
        {E::teManifDestOperNaoRealizada, S::schManifDestOperNaoRealizada},
        {E::teEPECNFe, S::schEnvEPEC},
        {E::tePedProrrog1, S::schPedProrrog1},
        {E::tePedProrrog2, S::schPedProrrog2},
        {E::teCanPedProrrog1, S::schCanPedProrrog1},
        {E::teCanPedProrrog2, S::schCanPedProrrog2},
        {E::teCancSubst, S::schCancSubst},
        {E::teComprEntregaNFe, S::schCompEntrega},
        {E::teCancComprEntregaNFe, S::schCancCompEntrega},
        {E::teAtorInteressadoNFe, S::schAtorInteressadoNFe},
        {E::teInsucessoEntregaNFe, S::schInsucessoEntregaNFe},
        {E::teCancInsucessoEntregaNFe, S::schCancInsucessoEntregaNFe},
        {E::teConcFinanceira, S::schConcFinanceira},
        {E::teCancConcFinanceira, S::schCancConcFinanceira},
        {E::teCancGenerico, S::schCancGenerico},
        {E::tePagIntegLibCredPresAdq, S::schPagIntegLibCredPresAdq},
        {E::teImporALCZFM, S::schImporALCZFM},
        {E::tePerecPerdaRouboFurtoTranspContratFornec, S::schPerecPerdaRouboFurtoTranspContratFornec},
        {E::teFornecNaoRealizPagAntec, S::schFornecNaoRealizPagAntec},
        {E::teSolicApropCredPres, S::schSolicApropCredPres},
        {E::teDestItemConsPessoal, S::schDestItemConsPessoal},
        {E::tePerecPerdaRouboFurtoTranspContratAqu, S::schPerecPerdaRouboFurtoTranspContratAqu},
        {E::teAceiteDebitoApuracaoNotaCredito, S::schAceiteDebitoApuracaoNotaCredito},
        {E::teImobilizacaoItem, S::schImobilizacaoItem},
        {E::teSolicApropCredCombustivel, S::schSolicApropCredCombustivel},
        {E::teSolicApropCredBensServicos, S::schSolicApropCredBensServicos},
        {E::teManifPedTransfCredIBSSucessao, S::schManifPedTransfCredIBSSucessao},
        {E::teManifPedTransfCredCBSSucessao, S::schManifPedTransfCredCBSSucessao},
        {E::teAtualizacaoDataPrevisaoEntrega, S::schAtualizacaoDataPrevisaoEntrega}};
    return talvex::dfe::mapear(ATipo, kSchemas, S::schErro);
}

} // namespace talvex::nfe

namespace {

using E = TRUVeTipoEvento;

// The authority of the national environment, the Rio Grande do Sul virtual one, or the key's own.
enum class EventoDestino { Chave, SVRS, AN };

// Chooses the receiver by type alone, except for teConcFinanceira and teCancConcFinanceira, where
// the configured model also counts. DefinirURL turns the result into the uf it looks up.
EventoDestino eventoDestinoDoTipo(TRUVeTipoEvento tipo, TDFeModeloDF modeloConfigurado) {
    switch (tipo) {
    case E::teCCe:
    case E::teCancelamento:
    case E::tePedProrrog1:
    case E::tePedProrrog2:
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
    case E::teCancSubst:
        return EventoDestino::Chave;
    case E::teInsucessoEntregaNFe:
    case E::teCancInsucessoEntregaNFe:
        return EventoDestino::SVRS;
    case E::teConcFinanceira:
    case E::teCancConcFinanceira:
        // The model configured in the component decides here, not the one inside the key: moNFe
        // goes to SVRS, another model stays with the uf DefinirURL already found.
        return modeloConfigurado == TDFeModeloDF::moNFe ? EventoDestino::SVRS : EventoDestino::Chave;
    case E::teCancGenerico:
    case E::tePagIntegLibCredPresAdq:
    case E::teImporALCZFM:
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
    case E::teFornecNaoRealizPagAntec:
    case E::teSolicApropCredPres:
    case E::teDestItemConsPessoal:
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
    case E::teAceiteDebitoApuracaoNotaCredito:
    case E::teImobilizacaoItem:
    case E::teSolicApropCredCombustivel:
    case E::teSolicApropCredBensServicos:
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
    case E::teAtualizacaoDataPrevisaoEntrega:
        return EventoDestino::SVRS;
    default:
        // Of the types schemaDoEvento knows, the four recipient manifestations, EPEC, the delivery
        // proof with its cancelling and teAtorInteressadoNFe end up here. A type added without a
        // case of its own is sent to AN too.
        return EventoDestino::AN;
    }
}

// The XML declaration at the head of a text, if any, and the text without it.
QString eventoSemDeclaracao(const QString& xml, QString* declaracao = nullptr) {
    // With no leading declaration, or one that is never closed, the text comes back untouched,
    // outer blanks included.
    const QString t = xml.trimmed();
    if (!t.startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype fim = t.indexOf(QLatin1String("?>"));
    if (fim < 0)
        return xml;
    // Keeps the first declaration found: DefinirDadosMsg passes the same string for every event,
    // so later ones are cut off and dropped.
    if (declaracao && declaracao->isEmpty())
        *declaracao = t.left(fim + 2);
    return t.mid(fim + 2);
}

// The events of a written batch, each from "<evento " to its "</evento>".
QStringList eventoSegmentos(const QString& lote) {
    // The space in the opening mark keeps longer tag names that begin with evento from matching.
    // Pieces come out in the order written, which DefinirDadosMsg uses as the event's index. An
    // event without a closing tag ends the scan and is not returned.
    QStringList r;
    const QLatin1String abre("<evento "), fecha("</evento>");
    for (qsizetype i = lote.indexOf(abre); i >= 0; i = lote.indexOf(abre, i)) {
        const qsizetype f = lote.indexOf(fecha, i);
        if (f < 0)
            break;
        r << lote.mid(i, f + fecha.size() - i);
        i = f + fecha.size();
    }
    return r;
}

QString eventoEntre(const QString& texto, const QRegularExpression& re) {
    return re.match(texto).captured(1);
}

// An event answered with another status still has its answer recorded, but gets no procEventoNFe
// and no saved file.
bool eventoProcessado(int cStat) {
    return cStat == 135 || cStat == 136 || cStat == 155;
}

// The schema of the whole event of a type (its sequence, its detail), where the package has one.
QString eventoSchemaProprio(TRUVeTipoEvento ATipo) {
    // An empty name means the type skips the check made before signing; it still goes through the
    // message and detail checks afterwards.
    switch (ATipo) {
    case TRUVeTipoEvento::teCCe:
        return QStringLiteral("CCe");
    default:
        return QString();
    }
}

} // namespace

// FEvento refers to the caller's batch and is no copy: ids, answers and processed XML are written
// straight into it, so the batch has to outlive this object.
TNFeEnvEvento::TNFeEnvEvento(TRUVeNFe* AOwner, RUVeEventoNFe::TEventoNFe& AEvento)
    : ServicoDeEvento(AOwner, Identidade{"TNFeEnvEvento", TStatusRUVeNFe::stNFeEvento, TLayOut::LayNFeEvento,
                                         "ped-eve", "eve"}),
      FEvento(AEvento) {}

// Defined here because the header only forward-declares TRetEventoNFe, and destroying the
// unique_ptr that holds the answer needs the complete type.
TNFeEnvEvento::~TNFeEnvEvento() = default;

// Drops the signed texts along with the base state, so that a later answer cannot be paired with
// events of an earlier send. The caller's batch is left alone.
void TNFeEnvEvento::Clear() {
    ServicoDeEvento::Clear();
    FCNPJ.clear();
    FIE.clear();
    FEnviados.clear();
}

// The whole batch goes to one address, chosen from the environment, key and type of the first
// event; later events are not looked at. An empty batch is refused before that first event is
// read.
void TNFeEnvEvento::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    if (FEvento.Evento.Count() == 0)
        GerarException(talvex::dfe::evento::semEventosNoLote());
    const RUVeEventoNFe::TInfEvento& ev = FEvento.Evento[0]->InfEvento;
    TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    FPLayout = TLayOut::LayNFeEvento;
    FCNPJ = ev.CNPJ;
    FTpAmb = ev.tpAmb;
    FIE = ev.detEvento.IE;
    const TDFeModeloDF modelo = ModeloDaChave(ev.chNFe);

    QString uf;
    // Contingency replaces the state of the key. Otherwise the first two digits of the key decide:
    // for a key written as NFe3524..., onlyDigits drops the letters and 35 goes to CodigoParaUF.
    // The switch below may still overwrite the result with SVRS or AN.
    if (c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCAN)
        uf = QStringLiteral("SVC-AN");
    else if (c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCRS)
        uf = QStringLiteral("SVC-RS");
    else
        uf = RUVeDFeConversao::CodigoParaUF(talvex::dfe::onlyDigits(ev.chNFe).left(2).toInt());

    // Under state code 35 with NFC-e configured, an EPEC has its own layout and keeps the uf found
    // above. Elsewhere it falls to the default destination and goes to AN with the national
    // layout.
    if (ev.tpEvento == E::teEPECNFe && c.WebServices().UFCodigo() == 35 &&
        c.Geral().ModeloDF() == TDFeModeloDF::moNFCe) {
        FPLayout = TLayOut::LayNFCeEPEC;
    } else {
        switch (eventoDestinoDoTipo(ev.tpEvento, c.Geral().ModeloDF())) {
        case EventoDestino::Chave:
            break;
        case EventoDestino::SVRS:
            uf = QStringLiteral("SVRS");
            break;
        case EventoDestino::AN:
            FPLayout = TLayOut::LayNFeEventoAN;
            uf = QStringLiteral("AN");
            break;
        }
    }

    // The model of the key picks the table's section (NF-e or NFC-e) for the lookup.
    TGeralConfNFe& g = c.Geral();
    // The model sits in the configuration the whole component shares, so it is switched for the
    // lookup and put back on both ways out. Left switched after an exception, it would mislead
    // whatever reads the configuration next.
    const TDFeModeloDF antes = g.ModeloDF();
    g.SetModeloDF(modelo);
    try {
        LerEndereco(uf, false);
    } catch (...) {
        g.SetModeloDF(antes);
        throw;
    }
    g.SetModeloDF(antes);
}

// Below 4.00 both names are overwritten and the action equals the service. From 4.00 on only
// blanks are filled, so values set since DefinirURL cleared them are kept. The action is built
// from the service, which must be settled first.
void TNFeEnvEvento::DefinirServicoEAction() {
    const QString ns = ObterNameSpaceWsdl();
    if (VersaoDF() < TDFeVersaoDF::ve400) {
        Servico = ns + QStringLiteral("RecepcaoEvento");
        SoapAction = Servico;
        return;
    }
    if (Servico.isEmpty())
        Servico = ns + QStringLiteral("NFeRecepcaoEvento4");
    if (SoapAction.isEmpty())
        SoapAction = Servico + QStringLiteral("/nfeRecepcaoEvento");
}

// When the first event is a cancellation, the data of the first loaded document goes along, its
// version and total with two decimals and a point (150.5 becomes 150.50). With no document loaded,
// only the method name is set here.
void TNFeEnvEvento::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    TRUVeIntegrador* integrador = FPDFeOwner->Integrador();
    if (!integrador)
        return;
    TNotasFiscais& notas = Dono()->NotasFiscais();
    if (FEvento.Evento.Count() > 0 && FEvento.Evento[0]->InfEvento.tpEvento == E::teCancelamento &&
        notas.Count() > 0) {
        const TNFe& d = notas[0]->NFe();
        integrador->Parametros.SetValues(QStringLiteral("versaoDados"),
                                         QString::number(d.infNFe.Versao, 'f', 2));
        integrador->Parametros.SetValues(QStringLiteral("NumeroNFCe"), talvex::dfe::onlyDigits(d.infNFe.ID));
        integrador->Parametros.SetValues(QStringLiteral("DataHoraNFCeGerado"),
                                         d.Ide.dEmi.toString(QStringLiteral("yyyyMMddhhmmss")));
        integrador->Parametros.SetValues(QStringLiteral("ValorNFCe"),
                                         QString::number(d.Total.ICMSTot.vNF.toDouble(), 'f', 2));
    }
    integrador->SetNomeMetodo(QStringLiteral("RecepcaoEvento"),
                              ConfiguracoesDaFamilia().WebServices().AmbienteCodigo() == 2);
}

// Works in stages: write a copy of the batch, cut out the events, check them, sign them, rebuild
// the message, then check message and details. DefinirURL must have run, as FPLayout and FTpAmb
// come from it.
void TNFeEnvEvento::DefinirDadosMsg() {
    FEnviados.clear();
    RUVeEventoNFe::TEventoNFe lote;
    lote.idLote = idLote;
    // Each event is checked against the detail schema of its own type, so that a batch may mix types.
    std::vector<TSchemaNFe> schemas;
    for (int i = 0; i < FEvento.Evento.Count(); ++i) {
        const RUVeEventoNFe::TInfEvento& de = FEvento.Evento[i]->InfEvento;
        RUVeEventoNFe::TInfEvento& para = lote.Evento.New()->InfEvento;
        // The writer writes of the detail only what the type's layout holds.
        para.Assign(de);
        para.SetcOrgao(de.cOrgao());
        // Every event gets the environment of the first one, the same that TratarResposta later
        // demands of the answer.
        para.tpAmb = FTpAmb;
        schemas.push_back(talvex::nfe::schemaDoEvento(de.tpEvento));
    }
    lote.Versao = VersaoServico;
    CopiarOpcoesParaWriter(lote.Opcoes());
    lote.GerarXml();
    const QString escrito = lote.XmlEnvio;

    // Splits the written batch into the head, up to the first event, and the events, up to the
    // closing envEvento tag. That tag is put back after the signed events.
    const qsizetype inicio = escrito.indexOf(QLatin1String("<evento "));
    const qsizetype fimLote = escrito.lastIndexOf(QLatin1String("</envEvento>"));
    const QString cabecalho = inicio >= 0 ? escrito.left(inicio) : escrito;
    const QString eventos =
        inicio >= 0 ? escrito.mid(inicio, (fimLote > inicio ? fimLote : escrito.size()) - inicio) : QString();
    const QStringList segmentos = eventoSegmentos(eventos);

    // Each event is held to its type's own schema before anything is signed, an empty signature in the place
    // the signer fills: what the authority would refuse is never signed.
    const int versaoEvento = talvex::nfe::versaoInteira(VersaoServico.toDouble());
    for (qsizetype i = 0; i < segmentos.size() && i < FEvento.Evento.Count(); ++i) {
        const RUVeEventoNFe::TInfEvento& ev = FEvento.Evento[int(i)]->InfEvento;
        const QString proprio = eventoSchemaProprio(ev.tpEvento);
        if (proprio.isEmpty())
            continue;
        QString pasta = ConfiguracoesDaFamilia().Arquivos().PathSchemas();
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        const QString arquivo = pasta + proprio + QStringLiteral("_v") +
                                talvex::nfe::versaoTexto(versaoEvento) + QStringLiteral(".xsd");
        // With no such file in the schema folder only this early check is skipped.
        if (!QFileInfo::exists(arquivo))
            continue;
        static const QRegularExpression id(QStringLiteral("Id=\"([^\"]*)\""));
        QString evento = segmentos[i];
        // Cut out of the batch, the event has lost the namespace it may inherit from envEvento,
        // and a schema check of the piece alone would not recognise its elements.
        if (!evento.contains(QLatin1String("xmlns=")))
            evento.insert(int(QStringLiteral("<evento").size()),
                          QStringLiteral(" xmlns=\"") + Dono()->GetNameSpaceURI() + QLatin1Char('"'));
        // The placeholder becomes the last child of evento and refers to the Id found in it. It
        // goes into this local copy only; the signer is given the untouched segment.
        evento.insert(evento.lastIndexOf(QLatin1String("</evento>")),
                      RUVeDFeUtil::GerarElementoAssinatura(eventoEntre(evento, id), true, QString(),
                                                           TSSLDgst::dgstSHA1, QString(), false));
        QString erro;
        if (SSL().Validar(evento, arquivo, erro))
            continue;
        // Reached once the schema has refused the event: with nSeqEvento 21 the user reads about
        // the limit of 20 instead of a bare schema error.
        if (ev.tpEvento == TRUVeTipoEvento::teCCe && ev.nSeqEvento > 20)
            throw ERUVeNFeException(
                QStringLiteral(
                    "A Carta de Correção nº %1 não pode ser enviada: o leiaute admite no máximo 20 "
                    "cartas de correção por NF-e (nSeqEvento de 1 a 20). Nada foi assinado nem "
                    "enviado.")
                    .arg(ev.nSeqEvento));
        throw ERUVeNFeException(QStringLiteral("Falha na validação do Evento antes da assinatura: ") +
                                (erro.isEmpty() ? QStringLiteral("evento fora do schema") : erro));
    }

    QString declaracao, assinados;
    // AssinarXML leaves its result in DadosMsg, so each turn overwrites the last and the text has
    // to be collected at once. FEnviados grows in event order, which lets TratarResposta find a
    // signed text by index.
    for (const QString& segmento : segmentos) {
        AssinarXML(segmento, QStringLiteral("evento"), QStringLiteral("infEvento"),
                   QStringLiteral("Falha ao assinar o Envio de Evento "));
        // One declaration heads the message, whatever the signer puts before each event.
        const QString assinado = eventoSemDeclaracao(DadosMsg, &declaracao).trimmed();
        FEnviados.push_back({assinado});
        assinados += assinado;
    }
    DadosMsg = declaracao + cabecalho + assinados + QStringLiteral("</envEvento>");

    const int versao = talvex::nfe::versaoInteira(VersaoServico.toDouble());
    Msg.clear();
    // A type without a detail schema is not sent: nothing could check what goes out.
    const bool semSchema = schemas.empty() || std::any_of(schemas.begin(), schemas.end(), [](TSchemaNFe s) {
                               return s == TSchemaNFe::schErro;
                           });
    // An empty list counts as lacking a schema, since any_of alone would answer false for it. A
    // refusal without text gets a default one, because an empty Msg is read below as success.
    if (semSchema)
        Msg = QStringLiteral("Schema do Evento não foi definido");
    else if (!SSL().Validar(DadosMsg, Dono()->GerarNomeArqSchema(FPLayout, versao), Msg) && Msg.isEmpty())
        Msg = QStringLiteral("mensagem fora do schema");
    if (!Msg.isEmpty())
        throw ERUVeNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + Msg);

    // The dot has to match line breaks too, or a detail written over several lines would not be
    // found and an empty one would be checked in its place.
    static const QRegularExpression detalhe(QStringLiteral("<detEvento[^>]*>(.*)</detEvento>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (qsizetype i = 0; i < segmentos.size() && i < qsizetype(schemas.size()); ++i) {
        const QString det = QStringLiteral("<detEvento versao=\"") + VersaoServico +
                            QStringLiteral("\" xmlns=\"") + Dono()->GetNameSpaceURI() +
                            QStringLiteral("\">") + eventoEntre(segmentos[i], detalhe) +
                            QStringLiteral("</detEvento>");
        QString erroDetalhe;
        if (!SSL().Validar(det, Dono()->GerarNomeArqSchemaEvento(schemas[size_t(i)], versao), erroDetalhe)) {
            Msg = erroDetalhe;
            throw ERUVeNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + Msg);
        }
    }

    // The caller's events receive the ids of the written copy only now that every check has
    // passed. TratarResposta names the saved files after them.
    for (int i = 0; i < FEvento.Evento.Count() && i < lote.Evento.Count(); ++i)
        FEvento.Evento[i]->InfEvento.id = lote.Evento[i]->InfEvento.id;
}

// Joins the signed request and the answer of one event. The infEvento is cut verbatim from the
// signed text, because the signature's digest covers it and writing it anew could break the match.
// The Signature tag is rebuilt around its inner content, with its namespace declared.
QString TNFeEnvEvento::processado(const Enviado& AEnviado, const QString& AInfRetorno,
                                  const QString& AVersao) const {
    static const QRegularExpression inf(QStringLiteral("(<infEvento[\\s>].*</infEvento>)"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression assinatura(QStringLiteral("<Signature[^>]*>(.*)</Signature>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QString ns = Dono()->GetNameSpaceURI();
    return QStringLiteral("<procEventoNFe versao=\"") + AVersao + QStringLiteral("\" xmlns=\"") + ns +
           QStringLiteral("\"><evento versao=\"") + AVersao + QStringLiteral("\">") +
           eventoEntre(AEnviado.assinado, inf) + QStringLiteral("<Signature xmlns=\"") +
           QLatin1String(talvex::dfe::xmldsig::Namespace) + QStringLiteral("\">") +
           eventoEntre(AEnviado.assinado, assinatura) +
           QStringLiteral("</Signature></evento><retEvento versao=\"") + AVersao + QStringLiteral("\">") +
           AInfRetorno + QStringLiteral("</retEvento></procEventoNFe>");
}

// Checks first and copies afterwards, so the header fields and the events' answers are filled only
// from an answer that belongs to this request. True means the batch was accepted, even if single
// events were refused: the caller has to look at the RetInfEvento of each event.
bool TNFeEnvEvento::TratarResposta() {
    using namespace talvex::dfe;
    FEvento.idLote = idLote;
    RetWS = conteudoDoElemento(RetornoWS,
                               {QStringLiteral("nfeRecepcaoEventoResult"),
                                QStringLiteral("nfeRecepcaoEventoNFResult"), QStringLiteral("nfeResultMsg")});
    VerificarRetornoVazio();
    FEventoRetorno = std::make_unique<RUVeEventoNFe::TRetEventoNFe>();
    RUVeEventoNFe::TRetEventoNFe& ret = *FEventoRetorno;
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta do webservice:\r\n") + RetWS);
    // Nothing of an answer for another environment or for events of other documents is taken.
    talvex::nfe::conferirAmbienteDaResposta(FTpAmb, ret.tpAmb);
    for (int j = 0; j < ret.retEvento.Count(); ++j) {
        const RUVeEventoNFe::TRetInfEvento& r = ret.retEvento[j]->RetInfEvento;
        talvex::nfe::conferirAmbienteDaResposta(FTpAmb, r.tpAmb);
        const QString chave = onlyDigits(r.chNFe);
        // An answer without a key cannot be tied to a document and is let through; the pairing
        // below will not give it to an event that has a key.
        bool pedida = chave.isEmpty();
        for (int i = 0; i < FEvento.Evento.Count() && !pedida; ++i)
            pedida = onlyDigits(FEvento.Evento[i]->InfEvento.chNFe) == chave;
        if (!pedida)
            talvex::nfe::conferirChaveDaResposta(
                FEvento.Evento.Count() > 0 ? FEvento.Evento[0]->InfEvento.chNFe : QString(), chave);
    }
    lerCabecalho();
    Msg = FxMotivo;
    // Another status ends here with the header and Msg filled, and the events keep the
    // RetInfEvento they had.
    if (FcStat != 128)
        return false;

    // Each answer's infEvento written alone, its namespace declared on it.
    QStringList infRetorno;
    {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(RetWS);
        for (const TRUVeXmlNode* r : filhosQualquerNs(doc.Root(), QStringLiteral("retEvento")))
            if (const TRUVeXmlNode* inf = filhoQualquerNs(r, QStringLiteral("infEvento")))
                infRetorno << talvex::nfe::serializarElemento(inf);
    }

    TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    const QString versao = Dono()->LerVersaoDeParams(TLayOut::LayNFeEvento);
    // Marks answers already taken, so that two events with the same key, type and sequence do not
    // share one.
    std::vector<bool> usado(size_t(ret.retEvento.Count()), false);
    for (int i = 0; i < FEvento.Evento.Count(); ++i) {
        RUVeEventoNFe::TInfEventoCollectionItem& item = *FEvento.Evento[i];
        const RUVeEventoNFe::TInfEvento& ev = item.InfEvento;
        const QString chave = onlyDigits(ev.chNFe);
        // The answer of this event: its key, type and sequence; an answer that leaves type and sequence out
        // (some rejections do) is taken by the first event of its key.
        int achado = -1;
        // For one event, the exact pass goes over all the answers before the loose one starts. If
        // corrections 1 and 2 of one key are answered in the order 2, 1, event 1 skips the first
        // answer and takes the second, which leaves the first for event 2. An event with no answer
        // keeps its old RetInfEvento.
        for (int pass = 0; pass < 2 && achado < 0; ++pass) {
            for (int j = 0; j < ret.retEvento.Count() && achado < 0; ++j) {
                const RUVeEventoNFe::TRetInfEvento& r = ret.retEvento[j]->RetInfEvento;
                if (usado[size_t(j)] || onlyDigits(r.chNFe) != chave)
                    continue;
                const bool exato = r.tpEvento == ev.tpEvento && r.nSeqEvento == ev.nSeqEvento;
                const bool semTipo = r.tpEvento == E::teNaoMapeado && r.nSeqEvento == 0;
                if (pass == 0 ? exato : semTipo)
                    achado = j;
            }
        }
        if (achado < 0)
            continue;
        usado[size_t(achado)] = true;
        RUVeEventoNFe::TRetInfEvento& r = ret.retEvento[achado]->RetInfEvento;
        RUVeEventoNFe::TRetInfEvento& meu = item.RetInfEvento;
        meu.registrar(r);
        if (!eventoProcessado(r.cStat) || size_t(i) >= FEnviados.size())
            continue;

        // The signed text goes by the event's index and the answer by its own, as the two lists
        // may be in different orders.
        QString xml = processado(FEnviados[size_t(i)], infRetorno.value(achado), versao);
        if (c.Arquivos().SalvarEvento) {
            const RUVeEventoNFe::TInfEvento& primeiro = FEvento.Evento[0]->InfEvento;
            const QString pasta =
                QDir(c.Arquivos().GetPathEvento(primeiro.tpEvento, ev.CNPJ, ev.detEvento.IE)).absolutePath() +
                QLatin1Char('/');
            const QString nome = onlyDigits(ev.id) + QStringLiteral("-procEventoNFe.xml");
            Dono()->Gravar(nome, xml.toUtf8(), pasta);
            r.NomeArquivo = pasta + nome;
            meu.NomeArquivo = r.NomeArquivo;
        }
        // Added after the save: Gravar gets the bare procEventoNFe, while the XML handed to the
        // caller starts with the declaration.
        xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml;
        r.XML = xml;
        meu.XML = xml;
    }
    return true;
}

// Needs the answer object that TratarResposta creates. When the answer holds no event, a null
// registration time is passed.
QString TNFeEnvEvento::GerarMsgLog() {
    const RUVeEventoNFe::TRetEventoNFe& r = *FEventoRetorno;
    return talvex::dfe::evento::msgLogEnvioEvento(
        r.versao, r.tpAmb, r.verAplic, r.cStat, r.xMotivo,
        r.retEvento.Count() > 0 ? &r.retEvento[0]->RetInfEvento.dhRegEvento : nullptr);
}
