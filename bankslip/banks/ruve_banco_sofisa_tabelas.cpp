// Banco Sofisa: the occurrence and motive tables of both its layouts.
#include "bankslip/banks/ruve_banco_sofisa.h"

#include "bankslip/banks/ruve_banco_sofisa_motivos.h"
#include "bankslip/tabela_ocorrencias.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Return codes and their types; the first code of a type is the one a type is written back as.
struct Sofisa400Ocorrencia {
    int codigo;
    O tipo;
    const char* santander;
    const char* propria;
};

const std::vector<Sofisa400Ocorrencia>& sofisa400Ocorrencias() {
    static const std::vector<Sofisa400Ocorrencia> t = {
        {2, O::toRetornoEntradaConfirmadaNaCip, "Entrada Confirmada", "Entrada Confirmada"},
        {3, O::toRetornoRemessaRejeitada, "Entrada Rejeitada - ver motivo", "Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "Liquidação Normal", "Liquidação Normal"},
        {8, O::toRetornoLiquidadoEmCartorio, "Liquidação em Cartório", "Liquidação em Cartório"},
        {9, O::toRetornoBaixaAutomatica, "Baixa Automática", "Baixa Automática"},
        {12, O::toRetornoAbatimentoConcedido, "Confirma Abatimento", "Confirma Abatimento"},
        {13, O::toRetornoAbatimentoCancelado, "Abatimento Cancelado", "Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "Vencimento Alterado", "Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "Baixa Rejeitada - ver motivo", "Baixa Rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "Instrução Rejeitada - ver motivo", "Instrução Rejeitada"},
        {19, O::toRetornoConfInstrucaoProtesto, "Confirma Recebimento de Ordem de Protesto",
         "Confirma Recebimento de Ordem de Protesto"},
        {20, O::toRetornoConfInstrucaoSustacaoProtesto, "Confirma Recebimento de Ordem de Sustação",
         "Confirma Recebimento de Ordem de Sustação"},
        {22, O::toRetornoAlteracaoSeuNumero, "Seu número alterado", "Seu número alterado"},
        {23, O::toRetornoEncaminhadoACartorio, "Título enviado para cartório",
         "Título enviado para cartório"},
        {24, O::toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar",
         "Confirma recebimento de ordem de não protestar"},
        {28, O::toRetornoDebitoTarifas, "Débito de Tarifas/Custas – Correspondentes",
         "Débito de Tarifas/Custas - Correspondentes"},
        {43, O::toRetornoBaixaPorProtesto, "Baixado por ter sido protestado",
         "Baixado por ter sido protestado"},
        // Codes that share a type listed above.
        {10, O::toRetornoLiquidado, nullptr, nullptr},
        {40, O::toRetornoDebitoTarifas, nullptr, nullptr},
    };
    return t;
}

// The rows in one of the layouts' wording, a code sharing a type with the text of the type's first row.
TabelaOcorrenciasRetorno sofisa400Tabela(bool propria) {
    TabelaOcorrenciasRetorno t{.descricaoDoCodigo = true};
    for (const Sofisa400Ocorrencia& o : sofisa400Ocorrencias()) {
        const OcorrenciaRetorno* primeira = linhaDoTipo(t.linhas, o.tipo);
        t.linhas.push_back({o.codigo, o.tipo,
                            primeira  ? primeira->descricao
                            : propria ? o.propria
                                      : o.santander});
    }
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The bank's own layout reads 01 as the entry confirmed in the CIP, with the entry's text, and a code of zero
// or less as none; through Santander both are other occurrences. A code outside the table has no text: the
// frame keeps the code read and names it "Outras Ocorrências".
const TabelaOcorrenciasRetorno* TRUVeBancoSofisaFamilia::OcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno santander = sofisa400Tabela(false);
    static const TabelaOcorrenciasRetorno propria = [] {
        TabelaOcorrenciasRetorno t = sofisa400Tabela(true);
        t.lidos = {{1, O::toRetornoEntradaConfirmadaNaCip, linhaDoCodigo(t.linhas, 2)->descricao}};
        t.nenhumAteZero = true;
        return t;
    }();
    return Propria() ? &propria : &santander;
}

QString TRUVeBancoSofisaFamilia::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                              const QString& CodMotivo) {
    const std::vector<sofisaMotivos::Motivo>* grupo = nullptr;
    if (TipoOcorrencia == O::toRetornoBaixaRejeitada)
        grupo = &sofisaMotivos::baixa();
    else if (TipoOcorrencia == O::toRetornoInstrucaoRejeitada)
        grupo = &sofisaMotivos::instrucao();
    else if (TipoOcorrencia == O::toRetornoRemessaRejeitada)
        grupo = &sofisaMotivos::entrada();
    else
        return QString();
    if (const char* t = sofisaMotivos::texto(*grupo, CodMotivo)) {
        QString texto = CodMotivo.trimmed().toUpper() + QLatin1Char(' ') + QString::fromUtf8(t);
        if (Propria())
            texto.replace(QChar(0x2013), QLatin1Char('-'));
        return texto;
    }
    return Propria() ? QStringLiteral("Código de motivo não reconhecido!")
                     : QStringLiteral("?? Código de motivo não reconhecido!");
}

const TabelaOcorrenciasRemessa* TRUVeBancoSofisaFamilia::OcorrenciasRemessa() {
    static const TabelaOcorrenciasRemessa t = {
        .linhas = {{O::toRemessaAlterarControleParticipante, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaCancelarInstrucaoProtesto, 18},
                   {O::toRemessaNaoProtestar, 98}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    return &t;
}
