// The records the generic layout writes itself and the codes every bank's detail records are filled with.
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <limits>

namespace {

using talvex::bankslip::fitLeft;

// The Brazilian settings are passed explicitly, so the written date does not depend on the locale
// of the machine.
QString remessaDate(const QDate& date, const QString& format) {
    return FormatDateTime(format, date, TFormatSettings::Brazil());
}

// Whole days between the dates, in two digits; three digits keep their first two.
QString remessaDias(const QDate& from, const QDate& to) {
    // The sign is dropped, so the order of the dates does not matter. A gap of 5 days gives "05"
    // and one of 120 days gives "12".
    return fitLeft(QString::number(std::abs(from.daysTo(to))), 2).left(2);
}

// A date left empty in the form's width: most titles have no interest, discount or fine date, and the same
// shared zeros serve them all without a fresh text each.
QString remessaDataVazia(const QString& format) {
    // The width is the number of characters in the format, so "ddMMyyyy" gives eight zeros and
    // "ddMMyy" six. This matches a written date as long as the format has one letter for each
    // character of the result.
    static const QString seis(6, QLatin1Char('0')), oito(8, QLatin1Char('0'));
    return format.size() == 8 ? oito : format.size() == 6 ? seis : QString(format.size(), QLatin1Char('0'));
}

// Text that is not a whole number counts as 0 and raises no error: " 109 " gives 109, while an
// empty text or one with letters gives 0.
qint64 remessaInteger(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// An instruction code in two digits; most titles have none, which is "00".
// Whether the code is exactly the two characters `a` and `b`, as the instruction and occurrence codes are
// compared for every title.
bool remessaCodigo(const QString& codigo, char16_t a, char16_t b) {
    return codigo.size() == 2 && codigo.at(0).unicode() == a && codigo.at(1).unicode() == b;
}

QString remessaInstrucao(const QString& instrucao) {
    if (instrucao.isEmpty())
        return QStringLiteral("00");
    // An instruction made of blanks counts as none, like an empty one. The result can then be
    // compared with "00" by remessaCodigo without another trim.
    const QString t = instrucao.trimmed();
    return t.isEmpty() ? QStringLiteral("00") : fitLeft(t, 2);
}

// An entry may hold several records, so the trailer has to count records of 240 characters and not
// entries.
int remessaLineCount(const QString& entry) {
    return talvex::bankslip::cnabEntryRecords(entry, 240);
}

const talvex::bankslip::TabelaEspecies& especiesFebraban240() {
    // A kind missing from the list becomes "99" here. The input is put in upper case first, so
    // "dm" matches DM and gives "02".
    static const talvex::bankslip::TabelaEspecies t{
        .comuns = talvex::bankslip::especiesPadrao240(), .fora = "99", .maiusculas = true};
    return t;
}

const talvex::bankslip::TabelaEspecies& especiesFebraban400() {
    // This table names no code for a kind that is missing, so codigoEspecie goes on to its later
    // rules instead of stopping at a fixed code.
    static const talvex::bankslip::TabelaEspecies t{.comuns = talvex::bankslip::especiesPadrao400(),
                                                    .maiusculas = true};
    return t;
}

} // namespace

// This clears the batch's totals along with the kept texts, so whoever still needs the totals must
// copy them first, as the trailer functions do.
void TRUVeBancoClass::ResetContadoresLote() {
    m_entradasTexto240.clear();
    // Each file makes its segments' templates again from the assignor as it is then.
    m_modelos240.reset();
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
}

// When the bank issues the slip, the number is all zeros at the width the bank class calculates
// and the digit stays "0". With a width of 8, DefineNossoNumero240 then joins nine zeros.
// Otherwise the title's own number is used.
void TRUVeBancoClass::DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito, TRUVeTitulo* ATitulo) {
    NossoNumero = QStringLiteral("0");
    Digito = QStringLiteral("0");
    if (boleto()->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite) {
        NossoNumero =
            QString(CalcularTamMaximoNossoNumero(ATitulo->Carteira(), ATitulo->NossoNumero(), QString()),
                    QLatin1Char('0'));
        return;
    }
    NossoNumero = ATitulo->NossoNumero();
    // An empty number skips the calculation, so CalcularDigitoVerificador is not asked for the
    // digit of a title without a number.
    Digito = NossoNumero.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(ATitulo);
}

QString TRUVeBancoClass::MontaInstrucoesCNAB400(TRUVeTitulo* ATitulo, int nRegistro) {
    // The message record comes right after record nRegistro, hence the + 1. A title without enough
    // messages gives an empty text.
    const std::optional<talvex::bankslip::CnabRecordWriter> w =
        Mensagem400(talvex::bankslip::generic::mensagem400(), ATitulo, nRegistro + 1);
    return w ? w->line() : QString();
}

