// Every own layout written from its tree: the provider's filled note written, valid against the provider's
// package where the repository holds one, read back and written again to the same document (what the tree
// writes it also reads, into the same members), and every name the tree uses given by the provider.

#include "gerador_script.h"
#include "provedor_municipal_fixture.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/json_proprio.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/providers/abrasf1/campos_publica.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_publica.h"
#include "fiscal/nfse/providers/abrasf2/campos_dbseller204.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_dbseller204.h"
#include "fiscal/nfse/providers/proprio/campos_agili.h"
#include "fiscal/nfse/providers/proprio/campos_aspec.h"
#include "fiscal/nfse/providers/proprio/campos_assessorpublico.h"
#include "fiscal/nfse/providers/proprio/campos_bauhaus.h"
#include "fiscal/nfse/providers/proprio/campos_conam.h"
#include "fiscal/nfse/providers/proprio/campos_cta.h"
#include "fiscal/nfse/providers/proprio/campos_ctaconsult.h"
#include "fiscal/nfse/providers/proprio/campos_eiss.h"
#include "fiscal/nfse/providers/proprio/campos_el.h"
#include "fiscal/nfse/providers/proprio/campos_equiplano.h"
#include "fiscal/nfse/providers/proprio/campos_geisweb.h"
#include "fiscal/nfse/providers/proprio/campos_giap.h"
#include "fiscal/nfse/providers/proprio/campos_governa.h"
#include "fiscal/nfse/providers/proprio/campos_infisc.h"
#include "fiscal/nfse/providers/proprio/campos_ipm.h"
#include "fiscal/nfse/providers/proprio/campos_issbarueri.h"
#include "fiscal/nfse/providers/proprio/campos_isscambe.h"
#include "fiscal/nfse/providers/proprio/campos_issdsf.h"
#include "fiscal/nfse/providers/proprio/campos_isslencois.h"
#include "fiscal/nfse/providers/proprio/campos_isssaopaulo.h"
#include "fiscal/nfse/providers/proprio/campos_json_nota.h"
#include "fiscal/nfse/providers/proprio/campos_prescon.h"
#include "fiscal/nfse/providers/proprio/campos_rlz.h"
#include "fiscal/nfse/providers/proprio/campos_siappa.h"
#include "fiscal/nfse/providers/proprio/campos_sigiss.h"
#include "fiscal/nfse/providers/proprio/campos_sigissweb.h"
#include "fiscal/nfse/providers/proprio/campos_simple.h"
#include "fiscal/nfse/providers/proprio/campos_smarapd.h"
#include "fiscal/nfse/providers/proprio/campos_smart4.h"
#include "fiscal/nfse/providers/proprio/campos_softplan.h"
#include "fiscal/nfse/providers/proprio/campos_webfisco.h"
#include "fiscal/nfse/providers/proprio/campos_xtrtecnologia.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_agili.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_aspec.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_assessorpublico.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_bauhaus.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_conam.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_cta.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_ctaconsult.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_eiss.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_el.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_equiplano.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_geisweb.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_giap.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_governa.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_infisc.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_ipm.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_isscambe.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issdsf.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_isslencois.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_isssaopaulo.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_prescon.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_rlz.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_siappa.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_sigiss.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_sigissweb.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_simple.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_smarapd.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_smart4.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_softplan.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_webfisco.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_xtrtecnologia.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/xml/xml_document.h"

#include <QTimeZone>
#include <functional>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
namespace pv = talvex::nfse::providers;

class LeiautesProprios;

namespace {

struct LeiauteDoProvedor {
    const char* nome;
    // The provider set up in its simulated city, its note loaded.
    std::function<void(LeiautesProprios&)> montar;
    const leiaute::Leiaute& arvore;
    const leiaute::Ganchos& (*ganchos)();
    // The package the document is checked against (a fixture path), empty for none.
    const char* esquema;
    // A change to the note loaded, so that the optional branches of the tree are written too.
    std::function<void(TNFSe&)> completar;
    // A city's note that no writer of the provider sends (its RPS go otherwise): written by the tree itself
    // and read back by the provider's reader.
    bool escritoPelaArvore = false;
};

void PrintTo(const LeiauteDoProvedor& p, std::ostream* os) {
    *os << p.nome;
}

} // namespace

class LeiautesProprios : public CidadeDoProvedor, public ::testing::WithParamInterface<LeiauteDoProvedor> {
public:
    template <class Provedor> void provedor(const char* classe, const char* pacote, const char* nota) {
        atual = montar<Provedor>(QString::fromLatin1(classe), QString::fromLatin1(pacote));
        arquivoNota = talvex::test::fixturePath(
            QStringLiteral("nfse/provedores/%1/%2").arg(QLatin1String(classe), QLatin1String(nota)));
    }
    TRUVeNFSeX& componente() { return *nfse; }
    // The note's document: the provider's writer's, or the tree's own.
    QString escrito(const LeiauteDoProvedor& p, TNotaFiscal& n) {
        if (!p.escritoPelaArvore)
            return n.GerarXML();
        auto w = atual->InstanciarGravadorXml(n.NFSe());
        return QString::fromUtf8(leiaute::escrever(*w, p.arvore, n.NFSe(), p.ganchos())->OuterXml());
    }
    std::shared_ptr<TRUVeNFSeXProvider> atual;
};

TEST_P(LeiautesProprios, WrittenValidAndReadBackToTheSameDocument) {
    const LeiauteDoProvedor& p = GetParam();
    EXPECT_EQ(leiaute::nomesSemDono(p.arvore, p.ganchos()), QStringList());
    p.montar(*this);
    TNotaFiscal& n = carregar();
    if (p.completar)
        p.completar(n.NFSe());
    const QString escrito = this->escrito(p, n);
    ASSERT_FALSE(escrito.isEmpty());
    if (*p.esquema)
        EXPECT_EQ(talvex::test::SefazSimulador::validar(
                      talvex::test::fixturePath(QString::fromLatin1(p.esquema)), escrito),
                  QString())
            << escrito.toStdString();
    TNotaFiscal* lida = componente().NotasFiscais().New();
    lida->LerXML(escrito);
    EXPECT_EQ(this->escrito(p, *lida).toStdString(), escrito.toStdString());
}

// A note that already holds more elements in its lists than the document: reading makes each list the
// document's, so the note writes the same document again (no element of before left behind).
TEST_P(LeiautesProprios, ReadingReplacesTheListsTheNoteHeld) {
    const LeiauteDoProvedor& p = GetParam();
    p.montar(*this);
    TNotaFiscal& n = carregar();
    if (p.completar)
        p.completar(n.NFSe());
    const QString escrito = this->escrito(p, n);
    ASSERT_FALSE(escrito.isEmpty());
    TNFSe& x = n.NFSe();
    for (int k = 0; k < 2; ++k) {
        TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
        it.Descricao = QStringLiteral("Item de antes %1").arg(k);
        it.Quantidade = 3;
        x.Servico.Deducao.New()->ValorDeduzir = 7;
        x.CondicaoPagamento.Parcelas.New()->Parcela = QStringLiteral("9");
    }
    n.LerXML(escrito);
    EXPECT_EQ(this->escrito(p, n).toStdString(), escrito.toStdString());
}

namespace {

// Agili in its city, with the issuer's key and the city's CNPJ every request carries.
void montarAgili(LeiautesProprios& t) {
    TConfiguracoesNFSe& c = t.componente().Configuracoes();
    c.Geral().Emitente.WSChaveAcesso = QStringLiteral("0123456789abcdef0123456789ABCDEF");
    c.Geral().CNPJPrefeitura = QStringLiteral("03347101000121");
    t.provedor<pv::TRUVeNFSeProviderAgili>("TRUVeNFSeProviderAgili", "nfse/ABRASF", "rps.xml");
}

// ISSDSF in its city: its RPS and the parts of the city's note read by rows.
void montarISSDSF(LeiautesProprios& t) {
    t.provedor<pv::TRUVeNFSeProviderISSDSF>("TRUVeNFSeProviderISSDSF", "nfse/DSF", "rps.xml");
}

// WebFisco in its city, the note of its folder: its returned note's and its RPS's reading trees.
void montarWebFisco(LeiautesProprios& t) {
    t.provedor<pv::TRUVeNFSeProviderWebFisco>("TRUVeNFSeProviderWebFisco", "nfse/ABRASF", "rps.ini");
}

const LeiauteDoProvedor kLeiautes[] = {
    {"Agili", &montarAgili, campos::agili::leiautes::declaracao, &TNFSeW_Agili::Ganchos,
     "nfse/provedores/TRUVeNFSeProviderAgili/esquemas/nfse_v_1.00.xsd",
     [](TNFSe& x) {
         x.Intermediario.RazaoSocial = QStringLiteral("Intermediária Ltda");
         x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
         x.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
         x.ConstrucaoCivil.Art = QStringLiteral("ART-9");
         x.RegimeEspecialTributacao = RUVeNFSeXConversao::TnfseRegimeEspecialTributacao::retCooperativa;
     }},
    {"SmarAPD",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderSmarAPD>("TRUVeNFSeProviderSmarAPD", "nfse/SMARAPD", "rps.xml");
     },
     campos::smarapd::leiautes::Rps, &TNFSeR_SmarAPD::Ganchos, "",
     [](TNFSe& x) {
         TParcelasCollectionItem& p = *x.CondicaoPagamento.Parcelas.New();
         p.Parcela = QStringLiteral("1");
         p.DataVencimento = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
         p.Valor = 100;
     }},
    {"Smart4",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderSmart4>("TRUVeNFSeProviderSmart4", "nfse/ABRASF", "rps.xml");
     },
     campos::smart4::leiautes::Rps, &TNFSeR_Smart4::Ganchos, "",
     [](TNFSe& x) {
         // Served in another city: the place's elements are written too.
         x.Servico.MunicipioIncidencia = 3550308;
         x.Servico.UFPrestacao = QStringLiteral("SP");
     }},
    {"SoftPlan",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.WSChaveAutoriz = QStringLiteral("123456");
         t.provedor<pv::TRUVeNFSeProviderSoftPlan>("TRUVeNFSeProviderSoftPlan", "nfse", "rps.xml");
     },
     campos::softplan::leiautes::Rps, &TNFSeR_SoftPlan::Ganchos, "", nullptr},
    {"SoftPlanSubstituta",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.WSChaveAutoriz = QStringLiteral("123456");
         t.provedor<pv::TRUVeNFSeProviderSoftPlan>("TRUVeNFSeProviderSoftPlan", "nfse", "rps.xml");
     },
     campos::softplan::leiautes::RpsSubstituta, &TNFSeR_SoftPlan::Ganchos, "",
     [](TNFSe& x) { x.NfseSubstituida = QStringLiteral("880"); }},
    {"Conam",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderConam>("TRUVeNFSeProviderConam", "nfse/ABRASF", "rps.xml");
     },
     campos::conam::leiautes::Rps, &TNFSeR_Conam::Ganchos, "", nullptr},
    // The package checks the batch around the RPS, not an RPS alone: the city of its own test checks it.
    {"Equiplano",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderEquiplano>("TRUVeNFSeProviderEquiplano", "nfse/EQUIPLANO",
                                                    "rps.xml");
     },
     campos::equiplano::leiautes::rps, &TNFSeW_Equiplano::Ganchos, "",
     [](TNFSe& x) {
         x.Servico.Discriminacao = QStringLiteral("Revisão & troca de óleo\r\nFiltro novo");
         x.Servico.Valores.DescontoIncondicionado = 2.5;
         x.Servico.Valores.ValorCofins = 1.25;
     }},
    {"CTAConsult",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.WSChaveAutoriz = QStringLiteral("token-cc");
         t.provedor<pv::TRUVeNFSeProviderCTAConsult>("TRUVeNFSeProviderCTAConsult", "nfse/D2TI", "rps.ini");
         t.componente().Configuracoes().Geral().SetCodigoMunicipio(2109106);
     },
     campos::ctaconsult::leiautes::nfse, &TNFSeW_CTAConsult::Ganchos, "",
     [](TNFSe& x) {
         x.Intermediario.RazaoSocial = QStringLiteral("Intermediária Ltda");
         x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
         TImpostoCollectionItem& i = *x.Servico.Imposto.New();
         i.Codigo = 1;
         i.Descricao = QStringLiteral("IRRF");
         i.Aliquota = 1.5;
         i.Valor = 15;
     }},
    {"EL",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderEL>("TRUVeNFSeProviderEL", "nfse/EL", "rps.xml");
     },
     campos::el::leiautes::Rps, &TNFSeW_EL::Ganchos, "",
     [](TNFSe& x) {
         x.Intermediario.RazaoSocial = QStringLiteral("Intermediária Ltda");
         x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
         x.RpsSubstituido.Numero = QStringLiteral("41");
         x.RpsSubstituido.Serie = QStringLiteral("A");
     }},
    {"GeisWeb",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderGeisWeb>("TRUVeNFSeProviderGeisWeb", "nfse/GEISWEB", "rps.xml");
     },
     campos::geisweb::leiautes::Rps, &TNFSeW_GeisWeb::Ganchos, "", nullptr},
    {"Giap",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12.345");
         t.provedor<pv::TRUVeNFSeProviderGiap>("TRUVeNFSeProviderGiap", "nfse/ABRASF", "rps.xml");
     },
     campos::giap::leiautes::notaFiscal, &TNFSeW_Giap::Ganchos, "", nullptr},
    {"Governa",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderGoverna>("TRUVeNFSeProviderGoverna", "nfse/ABRASF", "rps.ini");
     },
     campos::governa::leiautes::tcInfRps, &TNFSeW_Governa::Ganchos, "",
     [](TNFSe& x) {
         x.RegRec = RUVeNFSeXConversao::TRegRec::regMovimento;
         x.FrmRec = RUVeNFSeXConversao::TFrmRec::frmNormal;
     }},
    // The city's note as its reader reads it; no package published.
    {"GovernaNfse",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderGoverna>("TRUVeNFSeProviderGoverna", "nfse/ABRASF", "rps.ini");
     },
     campos::governa::leiautes::nfse, &TNFSeW_Governa::Ganchos, "", nullptr},
    // The city publishes no package.
    {"ISSCambe",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderISSCambe>("TRUVeNFSeProviderISSCambe", "nfse/ABRASF", "nota.xml");
     },
     campos::isscambe::leiautes::declaracao, &GanchosISSCambe::todos, "",
     [](TNFSe& x) {
         x.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
         x.ConstrucaoCivil.Art = QStringLiteral("ART-9");
     }},
    {"ISSLencois",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderISSLencois>("TRUVeNFSeProviderISSLencois", "nfse/ABRASF", "rps.xml");
     },
     campos::isslencois::leiautes::rps, &GanchosISSLencois::todos,
     "nfse/provedores/TRUVeNFSeProviderISSLencois/NotaFiscal-Geracao.xsd",
     [](TNFSe& x) {
         x.Servico.MunicipioIncidencia = 3526803;
         x.Servico.ResponsavelRetencao = RUVeNFSeXConversao::TnfseResponsavelRetencao::rtTomador;
     }},
    // The RPS is a type of the batch's package, not a document of its own: nothing to check it against.
    {"ISSDSF", &montarISSDSF, campos::issdsf::leiautes::rps, &GanchosISSDSF::todos, "",
     [](TNFSe& x) {
         x.RpsSubstituido.Numero = QStringLiteral("14");
         x.NfseSubstituida = QStringLiteral("880");
     }},
    // No package published; the note read back by the reader of the city's notes.
    {"RLZ",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("k<&>1");
         t.provedor<pv::TRUVeNFSeProviderRLZ>("TRUVeNFSeProviderRLZ", "nfse/ABRASF", "nota.xml");
     },
     campos::rlz::leiautes::nota, &GanchosRLZ::todos, "", nullptr},
    // No package published; the summary left to the placeholder. (The message carries no city of the
    // service, only whether the tax is the provider's city's: a rate applied elsewhere does not read back.)
    {"Siappa",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderSiappa>("TRUVeNFSeProviderSiappa", "nfse/ABRASF", "rps.ini");
     },
     campos::siappa::leiautes::rps, &GanchosSiappa::todos, "", [](TNFSe& x) { x.OutrasInformacoes.clear(); }},
    // No package published; a foreign taker and observations of two pieces.
    {"Simple",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderSimple>("TRUVeNFSeProviderSimple", "nfse/ABRASF", "nota.xml");
     },
     campos::simple::leiautes::nota, &GanchosSimple::todos, "",
     [](TNFSe& x) {
         x.Tomador.TomadorExterior = RUVeNFSeXConversao::TnfseSimNao::snSim;
         x.OutrasInformacoes = QString(150, QLatin1Char('o'));
     }},
    // No package published; PIS/COFINS not withheld and free lines.
    {"IPM",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderIPM>("TRUVeNFSeProviderIPM", "nfse/ABRASF", "rps.xml");
     },
     campos::ipm::leiautes::nfse, &TNFSeW_IPM::Ganchos, "",
     [](TNFSe& x) {
         x.Servico.Valores.RetidoPis = RUVeNFSeXConversao::TnfseSimNao::snNao;
         x.Servico.Valores.AliquotaPis = 0.65;
         TGenericosCollectionItem& g = *x.Genericos.New();
         g.Titulo = QStringLiteral("Pedido");
         g.Descricao = QStringLiteral("PV-77");
     }},
    // 1.01 with its payment in instalments and a foreign taker.
    {"IPM101",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderIPM101>("TRUVeNFSeProviderIPM101", "nfse/ABRASF", "rps.xml");
     },
     campos::ipm::leiautes::nfse, &TNFSeW_IPM::Ganchos, "",
     [](TNFSe& x) {
         x.CondicaoPagamento.Condicao = RUVeNFSeXConversao::TnfseCondicaoPagamento::cpAPrazo;
         TParcelasCollectionItem& p = *x.CondicaoPagamento.Parcelas.New();
         p.Parcela = QStringLiteral("1");
         p.DataVencimento = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
         p.Valor = 100;
         x.CondicaoPagamento.QtdParcela = 1;
         x.Tomador.IdentificacaoTomador.DocEstrangeiro = QStringLiteral("P-123456");
         x.Tomador.Endereco.xMunicipio = QStringLiteral("Lisboa");
         x.Tomador.Endereco.xPais = QStringLiteral("Portugal");
     }},
    // No package published; the RPS read back by the reader of the city's own returned RPS.
    {"SigISS",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderSigISS>("TRUVeNFSeProviderSigISS", "nfse/ABRASF", "rps.xml");
     },
     campos::sigiss::leiautes::rps, &TNFSeW_SigISS::Ganchos, "", nullptr},
    // A conjugated RPS: the days of the service in place of the RPS's number and date.
    {"SigISSConjugada",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderSigISS>("TRUVeNFSeProviderSigISS", "nfse/ABRASF", "rps.xml");
     },
     campos::sigiss::leiautes::rps, &TNFSeW_SigISS::Ganchos, "",
     [](TNFSe& x) { x.IdentificacaoRps.Tipo = RUVeNFSeXConversao::TTipoRPS::trNFConjugada; }},
    // No package published; the building work, the intermediary and the IBS/CBS operation written too. (The
    // IBS/CBS party's city travels as its name, taken from its code: a code does not read back.)
    {"SigISSWeb",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.WSUser = QStringLiteral("12.345.678/0001-95");
         t.provedor<pv::TRUVeNFSeProviderSigISSWeb>("TRUVeNFSeProviderSigISSWeb", "", "rps.xml");
     },
     campos::sigissweb::leiautes::notafiscal, &TNFSeW_SigISSWeb::Ganchos, "",
     [](TNFSe& x) {
         x.ConstrucaoCivil.Endereco.Endereco = QStringLiteral("Rua da Obra");
         x.ConstrucaoCivil.Endereco.CodigoPais = 1058;
         x.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
         x.Intermediario.RazaoSocial = QStringLiteral("Intermediaria Ltda");
         x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
         x.Intermediario.Endereco.CodigoPais = 1058;
         x.IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
         x.IBSCBS.dest.xNome = QStringLiteral("Destinataria SA");
         x.IBSCBS.dest.CNPJCPF = QStringLiteral("11222333000181");
     }},
    // The RPS is a type of the batch's package; the intermediary written too.
    {"ISSSaoPaulo",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12345678");
         t.provedor<pv::TRUVeNFSeProviderISSSaoPaulo>("TRUVeNFSeProviderISSSaoPaulo", "nfse/PAULISTANA",
                                                      "rps.xml");
     },
     campos::isssaopaulo::leiautes::rps, &TNFSeW_ISSSaoPaulo::Ganchos, "",
     [](TNFSe& x) {
         x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
         x.Intermediario.Identificacao.InscricaoMunicipal = QStringLiteral("12345678");
         x.Intermediario.IssRetido = RUVeNFSeXConversao::TnfseSituacaoTributaria::stNormal;
         x.Intermediario.Contato.Email = QStringLiteral("i@intermediaria.example");
     }},
    // A mixed RPS ("RPS-M") keeps its kind when read back.
    {"ISSSaoPauloMisto",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12345678");
         t.provedor<pv::TRUVeNFSeProviderISSSaoPaulo>("TRUVeNFSeProviderISSSaoPaulo", "nfse/PAULISTANA",
                                                      "rps.xml");
     },
     campos::isssaopaulo::leiautes::rps, &TNFSeW_ISSSaoPaulo::Ganchos, "",
     [](TNFSe& x) { x.IdentificacaoRps.Tipo = RUVeNFSeXConversao::TTipoRPS::trNFConjugada; }},
    // The city's note is read only (the provider writes the RPS): its tree's names all provided.
    {"ISSLencoisNota",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderISSLencois>("TRUVeNFSeProviderISSLencois", "nfse/ABRASF", "rps.xml");
     },
     campos::isslencois::leiautes::nfse, &GanchosISSLencois::todos,
     "nfse/provedores/TRUVeNFSeProviderISSLencois/NotaFiscal-Geracao.xsd", nullptr},
    // The returned note's tree: every name it uses provided (the note written is the RPS).
    {"AgiliNfse", &montarAgili, campos::agili::leiautes::nfse, &TNFSeW_Agili::Ganchos, "", nullptr},
    {"AssessorPublico",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderAssessorPublico>("TRUVeNFSeProviderAssessorPublico", "nfse/ABRASF",
                                                          "rps.xml");
     },
     campos::assessorpublico::leiautes::nota, &TNFSeW_AssessorPublico::Ganchos, "",
     [](TNFSe& x) {
         // Served elsewhere: the place's elements are written too.
         x.Servico.LocalPrestacao = RUVeNFSeXConversao::TLocalPrestacao::lpForaMunicipio;
         x.Servico.MunicipioIncidencia = 3550308;
         x.Servico.UFPrestacao = QStringLiteral("SP");
     }},
    // The trees a provider reads or writes beside its RPS's: their names all provided, on the same note.
    {"AssessorPublicoNotaDaCidade",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderAssessorPublico>("TRUVeNFSeProviderAssessorPublico", "nfse/ABRASF",
                                                          "rps.xml");
     },
     campos::assessorpublico::leiautes::notaDaCidade, &TNFSeW_AssessorPublico::Ganchos, "", nullptr},
    {"EquiplanoServicoDaNota",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderEquiplano>("TRUVeNFSeProviderEquiplano", "nfse/EQUIPLANO",
                                                    "rps.xml");
     },
     campos::equiplano::leiautes::servicoDaNota, &TNFSeW_Equiplano::Ganchos, "", nullptr},
    {"EquiplanoNota",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderEquiplano>("TRUVeNFSeProviderEquiplano", "nfse/EQUIPLANO",
                                                    "rps.xml");
     },
     campos::equiplano::leiautes::nota, &TNFSeW_Equiplano::Ganchos, "", nullptr},
    {"ISSDSFServicoNota", &montarISSDSF, campos::issdsf::leiautes::servicoNota, &GanchosISSDSF::todos, "",
     nullptr},
    {"ISSDSFTomadorNota", &montarISSDSF, campos::issdsf::leiautes::tomadorNota, &GanchosISSDSF::todos, "",
     nullptr},
    {"ISSDSFNota", &montarISSDSF, campos::issdsf::leiautes::nota, &GanchosISSDSF::todos, "", nullptr},
    {"ISSDSFPrestadorNota", &montarISSDSF, campos::issdsf::leiautes::prestadorNota, &GanchosISSDSF::todos, "",
     nullptr},
    {"ISSDSFTotaisNota", &montarISSDSF, campos::issdsf::leiautes::totaisNota, &GanchosISSDSF::todos, "",
     nullptr},
    // The city's NFS-e (its RPS go as a text file): no package published; cancelled, with its payment.
    {"ISSBarueriNota",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderISSBarueri>("TRUVeNFSeProviderISSBarueri", "nfse", "nota.ini");
     },
     campos::issbarueri::leiautes::nota, &TNFSeR_ISSBarueri::Ganchos, "",
     [](TNFSe& x) {
         x.Numero = QStringLiteral("901");
         x.CodigoVerificacao = QStringLiteral("ABCD1234");
         x.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5));
         x.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
         x.Servico.Valores.ValorPis = 6.5;
         x.FormaPagamento = 2;
         TParcelasCollectionItem& p = *x.CondicaoPagamento.Parcelas.New();
         p.Parcela = QStringLiteral("1");
         p.Valor = 987.65;
         x.SituacaoNfse = RUVeNFSeXConversao::TStatusNFSe::snCancelado;
         x.NfseCancelamento.DataHora = QDateTime(QDate(2024, 3, 6), QTime(9, 0));
         x.MotivoCancelamento = QStringLiteral("Dados incorretos");
     },
     true},
    // The city's NFe is read only (the provider writes the RPS): its tree's names all provided.
    {"ISSSaoPauloNota",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12345678");
         t.provedor<pv::TRUVeNFSeProviderISSSaoPaulo>("TRUVeNFSeProviderISSSaoPaulo", "nfse/PAULISTANA",
                                                      "rps.xml");
     },
     campos::isssaopaulo::leiautes::nfe, &TNFSeW_ISSSaoPaulo::Ganchos, "", nullptr},
    {"WebFiscoNotaDaCidade", &montarWebFisco, campos::webfisco::leiautes::notaDaCidade,
     &TNFSeW_WebFisco::Ganchos, "", nullptr},
    // With an instalment: its slots read back too.
    {"WebFiscoRpsLido", &montarWebFisco, campos::webfisco::leiautes::rpsLido, &leiaute::conversoesComuns, "",
     [](TNFSe& x) {
         TParcelasCollectionItem& p = *x.CondicaoPagamento.Parcelas.New();
         p.Parcela = QStringLiteral("1");
         p.DataVencimento = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
         p.Valor = 500;
     }},
    // 1.03's own rows of the members 1.00 also writes (the IR, the service's city): read back from the
    // element present, the other version's absent one leaving them.
    {"SigISS103",
     [](LeiautesProprios& t) {
         t.componente().Configuracoes().Geral().Emitente.WSUser = QStringLiteral("123.456.789-09");
         t.provedor<pv::TRUVeNFSeProviderSigISS103>("TRUVeNFSeProviderSigISS103", "nfse/ABRASF",
                                                    "../TRUVeNFSeProviderSigISS/rps.xml");
     },
     campos::sigiss::leiautes::rps, &TNFSeW_SigISS::Ganchos, "",
     [](TNFSe& x) {
         x.Servico.Valores.ValorIr = 1.25;
         x.Servico.Valores.Aliquota = 2;
         x.Servico.CodigoMunicipio = QStringLiteral("3522604");
         x.Servico.MunicipioIncidencia = 3522604;
     }},
    // The city's note, read only: written by its tree, read back by the provider's reader.
    {"SiappaNota",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderSiappa>("TRUVeNFSeProviderSiappa", "nfse/ABRASF", "rps.ini");
     },
     campos::siappa::leiautes::nota, &GanchosSiappa::todos, "", nullptr, true},
    // Both layouts as written, the taker abroad and the building and event options set.
    {"WebFisco100", &montarWebFisco, campos::webfisco::leiautes::rps100, &TNFSeW_WebFisco::Ganchos, "",
     [](TNFSe& x) {
         x.Tomador.Endereco.xPais = QStringLiteral("US");
         x.ConstrucaoCivil.infobrasopcao = 1;
         x.Servico.Evento.infoatividadeeventoopcao = 2;
     }},
    {"WebFisco101",
     [](LeiautesProprios& t) {
         t.provedor<pv::TRUVeNFSeProviderWebFisco101>("TRUVeNFSeProviderWebFisco101", "nfse/ABRASF",
                                                      "../TRUVeNFSeProviderWebFisco/rps.ini");
     },
     campos::webfisco::leiautes::rps101, &TNFSeW_WebFisco::Ganchos, "",
     [](TNFSe& x) { x.OptanteSimplesNacional = RUVeNFSeXConversao::TnfseSimNao::snSim; }},
    // The RPS's codes read back, the tax withheld.
    {"WebFiscoRpsCodigos", &montarWebFisco, campos::webfisco::leiautes::rpsCodigos, &TNFSeW_WebFisco::Ganchos, "",
     [](TNFSe& x) { x.Servico.Valores.IssRetido = RUVeNFSeXConversao::TnfseSituacaoTributaria::stRetencao; }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Tabela, LeiautesProprios, ::testing::ValuesIn(kLeiautes),
                         [](const ::testing::TestParamInfo<LeiauteDoProvedor>& i) {
                             return std::string(i.param.nome);
                         });

