// HSBC: both products' title numbers, check characters and free fields, printed fields, the CNAB 400
// remittance of CSB titles and the code tables. The return readers are in ruve_banco_hsbc_retorno.cpp.
#include "bankslip/banks/ruve_banco_hsbc.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_bic_records.h"
#include "bankslip/banks/ruve_banco_hsbc_records.h"
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/tabela_ocorrencias.h"

#include <QHash>
#include <vector>

TALVEX_BANCO(cobHSBC, TRUVeBancoHSBC, 399);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobHSBC, 0, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 27 28 29 30 31 32 33 34 35 38 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

const std::vector<OcorrenciaRetorno>& hsbcOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = bic::ocorrenciasCom({
        {31, O::toRetornoLiquidadoPorConta,
         "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
        // The bank's file gives code 33 no text of its own.
        {33, O::toRetornoRecebimentoInstrucaoAlterarDados, nullptr},
        {38, O::toRetornoLiquidadoSemRegistro, "38-Liquidação de título não registrado - em dinheiro"},
    });
    return t;
}

// Names the title in error messages: the document number, or the title number when there is none.
QString hsbcTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento : t->NossoNumero();
}

// "ddmmyy", or zeros for a date before 2000 or none.
QString hsbcDataOuZeros(const QDate& d) {
    // Both outcomes are six characters long, which the 13-position fine field in
    // CompletarDetalhe400 counts on. 1 January 2000 itself is still written, as 010100.
    return d.isValid() && d >= QDate(2000, 1, 1) ? d.toString(QStringLiteral("ddMMyy"))
                                                 : QStringLiteral("000000");
}

// Scales by 100 and rounds to a whole number. CompletarDetalhe400 uses it for the fine's
// percentage, so 2.5% becomes 250, two decimals implied.
qint64 centavos(long double valor) {
    return qRound64(double(valor * 100));
}

