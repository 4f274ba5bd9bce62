#include "fiscal/dfe/configuracoes.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_util.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kFormatoAlertaPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

const QStringList& ufs() {
    static const QStringList l = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                  "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                  "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return l;
}
const int kUFCodigos[] = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15,
                          25, 41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17};

QString comSeparador(const QString& path) {
    QString p = path.trimmed();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString pastaAplicacao() {
    return comSeparador(QCoreApplication::applicationDirPath());
}

// Secrets go to the file protected with the installation key. Older files hold them as the base64 of the
// text scrambled with a key (or of the plain text); those are still read, and rewritten protected.
QString lerSegredo(TCustomIniFile& ini, const QString& secao, const QString& chave,
                   const std::function<QString(const QString&)>& legado) {
    const QString raw = ini.ReadString(secao, chave, QString());
    if (raw.isEmpty())
        return QString();
    if (IsProtectedSetting(raw))
        return UnprotectSetting(raw);
    const QString clear = legado(raw);
    WriteProtectedString(ini, secao, chave, clear);
    return clear;
}

void gravarSegredo(TCustomIniFile& ini, const QString& secao, const QString& chave, const QString& clear) {
    if (clear.isEmpty())
        ini.WriteString(secao, chave, QString());
    else
        WriteProtectedString(ini, secao, chave, clear);
}

QString base64Scrambled(const QString& raw, const QByteArray& key) {
    return QString::fromLatin1(StrCrypt(QByteArray::fromBase64(raw.toLatin1()), key));
}

QDateTime agoraSeVazio(const QDateTime& d) {
    return d.isValid() ? d : QDateTime::currentDateTime();
}

void criarPasta(const QString& p) {
    if (!p.isEmpty() && !QDir(p).exists())
        QDir().mkpath(p);
}

QString anexarNivel(const QString& path, const QString& nome) {
    if (path.endsWith(QLatin1Char('/')))
        return path + nome;
    return path + QLatin1Char('/') + nome;
}

} // namespace

QByteArray StrCrypt(const QByteArray& AString, const QByteArray& AChave) {
    if (AString.isEmpty() || AChave.isEmpty())
        return AString;
    QByteArray r = AString;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char k = AChave.at(i % AChave.size());
        if (r.at(i) != k)
            r[i] = char(r.at(i) ^ k);
    }
    return r;
}

DFeSSLMirror* TConfiguracoesBase::ssl() const {
    TRUVeDFe* o = dfe();
    return o ? o->SSL() : nullptr;
}

TRUVeDFe* TConfiguracoesBase::dfe() const {
    return fpConfiguracoes ? fpConfiguracoes->Owner() : nullptr;
}

// ---- general

TGeralConf::TGeralConf(TConfiguracoes* AOwner) : TConfiguracoesBase(AOwner) {
    Name = QStringLiteral("GeralConf");
}

void TGeralConf::SetSSLLib(TSSLLib AValue) {
    struct Preset {
        TSSLCryptLib c;
        TSSLHttpLib h;
        TSSLXmlSignLib x;
    };
    FAplicandoPreset = true;
    try {
        auto aplicar = [this](const Preset& p) {
            SetSSLCryptLib(p.c);
            SetSSLHttpLib(p.h);
            SetSSLXmlSignLib(p.x);
        };
        switch (AValue) {
        case TSSLLib::libNone:
            aplicar({TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone});
            break;
        case TSSLLib::libOpenSSL:
            aplicar({TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2});
            break;
        case TSSLLib::libCapicom:
            aplicar({TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom});
            break;
        case TSSLLib::libCapicomDelphiSoap:
            aplicar({TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom});
            break;
        case TSSLLib::libWinCrypt:
            aplicar({TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2});
            break;
        case TSSLLib::libCustom:
            break;
        }
    } catch (...) {
        FAplicandoPreset = false;
        throw;
    }
    FAplicandoPreset = false;
    FSSLLib = AValue;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib AValue) {
    if (DFeSSLMirror* s = ssl())
        s->SetSSLCryptLib(AValue);
    FSSLCryptLib = AValue;
    recalcular();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib AValue) {
    if (DFeSSLMirror* s = ssl())
        s->SetSSLHttpLib(AValue);
    FSSLHttpLib = AValue;
    recalcular();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib AValue) {
    if (DFeSSLMirror* s = ssl())
        s->SetSSLXmlSignLib(AValue);
    FSSLXmlSignLib = AValue;
    recalcular();
}