void TRUVeBancoClass::RegistroInstrucoes400(TRUVeTitulo* ATitulo, int ASequencial,
                                            const talvex::bankslip::CnabRecordLayout& ALayout,
                                            std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) {
    // Nothing is appended when the title has fewer than two messages, so the caller must not
    // assume that ASequencial was used up.
    if (std::optional<talvex::bankslip::CnabRecordWriter> w = Mensagem400(ALayout, ATitulo, ASequencial))
        ARegistros.push_back(std::move(*w));
}

std::optional<talvex::bankslip::CnabRecordWriter>
TRUVeBancoClass::Mensagem400(const talvex::bankslip::CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                             int ASequencial) {
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    const QStringList& mensagem = ATitulo->Mensagem;
    // The first message has no field in this record. The second to fifth fill mensagem2 to
    // mensagem5, so three messages fill two fields, a sixth is left out, and a single one gives no
    // record.
    if (mensagem.size() < 2)
        return std::nullopt;
    const TRUVeCedente* cedente = boleto()->Cedente();
    talvex::bankslip::CnabRecordWriter w(ALayout);
    const char* linhas[] = {"mensagem2", "mensagem3", "mensagem4", "mensagem5"};
    for (int i = 0; i < 4 && i + 1 < mensagem.size(); ++i)
        w.set(linhas[i], talvex::bankslip::removeAccents(mensagem.at(i + 1)));
    w.setCount("carteira", remessaInteger(ATitulo->Carteira()))
        .setCount("agencia", remessaInteger(talvex::bankslip::onlyDigits(cedente->Agencia())))
        .setCount("conta", remessaInteger(talvex::bankslip::onlyDigits(cedente->Conta())))
        .set("contaDigito", cedente->ContaDigito)
        .set("nossoNumero", nossoNumero + digito)
        .setCount("sequencial", ASequencial);
    return w;
}

// Titles in a row often share one text for the kind, so the last answer is kept under that text's
// address, its size and the layout. m_especieChave holds a share of the text, which keeps the
// buffer alive and makes a writer elsewhere detach, so an equal address means equal content. The
// tables are not part of the key and must be set before the first call.
QString TRUVeBancoClass::DefineEspecieDoc(TRUVeTitulo* ATitulo) {
    const QString& especie = ATitulo->EspecieDoc;
    const TRUVeLayoutRemessa layout = boleto()->LayoutRemessa;
    if (!m_especieChave.isNull() && especie.constData() == m_especieChave.constData() &&
        especie.size() == m_especieChave.size() && layout == m_especieLayout)
        return m_especieCodigo;
    const talvex::bankslip::TabelaEspecies* tabela =
        layout == TRUVeLayoutRemessa::c240 ? fpEspecies240 : fpEspecies400;
    // A bank that sets no table of its own for the layout gets the shared one.
    if (!tabela)
        tabela = layout == TRUVeLayoutRemessa::c240 ? &especiesFebraban240() : &especiesFebraban400();
    m_especieCodigo = talvex::bankslip::codigoEspecie(*tabela, especie);
    m_especieChave = especie;
    m_especieLayout = layout;
    return m_especieCodigo;
}

// The key is trimmed and put in upper case when the table asks for it, then looked up in the
// bank's own rows and after them in the shared ones. "DM" gives "02" with the 240 rows and "01"
// with the 400 rows, so the table must fit the layout being written.
QString talvex::bankslip::codigoEspecie(const TabelaEspecies& tabela, const QString& especie) {
    QString chave = tabela.apara ? especie.trimmed() : especie;
    if (tabela.maiusculas)
        chave = chave.toUpper();
    using Linhas = std::span<const EspecieDocumento>;
    for (Linhas linhas : {Linhas(tabela.linhas), tabela.comuns})
        for (const EspecieDocumento& e : linhas)
            if (chave == QLatin1String(e.especie))
                return QString::fromLatin1(e.codigo);
    // A fixed code for unlisted kinds ends the matter here. The settings recusa, corte and
    // foraComoChave have no effect in a table that has one.
    if (tabela.fora)
        return QString::fromLatin1(tabela.fora);
    // From here the kind itself becomes the answer, either as the title gave it or in its trimmed
    // and upper-case form when foraComoChave is set.
    const QString& fora = tabela.foraComoChave ? chave : especie;
    if (tabela.recusa) {
        // A table that refuses unlisted kinds still accepts a text that is already one of the
        // shared codes: with the 240 rows "02" passes through, while "XX" raises the table's
        // message.
        for (const EspecieDocumento& e : tabela.comuns)
            if (fora == QLatin1String(e.codigo))
                return fora;
        throw ERUVeBoleto(QString::fromUtf8(tabela.recusa));
    }
    return tabela.corte > 0 ? fora.left(tabela.corte) : fora;
}

