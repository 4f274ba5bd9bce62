#include "fiscal/nfse/providers/proprio/nfse_provider_isscambe.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/providers/proprio/campos_isscambe.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse {

namespace {

namespace ccambe = campos::isscambe;
namespace notaCambe = campos::isscambe::GrupoNota;

// The competence of the city's note, its year and month in two elements, on the workstation's clock: none
// when both are empty; a year of four digits and a month of it, else none and the reader's alert (the note
// is kept without one).
QDateTime competencia(const Contexto& c, No id) {
    const QString ano = la::texto(id, ccambe::anoCompetencia).trimmed();
    const QString mes = la::texto(id, ccambe::mesCompetencia).trimmed();
    if (ano.isEmpty() && mes.isEmpty())
        return QDateTime();
    bool a = false, m = false;
    const QDate d(ano.toInt(&a), mes.toInt(&m), 1);
    if (a && m && ano.size() == 4 && d.isValid())
        return QDateTime(d, QTime(0, 0));
    leiaute::desconhecido(c, ccambe::mesCompetencia.tagTexto(),
                          QStringLiteral("'%1/%2' não é um mês válido; a nota foi guardada sem competência. "
                                         "Confira-a no portal da prefeitura.")
                              .arg(ano, mes));
    return QDateTime();
}

// The path of the city's note: "DadosNFSe", alone or under the answer's list.
No dadosNFSe(No raiz) {
    if (!raiz)
        return nullptr;
    if (raiz->LocalName() == QLatin1String(notaCambe::DadosNFSe.tag))
        return raiz;
    if (raiz->LocalName() != QLatin1String(notaCambe::ListaDadosNFSeInfo.tag))
        raiz = la::filho(raiz, notaCambe::ListaDadosNFSeInfo.tag);
    return la::filho(raiz, notaCambe::DadosNFSe.tag);
}

No nfseDe(No dados) {
    return la::filho(la::filho(dados, notaCambe::EspelhoXML.tag), notaCambe::NFSe.tag);
}

// A group of the city's messages: its elements of text in order, through the XML writer.
QString grupoCambe(const char* nome, std::initializer_list<std::pair<const Campo*, QString>> filhos) {
    std::vector<std::pair<QString, QString>> f;
    for (const auto& [c, valor] : filhos)
        f.emplace_back(c->tagTexto(), valor);
    return RegistroCabecalho(QLatin1String(nome), QString(), {}, f);
}

} // namespace

// --- the declaration ---------------------------------------------------------------------------------------

// What the layouts leave to code: the city's codes and the taker's group (its own layout, shared with the
// city's note).
const leiaute::Ganchos& GanchosISSCambe::todos() {
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        using P = IRUVeNFSeXProvider;
        h.codigos<TTipoPessoa>("tipoPessoa", &P::TipoPessoaToStr, &P::StrToTipoPessoa)
            .codigos<TSituacaoTrib>("situacaoTrib", &P::SituacaoTribToStr, &P::StrToSituacaoTrib);
        // "true" or "false" (any other text is told, never read as either).
        h.par("verdadeiroFalso", TnfseSimNao::snSim, "true", TnfseSimNao::snNao, "false");
        h.grupo(
            "tomador",
            [](const Contexto& c, const QString&) {
                return leiaute::escrever(*c.escritor, ccambe::leiautes::tomador, c.nota, todos());
            },
            [](const Contexto& c, No no) { static_cast<TNFSeR_ISSCambe*>(c.leitor)->LerTomador(no); });
        // The city's note.
        h.lido("emissao", [](const Contexto& c, No pai, const Campo& campo) {
            auto& r = *static_cast<TNFSeR_ISSCambe*>(c.leitor);
            try {
                c.nota.DataEmissao = la::instante(pai, campo, r.FusoDaCidade());
            } catch (const std::exception& e) {
                r.anotar(campo.tagTexto(), QString::fromUtf8(e.what()));
            }
        });
        h.par("situacaoNota", TStatusNFSe::snCancelado, "CANCELADA", TStatusNFSe::snNormal, "NORMAL");
        // "true" withheld, "false" not.
        h.par("issRetido", TnfseSituacaoTributaria::stNormal, "false", TnfseSituacaoTributaria::stRetencao,
              "true");
        // The note's rate is a fraction (two places and more); the service's the same.
        h.lido("aliquotaNota", [](const Contexto& c, No pai, const Campo& campo) {
            DecimalExato& v = c.nota.ValoresNfse.Aliquota;
            c.nota.Servico.Valores.Aliquota = v =
                leiaute::decimalLido(c, pai, campo.comTipo(TRUVeTipoCampo::tcDe2, 15), v) * 100;
        });
        h.lido("competenciaNota", [](const Contexto& c, No id, const Campo&) {
            c.nota.Competencia = competencia(c, id);
            c.nota.dhRecebimento = QDateTime::currentDateTime();
        });
        h.lido("servicoDescrito", [](const Contexto& c, No, const Campo&) {
            TDadosServico& s = c.nota.Servico;
            s.xItemListaServico = c.leitor->BuscarDescricaoServico(s.ItemListaServico);
            c.leitor->LerItensDiscriminacao(s.Discriminacao);
        });
        h.grupo(
            "tomadorNota", [](const Contexto&, const QString&) { return std::unique_ptr<TRUVeXmlNode>(); },
            [](const Contexto& c, No no) {
                if (!no)
                    return;
                static_cast<TNFSeR_ISSCambe*>(c.leitor)->LerTomador(no);
                c.nota.Servico.CodigoMunicipio = c.nota.Tomador.Endereco.CodigoMunicipio;
            });
        return h;
    }();
    return g;
}

