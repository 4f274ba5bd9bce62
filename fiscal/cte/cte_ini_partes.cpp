// Identification, taker, complement, issuer, parties and the closing groups of the CT-e INI form.

#include "fiscal/cte/cte_ini_grupos.h"
#include "fiscal/cte/cte_ini_partes_chaves.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/xml/xml_util.h"

namespace talvex::cte::ini {

using namespace RUVeDFeConversao;
using RUVeCTeConversao::StrToTpDataPeriodo;

namespace {

using RUVeCTeConversao::TCTeTipoDataPeriodo;
using RUVeCTeConversao::TCTeTipoHorarioIntervalo;

// True for the simplified CT-e and for its substitute. The ide table uses the negation to hold
// back keys when writing, so a new simplified kind has to be added here as well.
bool simplificado(const TIde& i) {
    return i.tpCTe == TCTeTipoCTe::tcCTeSimp || i.tpCTe == TCTeTipoCTe::tcSubstCTeSimpl;
}

// Builds the key table of section ide, which is used for reading and for writing. The order of the
// entries matters where one key's reader looks at a field filled by an earlier key, as tpEnteGov
// does with pRedutor.
Chaves<TIde> fazerChavesIde() {
    using T = TIde;
    // Both tests look at the TIde being written, so tpCTe and modelo must hold their final values
    // before the section goes out. A CT-e of kind tcCTeSimp, for example, leaves out cMunIni,
    // xMunIni, cMunFim and xMunFim but still writes UFIni and UFFim.
    const auto naoSimp = [](const T& i) { return !simplificado(i); };
    const auto gtve = [](const T& i) { return i.modelo == 64; };
    return Chaves<T>{
        inteiro(f::ide::cCT, &T::cCT),
        inteiro(f::ide::CFOP, &T::CFOP),
        texto(f::ide::natOp, &T::natOp),
        cod(f::ide::forPag, &T::forPag, tpforPagToStr, StrTotpforPag, "0"),
        inteiro(f::ide::mod, &T::modelo, "57"),
        inteiro(f::ide::serie, &T::serie, "1"),
        inteiro(f::ide::nCT, &T::nCT),
        dh(f::ide::dhEmi, &T::dhEmi),
        cod(f::ide::tpImp, &T::tpImp, TpImpToStr, StrToTpImp, "1"),
        cod(f::ide::tpEmis, &T::tpEmis, TpEmisToStr, StrToTpEmis).doLeitor(),
        cod(f::ide::tpAmb, &T::tpAmb, TpAmbToStr, StrToTpAmb).doLeitor(),
        cod(f::ide::procEmi, &T::procEmi, ProcEmiToStr, StrToProcEmi, "0"),
        texto(f::ide::verProc, &T::verProc, "RUVeCTe"),
        dh(f::ide::dhCont, &T::dhCont),
        texto(f::ide::xJust, &T::xJust),
        cod(f::ide::tpCTe, &T::tpCTe, tpCTToStr, StrTotpCT, "0"),
        texto(f::ide::refCTE, &T::refCTe).grafada("refCTe"),
        inteiro(f::ide::cMunEnv, &T::cMunEnv),
        texto(f::ide::xMunEnv, &T::xMunEnv),
        texto(f::ide::UFEnv, &T::UFEnv),
        cod(f::ide::modal, &T::modal, TpModalToStr, StrToTpModal, "01"),
        cod(f::ide::tpServ, &T::tpServ, TpServToStr, StrToTpServ, "0"),
        inteiro(f::ide::cMunIni, &T::cMunIni).gravadaSe(naoSimp),
        texto(f::ide::xMunIni, &T::xMunIni).gravadaSe(naoSimp),
        texto(f::ide::UFIni, &T::UFIni),
        inteiro(f::ide::cMunFim, &T::cMunFim).gravadaSe(naoSimp),
        texto(f::ide::xMunFim, &T::xMunFim).gravadaSe(naoSimp),
        texto(f::ide::UFFim, &T::UFFim),
        cod(f::ide::retira, &T::retira, TpRetiraToStr, StrToTpRetira, "0"),
        texto(f::ide::xDetRetira, &T::xDetRetira).lida(Le::SeInformada),
        cod(f::ide::indGlobalizado, &T::indGlobalizado, TIndicadorToStr, StrToTIndicador, "0")
            .gravadaSe(naoSimp),
        cod(f::ide::indIETomaOS, &T::indIEToma, IndIEDestToStr, StrToIndIEDest, "1").gravadaSe(naoSimp),
        inteiro(f::ide::cUF, &T::cUF),
        dh(f::ide::dhSaidaOrig, &T::dhSaidaOrig).gravadaSe(gtve),
        dh(f::ide::dhChegadaDest, &T::dhChegadaDest).gravadaSe(gtve),
        // pRedutor before tpEnteGov: the reader takes the kind of entity only for a reduction it read.
        em(&T::gCompraGov, dec(f::gCompraGov::pRedutor, &TgCompraGovReduzido::pRedutor))
            .gravadaSe([](const T& i) { return i.gCompraGov->pRedutor > 0; }),
        chave<T>(
            nullptr, "tpEnteGov", Tipo::Codigo, "",
            [](const T& i) { return tpEnteGovToStr(i.gCompraGov->tpEnteGov); },
            [](T& i, const QString& s, const Local&) {
                // With pRedutor at 0 the text's code is dropped and tpEnteGov keeps the value it
                // had. The write test is the same, so the two fields appear or stay out together.
                if (i.gCompraGov->pRedutor > 0)
                    i.gCompraGov->tpEnteGov = StrTotpEnteGov(s);
            })
            .gravadaSe([](const T& i) { return i.gCompraGov->pRedutor > 0; }),
    };
}

// The delivery schedule: each selector first, then only the keys of the group it designates.
Chaves<TEntrega> fazerChavesEntrega() {
    using T = TEntrega;
    using G = TEntregaGrupo;
    // Each call builds a test for one group and captures g by value, because the test is stored in
    // the table and outlives this call.
    const auto data = [](G g) { return [g](const T& o) { return o.GrupoData() == g; }; };
    // This local name hides the namespace's own hora(), the maker of time-of-day keys. That is why
    // the table below calls talvex::cte::ini::hora with its full name.
    const auto hora = [](G g) { return [g](const T& o) { return o.GrupoHora() == g; }; };
    // The reader has set the selector before it reaches these keys, so the same tests choose on both sides.
    const auto lidaSe = [](Chave<T> k, std::function<bool(const T&)> f) {
        // One test serves both directions: as the write condition here, and wrapped around the
        // key's reader below.
        k.seGrava = f;
        // The original reader has to be copied before k.de is replaced. The new function calls
        // this copy; calling k.de instead would make it call itself without end.
        auto de = k.de;
        // When the test fails the value is not even converted, so text left over for a group that
        // is not in use can neither change the schedule nor be refused as malformed.
        k.de = [f, de](T& o, const QString& s, const Local& l) {
            if (f(o))
                de(o, s, l);
        };
        return k;
    };
    // The name f::semData::tpPer occurs three times and f::semHora::tpHor three times, once for
    // each group that has such a field. The group tests keep them apart: when GrupoData() is
    // egComData, tpPer goes to comData and dProg is taken, while semData and noPeriodo stay
    // untouched. Keep TipoData and TipoHora ahead of the keys that depend on them, or the tests
    // would run on a selector not yet read.
    return Chaves<T>{
        cod("TipoData", &T::TipoData, TpDataPeriodoToStr, StrToTpDataPeriodo, "-1"),
        lidaSe(em(&T::semData,
                  cod(f::semData::tpPer, &TSemData::tpPer, TpDataPeriodoToStr, StrToTpDataPeriodo, "0")),
               data(G::egSemData)),
        lidaSe(em(&T::comData,
                  cod(f::semData::tpPer, &TComData::tpPer, TpDataPeriodoToStr, StrToTpDataPeriodo, "0")),
               data(G::egComData)),
        lidaSe(em(&T::comData, dh(f::comData::dProg, &TComData::dProg)), data(G::egComData)),
        lidaSe(em(&T::noPeriodo,
                  cod(f::semData::tpPer, &TNoPeriodo::tpPer, TpDataPeriodoToStr, StrToTpDataPeriodo, "0")),
               data(G::egNoPeriodo)),
        lidaSe(em(&T::noPeriodo, dh(f::noPeriodo::dIni, &TNoPeriodo::dIni)), data(G::egNoPeriodo)),
        lidaSe(em(&T::noPeriodo, dh(f::noPeriodo::dFim, &TNoPeriodo::dFim)), data(G::egNoPeriodo)),
        cod("TipoHora", &T::TipoHora, TpHorarioIntervaloToStr, StrToTpHorarioIntervalo, "-1"),
        lidaSe(em(&T::semHora, cod(f::semHora::tpHor, &TSemHora::tpHor, TpHorarioIntervaloToStr,
                                   StrToTpHorarioIntervalo, "0")),
               hora(G::egSemHora)),
        lidaSe(em(&T::comHora, cod(f::semHora::tpHor, &TComHora::tpHor, TpHorarioIntervaloToStr,
                                   StrToTpHorarioIntervalo, "0")),
               hora(G::egComHora)),
        lidaSe(em(&T::comHora, talvex::cte::ini::hora(f::comHora::hProg, &TComHora::hProg)),
               hora(G::egComHora)),
        lidaSe(em(&T::noInter, cod(f::semHora::tpHor, &TNoInter::tpHor, TpHorarioIntervaloToStr,
                                   StrToTpHorarioIntervalo, "0")),
               hora(G::egNoInter)),
        lidaSe(em(&T::noInter, talvex::cte::ini::hora(f::noInter::hIni, &TNoInter::hIni)),
               hora(G::egNoInter)),
        lidaSe(em(&T::noInter, talvex::cte::ini::hora(f::noInter::hFim, &TNoInter::hFim)),
               hora(G::egNoInter)),
    };
}

} // namespace

// The keys every party section shares, around its own ones; the country defaults to Brazil.
template <class T> Chaves<T> chavesParte(Grupo<TEndereco> T::*ender, bool comFant, bool comISUF) {
    // Collects the keys into a new vector on each call. The caller passes the member that holds
    // the address, since the address object has a different name in each party.
    Chaves<T> r = {texto("CNPJCPF", &T::CNPJCPF), texto(f::parte::IE, &T::IE),
                   texto(f::parte::xNome, &T::xNome)};
    // The requires test is settled at compile time, so a party type without xFant still compiles
    // and comFant then has no effect. Where the field exists, the flag decides whether the key is
    // part of the form. ISUF below works the same way.
    if constexpr (requires { &T::xFant; })
        if (comFant)
            r.push_back(texto(f::parte::xFant, &T::xFant));
    r.push_back(texto(f::parte::fone, &T::fone));
    // Written as "email" (the sender's was "Email": the same key, case does not count).
    r.push_back(texto(f::parte::email, &T::email));
    if constexpr (requires { &T::ISUF; })
        if (comISUF)
            r.push_back(texto(f::parte::ISUF, &T::ISUF));
    // The address table is written for TEndereco. Wrapping each key with em makes it reach the
    // address through the party, so address and party keys sit side by side in one section.
    for (const Chave<TEndereco>& k : chavesEndereco())
        r.push_back(em(ender, k));
    r.push_back(em(ender, inteiro(f::endereco::cPais, &TEndereco::cPais, "1058")));
    r.push_back(em(ender, texto(f::endereco::xPais, &TEndereco::xPais, "BRASIL")));
    return r;
}

namespace {

// Pick-up and delivery places share their keys.
template <class T> const Chaves<T>& chavesLocal() {
    // Built on first use and kept for the whole run, one table for each place type. Callers get a
    // reference to it and must not expect a copy of their own.
    static const Chaves<T> c = {
        texto("CNPJCPF", &T::CNPJCPF),        texto(f::parte::xNome, &T::xNome),
        texto(f::endereco::xLgr, &T::xLgr),   texto(f::endereco::nro, &T::nro),
        texto(f::endereco::xCpl, &T::xCpl),   texto(f::endereco::xBairro, &T::xBairro),
        inteiro(f::endereco::cMun, &T::cMun), texto(f::endereco::xMun, &T::xMun),
        texto(f::endereco::UF, &T::UF),
    };
    return c;
}

// One table for the taxpayer's and the tax office's remarks; the section prefix is what tells the
// two lists apart.
template <class T> const Chaves<T>& chavesObs() {
    static const Chaves<T> c = {
        texto(f::obs::xCampo, &T::xCampo).antigas({"Campo"}).antigaVence(),
        texto(f::obs::xTexto, &T::xTexto).antigas({"Texto"}).antigaVence(),
    };
    return c;
}

void lerObs(Leitura& l, const char* prefixo, TObsContCollection& lista) {
    // Either spelling of the first key marks a section as present. The item is created inside the
    // callback, so the collection grows only for sections the list reader hands over.
    lerLista(
        l.ini, [&](int k) { return secao(prefixo, {k}); }, {"Campo", "xCampo"},
        [&](const QString& s, int, const QString&) {
            ler(l, s, *lista.New(), chavesObs<TObsContCollectionItem>());
        });
}

void gravarObs(Escrita& e, const char* prefixo, const TObsContCollection& lista) {
    gravarLista(
        lista, [&](int k) { return secao(prefixo, {k}); },
        [&](const QString& s, const TObsContCollectionItem& o, int) {
            e.gravar(s, o, chavesObs<TObsContCollectionItem>());
        });
}

} // namespace

// Emission type and environment come from the reader's own settings, so a text cannot switch a
// document from test to production or back.
void lerIde(Leitura& l) {
    TIde& ide = *l.cte.ide;
    const QString tpEmis = QString::number(l.leitor.tpEmis);
    const QString tpAmb = TpAmbToStr(l.leitor.Ambiente);
    // The function supplies the keys marked doLeitor. It answers every name other than tpEmis with
    // the environment, so a third key marked that way would need a case of its own here.
    lerChaves(l.ini, QStringLiteral("ide"), ide, chavesIde(),
              [&](const QString& k) { return k == QLatin1String("tpEmis") ? tpEmis : tpAmb; });
    ler(l, QStringLiteral("toma3"), *ide.toma03, chavesToma3());
}

void gravarIde(Escrita& e) {
    e.gravar(QStringLiteral("ide"), *e.cte.ide, chavesIde());
    // The GTV-e carries its taker's code too; the CT-e OS names its taker in section toma.
    if (e.especie != Especie::OS)
        e.gravar(QStringLiteral("toma3"), *e.cte.ide->toma03, chavesToma3());
}

// Needs the issuer's address, so it has to run after lerEmit, and after lerIde, whose table also
// sets cUF.
void lerCUF(Leitura& l) {
    // A cUF of the text wins; without one it is the issuer's state.
    if (l.ini.valor(QStringLiteral("ide"), chaveDe(f::ide::cUF)).value_or(QString()).trimmed().isEmpty()) {
        // Trimmed and put in capitals so that " sp " matches "SP".
        const QString uf = l.cte.Emit->enderEmit->UF.trimmed().toUpper();
        int codigo = 0;
        // Tries the state codes from 11 to 53 and keeps the one whose abbreviation matches: "SP"
        // gives 35 and "DF" gives 53. An empty state skips the loop, and a state that matches no
        // code leaves cUF at 0.
        for (int c = 11; c <= 53 && !uf.isEmpty(); ++c)
            if (CodigoParaUF(c) == uf)
                codigo = c;
        l.cte.ide->cUF = codigo;
    }
}

void lerToma4(Leitura& l) {
    const QString s = QStringLiteral("toma4");
    // The name decides whether this taker exists. Without it the whole section is passed over,
    // even if it holds a document number or an address.
    if (!l.ini.valor(s, chaveDe(f::toma4::xNome)).value_or(QString()).isEmpty())
        ler(l, s, *l.cte.ide->toma4, chavesToma4());
}

void gravarToma4(Escrita& e) {
    e.gravar(QStringLiteral("toma4"), *e.cte.ide->toma4, chavesToma4());
}

// Section compl is flat: the complement's own keys and those of the delivery schedule lie side by
// side in it. Three tables are therefore applied to the same section name, the middle one on the
// Entrega object.
void lerCompl(Leitura& l) {
    TCompl& c = *l.cte.Compl;
    const QString s = QStringLiteral("compl");
    ler(l, s, c, chavesCompl());
    ler(l, s, *c.Entrega, chavesEntrega());
    ler(l, s, c, chavesComplFim());
    // A passage has a single key, so the value handed to the callback goes straight into the new
    // item and no table is needed.
    lerLista(
        l.ini, [](int k) { return secao("PASS", {k}); }, {"xPass"},
        [&](const QString&, int, const QString& v) { c.fluxo->pass->New()->xPass = v; });
    lerObs(l, "ObsCont", *c.ObsCont);
    lerObs(l, "ObsFisco", *c.ObsFisco);
}

void gravarCompl(Escrita& e) {
    const TCompl& c = *e.cte.Compl;
    const QString s = QStringLiteral("compl");
    // The tables go out in the order lerCompl applies them, with the delivery keys between the two
    // halves of the complement. A key added to one half is covered by both directions.
    e.gravar(s, c, chavesCompl());
    e.gravar(s, *c.Entrega, chavesEntrega());
    e.gravar(s, c, chavesComplFim());
    gravarLista(
        *c.fluxo->pass, [](int k) { return secao("PASS", {k}); },
        [&](const QString& n, const TPassCollectionItem& p, int) {
            e.gravar(n, chaveDe(f::pass::xPass), p.xPass);
        });
    gravarObs(e, "ObsCont", *c.ObsCont);
    gravarObs(e, "ObsFisco", *c.ObsFisco);
}

void lerEmit(Leitura& l) {
    ler(l, QStringLiteral("emit"), *l.cte.Emit, chavesEmit());
}

void gravarEmit(Escrita& e) {
    e.gravar(QStringLiteral("emit"), *e.cte.Emit, chavesEmit());
}

// The pick-up place belongs to the sender and the delivery place to the recipient, but in the text
// each has a section of its own beside its party's.
void lerPartes(Leitura& l) {
    TCTe& c = l.cte;
    ler(l, QStringLiteral("rem"), *c.rem, chavesRem());
    // Pick-up place, dispatcher and receiver are parts of the plain CT-e. For the other kinds
    // their sections are ignored and the objects stay as they were; gravarPartes makes the same
    // choice.
    if (l.especie == Especie::CTe) {
        ler(l, QStringLiteral("locColeta"), *c.rem->locColeta, chavesLocal<TLocColeta>());
        ler(l, QStringLiteral("Exped"), *c.exped, chavesExped());
        ler(l, QStringLiteral("Receb"), *c.receb, chavesReceb());
    }
    ler(l, QStringLiteral("Dest"), *c.dest, chavesDest());
    ler(l, QStringLiteral("locEnt"), *c.dest->locEnt, chavesLocal<TLocEnt>());
}

void gravarPartes(Escrita& e) {
    const TCTe& c = e.cte;
    e.gravar(QStringLiteral("rem"), *c.rem, chavesRem());
    if (e.especie == Especie::CTe) {
        e.gravar(QStringLiteral("locColeta"), *c.rem->locColeta, chavesLocal<TLocColeta>());
        e.gravar(QStringLiteral("Exped"), *c.exped, chavesExped());
        e.gravar(QStringLiteral("Receb"), *c.receb, chavesReceb());
    }
    e.gravar(QStringLiteral("Dest"), *c.dest, chavesDest());
    e.gravar(QStringLiteral("locEnt"), *c.dest->locEnt, chavesLocal<TLocEnt>());
}

void lerFechamento(Leitura& l) {
    TCTe& c = l.cte;
    // Sections are counted from 1 and the first one without a digit ends the list. With numbers 1
    // and 3 filled and 2 missing, one entry is read. An end marker such as FIM has no digits, so
    // it stops the loop in the same way.
    for (int k = 1;; ++k) {
        const std::optional<QString> v = parada(l.ini, secao2("autXML", k), {"CNPJCPF"});
        const QString digitos = v ? talvex::dfe::onlyDigits(*v) : QString();
        if (digitos.isEmpty())
            break;
        // The digits are stored without punctuation, so a number typed with dots and a slash is
        // written back bare.
        c.autXML->New()->CNPJCPF = digitos;
    }
    // A missing section leaves the object untouched, so the table is not applied to it at all. The
    // same holds for infCTeSupl below.
    if (l.ini.existe(QStringLiteral("infRespTec")))
        ler(l, QStringLiteral("infRespTec"), *c.infRespTec, chavesRespTec());
    if (l.ini.existe(QStringLiteral("infCTeSupl")))
        ler(l, QStringLiteral("infCTeSupl"), *c.infCTeSupl, chavesSupl());
}

void gravarFechamento(Escrita& e) {
    const TCTe& c = e.cte;
    gravarLista(
        *c.autXML, [](int k) { return secao2("autXML", k); },
        [&](const QString& s, const TautXMLCollectionItem& a, int) {
            e.gravar(s, QStringLiteral("CNPJCPF"), a.CNPJCPF);
        });
    e.gravar(QStringLiteral("infRespTec"), *c.infRespTec, chavesRespTec());
    e.gravar(QStringLiteral("infCTeSupl"), *c.infCTeSupl, chavesSupl());
}

std::vector<TabelaDescrita> tabelasPartes() {
    // Adds the tables this file makes from templates to those listaPartes already holds. The one
    // entry for ObsCont also stands for ObsFisco, because both lists use the same table. A new
    // template table has to be added here to be described.
    return listaPartes.descritas({descrever("locColeta", chavesLocal<TLocColeta>()),
                                  descrever("locEnt", chavesLocal<TLocEnt>()),
                                  descrever("ObsCont", chavesObs<TObsContCollectionItem>())});
}

} // namespace talvex::cte::ini
