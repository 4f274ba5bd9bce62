// Pefisa: check digit, free field, printed fields, the 710-character remittance detail and its message
// record, the code tables and the return reader. A return is read whole before anything of it is applied.
#include "bankslip/banks/ruve_banco_pefisa.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_pefisa_motivos.h"
#include "bankslip/banks/ruve_banco_pefisa_registros.h"
#include "bankslip/banks/ruve_bancos_motivos400.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/tabela_ocorrencias.h"

#include <QHash>
#include <vector>

// Fills Pefisa's remittance records from titles and reads the bank's return lines back into them.
// The constructor gives the base class pointers to static tables and layouts, so those must
// outlive each bank object. On the way out, CompletarDetalhe400 adds the bank's own fields to a
// detail writer and RegistrosSeguintes400 may append a message record; both choose the document
// number by the same fallback. On the way in, LerHeaderRetorno400 compares bank and company before
// it stores header data, and LerDetalheRetorno400 fills one title from one detail. The pef helpers
// hold the conversions of dates, cents, interest and fines.
TALVEX_BANCO(cobBancoPefisa, TRUVeBancoPefisa, 174);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoPefisa, 0, "02 03 04 05 06 07 08 09 10 12 13 14 15 16 17 19 20 21 23 32 35 36 37 38 65 69 71 72 74 75 90 95 96 97 98 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Pairs each return code with its occurrence type and printed text. The codes match, one for one,
// the list given to TALVEX_BANCO_OCORRENCIAS above, so a code added here belongs there too. The
// type also selects the motive group in pefisa::motivos(), so changing it changes which motive
// texts can be found.
const std::vector<OcorrenciaRetorno>& pefOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, O::toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados (Entrada)"},
        {5, O::toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados (Baixa)"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, "07-Liquidação após Baixa"},
        {8, O::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, O::toRetornoBaixaSimples, "09-Baixa Simples"},
        {10, O::toRetornoBaixadoViaArquivo, "10-Baixa comandada do cliente arquivo"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "15-Baixa rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "16-Instrução rejeitada"},
        {17, O::toRetornoAlteracaoDadosRejeitados, "17-Alterações de dados rejeitados"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instruão de sustação de protesto"},
        {21, O::toRetornoConfInstrucaoNaoProtestar, "21-Confirma instrução de não protestar"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
        {32, O::toRetornoBaixaPorProtesto, "32-Baixa por ter sido protestado"},
        {35, O::toRetornoAlegacaoDoSacado, "35-Alegações do sacado"},
        {36, O::toRetornoCustasEdital, "36-Custas de Edital"},
        {37, O::toRetornoCustasSustacaoJudicial, "37-Custas de sustação judicial"},
        {38, O::toRetornoSustadoJudicial, "38-Título sustado judicialmente"},
        {65, O::toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque - Aguardando compensação"},
        {69, O::toRetornoChequeDevolvido, "69-Cancelamento de Liquidação por Cheque Devolvido"},
        {71, O::toRetornoEstornoProtesto, "71-Protesto cancelado pelo Cartório"},
        // The bank's table gives these two no text.
        {72, O::toRetornoBaixaAutomatica, nullptr},
        {74, O::toRetornoConfirmacaoCancelamentoBaixaAutomatica, nullptr},
        {75, O::toRetornoLiquidadoParcialmente, "75-Pagamento Parcial"},
        {90, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "90-Instrução de Protesto Rejeitada"},
        {95, O::toRetornoAlteracaoUsoCedente, "95-Troca Uso Empresa"},
        {96, O::toRetornoTarifaExtratoPosicao, "96-Emissão Extrato Mov. Carteira"},
        {97, O::toRetornoCustasSustacao, "97-Tarifa de sustação de protesto"},
        {98, O::toRetornoTarifaInstrucao, "98-Tarifa de protesto"},
        {99, O::toRetornoCustasProtesto, "99-Custas de protesto"},
    };
    return t;
}

// Maps the instruction a title asks for to the numeric code sent to the bank. The constructor
// wraps the list in a static table.
const std::vector<OcorrenciaRemessa>& pefRemessas() {
    static const std::vector<OcorrenciaRemessa> t = {
        {O::toRemessaBaixar, 2},
        {O::toRemessaConcederAbatimento, 4},
        {O::toRemessaCancelarAbatimento, 5},
        {O::toRemessaAlterarVencimento, 6},
        {O::toRemessaAlterarUsoEmpresa, 7},
        {O::toRemessaProtestar, 9},
        {O::toRemessaCancelarInstrucaoProtestoBaixa, 18},
        {O::toRemessaCancelarInstrucaoProtesto, 19},
        {O::toRemessaOutrasAlteracoes, 31},
    };
    return t;
}

// Names the title in error messages and in the message record: the document number, or SeuNumero
// when that is empty. CompletarDetalhe400 applies the same fallback to numeroDocumento, which
// keeps detail and message record in agreement.
QString pefTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento : t->SeuNumero;
}

// "ddmmyy", or `vazio` for a date before 2000 or none.
QString pefData(const QDate& d, const QString& vazio = QStringLiteral("000000")) {
    // The year is written with two digits, so 7 March 2025 gives "070325". An invalid date fails
    // the first test and also yields `vazio`; the optional discounts pass six blanks there instead
    // of the default zeros.
    return d.isValid() && d >= QDate(2000, 1, 1) ? d.toString(QStringLiteral("ddMMyy")) : vazio;
}

// Works on whole cents: 150.25 becomes 15025, fitted to the 13 positions shared by the discount
// and limit fields.
QString pefCentavos(const Currency& valor) {
    return fitLeft(QString::number(currencyToCents(valor)), 13);
}

// The daily interest the record carries, from the title's rate or amount.
long double pefJurosDia(TRUVeTitulo* t) {
    const long double mora = t->ValorMoraJuros;
    // Zero or negative interest ends here, whatever the interest code says.
    if (mora <= 0)
        return 0;
    const long double valor = t->ValorDocumento().toLongDouble();
    // Monthly values are spread over a fixed 30 days, whatever the calendar month. On a document
    // of 1,000.00, a monthly rate of 3 gives 1000 * 3 / 30 / 100 = 1.00 a day; a monthly amount of
    // 45.00 gives 1.50; a daily rate of 0.2 gives 2.00.
    switch (t->CodigoMoraJuros) {
    case TRUVeCodigoJuros::cjTaxaMensal:
        return roundABNT(valor * mora / 30 / 100, 2);
    case TRUVeCodigoJuros::cjValorMensal:
        return roundABNT(mora / 30, 2);
    case TRUVeCodigoJuros::cjTaxaDiaria:
        return roundABNT(valor * mora / 100, 2);
    default:
        // Any other code is taken as an amount per day already and passes through unrounded.
        return mora;
    }
}

// The fine as a percentage of the document, a fixed amount turned into one.
double pefPercentualMulta(TRUVeTitulo* t) {
    // PercentualMulta holds two different things: a percentage normally, an amount of money when
    // MultaValorFixo is set.
    if (!t->MultaValorFixo)
        return t->PercentualMulta;
    const double valor = t->ValorDocumento().toDouble();
    // A fixed fine of 20.00 on 1,000.00 becomes 2 percent. A document without a positive value
    // yields 0, which avoids dividing by zero.
    return valor > 0 ? t->PercentualMulta / valor * 100 : 0;
}

// A payment limit: blanks without an amount, the amount in cents or else the percentage in hundredths.
QString pefLimite(const Currency& valor, const Currency& percentual) {
    if (valor.raw() == 0)
        return QString(13, QLatin1Char(' '));
    return pefCentavos(valor > Currency(0) ? valor : percentual);
}

// Reduces text to its digits and then to a number, so punctuation and leading zeros do not matter:
// "00123-4" and "1234" both give 1234. Text that cannot be converted gives -1, a value digits
// alone can never produce, so callers can tell failure from zero.
qint64 pefNumero(const QString& texto) {
    bool ok = false;
    const qint64 n = textToInteger(onlyDigits(texto), ok);
    return ok ? n : -1;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The tables are function-level statics: they are built with the first object and shared by later
// ones. The base class keeps their addresses, so turning one into a plain local would leave a
// dangling pointer.
TRUVeBancoPefisa::TRUVeBancoPefisa(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRemessa remessas{pefRemessas()};
    fpOcorrenciasRemessa = &remessas;
    static const std::vector<EspecieDocumento> siglas = {
        {"DM", "01"}, {"DS", "02"}, {"NP", "03"},  {"NS", "04"}, {"REC", "05"}, {"LC", "06"},
        {"FC", "07"}, {"CN", "08"}, {"CT", "09"},  {"CQ", "10"}, {"CS", "11"},  {"MS", "12"},
        {"ND", "13"}, {"DD", "15"}, {"CPS", "17"}, {"FT", "31"}, {"OUT", "99"}};
    static const TabelaEspecies especies{.linhas = siglas, .apara = true, .maiusculas = true};
    fpEspecies240 = fpEspecies400 = &especies;
    fpRecusaRemessa240 = QStringLiteral("Não implementado CNAB240");
    fpRetornoDetalhe400 = &pefisa::retornoDetalhe();
    Identificar({.numero = 174, .digito = 0, .nome = "PEFISA", .tamanhoConta = 12});
    Identificar({.tamanhoCarteira = 2, .versaoArquivo = 22, .densidade = ""});
    Identificar({.moduloInicial = 2, .moduloFinal = 7, .parametroMovimento = ""});
    // The third slot stays null; the message layout is used directly by RegistrosSeguintes400.
    static const Tabelas400 tabelas400{&pefisa::header(), &pefisa::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
    // A type without a code of its own has none: it is no confirmed entry.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{pefOcorrencias(), O::toRetornoOutrasOcorrencias,
                                                             "", ""};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    fpMotivosRejeicao = &pefisa::motivos();
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaCodigo;
    // The branch digit is no part of this bank's records.
    fpAgenciaDVObrigatorio = false;
    fpLocalPagamento = QStringLiteral("Pagavel em toda rede bancaria");
    // Must equal the last position of pefisa::detalhe(): its final field starts at 709 and is two
    // wide, ending at 710.
    fpOutroTamanhoRegistro400 = 710;
    fpDigitoRestoUm = "P";
}

// Joins 12 digits of assignor code, 10 of title number, 2 of wallet and one issuer digit: 25
// positions, the full length of a bank slip's free field. Changing one width shifts everything
// after it.
QString TRUVeBancoPefisa::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Every value other than tbCliEmite counts as issued by the bank and ends the field in 3;
    // issue by the client ends it in 4.
    const bool banco = c->ResponEmissao != TRUVeResponEmissao::tbCliEmite;
    return fitLeft(onlyDigits(c->CodigoCedente), 12) + fitLeft(RUVeTitulo->NossoNumero(), 10) +
           fitLeft(RUVeTitulo->Carteira(), 2) + (banco ? QLatin1Char('3') : QLatin1Char('4'));
}

// With wallet 09, number 0000000123 and check digit 5 this gives "0090000000123 5". The record's
// nossoNumero is built differently, without wallet or blank, so the two strings are not
// interchangeable.
QString TRUVeBancoPefisa::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return QLatin1Char('0') + RUVeTitulo->Carteira() + RUVeTitulo->NossoNumero() + QLatin1Char(' ') +
           CalcularDigitoVerificador(RUVeTitulo);
}

// Both refusals come before the first write to the record, so a title that throws leaves the
// writer as it was received.
void TRUVeBancoPefisa::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    // The diasProtesto field has two positions: 99 still passes, 100 throws.
    if (RUVeTitulo->DiasDeProtesto() > 99)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: %2 dias de protesto não cabem nos dois dígitos do arquivo "
                           "da Pefisa.")
                .arg(pefTitulo(RUVeTitulo))
                .arg(RUVeTitulo->DiasDeProtesto()));
    // Each code in the constructor's table has two characters, so a longer result did not come
    // from there. The message quotes the title's own EspecieDoc, which the user can recognise, and
    // not the converted value.
    const QString especie = DefineEspecieDoc(RUVeTitulo);
    if (especie.trimmed().size() > 2)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a espécie \"%2\" não cabe nos dois caracteres do arquivo "
                           "da Pefisa.")
                .arg(pefTitulo(RUVeTitulo), RUVeTitulo->EspecieDoc));
    const QString tipoInscricao = QLatin1Char('0') + DefineTipoInscricaoCedente();
    const double multa = pefPercentualMulta(RUVeTitulo);
    const bool limites = RUVeTitulo->ValorMinPagamento.raw() != 0 && RUVeTitulo->ValorMaxPagamento.raw() != 0;
    // The keys must match the field names in pefisa::detalhe() or its standard base. usoEmpresa
    // and numeroDocumento draw on the same two values in opposite order of preference, so a title
    // with only one of them fills both fields. nossoNumero is a zero, the ten-digit number and the
    // check digit, 12 positions in all. The first discount date falls back to zeros in a numeric
    // field, while the second and third fall back to blanks in text fields.
    w.set("codigoTransmissao", c->CodigoTransmissao)
        .set("usoEmpresa",
             !RUVeTitulo->SeuNumero.isEmpty() ? RUVeTitulo->SeuNumero : RUVeTitulo->NumeroDocumento)
        .set("nossoNumero",
             QLatin1Char('0') + RUVeTitulo->NossoNumero() + CalcularDigitoVerificador(RUVeTitulo))
        .set("numeroDocumento",
             !RUVeTitulo->NumeroDocumento.isEmpty() ? RUVeTitulo->NumeroDocumento : RUVeTitulo->SeuNumero)
        .setAmount("mora", pefJurosDia(RUVeTitulo))
        .set("dataDesconto", pefData(RUVeTitulo->DataDesconto))
        .set("dataMulta", pefData(RUVeTitulo->DataMulta))
        .set("cep", onlyDigits(s.CEP))
        .set("codigoMulta", RUVeTitulo->PercentualMulta > 0 ? "2" : "0")
        .setCount("percentualMulta", qRound64(multa))
        .set("dataMora", pefData(RUVeTitulo->DataMoraJuros))
        .setCount("diasProtesto", RUVeTitulo->DiasDeProtesto())
        .set("tipoInscricaoCedenteExt", tipoInscricao)
        .set("inscricaoCedenteExt", c->CNPJCPF())
        .set("nomeCedente", c->Nome)
        .set("enderecoCedente",
             c->Logradouro + QLatin1Char(' ') + c->NumeroRes + QLatin1Char(' ') + c->Complemento)
        .set("cidadeCedente", c->Cidade)
        .set("ufCedente", c->UF)
        .set("cepCedente", onlyDigits(c->CEP))
        .set("email", s.Email)
        .set("dataDesconto2", pefData(RUVeTitulo->DataDesconto2, QStringLiteral("      ")))
        .set("desconto2",
             RUVeTitulo->ValorDesconto2 > Currency(0) ? pefCentavos(RUVeTitulo->ValorDesconto2) : QString())
        .set("dataDesconto3", pefData(RUVeTitulo->DataDesconto3, QStringLiteral("      ")))
        .set("desconto3",
             RUVeTitulo->ValorDesconto3 > Currency(0) ? pefCentavos(RUVeTitulo->ValorDesconto3) : QString())
        .set("tipoPagamento", codigoTipoPagamento(RUVeTitulo->TipoPagamento))
        .set("tipoLimite", !limites                                           ? " "
                           : RUVeTitulo->PercentualMinPagamento > Currency(0) ? "P"
                                                                              : "V")
        .set("minimo", pefLimite(RUVeTitulo->ValorMinPagamento, RUVeTitulo->PercentualMinPagamento))
        .set("maximo", pefLimite(RUVeTitulo->ValorMaxPagamento, RUVeTitulo->PercentualMaxPagamento))
        .set("pagamentosParciais", RUVeTitulo->QtdePagamentoParcial == 0
                                       ? QStringLiteral("  ")
                                       : fitLeft(QString::number(RUVeTitulo->QtdePagamentoParcial), 2));
}