// The providers' code tables as their files give them: a code read strictly (outside the table: ok false and
// the first value read), rows read only or written only, one code written per value, a default for the values
// no row writes, descriptions.
TEST(TabelasDeCodigos, ReadStrictlyAndWriteOneCodePerValue) {
    namespace lt = talvex::nfse::leiaute;
    using namespace RUVeNFSeXConversao;
    using Re = TnfseRegimeEspecialTributacao;
    struct Lido {
        const lt::TabelaCodigos& tabela;
        const char* codigo;
        bool ok;
        int valor;
    };
    const Lido lidos[] = {
        {campos::agili::codigos::regime, " -2 ", true, int(Re::retEstimativa)},
        {campos::agili::codigos::regime, "-1", true, int(Re::retNenhum)},
        {campos::agili::codigos::regime, "2", false, int(Re::retNenhum)},
        {campos::agili::codigos::exigibilidade, "-8", false, int(TnfseExigibilidadeISS::exiExigivel)},
        {campos::el::codigos::situacaoTributaria, "", true, int(TnfseSituacaoTributaria::stNenhum)},
        {campos::el::codigos::situacaoTributaria, " 2", false, int(TnfseSituacaoTributaria::stNormal)},
        {campos::el::codigos::regime, "0", true, int(Re::retNenhum)},
        {campos::isscambe::codigos::situacao, "5", true, int(TSituacaoTrib::tsIsenta)},
        {campos::simple::codigos::tributacao, "s", true, int(TTipoTributacaoRPS::ttSimplesNacional)},
    };
    for (const Lido& l : lidos) {
        bool ok = !l.ok;
        EXPECT_EQ(l.tabela.valor(ok, QString::fromUtf8(l.codigo)), l.valor)
            << l.tabela.nome << " " << l.codigo;
        EXPECT_EQ(ok, l.ok) << l.tabela.nome << " " << l.codigo;
    }
    struct Escrito {
        const lt::TabelaCodigos& tabela;
        int valor;
        const char* codigo;
        const char* descricao;
    };
    const Escrito escritos[] = {
        {campos::agili::codigos::regime, int(Re::retNenhum), "", ""},
        {campos::agili::codigos::regime, int(Re::retCooperativa), "-4", "4 - Cooperativa"},
        {campos::agili::codigos::exigibilidade, int(TnfseExigibilidadeISS::exiISSFixo), "-8", ""},
        {campos::isscambe::codigos::situacao, int(TSituacaoTrib::tsImune), "5", ""},
        {campos::el::codigos::situacaoTributaria, int(TnfseSituacaoTributaria::stRetencao), "2", "Retido"},
        // A value no row writes: the table's default, or nothing for a table without one.
        {campos::el::codigos::regime, int(Re::retLucroReal), "0", ""},
        {campos::el::codigos::regime, int(Re::retMicroempresarioEmpresaPP), "6", ""},
        {campos::agili::codigos::regime, int(Re::retLucroReal), "", ""},
    };
    for (const Escrito& e : escritos) {
        EXPECT_EQ(e.tabela.texto(e.valor), QString::fromUtf8(e.codigo)) << e.tabela.nome << " " << e.valor;
        EXPECT_EQ(e.tabela.descricao(e.valor), QString::fromUtf8(e.descricao)) << e.tabela.nome;
    }
}

// The frame's conversions of a code: the national PIS/COFINS withholding read strictly, an element without a
// text (or none) keeping the member; a code through a function that tries the text, one it does not know
// noted with its element, the member kept.
class CodigosDoLeiaute : public CidadeDoProvedor {};

TEST_F(CodigosDoLeiaute, ReadStrictlyAndAnEmptyElementKeepsTheMember) {
    using namespace RUVeNFSeXConversao;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    const talvex::dfe::Campo& campo = campos::ipm::PisCofins::tipo_retencao;
    const auto lido = [&](const leiaute::Ganchos::Conversao& cv, const QString& texto,
                          const leiaute::Ref& m) {
        const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(texto));
        cv.ler(c, doc->Root(), campo, m);
    };
    const leiaute::Ganchos::Conversao* retencao =
        leiaute::conversoesComuns().conversaoDe("retencaoPisCofins");
    ASSERT_NE(retencao, nullptr);
    TtpRetPisCofins& t = x.Servico.Valores.tribFed.tpRetPisCofins;
    t = TtpRetPisCofins::trpcRetido;
    for (const char* semTexto : {"", "<tipo_retencao/>", "<tipo_retencao> </tipo_retencao>"}) {
        lido(*retencao, QString::fromLatin1(semTexto), leiaute::ref(t));
        EXPECT_EQ(t, TtpRetPisCofins::trpcRetido) << semTexto;
    }
    const QString naoRetido = tpRetPisCofinsToStr(TtpRetPisCofins::trpcNaoRetido);
    lido(*retencao, QStringLiteral("<tipo_retencao>%1</tipo_retencao>").arg(naoRetido), leiaute::ref(t));
    EXPECT_EQ(t, TtpRetPisCofins::trpcNaoRetido);
    EXPECT_EQ(retencao->escrever(c, leiaute::ref(t)), naoRetido);
    EXPECT_ANY_THROW(lido(*retencao, QStringLiteral("<tipo_retencao>X9</tipo_retencao>"), leiaute::ref(t)));
    EXPECT_EQ(t, TtpRetPisCofins::trpcNaoRetido);

    leiaute::Ganchos g;
    g.tentado("cst", &CSTIBSCBSToStr, &TryStrToCSTIBSCBS);
    const leiaute::Ganchos::Conversao& cst = *g.conversaoDe("cst");
    TCSTIBSCBS v = TCSTIBSCBS::cst010;
    lido(cst, QStringLiteral("<tipo_retencao/>"), leiaute::ref(v));
    EXPECT_EQ(v, TCSTIBSCBS::cst010);
    EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
    lido(cst, QStringLiteral("<tipo_retencao>%1</tipo_retencao>").arg(CSTIBSCBSToStr(TCSTIBSCBS::cst000)),
         leiaute::ref(v));
    EXPECT_EQ(v, TCSTIBSCBS::cst000);
    EXPECT_EQ(cst.escrever(c, leiaute::ref(v)), CSTIBSCBSToStr(TCSTIBSCBS::cst000));
    lido(cst, QStringLiteral("<tipo_retencao>zz</tipo_retencao>"), leiaute::ref(v));
    ASSERT_EQ(r->Erros().size(), 1);
    EXPECT_TRUE(r->Erros()[0].contains(QLatin1String("tipo_retencao")) &&
                r->Erros()[0].contains(QLatin1String("zz")))
        << r->Erros()[0].toStdString();
}

// A table that is the city's whole list: a value of the model no row writes is refused when written, naming
// the element and the table, never written empty; reading is the table's strict one.
TEST_F(CodigosDoLeiaute, AnExactTableRefusesAValueNoRowWrites) {
    using namespace RUVeNFSeXConversao;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, nullptr};
    const talvex::dfe::Campo& campo = campos::ipm::PisCofins::tipo_retencao;
    leiaute::Ganchos g;
    g.tabelaExata<TnfseSituacaoTributaria>("retencao", campos::sigissweb::letras::codigos::issRetido);
    const leiaute::Ganchos::Conversao& cv = *g.conversaoDe("retencao");
    ASSERT_TRUE(cv.escreverDoCampo);
    TnfseSituacaoTributaria v = TnfseSituacaoTributaria::stRetidoForaMunicipio;
    EXPECT_EQ(cv.escreverDoCampo(c, campo, leiaute::ref(v)), QStringLiteral("F"));
    for (const auto semCodigo :
         {TnfseSituacaoTributaria::stSubstituicao, TnfseSituacaoTributaria::stNenhum}) {
        v = semCodigo;
        try {
            cv.escreverDoCampo(c, campo, leiaute::ref(v));
            ADD_FAILURE() << "written without a code";
        } catch (const std::exception& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.contains(QLatin1String("tipo_retencao")) && m.contains(QLatin1String("issRetido")))
                << m.toStdString();
        }
    }
    const auto lido = [&](const char* texto) {
        const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(texto)));
        cv.ler(c, doc->Root(), campo, leiaute::ref(v));
    };
    lido("<tipo_retencao>D</tipo_retencao>");
    EXPECT_EQ(v, TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido);
    EXPECT_ANY_THROW(lido("<tipo_retencao>X</tipo_retencao>"));
    EXPECT_EQ(v, TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido);
}

// A flag of two codes read: each code its value, an absent element read as an empty text (the value of an
// empty code, else the member kept), any other text never taken for the other value: in a note the city
// issued an alert naming element and value with the member kept, in an RPS a failure of the reading.
TEST_F(CodigosDoLeiaute, AFlagOfTwoCodesNeverReadsAnUnknownTextAsTheOther) {
    using namespace RUVeNFSeXConversao;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    leiaute::Ganchos g;
    g.par("retido", TnfseSimNao::snSim, "SIM", TnfseSimNao::snNao, "NAO")
        .par("simples", TnfseSimNao::snSim, "SN", TnfseSimNao::snNao, "");
    const talvex::dfe::Campo& campo = campos::ipm::PisCofins::tipo_retencao;
    enum Fim { Lido, Mantido, Desconhecido };
    struct Caso {
        const char* conversao;
        const char* documento;
        TnfseSimNao antes, depois;
        Fim fim;
    };
    const Caso casos[] = {
        {"retido", "<tipo_retencao>SIM</tipo_retencao>", TnfseSimNao::snNao, TnfseSimNao::snSim, Lido},
        {"retido", "<tipo_retencao>NAO</tipo_retencao>", TnfseSimNao::snSim, TnfseSimNao::snNao, Lido},
        {"retido", "<tipo_retencao/>", TnfseSimNao::snSim, TnfseSimNao::snSim, Mantido},
        {"retido", "", TnfseSimNao::snSim, TnfseSimNao::snSim, Mantido},
        {"retido", "<tipo_retencao>TALVEZ</tipo_retencao>", TnfseSimNao::snSim, TnfseSimNao::snSim,
         Desconhecido},
        {"retido", "<tipo_retencao>sim</tipo_retencao>", TnfseSimNao::snNao, TnfseSimNao::snNao,
         Desconhecido},
        {"simples", "<tipo_retencao>SN</tipo_retencao>", TnfseSimNao::snNao, TnfseSimNao::snSim, Lido},
        {"simples", "<tipo_retencao/>", TnfseSimNao::snSim, TnfseSimNao::snNao, Lido},
        {"simples", "", TnfseSimNao::snSim, TnfseSimNao::snNao, Lido},
        {"simples", "<tipo_retencao>LP</tipo_retencao>", TnfseSimNao::snSim, TnfseSimNao::snSim,
         Desconhecido},
    };
    for (const TtpXML tipo : {TtpXML::txmlNFSe, TtpXML::txmlRPS})
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.conversao) + " " + k.documento +
                         (tipo == TtpXML::txmlNFSe ? " (nota)" : " (RPS)"));
            r->LimparErros();
            r->tpXML = tipo;
            const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
            const auto doc =
                TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.documento)));
            TnfseSimNao v = k.antes;
            g.conversaoDe(k.conversao)->ler(c, doc->Root(), campo, leiaute::ref(v));
            EXPECT_EQ(v, k.depois);
            const QStringList& avisos = tipo == TtpXML::txmlNFSe ? r->Alertas() : r->Erros();
            const QStringList& nenhum = tipo == TtpXML::txmlNFSe ? r->Erros() : r->Alertas();
            EXPECT_TRUE(nenhum.isEmpty()) << nenhum.join(u'\n').toStdString();
            if (k.fim != Desconhecido) {
                EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
                continue;
            }
            ASSERT_EQ(avisos.size(), 1);
            const QString valor = QString::fromLatin1(k.documento).section(u'>', 1).section(u'<', 0, 0);
            EXPECT_TRUE(avisos[0].startsWith(QLatin1String("tipo_retencao")) && avisos[0].contains(valor))
                << avisos[0].toStdString();
        }
}

// An RPS moved under a bare root by its local names: prefixes and namespaces gone, groups kept with their
// elements, texts kept escaped; a document without the element comes back as it was.
TEST(XmlProprio, AnRpsUnderABareRootInNoNamespace) {
    namespace xp = talvex::nfse::xmlProprio;
    const QString lote = QStringLiteral(
        "<x:lote xmlns:x=\"urn:a\"><x:listaRps><x:RPS><x:nr>1</x:nr><x:tomador><x:nm>A &amp; B</x:nm>"
        "</x:tomador><x:vazio/></x:RPS></x:listaRps></x:lote>");
    EXPECT_EQ(xp::reenraizado(lote, QStringLiteral("rps"), QStringLiteral("rps")),
              QStringLiteral("<rps><nr>1</nr><tomador><nm>A &amp; B</nm></tomador><vazio/></rps>"));
    EXPECT_EQ(xp::reenraizado(lote, QStringLiteral("nota"), QStringLiteral("rps")), lote);
}

// Numbered slots (WebFisco's items): each element in its slot straight in the parent, the slots past the
// list's end empty, an element past the slots left out with the writer's alert; read back from the first
// slot while it holds a text, the list replaced.
class VagasNumeradas : public CidadeDoProvedor {};

TEST_F(VagasNumeradas, WrittenInTheirSlotsAndReadWhileTheyHoldAText) {
    const auto p = montar<pv::TRUVeNFSeProviderWebFisco>(QStringLiteral("TRUVeNFSeProviderWebFisco"),
                                                         QStringLiteral("nfse/ABRASF"));
    const auto escrito = [&p](const QStringList& codigos, QStringList& alertas) {
        TNFSe x;
        for (const QString& c : codigos) {
            TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
            it.ItemListaServico = c;
            it.ValorUnitario = 10;
        }
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const auto no =
            leiaute::escrever(*w, campos::webfisco::leiautes::rpsLido, x, leiaute::conversoesComuns());
        alertas = w->ListaDeAlertas();
        return QString::fromUtf8(no->OuterXml());
    };
    QStringList alertas;
    const QString dois = escrito({QStringLiteral("7.02"), QStringLiteral("14.01")}, alertas);
    EXPECT_TRUE(dois.contains(QStringLiteral("<item1>7.02</item1><aliq1>0.00</aliq1><val1>10.00</val1>"
                                             "<item2>14.01</item2><aliq2>0.00</aliq2><val2>10.00</val2>"
                                             "<item3/><aliq3/><val3/>")))
        << dois.toStdString();
    const auto acima = [&alertas] { return alertas.filter(QStringLiteral("Máximo 3")).size(); };
    EXPECT_EQ(acima(), 0) << alertas.join(u'\n').toStdString();
    const QString quatro = escrito({"1", "2", "3", "4"}, alertas);
    EXPECT_TRUE(quatro.contains(QStringLiteral("<item3>3</item3>"))) << quatro.toStdString();
    EXPECT_FALSE(quatro.contains(QStringLiteral("item4"))) << quatro.toStdString();
    EXPECT_EQ(acima(), 1) << alertas.join(u'\n').toStdString();

    // A slot without its code ends the list; the note's own items are replaced.
    TNFSe lida;
    for (int k = 0; k < 4; ++k)
        lida.Servico.ItemServico.New()->ItemListaServico = QStringLiteral("antes");
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    auto doc = TNFSeRClass::DocumentoDoTexto(
        QStringLiteral("<EnvNfe><item1>7.02</item1><val1>10.50</val1><item2>14.01</item2><item3></item3>"
                       "<item4>9.99</item4></EnvNfe>"));
    leiaute::ler(*r, doc->Root(), campos::webfisco::leiautes::rpsLido, lida, leiaute::conversoesComuns());
    ASSERT_EQ(lida.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(lida.Servico.ItemServico[0]->ItemListaServico, "7.02");
    EXPECT_EQ(lida.Servico.ItemServico[0]->ValorUnitario, 10.5);
    EXPECT_EQ(lida.Servico.ItemServico[1]->ItemListaServico, "14.01");
}

// Conditions over the note's members: a text of blanks is none, an enumeration is compared by its value,
// terms joined by "and" must all hold, and inside a repeated group the path starts at each element.
class CondicoesDeMembros : public CidadeDoProvedor {};

TEST_F(CondicoesDeMembros, WeighTheNotesMembersAndEachElementsOwn) {
    using namespace RUVeNFSeXConversao;
    const auto p = montar<pv::TRUVeNFSeProviderAgili>(QStringLiteral("TRUVeNFSeProviderAgili"),
                                                      QStringLiteral("nfse/ABRASF"));
    const auto escrito = [&p](const std::function<void(TNFSe&)>& mudar) {
        TNFSe x;
        x.Servico.ItemServico.New()->DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj =
            QStringLiteral("11222333000181");
        x.Servico.ItemServico.New()->DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj =
            QStringLiteral("   ");
        mudar(x);
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        return QString::fromUtf8(
            leiaute::escrever(*w, campos::agili::leiautes::declaracao, x, TNFSeW_Agili::Ganchos())
                ->OuterXml());
    };
    const auto conta = [](const QString& xml, const char* tag) {
        return xml.count(QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>'));
    };
    // The ISS retained, the work's code, the exemption; then the groups ResponsavelISSQN, ConstrucaoCivil,
    // MunicipioIncidencia written. One term of the incidence's two failing leaves it out.
    struct Caso {
        TnfseSituacaoTributaria retido;
        const char* obra;
        TnfseExigibilidadeISS exigibilidade;
        int responsavel, construcao, incidencia;
    };
    const Caso casos[] = {
        {TnfseSituacaoTributaria::stNormal, "  ", TnfseExigibilidadeISS::exiExigivel, 0, 0, 1},
        {TnfseSituacaoTributaria::stRetencao, "OB-1", TnfseExigibilidadeISS::exiIsencao, 1, 1, 0},
    };
    for (const Caso& k : casos) {
        const QString xml = escrito([&k](TNFSe& x) {
            x.Servico.Valores.IssRetido = k.retido;
            x.ConstrucaoCivil.CodigoObra = QString::fromLatin1(k.obra);
            x.OptanteMEISimei = TnfseSimNao::snNao;
            x.Servico.ExigibilidadeISS = k.exigibilidade;
        });
        EXPECT_EQ(conta(xml, "ResponsavelISSQN"), k.responsavel) << xml.toStdString();
        EXPECT_EQ(conta(xml, "ConstrucaoCivil"), k.construcao);
        EXPECT_EQ(conta(xml, "MunicipioIncidencia"), k.incidencia);
        // Only the first line names a partner (the second's is blanks).
        EXPECT_EQ(conta(xml, "DadosProfissionalParceiro"), 1);
    }
}

// A group of no element (`. when COND`, CTAConsult's identified taker): its nodes straight in the parent
// while its condition holds, read from the parent; `when size PATH OP N` weighs a text's length (the kind
// and the document of a person by the number's size).
TEST_F(CondicoesDeMembros, AGroupOfNoElementAndATextsLength) {
    namespace cc = campos::ctaconsult;
    const auto p = montar<pv::TRUVeNFSeProviderCTAConsult>(QStringLiteral("TRUVeNFSeProviderCTAConsult"),
                                                           QStringLiteral("nfse/D2TI"));
    const auto tomador = [&p](const char* documento) {
        TNFSe x;
        x.Tomador.IdentificacaoTomador.CpfCnpj = QString::fromLatin1(documento);
        x.Tomador.RazaoSocial = QStringLiteral("Tomador");
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, cc::leiautes::nfse, x, TNFSeW_CTAConsult::Ganchos())->OuterXml());
        const qsizetype de = xml.indexOf(QStringLiteral("<tomador>"));
        return xml.mid(de, xml.indexOf(QStringLiteral("</tomador>")) - de + 10);
    };
    EXPECT_EQ(tomador(""), "<tomador><tomadorIdentificado>2</tomadorIdentificado></tomador>");
    const QString cpf = tomador("1234567890123"), cnpj = tomador("12345678000195");
    EXPECT_TRUE(cpf.startsWith(QStringLiteral("<tomador><tomadorIdentificado>1</tomadorIdentificado>"
                                              "<tipoPessoa>1</tipoPessoa><cpf>1234567890123</cpf>"
                                              "<razaoSocial>Tomador</razaoSocial><endereco>")))
        << cpf.toStdString();
    EXPECT_TRUE(cnpj.contains(QStringLiteral("<tipoPessoa>2</tipoPessoa><cnpj>12345678000195</cnpj>")))
        << cnpj.toStdString();
    EXPECT_FALSE(cnpj.contains(QStringLiteral("<cpf>"))) << cnpj.toStdString();

    // Read from the taker's own element: its document (the CNPJ over the CPF) and its name.
    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    auto doc = TNFSeRClass::DocumentoDoTexto(
        QStringLiteral("<nfse><tomador><tomadorIdentificado>1</tomadorIdentificado><tipoPessoa>2</tipoPessoa>"
                       "<cpf>12345678909</cpf><cnpj>12345678000195</cnpj><razaoSocial>Lido</razaoSocial>"
                       "<apelido>Apelido</apelido></tomador></nfse>"));
    leiaute::ler(*r, doc->Root(), cc::leiautes::nfse, lida, TNFSeW_CTAConsult::Ganchos());
    EXPECT_EQ(lida.Tomador.IdentificacaoTomador.CpfCnpj, "12345678000195");
    EXPECT_EQ(lida.Tomador.RazaoSocial, "Lido");
    EXPECT_EQ(lida.Tomador.NomeFantasia, "Apelido");
}

