/*
 * Supplies what Banco do Brasil needs in a CNAB 240 remittance beyond the common fields: the
 * record tables, the header additions, the title's number and the codes of its segments. The small
 * functions at the top turn title data into bank codes, and the methods write them into records
 * that are handed in already created. The file version is settled first, since the batch version
 * and the CSP fields of the header follow from it. The agreement and wallet check hangs on
 * DefineMovimento240, so a title's movement has to be asked before its segments are completed.
 */
#include "bankslip/banks/ruve_banco_brasil.h"
#include "bankslip/banks/ruve_banco_brasil_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_brasil_cnab240_registros.h"
#include <QHash>

namespace talvex::bankslip::brasil {
namespace {

// The file layout versions the bank takes, each with its batch version; another version asked for writes 30.
const QHash<int, int>& versoesLote240() {
    // Both functions below read this one table, so a version added here is at once accepted for
    // the file and paired with its batch.
    static const QHash<int, int> lotes = {{30, 20}, {40, 30}, {80, 40}, {82, 41},
                                          {83, 42}, {84, 43}, {87, 45}};
    return lotes;
}

// The result is always a key of the table: 84 stays 84, while 50 becomes 30.
int versaoArquivo240(int pedida) {
    return versoesLote240().contains(pedida) ? pedida : 30;
}

// The fallback of 20 is the pair of file version 30, so both functions agree on the same default.
int versaoLote240(int arquivo) {
    return versoesLote240().value(arquivo, 20);
}

// Keys match exactly, case included. The caller passes the species as its own fallback, so a text
// that is no key goes into the record unchanged.
const QHash<QString, QString>& brasilEspecie240() {
    static const QHash<QString, QString> table = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
        {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
        {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
        {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},
    };
    return table;
}

// Wallet code of segment P, position 58.
QString brasilCodigoCarteira240(const QString& carteira, TRUVeCaracTitulo carac) {
    using C = TRUVeCaracTitulo;
    // The characteristic gives a first code, which the tests below keep only where the wallet
    // admits it.
    QString c = codigoDoValor({{C::tcVinculada, "2"},
                               {C::tcCaucionada, "3"},
                               {C::tcDescontada, "4"},
                               {C::tcVendor, "5"},
                               {C::tcDiretaEspecial, "7"}},
                              carac, "1");
    const int w = int(integerOrZero(carteira));
    // Wallets 31 and 51 keep whatever code came out, the others only certain ones. A linked title
    // keeps "2" in wallet 11 but falls to "7" in wallet 12, and a simple title in wallet 17 also
    // ends as "7".
    if ((w == 11 || w == 12) && c == QLatin1String("1"))
        return c;
    if (((w == 11 || w == 17) && (c == QLatin1String("2") || c == QLatin1String("3"))) || w == 31)
        return c;
    if (((w == 11 || w == 17) && c == QLatin1String("4")) || w == 51)
        return c;
    return QStringLiteral("7");
}

// A discount of 10.00 with a valid date gives "2" for the percentage type and "1" for any other
// type. The same 10.00 without a date gives "3" whatever its type, and no discount gives "0".
QString brasilCodigoDesconto240(const TRUVeTitulo& t) {
    if (t.ValorDesconto > Currency(0) && t.DataDesconto.isValid())
        return t.TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                                 : QStringLiteral("1");
    return t.ValorDesconto > Currency(0) ? QStringLiteral("3") : QStringLiteral("0");
}

} // namespace

// Write-off days after the due date, for registering and for a new receiving limit; blanks otherwise.
QString diasBaixa(const TRUVeTitulo& t, const QString& comando) {
    if (comando != QLatin1String("01") && comando != QLatin1String("39"))
        return QStringLiteral("   ");
    // The later of the two dates counts, and an invalid one is ignored. Due on 10 March, with
    // write-off on 20 March and receiving limit on 30 March, the result is 20 days.
    QDate limite = t.DataBaixa;
    if (t.DataLimitePagto.isValid() && (!limite.isValid() || t.DataLimitePagto > limite))
        limite = t.DataLimitePagto;
    if (limite.isValid() && t.Vencimento().isValid() && limite > t.Vencimento())
        return fitLeft(QString::number(t.Vencimento().daysTo(limite)), 3);
    // Reached when there is no limit, no due date, or a limit that does not pass the due date.
    return QStringLiteral("000");
}

// Turning "000" into blanks lets RegistrosSeguintes400 recognise "no days to send" with a single
// test for blank text, whether the command or the dates caused it.
QString diasBaixa400(const TRUVeTitulo& t, const QString& comando) {
    const QString dias = diasBaixa(t, comando);
    return dias == QLatin1String("000") ? QStringLiteral("   ") : dias;
}

} // namespace talvex::bankslip::brasil

using namespace talvex::bankslip;
namespace bb = talvex::bankslip::brasil;

// The table is static because its address is handed out. Segment S is not in it:
// SegmentosSeguintes240 adds that one title by title.
const TRUVeBancoClass::Tabelas240* TRUVeBancoBrasil::LayoutsRemessa240() const {
    static const Tabelas240 t = {.headerArquivo = &bb::brasilFileHeader240(),
                                 .headerLote = &bb::brasilBatchHeader240(),
                                 .segmentoP = &bb::segmentoP240(),
                                 .segmentoQ = &bb::segmentoQ240(),
                                 .segmentoR = &bb::segmentoR240(),
                                 .trailerLote = &bb::batchTrailer240(),
                                 .trailerArquivo = &bb::fileTrailer240()};
    return &t;
}

void TRUVeBancoBrasil::CompletarHeaders240(Registro240& arquivo, Registro240& lote) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const int versao = bb::versaoArquivo240(fpLayoutVersaoArquivo);
    // The headers have room for one wallet, so the first title speaks for the whole file. The test
    // for an empty list comes first because there would be no title to ask.
    const QString carteira =
        comp->ListadeBoletos().IsEmpty() ? QString() : comp->ListadeBoletos().First()->Carteira();
    // Version 30 is also what an unlisted version turns into, so the default file carries the CSP
    // fields too.
    const bool csp = versao == 30;

