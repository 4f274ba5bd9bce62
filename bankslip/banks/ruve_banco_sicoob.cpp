// Sicoob: identity, nosso número, barcode and the CNAB 400 remittance.
#include "bankslip/banks/ruve_banco_sicoob.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_sicoob_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_sicoob_registros.h"
#include <QRegularExpression>

// Sets up Sicoob collection: the constructor hands the frame its settings and tables, and the
// overrides work out the nosso número, its check digit, the barcode and the CNAB 400 header and
// detail. The check digit is the shared step, as the printed number, the barcode and the detail
// record take it from CalcularDigitoVerificador. The layout version steers that step, since 810
// means the stored number already holds its digit. Agency and client code are read from the
// component's assignor, which has to be filled in before a digit or a barcode is asked for.
TALVEX_BANCO(cobBancoob, TRUVeBancoSicoob, 756);
TALVEX_BANCO(cobBancoSicoob, TRUVeBancoSicoob);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoob, 0, "02 03 04 05 06 07 08 09 10 11 12 13 14 15 17 19 20 21 22 23 24 25 26 27 28 30 33 37 38 39 40 42 43 44 45 48 50 51 52 53 54 55 56 60 80 96 97 98 99");
// Repeats the list above code for code, because both collection kinds run on the same class; a
// code added to one belongs in the other too.
TALVEX_BANCO_OCORRENCIAS(cobBancoSicoob, 0, "02 03 04 05 06 07 08 09 10 11 12 13 14 15 17 19 20 21 22 23 24 25 26 27 28 30 33 37 38 39 40 42 43 44 45 48 50 51 52 53 54 55 56 60 80 96 97 98 99");
// clang-format on

namespace talvex::bankslip::sicoob {} // namespace talvex::bankslip::sicoob

