// Ailos: identity, nosso número and its digit, barcode, printed fields and both remittances.
#include "bankslip/banks/ruve_banco_ailos.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_ailos_registros.h"
#include "bankslip/banks/ruve_banco_brasil_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <cmath>

// Registers one bank class under two selections and turns a title and its assignor into the bank's
// number, its barcode field and the fields of both remittances. The constructor hands the base
// class the tables it works from, and the overrides below then supply the values those tables
// leave to the bank. FormataNossoNumero is the hub: the check digit, the free field, the printed
// number and both layouts take their number from it, so a change there reaches them together. The
// assignor is read afresh from boleto() in the methods that need it, and must have its account
// filled in first. Values that do not fit their field raise ERUVeBoleto rather than being cut.
TALVEX_BANCO(cobBancoCECRED, TRUVeBancoAilos, 85);
TALVEX_BANCO(cobBancoAilos, TRUVeBancoAilos);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoCECRED, 400, "02 03 06 07 09 12 13 14 15 16 17 19 23 24 25 26 28");
// The codes here are the ones ailosOcorrencias240 describes, and the 400 lists match
// ailosOcorrencias400. A code added to one place has to be added to the other.
TALVEX_BANCO_OCORRENCIAS(cobBancoCECRED, 240, "02 03 06 07 08 09 12 13 14 17 19 20 23 24 25 26 27 28 42 46 92 93 94");
// Both selections use the same class, so the lists under this name repeat those of cobBancoCECRED
// and have to change with them.
TALVEX_BANCO_OCORRENCIAS(cobBancoAilos, 400, "02 03 06 07 09 12 13 14 15 16 17 19 23 24 25 26 28");
TALVEX_BANCO_OCORRENCIAS(cobBancoAilos, 240, "02 03 06 07 08 09 12 13 14 17 19 20 23 24 25 26 27 28 42 46 92 93 94");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Names the title in error messages: its document number, or its nosso número when there is none.
QString ailosTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento : t->NossoNumero();
}

// The digits of a text as a number in `largura` digits; none, or more than fit, is refused: a number cut to
// its field would reach the payer as another title's.
QString ailosNumero(const QString& texto, int largura, const QString& campo) {
    // Punctuation is dropped before the conversion, so "12-3" counts as 123.
    const QString digitos = onlyDigits(texto);
    bool ok = false;
    const qint64 n = textToInteger(digitos, ok);
    if (digitos.isEmpty() || !ok)
        throw ERUVeBoleto(QStringLiteral("Ailos: %1 \"%2\" não tem dígitos.").arg(campo, texto));
    // Going through the number drops leading zeros before the width is checked: "000123" in 4
    // digits becomes 123 and then "0123", although the text had six digits.
    const QString numero = QString::number(n);
    if (numero.size() > largura)
        throw ERUVeBoleto(
            QStringLiteral("Ailos: %1 \"%2\" não cabe em %3 dígitos.").arg(campo, texto).arg(largura));
    return fitLeft(numero, largura);
}

// A wallet of more than the two positions the records and the barcode give it is refused.
QString ailosCarteira(TRUVeTitulo* t) {
    // Outer blanks do not count towards the two positions. An empty wallet passes here, so callers
    // must cope with an empty result.
    const QString carteira = t->Carteira().trimmed();
    if (carteira.size() > 2)
        throw ERUVeBoleto(QStringLiteral("Título %1: a carteira \"%2\" não cabe nas 2 posições do Ailos.")
                              .arg(ailosTitulo(t), t->Carteira()));
    return carteira;
}

