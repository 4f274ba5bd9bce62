// Banestes: identity, the return tables, the two-digit nosso número check, ASBACE key and barcode, printed
// fields and the CNAB 240 and CNAB 400 remittances.
#include "bankslip/banks/ruve_banco_banestes.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_banestes_records.h"
#include "bankslip/banks/ruve_bancos_asbace.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

// Supplies what Banestes does differently from the base bank class. The constructor fills the
// inherited fields with sizes, code tables and record layouts, and the overrides compute what a
// table cannot hold: the two check digits, the barcode key and the bank's own values in the 240
// and 400 records. The nosso número's check digits feed both remittances, while the key takes the
// bare number and has digits of its own. DefineCampoLivreCodigoBarras stores that key in fASBACE,
// so it has to run before ASBACE() can give the printed form.
TALVEX_BANCO(cobBanestes, TRUVeBancoBanestes, 21);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBanestes, 0, "02 03 04 05 06 07 08 09 11 12 13 14 17 19 20 21 22 23 24 25 26 27 28 29 30 33 34 35 40 42 43 51 52 53 98 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Modulus 11 with weights 2 to 13 from the right; remainders 0 and 1 give 0.
int banestesModulo11(const QString& documento) {
    // For "12345678" the products from the right are 16, 21, 24, 25, 24, 21, 16 and 9, in all 156;
    // 156 mod 11 is 2 and the digit is 9.
    const int resto = somaPonderada(documento, 2, 13) % 11;
    // Remainders 1 and 0 would give 10 and 11, which do not fit in one digit.
    return resto > 1 ? 11 - resto : 0;
}

// Wallet "01" is discounted collection, "13" (or 3) pledged, any other simple.
// In the order of the batch trailer's totals.
enum class BanestesCobranca { Simples, Caucionada = 2, Descontada };

// The result is used as a number by CompletarTrailers240, so the values 0, 2 and 3 matter, and so
// does the unused 1 between them.
BanestesCobranca banestesCobranca(const QString& carteira) {
    if (carteira == QLatin1String("01"))
        return BanestesCobranca::Descontada;
    // "01" and "13" are compared as text, while 3 is compared as a number, so "3" and "03" both
    // count as pledged.
    if (carteira == QLatin1String("13") || integerOrZero(carteira) == 3)
        return BanestesCobranca::Caucionada;
    return BanestesCobranca::Simples;
}

// Gives the one-character wallet of segment P: 1 and 11 become "1", 13 becomes "3". Other wallets,
// including those that are not numbers, keep their first character, so "21" gives "2" and an empty
// wallet stays empty.
QString banestesCarteira240(const QString& carteira) {
    bool ok = false;
    const int n = carteira.trimmed().toInt(&ok);
    if (ok && (n == 1 || n == 11))
        return QStringLiteral("1");
    if (ok && n == 13)
        return QStringLiteral("3");
    return carteira.left(1);
}

// An index past the last message gives an empty text, so callers can ask for a fixed number of
// lines however many the title has. The index must not be negative.
QString banestesMensagem(const TRUVeTitulo* t, int n) {
    return n < t->Mensagem.size() ? t->Mensagem.at(n) : QString();
}

// For these two types the segments get a null date in place of whatever date the title still
// holds. The discount amount is written regardless.
bool banestesDescontoSemData(TRUVeTipoDesconto tipo) {
    return tipo == TRUVeTipoDesconto::tdNaoConcederDesconto ||
           tipo == TRUVeTipoDesconto::tdCancelamentoDesconto;
}

