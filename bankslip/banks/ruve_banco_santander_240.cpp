// Banco Santander: the CNAB 240 remittance, headers, segments P, Q, R, Y-03 and S of every title, trailers.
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

const QString kCrLf = QStringLiteral("\r\n");

QString linha40(const QStringList& linhas, int i) {
    return (linhas.value(i) + QString(40, QLatin1Char(' '))).left(40);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeBancoSantander::GerarRegistroHeader240(int NumeroRemessa) {
    // Every file numbers its segments from one, also after a refused one.
    FiSequencia = 0;
    fpLayoutDeRetorno = false;
    const TRUVeCedente* c = boleto()->Cedente();
    const QDateTime agora = boleto()->Now();
    CnabRecordWriter arquivo = HeaderArquivo240(santander::headerArquivo240(), NumeroRemessa, agora);
    arquivo.set("codigoTransmissao", c->CodigoTransmissao.trimmed());
    CnabRecordWriter lote = HeaderLote240(santander::headerLote240(), NumeroRemessa, agora);
    lote.set("codigoTransmissao", c->CodigoTransmissao.trimmed());
    return arquivo.line() + kCrLf + lote.line();
}

QString TRUVeBancoSantander::GerarRegistroTransacao240(TRUVeTitulo* t) {
    TRUVeCedente* c = boleto()->Cedente();
    const QString movimento = TipoOcorrenciaToCodRemessa(t->OcorrenciaOriginal.Tipo);
    const QString especie = DefineEspecieDoc(t);
    QString instrucao1, instrucao2;
    // Checked and completed here; the days go as the standard writes them.
    InstrucoesProtestoBaixa(t, TRUVeLayoutRemessa::c240, instrucao1, instrucao2);

    const QString conta = fitLeft(onlyDigits(c->Conta()).right(9), 9);
    const QString contaDigito = onlyDigits(c->ContaDigito);
    QString nosso = t->NossoNumero() + DigitoNossoNumero(t, TRUVeLayoutRemessa::c240);
    while (nosso.startsWith(QLatin1Char('0')))
        nosso.remove(0, 1);

    QString codigoMora = DefineCodigoMoraJuros(t);
    QString dataMora = QStringLiteral("00000000");
    const double fator = std::pow(10.0, CasasDecimaisMoraJuros());
    if (std::trunc(t->ValorMoraJuros * fator) / fator > 0)
        dataMora = DefineDataMoraJuros(t, QStringLiteral("ddmmyyyy"));
    else
        codigoMora = QStringLiteral("3");
    const QString mora = codigoMora == QLatin1String("2")
                             ? FormatarValorMoraJuros(15, t)
                             : QString::number(qint64(std::nearbyint(t->ValorMoraJuros * 100.0)));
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
    int sequencia = FiSequencia;
    QStringList segmentos;
    CnabRecordWriter p = SegmentoP240(santander::segmentoP240(), t, movimento, ++sequencia);
    p.set("agencia", onlyDigits(c->Agencia()) + c->AgenciaDigito)
        .set("conta", conta)
        .set("contaDigito", contaDigito)
        .set("contaCobranca", conta)
        .set("contaCobrancaDigito", contaDigito)
        .set("nossoNumero", nosso)
        .set("cadastramento",
             c->TipoCarteira == TRUVeTipoCarteira::tctRegistrada ? QStringLiteral("1") : QStringLiteral("2"))
        .setDate("vencimento", especie == QLatin1String("31") ? QDate() : t->Vencimento())
        .set("codigoMora", codigoMora)
        .set("dataMora", dataMora)
        .set("mora", mora)
        .set("codigoProtesto", instrucao1)
        .set("codigoBaixa", instrucao2)
        .set("diasBaixa", diasBaixa);
    segmentos << p.line();

    if (movimento == QLatin1String("01")) {
        const TRUVeSacado& sacado = t->Sacado();
        const QString cep = onlyDigits(sacado.CEP);
        CnabRecordWriter q = SegmentoQ240(santander::segmentoQ240(), t, movimento, ++sequencia);
        q.set("tipoInscricao", DefineTipoInscricaoSacado(t).right(1))
            .set("nome", sacado.NomeSacado.trimmed())
            .set("bairro", sacado.Bairro.trimmed())
            .set("cep", cep.left(5))
            .set("sufixoCep", cep.sliced(qMin<qsizetype>(5, cep.size())).left(3))
            .set("cidade", sacado.Cidade.trimmed());
        segmentos << q.line();

        if (t->PercentualMulta > 0) {
            const bool desconto2 = t->TipoDesconto2 != TRUVeTipoDesconto::tdNaoConcederDesconto;
            const bool desconto3 = t->TipoDesconto3 != TRUVeTipoDesconto::tdNaoConcederDesconto;
            const QString mensagem = t->Mensagem.isEmpty()
                                         ? QString(80, QLatin1Char(' '))
                                         : linha40(t->Mensagem, 0) + linha40(t->Mensagem, 1);
            CnabRecordWriter r = SegmentoR240(santander::segmentoR240(), t, movimento, ++sequencia);
            r.set("codigoDesconto2", TipoDescontoToString(t->TipoDesconto2))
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
            segmentos << r.line();
        }

        if (!c->PIX().Chave.trimmed().isEmpty()) {
            CnabRecordWriter y(santander::segmentoY03240());
            y.setCount("sequencial", ++sequencia)
                .set("movimento", movimento)
                .set("tipoChave", TipoChavePix(c->PIX().TipoChavePIX))
                .set("chave", c->PIX().Chave)
                .set("txId", t->QrCode()->txId);
            segmentos << y.line();
        }

        // The third to seventh lines of the message.
        QString texto;
        for (int i = 2; i < 7 && i < t->Mensagem.size(); ++i)
            texto += linha40(t->Mensagem, i);
        const CnabRecordWriter s = SegmentoS240(santander::segmentoS240(), movimento, ++sequencia, texto);
        segmentos << s.line();
    }

    // Counted only once the whole title is written.
    FiSequencia = sequencia;
    return segmentos.join(kCrLf);
}

QString TRUVeBancoSantander::GerarRegistroTrailler240(const QStringList&) {
    const CnabRecordWriter lote = TrailerLote240(santander::trailerLote240(), FiSequencia + 2);
    const CnabRecordWriter arquivo = TrailerArquivo240(santander::trailerArquivo240(), FiSequencia + 4);
    FiSequencia = 0;
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    return lote.line() + kCrLf + arquivo.line();
}
