#include "fiscal/sat/sat.h"

#include "fiscal/dfe/integrador.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat_class.h"
#include "fiscal/sat/sat_dinamico.h"
#include "fiscal/sat/sat_extrato.h"
#include "fiscal/sat/sat_mfe.h"
#include "platform/base/text_codec.h"
#include "platform/net/ssl.h"

#include <QFile>
#include <QStringDecoder>

using namespace talvex::sat;

TRUVeSAT::TRUVeSAT()
    : FSSL(std::make_unique<TDFeSSL>()), FConfig(std::make_unique<TRUVeSATConfig>(*this)),
      FConfigArquivos(std::make_unique<TRUVeSATConfigArquivos>(*this)), FRede(std::make_unique<TRede>()),
      FCFe(std::make_unique<TCFe>()), FCFeCanc(std::make_unique<TCFeCanc>()),
      FSAT(std::make_unique<TRUVeSATClass>(*this)), FLoteCFe(std::make_unique<TLoteCFeCollection>()),
      FLoteCFeCanc(std::make_unique<TLoteCFeCancCollection>()) {
    // Local validation goes through the libxml2 back-end, which must be part of the program.
    RegistrarXmlSignLibXml2();
}

TRUVeSAT::~TRUVeSAT() {
    SetExtrato(nullptr);
    FSAT.reset(); // the driver releases its library while the component it reads is whole
}

