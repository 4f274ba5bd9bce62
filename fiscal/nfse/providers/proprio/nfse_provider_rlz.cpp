#include "fiscal/nfse/providers/proprio/nfse_provider_rlz.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_rlz.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse {

namespace {

namespace cr = campos::rlz;
namespace grRlz = campos::rlz::Grupo;

// The city writes "Sim"/"Nao" (or "Não"); the family's codes are read too.
TnfseSimNao simNaoDaCidade(IRUVeNFSeXProvider& p, bool& ok, const QString& s) {
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("Sim"), Qt::CaseInsensitive) == 0) {
        ok = true;
        return TnfseSimNao::snSim;
    }
    if (t.compare(QLatin1String("Nao"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("Não"), Qt::CaseInsensitive) == 0) {
        ok = true;
        return TnfseSimNao::snNao;
    }
    return p.StrToSimNao(ok, t);
}

// A date of the document ("2024-03-05"), the start of that day in the city's zone. Absent or empty: none
// (the document writes a date it lacks as an empty element).
QDateTime dia(No pai, const Campo& c, const QTimeZone& zona) {
    const QDate d = proprio::diaDoCampo(pai, c);
    if (d.isNull())
        return QDateTime();
    return zona.isValid() ? d.startOfDay(zona) : d.startOfDay();
}

} // namespace

// The 2.03 cities: the ABRASF wrapper under "nfse:", the city's web-service namespace else the ABRASF one,
// which also leads every action.
const TTabelaCliente& clienteRLZ203() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
        .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}, {TLimpeza::lpRemoverDeclaracao}},
    }};
    return t.Tabela();
}

// --- the "nota" document -----------------------------------------------------------------------------------

// What the "nota" layout leaves to code: the city's yes and no and the party's city.
const leiaute::Ganchos& GanchosRLZ::todos() {
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        // "uf", the party's state, settles its city: "cidade", read as a name, is the city's code when a
        // number, giving its name and, the state empty, its state from the table.
        h.lido("cidadeDaUf", [](const Contexto& c, No pai, const Campo&) {
            TEndereco& e = pai->LocalName() == QLatin1String(grRlz::prestador) ? c.nota.Prestador.Endereco
                                                                               : c.nota.Tomador.Endereco;
            bool numero = false;
            const int codigo = e.xMunicipio.toInt(&numero);
            e.CodigoMunicipio = numero && codigo > 0 ? e.xMunicipio : QString();
            if (e.CodigoMunicipio.isEmpty())
                return;
            QString uf;
            c.leitor->BuscarUFNomeMunicipio(codigo, uf, e.xMunicipio);
            if (e.UF.isEmpty())
                e.UF = uf;
        });
        h.tabelaTolerante<TStatusNFSe>("situacao", cr::codigos::situacao, "a nota");
        h.conversao(
            "simNaoCidade",
            [](const Contexto&, const leiaute::Ref& r) {
                return r.como<TnfseSimNao>() == TnfseSimNao::snSim ? QStringLiteral("Sim")
                                                                   : QStringLiteral("Nao");
            },
            [](const Contexto& c, No pai, const talvex::dfe::Campo& campo, const leiaute::Ref& r) {
                IRUVeNFSeXProvider& p = c.provedor;
                r.como<TnfseSimNao>() = la::codigo(
                    pai, campo, [&p](bool& ok, const QString& t) { return simNaoDaCidade(p, ok, t); },
                    r.como<TnfseSimNao>());
            });
        return h;
    }();
    return g;
}

bool TNFSeW_RLZ::GerarXml() {
    return leiaute::gerar(*this, cr::leiautes::nota, *NFSe, GanchosRLZ::todos());
}

bool TNFSeR_RLZ::LerXml() {
    return LerPeloTipo([this](No) { return tpXML; }, [this](No raiz) { return LerXmlNfse(raiz); });
}

bool TNFSeR_RLZ::LerXmlNfse(No ANode) {
    namespace n = cr::Nota;
    if (!ANode)
        return false;
    TNFSe& x = *NFSe;
    leiaute::ler(*this, ANode, cr::leiautes::nota, x, GanchosRLZ::todos());
    // The dates are days in the city's zone; the series both the note's and its RPS's.
    x.DataEmissao = dia(ANode, n::data, FusoDaCidade());
    x.Vencimento = dia(ANode, n::vencimento, FusoDaCidade());
    x.SeriePrestacao = x.IdentificacaoRps.Serie;
    x.Link = la::semAmp(x.Link);
    for (int i = 0; i < x.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& it = *x.Servico.ItemServico[i];
        it.xItemListaServico = BuscarDescricaoServico(it.ItemListaServico);
    }
    return true;
}

namespace providers {

// --- the own layout ----------------------------------------------------------------------------------------

void TRUVeNFSeProviderRLZ::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()))
        return;
    const bool assinar = ConfigAssinar.Rps || ConfigAssinar.RpsGerarNFSe;
    const auto semQuebras = [this](const QString& x) { return TrocarQuebradeLinha(x, QString()); };
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i)
        mensagem += RpsDaMensagem(*notas[i], assinar, QString(), semQuebras);
    R.ArquivoEnvio = semQuebras(mensagem);
}

No TRUVeNFSeProviderRLZ::DocumentoRpc(TNFSeWebserviceResponse& R, No raiz) {
    if (raiz->LocalName() != QLatin1String(grRlz::retorno))
        return raiz;
    for (const auto& c : raiz->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            return c.get();
    const QString texto = raiz->Content().trimmed();
    if (texto.isEmpty())
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
    else
        AdicionarErro(R, QStringLiteral("E9999"), texto);
    return nullptr;
}

bool TRUVeNFSeProviderRLZ::LerRespostaRpc(TNFSeWebserviceResponse& R, const respostaPropria::Resposta& A) {
    respostaPropria::Ganchos g;
    g.raiz = [&R](No raiz) { return DocumentoRpc(R, raiz); };
    return LerRespostaPropria(R, A, g);
}

void TRUVeNFSeProviderRLZ::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRespostaRpc(R, cr::respostas::emite);
}

void TRUVeNFSeProviderRLZ::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const QDateTime inicio = R.InfConsultaNFSe().DataInicial;
    if (!inicio.isValid() || inicio.date().year() < 1900) {
        AdicionarErro(
            R, QStringLiteral("X108"),
            QStringLiteral("Data Inicial não informada. Informe a Data Inicial do mês a consultar."));
        return;
    }
    pedido::Ganchos g;
    g.valor("ano", [&inicio](const pedido::Fonte&) {
         return QString::number(inicio.date().year());
     }).valor("mes", [&inicio](const pedido::Fonte&) { return QString::number(inicio.date().month()); });
    // As the city's writer writes it: an empty element short.
    R.ArquivoEnvio = pedido::escrever(cr::pedidos::consultaMes, pedido::Fonte(R, *this), g, pedido::curta());
}

void TRUVeNFSeProviderRLZ::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    LerRespostaRpc(R, cr::respostas::consulta);
}

} // namespace providers

} // namespace talvex::nfse
