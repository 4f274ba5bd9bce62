// Caixa SICOB: identity, occurrence and motive tables, nosso número and assignor digits, barcode, printed
// fields and both remittances.
#include "bankslip/banks/ruve_banco_caixa_sicob.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_caixa_sicob_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

TALVEX_BANCO(cobCaixaSicob, TRUVeCaixaEconomicaSICOB);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobCaixaSicob, 400, "01 02 03 04 05 06 07 08 09 10 11 12 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 99");
// These 27 codes are the same as the rows of sicob240(), and the line for 400 matches sicob400().
// Keep each list in step with its table when a code is added or removed.
TALVEX_BANCO_OCORRENCIAS(cobCaixaSicob, 240, "02 03 04 05 06 09 12 13 14 17 19 20 23 24 25 26 27 28 30 36 37 43 44 45 51 52 53");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Rows for CNAB 240 returns. Codes are not shared with CNAB 400: 2 is a confirmed entry here and a
// confirmed write-off there, and 6 is a settlement here and a change of the company's own field
// there.
const std::vector<OcorrenciaRetorno>& sicob240() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, O::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
        {5, O::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
        {6, O::toRetornoLiquidado, "06-Liquidação"},
        {9, O::toRetornoBaixado, "09-Baixa"},
        {12, O::toRetornoRecebimentoInstrucaoConcederAbatimento,
         "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, O::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, O::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
        {24, O::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, O::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
        {26, O::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, O::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, O::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {30, O::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
        {36, O::toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail/SMS"},
        {37, O::toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
        {43, O::toRetornoEstornoProtesto, "43-Estorno de Protesto/Sustação"},
        {44, O::toRetornoEstornoBaixaLiquidacao, "44-Estorno de Baixa/Liquidação"},
        {45, O::toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
        {51, O::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo sacado"},
        {52, O::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo sacado"},
        {53, O::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    };
    return t;
}

// Rows for CNAB 400 returns. Refusals arrive as 99 in this layout, not as 3, which here is a
// granted rebate; settlement is 21 rather than 6.
const std::vector<OcorrenciaRetorno>& sicob400() {
    static const std::vector<OcorrenciaRetorno> t = {
        {1, O::toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
        {2, O::toRetornoBaixado, "02-Baixa Confirmada"},
        {3, O::toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
        {4, O::toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
        {5, O::toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
        {6, O::toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
        {7, O::toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
        {8, O::toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
        {9, O::toRetornoDadosAlterados, "09-Alteração Confirmada"},
        {10, O::toRetornoAlteracaoReemissaoBloquetoConfirmada,
         "10-Alteração com Reemissão de Bloqueto Confirmada"},
        {11, O::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
         "11-Alteração da Opção de Protesto para Devolução"},
        {12, O::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
         "12-Alteração da Opção de Devolução para Protesto"},
        {20, O::toRetornoTituloEmSer, "20-Em Ser"},
        {21, O::toRetornoLiquidado, "21-Liquidação"},
        {22, O::toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
        {23, O::toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
        {24, O::toRetornoBaixadoFrancoPagamento, "24-Baixa por Franco Pagamento"},
        {25, O::toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
        {26, O::toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
        {27, O::toRetornoProtestoSustado, "27-Sustação de Protesto"},
        {28, O::toRetornoEstornoProtesto, "28-Estorno de Protesto"},
        {29, O::toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
        {30, O::toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
        {31, O::toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
        {32, O::toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
        {33, O::toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
        {34, O::toRetornoTransferenciaCarteiraEntrada, "34-Transferência de Carteira/Entrada"},
        {35, O::toRetornoTransferenciaCarteiraBaixa, "35-Transferência de Carteira/Baixa"},
        {99, O::toRetornoRegistroRecusado, "99-Rejeição do Título"},
    };
    return t;
}

// The refusals the bank's manual quotes; the other codes of its table read by their number.
const std::vector<MotivoRejeicao> kSicobRejeicoes = {
    {1, "01-Código do banco inválido"},
    {4, "04-Transferência de Carteira/Entrada."},
    {8, "08-Nosso número inválido."},
    {9, "09-Nosso número duplicado."},
    {29, "29-Valor do desconto maior ou igual ao valor do título."},
    {48, "48-CEP inválido."},
    {60, "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n“Cedente não "
         "cadastrado” ou\r\n“Agência Cedente não cadastrada ou desativada”."},
    {77, "77-Código da remessa inválido"},
    {81, "81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes."},
    {82, "82-Literal ‘REMESSA-TESTE’ obrigatório para fase de testes."},
    {88, "88-Número da remessa menor/igual que da remessa anterior."},
    {98, "98-Quantidade de registros no arquivo divergente."},
};

// The first group pairs the quoted refusals with ranges of codes and a general text. Code 8 has
// its own row; 5 lies in the range 1 to 16 without one, so it reads by its number with "Rejeição
// do título". Every row of kSicobRejeicoes falls inside one of the ranges. The tariffs use just
// the first 11 rows of the shared list, which must therefore keep its order and at least that
// length.
const TabelaMotivos kSicobMotivos = {
    .grupos = {{{O::toRetornoRegistroConfirmado, O::toRetornoRegistroRecusado, O::toRetornoInstrucaoRejeitada,
                 O::toRetornoAlteracaoOutrosDadosRejeitada},
                kSicobRejeicoes,
                nullptr,
                {},
                {{1, 16},
                 {20, 21},
                 {23, 24},
                 {26, 30},
                 {32, 33},
                 {37, 38},
                 {40, 40},
                 {42, 49},
                 {52, 53},
                 {57, 63},
                 {68, 98}},
                "%1-Rejeição do título."},
               {{O::toRetornoBaixado, O::toRetornoLiquidado, O::toRetornoLiquidadoAposBaixaOuNaoRegistro},
                {{2, "02-Casas Lotéricas."},
                 {3, "03-Liquidação no próprio Banco."},
                 {4, "04-Compensação Eletrônica."},
                 {5, "05-Compensação Convencional."},
                 {6, "06-Outros Canais."},
                 {7, "07-Correspondente Não Bancário."},
                 {8, "08-Em Cartório."},
                 {9, "09-Comandada Banco."},
                 {10, "10-Comandada Cliente Arquivo."}}},
               {{O::toRetornoDebitoTarifas}, {}, nullptr, std::span(motivosPadrao::tarifas()).first(11)}},
};

// Names a title in error messages: the document number without outer blanks, or the nosso número
// when there is no document number.
QString tituloRef(TRUVeTitulo* t) {
    return t->NumeroDocumento.trimmed().isEmpty() ? t->NossoNumero() : t->NumeroDocumento.trimmed();
}

// The interest date: the one set, else the day after the due date.
QDate dataOuDiaSeguinte(const QDate& data, TRUVeTitulo* t) {
    // Due on day 10 gives day 11. An invalid due date gives an invalid date again.
    return data.isValid() ? data : t->Vencimento().addDays(1);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Describes the bank by filling the base class's fields with pointers to tables. Each table built
// here is a function-local static, so the pointers outlive the constructor, the rows are built
// once and every instance shares them. A plain local table would dangle as soon as the constructor
// returned.
TRUVeCaixaEconomicaSICOB::TRUVeCaixaEconomicaSICOB(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRetorno ocorrencias240{.linhas = sicob240(), .descricaoDoCodigo = true};
    static const TabelaOcorrenciasRetorno ocorrencias400{.linhas = sicob400(), .descricaoDoCodigo = true};
    fpOcorrenciasRetorno240 = &ocorrencias240;
    // The field without a number in its name is the CNAB 400 one; 240 has its own field above.
    // Swapping the two would misread most codes, since the tables give the same numbers different
    // meanings.
    fpOcorrenciasRetorno = &ocorrencias400;
    fpMotivosRejeicao = &kSicobMotivos;
    // A kind of document that the shared list does not know is written as "00" in CNAB 400, while
    // the CNAB 240 table below uses "99".
    static const TabelaEspecies especies400{.comuns = especies::brasil400(), .fora = "00"};
    fpEspecies400 = &especies400;
    static const TabelaEspecies especies240{
        .linhas = {{"NF", "99"}, {"DD", "99"}, {"CPR", "99"}}, .comuns = especiesPadrao240(), .fora = "99"};
    fpEspecies240 = &especies240;
    // Only four movements have rows of their own, with codes 7, 8, 10 and 31; the rest come from
    // the shared list.
    static const TabelaOcorrenciasRemessa movimentos240 = {
        .linhas = {{O::toRemessaConcederDesconto, 7},
                   {O::toRemessaCancelarDesconto, 8},
                   {O::toRemessaCancelarInstrucaoProtesto, 10},
                   {O::toRemessaDispensarJuros, 31}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos240 = &movimentos240;
    fpMovimentos400 = &movimentos::cnab400();
    // The same "17" is set for both the registration type and the title type of the CNAB 400
    // return.
    fpTiposRegistroRetorno400 = fpTiposTituloRetorno400 = QStringLiteral("17");
    fpRetornoDetalhe400 = &talvex::bankslip::caixa_sicob::retornoDetalhe400();
    Identificar({.numero = 104, .digito = 0, .nome = "Caixa Economica Federal"});
    Identificar({.tamanhoAgencia = 5, .tamanhoConta = 8});
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Padrao;
    setWebAddress(QStringLiteral("www.caixa.gov.br"));
    static const Tabelas400 tabelas400{&caixa_sicob::header400(), &caixa_sicob::detalhe400()};
    fpTabelas400 = &tabelas400;
    // The members are positional: file header, batch header, P, Q, R, batch trailer, file trailer.
    // A layout in the wrong slot would still build, so check the order when editing.
    static const TabelasRemessa240 tabelas240{&caixa_sicob::headerArquivo(), &caixa_sicob::headerLote(),
                                              &caixa_sicob::segmentoP(),     &caixa_sicob::segmentoQ(),
                                              &caixa_sicob::segmentoR(),     &caixa_sicob::trailerLote(),
                                              &caixa_sicob::trailerArquivo()};
    fpTabelas240 = &tabelas240;
    fpRetornoSegmentoT240 = &caixa_sicob::retornoSegmentoT();
    fpAgenciaDVObrigatorio = false;
    fpLocalPagamento = QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = movimentos::brasil400(),
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
}

// Clears the lines first, so a second call replaces the address instead of adding another notice.
// The constructor calls it once with the default address.
void TRUVeCaixaEconomicaSICOB::setWebAddress(const QString& address) {
    fpOrientacoesBanco.clear();
    fpOrientacoesBanco.append(
        QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                       "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                       "Ouvidoria: 0800 725 7474\r\n     ") +
        address + QStringLiteral("      "));
}

bool TRUVeCaixaEconomicaSICOB::LayoutCnab400() const {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c400;
}

// 15 only for wallet SR with an agreement that begins with 870, such as 870123; otherwise 10. An
// agreement that does not begin with a number counts as zero and so gives 10.
int TRUVeCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&,
                                                           const QString&) {
    return integerOrZero(boleto()->Cedente()->Convenio.left(3)) == 870 && Carteira == QLatin1String("SR")
               ? 15
               : 10;
}

// Every wallet not named here gives 11, CS among them. CompletarDetalhe400 also calls
// FormataNossoNumero, which refuses unknown wallets, so in that record 11 can only mean CS.
int TRUVeCaixaEconomicaSICOB::CarteiraToCodigo(const QString& Carteira) {
    if (Carteira == QLatin1String("CR"))
        return 12;
    if (Carteira == QLatin1String("SR"))
        return 14;
    if (Carteira == QLatin1String("DE"))
        return 41;
    return 11;
}

// Keeps the digits of the number and puts the wallet's prefix before them. SR with number 12345678
// gives 8212345678, and CR or DE with 123456789 gives 9123456789. CS has no prefix. The digit, the
// barcode, the printed field and both remittances start from this result, so a new wallet must be
// added here first.
QString TRUVeCaixaEconomicaSICOB::FormataNossoNumero(TRUVeTitulo* t) {
    const QString n = onlyDigits(t->NossoNumero());
    const QString carteira = t->Carteira();
    const TRUVeCedente* c = boleto()->Cedente();
    if (carteira == QLatin1String("SR")) {
        // The long form needs both the 870 agreement and an electronic wallet: "8" and 14 places,
        // 15 in all. SR without either of them uses the ten-place form below.
        if (integerOrZero(c->Convenio.left(3)) == 870 && c->TipoCarteira == TRUVeTipoCarteira::tctEletronica)
            return QStringLiteral("8") + n.right(14).rightJustified(14, QLatin1Char(' '));
        return QStringLiteral("82") + n.right(8).rightJustified(8, QLatin1Char(' '));
    }
    if (carteira == QLatin1String("CS"))
        return fitLeft(n.right(10), 10);
    if (carteira == QLatin1String("CR") || carteira == QLatin1String("DE"))
        return QStringLiteral("9") + fitLeft(n.right(9), 9);
    // Any other text would put zeros in place of the number: the bank would not find the title.
    throw ERUVeBoleto(
        QStringLiteral("Carteira \"%1\" inválida para a Caixa SICOB: use SR, CS, CR ou DE.").arg(carteira));
}

// Works on the formatted number, prefix included, so the same title number has another digit in
// another wallet. For 8200000001 the sum is 1x9 + 2x9 + 8x8 = 91, and 91 leaves 3 when divided by
// 11, so the digit is 3. An unknown wallet throws, as in FormataNossoNumero.
QString TRUVeCaixaEconomicaSICOB::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Weights 9 down to 2 from the rightmost digit; the remainder itself is the digit, 10 giving 0.
    const int resto = somaPonderada(onlyDigits(FormataNossoNumero(RUVeTitulo)), 9, 2) % 11;
    return QString::number(resto == 10 ? 0 : resto);
}

// Gives two different digits of the same assignor. With the branch it covers the last 4 characters
// of the branch and the last 11 of the code; without it, only the last 8 of the code, which the
// 240 records use as the account.
QString TRUVeCaixaEconomicaSICOB::CalcularDVCedente(bool UsaAgencia) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString texto =
        UsaAgencia ? c->Agencia().right(4) + c->CodigoCedente.right(11) : c->CodigoCedente.right(8);
    // The digit is 11 minus the remainder, and remainders 0 and 1, which would give 11 and 10,
    // become 0. A sum of 25 leaves 3 and gives 8.
    const int resto = somaPonderada(onlyDigits(texto), 2, 9) % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

// Covers the whole branch and the last 8 characters of the code, fitted to 8 or 12 places. The
// headers ask for 8 and segment P for 12; keep each caller's choice, since the digit is tied to
// its record. The remainder is treated as in CalcularDVCedente.
QString TRUVeCaixaEconomicaSICOB::CalcularDVAgenciaConta(bool Largura8) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString texto = c->Agencia() + fitLeft(c->CodigoCedente.right(8), Largura8 ? 8 : 12);
    const int resto = somaPonderada(onlyDigits(texto), 2, 9) % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

// Both forms fill the 25 places of the free field. A ten-place number gives 10 + 4 of the branch +
// 11 of the code; the long one gives 5 + 4 + 2 + 14.
QString TRUVeCaixaEconomicaSICOB::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString n = FormataNossoNumero(RUVeTitulo);
    const QString k = fitLeft(c->CodigoCedente.right(11), 11);
    if (n.size() <= 11)
        return n + c->Agencia().right(4) + k;
    // Only the 15-place number reaches this line. Its leading 8 is dropped by right(14), and the
    // fixed 87 stands before the rest.
    return k.right(5) + c->Agencia().right(4) + QStringLiteral("87") + n.right(14);
}

// The printed form, for example 8200000001-3. It throws for a wallet that FormataNossoNumero
// refuses.
QString TRUVeCaixaEconomicaSICOB::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return FormataNossoNumero(RUVeTitulo) + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeCaixaEconomicaSICOB::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString codigo = c->CodigoCedente;
    // The operation is what stands before the last 8 characters, at most 3 of them. A code of 8 or
    // fewer has none, and the two dots then stand side by side.
    const QString operacao = codigo.size() > 8 ? codigo.left(codigo.size() - 8).right(3) : QString();
    return c->Agencia().right(4) + QLatin1Char('.') + operacao + QLatin1Char('.') + codigo.right(8) +
           QLatin1Char('-') + CalcularDVCedente(true);
}

// Zero means no protest, which covers a missing date and one on or before the due date. Callers
// use that zero to choose the protest code and the first instruction.
qint64 TRUVeCaixaEconomicaSICOB::DiasProtesto(TRUVeTitulo* t) {
    if (!t->DataProtesto().isValid() || t->DataProtesto() <= t->Vencimento())
        return 0;
    const qint64 dias = t->Vencimento().daysTo(t->DataProtesto());
    // Stops the remittance instead of writing a shortened count: 99 days pass, 100 throw, and the
    // message names the title.
    if (dias > 99)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: o protesto %2 dias após o vencimento não cabe no arquivo "
                           "(até 99 dias).")
                .arg(tituloRef(t))
                .arg(dias));
    return dias;
}

void TRUVeCaixaEconomicaSICOB::CompletarHeaders240(CnabRecordWriter& AArquivo, CnabRecordWriter& ALote) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Both headers name the assignor by its code, branch and code-derived account and digits.
    for (CnabRecordWriter* w : {&AArquivo, &ALote})
        w->set("agenciaCedente", onlyDigits(c->Agencia().right(4)))
            .set("codigoCedente", c->CodigoCedente.leftJustified(11, QLatin1Char('0'), true))
            .set("dvCedente", CalcularDVCedente(true))
            .set("agencia", onlyDigits(c->Agencia()))
            .set("conta", c->CodigoCedente.right(8))
            .set("contaDigito", CalcularDVCedente(false))
            .set("digitoAgenciaConta", CalcularDVAgenciaConta(true));
    // These two fields go to the file header only; the loop above fills what both headers share.
    AArquivo.set("nomeBanco", "CAIXA ECONOMICA FEDERAL")
        .set("reservadoEmpresa", boleto()->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
}

// Completes P and Q. The last parameter is unnamed because segment R gets nothing further here.
void TRUVeCaixaEconomicaSICOB::CompletarSegmentos240(TRUVeTitulo* t, CnabRecordWriter& p, CnabRecordWriter& q,
                                                     CnabRecordWriter*) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Taken before any field is set, so a protest too far from the due date throws while both
    // records are still as they came in.
    const qint64 diasProtesto = DiasProtesto(t);
    const bool juros = t->ValorMoraJuros > 0;

    // Interest from the day after due unless dated; a discount is always a fixed one.
    p.set("agencia", onlyDigits(c->Agencia()))
        .set("conta", c->CodigoCedente.right(8))
        .set("contaDigito", CalcularDVCedente(false))
        .set("digitoAgenciaConta", CalcularDVAgenciaConta(false))
        .set("nossoNumero", fitLeft(FormataNossoNumero(t) + CalcularDigitoVerificador(t), 11))
        .set("emissao", CodigoEmissao240(kEmissaoCliente240))
        .set("codigoMora", juros ? "1" : "0")
        .setDate("dataMora", juros ? dataOuDiaSeguinte(t->DataMoraJuros, t) : QDate())
        .set("codigoDesconto", t->ValorDesconto > Currency(0) ? "1" : "0")
        .set("usoEmpresa", t->SeuNumero.trimmed().isEmpty() ? t->NumeroDocumento : t->SeuNumero)
        .set("codigoProtesto", diasProtesto > 0 ? "1" : "3")
        .setCount("diasProtesto", diasProtesto);

    // The guarantor's own kind of person; none without a document.
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // A guarantor counts only if the document holds at least one digit; a name alone, or a
    // document made of punctuation, leaves the kind blank.
    const bool avalista = !onlyDigits(a.CNPJCPF).isEmpty();
    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, s.Pessoa))
        .set("tipoInscricaoAvalista",
             avalista ? codigoPessoa(pessoasUmDoisNove, a.Pessoa) : QStringLiteral(" "));
}

// Overrides the simple-collection totals with zeros; the file trailer is left as it is.
void TRUVeCaixaEconomicaSICOB::CompletarTrailers240(CnabRecordWriter& ALote, CnabRecordWriter&) {
    // The bank's batch trailer carries no count nor sum of the titles.
    ALote.setCount("quantidadeSimples", 0).setAmount("valorSimples", Currency(0));
}

void TRUVeCaixaEconomicaSICOB::CompletarHeader400(CnabRecordWriter& w) {
    TListadeBoletos& lista = boleto()->ListadeBoletos();
    // The code comes from the assignor, not from the title, so an empty list with a null title
    // gives the same header field. onlyDigits removes the dots and the dash.
    w.set("codigoCedente", onlyDigits(MontarCampoCodigoCedente(lista.Count() > 0 ? lista[0] : nullptr)));
}

// Everything that can refuse the title, the wallet and the protest days, is worked out before the
// first field is set, so an exception leaves the record unwritten.
void TRUVeCaixaEconomicaSICOB::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& r) {
    const TRUVeCedente* c = boleto()->Cedente();
    const int w = CarteiraToCodigo(t->Carteira());
    // Checked first: a wallet the service does not know is refused, whatever it would write.
    const QString numeroFormatado = FormataNossoNumero(t);
    QString numero, digito;
    // For 11, and for 12 when the client does not issue the slip, the number goes as zeros and the
    // digit as a blank. With the client issuing, 12 writes its own number, as 14 and 41 do in
    // either case.
    if (w == 11 || (w == 12 && c->ResponEmissao != TRUVeResponEmissao::tbCliEmite)) {
        numero = QString(20, QLatin1Char('0'));
        digito = QStringLiteral(" ");
    } else {
        numero = numeroFormatado;
        digito = CalcularDigitoVerificador(t);
    }
    const qint64 diasProtesto = DiasProtesto(t);
    // Without a protest the record instructs "07"; the title keeps its own instruction.
    const QString instrucao1 = diasProtesto == 0 ? QStringLiteral("07") : t->Instrucao1;
    // Stricter than segment P: interest without a valid date leaves the date empty here, while
    // segment P falls back to the day after the due date.
    const bool juros = t->ValorMoraJuros > 0 && t->DataMoraJuros.isValid();
    const TRUVeSacado& s = t->Sacado();
    const QString endereco = s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() +
                             QLatin1Char(' ') + s.Complemento.trimmed();
    // The fine in cents: the rate of the face value.
    const long double multa = (long double)t->ValorDocumento().toDouble() * t->PercentualMulta / 100.0L;

    // The type is "7" for an agreement of more than 6 characters, outer blanks not counted, and
    // "1" for a shorter or empty one. The number is cut to ten places, which also trims the 20
    // zeros prepared above.
    r.set("tipoRegistro", c->Convenio.trimmed().size() > 6 ? "7" : "1")
        .set("codigoCedente", onlyDigits(MontarCampoCodigoCedente(t)))
        .set("nossoNumero", numero.left(10))
        .set("digito", digito)
        .set("mensagem", t->Mensagem.isEmpty() ? QString() : t->Mensagem.first())
        .setCount("carteira", w)
        .set("instrucao1", instrucao1)
        .set("instrucao2", t->Instrucao2)
        .set("dataDesconto", dataDesconto400(*t))
        .set("tipoInscricaoSacado", s.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
        .set("endereco", endereco)
        .set("cep", onlyDigits(s.CEP))
        .set("cidade", s.Cidade.trimmed())
        .setDate("dataMora", juros ? t->DataMoraJuros : QDate())
        .setAmount("multa", multa)
        .set("nomeSacado2", s.NomeSacado)
        .setCount("diasProtesto", diasProtesto);
}
