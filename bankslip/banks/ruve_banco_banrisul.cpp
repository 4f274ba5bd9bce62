// Banrisul: identity, ASBACE check digits, barcode, printed fields and the CNAB 400 remittance.
#include "bankslip/banks/ruve_banco_banrisul.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_bancos_asbace.h"

#include "bankslip/banks/ruve_banco_banrisul_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

// Sets up the bank's code tables and record layouts in the constructor, then turns titles and the
// assignor's data into the barcode's free field, the printed number and code, and the bank's own
// fields of the CNAB 400 header and detail. The number and the free field get their check digits
// from the same ASBACE routine, over text already cut to its fixed widths. camadaNova(), which
// follows the file layout version, decides how the beneficiary code is split. The detail works on
// local copies of the instructions and codes, so defaults chosen for the file are not written back
// to the title. Amounts and day counts that do not fit their fields raise ERUVeBoleto.
TALVEX_BANCO(cobBanrisul, TRUVeBanrisul, 41);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBanrisul, 400, "02 03 04 06 07 08 09 10 11 12 13 14 15 16 18 19 20 21 22 23 25 26 30 31 32 33 34 40 41 42 43 44 45 46 47 68 69");
// AB: a payment still to be credited.
TALVEX_BANCO_OCORRENCIAS(cobBanrisul, 240, "02 03 04 05 06 07 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 30 AB");
// clang-format on

