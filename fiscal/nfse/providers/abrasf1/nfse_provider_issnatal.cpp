#include "fiscal/nfse/providers/abrasf1/nfse_provider_issnatal.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/campos_issnatal.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse {

namespace {

using T = TRUVeTipoCampo;

// The NBS code the city's newer layout adds to the RPS service.
constexpr Campo kCodigoNbs{"#32", "CodigoNbs", T::tcStr, 1, 9, 0, 1, "Código NBS"};

// The note's summary closing the IBS/CBS group: every value required, amounts of up to 15 and percentages
// of up to 7 characters.
namespace resumo = campos::issnatal;

} // namespace

TNFSeW_ABRASFv1::No TNFSeW_ISSNatal::GerarServico() {
    No servico = TNFSeW_ABRASFv1::GerarServico();
    // Only with a code: an empty element is refused by the city's package and by the city.
    if (auto nbs = talvex::dfe::escreverCampo(*this, kCodigoNbs,
                                              talvex::text::onlyDigits(NFSe->Servico.CodigoNBS), 0))
        servico->AppendChild(std::move(nbs));
    if (NFSe->IBSCBS.Informado())
        servico->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return servico;
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_ISSNatal::GerarIBSCBS(TIBSCBSDPS& IBSCBS) {
    namespace r = resumo;
    std::unique_ptr<TRUVeXmlNode> grupo = TNFSeW_ABRASFv1::GerarIBSCBS(IBSCBS);
    const TIBSCBSNfse& n = NFSe->infNFSe.IBSCBS;
    GrupoWriter g(*this, QStringLiteral("resumo"));
    g.campo(r::cLocalidadeIncid, n.cLocalidadeIncid, 1);
    g.campo(r::xLocalidadeIncid, n.xLocalidadeIncid, 1);
    g.campo(r::pRedutor, n.pRedutor, 1);
    const auto trio = [this](const char* tag, const Campo& c1, double a1, const Campo& c2, double a2,
                             const Campo& c3, double a3) {
        GrupoWriter x(*this, QString::fromLatin1(tag));
        x.campo(c1, a1, 1);
        x.campo(c2, a2, 1);
        x.campo(c3, a3, 1);
        return x.fechar();
    };
    GrupoWriter v(*this, QStringLiteral("valores"));
    v.campo(r::vBC, n.valores.vBC, 1);
    v.anexar(trio("uf", r::pIBSUF, n.valores.uf.pIBSUF, r::pRedAliqUF, n.valores.uf.pRedAliqUF,
                  r::pAliqEfetUF, n.valores.uf.pAliqEfetUF));
    v.anexar(trio("mun", r::pIBSMun, n.valores.mun.pIBSMun, r::pRedAliqMun, n.valores.mun.pRedAliqMun,
                  r::pAliqEfetMun, n.valores.mun.pAliqEfetMun));
    v.anexar(trio("fed", r::pCBS, n.valores.fed.pCBS, r::pRedAliqCBS, n.valores.fed.pRedAliqCBS,
                  r::pAliqEfetCBS, n.valores.fed.pAliqEfetCBS));
    g.anexar(v.fechar());
    const TtotCIBS& t = n.totCIBS;
    GrupoWriter tot(*this, QStringLiteral("totCIBS"));
    tot.campo(r::vTotNF, t.vTotNF, 1);
    GrupoWriter ibs(*this, QStringLiteral("gIBS"));
    ibs.campo(r::vIBSTot, t.gIBS.vIBSTot, 1);
    const auto par = [this](const char* tag, const Campo& c1, double a1, const Campo& c2, double a2) {
        GrupoWriter x(*this, QString::fromLatin1(tag));
        x.campo(c1, a1, 1);
        x.campo(c2, a2, 1);
        return x.fechar();
    };
    ibs.anexar(par("gIBSUFTot", r::vDifUF, t.gIBS.gIBSUFTot.vDifUF, r::vIBSUF, t.gIBS.gIBSUFTot.vIBSUF));
    ibs.anexar(
        par("gIBSMunTot", r::vDifMun, t.gIBS.gIBSMunTot.vDifMun, r::vIBSMun, t.gIBS.gIBSMunTot.vIBSMun));
    tot.anexar(ibs.fechar());
    tot.anexar(par("gCBS", r::vDifCBS, t.gCBS.vDifCBS, r::vCBS, t.gCBS.vCBS));
    g.anexar(tot.fechar());
    grupo->AppendChild(g.fechar());
    return grupo;
}

namespace providers {

void TRUVeNFSeProviderISSNatal::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    // The city's package predates the NBS code and the IBS/CBS group of its newer layout: an RPS that
    // carries them is checked by the city alone; every other message is held to the package.
    static const QRegularExpression novos(QStringLiteral("<(\\w+:)?(CodigoNbs|IBSCBS)[\\s/>]"));
    if ((AMetodo == TMetodo::tmRecepcionar || AMetodo == TMetodo::tmGerar) &&
        novos.match(R.ArquivoEnvio).hasMatch())
        return;
    TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, AMetodo);
}

} // namespace providers

} // namespace talvex::nfse
