/*
 * Implements the helpers for folders and stored secrets, and the settings object that hands each
 * operation on to its five groups. CriarGrupos has to run before Assign, GravarIni, LerIni or
 * LerParams, which use the group pointers without testing them. Secrets pass through lerSegredo
 * and gravarSegredo; reading one may also write to the ini object, because an older form is
 * replaced by the protected one as soon as it is met.
 */
#include "fiscal/dfe/configuracoes.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace talvex::dfe::conf {

// An empty or blank path stays empty; adding the separator would turn it into the root folder. "
// /a " gives "/a/".
QString comSeparador(const QString& path) {
    QString p = path.trimmed();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString pastaAplicacao() {
    return comSeparador(QCoreApplication::applicationDirPath());
}

// Accepts three stored forms: protected and bound to its section and key, protected without that
// binding, and the older form that legado decodes.
QString lerSegredo(TCustomIniFile& ini, const QString& secao, const QString& chave,
                   const std::function<QString(const QString&)>& legado) {
    const QString raw = ini.ReadString(secao, chave, QString());
    if (raw.isEmpty())
        return QString();
    // The bound form is the current one and is returned without a write.
    if (IsProtectedSetting(raw) && !IsUnboundProtectedSetting(raw))
        return UnprotectSetting(raw, TProtectBinding::Ini(secao, chave));
    const QString clear = IsUnboundProtectedSetting(raw)
                              ? UnprotectSetting(raw, TProtectBinding::Ini(secao, chave))
                              : legado(raw);
    // Reached only by the two older forms, and only after decoding: if that raises, the stored
    // value is still the old one.
    WriteProtectedString(ini, secao, chave, clear);
    return clear;
}

// An absent secret is stored as plain empty text, which lerSegredo recognises before it tries to
// decode.
void gravarSegredo(TCustomIniFile& ini, const QString& secao, const QString& chave, const QString& clear) {
    if (clear.isEmpty())
        ini.WriteString(secao, chave, QString());
    else
        WriteProtectedString(ini, secao, chave, clear);
}

QString base64Scrambled(const QString& raw, const QByteArray& key) {
    return QString::fromLatin1(StrCrypt(QByteArray::fromBase64(raw.toLatin1()), key));
}

// An invalid date, such as a default-constructed one, stands for the present moment.
QDateTime agoraSeVazio(const QDateTime& d) {
    return d.isValid() ? d : QDateTime::currentDateTime();
}

void criarPasta(const QString& p) {
    if (p.isEmpty())
        return;
    // Asked for every file a reading names: a folder that is there costs one stat, not a QDir.
    struct stat st;
    if (::stat(QFile::encodeName(p).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return;
    QDir().mkpath(p);
}

// The result has no trailing separator: "/a" with "b" gives "/a/b", ready for a further level.
QString anexarNivel(const QString& path, const QString& nome) {
    if (path.endsWith(QLatin1Char('/')))
        return path + nome;
    return path + QLatin1Char('/') + nome;
}

} // namespace talvex::dfe::conf

QByteArray StrCrypt(const QByteArray& AString, const QByteArray& AChave) {
    // The empty key is tested also because the loop takes the index modulo the key length.
    if (AString.isEmpty() || AChave.isEmpty())
        return AString;
    QByteArray r = AString;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char k = AChave.at(i % AChave.size());
        // Equal bytes would give zero, so they are kept. Otherwise 0x41 with key 0x42 gives 0x03,
        // and a second pass gives 0x41 again.
        if (r.at(i) != k)
            r[i] = char(r.at(i) ^ k);
    }
    return r;
}

DFeSSLMirror* TConfiguracoesBase::ssl() const {
    return fpConfiguracoes ? fpConfiguracoes->SSLMirror() : nullptr;
}

TRUVeDFe* TConfiguracoesBase::dfe() const {
    return fpConfiguracoes ? fpConfiguracoes->Owner() : nullptr;
}

// ---- the settings object

TConfiguracoes::TConfiguracoes(TRUVeDFe* AOwner) : FOwner(AOwner) {}

TConfiguracoes::TConfiguracoes(TRUVeDFe* AOwner, const QString& aSessaoIni)
    : FOwner(AOwner), FSessaoIni(aSessaoIni) {}

TConfiguracoes::~TConfiguracoes() = default;

// The constructors above leave this to derived classes: during a base constructor the virtual
// calls would reach the base factories and miss the overrides.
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

// Copies the contents of the groups; owner, mirror, ini section, ChaveCryptINI and Name stay those
// of the target.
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

// A raise in one group ends the reading there: the groups before it have been read, those after it
// are as they were.
void TConfiguracoes::LerIni(TCustomIniFile& AIni) {
    Geral->LerIni(AIni);
    WebServices->LerIni(AIni);
    Certificados->LerIni(AIni);
    Arquivos->LerIni(AIni);
    RespTec->LerIni(AIni);
}

// Params is replaced as a whole at the end, so a file that cannot be opened leaves the earlier
// lines in place.
void TConfiguracoes::LerParams(const QString& NomeArqParams) {
    if (!QFileInfo::exists(NomeArqParams))
        throw ERUVeDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + NomeArqParams);
    QFile f(NomeArqParams);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + NomeArqParams);
    QString texto = dfe_util::decodeUtf8OrAnsi(f.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A closing line break leaves one empty last element, dropped below: "a\r\nb\r\n" becomes "a",
    // "b", "" and then "a", "b". Blank lines elsewhere are kept.
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    WebServices->Params = linhas;
}
