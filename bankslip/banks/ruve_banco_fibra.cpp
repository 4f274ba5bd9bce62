// Banco Fibra: barcode free field, nosso-número digit, CNAB 400 remittance and return, code tables.
#include "bankslip/banks/ruve_banco_fibra.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <cmath>
#include <vector>

// Gives the base class the tables of bank 224 and overrides the steps of its slip, CNAB 400
// remittance and return that need rules of their own. The wallet has two forms, which
// CodigoCarteira and LetraCarteira convert: the numeric code goes into the digit, the barcode and
// the printed number, the single character into the remittance detail. In a return the header is
// checked against the chosen account before anything is stored. Each detail then takes its
// occurrence first, because that decides whether part of the line holds a reason or amounts.
TALVEX_BANCO(cobBancoFibra, TRUVeBancoFibra, 224);

// clang-format off
// 01 as the bank's own files carry it at 109-110.
TALVEX_BANCO_OCORRENCIAS(cobBancoFibra, 0, "01 02 03 04 05 06 07 08 09 10 12 13 14 15 16 17 19 20 21 23 32 35 36 37 38 65 69 71 72 74 75 90 95 96 97 98 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Return codes in the bank's order; a type's code is the first that names it.
const std::vector<OcorrenciaRetorno>& fibraOcorrencias() {
    // A row without a text still turns its code into a type. If two rows shared a type, the one
    // placed first would give the code back, so new rows for an existing type belong after it.
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, O::toRetornoAlteracaoDadosNovaEntrada},
        {5, O::toRetornoAlteracaoDadosBaixa, "05-Campo Livre Alterado"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, O::toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {8, O::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, O::toRetornoBaixaSimples, "09-Baixa Automática"},
        {10, O::toRetornoBaixadoViaArquivo, "10-Baixa por ter sido liquidado"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
        {17, O::toRetornoAlteracaoDadosRejeitados},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instruão de sustação de protesto"},
        {21, O::toRetornoConfInstrucaoNaoProtestar},
        {23, O::toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
        {32, O::toRetornoBaixaPorProtesto},
        {35, O::toRetornoAlegacaoDoSacado},
        {36, O::toRetornoCustasEdital},
        {37, O::toRetornoCustasSustacaoJudicial},
        {38, O::toRetornoSustadoJudicial},
        {65, O::toRetornoChequePendenteCompensacao},
        {69, O::toRetornoChequeDevolvido},
        {71, O::toRetornoEstornoProtesto},
        {72, O::toRetornoBaixaAutomatica},
        {74, O::toRetornoConfirmacaoCancelamentoBaixaAutomatica},
        {75, O::toRetornoLiquidadoParcialmente},
        {90, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {95, O::toRetornoAlteracaoUsoCedente},
        {96, O::toRetornoTarifaExtratoPosicao},
        {97, O::toRetornoCustasSustacao},
        {98, O::toRetornoTarifaInstrucao},
        {99, O::toRetornoCustasProtesto},
    };
    return t;
}

// A ddmmyy text; no date for blanks, zeros or an impossible day.
QDate fibraData(const QString& t) {
    // Blanks and "000000" both count as zero and end here, before any parsing.
    if (integerOrZero(t) <= 0)
        return QDate();
    const QDate d = QDate::fromString(t, QStringLiteral("ddMMyy"));
    // Qt reads a two-digit year as 19yy, so a century is added: "150325" is first 15 March 1925
    // and then 15 March 2025. Every year of this format therefore falls in the 2000s, "99"
    // included.
    return d.isValid() ? d.addYears(d.year() < 2000 ? 100 : 0) : QDate();
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The tables are static because the base class only receives their addresses, and they are shared
// by every instance. The settings after them belong to this object and start from the bank's
// values each time one is created.
TRUVeBancoFibra::TRUVeBancoFibra(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaBaixar, 2},
                   {O::toRemessaConcederAbatimento, 4},
                   {O::toRemessaAlterarVencimento, 6},
                   {O::toRemessaProtestar, 9},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 18}},
    };
    fpOcorrenciasRemessa = &remessas;
    static const std::vector<EspecieDocumento> siglas = {{"DM", "01"}, {"NP", "02"},  {"CQ", "03"},
                                                         {"LC", "04"}, {"REC", "05"}, {"AS", "08"},
                                                         {"DS", "12"}, {"CC", "31"},  {"OUT", "99"}};
    static const TabelaEspecies especies{.linhas = siglas, .maiusculas = true};
    // One table serves both layouts, so a kind such as "REC" has the same code, "05", wherever it
    // is looked up.
    fpEspecies240 = fpEspecies400 = &especies;
    fpRecusaRemessa240 = QStringLiteral("Não implementado CNAB240");
    fpRetornoDetalhe400 = &fibra::retornoDetalhe400();
    Identificar({.numero = 224, .digito = 0, .nome = "FIBRA", .tamanhoConta = 9});
    Identificar({.tamanhoCarteira = 3});
    fpPadraoCodigoCedente = "%4A/%9C";
    fpLayoutVersaoArquivo = 22;
    fpDensidadeGravacao.clear();
    fpCodParametroMovimento.clear();
    fpOrientacoesBanco.append(
        QStringLiteral("TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO."));
    // The trailer's place in the table is null: this bank hands over a header and a detail only.
    static const Tabelas400 tabelas400{&fibra::header400(), &fibra::detalhe400(), nullptr, false,
                                       &fibra::maiusculasMenosNotas};
    fpTabelas400 = &tabelas400;
    // A code has the text of its row; 22, 24 and 28 have one but read as other occurrences and no type gives
    // them back. A type has the text of its code.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{
        .linhas = fibraOcorrencias(),
        .lidos = {{22, O::toRetornoOutrasOcorrencias, "22-Confirma recebimento de ordem de não protestar"},
                  {24, O::toRetornoOutrasOcorrencias, "24-Confirma recebimento de ordem de não protestar"},
                  {28, O::toRetornoOutrasOcorrencias, "28-Débito de Tarifas/Custas – Correspondentes"}},
        .descricaoDoCodigo = true};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    fpAgenciaDVObrigatorio = fpContaDVObrigatorio = false;
    fpLocalPagamento = QStringLiteral("Pagavel em toda rede bancaria");
    fpPosicaoNossoNumeroRetorno = {38, 63};
}

