/*
 * Adapts the ABRASF 1.00 provider to a service that takes the message as plain markup with the
 * login beside it. A message is first validated as an ordinary ABRASF document;
 * ValidarMensagemSchema then swaps its root for the service's own element, and Operar appends the
 * credentials and sends the result through the operation table. That order matters, because once
 * rewritten the text is a fragment for the envelope and no longer a document with its own
 * namespace declarations. The writer adds the service items, and one table of regime codes serves
 * writing, reading and description.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_simpliss.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/codigos_cidade.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/campos_simpliss.h"
#include "platform/xml/xml_document.h"

#include <libxml/tree.h>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using RET = TnfseRegimeEspecialTributacao;
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The service items of the package's tcItemServico.
using namespace campos::simpliss;

// Codes 7 to 12 are added to the ABRASF regimes. The three RegimeSimplISS functions share this
// table, so an entry changed here changes for all of them.
const abrasf::TCodigosCidade<RET> kRegimesSimplISS{
    abrasf::RegimesAbrasf(),
    {{RET::retTribFaturamentoVariavel, "7", "7 - Tributação por Faturamento (Variável)"},
     {RET::retFixo, "8", "8 - Fixo"},
     {RET::retIsencao, "9", "9 - Isenção"},
     {RET::retImune, "10", "10 - Imune"},
     {RET::retExigibSuspensaJudicial, "11", "11 - Exigibilidade suspensa por decisão judicial"},
     {RET::retExigibSuspensaAdm, "12", "12 - Exigibilidade suspensa por procedimento administrativo"}}};

} // namespace

// The message goes as the markup it is ("sis:" + its element), the credentials after it; "sis", "sis1" and
// "nfse" are declared on the envelope, the action is the "sis" namespace, the interface and the operation.
const TTabelaCliente& clienteSimplISS() {
    // The message is embedded raw because it already carries its "sis:" element; as CDATA it would
    // arrive as text. The "nfse" declaration on the envelope keeps that prefix valid for the
    // children, whose original root is gone by then.
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:sis", TValorCidade::vcNenhum, TALVEX_XMLNS_SIMPLISS_SERVICO},
                         {"xmlns:sis1", TValorCidade::vcNenhum, TALVEX_XMLNS_SIMPLISS_SERVICO_CN},
                         {"xmlns:nfse", TValorCidade::vcNenhum, kNameSpaceSimplISS}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .prefixoAcaoPadrao = TALVEX_XMLNS_SIMPLISS_SERVICO,
         .mensagem = {nullptr, TEmbutir::emCru},
         .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpRemoverPrefixosNamespace}}},
        {.prefixoElemento = "sis:", .baseAcao = "/INfseService/", .resultado = true, .resposta = false}};
    return t.Tabela();
}

// The count is checked once, before the loop, and the loop itself does not cut the list. Each item
// gets its own group, closed before the next begins; no items give an empty result.
TNFSeW_ABRASFv1::Nos TNFSeW_SimplISS::GerarItensServico() {
    TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    if (itens.Count() > kItensServico.ocorrenciasMax)
        talvex::dfe::alertaCampo(
            *this, kItensServico,
            QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                QString::number(kItensServico.ocorrenciasMax));
    Nos r;
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& it = *itens[i];
        talvex::dfe::GrupoWriter g(*this, QString::fromLatin1(kItensServico.tag));
        g.campo(kDescricaoItem, ComQuebras(it.Descricao));
        g.campo(kQuantidadeItem, it.Quantidade);
        g.campo(kValorUnitarioItem, it.ValorUnitario);
        r.push_back(g.fechar());
    }
    return r;
}

// The user is trimmed but the password goes exactly as configured, since spaces may belong to it.
// Without an NFSe configuration both elements are still written, empty.
QString TRUVeNFSeXWebserviceSimplISS::MontarCredenciais() {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const TEmitenteConfNFSe* e = c ? &c->Geral().Emitente : nullptr;
    // Element text, escaped as the saved copies' masking knows it ("&", "<", ">" and the double quote).
    return QStringLiteral("<sis:pParam><sis1:P1>") + EscaparTextoXml(e ? e->WSUser.trimmed() : QString()) +
           QStringLiteral("</sis1:P1><sis1:P2>") + EscaparTextoXml(e ? e->WSSenha : QString()) +
           QStringLiteral("</sis1:P2></sis:pParam>");
}

QString TRUVeNFSeXWebserviceSimplISS::Operar(TMetodo M, const char* ANome, const QString& ACabecalho,
                                             const QString& AMSG) {
    // An operation missing from the table goes the base's way, without credentials. For the others
    // the credentials follow the message as a sibling element, not inside it.
    const TOperacaoCliente* l = Tabela()->Linha(M);
    if (!l)
        return TRUVeNFSeXWebserviceSoap11::Operar(M, ANome, ACabecalho, AMSG);
    return ExecutarOperacao(*l, ACabecalho, AMSG + MontarCredenciais());
}

namespace providers {

QString RegimeSimplISSToStr(RET t) {
    return kRegimesSimplISS.Codigo(t);
}

// Blank text ends with ok true even if the table rejected it, so a note without a regime is
// accepted; for other text the table's verdict stands.
RET RegimeSimplISSDeStr(bool& ok, const QString& s) {
    const RET r = kRegimesSimplISS.Valor(ok, s, RET::retNenhum);
    // No code is no regime.
    ok = ok || s.trimmed().isEmpty();
    return r;
}

QString RegimeSimplISSDescricao(RET t) {
    return kRegimesSimplISS.Descricao(t);
}

void TRUVeNFSeProviderSimplISS::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv1::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

void TRUVeNFSeProviderSimplISS::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
    // A method without an ABRASF message name, or a message that already has errors, keeps its
    // text as it is.
    const char* envio = abrasf::EnvioAbrasf(M);
    if (!envio || R.Erros().Count() > 0)
        return;
    const QString nome = QString::fromLatin1(envio);
    TRUVeXmlDocument doc;
    const TRUVeXmlNode* raiz = nullptr;
    // Text that cannot be parsed is treated like a missing root and ends in the same X800 error
    // instead of an exception. The document is declared outside the block because the root is
    // still used after it.
    try {
        doc.LoadFromXml(R.ArquivoEnvio);
        raiz = doc.Root();
    } catch (const std::exception&) {
        raiz = nullptr;
    }
    // The namespace is compared by its URI, not its prefix, because a prefix is only a local
    // label.
    const _xmlNode* x = raiz ? raiz->xmlNode() : nullptr;
    const bool doProvedor =
        x && x->ns && x->ns->href &&
        QString::fromUtf8(reinterpret_cast<const char*>(x->ns->href)) == QLatin1String(kNameSpaceSimplISS);
    if (!raiz || raiz->LocalName() != nome || !doProvedor) {
        AdicionarErro(R, QStringLiteral("X800"),
                      QStringLiteral("Erro de Validação: a mensagem gerada não tem o elemento nfse:%1 que o "
                                     "SimplISS espera; nada foi enviado.")
                          .arg(nome));
        return;
    }
    // Its children as written, under the service's element of the same name.
    R.ArquivoEnvio = QStringLiteral("<sis:") + nome + QLatin1Char('>') + QString::fromUtf8(raiz->InnerXml()) +
                     QStringLiteral("</sis:") + nome + QLatin1Char('>');
}

} // namespace providers

} // namespace talvex::nfse