void TGeralConf::recalcular() {
    if (FAplicandoPreset)
        return;
    const auto is = [this](TSSLCryptLib c, TSSLHttpLib h, TSSLXmlSignLib x) {
        return FSSLCryptLib == c && FSSLHttpLib == h && FSSLXmlSignLib == x;
    };
    if (is(TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2))
        FSSLLib = TSSLLib::libOpenSSL;
    else if (is(TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone))
        FSSLLib = TSSLLib::libNone;
    else if (is(TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom))
        FSSLLib = TSSLLib::libCapicom;
    else if (is(TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom))
        FSSLLib = TSSLLib::libCapicomDelphiSoap;
    else if (is(TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2))
        FSSLLib = TSSLLib::libWinCrypt;
    else
        FSSLLib = TSSLLib::libCustom;
}

int TGeralConf::FormaEmissaoCodigo() const {
    return RUVeDFeConversao::TpEmisToStr(FormaEmissao).toInt();
}

QString TGeralConf::FormatoAlerta() const {
    static const QStringList marcas = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
    if (!FFormatoAlerta.isEmpty())
        for (const QString& m : marcas)
            if (FFormatoAlerta.contains(m))
                return FFormatoAlerta;
    return QString::fromLatin1(kFormatoAlertaPadrao);
}

void TGeralConf::Assign(const TGeralConf& o) {
    SetSSLLib(o.SSLLib());
    SetSSLCryptLib(o.SSLCryptLib());
    SetSSLHttpLib(o.SSLHttpLib());
    SetSSLXmlSignLib(o.SSLXmlSignLib());
    FormaEmissao = o.FormaEmissao;
    Salvar = o.Salvar;
    ExibirErroSchema = o.ExibirErroSchema;
    FFormatoAlerta = o.FFormatoAlerta;
    RetirarAcentos = o.RetirarAcentos;
    RetirarEspacos = o.RetirarEspacos;
    IdentarXML = o.IdentarXML;
    ValidarDigest = o.ValidarDigest;
}

void TGeralConf::GravarIni(TCustomIniFile& AIni) {
    AIni.WriteInteger("DFe", "SSLCryptLib", int(FSSLCryptLib));
    AIni.WriteInteger("DFe", "SSLHttpLib", int(FSSLHttpLib));
    AIni.WriteInteger("DFe", "SSLXmlSignLib", int(FSSLXmlSignLib));
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    AIni.WriteInteger(s, "FormaEmissao", int(FormaEmissao));
    AIni.WriteBool(s, "SalvarGer", Salvar);
    AIni.WriteBool(s, "ExibirErroSchema", ExibirErroSchema);
    AIni.WriteString(s, "FormatoAlerta", FormatoAlerta());
    AIni.WriteBool(s, "RetirarAcentos", RetirarAcentos);
    AIni.WriteBool(s, "RetirarEspacos", RetirarEspacos);
    AIni.WriteBool(s, "IdentarXML", IdentarXML);
    AIni.WriteBool(s, "ValidarDigest", ValidarDigest);
}

void TGeralConf::LerIni(TCustomIniFile& AIni) {
    SetSSLCryptLib(TSSLCryptLib(qBound(0, AIni.ReadInteger("DFe", "SSLCryptLib", int(FSSLCryptLib)), 3)));
    SetSSLHttpLib(TSSLHttpLib(qBound(0, AIni.ReadInteger("DFe", "SSLHttpLib", int(FSSLHttpLib)), 4)));
    SetSSLXmlSignLib(
        TSSLXmlSignLib(qBound(0, AIni.ReadInteger("DFe", "SSLXmlSignLib", int(FSSLXmlSignLib)), 4)));
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    FormaEmissao = TRUVeTipoEmissao(
        qBound(0, AIni.ReadInteger(s, "FormaEmissao", int(FormaEmissao)), int(TRUVeTipoEmissao::teOffLine)));
    Salvar = AIni.ReadBool(s, "SalvarGer", Salvar);
    ExibirErroSchema = AIni.ReadBool(s, "ExibirErroSchema", ExibirErroSchema);
    SetFormatoAlerta(AIni.ReadString(s, "FormatoAlerta", FormatoAlerta()));
    RetirarAcentos = AIni.ReadBool(s, "RetirarAcentos", RetirarAcentos);
    RetirarEspacos = AIni.ReadBool(s, "RetirarEspacos", RetirarEspacos);
    IdentarXML = AIni.ReadBool(s, "IdentarXML", IdentarXML);
    ValidarDigest = AIni.ReadBool(s, "ValidarDigest", ValidarDigest);
}

