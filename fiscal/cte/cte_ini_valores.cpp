// Service value and components, taxes, complemented and annulled keys, substitution, billing and the global
// and linked services of the CT-e INI form.

#include "fiscal/cte/cte_ini_grupos.h"
#include "fiscal/cte/cte_ini_valores_chaves.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/ini_ibscbs.h"

namespace talvex::cte::ini {

using namespace RUVeDFeConversao;

// ICMS: one section per group; each is read when it carries a CST and written when its group is in use
// (its CST is one of the group's, or the situation designates it).
template <class T> Chave<T> cst() {
    // Shared by the tables of all group types with a CST member, so they convert the code in the
    // same way.
    return cod(f::icms::CST, &T::CST, CSTICMSToStr, StrToCSTICMS);
}

namespace {

struct SecaoICMS {
    const char* nome;
    TICMSGrupo grupo;
};

// Decides whether a group's section is written, from the overall situation first and then from the
// group's own CST. Several groups can pass at once when each holds a matching CST.
bool emUso(const TICMS& icms, TICMSGrupo g, TCSTIcms cstGrupo) {
    if (icms.GrupoSelecionado() == g)
        return true;
    using C = TCSTIcms;
    // Reached when the situation points to another group or to none. A group whose CST is cstVazio
    // matches no case here, so it can be written only through the situation.
    switch (g) {
    case TICMSGrupo::igICMS00:
        return cstGrupo == C::cst00;
    case TICMSGrupo::igICMS20:
        return cstGrupo == C::cst20;
    case TICMSGrupo::igICMS45:
        // One section serves four codes: 40, 41, 45 and 51. The other groups each answer to a
        // single one.
        return cstGrupo == C::cst40 || cstGrupo == C::cst41 || cstGrupo == C::cst45 || cstGrupo == C::cst51;
    case TICMSGrupo::igICMS60:
        return cstGrupo == C::cst60;
    case TICMSGrupo::igICMS90:
        return cstGrupo == C::cst90;
    case TICMSGrupo::igICMSOutraUF:
        return cstGrupo == C::cstICMSOutraUF;
    // Groups without a case here, such as the one for Simples Nacional, have no CST match;
    // gravarImp tests that one separately.
    default:
        return false;
    }
}

template <class T>
void lerICMS(Leitura& l, const char* nome, T& grupo, const Chaves<T>& tabela, TICMS& icms,
             bool outraUF = false) {
    const QString s = QString::fromLatin1(nome);
    // A section with rates and values but no CST is skipped whole, and the situation is left
    // alone.
    if (l.ini.valor(s, chaveDe(f::icms::CST)).value_or(QString()).trimmed().isEmpty())
        return;
    ler(l, s, grupo, tabela);
    // Each group read replaces the situation, so the order of the calls in lerImp decides: with
    // CSTs in both ICMS00 and ICMS90, the document ends up with that of ICMS90. The other-state
    // group sets its own situation and not its section's CST, since that code could also designate
    // a regular group.
    icms.SituTrib = outraUF ? TCSTIcms::cstICMSOutraUF : grupo.CST;
}

template <class T>
void gravarICMS(Escrita& e, const char* nome, const T& grupo, const Chaves<T>& tabela, const TICMS& icms,
                TICMSGrupo g) {
    if (!emUso(icms, g, grupo.CST))
        return;
    // A group the situation designates without a CST of its own goes out under the situation's.
    T escrito = grupo;
    // If the situation is 20 and ICMS20 has no CST, the section goes out with CST 20. It needs
    // one, because lerICMS passes over a section whose CST is empty. The change is made on a copy,
    // so writing does not alter the document.
    if (escrito.CST == TCSTIcms::cstVazio && icms.GrupoSelecionado() == g)
        escrito.CST = icms.SituTrib;
    e.gravar(QString::fromLatin1(nome), escrito, tabela);
}

} // namespace

// The rate, value and the three shared subgroups of gIBSUF, gIBSMun and gCBS.
template <class T> Chaves<T> chavesValoresIBS(const Campo& p, double T::*pm, const Campo& v, double T::*vm) {
    // The rate and value have different names in the three groups and come in as parameters. The
    // deferral, refund and reduction keys have the same names in each, so T must have the members
    // gDif, gDevTrib and gRed.
    return {dec(p, pm),
            dec(v, vm),
            em(&T::gDif, dec(f::gDif::pDif, &TgDif::pDif)),
            em(&T::gDif, dec(f::gDif::vDif, &TgDif::vDif)),
            em(&T::gDevTrib, dec(f::gDevTrib::vDevTrib, &TgDevTrib::vDevTrib)),
            em(&T::gRed, dec(f::gRed::pRedAliq, &TgRed::pRedAliq)),
            em(&T::gRed, dec(f::gRed::pAliqEfet, &TgRed::pAliqEfet))};
}

namespace {

void lerIBSCBS(Leitura& l, TIBSCBS& ib) {
    // The sections form a tree even though the text is flat. Without IBSCBS nothing below it is
    // read, and without gIBSCBS its five subgroups are ignored even if their sections are there.
    // The credit reversal depends on IBSCBS alone.
    if (!l.ini.existe(QStringLiteral("IBSCBS")))
        return;
    ler(l, QStringLiteral("IBSCBS"), ib, chavesIBSCBS());
    TgIBSCBS& g = *ib.gIBSCBS;
    if (l.ini.existe(QStringLiteral("gIBSCBS"))) {
        ler(l, QStringLiteral("gIBSCBS"), g, chavesGIBSCBS());
        // Generic because each subgroup has its own object and table type. An absent section
        // leaves its object as it was.
        const auto se = [&](const char* s, auto& o, const auto& t) {
            if (l.ini.existe(QString::fromLatin1(s)))
                ler(l, QString::fromLatin1(s), o, t);
        };
        se("gIBSUF", *g.gIBSUF, chavesGIBSUF());
        se("gIBSMun", *g.gIBSMun, chavesGIBSMun());
        se("gCBS", *g.gCBS, chavesGCBS());
        se("gTribRegular", *g.gTribRegular, chavesTribRegular());
        se("gTribCompraGov", *g.gTribCompraGov, chavesTribCompraGov());
    }
    if (l.ini.existe(QStringLiteral("gEstornoCred")))
        ler(l, QStringLiteral("gEstornoCred"), *ib.gEstornoCred, chavesEstornoCred());
}

// The sections follow what the XML writer puts in the document.
void gravarIBSCBS(Escrita& e, const TIBSCBS& ib) {
    // Both the CST and the classification code are required. If either is missing, no section of
    // this tax is written, whatever values the groups hold.
    if (ib.CST == TCSTIBSCBS::cstNenhum || ib.cClassTrib.isEmpty())
        return;
    e.gravar(QStringLiteral("IBSCBS"), ib, chavesIBSCBS());
    const TCSTIBSCBS c = ib.CST;
    // The CSTs that carry the value group depend on the kind of document. CST 000 has it in every
    // kind, 222 in the CT-e OS and 200 in the others, so a CT-e OS with CST 200 gets IBSCBS
    // without gIBSCBS or its subgroups.
    const bool comGrupo = e.especie == Especie::OS ? (c == TCSTIBSCBS::cst000 || c == TCSTIBSCBS::cst222)
                                                   : (c == TCSTIBSCBS::cst000 || c == TCSTIBSCBS::cst200);
    if (comGrupo) {
        const TgIBSCBS& g = *ib.gIBSCBS;
        e.gravar(QStringLiteral("gIBSCBS"), g, chavesGIBSCBS());
        e.gravar(QStringLiteral("gIBSUF"), *g.gIBSUF, chavesGIBSUF());
        e.gravar(QStringLiteral("gIBSMun"), *g.gIBSMun, chavesGIBSMun());
        e.gravar(QStringLiteral("gCBS"), *g.gCBS, chavesGCBS());
        if (g.gTribRegular->CSTReg != TCSTIBSCBS::cstNenhum)
            e.gravar(QStringLiteral("gTribRegular"), *g.gTribRegular, chavesTribRegular());
        // Needs both a state rate above zero and a kind of government entity in the
        // identification. The reader of section ide takes that kind only along with a reduction,
        // so without one read this section is left out too.
        if (g.gTribCompraGov->pAliqIBSUF > 0 && e.cte.ide->gCompraGov->tpEnteGov != TtpEnteGov::tcgNenhum)
            e.gravar(QStringLiteral("gTribCompraGov"), *g.gTribCompraGov, chavesTribCompraGov());
    }
    // Outside the test on the CST: a credit reversal is written for any CST that passed the first
    // check, as soon as one of its two amounts is above zero.
    if (ib.gEstornoCred->vIBSEstCred > 0 || ib.gEstornoCred->vCBSEstCred > 0)
        e.gravar(QStringLiteral("gEstornoCred"), *ib.gEstornoCred, chavesEstornoCred());
}

// True when at least one of the five federal taxes differs from zero. A negative amount counts as
// well, because the raw number is tested and not its sign.
bool algumValor(const TinfTribFed& t) {
    return t.vPIS.raw() || t.vCOFINS.raw() || t.vIR.raw() || t.vINSS.raw() || t.vCSLL.raw();
}

bool algumValor(const TICMSUFFim& u) {
    // Bases, rates and amounts are all looked at, so a section with nothing but a rate still
    // counts as filled.
    for (const Currency* v : {&u.vBCUFFim, &u.pFCPUFFim, &u.pICMSUFFim, &u.pICMSInter, &u.pICMSInterPart,
                              &u.vFCPUFFim, &u.vICMSUFFim, &u.vICMSUFIni})
        if (v->raw() != 0)
            return true;
    return false;
}

} // namespace

void lerVPrest(Leitura& l) {
    ler(l, QStringLiteral("vPrest"), *l.cte.vPrest, chavesVPrest());
}

void gravarVPrest(Escrita& e) {
    e.gravar(QStringLiteral("vPrest"), *e.cte.vPrest, chavesVPrest());
}

void lerComp(Leitura& l) {
    TCompCollection& lista = *l.cte.vPrest->Comp;
    // The components belong to the service value in the document, but in the text they are
    // numbered sections of their own. That is why lerVPrest does not read them.
    lerLista(
        l.ini, [](int k) { return secao("Comp", {k}); }, {"xNome"},
        [&](const QString& s, int, const QString&) { ler(l, s, *lista.New(), chavesComp()); });
}

void gravarComp(Escrita& e) {
    gravarLista(
        *e.cte.vPrest->Comp, [](int k) { return secao("Comp", {k}); },
        [&](const QString& s, const TCompCollectionItem& c, int) { e.gravar(s, c, chavesComp()); });
}

// Reads the totals first and then the tax groups. The order of the ICMS groups is part of the
// result, since each one that is read overwrites the situation.
void lerImp(Leitura& l) {
    TImp& imp = *l.cte.imp;
    const QString s = QStringLiteral("Imp");
    // Older texts keep the total and the fiscal note under ICMS.
    const QString icmsSec = QStringLiteral("ICMS");
    // Looks in Imp, then in ICMS, and then falls back to "0". The step to ICMS is taken when the
    // key is missing from Imp: a text with vTotTrib under ICMS alone gives that amount, while one
    // with the key in both places gives the amount in Imp.
    imp.vTotTrib = moedaOuRecusar(
        l.ini.valor(s, chaveDe(f::imp::vTotTrib))
            .value_or(l.ini.valor(icmsSec, chaveDe(f::imp::vTotTrib)).value_or(QStringLiteral("0"))),
        Local{s, chaveDe(f::imp::vTotTrib)});
    imp.infAdFisco = l.ini.valor(s, chaveDe(f::imp::infAdFisco))
                         .value_or(l.ini.valor(icmsSec, chaveDe(f::imp::infAdFisco)).value_or(QString()));
    TICMS& icms = *imp.ICMS;
    lerICMS(l, "ICMS00", *icms.ICMS00, chaves00(), icms);
    lerICMS(l, "ICMS20", *icms.ICMS20, chaves20(), icms);
    lerICMS(l, "ICMS45", *icms.ICMS45, chaves45(), icms);
    lerICMS(l, "ICMS60", *icms.ICMS60, chaves60(), icms);
    lerICMS(l, "ICMS90", *icms.ICMS90, chaves90(), icms);
    lerICMS(l, "ICMSOutraUF", *icms.ICMSOutraUF, chavesOutraUF(), icms, true);
    // Read into a temporary object, so a text without this section changes nothing in the
    // document.
    TICMSSN sn;
    ler(l, QStringLiteral("ICMSSN"), sn, chavesSN());
    // Runs after the other groups on purpose: with both ICMS00 and a marked ICMSSN in the text,
    // the situation ends as cstICMSSN. gravarImp relies on this pair of indicator and situation.
    if (sn.indSN == 1) {
        icms.SituTrib = TCSTIcms::cstICMSSN;
        icms.ICMSSN->indSN = 1;
        icms.ICMSSN->CST = sn.CST;
    }
    TICMSUFFim uf;
    ler(l, QStringLiteral("ICMSUFFim"), uf, chavesUFFim());
    // The first reading, into a temporary, serves to find out whether there is any value. Only
    // then is the section read again into the document, so a section of zeros leaves the
    // document's group untouched.
    if (algumValor(uf))
        ler(l, QStringLiteral("ICMSUFFim"), *imp.ICMSUFFim, chavesUFFim());
    ler(l, QStringLiteral("infTribFed"), *imp.infTribFed, chavesTribFed());
    lerIBSCBS(l, *imp.IBSCBS);
    // Taken from Imp alone, with no step to ICMS as for the two keys at the top.
    imp.vTotDFe = decimalOuRecusar(l.ini.valor(s, chaveDe(f::imp::vTotDFe)).value_or(QStringLiteral("0")),
                                   Local{s, chaveDe(f::imp::vTotDFe)});
}

void gravarImp(Escrita& e) {
    const TImp& imp = *e.cte.imp;
    // The totals go out through one table under Imp, while lerImp reads them by hand because of
    // the older place under ICMS. A total added to the table needs a reading line there too.
    e.gravar(QStringLiteral("Imp"), imp, chavesImp());
    const TICMS& icms = *imp.ICMS;
    gravarICMS(e, "ICMS00", *icms.ICMS00, chaves00(), icms, TICMSGrupo::igICMS00);
    gravarICMS(e, "ICMS20", *icms.ICMS20, chaves20(), icms, TICMSGrupo::igICMS20);
    gravarICMS(e, "ICMS45", *icms.ICMS45, chaves45(), icms, TICMSGrupo::igICMS45);
    gravarICMS(e, "ICMS60", *icms.ICMS60, chaves60(), icms, TICMSGrupo::igICMS60);
    gravarICMS(e, "ICMS90", *icms.ICMS90, chaves90(), icms, TICMSGrupo::igICMS90);
    gravarICMS(e, "ICMSOutraUF", *icms.ICMSOutraUF, chavesOutraUF(), icms, TICMSGrupo::igICMSOutraUF);
    // Both conditions must hold. An indicator left at 1 after the situation moved to another group
    // does not bring this section back.
    if (icms.ICMSSN->indSN == 1 && icms.SituTrib == TCSTIcms::cstICMSSN)
        e.gravar(QStringLiteral("ICMSSN"), *icms.ICMSSN, chavesSN());
    e.gravar(QStringLiteral("ICMSUFFim"), *imp.ICMSUFFim, chavesUFFim());
    // The CT-e OS gets the section even when its amounts are all zero; the other kinds get it when
    // at least one is filled.
    if (e.especie == Especie::OS || algumValor(*imp.infTribFed))
        e.gravar(QStringLiteral("infTribFed"), *imp.infTribFed, chavesTribFed());
    gravarIBSCBS(e, *imp.IBSCBS);
}

// The complemented keys have two homes in the document, the single infCteComp and the list
// infCteComp10, and both are read from the same numbered sections. The single key comes from
// section 1: "chave" if present, otherwise "chCte".
void lerComplementados(Leitura& l) {
    const QString s01 = secao2("infCteComp", 1);
    const std::optional<QString> chave = l.ini.valor(s01, QStringLiteral("chave"));
    if (l.ini.existe(s01))
        l.cte.infCteComp->chave =
            chave.value_or(l.ini.valor(s01, QStringLiteral("chCte")).value_or(QString()));
    for (int k = 1;; ++k) {
        const QString s = secao2("infCteComp", k);
        // With only "chave" in section 1, its value K becomes the single key and also the first
        // list item. The fallback needs the list key to be absent: one that is present but empty
        // stays empty and ends the list below, which is what gravarComplementados relies on.
        std::optional<QString> v = l.ini.valor(s, chaveDe(f::infCteComp::chCTe));
        // A text of the single-key layout has only "chave": that key is also the list's first.
        if (!v && k == 1)
            v = chave;
        // Stops at the first section that has no key, a blank key or the end marker FIM, so
        // sections after a gap are not read.
        if (!v || v->trimmed().isEmpty() || *v == QLatin1String("FIM"))
            break;
        l.cte.infCteComp10->New()->chCTe = *v;
    }
}

void gravarComplementados(Escrita& e) {
    const QString s01 = secao2("infCteComp", 1);
    // Written before the list because both share section 1: "chave" holds the single key and chCTe
    // the first list item.
    e.gravar(s01, QStringLiteral("chave"), e.cte.infCteComp->chave);
    // An empty first key ends the list, so the single key is not read back as a list item as well.
    if (e.cte.infCteComp10->Count() == 0)
        e.gravar(s01, chaveDe(f::infCteComp::chCTe), QString());
    gravarLista(
        *e.cte.infCteComp10, [](int k) { return secao2("infCteComp", k); },
        [&](const QString& s, const TInfCteCompCollectionItem& i, int) {
            e.gravar(s, chaveDe(f::infCteComp::chCTe), i.chCTe);
        });
}

void lerAnulacao(Leitura& l) {
    const QString s = QStringLiteral("infCteAnu");
    // The annulled key decides whether the group is read; a date without a key is ignored.
    // gravarAnulacao applies the same rule, so the two agree on when the group exists.
    const QString ch = l.ini.valor(s, QStringLiteral("chCte")).value_or(QString());
    if (ch.isEmpty())
        return;
    l.cte.infCteAnu->chCTe = ch;
    l.cte.infCteAnu->dEmi = dataHoraOuRecusar(l.ini.valor(s, chaveDe(f::infCteAnu::dEmi)).value_or(QString()),
                                              Local{s, chaveDe(f::infCteAnu::dEmi)});
}

void gravarAnulacao(Escrita& e) {
    const TInfCteAnu& a = *e.cte.infCteAnu;
    if (a.chCTe.isEmpty())
        return;
    e.gravar(QStringLiteral("infCteAnu"), QStringLiteral("chCte"), a.chCTe);
    e.gravar(QStringLiteral("infCteAnu"), chaveDe(f::infCteAnu::dEmi), instanteParaTexto(a.dEmi));
}

namespace {

// Tells whether the taker's part of a substitution holds anything: an access key, any field of the
// referenced invoice, or the annulment key of a taker who does not pay ICMS.
bool preenchido(const TInfCteSub& s) {
    const TTomaICMS& t = *s.tomaICMS;
    const TRefNF& r = *t.refNF;
    return !t.refNFe.isEmpty() || !t.refCte.isEmpty() || !r.CNPJCPF.isEmpty() || !r.modelo.isEmpty() ||
           r.serie || r.subserie || r.nro || r.valor.raw() || r.dEmi.isValid() ||
           !s.tomaNaoICMS->refCteAnu.isEmpty();
}

} // namespace

// The caller passes the group to fill. Without the substituted key nothing is changed, even if a
// tomaICMS section is there.
void lerSubstituicao(Leitura& l, TInfCteSub& sub) {
    const QString s = QStringLiteral("infCteSub");
    const QString ch = l.ini.valor(s, QStringLiteral("chCte")).value_or(QString());
    if (ch.isEmpty())
        return;
    sub.chCte = ch;
    bool ok = false;
    sub.indAlteraToma = StrToTIndicador(
        ok, l.ini.valor(s, chaveDe(f::infCteSub::indAlteraToma)).value_or(QStringLiteral("0")));
    const QString t = QStringLiteral("tomaICMS");
    if (l.ini.existe(t)) {
        ler(l, t, *sub.tomaICMS, chavesTomaICMS());
        // One key feeds two fields, the one in tomaNaoICMS and the group's own. A refCteAnu in
        // infCteSub then replaces the second: with A in tomaICMS and B in infCteSub, tomaNaoICMS
        // keeps A and the group gets B.
        const QString anu = l.ini.valor(t, QStringLiteral("refCteAnu")).value_or(QString());
        sub.tomaNaoICMS->refCteAnu = anu;
        sub.refCteAnu = anu;
    }
    // The group's own annulment key, when it differs from the one of tomaNaoICMS.
    if (const std::optional<QString> anu = l.ini.valor(s, QStringLiteral("refCteAnu")))
        sub.refCteAnu = *anu;
}

void gravarSubstituicao(Escrita& e, const TInfCteSub& sub) {
    if (sub.chCte.isEmpty())
        return;
    const QString s = QStringLiteral("infCTeSub");
    e.gravar(s, QStringLiteral("chCTe"), sub.chCte);
    e.gravar(s, chaveDe(f::infCteSub::indAlteraToma), TIndicadorToStr(sub.indAlteraToma));
    // Equal keys need no second entry, since the reader copies the one in tomaICMS to both fields.
    // When they are equal and not empty, preenchido is true, so the tomaICMS section that carries
    // the key is sure to be written.
    if (sub.refCteAnu != sub.tomaNaoICMS->refCteAnu)
        e.gravar(s, QStringLiteral("refCteAnu"), sub.refCteAnu);
    bool ok = false;
    const bool v300 =
        RUVeCTeConversao::DblToVersaoCTe(ok, e.cte.infCTe->versao) == RUVeCTeConversao::TVersaoCTe::ve300;
    // Layout 3.00 gets the section even when it is empty; in other versions it appears once some
    // field is filled.
    if (v300 || preenchido(sub)) {
        e.gravar(QStringLiteral("tomaICMS"), *sub.tomaICMS, chavesTomaICMS());
        e.gravar(QStringLiteral("tomaICMS"), QStringLiteral("refCteAnu"), sub.tomaNaoICMS->refCteAnu);
    }
}

// The invoice is the single section cobr and each instalment a numbered dup section, which counts
// as present by its nDup. The caller chooses which TCobr is filled.
void lerCobr(Leitura& l, TCobr& c) {
    ler(l, QStringLiteral("cobr"), *c.fat, chavesFat());
    lerLista(
        l.ini, [](int k) { return secao("dup", {k}); }, {"nDup"},
        [&](const QString& s, int, const QString&) { ler(l, s, *c.dup->New(), chavesDup()); });
}

void gravarCobr(Escrita& e, const TCobr& c) {
    e.gravar(QStringLiteral("cobr"), *c.fat, chavesFat());
    gravarLista(
        *c.dup, [](int k) { return secao("dup", {k}); },
        [&](const QString& s, const TDupCollectionItem& d, int) { e.gravar(s, d, chavesDup()); });
}

void lerServicosVinculados(Leitura& l) {
    TInfCTeNorm& n = *l.cte.infCTeNorm;
    if (l.ini.existe(QStringLiteral("infGlobalizado")))
        n.infGlobalizado->xObs =
            l.ini.valor(QStringLiteral("infGlobalizado"), QStringLiteral("xObs")).value_or(QString());
    // Each linked service is just a key, so the value found goes directly into a new item without
    // a table.
    lerLista(
        l.ini, [](int k) { return secao("infCTeMultimodal", {k}); }, {"chCTeMultimodal"},
        [&](const QString&, int, const QString& v) {
            n.infServVinc->infCTeMultimodal->New()->chCTeMultimodal = v;
        });
}

void gravarServicosVinculados(Escrita& e) {
    const TInfCTeNorm& n = *e.cte.infCTeNorm;
    // The remark goes to the writer without a test here, while the reader takes it when the
    // section exists.
    e.gravar(QStringLiteral("infGlobalizado"), chaveDe(f::infGlobalizado::xObs), n.infGlobalizado->xObs);
    gravarLista(
        *n.infServVinc->infCTeMultimodal, [](int k) { return secao("infCTeMultimodal", {k}); },
        [&](const QString& s, const TInfCTeMultimodalCollectionItem& i, int) {
            e.gravar(s, chaveDe(f::infCTeMultimodal::chCTeMultimodal), i.chCTeMultimodal);
        });
}

std::vector<TabelaDescrita> tabelasValores() {
    // Passes the IBS and CBS tables along to be described together with those in listaValores, so
    // the result covers both sets.
    return listaValores.descritas(tabelasIBSCBS());
}

} // namespace talvex::cte::ini
