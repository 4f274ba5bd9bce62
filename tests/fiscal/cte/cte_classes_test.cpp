// The CT-e document model: what a fresh tree holds, lists whose new items come with their own lists, the
// ICMS group a CST designates, and who owns what when a list or group is replaced.

#include "cte_arvore.h"
#include "fiscal/cte/cte_classes.h"

#include <functional>
#include <gtest/gtest.h>

using namespace RUVeCTe;

// Runs a table of named checks over one untouched tree. Each failure prints its row's name and the
// loop goes on, so one run shows every first value that changed.
TEST(ModeloCTe, AFreshTreeHoldsEveryGroupEmptyAndItsFirstValues) {
    TCTe cte;
    struct Caso {
        const char* o_que;
        // A predicate rather than a value pair, so that rows can compare different types or join
        // several conditions. The lambdas capture cte by reference and are valid only while it
        // lives.
        std::function<bool()> vale;
    };
    const std::vector<Caso> casos = {
        {"ide.indGlobalizado tiNao", [&] { return cte.ide->indGlobalizado == TIndicador::tiNao; }},
        {"ide.tpCTe tcNormal", [&] { return cte.ide->tpCTe == TCTeTipoCTe::tcNormal; }},
        {"ide.modal mdRodoviario", [&] { return cte.ide->modal == TModal::mdRodoviario; }},
        {"ide.tpAmb taProducao", [&] { return cte.ide->tpAmb == TRUVeTipoAmbiente::taProducao; }},
        {"ide.toma03.Toma tmRemetente", [&] { return cte.ide->toma03->Toma == TCTeTomador::tmRemetente; }},
        {"ide.dhEmi zero", [&] { return cte.ide->dhEmi.isNull() && cte.ide->modelo == 0; }},
        {"infCteSub.indAlteraToma tiNao", [&] { return cte.infCteSub->indAlteraToma == TIndicador::tiNao; }},
        {"infCTeNorm.infCteSub.indAlteraToma tiNao",
         [&] { return cte.infCTeNorm->infCteSub->indAlteraToma == TIndicador::tiNao; }},
        {"Entrega.TipoData tdSemData selects semData and semHora",
         [&] {
             const TEntrega& e = *cte.Compl->Entrega;
             // The hour selector is checked through the group it designates, so a fresh delivery
             // must resolve to the "sem" group on both sides without any assignment.
             return e.TipoData == TCTeTipoDataPeriodo::tdSemData &&
                    e.GrupoData() == TEntregaGrupo::egSemData && e.GrupoHora() == TEntregaGrupo::egSemHora;
         }},
        {"ICMS.SituTrib cstVazio selects none",
         [&] {
             // A fresh tax group must designate no ICMS group at all until SituTrib is set.
             return cte.imp->ICMS->SituTrib == TCSTIcms::cstVazio &&
                    cte.imp->ICMS->GrupoSelecionado() == TICMSGrupo::igNenhum;
         }},
        {"ICMS groups hold cstVazio and indSN 0",
         [&] {
             // Each ICMS group carries a CST of its own besides SituTrib, and these must start
             // empty as well.
             const TICMS& i = *cte.imp->ICMS;
             return i.ICMS00->CST == TCSTIcms::cstVazio && i.ICMS45->CST == TCSTIcms::cstVazio &&
                    i.ICMSSN->CST == TCSTIcms::cstVazio && i.ICMSSN->indSN == 0;
         }},
        {"emit.CRT crtNenhum", [&] { return cte.Emit->CRT == TCRT::crtNenhum; }},
        {"infCTe.versao 0", [&] { return cte.infCTe->versao == 0 && cte.infCTe->Id.isEmpty(); }},
        {"IBSCBS empty", [&] { return cte.imp->IBSCBS->CST == TCSTIBSCBS::cstNenhum; }},
        {"rodo.lota ltNao", [&] { return cte.infCTeNorm->rodo->lota == TCTeLotacao::ltNao; }},
        {"aquav.direc drNorte", [&] { return cte.infModal->aquav->direc == TCTeDirecao::drNorte; }},
        {"ferrov.tpTraf ttProprio",
         [&] { return cte.infCTeNorm->ferrov->tpTraf == TCTeTipoTrafego::ttProprio; }},
        {"duto.classDuto and tpContratacao first",
         [&] {
             return cte.infCTeNorm->duto->classDuto == TclassDuto::tcdNenhum &&
                    cte.infCTeNorm->duto->tpContratacao == TtpContratacao::tcNenhum;
         }},
        {"infFretamento.tpFretamento tfNenhum",
         [&] { return cte.infCTeNorm->rodoOS->infFretamento->tpFretamento == TtpFretamento::tfNenhum; }},
        {"new infEspecie item teNumerario",
         [&] { return TinfEspecieCollectionItem().tpEspecie == TEspecie::teNumerario; }},
        {"new infDocAnt item tpTotal",
         [&] { return TinfDocAntCollectionItem().tpPrest == TtpPrest::tpTotal; }},
        {"every list empty",
         [&] {
             // Reaching the nested lists also shows that the groups on the way to them exist from
             // the start, since each arrow goes through one.
             return cte.autXML->IsEmpty() && cte.det->IsEmpty() && cte.infCteComp10->IsEmpty() &&
                    cte.ide->infPercurso->IsEmpty() && cte.Compl->ObsCont->IsEmpty() &&
                    cte.Compl->ObsFisco->IsEmpty() && cte.vPrest->Comp->IsEmpty() &&
                    cte.infCTeNorm->infDoc->infNFe->IsEmpty() && cte.infCTeNorm->seg->IsEmpty() &&
                    cte.infCTeNorm->rodo->veic->IsEmpty() && cte.detGTV->infEspecie->IsEmpty() &&
                    cte.infCarga->infQ->IsEmpty() && cte.cobr->dup->IsEmpty();
         }},
        // The simplified CT-e keeps its cargo, billing and substitution under the root, apart from the
        // normal content's groups of the same classes.
        {"simplified groups apart",
         [&] {
             // Compares addresses, because two fresh groups of the same class hold equal values
             // and a comparison of contents could not tell one shared group from two.
             return cte.infCarga.get() != cte.infCTeNorm->infCarga.get() &&
                    cte.cobr.get() != cte.infCTeNorm->cobr.get() &&
                    cte.infCteSub.get() != cte.infCTeNorm->infCteSub.get() &&
                    cte.infModal->rodo.get() != cte.infCTeNorm->rodo.get();
         }},
        {"protocol and signature empty",
         [&] { return cte.procCTe->nProt.isEmpty() && cte.signature->DigestValue.isEmpty(); }},
    };
    for (const Caso& c : casos)
        EXPECT_TRUE(c.vale()) << c.o_que;
}