void TRUVeSAT::SetModelo(TRUVeSATModelo AValue) {
    if (AValue == FModelo)
        return;
    if (FInicializado)
        throw ERUVeSATErro(QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado"));
    if (AValue == TRUVeSATModelo::mfe_Integrador_XML && !FIntegrador)
        throw ERUVeSATErro(QStringLiteral("Componente RUVeIntegrador não atribuido a RUVeSAT"));
    FSAT.reset();
    switch (AValue) {
    case TRUVeSATModelo::satDinamico_cdecl:
        FSAT = std::make_unique<TRUVeSATDinamico_cdecl>(*this);
        break;
    case TRUVeSATModelo::satDinamico_stdcall:
        FSAT = std::make_unique<TRUVeSATDinamico_stdcall>(*this);
        break;
    case TRUVeSATModelo::mfe_Integrador_XML:
        FSAT = std::make_unique<TRUVeSATMFe_integrador_XML>(*this);
        break;
    default:
        FSAT = std::make_unique<TRUVeSATClass>(*this);
        break;
    }
    FModelo = AValue;
}

void TRUVeSAT::SetIntegrador(TRUVeIntegrador* AValue) {
    if (AValue == FIntegrador)
        return;
    if (FInicializado && FModelo == TRUVeSATModelo::mfe_Integrador_XML)
        throw ERUVeSATErro(QStringLiteral("Não é possível mudar o Integrador com o SAT Inicializado"));
    if (FModelo != TRUVeSATModelo::mfe_Integrador_XML) {
        FIntegrador = AValue;
        return;
    }
    // The driver gives the old client its events back before it moves to the new one.
    FSAT = std::make_unique<TRUVeSATClass>(*this);
    FModelo = TRUVeSATModelo::satNenhum;
    FIntegrador = AValue;
    if (AValue)
        SetModelo(TRUVeSATModelo::mfe_Integrador_XML);
}

QString TRUVeSAT::ModeloStr() {
    return FSAT->ModeloStr();
}

void TRUVeSAT::SetNomeDLL(const QString& AValue) {
    QString v = AValue.trimmed();
    if (v.endsWith(QLatin1Char('/')) || v.endsWith(QLatin1Char('\\'))) {
        v.chop(1);
        v += QLatin1Char('/') + NomeBibliotecaPadrao;
    }
    FNomeDLL = v;
}

QString TRUVeSAT::codigoDeAtivacao() {
    QString c;
    if (OnGetcodigoDeAtivacao)
        OnGetcodigoDeAtivacao(c);
    return c;
}

QString TRUVeSAT::signAC() {
    QString c;
    if (OnGetsignAC)
        OnGetsignAC(c);
    return c;
}

void TRUVeSAT::SetInicializado(bool AValue) {
    if (AValue)
        Inicializar();
    else
        DesInicializar();
}

void TRUVeSAT::Inicializar() {
    if (FInicializado)
        return;
    if (FModelo == TRUVeSATModelo::satNenhum)
        throw ERUVeSATErro(QStringLiteral("Modelo de SAT não definido"));
    FSAT->Inicializar();
    FGeradorSessao.seed(QRandomGenerator::system()->generate());
    DoLog(QStringLiteral("RUVeSAT.Inicializado"));
    FInicializado = true;
    FAguardandoResposta = false;
    if (FConfig->infCFe_versaoDadosEnt <= 0)
        FConfig->infCFe_versaoDadosEnt = VerificarVersaoSAT(0);
}

void TRUVeSAT::DesInicializar() {
    if (!FInicializado)
        return;
    FSAT->DesInicializar();
    DoLog(QStringLiteral("RUVeSAT.DesInicializado"));
    FInicializado = false;
    FStatus.Clear();
    FResposta.Clear();
    FRede->Clear();
}

void TRUVeSAT::DoLog(const QString& AString) {
    // The log holds the sales sent.
    talvex::dfe::gravarLog(OnGravarLog, ArqLOG, QDateTime::currentDateTime(), AString);
}

int TRUVeSAT::GerarnumeroSessao() {
    int n = 1 + int(FGeradorSessao.bounded(999999));
    if (OnGetNumeroSessao) {
        int escolhido = n;
        OnGetNumeroSessao(escolhido);
        if (escolhido > 0)
            n = escolhido;
    }
    return n;
}

void TRUVeSAT::ExecutarMensagemValidador(const QString& Nome, const std::function<QString()>& Mensagem) {
    DoLog(Nome);
    IniciaComando(QString());
    QString resposta;
    try {
        SetAguardandoResposta(true);
        resposta = Mensagem();
    } catch (...) {
        FinalizaComando(QByteArray(), QString(), false);
        throw;
    }
    FinalizaComando(QByteArray(), resposta, false);
}

void TRUVeSAT::SetAguardandoResposta(bool AValue) {
    FAguardandoResposta = AValue;
    if (OnAguardandoRespostaChange)
        OnAguardandoRespostaChange();
}

void TRUVeSAT::IniciaComando(const QString& ComandoLog) {
    if (!FInicializado)
        throw ERUVeSATErro(QStringLiteral("RUVeSAT não foi inicializado corretamente"));
    if (FAguardandoResposta)
        throw ERUVeSATErro(
            QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(FnumeroSessao));
    FSessaoAVerificar = 0;
    FRecuperou = false;
    FnumeroSessao = GerarnumeroSessao();
    FRespostaComando.clear();
    FComandoLog = ComandoLog;
    QString linha = QStringLiteral("NumeroSessao: ") + QString::number(FnumeroSessao);
    if (!FComandoLog.isEmpty())
        linha += QStringLiteral(" - Comando: ") + FComandoLog;
    DoLog(linha);
}

QString TRUVeSAT::TextoDoSAT(const QByteArray& Bruto) const {
    const quint16 pagina = FConfig->PaginaDeCodigo();
    if (pagina == 65001)
        return QString::fromUtf8(Bruto);
    if (pagina != 0 && pagina != 1252) {
        for (const QString& nome : {QStringLiteral("windows-%1"), QStringLiteral("cp%1")}) {
            QStringDecoder d(nome.arg(pagina).toLatin1().constData());
            if (d.isValid())
                return d.decode(Bruto);
        }
    }
    // The system's ANSI code page.
    return DecodeWin1252(Bruto);
}

QString TRUVeSAT::Executar(const QString& ComandoLog, const std::function<QString()>& Evento,
                           const std::function<QByteArray()>& Driver,
                           const std::function<void()>& AposInicio) {
    IniciaComando(ComandoLog);
    QString doEvento;
    QByteArray bruto;
    try {
        SetAguardandoResposta(true);
        if (AposInicio)
            AposInicio();
        if (Evento)
            doEvento = Evento();
        if (doEvento.isEmpty())
            bruto = Driver();
    } catch (...) {
        // The frame still ends: idle again, whatever answer there is logged and parsed.
        FinalizaComando(bruto, doEvento, false);
        throw;
    }
    FinalizaComando(bruto, doEvento, true);
    return FRespostaComando;
}

void TRUVeSAT::FinalizaComando(const QByteArray& Bruto, const QString& DoEvento, bool VerificarSessao) {
    FRespostaComando = DoEvento.isEmpty() ? TextoDoSAT(Bruto) : DoEvento;
    if (FAguardandoResposta)
        SetAguardandoResposta(false);
    FComandoLog.clear();
    QString linha = QStringLiteral("NumeroSessao: ") + QString::number(FnumeroSessao);
    if (!FRespostaComando.isEmpty())
        linha += QStringLiteral(" - Resposta:") + FRespostaComando;
    DoLog(linha);
    FResposta.SetRetornoStr(FRespostaComando);
    if (!VerificarSessao)
        return;

    const int enviada = FnumeroSessao, recebida = FResposta.numeroSessao;
    if (recebida != enviada && FSessaoAVerificar != -1 && recebida != FSessaoAVerificar) {
        const int pedir = FSessaoAVerificar == 0 ? enviada : FSessaoAVerificar;
        const QString erro =
            QStringLiteral("ERRO: Sessao retornada pelo SAT [%1], diferente da enviada [%2].")
                .arg(recebida)
                .arg(enviada);
        DoLog(QStringLiteral("   ") + erro);
        if (!ValidarNumeroSessaoResposta)
            return;
        ++FErrosSessaoCount;
        if (FErrosSessaoCount > NumeroTentativasValidarSessao) {
            FErrosSessaoCount = 0;
            throw ERUVeSATErro(erro);
        }
        DoLog(QStringLiteral("   Consultando Sessao [%1], tentativa: %2").arg(pedir).arg(FErrosSessaoCount));
        // The command asked for again becomes this one's answer; it decodes what it finds.
        ConsultarNumeroSessao(pedir);
        FRecuperou = true;
        return;
    }
    if (recebida != enviada && FSessaoAVerificar > 0)
        DoLog(QStringLiteral("   Sessao [%1] recuperada com sucesso").arg(FSessaoAVerificar));
    if (recebida == enviada && FResposta.codigoDeRetorno == 11003 && FSessaoAVerificar > 0 &&
        FErrosSessaoCount > 0) {
        FErrosSessaoCount = 0;
        throw ERUVeSATErro(QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(FSessaoAVerificar));
    }
    FErrosSessaoCount = 0;
    if (OnMensagemSEFAZ && (FResposta.codigoSEFAZ > 0 || !FResposta.mensagemSEFAZ.isEmpty()))
        OnMensagemSEFAZ(FResposta.codigoSEFAZ, FResposta.mensagemSEFAZ);
}

void TRUVeSAT::SetExtrato(TRUVeSATExtratoClass* AValue) {
    if (AValue == FExtrato)
        return;
    TRUVeSATExtratoClass* antigo = FExtrato;
    FExtrato = AValue;
    if (antigo && antigo->RUVeSAT() == this)
        antigo->SetRUVeSAT(nullptr);
    if (AValue && AValue->RUVeSAT() != this)
        AValue->SetRUVeSAT(this);
}

namespace {

TRUVeSATExtratoClass& extratoAssociado(TRUVeSATExtratoClass* e) {
    if (!e)
        throw ERUVeSATErro(QStringLiteral("Nenhum componente \"RUVeSATExtrato\" associado"));
    return *e;
}

} // namespace

void TRUVeSAT::ImprimirExtrato() {
    TRUVeSATExtratoClass& e = extratoAssociado(FExtrato);
    if (FCFe->infCFe.ID.isEmpty())
        throw ERUVeSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    e.ImprimirExtrato();
}

void TRUVeSAT::ImprimirExtratoResumido() {
    TRUVeSATExtratoClass& e = extratoAssociado(FExtrato);
    if (FCFe->infCFe.ID.isEmpty())
        throw ERUVeSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    e.ImprimirExtratoResumido();
}

void TRUVeSAT::ImprimirExtratoCancelamento() {
    TRUVeSATExtratoClass& e = extratoAssociado(FExtrato);
    if (FCFeCanc->infCFe.ID.isEmpty() && FCFe->infCFe.ID.isEmpty())
        throw ERUVeSATErro(QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
    e.ImprimirExtratoCancelamento();
}