// ---- web services

TWebServicesConf::TWebServicesConf(TConfiguracoes* AOwner) : TConfiguracoesBase(AOwner) {
    Name = QStringLiteral("WebServicesConf");
}

void TWebServicesConf::SetUF(const QString& AValue) {
    const qsizetype i = ufs().indexOf(AValue);
    if (i < 0)
        return;
    FUF = AValue;
    FUFCodigo = kUFCodigos[i];
}

void TWebServicesConf::SetProxyHost(const QString& AValue) {
    if (AValue == FProxyHost)
        return;
    FProxyHost = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetProxyHost(AValue);
}
void TWebServicesConf::SetProxyPort(const QString& AValue) {
    if (AValue == FProxyPort)
        return;
    FProxyPort = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetProxyPort(AValue);
}
void TWebServicesConf::SetProxyUser(const QString& AValue) {
    if (AValue == FProxyUser)
        return;
    FProxyUser = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetProxyUser(AValue);
}
void TWebServicesConf::SetProxyPass(const QString& AValue) {
    if (AValue == FProxyPass)
        return;
    FProxyPass = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetProxyPass(AValue);
}
void TWebServicesConf::SetTimeOut(int AValue) {
    if (AValue == FTimeOut)
        return;
    FTimeOut = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetTimeOut(AValue);
}
void TWebServicesConf::SetTimeOutPorThread(bool AValue) {
    if (AValue == FTimeOutPorThread)
        return;
    FTimeOutPorThread = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetTimeOutPorThread(AValue);
}
void TWebServicesConf::SetSSLType(TSSLType AValue) {
    if (AValue == FSSLType)
        return;
    FSSLType = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetSSLType(AValue);
}

void TWebServicesConf::LerParamsArquivoIniServicos(QByteArray& Conteudo) {
    const QString nome = fpConfiguracoes->Arquivos->IniServicos().trimmed();
    if (nome.isEmpty())
        return;
    QFile f(nome);
    if (f.exists() && f.open(QIODevice::ReadOnly))
        Conteudo = f.readAll();
}

void TWebServicesConf::LerParamsRecurso(QByteArray& Conteudo) {
    // The built-in tables ship as Qt resources named after the table.
    QFile f(QStringLiteral(":/servicos/") + ResourceName + QStringLiteral(".ini"));
    if (f.open(QIODevice::ReadOnly))
        Conteudo = f.readAll();
}

void TWebServicesConf::LerParams() {
    QByteArray conteudo;
    LerParamsArquivoIniServicos(conteudo);
    if (conteudo.isEmpty())
        LerParamsRecurso(conteudo);
    QString texto = dfe_util::decodeUtf8OrAnsi(conteudo);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Params = texto.split(QLatin1Char('\n'));
    if (!Params.isEmpty() && Params.last().isEmpty())
        Params.removeLast();
}

void TWebServicesConf::Assign(const TWebServicesConf& o) {
    SetUF(o.UF());
    Ambiente = o.Ambiente;
    Visualizar = o.Visualizar;
    SetProxyHost(o.ProxyHost());
    SetProxyPort(o.ProxyPort());
    SetProxyUser(o.ProxyUser());
    SetProxyPass(o.ProxyPass());
    AguardarConsultaRet = o.AguardarConsultaRet;
    AjustaAguardaConsultaRet = o.AjustaAguardaConsultaRet;
    SetTentativas(o.Tentativas());
    SetIntervaloTentativas(o.IntervaloTentativas());
    Salvar = o.Salvar;
    SetTimeOut(o.TimeOut());
    SetTimeOutPorThread(o.TimeOutPorThread());
    SetSSLType(o.SSLType());
    QuebradeLinha = o.QuebradeLinha;
    TimeZoneConf = o.TimeZoneConf;
    Params = o.Params;
    ResourceName = o.ResourceName;
}

