/*
 * Keeps the web service settings and moves them between memory, an INI file and the service
 * tables. The proxy, timeout and SSL type setters skip an unchanged value, store a new one and
 * hand it to the object from ssl() when there is one. Assign and LerIni go through these setters
 * instead of writing the fields, so that object follows along. LerParams is a separate path: it
 * fills Params from a user file or, failing that, from a built-in resource.
 */
#include "fiscal/dfe/configuracoes.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "platform/base/ini_file.h"
#include "platform/xml/xml_util.h"

#include <QFile>

namespace talvex::dfe::conf {

const QStringList& ufs() {
    static const QStringList l = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                  "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                  "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return l;
}
// Runs parallel to ufs(): position i here belongs to position i there, so both lists change
// together and in the same order. SP stands at index 24, which gives 35.
const int kUFCodigos[] = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15,
                          25, 41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17};

} // namespace talvex::dfe::conf

namespace conf = talvex::dfe::conf;

TWebServicesConf::TWebServicesConf(TConfiguracoes* AOwner) : TConfiguracoesBase(AOwner) {
    Name = QStringLiteral("WebServicesConf");
}

// The match is exact and case-sensitive. A text outside the list, an empty one included, changes
// nothing, so FUF and FUFCodigo move as a pair.
void TWebServicesConf::SetUF(const QString& AValue) {
    const qsizetype i = conf::ufs().indexOf(AValue);
    if (i < 0)
        return;
    FUF = AValue;
    FUFCodigo = conf::kUFCodigos[i];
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

// Leaves Conteudo untouched when no name is set or the file is absent or cannot be opened;
// LerParams then turns to the resource.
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

// The user file replaces the resource as a whole; the two are not merged. A file without content
// counts as absent.
void TWebServicesConf::LerParams() {
    QByteArray conteudo;
    LerParamsArquivoIniServicos(conteudo);
    if (conteudo.isEmpty())
        LerParamsRecurso(conteudo);
    QString texto = dfe_util::decodeUtf8OrAnsi(conteudo);
    // CRLF goes first: replacing the lone CR beforehand would turn one line end into two and add
    // blank lines.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Params = texto.split(QLatin1Char('\n'));
    // A final line break yields one extra empty item: "a\nb\n" splits into a, b and an empty
    // string, and the last is dropped. An empty text becomes an empty list the same way.
    if (!Params.isEmpty() && Params.last().isEmpty())
        Params.removeLast();
}

// Uses the setters where they exist, so this object's own ssl() receives the values too. An
// unlisted UF in o leaves the current one in place.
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

// The keys match those in LerIni and must change in both. Enumerations are stored as ordinals, so
// reordering one changes the meaning of saved files.
void TWebServicesConf::GravarIni(TCustomIniFile& AIni) {
    AIni.WriteString("DFe", "UF", FUF);
    AIni.WriteInteger("DFe", "TimeZone.Modo", int(TimeZoneConf.ModoDeteccao));
    AIni.WriteString("DFe", "TimeZone.Str", TimeZoneConf.TimeZoneStr);
    AIni.WriteString("Proxy", "Servidor", FProxyHost);
    AIni.WriteString("Proxy", "Porta", FProxyPort);
    AIni.WriteString("Proxy", "Usuario", FProxyUser);
    conf::gravarSegredo(AIni, "Proxy", "Senha", FProxyPass);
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

// The plain reads pass the current field as default, so a key missing from the file keeps the
// value already held.
void TWebServicesConf::LerIni(TCustomIniFile& AIni) {
    SetUF(AIni.ReadString("DFe", "UF", FUF));
    // Limits the mode before the cast: 7 becomes 2 and -3 becomes 0.
    TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao(
        qBound(0, AIni.ReadInteger("DFe", "TimeZone.Modo", int(TimeZoneConf.ModoDeteccao)), 2));
    TimeZoneConf.TimeZoneStr = AIni.ReadString("DFe", "TimeZone.Str", TimeZoneConf.TimeZoneStr);
    SetProxyHost(AIni.ReadString("Proxy", "Servidor", FProxyHost));
    SetProxyPort(AIni.ReadString("Proxy", "Porta", FProxyPort));
    SetProxyUser(AIni.ReadString("Proxy", "Usuario", FProxyUser));
    // A blank ChaveCryptINI makes the proxy host the key. The host must therefore be read before
    // this point, or the previous host would be used with the new password.
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI.trimmed().isEmpty()
                                 ? FProxyHost.toLatin1()
                                 : fpConfiguracoes->ChaveCryptINI;
    SetProxyPass(conf::lerSegredo(AIni, "Proxy", "Senha",
                                  [&](const QString& raw) { return conf::base64Scrambled(raw, chave); }));
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    const int amb = AIni.ReadInteger(s, "Ambiente", int(Ambiente));
    // A number other than 0 or 1 is refused, not moved into range. The DFe and Proxy values are
    // already applied by then, while the session values below keep their old state.
    if (amb < 0 || amb > 1)
        throw ERUVeConversaoEnumeradoException(QString::number(amb) +
                                               QStringLiteral("não é valor válido para Ambiente"));
    Ambiente = TRUVeTipoAmbiente(amb);
    Salvar = AIni.ReadBool(s, "SalvarWS", Salvar);
    SetTimeOut(AIni.ReadInteger(s, "Timeout", FTimeOut));
    SetTimeOutPorThread(AIni.ReadBool(s, "TimeoutPorThread", FTimeOutPorThread));
    Visualizar = AIni.ReadBool(s, "Visualizar", Visualizar);
    AjustaAguardaConsultaRet = AIni.ReadBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
    // A negative number becomes 0 before the cast; -1 would otherwise wrap to the largest unsigned
    // value.
    AguardarConsultaRet =
        unsigned(qMax(0, AIni.ReadInteger(s, "AguardarConsultaRet", int(AguardarConsultaRet))));
    SetIntervaloTentativas(
        unsigned(qMax(0, AIni.ReadInteger(s, "IntervaloTentativas", int(FIntervaloTentativas)))));
    SetTentativas(AIni.ReadInteger(s, "Tentativas", FTentativas));
    SetSSLType(TSSLType(qBound(0, AIni.ReadInteger(s, "SSLType", int(FSSLType)), int(TSSLType::LT_SSHv2))));
    QuebradeLinha = AIni.ReadString(s, "QuebradeLinha", QuebradeLinha);
}
