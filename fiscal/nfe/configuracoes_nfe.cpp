/*
 * Loads, copies and saves the NF-e settings and works out the folders for documents, voidings and
 * events. The general group handles its base class first and then its own fields, under the
 * section named by the owning settings object. Reading passes through the same setters as direct
 * assignment, so values from a file are normalised alike, and reading an older security code can
 * also write to the ini. A new general setting has to be added to Assign, GravarIni and LerIni
 * together. The folder group registers its fields in its constructor and builds its paths through
 * the inherited GetPath.
 */
#include "fiscal/nfe/configuracoes_nfe.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/xml/xml_util.h"

#include <QDir>

using namespace RUVeNFeConversao;

namespace {

// Reads an enumeration stored as its ordinal. A missing key gives the current value, and the
// number is clamped before the cast, since the 8-bit enumerations would otherwise wrap: with
// veqr300 (3) as the last member, 9 gives 3 and -1 gives 0. The members must run from 0 without
// gaps, and the last one passed must be updated when a member is appended, or the new value is
// read back as the old last one.
template <class E>
E nfeConfEnumerado(TCustomIniFile& ini, const QString& secao, const QString& chave, E atual, E ultimo) {
    return E(qBound(0, ini.ReadInteger(secao, chave, int(atual)), int(ultimo)));
}

// The security code goes to the file protected with the installation key. An older file holds it as the
// base64 of the code scrambled with the file key (or in the clear without one): still read, and rewritten
// protected at once.
QString nfeConfLerCSC(TCustomIniFile& ini, const QString& secao, const QByteArray& chaveCrypt) {
    const QString raw = ini.ReadString(secao, QStringLiteral("CSC"), QString());
    if (raw.isEmpty())
        return QString();
    // Already protected and bound to its place: decoded and returned without touching the ini. The
    // two branches below both write the value back.
    if (IsProtectedSetting(raw) && !IsUnboundProtectedSetting(raw))
        return UnprotectSetting(raw, TProtectBinding::Ini(secao, QStringLiteral("CSC")));
    if (IsUnboundProtectedSetting(raw)) {
        const QString clear = UnprotectSetting(raw, TProtectBinding::Ini(secao, QStringLiteral("CSC")));
        WriteProtectedString(ini, secao, QStringLiteral("CSC"), clear);
        return clear;
    }
    // Without a file key the stored text is the code itself. With one, the base64 has to be undone
    // before StrCrypt, which works on the raw bytes.
    const QString clear =
        chaveCrypt.isEmpty()
            ? raw
            : QString::fromUtf8(StrCrypt(QByteArray::fromBase64(raw.toLatin1()), chaveCrypt));
    WriteProtectedString(ini, secao, QStringLiteral("CSC"), clear);
    return clear;
}

} // namespace

// ---- general

TGeralConfNFe::TGeralConfNFe(TConfiguracoes* AOwner) : TGeralConf(AOwner) {}

// Pads with zeros to at least six digits: " 42 " becomes "000042", while "abc" and an empty text
// both become "000000". Six is a least width, so a longer number keeps all its digits.
void TGeralConfNFe::SetIdCSC(const QString& AValue) {
    bool ok = false;
    const qlonglong n = AValue.trimmed().toLongLong(&ok);
    const QString v = QStringLiteral("%1").arg(ok ? n : 0, 6, 10, QLatin1Char('0'));
    if (v != FIdCSC)
        FIdCSC = v;
}

void TGeralConfNFe::SetCSC(const QString& AValue) {
    const QString v = AValue.trimmed();
    if (v != FCSC)
        FCSC = v;
}

void TGeralConfNFe::Assign(const TGeralConf& DeGeralConf) {
    TGeralConf::Assign(DeGeralConf);
    // A source of another settings type shares just the base fields, so the copy ends there
    // without an error.
    const auto* o = dynamic_cast<const TGeralConfNFe*>(&DeGeralConf);
    if (!o)
        return;
    SetModeloDF(o->ModeloDF());
    SetVersaoDF(o->VersaoDF());
    AtualizarXMLCancelado = o->AtualizarXMLCancelado;
    // The setter formats again, so an id never set in the source (empty text) arrives here as
    // "000000".
    SetIdCSC(o->IdCSC());
    SetCSC(o->CSC());
    VersaoQRCode = o->VersaoQRCode;
    CamposFatObrigatorios = o->CamposFatObrigatorios;
    ForcarGerarTagRejeicao938 = o->ForcarGerarTagRejeicao938;
    ForcarGerarTagRejeicao906 = o->ForcarGerarTagRejeicao906;
}