void TWebServicesConf::GravarIni(TCustomIniFile& AIni) {
    AIni.WriteString("DFe", "UF", FUF);
    AIni.WriteInteger("DFe", "TimeZone.Modo", int(TimeZoneConf.ModoDeteccao));
    AIni.WriteString("DFe", "TimeZone.Str", TimeZoneConf.TimeZoneStr);
    AIni.WriteString("Proxy", "Servidor", FProxyHost);
    AIni.WriteString("Proxy", "Porta", FProxyPort);
    AIni.WriteString("Proxy", "Usuario", FProxyUser);
    gravarSegredo(AIni, "Proxy", "Senha", FProxyPass);
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    AIni.WriteInteger(s, "Ambiente", int(Ambiente));
    AIni.WriteBool(s, "SalvarWS", Salvar);
    AIni.WriteInteger(s, "Timeout", FTimeOut);
    AIni.WriteBool(s, "TimeoutPorThread", FTimeOutPorThread);
    AIni.WriteBool(s, "Visualizar", Visualizar);
    AIni.WriteBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
    AIni.WriteInteger(s, "AguardarConsultaRet", int(AguardarConsultaRet));
    AIni.WriteInteger(s, "IntervaloTentativas", int(FIntervaloTentativas));
    AIni.WriteInteger(s, "Tentativas", FTentativas);
    AIni.WriteInteger(s, "SSLType", int(FSSLType));
    AIni.WriteString(s, "QuebradeLinha", QuebradeLinha);
}

void TWebServicesConf::LerIni(TCustomIniFile& AIni) {
    SetUF(AIni.ReadString("DFe", "UF", FUF));
    TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao(
        qBound(0, AIni.ReadInteger("DFe", "TimeZone.Modo", int(TimeZoneConf.ModoDeteccao)), 2));
    TimeZoneConf.TimeZoneStr = AIni.ReadString("DFe", "TimeZone.Str", TimeZoneConf.TimeZoneStr);
    SetProxyHost(AIni.ReadString("Proxy", "Servidor", FProxyHost));
    SetProxyPort(AIni.ReadString("Proxy", "Porta", FProxyPort));
    SetProxyUser(AIni.ReadString("Proxy", "Usuario", FProxyUser));
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI.trimmed().isEmpty()
                                 ? FProxyHost.toLatin1()
                                 : fpConfiguracoes->ChaveCryptINI;
    SetProxyPass(
        lerSegredo(AIni, "Proxy", "Senha", [&](const QString& raw) { return base64Scrambled(raw, chave); }));
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    const int amb = AIni.ReadInteger(s, "Ambiente", int(Ambiente));
    if (amb < 0 || amb > 1)
        throw ERUVeConversaoEnumeradoException(QString::number(amb) +
                                               QStringLiteral("não é valor válido para Ambiente"));
    Ambiente = TRUVeTipoAmbiente(amb);
    Salvar = AIni.ReadBool(s, "SalvarWS", Salvar);
    SetTimeOut(AIni.ReadInteger(s, "Timeout", FTimeOut));
    SetTimeOutPorThread(AIni.ReadBool(s, "TimeoutPorThread", FTimeOutPorThread));
    Visualizar = AIni.ReadBool(s, "Visualizar", Visualizar);
    AjustaAguardaConsultaRet = AIni.ReadBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
    AguardarConsultaRet =
        unsigned(qMax(0, AIni.ReadInteger(s, "AguardarConsultaRet", int(AguardarConsultaRet))));
    SetIntervaloTentativas(
        unsigned(qMax(0, AIni.ReadInteger(s, "IntervaloTentativas", int(FIntervaloTentativas)))));
    SetTentativas(AIni.ReadInteger(s, "Tentativas", FTentativas));
    SetSSLType(TSSLType(qBound(0, AIni.ReadInteger(s, "SSLType", int(FSSLType)), int(TSSLType::LT_SSHv2))));
    QuebradeLinha = AIni.ReadString(s, "QuebradeLinha", QuebradeLinha);
}

