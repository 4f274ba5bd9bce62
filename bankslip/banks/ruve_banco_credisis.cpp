// CrediSIS: identity, occurrence tables, nosso número, barcode, printed fields and the CNAB 400 remittance.
#include "bankslip/banks/ruve_banco_credisis.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_brasil_records.h"
#include "bankslip/banks/ruve_banco_credisis_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_calc_digito.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>

// Registers CrediSIS as bank 97 and builds the printed fields, the barcode's free field and the
// CNAB 400 remittance records. The constructor hands static tables and record layouts to the base
// class through its fp members, and the overrides then supply what depends on the title or the
// assignor. Two shapes of the nosso número coexist: MontarCampoNossoNumero gives the 20 digits of
// the barcode and of CNAB 240, FormatarNossoNumero the number of the CNAB 400 detail. The trimmed
// length of the agreement selects the CNAB 400 form, and three methods repeat that test and have
// to agree. Titles whose wallet or number cannot be used raise ERUVeBoleto.
TALVEX_BANCO(cobCrediSIS, TRUVeBancoCredisis, 97);

// clang-format off
// CrediSIS's model return leaves the code of a title blank.
TALVEX_BANCO_OCORRENCIAS(cobCrediSIS, 400, "02 03 05 06 07 08 09 10 11 12 13 14 15 16 19 20 21 22 23 24 25 28 31 32 33 34 35 36 37 38 39 44 46 72 96 97 98", true);
// These are the same 24 codes as the rows of kCredisis240, just as the 400 list above has the
// codes of kCredisis400 that are not negative. A code added to a list or to its table needs the
// other one too, or the two disagree on what the bank may report.
TALVEX_BANCO_OCORRENCIAS(cobCrediSIS, 240, "02 03 04 05 06 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 44 50", true);
// clang-format on

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// A code read, its type, the code the type reads back to and that code's text.
struct CredisisOcorrencia {
    // Below zero in a row that serves only the way from type to code.
    int codigo;
    T tipo;
    // Differs from codigo in one row that is read: in the 400 table, 97 is read as
    // toRetornoProtestoSustado, and that type goes back as 24.
    int codigoVolta;
    const char* descricao;
};

