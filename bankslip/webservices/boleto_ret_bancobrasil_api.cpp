#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_bancobrasil_api.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

const QString kBancoBB = QStringLiteral("Banco do Brasil");

struct CodigoBB {
    int numero;
    const char* texto;
};

// The title's state by the bank's code.
const CodigoBB kEstadosBB[] = {{1, "NORMAL"},
                               {2, "MOVIMENTO CARTORIO"},
                               {3, "EM CARTORIO"},
                               {4, "TITULO COM OCORRENCIA DE CARTORIO"},
                               {5, "PROTESTADO ELETRONICO"},
                               {6, "LIQUIDADO"},
                               {7, "BAIXADO"},
                               {8, "TITULO COM PENDENCIA DE CARTORIO"},
                               {9, "TITULO PROTESTADO MANUAL"},
                               {10, "TITULO BAIXADO/PAGO EM CARTORIO"},
                               {11, "TITULO LIQUIDADO/PROTESTADO"},
                               {12, "TITULO LIQUID/PGCRTO"},
                               {13, "TITULO PROTESTADO AGUARDANDO BAIXA"},
                               {14, "TITULO EM LIQUIDACAO"},
                               {15, "TITULO AGENDADO"},
                               {16, "TITULO CREDITADO"},
                               {17, "PAGO EM CHEQUE - AGUARD.LIQUIDACAO"},
                               {18, "PAGO PARCIALMENTE"},
                               {19, "PAGO PARCIALMENTE CREDITADO"},
                               {21, "TITULO AGENDADO COMPE"},
                               {80, "EM PROCESSAMENTO (ESTADO TRANSITÓRIO"}};

// How a written-off title left the portfolio.
const CodigoBB kBaixasBB[] = {{1, "BAIXADO POR SOLICITACAO"},
                              {2, "ENTREGA FRANCO PAGAMENTO"},
                              {9, "COMANDADA BANCO"},
                              {10, "COMANDADA CLIENTE - ARQUIVO"},
                              {11, "COMANDADA CLIENTE - ON-LINE"},
                              {12, "DECURSO PRAZO - CLIENTE"},
                              {13, "DECURSO PRAZO - BANCO"},
                              {15, "PROTESTADO"},
                              {31, "LIQUIDADO ANTERIORMENTE"},
                              {32, "HABILITADO EM PROCESSO"},
                              {35, "TRANSFERIDO PARA PERDAS"},
                              {51, "REGISTRADO INDEVIDAMENTE"},
                              {90, "BAIXA AUTOMATICA"}};

const char* textoBB(const CodigoBB* inicio, const CodigoBB* fim, int numero) {
    for (const CodigoBB* c = inicio; c != fim; ++c)
        if (c->numero == numero)
            return c->texto;
    return nullptr;
}

// A PIX member in either form the service gives: a member named "qrCode.url" or "url" inside "qrCode".
QString pixBB(const TRUVeJSONObject* o, const QString& membro) {
    const QString nome = QStringLiteral("qrCode.") + membro;
    if (const TRUVeJSONValue* v = o->Find(nome); v && v->kind() != TRUVeJSONValue::Kind::Object)
        return v->asString();
    return TextoJSON(o, nome);
}

void lerPixBB(const TRUVeJSONObject* o, TRUVeBoletoTituloRet& t) {
    t.UrlPix = pixBB(o, QStringLiteral("url"));
    t.TxId = pixBB(o, QStringLiteral("txId"));
    t.EMV = pixBB(o, QStringLiteral("emv"));
}

void copiarIdentificacaoBB(TRUVeBoletoDadosRet& d) {
    d.TituloRet.CodBarras = d.IDBoleto.CodBarras;
    d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig;
    d.TituloRet.URL = d.IDBoleto.URL;
    d.TituloRet.NossoNumero = d.IDBoleto.NossoNum;
}

// The dates of payment and of the instructions, named alike in the detail and the list answers.
void lerDatasInstrucoesBB(const LeitorResposta& ler, TRUVeBoletoTituloRet& t) {
    t.DataBaixa = ler.Data(QStringLiteral("dataRecebimentoTitulo"));
    t.DataDesconto = ler.Data(QStringLiteral("dataDescontoTitulo"));
    t.DataDesconto2 = ler.Data(QStringLiteral("dataSegundoDescontoTitulo"));
    t.DataDesconto3 = ler.Data(QStringLiteral("dataTerceiroDescontoTitulo"));
    t.DataMulta = ler.Data(QStringLiteral("dataMultaTitulo"));
    t.DataProtesto = ler.Data(QStringLiteral("dataProtestoTituloCobranca"));
}

} // namespace

