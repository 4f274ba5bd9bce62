/*
 * Builds the XML of an event request from the event, the system's switches and the call's data.
 * MontarPedidoEvento first derives the Ids, the sequence and the author, then adds the optional
 * outer elements from the outside in, and last fills infPedReg and the event element, whose
 * motives come from motivos. One node pointer marks where the request goes, so the inner part is
 * written by the same code whether or not something surrounds it.
 */
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"

#include "fiscal/nfse/nfse_requisicoes.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace pedido_evento {

// Elements named with the prefix the root declares; the document escapes every text and attribute.
class Montagem {
public:
    // The colon is stored with the prefix: "evt" makes nome("evento") "evt:evento", and an empty
    // prefix leaves the bare name.
    explicit Montagem(const QString& prefixo) : FPrefixo(prefixo.isEmpty() ? QString() : prefixo + ':') {}
    QString nome(const QString& n) const { return FPrefixo + n; }
    TRUVeXmlNode* filho(TRUVeXmlNode* pai, const QString& n) const { return pai->AddChild(nome(n)); }
    void campo(TRUVeXmlNode* pai, const QString& n, const QString& valor) const {
        filho(pai, n)->SetContent(valor);
    }

private:
    QString FPrefixo;
};

void motivos(const Montagem& m, TRUVeXmlNode* ev, const TpedRegEvento& P, const TOpcoesPedidoEvento& O) {
    const auto motivo = [&](TRUVeXmlNode* g) {
        m.campo(g, QStringLiteral("cMotivo"), QString::number(P.cMotivo));
        m.campo(g, QStringLiteral("xMotivo"), P.xMotivo);
    };
    switch (P.tpEvento) {
    case TtpEvento::teCancelamento:
        motivo(ev);
        break;
    case TtpEvento::teCancelamentoSubstituicao:
        // The code is padded to two digits for a substitution, so 1 is written "01"; the other
        // kinds write it as "1".
        m.campo(ev, QStringLiteral("cMotivo"), QStringLiteral("%1").arg(P.cMotivo, 2, 10, QLatin1Char('0')));
        m.campo(ev, QStringLiteral("xMotivo"), P.xMotivo);
        m.campo(ev, QStringLiteral("chSubstituta"), P.chSubstituta);
        break;
    case TtpEvento::teAnaliseParaCancelamento:
        if (O.motivoAnalise)
            motivo(ev);
        break;
    case TtpEvento::teRejeicaoPrestador:
    case TtpEvento::teRejeicaoTomador:
    case TtpEvento::teRejeicaoIntermediario:
        if (O.rejeicao == TMotivoRejeicao::mrDireto)
            motivo(ev);
        else if (O.rejeicao == TMotivoRejeicao::mrInfRej)
            motivo(m.filho(ev, QStringLiteral("infRej")));
        break;
    // The remaining kinds get no motive: their element holds just the xDesc the caller wrote.
    default:
        break;
    }
}

} // namespace pedido_evento

// mid counts from 0, so index 23 is the key's 24th character. A key that ends before it gives an
// empty text, which fails to convert and becomes 0.
qint64 NumeroDFSeDaChave(const QString& AChave) {
    bool ok = false;
    const qint64 n = AChave.mid(23, 13).toLongLong(&ok);
    return ok ? n : 0;
}

