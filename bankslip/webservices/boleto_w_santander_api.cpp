#include "bankslip/webservices/boleto_w_santander_api.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_formatos.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::fitLeft;
using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorSantanderApi = QStringLiteral("TBoletoW_Santander_API");
using TOc = TRUVeTipoOcorrencia;
using TD = TRUVeTipoDesconto;

// The host of the environment; homologation shares the production host unless it has its own.
void enderecoSantander(TRUVeBoletoWebServiceURL& url, const QString (&hosts)[3], TTipoAmbienteWS ambiente,
                       const QString& caminho) {
    QString h = hosts[int(ambiente)];
    if (h.isEmpty() && ambiente == TTipoAmbienteWS::tawsHomologacao)
        h = hosts[0];
    url.URLProducao.clear();
    url.URLHomologacao.clear();
    url.URLSandBox.clear();
    (ambiente == TTipoAmbienteWS::tawsProducao      ? url.URLProducao
     : ambiente == TTipoAmbienteWS::tawsHomologacao ? url.URLHomologacao
                                                    : url.URLSandBox) = h.isEmpty() ? QString() : h + caminho;
}

QString codificadoSantander(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

struct EspecieSantander {
    const char* especie;
    const char* texto;
};
const EspecieSantander kEspeciesSantander[] = {
    {"DM", "DUPLICATA_MERCANTIL"},     {"NP", "NOTA_PROMISSORIA"}, {"NS", "DUPLICATA_SERVICO"},
    {"DS", "DUPLICATA_SERVICO"},       {"REC", "RECIBO"},          {"RC", "RECIBO"},
    {"NR", "NOTA_PROMISSORIA_RURAL"},  {"AP", "APOLICE_SEGURO"},   {"BCC", "BOLETO_CARTAO_CREDITO"},
    {"BDA", "BOLETO_DEPOSITO_APORTE"}, {"CH", "CHEQUE"},           {"ND", "NOTA_PROMISSORIA_DIRETA"},
};

QString especieSantander(const QString& especie) {
    for (const EspecieSantander& e : kEspeciesSantander)
        if (especie.trimmed().compare(QLatin1String(e.especie), Qt::CaseInsensitive) == 0)
            return QLatin1String(e.texto);
    return QStringLiteral("OUTROS");
}

QString tipoDescontoSantander(TD t) {
    switch (t) {
    case TD::tdNaoConcederDesconto:
        return QStringLiteral("ISENTO");
    case TD::tdValorFixoAteDataInformada:
        return QStringLiteral("VALOR_DATA_FIXA");
    case TD::tdValorAntecipacaoDiaCorrido:
        return QStringLiteral("VALOR_DIA_CORRIDO");
    case TD::tdValorAntecipacaoDiaUtil:
        return QStringLiteral("VALOR_DIA_UTIL");
    default:
        throw ERUVeBoletoWSException(QStringLiteral("Modalidade de desconto não permitida"));
    }
}

QString tipoChaveSantander(TRUVePIXTipoChave t) {
    switch (t) {
    case TRUVePIXTipoChave::tchEmail:
        return QStringLiteral("EMAIL");
    case TRUVePIXTipoChave::tchCPF:
        return QStringLiteral("CPF");
    case TRUVePIXTipoChave::tchCNPJ:
        return QStringLiteral("CNPJ");
    case TRUVePIXTipoChave::tchCelular:
        return QStringLiteral("CELULAR");
    default:
        return QStringLiteral("EVP");
    }
}

QString decimal2Santander(const Currency& v) {
    return DecimalPonto(v, 2);
}

// The discount object of a registration or change. `isento` writes the type "ISENTO" and zero values.
void descontoSantander(TRUVeTitulo* t, TRUVeJSONObject& json, bool isento) {
    TRUVeJSONObject& o = json.AddObject(QStringLiteral("discount"));
    QString valores[3];
    if (t->DataDesconto.isValid()) {
        const std::pair<TD, Currency> d[3] = {{t->TipoDesconto, t->ValorDesconto},
                                              {t->TipoDesconto2, t->ValorDesconto2},
                                              {t->TipoDesconto3, t->ValorDesconto3}};
        for (int i = 0; i < 3; ++i)
            valores[i] = isento || d[i].first == TD::tdNaoConcederDesconto ? QStringLiteral("0.00")
                                                                           : decimal2Santander(d[i].second);
        o.AddPair(QStringLiteral("type"),
                  isento ? QStringLiteral("ISENTO") : tipoDescontoSantander(t->TipoDesconto));
    }
    const std::tuple<const char*, const QDate&, const QString&> itens[] = {
        {"discountOne", t->DataDesconto, valores[0]},
        {"discountTwo", t->DataDesconto2, valores[1]},
        {"discountThree", t->DataDesconto3, valores[2]}};
    for (const auto& [nome, data, valor] : itens) {
        if (!data.isValid())
            continue;
        TRUVeJSONObject& x = o.AddObject(QLatin1String(nome));
        x.AddPair(QStringLiteral("value"), valor);
        x.AddPair(QStringLiteral("limitDate"), DataISO(data));
    }
}

void multaFixaRecusada(const TRUVeTitulo* t) {
    if (t->PercentualMulta > 0 && t->MultaValorFixo)
        throw ERUVeBoletoWSException(QStringLiteral("Permitido multa apenas como percentual!"));
}

bool pareceJSONSantander(const QString& texto) {
    const QString s = texto.trimmed();
    return (s.startsWith(QLatin1Char('{')) && s.endsWith(QLatin1Char('}'))) ||
           (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')));
}

// The changes the bank takes: what each occurrence adds after the slip's identification.
struct AlteracaoSantander {
    TOc tipo;
    void (*corpo)(TRUVeTitulo*, TRUVeJSONObject&);
};
const AlteracaoSantander kAlteracoesSantander[] = {
    {TOc::toRemessaConcederAbatimento,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("deductionValue"), decimal2Santander(t->ValorAbatimento));
     }},
    {TOc::toRemessaCancelarAbatimento,
     [](TRUVeTitulo*, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("deductionValue"), QStringLiteral("0.00"));
     }},
    {TOc::toRemessaConcederDesconto,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) { descontoSantander(t, j, false); }},
    {TOc::toRemessaAlterarDesconto,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) { descontoSantander(t, j, false); }},
    {TOc::toRemessaCancelarDesconto,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) { descontoSantander(t, j, true); }},
    {TOc::toRemessaNaoConcederDesconto,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) { descontoSantander(t, j, true); }},
    {TOc::toRemessaAlterarVencimento,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("dueDate"), DataISO(t->Vencimento()));
     }},
    {TOc::toRemessaProtestar,
     [](TRUVeTitulo*, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("operation"), QStringLiteral("PROTESTAR"));
     }},
    {TOc::toRemessaSustarProtesto,
     [](TRUVeTitulo*, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("operation"), QStringLiteral("BAIXAR"));
     }},
    {TOc::toRemessaCancelarInstrucaoProtesto,
     [](TRUVeTitulo*, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("operation"), QStringLiteral("CANCELAR_PROTESTO"));
     }},
    {TOc::toRemessaDispensarJuros,
     [](TRUVeTitulo*, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("interestPercentage"), QStringLiteral("0.00"));
     }},
    {TOc::toRemessaAlterarSeuNumero,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("clientNumber"),
                   t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero);
     }},
    // The member's name is the bank's, spelling included.
    {TOc::toRemessaAlterarNumeroDiasProtesto,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("protestQuatilyDays"), QString::number(t->DiasDeProtesto()));
     }},
    {TOc::toRemessaAlterarMulta,
     [](TRUVeTitulo* t, TRUVeJSONObject& j) {
         multaFixaRecusada(t);
         if (t->PercentualMulta <= 0)
             return;
         j.AddPair(QStringLiteral("finePercentage"), decimal2Santander(Currency(t->PercentualMulta)));
         j.AddPair(QStringLiteral("FineDate"), DataISO(t->DataMulta));
     }},
    {TOc::toRemessaDispensarMulta,
     [](TRUVeTitulo*, TRUVeJSONObject& j) {
         j.AddPair(QStringLiteral("finePercentage"), QStringLiteral("0.00"));
     }},
};

} // namespace

