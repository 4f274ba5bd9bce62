// The manager's built-in decision table, held against the published choice of class per system, version and
// own-API flag, and against the registrations: every class a row names has its family, the national class
// is the one registered, and a named class nobody registered gives no provider and a log line saying which.

#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include "qstring_print.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::ClasseProvedor;
using P = TnfseProvedor;
using V = TVersaoNFSe;

namespace {

const V kVersoes[] = {V::ve100, V::ve101, V::ve102, V::ve103, V::ve200,
                      V::ve201, V::ve202, V::ve203, V::ve204, V::ve302};

QString classe(P p, V v, bool api) {
    return TRUVeNFSeXProviderManager::NomeClasse(p, v, api);
}

// The systems whose class follows the version (and the own-API systems without the flag): version -> class,
// every other version none.
const std::map<P, std::map<V, const char*>> kPorVersao = {
    {P::proAbaco, {{V::ve100, "Abaco"}, {V::ve101, "Abaco101"}, {V::ve204, "Abaco204"}}},
    {P::proActcon, {{V::ve201, "Actcon201"}, {V::ve202, "Actcon202"}}},
    {P::proDBSeller, {{V::ve100, "DBSeller"}, {V::ve204, "DBSeller204"}}},
    {P::proDSF, {{V::ve100, "DSF"}, {V::ve200, "DSF200"}, {V::ve203, "DSF203"}}},
    {P::proEtherium, {{V::ve203, "Etherium203"}, {V::ve204, "Etherium204"}}},
    {P::proFacundo, {{V::ve100, "Facundo"}, {V::ve101, "Facundo101"}}},
    {P::proFGMaiss, {{V::ve100, "FGMaiss"}, {V::ve101, "FGMaiss101"}}},
    {P::profintelISS, {{V::ve200, "fintelISS200"}, {V::ve202, "fintelISS202"}, {V::ve204, "fintelISS204"}}},
    {P::proGiap, {{V::ve100, "Giap"}, {V::ve101, "Giap101"}}},
    {P::proGovDigital, {{V::ve200, "GovDigital200"}, {V::ve201, "GovDigital201"}}},
    {P::proIPM, {{V::ve100, "IPM"}, {V::ve101, "IPM101"}, {V::ve204, "IPM204"}}},
    {P::proISSCampinas, {{V::ve100, "ISSCampinas"}, {V::ve203, "ISSCampinas203"}}},
    {P::proISSDSF, {{V::ve100, "ISSDSF"}, {V::ve203, "ISSDSF203"}}},
    {P::proPriMax, {{V::ve100, "PriMax"}, {V::ve101, "PriMax101"}}},
    {P::proSam, {{V::ve100, "Sam"}, {V::ve101, "Sam101"}}},
    {P::proSaatri, {{V::ve201, "Saatri201"}, {V::ve203, "Saatri203"}}},
    {P::proSigCorp, {{V::ve203, "SigCorp203"}, {V::ve204, "SigCorp204"}}},
    {P::proSigISS, {{V::ve100, "SigISS"}, {V::ve101, "SigISS101"}, {V::ve103, "SigISS103"}}},
    {P::proSmarAPD, {{V::ve100, "SmarAPD"}, {V::ve203, "SmarAPD203"}, {V::ve204, "SmarAPD204"}}},
    {P::proSudoeste, {{V::ve202, "Sudoeste202"}, {V::ve302, "Sudoeste302"}}},
    {P::proTinus, {{V::ve100, "Tinus"}, {V::ve101, "Tinus"}, {V::ve102, "Tinus102"}, {V::ve203, "Tinus203"}}},
    {P::proVersaTecnologia,
     {{V::ve200, "VersaTecnologia200"},
      {V::ve201, "VersaTecnologia201"},
      {V::ve202, "VersaTecnologia202"},
      {V::ve204, "VersaTecnologia204"}}},
    {P::proWebFisco, {{V::ve100, "WebFisco"}, {V::ve101, "WebFisco101"}}},
    {P::proWebISS, {{V::ve100, "WebISS"}, {V::ve202, "WebISS202"}}},
    // own API, without the flag
    {P::proBetha, {{V::ve100, "Betha"}, {V::ve202, "Betha202"}}},
    {P::proEL, {{V::ve100, "EL"}, {V::ve204, "EL204"}}},
    {P::proInfisc,
     {{V::ve100, "Infisc"}, {V::ve101, "Infisc101"}, {V::ve201, "Infisc201"}, {V::ve203, "Infisc203"}}},
    {P::proISSNet, {{V::ve100, "ISSNet"}, {V::ve204, "ISSNet204"}}},
    {P::proPronim, {{V::ve100, "Pronim"}, {V::ve202, "Pronim202"}, {V::ve203, "Pronim203"}}},
    {P::proRLZ, {{V::ve100, "RLZ"}, {V::ve203, "RLZ203"}}},
    {P::proSilTecnologia, {{V::ve100, "SilTecnologia"}, {V::ve203, "SilTecnologia203"}}},
    {P::proSimplISS, {{V::ve100, "SimplISS"}, {V::ve203, "SimplISS203"}}},
    {P::proTiplan, {{V::ve100, "Tiplan"}, {V::ve203, "Tiplan203"}}},
};

// Own-API systems: the class with the flag (their name + "APIPropria"), and the single class without it
// where the version does not decide.
const std::map<P, const char*> kApiPropria = {
    {P::proABase, "ABase201"},
    {P::proBetha, nullptr},
    {P::proCitta, "Citta203"},
    {P::proCoplan, "Coplan201"},
    {P::proDigifred, "Digifred200"},
    {P::proEL, nullptr},
    {P::proFiorilli, "Fiorilli200"},
    {P::proInfisc, nullptr},
    {P::proISSDigital, "ISSDigital200"},
    {P::proISSNet, nullptr},
    {P::proModernizacaoPublica, "ModernizacaoPublica202"},
    {P::proPronim, nullptr},
    {P::proRLZ, nullptr},
    {P::proSilTecnologia, nullptr},
    {P::proSimplISS, nullptr},
    {P::proTiplan, nullptr},
};

// A sample of the 101 single-class systems, the two whose class is not named after the value among them.
const std::map<P, const char*> kUnicos = {
    {P::proPadraoNacional, "PadraoNacional"},
    {P::proAdm, "Adm201"},
    {P::proGovBR, "GovBr"},
    {P::proSistemas4R, "4R200"},
    {P::proGinfes, "Ginfes"},
    {P::proISSSaoPaulo, "ISSSaoPaulo"},
    {P::proXTRTecnologia, "XTRTecnologia"},
    {P::proeISS, "eISS"},
    {P::proVirtual, "Virtual202"},
};

QString nome(const char* sufixo) {
    return QStringLiteral("TRUVeNFSeProvider") + QLatin1String(sufixo);
}

} // namespace

