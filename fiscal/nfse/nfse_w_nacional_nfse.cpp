// The national NFS-e writer: the data the national system adds around the DPS, every group from its field
// table (campos_nacional_nfse.h).

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_w_nacional.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace nac = campos::nacional;

namespace nfse_w_nacional_nfse_cpp {

// Text that is empty, not a whole number or too large for an int becomes 0, so callers can read 0
// as "no city": " 3304557 " gives 3304557, "33-04557" gives 0.
int numeroCidade(const QString& x) {
    bool ok = false;
    const int n = x.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace nfse_w_nacional_nfse_cpp

using namespace nfse_w_nacional_nfse_cpp;

// The result is a tree of its own under a fresh NFSe element. The caller owns it through the
// returned pointer, and nothing in this method attaches it to the writer's document.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarXmlNFSe() {
    CarregarIniParamsTab(true);
    // FpVersao is a member, so it is set again from VersaoNFSe before the groups are built and the
    // versao attribute is taken from that same value.
    FpVersao = VersaoNFSeParaTexto(VersaoNFSe);
    No raiz =
        CreateElement(QStringLiteral("NFSe"), Provider().GetConfigMsgDados().LoteRps.xmlns, PrefixoPadrao);
    raiz->SetAttribute(QStringLiteral("versao"), FpVersao);
    raiz->AppendChild(GerarInfNFSe());
    return raiz;
}

QString TNFSeW_PadraoNacional::ChaveNFSe() const {
    const TNFSe& n = *NFSe;
    // Without an nDFSe the RPS number is used twice, as the number and as the sequence: RPS 57
    // alone gives 57 and 57, while nDFSe 900 gives 57 and 900. GerarInfNFSe applies the same
    // fallback to its nDFSe field, and the two must stay equal or the key would disagree with the
    // group it identifies.
    const QString sequencia = n.infNFSe.nDFSe.isEmpty() ? n.IdentificacaoRps.Numero : n.infNFSe.nDFSe;
    // The key carries the generating environment (ambGer), always the national system's "1" here.
    return MontarIdNFSe(QString::number(CodMunEmit), QStringLiteral("1"), documentoEmitente(),
                        n.IdentificacaoRps.Numero, n.DataEmissaoRps, sequencia);
}

// The fields and groups are appended in the order they must appear, with the DPS as the last
// child. GerarDPS is virtual, so a municipal writer that overrides it, or one of the groups below
// it, also changes the DPS embedded here.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarInfNFSe() {
    namespace f = nac::infNFSe;
    const TNFSe& n = *NFSe;
    // With IDNFSeVazio the identifier attribute is still set, but with an empty value, and the key
    // is not computed.
    const QString id = IDNFSeVazio ? QString() : QStringLiteral("NFS") + ChaveNFSe();
    GrupoWriter g(*this, QStringLiteral("infNFSe"));
    g.no()->SetAttribute(Provider().GetConfigGeral().Identificador, id);

    // Both variables are output arguments reused by each lookup. A name has to be written before
    // the next call replaces it, and uf is filled only because the lookup returns it.
    QString uf, nome;
    BuscarUFNomeMunicipio(numeroCidade(localEmissao()), uf, nome);
    g.campo(f::xLocEmi, nome);
    BuscarUFNomeMunicipio(numeroCidade(n.Servico.CodigoMunicipio), uf, nome);
    g.campo(f::xLocPrestacao, nome);
    g.campo(f::nNFSe, n.IdentificacaoRps.Numero);

    const TIBSCBSNfse& ibs = n.infNFSe.IBSCBS;
    // The first positive code wins: the IBS/CBS group's, then the service's, then the provider's
    // own city. With 0, 0 and "3304557" the incidence is 3304557.
    const int incidencia = ibs.cLocalidadeIncid > 0 ? ibs.cLocalidadeIncid
                           : n.Servico.MunicipioIncidencia > 0
                               ? n.Servico.MunicipioIncidencia
                               : numeroCidade(n.Prestador.Endereco.CodigoMunicipio);
    g.campo(f::cLocIncid, QString::number(incidencia));
    // The name from the IBS/CBS group is taken only when its code was the one chosen, so code and
    // name describe the same place. An empty name is looked up from the chosen code.
    QString xIncidencia = ibs.cLocalidadeIncid > 0 ? ibs.xLocalidadeIncid : QString();
    if (xIncidencia.isEmpty())
        BuscarUFNomeMunicipio(incidencia, uf, xIncidencia);
    g.campo(f::xLocIncid, xIncidencia);
    g.campo(f::xTribNac, BuscarDescricaoServico(n.Servico.ItemListaServico));
    g.campo(f::xNBS, n.infNFSe.xNBS);
    g.campo(f::verAplic, n.verAplic);
    // What the national system sets for a note it generated itself.
    g.campo(f::ambGer, QStringLiteral("1"));
    g.campo(f::tpEmis, QStringLiteral("2"));
    g.campo(f::cStat, 100);
    g.campo(f::tpAmb, Ambiente == TRUVeTipoAmbiente::taProducao ? QStringLiteral("1") : QStringLiteral("2"),
            NrOcorrtpAmb);
    // A note without a valid processing instant takes the RPS issue instant; dataHoraComZona then
    // settles the offset for either one.
    const QDateTime processamento = n.infNFSe.dhProc.isValid() ? n.infNFSe.dhProc : n.DataEmissaoRps;
    g.campo(f::dhProc, dataHoraComZona(processamento));
    g.campo(f::nDFSe, n.infNFSe.nDFSe.isEmpty() ? n.IdentificacaoRps.Numero : n.infNFSe.nDFSe);
    g.anexar(GerarEmit());
    g.anexar(GerarValoresNFSe());
    // Layout 1.01 holds this text here; layout 1.00 holds it inside the values group, where
    // GerarValoresNFSe writes it.
    if (VersaoNFSe == TVersaoNFSe::ve101)
        g.campo(f::xOutInf, n.OutrasInformacoes);
    if (ibscbsInformado())
        g.anexar(GerarIBSCBSNFSe());
    g.anexar(GerarDPS());
    return g.fechar();
}

