// The ABRASF 2.0x field tables against the official packages: 2.01 and 2.02 of ABRASF, 2.03 as a
// municipal package publishes it and 2.04 (through the wrapper that gives it the family namespace). Each
// described element must stand in one of them and agree with every one where it stands.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/nfse/campos_abrasf2_construcao.h"
#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_intermediario.h"
#include "fiscal/nfse/campos_abrasf2_prestador.h"
#include "fiscal/nfse/campos_abrasf2_rps.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "qstring_print.h"
#include "test_paths.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>

namespace {
// The differences of the groups with the packages, but those a table states on purpose (by their start).
QStringList naoPrevistas(std::span<const talvex::dfe::EsquemaXsd* const> pacotes,
                         std::span<const talvex::dfe::GrupoDescrito* const> grupos,
                         const QStringList& previstas) {
    QStringList r;
    for (const talvex::dfe::GrupoDescrito* g : grupos)
        for (const QString& d : talvex::dfe::conferirGrupo(pacotes, *g))
            if (std::none_of(previstas.begin(), previstas.end(),
                             [&](const QString& p) { return d.startsWith(p); }))
                r << d;
    return r;
}
} // namespace

TEST(CamposABRASFv2, AgreeWithTheOfficialSchemas) {
    using talvex::dfe::EsquemaXsd;
    const EsquemaXsd v201(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.01/nfse_v2_01.xsd")));
    const EsquemaXsd v202(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02/nfse_v2_02.xsd")));
    const EsquemaXsd v203(talvex::test::fixturePath(QStringLiteral("nfse/abrasf/nfse_v2-03.xsd")));
    const EsquemaXsd v204(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04/nfse_v2_04.xsd")));
    const EsquemaXsd* pacotes[] = {&v201, &v202, &v203, &v204};
    namespace f = talvex::nfse::campos::abrasf2;
    const talvex::dfe::GrupoDescrito* grupos[] = {&f::InfDeclaracaoPrestacaoServico::grupo,
                                                  &f::Rps::grupo,
                                                  &f::IdentificacaoRps::grupo,
                                                  &f::RpsSubstituido::grupo,
                                                  &f::Servico::grupo,
                                                  &f::Valores::grupo,
                                                  &f::ValoresNfse::grupo,
                                                  &f::Prestador::grupo,
                                                  &f::Tomador::grupo,
                                                  &f::IdentificacaoTomador::grupo,
                                                  &f::Endereco::grupo,
                                                  &f::EnderecoExterior::grupo,
                                                  &f::Contato::grupo,
                                                  &f::Intermediario::grupo,
                                                  &f::IdentificacaoIntermediario::grupo,
                                                  &f::ConstrucaoCivil::grupo};
    // Where the layout differs from a package on purpose. Codes the writer puts as their digits (the
    // schema calls them numbers); the writer's alert sizes, which the cities' systems hold to, inside the
    // schema's (or, for two codes, the municipal variants' wider ones); the rate's decimals, set per city by
    // FormatoAliq; and the 2.04 requirements that the writer meets by its conditions (an address group only
    // with its parts, the ART only alone, the NIF only when filled).
    static const QStringList previstas = {"IdentificacaoRps/Numero: tipo",
                                          "RpsSubstituido/Numero: tipo",
                                          "Servico/CodigoCnae: tipo",
                                          "Servico/CodigoMunicipio: tipo",
                                          "Servico/ItemListaServico: tipo",
                                          "Servico/CodigoPais: tipo",
                                          "Servico/MunicipioIncidencia: tipo",
                                          "Endereco/CodigoMunicipio: tipo",
                                          "Endereco/CodigoPais: tipo",
                                          "EnderecoExterior/CodigoPais: tipo",
                                          "Intermediario/CodigoMunicipio: tipo",
                                          "InfDeclaracaoPrestacaoServico/RegimeEspecialTributacao: tamanho",
                                          "Servico/ItemListaServico: tamanho",
                                          "Tomador/RazaoSocial: tamanho",
                                          "Intermediario/RazaoSocial: tamanho",
                                          "Contato/Telefone: tamanho",
                                          "Endereco/Endereco: tamanho",
                                          "Endereco/Numero: tamanho",
                                          "ConstrucaoCivil/CodigoObra: tamanho",
                                          "ConstrucaoCivil/Art: tamanho",
                                          "Valores/Aliquota: ",
                                          "ValoresNfse/Aliquota: ",
                                          "ValoresNfse/BaseCalculo: ocorrência",
                                          "Endereco/Endereco: ocorrência",
                                          "Endereco/Numero: ocorrência",
                                          "Endereco/Bairro: ocorrência",
                                          "Endereco/CodigoMunicipio: ocorrência",
                                          "Endereco/Uf: ocorrência",
                                          "Endereco/Cep: ocorrência",
                                          "ConstrucaoCivil/Art: ocorrência",
                                          "Tomador/NifTomador: tamanho"};
    const QStringList diferencas = naoPrevistas(pacotes, grupos, previstas);
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}

// The answer tables against the packages of both families (1.00 beside the 2.0x ones): each group the
// readers take fields from stands in some package, and each field agrees with every package where it stands.
TEST(CamposRetornoABRASF, AgreeWithTheOfficialSchemas) {
    using talvex::dfe::EsquemaXsd;
    const EsquemaXsd v100(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd")));
    const EsquemaXsd v201(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.01/nfse_v2_01.xsd")));
    const EsquemaXsd v202(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02/nfse_v2_02.xsd")));
    const EsquemaXsd v203(talvex::test::fixturePath(QStringLiteral("nfse/abrasf/nfse_v2-03.xsd")));
    const EsquemaXsd v204(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04/nfse_v2_04.xsd")));
    const EsquemaXsd* pacotes[] = {&v100, &v201, &v202, &v203, &v204};
    namespace r = talvex::nfse::campos::retorno;
    const talvex::dfe::GrupoDescrito* grupos[] = {&r::mensagens::MensagemRetorno::grupo,
                                                  &r::recibo::EnviarLoteRpsResposta::grupo,
                                                  &r::situacao::ConsultarSituacaoLoteRpsResposta::grupo,
                                                  &r::situacao::ConsultarLoteRpsResposta::grupo,
                                                  &r::nota::InfNfse::grupo,
                                                  &r::nota::Rps::grupo,
                                                  &r::nota::IdentificacaoRps::grupo,
                                                  &r::cancelamento::Confirmacao::grupo,
                                                  &r::cancelamento::InfPedidoCancelamento::grupo,
                                                  &r::cancelamento::IdentificacaoNfse::grupo,
                                                  &r::substituicao::SubstituicaoNfse::grupo};
    // Where the readers differ from the packages on purpose: numbers kept as the digits the city sent (the
    // schemas call them numbers), and one row for the cancellation code of both families (1.00's text of up
    // to four, the 2.0x digit, optional in 2.01 to 2.03).
    static const QStringList previstas = {"EnviarLoteRpsResposta/NumeroLote: tipo",
                                          "ConsultarSituacaoLoteRpsResposta/NumeroLote: tipo",
                                          "InfNfse/Numero: tipo",
                                          "IdentificacaoRps/Numero: tipo",
                                          "IdentificacaoNfse/Numero: tipo",
                                          "IdentificacaoNfse/CodigoMunicipio: tipo",
                                          "SubstituicaoNfse/NfseSubstituidora: tipo",
                                          "InfPedidoCancelamento/CodigoCancelamento: "};
    const QStringList diferencas = naoPrevistas(pacotes, grupos, previstas);
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}