namespace talvex::bankslip {
namespace {

// Weights 3, 1, 9, 7 from the left over agency (4), client code (10) and number (7).
const char kSicoobPesos[] = "319731973197319731973";

// The text from its first character that is not a zero; zeros alone give "".
QString sicoobWithoutLeadingZeros(QString text) {
    // Compiled once and kept. The anchor limits it to the run of zeros at the front: "0012030"
    // gives "12030".
    static const QRegularExpression zeros(QStringLiteral("^0+"));
    return text.remove(zeros);
}

// The client code in its barcode width: leading zeros give way first, a code with more significant digits
// than the width is refused rather than cut into another client's code.
QString sicoobClientCode(const QString& codigo, int largura) {
    // Trimmed first, since a leading blank would hide the zeros from the anchored pattern. For
    // width 7, "0001234567" comes down to "1234567" and fits, while "0012345678" keeps eight
    // digits and throws.
    const QString significativo = sicoobWithoutLeadingZeros(codigo.trimmed());
    if (significativo.size() > largura)
        throw ERUVeBoleto(
            QStringLiteral("Código do beneficiário \"%1\" não cabe em %2 dígitos no código de barras")
                .arg(codigo.trimmed())
                .arg(largura));
    return fitLeft(significativo, largura);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;
using O = TRUVeTipoOcorrencia;

// The base members receive the addresses of the tables, not copies. That is why the tables built
// here are static: they are shared by the instances of the class and must outlive them.
TRUVeBancoSicoob::TRUVeBancoSicoob(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpSegmentoSemTipoRegistro240 = true;
    // A refused entry's motives come in a segment W right after its T.
    fpOutrosSegmentosSemU240 = true;
    static const TabelaOcorrenciasRemessa movimentos240 = {
        .linhas = {{O::toRemessaConcederDesconto, 7},
                   {O::toRemessaCancelarDesconto, 8},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaCancelarInstrucaoProtesto, 11},
                   {O::toRemessaAlterarJurosMora, 12},
                   {O::toRemessaDispensarJuros, 13},
                   {O::toRemessaAlterarMulta, 14},
                   {O::toRemessaDispensarMulta, 15},
                   {O::toRemessaAlterarPrazoLimiteRecebimento, 19},
                   {O::toRemessaDispensarPrazoLimiteRecebimento, 20},
                   {O::toRemessaAlterarDadosPagador, 23},
                   {O::toRemessaAlterarOutrosDados, 31},
                   {O::toRemessaOutrasOcorrencias, 31},
                   {O::toRemessaNegativacaoSemProtesto, 45}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos240 = &movimentos240;
    using O = TRUVeTipoOcorrencia;
    // These are the CNAB 400 codes, which differ from the CNAB 240 ones for the same type: waiving
    // interest is 11 here and 13 there, a change of payer data 12 here and 23 there.
    // CompletarDetalhe400 looks its code up in this table.
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaDispensarJuros, 11},
                   {O::toRemessaAlterarDadosPagador, 12},
                   {O::toRemessaOutrasOcorrencias, 31},
                   {O::toRemessaBaixaporPagtoDiretoCedente, 34}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
    static const TabelaEspecies especies{
        .linhas = {{"CPR", "99"}, {"BDP", "32"}}, .comuns = especiesPadrao240(), .fora = "99"};
    fpEspecies240 = &especies;
    fpRetornoDetalhe400 = &RetornoDetalhe400();
    // Nine is the longest number CalcularTamMaximoNossoNumero allows, the one of wallet 9; the
    // other wallets get 7 or 8.
    Identificar({.numero = 756, .nome = "SICOOB", .tamanhoNossoNumero = 9});
    Identificar({.tamanhoConta = 12, .tamanhoCarteira = 1, .versaoArquivo = 81});
    Identificar({.versaoLote = 40, .codigosMora = "0123"});
    fpOcorrenciasRetorno = &sicoob::tabelaOcorrencias();
    fpMotivosRejeicao = &sicoob::tabelaMotivos();
    static const Tabelas400 tabelas400{&sicoob::header400(), &sicoob::detalhe400()};
    fpTabelas400 = &tabelas400;
    // Filled by position with pointers of one type, so two swapped entries would still compile and
    // write the wrong record. Segment S is not among them; SegmentosSeguintes240 adds it itself.
    static const Tabelas240 tabelas240{&sicoob::headerArquivo240(), &sicoob::headerLote240(),
                                       &sicoob::segmentoP240(),     &sicoob::segmentoQ240(),
                                       &sicoob::segmentoR240(),     &sicoob::trailerLote240(),
                                       &sicoob::trailerArquivo240()};
    fpTabelas240 = &tabelas240;
}

// Wallets 1 to 5 take 7 digits, or 8 under version 810, where the check digit is part of the
// number. Wallet 9 takes 9 under any version, and everything else, an empty wallet included, falls
// to 7.
int TRUVeBancoSicoob::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&) {
    const qint64 carteira = integerOrZero(Carteira);
    if (carteira >= 1 && carteira <= 5)
        return LayoutVersaoArquivo() == 810 ? 8 : 7;
    return carteira == 9 ? 9 : 7;
}

// Weighted sum modulo 11 over agency, client code and number. Agency "0001", client 12345 and
// number 21 make "000100000123450000021"; the products add up to 81, 81 % 11 is 4, and the digit
// is 11 - 4 = 7. Version 810 returns an empty text, so callers can append the result without
// asking for the version.
QString TRUVeBancoSicoob::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    if (LayoutVersaoArquivo() == 810)
        return QString();
    const QString nosso = RUVeTitulo->NossoNumero();
    // Version -81 counts positions from the left, so the zeros must stay: "0001237" gives "000123"
    // and its seventh character is left out of the sum.
    const QString numero = LayoutVersaoArquivo() == -81
                               ? fitLeft(nosso.left(6), 7)
                               : fitLeft(sicoobWithoutLeadingZeros(nosso).trimmed(), 7);
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString texto = fitLeft(cedente->Agencia(), 4) + fitLeft(cedente->CodigoCedente, 10) + numero;
    int soma = 0;
    // The widths 4, 10 and 7 add up to 21, one character for each weight. The loop indexes the
    // weights by the text's position, so a changed width needs a changed weight string.
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // QChar::isDigit also accepts digits of other scripts, whose code minus '0' is not their
        // value; the second test keeps the sum to ASCII digits.
        if (!c.isDigit() || c.unicode() > 127)
            throw ERUVeBoleto(
                QStringLiteral("Cálculo do dígito do nosso número: \"%1\" não é numérico").arg(texto));
        soma += (c.unicode() - '0') * (kSicoobPesos[i] - '0');
    }
    // Remainders 0 and 1 give 11 and 10, which do not fit one digit and become 0; remainders 2 to
    // 10 give 9 down to 1.
    const int digito = 11 - soma % 11;
    return QString::number(digito > 9 ? 0 : digito);
}

QString TRUVeBancoSicoob::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const QString nosso = RUVeTitulo->NossoNumero();
    if (LayoutVersaoArquivo() == 810)
        return nosso;
    // Stored as "21" in wallet 1 with check digit 7, the number reads "0000021-7".
    // CompletarSegmentos240 takes the dash out again for the record.
    return fitLeft(sicoobWithoutLeadingZeros(nosso), CalcularTamMaximoNossoNumero(RUVeTitulo->Carteira())) +
           QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoSicoob::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString& codigo = cedente->CodigoCedente;
    // The last character of the client code is shown as its digit: agency "0001" and code "12345"
    // read "0001/1234-5".
    return cedente->Agencia() + QLatin1Char('/') + codigo.left(codigo.size() - 1) + QLatin1Char('-') +
           codigo.right(1);
}

