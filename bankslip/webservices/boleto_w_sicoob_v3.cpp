#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_sicoob.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

using TOcSicoobV3 = TRUVeTipoOcorrencia;
using CSicoobV3 = ConteudoAlteracaoSicoob;

// The paths follow "/boletos/" and the title's number.
const AlteracaoSicoob kAlteracoesSicoobV3[] = {
    {TOcSicoobV3::toRemessaBaixar, "/baixar", TMetodoHTTP::htPOST, CSicoobV3::Nenhum},
    {TOcSicoobV3::toRemessaCancelarAbatimento, "", TMetodoHTTP::htPATCH, CSicoobV3::Abatimento},
    {TOcSicoobV3::toRemessaAlterarValorAbatimento, "", TMetodoHTTP::htPATCH, CSicoobV3::Abatimento},
    {TOcSicoobV3::toRemessaConcederDesconto, "", TMetodoHTTP::htPATCH, CSicoobV3::Desconto},
    {TOcSicoobV3::toRemessaAlterarDesconto, "", TMetodoHTTP::htPATCH, CSicoobV3::Desconto},
    {TOcSicoobV3::toRemessaAlterarVencimento, "", TMetodoHTTP::htPATCH, CSicoobV3::Vencimento},
    {TOcSicoobV3::toRemessaProtestar, "/protestos", TMetodoHTTP::htPOST, CSicoobV3::Nenhum},
    {TOcSicoobV3::toRemessaSustarProtesto, "/protestos", TMetodoHTTP::htPATCH, CSicoobV3::Nenhum},
    {TOcSicoobV3::toRemessaAlterarSeuNumero, "", TMetodoHTTP::htPATCH, CSicoobV3::SeuNumero},
    {TOcSicoobV3::toRemessaCobrarJurosMora, "", TMetodoHTTP::htPATCH, CSicoobV3::Juros},
    {TOcSicoobV3::toRemessaAlterarJurosMora, "", TMetodoHTTP::htPATCH, CSicoobV3::Juros},
    {TOcSicoobV3::toRemessaAlterarMulta, "", TMetodoHTTP::htPATCH, CSicoobV3::Multa},
    {TOcSicoobV3::toRemessaExcluirNegativacaoSerasaBaixar, "/negativacoes", TMetodoHTTP::htDELETE,
     CSicoobV3::Nenhum},
    {TOcSicoobV3::toRemessaPedidoNegativacao, "/negativacoes", TMetodoHTTP::htPOST, CSicoobV3::Nenhum},
    {TOcSicoobV3::toRemessaExcluirNegativacaoBaixar, "/negativacoes", TMetodoHTTP::htPATCH,
     CSicoobV3::Nenhum},
};

QString dataV3(const QDate& d) {
    return DataISO(d);
}

} // namespace

