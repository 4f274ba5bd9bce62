/*
 * Gives the printed Portuguese descriptions for freight mode, payment form, card brand and process
 * origin. The texts are in arrays indexed by the enum member's position, and textoDe does the
 * lookup. Two functions make a choice first: freight picks its array by layout version, and
 * payment may use the text that came with the document.
 */
#include "fiscal/nfe/conversao_nfe.h"

namespace RUVeNFeConversao {

namespace {

// The order must follow TDFeFormaPagamento exactly. "Outro" is not the last entry, as further
// forms come after it.
const char* const descricaoFormaPagamento[] = {"Dinheiro",
                                               "Cheque",
                                               "Cartão de Crédito",
                                               "Cartão de Débito",
                                               "Cartão da Loja (Private Label)",
                                               "Vale Alimentação",
                                               "Vale Refeição",
                                               "Vale Presente",
                                               "Vale Combustível",
                                               "Duplicata Mercantil",
                                               "Boleto Bancário",
                                               "Deposito Bancário",
                                               "PIX - Dinâmico",
                                               "Transferência Bancária",
                                               "Programa Fidelidade",
                                               "Sem Pagamento",
                                               "Regime Especial NFF",
                                               "Outro",
                                               "PIX - Estático",
                                               "Crédito em Loja",
                                               "Falha de hardware do sistema emissor",
                                               "Pagamento Posterior"};
// Ties the 22 texts to the enum, whose last member must have the value 21. It catches a missing
// text, not a wrong order.
static_assert(std::size(descricaoFormaPagamento) ==
              std::size_t(TDFeFormaPagamento::fpPagamentoPosterior) + 1);

const char* const descricaoBandeira[] = {
    "Visa",        "MasterCard", "AmericanExpress", "Sorocred",   "Diners Club", "Elo",    "Hipercard",
    "Aura",        "Cabal",      "Alelo",           "BanesCard",  "CalCard",     "Credz",  "Discover",
    "GoodCard",    "GreenCard",  "Hiper",           "JcB",        "Mais",        "MaxVan", "Policard",
    "RedeCompras", "Sodexo",     "ValeCard",        "Verocheque", "VR",          "Ticket", "Outros"};
static_assert(std::size(descricaoBandeira) == std::size_t(TDFeBandeiraCartao::bcOutros) + 1);

const char* const descricaoIndicadorProcesso[] = {"SEFAZ",       "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL",
                                                  "SECEX / RFB", "CONFAZ",          "OUTROS"};
static_assert(std::size(descricaoIndicadorProcesso) == std::size_t(TDFeIndicadorProcesso::ipOutros) + 1);

} // namespace

// Only ve400 gets the newer wording; every other version takes the older one. Position 0 reads "0
// - REMETENTE" for ve400 and "0 - EMITENTE" for ve310.
QString ModalidadeFreteToDesStr(TDFeModalidadeFrete t, TDFeVersaoDF versao) {
    // The number in a label is the freight code, not the index: "9 - SEM FRETE" is at index 5.
    static constexpr const char* ate310[] = {"0 - EMITENTE",  "1 - DEST/REM",  "2 - TERCEIROS",
                                             "3 - PROP/REMT", "4 - PROP/DEST", "9 - SEM FRETE"};
    static constexpr const char* v400[] = {"0 - REMETENTE", "1 - DESTINATARIO", "2 - TERCEIROS",
                                           "3 - PROP/REMT", "4 - PROP/DEST",    "9 - SEM FRETE"};
    // Both arrays have six entries and so the same type, which lets the conditional yield an
    // array. With different lengths it would decay to a pointer and the size would be lost.
    return talvex::dfe::textoDe(t, versao == TDFeVersaoDF::ve400 ? v400 : ate310);
}

// The free text counts for fpOutro alone; for any other form xPag is ignored even when filled.
// With fpOutro and an empty xPag the result is the table's "Outro".
QString FormaPagamentoToDescricao(TDFeFormaPagamento t, const QString& xPag) {
    if (t == TDFeFormaPagamento::fpOutro && !xPag.isEmpty())
        return xPag;
    return talvex::dfe::textoDe(t, descricaoFormaPagamento);
}

QString BandeiraCartaoToDescStr(TDFeBandeiraCartao t) {
    return talvex::dfe::textoDe(t, descricaoBandeira);
}

QString IndicadorProcessoToDescrStr(TDFeIndicadorProcesso t) {
    return talvex::dfe::textoDe(t, descricaoIndicadorProcesso);
}

} // namespace RUVeNFeConversao