// The fields of a group with the group's field attribute, each element a field or a slot writes; an empty
// element where a condition fails (`else ""`) or an amount is not above zero (`positivo`); slots numbered
// from another start, a number's zero past the list; a later group of slots of a list fills the elements
// the first one read.
TEST_F(VagasNumeradas, FieldAttributesEmptyElementsAndLaterSlotGroups) {
    const auto p = montar<pv::TRUVeNFSeProviderWebFisco>(QStringLiteral("TRUVeNFSeProviderWebFisco"),
                                                         QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
    it.ItemListaServico = QStringLiteral("0107");
    it.Aliquota = 2;
    it.ValorUnitario = 10;
    x.Servico.Valores.AliquotaIr = 1.5;
    x.OptanteSimplesNacional = RUVeNFSeXConversao::TnfseSimNao::snSim;
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    const QString xml = QString::fromUtf8(
        leiaute::escrever(*w, campos::webfisco::leiautes::rps100, x, TNFSeW_WebFisco::Ganchos())->OuterXml());
    const auto tem = [&xml](const char* trecho) { return xml.contains(QString::fromUtf8(trecho)); };
    EXPECT_TRUE(tem("<EnvNfe xmlns:xsi=")) << xml.toStdString();
    EXPECT_FALSE(tem("<EnvNfe xsi:type")) << xml.toStdString();
    for (const char* trecho :
         {"<item1 xsi:type=\"xsd:string\">0107</item1>", "<aliq2 xsi:type=\"xsd:string\">0.00</aliq2>",
          "<item4 xsi:type=\"xsd:string\"/>", "<aliq8 xsi:type=\"xsd:string\">0.00</aliq8>",
          "<airrf xsi:type=\"xsd:string\">1.50</airrf>", "<irrf xsi:type=\"xsd:string\"/>",
          "<impfederal xsi:type=\"xsd:string\"/>", "<f7n xsi:type=\"xsd:string\"/>",
          "<itemsat5 xsi:type=\"xsd:string\"/>"})
        EXPECT_TRUE(tem(trecho)) << trecho << "\n" << xml.toStdString();
    EXPECT_FALSE(tem("item9") || tem("f13n") || tem("itemsac6")) << xml.toStdString();

    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    auto doc = TNFSeRClass::DocumentoDoTexto(
        QStringLiteral("<EnvNfe><item1>7.02</item1><item2>14.01</item2><item3/><aliq1>2.00</aliq1>"
                       "<aliq2>3.00</aliq2><aliq3>0.00</aliq3><val1>10.50</val1><val2>4.00</val2>"
                       "<val3>0.00</val3></EnvNfe>"));
    leiaute::ler(*r, doc->Root(), campos::webfisco::leiautes::rps100, lida, TNFSeW_WebFisco::Ganchos());
    ASSERT_EQ(lida.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(lida.Servico.ItemServico[1]->ItemListaServico, "14.01");
    EXPECT_EQ(lida.Servico.ItemServico[1]->Aliquota, 3.0);
    EXPECT_EQ(lida.Servico.ItemServico[0]->ValorUnitario, 10.5);
    EXPECT_EQ(lida.Servico.ItemServico[1]->ValorUnitario, 4.0);
}

// A tree written as JSON (Prescon's invoice): every name of it and of the document's tree has its hook; its
// text read back through the JSON tree by the same rows gives the note's members again, each key written
// the same (texts as strings, amounts as numbers).
class LeiauteJson : public CidadeDoProvedor {};

TEST_F(LeiauteJson, WrittenAsJsonAndReadBackThroughItsTree) {
    namespace cp = campos::prescon;
    const auto p = montar<pv::TRUVeNFSeProviderPrescon>(QStringLiteral("TRUVeNFSeProviderPrescon"),
                                                        QStringLiteral("nfse"));
    EXPECT_EQ(leiaute::nomesSemDono(cp::leiautes::nota, TNFSeW_Prescon::Ganchos()), QStringList());
    EXPECT_EQ(leiaute::nomesSemDono(cp::leiautes::nfse, TNFSeW_Prescon::Ganchos()), QStringList());
    arquivoNota =
        talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderPrescon/nfse.xml"));
    TNFSe& x = carregar().NFSe();
    x.Servico.Discriminacao = QStringLiteral("Linha \"1\" & <2>\r\nfim");
    x.Servico.Valores.ValorIr = 1.25;
    const auto json = [&p](TNFSe& nota) {
        auto w = p->InstanciarGravadorXml(nota);
        w->NFSe = &nota;
        auto o = std::make_unique<TRUVeJSONObject>();
        leiaute::escreverJson(*w, cp::leiautes::nota, nota, TNFSeW_Prescon::Ganchos(), *o);
        return o;
    };
    const auto escrito = json(x);
    ASSERT_EQ(escrito->Count(), 46);
    EXPECT_EQ(escrito->Find("IRPJ")->toJSON(), "1.25");
    EXPECT_EQ(escrito->Find("descricao")->toJSON(), "\"Linha \\\"1\\\" & <2>\\r\\nfim\"");
    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    const auto doc = jsonProprio::documento(escrito->ToJSON());
    leiaute::ler(*r, doc->Root(), cp::leiautes::nota, lida, TNFSeW_Prescon::Ganchos());
    const auto relido = json(lida);
    int membros = 0;
    for (int i = 0; i < cp::leiautes::nota.quantidade; ++i) {
        const leiaute::LeiauteNo& n = cp::leiautes::nota.nos[i];
        if (n.nivel != 1 || !n.membro || n.conversao)
            continue;
        ++membros;
        const QString chave = QString::fromLatin1(n.campo->tag);
        const auto texto = [&chave](const TRUVeJSONObject& o) {
            const TRUVeJSONValue* v = o.Find(chave);
            return v ? v->toJSON() : QStringLiteral("<ausente>");
        };
        EXPECT_EQ(texto(*relido), texto(*escrito)) << chave.toStdString();
    }
    EXPECT_GT(membros, 30);
}

// A true/false row: the JSON value written from its text, no other text written; read back strictly, a text
// other than true/false a failure of an RPS and an alert of a note the city issued (the member kept).
TEST_F(LeiauteJson, ATrueFalseRowWrittenAsItsValueAndReadStrictly) {
    using T = TRUVeTipoCampo;
    static constexpr talvex::dfe::Campo optante{"#1", "Optante", T::tcBool, 1, 5, 1, 1, "Optante"};
    static constexpr talvex::dfe::Campo fixo{"#1", "Fixo", T::tcBool, 1, 5, 1, 1, "Fixo"};
    const auto membro = +[](TNFSe& x, void*) { return leiaute::ref(x.OptanteSimplesNacional); };
    const leiaute::LeiauteNo nos[] = {
        {0, "json", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1},
        {1, nullptr, &optante, membro, nullptr, nullptr, "booleano", nullptr, nullptr, nullptr, nullptr, 2},
        {1, nullptr, &fixo, nullptr, "true", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3},
    };
    const leiaute::Leiaute l{"teste", "teste.campos", nos, 3};
    const leiaute::Ganchos g;
    const auto p = montar<pv::TRUVeNFSeProviderPrescon>(QStringLiteral("TRUVeNFSeProviderPrescon"),
                                                        QStringLiteral("nfse"));
    TNFSe x;
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    for (const auto s : {TnfseSimNao::snSim, TnfseSimNao::snNao}) {
        x.OptanteSimplesNacional = s;
        TRUVeJSONObject o;
        leiaute::escreverJson(*w, l, x, g, o);
        EXPECT_EQ(o.ToJSON(), s == TnfseSimNao::snSim ? R"({"Optante":true,"Fixo":true})"
                                                      : R"({"Optante":false,"Fixo":true})");
    }
    const leiaute::LeiauteNo sim[] = {
        nos[0], {1, nullptr, &fixo, nullptr, "sim", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 7}};
    TRUVeJSONObject o;
    EXPECT_THROW(leiaute::escreverJson(*w, {"teste", "teste.campos", sim, 2}, x, g, o), ERUVeException);

    struct Caso {
        const char* json;
        TtpXML tipo;
        TnfseSimNao lido;
        int erros, alertas;
    };
    const Caso casos[] = {
        {R"({"Optante":true})", TtpXML::txmlRPS, TnfseSimNao::snSim, 0, 0},
        {R"({"Optante":false})", TtpXML::txmlNFSe, TnfseSimNao::snNao, 0, 0},
        {R"({"Fixo":true})", TtpXML::txmlRPS, TnfseSimNao::snNao, 0, 0},
        {R"({"Optante":"sim"})", TtpXML::txmlRPS, TnfseSimNao::snNao, 1, 0},
        {R"({"Optante":1})", TtpXML::txmlRPS, TnfseSimNao::snNao, 1, 0},
        {R"({"Optante":"TRUE"})", TtpXML::txmlNFSe, TnfseSimNao::snNao, 0, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.json);
        TNFSe lida;
        lida.OptanteSimplesNacional = TnfseSimNao::snNao;
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        r->LimparErros();
        r->tpXML = k.tipo;
        leiaute::ler(*r, jsonProprio::documento(QString::fromUtf8(k.json))->Root(), l, lida, g);
        EXPECT_EQ(lida.OptanteSimplesNacional, k.lido);
        EXPECT_EQ(r->Erros().size(), k.erros) << r->Erros().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r->Alertas().size(), k.alertas);
    }
}

// Every tree a provider writes as JSON, the provider's note loaded: its names all given, its text read back
// through the JSON tree by the same rows into a fresh note, which writes each key bound to a member the
// same again (at its place in the objects; a repeated group's whole array).
class LeiautesJson;

namespace {

struct LeiauteJsonDoProvedor {
    const char* nome;
    const char* classe; // the fixture folder: its city and its note
    const char* nota;
    // The provider set up in its simulated city.
    std::function<std::shared_ptr<TRUVeNFSeXProvider>(LeiautesJson&)> montar;
    const leiaute::Leiaute& arvore;
    const leiaute::Ganchos& (*ganchos)();
    int chaves; // the keys of the top object written from the note loaded
};

void PrintTo(const LeiauteJsonDoProvedor& p, std::ostream* os) {
    *os << p.nome;
}

// The value at a node's place: the members of the groups above it, by their tags.
QString valorNoLugar(const TRUVeJSONObject& ARaiz, const QStringList& ALugar, const QString& AChave) {
    const TRUVeJSONObject* o = &ARaiz;
    for (const QString& g : ALugar)
        if (!(o = o ? o->AsObject(g) : nullptr))
            return QStringLiteral("<sem %1>").arg(g);
    const TRUVeJSONValue* v = o->Find(AChave);
    return v ? v->toJSON() : QStringLiteral("<ausente>");
}

} // namespace

class LeiautesJson : public CidadeDoProvedor, public ::testing::WithParamInterface<LeiauteJsonDoProvedor> {
public:
    template <class Provedor> std::shared_ptr<TRUVeNFSeXProvider> provedor(const char* classe) {
        return montar<Provedor>(QString::fromLatin1(classe), QString());
    }
    TRUVeNFSeX& componente() { return *nfse; }
};

TEST_P(LeiautesJson, WrittenAsJsonAndReadBackToTheSameKeys) {
    const LeiauteJsonDoProvedor& p = GetParam();
    const leiaute::Leiaute& l = p.arvore;
    EXPECT_EQ(leiaute::nomesSemDono(l, p.ganchos()), QStringList());
    const auto provedor = p.montar(*this);
    arquivoNota = talvex::test::fixturePath(
        QStringLiteral("nfse/provedores/%1/%2").arg(QLatin1String(p.classe), QLatin1String(p.nota)));
    TNFSe& x = carregar().NFSe();
    const auto json = [&](TNFSe& nota) {
        auto w = provedor->InstanciarGravadorXml(nota);
        w->NFSe = &nota;
        auto o = std::make_unique<TRUVeJSONObject>();
        leiaute::escreverJson(*w, l, nota, p.ganchos(), *o);
        return o;
    };
    const auto escrito = json(x);
    EXPECT_EQ(escrito->Count(), p.chaves) << escrito->ToJSON().toStdString();
    TNFSe lida;
    auto r = provedor->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    leiaute::ler(*r, jsonProprio::documento(escrito->ToJSON())->Root(), l, lida, p.ganchos());
    const auto relido = json(lida);
    QStringList lugar; // the tags of the groups above the node, by level
    int membros = 0;
    for (int i = 1; i < l.quantidade; ++i) {
        const leiaute::LeiauteNo& n = l.nos[i];
        lugar = lugar.mid(0, n.nivel - 1);
        const QString tag = QString::fromLatin1(n.grupo ? n.grupo : n.campo->tag);
        if (n.grupo && n.contar) {
            ++membros;
            EXPECT_EQ(valorNoLugar(*relido, lugar, tag), valorNoLugar(*escrito, lugar, tag))
                << tag.toStdString();
        }
        if (n.grupo)
            lugar << (n.contar ? QStringLiteral("<lista>") : tag);
        if (n.grupo || !n.membro || lugar.contains(QStringLiteral("<lista>")))
            continue;
        ++membros;
        EXPECT_EQ(valorNoLugar(*relido, lugar, tag).toStdString(),
                  valorNoLugar(*escrito, lugar, tag).toStdString())
            << tag.toStdString();
    }
    EXPECT_GT(membros, 20);
}

namespace {

const LeiauteJsonDoProvedor kLeiautesJson[] = {
    {"Aspec", "TRUVeNFSeProviderAspec", "nota.json",
     [](LeiautesJson& t) {
         t.componente().Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("Tk-Aspec-1");
         return t.provedor<pv::TRUVeNFSeProviderAspec>("TRUVeNFSeProviderAspec");
     },
     campos::aspec::leiautes::rps, &TNFSeW_Aspec::Ganchos, 36},
    {"Bauhaus", "TRUVeNFSeProviderBauhaus", "nota.json",
     [](LeiautesJson& t) { return t.provedor<pv::TRUVeNFSeProviderBauhaus>("TRUVeNFSeProviderBauhaus"); },
     campos::bauhaus::leiautes::rps, &TNFSeW_Bauhaus::Ganchos, 1},
    {"eISS", "TRUVeNFSeProvidereISS", "nota.json",
     [](LeiautesJson& t) { return t.provedor<pv::TRUVeNFSeProvidereISS>("TRUVeNFSeProvidereISS"); },
     campos::eiss::leiautes::nota, &TNFSeW_eISS::Ganchos, 1},
    {"JsonNota", "TRUVeNFSeProviderAspec", "nota.json",
     [](LeiautesJson& t) { return t.provedor<pv::TRUVeNFSeProviderAspec>("TRUVeNFSeProviderAspec"); },
     campos::json_nota::leiautes::nota, &TNFSeR_JsonNota::Ganchos, 1},
    {"XTRTecnologia", "TRUVeNFSeProviderXTRTecnologia", "nota.json",
     [](LeiautesJson& t) {
         return t.provedor<pv::TRUVeNFSeProviderXTRTecnologia>("TRUVeNFSeProviderXTRTecnologia");
     },
     campos::xtrtecnologia::leiautes::rps, &TNFSeW_XTRTecnologia::Ganchos, 43},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Tabela, LeiautesJson, ::testing::ValuesIn(kLeiautesJson),
                         [](const auto& i) { return std::string(i.param.nome); });

// A code of a table read from a note the city issued: one the table does not know is an alert naming element
// and value, the member kept and the note read on; an element without a text keeps the member. Read from an
// RPS the same texts are refused.
TEST_F(CodigosDoLeiaute, AnUnknownTableCodeKeepsAnIssuedNoteAndRefusesAnRps) {
    using namespace RUVeNFSeXConversao;
    using Re = TnfseRegimeEspecialTributacao;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    leiaute::Ganchos g;
    g.tabela<Re>("regime", campos::el::codigos::regime);
    const talvex::dfe::Campo& campo = campos::ipm::PisCofins::tipo_retencao;
    struct Caso {
        const char* documento;
        Re depois;
        bool lidoNoRps, alertaNaNota;
    };
    const Caso casos[] = {
        {"<tipo_retencao>0</tipo_retencao>", Re::retNenhum, true, false},
        {"<tipo_retencao>97</tipo_retencao>", Re::retCooperativa, false, true},
        {"<tipo_retencao/>", Re::retCooperativa, false, false},
        {"", Re::retCooperativa, true, false},
    };
    for (const TtpXML tipo : {TtpXML::txmlNFSe, TtpXML::txmlRPS})
        for (const Caso& k : casos) {
            const bool nota = tipo == TtpXML::txmlNFSe;
            SCOPED_TRACE(std::string(k.documento) + (nota ? " (nota)" : " (RPS)"));
            r->LimparErros();
            r->tpXML = tipo;
            const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
            const auto doc =
                TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.documento)));
            Re v = Re::retCooperativa;
            const auto ler = [&] { g.conversaoDe("regime")->ler(c, doc->Root(), campo, leiaute::ref(v)); };
            if (!nota && !k.lidoNoRps) {
                EXPECT_ANY_THROW(ler());
                continue;
            }
            ler();
            EXPECT_EQ(v, k.depois);
            EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
            const bool alerta = nota && k.alertaNaNota;
            ASSERT_EQ(r->Alertas().size(), alerta ? 1 : 0) << r->Alertas().join(u'\n').toStdString();
            if (alerta)
                EXPECT_TRUE(r->Alertas()[0].startsWith(QLatin1String("tipo_retencao")) &&
                            r->Alertas()[0].contains(QLatin1String("97")))
                    << r->Alertas()[0].toStdString();
        }
}

// A code of a table whose empty code is a value (IPM's address flag, "" "not said"), read as a note's code:
// an empty or absent element is that value, a known code its own; an unknown one in a note the city issued
// an alert with the member kept, in an RPS a failure of the reading. Written through the table.
TEST_F(CodigosDoLeiaute, ACodeWhoseEmptyCodeIsAValueReadAsTheNotesCode) {
    using namespace RUVeNFSeXConversao;
    using S = TnfseSimNaoOpc;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    leiaute::Ganchos g;
    g.codigosDaNota<S>("opcional", &IRUVeNFSeXProvider::SimNaoOpcToStr, &IRUVeNFSeXProvider::StrToSimNaoOpc);
    const leiaute::Ganchos::Conversao& cv = *g.conversaoDe("opcional");
    const talvex::dfe::Campo& campo = campos::ipm::Tomador::endereco_informado;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    S escrito = S::snoNenhum;
    EXPECT_EQ(cv.escrever(c, leiaute::ref(escrito)), "");
    struct Caso {
        const char* documento;
        S depois;
        bool desconhecido;
    };
    const Caso casos[] = {
        {"<endereco_informado>0</endereco_informado>", S::snoNao, false},
        {"<endereco_informado/>", S::snoNenhum, false},
        {"", S::snoNenhum, false},
        {"<endereco_informado>7</endereco_informado>", S::snoSim, true},
    };
    for (const TtpXML tipo : {TtpXML::txmlNFSe, TtpXML::txmlRPS})
        for (const Caso& k : casos) {
            const bool nota = tipo == TtpXML::txmlNFSe;
            SCOPED_TRACE(std::string(k.documento) + (nota ? " (nota)" : " (RPS)"));
            r->LimparErros();
            r->tpXML = tipo;
            const auto doc =
                TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.documento)));
            S v = S::snoSim;
            cv.ler(c, doc->Root(), campo, leiaute::ref(v));
            EXPECT_EQ(v, k.depois);
            EXPECT_EQ((nota ? r->Alertas() : r->Erros()).size(), k.desconhecido ? 1 : 0);
            EXPECT_TRUE((nota ? r->Erros() : r->Alertas()).isEmpty());
        }
}

// A field's `default`: a member without a value (a zero, blanks) is written as the row's text, one with a
// value as it is, and either is read back as the member (Infisc's taker's country). The shared "instante":
// an ISO date-time read with its offset, an absent element keeping the member, a text that is none noted
// with its element and the member kept; and "posicao" numbers each element of a list from 1.
class ConversoesDoLeiaute : public CidadeDoProvedor {};

TEST_F(ConversoesDoLeiaute, DefaultsInstantsAndPlaces) {
    namespace ci = campos::infisc;
    const auto p = montar<pv::TRUVeNFSeProviderInfisc>(QStringLiteral("TRUVeNFSeProviderInfisc"),
                                                       QStringLiteral("nfse/ABRASF"));
    struct Caso {
        int pais;
        const char* nome;
        const char* escrito;
        int lido;
        const char* nomeLido;
    };
    const Caso casos[] = {
        {0, "  ", "<cPais>1058</cPais><xPais>Brasil</xPais>", 1058, "Brasil"},
        {1600, "Paraguai", "<cPais>1600</cPais><xPais>Paraguai</xPais>", 1600, "Paraguai"},
    };
    for (const Caso& k : casos) {
        TNFSe x;
        x.Tomador.Endereco.Endereco = QStringLiteral("Rua A");
        x.Tomador.Endereco.CodigoPais = k.pais;
        x.Tomador.Endereco.xPais = QString::fromLatin1(k.nome);
        x.Servico.ItemServico.New()->Descricao = QStringLiteral("a");
        x.Servico.ItemServico.New()->Descricao = QStringLiteral("b");
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const auto no = leiaute::escrever(*w, ci::leiautes::nota, x, TNFSeW_Infisc::Ganchos());
        const QString xml = QString::fromUtf8(no->OuterXml());
        const QString ender =
            xml.section(QStringLiteral("<ender>"), 1).section(QStringLiteral("</ender>"), 0, 0);
        EXPECT_TRUE(ender.endsWith(QString::fromLatin1(k.escrito))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<det><nItem>1</nItem>")) &&
                    xml.contains(QStringLiteral("<det><nItem>2</nItem>")))
            << xml.toStdString();
        TNFSe lida;
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        const auto doc = TNFSeRClass::DocumentoDoTexto(xml);
        leiaute::ler(*r, doc->Root(), ci::leiautes::nota, lida, TNFSeW_Infisc::Ganchos());
        EXPECT_EQ(lida.Tomador.Endereco.CodigoPais, k.lido);
        EXPECT_EQ(lida.Tomador.Endereco.xPais, QString::fromLatin1(k.nomeLido));
    }

    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    const leiaute::Ganchos::Conversao* instante = leiaute::conversoesComuns().conversaoDe("instante");
    ASSERT_NE(instante, nullptr);
    const talvex::dfe::Campo& campo = ci::Retorno::dhRecbto;
    const auto lido = [&](const char* texto) {
        const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(texto)));
        instante->ler(c, doc->Root(), campo, leiaute::ref(x.dhRecebimento));
    };
    lido("<dhRecbto>2024-03-05T10:20:30-02:00</dhRecbto>");
    const QDateTime esperado(QDate(2024, 3, 5), QTime(10, 20, 30), QTimeZone(-2 * 3600));
    EXPECT_EQ(x.dhRecebimento, esperado);
    EXPECT_EQ(x.dhRecebimento.offsetFromUtc(), -2 * 3600);
    lido("<outro/>");
    EXPECT_EQ(x.dhRecebimento, esperado);
    EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
    lido("<dhRecbto>05/13/2024</dhRecbto>");
    EXPECT_EQ(x.dhRecebimento, esperado);
    ASSERT_EQ(r->Erros().size(), 1);
    EXPECT_TRUE(r->Erros()[0].contains(QLatin1String("dhRecbto"))) << r->Erros()[0].toStdString();
}

// Numbered groups (CTA's service lines): one element per slot, "Servico1" to "Servico5", holding its
// element's fields, the slots past the list's end with zeros, an element past the slots left out with the
// writer's alert; read back from every slot holding more than blanks and zeros (an empty slot between two
// lines skipped, not the end), the list replaced.
class GruposNumerados : public CidadeDoProvedor {};

