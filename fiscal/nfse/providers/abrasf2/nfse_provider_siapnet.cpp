/*
 * Corrects what the ABRASF v2 reader fills in, for the two addresses and the service. Each method
 * lets the family read first, then reads some elements again from the XML and overwrites the
 * fields where SiapNet differs. Values the family must not change are saved before its call and
 * put back after it. City codes get their check digit before a name or state is looked up with
 * them.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siapnet.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace ra2 = campos::abrasf2;

// The code with its IBGE check digit; one that fails the check stays as read, so that no text stands in
// for a code ("9999999" and an empty one stay too).
QString ComDigito(const QString& ACodigo) {
    if (ACodigo.isEmpty() || ACodigo == QLatin1String("9999999"))
        return ACodigo;
    // A six-digit code such as "355030" becomes "3550308". Failure comes back as the text "Codigo
    // Invalido", which must not reach the note as if it were a code.
    const QString c = RUVeDFeUtil::ObterCodigoMunicipioComDigito(ACodigo);
    return c == QLatin1String("Codigo Invalido") ? ACodigo : c;
}

} // namespace

// A code that is no number is looked up as 0, and a city without a name gives an empty text, not a
// lone "/".
QString TNFSeR_SiapNet200::NomeUF(const QString& ACodigo) const {
    QString uf, nome;
    BuscarUFNomeMunicipio(ACodigo.toInt(), uf, nome);
    return nome.isEmpty() ? QString() : nome + QLatin1Char('/') + uf;
}

void TNFSeR_SiapNet200::LerEnderecoPrestador(No ANode, const QString& aTag) {
    namespace e = ra2::Endereco;
    TNFSeR_ABRASFv2::LerEnderecoPrestador(ANode, aTag);
    const No g = ANode ? talvex::dfe::filhoQualquerNs(ANode, aTag) : nullptr;
    if (!g)
        return;
    TEndereco& x = NFSe->Prestador.Endereco;
    // Read again from the XML, so an empty street stays empty instead of keeping the family's
    // substitute text.
    x.Endereco = la::texto(g, e::Endereco.campo);
    x.CodigoMunicipio = ComDigito(x.CodigoMunicipio);
    QString uf;
    BuscarUFNomeMunicipio(x.CodigoMunicipio.toInt(), uf, x.xMunicipio);
    // The state written in the document wins; the one from the city table only fills a gap.
    x.UF = la::texto(g, e::Uf.campo);
    if (x.UF.isEmpty())
        x.UF = uf;
}

void TNFSeR_SiapNet200::LerEnderecoTomador(No ANode) {
    namespace e = ra2::Endereco;
    TEndereco& x = NFSe->Tomador.Endereco;
    // Saved before the family's reading, which may set a country even when there is no foreign
    // address; it is put back below in that case.
    const int pais = x.CodigoPais;
    TNFSeR_ABRASFv2::LerEnderecoTomador(ANode);
    const No g = la::filho(ANode, ra2::Endereco::grupo);
    const No exterior = la::filho(ANode, ra2::EnderecoExterior::grupo);
    if (g) {
        // A complete foreign address already stands as the street, and the national element must
        // not overwrite it.
        if (!exterior || la::texto(exterior, ra2::EnderecoExterior::EnderecoCompletoExterior.campo).isEmpty())
            x.Endereco = la::texto(g, e::Endereco.campo);
        x.CodigoMunicipio = ComDigito(x.CodigoMunicipio);
        QString uf;
        BuscarUFNomeMunicipio(x.CodigoMunicipio.toInt(), uf, x.xMunicipio);
        // A foreign address with a country code above zero and other than 1058 keeps the state as
        // the family left it; a Brazilian city's state would be wrong there.
        if (la::texto(g, e::Uf.campo).isEmpty() && !(exterior && x.CodigoPais > 0 && x.CodigoPais != 1058))
            x.UF = uf;
        if (!exterior)
            x.CodigoPais = pais;
    }
}

void TNFSeR_SiapNet200::LerServico(No ANode) {
    namespace s = ra2::Servico;
    const No g = la::filho(ANode, s::grupo);
    if (!g)
        return;
    TDadosServico& sv = NFSe->Servico;
    const QString nacional = sv.CodigoServicoNacional, recolhimento = NFSe->TipoRecolhimento;
    TNFSeR_ABRASFv2::LerServico(ANode);
    sv.CodigoServicoNacional = nacional;
    NFSe->TipoRecolhimento = recolhimento;
    // Without its own element, the item code could only come from the family's fallback, so code
    // and description are cleared together.
    if (la::texto(g, s::ItemListaServico.campo).isEmpty()) {
        sv.ItemListaServico.clear();
        sv.xItemListaServico.clear();
    }
    sv.CodigoMunicipio = ComDigito(la::texto(g, s::CodigoMunicipio));
    sv.MunicipioPrestacaoServico = NomeUF(sv.CodigoMunicipio);
    sv.CodigoPais = la::inteiro(g, s::CodigoPais.campo);
    const QString incidencia = ComDigito(la::texto(g, s::MunicipioIncidencia.campo));
    // An empty or non-numeric code becomes 0 here, while the name below is looked up from the
    // text.
    sv.MunicipioIncidencia = incidencia.toInt();
    sv.xMunicipioIncidencia = NomeUF(incidencia);
    // The family moved a retained ISS to ValorIssRetido and added the tourism fee to the total.
    TValores& v = sv.Valores;
    // With 50.00 retained, both ValorIss and ValorIssRetido end at 50.00.
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
        v.ValorIss = v.ValorIssRetido;
    // Relies on the family having added the fee just before: a total of 110.00 with a fee of 10.00
    // goes back to 100.00.
    v.ValorTotalNotaFiscal -= v.ValorTaxaTurismo;
}

} // namespace talvex::nfse