namespace talvex::bankslip {
namespace {

// An optional amount: its digits when it is above zero, blanks otherwise; a value too wide is refused.
QString banrisulOpcional(long double valor, int largura, const char* campo) {
    // Works in whole cents, so the test for zero comes after rounding: 12.34 gives 1234, while
    // 0.004 rounds to 0 and is left blank like a negative amount.
    const qint64 escalado = qint64(std::nearbyint(valor * 100.0L));
    if (escalado <= 0)
        return QString();
    const QString digitos = fitLeft(QString::number(escalado), largura);
    // The width is tested on the number itself, since the fitted text can't show that something
    // was too long.
    if (QString::number(escalado).size() > largura)
        throw ERUVeBoleto(QStringLiteral("Registro Banrisul, campo %1: valor %2 não cabe em %3 posições")
                              .arg(QLatin1String(campo), digitos)
                              .arg(largura));
    return digitos;
}

// Days from the due date to a later date, for a field of the given width; a count that does not fit is
// refused, a shorter one would send another instruction to the bank.
QString banrisulDias(const QDate& vencimento, const QDate& data, int largura, const char* campo) {
    // Does not test the sign: callers first make sure with depoisDoVencimento that the date is
    // later, so the count is at least 1. In a field of two positions 99 passes and 100 is refused.
    const qint64 dias = vencimento.daysTo(data);
    const QString texto = fitLeft(QString::number(dias), largura);
    if (QString::number(dias).size() > largura)
        throw ERUVeBoleto(QStringLiteral("%1 de %2 dias não cabe no campo de %3 posições do Banrisul")
                              .arg(QLatin1String(campo))
                              .arg(dias)
                              .arg(largura));
    return texto;
}

// The comparison is strict: a date equal to the due date counts as no term at all, as does an
// unset date on either side.
bool depoisDoVencimento(const QDate& data, const QDate& vencimento) {
    return data.isValid() && vencimento.isValid() && data > vencimento;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;
using O = TRUVeTipoOcorrencia;

// The tables are function-local statics because the object keeps only their addresses. They are
// built once, shared by every instance and must outlive them all; a plain local here would leave
// dangling pointers.
TRUVeBanrisul::TRUVeBanrisul(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const std::vector<EspecieDocumento> siglas = {
        {"DM", "02"}, {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"}, {"LC", "07"},
        {"NP", "12"}, {"PC", "22"},  {"CC", "31"}, {"BDP", "32"}, {"OUTROS", "99"}};
    static const TabelaEspecies especies{.linhas = siglas, .fora = "02", .apara = true};
    fpEspecies240 = &especies;
    static const TabelaOcorrenciasRemessa movimentos240 = {
        .linhas = {{O::toRemessaAlterarJurosMora, 12},
                   {O::toRemessaAlterarMulta, 14},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 18},
                   {O::toRemessaCancelarInstrucaoProtesto, 19},
                   {O::toRemessaOutrasOcorrencias, 31}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos240 = &movimentos240;
    using O = TRUVeTipoOcorrencia;
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaSustarProtesto, 10}, {O::toRemessaAlterarNumeroDiasProtesto, 16}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    // Both pointers share one table, so a row added above changes both uses.
    fpOcorrenciasRemessa = fpMovimentos400 = &remessas;
    fpRetornoDetalhe400 = &banrisul::retornoDetalhe400();
    fpRetornoSegmentoT240 = &banrisul::retornoSegmentoT240();
    fpRetornoSegmentoU240 = &banrisul::retornoSegmentoU240();
    static const Tabelas400 tabelas400{&banrisul::header400(), &banrisul::detalhe400(),
                                       &banrisul::trailer400()};
    fpTabelas400 = &tabelas400;
    Identificar({.numero = 41, .digito = 8, .nome = "Banrisul", .tamanhoNossoNumero = 8});
    Identificar({.tamanhoAgencia = 4, .tamanhoConta = 12, .tamanhoCarteira = 1});
    Identificar({.versaoArquivo = 40, .versaoLote = 20});
    fpCodigosMoraAceitos = QStringLiteral("0123");
    // Clears first so that only this bank's service lines remain, whatever the list held before.
    fpOrientacoesBanco.clear();
    fpOrientacoesBanco.append(QStringLiteral("SAC       BANRISUL - 0800 646 1515\r\n"
                                             "OUVIDORIA BANRISUL - 0800 644 2200"));
    fpAgenciaDVObrigatorio = false;
    // Segment R is limited to titles with a fine, which is why CompletarSegmentos240 has to accept
    // a null record for it.
    fpTitulosComSegmentoR240 = TitulosComSegmentoR240::ComMulta;
}

QString TRUVeBanrisul::CalculaDigitosChaveASBACE(const QString& ChaveSemDigitos) {
    return asbace::digitosChave(ChaveSemDigitos);
}

// The digits are computed over the eight fitted characters, not over the number as typed:
// "12345678" gives "12345678." and two digits. Segment P of the CNAB 240 remittance takes this
// same text, so a change of format here reaches the file as well as the print.
QString TRUVeBanrisul::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const QString nosso = fitLeft(RUVeTitulo->NossoNumero(), 8);
    return nosso + QLatin1Char('.') + CalculaDigitosChaveASBACE(nosso);
}

QString TRUVeBanrisul::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    // In the newer layouts a code of 13 characters already starts with the branch and is returned
    // as it is; a shorter one gets the branch in front.
    if (camadaNova())
        return c->CodigoCedente.size() == 13 ? c->CodigoCedente : c->Agencia() + c->CodigoCedente;
    QString campo = c->Agencia().left(4);
    if (!c->AgenciaDigito.isEmpty())
        campo += QLatin1Char('-') + c->AgenciaDigito;
    // Seven digits and two check digits.
    static const CnabRecordLayout partes(
        "Banrisul código do beneficiário", 9,
        {{"codigo", 1, 7, CnabKind::Alpha}, {"digitos", 8, 2, CnabKind::Alpha}});
    // Older layouts split the code by position: branch 1234 with digit 5 and code 123456789 print
    // as "1234-5/1234567-89". Without a branch digit its hyphen is dropped too.
    const CnabPartesValor codigo(partes, c->CodigoCedente);
    return campo + QLatin1Char('/') + codigo.text("codigo") + QLatin1Char('-') + codigo.text("digitos");
}

QString TRUVeBanrisul::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The new layouts' code of 13: the branch before the seven digits and two check digits.
    static const CnabRecordLayout comAgencia("Banrisul código do beneficiário com agência", 13,
                                             {{"agencia", 1, 4, CnabKind::Alpha},
                                              {"codigo", 5, 7, CnabKind::Alpha},
                                              {"digitos", 12, 2, CnabKind::Alpha}});
    // With a 13-character code the first four are the branch and must be skipped: "1234567890123"
    // yields "5678901", where taking the first seven digits would give "1234567".
    const QString codigo = camadaNova() && c->CodigoCedente.size() == 13
                               ? onlyDigits(CnabRecordReader(comAgencia, c->CodigoCedente).text("codigo"))
                               : onlyDigits(c->CodigoCedente).left(7);
    // Adds up to 23 digits: 1 + 1 + 4 + 7 + 8 + 2. Client issue, branch 1234, code 1234567 and
    // number 12345678 give "21123412345671234567840"; the two check digits, computed over all of
    // it, complete the 25 positions of the free field.
    const QString livre = QLatin1String(c->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? "2" : "1") +
                          QLatin1Char('1') + fitLeft(c->Agencia().trimmed().left(4), 4) + fitLeft(codigo, 7) +
                          fitLeft(RUVeTitulo->NossoNumero(), 8) + QStringLiteral("40");
    return livre + CalculaDigitosChaveASBACE(livre);
}

void TRUVeBanrisul::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The date comes from the boleto's own clock, not directly from the system, and the header is
    // record 1 of the file.
    w.set("agenciaCodigo", c->Agencia().trimmed().left(4) + onlyDigits(c->CodigoCedente))
        .set("nome", c->Nome)
        .setDate("data", boleto()->Now().date())
        .setCount("sequencial", 1);
}

