#include "fiscal/sat/rede.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/sat/campos_rede.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/escritor_sat.h"
#include "fiscal/sat/leitor_sat.h"
#include "platform/base/eruve_exception.h"

namespace talvex::sat {

namespace cr = campos::config;

namespace {

// A secret's own value never stands in an alert: the size alerts quote the value, so it is masked there.
void campoSecreto(EscritorSat& e, const CampoSat& c, const QString& valor) {
    const qsizetype antes = e.gerador().ListaDeAlertas.size();
    e.campo(c, valor);
    if (valor.isEmpty())
        return;
    QStringList& alertas = e.gerador().ListaDeAlertas;
    for (qsizetype i = antes; i < alertas.size(); ++i)
        alertas[i]
            .replace(QLatin1String(" [") + valor.trimmed() + QLatin1Char(']'), QLatin1String(" [****]"))
            .replace(QLatin1String(" [") + valor + QLatin1Char(']'), QLatin1String(" [****]"));
}

} // namespace

bool TRedeW::GerarXml() {
    ::TGerador& g = FGerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    EscritorSat e(g, 0, false);
    g.wTexto(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    if (g.Opcoes().IdentarXML)
        g.wTexto(QStringLiteral("\r\n"));
    const TRede& r = FRede;
    e.grupo(QStringLiteral("config"));
    e.campo(cr::tipoInter, TipoInterfaceToStr(r.tipoInter));
    if (r.tipoInter == TTipoInterface::infWIFI) {
        e.campo(cr::SSID, r.SSID);
        e.campo(cr::seg, SegSemFioToStr(r.seg));
        campoSecreto(e, cr::codigo, r.codigo);
    }
    e.campo(cr::tipoLan, TipoLanToStr(r.tipoLan));
    if (r.tipoLan == TTipoLan::lanPPPoE) {
        e.campo(cr::usuario, r.usuario);
        campoSecreto(e, cr::senha, r.senha);
    }
    if (r.tipoLan == TTipoLan::lanIPFIX) {
        e.campo(cr::lanIP, r.lanIP);
        e.campo(cr::lanMask, r.lanMask);
        e.campo(cr::lanGW, r.lanGW);
        e.campo(cr::lanDNS1, r.lanDNS1);
        e.campo(cr::lanDNS2, r.lanDNS2);
    }
    e.campo(cr::proxy, r.proxy);
    if (r.proxy > 0) {
        e.campo(cr::proxy_ip, r.proxy_ip);
        e.campo(cr::proxy_porta, r.proxy_porta);
        e.campo(cr::proxy_user, r.proxy_user);
        campoSecreto(e, cr::proxy_senha, r.proxy_senha);
    }
    e.fim(QStringLiteral("config"));
    return g.ListaDeAlertas.isEmpty();
}

bool TRedeR::LerXml() {
    using namespace talvex::dfe;
    if (Arquivo.trimmed().isEmpty())
        throw ERUVeException(QStringLiteral("Arquivo xml da configuração de rede não carregado."));
    NovoDocumento();
    Document().LoadFromXml(Arquivo);
    const TRUVeXmlNode* c = raizEsperada(Document(), "config", QStringLiteral("configuração de rede do SAT"));
    TRede novo;
    novo.tipoInter = lerCodigo(StrToTipoInterface, texto(c, cr::tipoInter), cr::tipoInter);
    novo.SSID = texto(c, cr::SSID);
    novo.seg = lerCodigo(StrToSegSemFio, texto(c, cr::seg), cr::seg);
    novo.codigo = texto(c, cr::codigo);
    novo.tipoLan = lerCodigo(StrToTipoLan, texto(c, cr::tipoLan), cr::tipoLan);
    novo.lanIP = texto(c, cr::lanIP);
    novo.lanMask = texto(c, cr::lanMask);
    novo.lanGW = texto(c, cr::lanGW);
    novo.lanDNS1 = texto(c, cr::lanDNS1);
    novo.lanDNS2 = texto(c, cr::lanDNS2);
    novo.usuario = texto(c, cr::usuario);
    novo.senha = texto(c, cr::senha);
    novo.proxy = inteiro(c, cr::proxy);
    novo.proxy_ip = texto(c, cr::proxy_ip);
    novo.proxy_porta = inteiro(c, cr::proxy_porta);
    novo.proxy_user = texto(c, cr::proxy_user);
    novo.proxy_senha = texto(c, cr::proxy_senha);
    FRede = novo;
    return true;
}

QByteArray TRede::AsXMLString() const {
    TRedeW w(*this);
    w.Opcoes().IdentarXML = true;
    w.Opcoes().TamanhoIdentacao = 3;
    w.GerarXml();
    return w.Gerador().ArquivoFormatoXML.toUtf8();
}

void TRede::SetXMLString(const QByteArray& AValue) {
    TRedeR r(*this);
    r.Arquivo = textoDeXml(AValue).toUtf8();
    r.LerXml();
}

bool TRede::LoadFromFile(const QString& AFileName) {
    SetXMLString(lerArquivo(AFileName));
    return true;
}

bool TRede::SaveToFile(const QString& AFileName, bool ApenasTagsAplicacao) const {
    Q_UNUSED(ApenasTagsAplicacao);
    gravarArquivo(AFileName, AsXMLString() + "\r\n");
    return true;
}

} // namespace talvex::sat
