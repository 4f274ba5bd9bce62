/*
 * Adds the MDF-e layout version and document folders to the settings shared by the fiscal
 * documents. Each override runs the base step first and then handles its own part, so the common
 * settings are in place before the MDF-e ones. The version is written and read under the same key
 * of the section that SessaoIni names. Requests for the document folder go through GetPath, which
 * builds the path and then insists that the folder exists.
 */
#include "fiscal/mdfe/configuracoes_mdfe.h"

#include "fiscal/mdfe/mdfe_exceptions.h"
#include "platform/base/ini_file.h"

using namespace RUVeMDFeConversao;

// ---- general

TGeralConfMDFe::TGeralConfMDFe(TConfiguracoes* AOwner) : TGeralConf(AOwner) {}

void TGeralConfMDFe::Assign(const TGeralConf& DeGeralConf) {
    TGeralConf::Assign(DeGeralConf);
    // A source of another settings type passes on its base part only, and VersaoDF keeps its
    // value.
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
    // The bounds are the first and last members, so a version added after ve300 is ignored until
    // the upper bound moves.
    if (v >= int(TVersaoMDFe::ve100) && v <= int(TVersaoMDFe::ve300))
        VersaoDF = TVersaoMDFe(v);
}

// ---- files

TArquivosConfMDFe::TArquivosConfMDFe(TConfiguracoes* AOwner) : TArquivosConfDaFamilia(AOwner) {
    registrarCampos({"SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados},
                    {"EmissaoPathMDFe", EmissaoPathMDFe}, {"PathMDFe", PathMDFe});
}

QString TArquivosConfMDFe::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                                   const QString& IE, const QDateTime& Data, const QString& ModeloDescr) {
    const QString dir = TArquivosConf::GetPath(APath, ALiteral, CNPJ, IE, Data, ModeloDescr);
    exigirPasta<ERUVeMDFeException>(dir);
    return dir;
}

QString TArquivosConfMDFe::GetPathMDFe(const QDateTime& Data, const QString& CNPJ, const QString& IE) {
    return GetPath(PathMDFe, QStringLiteral("MDFe"), CNPJ, IE, Data, QStringLiteral("MDFe"));
}

// ---- the settings object

TConfiguracoesMDFe::TConfiguracoesMDFe(TRUVeDFe* AOwner)
    : TConfiguracoesDocumento(AOwner, QStringLiteral("MDFe"), QStringLiteral("RUVeMDFeServicos")) {}