// A code of a group not listed reads "NN - Outros Motivos"; one of the file's refusals, empty.
const TabelaMotivos& banestesMotivos() {
    // In a group's third place nullptr and "" are not the same: nullptr leaves an unlisted code to
    // the general semMotivo text, while "" is itself the answer. The settlement group is the one
    // that also fills the second place.
    static const TabelaMotivos t = {
        .grupos = {{{O::toRetornoAlteracaoDadosRejeitados, O::toRetornoInstrucaoRejeitada,
                     O::toRetornoRegistroConfirmado, O::toRetornoRegistroRecusado},
                    {},
                    nullptr,
                    asbace::motivosRejeicao()},
                   {{O::toRetornoBaixado, O::toRetornoLiquidado, O::toRetornoLiquidadoAposBaixaOuNaoRegistro},
                    asbace::motivosLiquidacao(),
                    nullptr,
                    asbace::motivosBaixa()},
                   {{O::toRetornoDebitoTarifas, O::toRetornoTarifaOcorrencias},
                    {},
                    nullptr,
                    asbace::motivosTarifa()},
                   {{O::toRetornoOutrasOcorrencias}, {}, "", asbace::motivosArquivo()}},
        .semMotivo = "%1 - Outros Motivos",
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The tables are handed to the base class by address. They are function statics for that reason: a
// local table would be gone once the constructor returned, and these are shared by all instances.
TRUVeBancoBanestes::TRUVeBancoBanestes(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpMotivosRejeicao = &banestesMotivos();
    // clang-format off
    static const OcorrenciaRemessaLayouts codigos[] = {
        {O::toRemessaBaixar, "02", "02"},
        {O::toRemessaConcederAbatimento, "04", "04"},
        {O::toRemessaCancelarAbatimento, "05", "05"},
        {O::toRemessaConcederDesconto, "07", "12"},
        {O::toRemessaCancelarDesconto, "08", "13"},
        {O::toRemessaAlterarVencimento, "06", "06"},
        {O::toRemessaProtestar, "09", "09"},
        {O::toRemessaCancelarInstrucaoProtestoBaixa, "10", "20"},
        {O::toRemessaCancelarInstrucaoProtesto, "11", "18"},
        {O::toRemessaAlterarSeuNumero, "01", "08"},
        {O::toRemessaAlterarUsoEmpresa, "01", "07"},
        {O::toRemessaNaoProtestar, "01", "10"},
        {O::toRemessaNaoCobrarJurosMora, "13", "11"},
        {O::toRemessaAlterarOutrosDados, "31", "01"},
        {O::toRemessaAlterarJurosMora, "12", "17"},
        {O::toRemessaAlterarMulta, "14", "15"},
        {O::toRemessaDispensarMulta, "15", "16"},
        {O::toRemessaAlterarDesconto, "16", "14"},
        {O::toRemessaAlterarValorAbatimento, "18", "19"},
        {O::toRemessaAlterarNumeroTituloBeneficiario, "21", "01"},
        {O::toRemessaAlterarDadosPagador, "23", "23"},
        {O::toRemessaAlterarDadosSacadorAvalista, "24", "24"},
        {O::toRemessaRecusaAlegacaoPagador, "30", "01"},
        {O::toRemessaAlterarDadosRateioCredito, "33", "01"},
        {O::toRemessaPedidoCancelamentoDadosRateioCredito, "34", "01"},
        {O::toRemessaPedidoDesagendamentoDebietoAutom, "35", "01"},
    };
    // clang-format on
    fpCodigosRemessaLayouts = codigos;
    fpRetornoDetalhe400 = &banestes::retornoDetalhe400();
    fpRetornoSegmentoT240 = &banestes::retornoSegmentoT();
    fpOcorrenciasRetorno = &asbace::ocorrencias(true);
    // The key and the 400 detail both cut the number with left(8), so this size cannot change
    // alone.
    Identificar({.numero = 21, .digito = 3, .nome = "Banestes", .tamanhoNossoNumero = 8});
    // Eleven is also the account width used by CalcularCampoASBACE and conta400, counting the
    // check digit.
    Identificar({.tamanhoAgencia = 3, .tamanhoConta = 11, .tamanhoCarteira = 2});
    Identificar({.versaoArquivo = 40, .versaoLote = 40});
    fpCodigosMoraAceitos = QStringLiteral("01239");
    fpCampoNossoNumero = CampoNossoNumero::NumeroDigito;
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaConta;
    static const Tabelas400 tabelas400{&banestes::header400(), &banestes::detalhe400(),
                                       &banestes::trailer400()};
    fpTabelas400 = &tabelas400;
    // Neither digit is demanded, since the account may be typed whole in Conta with ContaDigito
    // left empty.
    fpAgenciaDVObrigatorio = fpContaDVObrigatorio = false;
    // Segment S has no place in this table; SegmentosSeguintes240 names its layout directly.
    static const Tabelas240 tabelas240{&banestes::headerArquivo240(), &banestes::headerLote240(),
                                       &banestes::segmentoP(),        &banestes::segmentoQ(),
                                       &banestes::segmentoR(),        &banestes::trailerLote240(),
                                       &banestes::trailerArquivo240()};
    fpTabelas240 = &tabelas240;
}

// Formats the key of the last title passed through DefineCampoLivreCodigoBarras; it computes
// nothing itself.
QString TRUVeBancoBanestes::ASBACE() const {
    return asbace::emGrupos(fASBACE);
}

QString TRUVeBancoBanestes::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    const QString nosso = RUVeTitulo->NossoNumero();
    // The empty number is tested apart because it would pass the digits comparison.
    if (nosso.isEmpty() || onlyDigits(nosso) != nosso)
        throw ERUVeBoleto(
            QStringLiteral("Nosso número \"%1\" inválido para o Banestes: só dígitos.").arg(nosso));
    // The second digit is taken over the number with the first one appended, so the order matters.
    // "12345678" gives 9, then "123456789" sums to 210, remainder 1, digit 0: the result is "90".
    const QString d1 = QString::number(banestesModulo11(nosso));
    return d1 + QString::number(banestesModulo11(nosso + d1));
}

QString TRUVeBancoBanestes::CalcularCampoASBACE(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // An empty modality counts as "4". One of two characters makes the base 24 long and is refused
    // below.
    const QString modalidade = c->Modalidade.isEmpty() ? QStringLiteral("4") : c->Modalidade;
    // The key's account is eleven digits, its check digit the last: typed whole in Conta, or with the digit
    // apart in ContaDigito as other banks' registrations have it. Both together longer than that cannot be
    // told apart, and are refused.
    QString conta = onlyDigits(c->Conta());
    // Leading zeros go first so that padding typed by the user does not count towards the
    // eleven-digit limit. The loop leaves one digit, and a lone "0" is then cleared, so an account
    // of zeros adds nothing ahead of the check digit.
    while (conta.size() > 1 && conta.startsWith(QLatin1Char('0')))
        conta.remove(0, 1);
    const QString digito = onlyDigits(c->ContaDigito);
    if (conta == QLatin1String("0"))
        conta.clear();
    conta += digito;
    if (conta.size() > 11)
        throw ERUVeBoleto(
            QStringLiteral("Conta \"%1\" e dígito \"%2\" passam de 11 dígitos: o Banestes lê a conta "
                           "com seu dígito em 11 posições. Informe a conta inteira em Conta, ou a "
                           "conta sem o dígito em Conta e o dígito em ContaDigito.")
                .arg(c->Conta(), c->ContaDigito));
    // Number "12345678", account "1234567" with its digit and modality "4" give 12345678
    // 00001234567 4 021, 23 digits. left(8) shortens a long number but cannot lengthen a short
    // one, which the size check then catches. The barcode's free field has 25 positions, which
    // leaves two for the key's check digits.
    const QString base = RUVeTitulo->NossoNumero().left(8) + fitLeft(conta, 11) + modalidade +
                         fitLeft(QString::number(Numero()), 3);
    // Eight digits of number, eleven of account and one of modality: any other size would shift the digits
    // after it and give the barcode of another title.
    if (base.size() != 23 || onlyDigits(base) != base)
        throw ERUVeBoleto(
            QStringLiteral("Chave ASBACE \"%1\" inválida para o Banestes: são necessários 8 dígitos "
                           "de nosso número, 11 de conta e 1 de modalidade.")
                .arg(base));
    return base + asbace::digitosChave(base);
}

QString TRUVeBancoBanestes::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // Kept as well as returned, because ASBACE() reads the member and has no title to compute it
    // from.
    fASBACE = CalcularCampoASBACE(RUVeTitulo);
    return fASBACE;
}

