#include "fiscal/nfse/providers/proprio/nfse_provider_xtrtecnologia.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/proprio/campos_xtrtecnologia.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <functional>
#include <utility>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using json_nota::InteiroDoTexto;
using Json = TRUVeJSONObject;
using Valor = TRUVeJSONValue;

namespace {

// The emission date in the Brazilian form, without the time at exactly midnight.
QString dataEmissao(const QDateTime& d) {
    if (!d.isValid())
        return QString();
    return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                   : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// What the keys are written from: the note and the writer's settings.
struct ContextoXTR {
    const TNFSe& n;
    QString usuario, token, modalidade;
};

// The request's keys in the city's order, each with the value it carries.
struct ChaveXTR {
    const char* nome;
    std::function<Valor(const TNFSe&, const ContextoXTR&)> valor;
};

Valor comoTexto(const QString& t) {
    return Valor::string(t);
}
Valor comoNumero(double v) {
    return Valor::number(v);
}

const std::vector<ChaveXTR>& chavesXTR() {
    using N = const TNFSe&;
    using W = const ContextoXTR&;
    static const std::vector<ChaveXTR> k{
        {"userid", [](N, W w) { return comoTexto(w.usuario); }},
        {"token", [](N, W w) { return comoTexto(w.token); }},
        {"id", [](N, W) { return Valor::integer(0); }},
        {"nr_nota", [](N, W) { return Valor::integer(0); }},
        {"ano", [](N n, W) { return Valor::integer(n.Competencia.date().year()); }},
        {"mes", [](N n, W) { return Valor::integer(n.Competencia.date().month()); }},
        {"data_emissao", [](N n, W) { return comoTexto(dataEmissao(n.DataEmissao)); }},
        {"valor_nota", [](N n, W) { return comoNumero(n.Servico.Valores.ValorServicos); }},
        {"obs", [](N n, W) { return comoTexto(n.OutrasInformacoes); }},
        {"cod_issqn", [](N n, W) { return comoTexto(talvex::text::onlyDigits(n.Servico.ItemListaServico)); }},
        {"cod_cnae", [](N n, W) { return comoTexto(n.Servico.CodigoCnae); }},
        {"modalidade", [](N, W w) { return comoTexto(w.modalidade); }},
        {"nrrps",
         [](N n, W) {
             return Valor::integer(
                 InteiroDoTexto(n.IdentificacaoRps.Numero, QStringLiteral("O número do RPS")));
         }},
        {"nrnotasub", [](N, W) { return comoTexto(QString()); }},
        {"local", [](N n, W) { return comoTexto(n.Servico.MunicipioPrestacaoServico); }},
        {"nome_tomador", [](N n, W) { return comoTexto(n.Tomador.RazaoSocial); }},
        {"tinscricao", [](N n, W) { return comoTexto(n.Tomador.IdentificacaoTomador.InscricaoMunicipal); }},
        {"tcnpjcpf", [](N n, W) { return comoTexto(n.Tomador.IdentificacaoTomador.CpfCnpj); }},
        {"tlogradouro", [](N n, W) { return comoTexto(n.Tomador.Endereco.Endereco); }},
        {"tnumero", [](N n, W) { return comoTexto(n.Tomador.Endereco.Numero); }},
        {"tcomplemento", [](N n, W) { return comoTexto(n.Tomador.Endereco.Complemento); }},
        {"tbairro", [](N n, W) { return comoTexto(n.Tomador.Endereco.Bairro); }},
        {"tcidade", [](N n, W) { return comoTexto(n.Tomador.Endereco.xMunicipio); }},
        {"tuf", [](N n, W) { return comoTexto(n.Tomador.Endereco.UF); }},
        {"tcep",
         [](N n, W) {
             return Valor::integer(
                 InteiroDoTexto(n.Tomador.Endereco.CEP, QStringLiteral("O CEP do tomador"), true));
         }},
        {"temail", [](N n, W) { return comoTexto(n.Tomador.Contato.Email); }},
        {"tfone", [](N n, W) { return comoTexto(n.Tomador.Contato.Telefone); }},
        {"valor_base", [](N n, W) { return comoNumero(n.Servico.Valores.BaseCalculo); }},
        // The city's names: "valor_desc" carries the income tax and "valor_desci" the PIS, as it reads them.
        {"valor_desc", [](N n, W) { return comoNumero(n.Servico.Valores.ValorIr); }},
        {"valor_desci", [](N n, W) { return comoNumero(n.Servico.Valores.ValorPis); }},
        {"aliquota_iss", [](N n, W) { return comoNumero(n.Servico.Valores.Aliquota); }},
        {"valor_iss", [](N n, W) { return comoNumero(n.Servico.Valores.ValorIss); }},
        {"valor_outros", [](N n, W) { return comoNumero(n.Servico.Valores.ValorDeducoes); }},
        {"valor_inss", [](N n, W) { return comoNumero(n.Servico.Valores.ValorInss); }},
        {"valor_ir", [](N n, W) { return comoNumero(n.Servico.Valores.ValorIr); }},
        {"valor_pis", [](N n, W) { return comoNumero(n.Servico.Valores.ValorPis); }},
        {"valor_cofins", [](N n, W) { return comoNumero(n.Servico.Valores.ValorCofins); }},
        {"valor_csll", [](N n, W) { return comoNumero(n.Servico.Valores.ValorCsll); }},
        {"valor_materiais", [](N, W) { return Valor::integer(0); }},
        {"codigo_obra", [](N n, W) { return comoTexto(n.ConstrucaoCivil.CodigoObra); }},
        {"nr_art", [](N n, W) { return comoTexto(n.ConstrucaoCivil.Art); }},
        {"motivo_canc", [](N, W) { return comoTexto(QString()); }},
        // "itens": the service items, added last by the writer.
    };
    return k;
}

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

bool TNFSeW_XTRTecnologia::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    LinhasTxt().clear();
    // The city's marker of its test environment in place of the key.
    const ContextoXTR ctx{*NFSe, Usuario,
                          Ambiente == TRUVeTipoAmbiente::taHomologacao ? QStringLiteral("homologacao")
                                                                       : ChaveAcesso,
                          Provider().TipoTributacaoRPSToStr(NFSe->TipoTributacaoRPS)};
    Json o;
    for (const ChaveXTR& c : chavesXTR())
        o.AddPair(QString::fromLatin1(c.nome), c.valor(*NFSe, ctx));
    TRUVeJSONArray& itens = o.AddArray(QStringLiteral("itens"));
    for (int i = 0; i < NFSe->Servico.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = *NFSe->Servico.ItemServico[i];
        Json& e = itens.AddObject();
        e.AddPair(QStringLiteral("item"), i + 1);
        e.AddPair(QStringLiteral("descricao"), it.Descricao);
        e.AddPair(QStringLiteral("valor_total"), it.ValorTotal);
        e.AddPair(QStringLiteral("tributavel"),
                  it.Tributavel == TnfseSimNao::snSim ? QStringLiteral("S") : QStringLiteral("N"));
    }
    LinhasTxt() << o.ToJSON();
    return true;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderXTRTecnologia::LerErros(const Json& AResposta, TNFSeWebserviceResponse& R) {
    const QString codigo = AResposta.AsString("message").trimmed();
    const QString dados = AResposta.AsString("dados").trimmed();
    if (codigo.isEmpty() && dados.isEmpty())
        return;
    TNFSeEventoCollectionItem* e = R.Erros().New();
    e->Codigo = codigo;
    // The city's text; its code alone when it gives no other.
    e->Descricao = dados.isEmpty() ? codigo : dados;
}

} // namespace providers

} // namespace talvex::nfse