namespace talvex::bankslip::ws {
ParCriado CriarParSantanderAPI(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Santander_API>(ws),
            std::make_unique<TRetornoEnvio_Santander_API>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

TBoletoW_Santander_API::TBoletoW_Santander_API(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    FPAccept.clear();
    enderecoSantander(FOAuth->URL(), ServicoDoBanco(kEscritorSantanderApi).token, FOAuth->Ambiente(),
                      QStringLiteral("/auth/oauth/v2/token"));
}

void TBoletoW_Santander_API::DefinirParamOAuth() {
    CarregaCertificados();
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    // Each value encoded: a "&" or "=" in the secret cannot add or change a field.
    FParamsOAuth = QStringLiteral("grant_type=client_credentials&client_id=") +
                   codificadoSantander(c.ClientID()) + QStringLiteral("&client_secret=") +
                   codificadoSantander(c.ClientSecret());
}

void TBoletoW_Santander_API::GerarHeader() {
    ClearHeaderParams();
    AddHeaderParam(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate, compress"));
    DefinirContentType();
    FPKeyUser.clear();
    FPIdentificador = QStringLiteral("X-Application-Key: ") + FBoleto->Cedente()->CedenteWS().ClientID();
}

QString TBoletoW_Santander_API::montarConsulta() const {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    const TRUVeBoletoWSFiltroConsulta& f = ws.Filtro;
    const TRUVeCedente* c = FBoleto->Cedente();
    if (ws.Operacao == TOperacao::tpConsulta) {
        QStringList p{QStringLiteral("_limit=1000")};
        if (f.indiceContinuidade > 0)
            p << QStringLiteral("_offset=") + QString::number(qint64(f.indiceContinuidade * 1000));
        if (f.indicadorSituacao != TRUVeIndicadorSituacaoBoleto::isbBaixado)
            throw ERUVeBoletoWSException(
                ClassName() + QStringLiteral("Consulta e Lista apenas para situação isbBaixado(Liquidados)"));
        const TRUVeDataPeriodo* m = f.dataMovimento();
        if (!m || !m->DataInicio.isValid() || !m->DataFinal.isValid())
            throw ERUVeBoletoWSException(ClassName() +
                                         QStringLiteral("Informe a data inicial e final do MOVIMENTO"));
        p << QStringLiteral("paymentDateInitial=") + DataISO(m->DataInicio)
          << QStringLiteral("paymentDateFinal=") + DataISO(m->DataFinal)
          << QStringLiteral("status=LIQUIDADO");
        return QLatin1Char('?') + p.join(QLatin1Char('&'));
    }
    if (!FTitulo)
        return QString();
    const bool sandbox = ws.Ambiente == TTipoAmbienteWS::tawsSandBox;
    auto semZeros = [](const QString& n) {
        qsizetype i = 0;
        while (i < n.size() - 1 && n[i] == QLatin1Char('0'))
            ++i;
        return n.mid(i);
    };
    QString n = FTitulo->NossoNumero();
    if (sandbox)
        n = fitLeft(semZeros(n), 8);
    const QString convenio = codificadoSantander(c->Convenio);
    if (FBoleto->Cedente()->CedenteWS().IndicadorPix)
        return QLatin1Char('/') + convenio + QLatin1Char('.') + semZeros(n) + QLatin1Char('?') +
               (sandbox ? QStringLiteral("tipoConsulta=bankslips") : QStringLiteral("tipoConsulta=bankslip"));
    if (f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbBaixado)
        return QLatin1Char('/') + convenio + QLatin1Char('.') + n +
               QStringLiteral("?tipoConsulta=settlement");
    return QStringLiteral("?beneficiaryCode=") + convenio + QStringLiteral("&bankNumber=") + n;
}

QString TBoletoW_Santander_API::caminho() const {
    const QString workspace = QStringLiteral("/workspaces/") +
                              codificadoSantander(FBoleto->Cedente()->CedenteWS().KeyUser()) +
                              QStringLiteral("/bank_slips");
    switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui:
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa:
        return workspace;
    case TOperacao::tpConsulta:
        return workspace + montarConsulta();
    case TOperacao::tpConsultaDetalhe:
        return QStringLiteral("/bills") + montarConsulta();
    default:
        return QString();
    }
}

void TBoletoW_Santander_API::DefinirURL() {
    // The workspace travels in the address: the log and the messages mask it wherever it appears.
    FBoletoWS->Log().AdicionarSegredo(FBoleto->Cedente()->CedenteWS().KeyUser());
    enderecoSantander(*FPURL, ServicoDoBanco(kEscritorSantanderApi).api,
                      FBoleto->Configuracoes().WebService.Ambiente,
                      QStringLiteral("/collection_bill_management/v2"));
    FPURL->SetPathURI(caminho());
}

void TBoletoW_Santander_API::GerarDados() {
    if (!FBoleto)
        return;
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    TRUVeJSONObject json;
    if (!FTitulo) {
        if (op == TOperacao::tpConsulta) {
            FMetodoHTTP = TMetodoHTTP::htGET;
            montarConsulta(); // the filter is refused before the token is asked for
        }
        return;
    }
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        corpoRegistro(json);
        break;
    case TOperacao::tpAltera:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        corpoAlteracao(json);
        break;
    case TOperacao::tpBaixa:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        json.AddPair(QStringLiteral("covenantCode"), FBoleto->Cedente()->Convenio);
        json.AddPair(QStringLiteral("bankNumber"), FTitulo->NossoNumero());
        json.AddPair(QStringLiteral("operation"), QStringLiteral("BAIXAR"));
        break;
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        return;
    default:
        operacaoNaoImplementada(op);
    }
    FPDadosMsg = json.ToJSON();
}

void TBoletoW_Santander_API::corpoRegistro(TRUVeJSONObject& json) {
    TRUVeTitulo* t = FTitulo;
    TRUVeCedente* c = FBoleto->Cedente();
    const bool homologacao = FBoleto->Configuracoes().WebService.Ambiente == TTipoAmbienteWS::tawsHomologacao;
    const QString hoje = DataISO(FBoleto->Now().date());
    multaFixaRecusada(t);
    if (t->CodigoMoraJuros != TRUVeCodigoJuros::cjTaxaMensal &&
        t->CodigoMoraJuros != TRUVeCodigoJuros::cjIsento)
        throw ERUVeBoletoWSException(QStringLiteral("Permitido apenas taxa mensal de juros"));
    json.AddPair(QStringLiteral("nsuCode"),
                 (homologacao ? QStringLiteral("TST") : QString()) + t->NossoNumero());
    json.AddPair(QStringLiteral("environment"),
                 homologacao ? QStringLiteral("TESTE") : QStringLiteral("PRODUCAO"));
    json.AddPair(QStringLiteral("nsuDate"), hoje);
    json.AddPair(QStringLiteral("covenantCode"), c->Convenio);
    json.AddPair(QStringLiteral("bankNumber"), t->NossoNumero());
    json.AddPair(QStringLiteral("clientNumber"), t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero);
    json.AddPair(QStringLiteral("dueDate"), DataISO(t->Vencimento()));
    json.AddPair(QStringLiteral("issueDate"), hoje);
    json.AddPair(QStringLiteral("nominalValue"), decimal2Santander(t->ValorDocumento()));
    if (t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento())
        json.AddPair(QStringLiteral("writeOffQuantityDays"),
                     QString::number(DiasAte(t->Vencimento(), t->DataBaixa)));

    const TRUVeSacado& s = t->Sacado();
    const QString documento = onlyDigits(s.CNPJCPF);
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("payer"));
    p.AddPair(QStringLiteral("name"), s.NomeSacado.left(40));
    p.AddPair(QStringLiteral("documentType"),
              documento.size() > 11 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    p.AddPair(QStringLiteral("documentNumber"), documento);
    p.AddPair(QStringLiteral("address"), (s.Logradouro + QLatin1Char(' ') + s.Numero).left(40).trimmed());
    p.AddPair(QStringLiteral("neighborhood"), s.Bairro.left(30));
    p.AddPair(QStringLiteral("city"), s.Cidade.left(20));
    p.AddPair(QStringLiteral("state"), s.UF);
    const QString cep = fitLeft(onlyDigits(s.CEP), 8);
    p.AddPair(QStringLiteral("zipCode"), cep.left(5) + QLatin1Char('-') + cep.mid(5));
    const QString avalista = onlyDigits(s.SacadoAvalista.CNPJCPF);
    if (!avalista.isEmpty()) {
        TRUVeJSONObject& b = json.AddObject(QStringLiteral("beneficiary"));
        b.AddPair(QStringLiteral("name"), s.SacadoAvalista.NomeAvalista);
        b.AddPair(QStringLiteral("documentType"),
                  avalista.size() > 11 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
        b.AddPair(QStringLiteral("documentNumber"), avalista);
    }
    json.AddPair(QStringLiteral("documentKind"), especieSantander(t->EspecieDoc));
    if (t->ValorDesconto > Currency())
        descontoSantander(t, json, false);
    const bool multa = t->PercentualMulta > 0;
    json.AddPair(QStringLiteral("finePercentage"),
                 multa ? decimal2Santander(Currency(t->PercentualMulta)) : QStringLiteral("0.00"));
    json.AddPair(QStringLiteral("fineQuantityDays"),
                 multa && t->DataMulta.isValid()
                     ? QString::number(qAbs(DiasAte(t->Vencimento(), t->DataMulta)))
                     : QStringLiteral("0"));
    json.AddPair(QStringLiteral("interestPercentage"), decimal2Santander(Currency(t->ValorMoraJuros)));
    if (t->ValorAbatimento > Currency())
        json.AddPair(QStringLiteral("deductionValue"), decimal2Santander(t->ValorAbatimento));
    if (t->DiasDeProtesto() != 0) {
        json.AddPair(QStringLiteral("protestType"), t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis
                                                        ? QStringLiteral("DIAS_UTEIS")
                                                        : QStringLiteral("DIAS_CORRIDOS"));
        json.AddPair(QStringLiteral("protestQuantityDays"), QString::number(t->DiasDeProtesto()));
    } else {
        json.AddPair(QStringLiteral("protestType"), QStringLiteral("SEM_PROTESTO"));
    }
    json.AddPair(QStringLiteral("paymentType"), QStringLiteral("REGISTRO"));
    if (c->PIX().TipoChavePIX != TRUVePIXTipoChave::tchNenhuma) {
        TRUVeJSONObject& k = json.AddObject(QStringLiteral("key"));
        k.AddPair(QStringLiteral("type"), tipoChaveSantander(c->PIX().TipoChavePIX));
        k.AddPair(QStringLiteral("dictKey"), c->PIX().Chave);
    }
    const QString txId = t->QrCode() ? t->QrCode()->txId : QString();
    if (!txId.isEmpty())
        json.AddPair(QStringLiteral("txId"), txId);
    if (!t->Mensagem.isEmpty()) {
        TRUVeJSONArray& m = json.AddArray(QStringLiteral("messages"));
        for (const QString& linha : t->Mensagem)
            m.Add(TRUVeJSONValue::string(linha));
    }
}

void TBoletoW_Santander_API::corpoAlteracao(TRUVeJSONObject& json) {
    const TOc tipo = FTitulo->OcorrenciaOriginal.Tipo;
    const AlteracaoSantander* a = nullptr;
    for (const AlteracaoSantander& x : kAlteracoesSantander)
        if (x.tipo == tipo)
            a = &x;
    // A change that changes nothing would be accepted by the bank and read as done.
    if (!a)
        throw ERUVeBoletoWSException(
            ClassName() +
            kOperacaoNaoImplementada.arg(RUVeBoletoConversao::OperacaoToStr(TOperacao::tpAltera)) +
            QStringLiteral(" (ocorrência %1)").arg(talvex::bankslip::tipoOcorrenciaName(tipo)));
    json.AddPair(QStringLiteral("covenantCode"), FBoleto->Cedente()->Convenio);
    json.AddPair(QStringLiteral("bankNumber"), FTitulo->NossoNumero());
    a->corpo(FTitulo, json);
}

bool TBoletoW_Santander_API::Enviar() {
    TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    TRUVeCedenteWS& cws = FBoleto->Cedente()->CedenteWS();
    const TOperacao op = ws.Operacao;
    auto* leitor = dynamic_cast<TRetornoEnvio_Santander_API*>(FBoletoWS->RetornoBanco());
    // The filter and the PIX choice come back whatever happens to the extra requests.
    struct Restaurar {
        TRUVeCedenteWS& cws;
        TRUVeBoletoWSFiltroConsulta& filtro;
        bool pix;
        TRUVeIndicadorSituacaoBoleto situacao;
        ~Restaurar() {
            cws.IndicadorPix = pix;
            filtro.indicadorSituacao = situacao;
        }
    } restaurar{cws, ws.Filtro, cws.IndicadorPix, ws.Filtro.indicadorSituacao};

    QStringList falhas;
    // Why an answer cannot join the array: a code that is no success, or text that is no JSON.
    auto motivo = [&](bool exigeSucesso) {
        const int http = leitor ? leitor->FHTTPResultCode : FHTTPSend->ResultCode;
        if (exigeSucesso && (http < 200 || http > 207))
            return leitor ? leitor->FMsg : QStringLiteral("HTTP %1").arg(http);
        QString erro;
        if (!pareceJSONSantander(FRetornoWS)) {
            LerObjetoJSON(FRetornoWS, erro);
            erro = QStringLiteral("HTTP %1: %2").arg(http).arg(erro);
        }
        return erro;
    };
    bool result = TBoletoWSRESTJSON::Enviar();
    const QString a = pareceJSONSantander(FRetornoWS) ? FRetornoWS.trimmed() : QString();
    if (op == TOperacao::tpConsulta) {
        // The list reader judges the answer itself: an HTML page must not read as an empty list.
        if (leitor)
            leitor->FFalhasRequisicoes.clear();
        return result;
    }
    // An empty answer speaks for itself (a write-off may answer with none); text that is no JSON does not.
    if (a.isEmpty() && !FRetornoWS.trimmed().isEmpty())
        falhas << motivo(false);
    const int http1 = leitor ? leitor->FHTTPResultCode : 0;
    const int codigo1 = leitor ? leitor->FCodRetorno : 0;
    const QString msg1 = leitor ? leitor->FMsg : QString();
    QString b, c;
    auto extra = [&](const QString& qual, TRUVeIndicadorSituacaoBoleto situacao, bool& aceito) {
        cws.IndicadorPix = false;
        ws.Filtro.indicadorSituacao = situacao;
        QString erro;
        try {
            aceito = TBoletoWSRESTJSON::Enviar();
            erro = motivo(true);
        } catch (const ERUVeException& e) {
            aceito = false;
            FRetornoWS.clear();
            erro = e.Message();
        }
        if (!erro.isEmpty())
            falhas << QStringLiteral("A consulta %1 falhou (%2); os dados das outras respostas foram lidos.")
                          .arg(qual, erro);
        return erro.isEmpty() ? FRetornoWS.trimmed() : QString();
    };
    if (op == TOperacao::tpConsultaDetalhe && FTitulo) {
        if (restaurar.pix) {
            bool ignorado = false;
            const QString resposta = extra(QStringLiteral("pelo código do beneficiário (2ª requisição)"),
                                           TRUVeIndicadorSituacaoBoleto::isbNenhum, ignorado);
            if (!resposta.isEmpty())
                b = (a.isEmpty() ? QString() : QStringLiteral(",")) + resposta;
        }
        const QString ab = (a + b).toUpper();
        if (ab.contains(QLatin1String("LIQUIDADO")) || ab.contains(QLatin1String("BAIXADO"))) {
            const QString resposta =
                extra(QStringLiteral("da liquidação (%1ª requisição)").arg(restaurar.pix ? 3 : 2),
                      TRUVeIndicadorSituacaoBoleto::isbBaixado, result);
            if (!resposta.isEmpty())
                c = (a.isEmpty() && b.isEmpty() ? QString() : QStringLiteral(",")) + resposta;
        }
        if (leitor) {
            // The reader reads the first answer by the first request's outcome.
            leitor->FHTTPResultCode = http1;
            leitor->FCodRetorno = codigo1;
            leitor->FMsg = msg1;
        }
    }
    if (leitor)
        leitor->FFalhasRequisicoes = falhas;
    FRetornoWS = QStringLiteral("[ ") + a + b + c + QStringLiteral("  ]");
    return result;
}
