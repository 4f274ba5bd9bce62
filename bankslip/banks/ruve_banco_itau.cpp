// Itaú: identity, DAC, barcode free field, remittance codes and the CNAB 240 segments.
#include "bankslip/banks/ruve_banco_itau.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"

#include "bankslip/banks/ruve_banco_itau_registros.h"
#include <QHash>

// Sets up the bank's widths, code tables and record layouts in the constructor, then derives from
// a title its check digit text, barcode free field, printed number and CNAB 240 segment values.
// The wallet decides which data enter the check digit and the free field. In CNAB 240,
// DefineMovimento240 stores the movement code that ComSegmentoR240 tests, so it has to run first
// for the same title. CompletarSegmentos240 then fills P, Q and, when given one, R, using the date
// and days that DefineDataProtestoNegativacao leaves in members. That shared state belongs to one
// title at a time.
TALVEX_BANCO(cobItau, TRUVeBancoItau, 341);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobItau, 400, "02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 23 24 25 26 27 28 29 30 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 51 52 53 54 55 56 57 59 60 61 62 63 64 65 69 71 72 73 74 75 76 77 78 79 80 82 83 85 86 87 88 89 90 91 92 93");
// The 400 list has 07, 59, 64, 65, 69, 71, 72, 73 and 76, which this one lacks, and this one adds
// 94. The return tables split the same codes between the layouts, so a new code has to be entered
// in both places.
TALVEX_BANCO_OCORRENCIAS(cobItau, 240, "02 03 04 05 06 08 09 10 11 12 13 14 15 16 17 18 19 20 21 23 24 25 26 27 28 29 30 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 51 52 53 54 55 56 57 60 61 62 63 74 75 77 78 79 80 82 83 85 86 87 88 89 90 91 92 93 94");
// clang-format on