// clang-format off
const CredisisOcorrencia kCredisis240[] = {
    {2, T::toRetornoRegistroConfirmado, 2, "02 – Entrada confirmada"},
    {3, T::toRetornoRegistroRecusado, 3, "03 – Entrada Rejeitada"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, 4, "04 – Transferência de Carteira/Entrada"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, 5, "05 – Transferência de Carteira/Baixa"},
    {6, T::toRetornoLiquidado, 6, "06 – Liquidação"},
    {9, T::toRetornoBaixaAutomatica, 9, "09 – Baixa"},
    {11, T::toRetornoTituloEmSer, 11, "11 – Títulos em Carteira (em ser)"},
    {12, T::toRetornoAbatimentoConcedido, 12, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, T::toRetornoAbatimentoCancelado, 13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, T::toRetornoVencimentoAlterado, 14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, T::toRetornoBaixadoFrancoPagamento, 15, "15 – Franco de Pagamento"},
    {17, T::toRetornoLiquidadoSemRegistro, 17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, 19, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, 20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, T::toRetornoEntradaEmCartorio, 23, "23 – Remessa a Cartório"},
    {24, T::toRetornoRetiradoDeCartorio, 24, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, 25, "25 – Protestado e Baixado"},
    {26, T::toRetornoInstrucaoRejeitada, 26, "26 – Instrução Rejeitada"},
    {27, T::toRetornoAlteracaoUsoCedente, 27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, T::toRetornoDebitoTarifas, 28, "28 – Débito de Tarifas/Custas"},
    {29, T::toRetornoOcorrenciasDoSacado, 29, "29 – Ocorrências do Sacado"},
    {30, T::toRetornoAlteracaoDadosRejeitados, 30, "30 – Alteração de Dados Rejeitada"},
    {44, T::toRetornoChequeDevolvido, 44, "44 – Título pago com cheque devolvido"},
    {50, T::toRetornoChequePendenteCompensacao, 50, "50 – Título pago com cheque pendente de compensação"},
};
// The two layouts give different meanings to the same code, so the tables cannot stand in for each
// other: 15 is "Franco de Pagamento" in CNAB 240 and a settlement at the notary's office here, and
// 20 is a suspended protest there and a debit to account here. Two rows share
// toRetornoProtestoSustado, and both lead back to 24 with the same text, so it makes no difference
// which of them a search by type meets first.
const CredisisOcorrencia kCredisis400[] = {
    {2, T::toRetornoRegistroConfirmado, 2, "02-Confirmação de Entrada de Título"},
    {3, T::toRetornoComandoRecusado, 3, "03-Comando recusado"},
    {5, T::toRetornoLiquidadoSemRegistro, 5, "05-Liquidado sem registro"},
    {6, T::toRetornoLiquidado, 6, "06-Liquidação Normal"},
    {7, T::toRetornoLiquidadoPorConta, 7, "07-Liquidação por Conta"},
    {8, T::toRetornoLiquidadoSaldoRestante, 8, "08-Liquidação por Saldo"},
    {9, T::toRetornoBaixaAutomatica, 9, "09-Baixa de Título"},
    {10, T::toRetornoBaixaSolicitada, 10, "10-Baixa Solicitada"},
    {11, T::toRetornoTituloEmSer, 11, "11-Titulos em Ser"},
    {12, T::toRetornoAbatimentoConcedido, 12, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, 13, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, 14, "14-Alteração de Vencimento do Titulo"},
    {15, T::toRetornoLiquidadoEmCartorio, 15, "15-Liquidação em Cartório"},
    {16, T::toRetornoConfirmacaoAlteracaoJurosMora, 16, "16-Confirmação de alteração de juros de mora"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, 19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, T::toRetornoDebitoEmConta, 20, "20-Débito em Conta"},
    {21, T::toRetornoNomeSacadoAlterado, 21, "21-Alteração do Nome do Sacado"},
    {22, T::toRetornoEnderecoSacadoAlterado, 22, "22-Alteração do Endereço do Sacado"},
    {23, T::toRetornoEntradaEmCartorio, 23, "23-Indicação de encaminhamento a cartório"},
    {24, T::toRetornoProtestoSustado, 24, "24-Sustar Protesto"},
    {25, T::toRetornoJurosDispensados, 25, "25-Dispensar Juros"},
    {28, T::toRetornoManutencaoTituloVencido, 28, "28-Manutenção de titulo vencido"},
    {31, T::toRetornoDescontoConcedido, 31, "31-Conceder desconto"},
    {32, T::toRetornoDescontoCancelado, 32, "32-Não conceder desconto"},
    {33, T::toRetornoDescontoRetificado, 33, "33-Retificar desconto"},
    {34, T::toRetornoAlterarDataDesconto, 34, "34-Alterar data para desconto"},
    {35, T::toRetornoRecebimentoInstrucaoAlterarJuros, 35, "35-Cobrar multa"},
    {36, T::toRetornoRecebimentoInstrucaoDispensarJuros, 36, "36-Dispensar multa"},
    {37, T::toRetornoDispensarIndexador, 37, "37-Dispensar indexador"},
    {38, T::toRetornoDispensarPrazoLimiteRecebimento, 38, "38-Dispensar prazo limite para recebimento"},
    {39, T::toRetornoAlterarPrazoLimiteRecebimento, 39, "39-Alterar prazo limite para recebimento"},
    {44, T::toRetornoChequeDevolvido, 44, "44-Título pago com cheque devolvido"},
    {46, T::toRetornoChequePendenteCompensacao, 46, "46-Título pago com cheque, aguardando compensação"},
    {72, T::toRetornoTipoCobrancaAlterado, 72, "72-Alteração de tipo de cobrança"},
    {96, T::toRetornoDespesasProtesto, 96, "96-Despesas de Protesto"},
    {97, T::toRetornoProtestoSustado, 24, "24-Sustar Protesto"},
    {98, T::toRetornoDebitoCustasAntecipadas, 98, "98-Débito de Custas Antecipadas"},
    // Types the bank reports under a code of its own, read back from none.
    {-1, T::toRetornoDespesasSustacaoProtesto, 97, "97-Despesas de Sustação de Protesto"},
    {-1, T::toRetornoRegistroRecusado, 3, "03-Comando recusado"},
};
// clang-format on

