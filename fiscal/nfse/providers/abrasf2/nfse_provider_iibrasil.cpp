/*
 * Adapts the ABRASF 2.04 family to iiBrasil: the RPS gains hotel rooms and a service layout of its
 * own, some requests carry a digest, and single-note answers have their own reader. Writer and
 * reader work from the same layouts and the same set of hooks, so a change to either reaches both
 * directions. On sending, the digest is added to the finished request text just before the schema
 * check, so the text has to be final by then. On return, the client turns a plain-text answer into
 * a message list, so that the provider's reading meets XML.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_iibrasil.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_edicao.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf2/campos_iibrasil.h"
#include "fiscal/nfse/providers/abrasf2/ganchos_servico.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/xml/xml_document.h"

#include <QCryptographicHash>
#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// The system's own rows (campos_iibrasil.campos).
using namespace campos::iibrasil;

// The roots of the messages that carry the integrity element.
const char* raizIntegridade(TMetodo m) {
    // Null means that the message carries no digest, and ValidarMensagemSchema takes it as the
    // sign to go straight to the family's check.
    switch (m) {
    case TMetodo::tmGerar:
        return "GerarNfseEnvio";
    case TMetodo::tmSubstituirNFSe:
        return "SubstituirNfseEnvio";
    case TMetodo::tmCancelarNFSe:
        return "CancelarNfseEnvio";
    case TMetodo::tmConsultarNFSePorRps:
        return "ConsultarNfseRpsEnvio";
    default:
        return nullptr;
    }
}

// The content of the root as the text holds it: between the end of its start tag and its last end tag.
QString conteudoDaRaiz(const QString& texto, const QString& nome) {
    // The prefix is optional and captured for use in the end tag. The character required after the
    // name keeps a longer name that starts the same way from matching.
    const QRegularExpression abre(QStringLiteral("<([\\w.-]+:)?") + QRegularExpression::escape(nome) +
                                  QStringLiteral("[\\s>/]"));
    const QRegularExpressionMatch a = abre.match(texto);
    if (!a.hasMatch())
        return QString();
    const qsizetype inicio = texto.indexOf(QLatin1Char('>'), a.capturedStart());
    const QString prefixo = a.captured(1);
    const qsizetype fim = texto.lastIndexOf(QStringLiteral("</") + prefixo + nome);
    // In "<a:X>12</a:X>" the start tag ends at 4 and the end tag begins at 7, so mid(5, 2) gives
    // "12". A root closed in its own start tag has no end tag, fim is -1 and the content is empty.
    return inicio < 0 || fim <= inicio ? QString() : texto.mid(inicio + 1, fim - inicio - 1);
}

} // namespace

// Only the characters from 33 to 126 count, so spaces, line breaks and accented letters do not
// affect the digest: "São 1" is digested as "So1".
QString IntegridadeiiBrasil(const QString& AConteudo, const QString& AChave) {
    QString visiveis;
    visiveis.reserve(AConteudo.size());
    for (const QChar c : AConteudo)
        if (c.unicode() >= 33 && c.unicode() <= 126)
            visiveis += c;
    // The key is appended after the filter and goes in whole. What passed the filter is ASCII, so
    // the Windows-1252 encoding can only matter for the key. The result is 128 lowercase
    // hexadecimal digits.
    const QByteArray bytes = EncodeWin1252(visiveis + AChave);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex());
}

// --- writer ------------------------------------------------------------------------------------------------

void TNFSeW_iiBrasil204::MontarIdRps() {
    // Only the number is reduced to its digits, the series stays as typed: number "12/3" and
    // series "A" give "Rps123A".
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    NFSe->InfID.ID = QStringLiteral("Rps") + SomenteDigitos(r.Numero) + r.Serie;
}

// Built on the first call and shared by all notes, for writing and for reading. A hook must
// therefore take the note and the writer from its context and keep nothing between calls.
const leiaute::Ganchos& TNFSeW_iiBrasil204::GanchosiiBrasil() {
    using leiaute::Contexto;
    // The family's hooks; its rate as the writer adjusts it (a fraction as a percentage, divided by 100 where
    // the city asks), written only; and the most rooms the system takes.
    static const leiaute::Ganchos g =
        providers::abrasf2::ganchosServico()
            .escritoValor("aliquota",
                          [](const Contexto& c) {
                              return QVariant(
                                  AjustarAliquota(c.nota.Servico.Valores.Aliquota, c.escritor->DivAliq100));
                          })
            .escrito("maximoQuartos", [](const Contexto& c, talvex::dfe::GrupoWriter& w,
                                         const Campo& quarto) {
                // 999 rooms pass and 1000 raise the alert. The hook only warns and drops no room.
                if (c.nota.Quartos.Count() > 999)
                    w.alerta(quarto, QStringLiteral(
                                         "Número de ocorrências maior que o máximo permitido - Máximo 999"));
            });
    return g;
}

// Written wholly from the system's own layout; the family's GerarServico is not called, so what it
// adds must be in that layout or in the hooks.
TNFSeW_ABRASFv2::No TNFSeW_iiBrasil204::GerarServico() {
    return leiaute::escrever(*this, leiautes::servico, *NFSe, GanchosiiBrasil());
}

TNFSeW_ABRASFv2::No TNFSeW_iiBrasil204::GerarQuartos() {
    // Without rooms the whole group is left out rather than sent empty.
    if (NFSe->Quartos.Count() == 0)
        return nullptr;
    return leiaute::escrever(*this, leiautes::quartos, *NFSe, GanchosiiBrasil());
}

void TNFSeW_iiBrasil204::GerarIniQuartos(TCustomIniFile& AINIRec) {
    if (!NFSe)
        return;
    ini::Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    // Each room has a section of its own, numbered from 1, so the room at index 0 goes under
    // number 1. Only the fields marked as written are put in it.
    for (int i = 0; i < NFSe->Quartos.Count(); ++i) {
        FpSecao = ini::secaoNumerada("Quartos", i + 1, 3);
        for (const ini::CampoIni<TQuartoCollectionItem>& f : ini::camposQuartos())
            if (f.escrito())
                AINIRec.WriteString(FpSecao, f.chaveTexto(),
                                    ini::escaparIni(f.escrever(*NFSe->Quartos[i], ctx)));
    }
}

// --- reader ------------------------------------------------------------------------------------------------

void TNFSeR_iiBrasil204::LerServico(No ANode) {
    // The family reads first, then the system's layout goes over the same service group to pick up
    // its own rows.
    TNFSeR_ABRASFv2::LerServico(ANode);
    if (const No g = leitura_abrasf::filho(ANode, campos::abrasf2::Servico::grupo))
        leiaute::ler(*this, g, leiautes::servico, *NFSe, TNFSeW_iiBrasil204::GanchosiiBrasil());
}

void TNFSeR_iiBrasil204::LerInfDeclaracaoPrestacaoServico(No ANode) {
    TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(ANode);
    // The rooms are looked for inside the declaration's inner element or, when there is none,
    // directly under the node received, so either node may be passed.
    const No inf = leitura_abrasf::filho(ANode, campos::abrasf2::InfDeclaracaoPrestacaoServico::grupo);
    if (const No quartos = leitura_abrasf::filho(inf ? inf : ANode, kQuartos))
        leiaute::ler(*this, quartos, leiautes::quartos, *NFSe, TNFSeW_iiBrasil204::GanchosiiBrasil());
}

// --- client ------------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceiiBrasil204::TratarXmlRetornado(const QString& aXML) {
    const QString texto = RemoverDeclaracaoXml(aXML).trimmed();
    // Text holding both angle brackets is taken as markup and goes to the family as it came. Text
    // with just one of them, such as "valor < 10", is still plain words and gets wrapped below.
    if (texto.isEmpty() || (texto.contains(QLatin1Char('<')) && texto.contains(QLatin1Char('>'))))
        return TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
    // The city's words as the text of one message, never as markup.
    TRUVeXmlDocument doc(QStringLiteral("a"));
    TRUVeXmlNode* m = doc.Root()
                          ->AddChild(QStringLiteral("ListaMensagemRetorno"))
                          ->AddChild(QStringLiteral("MensagemRetorno"));
    // The code and the correction go in empty, since the city sent only words.
    m->AddChild(QStringLiteral("Codigo"));
    m->AddChild(QStringLiteral("Mensagem"))->SetContent(texto);
    m->AddChild(QStringLiteral("Correcao"));
    return RemoverDeclaracaoXml(QString::fromUtf8(doc.Xml())).trimmed();
}

// --- provider ----------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProvideriiBrasil204::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // Runs once for each message: a second pass would digest the first Integridade with the rest
    // and add another.
    if (const char* raiz = raizIntegridade(M)) {
        using abrasf2::TMensagemEditavel;
        try {
            TMensagemEditavel m(R.ArquivoEnvio);
            _xmlNode* envio = m.Raiz();
            const QString nome = QString::fromLatin1(raiz);
            // The comparison ignores the prefix and the case of the root's name. On a mismatch the
            // error is added and the method ends with the request text unchanged.
            if (TMensagemEditavel::NomeLocal(envio).compare(nome, Qt::CaseInsensitive) != 0) {
                AdicionarErro(R, QStringLiteral("X999"),
                              QStringLiteral("A mensagem a enviar não tem a raiz %1, cujo conteúdo o "
                                             "iiBrasil confere pela Integridade. Nada foi enviado.")
                                  .arg(nome));
                return;
            }
            // The digest of the content as it is sent: the text written back, before the element goes in.
            const QString conteudo = conteudoDaRaiz(m.Texto(), TMensagemEditavel::NomeLocal(envio));
            const QString chave = Owner().Configuracoes().Geral().Emitente.WSChaveAcesso;
            // The element becomes the last child of the root once the digest is ready, so the
            // digest never covers itself.
            TMensagemEditavel::UltimoFilho(
                envio, m.Novo(envio, QStringLiteral("Integridade"), IntegridadeiiBrasil(conteudo, chave)));
            // From here on, a change to any visible character of the content would make the digest
            // wrong.
            R.ArquivoEnvio = m.Texto();
        } catch (const std::exception& x) {
            // A text that cannot be parsed ends here as an error on the response, before the
            // schema check.
            AdicionarErro(R, QStringLiteral("X999"), QString::fromUtf8(x.what()));
            return;
        }
    }
    // The family checks the message with Integridade already in it; the other messages arrive here
    // untouched.
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

// Shared by the single emission and the query by RPS. The number and the series are references to
// fields of the caller's response, filled only when the answer has the note's information.
void TRUVeNFSeProvideriiBrasil204::LerInformacoesNfse(TNFSeWebserviceResponse& R, QString& ANumero,
                                                      QString& ASerie) {
    using abrasf2::filho;
    using abrasf2::texto;
    namespace nota = abrasf2::nota;
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        const No info = filho(raiz, retII::InformacoesNfse);
        if (!info) {
            AdicionarErro(R, QStringLiteral("X202"),
                          QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
            return;
        }
        ANumero = texto(info, retII::NumeroNfse);
        ASerie = texto(info, retII::SerieNfse);
        R.CodigoVerificacao = texto(info, nota::InfNfse::CodigoVerificacao);
        const QByteArray b64 = texto(info, retII::LinkNfse).toLatin1();
        // The link comes in base64. A bad character makes the decoding fail instead of being
        // skipped, which leaves the link empty and leads to the alert below.
        const auto decodificado =
            QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
        const QString link = decodificado ? QString::fromUtf8(*decodificado).trimmed() : QString();
        const QUrl url(link, QUrl::StrictMode);
        // Only an http(s) address with a host is a link; anything else is the city's text.
        if (url.isValid() && !url.host().isEmpty() &&
            (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            R.Link = link;
        else if (!b64.isEmpty()) {
            // An alert, not an error, so an unusable link does not spoil the note's answer. It
            // shows the decoded text, or the raw one when decoding failed. An answer without a
            // link raises no alert.
            TNFSeEventoCollectionItem* a = R.Alertas().Add();
            a->Codigo = QStringLiteral("X204");
            a->Descricao = QStringLiteral("O link da NFS-e devolvido não é um endereço http(s): ") +
                           (decodificado ? link : QString::fromLatin1(b64));
        }
    });
}

void TRUVeNFSeProvideriiBrasil204::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    // Only the single-note mode is answered with the note's information; the other modes are read
    // as the family does.
    if (R.ModoEnvio != TmodoEnvio::meUnitario) {
        TRUVeNFSeProviderABRASFv2::TratarRetornoEmite(R);
        return;
    }
    LerInformacoesNfse(R, R.NumeroNota, R.SerieNota);
}

void TRUVeNFSeProvideriiBrasil204::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerInformacoesNfse(R, R.NumeroNota, R.SerieNota);
}

} // namespace providers

} // namespace talvex::nfse
