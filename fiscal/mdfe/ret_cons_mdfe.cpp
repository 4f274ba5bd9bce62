/*
 * Turns the text in XmlRetorno into fields for two query answers. Both LerXml methods hand
 * lerMensagem a lambda that receives the root element: it fills the common head through cabecalho
 * and then reads what is particular to that answer. For a single manifest that is the key, a
 * protocol that depends on cStat, and the events; for the open manifests it is one item per
 * infMDFe. XmlRetorno must be set before the call, and FErro is passed along for the failure text.
 */
#include "fiscal/mdfe/ret_cons_mdfe.h"

#include "fiscal/dfe/campos_evento.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/leitura_consulta.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/mdfe/campos_evento.h"
#include "fiscal/mdfe/campos_fim.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "platform/xml/xml_document.h"

namespace RUVeMDFe {

namespace {

namespace d = talvex::dfe;
namespace R = talvex::mdfe::leitura;
namespace p = talvex::mdfe::campos::infProt;
namespace ret = talvex::mdfe::campos::evento::retEvento;
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The heads of both answers.
// clang-format off
constexpr Campo cUF{"BR05", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF"};
constexpr Campo campoChMDFe = talvex::mdfe::campos::evento::infEvento::chMDFe.comId("BR06");
constexpr Campo nProtDTe{"BR08", "nProtDTe", T::tcStr, 1, 40, 1, 1, ""};
constexpr Campo dhProt{"BR09", "dhProt", T::tcStr, 25, 25, 1, 1, ""};
constexpr Campo nProt{"BR10", "nProt", T::tcStr, 15, 15, 1, 1, ""};
// clang-format on

// The protocol's numbers are strict, its instant read as the frame reads it.
const d::LeituraDaResposta leituraDaResposta{
    [](const TRUVeXmlNode* no, const Campo& c) { return R::inteiro(no, c); },
    [](const TRUVeXmlNode* no, const Campo& c) { return d::instante(no, c); }};

// A must have versao, verAplic, tpAmb, cUF, cStat and xMotivo. The environment is converted before
// the numbers, so a refusal there leaves cUF, cStat and xMotivo as they were before the call.
template <class A> void cabecalho(const TRUVeXmlNode* raiz, A& a) {
    a.versao = d::atributo(raiz, "versao").trimmed();
    a.verAplic = d::texto(raiz, ret::verAplic);
    // Strict: an answer without its environment is no answer.
    a.tpAmb = StrToTipoAmbiente(d::texto(raiz, ret::tpAmb));
    a.cUF = R::inteiro(raiz, cUF);
    a.cStat = R::inteiro(raiz, ret::cStat);
    a.xMotivo = d::texto(raiz, ret::xMotivo);
}

} // namespace

TRetConsSitMDFe::TRetConsSitMDFe(const QString& AVersao)
    : FprotMDFe(std::make_unique<TProcDFe>(AVersao,
                                           QStringLiteral("xmlns=\"%1\"").arg(QLatin1String(kNamespaceMDFe)),
                                           QStringLiteral("mdfeProc"), QStringLiteral("MDFe"))) {}

// Defined here because deleting FprotMDFe needs the full TProcDFe, which the header only
// forward-declares.
TRetConsSitMDFe::~TRetConsSitMDFe() = default;

bool TRetConsSitMDFe::LerXml() {
    return d::lerMensagem(XmlRetorno, FErro, [this](const TRUVeXmlNode* raiz) {
        cabecalho(raiz, *this);
        chMDFe = d::texto(raiz, campoChMDFe);
        // cStat must already be read. With any other code, such as 217, the protocol, XMLprotMDFe
        // and procInfraSA are not touched, while the events below are still read.
        if (cStat == 100 || cStat == 101 || cStat == 132) {
            const TRUVeXmlNode* infra = nullptr;
            if (const TRUVeXmlNode* prot = d::lerProtocoloDaConsulta(
                    raiz, "protMDFe", p::chMDFe, leituraDaResposta, *FprotMDFe, XMLprotMDFe))
                infra = d::filho(prot, "procInfraSA");
            // The published answer carries the infrastructure protocol beside protMDFe; some place it inside.
            if (!infra)
                infra = d::filho(raiz, "procInfraSA");
            if (infra) {
                procInfraSA.nProtDTe = d::texto(infra, nProtDTe);
                procInfraSA.dhProt = d::instante(infra, dhProt);
            }
        }
        // A fresh list keeps a second read from adding to the first; pointers got earlier from
        // procEventoMDFe() dangle from here on.
        FprocEventoMDFe = std::make_unique<TRetEventoMDFeCollection>();
        d::lerEventosDaConsulta(raiz, "procEventoMDFe", "MDF-e", *FprocEventoMDFe,
                                &TRetEventoMDFeCollectionItem::RetEventoMDFe);
        return true;
    });
}

// The old list is replaced only after the head was read, so a failure in cabecalho keeps it.
bool TRetConsMDFeNaoEnc::LerXml() {
    return d::lerMensagem(XmlRetorno, FErro, [this](const TRUVeXmlNode* raiz) {
        cabecalho(raiz, *this);
        FInfMDFe = std::make_unique<TRetInfMDFeCollection>();
        // By namespace and local name, as every other element: a prefixed entry is an open manifest too.
        for (const TRUVeXmlNode* inf : d::filhos(raiz, "infMDFe")) {
            TRetInfMDFeCollectionItem* it = FInfMDFe->New();
            it->chMDFe = d::texto(inf, campoChMDFe);
            it->nProt = d::texto(inf, nProt);
        }
        return true;
    });
}

} // namespace RUVeMDFe
