#include "fiscal/nfse/providers/proprio/nfse_provider_el.h"

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_el.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace talvex::nfse {

namespace {

namespace cEL = campos::el;
namespace gEL = campos::el::Grupo;

// The schema's namespace (its target namespace); the service's is the city table's (NameSpace), each city's
// server declaring its own host in it.

QString indicacaoEL(const QString& digitos) {
    return digitos.size() > 11 ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

// What the layout leaves to the provider: the place of the service (in the issuer's city or not), the kind
// of document by its size, the regime as a number, the services and the replaced RPS's id.
struct GanchosEL {
    static TNFSeW_EL& w(const lt::Contexto& c) { return static_cast<TNFSeW_EL&>(*c.escritor); }
    static lt::Ganchos fazer() {
        lt::Ganchos h;
        h.escritoTexto("localPrestacao", [](const lt::Contexto& c) {
            return c.nota.Servico.CodigoMunicipio != c.nota.Prestador.Endereco.CodigoMunicipio
                       ? QStringLiteral("1")
                       : QStringLiteral("2");
        });
        // The replaced RPS by its id, its number's digits and its series in 15 characters; read back, the
        // series the letters that end it, the number the digits before them.
        h.conversao(
            "idSubstituido",
            [](const lt::Contexto& c, const lt::Ref&) {
                const TIdentificacaoRps& r = c.nota.RpsSubstituido;
                const QString sub = (SomenteDigitos(r.Numero) + r.Serie).trimmed();
                return sub.size() >= 15 ? sub.left(15) : sub.rightJustified(15, QLatin1Char('0'));
            },
            [](const lt::Contexto& c, No pai, const Campo& campo, const lt::Ref&) {
                const QString id = la::texto(pai, campo);
                qsizetype fim = id.size();
                while (fim > 0 && !id[fim - 1].isDigit())
                    --fim;
                QString numero = id.left(fim);
                while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
                    numero.remove(0, 1);
                c.nota.RpsSubstituido.Numero = numero;
                c.nota.RpsSubstituido.Serie = id.mid(fim);
            });
        h.conversao(
            "indicacao",
            [](const lt::Contexto&, const lt::Ref& r) { return indicacaoEL(SomenteDigitos(r.texto())); },
            [](const lt::Contexto&, No, const Campo&, const lt::Ref&) {});
        h.codigos<TnfseNaturezaOperacao>("naturezaOperacao", &NaturezaOperacaoToStr, &StrToNaturezaOperacao);
        // The RPS's status written by the provider's table; read, the note's situation (a code outside the
        // table told, the situation kept).
        h.codigoEscrito<TStatusRPS>("status", &IRUVeNFSeXProvider::StatusRPSToStr)
            .codigosDaNota<TStatusNFSe>("situacao", StatusNFSeToStr, StrToStatusNFSe);
        return h;
    }
};

const lt::Ganchos& TNFSeW_EL::Ganchos() {
    static const lt::Ganchos g = GanchosEL::fazer();
    return g;
}

bool TNFSeW_EL::GerarXml() {
    TNFSe& x = *NFSe;
    x.InfID.ID =
        (QString(15, QLatin1Char('0')) + SomenteDigitos(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie)
            .right(15);
    return lt::gerar(*this, cEL::leiautes::Rps, x, TNFSeW_EL::Ganchos());
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_EL::LerXml() {
    // The kind by the elements: the composed NFS-e is an "Nfse" element, or the root's child; the RPS is not.
    const auto tipo = [](No raiz) {
        const bool nota = raiz->LocalName() == gEL::Nfse.tagTexto() || la::filho(raiz, gEL::Nfse.tag);
        return nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    };
    return LerPeloTipo(
        tipo, [this](No raiz) { return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz); });
}

bool TNFSeR_EL::LerXmlRps(No raiz) {
    LerCorpo(raiz);
    return true;
}

bool TNFSeR_EL::LerXmlNfse(No raiz) {
    TNFSe& x = *NFSe;
    x.SituacaoNfse = TStatusNFSe::snNormal;
    lt::ler(*this, raiz, cEL::leiautes::Resumo, x, TNFSeW_EL::Ganchos());
    No nf = la::filho(raiz, gEL::Nfse.tag);
    LerCorpo(nf ? nf : raiz);
    x.Link = la::semAmp(x.CodigoVerificacao);
    return true;
}

// What the RPS and the NFS-e share: the layout's tree, then what it does not say (the services' codes).
void TNFSeR_EL::LerCorpo(No no) {
    TNFSe& x = *NFSe;
    lt::ler(*this, no, cEL::leiautes::Rps, x, TNFSeW_EL::Ganchos());
    // Each line's total; the note's item and CNAE are its last line's.
    TDadosServico& sv = x.Servico;
    for (int k = 0; k < sv.ItemServico.Count(); ++k) {
        TItemServicoCollectionItem& it = *sv.ItemServico[k];
        it.ValorTotal = std::round(it.Quantidade * it.ValorUnitario * 100.0) / 100.0;
        sv.ItemListaServico = CompletarItemListaServico(SomenteDigitos(it.CodLCServ));
        sv.xItemListaServico = BuscarDescricaoServico(sv.ItemListaServico);
        sv.CodigoCnae = it.CodigoCnae;
    }
}

// --- the client --------------------------------------------------------------------------------------------

QStringList TRUVeNFSeXWebserviceEL::SegredosDerivados() const {
    if (FpMetodoEL != TMetodo::tmAbrirSessao || FPRetorno.isEmpty())
        return {};
    // The hash the login answer brings, in whatever form the answer has it.
    static const QRegularExpression re(
        QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?return\\b[^>]*>\\s*([^<\\s]+)\\s*<"));
    QStringList r;
    for (auto m = re.globalMatch(FPRetorno); m.hasNext();)
        r << m.next().captured(1);
    return r;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

pedido::Moldura TRUVeNFSeProviderEL::Moldura() {
    pedido::Moldura m = pedido::curta();
    m.raiz = {{QStringLiteral("xmlns:el"), NameSpaceDaCidade()}};
    return m;
}

QString TRUVeNFSeProviderEL::AjustarPrefixoRps(const QString& ARps) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(ARps);
    const No rps = xmlProprio::primeiro(doc.Root(), gEL::Rps.tagTexto());
    if (!rps)
        throw ERUVeNFSeException(QStringLiteral("O RPS gerado não tem o elemento Rps."));
    return QStringLiteral("<Rps>") + QString::fromUtf8(rps->InnerXml()) + QStringLiteral("</Rps>");
}

void TRUVeNFSeProviderEL::Emite() {
    TNFSeEmiteResponse& R = Respostas().Emite();
    ExecutarEmSessao(R, R.NumeroLote, [this] { TRUVeNFSeProviderProprio::Emite(); });
}

void TRUVeNFSeProviderEL::PrepararAbreSessao(TNFSeAbreSessaoResponse& S) {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    if (pedido::falta(S, {{S.NumeroLote, "X111", "Número do Lote não informado."},
                          {e.CNPJ, "X130", "Emitente.CNPJ não informado."}}))
        return;
    // A password of blanks is the issuer's to give.
    if (e.WSSenha.isEmpty()) {
        AdicionarErro(S, QStringLiteral("X120"), QStringLiteral("Emitente.WSSenha não informada."));
        return;
    }
    S.ArquivoEnvio = pedido::escrever(cEL::pedidos::abreSessao, pedido::Fonte(S, *this), {}, Moldura());
}

void TRUVeNFSeProviderEL::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    pedido::Ganchos g;
    g.valor("espacoDoEsquema", [this](const pedido::Fonte&) { return XMLNameSpaceDaCidade(); })
        .valor(
            "localDoEsquema",
            [this](const pedido::Fonte&) { return XMLNameSpaceDaCidade() + QStringLiteral(" el-nfse.xsd "); })
        .valor("hashSessao", [this](const pedido::Fonte&) { return HashSessao(); })
        .conversao("idLote", [](const pedido::Fonte&,
                                const QString& v) { return v.trimmed().rightJustified(13, u'0'); })
        .conversao("indicacao",
                   [](const pedido::Fonte&, const QString& v) { return indicacaoEL(SomenteDigitos(v)); })
        .valor("loteRps", [&g](const pedido::Fonte& f) {
            return pedido::escrever(cEL::pedidos::loteRps, f, g, pedido::curta());
        });
    R.ArquivoEnvio = pedido::escrever(cEL::pedidos::lote, pedido::Fonte(R, *this, &P), g, Moldura());
}

void TRUVeNFSeProviderEL::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    respostaPropria::Ganchos g;
    g.depois = [this](TNFSeWebserviceResponse& R, No) {
        bool ok = false;
        const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, R.Situacao);
        R.DescSituacao = ok ? SituacaoLoteRpsToDescr(s) : QString();
    };
    LerRespostaPropria(R, cEL::respostas::situacao, g);
}

QString TRUVeNFSeProviderEL::MontarXmlNfse(TNotaFiscal& ANota, const TRUVeXmlNode& ARetorno,
                                           const QString& ANameSpace) {
    TRUVeXmlDocument doc;
    const QString rps = ANota.XmlRps.isEmpty() ? ANota.XmlNfse() : ANota.XmlRps;
    if (!rps.trimmed().isEmpty())
        doc.LoadFromXml(rps);
    pedido::Ganchos g;
    g.documento("rps", xmlProprio::primeiro(doc.Root(), gEL::Rps.tagTexto())).documento("retorno", &ARetorno);
    pedido::Moldura m;
    m.raiz = {{QStringLiteral("xmlns"), ANameSpace}};
    return pedido::escrever(cEL::pedidos::notaComposta, pedido::Fonte(ANota, *this), g, m);
}

respostaPropria::Ganchos TRUVeNFSeProviderEL::GanchosResposta() {
    respostaPropria::Ganchos g;
    g.guardar = [this](TNotaFiscal* ANota, No ANo) {
        return AtribuirXmlNFSe(ANota, MontarXmlNfse(*ANota, *ANo, XMLNameSpaceDaCidade()));
    };
    return g;
}

void TRUVeNFSeProviderEL::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    R.Metodo = TMetodo::tmConsultarNFSe;
    if (R.InfConsultaNFSe().NumeroIniNFSe.trimmed().isEmpty())
        return AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
    R.ArquivoEnvio = pedido::escrever(cEL::pedidos::consultaNota, pedido::Fonte(R, *this), {}, Moldura());
}

} // namespace providers

} // namespace talvex::nfse
