/*
 * Turns the note held in NFSe into an XML tree with the root "Rps" and a single "InfRps" below it.
 * GerarXml clears the former result and builds the root, then GerarInfRps calls the group methods
 * one after another, and that sequence is the order of the elements in the document. A group
 * method opens a GrupoWriter, writes its fields and hands the finished node back through fechar; a
 * null node or an empty list adds nothing. Whether a field is required, optional or left out comes
 * from the occurrence settings inherited from TOcorrenciasABRASFv1, read at the moment of writing.
 */
#include "fiscal/nfse/nfse_w_abrasf1.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace wa1 = campos::abrasf1;

TNFSeW_ABRASFv1::TNFSeW_ABRASFv1(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASF(AOwner, ini::abrasf::V1) {
    // While this constructor runs, the object is not yet the municipal writer, so an override of
    // DefinirConfiguracao further down is not reached from here. A derived constructor has to
    // apply its own settings after this one.
    TNFSeW_ABRASFv1::DefinirConfiguracao();
}

void TNFSeW_ABRASFv1::DefinirConfiguracao() {
    // The call names TNFSeWClass itself, so the general settings are laid first and the ones of
    // this layout go on top.
    TNFSeWClass::DefinirConfiguracao();
    // The cast limits the assignment to the inherited block of occurrence settings and leaves the
    // rest of the writer alone. Calling this method again therefore drops what a municipal writer
    // changed in that block.
    static_cast<TOcorrenciasABRASFv1&>(*this) = TOcorrenciasABRASFv1();
    GerarTagTomadorMesmoVazia = GerarAtividadeEventoAposConstrucaoCivil = false;
    GerarAtividadeEventoAposIncentivoFiscal = false;
}

// The occurrence is looked up at each call, so a setting changed between two runs of GerarXml
// takes effect in the next one.
void TNFSeW_ABRASFv1::campo(GrupoWriter& g, const wa1::Elemento& e, const QVariant& valor) {
    g.campo(e.campo, valor, ocorrencias(e));
}

// Gives a loose node instead of writing into a group. It serves the methods that produce a single
// element, which the caller then places with anexar.
TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::campo(const wa1::Elemento& e, const QVariant& valor) {
    return talvex::dfe::escreverCampo(*this, e.campo, valor, ocorrencias(e));
}

// Alerts and document are emptied first, so that a second run on the same writer does not carry
// over the first one's. The result is true even when alerts were raised: the caller has to look at
// ListaDeAlertas to learn of them.
bool TNFSeW_ABRASFv1::GerarXml() {
    ListaDeAlertas().clear();
    Document().Clear();
    const QString ns = Provider().GetConfigMsgDados().XmlRps.xmlns;
    No raiz = ns.isEmpty() ? CreateElement(QStringLiteral("Rps"))
                           : CreateElement(QStringLiteral("Rps"), ns, PrefixoPadrao);
    Document().SetRoot(std::move(raiz));
    // Done before any group is built, because GerarServico takes Discriminacao from the note as it
    // finds it.
    if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum)
        MontarDiscriminacaoItens();
    Document().Root()->AppendChild(GerarInfRps());
    return true;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarInfRps() {
    namespace i = wa1::InfRps;
    GrupoWriter g(*this, QStringLiteral("InfRps"));
    // Has to stay ahead of the attribute below, which copies InfID.ID as it stands at that moment.
    MontarIdRps();
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    const QString identificador = p.GetConfigGeral().Identificador;
    if (!identificador.isEmpty())
        g.no()->SetAttribute(identificador, n.InfID.ID);
    g.anexar(GerarIdentificacaoRps());
    // The type comes from FormatoEmissao instead of the layout's description, and the occurrence
    // is a literal 1, so no occurrence setting can make the issue date optional.
    g.campo(i::DataEmissao.campo.comTipo(FormatoEmissao, 19), n.DataEmissao, 1);
    campo(g, i::NaturezaOperacao, NaturezaOperacaoToStr(n.NaturezaOperacao));
    // Checked before the occurrence is consulted: with retNenhum there is neither element nor
    // alert, even where the setting says required.
    if (n.RegimeEspecialTributacao != TnfseRegimeEspecialTributacao::retNenhum)
        campo(g, i::RegimeEspecialTributacao, p.RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao));
    campo(g, i::OptanteSimplesNacional, p.SimNaoToStr(n.OptanteSimplesNacional));
    campo(g, i::IncentivadorCultural, p.SimNaoToStr(n.IncentivadorCultural));
    campo(g, i::Status, p.StatusRPSToStr(n.StatusRps));
    campo(g, i::OutrasInformacoes, ComQuebras(n.OutrasInformacoes));
    // The number alone decides. A replaced RPS with only series and type filled in is left out.
    if (!n.RpsSubstituido.Numero.isEmpty())
        g.anexar(GerarRpsSubstituido());
    g.anexar(GerarServico());
    g.anexar(GerarPrestador());
    g.anexar(GerarTomador());
    g.anexar(GerarIntermediarioServico());
    g.anexar(GerarDestinatario());
    g.anexar(GerarDadosImovel());
    g.anexar(GerarCondicaoPagamento());
    g.anexar(GerarConstrucaoCivil());
    if (GerarAtividadeEventoAposConstrucaoCivil)
        g.anexar(GerarEventos());
    g.anexar(GerarExportacao());
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarIdentificacaoRps() {
    namespace i = wa1::IdentificacaoRps;
    GrupoWriter g(*this, QStringLiteral("IdentificacaoRps"));
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    campo(g, i::Numero, SomenteDigitos(r.Numero));
    campo(g, i::Serie, r.Serie);
    campo(g, i::Tipo, Provider().TipoRPSToStr(r.Tipo));
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarRpsSubstituido() {
    namespace s = wa1::RpsSubstituido;
    GrupoWriter g(*this, QStringLiteral("RpsSubstituido"));
    const TIdentificacaoRps& r = NFSe->RpsSubstituido;
    campo(g, s::Numero, SomenteDigitos(r.Numero));
    campo(g, s::Serie, r.Serie);
    campo(g, s::Tipo, Provider().TipoRPSToStr(r.Tipo));
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarServico() {
    namespace s = wa1::Servico;
    GrupoWriter g(*this, QStringLiteral("Servico"));
    const TDadosServico& v = NFSe->Servico;
    g.anexar(GerarValores());
    // The occurrence setting is passed by hand here, not through ocorrencias, and the code is
    // first shaped by FormatoItemListaServico.
    g.campo(s::ItemListaServico, AjustarCodigoItemServico(v.ItemListaServico, FormatoItemListaServico),
            NrOcorrItemListaServico);
    g.anexar(GerarDepoisItemListaServico());
    campo(g, s::CodigoCnae, SomenteDigitos(v.CodigoCnae));
    campo(g, s::CodigoTributacaoMunicipio, v.CodigoTributacaoMunicipio);
    campo(g, s::Discriminacao, ComQuebras(v.Discriminacao));
    campo(g, s::InformacoesComplementares, ComQuebras(NFSe->InformacoesComplementares));
    g.anexar(GerarCodigoMunicipioServico());
    g.anexar(GerarItensServico());
    return g.fechar();
}

// Kept apart from GerarServico so that a municipal writer can replace this one element without
// repeating the whole group.
TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarCodigoMunicipioServico() {
    return campo(wa1::Servico::CodigoMunicipio, SomenteDigitos(NFSe->Servico.CodigoMunicipio));
}

TNFSeW_ABRASFv1::Nos TNFSeW_ABRASFv1::GerarItensServico() {
    return {};
}

// The withheld ISS has two places, ValorIssRetido_1 after ValorIss and ValorIssRetido_2 after
// ValorLiquidoNfse, both fed by the same amount. Their occurrences decide where it appears.
TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarValores() {
    namespace v = wa1::Valores;
    GrupoWriter g(*this, QStringLiteral("Valores"));
    const TValores& x = NFSe->Servico.Valores;
    campo(g, v::ValorServicos, x.ValorServicos);
    campo(g, v::ValorDeducoes, x.ValorDeducoes);
    campo(g, v::ValorTotalRecebido, x.ValorTotalRecebido);
    campo(g, v::ValorPis, x.ValorPis);
    campo(g, v::ValorCofins, x.ValorCofins);
    campo(g, v::ValorInss, x.ValorInss);
    campo(g, v::ValorIr, x.ValorIr);
    campo(g, v::ValorCsll, x.ValorCsll);
    campo(g, v::IssRetido, Provider().SituacaoTributariaToStr(x.IssRetido));
    campo(g, v::ValorIss, x.ValorIss);
    campo(g, v::ValorIssRetido_1, x.ValorIssRetido);
    campo(g, v::OutrasRetencoes, x.OutrasRetencoes);
    campo(g, v::BaseCalculo, x.BaseCalculo);
    // Unlike the amounts around it, the rate passes through AjustarAliquota under the DivAliq100
    // setting and takes its type from FormatoAliq.
    g.campo(v::Aliquota.campo.comTipo(FormatoAliq, 5), AjustarAliquota(x.Aliquota, DivAliq100),
            ocorrencias(v::Aliquota));
    campo(g, v::ValorLiquidoNfse, x.ValorLiquidoNfse);
    campo(g, v::ValorIssRetido_2, x.ValorIssRetido);
    campo(g, v::DescontoIncondicionado, x.DescontoIncondicionado);
    campo(g, v::DescontoCondicionado, x.DescontoCondicionado);
    return g.fechar();
}

// There is no test for an empty provider as there is for the taker: the group is always made, and
// a missing document shows up as an alert on the required Cnpj.
TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarPrestador() {
    namespace pr = wa1::Prestador;
    GrupoWriter g(*this, QStringLiteral("Prestador"));
    const TIdentificacao& x = NFSe->Prestador.IdentificacaoPrestador;
    // Always "Cnpj", whatever the number of digits: a CPF here gets the size alert.
    g.campo(pr::Cnpj, SomenteDigitos(x.CpfCnpj), 1);
    g.campo(pr::InscricaoMunicipal, x.InscricaoMunicipal, 0);
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarCpfCnpjParte(const QString& documento) {
    GrupoWriter g(*this, QStringLiteral("CpfCnpj"));
    // The punctuation has to go before the size is tested: a CPF typed with dots and dash has 14
    // characters, as many as a bare CNPJ. An empty document has size 0, so it goes to Cpf, which
    // is required and earns the alert.
    const QString d = SomenteDigitos(documento);
    g.campo(d.size() > 11 ? wa1::CpfCnpj::Cnpj : wa1::CpfCnpj::Cpf, d, 1);
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarTomador() {
    const TDadosTomador& x = NFSe->Tomador;
    No vazio = GerarTagTomadorMesmoVazia ? CreateElement(QStringLiteral("Tomador")) : nullptr;
    // Other data do not make a taker: one with only a municipal registration, or only a city and
    // postal code, counts as absent. The result is then null, or an empty "Tomador" where
    // GerarTagTomadorMesmoVazia is set.
    if (x.IdentificacaoTomador.CpfCnpj.isEmpty() && x.RazaoSocial.isEmpty() &&
        x.Endereco.Endereco.isEmpty() && x.Contato.Telefone.isEmpty() && x.Contato.Email.isEmpty())
        return vazio;
    GrupoWriter g(*this, QStringLiteral("Tomador"));
    if (!x.IdentificacaoTomador.CpfCnpj.isEmpty() || !x.IdentificacaoTomador.InscricaoMunicipal.isEmpty())
        g.anexar(GerarIdentificacaoTomador());
    g.campo(wa1::Tomador::RazaoSocial, x.RazaoSocial, 0);
    g.anexar(GerarEnderecoTomador());
    g.anexar(GerarContatoTomador());
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarIdentificacaoTomador() {
    namespace i = wa1::IdentificacaoTomador;
    GrupoWriter g(*this, QStringLiteral("IdentificacaoTomador"));
    const TIdentificacao& x = NFSe->Tomador.IdentificacaoTomador;
    // GerarCpfCnpjParte requires its field, so calling it without a document would raise an alert
    // for a taker known only by registration.
    if (!x.CpfCnpj.isEmpty())
        g.anexar(GerarCpfCnpjParte(x.CpfCnpj));
    campo(g, i::InscricaoMunicipal, x.InscricaoMunicipal);
    campo(g, i::InscricaoEstadual, x.InscricaoEstadual);
    g.campo(i::Nif, x.Nif, 0);
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarEnderecoTomador() {
    namespace e = wa1::Endereco;
    const TEndereco& x = NFSe->Tomador.Endereco;
    // Complemento and CodigoPais are not part of this test; filled in alone, they do not open the
    // group.
    if (x.Endereco.isEmpty() && x.Numero.isEmpty() && x.Bairro.isEmpty() && x.CodigoMunicipio.isEmpty() &&
        x.UF.isEmpty() && x.CEP.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("Endereco"));
    g.campo(e::Endereco, x.Endereco, 0);
    g.campo(e::Numero, x.Numero, 0);
    campo(g, e::Complemento, x.Complemento);
    g.campo(e::Bairro, x.Bairro, 0);
    g.anexar(GerarCodigoMunicipioTomador());
    g.campo(e::Cep, SomenteDigitos(x.CEP), 0);
    return g.fechar();
}

// Returns city, state and country as siblings in the order they go into the address. With the
// country setting at 0, city 3550308 gets no country and 9999999 does; at 1 both do; at -1 neither
// does.
TNFSeW_ABRASFv1::Nos TNFSeW_ABRASFv1::GerarCodigoMunicipioTomador() {
    namespace e = wa1::Endereco;
    const TEndereco& x = NFSe->Tomador.Endereco;
    const QString municipio = SomenteDigitos(x.CodigoMunicipio);
    Nos r;
    r.push_back(talvex::dfe::escreverCampo(*this, e::CodigoMunicipio, municipio, 0));
    r.push_back(talvex::dfe::escreverCampo(*this, e::Uf, x.UF, 0));
    // The country stands only for a taker abroad (city 9999999), or when the city always wants it; never
    // where the city's layout has no place for it.
    if (NrOcorrCodigoPaisTomador != -1 &&
        (municipio == QStringLiteral("9999999") || NrOcorrCodigoPaisTomador == 1))
        r.push_back(campo(e::CodigoPais, x.CodigoPais));
    return r;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarContatoTomador() {
    namespace c = wa1::Contato;
    const TContato& x = NFSe->Tomador.Contato;
    if (x.Telefone.isEmpty() && x.Email.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("Contato"));
    campo(g, c::Telefone, SomenteDigitos(x.Telefone));
    campo(g, c::Email, x.Email);
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarIntermediarioServico() {
    namespace i = wa1::IntermediarioServico;
    const TDadosIntermediario& x = NFSe->Intermediario;
    // Either value opens the group, but name and document are both required inside it: with only
    // one of them, the other is reported as an alert.
    if (x.RazaoSocial.isEmpty() && x.Identificacao.CpfCnpj.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("IntermediarioServico"));
    g.campo(i::RazaoSocial, x.RazaoSocial, 1);
    g.anexar(GerarCpfCnpjParte(x.Identificacao.CpfCnpj));
    g.campo(i::InscricaoMunicipal, x.Identificacao.InscricaoMunicipal, 0);
    return g.fechar();
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarConstrucaoCivil() {
    namespace c = wa1::ConstrucaoCivil;
    const auto& x = NFSe->ConstrucaoCivil;
    // The work code decides alone: an ART without it is not written, while a code without ART
    // raises an alert for the missing one.
    if (x.CodigoObra.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("ConstrucaoCivil"));
    g.campo(c::CodigoObra, x.CodigoObra, 1);
    g.campo(c::Art, x.Art, 1);
    return g.fechar();
}

// Sets the order in which the INI sections are written. A municipal writer fills the payment
// condition and instalment steps by overriding them, and can leave this sequence as it is.
void TNFSeW_ABRASFv1::GerarIniSecoes(TCustomIniFile& AINIRec) {
    GerarIniAteServico(AINIRec);
    GerarIniItens(AINIRec);
    GerarIniValores(AINIRec);
    GerarIniCondicaoPagamento(AINIRec);
    GerarIniOrgaoGerador(AINIRec);
    GerarIniParcelas(AINIRec);
}

} // namespace talvex::nfse