// An item has to build its nested lists itself: the test goes straight through them without
// creating any. The pointers returned belong to the lists and are not deleted here.
TEST(ModeloCTe, NewItemsComeWithTheirOwnListsReadyAndEmpty) {
    TCTe cte;
    TInfNFeCollectionItem* nfe = cte.infCTeNorm->infDoc->infNFe->New();
    ASSERT_NE(nfe, nullptr);
    EXPECT_EQ(cte.infCTeNorm->infDoc->infNFe->Count(), 1);
    EXPECT_TRUE(nfe->infUnidTransp->IsEmpty());
    EXPECT_TRUE(nfe->infUnidCarga->IsEmpty());
    TinfUnidTranspCollectionItem* unidade = nfe->infUnidTransp->Add();
    EXPECT_TRUE(unidade->lacUnidTransp->IsEmpty());
    EXPECT_TRUE(unidade->infUnidCarga->IsEmpty());
    // Same address, so Add() returned the stored item and not a copy; what is written through the
    // pointer lands in the tree.
    EXPECT_EQ(nfe->infUnidTransp->Items(0), unidade);

    TdetCollectionItem* perna = cte.det->New();
    EXPECT_TRUE(perna->Comp->IsEmpty() && perna->infNFe->IsEmpty() && perna->infdocAnt->IsEmpty());
    TIdDocAntCollectionItem* id = cte.infCTeNorm->docAnt->emiDocAnt->New()->idDocAnt->New();
    EXPECT_TRUE(id->idDocAntPap->IsEmpty() && id->idDocAntEle->IsEmpty());
    EXPECT_TRUE(cte.infModal->rodo->veic->New()->Prop->CNPJCPF.isEmpty());

    // Indexes start at 0. det holds one item, so 1 is the first index past its end, and in the
    // empty autXML even 0 is out of range. Both must throw.
    EXPECT_THROW(cte.det->Items(1), ERUVeException);
    EXPECT_THROW(cte.autXML->Items(0), ERUVeException);
}

