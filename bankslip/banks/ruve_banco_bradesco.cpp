// Bradesco: identity, nosso número, barcode and the CNAB 400 detail records.
#include "bankslip/banks/ruve_banco_bradesco.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"

#include "bankslip/banks/ruve_banco_bradesco_registros.h"
#include <algorithm>
#include <initializer_list>

// Sets up Bradesco's identity and tables, works out the number's check digit and writes a title's
// CNAB 400 lines. GerarRegistroTransacao400 drives the writing: it copies a template that already
// holds the branch and account, fills in the title, then appends the message and guarantor
// records. A derived bank with a detail layout of its own goes through the standard path instead.
// The number and digit of these records come from DefineNossoNumeroRemessa, so they agree within a
// title. The template must be prepared before a detail is filled, because the filling uses the
// field positions kept with it.
TALVEX_BANCO(cobBradesco, TRUVeBancoBradesco, 237);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBradesco, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 66 68 69 73 74");
// The two layouts have separate lists because their codes differ: 05 is listed for 240 and not for
// 400, 10 for 400 and not for 240.
TALVEX_BANCO_OCORRENCIAS(cobBradesco, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 66 73");
// clang-format on

namespace talvex::bankslip {

using K = CnabKind;

// The bank takes its CNAB 400 records in capitals.
const CnabRecordLayout& bradesco::registro1() {
    // Laid over the standard detail, so fields absent from this list, such as vencimento, valor,
    // cep and sequencial, come from there. CamposRegistro1 looks the fields up by these names. The
    // 60 positions of complemento are shared: PreencherRegistroTransacao400 puts either the
    // guarantor or the first message line there.
    static const CnabRecordLayout layout("Bradesco registro 1", CnabCase::Upper, cnab400::detalhe(),
                                         {
                                             {"debitoAutomatico", 2, 19, K::Zeros},
                                             {"zero", 21, 1, K::Constant, 0, "0"},
                                             {"carteira", 22, 3, K::Count},
                                             {"agencia", 25, 5, K::Count},
                                             {"conta", 30, 7, K::Count},
                                             {"contaDigito", 37, 1, K::Alpha},
                                             {"seuNumero", 38, 25, K::Alpha},
                                             {"banco", 63, 3, K::Zeros},
                                             {"codigoMulta", 66, 1, K::Numeric},
                                             {"percentualMulta", 67, 4, K::Amount},
                                             {"nossoNumero", 71, 11, K::Numeric},
                                             {"digitoNossoNumero", 82, 1, K::Alpha},
                                             {"descontoDia", 83, 10, K::Amount},
                                             {"carteiraEnvio", 93, 1, K::Numeric},
                                             {"brancos1", 94, 12, K::Blanks},
                                             {"rateio", 106, 1, K::Constant, 0, "2"},
                                             {"brancos2", 107, 2, K::Blanks},
                                             {"especie", 148, 2, K::Alpha},
                                             {"identificacao", 150, 1, K::Constant, 0, "N"},
                                             {"emissao", 151, 6, K::Date6},
                                             {"instrucoes", 157, 4, K::Numeric},
                                             {"moraDiaria", 161, 13, K::Amount},
                                             {"valorDesconto", 180, 13, K::Amount},
                                             {"tipoInscricao", 219, 2, K::Numeric},
                                             {"inscricao", 221, 14, K::Digits},
                                             {"mensagemSacado", 315, 12, K::Alpha},
                                             {"complemento", 335, 60, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& bradesco::registro2() {
    // Adds the second and third discounts and the bank number to the standard message record. The
    // discounts run without a gap from 322 to 359; the number and its digit take 383 to 394.
    static const CnabRecordLayout layout("Bradesco registro 2", cnab400::mensagem(),
                                         {
                                             {"dataDesconto2", 322, 6, K::Date6},
                                             {"valorDesconto2", 328, 13, K::Amount},
                                             {"dataDesconto3", 341, 6, K::Date6},
                                             {"valorDesconto3", 347, 13, K::Amount},
                                             {"nossoNumero", 383, 11, K::Numeric},
                                             {"digitoNossoNumero", 394, 1, K::Alpha},
                                         });
    return layout;
}

namespace {} // namespace

const CnabRecordLayout& bradesco::registro7() {
    // Starts from the record 2 layout and blanks 77 to 366, which there hold message text and
    // discounts. Fields not listed, such as contaDigito, nossoNumero and sequencial, keep the
    // places they have in record 2.
    static const CnabRecordLayout layout("Bradesco registro 7", CnabCase::Upper, bradescoRegistro2(),
                                         {
                                             {"tipoRegistro", 1, 1, K::Constant, 0, "7"},
                                             {"endereco", 2, 45, K::Name},
                                             {"cep", 47, 8, K::Alpha},
                                             {"cidade", 55, 20, K::Name},
                                             {"uf", 75, 2, K::Name},
                                             {"brancos", 77, 290, K::Blanks},
                                             {"carteira", 367, 3, K::Numeric},
                                             {"agencia", 370, 5, K::Digits},
                                             {"conta", 375, 7, K::Numeric},
                                         });
    return layout;
}

namespace {

// The parts with a blank between each, put together in `out` (on the stack for an address of usual length).
QStringView bradescoJoined(std::initializer_list<QStringView> parts, QVarLengthArray<QChar, 128>& out) {
    // Counts one blank fewer than there are parts, so at least one part is needed. An empty part
    // still gets its blank: "RUA A", "10", "" and "CENTRO" take 5 + 2 + 0 + 6 characters and 3
    // blanks, 16 in all, with two blanks before CENTRO.
    qsizetype size = qsizetype(parts.size()) - 1;
    for (const QStringView p : parts)
        size += p.size();
    // The full size is set before copying, so the write pointer taken next stays valid throughout.
    out.resize(size);
    QChar* o = out.data();
    bool first = true;
    for (const QStringView p : parts) {
        if (!first)
            *o++ = QLatin1Char(' ');
        first = false;
        o = std::copy(p.begin(), p.end(), o);
    }
    // The view points into the caller's buffer, which must outlive it and stay unchanged while the
    // view is in use.
    return QStringView(out.constData(), size);
}

// Accepts 0 to 9 and nothing else; QChar::isDigit would also let through digits of other scripts.
// An empty text is not a number.
bool bradescoAllDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(),
                                          [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Derived banks run this first and then replace what differs for them, so a value changed here
// reaches any of them that does not set its own.
TRUVeBancoBradesco::TRUVeBancoBradesco(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpTiposRegistroRetorno400 = QStringLiteral("14");
    Identificar({.numero = 237, .digito = 2, .nome = "BRADESCO"});
    // The same sizes, 11 for the number and 2 for the portfolio, are written out in
    // checkBradescoSizes; a change has to be made in both.
    Identificar({.tamanhoNossoNumero = 11, .tamanhoConta = 7, .tamanhoCarteira = 2});
    Identificar({.versaoArquivo = 84, .versaoLote = 42});
    fpDensidadeGravacao = QStringLiteral("06250");
    // The modulo 11 weights run up to 7 for this bank instead of the more common 9.
    // PrepararModuloNossoNumero is called before each calculation of the number's digit.
    fpModuloMultiplicadorFinal = 7;
    fpCodParametroMovimento = QStringLiteral("MX");
    fpCodigosMoraAceitos = QStringLiteral("123");
    fpCampoNossoNumero = CampoNossoNumero::CarteiraNumeroDigito;
    fpOutroTamanhoRegistro400 = 444;
    fpTitulosComSegmentoR240 = TitulosComSegmentoR240::ComDescontosOuMulta;
    // Static because the object keeps just the address; the tables are built once and shared by
    // the instances.
    static const TabelaOcorrenciasRetorno ocorrencias240 =
        bradescoFamilia::ocorrencias(TRUVeLayoutRemessa::c240);
    static const TabelaOcorrenciasRetorno ocorrencias400 =
        bradescoFamilia::ocorrencias(TRUVeLayoutRemessa::c400);
    fpOcorrenciasRetorno240 = &ocorrencias240;
    fpOcorrenciasRetorno = &ocorrencias400;
    fpMotivosRejeicao = bradescoFamilia::motivos(bradescoFamilia::Banco::Bradesco, TRUVeLayoutRemessa::c400);
}

// Reads what the last fpModulo.Calcular left behind, so it has to be called straight after the
// calculation.
QString TRUVeBancoBradesco::FormatarDigitoFinal() {
    // A modulus of 1 would give 11 - 1 = 10, which does not fit the single position of the digit,
    // so the letter P stands for it.
    if (fpModulo.ModuloFinal() == 1)
        return QStringLiteral("P");
    // One text per digit, shared by every title.
    static const QString digitos[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                      QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                      QStringLiteral("9")};
    const int digito = fpModulo.DigitoFinal();
    // A value outside 0 to 9 has no text in the table and is converted instead, which keeps the
    // index within bounds.
    return digito >= 0 && digito <= 9 ? digitos[digito] : QString::number(digito);
}

void TRUVeBancoBradesco::checkBradescoSizes(TRUVeTitulo* ATitulo, bool numeroVazioAceito) {
    checkBradescoSizes(ATitulo->Carteira(), ATitulo->NossoNumero(), numeroVazioAceito);
}

// The portfolio is checked even when the number is empty. An empty number passes if the caller
// allows it, as the remittance does for titles the bank is still to number.
void TRUVeBancoBradesco::checkBradescoSizes(const QString& carteira, const QString& nosso,
                                            bool numeroVazioAceito) {
    if (carteira.size() != 2)
        throw ERUVeBoleto(
            QStringLiteral("Carteira \"%1\" inválida: o Bradesco usa carteira de 2 dígitos").arg(carteira));
    if (nosso.isEmpty() && numeroVazioAceito)
        return;
    // The number must already have its 11 digits: 1234 is refused, not padded, because a changed
    // length would shift the fields built from it.
    if (nosso.size() != 11 || !bradescoAllDigits(nosso))
        throw ERUVeBoleto(
            QStringLiteral("Nosso número \"%1\" inválido: o Bradesco usa nosso número de 11 dígitos")
                .arg(nosso));
}

QString TRUVeBancoBradesco::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // The portfolio and the number are joined below without padding, so their sizes must be
    // certain first. With a four-digit branch the parts make 4 + 2 + 11 + 7 + 1 = 25, the length
    // of the free field.
    checkBradescoSizes(RUVeTitulo);
    const TRUVeCedente* cedente = boleto()->Cedente();
    return fitLeft(onlyDigits(cedente->Agencia()), TamanhoAgencia()) + RUVeTitulo->Carteira() +
           RUVeTitulo->NossoNumero() + fitLeft(cedente->Conta().right(7), 7) + QLatin1Char('0');
}

// The joined form of the digits that digitoNossoNumero weighs as two separate parts; both must
// keep the same order.
QString TRUVeBancoBradesco::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->Carteira() + RUVeTitulo->NossoNumero();
}

QString TRUVeBancoBradesco::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return digitoNossoNumero(RUVeTitulo->Carteira(), RUVeTitulo->NossoNumero());
}

// Works on portfolio and number given directly, so it serves the slip and the remittance alike.
// The steps depend on each other through fpModulo: weights first, then the sum, then the reading
// of the digit.
QString TRUVeBancoBradesco::digitoNossoNumero(const QString& carteira, const QString& nossoNumero) {
    // The two parts weighed in place.
    PrepararModuloNossoNumero();
    fpModulo.Calcular(carteira, nossoNumero);
    return FormatarDigitoFinal();
}

// Looks up each field name once for a layout, so that filling a title goes straight to the field
// without searching by name. The references belong to that layout and must be made again for
// another.
TRUVeBancoBradesco::CamposRegistro1::CamposRegistro1(const CnabRecordLayout& l)
    : carteira(l.field("carteira")), seuNumero(l.field("seuNumero")), codigoMulta(l.field("codigoMulta")),
      percentualMulta(l.field("percentualMulta")), nossoNumero(l.field("nossoNumero")),
      digitoNossoNumero(l.field("digitoNossoNumero")), descontoDia(l.field("descontoDia")),
      carteiraEnvio(l.field("carteiraEnvio")), ocorrencia(l.field("ocorrencia")),
      numeroDocumento(l.field("numeroDocumento")), vencimento(l.field("vencimento")), valor(l.field("valor")),
      especie(l.field("especie")), emissao(l.field("emissao")), instrucoes(l.field("instrucoes")),
      moraDiaria(l.field("moraDiaria")), dataDesconto(l.field("dataDesconto")),
      valorDesconto(l.field("valorDesconto")), iof(l.field("iof")), abatimento(l.field("abatimento")),
      tipoInscricao(l.field("tipoInscricao")), inscricao(l.field("inscricao")),
      nomeSacado(l.field("nomeSacado")), endereco(l.field("endereco")),
      mensagemSacado(l.field("mensagemSacado")), cep(l.field("cep")), complemento(l.field("complemento")),
      sequencial(l.field("sequencial")) {}

// Keeps one record with the branch and account already written, so the titles of a file do not
// repeat that work. It is made again when the layout or one of the three account texts changes.
const TRUVeBancoBradesco::ModeloRegistro1& TRUVeBancoBradesco::modeloRegistro1() {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const CnabRecordLayout& layout = registroTransacao400();
    // Compares buffers, not characters, which is quick. It holds because the template keeps its
    // own QString copies: they share the buffer and keep it alive, so its address cannot be
    // reused, and changing the original moves it to a new buffer. Equal text in another buffer
    // merely costs a rebuild, and a null text never matches.
    const auto same = [](const QString& a, const QString& b) {
        return !a.isNull() && a.constData() == b.constData() && a.size() == b.size();
    };
    ModeloRegistro1& m = m_modeloRegistro1;
    if (m.layout == &layout && same(m.agencia, cedente->Agencia()) && same(m.conta, cedente->Conta()) &&
        same(m.contaDigito, cedente->ContaDigito))
        return m;
    // Field positions depend on the layout alone, so a new account does not require looking them
    // up again.
    if (m.layout != &layout) {
        m.campos.emplace(layout);
        m.layout = &layout;
    }
    // Starts from a new writer rather than overwriting the old one, so nothing of the previous
    // account remains.
    m.registro.emplace(layout);
    m.registro->setCount("agencia", integerOrZero(onlyDigits(cedente->Agencia())))
        .setCount("conta", integerOrZero(onlyDigits(cedente->Conta())))
        .set("contaDigito", fitLeft(cedente->ContaDigito.trimmed(), 1));
    // Kept once the template is whole, so that a failure makes it again next time.
    m.agencia = cedente->Agencia();
    m.conta = cedente->Conta();
    m.contaDigito = cedente->ContaDigito;
    return m;
}

// Decides the number and digit for the detail, record 2 and record 7. When the bank issues the
// slip, a real number is kept with its digit, while a missing one becomes zeros with digit 0. In
// other cases the title's number goes out as it is, and an empty one stays empty with digit 0.
void TRUVeBancoBradesco::DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito,
                                                  TRUVeTitulo* ATitulo) {
    NossoNumero = QStringLiteral("0");
    Digito = QStringLiteral("0");
    const QString atual = ATitulo->NossoNumero();
    if (boleto()->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite) {
        // A number of full size made of zeros means "not numbered yet", the same as an empty one,
        // so no check digit is worked out for it.
        const bool soZeros = atual.size() == TamanhoMaximoNossoNum() &&
                             std::all_of(atual.cbegin(), atual.cend(), [](QChar c) { return c == u'0'; });
        if (!atual.isEmpty() && !soZeros) {
            NossoNumero = atual;
            Digito = digitoNossoNumero(ATitulo->Carteira(), atual);
        } else {
            // The width follows the portfolio: with a size of 11 this writes eleven zeros, and the
            // digit stays at the 0 set above.
            NossoNumero = QString(CalcularTamMaximoNossoNumero(ATitulo->Carteira(), atual), QLatin1Char('0'));
        }
        return;
    }
    NossoNumero = atual;
    if (!atual.isEmpty())
        Digito = digitoNossoNumero(ATitulo->Carteira(), atual);
}

// Brings the ways of stating interest down to an amount per day, the form the record takes.
double TRUVeBancoBradesco::CalcularMoraDiaria(TRUVeTitulo* ATitulo) {
    const double j = ATitulo->ValorMoraJuros;
    const double v = double(ATitulo->ValorDocumento().toLongDouble());
    double r = 0;
    switch (ATitulo->CodigoMoraJuros) {
    case TRUVeCodigoJuros::cjValorDia:
        r = j;
        break;
    case TRUVeCodigoJuros::cjTaxaMensal:
        // A rate of 3% a month on 1000.00 gives 3 * 1000 / 100 / 30 = 1.00 a day.
        r = j * v / 100 / 30;
        break;
    case TRUVeCodigoJuros::cjValorMensal:
        // An amount of 60.00 a month gives 2.00 a day, whatever the face value.
        r = j / 30;
        break;
    case TRUVeCodigoJuros::cjTaxaDiaria:
        // A rate of 0.1% a day on 1000.00 gives 1.00.
        r = j * v / 100;
        break;
    default:
        r = 0;
    }
    // If the calculation yields zero although interest was entered, for a code without a case or a
    // title without face value, the entered figure itself is returned.
    return (r == 0 && j > 0) ? j : r;
}

// With a fixed fine, PercentualMulta holds an amount: 20.00 on a title of 1000.00 becomes 2. A
// face value of zero or less gives 0 and avoids the division.
double bradesco::percentualMulta(TRUVeTitulo* ATitulo) {
    if (!ATitulo->MultaValorFixo)
        return ATitulo->PercentualMulta;
    const double v = double(ATitulo->ValorDocumento().toLongDouble());
    return v > 0 ? ATitulo->PercentualMulta / v * 100 : 0;
}

// Needs modeloRegistro1() to have run before, because it reads the field positions kept there
// through an optional without testing it. Returns the invoice key instead of writing it, since the
// key lies beyond the record's 400 positions.
QString TRUVeBancoBradesco::PreencherRegistroTransacao400(TRUVeTitulo* ATitulo, CnabRecordWriter& w,
                                                          int sequencial) {
    checkBradescoSizes(ATitulo, true);
    // The fields of the template the caller's writer started from.
    const CamposRegistro1& c = *m_modeloRegistro1.campos;
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    const TRUVeSacado& sacado = ATitulo->Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    // A guarantor's document takes precedence over the first message line. Its 15 positions, two
    // blanks and 43 of name make 60, exactly the width of complemento.
    const QString complemento = !avalista.CNPJCPF.isEmpty()
                                    ? fitLeft(onlyDigits(avalista.CNPJCPF), 15) + QStringLiteral("  ") +
                                          cnabNameText(avalista.NomeAvalista).leftJustified(43)
                                    : ATitulo->Mensagem.value(0);
    // A discount date before 2000, such as 31/12/1999, is treated as no date at all.
    const QDate dataDesconto = ATitulo->DataDesconto.isValid() && ATitulo->DataDesconto >= QDate(2000, 1, 1)
                                   ? ATitulo->DataDesconto
                                   : QDate();

    // Declared here so that it is still alive when the address, which is just a view into it, is
    // written below.
    QVarLengthArray<QChar, 128> endereco;
    // The beneficiary's branch and account are in the file's template of the record already.
    w.setCount(c.carteira, integerOrZero(ATitulo->Carteira()))
        .set(c.seuNumero, ATitulo->SeuNumero)
        .set(c.codigoMulta, ATitulo->PercentualMulta > 0 ? "2" : "0")
        .setAmount(c.percentualMulta, (long double)bradesco::percentualMulta(ATitulo))
        .set(c.nossoNumero, nossoNumero)
        .set(c.digitoNossoNumero, digito)
        .setAmount(c.descontoDia, ATitulo->ValorDescontoAntDia)
        .set(c.carteiraEnvio, DefineCarteiraEnvio(ATitulo))
        .set(c.ocorrencia, TipoOcorrenciaToCodRemessa(ATitulo->OcorrenciaOriginal.Tipo))
        .set(c.numeroDocumento, ATitulo->NumeroDocumento)
        .setDate(c.vencimento, ATitulo->Vencimento())
        .setAmount(c.valor, ATitulo->ValorDocumento())
        .set(c.especie, DefineEspecieDoc(ATitulo))
        .setDate(c.emissao, ATitulo->DataDocumento)
        .set(c.instrucoes, DefineInstrucoesProtestoBaixa(ATitulo))
        .setAmount(c.moraDiaria, (long double)CalcularMoraDiaria(ATitulo))
        .setDate(c.dataDesconto, dataDesconto)
        .setAmount(c.valorDesconto, ATitulo->ValorDesconto)
        .setAmount(c.iof, ATitulo->ValorIOF)
        .setAmount(c.abatimento, ATitulo->ValorAbatimento)
        .set(c.tipoInscricao, DefineTipoInscricaoSacado(ATitulo))
        .set(c.inscricao, sacado.CNPJCPF)
        .set(c.nomeSacado, sacado.NomeSacado)
        .set(c.endereco,
             bradescoJoined({sacado.Logradouro, sacado.Numero, sacado.Complemento, sacado.Bairro}, endereco))
        .set(c.mensagemSacado, sacado.Mensagem)
        .set(c.cep, sacado.CEP)
        .set(c.complemento, complemento)
        .setCount(c.sequencial, sequencial);
    return bradesco::chaveNFe400(ATitulo);
}

// Just the first invoice is looked at. A key is brought to 44 characters, filled with blanks or
// cut, so the line grows from 400 to 444, the other record length the constructor sets.
QString bradesco::chaveNFe400(TRUVeTitulo* ATitulo) {
    // An invoice entry without a key is no key.
    if (ATitulo->ListaDadosNFe().Count() > 0 && !ATitulo->ListaDadosNFe()[0]->ChaveNFe.trimmed().isEmpty())
        return ATitulo->ListaDadosNFe()[0]->ChaveNFe.trimmed().leftJustified(44, QLatin1Char(' '), true);
    return QString();
}

void TRUVeBancoBradesco::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                               std::vector<CnabRecordWriter>& ARegistros) {
    // Record 2 with the message lines after the first, without accents for the record only: writing a
    // remittance leaves the title as it was.
    if (ATitulo->Mensagem.size() > 1) {
        // Starts at index 1 because the first line belongs to the detail's complemento field: with
        // lines A, B and C, B goes to mensagem2 and C to mensagem3.
        CnabRecordWriter w(bradescoRegistro2());
        cnabLinhas(w, {"mensagem2", "mensagem3", "mensagem4", "mensagem5"}, ATitulo->Mensagem, 1,
                   &removeAccents);
        PreencherRegistro2(ATitulo, w, ASequencial);
        ARegistros.push_back(w);
    }
    // The size already in the list is added so the sequence has no gap: if record 2 took 5, the
    // guarantor takes 6; without record 2 it takes 5.
    if (std::optional<CnabRecordWriter> avalista =
            RegistroAvalista400(ATitulo, ASequencial + int(ARegistros.size())))
        ARegistros.push_back(*avalista);
}

// Fills everything but the message lines, which the caller puts in, so Bocom uses it with its own
// layout as well. That layout must have fields with these names.
void TRUVeBancoBradesco::PreencherRegistro2(TRUVeTitulo* ATitulo, CnabRecordWriter& w, int sequencial) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    w.setDate("dataDesconto2", ATitulo->DataDesconto2)
        .setAmount("valorDesconto2", ATitulo->ValorDesconto2)
        .setDate("dataDesconto3", ATitulo->DataDesconto3)
        .setAmount("valorDesconto3", ATitulo->ValorDesconto3)
        .setCount("carteira", integerOrZero(ATitulo->Carteira()))
        .setCount("agencia", integerOrZero(onlyDigits(cedente->Agencia())))
        .setCount("conta", integerOrZero(onlyDigits(cedente->Conta())))
        .set("contaDigito", cedente->ContaDigito)
        .set("nossoNumero", nossoNumero)
        .set("digitoNossoNumero", digito)
        .setCount("sequencial", sequencial);
}

// Writes the lines of one title in file order: the detail first, then the records that depend on
// it.
void TRUVeBancoBradesco::GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                                   talvex::bankslip::RemittanceFile& aRemessa) {
    // A bank of the family that gives its own detail table is written by the standard path.
    if (fpTabelas400 && fpTabelas400->detalhe) {
        TRUVeBancoClass::GerarRegistroTransacao400(RUVeTitulo, aRemessa);
        return;
    }
    {
        // A copy of the template, so that one title's data never reaches the next through it.
        CnabRecordWriter w(*modeloRegistro1().registro);
        // The sequence is the line's own place in the file. With just the header written, the
        // detail is number 2.
        const QString chave = PreencherRegistroTransacao400(RUVeTitulo, w, aRemessa.size() + 1);
        // An empty key means the record goes in at its normal length. Otherwise the key is joined
        // to the finished line, as the layout has no field for it.
        if (chave.isEmpty())
            w.appendTo(aRemessa);
        else
            aRemessa.append(w.line() + chave);
    }
    std::vector<CnabRecordWriter> seguintes;
    // The size is read again after the detail was appended, so the next record continues the
    // count: 3 when the detail was 2.
    RegistrosSeguintes400(RUVeTitulo, aRemessa.size() + 1, seguintes);
    for (const CnabRecordWriter& r : seguintes)
        r.appendTo(aRemessa);
}

std::optional<CnabRecordWriter> TRUVeBancoBradesco::RegistroAvalista400(TRUVeTitulo* RUVeTitulo,
                                                                        int sequencial) {
    const TRUVeSacadoAvalista& avalista = RUVeTitulo->Sacado().SacadoAvalista;
    // The guarantor's name decides whether the record exists; a document without a name gives no
    // record 7. The callers add nothing when they get nullopt.
    if (avalista.NomeAvalista.isEmpty())
        return std::nullopt;
    const TRUVeCedente* cedente = boleto()->Cedente();
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, RUVeTitulo);
    // Blanks are put between the parts even when one is missing; trimming removes those left at
    // either end.
    const QString endereco =
        (avalista.Logradouro + QLatin1Char(' ') + avalista.Numero + QLatin1Char(' ') + avalista.Bairro)
            .trimmed();
    CnabRecordWriter w(bradesco::registro7());
    // A postal code is filled with zeros on the right up to eight digits, so 12345 becomes
    // 12345000, and a longer one is cut.
    w.set("endereco", endereco)
        .set("cep", onlyDigits(avalista.CEP).leftJustified(8, QLatin1Char('0'), true))
        .set("cidade", avalista.Cidade)
        .set("uf", avalista.UF)
        .set("carteira", RUVeTitulo->Carteira())
        .set("agencia", cedente->Agencia())
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito)
        .set("nossoNumero", nossoNumero)
        .set("digitoNossoNumero", digito)
        .setCount("sequencial", sequencial);
    return w;
}

// The layout on which the template is built. modeloRegistro1 recognises a layout by its address
// and keeps that address, so the object returned must be long-lived, as the static one here is.
const CnabRecordLayout& TRUVeBancoBradesco::registroTransacao400() const {
    return bradesco::registro1();
}