QString TRUVeBancoSicoob::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const QString carteira = RUVeTitulo->Carteira();
    // Compared as text, so "01" is refused like an empty wallet. The wallet opens the free field
    // and decides the order of what follows, so it is settled before anything is built.
    if (carteira != QLatin1String("1") && carteira != QLatin1String("3") && carteira != QLatin1String("9"))
        throw ERUVeBoleto(QStringLiteral("Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\"."));
    const qint64 cents = CentavosCodigoBarras(RUVeTitulo);
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Under version 810 the added digit is empty, as the number brings its own. Otherwise
    // "0000021" with digit 7 becomes "217".
    const QString numerado =
        sicoobWithoutLeadingZeros(RUVeTitulo->NossoNumero()) + CalcularDigitoVerificador(RUVeTitulo);
    const QString modalidade = fitLeft(cedente->Modalidade.trimmed(), 2);
    QString livre;
    if (carteira == QLatin1String("9")) {
        const QString cliente = cedente->CodigoTransmissao.trimmed().isEmpty() ? cedente->CodigoCedente
                                                                               : cedente->CodigoTransmissao;
        // Client 9, number 9 and modality 2 make 20 characters; with the wallet and four digits of
        // agency in front, the free field gets its 25.
        livre = sicoobClientCode(cliente, 9) + fitLeft(numerado.left(9), 9) + modalidade;
    } else {
        // The same 20 characters in another order: 2, 7, 8 and 3. Wallet 1, agency 0001, modality
        // 01, client 12345, number 21 with digit 7 and no instalment give
        // "1000101001234500000217001". An instalment of zero or less is written as 001.
        livre = modalidade + sicoobClientCode(cedente->CodigoCedente, 7) + fitLeft(numerado.left(8), 8) +
                fitLeft(QString::number(qMax(1, RUVeTitulo->Parcela())), 3);
    }
    return CodigoBarrasComCampoLivre(RUVeTitulo, cents,
                                     carteira + fitLeft(onlyDigits(cedente->Agencia()), 4) + livre);
}

void TRUVeBancoSicoob::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    w.set("servico", QStringLiteral("COBRANÇA"))
        .set("agencia", onlyDigits(cedente->Agencia()))
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("codigoCedente", cedente->CodigoCedente.trimmed())
        .set("nome", cedente->Nome)
        .setDate("data", boleto()->Now().date());
}

void TRUVeBancoSicoob::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    if (RUVeTitulo->Carteira().isEmpty())
        throw ERUVeBoleto(QStringLiteral("Carteira Inválida.\r\n"));
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    // Worked out before a field is set, so a number that is not numeric throws while the record is
    // still untouched.
    const QString digito = CalcularDigitoVerificador(RUVeTitulo);

    // The bank's remittance codes, and 31 for other data changed as well.
    using O = TRUVeTipoOcorrencia;
    const O tipo = RUVeTitulo->OcorrenciaOriginal.Tipo;
    const QString ocorrencia = tipo == O::toRemessaAlterarOutrosDados
                                   ? QStringLiteral("31")
                                   : codigoRemessa(*fpOcorrenciasRemessa, tipo);
    // Bradesco's codes; a kind without one goes trimmed.
    static const TabelaEspecies tabela{
        .comuns = especies::bradesco400(), .apara = true, .foraComoChave = true};
    // The messages run together without a separator: "A " and " B" become "AB".
    QString observacao;
    for (const QString& m : RUVeTitulo->Mensagem)
        observacao += m.trimmed();

    // The account field takes the last eight digits, so "123456789012" goes out as "56789012". An
    // instalment of zero or less counts as 1. Under version 810 the digit is empty and the nosso
    // número goes out as stored.
    w.set("inscricaoCedente", onlyDigits(cedente->CNPJCPF()))
        .set("agencia", cedente->Agencia())
        .set("agenciaDigito", cedente->AgenciaDigito.isEmpty() ? QStringLiteral("0") : cedente->AgenciaDigito)
        .set("conta", onlyDigits(cedente->Conta()).right(8))
        .set("contaDigito", cedente->ContaDigito)
        .set("usoEmpresa", RUVeTitulo->SeuNumero.trimmed())
        .set("nossoNumero", RUVeTitulo->NossoNumero() + digito)
        .setCount("parcela", RUVeTitulo->Parcela() > 0 ? RUVeTitulo->Parcela() : 1)
        .set("tipoEmissao", cedente->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? "2" : "1")
        .set("modalidade", cedente->Modalidade.trimmed())
        .set("ocorrencia", ocorrencia)
        .set("numeroDocumento", RUVeTitulo->NumeroDocumento.trimmed())
        .set("agenciaCobradora", cedente->Agencia())
        .set("agenciaCobradoraDigito", cedente->AgenciaDigito)
        .set("especie", codigoEspecie(tabela, RUVeTitulo->EspecieDoc))
        .set("aceite", RUVeTitulo->Aceite == TRUVeAceiteTitulo::atSim ? "1" : "0")
        .set("instrucao1", fitLeft(RUVeTitulo->Instrucao1.trimmed(), 2))
        .set("instrucao2", fitLeft(RUVeTitulo->Instrucao2.trimmed(), 2))
        .setAmount("multa", (long double)RUVeTitulo->PercentualMulta)
        .set("distribuicao", RUVeTitulo->CarteiraEnvio == TRUVeCarteiraEnvio::tceCedente ? "2" : "1")
        .set("endereco", sacado.Logradouro + QLatin1Char(' ') + sacado.Numero)
        .set("observacao", observacao)
        .setCount("diasProtesto", RUVeTitulo->DiasDeProtesto());
}