// Several codes can share a group, and a code's number is no guide to it: 40, 41 and 51 all lead
// to ICMS45, while cst45 itself leads to none, as cst10 does.
TEST(ModeloCTe, SituTribDesignatesTheGroupThatCarriesTheICMS) {
    struct Caso {
        TCSTIcms cst;
        TICMSGrupo grupo;
    };
    // One object serves all the rows, so the group must follow the current SituTrib and not one
    // remembered from an earlier row.
    TICMS icms;
    for (const Caso& c :
         {Caso{TCSTIcms::cst00, TICMSGrupo::igICMS00}, Caso{TCSTIcms::cst20, TICMSGrupo::igICMS20},
          Caso{TCSTIcms::cst40, TICMSGrupo::igICMS45}, Caso{TCSTIcms::cst41, TICMSGrupo::igICMS45},
          Caso{TCSTIcms::cst51, TICMSGrupo::igICMS45}, Caso{TCSTIcms::cst60, TICMSGrupo::igICMS60},
          Caso{TCSTIcms::cst90, TICMSGrupo::igICMS90},
          Caso{TCSTIcms::cstICMSOutraUF, TICMSGrupo::igICMSOutraUF},
          Caso{TCSTIcms::cstICMSSN, TICMSGrupo::igICMSSN}, Caso{TCSTIcms::cst10, TICMSGrupo::igNenhum},
          Caso{TCSTIcms::cst45, TICMSGrupo::igNenhum}, Caso{TCSTIcms::cstVazio, TICMSGrupo::igNenhum}}) {
        icms.SituTrib = c.cst;
        // Prints the enumerator's integer value, which need not be the digits in its name.
        EXPECT_EQ(icms.GrupoSelecionado(), c.grupo) << int(c.cst);
    }
}

TEST(ModeloCTe, TheDeliverySelectorsDesignateTheirGroups) {
    TEntrega e;
    using D = TCTeTipoDataPeriodo;
    using H = TCTeTipoHorarioIntervalo;
    // The three kinds with a single date share one group, and the period has its own. tdSemData is
    // missing because the fresh tree's test covers it.
    const std::vector<std::pair<D, TEntregaGrupo>> datas = {{D::tdNaData, TEntregaGrupo::egComData},
                                                            {D::tdAteData, TEntregaGrupo::egComData},
                                                            {D::tdApartirData, TEntregaGrupo::egComData},
                                                            {D::tdNoPeriodo, TEntregaGrupo::egNoPeriodo},
                                                            {D::tdNaoInformado, TEntregaGrupo::egNenhum}};
    for (const auto& [d, g] : datas) {
        e.TipoData = d;
        EXPECT_EQ(e.GrupoData(), g) << int(d);
    }
    const std::vector<std::pair<H, TEntregaGrupo>> horas = {{H::thNoHorario, TEntregaGrupo::egComHora},
                                                            {H::thApartirHorario, TEntregaGrupo::egComHora},
                                                            {H::thNoIntervalo, TEntregaGrupo::egNoInter},
                                                            {H::thNaoInformado, TEntregaGrupo::egNenhum}};
    // TipoData still has the last value of the loop above, tdNaoInformado, and the hour groups
    // must come out right all the same: the two selectors don't depend on each other.
    for (const auto& [h, g] : horas) {
        e.TipoHora = h;
        EXPECT_EQ(e.GrupoHora(), g) << int(h);
    }
}