// Each row gives an occurrence its two movement codes. The codes are not unique, so an occurrence
// cannot be recovered from its code: toRemessaDispensarJuros and toRemessaOutrasOcorrencias share
// "01" as their first code.
const OcorrenciaRemessaLayouts ailosMovimentos[] = {
    {O::toRemessaBaixar, "02", "02"},
    {O::toRemessaConcederAbatimento, "04", "04"},
    {O::toRemessaCancelarAbatimento, "05", "05"},
    {O::toRemessaConcederDesconto, "07", "01"},
    {O::toRemessaCancelarDesconto, "08", "32"},
    {O::toRemessaAlterarVencimento, "06", "06"},
    {O::toRemessaProtestar, "09", "09"},
    {O::toRemessaCancelarInstrucaoProtestoBaixa, "10", "10"},
    {O::toRemessaCancelarInstrucaoProtesto, "11", "10"},
    {O::toRemessaDispensarJuros, "01", "11"},
    {O::toRemessaAlterarNomeEnderecoSacado, "31", "12"},
    {O::toRemessaAlterarNumeroControle, "01", "08"},
    {O::toRemessaOutrasOcorrencias, "01", "31"},
    {O::toRemessaAlterarControleParticipante, "01", "07"},
    {O::toRemessaNegativacaoSerasa, "93", "01"},
    {O::toRemessaExcluirNegativacaoSerasa, "94", "01"},
};

// The title's message as one text: every line trimmed, joined by a blank.
QString ailosMensagem(const QStringList& linhas) {
    QString texto;
    // Each line brings its own blank and the final trim removes the last one. An empty line
    // between two others still adds its blank, so "A", "" and "B" give two blanks between A and B.
    for (const QString& l : linhas)
        texto += l.trimmed() + QLatin1Char(' ');
    return texto.trimmed();
}

// The assignor's branch, account and agreement as the CNAB 400 header and each detail carry them.
CnabRecordWriter& ailosConta400(CnabRecordWriter& w, const TRUVeCedente& c) {
    // The branch and account are refused when they have no digits or too many, while the agreement
    // is only stripped to its digits. Returning the writer lets CompletarDetalhe400 go on chaining
    // its own fields.
    return w.set("agencia", ailosNumero(c.Agencia(), 4, QStringLiteral("a agência")))
        .set("agenciaDigito", c.AgenciaDigito)
        .set("conta", ailosNumero(c.Conta(), 8, QStringLiteral("a conta")))
        .set("contaDigito", c.ContaDigito)
        .set("convenio", onlyDigits(c.Convenio));
}