void TGeralConfNFe::GravarIni(TCustomIniFile& AIni) {
    TGeralConf::GravarIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    AIni.WriteString(s, "IdCSC", FIdCSC);
    // An empty code is stored as plain empty text, which nfeConfLerCSC recognises at once and
    // returns as no code.
    if (FCSC.isEmpty())
        AIni.WriteString(s, "CSC", QString());
    else
        WriteProtectedString(AIni, s, QStringLiteral("CSC"), FCSC);
    // The enumerations are saved by ordinal and not by document code: moNFCe goes out as 1, not
    // 65. Reordering members would change the meaning of files already saved.
    AIni.WriteInteger(s, "ModeloDF", int(ModeloDF()));
    AIni.WriteInteger(s, "VersaoDF", int(FVersaoDF));
    AIni.WriteBool(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
    AIni.WriteInteger(s, "VersaoQRCode", int(VersaoQRCode));
    AIni.WriteBool(s, "CamposFatObrigatorios", CamposFatObrigatorios);
    // The key differs from the field's name; LerIni reads the same key, so the two must change
    // together.
    AIni.WriteInteger(s, "TagNT2018005", int(ForcarGerarTagRejeicao938));
    AIni.WriteInteger(s, "ForcarGerarTagRejeicao906", int(ForcarGerarTagRejeicao906));
}

void TGeralConfNFe::LerIni(TCustomIniFile& AIni) {
    TGeralConf::LerIni(AIni);
    const QString s = fpConfiguracoes->SessaoIni();
    SetIdCSC(AIni.ReadString(s, "IdCSC", FIdCSC));
    // Unlike the other keys here, which keep the current value when absent, a missing CSC clears
    // the code already held.
    SetCSC(nfeConfLerCSC(AIni, s, fpConfiguracoes->ChaveCryptINI));
    SetModeloDF(nfeConfEnumerado(AIni, s, "ModeloDF", ModeloDF(), TDFeModeloDF::moNFCe));
    SetVersaoDF(nfeConfEnumerado(AIni, s, "VersaoDF", FVersaoDF, TDFeVersaoDF::ve400));
    AtualizarXMLCancelado = AIni.ReadBool(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
    VersaoQRCode = nfeConfEnumerado(AIni, s, "VersaoQRCode", VersaoQRCode, TDFeVersaoQrCode::veqr300);
    CamposFatObrigatorios = AIni.ReadBool(s, "CamposFatObrigatorios", CamposFatObrigatorios);
    ForcarGerarTagRejeicao938 =
        nfeConfEnumerado(AIni, s, "TagNT2018005", ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre);
    ForcarGerarTagRejeicao906 = nfeConfEnumerado(AIni, s, "ForcarGerarTagRejeicao906",
                                                 ForcarGerarTagRejeicao906, TForcarGeracaoTag::fgtSempre);
}

// ---- files

TArquivosConfNFe::TArquivosConfNFe(TConfiguracoes* AOwner) : TArquivosConfDaFamilia(AOwner) {
    // Done in the constructor body because the fields of this class are constructed only after the
    // base class; by now they hold their initial values.
    registrarCampos({"SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas},
                    {"EmissaoPathNFe", EmissaoPathNFe}, {"PathNFe", PathNFe}, &PathInu);
}

QString TArquivosConfNFe::GetPathNFe(const QDateTime& Data, const QString& CNPJ, const QString& IE,
                                     int Modelo) {
    QString modelo;
    if (Modelo == 0) {
        // The owner may be null, as TConfiguracoesNFe can be built without one; the folder name
        // then falls back to "NFe".
        TRUVeDFe* d = fpConfiguracoes->Owner();
        modelo = d ? d->GetNomeModeloDFe() : QStringLiteral("NFe");
    } else if (Modelo == 55) {
        modelo = QStringLiteral("NFe");
    } else if (Modelo == 65) {
        modelo = QStringLiteral("NFCe");
    }
    return GetPath(PathNFe, modelo, CNPJ, IE, Data, modelo);
}

QString TArquivosConfNFe::GetPathInu(const QString& CNPJ, const QString& IE, const QString& AModelo) {
    // Voidings take no date from the caller, so a null QDateTime goes to GetPath. The fixed name
    // "Inu" and the model are separate arguments here, where GetPathNFe passes the model's name
    // for both.
    return GetPath(PathInu, QStringLiteral("Inu"), CNPJ, IE, QDateTime(), AModelo);
}

QString TArquivosConfNFe::GetPathEvento(TRUVeTipoEvento tipoEvento, const QString& CNPJ, const QString& IE,
                                        const QDateTime& Data) {
    QString dir = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, IE, Data, QString());
    // The level below the event folder carries the event's description and is added only with
    // AdicionarLiteral on. The path is returned whether or not mkpath succeeds, so a caller about
    // to write must be ready for a folder that does not exist.
    if (AdicionarLiteral) {
        dir += QLatin1Char('/') + RUVeDFeConversao::TpEventoToDescStr(tipoEvento);
        QDir().mkpath(dir);
    }
    return dir;
}

// ---- the settings object

TConfiguracoesNFe::TConfiguracoesNFe(TRUVeDFe* AOwner)
    : TConfiguracoesDocumento(AOwner, QStringLiteral("NFe"), QStringLiteral("RUVeNFeServicos")) {}