TEST(ModeloCTe, ReplacingAListOrAGroupLeavesEveryItemOneOwner) {
    TCTe cte;
    // Observations keep their list and take the given items.
    TObsContCollection* obs = cte.Compl->ObsCont.get();
    // This item must be gone after the assignment. The count of 2 below, not 3, shows that the
    // given items replace the old ones and are not added to them.
    cte.Compl->ObsCont->New()->xCampo = QStringLiteral("antigo");
    auto novas = std::make_unique<TObsContCollection>();
    novas->New()->xCampo = QStringLiteral("a");
    novas->New()->xCampo = QStringLiteral("b");
    cte.Compl->ObsCont = std::move(novas);
    EXPECT_EQ(cte.Compl->ObsCont.get(), obs);
    // Fatal on failure, because the next line reads index 1, which throws if the list is shorter.
    ASSERT_EQ(obs->Count(), 2);
    EXPECT_EQ(obs->Items(1)->xCampo, "b");

    // The authorised readers: the root takes the given list itself.
    auto autorizados = std::make_unique<TautXMLCollection>();
    // Taken before the move, which hands the list over, so that the address can be compared
    // afterwards.
    TautXMLCollection* dado = autorizados.get();
    autorizados->New()->CNPJCPF = QStringLiteral("12345678000195");
    cte.autXML = std::move(autorizados);
    // The opposite of ObsCont: here the list object itself changes, so a pointer to the root's
    // list obtained before such an assignment no longer names the current one.
    EXPECT_EQ(cte.autXML.get(), dado);
    EXPECT_EQ(cte.autXML->Items(0)->CNPJCPF, "12345678000195");

    // A group is replaced whole, never left absent.
    auto emitente = std::make_unique<TEmit>();
    emitente->xNome = QStringLiteral("Transportes");
    cte.Emit = std::move(emitente);
    EXPECT_EQ(cte.Emit->xNome, "Transportes");
    EXPECT_NE(cte.Emit->enderEmit.get(), nullptr);
    // A null group is refused, and the next check shows the refusal comes before the old group is
    // touched: the name set above is still there.
    EXPECT_THROW(cte.Emit = std::unique_ptr<TEmit>(), ERUVeException);
    EXPECT_EQ(cte.Emit->xNome, "Transportes");
}

TEST(ModeloCTe, ATreeWithItemsInEveryListFreesThemWithItself) {
    // Under the sanitizer build a leak or double free of any nested list shows here.
    auto cte = std::make_unique<TCTe>();
    const int itens = cte_teste::encherTudo(*cte, 3);
    // A floor, not an exact count, so a list added to the filler won't break the test. With n = 3
    // the det branch alone gives 381: each leg counts 4 for itself and its Comp, plus 3 * 41 for
    // its documents, 127 in all.
    EXPECT_GT(itens, 500);
    EXPECT_EQ(cte->det->Count(), 3);
    // Follows the last item at each level down to a deep list, which shows that nested lists were
    // filled under later items as well as the first.
    EXPECT_EQ(cte->det->Items(2)->infNFe->Items(2)->infUnidTransp->Items(2)->infUnidCarga->Count(), 3);
    EXPECT_EQ(cte->infCTeNorm->infDoc->infOutros->Items(0)->infUnidCarga->Count(), 3);
    // Frees one leg with everything below it while its siblings stay, and the reset at the end
    // then frees the rest. An item still owned by the list after Delete() would be freed twice
    // there.
    cte->det->Delete(0);
    EXPECT_EQ(cte->det->Count(), 2);
    cte.reset();
}

