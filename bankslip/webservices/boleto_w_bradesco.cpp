#include "bankslip/webservices/boleto_w_bradesco.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"
#include "platform/crypto/certificate.h"

#include <QBuffer>
#include <QFileInfo>
#include <QUrl>

using talvex::bankslip::onlyDigits;
using talvex::bankslip::removeAccents;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorBradesco = QStringLiteral("TBoletoW_Bradesco");
using TOc = TRUVeTipoOcorrencia;

// The bank's species, in the order of their codes; "CC" is 31 (there is no 30) and "OUT" 99.
struct EspecieBradesco {
    const char* sigla;
    int codigo;
};
const EspecieBradesco kEspeciesBradesco[] = {
    {"CH", 1},  {"DM", 2},   {"DMI", 3},  {"DS", 4},  {"DSI", 5},  {"DR", 6},  {"LC", 7},   {"NCC", 8},
    {"NCE", 9}, {"NCI", 10}, {"NCR", 11}, {"NP", 12}, {"NPR", 13}, {"TM", 14}, {"TS", 15},  {"NS", 16},
    {"RC", 17}, {"FAT", 18}, {"ND", 19},  {"AP", 20}, {"ME", 21},  {"PC", 22}, {"DD", 23},  {"CCB", 24},
    {"FI", 25}, {"RD", 26},  {"DRI", 27}, {"EC", 28}, {"ECI", 29}, {"CC", 31}, {"BDP", 32}, {"OUT", 99},
};

// One operation of the API: its method and path in each way in (null: not offered there).
struct OperacaoBradesco {
    TOperacao operacao;
    bool porOcorrencia; // tpAltera: the row of the title's own occurrence
    TOc ocorrencia;
    TMetodoHTTP metodo;
    const char* certificadoPix;
    const char* certificado;
    const char* jwt;
};
const OperacaoBradesco kOperacoesBradesco[] = {
    {TOperacao::tpInclui, false, TOc::toRemessaRegistrar, TMetodoHTTP::htPOST,
     "/boleto-hibrido/cobranca-registro/v1/gerarBoleto", "/boleto/cobranca-registro/v1/cobranca",
     "/v1/boleto-hibrido/registrar-boleto"},
    {TOperacao::tpAltera, true, TOc::toRemessaBaixar, TMetodoHTTP::htPATCH,
     "/boleto/cobranca-baixa/v1/baixar", "/boleto/cobranca-baixa/v1/baixar", "/v1/boleto/titulo-baixar"},
    {TOperacao::tpAltera, true, TOc::toRemessaAlterarVencimento, TMetodoHTTP::htPATCH,
     "/boleto/cobranca-altera/v1/alterar", "/boleto/cobranca-altera/v1/alterar", "/v1/boleto/alterar-titulo"},
    {TOperacao::tpBaixa, false, TOc::toRemessaRegistrar, TMetodoHTTP::htPOST,
     "/boleto/cobranca-baixa/v1/baixar", "/boleto/cobranca-baixa/v1/baixar", "/v1/boleto/titulo-baixar"},
    {TOperacao::tpConsulta, false, TOc::toRemessaRegistrar, TMetodoHTTP::htPOST,
     "/boleto-hibrido/cobranca-lista/v1/listar", nullptr, nullptr},
    {TOperacao::tpConsultaDetalhe, false, TOc::toRemessaRegistrar, TMetodoHTTP::htPOST,
     "/boleto-hibrido/cobranca-consulta-titulo/v1/consultar", "/boleto/cobranca-consulta/v1/consultar",
     "/v1/boleto/titulo-consultar"},
};

// The beneficiary's tax id as the bank splits it: root, branch and control.
struct InscricaoBradesco {
    QString raiz, filial, controle;
};
InscricaoBradesco inscricaoBradesco(TRUVeCedente* c) {
    const QString d = onlyDigits(c->CNPJCPF());
    if (c->TipoInscricao == TRUVePessoaCedente::pJuridica)
        return {d.mid(0, 8), d.mid(8, 4), d.mid(12, 2)};
    return {d.mid(0, 9), QStringLiteral("0"), d.mid(9, 2)};
}

// Payer and guarantor texts: accents removed, cut to the field.
QString textoBradesco(const QString& s, int n) {
    return removeAccents(s).trimmed().left(n);
}

QString semZerosEsquerdaBradesco(const QString& s) {
    QString r = s.trimmed();
    while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    return r;
}

QString referenciaClienteBradesco(TRUVeTitulo* t) {
    if (!t->NumeroDocumento.trimmed().isEmpty())
        return t->NumeroDocumento.trimmed();
    if (!t->SeuNumero.trimmed().isEmpty())
        return t->SeuNumero.trimmed();
    return onlyDigits(t->NossoNumero());
}

int diasEntreBradesco(const QDate& a, const QDate& b) {
    return a.isValid() && b.isValid() ? int(qAbs(a.daysTo(b))) : 0;
}