namespace talvex::bankslip {
namespace {

// Wallets whose DAC covers only wallet and number.
bool itauCarteiraSemConta(const QString& carteira) {
    // The match is exact: a wallet with a blank or an extra zero is not found, and its check digit
    // then covers branch and account too.
    static const QStringList lista = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                      "112", "212", "166", "113", "126", "131", "145", "150", "168"};
    return lista.contains(carteira);
}

// Wallets whose slips the bank identifies by the company's own number: their barcode carries it and the
// client code the bank gave the company instead of branch and account.
bool itauCarteiraComCodigoCliente(const QString& carteira) {
    // Wallets 107 and 196 are also in the list that sends record 61 in CNAB 400. None of these
    // eight is in the list above.
    static const QStringList lista = {"106", "107", "122", "142", "143", "195", "196", "198"};
    return lista.contains(carteira);
}

// The digits of a free-field item that must fit its width; anything else is refused with the item named.
QString itauCampoNumerico(const QString& valor, int largura, const QString& nome, const QString& carteira) {
    // Surrounding blanks are dropped, but inner signs are not: "12.345" is refused because its
    // digits differ from the text, and nine digits are refused for a width of 8. An empty value
    // passes both tests, so a caller that needs the item has to check for it first.
    const QString v = valor.trimmed();
    if (onlyDigits(v) != v || v.size() > largura)
        throw ERUVeBoleto(
            QStringLiteral("Itaú, carteira %1: %2 \"%3\" deve ter até %4 dígitos, sem letras nem "
                           "sinais.")
                .arg(carteira, nome, valor)
                .arg(largura));
    // The size was checked above, so fitting to the width cannot cut off digits.
    return fitLeft(v, largura);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The fp pointers refer to static tables, which outlive the object and are shared by its
// instances. A table built as a plain local here would leave them dangling.
TRUVeBancoItau::TRUVeBancoItau(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    using O = TRUVeTipoOcorrencia;
    // Two codes per type. The first five rows have the same code in both columns and the rest
    // differ, so swapping the columns would go unnoticed for a write-off but not for a protest.
    static const OcorrenciaRemessaLayouts codigos[] = {
        {O::toRemessaBaixar, "02", "02"},
        {O::toRemessaConcederAbatimento, "04", "04"},
        {O::toRemessaCancelarAbatimento, "05", "05"},
        {O::toRemessaAlterarVencimento, "06", "06"},
        {O::toRemessaSustarProtesto, "18", "18"},
        {O::toRemessaCancelarInstrucaoProtesto, "10", "01"},
        {O::toRemessaProtestar, "01", "09"},
        {O::toRemessaAlterarSeuNumero, "01", "08"},
        {O::toRemessaAlterarUsoEmpresa, "01", "07"},
        {O::toRemessaNaoProtestar, "01", "10"},
        {O::toRemessaProtestoFinsFalimentares, "01", "11"},
        {O::toRemessaBaixaporPagtoDiretoCedente, "01", "34"},
        {O::toRemessaCancelarInstrucao, "01", "35"},
        {O::toRemessaAlterarVencSustarProtesto, "01", "37"},
        {O::toRemessaCedenteDiscordaSacado, "01", "38"},
        {O::toRemessaCedenteSolicitaDispensaJuros, "01", "47"},
        {O::toRemessaOutrasAlteracoes, "01", "31"},
        {O::toRemessaHibrido, "01", "71"},
    };
    fpCodigosRemessaLayouts = codigos;
    // Not interchangeable with the 400 list below: this one has CTR, CSG and CPS where the other
    // has CT, CS and PS, and BDP exists here alone. The numbers behind the paired abbreviations
    // are the same.
    static const std::vector<EspecieDocumento> siglas240 = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"}, {"CTR", "06"}, {"CSG", "07"},
        {"DS", "08"}, {"LC", "09"}, {"ND", "13"}, {"DD", "15"}, {"EC", "16"}, {"CPS", "17"}, {"BDP", "18"}};
    static const TabelaEspecies especies240{.linhas = siglas240, .fora = "99", .maiusculas = true};
    fpEspecies240 = &especies240;
    // The 400 kinds are compared as typed: the layout's codes are case-sensitive.
    static const std::vector<EspecieDocumento> siglas400 = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"}, {"CT", "06"}, {"CS", "07"},
        {"DS", "08"}, {"LC", "09"}, {"ND", "13"}, {"DD", "15"}, {"EC", "16"}, {"PS", "17"}};
    // An abbreviation without a row takes the code in fora: CTR, valid in CNAB 240, is not in this
    // list and becomes 99.
    static const TabelaEspecies especies400{.linhas = siglas400, .fora = "99", .apara = true};
    fpEspecies400 = &especies400;
    fpRetornoDetalhe400 = &RetornoDetalhe400();
    // Type 1 is the title's detail and type 3 the PIX line, which LerOutroRegistroRetorno400
    // reads.
    fpTiposRegistroRetorno400 = QStringLiteral("13");
    Identificar({.numero = 341, .digito = 7, .nome = "BANCO ITAU SA"});
    // EncerrarLeituraRetorno puts the number's width back to a literal 8 after a return; the two
    // values have to change together.
    Identificar({.tamanhoNossoNumero = 8, .tamanhoConta = 5, .tamanhoCarteira = 3});
    Identificar({.tamanhoDocumento = 10});
    fpPadraoCodigoCedente = "%A/%C-%c";
    fpLayoutVersaoArquivo = 40;
    fpLayoutVersaoLote = 30;
    fpDensidadeGravacao = QStringLiteral("0");
    // The weights run between 1 and 2 and start at 2, which gives the 2, 1, 2, 1 sequence of
    // modulo 10, the formula MontarCampoCalculoDigito selects.
    fpModuloMultiplicadorInicial = 1;
    fpModuloMultiplicadorFinal = 2;
    fpModuloMultiplicadorAtual = 2;
    fpCodigosMoraAceitos = QStringLiteral("123590919305");
    fpTabelas400 = &tabelasRemessa400();
    // The two null entries mean that this bank brings its own layouts for segments P, Q and R
    // alone.
    static const Tabelas240 tabelas240{nullptr, nullptr, &itauSegmentoP(), &itauSegmentoQ(),
                                       &itauSegmentoR()};
    fpTabelas240 = &tabelas240;
    fpAgenciaDVObrigatorio = false;
    fpPosicaoNossoNumeroRetorno = {41, 86};
    fpPosicaoCarteiraRetorno = {38, 83};
    // Built once, on the first construction, by adding two rows to a copy of the bank's table.
    // Code 49 is one of the movements that ComSegmentoR240 accepts.
    static const TabelaOcorrenciasRemessa remessas = [] {
        TabelaOcorrenciasRemessa r{.linhas = remessaItau(), .comuns = remessaPadrao()};
        r.linhas.push_back({TRUVeTipoOcorrencia::toRemessaAlterarOutrosDados, 49});
        r.linhas.push_back({TRUVeTipoOcorrencia::toRemessaHibrido, 71});
        return r;
    }();
    fpOcorrenciasRemessa = &remessas;
}