namespace talvex::bankslip::ws {
ParCriado CriarParSicoobV3(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Sicoob_V3>(ws),
            std::make_unique<TRetornoEnvio_Sicoob_V3>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

bool TBoletoW_Sicoob_V3::Enviar() {
    // The bank takes two titles at a time: the dispatcher pauses a second after every second one.
    FQuantidadeMaximoEnvioIntervalo = 2;
    FIntervaloEnvio = 1000;
    return TBoletoW_SicoobBase::Enviar();
}

int TBoletoW_Sicoob_V3::passoLista() const {
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    const QString id = f.Identificador.trimmed();
    bool ok = id.isEmpty();
    const qint64 arquivo = id.isEmpty() ? 0 : id.toLongLong(&ok);
    const qint64 codigo = f.NumeroProtocolo;
    if (ok && arquivo == 0 && codigo == 0)
        return 1;
    if (ok && arquivo == 0 && codigo > 0)
        return 2;
    if (ok && arquivo > 0 && codigo > 0)
        return 3;
    throw ERUVeBoletoWSException(
        QStringLiteral("Para sicoob seguir a ordem para o processo de consulta em lista"));
}

void TBoletoW_Sicoob_V3::DefinirURL() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    const TOperacao op = ws.Operacao;
    const QString nn = caminhoNossoNumero();
    const QString cliente = onlyDigits(FBoleto->Cedente()->CodigoCedente);
    QString caminho;
    switch (op) {
    case TOperacao::tpInclui:
        caminho = QStringLiteral("/boletos");
        break;
    case TOperacao::tpAltera:
        caminho =
            QStringLiteral("/boletos/") + nn + QString::fromLatin1(alteracao(kAlteracoesSicoobV3).caminho);
        break;
    case TOperacao::tpBaixa:
        caminho = QStringLiteral("/boletos/") + nn + QStringLiteral("/baixar");
        break;
    case TOperacao::tpConsulta: {
        const int passo = passoLista();
        const QString codigo = QString::number(ws.Filtro.NumeroProtocolo);
        if (passo == 1)
            caminho = QStringLiteral("/boletos/movimentacoes");
        else if (passo == 2)
            caminho = QStringLiteral("/boletos/movimentacoes?numeroCliente=") + cliente +
                      QStringLiteral("&codigoSolicitacao=") + codigo;
        else
            caminho = QStringLiteral("/boletos/movimentacoes/download?numeroCliente=") + cliente +
                      QStringLiteral("&codigoSolicitacao=") + codigo + QStringLiteral("&idArquivo=") +
                      QString::number(ws.Filtro.Identificador.trimmed().toLongLong());
        break;
    }
    case TOperacao::tpConsultaDetalhe:
        caminho = QStringLiteral("/boletos?numeroCliente=") + cliente +
                  QStringLiteral("&codigoModalidade=1&nossoNumero=") + nn;
        break;
    default:
        operacaoNaoImplementada(op);
    }
    definirServico(3, caminho);
}

void TBoletoW_Sicoob_V3::GerarDados() {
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
        FMetodoHTTP = TMetodoHTTP::htPOST;
        if (FTitulo) {
            TRUVeJSONObject o;
            o.AddPair(QStringLiteral("numeroCliente"), contrato())
                .AddPair(QStringLiteral("codigoModalidade"), modalidade());
            FPDadosMsg = o.ToJSON();
        }
        break;
    case TOperacao::tpConsulta:
        if (passoLista() == 1) {
            FMetodoHTTP = TMetodoHTTP::htPOST;
            FPDadosMsg = RequisicaoConsulta();
        } else {
            FMetodoHTTP = TMetodoHTTP::htGET;
        }
        break;
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
}

QString TBoletoW_Sicoob_V3::RequisicaoInclui() {
    if (!FTitulo)
        return QString();
    TRUVeTitulo* t = FTitulo;
    TRUVeJSONObject o;
    o.AddPair(QStringLiteral("numeroCliente"), contrato())
        .AddPair(QStringLiteral("codigoModalidade"), modalidade())
        .AddPair(QStringLiteral("numeroContaCorrente"), contaCorrente())
        .AddPair(QStringLiteral("codigoEspecieDocumento"), t->EspecieDoc)
        .AddPair(QStringLiteral("dataEmissao"), dataV3(t->DataDocumento));
    corpoComum(o, dataV3);
    blocoDesconto(o, dataV3);
    if (t->ValorAbatimento > Currency())
        o.AddPair(QStringLiteral("valorAbatimento"), t->ValorAbatimento);
    blocoJuros(o, dataV3);
    blocoMulta(o, dataV3);
    blocoPagador(o, false);
    blocoBeneficiarioFinal(o);
    if (!t->Instrucao1.isEmpty())
        linhasInstrucao(o.AddArray(QStringLiteral("mensagensInstrucao")));
    fimInclusao(o);
    const qint64 contratoCobranca = talvex::bankslip::integerOrZero(FBoleto->Cedente()->CodigoTransmissao);
    if (contratoCobranca > 0)
        o.AddPair(QStringLiteral("numeroContratoCobranca"), contratoCobranca);
    return o.ToJSON();
}

QString TBoletoW_Sicoob_V3::RequisicaoAltera() {
    if (!FTitulo)
        return QString();
    TRUVeTitulo* t = FTitulo;
    const AlteracaoSicoob& a = alteracao(kAlteracoesSicoobV3);
    FMetodoHTTP = a.metodo;
    TRUVeJSONObject o;
    o.AddPair(QStringLiteral("numeroCliente"), contrato())
        .AddPair(QStringLiteral("codigoModalidade"), modalidade());
    const QString digitos = digitosNossoNumero();
    switch (a.conteudo) {
    case CSicoobV3::Abatimento:
        o.AddObject(QStringLiteral("abatimento"))
            .AddPair(QStringLiteral("valorAbatimento"), t->ValorAbatimento);
        break;
    case CSicoobV3::Desconto: {
        using TD = TRUVeTipoDesconto;
        TRUVeJSONObject& d = o.AddObject(QStringLiteral("desconto"));
        if (t->DataDesconto.isValid()) {
            if (t->TipoDesconto == TD::tdValorFixoAteDataInformada ||
                t->TipoDesconto == TD::tdPercentualAteDataInformada)
                d.AddPair(QStringLiteral("tipoDesconto"),
                          t->TipoDesconto == TD::tdValorFixoAteDataInformada ? 1 : 2)
                    .AddPair(QStringLiteral("dataPrimeiroDesconto"), dataV3(t->DataDesconto))
                    .AddPair(QStringLiteral("valorPrimeiroDesconto"), t->ValorDesconto);
        } else {
            d.AddPair(QStringLiteral("tipoDesconto"), 0);
        }
        if (t->DataDesconto2.isValid())
            d.AddPair(QStringLiteral("dataSegundoDesconto"), dataV3(t->DataDesconto2))
                .AddPair(QStringLiteral("valorSegundoDesconto"), t->ValorDesconto2);
        if (t->DataDesconto3.isValid())
            d.AddPair(QStringLiteral("dataTerceiroDesconto"), dataV3(t->DataDesconto3))
                .AddPair(QStringLiteral("valorTerceiroDesconto"), t->ValorDesconto3);
        break;
    }
    case CSicoobV3::Vencimento:
        if (t->Vencimento().isValid())
            o.AddObject(QStringLiteral("prorrogacaoVencimento"))
                .AddPair(QStringLiteral("dataVencimento"), dataV3(t->Vencimento()));
        break;
    case CSicoobV3::SeuNumero:
        o.AddObject(QStringLiteral("seuNumero"))
            .AddPair(QStringLiteral("seuNumero"), !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento
                                                  : !t->SeuNumero.isEmpty()     ? t->SeuNumero
                                                                                : digitos)
            .AddPair(QStringLiteral("identificacaoBoletoEmpresa"),
                     !t->SeuNumero.isEmpty() ? t->SeuNumero : digitos);
        break;
    case CSicoobV3::Juros:
        // An empty object when the code is none the bank knows.
        blocoJuros(o.AddObject(QStringLiteral("jurosMora")), dataV3);
        break;
    case CSicoobV3::Multa:
        blocoMulta(o.AddObject(QStringLiteral("multa")), dataV3);
        break;
    case CSicoobV3::Especie:
    case CSicoobV3::Nenhum:
        break;
    }
    return o.ToJSON();
}

QString TBoletoW_Sicoob_V3::RequisicaoConsulta() {
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    TRUVeJSONObject o;
    o.AddPair(QStringLiteral("numeroCliente"), contrato());
    using S = TRUVeIndicadorSituacaoBoleto;
    using V = TRUVeIndicadorBoletoVencido;
    switch (f.indicadorSituacao) {
    case S::isbAberto:
        o.AddPair(QStringLiteral("tipoMovimento"), f.boletoVencido == V::ibvNao   ? 3
                                                   : f.boletoVencido == V::ibvSim ? 4
                                                                                  : 1);
        break;
    case S::isbBaixado:
        o.AddPair(QStringLiteral("tipoMovimento"), 5);
        break;
    case S::isbCancelado:
        o.AddPair(QStringLiteral("tipoMovimento"), 6);
        break;
    case S::isbNenhum:
        break;
    }
    const TRUVeDataPeriodo* p = f.dataMovimento();
    o.AddPair(QStringLiteral("dataInicial"), dataV3(p ? p->DataInicio : QDate()))
        .AddPair(QStringLiteral("dataFinal"), dataV3(p ? p->DataFinal : QDate()));
    return o.ToJSON();
}