// A row reads its code (none when below zero) and gives its own code back; a type without a row gives 02
// and the confirmed entry's text back.
template <std::size_t N> TabelaOcorrenciasRetorno credisisOcorrencias(const CredisisOcorrencia (&linhas)[N]) {
    // The code given back for a type that has no row; its text is filled in by the loop below.
    TabelaOcorrenciasRetorno t{.codigoFora = "02"};
    for (const CredisisOcorrencia& o : linhas) {
        // A negative code stays out of the codes read but its row still reaches devolvidos. The
        // row {-1, toRetornoRegistroRecusado, 3} thus gives 3 for that type, while a 3 read from
        // the file still means toRetornoComandoRecusado.
        if (o.codigo >= 0)
            t.lidos.push_back({o.codigo, o.tipo});
        // The text is kept as a pointer to a string literal, which lives as long as the program,
        // so the table needs no copy of it.
        t.devolvidos.push_back({o.codigoVolta, o.tipo, o.descricao});
        // The first confirmed row supplies the fallback text and later ones leave it alone. It is
        // found by type and not by position, so the rows can be reordered freely: the 240 table
        // yields "02 – Entrada confirmada", the 400 table "02-Confirmação de Entrada de Título".
        if (o.tipo == T::toRetornoRegistroConfirmado && !*t.descricaoFora)
            t.descricaoFora = o.descricao;
    }
    return t;
}

// The wallet as a whole number; a wallet of other characters cannot be sent.
int credisisCarteira(TRUVeTitulo* t) {
    // The helpers of Banco do Brasil used for the detail record take the wallet as an int, so the
    // text is converted once here and a failed conversion ends the record instead of passing on a
    // meaningless number.
    bool ok = false;
    const int carteira = int(textToInteger(t->Carteira(), ok));
    if (!ok)
        throw ERUVeBoleto(
            QStringLiteral("Carteira \"%1\" do título \"%2\" não é numérica: informe a carteira "
                           "do convênio CrediSIS em dígitos.")
                .arg(t->Carteira(), t->NumeroDocumento));
    return carteira;
}

