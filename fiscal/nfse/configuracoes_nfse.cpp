/*
 * Holds the NFS-e side of the component's settings: choosing a city, saving and loading an ini
 * file, and naming the folders for saved files. Setting a city code drives much of the general
 * settings: LerParamsMunicipio looks the code up in the city table, works out provider and
 * version, and asks FSelecaoProvedor to switch. Assign and LerIni go through the same setter, so
 * copying or loading settings can also change the provider or throw. The file settings fall back
 * from a folder of their own to a level below the general one.
 */
#include "fiscal/nfse/configuracoes_nfse.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QCoreApplication>

using namespace RUVeNFSeXConversao;
namespace conf = talvex::dfe::conf;

namespace {

// The current value serves as the default for a missing key, and qBound forces a stored number
// into 0 to ultimo. For LayoutNFSe a stored 99 becomes lnfsPadraoNacionalv101 and -1 becomes the
// enumerator with value 0. ultimo must be the highest enumerator, or later ones would be cut down
// to it.
template <class E>
E lerEnumerado(TCustomIniFile& ini, const QString& secao, const char* chave, E atual, E ultimo) {
    return E(qBound(0, ini.ReadInteger(secao, QLatin1String(chave), int(atual)), int(ultimo)));
}

// Booleans go as "1" or "0" and any other number reads as true.
void gravarLogico(TCustomIniFile& ini, const QString& secao, const char* chave, bool valor) {
    ini.WriteInteger(secao, QLatin1String(chave), valor ? 1 : 0);
}
bool lerLogico(TCustomIniFile& ini, const QString& secao, const char* chave, bool atual) {
    return ini.ReadInteger(secao, QLatin1String(chave), atual ? 1 : 0) != 0;
}

// An empty value is written as a plain empty string rather than skipped, so that clearing a
// password also clears the one stored under the key before.
void gravarSegredo(TCustomIniFile& ini, const QString& secao, const char* chave, const QString& valor) {
    if (valor.isEmpty())
        ini.WriteString(secao, QLatin1String(chave), QString());
    else
        WriteProtectedString(ini, secao, QLatin1String(chave), valor);
}

// An older file's clear value is read and rewritten protected at once.
QString lerSegredo(TCustomIniFile& ini, const QString& secao, const char* chave, const QString& atual) {
    if (!ini.ValueExists(secao, QLatin1String(chave)))
        return atual;
    return ReadProtectedString(ini, secao, QLatin1String(chave), atual);
}

// Pairs an ini key with a pointer to member. GravarIni and LerIni walk the same table, so one new
// row makes a field both saved and loaded, and the keys cannot differ between the two. Renaming a
// key leaves the value stored under the old one unread.
struct CampoDados {
    const char* chave;
    QString talvex::nfse::TDadosEmitente::*campo;
};
constexpr CampoDados kDadosEmitente[] = {
    {"Emitente.Dados.NomeFantasia", &talvex::nfse::TDadosEmitente::NomeFantasia},
    {"Emitente.Dados.InscricaoEstadual", &talvex::nfse::TDadosEmitente::InscricaoEstadual},
    {"Emitente.Dados.Endereco", &talvex::nfse::TDadosEmitente::Endereco},
    {"Emitente.Dados.Numero", &talvex::nfse::TDadosEmitente::Numero},
    {"Emitente.Dados.CEP", &talvex::nfse::TDadosEmitente::CEP},
    {"Emitente.Dados.Bairro", &talvex::nfse::TDadosEmitente::Bairro},
    {"Emitente.Dados.Complemento", &talvex::nfse::TDadosEmitente::Complemento},
    {"Emitente.Dados.Municipio", &talvex::nfse::TDadosEmitente::Municipio},
    {"Emitente.Dados.UF", &talvex::nfse::TDadosEmitente::UF},
    {"Emitente.Dados.CodigoMunicipio", &talvex::nfse::TDadosEmitente::CodigoMunicipio},
    {"Emitente.Dados.Telefone", &talvex::nfse::TDadosEmitente::Telefone},
    {"Emitente.Dados.Email", &talvex::nfse::TDadosEmitente::Email},
};

struct CampoEmitente {
    const char* chave;
    QString talvex::nfse::TEmitenteConfNFSe::*campo;
    bool segredo;
};
constexpr CampoEmitente kEmitente[] = {
    {"Emitente.CNPJ", &talvex::nfse::TEmitenteConfNFSe::CNPJ, false},
    {"Emitente.InscMun", &talvex::nfse::TEmitenteConfNFSe::InscMun, false},
    {"Emitente.CodigoImobiliario", &talvex::nfse::TEmitenteConfNFSe::CodigoImobiliario, false},
    {"Emitente.RazSocial", &talvex::nfse::TEmitenteConfNFSe::RazSocial, false},
    {"Emitente.WSUser", &talvex::nfse::TEmitenteConfNFSe::WSUser, false},
    {"Emitente.WSSenha", &talvex::nfse::TEmitenteConfNFSe::WSSenha, true},
    {"Emitente.WSFraseSecr", &talvex::nfse::TEmitenteConfNFSe::WSFraseSecr, true},
    {"Emitente.WSChaveAcesso", &talvex::nfse::TEmitenteConfNFSe::WSChaveAcesso, true},
    {"Emitente.WSChaveAutoriz", &talvex::nfse::TEmitenteConfNFSe::WSChaveAutoriz, true},
};

} // namespace

