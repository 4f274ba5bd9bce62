// The details of the tax-reform events: a common head, then the item groups or the one answer of each type.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfe/campos_evento.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/evento_nfe_xml.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;

namespace RUVeEventoNFe {

using E = TRUVeTipoEvento;

namespace {

namespace ci = f::itemEvento;

// One item group with its nItem attribute; the caller fills it.
template <class Lista, class Preencher>
void reformaItens(TEventoNFe& w, GrupoWriter& det, const Lista& lista, const QString& tag,
                  Preencher preencher) {
    // An empty list writes no group and raises no alert. The groups follow the order of the list,
    // which is neither sorted nor checked for repeated item numbers.
    for (int n = 0; n < lista.Count(); ++n) {
        GrupoWriter g(w, tag);
        // The number comes from the record, not from the loop: a list holding items 3 and 7 gives
        // nItem="3" and nItem="7", not 1 and 2.
        g.no()->SetAttribute(QStringLiteral("nItem"), QString::number(lista[n]->nItem));
        preencher(g, *lista[n]);
        // The group is closed only after the caller's function has filled it, and the closed node
        // is then handed to the detail.
        det.anexar(g.fechar());
    }
    // The limit is tested once, after the loop, so it drops nothing: 991 records give 991 groups
    // and one alert, while 990 give no alert.
    if (lista.Count() > 990)
        w.wAlerta(QStringLiteral("#1"), tag, QString(),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 990"));
}

// The stock control of an item: its quantity and unit.
template <class Grupo>
void reformaEstoque(TEventoNFe& w, GrupoWriter& pai, const Campo& q, double qtd, const Campo& u,
                    const QString& unidade, Grupo&& mais) {
    // The field descriptors come in as arguments because each event names its quantity and unit
    // differently, such as qConsumo and uConsumo or qComb and uComb.
    GrupoWriter g(w, QStringLiteral("gControleEstoque"));
    g.campo(q, qtd);
    g.campo(u, unidade);
    // The extra fields are written before the group closes, so they land inside gControleEstoque,
    // after the unit. A call placed after fechar would miss the group.
    mais(g);
    pai.anexar(g.fechar());
}

// Passed by the events whose stock group ends at the unit.
void reformaSemMais(GrupoWriter&) {}

// The two fields are the same in each event but their layout ids are not, so the caller gives
// them: P24 and P25 for an item not supplied, HP25 and HP26 for the acquirer's events. IBS comes
// before CBS.
void reformaValores(GrupoWriter& g, const char* idIBS, const char* idCBS, double vIBS, double vCBS) {
    g.campo(ci::vIBS.comId(idIBS), vIBS);
    g.campo(ci::vCBS.comId(idCBS), vCBS);
}

void reformaCredito(TEventoNFe& w, GrupoWriter& pai, const QString& tag, const TgIBSgCBS& c) {
    // The code alone decides whether the group exists: with cpNenhum nothing is written, even if a
    // rate or value is filled in. IBS and CBS are tested in separate calls, so an item can carry
    // one group without the other.
    if (c.cCredPres == TcCredPres::cpNenhum)
        return;
    GrupoWriter g(w, tag);
    g.campo(ci::cCredPres, cCredPresToStr(c.cCredPres));
    g.campo(ci::pCredPres, c.pCredPres);
    g.campo(ci::vCredPres, c.vCredPres);
    pai.anexar(g.fechar());
}

} // namespace

// Writes into a detail group that the caller opened and will close. The head goes first for
// whichever type arrives, then the switch adds what is particular to it. Each case reads its own
// list or field of detEvento, so a record put in the list of another event is not written.
void TEventoNFe::GerarDetalheReforma(GrupoWriter& det, const TInfEvento& AInf) {
    namespace d = f::detEvento;
    const TDetEvento& e = AInf.detEvento;
    const E tipo = AInf.tpEvento;
    // The head: the 211 events of the acquirer keep the older ids of the authority and author.
    const bool idsHP = tipo == E::tePagIntegLibCredPresAdq || tipo == E::teSolicApropCredPres ||
                       tipo == E::teDestItemConsPessoal ||
                       tipo == E::tePerecPerdaRouboFurtoTranspContratAqu ||
                       tipo == E::teAceiteDebitoApuracaoNotaCredito || tipo == E::teImobilizacaoItem ||
                       tipo == E::teSolicApropCredCombustivel || tipo == E::teSolicApropCredBensServicos;
    // The layouts fix these descriptions, some longer than the 60 characters of the older events.
    det.campo(d::descEvento.comId("P19").comTamanho(4, 100), AInf.DescEvento());
    // Only the authority and author change ids between the two families: teDestItemConsPessoal
    // uses HP20 and HP21, teImporALCZFM uses P20 and P21. The description and the application
    // version stay P19 and P22 in both. A new acquirer event must be added to idsHP as well as to
    // the switch.
    det.campo(d::cOrgaoAutor.comId(idsHP ? "HP20" : "P20"), e.cOrgaoAutor);
    det.campo(d::tpAutor.comId(idsHP ? "HP21" : "P21"), RUVeNFeConversao::TipoAutorToStr(e.tpAutor));
    det.campo(d::verAplic.comId("P22"), e.verAplic);

    // The helpers are free functions and take the writer as an argument; this name lets the
    // lambdas pass it on too.
    TEventoNFe& w = *this;
    switch (tipo) {
    case E::tePagIntegLibCredPresAdq:
        // A fixed answer: the event has no other value for it, so nothing is read from the detail.
        det.campo(d::indQuitacao, QStringLiteral("1"));
        break;
    case E::teImporALCZFM:
        reformaItens(w, det, e.gConsumoZFM, QStringLiteral("gConsumo"), [&](GrupoWriter& g, const auto& it) {
            reformaValores(g, "P25", "P26", it.vIBS, it.vCBS);
            reformaEstoque(w, g, ci::qtde, it.gControleEstoque.qtde, ci::unidade, it.gControleEstoque.unidade,
                           reformaSemMais);
        });
        break;
    // The one event that uses the hook of reformaEstoque. The item has its own IBS and CBS (P25,
    // P26) and the stock group has a second pair (P31, P32) read from gControleEstoque; the two
    // must not be swapped.
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
        reformaItens(
            w, det, e.gPerecimentoForn, QStringLiteral("gPerecimento"), [&](GrupoWriter& g, const auto& it) {
                reformaValores(g, "P25", "P26", it.vIBS, it.vCBS);
                const auto& c = it.gControleEstoque;
                // The descriptors of the lost quantity and unit are shared with the acquirer's
                // event below, which uses them with their default ids; here they are given P28 and
                // P29.
                reformaEstoque(w, g, ci::qPerecimento.comId("P28"), c.qPerecimento,
                               ci::uPerecimento.comId("P29"), c.uPerecimento,
                               [&](GrupoWriter& ge) { reformaValores(ge, "P31", "P32", c.vIBS, c.vCBS); });
            });
        break;
    case E::teFornecNaoRealizPagAntec:
        reformaItens(w, det, e.gItemNaoFornecido, QStringLiteral("gItemNaoFornecido"),
                     [&](GrupoWriter& g, const auto& it) {
                         // The ids are one lower than in the other supplier events.
                         reformaValores(g, "P24", "P25", it.vIBS, it.vCBS);
                         reformaEstoque(w, g, ci::qNaoFornecida, it.gControleEstoque.qNaoFornecida,
                                        ci::uNaoFornecida, it.gControleEstoque.uNaoFornecida, reformaSemMais);
                     });
        break;
    // There is no stock group here: the item has its base, then up to two credit groups of the
    // same shape, told apart by their tag.
    case E::teSolicApropCredPres:
        reformaItens(w, det, e.gCredPres, QStringLiteral("gCredPres"), [&](GrupoWriter& g, const auto& it) {
            g.campo(ci::vBC, it.vBC);
            reformaCredito(w, g, QStringLiteral("gIBS"), it.gIBS);
            reformaCredito(w, g, QStringLiteral("gCBS"), it.gCBS);
        });
        break;
    case E::teDestItemConsPessoal:
        reformaItens(w, det, e.gConsumo, QStringLiteral("gConsumo"), [&](GrupoWriter& g, const auto& it) {
            reformaValores(g, "HP25", "HP26", it.vIBS, it.vCBS);
            reformaEstoque(w, g, ci::qConsumo, it.gControleEstoque.qConsumo, ci::uConsumo,
                           it.gControleEstoque.uConsumo, reformaSemMais);
            // The referenced document follows the stock group inside the same item. It is written
            // for each item, with no test on whether a key was given.
            GrupoWriter ref(w, QStringLiteral("DFeReferenciado"));
            ref.campo(f::DFeReferenciadoEvento::chaveAcesso, it.DFeReferenciado.chaveAcesso);
            ref.campo(f::DFeReferenciadoEvento::nItem, it.DFeReferenciado.nItem);
            g.anexar(ref.fechar());
        });
        break;
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
        // The tag is the same as in the supplier's loss event, but the records come from
        // gPerecimento instead of gPerecimentoForn, and the stock group has no tax values.
        reformaItens(w, det, e.gPerecimento, QStringLiteral("gPerecimento"),
                     [&](GrupoWriter& g, const auto& it) {
                         reformaValores(g, "HP25", "HP26", it.vIBS, it.vCBS);
                         reformaEstoque(w, g, ci::qPerecimento, it.gControleEstoque.qPerecimento,
                                        ci::uPerecimento, it.gControleEstoque.uPerecimento, reformaSemMais);
                     });
        break;
    case E::teImobilizacaoItem:
        reformaItens(w, det, e.gImobilizacao, QStringLiteral("gImobilizacao"),
                     [&](GrupoWriter& g, const auto& it) {
                         reformaValores(g, "HP25", "HP26", it.vIBS, it.vCBS);
                         reformaEstoque(w, g, ci::qImobilizado, it.gControleEstoque.qImobilizado,
                                        ci::uImobilizado, it.gControleEstoque.uImobilizado, reformaSemMais);
                     });
        break;
    case E::teSolicApropCredCombustivel:
        reformaItens(w, det, e.gConsumoComb, QStringLiteral("gConsumoComb"),
                     [&](GrupoWriter& g, const auto& it) {
                         reformaValores(g, "HP25", "HP26", it.vIBS, it.vCBS);
                         reformaEstoque(w, g, ci::qComb, it.gControleEstoque.qComb, ci::uComb,
                                        it.gControleEstoque.uComb, reformaSemMais);
                     });
        break;
    case E::teSolicApropCredBensServicos:
        // Only the two credit values are written, again without a stock group.
        reformaItens(w, det, e.gCredito, QStringLiteral("gCredito"), [&](GrupoWriter& g, const auto& it) {
            g.campo(ci::vCredIBS, it.vCredIBS);
            g.campo(ci::vCredCBS, it.vCredCBS);
        });
        break;
    case E::teAceiteDebitoApuracaoNotaCredito:
        // The same member is written in two ways: here as the number of the enumeration, and in
        // the two succession events below as the text from IndAceitacaoToStr. Changing the
        // enumeration's values would change this event's XML.
        det.campo(d::indAceitacao.comTipo(T::tcInt, 2), int(e.indAceitacao));
        break;
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
        det.campo(d::indAceitacao.comTamanho(8, 8), IndAceitacaoToStr(e.indAceitacao));
        break;
    case E::teAtualizacaoDataPrevisaoEntrega:
        det.campo(d::dPrevEntrega, QVariant(e.dPrevEntrega));
        break;
    // A type without a case keeps the head alone, and no error is raised.
    default:
        break;
    }
}

} // namespace RUVeEventoNFe
