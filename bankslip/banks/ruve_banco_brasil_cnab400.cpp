/*
 * Builds Banco do Brasil's CNAB 400 remittance: the header, one detail for a title and the
 * optional records that follow it. Whether the trimmed agreement has fewer than seven characters
 * decides the detail layout and which header and detail fields are filled; that test stands in
 * three methods and must stay the same in all of them. The instructions and the protest term are
 * worked out by instrucoes400 from a title it does not change, so the detail and the following
 * records can each call it and get the same answer. A title whose instructions or term cannot be
 * sent ends in an ERUVeBoleto.
 */
#include "bankslip/banks/ruve_banco_brasil.h"
#include "bankslip/banks/ruve_banco_brasil_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_brasil_cnab400_registros.h"
#include <QHash>

namespace talvex::bankslip::brasil {
namespace {

// Each instruction takes exactly two of the field's four positions, so an empty one must be filled
// as well or the second would slide into the first one's place.
QString brasilPad2(const QString& instrucao) {
    return fitLeft(instrucao, 2);
}

// Tells whether a place is free for the protest order "06": it is empty or already holds that
// order.
bool brasilVazioOu06(const QString& instrucao) {
    return instrucao.isEmpty() || instrucao == QLatin1String("06");
}

// Monday to Friday after the due date up to and including the protest date.
int brasilDiasUteis(const QDate& de, const QDate& ate) {
    // The due date itself is not counted and holidays are not known here. Due on a Friday with
    // protest on the next Tuesday gives 2, while the calendar difference is 4.
    int dias = 0;
    for (QDate d = de.addDays(1); d <= ate; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++dias;
    return dias;
}

} // namespace

// Wallet and issuer alone decide; a number typed in the title plays no part, unlike in
// nossoNumeroRemessa240.
bool bancoNumera400(int carteira, TRUVeResponEmissao emissao) {
    return carteira == 11 || carteira == 31 || carteira == 51 ||
           ((carteira == 12 || carteira == 15 || carteira == 17) &&
            emissao != TRUVeResponEmissao::tbCliEmite);
}

QString especieCobranca400(int carteira, TRUVeCaracTitulo caracteristica) {
    if (carteira != 11 && carteira != 17)
        return QString();
    using C = TRUVeCaracTitulo;
    return codigoDoValor({{C::tcVinculada, "02VIN"}, {C::tcDescontada, "04DSC"}, {C::tcVendor, "08VDR"}},
                         caracteristica, "");
}

// The rules run from weakest to strongest: typed instructions, then what the protest date yields,
// then an explicit term among the typed instructions. Negativation leaves early and skips the date
// rules.
Instrucoes400 instrucoes400(const TRUVeTitulo& t, const QString& comando) {
    QString i1 = t.Instrucao1.trimmed();
    QString i2 = t.Instrucao2.trimmed();
    // "00" counts as no instruction. Clearing it keeps a "00" and "00" pair from being refused as
    // equal below and leaves the place free for the protest order.
    if (i1 == QLatin1String("00"))
        i1.clear();
    if (i2 == QLatin1String("00"))
        i2.clear();
    if ((!i1.isEmpty() || !i2.isEmpty()) && i1 == i2)
        throw ERUVeBoleto(QStringLiteral("A Instrução1 não pode ser igual a Instrução2."));

    Instrucoes400 r;
    r.negativar = i1 == QLatin1String("88") || i2 == QLatin1String("88");
    // With "88" present a protest order "06" is dropped, so "88" and "06" become "8800".
    if (r.negativar) {
        if (i1 == QLatin1String("06"))
            i1 = QStringLiteral("00");
        if (i2 == QLatin1String("06"))
            i2 = QStringLiteral("00");
        r.instrucoes = brasilPad2(i1) + brasilPad2(i2);
        r.diasProtesto = fitLeft(QString::number(t.DiasDeProtesto()), 2);
        return r;
    }

    r.instrucoes = brasilPad2(i1) + brasilPad2(i2);
    const QDate& venc = t.Vencimento();
    const QDate& protesto = t.DataProtesto();
    // A protest date equal to the due date does not count as a term and takes the else branch.
    if (protesto.isValid() && venc.isValid() && protesto > venc) {
        r.diasProtesto = QStringLiteral("  ");
        const qint64 c = venc.daysTo(protesto);
        const bool corridos = t.TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diCorridos;
        // c is the calendar distance and n the term in the title's own way of counting; n picks
        // the kind of instruction, while c is what gets written as days.
        const qint64 n = corridos ? c : brasilDiasUteis(venc, protesto);
        // More days than the field holds would reach the bank as another term.
        if (c > 99)
            throw ERUVeBoleto(
                QStringLiteral("Banco do Brasil: %1 dias de protesto não cabem na remessa CNAB 400 "
                               "(título %2).")
                    .arg(c)
                    .arg(t.NumeroDocumento));
        const QString dias = fitLeft(QString::number(c), 2);
        // Terms of 3 to 5 days are instructions in themselves, so the days field stays blank. Due
        // on a Thursday with protest on the next Tuesday is 5 calendar days but 3 business days,
        // and goes as instruction 3.
        if (n >= 3 && n <= 5) {
            const QString ns = fitLeft(QString::number(n), 2);
            // Another instruction in first place is kept and the term moves to the second,
            // provided that is free or already holds it. With both places taken the typed pair
            // stands.
            if (!i1.isEmpty() && i1 != ns) {
                if (i2.isEmpty() || i2 == ns)
                    r.instrucoes = brasilPad2(i1) + ns;
            } else {
                r.instrucoes = ns + (i2 == ns ? QStringLiteral("00") : brasilPad2(i2));
            }
        } else {
            // Other terms go as "06" plus the number of days. The order takes whichever place is
            // free, the first by preference: "07" with an empty second instruction becomes "0706".
            if (!i1.isEmpty() && i1 != QLatin1String("06") && brasilVazioOu06(i2))
                r.instrucoes = brasilPad2(i1) + QStringLiteral("06");
            if (brasilVazioOu06(i1))
                r.instrucoes = QStringLiteral("06") +
                               (i2 == QLatin1String("06") ? QStringLiteral("00") : brasilPad2(i2));
            r.diasProtesto = dias;
        }
        if (corridos && c > 5 && (brasilVazioOu06(i1) || brasilVazioOu06(i2))) {
            if (brasilVazioOu06(i1))
                r.instrucoes = QStringLiteral("06") + brasilPad2(i2);
            if (brasilVazioOu06(i2) && i1 != QLatin1String("06"))
                r.instrucoes = brasilPad2(i1) + QStringLiteral("06");
            r.diasProtesto = dias;
        }
    } else {
        r.diasProtesto = comando == QLatin1String("02") ? QString() : QStringLiteral("  ");
    }

    static const QList<int> explicitas = {3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45};
    bool ok1 = false, ok2 = false;
    const int n1 = i1.toInt(&ok1), n2 = i2.toInt(&ok2);
    // An explicit term typed by the user wins over the one from the dates. With "10", "06" and a
    // protest date ten days after the due date, the steps above give "1006" and 10 days; this
    // turns it into "1000" with the days blank.
    if ((ok1 && explicitas.contains(n1)) || (ok2 && explicitas.contains(n2))) {
        if (i1 == QLatin1String("06"))
            i1 = QStringLiteral("00");
        if (i2 == QLatin1String("06"))
            i2 = QStringLiteral("00");
        r.diasProtesto = QStringLiteral("  ");
        r.instrucoes = brasilPad2(i1) + brasilPad2(i2);
    }
    return r;
}

} // namespace talvex::bankslip::brasil

using talvex::bankslip::CnabRecordWriter;
using talvex::bankslip::fitLeft;
using talvex::bankslip::integerOrZero;
namespace bb = talvex::bankslip::brasil;

const TRUVeBancoClass::Tabelas400* TRUVeBancoBrasil::LayoutsRemessa400() const {
    // Record "7" for an agreement of seven characters, "1" for a shorter one.
    static const Tabelas400 t1{&bb::brasilHeader400(), &bb::detalhe400Tipo1()};
    static const Tabelas400 t7{&bb::brasilHeader400(), &bb::detalhe400Tipo7()};
    // Both tables share the header and differ in the detail. They are static because only their
    // address is returned.
    return boleto()->Cedente()->Convenio.trimmed().size() < 7 ? &t1 : &t7;
}

void TRUVeBancoBrasil::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString convenio = cedente->Convenio.trimmed();
    const bool curto = convenio.size() < 7;
    // The last characters of agency and account are kept, so "01234" goes as "1234". Only one of
    // the two agreement fields carries the number; LerHeaderRetorno400 relies on the same split
    // when it reads zeros in the six-digit one as a sign to use the other.
    w.set("agencia", cedente->Agencia().right(4))
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("conta", cedente->Conta().right(8))
        .set("contaDigito", cedente->ContaDigito)
        .set("convenio6", curto ? convenio : QStringLiteral("000000"))
        .set("nomeBanco", QString(Nome()).remove(QLatin1Char(' ')))
        .set("convenio7", curto ? QString() : fitLeft(convenio, 7));
}

