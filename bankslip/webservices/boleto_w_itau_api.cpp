#include "bankslip/webservices/boleto_w_itau_api.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_formatos.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::fitLeft;
using talvex::bankslip::integerOrZero;
using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorItau = QStringLiteral("TBoletoW_Itau_API");

// The bank's five services: the setting that holds each host and the path below it.
enum class ServicoItau { Cash, Pix, Consulta, Movimento, Token };
struct RotaServicoItau {
    const char* chave; // "Api" and "Token" are the frame's host keys; the others are values of the section
    const char* caminho;
    const char* caminhoSandBox;
};
const RotaServicoItau kServicosItau[] = {
    {"Api", "/cash_management/v2", "/itau-ep9-gtw-cash-management-ext-v2/v2"},
    {"Pix", "/pix_recebimentos_conciliacoes/v2", "/itau-ep9-gtw-pix-recebimentos-conciliacoes-v2-ext/v2"},
    {"Consulta", "/boletoscash/v2", "/itau-ep9-gtw-cash-management-ext-v2/v2"},
    {"Movimento", "/boletos/v3/francesas", "/itau-ep9-gtw-boletos-boletos-v3-ext-aws/v1/francesas"},
    {"Token", "/api/oauth/token", "/api/jwt"},
};
const char* const kSufixosAmbienteItau[3] = {"Producao", "Homologacao", "SandBox"};

QString hostItau(ServicoItau servico, TTipoAmbienteWS ambiente) {
    const ServicoBanco s = ServicoDoBanco(kEscritorItau);
    auto host = [&](int i) {
        switch (servico) {
        case ServicoItau::Cash:
            return s.api[i];
        case ServicoItau::Token:
            return s.token[i];
        default:
            return s.Valor(QLatin1String(kServicosItau[int(servico)].chave) +
                           QLatin1String(kSufixosAmbienteItau[i]));
        }
    };
    QString h = host(int(ambiente));
    if (h.isEmpty() && ambiente == TTipoAmbienteWS::tawsHomologacao)
        h = host(0);
    return h;
}

// Only the configured environment's address is set; a host not configured leaves it empty, which the URL
// holder refuses naming the environment.
void definirServicoItau(TRUVeBoletoWebServiceURL& url, ServicoItau servico, TTipoAmbienteWS ambiente) {
    url.URLProducao.clear();
    url.URLHomologacao.clear();
    url.URLSandBox.clear();
    const QString host = hostItau(servico, ambiente);
    const RotaServicoItau& r = kServicosItau[int(servico)];
    const QString endereco =
        host.isEmpty()
            ? QString()
            : host + QLatin1String(ambiente == TTipoAmbienteWS::tawsSandBox ? r.caminhoSandBox : r.caminho);
    (ambiente == TTipoAmbienteWS::tawsProducao      ? url.URLProducao
     : ambiente == TTipoAmbienteWS::tawsHomologacao ? url.URLHomologacao
                                                    : url.URLSandBox) = endereco;
}

