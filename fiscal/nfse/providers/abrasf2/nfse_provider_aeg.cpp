/*
 * Rebuilds each outgoing message into the city's form and turns the city's "Resultado" list into
 * errors and alerts. ValidarMensagemSchema drives the first half: the family's check runs on the
 * plain ABRASF text, then MensagemComMetodo finds the method's row in kRaizesAEG, conteudo cuts
 * out what the root holds, and the rebuilt text replaces ArquivoEnvio. The check has to come
 * first, since it is meant for the text without the MetodoInfo block. LerMensagensRetorno works
 * apart from these, on the parsed answer.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_aeg.h"

#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpaceAEG = QStringLiteral(TALVEX_XMLNS_ABRASF);

// The city's messages: each a "Resultado" with its code and, for an error, its text.
namespace resultadoAEG {
using campos::retorno::CampoRetorno;
namespace m = campos::retorno::mensagens::MensagemRetorno;
constexpr char nome[] = "Resultado";
inline constexpr CampoRetorno ResultadoCodigo{m::Codigo.comTag("ResultadoCodigo")};
inline constexpr CampoRetorno ResultadoErro{m::Mensagem.comTag("ResultadoErro")};
} // namespace resultadoAEG

} // namespace

namespace {

// The root each method's message goes under. The range query's content is also found under the family's
// root name, which the city's own name differs from.
struct RaizAEG {
    TMetodo metodo;
    const char* raiz;
    // Tried only when conteudo gives null for raiz; the message still leaves under raiz.
    const char* alternativa = nullptr;
};
const RaizAEG kRaizesAEG[] = {
    {TMetodo::tmRecepcionar, "EnviarLoteRpsEnvio"},
    {TMetodo::tmRecepcionarSincrono, "EnviarLoteRpsSincronoEnvio"},
    {TMetodo::tmConsultarLote, "ConsultarLoteRpsEnvio"},
    {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio"},
    {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixaEnvio", "ConsultarNfseFaixaEnvio"},
    {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio"},
    {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoEnvio"},
    {TMetodo::tmCancelarNFSe, "CancelarNfseEnvio"},
    {TMetodo::tmGerar, "GerarNfseEnvio"},
    {TMetodo::tmSubstituirNFSe, "SubstituirNfseEnvio"},
};

// The content of the element (its tags taken off) and the prefixed namespace declarations of its start
// tag, which the content's prefixes may need; a null content when there is no such element.
QString conteudo(const QString& xml, const QString& nome, QString& declaracoes) {
    const QString e = providers::abrasf2::elementoNoTexto(xml, nome, true);
    if (e.isEmpty())
        return QString();
    const int abre = int(e.indexOf(QLatin1Char('>')));
    const int fecha = int(e.lastIndexOf(QStringLiteral("</")));
    // A self-closed element has no content to cut, and neither has one whose last "</" is absent
    // (-1) or lies before the end of the start tag: both give null. An element opened and closed
    // with nothing between gives an empty text that is not null, a difference MensagemComMetodo
    // uses.
    if (e.at(abre - 1) == QLatin1Char('/') || fecha <= abre)
        return QString();
    static const QRegularExpression decl(
        QStringLiteral("\\sxmlns:[A-Za-z_][\\w.-]*\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    // Each match begins with the white space before "xmlns:", so the pieces can be joined straight
    // onto a start tag. A default xmlns does not match and is dropped, as the caller declares its
    // own on the new root.
    for (auto it = decl.globalMatch(e.left(abre)); it.hasNext();)
        declaracoes += it.next().captured(0);
    return e.mid(abre + 1, fecha - abre - 1);
}

} // namespace

namespace providers {

using namespace abrasf2;

QString TRUVeNFSeProviderAEG202::MensagemComMetodo(const QString& m, TMetodo metodo, const QString& seguranca,
                                                   bool& comMetodo) {
    comMetodo = false;
    for (const RaizAEG& r : kRaizesAEG) {
        if (r.metodo != metodo)
            continue;
        // Set before the content is looked at, because both failures return an empty text: the
        // caller needs the flag to tell a method without a row from a message with nothing inside
        // its root.
        comMetodo = true;
        const QString raiz = QString::fromLatin1(r.raiz);
        QString declaracoes;
        QString dentro = conteudo(m, raiz, declaracoes);
        // A null first result has added nothing to declaracoes, as conteudo returns before
        // collecting them, so the second try starts clear.
        if (dentro.isNull() && r.alternativa)
            dentro = conteudo(m, QString::fromLatin1(r.alternativa), declaracoes);
        if (dentro.trimmed().isEmpty())
            return QString();
        // The root's name is written twice more, as the method version and as the end tag: for
        // tmGerar all three say GerarNfseEnvio.
        return QLatin1Char('<') + raiz + DeclaracaoNameSpace(kNameSpaceAEG) + declaracoes + QLatin1Char('>') +
               dentro + QStringLiteral("<MetodoInfo>") + seguranca +
               QStringLiteral("<Versao><VersaoNumero>2.02</VersaoNumero><VersaoMetodo>") + raiz +
               QStringLiteral("</VersaoMetodo></Versao></MetodoInfo></") + raiz + QLatin1Char('>');
    }
    return QString();
}

void TRUVeNFSeProviderAEG202::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo metodo) {
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, metodo);
    // With errors already recorded the message stays in its ABRASF form and no keys are put in it.
    if (R.Erros().Count() > 0)
        return;
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    const QString seguranca = QStringLiteral("<Seguranca><ChaveAcesso>") + EscaparTextoXml(e.WSChaveAcesso) +
                              QStringLiteral("</ChaveAcesso><ChaveAutorizacao>") +
                              EscaparTextoXml(e.WSChaveAutoriz) +
                              QStringLiteral("</ChaveAutorizacao></Seguranca>");
    bool comMetodo = false;
    const QString m = MensagemComMetodo(R.ArquivoEnvio, metodo, seguranca, comMetodo);
    if (!comMetodo)
        return;
    if (m.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X800"),
                      QStringLiteral("A mensagem ficou sem conteúdo para o serviço da prefeitura (nenhum "
                                     "elemento de envio reconhecido). Nada foi enviado."));
        return;
    }
    R.ArquivoEnvio = m;
}

void TRUVeNFSeProviderAEG202::LerMensagensRetorno(No n, TNFSeWebserviceResponse& R, const QString&,
                                                  const QString&) {
    if (!n)
        return;
    for (const TRUVeXmlNode* r : n->Childrens().FindAllAnyNs(QString::fromLatin1(resultadoAEG::nome))) {
        const QString codigo = texto(r, resultadoAEG::ResultadoCodigo);
        const QString erro = texto(r, resultadoAEG::ResultadoErro);
        // An element with neither code nor error text would only add a blank alert.
        if (codigo.isEmpty() && erro.isEmpty())
            continue;
        TNFSeEventoCollectionItem* i = erro.isEmpty() ? R.Alertas().Add() : R.Erros().Add();
        i->Codigo = codigo;
        i->Descricao = erro;
    }
}

} // namespace providers

} // namespace talvex::nfse