TEST_F(GruposNumerados, OneElementPerSlotAndTheEmptyOnesSkippedOnReading) {
    const auto p = montar<pv::TRUVeNFSeProviderCTA200>(QStringLiteral("TRUVeNFSeProviderCTA200"),
                                                       QStringLiteral("nfse/ABRASF"));
    QStringList alertas;
    const auto escrito = [&p, &alertas](int linhas) {
        TNFSe x;
        for (int i = 0; i < linhas; ++i) {
            TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
            it.Descricao = QStringLiteral("Linha %1").arg(i + 1);
            it.Quantidade = 2;
            it.ValorUnitario = 1.5;
        }
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const auto no = leiaute::escrever(*w, campos::cta::leiautes::Rps, x, TNFSeW_CTA200::Ganchos());
        alertas = w->ListaDeAlertas();
        return QString::fromUtf8(no->OuterXml());
    };
    const auto acima = [&alertas] { return alertas.filter(QStringLiteral("Máximo 5")).size(); };
    const QString um = escrito(1);
    EXPECT_TRUE(um.contains(QStringLiteral(
        "<Servico1><QuantidadeDoItem>2</QuantidadeDoItem><DescritivoDoItem>Linha 1</DescritivoDoItem>"
        "<ValorUnitarioDoItem>1.50</ValorUnitarioDoItem><ValorTotalDoItem>3.00</ValorTotalDoItem></Servico1>"
        "<Servico2><QuantidadeDoItem>0</QuantidadeDoItem><DescritivoDoItem/>"
        "<ValorUnitarioDoItem>0.00</ValorUnitarioDoItem><ValorTotalDoItem>0.00</ValorTotalDoItem></"
        "Servico2>")))
        << um.toStdString();
    EXPECT_TRUE(um.contains(QStringLiteral("<Servico5>")) && !um.contains(QStringLiteral("Servico6")))
        << um.toStdString();
    EXPECT_EQ(acima(), 0) << alertas.join(u'\n').toStdString();
    const QString seis = escrito(6);
    EXPECT_TRUE(seis.contains(QStringLiteral("Linha 5"))) << seis.toStdString();
    EXPECT_FALSE(seis.contains(QStringLiteral("Linha 6")) || seis.contains(QStringLiteral("Servico6")))
        << seis.toStdString();
    EXPECT_EQ(acima(), 1) << alertas.join(u'\n').toStdString();

    TNFSe lida;
    for (int k = 0; k < 3; ++k)
        lida.Servico.ItemServico.New()->Descricao = QStringLiteral("antes");
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    const QString linha = QStringLiteral(
        "<Servico%1><QuantidadeDoItem>%2</QuantidadeDoItem><DescritivoDoItem>%3</DescritivoDoItem>"
        "<ValorUnitarioDoItem>%4</ValorUnitarioDoItem><ValorTotalDoItem>%5</ValorTotalDoItem></Servico%1>");
    auto doc = TNFSeRClass::DocumentoDoTexto(
        QStringLiteral("<Rps>") + linha.arg("1", "3", "A", "2.00", "6.00") +
        linha.arg("2", "0", " ", "0", "0.00") + linha.arg("4", "0", "Sem quantidade", "0.00", "0.00") +
        QStringLiteral("</Rps>"));
    leiaute::ler(*r, doc->Root(), campos::cta::leiautes::Rps, lida, TNFSeW_CTA200::Ganchos());
    EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
    ASSERT_EQ(lida.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(lida.Servico.ItemServico[0]->Quantidade, 3.0);
    EXPECT_EQ(lida.Servico.ItemServico[0]->Descricao, "A");
    EXPECT_EQ(lida.Servico.ItemServico[0]->ValorTotal, 6.0);
    EXPECT_EQ(lida.Servico.ItemServico[1]->Descricao, "Sem quantidade");
}

// A group read by its items' key (Conam's federal taxes): each item by the group whose acronym it carries,
// in any order, blanks and case aside, its values into that tax's members; an acronym no group has is an
// alert naming element and value in the city's note, a failure in an RPS.
class GruposPorChave : public CidadeDoProvedor {};

TEST_F(GruposPorChave, EachItemReadByItsAcronymInAnyOrder) {
    using namespace RUVeNFSeXConversao;
    const auto p = montar<pv::TRUVeNFSeProviderConam>(QStringLiteral("TRUVeNFSeProviderConam"),
                                                      QStringLiteral("nfse/ABRASF"));
    const auto lido = [&p](TtpXML tipo, const QString& itens, QStringList& erros, QStringList& alertas) {
        TNFSe x;
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        r->tpXML = tipo;
        auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<Reg30>") + itens + QStringLiteral("</Reg30>"));
        leiaute::ler(*r, doc->Root(), campos::conam::leiautes::Reg30, x, TNFSeR_Conam::Ganchos());
        erros = r->Erros();
        alertas = r->Alertas();
        return x;
    };
    const QString ir = QStringLiteral(
        "<Reg30Item><TributoSigla>ir</TributoSigla><TributoIdRet>NAO</TributoIdRet><TributoBaseCalc>100,00"
        "</TributoBaseCalc><TributoAliquota>1,50</TributoAliquota><TributoValor>1,50</TributoValor></"
        "Reg30Item>");
    const QString cofins = QStringLiteral(
        "<Reg30Item><TributoSigla> COFINS </TributoSigla><TributoIdRet>SIM</TributoIdRet><TributoBaseCalc>"
        "200,00</TributoBaseCalc><TributoAliquota>3,00</TributoAliquota><TributoValor>6,00</TributoValor>"
        "</Reg30Item>");
    QStringList erros, alertas;
    const TNFSe x = lido(TtpXML::txmlRPS, ir + cofins, erros, alertas);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    const TValores& v = x.Servico.Valores;
    EXPECT_EQ(v.AliquotaIr, 1.5);
    EXPECT_EQ(v.ValorIr, 1.5);
    EXPECT_EQ(v.tribFed.vBCPIRRF, 100.0);
    EXPECT_EQ(v.AliquotaCofins, 3.0);
    EXPECT_EQ(v.ValorCofins, 6.0);
    EXPECT_EQ(v.tribFed.vBCPisCofins, 200.0);
    EXPECT_EQ(v.tribFed.tpRetPisCofins, TtpRetPisCofins::trpcRetido);
    EXPECT_EQ(v.AliquotaPis, 0.0);
    EXPECT_EQ(v.ValorCsll, 0.0);

    const QString iss = QStringLiteral("<Reg30Item><TributoSigla>ISS</TributoSigla><TributoValor>9,00"
                                       "</TributoValor></Reg30Item>");
    lido(TtpXML::txmlRPS, iss + ir, erros, alertas);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QLatin1String("TributoSigla")) && erros[0].contains(QLatin1String("'ISS'")))
        << erros[0].toStdString();
    const TNFSe nota = lido(TtpXML::txmlNFSe, iss + ir, erros, alertas);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(alertas.join(u'\n').contains(QLatin1String("TributoSigla: 'ISS'")))
        << alertas.join(u'\n').toStdString();
    EXPECT_EQ(nota.Servico.Valores.ValorIr, 1.5);
}

// The note's derived amounts, only read: each made of the amounts read before it, whatever its element
// holds (Infisc's total and its retentions).
TEST_F(ConversoesDoLeiaute, TotalsDerivedFromTheAmountsRead) {
    const auto p = montar<pv::TRUVeNFSeProviderInfisc>(QStringLiteral("TRUVeNFSeProviderInfisc"),
                                                       QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    TValores& v = x.Servico.Valores;
    v.ValorServicos = 100;
    v.DescontoCondicionado = 5;
    v.DescontoIncondicionado = 10;
    v.ValorPis = 1;
    v.ValorCofins = 2;
    v.ValorInss = 3;
    v.ValorIr = 4;
    v.ValorCsll = 0.5;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<total><vtNF>1.00</vtNF></total>"));
    for (const char* nome : {"totalDerivado", "retencoesDerivadas"}) {
        const leiaute::Ganchos::Valor* h = leiaute::conversoesComuns().valorDe(nome);
        ASSERT_NE(h, nullptr) << nome;
        h->ler(c, doc->Root(), campos::infisc::Total::vtNF);
    }
    EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 85);
    EXPECT_DOUBLE_EQ(v.RetencoesFederais, 10.5);
    EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
}

// `when digits PATH OP N` weighs a document by its digits, whatever marks it is written with (a CPF with its
// dots and dash is fourteen characters long, as a bare CNPJ is): Equiplano's kind of the taker's document.
TEST_F(CondicoesDeMembros, ACountOfDigitsWhateverTheMarks) {
    const auto p = montar<pv::TRUVeNFSeProviderEquiplano>(QStringLiteral("TRUVeNFSeProviderEquiplano"),
                                                          QStringLiteral("nfse/EQUIPLANO"));
    struct Caso {
        const char* documento;
        const char* estrangeiro;
        const char* tipo;
    };
    const Caso casos[] = {
        {"123.456.789-09", "", "<tpDocumento>1</tpDocumento>"},
        {"12.345.678/0001-95", "", "<tpDocumento>2</tpDocumento>"},
        {"12345678000195", "", "<tpDocumento>2</tpDocumento>"},
        {"12345678909", "P123", "<tpDocumento>3</tpDocumento>"},
    };
    for (const Caso& k : casos) {
        TNFSe x;
        x.Tomador.IdentificacaoTomador.CpfCnpj = QString::fromLatin1(k.documento);
        x.Tomador.IdentificacaoTomador.DocEstrangeiro = QString::fromLatin1(k.estrangeiro);
        x.Tomador.RazaoSocial = QStringLiteral("Tomador");
        x.Servico.ItemListaServico = QStringLiteral("14.01");
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, campos::equiplano::leiautes::rps, x, TNFSeW_Equiplano::Ganchos())
                ->OuterXml());
        EXPECT_EQ(xml.count(QStringLiteral("<tpDocumento>")), 1) << k.documento << "\n" << xml.toStdString();
        EXPECT_TRUE(xml.contains(QString::fromLatin1(k.tipo))) << k.documento << "\n" << xml.toStdString();
    }
}

// `| aliquotaDoEscritor`: the rate in the writer's format of rates, a fraction as a percentage and divided by
// 100 where the city asks; read back by the row's kind (ISSCambe's declaration).
TEST_F(ConversoesDoLeiaute, ARateInTheWritersFormat) {
    const auto p = montar<pv::TRUVeNFSeProviderISSCambe>(QStringLiteral("TRUVeNFSeProviderISSCambe"),
                                                         QStringLiteral("nfse/ABRASF"));
    struct Caso {
        double aliquota;
        TRUVeTipoCampo formato;
        bool divide;
        const char* escrito;
    };
    const Caso casos[] = {
        {5, TRUVeTipoCampo::tcDe4, false, "<aliquota>5.0000</aliquota>"},
        {0.05, TRUVeTipoCampo::tcDe4, false, "<aliquota>5.0000</aliquota>"},
        {2.5, TRUVeTipoCampo::tcDe2, false, "<aliquota>2.50</aliquota>"},
        {5, TRUVeTipoCampo::tcDe4, true, "<aliquota>0.0500</aliquota>"},
    };
    for (const Caso& k : casos) {
        TNFSe x;
        x.Servico.Valores.Aliquota = k.aliquota;
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        w->FormatoAliq = k.formato;
        w->DivAliq100 = k.divide;
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, campos::isscambe::leiautes::declaracao, x, GanchosISSCambe::todos())
                ->OuterXml());
        EXPECT_TRUE(xml.contains(QString::fromLatin1(k.escrito))) << k.aliquota << "\n" << xml.toStdString();
    }
    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    const auto doc = TNFSeRClass::DocumentoDoTexto(
        QStringLiteral("<declaracaoPrestacaoServico><demaisDados><aliquota>2.5000</aliquota></demaisDados>"
                       "</declaracaoPrestacaoServico>"));
    leiaute::ler(*r, doc->Root(), campos::isscambe::leiautes::declaracao, lida, GanchosISSCambe::todos());
    EXPECT_EQ(lida.Servico.Valores.Aliquota, DecimalExato(2.5));
    EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
}

// The note's net value and tax base, only read: each made of the amounts read before it, whatever its element
// holds (ISSDSF's note).
TEST_F(ConversoesDoLeiaute, NetValueAndTaxBaseDerivedFromTheAmountsRead) {
    const auto p = montar<pv::TRUVeNFSeProviderISSDSF>(QStringLiteral("TRUVeNFSeProviderISSDSF"),
                                                       QStringLiteral("nfse/DSF"));
    TNFSe x;
    TValores& v = x.Servico.Valores;
    v.ValorServicos = 100;
    v.ValorDeducoes = 20;
    v.DescontoCondicionado = 5;
    v.DescontoIncondicionado = 10;
    v.RetencoesFederais = 3;
    v.ValorIssRetido = 2;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<Nota><NumeroNota>1</NumeroNota></Nota>"));
    for (const char* nome : {"liquidoDerivado", "baseDerivada"}) {
        const leiaute::Ganchos::Valor* h = leiaute::conversoesComuns().valorDe(nome);
        ASSERT_NE(h, nullptr) << nome;
        h->ler(c, doc->Root(), campos::issdsf::Rps::NumeroNota);
    }
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 100 - (3 + 20 + 5 + 10 + 2));
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 100 - (20 + 10));
    EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
}

// A field read by the kind a field beside it gives (`readif`: IPM's taker's city, a foreign one's name and a
// national one's TOM code, one element) and a date read from two elements (`dataEHora`: IPM's RPS date and
// its time beside it, in the city's zone; a text that is none noted with its element).
class LeituraDoLeiaute : public CidadeDoProvedor {};

TEST_F(LeituraDoLeiaute, AFieldByTheKindBesideItAndADateOfTwoElements) {
    namespace ci = campos::ipm;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    const QString ibge = QStringLiteral("4205407"), tom = leiaute::tomDoIbge(ibge);
    ASSERT_FALSE(tom.isEmpty());
    const auto lido = [&p](const QString& corpo, TNFSe& x) {
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<nfse>%1</nfse>").arg(corpo));
        leiaute::ler(*r, doc->Root(), ci::leiautes::nfse, x, TNFSeW_IPM::Ganchos());
        return std::make_pair(r->Erros(), r->FusoDaCidade());
    };

    struct Cidade {
        const char* tipo;
        QString cidade, codigo, nome;
        bool falha;
    };
    const Cidade cidades[] = {
        {"E", QStringLiteral("La Plata"), QString(), QStringLiteral("La Plata"), false},
        // Blanks aside; a foreign city's name that looks like a code stays a name.
        {" E ", tom, QString(), tom, false},
        {"J", tom, ibge, QString(), false},
        {"", tom, ibge, QString(), false},
        // A national taker's city that is no TOM code is refused, never read as a name.
        {"F", QStringLiteral("La Plata"), QString(), QString(), true},
    };
    for (const Cidade& k : cidades) {
        TNFSe x;
        const auto [erros, fuso] =
            lido(QStringLiteral("<tomador><tipo>%1</tipo><cidade>%2</cidade></tomador>")
                     .arg(QLatin1String(k.tipo), k.cidade),
                 x);
        EXPECT_EQ(x.Tomador.Endereco.CodigoMunicipio, k.codigo) << k.tipo;
        EXPECT_EQ(x.Tomador.Endereco.xMunicipio, k.nome) << k.tipo;
        EXPECT_EQ(erros.filter(QStringLiteral("cidade")).size(), k.falha ? 1 : 0)
            << k.tipo << ": " << erros.join(u'\n').toStdString();
    }

    struct Data {
        const char* data;
        const char* hora;
        QDateTime esperada; // in the city's zone; invalid: none
        bool falha;
    };
    const Data datas[] = {
        {"05/03/2024", "10:20:30", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)), false},
        {"05/03/2024", "10:20-03:00", QDateTime(QDate(2024, 3, 5), QTime(10, 20)), false},
        {"05/03/2024", "", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), false},
        {"", "10:20:30", QDateTime(), false},
        {"31/02/2024", "10:20:30", QDateTime(), true},
        {"05/03/2024", "25:00", QDateTime(), true},
        {"2024-03-05", "10:20:30", QDateTime(), true},
    };
    for (const Data& k : datas) {
        TNFSe x;
        const auto [erros, fuso] =
            lido(QStringLiteral("<rps><nro_recibo_provisorio>7</nro_recibo_provisorio>"
                                "<data_emissao_recibo_provisorio>%1</data_emissao_recibo_provisorio>"
                                "<hora_emissao_recibo_provisorio>%2</hora_emissao_recibo_provisorio></rps>")
                     .arg(QLatin1String(k.data), QLatin1String(k.hora)),
                 x);
        const QDateTime esperada =
            k.esperada.isValid() ? QDateTime(k.esperada.date(), k.esperada.time(), fuso) : QDateTime();
        EXPECT_EQ(x.DataEmissaoRps, esperada) << k.data << " " << k.hora;
        EXPECT_EQ(x.DataEmissao, esperada) << k.data << " " << k.hora;
        EXPECT_EQ(erros.filter(QStringLiteral("data_emissao_recibo_provisorio")).isEmpty(), !k.falha)
            << k.data << " " << k.hora << ": " << erros.join(u'\n').toStdString();
    }
}

// "cancelada", only read on the cancellation's date: a date's text makes the note's cancellation a success
// and the note cancelled; an element without one is no cancellation, the situation left as read.
TEST_F(ConversoesDoLeiaute, ANoteCancelledByItsCancellationDate) {
    const auto p = montar<pv::TRUVeNFSeProviderInfisc>(QStringLiteral("TRUVeNFSeProviderInfisc"),
                                                       QStringLiteral("nfse/ABRASF"));
    const leiaute::Ganchos::Valor* h = leiaute::conversoesComuns().valorDe("cancelada");
    ASSERT_NE(h, nullptr);
    struct Caso {
        const char* xml;
        bool sucesso;
    };
    const Caso casos[] = {{"<total><vtNF>2024-03-07</vtNF></total>", true},
                          {"<total><vtNF></vtNF></total>", false},
                          {"<total/>", false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.xml);
        TNFSe x;
        x.NfseCancelamento.Sucesso = !k.sucesso;
        // Cancelled after, or as read before.
        x.SituacaoNfse = k.sucesso ? TStatusNFSe::snNormal : TStatusNFSe::snCancelado;
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
        const auto doc = TNFSeRClass::DocumentoDoTexto(QString::fromUtf8(k.xml));
        h->ler(c, doc->Root(), campos::infisc::Total::vtNF);
        EXPECT_EQ(x.NfseCancelamento.Sucesso, k.sucesso);
        EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);
    }
}

// The shared reading of an address's city: an address read without its city's name gets it, and its state
// where it has none, from its code; one with a name keeps it, and a code that is no number or a city the
// table does not know leaves the address as it is.
TEST_F(ConversoesDoLeiaute, TheCityOfAnAddressFromItsCode) {
    const auto p = montar<pv::TRUVeNFSeProviderInfisc>(QStringLiteral("TRUVeNFSeProviderInfisc"),
                                                       QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    r->IniParams = &nfse->Configuracoes().Geral().PIniParams();
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    const leiaute::Ganchos::ValorLido ler = leiaute::cidadeDoCodigo(
        [](const leiaute::Contexto& k) -> TEndereco& { return k.nota.Tomador.Endereco; });
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* uf;
        const char* nomeLido;
        const char* ufLido;
    };
    const Caso casos[] = {
        {"9999999", "", "", "Cidade Teste", "RS"},
        {"9999999", "", "SC", "Cidade Teste", "SC"},
        {"9999999", "Outra", "", "Outra", ""},
        {"99x", "", "SC", "", "SC"},
        {"1234567", "", "", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.codigo) + " '" + k.nome + "' '" + k.uf + "'");
        TEndereco& e = x.Tomador.Endereco;
        e.CodigoMunicipio = QString::fromLatin1(k.codigo);
        e.xMunicipio = QString::fromLatin1(k.nome);
        e.UF = QString::fromLatin1(k.uf);
        ler(c, nullptr, campos::infisc::End::xMun);
        EXPECT_EQ(e.xMunicipio, QString::fromLatin1(k.nomeLido));
        EXPECT_EQ(e.UF, QString::fromLatin1(k.ufLido));
    }
}

// The parties' cities completed from the codes read: the name of the city, the state only where none was
// read, and a code that is no number leaving the address as it was.
TEST_F(ConversoesDoLeiaute, PartiesCitiesCompletedFromTheirCodes) {
    const auto p = montar<pv::TRUVeNFSeProviderISSLencois>(QStringLiteral("TRUVeNFSeProviderISSLencois"),
                                                           QStringLiteral("nfse/ABRASF"));
    struct Caso {
        const char* gancho;
        const char* codigo;
        const char* uf;
        const char* nome;
        const char* ufLida;
    };
    const Caso casos[] = {
        {"cidadeDoPrestador", "3526902", "", "Lençóis Paulista", "SP"},
        {"cidadeDoTomador", "3526902", "MG", "Lençóis Paulista", "MG"},
        {"cidadeDoTomador", "35269x2", "", "Outra", ""},
    };
    for (const Caso& k : casos) {
        TNFSe x;
        const bool prestador = QByteArray(k.gancho) == "cidadeDoPrestador";
        TEndereco& e = prestador ? x.Prestador.Endereco : x.Tomador.Endereco;
        TEndereco& outro = prestador ? x.Tomador.Endereco : x.Prestador.Endereco;
        e.CodigoMunicipio = outro.CodigoMunicipio = QString::fromUtf8(k.codigo);
        e.UF = QString::fromUtf8(k.uf);
        e.xMunicipio = outro.xMunicipio = QStringLiteral("Outra");
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        r->IniParams = &nfse->Configuracoes().Geral().PIniParams();
        const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
        const leiaute::Ganchos::Valor* h = leiaute::conversoesComuns().valorDe(k.gancho);
        ASSERT_NE(h, nullptr) << k.gancho;
        const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<Nota/>"));
        h->ler(c, doc->Root(), campos::issdsf::Rps::NumeroNota);
        EXPECT_EQ(e.xMunicipio, QString::fromUtf8(k.nome)) << k.gancho << " " << k.codigo;
        EXPECT_EQ(e.UF, QString::fromUtf8(k.ufLida)) << k.gancho << " " << k.codigo;
        EXPECT_EQ(outro.xMunicipio, QStringLiteral("Outra")) << "the other party is left as it was";
    }
}

// `| aliquotaNoFormato`: the rate in the writer's format of rates as the note holds it, a fraction never made
// a percentage nor divided; read back by the row's kind (Giap's item).
TEST_F(ConversoesDoLeiaute, ARateInTheWritersFormatAsTheNoteHoldsIt) {
    const auto p = montar<pv::TRUVeNFSeProviderGiap>(QStringLiteral("TRUVeNFSeProviderGiap"),
                                                     QStringLiteral("nfse/ABRASF"));
    struct Caso {
        double aliquota;
        TRUVeTipoCampo formato;
        const char* escrito;
    };
    const Caso casos[] = {
        {5, TRUVeTipoCampo::tcDe4, "<aliquota>5.0000</aliquota>"},
        {0.05, TRUVeTipoCampo::tcDe4, "<aliquota>0.0500</aliquota>"},
        {2.5, TRUVeTipoCampo::tcDe2, "<aliquota>2.50</aliquota>"},
    };
    for (const Caso& k : casos) {
        TNFSe x;
        x.Servico.Valores.Aliquota = k.aliquota;
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        w->FormatoAliq = k.formato;
        w->DivAliq100 = true;
        w->Opcoes().DecimalChar = QLatin1Char('.');
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, campos::giap::leiautes::notaFiscal, x, TNFSeW_Giap::Ganchos())->OuterXml());
        EXPECT_TRUE(xml.contains(QString::fromLatin1(k.escrito))) << k.aliquota << "\n" << xml.toStdString();
    }
    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral(
        "<notaFiscal><detalheServico><item><aliquota>2.125</aliquota></item></detalheServico></notaFiscal>"));
    leiaute::ler(*r, doc->Root(), campos::giap::leiautes::notaFiscal, lida, TNFSeW_Giap::Ganchos());
    EXPECT_EQ(lida.Servico.Valores.Aliquota, DecimalExato(2.125));
}

// A code only written through the provider's own table (CTAConsult's codes of taxation, not the family's):
// written as the provider at work spells it, and nothing read back, the member kept.
TEST_F(CodigosDoLeiaute, ACodeWrittenThroughTheProvidersTableIsNeverRead) {
    using RUVeNFSeXConversao::TTributacao;
    const auto p = montar<pv::TRUVeNFSeProviderCTAConsult>(QStringLiteral("TRUVeNFSeProviderCTAConsult"),
                                                           QStringLiteral("nfse/D2TI"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    leiaute::Ganchos g;
    g.codigoEscrito<TTributacao>("tributacao", &IRUVeNFSeXProvider::TributacaoToStr);
    const leiaute::Ganchos::Conversao& cv = *g.conversaoDe("tributacao");
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    const std::pair<TTributacao, const char*> casos[] = {{TTributacao::ttTributavel, "4"},
                                                         {TTributacao::ttMEI, "9"}};
    for (const auto& [valor, codigo] : casos) {
        TTributacao v = valor;
        EXPECT_EQ(cv.escrever(c, leiaute::ref(v)), QLatin1String(codigo));
    }
    const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g><tributacao>1</tributacao></g>"));
    TTributacao v = TTributacao::ttMEI;
    cv.ler(c, doc->Root(), campos::ctaconsult::tipoTributacao, leiaute::ref(v));
    EXPECT_EQ(v, TTributacao::ttMEI);
    EXPECT_TRUE(r->Erros().isEmpty() && r->Alertas().isEmpty());
}

// `| zeroNenhum`: a number the city writes as zero for none (SoftPlan's note replaced): its whole number
// written, a text that is none the writer's alert and zero; read, zero is none. `| fracaoDeUm`: a rate
// written as the fraction of one, read back as a percentage.
TEST_F(ConversoesDoLeiaute, ZeroAsNoNumberAndARateAsAFractionOfOne) {
    namespace cs = campos::softplan;
    const auto p = montar<pv::TRUVeNFSeProviderSoftPlan>(QStringLiteral("TRUVeNFSeProviderSoftPlan"),
                                                         QStringLiteral("nfse"));
    struct Caso {
        const char* substituida;
        const char* escrito;
        bool alerta;
    };
    const Caso casos[] = {
        {"123", "<nuNotaFiscal>123</nuNotaFiscal>", false},
        {" 45 ", "<nuNotaFiscal>45</nuNotaFiscal>", false},
        {"", "<nuNotaFiscal>0</nuNotaFiscal>", true},
        {"12a", "<nuNotaFiscal>0</nuNotaFiscal>", true},
        {"-3", "<nuNotaFiscal>0</nuNotaFiscal>", true},
    };
    const auto alertaDoNumero = [](const QStringList& alertas) {
        return std::any_of(alertas.begin(), alertas.end(),
                           [](const QString& a) { return a.contains(QStringLiteral("substituída")); });
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.substituida);
        TNFSe x;
        x.NfseSubstituida = QString::fromLatin1(k.substituida);
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, cs::leiautes::RpsSubstituta, x, TNFSeR_SoftPlan::Ganchos())->OuterXml());
        EXPECT_TRUE(xml.contains(QString::fromLatin1(k.escrito))) << xml.toStdString();
        EXPECT_EQ(alertaDoNumero(w->ListaDeAlertas()), k.alerta)
            << w->ListaDeAlertas().join(u'\n').toStdString();
    }
    TNFSe x;
    x.Servico.ItemServico.New()->Aliquota = 2.5;
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    const QString xml = QString::fromUtf8(
        leiaute::escrever(*w, cs::leiautes::Rps, x, TNFSeR_SoftPlan::Ganchos())->OuterXml());
    EXPECT_TRUE(xml.contains(QStringLiteral("<aliquota>0.0250</aliquota>"))) << xml.toStdString();

    for (const auto& [numero, lido] : {std::pair{"0", ""}, std::pair{"77", "77"}}) {
        TNFSe lida;
        lida.NfseSubstituida = QStringLiteral("9");
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        const auto doc = TNFSeRClass::DocumentoDoTexto(
            QStringLiteral("<xmlProcessamentoNfpseSubstituta><nuNotaFiscal>%1</nuNotaFiscal><itensServico>"
                           "<itemServico><aliquota>0.0250</aliquota></itemServico></itensServico>"
                           "</xmlProcessamentoNfpseSubstituta>")
                .arg(QLatin1String(numero)));
        leiaute::ler(*r, doc->Root(), cs::leiautes::RpsSubstituta, lida, TNFSeR_SoftPlan::Ganchos());
        EXPECT_EQ(lida.NfseSubstituida, QLatin1String(lido));
        EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
    }
    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral(
        "<xmlProcessamentoNfpse><itensServico><itemServico><aliquota>0.0250</aliquota></itemServico>"
        "</itensServico></xmlProcessamentoNfpse>"));
    leiaute::ler(*r, doc->Root(), cs::leiautes::Rps, lida, TNFSeR_SoftPlan::Ganchos());
    ASSERT_EQ(lida.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lida.Servico.ItemServico[0]->Aliquota, DecimalExato(2.5));
}

