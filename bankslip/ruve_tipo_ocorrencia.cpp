/*
 * Turns an occurrence type into its identifier or into a description meant for reading. A macro
 * list supplies the identifiers, stored by position, so that the enum value is the index. A
 * description is looked up first among the hand-worded texts; a value without an entry there has
 * its identifier split into words. Both tables are constant once made, and a value outside the
 * range yields an empty text either way.
 */
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QHash>
#include <array>

namespace talvex::bankslip {
namespace {

// The list is expanded with a macro that turns an entry into a string and a comma, so the list's
// order is the array's order. tipoOcorrenciaName indexes it with the enum value, which is right
// only while the enum counts up from 0 in that same order. More entries than TipoOcorrenciaCount
// would not compile; fewer would leave null pointers at the end.
constexpr std::array<const char*, TipoOcorrenciaCount> kTipoOcorrenciaNames = {
#define TALVEX_RUVE_OCORRENCIA_NAME(name) #name,
    TALVEX_RUVE_TIPO_OCORRENCIA(TALVEX_RUVE_OCORRENCIA_NAME)
#undef TALVEX_RUVE_OCORRENCIA_NAME
};

// Descriptions worded by hand; every other value reads as its identifier split into words.
const QHash<int, QString>& handWordedOcorrencias() {
    // Keyed by the numeric enum value: if a type is renumbered its key must move too, or the text
    // lands on another type. The identifier beside an entry tells which type is meant. Built on
    // the first call, then shared.
    static const QHash<int, QString> table = {
        {0, QStringLiteral("Remessa Registrar")},                       // toRemessaRegistrar
        {1, QStringLiteral("Remessa Baixar")},                          // toRemessaBaixar
        {16, QStringLiteral("Remessa Outras Ocorrencias")},             // toRemessaOutrasOcorrencias
        {18, QStringLiteral("Remessa Alterar SeuNumero")},              // toRemessaAlterarSeuNumero
        {28, QStringLiteral("Remessa Baixa Por Pagto Direto Cedente")}, // toRemessaBaixaporPagtoDiretoCedente
        {49, QStringLiteral("Remessa Alterar Juros e Mora")},           // toRemessaAlterarJurosMora
        {50, QStringLiteral("Remessa Alterar Valor/Percentual Multa")}, // toRemessaAlterarMulta
        {51, QStringLiteral("Remessa Dispensar Cobrança de Multa")},    // toRemessaDispensarMulta
        {52, QStringLiteral("Remessa Alterar Valor/Data de Desconto")}, // toRemessaAlterarDesconto
        {57,
         QStringLiteral(
             "Remessa Alterar número do título do Beneficiário")}, // toRemessaAlterarNumeroTituloBeneficiario
        {60, QStringLiteral("Remessa Recusa Alegação do Pagador")}, // toRemessaRecusaAlegacaoPagador
        {63,
         QStringLiteral(
             "Remessa Pedido de Desagendamento do Débito Automático")}, // toRemessaPedidoDesagendamentoDebietoAutom
        {65, QStringLiteral("Remessa Contrato de Cobrança")},           // toRemessaAlterarContratoCobran
        {74, QStringLiteral("Remessa Sustar Protesto e baixar")},       // toRemessaSustarProtestoBaixarTitulo
        {76, QStringLiteral("Remessa Resusa Alegação do Sacado")},    // toRemessaRecusaAlegacaoSacado
        {77, QStringLiteral("Remessa Protestar Automaticamente")},    // toRemessaProtestoAutomatico
        {78, QStringLiteral("Remessa Alteração de Status Desconto")}, // toRemessaAlterarStatusDesconto
        {90, QStringLiteral("Remessa Boleto Hibrido")},               // toRemessaHibrido
        {97, QStringLiteral("Retorno Alegacao DoSacado")},            // toRetornoAlegacaoDoSacado
        {117, QStringLiteral("Retorno Baixado FrancoPagamento")},     // toRetornoBaixadoFrancoPagamento
        {150,
         QStringLiteral(
             "Retorno Confirma Recebimento Instrucao NaoNegativar")}, // toRetornoConfirmaRecebimentoInstrucaoNaoNegativar
        {274,
         QStringLiteral("Retorno Tarifa Mensal Por Boleto Ate 03 Envio Cobranca Ativa "
                        "Eletronica")}, // toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica
        {301,
         QStringLiteral(
             "Retorno Confirmacao Alteracao Valor Percentual Minimo Maximo")}, // toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo
        {302, QStringLiteral("Tipo Ocorrencia Nenhum")}, // toTipoOcorrenciaNenhum
        {303,
         QStringLiteral(
             "Retorno Confirmação de Recebimento de Pedido de Negativação")}, // toRetornoConfRecPedidoNegativacao
        {308,
         QStringLiteral("Retorno Exlusão de Negativação Rejeitada")}, // toRetornoExclusaoNegativacaoRejeitada
        {309,
         QStringLiteral(
             "Retorno Exclusão e Negativação por Outros Motivos")}, // toRetornoExcusaoNegativacaoOutrosMotivos
        {314, QStringLiteral("Retorno Liquidação em Condicional em Cartório Com Cheque do Próprio "
                             "Devedor")}, // toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor
        {315,
         QStringLiteral(
             "Retorno Título Protestado Sustado Judicialmente em definitivo")}, // toRetornoProtestoSustadoDefinitivo
        {317, QStringLiteral("Retorno Protesto Em Cartório")}, // toRetornoProtestadoEmCartorio
        {319,
         QStringLiteral(
             "Retorno Título Utilizado Como Garantia em Operação de Desconto")}, // toRetornoTituloDescontado
        {321, QStringLiteral("Retorno Intenção de Pagamento")},                  // toRetornoIntensaoPagamento
        {330,
         QStringLiteral(
             "Retorno Confirmação Alteracao Dias Baixa Automatica")}, // toRetornoConfAlteracaoDiasBaixaAutomatica
        {342, QStringLiteral(
                  "Retorno Confirmação Instrucao Sustar Protesto")},   // toRetornoConfInstrucaoSustarProtesto
        {344, QStringLiteral("Retorno Alteracao Quantidade Parcela")}, // toRetornoAlteracaoQuantidadeParcela
    };
    return table;
}

// "toRetornoBaixaSimples" -> "Retorno Baixa Simples": drop "to", break before every capital letter.
QString descricaoFromIdentifier(const QString& name) {
    // The two-letter prefix is cut without a check; a name of two characters or fewer, the empty
    // one included, gives an empty text.
    const QString body = name.mid(2);
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar ch = body.at(i);
        // No space goes before the first letter. Digits do not break a word, so "Ate03Envio"
        // becomes "Ate03 Envio", while a run of capitals is split letter by letter, "ABC" into "A
        // B C".
        if (i > 0 && ch.isUpper())
            out += QLatin1Char(' ');
        out += ch;
    }
    return out;
}

} // namespace

QString tipoOcorrenciaName(TRUVeTipoOcorrencia tipo) {
    const int i = static_cast<int>(tipo);
    // An integer cast to the enum may lie outside the list; without this test it would read past
    // the array.
    if (i < 0 || i >= TipoOcorrenciaCount)
        return QString();
    return QString::fromLatin1(kTipoOcorrenciaNames[std::size_t(i)]);
}

QString tipoOcorrenciaDescricao(TRUVeTipoOcorrencia tipo) {
    const auto& worded = handWordedOcorrencias();
    // Asked before the split because the wordings differ: 18 reads "Remessa Alterar SeuNumero"
    // here, while its identifier would split into "Remessa Alterar Seu Numero".
    if (const auto it = worded.constFind(static_cast<int>(tipo)); it != worded.constEnd())
        return it.value();
    // Out of range, the name is empty and so is the description made from it.
    return descricaoFromIdentifier(tipoOcorrenciaName(tipo));
}

} // namespace talvex::bankslip