// ---- certificates

TCertificadosConf::TCertificadosConf(TConfiguracoes* AOwner) : TConfiguracoesBase(AOwner) {
    Name = QStringLiteral("CertificadosConf");
}

void TCertificadosConf::SetURLPFX(const QString& AValue) {
    if (AValue == FURLPFX)
        return;
    FURLPFX = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetURLPFX(AValue);
}
void TCertificadosConf::SetArquivoPFX(const QString& AValue) {
    if (AValue == FArquivoPFX)
        return;
    FArquivoPFX = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetArquivoPFX(AValue);
}
void TCertificadosConf::SetDadosPFX(const QByteArray& AValue) {
    if (AValue == FDadosPFX)
        return;
    FDadosPFX = AValue;
    if (DFeSSLMirror* s = ssl())
        s->SetDadosPFX(AValue);
}
void TCertificadosConf::SetNumeroSerie(const QString& AValue) {
    QString v = AValue;
    v.remove(QLatin1Char(' '));
    v = v.toUpper().trimmed();
    if (v == FNumeroSerie)
        return;
    FNumeroSerie = v;
    if (DFeSSLMirror* s = ssl())
        s->SetNumeroSerie(v);
}

QByteArray TCertificadosConf::Senha() const {
    return StrCrypt(FSenha, FK);
}

void TCertificadosConf::SetSenha(const QByteArray& AValue) {
    if (!FK.isEmpty() && StrCrypt(AValue, FK) == FSenha)
        return;
    FK = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
    FSenha = StrCrypt(AValue, FK);
    if (DFeSSLMirror* s = ssl())
        s->SetSenha(AValue);
}

void TCertificadosConf::Assign(const TCertificadosConf& o) {
    SetURLPFX(o.URLPFX());
    SetArquivoPFX(o.ArquivoPFX());
    SetDadosPFX(o.DadosPFX());
    SetNumeroSerie(o.NumeroSerie());
    SetSenha(o.Senha());
    VerificarValidade = o.VerificarValidade;
}

void TCertificadosConf::GravarIni(TCustomIniFile& AIni) {
    AIni.WriteString("DFe", "URLPFX", FURLPFX);
    AIni.WriteString("DFe", "ArquivoPFX", FArquivoPFX);
    gravarSegredo(AIni, "DFe", "DadosPFX", QString::fromLatin1(FDadosPFX.toBase64()));
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI;
    if (!chave.isEmpty())
        AIni.WriteString("DFe", "Senha", QString::fromLatin1(StrCrypt(Senha(), chave).toBase64()));
    else
        gravarSegredo(AIni, "DFe", "Senha", QString::fromUtf8(Senha()));
    AIni.WriteString("DFe", "NumeroSerie", FNumeroSerie);
    AIni.WriteBool("DFe", "VerificarValidade", VerificarValidade);
}

void TCertificadosConf::LerIni(TCustomIniFile& AIni) {
    SetURLPFX(AIni.ReadString("DFe", "URLPFX", FURLPFX));
    SetArquivoPFX(AIni.ReadString("DFe", "ArquivoPFX", FArquivoPFX));
    // The PFX was kept as plain base64 in older files.
    SetDadosPFX(QByteArray::fromBase64(
        lerSegredo(AIni, "DFe", "DadosPFX", [](const QString& raw) { return raw; }).toLatin1()));
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI;
    if (!chave.isEmpty()) {
        const QString raw = AIni.ReadString("DFe", "Senha", QString());
        SetSenha(IsProtectedSetting(raw) ? UnprotectSetting(raw).toUtf8()
                                         : StrCrypt(QByteArray::fromBase64(raw.toLatin1()), chave));
    } else {
        SetSenha(lerSegredo(AIni, "DFe", "Senha", [](const QString& raw) {
                     return QString::fromUtf8(QByteArray::fromBase64(raw.toLatin1()));
                 }).toUtf8());
    }
    SetNumeroSerie(AIni.ReadString("DFe", "NumeroSerie", FNumeroSerie));
    VerificarValidade = AIni.ReadBool("DFe", "VerificarValidade", VerificarValidade);
}

// ---- files