// The significant digits of the nosso número, refused when it has none or more than the field holds.
QString credisisNumero(TRUVeTitulo* t, int digitos) {
    // Punctuation goes first, so a number made only of separators counts as missing.
    QString n = onlyDigits(t->NossoNumero());
    if (n.isEmpty())
        throw ERUVeBoleto(QStringLiteral("O título \"%1\" não tem nosso número: informe-o antes de gerar o "
                                         "boleto ou a remessa.")
                              .arg(t->NumeroDocumento));
    // Leading zeros are padding and must not count against the width: "000123456" becomes "123456"
    // and passes for six digits, though it came with nine. The last digit is kept, so "000"
    // becomes "0" and not an empty text.
    while (n.size() > 1 && n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    // Checked after the zeros are gone. A longer number is refused and not cut, because cutting
    // would give two titles the same number: with five digits, 123456 and 223456 would both end as
    // 23456.
    if (n.size() > digitos)
        throw ERUVeBoleto(QStringLiteral("O nosso número %1 do título \"%2\" não cabe em %3 dígitos: com "
                                         "esse convênio o CrediSIS não distingue números maiores.")
                              .arg(t->NossoNumero(), t->NumeroDocumento)
                              .arg(digitos));
    // Back to the full width, so 42 in six digits is "000042".
    return fitLeft(n, digitos);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Sets up what the base class reads when it writes or parses a file for this bank. Tables handed
// over by address are function statics: they are built once, are shared by all instances and
// remain valid after the constructor returns, which a plain local would not.
TRUVeBancoCredisis::TRUVeBancoCredisis(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRetorno ocorrencias240 = credisisOcorrencias(kCredisis240);
    static const TabelaOcorrenciasRetorno ocorrencias400 = credisisOcorrencias(kCredisis400);
    fpOcorrenciasRetorno240 = &ocorrencias240;
    fpOcorrenciasRetorno = &ocorrencias400;
    static const TabelaEspecies especies240{
        .linhas = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"NE", "21"}, {"NF", "23"}}};
    fpEspecies240 = &especies240;
    static const TabelaEspecies especies400{
        .linhas = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"ME", "21"}, {"NF", "23"}}};
    fpEspecies400 = &especies400;
    using O = TRUVeTipoOcorrencia;
    // The pairs are the movement codes of CNAB 240 alone; CNAB 400 has its own table below, since
    // the same request can carry another code there.
    static const TabelaOcorrenciasRemessa movimentos240 = {
        .linhas = {{O::toRemessaAlterarDadosEmissaoBloqueto, 31},
                   {O::toRemessaBaixar, 50},
                   {O::toRemessaCancelarInstrucao, 51}},
    };
    fpMovimentos240 = &movimentos240;
    static const TabelaOcorrenciasRemessa movimentos400 = [] {
        // Works on a copy of the common CNAB 400 movements, so the extra code 40 is added for this
        // bank without touching the shared table.
        TabelaOcorrenciasRemessa r = movimentos::cnab400();
        r.linhas.push_back({O::toRemessaAlterarModalidade, 40});
        return r;
    }();
    fpMovimentos400 = &movimentos400;
    // The six-digit form is the starting choice; the return's header, read before its details,
    // decides which form the file has.
    fpRetornoDetalhe400 = &credisis::retornoDetalhe400Convenio6();
    fpTiposRegistroRetorno400 = QStringLiteral("157");
    // Six digits is also the width MontarCampoNossoNumero demands of the number, so a change here
    // has to be made there and in the 20-digit total too.
    Identificar({.numero = 97, .digito = 3, .nome = "CrediSIS", .tamanhoNossoNumero = 6});
    Identificar({.tamanhoConta = 12, .tamanhoCarteira = 2});
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Padrao;
    // CompletarSegmentos240 writes 1 for interest by value and 3 for none, both within this set.
    fpCodigosMoraAceitos = QStringLiteral("123");
    fpRetornoSegmentoT240 = &credisis::retornoSegmentoT240();
    // Filled by position: file header, batch header, segments P, Q and R, batch trailer, file
    // trailer. The entries are all addresses of the same layout type, so two swapped ones would
    // still compile and put the wrong record in the file.
    static const TabelasRemessa240 tabelas240{&credisis::headerArquivo240(), &credisis::headerLote240(),
                                              &credisis::segmentoP240(),     &credisis::segmentoQ240(),
                                              &credisis::segmentoR240(),     &credisis::trailerLote240(),
                                              &credisis::trailerArquivo240()};
    fpTabelas240 = &tabelas240;
}

// Only the title's own number enters the digit; bank, agency and agreement do not, although
// MontarCampoNossoNumero prints them around it.
QString TRUVeBancoCredisis::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return DigitoModulo11ZeroUm(RUVeTitulo->NossoNumero());
}

// Joins bank (3), check digit (1), agency (4), agreement (6) and number (6) into 20 digits. With
// agency 1, agreement 123456, number 42 and a digit of 5, the result is "097" "5" "0001" "123456"
// "000042", or 09750001123456000042. The digit stands before the number it was computed from.
QString TRUVeBancoCredisis::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Raises ERUVeBoleto for a missing number or one above six digits, before anything is joined,
    // so neither a slip nor a CNAB 240 file gets a shortened number.
    const QString numero = credisisNumero(RUVeTitulo, 6);
    return fitLeft(QString::number(boleto()->Banco()->Numero()), 3) + CalcularDigitoVerificador(RUVeTitulo) +
           fitLeft(onlyDigits(cedente->Agencia()), 4) + fitLeft(onlyDigits(cedente->Convenio), 6) + numero;
}

// The zeros bring the 20 digits to 25, the length that the free field has in the standard 44-digit
// barcode. Any change in the width of MontarCampoNossoNumero has to be balanced here.
QString TRUVeBancoCredisis::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    return QStringLiteral("00000") + MontarCampoNossoNumero(RUVeTitulo);
}

// Printed in Banco do Brasil's format. It depends on the assignor alone, so the title is not used.
QString TRUVeBancoCredisis::MontarCampoCodigoCedente(TRUVeTitulo*) {
    return brasil::campoCodigoCedente(*boleto()->Cedente());
}

