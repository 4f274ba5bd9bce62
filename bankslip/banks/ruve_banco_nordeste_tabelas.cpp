// Banco do Nordeste: its occurrence codes, the motives its return flags by column, and its remittance codes.
#include "bankslip/banks/ruve_banco_nordeste.h"

#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// One table serves both directions: CodOcorrenciaToDescricao searches it by code, and
// tabelaOcorrencias passes it to the base class. No code and no type appears twice, so either
// leads to a single row. The codes are the same ones listed in TALVEX_BANCO_OCORRENCIAS for this
// bank, and a new row belongs in both. toRetornoLiquidado, which the detail reader tests for the
// credit date, comes from code 06 alone.
const std::vector<OcorrenciaRetorno>& nordesteOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {4, O::toRetornoAlteracaoUsoCedente, "04-Alteraçao"},
        {6, O::toRetornoLiquidado, "06-Liquidação normal"},
        {7, O::toRetornoLiquidadoPorConta, "07-Pagamento por Conta"},
        {8, O::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, O::toRetornoBaixaSimples, "09-Baixa Simples"},
        {10, O::toRetornoBaixaPorProtesto, "10-Devolvido/Protestado"},
        {11, O::toRetornoTituloEmSer, "11-Titulo em Ser"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoBaixaAutomatica, "15-Baixa Automática"},
        {18, O::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Sustar Protesto"},
        {21, O::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
        {22, O::toRetornoAlteracaoSeuNumero, "22-Alteração de Seu Número"},
        {51, O::toRetornoRegistroRecusado, "51-Entrada Rejeitada"},
    };
    return t;
}

// Columns 280 to 356 of a return detail, motives 01 to 77.
const char* const nordesteColunas[77] = {
    "Falta valor do IOC.",
    "Não permite desconto.",
    "Código do serviço inválido",
    "Novo vencimento igual a zeros.",
    "Novo vencimento inválido.",
    "Novo vencimento anterior à data atual.",
    "Falta número da agência.",
    "Número da agência inválido.",
    "Falta número da conta.",
    "Número da conta inválido.",
    "Dígito da conta não confere.",
    "Falta nosso número.",
    "Nosso número inválido.",
    "Falta número do documento.",
    "Código de ocorrência inválido.",
    "Ocorrência não permitida para o título.",
    "Falta Valor do Título.",
    "Vencimento Inválido.",
    "Data Vencimento Anterior a Emissão.",
    "Falta Vencimento Desconto.",
    "Data Desconto Inválida.",
    "Data Desconto Posterior ao Vencimento.",
    "Valor do desconto inválido.",
    "Desconto maior que o valor do título.",
    "Falta valor do abatimento.",
    "Abatimento maior que o valor do título.",
    "Valor dos juros de mora inválido.",
    "Espécie do título inválida.",
    "Código de aceite inválido.",
    "Data de emissão inválida.",
    "Falta data de emissão.",
    "Código da instrução inválido.",
    "Prazo de protesto inválido.",
    "Instrução de protesto incompatível com a espécie.",
    "Percentual de multa inválido.",
    "Carteira inválida.",
    "Dígito do Título Não Confere.",
    "Título já cadastrado.",
    "Título não cadastrado.",
    "Título já baixado.",
    "Título já liquidado.",
    "Título em cartório.",
    "Falta tipo de inscrição do sacado.",
    "Tipo de inscrição do sacado inválido.",
    "Falta CPF/CNPJ do sacado.",
    "CPF/CNPJ do sacado inválido.",
    "Falta nome do sacado.",
    "Falta endereço do sacado.",
    "Falta CEP do sacado.",
    "CEP do sacado inválido.",
    "Falta cidade do sacado.",
    "Falta UF do sacado.",
    "UF do sacado inválida.",
    "Praça de cobrança não atendida.",
    "Falta nome do sacador/avalista.",
    "CPF/CNPJ do sacador/avalista inválido.",
    "Valor do IOC inválido.",
    "Moeda inválida.",
    "Quantidade de moeda inválida.",
    "Número do documento inválido.",
    "Seu número inválido.",
    "Alteração de vencimento não permitida.",
    "Concessão de abatimento não permitida.",
    "Cancelamento de abatimento não permitido.",
    "Pedido de protesto não permitido.",
    "Sustação de protesto não permitida.",
    "Pedido de baixa não permitido.",
    "Alteração de dados não permitida.",
    "Título descontado: instrução não permitida.",
    "Título caucionado: instrução não permitida.",
    "Registro duplicado no arquivo.",
    "Tipo de registro inválido.",
    "Sequência do registro inválida.",
    "Código do cedente inválido.",
    "Cedente não cadastrado para a carteira.",
    "Nosso número/ dígito com erro.",
    "Dias vencidos superior ao prazo de devolução.",
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The inverse of the return table; a type outside it has no code, never another type's.
const TabelaOcorrenciasRetorno& nordeste::tabelaOcorrencias() {
    // Static, because the bank's constructor stores its address. The fallback type,
    // toRetornoOutrasOcorrencias, has no row of its own in the table, so it cannot be confused
    // with a listed occurrence.
    static const TabelaOcorrenciasRetorno t{nordesteOcorrencias(), O::toRetornoOutrasOcorrencias, "", ""};
    return t;
}

// A code read keeps its number: one outside the table reads "NN-Outras Ocorrências", in the table's form.
QString TRUVeBancoNordeste::CodOcorrenciaToDescricao(int CodOcorrencia) {
    // The descriptions already begin with their number, so a match is returned whole: 6 gives
    // "06-Liquidação normal". They hold accented letters, hence the UTF-8 conversion.
    for (const OcorrenciaRetorno& o : nordesteOcorrencias())
        if (o.codigo == CodOcorrencia)
            return QString::fromUtf8(o.descricao);
    // The number has to be put in front here, since no row supplies it: code 5 gives "05-Outras
    // Ocorrências".
    return twoDigitCode(CodOcorrencia) + QStringLiteral("-Outras Ocorrências");
}

// Turns a column into its motive by position alone: the motive number is the column less 279, and
// the array index is the column less 280. Column 280 gives "01-Falta valor do IOC." and column 296
// gives "17-Falta Valor do Título.".
QString TRUVeBancoNordeste::MotivoRejeicaoColuna(int Coluna) {
    // Keeps the index within 0 to 76, the bounds of the array. A column outside the flags returns
    // an empty text and raises no error.
    if (Coluna < 280 || Coluna > 356)
        return QString();
    // The texts carry no number of their own, so their order in the array is what ties them to the
    // columns. Inserting or removing one would give every later column the wrong motive.
    return twoDigitCode(Coluna - 279) + QLatin1Char('-') + QString::fromUtf8(nordesteColunas[Coluna - 280]);
}