TPedidoEvento MontarPedidoEvento(const TpedRegEvento& P, const TOpcoesPedidoEvento& O,
                                 const TDadosPedidoEvento& D) {
    using namespace pedido_evento;
    const Montagem m(O.prefixo);
    const QString E = tpEventoToStr(P.tpEvento);
    // The event's text names its element whole, while the Ids take its digits alone.
    const QString C = talvex::text::onlyDigits(E);
    const QString seq = QStringLiteral("%1").arg(P.nPedRegEvento, 3, 10, QLatin1Char('0'));
    TPedidoEvento r;
    r.idPedido = P.chNFSe + C + (O.sequenciaNoIdPedido ? seq : QString());
    r.idEvento = O.envolverEvento ? P.chNFSe + C + (O.sequenciaNoIdEvento ? seq : QString()) : QString();
    // The offset is appended as text with no conversion, so dhEvento must already be the local
    // time of that offset.
    const QString T = P.dhEvento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + D.fusoHorario;

    QString autor;
    // Punctuation goes and letters stay: "12.345.678/0001-95" becomes 14 characters and is written
    // as CNPJAutor.
    for (QChar c : D.autor)
        if (c.isLetterOrNumber())
            autor += c;

    const QString primeiro = O.envolverEvento ? QStringLiteral("evento") : QStringLiteral("pedRegEvento");
    TRUVeXmlDocument doc(m.nome(O.envoltorio.isEmpty() ? primeiro : O.envoltorio), D.nameSpace, O.prefixo);
    // With an envelope the root is the envelope and the first element becomes its child; without
    // one they are the same node.
    TRUVeXmlNode* pedido = O.envoltorio.isEmpty() ? doc.Root() : m.filho(doc.Root(), primeiro);
    if (O.envolverEvento) {
        TRUVeXmlNode* evento = pedido;
        evento->SetAttribute(QStringLiteral("versao"), D.versaoEvento);
        TRUVeXmlNode* inf = m.filho(evento, QStringLiteral("infEvento"));
        inf->SetAttribute(O.atributoId, QStringLiteral("EVT") + r.idEvento);
        m.campo(inf, QStringLiteral("verAplic"), P.verAplic);
        m.campo(inf, QStringLiteral("ambGer"), QString::number(O.ambGer > 0 ? O.ambGer : P.tpAmb));
        m.campo(inf, QStringLiteral("nSeqEvento"),
                O.nSeqEventoTresDigitos ? QStringLiteral("%1").arg(D.nSeqEvento, 3, 10, QLatin1Char('0'))
                                        : QString::number(D.nSeqEvento));
        m.campo(inf, QStringLiteral("dhProc"), T);
        m.campo(inf, O.elementoNumeroDFSe,
                QString::number(O.numeroDFSe >= 0 ? O.numeroDFSe : NumeroDFSeDaChave(P.chNFSe)));
        // From here the request is the node inside infEvento, and the lines below need not know
        // about the outer event.
        pedido = m.filho(inf, QStringLiteral("pedRegEvento"));
    }
    pedido->SetAttribute(QStringLiteral("versao"), D.versao);
    TRUVeXmlNode* inf = m.filho(pedido, QStringLiteral("infPedReg"));
    inf->SetAttribute(O.atributoId, QStringLiteral("PRE") + r.idPedido);
    const QString tagAutor = autor.size() > 13 ? QStringLiteral("CNPJAutor") : QStringLiteral("CPFAutor");
    // Both branches write the same five elements in a different order; an element added to one has
    // to be added to the other.
    if (O.chaveAntes) {
        m.campo(inf, QStringLiteral("chNFSe"), P.chNFSe);
        m.campo(inf, tagAutor, autor);
        m.campo(inf, QStringLiteral("dhEvento"), T);
        m.campo(inf, QStringLiteral("tpAmb"), QString::number(P.tpAmb));
        m.campo(inf, QStringLiteral("verAplic"), P.verAplic);
    } else {
        m.campo(inf, QStringLiteral("tpAmb"), QString::number(P.tpAmb));
        m.campo(inf, QStringLiteral("verAplic"), P.verAplic);
        m.campo(inf, QStringLiteral("dhEvento"), T);
        m.campo(inf, tagAutor, autor);
        m.campo(inf, QStringLiteral("chNFSe"), P.chNFSe);
    }
    // Comes after the five elements in either order and before the event element.
    if (O.nPedRegEvento)
        m.campo(inf, QStringLiteral("nPedRegEvento"), seq);
    TRUVeXmlNode* ev = m.filho(inf, E);
    m.campo(ev, QStringLiteral("xDesc"), D.xDesc);
    motivos(m, ev, P, O);

    // The declaration is put in front by hand, and line breaks are then removed from the whole
    // serialized text, not just between elements.
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                QString::fromUtf8(doc.Root()->OuterXml());
    x.remove(QLatin1Char('\r'));
    x.remove(QLatin1Char('\n'));
    r.xml = x;
    return r;
}

} // namespace talvex::nfse