// Also selects modulo 10 in fpModulo, so the text and its formula are set together. For number
// 12345678, wallet 112 gives 11212345678, while wallet 109 with branch 1234 and account 56789
// gives 12345678910912345678. The account's own check digit is left out.
QString TRUVeBancoItau::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    fpModulo.FormulaDigito = TRUVeCalcDigFormula::frModulo10;
    const QString numero = fitLeft(RUVeTitulo->NossoNumero(), TamanhoMaximoNossoNum());
    if (itauCarteiraSemConta(RUVeTitulo->Carteira()))
        return RUVeTitulo->Carteira() + numero;
    const TRUVeCedente* cedente = boleto()->Cedente();
    return cedente->Agencia() + cedente->Conta() + RUVeTitulo->Carteira() + numero;
}

// Exposes the list used by the barcode, so a check made before printing agrees with
// DefineCampoLivreCodigoBarras.
bool TRUVeBancoItau::walletCarriesClientCode(const QString& carteira) {
    return itauCarteiraComCodigoCliente(carteira);
}

// Both paths build 25 positions. With a client code: wallet 3, number 8, company number 7, client
// code 5, check digit 1 and a zero. Otherwise: wallet 3, number 8, check digit 1, branch and
// account 10 and three zeros.
QString TRUVeBancoItau::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString carteira = RUVeTitulo->Carteira();
    if (itauCarteiraComCodigoCliente(carteira)) {
        // Tested here because itauCampoNumerico lets an empty value through.
        if (cedente->bankClientCode.trimmed().isEmpty())
            throw ERUVeBoleto(QStringLiteral("Itaú, carteira %1: informe no cadastro da conta o código do "
                                             "cliente fornecido pelo banco (5 dígitos); sem ele o boleto não "
                                             "pode ser pago.")
                                  .arg(carteira));
        const QString campo =
            carteira +
            itauCampoNumerico(RUVeTitulo->NossoNumero(), 8, QStringLiteral("o nosso número"), carteira) +
            itauCampoNumerico(RUVeTitulo->SeuNumero, 7, QStringLiteral("o seu número"), carteira) +
            itauCampoNumerico(cedente->bankClientCode, 5, QStringLiteral("o código do cliente"), carteira);
        // The DAC of these wallets covers the 23 positions before it.
        return campo + febrabanMod10Digit(campo) + QLatin1Char('0');
    }
    const QString dac = CalcularDigitoVerificador(RUVeTitulo);
    // Ten positions hold branch, account and account digit: 1234, 56789 and 0 become 1234567890.
    // Signs are removed before the fitting, so they do not take up positions.
    return carteira + fitLeft(RUVeTitulo->NossoNumero(), 8) + dac +
           fitLeft(onlyDigits(cedente->Agencia() + cedente->Conta() + cedente->ContaDigito), 10) +
           QStringLiteral("000");
}

// The second insertion counts the slash already put in: 10912345678 becomes 109/12345678, and
// position 12 is then its end. This holds for a three-character wallet and an eight-digit number.
// CompletarDetalhe400 relies on the check digit being the last character.
QString TRUVeBancoItau::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    QString texto = RUVeTitulo->Carteira() + fitLeft(RUVeTitulo->NossoNumero(), TamanhoMaximoNossoNum());
    texto.insert(3, QLatin1Char('/'));
    texto.insert(12, QLatin1Char('-'));
    return texto + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoItau::DefineTipoInscricaoSacado(TRUVeTitulo* ATitulo) {
    return codigoPessoa(pessoasUmDoisNove, ATitulo->Sacado().Pessoa);
}

QString TRUVeBancoItau::DefineConvenio(int Width) {
    return QString(Width, QLatin1Char(' '));
}

QString TRUVeBancoItau::DefineAgenciaDigito() {
    return QStringLiteral(" ");
}

QString TRUVeBancoItau::DefineContaDigito() {
    return QStringLiteral(" ");
}

// The account digit goes out here; DefineAgenciaDigito and DefineContaDigito return a blank.
QString TRUVeBancoItau::DefineDigitoAgenciaConta() {
    return fitLeft(boleto()->Cedente()->ContaDigito, 1);
}

// 69 positions in total: 54 blanks, three zeros and 12 blanks.
QString TRUVeBancoItau::DefineReservadoHeader240() {
    return QString(54, QLatin1Char(' ')) + QStringLiteral("000") + QString(12, QLatin1Char(' '));
}

// The empty body replaces the base class's behaviour, so this call has no effect for the bank.
void TRUVeBancoItau::NaoPermiteFiltroWSNenhum() {}