QString codificadoItau(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// Species codes; "CT" and "LC" both go as "09", as the bank's table gives them.
struct EspecieItau {
    const char* especie;
    const char* codigo;
};
const EspecieItau kEspeciesItau[] = {
    {"DM", "01"},  {"NP", "02"},  {"NS", "03"},  {"ME", "04"}, {"RC", "05"}, {"CT", "09"},  {"DS", "08"},
    {"LC", "09"},  {"DD", "15"},  {"EC", "16"},  {"FS", "17"}, {"PS", "17"}, {"BDP", "18"}, {"BP", "18"},
    {"CBI", "88"}, {"CC", "89"},  {"CCB", "90"}, {"CD", "91"}, {"CH", "92"}, {"CM", "93"},  {"CPS", "94"},
    {"DMI", "95"}, {"DSI", "96"}, {"RA", "97"},  {"TA", "98"},
};

QString codigoEspecieItau(const QString& especie) {
    for (const EspecieItau& e : kEspeciesItau)
        if (especie.trimmed().compare(QLatin1String(e.especie), Qt::CaseInsensitive) == 0)
            return QLatin1String(e.codigo);
    return QStringLiteral("99");
}

QString codigoTipoDescontoItau(TRUVeTipoDesconto t) {
    using D = TRUVeTipoDesconto;
    switch (t) {
    case D::tdNaoConcederDesconto:
        return QStringLiteral("00");
    case D::tdValorFixoAteDataInformada:
        return QStringLiteral("01");
    case D::tdPercentualAteDataInformada:
        return QStringLiteral("02");
    case D::tdValorAntecipacaoDiaCorrido:
        return QStringLiteral("03");
    case D::tdValorAntecipacaoDiaUtil:
        return QStringLiteral("91");
    case D::tdPercentualSobreValorNominalDiaCorrido:
    case D::tdPercentualSobreValorNominalDiaUtil:
        return QStringLiteral("90");
    case D::tdCancelamentoDesconto:
        return QStringLiteral("07");
    }
    return QStringLiteral("00");
}

// The person of a payer or guarantor: name and the CPF or CNPJ by its number of digits.
void pessoaItau(TRUVeJSONObject& o, const QString& nome, const QString& documento) {
    TRUVeJSONObject& p = o.AddObject(QStringLiteral("pessoa"));
    p.AddPair(QStringLiteral("nome_pessoa"), nome);
    TRUVeJSONObject& t = p.AddObject(QStringLiteral("tipo_pessoa"));
    const QString digitos = onlyDigits(documento);
    if (digitos.size() > 11) {
        t.AddPair(QStringLiteral("codigo_tipo_pessoa"), QStringLiteral("J"));
        t.AddPair(QStringLiteral("numero_cadastro_nacional_pessoa_juridica"), digitos);
    } else {
        t.AddPair(QStringLiteral("codigo_tipo_pessoa"), QStringLiteral("F"));
        t.AddPair(QStringLiteral("numero_cadastro_pessoa_fisica"), digitos);
    }
}

void enderecoItau(TRUVeJSONObject& o, const QString& logradouro, const QString& numero, const QString& bairro,
                  const QString& cidade, const QString& uf, const QString& cep) {
    TRUVeJSONObject& e = o.AddObject(QStringLiteral("endereco"));
    e.AddPair(QStringLiteral("nome_logradouro"), logradouro + QLatin1Char(' ') + numero);
    e.AddPair(QStringLiteral("nome_bairro"), bairro);
    e.AddPair(QStringLiteral("nome_cidade"), cidade);
    e.AddPair(QStringLiteral("sigla_UF"), uf);
    e.AddPair(QStringLiteral("numero_CEP"), cep);
}

// Registration discounts: fixed amounts in cents, every other kind as a rate.
void valorDescontoRegistroItau(TRUVeJSONObject& o, TRUVeTipoDesconto tipo, const Currency& valor) {
    using D = TRUVeTipoDesconto;
    if (tipo == D::tdValorFixoAteDataInformada || tipo == D::tdValorAntecipacaoDiaCorrido ||
        tipo == D::tdValorAntecipacaoDiaUtil)
        o.AddPair(QStringLiteral("valor_desconto"), Centavos17(valor));
    else
        o.AddPair(QStringLiteral("percentual_desconto"), Taxa12(valor));
}

// The fine: its kind and, with a date, its value or rate and the days after the due date.
void multaItau(TRUVeJSONObject& d, TRUVeTitulo& t) {
    TRUVeJSONObject& multa = d.AddObject(QStringLiteral("multa"));
    const bool comMulta = t.PercentualMulta > 0 && t.DataMulta.isValid();
    const QString tipoMulta = !comMulta          ? QStringLiteral("03")
                              : t.MultaValorFixo ? QStringLiteral("01")
                                                 : QStringLiteral("02");
    multa.AddPair(QStringLiteral("codigo_tipo_multa"), tipoMulta);
    if (t.DataMulta.isValid()) {
        if (tipoMulta == QLatin1String("01"))
            multa.AddPair(QStringLiteral("valor_multa"), Centavos17(Currency(t.PercentualMulta)));
        else if (tipoMulta == QLatin1String("02"))
            multa.AddPair(QStringLiteral("percentual_multa"), Taxa12(Currency(t.PercentualMulta)));
        multa.AddPair(QStringLiteral("quantidade_dias_multa"), DiasAte(t.Vencimento(), t.DataMulta));
    }
}

// Interest: the code typed or the one its kind gives (kept in derivado for the answer's reading).
void jurosItau(TRUVeJSONObject& d, TRUVeTitulo& t, QString& derivado) {
    QString codigo = t.CodigoMora();
    if (codigo.isEmpty()) {
        switch (t.CodigoMoraJuros) {
        case TRUVeCodigoJuros::cjValorDia:
            codigo = QStringLiteral("93");
            break;
        case TRUVeCodigoJuros::cjTaxaMensal:
            codigo = QStringLiteral("90");
            break;
        case TRUVeCodigoJuros::cjIsento:
            codigo = QStringLiteral("05");
            break;
        case TRUVeCodigoJuros::cjTaxaDiaria:
            codigo = QStringLiteral("91");
            break;
        case TRUVeCodigoJuros::cjValorMensal:
            throw ERUVeBoletoWSException(QStringLiteral(
                "Não é permitido cjValorMensal na propriedade ValorMoraJuros para este Banco"));
        }
        derivado = codigo;
    }
    TRUVeJSONObject& j = d.AddObject(QStringLiteral("juros"));
    j.AddPair(QStringLiteral("codigo_tipo_juros"), codigo);
    j.AddPair(QStringLiteral("quantidade_dias_juros"), DiasAte(t.Vencimento(), t.DataMoraJuros));
    if (codigo == QLatin1String("93"))
        j.AddPair(QStringLiteral("valor_juros"), Centavos17(Currency(t.ValorMoraJuros)));
    else if (codigo == QLatin1String("90") || codigo == QLatin1String("91") || codigo == QLatin1String("92"))
        j.AddPair(QStringLiteral("percentual_juros"), Taxa12(Currency(t.ValorMoraJuros)));
}

// Up to two discounts, the second only with its own date.
void descontoItau(TRUVeJSONObject& d, TRUVeTitulo& t) {
    TRUVeJSONObject& o = d.AddObject(QStringLiteral("desconto"));
    o.AddPair(QStringLiteral("codigo_tipo_desconto"), codigoTipoDescontoItau(t.TipoDesconto));
    TRUVeJSONArray& lista = o.AddArray(QStringLiteral("descontos"));
    TRUVeJSONObject& primeiro = lista.AddObject();
    primeiro.AddPair(QStringLiteral("data_desconto"), DataISO(t.DataDesconto));
    valorDescontoRegistroItau(primeiro, t.TipoDesconto, t.ValorDesconto);
    if (t.ValorDesconto2 > Currency()) {
        TRUVeJSONObject& segundo = lista.AddObject();
        if (t.DataDesconto2.isValid()) {
            segundo.AddPair(QStringLiteral("data_desconto"), DataISO(t.DataDesconto2));
            valorDescontoRegistroItau(segundo, t.TipoDesconto2, t.ValorDesconto2);
        }
    }
}

// What the bank accepts when the amount paid differs from the title's.
void recebimentoDivergenteItau(TRUVeJSONObject& d, TRUVeTitulo& t) {
    TRUVeJSONObject& rd = d.AddObject(QStringLiteral("recebimento_divergente"));
    rd.AddPair(QStringLiteral("codigo_tipo_autorizacao"),
               QStringLiteral("0") + QString::number(int(t.TipoPagamento) + 1));
    if (t.TipoPagamento != TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo &&
        t.TipoPagamento != TTipo_Pagamento::tpSomente_Valor_Minimo)
        rd.AddPair(QStringLiteral("codigo_tipo_recebimento"),
                   t.ValorMinPagamento > Currency() && t.ValorMaxPagamento > Currency()
                       ? QStringLiteral("V")
                       : QStringLiteral("P"));
    if (t.ValorMinPagamento > Currency())
        rd.AddPair(QStringLiteral("valor_minimo"), Centavos17(t.ValorMinPagamento));
    else if (t.PercentualMinPagamento > Currency())
        rd.AddPair(QStringLiteral("percentual_minimo"), Taxa12(t.PercentualMinPagamento));
    if (t.ValorMinPagamento > Currency())
        rd.AddPair(QStringLiteral("valor_maximo"), Centavos17(t.ValorMaxPagamento));
    else if (t.PercentualMaxPagamento > Currency())
        rd.AddPair(QStringLiteral("percentual_maximo"), Taxa12(t.PercentualMaxPagamento));
}

// The collection instructions typed in the three lines, each with its days where its code has a date.
void instrucoesCobrancaItau(TRUVeJSONObject& d, TRUVeTitulo& t) {
    TRUVeJSONArray& lista = d.AddArray(QStringLiteral("instrucao_cobranca"));
    for (const QString* i : {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3}) {
        if (i->isEmpty())
            continue;
        const QString texto = i->trimmed();
        const QString codigo = texto.left(2);
        bool ok = false;
        const int proprios = texto.mid(2, 2).toInt(&ok);
        TRUVeJSONObject& o = lista.AddObject();
        o.AddPair(QStringLiteral("codigo_instrucao_cobranca"), codigo);
        const int n = int(integerOrZero(codigo));
        const QDate* data = n == 1   ? &t.DataProtesto()
                            : n == 2 ? &t.DataNegativacao()
                            : n == 7 ? &t.DataLimitePagto
                            : n == 8 ? &t.DataBaixa
                                     : nullptr;
        if (!data)
            continue;
        const int dias = ok && proprios > 0 ? proprios : DiasAte(t.Vencimento(), *data);
        if (dias <= 0)
            continue;
        o.AddPair(QStringLiteral("quantidade_dias_instrucao_cobranca"), dias);
        if (n == 1 || n == 7)
            o.AddPair(QStringLiteral("dia_util"), t.TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis);
        else if (n == 2)
            o.AddPair(QStringLiteral("dia_util"), t.TipoDiasNegativacao() == TRUVeTipoDiasIntrucao::diUteis);
    }
}

} // namespace