// `= count PATH`: a field written as the size of a list of the model, whatever it holds, and never read
// (Simple's count of items: the list read is the document's items, not the count it states).
TEST_F(ConversoesDoLeiaute, AFieldOfAListsSize) {
    namespace cs = campos::simple;
    const auto p = montar<pv::TRUVeNFSeProviderSimple>(QStringLiteral("TRUVeNFSeProviderSimple"),
                                                       QStringLiteral("nfse/ABRASF"));
    for (const int itens : {0, 3}) {
        TNFSe x;
        for (int i = 0; i < itens; ++i)
            x.Servico.ItemServico.New()->Descricao = QStringLiteral("item");
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, cs::leiautes::nota, x, GanchosSimple::todos())->OuterXml());
        EXPECT_TRUE(xml.contains(QStringLiteral("<iLinhas>%1</iLinhas>").arg(itens, 2, 10, QLatin1Char('0'))))
            << xml.toStdString();
    }
    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    const auto doc = TNFSeRClass::DocumentoDoTexto(
        QStringLiteral("<Nota><iNota>0</iNota><iLinhas>5</iLinhas><tItens><Itens><sDescricao>a</sDescricao>"
                       "</Itens></tItens></Nota>"));
    leiaute::ler(*r, doc->Root(), cs::leiautes::nota, lida, GanchosSimple::todos());
    EXPECT_EQ(lida.Servico.ItemServico.Count(), 1);
    EXPECT_TRUE(lida.Numero.isEmpty());
    EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
}

// A free text in numbered pieces (Simple's observations, ten of 100): the first always written, the others
// while text remains; read back joined.
TEST_F(ConversoesDoLeiaute, AFreeTextInPieces) {
    namespace cs = campos::simple;
    const auto p = montar<pv::TRUVeNFSeProviderSimple>(QStringLiteral("TRUVeNFSeProviderSimple"),
                                                       QStringLiteral("nfse/ABRASF"));
    const QString longo = QString(100, u'a') + QString(100, u'b') + QString(50, u'c');
    const std::pair<QString, QStringList> casos[] = {
        {QString(), {QStringLiteral("<sObservacao1></sObservacao1>")}},
        {QString(100, u'a'), {QStringLiteral("<sObservacao1>%1</sObservacao1>").arg(QString(100, u'a'))}},
        {longo,
         {QStringLiteral("<sObservacao1>%1</sObservacao1>").arg(QString(100, u'a')),
          QStringLiteral("<sObservacao2>%1</sObservacao2>").arg(QString(100, u'b')),
          QStringLiteral("<sObservacao3>%1</sObservacao3>").arg(QString(50, u'c'))}},
    };
    for (const auto& [texto, pecas] : casos) {
        TNFSe x;
        x.OutrasInformacoes = texto;
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, cs::leiautes::nota, x, GanchosSimple::todos())->OuterXml());
        EXPECT_EQ(xml.count(QStringLiteral("<sObservacao")), pecas.size()) << xml.toStdString();
        for (const QString& peca : pecas)
            EXPECT_TRUE(xml.contains(peca) || (peca.contains(QStringLiteral("></")) &&
                                               xml.contains(QStringLiteral("<sObservacao1/>"))))
                << xml.toStdString();

        TNFSe lida;
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        const auto doc = TNFSeRClass::DocumentoDoTexto(xml);
        leiaute::ler(*r, doc->Root(), cs::leiautes::nota, lida, GanchosSimple::todos());
        EXPECT_EQ(lida.OutrasInformacoes, texto);
    }
}

// A value the note derives, written by its row's kind as a member is: an amount with the row's decimals and
// the writer's decimal mark; nothing read back.
TEST_F(ConversoesDoLeiaute, ADerivedValueWrittenByItsRowsKind) {
    const auto p = montar<pv::TRUVeNFSeProviderISSDSF>(QStringLiteral("TRUVeNFSeProviderISSDSF"),
                                                       QStringLiteral("nfse/DSF"));
    TNFSe x;
    x.Servico.Valores.ValorServicos = 900.5;
    x.Servico.Valores.ValorDeducoes = 50;
    leiaute::Ganchos g;
    g.escritoValor("liquido", [](const leiaute::Contexto& c) {
        const TValores& v = c.nota.Servico.Valores;
        return QVariant::fromValue(DecimalExato(v.ValorServicos - v.ValorDeducoes));
    });
    const leiaute::Ganchos::Valor* h = g.valorDe("liquido");
    ASSERT_NE(h, nullptr);
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, w.get(), nullptr};
    const std::pair<char, const char*> casos[] = {{'.', "<g><ValorPIS>850.50</ValorPIS></g>"},
                                                  {',', "<g><ValorPIS>850,50</ValorPIS></g>"}};
    for (const auto& [marca, esperado] : casos) {
        w->Opcoes().DecimalChar = QLatin1Char(marca);
        talvex::dfe::GrupoWriter grupo(*w, QStringLiteral("g"));
        h->escrever(c, grupo, campos::issdsf::Rps::ValorPIS);
        EXPECT_EQ(QString::fromUtf8(grupo.fechar()->OuterXml()).toStdString(), esperado);
    }
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g><ValorPIS>1.00</ValorPIS></g>"));
    h->ler(leiaute::Contexto{x, nullptr, *p, nullptr, r.get()}, doc->Root(), campos::issdsf::Rps::ValorPIS);
    EXPECT_EQ(x.Servico.Valores.ValorServicos, DecimalExato(900.5));
    EXPECT_EQ(x.Servico.Valores.ValorPis, DecimalExato(0));
    EXPECT_TRUE(r->Erros().isEmpty()) << r->Erros().join(u'\n').toStdString();
}

// A field read from the first of its names present (`fon|fone = PATH`): its own first, another only when its
// own is missing, read as strictly as its own and named in the alert.
TEST_F(LeituraDoLeiaute, AFieldFromTheFirstOfItsNamesPresent) {
    namespace cwf = campos::webfisco;
    const auto p = montar<pv::TRUVeNFSeProviderWebFisco>(QStringLiteral("TRUVeNFSeProviderWebFisco"),
                                                         QStringLiteral("nfse/ABRASF"));
    struct Caso {
        const char* corpo;
        const char* fone;
        DecimalExato valor;
        const char* alerta; // the element named, or none
    };
    const Caso casos[] = {
        {"<fon>1111</fon><val>10.00</val>", "1111", DecimalExato(10), nullptr},
        {"<fone>2222</fone><valtrib>20.50</valtrib>", "2222", DecimalExato(20.5), nullptr},
        {"<fone>2222</fone><fon>1111</fon><valtrib>20.50</valtrib><val>10.00</val>", "1111", DecimalExato(10),
         nullptr},
        // Its own present though empty is what the document says; none present, as its own missing.
        {"<fon/><fone>2222</fone>", "", DecimalExato(0), nullptr},
        {"<valtrib>vinte</valtrib>", "", DecimalExato(7), "valtrib"},
    };
    for (const Caso& k : casos) {
        TNFSe x;
        x.Servico.Valores.ValorServicos = 7;
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<EnvNfe>%1</EnvNfe>").arg(QLatin1String(k.corpo)));
        leiaute::ler(*r, doc->Root(), cwf::leiautes::rpsLido, x, leiaute::conversoesComuns());
        EXPECT_EQ(x.Tomador.Contato.Telefone, QLatin1String(k.fone)) << k.corpo;
        EXPECT_EQ(x.Servico.Valores.ValorServicos, k.valor) << k.corpo;
        if (k.alerta)
            EXPECT_EQ(r->Erros().filter(QLatin1String(k.alerta)).size(), 1)
                << r->Erros().join(u'\n').toStdString();
        else
            EXPECT_TRUE(r->Erros().isEmpty()) << k.corpo << ": " << r->Erros().join(u'\n').toStdString();
    }
}

// A group the city writes only while a member holds a value gives that value back by its presence (IPM's
// PIS/COFINS group, there only when they are not withheld); absent, the member keeps what it held. The
// marker is a group's, after its `when PATH = VALUE`: on a field, or on any other condition, the build stops
// at its line.
TEST_F(LeituraDoLeiaute, AGroupPresentGivesTheValueItsConditionWeighs) {
    namespace ci = campos::ipm;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    for (const char* nf : {"<pis_cofins/>", ""}) {
        TNFSe x;
        x.Servico.Valores.RetidoPis = TnfseSimNao::snSim;
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<nfse><nf>%1</nf></nfse>").arg(QLatin1String(nf)));
        leiaute::ler(*r, doc->Root(), ci::leiautes::nfse, x, TNFSeW_IPM::Ganchos());
        EXPECT_EQ(x.Servico.Valores.RetidoPis, *nf ? TnfseSimNao::snNao : TnfseSimNao::snSim) << nf;
    }

    const auto gerado = [](const char* no) {
        return talvex::test::rodarGerador(
            QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
            QStringLiteral("namespace talvex::nfse::campos::teste\ngroup Nfse\n"
                           "    Numero  #1  tcStr  1  15  0  1  \"N\"\nlayout l\n  raiz\n") +
                QString::fromUtf8(no) + QStringLiteral("      Nfse::Numero = Numero\n"),
            {QStringLiteral("fiscal/nfse/campos_teste.h")});
    };
    const auto g = gerado("    pis  when Servico.Valores.RetidoPis = snNao marks\n");
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.escritos.value(QStringLiteral("fiscal/nfse/campos_teste.h"))
                    .contains(QStringLiteral("{ x.Servico.Valores.RetidoPis = std::remove_cvref_t<decltype("
                                             "x.Servico.Valores.RetidoPis)>::snNao; }}")))
        << g.escritos.value(QStringLiteral("fiscal/nfse/campos_teste.h")).toStdString();
    for (const char* no : {"    pis  when Servico.Valores.RetidoPis marks\n", "    pis  marks\n",
                           "    Nfse::Numero = Numero  when Numero = \"1\" marks\n"}) {
        const auto f = gerado(no);
        EXPECT_NE(f.codigo, 0) << no;
        EXPECT_TRUE(f.erro.contains(QStringLiteral("teste.campos:6"))) << no << f.erro.toStdString();
    }
}

// A field bound to an element of a list by its place (`= LIST[K].MEMBER`, Conam's second and third e-mails,
// the note's first and second copies): written only while the list holds that element, read only from an
// element with a text, into the list's next element when it is shorter (a third e-mail alone is the first
// copy).
TEST_F(LeituraDoLeiaute, AFieldOfAListsElementByItsPlace) {
    namespace cc = campos::conam;
    const auto p = montar<pv::TRUVeNFSeProviderConam>(QStringLiteral("TRUVeNFSeProviderConam"),
                                                      QStringLiteral("nfse/ABRASF"));
    const std::pair<QStringList, const char*> escritos[] = {
        {{}, ""},
        {{QStringLiteral("a@x.br")}, "<Email2>a@x.br</Email2>"},
        {{QStringLiteral("a@x.br"), QStringLiteral("b@x.br"), QStringLiteral("c@x.br")},
         "<Email2>a@x.br</Email2><Email3>b@x.br</Email3>"},
    };
    for (const auto& [copias, esperado] : escritos) {
        TNFSe x;
        for (const QString& e : copias)
            x.email.New()->emailCC = e;
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, cc::leiautes::Rps, x, TNFSeR_Conam::Ganchos())->OuterXml());
        // What stands between the first e-mail and the IBS/CBS group.
        const qsizetype de = xml.indexOf(QLatin1String("Email1")) + 6;
        const qsizetype fim = xml.indexOf(QLatin1String("<Reg60_RTC"));
        const QString emails = xml.mid(xml.indexOf(u'>', de) + 1, fim - xml.indexOf(u'>', de) - 1);
        EXPECT_EQ(emails, QLatin1String(esperado)) << xml.toStdString();
        EXPECT_EQ(x.email.Count(), copias.size());
    }
    const std::pair<const char*, QStringList> lidos[] = {
        {"<Email2>a@x.br</Email2><Email3>b@x.br</Email3>",
         {QStringLiteral("a@x.br"), QStringLiteral("b@x.br")}},
        {"<Email2> </Email2><Email3>b@x.br</Email3>", {QStringLiteral("b@x.br")}},
        {"<Email3>b@x.br</Email3>", {QStringLiteral("b@x.br")}},
        {"<Email2/>", {}},
    };
    for (const auto& [corpo, copias] : lidos) {
        TNFSe x;
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const auto doc = TNFSeRClass::DocumentoDoTexto(
            QStringLiteral("<Reg20Item>%1</Reg20Item>").arg(QLatin1String(corpo)));
        leiaute::ler(*r, doc->Root(), cc::leiautes::Rps, x, TNFSeR_Conam::Ganchos());
        QStringList lidas;
        for (int i = 0; i < x.email.Count(); ++i)
            lidas << x.email[i]->emailCC;
        EXPECT_EQ(lidas, copias) << corpo;
    }
}

// `= PATH sum LIST.MEMBER`: a field written as the sum of an amount over the items (Infisc's ISS totals),
// whatever the note's own total holds, and read back as the note's member, not spread over the items; a
// bad amount read is noted with its element.
TEST_F(ConversoesDoLeiaute, AFieldOfASumOverTheItems) {
    namespace ci = campos::infisc;
    const auto p = montar<pv::TRUVeNFSeProviderInfisc>(QStringLiteral("TRUVeNFSeProviderInfisc"),
                                                       QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    x.Servico.Valores.BaseCalculo = DecimalExato(999);
    x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    const std::pair<double, double> itens[] = {{100.10, 2.00}, {50.25, 1.01}, {0.05, 0.00}};
    for (const auto& [base, iss] : itens) {
        TItemServicoCollectionItem* i = x.Servico.ItemServico.New();
        i->BaseCalculo = DecimalExato(base);
        i->ValorISS = DecimalExato(iss);
    }
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    const QString xml =
        QString::fromUtf8(leiaute::escrever(*w, ci::leiautes::nota, x, TNFSeW_Infisc::Ganchos())->OuterXml());
    const QString total = xml.section(QStringLiteral("<total>"), 1).section(QStringLiteral("</total>"), 0, 0);
    EXPECT_TRUE(total.contains(QStringLiteral("<vBCISS>150.40</vBCISS><vISS>3.01</vISS>")))
        << xml.toStdString();

    const auto lido = [&](const QString& texto) {
        TNFSe lida;
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        const auto doc = TNFSeRClass::DocumentoDoTexto(texto);
        leiaute::ler(*r, doc->Root(), ci::leiautes::nota, lida, TNFSeW_Infisc::Ganchos());
        return std::make_pair(lida.Servico.Valores, r->Erros());
    };
    const auto [valores, erros] = lido(xml);
    EXPECT_EQ(valores.BaseCalculo, DecimalExato(150.40));
    EXPECT_EQ(valores.ValorIss, DecimalExato(3.01));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    const auto [ruim, erro] =
        lido(QString(xml).replace(QStringLiteral("<vISS>3.01"), QStringLiteral("<vISS>3,x1")));
    ASSERT_EQ(erro.size(), 1);
    EXPECT_TRUE(erro[0].contains(QLatin1String("vISS"))) << erro[0].toStdString();

    // A withheld ISS writes no sum.
    x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    const QString retido =
        QString::fromUtf8(leiaute::escrever(*w, ci::leiautes::nota, x, TNFSeW_Infisc::Ganchos())->OuterXml());
    EXPECT_FALSE(retido.section(QStringLiteral("<total>"), 1).contains(QStringLiteral("<vBCISS>")))
        << retido.toStdString();
}

// A free text in pieces cut off the blanks (Infisc 1.01's remarks, pieces of 100): no cut falls beside a
// blank, so the writer's trimming loses nothing, a word longer than a piece is cut inside, and the pieces
// read back join into the text; none read keeps the member.
TEST_F(ConversoesDoLeiaute, AFreeTextInPiecesCutAtWords) {
    const auto p = montar<pv::TRUVeNFSeProviderInfisc>(QStringLiteral("TRUVeNFSeProviderInfisc"),
                                                       QStringLiteral("nfse/ABRASF"));
    leiaute::Ganchos g;
    g.pedacosPorPalavra(
        "p", [](const leiaute::Contexto& c) -> QString& { return c.nota.OutrasInformacoes; }, 5);
    const leiaute::Ganchos::Valor* v = g.valorDe("p");
    ASSERT_NE(v, nullptr);
    const talvex::dfe::Campo& campo = campos::infisc::Adic::infAdic;
    const std::pair<QString, QStringList> casos[] = {
        {QString(), {}},
        {QStringLiteral("  abc  "), {QStringLiteral("abc")}},
        {QStringLiteral("abcd efgh"), {QStringLiteral("abc"), QStringLiteral("d efg"), QStringLiteral("h")}},
        {QStringLiteral("abcdefghij k"),
         {QStringLiteral("abcde"), QStringLiteral("fghi"), QStringLiteral("j k")}},
    };
    for (const auto& [texto, pedacos] : casos) {
        SCOPED_TRACE(texto.toStdString());
        TNFSe x;
        x.OutrasInformacoes = texto;
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        leiaute::iniciarEscrita(*w);
        const leiaute::Contexto c{x, nullptr, *p, w.get(), nullptr};
        talvex::dfe::GrupoWriter grupo(*w, QStringLiteral("g"));
        v->escrever(c, grupo, campo);
        const auto no = grupo.fechar();
        QStringList escritos;
        for (const TRUVeXmlNode* f : talvex::dfe::filhosQualquerNs(no.get(), campo.tagTexto()))
            escritos << f->Content();
        EXPECT_EQ(escritos.size(), pedacos.size()) << escritos.join(u'|').toStdString();
        for (qsizetype k = 0; k < std::min(escritos.size(), pedacos.size()); ++k)
            EXPECT_EQ(escritos[k], pedacos[k].trimmed());

        TNFSe lida;
        lida.OutrasInformacoes = QStringLiteral("antes");
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        const leiaute::Contexto cl{lida, nullptr, *p, nullptr, r.get()};
        QString doc = QStringLiteral("<g>");
        for (const QString& s : pedacos)
            doc += QStringLiteral("<infAdic>%1</infAdic>").arg(s);
        const auto d = TNFSeRClass::DocumentoDoTexto(doc + QStringLiteral("</g>"));
        v->ler(cl, d->Root(), campo);
        EXPECT_EQ(lida.OutrasInformacoes, pedacos.isEmpty() ? QStringLiteral("antes") : texto.trimmed());
    }
}

// A text of several members in one element (`= A + B join ", "`, CTAConsult's street and number): written
// joined by the separator, read split at its last mark, the pieces without their blanks; without a mark, the
// first member whole and the other none.
TEST_F(ConversoesDoLeiaute, ATextOfSeveralMembersInOneElement) {
    namespace cc = campos::ctaconsult;
    const auto p = montar<pv::TRUVeNFSeProviderCTAConsult>(QStringLiteral("TRUVeNFSeProviderCTAConsult"),
                                                           QStringLiteral("nfse/D2TI"));
    TNFSe x;
    x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678000195");
    x.Tomador.Endereco.Endereco = QStringLiteral("Rua A");
    x.Tomador.Endereco.Numero = QStringLiteral("12");
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    const QString xml = QString::fromUtf8(
        leiaute::escrever(*w, cc::leiautes::nfse, x, TNFSeW_CTAConsult::Ganchos())->OuterXml());
    EXPECT_TRUE(xml.contains(QStringLiteral("<endereco><logradouro>Rua A, 12</logradouro>")))
        << xml.toStdString();

    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"Rua A, 12", "Rua A", "12"},
        {" Rua B , 1, 2 ", "Rua B , 1", "2"},
        {"Sem numero", "Sem numero", ""},
        {",", "", ""},
        {"", "", ""},
    };
    for (const auto& [texto, rua, numero] : casos) {
        TNFSe lida;
        lida.Tomador.Endereco.Numero = QStringLiteral("antigo");
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        const auto doc = TNFSeRClass::DocumentoDoTexto(
            QStringLiteral(
                "<nfse><tomador><tomadorIdentificado>1</tomadorIdentificado><endereco><logradouro>%1"
                "</logradouro></endereco></tomador></nfse>")
                .arg(QString::fromUtf8(texto)));
        leiaute::ler(*r, doc->Root(), cc::leiautes::nfse, lida, TNFSeW_CTAConsult::Ganchos());
        EXPECT_EQ(lida.Tomador.Endereco.Endereco, QString::fromUtf8(rua)) << texto;
        EXPECT_EQ(lida.Tomador.Endereco.Numero, QString::fromUtf8(numero)) << texto;
    }
}

// A derived value that the document gives back (a line's total): written by its row's kind from what the
// writer derives, read into its member as the reader reads an amount (none for an absent element; a text that
// is no amount noted with its element, the member kept).
TEST_F(ConversoesDoLeiaute, ADerivedValueReadBackIntoItsMember) {
    namespace sv = campos::cta::Servico;
    const auto p = montar<pv::TRUVeNFSeProviderCTA200>(QStringLiteral("TRUVeNFSeProviderCTA200"),
                                                       QStringLiteral("nfse/ABRASF"));
    leiaute::Ganchos g;
    g.derivado(
        "total",
        [](const leiaute::Contexto& c) {
            const TValores& v = c.nota.Servico.Valores;
            return QVariant(double(v.ValorServicos) * 2);
        },
        [](const leiaute::Contexto& c) -> DecimalExato& {
            return c.nota.Servico.Valores.ValorTotalNotaFiscal;
        });
    TNFSe x;
    x.Servico.Valores.ValorServicos = 10.25;
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    talvex::dfe::GrupoWriter grupo(*w, QStringLiteral("g"));
    g.valorDe("total")->escrever(leiaute::Contexto{x, nullptr, *p, w.get(), nullptr}, grupo,
                                 sv::ValorTotalDoItem);
    EXPECT_EQ(QString::fromUtf8(grupo.fechar()->OuterXml()).toStdString(),
              "<g><ValorTotalDoItem>20.50</ValorTotalDoItem></g>");

    const std::tuple<const char*, DecimalExato, bool> casos[] = {
        {"<g><ValorTotalDoItem>31.40</ValorTotalDoItem></g>", DecimalExato(31.4), false},
        {"<g/>", DecimalExato(0), false},
        {"<g><ValorTotalDoItem>trinta</ValorTotalDoItem></g>", DecimalExato(7), true},
    };
    for (const auto& [texto, valor, alerta] : casos) {
        TNFSe lida;
        lida.Servico.Valores.ValorTotalNotaFiscal = 7;
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        const auto doc = TNFSeRClass::DocumentoDoTexto(QString::fromLatin1(texto));
        g.valorDe("total")->ler(leiaute::Contexto{lida, nullptr, *p, nullptr, r.get()}, doc->Root(),
                                sv::ValorTotalDoItem);
        EXPECT_EQ(lida.Servico.Valores.ValorTotalNotaFiscal, valor) << texto;
        EXPECT_EQ(r->Erros().filter(QStringLiteral("ValorTotalDoItem")).size(), alerta ? 1 : 0)
            << texto << ": " << r->Erros().join(u'\n').toStdString();
    }
}