QString TOrdenacaoPathItem::GetDisplayName() const {
    switch (Item) {
    case TTagOrdenacaoPath::opCNPJ:
        return QStringLiteral("CNPJ");
    case TTagOrdenacaoPath::opModelo:
        return QStringLiteral("Modelo");
    case TTagOrdenacaoPath::opData:
        return QStringLiteral("Data");
    case TTagOrdenacaoPath::opLiteral:
        return QStringLiteral("Literal");
    case TTagOrdenacaoPath::opIE:
        return QStringLiteral("IE");
    case TTagOrdenacaoPath::opNenhum:
        break;
    }
    return QStringLiteral("(nenhum)");
}

TOrdenacaoPathItem* TOrdenacaoPath::New() {
    m_items.push_back(std::make_unique<TOrdenacaoPathItem>());
    return m_items.back().get();
}

TArquivosConf::TArquivosConf(TConfiguracoes* AOwner) : TConfiguracoesBase(AOwner) {
    Name = QStringLiteral("ArquivosConf");
}

QString TArquivosConf::PathSalvar() const {
    if (FPathSalvar.trimmed().isEmpty() && dfe())
        return pastaAplicacao() + QStringLiteral("Docs/");
    return comSeparador(FPathSalvar);
}

QString TArquivosConf::PathSchemas() const {
    if (FPathSchemas.trimmed().isEmpty() && dfe())
        return pastaAplicacao() + QStringLiteral("Schemas/");
    return comSeparador(FPathSchemas);
}

QString TArquivosConf::IniServicos() const {
    if (FIniServicos.trimmed().isEmpty() && dfe())
        return pastaAplicacao() + fpConfiguracoes->WebServices->ResourceName + QStringLiteral(".ini");
    return FIniServicos;
}

void TArquivosConf::SetSepararPorMes(bool AValue) {
    FSepararPorMes = AValue;
    if (!AValue)
        FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool AValue) {
    FSepararPorDia = AValue;
    if (AValue)
        FSepararPorMes = true;
}

void TArquivosConf::Assign(const TArquivosConf& o) {
    FPathSalvar = o.PathSalvar();
    FPathSchemas = o.PathSchemas();
    FIniServicos = o.IniServicos();
    Salvar = o.Salvar;
    AdicionarLiteral = o.AdicionarLiteral;
    SepararPorCNPJ = o.SepararPorCNPJ;
    SepararPorIE = o.SepararPorIE;
    SepararPorModelo = o.SepararPorModelo;
    SepararPorAno = o.SepararPorAno;
    SetSepararPorMes(o.SepararPorMes());
    SetSepararPorDia(o.SepararPorDia());
    DownloadDFe = o.DownloadDFe;
    OrdenacaoPath.Clear();
    for (int i = 0; i < o.OrdenacaoPath.Count(); ++i)
        OrdenacaoPath.New()->Item = o.OrdenacaoPath[i]->Item;
}

