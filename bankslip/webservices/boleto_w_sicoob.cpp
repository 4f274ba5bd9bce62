#include "bankslip/webservices/boleto_w_sicoob.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

using TOcSicoob = TRUVeTipoOcorrencia;
using CSicoob = ConteudoAlteracaoSicoob;

const AlteracaoSicoob kAlteracoesSicoobV2[] = {
    {TOcSicoob::toRemessaBaixar, "/boletos/baixa", TMetodoHTTP::htPATCH, CSicoob::SeuNumero},
    {TOcSicoob::toRemessaAlterarSeuNumero, "/boletos/seu-numero", TMetodoHTTP::htPATCH, CSicoob::SeuNumero},
    {TOcSicoob::toRemessaConcederDesconto, "/boletos/descontos", TMetodoHTTP::htPATCH, CSicoob::Desconto},
    {TOcSicoob::toRemessaAlterarDesconto, "/boletos/descontos", TMetodoHTTP::htPATCH, CSicoob::Desconto},
    {TOcSicoob::toRemessaAlterarVencimento, "/boletos/prorrogacoes/data-vencimento", TMetodoHTTP::htPATCH,
     CSicoob::Vencimento},
    {TOcSicoob::toRemessaProtestar, "/boletos/protestos", TMetodoHTTP::htPOST, CSicoob::Nenhum},
    {TOcSicoob::toRemessaSustarProtesto, "/boletos/protestos", TMetodoHTTP::htDELETE, CSicoob::Nenhum},
    {TOcSicoob::toRemessaCobrarJurosMora, "/boletos/encargos/juros-mora", TMetodoHTTP::htPATCH,
     CSicoob::Juros},
    {TOcSicoob::toRemessaAlterarJurosMora, "/boletos/encargos/juros-mora", TMetodoHTTP::htPATCH,
     CSicoob::Juros},
    {TOcSicoob::toRemessaAlterarMulta, "/boletos/encargos/multas", TMetodoHTTP::htPATCH, CSicoob::Multa},
    {TOcSicoob::toRemessaAlterarValorAbatimento, "/boletos/abatimentos", TMetodoHTTP::htPATCH,
     CSicoob::Abatimento},
    {TOcSicoob::toRemessaAlterarEspecieTitulo, "/boletos/especie-documento", TMetodoHTTP::htPATCH,
     CSicoob::Especie},
    {TOcSicoob::toRemessaExcluirNegativacaoSerasaBaixar, "/boletos/negativacoes", TMetodoHTTP::htDELETE,
     CSicoob::Nenhum},
    {TOcSicoob::toRemessaPedidoNegativacao, "/boletos/negativacoes", TMetodoHTTP::htPOST, CSicoob::Nenhum},
    {TOcSicoob::toRemessaExcluirNegativacaoBaixar, "/boletos/negativacoes", TMetodoHTTP::htPATCH,
     CSicoob::Nenhum},
};

QString emLista(const TRUVeJSONObject& o) {
    return QLatin1Char('[') + o.ToJSON() + QLatin1Char(']');
}

} // namespace

