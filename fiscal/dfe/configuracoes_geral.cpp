#include "fiscal/dfe/configuracoes.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/base/ini_file.h"

namespace talvex::dfe::conf {

const char* const kFormatoAlertaPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

} // namespace talvex::dfe::conf

namespace conf = talvex::dfe::conf;

TGeralConf::TGeralConf(TConfiguracoes* AOwner) : TConfiguracoesBase(AOwner) {
    Name = QStringLiteral("GeralConf");
}

void TGeralConf::SetSSLLib(TSSLLib AValue) {
    struct Preset {
        TSSLCryptLib c;
        TSSLHttpLib h;
        TSSLXmlSignLib x;
    };
    FAplicandoPreset = true;
    try {
        auto aplicar = [this](const Preset& p) {
            SetSSLCryptLib(p.c);
            SetSSLHttpLib(p.h);
            SetSSLXmlSignLib(p.x);
        };
        switch (AValue) {
        case TSSLLib::libNone:
            aplicar({TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone});
            break;
        case TSSLLib::libOpenSSL:
            aplicar({TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2});
            break;
        case TSSLLib::libCapicom:
            aplicar({TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom});
            break;
        case TSSLLib::libCapicomDelphiSoap:
            aplicar({TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom});
            break;
        case TSSLLib::libWinCrypt:
            aplicar({TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2});
            break;
        case TSSLLib::libCustom:
            break;
        }
    } catch (...) {
        FAplicandoPreset = false;
        throw;
    }
    FAplicandoPreset = false;
    FSSLLib = AValue;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib AValue) {
    if (DFeSSLMirror* s = ssl())
        s->SetSSLCryptLib(AValue);
    FSSLCryptLib = AValue;
    recalcular();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib AValue) {
    if (DFeSSLMirror* s = ssl())
        s->SetSSLHttpLib(AValue);
    FSSLHttpLib = AValue;
    recalcular();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib AValue) {
    if (DFeSSLMirror* s = ssl())
        s->SetSSLXmlSignLib(AValue);
    FSSLXmlSignLib = AValue;
    recalcular();
}

void TGeralConf::recalcular() {
    if (FAplicandoPreset)
        return;
    const auto is = [this](TSSLCryptLib c, TSSLHttpLib h, TSSLXmlSignLib x) {
        return FSSLCryptLib == c && FSSLHttpLib == h && FSSLXmlSignLib == x;
    };
    if (is(TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2))
        FSSLLib = TSSLLib::libOpenSSL;
    else if (is(TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone))
        FSSLLib = TSSLLib::libNone;
    else if (is(TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom))
        FSSLLib = TSSLLib::libCapicom;
    else if (is(TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom))
        FSSLLib = TSSLLib::libCapicomDelphiSoap;
    else if (is(TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2))
        FSSLLib = TSSLLib::libWinCrypt;
    else
        FSSLLib = TSSLLib::libCustom;
}

int TGeralConf::FormaEmissaoCodigo() const {
    return RUVeDFeConversao::TpEmisToStr(FormaEmissao).toInt();
}

QString TGeralConf::FormatoAlerta() const {
    static const QStringList marcas = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
    if (!FFormatoAlerta.isEmpty())
        for (const QString& m : marcas)
            if (FFormatoAlerta.contains(m))
                return FFormatoAlerta;
    return QString::fromLatin1(conf::kFormatoAlertaPadrao);
}

void TGeralConf::Assign(const TGeralConf& o) {
    SetSSLLib(o.SSLLib());
    SetSSLCryptLib(o.SSLCryptLib());
    SetSSLHttpLib(o.SSLHttpLib());
    SetSSLXmlSignLib(o.SSLXmlSignLib());
    FormaEmissao = o.FormaEmissao;
    Salvar = o.Salvar;
    ExibirErroSchema = o.ExibirErroSchema;
    FFormatoAlerta = o.FFormatoAlerta;
    RetirarAcentos = o.RetirarAcentos;
    RetirarEspacos = o.RetirarEspacos;
    IdentarXML = o.IdentarXML;
    ValidarDigest = o.ValidarDigest;
}

void TGeralConf::GravarIni(TCustomIniFile& AIni) {
    AIni.WriteInteger("DFe", "SSLCryptLib", int(FSSLCryptLib));
    AIni.WriteInteger("DFe", "SSLHttpLib", int(FSSLHttpLib));
    AIni.WriteInteger("DFe", "SSLXmlSignLib", int(FSSLXmlSignLib));
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    AIni.WriteInteger(s, "FormaEmissao", int(FormaEmissao));
    AIni.WriteBool(s, "SalvarGer", Salvar);
    AIni.WriteBool(s, "ExibirErroSchema", ExibirErroSchema);
    AIni.WriteString(s, "FormatoAlerta", FormatoAlerta());
    AIni.WriteBool(s, "RetirarAcentos", RetirarAcentos);
    AIni.WriteBool(s, "RetirarEspacos", RetirarEspacos);
    AIni.WriteBool(s, "IdentarXML", IdentarXML);
    AIni.WriteBool(s, "ValidarDigest", ValidarDigest);
}

void TGeralConf::LerIni(TCustomIniFile& AIni) {
    SetSSLCryptLib(TSSLCryptLib(qBound(0, AIni.ReadInteger("DFe", "SSLCryptLib", int(FSSLCryptLib)), 3)));
    SetSSLHttpLib(TSSLHttpLib(qBound(0, AIni.ReadInteger("DFe", "SSLHttpLib", int(FSSLHttpLib)), 4)));
    SetSSLXmlSignLib(
        TSSLXmlSignLib(qBound(0, AIni.ReadInteger("DFe", "SSLXmlSignLib", int(FSSLXmlSignLib)), 4)));
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    FormaEmissao = TRUVeTipoEmissao(
        qBound(0, AIni.ReadInteger(s, "FormaEmissao", int(FormaEmissao)), int(TRUVeTipoEmissao::teOffLine)));
    Salvar = AIni.ReadBool(s, "SalvarGer", Salvar);
    ExibirErroSchema = AIni.ReadBool(s, "ExibirErroSchema", ExibirErroSchema);
    SetFormatoAlerta(AIni.ReadString(s, "FormatoAlerta", FormatoAlerta()));
    RetirarAcentos = AIni.ReadBool(s, "RetirarAcentos", RetirarAcentos);
    RetirarEspacos = AIni.ReadBool(s, "RetirarEspacos", RetirarEspacos);
    IdentarXML = AIni.ReadBool(s, "IdentarXML", IdentarXML);
    ValidarDigest = AIni.ReadBool(s, "ValidarDigest", ValidarDigest);
}
