// Pefisa's motive texts: four-digit codes by occurrence type, and a general table for any type.
#include "bankslip/banks/ruve_banco_pefisa_motivos.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace talvex::bankslip::pefisa {
namespace {

using T = TRUVeTipoOcorrencia;

// Holds the bank's motive texts as constant rows and assembles them once into the table used for
// lookups. Rows are kept per occurrence type, because one code can belong to several types or read
// differently under each. Two further lists are shared: kLimites, added just to the groups that
// ask for it through a flag, and kGeral, attached to every group as the second place to look.
// motivos() joins these parts on its first call, adds the groups written by hand, and returns the
// same object from then on.
struct Grupo {
    // Each type heads a single group in kGrupos. A new motive for a type already present therefore
    // goes into its existing group, not into a second one with the same type.
    T tipo;
    // Pairs of numeric code and printed text. The text repeats the code as its prefix, so both
    // must be changed together. An initializer_list does not own its elements: a Grupo has to be
    // initialised with braces in place, as in kGrupos, where the rows live as long as the array. A
    // list assigned later from a temporary would point at rows that no longer exist.
    std::initializer_list<std::pair<int, const char*>> linhas;
    // The motives of the divergent-payment limits too.
    bool limites = false;
};

// clang-format off
const std::pair<int, const char*> kLimites[] = {
    {9254, "9254-Mínimo não aceito para o título"},
    {9255, "9255-Máximo não aceito para o título"},
    {9258, "9258-Data de desconto 3 inválida"},
    {9259, "9259-Valor desconto 3 inválido"},
    {9260, "9260-Mínimo é obrigatório quando informado o tipo valor ou percentual"},
    {9261, "9261-Tipo de autorização de recebimento de valor divergente não permitio para tipo de título 31"},
    {9262, "9262-Para especie de título diferente de fatura de cartão de crédito não é possível informar o tipo aceita qualquer valor com range mínimo e máximo  preenchido"},
    {9263, "9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor divergente igual a 2"},
    {9264, "9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor divergente igual a 3"},
    {9265, "9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de autorização de valor divergente igual a 4"},
    {9266, "9266-Valor não permitido para tipo de título fatura de cartão de crédito"},
    {9267, "9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título fatura de cartão de crédito"},
};

// Repeated codes are intended: 9216 stands under both full and partial settlement, and 9104 under
// refused entries and refused changes, since a lookup starts from the occurrence type. A code is
// not borrowed from another group: 9238 has a text for a payer's allegation, but for a settlement
// neither the group nor kGeral lists it. The two groups that end in true also receive the rows of
// kLimites.
const Grupo kGrupos[] = {
    {T::toRetornoAlegacaoDoSacado, {
        {9238, "9238-Pagador Rejeita Boleto"},
        {9239, "9239-Pagador Aceita Boleto"},
    }},
    {T::toRetornoBaixaPorProtesto, {
        {9203, "9203-Baixa protestado"},
    }},
    {T::toRetornoBaixaSimples, {
        {9202, "9202-Baixa decurso prazo - banco"},
        {9237, "9237-Baixa por outros motivos"},
    }},
    {T::toRetornoCustasEdital, {
        {9207, "9207-Custas de edital"},
    }},
    {T::toRetornoCustasProtesto, {
        {9206, "9206-Custas de protesto"},
    }},
    {T::toRetornoCustasSustacaoJudicial, {
        {9208, "9208-Custas de sustação de protesto"},
    }},
    {T::toRetornoDespesasProtesto, {
        {9205, "9205-Tarifa de protesto"},
    }},
    {T::toRetornoDespesasSustacaoProtesto, {
        {9204, "9204-Tarifa de sustacao de protesto"},
    }},
    {T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, {
        {9108, "9108-Título pertence a uma espécie que não pode ser protestada"},
        {9109, "9109-Protesto não permitido para título com moeda diferente de real"},
        {9110, "9110-Cep do sacado não atendido pelos cartórios cadastrados"},
    }},
    {T::toRetornoLiquidado, {
        {9105, "9105-Crédito retido"},
        {9210, "9210-Liquidação em cheque"},
        {9216, "9216-Liquidação no guichê de caixa em dinheiro"},
        {9217, "9217-Liquidação em banco correspondente"},
        {9218, "9218-Liquidação por compensação eletrônica"},
        {9219, "9219-Liquidação por conta"},
        {9223, "9223-Liquidação por STR"},
    }},
    {T::toRetornoLiquidadoEmCartorio, {
        {9201, "9201-Liquidação em cartório"},
    }},
    {T::toRetornoLiquidadoParcialmente, {
        {9105, "9105-Crédito retido"},
        {9216, "9216-Liquidação no guichê de caixa em dinheiro"},
        {9217, "9217-Liquidação em banco correspondente"},
        {9218, "9218-Liquidação por compensação eletrônica"},
        {9219, "9219-Liquidação por conta"},
        {9223, "9223-Liquidação por STR"},
    }},
    {T::toRetornoTarifaExtratoPosicao, {
        {9213, "9213-Tarifa de manutenção de título vencido"},
        {9222, "9222-Emissão extrato mov. carteira"},
    }},
    {T::toRetornoAlteracaoDadosRejeitados, {
        {9052, "9052-Data de desconto 2 inválida"},
        {9104, "9104-Impedido pela legislação vigente"},
        {9113, "9113-Não permitimos troca de carteira no evento de Alteração de Outros Dados"},
        {9114, "9114-Não permitimos troca de tipo titulo no evento de alteração de outros dados"},
        {9230, "9230-Valor desconto 2 inválido"},
        {9250, "9250-Tipo de autorização para recebimento de valor divergente inválido"},
        {9251, "9251-Indicativo Tipo de valor ou percentual inválido"},
        {9252, "9252-Quantidade de pagamento parcial inválido"},
        {9253, "9253-Quantidade de pagamento parcial inválido, somente é permitido um valor maior ou igual a quantidade de pagamentos já recebido"},
    }, true},
    {T::toRetornoRegistroRecusado, {
        {9000, "9000-Data vencimento menor que o prazo de aceitação do título"},
        {9001, "9001-Sacado bloqueado por atraso"},
        {9002, "9002-Registro opcional inválido"},
        {9003, "9003-Cep sem praça de cobrança"},
        {9004, "9004-Prazo insuficiente para cobrança do título"},
        {9005, "9005-Campo numérico inválido"},
        {9006, "9006-Campo texto inválido"},
        {9007, "9007-Campo tipo data inválido"},
        {9008, "9008-Caractere inválido"},
        {9009, "9009-Cpf/Cnpj do sacado e emitente devem ser diferentes"},
        {9010, "9010-Data vencimento menor que a data de emissão"},
        {9011, "9011-Data emissão maior que a data atual"},
        {9012, "9012-Uf sacado inválido"},
        {9013, "9013-Uf emitente inválido"},
        {9014, "9014-Campo obrigatório não preenchido"},
        {9015, "9015-Cpf do sacado inválido"},
        {9016, "9016-Cnpj do sacado inválido"},
        {9017, "9017-O nome do sacado enviado não confere com o nome do sacado cadastrado no sistema para este Cnpj/Cpf"},
        {9018, "9018-Tipo do sacado inválido"},
        {9019, "9019-O sacado está bloqueado"},
        {9020, "9020-O endereço do sacado esta com o tamanho esta maior que o permitido"},
        {9021, "9021-Digito do nosso numero inválido"},
        {9022, "9022-Não existe faixa cadastrada para o banco e a conta"},
        {9023, "9023-O nosso numero esta fora da faixa cadastrada para o cedente"},
        {9052, "9052-Data de desconto 2 inválida"},
        {9081, "9081-Prazo insuficiente para cobrança do título neste Cep"},
        {9084, "9084-Seu número do registro opcional diferente da linha do registro do título"},
        {9085, "9085-Data de vencimento do registro opcional diferente da linha do registro do título"},
        {9086, "9086-Valor do título no vencimento do registro opcional diferente da linha do registro do título"},
        {9087, "9087-Os títulos de carteira de cobrança direta só podem ser enviados para contas de cobrnaça direta. acao: confira a carteira e a conta cobrança que está sendo enviada/atribuida ao título"},
        {9089, "9089-Código cmc7 invalido"},
        {9090, "9090-Entrada - nosso número já está sendo utilizado para mesmo banco/conta"},
        {9091, "9091-Cep do sacado não pertence ao estado da federação (Uf) informado"},
        {9092, "9092-Tipo de multa inválido"},
        {9093, "9093-Registro opcional de emitente inválido"},
        {9097, "9097-O campo Nosso Número não foi informado ou não foi possivel identificar o titulo"},
        {9098, "9098-Foi encontrado mais de um título para esse nosso número"},
        {9099, "9099-Preencha o campo de \"conta de cobrança\" no cadastro de carteira por cedente"},
        {9100, "9100-Título possui registro opcional de emitente e a sua configuração não permite envio de títulos de terceiros"},
        {9101, "9101-Título possui emitente, porém seus dados não foram informados"},
        {9103, "9103-Ja existe titulo em aberto cadastrado para este cedente/seu numero/data vencimento/valor e emitente"},
        {9104, "9104-Impedido pela legislação vigente"},
        {9106, "9106-Nosso numero nao informado"},
        {9230, "9230-Valor desconto 2 inválido"},
        {9232, "9232-Sacado pertence a empresa do grupo (coligada)"},
        {9233, "9233-Por solicitação da diretoria de crédito/comercial"},
        {9234, "9234-Inexistência de relação com o cedente"},
        {9235, "9235-Outros"},
        {9236, "9236-Recusado - Outros Motivos"},
        {9240, "9240-Data multa menor que data de vencimento do título"},
        {9250, "9250-Tipo de autorização para recebimento de valor divergente inválido"},
        {9251, "9251-Indicativo Tipo de valor ou percentual inválido"},
        {9252, "9252-Quantidade de pagamento parcial inválido"},
        {9999, "9999-Cep do sacado inválido"},
    }, true},
};

// Codes ascend and none appears twice. The one code shared with a group is 9052: refused entries
// and refused changes have their own text naming discount 2, and this more general wording serves
// the remaining types. Being a vector, the list is filled during program start-up, so motivos()
// must not be called from a static initialiser in another source file, which could run earlier and
// find it empty.
const std::vector<MotivoRejeicao> kGeral = {
    {9024, "9024-Identificação do título inválida"},
    {9025, "9025-Ocorrência não permitida pois o título esta baixado"},
    {9026, "9026-Ocorrência não permitida pois o título esta liquidado"},
    {9027, "9027-Ocorrência não permitida pois o título esta em protesto"},
    {9028, "9028-Não é permitida alteração de vencimento para carteira de desconto"},
    {9029, "9029-Situação do título inválida"},
    {9030, "9030-Não foi possível conceder o abatimento"},
    {9031, "9031-Não existe abatimento a ser cancelado"},
    {9032, "9032-Não foi possível prorrogar a data de vencimento do título"},
    {9033, "9033-Evento não permitido para situação do título"},
    {9034, "9034-Evento não permitido para cheques"},
    {9035, "9035-O código do registro esta diferente de 1"},
    {9036, "9036-Agência inválida"},
    {9037, "9037-Número da Conta Corrente para depósito Inválido"},
    {9038, "9038-O Cnpj do cedente passado para o arquivo não confere com o Cnpj do cedente cadastrado para o arquivo"},
    {9040, "9040-Cnpj do cedente não encontrado no cadastro"},
    {9041, "9041-Tipo do emitente inválido"},
    {9042, "9042-Cnpj do emitente inválido"},
    {9045, "9045-Campo nosso numero deve ter um valor de, no máximo , 10 digitos quando a carteira de cobrança não é direta"},
    {9046, "9046-No campo nosso número a identificação do título esta inválida"},
    {9047, "9047-Banco e conta de cobrança direta não informados"},
    {9049, "9049-Campo aceite enviado com valor nulo ou inválido"},
    {9050, "9050-Data de emisão inválida"},
    {9051, "9051-Data de vencimento inválida"},
    {9052, "9052-Data de desconto inválida"},
    {9053, "9053-Especie de titulo invalida"},
    {9054, "9054-Especie de titulo não encontrada"},
    {9055, "9055-Valor de título inválido"},
    {9056, "9056-Prazo de cartorio invalido"},
    {9057, "9057-Valor de abatimento inválido"},
    {9058, "9058-Valor de desconto inválido"},
    {9059, "9059-Código de ocorrência inválida ou inexistente"},
    {9060, "9060-Tipo de mora inválido"},
    {9062, "9062-Valor de juros ao dia inválido"},
    {9063, "9063-A data de juros mora é anterior à data de vencimento. Favor verificar estes campos"},
    {9064, "9064-A data de juros mora inválida"},
    {9065, "9065-Número da sequência diferente do esperado"},
    {9066, "9066-Número de sequencia inválido"},
    {9067, "9067-Registro inválido"},
    {9068, "9068-Cpf do emitente inválido"},
    {9070, "9070-Nome do emitente inválido"},
    {9071, "9071-Endereço do emitente inválido"},
    {9072, "9072-Cidade do emitente inválida"},
    {9073, "9073-Cep do emitente inválido"},
    {9074, "9074-Este contrato não está cadastrado para o cedente"},
    {9075, "9075-Não é permitida a entrada de títulos vencidos"},
    {9078, "9078-Não existe endereço, uf e cidade para o título"},
    {9079, "9079-Nosso número inválido"},
    {9083, "9083-O cedente não pode enviar esse tipo de título com esta carteira"},
    {9107, "9107-Tamanho máximo do nosso número para cobrança direta é 10 posições + digito(layout padrao matera/bradesco)"},
    {9224, "9224-Carteira do Tipo G não pode inserir titulos"},
};
// clang-format on

} // namespace