namespace talvex::bankslip::ws {
ParCriado CriarParItauAPI(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Itau_API>(ws), std::make_unique<TRetornoEnvio_Itau_API>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

TBoletoW_Itau_API::TBoletoW_Itau_API(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    FPAccept.clear();
    definirServicoItau(FOAuth->URL(), ServicoItau::Token, FOAuth->Ambiente());
}

QString TBoletoW_Itau_API::idBeneficiario() const {
    TRUVeCedente* c = FBoleto->Cedente();
    const QString dv =
        c->DigitoVerificadorAgenciaConta.isEmpty() ? c->ContaDigito : c->DigitoVerificadorAgenciaConta;
    return fitLeft(c->Agencia(), 4) + fitLeft(c->Conta(), 7) + fitLeft(dv, 1);
}

QString TBoletoW_Itau_API::idBoleto() {
    // Encoded for the address: a wallet typed with other characters cannot change the path.
    return codificadoItau(idBeneficiario() + FTitulo->Carteira() + FTitulo->NossoNumero());
}

void TBoletoW_Itau_API::DefinirParamOAuth() {
    CarregaCertificados();
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    // Each value encoded: a "&" or "=" in the secret cannot add or change a field.
    FParamsOAuth = QStringLiteral("grant_type=client_credentials&client_id=") + codificadoItau(c.ClientID()) +
                   QStringLiteral("&client_secret=") + codificadoItau(c.ClientSecret());
}

QString TBoletoW_Itau_API::ObterTokenOAuth() {
    if (!FOAuth)
        return QString();
    FOAuth->Payload = true;
    FOAuth->SetGrantType(QStringLiteral("client_credentials"));
    FOAuth->SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
    FBoletoWS->DoLog(QStringLiteral("Autenticando Token... "), TNivelLog::logSimples);
    QString erro;
    try {
        DefinirParamOAuth();
        FOAuth->ParamsOAuth = FParamsOAuth;
        if (FOAuth->GerarToken())
            return FOAuth->Token();
        erro = FOAuth->ErroComunicacao();
    } catch (const ERUVeException& e) {
        erro = FOAuth->ErroComunicacao().isEmpty() ? e.Message() : FOAuth->ErroComunicacao();
    }
    if (erro.isEmpty())
        erro = QStringLiteral("nenhum token válido foi fornecido pela aplicação");
    // No request goes out without its token.
    throw ERUVeBoletoWSException(ClassName() + kErroGerarToken.arg(erro));
}

void TBoletoW_Itau_API::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    const QString id = FBoleto->Cedente()->CedenteWS().ClientID();
    AddHeaderParam(QStringLiteral("x-itau-apikey"), id);
    AddHeaderParam(QStringLiteral("x-itau-correlationID"), id);
}

QString TBoletoW_Itau_API::montarRota() {
    TRUVeCedente* c = FBoleto->Cedente();
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    const TRUVeBoletoWSFiltroConsulta& f = ws.Filtro;
    if (c->Agencia().isEmpty())
        throw ERUVeBoletoWSException(ClassName() +
                                     QStringLiteral(" Obrigatório informar o agenciaBeneficiario. "));
    if (c->Conta().isEmpty())
        throw ERUVeBoletoWSException(ClassName() +
                                     QStringLiteral(" Obrigatório informar o contaBeneficiario. "));
    if (c->DigitoVerificadorAgenciaConta.isEmpty() && c->ContaDigito.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(" Obrigatório informar o DigitoVerificadorAgenciaContaBeneficiario. "));
    const TOperacao op = ws.Operacao;
    const bool pix = c->CedenteWS().IndicadorPix;
    const bool comCarteira = FTitulo && !FTitulo->Carteira().isEmpty();
    QStringList p;
    auto dataExigida = [&](const TRUVeDataPeriodo* per, const char* situacao, const char* filtro) {
        if (!per || !per->DataInicio.isValid())
            throw ERUVeBoletoWSException(
                QStringLiteral("Para consultas %1, utilizar filtro: \r\n%2 DataInicio")
                    .arg(QLatin1String(situacao), QLatin1String(filtro)));
        return DataISO(per->DataInicio);
    };
    switch (op) {
    case TOperacao::tpInclui:
        return pix ? QStringLiteral("/boletos_pix") : QStringLiteral("/boletos");
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa: {
        if (!FTitulo)
            return QString();
        if (op == TOperacao::tpBaixa)
            return QStringLiteral("/boletos/") + idBoleto() + QStringLiteral("/baixa");
        const char* segmento = SegmentoAlteracaoItau(FTitulo->OcorrenciaOriginal.Tipo);
        if (!segmento)
            // Without a segment the request would go to the slip's bare path with an empty body.
            throw ERUVeBoletoWSException(
                ClassName() + kOperacaoNaoImplementada.arg(RUVeBoletoConversao::OperacaoToStr(op)) +
                QStringLiteral(" (ocorrência %1)")
                    .arg(talvex::bankslip::tipoOcorrenciaName(FTitulo->OcorrenciaOriginal.Tipo)));
        return QStringLiteral("/boletos/") + idBoleto() + QLatin1Char('/') + QLatin1String(segmento);
    }
    case TOperacao::tpConsulta: {
        QString caminho;
        switch (f.indicadorSituacao) {
        case TRUVeIndicadorSituacaoBoleto::isbNenhum:
            p << QStringLiteral("id_beneficiario=") + codificadoItau(idBeneficiario())
              << QStringLiteral("data_inclusao=") + dataExigida(f.dataRegistro(), "isbNenhum", "dataRegistro")
              << QStringLiteral("view=full");
            caminho = QStringLiteral("/boletos?");
            break;
        case TRUVeIndicadorSituacaoBoleto::isbAberto:
            throw ERUVeBoletoWSException(
                QStringLiteral("Desabilitado consulta titulos Abertos \r\nAPI banco não estava devolvendo "
                               "corretamente a consulta.\r\nVocê pode optar para utilizar a consulta antiga, "
                               "use o filtro isbNenhum"));
        case TRUVeIndicadorSituacaoBoleto::isbBaixado:
        case TRUVeIndicadorSituacaoBoleto::isbCancelado: {
            const bool baixado = f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbBaixado;
            p << QStringLiteral("data=") +
                     dataExigida(f.dataMovimento(), baixado ? "isbBaixado" : "isbCancelado", "dataMovimento");
            if (comCarteira)
                p << QStringLiteral("numero_carteira=") + codificadoItau(FTitulo->Carteira());
            if (baixado && pix)
                p << QStringLiteral("tipo_cobranca=bolecode") << QStringLiteral("tipo_movimentacao=baixas");
            else if (baixado)
                p << QStringLiteral("tipo_movimentacao=liquidacoes");
            else
                p << QStringLiteral("tipo_movimentacao=baixas");
            caminho = QLatin1Char('/') + codificadoItau(idBeneficiario()) + QStringLiteral("/movimentacoes?");
            break;
        }
        }
        if (f.indiceContinuidade > 0)
            p << QStringLiteral("page=") + QString::number(qint64(f.indiceContinuidade));
        return caminho + p.join(QLatin1Char('&'));
    }
    case TOperacao::tpConsultaDetalhe:
        p << QStringLiteral("id_beneficiario=") + codificadoItau(idBeneficiario());
        if (comCarteira)
            p << QStringLiteral("codigo_carteira=") + codificadoItau(FTitulo->Carteira());
        if (FTitulo && !FTitulo->NossoNumero().isEmpty())
            p << QStringLiteral("nosso_numero=") + FTitulo->NossoNumero();
        p << QStringLiteral("view=specific");
        return QStringLiteral("/boletos?") + p.join(QLatin1Char('&'));
    default:
        return QString();
    }
}

void TBoletoW_Itau_API::DefinirURL() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    ServicoItau servico = ServicoItau::Cash;
    if (ws.Operacao == TOperacao::tpInclui && FBoleto->Cedente()->CedenteWS().IndicadorPix)
        servico = ServicoItau::Pix;
    else if (ws.Operacao == TOperacao::tpConsultaDetalhe ||
             (ws.Operacao == TOperacao::tpConsulta &&
              ws.Filtro.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbNenhum))
        servico = ServicoItau::Consulta;
    else if (ws.Operacao == TOperacao::tpConsulta)
        servico = ServicoItau::Movimento;
    definirServicoItau(*FPURL, servico, ws.Ambiente);
    FPURL->SetPathURI(montarRota());
}