// Monday to Friday after the due date, up to the date.
int diasUteisAposBradesco(const QDate& vencimento, const QDate& data) {
    int n = 0;
    for (QDate d = vencimento.addDays(1); vencimento.isValid() && d <= data; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++n;
    return n;
}

qint64 centavosBradesco(double reais) {
    return qRound64(reais * 100);
}
qint64 centavosBradesco(const Currency& reais) {
    return talvex::bankslip::currencyToCents(reais);
}

struct ChavesBlocoBradesco {
    const char *taxa, *valor, *dias;
};

void jurosBradesco(TRUVeJSONObject& o, TRUVeTitulo* t, const ChavesBlocoBradesco& k) {
    if (t->CodigoMora().isEmpty())
        t->SetCodigoMora(t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia     ? QStringLiteral("1")
                         : t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? QStringLiteral("2")
                                                                                : QStringLiteral("3"));
    const int dias = t->ValorMoraJuros > 0 ? diasEntreBradesco(t->DataMoraJuros, t->Vencimento()) : 0;
    const int codigo = int(talvex::bankslip::integerOrZero(t->CodigoMora()));
    const QString taxa = QString::fromLatin1(k.taxa), valor = QString::fromLatin1(k.valor),
                  chaveDias = QString::fromLatin1(k.dias);
    switch (codigo) {
    case 0:
    case 3:
        o.AddPair(taxa, 0).AddPair(valor, 0).AddPair(chaveDias, 0);
        break;
    // Each code writes its own key first, as the bank's samples have them.
    case 1:
        o.AddPair(valor, centavosBradesco(t->ValorMoraJuros)).AddPair(chaveDias, dias).AddPair(taxa, 0);
        break;
    case 2:
        o.AddPair(taxa, centavosBradesco(t->ValorMoraJuros)).AddPair(chaveDias, dias).AddPair(valor, 0);
        break;
    default:
        break;
    }
}

void multaBradesco(TRUVeJSONObject& o, TRUVeTitulo* t, const ChavesBlocoBradesco& k) {
    const QString taxa = QString::fromLatin1(k.taxa), valor = QString::fromLatin1(k.valor),
                  chaveDias = QString::fromLatin1(k.dias);
    if (t->PercentualMulta <= 0) {
        o.AddPair(taxa, 0).AddPair(valor, 0).AddPair(chaveDias, 0);
        return;
    }
    const QDate referencia = t->DataMulta.isValid() ? t->DataMulta : t->DataMoraJuros;
    const int dias = diasEntreBradesco(referencia, t->Vencimento());
    if (t->MultaValorFixo)
        o.AddPair(taxa, 0).AddPair(valor, centavosBradesco(t->PercentualMulta)).AddPair(chaveDias, dias);
    else
        o.AddPair(taxa, t->PercentualMulta).AddPair(valor, 0).AddPair(chaveDias, dias);
}

// Three slots, each with its own type, value and limit date (the due date when it has none).
void descontosBradesco(TRUVeJSONObject& o, TRUVeTitulo* t, bool comPix) {
    struct Faixa {
        TRUVeTipoDesconto tipo;
        Currency valor;
        QDate data;
    };
    const Faixa faixas[3] = {{t->TipoDesconto, t->ValorDesconto, t->DataDesconto},
                             {t->TipoDesconto2, t->ValorDesconto2, t->DataDesconto2},
                             {t->TipoDesconto3, t->ValorDesconto3, t->DataDesconto3}};
    for (int k = 1; k <= 3; ++k) {
        const auto& s = faixas[k - 1];
        const QString taxa = comPix ? QStringLiteral("pdescBonifPgto0%1").arg(k)
                                    : QStringLiteral("percentualDesconto%1").arg(k);
        const QString valor =
            comPix ? QStringLiteral("vdescBonifPgto0%1").arg(k) : QStringLiteral("vlDesconto%1").arg(k);
        const QString data =
            comPix ? QStringLiteral("dlimDescBonif%1").arg(k) : QStringLiteral("dataLimiteDesconto%1").arg(k);
        if (s.tipo != TRUVeTipoDesconto::tdNaoConcederDesconto && s.valor > Currency()) {
            if (s.tipo == TRUVeTipoDesconto::tdValorFixoAteDataInformada)
                o.AddPair(taxa, 0).AddPair(valor, s.valor);
            else
                o.AddPair(taxa, s.valor).AddPair(valor, 0);
            o.AddPair(data, DataComPontos(s.data.isValid() ? s.data : t->Vencimento()));
        } else {
            o.AddPair(taxa, 0).AddPair(valor, 0).AddPair(data, QString());
        }
    }
}

// Plain registration in the certificate way: automatic protest or negative listing by the title's code.
void protestoSimplesBradesco(TRUVeJSONObject& o, TRUVeTitulo* t) {
    using CN = TRUVeCodigoNegativacao;
    QString tipo;
    int prazo = 0;
    switch (t->CodigoNegativacao) {
    case CN::cnProtestarCorrido:
    case CN::cnProtestarUteis:
        if (!t->DataProtesto().isValid())
            throw ERUVeBoletoWSException(QStringLiteral("Data de protesto não foi informada"));
        tipo = t->CodigoNegativacao == CN::cnProtestarCorrido ? QStringLiteral("01") : QStringLiteral("02");
        prazo = t->CodigoNegativacao == CN::cnProtestarCorrido
                    ? diasEntreBradesco(t->DataProtesto(), t->Vencimento())
                    : diasUteisAposBradesco(t->Vencimento(), t->DataProtesto());
        break;
    case CN::cnNegativar:
        if (!t->DataNegativacao().isValid())
            throw ERUVeBoletoWSException(QStringLiteral("Data de negativação não foi informada"));
        tipo = QStringLiteral("03");
        prazo = diasEntreBradesco(t->DataNegativacao(), t->Vencimento());
        break;
    case CN::cnNegativarUteis:
        throw ERUVeBoletoWSException(QStringLiteral("Negativar não permite dias uteis"));
    default:
        return;
    }
    o.AddPair(QStringLiteral("tpProtestoAutomaticoNegativacao"), tipo);
    o.AddPair(QStringLiteral("prazoProtestoAutomaticoNegativacao"), QString::number(prazo));
}

QString cepParteBradesco(const QString& cep, bool inicio) {
    return inicio ? cep.mid(0, 5) : cep.mid(5, 8);
}

QString indicadorPessoaBradesco(TRUVePessoa p) {
    return p == TRUVePessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

namespace talvex::bankslip::ws {
ParCriado CriarParBradesco(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Bradesco>(ws, ws->Boleto()),
            std::make_unique<TRetornoEnvio_Bradesco>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

TBoletoW_Bradesco::TBoletoW_Bradesco(TBoletoWS* ABoletoWS, TRUVeBoleto* ARUVeBoleto)
    : TBoletoWSRESTJSON(ABoletoWS) {
    FBoleto = ARUVeBoleto;
    FPAccept = QStringLiteral("*/*");
    FOAuth->Payload = true;
    FOAuth->SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
    FOAuth->AuthorizationType = TpAuthorizationType::atJWT;
}

bool TBoletoW_Bradesco::modoCertificado() const {
    return FBoleto->Configuracoes().WebService.UseCertificateHTTP;
}

bool TBoletoW_Bradesco::pix() const {
    return FBoleto->Cedente()->CedenteWS().IndicadorPix;
}

QString TBoletoW_Bradesco::hostApi() const {
    const ServicoBanco s = ServicoDoBanco(kEscritorBradesco);
    if (FBoleto->Configuracoes().WebService.Ambiente == TTipoAmbienteWS::tawsProducao)
        return s.api[0];
    return modoCertificado() ? s.api[2] : s.api[1];
}

void TBoletoW_Bradesco::GerarRemessa(QString& ADados) {
    FCorpoPronto = false;
    CarregaCertificados();
    TBoletoWSRESTJSON::GerarRemessa(ADados);
}

void TBoletoW_Bradesco::CarregaCertificados() {
    TBoletoWSRESTJSON::CarregaCertificados();
    if (modoCertificado())
        return;
    // The JWT way: the key signs, it does not go on the connection.
    talvex::bankslip::ws::THTTPSend& h = *FHTTPSend;
    h.PFX.clear();
    h.PFXFile.clear();
    h.PrivateKey.clear();
    h.PrivateKeyFile.clear();
    h.Certificate.clear();
    h.CertificateFile.clear();
}

QString TBoletoW_Bradesco::AgenciaContaFormatada(int APadding) const {
    const QString agencia = FBoleto->Cedente()->Agencia();
    const QString conta = semZerosEsquerdaBradesco(FBoleto->Cedente()->Conta());
    const int zeros = qMax(0, APadding - int(agencia.size()) - int(conta.size()));
    return agencia + QString(zeros, QLatin1Char('0')) + conta;
}

int TBoletoW_Bradesco::EspecieDocumento() const {
    const QString especie = FTitulo ? FTitulo->EspecieDoc.trimmed() : QString();
    for (const EspecieBradesco& e : kEspeciesBradesco)
        if (especie.compare(QLatin1String(e.sigla), Qt::CaseInsensitive) == 0)
            return e.codigo;
    return int(talvex::bankslip::integerOrZero(especie));
}

void TBoletoW_Bradesco::Authorization() {
    FPAuthorization = QStringLiteral("Authorization: Bearer ") + ObterTokenOAuth();
}

void TBoletoW_Bradesco::DefinirContentType() {
    FPContentType = FOAuth->Token().isEmpty() ? QStringLiteral("application/x-www-form-urlencoded")
                                              : QStringLiteral("application/json");
}

void TBoletoW_Bradesco::DefinirParamOAuth() {
    CarregaCertificados();
    // Encoded, so that a secret holding "&" or "=" reaches the bank whole; the log masks it.
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    FBoletoWS->Log().AdicionarSegredo(c.ClientSecret());
    FParamsOAuth = QStringLiteral("grant_type=%1&client_id=%2&client_secret=%3")
                       .arg(QStringLiteral("client_credentials"), enc(c.ClientID()), enc(c.ClientSecret()));
}

QString TBoletoW_Bradesco::ObterTokenOAuth() {
    FOAuth->Payload = true;
    const ServicoBanco s = ServicoDoBanco(kEscritorBradesco);
    if (modoCertificado()) {
        const QString caminho = QStringLiteral("/auth/server-mtls/v2/token");
        const QString hosts[3] = {s.api[0], s.api[2], QString()};
        definirEnderecos(FOAuth->URL(), hosts, caminho);
        FOAuth->AuthorizationType = TpAuthorizationType::atBearer;
        return TBoletoWSRESTJSON::ObterTokenOAuth();
    }
    passoTokenJWT();
    return FOAuth->Token();
}

void TBoletoW_Bradesco::passoTokenJWT() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    const QDateTime agora = FBoleto->Now();
    FUnixTime = agora.toSecsSinceEpoch();
    FOffsetUTC = agora.offsetFromUtc();
    const bool producao = ws.Ambiente == TTipoAmbienteWS::tawsProducao;
    const QString versao = !producao && pix() ? QStringLiteral("1.2") : QStringLiteral("1.1");
    const ServicoBanco s = ServicoDoBanco(kEscritorBradesco);
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(FOAuth->URL(), hosts, QStringLiteral("/auth/server/v%1/token").arg(versao));
    FOAuth->AuthorizationType = TpAuthorizationType::atJWT;
    FOAuth->SetGrantType(QStringLiteral("urn:ietf:params:oauth:grant-type:jwt-bearer"));
    FOAuth->ExigirClientSecret = false;
    if (!QFileInfo(ws.ArquivoKEY).isReadable())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": o arquivo da chave privada (ArquivoKEY) \"%1\" não pôde ser lido; "
                           "informe a chave que o Bradesco cadastrou para a empresa.")
                .arg(ws.ArquivoKEY));
    TRUVeJSONObject claims;
    claims.AddPair(QStringLiteral("aud"), FOAuth->URL().GetURL());
    claims.AddPair(QStringLiteral("sub"), FBoleto->Cedente()->CedenteWS().ClientID().trimmed());
    claims.AddPair(QStringLiteral("iat"), FUnixTime - 3600);
    claims.AddPair(QStringLiteral("exp"), FUnixTime + 3600);
    claims.AddPair(QStringLiteral("jti"), FUnixTime * 1000);
    claims.AddPair(QStringLiteral("ver"), versao);
    FOAuth->ParamsOAuth = claims.ToJSON();
    // Only the encodings the program can read are offered (no brotli decoder here).
    FOAuth->ClearHeaderParams()
        .AddHeaderParam(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate"))
        .AddHeaderParam(QStringLiteral("Accept-Charset"), QStringLiteral("UTF-8"))
        .AddHeaderParam(QStringLiteral("Accept"), QStringLiteral("*/*"));
    FBoletoWS->DoLog(QStringLiteral("Autenticando Token... "), TNivelLog::logSimples);
    bool ok = false;
    QString erro;
    try {
        ok = FOAuth->GerarToken();
        erro = FOAuth->ErroComunicacao();
    } catch (const ERUVeException& e) {
        erro = e.Message();
    }
    if (!ok || FOAuth->Token().isEmpty())
        throw ERUVeBoletoWSException(ClassName() + kErroGerarToken.arg(erro));
}

void TBoletoW_Bradesco::DefinirURL() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    const TOperacao op = ws.Operacao;
    const OperacaoBradesco* linha = nullptr;
    bool operacaoConhecida = false;
    for (const OperacaoBradesco& o : kOperacoesBradesco) {
        if (o.operacao != op)
            continue;
        operacaoConhecida = true;
        if (!o.porOcorrencia || (FTitulo && FTitulo->OcorrenciaOriginal.Tipo == o.ocorrencia)) {
            linha = &o;
            break;
        }
    }
    if (!operacaoConhecida)
        operacaoNaoImplementada(op);
    if (!linha)
        throw ERUVeBoletoWSException(QStringLiteral("Tipo de ocorrência não suportado para alteração."));
    const char* caminho = !modoCertificado() ? linha->jwt
                          : pix()            ? linha->certificadoPix
                                             : linha->certificado;
    if (!caminho)
        throw ERUVeBoletoWSException(
            QStringLiteral("TpConsulta implementada para Boletos com QrCode, credenciais do Portal Desenv."));
    FMetodoHTTP = linha->metodo;
    const ServicoBanco s = ServicoDoBanco(kEscritorBradesco);
    FPURL->URLProducao = s.api[0];
    FPURL->URLHomologacao = modoCertificado() ? s.api[2] : s.api[1];
    FPURL->URLSandBox.clear();
    for (QString* u : {&FPURL->URLProducao, &FPURL->URLHomologacao})
        if (u->trimmed().isEmpty())
            u->clear();
    FPURL->SetPathURI(QString::fromLatin1(caminho));
}

void TBoletoW_Bradesco::GerarHeader() {
    if (modoCertificado()) {
        ClearHeaderParams();
        AddHeaderParam(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate, compress"));
        DefinirContentType();
        return;
    }
    // Only the header of a built body signs; the one before it asks for no token either.
    if (FCorpoPronto && FOAuth->Token().isEmpty())
        passoTokenJWT();
    ClearHeaderParams();
    DefinirContentType();
    if (FTitulo)
        FPKeyUser.clear();
    if (FCorpoPronto)
        assinar();
}

void TBoletoW_Bradesco::assinar() {
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    QString caminho = FPURL->GetURL();
    const QString host = hostApi();
    if (!host.isEmpty())
        caminho.replace(host, QString(), Qt::CaseInsensitive);
    const QString nonce = QString::number(FUnixTime * 1000);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(FUnixTime, Qt::OffsetFromUTC, FOffsetUTC);
    const int minutos = qAbs(FOffsetUTC) / 60;
    const QString timestamp = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                              (FOffsetUTC < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
                              QStringLiteral("%1:%2")
                                  .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                                  .arg(minutos % 60, 2, 10, QLatin1Char('0'));
    const QStringList linhas = {RUVeBoletoConversao::MetodoHTTPToStr(FMetodoHTTP).trimmed(),
                                caminho.trimmed(),
                                QString(),
                                FPDadosMsg.trimmed(),
                                FOAuth->Token().trimmed(),
                                nonce,
                                timestamp,
                                QStringLiteral("SHA256")};
    // The bytes signed are the bytes sent (UTF-8), so that the bank's check holds for any text.
    QBuffer dados;
    dados.setData(linhas.join(QLatin1Char('\n')).toUtf8());
    dados.open(QIODevice::ReadOnly);
    const QByteArray chave = LerArquivo(ws.ArquivoKEY);
    const std::shared_ptr<EVP_PKEY> key = talvex::crypto::readPrivateKey(chave, ws.Senha());
    QByteArray assinatura;
    if (!key || !talvex::crypto::digestDevice(&dados, "SHA256", key.get(), &assinatura) ||
        assinatura.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": a chave privada (ArquivoKEY) não pôde assinar a requisição; confira "
                           "o arquivo e a senha da chave."));
    const QString base64 = QString::fromLatin1(
        assinatura.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    AddHeaderParam(QStringLiteral("X-Brad-Signature"), base64);
    AddHeaderParam(QStringLiteral("X-Brad-Nonce"), nonce);
    AddHeaderParam(QStringLiteral("X-Brad-Timestamp"), timestamp);
    AddHeaderParam(QStringLiteral("X-Brad-Algorithm"), QStringLiteral("SHA256"));
    AddHeaderParam(QStringLiteral("acess-token"), FBoleto->Cedente()->CedenteWS().ClientID());
    AddHeaderParam(QStringLiteral("cpf-cnpj"), onlyDigits(FBoleto->Cedente()->CNPJCPF()));
}

void TBoletoW_Bradesco::GerarDados() {
    if (!FBoleto)
        return;
    DefinirURL();
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    if (FTitulo) {
        TRUVeJSONObject o;
        switch (op) {
        case TOperacao::tpInclui:
            pix() ? corpoHibrido(o) : corpoRegistro(o);
            break;
        case TOperacao::tpAltera:
            corpoAlteracao(o);
            break;
        case TOperacao::tpBaixa:
            corpoBaixa(o);
            break;
        case TOperacao::tpConsultaDetalhe:
            corpoConsultaDetalhe(o);
            break;
        case TOperacao::tpConsulta:
            corpoLista(o);
            break;
        default:
            operacaoNaoImplementada(op);
        }
        FPDadosMsg =
            op == TOperacao::tpAltera ? QLatin1Char('[') + o.ToJSON() + QLatin1Char(']') : o.ToJSON();
    }
    FCorpoPronto = true;
    GerarHeader();
}

void TBoletoW_Bradesco::corpoRegistro(TRUVeJSONObject& o) {
    TRUVeTitulo* t = FTitulo;
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    const QString referencia = referenciaClienteBradesco(t);
    o.AddPair(QStringLiteral("nuCPFCNPJ"), b.raiz)
        .AddPair(QStringLiteral("filialCPFCNPJ"), b.filial)
        .AddPair(QStringLiteral("ctrlCPFCNPJ"), b.controle)
        .AddPair(QStringLiteral("idProduto"), t->Carteira())
        .AddPair(QStringLiteral("nuNegociacao"), AgenciaContaFormatada(18))
        .AddPair(QStringLiteral("nuTitulo"), onlyDigits(t->NossoNumero()))
        .AddPair(QStringLiteral("nuCliente"), referencia)
        .AddPair(QStringLiteral("dtEmissaoTitulo"), DataComPontos(t->DataDocumento))
        .AddPair(QStringLiteral("dtVencimentoTitulo"), DataComPontos(t->Vencimento()))
        .AddPair(QStringLiteral("tpVencimento"), 0)
        .AddPair(QStringLiteral("vlNominalTitulo"), centavosBradesco(t->ValorDocumento()))
        .AddPair(QStringLiteral("cdEspecieTitulo"), EspecieDocumento())
        .AddPair(QStringLiteral("controleParticipante"), referencia);
    jurosBradesco(o, t, {"percentualJuros", "vlJurosc", "qtdeDiasJuros"});
    multaBradesco(o, t, {"percentualMulta", "vlMulta", "qtdeDiasMulta"});
    if (modoCertificado())
        protestoSimplesBradesco(o, t);
    descontosBradesco(o, t, false);
    const QString cep = onlyDigits(s.CEP);
    o.AddPair(QStringLiteral("vlAbatimento"), centavosBradesco(t->ValorAbatimento))
        .AddPair(QStringLiteral("vlIOF"), centavosBradesco(t->ValorIOF))
        .AddPair(QStringLiteral("nomePagador"), textoBradesco(s.NomeSacado, 70))
        .AddPair(QStringLiteral("logradouroPagador"),
                 textoBradesco(s.Logradouro + QLatin1Char(' ') + s.Numero, 40))
        .AddPair(QStringLiteral("nuLogradouroPagador"), textoBradesco(s.Numero, 10))
        .AddPair(QStringLiteral("cepPagador"), cepParteBradesco(cep, true))
        .AddPair(QStringLiteral("complementoCepPagador"), cep.mid(5))
        .AddPair(QStringLiteral("bairroPagador"), textoBradesco(s.Bairro, 40))
        .AddPair(QStringLiteral("municipioPagador"), textoBradesco(s.Cidade, 30))
        .AddPair(QStringLiteral("ufPagador"), textoBradesco(s.UF, 2))
        .AddPair(QStringLiteral("cdIndCpfcnpjPagador"), indicadorPessoaBradesco(s.Pessoa))
        .AddPair(QStringLiteral("nuCpfcnpjPagador"), onlyDigits(s.CNPJCPF))
        .AddPair(QStringLiteral("nomeSacadorAvalista"), textoBradesco(a.NomeAvalista, 40))
        .AddPair(QStringLiteral("logradouroSacadorAvalista"),
                 textoBradesco(a.Logradouro + QLatin1Char(' ') + a.Numero, 40))
        .AddPair(QStringLiteral("cepSacadorAvalista"), cepParteBradesco(a.CEP, true))
        .AddPair(QStringLiteral("complementoCepSacadorAvalista"), cepParteBradesco(a.CEP, false))
        .AddPair(QStringLiteral("bairroSacadorAvalista"), textoBradesco(a.Bairro, 40))
        .AddPair(QStringLiteral("municipioSacadorAvalista"), textoBradesco(a.Cidade, 40))
        .AddPair(QStringLiteral("ufSacadorAvalista"), textoBradesco(a.UF, 2))
        .AddPair(QStringLiteral("cdIndCpfcnpjSacadorAvalista"), indicadorPessoaBradesco(a.Pessoa))
        .AddPair(QStringLiteral("nuCpfcnpjSacadorAvalista"), onlyDigits(a.CNPJCPF).left(14))
        .AddPair(QStringLiteral("endEletronicoSacadorAvalista"), a.Email.trimmed().left(70));
}

void TBoletoW_Bradesco::corpoHibrido(TRUVeJSONObject& o) {
    TRUVeTitulo* t = FTitulo;
    const bool cert = modoCertificado();
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    auto zero = [&o](std::initializer_list<const char*> chaves) {
        for (const char* c : chaves)
            o.AddPair(QString::fromLatin1(c), 0);
    };
    auto vazio = [&o](std::initializer_list<const char*> chaves) {
        for (const char* c : chaves)
            o.AddPair(QString::fromLatin1(c), QString());
    };
    o.AddPair(QStringLiteral("registrarTitulo"), 1)
        .AddPair(QStringLiteral("codUsuario"), QStringLiteral("APISERVIC"))
        .AddPair(QStringLiteral("nroCpfCnpjBenef"), b.raiz)
        .AddPair(QStringLiteral("filCpfCnpjBenef"), b.filial)
        .AddPair(QStringLiteral("digCpfCnpjBenef"), b.controle)
        .AddPair(QStringLiteral("tipoAcesso"), 2);
    zero({"cpssoaJuridContr", "ctpoContrNegoc", "nseqContrNegoc"});
    o.AddPair(QStringLiteral("cidtfdProdCobr"), semZerosEsquerdaBradesco(t->Carteira()))
        .AddPair(QStringLiteral("cnegocCobr"), AgenciaContaFormatada(18))
        .AddPair(QStringLiteral("codigoBanco"), 237)
        .AddPair(QStringLiteral("filler"), QString())
        .AddPair(QStringLiteral("eNseqContrNegoc"), 0)
        .AddPair(QStringLiteral("tipoRegistro"), 1)
        .AddPair(QStringLiteral("cprodtServcOper"), 0)
        .AddPair(QStringLiteral("ctitloCobrCdent"), onlyDigits(t->NossoNumero()))
        .AddPair(QStringLiteral("ctitloCliCdent"), referenciaClienteBradesco(t))
        .AddPair(QStringLiteral("demisTitloCobr"), DataComPontos(t->DataDocumento))
        .AddPair(QStringLiteral("dvctoTitloCobr"), DataComPontos(t->Vencimento()))
        .AddPair(QStringLiteral("cidtfdTpoVcto"), 0)
        .AddPair(QStringLiteral("cindcdEconmMoeda"), QStringLiteral("00006"))
        .AddPair(QStringLiteral("vnmnalTitloCobr"), centavosBradesco(t->ValorDocumento()))
        .AddPair(QStringLiteral("qmoedaNegocTitlo"), 0)
        .AddPair(QStringLiteral("cespceTitloCobr"), EspecieDocumento())
        .AddPair(QStringLiteral("cindcdAceitSacdo"), QStringLiteral("N"));
    zero({"ctpoProteTitlo", "ctpoPrzProte", "ctpoProteDecurs", "ctpoPrzDecurs", "cctrlPartcTitlo"});
    if (cert)
        o.AddPair(QStringLiteral("cformaEmisPplta"), QStringLiteral("02"));
    else
        o.AddPair(QStringLiteral("cformaEmisPplta"), 2);
    o.AddPair(QStringLiteral("cindcdPgtoParcial"), QStringLiteral("N"))
        .AddPair(QStringLiteral("qtdePgtoParcial"), 0)
        .AddPair(QStringLiteral("filler1"), QString());
    if (cert) {
        int codigo = 0, dias = 0;
        if (t->DataNegativacao().isValid()) {
            const bool uteis = t->TipoDiasNegativacao() == TRUVeTipoDiasIntrucao::diUteis;
            dias = uteis ? diasUteisAposBradesco(t->Vencimento(), t->DataNegativacao())
                         : diasEntreBradesco(t->DataNegativacao(), t->Vencimento());
            codigo = uteis ? 3 : 4;
            if (dias < 5)
                throw ERUVeBoletoWSException(
                    QStringLiteral("Erro quantidade de dias para negativação. (mínimo de 5 dias)."));
        }
        o.AddPair(QStringLiteral("codNegativacao"), codigo).AddPair(QStringLiteral("diasNegativacao"), dias);
        codigo = dias = 0;
        if (t->DataProtesto().isValid()) {
            dias = diasEntreBradesco(t->DataProtesto(), t->Vencimento());
            codigo = t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis ? 2 : 1;
            if (dias >= 1 && dias <= 4)
                throw ERUVeBoletoWSException(
                    QStringLiteral("Erro quantidade de dias para protesto. (mínimo de 5 dias)."));
        }
        // In place of the zeros written above.
        o.AddPair(QStringLiteral("ctpoProteTitlo"), codigo).AddPair(QStringLiteral("ctpoPrzProte"), dias);
    }
    jurosBradesco(o, t, {"ptxJuroVcto", "vdiaJuroMora", "qdiaInicJuro"});
    multaBradesco(o, t, {"pmultaAplicVcto", "vmultaAtrsoPgto", "qdiaInicMulta"});
    descontosBradesco(o, t, true);
    o.AddPair(QStringLiteral("ctpoPrzCobr"), QStringLiteral("00"));
    if (cert)
        vazio({"pdescBonifPgto", "vdescBonifPgto"});
    else
        zero({"pdescBonifPgto", "vdescBonifPgto"});
    vazio({"dlimBonifPgto"});
    zero({"vabtmtTitloCobr", "viofPgtoTitlo"});
    vazio({"filler2"});
    const QString cep = onlyDigits(s.CEP);
    const QString fone = onlyDigits(s.Fone);
    o.AddPair(QStringLiteral("isacdoTitloCobr"), textoBradesco(s.NomeSacado, 70))
        .AddPair(QStringLiteral("elogdrSacdoTitlo"), textoBradesco(s.Logradouro, 40))
        .AddPair(QStringLiteral("enroLogdrSacdo"), textoBradesco(s.Numero, 10))
        .AddPair(QStringLiteral("ecomplLogdrSacdo"), textoBradesco(s.Complemento, 15))
        .AddPair(QStringLiteral("ccepSacdoTitlo"), cep.mid(0, 5))
        .AddPair(QStringLiteral("ccomplCepSacdo"), cep.mid(5))
        .AddPair(QStringLiteral("ebairoLogdrSacdo"), textoBradesco(s.Bairro, 40))
        .AddPair(QStringLiteral("imunSacdoTitlo"), textoBradesco(s.Cidade, 30))
        .AddPair(QStringLiteral("csglUfSacdo"), textoBradesco(s.UF, 2))
        .AddPair(QStringLiteral("indCpfCnpjSacdo"), indicadorPessoaBradesco(s.Pessoa))
        .AddPair(QStringLiteral("nroCpfCnpjSacdo"), onlyDigits(s.CNPJCPF))
        .AddPair(QStringLiteral("renderEletrSacdo"), s.Email.trimmed().left(70))
        .AddPair(QStringLiteral("cdddFoneSacdo"), fone.left(3))
        .AddPair(QStringLiteral("cfoneSacdoTitlo"), fone.left(11));
    zero({"bancoDeb", "agenciaDeb", "agenciaDebDv", "contaDeb", "bancoCentProt", "agenciaDvCentPr"});
    // The guarantor: in the certificate way a blank number-like field goes as "0".
    auto numero = [cert](const QString& v) {
        return cert && v.trimmed().isEmpty() ? QStringLiteral("0") : v;
    };
    const QString foneAvalista = onlyDigits(a.Fone);
    o.AddPair(QStringLiteral("isacdrAvalsTitlo"), textoBradesco(a.NomeAvalista, 40))
        .AddPair(QStringLiteral("nroCpfCnpjSacdr"), numero(onlyDigits(a.CNPJCPF).left(14)))
        .AddPair(QStringLiteral("ccepSacdrTitlo"), numero(cepParteBradesco(a.CEP, true)))
        .AddPair(QStringLiteral("ccomplCepSacdr"), numero(cepParteBradesco(a.CEP, false)))
        .AddPair(QStringLiteral("elogdrSacdrAvals"), textoBradesco(a.Logradouro, 10))
        .AddPair(QStringLiteral("enroLogdrSacdr"), numero(textoBradesco(a.Numero, 10)))
        .AddPair(QStringLiteral("ecomplLogdrSacdr"), textoBradesco(a.Complemento, 15))
        .AddPair(QStringLiteral("ebairoLogdrSacdr"), textoBradesco(a.Bairro, 40))
        .AddPair(QStringLiteral("imunSacdrAvals"), textoBradesco(a.Cidade, 40))
        .AddPair(QStringLiteral("csglUfSacdr"), textoBradesco(a.UF, 2))
        .AddPair(QStringLiteral("indCpfCnpjSacdr"), a.Pessoa == TRUVePessoa::pFisica ? QStringLiteral("1")
                                                    : a.Pessoa == TRUVePessoa::pJuridica
                                                        ? QStringLiteral("2")
                                                        : QStringLiteral("0"))
        .AddPair(QStringLiteral("renderEletrSacdr"), a.Email.trimmed().left(70))
        .AddPair(QStringLiteral("cdddFoneSacdr"), numero(foneAvalista.left(3)))
        .AddPair(QStringLiteral("cfoneSacdrTitlo"), numero(foneAvalista.left(11)));
    if (cert)
        o.AddPair(QStringLiteral("filler3"), 0);
    else
        o.AddPair(QStringLiteral("filler3"), QString());
    o.AddPair(QStringLiteral("fase"), 1).AddPair(QStringLiteral("cindcdCobrMisto"), QStringLiteral("S"));
    vazio({"ialiasAdsaoCta", "iconcPgtoSpi", "caliasAdsaoCta", "ilinkGeracQrcd", "wqrcdPdraoMercd",
           "validadeAposVencimento", "filler4"});
    if (cert)
        vazio({"idLoc"});
}

void TBoletoW_Bradesco::corpoAlteracao(TRUVeJSONObject& o) {
    TRUVeTitulo* t = FTitulo;
    const QString nn = onlyDigits(FBoleto->Banco()->MontarCampoNossoNumero(t));
    o.AddPair(QStringLiteral("numeroContrato"), FBoleto->Cedente()->CodigoCedente)
        .AddPair(QStringLiteral("modalidade"), FBoleto->Cedente()->Modalidade)
        .AddPair(QStringLiteral("nossoNumero"), nn);
    if (t->OcorrenciaOriginal.Tipo == TOc::toRemessaBaixar)
        o.AddPair(QStringLiteral("seuNumero"), !t->SeuNumero.isEmpty()         ? t->SeuNumero
                                               : !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento
                                                                               : nn);
    else if (t->OcorrenciaOriginal.Tipo == TOc::toRemessaAlterarVencimento && t->Vencimento().isValid())
        o.AddPair(QStringLiteral("dataVencimento"), DataComPontos(t->Vencimento()));
}

void TBoletoW_Bradesco::corpoBaixa(TRUVeJSONObject& o) {
    corpoTitulo(o);
    o.AddPair(QStringLiteral("codigoBaixa"), QStringLiteral("57"));
}

void TBoletoW_Bradesco::corpoTitulo(TRUVeJSONObject& o) {
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    o.AddObject(QStringLiteral("cpfCnpj"))
        .AddPair(QStringLiteral("cpfCnpj"), b.raiz)
        .AddPair(QStringLiteral("filial"), b.filial)
        .AddPair(QStringLiteral("controle"), b.controle);
    o.AddPair(QStringLiteral("produto"), semZerosEsquerdaBradesco(FTitulo->Carteira()))
        .AddPair(QStringLiteral("negociacao"), AgenciaContaFormatada(11))
        .AddPair(QStringLiteral("nossoNumero"), onlyDigits(FTitulo->NossoNumero()))
        .AddPair(QStringLiteral("sequencia"), QStringLiteral("0"));
}

void TBoletoW_Bradesco::corpoConsultaDetalhe(TRUVeJSONObject& o) {
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    if (modoCertificado() && pix()) {
        o.AddPair(QStringLiteral("contaProduto"), AgenciaContaFormatada(11))
            .AddPair(QStringLiteral("controleCpfCnpjUsuario"), b.controle)
            .AddPair(QStringLiteral("cpfCnpjUsuario"), b.raiz)
            .AddPair(QStringLiteral("filialCnpjUsuario"), b.filial)
            .AddPair(QStringLiteral("idProduto"), semZerosEsquerdaBradesco(FTitulo->Carteira()))
            .AddPair(QStringLiteral("nomePersonalizado"), QString())
            .AddPair(QStringLiteral("nossoNumero"), onlyDigits(FTitulo->NossoNumero()))
            .AddPair(QStringLiteral("seqTitulo"), QStringLiteral("0"))
            .AddPair(QStringLiteral("status"), 0);
        return;
    }
    corpoTitulo(o);
    o.AddPair(QStringLiteral("status"), 0);
}

void TBoletoW_Bradesco::corpoLista(TRUVeJSONObject& o) {
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    const TRUVeDataPeriodo* p = FBoleto->Configuracoes().WebService.Filtro.dataMovimento();
    auto data = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
    };
    o.AddObject(QStringLiteral("cpfCnpj"))
        .AddPair(QStringLiteral("cpfCnpj"), b.raiz)
        .AddPair(QStringLiteral("filial"), b.filial)
        .AddPair(QStringLiteral("controle"), b.controle);
    o.AddPair(QStringLiteral("produto"), semZerosEsquerdaBradesco(FTitulo->Carteira()))
        .AddPair(QStringLiteral("negociacao"), AgenciaContaFormatada(11))
        .AddPair(QStringLiteral("dataMovimentoDe"), 0)
        .AddPair(QStringLiteral("dataMovimentoAte"), 0)
        .AddPair(QStringLiteral("dataPagamentoDe"), data(p ? p->DataInicio : QDate()))
        .AddPair(QStringLiteral("dataPagamentoAte"), data(p ? p->DataFinal : QDate()))
        .AddPair(QStringLiteral("origemPagamento"), 0)
        .AddPair(QStringLiteral("valorTituloDe"), 0)
        .AddPair(QStringLiteral("valorTituloAte"), 0)
        .AddPair(QStringLiteral("paginaAnterior"), 0);
}