// The assignor's modality goes along with the title's wallet, as Banco do Brasil's format takes
// both.
QString TRUVeBancoCredisis::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    return brasil::campoCarteira(*RUVeTitulo, boleto()->Cedente()->Modalidade);
}

// The agreement's length decides how the digits are shared out. Agreement 1234 with number 42
// gives "1234" + "0000042", and 123456 gives "123456" + "00042", 11 digits each, the width of
// nossoNumero in detalhe400Convenio6. An agreement of seven takes ten digits of the number, which
// makes the 17 of detalhe400Convenio7.
QString TRUVeBancoCredisis::FormatarNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const QString convenio = boleto()->Cedente()->Convenio;
    const QString numero = RUVeTitulo->NossoNumero();
    const QString carteira = RUVeTitulo->Carteira();
    // Comes before the shorter cases because an agreement of six digits would otherwise be taken
    // by the test for up to six. It sends the number alone, without the agreement in front.
    if ((carteira == QLatin1String("16") || carteira == QLatin1String("18")) && convenio.size() == 6 &&
        CalcularTamMaximoNossoNumero(carteira, numero, convenio) == 17)
        return fitLeft(numero, 17);
    // A shorter agreement is padded to four, so the number still starts at the fifth digit. One of
    // five digits falls to the next case and is padded to six.
    if (convenio.size() <= 4)
        return fitLeft(convenio, 4) + fitLeft(numero, 7);
    // Five digits beside the agreement: a number that needs six would share its record with another.
    if (convenio.size() <= 6)
        return fitLeft(convenio, 6) + credisisNumero(RUVeTitulo, 5);
    if (convenio.size() == 7)
        return convenio + numero.right(10);
    // Reached with an agreement of eight digits or more: the number goes as the title has it.
    return numero;
}

const TRUVeBancoClass::Tabelas400* TRUVeBancoCredisis::LayoutsRemessa400() const {
    // The detail of the file's agreement, of six digits or seven.
    static const Tabelas400 t6{&credisis::header400(), &credisis::detalhe400Convenio6()};
    // Both forms share the header layout; its two agreement fields tell them apart, and
    // CompletarHeader400 fills one of them.
    static const Tabelas400 t7{&credisis::header400(), &credisis::detalhe400Convenio7()};
    // CompletarHeader400 and CompletarDetalhe400 repeat this test on the trimmed agreement. If one
    // of them drew the line elsewhere, its fields would be set for one form and placed by the
    // layout of the other.
    return boleto()->Cedente()->Convenio.trimmed().size() >= 7 ? &t7 : &t6;
}

// An agreement of seven goes to convenio7 and leaves a zero in convenio6; one of six goes to
// convenio6 and leaves convenio7 empty. Agency and account keep their rightmost digits, since
// their leading ones are padding: account 000012345678 is sent as 12345678.
void TRUVeBancoCredisis::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString convenio = cedente->Convenio.trimmed();
    const bool convenio7 = convenio.size() >= 7;
    w.set("agencia", cedente->Agencia().right(4))
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("conta", cedente->Conta().right(8))
        .set("contaDigito", cedente->ContaDigito)
        .set("convenio6", convenio7 ? QStringLiteral("0") : convenio)
        .set("convenio7", convenio7 ? fitLeft(convenio, 7) : QString());
}

