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
    const QDate hoje = boleto()->Now().date();
    CnabRecordWriter arquivo(santander::headerArquivo240());
    arquivo.set("tipoInscricao", DefineTipoInscricaoCedente())
        .set("inscricao", c->CNPJCPF())
        .set("codigoTransmissao", c->CodigoTransmissao.trimmed())
        .set("nome", c->Nome)
        .setDate("data", hoje)
        .setCount("numeroRemessa", NumeroRemessa)
        .setCount("versao", LayoutVersaoArquivo());
    CnabRecordWriter lote(santander::headerLote240());
    lote.setCount("versao", LayoutVersaoLote())
        .set("tipoInscricao", DefineTipoInscricaoCedente())
        .set("inscricao", c->CNPJCPF())
        .set("codigoTransmissao", c->CodigoTransmissao.trimmed())
        .set("nome", c->Nome)
        .setCount("numeroRemessa", NumeroRemessa)
        .setDate("data", hoje);
    return arquivo.line() + kCrLf + lote.line();
}

QString TRUVeBancoSantander::GerarRegistroTransacao240(TRUVeTitulo* t) {
    TRUVeCedente* c = boleto()->Cedente();
    const QString movimento = TipoOcorrenciaToCodRemessa(t->OcorrenciaOriginal.Tipo);
    const QString especie = DefineEspecieDoc(t);
    QString instrucao1, instrucao2;
    const QString instrucoes = InstrucoesProtestoBaixa(t, TRUVeLayoutRemessa::c240, instrucao1, instrucao2);

    const QString agencia = fitLeft(onlyDigits(c->Agencia()) + c->AgenciaDigito, 5);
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

    int sequencia = FiSequencia;
    QStringList segmentos;
    CnabRecordWriter p(santander::segmentoP240());
    p.setCount("sequencial", ++sequencia)
        .set("movimento", movimento)
        .set("agencia", agencia.left(4))
        .set("agenciaDigito", agencia.mid(4, 1))
        .set("conta", conta)
        .set("contaDigito", contaDigito)
        .set("contaCobranca", conta)
        .set("contaCobrancaDigito", contaDigito)
        .set("nossoNumero", nosso)
        .set("caracteristica", DefineCaracteristicaTitulo(t))
        .set("cadastramento",
             c->TipoCarteira == TRUVeTipoCarteira::tctRegistrada ? QStringLiteral("1") : QStringLiteral("2"))
        .set("tipoDocumento",
             c->TipoDocumento == TRUVeTipoDocumento::Escritural ? QStringLiteral("2") : QStringLiteral("1"))
        .set("numeroDocumento", t->NumeroDocumento.left(15))
        .setDate("vencimento", especie == QLatin1String("31") ? QDate() : t->Vencimento())
        .setAmount("valor", t->ValorDocumento())
        .set("especie", especie)
        .set("aceite", t->Aceite == TRUVeAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .setDate("dataDocumento", t->DataDocumento)
        .set("codigoMora", codigoMora)
        .set("dataMora", dataMora)
        .set("mora", mora)
        .set("codigoDesconto", DefineCodigoDesconto(t))
        .set("dataDesconto", DefineDataDesconto(t, QStringLiteral("ddmmyyyy")))
        .setAmount("desconto", t->ValorDesconto)
        .setAmount("iof", t->ValorIOF)
        .setAmount("abatimento", t->ValorAbatimento)
        .set("seuNumero", t->SeuNumero)
        .set("codigoProtesto", instrucoes.left(1))
        .set("diasProtesto", instrucoes.mid(1, 2))
        .set("codigoBaixa", instrucoes.mid(3, 1))
        .set("diasBaixa", diasBaixa);
    segmentos << p.line();

    if (movimento == QLatin1String("01")) {
        CnabRecordWriter q(santander::segmentoQ240());
        const QString cep = onlyDigits(t->Sacado().CEP);
        q.setCount("sequencial", ++sequencia)
            .set("movimento", movimento)
            .set("tipoInscricao", DefineTipoInscricaoSacado(t).mid(1, 1))
            .set("inscricao", t->Sacado().CNPJCPF.trimmed())
            .set("nomeSacado", t->Sacado().NomeSacado.trimmed())
            .set("endereco", t->Sacado().Logradouro + QLatin1Char(' ') + t->Sacado().Numero +
                                 QLatin1Char(' ') + t->Sacado().Complemento)
            .set("bairro", t->Sacado().Bairro.trimmed())
            .set("cep", cep.left(5))
            .set("sufixoCep", cep.mid(5, 3))
            .set("cidade", t->Sacado().Cidade.trimmed())
            .set("uf", t->Sacado().UF)
            .set("tipoInscricaoAvalista", DefineTipoInscricaoAvalista(t))
            .set("inscricaoAvalista", t->Sacado().SacadoAvalista.CNPJCPF)
            .set("nomeAvalista", t->Sacado().SacadoAvalista.NomeAvalista);
        segmentos << q.line();

        if (t->PercentualMulta > 0) {
            const bool desconto2 = t->TipoDesconto2 != TRUVeTipoDesconto::tdNaoConcederDesconto;
            const bool desconto3 = t->TipoDesconto3 != TRUVeTipoDesconto::tdNaoConcederDesconto;
            const QString mensagem = t->Mensagem.isEmpty()
                                         ? QString(80, QLatin1Char(' '))
                                         : linha40(t->Mensagem, 0) + linha40(t->Mensagem, 1);
            CnabRecordWriter r(santander::segmentoR240());
            r.setCount("sequencial", ++sequencia)
                .set("movimento", movimento)
                .set("codigoDesconto2", TipoDescontoToString(t->TipoDesconto2))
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

        QString mensagemS(200, QLatin1Char(' '));
        if (t->Mensagem.size() > 2) {
            QString texto;
            for (int i = 2; i < 7 && i < t->Mensagem.size(); ++i)
                texto += linha40(t->Mensagem, i);
            mensagemS = (texto + mensagemS).left(200);
        }
        CnabRecordWriter s(santander::segmentoS240());
        s.setCount("sequencial", ++sequencia).set("movimento", movimento).set("mensagem", mensagemS);
        segmentos << s.line();
    }

    // Counted only once the whole title is written.
    FiSequencia = sequencia;
    return segmentos.join(kCrLf);
}

QString TRUVeBancoSantander::GerarRegistroTrailler240(const QStringList&) {
    CnabRecordWriter lote(santander::trailerLote240());
    lote.setCount("registros", FiSequencia + 2);
    CnabRecordWriter arquivo(santander::trailerArquivo240());
    arquivo.setCount("registros", FiSequencia + 4);
    FiSequencia = 0;
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    return lote.line() + kCrLf + arquivo.line();
}
