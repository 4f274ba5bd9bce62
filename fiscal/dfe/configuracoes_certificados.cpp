#include "fiscal/dfe/configuracoes.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "platform/base/ini_file.h"

namespace conf = talvex::dfe::conf;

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
    conf::gravarSegredo(AIni, "DFe", "DadosPFX", QString::fromLatin1(FDadosPFX.toBase64()));
    // Always protected: a scrambling key kept by the program itself would leave the password readable.
    conf::gravarSegredo(AIni, "DFe", "Senha", QString::fromUtf8(Senha()));
    AIni.WriteString("DFe", "NumeroSerie", FNumeroSerie);
    AIni.WriteBool("DFe", "VerificarValidade", VerificarValidade);
}

void TCertificadosConf::LerIni(TCustomIniFile& AIni) {
    SetURLPFX(AIni.ReadString("DFe", "URLPFX", FURLPFX));
    SetArquivoPFX(AIni.ReadString("DFe", "ArquivoPFX", FArquivoPFX));
    // The PFX was kept as plain base64 in older files.
    SetDadosPFX(QByteArray::fromBase64(
        conf::lerSegredo(AIni, "DFe", "DadosPFX", [](const QString& raw) { return raw; }).toLatin1()));
    // Older files: base64 of the password scrambled with the file key, or of the plain password.
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI;
    SetSenha(conf::lerSegredo(AIni, "DFe", "Senha", [&](const QString& raw) {
                 return QString::fromUtf8(StrCrypt(QByteArray::fromBase64(raw.toLatin1()), chave));
             }).toUtf8());
    SetNumeroSerie(AIni.ReadString("DFe", "NumeroSerie", FNumeroSerie));
    VerificarValidade = AIni.ReadBool("DFe", "VerificarValidade", VerificarValidade);
}