// ---- general

TGeralConfNFSe::TGeralConfNFSe(TConfiguracoes* AOwner) : TGeralConf(AOwner) {}

TGeralConfNFSe::~TGeralConfNFSe() = default;

// The code is stored before the lookup, which reads it from the member; it stays set when the
// lookup throws. Zero means no city: no lookup runs, and the names and the provider stay as they
// were.
void TGeralConfNFSe::SetCodigoMunicipio(int AValue) {
    FCodigoMunicipio = AValue;
    if (AValue != 0)
        LerParamsMunicipio();
}

void TGeralConfNFSe::SetVersao(TVersaoNFSe AValue) {
    // Without a selected provider there is nobody to refuse the version: it is kept as given.
    if (!FSelecaoProvedor || !FSelecaoProvedor->TemProvider()) {
        FVersao = AValue;
        return;
    }
    // A version the provider does not support turns into ve100 without an error, and the provider
    // is told the version that was kept, not the one asked for. Asking for ve101 where it is
    // unsupported therefore passes ve100 on.
    FVersao = FSelecaoProvedor->SuportaVersao(AValue) ? AValue : TVersaoNFSe::ve100;
    FSelecaoProvedor->AlteraVersao(FVersao);
}

// Turns the city code into names, provider and version in steps that depend on each other: the
// table is loaded, the city's section gives the provider's name, and that name is the section
// where missing values are looked up. The members are changed as it goes, so after one of the
// exceptions below they describe the failed city and not the previous one.
void TGeralConfNFSe::LerParamsMunicipio() {
    TRUVeDFe* componente = dfe();
    if (!componente)
        return;
    talvex::nfse::carregarTabelaCidades(*fpConfiguracoes, [componente](const QString& linha) {
        bool tratado = false;
        componente->FazerLog(linha, tratado);
    });
    FPIniParams.CarregarLinhas(fpConfiguracoes->WebServices->Params);

    const QString c = QString::number(FCodigoMunicipio);
    FxMunicipio = FPIniParams.ReadString(c, QStringLiteral("Nome"));
    FxUF = FPIniParams.ReadString(c, QStringLiteral("UF"));
    FxProvedor = FPIniParams.ReadString(c, QStringLiteral("Provedor"));
    Provedor = ProvedorPeloNome(FxProvedor);

    // The version goes to the new provider when it is selected, not through the one of the previous city.
    // The city's own version holds over its provider section's; "***" keeps the one set.
    bool ok = false;
    // With a blank city entry and 2.02 in the provider's section the text converted is 2.02; with
    // both blank it is 1.00.
    const QString versaoProvedor = FPIniParams.ReadString(FxProvedor, QStringLiteral("Versao"));
    const QString versaoCidade = FPIniParams.ReadString(c, QStringLiteral("Versao"));
    if (!versaoCidade.isEmpty() && versaoCidade != QLatin1String("***"))
        FVersao = TextoParaVersaoNFSe(ok, versaoCidade);
    else if (versaoCidade.isEmpty())
        FVersao = TextoParaVersaoNFSe(ok, versaoProvedor.isEmpty() ? QStringLiteral("1.00") : versaoProvedor);

    // A city's Params replace the provider's as a whole and are not merged: a city with Params of
    // its own but no APIPropria: gets FAPIPropria false even if the provider's section has it. The
    // search is case-sensitive.
    const QString paramsCidade = FPIniParams.ReadString(c, QStringLiteral("Params"));
    const QString params =
        paramsCidade.isEmpty() ? FPIniParams.ReadString(FxProvedor, QStringLiteral("Params")) : paramsCidade;
    FAPIPropria = params.contains(QLatin1String("APIPropria:"), Qt::CaseSensitive);

    // A forced national layout overrides provider and version only now, after the table's own
    // provider has served as the section for Params, so FAPIPropria still comes from the city's
    // entry or that provider's.
    if (LayoutNFSe != TLayoutNFSe::lnfsProvedor) {
        FxProvedor = QStringLiteral("PadraoNacional");
        Provedor = TnfseProvedor::proPadraoNacional;
        FVersao = LayoutNFSe == TLayoutNFSe::lnfsPadraoNacionalv101 ? TVersaoNFSe::ve101 : TVersaoNFSe::ve100;
    }

    // A failed lookup leaves no provider behind: the next send must not go to the previous city.
    if (!FxMunicipio.isEmpty() && FxProvedor.isEmpty() && LayoutNFSe == TLayoutNFSe::lnfsProvedor) {
        if (FSelecaoProvedor)
            FSelecaoProvedor->LiberarProvider();
        throw ERUVeNFSeException(QStringLiteral("CodIBGE/Município: [") + c + QLatin1Char('/') + FxMunicipio +
                                 QStringLiteral("] não está associado a nenhum Provedor."));
    }
    // Reached with a code that gave no usable provider. A forced national layout cannot end here,
    // because Provedor was set above, so even a city absent from the table is accepted then.
    if (Provedor == TnfseProvedor::proNenhum) {
        if (FSelecaoProvedor)
            FSelecaoProvedor->LiberarProvider();
        throw ERUVeNFSeException(QStringLiteral("Código do Município [") + c +
                                 QStringLiteral("] não Encontrado."));
    }

    if (FSelecaoProvedor && FSelecaoProvedor->SetProvider(Provedor, FVersao, FAPIPropria))
        FLayout = FSelecaoProvedor->LayoutProvider();
}

