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
#include "qstring_print.h"
#include "test_paths.h"

#include <algorithm>
#include <gtest/gtest.h>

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
    QStringList diferencas;
    for (const talvex::dfe::GrupoDescrito* g : grupos)
        for (const QString& d : talvex::dfe::conferirGrupo(pacotes, *g))
            if (std::none_of(previstas.begin(), previstas.end(),
                             [&](const QString& p) { return d.startsWith(p); }))
                diferencas << d;
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}
