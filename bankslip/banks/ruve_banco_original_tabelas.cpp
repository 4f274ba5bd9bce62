// Banco Original and Banco Industrial do Brasil: the occurrence and motive tables both banks share.
#include "bankslip/banks/ruve_banco_original.h"

#include "bankslip/banks/ruve_banco_sofisa_motivos.h"
#include "bankslip/bankslip_text.h"

#include <climits>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Codes of one type share its text.
constexpr const char* originalProtesto = "19-Confirma Recebimento de Ordem de Protesto";
// Names all three codes because they share one type, and the type alone cannot tell which of them
// came.
constexpr const char* originalTarifasMesAnterior = "96, 97 e 98-Tarifas - Mês Anterior";

const std::vector<OcorrenciaRetorno>& originalOcorrencias() {
    // Row order matters where codes share a type: turning the type back into a code yields the
    // first row, so 19 and 20 both go back to 19, and 96, 97 and 98 to 96.
    static const std::vector<OcorrenciaRetorno> t = {
        {1, O::toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
        {2, O::toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
        {5, O::toRetornoDadosAlterados, "05-Campo Livre Alterado"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {8, O::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, O::toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, O::toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
        {12, O::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitadas"},
        {19, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, originalProtesto},
        {20, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, originalProtesto},
        {22, O::toRetornoAlteracaoSeuNumero, "22-Seu número alterado"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {24, O::toRetornoRecebimentoInstrucaoNaoProtestar,
         "24-Confirma recebimento de ordem de não protestar"},
        {40, O::toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação)"},
        {43, O::toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
        {96, O::toRetornoDebitoMensalTarifasOutrasInstrucoes, originalTarifasMesAnterior},
        {97, O::toRetornoDebitoMensalTarifasOutrasInstrucoes, originalTarifasMesAnterior},
        {98, O::toRetornoDebitoMensalTarifasOutrasInstrucoes, originalTarifasMesAnterior},
        {99, O::toRetornoDebitoMensalTarifasSustacaoProtestos,
         "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// A type gives back its first code and has its text; every code of a type has that text, one outside the
// table none.
const TabelaOcorrenciasRetorno& original::tabelaOcorrencias() {
    // Static, since the base class constructor keeps its address for as long as the bank object
    // lives.
    static const TabelaOcorrenciasRetorno t{.linhas = originalOcorrencias(),
                                            .tipoFora = O::toTipoOcorrenciaNenhum,
                                            .descricaoFora = "Outras ocorrências",
                                            .descricaoDoCodigo = true};
    return t;
}

// The texts are Sofisa's rows in the family's wording; a numeric code is looked up by its two digits.
QString TRUVeBancoOriginalFamilia::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                                const QString& CodMotivo) {
    // Stays false for a code with letters, and the branches below treat such codes differently.
    bool numerico = false;
    const qint64 lido = textToInteger(CodMotivo, numerico);
    // A code past the 32-bit range reads as no number.
    numerico = numerico && lido >= INT_MIN && lido <= INT_MAX;
    // The narrowed value means something only while numerico is true, and both uses below test
    // that first.
    const int n = int(lido);
    const std::vector<sofisaMotivos::Motivo>* grupo = nullptr;
    QString chave;
    if (TipoOcorrencia == O::toRetornoBaixaRejeitada) {
        grupo = &sofisaMotivos::baixa();
        // Write-off motives are looked up by number only: "5" becomes "05", and a code that is not
        // a number becomes "00".
        chave = twoDigitCode(numerico ? n : 0);
    } else if (TipoOcorrencia == O::toRetornoInstrucaoRejeitada ||
               TipoOcorrencia == O::toRetornoRegistroRecusado) {
        grupo = TipoOcorrencia == O::toRetornoInstrucaoRejeitada ? &sofisaMotivos::instrucao()
                                                                 : &sofisaMotivos::entrada();
        // Here a code with letters is kept as it stands and looked up unchanged, as is a number
        // outside 0 to 99; "5" still becomes "05".
        chave = numerico && n >= 0 && n <= 99 ? twoDigitCode(n) : CodMotivo;
    } else {
        // Other occurrences have no motive table and give an empty text. LerDetalheRetorno400 asks
        // only for the three types handled above.
        return QString();
    }
    // A null result means the group has no text for the key. A match is returned with the key in
    // front, so code "5" reads "05 - " and then its text.
    if (const char* texto = sofisaMotivos::textoOriginal(*grupo, chave))
        return chave + QStringLiteral(" - ") + QString::fromUtf8(texto);
    // The fallback shows the code as received, cut to two positions, and not the lookup key, so an
    // unknown write-off code with letters remains visible instead of appearing as "00".
    return fitLeft(CodMotivo, 2) + QStringLiteral(" - Outros motivos");
}
