/*
 * Reads manifest event documents into TInfEvento and TRetInfEvento for TRetEventoMDFe. The
 * constants at the top describe the documents, the type-to-group mapping and the fields of the
 * answer, and the constructor gives two of them to the base LeitorEvento. For the request, the
 * lerPedido override finds the event's information element, lerInfEvento reads its head and picks
 * the group by event type, and lerDetalhe reads that group into one detail record shared by all
 * types. tpEvento must therefore be read before detEvento.
 */
#include "fiscal/mdfe/ret_evento_mdfe.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/mdfe/campos_evento.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"

namespace RUVeEventoMDFe {

namespace {

namespace d = talvex::dfe;
namespace f = talvex::mdfe::campos::evento;
namespace R = talvex::mdfe::leitura;
using E = TRUVeTipoEvento;

const talvex::dfe::evento::DocumentosEvento documentos{"procEventoMDFe", "eventoMDFe", "retEventoMDFe",
                                                       "MDF-e", false};

constexpr TRUVeTipoEvento (*tipoDoCodigo)(const QString&) =
    &talvex::dfe::evento::tipoDaTabela<&RUVeMDFeConversao::StrToTpEventoMDFe>;

// Names the child of detEvento that holds the data of each type. A type left out of this table is
// read without its detail and without an error, because lerInfEvento returns when it gets no
// group.
const talvex::dfe::evento::GrupoEvento grupos[] = {
    {E::teCancelamento, "evCancMDFe"},
    {E::teEncerramento, "evEncMDFe"},
    {E::teInclusaoCondutor, "evIncCondutorMDFe"},
    {E::teInclusaoDFe, "evIncDFeMDFe"},
    {E::tePagamentoOperacao, "evPagtoOperMDFe"},
    {E::teConfirmaServMDFe, "evConfirmaServMDFe"},
    {E::teAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe"},
};

// Fits R::instante to the two-argument reader that resposta expects, fixing the third argument to
// true as lerInfEvento does for dhEvento.
QDateTime instanteComFuso(const TRUVeXmlNode* no, const talvex::dfe::Campo& c) {
    return R::instante(no, c, true);
}

namespace cr = f::retEvento;
// The values are matched by position, so the order of the fields inside the braces matters:
// swapping cStat and cOrgao would still compile and put each into the other's place.
const talvex::dfe::evento::RespostaLida<TRetInfEvento> resposta{
    &TRetInfEvento::chMDFe,
    {cr::tpAmb, cr::verAplic, cr::cOrgao, cr::cStat, cr::xMotivo, cr::chMDFe, cr::tpEvento, cr::xEvento,
     cr::nSeqEvento},
    talvex::dfe::campos::retEvento::CNPJDest,
    cr::dhRegEvento,
    cr::nProt,
    {&StrToTipoAmbiente, &R::inteiro, tipoDoCodigo},
    &instanteComFuso,
    false};

// One routine serves every group: fields are looked up without regard to the event type, so a
// cancellation also passes through the lookups for dtEnc and infViagens. Readers given such a
// group must accept absent fields.
void lerDetalhe(const TRUVeXmlNode* g, TDetEvento& e) {
    if (!g)
        return;
    using namespace RUVeMDFeConversao;
    namespace enc = f::evEncMDFe;
    namespace inc = f::evIncDFeMDFe;
    e.descEvento = d::texto(g, f::detEvento::descEvento);
    e.nProt = d::texto(g, f::detEvento::nProt);
    e.dtEnc = R::data(g, enc::dtEnc);
    e.cUF = R::inteiro(g, enc::cUF);
    e.cMun = R::inteiro(g, enc::cMun);
    e.xJust = d::texto(g, f::evCancMDFe::xJust);
    if (const TRUVeXmlNode* cond = d::filho(g, "condutor")) {
        e.xNome = d::texto(cond, f::condutor::xNome);
        e.CPF = d::texto(cond, f::condutor::CPF);
    }
    // Set only on "1"; with any other text, or none, the member keeps the value it had.
    if (d::texto(g, enc::indEncPorTerceiro) == QLatin1String("1"))
        e.indEncPorTerceiro = TIndicador::tiSim;
    e.cMunCarrega = R::inteiro(g, inc::cMunCarrega);
    e.xMunCarrega = d::texto(g, inc::xMunCarrega);
    if (const TRUVeXmlNode* v = d::filho(g, "infViagens")) {
        e.infViagens.qtdViagens = R::inteiro(v, f::infViagens::qtdViagens);
        e.infViagens.nroViagem = R::inteiro(v, f::infViagens::nroViagem);
        // The text is kept beside the number, since a number loses leading zeros: 007 becomes 7.
        e.infViagens.qtdViagensLido = d::texto(v, f::infViagens::qtdViagens);
        e.infViagens.nroViagemLido = d::texto(v, f::infViagens::nroViagem);
    }
    for (const TRUVeXmlNode* doc : d::filhos(g, "infDoc")) {
        TInfDocCollectionItem* it = e.infDoc.New();
        it->cMunDescarga = R::inteiro(doc, f::infDoc::cMunDescarga);
        it->xMunDescarga = d::texto(doc, f::infDoc::xMunDescarga);
        it->chNFe = d::texto(doc, f::infDoc::chNFe);
    }
    bool ok = false;
    for (const TRUVeXmlNode* pn : d::filhos(g, "infPag")) {
        namespace c = f::infPag;
        RUVeMDFe::TinfPagCollectionItem* p = e.infPag.New();
        p->xNome = d::texto(pn, c::xNome);
        p->idEstrangeiro = d::texto(pn, c::idEstrangeiro);
        p->CNPJCPF = d::cnpjCpf(pn, c::CNPJ, c::CPF);
        p->vContrato = d::decimal(pn, c::vContrato);
        p->indPag = StrToTIndPag(ok, d::texto(pn, c::indPag));
        p->vAdiant = d::decimal(pn, c::vAdiant);
        const QString antecipa = d::texto(pn, c::indAntecipaAdiant);
        // An absent or empty element leaves the member alone, "0" gives tiNao and any other text,
        // such as "1", gives tiSim.
        if (!antecipa.isEmpty())
            p->indAntecipaAdiant = antecipa == QLatin1String("0") ? TIndicador::tiNao : TIndicador::tiSim;
        p->tpAntecip = StrTotpAntecip(ok, d::texto(pn, c::tpAntecip));
        for (const TRUVeXmlNode* cn : d::filhos(pn, "Comp")) {
            RUVeMDFe::TCompCollectionItem* comp = p->Comp.New();
            comp->tpComp = StrToTComp(ok, d::texto(cn, f::Comp::tpComp));
            comp->vComp = d::decimal(cn, f::Comp::vComp);
            comp->xComp = d::texto(cn, f::Comp::xComp);
        }
        // Depends on indPag being read above: infPrazo entries under another payment form are
        // skipped.
        if (p->indPag == TIndPag::ipPrazo)
            for (const TRUVeXmlNode* pr : d::filhos(pn, "infPrazo")) {
                RUVeMDFe::TInfPrazoCollectionItem* it = p->infPrazo.New();
                it->nParcela = R::inteiro(pr, f::infPrazo::nParcela);
                it->dVenc = R::data(pr, f::infPrazo::dVenc);
                it->vParcela = d::decimal(pr, f::infPrazo::vParcela);
            }
        if (const TRUVeXmlNode* b = d::filho(pn, "infBanc")) {
            p->infBanc.PIX = d::texto(b, f::infBanc::PIX);
            p->infBanc.CNPJIPEF = d::texto(b, f::infBanc::CNPJIPEF);
            p->infBanc.codBanco = d::texto(b, f::infBanc::codBanco);
            p->infBanc.codAgencia = d::texto(b, f::infBanc::codAgencia);
        }
    }
}

void lerInfEvento(const TRUVeXmlNode* no, TInfEvento& i) {
    namespace c = f::infEvento;
    if (!no)
        return;
    i.Id = d::atributo(no, "Id").trimmed();
    i.setCOrgao(R::inteiro(no, c::cOrgao));
    // The environment is never guessed: anything but 1 and 2 is refused.
    i.tpAmb = StrToTipoAmbiente(d::texto(no, c::tpAmb));
    i.CNPJCPF = d::cnpjCpf(no, c::CNPJ, c::CPF);
    i.chMDFe = d::texto(no, c::chMDFe);
    i.dhEvento = talvex::mdfe::leitura::instante(no, c::dhEvento, true);
    i.tpEvento = tipoDoCodigo(d::texto(no, c::tpEvento));
    i.nSeqEvento = R::inteiro(no, c::nSeqEvento);
    i.versaoEvento = d::texto(no, talvex::dfe::campos::infEvento::verEvento);
    const TRUVeXmlNode* det = d::filho(no, "detEvento");
    if (!det)
        return;
    // With detEvento present its attribute replaces the verEvento read above, which stands only
    // for an event without that element.
    i.versaoEvento = d::atributo(det, "versaoEvento").trimmed();
    const char* grupo = talvex::dfe::evento::grupoDoTipo(grupos, i.tpEvento);
    if (!grupo)
        return;
    const TRUVeXmlNode* g = d::filho(det, grupo);
    // A known type whose group is missing is refused, whereas a missing detEvento or a type
    // outside the table just ends the reading.
    if (!g)
        throw ERUVeException(QStringLiteral("Evento de MDF-e %1 sem o grupo %2 em detEvento.")
                                 .arg(d::texto(no, c::tpEvento), QString::fromLatin1(grupo)));
    lerDetalhe(g, i.detEvento);
}

} // namespace

TRetEventoMDFe::TRetEventoMDFe() : LeitorEvento(documentos, resposta) {}

void TRetEventoMDFe::lerPedido(const TRUVeXmlNode* pedido) {
    // What was read is written back as it came: its layout version and its signature (signed or not, the
    // request keeps the one it carries, so writing it again does not void it).
    const TRUVeXmlNode* inf = talvex::dfe::evento::infDoPedido(pedido, documentos, versaoPedido);
    // infDoPedido is given versaoPedido as well; a null result is accepted, as lerInfEvento then
    // returns without changes.
    lerInfEvento(inf, InfEvento);
    if (const TRUVeXmlNode* sig = d::filho(pedido, "Signature", QString::fromLatin1(d::xmldsig::Namespace)))
        LerSignature(sig, signature);
}

} // namespace RUVeEventoMDFe