    // The wallet and its variation beside the agreement in both headers.
    arquivo.set("carteira", carteira)
        .set("variacao", cedente->Modalidade.trimmed())
        .setCount("versaoLayout", versao)
        .set("csp", csp ? QStringLiteral("CSP") : QString())
        .set("cspZeros", csp ? QStringLiteral("000") : QString());
    // The batch version is derived from the settled file version, not from the one asked for, so
    // the two headers stay a pair: 84 goes with 43.
    lote.setCount("versaoLayout", bb::versaoLote240(versao))
        .set("carteira", carteira)
        .set("variacao", cedente->Modalidade.trimmed())
        .set("teste", comp->Homologacao ? QStringLiteral("TS") : QString());
}

void TRUVeBancoBrasil::nossoNumeroRemessa240(TRUVeTitulo* ATitulo, QString& numero, QString& digito) {
    const int w = int(integerOrZero(ATitulo->Carteira()));
    // All three conditions must hold. A title that already has a number other than zero keeps it,
    // even in these wallets.
    const bool bancoNumera = (w == 11 || w == 31 || w == 51 || w == 12 || w == 15 || w == 17) &&
                             boleto()->Cedente()->ResponEmissao != TRUVeResponEmissao::tbCliEmite &&
                             integerOrZero(ATitulo->NossoNumero()) == 0;
    if (bancoNumera) {
        // Joined by DefineNossoNumero240, this makes twenty-one characters, the last one blank.
        numero = QString(20, QLatin1Char('0'));
        digito = QStringLiteral(" ");
        return;
    }
    numero = ComporNossoNumero(ATitulo);
    const qsizetype l = boleto()->Cedente()->Convenio.size();
    // Seven-character agreements, and six-character ones whose numbers run to 17 digits, send the
    // number without a check digit. The digit is then empty, not blank, so it adds nothing to the
    // joined text.
    const bool semDigito =
        l == 7 || (l == 6 && CalcularTamMaximoNossoNumero(ATitulo->Carteira(), ATitulo->NossoNumero()) == 17);
    digito = semDigito ? QString() : CalcularDigitoVerificador(ATitulo);
}

// The agreement and wallet checked before any of the title's segments: its movement is asked first.
QString TRUVeBancoBrasil::DefineMovimento240(TRUVeTitulo* ATitulo) {
    checarConvenioECarteira(ATitulo);
    return TRUVeBancoClass::DefineMovimento240(ATitulo);
}

QString TRUVeBancoBrasil::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    QString numero, digito;
    nossoNumeroRemessa240(ATitulo, numero, digito);
    return numero + digito;
}

