#pragma once

// Steps the CT-e and MDF-e emission classes share: the answer texts, the header write after an answer, the
// company's mail settings and the document's mail through the origin's OAuth2 authorisation.

#include "fiscal/dfe/conversao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;
class TCustomIniFile;
class TDBConnection;
class TDBQuery;

namespace talvex::transport {

// The environment as the answer's summary shows it: "1" production, "2" homologation.
QString AmbienteTexto(TRUVeTipoAmbiente a);
// A date and time of an answer, empty when it has none.
QString DataHoraTexto(const QDateTime& d);
// A false from the component means its log handler took the error; nothing was done.
void ExigirSefaz(bool ok, const QString& msg);

// The header row edited by preencher, posted and committed; a failure cancels the edit, rolls back and
// raises. The header is then reopened by reabrir and the reading committed.
void GravarCabecalho(TDBQuery& h, TDBConnection& c, const std::function<void()>& preencher,
                     const std::function<void()>& reabrir);

// The send of a document (enviar), with the header row of the document kind (the column suffix "CTE" or
// "MDFE") marked by its key before it goes: a send left without a final answer (a lost connection, a
// timeout) keeps the document, and its number, until it is queried. When the authority answered (a
// rejection too: respondido), the key and the status are put back as they were. gravar writes the header
// row as GravarCabecalho does. Returns what enviar returned; what it raises goes on.
bool EnviarComChave(TDBQuery& h, const char* tipo, const QString& chave,
                    const std::function<void(const std::function<void()>&)>& gravar,
                    const std::function<bool()>& enviar, const std::function<bool()>& respondido);

// A query's answer into the header row of the document kind (the fixed column suffix "CTE" or "MDFE"): reason
// (50 characters), status, and the receipt time, protocol and key when the answer has them.
void GravarConsulta(TDBQuery& h, const char* tipo, const QString& motivo, int status,
                    const QDateTime& recebido, const QString& protocolo, const QString& chave);

// The company's mail settings of an origin (an ini section): the OAuth2 authorisation kept for it, the
// subject and the message (keys ending in the CNPJ digits).
struct ConfiguracaoEmail {
    QString Token, Assunto, Mensagem;
};
ConfiguracaoEmail LerEmailDaOrigem(TCustomIniFile& ini, const QString& secao, const QString& cnpj);
void GravarEmailDaOrigem(TCustomIniFile& ini, const QString& secao, const QString& cnpj,
                         const QString& assunto, const QString& mensagem);

// The authorised document's mail through the origin's OAuth2 send, with what the SMTP send attaches: the XML
// (nomeXml, written by gravar) and, when pdf gives a file (none without a printout), that PDF, named by
// descricaoPdf when it is missing.
void EnviarDocumentoOAuth(const QString& secao, const QString& nomeXml,
                          const std::function<void(QIODevice*)>& gravar,
                          const std::function<std::optional<QString>()>& pdf, const QString& descricaoPdf,
                          const QString& para, const QString& assunto, const QString& mensagem);

// The document list's printout, on paper or as PDF.
template <class Documentos> void ImprimirDocumentos(Documentos& docs, bool pdf) {
    if (pdf)
        docs.ImprimirPDF();
    else
        docs.Imprimir();
}

// The first document of the list mailed to para: through the origin's OAuth2 send when token holds its
// authorisation (the XML as NumID() + sufixoXml, and the printout's PDF that imprimirPdf(dax, doc) makes when
// there is a printout), else through the component's own SMTP send.
template <class Documentos, class Dax, class ImprimirPdf>
void EnviarEmailDocumento(Documentos& docs, Dax* dax, ImprimirPdf imprimirPdf, const QString& token,
                          const QString& secao, const QString& sufixoXml, const QString& descricaoPdf,
                          const QString& para, const QString& assunto, const QString& mensagem) {
    auto& doc = *docs.Items(0);
    if (token.isEmpty()) {
        doc.EnviarEmail(para.trimmed(), assunto, mensagem.split(QLatin1Char('\n')), true, {}, {}, {}, true);
        return;
    }
    EnviarDocumentoOAuth(
        secao, doc.NumID() + sufixoXml, [&doc](QIODevice* s) { doc.GravarStream(s); },
        [&]() -> std::optional<QString> {
            if (!dax)
                return std::nullopt;
            imprimirPdf(*dax, doc);
            return dax->ArquivoPDF();
        },
        descricaoPdf, para, assunto, mensagem);
}

} // namespace talvex::transport