// Returns a reference to one constant table. TRUVeBancoPefisa keeps its address for as long as the
// bank object lives, so the table must stay static and must not be rebuilt or returned by value.
const TabelaMotivos& motivos() {
    // The lambda is called on the spot, so the whole table is built in the initialiser of the
    // static. That happens on the first call, and the language guarantees it happens once even
    // when several threads arrive together; later calls go straight to the return.
    static const TabelaMotivos t = [] {
        TabelaMotivos m;
        for (const Grupo& g : kGrupos) {
            // Filled by position: the list of types, the motives, an empty text and the general
            // list. The first member can hold several types, but here each group gets one. The
            // motives start empty and are added by the loops below.
            GrupoMotivos grupo{{g.tipo}, {}, "", kGeral};
            // Copies the code and the text pointer, not the characters. The texts are string
            // literals and last for the whole program, so the pointers stay valid.
            for (const auto& [c, texto] : g.linhas)
                grupo.motivos.push_back({c, texto});
            // The shared rows go in after the group's own. Refused changes, for instance, have 9
            // rows and end up with 12 more, 21 in all. No code of kLimites occurs in either of the
            // two flagged groups; a code added to both places would be listed twice in the
            // finished group.
            if (g.limites)
                for (const auto& [c, texto] : kLimites)
                    grupo.motivos.push_back({c, texto});
            // The group is moved to avoid copying its rows. It is not read again: the next turn of
            // the loop declares a new one.
            m.grupos.push_back(std::move(grupo));
        }
        // Built by hand with the key 0. Keys are integers, so the zeros of "0000" exist just in
        // the text, and a two-character "00" from a return line, converted to 0 by
        // LerDetalheRetorno400, matches this row. For other codes the group still falls back on
        // kGeral.
        m.grupos.push_back(
            {{T::toRetornoBaixadoViaArquivo}, {{0, "0000-Baixa comandada cliente arquivo"}}, "", kGeral});
        m.grupos.push_back({{T::toRetornoTituloSustadoJudicialmente},
                            {{0, "0000-Título sustado judicialmente"}},
                            "",
                            kGeral});
        // Any other type reads the general table only.
        m.grupos.push_back({{}, {}, "", kGeral});
        return m;
    }();
    return t;
}

} // namespace talvex::bankslip::pefisa