void TRUVeBancoBrasil::CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q,
                                             Registro240* r) {
    const TRUVeTitulo& t = *ATitulo;
    const bool email = t.CarteiraEnvio == TRUVeCarteiraEnvio::tceBancoEmail;

    using N = TRUVeCodigoNegativacao;
    // A code outside the list falls back on how the title counts its protest days: "2" for
    // business days, else "1".
    QString codigoProtesto = codigoDoValor(
        {{N::cnProtestarCorrido, "1"},
         {N::cnProtestarUteis, "2"},
         {N::cnNaoProtestar, "3"},
         {N::cnNegativar, "8"}},
        t.CodigoNegativacao, t.TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis ? "2" : "1");
    // Code "8" takes its days from the negativation term, the protest codes from the protest term.
    int diasProtesto = codigoProtesto == QLatin1String("8")   ? t.DiasDeNegativacao()
                       : codigoProtesto == QLatin1String("3") ? 0
                                                              : t.DiasDeProtesto();
    // Code and days must agree. Code "1" with 0 days would order a protest without a term, so it
    // goes as "3" with 0.
    if (codigoProtesto == QLatin1String("3") || diasProtesto <= 0) {
        codigoProtesto = QStringLiteral("3");
        diasProtesto = 0;
    }

    // The record carries the codes; the title keeps what the user typed.
    QString codigoMora = t.CodigoMora().trimmed();
    if (codigoMora.isEmpty())
        codigoMora = t.ValorMoraJuros > 0 ? QStringLiteral("1") : QStringLiteral("3");
    const QString especie = bb::brasilEspecie240().value(t.EspecieDoc, t.EspecieDoc);
    const QString codigoDesconto = bb::brasilCodigoDesconto240(t);

    // The movement is asked of the base class directly, because this class's own version would run
    // the agreement and wallet check again.
    p.set("codigoCarteira", bb::brasilCodigoCarteira240(t.Carteira(), t.CaracTitulo))
        .set("emissao",
             email ? CodigoEmissao240({"22", "13", "43", "52", "22"}) : CodigoEmissao240(kEmissaoCliente240))
        .set("especie", especie)
        .set("codigoMora", codigoMora)
        .set("codigoDesconto", codigoDesconto)
        .set("codigoProtesto", codigoProtesto)
        .setCount("diasProtesto", diasProtesto)
        .set("diasBaixa", bb::diasBaixa(t, TRUVeBancoClass::DefineMovimento240(ATitulo)));

    const TRUVeSacado& sacado = t.Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    q.set("tipoInscricaoAvalista", avalista.Pessoa == TRUVePessoa::pJuridica ? QStringLiteral("2")
                                   : avalista.CNPJCPF.isEmpty()              ? QStringLiteral("0")
                                                                             : QStringLiteral("1"));

    // The further discounts take the first one's code, each dated only after the one before.
    const bool multa = t.PercentualMulta > 0;
    const bool desconto2 = t.ValorDesconto2 > Currency(0);
    const bool desconto3 = t.ValorDesconto3 > Currency(0);
    r->set("codigoDesconto2", codigoDesconto)
        .setDate("dataDesconto2", desconto2 && t.DataDesconto2 > t.DataDesconto ? t.DataDesconto2 : QDate())
        .setAmount("desconto2", desconto2 ? t.ValorDesconto2 : Currency(0))
        .set("codigoDesconto3", codigoDesconto)
        .setDate("dataDesconto3", desconto3 && t.DataDesconto3 > t.DataDesconto2 ? t.DataDesconto3 : QDate())
        .setAmount("desconto3", desconto3 ? t.ValorDesconto3 : Currency(0))
        .set("codigoMulta", !multa             ? QStringLiteral("0")
                            : t.MultaValorFixo ? QStringLiteral("1")
                                               : QStringLiteral("2"))
        .setDate("dataMulta", multa ? t.DataMulta : QDate())
        .set("mensagem", t.Mensagem.isEmpty() ? QString() : t.Mensagem.first());
}

// The e-mail segment when the slip goes out by e-mail.
void TRUVeBancoBrasil::SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                                             std::vector<Registro240>& ASegmentos) {
    if (ATitulo->CarteiraEnvio != TRUVeCarteiraEnvio::tceBancoEmail)
        return;
    // This is the same e-mail test that picks the emission codes in CompletarSegmentos240. The two
    // must change together, or a slip announced as e-mailed would go without its address.
    ASegmentos.push_back(SegmentoS240(bb::segmentoS240(), AMovimento, ASequencial, {}));
    ASegmentos.back().set("email", ATitulo->Sacado().Email);
}