QString TRUVeBancoBanestes::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    // "12345678" goes out as "1234567890". A number that is empty or has other characters throws
    // here, before the segment gets it.
    return ATitulo->NossoNumero() + CalcularDigitoVerificador(ATitulo);
}

// Adds to segments P, Q and R the values taken from the title, the assignor and the payer. r is
// written for each title, even one with no fine or second discount, so the caller must supply a
// segment R.
void TRUVeBancoBanestes::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q,
                                               Registro240* r) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = t->Sacado();
    const QString emissao = c->ResponEmissao == TRUVeResponEmissao::tbCliEmite     ? QStringLiteral("2")
                            : c->ResponEmissao == TRUVeResponEmissao::tbBancoEmite ? QStringLiteral("1")
                                                                                   : QStringLiteral("4");
    using N = TRUVeCodigoNegativacao;
    // A code outside these four pairs falls back to "0".
    QString protesto = codigoDoValor({{N::cnProtestarCorrido, "1"},
                                      {N::cnProtestarUteis, "2"},
                                      {N::cnNaoProtestar, "3"},
                                      {N::cnCancelamento, "9"}},
                                     t->CodigoNegativacao, "0");

    // Mora code "3" sends a null date even when the title has one, yet the mora amount is still
    // written from the title.
    p.set("carteira", banestesCarteira240(t->Carteira()))
        .set("emissao", emissao)
        .set("especie", asbace::codigoEspecie240(t->EspecieDoc, Qt::CaseSensitive, false))
        .set("codigoMora", t->CodigoMora().left(1))
        .setDate("dataMora", t->CodigoMora() == QLatin1String("3") ? QDate() : t->DataMoraJuros)
        .setAmount("mora", (long double)t->ValorMoraJuros)
        .set("codigoDesconto", TipoDescontoToString(t->TipoDesconto))
        .setDate("dataDesconto", banestesDescontoSemData(t->TipoDesconto) ? QDate() : t->DataDesconto)
        .setAmount("desconto", t->ValorDesconto)
        .set("codigoProtesto", protesto)
        .setCount("diasProtesto", t->DiasDeProtesto());

    const TRUVeSacadoAvalista& avalista = s.SacadoAvalista;
    q.set("endereco", s.Logradouro)
        .set("tipoInscricaoAvalista", codigoAvalista({"1", "2", "0", "0"}, avalista));

    // The fine's code says how to read its figure: "1" for a fixed value, "2" for anything else.
    // The same PercentualMulta is written in both cases. The two messages here are repeated as the
    // first two lines of segment S.
    r->set("codigoDesconto2", TipoDescontoToString(t->TipoDesconto2))
        .setDate("dataDesconto2", banestesDescontoSemData(t->TipoDesconto2) ? QDate() : t->DataDesconto2)
        .setAmount("desconto2", t->ValorDesconto2)
        .set("codigoMulta", t->CodigoMulta == TRUVeCodigoMulta::cmValorFixo ? "1" : "2")
        .setDate("dataMulta", t->DataMulta)
        .setAmount("multa", (long double)t->PercentualMulta)
        .set("mensagem1", banestesMensagem(t, 0))
        .set("mensagem2", banestesMensagem(t, 1));
}

