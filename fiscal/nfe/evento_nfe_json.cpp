// The JSON input form of an event batch, shaped like the request: envEvento with idLote and an array evento,
// each element with versao and infEvento, whose detEvento holds the detail of the type.

#include "components/ruve_json.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfe/evento_nfe.h"

#include <QJsonValue>

namespace RUVeEventoNFe {

using namespace RUVeNFeConversao;
using namespace talvex::dfe;

namespace {

using E = TRUVeTipoEvento;

// An object of the batch; a missing one (absent or null) reads every member as absent.
class LeitorJson {
public:
    // The reader keeps a bare pointer into the parsed tree and owns nothing, so the tree must
    // outlive it and every reader taken from it. LerFromJSON holds the root in raiz until it
    // returns. A null pointer is a valid state.
    explicit LeitorJson(const TRUVeJSONObject* o) : o(o) {}

    // With no object behind the reader this gives a null string, and the number readers give 0.
    // Calls can therefore be chained, as in objeto("dest").texto("UF"), without a test at each
    // level.
    QString texto(const char* chave) const { return o ? o->AsString(QLatin1String(chave)) : QString(); }
    int inteiro(const char* chave) const { return o ? o->AsInteger(QLatin1String(chave)) : 0; }
    double numero(const char* chave) const { return o ? o->AsFloat(QLatin1String(chave)) : 0; }
    // Amounts straight from their digits, halves to even.
    Currency valor(const char* chave) const { return o ? o->AsCurrency(QLatin1String(chave)) : Currency(); }
    // Dates are read from the member's text by the rules of the fiscal text entry.
    QDateTime dataHora(const char* chave) const { return jsonDataHora(QJsonValue(texto(chave))); }
    // Takes the same route as dataHora: with no object behind the reader, jsonData gets an empty
    // string value and decides what that means.
    QDate data(const char* chave) const { return jsonData(QJsonValue(texto(chave))); }
    bool temObjeto(const char* chave) const { return membro(chave, TRUVeJSONValue::Kind::Object) != nullptr; }
    // A member of another kind, such as a string where an object is expected, gives the same null
    // reader as a missing one. Callers that must tell a missing group from an empty one ask
    // temObjeto first.
    LeitorJson objeto(const char* chave) const {
        const TRUVeJSONValue* v = membro(chave, TRUVeJSONValue::Kind::Object);
        return LeitorJson(v ? v->object() : nullptr);
    }
    // The object elements of an array member; other elements are skipped.
    std::vector<LeitorJson> lista(const char* chave) const {
        // The vector is returned by value, but its readers still point into the tree, so they stay
        // valid for as long as the tree does and not merely for the loop.
        std::vector<LeitorJson> r;
        // A missing member, or one that is not an array, leaves the result empty and the caller's
        // loop does not run. An array [{...}, 5, {...}] gives two readers, so a position in the
        // result need not be the position in the array.
        if (const TRUVeJSONValue* v = membro(chave, TRUVeJSONValue::Kind::Array))
            for (int i = 0; i < v->array()->Count(); ++i)
                if (v->array()->Value(i).kind() == TRUVeJSONValue::Kind::Object)
                    r.emplace_back(v->array()->Value(i).object());
        return r;
    }
    // The success flag is dropped: an unknown code raises no error here, and the caller gets
    // whatever StrToTipoAutor returns for it.
    TDFeTipoAutor tpAutor() const {
        bool ok = false;
        return StrToTipoAutor(ok, texto("tpAutor"));
    }
    // The author's fields most reform and delivery events carry.
    void autor(TDetEvento& d, bool comTipo = true) const {
        // With comTipo false, d.tpAutor keeps the value it had. The failed delivery, its
        // cancelling and the generic cancelling pass false, and their XML carries no tpAutor
        // either.
        d.cOrgaoAutor = inteiro("cOrgaoAutor");
        if (comTipo)
            d.tpAutor = tpAutor();
        d.verAplic = texto("verAplic");
    }

private:
    // The member when it holds a value of that kind.
    const TRUVeJSONValue* membro(const char* chave, TRUVeJSONValue::Kind tipo) const {
        // The kind is checked before the value is handed out, so object() and array() are called
        // just on values of the matching kind.
        const TRUVeJSONValue* v = o ? o->Find(QLatin1String(chave)) : nullptr;
        return v && v->kind() == tipo ? v : nullptr;
    }