// A copy of the groups owns copies of everything and equals the original; any value changed after the copy,
// at any depth and of any kind, makes them differ, an instant moved to another offset included.
TEST(ModeloCTe, ACopyOfTheGroupsEqualsItUntilAnyValueChanges) {
    // Uses fixed values only, so two trees filled by it are equal. The cases below also count on
    // it: they index item 0 of lists it fills, and replacing procCTe makes a difference only
    // because dhRecbto was set.
    const auto preencher = [](TCTe& c) {
        c.ide->natOp = QStringLiteral("FRETE");
        // 10:15 at three hours behind UTC is 13:15 UTC. QDateTime's own == compares moments and
        // would call the two equal, so the tree's comparison has to look at the offset too for
        // toUTC() to count as a change.
        c.ide->dhEmi = QDateTime(QDate(2026, 4, 10), QTime(10, 15), QTimeZone(-3 * 3600));
        c.infCTeNorm->infDoc->infNFe->New()->chave =
            QStringLiteral("35260411444777000161550010000000011000000010");
        c.infCTeNorm->infCarga->infQ->New()->qCarga = Currency(10);
        c.procCTe->dhRecbto = QDateTime(QDate(2026, 4, 10), QTime(10, 20), QTimeZone(-3 * 3600));
        c.signature->DigestValue = QStringLiteral("Zm9v");
        c.vPrest->vTPrest = Currency(150);
    };
    struct Caso {
        const char* o_que;
        std::function<void(TCTe&)> mudar;
    };
    const Caso casos[] = {
        {"a text", [](TCTe& c) { c.ide->natOp = QStringLiteral("FRETE "); }},
        {"an instant's offset, same moment", [](TCTe& c) { c.ide->dhEmi = c.ide->dhEmi.toUTC(); }},
        {"the protocol's instant, same moment",
         [](TCTe& c) { c.procCTe->dhRecbto = c.procCTe->dhRecbto.toUTC(); }},
        {"an item of a list", [](TCTe& c) { (*c.infCTeNorm->infDoc->infNFe)[0]->chave.chop(1); }},
        {"a number in a nested list",
         [](TCTe& c) { (*c.infCTeNorm->infCarga->infQ)[0]->qCarga = Currency(11); }},
        {"an item added", [](TCTe& c) { c.autXML->New()->CNPJCPF = QStringLiteral("52998224725"); }},
        {"the signature", [](TCTe& c) { c.signature->DigestValue.clear(); }},
        {"an amount", [](TCTe& c) { c.vPrest->vTPrest = Currency(150.01); }},
        {"a group replaced by a fresh one", [](TCTe& c) { c.procCTe = std::make_unique<TProcCTe>(); }},
    };
    for (const Caso& k : casos) {
        // The expectations below don't say which change was made; the trace adds it to their
        // failure messages.
        SCOPED_TRACE(k.o_que);
        // A new tree for each case, so a change can't hide behind the one before it.
        TCTe c;
        preencher(c);
        // Copies the TCTeGrupos part of the tree alone. The casts below choose the comparison of
        // that part and, being to a reference, make no further copy.
        const TCTeGrupos copia(c);
        EXPECT_TRUE(static_cast<const TCTeGrupos&>(c) == copia);
        EXPECT_NE(copia.ide.get(), c.ide.get()) << "the copy shares a group";
        k.mudar(c);
        EXPECT_FALSE(static_cast<const TCTeGrupos&>(c) == copia);
        // The copy kept its own values.
        TCTe outro;
        // c has changed by now, so a second tree with the original values stands in for it. If the
        // copy shared anything with c, the change would show here.
        preencher(outro);
        EXPECT_TRUE(static_cast<const TCTeGrupos&>(outro) == copia);
    }
}