void TGeralConfNFSe::Assign(const TGeralConf& DeGeralConf) {
    TGeralConf::Assign(DeGeralConf);
    const auto* o = dynamic_cast<const TGeralConfNFSe*>(&DeGeralConf);
    if (!o)
        return;
    SetVersao(o->FVersao);
    // These names matter when the final setter runs no lookup, as with a city code of 0; otherwise
    // LerParamsMunicipio writes them again. LayoutNFSe has to be copied before that call because
    // the lookup branches on it.
    FxProvedor = o->FxProvedor;
    FxMunicipio = o->FxMunicipio;
    FxUF = o->FxUF;
    CNPJPrefeitura = o->CNPJPrefeitura;
    ConsultaLoteAposEnvio = o->ConsultaLoteAposEnvio;
    ConsultaAposCancelar = o->ConsultaAposCancelar;
    MontarPathSchema = o->MontarPathSchema;
    FLayout = o->FLayout;
    LayoutNFSe = o->LayoutNFSe;
    Assinaturas = o->Assinaturas;
    FormatoDiscriminacao = o->FormatoDiscriminacao;
    FAPIPropria = o->FAPIPropria;
    GerarTodasSecoes = o->GerarTodasSecoes;
    Documentar = o->Documentar;
    Emitente.Assign(o->Emitente);
    // Last, so that the city lookup runs with everything copied.
    SetCodigoMunicipio(o->FCodigoMunicipio);
}