// The fine date the records carry: the one given, or the day after the due date.
QDate ailosDataMulta(TRUVeTitulo* t) {
    // With no valid date given, a title due on 10 March is fined from 11 March. Segment R and the
    // CNAB 400 fine record both ask here, so the two layouts agree on the date.
    return t->DataMulta.isValid() ? t->DataMulta : t->Vencimento().addDays(1);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoAilos::TRUVeBancoAilos(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // The base class keeps only the address of the tables built here. They are static so that they
    // outlive the constructor, and are shared by every instance of the class.
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = movimentos::brasil400(),
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
    fpCodigosRemessaLayouts = ailosMovimentos;
    static const TabelaEspecies especies{
        .comuns = especies::brasil400(), .fora = "00", .apara = true, .maiusculas = true};
    fpEspecies400 = &especies;
    fpTiposRegistroRetorno400 = QStringLiteral("17");
    fpTiposTituloRetorno400 = QStringLiteral("7");
    fpRetornoDetalhe400 = &talvex::bankslip::ailos::retornoDetalhe400();
    // The 17 digits are the 8 of the account and the 9 of the sequence that FormataNossoNumero
    // joins. CalcularTamMaximoNossoNumero returns the same length, so the three have to change
    // together.
    Identificar({.numero = 85, .digito = 0, .nome = "AILOS", .tamanhoNossoNumero = 17});
    Identificar({.tamanhoConta = 8, .tamanhoCarteira = 2, .versaoArquivo = 87});
    Identificar({.versaoLote = 45});
    static const Tabelas400 tabelas400{&ailos::header400(), &ailos::detalhe400()};
    fpTabelas400 = &tabelas400;
    // The CNAB 240 return reads the standard segments T and U.
    fpRetornoSegmentoT240 = &cnab240::segmentoT();
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Padrao;
    fpLocalPagamento = QStringLiteral("Pagar preferencialmente nas cooperativas do Sistema Ailos.");
    // The empty slot after segment Q leaves segment R out of the standard set;
    // SegmentosSeguintes240 builds it instead, for titles with a fine.
    static const Tabelas240 tabelas240{
        &ailos::headerArquivo(), &ailos::headerLote(),    &ailos::segmentoP(), &ailos::segmentoQ(), nullptr,
        &ailos::trailerLote(),   &ailos::trailerArquivo()};
    fpTabelas240 = &tabelas240;
    // The account digit may be missing. FormataNossoNumero then uses the account alone, filled to
    // the same 8 digits.
    fpContaDVObrigatorio = false;
}

// Both kinds of protest give "1", negativação "2" and anything else "3". CompletarSegmentos240
// also uses the result to choose which date and day count to read.
QString TRUVeBancoAilos::DefineCodigoNegativacao(TRUVeTitulo* ATitulo) {
    using N = TRUVeCodigoNegativacao;
    return codigoDoValor({{N::cnProtestarCorrido, "1"}, {N::cnProtestarUteis, "1"}, {N::cnNegativar, "2"}},
                         ATitulo->CodigoNegativacao, "3");
}

// The length is fixed, so the arguments are ignored. A blank account is refused already here
// because the number begins with it.
int TRUVeBancoAilos::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) {
    if (boleto()->Cedente()->Conta().trimmed().isEmpty())
        throw ERUVeBoleto(QStringLiteral("Banco Cecred requer que a Conta seja informada."));
    return 17;
}

QString TRUVeBancoAilos::FormataNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The account and its digit share the 8 positions, so with a digit the account itself has at
    // most 7 significant digits. Account 1234567, digit 8 and sequence 42 give "12345678" and
    // "000000042", together "12345678000000042".
    return ailosNumero(c->Conta() + c->ContaDigito, 8, QStringLiteral("a conta com o dígito")) +
           ailosNumero(RUVeTitulo->NossoNumero(), 9, QStringLiteral("o nosso número"));
}

// The sum runs over all 17 digits, so the account counts as well as the sequence. For
// "12345678000000042" the sequence adds 50 and the account 212; 262 leaves 9 when divided by 11,
// and the digit is "9".
QString TRUVeBancoAilos::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Weights 9 down to 2 from the rightmost digit, starting again at 9; a remainder of 10 gives 1.
    const int resto = somaPonderada(FormataNossoNumero(RUVeTitulo), 9, 2) % 11;
    return resto == 10 ? QStringLiteral("1") : QString::number(resto);
}

QString TRUVeBancoAilos::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The parts must total the 25 positions of the barcode's free field: 6 of agreement, 17 of
    // nosso número and 2 of wallet. Agreement 123456, the number 12345678000000042 and wallet "01"
    // give "1234561234567800000004201". An agreement of more than 6 significant digits is refused
    // here, although the CNAB 400 records have 7 positions for it.
    return ailosNumero(c->Convenio, 6, QStringLiteral("o convênio do campo livre")) +
           FormataNossoNumero(RUVeTitulo) + ailosCarteira(RUVeTitulo).leftJustified(2, QLatin1Char('0'));
}

QString TRUVeBancoAilos::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return FormataNossoNumero(RUVeTitulo);
}

QString TRUVeBancoAilos::MontarCampoCodigoCedente(TRUVeTitulo*) {
    return brasil::campoCodigoCedente(*boleto()->Cedente());
}

QString TRUVeBancoAilos::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    return FormataNossoNumero(ATitulo);
}

