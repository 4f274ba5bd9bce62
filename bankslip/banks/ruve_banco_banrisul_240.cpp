// Banrisul: the CNAB 240 remittance, headers, segments P, Q, R and Y of every title, trailers.
#include "bankslip/banks/ruve_banco_banrisul.h"

#include "bankslip/banks/ruve_banco_banrisul_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

namespace talvex::bankslip {
namespace {

// Days between two dates, refused when they do not fit the field.
QString banrisulPrazo(const QDate& de, const QDate& ate, int largura, const char* campo) {
    // Unlike the CNAB 400 helper, this one also refuses a negative count, because its callers only
    // check that both dates are valid. Zero days is accepted; -3, or 100 in two positions, throws.
    const qint64 dias = de.daysTo(ate);
    const QString texto = fitLeft(QString::number(dias), largura);
    if (dias < 0 || QString::number(dias).size() > largura)
        throw ERUVeBoleto(QStringLiteral("%1 de %2 dias não cabe no campo de %3 posições do Banrisul")
                              .arg(QLatin1String(campo))
                              .arg(dias)
                              .arg(largura));
    return texto;
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Segment R of the bank's generation of records, with a fine; the generic file trailer's count.
const TRUVeBancoClass::Tabelas240* TRUVeBanrisul::LayoutsRemessa240() const {
    // The tables are static since callers receive a pointer to them, and nova has to be built
    // before antiga, which starts as a copy of it and replaces only segment R.
    static const Tabelas240 nova{.headerArquivo = &banrisul::headerArquivo240(),
                                 .headerLote = &banrisul::headerLote240(),
                                 .segmentoP = &banrisul::segmentoP240(),
                                 .segmentoQ = &banrisul::segmentoQ240(),
                                 .segmentoR = &banrisul::segmentoR240(),
                                 .trailerLote = &banrisul::trailerLote240(),
                                 .trailerArquivo = &banrisul::trailerArquivo240()};
    static const Tabelas240 antiga = [] {
        Tabelas240 t = nova;
        t.segmentoR = &banrisul::segmentoR240Antigo();
        return t;
    }();
    // Chosen at each call, so a change of the file layout version takes effect on the next one.
    return camadaNova() ? &nova : &antiga;
}

void TRUVeBanrisul::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    // The branch and account digits as typed.
    const TRUVeCedente* c = boleto()->Cedente();
    AArquivo.set("agenciaDigito", c->AgenciaDigito).set("contaDigito", c->ContaDigito);
    // The newer generation wants blanks where the older one has zeros, hence empty text instead of
    // a zero value.
    ALote.set("formaLancamento", camadaNova() ? QString() : QStringLiteral("00"))
        .set("agenciaDigito", c->AgenciaDigito)
        .set("contaDigito", c->ContaDigito)
        .set("dataCredito", camadaNova() ? QString() : QStringLiteral("00000000"));
}

// Works out every code in local variables first and writes the records afterwards, so a title
// refused for its codes or terms throws before any field is set here.
void TRUVeBanrisul::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q, Registro240* r) {
    TRUVeCedente* c = boleto()->Cedente();
    const QDate vencimento = t->Vencimento();
    const bool nova = camadaNova();
    const bool pix = !c->PIX().Chave.trimmed().isEmpty();

    // Write-off code: the title's own, or the one its dates ask for; the title keeps what it holds.
    QString baixa = t->Instrucao2.trimmed();
    // Instrucao2 is read here as the write-off code and may only be 0, 1 or 2; the CNAB 400 detail
    // uses the same field as its second instruction, so a title holding "18" for that file is
    // refused here. When blank, only a write-off date after the due date produces code 1.
    if (!baixa.isEmpty()) {
        if (baixa != QLatin1String("0") && baixa != QLatin1String("1") && baixa != QLatin1String("2"))
            throw ERUVeBoleto(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    } else if (t->DataBaixa.isValid() && vencimento.isValid() && t->DataBaixa > vencimento) {
        baixa = QStringLiteral("1");
    }

    // Interest: code, date and value, by layout generation.
    QString codigoMora = QStringLiteral("0");
    QDate dataMora;
    long double mora = 0;
    // In older layouts the interest date alone decides: with one, code 1 goes out with the title's
    // value; without one, code 0, no date and zero.
    if (!nova) {
        if (t->DataMoraJuros.isValid()) {
            codigoMora = QStringLiteral("1");
            dataMora = t->DataMoraJuros;
            mora = t->ValorMoraJuros;
        }
    } else {
        // Newer layouts start from code 3 and leave it only for a title that is not discounted,
        // has code 1 or 2 and a value above zero. Code 2 with 1.5 is sent as typed, code 2 with 0
        // goes back to 3, and a rate above 99.99 is refused.
        codigoMora = QStringLiteral("3");
        if (t->CaracTitulo != TRUVeCaracTitulo::tcDescontada) {
            const QString informado = t->CodigoMora().trimmed();
            const bool ok = informado == QLatin1String("1") || informado == QLatin1String("2");
            if (informado == QLatin1String("2") && t->ValorMoraJuros > 99.99)
                throw ERUVeBoleto(
                    QStringLiteral("Percentual ValorMoraJuros não pode ser maior que 99,99% !"));
            if (ok && t->ValorMoraJuros > 0) {
                codigoMora = informado;
                dataMora = t->DataMoraJuros;
                mora = t->ValorMoraJuros;
            }
        }
    }

    QString codigoProtesto = QStringLiteral("0");
    QString diasProtesto = QStringLiteral("00");
    // Protest on the due date gives "00" and therefore code 0; five days later gives "05" and code
    // 1. A date before the due date, or more than 99 days after it, is refused.
    if (t->DataProtesto().isValid() && vencimento.isValid()) {
        diasProtesto = banrisulPrazo(vencimento, t->DataProtesto(), 2, "Prazo de protesto");
        codigoProtesto = diasProtesto == QLatin1String("00") ? QStringLiteral("0") : QStringLiteral("1");
    }
    // Has to come after the term is worked out, because it replaces both the code and the days.
    if (nova && t->CodigoNegativacao == TRUVeCodigoNegativacao::cnNaoProtestar) {
        codigoProtesto = QStringLiteral("3");
        diasProtesto = QStringLiteral("00");
    }
    QString diasBaixa;
    // A write-off date before the due date throws here, although the choice of code above merely
    // leaves the code blank. The field takes up to 999 days.
    if (t->DataBaixa.isValid() && vencimento.isValid())
        diasBaixa = banrisulPrazo(vencimento, t->DataBaixa, 3, "Prazo de baixa");

    using C = TRUVeCaracTitulo;
    QString carteira = codigoDoValor({{C::tcVinculada, "2"}, {C::tcCaucionada, "3"}, {C::tcDescontada, "4"}},
                                     t->CaracTitulo, "1");
    QString distribuicao = QStringLiteral("0");
    // A PIX key outranks the distribution chosen by the assignor; older layouts send 0 in either
    // case.
    if (nova)
        distribuicao = pix ? QStringLiteral("P")
                       : c->IdentDistribuicao == TRUVeIdentDistribuicao::tbClienteDistribui
                           ? QStringLiteral("2")
                           : QStringLiteral("1");
    QString contrato = QStringLiteral("0");
    if (nova && t->CaracTitulo == TRUVeCaracTitulo::tcSimples)
        contrato = QStringLiteral("805076");
    else if (nova && t->CaracTitulo == TRUVeCaracTitulo::tcDescontada)
        contrato = QStringLiteral("603015");
    QString codigoDesconto = QStringLiteral("0");
    // A discount without a limit date is sent as code 3, one with a date as code 1, and no
    // discount as 0.
    if (t->ValorDesconto > Currency(0))
        codigoDesconto = t->DataDesconto.isValid() ? QStringLiteral("1") : QStringLiteral("3");

    p.set("agenciaDigito", c->AgenciaDigito)
        .set("contaDigito", c->ContaDigito)
        .set("nossoNumero", MontarCampoNossoNumero(t))
        .set("carteira", carteira)
        .set("tipoDocumento", nova ? QStringLiteral("1") : QStringLiteral("0"))
        .set("emissao",
             c->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"))
        .set("distribuicao", distribuicao)
        .set("especie", DefineEspecieDoc(t))
        .setDate("dataDocumento", t->DataProcessamento.date())
        .set("codigoMora", codigoMora)
        .setDate("dataMora", dataMora)
        .setAmount("mora", mora)
        .set("codigoDesconto", codigoDesconto)
        .set("usoEmpresa", t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero)
        .set("codigoProtesto", codigoProtesto)
        .set("diasProtesto", diasProtesto)
        .set("codigoBaixa", baixa)
        .set("diasBaixa", diasBaixa)
        .set("contrato", contrato)
        .set("uso", nova ? QStringLiteral("1") : QString());

    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, t->Sacado().Pessoa));

    // The record is null when the title has no segment R. The amount is already scaled when set,
    // so it goes in as a plain count: a fixed 15.50 becomes 1550, and a rate of 2.36 is rounded to
    // 2.4 and becomes 240.
    if (r) {
        // A fixed fine in cents; a rate with two decimals, the second always zero. The older layouts
        // zero-fill the debit account's place.
        const qint64 multa = t->MultaValorFixo ? qint64(std::floor(t->PercentualMulta * 100.0 + 0.5))
                                               : qint64(std::floor(t->PercentualMulta * 10.0 + 0.5)) * 10;
        r->set("codigoMulta", t->MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
            .setDate("dataMulta", t->DataMulta)
            .setCount("multa", multa);
    }
}

void TRUVeBanrisul::SegmentosSeguintes240(TRUVeTitulo* t, const QString& movimento, int ASequencial,
                                          std::vector<Registro240>& ASegmentos) {
    // Steps back one because each segment increments before use, so numbers stay consecutive
    // whichever segments exist. With ASequencial 4, the PIX segment takes 4 and the invoices 5;
    // without PIX the invoices take 4.
    int sequencia = ASequencial - 1;
    if (!boleto()->Cedente()->PIX().Chave.trimmed().isEmpty()) {
        CnabRecordWriter y(banrisul::segmentoYPix240());
        y.setCount("sequencial", ++sequencia).set("movimento", movimento);
        ASegmentos.push_back(y);
    }
    TRUVeListadeNFes& notas = t->ListaDadosNFe();
    // The count is tested before the first invoice is read, and that invoice alone decides: if its
    // value is zero, no invoice segment is added.
    if (camadaNova() && notas.Count() > 0 && notas[0]->ValorNFe > Currency(0))
        ASegmentos.push_back(SegmentoYNotas240(banrisul::segmentoYNFe240(), t, movimento, ++sequencia));
}

void TRUVeBanrisul::CompletarTrailers240(Registro240& ALote, Registro240&) {
    // Depends on the lot's layout version, not on the file version behind camadaNova(): up to 59
    // the field is eight zeros, above that blank. The file trailer needs nothing from this bank,
    // so its parameter has no name.
    ALote.set("zerosVersaoAntiga", LayoutVersaoLote() <= 59 ? QStringLiteral("00000000") : QString());
}