const std::vector<talvex::bankslip::EspecieDocumento>& talvex::bankslip::especiesPadrao240() {
    // The numbering is that of the 240 layout and must not be mixed with especiesPadrao400(): NS
    // is "16" here and "03" there, and ND is "19" here and "11" there.
    static const std::vector<EspecieDocumento> t = {
        {"CH", "01"},  {"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
        {"DR", "06"},  {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
        {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
        {"NS", "16"},  {"RC", "17"}, {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
        {"ME", "21"},  {"PC", "22"}, {"NF", "23"},  {"DD", "24"},  {"CPR", "25"},
    };
    return t;
}

const std::vector<talvex::bankslip::EspecieDocumento>& talvex::bankslip::especiesPadrao400() {
    static const std::vector<EspecieDocumento> t = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},  {"REC", "05"},
        {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"BDP", "32"}, {"OU", "99"},
    };
    return t;
}

QString talvex::bankslip::codigoPessoa(const CodigosPessoa& codigos, TRUVePessoa pessoa) {
    switch (pessoa) {
    case TRUVePessoa::pFisica:
        return QString::fromLatin1(codigos.fisica);
    case TRUVePessoa::pJuridica:
        return QString::fromLatin1(codigos.juridica);
    case TRUVePessoa::pOutras:
        return QString::fromLatin1(codigos.outras);
    // A value without a case of its own lands here, so a new kind of person added to the enum is
    // written as nenhuma until it gets a case.
    default:
        return QString::fromLatin1(codigos.nenhuma);
    }
}

QString talvex::bankslip::codigoAvalista(const CodigosPessoa& codigos, const TRUVeSacadoAvalista& avalista,
                                         const char* semAvalista) {
    // A guarantor counts as absent when the document has no digit other than zero. An empty text
    // gives 0 zeros in 0 digits, and "000.000.000-00" gives 11 in 11; both return semAvalista
    // without looking at Pessoa.
    const QString documento = onlyDigits(avalista.CNPJCPF);
    if (documento.count(QLatin1Char('0')) == documento.size())
        return QString::fromLatin1(semAvalista);
    return codigoPessoa(codigos, avalista.Pessoa);
}

QString talvex::bankslip::codigoTipoPagamento(TTipo_Pagamento ATipo) {
    using P = TTipo_Pagamento;
    // The last argument is the code for a value not in the list, so "3" stands for the remaining
    // payment types.
    return codigoDoValor({{P::tpAceita_Qualquer_Valor, "1"},
                          {P::tpAceita_Valores_entre_Minimo_Maximo, "2"},
                          {P::tpSomente_Valor_Minimo, "4"}},
                         ATipo, "3");
}

QString TRUVeBancoClass::DefineTipoInscricaoSacado(TRUVeTitulo* ATitulo) {
    // The codes have two digits here. DefineTipoInscricaoSacado240 gives one digit and separates
    // just pJuridica from the rest, so the two cannot be swapped in a record.
    return talvex::bankslip::codigoPessoa({"01", "02", "99", "99"}, ATitulo->Sacado().Pessoa);
}

QString TRUVeBancoClass::DefineTipoInscricaoAvalista(TRUVeTitulo* ATitulo) {
    return talvex::bankslip::codigoAvalista({"1", "2", "9", "0"}, ATitulo->Sacado().SacadoAvalista);
}

QString TRUVeBancoClass::DefineCarteiraEnvio(TRUVeTitulo* ATitulo) {
    return ATitulo->CarteiraEnvio == TRUVeCarteiraEnvio::tceCedente ? QStringLiteral("2")
                                                                    : QStringLiteral("1");
}

// The result is four characters, an instruction and a day count or two instructions, and the order
// of the tests decides which. A protest date after the due date comes first. With the due date on
// the 10th, protest on the 15th and no Instrucao1, the default "06" and 5 days give "0605".
QString TRUVeBancoClass::DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) {
    const QString i1 = remessaInstrucao(ATitulo->Instrucao1);
    const QString i2 = remessaInstrucao(ATitulo->Instrucao2);
    const QDate& venc = ATitulo->Vencimento();
    const QDate& protesto = ATitulo->DataProtesto();
    if (protesto.isValid() && protesto > venc)
        return (remessaCodigo(i1, u'0', u'0') ? QStringLiteral("06") : i1) + remessaDias(venc, protesto);
    // The test is on the code the bank writes, not on the type, so it depends on the bank's own
    // code list. In remessaItau() code 31 belongs to toRemessaOutrasAlteracoes. A valid later
    // protest date has already returned above.
    if (remessaCodigo(TipoOcorrenciaToCodRemessa(ATitulo->OcorrenciaOriginal.Tipo), u'3', u'1'))
        return QStringLiteral("9999");
    // A write-off pairs the second instruction with the days and has no default of its own:
    // without Instrucao2 the result starts with "00".
    if (ATitulo->DataBaixa.isValid() && ATitulo->DataBaixa > venc)
        return i2 + remessaDias(venc, ATitulo->DataBaixa);
    if (remessaCodigo(i1, u'0', u'0') && remessaCodigo(i2, u'0', u'0'))
        return QStringLiteral("0000");
    return i1 + i2;
}

QString TRUVeBancoClass::DefineCaracteristicaTitulo(TRUVeTitulo* ATitulo) {
    using C = TRUVeCaracTitulo;
    return talvex::bankslip::codigoDoValor(
        {{C::tcVinculada, "2"}, {C::tcCaucionada, "3"}, {C::tcDescontada, "4"}, {C::tcVendor, "5"}},
        ATitulo->CaracTitulo, "1");
}

QString TRUVeBancoClass::DefineCodigoNegativacao(TRUVeTitulo* ATitulo) {
    using N = TRUVeCodigoNegativacao;
    return talvex::bankslip::codigoDoValor({{N::cnProtestarCorrido, "1"},
                                            {N::cnProtestarUteis, "2"},
                                            {N::cnNaoProtestar, "3"},
                                            {N::cnNegativar, "7"},
                                            {N::cnNaoNegativar, "8"}},
                                           ATitulo->CodigoNegativacao, "0");
}

QString TRUVeBancoClass::DefineTipoDiasProtesto(TRUVeTitulo* ATitulo) {
    return ATitulo->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diCorridos ? QStringLiteral("1")
                                                                            : QStringLiteral("2");
}

QString TRUVeBancoClass::DefineAceite(TRUVeTitulo* ATitulo) {
    return ATitulo->Aceite == TRUVeAceiteTitulo::atNao ? QStringLiteral("N") : QStringLiteral("A");
}

// A code stated on the title wins, even when the interest value is zero. Without one, a value
// above zero gives "2" for the two monthly kinds and "1" for the others, and no value gives "3".
QString TRUVeBancoClass::DefineCodigoMoraJuros(TRUVeTitulo* ATitulo) {
    if (!ATitulo->CodigoMora().isEmpty())
        return ATitulo->CodigoMora();
    if (ATitulo->ValorMoraJuros > 0)
        return (ATitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ||
                ATitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjValorMensal)
                   ? QStringLiteral("2")
                   : QStringLiteral("1");
    return QStringLiteral("3");
}

// The date depends on the value and not on the code, so a title with a stated code but no interest
// value is written with zeros.
QString TRUVeBancoClass::DefineDataMoraJuros(TRUVeTitulo* ATitulo, const QString& AFormat) {
    if (ATitulo->ValorMoraJuros > 0 && ATitulo->DataMoraJuros.isValid())
        return remessaDate(ATitulo->DataMoraJuros, AFormat);
    return remessaDataVazia(AFormat);
}

QString TRUVeBancoClass::DefineCodigoDesconto(TRUVeTitulo* ATitulo) {
    if (ATitulo->ValorDesconto > Currency(0))
        return ATitulo->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                                        : QStringLiteral("1");
    return QStringLiteral("0");
}

// The code from DefineCodigoDesconto looks at the value alone, while this needs a valid date as
// well. A discount without a date keeps its code and gets a date of zeros.
QString TRUVeBancoClass::DefineDataDesconto(TRUVeTitulo* ATitulo, const QString& AFormat) {
    if (ATitulo->ValorDesconto > Currency(0) && ATitulo->DataDesconto.isValid())
        return remessaDate(ATitulo->DataDesconto, AFormat);
    return remessaDataVazia(AFormat);
}

QString TRUVeBancoClass::DefineCodigoMulta(TRUVeTitulo* ATitulo) {
    return ATitulo->PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

QString TRUVeBancoClass::DefineDataMulta(TRUVeTitulo* ATitulo, const QString& AFormat) {
    // A fine without a date starts on the day after the due date: due on the 10th, it is written
    // as the 11th. Interest and discount have no such default and are written as zeros.
    if (ATitulo->PercentualMulta > 0)
        return remessaDate(
            ATitulo->DataMulta.isValid() ? ATitulo->DataMulta : ATitulo->Vencimento().addDays(1), AFormat);
    return remessaDataVazia(AFormat);
}

QString TRUVeBancoClass::DefineTipoInscricaoCedente() {
    return boleto()->Cedente()->TipoInscricao == TRUVePessoaCedente::pFisica ? QStringLiteral("1")
                                                                             : QStringLiteral("2");
}

QString TRUVeBancoClass::DefineResponsavelEmissao() {
    // The codes are in the order of the TRUVeResponEmissao values, because CodigoEmissao240 uses
    // the value as an index.
    return CodigoEmissao240({"2", "1", "4", "5", "2"});
}

QString TRUVeBancoClass::DefineConvenio(int Width) {
    return fitLeft(boleto()->Cedente()->Convenio, Width);
}

QString TRUVeBancoClass::DefineAgenciaDigito() {
    // The digit is cut to its first character before fitting, because ContaDigito and its like may
    // hold two. An empty digit is still filled to one character, which keeps the positions after
    // it in place.
    return fitLeft(boleto()->Cedente()->AgenciaDigito.left(1), 1);
}

QString TRUVeBancoClass::DefineContaDigito() {
    return fitLeft(boleto()->Cedente()->ContaDigito.left(1), 1);
}

QString TRUVeBancoClass::DefineDigitoAgenciaConta() {
    return fitLeft(boleto()->Cedente()->DigitoVerificadorAgenciaConta.left(1), 1, QLatin1Char(' '));
}

QString TRUVeBancoClass::DefineReservadoHeader240() {
    // The pieces add up to 69 characters: 20 blanks, the 16 of the mark, and 33 blanks. A bank
    // that replaces this text should keep that total.
    return QString(20, QLatin1Char(' ')) + QStringLiteral("REMESSA-PRODUCAO") +
           QString(4 + 29, QLatin1Char(' '));
}

QString TRUVeBancoClass::DefineCodigoCedenteHeader240() {
    // An empty code makes ContaHeaderGenerico240 build the field from the account and its digits.
    return QString();
}

QString TRUVeBancoClass::DefineTipoDocumento() {
    return boleto()->Cedente()->TipoDocumento == TRUVeTipoDocumento::Escritural ? QStringLiteral("2")
                                                                                : QStringLiteral("1");
}

// The header, detail and trailer functions for the 240 layout call this before they write or count
// anything, so a refusal comes before the records.
void TRUVeBancoClass::ChecarRemessa240() const {
    if (!fpRecusaRemessa240.isEmpty())
        RecusarLayoutRetorno(fpRecusaRemessa240);
}

void TRUVeBancoClass::ChecarRemessa400() const {
    if (!fpRecusaRemessa400.isEmpty())
        RecusarLayoutRetorno(fpRecusaRemessa400);
}

QString TRUVeBancoClass::GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) {
    ChecarRemessa240();
    // The text form runs the same segment builder on a temporary file, so a title gives the same
    // records either way. Without tables the answer is empty.
    if (const talvex::bankslip::TabelasRemessa240* t = LayoutsRemessa240()) {
        talvex::bankslip::RemittanceFile segmentos;
        SegmentosPadrao240(*t, RUVeTitulo, segmentos);
        return segmentos.lines().join(QStringLiteral("\r\n"));
    }
    return QString();
}

QString TRUVeBancoClass::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, ATitulo);
    return nossoNumero + digito;
}

