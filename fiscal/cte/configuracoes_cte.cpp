#include "fiscal/cte/configuracoes_cte.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component.h"
#include "platform/base/ini_file.h"

#include <QDir>

using namespace RUVeCTeConversao;

// ---- general

TGeralConfCTe::TGeralConfCTe(TConfiguracoes* AOwner) : TGeralConf(AOwner) {}

void TGeralConfCTe::SetModeloDF(TModeloCTe AValue) {
    FModeloDF = AValue;
    FModeloDFCodigo = ModeloCTeToStr(AValue).toInt();
}

void TGeralConfCTe::Assign(const TGeralConf& DeGeralConf) {
    TGeralConf::Assign(DeGeralConf);
    if (const auto* o = dynamic_cast<const TGeralConfCTe*>(&DeGeralConf)) {
        SetModeloDF(o->ModeloDF());
        VersaoDF = o->VersaoDF;
    }
}

void TGeralConfCTe::GravarIni(TCustomIniFile& AIni) {
    TGeralConf::GravarIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    AIni.WriteInteger(s, "ModeloDF", int(FModeloDF));
    AIni.WriteInteger(s, "VersaoDF", int(VersaoDF));
}

void TGeralConfCTe::LerIni(TCustomIniFile& AIni) {
    TGeralConf::LerIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    // A number the enumeration does not have keeps the current value rather than naming none.
    const int m = AIni.ReadInteger(s, "ModeloDF", int(FModeloDF));
    if (m >= int(TModeloCTe::moCTe) && m <= int(TModeloCTe::moCTeSimp))
        SetModeloDF(TModeloCTe(m));
    const int v = AIni.ReadInteger(s, "VersaoDF", int(VersaoDF));
    if (v >= int(TVersaoCTe::ve200) && v <= int(TVersaoCTe::ve400))
        VersaoDF = TVersaoCTe(v);
}

// ---- files

TArquivosConfCTe::TArquivosConfCTe(TConfiguracoes* AOwner) : TArquivosConf(AOwner) {}

void TArquivosConfCTe::Assign(const TArquivosConf& DeArquivosConf) {
    TArquivosConf::Assign(DeArquivosConf);
    const auto* o = dynamic_cast<const TArquivosConfCTe*>(&DeArquivosConf);
    if (!o)
        return;
    EmissaoPathCTe = o->EmissaoPathCTe;
    SalvarEvento = o->SalvarEvento;
    SalvarApenasCTeProcessados = o->SalvarApenasCTeProcessados;
    NormatizarMunicipios = o->NormatizarMunicipios;
    PathCTe = o->PathCTe;
    PathInu = o->PathInu;
    PathEvento = o->PathEvento;
    PathArquivoMunicipios = o->PathArquivoMunicipios;
}

void TArquivosConfCTe::GravarIni(TCustomIniFile& AIni) {
    TArquivosConf::GravarIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    AIni.WriteBool(s, "SalvarEvento", SalvarEvento);
    AIni.WriteBool(s, "SalvarApenasCTeProcessados", SalvarApenasCTeProcessados);
    AIni.WriteBool(s, "EmissaoPathCTe", EmissaoPathCTe);
    AIni.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
    AIni.WriteString(s, "PathCTe", PathCTe);
    AIni.WriteString(s, "PathInu", PathInu);
    AIni.WriteString(s, "PathEvento", PathEvento);
    AIni.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfCTe::LerIni(TCustomIniFile& AIni) {
    TArquivosConf::LerIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    SalvarEvento = AIni.ReadBool(s, "SalvarEvento", SalvarEvento);
    SalvarApenasCTeProcessados = AIni.ReadBool(s, "SalvarApenasCTeProcessados", SalvarApenasCTeProcessados);
    EmissaoPathCTe = AIni.ReadBool(s, "EmissaoPathCTe", EmissaoPathCTe);
    NormatizarMunicipios = AIni.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
    PathCTe = AIni.ReadString(s, "PathCTe", PathCTe);
    PathInu = AIni.ReadString(s, "PathInu", PathInu);
    PathEvento = AIni.ReadString(s, "PathEvento", PathEvento);
    PathArquivoMunicipios = AIni.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

namespace {
void exigirPastaCTe(const QString& dir) {
    if (!dir.isEmpty() && !QDir(dir).exists() && !QDir().mkpath(dir))
        throw ERUVeDFeException(
            QStringLiteral("Não foi possível criar a pasta \"%1\". Verifique se ela pode ser criada e se há "
                           "permissão de gravação.")
                .arg(QDir::toNativeSeparators(dir)));
}
} // namespace

QString TArquivosConfCTe::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                                  const QString& IE, const QDateTime& Data, const QString& ModeloDescr) {
    const QString dir = TArquivosConf::GetPath(APath, ALiteral, CNPJ, IE, Data,
                                               ModeloDescr.isEmpty() ? nomeModelo() : ModeloDescr);
    exigirPastaCTe(dir);
    return dir;
}

QString TArquivosConfCTe::nomeModelo() const {
    if (TRUVeDFe* c = fpConfiguracoes->Owner()) {
        const QString nome = c->GetNomeModeloDFe();
        if (!nome.isEmpty())
            return nome;
    }
    return ModeloCTeToPrefixo(static_cast<const TGeralConfCTe&>(*fpConfiguracoes->Geral).ModeloDF());
}

QString TArquivosConfCTe::GetPathCTe(const QDateTime& Data, const QString& CNPJ, const QString& IE,
                                     int Modelo) {
    QString nome;
    switch (Modelo) {
    case 0:
        nome = nomeModelo();
        break;
    case 57:
        nome = QStringLiteral("CTe");
        break;
    case 64:
        nome = QStringLiteral("GTVe");
        break;
    case 67:
        nome = QStringLiteral("CTeOS");
        break;
    default:
        break;
    }
    // No name for an unknown model: no literal folder, and the model level falls back to the component's.
    return GetPath(PathCTe, nome, CNPJ, IE, Data, nome);
}

QString TArquivosConfCTe::GetPathInu(const QDateTime& Data, const QString& CNPJ, const QString& IE) {
    return GetPath(PathInu, QStringLiteral("Inu"), CNPJ, IE, Data, QString());
}

QString TArquivosConfCTe::GetPathEvento(TRUVeTipoEvento tipoEvento, const QString& CNPJ, const QString& IE,
                                        const QDateTime& Data) {
    QString dir = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, IE, Data, QString());
    if (AdicionarLiteral) {
        dir = talvex::dfe::conf::anexarNivel(dir, RUVeDFeConversao::TpEventoToDescStr(tipoEvento));
        exigirPastaCTe(dir);
    }
    return dir;
}

// ---- the settings object

TConfiguracoesCTe::TConfiguracoesCTe(TRUVeDFe* AOwner) : TConfiguracoes(AOwner, QStringLiteral("CTe")) {
    CriarGrupos();
    TConfiguracoes::WebServices->ResourceName = QStringLiteral("RUVeCTeServicos");
}

std::unique_ptr<TGeralConf> TConfiguracoesCTe::CriarGeralConf() {
    return std::make_unique<TGeralConfCTe>(this);
}

std::unique_ptr<TArquivosConf> TConfiguracoesCTe::CriarArquivosConf() {
    return std::make_unique<TArquivosConfCTe>(this);
}
