#include "fiscal/mdfe/configuracoes_mdfe.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/mdfe/mdfe_exceptions.h"
#include "platform/base/ini_file.h"

#include <QDir>

using namespace RUVeMDFeConversao;

// ---- general

TGeralConfMDFe::TGeralConfMDFe(TConfiguracoes* AOwner) : TGeralConf(AOwner) {}

void TGeralConfMDFe::Assign(const TGeralConf& DeGeralConf) {
    TGeralConf::Assign(DeGeralConf);
    if (const auto* o = dynamic_cast<const TGeralConfMDFe*>(&DeGeralConf))
        VersaoDF = o->VersaoDF;
}

void TGeralConfMDFe::GravarIni(TCustomIniFile& AIni) {
    TGeralConf::GravarIni(AIni);
    AIni.WriteInteger(fpConfiguracoes->SessaoIni(), "VersaoDF", int(VersaoDF));
}

void TGeralConfMDFe::LerIni(TCustomIniFile& AIni) {
    TGeralConf::LerIni(AIni);
    // A number the enumeration does not have keeps the current version rather than naming none.
    const int v = AIni.ReadInteger(fpConfiguracoes->SessaoIni(), "VersaoDF", int(VersaoDF));
    if (v >= int(TVersaoMDFe::ve100) && v <= int(TVersaoMDFe::ve300))
        VersaoDF = TVersaoMDFe(v);
}

// ---- files

TArquivosConfMDFe::TArquivosConfMDFe(TConfiguracoes* AOwner) : TArquivosConf(AOwner) {}

void TArquivosConfMDFe::Assign(const TArquivosConf& DeArquivosConf) {
    TArquivosConf::Assign(DeArquivosConf);
    const auto* o = dynamic_cast<const TArquivosConfMDFe*>(&DeArquivosConf);
    if (!o)
        return;
    EmissaoPathMDFe = o->EmissaoPathMDFe;
    SalvarEvento = o->SalvarEvento;
    SalvarApenasMDFeProcessados = o->SalvarApenasMDFeProcessados;
    NormatizarMunicipios = o->NormatizarMunicipios;
    PathMDFe = o->PathMDFe;
    PathEvento = o->PathEvento;
    PathArquivoMunicipios = o->PathArquivoMunicipios;
}

void TArquivosConfMDFe::GravarIni(TCustomIniFile& AIni) {
    TArquivosConf::GravarIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    AIni.WriteBool(s, "SalvarEvento", SalvarEvento);
    AIni.WriteBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
    AIni.WriteBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
    AIni.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
    AIni.WriteString(s, "PathMDFe", PathMDFe);
    AIni.WriteString(s, "PathEvento", PathEvento);
    AIni.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfMDFe::LerIni(TCustomIniFile& AIni) {
    TArquivosConf::LerIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    SalvarEvento = AIni.ReadBool(s, "SalvarEvento", SalvarEvento);
    SalvarApenasMDFeProcessados =
        AIni.ReadBool(s, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
    EmissaoPathMDFe = AIni.ReadBool(s, "EmissaoPathMDFe", EmissaoPathMDFe);
    NormatizarMunicipios = AIni.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
    PathMDFe = AIni.ReadString(s, "PathMDFe", PathMDFe);
    PathEvento = AIni.ReadString(s, "PathEvento", PathEvento);
    PathArquivoMunicipios = AIni.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

namespace {
void exigirPasta(const QString& dir) {
    if (!dir.isEmpty() && !QDir(dir).exists() && !QDir().mkpath(dir))
        throw ERUVeMDFeException(
            QStringLiteral("Não foi possível criar a pasta \"%1\". Verifique se ela pode ser criada e se há "
                           "permissão de gravação.")
                .arg(QDir::toNativeSeparators(dir)));
}
} // namespace

QString TArquivosConfMDFe::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                                   const QString& IE, const QDateTime& Data, const QString& ModeloDescr) {
    const QString dir = TArquivosConf::GetPath(APath, ALiteral, CNPJ, IE, Data, ModeloDescr);
    exigirPasta(dir);
    return dir;
}

QString TArquivosConfMDFe::GetPathMDFe(const QDateTime& Data, const QString& CNPJ, const QString& IE) {
    return GetPath(PathMDFe, QStringLiteral("MDFe"), CNPJ, IE, Data, QStringLiteral("MDFe"));
}

QString TArquivosConfMDFe::GetPathEvento(TRUVeTipoEvento tipoEvento, const QString& CNPJ, const QString& IE,
                                         const QDateTime& Data) {
    QString dir = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, IE, Data, QString());
    if (AdicionarLiteral) {
        dir = talvex::dfe::conf::anexarNivel(dir, RUVeDFeConversao::TpEventoToDescStr(tipoEvento));
        exigirPasta(dir);
    }
    return dir;
}

// ---- the settings object

TConfiguracoesMDFe::TConfiguracoesMDFe(TRUVeDFe* AOwner) : TConfiguracoes(AOwner, QStringLiteral("MDFe")) {
    CriarGrupos();
    TConfiguracoes::WebServices->ResourceName = QStringLiteral("RUVeMDFeServicos");
}

std::unique_ptr<TGeralConf> TConfiguracoesMDFe::CriarGeralConf() {
    return std::make_unique<TGeralConfMDFe>(this);
}

std::unique_ptr<TArquivosConf> TConfiguracoesMDFe::CriarArquivosConf() {
    return std::make_unique<TArquivosConfMDFe>(this);
}