QString TRUVeBancoClass::DefineTipoInscricaoSacado240(TRUVeTitulo* ATitulo) {
    return ATitulo->Sacado().Pessoa == TRUVePessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

QString TRUVeBancoClass::DefineEnderecoSacado240(TRUVeTitulo* ATitulo) {
    const TRUVeSacado& s = ATitulo->Sacado();
    return JuntarEndereco240({s.Logradouro, s.Numero, s.Complemento});
}

QString TRUVeBancoClass::CodigoEmissao240(const CodigosEmissao240& ACodigos) const {
    // The enum value is the index into the array and is not checked here, so CodigosEmissao240
    // needs an entry for each value of TRUVeResponEmissao.
    return QString::fromLatin1(ACodigos[std::size_t(boleto()->Cedente()->ResponEmissao)]);
}

QString TRUVeBancoClass::JuntarEndereco240(std::initializer_list<QStringView> APartes) {
    // The length is that of the parts plus one blank between neighbours. An empty part keeps its
    // blank: "Rua A", "10" and "" make 5 + 2 + 0 + 2 = 9 characters, ending in a blank. An empty
    // list starts from -1, which the qMax below raises to 0.
    qsizetype tamanho = qsizetype(APartes.size()) - 1;
    for (const QStringView parte : APartes)
        tamanho += parte.size();
    // Sized once and copied in: the kept text's room serves again when no caller holds the last one.
    QString& e = m_endereco240;
    e.resize(qMax<qsizetype>(tamanho, 0));
    // Taking data() detaches the text if a caller still shares the last result, so that caller's
    // copy does not change. The parts must not be views into m_endereco240, which has just been
    // resized.
    QChar* o = e.data();
    bool primeira = true;
    for (const QStringView parte : APartes) {
        if (!primeira)
            *o++ = QLatin1Char(' ');
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!parte.isEmpty())
            std::memcpy(static_cast<void*>(o), parte.data(), std::size_t(parte.size()) * sizeof(QChar));
        o += parte.size();
        primeira = false;
    }
    return e;
}