// A type without a code of its own has none: it is no confirmed entry. Codes 16 and 99 read as the types
// of 06 and 03; code 16's own type answers only the way back.
const TabelaOcorrenciasRetorno& hsbcOcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t = {
        .linhas = hsbcOcorrencias(),
        .codigoFora = nullptr,
        .descricaoFora = nullptr,
        .lidos = {{16, O::toRetornoLiquidado}, {99, O::toRetornoRegistroRecusado}},
        .descricaoDoCodigo = true,
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The tables built here are static because the object keeps their addresses, which must stay valid
// after the constructor returns. All instances share them, so nothing in them may depend on one
// slip or its owner.
TRUVeBancoHSBC::TRUVeBancoHSBC(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpOcorrenciasRetorno = &hsbcOcorrenciasRetorno();
    // Bradesco's CNAB 400 codes, written as they are read.
    static const TabelaOcorrenciasRemessa remessas{.linhas = movimentos::bradesco400().linhas,
                                                   .comuns = remessaPadrao()};
    fpOcorrenciasRemessa = &remessas;
    static const std::vector<EspecieDocumento> siglas = {{"DP", "01"}, {"NP", "02"}, {"NS", "03"},
                                                         {"RC", "05"}, {"DS", "10"}, {"SD", "08"},
                                                         {"CE", "09"}, {"PD", "98"}};
    static const TabelaEspecies especies{.linhas = siglas, .apara = true};
    fpEspecies400 = &especies;
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout deste banco.");
    fpRetornoDetalhe400 = &hsbc::retornoDetalhe();
    fpRetornoSegmentoT240 = &hsbc::retornoSegmentoT();
    fpRetornoSegmentoU240 = &hsbc::retornoSegmentoU();
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Valores;
    fpSegmentoSemTipoRegistro240 = true;
    Identificar({.numero = 399, .digito = 9, .nome = "HSBC", .tamanhoNossoNumero = 13});
    Identificar({.tamanhoAgencia = 4, .tamanhoConta = 5, .tamanhoCarteira = 3});
    static const Tabelas400 tabelas400{&hsbc::header(), &hsbc::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
    fpMotivosRejeicao = bradescoFamilia::motivos(bradescoFamilia::Banco::HSBC, TRUVeLayoutRemessa::c400);
}

// Blanks around the wallet and its case do not matter, and a number is compared by value: " csb "
// and "01" both give 1. An empty wallet, another text or another number gives 0, and each caller
// decides what to do with that.
int TRUVeBancoHSBC::produto(const QString& carteira) {
    const QString c = carteira.trimmed().toUpper();
    if (c == QLatin1String("CSB"))
        return 1;
    if (c == QLatin1String("CNR"))
        return 2;
    bool ok = false;
    const int n = c.toInt(&ok);
    return ok && (n == 1 || n == 2) ? n : 0;
}

// An empty wallet is refused because the length depends on it. A wallet that is filled in but
// unknown is not refused here; DefineCampoLivreCodigoBarras and CompletarDetalhe400 do that.
int TRUVeBancoHSBC::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&) {
    if (Carteira.trimmed().isEmpty())
        throw ERUVeException(
            QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
    return produto(Carteira) == 1 ? 5 : 13;
}

// fpModulo is shared with nossoNumeroCSB, which sets its MultiplicadorFinal to 7, so the standard
// setup is asked for on each call and not taken as still in place.
int TRUVeBancoHSBC::digito(const QString& texto) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = texto;
    fpModulo.Calcular();
    return fpModulo.DigitoFinal();
}

// Builds the result in two passes: the first digit is taken over the number alone, the last over a
// sum of the number with that digit and a 4 appended, the cedente code and the due date read as a
// ddMMyy number. If n is 0000000000123, the first digit 5, the code 1234567 and the date
// 04/07/2008, the sum is 12354 + 1234567 + 40708 = 1287629, and the last digit is computed on that
// text.
QString TRUVeBancoHSBC::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    const QString n = fitLeft(RUVeTitulo->NossoNumero().right(13), 13);
    const QString d1 = QString::number(digito(n));
    bool ok = false;
    const QString codigo = onlyDigits(boleto()->Cedente()->CodigoCedente);
    // The conversion fails for a code without digits and for one too large for 64 bits, and both
    // end in the exception below. As onlyDigits leaves no sign, the value is never negative.
    const qint64 cedente = codigo.toLongLong(&ok);
    if (!ok)
        throw ERUVeBoleto(
            QStringLiteral("Código do cedente \"%1\" inválido para o HSBC: o dígito do CNR soma o "
                           "código como número.")
                .arg(boleto()->Cedente()->CodigoCedente));
    // A title without due date weighs the zero date, 30/12/1899.
    const QDate vencimento =
        RUVeTitulo->Vencimento().isValid() ? RUVeTitulo->Vencimento() : QDate(1899, 12, 30);
    // Fifteen digits at most: the bank's digit is defined on no longer sum.
    const qint64 limite = 999999999999999LL;
    // The code is compared with the limit before anything is added: one close to the 64-bit
    // maximum would overflow the sum, and signed overflow is undefined. Such a code yields limite
    // + 1, which fails the check below like any other sum that is too long.
    const qint64 soma = cedente > limite ? limite + 1
                                         : (n + d1 + QLatin1Char('4')).toLongLong() + cedente +
                                               vencimento.toString(QStringLiteral("ddMMyy")).toLongLong();
    if (soma > limite)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: o código do cedente %2 torna a soma do dígito do CNR maior que "
                           "15 dígitos.")
                .arg(hsbcTitulo(RUVeTitulo), codigo));
    return d1 + QLatin1Char('4') + QString::number(digito(QString::number(soma)));
}

// Used for the printed number, the barcode and the remittance alike, so the three agree on the
// same base and digit.
QString TRUVeBancoHSBC::nossoNumeroCSB(TRUVeTitulo* RUVeTitulo) {
    const QString nosso = RUVeTitulo->NossoNumero();
    // A number of more than five characters is taken to carry its prefix already, and its last ten
    // are the base. A shorter one is put after the Convenio: 12345 and 00678 give 1234500678.
    const QString base = nosso.size() > 5
                             ? nosso.right(10)
                             : fitLeft(boleto()->Cedente()->Convenio.trimmed(), 5) + nosso.right(5);
    fpModulo.CalculoPadrao();
    // Must follow CalculoPadrao, which prepares the standard calculation; the CSB digit departs
    // from it in this multiplier limit.
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = base;
    fpModulo.Calcular();
    return base.right(10) + QString::number(fpModulo.DigitoFinal());
}