// Leaves its result in two members, to be read before the next title overwrites them. Code 7 takes
// the negativation date, 0 with a payment limit takes that limit, and 3 and 8 clear both. Other
// codes take the protest date, and so does 0 without a valid limit.
void TRUVeBancoItau::DefineDataProtestoNegativacao(TRUVeTitulo* ATitulo) {
    const QString codigo = DefineCodigoNegativacao(ATitulo);
    if (codigo == QLatin1String("7")) {
        fDataProtestoNegativacao = ATitulo->DataNegativacao();
        fDiasProtestoNegativacao = QString::number(ATitulo->DiasDeNegativacao());
    } else if (codigo == QLatin1String("0") && ATitulo->DataLimitePagto.isValid()) {
        fDataProtestoNegativacao = ATitulo->DataLimitePagto;
        // The distance from the due date: due on 10 March with a limit of 25 March gives 15. The
        // sign is lost, so CompletarSegmentos240 compares the dates themselves before it uses the
        // days.
        fDiasProtestoNegativacao =
            QString::number(std::abs(ATitulo->Vencimento().daysTo(ATitulo->DataLimitePagto)));
    } else if (codigo != QLatin1String("3") && codigo != QLatin1String("8")) {
        fDataProtestoNegativacao = ATitulo->DataProtesto();
        fDiasProtestoNegativacao = QString::number(ATitulo->DiasDeProtesto());
    } else {
        fDataProtestoNegativacao = QDate();
        fDiasProtestoNegativacao = QStringLiteral("0");
    }
}

QString TRUVeBancoItau::DefineMovimento240(TRUVeTitulo* ATitulo) {
    fTipoOcorrenciaRemessa = TipoOcorrenciaToCodRemessa(ATitulo->OcorrenciaOriginal.Tipo);
    return fTipoOcorrenciaRemessa;
}

// Reads the code DefineMovimento240 stored, not the title's occurrence. A write-off, "02", gets no
// segment R even when the title has a fine.
bool TRUVeBancoItau::ComSegmentoR240(TRUVeTitulo* ATitulo) {
    // An entry, or a change of its data, with a second or third discount or a fine.
    const bool movimentoComR = fTipoOcorrenciaRemessa == QLatin1String("01") ||
                               fTipoOcorrenciaRemessa == QLatin1String("49") ||
                               fTipoOcorrenciaRemessa == QLatin1String("31");
    return movimentoComR && (ATitulo->ValorDesconto2 > Currency(0) || ATitulo->ValorDesconto3 > Currency(0) ||
                             ATitulo->PercentualMulta > 0);
}

void TRUVeBancoItau::CompletarSegmentos240(TRUVeTitulo* RUVeTitulo, Registro240& p, Registro240& q,
                                           Registro240* r) {
    const QDate& venc = RUVeTitulo->Vencimento();
    DefineDataProtestoNegativacao(RUVeTitulo);
    // The comparison is strict: a protest or write-off dated on the due date itself counts as
    // none, and sends zero days or code "0".
    const bool protesto = fDataProtestoNegativacao.isValid() && fDataProtestoNegativacao > venc;
    const bool baixa = RUVeTitulo->DataBaixa.isValid() && RUVeTitulo->DataBaixa > venc;

    // Protest or negativation by its own code and days; no write-off is "0".
    p.set("contaDigito", boleto()->Cedente()->ContaDigito)
        .set("codigoCarteira", RUVeTitulo->Carteira())
        .set("nossoNumero", RUVeTitulo->NossoNumero())
        .set("dac", CalcularDigitoVerificador(RUVeTitulo))
        .set("codigoNegativacao", DefineCodigoNegativacao(RUVeTitulo))
        .setCount("diasProtesto", protesto ? integerOrZero(fDiasProtestoNegativacao) : 0)
        .set("codigoBaixa", baixa ? "1" : "0");
    q.set("tipoInscricao", DefineTipoInscricaoSacado(RUVeTitulo));
    // P and Q are complete at this point; a null r means that the title has no segment R.
    if (!r)
        return;
    // The amount decides whether its date is sent: a date left in the title with a zero discount
    // goes out empty. The fine's date follows its percentage in the same way.
    const bool d2 = RUVeTitulo->ValorDesconto2 > Currency(0);
    const bool d3 = RUVeTitulo->ValorDesconto3 > Currency(0);
    const bool multa = RUVeTitulo->PercentualMulta > 0;
    r->setDate("dataDesconto2", d2 ? RUVeTitulo->DataDesconto2 : QDate())
        .setAmount("desconto2", d2 ? RUVeTitulo->ValorDesconto2 : Currency(0))
        .setDate("dataDesconto3", d3 ? RUVeTitulo->DataDesconto3 : QDate())
        .setAmount("desconto3", d3 ? RUVeTitulo->ValorDesconto3 : Currency(0))
        .set("codigoMulta", multa ? (RUVeTitulo->MultaValorFixo ? "1" : "2") : "0")
        .setDate("dataMulta", multa ? RUVeTitulo->DataMulta : QDate());
}
