// Banco Pine: its occurrence codes and motive texts, the latter worded as Banco Sofisa's.
#include "bankslip/banks/ruve_banco_pine.h"

#include "bankslip/banks/ruve_banco_sofisa_motivos.h"
#include "bankslip/bankslip_text.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// The first code of a type is the one the type is written back as: 02 before 01.
const std::vector<OcorrenciaRetorno>& pineOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "Liquidação Normal"},
        {8, O::toRetornoLiquidadoEmCartorio, "Liquidação em Cartório"},
        {9, O::toRetornoBaixaAutomatica, "Baixa Automática"},
        {10, O::toRetornoBaixaPorTerSidoLiquidado, "Baixa por ter sido liquidado"},
        {12, O::toRetornoAbatimentoConcedido, "Confirma Abatimento"},
        {13, O::toRetornoAbatimentoCancelado, "Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "Baixa Rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "Instrução Rejeitada"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "Confirma Recebimento de Ordem de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "Confirma Recebimento de Ordem de Sustação"},
        {22, O::toRetornoAlteracaoSeuNumero, "Seu número alterado"},
        {23, O::toRetornoEncaminhadoACartorio, "Título enviado para cartório"},
        {24, O::toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar"},
        {28, O::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,
         "Débito de Tarifas/Custas – Correspondentes"},
        {40, O::toRetornoTarifaDeRelacaoDasLiquidacoes, "Tarifa de Entrada (debitada na Liquidação)"},
        {43, O::toRetornoBaixaPorProtesto, "Baixado por ter sido protestado"},
        {96, O::toRetornoTarifaInstrucao, "Tarifa Sobre Instruções – Mês anterior"},
        {97, O::toRetornoTarifaMensalBaixasCarteira, "Tarifa Sobre Baixas – Mês Anterior"},
        {1, O::toRetornoRegistroConfirmado, "Entrada Confirmada"},
    };
    return t;
}

// The codes Pine describes under each refusal, the texts Sofisa's but where Pine words them otherwise.
struct PineGrupo {
    O tipo;
    const std::vector<sofisaMotivos::Motivo>& (*textos)();
    std::vector<int> codigos;
    QHash<int, const char*> proprios;
};

// Each group's rows: the codes Sofisa has a text for (or Pine its own).
GrupoMotivos pineGrupo(const PineGrupo& g) {
    GrupoMotivos r{.tipos = {g.tipo}};
    for (int codigo : g.codigos) {
        const char* texto = g.proprios.value(codigo, nullptr);
        if (!texto)
            texto = sofisaMotivos::texto(g.textos(), twoDigitCode(codigo));
        if (texto)
            r.motivos.push_back({codigo, texto});
    }
    return r;
}

// A code shows as two digits, a code not listed, or one read in letters, as "Outros Motivos".
const TabelaMotivos& pineMotivos() {
    static const TabelaMotivos t = [] {
        const PineGrupo grupos[] = {
            {O::toRetornoBaixaRejeitada, &sofisaMotivos::baixa, {5, 6, 8}, {}},
            {O::toRetornoInstrucaoRejeitada,
             &sofisaMotivos::instrucao,
             {4, 5, 14, 19, 20, 21, 22, 26, 27, 28, 29, 36, 37, 38, 39, 40, 44, 51, 53, 57, 99},
             {{5, "Data de Vencimento inválida ou fora do prazo mínimo s"},
              {99, "Ocorrência desconhecida na remessa."}}},
            {O::toRetornoRegistroRecusado,
             &sofisaMotivos::entrada,
             {3,  4,  5,  6,  8,  10, 14, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30, 36,
              37, 38, 39, 42, 43, 44, 46, 51, 52, 53, 54, 55, 56, 57, 58, 60, 87},
             {{3, "CEP inválido – Não temos cobrador – Cobrador não Localizado "},
              {5, "Data de Vencimento inválida ou fora do prazo mínimo s"}}},
        };
        TabelaMotivos r{.semMotivo = "%1 - Outros Motivos",
                        .semGrupo = "%1 - Outros Motivos",
                        .formato = "%1-%2",
                        .porTexto = true,
                        .aparaTexto = true};
        for (const PineGrupo& g : grupos)
            r.grupos.push_back(pineGrupo(g));
        return r;
    }();
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// A code outside the table keeps its number: the frame names it "Outras Ocorrências". A code read shows
// its row's text.
const TabelaOcorrenciasRetorno& pine::tabelaOcorrencias() {
    static const TabelaOcorrenciasRetorno t{.linhas = pineOcorrencias(), .descricaoDoCodigo = true};
    return t;
}

const TabelaMotivos& pine::tabelaMotivos() {
    return pineMotivos();
}
