// Sicredi: rejection-motive texts of both layouts.
#include "bankslip/banks/ruve_banco_sicredi.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// Numbers compare by value ("5" is "05"); letter codes exactly.
QString sicrediChaveMotivo(const QString& code, bool* numero = nullptr) {
    // The text maps are keyed in this form, which lets the code of the file meet its key: 7, 07
    // and 007 become 07, and A4 with blanks around it becomes A4.
    const QString c = code.trimmed();
    bool ok = false;
    const qint64 n = textToInteger(c, ok);
    if (numero)
        *numero = ok;
    return ok ? fitLeft(QString::number(n), 2) : c;
}

// Occurrence types that share one list of motives. textos can cover fewer codes than codigos, and
// a code without text gets a generic description. Its keys must have the form sicrediChaveMotivo
// returns, two digits for a number, or they are not found.
struct SicrediGrupoMotivos {
    std::vector<T> tipos;
    QStringList codigos; // every code the group knows
    QHash<QString, QString> textos;
};

// Both ends are included: 1 to 3 gives 01, 02, 03. An upper end below the lower one gives an empty
// list.
QStringList sicrediFaixa(int de, int ate) {
    QStringList l;
    for (int i = de; i <= ate; ++i)
        l << fitLeft(QString::number(i), 2);
    return l;
}

// One code per character of sufixos, so A with 123 gives A1, A2, A3; a suffix of two characters
// cannot be expressed.
QStringList sicrediLetras(const char* prefixo, const char* sufixos) {
    QStringList l;
    for (const char* s = sufixos; *s; ++s)
        l << QString::fromLatin1(prefixo) + QLatin1Char(*s);
    return l;
}

