// Citibank: identity, nosso número digit, barcode, printed fields and the CNAB 240 remittance.
#include "bankslip/banks/ruve_banco_citibank.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_citibank_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

// Sets up bank 745 in the constructor and supplies the pieces in which it differs from the shared
// bank class: the digits behind the check digit, the barcode's free field, the printed beneficiary
// code and some CNAB 240 fields. The number followed by its check digit, which comes from the
// inherited CalcularDigitoVerificador, goes into both the barcode and the remittance, so the two
// must keep the same form. The record tables say where each field stands, and the Completar
// methods give values to fields by the names used there.
TALVEX_BANCO(cobCitiBank, TRUVeBancoCitiBank, 745);

using namespace talvex::bankslip;

TRUVeBancoCitiBank::TRUVeBancoCitiBank(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpMovimentos240 = &movimentos::semCancelarAbatimento();
    Identificar({.numero = 745, .digito = 5, .nome = "CITIBANK"});
    // The 11 digits count in the barcode: with the check digit they make the 12 characters that
    // DefineCampoLivreCodigoBarras keeps.
    Identificar({.tamanhoNossoNumero = 11, .tamanhoAgencia = 5, .tamanhoConta = 12});
    Identificar({.tamanhoCarteira = 3});
    fpAgenciaDVObrigatorio = fpContaDVObrigatorio = false;
    fpCampoNossoNumero = CampoNossoNumero::NumeroDigito;
    // The object holds only a pointer to this table, so it has to be static to outlive the
    // constructor. One copy serves every instance.
    static const TabelasRemessa240 tabelas240{&citibank::headerArquivo(), &citibank::headerLote(),
                                              &citibank::segmentoP(), &citibank::segmentoQ()};
    fpTabelas240 = &tabelas240;
    // The bank's CNAB 400 has no detail of its own here: a file of header and trailer would lose the titles.
    fpRecusaRemessa400 = QStringLiteral("O Citibank recebe remessas somente no layout CNAB 240.");
}

QString TRUVeBancoCitiBank::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    // Only the number is weighed: agency, account and wallet stay out, and any punctuation is
    // dropped first.
    return onlyDigits(RUVeTitulo->NossoNumero());
}

// Builds the 25 characters of the free field: the fixed 3, the wallet (3), the account (9), then
// the number with its digit (12). A change to one width must be made up in another, or the barcode
// changes length.
QString TRUVeBancoCitiBank::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The bank's account is ten digits, its check digit the last: typed whole in Conta or with the digit
    // apart, it is the last ten of the two together (the setter zero-fills Conta to the layout's 12).
    // The bank reads its characters 2 to 10.
    static const CnabRecordLayout partes(
        "Citibank conta do campo livre", 10,
        {{"primeira", 1, 1, CnabKind::Alpha}, {"campoLivre", 2, 9, CnabKind::Alpha}});
    // With Conta "000123456789" and digit "0", the last ten are "1234567890" and the field takes
    // "234567890". Conta "001234567890" with an empty digit gives the same result.
    const CnabRecordReader conta(
        partes, fitLeft((onlyDigits(c->Conta()) + onlyDigits(c->ContaDigito)).right(10), 10));
    return QStringLiteral("3") + fitLeft(RUVeTitulo->Carteira(), 3) + conta.text("campoLivre") +
           (RUVeTitulo->NossoNumero() + CalcularDigitoVerificador(RUVeTitulo)).left(12);
}

// Agency "00123" with digit "4" and account "000000123456" without a digit print as
// "00123-4/000000123456": each hyphen appears only together with its digit.
QString TRUVeBancoCitiBank::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    QString campo = c->Agencia().right(5);
    if (!c->AgenciaDigito.trimmed().isEmpty())
        campo += QLatin1Char('-') + c->AgenciaDigito;
    campo += QLatin1Char('/') + c->Conta();
    if (!c->ContaDigito.trimmed().isEmpty())
        campo += QLatin1Char('-') + c->ContaDigito;
    return campo;
}

void TRUVeBancoCitiBank::CompletarHeaders240(CnabRecordWriter& AArquivo, CnabRecordWriter& ALote) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The same assignor code identifies the beneficiary in both headers, where the bank's tables
    // leave the agency as zeros.
    AArquivo.set("convenio", c->CodigoCedente);
    ALote.set("convenio", c->CodigoCedente);
}

QString TRUVeBancoCitiBank::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    // Eleven digits plus one fill exactly the 12 columns that segment P reserves for
    // "nossoNumero".
    return ATitulo->NossoNumero() + CalcularDigitoVerificador(ATitulo);
}

// The fourth writer, for segment R, is left unnamed and unused, as the bank's table lists only P
// and Q.
void TRUVeBancoCitiBank::CompletarSegmentos240(TRUVeTitulo* t, CnabRecordWriter& p, CnabRecordWriter& q,
                                               CnabRecordWriter*) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = t->Sacado();
    const QString especie = t->EspecieDoc.trimmed().toUpper();
    // The bank knows only who issues the slip: the bank or the beneficiary.
    const bool bancoEmite = c->ResponEmissao == TRUVeResponEmissao::tbBancoEmite ||
                            c->ResponEmissao == TRUVeResponEmissao::tbBancoReemite;
    // One value fills both "emissao" and "distribuicao": whoever issues the slip also delivers it.
    // Anything other than the two bank options gives "2".
    const QString emissao = bancoEmite ? QStringLiteral("1") : QStringLiteral("2");
    // The protest date must be strictly after the due date. Due on the 10th with protest on the
    // 15th gives code "1" and 5 days; a missing, equal or earlier date gives "3" and 0, so the day
    // count is never negative.
    const bool protesto = t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento();

    // Only DM and DMI have a code of their own; other kinds go as "99". A discount is dated at the
    // due date, and without a discount a null date is passed.
    p.set("modalidade", c->Modalidade.left(1))
        .set("emissao", emissao)
        .set("distribuicao", emissao)
        .set("especie", especie == QLatin1String("DM") || especie == QLatin1String("DMI") ? "03" : "99")
        .setAmount("mora", (long double)t->ValorMoraJuros)
        .setDate("dataDesconto", t->ValorDesconto == Currency(0) ? QDate() : t->Vencimento())
        .setAmount("desconto", t->ValorDesconto)
        .set("usoEmpresa", t->NumeroDocumento)
        .set("codigoProtesto", protesto ? "1" : "3")
        .setCount("diasProtesto", protesto ? t->Vencimento().daysTo(t->DataProtesto()) : 0);

    const TRUVeSacadoAvalista& avalista = s.SacadoAvalista;
    const QString docAvalista = avalista.CNPJCPF.left(15);
    // A tax id made only of zeros counts as no guarantor, just like an empty one: "00000000000"
    // has 11 zeros in 11 characters. The guarantor's type is then "0", whatever Pessoa holds.
    const bool semAvalista =
        docAvalista.isEmpty() || docAvalista.count(QLatin1Char('0')) == docAvalista.size();
    QString endereco = s.Logradouro;
    if (!s.Numero.isEmpty())
        endereco += QStringLiteral(", ") + s.Numero;
    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, s.Pessoa))
        .set("endereco", endereco.trimmed())
        .set("tipoInscricaoAvalista",
             semAvalista ? QStringLiteral("0") : codigoPessoa(pessoasUmDoisNove, avalista.Pessoa));
}