// Turns the wallet into its numeric form: "D" is 110 and "6" is 121. Anything else passes
// unchanged, so a title that already has "110" gives the same result as one with "D".
QString TRUVeBancoFibra::CodigoCarteira(TRUVeTitulo* ATitulo) const {
    const QString& c = ATitulo->Carteira();
    if (c == QLatin1String("D"))
        return QStringLiteral("110");
    if (c == QLatin1String("6"))
        return QStringLiteral("121");
    return c;
}

// The way back, for the one-character field of the detail. The comparison is by number, so "110"
// gives "D" and "121" gives "6". "D" and "6" themselves come out unchanged through the last line,
// where another wallet is cut to its first character, "112" to "1", and an empty one becomes "0".
QString TRUVeBancoFibra::LetraCarteira(TRUVeTitulo* ATitulo) const {
    const QString& c = ATitulo->Carteira();
    bool ok = false;
    const qint64 n = textToInteger(c, ok);
    if (ok && n == 110)
        return QStringLiteral("D");
    if (ok && n == 121)
        return QStringLiteral("6");
    return c.isEmpty() ? QStringLiteral("0") : c.left(1);
}

// The one digit every caller gets: the slip, the barcode and the record carry the same.
QString TRUVeBancoFibra::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // The digit is taken over 4 + 3 + 10 = 17 digits, with the wallet in numeric form so that "D"
    // and "110" share a digit. Agency "0001", wallet "D" and number "0000000001" make
    // "00011100000000001"; doubling every other digit from the right gives 2 + 1 + 2 + 1 = 6, and
    // the digit is 4.
    return febrabanMod10Digit(fitLeft(cedente->Agencia(), 4) + fitLeft(CodigoCarteira(RUVeTitulo), 3) +
                              fitLeft(RUVeTitulo->NossoNumero(), 10));
}

QString TRUVeBancoFibra::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    return CampoLivreOperacao(RUVeTitulo, CodigoCarteira(RUVeTitulo));
}

