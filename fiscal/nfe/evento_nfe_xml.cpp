// The writer of a batch of NF-e event requests (envEvento): the common identification of each event and the
// detail of the event types that predate the tax reform. The tax-reform details are in
// evento_nfe_xml_reforma.cpp.

#include "fiscal/nfe/evento_nfe_xml.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_evento.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "platform/xml/xml_util.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::dfe::GrupoWriter;

namespace talvex::nfe::evento {

using E = TRUVeTipoEvento;

// The file name endings particular to these four types. ObterNomeArquivo hands this table to
// nomeArquivo together with the common one.
const talvex::dfe::evento::ArquivoEvento arquivos[] = {
    {E::teEPECNFe, "-ped-epec.xml", false},
    {E::teComprEntregaNFe, "-comp-entr.xml", false},
    {E::teCancComprEntregaNFe, "-can-entr.xml", false},
    {E::teAtorInteressadoNFe, "-ator-inter.xml", false},
};

// Turns a moment into the text of a date-time field. The state uf matters only for a moment
// without an offset of its own. 30 December 1899 is day zero of Delphi's date type and so counts
// as not given.
QString dataHora(const QDateTime& momento, const QString& uf) {
    // A moment not given stays empty: the required elements then say so in an alert, the optional ones are
    // left out.
    if (!momento.isValid() || momento.date() == QDate(1899, 12, 30))
        return QString();
    // An instant read with its offset is written as it stands, so that it never moves.
    if (momento.timeSpec() == Qt::OffsetFromUTC || momento.timeSpec() == Qt::UTC)
        return talvex::nfe::dataHoraComOffset(momento, 0);
    // The clock reading is kept and only the state's offset is added behind it: 14:30 stays 14:30
    // whatever the offset. The moment is passed along because an offset may depend on the date.
    return momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           RUVeDFeUtil::TimeZoneOffset(RUVeDFeUtil::TimeZoneConfGlobal(), uf, momento);
}

// Gives the digits of the author's CNPJ or CPF. A document given in the event wins; the access key
// is consulted only when that one has no digits.
QString documentoDoAutor(const RUVeEventoNFe::TInfEvento& inf) {
    QString doc = talvex::dfe::onlyDigits(inf.CNPJ);
    const QString chave = talvex::dfe::onlyDigits(inf.chNFe);
    if (!doc.isEmpty())
        return doc;
    // The issuer's fourteen positions of the key; an individual issues series 910 to 969 with the CPF behind
    // three zeros, except in the recipient's manifestations, where the author is the company.
    doc = chave.mid(6, 14);
    // The series stands in positions 22 to 24 of the key, counted from zero. In a key too short to
    // have them the conversion gives 0, which is outside the range tested below.
    const int serie = chave.mid(22, 3).toInt();
    const bool manifestacao =
        inf.tpEvento == E::teManifDestConfirmacao || inf.tpEvento == E::teManifDestCiencia ||
        inf.tpEvento == E::teManifDestDesconhecimento || inf.tpEvento == E::teManifDestOperNaoRealizada;
    // With series 920 and the issuer positions 00011122233344, the result is the eleven digits
    // 11122233344. The size test keeps the cut away from an incomplete key.
    if (doc.size() == 14 && serie >= 910 && serie <= 969 && !manifestacao)
        doc = doc.mid(3);
    return doc;
}

// The one list of reform types. It decides which writer GerarDetEvento calls, keeps the accents
// through semRetirarAcentos and admits the type through temDetalhe, so a new reform type is
// entered here and not in those functions.
bool ehReforma(TRUVeTipoEvento tipo) {
    switch (tipo) {
    case E::tePagIntegLibCredPresAdq:
    case E::teImporALCZFM:
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
    case E::teFornecNaoRealizPagAntec:
    case E::teAtualizacaoDataPrevisaoEntrega:
    case E::teSolicApropCredPres:
    case E::teDestItemConsPessoal:
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
    case E::teAceiteDebitoApuracaoNotaCredito:
    case E::teImobilizacaoItem:
    case E::teSolicApropCredCombustivel:
    case E::teSolicApropCredBensServicos:
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
        return true;
    default:
        return false;
    }
}

// Lists the types whose detail keeps its accents even when the caller asked for their removal.
bool semRetirarAcentos(TRUVeTipoEvento tipo) {
    return tipo == E::teAtorInteressadoNFe || tipo == E::teCancConcFinanceira || ehReforma(tipo);
}

// The gate of GerarDetEvento: a type that is not admitted here gets no detEvento at all. A type
// added here also needs a case in one of the detail writers, or its detEvento would have no
// fields.
bool temDetalhe(TRUVeTipoEvento tipo) {
    switch (tipo) {
    case E::teCCe:
    case E::teCancelamento:
    case E::teManifDestConfirmacao:
    case E::teManifDestCiencia:
    case E::teManifDestDesconhecimento:
    case E::teManifDestOperNaoRealizada:
    case E::teCancSubst:
    case E::teEPECNFe:
    case E::tePedProrrog1:
    case E::tePedProrrog2:
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
    case E::teComprEntregaNFe:
    case E::teCancComprEntregaNFe:
    case E::teAtorInteressadoNFe:
    case E::teInsucessoEntregaNFe:
    case E::teCancInsucessoEntregaNFe:
    case E::teConcFinanceira:
    case E::teCancConcFinanceira:
    case E::teCancGenerico:
        return true;
    default:
        return ehReforma(tipo);
    }
}

} // namespace talvex::nfe::evento

