#include "fiscal/nfse/providers/abrasf2/nfse_provider_libre.h"

#include "fiscal/nfse/campos_abrasf2_prestador.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;

} // namespace

namespace {

constexpr const char* kNameSpaceAbrasf1 = TALVEX_XMLNS_ABRASF_V1;

// The node itself or the first below it of that local name, in any case.
const TRUVeXmlNode* procurarSemCaixa(const TRUVeXmlNode* ANo, const QString& ANome) {
    if (!ANo)
        return nullptr;
    if (ANo->LocalName().compare(ANome, Qt::CaseInsensitive) == 0)
        return ANo;
    for (const auto& f : ANo->Childrens())
        if (f->NodeType() == TRUVeXmlNodeType::ntElement)
            if (const TRUVeXmlNode* a = procurarSemCaixa(f.get(), ANome))
                return a;
    return nullptr;
}

QString textoSemCaixa(const TRUVeXmlNode* ANo, const QString& ANome) {
    const TRUVeXmlNode* n = procurarSemCaixa(ANo, ANome);
    return n ? n->Content().trimmed() : QString();
}

} // namespace

void TNFSeR_Libre204::LerPrestadorServico(No ANode) {
    namespace ra2 = campos::abrasf2;
    namespace cc1 = campos::abrasf1::CpfCnpj;
    TDadosPrestador& x = NFSe->Prestador;
    if (const No g = la::filho(ANode, campos::leitura::PrestadorServico))
        LerDadosPrestador(g);
    if (const No p = la::filho(ANode, ra2::Prestador::grupo)) {
        if (const No d = la::filho(p, cc1::grupo)) {
            const QString cnpj = la::texto(d, cc1::Cnpj);
            x.IdentificacaoPrestador.CpfCnpj = cnpj.isEmpty() ? la::texto(d, cc1::Cpf) : cnpj;
        }
        x.IdentificacaoPrestador.InscricaoMunicipal = la::texto(p, ra2::Prestador::InscricaoMunicipal.campo);
    }
}

namespace providers {

QString ListaDoErroLibre(const QString& AResposta) {
    if (!AResposta.contains(QLatin1String("CodigoErro"), Qt::CaseInsensitive))
        return AResposta;
    TRUVeXmlDocument lido;
    try {
        lido.LoadFromXml(AResposta);
    } catch (const std::exception&) {
        return AResposta; // the family's reader says it cannot be read
    }
    const TRUVeXmlNode* resposta = procurarSemCaixa(lido.Root(), QStringLiteral("EnviarLoteRpsResposta"));
    if (!resposta || procurarSemCaixa(procurarSemCaixa(resposta, QStringLiteral("ListaMensagemRetorno")),
                                      QStringLiteral("MensagemRetorno")))
        return AResposta;
    const QString codigo = textoSemCaixa(resposta, QStringLiteral("CodigoErro")),
                  mensagem = textoSemCaixa(resposta, QStringLiteral("MensagemErro"));
    if (codigo.isEmpty() && mensagem.isEmpty())
        return AResposta;
    TRUVeXmlDocument d;
    d.SetRoot(d.CreateElement(QStringLiteral("EnviarLoteRpsResposta")));
    TRUVeXmlNode* m = d.Root()
                          ->AddChild(QStringLiteral("ListaMensagemRetorno"))
                          ->AddChild(QStringLiteral("MensagemRetorno"));
    m->AddChild(QStringLiteral("Codigo"))->SetContent(codigo);
    m->AddChild(QStringLiteral("Mensagem"))->SetContent(mensagem);
    m->AddChild(QStringLiteral("Correcao"));
    return QString::fromUtf8(d.Xml());
}

void TRUVeNFSeProviderLibre204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.Identificador.clear();
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteSincrono = s.EnviarUnitario = false;
    ConfigWebServices.AtribVerLote.clear();
    ConfigMsgDados.GerarPrestadorLoteRps = true;
    DefinirTodosNameSpaces(QString::fromLatin1(kNameSpaceAbrasf1));
}

void TRUVeNFSeProviderLibre204::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    R.ArquivoRetorno = ListaDoErroLibre(R.ArquivoRetorno);
    TRUVeNFSeProviderABRASFv2::TratarRetornoEmite(R);
}

} // namespace providers

} // namespace talvex::nfse
