#include "fiscal/nfse/providers/proprio/nfse_provider_giap.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse {

namespace {

namespace cGp = campos::giap;
namespace grGp = campos::giap::Grupo;
namespace prGp = campos::giap::Prestador;
namespace retGp = campos::giap::Retorno;

// A request as the city's writer writes it: an empty element short.
template <class R>
QString pedidoGp(const pedido::Pedido& APedido, R& AResposta, TRUVeNFSeXProvider& AProvedor) {
    return pedido::escrever(APedido, pedido::Fonte(AResposta, AProvedor), {}, pedido::curta());
}

// The issuer's settings of a client.
const TEmitenteConfNFSe* emitenteGp(TConfiguracoes* AConfiguracoes) {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(AConfiguracoes);
    return c ? &c->Geral().Emitente : nullptr;
}

QString textoGp(TRUVeXmlDocument& doc) {
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    return QString::fromUtf8(doc.Xml()).trimmed();
}

} // namespace

// --- the document ------------------------------------------------------------------------------------------

// What the layout leaves to the provider: the emission date (the RPS's, else the note's; read as the city
// writes it) and what the note read implies.
const lt::Ganchos& TNFSeW_Giap::Ganchos() {
    static const lt::Ganchos g = [] {
        lt::Ganchos h;
        h.conversao("dataEmissao", lt::Ganchos::Escrita(),
                    [](const lt::Contexto& c, No pai, const Campo& campo, const lt::Ref&) {
                        TNFSe& x = c.nota;
                        x.DataEmissao = x.Competencia = lt::dataBrasileiraLida(c, pai, campo, QDateTime());
                        if (c.leitor->tpXML == TtpXML::txmlRPS)
                            x.DataEmissaoRps = x.DataEmissao;
                    });
        // Read: the item's description and services, and its tax; the rates of the note's withholdings none,
        // its net value and base the services less the deductions, both discounts and the ISS withheld.
        h.lido("itemLido", [](const lt::Contexto& c, No, const Campo&) {
            TDadosServico& s = c.nota.Servico;
            s.xItemListaServico = c.leitor->BuscarDescricaoServico(s.ItemListaServico);
            c.leitor->LerItensDiscriminacao(s.Discriminacao);
            s.Valores.ValorIss = s.Valores.ValorServicos * s.Valores.Aliquota / 100;
        });
        h.lido("liquidoGp", [](const lt::Contexto& c, No, const Campo&) {
            TValores& v = c.nota.Servico.Valores;
            v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = 0;
            v.BaseCalculo = v.ValorLiquidoNfse =
                v.ValorServicos -
                (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
        });
        h.lido("cidadePeloNome", [](const lt::Contexto& c, No, const Campo&) {
            c.nota.Tomador.Endereco.CodigoMunicipio = QStringLiteral("0");
        });
        return h;
    }();
    return g;
}

bool TNFSeW_Giap::GerarXml() {
    lt::iniciarEscrita(*this);
    Opcoes().DecimalChar = QLatin1Char('.');
    TNFSe& x = *NFSe;
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    Document().SetRoot(lt::escrever(*this, cGp::leiautes::notaFiscal, x, TNFSeW_Giap::Ganchos()));
    return true;
}

bool TNFSeR_Giap::LerXml() {
    const auto nota = [](No raiz) {
        if (raiz->LocalName() != QLatin1String("notaFiscal"))
            raiz = la::filho(raiz, grGp::notaFiscal.tag);
        if (!raiz)
            throw ERUVeNFSeException(QStringLiteral(
                "O documento não é um RPS nem uma NFS-e do Giap (elemento notaFiscal não encontrado)."));
        return raiz;
    };
    // The kind by its elements: the city's number makes the note an NFS-e, its absence an RPS.
    const auto tipo = [nota](No raiz) {
        const No dados = la::filho(nota(raiz), grGp::dadosPrestador.tag);
        return la::texto(dados, prGp::numeroNota).isEmpty() ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
    };
    return LerPeloTipo(tipo, [this, nota](No documento) {
        const No raiz = nota(documento);
        TNFSe& x = *NFSe;
        x.SituacaoNfse = TStatusNFSe::snNormal;
        lt::ler(*this, raiz, cGp::leiautes::notaFiscal, x, TNFSeW_Giap::Ganchos());
        x.InfID.ID = onlyDigits(x.Numero);
        x.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
        return true;
    });
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceGiap::Autorizacao() const {
    const TEmitenteConfNFSe* e = emitenteGp(FPConfiguracoes);
    return e ? e->InscMun + QLatin1Char('-') + e->WSChaveAutoriz : QString();
}

void TRUVeNFSeXWebserviceGiap::IncluirCabecalhoHttp() {
    const TEmitenteConfNFSe* e = emitenteGp(FPConfiguracoes);
    if (!FPHttpClient || !e)
        return;
    // A line break would end the header and start another; the authorization carries the key too.
    const QString autorizacao = Autorizacao();
    if (autorizacao.contains(QLatin1Char('\r')) || autorizacao.contains(QLatin1Char('\n')))
        throw ERUVeDFeException(QStringLiteral(
            "A inscrição municipal ou a chave de autorização contém uma quebra de linha: corrija-as nas "
            "configurações da NFS-e. Nada foi enviado."));
    auto& h = FPHttpClient->HeaderReq;
    h.append({QByteArrayLiteral("Authorization"), autorizacao.toUtf8()});
    h.append({QByteArrayLiteral("postman-token"), e->WSChaveAutoriz.toUtf8()});
}

QStringList TRUVeNFSeXWebserviceGiap::SegredosDerivados() const {
    const TEmitenteConfNFSe* e = emitenteGp(FPConfiguracoes);
    return e && !e->WSChaveAutoriz.isEmpty() ? QStringList{Autorizacao()} : QStringList();
}

QString TRUVeNFSeXWebserviceGiap::RespostaDeTexto(const QString& ATexto) {
    TRUVeXmlDocument doc(retGp::nfeReposta.tagTexto());
    TRUVeXmlNode* m = doc.Root()->AddChild(grGp::notaFiscal.tagTexto())->AddChild(retGp::messages.tagTexto());
    m->AddChild(retGp::code.tagTexto());
    m->AddChild(retGp::message.tagTexto())->SetContent(ATexto.trimmed());
    m->AddChild(retGp::Correcao.tagTexto());
    return textoGp(doc);
}

QString TRUVeNFSeXWebserviceGiap::TratarXmlRetornado(const QString& aXML) {
    if (!aXML.trimmed().isEmpty() && (!aXML.contains(QLatin1Char('<')) || !aXML.contains(QLatin1Char('>'))))
        return RespostaDeTexto(TrocarEntidadesDeLetras(aXML));
    return TRUVeNFSeXWebserviceNoSoap::TratarXmlRetornado(aXML).trimmed();
}

// --- the operations ----------------------------------------------------------------------------------------

namespace providers {

// An error page of the server is no answer of the city; else the city's errors, as the layout reads them.
template <class F> respostaPropria::Ganchos TGiapOperacoes<F>::GanchosRespostaGiap() {
    respostaPropria::Ganchos g;
    g.mensagens = [this](TNFSeWebserviceResponse& R, No raiz) {
        if (raiz->LocalName().compare(QLatin1String("html"), Qt::CaseInsensitive) != 0)
            return LerMensagensGiap(raiz, R);
        TRUVeNFSeXProvider::AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("Erro de Conexão: o servidor da prefeitura respondeu "
                           "com uma página HTML, não com o documento do Giap."));
    };
    return g;
}

template <class F> void TGiapOperacoes<F>::LerMensagensGiap(No ARaiz, TNFSeWebserviceResponse& R) {
    respostaPropria::lerMensagens(R, ARaiz, cGp::respostas::mensagens);
}

// Each note of the answer stored as its own document, now with the city's number, code and link.
template <class F> void TGiapOperacoes<F>::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    respostaPropria::Ganchos g = GanchosRespostaGiap();
    g.guardar = [this, &R](TNotaFiscal* nota, No n) -> TNotaFiscal* {
        // The note's values as the answer's rows read them.
        const respostaPropria::Notas& d = *cGp::respostas::emite.notas;
        TNFSeResumoCollectionItem s;
        if (!this->LerValoresResposta(R, n, d.valores, d.nValores, &s))
            return nullptr;
        TNFSe& x = nota->NFSe();
        x.Numero = s.NumeroNota;
        x.CodigoVerificacao = s.CodigoVerificacao;
        x.Link = s.Link;
        x.IdentificacaoRps.Numero = s.NumeroRps;
        x.tpXML = TtpXML::txmlNFSe;
        return this->AtribuirXmlNFSe(nota, nota->GerarXML()) ? nota : nullptr;
    };
    this->LerRespostaPropria(R, cGp::respostas::emite, g);
}

template <class F> void TGiapOperacoes<F>::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (!pedido::falta(R, {{R.CodigoVerificacao, "X117", "Código de Verificação/Validação não informado."}}))
        R.ArquivoEnvio = pedidoGp(cGp::pedidos::consultaRps, R, *this);
}