// 1 February 2008 is day 32 and gives "0328"; 31 December 2008, in a leap year, gives "3668". With
// one digit for the year, dates ten years apart can come out the same. The zero padding keeps the
// text at four characters, which the CNR free field relies on.
QString TRUVeBancoHSBC::CalcularDataJuliana(const QDate& Data) {
    if (!Data.isValid())
        return QStringLiteral("0000");
    return QStringLiteral("%1").arg(Data.dayOfYear(), 3, 10, QLatin1Char('0')) +
           QString::number(Data.year()).right(1);
}

// The CSB number comes without a hyphen. Every other wallet, an unknown one included, takes the
// CNR form with a hyphen before the check characters, and may raise the exceptions of
// CalcularDigitoVerificador.
QString TRUVeBancoHSBC::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    if (produto(RUVeTitulo->Carteira()) == 1)
        return nossoNumeroCSB(RUVeTitulo);
    return RUVeTitulo->NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

// A null title is accepted and gives the cedente code alone, as for a wallet other than CSB.
QString TRUVeBancoHSBC::MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    if (RUVeTitulo && produto(RUVeTitulo->Carteira()) == 1)
        return c->Agencia() + QLatin1Char('-') + c->CodigoCedente;
    return c->CodigoCedente;
}

// Both forms add up to 25 positions: 11 + 4 + 5 + 2 + 3 for CSB and 7 + 13 + 4 + 1 for CNR.
// Changing the width of one part moves those after it in the barcode.
QString TRUVeBancoHSBC::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    switch (produto(RUVeTitulo->Carteira())) {
    case 1:
        return fitLeft(nossoNumeroCSB(RUVeTitulo), 13).right(11) + fitLeft(onlyDigits(c->Agencia()), 4) +
               fitLeft(onlyDigits(c->Conta()), 5) + fitLeft(onlyDigits(c->ContaDigito), 2) +
               QStringLiteral("001");
    case 2:
        // A title without due date still gets a barcode here, with "0000" in the date's place.
        return fitLeft(c->CodigoCedente.trimmed(), 7) + fitLeft(RUVeTitulo->NossoNumero().right(13), 13) +
               CalcularDataJuliana(RUVeTitulo->Vencimento()) + QLatin1Char('2');
    default:
        throw ERUVeException(
            QStringLiteral("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
    }
}

void TRUVeBancoHSBC::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString agencia = onlyDigits(c->Agencia());
    // The account is reduced to digits but its check digit is written as registered, so a letter
    // there is kept; the barcode field, by contrast, passes it through onlyDigits.
    w.set("agencia", agencia)
        .set("agencia2", agencia)
        .set("contaDigito", onlyDigits(c->Conta()) + c->ContaDigito);
}

