// Banco do Brasil through SICOOB: identity, nosso número, barcode, printed fields, the CNAB 240 remittance,
// its reader and code tables.
#include "bankslip/banks/ruve_banco_brasil_sicoob.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_brasil_sicoob_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

// Ties cobBancoDoBrasilSICOOB to its class and lists its return codes. The constructor points the
// base class at the code tables and record layouts, the Completar methods set the fields where
// this bank departs from the common ones, and the Ler methods take in the return file. The list
// below holds the same codes as the rows of bsOcorrencias, so a code added to one belongs in the
// other too.
TALVEX_BANCO(cobBancoDoBrasilSICOOB, TRUVeBancoBrasilSICOOB);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoDoBrasilSICOOB, 0, "02 03 05 06 07 09 10 11 12 13 14 15 19 20 21 22 23 24 25 28 31 32 41 46 72 96 97 98");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// One row per return code. The two types differ where a code has a type of its own but is read as
// the general one: 20 reads as toRetornoOutrasOcorrencias, while toRetornoDebitoEmConta is the
// type that gives 20 back. Codes 32, 41, 46 and 72 work the same way.
struct BsOcorrencia {
    int codigo;
    O lido;    // the type a return code reads as
    O escrito; // the type that gives the code
    const char* descricao;
};

const std::vector<BsOcorrencia>& bsOcorrencias() {
    static const std::vector<BsOcorrencia> t = {
        {2, O::toRetornoRegistroConfirmado, O::toRetornoRegistroConfirmado,
         "02-Confirmação de Entrada de Título"},
        {3, O::toRetornoComandoRecusado, O::toRetornoComandoRecusado, "03-Comando recusado"},
        {5, O::toRetornoLiquidadoSemRegistro, O::toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
        {6, O::toRetornoLiquidado, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, O::toRetornoLiquidadoPorConta, O::toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
        {9, O::toRetornoBaixado, O::toRetornoBaixado, "09-Baixa de Título"},
        {10, O::toRetornoBaixaSolicitada, O::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, O::toRetornoTituloEmSer, O::toRetornoTituloEmSer, "11-Titulos em Ser"},
        {12, O::toRetornoAbatimentoConcedido, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, O::toRetornoVencimentoAlterado,
         "14-Alteração de Vencimento do Titulo"},
        {15, O::toRetornoLiquidadoEmCartorio, O::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, O::toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação de recebimento de instruções para protesto"},
        {20, O::toRetornoOutrasOcorrencias, O::toRetornoDebitoEmConta, "20-Débito em Conta"},
        {21, O::toRetornoRecebimentoInstrucaoAlterarNomeSacado,
         O::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "21-Alteração do Nome do Sacado"},
        {22, O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
         O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22-Alteração do Endereço do Sacado"},
        {23, O::toRetornoEncaminhadoACartorio, O::toRetornoEncaminhadoACartorio,
         "23-Indicação de encaminhamento a cartório"},
        {24, O::toRetornoProtestoSustado, O::toRetornoProtestoSustado, "24-Sustar Protesto"},
        {25, O::toRetornoJurosDispensados, O::toRetornoJurosDispensados, "25-Dispensar Juros"},
        {28, O::toRetornoManutencaoTituloVencido, O::toRetornoManutencaoTituloVencido,
         "28-Manutenção de titulo vencido"},
        {31, O::toRetornoDescontoConcedido, O::toRetornoDescontoConcedido, "31-Conceder desconto"},
        {32, O::toRetornoOutrasOcorrencias, O::toRetornoDescontoCancelado, "32-Não conceder desconto"},
        {41, O::toRetornoOutrasOcorrencias, O::toRetornoAcertoControleParticipante,
         "41-Alteração do número do controle do participante (25 posições)"},
        {46, O::toRetornoOutrasOcorrencias, O::toRetornoTituloPagoEmCheque,
         "46-Título pago com cheque, aguardando compensação"},
        {72, O::toRetornoOutrasOcorrencias, O::toRetornoTipoCobrancaAlterado,
         "72-Alteração de tipo de cobrança"},
        {96, O::toRetornoDespesasProtesto, O::toRetornoDespesasProtesto, "96-Despesas de Protesto"},
        {97, O::toRetornoDespesasSustacaoProtesto, O::toRetornoDespesasSustacaoProtesto,
         "97-Despesas de Sustação de Protesto"},
        {98, O::toRetornoDebitoCustasAntecipadas, O::toRetornoDebitoCustasAntecipadas,
         "98-Débito de Custas Antecipadas"},
    };
    return t;
}

// The bank's species code; a kind it does not map goes as written when it fits, else as "other".
QString bsEspecie(const QString& especie) {
    // The lookup is exact, so case and spaces matter. DM gives 02; a two-letter kind outside the
    // list, say CH, stays CH; a longer one such as DMI gives 99, because segment P has two
    // positions for it. An empty kind stays empty.
    static const QHash<QString, const char*> t = {{QStringLiteral("DM"), "02"}, {QStringLiteral("LC"), "07"},
                                                  {QStringLiteral("RC"), "17"}, {QStringLiteral("NP"), "12"},
                                                  {QStringLiteral("NS"), "20"}, {QStringLiteral("ND"), "19"},
                                                  {QStringLiteral("DS"), "04"}};
    const auto it = t.constFind(especie);
    if (it != t.constEnd())
        return QString::fromLatin1(it.value());
    return especie.size() <= 2 ? especie : QStringLiteral("99");
}

// Days from the due date to the protest; 0 without one.
qint64 bsDiasProtesto(TRUVeTitulo* t) {
    // Due on the 10th with protest on the 15th gives 5. A protest before the due date gives a
    // negative number, which DefineMovimento240 refuses, and one on the due date itself gives 0
    // and so reads the same as none.
    return t->DataProtesto().isValid() ? t->Vencimento().daysTo(t->DataProtesto()) : 0;
}

QString bsTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento : t->NossoNumero();
}

// A row reads its code as one type and gives it back for another; a type's text is that of its code, a
// type without a row giving 02 and its text back.
const TabelaOcorrenciasRetorno* bsOcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t = [] {
        TabelaOcorrenciasRetorno r{.codigoFora = "02", .descricaoFora = nullptr, .textoPeloCodigo = true};
        for (const BsOcorrencia& o : bsOcorrencias()) {
            r.lidos.push_back({o.codigo, o.lido});
            r.devolvidos.push_back({o.codigo, o.escrito, o.descricao});
        }
        return r;
    }();
    return &t;
}

// The other refusals of the bank's table, whose texts its manual gives, read by their number.
const TabelaMotivos* bsMotivosRejeicao() {
    // Each group starts with the types it serves, so a number can mean different things: 09 is a
    // settlement at the registry office under toRetornoLiquidado and a duplicate nosso número
    // under toRetornoComandoRecusado. Entry confirmations use the shared entradas list.
    static const TabelaMotivos t = {
        .grupos =
            {{{O::toRetornoBaixado, O::toRetornoBaixaSolicitada},
              {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}}},
             {{O::toRetornoLiquidado, O::toRetornoLiquidadoEmCartorio},
              {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}}},
             {{O::toRetornoRegistroConfirmado}, {}, nullptr, talvex::bankslip::motivosPadrao::entradas()},
             {{O::toRetornoComandoRecusado},
              {{1, "01 – Código do banco inválido"},
               {8, "08 – Nosso número inválido"},
               {9, "09 – Nosso número duplicado"},
               {14, "14 - Identificação da distribuição do bloqueto inválida"},
               {19, "19 – Título a cargo de Bancos Correspondentes com vencimento inferior"},
               {25, "25 – Data da emissão posterior a data"},
               {45, "45 – Nome do Pagador não informado"},
               {48, "48 – CEP inválido"},
               {67, "67 – Dados para débito incompatível com a identificação da emissão do bloqueto"},
               {88, "88 – Arquivo em duplicidade"},
               {99, "99 – Contrato inexistente"}},
              nullptr,
              {},
              {{1, 67}, {88, 88}, {99, 99}},
              "%1 – Comando recusado"}},
    };
    return &t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The tables set here are kept as pointers, so each must be static: a local one would be gone when
// the constructor ends.
TRUVeBancoBrasilSICOOB::TRUVeBancoBrasilSICOOB(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaConcederDesconto, 7},
                   {O::toRemessaCancelarDesconto, 8},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaOutrasOcorrencias, 31}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    // One table serves both members. Four instructions have codes of this bank, for example 7 to
    // grant a discount, and the rest come from remessaPadrao.
    fpOcorrenciasRemessa = fpMovimentos240 = &remessas;
    Identificar({.numero = 1, .digito = 9, .nome = "Banco do Brasil"});
    Identificar({.tamanhoNossoNumero = 7, .tamanhoConta = 8, .tamanhoCarteira = 2});
    // The bank's own number is 1, but its files carry 756: CompletarHeaders240 writes this number
    // and LerHeaderRetorno240 demands it.
    fpNumeroCorrespondente = 756;
    fpRecusaRemessa400 = QStringLiteral("Não permitido para o layout CNAB400 deste banco.");
    fpOcorrenciasRetorno = bsOcorrenciasRetorno();
    fpMotivosRejeicao = bsMotivosRejeicao();
    fpRetornoSegmentoT240 = &brasil_sicoob::retornoSegmentoT();
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Padrao;
    // Its own header and trailer, one of each; the segments are the standard ones in its places.
    static const TabelasRemessa240 tabelas240 = {.headerArquivo = &brasil_sicoob::header(),
                                                 .segmentoP = &brasil_sicoob::segmentoP(),
                                                 .segmentoQ = &brasil_sicoob::segmentoQ(),
                                                 .trailerArquivo = &brasil_sicoob::trailer(),
                                                 .semLote = true};
    // With semLote there is no batch record, which is why CompletarHeaders240 and
    // CompletarTrailers240 leave that parameter unnamed.
    fpTabelas240 = &tabelas240;
}