void TBoletoW_Itau_API::GerarDados() {
    if (!FBoleto)
        return;
    FPDadosMsg.clear();
    FCodigoMoraDerivado.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        break;
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        break;
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
    // Every refusal of the address comes before the token is asked for.
    montarRota();
    if (!FTitulo)
        return;
    TRUVeJSONObject json;
    if (op == TOperacao::tpInclui)
        corpoRegistro(json);
    else if (op == TOperacao::tpAltera)
        CorpoAlteracaoItau(FTitulo, json);
    else if (op != TOperacao::tpBaixa)
        return;
    FPDadosMsg = json.ToJSON();
}

bool TBoletoW_Itau_API::Enviar() {
    const bool aceito = TBoletoWSRESTJSON::Enviar();
    // The request went out: the title takes the interest code it carried.
    if (FTitulo && !FCodigoMoraDerivado.isEmpty())
        FTitulo->SetCodigoMora(FCodigoMoraDerivado);
    FCodigoMoraDerivado.clear();
    return aceito;
}

void TBoletoW_Itau_API::corpoRegistro(TRUVeJSONObject& json) {
    const bool producao = FOAuth->Ambiente() == TTipoAmbienteWS::tawsProducao;
    TRUVeCedente* c = FBoleto->Cedente();
    const bool pix = c->CedenteWS().IndicadorPix;
    TRUVeJSONObject& raiz = pix ? json : json.AddObject(QStringLiteral("data"));
    raiz.AddPair(QStringLiteral("etapa_processo_boleto"),
                 producao ? QStringLiteral("efetivacao")
                          : (pix ? QStringLiteral("simulacao") : QStringLiteral("validacao")));
    if (!pix)
        raiz.AddPair(QStringLiteral("codigo_canal_operacao"), QStringLiteral("API"));
    raiz.AddObject(QStringLiteral("beneficiario"))
        .AddPair(QStringLiteral("id_beneficiario"), idBeneficiario());
    dadoBoleto(raiz.AddObject(QStringLiteral("dado_boleto")));
    if (pix)
        raiz.AddObject(QStringLiteral("dados_qrcode"))
            .AddPair(QStringLiteral("chave"), c->PIX().Chave.trimmed());
}