void TArquivosConf::GravarIni(TCustomIniFile& AIni) {
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    AIni.WriteString(s, "PathSalvar", FPathSalvar);
    AIni.WriteString(s, "PathSchemas", FPathSchemas);
    AIni.WriteString(s, "IniServicos", FIniServicos);
    AIni.WriteBool(s, "SalvarArq", Salvar);
    AIni.WriteBool(s, "AdicionarLiteral", AdicionarLiteral);
    AIni.WriteBool(s, "SepararPorCNPJ", SepararPorCNPJ);
    AIni.WriteBool(s, "SepararPorIE", SepararPorIE);
    AIni.WriteBool(s, "SepararPorModelo", SepararPorModelo);
    AIni.WriteBool(s, "SepararPorAno", SepararPorAno);
    AIni.WriteBool(s, "SepararPorMes", FSepararPorMes);
    AIni.WriteBool(s, "SepararPorDia", FSepararPorDia);
    AIni.WriteString(s, "Download.PathDownload", DownloadDFe.PathDownload);
    AIni.WriteBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(TCustomIniFile& AIni) {
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    FPathSalvar = AIni.ReadString(s, "PathSalvar", FPathSalvar);
    FPathSchemas = AIni.ReadString(s, "PathSchemas", FPathSchemas);
    FIniServicos = AIni.ReadString(s, "IniServicos", FIniServicos);
    Salvar = AIni.ReadBool(s, "SalvarArq", Salvar);
    AdicionarLiteral = AIni.ReadBool(s, "AdicionarLiteral", AdicionarLiteral);
    SepararPorCNPJ = AIni.ReadBool(s, "SepararPorCNPJ", SepararPorCNPJ);
    SepararPorIE = AIni.ReadBool(s, "SepararPorIE", SepararPorIE);
    SepararPorModelo = AIni.ReadBool(s, "SepararPorModelo", SepararPorModelo);
    SepararPorAno = AIni.ReadBool(s, "SepararPorAno", SepararPorAno);
    SetSepararPorMes(AIni.ReadBool(s, "SepararPorMes", FSepararPorMes));
    SetSepararPorDia(AIni.ReadBool(s, "SepararPorDia", FSepararPorDia));
    DownloadDFe.PathDownload = AIni.ReadString(s, "Download.PathDownload", DownloadDFe.PathDownload);
    DownloadDFe.SepararPorNome = AIni.ReadBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

QString TArquivosConf::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                               const QString& IE, const QDateTime& Data, const QString& ModeloDescr) {
    QString dir = APath.isEmpty() ? PathSalvar() : APath;
    if (OrdenacaoPath.Count() == 0) {
        if (SepararPorCNPJ)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opCNPJ;
        if (SepararPorIE)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opIE;
        if (SepararPorModelo)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opModelo;
        if (SepararPorAno || FSepararPorMes || FSepararPorDia)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opData;
        if (AdicionarLiteral)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opLiteral;
    }
    for (int i = 0; i < OrdenacaoPath.Count(); ++i) {
        switch (OrdenacaoPath[i]->Item) {
        case TTagOrdenacaoPath::opCNPJ: {
            QString doc = dfe_util::onlyDigits(CNPJ);
            if (doc.isEmpty() && ssl())
                doc = dfe_util::onlyDigits(ssl()->CertCNPJ());
            if (!doc.isEmpty())
                dir = anexarNivel(dir, doc);
            break;
        }
        case TTagOrdenacaoPath::opIE: {
            const QString ie = dfe_util::onlyDigits(IE);
            if (!ie.isEmpty())
                dir = anexarNivel(dir, ie);
            break;
        }
        case TTagOrdenacaoPath::opModelo: {
            QString m = ModeloDescr;
            if (m.isEmpty() && dfe())
                m = dfe()->GetNomeModeloDFe();
            dir = anexarNivel(dir, m);
            break;
        }
        case TTagOrdenacaoPath::opData: {
            const QDate d = agoraSeVazio(Data).date();
            const QString ano = d.toString(QStringLiteral("yyyy")), mes = d.toString(QStringLiteral("MM"));
            if (SepararPorAno)
                dir = anexarNivel(dir, ano);
            if (FSepararPorMes) {
                dir = anexarNivel(dir, SepararPorAno ? mes : ano + mes);
                if (FSepararPorDia)
                    dir = anexarNivel(dir, d.toString(QStringLiteral("dd")));
            }
            break;
        }
        case TTagOrdenacaoPath::opLiteral:
            if (!ALiteral.isEmpty() && !QDir::cleanPath(dir).endsWith(ALiteral))
                dir = anexarNivel(dir, ALiteral);
            break;
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }
    criarPasta(dir);
    return dir;
}

QString TArquivosConf::GetPathDownload(const QString& xNome, const QString& CNPJ, const QString& IE,
                                       const QDateTime& Data) {
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString inicio = DownloadDFe.PathDownload;
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty())
        inicio = anexarNivel(inicio, dfe_util::onlyLettersAndDigits(xNome));
    return GetPath(inicio, QStringLiteral("Down"), CNPJ, IE, Data, QString());
}

QString TArquivosConf::GetPathDownloadEvento(TRUVeTipoEvento tipoEvento, const QString& xNome,
                                             const QString& CNPJ, const QString& IE, const QDateTime& Data) {
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString inicio = DownloadDFe.PathDownload;
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty())
        inicio = anexarNivel(inicio, dfe_util::onlyLettersAndDigits(xNome));
    QString dir = GetPath(inicio, QStringLiteral("Evento"), CNPJ, IE, Data, QString());
    if (AdicionarLiteral) {
        dir = anexarNivel(dir, RUVeDFeConversao::TpEventoToDescStr(tipoEvento));
        criarPasta(dir);
    }
    return dir;
}