// Agreement 1234567890 and number 0000123 give 12345678900000123. Only the agreement is fitted
// here; the number is joined as the title holds it, so the 17 positions rest on it having its
// seven digits. The check digit, the printed field and segment P all start from this result.
QString TRUVeBancoBrasilSICOOB::FormataNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return fitLeft(boleto()->Cedente()->Convenio.trimmed(), 10) + RUVeTitulo->NossoNumero();
}

QString TRUVeBancoBrasilSICOOB::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Weights 9 down to 2 from the rightmost digit, starting again at 9; the remainder is the digit, 10
    // giving 0.
    const int resto = somaPonderada(onlyDigits(FormataNossoNumero(RUVeTitulo)), 9, 2) % 11;
    // For 12345678900000123 the weighted sum is 343, and 343 % 11 leaves 2, so the digit is 2. The
    // digit is the remainder itself, not its complement to 11.
    return QString::number(resto == 10 ? 0 : resto);
}

// Builds the 25 positions of the free field. Agreement 1234567890, number 0000123 and wallet 17
// give 0000001234567890000012317.
QString TRUVeBancoBrasilSICOOB::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const QString convenio = boleto()->Cedente()->Convenio.trimmed();
    // Both sizes are needed: 123456-789 has ten characters but nine digits. FormataNossoNumero
    // fits the agreement to ten places, whereas here a wrong one stops the barcode.
    if (convenio.size() != 10 || onlyDigits(convenio).size() != 10)
        throw ERUVeBoleto(
            QStringLiteral(
                "Código de barras não gerado: o campo livre pede o convênio de 10 dígitos do Banco do "
                "Brasil via SICOOB (\"%1\").")
                .arg(convenio));
    // The wallet is padded on the right and cut at two, so 1 becomes 10 and 178 becomes 17, which
    // keeps its share of the field at two positions.
    return QStringLiteral("000000") + convenio + RUVeTitulo->NossoNumero() +
           RUVeTitulo->Carteira().leftJustified(2, QLatin1Char('0'), true);
}