void TRUVeBancoPefisa::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                             std::vector<CnabRecordWriter>& ARegistros) {
    // The first line stays on the slip; the record carries the next four.
    const QStringList& m = ATitulo->Mensagem;
    // With no line or just one there is nothing for the record to carry, and none is added.
    if (m.size() < 2)
        return;
    CnabRecordWriter w(pefisa::mensagem());
    // The 1 is the index of the first line taken. Of six lines, indexes 1 to 4 fill mensagem2 to
    // mensagem5 and the sixth is not sent.
    cnabLinhas(w, {"mensagem2", "mensagem3", "mensagem4", "mensagem5"}, m, 1, &removeAccents);
    // Number, due date and amount repeat the title's own record. The bank's motives 9084, 9085 and
    // 9086 report a difference in exactly these three, so they have to come from the same title
    // values as the detail.
    w.set("numeroDocumento", pefTitulo(ATitulo))
        .setDate("vencimento", ATitulo->Vencimento())
        .setAmount("valor", ATitulo->ValorDocumento())
        .setCount("sequencial", ASequencial);
    ARegistros.push_back(w);
}

void TRUVeBancoPefisa::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    conferirRetorno400(comp, ARetorno, pefNumero(generic::bancoRetorno400(ARetorno.value(0))) == 174, Nome());
    const CnabRecordReader header(pefisa::retornoHeader(), ARetorno.at(0), 1);
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("contaDigito");
    // Account plus digit is the company code. The test below wants it to equal, as a number, both
    // CodigoTransmissao and the assignor's account with its digit: "00000012345" and "6" match
    // "123456". A negative result is refused by itself, because two unreadable texts would both be
    // -1 and seem equal.
    const QString empresa = conta + contaDigito;
    // The taxpayer type and number are taken from the first detail line, not from the header. For
    // a person, right(11) keeps the eleven digits of a CPF and drops the fill before them.
    const CnabRecordReader primeira(generic::inscricaoDetalhe400(), ARetorno.at(1), 2);
    const bool pessoaFisica = primeira.text("tipoInscricao") == QLatin1String("11");
    const QString inscricao =
        pessoaFisica ? primeira.text("inscricao").right(11) : primeira.text("inscricao");
    // The account is kept zero-filled: the code and the account agree as numbers.
    if (!comp->LeCedenteRetorno &&
        (pefNumero(empresa) < 0 || pefNumero(empresa) != pefNumero(cedente->CodigoTransmissao) ||
         pefNumero(empresa) != pefNumero(cedente->Conta() + cedente->ContaDigito)))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), empresa,
                                                cedente->CodigoTransmissao);

    // Storing starts below the bank and company checks, so a return they throw out leaves these
    // fields unchanged.
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // A blank or invalid date keeps the value already held; the credit date below follows the same
    // rule.
    if (header.date("dataArquivo").isValid())
        comp->DataArquivo = header.date("dataArquivo");
    if (header.date("dataCredito").isValid())
        comp->DataCreditoLanc = header.date("dataCredito");
    cedente->TipoInscricao = pessoaFisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
    // In this mode the assignor is taken from the file, which is why the comparison above is
    // skipped: there is no known account to compare with yet.
    if (comp->LeCedenteRetorno) {
        TomarCedenteDoRetorno({std::nullopt, QString(), inscricao, QString(), QString(), conta, contaDigito,
                               header.trimmed("codigoCedente")},
                              {.tolerante = true});
        // Stores the same account-plus-digit text that the check above compares when a later
        // return is read with LeCedenteRetorno off.
        cedente->CodigoTransmissao = empresa;
    }
}

