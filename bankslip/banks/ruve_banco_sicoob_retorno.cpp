// Sicoob: CNAB 240 and 400 return readers, checked against the configured account, and the code tables.
#include "bankslip/banks/ruve_banco_sicoob.h"

#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_sicoob_retorno_registros.h"
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// Reads Sicoob's CNAB 240 and 400 returns into the component and its titles, and holds the tables
// that turn occurrence and motive codes into types and texts. A header reader runs first: it
// refuses a file of another bank or account before it changes the component, or takes the assignor
// from the file when the program asks for that. The detail readers then fill a title, setting the
// occurrence before the motives that depend on it and the wallet before the nosso número. Both
// formats store that number through sicoobStoreNossoNumero, which switches the layout version for
// the duration of the call.
QString sicoobNoLeadingZeros(const QString& text) {
    // The lookahead asks for one more character after the zeros, so the last one survives: "0012"
    // gives "12", "000" gives "0", and an empty text stays empty.
    static const QRegularExpression zeros(QStringLiteral("^0+(?=.)"));
    return QString(text).remove(zeros);
}

// The file must be of the configured account: tax id, agency (as integers) and account with its digit.
void sicoobCheckAccount(const TRUVeCedente* cedente, const QString& inscricao, const QString& agencia,
                        const QString& conta, const QString& contaDigito) {
    // Both sides are reduced to digits without leading zeros, so the zero filling of the record
    // and the punctuation of the configured id do not count as a difference.
    if (sicoobNoLeadingZeros(onlyDigits(inscricao)) != sicoobNoLeadingZeros(onlyDigits(cedente->CNPJCPF())))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("CNPJ/CPF do beneficiário"), inscricao,
                                                cedente->CNPJCPF());
    const QString agenciaConfig = onlyDigits(cedente->Agencia());
    // A blank agency is refused on its own account; against an empty configured agency the
    // comparison alone would find the two equal.
    if (agencia.trimmed().isEmpty() ||
        sicoobNoLeadingZeros(agencia.trimmed()) != sicoobNoLeadingZeros(agenciaConfig))
        throw ERUVeBoleto(
            QStringLiteral("Agencia do arquivo %1 inválida, config %2").arg(agencia, agenciaConfig));
    // Number and digit are joined before they are compared, so it does not matter where the file
    // splits them: "0012345" with "6" matches a configured "12345" with "6", and so does "123456"
    // with a blank digit.
    const QString contaConfig = onlyDigits(cedente->Conta()) + cedente->ContaDigito.trimmed();
    if (sicoobNoLeadingZeros(conta.trimmed() + contaDigito.trimmed()) != sicoobNoLeadingZeros(contaConfig))
        throw ERUVeBoleto(QStringLiteral("Conta do arquivo %1 inválida, config %2").arg(conta, contaConfig));
}