bool TNFSeW_ISSCambe::GerarXml() {
    leiaute::iniciarEscrita(*this);
    Opcoes().QuebraLinha = QStringLiteral("\r\n");
    Opcoes().RetirarEspacos = false;
    TNFSe& x = *NFSe;
    // The name of the files kept: the RPS, or for a note without one the moment of its issue.
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    if (x.InfID.ID.isEmpty())
        x.InfID.ID =
            QStringLiteral("DPS") + (x.DataEmissao.isValid() ? x.DataEmissao : QDateTime::currentDateTime())
                                        .toString(QStringLiteral("yyyyMMddHHmmss"));
    Document().SetRoot(leiaute::escrever(*this, ccambe::leiautes::declaracao, x, GanchosISSCambe::todos()));
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_ISSCambe::LerXml() {
    // The kind by the elements: a description naming "DadosNFSe" leaves an RPS an RPS.
    return LerPeloTipo(
        [](No raiz) { return dadosNFSe(raiz) ? TtpXML::txmlNFSe : TtpXML::txmlRPS; },
        [this](No raiz) { return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz); });
}

void TNFSeR_ISSCambe::LerTomador(No t) {
    if (!t)
        return;
    leiaute::ler(*this, t, ccambe::leiautes::tomador, *NFSe, GanchosISSCambe::todos());
}

bool TNFSeR_ISSCambe::LerXmlRps(No ANode) {
    leiaute::ler(*this, ANode, ccambe::leiautes::declaracao, *NFSe, GanchosISSCambe::todos());
    return true;
}

bool TNFSeR_ISSCambe::LerXmlNfse(No ANode) {
    const No nfse = nfseDe(dadosNFSe(ANode));
    if (!nfse)
        return false;
    leiaute::ler(*this, nfse, ccambe::leiautes::nota, *NFSe, GanchosISSCambe::todos());
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceISSCambe::Cabecalho() const {
    // User and password as element text: no character of them changes the request; what is kept masks it.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const TEmitenteConfNFSe* e = c ? &c->Geral().Emitente : nullptr;
    return grupoCambe("auth:authentication", {{&ccambe::Pedido::username, e ? e->WSUser : QString()},
                                              {&ccambe::Pedido::password, e ? e->WSSenha : QString()},
                                              {&ccambe::Pedido::CNPJ, e ? onlyDigits(e->CNPJ) : QString()}});
}

namespace providers {

void TRUVeNFSeProviderISSCambe::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

void TRUVeNFSeProviderISSCambe::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = P.Xml;
}

void TRUVeNFSeProviderISSCambe::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    const bool periodo = i.tpConsulta == TtpConsulta::tcPorPeriodo;
    if (periodo) {
        // A period without both ends would ask for every note of the provider.
        if (!i.DataInicial.isValid()) {
            AdicionarErro(R, QStringLiteral("X115"), QStringLiteral("Data Inicial não informada."));
            return;
        }
        if (!i.DataFinal.isValid()) {
            AdicionarErro(R, QStringLiteral("X116"), QStringLiteral("Data Final não informada."));
            return;
        }
    } else {
        if (pedido::falta(R, {{i.NumeroIniNFSe, "X105", "Número Inicial da NFSe não informado."},
                              {i.NumeroFinNFSe, "X106", "Número Final da NFSe não informado."}}))
            return;
    }
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    const QString fmt = QStringLiteral("yyyy-MM-dd");
    pedido::Ganchos g;
    g.condicao("porPeriodo", [periodo](const pedido::Fonte&) { return periodo; })
        .condicao("porNumero", [periodo](const pedido::Fonte&) { return !periodo; })
        .valor("dataInicial", [&](const pedido::Fonte&) { return i.DataInicial.toString(fmt); })
        .valor("dataFinal", [&](const pedido::Fonte&) { return i.DataFinal.toString(fmt); });
    // The city's writer writes an empty element short.
    R.ArquivoEnvio =
        pedido::escrever(ccambe::pedidos::consultaFaixa, pedido::Fonte(R, *this), g, pedido::curta());
}

} // namespace providers

} // namespace talvex::nfse