QString TRUVeBancoClass::GerarRegistroHeader240(int NumeroRemessa) {
    ChecarRemessa240();
    if (const talvex::bankslip::TabelasRemessa240* t = LayoutsRemessa240()) {
        talvex::bankslip::RemittanceFile headers;
        HeadersPadrao240(*t, NumeroRemessa, headers);
        return headers.lines().join(QStringLiteral("\r\n"));
    }
    const QString conta = ContaHeaderGenerico240();
    // The time is read once and passed to both headers, so the file and its batch cannot carry
    // different dates around midnight.
    const QDateTime agora = boleto()->Now();
    return HeaderArquivoGenerico240(NumeroRemessa, agora, conta).line() + QStringLiteral("\r\n") +
           HeaderLoteGenerico240(NumeroRemessa, agora, conta).line();
}

QString TRUVeBancoClass::ContaHeaderGenerico240() {
    TRUVeCedente* cedente = boleto()->Cedente();
    // This changes the assignor itself, not a copy. With ContaDigito "12" and no digit for agency
    // and account, "2" is moved there, and the field ends in "1" from DefineContaDigito and "2"
    // from DefineDigitoAgenciaConta. It must therefore run before the two digits are read below.
    if (cedente->ContaDigito.size() > 1 && cedente->DigitoVerificadorAgenciaConta.trimmed().isEmpty())
        cedente->DigitoVerificadorAgenciaConta = cedente->ContaDigito.right(1);
    const QString codigo = DefineCodigoCedenteHeader240().trimmed();
    // Both forms aim at the same 14 positions: 12 of the account and one for each digit, or the
    // bank's code fitted to 14.
    return codigo.isEmpty() ? fitLeft(cedente->Conta(), 12) + DefineContaDigito() + DefineDigitoAgenciaConta()
                            : fitLeft(codigo, 14);
}

