// Banco Bocom BBM through Bradesco: the CNAB 400 remittance, the return reader under 107 and the code tables.
#include "bankslip/banks/ruve_banco_bocom_bbm.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_bocom_bbm_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

// Turns the Bradesco class into Banco Bocom BBM by replacing its tables and filling its own CNAB
// 400 records. The base constructor runs first, so whatever is not replaced, such as the number's
// size and digit rule, stays Bradesco's. Because the table set here names a detail layout,
// Bradesco's GerarRegistroTransacao400 passes the title to the standard path instead of its own
// template. The hooks below fill the header, the detail, the invoice key after it and the records
// that follow. One table of movement codes serves both directions, with exceptions when writing.
TALVEX_BANCO(cobBancoBocomBBM, TRUVeBancoBocomBBM, 107);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoBocomBBM, 0, "02 03 06 09 10 15 17 24 27 28 29 30 32 35");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Holds the same codes as the registration at the head of the file. The constructor takes these
// rows into the return table it gives to the reader.
const std::vector<OcorrenciaRetorno>& bocomOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {9, O::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
        {10, O::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
        {15, O::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após baixa ou Título não registrado"},
        {24, O::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
        {27, O::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
        {28, O::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
        {29, O::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
        {30, O::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
        {32, O::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
        {35, O::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    };
    return t;
}

// One pair of the movement table, searched by code when reading and by type when writing.
struct BocomRemessa {
    int codigo;
    O tipo;
};

// Registration, code 1, has no row because both searches end in it when nothing matches: an
// unlisted code reads as toRemessaRegistrar and an unlisted type is written as 01. Codes and types
// appear once each, so the first match is the sole one.
const std::vector<BocomRemessa>& bocomRemessaCodigos() {
    static const std::vector<BocomRemessa> t = {
        {2, O::toRemessaBaixar},
        {3, O::toRemessaProtestoFinsFalimentares},
        {4, O::toRemessaConcederAbatimento},
        {5, O::toRemessaCancelarAbatimento},
        {6, O::toRemessaAlterarVencimento},
        {7, O::toRemessaAlterarControleParticipante},
        {8, O::toRemessaAlterarNumeroControle},
        {9, O::toRemessaProtestar},
        {18, O::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, O::toRemessaCancelarInstrucaoProtesto},
        {22, O::toRemessaTransfCessaoCreditoIDProd10},
        {23, O::toRemessaTransferenciaCarteira},
        {24, O::toRemessaDevTransferenciaCarteira},
        {31, O::toRemessaOutrasOcorrencias},
        {68, O::toRemessaAcertarRateioCredito},
        {69, O::toRemessaCancelarRateioCredito},
    };
    return t;
}

// Motive texts by occurrence type; a code its group does not hold, or of a type none lists, reads
// "<code as read> - Outros Motivos".
const TabelaMotivos kBocomMotivos = {
    .grupos = {{{O::toRetornoBaixadoInstAgencia},
                {{0, "00-Baixado conforme instrucoes na agencia"},
                 {14, "14-Titulo protestado"},
                 {15, "15-Titulo excluido"},
                 {16, "16-Titulo baixado pelo banco por decurso de prazo"},
                 {20, "20-Titulo baixado e transferido para desconto"}}},
               {{O::toRetornoBaixadoViaArquivo},
                {{0, "00-Ocorrencia aceita"}, {10, "10-Baixa comandada pelo cliente"}}},
               {{O::toRetornoLiquidado},
                {{0, "00-Titulo pago com dinheiro"},
                 {15, "15-Titulo pago com cheque"},
                 {42, "42-Rateio não efetuado"}}},
               {{O::toRetornoLiquidadoAposBaixaOuNaoRegistro, O::toRetornoLiquidadoEmCartorio},
                {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}}},
               {{O::toRetornoDesagendamentoDebitoAutomatico},
                {{81, "81-Tentativas esgotadas, baixado"},
                 {82, "82-Tentativas esgotadas, pendente"},
                 {83, "83-Cancelado pelo Pagador e Mantido Pendente, conforme negociação"},
                 {84, "84-Cancelado pelo Pagador e baixado, conforme negociação"}}},
               {{O::toRetornoEntradaRejeitaCEPIrregular}, {{48, "48-CEP invalido"}}},
               {{O::toRetornoOcorrenciasDoSacado},
                {{78, "78-Pagador alega que faturamento e indevido"},
                 {116, "116-Pagador aceita/reconhece o faturamento"}}},
               {{O::toRetornoBaixaRejeitada},
                {{8, "08-Nosso numero invalido"}, {60, "60-Movimento para titulo nao cadastrado"}}},
               {{O::toRetornoAlteracaoOutrosDadosRejeitada},
                {{1, "01-Código do Banco inválido"}, {48, "48-Cep Inválido"}}},
               {{O::toRetornoComandoRecusado},
                {{2, "02-Código do registro detalhe inválido"}, {7, "07-Agência/Conta/dígito inválidos"}}},
               {{O::toRetornoDebitoTarifas},
                {{3, "03-Tarifa de sustação/Excl Negativação"},
                 {8, "08-Custas de protesto"},
                 {100, "100-Arquivo Retorno Antecipado"},
                 {107, "107-Extrato de protesto"}}},
               {{O::toRetornoRegistroConfirmado},
                {{0, "00-Ocorrencia aceita"}, {17, "17-Data de vencimento anterior a data de emissão"}}},
               {{O::toRetornoRegistroRecusado}, {{3, "03-Codigo da Ocorrencia Invalida"}}}},
    .semMotivo = "%1 - Outros Motivos",
    .semGrupo = "%1 - Outros Motivos",
    .porTexto = true,
    .comoLido = true,
    .numeroComoTexto = true,
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoBocomBBM::TRUVeBancoBocomBBM(TRUVeBanco* AOwner) : TRUVeBancoBradesco(AOwner) {
    // Bradesco's class knows CNAB 240, which this bank does not take, so one text is set as the
    // refusal for both remittance and return.
    fpRecusaRemessa240 = fpRecusaRetorno240 = QStringLiteral("Não permitido para o layout deste banco.");
    // Bocom's own number is kept apart from fpNumero, which the base constructor set to 237.
    // IniciarLeituraRetorno puts it in place when a CNAB 400 return is read.
    fpNumeroCorrespondente = 107;
    fpDensidadeGravacao = QStringLiteral("01600000");
    fpOrientacoesBanco = {
        QStringLiteral("Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto.")};
    // The address is kept in fpTabelas400, so the table is static. No trailer layout of the bank's
    // own is named.
    static const Tabelas400 tabelas400{&bocom::header400(), &bocom::detalhe400(), nullptr, true,
                                       &upperAsciiLetters};
    fpTabelas400 = &tabelas400;
    // The bank's own table, not Bradesco's: a type it lacks has no code nor text.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{
        .linhas = bocomOcorrencias(), .codigoFora = nullptr, .descricaoFora = nullptr};
    // The Bradesco constructor pointed this at its CNAB 240 table; the pointer is cleared so that
    // Bradesco's texts are not used for this bank.
    fpOcorrenciasRetorno240 = nullptr;
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    // Takes the place of Bradesco's motives, which the base constructor had set.
    fpMotivosRejeicao = &kBocomMotivos;
}

// Code 9 gives toRemessaProtestar and code 18 the cancelling of protest with write-off. Code 1,
// like any other code without a row, gives registration.
TRUVeTipoOcorrencia TRUVeBancoBocomBBM::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const BocomRemessa& r : bocomRemessaCodigos())
        if (r.codigo == CodOcorrencia)
            return r.tipo;
    return O::toRemessaRegistrar;
}

QString TRUVeBancoBocomBBM::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    // Alteration of the value (20) is written but not read back; the cession and apportionment codes are
    // read only.
    if (TipoOcorrencia == O::toRemessaAlterarValorTitulo)
        return QStringLiteral("20");
    // Codes 22, 68 and 69 are skipped here, so their types run to the end of the loop and are
    // written as 01. A type such as toRemessaCancelarInstrucaoProtestoBaixa matches its row and
    // gives 18.
    for (const BocomRemessa& r : bocomRemessaCodigos())
        if (r.tipo == TipoOcorrencia && r.codigo != 22 && r.codigo != 68 && r.codigo != 69)
            return fitLeft(QString::number(r.codigo), 2);
    return QStringLiteral("01");
}

void TRUVeBancoBocomBBM::IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    // The base prepares the reading first, so that the name and number set below are the ones that
    // stand afterwards.
    TRUVeBancoBradesco::IniciarLeituraRetorno(ALayout);
    if (ALayout != TRUVeLayoutRemessa::c400)
        return;
    // These are the object's own identity fields, not copies: after this call the bank answers as
    // 107 instead of 237. Reading another layout leaves them as the base set them.
    fpNome = QStringLiteral("BoComBBM");
    fpNumero = fpNumeroCorrespondente;
}

// Returns the fine in hundredths of a percent, as a whole number, because the record's field is a
// plain count: 2% gives 200. With MultaValorFixo set, PercentualMulta holds an amount and is first
// turned into a share of the face value: 10.00 on a title of 500.00 is 2%, again 200.
qint64 TRUVeBancoBocomBBM::CalcularPercentualMulta(TRUVeTitulo* ATitulo) {
    double percentual = ATitulo->PercentualMulta;
    if (ATitulo->MultaValorFixo) {
        const double face = double(ATitulo->ValorDocumento().toLongDouble());
        // A title with no face value has no share to work out; zero avoids the division.
        percentual = face == 0 ? 0 : ATitulo->PercentualMulta / face * 100.0;
    }
    // nearbyint follows the current rounding mode, by default halves to the even number: 2.125% is
    // 212.5 and becomes 212.
    return qint64(std::nearbyint(percentual * 100.0));
}

void TRUVeBancoBocomBBM::CompletarHeader400(CnabRecordWriter& w) {
    TRUVeBoleto* comp = boleto();
    QString nome = comp->Cedente()->Nome;
    // The list may be empty, and then the beneficiary's name stays. Otherwise the first title
    // decides for the whole file: if it has a guarantor, the guarantor's name goes in the header.
    // Guarantors of later titles are not looked at.
    if (comp->ListadeBoletos().Count() > 0) {
        const QString avalista = comp->ListadeBoletos()[0]->Sacado().SacadoAvalista.NomeAvalista;
        if (!avalista.isEmpty())
            nome = avalista;
    }
    w.set("nomeCedente", nome);
}

void TRUVeBancoBocomBBM::CompletarDetalhe400(TRUVeTitulo* ATitulo, CnabRecordWriter& w) {
    QString nossoNumero, digito;
    // Uses Bradesco's rule for the number and its digit, the same one PreencherRegistro2 and
    // RegistroAvalista400 use, so the records of a title carry the same number.
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = ATitulo->Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    // usoEmpresa prefers SeuNumero and numeroDocumento prefers NumeroDocumento, each falling back
    // on the other. A title with just SeuNumero A1 therefore has A1 in both fields. The fine code
    // is 2 when there is a fine and 0 when there is none, and percentualMulta must receive the
    // scaled count, not the percentage itself.
    w.setCount("carteira", integerOrZero(ATitulo->Carteira()))
        .setCount("agencia", integerOrZero(onlyDigits(cedente->Agencia())))
        .setCount("conta", integerOrZero(onlyDigits(cedente->Conta())))
        .set("contaDigito", cedente->ContaDigito.trimmed())
        .set("usoEmpresa", ATitulo->SeuNumero.isEmpty() ? ATitulo->NumeroDocumento : ATitulo->SeuNumero)
        .set("codigoMulta", ATitulo->PercentualMulta > 0 ? "2" : "0")
        .setCount("percentualMulta", CalcularPercentualMulta(ATitulo))
        .set("nossoNumero", nossoNumero)
        .set("digitoNossoNumero", digito)
        .setAmount("descontoDia", ATitulo->ValorDescontoAntDia)
        .set("emissao", DefineCarteiraEnvio(ATitulo))
        .set("numeroDocumento",
             ATitulo->NumeroDocumento.isEmpty() ? ATitulo->SeuNumero : ATitulo->NumeroDocumento)
        .setDate("dataDesconto", dataDesde2000(ATitulo->DataDesconto))
        .set("endereco", sacado.Logradouro + QLatin1Char(' ') + sacado.Numero + QLatin1Char(' ') +
                             sacado.Complemento + QLatin1Char(' ') + sacado.Bairro)
        .set("mensagemSacado", sacado.Mensagem)
        .set("inscricaoAvalista", avalista.CNPJCPF)
        .set("nomeAvalista", avalista.NomeAvalista);
}

// The first invoice's key after the detail, blanks for an invoice without one.
QString TRUVeBancoBocomBBM::ApendiceDetalhe400(TRUVeTitulo* ATitulo) {
    // No invoice means nothing is added after the detail. The list must be tested before its first
    // item is read.
    if (ATitulo->ListaDadosNFe().Count() == 0)
        return QString();
    // The result is exactly 44 characters: a shorter key is filled with blanks on the right and a
    // longer one is cut.
    return ATitulo->ListaDadosNFe()[0]->ChaveNFe.trimmed().leftJustified(44, QLatin1Char(' '), true);
}

// The message record, then Bradesco's guarantor record.
void TRUVeBancoBocomBBM::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                               std::vector<CnabRecordWriter>& ARegistros) {
    // The record holds four lines of 80: every line of the title goes there, the first one too, and a title
    // with more lines than the record holds is refused rather than sent without some of them.
    const QStringList& mensagem = ATitulo->Mensagem;
    // Checked before any record is added, so a refused title leaves ARegistros untouched.
    if (mensagem.size() > 4)
        throw ERUVeBoleto(QStringLiteral("Título %1: o Banco Bocom BBM aceita até 4 linhas de mensagem, "
                                         "o título tem %2. Reduza as mensagens e gere a remessa de novo.")
                              .arg(ATitulo->NumeroDocumento)
                              .arg(mensagem.size()));
    if (!mensagem.isEmpty()) {
        CnabRecordWriter w(bocom::mensagem400());
        // Starts at the title's first line, unlike Bradesco's record 2, which starts at the second
        // because the first has a place in its detail.
        cnabLinhas(w, {"mensagem1", "mensagem2", "mensagem3", "mensagem4"}, mensagem);
        // Adds discounts, account, number and sequence to the record that already holds the
        // message; it does not touch the message lines.
        PreencherRegistro2(ATitulo, w, ASequencial);
        ARegistros.push_back(w);
    }
    // The records already in the list move the sequence on: with ASequencial 5, the guarantor gets
    // 6 after a message record and 5 without one.
    if (std::optional<CnabRecordWriter> avalista =
            RegistroAvalista400(ATitulo, ASequencial + int(ARegistros.size())))
        ARegistros.push_back(*avalista);
}