void TRUVeBancoBrasil::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& d) {
    // Comes before any number is composed or field written. In CNAB 240 the same check sits in
    // DefineMovimento240.
    checarConvenioECarteira(RUVeTitulo);
    const TRUVeTitulo& t = *RUVeTitulo;
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString convenio = cedente->Convenio.trimmed();
    const bool curto = convenio.size() < 7;
    const QString comando = DefineMovimento400(RUVeTitulo);

    const int w = integerOrZero(t.Carteira().trimmed());
    QString numero, digito;
    if (bb::bancoNumera400(w, cedente->ResponEmissao)) {
        numero = QString(20, QLatin1Char('0'));
        digito = QStringLiteral(" ");
    } else {
        numero = ComporNossoNumero(RUVeTitulo);
        digito = CalcularDigitoVerificador(RUVeTitulo);
    }

    const bb::Instrucoes400 instr = bb::instrucoes400(t, comando);
    QString instrucoes = instr.instrucoes;
    QString dataDesconto = talvex::bankslip::dataDesconto400(t);
    // Command "39" sends a new receiving limit through the discount date's six positions: three
    // for the days and three zeros. A limit 120 days after the due date goes as "120000".
    if (comando == QLatin1String("39")) {
        instrucoes = QStringLiteral("0000");
        dataDesconto = bb::diasBaixa400(t, comando) + QStringLiteral("000");
    }

    const TRUVeSacado& sacado = t.Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    QString observacao;
    // The cuts make both forms end at 40 characters: 21 of name, 5 of label and a 14-digit CNPJ,
    // or 25, 4 and an 11-digit CPF.
    if (!avalista.CNPJCPF.isEmpty())
        observacao = avalista.Pessoa == TRUVePessoa::pJuridica
                         ? talvex::bankslip::cnabNameText(avalista.NomeAvalista).left(21) +
                               QStringLiteral(" CNPJ") + avalista.CNPJCPF
                         : talvex::bankslip::cnabNameText(avalista.NomeAvalista).left(25) +
                               QStringLiteral(" CPF") + avalista.CNPJCPF;
    // The title's first message takes the place of the guarantor's text, as there is one field for
    // both.
    if (!t.Mensagem.isEmpty())
        observacao = t.Mensagem.first();

    // The kind of collection follows the beneficiary's characteristic here, not the title's.
    // Negativation days above zero replace the protest term from instrucoes400, since both share
    // one field.
    d.set("agencia", cedente->Agencia())
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("conta", cedente->Conta().right(8))
        .set("contaDigito", cedente->ContaDigito)
        .set("avalista", avalista.CNPJCPF.isEmpty() ? QString() : QStringLiteral("A"))
        .set("variacao", cedente->Modalidade.trimmed())
        .set("especieCobranca", bb::especieCobranca400(w, cedente->CaracTitulo))
        .set("comando", comando)
        .set("instrucoes", instrucoes)
        .set("dataDesconto", dataDesconto)
        .set("tipoInscricaoSacado", talvex::bankslip::codigoPessoa({"01", "02", "00", "00"}, sacado.Pessoa))
        .set("endereco", sacado.Logradouro.trimmed() + QStringLiteral(", ") + sacado.Numero.trimmed() +
                             QStringLiteral(", ") + sacado.Complemento.trimmed())
        .set("bairro", sacado.Bairro.trimmed())
        .set("cep", talvex::bankslip::onlyDigits(sacado.CEP))
        .set("cidade", sacado.Cidade.trimmed())
        .set("observacao", observacao)
        .set("diasProtesto", t.DiasDeNegativacao() > 0 ? fitLeft(QString::number(t.DiasDeNegativacao()), 2)
                                                       : instr.diasProtesto);
    if (curto) {
        d.set("convenio",
              convenio.size() == 4 ? fitLeft(convenio, 6) : fitLeft(convenio, 6, QLatin1Char(' ')))
            .set("nossoNumero", numero)
            .set("digito", digito);
    } else {
        // This layout gets the number without its check digit, and is the only one of the two that
        // says whether a differing payment is accepted.
        d.set("convenio", convenio)
            .set("nossoNumero", fitLeft(numero, 17))
            .set("tipoPagamento", t.TipoPagamento == TTipo_Pagamento::tpNao_Aceita_Valor_Divergente
                                      ? QStringLiteral("N")
                                      : QStringLiteral("S"));
    }
}

