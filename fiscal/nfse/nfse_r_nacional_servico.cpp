// The service and values groups of the national reader.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_r_nacional.h"

using namespace RUVeNFSeXConversao;
namespace x = talvex::dfe;

namespace talvex::nfse {

namespace nac = campos::nacional;
namespace ib = campos;

namespace nfse_r_nacional_servico_cpp {

// The element whose tag the later layout gives, else the one of the first layout.
QString textoDeUmDos(const TRUVeXmlNode* no, const x::Campo& atual, const x::Campo& antigo) {
    // The presence of the later tag decides, not its content: a later element that is there but
    // empty gives an empty text and does not fall back to the older one.
    return x::filho(no, atual.tag) ? x::texto(no, atual) : x::texto(no, antigo);
}

} // namespace nfse_r_nacional_servico_cpp

using namespace nfse_r_nacional_servico_cpp;

// Reads where and what the service was, then hands each optional group to its own method. Those
// methods take a null node, so the calls at the end need no test. LerInfoCompl must be called even
// then, because it empties the order items before it looks at its node.
void TNFSeR_PadraoNacional::LerServ(No ANode) {
    if (!ANode)
        return;
    TDadosServico& s = NFSe->Servico;
    if (const No l = x::filho(ANode, "locPrest")) {
        s.CodigoMunicipio = x::texto(l, nac::locPrest::cLocPrestacao);
        // The document names the country by its two-letter ISO code, while the note keeps the
        // numeric country code, so it is converted on the way in.
        s.CodigoPais = SiglaISO2ToCodigoPais(x::texto(l, nac::locPrest::cPaisPrestacao));
        bool ok = false;
        const int cidade = s.CodigoMunicipio.toInt(&ok);
        QString uf, nome;
        BuscarUFNomeMunicipio(ok ? cidade : 0, uf, nome);
        // City and state are joined into one text, as in "Curitiba/PR". A city code that is not a
        // number is looked up as 0.
        s.MunicipioPrestacaoServico = nome + QLatin1Char('/') + uf;
    }
    if (const No c = x::filho(ANode, "cServ")) {
        namespace f = nac::cServ;
        s.ItemListaServico = x::texto(c, f::cTribNac);
        // The description printed in the NFS-e is preferred, and the local service table answers
        // only when there is none, as with a DPS alone. The infNFSe fields must therefore be read
        // before this method runs.
        s.xItemListaServico = NFSe->infNFSe.xTribNac.isEmpty() ? BuscarDescricaoServico(s.ItemListaServico)
                                                               : NFSe->infNFSe.xTribNac;
        s.CodigoTributacaoMunicipio = x::texto(c, f::cTribMun);
        // Line breaks are restored before the text is split into items, since
        // LerItensDiscriminacao works on the finished text.
        s.Discriminacao = comQuebras(x::texto(c, f::xDescServ));
        LerItensDiscriminacao(s.Discriminacao);
        s.CodigoNBS = x::texto(c, f::cNBS);
        s.CodigoInterContr = x::texto(c, f::cIntContrib);
    }
    LerComExt(x::filho(ANode, "comExt"));
    LerLsadppu(x::filho(ANode, "lsadppu"));
    LerObra(x::filho(ANode, "obra"));
    LerAtvEvento(x::filho(ANode, "atvEvento"));
    LerExplRod(x::filho(ANode, "explRod"));
    LerInfoCompl(x::filho(ANode, "infoCompl"));
}

// Foreign trade data. The codes here have no neutral value of their own, so an absent or unknown
// one falls back to the enum's zero value; an unknown or empty one is also noted by codigo.
void TNFSeR_PadraoNacional::LerComExt(No ANode) {
    if (!ANode)
        return;
    // Empty elements are noted before the fields are read, so an empty tag does not pass for a
    // value of zero or for the first code.
    semVazios(ANode, nac::comExt::grupo);
    namespace f = nac::comExt;
    TComExterior& c = NFSe->Servico.comExt;
    c.mdPrestacao = codigo(ANode, f::mdPrestacao, &StrTomdPrestacao, TmdPrestacao{});
    c.vincPrest = codigo(ANode, f::vincPrest, &StrTovincPrest, TvincPrest{});
    c.tpMoeda = inteiroLido(ANode, f::tpMoeda, 0);
    c.vServMoeda = decimal(ANode, f::vServMoeda);
    c.mecAFComexP = codigo(ANode, f::mecAFComexP, &StrTomecAFComexP, TmecAFComexP{});
    c.mecAFComexT = codigo(ANode, f::mecAFComexT, &StrTomecAFComexT, TmecAFComexT{});
    c.movTempBens = codigo(ANode, f::movTempBens, &StrToMovTempBens, TMovTempBens{});
    c.nDI = x::texto(ANode, f::nDI);
    c.nRE = x::texto(ANode, f::nRE);
    c.mdic = inteiroLido(ANode, f::mdic, 0);
}

// Fills the note's Locacao from the lsadppu group, under the same rule for missing codes as
// LerComExt.
void TNFSeR_PadraoNacional::LerLsadppu(No ANode) {
    if (!ANode)
        return;
    semVazios(ANode, nac::lsadppu::grupo);
    namespace f = nac::lsadppu;
    TLocacao& l = NFSe->Servico.Locacao;
    l.categ = codigo(ANode, f::categ, &StrTocateg, Tcateg{});
    l.objeto = codigo(ANode, f::objeto, &StrToobjeto, Tobjeto{});
    l.extensao = x::texto(ANode, f::extensao);
    l.nPostes = inteiroLido(ANode, f::nPostes, 0);
}

// The address of a work or an event, which is shorter than a person's: there is no city code, and
// the city and state are given only for an address abroad. Without an "end" element the address is
// left as it was.
void TNFSeR_PadraoNacional::lerEnderecoSimples(No ANode, TEndereco& e) {
    const No end = x::filho(ANode, "end");
    if (!end)
        return;
    e.CEP = x::texto(end, ib::end::CEP);
    if (const No ext = x::filho(end, "endExt")) {
        // The foreign postal code replaces the CEP read just above, which is why this block has to
        // come after it. For a domestic address city and state are not assigned, so earlier values
        // there remain.
        e.CEP = x::texto(ext, ib::endExt::cEndPost);
        e.xMunicipio = x::texto(ext, ib::endExt::xCidade);
        e.UF = x::texto(ext, ib::endExt::xEstProvReg);
    }
    e.Endereco = x::texto(end, ib::end::xLgr);
    e.Numero = x::texto(end, ib::end::nro);
    e.Complemento = x::texto(end, ib::end::xCpl);
    e.Bairro = x::texto(end, ib::end::xBairro);
}

// A null node leaves the note's construction data as it was; nothing is cleared, unlike in the
// groups that hold collections.
void TNFSeR_PadraoNacional::LerObra(No ANode) {
    if (!ANode)
        return;
    namespace f = nac::obra;
    TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
    semVazios(ANode, f::grupo);
    c.CodigoObra = x::texto(ANode, f::cObra);
    c.inscImobFisc = x::texto(ANode, f::inscImobFisc);
    const QString cib = x::texto(ANode, f::cCIB);
    // The field table describes the CIB as text while the note keeps a number, so the field is
    // retyped as an integer for this read. An absent or empty element leaves Cib alone instead of
    // setting it to 0.
    if (!cib.isEmpty())
        c.Cib = inteiroLido(ANode, f::cCIB.comTipo(TRUVeTipoCampo::tcInt, 8), 0);
    lerEnderecoSimples(ANode, c.Endereco);
}

void TNFSeR_PadraoNacional::LerAtvEvento(No ANode) {
    if (!ANode)
        return;
    namespace f = nac::atvEvento;
    TEvento& e = NFSe->Servico.Evento;
    semVazios(ANode, f::grupo);
    // Name and identifier changed tags between layouts, so the later tag is tried first and the
    // tag of the v100 layout after it. The rest of the group is read by one tag only.
    e.xNome = textoDeUmDos(ANode, f::xNome, f::v100::desc);
    // A missing date becomes a null QDateTime, which can be told apart from a real day.
    e.dtIni = dataLida(ANode, f::dtIni, QDateTime());
    e.dtFim = dataLida(ANode, f::dtFim, QDateTime());
    e.idAtvEvt = textoDeUmDos(ANode, f::idAtvEvt, f::v100::id);
    lerEnderecoSimples(ANode, e.Endereco);
}

void TNFSeR_PadraoNacional::LerExplRod(No ANode) {
    if (!ANode)
        return;
    semVazios(ANode, nac::explRod::grupo);
    namespace f = nac::explRod;
    TExplRod& r = NFSe->Servico.ExplRod;
    // An absent or unknown vehicle category becomes cvDesconhecido, while the axle type just below
    // falls back to trSimples. The second therefore cannot be told from a real trSimples by
    // looking at the note.
    r.categVeic = codigo(ANode, f::categVeic, &StrTocategVeic, TcategVeic::cvDesconhecido);
    r.nEixos = inteiroLido(ANode, f::nEixos, 0);
    r.rodagem = codigo(ANode, f::rodagem, &StrTorodagem, Trodagem::trSimples);
    r.sentido = x::texto(ANode, f::sentido);
    r.placa = x::texto(ANode, f::placa);
    r.codAcessoPed = x::texto(ANode, f::codAcessoPed);
    r.codContrato = x::texto(ANode, f::codContrato);
}

void TNFSeR_PadraoNacional::LerInfoCompl(No ANode) {
    namespace f = nac::infoCompl;
    TinfoCompl& i = NFSe->Servico.infoCompl;
    // The document's items replace the note's.
    i.gItemPed.Clear();
    // This test must stay after the clearing: a document without the group has no order items, and
    // the note must not keep old ones. The text fields are not cleared in that case.
    if (!ANode)
        return;
    i.idDocTec = x::texto(ANode, f::idDocTec);
    i.docRef = x::texto(ANode, f::docRef);
    i.xPed = x::texto(ANode, f::xPed);
    // Each repeated xItemPed element becomes one item, in document order.
    if (const No g = x::filho(ANode, "gItemPed"))
        for (No item : x::filhos(g, f::xItemPed.tag))
            i.gItemPed.New()->xItemPed = x::textoDe(item);
    i.xInfComp = comQuebras(x::texto(ANode, f::xInfComp));
    // The complement is kept in its own field and also queued as one piece of the note's general
    // information. An empty text is not queued, so it adds no blank piece.
    if (!i.xInfComp.isEmpty())
        FOutras << i.xInfComp;
}

// Amounts, discounts and deductions are read first, then the three tax groups under "trib". The
// NFS-e values must already be in infNFSe, because the deduction below and the withheld ISS in
// LerTribMun are taken from them.
void TNFSeR_PadraoNacional::LerValores(No ANode) {
    TValores& v = NFSe->Servico.Valores;
    // The document's deductions replace the note's: the note just sent may be read again with its answer.
    v.DocDeducao.Clear();
    if (!ANode)
        return;
    // An empty or cut values group is refused, never read as zeros.
    exigir(ANode, "valores", "vServPrest");
    // exigir checks nothing when the group itself is absent, so a missing vServPrest is noted
    // once, by the check above, and not a second time for its vServ. The same holds for trib and
    // the two groups under it.
    exigir(x::filho(ANode, "vServPrest"), "vServPrest", "vServ");
    exigir(ANode, "valores", "trib");
    exigir(x::filho(ANode, "trib"), "trib", "tribMun");
    exigir(x::filho(ANode, "trib"), "trib", "totTrib");
    if (const No p = x::filho(ANode, "vServPrest")) {
        v.ValorRecebido = decimal(p, nac::vServPrest::vReceb);
        v.ValorServicos = decimal(p, nac::vServPrest::vServ);
    }
    if (const No dsc = x::filho(ANode, "vDescCondIncond")) {
        v.DescontoIncondicionado = decimal(dsc, nac::vDescCondIncond::vDescIncond);
        v.DescontoCondicionado = decimal(dsc, nac::vDescCondIncond::vDescCond);
    }
    if (const No dr = x::filho(ANode, "vDedRed")) {
        v.AliquotaDeducoes = decimal(dr, nac::vDedRed::pDR);
        v.ValorDeducoes = decimal(dr, nac::vDedRed::vDR);
        // A deduction given only as a percentage, or through documents, leaves vDR at zero. The
        // amount the NFS-e calculated is then used: vDR 0 with vCalcDR 150 gives 150, while a vDR
        // of 120 stays 120. A DPS alone has no calculated amount, so zero remains.
        if (v.ValorDeducoes == 0 && NFSe->infNFSe.valores.vCalcDR > 0)
            v.ValorDeducoes = NFSe->infNFSe.valores.vCalcDR;
        // Each document found adds one item to the collection emptied at the start, so the list
        // ends up in document order.
        if (const No docs = x::filho(dr, "documentos"))
            for (No d : x::filhos(docs, "docDedRed"))
                LerDocDedRed(d);
    }
    const No trib = x::filho(ANode, "trib");
    LerTribMun(x::filho(trib, "tribMun"));
    LerTribFed(x::filho(trib, "tribFed"));
    LerTotTrib(x::filho(trib, "totTrib"));
}

// The item joins the collection before it is filled. The node must not be null: LerValores calls
// this once for each element found, and a call without one would leave a blank deduction.
void TNFSeR_PadraoNacional::LerDocDedRed(No ANode) {
    namespace f = nac::docDedRed;
    TDocDeducaoCollectionItem& i = *NFSe->Servico.Valores.DocDeducao.New();
    semVazios(ANode, f::grupo);
    i.chNFSe = x::texto(ANode, f::chNFSe);
    i.chNFe = x::texto(ANode, f::chNFe);
    // The identifiers of a municipal NFS-e and of a paper invoice sit in child groups of their
    // own, so they are read from that child and not from ANode.
    if (const No m = x::filho(ANode, "NFSeMun")) {
        i.NFSeMun.cMunNFSeMun = x::texto(m, f::cMunNFSeMun);
        i.NFSeMun.nNFSeMun = x::texto(m, f::nNFSeMun);
        i.NFSeMun.cVerifNFSeMun = x::texto(m, f::cVerifNFSeMun);
    }
    if (const No m = x::filho(ANode, "NFNFS")) {
        i.NFNFS.nNFS = x::texto(m, f::nNFS);
        i.NFNFS.modNFS = x::texto(m, f::modNFS);
        i.NFNFS.serieNFS = x::texto(m, f::serieNFS);
    }
    i.nDocFisc = x::texto(ANode, f::nDocFisc);
    i.nDoc = x::texto(ANode, f::nDoc);
    const QString tipo = x::texto(ANode, f::tpDedRed);
    bool ok = false;
    // The conversion belongs to the provider and is not a plain function, so codigo cannot take
    // it, and its noting of an unknown code is repeated here. An absent code is not noted, and the
    // field keeps what the provider's conversion returns for an empty text.
    i.tpDedRed = Provider().StrTotpDedRed(ok, tipo);
    if (!ok && !tipo.isEmpty())
        anotar(f::tpDedRed.tagTexto(), QStringLiteral("código desconhecido \"%1\"").arg(tipo));
    i.xDescOutDed = x::texto(ANode, f::xDescOutDed);
    i.dtEmiDoc = dataLida(ANode, f::dtEmiDoc, QDateTime());
    i.vDedutivelRedutivel = decimal(ANode, f::vDedutivelRedutivel);
    i.vDeducaoReducao = decimal(ANode, f::vDeducaoReducao);
    // The supplier is read like any other person, except that the last argument turns the city
    // table lookup off.
    if (const No fornec = x::filho(ANode, "fornec"))
        lerPessoa(fornec, i.fornec.Identificacao, i.fornec.RazaoSocial, i.fornec.Endereco, i.fornec.Contato,
                  false);
}

// The municipal tax group decides whether the ISS counts as withheld, which the net value and the
// federal withholdings depend on later.
void TNFSeR_PadraoNacional::LerTribMun(No ANode) {
    if (!ANode)
        return;
    namespace f = nac::tribMun;
    TValores& v = NFSe->Servico.Valores;
    TtribMun& t = v.tribMun;
    exigir(ANode, "tribMun", "tribISSQN");
    exigir(ANode, "tribMun", "tpRetISSQN");
    t.tribISSQN = codigo(ANode, f::tribISSQN, &StrTotribISSQN, TtribISSQN::tiOperacaoTributavel);
    // This is the country where the result of the service occurs, converted from ISO letters like
    // the country of the service in LerServ.
    t.cPaisResult = SiglaISO2ToCodigoPais(x::texto(ANode, f::cPaisResult));
    if (const No bm = x::filho(ANode, "BM")) {
        t.nBM = x::texto(bm, f::nBM);
        t.vRedBCBM = decimal(bm, f::vRedBCBM);
        t.pRedBCBM = decimal(bm, f::pRedBCBM);
    }
    if (const No s = x::filho(ANode, "exigSusp")) {
        t.tpSusp = codigo(s, f::tpSusp, &StrTotpSusp, TtpSusp::tsNenhum);
        t.nProcesso = x::texto(s, f::nProcesso);
    }
    t.tpImunidade = codigo(ANode, f::tpImunidade, &StrTotpImunidade, TtpImunidade::timNenhum);
    // An absent or unknown code counts as not withheld, so a damaged document does not produce a
    // withheld amount. It is still noted, by exigir or by codigo.
    t.tpRetISSQN = codigo(ANode, f::tpRetISSQN, &StrTotpRetISSQN, TtpRetISSQN::trNaoRetido);
    t.pAliq = decimal(ANode, f::pAliq);
    // Withheld or not as the document says; the amount is the NFS-e's ISS (none for a DPS alone).
    if (t.tpRetISSQN == TtpRetISSQN::trNaoRetido) {
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
        v.ValorIssRetido = 0;
    } else {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        // With an NFS-e ISS of 50.00 and a code other than trNaoRetido, 50.00 is withheld. pAliq
        // plays no part in the amount.
        v.ValorIssRetido = NFSe->infNFSe.valores.ValorIss;
    }
}

// Federal taxes are stored twice: in tribFed as the document gives them, and in the general value
// fields that the computation of the withholdings works from.
void TNFSeR_PadraoNacional::LerTribFed(No ANode) {
    if (!ANode)
        return;
    namespace f = nac::tribFed;
    TValores& v = NFSe->Servico.Valores;
    TtribFed& t = v.tribFed;
    if (const No pc = x::filho(ANode, "piscofins")) {
        t.CST = codigo(pc, f::CST, &StrToCST, TCST::cstVazio);
        t.vBCPisCofins = decimal(pc, f::vBCPisCofins);
        t.pAliqPis = decimal(pc, f::pAliqPis);
        t.pAliqCofins = decimal(pc, f::pAliqCofins);
        t.vPis = decimal(pc, f::vPis);
        t.vCofins = decimal(pc, f::vCofins);
        t.tpRetPisCofins = codigo(pc, f::tpRetPisCofins, &StrTotpRetPisCofins, TtpRetPisCofins{});
        // The PIS and COFINS amounts are copied whatever tpRetPisCofins says. Whether they count
        // as withheld is settled later, in retencoesFederais, so these fields alone do not mean a
        // withholding.
        v.ValorPis = t.vPis;
        v.ValorCofins = t.vCofins;
    }
    // These three are direct children of the group, not of piscofins, so they are read even when
    // that element is absent.
    t.vRetCP = decimal(ANode, f::vRetCP);
    t.vRetIRRF = decimal(ANode, f::vRetIRRF);
    t.vRetCSLL = decimal(ANode, f::vRetCSLL);
    v.ValorIr = t.vRetIRRF;
    v.ValorCsll = t.vRetCSLL;
    v.ValorInss = t.vRetCP;
}

// The approximate tax burden comes as amounts, as percentages, as an indicator or as the single
// Simples Nacional rate. Each form is looked for on its own, and an absent vTotTrib or pTotTrib
// leaves its three fields untouched.
void TNFSeR_PadraoNacional::LerTotTrib(No ANode) {
    if (!ANode)
        return;
    namespace f = nac::totTrib;
    TtotTrib& t = NFSe->Servico.Valores.totTrib;
    if (const No v = x::filho(ANode, "vTotTrib")) {
        t.vTotTribFed = decimal(v, f::vTotTribFed);
        t.vTotTribEst = decimal(v, f::vTotTribEst);
        t.vTotTribMun = decimal(v, f::vTotTribMun);
    }
    if (const No p = x::filho(ANode, "pTotTrib")) {
        t.pTotTribFed = decimal(p, f::pTotTribFed);
        t.pTotTribEst = decimal(p, f::pTotTribEst);
        t.pTotTribMun = decimal(p, f::pTotTribMun);
    }
    // Without the indicator the totals themselves are the information.
    t.indTotTrib = codigo(ANode, f::indTotTrib, &StrToindTotTrib, TindTotTrib::indSim);
    t.pTotTribSN = decimal(ANode, f::pTotTribSN);
}

} // namespace talvex::nfse