TEST(TabelaProvedores, EachSystemVersionAndFlagGetsItsClass) {
    for (const auto& [p, versoes] : kPorVersao)
        for (V v : kVersoes) {
            SCOPED_TRACE(std::to_string(int(p)) + " " + VersaoNFSeParaTexto(v).toStdString());
            const auto it = versoes.find(v);
            EXPECT_EQ(classe(p, v, false), it == versoes.end() ? QString() : nome(it->second));
            if (!kApiPropria.count(p))
                EXPECT_EQ(classe(p, v, true), classe(p, v, false)); // the flag is not looked at
        }
    for (const auto& [p, sem] : kApiPropria)
        for (V v : kVersoes) {
            SCOPED_TRACE(std::to_string(int(p)) + " " + VersaoNFSeParaTexto(v).toStdString());
            const QString api = classe(p, v, true);
            EXPECT_TRUE(api.endsWith(QStringLiteral("APIPropria"))) << api.toStdString();
            if (sem)
                EXPECT_EQ(classe(p, v, false), nome(sem));
        }
    EXPECT_EQ(classe(P::proBetha, V::ve204, true), nome("BethaAPIPropria"));
    EXPECT_EQ(classe(P::proModernizacaoPublica, V::ve100, true), nome("ModernizacaoPublicaAPIPropria"));
    for (const auto& [p, c] : kUnicos)
        for (V v : kVersoes)
            for (bool api : {false, true})
                EXPECT_EQ(classe(p, v, api), nome(c)) << int(p) << " " << int(v) << " " << api;
    for (V v : kVersoes)
        for (bool api : {false, true})
            EXPECT_TRUE(classe(P::proNenhum, v, api).isEmpty());
}