talvex::bankslip::CnabRecordWriter
TRUVeBancoClass::HeaderArquivoGenerico240(int NumeroRemessa, const QDateTime& AAgora, const QString& conta) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // The account text comes from ContaHeaderGenerico240 as one field, so the digits are not set
    // here. The batch header receives the same text and the same remittance number.
    talvex::bankslip::CnabRecordWriter arquivo(talvex::bankslip::generic::fileHeader240());
    arquivo.setCount("banco", Numero())
        .set("tipoInscricao", DefineTipoInscricaoCedente())
        .set("cnpjCpf", cedente->CNPJCPF())
        .set("convenio", DefineConvenio(20))
        .set("agencia", cedente->Agencia())
        .set("agenciaDigito", DefineAgenciaDigito())
        .set("conta", conta)
        .set("nomeCedente", cedente->Nome)
        .set("nomeBanco", Nome())
        .setDate("dataGeracao", AAgora.date())
        .setTime("horaGeracao", AAgora.time())
        .setCount("numeroRemessa", NumeroRemessa)
        .setCount("versaoLayout", fpLayoutVersaoArquivo)
        .set("densidade", fpDensidadeGravacao)
        .set("reservado", DefineReservadoHeader240());
    return arquivo;
}

talvex::bankslip::CnabRecordWriter
TRUVeBancoClass::HeaderLoteGenerico240(int NumeroRemessa, const QDateTime& AAgora, const QString& conta) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    talvex::bankslip::CnabRecordWriter lote(talvex::bankslip::generic::batchHeader240());
    lote.setCount("banco", Numero())
        .setCount("versaoLayout", fpLayoutVersaoLote)
        .set("tipoInscricao", DefineTipoInscricaoCedente())
        .set("cnpjCpf", cedente->CNPJCPF())
        .set("convenio", DefineConvenio(20))
        .set("agencia", cedente->Agencia())
        .set("agenciaDigito", DefineAgenciaDigito())
        .set("conta", conta)
        .set("nomeCedente", cedente->Nome)
        .setCount("numeroRemessa", NumeroRemessa)
        .setDate("dataGravacao", AAgora.date());
    return lote;
}

namespace {

// The generic batch and file trailers after `detalhes` detail records, with the titles and values counted.
struct RemessaTrailers240 {
    talvex::bankslip::CnabRecordWriter lote;
    talvex::bankslip::CnabRecordWriter arquivo;
};

RemessaTrailers240 remessaTrailers240(int banco, int detalhes, int cobranca, const Currency& valor) {
    RemessaTrailers240 t{talvex::bankslip::CnabRecordWriter(talvex::bankslip::generic::batchTrailer240()),
                         talvex::bankslip::CnabRecordWriter(talvex::bankslip::generic::fileTrailer240())};
    t.lote.setCount("banco", banco)
        .setCount("quantidadeRegistros", detalhes + 2)
        .setCount("quantidadeTitulos", cobranca)
        .setAmount("valorTitulos", valor);
    t.arquivo.setCount("banco", banco).setCount("quantidadeRegistros", detalhes + 4);
    return t;
}

} // namespace

