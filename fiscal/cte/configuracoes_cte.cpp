/*
 * Copies, saves and loads the CT-e settings and works out the folder for each saved document or
 * number voiding. Model and layout version travel through the INI section named by the owning
 * configuration, after the frame's own general settings. Both folder getters end in GetPath, which
 * fills in a missing model name and checks the folder before handing it back.
 */
#include "fiscal/cte/configuracoes_cte.h"

#include "fiscal/dfe/dfe_component.h"
#include "platform/base/ini_file.h"

using namespace RUVeCTeConversao;

// ---- general

TGeralConfCTe::TGeralConfCTe(TConfiguracoes* AOwner) : TGeralConf(AOwner) {}

void TGeralConfCTe::Assign(const TGeralConf& DeGeralConf) {
    TGeralConf::Assign(DeGeralConf);
    // A source of another settings type still has its frame part copied; model and version then
    // stay as they were.
    if (const auto* o = dynamic_cast<const TGeralConfCTe*>(&DeGeralConf)) {
        SetModeloDF(o->ModeloDF());
        VersaoDF = o->VersaoDF;
    }
}

void TGeralConfCTe::GravarIni(TCustomIniFile& AIni) {
    TGeralConf::GravarIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    // The member's position is stored, not the fiscal code: moCTeOS is saved as 2, not 67.
    // Reordering either enumeration would change the meaning of settings already saved.
    AIni.WriteInteger(s, "ModeloDF", int(ModeloDF()));
    AIni.WriteInteger(s, "VersaoDF", int(VersaoDF));
}

void TGeralConfCTe::LerIni(TCustomIniFile& AIni) {
    TGeralConf::LerIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    // A number the enumeration does not have keeps the current value rather than naming none.
    const int m = AIni.ReadInteger(s, "ModeloDF", int(ModeloDF()));
    // Positions 0 to 3 pass, so a 57 typed by hand is ignored. A member added after moCTeSimp is
    // refused until this bound moves.
    if (m >= int(TModeloCTe::moCTe) && m <= int(TModeloCTe::moCTeSimp))
        SetModeloDF(TModeloCTe(m));
    const int v = AIni.ReadInteger(s, "VersaoDF", int(VersaoDF));
    if (v >= int(TVersaoCTe::ve200) && v <= int(TVersaoCTe::ve400))
        VersaoDF = TVersaoCTe(v);
}

// ---- files

TArquivosConfCTe::TArquivosConfCTe(TConfiguracoes* AOwner) : TArquivosConfDaFamilia(AOwner) {
    registrarCampos({"SalvarApenasCTeProcessados", SalvarApenasCTeProcessados},
                    {"EmissaoPathCTe", EmissaoPathCTe}, {"PathCTe", PathCTe}, &PathInu);
}

QString TArquivosConfCTe::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                                  const QString& IE, const QDateTime& Data, const QString& ModeloDescr) {
    const QString dir = TArquivosConf::GetPath(APath, ALiteral, CNPJ, IE, Data,
                                               ModeloDescr.isEmpty() ? nomeModelo() : ModeloDescr);
    exigirPasta(dir);
    return dir;
}

// The static_cast is unchecked and relies on Geral being a TGeralConfCTe.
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
    // 57 gives "CTe" for a simplified CT-e as well; the "CTeSimp" of the settings' model can come
    // in only through nomeModelo().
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
    // The empty last argument makes GetPath use nomeModelo() for the model level.
    return GetPath(PathInu, QStringLiteral("Inu"), CNPJ, IE, Data, QString());
}

// ---- the settings object

TConfiguracoesCTe::TConfiguracoesCTe(TRUVeDFe* AOwner)
    : TConfiguracoesDocumento(AOwner, QStringLiteral("CTe"), QStringLiteral("RUVeCTeServicos")) {}