// Several codes lead to one type, such as 3 and 99 for a refused entry, or 40, 42 and 43 for a
// change of collection type. The way back can therefore not be derived from this table and has one
// of its own.
const QHash<int, T>& sicoobCodigoParaTipo() {
    static const QHash<int, T> t = {
        {2, T::toRetornoRegistroConfirmado},
        {3, T::toRetornoRegistroRecusado},
        {99, T::toRetornoRegistroRecusado},
        {4, T::toRetornoTransferenciaCarteiraEntrada},
        {5, T::toRetornoTransferenciaCarteiraBaixa},
        {6, T::toRetornoLiquidado},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto},
        {9, T::toRetornoBaixaSimples},
        {10, T::toRetornoBaixaSolicitada},
        {11, T::toRetornoTituloEmSer},
        {12, T::toRetornoAbatimentoConcedido},
        {13, T::toRetornoAbatimentoCancelado},
        {14, T::toRetornoVencimentoAlterado},
        {15, T::toRetornoLiquidadoEmCartorio},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {19, T::toRetornoRecebimentoInstrucaoProtestar},
        {21, T::toRetornoRecebimentoInstrucaoProtestar},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto},
        {23, T::toRetornoEncaminhadoACartorio},
        {24, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {25, T::toRetornoBaixaPorProtesto},
        {26, T::toRetornoInstrucaoRejeitada},
        {27, T::toRetornoDadosAlterados},
        {28, T::toRetornoDebitoTarifas},
        {30, T::toRetornoAlteracaoDadosRejeitados},
        {33, T::toRetornoAcertoDadosRateioCredito},
        {37, T::toRetornoEmailSMSRejeitado},
        {38, T::toRetornoAlterarPrazoLimiteRecebimento},
        {39, T::toRetornoDispensarPrazoLimiteRecebimento},
        {40, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
        {42, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
        {43, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
        {44, T::toRetornoChequeDevolvido},
        {45, T::toRetornoChequeCompensado},
        {48, T::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
        {50, T::toRetornoTituloPagoEmCheque},
        {51, T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
        {52, T::toRetornoTarifaMensalBaixasCarteira},
        {53, T::toRetornoTarifaMensalBaixasBancosCorrespCarteira},
        {54, T::toRetornoBaixaTituloNegativadoSemProtesto},
        {55, T::toRetornoConfirmacaoPedidoDispensaMulta},
        {56, T::toRetornoConfirmacaoPedidoCobrancaMulta},
        {60, T::toRetornoJurosDispensados},
        {80, T::toRetornoConfirmacaoRecebPedidoNegativacao},
        {98, T::toRetornoProtestado},
    };
    return t;
}

// Not the mirror of the table above. Code 20 is read as the instruction to stop a protest, while
// the type that gives 20 back is the debit to the account; 7, 21 and 98 differ in the same way. A
// change in one table has to be weighed against the other, not copied over.
const QHash<int, int>& sicoobTipoParaCodigo() {
    static const QHash<int, int> t = {
        {int(T::toRetornoAbatimentoCancelado), 13},
        {int(T::toRetornoAbatimentoConcedido), 12},
        {int(T::toRetornoAcertoDadosRateioCredito), 33},
        {int(T::toRetornoAlteracaoDadosRejeitados), 30},
        {int(T::toRetornoAlterarPrazoLimiteRecebimento), 38},
        {int(T::toRetornoBaixaPorProtesto), 25},
        {int(T::toRetornoBaixaSimples), 9},
        {int(T::toRetornoBaixaSolicitada), 10},
        {int(T::toRetornoBaixaTituloNegativadoSemProtesto), 54},
        {int(T::toRetornoBaixaTransferenciaParaDesconto), 7},
        {int(T::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca), 48},
        {int(T::toRetornoConfirmacaoRecebPedidoNegativacao), 80},
        {int(T::toRetornoDadosAlterados), 27},
        {int(T::toRetornoDebitoCustasAntecipadas), 98},
        {int(T::toRetornoDebitoEmConta), 20},
        {int(T::toRetornoDebitoTarifas), 28},
        {int(T::toRetornoDespesasProtesto), 96},
        {int(T::toRetornoDespesasSustacaoProtesto), 97},
        {int(T::toRetornoDispensarPrazoLimiteRecebimento), 39},
        {int(T::toRetornoEmailSMSRejeitado), 37},
        {int(T::toRetornoEncaminhadoACartorio), 23},
        {int(T::toRetornoEnderecoSacadoAlterado), 22},
        {int(T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente), 24},
        {int(T::toRetornoInstrucaoRejeitada), 26},
        {int(T::toRetornoLiquidado), 6},
        {int(T::toRetornoLiquidadoAposBaixaOuNaoRegistro), 17},
        {int(T::toRetornoLiquidadoEmCartorio), 15},
        {int(T::toRetornoNomeSacadoAlterado), 21},
        {int(T::toRetornoRecebimentoInstrucaoProtestar), 19},
        {int(T::toRetornoRegistroConfirmado), 2},
        {int(T::toRetornoRegistroRecusado), 3},
        {int(T::toRetornoTarifaMensalBaixasBancosCorrespCarteira), 53},
        {int(T::toRetornoTarifaMensalBaixasCarteira), 52},
        {int(T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira), 51},
        {int(T::toRetornoTituloEmSer), 11},
        {int(T::toRetornoTituloPagoEmCheque), 50},
        {int(T::toRetornoTransferenciaCarteiraBaixa), 5},
        {int(T::toRetornoTransferenciaCarteiraEntrada), 4},
        {int(T::toRetornoVencimentoAlterado), 14},
        {int(T::toRetornoConfirmacaoPedidoDispensaMulta), 55},
        {int(T::toRetornoConfirmacaoPedidoCobrancaMulta), 56},
    };
    return t;
}

// Keyed by the code a type gives back, not by the code that was read. A code without a row, such
// as 7, yields a null text in the table built from it.
const QHash<int, const char*>& sicoobTextos() {
    static const QHash<int, const char*> t = {
        {2, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
        {3, "03-COMANDO RECUSADO"},
        {4, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
        {5, "05-LIQUIDAÇÃO SEM REGISTRO"},
        {6, "06-LIQUIDAÇÃO NORMAL"},
        {9, "09-BAIXA DE TÍTULO"},
        {10, "10-BAIXA SOLICITADA"},
        {11, "11-TÍTULOS EM SER"},
        {12, "12-ABATIMENTO CONCEDIDO"},
        {13, "13-ABATIMENTO CANCELADO"},
        {14, "14-ALTERAÇÃO DE VENCIMENTO"},
        {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
        {17, "17-LIQUIDAÇÃO APÓS BAIXA OU LIQUIDAÇÃO TÍTULO NÃO REGISTRADO"},
        {19, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
        {20, "20-DÉBITO EM CONTA"},
        {21, "21-ALTERAÇÃO DE NOME DO SACADO"},
        {22, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
        {23, "23-ENCAMINHADO A PROTESTO"},
        {24, "24-SUSTAR PROTESTO"},
        {25, "25-BAIXADO E PROTESTADO"},
        {26, "26-INSTRUÇÃO REJEITADA"},
        {27, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
        {28, "28-DÉBITO DE TARIFAS/CUSTAS"},
        {30, "30-ALTERAÇÃO DADOS REJEITADA"},
        {33, "33-CONFIRMAÇÃO DA ALTERAÇÃO DOS DADOS DO RATEIO DE CRÉDITO"},
        {37, "37-ENVIO DE E-MAIL/SMS REJEITADO"},
        {38, "38-CONFIRMAÇÃO DE ALTERAÇÃO DO PRAZO LIMITE DE RECEBIMENTO"},
        {39, "39-CONFIRMAÇÃO DE DISPENSA DE PRAZO LIMITE DE RECEBIMENTO"},
        {48, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
        {50, "50-TÍTULO PAGO COM CHEQUE PENDENTE DE LIQUIDAÇÃO"},
        {51, "51-TÍTULO DDA RECONHECIDO PELO PAGADOR"},
        {52, "52-TÍTULO DDA NÃO RECONHECIDO PELO PAGADOR"},
        {53, "53-TÍTULO DDA RECUSADO PELO CIP"},
        {54, "54-CONFIRMAÇÃO DA INSTRUÇÃO DE BAIXA/CANCELAMENTO DE TÍTULO NEGATIVADO SEM PROTESTO"},
        {55, "55-CONFIRMAÇÃO DE PEDIDO DE DISPENSA DE MULTA"},
        {56, "56-CONFIRMAÇÃO DO PEDIDO DE COBRANÇA DE MULTA"},
        {80, "80-CONFIRMAÇÃO DA INSTRUÇÃO DE NEGATIVAÇÃO"},
        {96, "96-DESPESAS DE PROTESTO"},
        {97, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
        {98, "98-DESPESAS DE CUSTAS ANTECIPADAS"},
    };
    return t;
}

// The standard list in the bank's words ("Beneficiário", "Pagador", "Boleto"), with its own rows.
const std::vector<MotivoRejeicao> kSicoobMotivosRejeicao = {
    {0, "Outros Motivos"},
    {6, "Tipo/Número de Inscrição do Beneficiário Inválidos"},
    {13, "Identificação da Emissão do Boleto Inválida"},
    {14, "Identificação da Distribuição do Boleto Inválida"},
    {45, "Nome do Pagador Não Informado"},
    {46, "Tipo/Número de Inscrição do Pagador Inválidos"},
    {47, "Endereço do Pagador Não Informado"},
    {67, "Dados para Débito incompatível com a Identificação da Emissão do Boleto"},
    {70, "Débito Não Agendado - Pagador Não Consta do Cadastro de Autorizante"},
    {71, "Débito Não Agendado - Beneficiário Não Autorizado pelo Pagador"},
    {72, "Débito Não Agendado - Beneficiário Não Participa da Modalidade Débito Automático"},
    {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - "
         "caixa postal cheia"},
    {90, nullptr},
    {91, "e-mail/número do celular do pagador não informado"},
    {92, "Pagador optante por Boleto Eletrônico - e-mail não enviado"},
    {93, "Código para emissão de boleto não permite envio de e-mail"},
    {94, "Código da Carteira inválido para envio e-mail"},
    {96, "Número de contrato inválido"},
    {97, "Rejeição da alteração do prazo limite de recebimento"},
    {98, "Rejeição de dispensa de prazo limite de recebimento"},
    {99, "Rejeição da alteração do número do título dado pelo Beneficiário"},
    {101, "Rejeição da alteração do número controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado - Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Título com prazo de recebimento vencido"},
    {109, "Não autoriza pagamento parcial"},
    {201, "Autoriza recebimento parcial"},
    {202, "Valor Nominal do Título Conflitante"},
    {203, "Tipo de Pagamento Inválido"},
    {204, "Valor Máximo/Percentual Inválido"},
    {205, "Valor Mínimo/Percentual Inválido"},
};

// The motives of three groups of occurrences; a code a group lacks reads "<code> - Outros Motivos".
const TabelaMotivos kSicoobMotivos = {
    .grupos = {{{T::toRetornoAlteracaoDadosRejeitados, T::toRetornoInstrucaoRejeitada,
                 T::toRetornoRegistroConfirmado, T::toRetornoRegistroRecusado},
                kSicoobMotivosRejeicao,
                nullptr,
                motivosPadrao::rejeicoes240()},
               {{T::toRetornoBaixaPorProtesto, T::toRetornoBaixaSimples, T::toRetornoLiquidado,
                 T::toRetornoLiquidadoAposBaixaOuNaoRegistro, T::toRetornoTransferenciaCarteira},
                {},
                nullptr,
                motivosPadrao::liquidacoes240()},
               // The tariffs in the bank's newer words ("Pagador", "Boleto de Pagamento").
               {{T::toRetornoDebitoTarifas},
                {{7, "Tarifa de Envio de Duplicata ao Pagador"},
                 {20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"}},
                nullptr,
                motivosPadrao::tarifas240()}},
    .semMotivo = "%1 - Outros Motivos",
    .porTexto = true,
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The codes read and those given back, each with its text; a type without a code of its own gives 02 and no
// text back: it is not an entry confirmation.
const TabelaOcorrenciasRetorno& sicoob::tabelaOcorrencias() {
    // Built on the first call and then kept, so later calls return the same object.
    static const TabelaOcorrenciasRetorno t = [] {
        TabelaOcorrenciasRetorno r{.codigoFora = "02", .descricaoFora = nullptr};
        // A QHash has no fixed order, so neither have the rows made from it. That does no harm as
        // long as a code appears once among those read and a type once among those given back,
        // which the hash keys ensure.
        for (auto it = sicoobCodigoParaTipo().constBegin(); it != sicoobCodigoParaTipo().constEnd(); ++it)
            r.lidos.push_back({it.key(), it.value()});
        // The text is found through the code: a settled title gives 6, and 6 gives "06-LIQUIDAÇÃO
        // NORMAL".
        for (auto it = sicoobTipoParaCodigo().constBegin(); it != sicoobTipoParaCodigo().constEnd(); ++it)
            r.devolvidos.push_back({it.value(), T(it.key()), sicoobTextos().value(it.value(), nullptr)});
        return r;
    }();
    return t;
}

const TabelaMotivos& sicoob::tabelaMotivos() {
    // Unlike the occurrences, this table is built at program start, in the order of the
    // declarations. The list of rejection motives has to stay above the table that takes it.
    return kSicoobMotivos;
}

int TRUVeBancoSicoob::sicoobReadLength() const {
    // The condition covers both tests: 8 when the program wants the complete number or the version
    // is 810, and 7 otherwise, which leaves the check digit out.
    return boleto()->LerNossoNumeroCompleto || LayoutVersaoArquivo() == 810 ? 8 : 7;
}

// The length allowed for a number depends on the layout version, so the version is set to match
// the text being stored. The wallet counts too, which is why both detail readers set it before
// they call this.
void TRUVeBancoSicoob::sicoobStoreNossoNumero(TRUVeTitulo* ATitulo, const QString& numero) {
    // The destructor puts the version back on any way out, an exception from SetNossoNumero
    // included. Without it, one refused number would leave the account on the wrong version for
    // whatever comes next.
    struct Restore {
        TRUVeBancoSicoob* banco;
        int versao;
        ~Restore() { banco->fpLayoutVersaoArquivo = versao; }
    } restore{this, fpLayoutVersaoArquivo};
    // Asked before the version changes, because the answer depends on it.
    const int tamanho = sicoobReadLength();
    // For wallets 1 to 5, version 810 makes CalcularTamMaximoNossoNumero answer 8 and version 81
    // makes it answer 7, the same length that was cut from the record. An account on -81 is read
    // as 81 here.
    fpLayoutVersaoArquivo = tamanho == 8 ? 810 : 81;
    ATitulo->SetNossoNumero(numero);
}

// Runs in three steps: the bank is checked, then the account, and then the component is filled. A
// refused file thus leaves the file number, dates and assignor as they were.
void TRUVeBancoSicoob::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // QStringList::value gives an empty string for a line that is not there, so a file that is too
    // short is not read past its end.
    const CnabRecordReader header(cnab240::headerArquivo(), ARetorno.value(0), 1);
    const CnabRecordReader lote(cnab240::headerLote(), ARetorno.value(1), 2);
    if (header.text("banco") != QLatin1String("756"))
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome());

    // Whose word counts depends on the mode: the batch header's when the assignor is taken from
    // the file, the configured assignor's when the file is checked against it.
    const bool pessoaFisica = comp->LeCedenteRetorno ? lote.text("tipoInscricao") == QLatin1String("1")
                                                     : cedente->TipoInscricao == TRUVePessoaCedente::pFisica;
    const QString nome = header.trimmed("nomeEmpresa");
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("contaDigito");
    // The width follows the type of person: the last 11 digits for a CPF and the last 14 for a
    // CNPJ, which drops the filling in front.
    const QString inscricao = cnabDigitosLidos(lote, "inscricao").right(pessoaFisica ? 11 : 14);
    // Checked before anything of the component changes.
    if (!comp->LeCedenteRetorno)
        sicoobCheckAccount(cedente, inscricao, agencia, conta, contaDigito);

    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("dataGeracao");
    // A batch without a valid credit date leaves the date the component already has.
    const QDate credito = lote.date("dataCredito");
    if (credito.isValid())
        comp->DataCreditoLanc = credito;
    // The agency digit is handed over as a fixed "0" here, whereas the CNAB 400 reader takes it
    // from the detail.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno(
            {pessoaFisica, nome, inscricao, agencia, QStringLiteral("0"), conta, contaDigito},
            {.tolerante = true});
    // Applies in both modes, so a configured account also loses its leading zeros once a return is
    // read: "000123" becomes "123". It comes after the check, which ignores those zeros anyway.
    cedente->SetConta(sicoobNoLeadingZeros(cedente->Conta()));
    // Starts afresh with each file, so the wallets of an earlier return do not carry over to this
    // one.
    m_carteirasLidas = TRUVeCarteirasLidas();
}

// LerSegmentoTRetorno240 looks its fields up in this same layout. The two must keep naming the
// same one, or fields of one layout would be applied to lines read with another.
const CnabRecordLayout& TRUVeBancoSicoob::LayoutRetornoSegmentoT() const {
    return sicoobRetornoSegmentoT();
}

const CnabRecordLayout& TRUVeBancoSicoob::LayoutRetornoSegmentoU() const {
    return cnab240::segmentoU();
}

void TRUVeBancoSicoob::LerSegmentoTRetorno240(TRUVeTitulo* titulo, const CnabRecordReader& t) {
    // The fields of the title's segment, found once.
    const CnabRecordLayout& lt = sicoobRetornoSegmentoT();
    // The references are bound on the first call and used for all later titles, which saves a
    // search by name for each line. They point into the layout, so it has to live as long as the
    // program.
    static const CnabField &tSeuNumero = lt.field("seuNumero"), &tDocumento = lt.field("numeroDocumento"),
                           &tOcorrencia = lt.field("ocorrencia"), &tVencimento = lt.field("vencimento"),
                           &tValor = lt.field("valor"), &tTarifa = lt.field("tarifa"),
                           &tCarteira = lt.field("carteira"), &tNossoNumero = lt.field("nossoNumero"),
                           &tMotivo1 = lt.field("motivo1"), &tTipoSacado = lt.field("tipoInscricaoPagador"),
                           &tInscricao = lt.field("inscricaoPagador"), &tNome = lt.field("nomePagador");
    // The first entry reuses the reference bound just above, so that declaration has to come
    // first.
    static const CnabField* const tMotivos[] = {&tMotivo1, &lt.field("motivo2"), &lt.field("motivo3"),
                                                &lt.field("motivo4"), &lt.field("motivo5")};
    titulo->SeuNumero = t.trimmed(tSeuNumero);
    titulo->NumeroDocumento = t.text(tDocumento);
    const int ocorrencia = int(t.integer(tOcorrencia));
    // Set early because the motives further down are described by this type; the same motive code
    // reads differently for a rejection, a settlement or a tariff.
    titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    // Two digits: the code is the shared text of its number.
    titulo->OcorrenciaOriginal.SetCodeFromReturn(twoDigitCode(ocorrencia));
    titulo->SetVencimento(t.date(tVencimento));
    titulo->SetValorDocumento(t.currency(tValor));
    titulo->ValorDespesaCobranca = t.currency(tTarifa);
    // Comes before the nosso número, whose allowed length depends on the wallet.
    m_carteirasLidas.Aplicar(titulo, t.view(tCarteira));
    // The field is cut before it is trimmed, since the number is counted from the field's first
    // position. With length 7, a field starting "00000217" gives "0000021"; with length 8 it keeps
    // the 7.
    sicoobStoreNossoNumero(titulo, t.view(tNossoNumero).left(sicoobReadLength()).trimmed().toString());
    // For these three occurrences the first motive also tells how the title was settled, and it is
    // kept here as it stands in the record. The loop below still lists it among the motives.
    if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17)
        titulo->CodigoLiquidacao = t.text(tMotivo1);
    const QStringView tipoSacado = t.view(tTipoSacado);
    // The tax id is cut to the width of its type, 11 or 14 digits. With any other type the payer's
    // id is left as it was, since its width is not known.
    if (tipoSacado == u"1") {
        titulo->Sacado().Pessoa = TRUVePessoa::pFisica;
        titulo->Sacado().CNPJCPF = t.view(tInscricao).right(11).toString();
    } else if (tipoSacado == u"2") {
        titulo->Sacado().Pessoa = TRUVePessoa::pJuridica;
        titulo->Sacado().CNPJCPF = t.view(tInscricao).right(14).toString();
    } else {
        titulo->Sacado().Pessoa = TRUVePessoa::pOutras;
    }
    titulo->Sacado().NomeSacado = t.trimmed(tNome);
    for (const CnabField* campo : tMotivos) {
        // Blanks and zeros are no motive; a motive that is no number keeps its text.
        const QStringView lido = t.view(*campo).trimmed();
        // Skips the empty places among the five, so the lists hold no blank entries.
        if (lido.isEmpty() || lido == u"00")
            continue;
        const QString motivo = lido.toString();
        // The two lists grow together, so an entry and its description share an index. The code is
        // stored at two characters, while the description is looked up with the trimmed text.
        titulo->MotivoRejeicaoComando << fitLeft(motivo, 2);
        titulo->DescricaoMotivoRejeicaoComando
            << CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, motivo);
    }
}

// Adds dates and amounts to a title; its occurrence, number and payer come from segment T.
void TRUVeBancoSicoob::LerSegmentoURetorno240(TRUVeTitulo* titulo, const CnabRecordReader& u) {
    const CnabRecordLayout& lu = cnab240::segmentoU();
    static const CnabField &uOcorrida = lu.field("dataOcorrencia"), &uCredito = lu.field("dataCredito"),
                           &uPago = lu.field("valorPago"), &uJuros = lu.field("juros"),
                           &uDesconto = lu.field("desconto"), &uAbatimento = lu.field("abatimento"),
                           &uIof = lu.field("iof"), &uLiquido = lu.field("valorLiquido"),
                           &uOutrasDespesas = lu.field("outrasDespesas"),
                           &uOutrosCreditos = lu.field("outrosCreditos");
    // The dates are taken over only when valid, so an empty field does not wipe out one the title
    // already has. The amounts below have no such test and replace what was there.
    const QDate ocorrida = u.date(uOcorrida);
    if (ocorrida.isValid())
        titulo->DataOcorrencia = ocorrida;
    const QDate credito = u.date(uCredito);
    if (credito.isValid())
        titulo->DataCredito = credito;
    titulo->ValorPago = u.currency(uPago);
    // Here the member holds the interest amount of the return; in a remittance the same member
    // holds the daily value or monthly rate that CompletarSegmentos240 writes.
    titulo->ValorMoraJuros = u.amount(uJuros);
    titulo->ValorDesconto = u.currency(uDesconto);
    titulo->ValorAbatimento = u.currency(uAbatimento);
    titulo->ValorIOF = u.currency(uIof);
    // The amount received is the net value of the segment, kept apart from the amount the payer
    // paid.
    titulo->ValorRecebido = u.currency(uLiquido);
    titulo->ValorOutrasDespesas = u.currency(uOutrasDespesas);
    titulo->ValorOutrosCreditos = u.currency(uOutrosCreditos);
}

void TRUVeBancoSicoob::LerRetornoOutroSegmento240(TRUVeTitulo* titulo, QChar ASegmento, const QString& ALinha,
                                                  int ANumeroLinha) {
    // Other segments are passed over without an error, so a file that carries them can still be
    // read.
    if (ASegmento != QLatin1Char('W'))
        return;
    const CnabRecordReader w(cnab240::segmentoW(), ALinha, ANumeroLinha);
    const QString motivo = w.text("motivo");
    // Appended to whatever motives segment T already gave, so the earlier ones stay in front.
    titulo->MotivoRejeicaoComando << motivo;
    // The description goes by the occurrence written in the W itself, not by the one the title got
    // from its T.
    titulo->DescricaoMotivoRejeicaoComando
        << CodMotivoRejeicaoToDescricao(CodOcorrenciaToTipo(int(w.integer("ocorrencia"))), motivo);
}

// The constructor keeps the address of this layout, so what is returned here must outlive the bank
// object.
const CnabRecordLayout& TRUVeBancoSicoob::RetornoDetalhe400() {
    return sicoobRetornoDetalhe400();
}

// Follows the same order as the CNAB 240 reader: the checks come first, and the component changes
// after them. The account is not in the header, so the first detail is read ahead for it.
void TRUVeBancoSicoob::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header(sicoobRetornoHeader400(), ARetorno.value(0), 1);
    // The opening text is what tells a return of this bank; anything else is refused before
    // another field is looked at.
    if (!header.text("identificacao").startsWith(QLatin1String("02RETORNO")))
        RecusarRetornoDeOutroBanco();
    // The account is that of the first detail; a file of header and trailer only has none to check.
    std::optional<CnabRecordReader> primeira;
    // The size is tested first, because at() needs an existing index. More than two lines means
    // there is something between header and trailer, and the leading 1 confirms that it is a
    // detail.
    if (ARetorno.size() > 2 && ARetorno.at(1).startsWith(QLatin1Char('1')))
        primeira.emplace(sicoobRetornoDetalhe400(), ARetorno.at(1), 2);
    // A file of another account would settle this account's titles.
    if (primeira && !comp->LeCedenteRetorno)
        sicoobCheckAccount(cedente, primeira->trimmed("inscricao"), primeira->trimmed("agencia"),
                           primeira->trimmed("conta"), primeira->text("contaDigito"));

    comp->DataArquivo = header.date("dataGravacao");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // The credit date comes from the occurrence date of the first detail; a file without details
    // leaves the component's date alone.
    if (primeira)
        comp->DataCreditoLanc = primeira->date("dataOcorrencia");
    // Client code and name stand in the header, so they are taken over even from a file without
    // details.
    if (comp->LeCedenteRetorno) {
        cedente->CodigoCedente = header.trimmed("codigoCedente");
        cedente->Nome = header.trimmed("nomeEmpresa");
    }
    // The account data need a detail to come from. The name is passed as absent because it was
    // already taken from the header above.
    if (primeira && comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({primeira->integer("tipoInscricao") == 11, std::nullopt,
                               primeira->trimmed("inscricao"), primeira->trimmed("agencia"),
                               primeira->text("agenciaDigito"), primeira->trimmed("conta"),
                               primeira->text("contaDigito")},
                              {.tolerante = true});
}

// Fills one title from one detail line. The occurrence and the common amounts go through helpers
// shared with the frame, and the rest is read here by field name.
void TRUVeBancoSicoob::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    titulo->SeuNumero = r.text("seuNumero");
    titulo->NumeroDocumento = r.text("numeroDocumento");
    TomarOcorrenciaDoRetorno(titulo, r, CodigoOcorrencia::DoisDigitos);
    LerValoresDetalhe400(titulo, r);
    // "01" is wallet 1: the one-character wallet keeps the number, not its first digit.
    const qint64 carteira = r.integer("carteira", -1);
    titulo->SetCarteira(carteira < 0 ? QString() : QString::number(carteira));
    // Needs the wallet set just above, and cuts the field to 7 or 8 positions before trimming, as
    // the CNAB 240 reader does.
    sicoobStoreNossoNumero(titulo, r.text("nossoNumero").left(sicoobReadLength()).trimmed());
    titulo->ValorDespesaCobranca = r.currency("despesaCobranca");
    titulo->ValorOutrasDespesas = r.currency("outrasDespesas");
    // An empty or invalid credit date leaves the title's own date in place.
    const QDate credito = r.date("dataCredito");
    if (credito.isValid())
        titulo->DataCredito = credito;
}
