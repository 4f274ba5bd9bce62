#include "fiscal/sat/rede.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/sat/campos_rede.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/escritor_sat.h"
#include "fiscal/sat/leitor_sat.h"
#include "platform/base/convert_error.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/text_codec.h"
#include "platform/xml/campo.h"

#include <limits>

namespace talvex::sat {

namespace cr = campos::config;

namespace {

// Why a text cannot go out as it is: as for any SAT text, and the device takes the settings in its code page.
QString irrepresentavel(const QString& valor) {
    const QString motivo = textoQueNaoVolta(valor);
    if (!motivo.isEmpty())
        return motivo;
    if (DecodeWin1252(EncodeWin1252(valor)) != valor)
        return QStringLiteral("tem caracteres que o SAT não recebe (fora da página de código Windows-1252)");
    return QString();
}

QString nomeDoCampo(const CampoSat& c) {
    return QStringLiteral("%1 (%2)").arg(c.tagTexto(), c.descricaoTexto());
}

// What is written reads back the same: only the XML's own characters are escaped, tabs and line breaks as
// references (a parser turns them into blanks or one line feed otherwise), no accent or blank removed. A
// text that cannot be is refused, never changed.
QString escapado(const QString& valor) {
    QString t;
    t.reserve(valor.size());
    for (QChar ch : valor) {
        switch (ch.unicode()) {
        case u'&':
            t += QLatin1String("&amp;");
            break;
        case u'<':
            t += QLatin1String("&lt;");
            break;
        case u'>':
            t += QLatin1String("&gt;");
            break;
        case u'"':
            t += QLatin1String("&quot;");
            break;
        case u'\'':
            t += QLatin1String("&#39;");
            break;
        case u'\t':
            t += QLatin1String("&#9;");
            break;
        case u'\n':
            t += QLatin1String("&#10;");
            break;
        case u'\r':
            t += QLatin1String("&#13;");
            break;
        default:
            t += ch;
        }
    }
    return t;
}

void campoTexto(EscritorSat& e, const CampoSat& c, const QString& valor) {
    const QString motivo = irrepresentavel(valor);
    if (!motivo.isEmpty())
        throw ERUVeException(
            QStringLiteral("Configuração de rede do SAT: o valor de %1 %2; corrija-o antes de "
                           "gravar ou enviar.")
                .arg(nomeDoCampo(c), motivo));
    ::TGerador& g = e.gerador();
    // The size rules on the value itself, then the element as it is.
    const auto f =
        talvex::dfe::formatar(c.tipo, valor, c.min, c.max, c.ocorrenciasMin, QLatin1Char('.'), false);
    g.wAlerta(c.idTexto(), c.tagTexto(), c.descricaoTexto(),
              talvex::dfe::alertaTamanho(f, valor, c.ocorrenciasMin, false));
    if (!valor.isEmpty())
        g.wCampo(TRUVeTipoCampo::tcStrOrig, c.idTexto(), c.tagTexto(), 0, std::numeric_limits<int>::max(), 0,
                 escapado(valor), c.descricaoTexto(), false);
}

// A secret's own value never stands in an alert: the size alerts quote the value, so it is masked there.
void campoSecreto(EscritorSat& e, const CampoSat& c, const QString& valor) {
    const qsizetype antes = e.gerador().ListaDeAlertas.size();
    campoTexto(e, c, valor);
    if (valor.isEmpty())
        return;
    QStringList& alertas = e.gerador().ListaDeAlertas;
    for (qsizetype i = antes; i < alertas.size(); ++i)
        alertas[i].replace(QLatin1String(" [") + valor + QLatin1Char(']'), QLatin1String(" [****]"));
}

// A text read: one the writer could not give back as it is raises naming the element.
QString lerTexto(const TRUVeXmlNode* no, const CampoSat& c) {
    const QString t = talvex::dfe::texto(no, c);
    const QString motivo = irrepresentavel(t);
    if (!motivo.isEmpty())
        throw EConvertError(
            QStringLiteral("Configuração de rede do SAT: o valor de %1 %2.").arg(nomeDoCampo(c), motivo));
    return t;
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
        campoTexto(e, cr::SSID, r.SSID);
        e.campo(cr::seg, SegSemFioToStr(r.seg));
        campoSecreto(e, cr::codigo, r.codigo);
    }
    e.campo(cr::tipoLan, TipoLanToStr(r.tipoLan));
    if (r.tipoLan == TTipoLan::lanPPPoE) {
        campoTexto(e, cr::usuario, r.usuario);
        campoSecreto(e, cr::senha, r.senha);
    }
    if (r.tipoLan == TTipoLan::lanIPFIX) {
        campoTexto(e, cr::lanIP, r.lanIP);
        campoTexto(e, cr::lanMask, r.lanMask);
        campoTexto(e, cr::lanGW, r.lanGW);
        campoTexto(e, cr::lanDNS1, r.lanDNS1);
        campoTexto(e, cr::lanDNS2, r.lanDNS2);
    }
    e.campo(cr::proxy, r.proxy);
    if (r.proxy > 0) {
        campoTexto(e, cr::proxy_ip, r.proxy_ip);
        e.campo(cr::proxy_porta, r.proxy_porta);
        campoTexto(e, cr::proxy_user, r.proxy_user);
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
    novo.SSID = lerTexto(c, cr::SSID);
    novo.seg = lerCodigo(StrToSegSemFio, texto(c, cr::seg), cr::seg);
    novo.codigo = lerTexto(c, cr::codigo);
    novo.tipoLan = lerCodigo(StrToTipoLan, texto(c, cr::tipoLan), cr::tipoLan);
    novo.lanIP = lerTexto(c, cr::lanIP);
    novo.lanMask = lerTexto(c, cr::lanMask);
    novo.lanGW = lerTexto(c, cr::lanGW);
    novo.lanDNS1 = lerTexto(c, cr::lanDNS1);
    novo.lanDNS2 = lerTexto(c, cr::lanDNS2);
    novo.usuario = lerTexto(c, cr::usuario);
    novo.senha = lerTexto(c, cr::senha);
    novo.proxy = inteiro(c, cr::proxy);
    novo.proxy_ip = lerTexto(c, cr::proxy_ip);
    novo.proxy_porta = inteiro(c, cr::proxy_porta);
    novo.proxy_user = lerTexto(c, cr::proxy_user);
    novo.proxy_senha = lerTexto(c, cr::proxy_senha);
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
