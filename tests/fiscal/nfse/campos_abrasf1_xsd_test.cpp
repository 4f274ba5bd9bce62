// The ABRASF 1.00 field tables against the official package: each described element stands in it and
// agrees with it (name, order, occurrences, kind, length).

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/providers/abrasf1/campos_publica.h"
#include "qstring_print.h"
#include "test_paths.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(CamposABRASFv1, AgreeWithTheOfficialSchema) {
    const talvex::dfe::EsquemaXsd v100(talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd")));
    const talvex::dfe::EsquemaXsd* pacotes[] = {&v100};
    namespace f = talvex::nfse::campos::abrasf1;
    const talvex::dfe::GrupoDescrito* grupos[] = {&f::IdentificacaoRps::grupo,
                                                  &f::RpsSubstituido::grupo,
                                                  &f::InfRps::grupo,
                                                  &f::Valores::grupo,
                                                  &f::Servico::grupo,
                                                  &f::Prestador::grupo,
                                                  &f::CpfCnpj::grupo,
                                                  &f::IdentificacaoTomador::grupo,
                                                  &f::Tomador::grupo,
                                                  &f::Endereco::grupo,
                                                  &f::Contato::grupo,
                                                  &f::IntermediarioServico::grupo,
                                                  &f::ConstrucaoCivil::grupo,
                                                  &f::InfNfse::grupo,
                                                  &f::PrestadorServico::grupo,
                                                  &f::IdentificacaoNfse::grupo,
                                                  &f::InfPedidoCancelamento::grupo,
                                                  &f::Confirmacao::grupo,
                                                  &f::SubstituicaoNfse::grupo,
                                                  &f::OrgaoGerador::grupo};
    // Where the layout differs from the package on purpose: numbers the writer puts as their digits (the
    // schema calls them numbers), the writer's alert size of the nature code, which takes the cities' own
    // codes, and the rate's decimals, set per city by FormatoAliq.
    static const QStringList previstas = {"IdentificacaoRps/Numero: tipo",
                                          "RpsSubstituido/Numero: tipo",
                                          "Servico/CodigoCnae: tipo",
                                          "Servico/CodigoMunicipio: tipo",
                                          "Endereco/CodigoMunicipio: tipo",
                                          "InfNfse/Numero: tipo",
                                          "InfNfse/NfseSubstituida: tipo",
                                          "IdentificacaoNfse/Numero: tipo",
                                          "IdentificacaoNfse/CodigoMunicipio: tipo",
                                          "OrgaoGerador/CodigoMunicipio: tipo",
                                          "SubstituicaoNfse/NfseSubstituidora: tipo",
                                          "Endereco/Cep: tipo",
                                          "InfRps/NaturezaOperacao: tamanho",
                                          "Valores/Aliquota: "};
    QStringList diferencas;
    for (const talvex::dfe::GrupoDescrito* g : grupos)
        for (const QString& d : talvex::dfe::conferirGrupo(pacotes, *g))
            if (std::none_of(previstas.begin(), previstas.end(),
                             [&](const QString& p) { return d.startsWith(p); }))
                diferencas << d;
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}

// Publica's own groups that its package holds: the instalment and the taker's address.
TEST(CamposPublica, AgreeWithTheCitysPackage) {
    const talvex::dfe::EsquemaXsd pacote(
        talvex::test::schemaPath(QStringLiteral("nfse/PUBLICA/schema_nfse_v03.xsd")));
    const talvex::dfe::EsquemaXsd* pacotes[] = {&pacote};
    namespace p = talvex::nfse::campos::publica;
    const talvex::dfe::GrupoDescrito* grupos[] = {&p::Parcelas::grupo, &p::Endereco::grupo};
    // The city's payment-condition codes are the provider's texts; the writer always gives amount (in the
    // 18 digits the city takes today) and due date; the city code goes as its digits, the country as a
    // four-digit number.
    static const QStringList previstas = {
        "Parcelas/Condicao: tipo", "Parcelas/Parcela: tipo",         "Parcelas/Valor: ocorr",
        "Parcelas/Valor: tamanho", "Parcelas/DataVencimento: ocorr", "Endereco/CodigoMunicipio: tipo",
        "Endereco/Cep: tipo",      "Endereco/CodigoPais: tipo"};
    QStringList diferencas;
    for (const talvex::dfe::GrupoDescrito* g : grupos)
        for (const QString& d : talvex::dfe::conferirGrupo(pacotes, *g))
            if (std::none_of(previstas.begin(), previstas.end(),
                             [&](const QString& x) { return d.startsWith(x); }))
                diferencas << d;
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}