QString TRUVeBancoClass::GerarRegistroTrailler240(const QStringList& ARemessa) {
    ChecarRemessa240();
    // Tables with semLote or trailerLote have their trailers written by TrailersPadrao240. Other
    // tables, and banks without tables, go on to the generic count below.
    if (const talvex::bankslip::TabelasRemessa240* t = LayoutsRemessa240(); t && t->semLote) {
        talvex::bankslip::RemittanceFile trailer;
        TrailersPadrao240(*t, trailer);
        return trailer.lines().join(QStringLiteral("\r\n"));
    }
    if (const talvex::bankslip::TabelasRemessa240* t = LayoutsRemessa240(); t && t->trailerLote) {
        talvex::bankslip::RemittanceFile trailers;
        TrailersPadrao240(*t, trailers);
        return trailers.lines().join(QStringLiteral("\r\n"));
    }
    // Counted from what was written, not from what a bank class kept or assumed.
    int detalhes = 0;
    // Entry 0 holds the headers, so the count starts at 1. An entry may hold several records,
    // which remessaLineCount counts one by one.
    for (qsizetype i = 1; i < ARemessa.size(); ++i)
        detalhes += remessaLineCount(ARemessa.at(i));
    // The totals are copied before ResetContadoresLote sets them to zero; the other way round the
    // trailer would show no titles.
    const int cobranca = QtdRegsCobranca;
    const Currency valor = VlrRegsCobranca;
    ResetContadoresLote();
    const RemessaTrailers240 t = remessaTrailers240(Numero(), detalhes, cobranca, valor);
    return t.lote.line() + QStringLiteral("\r\n") + t.arquivo.line();
}

void TRUVeBancoClass::GerarTrailler240Generico(talvex::bankslip::RemittanceFile& ARemessa,
                                               const std::vector<int>& AInicioTitulos) {
    // The records before the first title are the headers. With titles starting at 2 and 5 in a
    // file of 8 records, 6 are details. Without titles the whole size counts as headers and the
    // details come to 0.
    const int cabecalho = AInicioTitulos.empty() ? ARemessa.size() : AInicioTitulos.front();
    const int cobranca = QtdRegsCobranca;
    const Currency valor = VlrRegsCobranca;
    ResetContadoresLote();
    const RemessaTrailers240 t = remessaTrailers240(Numero(), ARemessa.size() - cabecalho, cobranca, valor);
    t.lote.appendTo(ARemessa);
    t.arquivo.appendTo(ARemessa);
}

void TRUVeBancoClass::GerarRegistroHeader240(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) {
    ChecarRemessa240();
    m_entradasTexto240.clear();
    if (const talvex::bankslip::TabelasRemessa240* t = LayoutsRemessa240())
        return HeadersPadrao240(*t, NumeroRemessa, ARemessa);
    // A bank without tables writes its header as text, through the overload that returns a string,
    // and the text is then split into records of 240.
    const QString entrada = GerarRegistroHeader240(NumeroRemessa);
    if (!entrada.isEmpty())
        ARemessa.appendEntry(entrada, 240);
    m_entradasTexto240 << entrada;
}

void TRUVeBancoClass::GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo,
                                                talvex::bankslip::RemittanceFile& ARemessa) {
    ChecarRemessa240();
    if (const talvex::bankslip::TabelasRemessa240* t = LayoutsRemessa240())
        return SegmentosPadrao240(*t, RUVeTitulo, ARemessa);
    const QString entrada = GerarRegistroTransacao240(RUVeTitulo);
    if (!entrada.isEmpty())
        ARemessa.appendEntry(entrada, 240);
    // The entry is kept even when it is empty, because the trailer expects one entry for the
    // header and one for each title.
    m_entradasTexto240 << entrada;
}