// The note's state and its cancellation are rows; layout 1.01's answer gives no date.
template <class F>
void TGiapOperacoes<F>::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    this->LerRespostaPropria(
        R, LerDataEmissaoGiap() ? cGp::respostas::consultaRps : cGp::respostas::consultaRpsSemData,
        GanchosRespostaGiap());
}

template <class F> void TGiapOperacoes<F>::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    // The reason's code first, alone even when the number is missing too.
    if (!pedido::falta(R, {{c.CodCancelamento, "X109", "Código de Cancelamento não informado."},
                           {c.NumeroNFSe, "X108", "Número da NFSe não informado."}}))
        R.ArquivoEnvio = pedidoGp(cGp::pedidos::cancelamento, R, *this);
}

template <class F> void TGiapOperacoes<F>::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    this->LerRespostaPropria(R, cGp::respostas::cancelamento, GanchosRespostaGiap());
}

template class TGiapOperacoes<TRUVeNFSeProviderProprio>;
template class TGiapOperacoes<TRUVeNFSeProviderABRASFv1>;

// --- Giap and Intertec -------------------------------------------------------------------------------------

void TRUVeNFSeProviderGiap::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    TRUVeXmlDocument doc(grGp::nfe.tagTexto());
    doc.Root()->ImportXml(P.Xml.toUtf8());
    R.ArquivoEnvio = textoGp(doc);
}

void TRUVeNFSeProviderIntertec::LerMensagensGiap(No ARaiz, TNFSeWebserviceResponse& R) {
    respostaPropria::lerMensagens(R, ARaiz, cGp::respostas::mensagensIntertec);
}

} // namespace providers

} // namespace talvex::nfse