// The order of the groups matters: CodMotivoRejeicaoToDescricao compares addresses with the first
// and the second group to apply their special rules. A new group belongs at the end, or those
// rules move to the wrong types.
const std::vector<SicrediGrupoMotivos>& sicrediMotivos240() {
    static const std::vector<SicrediGrupoMotivos> g{
        {{T::toRetornoAlteracaoDadosRejeitados, T::toRetornoInstrucaoRejeitada,
          T::toRetornoRegistroConfirmado, T::toRetornoRegistroRecusado},
         sicrediFaixa(1, 64) + QStringList{"79", "80"} + sicrediFaixa(84, 99) +
             sicrediLetras("A", "12345678") + QStringList{"P1", "P2", "P3", "P6"},
         {
             {"01", "01 - Código do banco inválido"},
             {"07", "07 - Agência/Conta/DV inválido"},
             {"99", "99 - Rejeição da alteração do número do título dado pelo cedente"},
             {"A4", "A4 - Sacado DDA"},
             {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
             {"P1", "P1 -  Confirmado COM QrCode"},
             {"P2", "P2 -  Confirmado SEM QrCode"},
             {"P3", "P3 -  Chave Inválida"},
             {"P6", "P6 -  txid em duplicidade/invalido"},
         }},
        {{T::toRetornoBaixado, T::toRetornoBaixadoViaArquivo, T::toRetornoLiquidado,
          T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
         sicrediFaixa(1, 8) + QStringList{"30", "31", "61"},
         {
             {"01", "01 - Por saldo"},
             {"61", "61 - Liquidação PIX "},
         }},
        {{T::toRetornoDebitoTarifas},
         sicrediFaixa(1, 6) + sicrediFaixa(8, 13) + sicrediFaixa(17, 20) + QStringList{"S4", "S5"},
         {
             {"01", "01 - Tarifa de extrato de posição"},
             {"S4", "S4 - Tarifa de Inclusão Negativação"},
             {"S5", "S5 - Tarifa de Exclusão Negativação"},
         }},
    };
    return g;
}

// Write-off texts that replace the channel text for the two write-off types.
const QHash<QString, QString>& sicrediBaixas240() {
    // Codes 10 to 14 have no text here, and the caller gives them the generic one.
    static const QHash<QString, QString> t{
        {"09", "09 - Comandada banco"},
        {"15", "15 - Título excluído"},
    };
    return t;
}

const std::vector<SicrediGrupoMotivos>& sicrediMotivos400() {
    // Texts used by several groups are named once so that they stay equal. The static list copies
    // them on the first call; later calls build these strings again but leave the list as it is.
    const QString c6 = QStringLiteral("C6-Título já liquidado");
    const QString a1 = QStringLiteral("A1-Praça do sacado não cadastrada");
    const QString c5 = QStringLiteral("C5-Título rejeitado pela centralizadora");
    const QString a8 =
        QStringLiteral("A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica");
    // A group with no texts still matters: its type is then known, so its codes read as Outros
    // Motivos, while a type in no group reads as Motivos não identificados. A type should stand in
    // one group only, since the search stops at the first.
    static const std::vector<SicrediGrupoMotivos> g{
        {{T::toRetornoAbatimentoCancelado}, {"00"}, {}},
        {{T::toRetornoAbatimentoConcedido}, {"00"}, {}},
        {{T::toRetornoAlteracaoDadosNovaEntrada}, {"H4"}, {}},
        {{T::toRetornoAlteracaoDadosRejeitados},
         {"C5", "C6", "C7", "01", "05", "08", "15", "28", "29", "33", "34", "38", "39", "40", "60"},
         {{"C5", c5}, {"C6", c6}}},
        {{T::toRetornoBaixadoInstAgencia}, {"00", "14"}, {{"14", "14-Titulo protestado"}}},
        {{T::toRetornoBaixadoViaArquivo}, {"00"}, {}},
        {{T::toRetornoBaixaRejeitada},
         {"A1", "C5", "C6", "C7", "00", "07", "08", "10", "15", "40", "60"},
         {{"A1", a1}, {"C5", c5}, {"C6", c6}}},
        {{T::toRetornoDebitoTarifas},
         {"A9", "B1", "B2", "B3", "E1", "F5", "S4", "S5", "03", "04", "08"},
         {{"F5", "F5-Tarifa de entrada na rede SICREDI"}}},
        {{T::toRetornoEntradaEmCartorio},
         {"G2", "G3", "G4", "G6", "G7"},
         {{"G2", "G2-Título aceito: sem a assinatura do sacado"}}},
        {{T::toRetornoEntradaRejeitaCEPIrregular}, {"48"}, {{"48", "48-CEP irregular"}}},
        {{T::toRetornoInstrucaoRejeitada},
         sicrediLetras("A", "123456") + sicrediLetras("B", "456789") + sicrediLetras("C", "456789") +
             QStringList{"D1", "D2", "F3", "F7", "F8", "F9", "G1", "G4", "G5", "G8", "G9", "H1",
                         "I9", "J3", "J8", "K1", "K9", "L3", "L4", "L6", "01", "02", "03", "04",
                         "05", "07", "08", "10", "15", "16", "17", "21", "22", "24", "29", "31",
                         "33", "34", "36", "38", "39", "40", "41", "45", "46", "47", "60"},
         {{"A1", a1},
          {"C5", c5},
          {"C6", c6},
          {"L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."}}},
        {{T::toRetornoLiquidado},
         QStringList{"A8", "C6", "C7", "H5", "H6", "H8"} + sicrediLetras("X", "0123456789AB") +
             QStringList{"00"},
         {{"00", "00-Ocorrência aceita, liquidação normal"},
          {"A8", a8},
          {"C6", "C6-Título já Liquidado"},
          {"X0", "X0-Pago com cheque"},
          {"XB", "XB-Pago com cheque - bloqueado 144 horas"}}},
        {{T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
         {"A8", "C6", "C7", "H5", "H6", "H8", "00"},
         {{"A8", a8}, {"C6", c6}}},
        {{T::toRetornoLiquidadoEmCartorio}, {"00"}, {}},
        {{T::toRetornoOcorrenciasDoSacado}, {"M2"}, {}},
        {{T::toRetornoRecebimentoInstrucaoProtestar}, {"A", "D"}, {{"A", "A-Aceito"}, {"D", "D-Desprezado"}}},
        {{T::toRetornoRecebimentoInstrucaoSustarProtesto}, {"00"}, {}},
        {{T::toRetornoRegistroConfirmado}, {"00"}, {{"00", "00-Ocorrência aceita, entrada confirmada"}}},
        {{T::toRetornoRegistroRecusado},
         sicrediLetras("A", "12346") + sicrediLetras("B", "456789") + sicrediLetras("C", "123456789") +
             QStringList{"D5", "D7", "D9", "F6", "H7", "H9"} + sicrediLetras("I", "123456789") +
             sicrediLetras("J", "123456789") + sicrediLetras("K", "123456789") +
             QStringList{"L1", "L2", "L3", "L4", "L7", "02", "03", "04", "05", "08", "09", "10", "16", "18",
                         "20", "21", "22", "24", "38", "44", "45", "46", "47", "48", "49", "50", "63"},
         {{"A1", a1},
          {"C3", "C3-Campo alterado na instrução “31 – alteração de outros dados” inválido"},
          {"C5", c5},
          {"C6", c6},
          {"48", "48-CEP irregular"}}},
        {{T::toRetornoVencimentoAlterado}, {"00"}, {}},
        {{T::toRetornoEntradaNegativacaoRejeitada, T::toRetornoExclusaoNegativacaoRejeitada},
         {"S1"},
         {{"S1", "S1 – Rejeitado pela empresa de negativação parceira."}}},
        {{T::toRetornoExcusaoNegativacaoOutrosMotivos},
         sicrediLetras("N", "12345"),
         {{"N1", "N1-Decurso de Prazo"}}},
        {{T::toRetornoOcorrenciaInfOutrosMotivos}, {"N4", "N5"}, {}},
        {{T::toRetornoIntensaoPagamento}, {"H5"}, {}},
    };
    return g;
}

// The pointer leads into the static lists, so it outlives the call and can be compared by address;
// null means that no group lists the type.
const SicrediGrupoMotivos* sicrediGrupo(const std::vector<SicrediGrupoMotivos>& grupos, T tipo) {
    for (const auto& g : grupos)
        if (std::find(g.tipos.begin(), g.tipos.end(), tipo) != g.tipos.end())
            return &g;
    return nullptr;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Normalises the code, finds the group of the occurrence type and takes the text for that code,
// with a generic text as fallback. The type is needed because codes repeat: in the 240 layout 01
// is Por saldo for a settlement and Tarifa de extrato de posição for a charge.
QString TRUVeBancoSicredi::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                        const QString& CodMotivo) {
    bool numero = false;
    const QString chave = sicrediChaveMotivo(CodMotivo, &numero);
    const QString base = fitLeft(chave, 2);
    if (boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240) {
        const QString outros = base + QStringLiteral(" - Outros motivos");
        const auto& grupos = sicrediMotivos240();
        const SicrediGrupoMotivos* g = sicrediGrupo(grupos, TipoOcorrencia);
        if (!g)
            return outros;
        QString texto = g->textos.value(chave);
        // For the two write-off types, numbers 9 to 15 are answered from sicrediBaixas240: 09
        // gives its own text and 12 gives 12 - Outros motivos. The settlement types share this
        // group but stay out.
        if (g == &grupos[1] && numero &&
            (TipoOcorrencia == T::toRetornoBaixado || TipoOcorrencia == T::toRetornoBaixadoViaArquivo)) {
            const qint64 n = integerOrZero(chave);
            if (n >= 9 && n <= 15)
                texto = sicrediBaixas240().value(chave, outros);
        }
        // A text found wins before the letter check below. In the first group A7 is a known code
        // without text and reads A7 - Outros motivos, whereas Z9 gives an empty text.
        if (!texto.isEmpty())
            return texto;
        // The first group knows a few letter codes; any other text is no motive of it.
        if (g == &grupos[0] && !numero && !g->codigos.contains(chave))
            return QString();
        // A number missing from codigos also ends here: 70 in the first group reads 70 - Outros
        // motivos.
        return outros;
    }
    // A layout other than c240 is read with the 400 groups.
    const SicrediGrupoMotivos* g = sicrediGrupo(sicrediMotivos400(), TipoOcorrencia);
    if (g) {
        const QString texto = g->textos.value(chave);
        if (!texto.isEmpty())
            return texto;
    }
    // The two negativação rejections have a group, yet a code other than S1 gets the wording of an
    // unknown type.
    if (!g || TipoOcorrencia == T::toRetornoEntradaNegativacaoRejeitada ||
        TipoOcorrencia == T::toRetornoExclusaoNegativacaoRejeitada)
        return base + QStringLiteral(" - Motivos não identificados");
    return base + QStringLiteral(" - Outros Motivos");
}