void TGeralConfNFSe::GravarIni(TCustomIniFile& AIni) {
    TGeralConf::GravarIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    AIni.WriteInteger(s, QStringLiteral("CodigoMunicipio"), FCodigoMunicipio);
    AIni.WriteString(s, QStringLiteral("CNPJPrefeitura"), CNPJPrefeitura);
    gravarLogico(AIni, s, "ConsultaLoteAposEnvio", ConsultaLoteAposEnvio);
    gravarLogico(AIni, s, "ConsultaAposCancelar", ConsultaAposCancelar);
    gravarLogico(AIni, s, "MontarPathSchema", MontarPathSchema);
    // The enumerations are stored by number, so their order is part of the file format: inserting
    // an enumerator in the middle would change the meaning of files already saved.
    AIni.WriteInteger(s, QStringLiteral("LayoutNFSe"), int(LayoutNFSe));
    AIni.WriteInteger(s, QStringLiteral("Assinaturas"), int(Assinaturas));
    AIni.WriteInteger(s, QStringLiteral("FormatoDiscriminacao"), int(FormatoDiscriminacao));
    gravarLogico(AIni, s, "APIPropria", FAPIPropria);
    gravarLogico(AIni, s, "GerarTodasSecoes", GerarTodasSecoes);
    gravarLogico(AIni, s, "Documentar", Documentar);
    for (const CampoEmitente& c : kEmitente) {
        if (c.segredo)
            gravarSegredo(AIni, s, c.chave, Emitente.*c.campo);
        else
            AIni.WriteString(s, QLatin1String(c.chave), Emitente.*c.campo);
    }
    for (const CampoDados& c : kDadosEmitente)
        AIni.WriteString(s, QLatin1String(c.chave), Emitente.DadosEmitente.*c.campo);
}

void TGeralConfNFSe::LerIni(TCustomIniFile& AIni) {
    TGeralConf::LerIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    // Runs the city lookup at once. If that throws, the settings below are not read and keep their
    // values.
    SetCodigoMunicipio(AIni.ReadInteger(s, QStringLiteral("CodigoMunicipio"), FCodigoMunicipio));
    CNPJPrefeitura = AIni.ReadString(s, QStringLiteral("CNPJPrefeitura"), CNPJPrefeitura);
    ConsultaLoteAposEnvio = lerLogico(AIni, s, "ConsultaLoteAposEnvio", ConsultaLoteAposEnvio);
    ConsultaAposCancelar = lerLogico(AIni, s, "ConsultaAposCancelar", ConsultaAposCancelar);
    MontarPathSchema = lerLogico(AIni, s, "MontarPathSchema", MontarPathSchema);
    LayoutNFSe = lerEnumerado(AIni, s, "LayoutNFSe", LayoutNFSe, TLayoutNFSe::lnfsPadraoNacionalv101);
    Assinaturas = lerEnumerado(AIni, s, "Assinaturas", Assinaturas, TAssinaturas::taNaoAssinar);
    FormatoDiscriminacao =
        lerEnumerado(AIni, s, "FormatoDiscriminacao", FormatoDiscriminacao, TFormatoDiscriminacao::fdJson);
    // Read after the city lookup, so that a stored value wins over the table's.
    FAPIPropria = lerLogico(AIni, s, "APIPropria", FAPIPropria);
    GerarTodasSecoes = lerLogico(AIni, s, "GerarTodasSecoes", GerarTodasSecoes);
    Documentar = lerLogico(AIni, s, "Documentar", Documentar);
    for (const CampoEmitente& c : kEmitente) {
        QString& campo = Emitente.*c.campo;
        campo = c.segredo ? lerSegredo(AIni, s, c.chave, campo)
                          : AIni.ReadString(s, QLatin1String(c.chave), campo);
    }
    for (const CampoDados& c : kDadosEmitente) {
        QString& campo = Emitente.DadosEmitente.*c.campo;
        campo = AIni.ReadString(s, QLatin1String(c.chave), campo);
    }
}