// ---- technical responsible

TRespTecConf::TRespTecConf(TConfiguracoes* AOwner) : TConfiguracoesBase(AOwner) {
    Name = QStringLiteral("RespTecConf");
}

void TRespTecConf::Assign(const TRespTecConf& o) {
    IdCSRT = o.IdCSRT;
    CSRT = o.CSRT;
}

void TRespTecConf::GravarIni(TCustomIniFile& AIni) {
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    AIni.WriteInteger(s, "IdCSRT", IdCSRT);
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI;
    if (!chave.isEmpty())
        AIni.WriteString(s, "CSRT", QString::fromLatin1(StrCrypt(CSRT.toUtf8(), chave).toBase64()));
    else
        gravarSegredo(AIni, s, "CSRT", CSRT);
}

void TRespTecConf::LerIni(TCustomIniFile& AIni) {
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    IdCSRT = AIni.ReadInteger(s, "IdCSRT", IdCSRT);
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI;
    if (!chave.isEmpty()) {
        const QString raw = AIni.ReadString(s, "CSRT", QString());
        CSRT = IsProtectedSetting(raw)
                   ? UnprotectSetting(raw)
                   : QString::fromUtf8(StrCrypt(QByteArray::fromBase64(raw.toLatin1()), chave));
    } else {
        // Older files hold the code in the clear.
        CSRT = lerSegredo(AIni, s, "CSRT", [](const QString& raw) { return raw; });
    }
}

// ---- the settings object

TConfiguracoes::TConfiguracoes(TRUVeDFe* AOwner) : FOwner(AOwner) {}

TConfiguracoes::TConfiguracoes(TRUVeDFe* AOwner, const QString& aSessaoIni)
    : FOwner(AOwner), FSessaoIni(aSessaoIni) {}

TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::CriarGrupos() {
    Geral = CriarGeralConf();
    WebServices = CriarWebServicesConf();
    Certificados = CriarCertificadosConf();
    Arquivos = CriarArquivosConf();
    RespTec = CriarRespTecConf();
}

std::unique_ptr<TGeralConf> TConfiguracoes::CriarGeralConf() {
    return std::make_unique<TGeralConf>(this);
}
std::unique_ptr<TWebServicesConf> TConfiguracoes::CriarWebServicesConf() {
    return std::make_unique<TWebServicesConf>(this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::CriarCertificadosConf() {
    return std::make_unique<TCertificadosConf>(this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::CriarArquivosConf() {
    return std::make_unique<TArquivosConf>(this);
}
std::unique_ptr<TRespTecConf> TConfiguracoes::CriarRespTecConf() {
    return std::make_unique<TRespTecConf>(this);
}

void TConfiguracoes::Assign(const TConfiguracoes& o) {
    Geral->Assign(*o.Geral);
    WebServices->Assign(*o.WebServices);
    Certificados->Assign(*o.Certificados);
    Arquivos->Assign(*o.Arquivos);
    RespTec->Assign(*o.RespTec);
}

void TConfiguracoes::GravarIni(TCustomIniFile& AIni) {
    Geral->GravarIni(AIni);
    WebServices->GravarIni(AIni);
    Certificados->GravarIni(AIni);
    Arquivos->GravarIni(AIni);
    RespTec->GravarIni(AIni);
}

void TConfiguracoes::LerIni(TCustomIniFile& AIni) {
    Geral->LerIni(AIni);
    WebServices->LerIni(AIni);
    Certificados->LerIni(AIni);
    Arquivos->LerIni(AIni);
    RespTec->LerIni(AIni);
}

void TConfiguracoes::LerParams(const QString& NomeArqParams) {
    if (!QFileInfo::exists(NomeArqParams))
        throw ERUVeDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + NomeArqParams);
    QFile f(NomeArqParams);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + NomeArqParams);
    QString texto = dfe_util::decodeUtf8OrAnsi(f.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    WebServices->Params = linhas;
}
