/*
 * Reads the XML of NF-e events into the object: the event itself into InfEvento, the authority's
 * answers into retEvento, or both. LerXml chooses the route by the root's local name, and
 * lerEventoERetorno joins the two halves for documents that carry an evento. The event's type is
 * stored before its detail is read, because lerGruposDoTipo uses it to decide which groups to look
 * for. The readers report trouble by exception, and LerXml turns it into false plus the text in
 * FErro. List items are appended and nothing here empties the lists, so a reading expects a fresh
 * object.
 */
#include "fiscal/nfe/ret_evento_nfe.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfe/campos_evento.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais_texto.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"

namespace RUVeEventoNFe {

// Declared here, not brought in by a directive, so that no name at file scope of a neighbour in the same
// unity batch competes with them.
using talvex::dfe::atributo;
using talvex::dfe::Campo;
using talvex::dfe::cnpjCpf;
using talvex::dfe::data;
using talvex::dfe::decimal;
using talvex::dfe::filho;
using talvex::dfe::filhoQualquerNs;
using talvex::dfe::filhos;
using talvex::dfe::filhosQualquerNs;
using talvex::dfe::instante;
using talvex::dfe::inteiro;
using talvex::dfe::inteiro64;
using talvex::dfe::inteiroDe;
using talvex::dfe::texto;
using talvex::dfe::textoDe;
using talvex::dfe::valor;
namespace ce = talvex::nfe::campos;
namespace xmldsig = talvex::dfe::xmldsig;

namespace leitura {

using E = TRUVeTipoEvento;

// The structure of the family's documents is walked by local name: archives and downloads wrap them in
// envelopes of other namespaces or none.
const TRUVeXmlNode* parte(const TRUVeXmlNode* no, const char* nome) {
    return filhoQualquerNs(no, QString::fromLatin1(nome));
}

// "1" and "2" are the environments; anything else reads as production.
TRUVeTipoAmbiente ambiente(const QString& codigo) {
    TRUVeTipoAmbiente t = TRUVeTipoAmbiente::taProducao;
    return TryStrToTipoAmbiente(codigo, t) ? t : TRUVeTipoAmbiente::taProducao;
}

// Binds the shared reader to the NF-e table of event codes. lerInfEvento calls it and
// lerRetInfEvento hands it to the shared answer reader, so request and answer are converted by the
// same table.
TRUVeTipoEvento tipoEvento(const QString& codigo) {
    return talvex::dfe::evento::tipoLido(&RUVeNFeConversao::StrToTpEventoNFe, codigo);
}

// The NF-e item an item group speaks of. The layout requires the attribute; a group written without it
// keeps its place in the list as its number.
int numeroDoItem(const TRUVeXmlNode* grupo, int posicao) {
    // With nItem="7" the result is 7 wherever the group stands; without the attribute, the third
    // group gets 3. The position counts from 1, as the items of a note do.
    const QString n = atributo(grupo, ce::itemEvento::nItem.tag);
    return n.isEmpty() ? posicao : int(inteiroDe(n, ce::itemEvento::nItem.tagTexto()));
}

// The two digits of the code are the member's position.
TcCredPres credPres(const QString& codigo) {
    const qint64 n = inteiroDe(codigo, ce::itemEvento::cCredPres.tagTexto());
    // The range is checked before the cast, since a cast alone would accept any number and produce
    // a value that matches no member. A code of "05" becomes TcCredPres(5); anything beyond cp13
    // raises the error.
    if (n < 0 || n > qint64(TcCredPres::cp13))
        throw EConvertError(QStringLiteral("Valor string inválido para TcCredPres: %1").arg(codigo));
    return TcCredPres(n);
}

void lerGIBSgCBS(const TRUVeXmlNode* no, TgIBSgCBS& g) {
    // The IBS and CBS groups are read independently, so an absent one leaves its target as it was
    // created.
    if (!no)
        return;
    g.cCredPres = credPres(texto(no, ce::itemEvento::cCredPres));
    g.pCredPres = decimal(no, ce::itemEvento::pCredPres);
    g.vCredPres = decimal(no, ce::itemEvento::vCredPres);
}

// Each element of the group into a new item of the list, numbered by its attribute.
template <class Lista, class Ler>
void lerItens(const TRUVeXmlNode* det, const char* grupo, Lista& lista, Ler ler) {
    // Counts every element of the group, including those that carry their own number: if the first
    // says nItem="5" and the second says nothing, they become 5 and 2.
    int posicao = 0;
    for (const TRUVeXmlNode* no : filhos(det, grupo)) {
        // The item joins the list before its fields are read. If a conversion raises an exception,
        // the list keeps a partly filled item and LerXml returns false.
        auto* item = lista.New();
        item->nItem = numeroDoItem(no, ++posicao);
        ler(no, *item);
    }
}

// An item group of goods: amounts, then the quantity and unit of its stock control; extra reads what the
// group adds.
template <class Lista, class Estoque, class Extra>
void lerItensComEstoque(const TRUVeXmlNode* det, const char* grupo, Lista& lista, const Campo& q,
                        const Campo& u, double Estoque::*quantidade, QString Estoque::*unidade, Extra extra) {
    // The member pointers let one function fill stock controls whose quantity and unit have a
    // different name for each event. With &TgControleEstoquePerecimento::qPerecimento, for
    // example, the value lands in item.gControleEstoque.qPerecimento. The field q and the pointer
    // must speak of the same amount, as must u and its pointer; the types alone do not ensure it.
    lerItens(det, grupo, lista, [&](const TRUVeXmlNode* n, auto& item) {
        item.vIBS = decimal(n, ce::itemEvento::vIBS);
        item.vCBS = decimal(n, ce::itemEvento::vCBS);
        const TRUVeXmlNode* e = filho(n, "gControleEstoque");
        item.gControleEstoque.*quantidade = decimal(e, q);
        item.gControleEstoque.*unidade = texto(e, u);
        // Runs last and receives both the item element and its stock control, because what a group
        // adds may sit at either level.
        extra(n, e, item);
    });
}

// For groups that add nothing to the common fields: forwards with an extra step that does nothing.
template <class Lista, class Estoque>
void lerItensComEstoque(const TRUVeXmlNode* det, const char* grupo, Lista& lista, const Campo& q,
                        const Campo& u, double Estoque::*quantidade, QString Estoque::*unidade) {
    lerItensComEstoque(det, grupo, lista, q, u, quantidade, unidade,
                       [](const TRUVeXmlNode*, const TRUVeXmlNode*, auto&) {});
}

// The processed event an NFeDFe file stands for. The query keeps the document and its events side by side
// (procNFe, then one procEventoNFe per event); a download wraps each processed event in a procEventoNFe of
// its own. Of several, the last registered (the latest correction letter supersedes the ones before it);
// on equal or missing registration times, the later in the file.
const TRUVeXmlNode* eventoMaisRecente(const TRUVeXmlNode* raiz) {
    const TRUVeXmlNode* escolhido = nullptr;
    QDateTime registro;
    for (const TRUVeXmlNode* no : filhosQualquerNs(raiz, QStringLiteral("procEventoNFe"))) {
        // Tells the two arrangements apart: an inner procEventoNFe means that the outer one is a
        // wrapper, otherwise the element is itself the processed event. Either way proc has evento
        // and retEvento as its children.
        const TRUVeXmlNode* proc = parte(no, "procEventoNFe");
        if (!proc)
            proc = no;
        const QDateTime dh =
            instante(parte(parte(proc, "retEvento"), "infEvento"), ce::retEvento::dhRegEvento);
        // The first candidate is taken whatever its date. Registrations at 10:00, 12:00 and 11:00
        // leave the second chosen; two at 12:00 leave the later one, because of the >=. An undated
        // entry takes the place of the current choice and gives way to whatever follows it.
        if (!escolhido || !registro.isValid() || !dh.isValid() || dh >= registro) {
            escolhido = proc;
            registro = dh;
        }
    }
    // Null when the file has no procEventoNFe; LerXml turns that into an error.
    return escolhido;
}

// A processed event taken out of a larger file as a document of its own: its children under the event
// namespace, which the file may have declared on an element left behind (a prefix of it included).
QString comoDocumento(const TRUVeXmlNode* proc) {
    QByteArray filhos;
    // Elements go through textoProprio so that each can stand without the ancestors left behind;
    // other nodes, such as text between elements, are copied as they are.
    for (const auto& f : proc->Childrens())
        filhos +=
            f->NodeType() == TRUVeXmlNodeType::ntElement ? talvex::dfe::textoProprio(f.get()) : f->OuterXml();
    // The wrapper is written anew instead of copied, since the one in the file may use a prefix or
    // another namespace. Of its attributes, versao alone is carried over.
    return QStringLiteral("<procEventoNFe versao=\"%1\" xmlns=\"%2\">")
               .arg(atributo(proc, "versao"), QLatin1String(talvex::nfe::layout::Namespace)) +
           QString::fromUtf8(filhos) + QStringLiteral("</procEventoNFe>");
}

} // namespace leitura

using namespace leitura;

TRetEventoNFe::TRetEventoNFe() = default;
TRetEventoNFe::~TRetEventoNFe() = default;

// Returns true when the reading raised no error, which does not mean that an event was found: a
// root with another name fills neither InfEvento nor retEvento. False with an empty FErro means
// there was no text; false with a message means the reading failed, and fields filled before the
// failure keep their values.
bool TRetEventoNFe::LerXml() {
    // Cleared before the first exit, so that the message of an earlier reading is not taken for
    // one about this text.
    FErro.clear();
    if (XmlRetorno.isEmpty())
        return false;
    try {
        // The text is already decoded: its declaration may name the code page it came in, which no longer
        // holds for the UTF-8 the parser is given.
        QString xml = XmlRetorno.trimmed();
        // The byte order mark does not count as white space, so trimmed() leaves it in place. It
        // has to go before semDeclaracao runs, or the declaration would not be at the start of the
        // text.
        if (xml.startsWith(QChar(0xFEFF)))
            xml.remove(0, 1);
        xml = talvex::nfe::notas::semDeclaracao(xml);
        // Outside documents: no entities, DTD or network.
        TRUVeXmlDocument doc;
        doc.LoadFromXml(xml.toUtf8());
        const TRUVeXmlNode* raiz = doc.Root();
        if (!raiz)
            return true;

        // Compared without the prefix, so a root written as ns:procEventoNFe takes the same route
        // as an unprefixed one.
        const QString nome = raiz->LocalName();
        if (nome == QLatin1String("procEventoNFe") || nome == QLatin1String("envEvento")) {
            // An envEvento is a request: its evento fills InfEvento and lerRetorno still finds the
            // batch number, but there are no answers to add. It is not kept in ProcEventoNFe,
            // which holds processed events.
            lerEventoERetorno(raiz, nome);
            if (nome == QLatin1String("procEventoNFe"))
                ProcEventoNFe = xml;
        } else if (nome == QLatin1String("NFeDFe")) {
            const TRUVeXmlNode* proc = eventoMaisRecente(raiz);
            if (!proc)
                throw ERUVeException(
                    QStringLiteral("Arquivo xml incorreto: NFeDFe sem o grupo procEventoNFe."));
            // The element's name is passed on for the error message, so a missing evento is
            // reported under procEventoNFe and not under NFeDFe.
            lerEventoERetorno(proc, proc->LocalName());
            // Stored after the reading has succeeded; an event that raises an error does not
            // replace the text held before.
            ProcEventoNFe = comoDocumento(proc);
        } else if (nome == QLatin1String("retEnvEvento")) {
            // A batch answer brings no event, so InfEvento stays untouched.
            lerRetorno(raiz);
        } else if (nome == QLatin1String("evento")) {
            lerInfEvento(parte(raiz, "infEvento"));
        }

        // Only the root's own signature: a signed evento. The one inside a processed event belongs to its
        // evento and is left where it is.
        const TRUVeXmlNode* assinatura = filho(raiz, "Signature", QString::fromLatin1(xmldsig::Namespace));
        if (assinatura)
            LerSignature(assinatura, signature);
        return true;
    } catch (const std::exception& e) {
        // The library's own exceptions carry their text as a QString in Message(); for the others,
        // what() is converted as UTF-8.
        const auto* r = dynamic_cast<const ERUVeException*>(&e);
        FErro = r ? r->Message() : QString::fromStdString(e.what());
        return false;
    }
}

// The evento is mandatory and its absence is an error, while the answer may be missing: lerRetorno
// then adds nothing to the list. Both halves are read from the same element because evento and
// retEvento are siblings in it.
void TRetEventoNFe::lerEventoERetorno(const TRUVeXmlNode* no, const QString& nome) {
    versao = atributo(no, "versao");
    const TRUVeXmlNode* evento = parte(no, "evento");
    if (!evento)
        throw ERUVeException(QStringLiteral("Arquivo xml incorreto: %1 sem o grupo evento.").arg(nome));
    lerInfEvento(parte(evento, "infEvento"));
    lerRetorno(no);
}

// Serves a batch answer and also a processed event or a request. In a procEventoNFe the status,
// reason and batch number have no element at this level; the outcome is in the retEvento items
// read at the end.
void TRetEventoNFe::lerRetorno(const TRUVeXmlNode* no) {
    namespace r = ce::retEvento;
    versao = atributo(no, "versao");
    idLote = inteiro64(no, r::idLote);
    const QString amb = texto(no, r::tpAmb);
    // ambiente() turns an empty code into production, so the check keeps a document without tpAmb
    // at this level from overwriting the environment already held.
    if (!amb.isEmpty())
        tpAmb = ambiente(amb);
    verAplic = texto(no, r::verAplic);
    cOrgao = inteiro(no, r::cOrgao);
    cStat = inteiro(no, r::cStat);
    xMotivo = texto(no, r::xMotivo);
    for (const TRUVeXmlNode* ret : filhosQualquerNs(no, QStringLiteral("retEvento"))) {
        const TRUVeXmlNode* inf = parte(ret, "infEvento");
        // An answer without infEvento is skipped before New is called, so the list gains no blank
        // entry.
        if (inf)
            lerRetInfEvento(inf, retEvento.New()->RetInfEvento);
    }
}

void TRetEventoNFe::lerRetInfEvento(const TRUVeXmlNode* no, TRetInfEvento& ret) {
    namespace r = ce::retEvento;
    ret.Id = atributo(no, "Id");
    // Fills the fields that answers of this kind have in common; the key goes in separately, as
    // ret.chNFe. The braced lists are matched by position: exchanging r::cOrgao and r::cStat would
    // still compile and would put each number in the other's field.
    talvex::dfe::evento::lerResposta(no, ret, ret.chNFe,
                                     {r::tpAmb, r::verAplic, r::cOrgao, r::cStat, r::xMotivo, r::chNFe,
                                      r::tpEvento, r::xEvento, r::nSeqEvento},
                                     {&ambiente, &inteiro, &tipoEvento});
    // One field for either document: a recipient identified by CPF ends up in CNPJDest as well, so
    // code that reads it must accept both lengths.
    ret.CNPJDest = texto(no, r::CNPJDest);
    if (ret.CNPJDest.isEmpty())
        ret.CNPJDest = texto(no, r::CPFDest);
    ret.emailDest = texto(no, r::emailDest);
    ret.cOrgaoAutor = inteiro(no, r::cOrgaoAutor);
    ret.dhRegEvento = instante(no, r::dhRegEvento);
    ret.nProt = texto(no, r::nProt);
    // The element repeats, one key in each, and every occurrence becomes an item of its own.
    for (const TRUVeXmlNode* pend : filhos(no, r::chNFePend.tag))
        ret.chNFePend.New()->ChavePend = textoDe(pend);
}

// Without infEvento, InfEvento keeps what it had and no error is raised; the mandatory check is
// the one on evento, made by the caller.
void TRetEventoNFe::lerInfEvento(const TRUVeXmlNode* no) {
    if (!no)
        return;
    namespace i = ce::infEvento;
    TInfEvento& ev = InfEvento;
    ev.id = atributo(no, "Id");
    ev.SetcOrgao(inteiro(no, i::cOrgao));
    // Read without the check that lerRetorno makes: here a missing tpAmb is recorded as
    // production.
    ev.tpAmb = ambiente(texto(no, i::tpAmb));
    ev.CNPJ = cnpjCpf(no, i::CNPJ, i::CPF);
    ev.chNFe = texto(no, i::chNFe);
    ev.dhEvento = instante(no, i::dhEvento);
    // Must be set before lerDetEvento is called below, since the groups specific to a type are
    // chosen by this value.
    ev.tpEvento = tipoEvento(texto(no, i::tpEvento));
    ev.nSeqEvento = inteiro(no, i::nSeqEvento);
    ev.versaoEvento = texto(no, i::verEvento);
    lerDetEvento(filho(no, "detEvento"));
}

// Reads the fields by tag without asking for the event's type, then leaves to lerGruposDoTipo
// those that depend on it.
void TRetEventoNFe::lerDetEvento(const TRUVeXmlNode* no) {
    if (!no)
        return;
    namespace d = ce::detEvento;
    using namespace RUVeNFeConversao;
    TDetEvento& det = InfEvento.detEvento;
    bool ok = false;

    det.descEvento = texto(no, d::descEvento);
    det.xCorrecao = texto(no, d::xCorrecao);
    det.SetxCondUso(texto(no, d::xCondUso));
    det.nProt = texto(no, d::nProt);
    det.xJust = texto(no, d::xJust);
    det.cOrgaoAutor = inteiro(no, d::cOrgaoAutor);
    // Converted when present, so an absent element leaves tpAutor at its current value instead of
    // what the converter makes of an empty text. tpNF, tpAutorizacao and, in the payments, tPag
    // and tBand follow the same rule.
    if (const QString s = texto(no, d::tpAutor); !s.isEmpty())
        det.tpAutor = StrToTipoAutor(ok, s);
    det.verAplic = texto(no, d::verAplic);
    det.dhEmi = instante(no, d::dhEmi);
    if (const QString s = texto(no, d::tpNF); !s.isEmpty())
        det.tpNF = RUVeDFeConversao::StrToTpNF(ok, s);
    det.IE = texto(no, d::IE);
    det.dhEntrega = instante(no, d::dhEntrega);
    det.nDoc = texto(no, d::nDoc);
    det.xNome = texto(no, d::xNome);
    det.latGPS = decimal(no, d::latGPS);
    det.longGPS = decimal(no, d::longGPS);
    det.hashComprovante = texto(no, d::hashComprovante);
    det.dhHashComprovante = instante(no, d::dhHashComprovante);
    det.nProtEvento = texto(no, d::nProtEvento);
    det.idPedidoCancelado = texto(no, d::idPedidoCancelado);
    if (const QString s = texto(no, d::tpAutorizacao); !s.isEmpty())
        det.tpAutorizacao = StrToAutorizacao(ok, s);
    det.dhTentativaEntrega = instante(no, d::dhTentativaEntrega);
    det.nTentativa = inteiro(no, d::nTentativa);
    det.tpMotivo = StrTotpMotivo(ok, texto(no, d::tpMotivo));
    det.xJustMotivo = texto(no, d::xJustMotivo);
    det.hashTentativaEntrega = texto(no, d::hashTentativaEntrega);
    det.dhHashTentativaEntrega = instante(no, d::dhHashTentativaEntrega);

    if (const TRUVeXmlNode* dest = filho(no, "dest")) {
        namespace de = ce::destEvento;
        det.dest.UF = texto(dest, de::UF);
        det.dest.CNPJCPF = cnpjCpf(dest, de::CNPJ, de::CPF);
        det.dest.idEstrangeiro = texto(dest, de::idEstrangeiro);
        det.dest.IE = texto(dest, de::IE);
        // vST is looked for inside dest alone, while vNF and vICMS below are accepted at two
        // levels.
        det.vST = valor(dest, d::vST);
    }
    // An NF-e EPEC carries the totals in dest; an NFC-e one, directly in the detail.
    const auto total = [&](const talvex::dfe::Campo& c) {
        const TRUVeXmlNode* dest = filho(no, "dest");
        return valor(filho(dest, c.tag) ? dest : no, c);
    };
    det.vNF = total(d::vNF);
    det.vICMS = total(d::vICMS);

    if (const TRUVeXmlNode* aut = filho(no, "autXML"))
        det.autXML.New()->CNPJCPF = cnpjCpf(aut, ce::autXMLEvento::CNPJ, ce::autXMLEvento::CPF);
    for (const TRUVeXmlNode* it : filhos(no, "itemPedido")) {
        TitemPedidoCollectionItem* item = det.itemPedido.New();
        // The item number is an attribute of itemPedido and the quantity a child element, hence
        // the two ways of reading.
        item->numItem =
            int(inteiroDe(atributo(it, ce::itemPedido::numItem.tag), ce::itemPedido::numItem.tagTexto()));
        item->qtdeItem = valor(it, ce::itemPedido::qtdeItem);
    }
    for (const TRUVeXmlNode* pg : filhos(no, "detPag")) {
        namespace p = ce::detPagEvento;
        TdetPagCollectionItem* pag = det.detPag.New();
        pag->indPag = StrToindPag(texto(pg, p::indPag));
        if (const QString s = texto(pg, p::tPag); !s.isEmpty())
            pag->tPag = StrToFormaPagamento(ok, s);
        pag->xPag = texto(pg, p::xPag);
        pag->vPag = valor(pg, p::vPag);
        pag->dPag = data(pg, p::dPag);
        pag->CNPJPag = texto(pg, p::CNPJPag);
        pag->UFPag = texto(pg, p::UFPag);
        pag->CNPJIF = texto(pg, p::CNPJIF);
        if (const QString s = texto(pg, p::tBand); !s.isEmpty())
            pag->tBand = StrToBandeiraCartao(ok, s);
        pag->cAut = texto(pg, p::cAut);
        pag->CNPJReceb = texto(pg, p::CNPJReceb);
        pag->UFReceb = texto(pg, p::UFReceb);
    }
    lerGruposDoTipo(no);
}

// Reads what depends on the event's type. A switch is needed because a tag may serve several types
// with different contents: gConsumo goes to gConsumoZFM with qtde and unidade under teImporALCZFM,
// but to gConsumo with qConsumo and uConsumo under teDestItemConsPessoal. Reading by tag alone
// would mix them.
void TRetEventoNFe::lerGruposDoTipo(const TRUVeXmlNode* no) {
    namespace d = ce::detEvento;
    namespace g = ce::itemEvento;
    TDetEvento& det = InfEvento.detEvento;
    switch (InfEvento.tpEvento) {
    case E::teCancSubst:
        det.chNFeRef = texto(no, d::chNFeRef);
        break;
    case E::teCancGenerico:
        det.tpEventoAut = texto(no, d::tpEventoAut);
        det.nProtEvento = texto(no, d::nProtEvento);
        break;
    case E::teImporALCZFM:
        lerItensComEstoque(no, "gConsumo", det.gConsumoZFM, g::qtde, g::unidade, &TgControleEstoqueZFM::qtde,
                           &TgControleEstoqueZFM::unidade);
        break;
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
        lerItensComEstoque(
            no, "gPerecimento", det.gPerecimentoForn, g::qPerecimento, g::uPerecimento,
            &TgControleEstoquePerecimentoForn::qPerecimento, &TgControleEstoquePerecimentoForn::uPerecimento,
            [](const TRUVeXmlNode*, const TRUVeXmlNode* e, TgPerecimentoFornCollectionItem& i) {
                // This variant repeats vIBS and vCBS inside the stock control. The common reader
                // has taken the item's own pair from n; these come from e and go to separate
                // fields, so the two pairs do not overwrite each other.
                i.gControleEstoque.vIBS = decimal(e, g::vIBS);
                i.gControleEstoque.vCBS = decimal(e, g::vCBS);
            });
        break;
    case E::teFornecNaoRealizPagAntec:
        lerItensComEstoque(no, "gItemNaoFornecido", det.gItemNaoFornecido, g::qNaoFornecida, g::uNaoFornecida,
                           &TgControleEstoqueItemNaoFornecido::qNaoFornecida,
                           &TgControleEstoqueItemNaoFornecido::uNaoFornecida);
        break;
    // These items have no stock control, so they use lerItens directly and read the base and the
    // two credit groups themselves.
    case E::teSolicApropCredPres:
        lerItens(no, "gCredPres", det.gCredPres, [](const TRUVeXmlNode* n, TgCredPresCollectionItem& i) {
            i.vBC = decimal(n, g::vBC);
            lerGIBSgCBS(filho(n, "gIBS"), i.gIBS);
            lerGIBSgCBS(filho(n, "gCBS"), i.gCBS);
        });
        break;
    case E::teDestItemConsPessoal:
        lerItensComEstoque(no, "gConsumo", det.gConsumo, g::qConsumo, g::uConsumo,
                           &TgControleEstoque::qConsumo, &TgControleEstoque::uConsumo,
                           [](const TRUVeXmlNode* n, const TRUVeXmlNode*, TgConsumoCollectionItem& i) {
                               // The referenced document is a sibling of the stock control, so it
                               // is sought from the item element.
                               const TRUVeXmlNode* ref = filho(n, "DFeReferenciado");
                               // Not the same number as the item's own nItem, which is the
                               // attribute read by lerItens: this one is a child element and
                               // points into the referenced document. Item 2 of the event may
                               // refer to item 5 there.
                               i.DFeReferenciado.nItem = inteiro(ref, ce::DFeReferenciadoEvento::nItem);
                               i.DFeReferenciado.chaveAcesso =
                                   texto(ref, ce::DFeReferenciadoEvento::chaveAcesso);
                           });
        break;
    // Shares the gPerecimento tag with tePerecPerdaRouboFurtoTranspContratFornec but fills another
    // list, and its stock control is read for quantity and unit alone.
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
        lerItensComEstoque(no, "gPerecimento", det.gPerecimento, g::qPerecimento, g::uPerecimento,
                           &TgControleEstoquePerecimento::qPerecimento,
                           &TgControleEstoquePerecimento::uPerecimento);
        break;
    // Three types answer with the same acceptance indicator and share one field; which request was
    // accepted or refused is told by tpEvento.
    case E::teAceiteDebitoApuracaoNotaCredito:
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
        det.indAceitacao = StrToIndAceitacao(texto(no, d::indAceitacao));
        break;
    case E::teImobilizacaoItem:
        lerItensComEstoque(no, "gImobilizacao", det.gImobilizacao, g::qImobilizado, g::uImobilizado,
                           &TgControleEstoqueImobilizacao::qImobilizado,
                           &TgControleEstoqueImobilizacao::uImobilizado);
        break;
    case E::teSolicApropCredCombustivel:
        lerItensComEstoque(no, "gConsumoComb", det.gConsumoComb, g::qComb, g::uComb,
                           &TgControleEstoqueComb::qComb, &TgControleEstoqueComb::uComb);
        break;
    // The two credit amounts belong directly to the item, without a stock control, so lerItens is
    // enough.
    case E::teSolicApropCredBensServicos:
        lerItens(no, "gCredito", det.gCredito, [](const TRUVeXmlNode* n, TgCreditoCollectionItem& i) {
            i.vCredIBS = decimal(n, g::vCredIBS);
            i.vCredCBS = decimal(n, g::vCredCBS);
        });
        break;
    case E::teAtualizacaoDataPrevisaoEntrega:
        det.dPrevEntrega = data(no, d::dPrevEntrega);
        break;
    // Other types have no group of their own here; what lerDetEvento read is their whole detail,
    // and an unlisted type is not an error.
    default:
        break;
    }
}

} // namespace RUVeEventoNFe