// ---- files

TArquivosConfNFSe::TArquivosConfNFSe(TConfiguracoes* AOwner) : TArquivosConf(AOwner) {}

void TArquivosConfNFSe::Assign(const TArquivosConf& DeArquivosConf) {
    TArquivosConf::Assign(DeArquivosConf);
    const auto* o = dynamic_cast<const TArquivosConfNFSe*>(&DeArquivosConf);
    if (!o)
        return;
    EmissaoPathNFSe = o->EmissaoPathNFSe;
    PathGer = o->PathGer;
    PathRPS = o->PathRPS;
    PathNFSe = o->PathNFSe;
    PathCan = o->PathCan;
    NomeLongoNFSe = o->NomeLongoNFSe;
    SetTabServicosExt(o->FTabServicosExt);
}

void TArquivosConfNFSe::GravarIni(TCustomIniFile& AIni) {
    TArquivosConf::GravarIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    gravarLogico(AIni, s, "EmissaoPathNFSe", EmissaoPathNFSe);
    AIni.WriteString(s, QStringLiteral("PathGer"), PathGer);
    AIni.WriteString(s, QStringLiteral("PathRps"), PathRPS);
    AIni.WriteString(s, QStringLiteral("PathNFSe"), PathNFSe);
    AIni.WriteString(s, QStringLiteral("PathCan"), PathCan);
    gravarLogico(AIni, s, "NomeLongoNFSe", NomeLongoNFSe);
    gravarLogico(AIni, s, "TabServicosExt", FTabServicosExt);
}

void TArquivosConfNFSe::LerIni(TCustomIniFile& AIni) {
    TArquivosConf::LerIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    EmissaoPathNFSe = lerLogico(AIni, s, "EmissaoPathNFSe", EmissaoPathNFSe);
    PathGer = AIni.ReadString(s, QStringLiteral("PathGer"), PathGer);
    PathRPS = AIni.ReadString(s, QStringLiteral("PathRps"), PathRPS);
    PathNFSe = AIni.ReadString(s, QStringLiteral("PathNFSe"), PathNFSe);
    PathCan = AIni.ReadString(s, QStringLiteral("PathCan"), PathCan);
    NomeLongoNFSe = lerLogico(AIni, s, "NomeLongoNFSe", NomeLongoNFSe);
    SetTabServicosExt(lerLogico(AIni, s, "TabServicosExt", FTabServicosExt));
}

// Chooses a default on first use and keeps it: TabServicos.ini beside the executable. Without an
// owner an empty path stays empty. Qt needs the application object to exist before
// applicationDirPath can answer.
QString TArquivosConfNFSe::IniTabServicos() {
    if (FIniTabServicos.isEmpty() && fpConfiguracoes->Owner())
        FIniTabServicos = QCoreApplication::applicationDirPath() + QStringLiteral("/TabServicos.ini");
    return FIniTabServicos;
}