// A code read tolerantly (ISSDSF's situation of the RPS): an absent element keeps the member, a code of the
// table is read in any case, and any other text, the empty one too, keeps the member with the alert in the
// table's words, in a note and in an RPS alike; written by the table's rows.
TEST_F(CodigosDoLeiaute, ACodeReadTolerantly) {
    namespace cd = campos::issdsf;
    const auto p = montar<pv::TRUVeNFSeProviderISSDSF>(QStringLiteral("TRUVeNFSeProviderISSDSF"),
                                                       QStringLiteral("nfse/DSF"));
    leiaute::Ganchos g;
    g.tabelaTolerante<TStatusRPS>("situacao", cd::codigos::situacao, "o RPS");
    const leiaute::Ganchos::Conversao* cv = g.conversaoDe("situacao");
    ASSERT_NE(cv, nullptr);
    TNFSe x;
    x.StatusRps = TStatusRPS::srCancelado;
    EXPECT_EQ(cv->escrever(leiaute::Contexto{x, nullptr, *p, nullptr, nullptr}, leiaute::ref(x.StatusRps)),
              QStringLiteral("C"));

    struct Caso {
        const char* corpo;
        TStatusRPS lido;
        const char* alerta; // empty for none
    };
    const Caso casos[] = {
        {"", TStatusRPS::srCancelado, ""},
        {"<SituacaoRPS>n</SituacaoRPS>", TStatusRPS::srNormal, ""},
        {"<SituacaoRPS> N </SituacaoRPS>", TStatusRPS::srNormal, ""},
        {"<SituacaoRPS/>", TStatusRPS::srCancelado,
         "'' não é N (normal) nem C (cancelado); o RPS ficou cancelado"},
        {"<SituacaoRPS>X</SituacaoRPS>", TStatusRPS::srCancelado,
         "'X' não é N (normal) nem C (cancelado); o RPS ficou cancelado"},
    };
    for (const TtpXML tipo : {TtpXML::txmlNFSe, TtpXML::txmlRPS})
        for (const Caso& k : casos) {
            TNFSe lida;
            lida.StatusRps = TStatusRPS::srCancelado;
            lida.tpXML = tipo;
            auto r = p->InstanciarLeitorXml(lida);
            r->NFSe = &lida;
            const auto doc = TNFSeRClass::DocumentoDoTexto(
                QStringLiteral("<RPS>%1</RPS>").arg(QString::fromUtf8(k.corpo)));
            cv->ler(leiaute::Contexto{lida, nullptr, *p, nullptr, r.get()}, doc->Root(), cd::Rps::SituacaoRPS,
                    leiaute::ref(lida.StatusRps));
            EXPECT_EQ(lida.StatusRps, k.lido) << k.corpo;
            EXPECT_TRUE(r->Erros().isEmpty()) << k.corpo << ": " << r->Erros().join(u'\n').toStdString();
            const QStringList alertas = r->Alertas();
            if (*k.alerta)
                EXPECT_EQ(alertas, QStringList{QStringLiteral("SituacaoRPS: ") + QString::fromUtf8(k.alerta)})
                    << k.corpo;
            else
                EXPECT_TRUE(alertas.isEmpty()) << k.corpo << ": " << alertas.join(u'\n').toStdString();
        }
}

// A date of three elements (`dataEmPartes`: SigISS's day, month and year of the RPS), in the city's zone;
// three empty ones leave the member, any other text that is no date is noted with the day's element and the
// member kept. A reading only when its element is present (`lidaSePresente`, `lidoSePresente`): an absent
// element leaves the member and runs no hook, an empty one is read.
TEST_F(LeituraDoLeiaute, ADateOfThreeElementsAndAReadingOnlyWhenPresent) {
    namespace r = campos::sigiss::Rps;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto leitor = p->InstanciarLeitorXml(x);
    leitor->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, leitor.get()};
    const QDateTime antes(QDate(2001, 1, 1), QTime(0, 0));
    const auto data =
        leiaute::dataEmPartes([](const leiaute::Contexto& k) -> QDateTime& { return k.nota.Vencimento; },
                              r::rps_dia, r::rps_mes, r::rps_ano);
    struct Caso {
        const char* corpo;
        QDate esperada; // invalid: the member kept
        bool falha;
    };
    const Caso casos[] = {
        {"<rps_dia>5</rps_dia><rps_mes>03</rps_mes><rps_ano>2024</rps_ano>", QDate(2024, 3, 5), false},
        {"<rps_dia/><rps_mes/>", QDate(), false},
        {"", QDate(), false},
        {"<rps_dia>31</rps_dia><rps_mes>02</rps_mes><rps_ano>2024</rps_ano>", QDate(), true},
        // A part missing or no number is no date, never the first of a month or today.
        {"<rps_mes>03</rps_mes><rps_ano>2024</rps_ano>", QDate(), true},
        {"<rps_dia>5x</rps_dia><rps_mes>03</rps_mes><rps_ano>2024</rps_ano>", QDate(), true},
    };
    for (const Caso& k : casos) {
        x.Vencimento = antes;
        const int erros = leitor->Erros().size();
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.corpo)));
        data(c, doc->Root(), r::rps_dia);
        const QTimeZone fuso = leitor->FusoDaCidade();
        EXPECT_EQ(x.Vencimento, k.esperada.isValid() ? k.esperada.startOfDay(fuso) : antes) << k.corpo;
        const QStringList novos = leitor->Erros().mid(erros);
        EXPECT_EQ(novos.filter(QStringLiteral("rps_dia")).size(), k.falha ? 1 : 0)
            << k.corpo << ": " << novos.join(u'\n').toStdString();
    }

    const leiaute::Ganchos::Conversao* semQuebras = leiaute::conversoesComuns().conversaoDe("semQuebras");
    ASSERT_NE(semQuebras, nullptr);
    const auto texto = leiaute::lidaSePresente(semQuebras->ler);
    int vezes = 0;
    const auto hook = leiaute::lidoSePresente(
        [&vezes](const leiaute::Contexto&, const TRUVeXmlNode*, const talvex::dfe::Campo&) { ++vezes; });
    for (const char* corpo : {"", "<outro>x</outro>", "<rps_dia/>", "<rps_dia>a</rps_dia>"}) {
        x.Servico.Discriminacao = QStringLiteral("antes");
        vezes = 0;
        const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(corpo)));
        texto(c, doc->Root(), r::rps_dia, leiaute::ref(x.Servico.Discriminacao));
        hook(c, doc->Root(), r::rps_dia);
        const bool presente = QByteArray(corpo).contains("rps_dia");
        EXPECT_EQ(x.Servico.Discriminacao,
                  presente ? QString::fromLatin1(QByteArray(corpo).contains(">a<") ? "a" : "")
                           : QStringLiteral("antes"))
            << corpo;
        EXPECT_EQ(vezes, presente ? 1 : 0) << corpo;
    }
}

// A date with its time beside it read strictly (`dataEHoraEstrita`: Smart4's RPS emission): an empty date
// is none; letters in the date or the time are no date, noted with the date's element, never a date without
// its time or none at all.
TEST_F(LeituraDoLeiaute, ADateAndItsTimeReadStrictly) {
    namespace s4 = campos::smart4::Rps;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto leitor = p->InstanciarLeitorXml(x);
    leitor->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, leitor.get()};
    const auto data = leiaute::dataEHoraEstrita(
        [](const leiaute::Contexto& k) -> QDateTime& { return k.nota.DataEmissao; }, s4::HORAEMISSAO);
    struct Caso {
        const char* data;
        const char* hora;
        QDateTime esperada; // in the city's zone; invalid: none
        bool falha;
    };
    const Caso casos[] = {
        {"05/03/2024", "10:20:30", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)), false},
        {"05/03/2024", "", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), false},
        {"", "10:20:30", QDateTime(), false},
        {"ontem", "", QDateTime(), true},
        {"05/03/2024", "meio-dia", QDateTime(), true},
        {"31/02/2024", "10:20:30", QDateTime(), true},
    };
    for (const Caso& k : casos) {
        x.DataEmissao = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
        const int antes = leitor->Erros().size();
        const auto doc = TNFSeRClass::DocumentoDoTexto(
            QStringLiteral("<NOTA><DATAEMISSAO>%1</DATAEMISSAO><HORAEMISSAO>%2</HORAEMISSAO></NOTA>")
                .arg(QLatin1String(k.data), QLatin1String(k.hora)));
        data(c, doc->Root(), s4::DATAEMISSAO);
        const QTimeZone fuso = leitor->FusoDaCidade();
        EXPECT_EQ(x.DataEmissao,
                  k.esperada.isValid() ? QDateTime(k.esperada.date(), k.esperada.time(), fuso) : QDateTime())
            << k.data << " " << k.hora;
        const QStringList novos = leitor->Erros().mid(antes);
        EXPECT_EQ(novos.filter(QStringLiteral("DATAEMISSAO")).size(), k.falha ? 1 : 0)
            << k.data << " " << k.hora << ": " << novos.join(u'\n').toStdString();
    }
}

// `| seDado`: a second element that replaces a text only when it holds one (WebFisco's state abroad);
// `| somado`: an amount in parts, each read strictly and added to what was read before (its approximate
// taxes).
TEST_F(ConversoesDoLeiaute, ATextOnlyWhenGivenAndAnAmountInParts) {
    namespace cwf = campos::webfisco;
    const auto p = montar<pv::TRUVeNFSeProviderWebFisco>(QStringLiteral("TRUVeNFSeProviderWebFisco"),
                                                         QStringLiteral("nfse/ABRASF"));
    struct Caso {
        const char* corpo;
        const char* uf;
        DecimalExato soma;
        bool erro;
    };
    const Caso casos[] = {
        {"<epr>BA</epr><impfederal>2.50</impfederal>", "BA", DecimalExato(3.5), false},
        {"<epr></epr><impfederal></impfederal>", "SP", DecimalExato(1), false},
        {"", "SP", DecimalExato(1), false},
        {"<impfederal>2.5x</impfederal>", "SP", DecimalExato(1), true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.corpo);
        TNFSe x;
        x.Tomador.Endereco.UF = QStringLiteral("SP");
        x.Servico.Valores.totalAproxTrib = 1;
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<EnvNfe>%1</EnvNfe>").arg(QLatin1String(k.corpo)));
        const leiaute::Ganchos& g = leiaute::conversoesComuns();
        g.conversaoDe("seDado")->ler(c, doc->Root(), cwf::epr, leiaute::ref(x.Tomador.Endereco.UF));
        g.conversaoDe("somado")->ler(c, doc->Root(), cwf::impfederal,
                                     leiaute::ref(x.Servico.Valores.totalAproxTrib));
        EXPECT_EQ(x.Tomador.Endereco.UF, QLatin1String(k.uf));
        EXPECT_EQ(x.Servico.Valores.totalAproxTrib, k.soma);
        EXPECT_EQ(r->Erros().filter(QStringLiteral("impfederal")).size(), k.erro ? 1 : 0)
            << r->Erros().join(u'\n').toStdString();
    }
}

// The party's document as a field among the others of its group: the city's CNPJ or CPF by the document's
// letters and digits (an alphanumeric CNPJ kept whole), read from either; neither present, no document.
TEST_F(ConversoesDoLeiaute, APartysDocumentAmongTheFieldsOfItsGroup) {
    namespace rsp = campos::isssaopaulo::Rps;
    const auto p = montar<pv::TRUVeNFSeProviderISSDSF>(QStringLiteral("TRUVeNFSeProviderISSDSF"),
                                                       QStringLiteral("nfse/DSF"));
    TNFSe x;
    leiaute::Ganchos g;
    g.documento(
        "documento",
        [](const leiaute::Contexto& c) -> QString& { return c.nota.Tomador.IdentificacaoTomador.CpfCnpj; },
        rsp::CNPJ, rsp::CPF);
    const leiaute::Ganchos::Valor* h = g.valorDe("documento");
    ASSERT_NE(h, nullptr);
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    const std::pair<const char*, const char*> escritos[] = {
        {"12.ABC.345/01DE-35", "<g><CNPJ>12ABC34501DE35</CNPJ></g>"},
        {"11.222.333/0001-81", "<g><CNPJ>11222333000181</CNPJ></g>"},
        {"123.456.789-09", "<g><CPF>12345678909</CPF></g>"}};
    for (const auto& [documento, esperado] : escritos) {
        x.Tomador.IdentificacaoTomador.CpfCnpj = QString::fromLatin1(documento);
        talvex::dfe::GrupoWriter grupo(*w, QStringLiteral("g"));
        h->escrever(leiaute::Contexto{x, nullptr, *p, w.get(), nullptr}, grupo, rsp::CNPJ);
        EXPECT_EQ(QString::fromUtf8(grupo.fechar()->OuterXml()).toStdString(), esperado);
    }
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const std::pair<const char*, const char*> lidos[] = {
        {"<g><CPF>12345678909</CPF></g>", "12345678909"},
        {"<g><CNPJ>12ABC34501DE35</CNPJ><CPF>12345678909</CPF></g>", "12ABC34501DE35"},
        {"<g><NIF>N-1</NIF></g>", ""}};
    for (const auto& [corpo, esperado] : lidos) {
        x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("antes");
        const auto doc = TNFSeRClass::DocumentoDoTexto(QString::fromLatin1(corpo));
        h->ler(leiaute::Contexto{x, nullptr, *p, nullptr, r.get()}, doc->Root(), rsp::CNPJ);
        EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, QLatin1String(esperado)) << corpo;
    }
}

// A member of two values told by whether its element stands, whatever its text (Conam's place of service:
// the provider's where the RPS gives its street, even empty, else the taker's).
TEST_F(LeituraDoLeiaute, AMemberByWhetherItsElementStands) {
    const auto p = montar<pv::TRUVeNFSeProviderConam>(QStringLiteral("TRUVeNFSeProviderConam"),
                                                      QStringLiteral("nfse/ABRASF"));
    using L = TLogradouroLocalPrestacaoServico;
    const std::pair<const char*, L> casos[] = {
        {"<LogLocPre>Rua A</LogLocPre>", L::llpPrestador},
        {"<LogLocPre/>", L::llpPrestador},
        {"<LogTom>Rua B</LogTom>", L::llpTomador},
    };
    for (const auto& [corpo, local] : casos) {
        TNFSe x;
        x.LogradouLocalPrestacaoServico = local == L::llpTomador ? L::llpPrestador : L::llpTomador;
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const auto doc = TNFSeRClass::DocumentoDoTexto(
            QStringLiteral("<Reg20Item>%1</Reg20Item>").arg(QLatin1String(corpo)));
        leiaute::ler(*r, doc->Root(), campos::conam::leiautes::Rps, x, TNFSeR_Conam::Ganchos());
        EXPECT_EQ(x.LogradouLocalPrestacaoServico, local) << corpo;
    }
}

// What a note read takes from what its document gives: "simSeAcimaDeZero" a flag of a withheld amount (yes
// above zero, the amount read strictly), "comTexto" a text only when the element holds one, and a field
// hook of lidoSePresente called only when its element is there, empty too; an absent element keeps all.
TEST_F(ConversoesDoLeiaute, ReadingsOfWhatTheDocumentGives) {
    namespace cl = campos::isslencois;
    const auto p = montar<pv::TRUVeNFSeProviderISSLencois>(QStringLiteral("TRUVeNFSeProviderISSLencois"),
                                                           QStringLiteral("nfse/ABRASF"));
    int chamado = 0;
    leiaute::Ganchos g;
    g.lidoSePresente("h", [&chamado](const leiaute::Contexto&, const TRUVeXmlNode*,
                                     const talvex::dfe::Campo&) { ++chamado; });
    const leiaute::Ganchos& comuns = leiaute::conversoesComuns();
    struct Caso {
        const char* documento;
        TnfseSimNao flag;
        const char* texto;
        int chamadas;
        bool erro;
    };
    const Caso casos[] = {
        {"<RetencaoIRRF>22.50</RetencaoIRRF><Nome>Ana</Nome>", TnfseSimNao::snSim, "Ana", 1, false},
        {"<RetencaoIRRF>0.00</RetencaoIRRF><Nome/>", TnfseSimNao::snNao, "antes", 1, false},
        {"<outro>1</outro>", TnfseSimNao::snSim, "antes", 0, false},
        {"<RetencaoIRRF>22,5x</RetencaoIRRF>", TnfseSimNao::snNao, "antes", 1, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.documento);
        chamado = 0;
        TNFSe x;
        x.Servico.Valores.RetidoIr = TnfseSimNao::snSim;
        x.Tomador.RazaoSocial = QStringLiteral("antes");
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QString::fromUtf8(k.documento)));
        comuns.conversaoDe("simSeAcimaDeZero")
            ->ler(c, doc->Root(), cl::Rps::RetencaoIRRF, leiaute::ref(x.Servico.Valores.RetidoIr));
        comuns.conversaoDe("comTexto")
            ->ler(c, doc->Root(), cl::Rps::Nome, leiaute::ref(x.Tomador.RazaoSocial));
        g.valorDe("h")->ler(c, doc->Root(), cl::Rps::RetencaoIRRF);
        EXPECT_EQ(x.Servico.Valores.RetidoIr, k.flag);
        EXPECT_EQ(x.Tomador.RazaoSocial, QString::fromUtf8(k.texto));
        EXPECT_EQ(chamado, k.chamadas);
        EXPECT_EQ(r->Erros().size(), k.erro ? 1 : 0) << r->Erros().join(u'\n').toStdString();
        if (k.erro)
            EXPECT_TRUE(r->Erros()[0].contains(QLatin1String("RetencaoIRRF"))) << r->Erros()[0].toStdString();
    }
}

// `| digitado`: a free text written as typed whatever the writer's options (accents and blanks kept, its
// line breaks the city's mark), those options back as they were for the elements after it; read without
// the city's line breaks.
TEST_F(ConversoesDoLeiaute, AFreeTextWrittenAsTyped) {
    namespace cg = campos::giap;
    const auto p = montar<pv::TRUVeNFSeProviderGiap>(QStringLiteral("TRUVeNFSeProviderGiap"),
                                                     QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    x.Servico.Discriminacao = QStringLiteral("Peças  de|mão\r\nfim");
    x.Tomador.RazaoSocial = QStringLiteral("Ação  Ltda");
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    w->Opcoes().RetirarAcentos = w->Opcoes().RetirarEspacos = true;
    w->Opcoes().QuebraLinha = QStringLiteral("|");
    const TRUVeXmlWriterOptions antes = w->Opcoes();
    const QString xml = QString::fromUtf8(
        leiaute::escrever(*w, cg::leiautes::notaFiscal, x, TNFSeW_Giap::Ganchos())->OuterXml());
    EXPECT_TRUE(xml.contains(QStringLiteral("<descricao>Peças  de&#13;\nmão&#13;\nfim</descricao>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<nomeTomador>Acao Ltda</nomeTomador>"))) << xml.toStdString();
    EXPECT_EQ(w->Opcoes().RetirarAcentos, antes.RetirarAcentos);
    EXPECT_EQ(w->Opcoes().RetirarEspacos, antes.RetirarEspacos);
    EXPECT_EQ(w->Opcoes().QuebraLinha, antes.QuebraLinha);

    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    const auto doc = TNFSeRClass::DocumentoDoTexto(xml);
    leiaute::ler(*r, doc->Root(), cg::leiautes::notaFiscal, lida, TNFSeW_Giap::Ganchos());
    EXPECT_EQ(lida.Servico.Discriminacao, QStringLiteral("Peças  de\r\nmão\r\nfim"));
}

// `| itemNoFormato`: the service item written in the writer's format of the list (CTA's RPS), read back as
// the city gives it, never reformatted; an absent element reads as none.
TEST_F(ConversoesDoLeiaute, AServiceItemInTheWritersFormatOfTheList) {
    using RUVeNFSeXConversao::TFormatoItemListaServico;
    const auto p = montar<pv::TRUVeNFSeProviderCTA200>(QStringLiteral("TRUVeNFSeProviderCTA200"),
                                                       QStringLiteral("nfse/ABRASF"));
    struct Caso {
        const char* item;
        TFormatoItemListaServico formato;
        const char* escrito;
    };
    const Caso casos[] = {
        {"0702", TFormatoItemListaServico::filsComFormatacao, "<ItemListaServico>07.02</ItemListaServico>"},
        {"07.02", TFormatoItemListaServico::filsSemFormatacao, "<ItemListaServico>0702</ItemListaServico>"},
        {"07.02", TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda,
         "<ItemListaServico>702</ItemListaServico>"},
        {"0702", TFormatoItemListaServico::filsNaoSeAplica, "<ItemListaServico>0702</ItemListaServico>"},
    };
    for (const Caso& k : casos) {
        TNFSe x;
        x.Servico.ItemListaServico = QString::fromLatin1(k.item);
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        w->FormatoItemListaServico = k.formato;
        const QString xml = QString::fromUtf8(
            leiaute::escrever(*w, campos::cta::leiautes::Rps, x, TNFSeW_CTA200::Ganchos())->OuterXml());
        EXPECT_TRUE(xml.contains(QString::fromLatin1(k.escrito))) << k.item << "\n" << xml.toStdString();
    }
    const std::pair<const char*, const char*> lidos[] = {
        {"<Informacoes><ItemListaServico> 702 </ItemListaServico></Informacoes>", "702"},
        {"<Informacoes/>", ""},
    };
    for (const auto& [corpo, item] : lidos) {
        TNFSe lida;
        lida.Servico.ItemListaServico = QStringLiteral("antes");
        auto r = p->InstanciarLeitorXml(lida);
        r->NFSe = &lida;
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<Rps>%1</Rps>").arg(QLatin1String(corpo)));
        leiaute::ler(*r, doc->Root(), campos::cta::leiautes::Rps, lida, TNFSeW_CTA200::Ganchos());
        EXPECT_EQ(lida.Servico.ItemListaServico, QString::fromLatin1(item)) << corpo;
    }
}

// A month of two elements (`mesEAno`: AssessorPublico's month and year of competence), its first day in the
// city's zone; either absent or zero leaves the member, a text that is no number or a month past twelve is
// noted with its element and the member kept.
TEST_F(LeituraDoLeiaute, AMonthOfTwoElements) {
    namespace n = campos::assessorpublico::Nfse;
    const auto p = montar<pv::TRUVeNFSeProviderAssessorPublico>(
        QStringLiteral("TRUVeNFSeProviderAssessorPublico"), QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto leitor = p->InstanciarLeitorXml(x);
    leitor->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, leitor.get()};
    const QDateTime antes(QDate(2001, 1, 1), QTime(0, 0));
    const auto mes = leiaute::mesEAno(
        [](const leiaute::Contexto& k) -> QDateTime& { return k.nota.Competencia; }, n::ANOCOMP);
    struct Caso {
        const char* corpo;
        QDate esperada;   // invalid: the member kept
        const char* erro; // the element noted, or null
    };
    const Caso casos[] = {
        {"<MESCOMP>03</MESCOMP><ANOCOMP>2024</ANOCOMP>", QDate(2024, 3, 1), nullptr},
        {"<MESCOMP>12</MESCOMP><ANOCOMP>2023</ANOCOMP>", QDate(2023, 12, 1), nullptr},
        {"", QDate(), nullptr},
        {"<MESCOMP>3</MESCOMP>", QDate(), nullptr},
        {"<MESCOMP>0</MESCOMP><ANOCOMP>2024</ANOCOMP>", QDate(), nullptr},
        {"<MESCOMP>13</MESCOMP><ANOCOMP>2024</ANOCOMP>", QDate(), "MESCOMP"},
        {"<MESCOMP>3x</MESCOMP><ANOCOMP>2024</ANOCOMP>", QDate(), "MESCOMP"},
        {"<MESCOMP>3</MESCOMP><ANOCOMP>20a4</ANOCOMP>", QDate(), "ANOCOMP"},
    };
    for (const Caso& k : casos) {
        x.Competencia = antes;
        const int erros = leitor->Erros().size();
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.corpo)));
        mes(c, doc->Root(), n::MESCOMP);
        EXPECT_EQ(x.Competencia, k.esperada.isValid() ? k.esperada.startOfDay(leitor->FusoDaCidade()) : antes)
            << k.corpo;
        const QStringList novos = leitor->Erros().mid(erros);
        ASSERT_EQ(novos.size(), k.erro ? 1 : 0) << k.corpo << ": " << novos.join(u'\n').toStdString();
        if (k.erro)
            EXPECT_TRUE(novos[0].contains(QLatin1String(k.erro))) << novos[0].toStdString();
    }
}

// A field read only while an element stands beside it, whatever that element holds (`readif present`: the
// JSON note's situation beside "Cancelamento", an empty object too); absent, the member keeps its value.
TEST_F(LeiauteJson, AFieldReadOnlyWhileAnElementStandsBesideIt) {
    using T = TRUVeTipoCampo;
    static constexpr talvex::dfe::Campo motivo{"#1", "Motivo", T::tcStr, 0, 100, 1, 1, "Motivo"};
    static constexpr talvex::dfe::Campo cancelamento{"#1", "Cancelamento", T::tcStr, 0, 0, 0,
                                                     1,    "Cancelamento"};
    leiaute::LeiauteNo nos[] = {
        {0, "json", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1},
        {1, nullptr, &motivo, +[](TNFSe& x, void*) { return leiaute::ref(x.MotivoCancelamento); }, nullptr,
         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2},
    };
    nos[1].lidoSe = &cancelamento;
    const leiaute::Leiaute l{"teste", "teste.campos", nos, 2};
    const auto p = montar<pv::TRUVeNFSeProviderPrescon>(QStringLiteral("TRUVeNFSeProviderPrescon"),
                                                        QStringLiteral("nfse"));
    struct Caso {
        const char* json;
        const char* lido;
    };
    const Caso casos[] = {
        {R"({"Motivo":"Duplicada","Cancelamento":{}})", "Duplicada"},
        {R"({"Cancelamento":{"Data":"2024-03-06"},"Motivo":"Duplicada"})", "Duplicada"},
        {R"({"Motivo":"Duplicada"})", "antes"},
        {R"({"Motivo":"Duplicada","Outro":{"Cancelamento":{}}})", "antes"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.json);
        TNFSe x;
        x.MotivoCancelamento = QStringLiteral("antes");
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        leiaute::ler(*r, jsonProprio::documento(QString::fromUtf8(k.json))->Root(), l, x, leiaute::Ganchos());
        EXPECT_EQ(x.MotivoCancelamento, QLatin1String(k.lido));
    }
}

