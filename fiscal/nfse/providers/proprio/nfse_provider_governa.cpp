/*
 * Writes and reads the Governa RPS, reads the city's note, and builds the batch, query and
 * cancellation requests. Writer and reader go through the layout trees with one shared set of
 * hooks, which supply the conditions, code conversions and comma amounts the trees refer to by
 * name. Reading picks the RPS or the note by the root element, fills the note from the tree and
 * only then derives totals from its items. The provider's requests go through one helper that adds
 * the city's file version.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_governa.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_governa.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse {

namespace {

namespace cgv = campos::governa;
namespace nf = campos::governa::Nfse;

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

// What the layouts leave to the provider: which elements the collection regime and the layout's version
// bring, its amounts with a comma and the printing version of the city's parameters.
struct GanchosGoverna {
    // Decides, with the version, which regime elements apply; "semRegime" below is its exact
    // complement, so one of the two holds for any note.
    static bool regime(const lt::Contexto& c) { return c.nota.RegRec != TRegRec::regNenhum; }
    static bool versao(const lt::Contexto& c, TVersaoNFSe v) {
        // Without a writer there is no version to compare, so on reading every version condition
        // is false. The cast relies on these hooks being used with this writer class alone.
        return c.escritor && static_cast<TNFSeW_Governa&>(*c.escritor).VersaoNFSe == v;
    }
    // The amounts with a comma, every digit written; read with a comma (or, in the city's note, a point).
    static void valor(lt::Ganchos& h, const char* nome, bool ponto) {
        h.conversao(
            nome,
            [](const lt::Contexto&, const lt::Ref& v) {
                char buf[64];
                const int n = v.decimal().escrever(buf, 2, ',');
                return QString::fromLatin1(buf, n);
            },
            [ponto](const lt::Contexto& c, No pai, const Campo& campo, const lt::Ref& v) {
                // An absent or blank element leaves the amount as it was instead of setting it to
                // zero.
                const QString t = la::texto(pai, campo).trimmed();
                if (t.isEmpty())
                    return;
                bool ok = false;
                const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (!ok || (!ponto && t.contains(QLatin1Char('.'))))
                    lt::anotar(c, campo.tagTexto(),
                               QStringLiteral("'%1' não é um valor%2")
                                   .arg(t, QLatin1String(ponto ? "" : " com vírgula decimal")));
                else
                    v.decimal() = d;
            });
    }
    static lt::Ganchos fazer() {
        lt::Ganchos h;
        h.condicao("regime", regime);
        h.condicao("semRegime", [](const lt::Contexto& c) { return !regime(c); });
        // With a regime set and version ve101, "regime", "regime101" and "regimeData" hold and
        // "regime100" does not; under a version other than these two, only "regime" holds.
        h.condicao("regime101",
                   [](const lt::Contexto& c) { return regime(c) && versao(c, TVersaoNFSe::ve101); });
        h.condicao("regime100",
                   [](const lt::Contexto& c) { return regime(c) && versao(c, TVersaoNFSe::ve100); });
        h.condicao("regimeData", [](const lt::Contexto& c) {
            return regime(c) && (versao(c, TVersaoNFSe::ve101) || versao(c, TVersaoNFSe::ve100));
        });
        h.codigos<TRegRec>("regRec", RegRecToStr, StrToRegRec);
        h.codigos<TFrmRec>("frmRec", FrmRecToStr, StrToFrmRec);
        // The month and the year of the competence are not read back (the note's competence is its own).
        h.dataEm("mes", "MM", false).dataEm("ano", "yyyy", false).dataEm("dia", "yyyyMMdd");
        // "virgula" refuses a decimal point on reading, "valor" takes either sign; both write a
        // comma.
        valor(h, "virgula", false);
        valor(h, "valor", true);
        // The print version is the city's parameter, as the city table gives it.
        h.escritoTexto("versaoImpressao", [](const lt::Contexto& c) {
            return c.provedor.GetConfigGeral().Params().ValorParametro(QStringLiteral("VersaoImpressao"));
        });
        return h;
    }
};

const lt::Ganchos& TNFSeW_Governa::Ganchos() {
    // Built once, on first use, and shared by all writers and readers from then on, so a hook must
    // take the note, writer and provider from its Contexto and never keep one of them.
    static const lt::Ganchos g = GanchosGoverna::fazer();
    return g;
}

bool TNFSeW_Governa::GerarXml() {
    lt::iniciarEscrita(*this);
    // Set before the tree is written, so that amounts formatted by the writer's own options, not
    // by the two hooks, get the comma too.
    Opcoes().DecimalChar = QLatin1Char(',');
    GrupoWriter raiz(*this, cgv::tcRps.tagTexto());
    raiz.anexar(lt::escrever(*this, cgv::leiautes::tcInfRps, *NFSe, Ganchos()));
    Document().SetRoot(raiz.fechar());
    // After the items, as the alert of their group.
    if (NFSe->Servico.ItemServico.Count() > cgv::kMaxItens)
        wAlerta(QStringLiteral("#54"), cgv::tcItemRps.tagTexto(), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1")
                    .arg(cgv::kMaxItens));
    // The namespace goes on the finished root, which the document can hand back only after
    // SetRoot.
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().XmlRps.xmlns);
    // Too many items raise the alert alone: the XML stays set and the result is still true.
    return true;
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_Governa::LerXml() {
    // The kind by the root: the RPS this program writes is "tcRps"; the city's note comes in "Nfse".
    const auto tipo = [](No raiz) {
        const QString nome = raiz->LocalName();
        const bool rps = nome == cgv::tcRps.tagTexto() || nome == cgv::tcInfRps.tagTexto();
        // A root with another name passes if it holds the note as a child, as an answer's wrapper
        // does; anything else throws before a field is read.
        if (!rps && nome != cgv::Nfse::nome.tagTexto() && !la::filho(raiz, cgv::Nfse::nome.tag))
            throw ERUVeNFSeException(
                QStringLiteral("O XML não é um RPS nem uma NFS-e do Governa (raiz %1).").arg(nome));
        return rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
    };
    return LerPeloTipo(tipo, [this](No raiz) {
        if (tpXML == TtpXML::txmlRPS)
            LerXmlRps(raiz);
        else
            LerXmlNfse(raiz->LocalName() == cgv::Nfse::nome.tagTexto()
                           ? raiz
                           : la::filho(raiz, cgv::Nfse::nome.tag));
        return true;
    });
}

namespace {
// Each item's total (in the RPS one unit of its value), and their sum.
double totalDosItens(TNFSe& x, bool umaUnidade) {
    // Quantity 2 at 100.00 gives a total of 200.00; with umaUnidade the quantity is overwritten
    // with 1 and the total is 100.00. A note without items sums to 0.
    double soma = 0;
    for (int i = 0; i < x.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& s = *x.Servico.ItemServico[i];
        if (umaUnidade)
            s.Quantidade = 1;
        s.ValorTotal = s.ValorUnitario * s.Quantidade;
        soma += double(s.ValorTotal);
    }
    return soma;
}
} // namespace

bool TNFSeR_Governa::LerXmlRps(No raiz) {
    // The root may be the inner group itself or its parent; with neither, the note is left
    // untouched and the result is still true.
    const No N = raiz->LocalName() == cgv::tcInfRps.tagTexto() ? raiz : la::filho(raiz, cgv::tcInfRps.tag);
    if (!N)
        return true;
    TNFSe& x = *NFSe;
    TValores& v = x.Servico.Valores;
    lt::ler(*this, N, cgv::leiautes::tcInfRps, x, TNFSeW_Governa::Ganchos());
    // This and the sums below need the amounts just read from the tree, so they must stay after
    // the read.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // The amounts of the note are the items'.
    v.ValorServicos = totalDosItens(x, true);
    // Items of 100 and 50 with an unconditional discount of 10 give a base of 140; at a rate of 5
    // percent the ISS is 7. Withheld at source, with no other withholdings, the net value is 150 -
    // 10 - 7 = 133, while the note's total stays 140.
    v.BaseCalculo = v.ValorServicos - v.DescontoIncondicionado;
    v.ValorIss = v.Aliquota / 100 * v.BaseCalculo;
    // Has to precede the net value, which subtracts ValorIssRetido.
    if (x.FrmRec == TFrmRec::frmRetidoNaFonte) {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        v.ValorIssRetido = v.ValorIss;
    }
    v.ValorLiquidoNfse = v.ValorServicos - v.DescontoIncondicionado - v.RetencoesFederais -
                         v.valorOutrasRetencoes - v.ValorIssRetido;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoIncondicionado;
    return true;
}

bool TNFSeR_Governa::LerXmlNfse(No N) {
    if (!N)
        return true;
    TNFSe& x = *NFSe;
    TValores& v = x.Servico.Valores;
    lt::ler(*this, N, cgv::leiautes::nfse, x, TNFSeW_Governa::Ganchos());
    lt::totaisDerivados(v);
    // Here the quantities read from the note count, unlike in the RPS. The assignment comes after
    // totaisDerivados so that the items' sum is the net value that remains.
    v.ValorLiquidoNfse = totalDosItens(x, false);
    LerCampoLink();
    return true;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProviderGoverna::AjustarPrefixoRps(const QString& ARps) {
    return RpsComRaiz(ARps, cgv::tcRps.tagTexto(), cgv::tcRps.tagTexto());
}

namespace {
// The request of the tree with the file version of the city's parameters.
template <class R>
QString pedidoGoverna(const pedido::Pedido& APedido, R& AResposta, TRUVeNFSeXProvider& AProvedor,
                      const TNFSeParamsResponse* AParams = nullptr) {
    pedido::Ganchos g;
    // The parameter is looked up through the request's source when the tree asks for it, and
    // trimmed of surrounding blanks.
    g.valor("versaoArquivo", [](const pedido::Fonte& f) {
        return f.provedor()
            .GetConfigGeral()
            .Params()
            .ValorParametro(QStringLiteral("VersaoArquivo"))
            .trimmed();
    });
    return pedido::escrever(APedido, pedido::Fonte(AResposta, AProvedor, AParams), g);
}
} // namespace

void TRUVeNFSeProviderGoverna::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The batch is the one request that passes the emission parameters; the other two leave
    // AParams null.
    R.ArquivoEnvio = pedidoGoverna(cgv::pedidos::lote, R, *this, &P);
}

void TRUVeNFSeProviderGoverna::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // The required fields are checked against the same tree that writes the request; if the check
    // fails, ArquivoEnvio is not assigned here. The cancellation follows the same pattern.
    if (pedido::exigidos(cgv::pedidos::consultaRps, pedido::Fonte(R, *this), {}, R))
        R.ArquivoEnvio = pedidoGoverna(cgv::pedidos::consultaRps, R, *this);
}

void TRUVeNFSeProviderGoverna::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (pedido::exigidos(cgv::pedidos::cancelamento, pedido::Fonte(R, *this), {}, R))
        R.ArquivoEnvio = pedidoGoverna(cgv::pedidos::cancelamento, R, *this);
}

} // namespace providers

} // namespace talvex::nfse