// A folder set for the kind is used through the base class's path rules; a blank one becomes a
// level below the general folder. With PathCan blank, GetPathCan gives the GetPathGer folder plus
// Can. With criar false the path is only worked out, so that a caller can ask for the name without
// making the folder.
QString TArquivosConfNFSe::pastaOuGeral(const QString& propria, const QString& literal, const QString& CNPJ,
                                        const QString& IE, const QDateTime& Data, bool criar) {
    if (!propria.isEmpty())
        return criar ? GetPath(propria, literal, CNPJ, IE, Data, QStringLiteral("NFSe"))
                     : NomePasta(propria, literal, CNPJ, IE, Data, QStringLiteral("NFSe"));
    const QString dir = conf::anexarNivel(GetPathGer(CNPJ, IE, Data, criar), literal);
    if (criar)
        conf::criarPasta(dir);
    return dir;
}

QString TArquivosConfNFSe::GetPathGer(const QString& CNPJ, const QString& IE, const QDateTime& Data,
                                      bool ACriar) {
    return ACriar ? GetPath(PathGer, QStringLiteral("NFSe"), CNPJ, IE, Data, QStringLiteral("NFSe"))
                  : NomePasta(PathGer, QStringLiteral("NFSe"), CNPJ, IE, Data, QStringLiteral("NFSe"));
}

QString TArquivosConfNFSe::GetPathRPS(const QString& CNPJ, const QString& IE, const QDateTime& Data) {
    return pastaOuGeral(PathRPS, QStringLiteral("Recibos"), CNPJ, IE, Data);
}

QString TArquivosConfNFSe::GetPathNFSe(const QString& CNPJ, const QString& IE, const QDateTime& Data,
                                       bool ACriar) {
    return pastaOuGeral(PathNFSe, QStringLiteral("Notas"), CNPJ, IE, Data, ACriar);
}

QString TArquivosConfNFSe::GetPathCan(const QString& CNPJ, const QString& IE, const QDateTime& Data) {
    return pastaOuGeral(PathCan, QStringLiteral("Can"), CNPJ, IE, Data);
}

// Events have no folder setting of their own: they share PathNFSe and differ from the notes by the
// literal Eventos in place of Notas.
QString TArquivosConfNFSe::GetPathEvento(const QString& CNPJ, const QString& IE, const QDateTime& Data) {
    return pastaOuGeral(PathNFSe, QStringLiteral("Eventos"), CNPJ, IE, Data);
}

// ---- the settings object

TConfiguracoesNFSe::TConfiguracoesNFSe(TRUVeDFe* AOwner) : TConfiguracoes(AOwner, QStringLiteral("NFSe")) {
    // Called here and not left to the base constructor, because a virtual call made while the base
    // is being built would not reach the two Criar overrides below. It must also come first, since
    // the next lines dereference the groups.
    CriarGrupos();
    TConfiguracoes::WebServices->ResourceName = QStringLiteral("RUVeNFSeXServicos");
    // The element type is spelled out because the get() calls return pointers of different types,
    // from which a plain braced list could not deduce one.
    for (TConfiguracoesBase* parte : std::initializer_list<TConfiguracoesBase*>{
             TConfiguracoes::Geral.get(), TConfiguracoes::WebServices.get(),
             TConfiguracoes::Certificados.get(), TConfiguracoes::Arquivos.get(),
             TConfiguracoes::RespTec.get()})
        parte->Name = QStringLiteral("NFSe");
}

std::unique_ptr<TGeralConf> TConfiguracoesNFSe::CriarGeralConf() {
    return std::make_unique<TGeralConfNFSe>(this);
}

std::unique_ptr<TArquivosConf> TConfiguracoesNFSe::CriarArquivosConf() {
    return std::make_unique<TArquivosConfNFSe>(this);
}

void TConfiguracoesNFSe::Assign(const TConfiguracoes& DeConfiguracoes) {
    Arquivos().Assign(*DeConfiguracoes.Arquivos);
    Geral().Assign(*DeConfiguracoes.Geral);
    WebServices().Assign(*DeConfiguracoes.WebServices);
    Certificados().Assign(*DeConfiguracoes.Certificados);
}