// A conversion that only writes (its reading empty): written by it, read back by the member's type.
TEST_F(LeiauteJson, AConversionThatOnlyWritesIsReadByTheMembersType) {
    using T = TRUVeTipoCampo;
    static constexpr talvex::dfe::Campo cnae{"#1", "Cnae", T::tcStr, 0, 20, 1, 1, "CNAE"};
    const leiaute::LeiauteNo nos[] = {
        {0, "json", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1},
        {1, nullptr, &cnae, +[](TNFSe& x, void*) { return leiaute::ref(x.Servico.CodigoCnae); }, nullptr,
         nullptr, "formatado", nullptr, nullptr, nullptr, nullptr, 2},
    };
    const leiaute::Leiaute l{"teste", "teste.campos", nos, 2};
    leiaute::Ganchos g;
    g.conversao(
        "formatado",
        [](const leiaute::Contexto&, const leiaute::Ref& r) { return r.texto() + QStringLiteral("-0"); },
        leiaute::Ganchos::Leitura());
    const auto p = montar<pv::TRUVeNFSeProviderPrescon>(QStringLiteral("TRUVeNFSeProviderPrescon"),
                                                        QStringLiteral("nfse"));
    TNFSe x;
    x.Servico.CodigoCnae = QStringLiteral("620150");
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    TRUVeJSONObject o;
    leiaute::escreverJson(*w, l, x, g, o);
    EXPECT_EQ(o.ToJSON(), R"({"Cnae":"620150-0"})");
    TNFSe lida;
    auto r = p->InstanciarLeitorXml(lida);
    r->NFSe = &lida;
    leiaute::ler(*r, jsonProprio::documento(QStringLiteral(R"({"Cnae":"6201-5/01"})"))->Root(), l, lida, g);
    EXPECT_EQ(lida.Servico.CodigoCnae, "6201-5/01");
}

// `| apendado`: a text read after what the rows before it read (an area code's element, then its number's);
// an absent or empty element adds nothing, and the text is written as it is.
TEST_F(ConversoesDoLeiaute, ATextReadAfterWhatTheRowsBeforeItRead) {
    namespace cl = campos::isslencois;
    const auto p = montar<pv::TRUVeNFSeProviderISSLencois>(QStringLiteral("TRUVeNFSeProviderISSLencois"),
                                                           QStringLiteral("nfse/ABRASF"));
    const leiaute::Ganchos::Conversao& cv = *leiaute::conversoesComuns().conversaoDe("apendado");
    const std::pair<const char*, const char*> casos[] = {
        {"<Nome> 32345678 </Nome>", "01932345678"},
        {"<Nome/>", "019"},
        {"<outro>1</outro>", "019"},
    };
    for (const auto& [corpo, lido] : casos) {
        TNFSe x;
        x.Tomador.Contato.Telefone = QStringLiteral("019");
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
        const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(corpo)));
        cv.ler(c, doc->Root(), cl::Rps::Nome, leiaute::ref(x.Tomador.Contato.Telefone));
        EXPECT_EQ(x.Tomador.Contato.Telefone, QString::fromLatin1(lido)) << corpo;
        EXPECT_EQ(cv.escrever(c, leiaute::ref(x.Tomador.Contato.Telefone)), QString::fromLatin1(lido));
    }
}

// `occurs NAME`: a field written in the occurrences the writer sets for it (Publica's taker's complement: 1
// required, written empty; 0 optional; -1 left out, its text too). `max N alert Group::Field`: every element
// written, the alert named by that field's row and raised after them (an element's own alert before it).
TEST_F(ConversoesDoLeiaute, OccurrencesTheWriterSetsAndAnAlertAfterTheElements) {
    namespace cp = campos::publica;
    const auto p = montar<pv::TRUVeNFSeProviderPublica>(QStringLiteral("TRUVeNFSeProviderPublica"),
                                                        QStringLiteral("nfse/PUBLICA"));
    const std::tuple<const char*, int, const char*, bool> casos[] = {
        {"Sala 1", 0, "<Complemento>Sala 1</Complemento>", true},
        {"", 0, "<Complemento", false},
        {"", 1, "<Complemento/>", true},
        {"Sala 1", -1, "<Complemento", false},
    };
    for (const auto& [complemento, ocorrencias, trecho, presente] : casos) {
        SCOPED_TRACE(ocorrencias);
        TNFSe x;
        x.Tomador.Endereco.Endereco = QStringLiteral("Rua A");
        x.Tomador.Endereco.Complemento = QString::fromUtf8(complemento);
        leiaute::Ganchos g;
        const int n = ocorrencias;
        g.ocorrencias("complementoTomador", [n](const leiaute::Contexto&) { return n; })
            .ocorrencias("paisTomador", [](const leiaute::Contexto&) { return -1; })
            .condicao("paisTomador", [](const leiaute::Contexto&) { return true; });
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const QString xml =
            QString::fromUtf8(leiaute::escrever(*w, cp::leiautes::enderecoTomador, x, g)->OuterXml());
        EXPECT_EQ(xml.contains(QString::fromUtf8(trecho)), presente) << xml.toStdString();
        EXPECT_FALSE(xml.contains(QStringLiteral("CodigoPais"))) << xml.toStdString();
    }
    // A layout that names occurrences nobody gives says so.
    EXPECT_EQ(leiaute::nomesSemDono(cp::leiautes::enderecoTomador, leiaute::Ganchos())
                  .filter("complementoTomador")
                  .size(),
              1);

    const auto alertas = [&p](int quantas) {
        TNFSe x;
        for (int i = 1; i <= quantas; ++i) {
            TParcelasCollectionItem* k = x.CondicaoPagamento.Parcelas.New();
            k->Parcela = QString::number(i);
            k->Valor = 10;
            if (i < quantas)
                k->DataVencimento = QDateTime(QDate(2024, 4, i), QTime(0, 0));
        }
        leiaute::Ganchos g;
        g.codigos("condicaoPagamento", &IRUVeNFSeXProvider::CondicaoPagToStr,
                  &IRUVeNFSeXProvider::StrToCondicaoPag);
        auto w = p->InstanciarGravadorXml(x);
        w->NFSe = &x;
        const QString xml =
            QString::fromUtf8(leiaute::escrever(*w, cp::leiautes::condicaoPagamento, x, g)->OuterXml());
        EXPECT_EQ(xml.count(QStringLiteral("<Parcelas>")), quantas) << xml.toStdString();
        return w->ListaDeAlertas();
    };
    const QStringList dez = alertas(10);
    EXPECT_TRUE(dez.filter(QStringLiteral("Máximo")).isEmpty()) << dez.join(u'\n').toStdString();
    const QStringList onze = alertas(11);
    ASSERT_GE(onze.size(), 2) << onze.join(u'\n').toStdString();
    EXPECT_TRUE(onze.first().contains(QStringLiteral("DataVencimento"))) << onze.join(u'\n').toStdString();
    EXPECT_TRUE(onze.last().contains(QStringLiteral("Máximo 10"))) << onze.join(u'\n').toStdString();
    EXPECT_TRUE(onze.last().contains(QLatin1String(cp::Parcelas::Parcela.descricao)) ||
                onze.last().contains(QLatin1String(cp::Parcelas::Parcela.id)))
        << onze.join(u'\n').toStdString();
}

// The generator refuses `occurs` off a field or without its hook's name, and `alert` off a repeat's `max`,
// naming the line.
TEST(ArquivoDeLeiaute, OccurrencesAndTheAlertOfAMaxWhereTheyBelong) {
    const auto gerado = [](const char* no) {
        return talvex::test::rodarGerador(
            QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
            QStringLiteral("namespace talvex::nfse::campos::teste\ngroup Nfse\n"
                           "    Numero  #1  tcStr  1  15  0  1  \"N\"\nlayout l\n  raiz\n") +
                QString::fromUtf8(no),
            {QStringLiteral("fiscal/nfse/campos_teste.h")});
    };
    const auto bom = gerado("    Nfse::Numero = Numero occurs numero\n"
                            "    item repeat Servico.ItemServico max 2 alert Nfse::Numero\n"
                            "      Nfse::Numero = Discriminacao\n");
    ASSERT_EQ(bom.codigo, 0) << bom.erro.toStdString();
    const QString h = bom.escritos.value(QStringLiteral("fiscal/nfse/campos_teste.h"));
    EXPECT_TRUE(h.contains(QStringLiteral(", \"numero\"}"))) << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral(", &Nfse::Numero}"))) << h.toStdString();
    for (const char* no : {"    grupo occurs numero\n", "    Nfse::Numero = Numero occurs\n",
                           "    item repeat Servico.ItemServico alert Nfse::Numero\n",
                           "    item repeat Servico.ItemServico max 2 alert outro\n"}) {
        const auto f = gerado(no);
        EXPECT_NE(f.codigo, 0) << no;
        EXPECT_TRUE(f.erro.contains(QStringLiteral("teste.campos:6"))) << no << f.erro.toStdString();
    }
}

// `escreverEm`: the root's nodes written after what a group already holds (DBSeller 2.04's intermediary after
// the family's elements), the root's own element not written; a repeat among them writes each element.
TEST_F(ConversoesDoLeiaute, ALayoutWrittenIntoAGroupTheFamilyWrote) {
    const auto p = montar<pv::TRUVeNFSeProviderDBSeller204>(QStringLiteral("TRUVeNFSeProviderDBSeller204"),
                                                            QStringLiteral("nfse/ABRASF/2.04"));
    TNFSe x;
    x.Intermediario.Endereco.CEP = QStringLiteral("01001000");
    x.Intermediario.Contato.Email = QStringLiteral("a@b.c");
    for (const char* n : {"1", "2", ""})
        x.Servico.Valores.DocDeducao.New()->nDoc = QString::fromLatin1(n);
    auto w = p->InstanciarGravadorXml(x);
    w->NFSe = &x;
    const auto escrito = [&](const leiaute::Leiaute& l) {
        talvex::dfe::GrupoWriter g(*w, QStringLiteral("Grupo"));
        g.campo(campos::dbseller204::NIF, QStringLiteral("antes"));
        auto no = g.fechar();
        leiaute::escreverEm(*w, l, x, leiaute::Ganchos(), *no);
        return QString::fromUtf8(no->OuterXml());
    };
    EXPECT_EQ(escrito(campos::dbseller204::leiautes::intermediario),
              QStringLiteral("<Grupo><NIF>antes</NIF><Cep>01001000</Cep><email>a@b.c</email></Grupo>"));
    const QString deducoes = [&] {
        talvex::dfe::GrupoWriter grupo(*w, QStringLiteral("Grupo"));
        auto no = grupo.fechar();
        leiaute::Ganchos h;
        h.codigos("tipoDeducao", &IRUVeNFSeXProvider::tpDedRedToStr, &IRUVeNFSeXProvider::StrTotpDedRed)
            .grupo(
                "cpfCnpjFornecedor", [](const leiaute::Contexto&, const QString&) { return nullptr; },
                [](const leiaute::Contexto&, const TRUVeXmlNode*) {});
        leiaute::escreverEm(*w, campos::dbseller204::leiautes::deducoes, x, h, *no);
        return QString::fromUtf8(no->OuterXml());
    }();
    EXPECT_EQ(deducoes.count(QStringLiteral("<Deducao>")), 3) << deducoes.toStdString();
    // The alert of an element written there names the groups around it, never the root standing for APai.
    const QStringList alertas = w->ListaDeAlertas().filter(QStringLiteral("IdentificacaoDocumento"));
    ASSERT_EQ(alertas.size(), 1) << w->ListaDeAlertas().join(u'\n').toStdString();
    EXPECT_TRUE(
        alertas[0].contains(QStringLiteral("<Deducao><IdentificacaoDocumentoDeducao><OutroDocumento>")))
        << alertas[0].toStdString();
    EXPECT_FALSE(alertas[0].contains(QStringLiteral("InfDeclaracaoPrestacaoServico")))
        << alertas[0].toStdString();
    EXPECT_TRUE(deducoes.startsWith(QStringLiteral("<Grupo><Deducao>"))) << deducoes.toStdString();
    EXPECT_TRUE(deducoes.contains(QStringLiteral("<OutroDocumento><IdentificacaoDocumento>2")))
        << deducoes.toStdString();
}

// A field read only under a condition of the provider's, weighed when read (`readif named [not] NAME`: the
// reader's own settings, AssessorPublico's readers choosing where the activity goes); a name the provider
// lacks is told, and so is the form without one.
TEST_F(LeituraDoLeiaute, AFieldReadUnderAConditionOfTheProvider) {
    using T = TRUVeTipoCampo;
    static constexpr talvex::dfe::Campo atividade{"#1", "ATIVIDADE", T::tcStr, 0, 10, 1, 1, "Atividade"};
    leiaute::LeiauteNo nos[] = {
        {0, "NOTA", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1},
        {1, nullptr, &atividade, +[](TNFSe& x, void*) { return leiaute::ref(x.Servico.CodigoCnae); }, nullptr,
         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2},
        {1, nullptr, &atividade, +[](TNFSe& x, void*) { return leiaute::ref(x.Servico.ItemListaServico); },
         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3},
    };
    nos[1].lidoSeNomeada = nos[2].lidoSeNomeada = "itemNaAtividade";
    nos[1].lidoSeNegada = true;
    const leiaute::Leiaute l{"teste", "teste.campos", nos, 3};
    const auto p = montar<pv::TRUVeNFSeProviderAssessorPublico>(
        QStringLiteral("TRUVeNFSeProviderAssessorPublico"), QStringLiteral("nfse/ABRASF"));
    const auto doc =
        TNFSeRClass::DocumentoDoTexto(QStringLiteral("<NOTA><ATIVIDADE>1401</ATIVIDADE></NOTA>"));
    for (const bool item : {false, true}) {
        leiaute::Ganchos g;
        g.condicao("itemNaAtividade", [item](const leiaute::Contexto&) { return item; });
        TNFSe x;
        x.Servico.CodigoCnae = x.Servico.ItemListaServico = QStringLiteral("antes");
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        leiaute::ler(*r, doc->Root(), l, x, g);
        EXPECT_EQ(x.Servico.CodigoCnae, item ? "antes" : "1401") << item;
        EXPECT_EQ(x.Servico.ItemListaServico, item ? "1401" : "antes") << item;
    }
    EXPECT_EQ(leiaute::nomesSemDono(l, leiaute::Ganchos()),
              QStringList({QStringLiteral("teste.campos:2: itemNaAtividade"),
                           QStringLiteral("teste.campos:3: itemNaAtividade")}));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    EXPECT_THROW(leiaute::ler(*r, doc->Root(), l, x, leiaute::Ganchos()), std::exception);

    const auto gerado = [](const char* no) {
        return talvex::test::rodarGerador(
            QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
            QStringLiteral("namespace talvex::nfse::campos::teste\ngroup Nfse\n"
                           "    Numero  #1  tcStr  1  15  0  1  \"N\"\nlayout l\n  raiz\n") +
                QString::fromUtf8(no),
            {QStringLiteral("fiscal/nfse/campos_teste.h")});
    };
    for (const auto& [no, fim] :
         {std::pair{"    Nfse::Numero = Numero  readif named not doLeitor\n", "\"doLeitor\", true}"},
          std::pair{"    Nfse::Numero = Numero  when lido  readif named doLeitor\n",
                    "\"doLeitor\", false}"}}) {
        const auto g = gerado(no);
        ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
        const QString h = g.escritos.value(QStringLiteral("fiscal/nfse/campos_teste.h"));
        EXPECT_TRUE(h.contains(QLatin1String(fim))) << no << h.toStdString();
    }
    for (const char* no :
         {"    Nfse::Numero = Numero  readif named\n", "    Nfse::Numero = Numero  readif named not\n",
          "    grupo  readif named doLeitor\n"}) {
        const auto f = gerado(no);
        EXPECT_NE(f.codigo, 0) << no;
        EXPECT_TRUE(f.erro.contains(QStringLiteral("teste.campos:6"))) << no << f.erro.toStdString();
    }
}

// `| apendadoComBranco`: a street's name read after its kind's row with a blank between them, the blanks
// around the whole off (AssessorPublico's prefix and street); and a text member read from the city's code for
// it (`Ganchos::textoDoCodigo`: SmarAPD's taker abroad or not): an empty element keeps the member, a code the
// list lacks is told and keeps it too.
TEST_F(ConversoesDoLeiaute, AStreetOfTwoElementsAndATextByTheCitysCode) {
    namespace n = campos::assessorpublico::Nfse;
    const auto p = montar<pv::TRUVeNFSeProviderAssessorPublico>(
        QStringLiteral("TRUVeNFSeProviderAssessorPublico"), QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    const auto doc = [](const char* corpo) {
        return TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QString::fromUtf8(corpo)));
    };
    const leiaute::Ganchos::Conversao& rua = *leiaute::conversoesComuns().conversaoDe("apendadoComBranco");
    const std::pair<const char*, const char*> ruas[] = {
        {"<PRESTPREFIXODESC>Rua</PRESTPREFIXODESC><PRESTLOGDESC>das Flores </PRESTLOGDESC>",
         "Rua das Flores"},
        {"<PRESTPREFIXODESC/><PRESTLOGDESC>das Flores</PRESTLOGDESC>", "das Flores"},
        {"<PRESTPREFIXODESC>Rua</PRESTPREFIXODESC>", "Rua"},
        {"", ""},
    };
    for (const auto& [corpo, lido] : ruas) {
        const auto d = doc(corpo);
        QString& e = x.Prestador.Endereco.Endereco;
        e = leiaute::textoLido(d->Root(), n::PRESTPREFIXODESC);
        rua.ler(c, d->Root(), n::PRESTLOGDESC, leiaute::ref(e));
        EXPECT_EQ(e, QString::fromUtf8(lido)) << corpo;
    }
    EXPECT_EQ(rua.escrever(c, leiaute::ref(x.Prestador.Endereco.Endereco)), "");

    namespace s = campos::smarapd::Nfd;
    leiaute::Ganchos g;
    g.textoDoCodigo("tipo", {{"O", "9999999"}, {"F", "0"}, {"J", "0"}});
    const leiaute::Ganchos::Conversao& tipo = *g.conversaoDe("tipo");
    EXPECT_FALSE(tipo.escrever);
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"<tppessoa>O</tppessoa>", "9999999", false},
        {"<tppessoa>J</tppessoa>", "0", false},
        {"<tppessoa/>", "antes", false},
        {"", "antes", false},
        {"<tppessoa>o</tppessoa>", "antes", true},
    };
    for (const auto& [corpo, lido, erro] : casos) {
        QString& m = x.Tomador.Endereco.CodigoMunicipio;
        m = QStringLiteral("antes");
        const int erros = r->Erros().size();
        tipo.ler(c, doc(corpo)->Root(), s::tppessoa, leiaute::ref(m));
        EXPECT_EQ(m, QString::fromUtf8(lido)) << corpo;
        const QStringList novos = r->Erros().mid(erros);
        ASSERT_EQ(novos.size(), erro ? 1 : 0) << corpo;
        if (erro)
            EXPECT_TRUE(novos[0].contains(QLatin1String("tppessoa"))) << novos[0].toStdString();
    }
}

// `gives PATH = VALUE`: a field only read whose text present (its `readif` holding) sets a member to a value
// (SigISSWeb's "0" for Brazil's country code, its abroad flag for the taker's kind); an absent or empty
// element, or a text its `readif` weighs out, leaves the member. Never written; a fault of the line named.
TEST_F(LeituraDoLeiaute, AFieldWhoseTextGivesAValue) {
    namespace csw = campos::sigissweb;
    const auto p =
        montar<pv::TRUVeNFSeProviderSigISSWeb>(QStringLiteral("TRUVeNFSeProviderSigISSWeb"), QString());
    struct Caso {
        const char* corpo;
        int pais;
        TTipoPessoa tipo;
    };
    const Caso casos[] = {
        {"<exterior_prestacao_servico>0</exterior_prestacao_servico><exterior_dest>1</exterior_dest>", 1058,
         TTipoPessoa::tpPJforaPais},
        {"<exterior_prestacao_servico> 0 </exterior_prestacao_servico><exterior_dest>0</exterior_dest>", 1058,
         TTipoPessoa::tpPF},
        {"<exterior_prestacao_servico>1</exterior_prestacao_servico><exterior_dest/>", 76, TTipoPessoa::tpPF},
        {"<outro>0</outro>", 76, TTipoPessoa::tpPF},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.corpo);
        TNFSe x;
        x.Servico.CodigoPais = 76;
        x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const auto doc = TNFSeRClass::DocumentoDoTexto(
            QStringLiteral("<notafiscal>%1</notafiscal>").arg(QLatin1String(k.corpo)));
        leiaute::ler(*r, doc->Root(), csw::leiautes::notafiscal, x, TNFSeW_SigISSWeb::Ganchos());
        EXPECT_EQ(x.Servico.CodigoPais, k.pais);
        EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, k.tipo);
    }

    const auto gerado = [](const char* no) {
        return talvex::test::rodarGerador(
            QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
            QStringLiteral("namespace talvex::nfse::campos::teste\ngroup Nfse\n"
                           "    Numero  #1  tcStr  1  15  0  1  \"N\"\nlayout l\n  raiz\n") +
                QString::fromUtf8(no),
            {QStringLiteral("fiscal/nfse/campos_teste.h")});
    };
    const auto g = gerado("    Nfse::Numero gives Servico.CodigoPais = 1058  readif Nfse::Numero = \"0\"\n"
                          "    Nfse::Numero gives Tomador.Endereco.xPais = \"BRASIL\"\n");
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    const QString h = g.escritos.value(QStringLiteral("fiscal/nfse/campos_teste.h"));
    EXPECT_TRUE(h.contains(QStringLiteral("{ x.Servico.CodigoPais = 1058; }}"))) << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("{ x.Tomador.Endereco.xPais = QString::fromUtf8(\"BRASIL\"); }}")))
        << h.toStdString();
    for (const char* no :
         {"    raiz2 gives Numero = \"1\"\n", "    Nfse::Numero gives Numero\n",
          "    Nfse::Numero gives Numero = 1  when obra\n",
          "    Nfse::Numero gives Numero = \"1\" | digitos\n", "    Nfse::Numero gives Numero = a.b\n"}) {
        const auto f = gerado(no);
        EXPECT_NE(f.codigo, 0) << no;
        EXPECT_TRUE(f.erro.contains(QStringLiteral("teste.campos:6"))) << no << f.erro.toStdString();
    }
}

// `| semQuebrasSeDado`: a free text read without the city's line breaks only when its element holds one (EL's
// observation nested in its own element); an absent or empty element keeps what the rows before it read.
TEST_F(ConversoesDoLeiaute, AFreeTextReadOnlyWhenItsElementHoldsOne) {
    namespace csw = campos::sigissweb;
    const auto p =
        montar<pv::TRUVeNFSeProviderSigISSWeb>(QStringLiteral("TRUVeNFSeProviderSigISSWeb"), QString());
    const leiaute::Ganchos::Conversao& cv = *leiaute::conversoesComuns().conversaoDe("semQuebrasSeDado");
    const std::pair<const char*, const char*> casos[] = {
        {"<descricao>Da|prefeitura</descricao>", "Da\r\nprefeitura"},
        {"<descricao> </descricao>", "antes"},
        {"<outro>1</outro>", "antes"},
    };
    for (const auto& [corpo, lido] : casos) {
        TNFSe x;
        x.OutrasInformacoes = QStringLiteral("antes");
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
        const auto doc = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(corpo)));
        cv.ler(c, doc->Root(), csw::descricao, leiaute::ref(x.OutrasInformacoes));
        EXPECT_EQ(x.OutrasInformacoes, QString::fromUtf8(lido)) << corpo;
        EXPECT_EQ(cv.escrever(c, leiaute::ref(x.OutrasInformacoes)), QString::fromUtf8(lido));
    }
}

// `| municipioCompletado`: a city's code with the zeros some answers drop inside it put back, a full code as
// it came; a code that is no number is never made a city (it used to be read as the state's "00000"): kept as
// it came, an issued note's alert and an RPS's failure. `totalDoItem` gives the line read its total.
TEST_F(ConversoesDoLeiaute, ACitysCodeCompletedAndALinesTotal) {
    const auto p = montar<pv::TRUVeNFSeProviderAgili>(QStringLiteral("TRUVeNFSeProviderAgili"),
                                                      QStringLiteral("nfse/ABRASF"));
    const leiaute::Ganchos::Conversao& cv = *leiaute::conversoesComuns().conversaoDe("municipioCompletado");
    const talvex::dfe::Campo& campo = campos::agili::Pessoa::CodigoMunicipioIBGE;
    struct Caso {
        const char* documento;
        const char* lido;
        bool desconhecido;
    };
    const Caso casos[] = {
        {"<CodigoMunicipioIBGE>51103</CodigoMunicipioIBGE>", "5100103", false},
        {"<CodigoMunicipioIBGE>5100103</CodigoMunicipioIBGE>", "5100103", false},
        {"<CodigoMunicipioIBGE/>", "", false},
        {"<CodigoMunicipioIBGE>51a03</CodigoMunicipioIBGE>", "51a03", true},
    };
    for (const TtpXML tipo : {TtpXML::txmlNFSe, TtpXML::txmlRPS})
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.documento) + (tipo == TtpXML::txmlNFSe ? " (nota)" : " (RPS)"));
            TNFSe x;
            auto r = p->InstanciarLeitorXml(x);
            r->NFSe = &x;
            r->tpXML = tipo;
            const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
            const auto doc =
                TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.documento)));
            QString& v = x.Tomador.Endereco.CodigoMunicipio;
            cv.ler(c, doc->Root(), campo, leiaute::ref(v));
            EXPECT_EQ(v, QString::fromLatin1(k.lido));
            const QStringList& avisos = tipo == TtpXML::txmlNFSe ? r->Alertas() : r->Erros();
            EXPECT_EQ(avisos.size(), k.desconhecido ? 1 : 0) << avisos.join(u'\n').toStdString();
        }
    TNFSe x;
    x.Tomador.Endereco.CodigoMunicipio = QStringLiteral("51-1.03");
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    EXPECT_EQ(cv.escrever(c, leiaute::ref(x.Tomador.Endereco.CodigoMunicipio)), "51103");

    TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
    it.ValorUnitario = 12.5;
    it.Quantidade = 3;
    const leiaute::Contexto noItem{x, &it, *p, nullptr, r.get()};
    leiaute::conversoesComuns()
        .valorDe("totalDoItem")
        ->ler(noItem, nullptr, campos::agili::Servico::ValorServico);
    EXPECT_DOUBLE_EQ(it.ValorTotal, 37.5);
    EXPECT_ANY_THROW(leiaute::conversoesComuns()
                         .valorDe("totalDoItem")
                         ->ler(c, nullptr, campos::agili::Servico::ValorServico));
}

