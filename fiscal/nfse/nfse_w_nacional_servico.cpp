// The service and values groups of the national DPS writer.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf_reforma.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_w_nacional.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace nac = campos::nacional;
namespace ib = campos;

namespace {

// The maximum of a repeated element, said once when passed; every item is still written.
void alertaMaximo(TRUVeXmlWriter& w, const talvex::dfe::Campo& c, int quantidade) {
    // The maximum itself is accepted: with a limit of 10, ten items pass in silence and eleven
    // raise the alert. Callers pass the full count after their loop, which keeps it to a single
    // alert.
    if (quantidade > c.ocorrenciasMax)
        w.wAlerta(c.idTexto(), c.tagTexto(), c.descricaoTexto(),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                      QString::number(c.ocorrenciasMax));
}

// GerarVDedRed alerts above this count but does not cut the list.
constexpr int kMaxDocDedRed = 1000;

} // namespace

// The optional groups decide for themselves whether they exist and return null when they have no
// data. The work is the exception: GerarObra builds its element in every case, so ObraInformada
// has to be asked first. The lsadppu group belongs to layout 1.00 only.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarServ() {
    GrupoWriter g(*this, QStringLiteral("serv"));
    g.anexar(GerarLocPrest());
    g.anexar(GerarCServ());
    g.anexar(GerarComExt());
    if (versao100())
        g.anexar(GerarLsadppu());
    if (ObraInformada())
        g.anexar(GerarObra());
    g.anexar(GerarAtvEvento());
    g.anexar(GerarInfoCompl());
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarLocPrest() {
    namespace l = nac::locPrest;
    const TDadosServico& s = NFSe->Servico;
    GrupoWriter g(*this, QStringLiteral("locPrest"));
    // City and country exclude each other. A filled city code wins, and the country is converted
    // to its two-letter code only when there is no city.
    if (!s.CodigoMunicipio.isEmpty())
        g.campo(l::cLocPrestacao, s.CodigoMunicipio, 1);
    else
        g.campo(l::cPaisPrestacao, CodigoPaisToSiglaISO2(s.CodigoPais), 1);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarCServ() {
    namespace c = nac::cServ;
    const TDadosServico& s = NFSe->Servico;
    GrupoWriter g(*this, QStringLiteral("cServ"));
    g.campo(c::cTribNac, s.ItemListaServico);
    g.campo(c::cTribMun, s.CodigoTributacaoMunicipio);
    QString descricao = s.Discriminacao;
    // The user's line-break marker is exchanged for the provider's on a local copy, so the note
    // keeps its text. The test for an empty marker matters: QString::replace with an empty search
    // text would insert the replacement throughout the description.
    const QString marca = Opcoes().QuebraLinha;
    if (!marca.isEmpty())
        descricao.replace(marca, Provider().GetConfigGeral().QuebradeLinha);
    g.campo(c::xDescServ, descricao);
    g.campo(c::cNBS, s.CodigoNBS);
    g.campo(c::cIntContrib, s.CodigoInterContr);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarComExt() {
    namespace c = nac::comExt;
    const TComExterior& x = NFSe->Servico.comExt;
    // The currency code decides whether the group exists; other foreign-trade data filled without
    // it is not written. The shared builder receives this layout's own vServMoeda entry, the one
    // field passed in by the caller.
    if (x.tpMoeda < 1)
        return nullptr;
    return talvex::nfse::reforma::GerarComExt(*this, x, c::vServMoeda);
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarLsadppu() {
    namespace l = nac::lsadppu;
    const TLocacao& x = NFSe->Servico.Locacao;
    // The extension stands for the whole group: a category, object or number of poles without it
    // produces nothing.
    if (x.extensao.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("lsadppu"));
    g.campo(l::categ, categToStr(x.categ));
    g.campo(l::objeto, objetoToStr(x.objeto));
    g.campo(l::extensao, x.extensao);
    g.campo(l::nPostes, x.nPostes);
    return g.fechar();
}

bool TNFSeW_PadraoNacional::ObraInformada() const {
    const TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
    // One of the three is enough. GerarServ relies on this answer, since GerarObra does not check
    // for an empty work.
    return !c.CodigoObra.isEmpty() || c.Cib > 0 || !c.Endereco.CEP.isEmpty();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarObra() {
    namespace o = nac::obra;
    const TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
    GrupoWriter g(*this, QStringLiteral("obra"));
    if (versao100()) {
        // The first layout takes one of the work's code, its registration or its address.
        if (!c.CodigoObra.isEmpty())
            g.campo(o::cObra, c.CodigoObra);
        else if (!c.Endereco.CEP.isEmpty())
            g.anexar(GerarEndObra());
        else
            g.campo(o::v100::inscImobFisc, c.inscImobFisc);
        return g.fechar();
    }
    // From here on the property registration is offered alongside the identification instead of
    // being one of the alternatives, as it is in layout 1.00.
    g.campo(o::inscImobFisc, c.inscImobFisc);
    // One identification is written, by priority: the work's code, then the CIB, then the address.
    // The CIB is kept as a number and loses its leading zeros, so it is padded back to eight
    // digits: 12345 becomes "00012345".
    if (!c.CodigoObra.isEmpty())
        g.campo(o::cObra, c.CodigoObra);
    else if (c.Cib >= 1)
        g.campo(o::cCIB, QString::number(c.Cib).rightJustified(8, QLatin1Char('0')));
    else
        g.anexar(GerarEndObra());
    return g.fechar();
}

// Only the first child depends on the flag: the endExt group for a foreign address, the CEP for a
// national one. The street fields that follow are common to both. The national CEP loses its
// punctuation, "88.015-200" becoming "88015200", while GerarEndExterior passes the postal code on
// as it was typed.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::gerarEnderecoSimples(const TEndereco& e, bool exterior) {
    GrupoWriter g(*this, QStringLiteral("end"));
    if (exterior)
        g.anexar(GerarEndExterior(e));
    else
        g.campo(ib::end::CEP, e.CEP.trimmed().remove(QLatin1Char('-')).remove(QLatin1Char('.')));
    g.campo(ib::end::xLgr, e.Endereco);
    g.campo(ib::end::nro, e.Numero);
    g.campo(ib::end::xCpl, e.Complemento);
    g.campo(ib::end::xBairro, e.Bairro);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarEndObra() {
    const TEndereco& e = NFSe->ConstrucaoCivil.Endereco;
    // An unset country (0) counts as Brazil (1058), so an address with no country takes the CEP
    // form.
    return gerarEnderecoSimples(e, e.CodigoPais != 0 && e.CodigoPais != 1058);
}

// The group reuses the national address fields: CEP carries the foreign postal code and UF the
// state, province or region. No country is written, even though the callers chose this form by
// looking at the country code.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarEndExterior(const TEndereco& e) {
    GrupoWriter g(*this, QStringLiteral("endExt"));
    g.campo(ib::endExt::cEndPost, e.CEP);
    g.campo(ib::endExt::xCidade, e.xMunicipio);
    g.campo(ib::endExt::xEstProvReg, e.UF);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarEndEvento() {
    // Foreign only for a country other than Brazil, as the work's address: a Brazilian event has its UF too.
    const TEndereco& e = NFSe->Servico.Evento.Endereco;
    return gerarEnderecoSimples(e, e.CodigoPais != 0 && e.CodigoPais != 1058);
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarAtvEvento() {
    namespace a = nac::atvEvento;
    const TEvento& x = NFSe->Servico.Evento;
    // An event without a name is taken as no event, even if its dates or address are filled.
    if (x.xNome.isEmpty())
        return nullptr;
    const bool v100 = versao100();
    GrupoWriter g(*this, QStringLiteral("atvEvento"));
    // The two layouts give the same value different element names, so the field entry is chosen by
    // version. The event's identifier below follows the same pattern.
    g.campo(v100 ? a::v100::desc : a::xNome, x.xNome);
    // Only the calendar date is kept: an event starting on 2025-03-10 at 20:00 is written as
    // 2025-03-10.
    g.campo(a::dtIni, x.dtIni.date().toString(Qt::ISODate));
    g.campo(a::dtFim, x.dtFim.date().toString(Qt::ISODate));
    // The identifier takes the place of the address; when both are filled, the address is not
    // written.
    if (!x.idAtvEvt.isEmpty())
        g.campo(v100 ? a::v100::id : a::idAtvEvt, x.idAtvEvt);
    else
        g.anexar(GerarEndEvento());
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarInfoCompl() {
    namespace i = nac::infoCompl;
    const TinfoCompl& x = NFSe->Servico.infoCompl;
    const bool v100 = versao100();
    // Order data counts only outside layout 1.00, which has no fields for it here. Without the
    // version test, a 1.00 note holding nothing but an order number would get an empty infoCompl
    // group.
    const bool pedido = !v100 && (!x.xPed.isEmpty() || x.gItemPed.Count() > 0);
    if (x.idDocTec.isEmpty() && x.docRef.isEmpty() && x.xInfComp.isEmpty() && !pedido)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("infoCompl"));
    g.campo(i::idDocTec, x.idDocTec);
    g.campo(i::docRef, x.docRef);
    if (!v100) {
        g.campo(i::xPed, x.xPed);
        if (x.gItemPed.Count() > 0) {
            // The items go into a group of their own, which is closed and attached before xInfComp
            // is written, because the order of these calls is the order of the elements.
            GrupoWriter p(*this, QStringLiteral("gItemPed"));
            for (int k = 0; k < x.gItemPed.Count(); ++k)
                p.campo(i::xItemPed, x.gItemPed[k]->xItemPed, 1);
            alertaMaximo(*this, i::xItemPed, x.gItemPed.Count());
            g.anexar(p.fechar());
        }
    }
    g.campo(i::xInfComp, x.xInfComp);
    return g.fechar();
}

// The service value and the taxes are present in every DPS this builds; discounts and deductions
// return null when they have nothing to declare.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarValores() {
    GrupoWriter g(*this, QStringLiteral("valores"));
    g.anexar(GerarVServPrest());
    g.anexar(GerarVDescCondIncond());
    g.anexar(GerarVDedRed());
    g.anexar(GerarTrib());
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarVServPrest() {
    const TValores& v = NFSe->Servico.Valores;
    GrupoWriter g(*this, QStringLiteral("vServPrest"));
    g.campo(nac::vServPrest::vReceb, v.ValorRecebido);
    g.campo(nac::vServPrest::vServ, v.ValorServicos);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarVDescCondIncond() {
    const TValores& v = NFSe->Servico.Valores;
    // One positive discount is enough to open the group, and both fields are then offered to the
    // writer: 0 and 10.00 still reach it as a pair. Negative amounts count as absent.
    if (v.DescontoIncondicionado <= 0 && v.DescontoCondicionado <= 0)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("vDescCondIncond"));
    g.campo(nac::vDescCondIncond::vDescIncond, v.DescontoIncondicionado);
    g.campo(nac::vDescCondIncond::vDescCond, v.DescontoCondicionado);
    return g.fechar();
}

// The three ways of declaring a deduction exclude each other, in this priority: percentage,
// amount, list of documents. With 5% and 200.00 both filled, only the 5% is written. When none is
// filled, the group opened at the top is discarded and null is returned.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarVDedRed() {
    const TValores& v = NFSe->Servico.Valores;
    GrupoWriter g(*this, QStringLiteral("vDedRed"));
    if (v.AliquotaDeducoes > 0)
        g.campo(nac::vDedRed::pDR, v.AliquotaDeducoes);
    else if (v.ValorDeducoes > 0)
        g.campo(nac::vDedRed::vDR, v.ValorDeducoes);
    else if (v.DocDeducao.Count() > 0) {
        GrupoWriter d(*this, QStringLiteral("documentos"));
        // Each document is built by its position, since GerarDocDedRed reads the note itself. A
        // list of 1001 is written whole and raises one alert after the loop.
        for (int k = 0; k < v.DocDeducao.Count(); ++k)
            d.anexar(GerarDocDedRed(k));
        if (v.DocDeducao.Count() > kMaxDocDedRed)
            wAlerta(QStringLiteral("#1"), QStringLiteral("docDedRed"), QString(),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                        QString::number(kMaxDocDedRed));
        g.anexar(d.fechar());
    } else
        return nullptr;
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarDocDedRed(int indice) {
    namespace d = nac::docDedRed;
    // The position is not checked here; it has to be from 0 to Count() - 1, as the loop in
    // GerarVDedRed guarantees.
    const TDocDeducaoCollectionItem& x = *NFSe->Servico.Valores.DocDeducao[indice];
    GrupoWriter g(*this, QStringLiteral("docDedRed"));
    // A document has one identification, and the first one filled wins: national NFS-e key, NF-e
    // key, municipal note, NFNFS, fiscal document number. The plain nDoc is the last resort and is
    // passed to the writer even when empty. A new kind of document must be placed in this chain
    // with its priority in mind.
    if (!x.chNFSe.isEmpty())
        g.campo(d::chNFSe, x.chNFSe);
    else if (!x.chNFe.isEmpty())
        g.campo(d::chNFe, x.chNFe);
    else if (!x.NFSeMun.cMunNFSeMun.isEmpty()) {
        // The municipal note and the NFNFS need several fields, so each gets a nested group. It is
        // chosen by a single field, the city code here and the number for the other, and the
        // remaining fields do not affect the choice.
        GrupoWriter m(*this, QStringLiteral("NFSeMun"));
        m.campo(d::cMunNFSeMun, x.NFSeMun.cMunNFSeMun);
        m.campo(d::nNFSeMun, x.NFSeMun.nNFSeMun);
        m.campo(d::cVerifNFSeMun, x.NFSeMun.cVerifNFSeMun);
        g.anexar(m.fechar());
    } else if (!x.NFNFS.nNFS.isEmpty()) {
        GrupoWriter m(*this, QStringLiteral("NFNFS"));
        m.campo(d::nNFS, x.NFNFS.nNFS);
        m.campo(d::modNFS, x.NFNFS.modNFS);
        m.campo(d::serieNFS, x.NFNFS.serieNFS);
        g.anexar(m.fechar());
    } else if (!x.nDocFisc.isEmpty())
        g.campo(d::nDocFisc, x.nDocFisc);
    else
        g.campo(d::nDoc, x.nDoc);
    // The conversion is asked of the provider and not of a free function, unlike the other codes
    // written by these groups.
    g.campo(d::tpDedRed, Provider().tpDedRedToStr(x.tpDedRed));
    g.campo(d::xDescOutDed, x.xDescOutDed);
    g.campo(d::dtEmiDoc, QVariant(x.dtEmiDoc));
    g.campo(d::vDedutivelRedutivel, x.vDedutivelRedutivel);
    g.campo(d::vDeducaoReducao, x.vDeducaoReducao);
    g.anexar(GerarFornecDedRed(indice));
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarFornecDedRed(int indice) {
    const TInfoPessoa& f = NFSe->Servico.Valores.DocDeducao[indice]->fornec;
    // The supplier is optional, and its name decides: a document number or address without a name
    // writes no supplier.
    if (f.RazaoSocial.isEmpty())
        return nullptr;
    return gerarPessoa("fornec", f.Identificacao, f.RazaoSocial, f.Endereco, f.Contato);
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarTrib() {
    GrupoWriter g(*this, QStringLiteral("trib"));
    g.anexar(GerarTribMun());
    // A MEI provider declares no federal taxes in the DPS: retentions filled for one are refused, never
    // dropped.
    No federal = GerarTribFed();
    // The group is built before the test because a non-null result is the sign that some federal
    // tax was filled. A MEI provider with nothing filled passes without complaint.
    if (federal && NFSe->OptanteSN == TOptanteSN::osnOptanteMEI)
        recusar(QStringLiteral("trib/tribFed"),
                QStringLiteral("o prestador é MEI (opSimpNac 2) e a nota tem tributos federais (retenção de "
                               "CP, IRRF, CSLL ou PIS/COFINS); um MEI não informa este grupo: retire os "
                               "valores federais ou corrija o regime do prestador."));
    // recusar can return, since a DPS read from outside is only alerted and must still be written
    // whole. The group is therefore attached after the check and not in its place. The move hands
    // over ownership, so federal must not be used below this point.
    g.anexar(std::move(federal));
    g.anexar(GerarTotTrib());
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarTribMun() {
    namespace t = nac::tribMun;
    const TtribMun& x = NFSe->Servico.Valores.tribMun;
    GrupoWriter g(*this, QStringLiteral("tribMun"));
    g.campo(t::tribISSQN, tribISSQNToStr(x.tribISSQN));
    if (x.cPaisResult > 0)
        g.campo(t::cPaisResult, CodigoPaisToSiglaISO2(x.cPaisResult));
    // The kind of immunity is meaningful only when the ISSQN is declared immune; for other cases
    // it stays empty, so a value left in the note is not passed on. It is worked out once because
    // each layout writes it at a different position.
    const QString imunidade =
        x.tribISSQN == TtribISSQN::tiImunidade ? tpImunidadeToStr(x.tpImunidade) : QString();
    if (versao100()) {
        // The first layout's order: benefit, suspension, immunity, rate, withholding.
        g.anexar(GerarBM());
        g.anexar(GerarExigSusp());
        g.campo(t::tpImunidade, imunidade);
        g.campo(t::pAliq, x.pAliq);
        g.campo(t::tpRetISSQN, tpRetISSQNToStr(x.tpRetISSQN));
        return g.fechar();
    }
    // The later order is immunity, suspension, benefit, withholding, rate. The same data serves
    // both branches, so a field added to this group has to be placed in each of them.
    g.campo(t::tpImunidade, imunidade);
    g.anexar(GerarExigSusp());
    g.anexar(GerarBM());
    g.campo(t::tpRetISSQN, tpRetISSQNToStr(x.tpRetISSQN));
    g.campo(t::pAliq, x.pAliq);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarExigSusp() {
    const TtribMun& x = NFSe->Servico.Valores.tribMun;
    // The process number decides: a kind of suspension without a process writes no group.
    if (x.nProcesso.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("exigSusp"));
    g.campo(nac::tribMun::tpSusp, tpSuspToStr(x.tpSusp));
    g.campo(nac::tribMun::nProcesso, x.nProcesso);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarBM() {
    namespace t = nac::tribMun;
    const TtribMun& x = NFSe->Servico.Valores.tribMun;
    // The benefit's number decides; a reduction filled without it is not written.
    if (x.nBM.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("BM"));
    if (versao100())
        g.campo(t::tpBM, tpBMToStr(x.tpBM));
    g.campo(t::nBM, x.nBM);
    // The amount has priority over the percentage: with 150.00 and 20% filled, only the 150.00 is
    // written. With no amount, the percentage is handed over even when it is zero.
    if (x.vRedBCBM > 0)
        g.campo(t::vRedBCBM, x.vRedBCBM, 1);
    else
        g.campo(t::pRedBCBM, x.pRedBCBM);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarTribFed() {
    namespace t = nac::tribFed;
    const TtribFed& x = NFSe->Servico.Valores.tribFed;
    // A filled CST is enough to open the group, because situations without any amount still have
    // to be declared: with the three retentions at zero and CST 08, the group holds piscofins.
    const bool cst = x.CST != TCST::cstVazio;
    if (x.vRetCP <= 0 && x.vRetIRRF <= 0 && x.vRetCSLL <= 0 && !cst)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("tribFed"));
    if (cst)
        g.anexar(GerarPisCofins());
    g.campo(t::vRetCP, x.vRetCP);
    g.campo(t::vRetIRRF, x.vRetIRRF);
    g.campo(t::vRetCSLL, x.vRetCSLL);
    return g.fechar();
}

// GerarTribFed calls this only when the CST is filled; the method itself does not test for an
// empty one.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarPisCofins() {
    namespace t = nac::tribFed;
    const TtribFed& x = NFSe->Servico.Valores.tribFed;
    GrupoWriter g(*this, QStringLiteral("piscofins"));
    g.campo(t::CST, CSTToStr(x.CST));
    // These three situations are declared by the code alone. Base, rates and amounts still present
    // in the note are left out on purpose of this early return, and the withholding type goes with
    // them.
    if (x.CST == TCST::cst00 || x.CST == TCST::cst08 || x.CST == TCST::cst09)
        return g.fechar();
    g.campo(t::vBCPisCofins, x.vBCPisCofins, 1);
    g.campo(t::pAliqPis, x.pAliqPis, 1);
    g.campo(t::pAliqCofins, x.pAliqCofins, 1);
    g.campo(t::vPis, x.vPis, 1);
    g.campo(t::vCofins, x.vCofins, 1);
    g.campo(t::tpRetPisCofins, tpRetPisCofinsToStr(x.tpRetPisCofins), 1);
    return g.fechar();
}

// One form of the approximate tax total is chosen, in this order: percentages by sphere, the
// single Simples Nacional percentage, amounts by sphere, and last the bare indicator. The group
// itself is returned in every case.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarTotTrib() {
    namespace t = nac::totTrib;
    const TtotTrib& x = NFSe->Servico.Valores.totTrib;
    GrupoWriter g(*this, QStringLiteral("totTrib"));
    // One positive percentage selects this form for all three spheres: 0, 0 and 2.5 open pTotTrib
    // and pass the two zeros along as well. It comes before the Simples Nacional test, so an
    // ME/EPP provider with percentages by sphere uses them.
    if (x.pTotTribFed > 0 || x.pTotTribEst > 0 || x.pTotTribMun > 0) {
        GrupoWriter p(*this, QStringLiteral("pTotTrib"));
        p.campo(t::pTotTribFed, x.pTotTribFed);
        p.campo(t::pTotTribEst, x.pTotTribEst);
        p.campo(t::pTotTribMun, x.pTotTribMun);
        g.anexar(p.fechar());
    } else if (NFSe->OptanteSN == TOptanteSN::osnOptanteMEEPP)
        g.campo(t::pTotTribSN, x.pTotTribSN);
    else if (x.indTotTrib == TindTotTrib::indSim) {
        // Reached only when the percentages are not filled and the provider is not ME/EPP; amounts
        // filled in those cases are not written. It depends on the indicator and not on the
        // amounts, so indSim with three zeros still opens the group.
        GrupoWriter v(*this, QStringLiteral("vTotTrib"));
        v.campo(t::vTotTribFed, x.vTotTribFed);
        v.campo(t::vTotTribEst, x.vTotTribEst);
        v.campo(t::vTotTribMun, x.vTotTribMun);
        g.anexar(v.fechar());
    } else
        g.campo(t::indTotTrib, indTotTribToStr(x.indTotTrib));
    return g.fechar();
}

} // namespace talvex::nfse