TEST(TabelaProvedores, EverySystemHasRowsAndEveryClassItsFamily) {
    std::map<QString, const ClasseProvedor*> familias;
    for (const ClasseProvedor& c : talvex::nfse::providers::classesInternas())
        familias[QLatin1String(c.classe)] = &c;
    const std::set<QString> bases = {nome("ABRASFv1"), nome("ABRASFv2"), nome("Proprio"),
                                     nome("PadraoNacional")};
    std::set<P> comLinha;
    for (const auto& r : talvex::nfse::providers::regrasInternas()) {
        comLinha.insert(r.provedor);
        if (r.classe == nome("PadraoNacional"))
            continue;
        SCOPED_TRACE(r.classe.toStdString());
        ASSERT_TRUE(familias.count(r.classe));
        const ClasseProvedor* c = familias[r.classe];
        EXPECT_TRUE(bases.count(QLatin1String(c->familia)));
        // The direct base is the family or a class that stands on it.
        const QString base = QLatin1String(c->base);
        EXPECT_TRUE(bases.count(base) || familias.count(base)) << base.toStdString();
        if (r.classe.endsWith(QStringLiteral("APIPropria")))
            EXPECT_EQ(QLatin1String(c->familia), nome("PadraoNacional"));
    }
    // 141 systems: all but proNenhum.
    EXPECT_EQ(comLinha.size(), 141u);
    EXPECT_FALSE(comLinha.count(P::proNenhum));
    // Every registered class is one a row names.
    for (const QString& c : TRUVeNFSeXProviderManager::ClassesRegistradas()) {
        bool nomeada = false;
        for (const auto& r : talvex::nfse::providers::regrasInternas())
            nomeada = nomeada || r.classe == c;
        EXPECT_TRUE(nomeada) << c.toStdString();
    }
}

