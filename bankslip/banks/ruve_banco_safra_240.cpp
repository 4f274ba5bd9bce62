// Banco Safra: the CNAB 240 remittance, headers, segments P, Q and R of every title, trailers.
#include "bankslip/banks/ruve_banco_safra.h"

#include "bankslip/banks/ruve_banco_safra_records.h"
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

QString safraMovimento240(TRUVeTipoOcorrencia tipo) {
    using O = TRUVeTipoOcorrencia;
    static const QHash<int, const char*> t = {
        {int(O::toRemessaBaixar), "02"},
        {int(O::toRemessaConcederAbatimento), "04"},
        {int(O::toRemessaCancelarAbatimento), "05"},
        {int(O::toRemessaConcederDesconto), "10"},
        {int(O::toRemessaCancelarDesconto), "11"},
        {int(O::toRemessaAlterarVencimento), "06"},
        {int(O::toRemessaProtestar), "09"},
        {int(O::toRemessaCancelarInstrucaoProtesto), "18"},
        {int(O::toRemessaAlterarNumeroControle), "08"},
        {int(O::toRemessaAlterarControleParticipante), "07"},
        {int(O::toRemessaNaoProtestar), "98"},
        {int(O::toRemessaAlterarOutrosDados), "31"},
    };
    return QString::fromLatin1(t.value(int(tipo), "01"));
}

// The mapped abbreviations, and the codes themselves; anything else is refused.
QString safraEspecie240(const QString& especie) {
    static const QHash<QString, const char*> t = {
        {QStringLiteral("DM"), "02"}, {QStringLiteral("DS"), "04"}, {QStringLiteral("NP"), "12"},
        {QStringLiteral("NR"), "13"}, {QStringLiteral("RC"), "17"}, {QStringLiteral("AP"), "20"},
        {QStringLiteral("CH"), "97"}, {QStringLiteral("ND"), "98"},
    };
    const QString e = especie.trimmed();
    const auto it = t.constFind(e);
    if (it != t.constEnd())
        return QString::fromLatin1(it.value());
    for (const char* codigo : t)
        if (e == QLatin1String(codigo))
            return e;
    throw ERUVeBoleto(QStringLiteral("Espécie de documento informada incorretamente!"));
}

// The agency followed by zeros up to five characters, as the bank's header asks.
QString safraAgencia240(const QString& agencia) {
    return (agencia + QStringLiteral("00000")).left(5);
}

// Payer and guarantor types; a type without a code of its own takes the layout's "other" code.
QString safraTipoPessoa240(TRUVePessoa pessoa) {
    switch (pessoa) {
    case TRUVePessoa::pFisica:
        return QStringLiteral("1");
    case TRUVePessoa::pJuridica:
        return QStringLiteral("2");
    default:
        return QStringLiteral("9");
    }
}

QString safraMensagem(const QStringList& linhas, int i) {
    return (linhas.value(i) + QString(40, QLatin1Char(' '))).left(40);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeBancoSafra::GerarRegistroHeader240(int NumeroRemessa) {
    // Every file counts and sums from zero, also after a failed one.
    FSequencia = 0;
    FQuantidadeCobrancaSimples = FQuantidadeCobrancaVinculada = 0;
    FQuantidadeCobrancaCaucionada = FQuantidadeCobrancaDescontada = 0;
    FValorCobrancaSimples = FValorCobrancaVinculada = Currency(0);
    FValorCobrancaCaucionada = FValorCobrancaDescontada = Currency(0);
    FNumeroRemessa = NumeroRemessa;

    const TRUVeCedente* cedente = boleto()->Cedente();
    const QDateTime agora = boleto()->Now();
    const QString tipoInscricao =
        cedente->TipoInscricao == TRUVePessoaCedente::pFisica ? QStringLiteral("1") : QStringLiteral("2");
    CnabRecordWriter arquivo(safra::headerArquivo240());
    arquivo.set("tipoInscricao", tipoInscricao)
        .set("inscricao", cedente->CNPJCPF())
        .set("agencia", safraAgencia240(cedente->Agencia()))
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito)
        .set("nome", cedente->Nome)
        .setDate("data", agora.date())
        .setTime("hora", agora.time())
        .setCount("numeroRemessa", NumeroRemessa)
        .setCount("versao", LayoutVersaoArquivo());
    CnabRecordWriter lote(safra::headerLote240());
    lote.setCount("versao", LayoutVersaoLote())
        .set("tipoInscricao", tipoInscricao)
        .set("inscricao", cedente->CNPJCPF())
        .set("agencia", safraAgencia240(cedente->Agencia()))
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito)
        .set("nome", cedente->Nome)
        .setCount("numeroRemessa", NumeroRemessa)
        .setDate("data", agora.date())
        .setDate("dataCredito", boleto()->DataCreditoLanc);
    return arquivo.line() + QStringLiteral("\r\n") + lote.line();
}