namespace RUVeEventoNFe {

namespace ev = talvex::nfe::evento;
using E = TRUVeTipoEvento;

// Builds the batch from the root down: the root, the batch number, the events in list order and
// then the closing step, which must come after the last child. The pointer r is only borrowed from
// the document that iniciar starts.
bool TEventoNFe::GerarXml() {
    TRUVeXmlNode* r = iniciar(QStringLiteral("envEvento"), QLatin1String(talvex::nfe::layout::Namespace));
    // escreverValor can give back no node, hence the test before the node is moved into the tree.
    if (Node lote = talvex::dfe::escreverValor(*this, f::envEvento::idLote, idLote, 1))
        r->AppendChild(std::move(lote));
    for (int i = 0; i < Evento.Count(); ++i)
        r->AppendChild(GerarEvento(*Evento[i]));
    // The count is checked after the loop, so events beyond the twentieth are still written.
    AlertarMaximo(QStringLiteral("evento"), Evento.Count(), 20);
    concluir();
    return true;
}

TEventoNFe::Node TEventoNFe::GerarEvento(TInfEventoCollectionItem& AEvento) {
    TInfEvento& inf = AEvento.InfEvento;
    // The id is built from type, key and sequence and stored in the event, which is why the item
    // is taken by non-const reference. It must be set before GerarInfEvento, which reads it.
    inf.id = identificador(inf.TipoEvento(), inf.chNFe, inf.nSeqEvento, 2);
    // Each event declares the namespace itself, so that its text cut out of the batch is signed as it stands.
    Node evento = CreateElement(QStringLiteral("evento"), QLatin1String(talvex::nfe::layout::Namespace));
    // One Versao serves the whole batch: the same value goes into this attribute, into verEvento
    // and into the versao of detEvento.
    evento->SetAttribute(QStringLiteral("versao"), Versao);
    anexarEvento(evento.get(), GerarInfEvento(inf), AEvento.signature);
    return evento;
}

TEventoNFe::Node TEventoNFe::GerarInfEvento(TInfEvento& AInf) {
    namespace c = f::infEvento;
    GrupoWriter no(*this, QStringLiteral("infEvento"));
    // Fields and values are matched by position, so neither list may be reordered alone. A single
    // author document serves both CNPJ and CPF, and the time of the event takes the offset of the
    // state of cOrgao.
    abrirInfEvento(
        no, {c::cOrgao, c::tpAmb, c::CNPJ, c::CPF, c::chNFe, c::dhEvento, c::tpEvento, c::nSeqEvento},
        {AInf.id, AInf.cOrgao(), AInf.tpAmb, ev::documentoDoAutor(AInf), AInf.chNFe, QStringLiteral("NF-e"),
         ev::dataHora(AInf.dhEvento, ev::ufDoOrgao(AInf.cOrgao())), AInf.TipoEvento(), AInf.nSeqEvento});
    no.campo(c::verEvento, Versao);
    no.anexar(GerarDetEvento(AInf));
    return no.fechar();
}

// Gives the detail of one event, or null for a type without one. An admitted type goes either to
// the reform writer or to the classic one, which passes the delivery and payment types on.
TEventoNFe::Node TEventoNFe::GerarDetEvento(const TInfEvento& AInf) {
    // Types of other documents, or none, have no detail here.
    if (!ev::temDetalhe(AInf.tpEvento))
        return nullptr;
    GrupoWriter det(*this, QStringLiteral("detEvento"));
    det.no()->SetAttribute(QStringLiteral("versao"), Versao);
    // The details whose fixed descriptions carry accents are written with them; the caller's option holds
    // for everything else.
    TRUVeXmlWriterOptions& o = Opcoes();
    // The options are shared by the whole document, so the caller's setting is saved here and put
    // back on both ways out. Otherwise one event with accents would change how the events after it
    // are written.
    const bool retirarAcentos = o.RetirarAcentos;
    // The option is only ever switched off here; if the caller already had it off, nothing
    // changes.
    if (ev::semRetirarAcentos(AInf.tpEvento))
        o.RetirarAcentos = false;
    try {
        if (ev::ehReforma(AInf.tpEvento))
            GerarDetalheReforma(det, AInf);
        else
            GerarDetalheClassico(det, AInf);
    } catch (...) {
        // Restored before the exception goes on, so that a failed event does not leave the writer
        // with a changed option.
        o.RetirarAcentos = retirarAcentos;
        throw;
    }
    o.RetirarAcentos = retirarAcentos;
    return det.fechar();
}

// The order of the calls is the order of the elements in the XML, which the layout fixes, so lines
// within a case must not be swapped. Where comId appears, a shared field is used under the id it
// has in that event.
void TEventoNFe::GerarDetalheClassico(GrupoWriter& det, const TInfEvento& AInf) {
    namespace d = f::detEvento;
    const TDetEvento& e = AInf.detEvento;
    const QString descEvento = AInf.DescEvento();
    // Times in the detail that have no offset of their own take that of the author's state, found
    // from cOrgaoAutor, and not that of the event's cOrgao.
    const QString orgaoAutor = ev::ufDoOrgao(e.cOrgaoAutor);
    const QString um = QStringLiteral("1");
    switch (AInf.tpEvento) {
    case E::teCCe:
        det.campo(d::descEvento, descEvento);
        det.campo(d::xCorrecao, e.xCorrecao);
        det.campo(d::xCondUso, e.xCondUso());
        break;
    case E::teCancelamento:
        det.campo(d::descEvento, descEvento);
        det.campo(d::nProt, e.nProt);
        det.campo(d::xJust, e.xJust);
        break;
    case E::teManifDestConfirmacao:
    case E::teManifDestCiencia:
        det.campo(d::descEvento, descEvento);
        break;
    case E::teManifDestDesconhecimento:
    case E::teManifDestOperNaoRealizada:
        det.campo(d::descEvento, descEvento);
        // The justification is required only for an operation not carried out, where the last
        // argument is 1. For an operation the recipient does not recognise it is 0.
        det.campo(d::xJust.comId("HP20"), e.xJust, AInf.tpEvento == E::teManifDestOperNaoRealizada ? 1 : 0);
        break;
    case E::teCancSubst:
        det.campo(d::descEvento, descEvento);
        det.campo(d::cOrgaoAutor, e.cOrgaoAutor);
        // The author type is fixed at 1 for this event, whatever e.tpAutor holds.
        det.campo(d::tpAutor, um);
        det.campo(d::verAplic, e.verAplic);
        det.campo(d::nProt.comId("HP23"), e.nProt);
        det.campo(d::xJust.comId("HP24"), e.xJust);
        det.campo(d::chNFeRef, e.chNFeRef);
        // The key has already been written when it is checked, so an invalid one stays in the XML
        // and adds an alert.
        if (!RUVeDFeUtil::ValidarChave(e.chNFeRef))
            det.alerta(d::chNFeRef.comId("HP31"), QStringLiteral("Chave de NF-e Refenciada inválida"));
        break;
    case E::teEPECNFe: {
        // Positions 20 and 21 of the access key, counted from zero, hold the document model: 55 is
        // the NF-e, 65 the NFC-e. The model decides where the amounts go.
        const bool modelo55 = talvex::dfe::onlyDigits(AInf.chNFe.mid(20, 2)) == QLatin1String("55");
        det.campo(d::descEvento, descEvento);
        det.campo(d::cOrgaoAutor, e.cOrgaoAutor);
        det.campo(d::tpAutor, um);
        det.campo(d::verAplic, e.verAplic);
        det.campo(d::dhEmi, ev::dataHora(e.dhEmi, orgaoAutor));
        det.campo(d::tpNF, RUVeDFeConversao::TpNFToStr(e.tpNF));
        det.campo(d::IE, e.IE);
        det.anexar(GerarDestEPEC(AInf, modelo55));
        // For model 55 GerarDestEPEC has already put the amounts inside dest; for the other model
        // they follow it here, without vST. Writing them in both places would repeat them.
        if (!modelo55) {
            det.campo(d::vNF, e.vNF);
            det.campo(d::vICMS, e.vICMS);
        }
        break;
    }
    case E::tePedProrrog1:
    case E::tePedProrrog2:
        det.campo(d::descEvento, descEvento);
        det.campo(d::nProt, e.nProt);
        for (int i = 0; i < e.itemPedido.Count(); ++i) {
            GrupoWriter item(*this, QStringLiteral("itemPedido"));
            // The item number is an attribute of itemPedido; only the quantity is an element.
            item.no()->SetAttribute(QStringLiteral("numItem"), QString::number(e.itemPedido[i]->numItem));
            item.campo(f::itemPedido::qtdeItem, e.itemPedido[i]->qtdeItem);
            det.anexar(item.fechar());
        }
        AlertarMaximo(QStringLiteral("itemPedido"), e.itemPedido.Count(), 990);
        break;
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
        det.campo(d::descEvento, descEvento);
        det.campo(d::idPedidoCancelado, e.idPedidoCancelado);
        det.campo(d::nProt.comId("HP21"), e.nProt);
        break;
    // temDetalhe has already turned away unknown types and GerarDetEvento has sent the reform
    // types elsewhere, so what arrives here has a case in GerarDetalheEntrega.
    default:
        // Delivery, interested parties, payment and the generic cancelling.
        GerarDetalheEntrega(det, AInf, descEvento, orgaoAutor);
        break;
    }
}

// Continues the switch of GerarDetalheClassico and takes over the description and the author's
// state already worked out there. Here too the order of the calls is the order of the elements.
void TEventoNFe::GerarDetalheEntrega(GrupoWriter& det, const TInfEvento& AInf, const QString& descEvento,
                                     const QString& orgaoAutor) {
    namespace d = f::detEvento;
    const TDetEvento& e = AInf.detEvento;
    const QString um = QStringLiteral("1");
    switch (AInf.tpEvento) {
    case E::teComprEntregaNFe:
        det.campo(d::descEvento, descEvento);
        det.campo(d::cOrgaoAutor, e.cOrgaoAutor);
        det.campo(d::tpAutor, um);
        det.campo(d::verAplic, e.verAplic);
        det.campo(d::dhEntrega, ev::dataHora(e.dhEntrega, orgaoAutor));
        det.campo(d::nDoc, e.nDoc);
        det.campo(d::xNome, e.xNome);
        det.campo(d::latGPS, e.latGPS);
        det.campo(d::longGPS, e.longGPS);
        det.campo(d::hashComprovante, e.hashComprovante);
        det.campo(d::dhHashComprovante, ev::dataHora(e.dhHashComprovante, orgaoAutor));
        break;
    case E::teCancComprEntregaNFe:
        det.campo(d::descEvento, descEvento);
        det.campo(d::cOrgaoAutor, e.cOrgaoAutor);
        det.campo(d::tpAutor, um);
        det.campo(d::verAplic, e.verAplic);
        det.campo(d::nProtEvento, e.nProtEvento);
        break;
    case E::teAtorInteressadoNFe:
        det.campo(d::descEvento, descEvento);
        det.campo(d::cOrgaoAutor, e.cOrgaoAutor);
        // Here the author type comes from the event's data, unlike the proof of delivery and its
        // cancelling, where it is fixed at 1.
        det.campo(d::tpAutor, RUVeNFeConversao::TipoAutorToStr(e.tpAutor));
        det.campo(d::verAplic, e.verAplic);
        for (int i = 0; i < e.autXML.Count(); ++i) {
            GrupoWriter aut(*this, QStringLiteral("autXML"));
            aut.anexar(AddNodeCNPJCPF(f::autXMLEvento::CNPJ, f::autXMLEvento::CPF, e.autXML[i]->CNPJCPF));
            det.anexar(aut.fechar());
        }
        AlertarMaximo(QStringLiteral("autXML"), e.autXML.Count(), 1);
        det.campo(d::tpAutorizacao, RUVeNFeConversao::AutorizacaoToStr(e.tpAutorizacao));
        // The condition of use is written only when permission is given, and always with this
        // fixed wording; the xCondUso held in the detail is not used for this event.
        if (e.tpAutorizacao == RUVeNFeConversao::TAutorizacao::taPermite)
            det.campo(
                f::atorInteressado::xCondUso,
                QStringLiteral("O emitente ou destinatário da NF-e, declara que permite o transportador "
                               "declarado no campo CNPJ/CPF deste evento a autorizar os transportadores "
                               "subcontratados ou redespachados a terem acesso ao download da NF-e"));
        break;
    case E::teInsucessoEntregaNFe:
        det.campo(d::descEvento, descEvento);
        det.campo(d::cOrgaoAutor.comId("P20"), e.cOrgaoAutor);
        det.campo(d::verAplic.comId("P21"), e.verAplic);
        det.campo(d::dhTentativaEntrega, ev::dataHora(e.dhTentativaEntrega, e.UF));
        det.campo(d::nTentativa, e.nTentativa);
        det.campo(d::tpMotivo, RUVeNFeConversao::tpMotivoToStr(e.tpMotivo));
        // The free-text reason goes out only with the motive tmOutro; for another motive it is
        // left out even when filled.
        if (e.tpMotivo == RUVeNFeConversao::TtpMotivo::tmOutro)
            det.campo(d::xJustMotivo, e.xJustMotivo);
        det.campo(d::latGPS.comId("P34"), e.latGPS);
        det.campo(d::longGPS.comId("P35"), e.longGPS);
        det.campo(d::hashTentativaEntrega, e.hashTentativaEntrega);
        det.campo(d::dhHashTentativaEntrega, ev::dataHora(e.dhHashTentativaEntrega, e.UF));
        break;
    case E::teCancInsucessoEntregaNFe:
        det.campo(d::descEvento, descEvento);
        det.campo(d::cOrgaoAutor.comId("P20"), e.cOrgaoAutor);
        det.campo(d::verAplic.comId("P21"), e.verAplic);
        det.campo(d::nProtEvento, e.nProtEvento);
        break;
    case E::teConcFinanceira:
        det.campo(d::descEvento.comId("P19"), descEvento);
        det.campo(d::verAplic.comId("P20"), e.verAplic);
        // Each payment becomes a detPag group of its own, in list order; the limit of 100 is
        // checked after they have been written.
        for (int i = 0; i < e.detPag.Count(); ++i)
            det.anexar(GerarDetPag(*e.detPag[i]));
        AlertarMaximo(QStringLiteral("detPag"), e.detPag.Count(), 100);
        break;
    case E::teCancConcFinanceira:
        det.campo(d::descEvento.comId("P19"), descEvento);
        det.campo(d::verAplic.comId("P22"), e.verAplic);
        det.campo(d::nProtEvento.comId("P23"), e.nProtEvento);
        break;
    case E::teCancGenerico:
        det.campo(d::descEvento, descEvento);
        det.campo(d::cOrgaoAutor, e.cOrgaoAutor);
        det.campo(d::verAplic.comId("P21"), e.verAplic);
        det.campo(d::tpEventoAut, e.tpEventoAut);
        det.campo(d::nProtEvento, e.nProtEvento);
        break;
    // No type admitted by temDetalhe ends here: those not handled in GerarDetalheClassico or by
    // the reform writer all have a case above.
    default:
        break;
    }
}

TEventoNFe::Node TEventoNFe::GerarDestEPEC(const TInfEvento& AInf, bool AModelo55) {
    namespace c = f::destEvento;
    const TDestinatario& d = AInf.detEvento.dest;
    // Either sign is enough: an identification of a foreigner, or the state EX. With EX and no
    // identification, idEstrangeiro is still the field used, never CPF.
    const bool estrangeiro = !d.idEstrangeiro.isEmpty() || d.UF == QLatin1String("EX");
    // Outside model 55 the recipient is optional, and the group is left out unless there is a
    // state and some document. A state alone, such as SP without CNPJCPF or idEstrangeiro, gives
    // null. Model 55 writes the group in any case, since it also carries the amounts.
    if (!AModelo55 && (d.UF.isEmpty() || (d.CNPJCPF.isEmpty() && d.idEstrangeiro.isEmpty())))
        return nullptr;
    GrupoWriter dest(*this, QStringLiteral("dest"));
    dest.campo(c::UF, d.UF);
    if (estrangeiro) {
        dest.campo(c::idEstrangeiro, d.idEstrangeiro);
    } else {
        const QString doc = talvex::dfe::onlyDigits(d.CNPJCPF);
        // Only exactly fourteen digits count as a CNPJ. Anything else, an empty text included,
        // goes into the CPF field and is left to validarCPF. The field is written before it is
        // checked, so a wrong number stays visible in the XML.
        if (doc.size() == 14) {
            dest.campo(c::CNPJ, doc);
            if (!talvex::dfe::validarCNPJ(doc))
                dest.invalido(c::CNPJ);
        } else {
            dest.campo(c::CPF, doc);
            if (!talvex::dfe::validarCPF(doc))
                dest.invalido(c::CPF);
        }
    }
    // In model 55 the recipient's IE and the three amounts close the group, in this order.
    if (AModelo55) {
        const TDetEvento& e = AInf.detEvento;
        dest.campo(c::IE, d.IE);
        dest.campo(f::detEvento::vNF, e.vNF);
        dest.campo(f::detEvento::vICMS, e.vICMS);
        dest.campo(f::detEvento::vST, e.vST);
    }
    return dest.fechar();
}

TEventoNFe::Node TEventoNFe::GerarDetPag(const TdetPagCollectionItem& APag) {
    namespace c = f::detPagEvento;
    using namespace RUVeNFeConversao;
    GrupoWriter pag(*this, QStringLiteral("detPag"));
    pag.campo(c::indPag, IndicadorPagamentoToStr(APag.indPag));
    pag.campo(c::tPag, FormaPagamentoToStr(APag.tPag));
    pag.campo(c::xPag, APag.xPag);
    pag.campo(c::vPag, APag.vPag);
    // A plain date wrapped in a QVariant: it has no time, so no state offset is needed as it is
    // for the date-time fields.
    pag.campo(c::dPag, QVariant(APag.dPag));
    // Either the CNPJ or the state is enough to open this block, and its five fields are then
    // written together. With both empty, none of the five is written.
    if (!APag.CNPJPag.isEmpty() || !APag.UFPag.isEmpty()) {
        pag.campo(c::CNPJPag, APag.CNPJPag);
        pag.campo(c::UFPag, APag.UFPag);
        pag.campo(c::CNPJIF, APag.CNPJIF);
        pag.campo(c::tBand, BandeiraCartaoToStr(APag.tBand));
        pag.campo(c::cAut, APag.cAut);
    }
    // The receiver's pair follows the same rule and does not depend on the payer's block.
    if (!APag.CNPJReceb.isEmpty() || !APag.UFReceb.isEmpty()) {
        pag.campo(c::CNPJReceb, APag.CNPJReceb);
        pag.campo(c::UFReceb, APag.UFReceb);
    }
    return pag.fechar();
}

// Names the file after the type, the batch number and, where it is asked for, the access key.
// Throws an EventoException when no name results for the type.
QString TEventoNFe::ObterNomeArquivo(TRUVeTipoEvento ATipoEvento) {
    const QString nome = talvex::dfe::evento::nomeArquivo(
        ev::arquivos, talvex::dfe::evento::arquivosComuns, ATipoEvento, idLote, [this] {
            // The key is passed as a function, so an empty batch is an error only if nomeArquivo
            // asks for the key. The check also guards the access to the first event below.
            if (Evento.Count() == 0)
                throw EventoException(QStringLiteral("Nenhum Evento adicionado ao Lote"));
            // The first event's key stands for the whole batch, however many events it holds.
            return Evento[0]->InfEvento.chNFe;
        });
    if (nome.isEmpty())
        throw EventoException(talvex::dfe::evento::semNomeArquivo());
    return nome;
}

} // namespace RUVeEventoNFe