void TRUVeBancoCredisis::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString convenio = cedente->Convenio.trimmed();
    const bool convenio7 = convenio.size() >= 7;
    // Converted before any field is set, so a wallet that is not numeric stops the title with no
    // half-filled record.
    const int carteira = credisisCarteira(t);

    QString nosso;
    QString digito;
    // When the bank does the numbering, the title goes out with zeros and a blank digit, and its
    // own number is not looked at. A title still without a number therefore passes here, while
    // credisisNumero would refuse it on the other path. Twenty zeros are more than either form's
    // field holds, 11 or 17 positions.
    if (brasil::bancoNumera400(carteira, cedente->ResponEmissao)) {
        nosso = QString(20, QLatin1Char('0'));
        digito = QStringLiteral(" ");
    } else {
        nosso = FormatarNossoNumero(t);
        digito = CalcularDigitoVerificador(t);
    }

    // The instruction codes go to the record; the title keeps its own instructions.
    const QString instrucao1 = t->Instrucao1.trimmed();
    // Padded to two digits even when empty, because it fills the second half of the four-position
    // instrucoes field; an empty one becomes "00".
    const QString instrucao2 = fitLeft(t->Instrucao2.trimmed(), 2);
    QString instrucoes;
    QString diasProtesto = QStringLiteral("  ");
    // Both dates have to be valid and the protest has to fall after the due date, so the number of
    // days below is at least one.
    if (t->DataProtesto().isValid() && t->Vencimento().isValid() && t->DataProtesto() > t->Vencimento()) {
        const qint64 dias = t->Vencimento().daysTo(t->DataProtesto());
        // Three, four and five days have codes of their own, the number of days itself, and leave
        // diasProtesto blank. Other spans use code 06 with the days apart: due on the 10th and
        // protested on the 14th gives "04" and blanks, protested on the 25th gives "06" and "15".
        QString codigo = QStringLiteral("06");
        if (dias >= 3 && dias <= 5)
            codigo = fitLeft(QString::number(dias), 2);
        else
            diasProtesto = fitLeft(QString::number(dias), 2);
        // A first instruction set on the title takes the place of the protest code, padded to two
        // digits; the days worked out above stay as they are.
        instrucoes =
            (instrucao1.isEmpty() || instrucao1 == codigo ? codigo : fitLeft(instrucao1, 2)) + instrucao2;
    } else {
        // With no protest after the due date the first code is fixed at 07, and the title's first
        // instruction has no part in it; the second is still sent.
        instrucoes = QStringLiteral("07") + instrucao2;
    }

    // The address is one field, so street, number and complement are joined with commas, and the
    // commas remain when a part is empty. The message is the first line of the title's messages,
    // or an empty text when there are none. Agency and account follow the header, which has to
    // name the same assignor.
    w.set("agencia", cedente->Agencia())
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("conta", cedente->Conta().right(8))
        .set("contaDigito", cedente->ContaDigito)
        .set("convenio", convenio)
        .set("nossoNumero", nosso)
        .set("modalidade", cedente->Modalidade.trimmed())
        .set("tipoCobranca", brasil::especieCobranca400(carteira, cedente->CaracTitulo))
        .set("instrucoes", instrucoes)
        .set("dataDesconto", dataDesconto400(*t))
        .set("tipoInscricaoSacado", codigoPessoa({"01", "02", "00", "00"}, t->Sacado().Pessoa))
        .set("endereco", t->Sacado().Logradouro.trimmed() + QStringLiteral(", ") +
                             t->Sacado().Numero.trimmed() + QStringLiteral(", ") +
                             t->Sacado().Complemento.trimmed())
        .set("bairro", t->Sacado().Bairro.trimmed())
        .set("cep", onlyDigits(t->Sacado().CEP))
        .set("cidade", t->Sacado().Cidade.trimmed())
        .set("mensagem", t->Mensagem.value(0))
        .set("diasProtesto", diasProtesto);
    // In the seven-digit form nossoNumero runs from column 64 to 80 and covers column 74, where
    // the digit stands in the six-digit form, so the digit is set for six digits only.
    if (!convenio7)
        w.set("digito", digito);
}

// Adds at most one record for the title, carrying the sequence number the caller passes. Without a
// fine the vector is left as it was, so the caller can tell from its size whether a sequence
// number was used.
void TRUVeBancoCredisis::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                               std::vector<CnabRecordWriter>& ARegistros) {
    // Banco do Brasil's fine record, without write-off days: written only for a title with a fine.
    if (t->PercentualMulta <= 0)
        return;
    CnabRecordWriter m(brasil::multa400());
    // Code 2 marks the fine as a percentage, the same code CompletarSegmentos240 puts in segment
    // R.
    m.set("codigoMulta", "2")
        .setDate("dataMulta", t->DataMoraJuros)
        .setAmount("percentualMulta", (long double)t->PercentualMulta)
        .setCount("sequencial", ASequencial);
    ARegistros.push_back(m);
}