QString TRUVeBancoBrasilSICOOB::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return FormataNossoNumero(RUVeTitulo);
}

QString TRUVeBancoBrasilSICOOB::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Passing the account through an integer drops its leading zeros before it is fitted to eight
    // places; an account that is no number counts as 0.
    return c->Agencia() + QLatin1Char('-') + c->AgenciaDigito + QLatin1Char('/') +
           fitLeft(QString::number(integerOrZero(c->Conta())), 8) + QLatin1Char('-') + c->ContaDigito;
}

void TRUVeBancoBrasilSICOOB::CompletarHeaders240(Registro240& AArquivo, Registro240&) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Digits are counted, so punctuation is ignored, but an agency typed with its check digit, as
    // 1234-5, has five and is refused.
    if (onlyDigits(c->Agencia()).size() != 4)
        throw ERUVeBoleto(QStringLiteral("Agência \"%1\" inválida para o Banco do Brasil via SICOOB: são "
                                         "necessários 4 dígitos.")
                              .arg(c->Agencia()));
    AArquivo.setCount("banco", NumeroCorrespondente())
        .set("codigoTransmissao", c->CodigoTransmissao)
        .set("conta", onlyDigits(c->Conta()) + c->ContaDigito);
}

// The title's checks before any of its segments is made: the first thing asked of it is its movement.
QString TRUVeBancoBrasilSICOOB::DefineMovimento240(TRUVeTitulo* t) {
    if (onlyDigits(t->Sacado().CEP).size() != 8)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: CEP \"%2\" do pagador inválido; são necessários 8 dígitos.")
                .arg(bsTitulo(t), t->Sacado().CEP));
    const QString movimento = TRUVeBancoClass::DefineMovimento240(t);
    const qint64 dias = bsDiasProtesto(t);
    // Zero passes as no protest. The upper bound is the two positions the days have in segment P;
    // CompletarSegmentos240 writes them without checking again.
    if (dias < 0 || dias > 99)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: o protesto %2 dias após o vencimento não cabe no arquivo "
                           "(de 1 a 99 dias).")
                .arg(bsTitulo(t))
                .arg(dias));
    return movimento;
}