QString TRetornoEnvio_BancoBrasil_API::TrataNossoNumero(const QString& numero) {
    if (numero.size() != 20)
        return QString();
    QString r = numero.mid(10);
    while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    return r;
}

bool TRetornoEnvio_BancoBrasil_API::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    TRUVeBoletoDadosRet& d = r->DadosRet;
    bool resultado = true;
    const auto json = AbrirResposta(*this, r, kBancoBB, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    if (FHTTPResultCode > 399) {
        const TRUVeJSONArray* erros = o->AsArray(u"erros");
        if ((!erros || erros->Count() == 0) && !o->AsString(u"error").isEmpty())
            Rejeitar(r, o->AsString(u"statusCode"), o->AsString(u"error"), o->AsString(u"message"));
        for (int i = 0; erros && i < erros->Count(); ++i) {
            const TRUVeJSONObject* e = erros->AsObject(i);
            if (!e)
                continue;
            if (e->AsString(u"codigo").isEmpty() && e->AsString(u"mensagem").isEmpty() &&
                e->AsString(u"ocorrencia").isEmpty())
                Rejeitar(r, e->AsString(u"codigoMensagem"), e->AsString(u"versaoMensagem"),
                         e->AsString(u"textoMensagem"));
            else
                Rejeitar(r, e->AsString(u"codigo"), e->AsString(u"versao"), e->AsString(u"mensagem"),
                         e->AsString(u"ocorrencia"));
        }
        if (const TRUVeJSONArray* errors = o->AsArray(u"errors")) {
            QStringList mensagens;
            for (int i = 0; i < errors->Count(); ++i) {
                const TRUVeJSONObject* e = errors->AsObject(i);
                if (!e)
                    continue;
                Rejeitar(r, e->AsString(u"code"), QString(), e->AsString(u"message"));
                mensagens << e->AsString(u"message");
            }
            r->MsgRetorno = mensagens.join(QStringLiteral(", "));
        }
        // An error code whose body names no error still refuses the title.
        if (r->ListaRejeicao().Count() == 0)
            Rejeitar(r, QString::number(FHTTPResultCode), QString(), FMsg);
    }
    if (r->ListaRejeicao().Count() > 0)
        return true;

    const LeitorResposta ler(o, r, true);
    TRUVeBoletoTituloRet& t = d.TituloRet;
    switch (op) {
    case TOperacao::tpInclui: {
        d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarraNumerico"));
        d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
        d.IDBoleto.URL = ler.Texto(QStringLiteral("urlImagemBoleto"));
        const QString numero = ler.Texto(QStringLiteral("numero"));
        // The number the request carried, when it carried one.
        const QString enviado = FRUVeTitulo && talvex::bankslip::integerOrZero(FRUVeTitulo->NossoNumero()) > 0
                                    ? FRUVeBoleto->Banco()->MontarCampoNossoNumero(FRUVeTitulo)
                                    : QString();
        if (!numero.isEmpty())
            d.IDBoleto.NossoNum = numero;
        if (recusarRegistro(r, numero, enviado))
            return true;
        copiarIdentificacaoBB(d);
        t.Carteira = ler.Texto(QStringLiteral("numeroCarteira"));
        t.Modalidade = ler.Inteiro(QStringLiteral("numeroVariacaoCarteira"));
        t.CodigoCliente = QString::number(DigitosInteiro(ler.Texto(QStringLiteral("codigoCliente"))));
        t.Contrato = ler.Texto(QStringLiteral("numeroContratoCobranca"));
        t.NossoNumeroCorrespondente = TrataNossoNumero(numero);
        t.UrlPix = ler.Texto(QStringLiteral("qrCode.url"));
        t.TxId = ler.Texto(QStringLiteral("qrCode.txId"));
        t.EMV = ler.Texto(QStringLiteral("qrCode.emv"));
        break;
    }
    case TOperacao::tpAltera:
        t.Contrato = ler.Texto(QStringLiteral("numeroContratoCobranca"));
        d.Comprovante.Data = ler.Data(QStringLiteral("dataAtualizacao"));
        d.Comprovante.Hora = ler.Texto(QStringLiteral("horarioAtualizacao"));
        break;
    case TOperacao::tpBaixa:
        t.Contrato = ler.Texto(QStringLiteral("numeroContratoCobranca"));
        t.DataBaixa = ler.Data(QStringLiteral("dataBaixa"));
        t.HoraBaixa = ler.Texto(QStringLiteral("horarioBaixa"));
        break;
    case TOperacao::tpConsultaDetalhe: {
        d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("textoCodigoBarrasTituloCobranca"));
        d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("codigoLinhaDigitavel"));
        const QString id = ler.Texto(QStringLiteral("id"));
        d.IDBoleto.NossoNum = id;
        if (id.isEmpty() && !d.IDBoleto.CodBarras.isEmpty())
            d.IDBoleto.NossoNum = QStringLiteral("000") + d.IDBoleto.CodBarras.mid(25, 17);
        t.CodBarras = d.IDBoleto.CodBarras;
        t.LinhaDig = d.IDBoleto.LinhaDig;
        t.NossoNumero = d.IDBoleto.NossoNum;
        t.NossoNumeroCorrespondente = TrataNossoNumero(id);
        t.Carteira = ler.Texto(QStringLiteral("numeroCarteiraCobranca"));
        t.Modalidade = ler.Inteiro(QStringLiteral("numeroVariacaoCarteiraCobranca"));
        t.Contrato = ler.Texto(QStringLiteral("numeroContratoCobranca"));
        t.SeuNumero = ler.Texto(QStringLiteral("numeroTituloCedenteCobranca"));
        t.NumeroDocumento = ler.Texto(QStringLiteral("textoCampoUtilizacaoCedente"));
        t.DataRegistro = ler.Data(QStringLiteral("dataRegistroTituloCobranca"));
        t.DataMovimento = t.DataRegistro;
        t.Vencimento = ler.Data(QStringLiteral("dataVencimentoTituloCobranca"));
        t.DataDocumento = ler.Data(QStringLiteral("dataEmissaoTituloCobranca"));
        t.DataCredito = ler.Data(QStringLiteral("dataCreditoLiquidacao"));
        lerDatasInstrucoesBB(ler, t);
        t.ValorDocumento = ler.Valor(QStringLiteral("valorOriginalTituloCobranca"));
        t.ValorAtual = ler.Valor(QStringLiteral("valorAtualTituloCobranca"));
        t.ValorPago = ler.Valor(QStringLiteral("valorPagoSacado"));
        t.ValorRecebido = ler.Valor(QStringLiteral("valorCreditoCedente"));
        t.ValorMoraJuros = ler.Valor(QStringLiteral("valorJuroMoraRecebido"));
        t.ValorDesconto = ler.Valor(QStringLiteral("valorDescontoUtilizado"));
        t.ValorOutrosCreditos = ler.Valor(QStringLiteral("valorOutroRecebido"));
        t.ValorIOF = ler.Valor(QStringLiteral("valorImpostoSobreOprFinanceirasRecebidoTitulo"));
        t.ValorAbatimento = ler.Valor(QStringLiteral("valorAbatimentoTotal"));
        t.valorAbatimentoTituloCobranca = ler.Valor(QStringLiteral("valorAbatimentoTituloCobranca"));
        t.MultaValorFixo = true;
        t.PercentualMulta = ler.Valor(QStringLiteral("valorMultaRecebido"));
        t.CodigoEstadoTituloCobranca = ler.Texto(QStringLiteral("codigoEstadoTituloCobranca"));
        if (const char* e = textoBB(std::begin(kEstadosBB), std::end(kEstadosBB),
                                    ler.Inteiro(QStringLiteral("codigoEstadoTituloCobranca"))))
            t.EstadoTituloCobranca = QString::fromUtf8(e);
        if (const char* b = textoBB(std::begin(kBaixasBB), std::end(kBaixasBB),
                                    ler.Inteiro(QStringLiteral("codigoTipoBaixaTitulo"))))
            t.EstadoTituloCobranca = QString::fromUtf8(b);
        t.CodigoCanalTituloCobranca = ler.Texto(QStringLiteral("codigoCanalPagamento"));
        t.CodigoOcorrenciaCartorio = QString::number(ler.Inteiro(QStringLiteral("codigoOcorrenciaCartorio")));
        t.Sacado.NomeSacado = ler.Texto(QStringLiteral("nomeSacadoCobranca"));
        t.Sacado.Logradouro = ler.Texto(QStringLiteral("textoEnderecoSacadoCobranca"));
        t.Sacado.Bairro = ler.Texto(QStringLiteral("nomeBairroSacadoCobranca"));
        t.Sacado.Cidade = ler.Texto(QStringLiteral("nomeMunicipioSacadoCobranca"));
        break;
    }
    case TOperacao::tpPIXCriar:
    case TOperacao::tpPIXCancelar:
        lerPixBB(o, t);
        break;
    case TOperacao::tpPIXConsultar:
        d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("id"));
        t.NossoNumero = d.IDBoleto.NossoNum;
        t.ValorDocumento = ler.Valor(QStringLiteral("valorOriginalTituloCobranca"));
        t.DataRegistro = ler.Data(QStringLiteral("dataRegistroTituloCobranca"));
        lerPixBB(o, t);
        break;
    default:
        break;
    }
    return true;
}