void TBoletoW_Itau_API::dadoBoleto(TRUVeJSONObject& d) {
    TRUVeTitulo* t = FTitulo;
    const bool pix = FBoleto->Cedente()->CedenteWS().IndicadorPix;
    d.AddPair(QStringLiteral("descricao_instrumento_cobranca"),
              pix ? QStringLiteral("boleto_pix") : QStringLiteral("boleto"));
    d.AddPair(QStringLiteral("tipo_boleto"), QStringLiteral("a vista"));
    d.AddPair(QStringLiteral("codigo_carteira"), integerOrZero(t->Carteira()));
    d.AddPair(QStringLiteral("valor_total_titulo"), Centavos17(t->ValorDocumento()));
    d.AddPair(QStringLiteral("codigo_especie"), codigoEspecieItau(t->EspecieDoc));
    d.AddPair(QStringLiteral("valor_abatimento"), Centavos17(t->ValorAbatimento));
    d.AddPair(QStringLiteral("data_emissao"), DataISO(t->DataDocumento));
    const bool parcial =
        !(t->TipoPagamento == TTipo_Pagamento::tpNao_Aceita_Valor_Divergente && t->QtdePagamentoParcial <= 0);
    if (parcial && t->QtdePagamentoParcial == 0)
        throw ERUVeBoletoWSException(ClassName() +
                                     QStringLiteral("\r\nQuando TipoPagamento aceitar pagamento "
                                                    "parcial,\r\ninformar QtdePagamentoParcial "
                                                    "maior que zero !"));
    d.AddPair(QStringLiteral("indicador_pagamento_parcial"), parcial);
    d.AddPair(QStringLiteral("quantidade_maximo_parcial"), t->QtdePagamentoParcial);
    d.AddPair(QStringLiteral("desconto_expresso"), QStringLiteral("False"));

    const TRUVeSacado& s = t->Sacado();
    TRUVeJSONObject& pagador = d.AddObject(QStringLiteral("pagador"));
    pessoaItau(pagador, s.NomeSacado, s.CNPJCPF);
    enderecoItau(pagador, s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF, s.CEP);
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    if (!a.NomeAvalista.isEmpty() && a.CNPJCPF.size() >= 11) {
        TRUVeJSONObject& o = d.AddObject(QStringLiteral("sacador_avalista"));
        pessoaItau(o, a.NomeAvalista, a.CNPJCPF);
        enderecoItau(o, a.Logradouro, a.Numero, a.Bairro, a.Cidade, a.UF, a.CEP);
    }

    TRUVeJSONObject& ind = d.AddArray(QStringLiteral("dados_individuais_boleto")).AddObject();
    ind.AddPair(QStringLiteral("numero_nosso_numero"), t->NossoNumero());
    ind.AddPair(QStringLiteral("data_vencimento"), DataISO(t->Vencimento()));
    ind.AddPair(QStringLiteral("valor_titulo"), Centavos17(t->ValorDocumento()));
    ind.AddPair(QStringLiteral("texto_uso_beneficiario"), QStringLiteral("0"));
    ind.AddPair(QStringLiteral("texto_seu_numero"), t->SeuNumero.isEmpty() ? t->NossoNumero() : t->SeuNumero);
    if (t->DataLimitePagto.isValid())
        ind.AddPair(QStringLiteral("data_limite_pagamento"), DataISO(t->DataLimitePagto));

    multaItau(d, *t);

    if (t->ValorMoraJuros > 0)
        jurosItau(d, *t, FCodigoMoraDerivado);

    if (t->DataDesconto.isValid())
        descontoItau(d, *t);

    recebimentoDivergenteItau(d, *t);

    if (!t->Instrucao1.isEmpty())
        instrucoesCobrancaItau(d, *t);
    if (t->DiasDeProtesto() > 0) {
        TRUVeJSONObject& o = d.AddObject(QStringLiteral("protesto"));
        o.AddPair(QStringLiteral("protesto"), QStringLiteral("True"));
        o.AddPair(QStringLiteral("quantidade_dias_protesto"), t->DiasDeProtesto());
    }
    if (t->DiasDeNegativacao() > 0) {
        TRUVeJSONObject& o = d.AddObject(QStringLiteral("negativacao"));
        o.AddPair(QStringLiteral("negativacao"), QStringLiteral("True"));
        o.AddPair(QStringLiteral("quantidade_dias_negativacao"), t->DiasDeNegativacao());
    }
}
