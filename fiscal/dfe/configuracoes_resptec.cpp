#include "fiscal/dfe/configuracoes.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "platform/base/ini_file.h"

namespace conf = talvex::dfe::conf;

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
    conf::gravarSegredo(AIni, s, "CSRT", CSRT);
}

void TRespTecConf::LerIni(TCustomIniFile& AIni) {
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    IdCSRT = AIni.ReadInteger(s, "IdCSRT", IdCSRT);
    // Older files: base64 of the code scrambled with the file key, or the code in the clear.
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI;
    CSRT = conf::lerSegredo(AIni, s, "CSRT", [&](const QString& raw) {
        return chave.isEmpty() ? raw
                               : QString::fromUtf8(StrCrypt(QByteArray::fromBase64(raw.toLatin1()), chave));
    });
}
