// Identification, taker, complement, issuer, parties and the closing groups of the CT-e INI form.

#include "fiscal/cte/cte_ini_grupos.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"

namespace talvex::cte::ini {

using namespace RUVeDFeConversao;
using RUVeCTeConversao::StrToTpDataPeriodo;

const Chaves<TEndereco>& chavesEndereco() {
    using T = TEndereco;
    static const Chaves<T> c = {
        texto("xLgr", &T::xLgr),       texto("nro", &T::nro),     texto("xCpl", &T::xCpl),
        texto("xBairro", &T::xBairro), inteiro("cMun", &T::cMun), texto("xMun", &T::xMun),
        inteiro("CEP", &T::CEP),       texto("UF", &T::UF),
    };
    return c;
}

const Chaves<TEnderEmit>& chavesEnderEmit() {
    using T = TEnderEmit;
    static const Chaves<T> c = {
        texto("xLgr", &T::xLgr),       texto("nro", &T::nro),     texto("xCpl", &T::xCpl),
        texto("xBairro", &T::xBairro), inteiro("cMun", &T::cMun), texto("xMun", &T::xMun),
        inteiro("CEP", &T::CEP),       texto("UF", &T::UF),       texto("fone", &T::fone),
    };
    return c;
}

namespace {

using RUVeCTeConversao::TCTeTipoDataPeriodo;
using RUVeCTeConversao::TCTeTipoHorarioIntervalo;

bool simplificado(const TIde& i) {
    return i.tpCTe == TCTeTipoCTe::tcCTeSimp || i.tpCTe == TCTeTipoCTe::tcSubstCTeSimpl;
}

const Chaves<TIde>& chavesIde() {
    using T = TIde;
    const auto naoSimp = [](const T& i) { return !simplificado(i); };
    const auto gtve = [](const T& i) { return i.modelo == 64; };
    static const Chaves<T> c = {
        inteiro("cCT", &T::cCT),
        inteiro("CFOP", &T::CFOP),
        texto("natOp", &T::natOp),
        cod("forPag", &T::forPag, tpforPagToStr, StrTotpforPag, "0"),
        inteiro("mod", &T::modelo, "57"),
        inteiro("serie", &T::serie, "1"),
        inteiro("nCT", &T::nCT),
        dh("dhEmi", &T::dhEmi),
        cod("tpImp", &T::tpImp, TpImpToStr, StrToTpImp, "1"),
        cod("tpEmis", &T::tpEmis, TpEmisToStr, StrToTpEmis).doLeitor(),
        cod("tpAmb", &T::tpAmb, TpAmbToStr, StrToTpAmb).doLeitor(),
        cod("procEmi", &T::procEmi, ProcEmiToStr, StrToProcEmi, "0"),
        texto("verProc", &T::verProc, "RUVeCTe"),
        dh("dhCont", &T::dhCont),
        texto("xJust", &T::xJust),
        cod("tpCTe", &T::tpCTe, tpCTToStr, StrTotpCT, "0"),
        texto("refCTe", &T::refCTe),
        inteiro("cMunEnv", &T::cMunEnv),
        texto("xMunEnv", &T::xMunEnv),
        texto("UFEnv", &T::UFEnv),
        cod("modal", &T::modal, TpModalToStr, StrToTpModal, "01"),
        cod("tpServ", &T::tpServ, TpServToStr, StrToTpServ, "0"),
        inteiro("cMunIni", &T::cMunIni).gravadaSe(naoSimp),
        texto("xMunIni", &T::xMunIni).gravadaSe(naoSimp),
        texto("UFIni", &T::UFIni),
        inteiro("cMunFim", &T::cMunFim).gravadaSe(naoSimp),
        texto("xMunFim", &T::xMunFim).gravadaSe(naoSimp),
        texto("UFFim", &T::UFFim),
        cod("retira", &T::retira, TpRetiraToStr, StrToTpRetira, "0"),
        texto("xDetRetira", &T::xDetRetira).lida(Le::SeInformada),
        cod("indGlobalizado", &T::indGlobalizado, TIndicadorToStr, StrToTIndicador, "0").gravadaSe(naoSimp),
        cod("indIEToma", &T::indIEToma, IndIEDestToStr, StrToIndIEDest, "1").gravadaSe(naoSimp),
        inteiro("cUF", &T::cUF),
        dh("dhSaidaOrig", &T::dhSaidaOrig).gravadaSe(gtve),
        dh("dhChegadaDest", &T::dhChegadaDest).gravadaSe(gtve),
        // pRedutor before tpEnteGov: the reader takes the kind of entity only for a reduction it read.
        em(&T::gCompraGov, dec("pRedutor", &TgCompraGovReduzido::pRedutor)).gravadaSe([](const T& i) {
            return i.gCompraGov->pRedutor > 0;
        }),
        chave<T>(
            nullptr, "tpEnteGov", Tipo::Codigo, "",
            [](const T& i) { return tpEnteGovToStr(i.gCompraGov->tpEnteGov); },
            [](T& i, const QString& s, const Local&) {
                if (i.gCompraGov->pRedutor > 0)
                    i.gCompraGov->tpEnteGov = StrTotpEnteGov(s);
            })
            .gravadaSe([](const T& i) { return i.gCompraGov->pRedutor > 0; }),
    };
    return c;
}

const Chaves<TToma03>& chavesToma3() {
    static const Chaves<TToma03> c = {cod("toma", &TToma03::Toma, TomadorToStr, StrToTomador, "0")};
    return c;
}

const Chaves<TToma4>& chavesToma4() {
    using T = TToma4;
    static const Chaves<T> c = [] {
        Chaves<T> r = {
            cod("toma", &T::toma, TomadorToStr, StrToTomador, "0"),
            texto("CNPJCPF", &T::CNPJCPF),
            texto("IE", &T::IE),
            texto("xNome", &T::xNome),
            texto("xFant", &T::xFant),
            texto("fone", &T::fone),
        };
        for (const Chave<TEndereco>& k : chavesEndereco())
            r.push_back(em(&T::enderToma, k));
        r.push_back(em(&T::enderToma, inteiro("cPais", &TEndereco::cPais)));
        r.push_back(em(&T::enderToma, texto("xPais", &TEndereco::xPais)));
        r.push_back(texto("email", &T::email));
        return r;
    }();
    return c;
}

const Chaves<TCompl>& chavesCompl() {
    using T = TCompl;
    static const Chaves<T> c = {
        texto("xCaracAd", &T::xCaracAd),
        texto("xCaracSer", &T::xCaracSer),
        texto("xEmi", &T::xEmi),
        em(&T::fluxo, texto("xOrig", &TFluxo::xOrig)),
        em(&T::fluxo, texto("xDest", &TFluxo::xDest)),
        em(&T::fluxo, texto("xRota", &TFluxo::xRota)),
    };
    return c;
}

const Chaves<TCompl>& chavesComplFim() {
    using T = TCompl;
    static const Chaves<T> c = {
        texto("origCalc", &T::origCalc),
        texto("destCalc", &T::destCalc),
        texto("xObs", &T::xObs),
    };
    return c;
}

// The delivery schedule: each selector first, then only the keys of the group it designates.
const Chaves<TEntrega>& chavesEntrega() {
    using T = TEntrega;
    using G = TEntregaGrupo;
    const auto data = [](G g) { return [g](const T& o) { return o.GrupoData() == g; }; };
    const auto hora = [](G g) { return [g](const T& o) { return o.GrupoHora() == g; }; };
    // The reader has set the selector before it reaches these keys, so the same tests choose on both sides.
    const auto lidaSe = [](Chave<T> k, std::function<bool(const T&)> f) {
        k.seGrava = f;
        auto de = k.de;
        k.de = [f, de](T& o, const QString& s, const Local& l) {
            if (f(o))
                de(o, s, l);
        };
        return k;
    };
    static const Chaves<T> c = {
        cod("TipoData", &T::TipoData, TpDataPeriodoToStr, StrToTpDataPeriodo, "-1"),
        lidaSe(em(&T::semData, cod("tpPer", &TSemData::tpPer, TpDataPeriodoToStr, StrToTpDataPeriodo, "0")),
               data(G::egSemData)),
        lidaSe(em(&T::comData, cod("tpPer", &TComData::tpPer, TpDataPeriodoToStr, StrToTpDataPeriodo, "0")),
               data(G::egComData)),
        lidaSe(em(&T::comData, dh("dProg", &TComData::dProg)), data(G::egComData)),
        lidaSe(
            em(&T::noPeriodo, cod("tpPer", &TNoPeriodo::tpPer, TpDataPeriodoToStr, StrToTpDataPeriodo, "0")),
            data(G::egNoPeriodo)),
        lidaSe(em(&T::noPeriodo, dh("dIni", &TNoPeriodo::dIni)), data(G::egNoPeriodo)),
        lidaSe(em(&T::noPeriodo, dh("dFim", &TNoPeriodo::dFim)), data(G::egNoPeriodo)),
        cod("TipoHora", &T::TipoHora, TpHorarioIntervaloToStr, StrToTpHorarioIntervalo, "-1"),
        lidaSe(em(&T::semHora,
                  cod("tpHor", &TSemHora::tpHor, TpHorarioIntervaloToStr, StrToTpHorarioIntervalo, "0")),
               hora(G::egSemHora)),
        lidaSe(em(&T::comHora,
                  cod("tpHor", &TComHora::tpHor, TpHorarioIntervaloToStr, StrToTpHorarioIntervalo, "0")),
               hora(G::egComHora)),
        lidaSe(em(&T::comHora, talvex::cte::ini::hora("hProg", &TComHora::hProg)), hora(G::egComHora)),
        lidaSe(em(&T::noInter,
                  cod("tpHor", &TNoInter::tpHor, TpHorarioIntervaloToStr, StrToTpHorarioIntervalo, "0")),
               hora(G::egNoInter)),
        lidaSe(em(&T::noInter, talvex::cte::ini::hora("hIni", &TNoInter::hIni)), hora(G::egNoInter)),
        lidaSe(em(&T::noInter, talvex::cte::ini::hora("hFim", &TNoInter::hFim)), hora(G::egNoInter)),
    };
    return c;
}

const Chaves<TEmit>& chavesEmit() {
    using T = TEmit;
    static const Chaves<T> c = [] {
        Chaves<T> r = {
            texto("CNPJ", &T::CNPJ),
            texto("IE", &T::IE),
            texto("xNome", &T::xNome),
            texto("xFant", &T::xFant),
            cod("CRT", &T::CRT, CRTCTeToStr, StrToCRTCTe),
        };
        for (const Chave<TEnderEmit>& k : chavesEnderEmit())
            r.push_back(em(&T::enderEmit, k));
        return r;
    }();
    return c;
}

// The keys every party section shares, around its own ones; the country defaults to Brazil.
template <class T> Chaves<T> chavesParte(Grupo<TEndereco> T::*ender, bool comFant, bool comISUF) {
    Chaves<T> r = {texto("CNPJCPF", &T::CNPJCPF), texto("IE", &T::IE), texto("xNome", &T::xNome)};
    if constexpr (requires { &T::xFant; })
        if (comFant)
            r.push_back(texto("xFant", &T::xFant));
    r.push_back(texto("fone", &T::fone));
    // Written as "email" (the sender's was "Email": the same key, case does not count).
    r.push_back(texto("email", &T::email));
    if constexpr (requires { &T::ISUF; })
        if (comISUF)
            r.push_back(texto("ISUF", &T::ISUF));
    for (const Chave<TEndereco>& k : chavesEndereco())
        r.push_back(em(ender, k));
    r.push_back(em(ender, inteiro("cPais", &TEndereco::cPais, "1058")));
    r.push_back(em(ender, texto("xPais", &TEndereco::xPais, "BRASIL")));
    return r;
}

const Chaves<TRem>& chavesRem() {
    static const Chaves<TRem> c = [] {
        Chaves<TRem> r = chavesParte<TRem>(&TRem::enderReme, true, false);
        // Other programs read the sender's country under these names; the reader takes cPais and xPais.
        r.push_back(em(&TRem::enderReme, inteiro("PaisCod", &TEndereco::cPais).lida(Le::Nunca)));
        r.push_back(em(&TRem::enderReme, texto("Pais", &TEndereco::xPais).lida(Le::Nunca)));
        return r;
    }();
    return c;
}
const Chaves<TExped>& chavesExped() {
    static const Chaves<TExped> c = chavesParte<TExped>(&TExped::enderExped, false, false);
    return c;
}
const Chaves<TReceb>& chavesReceb() {
    static const Chaves<TReceb> c = chavesParte<TReceb>(&TReceb::enderReceb, false, false);
    return c;
}
const Chaves<TDest>& chavesDest() {
    static const Chaves<TDest> c = chavesParte<TDest>(&TDest::enderDest, false, true);
    return c;
}

// Pick-up and delivery places share their keys.
template <class T> const Chaves<T>& chavesLocal() {
    static const Chaves<T> c = {
        texto("CNPJCPF", &T::CNPJCPF), texto("xNome", &T::xNome), texto("xLgr", &T::xLgr),
        texto("nro", &T::nro),         texto("xCpl", &T::xCpl),   texto("xBairro", &T::xBairro),
        inteiro("cMun", &T::cMun),     texto("xMun", &T::xMun),   texto("UF", &T::UF),
    };
    return c;
}

const Chaves<TinfRespTec>& chavesRespTec() {
    using T = TinfRespTec;
    static const Chaves<T> c = {texto("CNPJ", &T::CNPJ), texto("xContato", &T::xContato),
                                texto("email", &T::email), texto("fone", &T::fone)};
    return c;
}

const Chaves<TinfCTeSupl>& chavesSupl() {
    static const Chaves<TinfCTeSupl> c = {texto("qrCodCTe", &TinfCTeSupl::qrCodCTe)};
    return c;
}

template <class T> const Chaves<T>& chavesObs() {
    static const Chaves<T> c = {
        texto("xCampo", &T::xCampo).antigas({"Campo"}).antigaVence(),
        texto("xTexto", &T::xTexto).antigas({"Texto"}).antigaVence(),
    };
    return c;
}

void lerObs(Leitura& l, const char* prefixo, TObsContCollection& lista) {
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

void lerIde(Leitura& l) {
    TIde& ide = *l.cte.ide;
    const QString tpEmis = QString::number(l.leitor.tpEmis);
    const QString tpAmb = TpAmbToStr(l.leitor.Ambiente);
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

void lerCUF(Leitura& l) {
    // A cUF of the text wins; without one it is the issuer's state.
    if (l.ini.valor(QStringLiteral("ide"), QStringLiteral("cUF")).value_or(QString()).trimmed().isEmpty()) {
        const QString uf = l.cte.Emit->enderEmit->UF.trimmed().toUpper();
        int codigo = 0;
        for (int c = 11; c <= 53 && !uf.isEmpty(); ++c)
            if (CodigoParaUF(c) == uf)
                codigo = c;
        l.cte.ide->cUF = codigo;
    }
}

void lerToma4(Leitura& l) {
    const QString s = QStringLiteral("toma4");
    if (!l.ini.valor(s, QStringLiteral("xNome")).value_or(QString()).isEmpty())
        ler(l, s, *l.cte.ide->toma4, chavesToma4());
}

void gravarToma4(Escrita& e) {
    e.gravar(QStringLiteral("toma4"), *e.cte.ide->toma4, chavesToma4());
}

void lerCompl(Leitura& l) {
    TCompl& c = *l.cte.Compl;
    const QString s = QStringLiteral("compl");
    ler(l, s, c, chavesCompl());
    ler(l, s, *c.Entrega, chavesEntrega());
    ler(l, s, c, chavesComplFim());
    lerLista(
        l.ini, [](int k) { return secao("PASS", {k}); }, {"xPass"},
        [&](const QString&, int, const QString& v) { c.fluxo->pass->New()->xPass = v; });
    lerObs(l, "ObsCont", *c.ObsCont);
    lerObs(l, "ObsFisco", *c.ObsFisco);
}

void gravarCompl(Escrita& e) {
    const TCompl& c = *e.cte.Compl;
    const QString s = QStringLiteral("compl");
    e.gravar(s, c, chavesCompl());
    e.gravar(s, *c.Entrega, chavesEntrega());
    e.gravar(s, c, chavesComplFim());
    gravarLista(
        *c.fluxo->pass, [](int k) { return secao("PASS", {k}); },
        [&](const QString& n, const TPassCollectionItem& p, int) {
            e.gravar(n, QStringLiteral("xPass"), p.xPass);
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

void lerPartes(Leitura& l) {
    TCTe& c = l.cte;
    ler(l, QStringLiteral("rem"), *c.rem, chavesRem());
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
    for (int k = 1;; ++k) {
        const std::optional<QString> v = parada(l.ini, secao2("autXML", k), {"CNPJCPF"});
        const QString digitos = v ? talvex::dfe::onlyDigits(*v) : QString();
        if (digitos.isEmpty())
            break;
        c.autXML->New()->CNPJCPF = digitos;
    }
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

} // namespace talvex::cte::ini
