/*
 * Turns a numeric answer code into its Portuguese message by a binary search in a constant table.
 * The search relies on the rows standing in ascending order of code, so a new row belongs at its
 * numeric place, not at the end. The table has gaps, and a code that falls in one, or outside the
 * table altogether, gives a fixed text instead of an empty string. Nothing here changes at run
 * time, so lookups share no mutable state.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_issmap.h"

#include <algorithm>
#include <iterator>

namespace talvex::nfse::providers {

namespace {

// One row of the table. It stays a plain aggregate of literals, which lets the whole array be
// constexpr.
struct CodigoIssMap {
    // The sort key: lower_bound compares this field and no other.
    int codigo;
    // UTF-8 text with accents, owned by the program's static storage. It has to be decoded as
    // UTF-8, as a Latin-1 reading would turn each accented letter into two characters.
    const char* mensagem;
};

// The system's answer codes and their messages, in code order.
// clang-format off
constexpr CodigoIssMap kCodigosIssMap[] = {
    {100, "Processo concluído com sucesso"},
    {200, "Erro no recebimento dos dados"},
    {201, "Código da chave de criptografia (campo Key) Inválida"},
    {202, "Erro de criptografia"},
    {203, "Cadastro Contribuinte Mobiliário (CCM) não existe"},
    {204, "CNPJ/CPF do prestador não é a mesma do CCM dono da chave"},
    {205, "Senha Incorreta ou Inválida"},
    {206, "RPS Inválida (Não encontrou a RPS)"},
    {207, "RPS foi cancelada"},
    {208, "RPS possui uma solicitação de cancelamento"},
    {209, "O prazo para cancelamento da nota expirou"},
    {210, "Bloqueio de Competencia - Notas em aberto para geração de guia de ISSQN"},
    {212, "Contribuinte não liberado para emitir de RPS"},
    {213, "Contribuinte está bloqueado no sistema IssMap"},
    {221, "Erro na validação do campo Número da RPS"},
    {222, "Erro na validação do campo Data/Hora de Emissão da Nota"},
    {223, "Erro na validação do campo Descrição do Serviço da Nota"},
    {224, "Erro na validação do campo Flag de Cancelamento da Nota"},
    {225, "Erro na validação do campo Motivo do Cancelamento da Nota"},
    {226, "Erro na validação do campo Flag Retido na Fonte"},
    {227, "Erro na validação do campo Local de Execução"},
    {228, "Erro na validação do campo Código do Serviço Prestado"},
    {229, "Erro na validação do campo Serviço Prestado"},
    {230, "Erro na validação do campo Valor da Nota"},
    {231, "Erro na validação do campo Valor das Deduções"},
    {232, "Erro na validação do campo Valor da Base de Cálculo"},
    {233, "Erro na validação do campo Alíquota"},
    {234, "Erro na validação do campo Valor do ISS"},
    {235, "Retenção não permitida"},
    {236, "Retenção não permitida para pessoa física"},
    {237, "E-mail Tomador Obrigatório em retenções"},
    {241, "Erro na validação do campo CPF/CNPJ do Prestador"},
    {242, "Erro na validação do campo Nome/Razão do Prestador"},
    {243, "Erro na validação do campo Endereço do Prestador"},
    {244, "Erro na validação do campo Cidade do Prestador"},
    {245, "Erro na validação do campo de Inscrição Municipal do Prestador"},
    {246, "Erro na validação do campo Inscrição Estadual/Registro Geral do Prestador"},
    {247, "Erro na validação do campo Estado do Prestador"},
    {248, "Erro na validação do campo CEP do Prestador"},
    {249, "Erro na validação do campo Email do Prestador"},
    {251, "Erro na validação do campo CPF/CNPJ do Tomador"},
    {252, "Erro na validação do campo Nome/Razão do Tomador"},
    {253, "Erro na validação do campo Endereço do Tomador"},
    {254, "Erro na validação do campo Cidade do Tomador"},
    {255, "Erro na validação do campo Inscrição Municipal do Tomador"},
    {256, "Erro na validação do campo Inscrição Estadual/Registro Geral do Tomador"},
    {257, "Erro na validação do campo Estado do Tomador"},
    {258, "Erro na validação do campo CEP do Tomador"},
    {259, "Erro na validação do campo Email do Tomador"},
    {261, "Erro na validação da Pass"},
    {262, "Erro na validação da Key"},
    {271, "Erro de validação na porcentagem do campo porcentagemPIS"},
    {272, "Erro de validação na porcentagem do campo porcentagemCOFINS"},
    {273, "Erro de validação na porcentagem do campo porcentagemCSLL"},
    {274, "Erro de validação na porcentagem do campo porcentagemIRRF"},
    {275, "Erro de validação na porcentagem do campo porcentagemINSS"},
    {276, "Erro de validação na porcentagem do campo porcentagemOutros"},
    {281, "Erro de validação no valor do campo valorPIS"},
    {282, "Erro de validação no valor do campo valorCOFINS"},
    {283, "Erro de validação no valor do campo valorCSLL"},
    {284, "Erro de validação no valor do campo valorIRRF"},
    {285, "Erro de validação no valor do campo valorINSS"},
    {286, "Erro de validação no valor do campo valorOutros"},
    {290, "Erro na validação do serviço"},
    {294, "Sua cidade não permite este serviço"},
    {295, "Solicitação de Integração Pendente"},
    {296, "Solicitação Indeferida"},
    {297, "Integração Bloqueada"},
    {298, "Emissão de RPS não permitida em Homologação"},
    {299, "Sua cidade não possui emissão de RPS"},
};
// clang-format on

} // namespace

// Finds the first row whose code is not below ACodigo, then checks that it is the very code asked
// for. Any integer is accepted, zero and negative ones included.
QString TRUVeNFSeProviderISSMap::CodigoErroToDescricao(int ACodigo) {
    // One past the last row: what the search returns for a code above 299, and therefore never to
    // be dereferenced.
    const auto* fim = std::end(kCodigosIssMap);
    // The comparison takes a row on the left and a plain number on the right, so no dummy row has
    // to be built for the search.
    const auto* i = std::lower_bound(std::begin(kCodigosIssMap), fim, ACodigo,
                                     [](const CodigoIssMap& c, int n) { return c.codigo < n; });
    // The end is tested first, as reading i->codigo there would run past the array. The equality
    // is needed because lower_bound stops at the next higher code: 211 lands on row 212 and 50 on
    // row 100, and both must give the uncatalogued text.
    return i != fim && i->codigo == ACodigo ? QString::fromUtf8(i->mensagem)
                                            : QStringLiteral("Código de erro não catalogado");
}

} // namespace talvex::nfse::providers
