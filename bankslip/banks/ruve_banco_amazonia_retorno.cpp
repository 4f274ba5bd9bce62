// Banco da Amazônia: the occurrence and motive tables of its two layouts and the readers of its CNAB 240 and
// CNAB 400 returns. A file is read whole before anything of it is applied.
#include "bankslip/banks/ruve_banco_amazonia.h"

#include "bankslip/banks/ruve_banco_amazonia_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// 09 is a write-off and 07 keeps its own code: each code read names what the bank reported.
const std::vector<OcorrenciaRetorno>& amzOcorrencias400() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. Codes 24 and 97 both read as toRetornoProtestoSustado, so a search by type alone
    // cannot tell them apart. The type for the expenses of a stopped protest has no row here; its
    // way back to 97 is the extra entry in OcorrenciasRetorno.
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
        {3, O::toRetornoRegistroRecusado, "03-Comando recusado"},
        {5, O::toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, O::toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
        {8, O::toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
        {9, O::toRetornoBaixado, "09-Baixa de Título"},
        {10, O::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, O::toRetornoTituloEmSer, "11-Titulos em Ser"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
        {15, O::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, O::toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação de recebimento de instruções para protesto"},
        {20, O::toRetornoDebitoEmConta, "20-Débito em Conta"},
        {21, O::toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
        {22, O::toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
        {23, O::toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
        {24, O::toRetornoProtestoSustado, "24-Sustar Protesto"},
        {25, O::toRetornoJurosDispensados, "25-Dispensar Juros"},
        {28, O::toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
        {31, O::toRetornoDescontoConcedido, "31-Conceder desconto"},
        {32, O::toRetornoDescontoCancelado, "32-Não conceder desconto"},
        {33, O::toRetornoDescontoRetificado, "33-Retificar desconto"},
        {34, O::toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
        {35, O::toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
        {36, O::toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
        {37, O::toRetornoDispensarIndexador, "37-Dispensar indexador"},
        {38, O::toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
        {39, O::toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
        {44, O::toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
        {46, O::toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
        {72, O::toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
        {96, O::toRetornoDespesasProtesto, "96-Despesas de Protesto"},
        {97, O::toRetornoProtestoSustado, "97-Despesas de Sustação de Protesto"},
        {98, O::toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
    };
    return t;
}

// The refusals the bank's manual names; the others read by their number.
// The refusals the bank's manual quotes; the other codes of its table read by their number.
const std::vector<MotivoRejeicao> kAmzMotivosRecusa = {
    {1, "01-Identificação inválida"},
    {2, "02-Variação da carteira inválida"},
    {33, "33-Nosso número já existente"},
    {63, "63-DV do nosso número inválido"},
    {67, "67-Título/carne rejeitado"},
    {73, "73–Numero do controle do participante inválido"},
    {74, "74–Comando recusado"},
    {75, "75–Comando recusado"},
    {76, "76–Comando recusado"},
    {77, "77–Comando recusado"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};

// The standard lists; a write-off's 15 reads "Protestado" in CNAB 400, "Título Excluído" in CNAB 240.
std::vector<GrupoMotivos> amzMotivos(bool cnab400) {
    // Rows of the write-off group that come on top of the standard list. For CNAB 240 the vector
    // stays empty and 15 takes its text from motivosPadrao::baixas(); for CNAB 400 the single row
    // gives it another text.
    std::vector<MotivoRejeicao> baixa;
    if (cnab400)
        baixa.push_back({15, "15-Protestado"});
    // Each group ties a set of occurrence types to the motives that may come with them, so the
    // same number reads differently by occurrence. The refusal group has no standard list: 33 has
    // a row and keeps its own text, while 45 has none, lies in the range 1 to 72 and takes the
    // "%1-Comando recusado" pattern. 73 to 77 lie outside both ranges and depend on their rows.
    return {
        {{O::toRetornoBaixado, O::toRetornoBaixaSolicitada, O::toRetornoDebitoEmConta},
         baixa,
         nullptr,
         motivosPadrao::baixas()},
        {{O::toRetornoComandoRecusado, O::toRetornoRegistroRecusado},
         kAmzMotivosRecusa,
         nullptr,
         {},
         {{1, 72}, {80, 84}},
         "%1-Comando recusado"},
        {{O::toRetornoDebitoTarifas}, {}, nullptr, motivosPadrao::tarifas()},
        {{O::toRetornoLiquidado, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, O::toRetornoLiquidadoEmCartorio,
          O::toRetornoLiquidadoPorConta, O::toRetornoLiquidadoSemRegistro, O::toRetornoTituloPagoEmCheque},
         {},
         nullptr,
         motivosPadrao::liquidacoes400()},
        {{O::toRetornoRegistroConfirmado}, {}, nullptr, motivosPadrao::entradas()},
        {{O::toRetornoTipoCobrancaAlterado},
         {{0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
          {52, "52-Reembolso de título vendor ou descontado"}}}};
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// A type without a row gives 02 and no text back. In CNAB 400 two codes read as one type: the expenses of
// a stopped protest give the second back.
const TabelaOcorrenciasRetorno* TRUVeBancoAmazonia::OcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t240{
        .linhas = ocorrencias240(), .codigoFora = "02", .descricaoFora = nullptr, .descricaoDoCodigo = true};
    // The devolvidos entry serves only the way from type to code:
    // toRetornoDespesasSustacaoProtesto is in no row of amzOcorrencias400, and without the entry
    // it would fall to codigoFora, 02.
    static const TabelaOcorrenciasRetorno t400{
        .linhas = amzOcorrencias400(),
        .codigoFora = "02",
        .descricaoFora = nullptr,
        .devolvidos = {{97, O::toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"}},
        .descricaoDoCodigo = true};
    // Chosen again at each call, so the answer follows the layout in force; both tables are static
    // and the pointer stays valid after the layout changes.
    return LayoutCnab400() ? &t400 : &t240;
}

// amzMotivos builds its groups by value, so each layout keeps one static copy. The two differ only
// in the extra write-off row for 15.
const TabelaMotivos* TRUVeBancoAmazonia::MotivosRejeicao() {
    static const TabelaMotivos t240 = {.grupos = amzMotivos(false)};
    static const TabelaMotivos t400 = {.grupos = amzMotivos(true)};
    return LayoutCnab400() ? &t400 : &t240;
}

// Sets what the rest of the reading depends on: the length of the nosso número and the record
// layouts, chosen by the configured agreement and not by anything in the file. It has to run
// before the header is read, because LerHeaderRetorno400 already asks which layout is in force.
void TRUVeBancoAmazonia::IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    if (ALayout == TRUVeLayoutRemessa::c240) {
        m_tamanhoRetorno = 20;
        // Only an agreement of exactly six characters sets a segment T of its own; for the others
        // the pointer stays null and LayoutRetornoSegmentoT gives the standard one.
        if (boleto()->Cedente()->Convenio.size() == 6)
            m_segmentoT = &amazonia::retornoSegmentoTConvenio6();
        return;
    }
    // Agreements of up to six characters are read in layout A (titles of type 1 only), longer ones in
    // layout B.
    const bool layoutA = boleto()->Cedente()->Convenio.trimmed().size() < 7;
    // This pointer is also the record of the choice: LayoutA400 compares it to tell A from B, so
    // the header's code field and the detail's settlement code follow it. Agreement "123456" gives
    // layout A and a nosso número of 11; "1234567" gives layout B and 20. An empty agreement
    // counts as short and gives A.
    fpRetornoDetalhe400 = layoutA ? &amazonia::retornoDetalhe400A() : &amazonia::retornoDetalhe400B();
    fpTiposTituloRetorno400 = layoutA ? QStringLiteral("1") : QStringLiteral("17");
    m_tamanhoRetorno = layoutA ? 11 : 20;
}
// Undoes the length and the segment T at the end of a file. The pointer must go back to null
// because IniciarLeituraRetorno sets it for six-character agreements but never clears it: a later
// file of another agreement would be read with the wrong segment T. The CNAB 400 choices stay
// until the next CNAB 400 reading sets them again.
void TRUVeBancoAmazonia::EncerrarLeituraRetorno(TRUVeLayoutRemessa) {
    m_tamanhoRetorno = 0;
    m_segmentoT = nullptr;
}

// Null stands for the standard segment T, both outside a reading and for agreements that are not
// six characters long.
const CnabRecordLayout& TRUVeBancoAmazonia::LayoutRetornoSegmentoT() const {
    return m_segmentoT ? *m_segmentoT : cnab240::segmentoT();
}

// Takes every field into locals, then checks document and account, and only then changes the
// component. Keep new assignments below the checks, or a refused file would leave part of its data
// behind.
void TRUVeBancoAmazonia::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header = HeaderDoRetorno(cnab240::headerArquivo(), ARetorno);
    const QDate data = header.date("dataGeracao");
    bool numeroOk = false;
    // numeroOk is set by the conversion and used further down: a file number that cannot be read
    // is stored as 0 and does not stop the reading.
    const int numeroArquivo = int(textToInteger(header.text("numeroArquivo"), numeroOk));
    const QString nome = header.trimmed("nomeEmpresa");
    const QString documento = cnabDigitosLidos(header, "inscricao");
    QString convenio = header.text("convenio");
    // Zeros go first and blanks after, so "000123   " becomes "123"; an agreement of zeros alone
    // ends up empty.
    while (convenio.startsWith(QLatin1Char('0')))
        convenio.remove(0, 1);
    convenio = convenio.trimmed();
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    ChecarInscricaoDoRetorno(documento);
    // The account of the file must be the configured one, leading zeros aside.
    ValidarDadosRetorno(agencia, semZerosAEsquerda(conta));

    TomarArquivoDoRetorno({data, numeroOk ? numeroArquivo : 0});
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, nome, documento, semZerosAEsquerda(agencia),
                               header.trimmed("agenciaDigito"), semZerosAEsquerda(conta),
                               header.trimmed("contaDigito"), std::nullopt, convenio});
    // Set from every file read, whatever LeCedenteRetorno says: "1" is a natural person and any
    // other value a company.
    cedente->TipoInscricao = header.text("tipoInscricao") == QLatin1String("1")
                                 ? TRUVePessoaCedente::pFisica
                                 : TRUVePessoaCedente::pJuridica;
}

// The nosso número is reduced to its digits here and the rest of the segment is left to the shared
// routine.
void TRUVeBancoAmazonia::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT) {
    AplicarSegmentoT240(ATitulo, AT, cnabDigitosLidos(AT, "nossoNumero"), MotivoRetorno::Numero);
}

// Same order as the CNAB 240 header: read, check the account, then apply. No document number is
// read from this header, so none is checked or passed on.
void TRUVeBancoAmazonia::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header = HeaderDoRetorno(amazonia::retornoHeader400(), ARetorno);
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    // The beneficiary's code sits in a different field in each layout; the value read fills both
    // the last two entries given to TomarCedenteDoRetorno.
    const QString codigo = header.trimmed(LayoutA400() ? "codigoA" : "codigoB");
    bool numeroOk = false;
    const int numeroArquivo = int(textToInteger(header.text("numeroArquivo"), numeroOk));
    const QDate data = header.date("dataGravacao");
    ValidarDadosRetorno(agencia, semZerosAEsquerda(conta));

    TomarArquivoDoRetorno({data, numeroOk ? numeroArquivo : 0});
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nomeEmpresa"), std::nullopt,
                               semZerosAEsquerda(agencia), header.text("agenciaDigito"),
                               semZerosAEsquerda(conta), header.text("contaDigito"), codigo, codigo});
}

void TRUVeBancoAmazonia::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    t->SeuNumero = r.text("seuNumero");
    t->SetNossoNumero(cnabDigitosLidos(r, "nossoNumero"));
    t->NumeroDocumento = r.text("numeroDocumento");
    // The occurrence is taken before settlement and motive because its number decides both.
    const int c = TomarOcorrenciaDoRetorno(t, r, CodigoOcorrencia::DoisDigitos);
    // Layout A passes the number without its leading zero, layout B the text of the record:
    // occurrence 06 goes on as "6" in A and as "06" in B.
    TomarLiquidacaoDoRetorno400(t, c, LayoutA400() ? QString::number(c) : r.text("ocorrencia"));
    // The motive field is read for occurrences 2 to 10 only; for the others its content is
    // ignored.
    if (c >= 2 && c <= 10)
        TomarMotivoDoRetorno(t, r.text("motivo"), MotivoRetorno::Numero);
    LerValoresDetalhe400(t, r);
    t->SetCarteira(r.text("carteira"));
    LerQuantiasRetorno(t, r, {"despesaCobranca", "outrasDespesas"});
    // A blank or invalid credit date leaves the title's own date untouched.
    if (const QDate credito = r.date("creditoTitulo"); credito.isValid())
        t->DataCredito = credito;
}

// Compares addresses, not contents, so it holds only while retornoDetalhe400A returns the same
// object at each call.
bool TRUVeBancoAmazonia::LayoutA400() const {
    return fpRetornoDetalhe400 == &amazonia::retornoDetalhe400A();
}