// Shows the numeric wallet even when the title holds the letter: agency "0001", wallet "D" and
// number "0000000001" print as "110/0000000001-4".
QString TRUVeBancoFibra::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return CodigoCarteira(RUVeTitulo) + QLatin1Char('/') + RUVeTitulo->NossoNumero() + QLatin1Char('-') +
           CalcularDigitoVerificador(RUVeTitulo);
}

// The code says how the amount beside it is to be read: 0 for no fine, 1 for a percentage, 2 for a
// fixed value. PercentualMulta holds the figure in both cases. CompletarDetalhe400 applies the
// same test above zero to the amount, and the two tests must agree or a fine would go out without
// its kind.
QString TRUVeBancoFibra::DefineTipoMulta(TRUVeTitulo* ATitulo) {
    if (ATitulo->PercentualMulta <= 0)
        return QStringLiteral("0");
    return ATitulo->MultaValorFixo ? QStringLiteral("2") : QStringLiteral("1");
}

void TRUVeBancoFibra::CompletarDetalhe400(TRUVeTitulo* ATitulo, CnabRecordWriter& w) {
    const QString especie = DefineEspecieDoc(ATitulo);
    // Any other width would move every later field of the record.
    if (especie.size() != 2)
        throw ERUVeBoleto(QStringLiteral("Título %1: a espécie \"%2\" não tem código no Banco Fibra; use DM, "
                                         "NP, CQ, LC, REC, AS, DS, CC, OUT ou um código de dois caracteres.")
                              .arg(ATitulo->NumeroDocumento, ATitulo->EspecieDoc));
    const TRUVeSacado& sacado = ATitulo->Sacado();
    // The days of the fine are counted from this date. With the due date on the 10th and the fine
    // from the 12th the record gets 2; a missing fine date, or one on or before the due date,
    // gives 0.
    const QDate& venc = ATitulo->Vencimento();
    // The fine is written in hundredths, so 2.5 becomes 250. It is rounded and not cut because a
    // double may fall just short: 1.15 times 100 comes out slightly under 115 and would be written
    // as 114.
    const bool multa = ATitulo->PercentualMulta > 0;
    // Number and check digit share one field, with no separator between them.
    w.set("nossoNumero", ATitulo->NossoNumero() + CalcularDigitoVerificador(ATitulo))
        .set("codigoMulta", DefineTipoMulta(ATitulo))
        .setCount("valorMulta", multa ? qint64(std::nearbyint(ATitulo->PercentualMulta * 100.0)) : 0)
        .setCount("diasMulta", ATitulo->DataMulta.isValid() && ATitulo->DataMulta > venc
                                   ? venc.daysTo(ATitulo->DataMulta)
                                   : 0)
        .set("carteira", LetraCarteira(ATitulo))
        .set("seuNumero", ATitulo->SeuNumero)
        .setDate("dataDesconto", dataDesde2000(ATitulo->DataDesconto))
        .set("nomeAvalista", sacado.SacadoAvalista.NomeAvalista)
        .setCount("diasProtesto", ATitulo->DiasDeProtesto());
}

void TRUVeBancoFibra::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                            std::vector<CnabRecordWriter>& ARegistros) {
    // The three calls work on the same list and running number, so their order is the order of
    // message, invoices and guarantor after the title's detail.
    fibra::acrescentarMensagem(ARegistros, ASequencial, ATitulo->Mensagem);
    fibra::acrescentarNotasFiscais(ARegistros, ASequencial, ATitulo);
    fibra::acrescentarAvalista(
        ARegistros, ASequencial, ATitulo,
        codigoPessoa({"01", "02", "09", "00"}, ATitulo->Sacado().SacadoAvalista.Pessoa));
}

