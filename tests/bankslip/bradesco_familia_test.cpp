// The Bradesco-family motive table: each bank answers its own rows, its differences from Bradesco's and its
// own text for a motive it does not list.
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"

#include <gtest/gtest.h>

namespace {

namespace familia = talvex::bankslip::bradescoFamilia;
using B = familia::Banco;
using T = TRUVeTipoOcorrencia;
// The layout is part of the lookup and not just a label. Under Unicred RS, motive 1 of a refused
// registration is "01 - Código do Banco Inválido" in CNAB 240, but falls back to "01 - Outros
// Motivos" in CNAB 400.
constexpr auto c240 = TRUVeLayoutRemessa::c240;
// Most rows use this layout. A row moved from one layout to the other may need another text, or an
// empty one.
constexpr auto c400 = TRUVeLayoutRemessa::c400;

// Asks the motive tables directly, with no slip, account or return file. For a row, motivos picks
// the table by bank and layout, and motivoDoCodigo looks the code up under the type of occurrence.
// When nothing matches, the table's own fallback answers, and its form differs by bank, so rows
// that fall back are as much a part of the check as rows that match.
TEST(BradescoFamiliaMotivos, EachBankAnswersItsOwnRowsDifferencesAndFallback) {
    // Rows are grouped by bank, and several come in pairs that mark a border between tables.
    // Motive 70 of a refused write-off has a text in Bradesco and falls back in Money Plus, which
    // gives that same text for 77. A change to rows shared between banks should therefore be
    // checked against all the groups here.
    const struct {
        // Selects the table together with the layout. The same type and code can differ by bank: a
        // refused registration with motive 65 has a text in Alfa and falls back in
        // Bradesco-SICOOB.
        B banco;
        TRUVeLayoutRemessa layout;
        // A code means nothing without its type. In Money Plus, 8 is "08-Custas de protesto" among
        // the tariffs, but "08 - Outros Motivos" under a granted rebate.
        T tipo;
        // The code as a caller may pass it, not yet in the table's form: "3" must find the row 03,
        // and "p3" the row P3. In a fallback Bradesco keeps "5" as it is, while Money Plus fills
        // "7" to "07". For "123", Money Plus keeps three characters, but Unicred RS and Alfa in
        // CNAB 400 cut it to "12".
        const char* codigo;
        // The whole text is compared, with its separator: "01- ", "65– " and "10=" are different
        // on purpose of the tables and must not be made alike. The text is not built from the code
        // either, since 77 answers with words that begin with "70-". An empty string means that
        // nothing is described, as for a settlement of Unicred RS in CNAB 240.
        const char* texto;
    } casos[] = {
        // Bradesco as it always answered: the code as received in its fallback.
        {B::Bradesco, c400, T::toRetornoBaixaRejeitada, "70",
         "70-Transferencia para desconto nao permitido para a carteira"},
        {B::Bradesco, c400, T::toRetornoRegistroConfirmado, "p3", "P3-Chave Pix Inválida"},
        {B::Bradesco, c400, T::toRetornoLiquidado, "5", "5 - Outros Motivos"},
        {B::Bradesco, c240, T::toRetornoDebitoTarifas, "110", "110-Tarifa reg/pagto Bradesco Expresso"},
        // Money Plus: Bradesco's rows, 70 of a refused write-off moved to 77, many codes more.
        {B::MoneyPlus, c400, T::toRetornoBaixaRejeitada, "70", "70 - Outros Motivos"},
        {B::MoneyPlus, c400, T::toRetornoBaixaRejeitada, "77",
         "70-Transferencia para desconto nao permitido para a carteira"},
        {B::MoneyPlus, c400, T::toRetornoBaixaRejeitada, "7", "07-Agencia\\Conta\\Digito invalidos"},
        {B::MoneyPlus, c400, T::toRetornoBaixadoViaArquivo, "10", "10=Baixa comandada pelo cliente"},
        {B::MoneyPlus, c400, T::toRetornoRegistroRecusado, "3", "03-Código do segmento inválido"},
        {B::MoneyPlus, c400, T::toRetornoRegistroRecusado, "9", "Nosso numero duplicado"},
        {B::MoneyPlus, c400, T::toRetornoRegistroRecusado, "13",
         "Identificação da emissão do boleto inválida"},
        {B::MoneyPlus, c400, T::toRetornoDebitoTarifas, "8", "08-Custas de protesto"},
        {B::MoneyPlus, c400, T::toRetornoDebitoTarifas, "110", "110-Tarifa reg/pagto Bradesco Expresso"},
        {B::MoneyPlus, c400, T::toRetornoDebitoTarifas, "7", "07 - Outros Motivos"},
        {B::MoneyPlus, c400, T::toRetornoComandoRecusado, "94",
         "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {B::MoneyPlus, c400, T::toRetornoAbatimentoConcedido, "8", "08 - Outros Motivos"},
        {B::MoneyPlus, c400, T::toRetornoTituloEmSer, "99", "99 - Outros Motivos"},
        {B::MoneyPlus, c400, T::toRetornoTituloEmSer, "123", "123 - Outros Motivos"},
        // Unicred RS: a table per layout; CNAB 240 describes nothing under a type it does not list.
        {B::UnicredRS, c240, T::toRetornoRegistroRecusado, "1", "01 - Código do Banco Inválido"},
        {B::UnicredRS, c240, T::toRetornoRegistroRecusado, "86", "86-Seu Número Inválido"},
        {B::UnicredRS, c240, T::toRetornoRegistroRecusado, "2", "02 - Outros Motivos"},
        {B::UnicredRS, c240, T::toRetornoRegistroConfirmado, "0", "00-Ocorrencia aceita"},
        {B::UnicredRS, c240, T::toRetornoRegistroConfirmado, "7", "07 - Outros Motivos"},
        {B::UnicredRS, c240, T::toRetornoLiquidado, "0", ""},
        {B::UnicredRS, c400, T::toRetornoLiquidado, "42", "42-Rateio nao efetuado"},
        {B::UnicredRS, c400, T::toRetornoBaixadoInstAgencia, "0", "00-Baixado comandada"},
        {B::UnicredRS, c400, T::toRetornoBaixadoInstAgencia, "5", "05 - Outros Motivos"},
        {B::UnicredRS, c400, T::toRetornoBaixadoInstAgencia, "123", "12 - Outros Motivos"},
        {B::UnicredRS, c400, T::toRetornoInstrucaoRejeitada, "86", "86-Seu número inválido"},
        {B::UnicredRS, c400, T::toRetornoDesagendamentoDebitoAutomatico, "81", "81 - Outros Motivos"},
        {B::UnicredRS, c400, T::toRetornoRegistroRecusado, "1", "01 - Outros Motivos"},
        // Alfa: "01- " in most groups, "00-" in confirmations, "02– " in refusals.
        {B::Alfa, c400, T::toRetornoAlteracaoOutrosDadosRejeitada, "1", "01- Código do Banco inválido"},
        {B::Alfa, c400, T::toRetornoAlteracaoOutrosDadosRejeitada, "4",
         "04- Código do movimento não permitido para a carteira"},
        {B::Alfa, c400, T::toRetornoRegistroConfirmado, "48", "48-CEP inválido"},
        {B::Alfa, c400, T::toRetornoRegistroRecusado, "65", "65– Título rejeitado na operação - Cevar."},
        {B::Alfa, c400, T::toRetornoRegistroRecusado, "63", "63– Entrada para título já cadastrado"},
        {B::Alfa, c400, T::toRetornoLiquidado, "42", "42 - Outros Motivos"},
        {B::Alfa, c400, T::toRetornoBaixadoViaArquivo, "0", "00 - Outros Motivos"},
        {B::Alfa, c400, T::toRetornoDebitoTarifas, "3", "03- Tarifa de sustação"},
        {B::Alfa, c400, T::toRetornoTituloEmSer, "123", "12 - Outros Motivos"},
        // Bradesco-SICOOB: its short table; settlements and Bradesco's own rows are not in it.
        {B::BradescoSICOOB, c400, T::toRetornoLiquidado, "00", "00 - Outros Motivos"},
        {B::BradescoSICOOB, c400, T::toRetornoRegistroConfirmado, "76", "76 - Outros Motivos"},
        {B::BradescoSICOOB, c400, T::toRetornoRegistroConfirmado, "86",
         "86-Seu número do documento inválido"},
        {B::BradescoSICOOB, c400, T::toRetornoRegistroRecusado, "3", "03-Código do segmento inválido"},
        {B::BradescoSICOOB, c400, T::toRetornoRegistroRecusado, "44", "Agencia cedente nao prevista"},
        {B::BradescoSICOOB, c400, T::toRetornoRegistroRecusado, "65", "65 - Outros Motivos"},
        {B::BradescoSICOOB, c400, T::toRetornoBaixadoInstAgencia, "0", "00-Baixa Comandada"},
        {B::BradescoSICOOB, c400, T::toRetornoBaixaRejeitada, "77",
         "70-Transferencia para desconto nao permitido para a carteira"},
        {B::BradescoSICOOB, c400, T::toRetornoComandoRecusado, "94", "94 - Outros Motivos"},
        {B::BradescoSICOOB, c400, T::toRetornoDebitoTarifas, "12", "12 - Outros Motivos"},
        {B::BradescoSICOOB, c400, T::toRetornoRegistroRecusado, "AB", "AB - Outros Motivos"},
        // Bic: the payer is "sacado"; a motive it does not list as two digits.
        {B::Bic, c400, T::toRetornoLiquidado, "7", "07 - Outros Motivos"},
        {B::Bic, c400, T::toRetornoTituloEmSer, "5", "05 - Outros Motivos"},
        {B::Bic, c400, T::toRetornoRegistroConfirmado, "76", "76 - Outros Motivos"},
        {B::Bic, c400, T::toRetornoRegistroConfirmado, "P1", "P1 - Outros Motivos"},
        {B::Bic, c400, T::toRetornoRegistroConfirmado, "90",
         "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
        {B::Bic, c400, T::toRetornoRegistroRecusado, "13", "Idetificacao da emissao do boleto invalida"},
        {B::Bic, c400, T::toRetornoBaixaRejeitada, "4",
         "04-Codigo de ocorrencia nao permitido para a carteira"},
        {B::Bic, c400, T::toRetornoBaixaRejeitada, "70", "70 - Outros Motivos"},
        {B::Bic, c400, T::toRetornoDebitoTarifas, "85", "85-Sem uso"},
        {B::Bic, c400, T::toRetornoAlteracaoOutrosDadosRejeitada, "88",
         "88-E-mail Sacado não lido no prazo 5 dias"},
        {B::Bic, c400, T::toRetornoDesagendamentoDebitoAutomatico, "83",
         "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
        {B::Bic, c400, T::toRetornoComandoRecusado, "94",
         "94-Título Penhorado – Instrução Não Liberada pela Agência"},
    };
    // The result of motivos is dereferenced at once, so a new row must name a bank and layout that
    // have a table. Codes are plain ASCII, while the texts carry accents and are read as UTF-8. A
    // failed row does not stop the others; it prints the bank as a number and the code but not the
    // type, so a code listed under several types is told apart by its expected text.
    for (const auto& c : casos)
        EXPECT_EQ(talvex::bankslip::motivoDoCodigo(*familia::motivos(c.banco, c.layout), c.tipo,
                                                   QString::fromLatin1(c.codigo)),
                  QString::fromUtf8(c.texto))
            << int(c.banco) << ' ' << c.codigo;
}

} // namespace