void TRUVeBancoPefisa::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    const CnabRecordLayout& detalhe = pefisa::retornoDetalhe();
    // Runs before the first assignment, so a detail whose amounts are refused does not leave the
    // title half filled.
    conferirValoresDetalhe400(r, detalhe);
    t->SeuNumero = r.text("seuNumero");
    t->NumeroDocumento = r.text("numeroDocumento");
    const int ocorrencia = int(r.integer("ocorrencia"));
    const QString codigo = r.text("ocorrencia");
    // Has to be set before the motives are read: the lambda below looks texts up by this type. A
    // blank code is stored as "00" on the next line.
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    t->OcorrenciaOriginal.SetCodeFromReturn(codigo.trimmed().isEmpty() ? QStringLiteral("00") : codigo);
    // Two-digit motives seldom find a four-digit text: one the table lacks reads by its code.
    lerMotivosRetorno400(
        t, ocorrencia, r.text("motivos"), r.text("confirmacaoProtesto"), [&](const QString& motivo) {
            // Two characters: a number, when it is one, of two digits at most.
            bool numerico = false;
            const int n = int(textToInteger(motivo, numerico));
            // The number is looked up under the occurrence type. A motive "05" is 5, which no
            // table lists, so it reads "05 - Outros Motivos"; "A1" is no number and skips the
            // lookup. A "00" under toRetornoBaixadoViaArquivo does find a text, as that group has
            // a row for 0.
            const QString texto =
                numerico ? CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, n) : QString();
            return texto.isEmpty() ? motivo + QStringLiteral(" - Outros Motivos") : texto;
        });
    const Currency pago = lerValoresRetorno400(t, r);
    // A collecting bank that cannot be read as a number is stored as -1, not 0.
    t->Liquidacao.Banco = int(pefNumero(r.text("bancoCobrador")));
    t->Liquidacao.Agencia = r.text("agenciaCobradora");
    // Drops any origin left on the title, as this detail supplies none.
    t->Liquidacao.Origem.clear();
    t->ValorRecebido = pago;
    t->ValorPago = pago;
    t->SetCarteira(r.text("carteira"));
    t->SetNossoNumero(r.text("nossoNumero"));
}