void TRUVeBancoFibra::LerHeaderRetorno400(const QStringList& ARetorno) {
    const CnabRecordReader header =
        HeaderDoRetorno(fibra::retornoHeader400(), ARetorno, RecusaBanco::PeloArquivo);
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString codigo = header.trimmed("codigoEmpresa");
    // Tested before the file date or any account data is stored, so a file of another account
    // changes nothing here. The configured code is trimmed because the file's own comes trimmed.
    // With LeCedenteRetorno the account is filled from the file instead of being compared with it.
    if (!comp->LeCedenteRetorno && cedente->CodigoCedente.trimmed() != codigo)
        throw ECnabCampoInvalido::OutraConta(
            1, QStringLiteral("código da empresa"), codigo,
            QStringLiteral("não é o convênio da conta escolhida (%1)").arg(cedente->CodigoCedente));

    comp->DataArquivo = header.date("dataGravacao");
    if (comp->LeCedenteRetorno) {
        cedente->Nome = header.trimmed("nomeEmpresa");
        // Agency, account and registration type are taken from the first detail. That needs at
        // least three lines: with two, the second is the trailer, and its columns would be read as
        // if they were a detail's.
        if (ARetorno.size() > 2) {
            const CnabRecordReader primeiro(fibra::retornoDetalhe400(), ARetorno.at(1), 2);
            // Only type 11 makes a pFisica; a blank or any other type ends as pJuridica.
            cedente->TipoInscricao = integerOrZero(primeiro.text("tipoInscricao")) == 11
                                         ? TRUVePessoaCedente::pFisica
                                         : TRUVePessoaCedente::pJuridica;
            cedente->SetAgencia(primeiro.text("agencia"));
            cedente->SetConta(primeiro.text("conta"));
        }
    }
}

void TRUVeBancoFibra::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    const QString& linha = d.line();
    // The wallet is taken from the file only when the account is too; otherwise the title keeps
    // the one it has.
    if (boleto()->LeCedenteRetorno)
        titulo->SetCarteira(d.text("carteira"));
    titulo->SeuNumero = d.text("seuNumero");
    titulo->NumeroDocumento = d.text("numeroDocumento");
    titulo->EspecieDoc = d.text("especie");
    // DefineEspecieDoc works from the title's EspecieDoc, so the text of the file has to be stored
    // there first and is then replaced by the result.
    titulo->EspecieDoc = DefineEspecieDoc(titulo);
    // The bank's files carry the occurrence at 109-110 and leave 90-91 blank.
    LerOcorrenciaRetorno(titulo, d.trimmed("ocorrencia").isEmpty() ? d.text("ocorrenciaPadrao")
                                                                   : d.text("ocorrencia"));
    // A refused entry carries its reason as text where the other details carry amounts.
    const bool recusado = titulo->OcorrenciaOriginal.Tipo == O::toRetornoRegistroRecusado;
    // Relies on the occurrence read just above. The line is read again with a layout of its own
    // for the reason, and only the description list is filled, as the reason comes without a code.
    if (recusado)
        titulo->DescricaoMotivoRejeicaoComando.append(
            CnabRecordReader(fibra::retornoDetalhe400Recusado(), linha, d.lineNumber()).text("motivoRecusa"));
    titulo->SetNossoNumero(d.text("nossoNumero"));
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    // The due date has two places. The proper field wins, then the ddmmyy text in the document
    // field is tried, and if neither holds a date the title keeps its own.
    if (const QDate v = d.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    else if (const QDate v =
                 fibraData(CnabRecordReader(fibra::retornoDetalhe400Vencimento(), linha, d.lineNumber())
                               .text("vencimentoNoDocumento"));
             v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(d.currency("valor"));
    titulo->ValorIOF = d.currency("iof");
    titulo->ValorAbatimento = d.currency("abatimento");
    // For a refused entry these columns hold the reason, so reading them as amounts would turn
    // text into money. The title's discount, interest and paid values are then left as they were.
    if (!recusado) {
        const CnabRecordReader v(fibra::retornoDetalhe400Valores(), linha, d.lineNumber());
        titulo->ValorDesconto = v.currency("desconto");
        titulo->ValorMoraJuros = v.amount("juros");
        titulo->ValorRecebido = v.currency("valorPago");
        titulo->ValorPago = v.currency("valorPago");
    }
    // Details without a credit date leave the title's present one in place instead of clearing it.
    if (const QDate c = d.date("dataCredito"); c.isValid())
        titulo->DataCredito = c;
    titulo->ValorDespesaCobranca = d.currency("despesaCobranca");
    bool bancoOk = false;
    const qint64 banco = textToInteger(d.text("bancoCobrador"), bancoOk);
    // -1 stands for a collecting bank that is not a number, so it cannot be confused with one
    // written as zeros.
    titulo->Liquidacao.Banco = bancoOk ? int(banco) : -1;
    titulo->Liquidacao.Agencia = d.text("agenciaCobradora");
    titulo->Liquidacao.Origem.clear();
}
