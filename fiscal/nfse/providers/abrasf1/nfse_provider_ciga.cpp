#include "fiscal/nfse/providers/abrasf1/nfse_provider_ciga.h"

#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

bool paginaHtml(const QString& t) {
    return t.contains(QLatin1String("<!DOCTYPE html"), Qt::CaseInsensitive) ||
           t.trimmed().startsWith(QLatin1String("<html"), Qt::CaseInsensitive);
}

// What a reader sees of a piece of a page: its line breaks (also "<br>") as the document helpers treat
// them, no tags, the entities decoded, the blanks run together.
QString textoDaPagina(const QString& html) {
    static const QRegularExpression kTag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression kScript(QStringLiteral("<(script|style)\\b.*?</\\1\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    QString t = RemoverQuebrasLinhaXml(QString(html).remove(kScript));
    t.replace(kTag, QStringLiteral(" "));
    return ConverterEntidadesXml(t.simplified()).simplified();
}

} // namespace

QString TRUVeNFSeXWebserviceCIGA::TratarXmlRetornado(const QString& aXML) {
    if (!paginaHtml(aXML))
        return TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
    const QString bloco = QStringLiteral("<div class=\"error\">");
    QString texto;
    if (const int ini = aXML.indexOf(bloco); ini >= 0) {
        const int dentro = ini + int(bloco.size());
        const int fim = aXML.indexOf(QLatin1String("</div>"), dentro);
        texto = textoDaPagina(aXML.mid(dentro, fim < 0 ? -1 : fim - dentro));
    } else {
        // No error block (a proxy's page, a server's default one): its title, else the start of its text,
        // with the status it came with.
        static const QRegularExpression kTitulo(QStringLiteral("<title[^>]*>(.*?)</title\\s*>"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::DotMatchesEverythingOption);
        texto = textoDaPagina(kTitulo.match(aXML).captured(1));
        if (texto.isEmpty())
            texto = textoDaPagina(aXML).left(200);
        const int status = FPHttpClient ? FPHttpClient->HTTPResultCode : 0;
        texto = QStringLiteral("Página de erro do servidor (HTTP %1): %2").arg(status).arg(texto);
    }
    // The page's text enters the message as text, never as markup.
    return QStringLiteral("<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>") +
           EscaparTextoXml(texto) +
           QStringLiteral("</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>");
}

namespace providers {

using namespace abrasf2;

// The city's own answer to a cancellation: its messages first, then the cancellation ("Cancelamento" or
// "RetCancelamento", perhaps around an "NfseCancelamento"), its date from the cancellation or from the
// confirmation. No situation text and no cancellation file.
void TRUVeNFSeProviderCIGA::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TRetCancelamento& ret = R.RetCancelamento();
    LerRetorno(R, [&](No raiz) {
        No bloco = filho(raiz, canc::Cancelamento, canc::RetCancelamento);
        if (!bloco) {
            AdicionarErro(R, QStringLiteral("X209"),
                          QStringLiteral("Retorno do Cancelamento não encontrado."));
            return;
        }
        if (const No n = filho(bloco, canc::NfseCancelamento))
            bloco = n;
        ret.DataHora = data(bloco, canc::Confirmacao::DataHoraCancelamento, FpFormatoDataHora);
        if (!positiva(ret.DataHora))
            ret.DataHora = data(bloco, canc::Confirmacao::DataHora, FpFormatoDataHora);
        if (const No inf = filho(filho(bloco, canc::Pedido), canc::InfPedidoCancelamento::nome)) {
            const TRUVeXmlAttribute* a = inf->Attributes().Items(AtributoId());
            ret.Pedido().InfID.ID = a ? a->Content() : QString();
            ret.Pedido().CodigoCancelamento = texto(inf, canc::InfPedidoCancelamento::CodigoCancelamento);
            if (const No id = filho(inf, canc::IdentificacaoNfse::nome)) {
                TIdentificacaoNfse& ident = ret.Pedido().IdentificacaoNfse;
                ident.Numero = texto(id, canc::IdentificacaoNfse::Numero);
                ident.Cnpj = texto(id, canc::IdentificacaoNfse::Cnpj);
                ident.InscricaoMunicipal = texto(id, canc::IdentificacaoNfse::InscricaoMunicipal);
                ident.CodigoMunicipio = texto(id, canc::IdentificacaoNfse::CodigoMunicipio);
            }
        }
        if (const No conf = filho(bloco, canc::InfConfirmacaoCancelamento::nome)) {
            ret.Sucesso = texto(conf, canc::InfConfirmacaoCancelamento::Sucesso);
            // The confirmation's date stands over the cancellation's, when it gives one.
            if (const QDateTime d = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora); positiva(d))
                ret.DataHora = d;
            if (cancelamentoRecusado(ret.Sucesso))
                recusarCancelamento(R, ret.Sucesso);
        }
    });
    R.Sucesso = R.Erros().Count() == 0;
}

} // namespace providers

} // namespace talvex::nfse