// The issuing party follows tpEmit, with the provider as the starting choice. The pointers refer
// to the note's own data and copy nothing; only the trade name is a copy, because one branch has
// to empty it.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarEmit() {
    namespace p = nac::pessoa;
    const TNFSe& n = *NFSe;
    const TIdentificacao* id = &n.Prestador.IdentificacaoPrestador;
    const QString* nome = &n.Prestador.RazaoSocial;
    QString fantasia = n.Prestador.NomeFantasia;
    const TEndereco* e = &n.Prestador.Endereco;
    const TContato* c = &n.Prestador.Contato;
    if (n.tpEmit == TtpEmit::teTomador) {
        id = &n.Tomador.IdentificacaoTomador;
        nome = &n.Tomador.RazaoSocial;
        fantasia = n.Tomador.NomeFantasia;
        e = &n.Tomador.Endereco;
        c = &n.Tomador.Contato;
    } else if (n.tpEmit != TtpEmit::tePrestador) {
        // Whatever is neither taker nor provider is treated as the intermediary.
        id = &n.Intermediario.Identificacao;
        nome = &n.Intermediario.RazaoSocial;
        // The variable still holds the provider's trade name at this point; left uncleared, it
        // would be written under the intermediary's document.
        fantasia.clear();
        e = &n.Intermediario.Endereco;
        c = &n.Intermediario.Contato;
    }
    GrupoWriter g(*this, QStringLiteral("emit"));
    gerarDocumento(g, *id);
    g.campo(p::CAEPF, id->CAEPF);
    g.campo(p::IM, id->InscricaoMunicipal);
    g.campo(p::xNome, *nome, 0);
    g.campo(nac::emitente::xFant, fantasia);
    g.anexar(GerarEnderNac(*e));
    g.campo(p::fone, c->Telefone);
    g.campo(p::email, c->Email);
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarEnderNac(const TEndereco& e) {
    namespace f = nac::enderNac;
    GrupoWriter g(*this, QStringLiteral("enderNac"));
    g.campo(f::xLgr, e.Endereco);
    g.campo(f::nro, e.Numero);
    g.campo(f::xCpl, e.Complemento);
    g.campo(f::xBairro, e.Bairro);
    g.campo(f::cMun, e.CodigoMunicipio);
    g.campo(f::UF, e.UF);
    // Only the digits should remain, so spaces at the ends, dots and the hyphen go: " 01.310-100"
    // becomes "01310100".
    g.campo(f::CEP, e.CEP.trimmed().remove(QLatin1Char('-')).remove(QLatin1Char('.')));
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarValoresNFSe() {
    namespace f = nac::valoresNFSe;
    const TValores& v = NFSe->Servico.Valores;
    const TtribMun& t = v.tribMun;
    GrupoWriter g(*this, QStringLiteral("valores"));
    g.campo(f::vCalcDR, v.ValorDeducoes);
    g.campo(versao100() ? f::v100::tpBM : f::tpBM, tpBMToStr(t.tpBM));
    const DecimalExato beneficio = t.tpBM == TtpBM::tbReducaoBCvalor ? t.vRedBCBM
                                   : t.tpBM == TtpBM::tbIsencao      ? DecimalExato()
                                                                     : t.pRedBCBM;
    g.campo(f::vCalcBM, beneficio);
    g.campo(f::vBC, v.BaseCalculo);
    g.campo(f::pAliqAplic, v.Aliquota);
    g.campo(f::vISSQN, v.ValorIss);
    // A total of zero counts as not filled: with 0 and 35.50 of ISS withheld, 35.50 is written;
    // with a total of 120.00, 120.00 is written.
    const double retido =
        NFSe->infNFSe.valores.vTotalRet > 0 ? NFSe->infNFSe.valores.vTotalRet : v.ValorIssRetido;
    g.campo(f::vTotalRet, retido);
    g.campo(f::vLiq, v.ValorLiquidoNfse);
    // The counterpart of the 1.01 branch in GerarInfNFSe: the same field entry, placed in this
    // group for layout 1.00.
    if (versao100())
        g.campo(nac::infNFSe::xOutInf, NFSe->OutrasInformacoes);
    return g.fechar();
}

} // namespace talvex::nfse
