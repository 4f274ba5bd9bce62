/*
 * Holds one instalment row as a plain value whose members, JSON writer and JSON reader all unfold
 * from a single column list. The list is a macro that takes another macro, X, and calls it with a
 * kind letter and a column name for each entry; whoever expands it decides what an entry turns
 * into. The class expands it into members, ToJSON into inserts and FromJSON into reads. A new
 * column of an existing kind therefore needs one X line, and cannot end up in one of the three
 * places and be forgotten in another.
 */
#pragma once

#include "platform/base/currency.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// One property per column of an instalment row of "VCTOVENDA" (all but the key and the columns only the
// bank-slip, SMS and card screens keep); the JSON key is the column name.
// Kind: D date-time, M money, F rate, B boolean, I code or number, S text (flags "S"/"N" too).
#define TALVEX_VCTOVENDA_CAMPOS(X)                                                                           \
    X(S, ANO_REF)                                                                                            \
    X(B, BOLETO_BANCO)                                                                                       \
    X(I, BOLETO_DISTRIBUICAO)                                                                                \
    X(S, CARTAO)                                                                                             \
    X(S, CARTEIRA)                                                                                           \
    X(S, COD_BARRA_PARC)                                                                                     \
    X(I, CODCENTROCUSTO)                                                                                     \
    X(I, CODCLI)                                                                                             \
    X(I, CODDEPTO)                                                                                           \
    X(I, CODFECHAMENTO)                                                                                      \
    X(I, CODFORMAPAGTO)                                                                                      \
    X(I, CODORC)                                                                                             \
    X(I, CODPLANOCONTA)                                                                                      \
    X(I, CODREC_AVULSO)                                                                                      \
    X(I, CODSERV)                                                                                            \
    X(I, CODVENDA)                                                                                           \
    X(S, COMANDAS_VINCULADAS)                                                                                \
    X(B, COM_ENTRADA)                                                                                        \
    X(B, CREDITO)                                                                                            \
    X(I, CTR_NFSE)                                                                                           \
    X(S, CTR_PREF_NFSE)                                                                                      \
    X(D, DATA)                                                                                               \
    X(D, DATA_CANCELAMENTO_NFSE)                                                                             \
    X(D, DATA_EMAIL_BOLETO)                                                                                  \
    X(D, DATA_EMAIL_NFSE)                                                                                    \
    X(D, DATA_EMISSAO_NFSE)                                                                                  \
    X(D, DATA_FATURA)                                                                                        \
    X(D, DATA_OCORRENCIA)                                                                                    \
    X(D, DATA_OPERADOR)                                                                                      \
    X(D, DATAPAGTO)                                                                                          \
    X(S, DESCRICAO)                                                                                          \
    X(S, DESC_SERVICOS)                                                                                      \
    X(M, DESC_VALOR)                                                                                         \
    X(I, DIAVCTO)                                                                                            \
    X(B, GEROU_REMESSA)                                                                                      \
    X(B, INADIMPLENTE)                                                                                       \
    X(B, LEITURA_RETORNO)                                                                                    \
    X(S, LINHA_DIGITAVEL)                                                                                    \
    X(S, LINK_NFSE)                                                                                          \
    X(I, LOTE_NFSE)                                                                                          \
    X(S, MES_REF)                                                                                            \
    X(F, MORA_DIA)                                                                                           \
    X(S, MOTIVO_CANCELA_NFSE)                                                                                \
    X(S, MOTIVO_OCORRENCIA)                                                                                  \
    X(M, MULTA)                                                                                              \
    X(F, MULTA_VCTO)                                                                                         \
    X(S, NF)                                                                                                 \
    X(I, N_FATURA)                                                                                           \
    X(I, NFSE)                                                                                               \
    X(S, NOME_EMPRESA)                                                                                       \
    X(S, NOSSO_NUMERO)                                                                                       \
    X(I, NP)                                                                                                 \
    X(I, N_PARC)                                                                                             \
    X(S, N_PEDIDO)                                                                                           \
    X(I, N_RENOVACAO_VCTO)                                                                                   \
    X(I, N_SEQ_ARQUIVO)                                                                                      \
    X(S, NUM_BANCO)                                                                                          \
    X(S, NUM_CF)                                                                                             \
    X(S, NUM_CONTA)                                                                                          \
    X(S, NUMERO_DOC)                                                                                         \
    X(S, OBS)                                                                                                \
    X(S, OPERADOR)                                                                                           \
    X(B, PAGTO_CARTORIO)                                                                                     \
    X(S, PAGTOEFETIVADO)                                                                                     \
    X(I, PARCELA)                                                                                            \
    X(B, PROTESTO)                                                                                           \
    X(S, RETORNO_NFSE)                                                                                       \
    X(S, SEU_NUMERO)                                                                                         \
    X(S, TEF_CNF)                                                                                            \
    X(S, TEF_CNPJ_CREDENCIADORA)                                                                             \
    X(S, TEF_NSU)                                                                                            \
    X(S, TEF_REDE)                                                                                           \
    X(S, TIPO_OCORRENCIA)                                                                                    \
    X(S, TIPOPAGTO)                                                                                          \
    X(M, VALOR)                                                                                              \
    X(M, VALOR_ABATIMENTO)                                                                                   \
    X(M, VALOR_ACRES)                                                                                        \
    X(M, VALOR_DESPESA_COBRANCA)                                                                             \
    X(M, VALOR_IOF)                                                                                          \
    X(M, VALOR_MORA)                                                                                         \
    X(M, VALOR_OUTRAS_DESPESAS)                                                                              \
    X(M, VALOR_OUTROS_CREDITOS)                                                                              \
    X(M, VALORPAGO)                                                                                          \
    X(M, VALORPAGOATUAL)                                                                                     \
    X(M, VALORPAGOPARCIAL)                                                                                   \
    X(S, VALORPARCIAL)                                                                                       \
    X(D, VCTO)                                                                                               \
    X(M, VL_CARTAO_CREDITO)                                                                                  \
    X(M, VL_CARTAO_DEBITO)                                                                                   \
    X(M, VL_CHEQUE)                                                                                          \
    X(M, VL_DINHEIRO)                                                                                        \
    X(M, VL_DIN_TROCO)