// Sets the bank's own codes in segment P; segments Q and R are left as they arrive. The document
// kind is reduced to two codes, "02" for DM in upper or lower case and "04" for any other.
void TRUVeBancoAilos::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240&, Registro240*) {
    // The records carry the bank's codes; the title keeps its own kind.
    const QString especie = t->EspecieDoc.trimmed().toUpper() == QLatin1String("DM") ? QStringLiteral("02")
                                                                                     : QStringLiteral("04");
    QString codigoMora = t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia     ? QStringLiteral("1")
                         : t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? QStringLiteral("2")
                                                                                : QStringLiteral("3");
    QDate dataMora = t->DataMoraJuros;
    // Interest needs both a positive value and a valid date. Lacking either, the code falls back
    // to "3" and the date is cleared, so the record never announces interest it cannot date.
    if (!(t->ValorMoraJuros > 0) || !dataMora.isValid()) {
        codigoMora = QStringLiteral("3");
        dataMora = QDate();
    }
    const QString negativacao = DefineCodigoNegativacao(t);
    // With code "3" the date stays invalid and the days stay zero, which the check below then
    // confirms.
    QDate dataProtesto;
    qint64 diasProtesto = 0;
    if (negativacao == QLatin1String("1")) {
        dataProtesto = t->DataProtesto();
        diasProtesto = t->DiasDeProtesto();
    } else if (negativacao == QLatin1String("2")) {
        dataProtesto = t->DataNegativacao();
        diasProtesto = t->DiasDeNegativacao();
    }
    // The title's day count is used only when its date falls after the due date. A title due on
    // the 10th with a protest date on the 10th is written with 0 days, while its protest code
    // stays as chosen.
    if (!(dataProtesto.isValid() && dataProtesto > t->Vencimento()))
        diasProtesto = 0;

    const QString emissao = CodigoEmissao240(kEmissaoCliente240);
    // This one-digit wallet comes from the kind of title, not from the wallet text that the
    // barcode and the CNAB 400 detail use.
    const QString carteira = t->CaracTitulo == TRUVeCaracTitulo::tcVinculada    ? QStringLiteral("2")
                             : t->CaracTitulo == TRUVeCaracTitulo::tcCaucionada ? QStringLiteral("3")
                             : t->CaracTitulo == TRUVeCaracTitulo::tcDescontada ? QStringLiteral("4")
                                                                                : QStringLiteral("1");

    p.set("carteira", carteira)
        .set("emissao", emissao)
        .set("especie", especie)
        .set("codigoMora", codigoMora)
        .setDate("dataMora", dataMora)
        .set("codigoDesconto", t->CodigoDesconto == TRUVeCodigoDesconto::cdSemDesconto ? "0" : "1")
        .set("codigoProtesto", negativacao)
        .setCount("diasProtesto", diasProtesto);
}

// Adds segment R and then segment S, each only when the title calls for it. The sequence number is
// a local copy that moves on after R: starting from 3, R takes 3 and S takes 4, and without a fine
// S takes 3.
void TRUVeBancoAilos::SegmentosSeguintes240(TRUVeTitulo* t, const QString& AMovimento, int ASequencial,
                                            std::vector<Registro240>& ASegmentos) {
    if (t->PercentualMulta > 0) {
        const bool multaEmValor = t->CodigoMulta == TRUVeCodigoMulta::cmPercentual || t->MultaValorFixo;
        // An amount is worked out in cents and rounded to a whole cent before going back to
        // currency: 2 percent of 150.00 is 15000 times 2 over 100, or 300 cents, written as 3.00.
        // The other branch writes the percentage itself.
        const long double multa =
            multaEmValor
                ? std::rint((long double)t->PercentualMulta * currencyToCents(t->ValorDocumento()) / 100.0L) /
                      100.0L
                : (long double)t->PercentualMulta;
        CnabRecordWriter r = SegmentoR240(ailos::segmentoR(), t, AMovimento, ASequencial++);
        r.set("codigoMulta", multaEmValor ? "1" : "2")
            .setDate("dataMulta", ailosDataMulta(t))
            .setAmount("multa", multa);
        ASegmentos.push_back(r);
    }
    if (!t->Mensagem.isEmpty())
        ASegmentos.push_back(
            SegmentoS240(ailos::segmentoS(), AMovimento, ASequencial, ailosMensagem(t->Mensagem)));
}