void TRUVeBancoBrasilSICOOB::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q,
                                                   Registro240*) {
    // One charge, the fine before the interest; the number, kind and codes in the correspondent's places.
    QString codigoEncargo = QStringLiteral("1");
    long double encargo = 0;
    // A title with both a fine and interest sends the fine alone. A fine of 2 percent gives code 3
    // and the figure 2, a percentage in an amount field; interest gives code 2 with
    // ValorMoraJuros; neither gives code 1 and zero.
    if (t->PercentualMulta > 0) {
        codigoEncargo = QStringLiteral("3");
        encargo = t->PercentualMulta;
    } else if (t->ValorMoraJuros > 0) {
        codigoEncargo = QStringLiteral("2");
        encargo = t->ValorMoraJuros;
    }
    // Protest code and days both derive from this one value, so they cannot disagree: 5 days give
    // code 1 with 5, and 0 gives code 0 with 0.
    const qint64 diasProtesto = bsDiasProtesto(t);
    p.set("nossoNumero", FormataNossoNumero(t))
        .set("especie", bsEspecie(t->EspecieDoc))
        .set("seuNumero", t->SeuNumero)
        // The title's issue date; a title without one was issued when it was processed.
        .setDate("dataDocumento", t->DataDocumento.isValid() ? t->DataDocumento : t->DataProcessamento.date())
        .set("codigoEncargo", codigoEncargo)
        .setAmount("encargo", encargo)
        .set("codigoProtesto", diasProtesto == 0 ? "0" : "1")
        .setCount("diasProtesto", diasProtesto);

    const TRUVeSacado& s = t->Sacado();
    QString endereco = s.Logradouro + QStringLiteral(", ") + s.Numero;
    if (!s.Complemento.isEmpty())
        endereco += QStringLiteral(", ") + s.Complemento;
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // Every kind of payer other than pFisica counts as 02. The guarantor's tax id is filled with
    // zeros on the right to 14 positions, so an absent one becomes 14 zeros.
    q.set("tipoInscricao", s.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
        .set("endereco", endereco)
        .set("tipoInscricaoAvalista", codigoAvalista({"01", "02", "09", "09"}, a, "00"))
        .set("inscricaoAvalista", a.CNPJCPF.leftJustified(14, QLatin1Char('0'), true));
}

void TRUVeBancoBrasilSICOOB::CompletarTrailers240(Registro240&, Registro240& AArquivo) {
    // The value of every title of the list.
    Currency total;
    TListadeBoletos& lista = boleto()->ListadeBoletos();
    for (int i = 0; i < lista.Count(); ++i)
        total += lista[i]->ValorDocumento();
    AArquivo.setAmount("valor", total);
}

void TRUVeBancoBrasilSICOOB::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header(brasil_sicoob::retornoHeader(), ARetorno.value(0), 1);
    bool ok = false;
    // toInt runs first and sets ok before it is tested. The field is read as text, so letters in
    // it end in this refusal.
    if (header.text("banco").toInt(&ok) != NumeroCorrespondente() || !ok)
        RecusarRetornoDeOutroBanco();
    const QDate data = header.date("data");
    const int numeroArquivo = int(header.integer("numeroArquivo"));
    const QString nome = header.trimmed("nome");
    QString inscricao;
    QString tipoInscricao;
    // The assignor's inscription stands in the first segment T.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        // The loop leaves out the first and last lines and stops at the first segment T; a file
        // without one leaves both strings empty, and the tax id then goes on as nullopt.
        if (cnab240::tipoRegistroDe(ARetorno.at(i)) != QLatin1Char('3') ||
            cnab240::segmentoDe(ARetorno.at(i)) != QLatin1Char('T'))
            continue;
        const CnabRecordReader t(brasil_sicoob::retornoSegmentoT(), ARetorno.at(i), int(i + 1));
        inscricao = onlyDigits(t.text("inscricaoPagador"));
        tipoInscricao = t.text("tipoInscricaoPagador");
        break;
    }
    // Comes before anything of the file is put into the component, so a refusal here leaves the
    // component's data as it was.
    ValidarDadosRetorno(QString(), QString(), inscricao);

    TomarArquivoDoRetorno({data, numeroArquivo});
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno(
            {tipoInscricao.toInt() == 1, nome, inscricao.isEmpty() ? std::nullopt : std::optional(inscricao)},
            {.tipoDepois = true});
    // Numbers read keep their 20 positions; the bank's seven again after the reading.
    fpTamanhoMaximoNossoNum = 20;
}

// Undoes the limit of 20 that LerHeaderRetorno240 set. The 7 must match tamanhoNossoNumero in the
// constructor; were it left at 20, numbers handled after the reading would be held to the wrong
// length.
void TRUVeBancoBrasilSICOOB::EncerrarLeituraRetorno(TRUVeLayoutRemessa) {
    fpTamanhoMaximoNossoNum = 7;
}

// The number is passed whole, agreement included, which is what the limit of 20 is for.
// MotivoRetorno::Numero goes with bsMotivosRejeicao, whose motives are keyed by number.
void TRUVeBancoBrasilSICOOB::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT) {
    AplicarSegmentoT240(ATitulo, AT, AT.trimmed("nossoNumero"), MotivoRetorno::Numero);
}