// `| diaOuInstante`: a day at midnight or an instant, on the city's clock when it carries no offset; empty or
// absent, no date; a text that is neither noted, never read as the day it starts with (a JSON note's
// "2024-03-05 10h" was its day, its hour lost).
TEST_F(ConversoesDoLeiaute, ADayOrAnInstant) {
    const auto p = montar<pv::TRUVeNFSeProviderSoftPlan>(QStringLiteral("TRUVeNFSeProviderSoftPlan"),
                                                         QStringLiteral("nfse"));
    const leiaute::Ganchos::Conversao& cv = *leiaute::conversoesComuns().conversaoDe("diaOuInstante");
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const QTimeZone zona = r->FusoDaCidade();
    const auto noFuso = [&zona](QDate d, QTime h) {
        return zona.isValid() ? QDateTime(d, h, zona) : QDateTime(d, h);
    };
    struct Caso {
        const char* documento;
        QDateTime lida;
        bool anotado;
    };
    const Caso casos[] = {
        {"<dataEmissao>2024-03-05</dataEmissao>", noFuso(QDate(2024, 3, 5), QTime(0, 0)), false},
        {"<dataEmissao>2024-03-05T10:20:30</dataEmissao>", noFuso(QDate(2024, 3, 5), QTime(10, 20, 30)),
         false},
        {"<dataEmissao>2024-03-05T10:20:30-02:00</dataEmissao>",
         QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::OffsetFromUTC, -7200), false},
        {"<dataEmissao/>", QDateTime(), false},
        {"", QDateTime(), false},
        {"<dataEmissao>05/03/2024</dataEmissao>", QDateTime(), true},
        {"<dataEmissao>2024-03-05 10h</dataEmissao>", QDateTime(), true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.documento);
        r->LimparErros();
        const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.documento)));
        x.DataEmissao = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        cv.ler(c, doc->Root(), campos::softplan::Rps::dataEmissao, leiaute::ref(x.DataEmissao));
        EXPECT_EQ(x.DataEmissao, k.lida);
        if (k.lida.isValid())
            EXPECT_EQ(x.DataEmissao.offsetFromUtc(), k.lida.offsetFromUtc());
        EXPECT_EQ(r->Erros().size(), k.anotado ? 1 : 0) << r->Erros().join(u'\n').toStdString();
    }
    EXPECT_ANY_THROW(leiaute::diaOuInstanteDe(QStringLiteral("2024-13-05"), QStringLiteral("Data"), zona));
}

// A code of a table read as a note's code (`tabelaDaNota`: Infisc's regime): a missing or empty element is
// the table's empty code, a known one its value; any other text kept and told, an alert in the city's note
// and a failure in an RPS; a value no row writes is the table's default.
TEST_F(CodigosDoLeiaute, ATableWhoseEmptyCodeIsAValue) {
    using Re = TnfseRegimeEspecialTributacao;
    namespace ci = campos::infisc;
    const auto p = montar<pv::TRUVeNFSeProviderISSDSF>(QStringLiteral("TRUVeNFSeProviderISSDSF"),
                                                       QStringLiteral("nfse/DSF"));
    leiaute::Ganchos g;
    g.tabelaDaNota<Re>("regime", ci::tributacao::codigos::regime);
    const leiaute::Ganchos::Conversao* cv = g.conversaoDe("regime");
    ASSERT_NE(cv, nullptr);
    TNFSe x;
    for (const auto& [valor, codigo] : {std::pair{Re::retLucroPresumido, "3"}, {Re::retEstimativa, "1"}}) {
        x.RegimeEspecialTributacao = valor;
        EXPECT_EQ(cv->escrever(leiaute::Contexto{x, nullptr, *p, nullptr, nullptr},
                               leiaute::ref(x.RegimeEspecialTributacao)),
                  QString::fromLatin1(codigo));
    }
    const struct {
        const char* corpo;
        Re lido;
        bool contado; // the text told (an alert of the note, a failure of the RPS)
    } casos[] = {
        {"", Re::retSimplesNacional, false},
        {"<regimeTrib/>", Re::retSimplesNacional, false},
        {"<regimeTrib>2</regimeTrib>", Re::retMicroempresarioEmpresaPP, false},
        {"<regimeTrib>3</regimeTrib>", Re::retLucroReal, false},
        {"<regimeTrib>7</regimeTrib>", Re::retCooperativa, true},
    };
    for (const TtpXML tipo : {TtpXML::txmlNFSe, TtpXML::txmlRPS})
        for (const auto& k : casos) {
            TNFSe lida;
            lida.RegimeEspecialTributacao = Re::retCooperativa;
            auto r = p->InstanciarLeitorXml(lida);
            r->NFSe = &lida;
            r->tpXML = tipo;
            const auto doc = TNFSeRClass::DocumentoDoTexto(
                QStringLiteral("<prest>%1</prest>").arg(QString::fromUtf8(k.corpo)));
            cv->ler(leiaute::Contexto{lida, nullptr, *p, nullptr, r.get()}, doc->Root(),
                    ci::Prest::regimeTrib, leiaute::ref(lida.RegimeEspecialTributacao));
            EXPECT_EQ(lida.RegimeEspecialTributacao, k.lido) << k.corpo;
            const QStringList contados = tipo == TtpXML::txmlNFSe ? r->Alertas() : r->Erros();
            EXPECT_EQ(contados.filter(QStringLiteral("'7'")).size(), k.contado ? 1 : 0)
                << k.corpo << ": " << contados.join(u'\n').toStdString();
        }
}

// A country by its two-letter ISO code (the shared `siglaPais`, Conam's additional fields): written as it,
// read back by it blanks aside; an empty element keeps the member, a code the table does not know kept and
// told, an alert in the city's note and a failure in an RPS.
TEST_F(CodigosDoLeiaute, ACountryByItsIsoCode) {
    const auto p = montar<pv::TRUVeNFSeProviderISSDSF>(QStringLiteral("TRUVeNFSeProviderISSDSF"),
                                                       QStringLiteral("nfse/DSF"));
    const leiaute::Ganchos::Conversao* cv = leiaute::conversoesComuns().conversaoDe("siglaPais");
    ASSERT_NE(cv, nullptr);
    TNFSe x;
    x.Tomador.Endereco.CodigoPais = 1058;
    EXPECT_EQ(cv->escrever(leiaute::Contexto{x, nullptr, *p, nullptr, nullptr},
                           leiaute::ref(x.Tomador.Endereco.CodigoPais)),
              QStringLiteral("BR"));
    const struct {
        const char* corpo;
        int lido;
        bool contado; // the text told (an alert of the note, a failure of the RPS)
    } casos[] = {
        {"", 7, false},
        {"<ConteudoCpoAdc/>", 7, false},
        {"<ConteudoCpoAdc> BR </ConteudoCpoAdc>", 1058, false},
        {"<ConteudoCpoAdc>XX</ConteudoCpoAdc>", 7, true},
    };
    for (const TtpXML tipo : {TtpXML::txmlNFSe, TtpXML::txmlRPS})
        for (const auto& k : casos) {
            TNFSe lida;
            lida.Tomador.Endereco.CodigoPais = 7;
            auto r = p->InstanciarLeitorXml(lida);
            r->NFSe = &lida;
            r->tpXML = tipo;
            const auto doc = TNFSeRClass::DocumentoDoTexto(
                QStringLiteral("<Reg40Item>%1</Reg40Item>").arg(QString::fromUtf8(k.corpo)));
            cv->ler(leiaute::Contexto{lida, nullptr, *p, nullptr, r.get()}, doc->Root(),
                    campos::conam::Reg40::ConteudoCpoAdc, leiaute::ref(lida.Tomador.Endereco.CodigoPais));
            EXPECT_EQ(lida.Tomador.Endereco.CodigoPais, k.lido) << k.corpo;
            const QStringList contados = tipo == TtpXML::txmlNFSe ? r->Alertas() : r->Erros();
            EXPECT_EQ(contados.filter(QStringLiteral("XX")).size(), k.contado ? 1 : 0)
                << k.corpo << ": " << contados.join(u'\n').toStdString();
        }
}

// A date whose city writes a blank mask for none (`dataComMascaraLida`: Conam's "/  /"): the mask and an
// empty element are no date, noted for nothing; any other text that is no date is noted with its element,
// never taken for a date nor for the mask.
TEST_F(LeituraDoLeiaute, ADateWithTheCitysBlankMask) {
    namespace s4 = campos::smart4::Rps;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto leitor = p->InstanciarLeitorXml(x);
    leitor->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, leitor.get()};
    struct Caso {
        const char* texto;
        QDateTime esperada; // in the city's zone; invalid: none
        bool falha;
    };
    const Caso casos[] = {
        {"05/03/2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), false},
        {"05/03/2024 10:20", QDateTime(QDate(2024, 3, 5), QTime(10, 20)), false},
        {" /  / ", QDateTime(), false},
        {"", QDateTime(), false},
        {"/ /", QDateTime(), true},
        {"00/00/0000", QDateTime(), true},
        {"31/02/2024", QDateTime(), true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        const int antes = leitor->Erros().size();
        const auto doc = TNFSeRClass::DocumentoDoTexto(
            QStringLiteral("<NOTA><DATAEMISSAO>%1</DATAEMISSAO></NOTA>").arg(QLatin1String(k.texto)));
        const QDateTime lida = leiaute::dataComMascaraLida(c, doc->Root(), s4::DATAEMISSAO, "/  /");
        const QTimeZone fuso = leitor->FusoDaCidade();
        EXPECT_EQ(lida,
                  k.esperada.isValid() ? QDateTime(k.esperada.date(), k.esperada.time(), fuso) : QDateTime());
        EXPECT_EQ(leitor->Erros().mid(antes).filter(QStringLiteral("DATAEMISSAO")).size(), k.falha ? 1 : 0);
    }
}

// A day and its time beside it on the workstation's clock (`diaEHoraLocal`): the formats tried in order, the
// day's first characters only when asked, a time no format reads an error or (for a city that asks) an
// alert with the day at midnight, the competence taking the day when given; an empty day keeps the members.
TEST_F(LeituraDoLeiaute, ADayAndItsTimeOnTheWorkstationsClock) {
    namespace id = campos::infisc::Id;
    const auto p = montar<pv::TRUVeNFSeProviderWebFisco>(QStringLiteral("TRUVeNFSeProviderWebFisco"),
                                                         QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto leitor = p->InstanciarLeitorXml(x);
    leitor->NFSe = &x;
    leitor->tpXML = TtpXML::txmlNFSe;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, leitor.get()};
    const auto emissao = [](const leiaute::Contexto& k) -> QDateTime& { return k.nota.DataEmissao; };
    const auto curta = leiaute::diaEHoraLocal(
        emissao, id::hEmi,
        {.dias = {QStringLiteral("yyyy-MM-dd")},
         .horas = {QStringLiteral("h:mm:ss"), QStringLiteral("h:mm")},
         .diaAte = 10,
         .dia = [](const leiaute::Contexto& k) -> QDateTime& { return k.nota.Competencia; }});
    const auto livre =
        leiaute::diaEHoraLocal(emissao, id::hEmi,
                               {.dias = {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd")},
                                .horas = {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")},
                                .horaAlerta = true});
    const QDateTime antes(QDate(2001, 1, 1), QTime(0, 0));
    const QDate dia(2024, 3, 5);
    struct Caso {
        bool curta;
        const char* dia;
        const char* hora;
        QDateTime emissao, competencia;
        const char* falha; // the element of the failure noted, if any
        bool alerta;
    };
    const Caso casos[] = {
        {true, "2024-03-05", "9:41", QDateTime(dia, QTime(9, 41)), QDateTime(dia, QTime(0, 0)), nullptr,
         false},
        {true, "2024-03-05T00:00:00", " 09:41:30 ", QDateTime(dia, QTime(9, 41, 30)),
         QDateTime(dia, QTime(0, 0)), nullptr, false},
        {true, "2024-03-05", "", QDateTime(dia, QTime(0, 0)), QDateTime(dia, QTime(0, 0)), nullptr, false},
        {true, "2024-03-05", "9h41", QDateTime(dia, QTime(0, 0)), QDateTime(dia, QTime(0, 0)), "hEmi", false},
        {true, "", "10:00", antes, antes, nullptr, false},
        {true, "05/03/2024", "10:00", antes, antes, "dEmi", false},
        {false, "2024/03/05", "10:20", QDateTime(dia, QTime(10, 20)), antes, nullptr, false},
        {false, "2024-03-05", "9:41", QDateTime(dia, QTime(0, 0)), antes, nullptr, true},
        {false, "2024-03-05x", "10:20", antes, antes, "dEmi", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.dia) + " " + k.hora);
        x.DataEmissao = x.Competencia = antes;
        leitor->LimparErros();
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<Id><dEmi>%1</dEmi><hEmi>%2</hEmi></Id>")
                                              .arg(QLatin1String(k.dia), QLatin1String(k.hora)));
        (k.curta ? curta : livre)(c, doc->Root(), id::dEmi);
        EXPECT_EQ(x.DataEmissao, k.emissao);
        EXPECT_EQ(x.Competencia, k.competencia);
        EXPECT_EQ(leitor->Erros().size(), k.falha ? 1 : 0) << leitor->Erros().join(u'\n').toStdString();
        if (k.falha && !leitor->Erros().isEmpty())
            EXPECT_TRUE(leitor->Erros()[0].contains(QLatin1String(k.falha)))
                << leitor->Erros()[0].toStdString();
        EXPECT_EQ(leitor->Alertas().filter(QStringLiteral("hEmi")).size(), k.alerta ? 1 : 0);
    }
}

// `textoLidoPor`: a text member read as a function of its element's text; an absent element is an empty
// text, kept instead (with an empty one) only when the reading is of a text given.
TEST_F(ConversoesDoLeiaute, ATextReadThroughAFunctionOfIt) {
    namespace cl = campos::isslencois;
    const auto p = montar<pv::TRUVeNFSeProviderISSLencois>(QStringLiteral("TRUVeNFSeProviderISSLencois"),
                                                           QStringLiteral("nfse/ABRASF"));
    const leiaute::TextoConvertido maiusculo = [](const leiaute::Contexto&, const QString& t) {
        return QLatin1Char('[') + t.toUpper() + QLatin1Char(']');
    };
    struct Caso {
        const char* corpo;
        bool seDado;
        const char* lido;
    };
    const Caso casos[] = {
        {"<Nome>ab c</Nome>", false, "[AB C]"},
        {"<Nome>ab c</Nome>", true, "[AB C]"},
        {"<Nome/>", false, "[]"},
        {"<Nome/>", true, "antes"},
        {"<outro>x</outro>", false, "[]"},
        {"<outro>x</outro>", true, "antes"},
    };
    for (const Caso& k : casos) {
        TNFSe x;
        x.Tomador.RazaoSocial = QStringLiteral("antes");
        auto r = p->InstanciarLeitorXml(x);
        r->NFSe = &x;
        const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
        const auto doc =
            TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.corpo)));
        leiaute::textoLidoPor(maiusculo, k.seDado)(c, doc->Root(), cl::Rps::Nome,
                                                   leiaute::ref(x.Tomador.RazaoSocial));
        EXPECT_EQ(x.Tomador.RazaoSocial, QString::fromLatin1(k.lido)) << k.corpo << " " << k.seDado;
    }
}

// A code of a fixed width (`lidaNaLargura`: IPM's service item of four characters, its activity of nine),
// blanks aside, cut or filled with zeros on the left; with `seDado` an element without a text keeps the
// member. A member one code marks (`marca`: a cancelled note's "C"): only that code sets it. And an item's
// description of the list, found by the code as the row before it read it.
TEST_F(ConversoesDoLeiaute, AFixedWidthCodeAMarkingCodeAndAnItemsDescription) {
    namespace ci = campos::ipm;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    const auto doc = [](const char* corpo) {
        return TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(corpo)));
    };
    struct Caso {
        const char* corpo;
        int largura;
        bool seDado;
        const char* lido;
    };
    const Caso casos[] = {
        {"<codigo_item_lista_servico> 702 </codigo_item_lista_servico>", 4, false, "0702"},
        {"<codigo_item_lista_servico>070201</codigo_item_lista_servico>", 4, false, "0702"},
        {"<codigo_item_lista_servico/>", 4, false, "0000"},
        {"<outro>1</outro>", 4, false, "0000"},
        {"<codigo_item_lista_servico>  </codigo_item_lista_servico>", 9, true, "antes"},
        {"<outro>1</outro>", 9, true, "antes"},
        {"<codigo_item_lista_servico>6201501</codigo_item_lista_servico>", 9, true, "006201501"},
    };
    for (const Caso& k : casos) {
        QString v = QStringLiteral("antes");
        leiaute::lidaNaLargura(k.largura, k.seDado)(c, doc(k.corpo)->Root(),
                                                    ci::Item::codigo_item_lista_servico, leiaute::ref(v));
        EXPECT_EQ(v, QString::fromLatin1(k.lido)) << k.corpo << " " << k.largura;
    }

    leiaute::Ganchos g;
    leiaute::marca(g, "cancelada", "C", TStatusNFSe::snCancelado);
    const leiaute::Ganchos::Conversao& cv = *g.conversaoDe("cancelada");
    const std::pair<const char*, TStatusNFSe> marcas[] = {
        {"<situacao>C</situacao>", TStatusNFSe::snCancelado},
        {"<situacao> C </situacao>", TStatusNFSe::snCancelado},
        {"<situacao>N</situacao>", TStatusNFSe::snSubstituido},
        {"<situacao>CC</situacao>", TStatusNFSe::snSubstituido},
        {"<situacao/>", TStatusNFSe::snSubstituido},
        {"<outro>C</outro>", TStatusNFSe::snSubstituido},
    };
    for (const auto& [corpo, esperado] : marcas) {
        TStatusNFSe s = TStatusNFSe::snSubstituido;
        cv.ler(c, doc(corpo)->Root(), ci::NF::situacao, leiaute::ref(s));
        EXPECT_EQ(s, esperado) << corpo;
        EXPECT_EQ(cv.escrever(c, leiaute::ref(s)), "C");
    }

    r->SetParamsTab({QStringLiteral("[0702]"), QStringLiteral("Descricao=Programação")});
    TItemServicoCollectionItem& item = *x.Servico.ItemServico.New();
    leiaute::Contexto ce = c;
    ce.item = &item;
    const auto lerItem = [&](const char* corpo) {
        leiaute::lidaNaLargura(4)(ce, doc(corpo)->Root(), ci::Item::codigo_item_lista_servico,
                                  leiaute::ref(item.ItemListaServico));
        leiaute::descricaoDoItemLida()(ce, doc(corpo)->Root(), ci::Item::codigo_item_lista_servico);
    };
    lerItem("<codigo_item_lista_servico>702</codigo_item_lista_servico>");
    EXPECT_EQ(item.xItemListaServico, "Programação");
    lerItem("<codigo_item_lista_servico>1401</codigo_item_lista_servico>");
    EXPECT_EQ(item.xItemListaServico, "")
        << "the description of the code read, none kept from the item before";
}

// A party's kind read as the city writes it (`tabelaLiteral` over a table kept `apart`, IPM's taker kinds):
// a row's code in its own case is its value, an empty or absent element the empty code's, another text (the
// same letter in another case too) noted with the member kept; the document's digits at the width the kind
// beside it gives, as they are for a kind none gives; a company of the provider's city by its city code. A
// table kept apart is no provider's conversion.
TEST_F(LeituraDoLeiaute, AKindReadInTheCitysCaseAndTheDocumentAtItsWidth) {
    namespace ci = campos::ipm;
    const auto p = montar<pv::TRUVeNFSeProviderIPM>(QStringLiteral("TRUVeNFSeProviderIPM"),
                                                    QStringLiteral("nfse/ABRASF"));
    TNFSe x;
    auto r = p->InstanciarLeitorXml(x);
    r->NFSe = &x;
    const leiaute::Contexto c{x, nullptr, *p, nullptr, r.get()};
    leiaute::Ganchos g;
    leiaute::tabelaLiteral<TTipoPessoa>(g, "tipo", ci::codigos::tipoTomador);
    const auto documento = leiaute::digitosNaLarguraDoTipo(ci::Tomador::tipo, {{"F", 11}, {"J", 14}});
    struct Caso {
        const char* corpo;
        TTipoPessoa tipo;
        const char* doc;
        bool notado;
    };
    using T = TTipoPessoa;
    const Caso casos[] = {
        {"<tipo>F</tipo><cpfcnpj>123.456.789-09</cpfcnpj>", T::tpPF, "12345678909", false},
        {"<tipo> J </tipo><cpfcnpj>876543210001</cpfcnpj>", T::tpPJdoMunicipio, "00876543210001", false},
        {"<tipo>J</tipo><cpfcnpj>123456780001950</cpfcnpj>", T::tpPJdoMunicipio, "12345678000195", false},
        {"<tipo/><cpfcnpj>1</cpfcnpj>", T::tpPF, "1", false},
        {"<cpfcnpj/>", T::tpPF, "", false},
        {"<tipo>j</tipo><cpfcnpj>876543210001</cpfcnpj>", T::tpPJforaPais, "876543210001", true},
        {"<tipo>E</tipo><cpfcnpj>X-12</cpfcnpj>", T::tpPJforaPais, "12", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.corpo);
        TTipoPessoa tipo = T::tpPJforaPais;
        QString doc;
        const int erros = r->Erros().size();
        const auto d = TNFSeRClass::DocumentoDoTexto(QStringLiteral("<g>%1</g>").arg(QLatin1String(k.corpo)));
        g.conversaoDe("tipo")->ler(c, d->Root(), ci::Tomador::tipo, leiaute::ref(tipo));
        documento(c, d->Root(), ci::Tomador::cpfcnpj, leiaute::ref(doc));
        EXPECT_EQ(tipo, k.tipo);
        EXPECT_EQ(doc, QString::fromLatin1(k.doc));
        EXPECT_EQ(r->Erros().size() - erros, k.notado ? 1 : 0) << r->Erros().join(u'\n').toStdString();
    }

    x.Prestador.Endereco.CodigoMunicipio = QStringLiteral("4202404");
    const std::tuple<T, const char*, T> empresas[] = {
        {T::tpPJforaMunicipio, "4202404", T::tpPJdoMunicipio},
        {T::tpPJdoMunicipio, "4208203", T::tpPJforaMunicipio},
        {T::tpPF, "4208203", T::tpPF},
    };
    for (const auto& [lido, cidade, esperado] : empresas) {
        x.Tomador.IdentificacaoTomador.Tipo = lido;
        x.Tomador.Endereco.CodigoMunicipio = QString::fromLatin1(cidade);
        leiaute::empresaDoMunicipioLida()(c, nullptr, ci::Tomador::tipo);
        EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, esperado) << cidade;
    }

    const auto gerado = talvex::test::rodarGerador(
        QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
        QStringLiteral("namespace talvex::nfse::campos::teste\ncodes sn TnfseSimNao\n  snSim  1\n"
                       "codes kinds TTipoPessoa trim apart\n  tpPF  F\n"),
        {QStringLiteral("fiscal/nfse/campos_teste.h")});
    ASSERT_EQ(gerado.codigo, 0) << gerado.erro.toStdString();
    const QString h = gerado.escritos.value(QStringLiteral("fiscal/nfse/campos_teste.h"));
    EXPECT_TRUE(h.contains(QStringLiteral("TabelaCodigos kinds{")) &&
                h.contains(QStringLiteral("todas_[] = {&sn};")))
        << h.toStdString();
}

// What only the city writes tells its document (`algumComTexto`): any of the fields with a text, blanks
// aside; none of them, an empty one or no element at all tells nothing.
TEST(LeiauteProprio, AnyOfTheFieldsWithAText) {
    namespace f = campos::ipm::NF;
    const std::pair<const char*, bool> casos[] = {
        {"<nf><codigo_autenticidade>AB1</codigo_autenticidade></nf>", true},
        {"<nf><numero_nfse> </numero_nfse><chave_acesso_nfse_nacional/></nf>", false},
        {"<nf><numero>77</numero></nf>", false},
    };
    for (const auto& [xml, esperado] : casos) {
        const auto doc = TNFSeRClass::DocumentoDoTexto(QString::fromLatin1(xml));
        EXPECT_EQ(leiaute::algumComTexto(doc->Root(), {&f::numero_nfse, &f::codigo_autenticidade,
                                                       &f::chave_acesso_nfse_nacional}),
                  esperado)
            << xml;
    }
    EXPECT_FALSE(leiaute::algumComTexto(nullptr, {&f::numero_nfse}));
}