// With tables, the trailers are written straight into the file. Without them, the text form needs
// the list of entries, which is either the one kept while writing or one rebuilt from the
// positions in AInicioTitulos.
void TRUVeBancoClass::GerarRegistroTrailler240(talvex::bankslip::RemittanceFile& ARemessa,
                                               const std::vector<int>& AInicioTitulos) {
    ChecarRemessa240();
    if (const talvex::bankslip::TabelasRemessa240* t = LayoutsRemessa240()) {
        m_entradasTexto240.clear();
        if (t->semLote)
            return TrailersPadrao240(*t, ARemessa);
        if (t->trailerLote)
            return TrailersPadrao240(*t, ARemessa);
        return GerarTrailler240Generico(ARemessa, AInicioTitulos);
    }
    // A bank's trailer as text counts the entries it would have been given: the header's records, then
    // each title's (an empty one for a title that wrote none).
    const auto entrada = [&](int de, int ate) {
        QString texto;
        for (int r = de; r < ate; ++r) {
            if (r > de)
                texto += QLatin1String("\r\n");
            texto += ARemessa.at(r);
        }
        return texto;
    };
    // Kept as they were written when every one was text; read back from the file otherwise.
    QStringList entradas = std::move(m_entradasTexto240);
    // A moved-from list is valid but its content is not specified, so it is cleared to start the
    // next file empty.
    m_entradasTexto240.clear();
    // The kept texts are usable when there is one for the header and one for each title. Another
    // size means that not all went through the text functions, and the list is rebuilt from the
    // file.
    if (entradas.size() != qsizetype(AInicioTitulos.size()) + 1) {
        entradas.clear();
        entradas.reserve(qsizetype(AInicioTitulos.size()) + 1);
        const int total = ARemessa.size();
        // With titles starting at 2 and 5 in a file of 8 records, the entries are records 0 to 1,
        // 2 to 4 and 5 to 7. Two equal starts give an empty entry, which keeps the count right.
        entradas << entrada(0, AInicioTitulos.empty() ? total : AInicioTitulos.front());
        for (std::size_t i = 0; i < AInicioTitulos.size(); ++i)
            entradas << entrada(AInicioTitulos[i],
                                i + 1 < AInicioTitulos.size() ? AInicioTitulos[i + 1] : total);
    }
    const QString trailers = GerarRegistroTrailler240(entradas);
    if (!trailers.isEmpty())
        ARemessa.appendEntry(trailers, 240);
}

QString TRUVeBancoClass::CalcularNomeArquivoRemessa() {
    const TRUVeBoleto* comp = boleto();
    const QDir dir(comp->DirArqRemessa);
    // A name that was set is used without testing whether the file exists. Its folder part is
    // dropped, so the file goes to DirArqRemessa.
    if (!comp->NomeArqRemessa.isEmpty())
        return dir.filePath(QFileInfo(comp->NomeArqRemessa).fileName());
    const QString prefixo = QStringLiteral("cb") + comp->Now().date().toString(QStringLiteral("ddMM"));
    int limite = 1;
    // The limit is ten to the number of digits and is itself excluded: with 2 digits the sequence
    // runs from 1 to 99.
    for (int i = 0; i < FDigitosSequencialArquivoRemessa; ++i)
        limite *= 10;
    for (int sequencia = 1; sequencia < limite; ++sequencia) {
        const QString nome =
            dir.filePath(prefixo + fitLeft(QString::number(sequencia), FDigitosSequencialArquivoRemessa) +
                         QStringLiteral(".rem"));
        // The first free name is returned but not reserved, so a second call gives the same name
        // until the file has been created.
        if (!QFileInfo::exists(nome))
            return nome;
    }
    throw ERUVeBoleto(QStringLiteral("Todos os nomes de arquivo de remessa de hoje já existem em %1")
                          .arg(QDir::toNativeSeparators(dir.path())));
}

QString TRUVeBancoClass::NomeArquivoRemessaDoDia(const QString& ABase, const QString& AExtensao, int ADe,
                                                 int ADigitos, int AAte, bool ASemContadorPrimeiro) const {
    const TRUVeBoleto* comp = boleto();
    const QDir dir(comp->DirArqRemessa);
    if (!comp->NomeArqRemessa.isEmpty())
        return dir.filePath(QFileInfo(comp->NomeArqRemessa).fileName());
    // A negative AAte asks for a limit taken from the digits: none means the largest int, and 3
    // digits mean 999. An AAte of zero or more is used as given.
    if (AAte < 0 && ADigitos == 0) {
        AAte = std::numeric_limits<int>::max();
    } else if (AAte < 0) {
        AAte = 1;
        for (int i = 0; i < ADigitos; ++i)
            AAte *= 10;
        --AAte;
    }
    // The name without a counter is tried before the loop, so the numbered names start once that
    // file exists.
    if (ASemContadorPrimeiro && !QFileInfo::exists(dir.filePath(ABase + AExtensao)))
        return dir.filePath(ABase + AExtensao);
    for (int contador = ADe; contador <= AAte; ++contador) {
        const QString numero = QString::number(contador);
        // With ADigitos at 0 the counter is written at its natural length, so the names grow
        // longer from 9 to 10; otherwise it is fitted to the width.
        const QString nome =
            dir.filePath(ABase + (ADigitos > 0 ? fitLeft(numero, ADigitos) : numero) + AExtensao);
        if (!QFileInfo::exists(nome))
            return nome;
    }
    throw ERUVeBoleto(QStringLiteral("Todos os nomes de arquivo de remessa de hoje já existem em %1")
                          .arg(QDir::toNativeSeparators(dir.path())));
}
