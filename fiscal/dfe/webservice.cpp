#include "fiscal/dfe/webservice.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/integrador.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/net/ssl.h"
#include "platform/xml/gerador.h"

#include <QDateTime>
#include <algorithm>

std::function<void(const QString&)> TDFeWebService::MostrarMensagem;

namespace {

// Raised by the template when the owner's log handler took an error: the call stops and answers false.
class ErroTratado : public std::exception {};

const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

QByteArray paraUTF8ComDeclaracao(const QString& xml) {
    QString t = xml;
    if (t.startsWith(QLatin1String("<?xml"))) {
        const qsizetype fim = t.indexOf(QLatin1String("?>"));
        if (fim >= 0)
            t.remove(0, fim + 2);
    }
    return (kDeclaracaoUTF8 + t).toUtf8();
}

// The envelope goes to the integrator in Base64; its seventh reply line carries the answer (Base64 or
// plain). A shorter reply is the integrator's refusal, its third line saying why.
QString enviarPeloIntegrador(TRUVeIntegrador& integrador, const QByteArray& envio) {
    integrador.Parametros.SetValues(QStringLiteral("dados"), QString::fromLatin1(envio.toBase64()));
    integrador.Respostas.clear();
    integrador.Enviar(true);
    const QStringList& r = integrador.Respostas;
    if (r.size() < 3 || (r.size() < 7 && r.value(2).trimmed().isEmpty()))
        throw ERUVeDFeException(QStringLiteral("Resposta do Integrador inválida"));
    if (r.size() < 7)
        throw ERUVeDFeException(r.value(2).trimmed());
    const QString linha = r.value(6).trimmed();
    const QByteArray bytes = linha.toLatin1();
    const bool pareceBase64 =
        !linha.isEmpty() && linha.size() % 4 == 0 && std::all_of(linha.begin(), linha.end(), [](QChar c) {
            return (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('+') ||
                   c == QLatin1Char('/') || c == QLatin1Char('=');
        });
    if (pareceBase64) {
        const auto d = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        if (d)
            return QString::fromUtf8(*d);
    }
    return r.value(6);
}

} // namespace

TDFeWebService::TDFeWebService(TRUVeDFe* AOwner)
    : FPDFeOwner(AOwner), FPConfiguracoes(AOwner ? &AOwner->Configuracoes() : nullptr) {
    Clear();
}

TDFeWebService::~TDFeWebService() = default;

void TDFeWebService::Clear() {
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    if (FPDFeOwner && FPDFeOwner->Integrador())
        FPDFeOwner->Integrador()->Clear();
}

void TDFeWebService::DefinirParametrosIntegrador() {
    TRUVeIntegrador* integrador = FPDFeOwner->Integrador();
    if (!integrador)
        return;
    integrador->Clear();
    integrador->Parametros.SetValues(QStringLiteral("versaoDados"), VersaoServico);
    integrador->Parametros.SetValues(QStringLiteral("cUF"),
                                     QString::number(FPConfiguracoes->WebServices->UFCodigo()));
}

TDFeSSL& TDFeWebService::SSL() {
    return FPDFeOwner->SSL();
}

void TDFeWebService::FazerLog(const QString& AMsg, bool Mostrar) {
    if (AMsg.isEmpty())
        return;
    bool tratado = false;
    FPDFeOwner->FazerLog(AMsg, tratado);
    if (!tratado && Mostrar && FPConfiguracoes->WebServices->Visualizar && MostrarMensagem)
        MostrarMensagem(AMsg);
}

void TDFeWebService::GerarException(const QString& AMsg, const std::exception* E) {
    // The owner raises unless its log handler took the line; a taken error still ends the call.
    FPDFeOwner->GerarException(AMsg, E);
    throw ErroTratado();
}

void TDFeWebService::PrepararServico() {
    Clear();
    DefinirURL();
    if (URL.isEmpty())
        GerarException(QStringLiteral("URL não definida para: ") + ClassName());
    DefinirServicoEAction();
    if (Servico.isEmpty())
        GerarException(QStringLiteral("Servico não definido para: ") + ClassName());
    if (SoapAction.isEmpty())
        GerarException(QStringLiteral("SoapAction não definido para: ") + ClassName());
    if (SoapAction == QLatin1String("*"))
        SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction() {
    Servico.clear();
    SoapAction.clear();
    GerarException(QStringLiteral("DefinirServicoEAction não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirURL() {
    GerarException(QStringLiteral("DefinirURL não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirDadosMsg() {
    DadosMsg.clear();
    GerarException(QStringLiteral("DefinirDadosMsg não implementado para: ") + ClassName());
}

bool TDFeWebService::TratarResposta() {
    GerarException(QStringLiteral("TratarResposta não implementado para: ") + ClassName());
    return false;
}

QString TDFeWebService::GerarVersaoDadosSoap() {
    GerarException(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + ClassName());
    return QString();
}

QString TDFeWebService::GerarUFSoap() {
    return QStringLiteral("<cUF>") + QString::number(FPConfiguracoes->WebServices->UFCodigo()) +
           QStringLiteral("</cUF>");
}

QString TDFeWebService::GerarCabecalhoSoap() {
    const QString versao = GerarVersaoDadosSoap();
    return GerarUFSoap() + versao;
}

QString TDFeWebService::GerarPrefixoArquivo() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString TDFeWebService::ObterNameSpaceWsdl() {
    return FPDFeOwner->GetNameSpaceURI() + QStringLiteral("/wsdl/");
}

void TDFeWebService::DefinirEnvelopeSoap() {
    const QString& P = SoapVersion;
    const QString xmlns = QStringLiteral(" xmlns=\"") + Servico + QStringLiteral("\">");
    QString t =
        QLatin1Char('<') + P + QStringLiteral(":Envelope ") + SoapEnvelopeAtributtes + QLatin1Char('>');
    if (!HeaderElement.isEmpty()) {
        t += QLatin1Char('<') + P + QStringLiteral(":Header>") + QLatin1Char('<') + HeaderElement + xmlns +
             GerarCabecalhoSoap() + QStringLiteral("</") + HeaderElement + QLatin1Char('>') +
             QStringLiteral("</") + P + QStringLiteral(":Header>");
    }
    t += QLatin1Char('<') + P + QStringLiteral(":Body>") + QLatin1Char('<') + BodyElement + xmlns + DadosMsg +
         QStringLiteral("</") + BodyElement + QLatin1Char('>') + QStringLiteral("</") + P +
         QStringLiteral(":Body>");
    t += QStringLiteral("</") + P + QStringLiteral(":Envelope>");
    EnvelopeSoap = t;
}

void TDFeWebService::AssinarXML(const QString& AXML, const QString& docElement, const QString& infElement,
                                const QString& MsgErro, const QString& SignatureNode,
                                const QString& SelectionNamespaces, const QString& IdSignature) {
    try {
        DadosMsg =
            SSL().Assinar(AXML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
    } catch (const ErroTratado&) {
        throw;
    } catch (const std::exception& E) {
        const QString texto = E.what() ? QString::fromUtf8(E.what()) : QString();
        const auto* dfe = dynamic_cast<const ERUVeException*>(&E);
        GerarException(MsgErro + (MsgErro.isEmpty() ? QString() : QStringLiteral("\r\n")) +
                       (dfe ? dfe->Message() : texto));
    }
}

void TDFeWebService::SalvarEnvio() {
    // Our texts are Unicode, so what is written is always their UTF-8, signed or not.
    if (ArqEnv.isEmpty())
        return;
    const QString prefixo = GerarPrefixoArquivo();
    if (FPConfiguracoes->Geral->Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), DadosMsg.toUtf8());
    if (FPConfiguracoes->WebServices->Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral("-soap.xml"),
                           EnvelopeSoap.toUtf8());
}

void TDFeWebService::SalvarResposta() {
    if (ArqResp.isEmpty())
        return;
    const QString prefixo = GerarPrefixoArquivo();
    if (FPConfiguracoes->Geral->Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral(".xml"), RetWS.toUtf8());
    if (FPConfiguracoes->WebServices->Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral("-soap.xml"),
                           RetornoWS.toUtf8());
}

void TDFeWebService::VerificarRetornoVazio() {
    if (RetWS.isEmpty()) {
        QString m = QStringLiteral("Erro ao obter resposta do webservice.");
        if (!RetornoWS.isEmpty())
            m += QStringLiteral("\r\n") + RetornoWS;
        GerarException(m);
    }
}

double TDFeWebService::LerDaTabela(const QString& AModelo, const QString& ASecao, TRUVeTipoAmbiente AAmbiente,
                                   const QString& ANomeServico, double AVersao, bool AComServico) {
    double versao = AVersao;
    QString url, servico, acao;
    try {
        if (AComServico)
            FPDFeOwner->LerServicoDeParams(AModelo, ASecao, AAmbiente, ANomeServico, versao, url, servico,
                                           acao);
        else
            FPDFeOwner->LerServicoDeParams(AModelo, ASecao, AAmbiente, ANomeServico, versao, url);
    } catch (const ERUVeException& e) {
        GerarException(e.Message());
    }
    URL = url;
    if (AComServico) {
        Servico = servico;
        SoapAction = acao;
    }
    return versao;
}

void TDFeWebService::UsarCertificadoHTTP() {
    if (FPDFeOwner)
        SSL().UseCertificateHTTP = true;
}

void TDFeWebService::LerRetWS(const QStringList& ANomes) {
    RetWS = talvex::dfe::conteudoDoElemento(RetornoWS, ANomes);
    VerificarRetornoVazio();
}

void TDFeWebService::RespostaIlegivel(const QString& AErro) const {
    throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta do webservice") +
                            (AErro.isEmpty() ? QString() : QStringLiteral(" (") + AErro + QLatin1Char(')')) +
                            QStringLiteral(":\r\n") + RetWS);
}

void TDFeWebService::EnviarDados() {
    RetWS.clear();
    RetornoWS.clear();
    FEnvioTratado = false;

    TCertificadosConf& cert = *FPConfiguracoes->Certificados;
    if ((!cert.NumeroSerie().isEmpty() || !cert.DadosPFX().isEmpty() || !cert.ArquivoPFX().isEmpty()) &&
        cert.VerificarValidade) {
        const QDateTime venc = SSL().CertDataVenc();
        if (QDateTime::currentDateTime() > venc)
            throw ERUVeDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                                    venc.toString(QStringLiteral("dd/MM/yyyy")));
    }

    FEnviado.clear();
    QByteArray envio;
    if ((MimeType.isEmpty() || MimeType.contains(QLatin1String("xml"), Qt::CaseInsensitive)) &&
        !EnvelopeSoap.isEmpty() && !RUVeDFeUtil::XmlEstaAssinado(EnvelopeSoap))
        envio = paraUTF8ComDeclaracao(EnvelopeSoap);
    else
        envio = EnvelopeSoap.toUtf8();
    FEnviado = envio;

    // Retries are bounded by the attempts setting, whatever the error event asks.
    const int maxTentativas = FPConfiguracoes->WebServices->Tentativas();
    for (int tentativa = 1;; ++tentativa) {
        RetWS.clear();
        RetornoWS.clear();
        FHTTPResultCode = 0;
        FInternalErrorCode = 0;
        bool retentar = false, tratado = false;
        try {
            if (FPDFeOwner->OnTransmit) {
                QString resposta;
                FPDFeOwner->OnTransmit(QString::fromUtf8(envio), URL, SoapAction, MimeType, resposta,
                                       FHTTPResultCode, FInternalErrorCode);
                RetornoWS = resposta;
                if (FInternalErrorCode != 0)
                    throw ERUVeDFeException(QStringLiteral("Erro ao Transmitir"));
            } else if (TRUVeIntegrador* integrador = FPDFeOwner->Integrador()) {
                RetornoWS = enviarPeloIntegrador(*integrador, envio);
            } else {
                TDFeSSL& ssl = SSL();
                try {
                    const QByteArray resposta =
                        ssl.Enviar(envio, URL, SoapAction, MimeType, AuthorizationHeader, ValidateReturnCode);
                    FHTTPResultCode = ssl.HTTPResultCode();
                    FInternalErrorCode = ssl.InternalErrorCode();
                    RetornoWS = QString::fromUtf8(resposta);
                } catch (...) {
                    FHTTPResultCode = ssl.HTTPResultCode();
                    FInternalErrorCode = ssl.InternalErrorCode();
                    throw;
                }
            }
            return;
        } catch (const std::exception&) {
            if (FPDFeOwner->OnTransmitError)
                FPDFeOwner->OnTransmitError(FHTTPResultCode, FInternalErrorCode, URL,
                                            QString::fromUtf8(envio), SoapAction, retentar, tratado);
            if (FInternalErrorCode == 10060)
                throw ERUVeDFeExceptionTimeOut(QStringLiteral("Connection Time Out"));
            if (retentar && tentativa < maxTentativas)
                continue;
            if (tratado && !retentar) {
                // Handled, but nothing usable came back: the call fails quietly instead of passing as read.
                FEnvioTratado = true;
                return;
            }
            throw;
        }
    }
}

bool TDFeWebService::Executar() {
    bool resultado = false;
    FazerLog(QStringLiteral("Inicio ") + ClassName(), false);
    try {
        PrepararServico();
    } catch (const ErroTratado&) {
        return false;
    }
    bool enviou = false;
    try {
        DefinirDadosMsg();
        if (FPDFeOwner->Integrador())
            DefinirParametrosIntegrador();
        DefinirEnvelopeSoap();
        SalvarEnvio();
        try {
            EnviarDados();
            enviou = true;
            if (!FEnvioTratado)
                resultado = TratarResposta();
            if (FPDFeOwner->OnTransmitted)
                FPDFeOwner->OnTransmitted(FEnviado, FHTTPResultCode);
        } catch (const ErroTratado&) {
            throw;
        } catch (const ERUVeDFeException& E) {
            bool tratado = false;
            FPDFeOwner->FazerLog(QStringLiteral("ERRO: ") + E.Message(), tratado);
            if (!tratado)
                throw;
            resultado = false;
        } catch (const std::exception& E) {
            resultado = false;
            GerarException(GerarMsgErro(E), &E);
        }
        if (enviou) {
            FazerLog(GerarMsgLog(), true);
            SalvarResposta();
        }
    } catch (const ErroTratado&) {
        if (enviou) {
            FazerLog(GerarMsgLog(), true);
            SalvarResposta();
        }
        FinalizarServico();
        return false;
    } catch (...) {
        if (enviou) {
            FazerLog(GerarMsgLog(), true);
            SalvarResposta();
        }
        FinalizarServico();
        throw;
    }
    FinalizarServico();
    return resultado;
}

void TDFeWebService::CopiarOpcoesParaGerador(TGeradorOpcoes& Opcoes) const {
    Opcoes.FormatoAlerta = FPConfiguracoes->Geral->FormatoAlerta();
    Opcoes.RetirarAcentos = FPConfiguracoes->Geral->RetirarAcentos;
    Opcoes.RetirarEspacos = FPConfiguracoes->Geral->RetirarEspacos;
    Opcoes.IdentarXML = FPConfiguracoes->Geral->IdentarXML;
    Opcoes.QuebraLinha = FPConfiguracoes->WebServices->QuebradeLinha;
    RUVeDFeUtil::TimeZoneConfGlobal() = FPConfiguracoes->WebServices->TimeZoneConf;
}

void TDFeWebService::CopiarOpcoesParaWriter(TRUVeXmlWriterOptions& Opcoes) const {
    Opcoes.FormatoAlerta = FPConfiguracoes->Geral->FormatoAlerta();
    Opcoes.RetirarAcentos = FPConfiguracoes->Geral->RetirarAcentos;
    Opcoes.RetirarEspacos = FPConfiguracoes->Geral->RetirarEspacos;
    Opcoes.IdentarXML = FPConfiguracoes->Geral->IdentarXML;
    Opcoes.QuebraLinha = FPConfiguracoes->WebServices->QuebradeLinha;
    RUVeDFeUtil::TimeZoneConfGlobal() = FPConfiguracoes->WebServices->TimeZoneConf;
}