QString TRUVeBancoSafra::GerarRegistroTransacao240(TRUVeTitulo* t) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString movimento = safraMovimento240(t->OcorrenciaOriginal.Tipo);
    const QString especie = safraEspecie240(t->EspecieDoc);

    // Collection kind, counted into the batch trailer; a kind without a code writes "1" and counts nowhere.
    QString caracteristica = QStringLiteral("1");
    switch (cedente->CaracTitulo) {
    case TRUVeCaracTitulo::tcSimples:
        ++FQuantidadeCobrancaSimples;
        FValorCobrancaSimples += t->ValorDocumento();
        break;
    case TRUVeCaracTitulo::tcVinculada:
        caracteristica = QStringLiteral("5");
        ++FQuantidadeCobrancaVinculada;
        FValorCobrancaVinculada += t->ValorDocumento();
        break;
    case TRUVeCaracTitulo::tcCaucionada:
        caracteristica = QStringLiteral("3");
        ++FQuantidadeCobrancaCaucionada;
        FValorCobrancaCaucionada += t->ValorDocumento();
        break;
    case TRUVeCaracTitulo::tcDescontada:
        caracteristica = QStringLiteral("4");
        ++FQuantidadeCobrancaDescontada;
        FValorCobrancaDescontada += t->ValorDocumento();
        break;
    default:
        break;
    }
    const bool versao60 = LayoutVersaoLote() == 60;
    const QString emissao = cedente->ResponEmissao == TRUVeResponEmissao::tbBancoEmite ? QStringLiteral("1")
                                                                                       : QStringLiteral("2");
    const QString distribuicao = cedente->IdentDistribuicao == TRUVeIdentDistribuicao::tbBancoDistribui
                                     ? QStringLiteral("1")
                                     : QStringLiteral("2");

    QString codigoMora = QStringLiteral("3");
    QDate dataMora;
    if (t->ValorMoraJuros > 0) {
        codigoMora = t->CodigoMora().isEmpty() ? QStringLiteral("1") : t->CodigoMora().left(1);
        dataMora = t->DataMoraJuros;
    }
    const QString valorMora = codigoMora == QLatin1String("2")
                                  ? FormatarValorMoraJuros(15, t)
                                  : QString::number(qint64(std::nearbyint(t->ValorMoraJuros * 100.0L)));

    QString codigoDesconto = QStringLiteral("0");
    if (t->TipoDesconto == TRUVeTipoDesconto::tdValorFixoAteDataInformada)
        codigoDesconto = QStringLiteral("1");
    else if (t->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada)
        codigoDesconto = QStringLiteral("2");
    const QDate dataDesconto = t->ValorDesconto > Currency(0) ? t->DataDesconto : QDate();

    // The protest code goes into the record; the title keeps the instruction the program gave it.
    QString instrucaoProtesto = t->Instrucao1;
    QString diasProtesto = QStringLiteral("00");
    if (!t->DataProtesto().isValid() || t->DiasDeProtesto() < 1) {
        instrucaoProtesto = QStringLiteral("3");
    } else {
        static const QStringList proprias = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                             QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("9")};
        if (!proprias.contains(instrucaoProtesto))
            instrucaoProtesto =
                t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diCorridos ? QStringLiteral("1")
                : t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis  ? QStringLiteral("2")
                                                                           : QStringLiteral("0");
        diasProtesto = fitLeft(QString::number(t->DiasDeProtesto()), 2);
    }
    QString diasBaixa = QStringLiteral("000");
    if (t->DataBaixa.isValid() && t->Vencimento().isValid())
        diasBaixa = fitLeft(QString::number(qAbs(t->Vencimento().daysTo(t->DataBaixa))), 3);

    CnabRecordWriter p(safra::segmentoP240());
    p.setCount("sequencial", ++FSequencia)
        .set("movimento", movimento)
        .set("agencia", safraAgencia240(cedente->Agencia()))
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito)
        .set("nossoNumero", t->NossoNumero())
        .set("carteira", t->Carteira())
        .set("tipoCarteira", cedente->TipoCarteira == TRUVeTipoCarteira::tctRegistrada ? QStringLiteral("1")
                                                                                       : QStringLiteral("2"))
        .set("tipoDocumento", cedente->TipoDocumento == TRUVeTipoDocumento::Escritural ? QStringLiteral("2")
                                                                                       : QStringLiteral("1"))
        .set("emissao", versao60 ? emissao : caracteristica)
        .set("distribuicao", versao60 ? distribuicao : QStringLiteral("2"))
        .set("numeroDocumento", t->NumeroDocumento.isEmpty() ? t->NossoNumero() : t->NumeroDocumento)
        .setDate("vencimento", t->Vencimento())
        .setAmount("valor", t->ValorDocumento())
        .set("agenciaCobradora", safraAgencia240(cedente->Agencia()))
        .set("especie", especie)
        .set("aceite", t->Aceite == TRUVeAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .setDate("dataDocumento", t->DataDocumento)
        .set("codigoMora", codigoMora)
        .setDate("dataMora", dataMora)
        .set("valorMora", valorMora)
        .set("codigoDesconto", codigoDesconto)
        .setDate("dataDesconto", dataDesconto)
        .setAmount("valorDesconto", t->ValorDesconto)
        .setAmount("iof", t->ValorIOF)
        .setAmount("abatimento", t->ValorAbatimento)
        .set("seuNumero", t->SeuNumero)
        .set("codigoProtesto", instrucaoProtesto.left(1))
        .set("diasProtesto", diasProtesto)
        .set("codigoBaixa", t->Instrucao2.trimmed().left(1))
        .set("diasBaixa", diasBaixa);
    QString segmentos = p.line();
    if (movimento != QLatin1String("01"))
        return segmentos;

    const TRUVeSacado& s = t->Sacado();
    const QString cep = onlyDigits(s.CEP);
    CnabRecordWriter q(safra::segmentoQ240());
    q.setCount("sequencial", ++FSequencia)
        .set("movimento", movimento)
        .set("tipoInscricao", safraTipoPessoa240(s.Pessoa))
        .set("inscricao", s.CNPJCPF.trimmed())
        .set("nomeSacado", s.NomeSacado.trimmed())
        .set("endereco", s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento)
        .set("bairro", s.Bairro.trimmed())
        .set("cep", cep.left(5))
        .set("sufixoCep", cep.mid(5, 3))
        .set("cidade", s.Cidade.trimmed())
        .set("uf", s.UF)
        .set("tipoInscricaoAvalista", s.SacadoAvalista.CNPJCPF.isEmpty()
                                          ? QStringLiteral("0")
                                          : safraTipoPessoa240(s.SacadoAvalista.Pessoa))
        .set("inscricaoAvalista", s.SacadoAvalista.CNPJCPF)
        .set("nomeAvalista", s.SacadoAvalista.NomeAvalista)
        .set("nossoNumero", t->NossoNumero());

    CnabRecordWriter r(safra::segmentoR240());
    r.setCount("sequencial", ++FSequencia).set("movimento", movimento);
    if (t->PercentualMulta > 0)
        r.set("codigoMulta", t->MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
            .setDate("dataMulta", t->DataMulta)
            .set("multa", QString::number(qint64(std::nearbyint(t->PercentualMulta * 100.0L))));
    else
        r.set("codigoMulta", QStringLiteral("0"));
    r.set("mensagem", safraMensagem(t->Mensagem, 0) + safraMensagem(t->Mensagem, 1));
    return segmentos + QStringLiteral("\r\n") + q.line() + QStringLiteral("\r\n") + r.line();
}

QString TRUVeBancoSafra::GerarRegistroTrailler240(const QStringList&) {
    CnabRecordWriter lote(safra::trailerLote240());
    lote.setCount("registros", FSequencia + 2)
        .setCount("quantidadeSimples", FQuantidadeCobrancaSimples)
        .setAmount("valorSimples", FValorCobrancaSimples)
        .setCount("quantidadeVinculada", FQuantidadeCobrancaVinculada)
        .setAmount("valorVinculada", FValorCobrancaVinculada)
        .setCount("quantidadeCaucionada", FQuantidadeCobrancaCaucionada)
        .setAmount("valorCaucionada", FValorCobrancaCaucionada)
        .setCount("quantidadeDescontada", FQuantidadeCobrancaDescontada)
        .setAmount("valorDescontada", FValorCobrancaDescontada);
    CnabRecordWriter arquivo(safra::trailerArquivo240());
    arquivo.setCount("registros", FSequencia + 4);
    return lote.line() + QStringLiteral("\r\n") + arquivo.line();
}