void TRUVeBancoBanestes::SegmentosSeguintes240(TRUVeTitulo* t, const QString& AMovimento, int ASequencial,
                                               std::vector<Registro240>& ASegmentos) {
    // One message line a line of the segment.
    QString mensagens;
    // Five slots of 40 characters make 200. Longer messages are cut and absent ones become blanks,
    // so the third line starts at offset 80 even if the second is empty. A sixth message is not
    // sent.
    for (int i = 0; i < 5; ++i)
        mensagens += banestesMensagem(t, i).leftJustified(40, QLatin1Char(' '), true);
    // The segment is added for each title passed in, with or without messages.
    ASegmentos.push_back(SegmentoS240(banestes::segmentoS(), AMovimento, ASequencial, mensagens));
}

// The callback sorts each title by its wallet: "01" gives 3, "13" gives 2 and "02" gives 0.
void TRUVeBancoBanestes::CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) {
    // The file's titles by collection; the table has no bound collection.
    TotaisPorCobranca240(ALote, [](TRUVeTitulo* t) { return int(banestesCobranca(t->Carteira())); });
    // One lot; the file's records are the segments, the two headers and the two trailers.
    AArquivo.setCount("quantidadeContas", 0);
}

QString TRUVeBancoBanestes::conta400() const {
    const TRUVeCedente* c = boleto()->Cedente();
    // The records hold the account without its first position, its digit after it.
    static const CnabRecordLayout partes(
        "Banestes conta do CNAB 400", 12,
        {{"primeira", 1, 1, CnabKind::Alpha}, {"conta", 2, 11, CnabKind::Alpha}});
    // The first character is dropped whatever it is, and before punctuation is removed, unlike the
    // barcode key, which sheds leading zeros alone. Conta "001234567" with digit "8" leaves
    // "01234567", becomes "012345678" and is then fitted to eleven.
    const CnabPartesValor conta(partes, c->Conta().trimmed());
    return fitLeft(onlyDigits(conta.text("conta") + c->ContaDigito.trimmed()), 11);
}

void TRUVeBancoBanestes::CompletarHeader400(CnabRecordWriter& w) {
    w.set("conta", conta400());
}

void TRUVeBancoBanestes::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    // The shared ASBACE routine fills the record; the braces hold, in this order, the account, the
    // number with its two check digits, the movement code and the mora code. That last one is "0"
    // for a value per day and "1" for any other type.
    asbace::preencherDetalhe400(*boleto()->Cedente(), *t,
                                {conta400(), t->NossoNumero().left(8) + CalcularDigitoVerificador(t),
                                 TipoOcorrenciaToCodRemessa(t->OcorrenciaOriginal.Tipo),
                                 t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia ? "0" : "1"},
                                w);
}
