#include "fiscal/dfe/configuracoes_documento.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/base/ini_file.h"

#include <QDir>

void TArquivosConfDocumento::GravarIni(TCustomIniFile& AIni) {
    TArquivosConf::GravarIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    for (const TOpcao& o : fOpcoes)
        AIni.WriteBool(s, o.chave, *o.campo);
    for (const TPasta& p : fPastas)
        AIni.WriteString(s, p.chave, *p.campo);
}

void TArquivosConfDocumento::LerIni(TCustomIniFile& AIni) {
    TArquivosConf::LerIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    for (const TOpcao& o : fOpcoes)
        *o.campo = AIni.ReadBool(s, o.chave, *o.campo);
    for (const TPasta& p : fPastas)
        *p.campo = AIni.ReadString(s, p.chave, *p.campo);
}

void TArquivosConfDocumento::registrarCampos(TCampo<bool> apenas, TCampo<bool> emissao,
                                             TCampo<QString> documentos, QString* inutilizacoes) {
    fOpcoes = {{QStringLiteral("SalvarEvento"), &SalvarEvento},
               {QLatin1String(apenas.chave), &apenas.campo},
               {QLatin1String(emissao.chave), &emissao.campo},
               {QStringLiteral("NormatizarMunicipios"), &NormatizarMunicipios}};
    fPastas = {{QLatin1String(documentos.chave), &documentos.campo}};
    if (inutilizacoes)
        fPastas.push_back({QStringLiteral("PathInu"), inutilizacoes});
    fPastas.push_back({QStringLiteral("PathEvento"), &PathEvento});
    fPastas.push_back({QStringLiteral("PathArquivoMunicipios"), &PathArquivoMunicipios});
}

void TArquivosConfDocumento::copiarCampos(const TArquivosConfDocumento& De) {
    for (size_t i = 0; i < fOpcoes.size() && i < De.fOpcoes.size(); ++i)
        *fOpcoes[i].campo = *De.fOpcoes[i].campo;
    for (size_t i = 0; i < fPastas.size() && i < De.fPastas.size(); ++i)
        *fPastas[i].campo = *De.fPastas[i].campo;
}

QString TArquivosConfDocumento::erroPasta(const QString& dir) {
    if (dir.isEmpty() || QDir(dir).exists() || QDir().mkpath(dir))
        return QString();
    return QStringLiteral("Não foi possível criar a pasta \"%1\". Verifique se ela pode ser criada e se há "
                          "permissão de gravação.")
        .arg(QDir::toNativeSeparators(dir));
}

QString TArquivosConfDocumento::nivelEvento(const QString& dir, TRUVeTipoEvento tipoEvento) {
    return talvex::dfe::conf::anexarNivel(dir, RUVeDFeConversao::TpEventoToDescStr(tipoEvento));
}