void TRUVeBanrisul::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QDate vencimento = t->Vencimento();
    // The values the bank expects where the title leaves a field open; the title itself keeps what it holds.
    const QString codigoMora =
        t->CodigoMora().trimmed().isEmpty() ? QStringLiteral("0") : t->CodigoMora().trimmed();
    QString instrucao1 = t->Instrucao1.trimmed();
    QString dias;
    // Protest takes precedence over write-off, as there is a single day count for both. Due on the
    // 10th with protest on the 20th of the same month gives instruction 09, unless the title has
    // its own, and 10 days. With neither date later than the due date, 23 is used whatever the
    // title holds, and the days stay empty.
    if (depoisDoVencimento(t->DataProtesto(), vencimento)) {
        if (instrucao1.isEmpty())
            instrucao1 = QStringLiteral("09");
        dias = banrisulDias(vencimento, t->DataProtesto(), 2, "Prazo de protesto");
    } else if (depoisDoVencimento(t->DataBaixa, vencimento)) {
        if (instrucao1.isEmpty())
            instrucao1 = QStringLiteral("15");
        dias = banrisulDias(vencimento, t->DataBaixa, 2, "Prazo de baixa");
    } else {
        instrucao1 = QStringLiteral("23");
    }
    QString instrucao2 = t->Instrucao2.trimmed();
    // A fine asks for instruction 18 only where the title left the second instruction blank.
    if (t->PercentualMulta > 0 && instrucao2.isEmpty())
        instrucao2 = QStringLiteral("18");

    using C = TRUVeCaracTitulo;
    using E = TRUVeResponEmissao;
    const QString nosso = fitLeft(t->NossoNumero(), 8);
    // The field has one decimal, while the helper multiplies by 100, hence the division by 10: 2%
    // becomes 0.2 and then 20. The limit is 99.9, as 100% would need four digits.
    const QString multa =
        t->PercentualMulta > 0 ? banrisulOpcional(t->PercentualMulta / 10.0L, 3, "multa") : QString();

    // The last argument of codigoDoValor is the code for values outside its list, such as "08" for
    // an issue mode other than the two named. The postcode is filled with zeros on the right:
    // "90010" becomes "90010000" and an empty one eight zeros.
    w.set("agenciaCodigo", c->Agencia().trimmed().left(4) + onlyDigits(c->CodigoCedente))
        .set("nossoNumero", nosso)
        .set("digitosNossoNumero", CalculaDigitosChaveASBACE(nosso))
        .set("mensagem", t->Mensagem.value(0))
        .set("caracteristica",
             codigoDoValor({{C::tcVinculada, "C"}, {C::tcVendor, "F"}}, t->CaracTitulo, "1"))
        .set("tipoDocumento",
             codigoDoValor({{E::tbBancoEmite, "06"}, {E::tbBancoReemite, "04"}}, c->ResponEmissao, "08"))
        .set("instrucao1", instrucao1)
        .set("instrucao2", instrucao2)
        .set("codigoMora", codigoMora.left(1))
        .set("mora", banrisulOpcional(t->ValorMoraJuros, 12, "juros"))
        .set("dataDesconto",
             t->DataDesconto.isValid() ? t->DataDesconto.toString(QStringLiteral("ddMMyy")) : QString())
        .set("desconto", banrisulOpcional(t->ValorDesconto.toLongDouble(), 13, "desconto"))
        .set("iof", banrisulOpcional(t->ValorIOF.toLongDouble(), 13, "IOF"))
        .set("abatimento", banrisulOpcional(t->ValorAbatimento.toLongDouble(), 13, "abatimento"))
        .set("multa", multa)
        .set("diasMora", depoisDoVencimento(t->DataMoraJuros, vencimento)
                             ? banrisulDias(vencimento, t->DataMoraJuros, 2, "Prazo de juros")
                             : QStringLiteral("00"))
        .set("cep", (onlyDigits(t->Sacado().CEP) + QStringLiteral("00000000")).left(8))
        .set("dias", dias);
}