void TRUVeBancoBrasil::RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                                             std::vector<CnabRecordWriter>& ARegistros) {
    const TRUVeTitulo& t = *RUVeTitulo;
    const QString comando = DefineMovimento400(RUVeTitulo);
    const bool multa = t.PercentualMulta > 0;
    const QString diasBaixa = bb::diasBaixa400(t, comando);
    // The fine record only when it carries a fine or write-off days: without either it says nothing.
    if (comando == QLatin1String("01") && (multa || !diasBaixa.trimmed().isEmpty())) {
        CnabRecordWriter m(bb::multa400());
        // Code "9" marks a record sent for its write-off days alone; then the fine's date stays
        // empty and its amount is zero.
        m.set("codigoMulta", !multa             ? QStringLiteral("9")
                             : t.MultaValorFixo ? QStringLiteral("1")
                                                : QStringLiteral("2"))
            .setDate("dataMulta", multa ? t.DataMulta : QDate())
            .setAmount("percentualMulta", multa ? (long double)t.PercentualMulta : 0.0L)
            .set("diasBaixa", diasBaixa)
            .setCount("sequencial", ASequencial);
        ARegistros.push_back(m);
    }
    // Asking instrucoes400 again gives the same answer as for the detail. The negativation record
    // comes after the fine record when a title has both.
    if (bb::instrucoes400(t, comando).negativar &&
        (comando == QLatin1String("01") || comando == QLatin1String("85") ||
         comando == QLatin1String("86"))) {
        CnabRecordWriter n(bb::negativacao400());
        n.set("orgao", fitLeft(t.OrgaoNegativador, 2));
        ARegistros.push_back(n);
    }
}