void TRUVeBancoAilos::CompletarHeader400(CnabRecordWriter& w) {
    ailosConta400(w, *boleto()->Cedente());
}

void TRUVeBancoAilos::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = t->Sacado();
    // The movement is settled first because the instruction and the protest days below depend on
    // it.
    const QString movimento = DefineMovimento400(t);
    const QString carteira = ailosCarteira(t);
    bool numerica = false;
    // The variation is chosen from the wallet as a number, so a wallet with letters is refused
    // even when it fits its two positions.
    const int numeroCarteira = int(textToInteger(carteira, numerica));
    if (!numerica)
        throw ERUVeBoleto(QStringLiteral("Título %1: a carteira \"%2\" do Ailos deve ser um número.")
                              .arg(ailosTitulo(t), t->Carteira()));
    QString instrucao;
    QString diasProtesto;
    // Instruction "06" goes with movements "01" and "09" when the protest date is after the due
    // date, and "44" with a write-off. Other cases leave both texts empty.
    if ((movimento == QLatin1String("01") || movimento == QLatin1String("09")) &&
        t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento()) {
        instrucao = QStringLiteral("06");
        // The days are counted from the dates, not taken from the title's own count as in segment
        // P. Due on 10 March with protest on 15 March gives "05"; 99 days still fit and 100 are
        // refused.
        const qint64 dias = t->Vencimento().daysTo(t->DataProtesto());
        if (dias > 99)
            throw ERUVeBoleto(
                QStringLiteral("Título %1: o protesto em %2 dias não cabe nas 2 posições do Ailos.")
                    .arg(ailosTitulo(t))
                    .arg(dias));
        diasProtesto = fitLeft(QString::number(dias), 2);
    } else if (movimento == QLatin1String("02")) {
        instrucao = QStringLiteral("44");
    }
    // A missing modality counts as zero instead of stopping the remittance.
    const qint64 modalidade = integerOrZero(onlyDigits(c->Modalidade));

    // Only the first line of the title's message fits this record, whereas segment S carries the
    // lines joined together.
    ailosConta400(w, *c)
        .set("seuNumero", t->SeuNumero)
        .set("nossoNumero", FormataNossoNumero(t))
        .setCount("modalidade", modalidade)
        .set("variacao", brasil::especieCobranca400(numeroCarteira, t->CaracTitulo))
        .set("carteira", carteira)
        .set("instrucao", instrucao)
        .set("tipoInscricaoSacado", codigoPessoa({"01", "02", "00", "00"}, s.Pessoa))
        .set("endereco", s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed())
        .set("bairro", s.Bairro.trimmed())
        .set("cep", onlyDigits(s.CEP))
        .set("cidade", s.Cidade.trimmed())
        .set("mensagem", t->Mensagem.isEmpty() ? QString() : t->Mensagem.first())
        .set("diasProtesto", diasProtesto);
}

void TRUVeBancoAilos::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                            std::vector<CnabRecordWriter>& ARegistros) {
    // The percentage decides alone whether there is a record. It is written as it stands even for
    // a title whose segment R would carry an amount.
    if (!(t->PercentualMulta > 0))
        return;
    // Banco do Brasil's fine record, always a percentage, without write-off days.
    CnabRecordWriter m(brasil::multa400());
    m.set("codigoMulta", "2")
        .setDate("dataMulta", ailosDataMulta(t))
        .setAmount("percentualMulta", (long double)t->PercentualMulta)
        .setCount("sequencial", ASequencial);
    ARegistros.push_back(m);
}
