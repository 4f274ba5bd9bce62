// Banco Original and Banco Industrial do Brasil: the occurrence and motive tables both banks share.
#include "bankslip/banks/ruve_banco_original.h"

#include "bankslip/banks/ruve_banco_sofisa_motivos.h"
#include "bankslip/bankslip_text.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

const std::vector<OcorrenciaRetorno>& originalOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {1, O::toRetornoEntradaConfirmadaNaCip},
        {2, O::toRetornoRegistroConfirmado},
        {3, O::toRetornoRegistroRecusado},
        {5, O::toRetornoDadosAlterados},
        {6, O::toRetornoLiquidado},
        {8, O::toRetornoLiquidadoEmCartorio},
        {9, O::toRetornoBaixaAutomatica},
        {10, O::toRetornoBaixaPorTerSidoLiquidado},
        {12, O::toRetornoAbatimentoConcedido},
        {13, O::toRetornoAbatimentoCancelado},
        {14, O::toRetornoVencimentoAlterado},
        {15, O::toRetornoBaixaRejeitada},
        {16, O::toRetornoInstrucaoRejeitada},
        {19, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {20, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {22, O::toRetornoAlteracaoSeuNumero},
        {23, O::toRetornoEncaminhadoACartorio},
        {24, O::toRetornoRecebimentoInstrucaoNaoProtestar},
        {40, O::toRetornoDebitoTarifas},
        {43, O::toRetornoBaixaPorProtesto},
        {96, O::toRetornoDebitoMensalTarifasOutrasInstrucoes},
        {97, O::toRetornoDebitoMensalTarifasOutrasInstrucoes},
        {98, O::toRetornoDebitoMensalTarifasOutrasInstrucoes},
        {99, O::toRetornoDebitoMensalTarifasSustacaoProtestos},
    };
    return t;
}

const QHash<int, QString>& originalDescricoes() {
    static const QHash<int, QString> t = {
        {int(O::toRetornoEntradaConfirmadaNaCip), QStringLiteral("01-Confirma Entrada Título na CIP")},
        {int(O::toRetornoRegistroConfirmado), QStringLiteral("02–Entrada Confirmada")},
        {int(O::toRetornoRegistroRecusado), QStringLiteral("03–Entrada Rejeitada")},
        {int(O::toRetornoDadosAlterados), QStringLiteral("05-Campo Livre Alterado")},
        {int(O::toRetornoLiquidado), QStringLiteral("06-Liquidação Normal")},
        {int(O::toRetornoLiquidadoEmCartorio), QStringLiteral("08-Liquidação em Cartório")},
        {int(O::toRetornoBaixaAutomatica), QStringLiteral("09-Baixa Automática")},
        {int(O::toRetornoBaixaPorTerSidoLiquidado), QStringLiteral("10-Baixa por ter sido liquidado")},
        {int(O::toRetornoAbatimentoConcedido), QStringLiteral("12-Confirma Abatimento")},
        {int(O::toRetornoAbatimentoCancelado), QStringLiteral("13-Abatimento Cancelado")},
        {int(O::toRetornoVencimentoAlterado), QStringLiteral("14-Vencimento Alterado")},
        {int(O::toRetornoBaixaRejeitada), QStringLiteral("15-Baixa Rejeitada")},
        {int(O::toRetornoInstrucaoRejeitada), QStringLiteral("16-Instrução Rejeitadas")},
        {int(O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente),
         QStringLiteral("19-Confirma Recebimento de Ordem de Protesto")},
        {int(O::toRetornoAlteracaoSeuNumero), QStringLiteral("22-Seu número alterado")},
        {int(O::toRetornoEncaminhadoACartorio), QStringLiteral("23-Título enviado para cartório")},
        {int(O::toRetornoRecebimentoInstrucaoNaoProtestar),
         QStringLiteral("24-Confirma recebimento de ordem de não protestar")},
        {int(O::toRetornoDebitoTarifas), QStringLiteral("40-Tarifa de Entrada (debitada na Liquidação)")},
        {int(O::toRetornoBaixaPorProtesto), QStringLiteral("43-Baixado por ter sido protestado")},
        {int(O::toRetornoDebitoMensalTarifasOutrasInstrucoes),
         QStringLiteral("96, 97 e 98-Tarifas - Mês Anterior")},
        {int(O::toRetornoDebitoMensalTarifasSustacaoProtestos),
         QStringLiteral("99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior")},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

const TabelaOcorrenciasRetorno* TRUVeBancoOriginalFamilia::OcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t{originalOcorrencias(), O::toTipoOcorrenciaNenhum, "", ""};
    return &t;
}

// The inverse of the return table, so that a code read and its type agree: the first code of a type.
QString TRUVeBancoOriginalFamilia::CodOcorrenciaToDescricao(int CodOcorrencia) {
    return originalDescricoes().value(int(CodOcorrenciaToTipo(CodOcorrencia)));
}

QString TRUVeBancoOriginalFamilia::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    return originalDescricoes().value(int(TipoOcorrencia), QStringLiteral("Outras ocorrências"));
}

// The texts are Sofisa's rows in the family's wording; a numeric code is looked up by its two digits.
QString TRUVeBancoOriginalFamilia::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                                const QString& CodMotivo) {
    bool numerico = false;
    const int n = CodMotivo.trimmed().toInt(&numerico);
    const std::vector<sofisaMotivos::Motivo>* grupo = nullptr;
    QString chave;
    if (TipoOcorrencia == O::toRetornoBaixaRejeitada) {
        grupo = &sofisaMotivos::baixa();
        chave = twoDigitCode(numerico ? n : 0);
    } else if (TipoOcorrencia == O::toRetornoInstrucaoRejeitada ||
               TipoOcorrencia == O::toRetornoRegistroRecusado) {
        grupo = TipoOcorrencia == O::toRetornoInstrucaoRejeitada ? &sofisaMotivos::instrucao()
                                                                 : &sofisaMotivos::entrada();
        chave = numerico && n >= 0 && n <= 99 ? twoDigitCode(n) : CodMotivo;
    } else {
        return QString();
    }
    if (const char* texto = sofisaMotivos::textoOriginal(*grupo, chave))
        return chave + QStringLiteral(" - ") + QString::fromUtf8(texto);
    return fitLeft(CodMotivo, 2) + QStringLiteral(" - Outros motivos");
}
