#include "fiscal/nfse/providers/abrasf2/nfse_provider_fintelISS.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_fisco.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace {

namespace wa2 = campos::abrasf2;

} // namespace

// --- 2.02 --------------------------------------------------------------------------------------------------

void TNFSeW_fintelISS202::MontarIdRps() {
    NFSe->InfID.ID = QStringLiteral("rps") + NFSe->IdentificacaoRps.Numero + NFSe->IdentificacaoRps.Serie;
}

// The service travels per item in ListaServicos.
TNFSeW_ABRASFv2::No TNFSeW_fintelISS202::GerarServico() {
    return nullptr;
}

TNFSeW_ABRASFv2::No TNFSeW_fintelISS202::GerarListaServicos() {
    GrupoWriter g(*this, QStringLiteral("ListaServicos"));
    g.anexar(GerarServicos());
    return g.fechar();
}

TNFSeW_ABRASFv2::Nos TNFSeW_fintelISS202::GerarServicos() {
    namespace s = wa2::Servico;
    Nos r;
    const TDadosServico& v = NFSe->Servico;
    IRUVeNFSeXProvider& p = Provider();
    for (int i = 0; i < v.ItemServico.Count(); ++i) {
        GrupoWriter g(*this, QStringLiteral("Servico"));
        FItem = i;
        g.anexar(GerarListaValores());
        campo(g, s::IssRetido, p.SituacaoTributariaToStr(v.Valores.IssRetido));
        // As the family formats it ("14.01"), in the five characters the city allows.
        g.campo(s::ItemListaServico.campo.comTamanho(1, 5),
                AjustarCodigoItemServico(v.ItemListaServico, FormatoItemListaServico),
                NrOcorrItemListaServico);
        g.campo(s::CodigoCnae.campo.comTamanho(1, 7), SomenteDigitos(v.CodigoCnae),
                ocorrencias(s::CodigoCnae));
        campo(g, s::CodigoTributacaoMunicipio_1, v.CodigoTributacaoMunicipio);
        campo(g, s::Discriminacao_1, ComQuebras(v.ItemServico[i]->Descricao));
        g.campo(s::CodigoMunicipio, SomenteDigitos(v.CodigoMunicipio), 1);
        g.anexar(GerarCodigoPaisServico());
        campoExigibilidadeISS(g);
        campo(g, s::MunicipioIncidencia, v.MunicipioIncidencia);
        campo(g, s::NumeroProcesso, v.NumeroProcesso);
        r.push_back(g.fechar());
    }
    return r;
}

TNFSeW_ABRASFv2::Nos TNFSeW_fintelISS202::GerarListaValores() {
    namespace v = wa2::Valores;
    const TItemServicoCollectionItem& it = *NFSe->Servico.ItemServico[FItem];
    GrupoWriter g(*this, QStringLiteral("Valores"));
    g.campo(v::ValorServicos.campo, it.ValorTotal, 1);
    g.campo(v::ValorDeducoes.campo, it.ValorDeducoes, 1);
    g.campo(v::ValorIss.campo, it.ValorISS, 1);
    g.campo(v::Aliquota.campo.comTipo(FormatoAliq, 5), it.Aliquota, 1);
    g.campo(wa2::ValoresNfse::BaseCalculo, it.BaseCalculo, 1);
    Nos r;
    r.push_back(g.fechar());
    return r;
}

TNFSeW_ABRASFv2::No TNFSeW_fintelISS202::GerarValoresServico() {
    namespace v = wa2::Valores;
    const TValores& x = NFSe->Servico.Valores;
    GrupoWriter g(*this, QStringLiteral("ValoresServico"));
    campo(g, v::ValorPis, x.ValorPis);
    campo(g, v::ValorCofins, x.ValorCofins);
    campo(g, v::ValorInss, x.ValorInss);
    campo(g, v::ValorIr, x.ValorIr);
    campo(g, v::ValorCsll, x.ValorCsll);
    campo(g, v::ValorIss, x.ValorIss);
    g.campo(wa2::ValoresNfse::ValorLiquidoNfse, x.ValorLiquidoNfse, 1);
    g.campo(v::ValorServicos.campo, x.ValorServicos, 1);
    return g.fechar();
}

// --- 2.04 --------------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderfintelISS200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    // 2.00 sends the data version 2.02.
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.02");
    w.AtribVerLote = QStringLiteral("versao");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfseV202.xsd"));
    // The provider's service namespace: the one the city table gives, else "/WebService" on its host.
    for (TWebserviceInfo* info : {&w.Producao(), &w.Homologacao()})
        if (info->NameSpace.trimmed().isEmpty())
            info->NameSpace = EnderecoNoHost(info->Recepcionar, QStringLiteral("/WebService"));
}

QString TRUVeNFSeProviderfintelISS200::GetSchemaPath() {
    QString r = TRUVeNFSeProviderABRASFv2::GetSchemaPath();
    // A code from the settings becomes a folder name only when it is one.
    static const QRegularExpression ibge(QStringLiteral("^\\d{7}$"));
    const QString codigo = ConfigGeral.CodIBGE.trimmed();
    if (ibge.match(codigo).hasMatch())
        r = (r + codigo).trimmed() + QLatin1Char('/');
    return r;
}

void TRUVeNFSeProviderfintelISS202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderfintelISS200::DefinirConfiguracao(AConfiguracoes);
    ConfigAssinar.Rps = false;
    ConfigWebServices.AtribVerLote.clear();
    // Every message in the city's namespace.
    const QString ns = ConfigWebServices.Producao().XMLNameSpace.trimmed();
    ConfigMsgDados.XmlRps.xmlns = ns;
    DefinirTodosNameSpaces(ns);
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(ns);
    ConfigGeral.DetalharServico = true;
    ConfigGeral.Particularidades.PermiteMaisDeUmServico = true;
    ConfigGeral.Particularidades.PermiteTagOutrasInformacoes = true;
}

void TRUVeNFSeProviderfintelISS202::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderfintelISS200::VerificarChavesRequeridas(R);
    if (ConfigMsgDados.XmlRps.xmlns.isEmpty())
        AdicionarErro(R, QStringLiteral("X006"),
                      QStringLiteral("O namespace das mensagens da cidade não está configurado (chave "
                                     "ProXMLNameSpace da tabela de cidades); informe-o na configuração da "
                                     "cidade. Nada foi enviado."));
}

std::unique_ptr<TNFSeWClass> TRUVeNFSeProviderfintelISS202::InstanciarGravadorXml(TNFSe&) {
    return std::make_unique<TNFSeW_fintelISS202>(*this);
}

std::unique_ptr<TNFSeRClass> TRUVeNFSeProviderfintelISS202::InstanciarLeitorXml(TNFSe&) {
    return std::make_unique<TNFSeR_fintelISS202>(*this);
}

} // namespace providers

} // namespace talvex::nfse