// The checks made here come before the first field is set, so a title they refuse leaves the
// record as it was received.
void TRUVeBancoHSBC::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    // The record is the CSB one: a CNR title has no place of its own in it.
    if (produto(RUVeTitulo->Carteira()) != 1)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a remessa CNAB 400 do HSBC leva só títulos da carteira CSB; "
                           "a carteira \"%2\" não é enviada em arquivo.")
                .arg(hsbcTitulo(RUVeTitulo), RUVeTitulo->Carteira()));
    const QString ocorrencia = TipoOcorrenciaToCodRemessa(RUVeTitulo->OcorrenciaOriginal.Tipo);
    const QString instrucao1 = RUVeTitulo->Instrucao1.trimmed();
    const double multa = RUVeTitulo->PercentualMulta;
    // Without either date the count is 0. An interest date before the due date makes it negative,
    // and the check below then refuses the title whichever instruction it has.
    const qint64 diasMora = RUVeTitulo->DataMoraJuros.isValid() && RUVeTitulo->Vencimento().isValid()
                                ? RUVeTitulo->Vencimento().daysTo(RUVeTitulo->DataMoraJuros)
                                : 0;
    // Computed in whole cents: 2% of 1,000.00 is 100000 * 2 / 100 = 2000, that is 20.00.
    const qint64 valorMulta = qRound64(double(currencyToCents(RUVeTitulo->ValorDocumento())) * multa / 100);
    const QString percentual = fitLeft(QString::number(centavos(multa)), 4);
    const QString dias = fitLeft(QString::number(diasMora), 3);
    // One field serves for the rebate or the fine, and the first case that matches takes it: with
    // occurrence 04 or 05 and a rebate, the fine is not written. When no case matches it stays all
    // zeros. The fine layouts each total 13: date 6 + percentage 4 + 3 blanks, value 10 + days 3,
    // value 10 + "000", or 6 blanks + percentage 4 + days 3.
    QString multaOuAbatimento = QString(13, QLatin1Char('0'));
    if ((ocorrencia == QLatin1String("04") || ocorrencia == QLatin1String("05")) &&
        RUVeTitulo->ValorAbatimento > Currency(0))
        multaOuAbatimento = fitLeft(QString::number(currencyToCents(RUVeTitulo->ValorAbatimento)), 13);
    else if ((instrucao1 == QLatin1String("15") || instrucao1 == QLatin1String("16")) && multa > 0)
        multaOuAbatimento = hsbcDataOuZeros(RUVeTitulo->DataMoraJuros) + percentual + QStringLiteral("   ");
    else if (instrucao1 == QLatin1String("22") && multa > 0)
        multaOuAbatimento = fitLeft(QString::number(valorMulta), 10) + dias;
    else if (instrucao1 == QLatin1String("24") && multa > 0)
        multaOuAbatimento = fitLeft(QString::number(valorMulta), 10) + QStringLiteral("000");
    else if ((instrucao1 == QLatin1String("73") || instrucao1 == QLatin1String("74")) && multa > 0)
        multaOuAbatimento = QStringLiteral("      ") + percentual + dias;
    // Any other length means a part did not keep its width, which would displace the digits after
    // it, so the title is refused and no misread fine is sent.
    if (multaOuAbatimento.size() != 13 || diasMora < 0)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a multa pedida (%2%, %3 dias) não cabe no campo de 13 posições "
                           "do HSBC.")
                .arg(hsbcTitulo(RUVeTitulo))
                .arg(multa)
                .arg(diasMora));
    // Blanks mean no protest date was given, which differs from "00", a protest date equal to the
    // due date.
    QString diasProtesto = QStringLiteral("  ");
    if (RUVeTitulo->DataProtesto().isValid()) {
        // QDate::daysTo gives 0 when the due date is invalid, so such a title passes the range
        // check with 0 days.
        const qint64 d = RUVeTitulo->Vencimento().daysTo(RUVeTitulo->DataProtesto());
        if (d < 0 || d > 99)
            throw ERUVeBoleto(
                QStringLiteral("Título %1: %2 dias de protesto não cabem nos dois dígitos do arquivo do "
                               "HSBC.")
                    .arg(hsbcTitulo(RUVeTitulo))
                    .arg(d));
        diasProtesto = fitLeft(QString::number(d), 2);
    }
    const QString dataDesconto = hsbcDataOuZeros(RUVeTitulo->DataDesconto);
    // Punctuation is removed first, because the code is split into its main part and suffix by
    // position.
    const CnabPartesValor cep(cnabPartesCep(), onlyDigits(s.CEP));
    const QString agencia = onlyDigits(c->Agencia());
    // The wallet check above leaves only CSB titles here, so nossoNumero is the base with its
    // single digit. The address parts are joined with no space between them, and `emissao` is
    // blank only when the client issues the slip; any other setting gives "S".
    w.set("agencia", agencia)
        .set("agencia2", agencia)
        .set("contaDigito", onlyDigits(c->Conta()) + c->ContaDigito)
        .set("nossoNumero", onlyDigits(MontarCampoNossoNumero(RUVeTitulo)))
        .set("dataDesconto1", dataDesconto)
        .setAmount("desconto1", RUVeTitulo->ValorDesconto)
        .set("dataDesconto2", dataDesconto)
        .setAmount("desconto2", RUVeTitulo->ValorDesconto)
        .set("instrucao1", instrucao1)
        .set("instrucao2", RUVeTitulo->Instrucao2.trimmed())
        .set("dataDesconto", dataDesconto)
        .set("multaOuAbatimento", multaOuAbatimento)
        .set("endereco", s.Logradouro + s.Numero + s.Complemento)
        .set("cep", cep.view("cep"))
        .set("cepSufixo", cep.view("sufixo"))
        .set("avalista", s.SacadoAvalista.NomeAvalista)
        .set("emissao", c->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? " " : "S")
        .set("diasProtesto", diasProtesto);
}