namespace talvex::bankslip::ws {
ParCriado CriarParSicoob(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Sicoob>(ws), std::make_unique<TRetornoEnvio_Sicoob>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

QString TBoletoW_Sicoob::FormatarDataHoraISO(const QDate& d) const {
    if (!d.isValid())
        return QString();
    const int segundos = FBoleto->Now().offsetFromUtc();
    const int minutos = qAbs(segundos) / 60;
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00") +
           (segundos < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutos / 60, 2, 10, QLatin1Char('0'))
               .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

void TBoletoW_Sicoob::DefinirURL() {
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    QString caminho;
    switch (op) {
    case TOperacao::tpInclui:
        caminho = QStringLiteral("/boletos");
        break;
    case TOperacao::tpAltera:
        caminho = QString::fromLatin1(alteracao(kAlteracoesSicoobV2).caminho);
        break;
    case TOperacao::tpBaixa:
        caminho = QStringLiteral("/boletos/baixa");
        break;
    case TOperacao::tpConsultaDetalhe:
        caminho = QStringLiteral("/boletos?numeroContrato=") + onlyDigits(FBoleto->Cedente()->CodigoCedente) +
                  QStringLiteral("&modalidade=1&nossoNumero=") + caminhoNossoNumero();
        break;
    default:
        operacaoNaoImplementada(op);
    }
    definirServico(2, caminho);
}

void TBoletoW_Sicoob::GerarDados() {
    if (!FBoleto)
        return;
    DefinirURL();
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        FPDadosMsg = RequisicaoInclui();
        break;
    case TOperacao::tpAltera:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        FPDadosMsg = RequisicaoAltera();
        break;
    case TOperacao::tpBaixa:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        FPDadosMsg = RequisicaoBaixa();
        break;
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
}

QString TBoletoW_Sicoob::RequisicaoInclui() {
    if (!FTitulo)
        return QString();
    TRUVeTitulo* t = FTitulo;
    const auto data = [this](const QDate& d) { return FormatarDataHoraISO(d); };
    TRUVeJSONObject o;
    o.AddPair(QStringLiteral("numeroContrato"), contrato())
        .AddPair(QStringLiteral("modalidade"), modalidade())
        .AddPair(QStringLiteral("numeroContaCorrente"), contaCorrente())
        .AddPair(QStringLiteral("especieDocumento"), t->EspecieDoc)
        .AddPair(QStringLiteral("dataEmissao"), data(t->DataDocumento));
    corpoComum(o, data);
    blocoDesconto(o, data);
    if (t->ValorAbatimento != Currency())
        o.AddPair(QStringLiteral("valorAbatimento"), t->ValorAbatimento);
    blocoJuros(o, data);
    blocoMulta(o, data);
    blocoPagador(o, true);
    blocoBeneficiarioFinal(o);
    if (!t->Instrucao1.isEmpty()) {
        TRUVeJSONObject& m = o.AddObject(QStringLiteral("mensagensInstrucao"));
        m.AddPair(QStringLiteral("tipoInstrucao"), 1);
        linhasInstrucao(m.AddArray(QStringLiteral("mensagens")));
    }
    fimInclusao(o);
    return emLista(o);
}

QString TBoletoW_Sicoob::RequisicaoAltera() {
    if (!FTitulo)
        return QString();
    TRUVeTitulo* t = FTitulo;
    const AlteracaoSicoob& a = alteracao(kAlteracoesSicoobV2);
    FMetodoHTTP = a.metodo;
    const auto data = [this](const QDate& d) { return FormatarDataHoraISO(d); };
    TRUVeJSONObject o;
    o.AddPair(QStringLiteral("numeroContrato"), contrato())
        .AddPair(QStringLiteral("modalidade"), modalidade())
        .AddPair(QStringLiteral("nossoNumero"), corpoNossoNumero());
    QString referencia = t->SeuNumero.trimmed();
    if (referencia.isEmpty())
        referencia = t->NumeroDocumento.trimmed();
    if (referencia.isEmpty())
        referencia = digitosNossoNumero();
    switch (a.conteudo) {
    case CSicoob::SeuNumero:
        o.AddPair(QStringLiteral("seuNumero"), referencia);
        break;
    case CSicoob::Desconto:
        blocoDesconto(o, data);
        break;
    case CSicoob::Vencimento:
        if (t->Vencimento().isValid())
            o.AddPair(QStringLiteral("dataVencimento"), data(t->Vencimento()));
        break;
    case CSicoob::Juros:
        blocoJuros(o, data);
        break;
    case CSicoob::Multa:
        blocoMulta(o, data);
        break;
    case CSicoob::Abatimento:
        if (t->ValorAbatimento != Currency())
            o.AddPair(QStringLiteral("valorAbatimento"), t->ValorAbatimento);
        break;
    case CSicoob::Especie:
        if (!t->EspecieDoc.isEmpty())
            o.AddPair(QStringLiteral("especieDocumento"), t->EspecieDoc);
        break;
    case CSicoob::Nenhum:
        break;
    }
    return emLista(o);
}

QString TBoletoW_Sicoob::RequisicaoBaixa() {
    if (!FTitulo)
        return QString();
    TRUVeTitulo* t = FTitulo;
    TRUVeJSONObject o;
    o.AddPair(QStringLiteral("numeroContrato"), contrato())
        .AddPair(QStringLiteral("modalidade"), modalidade())
        .AddPair(QStringLiteral("nossoNumero"), corpoNossoNumero())
        .AddPair(QStringLiteral("seuNumero"), !t->SeuNumero.isEmpty()         ? t->SeuNumero
                                              : !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento
                                                                              : digitosNossoNumero());
    return emLista(o);
}
