/*
 * Adapts the ABRASF 1.00 writer, reader, client and provider to a city that wants one more service
 * field and answers errors in irregular forms. The writer and the reader share one field
 * definition, so the national service code goes out and comes back under the same tag. An answer
 * is first cleaned by the client, which rebuilds an HTML error page as an ordinary message list.
 * The provider then reads lists in the family's form and in the lower-case form into the
 * response's errors.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issintel.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/campos_abrasf1.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace servico {
// clang-format off
inline constexpr talvex::dfe::Campo CodigoServicoNacional{"#29", "CodigoServicoNacional", TRUVeTipoCampo::tcStr, 1, 10, 1, 1, "Código de Tributação Nacional"};
// clang-format on
} // namespace servico

// The messages as the city also sends them, in lower case.
namespace mensagemISSIntel {
using campos::retorno::CampoRetorno;
namespace m = campos::retorno::mensagens::MensagemRetorno;
inline constexpr CampoRetorno codigo{m::Codigo.comTag("codigo")};
inline constexpr CampoRetorno mensagem{m::Mensagem.comTag("mensagem")};
inline constexpr CampoRetorno correcao{m::Correcao.comTag("correcao")};
} // namespace mensagemISSIntel

// The page's first heading as plain text (its markup and entities resolved), blanks collapsed.
QString primeiroTitulo(const QString& pagina) {
    // The lazy group stops at the first closing tag, so a second heading is never swallowed, and
    // the dot option lets a heading span several lines.
    static const QRegularExpression h1(QStringLiteral("<h1\\b[^>]*>(.*?)</h1\\s*>"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = h1.match(pagina);
    // A page without a heading yields a null string, and the caller still builds its message, with
    // empty text.
    if (!m.hasMatch())
        return QString();
    QString t = m.captured(1);
    // Tags go before entities are resolved; in the other order an escaped "&lt;" of the text would
    // become a bracket and could be cut as markup. "&nbsp;" is replaced by hand because XML does
    // not predefine it. A bold "Erro", then "&nbsp;", two blanks and "500" gives "Erro 500".
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return ConverterEntidadesXml(t).simplified();
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

bool TNFSeW_ISSIntel::GerarXml() {
    // Set before the base builds the XML, since the rate is written during that call. In other
    // cases the configured occurrence stands.
    if (NFSe->OptanteSimplesNacional == TnfseSimNao::snSim ||
        NFSe->NaturezaOperacao == TnfseNaturezaOperacao::no4)
        NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv1::GerarXml();
}

TNFSeW_ISSIntel::No TNFSeW_ISSIntel::GerarDepoisItemListaServico() {
    return talvex::dfe::escreverCampo(*this, servico::CodigoServicoNacional,
                                      NFSe->Servico.CodigoServicoNacional, 1);
}

void TNFSeR_ISSIntel::LerServico(No ANode) {
    TNFSeR_ABRASFv1::LerServico(ANode);
    // A note without the service group leaves the field untouched.
    if (const No g = leitura_abrasf::filho(ANode, campos::abrasf1::Servico::grupo))
        NFSe->Servico.CodigoServicoNacional = leitura_abrasf::texto(g, servico::CodigoServicoNacional);
}

// --- client ------------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceISSIntel::TratarXmlRetornado(const QString& aXML) {
    QString t = TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
    // A loose "&" of a text would stop the parser; an escaped one stays as it is.
    if (auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner); n && n->Provider())
        t = TNFSeR_ISSIntel(*n->Provider()).NormatizarXml(t);
    // The page is told by its markup: a note whose text says "center" is no error page.
    static const QRegularExpression pagina(QStringLiteral("<\\s*(html|center)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Both tests must hold: "Shopping center" in a note has the word but no such tag, so the
    // answer passes through unchanged.
    if (!t.contains(QLatin1String("center")) || !pagina.match(t).hasMatch())
        return t;
    // An HTML error page: its title is the city's message, as a text node, never spliced into markup.
    TRUVeXmlDocument d;
    // The list needs a parent, because LerMensagensRetorno searches the children of the node it
    // gets, not the node itself.
    auto a = d.CreateElement("a");
    namespace mr = campos::retorno::mensagens::MensagemRetorno;
    auto lista = d.CreateElement(campos::retorno::mensagens::ListaMensagemRetorno);
    auto m = d.CreateElement(mr::nome);
    m->AppendChild(d.CreateElement(mr::Codigo.tag));
    auto texto = d.CreateElement(mr::Mensagem.tag);
    // Taken from the answer as received, so the clean-up above cannot alter the heading's
    // entities. The content is set before the move, after which texto is empty.
    texto->SetContent(primeiroTitulo(aXML));
    m->AppendChild(std::move(texto));
    m->AppendChild(d.CreateElement(mr::Correcao.tag));
    lista->AppendChild(std::move(m));
    a->AppendChild(std::move(lista));
    d.SetRoot(std::move(a));
    return QString::fromUtf8(d.Root()->OuterXml());
}

namespace providers {

using namespace abrasf2;

void TRUVeNFSeProviderISSIntel::LerMensagensRetorno(No n, TNFSeWebserviceResponse& R, const QString& lista,
                                                    const QString& tag) {
    TRUVeNFSeProviderABRASFv1::LerMensagensRetorno(n, R, lista, tag);
    // The base accepts the node first, and a null node or an absent list simply adds nothing here.
    const No l = n ? n->Childrens().FindAnyNs(lista) : nullptr;
    if (!l)
        return;
    for (const TRUVeXmlNode* i : l->Childrens().FindAllAnyNs(tag)) {
        const QString mensagem = texto(i, mensagemISSIntel::mensagem);
        // Messages in the family's form have no lower-case text, so skipping them avoids a second,
        // blank error for one the base has handled.
        if (mensagem.isEmpty())
            continue;
        TNFSeEventoCollectionItem* e = R.Erros().Add();
        e->Codigo = texto(i, mensagemISSIntel::codigo);
        e->Descricao = mensagem;
        e->Correcao = texto(i, mensagemISSIntel::correcao);
    }
}

} // namespace providers

} // namespace talvex::nfse