    const TRUVeJSONObject* o;
};

// nItem, vIBS and vCBS of a reform item and its stock group through `estoque`.
template <class Lista, class Estoque>
void lerItens(const LeitorJson& det, const char* chave, Lista& lista, Estoque estoque) {
    // Works for any list whose New() gives a pointer to an item with nItem, vIBS and vCBS. The
    // callable gets the item, the reader of gControleEstoque and the reader of the whole element;
    // the last lets it reach members that stand beside the stock group.
    for (const LeitorJson& g : det.lista(chave)) {
        auto* item = lista.New();
        item->nItem = g.inteiro("nItem");
        item->vIBS = g.numero("vIBS");
        item->vCBS = g.numero("vCBS");
        // Without the group the callable is not run, and the item's stock fields stay as New()
        // left them.
        if (g.temObjeto("gControleEstoque"))
            estoque(*item, g.objeto("gControleEstoque"), g);
    }
}

// Builds the callable lerItens needs when the stock group is just a quantity and a unit. The
// member pointers say where to store and the two names what to read: qComb with "qComb" fills
// gControleEstoque.qComb. The closure copies the name pointers and not their text, so the names
// must outlive it, as string literals do.
template <class Q, class U> auto estoque(Q qtde, U unid, const char* chaveQ, const char* chaveU) {
    return [=](auto& item, const LeitorJson& g, const LeitorJson&) {
        item.gControleEstoque.*qtde = g.numero(chaveQ);
        item.gControleEstoque.*unid = g.texto(chaveU);
    };
}

void lerEPEC(const LeitorJson& det, TDetEvento& d) {
    bool ok = false;
    det.autor(d);
    d.dhEmi = det.dataHora("dhEmi");
    d.tpNF = RUVeDFeConversao::StrToTpNF(ok, det.texto("tpNF"));
    d.IE = det.texto("IE");
    d.vNF = det.valor("vNF");
    d.vICMS = det.valor("vICMS");
    // Without a recipient the amounts stay as the detail gave them, and d.dest is not touched.
    if (!det.temObjeto("dest"))
        return;
    const LeitorJson dest = det.objeto("dest");
    d.dest.UF = dest.texto("UF");
    d.dest.CNPJCPF = dest.texto("CNPJCPF");
    d.dest.idEstrangeiro = dest.texto("idEstrangeiro");
    d.dest.IE = dest.texto("IE");
    // The amounts stand either in the detail or, as the layout places them, beside the recipient.
    if (d.vNF == Currency(0) && d.vICMS == Currency(0)) {
        // Both amounts must be zero to get here. With vNF 100.00 and vICMS 0 in the detail, the
        // recipient's vNF and vICMS are not read.
        d.vNF = dest.valor("vNF");
        d.vICMS = dest.valor("vICMS");
        d.vST = dest.valor("vST");
    }
}

// Adds one payment for each object in detPag, in the array's order. The flag ok is only there to
// satisfy the conversions: an unknown code for the form of payment or the card brand does not stop
// the reading.
void lerPagamentosJson(const LeitorJson& det, TDetEvento& d) {
    bool ok = false;
    for (const LeitorJson& p : det.lista("detPag")) {
        TdetPagCollectionItem* pag = d.detPag.New();
        pag->indPag = StrToindPag(p.texto("indPag"));
        pag->tPag = StrToFormaPagamento(ok, p.texto("tPag"));
        pag->xPag = p.texto("xPag");
        pag->vPag = p.valor("vPag");
        pag->dPag = p.data("dPag");
        pag->CNPJPag = p.texto("CNPJPag");
        pag->UFPag = p.texto("UFPag");
        pag->CNPJIF = p.texto("CNPJIF");
        pag->tBand = StrToBandeiraCartao(ok, p.texto("tBand"));
        pag->cAut = p.texto("cAut");
        pag->CNPJReceb = p.texto("CNPJReceb");
        pag->UFReceb = p.texto("UFReceb");
    }
}

void lerCredPresJson(const LeitorJson& det, TDetEvento& d) {
    // lerItens does not fit here: these elements carry a base, vBC, and two credit groups in place
    // of vIBS, vCBS and a stock group.
    for (const LeitorJson& g : det.lista("gCredPres")) {
        TgCredPresCollectionItem* item = d.gCredPres.New();
        item->nItem = g.inteiro("nItem");
        item->vBC = g.numero("vBC");
        // Reads either of the two groups, which have the same shape, into the target given. It
        // captures g by reference, so it is usable only within this pass of the loop. A missing
        // group leaves its target as it was constructed.
        const auto grupo = [&](const char* chave, TgIBSgCBS& para) {
            if (!g.temObjeto(chave))
                return;
            const LeitorJson o = g.objeto(chave);
            para.cCredPres = StrTocCredPres(o.texto("cCredPres"));
            para.pCredPres = o.numero("pCredPres");
            para.vCredPres = o.numero("vCredPres");
        };
        grupo("gIBS", item->gIBS);
        grupo("gCBS", item->gCBS);
    }
}

// The events on the document itself: correction, cancelling, the recipient's answers, contingency and the
// extension of the suspension; false for any other type.
bool detalheDocumentoJson(E tipo, const LeitorJson& det, TDetEvento& d) {
    // The result says that the type belongs here, not that anything was found: a cancelling with
    // an empty detail still returns true. The recipient's confirmation and awareness are not
    // listed, as they have no fields beyond the description lerDetalhe has already read.
    switch (tipo) {
    case E::teCCe:
        d.xCorrecao = det.texto("xCorrecao");
        d.SetxCondUso(det.texto("xCondUso"));
        break;
    case E::teCancelamento:
        d.nProt = det.texto("nProt");
        d.xJust = det.texto("xJust");
        break;
    case E::teManifDestDesconhecimento:
    case E::teManifDestOperNaoRealizada:
        d.xJust = det.texto("xJust");
        break;
    case E::teEPECNFe:
        lerEPEC(det, d);
        break;
    case E::tePedProrrog1:
    case E::tePedProrrog2:
        d.nProt = det.texto("nProt");
        for (const LeitorJson& i : det.lista("itemPedido")) {
            TitemPedidoCollectionItem* item = d.itemPedido.New();
            item->numItem = i.inteiro("numItem");
            // The quantity is read as a decimal from its digits, like an amount, and does not pass
            // through a double.
            item->qtdeItem = i.valor("qtdeItem");
        }
        break;
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
        d.idPedidoCancelado = det.texto("idPedidoCancelado");
        d.nProt = det.texto("nProt");
        break;
    case E::teCancSubst:
        // The author type is read here, yet the XML of this event carries a fixed "1" in its
        // place; the same holds for the contingency event and the proof of delivery.
        det.autor(d);
        d.xJust = det.texto("xJust");
        d.chNFeRef = det.texto("chNFeRef");
        break;
    default:
        return false;
    }
    return true;
}

// The events of delivery, of interested parties and of payment, and their cancelling; false for any other
// type.
bool detalheEntregaJson(E tipo, const LeitorJson& det, TDetEvento& d) {
    // Needed by the code conversions below but never tested, so an unknown code does not reject
    // the event.
    bool ok = false;
    switch (tipo) {
    case E::teComprEntregaNFe:
        det.autor(d);
        d.dhEntrega = det.dataHora("dhEntrega");
        d.nDoc = det.texto("nDoc");
        d.xNome = det.texto("xNome");
        d.latGPS = det.numero("latGPS");
        d.longGPS = det.numero("longGPS");
        d.hashComprovante = det.texto("hashComprovante");
        d.dhHashComprovante = det.dataHora("dhHashComprovante");
        break;
    case E::teCancComprEntregaNFe:
        det.autor(d);
        d.nProtEvento = det.texto("nProtEvento");
        break;
    case E::teAtorInteressadoNFe:
        det.autor(d);
        d.tpAutorizacao = StrToAutorizacao(ok, det.texto("tpAutorizacao"));
        d.SetxCondUso(det.texto("xCondUso"));
        // autXML is read as a single object, not as an array, so at most one authorised party is
        // added. This agrees with the writer, which sets the limit at one.
        if (det.temObjeto("autXML"))
            d.autXML.New()->CNPJCPF = det.objeto("autXML").texto("CNPJCPF");
        break;
    case E::teInsucessoEntregaNFe:
        det.autor(d, false);
        d.dhTentativaEntrega = det.dataHora("dhTentativaEntrega");
        d.nTentativa = det.inteiro("nTentativa");
        d.tpMotivo = StrTotpMotivo(ok, det.texto("tpMotivo"));
        d.xJustMotivo = det.texto("xJustMotivo");
        d.latGPS = det.numero("latGPS");
        d.longGPS = det.numero("longGPS");
        d.hashTentativaEntrega = det.texto("hashTentativaEntrega");
        d.dhHashTentativaEntrega = det.dataHora("dhHashTentativaEntrega");
        break;
    case E::teCancInsucessoEntregaNFe:
        det.autor(d, false);
        d.nProtEvento = det.texto("nProtEvento");
        break;
    case E::teConcFinanceira:
        lerPagamentosJson(det, d);
        break;
    case E::teCancConcFinanceira:
        d.verAplic = det.texto("verAplic");
        d.nProtEvento = det.texto("nProtEvento");
        break;
    // Reads the same fields as the cancelling of a failed delivery, plus tpEventoAut.
    case E::teCancGenerico:
        det.autor(d, false);
        d.nProtEvento = det.texto("nProtEvento");
        d.tpEventoAut = det.texto("tpEventoAut");
        break;
    // Only the author's fields are read. The type is handled here on input, while ehReforma counts
    // it among the reform events when the XML is written.
    case E::tePagIntegLibCredPresAdq:
        det.autor(d);
        break;
    default:
        return false;
    }
    return true;
}

// The events of the tax reform's credits and items.
void detalheReformaJson(E tipo, const LeitorJson& det, TDetEvento& d) {
    // This is the last reader in the chain, so it returns nothing: a type it does not know keeps
    // only the versao and descEvento read by lerDetalhe.
    switch (tipo) {
    case E::teImporALCZFM:
        det.autor(d);
        lerItens(det, "gConsumo", d.gConsumoZFM,
                 estoque(&TgControleEstoqueZFM::qtde, &TgControleEstoqueZFM::unidade, "qtde", "unidade"));
        break;
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
        det.autor(d);
        // The stock group of this event has its own vIBS and vCBS besides those of the item, which
        // the estoque helper does not read; hence a callable of its own.
        lerItens(det, "gPerecimento", d.gPerecimentoForn,
                 [](TgPerecimentoFornCollectionItem& item, const LeitorJson& g, const LeitorJson&) {
                     item.gControleEstoque.qPerecimento = g.numero("qPerecimento");
                     item.gControleEstoque.uPerecimento = g.texto("uPerecimento");
                     item.gControleEstoque.vIBS = g.numero("vIBS");
                     item.gControleEstoque.vCBS = g.numero("vCBS");
                 });
        break;
    case E::teFornecNaoRealizPagAntec:
        det.autor(d);
        lerItens(det, "gItemNaoFornecido", d.gItemNaoFornecido,
                 estoque(&TgControleEstoqueItemNaoFornecido::qNaoFornecida,
                         &TgControleEstoqueItemNaoFornecido::uNaoFornecida, "qNaoFornecida",
                         "uNaoFornecida"));
        break;
    case E::teSolicApropCredPres:
        det.autor(d);
        lerCredPresJson(det, d);
        break;
    case E::teDestItemConsPessoal:
        det.autor(d);
        // DFeReferenciado stands beside gControleEstoque and not inside it, so the callable uses
        // its third argument, the whole element, to reach it.
        lerItens(det, "gConsumo", d.gConsumo,
                 [](TgConsumoCollectionItem& item, const LeitorJson& g, const LeitorJson& elemento) {
                     item.gControleEstoque.qConsumo = g.numero("qConsumo");
                     item.gControleEstoque.uConsumo = g.texto("uConsumo");
                     if (elemento.temObjeto("DFeReferenciado")) {
                         const LeitorJson ref = elemento.objeto("DFeReferenciado");
                         item.DFeReferenciado.nItem = ref.inteiro("nItem");
                         item.DFeReferenciado.chaveAcesso = ref.texto("chaveAcesso");
                     }
                 });
        break;
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
        det.autor(d);
        // The JSON array has the same name, gPerecimento, as in the supplier's event above, but it
        // fills a different list with a simpler stock group. The event type alone tells the two
        // apart.
        lerItens(det, "gPerecimento", d.gPerecimento,
                 estoque(&TgControleEstoquePerecimento::qPerecimento,
                         &TgControleEstoquePerecimento::uPerecimento, "qPerecimento", "uPerecimento"));
        break;
    // The three types share one detail, the author and the answer, so one branch serves them all.
    case E::teAceiteDebitoApuracaoNotaCredito:
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
        det.autor(d);
        d.indAceitacao = StrToIndAceitacao(det.texto("indAceitacao"));
        break;
    case E::teImobilizacaoItem:
        det.autor(d);
        lerItens(det, "gImobilizacao", d.gImobilizacao,
                 estoque(&TgControleEstoqueImobilizacao::qImobilizado,
                         &TgControleEstoqueImobilizacao::uImobilizado, "qImobilizado", "uImobilizado"));
        break;
    case E::teSolicApropCredCombustivel:
        det.autor(d);
        lerItens(det, "gConsumoComb", d.gConsumoComb,
                 estoque(&TgControleEstoqueComb::qComb, &TgControleEstoqueComb::uComb, "qComb", "uComb"));
        break;
    case E::teSolicApropCredBensServicos:
        det.autor(d);
        // These elements hold credit amounts under names of their own and no stock group, so they
        // are read without lerItens.
        for (const LeitorJson& g : det.lista("gCredito")) {
            TgCreditoCollectionItem* item = d.gCredito.New();
            item->nItem = g.inteiro("nItem");
            item->vCredIBS = g.numero("vCredIBS");
            item->vCredCBS = g.numero("vCredCBS");
        }
        break;
    case E::teAtualizacaoDataPrevisaoEntrega:
        det.autor(d);
        // Read as a date alone, without time or offset.
        d.dPrevEntrega = det.data("dPrevEntrega");
        break;
    default:
        break;
    }
}

// Each reader is tried only if the one before it returned false. A correction (teCCe) stops at the
// first; teImobilizacaoItem is refused by the first two and read by the third. No type stands in
// two of the readers, so a new type needs a case in just one.
void lerDetalhe(E tipo, const LeitorJson& det, TDetEvento& d) {
    d.versao = det.texto("versao");
    d.descEvento = det.texto("descEvento");
    if (!detalheDocumentoJson(tipo, det, d) && !detalheEntregaJson(tipo, det, d))
        detalheReformaJson(tipo, det, d);
}

} // namespace

// Replaces the batch held by this object with the one in the text. The checks that can throw for a
// wrong structure come before the first assignment, so a text refused by them leaves the present
// batch as it was.
bool TEventoNFe::LerFromJSON(const QString& AJSONString) {
    const QString texto = carregarTextoJson(AJSONString);
    std::unique_ptr<TRUVeJSONObject> raiz;
    // Both parser exceptions become an EventoException with the same message, so callers have one
    // type to catch for malformed input.
    try {
        raiz = TRUVeJSONObject::Parse(texto);
    } catch (const EJSONParseError&) {
        throw EventoException(QStringLiteral("Objeto JSON incorreto ou inválido"));
    } catch (const EJSONTypeError&) {
        throw EventoException(QStringLiteral("Objeto JSON incorreto ou inválido"));
    }
    const LeitorJson documento(raiz.get());
    if (!documento.temObjeto("envEvento"))
        throw EventoException(QStringLiteral("Objeto JSON incorreto. Chave \"envEvento\" não encontrada"));
    const LeitorJson envEvento = documento.objeto("envEvento");
    // The array is looked up in the tree itself because lista gives an empty result both for a
    // missing member and for an empty array. Here the two differ: a missing "evento" is an error,
    // while "evento": [] is accepted and gives an empty batch.
    const TRUVeJSONObject* env = raiz->AsObject(u"envEvento");
    const TRUVeJSONValue* eventos = env->Find(u"evento");
    if (!eventos || eventos->kind() != TRUVeJSONValue::Kind::Array)
        throw EventoException(QStringLiteral("Objeto JSON incorreto. Chave \"evento\" não encontrada"));

    bool ok = false;
    // The number is taken from its text: " 12 " gives 12, while an empty text, letters or a value
    // beyond 64 bits give 0 and no error.
    idLote = envEvento.texto("idLote").trimmed().toLongLong(&ok);
    if (!ok)
        idLote = 0;
    // Clearing first keeps a second reading from adding its events to those of the first.
    Evento.Clear();

    for (const LeitorJson& elemento : envEvento.lista("evento")) {
        Versao = elemento.texto("versao");
        // The test comes before Evento.New(), so an element without infEvento leaves no
        // half-filled event behind.
        if (!elemento.temObjeto("infEvento"))
            continue;
        const LeitorJson inf = elemento.objeto("infEvento");
        TInfEvento& ev = Evento.New()->InfEvento;
        ev.SetcOrgao(inf.inteiro("cOrgao"));
        ev.CNPJ = inf.texto("CNPJ");
        ev.chNFe = inf.texto("chNFe");
        ev.dhEvento = inf.dataHora("dhEvento");
        // The type must be set before lerDetalhe runs, since it chooses which fields of the detail
        // are read. The flag is not tested here and is overwritten by the next conversion.
        ev.tpEvento = StrToTpEventoNFe(ok, inf.texto("tpEvento"));
        ev.nSeqEvento = inf.texto("nSeqEvento").trimmed().toInt(&ok);
        // An empty or non-numeric sequence becomes 1, the first event of its type; " 2 " is read
        // as 2, and a written 0 stays 0.
        if (!ok)
            ev.nSeqEvento = 1;
        ev.versaoEvento = inf.texto("versaoEvento");
        if (ev.versaoEvento.trimmed().isEmpty())
            ev.versaoEvento = QStringLiteral("1.00");
        // An event without detEvento is kept, with its detail as New() left it.
        if (inf.temObjeto("detEvento"))
            lerDetalhe(ev.tpEvento, inf.objeto("detEvento"), ev.detEvento);
    }
    return true;
}

} // namespace RUVeEventoNFe
