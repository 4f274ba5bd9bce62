// Banco Santander: its changes to the standard CNAB 240 remittance (headers, segments P, Q and R), its
// segments Y-03 and S.
#include "bankslip/banks/ruve_banco_santander.h"

#include "bankslip/banks/ruve_banco_santander_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <cmath>

namespace talvex::bankslip {
namespace {

// The result is 40 characters for any index: value() gives an empty string past the end of the
// list, the added blanks fill a short line and left(40) cuts a long one. "ABC" becomes ABC and 37
// blanks, so joined lines keep their columns.
QString linha40(const QStringList& linhas, int i) {
    return (linhas.value(i) + QString(40, QLatin1Char(' '))).left(40);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

void TRUVeBancoSantander::CompletarHeaders240(Registro240& arquivo, Registro240& lote) {
    fpLayoutDeRetorno = false;
    const QString transmissao = boleto()->Cedente()->CodigoTransmissao.trimmed();
    arquivo.set("codigoTransmissao", transmissao);
    lote.set("codigoTransmissao", transmissao);
}

// Movement 01 is the registration; any other code is an instruction on a title.
// CompletarSegmentos240 relies on this answer to stop before segments Q and R.
bool TRUVeBancoSantander::SoSegmentoP240(TRUVeTitulo*, const QString& AMovimento) {
    return AMovimento != QLatin1String("01");
}

void TRUVeBancoSantander::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q,
                                                Registro240* r) {
    const TRUVeCedente* c = boleto()->Cedente();
    QString instrucao1, instrucao2;
    // Checked and completed here; the days go as the standard writes them.
    InstrucoesProtestoBaixa(t, TRUVeLayoutRemessa::c240, instrucao1, instrucao2);

    // Punctuation goes first, then an account longer than nine digits keeps its last nine.
    const QString conta = fitLeft(onlyDigits(c->Conta()).right(9), 9);
    const QString contaDigito = onlyDigits(c->ContaDigito);
    // The digit is worked out on the number as the title holds it, and only then do the leading
    // zeros go: 000000012345 with digit 6 is written as 123456.
    QString nosso = t->NossoNumero() + DigitoNossoNumero(t, TRUVeLayoutRemessa::c240);
    while (nosso.startsWith(QLatin1Char('0')))
        nosso.remove(0, 1);

    QString codigoMora = DefineCodigoMoraJuros(t);
    QString dataMora = QStringLiteral("00000000");
    // Interest counts only if something is left after cutting it to the accepted decimals. With
    // two decimals, 0.009 times 100 is cut to 0, so the title goes out with code 3 and a date of
    // zeros.
    const double fator = std::pow(10.0, CasasDecimaisMoraJuros());
    if (std::trunc(t->ValorMoraJuros * fator) / fator > 0)
        dataMora = DefineDataMoraJuros(t, QStringLiteral("ddmmyyyy"));
    else
        codigoMora = QStringLiteral("3");
    // The code tested is the one just settled, so a title moved to code 3 takes the second branch.
    // That branch writes hundredths without a separator: 1.50 becomes 150.
    const QString mora = codigoMora == QLatin1String("2")
                             ? FormatarValorMoraJuros(15, t)
                             : QString::number(qint64(std::nearbyint(t->ValorMoraJuros * 100.0)));
    // Without both dates the field stays 00. The distance is taken without its sign, and 100 days
    // or more throw before any field of segment P is set, since a cut number would order another
    // term.
    QString diasBaixa = QStringLiteral("00");
    if (t->DataBaixa.isValid() && t->Vencimento().isValid()) {
        const qint64 dias = std::abs(t->Vencimento().daysTo(t->DataBaixa));
        diasBaixa = fitLeft(QString::number(dias), 2);
        if (dias > 99)
            throw ERUVeBoleto(
                QStringLiteral("Prazo de baixa de %1 dias não cabe nas 2 posições do Santander").arg(dias));
    }

    // The branch with its digit and the account twice (the collection account is the same); the
    // protest and write-off codes as the instructions gave them, the protest days as the standard.
    p.set("agencia", onlyDigits(c->Agencia()) + c->AgenciaDigito)
        .set("conta", conta)
        .set("contaDigito", contaDigito)
        .set("contaCobranca", conta)
        .set("contaCobrancaDigito", contaDigito)
        .set("nossoNumero", nosso)
        .set("cadastramento",
             c->TipoCarteira == TRUVeTipoCarteira::tctRegistrada ? QStringLiteral("1") : QStringLiteral("2"))
        .setDate("vencimento", DefineEspecieDoc(t) == QLatin1String("31") ? QDate() : t->Vencimento())
        .set("codigoMora", codigoMora)
        .set("dataMora", dataMora)
        .set("mora", mora)
        .set("codigoProtesto", instrucao1)
        .set("codigoBaixa", instrucao2)
        .set("diasBaixa", diasBaixa);
    // An instruction ends here, with Q and R left untouched.
    if (SoSegmentoP240(t, DefineMovimento240(t)))
        return;

    CompletarSacadoCepComSufixo240(q, t);
    q.set("tipoInscricao", DefineTipoInscricaoSacado(t).right(1));
    // There is no segment R when the title has no fine, so r may be null.
    if (!r)
        return;
    // A discount of type "none" writes an empty date and a zero amount, even if the title still
    // holds old values for them.
    const bool desconto2 = t->TipoDesconto2 != TRUVeTipoDesconto::tdNaoConcederDesconto;
    const bool desconto3 = t->TipoDesconto3 != TRUVeTipoDesconto::tdNaoConcederDesconto;
    // Segment R takes the first two message lines, 80 positions in all; SegmentosSeguintes240
    // continues from the third.
    const QString mensagem = t->Mensagem.isEmpty() ? QString(80, QLatin1Char(' '))
                                                   : linha40(t->Mensagem, 0) + linha40(t->Mensagem, 1);
    r->set("codigoDesconto2", TipoDescontoToString(t->TipoDesconto2))
        .setDate("dataDesconto2", desconto2 ? t->DataDesconto2 : QDate())
        .setAmount("desconto2",
                   desconto2 && t->ValorDesconto2 > Currency(0) ? t->ValorDesconto2 : Currency(0))
        .set("codigoDesconto3", TipoDescontoToString(t->TipoDesconto3))
        .setDate("dataDesconto3", desconto3 ? t->DataDesconto3 : QDate())
        .setAmount("desconto3",
                   desconto3 && t->ValorDesconto3 > Currency(0) ? t->ValorDesconto3 : Currency(0))
        .set("codigoMulta", t->MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
        .setDate("dataMulta", t->DataMulta)
        .setCount("multa", qint64(std::nearbyint(t->PercentualMulta * 100.0)))
        .set("mensagem", mensagem);
}

void TRUVeBancoSantander::SegmentosSeguintes240(TRUVeTitulo* t, const QString& AMovimento, int ASequencial,
                                                std::vector<Registro240>& ASegmentos) {
    TRUVeCedente* c = boleto()->Cedente();
    // The number advances only when Y-03 is written. From 4, a title with a PIX key gets Y-03 as 4
    // and S as 5; without a key, S is 4.
    int sequencia = ASequencial;
    if (!c->PIX().Chave.trimmed().isEmpty()) {
        // This reference lasts only until the vector grows again, so Y-03 is filled completely
        // before segment S is pushed.
        Registro240& y = ASegmentos.emplace_back(santander::segmentoY03240());
        y.setCount("sequencial", sequencia++)
            .set("movimento", AMovimento)
            .set("tipoChave", TipoChavePix(c->PIX().TipoChavePIX))
            .set("chave", c->PIX().Chave)
            .set("txId", t->QrCode()->txId);
    }

    // The third to seventh lines of the message.
    QString texto;
    // Indexes 2 to 6 give at most 5 lines of 40, or 200 characters. A blank line in the middle
    // still takes its 40 positions, so the lines after it stay in place.
    for (int i = 2; i < 7 && i < t->Mensagem.size(); ++i)
        texto += linha40(t->Mensagem, i);
    // A segment S with no line of message says nothing: left out.
    if (texto.trimmed().isEmpty())
        return;
    ASegmentos.push_back(SegmentoS240(santander::segmentoS240(), AMovimento, sequencia, texto));
}