// A value without behaviour of its own: the members are public, nothing checks them when they are
// set, and no database connection is involved. Their order is the order of the list. Since an
// entry names both the member and its JSON key, renaming it also changes the key, and JSON written
// under the former name then reads back as the default. Keys outside the list are ignored, because
// the reader asks only for the listed names. A new kind letter needs its macro here, in ToJSON and
// in FromJSON, with an #undef in each place.
class TVctoVenda {
public:
// A QDateTime starts out null, which stands for "no date", so a date column needs no extra flag;
// test it with isValid() before use. ToJSON turns the null date into empty text and FromJSON turns
// that back into a null date, so the state survives the round trip. Text that is not an ISO date
// also ends up as an invalid date, not as an error.
#define TALVEX_VCTOVENDA_D(n) QDateTime n;
// No initializer is needed, because Currency() sets the starting amount itself. The kind also
// fixes the form in JSON: an M column is written as text, so the amount is not turned into a
// binary fraction on the way out, while the reader accepts text or a number.
#define TALVEX_VCTOVENDA_M(n) Currency n;
// A rate is a double and travels as a JSON number, unlike money. The letter matters between
// columns with similar names: MULTA is M and is written as text, MULTA_VCTO is F and is written as
// a number. The "= 0" is required, since a double member without it would hold an indeterminate
// value that ToJSON writes out and FromJSON uses as its fallback.
#define TALVEX_VCTOVENDA_F(n) double n = 0;
// For real booleans only. The reader takes nothing but a JSON true or false: the text "S", the
// text "true" or the number 1 leaves the member at false. A flag kept as "S" or "N" therefore has
// to be listed as S, or its value would be lost in reading.
#define TALVEX_VCTOVENDA_B(n) bool n = false;
// Starts at 0, and a missing key also gives 0, so after reading the two cannot be told apart. Only
// whole JSON numbers are taken: 3 is read as 3, while 3.5 or the text "3" gives 0. For NP the
// default has a meaning, because the instalment screens treat 0 as open and 1 as settled: a new
// object counts as an open instalment.
#define TALVEX_VCTOVENDA_I(n) int n = 0;
// Starts as an empty text. Long digit strings such as COD_BARRA_PARC and LINHA_DIGITAVEL belong
// here and not under I, since an int would drop leading zeros and overflow. A JSON number under
// such a key is not converted and gives the empty default. Go by the letter, not the name:
// VALORPARCIAL is text, though VALORPAGOPARCIAL is money.
#define TALVEX_VCTOVENDA_S(n) QString n;
// Picks the macro for an entry by pasting its letter onto the prefix: X(M, VALOR) becomes
// TALVEX_VCTOVENDA_M(VALOR) and then "Currency VALOR;". A letter without a macro stays unexpanded
// and fails to compile. The column name is expanded before it is passed on, so a macro from some
// header with the same name as a column would change the member, and in the .cpp the JSON key too.
#define TALVEX_VCTOVENDA_CAMPO(k, n) TALVEX_VCTOVENDA_##k(n)
    // The X lines take their meaning here, not where the list is defined, so the kind macros must
    // exist before this line and may be dropped only after it. Dropping them is needed: ToJSON and
    // FromJSON define the same names with other bodies, which would clash with these. No semicolon
    // follows, as each kind macro brings its own. The whole list unfolds on this one line, so a
    // compiler error in any member is reported here.
    TALVEX_VCTOVENDA_CAMPOS(TALVEX_VCTOVENDA_CAMPO)
#undef TALVEX_VCTOVENDA_CAMPO
#undef TALVEX_VCTOVENDA_D
#undef TALVEX_VCTOVENDA_M
#undef TALVEX_VCTOVENDA_F
#undef TALVEX_VCTOVENDA_B
#undef TALVEX_VCTOVENDA_I
#undef TALVEX_VCTOVENDA_S

    // Money travels as its exact decimal text ("150.25"); a null date as an empty text.
    QJsonObject ToJSON() const;
    // Keys that are missing keep the property's default; an empty date text stays a null date.
    static TVctoVenda FromJSON(const QJsonObject& json);
};