TEST(TabelaProvedores, TheNationalSystemGetsTheNationalProviderAndAnUnbuiltClassNone) {
    TRUVeNFSeXProviderManager::LimparAdicionados();
    for (V v : {V::ve100, V::ve101, V::ve204})
        for (bool api : {false, true}) {
            TRUVeNFSeX c;
            c.Configuracoes().Geral().Provedor = P::proPadraoNacional;
            c.Configuracoes().Geral().SetVersao(v);
            talvex::nfse::IRUVeNFSeXProviderPtr p = TRUVeNFSeXProviderManager::GetProvider(c);
            ASSERT_TRUE(p);
            EXPECT_TRUE(dynamic_cast<talvex::nfse::TRUVeNFSeProviderPadraoNacional*>(p.get()));
            EXPECT_EQ(p->GetConfigGeral().Layout, TLayout::loPadraoNacional);
        }

    // A row of each family that still has a class nobody registered, if any (whichever they are as providers
    // join; a family all of whose classes are built has none): no provider, and the log names the version,
    // the class and its family.
    struct Caso {
        P provedor;
        V versao;
        bool api;
        QStringList trechos;
    };
    std::vector<Caso> casos;
    for (const char* familia : {"ABRASFv1", "ABRASFv2", "Proprio"})
        for (const talvex::nfse::providers::RegraProvedor& r : talvex::nfse::providers::regrasInternas()) {
            const V v = r.versao.value_or(V::ve100);
            const bool api = false; // the flag comes from the city table; these rows serve without it
            if (r.apiPropria.value_or(false))
                continue;
            QString familiaDaClasse;
            for (const ClasseProvedor& c : talvex::nfse::providers::classesInternas())
                if (r.classe == QLatin1String(c.classe))
                    familiaDaClasse = QLatin1String(c.familia);
            if (familiaDaClasse != nome(familia) || TRUVeNFSeXProviderManager::ClasseRegistrada(r.classe) ||
                classe(r.provedor, v, api) != r.classe)
                continue;
            casos.push_back({r.provedor, v, api, {VersaoNFSeParaTexto(v), r.classe, familiaDaClasse}});
            break;
        }
    // With every family's classes built none is left: then every class a row names is registered (a row
    // naming a class nobody registered is held by the manager's own test).
    if (casos.empty())
        for (const talvex::nfse::providers::RegraProvedor& r : talvex::nfse::providers::regrasInternas())
            EXPECT_TRUE(TRUVeNFSeXProviderManager::ClasseRegistrada(r.classe)) << r.classe.toStdString();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.trechos[1].toStdString());
        TRUVeNFSeX c;
        QStringList log;
        c.OnGerarLog = [&log](const QString& l, bool&) { log << l; };
        c.Configuracoes().Geral().Provedor = k.provedor;
        c.Configuracoes().Geral().SetVersao(k.versao);
        EXPECT_FALSE(TRUVeNFSeXProviderManager::GetProvider(c));
        ASSERT_EQ(log.size(), 1);
        for (const QString& t : k.trechos)
            EXPECT_TRUE(log[0].contains(t)) << log[0].toStdString();
    }
    // A version without a row: no provider, and the reason names system and version.
    EXPECT_TRUE(TRUVeNFSeXProviderManager::MotivoSemProvedor(P::proActcon, V::ve100, false)
                    .contains(QStringLiteral("proActcon na versão 1.00")));
    EXPECT_TRUE(
        TRUVeNFSeXProviderManager::MotivoSemProvedor(P::proPadraoNacional, V::ve100, false).isEmpty());
}

// What the NFS-e settings say of a city's schema package, with the packages as the program places them:
// nothing where the package ships and holds the messages; the provider's own notice where the published
// package cannot be compiled (Agili) or refuses the layout the city uses (GeisWeb 1.01); the missing file and
// folder where the package is not there.
TEST(TabelaProvedores, TheSettingsSayWhatTheCitysPackageCannotDo) {
    const QString placados = QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/");
    struct Caso {
        const char* nome;
        int cidade;
        const char* trecho; // null: nothing said
    };
    const Caso casos[] = {
        {"Equiplano (Arapoti)", 4101606, nullptr},
        {"Publica (Itajaí)", 4208203, nullptr},
        {"ISSNatal (Natal)", 2408102, nullptr},
        {"GeisWeb 1.00 (Campo Limpo Paulista)", 3509601, nullptr},
        {"GeisWeb 1.01 (Anhembi)", 3502309, "leiaute 1.01"},
        {"Agili (Rondonópolis)", 5107602, "nfse_v_1.00.xsd"},
        {"no city", 0, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString aviso = TRUVeNFSeXProviderManager::AvisoEsquemasDaCidade(k.cidade, placados);
        if (k.trecho)
            EXPECT_TRUE(aviso.contains(QString::fromUtf8(k.trecho))) << aviso.toStdString();
        else
            EXPECT_EQ(aviso, QString());
    }
    const QTemporaryDir vazia;
    const QString aviso = TRUVeNFSeXProviderManager::AvisoEsquemasDaCidade(4101606, vazia.path());
    EXPECT_TRUE(aviso.contains(QStringLiteral("não é distribuído")) &&
                aviso.contains(QStringLiteral("esRecepcionarLoteRpsEnvio_v01.xsd")))
        << aviso.toStdString();
}