bool TRetornoEnvio_BancoBrasil_API::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    const auto json = abrirLista(kBancoBB, r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const TRUVeJSONArray* erros = o->AsArray(u"erros");
    for (int i = 0; erros && i < erros->Count(); ++i)
        if (const TRUVeJSONObject* e = erros->AsObject(i))
            Rejeitar(r, e->AsString(u"codigoMensagem"), e->AsString(u"versaoMensagem"),
                     e->AsString(u"textoMensagem"), e->AsString(u"codigoRetorno"));
    if (!o->AsString(u"error").isEmpty())
        Rejeitar(r, o->AsString(u"statusCode"), o->AsString(u"error"), o->AsString(u"message"));
    if (r->ListaRejeicao().Count() == 0 && (FHTTPResultCode < 200 || FHTTPResultCode > 299))
        Rejeitar(r, QString::number(FHTTPResultCode), QString(), FMsg);
    if (r->ListaRejeicao().Count() > 0)
        return true;
    const TRUVeJSONArray* boletos = o->AsArray(u"boletos");
    const bool continua = o->AsString(u"indicadorContinuidade") == QLatin1String("S");
    const int proximo = LeitorResposta(o, r, true).Inteiro(QStringLiteral("proximoIndice"));
    for (int i = 0; boletos && i < boletos->Count(); ++i) {
        const TRUVeJSONObject* b = boletos->AsObject(i);
        if (!b)
            continue;
        if (i > 0)
            r = FRUVeBoleto->CriarRetornoWebNaLista();
        const LeitorResposta ler(b, r, true);
        r->indicadorContinuidade = continua;
        r->proximoIndice = proximo;
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        d.IDBoleto.CodBarras.clear();
        d.IDBoleto.LinhaDig.clear();
        d.IDBoleto.URL.clear();
        d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("numeroBoletoBB"));
        if (d.IDBoleto.NossoNum.isEmpty() && FRUVeTitulo)
            d.IDBoleto.NossoNum = FRUVeTitulo->NossoNumero();
        copiarIdentificacaoBB(d);
        t.NossoNumeroCorrespondente = TrataNossoNumero(d.IDBoleto.NossoNum);
        t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
        t.ValorDocumento = ler.Valor(QStringLiteral("valorOriginal"));
        t.Carteira = talvex::bankslip::onlyDigits(ler.Texto(QStringLiteral("carteiraConvenio")));
        t.Modalidade = ler.Inteiro(QStringLiteral("variacaoCarteiraConvenio"));
        t.CodigoEstadoTituloCobranca =
            talvex::bankslip::onlyDigits(ler.Texto(QStringLiteral("codigoEstadoTituloCobranca")));
        t.EstadoTituloCobranca = ler.Texto(QStringLiteral("estadoTituloCobranca"));
        t.Contrato = ler.Texto(QStringLiteral("contrato"));
        t.DataRegistro = ler.Data(QStringLiteral("dataRegistro"));
        t.DataMovimento = ler.Data(QStringLiteral("dataMovimento"));
        t.DataCredito = ler.Data(QStringLiteral("dataCredito"));
        lerDatasInstrucoesBB(ler, t);
        t.ValorAtual = ler.Valor(QStringLiteral("valorAtual"));
        t.ValorPago = ler.Valor(QStringLiteral("valorPago"));
    }
    return true;
}
