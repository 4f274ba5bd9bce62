/*
 * Adapts the ABRASF 1.00 family to the Tinus service, whose message namespace depends on the
 * environment and on the layout version. Before each operation DefinirNameSpaces settles that
 * namespace and stores it both in the message settings and in the city's settings, where the SOAP
 * table picks it up for the "tin" prefix; only then does the base write the message.
 * ValidarMensagemSchema next checks the text, in homologation against a rewritten copy of the
 * schemas, and for version 1.00 renames the document element as the last step. Version 1.02 has
 * its own SOAP table, namespace and schema.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_tinus.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_edicao.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Used for the envelope of 1.02 and for its messages, so that the two stay in the same namespace.
// It must remain a macro, as it is joined to other string literals.
#define TALVEX_ABRASF_CURTO TALVEX_XMLNS_ABRASF

// Each message goes unchanged inside "tin:" + the operation; the action is the production namespace (in
// homologation too) or, for 1.02, the ABRASF one, then "/WSNFSE." and the operation twice. "tin" is bound to
// the environment's message namespace, which the provider sets before it writes (XMLNameSpace of the
// environment).
#define TALVEX_TINUS_OP(m, nome)                                                                             \
    {                                                                                                        \
        .metodo = TMetodo::m, .elemento = "tin:" nome, .acao = nome "." nome, .resposta = { nome "Result" }  \
    }
// The action is the prefix followed by the operation twice: for ConsultarNfse it ends in
// "ConsultarNfse.ConsultarNfse", the element is "tin:ConsultarNfse" and the answer is looked for
// in "ConsultarNfseResult".
#define TALVEX_TINUS_TABELA(declaracao, acao)                                                                \
    TTabelaCliente {                                                                                         \
        .declaracoes = {declaracao}, .prefixoAcao = TValorCidade::vcNenhum, .prefixoAcaoPadrao = acao,       \
        .mensagem = {nullptr, TEmbutir::emCru},                                                              \
        .limpeza = {{TLimpeza::lpBody},                                                                      \
                    {TLimpeza::lpDecodificarEntidades},                                                      \
                    {TLimpeza::lpRemoverPrefixosNamespace}},                                                 \
        .operacoes = {                                                                                       \
            TALVEX_TINUS_OP(tmRecepcionar, "RecepcionarLoteRps"),                                            \
            TALVEX_TINUS_OP(tmConsultarLote, "ConsultarLoteRps"),                                            \
            TALVEX_TINUS_OP(tmConsultarSituacao, "ConsultarSituacaoLoteRps"),                                \
            TALVEX_TINUS_OP(tmConsultarNFSePorRps, "ConsultarNfsePorRps"),                                   \
            TALVEX_TINUS_OP(tmConsultarNFSe, "ConsultarNfse"),                                               \
            TALVEX_TINUS_OP(tmCancelarNFSe, "CancelarNfse"),                                                 \
        }                                                                                                    \
    }
const TTabelaCliente& clienteTinus() {
    // The parentheses around the declaration are needed: the preprocessor does not group by
    // braces, so the commas inside them would otherwise split it into several macro arguments.
    static const TTabelaCliente t = TALVEX_TINUS_TABELA(
        (TDeclaracaoEnvelope{"xmlns:tin", TValorCidade::vcXMLNameSpace, TALVEX_XMLNS_TINUS}),
        TALVEX_SOAPACTION_TINUS);
    return t;
}
const TTabelaCliente& clienteTinus102() {
    // The prefix is bound to a constant here and takes nothing from the city table, unlike the
    // other table, which reads XMLNameSpace.
    static const TTabelaCliente t =
        TALVEX_TINUS_TABELA((TDeclaracaoEnvelope{"xmlns:tin", TValorCidade::vcNenhum, TALVEX_ABRASF_CURTO}),
                            TALVEX_ABRASF_CURTO "/WSNFSE.");
    return t;
}
#undef TALVEX_TINUS_TABELA
#undef TALVEX_TINUS_OP

} // namespace

bool TNFSeW_Tinus::GerarXml() {
    // These settings have to change before the base method runs, since it is the one that writes
    // the note. Without a note loaded they keep their configured values.
    if (NFSe && NFSe->OptanteSimplesNacional == TnfseSimNao::snSim) {
        NrOcorrAliquota = 1;
        NrOcorrValorIss = -1;
    }
    return TNFSeW_ABRASFv1::GerarXml();
}

TNFSeW_Tinus::No TNFSeW_Tinus::GerarConstrucaoCivil() {
    No g = TNFSeW_ABRASFv1::GerarConstrucaoCivil();
    // 1.02 speaks the short-namespace package, which spells it as the layout does.
    if (g && Provider().GetConfigGeral().Versao != TVersaoNFSe::ve102)
        g->SetName(QStringLiteral("ContrucaoCivil"));
    return g;
}

const TTabelaCliente* TRUVeNFSeXWebserviceTinus::Tabela() const {
    // This test has to agree with the provider's configuration: the 1.02 table goes with messages
    // in the short namespace, the other with those in the Tinus namespace.
    return ConfigGeral().Versao == TVersaoNFSe::ve102 ? &clienteTinus102() : &clienteTinus();
}

namespace providers {

const QString& TRUVeNFSeProviderTinus::NameSpaceProducao() {
    static const QString ns = QStringLiteral(TALVEX_XMLNS_TINUS);
    return ns;
}

void TRUVeNFSeProviderTinus::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The base goes first because it fills the same settings; called later, it could overwrite the
    // values below.
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Identificador = QStringLiteral("id");
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
    // A starting value only: DefinirNameSpaces sets the namespaces again before each operation,
    // according to the environment.
    DefinirTodosNameSpaces(NameSpaceProducao());
    DefinirTodosSchemas(QStringLiteral("nfsetinus.xsd"));
    // The city's packages sign the cancellation inside its Pedido.
    ConfigMsgDados.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
}

void TRUVeNFSeProviderTinus102::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // Signing and the Pedido element of the cancellation are inherited from here; the lines below
    // replace the identifier, the namespaces and the schema, so they must come after this call.
    TRUVeNFSeProviderTinus::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Identificador = QStringLiteral("Id");
    // The short-namespace package the city answers to demands the batch's version attribute.
    ConfigWebServices.AtribVerLote = QStringLiteral("versao");
    DefinirTodosNameSpaces(QStringLiteral(TALVEX_ABRASF_CURTO));
    DefinirTodosSchemas(QStringLiteral("nfse.xsd"));
}

bool TRUVeNFSeProviderTinus::Homologacao() const {
    return Owner().Configuracoes().WebServices().AmbienteCodigo() == 2;
}

// In homologation the messages name the homologation host: the city's message namespace of that
// environment, else the production namespace with the host of the city's homologation address.
bool TRUVeNFSeProviderTinus::DefinirNameSpaces(TNFSeWebserviceResponse& R) {
    // Without the Tinus namespace there is nothing to adjust by environment: what
    // DefinirConfiguracao set stands, and no homologation address is required.
    if (!UsaNameSpaceTinus())
        return true;
    TConfigWebServices& w = ConfigWebServices;
    w.Producao().XMLNameSpace = NameSpaceProducao();
    QString ns = NameSpaceProducao();
    if (Homologacao()) {
        ns = w.Homologacao().XMLNameSpace.trimmed();
        if (ns.isEmpty()) {
            // An address written without its scheme has no host for QUrl, so it ends in the X011
            // error below just as an empty one does.
            const QString host = QUrl(w.Homologacao().Recepcionar.trimmed()).host();
            if (!host.isEmpty()) {
                // Only the host is exchanged; the scheme and the path of the production namespace
                // are kept.
                QUrl u(NameSpaceProducao());
                u.setHost(host);
                ns = u.toString();
            }
        }
        if (ns.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X011"),
                          QStringLiteral("A tabela de cidades não informa o endereço de homologação do Tinus "
                                         "nem o namespace das mensagens nesse ambiente (chave %1); "
                                         "informe-o na configuração da cidade. Nada foi enviado.")
                              .arg(ChaveCidade(TValorCidade::vcXMLNameSpace, true)));
            // The caller then skips the base's preparation, so no message is written for this
            // operation.
            return false;
        }
        // Stored back because the SOAP table reads this same setting for the "tin" prefix; a
        // namespace derived only for the messages would leave the envelope in another one.
        w.Homologacao().XMLNameSpace = ns;
    }
    // Runs for production as well, so a change of environment between two operations does not
    // leave the earlier namespace behind.
    DefinirTodosNameSpaces(ns);
    return true;
}

// Puts DefinirNameSpaces ahead of the base in every preparation step, as the base writes the
// message with the namespaces it finds. When it returns false, R already holds the error and the
// base is not called.
#define TALVEX_TINUS_PREPARAR(Op, Resposta)                                                                  \
    void TRUVeNFSeProviderTinus::Preparar##Op(Resposta& R) {                                                 \
        if (DefinirNameSpaces(R))                                                                            \
            TRUVeNFSeProviderABRASFv1::Preparar##Op(R);                                                      \
    }
TALVEX_TINUS_PREPARAR(Emite, TNFSeEmiteResponse)
TALVEX_TINUS_PREPARAR(ConsultaSituacao, TNFSeConsultaSituacaoResponse)
TALVEX_TINUS_PREPARAR(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
TALVEX_TINUS_PREPARAR(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
TALVEX_TINUS_PREPARAR(ConsultaNFSe, TNFSeConsultaNFSeResponse)
TALVEX_TINUS_PREPARAR(CancelaNFSe, TNFSeCancelaNFSeResponse)
#undef TALVEX_TINUS_PREPARAR

// The package describes the production namespace: in homologation the message is held against a copy of
// it under the homologation namespace, so that the text checked is the one signed and sent.
void TRUVeNFSeProviderTinus::ValidarNaHomologacao(TNFSeWebserviceResponse& R, TMetodo m) {
    // The namespace is read from the RPS settings, but DefinirNameSpaces gave the same one to all
    // the messages.
    const QString ns = ConfigMsgDados.XmlRps.xmlns;
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    QString pasta = c.Geral().MontarPathSchema ? GetSchemaPath() : c.Arquivos().PathSchemas();
    const QString* nome = SchemaDoMetodo(m);
    const QDir origem(pasta);
    // Covers both a method with no schema assigned and a schema file that is not on disk; past
    // this point nome is not null.
    if (!nome || !QFileInfo(origem.filePath(*nome)).isFile()) {
        AdicionarErro(R, QStringLiteral("X800"),
                      QStringLiteral("Erro de Validação: arquivo de schema não encontrado: ") +
                          origem.filePath(nome ? *nome : QString()));
        return;
    }
    // The folder is deleted when this object goes out of scope, so the validation has to finish
    // inside this method.
    QTemporaryDir copia;
    // Every schema in the folder is copied, not just the main one, because a schema may refer to
    // others by relative file name, and those must carry the same namespace.
    for (const QString& f : origem.entryList({QStringLiteral("*.xsd")}, QDir::Files)) {
        QFile de(origem.filePath(f)), para(QDir(copia.path()).filePath(f));
        if (!de.open(QIODevice::ReadOnly) || !para.open(QIODevice::WriteOnly)) {
            AdicionarErro(R, QStringLiteral("X800"),
                          QStringLiteral("Erro de Validação: o schema %1 não pôde ser preparado.").arg(f));
            return;
        }
        QByteArray xsd = de.readAll();
        // The quotes are part of the search, so only a whole attribute value is replaced and a
        // longer namespace that merely begins with the same text is left alone. The new value is
        // escaped since it lands inside XML: an "&" in it becomes "&amp;".
        xsd.replace('"' + NameSpaceProducao().toUtf8() + '"', '"' + ns.toHtmlEscaped().toUtf8() + '"');
        para.write(xsd);
    }
    Owner().SSL().NameSpaceURI = ns;
    QString erro;
    const bool ok = Owner().SSL().Validar(R.ArquivoEnvio, QDir(copia.path()).filePath(*nome), erro);
    // Either sign is enough for a failure: an error text, or a false result without one, in which
    // case the message names the schema.
    if (!erro.isEmpty() || !ok)
        AdicionarErro(
            R, QStringLiteral("X800"),
            QStringLiteral("Erro de Validação: ") +
                (erro.isEmpty() ? QStringLiteral("mensagem rejeitada pelo schema ") + *nome : erro));
}

void TRUVeNFSeProviderTinus::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo m) {
    // The rewritten copy is used only when all three conditions hold; with validation switched
    // off, the base decides what to do.
    if (ConfigSchemas.Validar && UsaNameSpaceTinus() && Homologacao())
        ValidarNaHomologacao(R, m);
    else
        TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, m);
    // The renaming below must come after validation, because the schema knows the element by its
    // original name. A message with errors is left as it was, so the text that failed can still be
    // inspected.
    if (R.Erros().Count() > 0 || ConfigGeral.Versao != TVersaoNFSe::ve100)
        return;
    // The message's document element: the cancellation's is its envelope, the signed element being its
    // Pedido.
    QString nome;
    // DocElemento cannot serve here: DefinirConfiguracao set it to "Pedido", which is inside the
    // envelope and not the root.
    if (m == TMetodo::tmCancelarNFSe)
        nome = QStringLiteral("CancelarNfseEnvio");
    else if (m == TMetodo::tmRecepcionar || m == TMetodo::tmConsultarSituacao ||
             m == TMetodo::tmConsultarLote || m == TMetodo::tmConsultarNFSePorRps ||
             m == TMetodo::tmConsultarNFSe)
        nome = ElementoDoMetodo(m)->DocElemento;
    else
        return;
    abrasf2::TMensagemEditavel msg(R.ArquivoEnvio);
    // Compared without the prefix. A root with another name is left alone, so a message already
    // renamed to "Arg" is not touched a second time.
    if (abrasf2::TMensagemEditavel::NomeLocal(msg.Raiz()) != nome)
        return;
    abrasf2::TMensagemEditavel::Renomear(msg.Raiz(), QStringLiteral("Arg"));
    // The edited document replaces the text to be sent; until this line the renaming exists only
    // in msg.
    R.ArquivoEnvio = msg.Texto();
}

} // namespace providers

} // namespace talvex::nfse

#undef TALVEX_ABRASF_CURTO
