#include "fiscal/nfse/nfse_r_nacional.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_document.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_provider_config.h"

using namespace RUVeNFSeXConversao;
namespace x = talvex::dfe;

namespace talvex::nfse {

namespace nac = campos::nacional;
namespace ib = campos;

template <class E>
E TNFSeR_PadraoNacional::codigo(No ANode, const x::Campo& c, E (*conv)(bool&, const QString&), E padrao) {
    const QString t = x::texto(ANode, c);
    if (t.isEmpty())
        return padrao;
    bool ok = false;
    const E v = conv(ok, t);
    if (!ok) {
        anotar(c.tagTexto(), QStringLiteral("código desconhecido \"%1\"").arg(t));
        return padrao;
    }
    return v;
}

bool TNFSeR_PadraoNacional::LerXml() {
    const No raiz = IniciarLeitura();
    const QString nome = raiz->LocalName();
    if (nome == QLatin1String("NFSe")) {
        NFSe->tpXML = tpXML = TtpXML::txmlNFSe;
        const No inf = x::filho(raiz, "infNFSe");
        if (!inf)
            throw ERUVeNFSeException(QStringLiteral("NFS-e sem o grupo infNFSe."));
        LerInfNFSe(inf);
        const No dps = x::filho(inf, "DPS");
        if (dps)
            LerInfDPS(x::filho(dps, "infDPS"));
    } else if (nome == QLatin1String("DPS")) {
        NFSe->tpXML = tpXML = TtpXML::txmlRPS;
        LerInfDPS(x::filho(raiz, "infDPS"));
    } else {
        Document().Clear();
        throw ERUVeNFSeException(QStringLiteral("O documento não é uma DPS nem uma NFS-e nacional: ") + nome);
    }
    Document().Clear();
    VerificarErros();
    return true;
}

void TNFSeR_PadraoNacional::LerInfNFSe(No ANode) {
    TinfNFSe& i = NFSe->infNFSe;
    i.ID = x::atributo(ANode, "Id");
    NFSe->ChaveAcesso = i.ID.startsWith(QLatin1String("NFS")) ? i.ID.mid(3) : i.ID;
    i.xLocEmi = x::texto(ANode, "xLocEmi");
    i.xLocPrestacao = x::texto(ANode, "xLocPrestacao");
    i.nNFSe = x::texto(ANode, "nNFSe");
    NFSe->Numero = i.nNFSe;
    i.cLocIncid = x::inteiro(ANode, "cLocIncid");
    i.xLocIncid = x::texto(ANode, "xLocIncid");
    i.xTribNac = x::texto(ANode, "xTribNac");
    i.xNBS = x::texto(ANode, "xNBS");
    i.verAplic = x::texto(ANode, "verAplic");
    i.cStat = x::inteiro(ANode, "cStat");
    i.dhProc = x::dataHora(ANode, "dhProc");
    i.nDFSe = x::texto(ANode, "nDFSe");
}

void TNFSeR_PadraoNacional::lerDocumento(No ANode, TIdentificacao& id) {
    namespace p = nac::pessoa;
    id.CpfCnpj = x::cnpjCpf(ANode, p::CNPJ, p::CPF);
    id.Nif = x::texto(ANode, p::NIF);
    id.cNaoNIF = codigo(ANode, p::cNaoNIF, &StrToNaoNIF, TNaoNIF::tnnNaoInformado);
    id.CAEPF = x::texto(ANode, p::CAEPF);
    id.InscricaoMunicipal = x::texto(ANode, p::IM);
}

void TNFSeR_PadraoNacional::lerEndereco(No ANode, TEndereco& e) {
    const No end = x::filho(ANode, "end");
    if (!end)
        return;
    if (const No n = x::filho(end, "endNac")) {
        e.CodigoMunicipio = x::texto(n, ib::endNac::cMun);
        e.CEP = x::texto(n, ib::endNac::CEP);
    } else if (const No ext = x::filho(end, "endExt")) {
        e.CEP = x::texto(ext, ib::endExt::cEndPost);
        e.xMunicipio = x::texto(ext, ib::endExt::xCidade);
        e.UF = x::texto(ext, ib::endExt::xEstProvReg);
    } else
        e.CEP = x::texto(end, ib::end::CEP);
    e.Endereco = x::texto(end, ib::end::xLgr);
    e.Numero = x::texto(end, ib::end::nro);
    e.Complemento = x::texto(end, ib::end::xCpl);
    e.Bairro = x::texto(end, ib::end::xBairro);
}

void TNFSeR_PadraoNacional::lerContato(No ANode, TContato& c) {
    c.Telefone = x::texto(ANode, nac::pessoa::fone);
    c.Email = x::texto(ANode, nac::pessoa::email);
}

void TNFSeR_PadraoNacional::LerInfDPS(No ANode) {
    namespace d = nac::infDPS;
    if (!ANode)
        throw ERUVeNFSeException(QStringLiteral("DPS sem o grupo infDPS."));
    TNFSe& n = *NFSe;
    n.InfID.ID = x::atributo(ANode, "Id");
    n.DataEmissaoRps = x::dataHora(ANode, d::dhEmi);
    n.verAplic = x::texto(ANode, d::verAplic);
    n.IdentificacaoRps.Serie = x::texto(ANode, d::serie);
    n.IdentificacaoRps.Numero = x::texto(ANode, d::nDPS);
    n.Competencia = QDateTime(x::data(ANode, d::dCompet.comTipo(TRUVeTipoCampo::tcDat, 10)), QTime(0, 0));
    n.tpEmit = codigo(ANode, d::tpEmit, &StrTotpEmit, TtpEmit::tePrestador);
    n.cLocEmi = x::texto(ANode, d::cLocEmi);
    LerPrest(x::filho(ANode, "prest"));
    if (const No t = x::filho(ANode, "toma")) {
        lerDocumento(t, n.Tomador.IdentificacaoTomador);
        n.Tomador.RazaoSocial = x::texto(t, nac::pessoa::xNome);
        lerEndereco(t, n.Tomador.Endereco);
        lerContato(t, n.Tomador.Contato);
    }
    if (const No i = x::filho(ANode, "interm")) {
        lerDocumento(i, n.Intermediario.Identificacao);
        n.Intermediario.RazaoSocial = x::texto(i, nac::pessoa::xNome);
        lerEndereco(i, n.Intermediario.Endereco);
        lerContato(i, n.Intermediario.Contato);
    }
    LerServ(x::filho(ANode, "serv"));
    LerValores(x::filho(ANode, "valores"));
}

void TNFSeR_PadraoNacional::LerPrest(No ANode) {
    if (!ANode)
        return;
    TDadosPrestador& p = NFSe->Prestador;
    lerDocumento(ANode, p.IdentificacaoPrestador);
    p.RazaoSocial = x::texto(ANode, nac::prest::xNome);
    lerEndereco(ANode, p.Endereco);
    lerContato(ANode, p.Contato);
    if (const No r = x::filho(ANode, "regTrib"))
        NFSe->OptanteSN = codigo(r, nac::regTrib::opSimpNac, &StrToOptanteSN, TOptanteSN::osnNaoOptante);
}

void TNFSeR_PadraoNacional::LerServ(No ANode) {
    if (!ANode)
        return;
    TDadosServico& s = NFSe->Servico;
    if (const No l = x::filho(ANode, "locPrest"))
        s.CodigoMunicipio = x::texto(l, nac::locPrest::cLocPrestacao);
    if (const No c = x::filho(ANode, "cServ")) {
        s.ItemListaServico = x::texto(c, nac::cServ::cTribNac);
        s.CodigoTributacaoMunicipio = x::texto(c, nac::cServ::cTribMun);
        s.Discriminacao = x::texto(c, nac::cServ::xDescServ);
        s.CodigoNBS = x::texto(c, nac::cServ::cNBS);
        s.CodigoInterContr = x::texto(c, nac::cServ::cIntContrib);
    }
    s.infoCompl.gItemPed.Clear();
    if (const No i = x::filho(ANode, "infoCompl")) {
        namespace ic = nac::infoCompl;
        s.infoCompl.idDocTec = x::texto(i, ic::idDocTec);
        s.infoCompl.docRef = x::texto(i, ic::docRef);
        s.infoCompl.xPed = x::texto(i, ic::xPed);
        s.infoCompl.xInfComp = x::texto(i, ic::xInfComp);
        if (const No g = x::filho(i, "gItemPed"))
            for (No item : x::filhos(g, ic::xItemPed.tag))
                s.infoCompl.gItemPed.New()->xItemPed = x::textoDe(item);
    }
}

void TNFSeR_PadraoNacional::LerValores(No ANode) {
    if (!ANode)
        return;
    TValores& v = NFSe->Servico.Valores;
    if (const No p = x::filho(ANode, "vServPrest")) {
        v.ValorRecebido = x::decimal(p, nac::vServPrest::vReceb);
        v.ValorServicos = x::decimal(p, nac::vServPrest::vServ);
    }
    if (const No dsc = x::filho(ANode, "vDescCondIncond")) {
        v.DescontoIncondicionado = x::decimal(dsc, nac::vDescCondIncond::vDescIncond);
        v.DescontoCondicionado = x::decimal(dsc, nac::vDescCondIncond::vDescCond);
    }
    // The document's lists replace the note's: the note just sent may be read again with its answer.
    v.DocDeducao.Clear();
    if (const No dr = x::filho(ANode, "vDedRed")) {
        v.AliquotaDeducoes = x::decimal(dr, nac::vDedRed::pDR);
        v.ValorDeducoes = x::decimal(dr, nac::vDedRed::vDR);
        if (const No docs = x::filho(dr, "documentos"))
            for (No d : x::filhos(docs, "docDedRed")) {
                namespace dd = nac::docDedRed;
                TDocDeducaoCollectionItem* i = v.DocDeducao.New();
                i->chNFSe = x::texto(d, dd::chNFSe);
                i->chNFe = x::texto(d, dd::chNFe);
                i->nDocFisc = x::texto(d, dd::nDocFisc);
                i->nDoc = x::texto(d, dd::nDoc);
                i->xDescOutDed = x::texto(d, dd::xDescOutDed);
                i->dtEmiDoc = QDateTime(x::data(d, dd::dtEmiDoc), QTime(0, 0));
                i->vDedutivelRedutivel = x::decimal(d, dd::vDedutivelRedutivel);
                i->vDeducaoReducao = x::decimal(d, dd::vDeducaoReducao);
            }
    }
    const No trib = x::filho(ANode, "trib");
    if (!trib)
        return;
    if (const No m = x::filho(trib, "tribMun")) {
        namespace t = nac::tribMun;
        v.tribMun.tribISSQN = codigo(m, t::tribISSQN, &StrTotribISSQN, TtribISSQN::tiOperacaoTributavel);
        v.tribMun.tpRetISSQN = codigo(m, t::tpRetISSQN, &StrTotpRetISSQN, TtpRetISSQN::trNaoRetido);
        v.tribMun.pAliq = x::decimal(m, t::pAliq);
    }
    if (const No f = x::filho(trib, "tribFed")) {
        namespace t = nac::tribFed;
        v.tribFed.vRetCP = x::decimal(f, t::vRetCP);
        v.tribFed.vRetIRRF = x::decimal(f, t::vRetIRRF);
        v.tribFed.vRetCSLL = x::decimal(f, t::vRetCSLL);
        if (const No pc = x::filho(f, "piscofins"))
            v.tribFed.CST = codigo(pc, t::CST, &StrToCST, TCST::cstVazio);
    }
}

} // namespace talvex::nfse
